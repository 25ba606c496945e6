// The competence closing against the same executions run by themselves:
// the second closing of the export benchmark's registry (generated
// establishments of 40 satellite rows each, a team and ten professionals of
// two links per establishment, the history keys built), every establishment
// validated again and one in twenty changed in three of its tables, at the
// export base's 5,000 establishments (ZARVO_BENCH_ESTABELECIMENTOS sets
// another number). Run with --benchmark_repetitions=3
// --benchmark_enable_random_interleaving=true. The raw side replays what
// the closing ran, recorded once through the access layer's trace: every statement execution with the values the
// closing bound (selections, look-ups, marks, closes, inserts, pending
// closes, the journal, the competence and the statuses) and every start and
// end of its transactions, each statement prepared once, every column of
// every row fetched as text. Both sides start from the same files. The copy
// of both databases that a closing makes first is timed apart
// (bench_backup) and left out of both.
#include "FbDatabase.h"
#include "BaseExportacao.h"
#include "Reproducao.h"
#include "uDmConsultas.h"
#include "uDmHistorico.h"
#include "uDmMain.h"
#include "TamanhoBench.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

namespace {

const int kEstabelecimentos = TamanhoBench("ZARVO_BENCH_ESTABELECIMENTOS", 5000);

void Executa(db::Database &bd, const QString &sql)
{
    db::Transaction tr(&bd);
    tr.start();
    db::Query q(&bd, &tr);
    q.setSql(sql);
    q.exec();
    tr.commit();
}

bool Fecha(TdmMain &dm, TdmConsultas &cons, TdmHistorico &hist)
{
    QString fechada, aberta;
    cons.BuscaCompetenciasFechamento(fechada, aberta);
    dm.DefineCompetenciaFechada(fechada);
    dm.DefineCompetenciaAberta(aberta);
    return hist.FechaCompetencia(nullptr, nullptr, nullptr);
}

struct Base {
    QTemporaryDir pasta, guardada;
    std::unique_ptr<TdmMain> dm;
    std::unique_ptr<TdmConsultas> cons;
    std::unique_ptr<TdmHistorico> hist;
    ConsultasBrutas brutos;
    std::vector<Passo> passos;
    qsizetype execucoes = 0;

    void valida()
    {
        Executa(dm->ibDbMain, QStringLiteral("update lprax004 set dt_validacao = '%1', statusmov = '2'")
                                  .arg(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))));
    }
    // Both databases back as they were before the measured closing.
    void repoe()
    {
        for (db::Database *bd : {&dm->ibDbMain, &dm->ibDbHistorico})
            bd->close();
        for (const char *a : {"VOLK.GDB", "VOLKH.GDB"}) {
            const QString destino = QDir(pasta.path()).filePath(QLatin1String(a));
            QFile::remove(destino);
            if (!QFile::copy(QDir(guardada.path()).filePath(QLatin1String(a)), destino))
                qFatal("the saved databases could not be copied back");
        }
        for (db::Database *bd : {&dm->ibDbMain, &dm->ibDbHistorico})
            bd->open();
    }

    Base()
    {
        dm = std::make_unique<TdmMain>();
        dmMain = dm.get();
        GeraBaseExportacao(*dm, pasta.path(), kEstabelecimentos);
        if (!dm->RecriaPKsH() || !dm->RecriaIDXsH())
            qFatal("the history keys could not be created");
        cons = std::make_unique<TdmConsultas>(*dm);
        dmConsultas = cons.get();
        hist = std::make_unique<TdmHistorico>(*dm);
        dmHistorico = hist.get();
        dm->DefineUsuario(QStringLiteral("BENCH"));
        TdmHistorico::DefineCopiaFechamento([](TdmMain &, const QString &) { return true; });

        valida();
        if (!Fecha(*dm, *cons, *hist))
            qFatal("the first closing failed");
        Executa(dm->ibDbMain, QStringLiteral("update volkhist set dt_geracao = dateadd(-1 hour to dt_geracao) "
                                             "where dt_geracao is not null"));
        valida();
        const QString umEmVinte = QStringLiteral(" where mod(cast(substring(unidade_id from 7) as integer), 20) = 0");
        Executa(dm->ibDbMain, QStringLiteral("update lprax004 set nome_fanta = nome_fanta || ' NOVO'") + umEmVinte);
        Executa(dm->ibDbMain, QStringLiteral("update lprax020 set qtde_uso = qtde_uso + 1") + umEmVinte);
        Executa(dm->ibDbMain, QStringLiteral("update lprax002 set qtde_exist = qtde_exist + 1") + umEmVinte);

        for (db::Database *bd : {&dm->ibDbMain, &dm->ibDbHistorico})
            bd->close();
        for (const char *a : {"VOLK.GDB", "VOLKH.GDB"})
            if (!QFile::copy(QDir(pasta.path()).filePath(QLatin1String(a)),
                             QDir(guardada.path()).filePath(QLatin1String(a))))
                qFatal("the databases could not be saved");
        for (db::Database *bd : {&dm->ibDbMain, &dm->ibDbHistorico})
            bd->open();

        std::vector<db::TraceEvent> eventos;
        db::setTraceListener([&eventos](const db::TraceEvent &e) { eventos.push_back(e); });
        const bool ok = Fecha(*dm, *cons, *hist);
        db::setTraceListener({});
        if (!ok)
            qFatal("the traced closing failed");
        passos = PassosDoTrace(eventos, brutos);
        execucoes = Execucoes(passos);
    }
};

Base &base()
{
    static Base b;
    return b;
}

void BM_FechaCompetencia(benchmark::State &state)
{
    Base &b = base();
    for (auto _ : state) {
        state.PauseTiming();
        b.repoe();
        state.ResumeTiming();
        if (!Fecha(*b.dm, *b.cons, *b.hist))
            state.SkipWithError("the closing failed");
    }
    state.counters["statements"] = double(b.brutos.size());
    state.counters["executions"] = double(b.execucoes);
}

void BM_MesmasExecucoesDiretas(benchmark::State &state)
{
    Base &b = base();
    qint64 colunas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.repoe();
        state.ResumeTiming();
        colunas += Reproduz(b.passos);
    }
    benchmark::DoNotOptimize(colunas);
}

} // namespace

BENCHMARK(BM_FechaCompetencia)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_MesmasExecucoesDiretas)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

BENCHMARK_MAIN();
