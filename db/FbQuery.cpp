// Queries of the access layer: named parameters bound into the statement's
// own message layout, and the fields of the current row read straight from
// the fetch buffer.
#include "FbInternal.h"

#include <QDate>
#include <QTime>

#include <cmath>
#include <cstring>
#include <limits>

using namespace Firebird;

namespace db {

namespace {

using Impl = Query::Impl;
using Kind = Query::Impl::Kind;

// QDate's Julian day of Firebird's day 0 (17 November 1858).
constexpr qint64 kDateBase = 2400001;
constexpr unsigned kTicksPerMs = 10;            // ISC_TIME counts 1/10000 s

// The index is the exponent, and 10^18 is the largest power of ten a qint64 holds. There is no
// entry past 18, so a caller has to test its exponent before it indexes here.
const qint64 kPow10[19] = {
    1LL, 10LL, 100LL, 1000LL, 10000LL, 100000LL, 1000000LL, 10000000LL, 100000000LL,
    1000000000LL, 10000000000LL, 100000000000LL, 1000000000000LL, 10000000000000LL,
    100000000000000LL, 1000000000000000LL, 10000000000000000LL, 100000000000000000LL,
    1000000000000000000LL,
};

// 10^n for n >= 0, exact up to 10^22 (libm's pow saves and restores the
// floating point state on each call, which shows on every row).
double pow10(int n)
{
    // A double holds powers of ten exactly up to 10^22, so a division or multiplication by one of
    // these entries rounds once only.
    static const double table[23] = {
        1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22,
    };
    return n >= 0 && n <= 22 ? table[n] : std::pow(10.0, n);
}

// These tests compare whole type codes, so they expect a code whose low bit, Firebird's nullable
// flag, has already been cleared, as ensurePrepared and describeOutput do.
bool isText(unsigned t) { return t == SQL_TEXT || t == SQL_VARYING; }
bool isInteger(unsigned t) { return t == SQL_SHORT || t == SQL_LONG || t == SQL_INT64; }
bool isFloat(unsigned t) { return t == SQL_FLOAT || t == SQL_DOUBLE || t == SQL_D_FLOAT; }

// Only SMALLINT and INTEGER narrow the range; for other types the whole qint64 range passes. For
// example 40000 fails for SQL_SHORT, whose limit is 32767, and wantedItem then sends it as a
// 64-bit integer.
bool fitsType(qint64 v, unsigned type)
{
    if (type == SQL_SHORT)
        return v >= std::numeric_limits<qint16>::min() && v <= std::numeric_limits<qint16>::max();
    if (type == SQL_LONG)
        return v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max();
    return true;
}

// v * 10^shift without overflow; shift >= 0.
bool scaleUp(qint64 v, int shift, qint64 *out)
{
    // Beyond 18 places only zero can still be represented, and the table must not be indexed.
    if (shift > 18)
        return v == 0 ? (*out = 0, true) : false;
    // The builtin returns true on overflow and still writes the wrapped product, so *out means
    // something only when this function returns true.
    return !__builtin_mul_overflow(v, kPow10[shift], out);
}

// The value as an integer of the given scale (value = out * 10^scale), when
// that is exact (or, for a double, rounded as the server would).
bool asScaled(const Impl::Value &v, int scale, qint64 *out)
{
    // For the integer kinds this only shifts decimals: 5 going into scale -2 becomes 500, and 1.5,
    // held as 15 at scale -1, is shifted by -1 - (-2) = 1 place and becomes 150.
    switch (v.kind) {
    case Kind::Int:
        return scaleUp(v.i, -scale, out);
    case Kind::Numeric:
        // For example 12.345 is held as 12345 at scale -3. A target of scale -2 has no room for
        // the last digit, so this fails and wantedItem sends the value with its own three
        // decimals.
        if (v.scale < scale)
            return false;       // more decimals than the target: the server rounds
        return scaleUp(v.i, v.scale - scale, out);
    case Kind::Double: {
        // At scale -2 a value of 12.5 becomes 1250. std::round takes halves away from zero.
        const double x = std::round(scale <= 0 ? v.d * pow10(-scale) : v.d / pow10(scale));
        // The comparison is negated so that NaN, which compares false with everything, is refused
        // too. The bound lies just under 2^63, about 9.223e18, which keeps the cast to qint64
        // below defined.
        if (!(std::fabs(x) < 9.2e18))
            return false;
        *out = qint64(x);
        return true;
    }
    default:
        return false;
    }
}

// Kind::Double falls to the default. put admits only the three numeric kinds before calling this,
// so other kinds, which have no meaningful v.d, do not arrive here.
double asFloating(const Impl::Value &v)
{
    switch (v.kind) {
    case Kind::Int: return double(v.i);
    case Kind::Numeric: return double(v.i) / pow10(-v.scale);
    default: return v.d;
    }
}

// Fields sit at byte offsets inside a raw message buffer. Copying the bytes avoids any demand on
// alignment and any access through a pointer of the wrong type.
template <class T>
T load(const unsigned char *p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Callers name T explicitly, because its size decides how many bytes of the message are
// overwritten; the deduced type of the argument could be wider than the item.
template <class T>
void store(unsigned char *p, T v)
{
    std::memcpy(p, &v, sizeof v);
}

// "123.45" for 12345 at scale -2.
QString decimalText(qint64 v, int scale)
{
    // A positive scale means trailing zeros: 12 at scale 2 reads "1200".
    if (scale >= 0) {
        QString s = QString::number(v);
        if (scale > 0)
            s.append(QString(scale, u'0'));
        return s;
    }
    const int decimals = -scale;
    const bool negative = v < 0;
    // Negating in unsigned arithmetic gives the lowest qint64 a magnitude as well; negating it as
    // a signed number would overflow.
    const quint64 mag = negative ? quint64(0) - quint64(v) : quint64(v);
    QString digits = QString::number(mag);
    // There must be at least one digit before the point. For 5 at scale -2 the text "5" gets 2 - 1
    // + 1 = 2 zeros, giving "005", and the point then goes in at position 1: "0.05".
    if (digits.size() <= decimals)
        digits.prepend(QString(decimals - digits.size() + 1, u'0'));
    digits.insert(digits.size() - decimals, u'.');
    // The sign comes last so that it does not count as a digit in the padding: -5 at scale -2
    // gives "-0.05".
    if (negative)
        digits.prepend(u'-');
    return digits;
}

// Rounds v * 10^scale (scale < 0) to the nearest integer, halves away from 0.
qint64 roundScaled(qint64 v, int scale)
{
    // Scaling up can leave the range of qint64; the result then saturates at the limit on the
    // value's side of zero.
    if (scale >= 0) {
        qint64 out = 0;
        return scaleUp(v, scale, &out) ? out : (v < 0 ? std::numeric_limits<qint64>::min()
                                                      : std::numeric_limits<qint64>::max());
    }
    if (-scale > 18)
        return 0;
    const qint64 p = kPow10[-scale];
    qint64 q = v / p;
    const qint64 r = v % p;
    // The remainder carries the sign of v, hence the absolute value. It is below p, at most 10^18,
    // so doubling it cannot overflow. 12345 at scale -2 leaves 45, and 90 < 100 keeps 123; 12350
    // leaves 50, and 100 >= 100 gives 124; -12350 gives -124.
    if (2 * (r < 0 ? -r : r) >= p)
        q += v < 0 ? -1 : 1;
    return q;
}

// Parses "-123.45" into 12345 and -2; false when the text is no plain decimal.
bool parseDecimal(const QString &text, qint64 *value, int *scale)
{
    // Blanks around the number are accepted. A decimal comma, a thousands separator or an exponent
    // makes the parse fail, and *value and *scale are written only on success.
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        negative = t[i] == u'-';
        ++i;
    }
    qint64 v = 0;
    int digits = 0, decimals = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        // Only the first point is taken here; a second one reaches the digit test below and is
        // refused. Both ".5" (5 at -1) and "5." (5 at 0) pass.
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return false;
        // Eighteen digits, leading zeros included, keep v below 10^18, so the accumulation below
        // cannot overflow.
        if (++digits > 18)
            return false;
        v = v * 10 + (c.unicode() - u'0');
        if (point)
            ++decimals;
    }
    // Empty text, a sign alone or a point alone ends here.
    if (digits == 0)
        return false;
    *value = negative ? -v : v;
    *scale = -decimals;
    return true;
}

// The sum is made in 64 bits because kDateBase is a qint64. setDate and setDateTime subtract the
// same base on the way in.
QDate toDate(int iscDate) { return QDate::fromJulianDay(iscDate + kDateBase); }
// Noon is stored as 432000000 ticks and gives 43200000 ms. A fraction below a millisecond is
// dropped by the division.
QTime toTime(unsigned iscTime) { return QTime::fromMSecsSinceStartOfDay(int(iscTime / kTicksPerMs)); }

// Dates read as text as dd/MM/yyyy, the short date format the program
// requires of a station, whatever this machine's locale says; times as
// hh:mm:ss, left out of a timestamp at midnight.
QString dateText(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
// Without an AM/PM mark in the format, Qt writes the hour from 00 to 23. Fractions of a second do
// not appear.
QString timeText(const QTime &t) { return t.toString(QStringLiteral("hh:mm:ss")); }

// Marked noreturn so that the default branch of a switch can end in this call inside a function
// that has to return a value.
[[noreturn]] void conversionError(const Impl::Field &f, const char *what)
{
    throw Error(QStringLiteral("Field %1 cannot be read as %2").arg(f.name, QLatin1String(what)));
}

// A number held as text (`convert` reads it, as QString::toLongLong or
// toDouble do); text that is no such number is an error naming the field.
template <class Convert>
auto numberInText(const QString &text, const Impl::Field &f, const char *what, const Convert &convert)
{
    // Empty or blank text fails the conversion and so raises the error. A null field does not get
    // this far: int64 and real answer 0 for it first.
    bool ok = false;
    const QString t = text.trimmed();
    const auto v = convert(t, &ok);
    if (!ok)
        throw Error(QStringLiteral("'%1' of field %2 is not %3").arg(t, f.name, QLatin1String(what)));
    return v;
}

} // namespace

// ---- binding and preparing -----------------------------------------------

Database *Impl::effectiveDb() const
{
    // A database set on the query itself wins; otherwise the query follows its transaction's
    // database, which may be null as well.
    if (db)
        return db;
    return tr ? tr->database() : nullptr;
}

// Every operation that needs a running transaction gets its handle here, so the three conditions
// are tested at the moment of use. The handle stays the Transaction's own and callers do not
// release it.
ITransaction *Impl::activeTransaction() const
{
    if (!tr)
        throw Error(QStringLiteral("The query has no transaction"));
    if (!tr->active())
        throw Error(QStringLiteral("The query's transaction is not active"));
    // This can differ only when a database was set on the query explicitly; otherwise effectiveDb
    // takes it from this same transaction.
    if (tr->database() != effectiveDb())
        throw Error(QStringLiteral("The query's transaction belongs to another database"));
    return tr->impl()->tra;
}

// values runs parallel to parsed.names, while parsed.positions maps each placeholder of the
// message to an index in that list. Parsing again therefore discards the bound values and the
// remembered name lookups, both of which are tied to the old list.
void Impl::ensureParsed()
{
    if (parsedValid)
        return;
    parsed = detail::translateParams(sql);
    values.assign(size_t(parsed.names.size()), Value());
    paramHits.clear();
    paramHint = 0;
    parsedValid = true;
}

int Impl::valueIndex(const QString &name)
{
    // A lookup by exact spelling is tried first. On a miss the names are compared without regard
    // to case and the spelling used is remembered, so "id" and "ID" end as two hits with one
    // index.
    ensureParsed();
    const int hit = findHit(paramHits, paramHint, name);
    if (hit >= 0)
        return hit;
    for (qsizetype i = 0; i < parsed.names.size(); ++i) {
        if (parsed.names[i].compare(name, Qt::CaseInsensitive) == 0) {
            paramHits.push_back({name, int(i)});
            paramHint = paramHits.size();
            return int(i);
        }
    }
    throw Error(QStringLiteral("Parameter %1 not found").arg(name));
}

// Keys match by exact characters, with equal data pointers as a shortcut for strings that share
// their storage. The hint is the place where the next match is expected, and -1 means the spelling
// has not been seen before.
int Impl::findHit(const std::vector<NameHit> &hits, size_t &hint, const QString &name)
{
    const auto same = [&](const NameHit &h) {
        return h.key.size() == name.size()
            && (h.key.constData() == name.constData()
                || std::memcmp(h.key.constData(), name.constData(), size_t(name.size()) * sizeof(QChar)) == 0);
    };
    // Rows are usually read and written in the same order each time.
    if (hint < hits.size() && same(hits[hint]))
        return hits[hint++].index;
    // With hits for A, B and C and the hint past the end, asking for A scans from the start and
    // sets the hint to 1; B and C are then found at the hint without a scan.
    for (size_t i = 0; i < hits.size(); ++i) {
        if (same(hits[i])) {
            hint = i + 1;
            return hits[i].index;
        }
    }
    return -1;
}

// A database lists this query while it is either the one set on it or the one its statements are
// prepared on. Call this after changing db or preparedOn, once for the old database and once for
// the new one: it decides from the values as they stand now.
void Impl::relink(Database *d)
{
    if (!d)
        return;
    if (db == d || preparedOn == d)
        d->impl()->bind(this);
    else
        d->impl()->unbind(this);
}

void Impl::ensurePrepared()
{
    Database *d = effectiveDb();
    if (!d)
        throw Error(QStringLiteral("The query has no database"));
    // This makes repeated calls cheap: a statement prepared on the current database is reused with
    // its layouts and buffers.
    if (stmt && preparedOn == d)
        return;
    // The statements kept aside stay while the connection is the same.
    if (stmt || preparedOn != d)
        releaseStatement();
    if (!d->connected())
        throw Error(QStringLiteral("The query's database is not connected"));
    // Values bound before the statement is prepared are kept, since this parses only when the text
    // has changed.
    ensureParsed();
    Database::Impl *di = d->impl();
    // Preparing does not insist on a transaction: with none that is active on this database a null
    // handle is passed. Executing does insist, through activeTransaction.
    ITransaction *tra = (tr && tr->active() && tr->database() == d) ? tr->impl()->tra : nullptr;
    qsizetype bad = -1;
    const QByteArray text = di->charset.encode(parsed.sql, &bad);
    if (bad >= 0)
        throw detail::unencodable(QString(), parsed.sql, bad, di->charset);
    // The result goes to a local and is checked before it reaches stmt, so a failed prepare leaves
    // the query with no statement.
    IStatement *s = di->att->prepare(status.get(), tra, unsigned(text.size()), text.constData(),
                                     SQL_DIALECT_V6, IStatement::PREPARE_PREFETCH_METADATA);
    status.check(d);
    stmt = s;
    // Set before the metadata is read, because the error checks below report against this database
    // and the clean-up needs to know which one to unlink from.
    preparedOn = d;
    relink(d);
    // Each call is checked before its result is used: after a failure the
    // others return nothing to rely on.
    const auto ok = [this](auto result) {
        status.check(preparedOn);
        return result;
    };
    try {
        stmtType = ok(stmt->getType(status.get()));
        // exec uses this flag to skip a request for the row count after each insert.
        oneRowInsert = stmtType == isc_info_sql_stmt_insert && detail::insertsOneRow(parsed.sql);
        if (stmtType == isc_info_sql_stmt_start_trans || stmtType == isc_info_sql_stmt_commit
            || stmtType == isc_info_sql_stmt_rollback)
            throw Error(QStringLiteral("Transactions are started and ended through Transaction, not in SQL"));
        IMessageMetadata *im = ok(stmt->getInputMetadata(status.get()));
        // Stored in the member at once, so that releaseStatement in the handler below releases it
        // if a later call fails.
        inMeta = im;
        const unsigned n = ok(im->getCount(status.get()));
        // bindInput indexes parsed.positions by message item, so the two counts have to agree
        // before anything is bound.
        if (n != parsed.positions.size())
            throw Error(QStringLiteral("The statement takes %1 parameters; its text names %2")
                            .arg(n).arg(parsed.positions.size()));
        stmtIn.resize(n);
        for (unsigned i = 0; i < n; ++i) {
            Item &it = stmtIn[i];
            // The low bit of a Firebird type code only says that the item may be null. It is
            // cleared so the code can be compared with the SQL_ constants; rebuildInput sets it
            // again when it describes a new layout.
            it.type = ok(im->getType(status.get(), i)) & ~1u;
            it.scale = ok(im->getScale(status.get(), i));
            it.length = ok(im->getLength(status.get(), i));
            it.charset = ok(im->getCharSet(status.get(), i));
            it.subType = ok(im->getSubType(status.get(), i));
            it.offset = ok(im->getOffset(status.get(), i));
            it.nullOffset = ok(im->getNullOffset(status.get(), i));
        }
        // stmtIn keeps what the statement asked for, while curIn describes what inBuf really
        // holds. They start equal and part when a value needs another type or more room.
        curIn = stmtIn;
        inBuf.assign(ok(im->getMessageLength(status.get())), 0);
        describeOutput();
    } catch (...) {
        // A half-described statement is of no use. This also frees the statements kept aside and
        // forgets the database, so the next use starts over from a plain state.
        releaseStatement();
        throw;
    }
}

void Impl::describeOutput()
{
    const detail::Charset &conn = preparedOn->impl()->charset;
    const auto ok = [this](auto result) {
        status.check(preparedOn);
        return result;
    };
    IMessageMetadata *om = ok(stmt->getOutputMetadata(status.get()));
    // Held by the member before the first checked call, so a failure in the loop does not lose the
    // reference.
    outMeta = om;
    const unsigned n = ok(om->getCount(status.get()));
    fields.resize(n);
    for (unsigned i = 0; i < n; ++i) {
        Field &f = fields[i];
        f.type = ok(om->getType(status.get(), i)) & ~1u;
        f.scale = ok(om->getScale(status.get(), i));
        f.length = ok(om->getLength(status.get(), i));
        f.charset = ok(om->getCharSet(status.get(), i));
        f.subType = ok(om->getSubType(status.get(), i));
        f.offset = ok(om->getOffset(status.get(), i));
        f.nullOffset = ok(om->getNullOffset(status.get(), i));
        f.nullable = ok(om->isNullable(status.get(), i));
        // The name is the column's alias, decoded from the connection's character set; without one
        // the field has an empty name and is reached by index.
        const char *alias = ok(om->getAlias(status.get(), i));
        f.name = alias ? conn.decode(alias, int(std::strlen(alias))) : QString();
        // Text comes in the connection's character set; OCTETS stays bytes.
        f.codec = (f.charset == 1 && f.type != SQL_BLOB) ? &detail::Charset::octets() : &conn;
    }
    outBuf.assign(ok(om->getMessageLength(status.get())), 0);
    // Remembered hits hold positions in fields, which has just been rebuilt.
    fieldHits.clear();
    fieldHint = 0;
}

// Freeing a statement also gives up its interface when it succeeds, so release is called only
// after a failure. Each pointer is nulled as it goes, which makes a second call on the same entry
// do nothing.
void Impl::freePrepared(Prepared &p)
{
    if (p.inMeta) { p.inMeta->release(); p.inMeta = nullptr; }
    if (p.outMeta) { p.outMeta->release(); p.outMeta = nullptr; }
    if (p.stmt) {
        p.stmt->free(status.get());
        if (status.failed())
            p.stmt->release();
        p.stmt = nullptr;
    }
}

// The cursor goes first because it was opened from this statement. The parsed text and the bound
// values stay, so the next ensurePrepared can prepare the same SQL again and run it with the
// values already set.
void Impl::dropCurrent()
{
    closeCursor();
    if (inMeta) { inMeta->release(); inMeta = nullptr; }
    if (outMeta) { outMeta->release(); outMeta = nullptr; }
    if (stmt) {
        stmt->free(status.get());
        if (status.failed())
            stmt->release();
        stmt = nullptr;
    }
    stmtIn.clear();
    curIn.clear();
    fields.clear();
    fieldHits.clear();
    fieldHint = 0;
    // Statements kept aside belong to the same connection, so preparedOn has to survive while
    // there are any. relink then removes the query from that database's list unless it is also the
    // one set on the query.
    if (preparados.empty()) {
        Database *was = preparedOn;
        preparedOn = nullptr;
        relink(was);
    }
}

void Impl::leaveText()
{
    // On a change of database nothing can be carried over. Otherwise a statement marked as kept is
    // put aside if it is a SELECT, and anything else is dropped alone, leaving those already
    // aside.
    if (!preparedOn || preparedOn != effectiveDb())
        releaseStatement();
    else if (currentKept && (stmtType == isc_info_sql_stmt_select || stmtType == isc_info_sql_stmt_select_for_upd))
        stashStatement();
    else
        dropCurrent();
    // The mark belongs to the text being left; setKeptSql sets it again for the new one.
    currentKept = false;
}

// Moves the whole prepared state into a new entry, with sql as its key, so this must run before
// sql is changed. The parsed text is moved out as well: the caller has to parse new text or take
// another entry before the query is used again.
void Impl::stashStatement()
{
    closeCursor();
    if (!stmt)
        return;
    Prepared p;
    p.sql = sql;
    p.parsed = std::move(parsed);
    p.stmt = stmt;
    p.stmtType = stmtType;
    p.oneRowInsert = oneRowInsert;
    p.stmtIn = std::move(stmtIn);
    p.curIn = std::move(curIn);
    p.inMeta = inMeta;
    p.inBuf = std::move(inBuf);
    p.outMeta = outMeta;
    p.fields = std::move(fields);
    p.outBuf = std::move(outBuf);
    p.paramHits = std::move(paramHits);
    p.fieldHits = std::move(fieldHits);
    // The entry now owns these three handles. Without the nulls, the next drop would free what the
    // entry still refers to.
    stmt = nullptr;
    inMeta = nullptr;
    outMeta = nullptr;
    // A moved-from container has no guaranteed content, so each is emptied explicitly.
    stmtIn.clear();
    curIn.clear();
    inBuf.clear();
    fields.clear();
    outBuf.clear();
    paramHits.clear();
    paramHint = 0;
    fieldHits.clear();
    fieldHint = 0;
    // The newest entry sits at the front, so the one freed beyond the limit is the one put aside
    // longest ago.
    preparados.insert(preparados.begin(), std::move(p));
    if (preparados.size() > kPreparados) {
        freePrepared(preparados.back());
        preparados.pop_back();
    }
}

// The caller must have left the current text first, since the handles are overwritten here without
// being freed. The match is on the exact text, so a different blank or letter case counts as
// another statement. preparedOn needs no change because it holds while anything is kept aside.
bool Impl::takeStashed(const QString &text)
{
    for (size_t i = 0; i < preparados.size(); ++i) {
        if (preparados[i].sql != text)
            continue;
        // The entry leaves the list while in use and returns to the front when the text is left
        // again, so the order follows recent use.
        Prepared p = std::move(preparados[i]);
        preparados.erase(preparados.begin() + qsizetype(i));
        sql = p.sql;
        parsed = std::move(p.parsed);
        // Bound values are not kept with a statement; the parameters start fresh and have to be
        // set again.
        values.assign(size_t(parsed.names.size()), Value());
        paramHits = std::move(p.paramHits);
        paramHint = 0;
        parsedValid = true;
        stmt = p.stmt;
        stmtType = p.stmtType;
        oneRowInsert = p.oneRowInsert;
        stmtIn = std::move(p.stmtIn);
        // The layout last used comes back together with its metadata and buffer. The three
        // describe one another, so room grown for a long text is still there.
        curIn = std::move(p.curIn);
        inMeta = p.inMeta;
        inBuf = std::move(p.inBuf);
        outMeta = p.outMeta;
        fields = std::move(p.fields);
        outBuf = std::move(p.outBuf);
        fieldHits = std::move(p.fieldHits);
        fieldHint = 0;
        return true;
    }
    return false;
}

void Impl::releaseStatement()
{
    // The kept statements are freed first: dropCurrent forgets the database only when it finds
    // that list empty.
    for (Prepared &p : preparados)
        freePrepared(p);
    preparados.clear();
    dropCurrent();
}

void Impl::closeCursor()
{
    // A successful close also gives up the result set, so release follows only a failure. With no
    // cursor open this just resets the flags, which lets callers use it freely.
    if (rs) {
        rs->close(status.get());
        if (status.failed())
            rs->release();
        rs = nullptr;
    }
    open = false;
    hasRow = false;
}

void Impl::unbindDatabase()
{
    // The statements go while the database is still known; only then is the link cleared, so that
    // relink finds neither reason to stay on the list.
    releaseStatement();
    Database *was = db;
    db = nullptr;
    relink(was);
}

void Impl::unbindTransaction()
{
    // An open cursor belongs to the transaction and cannot outlive it. The prepared statement
    // stays, as it is tied to the connection.
    closeCursor();
    tr = nullptr;
}

// The layout a value needs: the statement's own item when the value can be
// written into it as it is, otherwise a type the server converts from.
Impl::Item Impl::wantedItem(const Value &v, const Item &s, const Item &cur) const
{
    // A null needs only its indicator, which any layout has, so it does not cause a rebuild.
    if (v.null)
        return cur;
    Item w = s;
    // Character set and subtype are reset because those of the target column mean nothing for the
    // substituted type; the text case sets the character set again afterwards.
    auto overrideTo = [&](unsigned type, unsigned length, int scale) {
        w.type = type; w.length = length; w.scale = scale; w.charset = 0; w.subType = 0;
        return w;
    };
    qint64 scaled = 0;
    switch (v.kind) {
    case Kind::Unset:
        return cur;
    case Kind::Text: {
        if (s.type == SQL_BLOB)
            return s;
        // The room is counted for the worst case of the connection's character set, the same
        // measure put applies, so a layout chosen here is accepted there.
        const unsigned need = unsigned(preparedOn->impl()->charset.maxBytes(v.text.size()));
        unsigned length = need;
        unsigned charset = preparedOn->impl()->charset.id;
        if (isText(s.type)) {
            // Starting from the column's own length means short texts of varying size share one
            // layout: a 5-character value for a 40-byte column still gets at least 40 bytes.
            length = std::max(length, s.length);
            charset = s.charset;
        } else {
            // Text going to a column of another type, such as a date written as text, is sent as
            // text for the server to convert. The minimum of 32 bytes lets short values of
            // different lengths share a layout.
            length = std::max(length, 32u);
        }
        if (cur.type == SQL_VARYING && cur.charset == charset)
            length = std::max(length, cur.length);    // grown once, kept
        overrideTo(SQL_VARYING, length, 0);
        w.charset = charset;
        return w;
    }
    case Kind::Int:
    case Kind::Double:
    case Kind::Numeric:
        // For an INTEGER item of scale -2, 12.5 becomes 1250 and fits as it is. 12.345 has too
        // many decimals, and 30000000 becomes 3000000000, beyond 32 bits; both go on to a wider
        // type below.
        if (isInteger(s.type) && asScaled(v, s.scale, &scaled) && fitsType(scaled, s.type))
            return s;
        if (isFloat(s.type))
            return s;
        if (s.type == SQL_BOOLEAN && v.kind == Kind::Int)
            return s;
        if (v.kind == Kind::Double)
            return overrideTo(SQL_DOUBLE, 8, 0);
        // The value travels as a 64-bit integer with its own scale, so 12.345 is sent as 12345 at
        // scale -3 and the server does the rounding or reports the overflow.
        return overrideTo(SQL_INT64, 8, v.kind == Kind::Numeric ? v.scale : 0);
    case Kind::Date:
        // A date may go straight into a timestamp item; put writes midnight as its time.
        if (s.type == SQL_TYPE_DATE || s.type == SQL_TIMESTAMP)
            return s;
        return overrideTo(SQL_TYPE_DATE, 4, 0);
    case Kind::Timestamp:
        if (s.type == SQL_TIMESTAMP)
            return s;
        // A timestamp meant for a date or text item is sent whole and converted by the server.
        return overrideTo(SQL_TIMESTAMP, 8, 0);
    }
    return cur;
}

void Impl::rebuildInput()
{
    const unsigned n = unsigned(wantIn.size());
    IMetadataBuilder *b = detail::master()->getMetadataBuilder(status.get(), n);
    status.check();
    IMessageMetadata *m = nullptr;
    // The builder and the new layout are released on every way out; the
    // query keeps its old layout until the new one is whole.
    struct Holder {
        // m is held by reference, so the destructor sees the value it has at exit: the new layout
        // if something failed after getMetadata, or null once the query has taken it over.
        IMetadataBuilder *b;
        IMessageMetadata *&m;
        ~Holder()
        {
            b->release();
            if (m)
                m->release();
        }
    } holder{ b, m };
    const auto ok = [this](auto result) {
        status.check();
        return result;
    };
    for (unsigned i = 0; i < n; ++i) {
        const Item &w = wantIn[i];
        // Setting the low bit marks each item as nullable, so a later null can be sent without
        // another rebuild.
        b->setType(status.get(), i, w.type | 1);
        status.check();
        b->setLength(status.get(), i, w.length);
        status.check();
        b->setScale(status.get(), i, w.scale);
        status.check();
        b->setCharSet(status.get(), i, w.charset);
        status.check();
        b->setSubType(status.get(), i, w.subType);
        status.check();
    }
    m = ok(b->getMetadata(status.get()));
    std::vector<Item> layout(wantIn.begin(), wantIn.begin() + n);
    for (unsigned i = 0; i < n; ++i) {
        // Offsets follow from the types and lengths of the items before, so those copied from
        // wantIn may be stale and are read back from the finished metadata.
        layout[i].offset = ok(m->getOffset(status.get(), i));
        layout[i].nullOffset = ok(m->getNullOffset(status.get(), i));
    }
    const unsigned length = ok(m->getMessageLength(status.get()));
    // Layout, buffer and metadata change together from here on. The buffer is zeroed, so all the
    // values have to be written again, as bindInput does after this call.
    curIn = std::move(layout);
    inBuf.assign(length, 0);
    if (inMeta)
        inMeta->release();
    inMeta = m;
    m = nullptr;     // the query holds it now
}

// Writes the value into its item of the message when it fits there as it
// is; false (the item left as it was or half written) when it does not.
// Blobs are only checked here and written by putBlob once all fit.
bool Impl::put(const Value &v, const Item &it)
{
    unsigned char *p = inBuf.data() + it.offset;
    // A negative indicator means null to Firebird, and the data bytes are then ignored. A
    // parameter that was not set is sent as null too.
    if (v.null || v.kind == Kind::Unset) {
        store<qint16>(inBuf.data() + it.nullOffset, -1);
        return true;
    }
    qint64 scaled = 0;
    switch (it.type) {
    case SQL_VARYING: {
        const detail::Charset &cs = preparedOn->impl()->charset;
        // The test uses the largest size the text could take, not its encoded size, so encodeTo
        // cannot run past the item whatever characters it meets.
        if (v.kind != Kind::Text || unsigned(cs.maxBytes(v.text.size())) > it.length)
            return false;
        qsizetype bad = -1;
        // The bytes start after the two-byte length that leads a VARYING item. A negative result
        // means a character has no form in this character set; bindInput turns its position into
        // an error naming the parameter.
        const int length = cs.encodeTo(v.text, reinterpret_cast<char *>(p) + 2, &bad);
        if (length < 0)
            throw Unencodable{bad};
        store<quint16>(p, quint16(length));
        break;
    }
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        // Another kind, too many decimals or too large a number all answer false, which makes
        // bindInput ask wantedItem for another layout.
        if ((v.kind != Kind::Int && v.kind != Kind::Double && v.kind != Kind::Numeric)
            || !asScaled(v, it.scale, &scaled) || !fitsType(scaled, it.type))
            return false;
        if (it.type == SQL_SHORT)
            store<qint16>(p, qint16(scaled));
        else if (it.type == SQL_LONG)
            store<qint32>(p, qint32(scaled));
        else
            store<qint64>(p, scaled);
        break;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        if (v.kind != Kind::Int && v.kind != Kind::Double && v.kind != Kind::Numeric)
            return false;
        if (it.type == SQL_FLOAT)
            store<float>(p, float(asFloating(v)));
        else
            store<double>(p, asFloating(v));
        break;
    case SQL_BOOLEAN:
        if (v.kind != Kind::Int)
            return false;
        store<FB_BOOLEAN>(p, v.i != 0 ? FB_TRUE : FB_FALSE);
        break;
    case SQL_TYPE_DATE:
        if (v.kind != Kind::Date)
            return false;
        store<ISC_DATE>(p, v.date);
        break;
    case SQL_TIMESTAMP:
        if (v.kind != Kind::Date && v.kind != Kind::Timestamp)
            return false;
        // A timestamp is the day number followed directly by the time of day. For Kind::Timestamp
        // v.i already holds that time in Firebird's ticks.
        store<ISC_DATE>(p, v.date);
        store<ISC_TIME>(p + sizeof(ISC_DATE), v.kind == Kind::Timestamp ? ISC_TIME(v.i) : 0);
        break;
    case SQL_BLOB:
        if (v.kind != Kind::Text)
            return false;
        break;
    default:
        return false;
    }
    // The item may have carried a null in the previous execution, so the indicator is cleared each
    // time a value is written.
    store<qint16>(inBuf.data() + it.nullOffset, 0);
    return true;
}

void Impl::putBlob(const Value &v, const Item &it, ITransaction *tra)
{
    // put has already set the indicator for a null, and there is no blob to create.
    if (v.null || v.kind != Kind::Text)
        return;
    qsizetype bad = -1;
    const QByteArray bytes = preparedOn->impl()->charset.encode(v.text, &bad);
    if (bad >= 0)
        throw Unencodable{bad};
    ISC_QUAD id{};
    IBlob *blob = preparedOn->impl()->att->createBlob(status.get(), tra, &id, 0, nullptr);
    status.check(preparedOn);
    // Segment lengths are 16-bit in Firebird, so the bytes go in pieces: 70000 become 32768, 32768
    // and 4464. Empty text writes no segment but still creates a blob, which keeps it distinct
    // from null.
    for (qsizetype at = 0; at < bytes.size() && !status.failed(); at += 32768)
        blob->putSegment(status.get(), unsigned(std::min<qsizetype>(32768, bytes.size() - at)), bytes.constData() + at);
    if (status.failed()) {
        // The error is copied first because cancel reuses the same status object.
        const Error e = status.error();
        blob->cancel(status.get());
        if (status.failed())
            blob->release();
        detail::fail(preparedOn, e);
    }
    blob->close(status.get());
    if (status.failed()) {
        const Error e = status.error();
        blob->release();
        detail::fail(preparedOn, e);
    }
    // The message carries only the blob's id, and it is stored once the blob has been closed
    // without error.
    store<ISC_QUAD>(inBuf.data() + it.offset, id);
}

void Impl::bindInput(ITransaction *tra)
{
    const size_t n = stmtIn.size();
    if (n == 0)
        return;
    size_t i = 0;
    try {
        // Usually every value fits the layout of the last execution; only
        // when one does not is the layout worked out again.
        bool same = true;
        // When put answers false, the values after it have not been written yet; the second pass
        // below therefore writes all of them from the start.
        for (i = 0; i < n && same; ++i)
            same = put(values[size_t(parsed.positions[i])], curIn[i]);
        if (!same) {
            wantIn.resize(n);
            bool changed = false;
            for (size_t k = 0; k < n; ++k) {
                // Each item is chosen from three things: the value, the statement's own item and
                // the layout in use. Items that suit their value keep their shape, and the
                // metadata is rebuilt only if at least one differs.
                wantIn[k] = wantedItem(values[size_t(parsed.positions[k])], stmtIn[k], curIn[k]);
                if (!wantIn[k].sameShape(curIn[k]))
                    changed = true;
            }
            if (changed)
                rebuildInput();
            for (i = 0; i < n; ++i)
                if (!put(values[size_t(parsed.positions[i])], curIn[i]))
                    throw Error(QStringLiteral("Parameter %1 cannot be bound").arg(parsed.names[parsed.positions[i]]));
        }
        // Blobs come last so that none is created on the server when another parameter turns out
        // not to fit.
        for (i = 0; i < n; ++i)
            if (curIn[i].type == SQL_BLOB)
                putBlob(values[size_t(parsed.positions[i])], curIn[i], tra);
    } catch (const Unencodable &u) {
        // The loops stop on the value that failed: i is its position.
        if (i >= n)
            i = n - 1;
        // i counts placeholders, not names, so the name and value come through positions.
        const int at = parsed.positions[i];
        throw detail::unencodable(parsed.names[at], values[size_t(at)].text, u.at, preparedOn->impl()->charset);
    }
}

// ---- reading fields ---------------------------------------------------------

void Impl::badIndex(int index)
{
    throw Error(QStringLiteral("Field index %1 is out of range").arg(index));
}

QString Impl::readBlob(const Field &f, QByteArray *raw) const
{
    // The row holds only the id of the blob. Its content is fetched now, so the query's
    // transaction must still be active when the field is read.
    ISC_QUAD id = load<ISC_QUAD>(data(f));
    ITransaction *tra = activeTransaction();
    IBlob *blob = preparedOn->impl()->att->openBlob(status.get(), tra, &id, 0, nullptr);
    status.check(preparedOn);
    QByteArray bytes;
    char chunk[32768];
    for (;;) {
        unsigned got = 0;
        const int r = blob->getSegment(status.get(), sizeof chunk, chunk, &got);
        // RESULT_SEGMENT means the segment was longer than the chunk and the rest follows with the
        // next call. Both results carry data; anything else ends the loop, and the status tells an
        // error from the end of the blob.
        if (r == IStatus::RESULT_OK || r == IStatus::RESULT_SEGMENT) {
            bytes.append(chunk, got);
            continue;
        }
        break;
    }
    if (status.failed()) {
        const Error e = status.error();
        blob->release();
        detail::fail(preparedOn, e);
    }
    blob->close(status.get());
    if (status.failed())
        blob->release();
    if (raw) {
        *raw = bytes;
        return {};
    }
    // Subtype 1 is text and is decoded. For other subtypes each byte becomes the character with
    // the same number, which is how setValue turns a QByteArray into text.
    if (f.subType == 1)
        return f.codec->decode(bytes.constData(), int(bytes.size()));
    return QString::fromLatin1(bytes);
}

// Answers -1 for an unknown name, without remembering the miss. When several columns share a name,
// the first one is found.
int Impl::fieldIndexOf(const QString &name) const
{
    int hit = findHit(fieldHits, fieldHint, name);
    if (hit >= 0)
        return hit;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0) {
            hit = int(i);
            break;
        }
    }
    if (hit >= 0) {
        fieldHits.push_back({name, hit});
        fieldHint = fieldHits.size();
    }
    return hit;
}

