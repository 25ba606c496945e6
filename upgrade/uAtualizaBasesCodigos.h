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
