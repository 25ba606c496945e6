// The backup of an installation's two databases into one zip archive
// (TdmMain::Backup, through the local services) against the stock tools
// doing the same work: gbak -b of each database and zip -1 of both backups.
// The registry holds 200,000 professional links of 50,000 professionals in
// 100 establishments.
//
//   bench_backup [--benchmark_...]
#include "TestSupport.h"
#include "uDmMain.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

// Times two ways of packing the same two databases and reports the size of the archive beside each
// time. A shared Instalacao, built on first use, sets up a private configuration, a program folder
// with databases and ini files, opens the data module on that folder and fills the registry in one
// transaction. Both benchmark functions take it from instalacao(), give up when its ok flag is
// false, and write their archives into that folder under different names. The counts below make
// 50,000 × 4 links, 2,000 to an establishment.
constexpr int kEstabelecimentos = 100;
constexpr int kProfissionais = 50000;
constexpr int kVinculosPorProfissional = 4;

// ok stays false when the constructor returns early, and pasta and dm may then be null, so callers
// test it before touching them. Members are destroyed in reverse order of declaration: the module
// goes before the folder that holds its databases.
struct Instalacao {
    QTemporaryDir configuracao{QDir::tempPath() + QStringLiteral("/zarvo-bench-backup-fb-XXXXXX")};
    std::unique_ptr<testsupport::ProgramFolder> pasta;
    std::unique_ptr<TdmMain> dm;
    bool ok = false;

    QString bases() const { return pasta->path(); }

    Instalacao()
    {
        // The server station makes sure of the database account through the
        // local services: on a configuration of its own, never the shared one.
        if (!testsupport::usePrivateConfiguration(configuracao))
            return;
        pasta = std::make_unique<testsupport::ProgramFolder>();
        // The templates without keys load the rows fast; a backup holds the
        // definitions of keys and indexes only, never their pages.
        pasta->copyDatabases(QStringLiteral(ZARVO_BINARY_DIR "/templates/sem-chaves/"));
        pasta->write(QStringLiteral("INSTALACAO.INI"), "[Estacao]\r\nChave=0000BE0C\r\n");
        pasta->write(QStringLiteral("ZARVO.INI"), "[Servidor]\r\nMaquina=localhost\r\n[PastaBD]\r\nPasta="
                                                      + pasta->path().toLocal8Bit() + "\r\n");
        pasta->activate();
        dm = std::make_unique<TdmMain>();
        if (!dm->DataModuleCreate())
            return;
        ok = Preenche();
    }

    // Inserts the code rows first, then establishments and professionals, and the links last,
    // since a link names one of each. One query object takes a new text for each step, and a
    // single commit at the end covers them; a db::Error prints its message and leaves ok false.
    bool Preenche()
    {
        db::Database &bd = dm->ibDbMain;
        db::Transaction tr(&bd);
        try {
            tr.start();
            db::Query q(&bd, &tr);
            q.setSql(QStringLiteral("insert into nprax026 (cod_cbo, descricao) values (:c, :d)"));
            for (int c = 0; c < kVinculosPorProfissional; ++c) {
                q.setText(QStringLiteral("c"), QStringLiteral("2231%1").arg(c, 2, 10, QLatin1Char('0')));
                q.setText(QStringLiteral("d"), QStringLiteral("MEDICO %1").arg(c));
                q.exec();
            }
            q.setSql(QStringLiteral("update or insert into nprax058 (ind_vinc) values ('010101') matching (ind_vinc)"));
            q.exec();
            // :r stands twice in the statement, so one setText fills both name columns.
            q.setSql(QStringLiteral("insert into lprax004 (unidade_id, volk, r_social, nome_fanta) "
                                    "values (:u, :v, :r, :r)"));
            for (int e = 0; e < kEstabelecimentos; ++e) {
                const QString volk = QStringLiteral("%1").arg(2000000 + e);
                q.setText(QStringLiteral("u"), QStringLiteral("261160") + volk);
                q.setText(QStringLiteral("v"), volk);
                q.setText(QStringLiteral("r"), QStringLiteral("UNIDADE DE SAUDE %1").arg(e));
                q.exec();
            }
            q.setSql(QStringLiteral("insert into lprax018 (prof_id, cpf_prof, nome_prof, nome_mae, statusmov) "
                                    "values (:p, :c, :n, :m, '2')"));
            for (int p = 0; p < kProfissionais; ++p) {
                q.setText(QStringLiteral("p"), QStringLiteral("%1").arg(p, 16, 10, QLatin1Char('0')));
                // The LL suffix makes the sum 64-bit, as the base alone exceeds a 32-bit int.
                // Professional 7 gets 10000000007, eleven digits and unique.
                q.setText(QStringLiteral("c"), QStringLiteral("%1").arg(10000000000LL + p));
                q.setText(QStringLiteral("n"), QStringLiteral("PROFISSIONAL NUMERO %1").arg(p));
                q.setText(QStringLiteral("m"), QStringLiteral("MAE DO PROFISSIONAL %1").arg(p));
                q.exec();
            }
            q.setSql(QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, tp_wux_nao_wux, ind_vinc, "
                                    "cg_horaamb, cghoraoutr, cghorahosp, statusmov, checksum) "
                                    "values (:u, :p, :c, '1', '010101', 20, 0, 0, '2', :k)"));
            for (int p = 0; p < kProfissionais; ++p)
                for (int c = 0; c < kVinculosPorProfissional; ++c) {
                    // Links go round the establishments: professional 0 gets 0 to 3, professional
                    // 24 gets 96 to 99, and professional 25 starts again at 0. A professional's
                    // four links therefore differ in both establishment and cod_cbo.
                    const int e = (p * kVinculosPorProfissional + c) % kEstabelecimentos;
                    q.setText(QStringLiteral("u"), QStringLiteral("261160%1").arg(2000000 + e));
                    q.setText(QStringLiteral("p"), QStringLiteral("%1").arg(p, 16, 10, QLatin1Char('0')));
                    q.setText(QStringLiteral("c"), QStringLiteral("2231%1").arg(c, 2, 10, QLatin1Char('0')));
                    // The unsigned factor makes the product wrap modulo 2^32 instead of
                    // overflowing, which scatters the values: with c = 0, p = 1 gives 2654435761
                    // and p = 2 gives 1013904226.
                    q.setText(QStringLiteral("k"), QString::number(quint32(p * 2654435761u + c)));
                    q.exec();
                }
            tr.commit();
        } catch (const db::Error &e) {
            std::fprintf(stderr, "bench_backup: %s\n", e.message().toLocal8Bit().constData());
            return false;
        }
        return true;
    }
};