// The throwing form of fieldIndexOf, for readers that cannot go on without the field.
int Impl::fieldByNameSlow(const QString &name) const
{
    const int i = fieldIndexOf(name);
    if (i < 0)
        throw Error(QStringLiteral("Field %1 not found").arg(name));
    return i;
}

QString Impl::text(const Field &f) const
{
    if (fieldNull(f))
        return QString();
    const unsigned char *p = data(f);
    switch (f.type) {
    case SQL_VARYING:
        // A VARYING field starts with its length in bytes, so only the part in use is decoded.
        return f.codec->decode(reinterpret_cast<const char *>(p) + 2, load<quint16>(p));
    case SQL_TEXT: {
        int n = int(f.length);   // CHAR comes padded with blanks
        while (n > 0 && p[n - 1] == ' ')
            --n;
        return f.codec->decode(reinterpret_cast<const char *>(p), n);
    }
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        // The column's decimals are all shown: 1250 at scale -2 reads "12.50".
        return decimalText(integer(f), f.scale);
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        // Fifteen significant digits hide the binary rounding of a double: the sum of 0.1 and 0.2
        // reads "0.3".
        return QString::number(floating(f), 'g', 15);
    case SQL_BOOLEAN:
        return *p ? QStringLiteral("True") : QStringLiteral("False");
    case SQL_TYPE_DATE:
        return dateText(toDate(load<ISC_DATE>(p)));
    case SQL_TYPE_TIME:
        return timeText(toTime(load<ISC_TIME>(p)));
    case SQL_TIMESTAMP: {
        const QDate d = toDate(load<ISC_DATE>(p));
        const ISC_TIME t = load<ISC_TIME>(p + sizeof(ISC_DATE));
        return t == 0 ? dateText(d) : dateText(d) + u' ' + timeText(toTime(t));
    }
    case SQL_BLOB:
        return readBlob(f, nullptr);
    default:
        conversionError(f, "text");
    }
}

