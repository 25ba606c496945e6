// The frame the data corrections of the main data module share: a
// statement with its values as parameters, and the run of one correction in
// its own update transaction with the read transaction restarted for it.
#pragma once

#include "FbDatabase.h"
#include "uDmMain.h"
#include "uLogErro.h"

#include <QString>
#include <QVariant>

#include <initializer_list>
#include <utility>

namespace correcoes {

using Valores = std::initializer_list<std::pair<const char *, QVariant>>;

// Sets the text and binds its values (an invalid variant is null).
inline void Prepara(db::Query &q, const QString &sql, Valores valores)
{
    q.close();
    q.setSql(sql);
    for (const auto &v : valores)
        q.setValue(QLatin1String(v.first), v.second);
}

inline void Abre(db::Query &q, const QString &sql, Valores valores = {})
{
    Prepara(q, sql, valores);
    q.open();
}

inline int Executa(db::Query &q, const QString &sql, Valores valores = {})
{
    Prepara(q, sql, valores);
    const int linhas = q.exec();
    q.close();
    return linhas;
}

inline void FechaConsultas(TdmMain &dm)
{
    for (db::Query *q : {&dm.qryConsulta1, &dm.qryConsulta2, &dm.qryUpdates, &dm.qryUpdates2})
        q->close();
}

// Begins the update transaction, then restarts the read transaction (the
// first begin of a run ends the read transaction), runs `corpo`, commits and
// ends the read transaction. A database error anywhere is logged as `tag`
// followed by its message and rolls back; `registra` false logs nothing.
template <class Corpo>
bool Corrige(TdmMain &dm, const QString &tag, Corpo &&corpo, bool registra = true)
{
    QString usuario;
    if (!dm.IniciaTransacao(usuario)) {
        if (registra)
            GravaLogErro(tag + QStringLiteral("Transação de atualização não iniciada"));
        return false;
    }
    try {
        if (!dm.ReiniciaConsulta(true))
            throw db::Error(QStringLiteral("Transação de consulta não iniciada"));
        corpo();
        FechaConsultas(dm);
        dm.FinalizaTransacao(true);
    } catch (const db::Error &e) {
        FechaConsultas(dm);
        if (registra)
            GravaLogErro(tag + e.message());
        try {
            dm.FinalizaTransacao(false);
        } catch (const db::Error &) {
            // Left to the next begin, which discards it.
        }
        dm.ReiniciaConsulta(false);
        return false;
    }
    dm.ReiniciaConsulta(false);
    return true;
}

} // namespace correcoes
