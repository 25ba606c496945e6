// The administration contracts grouped by the company's CNPJ, of one
// establishment or of all.
#pragma once

#include "uRlListagem.h"

class TfrmRlContratosPorCNPJ : public TfrmRlListagem {
public:
    TfrmRlContratosPorCNPJ(const QString &Unidade, const QString &Info, QWidget *parent = nullptr);
};
