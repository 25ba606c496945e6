// Internals of the Firebird access layer shared by its source files: the
// client's entry points, status checking, character set conversion and the
// private state of connections, transactions and queries.
#pragma once

#include "FbDatabase.h"

#include <QHash>
#include <firebird/Interface.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace db::detail {

Firebird::IMaster *master();
Firebird::IUtil *util();

// Builds an Error from a failed status vector: Firebird's formatted message,
// the SQL code and the first gds code.
Error errorFromStatus(Firebird::IStatus *status);

// Whether a failure says that the attachment is gone: the server stopped or
// went out of reach, or the attachment was shut down.
bool connectionGone(const Error &e);

// Throws e, first dropping db's connection when e says that it is gone.
[[noreturn]] void fail(Database *db, const Error &e);

// One reusable status for the calls of one object, so that no call allocates
// a status of its own.
class Status {
public:
    Status();
    ~Status();
    Status(const Status &) = delete;
    Status &operator=(const Status &) = delete;

    Firebird::CheckStatusWrapper *get() { return &m_wrapper; }
    bool failed() const { return m_wrapper.getState() & Firebird::IStatus::STATE_ERRORS; }
    void check() const { if (failed()) throw errorFromStatus(m_status); }
    // For calls that go to the attachment of db: a failure that says the
    // attachment is gone drops the connection (Database::lost()).
    void check(Database *db) const { if (failed()) fail(db, errorFromStatus(m_status)); }
    Error error() const { return errorFromStatus(m_status); }
private:
    Firebird::IStatus *m_status;
    Firebird::CheckStatusWrapper m_wrapper;
};

// Text conversion between QString and the bytes of one Firebird character set.
struct Charset {
    enum Kind : std::uint8_t { Win1252, Latin1, Utf8 };
    Kind kind = Win1252;
    unsigned id = 53;          // RDB$CHARACTER_SET_ID
    int bytesPerUnit = 1;      // upper bound of bytes per UTF-16 unit
    QString name = QStringLiteral("WIN1252");

    // Finds a character set the layer converts; false when it is unsupported.
    static bool lookup(const QString &name, Charset *out);
    static const Charset &octets();   // bytes as Latin-1 (OCTETS, NONE)

    QString decode(const char *data, int length) const;
    // Writes the encoded text to dst; returns the byte count. dst holds at
    // least maxBytes(text.size()) bytes. A character the set cannot hold is
    // never replaced: the result is -1 and `bad`, when given, its index.
    int encodeTo(const QString &text, char *dst, qsizetype *bad = nullptr) const;
    // The encoded text; null with `bad` set when a character cannot be held.
    QByteArray encode(const QString &text, qsizetype *bad = nullptr) const;
    int maxBytes(qsizetype units) const { return int(units) * bytesPerUnit; }
};

// The text in composed form (NFC): a letter followed by a combining accent
// becomes the accented letter that the one-byte character sets hold.
QString composed(const QString &text);

// The error for a text that holds a character the set cannot hold: `what`
// names the parameter (or the statement), `at` the character's index.
TextError unencodable(const QString &what, const QString &text, qsizetype at, const Charset &cs);

// SQL with ":name" parameters translated to "?" positions.
struct ParsedSql {
    QString sql;                 // the text sent to the server
    QStringList names;           // distinct names, spelled as first written
    std::vector<int> positions;  // for each "?", the index into names
};
ParsedSql translateParams(const QString &sql);

// Whether an INSERT statement stores exactly one row when it succeeds
// (INSERT ... VALUES or DEFAULT VALUES, not INSERT ... SELECT).
bool insertsOneRow(const QString &sql);

// The listener of the trace (empty when off) and the one place that calls it.
extern TraceListener traceListener;
inline void trace(TraceEvent::Kind kind, Database *db, Transaction *tr)
{
    if (!traceListener)
        return;
    TraceEvent e;
    e.kind = kind;
    e.database = db;
    e.transaction = tr;
    traceListener(e);
}

} // namespace db::detail

namespace db {

struct Database::Impl {
    Database *owner = nullptr;
    QString name, user, password, role;
    detail::Charset charset;
    Firebird::IAttachment *att = nullptr;
    bool lost = false;
    bool shutdownSingle = false;
    detail::Status status;
    std::vector<Transaction::Impl *> transactions;   // bound to this connection
    std::vector<Query::Impl *> queries;              // bound to this connection