// Gives the stored integer without its scale, so 123.45 in a column of scale -2 comes back as
// 12345. Callers test for null first and apply the scale themselves.
qint64 Impl::integer(const Field &f) const
{
    const unsigned char *p = data(f);
    switch (f.type) {
    case SQL_SHORT: return load<qint16>(p);
    case SQL_LONG: return load<qint32>(p);
    case SQL_INT64: return load<qint64>(p);
    default: return 0;
    }
}

double Impl::floating(const Field &f) const
{
    const unsigned char *p = data(f);
    switch (f.type) {
    case SQL_FLOAT: return load<float>(p);
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return load<double>(p);
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        // Dividing by 100 rounds once, since 100 is exact, while multiplying by 0.01 would bring
        // in that constant's own error. So 12345 at scale -2 gives the double nearest to 123.45.
        return f.scale >= 0 ? double(integer(f)) * pow10(f.scale) : double(integer(f)) / pow10(-f.scale);
    default: return 0;
    }
}

qint64 Impl::int64(const Field &f) const
{
    if (fieldNull(f))
        return 0;
    switch (f.type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        // Decimals are rounded, not cut: 2.50 gives 3 and -2.50 gives -3. llround below treats
        // floating values the same way.
        return f.scale == 0 ? integer(f) : roundScaled(integer(f), f.scale);
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return qint64(std::llround(floating(f)));
    case SQL_BOOLEAN:
        return *data(f) ? 1 : 0;
    case SQL_TEXT:
    case SQL_VARYING:
    case SQL_BLOB:
        // Text and blobs are first read by text, so a blob here needs the active transaction as
        // well.
        return numberInText(text(f), f, "an integer", [](const QString &t, bool *ok) { return t.toLongLong(ok); });
    default:
        conversionError(f, "an integer");
    }
}

