// The chemotherapy and radiotherapy sheet: rooms and equipment of each establishment's service, its referenced services and responsible physicians.
#pragma once

#include "uRlServicoEspec.h"

class TfrmRlQuimio : public TfrmRlServicoEspec {
public:
    explicit TfrmRlQuimio(QWidget *parent = nullptr);
};
