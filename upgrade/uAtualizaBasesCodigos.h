// The national code lists an upgraded base keeps from its old base: the new
// base comes from the template archive, whose lists may hold fewer codes
// than the lists the old base was loaded with, while the registry's rows
// the reload brings back still point to those codes. Before the conversions
// and the keys, the rows of the old lists whose codes the new base lacks are
// carried over; the template's row stays wherever both hold a code.
#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Database;
class Transaction;
} // namespace db

// The link code the national list renamed (its sub-type became "00") and
// the last version index whose bases still hold the old one: the links and
// the old base's list take the new code alike.
inline constexpr char kVinculoAntigo[] = "040101";
inline constexpr char kVinculoRenomeado[] = "040100";
inline constexpr int kUltimoIndiceVinculoAntigo = 20;

// The code lists (nprax) that a key of the main base points to, in
// catalogue order.
QStringList TabelasCodigosNacionais();

// Copies into `nova`, inside `tr`, the rows of those lists of `antiga` (a
// base of stored index `indice`) that hold none of the codes (primary key,
// or columns a key points to) the new base holds: the columns both bases
// have, texts trimmed, link codes converted as the reload converts the
// links' own. A table the old base lacks is skipped. Raises db::Error;
// `copiadas` counts the rows written.
void CopiaCodigosNacionais(db::Database &antiga, db::Database &nova, db::Transaction &tr, int indice,
                           int *copiadas = nullptr);

// The upgrade's step: from the old base set aside in the database folder
// into the connected new main base, in one transaction. False (logged) when
// the old base cannot be read or a row cannot be written: nothing is copied.
bool CopiaCodigosNacionaisBaseAnterior();

// The link codes the upgrade itself gives links: the reload's "010000" and
// "020000" for the old codes "1" and "2", and "000000" for any other code
// of another form or one the list lacks. Each that a link (lprax021) holds
// and nprax058 lacks gets its row, described "NAO IDENTIFICADO", closed to
// new links and asking no employer's CNPJ. In one update transaction;
// false (logged) when a row cannot be written.
bool IncluiVinculosConvertidos();

// The codes that rows of the main base point to and the code lists lack,
// one line per key: the list, the table and columns whose rows hold them,
// and the first codes. Empty when the keys would hold. Reads the connected
// main base in a transaction of its own; raises db::Error.
QString CodigosNacionaisAusentes();
