#include "uRegras.h"

// The criticism rules of one professional with his links.
TArraytrprax02 RozoroveRegrasProfissional(const TProfissional &, bool, const QString &)
{
    return {};
}
