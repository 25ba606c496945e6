// The movement export against the same work done directly: 5,000 consistent
// establishments of 40 satellite rows each, 50,000 professionals and 100,000
// links (two per professional), a team per establishment, in fresh databases
// in memory. ExportaMovimento runs the whole export to an establishment-level
// destination above the own one (control rows, packets, protocol, archive,
// check, stamps). The raw side replays what one export ran, recorded once
// through the access layer's trace: every statement execution with its
// values (the mark updates, the control rows, the packet selects with every
// column of every row fetched as text, the protocol's rows, the stamps) and
// every start and end of its transactions, each statement prepared once;
// then the same packet bytes are deflated with zlib level 1 in the archive's
// blocks, written, read back and inflated once more, as the check does.
// Before each run (untimed) the statuses and the control rows are put back.
#include "FbDatabase.h"
#include "BaseExportacao.h"
#include "Reproducao.h"
#include "uBackupFile.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uDmMov.h"
#include "TamanhoBench.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <map>
#include <memory>
#include <vector>

namespace {

const int kEstabelecimentos = TamanhoBench("ZARVO_BENCH_ESTABELECIMENTOS", 5000);

QString PastaBases()
{
    const QString memoria = QStringLiteral("/dev/shm");
    return (QDir(memoria).exists() ? memoria : QDir::tempPath()) + QStringLiteral("/zarvo-exportacao-XXXXXX");
}

struct Base {
    QTemporaryDir pasta{PastaBases()};
    std::unique_ptr<TdmMain> dm;
    std::unique_ptr<TdmConsultas> cons;
    std::unique_ptr<TdmMov> mov;
    ConsultasBrutas brutos;
    std::vector<Passo> passos;
    QList<QByteArray> pacotes;
    qint64 bytesPacotes = 0;

    QString exporta() const { return pasta.filePath(QStringLiteral("exporta")); }

    Base()
    {
        dm = std::make_unique<TdmMain>();
        const int n = kEstabelecimentos;
        GeraBaseExportacao(*dm, pasta.path(), n);
        dmMain = dm.get();
        dm->DefineUsuario(QStringLiteral("ANA"));
        cons = std::make_unique<TdmConsultas>(*dm);
        dmConsultas = cons.get();
        if (!cons->DataModuleCreate())
            qFatal("the query module could not start");
        mov = std::make_unique<TdmMov>();
        dmMov = mov.get();
        QDir().mkpath(pasta.filePath(QStringLiteral("trabalho")));
        QDir().mkpath(exporta());
        mov->DefinePastaTrabalho(pasta.filePath(QStringLiteral("trabalho")));

        // One export traced: what the raw side replays.
        Restaura();
        std::vector<db::TraceEvent> eventos;
        db::setTraceListener([&eventos](const db::TraceEvent &e) { eventos.push_back(e); });
        TInfoExport info = Pedido();
        QString erro;
        mov->ExportaMovimento(info, nullptr, erro, nullptr);
        db::setTraceListener({});
        if (info.Resultado != 1)
            qFatal("the export failed: %s", qPrintable(erro));
        passos = PassosDoTrace(eventos, brutos);
        // The archive kept for the check's own run.
        QFile::copy(QDir(exporta()).filePath(info.NomeArquivo + info.Extensao), Arquivo());
        // The packet bytes the archive carried.
        const QString lido = pasta.filePath(QStringLiteral("lido"));
        QDir().mkpath(lido);
        TBackupFile b;
        b.OnError = [](TBackupFile &, int, const QString &) {};
        if (!b.Restore(QDir(exporta()).filePath(info.NomeArquivo + info.Extensao), lido))
            qFatal("the archive does not unpack");
        for (const QString &f : QDir(lido).entryList(QDir::Files)) {
            QFile a(QDir(lido).filePath(f));
            a.open(QIODevice::ReadOnly);
            pacotes << a.readAll();
            bytesPacotes += pacotes.last().size();
        }
        QDir(lido).removeRecursively();
    }

    QString Arquivo() const { return pasta.filePath(QStringLiteral("verifica.bck")); }

    TInfoExport Pedido() const
    {
        TInfoExport info;
        info.NomeDestino = QStringLiteral("Secretaria Estadual");
        info.CodDestino = QStringLiteral("1");
        info.TipoExportacao = QStringLiteral("0");
        info.PastaExportacao = exporta();
        return info;
    }

