#include "uRegras.h"

// No criticism rule is in force yet: every record comes out consistent.

TArraytrprax02 RozoroveRegrasEstabelecimento(const TEstabelecimento &, const TEquipe &, bool)
{
    return {};
}

TArraytrprax02 RozoroveRegrasProfissional(const TProfissional &, bool, const QString &)
{
    return {};
}
