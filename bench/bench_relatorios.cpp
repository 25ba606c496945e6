// The heaviest report cursor of each group, opened and read to its end with
// its reader (every row into the report row), against the same executions
// run by themselves: the export base's size, 5,000 generated establishments
// (the loading benchmarks' base) with 20 links each, one professional per
// link (100,000), in fresh databases on the embedded engine
// (ZARVO_BENCH_ESTABELECIMENTOS and ZARVO_BENCH_VINCULOS set other sizes).
// The raw side replays what the opener and reader ran, recorded once
// through the access layer's trace, in the order they ran: every statement
// execution with the values bound, every move of the cursor to its next row
// (the professionals' cursor looks up each link's entry date between two of
// its rows, and the raw side does so too) and every start and end of the
// read transaction, each statement prepared once, every column of every row
// reached fetched as text. Nine repetitions of each side, to be run
// interleaved (--benchmark_enable_random_interleaving=true), so that the
// ratio of pairs can show a difference of a tenth.
#include "FbDatabase.h"
#include "GeradorEstabelecimentos.h"
#include "Reproducao.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "TamanhoBench.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

const int kEstabelecimentos = TamanhoBench("ZARVO_BENCH_ESTABELECIMENTOS", 5000);
const int kVinculos = TamanhoBench("ZARVO_BENCH_VINCULOS", 20);

// A report read to its end; the rows it gave.
using Relatorio = std::function<int(TdmConsultas &)>;

template <typename Le> int LeAteOFim(Le le)
{
    int linhas = 0;
    while (le())
        ++linhas;
    return linhas;
}

const struct {
    const char *nome;
    Relatorio ler;
} kRelatorios[] = {
    {"AbreRlProfPorEstab",
     [](TdmConsultas &c) {
         if (!c.AbreRlProfPorEstab(QString(), QString()))
             return 0;
         return LeAteOFim([&] { return !c.LeRlProfPorEstab().info7.isEmpty(); });
     }},
    {"AbreRlEstabPorHabilitacao",
     [](TdmConsultas &c) {
         if (!c.AbreRlEstabPorHabilitacao(2011202, QString(), QString(), QString()))
             return 0;
         return LeAteOFim([&] { return !c.LeRlEstabPorHabilitacao().nome.isEmpty(); });
     }},
    {"AbreRlCargaHorProfWux",
     [](TdmConsultas &c) {
         if (!c.AbreRlCargaHorProfWux(QString(), QString()))
             return 0;
         TInfoRl info;
         return LeAteOFim([&] {
             c.LeRlCargaHorProfWux(info);
             return !info.codigo.isEmpty();
         });
     }},
    {"AbreRlInfoExportProf",
     [](TdmConsultas &c) {
         if (!c.AbreRlInfoExportProf(QStringLiteral("X"), QString(), QString(), QString()))
             return 0;
         TInfoRl info;
         return LeAteOFim([&] {
             c.LeRlInfoExportProf(info);
             return !info.codigo.isEmpty();
         });
     }},
};

struct Base {
    QTemporaryDir pasta;
    std::unique_ptr<TdmMain> dm;
    std::unique_ptr<TdmConsultas> cons;
    ConsultasBrutas brutos;
    std::vector<std::vector<Passo>> execucoes; // per report
    std::vector<int> linhas;                   // per report

    Base()
    {
        dm = std::make_unique<TdmMain>();
        GeraEstabelecimentos(*dm, pasta.path(), kEstabelecimentos, [](db::Query &q, int i, const QString &u) {
            for (int k = 0; k < kVinculos; ++k) {
                const QString prof = QStringLiteral("P%1").arg(i * kVinculos + k, 15, 10, QLatin1Char('0'));
                InsereLinhaGerada(q, "lprax018",
                                  {{"prof_id", prof}, {"cpf_prof", prof.right(11)},
                                   {"nome_prof", QStringLiteral("PROFISSIONAL %1").arg((i * 7919 + k) % 9973)},
                                   {"statusmov", QStringLiteral("2")}});
                InsereLinhaGerada(q, "lprax021",
                                  {{"unidade_id", u}, {"prof_id", prof}, {"cod_cbo", QStringLiteral("225142")},
                                   {"ind_vinc", QStringLiteral("0101%1").arg(k % 100, 2, 10, QLatin1Char('0'))},
                                   {"tp_wux_nao_wux", QStringLiteral("S")}, {"cg_horaamb", 20},
                                   {"cghorahosp", 10}, {"cghoraoutr", 0}});
            }
        });
        cons = std::make_unique<TdmConsultas>(*dm);
        dmConsultas = cons.get();
        std::vector<db::TraceEvent> eventos;
        for (const auto &r : kRelatorios) {
            r.ler(*cons); // prepares what the report runs, as in the measured runs
            eventos.clear();
            db::setTraceListener([&eventos](const db::TraceEvent &e) { eventos.push_back(e); });
            linhas.push_back(r.ler(*cons));
            db::setTraceListener({});
            if (linhas.back() == 0)
                qFatal("%s read no row", r.nome);
            std::vector<Passo> passos = PassosDoTraceNaOrdem(eventos, brutos);
            execucoes.push_back(std::move(passos));
        }
        dm->ReiniciaConsulta(false);
    }
};

Base &base()
{
    static Base b;
    return b;
}

void BM_Relatorio(benchmark::State &state)
{
    Base &b = base();
    const auto &r = kRelatorios[state.range(0)];
    state.SetLabel(r.nome);
    for (auto _ : state) {
        if (r.ler(*b.cons) != b.linhas[state.range(0)])
            state.SkipWithError("rows missing");
    }
    b.dm->ReiniciaConsulta(false);
    state.SetItemsProcessed(state.iterations() * b.linhas[state.range(0)]);
}

void BM_MesmasExecucoesDiretas(benchmark::State &state)
{
    Base &b = base();
    state.SetLabel(kRelatorios[state.range(0)].nome);
    qint64 colunas = 0;
    for (auto _ : state) {
        colunas += Reproduz(b.execucoes[state.range(0)]);
    }
    if (b.dm->ibtConsultas.active())
        b.dm->ibtConsultas.commit();
    benchmark::DoNotOptimize(colunas);
    state.SetItemsProcessed(state.iterations() * b.linhas[state.range(0)]);
}

} // namespace

BENCHMARK(BM_Relatorio)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Repetitions(9)->UseRealTime();
BENCHMARK(BM_MesmasExecucoesDiretas)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Repetitions(9)->UseRealTime();
BENCHMARK_MAIN();
