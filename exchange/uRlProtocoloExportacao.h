// The export protocol, "PROTOCOLO DE EXPORTAÇÃO COM CERTIDÃO NEGATIVA": five
// header lines naming the archive, then for each kind of line of TRPRAX09
// its heading and captions, its lines and their total.
#pragma once

#include "uRlPadrao.h"
#include "uTipos.h"

#include <QDateTime>

class TfrmRlProtocoloExportacao : public TfrmRlPadrao {
public:
    explicit TfrmRlProtocoloExportacao(QWidget *parent = nullptr);

    // Sets the header lines from the request and the export's date-time.
    void PreparaProtocolo(const TInfoExport &info, const QDateTime &dataExportacao);
    // Prepares the pages without showing anything; false when the lines
    // could not be read (ErroPreparo says why) or a page could not be kept.
    bool Prepara();
    QString ErroPreparo() const { return m_erro; }

    // The heading and the two column captions of a kind.
    static QString Titulo(const QString &tipo, const QString &competencia);
    static QString Coluna1(const QString &tipo);
    static QString Coluna2(const QString &tipo);

protected:
    void QuickRep1BeforePrint(bool &PrintReport) override;

private:
    QString m_tipo, m_proximoTipo, m_detalhe1, m_detalhe2, m_competencia, m_erro;
    int m_contador = 0;
    rl::TFonteFuncaoRl m_fonteTipos, m_fonteLinhas;
};
