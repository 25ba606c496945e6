// What the backup, the restore and the import's hold of TdmMain share about
// one database file.
#pragma once

#include "FbDatabase.h"

#include <QString>

// Opens a connection of its own to one database file.
void AbreBase(db::Database &bd, const QString &arquivo);
// How many attachments other than the one made here the file has.
int OutrasConexoes(const QString &arquivo);
// Same, leaving out every attachment of this process.
int ConexoesDeOutrosProcessos(const QString &banco);
