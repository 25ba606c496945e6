// The services manager: backup and restore on either engine, users made
// through the server.
#include "DbFixture.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <ibase.h>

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
