// The movement archive against plain zlib on 50 MB of data-packet text (ten
// packets of 5 MB, one per table), both sides doing the same file work in the
// same folder of the same run. The folder is a fresh one under TMPDIR (/tmp
// unless set; TMPDIR=/dev/shm gives a memory-backed one); its path and file
// system are printed in the context lines.
//
// Backup, 16384-byte blocks at level 1 (clFastest):
//   BM_ArchiveBackup   TBackupFile::Backup: reads the ten files, writes
//                      mov.bck aside and renames it when whole; QSaveFile
//                      syncs the archive to disk once, before the rename.
//   BM_ZlibBackup      reads the ten files with stdio, deflates each block,
//                      writes its length and stream into zlib.blk with stdio
//                      and syncs that file once (fdatasync), as the archive's
//                      commit does.
// Restore:
//   BM_ArchiveRestore  TBackupFile::Restore: reads mov.bck, inflates every
//                      block and writes the ten files into out/ (aside, renamed
//                      when the archive has proved whole, file dates set); no sync.
//   BM_ZlibRestore     reads zlib.blk with stdio, inflates every block and
//                      writes the ten files into out-zlib/ with stdio; no sync.
// The plain side's stdio files carry buffers of the archive's chunk size
// (256 KB), so that both sides make reads and writes of the same size and
// the difference is the archive's own work. Both output folders are emptied before every
// iteration, outside the timing (the import empties its work folder in a step
// of its own).
//
// Many small files:
//   BM_ArchiveRestoreEntries/N  TBackupFile::Restore of an archive of N
//                      packets of about 300 bytes each (20,000 and 40,000):
//                      the time per entry stays the same as N grows (the
//                      restore looks each name up among those already
//                      restored, and must not scan them).
//
// For reference, not part of the goal: BM_ArchiveReadOnly (a restore that
// passes every file over: all read and inflated, nothing written), and
// BM_ZlibDeflateMemory / BM_ZlibInflateMemory (the zlib work alone, memory to
// memory, no files).
//
// Packing into memory, the goal's pair (no disk in the timing):
//   BM_ArchivePack     TBackupFile::Backup of the ten files into the caller's
//                      stream (a QBuffer): the blocks deflated side by side on
//                      the archive's block pool.
//   BM_ZlibPackOneCore the same ten files read with stdio, every block
//                      deflated at level 1 on one core, its length and
//                      stream appended to a buffer in memory.
//
// The goals: packing at least 4 times faster than one core of zlib on a
// machine of 8 or more cores (the blocks are deflated on every core), and
// neither the file backup nor the restore slower than plain zlib. At the end
// of a console run a summary gives, for each pair, the ratio of plain zlib's
// real time to the archive's (above 1: the archive is faster), pairing the
// repetitions in their order: min, median and max. The machine is shared:
// run with --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true.
#include "uBackupFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QtEndian>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <thread>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr qsizetype kTotal = 50 * 1024 * 1024;
constexpr int kFiles = 10; // one packet per table
constexpr int kBlock = 16384;
// stdio's buffer on every file of the plain side: the archive moves its file
// bytes in chunks of the same size.
constexpr size_t kIoBuffer = TBackupFile::kChunkSize;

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
            "<ROW UNIDADE_ID=\"%07u%09u\" VOLK=\"%07u\" CNPJ=\"%014llu\" NOME_FANTA=\"%s %u\" "
            "LOGRADOURO=\"%s\" NUMERO=\"%u\" COD_CEP=\"%08u\" CODMUNGEST=\"35%05u\" STATUS=\"1\" STATUSMOV=\"2\" "
            "DATA_ATU=\"2026%02u%02uT10:30:00000\" USUARIO=\"PRAX\"/>\r\n",
            unsigned(gen() % 10000000), unsigned(gen() % 1000000000), unsigned(gen() % 10000000),
            static_cast<unsigned long long>(gen()) * 1000 + gen() % 1000, kNames[gen() % 6], unsigned(gen() % 900),
            kStreets[gen() % 6], unsigned(gen() % 3000), unsigned(gen() % 100000000), unsigned(gen() % 100000),
            unsigned(gen() % 12 + 1), unsigned(gen() % 28 + 1));
        out.append(row, n);
    }
    out.truncate(size);
    return out;
}

QString fileName(int i)
{
    return QStringLiteral("lprax%1.xml").arg(i, 3, 10, QLatin1Char('0'));
}

// --- Plain zlib with stdio, as a program without the archive would do it ---

