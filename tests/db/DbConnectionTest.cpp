// Connections and transactions: isolation of two transactions on one
// attachment, nowait conflicts, rollback, database creation, login errors.
#include "DbFixture.h"

#include <ibase.h>

class DbTransactionTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ddl(QStringLiteral("CREATE TABLE CIDADE (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40));"
                           "INSERT INTO CIDADE VALUES (1, 'RECIFE');"));
    }
    QString count(db::Transaction &t) { return scalar(QStringLiteral("SELECT COUNT(*) FROM CIDADE"), &t); }
};

TEST_P(DbTransactionTest, ReadCommittedSeesCommitsButNotPendingRows)
{
    db::Transaction other(&db);
    other.start();
    db::Query ins(&db, &tr);
    ins.setSql(QStringLiteral("INSERT INTO CIDADE (ID, NOME) VALUES (:ID, :NOME)"));
    ins.setInt(QStringLiteral("ID"), 2);
    ins.setText(QStringLiteral("NOME"), QStringLiteral("OLINDA"));
    EXPECT_EQ(ins.exec(), 1);

    EXPECT_EQ(count(tr), "2");       // its own insert
    EXPECT_EQ(count(other), "1");    // not yet committed
    tr.commit();
    EXPECT_EQ(count(other), "2");    // committed: seen without restarting
    EXPECT_TRUE(other.active());
}

TEST_P(DbTransactionTest, NowaitUpdateConflictFailsAtOnceWithTheServersError)
{
    db::Transaction other(&db);
    other.start();
    db::Query a(&db, &tr), b(&db, &other);
    a.setSql(QStringLiteral("UPDATE CIDADE SET NOME = 'A' WHERE ID = 1"));
    b.setSql(QStringLiteral("UPDATE CIDADE SET NOME = 'B' WHERE ID = 1"));
    EXPECT_EQ(a.exec(), 1);
    try {
        b.exec();
        FAIL() << "the second update did not conflict";
    } catch (const db::Error &e) {
        // A record version conflict: Firebird 3 reports it as a deadlock.
        EXPECT_EQ(e.gdsCode(), isc_deadlock);
        EXPECT_EQ(e.sqlCode(), -913);
        EXPECT_TRUE(e.message().contains(QLatin1String("update conflicts with concurrent update"))) << str(e.message());
    }
    // The loser may go on once the winner is done.
    tr.rollback();
    EXPECT_EQ(b.exec(), 1);
}

TEST_P(DbTransactionTest, CommitRetainingPublishesTheWorkAndKeepsTheTransactionAndItsCursors)
{
    db::Transaction other(&db);
    other.start();
    db::Query ins(&db, &tr);
    ins.setSql(QStringLiteral("INSERT INTO CIDADE (ID, NOME) VALUES (2, 'OLINDA')"));
    ins.exec();
    db::Query cur(&db, &tr);
    cur.setSql(QStringLiteral("SELECT NOME FROM CIDADE ORDER BY ID"));
    cur.open();
    ASSERT_FALSE(cur.eof());

    tr.commitRetaining();
    EXPECT_TRUE(tr.active());
    EXPECT_EQ(count(other), "2");            // committed for everyone
    // The cursor goes on where it was.
    EXPECT_TRUE(cur.isOpen());
    EXPECT_EQ(cur.asString(0), "RECIFE");
    cur.next();
    EXPECT_EQ(cur.asString(0), "OLINDA");
    cur.close();

    // What follows is a new unit of work: a rollback undoes only that.
    db::Query del(&db, &tr);
    del.setSql(QStringLiteral("DELETE FROM CIDADE"));
    EXPECT_EQ(del.exec(), 2);
    tr.rollback();
    EXPECT_EQ(count(other), "2");
    EXPECT_THROW(tr.commitRetaining(), db::Error);   // nothing active
}

TEST_P(DbTransactionTest, RollbackDiscardsAndEndsTheTransaction)
{
    db::Query q(&db, &tr);
    q.setSql(QStringLiteral("DELETE FROM CIDADE"));
    EXPECT_EQ(q.exec(), 1);
    tr.rollback();
    EXPECT_FALSE(tr.active());
    tr.rollback();                           // nothing active: nothing to do
    EXPECT_THROW(tr.commit(), db::Error);    // committing nothing is a fault
    EXPECT_THROW(q.exec(), db::Error);       // the query's transaction is not active
    tr.start();
    EXPECT_EQ(count(tr), "1");
}

