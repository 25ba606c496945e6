// The joint-module sheet: physical installations, support and specialised
// services, committees, hierarchy level and shift of each establishment.
#pragma once

#include "uRlFicha.h"

class TfrmRlModConjunto : public TfrmRlModulo {
public:
    explicit TfrmRlModConjunto(QWidget *parent = nullptr);

private:
    QString m_nivelHierarquia, m_turno;
};