std::FILE *openFile(const QString &name, const char *mode)
{
    std::FILE *f = std::fopen(QFile::encodeName(name).constData(), mode);
    if (f && std::setvbuf(f, nullptr, _IOFBF, kIoBuffer) != 0) {
        std::fclose(f);
        return nullptr;
    }
    return f;
}

// zlib.blk: per input file its blocks (native 32-bit length, zlib stream),
// then a length of 0.
bool plainBackup(const QStringList &files, const QString &target, z_stream &z)
{
    std::FILE *out = openFile(target, "wb");
    if (!out)
        return false;
    bool ok = true;
    std::vector<char> in(kBlock), packed(kBlock);
    for (const QString &name : files) {
        std::FILE *src = openFile(name, "rb");
        if (!src) {
            ok = false;
            break;
        }
        size_t n;
        while (ok && (n = std::fread(in.data(), 1, kBlock, src)) > 0) {
            deflateReset(&z);
            z.next_in = reinterpret_cast<Bytef *>(in.data());
            z.avail_in = uInt(n);
            z.next_out = reinterpret_cast<Bytef *>(packed.data());
            z.avail_out = kBlock;
            if (deflate(&z, Z_FINISH) != Z_STREAM_END) { // text always fits
                ok = false;
                break;
            }
            const qint32 length = qint32(kBlock - z.avail_out);
            ok = std::fwrite(&length, 4, 1, out) == 1 && std::fwrite(packed.data(), 1, size_t(length), out) == size_t(length);
        }
        ok = ok && !std::ferror(src);
        std::fclose(src);
        const qint32 end = 0;
        ok = ok && std::fwrite(&end, 4, 1, out) == 1;
        if (!ok)
            break;
    }
    ok = ok && std::fflush(out) == 0 && ::fdatasync(fileno(out)) == 0; // as QSaveFile's commit
    return std::fclose(out) == 0 && ok;
}

bool plainRestore(const QString &source, const QString &folder, int files, z_stream &z)
{
    std::FILE *in = openFile(source, "rb");
    if (!in)
        return false;
    bool ok = true;
    std::vector<char> packed(kBlock), out(kBlock);
    for (int i = 0; ok && i < files; ++i) {
        std::FILE *dst = openFile(folder + '/' + fileName(i), "wb");
        if (!dst) {
            ok = false;
            break;
        }
        for (;;) {
            qint32 length = 0;
            if (std::fread(&length, 4, 1, in) != 1 || length < 0 || length > kBlock
                || std::fread(packed.data(), 1, size_t(length), in) != size_t(length)) {
                ok = false;
                break;
            }
            if (length == 0)
                break;
            inflateReset(&z);
            z.next_in = reinterpret_cast<Bytef *>(packed.data());
            z.avail_in = uInt(length);
            z.next_out = reinterpret_cast<Bytef *>(out.data());
            z.avail_out = kBlock;
            if (inflate(&z, Z_NO_FLUSH) != Z_STREAM_END || z.avail_in != 0) {
                ok = false;
                break;
            }
            const size_t size = kBlock - z.avail_out;
            if (std::fwrite(out.data(), 1, size, dst) != size) {
                ok = false;
                break;
            }
        }
        ok = std::fclose(dst) == 0 && ok;
    }
    std::fclose(in);
    return ok;
}

bool plainPack(const QStringList &files, QByteArray &out, z_stream &z);

struct Data {
    QTemporaryDir dir;
    QByteArray all; // the files' bytes end to end
    QStringList files;
    std::vector<QByteArray> blocks; // zlib streams of all, for the in-memory inflate
    bool ready = false;

