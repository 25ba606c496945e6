#include "uRegras.h"

// No rule is in force yet: every record comes out without findings.

TArraytrprax02 RozoroveRegrasEstabelecimento(const TEstabelecimento &, const TEquipe &, bool)
{
    return {};
}

TArraytrprax02 RozoroveRegrasProfissional(const TProfissional &, bool, const QString &)
{
    return {};
}

TArraytrprax05 AdverteRegrasEstabelecimento(const TEstabelecimento &, bool)
{
    return {};
}

TArraytrprax05 AdverteRegrasProfissional(const TProfissional &, bool)
{
    return {};
}
