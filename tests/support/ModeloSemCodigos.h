// The template archive of the build carries the national code lists of a new
// installation. Tests whose template holds their own fixture's reference
// rows take those lists out of their copy first, so that their rows are the
// only ones.
#pragma once

#include "FbDatabase.h"
#include "uSchema.h"

#include <QString>

namespace testsupport {

inline void EsvaziaCodigosNacionais(db::Database &bd, db::Transaction &tr)
{
    db::Query q(&bd, &tr);
    for (const schema::Tabela &t : schema::Tabelas())
        if (QLatin1String(t.nome).startsWith(QLatin1String("nprax")) && schema::TabelaNaBase(t, schema::Base::Principal)) {
            q.setSql(QStringLiteral("delete from %1").arg(QLatin1String(t.nome)));
            q.exec();
        }
}

} // namespace testsupport
