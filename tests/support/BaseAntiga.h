// A database of an older version's structure, made by the schema code, as a
// station that an older version left holds it.
#pragma once

#include "FbDatabase.h"
#include "uDmMain.h"
#include "uSchema.h"

#include <QString>
#include <QStringList>

namespace testsupport {

// Makes `arquivo` (owned by the database account, as a station's bases are)
// with the tables of `versao` and runs `sqls` on it; the main base also gets
// the version's row. False with the schema's text in `erro`.
inline bool CriaBaseAntiga(const QString &arquivo, bool historico, const char *versao, QStringList sqls,
                           QString &erro)
{
    db::Database::createDatabase(arquivo, QString::fromLatin1(kContaBanco), SenhaContaBanco());
    db::Database bd;
    bd.setDatabaseName(arquivo);
    bd.setUser(QString::fromLatin1(kContaBanco));
    bd.setPassword(SenhaContaBanco());
    bd.open();
    if (!schema::CriaTabelas(bd, historico ? schema::Base::Historico : schema::Base::Principal, &erro, versao)) {
        bd.close();
        return false;
    }
    if (!historico)
        sqls.prepend(QStringLiteral("insert into cprax000 (versao) values ('%1')").arg(QLatin1String(versao)));
    db::Transaction tr(&bd);
    tr.start();
    db::Query q(&bd, &tr);
    for (const QString &s : std::as_const(sqls)) {
        q.setSql(s);
        q.exec();
    }
    tr.commit();
    bd.close();
    return true;
}

} // namespace testsupport
