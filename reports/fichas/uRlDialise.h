// The dialysis sheet: rooms, machines and water treatment of each establishment's dialysis service, its referenced services and responsible persons.
#pragma once

#include "uRlServicoTratamento.h"

class TfrmRlDialise : public TfrmRlServicoTratamento {
public:
    explicit TfrmRlDialise(QWidget *parent = nullptr);
};
