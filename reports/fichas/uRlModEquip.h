// The equipment sheet: the equipment of each establishment by type, and its
// selective waste collection.
#pragma once

#include "uRlFicha.h"

class TfrmRlModEquip : public TfrmRlModulo {
public:
    explicit TfrmRlModEquip(QWidget *parent = nullptr);
};
