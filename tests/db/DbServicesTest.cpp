// The services manager: backup and restore on either engine, users made
// through the server.
#include "DbFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <ibase.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

class DbServicesTest : public DbTest {
protected:
    db::Services services() const
    {
        db::Services s;
        s.setServer(target.serviceHost());
        s.setUser(target.user);
        s.setPassword(target.password);
        return s;
    }
    // The text of CIDADE's rows in the database at path.
    QString rowsOf(const QString &path)
    {
        db::Database other;
        testsupport::databaseAt(path, GetParam()).configure(other);
        other.open();
        db::Transaction t(&other);
        t.start();
        db::Query q(&other, &t);
        q.setSql(QStringLiteral("SELECT LIST(NOME, '|') FROM (SELECT NOME FROM CIDADE ORDER BY ID)"));
        q.open();
        return q.asString(0);
    }
};

TEST_P(DbServicesTest, BackupThenRestoreCreatesRefusesAnExistingFileAndReplacesWhenAsked)
{
    ddl(QStringLiteral("CREATE TABLE CIDADE (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40));"
                       "INSERT INTO CIDADE VALUES (1, 'SÃO JOÃO D''ÁGUA');"
                       "INSERT INTO CIDADE VALUES (2, 'ção');"));
    tr.commit();
    db.close();
    const QString backup = dir.filePath(QStringLiteral("base.fbk"));
    const QString copy = dir.filePath(QStringLiteral("copy.fdb"));
    db::Services svc = services();

    svc.backup(target.path, backup);
    EXPECT_GT(QFileInfo(backup).size(), 0);
    svc.restore(backup, copy, false);
    EXPECT_EQ(rowsOf(copy), QStringLiteral("SÃO JOÃO D'ÁGUA|ção"));

    // The original changes; restoring onto it without replace leaves it be.
    db.open();
    tr.start();
    db::Query q(&db, &tr);
    q.setSql(QStringLiteral("UPDATE CIDADE SET NOME = 'changed'"));
    q.exec();
    tr.commit();
    db.close();
    try {
        svc.restore(backup, target.path, false);
        FAIL() << "restored over an existing database";
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("already exists"))) << str(e.message());
    }
    EXPECT_EQ(rowsOf(target.path), "changed|changed");

    svc.restore(backup, target.path, true);
    EXPECT_EQ(rowsOf(target.path), QStringLiteral("SÃO JOÃO D'ÁGUA|ção"));

    EXPECT_THROW(svc.backup(dir.filePath(QStringLiteral("missing.fdb")), backup), db::Error);
}

// The options the program's backups use: limbo ignored, the engine's own
// format; restored with its page size, replacing, with indexes inactive;
// the verbose lines reach the caller one by one as the service writes them.
TEST_P(DbServicesTest, OptionsOfTheProgramsBackupAndRestoreAndTheVerboseLines)
{
    ddl(QStringLiteral("CREATE TABLE CIDADE (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40));"
                       "CREATE INDEX CIDADE_IDX1 ON CIDADE (NOME);"
                       "INSERT INTO CIDADE VALUES (1, 'ITAPECERICA');"));
    tr.commit();
    db.close();
    const QString backup = dir.filePath(QStringLiteral("base.gbk"));
    db::Services svc = services();
    QStringList linhas;
    svc.setOutput([&](const QString &l) { linhas << l; });
    db::Services::BackupOptions b;
    b.ignoreLimbo = true;
    b.nonTransportable = true;
    svc.backup(target.path, backup, b);
    // One call per line, never several lines run together.
    ASSERT_GT(linhas.size(), 5);
    for (const QString &l : std::as_const(linhas))
        EXPECT_FALSE(l.contains(u'\n')) << str(l);
    EXPECT_TRUE(linhas.join(u'|').contains(QLatin1String("CIDADE"))) << str(linhas.join(u'|'));

    linhas.clear();
    db::Services::RestoreOptions r;
    r.replace = true;
    r.pageSize = 16384;
    r.deactivateIndexes = true;
    svc.restore(backup, target.path, r);
    EXPECT_GT(linhas.size(), 5);
    EXPECT_EQ(rowsOf(target.path), QStringLiteral("ITAPECERICA"));
    {
        db::Database other;
        testsupport::databaseAt(target.path, GetParam()).configure(other);
        other.open();
        db::Transaction t(&other);
        t.start();
        db::Query q(&other, &t);
        q.setSql(QStringLiteral("SELECT MON$PAGE_SIZE FROM MON$DATABASE"));
        q.open();
        EXPECT_EQ(q.asInt(0), 16384);
        q.setSql(QStringLiteral("SELECT RDB$INDEX_INACTIVE FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'CIDADE_IDX1'"));
        q.open();
        EXPECT_EQ(q.asInt(0), 1);
    }

    // Without the deactivation the index comes back active; the lines may
    // also be dropped.
    svc.setOutput({});
    r.deactivateIndexes = false;
    r.pageSize = 8192;
    svc.restore(backup, target.path, r);
    db::Database other;
    testsupport::databaseAt(target.path, GetParam()).configure(other);
    other.open();
    db::Transaction t(&other);
    t.start();
    db::Query q(&other, &t);
    q.setSql(QStringLiteral("SELECT COALESCE(RDB$INDEX_INACTIVE, 0) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'CIDADE_IDX1'"));
    q.open();
    EXPECT_EQ(q.asInt(0), 0);
    q.setSql(QStringLiteral("SELECT MON$PAGE_SIZE FROM MON$DATABASE"));
    q.open();
    EXPECT_EQ(q.asInt(0), 8192);
}

