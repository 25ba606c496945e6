#include "uRegrasEstab.h"

// The specialised services, one pass over their rows, and the type-50 rule that needs the whole pass.

void SecaoServicosEspecializados(TContextoEstab &)
{
}

void SecaoTipo50SemServico(TContextoEstab &)
{
}
