#include "uRegrasEquipe.h"

// Member rules, second part.
void RegrasMembroSegundaParte(TContextoEstab &, TEquipe &, TProfEquipe &, TEstadoEquipe &)
{
}
