// The dialysis sheet: rooms, machines and water treatment of each establishment's dialysis service, its referenced services and responsible persons.
#pragma once

#include "uRlServicoEspec.h"

class TfrmRlDialise : public TfrmRlServicoEspec {
public:
    explicit TfrmRlDialise(QWidget *parent = nullptr);
};
