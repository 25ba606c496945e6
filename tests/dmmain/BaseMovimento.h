// Rows of the movement status tests, written and read through a connection
// of their own to the station's registry database, with their values as
// parameters.
#pragma once

#include "DmMainFixture.h"

#include <QVariant>

#include <initializer_list>
#include <utility>

namespace movimento {

using Valores = std::initializer_list<std::pair<const char *, QVariant>>;

inline void Abre(db::Database &bd, const QString &nomeBase)
{
    bd.setDatabaseName(nomeBase);
    bd.setUser(QStringLiteral("PRAX"));
    bd.setPassword(SenhaContaBanco());
    bd.open();
}

inline void Executa(const QString &nomeBase, const QString &sql, Valores valores = {})
{
    db::Database bd;
    Abre(bd, nomeBase);
    db::Transaction tr(&bd);
    tr.start();
    db::Query q(&bd, &tr);
    q.setSql(sql);
    for (const auto &v : valores)
        q.setValue(QLatin1String(v.first), v.second);
    q.exec();
    tr.commit();
}

// An establishment: key, registry number, status and reason of deactivation
// (an invalid variant is null).
inline void Estabelecimento(const QString &nomeBase, const QString &unidadeId, const QVariant &volk,
                            const QString &statusMov, const QVariant &motivoDesab)
{
    Executa(nomeBase,
            QStringLiteral("insert into lprax004 (unidade_id, volk, statusmov, cd_motivo_desab) "
                           "values (:u, :v, :s, :m)"),
            {{"u", unidadeId}, {"v", volk}, {"s", statusMov}, {"m", motivoDesab}});
}

inline void Equipe(const QString &nomeBase, const QString &seqEquipe, const QString &unidadeId,
                   const QString &statusMov)
{
    Executa(nomeBase,
            QStringLiteral("insert into lprax037 (cod_mun, cod_area, seq_equipe, unidade_id, statusmov) "
                           "values (:m, :a, :q, :u, :s)"),
            {{"m", QStringLiteral("3550308")}, {"a", QStringLiteral("0001")}, {"q", seqEquipe},
             {"u", unidadeId}, {"s", statusMov}});
}

// The first column of the first row as text ("<nenhuma>": no row).
inline QString Valor(const QString &nomeBase, const QString &sql)
{
    db::Database bd;
    Abre(bd, nomeBase);
    db::Transaction tr(&bd);
    tr.start();
    db::Query q(&bd, &tr);
    q.setSql(sql);
    q.open();
    return q.eof() ? QStringLiteral("<nenhuma>") : q.asString(0);
}

// The rows of a table per statusmov, as "1=2 3=4" ("-" for null).
inline QString Contagem(const QString &nomeBase, const char *tabela)
{
    return Valor(nomeBase,
                 QStringLiteral("select list(x, ' ') from (select coalesce(statusmov, '-') || '=' || "
                                          "count(*) as x from %1 group by statusmov order by 1)")
                               .arg(QLatin1String(tabela)));
}

} // namespace movimento