// A null reads as 0, as in int64; isNull is the way to tell the two apart.
double Impl::real(const Field &f) const
{
    if (fieldNull(f))
        return 0;
    switch (f.type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return floating(f);
    case SQL_BOOLEAN:
        return *data(f) ? 1 : 0;
    case SQL_TEXT:
    case SQL_VARYING:
    case SQL_BLOB:
        return numberInText(text(f), f, "a number", [](const QString &t, bool *ok) { return t.toDouble(ok); });
    default:
        conversionError(f, "a number");
    }
}

// The local date and time of a stored timestamp. Building a local QDateTime
// asks the time zone; the last one built is kept, since the rows of a read
// often carry the same stamps and dates.
QDateTime localTimestamp(ISC_DATE date, ISC_TIME time)
{
    // The cache is per thread, so it needs no lock. The test for a null QDateTime covers the first
    // call, when a stamp of day 0 at midnight would otherwise match the initial zeros.
    thread_local ISC_DATE lastDate = 0;
    thread_local ISC_TIME lastTime = 0;
    thread_local QDateTime last;
    if (last.isNull() || date != lastDate || time != lastTime) {
        last = QDateTime(toDate(date), toTime(time));
        lastDate = date;
        lastTime = time;
    }
    return last;
}

QDateTime Impl::timestamp(const Field &f) const
{
    if (fieldNull(f))
        return QDateTime();
    const unsigned char *p = data(f);
    switch (f.type) {
    case SQL_TIMESTAMP:
        return localTimestamp(load<ISC_DATE>(p), load<ISC_TIME>(p + sizeof(ISC_DATE)));
    case SQL_TYPE_DATE:
        // A plain date becomes that day at midnight, local time.
        return localTimestamp(load<ISC_DATE>(p), 0);
    case SQL_TEXT:
    case SQL_VARYING: {
        const QString t = text(f).trimmed();
        // The forms are tried in order until one gives a valid value: ISO with optional
        // milliseconds, the same parts divided by a blank, and last a date alone, which gets
        // midnight.
        QDateTime v = QDateTime::fromString(t, Qt::ISODateWithMs);
        if (!v.isValid())
            v = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
        if (!v.isValid())
            v = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        if (!v.isValid())
            v = QDateTime(QDate::fromString(t, Qt::ISODate), QTime(0, 0));
        if (!v.isValid())
            throw Error(QStringLiteral("'%1' of field %2 is not a date").arg(t, f.name));
        return v;
    }
    default:
        conversionError(f, "a date");
    }
}

