// The Firebird access layer: a thin wrapper over the client's C++ interface,
// shaped after the roles the data modules use (database connection,
// transactions, queries, scripts and the services).
//
// Threads: a connection and every transaction and query bound to it belong
// to one thread, the one that uses them (in the program, the user-interface
// thread); nothing here locks. Another thread that needs a database opens a
// connection of its own and keeps its objects to itself. The program's
// reachability worker opens none.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <stdexcept>

namespace db {

// An error of the database layer: Firebird's own message text, its SQL code
// and the ISC (gds) codes of the status vector. Never holds a password.
class Error : public std::runtime_error {
public:
    Error(const QString &message, int sqlCode = 0, long gdsCode = 0);
    // Every gds code of a status vector, in order (the first is gdsCode()).
    Error(const QString &message, int sqlCode, const QList<long> &gdsCodes);
    QString message() const { return m_message; }
    int sqlCode() const { return m_sqlCode; }
    // The first code: for a failing definition always the general
    // "unsuccessful metadata update"; the codes after it say why.
    long gdsCode() const { return m_gdsCodes.value(0, 0); }
    QList<long> gdsCodes() const { return m_gdsCodes; }
private:
    QString m_message;
    int m_sqlCode;
    QList<long> m_gdsCodes;
};

// A text value holding a character that the connection's character set
// cannot hold: the statement is refused rather than the text stored altered.
// `parameter` is the name of the parameter that carried it (empty for the
// statement text itself), `character` the character.
class TextError : public Error {
public:
    TextError(const QString &message, const QString &parameter, const QString &character);
    QString parameter() const { return m_parameter; }
    QString character() const { return m_character; }
private:
    QString m_parameter;
    QString m_character;
};

class Transaction;
class Query;

// One attachment. The name is a plain local path (embedded engine) or
// "host:path" / "host/port:path" (the Firebird server). Text is converted
// between QString and the connection's character set at the border (WIN1252,
// ISO8859_1, UTF8 or NONE; open() refuses others). The password goes to the
// server only; no error text carries it.
class Database {
public:
    Database();
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    void setDatabaseName(const QString &name);
    QString databaseName() const;
    void setUser(const QString &user);
    QString user() const;
    void setPassword(const QString &password);
    void setRole(const QString &role);
    void setCharacterSet(const QString &charset);   // WIN1252 unless told otherwise
    QString characterSet() const;

    void open();                 // throws Error; does nothing when connected
    // The next open() also shuts the database down to a single attachment
    // (of its owner or the administrator), failing at once and changing
    // nothing when any other attachment is there. The attachment that shut
    // it is then the one allowed: nobody else gets in while it lives. The
    // shutdown is kept in the file after it detaches, as with
    // Services::shutdownSingle. Applies to the one open() that follows.
    void setShutdownSingle(bool on);
    // Rolls back what is still active, frees the statements prepared on this
    // connection (queries prepare again on their next use) and detaches.
    // Never throws: a connection that is already gone is simply dropped.
    void close();
    bool connected() const;
    // Whether the attachment went away under the program (the server
    // stopped, the network went down, the attachment was shut down) since
    // the last open(). The first call that meets such a failure throws it
    // and drops the attachment as close() would: its transactions are no
    // longer active and its queries prepare again, so connected() turns
    // false and a later open() attaches anew; the transactions then start
    // again as usual. A successful open() clears it.
    bool lost() const;

    // Creates a new database file (page size 8192, default character set
    // WIN1252, dialect 3) and leaves it closed; an existing file is an Error.
    static void createDatabase(const QString &name, const QString &user,
                               const QString &password, const QString &charset = QStringLiteral("WIN1252"),
                               int pageSize = 8192);

    struct Impl;
    Impl *impl() const { return d.get(); }
private:
    std::unique_ptr<Impl> d;
};

// A transaction bound to one connection: read_committed, rec_version, nowait
// (a conflicting update fails at once with the server's error). Several may
// be active on one connection. Ending a transaction closes the queries that
// have a cursor open in it.
class Transaction {
public:
    explicit Transaction(Database *db = nullptr);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void setDatabase(Database *db);
    Database *database() const;
    void start();                // throws Error; does nothing when already active
    void commit();               // throws Error, also when not active; a failed
                                 // commit leaves the transaction active, unless
                                 // the connection was lost with it
    // Commits the work done so far and keeps the transaction (and the
    // cursors open in it) active, with the same snapshot rules. Throws Error,
    // also when not active.
    void commitRetaining();
    void rollback();             // does nothing when not active; on a lost
                                 // connection it only drops the handle (the
                                 // server has already undone the work)
    bool active() const;

