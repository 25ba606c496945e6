// The professional editor's check of a link's council against its
// occupation, on the councils admitted per occupation (nprax048): the
// council of medicine (71) and 83 must be paired with the occupation; any
// other council (or none) must be the one the occupation's checked rows
// name, unless the occupation has no rows.
#pragma once

#include <QString>

class TdmConsultas;

bool ConselhoAceitoNoCbo(TdmConsultas &consultas, const QString &cbo, const QString &codCrm);
