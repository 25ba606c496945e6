// The imports-done report: the archives of one import run, read from the
// run's log, with their counters and the run's type and manager.
#pragma once

#include "uRlPadrao.h"

#include <QDateTime>

class TfrmRlImportacoesRealizadas : public TfrmRlPadrao {
public:
    explicit TfrmRlImportacoesRealizadas(QWidget *parent = nullptr);

    // Fills the page header from the run's lprax093 row.
    void PreparaRelatorio(const QDateTime &dataHora);

protected:
    void QuickRep1BeforePrint(bool &PrintReport) override;

private:
    QDateTime m_dataHora;
    QString m_tipo;
    int m_contador = 0;
    rl::TFonteFuncaoRl m_fonte;
    bool m_primeira = true;
    rl::TBandaRl *m_info = nullptr;
};
