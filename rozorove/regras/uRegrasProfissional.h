// The professional criticism rules: the two CPF settings they read.
#pragma once

#include <QString>

// The CPF whose public links (spheres 01 and 08) are criticised, and the
// CPFs barred by court order from WUX links, joined by "-". Both are empty
// in an installation (no professional is listed): a blank CPF never
// matches either of them.
void DefineCpfsRegrasProfissional(const QString &cpfVinculoPublico, const QString &cpfsOrdemJudicial);