// A service that writes nothing and never ends: a restore from a pipe that
// another party holds open without writing. The call gives up once the
// service has been silent for its limit, well before that party lets go.
TEST_P(DbServicesTest, AServiceThatStaysSilentIsGivenUpAfterItsLimit)
{
    const QString pipe = dir.filePath(QStringLiteral("silent.gbk"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    std::atomic<bool> returned{false}, released{false};
    std::thread writer([&] {
        const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY);
        for (int i = 0; i < 600 && !returned; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        released = true;
        if (fd >= 0)
            ::close(fd);
    });
    db::Services svc = services();
    svc.setSilenceLimit(2);
    db::Services::RestoreOptions r;
    r.replace = true;
    EXPECT_THROW(svc.restore(pipe, dir.filePath(QStringLiteral("never.fdb")), r), db::Error);
    EXPECT_FALSE(released) << "the call only returned when the pipe was let go";
    returned = true;
    // Whoever opened the pipe for reading, the writer is not left waiting.
    const int fd = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK);
    writer.join();
    if (fd >= 0)
        ::close(fd);
}

ZARVO_OVER_ENGINES(DbServicesTest);

// Users live in the server's security database, so they are made through
// the server only (locally they would go into the system's).
TEST(DbUsersTest, AUserMadeThroughTheServicesLogsInThroughTheServer)
{
    testsupport::FbServer &server = testsupport::FbServer::instance();
    testsupport::TempDir dir;
    const testsupport::TestDatabase t = testsupport::createDatabase(dir, Engine::Server);
    const QString name = QStringLiteral("ZTEST%1").arg(QRandomGenerator::global()->bounded(1000000));
    const QString password = QStringLiteral("Pw-%1").arg(QRandomGenerator::global()->bounded(1000000));

    db::Services svc;
    svc.setServer(server.host());
    svc.setUser(server.user());
    svc.setPassword(server.password());
    svc.addUser(name, password);
    EXPECT_TRUE(svc.listUsers().contains(name));
    EXPECT_TRUE(svc.listUsers().contains(QStringLiteral("SYSDBA")));
    EXPECT_THROW(svc.addUser(name, password), db::Error);     // already there

    db::Database db;
    db.setDatabaseName(t.name);
    db.setUser(name.toLower());                               // names are not case-sensitive
    db.setPassword(password);
    db.open();
    db::Transaction tr(&db);
    tr.start();
    db::Query q(&db, &tr);
    q.setSql(QStringLiteral("SELECT CURRENT_USER FROM RDB$DATABASE"));
    q.open();
    EXPECT_EQ(q.asString(0).trimmed(), name);
    tr.commit();
    db.close();

    db.setPassword(password + QStringLiteral("x"));
    try {
        db.open();
        FAIL() << "a wrong password was accepted";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.gdsCode(), isc_login);
        EXPECT_FALSE(e.message().contains(password));
    }

    db::Services wrong;
    wrong.setServer(server.host());
    wrong.setUser(server.user());
    wrong.setPassword(QStringLiteral("not-the-password"));
    try {
        wrong.listUsers();
        FAIL();
    } catch (const db::Error &e) {
        EXPECT_EQ(e.gdsCode(), isc_login);
        EXPECT_FALSE(e.message().contains(QLatin1String("not-the-password")));
    }
}

// Items the services' parameter blocks cannot hold are refused with an
// error before anything runs: never left out of the block, which would run
// the action under another login or with a parameter missing.
TEST(DbServicesBlockTest, AnItemTheBlockCannotHoldStopsTheCallBeforeItRuns)
{
    testsupport::TempDir dir;
    const testsupport::TestDatabase t = testsupport::createDatabase(dir, Engine::Embedded);
    const QString backup = dir.filePath(QStringLiteral("base.fbk"));
    struct Case {
        const char *what;
        QString user;
        QString database;
    };
    const Case cases[] = {
        { "a user name too long for the login block", QString(300, u'P'), t.path },
        { "a database path too long for the action block", t.user, t.path + u'/' + QString(70000, u'x') },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        db::Services svc;
        svc.setUser(c.user);
        svc.setPassword(QStringLiteral("tuvo"));
        EXPECT_THROW(svc.backup(c.database, backup), db::Error);
        EXPECT_FALSE(QFileInfo::exists(backup));
    }
}

namespace {

// The memory this process holds (resident), in bytes.
qint64 residentBytes()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.value(1).toLongLong() * ::sysconf(_SC_PAGESIZE);
}

} // namespace

// A call refused while its action block is being built leaves nothing
// behind: a station that retries such a call keeps its memory.
TEST(DbServicesBlockTest, ARefusedActionBlockIsFreed)
{
    testsupport::TempDir dir;
    const testsupport::TestDatabase t = testsupport::createDatabase(dir, Engine::Embedded);
    db::Services svc;
    svc.setUser(t.user);
    // The database path fills the block; the backup path no longer fits.
    const QString database = t.path + u'/' + QString(60000, u'x');
    const QString backup = dir.filePath(QString(70000, u'y'));
    const auto refuse = [&] { EXPECT_THROW(svc.backup(database, backup), db::Error); };
    for (int i = 0; i < 20; ++i)
        refuse();                      // the allocator's own pools settle
    const qint64 before = residentBytes();
    ASSERT_GT(before, 0);
    for (int i = 0; i < 300; ++i)
        refuse();
    // 300 blocks of 60 kB each would be 18 MB.
    const qint64 grown = residentBytes() - before;
    EXPECT_LT(grown, qint64(4) << 20) << grown << " bytes more";
}
