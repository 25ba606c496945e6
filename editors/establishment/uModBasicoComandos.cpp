// The consistency, warning and print commands of the establishment editor.
#include "uModBasico.h"

void TfrmModBasico::LigaEventosComandos()
{
}
