#include "uRegras.h"

// The warning rules of one professional with his links.
TArraytrprax05 AdverteRegrasProfissional(const TProfissional &, bool)
{
    return {};
}
