#include "uRegrasEstab.h"

// After the teams: services against teams and management, bank accounts, unit types and modules, identity and address checks.

void SecaoAposEquipesServicosContas(TContextoEstab &)
{
}
