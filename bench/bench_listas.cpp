// The selection list of professionals (1002000) over 200,000 professionals,
// opened by TdmConsultas::ListaSelecao and fetched to the end through the
// grid's model, against the same statement opened and fetched raw through
// the db layer (every column of every row read as a value), on one fresh
// registry database built by the schema code with its keys, embedded.
#include "BaseNova.h"
#include "FbDatabase.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uSchema.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kProfissionais = 200000;

struct Base : BaseNova {
    std::unique_ptr<TdmConsultas> cons;
    QString sql;

    Base() : BaseNova("bench-listas")
    {
        GravaProfissionais(kProfissionais);
        cons = std::make_unique<TdmConsultas>(dm);
        // The statement the list builds, for the raw baseline.
        if (!cons->ListaSelecao(1002000, -1, QString(), QString(), QString(), QString(), QString()))
            std::fprintf(stderr, "bench_listas: the list did not open\n");
        sql = cons->qryConsulta1.sql();
        dm.ReiniciaConsulta(false);
    }
};

Base &base()
{
    static Base b;
    return b;
}

void BM_ListaSelecaoModelo(benchmark::State &state)
{
    Base &b = base();
    for (auto _ : state) {
        QueryModel *m = b.cons->ListaSelecao(1002000, -1, QString(), QString(), QString(), QString(), QString());
        if (!m) {
            state.SkipWithError("ListaSelecao failed");
            break;
        }
        m->fetchAll();
        if (m->rowCount() != kProfissionais)
            state.SkipWithError("rows missing");
        b.dm.ReiniciaConsulta(false);
    }
    state.SetItemsProcessed(state.iterations() * kProfissionais);
}

void BM_MesmoComandoDireto(benchmark::State &state)
{
    Base &b = base();
    for (auto _ : state) {
        b.dm.ReiniciaConsulta(true);
        db::Query q(&b.dm.ibDbMain, &b.dm.ibtConsultas);
        q.setSql(b.sql);
        q.open();
        const int n = q.fieldCount();
        int linhas = 0;
        for (; !q.eof(); q.next()) {
            for (int i = 0; i < n; ++i)
                benchmark::DoNotOptimize(q.value(i));
            ++linhas;
        }
        q.close();
        if (linhas != kProfissionais)
            state.SkipWithError("rows missing");
        b.dm.ReiniciaConsulta(false);
    }
    state.SetItemsProcessed(state.iterations() * kProfissionais);
}

BENCHMARK(BM_MesmoComandoDireto)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_ListaSelecaoModelo)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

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
