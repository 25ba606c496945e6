// The therapeutic residences of the establishment and their professionals.
#include "uModBasico.h"

void TfrmModBasico::LigaEventosResidencias()
{
}