    struct Impl;
    Impl *impl() const { return d.get(); }
private:
    std::unique_ptr<Impl> d;
};

// A statement with named parameters (":name"), bound to a connection and a
// transaction and re-bindable to another pair. The prepared statement is kept
// and reused while the SQL text and the binding stay the same: re-binding to
// another transaction of the same connection keeps it, another connection
// prepares again. Without a database of its own a query uses its
// transaction's. Statements run only in an active transaction (Error
// otherwise); transaction control (COMMIT, SET TRANSACTION) goes through
// Transaction, not through SQL.
//
// Parameters keep their values between executions until set again or
// cleared; a parameter never set is NULL. A value is written straight into
// the statement's own parameter type when it fits (an integer into a
// NUMERIC, a double into a scaled column, a date into a TIMESTAMP); other
// pairs (text into a number or a date column, a number into text) go to the
// server in a type of their own and the server converts them, so mistakes
// come back as the server's conversion or truncation errors. Text into a
// BLOB parameter is written as a blob.
//
// Fields read as null while there is no current row (before open, at eof).
// CHAR fields come back without their trailing blanks.
class Query {
public:
    // The description of a result column, as the server gives it.
    struct FieldInfo {
        QString name;            // the column's alias
        unsigned sqlType = 0;    // SQL_TEXT, SQL_VARYING, SQL_LONG, ... without the nullable bit
        int scale = 0;           // of SQL_SHORT, SQL_LONG, SQL_INT64: value * 10^scale
        unsigned length = 0;     // bytes, in the connection's character set for text
        unsigned charset = 0;    // RDB$CHARACTER_SET_ID of text
        int subType = 0;         // of blobs: 1 text, 0 binary
        bool nullable = true;
    };

    Query(Database *db = nullptr, Transaction *tr = nullptr);
    ~Query();
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    void setDatabase(Database *db);
    void setTransaction(Transaction *tr);
    Database *database() const;
    Transaction *transaction() const;

    void setSql(const QString &sql);   // closes, unprepares and clears the parameters when the text changes
    // As setSql; a select set this way is kept prepared aside when the text
    // changes again, and taken back when setKeptSql gives its text once
    // more (its parameters cleared). For look-ups that a query runs in turn,
    // over and over, on one connection.
    void setKeptSql(const QString &sql);
    QString sql() const;
    void prepare();                    // throws Error; done by open() and exec() when needed
    // The engine's access plan of the statement ("PLAN (T INDEX (T_IDX1))"),
    // prepared when needed; throws Error.
    QString plan();

    // Parameters by name (case-insensitive); a name may occur several times.
    // ":name" inside string literals, "quoted identifiers" and comments is
    // text, as are the bodies of CREATE/ALTER/RECREATE statements and of an
    // EXECUTE BLOCK (its header takes parameters). An unknown name throws.
    QStringList paramNames() const;    // as first written, in order
    void setText(const QString &name, const QString &value);
    void setInt(const QString &name, int value);
    void setInt64(const QString &name, qint64 value);
    void setDouble(const QString &name, double value);
    // Exact decimal text with "." ("-123.45"); other text goes to the server
    // as text. More decimals than the column holds are rounded by the server.
    void setNumeric(const QString &name, const QString &decimalText);
    void setDate(const QString &name, const QDate &value);             // null date -> NULL
    void setDateTime(const QString &name, const QDateTime &value);     // null -> NULL; to 1 ms
    void setNull(const QString &name);
    // By the variant's type: an invalid variant is NULL, a (even null)
    // QString is text, bool is 1/0, QByteArray is Latin-1 text.
    void setValue(const QString &name, const QVariant &value);
    void clearParams();                // every parameter NULL

    // Runs a select and positions on the first row. A statement that returns
    // one row (EXECUTE PROCEDURE, ... RETURNING) runs as by exec().
    void open();
    bool eof() const;                  // no current row
    void next();                       // moves on; eof() becomes true after the last row
    void close();
    bool isOpen() const;

    // Runs a statement and returns the rows it inserted, updated or deleted.
    // The values a statement returns (RETURNING, procedure outputs) can be
    // read as the current row. A select is opened instead (returns 0).
    int exec();
    int rowsAffected() const;

    // Fields of the current row, by name (case-insensitive; an unknown name
    // throws) or by position. The description is there once prepared.
    int fieldCount() const;
    QString fieldName(int index) const;
    FieldInfo fieldInfo(int index) const;
    int fieldIndex(const QString &name) const;   // -1 when absent
    bool isNull(const QString &name) const;
    bool isNull(int index) const;
    // Any type as text: numbers with "." and all their scale's decimals
    // ("12.50"), doubles to 15 digits, dates as dd/MM/yyyy (the short date
    // format a station must have, whatever the locale), times as hh:mm:ss,
    // a timestamp as date and time (the date alone at midnight), booleans
    // "True"/"False", text blobs as their text. Null -> empty text.
    QString asString(const QString &name) const;
    QString asString(QLatin1StringView name) const;
    QString asString(int index) const;
    // Numbers with decimals are rounded (halves away from zero); text is
    // parsed, and an Error says when it is no number. Null -> 0.
    int asInt(const QString &name) const;
    int asInt(int index) const;
    qint64 asInt64(const QString &name) const;
    qint64 asInt64(int index) const;
    double asDouble(const QString &name) const;
    double asDouble(int index) const;
    QDate asDate(const QString &name) const;
    QDate asDate(int index) const;
    QDateTime asDateTime(const QString &name) const;   // local time; a DATE at 00:00
    QDateTime asDateTime(int index) const;
    // int, qlonglong, double (scaled numbers too), QString, QDate, QTime,
    // QDateTime, bool, QByteArray (binary blobs); null -> invalid QVariant.
    QVariant value(const QString &name) const;
    QVariant value(int index) const;

