// The shelter units of the establishment and their regional units.
#include "uModBasico.h"

void TfrmModBasico::LigaEventosAcolhimento()
{
}
