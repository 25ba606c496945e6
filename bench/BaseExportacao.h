// The registry of the export benchmark, shared by the benchmarks that run
// over it: the generated establishments (GeradorEstabelecimentos.h), each
// with a team and ten professionals of two links (here and at the next
// establishment), and the manager row of a state manager.
#pragma once

#include "GeradorEstabelecimentos.h"

constexpr int kProfissionaisPorEstabelecimento = 10;

inline void GeraBaseExportacao(TdmMain &dm, const QString &pasta, int n)
{
    GeraBaseExportacao(dm, pasta, n, kProfissionaisPorEstabelecimento);
    db::Transaction tr(&dm.ibDbMain);
    tr.start();
    db::Query q(&dm.ibDbMain, &tr);
    q.setSql(QStringLiteral("delete from PRAXGEST"));
    q.exec();
    InsereLinhaGerada(q, "PRAXGEST", {{"sigla_est", QStringLiteral("SP")}, {"cod_mun", QStringLiteral("355030")},
                                     {"indgestor", QStringLiteral("3")}, {"indcadastr", QStringLiteral("1")}});
    tr.commit();
}
