// The haemotherapy sheet: rooms and equipment of each establishment's haemotherapy service, its referenced services and responsible physicians.
#pragma once

#include "uRlServicoEspec.h"

class TfrmRlHemo : public TfrmRlServicoEspec {
public:
    explicit TfrmRlHemo(QWidget *parent = nullptr);
};
