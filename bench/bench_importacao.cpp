// The movement import against the same work done directly. A municipal
// manager's base as the export benchmark generates it (5,000 and then
// 20,000 establishments of 40 satellite rows each, ten professionals and
// twenty links an establishment, a team each; ZARVO_BENCH_ESTABELECIMENTOS
// sets one size instead) is exported to the state; that archive is
// imported into an empty state installation in memory, started as the
// server station (its own program folder and ZARVO.INI), by
// TdmMov::ImportaArquivoMovimento (unpacking, packets read,
// look-ups, deletions and inserts, the closing checks). The raw side
// replays what one import ran, recorded once through the access layer's
// trace: every statement execution with its values and every start and end
// of its transactions, each statement prepared once. The backup a run makes
// before its archives is left out of both sides (bench_backup times it);
// the second case times the whole run, backup included, against the
// archive alone. Before each run (untimed) the rows the import wrote and
// the whole run's backups are removed again. Each case gives the median of
// interleaved pairs (ZARVO_BENCH_PARES, at least 5) with its least and
// greatest and the machine's load.
#include "FbDatabase.h"
#include "Folders.h"
#include "InstallSettings.h"
#include "GeradorEstabelecimentos.h"
#include "Pares.h"
#include "Reproducao.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uDmMov.h"
#include "uDmCadastros.h"
#include "uDlgPadrao.h"
#include "uSchema.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kProfissionaisPorEstab = 10;

QString PastaBases()
{
    const QString memoria = QStringLiteral("/dev/shm");
    return (QDir(memoria).exists() ? memoria : QDir::tempPath()) + QStringLiteral("/zarvo-importacao-XXXXXX");
}

void Gestor(TdmMain &dm, const char *indgestor, const char *codMun)
{
    db::Transaction tr(&dm.ibDbMain);
    tr.start();
    db::Query q(&dm.ibDbMain, &tr);
    q.setSql(QStringLiteral("delete from PRAXGEST"));
    q.exec();
    InsereLinhaGerada(q, "PRAXGEST", {{"sigla_est", QStringLiteral("SP")}, {"cod_mun", QLatin1String(codMun)},
                                     {"indgestor", QLatin1String(indgestor)}, {"indcadastr", QStringLiteral("1")}});
    tr.commit();
}

struct Base {
    QTemporaryDir pasta{PastaBases()};
    std::unique_ptr<TdmMain> dm;
    std::unique_ptr<TdmConsultas> cons;
    std::unique_ptr<TDmCadastros> cad;
    std::unique_ptr<TdmMov> mov;
    QString arquivo;
    QStringList vazias; // the tables the empty installation has no row in
    QString copias;     // where the whole run leaves its backups
    ConsultasBrutas brutos;
    std::map<db::Transaction *, std::unique_ptr<db::Transaction>> locais;
    std::vector<Passo> passos;

    void Modulos()
    {
        dmMain = dm.get();
        dm->DefineUsuario(QStringLiteral("ANA"));
        cons = std::make_unique<TdmConsultas>(*dm);
        dmConsultas = cons.get();
        if (!cons->DataModuleCreate())
            qFatal("the query module could not start");
        cad = std::make_unique<TDmCadastros>();
        dmCadastros = cad.get();
        mov = std::make_unique<TdmMov>();
        dmMov = mov.get();
    }
    void Libera()
    {
        mov.reset();
        cad.reset();
        if (cons)
            cons->DataModuleDestroy();
        cons.reset();
        dm.reset();
        dmMov = nullptr;
        dmCadastros = nullptr;
        dmConsultas = nullptr;
        dmMain = nullptr;
    }

    const int estabelecimentos;