QDate Impl::date(const Field &f) const
{
    if (fieldNull(f))
        return QDate();
    // The date of a timestamp is its stored date: no local time is built.
    if (f.type == SQL_TYPE_DATE || f.type == SQL_TIMESTAMP)
        return toDate(load<ISC_DATE>(data(f)));
    // Text goes through the parsing in timestamp, and its error for unreadable text applies here
    // too.
    return timestamp(f).date();
}

QVariant Impl::variant(const Field &f) const
{
    if (fieldNull(f))
        return QVariant();
    const unsigned char *p = data(f);
    switch (f.type) {
    case SQL_TEXT:
    case SQL_VARYING:
        return text(f);
    case SQL_SHORT:
    case SQL_LONG:
        // An exact column with decimals comes as a double, so a caller that needs the exact digits
        // should read it with asString.
        if (f.scale == 0)
            return int(integer(f));
        return floating(f);
    case SQL_INT64:
        if (f.scale == 0)
            return integer(f);
        return floating(f);
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return floating(f);
    case SQL_BOOLEAN:
        return bool(*p);
    case SQL_TYPE_DATE:
        return toDate(load<ISC_DATE>(p));
    case SQL_TYPE_TIME:
        return toTime(load<ISC_TIME>(p));
    case SQL_TIMESTAMP:
        return timestamp(f);
    case SQL_BLOB:
        // Text blobs come as a QString and the others as the untouched bytes, which readBlob hands
        // over through its second argument.
        if (f.subType == 1)
            return readBlob(f, nullptr);
        else {
            QByteArray raw;
            readBlob(f, &raw);
            return raw;
        }
    default:
        conversionError(f, "a value");
    }
}

