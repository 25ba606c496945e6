// The upgrade's load files against gbak on the same registry, in the same
// run: 2,000 generated establishments of 40 satellite rows each (the
// loading benchmarks' base) in a folder under /dev/shm when it is there.
//
//   BM_CargaAtualizacao  the dump of every table of the registry into its
//                        load files, their check and conversion, their
//                        reload into an empty registry of the current
//                        structure without keys (as the template's), and
//                        the primary keys and indexes the registry has (it
//                        has no references) built afterwards, as the
//                        restore builds them; the empty registry is made
//                        outside the timing.
//   BM_Gbak              gbak's backup of the same registry to a file and its
//                        restore into a new one (which gbak creates, indexes
//                        and keys included).
//
// The goal: the load files within 2x of gbak. The machine is shared: run
// with --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true.
// ZARVO_BENCH_ESTABELECIMENTOS sets another number of establishments.
#include "FbDatabase.h"
#include "GeradorEstabelecimentos.h"
#include "uAtualizaBasesCarga.h"
#include "uDmMain.h"
#include "uSchema.h"
#include "uSchemaChaves.h"
#include "TamanhoBench.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const int kEstabelecimentos = TamanhoBench("ZARVO_BENCH_ESTABELECIMENTOS", 2000);

QString PastaBase()
{
    return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/bench_atualizacao_XXXXXX")
                                                     : QDir::tempPath() + QStringLiteral("/bench_atualizacao_XXXXXX");
}

struct Base {
    QTemporaryDir pasta{PastaBase()};
    std::unique_ptr<TdmMain> dm;
    Base()
    {
        dm = std::make_unique<TdmMain>();
        GeraEstabelecimentos(*dm, pasta.path(), kEstabelecimentos);
    }
    QString caminho(const char *nome) const { return pasta.filePath(QLatin1String(nome)); }
};

Base &Compartilhada()
{
    static Base base;
    return base;
}

void NovaVazia(db::Database &bd, const QString &arquivo)
{
    QFile::remove(arquivo);
    db::Database::createDatabase(arquivo, QString::fromLatin1(kContaBanco), SenhaContaBanco());
    bd.setDatabaseName(arquivo);
    bd.setUser(QString::fromLatin1(kContaBanco));
    bd.setPassword(SenhaContaBanco());
    bd.open();
    if (!schema::CriaTabelas(bd, schema::Base::Principal))
        qFatal("the empty registry could not be made");
}

void BM_CargaAtualizacao(benchmark::State &state)
{
    Base &b = Compartilhada();
    const QString arquivos = b.pasta.path() + QStringLiteral("/carga/");
    QDir().mkpath(arquivos);
    for (auto _ : state) {
        state.PauseTiming();
        db::Database nova;
        NovaVazia(nova, b.caminho("NOVA.GDB"));
        db::Transaction trNova(&nova);
        QSet<QString> dominio;
        carga::LeChavesDominio(nova, trNova, dominio);
        carga::TListaChavesCarga chaves;
        state.ResumeTiming();

        db::Transaction tr(&b.dm->ibDbMain);
        if (!carga::GeraArquivos(b.dm->ibDbMain, tr, schema::Base::Principal, 127, arquivos, nullptr, nullptr)
            || !carga::VerificaArquivos(schema::Base::Principal, 127, arquivos, dominio, chaves, nullptr, nullptr)
            || !carga::CarregaArquivos(nova, trNova, schema::Base::Principal, 127, arquivos, nullptr, nullptr)) {
            state.SkipWithError("the load files failed");
            break;
        }
        if (!keys::runStatements(nova, keys::primaryKeyAdditions(), keys::ruleCriaPKs())
            || !keys::runStatements(nova, keys::indexRebuild(), keys::ruleRecriaIDXs())) {
            state.SkipWithError("the keys and indexes of the reloaded registry failed");
            break;
        }

        state.PauseTiming();
        nova.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CargaAtualizacao)->Unit(benchmark::kMillisecond)->UseRealTime();

void Gbak(benchmark::State &state, const QStringList &argumentos)
{
    QProcess p;
    p.start(QStringLiteral("gbak"), argumentos);
    if (!p.waitForFinished(600000) || p.exitCode() != 0)
        state.SkipWithError(qPrintable(QStringLiteral("gbak failed: ") + QString::fromLocal8Bit(p.readAllStandardError())));
}

void BM_Gbak(benchmark::State &state)
{
    Base &b = Compartilhada();
    const QString volk = b.caminho("VOLK.GDB"), gbk = b.caminho("VOLK.GBK"), restaurada = b.caminho("RESTAURADA.GDB");
    const QStringList conta = {QStringLiteral("-user"), QString::fromLatin1(kContaBanco)};
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(gbk);
        QFile::remove(restaurada);
        state.ResumeTiming();
        Gbak(state, QStringList{QStringLiteral("-b"), volk, gbk} + conta);
        Gbak(state, QStringList{QStringLiteral("-c"), gbk, restaurada} + conta);
    }
}
BENCHMARK(BM_Gbak)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
