// The rejected records of the last import from other systems (TRPRAX09):
// each record's kind, the professional held and the reason, with the
// totals of professionals and links not imported.
#pragma once

#include "uRlPadrao.h"

#include <QDateTime>

class TfrmRlInconsistImportaOutrosSistemas : public TfrmRlPadrao {
public:
    explicit TfrmRlInconsistImportaOutrosSistemas(QWidget *parent = nullptr);

    // The report file's name and the import's date and time, for the page
    // header's two information lines.
    void DefineOpcoesRl(const QString &arquivo, const QDateTime &dataHora);

protected:
    void QuickRep1BeforePrint(bool &PrintReport) override;

private:
    int m_profissionais = 0, m_vinculos = 0;
    bool m_primeira = true;
    rl::TFonteFuncaoRl m_fonte;
};

// The second information line of the page header that both reports of the
// import from other systems carry: the report file's own name.
rl::TCampoRl &qrlInfoAdicional1(TfrmRlPadrao &rl);
