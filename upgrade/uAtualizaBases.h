// The database upgrade: the routines of its steps that other parts of the
// program run as well.
#pragma once

#include <QString>

namespace db {
class Query;
}

// Ends the professional links of every deactivated establishment (of the
// one given, when the key is not blank) whose reason is "05" or "07" or
// that was deactivated more than 60 days ago: each link moves to the ended
// links (lprax068) and leaves lprax021. Its own update transaction: all
// links of the call end, or none.
bool DesligaVinculosProf_EstabDesativados(const QString &unidadeId);

// Ends one link, the current row of a query over lprax021, on the date
// `dtDesligamento` (dd/mm/yyyy) with competence `competencia`: closes the
// link's open ended-link row or adds one, then deletes the link. Inside the
// caller's update transaction; both writes are tried, false when either
// failed.
bool GravaLPRAX068(const db::Query &vinculo, const QString &dtDesligamento, const QString &competencia);
