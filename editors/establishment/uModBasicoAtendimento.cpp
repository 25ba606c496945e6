// The levels of care and the services the establishment provides.
#include "uModBasico.h"

void TfrmModBasico::LigaEventosAtendimento()
{
}
