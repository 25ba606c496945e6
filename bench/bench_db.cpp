// The db layer against the Firebird client's own interface: 200,000 rows of
// seven mixed columns inserted with one prepared statement in one
// transaction, and fetched back, on the embedded engine and a fresh database
// in a temporary folder. Both sides start from and end in the same Qt values
// (QString, QDate, QDateTime, numbers), so the difference is the layer's.
#include "FbDatabase.h"
#include "Pares.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <firebird/Interface.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

using namespace Firebird;

namespace {

constexpr int kRows = 200000;

// The column order is shared by kInsert, kSelect, Row and the indexes 0 to 6 used in the fetches
// and raw offsets; a change to one must be made in all.
const char *const kTable =
    "CREATE TABLE BENCH (I INTEGER, B BIGINT, V1 VARCHAR(40), V2 VARCHAR(100), "
    "N NUMERIC(15,2), D DATE, TS TIMESTAMP)";
const char *const kInsert = "INSERT INTO BENCH (I, B, V1, V2, N, D, TS) VALUES (?, ?, ?, ?, ?, ?, ?)";
const char *const kSelect = "SELECT I, B, V1, V2, N, D, TS FROM BENCH";

struct Row {
    int i;
    qint64 b;
    QString v1, v2;
    double n;
    QDate d;
    QDateTime ts;
};

// Builds the rows once, from k alone, so every run on either side inserts identical data. Callers
// that time an insert call it beforehand to keep this work out of the measurement.
const std::vector<Row> &rows()
{
    static const std::vector<Row> all = [] {
        std::vector<Row> r;
        r.reserve(kRows);
        const QDate base(2000, 1, 1);
        for (int k = 0; k < kRows; ++k) {
            Row x;
            x.i = k;
            // The cast comes before the product because the result outgrows 32 bits: the last row
            // gives 199,999 * 1,000,003 = 199,999,599,997.
            x.b = qint64(k) * 1000003LL;
            // The accented letters are all within Latin-1, as putText and rawFetch need. The
            // longest text here has 22 characters, well within VARCHAR(40).
            x.v1 = QStringLiteral("SÃO JOÃO D'ÁGUA %1").arg(k);
            x.v2 = QStringLiteral("Rua da Conceição, %1 - Bairro Açude - município de número %2").arg(k % 977).arg(k);
            // Gives at most two decimals, to suit NUMERIC(15,2): k = 12345 becomes 12345.45.
            x.n = double(k % 100000) + double(k % 100) / 100.0;
            x.d = base.addDays(k % 9000);
            x.ts = QDateTime(x.d, QTime(k % 24, k % 60, k % 60, k % 1000));
            r.push_back(x);
        }
        return r;
    }();
    return all;
}

// A fresh database with the empty table, in its own temporary folder.
struct Fresh {
    // dir must stay declared before path, which is initialised from it. Destroying a Fresh removes
    // the folder and the database in it, so connections to it have to be closed by then.
    QTemporaryDir dir{ QDir::tempPath() + QStringLiteral("/zarvo-bench-XXXXXX") };
    QString path = dir.filePath(QStringLiteral("bench.fdb"));
    Fresh()
    {
        db::Database::createDatabase(path, QStringLiteral("SYSDBA"), QString());
        db::Database db;
        db.setDatabaseName(path);
        db.setUser(QStringLiteral("SYSDBA"));
        db.open();
        db::Transaction tr(&db);
        tr.start();
        db::Query q(&db, &tr);
        q.setSql(QString::fromLatin1(kTable));
        q.exec();
        // Firebird completes the creation of a table at commit, so other connections can use BENCH
        // only after this.
        tr.commit();
    }
};

// ---- the raw client interface -------------------------------------------------

struct Raw {
    IMaster *master = fb_get_master_interface();
    IStatus *st0 = master->getStatus();
    // Turns a failed client call into an exception, which is why the calls below check no status.
    // It wraps st0, so it must be declared after it.
    ThrowStatusWrapper st{ st0 };
    IAttachment *att = nullptr;
    ITransaction *tra = nullptr;

