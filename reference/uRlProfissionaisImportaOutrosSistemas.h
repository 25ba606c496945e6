// The professionals and links that one import from other systems brought
// (lprax089 and lprax090 of that import's date and time), by name, each
// professional with his links, and the totals.
#pragma once

#include "uRlPadrao.h"

#include <QDateTime>

class TfrmRlProfissionaisImportaOutrosSistemas : public TfrmRlPadrao {
public:
    explicit TfrmRlProfissionaisImportaOutrosSistemas(QWidget *parent = nullptr);

    // The report file's name and the import's date and time, which also
    // selects the rows.
    void DefineOpcoesRl(const QString &arquivo, const QDateTime &dataHora);

protected:
    void QuickRep1BeforePrint(bool &PrintReport) override;

private:
    QDateTime m_dataHora;
    int m_profissionais = 0, m_vinculos = 0;
    bool m_primeira = true, m_primeiroVinculo = true, m_temVinculos = false;
    rl::TFonteFuncaoRl m_fonte, m_fonteVinculos;
};
