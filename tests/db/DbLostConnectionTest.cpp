// A connection whose attachment goes away under it (the server stopped, the
// attachment shut down): the failure says so, the connection knows it is no
// longer connected, and open() connects again; the transactions and queries
// bound to it fail cleanly meanwhile and work again once it is back.
#include "DbFixture.h"

#include <ibase.h>

namespace {

const QList<long> kGoneCodes = { isc_network_error, isc_net_read_err, isc_net_write_err,
                                 isc_lost_db_connection, isc_conn_lost, isc_att_shutdown };

bool saysGone(const db::Error &e)
{
    for (long code : e.gdsCodes())
        if (kGoneCodes.contains(code))
            return true;
    return false;
}

// A registry table with one committed row.
void makeTable(db::Database &db)
{
    db::Transaction t(&db);
    t.start();
    db::Script s(&db, &t);
    ASSERT_TRUE(s.run(QStringLiteral("CREATE TABLE CIDADE (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40));"
                                     "INSERT INTO CIDADE VALUES (1, 'RECIFE');")))
        << str(s.errorMessage());
    t.commit();
}

QString names(db::Database &db, db::Transaction &t)
{
    db::Query q(&db, &t);
    q.setSql(QStringLiteral("SELECT LIST(NOME, '|') FROM (SELECT NOME FROM CIDADE ORDER BY ID)"));
    q.open();
    return q.asString(0);
}

// What every object bound to a lost connection must do: fail with an
// error, or do nothing, never crash nor report the old state.
void expectEverythingDropped(db::Database &db, db::Transaction &writer, db::Transaction &reader,
                             db::Query &insert, db::Query &cursor)
{
    EXPECT_FALSE(db.connected());
    EXPECT_TRUE(db.lost());
    EXPECT_FALSE(writer.active());
    EXPECT_FALSE(reader.active());
    EXPECT_FALSE(cursor.isOpen());
    EXPECT_TRUE(cursor.eof());
    EXPECT_THROW(cursor.next(), db::Error);
    EXPECT_THROW(insert.exec(), db::Error);
    EXPECT_THROW(writer.commit(), db::Error);
    EXPECT_NO_THROW(writer.rollback());
    EXPECT_THROW(reader.start(), db::Error);
    db::Script script(&db, &writer);
    EXPECT_FALSE(script.run(QStringLiteral("DELETE FROM CIDADE")));
    EXPECT_NO_THROW(db.close());
}

} // namespace

// The test server is killed while a transaction holds an uncommitted row
// and another has a cursor open; it is then started again.
TEST(DbLostConnectionTest, AKilledServerLosesTheConnectionAndOpenConnectsAgain)
{
    testsupport::FbServer &server = testsupport::FbServer::instance();
    testsupport::TempDir dir;
    const testsupport::TestDatabase t = testsupport::createDatabase(dir, Engine::Server);
    db::Database db;
    t.configure(db);
    db.open();
    makeTable(db);
    EXPECT_FALSE(db.lost());

    db::Transaction writer(&db), reader(&db);
    writer.start();
    reader.start();
    db::Query insert(&db, &writer);
    insert.setSql(QStringLiteral("INSERT INTO CIDADE (ID, NOME) VALUES (:ID, :NOME)"));
    insert.setInt(QStringLiteral("ID"), 2);
    insert.setText(QStringLiteral("NOME"), QStringLiteral("OLINDA"));
    EXPECT_EQ(insert.exec(), 1);
    db::Query cursor(&db, &reader);
    cursor.setSql(QStringLiteral("SELECT NOME FROM CIDADE"));
    cursor.open();
    ASSERT_FALSE(cursor.eof());

    server.kill();

    insert.setInt(QStringLiteral("ID"), 3);
    insert.setText(QStringLiteral("NOME"), QStringLiteral("CARUARU"));
    try {
        insert.exec();
        FAIL() << "a statement ran on a killed server";
    } catch (const db::Error &e) {
        EXPECT_TRUE(saysGone(e)) << str(e.message());
    }
    expectEverythingDropped(db, writer, reader, insert, cursor);

    // While the server is down, connecting again fails and changes nothing.
    EXPECT_THROW(db.open(), db::Error);
    EXPECT_FALSE(db.connected());
    EXPECT_TRUE(db.lost());

    testsupport::FbServer::instance();
    ASSERT_EQ(server.host(), t.name.section(u':', 0, 0)) << "the server came back on another port";
    db.open();
    EXPECT_TRUE(db.connected());
    EXPECT_FALSE(db.lost());
    writer.start();
    reader.start();
    EXPECT_EQ(insert.exec(), 1);                        // prepared again, parameters kept
    cursor.open();
    EXPECT_EQ(cursor.asString(0), "RECIFE");            // the uncommitted row went with the server
    writer.commit();
    EXPECT_EQ(names(db, reader), "RECIFE|CARUARU");
    reader.commit();
    db.close();
}

