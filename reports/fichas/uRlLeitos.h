// The beds sheet: the bed grid of each establishment by specialty, with the
// totals of its sections.
#pragma once

#include "uRlFicha.h"

class TfrmRlLeitos : public TfrmRlModulo {
public:
    explicit TfrmRlLeitos(QWidget *parent = nullptr);

private:
    void qrbIdentificacaoBeforePrint(rl::TBandaRl &b);
};
