// Helpers shared by the test folders: temporary folders, fresh databases on
// the embedded engine or on the private server, and the server itself.
#pragma once

#include "FbDatabase.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace testsupport {

// A temporary folder, removed with everything in it when it goes.
class TempDir {
public:
    TempDir();
    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
private:
    QTemporaryDir m_dir;
};

// A station's program folder for a test: a temporary folder to write the
// settings files into and copy the template databases (VOLK.GDB, VOLKH.GDB,
// CEP.GDB) to, which can become the program folder of the process.
class ProgramFolder {
public:
    ProgramFolder();                    // a test failure when it cannot be made
    bool isValid() const { return m_dir.isValid(); }
    QString path() const;               // with its trailing separator
    // Writes the file `name` of the folder (a test failure when it cannot).
    void write(const QString &name, const QByteArray &bytes) const;
    // Copies the three databases of `templates` into `to` (default: here).
    void copyDatabases(const QString &templates, const QString &to = QString()) const;
    // Makes this the program folder of the process; deactivate() undoes it.
    void activate() const;
    static void deactivate();
private:
    TempDir m_dir;
};

// Which engine serves a test database: the embedded engine of the test
// process (plain path) or the private server on 127.0.0.1 (host/port:path).
// A file is only ever opened by one of the two.
enum class Engine { Embedded, Server };
const char *engineName(Engine e);      // "Embedded", "Server": for test names

// A test database: its file, the name to connect with and the login.
struct TestDatabase {
    Engine engine = Engine::Embedded;
    QString path;          // the file
    QString name;          // what Database::setDatabaseName takes
    QString user;
    QString password;
    // Sets name, user and password (and WIN1252) on db; does not open it.
    void configure(db::Database &db) const;
    // The services' server for this engine: empty (local) or "127.0.0.1/<port>".
    QString serviceHost() const;
};

// Names a database file on the engine (without creating it).
TestDatabase databaseAt(const QString &path, Engine engine = Engine::Embedded);
// Creates a fresh, empty WIN1252 database in dir.
TestDatabase createDatabase(const TempDir &dir, Engine engine = Engine::Embedded,
                            const QString &fileName = QStringLiteral("test.fdb"));

// Moves the embedded engine of this process (and of every program it
// starts) onto a configuration of its own in dir: the character set library,
// a copy of the system's security database, a lock folder and a
// firebird.conf with ServerMode = SuperClassic; FIREBIRD and FIREBIRD_LOCK
// then name it. For test programs whose code writes the security database
// (the database account made through the local services), so the system's
// is never touched. Call it first thing in main(); false when it cannot.
bool usePrivateConfiguration(const QTemporaryDir &dir);

// A private Firebird server on 127.0.0.1 for this test run: its own folder
// with firebird.conf (a free port, ServerMode = Super, its own copy of the
// security database with a SYSDBA password of its own), started on first
// use and stopped when the test program ends (or by stop()). The test
// program's embedded engine keeps its own configuration (FIREBIRD from
// CTest); only the server runs on the private folder.
//
// The server runs as the user of the test program (as root it stays root;
// it only hands its lock files to the firebird user), so it opens every
// file the tests create. A file is served by one engine only: open a test
// database either embedded or through the server, never both (their lock
// folders differ). Start it from the main thread: it is tied to the thread
// that started it and goes down should that thread end.
//
//     testsupport::FbServer &server = testsupport::FbServer::instance();
//     db.setDatabaseName(server.databaseName(path));   // "127.0.0.1/<port>:<path>"
//     db.setUser(server.user());
//     db.setPassword(server.password());
//
// or, simpler, testsupport::createDatabase(dir, testsupport::Engine::Server).
class FbServer {
public:
    static FbServer &instance();       // starts the server; throws std::runtime_error
    ~FbServer();

    QString host() const;               // "127.0.0.1/<port>"
    int port() const { return m_port; }
    QString user() const { return QStringLiteral("SYSDBA"); }
    QString password() const { return m_password; }
    QString databaseName(const QString &path) const { return host() + u':' + path; }
    QString folder() const;             // the server's FIREBIRD folder
    bool running() const { return m_pid > 0; }
    void stop();                        // TERM, then reaped; idempotent
    // Ends the server at once (KILL, as a crash of the server would):
    // its clients are left with attachments that no longer answer. The next
    // instance() starts it again on the same port, so the names of the test
    // databases stay good.
    void kill();

    FbServer(const FbServer &) = delete;
    FbServer &operator=(const FbServer &) = delete;
private:
    FbServer();
    void start();
    void prepareFolder();
    void setSysdbaPassword();
    bool launch(int port);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_password;
    int m_port = 0;
    long m_pid = 0;
};

} // namespace testsupport
