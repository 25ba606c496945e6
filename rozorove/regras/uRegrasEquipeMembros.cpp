#include "uRegrasEquipe.h"

// Member rules, first part.
void RegrasMembroPrimeiraParte(TContextoEstab &, TEquipe &, TProfEquipe &, TEstadoEquipe &)
{
}
