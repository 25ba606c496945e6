// The chemotherapy and radiotherapy sheet: rooms and equipment of each establishment's service, its referenced services and responsible physicians.
#pragma once

#include "uRlServicoTratamento.h"

class TfrmRlQuimio : public TfrmRlServicoTratamento {
public:
    explicit TfrmRlQuimio(QWidget *parent = nullptr);
};
