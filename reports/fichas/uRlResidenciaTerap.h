// The therapeutic-residence sheet: each residence of the establishment with
// its address, capacity, technical responsibility and professionals.
#pragma once

#include "uRlFicha.h"

class TfrmRlResidenciaTerap : public TfrmRlModulo {
public:
    explicit TfrmRlResidenciaTerap(QWidget *parent = nullptr);

private:
    int m_residencia = -1;
};
