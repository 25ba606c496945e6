// The stamp of a stored registry row (an establishment, a professional, a
// team): a digest of every column of the row as it stands, leaving out the
// marks the system writes on its own (the statuses, the validation time,
// the in-use mark). A record keeps the stamp of the row it was loaded from;
// a save compares it with the row's stamp inside its own transaction, so
// that a record loaded before another station saved the row is never
// written over that station's change.
//
// A save that deletes and writes again the rows of other tables under the
// record's key (an establishment's satellite tables, a professional's links,
// a team's members) would put back that station's old rows just as well:
// the stamp of such a record covers those rows too. A record read by a
// loader that no save follows (a batch, a report) carries its row's stamp
// alone and is compared on its row.
#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <span>
#include <utility>

namespace db {
class Query;
}

// The stamp of the current row of `consulta`, which selects every column of
// `tabela` (other columns it selects count for nothing); empty when a column
// is missing, so that no save is held against it.
QString SeloRegistro(const db::Query &consulta, const char *tabela);

// The key of a stored registry row: each key column with its value.
using TChaveSelo = QList<std::pair<const char *, QString>>;

// The tables whose rows a save of a record of `tabela` deletes and writes
// again under the record's key, beside the record's own row: for lprax004
// the establishment's satellite tables, in the order the save empties them;
// for lprax018 the professional's links and their periods; for lprax037 the
// team's members with their lists, its links and its other lists. None for
// any other table.
std::span<const char *const> TabelasReescritas(const char *tabela);

// A statement with the given text, prepared once and kept by the caller,
// bound to the transaction that reads. Raises db::Error.
using TConsultaSelo = std::function<db::Query &(const QString &sql)>;

// The stamp of a record that a save may follow: `seloRegistro` (the stamp of
// its own row, SeloRegistro) joined with a digest of every row of the
// TabelasReescritas of `tabela` under `chave`, each row as the save would
// find it (the same marks left out), in no particular order. Empty when
// `seloRegistro` is. Raises db::Error.
QString SeloComReescritas(const QString &seloRegistro, const char *tabela, const TChaveSelo &chave,
                          const TConsultaSelo &consulta);

// The part of a stamp that covers the record's own row alone.
QString SeloSoRegistro(const QString &selo);
// The part that covers the rewritten rows; empty when it covers none.
QString SeloSoReescritas(const QString &selo);
// A stamp of the row alone joined with the rewritten rows' part of another.
QString SeloJunta(const QString &seloRegistro, const QString &reescritas);
