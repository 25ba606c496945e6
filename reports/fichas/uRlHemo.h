// The haemotherapy sheet: rooms and equipment of each establishment's haemotherapy service, its referenced services and responsible physicians.
#pragma once

#include "uRlServicoTratamento.h"

class TfrmRlHemo : public TfrmRlServicoTratamento {
public:
    explicit TfrmRlHemo(QWidget *parent = nullptr);
};