// ---- Query --------------------------------------------------------------

Query::Query(Database *db, Transaction *tr) : d(std::make_unique<Impl>())
{
    // The links are made through the setters, so that the database and the transaction learn of
    // this query and can detach it later.
    d->owner = this;
    setDatabase(db);
    setTransaction(tr);
}

Query::~Query()
{
    // The statements go while the links still stand. Clearing db before relink then leaves no
    // reason for the old database to keep this query on its list.
    d->releaseStatement();
    if (d->tr)
        d->tr->impl()->unbind(d.get());
    Database *was = d->db;
    d->db = nullptr;
    d->relink(was);
}

void Query::setDatabase(Database *db)
{
    if (db == d->db)
        return;
    Database *was = d->db;
    // The new value has to be in place before effectiveDb is asked and before relink runs, since
    // both look at the current db. A statement prepared on the same effective database survives
    // the change.
    d->db = db;
    if (d->preparedOn && d->preparedOn != d->effectiveDb())
        d->releaseStatement();
    d->relink(was);
    d->relink(db);
}

void Query::setTransaction(Transaction *tr)
{
    if (tr == d->tr)
        return;
    d->closeCursor();    // a cursor lives in the transaction that opened it
    if (d->tr)
        d->tr->impl()->unbind(d.get());
    d->tr = tr;
    if (tr)
        tr->impl()->bind(d.get());
    // Moving between transactions of one database keeps the prepared statement; only a change of
    // the effective database discards it.
    if (d->preparedOn && d->preparedOn != d->effectiveDb())
        d->releaseStatement();
}