    // The statuses before an export; no control rows, no archive.
    void Restaura()
    {
        db::Transaction tr(&dm->ibDbMain);
        tr.start();
        db::Query q(&dm->ibDbMain, &tr);
        for (const char *sql : {"update lprax004 set statusmov = '2', status = null", "update lprax037 set statusmov = '2'",
                                "delete from lprax055", "delete from trprax09"}) {
            q.setSql(QLatin1String(sql));
            q.exec();
        }
        tr.commit();
        QDir d(exporta());
        for (const QString &f : d.entryList(QDir::Files))
            d.remove(f);
    }
};

Base &base()
{
    static Base b;
    return b;
}

void BM_ExportaMovimento(benchmark::State &state)
{
    Base &b = base();
    for (auto _ : state) {
        state.PauseTiming();
        b.Restaura();
        state.ResumeTiming();
        TInfoExport info = b.Pedido();
        QString erro;
        b.mov->ExportaMovimento(info, nullptr, erro, nullptr);
        if (info.Resultado != 1)
            state.SkipWithError(qPrintable(erro));
    }
    state.counters["establishments"] = kEstabelecimentos;
    state.counters["packet_bytes"] = double(b.bytesPacotes);
}

void BM_MesmoTrabalhoDireto(benchmark::State &state)
{
    Base &b = base();
    const QString arquivo = b.pasta.filePath(QStringLiteral("bruto.bin"));
    qint64 colunas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.Restaura();
        state.ResumeTiming();
        colunas += Reproduz(b.passos);
        // The packets in 16384-byte blocks, deflated at level 1, written,
        // read back and inflated again.
        {
            QFile f(arquivo);
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            QByteArray saida;
            for (const QByteArray &pacote : std::as_const(b.pacotes))
                for (qsizetype at = 0; at < pacote.size(); at += 16384) {
                    const qsizetype n = std::min<qsizetype>(16384, pacote.size() - at);
                    uLongf tamanho = compressBound(uLong(n));
                    saida.resize(qsizetype(tamanho));
                    compress2(reinterpret_cast<Bytef *>(saida.data()), &tamanho,
                              reinterpret_cast<const Bytef *>(pacote.constData() + at), uLong(n), 1);
                    const quint32 t = quint32(tamanho);
                    f.write(reinterpret_cast<const char *>(&t), sizeof t);
                    f.write(saida.constData(), qint64(tamanho));
                }
            f.close();
        }
        {
            QFile f(arquivo);
            f.open(QIODevice::ReadOnly);
            const QByteArray tudo = f.readAll();
            QByteArray bloco(16384, Qt::Uninitialized);
            for (qsizetype at = 0; at + 4 <= tudo.size();) {
                quint32 t = 0;
                memcpy(&t, tudo.constData() + at, sizeof t);
                at += 4;
                uLongf n = 16384;
                uncompress(reinterpret_cast<Bytef *>(bloco.data()), &n,
                           reinterpret_cast<const Bytef *>(tudo.constData() + at), t);
                colunas += qint64(n);
                at += t;
            }
        }
    }
    benchmark::DoNotOptimize(colunas);
    state.counters["statements"] = double(b.brutos.size());
    state.counters["steps"] = double(b.passos.size());
}

// The check alone, to tell how much of the export it takes: of the archive
// an export has just packed (unpacked and compared with what was stored),
// and of the same archive under another name, which it did not pack (every
// packet read back through the packet reader).
void BM_VerificaArquivoBck(benchmark::State &state)
{
    Base &b = base();
    const bool empacotado = state.range(0) == 1;
    for (auto _ : state) {
        QString arquivo = b.Arquivo();
        if (empacotado) {
            state.PauseTiming();
            b.Restaura();
            TInfoExport info = b.Pedido();
            QString erro;
            // The export's own check runs here once; its archive goes back
            // to the name it was packed under, of which the module keeps
            // the record.
            b.mov->ExportaMovimento(info, nullptr, erro, nullptr);
            const QString final = QDir(b.exporta()).filePath(info.NomeArquivo + info.Extensao);
            arquivo = final + QStringLiteral(".tmp");
            if (info.Resultado != 1 || !QFile::rename(final, arquivo))
                state.SkipWithError("the export failed");
            state.ResumeTiming();
        }
        if (!b.mov->VerificaArquivoBck(arquivo))
            state.SkipWithError("the check failed");
    }
}

} // namespace

BENCHMARK(BM_ExportaMovimento)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_MesmoTrabalhoDireto)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_VerificaArquivoBck)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

int main(int argc, char **argv)
{
    // The protocol is a report form.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