Instalacao &instalacao()
{
    // Built once, at the first call, which both benchmarks make before their timing loop, so
    // filling the tables is not measured.
    static Instalacao i;
    return i;
}

bool Executa(const QString &programa, const QStringList &argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    // waitForFinished(-1) has no time limit and returns false when the program could not be
    // started; a crash and a non-zero exit code count as failure too.
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

void BM_Backup(benchmark::State &state)
{
    Instalacao &i = instalacao();
    if (!i.ok) {
        state.SkipWithError("the installation could not be prepared");
        return;
    }
    const QString arquivo = i.bases() + QStringLiteral("copia.zip");
    for (auto _ : state) {
        if (!i.dm->Backup(arquivo)) {
            state.SkipWithError("Backup failed");
            return;
        }
    }
    state.counters["zip_MB"] = double(QFileInfo(arquivo).size()) / (1 << 20);
    QFile::remove(arquivo);
}

void BM_GbakMaisZip(benchmark::State &state)
{
    Instalacao &i = instalacao();
    if (!i.ok) {
        state.SkipWithError("the installation could not be prepared");
        return;
    }
    // The program holds its connections, as a running station does.
    const QString tmp = QDir::tempPath() + QLatin1Char('/');
    const QString arquivo = i.bases() + QStringLiteral("gbak.zip");
    for (auto _ : state) {
        // zip adds to an archive that is already there, so the one of the previous pass has to go
        // first.
        QFile::remove(arquivo);
        for (const char *nome : {"VOLK", "VOLKH"}) {
            const QString gbk = tmp + QLatin1String(nome) + QStringLiteral(".GBK");
            QFile::remove(gbk);
            if (!Executa(QStringLiteral("gbak"), {QStringLiteral("-b"), QStringLiteral("-user"), QStringLiteral("PRAX"),
                                                  i.bases() + QLatin1String(nome) + QStringLiteral(".GDB"), gbk})) {
                state.SkipWithError("gbak failed");
                return;
            }
        }
        if (!Executa(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-1"), QStringLiteral("-j"), arquivo,
                                             tmp + QStringLiteral("VOLK.GBK"), tmp + QStringLiteral("VOLKH.GBK")})) {
            state.SkipWithError("zip failed");
            return;
        }
        QFile::remove(tmp + QStringLiteral("VOLK.GBK"));
        QFile::remove(tmp + QStringLiteral("VOLKH.GBK"));
    }
    state.counters["zip_MB"] = double(QFileInfo(arquivo).size()) / (1 << 20);
    QFile::remove(arquivo);
}

} // namespace

// Wall-clock time counts here: gbak and zip work in child processes, whose processor time the
// benchmark's own CPU clock would leave out.
BENCHMARK(BM_GbakMaisZip)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
