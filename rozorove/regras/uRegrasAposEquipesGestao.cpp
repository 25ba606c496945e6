#include "uRegrasEstab.h"

// After the teams: withholding, management programmes, identification, manager and maintaining entity.

void SecaoAposEquipesGestaoMantenedora(TContextoEstab &)
{
}
