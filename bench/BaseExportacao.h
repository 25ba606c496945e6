// The registry of the export benchmark, shared by the benchmarks that run
// over it: the generated establishments (GeradorEstabelecimentos.h), each
// with a team and ten professionals of two links (here and at the next
// establishment), and the manager row of a state manager.
#pragma once

#include "GeradorEstabelecimentos.h"

constexpr int kProfissionaisPorEstabelecimento = 10;

inline void GeraBaseExportacao(TdmMain &dm, const QString &pasta, int n)
{
    GeraEstabelecimentos(dm, pasta, n, [n](db::Query &q, int i, const QString &u) {
        InsereLinhaGerada(q, "lprax037", {{"cod_mun", QStringLiteral("355030")}, {"cod_area", QStringLiteral("0001")},
                                          {"seq_equipe", i}, {"unidade_id", u}, {"statusmov", QStringLiteral("2")},
                                          {"tp_equipe", QStringLiteral("01")}});
        for (int k = 0; k < kProfissionaisPorEstabelecimento; ++k) {
            const QString prof = QStringLiteral("P%1_%2").arg(i).arg(k);
            InsereLinhaGerada(q, "lprax018", {{"prof_id", prof}, {"statusmov", QStringLiteral("2")}});
            // Two links: here and at the next establishment.
            for (const QString &onde : {u, ChaveGerada((i + 1) % n)})
                InsereLinhaGerada(q, "lprax021", {{"unidade_id", onde}, {"prof_id", prof},
                                                  {"cod_cbo", QStringLiteral("225142")},
                                                  {"statusmov", QStringLiteral("2")}});
        }
    });
    db::Transaction tr(&dm.ibDbMain);
    tr.start();
    db::Query q(&dm.ibDbMain, &tr);
    q.setSql(QStringLiteral("delete from PRAXGEST"));
    q.exec();
    InsereLinhaGerada(q, "PRAXGEST", {{"sigla_est", QStringLiteral("SP")}, {"cod_mun", QStringLiteral("355030")},
                                     {"indgestor", QStringLiteral("3")}, {"indcadastr", QStringLiteral("1")}});
    tr.commit();
}