Database *Query::database() const { return d->db ? d->db : d->effectiveDb(); }
Transaction *Query::transaction() const { return d->tr; }

TraceEvent Impl::traceEvent(TraceEvent::Kind kind) const
{
    TraceEvent e;
    e.kind = kind;
    e.database = preparedOn;
    e.transaction = tr;
    e.sql = sql;
    return e;
}

void Impl::traceExecution() const
{
    // Leaves before any value is converted, so tracing costs next to nothing without a listener.
    if (!detail::traceListener)
        return;
    TraceEvent e = traceEvent(TraceEvent::Kind::Execute);
    for (size_t i = 0; i < values.size(); ++i) {
        const Value &v = values[i];
        QVariant valor;
        // A null and a parameter not set both reach the listener as an invalid QVariant.
        if (!v.null) {
            switch (v.kind) {
            case Kind::Unset: break;
            case Kind::Text: valor = v.text; break;
            case Kind::Int: valor = QVariant::fromValue(v.i); break;
            case Kind::Double: valor = v.d; break;
            // Passed as text so the listener sees the exact decimals, such as "123.45".
            case Kind::Numeric: valor = decimalText(v.i, v.scale); break;
            case Kind::Date: valor = toDate(v.date); break;
            case Kind::Timestamp:
                valor = QDateTime(toDate(v.date), QTime::fromMSecsSinceStartOfDay(int(v.i / kTicksPerMs)));
                break;
            }
        }
        e.params.append({parsed.names[qsizetype(i)], valor});
    }
    detail::traceListener(e);
}

void Impl::traceFetch() const
{
    if (detail::traceListener)
        detail::traceListener(traceEvent(TraceEvent::Kind::Fetch));
}

void Query::setSql(const QString &sql)
{
    // Setting the same text again keeps the prepared statement and the bound values.
    if (sql == d->sql && d->parsedValid)
        return;
    // Comes before sql changes, because a statement put aside is filed under the text it was
    // prepared from.
    d->leaveText();
    d->sql = sql;
    d->parsedValid = false;
    d->ensureParsed();
}

void Query::setKeptSql(const QString &sql)
{
    // The text may have been set through setSql before; from now on it is put aside when left,
    // rather than dropped.
    if (sql == d->sql && d->parsedValid) {
        d->currentKept = true;
        return;
    }
    d->leaveText();
    // leaveText may have released everything, hence the test of preparedOn after it. On a hit the
    // statement is ready to run without another prepare; on a miss it is prepared at its first
    // use.
    if (d->preparedOn && d->preparedOn == d->effectiveDb() && d->takeStashed(sql)) {
        d->currentKept = true;
        return;
    }
    d->sql = sql;
    d->parsedValid = false;
    d->ensureParsed();
    d->currentKept = true;
}

QString Query::sql() const { return d->sql; }
void Query::prepare() { d->ensurePrepared(); }

QString Query::plan()
{
    d->ensurePrepared();
    const char *texto = d->stmt->getPlan(d->status.get(), false);
    d->status.check(d->preparedOn);
    return texto ? QString::fromUtf8(texto).trimmed() : QString();
}

QStringList Query::paramNames() const
{
    d->ensureParsed();
    return d->parsed.names;
}

void Query::setText(const QString &name, const QString &value)
{
    Impl::Value &v = d->valueFor(name);
    v.kind = Kind::Text;
    v.null = false;
    v.text = detail::composed(value);
}

void Query::setInt(const QString &name, int value) { setInt64(name, value); }

void Query::setInt64(const QString &name, qint64 value)
{
    Impl::Value &v = d->valueFor(name);
    v.kind = Kind::Int;
    v.null = false;
    v.i = value;
}

void Query::setDouble(const QString &name, double value)
{
    Impl::Value &v = d->valueFor(name);
    v.kind = Kind::Double;
    v.null = false;
    v.d = value;
}

void Query::setNumeric(const QString &name, const QString &decimalText)
{
    Impl::Value &v = d->valueFor(name);
    v.null = false;
    qint64 value = 0;
    int scale = 0;
    // "-123.45" is held as -12345 at scale -2, without passing through a double. Text that
    // parseDecimal refuses, such as one with an exponent or more than 18 digits, goes on as text.
    if (parseDecimal(decimalText, &value, &scale)) {
        v.kind = Kind::Numeric;
        v.i = value;
        v.scale = scale;
    } else {
        v.kind = Kind::Text;     // the server converts it, or says why not
        v.text = decimalText;
    }
}

void Query::setDate(const QString &name, const QDate &value)
{
    Impl::Value &v = d->valueFor(name);
    // An invalid date is bound as null, not refused.
    if (!value.isValid()) {
        v.null = true;
        return;
    }
    v.kind = Kind::Date;
    v.null = false;
    v.date = int(value.toJulianDay() - kDateBase);
}

void Query::setDateTime(const QString &name, const QDateTime &value)
{
    Impl::Value &v = d->valueFor(name);
    if (!value.isValid()) {
        v.null = true;
        return;
    }
    v.kind = Kind::Timestamp;
    v.null = false;
    // The date and time are taken as the value shows them, with no conversion to another time
    // zone. For 10:30 the time is 37800000 ms, stored as 378000000 ticks.
    v.date = int(value.date().toJulianDay() - kDateBase);
    v.i = qint64(value.time().msecsSinceStartOfDay()) * kTicksPerMs;
}

void Query::setNull(const QString &name)
{
    // Kind and content stay as they were, which does no harm: the binding code looks at the null
    // flag first, and a setter that stores a value clears it.
    d->valueFor(name).null = true;
}

void Query::setValue(const QString &name, const QVariant &value)
{
    if (!value.isValid() || value.isNull()) {
        setNull(name);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::QString: setText(name, value.toString()); break;
    // A boolean travels as 1 or 0. A BOOLEAN item accepts that kind directly, and a numeric column
    // takes it as a number.
    case QMetaType::Bool: setInt(name, value.toBool() ? 1 : 0); break;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: setInt(name, value.toInt()); break;
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong: setInt64(name, value.toLongLong()); break;
    case QMetaType::Float:
    case QMetaType::Double: setDouble(name, value.toDouble()); break;
    case QMetaType::QDate: setDate(name, value.toDate()); break;
    case QMetaType::QDateTime: setDateTime(name, value.toDateTime()); break;
    case QMetaType::QByteArray: setText(name, QString::fromLatin1(value.toByteArray())); break;
    default: setText(name, value.toString()); break;
    }
}