    explicit Raw(const QString &path)
    {
        IXpbBuilder *dpb = master->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
        // With this connection character set text travels as one byte per character, the form
        // putText writes and rawFetch reads.
        dpb->insertString(&st, isc_dpb_lc_ctype, "WIN1252");
        IProvider *prov = master->getDispatcher();
        att = prov->attachDatabase(&st, path.toLocal8Bit().constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
        prov->release();
        dpb->dispose();
        // The version tag has to come first in the block; the options after it ask for a writable
        // read-committed transaction that doesn't wait on locks.
        const unsigned char tpb[] = { isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                      isc_tpb_rec_version, isc_tpb_nowait };
        tra = att->startTransaction(&st, sizeof tpb, tpb);
    }
    ~Raw()
    {
        // The raw side's only commit: rawInsert's rows become permanent here, as its Raw goes out
        // of scope, so the commit falls within the timed call. It has to precede the detach, which
        // Firebird refuses while a transaction is active.
        if (tra)
            tra->commit(&st);
        att->detach(&st);
        st0->dispose();
    }
};

// Windows-1252 as the hand-written code of a raw client would do it for
// this text (all of it in the Latin-1 range).
int putText(unsigned char *p, const QString &s)
{
    // Fills a VARCHAR slot of the message: a 16-bit length, then the characters, with no
    // terminating zero. "SP" takes four bytes, 2 for the length and 2 for the text. The slot must
    // have room for the size plus two.
    const qsizetype n = s.size();
    const QChar *c = s.constData();
    for (qsizetype k = 0; k < n; ++k)
        p[2 + k] = c[k].unicode() < 256 ? static_cast<unsigned char>(c[k].unicode()) : '?';
    const quint16 len = quint16(n);
    std::memcpy(p, &len, 2);
    return int(n);
}

template <class T>
T get(const unsigned char *p)
{
    // Copied rather than read through a cast pointer, which would break the aliasing rules and
    // might be misaligned.
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Callers name T because it fixes how many bytes are written: put<qint16>(p, 0) writes two,
// whereas a plain 0 would be taken as an int and write four, over the neighbouring field.
template <class T>
void put(unsigned char *p, T v)
{
    std::memcpy(p, &v, sizeof v);
}

constexpr qint64 kDateBase = 2400001;   // QDate's Julian day of Firebird's day 0

void rawInsert(const QString &path)
{
    // Declared first so that it is destroyed last: the statement and metadata are let go at the
    // end of the body, and only then does ~Raw commit and detach.
    Raw raw(path);
    IStatement *stmt = raw.att->prepare(&raw.st, raw.tra, 0, kInsert, SQL_DIALECT_V6, 0);
    IMessageMetadata *meta = stmt->getInputMetadata(&raw.st);
    unsigned off[7], nul[7];
    for (unsigned k = 0; k < 7; ++k) {
        // The client library decides the message layout, so offsets are asked of the metadata,
        // once per statement and not once per row.
        off[k] = meta->getOffset(&raw.st, k);
        nul[k] = meta->getNullOffset(&raw.st, k);
    }
    std::vector<unsigned char> buf(meta->getMessageLength(&raw.st));
    // A zero indicator means "not null". No row has a null, so the indicators are set once and the
    // loop leaves them alone.
    for (unsigned k = 0; k < 7; ++k)
        put<qint16>(buf.data() + nul[k], 0);
    unsigned char *b = buf.data();
    // One buffer serves all rows. Bytes left over from a longer text do no harm, since the length
    // in front says where the new one ends.
    for (const Row &r : rows()) {
        put<qint32>(b + off[0], r.i);
        put<qint64>(b + off[1], r.b);
        putText(b + off[2], r.v1);
        putText(b + off[3], r.v2);
        // NUMERIC(15,2) travels as an integer count of hundredths, 12345.45 as 1234545. Rounding
        // matters: the product may land just under the whole number, and truncation would lose a
        // hundredth.
        put<qint64>(b + off[4], std::llround(r.n * 100.0));
        // 2000-01-01 is Julian day 2451545, so it is stored as 51544.
        put<ISC_DATE>(b + off[5], ISC_DATE(r.d.toJulianDay() - kDateBase));
        put<ISC_DATE>(b + off[6], ISC_DATE(r.ts.date().toJulianDay() - kDateBase));
        // A TIMESTAMP is a four-byte date followed by a four-byte time in ten-thousandths of a
        // second, hence the + 4 and the * 10: 07:19:19.999 is 26,359,999 ms and is stored as
        // 263,599,990.
        put<ISC_TIME>(b + off[6] + 4, ISC_TIME(r.ts.time().msecsSinceStartOfDay()) * 10);
        stmt->execute(&raw.st, raw.tra, meta, b, nullptr, nullptr);
    }
    meta->release();
    stmt->free(&raw.st);
}

// Covers the same span as rawInsert, from connecting and preparing to the commit, so the two times
// can be compared.
void layerInsert(const QString &path)
{
    db::Database db;
    db.setDatabaseName(path);
    db.setUser(QStringLiteral("SYSDBA"));
    db.open();
    db::Transaction tr(&db);
    tr.start();
    db::Query q(&db, &tr);
    q.setSql(QStringLiteral("INSERT INTO BENCH (I, B, V1, V2, N, D, TS) VALUES (:I, :B, :V1, :V2, :N, :D, :TS)"));
    const QString I = QStringLiteral("I"), B = QStringLiteral("B"), V1 = QStringLiteral("V1"),
                  V2 = QStringLiteral("V2"), N = QStringLiteral("N"), D = QStringLiteral("D"),
                  TS = QStringLiteral("TS");
    for (const Row &r : rows()) {
        q.setInt(I, r.i);
        q.setInt64(B, r.b);
        q.setText(V1, r.v1);
        q.setText(V2, r.v2);
        q.setDouble(N, r.n);
        q.setDate(D, r.d);
        q.setDateTime(TS, r.ts);
        q.exec();
    }
    tr.commit();
}

template <void (*Insert)(const QString &)>
void BM_Insert(benchmark::State &state)
{
    rows();
    for (auto _ : state) {
        // Creating and deleting the database are both kept out of the timing. The reset happens
        // inside the second pause because it removes the files.
        state.PauseTiming();
        auto fresh = std::make_unique<Fresh>();
        state.ResumeTiming();
        Insert(fresh->path);
        state.PauseTiming();
        fresh.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// ---- fetching -------------------------------------------------------------

// What a reader keeps of each row, so that nothing is optimised away.
struct Sink {
    // Adds something from every column, so each value must really be converted. Row 0 adds 76:
    // text sizes 17 and 58, day 1, and zeros. Equal sums also show that two fetches read the same
    // data.
    qint64 sum = 0;
    void take(int i, qint64 b, const QString &v1, const QString &v2, double n, const QDate &d, const QDateTime &ts)
    {
        sum += i + b + v1.size() + v2.size() + qint64(n) + d.day() + ts.time().second();
    }
};

const QString &fetchDatabase()
{
    // Kept until the program ends, so that the raw and the layer fetches read the same file. The
    // first call fills it, and callers make that call before they time anything.
    static std::unique_ptr<Fresh> fresh;
    static QString path;
    if (!fresh) {
        fresh = std::make_unique<Fresh>();
        layerInsert(fresh->path);
        path = fresh->path;
    }
    return path;
}

qint64 rawFetch(const QString &path)
{
    Raw raw(path);
    // The flag brings the column metadata along with the prepare, so asking for it next needs no
    // further request.
    IStatement *stmt = raw.att->prepare(&raw.st, raw.tra, 0, kSelect, SQL_DIALECT_V6, IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata *meta = stmt->getOutputMetadata(&raw.st);
    unsigned off[7], nul[7];
    for (unsigned k = 0; k < 7; ++k) {
        off[k] = meta->getOffset(&raw.st, k);
        nul[k] = meta->getNullOffset(&raw.st, k);
    }
    std::vector<unsigned char> buf(meta->getMessageLength(&raw.st));
    const unsigned char *b = buf.data();
    IResultSet *rs = stmt->openCursor(&raw.st, raw.tra, nullptr, nullptr, meta, 0);
    Sink sink;
    // Each fetch overwrites buf, so values must be taken out before the next one; fromLatin1 makes
    // its own copy. The end of the data gives another result code and ends the loop.
    while (rs->fetchNext(&raw.st, buf.data()) == IStatus::RESULT_OK) {
        // A null column has a non-zero indicator, so the combined value is non-zero if any of the
        // seven is null.
        const bool anyNull = get<qint16>(b + nul[0]) | get<qint16>(b + nul[1]) | get<qint16>(b + nul[2])
            | get<qint16>(b + nul[3]) | get<qint16>(b + nul[4]) | get<qint16>(b + nul[5]) | get<qint16>(b + nul[6]);
        if (anyNull)
            continue;
        // Skips the two length bytes to reach the text and passes the length separately, as the
        // text has no terminator.
        const QString v1 = QString::fromLatin1(reinterpret_cast<const char *>(b + off[2] + 2), get<quint16>(b + off[2]));
        const QString v2 = QString::fromLatin1(reinterpret_cast<const char *>(b + off[3] + 2), get<quint16>(b + off[3]));
        const QDate d = QDate::fromJulianDay(get<ISC_DATE>(b + off[5]) + kDateBase);
        const QDateTime ts(QDate::fromJulianDay(get<ISC_DATE>(b + off[6]) + kDateBase),
                           QTime::fromMSecsSinceStartOfDay(int(get<ISC_TIME>(b + off[6] + 4) / 10)));
        sink.take(get<qint32>(b + off[0]), get<qint64>(b + off[1]), v1, v2,
                  double(get<qint64>(b + off[4])) / 100.0, d, ts);
    }
    // The cursor is closed before its statement is freed, and both before ~Raw commits.
    rs->close(&raw.st);
    meta->release();
    stmt->free(&raw.st);
    return sink.sum;
}

qint64 layerFetchByIndex(const QString &path)
{
    db::Database db;
    db.setDatabaseName(path);
    db.setUser(QStringLiteral("SYSDBA"));
    db.open();
    db::Transaction tr(&db);
    tr.start();
    db::Query q(&db, &tr);
    q.setSql(QString::fromLatin1(kSelect));
    Sink sink;
    for (q.open(); !q.eof(); q.next())
        sink.take(q.asInt(0), q.asInt64(1), q.asString(2), q.asString(3), q.asDouble(4), q.asDate(5), q.asDateTime(6));
    tr.commit();
    return sink.sum;
}

// Does the same work as layerFetchByIndex except that columns are found by name, so the gap
// between the two is the cost of the name look-ups.
qint64 layerFetchByName(const QString &path)
{
    db::Database db;
    db.setDatabaseName(path);
    db.setUser(QStringLiteral("SYSDBA"));
    db.open();
    db::Transaction tr(&db);
    tr.start();
    db::Query q(&db, &tr);
    q.setSql(QString::fromLatin1(kSelect));
    Sink sink;
    for (q.open(); !q.eof(); q.next())
        sink.take(q.asInt(QStringLiteral("I")), q.asInt64(QStringLiteral("B")), q.asString(QStringLiteral("V1")),
                  q.asString(QStringLiteral("V2")), q.asDouble(QStringLiteral("N")), q.asDate(QStringLiteral("D")),
                  q.asDateTime(QStringLiteral("TS")));
    tr.commit();
    return sink.sum;
}

template <qint64 (*Fetch)(const QString &)>
void BM_Fetch(benchmark::State &state)
{
    const QString &path = fetchDatabase();
    Fetch(path);   // warm the page cache
    // Handing the sum to DoNotOptimize keeps the compiler from dropping the fetch as unused.
    for (auto _ : state)
        benchmark::DoNotOptimize(Fetch(path));
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The layer against the raw interface in interleaved pairs (Pares.h): the
// median of the pairs' ratios with its least and greatest. Fifteen pairs by
// default, so that the median tells a layer 1.08 times the raw side from
// one 1.12 times it (the goal is at most 1.10).
void BM_PairsInsert(benchmark::State &state)
{
    rows();
    // Starts out null, and both inserts dereference it, so the preparing callable, the last one
    // given to MedePares, must run before either of them.
    std::unique_ptr<Fresh> fresh;
    MedidaPares m;
    for (auto _ : state)
        m = MedePares(
            QuantosPares(15), [&] { layerInsert(fresh->path); }, [&] { rawInsert(fresh->path); },
            [&] {
                // Removes the old database before the new one is made; assignment alone would
                // build the second while the first still existed.
                fresh.reset();
                fresh = std::make_unique<Fresh>();
            });
    fresh.reset();
    RelataPares(state, "insert, layer / raw", m, 1.10);
}

template <qint64 (*Fetch)(const QString &)>
void PairsFetch(benchmark::State &state, const char *nome)
{
    const QString &path = fetchDatabase();
    rawFetch(path); // warm the page cache
    MedidaPares m;
    // Collects the sums of both sides so that neither fetch has an unused result.
    qint64 soma = 0;
    for (auto _ : state)
        m = MedePares(QuantosPares(15), [&] { soma += Fetch(path); }, [&] { soma += rawFetch(path); });
    benchmark::DoNotOptimize(soma);
    RelataPares(state, nome, m, 1.10);
}

void BM_PairsFetchByIndex(benchmark::State &state)
{
    PairsFetch<layerFetchByIndex>(state, "fetch by index, layer / raw");
}

void BM_PairsFetchByName(benchmark::State &state)
{
    PairsFetch<layerFetchByName>(state, "fetch by name, layer / raw");
}

} // namespace

// Repetitions of the raw and the layer runs are interleaved at random, so
// that both meet the same load on the machine; compare the medians.
BENCHMARK(BM_Insert<rawInsert>)->Name("Insert/raw")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(8);
// Real time also counts waits for the disk, which CPU time would leave out.
BENCHMARK(BM_Insert<layerInsert>)->Name("Insert/db")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(8);
BENCHMARK(BM_Fetch<rawFetch>)->Name("Fetch/raw")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2)->Repetitions(8);
BENCHMARK(BM_Fetch<layerFetchByIndex>)->Name("Fetch/db-by-index")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2)->Repetitions(8);
BENCHMARK(BM_Fetch<layerFetchByName>)->Name("Fetch/db-by-name")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2)->Repetitions(8);
// The same comparisons as pairs, the layer against the raw side run next to it.
BENCHMARK(BM_PairsInsert)->Name("Pairs/Insert")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
// One iteration is enough, since the repeated measuring is done by the pairs inside it.
BENCHMARK(BM_PairsFetchByIndex)->Name("Pairs/Fetch/db-by-index")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_PairsFetchByName)->Name("Pairs/Fetch/db-by-name")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Stands in for BENCHMARK_MAIN so that the time zone and default flags can be set before the
// library reads its arguments.
int main(int argc, char **argv)
{
    // As the program does: unset, TZ makes the C library stat /etc/localtime
    // on every local-time conversion.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    std::vector<char *> args(argv, argv + argc);
    // Writable arrays, not literals, because the library takes char pointers; they must outlive
    // the calls that use args.
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    char aggregates[] = "--benchmark_report_aggregates_only=true";
    args.insert(args.begin() + 1, { interleave, aggregates });   // later flags may override
    int n = int(args.size());
    // Removes the flags it knows from args and lowers n to match, so whatever remains besides the
    // program name is reported as unrecognised.
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
