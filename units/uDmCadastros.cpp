#include "uDmCadastros.h"

TDmCadastros *dmCadastros = nullptr;

TDmCadastros::TDmCadastros() = default;

TDmCadastros::~TDmCadastros()
{
    if (dmCadastros == this)
        dmCadastros = nullptr;
}