    struct Impl;
private:
    std::unique_ptr<Impl> d;
};

// A trace of what the process runs on its connections, in order: every
// statement execution (its text, connection, transaction and the values
// bound to its parameters), every move of an open cursor to its next row
// (Fetch: the statement's text, connection and transaction) and every
// transaction start and end that takes effect. Off unless a listener is
// set; one listener at a time, an empty one stops the trace. It lets a measurement run the very executions a routine
// made, by themselves, with the same values.
struct TraceEvent {
    enum class Kind { Execute, Start, Commit, Rollback, Fetch };
    Kind kind = Kind::Execute;
    Database *database = nullptr;        // of the statement or transaction
    Transaction *transaction = nullptr;
    QString sql;                         // Execute and Fetch
    // Execute only: each parameter by name as the text first writes it, its
    // value as Query::setValue takes it (NULL an invalid variant; a scaled
    // number its decimal text).
    QList<std::pair<QString, QVariant>> params;
};
using TraceListener = std::function<void(const TraceEvent &)>;
void setTraceListener(TraceListener listener);

// Runs a script of statements ended by ";" one at a time in the given
// transaction (DDL statements commit as they go when autoCommitDdl is set).
// Comments and empty statements are skipped; a "COMMIT" or "COMMIT WORK"
// statement commits the transaction and starts it again. Firebird makes a
// new table usable only once its DDL is committed, so autoCommitDdl is on
// by default: after each DDL statement the transaction is committed (with
// whatever ran before it) and started again. With it off, everything stays
// in the transaction for the caller to commit or roll back. Should starting
// the transaction again after a commit fail, run() stops there (the
// committing statement counted as run) and tries once more, so that the
// caller gets its transaction back active whenever the database allows it.
class Script {
public:
    Script(Database *db, Transaction *tr);
    bool run(const QString &text);      // false on the first failing statement
    QString failedStatement() const;
    QString errorMessage() const;
    int statementsRun() const;
    static QStringList split(const QString &text);

    void setAutoCommitDdl(bool on) { m_autoCommitDdl = on; }
    bool autoCommitDdl() const { return m_autoCommitDdl; }
private:
    bool restart(const QString &statement);   // starts m_tr again after a commit
    Database *m_db;
    Transaction *m_tr;
    QString m_failed;
    QString m_error;
    int m_count = 0;
    bool m_autoCommitDdl = true;
};

// The services manager: "service_mgr" locally (embedded), "host:service_mgr"
// through the server ("host" may be "host/port"). Each call attaches, runs
// the action to its end and detaches; a failure throws the server's Error.
// Database and backup paths are as the serving engine sees them. Users are
// added to the security database of the engine that serves the call.
//
// Backup and restore run verbose: every line the service writes goes to the
// output callback, when one is set, as it arrives (a caller may keep its
// window responsive there); without one the lines are read and dropped.
class Services {
public:
    struct BackupOptions {
        bool ignoreLimbo = false;        // transactions in limbo are left out
        bool nonTransportable = false;   // the engine's own format, not XDR
    };
    struct RestoreOptions {
        bool replace = false;            // an existing file is replaced
        int pageSize = 0;                // 0: the backup's own
        bool deactivateIndexes = false;  // indexes restored inactive
    };
    using OutputLine = std::function<void(const QString &line)>;

    void setServer(const QString &host);   // empty: local
    void setUser(const QString &user);
    void setPassword(const QString &password);
    void setOutput(OutputLine output);     // empty: lines are dropped
    // The longest a service may write nothing before the call gives it up
    // with an Error; 0: no limit.
    void setSilenceLimit(int seconds);

    void backup(const QString &database, const QString &backupFile);           // throws Error
    void backup(const QString &database, const QString &backupFile, const BackupOptions &options);
    // Creates the database; an existing file is an Error unless replace is set.
    void restore(const QString &backupFile, const QString &database, bool replace);
    void restore(const QString &backupFile, const QString &database, const RestoreOptions &options);
    void addUser(const QString &user, const QString &password);
    QStringList listUsers();
    // Switches forced (synchronous) writes of the database on or off; the
    // call ends when the engine has done it.
    void setForcedWrites(const QString &database, bool on);
    // Shuts the database down to a single attachment of its owner or the
    // administrator, refusing new attachments at once; an Error, with the
    // database left as it was, when any attachment is there. The shutdown
    // is kept in the file: it outlives the process that made it.
    void shutdownSingle(const QString &database);
    // Brings a shut-down database back to normal use.
    void bringOnline(const QString &database);
private:
    QString m_host, m_user, m_password;
    OutputLine m_output;
    int m_silence = 900;
};

} // namespace db
