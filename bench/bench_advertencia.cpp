// The warnings window's run (the establishment batch, then the
// professionals' batch) over generated establishments and their
// professionals, against loading the same records alone: each
// establishment whole by its key, then every professional with his links
// through the report cursor, as the batches load them. The warning rules
// add their look-ups and the rows they write.
#include "CursorProfissionais.h"
#include "GeradorRozorove.h"
#include "RozoroveFixture.h"

#include "uControleAdvert.h"
#include "TamanhoBench.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

const int kEstabelecimentos = TamanhoBench("ZARVO_BENCH_ESTABELECIMENTOS", 2000);
constexpr int kPorEstabelecimento = 2;

// A station with the library's modules over a base of generated records.
struct Ambiente : RozoroveTest {
    Ambiente()
    {
        // The databases live in memory where the machine has a memory file
        // system: the syncs of every commit on a disk shared with other work
        // would decide both sides otherwise.
        if (QDir(QStringLiteral("/dev/shm")).exists())
            qputenv("TMPDIR", "/dev/shm");
        SetUp();
        conecta();
        gerador::GeraEstabelecimentosProfissionais(dm->ibDbMain, dm->ibDbCep, kEstabelecimentos, kPorEstabelecimento);
    }
    ~Ambiente() override { TearDown(); }
    void TestBody() override {}
    int advertencias() { return conta(QStringLiteral("trprax05")); }
};

void Contadores(benchmark::State &state)
{
    state.counters["establishments"] = kEstabelecimentos;
    state.counters["professionals"] = kEstabelecimentos * kPorEstabelecimento;
    state.counters["objects_per_s"] =
        benchmark::Counter(double(kEstabelecimentos) * (1 + kPorEstabelecimento) * double(state.iterations()),
                           benchmark::Counter::kIsRate);
}

void BM_CargaSozinha(benchmark::State &state)
{
    Ambiente a;
    for (auto _ : state) {
        for (int e = 1; e <= kEstabelecimentos; ++e) {
            const TEstabelecimento estab = dmConsultas->BuscaEstabelecimento(gerador::Unidade(e));
            benchmark::DoNotOptimize(estab.unidade_id);
        }
        const qint64 lidos = LeProfissionaisPeloCursor();
        if (lidos < 0) {
            state.SkipWithError("the read did not start");
            return;
        }
        if (lidos != kEstabelecimentos * kPorEstabelecimento) {
            state.SkipWithError("not every professional was read");
            return;
        }
    }
    Contadores(state);
}

void BM_Advertencia(benchmark::State &state)
{
    Ambiente a;
    QProgressBar barra;
    QLineEdit previsao;
    QPlainTextEdit memo;
    for (auto _ : state) {
        barra.setValue(0);
        if (!AdverteEstabelecimentos(&barra, &previsao, &memo, QString(), 0)
            || !AdverteProfissionais(&barra, &previsao, &memo, QString(), 0)) {
            state.SkipWithError("a batch did not run through");
            return;
        }
    }
    Contadores(state);
    state.counters["warnings"] = a.advertencias();
}

} // namespace

BENCHMARK(BM_CargaSozinha)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Advertencia)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
