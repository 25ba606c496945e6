// The movement data module (export and import of movement files), created
// fourth by the program start. At its creation it takes a copy of the
// manager record that the query data module loaded. Its routines come with
// the movement export and import.
#pragma once

#include "uDmConsultas.h"

class TdmMov {
public:
    TdmMov();
    ~TdmMov();
    TdmMov(const TdmMov &) = delete;
    TdmMov &operator=(const TdmMov &) = delete;

    const TGestor &Gestor() const { return m_gestor; }

private:
    TGestor m_gestor;
};

extern TdmMov *dmMov;
