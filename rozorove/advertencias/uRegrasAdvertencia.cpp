#include "uRegras.h"

// No warning rule is in force yet: every record comes out without warnings.

TArraytrprax05 AdverteRegrasEstabelecimento(const TEstabelecimento &, bool)
{
    return {};
}

TArraytrprax05 AdverteRegrasProfissional(const TProfissional &, bool)
{
    return {};
}
