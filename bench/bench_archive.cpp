// The movement archive against plain zlib on 50 MB of data-packet text:
// archiving at clFastest and restoring, beside level-1 deflate and inflate of
// the same bytes in 16384-byte blocks in memory. The archive's figures carry
// its file reads and writes; the goal is to stay within 15 % of plain zlib.
#include "uBackupFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr qsizetype kTotal = 50 * 1024 * 1024;
constexpr int kFiles = 10; // one packet per table
constexpr int kBlock = 16384;

// Rows as the export writes them into its XML data packets.
QByteArray packetRows(qsizetype size, unsigned seed)
{
    static const char *const kNames[] = {"UNIDADE BASICA DE SAUDE", "HOSPITAL MUNICIPAL", "POSTO DE SAUDE",
                                         "CENTRO DE SAUDE", "POLICLINICA", "LABORATORIO"};
    static const char *const kStreets[] = {"RUA DAS FLORES", "AVENIDA BRASIL", "RUA SAO JOAO", "TRAVESSA DO MERCADO",
                                           "RODOVIA BR 116 KM", "PRACA DA MATRIZ"};
    std::mt19937 gen(seed);
    QByteArray out;
    out.reserve(size + 512);
    out += "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
           "<FIELD attrname=\"UNIDADE_ID\" fieldtype=\"string\" WIDTH=\"31\"/></FIELDS></METADATA><ROWDATA>\r\n";
    char row[512];
    while (out.size() < size) {
        const int n = std::snprintf(
            row, sizeof row,
            "<ROW UNIDADE_ID=\"%07u%09u\" CNES=\"%07u\" CNPJ=\"%014llu\" NOME_FANTASIA=\"%s %u\" "
            "LOGRADOURO=\"%s\" NUMERO=\"%u\" COD_CEP=\"%08u\" COD_MUN=\"35%04u\" STATUS=\"1\" STATUSMOV=\"2\" "
            "DATA_ATU=\"2026%02u%02u\" USUARIO=\"PRAX\"/>\r\n",
            unsigned(gen() % 10000000), unsigned(gen() % 1000000000), unsigned(gen() % 10000000),
            static_cast<unsigned long long>(gen()) * 1000 + gen() % 1000, kNames[gen() % 6], unsigned(gen() % 900),
            kStreets[gen() % 6], unsigned(gen() % 3000), unsigned(gen() % 100000000), unsigned(gen() % 10000),
            unsigned(gen() % 12 + 1), unsigned(gen() % 28 + 1));
        out.append(row, n);
    }
    out.truncate(size);
    return out;
}

struct Data {
    QTemporaryDir dir;
    QByteArray all; // the files' bytes end to end
    QStringList files;
    std::vector<QByteArray> blocks; // plain zlib's output, for its inflate

    Data()
    {
        for (int i = 0; i < kFiles; ++i) {
            const QByteArray part = packetRows(kTotal / kFiles, unsigned(i + 1));
            const QString name = dir.filePath(QStringLiteral("lprax%1.xml").arg(i, 3, 10, QLatin1Char('0')));
            QFile f(name);
            if (!f.open(QIODevice::WriteOnly) || f.write(part) != part.size())
                std::abort();
            files << name;
            all += part;
        }
        QDir().mkpath(dir.filePath("out"));
    }
    QString archive() const { return dir.filePath("mov.bck"); }
};

Data &data()
{
    static Data d;
    return d;
}

void BM_ArchiveBackup(benchmark::State &state)
{
    Data &d = data();
    TBackupFile bf;
    bf.SetCompressionLevel(clFastest);
    for (auto _ : state) {
        if (!bf.Backup(d.files, d.archive()))
            state.SkipWithError("Backup failed");
    }
    state.SetBytesProcessed(state.iterations() * d.all.size());
    state.counters["ratio"] = double(d.all.size()) / double(QFileInfo(d.archive()).size());
}

void BM_ZlibDeflateBlocks(benchmark::State &state)
{
    Data &d = data();
    z_stream z{};
    deflateInit2(&z, 1, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
    std::vector<QByteArray> blocks;
    for (auto _ : state) {
        blocks.clear();
        for (qsizetype at = 0; at < d.all.size(); at += kBlock) {
            QByteArray out(kBlock, Qt::Uninitialized);
            deflateReset(&z);
            z.next_in = reinterpret_cast<Bytef *>(d.all.data() + at);
            z.avail_in = uInt(std::min<qsizetype>(kBlock, d.all.size() - at));
            z.next_out = reinterpret_cast<Bytef *>(out.data());
            z.avail_out = kBlock;
            if (deflate(&z, Z_FINISH) != Z_STREAM_END)
                std::abort(); // text always fits
            out.resize(kBlock - z.avail_out);
            blocks.push_back(std::move(out));
        }
        benchmark::DoNotOptimize(blocks.data());
    }
    deflateEnd(&z);
    d.blocks = std::move(blocks);
    state.SetBytesProcessed(state.iterations() * d.all.size());
}

void BM_ArchiveRestore(benchmark::State &state)
{
    Data &d = data();
    TBackupFile bf;
    if (!QFile::exists(d.archive()))
        bf.Backup(d.files, d.archive());
    for (auto _ : state) {
        // The import empties its work folder before it unpacks (a step of its own).
        state.PauseTiming();
        QDir(d.dir.filePath("out")).removeRecursively();
        state.ResumeTiming();
        if (!bf.Restore(d.archive(), d.dir.filePath("out")))
            state.SkipWithError("Restore failed");
    }
    state.SetBytesProcessed(state.iterations() * d.all.size());
}

// The same read with every file passed over: each block is still read and
// inflated (the reader checks skipped files too), nothing is written. The
// difference to BM_ArchiveRestore is the cost of writing the files.
void BM_ArchiveReadOnly(benchmark::State &state)
{
    Data &d = data();
    TBackupFile bf;
    bf.OnRestoreFile = [](TBackupFile &, QString &, quint32, bool &doRestore) { doRestore = false; };
    for (auto _ : state) {
        if (!bf.Restore(d.archive(), d.dir.filePath("out")))
            state.SkipWithError("Restore failed");
    }
    state.SetBytesProcessed(state.iterations() * d.all.size());
}

void BM_ZlibInflateBlocks(benchmark::State &state)
{
    Data &d = data();
    z_stream z{};
    inflateInit2(&z, 15);
    QByteArray out(kBlock, Qt::Uninitialized);
    for (auto _ : state) {
        qint64 total = 0;
        for (const QByteArray &b : d.blocks) {
            inflateReset(&z);
            z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(b.constData()));
            z.avail_in = uInt(b.size());
            z.next_out = reinterpret_cast<Bytef *>(out.data());
            z.avail_out = kBlock;
            if (inflate(&z, Z_NO_FLUSH) != Z_STREAM_END)
                std::abort();
            total += kBlock - z.avail_out;
        }
        if (total != d.all.size())
            state.SkipWithError("inflate lost bytes");
        benchmark::DoNotOptimize(out.data());
    }
    inflateEnd(&z);
    state.SetBytesProcessed(state.iterations() * d.all.size());
}

} // namespace

// Deflate before inflate: the inflate reads the blocks the deflate made.
BENCHMARK(BM_ArchiveBackup)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ZlibDeflateBlocks)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ArchiveRestore)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ArchiveReadOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ZlibInflateBlocks)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
