// The Firebird access layer: a thin wrapper over the client's C++ interface,
// shaped after the roles the data modules use (database connection,
// transactions, queries, scripts and the services).
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <stdexcept>

namespace db {

// An error of the database layer: Firebird's own message text, its SQL code
// and the first ISC (gds) code of the status vector. Never holds a password.
class Error : public std::runtime_error {
public:
    Error(const QString &message, int sqlCode = 0, long gdsCode = 0);
    QString message() const { return m_message; }
    int sqlCode() const { return m_sqlCode; }
    long gdsCode() const { return m_gdsCode; }
private:
    QString m_message;
    int m_sqlCode;
    long m_gdsCode;
};

class Transaction;
class Query;

// One attachment. The name is a plain local path (embedded engine) or
// "host:path" / "host/port:path" (the Firebird server).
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

    void open();                 // throws Error
    void close();                // rolls back what is still active
    bool connected() const;

    // Creates a new database file (page size 8192, WIN1252) and leaves it closed.
    static void createDatabase(const QString &name, const QString &user,
                               const QString &password, const QString &charset = QStringLiteral("WIN1252"),
                               int pageSize = 8192);

    struct Impl;
    Impl *impl() const { return d.get(); }
private:
    std::unique_ptr<Impl> d;
};

// A transaction bound to one connection: read_committed, rec_version, nowait.
class Transaction {
public:
    explicit Transaction(Database *db = nullptr);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void setDatabase(Database *db);
    Database *database() const;
    void start();                // throws Error; no-op error when already active
    void commit();
    void rollback();
    bool active() const;

    struct Impl;
    Impl *impl() const { return d.get(); }
private:
    std::unique_ptr<Impl> d;
};

// A statement with named parameters (":name"), bound to a connection and a
// transaction and re-bindable to another pair. The prepared statement is kept
// and reused while the SQL text and the binding stay the same.
class Query {
public:
    Query(Database *db = nullptr, Transaction *tr = nullptr);
    ~Query();
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    void setDatabase(Database *db);
    void setTransaction(Transaction *tr);
    Database *database() const;
    Transaction *transaction() const;

    void setSql(const QString &sql);   // closes and unprepares when the text changes
    QString sql() const;
    void prepare();                    // throws Error

    // Parameters by name (case-insensitive); a name may occur several times.
    QStringList paramNames() const;
    void setText(const QString &name, const QString &value);
    void setInt(const QString &name, int value);
    void setInt64(const QString &name, qint64 value);
    void setDouble(const QString &name, double value);
    void setNumeric(const QString &name, const QString &decimalText);  // "123.45"
    void setDate(const QString &name, const QDate &value);             // null date -> NULL
    void setDateTime(const QString &name, const QDateTime &value);     // null -> NULL
    void setNull(const QString &name);
    void setValue(const QString &name, const QVariant &value);         // by the variant's type
    void clearParams();

    void open();                       // runs a select; positions on the first row
    bool eof() const;
    void next();                       // moves on; eof() becomes true after the last row
    void close();
    bool isOpen() const;

    int exec();                        // runs a statement; returns the rows affected
    int rowsAffected() const;

    // Fields of the current row, by name (case-insensitive) or by position.
    int fieldCount() const;
    QString fieldName(int index) const;
    int fieldIndex(const QString &name) const;   // -1 when absent
    bool isNull(const QString &name) const;
    bool isNull(int index) const;
    QString asString(const QString &name) const; // null -> empty text
    QString asString(int index) const;
    int asInt(const QString &name) const;
    int asInt(int index) const;
    qint64 asInt64(const QString &name) const;
    qint64 asInt64(int index) const;
    double asDouble(const QString &name) const;
    double asDouble(int index) const;
    QDate asDate(const QString &name) const;
    QDate asDate(int index) const;
    QDateTime asDateTime(const QString &name) const;
    QDateTime asDateTime(int index) const;
    QVariant value(const QString &name) const;   // null -> invalid QVariant
    QVariant value(int index) const;

    struct Impl;
private:
    std::unique_ptr<Impl> d;
};

// Runs a script of statements ended by ";" one at a time in the given
// transaction (DDL statements commit as they go when autoCommitDdl is set).
// Comments and empty statements are skipped; a "COMMIT" or "COMMIT WORK"
// statement commits the transaction and starts it again. Firebird makes a
// new table usable only once its DDL is committed, so autoCommitDdl is on
// by default: after each DDL statement the transaction is committed (with
// whatever ran before it) and started again. With it off, everything stays
// in the transaction for the caller to commit or roll back.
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
    Database *m_db;
    Transaction *m_tr;
    QString m_failed;
    QString m_error;
    int m_count = 0;
    bool m_autoCommitDdl = true;
};

// The services manager: "service_mgr" locally (embedded), "host:service_mgr"
// through the server.
class Services {
public:
    void setServer(const QString &host);   // empty: local
    void setUser(const QString &user);
    void setPassword(const QString &password);

    void backup(const QString &database, const QString &backupFile);           // throws Error
    void restore(const QString &backupFile, const QString &database, bool replace);
    void addUser(const QString &user, const QString &password);
    QStringList listUsers();
private:
    QString m_host, m_user, m_password;
};

} // namespace db
