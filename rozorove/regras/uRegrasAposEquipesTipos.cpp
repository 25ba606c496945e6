#include "uRegrasEstab.h"

// After the teams: unit types, team pairs, residences, accreditations and required professionals.

void SecaoAposEquipesTiposHabilitacoes(TContextoEstab &)
{
}
