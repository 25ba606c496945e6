// The load of the largest reference file (the professionals of the teams,
// one enciphered CPF per line) against the same rows inserted raw through
// the database layer, in the same run, on a database in /dev/shm. The load
// should stay within 1.5 times the raw inserts.
#include "BaseNova.h"

#include "uCriptografia.h"
#include "uDmMov.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProgressBar>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

const int kLinhas = qEnvironmentVariableIsSet("ZARVO_BENCH_LINHAS") ? qEnvironmentVariableIntValue("ZARVO_BENCH_LINHAS") : 1000000;

struct Linha {
    QString codMun, volk, nome, cbo, area, seq, cpf;
};

// The rows and the file, made once; each measurement runs on a fresh
// database of its own, so that neither inherits the other's deleted rows.
struct Ambiente {
    QTemporaryDir dir{QStringLiteral("/dev/shm/zarvo-referencia-XXXXXX")};
    QList<Linha> linhas;
    QString pasta;

    Ambiente()
    {
        pasta = dir.path() + QLatin1Char('/');
        QFile f(pasta + QStringLiteral("PROFISSIONAISEQUIPESBRASIL.TXT"));
        f.open(QIODevice::WriteOnly);
        f.write("20150920150915143000\r\n");
        linhas.reserve(kLinhas);
        for (int i = 0; i < kLinhas; ++i) {
            Linha l{QStringLiteral("%1").arg(350000 + i % 645, 6, 10, QLatin1Char('0')),
                    QStringLiteral("%1").arg(i % 300000, 7, 10, QLatin1Char('0')),
                    QStringLiteral("UNIDADE BASICA DE SAUDE %1").arg(i % 300000).leftJustified(60, QLatin1Char(' ')),
                    QStringLiteral("225142"), QStringLiteral("%1").arg(i % 97, 4, 10, QLatin1Char('0')),
                    QStringLiteral("%1").arg(i % 13, 4, 10, QLatin1Char('0')),
                    QStringLiteral("%1").arg(qint64(i) * 7919 % 99999999999LL, 11, 10, QLatin1Char('0'))};
            const QString texto = l.codMun + l.volk + l.nome + l.cbo + QString(10, QLatin1Char(' ')) + l.area + l.seq
                                  + CriptografaTexto(l.cpf);
            f.write(texto.toLatin1() + "\r\n");
            linhas.append(l);
        }
    }
};

Ambiente &Amb()
{
    static Ambiente a;
    return a;
}

// A fresh registry database built by the schema code, with the modules the
// load needs over it.
struct Base {
    std::unique_ptr<BaseNova> base = std::make_unique<BaseNova>("referencia");
    std::unique_ptr<TdmMov> mov;
    Base()
    {
        dmMain = &base->dm;
        base->dm.DefineUsuario(QStringLiteral("BENCH"));
        mov = std::make_unique<TdmMov>();
        dmMov = mov.get();
        mov->DefinePastaTrabalho(Amb().pasta);
    }
    ~Base()
    {
        dmMov = nullptr;
        mov.reset();
        base.reset();
        dmMain = nullptr;
    }
};

double g_carga = 0, g_direta = 0;

void BM_CargaReferencia(benchmark::State &state)
{
    Amb();
    QLabel label;
    QProgressBar gauge;
    for (auto _ : state) {
        state.PauseTiming();
        auto b = std::make_unique<Base>();
        state.ResumeTiming();
        if (!b->mov->ImportaProfissionaisEquipes(&label, &gauge)) {
            state.SkipWithError("load failed");
            break;
        }
        state.PauseTiming();
        b.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kLinhas);
}

void BM_InsercaoDireta(benchmark::State &state)
{
    Ambiente &a = Amb();
    for (auto _ : state) {
        state.PauseTiming();
        auto b = std::make_unique<Base>();
        db::Database &bd = b->base->dm.ibDbMain;
        state.ResumeTiming();
        db::Transaction tr(&bd);
        tr.start();
        db::Query q(&bd, &tr);
        q.setSql(QStringLiteral("insert into lprax048 (cod_mun, volk, nome_fanta, cod_cbo, dt_desligamento, cod_area, "
                                "seq_equipe, cpf_prof) values (:cod_mun, :volk, :nome_fanta, :cod_cbo, "
                                ":dt_desligamento, :cod_area, :seq_equipe, :cpf_prof)"));
        for (const Linha &l : std::as_const(a.linhas)) {
            q.setText(QStringLiteral("cod_mun"), l.codMun);
            q.setText(QStringLiteral("volk"), l.volk);
            q.setText(QStringLiteral("nome_fanta"), l.nome);
            q.setText(QStringLiteral("cod_cbo"), l.cbo);
            q.setNull(QStringLiteral("dt_desligamento"));
            q.setText(QStringLiteral("cod_area"), l.area);
            q.setText(QStringLiteral("seq_equipe"), l.seq);
            q.setText(QStringLiteral("cpf_prof"), l.cpf);
            q.exec();
        }
        tr.commit();
        state.PauseTiming();
        b.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kLinhas);
}

// Google Benchmark's reporter, keeping each side's real time for the ratio:
// a run's own time, or with repetitions their mean. The other aggregates
// (median, deviation, coefficient of variation) are no time of the side.
class Relator : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs) {
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "mean")
                continue;
            const double s = r.GetAdjustedRealTime();
            if (r.benchmark_name().rfind("BM_CargaReferencia", 0) == 0)
                g_carga = s;
            else if (r.benchmark_name().rfind("BM_InsercaoDireta", 0) == 0)
                g_direta = s;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

BENCHMARK(BM_InsercaoDireta)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_CargaReferencia)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

int main(int argc, char **argv)
{
    // The databases live in memory, and the progress widgets offscreen.
    qputenv("TMPDIR", "/dev/shm");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Relator relator;
    benchmark::RunSpecifiedBenchmarks(&relator);
    benchmark::Shutdown();
    if (g_carga > 0 && g_direta > 0)
        std::printf("load / raw inserts: %.2f (goal: at most 1.5)\n", g_carga / g_direta);
    return 0;
}