// The database ends an attachment (as the administrator does through
// MON$ATTACHMENTS): the same. Embedded only: the Firebird 3.0 server now and
// then leaves a request on an attachment that it ended unanswered for ever,
// which a test run cannot wait for.
class DbEndedAttachmentTest : public DbTest {};

TEST_P(DbEndedAttachmentTest, AnAttachmentEndedByTheDatabaseIsLostAndOpenConnectsAgain)
{
    makeTable(db);
    db::Transaction reader(&db);
    reader.start();
    db::Query insert(&db, &tr);
    insert.setSql(QStringLiteral("INSERT INTO CIDADE (ID, NOME) VALUES (:ID, 'OLINDA')"));
    insert.setInt(QStringLiteral("ID"), 2);
    EXPECT_EQ(insert.exec(), 1);
    db::Query cursor(&db, &reader);
    cursor.setSql(QStringLiteral("SELECT NOME FROM CIDADE"));
    cursor.open();
    const QString id = scalar(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));

    {
        db::Database admin;
        openSecond(admin);
        db::Transaction at(&admin);
        at.start();
        db::Query kill(&admin, &at);
        kill.setSql(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID"));
        kill.setInt64(QStringLiteral("ID"), id.toLongLong());
        EXPECT_EQ(kill.exec(), 1);
        at.commit();
    }

    try {
        insert.setInt(QStringLiteral("ID"), 3);
        insert.exec();
        FAIL() << "a statement ran on an attachment that was ended";
    } catch (const db::Error &e) {
        EXPECT_TRUE(saysGone(e)) << str(e.message());
    }
    expectEverythingDropped(db, tr, reader, insert, cursor);

    db.open();
    EXPECT_FALSE(db.lost());
    tr.start();
    EXPECT_EQ(insert.exec(), 1);
    tr.commit();
    tr.start();
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(ID) FROM CIDADE")), "1,3");
    EXPECT_NE(scalar(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")), id);
}

// Other failures keep the connection: a constraint violation, an error of
// arithmetic.
class DbOrdinaryFailureTest : public DbTest {};

TEST_P(DbOrdinaryFailureTest, OrdinaryFailuresLeaveTheConnectionAsItWas)
{
    makeTable(db);
    db::Query q(&db, &tr);
    q.setSql(QStringLiteral("INSERT INTO CIDADE (ID, NOME) VALUES (1, 'DUPLICADA')"));
    EXPECT_THROW(q.exec(), db::Error);
    q.setSql(QStringLiteral("SELECT 1 / 0 FROM RDB$DATABASE"));
    EXPECT_THROW(q.open(), db::Error);
    EXPECT_TRUE(db.connected());
    EXPECT_FALSE(db.lost());
    EXPECT_TRUE(tr.active());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CIDADE")), "1");
}

ZARVO_OVER_ENGINES(DbOrdinaryFailureTest);
INSTANTIATE_TEST_SUITE_P(Engines, DbEndedAttachmentTest, ::testing::Values(Engine::Embedded), engineParamName);