TEST_P(DbTransactionTest, EndingATransactionClosesItsCursorsAndClosingTheDatabaseEndsIt)
{
    db::Query q(&db, &tr);
    q.setSql(QStringLiteral("SELECT NOME FROM CIDADE"));
    q.open();
    ASSERT_FALSE(q.eof());
    tr.commit();
    EXPECT_FALSE(q.isOpen());
    EXPECT_TRUE(q.eof());

    tr.start();
    q.open();                                // the prepared statement is still good
    EXPECT_EQ(q.asString(QStringLiteral("NOME")), "RECIFE");
    db.close();
    EXPECT_FALSE(tr.active());
    EXPECT_FALSE(q.isOpen());
    db.open();
    tr.start();
    q.open();                                // prepared again on the new attachment
    EXPECT_EQ(q.asString(0), "RECIFE");
}

ZARVO_OVER_ENGINES(DbTransactionTest);

class DbCreateTest : public ::testing::TestWithParam<Engine> {};

TEST_P(DbCreateTest, CreatesWithPageSizeAndWin1252AndRefusesAnExistingFile)
{
    testsupport::TempDir dir;
    for (int pageSize : { 4096, 8192, 16384 }) {
        const testsupport::TestDatabase t =
            testsupport::databaseAt(dir.filePath(QStringLiteral("p%1.fdb").arg(pageSize)), GetParam());
        db::Database::createDatabase(t.name, t.user, t.password, QStringLiteral("WIN1252"), pageSize);
        db::Database db;
        t.configure(db);
        db.open();
        db::Transaction tr(&db);
        tr.start();
        db::Query q(&db, &tr);
        q.setSql(QStringLiteral("SELECT MON$PAGE_SIZE, (SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$DATABASE) "
                                "AS CS FROM MON$DATABASE"));
        q.open();
        EXPECT_EQ(q.asInt(0), pageSize);
        EXPECT_EQ(q.asString(QStringLiteral("cs")), "WIN1252");
        tr.commit();
        db.close();
        EXPECT_THROW(db::Database::createDatabase(t.name, t.user, t.password), db::Error);
    }
}

TEST_P(DbCreateTest, OpeningAMissingFileFailsWithTheServersMessage)
{
    testsupport::TempDir dir;
    db::Database db;
    testsupport::databaseAt(dir.filePath(QStringLiteral("missing.fdb")), GetParam()).configure(db);
    try {
        db.open();
        FAIL() << "opened a missing file";
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("missing.fdb"))) << str(e.message());
        EXPECT_NE(e.gdsCode(), 0);
    }
    EXPECT_FALSE(db.connected());
}

ZARVO_OVER_ENGINES(DbCreateTest);

TEST(DbLoginTest, ABadPasswordIsRefusedWithoutShowingThePassword)
{
    testsupport::TempDir dir;
    const testsupport::TestDatabase t = testsupport::createDatabase(dir, Engine::Server);
    const QString wrong = QStringLiteral("Wr0ng-Secret-4815");
    db::Database db;
    t.configure(db);
    db.setPassword(wrong);
    try {
        db.open();
        FAIL() << "a bad password was accepted";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.gdsCode(), isc_login);
        EXPECT_TRUE(e.message().contains(QLatin1String("user name and password"))) << str(e.message());
        EXPECT_FALSE(e.message().contains(wrong));
        EXPECT_EQ(std::string(e.what()).find(wrong.toStdString()), std::string::npos);
    }
    db.setPassword(t.password);
    db.open();
    EXPECT_TRUE(db.connected());
}

TEST(DbLoginTest, AnUnknownCharacterSetIsRefusedBeforeConnecting)
{
    db::Database db;
    db.setDatabaseName(QStringLiteral("/nonexistent/x.fdb"));
    db.setCharacterSet(QStringLiteral("KOI8R"));
    try {
        db.open();
        FAIL();
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("KOI8R")));
    }
}
