// The agreements, contracts and TCEP terms of each establishment, under
// the establishment's municipality.
#pragma once

#include "uRlListagem.h"

class TfrmRlConvenio_Contrato_TCEP : public TfrmRlListagem {
public:
    TfrmRlConvenio_Contrato_TCEP(const QString &Unidade, const QString &Municipio, const QString &Info,
                                 QWidget *parent = nullptr);

    // The texts of a row's type (0 to 2) and management (0 to 1); a value
    // outside them prints as it is stored.
    static QString TextoTipo(const QString &tipo);
    static QString TextoGestao(const QString &gestao);
};
