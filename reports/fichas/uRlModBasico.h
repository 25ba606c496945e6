// The basic-module sheet: identification, characterisation, the WUX link,
// sanitary licence and shift of each establishment, on its paper form.
#pragma once

#include "uRlFicha.h"

class TfrmRlModBasico : public TfrmRlModulo {
public:
    explicit TfrmRlModBasico(QWidget *parent = nullptr);

    void DefineOpcoesRl(const QString &Unidade, const QString &Municipio, const QString &CnpjMant, const QString &Info);

private:
    void QRBand1BeforePrint(rl::TBandaRl &b);
};
