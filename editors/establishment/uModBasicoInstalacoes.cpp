// The physical installations, support services, specialised services and
// committees of the establishment.
#include "uModBasico.h"

void TfrmModBasico::LigaEventosInstalacoes()
{
}
