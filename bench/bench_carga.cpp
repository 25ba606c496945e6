// The whole-establishment loader against the same executions run by
// themselves: 1,000 establishments of 39 satellite rows each (with the
// reference rows they name, a postal code the postal-code database knows and
// a validity row of the current competence) in fresh databases on the
// embedded engine. BuscaEstabelecimento loads them one by one. The raw side
// replays what the loader ran for each establishment, recorded once through
// the access layer's trace: every statement execution with the values the
// loader bound (the postal-code look-up, the current-competence read and each
// per-row look-up as many times as the loader ran them) and every start and
// end of its transactions (the read transaction of the registry and the one
// of the postal-code database), each statement prepared once, every column
// of every row fetched as text.
#include "FbDatabase.h"
#include "GeradorEstabelecimentos.h"
#include "Reproducao.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uSchema.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kEstabelecimentos = 1000;

// One step of a recorded load: a transaction start or end, or a statement
// (prepared once, shared by every step that runs its text on its
// connection) with the values the loader bound.
struct Base {
    QTemporaryDir pasta;
    std::unique_ptr<TdmMain> dm;
    std::unique_ptr<TdmConsultas> cons;
    ConsultasBrutas brutos;
    std::vector<std::vector<Passo>> cargas;   // per establishment
    qsizetype execucoes = 0;                  // statement executions of one pass

    Base()
    {
        dm = std::make_unique<TdmMain>();
        GeraEstabelecimentos(*dm, pasta.path(), kEstabelecimentos);
        cons = std::make_unique<TdmConsultas>(*dm);
        dmConsultas = cons.get();
        // One load of every establishment first (the loader's statements
        // are then prepared, as in the measured runs), then one more traced.
        for (int i = 0; i < kEstabelecimentos; ++i)
            cons->BuscaEstabelecimento(ChaveGerada(i));
        std::vector<db::TraceEvent> eventos;
        db::setTraceListener([&eventos](const db::TraceEvent &e) { eventos.push_back(e); });
        for (int i = 0; i < kEstabelecimentos; ++i) {
            eventos.clear();
            cons->BuscaEstabelecimento(ChaveGerada(i));
            std::vector<Passo> passos = PassosDoTrace(eventos, brutos, true);
            execucoes += Execucoes(passos);
            cargas.push_back(std::move(passos));
        }
        db::setTraceListener({});
        if (execucoes == 0)
            qFatal("the loader ran no statement");
    }
};

Base &base()
{
    static Base b;
    return b;
}

void BM_BuscaEstabelecimento(benchmark::State &state)
{
    Base &b = base();
    qint64 listas = 0;
    for (auto _ : state) {
        for (int i = 0; i < kEstabelecimentos; ++i) {
            const TEstabelecimento e = b.cons->BuscaEstabelecimento(ChaveGerada(i));
            listas += e.Leitos.size() + e.ServicosEspecializados.size();
        }
    }
    benchmark::DoNotOptimize(listas);
    state.counters["statements"] = double(b.brutos.size());
    state.counters["executions"] = double(b.execucoes);
    state.SetItemsProcessed(state.iterations() * kEstabelecimentos);
}

void BM_MesmasExecucoesDiretas(benchmark::State &state)
{
    Base &b = base();
    qint64 colunas = 0;
    for (auto _ : state) {
        for (const std::vector<Passo> &carga : b.cargas) {
            colunas += Reproduz(carga);
        }
    }
    benchmark::DoNotOptimize(colunas);
    state.counters["statements"] = double(b.brutos.size());
    state.counters["executions"] = double(b.execucoes);
    state.SetItemsProcessed(state.iterations() * kEstabelecimentos);
}

} // namespace

BENCHMARK(BM_BuscaEstabelecimento)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_MesmasExecucoesDiretas)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_MAIN();