    void bind(Transaction::Impl *t);
    void unbind(Transaction::Impl *t);
    void bind(Query::Impl *q);
    void unbind(Query::Impl *q);
    // Frees the statements and transactions of the attachment and detaches.
    void drop();
    // After a failed call: whether the attachment is gone, dropping it then.
    bool gone(const Error &e);
};

struct Transaction::Impl {
    Database *db = nullptr;
    Firebird::ITransaction *tra = nullptr;
    detail::Status status;
    std::vector<Query::Impl *> queries;   // bound to this transaction

    void bind(Query::Impl *q);
    void unbind(Query::Impl *q);
    void ended();          // the cursors opened in it are gone
};

struct Query::Impl {
    // A parameter value, one per distinct name.
    enum class Kind : std::uint8_t { Unset, Text, Int, Double, Numeric, Date, Timestamp };
    struct Value {
        Kind kind = Kind::Unset;
        bool null = true;
        int scale = 0;            // Numeric: the value is i * 10^scale
        qint64 i = 0;             // Int, Numeric; Timestamp: time in 1/10000 s
        double d = 0;
        int date = 0;             // Date, Timestamp (ISC_DATE)
        QString text;
    };
    // Raised by put and putBlob for a text the connection's set cannot
    // hold; bindInput names the parameter.
    struct Unencodable {
        qsizetype at;
    };
    // One item of a message: its description and place in the buffer.
    struct Item {
        unsigned type = 0;        // without the nullable bit
        int scale = 0;
        unsigned length = 0;
        unsigned charset = 0;
        int subType = 0;
        unsigned offset = 0, nullOffset = 0;
        bool sameShape(const Item &o) const {
            return type == o.type && scale == o.scale && length == o.length
                && charset == o.charset && subType == o.subType;
        }
    };
    struct Field : Item {
        QString name;             // the alias, as the server describes it
        bool nullable = true;
        const detail::Charset *codec = nullptr;
    };

    // A name as a caller spelled it, resolved once.
    struct NameHit {
        QString key;
        int index;
    };

    Query *owner = nullptr;
    Database *db = nullptr;
    Transaction *tr = nullptr;
    Database *preparedOn = nullptr;   // connection that holds stmt
    mutable detail::Status status;

    QString sql;
    detail::ParsedSql parsed;
    bool parsedValid = false;
    std::vector<NameHit> paramHits;   // -> index into values
    size_t paramHint = 0;
    std::vector<Value> values;

    Firebird::IStatement *stmt = nullptr;
    unsigned stmtType = 0;
    bool oneRowInsert = false;
    std::vector<Item> stmtIn;         // parameters as the statement describes them
    std::vector<Item> curIn;          // layout of inMeta / inBuf
    std::vector<Item> wantIn;         // scratch: layout the current values need
    Firebird::IMessageMetadata *inMeta = nullptr;
    std::vector<unsigned char> inBuf;

    Firebird::IMessageMetadata *outMeta = nullptr;
    std::vector<Field> fields;
    std::vector<unsigned char> outBuf;
    mutable std::vector<NameHit> fieldHits;
    mutable size_t fieldHint = 0;

    Firebird::IResultSet *rs = nullptr;
    bool open = false;
    bool hasRow = false;
    int affected = 0;

    // Selects this query prepared through setKeptSql before its text
    // changed, newest first, on the connection `preparedOn`: a query that
    // goes back to such a text takes its statement again instead of
    // preparing it anew. Freed with the current statement when the
    // connection changes, a preparation fails, metadata changes on the
    // connection, or the query ends.
    struct Prepared {
        QString sql;
        detail::ParsedSql parsed;
        Firebird::IStatement *stmt = nullptr;
        unsigned stmtType = 0;
        bool oneRowInsert = false;
        std::vector<Item> stmtIn, curIn;
        Firebird::IMessageMetadata *inMeta = nullptr;
        std::vector<unsigned char> inBuf;
        Firebird::IMessageMetadata *outMeta = nullptr;
        std::vector<Field> fields;
        std::vector<unsigned char> outBuf;
        // The names already resolved against its parameters and columns.
        std::vector<NameHit> paramHits, fieldHits;
    };
    static constexpr size_t kPreparados = 64;
    bool currentKept = false;   // the current text came through setKeptSql
    std::vector<Prepared> preparados;

