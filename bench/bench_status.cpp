// The movement status of every establishment: TdmMain::AtualizaStMovUnidades
// with an empty key over 50,000 establishments, against the same prepared
// per-row update run raw through the db layer (the keys selected, one
// execution per key, one transaction), on one fresh registry database built
// by the schema code with its keys, embedded. Both run on the same rows; the
// first run of each changes every active row from '3' to '1', later runs
// rewrite '1'.
#include "BaseNova.h"
#include "FbDatabase.h"
#include "uDmMain.h"
#include "uSchema.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kEstabelecimentos = 50000;

struct Base : BaseNova {
    Base() : BaseNova("bench-status")
    {
        db::Transaction tr(&dm.ibDbMain);
        tr.start();
        db::Query q(&dm.ibDbMain, &tr);
        q.setSql(QStringLiteral("insert into lprax004 (unidade_id, volk, statusmov, cd_motivo_desab) "
                                "values (:u, :v, :s, :m)"));
        for (int i = 0; i < kEstabelecimentos; ++i) {
            const QString volk = QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0'));
            q.setText(QStringLiteral("u"), QStringLiteral("355030") + volk);
            q.setText(QStringLiteral("v"), volk);
            q.setText(QStringLiteral("s"), QStringLiteral("3"));
            // One in ten deactivated: the update leaves it.
            q.setText(QStringLiteral("m"), i % 10 == 9 ? QStringLiteral("01") : QStringLiteral(""));
            q.exec();
        }
        tr.commit();
    }
};

Base &base()
{
    static Base b;
    return b;
}

void BM_AtualizaStMovUnidades(benchmark::State &state)
{
    Base &b = base();
    for (auto _ : state) {
        if (!b.dm.AtualizaStMovUnidades(QString(), QStringLiteral("1"), false))
            state.SkipWithError("AtualizaStMovUnidades failed");
    }
    state.SetItemsProcessed(state.iterations() * kEstabelecimentos);
}

void BM_UpdatePorLinhaDireto(benchmark::State &state)
{
    Base &b = base();
    db::Transaction tr(&b.dm.ibDbMain);
    db::Query selecao(&b.dm.ibDbMain, &tr);
    db::Query update(&b.dm.ibDbMain, &tr);
    for (auto _ : state) {
        tr.start();
        update.setSql(QStringLiteral("update lprax004 set statusmov = :pStatusMov "
                                     "where unidade_id = :pUnidade_id and cd_motivo_desab = :pAtivo"));
        update.prepare();
        update.setText(QStringLiteral("pStatusMov"), QStringLiteral("1"));
        update.setText(QStringLiteral("pAtivo"), QStringLiteral(""));
        selecao.setSql(QStringLiteral("select unidade_id from lprax004"));
        selecao.open();
        for (; !selecao.eof(); selecao.next()) {
            update.setText(QStringLiteral("pUnidade_id"), selecao.asString(0));
            update.exec();
        }
        selecao.close();
        tr.commit();
    }
    state.SetItemsProcessed(state.iterations() * kEstabelecimentos);
}

// The raw baseline first, so that it meets the first change of the rows.
BENCHMARK(BM_UpdatePorLinhaDireto)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_AtualizaStMovUnidades)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    base();
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