    explicit Base(int n) : estabelecimentos(n)
    {
        // The municipality's base and its export to the state.
        {
            const QString origem = pasta.filePath(QStringLiteral("municipio"));
            QDir().mkpath(origem);
            dm = std::make_unique<TdmMain>();
            GeraBaseExportacao(*dm, origem, n, kProfissionaisPorEstab);
            Gestor(*dm, "3", "355030");
            {
                db::Transaction tr(&dm->ibDbMain);
                tr.start();
                db::Query q(&dm->ibDbMain, &tr);
                q.setSql(QStringLiteral("update lprax004 set statusmov = '2'"));
                q.exec();
                tr.commit();
            }
            Modulos();
            const QString exporta = pasta.filePath(QStringLiteral("exporta"));
            QDir().mkpath(exporta);
            QDir().mkpath(pasta.filePath(QStringLiteral("trabalho-export")));
            mov->DefinePastaTrabalho(pasta.filePath(QStringLiteral("trabalho-export")));
            TInfoExport info;
            info.NomeDestino = QStringLiteral("Secretaria Estadual");
            info.CodDestino = QStringLiteral("1");
            info.TipoExportacao = QStringLiteral("0");
            info.PastaExportacao = exporta;
            QString erro;
            mov->ExportaMovimento(info, nullptr, erro, nullptr);
            if (info.Resultado != 1)
                qFatal("the export failed: %s", qPrintable(erro));
            arquivo = pasta.filePath(info.NomeArquivo.toUpper() + QStringLiteral(".BCK"));
            QFile::copy(QDir(exporta).filePath(info.NomeArquivo + info.Extensao), arquivo);
            Libera();
        }

        // The empty state installation that receives it, started as the
        // program starts on the server station: its folder is the
        // program's, its settings name this machine, its backups go to
        // Copias/ (the whole run takes them and brings the base online
        // again by connecting as a start does).
        const QString destino = pasta.filePath(QStringLiteral("estado")) + QLatin1Char('/');
        QDir().mkpath(destino);
        dm = std::make_unique<TdmMain>();
        GeraEstabelecimentos(*dm, destino, 0);
        Gestor(*dm, "1", "350000");
        dm.reset();
        {
            QFile ini(destino + QStringLiteral("ZARVO.INI"));
            if (!ini.open(QIODevice::WriteOnly))
                qFatal("ZARVO.INI could not be written");
            ini.write("[Servidor]\r\nMaquina=localhost\r\n[PastaBD]\r\nPasta=" + destino.toLocal8Bit()
                      + "\r\n[PastaBackup]\r\nPasta=" + destino.toLocal8Bit() + "Copias/\r\n");
        }
        copias = destino + QStringLiteral("Copias");
        QDir().mkpath(copias);
        platform::setProgramDir(destino);
        platform::reloadInstallSettings();
        dm = std::make_unique<TdmMain>();
        dmMain = dm.get();
        if (!dm->DataModuleCreate() || !dm->EhServidor())
            qFatal("the state installation did not start as the server station");
        Modulos();
        QDir().mkpath(pasta.filePath(QStringLiteral("trabalho")));
        mov->DefinePastaTrabalho(pasta.filePath(QStringLiteral("trabalho")));
        for (const schema::Tabela &t : schema::Tabelas()) {
            if (schema::ColunasNaBase(t, schema::Base::Principal).isEmpty())
                continue;
            const QString nome = QString::fromLatin1(t.nome);
            try {
                db::Transaction tr(&dm->ibDbMain);
                tr.start();
                db::Query q(&dm->ibDbMain, &tr);
                q.setSql(QStringLiteral("select count(*) from ") + nome);
                q.open();
                if (q.asInt(0) == 0)
                    vazias << nome;
                q.close();
                tr.commit();
            } catch (const db::Error &) {
                // A table of the other bases.
            }
        }

        // One import traced: what the raw side replays.
        const db::Transaction *membros[] = {&dm->ibtConsultas, &dm->ibtUpdates, &dm->ibtConsistConsulta,
                                            &dm->ibtConsistUpdate, &dm->ibTCep, &dm->ibtHistoricoCons,
                                            &dm->ibtHistoricoUpd, &dm->ibtTmp};
        std::vector<db::TraceEvent> eventos;
        db::setTraceListener([&](const db::TraceEvent &e) { eventos.push_back(e); });
        const int codigo = Importa();
        db::setTraceListener({});
        if (codigo != 0)
            qFatal("the import failed with code %d", codigo);
        passos = PassosDoTrace(eventos, brutos, false, [&](const db::TraceEvent &e) {
            db::Transaction *t = e.transaction;
            if (t && std::find(std::begin(membros), std::end(membros), t) == std::end(membros)) {
                // A transaction of a routine's own: one of the bench's stands in.
                auto &local = locais[t];
                if (!local)
                    local = std::make_unique<db::Transaction>(e.database);
                t = local.get();
            }
            return t;
        });
        Limpa();
    }

    ~Base() { Libera(); }

    // The archive imported; with `inteira`, the whole run (shutdown,
    // backup and bring-online included).
    int Importa(bool inteira = false)
    {
        TArquivoImportacao a;
        a.Arquivo = arquivo;
        int codigo = -1;
        if (!mov->ValidaArquivoImportacao(a, codigo))
            return codigo;
        if (inteira) {
            QDateTime quando;
            return mov->ImportaMovimento(nullptr, nullptr, quando, {a}, QStringLiteral("E"), nullptr);
        }
        int e = 0, p = 0, v = 0, t = 0;
        return mov->ImportaArquivoMovimento(nullptr, nullptr, a, QStringLiteral("E"), e, p, v, t);
    }

