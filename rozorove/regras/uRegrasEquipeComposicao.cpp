#include "uRegrasEquipe.h"

// The team as a whole after its last member, and the end of its iteration.
void RegrasComposicaoEquipe(TContextoEstab &, TEquipe &, TEstadoEquipe &)
{
}
