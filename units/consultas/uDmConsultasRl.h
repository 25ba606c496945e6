// Helpers of the report readers of the query data module: copying the
// columns of a report cursor's current row into the fields of a report row.
#pragma once

#include "FbDatabase.h"
#include "uTipos.h"

#include <initializer_list>
#include <utility>

namespace consultas {

using CampoRl = std::pair<QString TInfoRl::*, const char *>;

// The column of the current row as text, untrimmed, as the reports print it.
inline QString Rl(const db::Query &q, const char *coluna) { return q.asString(QLatin1String(coluna)); }

// The report cursor has a current row; at its end (or once closed) it is
// closed, so a reader called again after the end stays harmless.
inline bool TemLinhaRl(db::Query &q)
{
    if (q.isOpen() && !q.eof())
        return true;
    q.close();
    return false;
}

// Empties the field that marks the end; with a current row copies the
// columns into their fields and moves on. False at the end.
inline bool LeLinhaRl(db::Query &q, TInfoRl &info, QString TInfoRl::*fim, std::initializer_list<CampoRl> campos)
{
    (info.*fim).clear();
    if (!TemLinhaRl(q))
        return false;
    for (const auto &[campo, coluna] : campos)
        info.*campo = Rl(q, coluna);
    q.next();
    return true;
}

} // namespace consultas
