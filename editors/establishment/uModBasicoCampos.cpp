// The small handlers that react as the user leaves or changes a field of
// the establishment editor, and the editor's own Gravar.
#include "uModBasico.h"

void TfrmModBasico::LigaEventosCampos()
{
}
