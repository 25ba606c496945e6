// The stamp of a stored registry row (an establishment, a professional, a
// team): a digest of every column of the row as it stands, leaving out the
// marks the system writes on its own (the statuses, the validation time,
// the in-use mark). A record keeps the stamp of the row it was loaded from;
// a save compares it with the row's stamp inside its own transaction, so
// that a record loaded before another station saved the row is never
// written over that station's change.
#pragma once

#include <QString>

namespace db {
class Query;
}

// The stamp of the current row of `consulta`, which selects every column of
// `tabela` (other columns it selects count for nothing); empty when a column
// is missing, so that no save is held against it.
QString SeloRegistro(const db::Query &consulta, const char *tabela);
