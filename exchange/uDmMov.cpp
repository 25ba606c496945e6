#include "uDmMov.h"

TdmMov *dmMov = nullptr;

TdmMov::TdmMov()
{
    if (dmConsultas)
        dmConsultas->RetornaGestor(m_gestor);
}

TdmMov::~TdmMov()
{
    if (dmMov == this)
        dmMov = nullptr;
}
