// Where the establishment lies: the map dialog, the coordinates kept in the
// registry and their upload to the central service.
#include "uModBasico.h"

void TfrmModBasico::LigaEventosLocalizacao()
{
}
