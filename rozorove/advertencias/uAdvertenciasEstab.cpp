#include "uRegras.h"

// The warning rules of one establishment with its lists and teams.
TArraytrprax05 AdverteRegrasEstabelecimento(const TEstabelecimento &, bool)
{
    return {};
}
