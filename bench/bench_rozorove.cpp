// The establishment batch of the consistency window against the loader
// alone: 2,000 establishments of about 40 satellite rows each (attendance
// types, programmes, installations, commissions, waste, cooperatives,
// contracts, complementary addresses, partners, accreditations, services,
// classifications, equipment, beds, a team with two members and their
// links) in fresh databases on the embedded engine.
// RozoroveEstabelecimentos (scope 3: every active establishment) reloads
// each one whole through BuscaEstabelecimento, runs the rules, writes its
// status and its links' status; the raw side loads the same establishments
// through BuscaEstabelecimento alone, the loading work the batch does.
// Goal: the whole batch, rules and writes included, within 2x of loading.
// The same for the professional batch over the establishments' professionals
// (two each, with their links) against loading them through the report
// cursor.
#include "FbDatabase.h"
#include "GeradorEstabelecimentos.h"
#include "uControleRozorove.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uSchema.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// ZARVO_BENCH_ESTABELECIMENTOS may ask for fewer, for a quick look.
const int kEstabelecimentos = qEnvironmentVariableIntValue("ZARVO_BENCH_ESTABELECIMENTOS") > 0
                                  ? qEnvironmentVariableIntValue("ZARVO_BENCH_ESTABELECIMENTOS")
                                  : 2000;

// The databases live in memory where the machine has a memory file system:
// the syncs of every commit on a disk shared with other work would decide
// both sides otherwise.
QString PastaBases()
{
    const QString memoria = QStringLiteral("/dev/shm");
    return (QDir(memoria).exists() ? memoria : QDir::tempPath()) + QStringLiteral("/zarvo-rozorove-XXXXXX");
}

struct Base {
    QTemporaryDir pasta{PastaBases()};
    std::unique_ptr<TdmMain> dm;
    std::unique_ptr<TdmConsultas> cons;

    Base()
    {
        dm = std::make_unique<TdmMain>();
        GeraEstabelecimentos(*dm, pasta.path(), kEstabelecimentos, [](db::Query &q, int i, const QString &u) {
            // A team with two members, their professionals and links.
            const QString seq = QString::number(i);
            InsereLinhaGerada(q, "lprax037", {{"cod_mun", QStringLiteral("3550308")}, {"cod_area", QStringLiteral("0001")},
                                              {"seq_equipe", seq}, {"unidade_id", u}, {"dt_desativacao", QVariant()},
                                              {"tp_equipe", QStringLiteral("01")}});
            for (const char *p : {"A", "B"}) {
                const QString prof = QStringLiteral("P%1%2").arg(i).arg(QLatin1String(p));
                InsereLinhaGerada(q, "lprax018", {{"prof_id", prof}, {"statusmov", QStringLiteral("1")},
                                                  {"data_emiss", QStringLiteral("01/03/2015")}});
                InsereLinhaGerada(q, "lprax021", {{"unidade_id", u}, {"prof_id", prof},
                                                  {"cod_cbo", QStringLiteral("225142")}, {"statusmov", QStringLiteral("1")}});
                InsereLinhaGerada(q, "lprax038", {{"cod_mun", QStringLiteral("3550308")}, {"cod_area", QStringLiteral("0001")},
                                                  {"seq_equipe", seq}, {"unidade_id", u}, {"prof_id", prof},
                                                  {"cod_cbo", QStringLiteral("225142")}, {"dt_desligamento", QVariant()}});
            }
        });
        dmMain = dm.get();
        cons = std::make_unique<TdmConsultas>(*dm);
        dmConsultas = cons.get();
    }
};

Base &base()
{
    static Base b;
    return b;
}

// Wall time per establishment, in milliseconds.
void PorEstabelecimento(benchmark::State &state, qint64 ms)
{
    state.counters["ms_per_establishment"] = double(ms) / (double(state.iterations()) * kEstabelecimentos);
}

void BM_BuscaEstabelecimento(benchmark::State &state)
{
    Base &b = base();
    qint64 listas = 0;
    QElapsedTimer relogio;
    qint64 ms = 0;
    for (auto _ : state) {
        relogio.start();
        for (int i = 0; i < kEstabelecimentos; ++i) {
            const TEstabelecimento e = b.cons->BuscaEstabelecimento(ChaveGerada(i));
            listas += e.Leitos.size() + e.ServicosEspecializados.size() + e.Equipes.size();
        }
        ms += relogio.elapsed();
    }
    benchmark::DoNotOptimize(listas);
    PorEstabelecimento(state, ms);
}

void BM_RozoroveEstabelecimentos(benchmark::State &state)
{
    base();
    QProgressBar barra;
    QLineEdit previsao;
    QPlainTextEdit memo;
    bool ok = true;
    QElapsedTimer relogio;
    qint64 ms = 0;
    for (auto _ : state) {
        relogio.start();
        ok = RozoroveEstabelecimentos(&barra, &previsao, &memo, QString(), QDateTime::currentDateTime(), 3) && ok;
        ms += relogio.elapsed();
    }
    if (!ok)
        state.SkipWithError("the batch did not run to its end");
    PorEstabelecimento(state, ms);
}

// The professionals' side: each professional with his links through the
// report cursor, as the professional batch loads them, against the batch
// (scope 0: every professional) that loads, checks and writes them.
qint64 g_profissionais = 0;

void PorProfissional(benchmark::State &state, qint64 ms)
{
    state.counters["ms_per_professional"] =
        g_profissionais ? double(ms) / (double(state.iterations()) * double(g_profissionais)) : 0;
}

void BM_CarregaProfissionais(benchmark::State &state)
{
    base();
    QElapsedTimer relogio;
    qint64 ms = 0;
    for (auto _ : state) {
        relogio.start();
        db::Query &cursor = dmConsultas->qryConsultaRl1;
        if (!dmMain->ReiniciaConsulta(true)) {
            state.SkipWithError("the read did not start");
            return;
        }
        cursor.close();
        cursor.setSql(QStringLiteral("select * from lprax018 "));
        cursor.open();
        qint64 lidos = 0;
        for (;;) {
            const TProfissional p = dmConsultas->ProximoProfissionalRl(QString());
            if (p.nome_prof.trimmed().isEmpty())
                break;
            ++lidos;
        }
        cursor.close();
        dmMain->ReiniciaConsulta(false);
        ms += relogio.elapsed();
        g_profissionais = lidos;
    }
    PorProfissional(state, ms);
}

void BM_RozoroveProfissionais(benchmark::State &state)
{
    base();
    QProgressBar barra;
    QLineEdit previsao;
    QPlainTextEdit memo;
    bool ok = true;
    QElapsedTimer relogio;
    qint64 ms = 0;
    for (auto _ : state) {
        relogio.start();
        ok = RozoroveProfissionais(&barra, &previsao, &memo, QString(), QDateTime::currentDateTime(), 0) && ok;
        ms += relogio.elapsed();
    }
    if (!ok)
        state.SkipWithError("the batch did not run to its end");
    PorProfissional(state, ms);
}

} // namespace

BENCHMARK(BM_BuscaEstabelecimento)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_RozoroveEstabelecimentos)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_CarregaProfissionais)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_RozoroveProfissionais)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

int main(int argc, char **argv)
{
    // The batch writes its counts and progress into real widgets.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