    Database *effectiveDb() const;
    Firebird::ITransaction *activeTransaction() const;   // throws when none
    void ensureParsed();
    void ensurePrepared();
    void releaseStatement();      // frees the prepared statement
    void stashStatement();        // keeps the prepared select aside
    void dropCurrent();           // frees the current statement, keeps those aside
    void leaveText();             // before the text changes
    bool takeStashed(const QString &text);   // takes a kept one back
    void freePrepared(Prepared &p);
    void dropCursor();            // forgets the cursor (its transaction ended)
    void closeCursor();
    void unbindDatabase();
    void unbindTransaction();

    static int findHit(const std::vector<NameHit> &hits, size_t &hint, const QString &name);
    void relink(Database *d);      // keeps d's list of queries in step
    TraceEvent traceEvent(TraceEvent::Kind kind) const;   // this statement's event, without values
    void traceExecution() const;   // tells the trace listener, when one is set
    void traceFetch() const;       // the same for a move to the next row
    void fetchRow();               // the cursor's next row into outBuf; throws Error
    int valueIndex(const QString &name);
    Value &valueFor(const QString &name)
    {
        if (paramHint >= paramHits.size())
            paramHint = 0;
        if (paramHint < paramHits.size()) {
            const NameHit &h = paramHits[paramHint];
            if (h.key.constData() == name.constData() && h.key.size() == name.size()) {
                ++paramHint;
                return values[size_t(h.index)];
            }
        }
        return values[size_t(valueIndex(name))];
    }
    void bindInput(Firebird::ITransaction *tra);
    Item wantedItem(const Value &v, const Item &stmtItem, const Item &cur) const;
    bool put(const Value &v, const Item &it);
    void rebuildInput();
    void putBlob(const Value &v, const Item &it, Firebird::ITransaction *tra);
    void describeOutput();

    const Field &field(int index) const
    {
        if (index < 0 || size_t(index) >= fields.size())
            badIndex(index);
        return fields[size_t(index)];
    }
    [[noreturn]] static void badIndex(int index);
    int fieldIndexOf(const QString &name) const;   // -1 when absent
    // The field of a name; throws when absent. Rows are read in the same
    // order each time, so the next name asked is most often the one after
    // the last, spelled by the same string.
    const Field &fieldByName(const QString &name) const
    {
        if (fieldHint >= fieldHits.size())
            fieldHint = 0;                 // the next row starts again
        if (fieldHint < fieldHits.size()) {
            const NameHit &h = fieldHits[fieldHint];
            if (h.key.constData() == name.constData() && h.key.size() == name.size()) {
                ++fieldHint;
                return fields[size_t(h.index)];
            }
        }
        return fields[size_t(fieldByNameSlow(name))];
    }
    // The same for a name written in the code as Latin-1: compared where it
    // stands, without a string made for it on every row.
    const Field &fieldByName(QLatin1StringView name) const
    {
        if (fieldHint >= fieldHits.size())
            fieldHint = 0;
        if (fieldHint < fieldHits.size()) {
            const NameHit &h = fieldHits[fieldHint];
            if (h.key == name) {
                ++fieldHint;
                return fields[size_t(h.index)];
            }
        }
        return fields[size_t(fieldByNameSlow(QString(name)))];
    }
    int fieldByNameSlow(const QString &name) const;
    const unsigned char *data(const Field &f) const { return outBuf.data() + f.offset; }
    bool fieldNull(const Field &f) const
    {
        if (!hasRow)
            return true;
        qint16 n;
        std::memcpy(&n, outBuf.data() + f.nullOffset, sizeof n);
        return n != 0;
    }
    QString readBlob(const Field &f, QByteArray *raw) const;
    qint64 integer(const Field &f) const;          // the raw integer of SHORT/LONG/INT64
    double floating(const Field &f) const;         // numbers, scale applied
    QString text(const Field &f) const;
    qint64 int64(const Field &f) const;
    double real(const Field &f) const;
    QDate date(const Field &f) const;
    QDateTime timestamp(const Field &f) const;
    QVariant variant(const Field &f) const;
};

} // namespace db