void Query::clearParams()
{
    // The prepared statement and its layout stay; a parameter not set again before the next
    // execution is sent as null.
    for (Impl::Value &v : d->values) {
        v.kind = Kind::Unset;
        v.null = true;
        v.text.clear();
    }
}

void Query::open()
{
    d->closeCursor();
    d->ensurePrepared();
    if (d->stmtType != isc_info_sql_stmt_select && d->stmtType != isc_info_sql_stmt_select_for_upd) {
        // A statement that returns at most one row (EXECUTE PROCEDURE, RETURNING).
        exec();
        // exec marks the query open only when the statement returns fields. Here it is open in
        // either case, so that next can be called, and eof answers true when there is nothing to
        // read.
        d->open = true;
        d->hasRow = !d->fields.empty();
        return;
    }
    ITransaction *tra = d->activeTransaction();
    d->bindInput(tra);
    d->traceExecution();
    d->affected = 0;
    // A statement without parameters gets neither metadata nor buffer. The output layout is the
    // one fields describes, so each fetched row lies in outBuf at the offsets the readers use.
    IResultSet *rs = d->stmt->openCursor(d->status.get(), tra, d->stmtIn.empty() ? nullptr : d->inMeta,
                                         d->stmtIn.empty() ? nullptr : d->inBuf.data(), d->outMeta, 0);
    d->status.check(d->preparedOn);
    d->rs = rs;
    d->open = true;
    d->fetchRow(); // the first row comes with the execution
}

bool Query::eof() const { return !d->hasRow; }

void Query::next()
{
    if (!d->open)
        throw Error(QStringLiteral("The query is not open"));
    // Only a real fetch is traced; a single returned row, or a cursor already exhausted, has no
    // result set left.
    if (d->rs)
        d->traceFetch();
    d->fetchRow();
}

void Impl::fetchRow()
{
    // Without a cursor the only row is the one exec left in the buffer, so moving on from it ends
    // the data.
    if (!rs) {
        hasRow = false;
        return;
    }
    const int r = rs->fetchNext(status.get(), outBuf.data());
    if (r == IStatus::RESULT_OK) {
        hasRow = true;
        return;
    }
    hasRow = false;
    if (status.failed()) {
        // The error is copied before closeCursor, which reuses the status and would overwrite it.
        const Error e = status.error();
        closeCursor();
        detail::fail(preparedOn, e);
    }
    // Past the last row: the cursor goes now; the query stays open until close().
    rs->close(status.get());
    if (status.failed())
        rs->release();
    rs = nullptr;
}

void Query::close() { d->closeCursor(); }
bool Query::isOpen() const { return d->open; }

int Query::exec()
{
    d->closeCursor();
    d->ensurePrepared();
    // open and exec hand over to each other by the same test of the statement type, so a statement
    // goes across at most once.
    if (d->stmtType == isc_info_sql_stmt_select || d->stmtType == isc_info_sql_stmt_select_for_upd) {
        open();
        return 0;
    }
    ITransaction *tra = d->activeTransaction();
    // A change of metadata waits for no statement this connection holds
    // prepared and is not reading from: the connection's other queries give
    // theirs up first (kept aside or current; they prepare again on their
    // next use), since a prepared statement keeps its tables and indexes in
    // use and their change would fail.
    if (d->stmtType == isc_info_sql_stmt_ddl) {
        Database *conexao = d->preparedOn;
        // A copy of the list is walked, because dropCurrent can take a query off the database's
        // own list in the middle of the loop.
        const auto qs = conexao->impl()->queries;
        for (Impl *q : qs) {
            for (Impl::Prepared &p : q->preparados)
                q->freePrepared(p);
            q->preparados.clear();
            // This query is about to run its own statement and an open one may still be read, so
            // both keep theirs. Their statements kept aside have gone all the same.
            if (q != d.get() && !q->open && q->preparedOn == conexao)
                q->dropCurrent();
        }
    }
    d->bindInput(tra);
    // Traced after the values are bound and before the statement runs, so a statement that then
    // fails on the server has been reported to the listener.
    d->traceExecution();
    const bool out = !d->fields.empty();
    d->stmt->execute(d->status.get(), tra, d->stmtIn.empty() ? nullptr : d->inMeta,
                     d->stmtIn.empty() ? nullptr : d->inBuf.data(),
                     out ? d->outMeta : nullptr, out ? d->outBuf.data() : nullptr);
    d->status.check(d->preparedOn);
    d->affected = 0;
    switch (d->stmtType) {
    case isc_info_sql_stmt_insert:
        // INSERT ... VALUES stores one row or fails; asking the server for
        // the count would cost a call on every row.
        if (d->oneRowInsert) {
            d->affected = 1;
            break;
        }
        [[fallthrough]];
    case isc_info_sql_stmt_update:
    case isc_info_sql_stmt_delete:
    case isc_info_sql_stmt_exec_procedure:
        // Other statement types, such as changes of metadata, report 0 rows.
        d->affected = int(d->stmt->getAffectedRecords(d->status.get()));
        d->status.check(d->preparedOn);
        break;
    default:
        break;
    }
    if (out) {           // the values the statement returned can be read
        d->open = true;
        d->hasRow = true;
    }
    return d->affected;
}

int Query::rowsAffected() const { return d->affected; }

int Query::fieldCount() const { return int(d->fields.size()); }
QString Query::fieldName(int index) const { return d->field(index).name; }
// Answers -1 for an unknown name, while the readers by name below raise an error.
int Query::fieldIndex(const QString &name) const { return d->fieldIndexOf(name); }

Query::FieldInfo Query::fieldInfo(int index) const
{
    const Impl::Field &f = d->field(index);
    FieldInfo info;
    info.name = f.name;
    // The type is given without its nullable bit; nullable carries that fact separately.
    info.sqlType = f.type;
    info.scale = f.scale;
    info.length = f.length;
    info.charset = f.charset;
    info.subType = f.subType;
    info.nullable = f.nullable;
    return info;
}

// The readers below look the field up, by name or by index, and pass it to the matching
// conversion. They read the fetch buffer directly, so the answers belong to the current row and
// change with the next fetch.
bool Query::isNull(const QString &name) const { return d->fieldNull(d->fieldByName(name)); }
bool Query::isNull(int index) const { return d->fieldNull(d->field(index)); }
QString Query::asString(const QString &name) const { return d->text(d->fieldByName(name)); }
QString Query::asString(QLatin1StringView name) const { return d->text(d->fieldByName(name)); }
QString Query::asString(int index) const { return d->text(d->field(index)); }
int Query::asInt(const QString &name) const { return int(d->int64(d->fieldByName(name))); }
int Query::asInt(int index) const { return int(d->int64(d->field(index))); }
qint64 Query::asInt64(const QString &name) const { return d->int64(d->fieldByName(name)); }
qint64 Query::asInt64(int index) const { return d->int64(d->field(index)); }
double Query::asDouble(const QString &name) const { return d->real(d->fieldByName(name)); }
double Query::asDouble(int index) const { return d->real(d->field(index)); }
QDate Query::asDate(const QString &name) const { return d->date(d->fieldByName(name)); }
QDate Query::asDate(int index) const { return d->date(d->field(index)); }
QDateTime Query::asDateTime(const QString &name) const { return d->timestamp(d->fieldByName(name)); }
QDateTime Query::asDateTime(int index) const { return d->timestamp(d->field(index)); }
QVariant Query::value(const QString &name) const { return d->variant(d->fieldByName(name)); }
QVariant Query::value(int index) const { return d->variant(d->field(index)); }

} // namespace db