    // Every row the import wrote, gone again, and the backups of a whole run.
    void Limpa()
    {
        QDir(copias).removeRecursively();
        QDir().mkpath(copias);
        db::Transaction tr(&dm->ibDbMain);
        tr.start();
        db::Query q(&dm->ibDbMain, &tr);
        for (const QString &t : std::as_const(vazias)) {
            q.setSql(QStringLiteral("delete from ") + t);
            q.exec();
        }
        tr.commit();
    }
};

// The base of the size in use, one in memory at a time; released before
// the application ends.
std::unique_ptr<Base> g_base;

Base &base(int estabelecimentos)
{
    if (!g_base || g_base->estabelecimentos != estabelecimentos) {
        g_base.reset();
        g_base = std::make_unique<Base>(estabelecimentos);
    }
    return *g_base;
}

// The import of one archive against the replay of its statements, in
// interleaved pairs. Goal: within 1.5x.
void BM_ImportaArquivoMovimento(benchmark::State &state)
{
    Base &b = base(int(state.range(0)));
    for (auto _ : state) {
        bool ok = true;
        qint64 colunas = 0;
        const MedidaPares m = MedePares(
            QuantosPares(), [&] { ok = b.Importa() == 0 && ok; }, [&] { colunas += Reproduz(b.passos); },
            [&] { b.Limpa(); });
        benchmark::DoNotOptimize(colunas);
        if (!ok) {
            state.SkipWithError("the import failed");
            return;
        }
        state.SetIterationTime(m.medianaA);
        RelataPares(state, "ImportaArquivoMovimento / replay", m, 1.5);
    }
    state.counters["establishments"] = b.estabelecimentos;
    state.counters["statements"] = double(b.brutos.size());
    state.counters["steps"] = double(b.passos.size());
    state.counters["run_ms_per_establishment"] = state.counters["run_ms"] / b.estabelecimentos;
    state.counters["ref_ms_per_establishment"] = state.counters["ref_ms"] / b.estabelecimentos;
}

// The whole run as the window starts it (the shutdown to a single
// attachment, the mark, the backup of both bases, the archive, the log rows,
// the bring-online) against the import of the archive alone: what the run
// adds around its archive.
void BM_ImportaMovimento(benchmark::State &state)
{
    Base &b = base(int(state.range(0)));
    for (auto _ : state) {
        bool ok = true;
        const MedidaPares m = MedePares(
            QuantosPares(), [&] { ok = b.Importa(true) == 0 && ok; }, [&] { ok = b.Importa() == 0 && ok; },
            [&] { b.Limpa(); });
        if (!ok) {
            state.SkipWithError("the import failed");
            return;
        }
        state.SetIterationTime(m.medianaA);
        // No goal of its own: the ratio says what the run adds.
        RelataPares(state, "ImportaMovimento / ImportaArquivoMovimento", m, 99);
        state.counters["added_ms"] = (m.medianaA - m.medianaB) * 1e3;
    }
    state.counters["establishments"] = b.estabelecimentos;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A message the run shows (offscreen, nobody to answer it) is printed
    // and answered at once: a case that meets one ends instead of waiting.
    TfrmDlgPadrao::DefineManipuladorMensagem([](int, const QString &texto) {
        std::fprintf(stderr, "message: %s\n", qPrintable(texto));
        return mrOk;
    });
    // The import at 5,000 and 20,000 establishments (ZARVO_BENCH_ESTABELECIMENTOS:
    // one size instead), the whole run at the first size.
    std::vector<int> tamanhos = {5000, 20000};
    if (qEnvironmentVariableIntValue("ZARVO_BENCH_ESTABELECIMENTOS") > 0)
        tamanhos = {qEnvironmentVariableIntValue("ZARVO_BENCH_ESTABELECIMENTOS")};
    for (int n : tamanhos) {
        benchmark::RegisterBenchmark("BM_ImportaArquivoMovimento", BM_ImportaArquivoMovimento)
            ->Arg(n)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
        if (n == tamanhos.front())
            benchmark::RegisterBenchmark("BM_ImportaMovimento", BM_ImportaMovimento)
                ->Arg(n)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_base.reset();
    return 0;
}