    Data()
    {
        for (int i = 0; i < kFiles; ++i) {
            const QByteArray part = packetRows(kTotal / kFiles, unsigned(i + 1));
            const QString name = dir.filePath(fileName(i));
            QFile f(name);
            if (!f.open(QIODevice::WriteOnly) || f.write(part) != part.size())
                return;
            files << name;
            all += part;
        }
        // Both packed files exist before any restore runs, whatever the
        // order of the benchmarks.
        TBackupFile bf;
        bf.SetCompressionLevel(clFastest);
        z_stream z{};
        deflateInit2(&z, 1, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
        ready = bf.Backup(files, archive()) && plainBackup(files, packed(), z);
        deflateEnd(&z);
        // Both sides give back the very bytes, or their figures mean nothing.
        inflateInit2(&z, 15);
        QDir().mkpath(outZlib());
        ready = ready && bf.Restore(archive(), out()) && plainRestore(packed(), outZlib(), kFiles, z)
            && restored(out()) && restored(outZlib());
        inflateEnd(&z);
        // The blocks packed on every core are those of one core, byte for byte.
        QByteArray archived, plain;
        z = z_stream{};
        deflateInit2(&z, 1, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
        QBuffer buffer(&archived);
        buffer.open(QIODevice::WriteOnly);
        bf.SetBackupStream(&buffer);
        ready = ready && bf.Backup(files, TBackupFile::kStreamName) && plainPack(files, plain, z)
            && sameBlocks(archived, plain);
        deflateEnd(&z);
    }
    bool restored(const QString &folder) const
    {
        if (QDir(folder).entryList(QDir::Files | QDir::Hidden).size() != kFiles)
            return false;
        for (int i = 0; i < kFiles; ++i) {
            QFile f(folder + '/' + fileName(i));
            if (!f.open(QIODevice::ReadOnly) || f.readAll() != all.mid(i * (kTotal / kFiles), kTotal / kFiles))
                return false;
        }
        return true;
    }
    // The archive's data sections, end to end, against the plain layout.
    bool sameBlocks(const QByteArray &archive, const QByteArray &plain) const
    {
        QByteArray sections;
        qsizetype at = 0;
        auto int32 = [&](qsizetype pos) { return qFromLittleEndian<qint32>(archive.constData() + pos); };
        at += 4 + int32(0) + 8; // title, total, count
        for (int i = 0; i < kFiles; ++i) {
            at += 4 + int32(at) + 4; // name, date
            if (archive.mid(at, 4) != QByteArray("EC2\0", 4))
                return false;
            at += 4;
            for (;;) {
                const qint32 length = int32(at);
                const qsizetype n = length < 0 ? -length : length;
                sections += archive.mid(at, 4 + n);
                at += 4 + n;
                if (length == 0)
                    break;
            }
        }
        return sections == plain;
    }
    QString archive() const { return dir.filePath("mov.bck"); }
    QString packed() const { return dir.filePath("zlib.blk"); }
    QString out() const { return dir.filePath("out"); }
    QString outZlib() const { return dir.filePath("out-zlib"); }
};

Data &data()
{
    static Data d;
    return d;
}

void emptyFolder(benchmark::State &state, const QString &folder)
{
    state.PauseTiming();
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    state.ResumeTiming();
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

void BM_ZlibBackup(benchmark::State &state)
{
    Data &d = data();
    z_stream z{};
    deflateInit2(&z, 1, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
    for (auto _ : state) {
        if (!plainBackup(d.files, d.packed(), z))
            state.SkipWithError("plain backup failed");
    }
    deflateEnd(&z);
    state.SetBytesProcessed(state.iterations() * d.all.size());
    state.counters["ratio"] = double(d.all.size()) / double(QFileInfo(d.packed()).size());
}

// The archive's stream layout on one core, into memory: the same blocks,
// lengths and end marks as plainBackup.
bool plainPack(const QStringList &files, QByteArray &out, z_stream &z)
{
    out.resize(0);
    std::vector<char> in(kBlock);
    for (const QString &name : files) {
        std::FILE *src = openFile(name, "rb");
        if (!src)
            return false;
        size_t n;
        while ((n = std::fread(in.data(), 1, kBlock, src)) > 0) {
            const qsizetype at = out.size();
            out.resize(at + 4 + kBlock);
            deflateReset(&z);
            z.next_in = reinterpret_cast<Bytef *>(in.data());
            z.avail_in = uInt(n);
            z.next_out = reinterpret_cast<Bytef *>(out.data() + at + 4);
            z.avail_out = kBlock;
            if (deflate(&z, Z_FINISH) != Z_STREAM_END) { // text always fits
                std::fclose(src);
                return false;
            }
            const qint32 length = qint32(kBlock - z.avail_out);
            std::memcpy(out.data() + at, &length, 4);
            out.resize(at + 4 + length);
        }
        const bool ok = !std::ferror(src);
        std::fclose(src);
        if (!ok)
            return false;
        out.append(4, '\0');
    }
    return true;
}

void BM_ArchivePack(benchmark::State &state)
{
    Data &d = data();
    TBackupFile bf;
    bf.SetCompressionLevel(clFastest);
    QByteArray packed;
    packed.reserve(d.all.size());
    for (auto _ : state) {
        packed.resize(0);
        QBuffer buffer(&packed);
        buffer.open(QIODevice::WriteOnly);
        bf.SetBackupStream(&buffer);
        if (!bf.Backup(d.files, TBackupFile::kStreamName))
            state.SkipWithError("Backup failed");
    }
    state.SetBytesProcessed(state.iterations() * d.all.size());
    state.counters["ratio"] = double(d.all.size()) / double(packed.size());
    state.counters["threads"] = double(std::thread::hardware_concurrency());
}

void BM_ZlibPackOneCore(benchmark::State &state)
{
    Data &d = data();
    z_stream z{};
    deflateInit2(&z, 1, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
    QByteArray packed;
    packed.reserve(d.all.size());
    for (auto _ : state) {
        if (!plainPack(d.files, packed, z))
            state.SkipWithError("plain packing failed");
    }
    deflateEnd(&z);
    state.SetBytesProcessed(state.iterations() * d.all.size());
    state.counters["ratio"] = double(d.all.size()) / double(packed.size());
}

void BM_ArchiveRestore(benchmark::State &state)
{
    Data &d = data();
    TBackupFile bf;
    for (auto _ : state) {
        emptyFolder(state, d.out());
        if (!bf.Restore(d.archive(), d.out())) {
            state.SkipWithError(qPrintable(QStringLiteral("Restore failed: ") + bf.ErrorString()));
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * d.all.size());
}

void BM_ZlibRestore(benchmark::State &state)
{
    Data &d = data();
    z_stream z{};
    inflateInit2(&z, 15);
    for (auto _ : state) {
        emptyFolder(state, d.outZlib());
        if (!plainRestore(d.packed(), d.outZlib(), kFiles, z))
            state.SkipWithError("plain restore failed");
    }
    inflateEnd(&z);
    state.SetBytesProcessed(state.iterations() * d.all.size());
}

// An archive of many small packets, written once per entry count.
struct ManyEntries {
    QTemporaryDir dir;
    bool ready = false;

    explicit ManyEntries(int count)
    {
        QStringList files;
        const QString src = dir.filePath("src");
        QDir().mkpath(src);
        for (int i = 0; i < count; ++i) {
            const QString name = src + QStringLiteral("/lprax004-%1.xml").arg(i, 5, 10, QLatin1Char('0'));
            const QByteArray part = packetRows(300, unsigned(i + 1));
            QFile f(name);
            if (!f.open(QIODevice::WriteOnly) || f.write(part) != part.size())
                return;
            files << name;
        }
        TBackupFile bf;
        ready = bf.Backup({src + QStringLiteral("/*.xml")}, archive()) && bf.FilesProcessed() == count;
    }
    QString archive() const { return dir.filePath("many.bck"); }
    QString out() const { return dir.filePath("out"); }
};

ManyEntries &manyEntries(int count)
{
    static std::map<int, std::unique_ptr<ManyEntries>> made;
    std::unique_ptr<ManyEntries> &m = made[count];
    if (!m)
        m = std::make_unique<ManyEntries>(count);
    return *m;
}

void BM_ArchiveRestoreEntries(benchmark::State &state)
{
    const int count = int(state.range(0));
    ManyEntries &m = manyEntries(count); // made before the timing starts
    if (!m.ready) {
        state.SkipWithError("cannot prepare the archive of many files");
        return;
    }
    // Every iteration restores into a folder of its own: files removed just
    // before make a file system such as ext4 search its inode table for a
    // while on every new file, which would be timed as the restore's work.
    TBackupFile bf;
    int run = 0;
    for (auto _ : state) {
        if (!bf.Restore(m.archive(), m.out() + QString::number(++run)) || bf.FilesProcessed() != count)
            state.SkipWithError("Restore failed");
    }
    state.SetItemsProcessed(state.iterations() * count);
    for (int i = 1; i <= run; ++i)
        QDir(m.out() + QString::number(i)).removeRecursively();
}

// Every file passed over: each block is still read and inflated (the reader
// checks skipped files too), nothing is written.
void BM_ArchiveReadOnly(benchmark::State &state)
{
    Data &d = data();
    TBackupFile bf;
    bf.OnRestoreFile = [](TBackupFile &, QString &, quint32, bool &doRestore) { doRestore = false; };
    for (auto _ : state) {
        if (!bf.Restore(d.archive(), d.out()))
            state.SkipWithError("Restore failed");
    }
    state.SetBytesProcessed(state.iterations() * d.all.size());
}

QByteArray deflateBlock(z_stream &z, const char *data, qsizetype size)
{
    QByteArray out(kBlock, Qt::Uninitialized);
    deflateReset(&z);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
    z.avail_in = uInt(size);
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = kBlock;
    if (deflate(&z, Z_FINISH) != Z_STREAM_END)
        std::abort(); // text always fits
    out.resize(kBlock - z.avail_out);
    return out;
}

void BM_ZlibDeflateMemory(benchmark::State &state)
{
    Data &d = data();
    z_stream z{};
    deflateInit2(&z, 1, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
    std::vector<QByteArray> blocks;
    for (auto _ : state) {
        blocks.clear();
        for (qsizetype at = 0; at < d.all.size(); at += kBlock)
            blocks.push_back(deflateBlock(z, d.all.constData() + at, std::min<qsizetype>(kBlock, d.all.size() - at)));
        benchmark::DoNotOptimize(blocks.data());
    }
    deflateEnd(&z);
    state.SetBytesProcessed(state.iterations() * d.all.size());
}

void BM_ZlibInflateMemory(benchmark::State &state)
{
    Data &d = data();
    z_stream z{};
    if (d.blocks.empty()) { // the streams of BM_ZlibDeflateMemory, made once
        deflateInit2(&z, 1, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
        for (qsizetype at = 0; at < d.all.size(); at += kBlock)
            d.blocks.push_back(deflateBlock(z, d.all.constData() + at, std::min<qsizetype>(kBlock, d.all.size() - at)));
        deflateEnd(&z);
        z = z_stream{};
    }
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

// The console output, then the goal's comparison of the pairs.
class GoalReporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run> &reports) override
    {
        ConsoleReporter::ReportRuns(reports);
        for (const Run &run : reports) {
            if (!run.error_occurred && run.run_type != Run::RT_Aggregate)
                m_times[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
        }
    }

    void summary() const
    {
        std::printf("\nPlain zlib's real time over the archive's (above 1: the archive is faster), repetitions "
                    "paired in order; %u cores\n",
                    std::thread::hardware_concurrency());
        summaryLine("packing, memory (goal >= 4 with 8 cores)", "BM_ArchivePack", "BM_ZlibPackOneCore", 4.0);
        summaryLine("backup to a file, synced (goal >= 1)   ", "BM_ArchiveBackup", "BM_ZlibBackup", 1.0);
        summaryLine("restore to files (goal >= 1)           ", "BM_ArchiveRestore", "BM_ZlibRestore", 1.0);
    }

private:
    void summaryLine(const char *what, const std::string &archive, const std::string &plain, double goal) const
    {
        const auto a = m_times.find(archive), p = m_times.find(plain);
        if (a == m_times.end() || p == m_times.end()) {
            std::printf("  %s  not measured\n", what);
            return;
        }
        std::vector<double> ratios;
        for (size_t i = 0; i < std::min(a->second.size(), p->second.size()); ++i)
            if (a->second[i] > 0)
                ratios.push_back(p->second[i] / a->second[i]);
        if (ratios.empty()) {
            std::printf("  %s  not measured\n", what);
            return;
        }
        std::sort(ratios.begin(), ratios.end());
        const size_t n = ratios.size();
        const double median = n % 2 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2;
        std::printf("  %s  %zu pairs  min %5.2f  median %5.2f  max %5.2f  %s\n", what, n, ratios.front(), median,
                    ratios.back(), median >= goal ? "met" : "NOT MET");
    }

    std::map<std::string, std::vector<double>> m_times;
};

} // namespace

BENCHMARK(BM_ArchivePack)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_ZlibPackOneCore)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_ArchiveBackup)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_ZlibBackup)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_ArchiveRestore)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_ZlibRestore)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_ArchiveRestoreEntries)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ArchiveReadOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ZlibDeflateMemory)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ZlibInflateMemory)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char **argv)
{
    bool console = true; // the summary goes with the console format only
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_format", 18) == 0 && std::strcmp(argv[i], "--benchmark_format=console") != 0)
            console = false;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Data &d = data();
    if (!d.ready) {
        std::fprintf(stderr, "bench_archive: cannot prepare the files in %s, or a restore gave other bytes\n",
                     qPrintable(d.dir.path()));
        return 1;
    }
    const QStorageInfo volume(d.dir.path());
    benchmark::AddCustomContext("folder", d.dir.path().toStdString() + " (" + volume.fileSystemType().toStdString() + ")");
    if (!console) {
        benchmark::RunSpecifiedBenchmarks();
    } else {
        GoalReporter reporter(isatty(fileno(stdout)) ? benchmark::ConsoleReporter::OO_Color
                                                     : benchmark::ConsoleReporter::OO_None);
        benchmark::RunSpecifiedBenchmarks(&reporter);
        reporter.summary();
    }
    benchmark::Shutdown();
    return 0;
}
