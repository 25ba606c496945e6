// Queries: parameters and fields of every type the data modules use, text
// in WIN1252, re-binding, statement reuse.
#include "DbFixture.h"

#include <ibase.h>

#include <functional>
#include <vector>

class DbQueryTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ddl(QStringLiteral(
            "CREATE TABLE VALORES ("
            "  ID INTEGER NOT NULL PRIMARY KEY,"
            "  I INTEGER, S SMALLINT, B BIGINT, D DOUBLE PRECISION,"
            "  N2 NUMERIC(15,2), N4 NUMERIC(9,4), N18 NUMERIC(18,4),"
            "  V VARCHAR(40), C CHAR(6), DT DATE, TS TIMESTAMP, TM TIME,"
            "  M BLOB SUB_TYPE TEXT, BOOL_ BOOLEAN);"));
    }

    // Inserts one row with one column bound by `bind`, returns a query on it.
    void insertOne(const QString &column, const std::function<void(db::Query &)> &bind, int id = 1)
    {
        db::Query q(&db, &tr);
        q.setSql(QStringLiteral("INSERT INTO VALORES (ID, %1) VALUES (:ID, :X)").arg(column));
        q.setInt(QStringLiteral("ID"), id);
        bind(q);
        ASSERT_EQ(q.exec(), 1);
    }
    void readOne(db::Query &q, const QString &column, int id = 1)
    {
        q.setDatabase(&db);
        q.setTransaction(&tr);
        q.setSql(QStringLiteral("SELECT %1 FROM VALORES WHERE ID = :ID").arg(column));
        q.setInt(QStringLiteral("ID"), id);
        q.open();
        ASSERT_FALSE(q.eof());
    }
};

TEST_P(DbQueryTest, NullAndEmptyTextAreToldApart)
{
    const QString X = QStringLiteral("X");
    insertOne(QStringLiteral("V"), [&](db::Query &q) { q.setText(X, QString()); }, 1);
    insertOne(QStringLiteral("V"), [&](db::Query &q) { q.setNull(X); }, 2);
    insertOne(QStringLiteral("V"), [&](db::Query &q) { q.setValue(X, QVariant()); }, 3);
    insertOne(QStringLiteral("V"), [&](db::Query &q) { q.setValue(X, QVariant(QString())); }, 4);
    insertOne(QStringLiteral("V"), [&](db::Query &q) { q.setText(X, QStringLiteral("x")); q.setNull(X); }, 5);

    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(ID, ',') FROM (SELECT ID FROM VALORES WHERE V IS NULL ORDER BY ID)")), "2,3,5");
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(ID, ',') FROM (SELECT ID FROM VALORES WHERE V = '' ORDER BY ID)")), "1,4");

    db::Query q(&db, &tr);
    q.setSql(QStringLiteral("SELECT V, I FROM VALORES ORDER BY ID"));
    q.open();
    EXPECT_FALSE(q.isNull(QStringLiteral("v")));
    EXPECT_TRUE(q.asString(0).isEmpty());
    EXPECT_TRUE(q.value(0).isValid());
    EXPECT_TRUE(q.isNull(1));
    q.next();
    EXPECT_TRUE(q.isNull(QStringLiteral("V")));
    EXPECT_FALSE(q.value(QStringLiteral("V")).isValid());
    EXPECT_EQ(q.asString(QStringLiteral("V")), QString());
    EXPECT_EQ(q.asInt(QStringLiteral("I")), 0);
}

TEST_P(DbQueryTest, DatesAndTimestampsGoInAndOutAsSuch)
{
    struct Case { QDate date; QTime time; };
    const Case cases[] = {
        { QDate(1858, 11, 17), QTime(0, 0) },              // Firebird's day 0
        { QDate(1, 1, 1), QTime(0, 0, 0, 1) },
        { QDate(2024, 2, 29), QTime(23, 59, 59, 999) },
        { QDate(9999, 12, 31), QTime(12, 30, 15, 250) },
        { QDate(1500, 4, 22), QTime(6, 0) },
    };
    int id = 0;
    for (const Case &c : cases) {
        ++id;
        db::Query q(&db, &tr);
        q.setSql(QStringLiteral("INSERT INTO VALORES (ID, DT, TS, V) VALUES (:ID, :DT, :TS, :TXT)"));
        q.setInt(QStringLiteral("ID"), id);
        q.setDate(QStringLiteral("DT"), c.date);
        q.setDateTime(QStringLiteral("TS"), QDateTime(c.date, c.time));
        q.setDate(QStringLiteral("TXT"), c.date);     // into text: the server writes it
        ASSERT_EQ(q.exec(), 1);
    }
    id = 0;
    for (const Case &c : cases) {
        ++id;
        SCOPED_TRACE(str(c.date.toString(Qt::ISODate)));
        db::Query q;
        readOne(q, QStringLiteral("DT, TS, V, CAST(TS AS DATE) AS TSD, CAST(DT AS TIMESTAMP) AS DTS"), id);
        EXPECT_EQ(q.asDate(QStringLiteral("DT")), c.date);
        EXPECT_EQ(q.value(QStringLiteral("DT")), QVariant(c.date));
        EXPECT_EQ(q.asDateTime(QStringLiteral("TS")), QDateTime(c.date, c.time));
        EXPECT_EQ(q.value(QStringLiteral("TS")).toDateTime(), QDateTime(c.date, c.time));
        EXPECT_EQ(q.asDate(QStringLiteral("TS")), c.date);
        EXPECT_EQ(q.asDate(QStringLiteral("TSD")), c.date);
        EXPECT_EQ(q.asDateTime(QStringLiteral("DTS")), QDateTime(c.date, QTime(0, 0)));
        EXPECT_EQ(q.asString(QStringLiteral("V")), c.date.toString(QStringLiteral("yyyy-MM-dd")));
        EXPECT_EQ(q.asString(QStringLiteral("DT")), c.date.toString(QStringLiteral("dd/MM/yyyy")));
    }
    // Row after row of one cursor, each stamp twice and then the next: every
    // row reads as its own.
    {
        db::Query q(&db, &tr);
        q.setSql(QStringLiteral("SELECT a.ID, a.TS FROM VALORES a, VALORES b WHERE a.ID <= 5 AND b.ID <= 2 "
                                "ORDER BY a.ID, b.ID"));
        q.open();
        int linhas = 0;
        for (; !q.eof(); q.next(), ++linhas) {
            const Case &c = cases[q.asInt(0) - 1];
            EXPECT_EQ(q.asDateTime(1), QDateTime(c.date, c.time)) << linhas;
            EXPECT_EQ(q.asDate(1), c.date) << linhas;
        }
        EXPECT_EQ(linhas, 10);
    }
    // Invalid values bind NULL.
    insertOne(QStringLiteral("DT"), [](db::Query &q) { q.setDate(QStringLiteral("X"), QDate()); }, 100);
    insertOne(QStringLiteral("TS"), [](db::Query &q) { q.setDateTime(QStringLiteral("X"), QDateTime()); }, 101);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VALORES WHERE ID >= 100 AND DT IS NULL AND TS IS NULL")), "2");
}

TEST_P(DbQueryTest, AccentedPortugueseTextRoundTripsAsWin1252)
{
    const QString texts[] = {
        QStringLiteral("SÃO JOÃO D'ÁGUA"), QStringLiteral("ção"), QStringLiteral("Ññ Üü Çç ÂÊÔ àèìòù º ª"),
        QStringLiteral("€ “aspas” – … ‰"),   // the Windows-1252 range 0x80..0x9F
    };
    int id = 0;
    for (const QString &t : texts) {
        ++id;
        db::Query q(&db, &tr);
        q.setSql(QStringLiteral("INSERT INTO VALORES (ID, V, M) VALUES (:ID, :T, :T)"));
        q.setInt(QStringLiteral("ID"), id);
        q.setText(QStringLiteral("T"), t);
        ASSERT_EQ(q.exec(), 1);
    }
    id = 0;
    for (const QString &t : texts) {
        ++id;
        SCOPED_TRACE(str(t));
        db::Query q;
        readOne(q, QStringLiteral("V, M, CHAR_LENGTH(V) AS CL, OCTET_LENGTH(V) AS OL"), id);
        EXPECT_EQ(q.asString(QStringLiteral("V")), t);
        EXPECT_EQ(q.asString(QStringLiteral("M")), t);
        EXPECT_EQ(q.value(QStringLiteral("M")).toString(), t);
        EXPECT_EQ(q.asInt(QStringLiteral("CL")), t.size());
        EXPECT_EQ(q.asInt(QStringLiteral("OL")), t.size());    // one byte a letter: stored as WIN1252
    }
    // The bytes are Windows-1252's, and text in the SQL itself converts too.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ASCII_VAL(V) FROM VALORES WHERE ID = 2")), "231");
    EXPECT_EQ(scalar(QStringLiteral("SELECT ASCII_VAL(V) FROM VALORES WHERE ID = 4")), "128");
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID FROM VALORES WHERE V = 'SÃO JOÃO D''ÁGUA'")), "1");
    db::Query q(&db, &tr);
    q.setSql(QStringLiteral("SELECT ID FROM VALORES WHERE V = :T"));
    q.setText(QStringLiteral("T"), QStringLiteral("ção"));
    q.open();
    EXPECT_EQ(q.asInt(0), 2);
    // CHAR comes back without its padding.
    insertOne(QStringLiteral("C"), [](db::Query &x) { x.setText(QStringLiteral("X"), QStringLiteral("Ação")); }, 50);
    db::Query c;
    readOne(c, QStringLiteral("C, C || '|' AS RAW"), 50);
    EXPECT_EQ(c.asString(0), QStringLiteral("Ação"));
    EXPECT_EQ(c.asString(1), QStringLiteral("Ação  |"));
}

TEST_P(DbQueryTest, NumericsKeepTheirScale)
{
    struct Case {
        const char *column;
        std::function<void(db::Query &)> bind;
        const char *text;       // asString
        double number;          // asDouble
        qint64 rounded;         // asInt64
    };
    const QString X = QStringLiteral("X");
    const Case cases[] = {
        { "N2", [&](db::Query &q) { q.setNumeric(X, QStringLiteral("123.45")); }, "123.45", 123.45, 123 },
        { "N2", [&](db::Query &q) { q.setNumeric(X, QStringLiteral("-0.05")); }, "-0.05", -0.05, 0 },
        { "N2", [&](db::Query &q) { q.setNumeric(X, QStringLiteral("2.5")); }, "2.50", 2.5, 3 },
        { "N2", [&](db::Query &q) { q.setNumeric(X, QStringLiteral("-2.5")); }, "-2.50", -2.5, -3 },
        { "N2", [&](db::Query &q) { q.setNumeric(X, QStringLiteral("7")); }, "7.00", 7, 7 },
        { "N2", [&](db::Query &q) { q.setNumeric(X, QStringLiteral("1234567890123.45")); }, "1234567890123.45", 1234567890123.45, 1234567890123 },
        { "N2", [&](db::Query &q) { q.setNumeric(X, QStringLiteral("1.005")); }, "1.01", 1.01, 1 },   // the server rounds
        { "N2", [&](db::Query &q) { q.setInt(X, 5); }, "5.00", 5, 5 },
        { "N2", [&](db::Query &q) { q.setDouble(X, 19.99); }, "19.99", 19.99, 20 },
        { "N2", [&](db::Query &q) { q.setText(X, QStringLiteral("12.34")); }, "12.34", 12.34, 12 },
        { "N4", [&](db::Query &q) { q.setNumeric(X, QStringLiteral("0.0001")); }, "0.0001", 0.0001, 0 },
        { "N4", [&](db::Query &q) { q.setNumeric(X, QStringLiteral("-12345.6789")); }, "-12345.6789", -12345.6789, -12346 },
        { "N18", [&](db::Query &q) { q.setNumeric(X, QStringLiteral("99999999999999.9999")); }, "99999999999999.9999", 99999999999999.9999, 100000000000000 },
        { "I", [&](db::Query &q) { q.setNumeric(X, QStringLiteral("42")); }, "42", 42, 42 },
        { "B", [&](db::Query &q) { q.setInt64(X, 9007199254740993LL); }, "9007199254740993", 9007199254740992.0, 9007199254740993LL },
        { "S", [&](db::Query &q) { q.setInt(X, -32768); }, "-32768", -32768, -32768 },
        { "D", [&](db::Query &q) { q.setNumeric(X, QStringLiteral("0.1")); }, "0.1", 0.1, 0 },
    };
    int id = 0;
    for (const Case &c : cases) {
        ++id;
        insertOne(QLatin1String(c.column), c.bind, id);
    }
    id = 0;
    for (const Case &c : cases) {
        ++id;
        SCOPED_TRACE(std::string(c.column) + " " + c.text);
        db::Query q;
        readOne(q, QLatin1String(c.column), id);
        EXPECT_EQ(q.asString(0), QLatin1String(c.text));
        EXPECT_DOUBLE_EQ(q.asDouble(0), c.number);
        EXPECT_EQ(q.asInt64(0), c.rounded);
    }
    // A value out of the column's range is the server's error.
    db::Query q(&db, &tr);
    q.setSql(QStringLiteral("INSERT INTO VALORES (ID, S) VALUES (1000, :X)"));
    q.setInt(X, 40000);
    EXPECT_THROW(q.exec(), db::Error);
}

TEST_P(DbQueryTest, TextColumnsReadAsNumbersOrNameTheField)
{
    db::Query q(&db, &tr);
    q.setSql(QStringLiteral("SELECT CAST(' 42 ' AS VARCHAR(10)) AS T1, CAST('2.5' AS CHAR(5)) AS T2, "
                            "CAST('abc' AS VARCHAR(10)) AS T3 FROM RDB$DATABASE"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.asInt64(0), 42);
    EXPECT_DOUBLE_EQ(q.asDouble(0), 42.0);
    EXPECT_DOUBLE_EQ(q.asDouble(1), 2.5);
    EXPECT_THROW(q.asInt64(1), db::Error);     // not a whole number
    const struct {
        std::function<void()> read;
        const char *message;
    } faults[] = {
        { [&] { q.asInt64(2); }, "'abc' of field T3 is not an integer" },
        { [&] { q.asDouble(2); }, "'abc' of field T3 is not a number" },
    };
    for (const auto &f : faults) {
        try {
            f.read();
            ADD_FAILURE() << "no error for " << f.message;
        } catch (const db::Error &e) {
            EXPECT_EQ(e.message(), QLatin1String(f.message));
        }
    }
}

TEST_P(DbQueryTest, TextBindsAgainstColumnsOfOtherTypes)
{
    const QString X = QStringLiteral("X");
    insertOne(QStringLiteral("I"), [&](db::Query &q) { q.setText(X, QStringLiteral(" 42 ")); }, 1);
    insertOne(QStringLiteral("DT"), [&](db::Query &q) { q.setText(X, QStringLiteral("2024-02-29")); }, 2);
    insertOne(QStringLiteral("TS"), [&](db::Query &q) { q.setText(X, QStringLiteral("2024-02-29 10:20:30")); }, 3);
    insertOne(QStringLiteral("BOOL_"), [&](db::Query &q) { q.setText(X, QStringLiteral("true")); }, 4);
    insertOne(QStringLiteral("V"), [&](db::Query &q) { q.setInt(X, 77); }, 5);
    insertOne(QStringLiteral("V"), [&](db::Query &q) { q.setNumeric(X, QStringLiteral("-1.50")); }, 6);
    db::Query q;
    readOne(q, QStringLiteral("I"), 1);
    EXPECT_EQ(q.asInt(0), 42);
    readOne(q, QStringLiteral("DT"), 2);
    EXPECT_EQ(q.asDate(0), QDate(2024, 2, 29));
    readOne(q, QStringLiteral("TS"), 3);
    EXPECT_EQ(q.asDateTime(0), QDateTime(QDate(2024, 2, 29), QTime(10, 20, 30)));
    readOne(q, QStringLiteral("BOOL_"), 4);
    EXPECT_EQ(q.value(0), QVariant(true));
    readOne(q, QStringLiteral("V"), 5);
    EXPECT_EQ(q.asString(0), "77");
    EXPECT_EQ(q.asInt(0), 77);
    readOne(q, QStringLiteral("V"), 6);
    EXPECT_EQ(q.asString(0), "-1.50");

    db::Query bad(&db, &tr);
    bad.setSql(QStringLiteral("INSERT INTO VALORES (ID, I) VALUES (9, :X)"));
    bad.setText(X, QStringLiteral("abc"));
    try {
        bad.exec();
        FAIL();
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("conversion error"))) << str(e.message());
    }
    // Text longer than the column is the server's truncation error.
    bad.setSql(QStringLiteral("INSERT INTO VALORES (ID, V) VALUES (9, :X)"));
    bad.setText(X, QString(41, u'a'));
    try {
        bad.exec();
        FAIL();
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("truncation"))) << str(e.message());
    }
}

TEST_P(DbQueryTest, ParameterNamesRepeatAndAreNotFoundInsideLiteralsOrComments)
{
    db::Query q(&db, &tr);
    q.setSql(QStringLiteral("INSERT INTO VALORES (ID, I, B, V) VALUES (:Id, :n, :N * 2, ':n' || :txt) -- :gone"));
    EXPECT_EQ(q.paramNames(), QStringList({ QStringLiteral("Id"), QStringLiteral("n"), QStringLiteral("txt") }));
    q.setInt(QStringLiteral("ID"), 1);
    q.setInt(QStringLiteral("N"), 21);
    q.setText(QStringLiteral("Txt"), QStringLiteral("/*x*/"));
    EXPECT_EQ(q.exec(), 1);

    db::Query r(&db, &tr);
    r.setSql(QStringLiteral("SELECT I, B, V AS \"a:b\" /* :c */ FROM VALORES WHERE ID = :id AND (I = :n OR B = :n)"));
    EXPECT_EQ(r.paramNames(), QStringList({ QStringLiteral("id"), QStringLiteral("n") }));
    r.setInt(QStringLiteral("id"), 1);
    r.setInt(QStringLiteral("n"), 42);
    r.open();
    ASSERT_FALSE(r.eof());
    EXPECT_EQ(r.asInt(QStringLiteral("I")), 21);
    EXPECT_EQ(r.asInt64(QStringLiteral("b")), 42);
    EXPECT_EQ(r.asString(QStringLiteral("a:b")), ":n/*x*/");
    EXPECT_EQ(r.fieldName(2), "a:b");
    EXPECT_EQ(r.fieldIndex(QStringLiteral("A:B")), 2);     // names match in any case
    EXPECT_EQ(r.fieldIndex(QStringLiteral("i")), 0);
    EXPECT_THROW(r.asString(QStringLiteral("MISSING")), db::Error);
    EXPECT_THROW(r.setInt(QStringLiteral("missing"), 1), db::Error);
    // Names written as Latin-1 find the same fields, in any case and order,
    // asked again and again as a reader asks them row after row.
    for (int vez = 0; vez < 2; ++vez) {
        EXPECT_EQ(r.asString(QLatin1String("i")), "21");
        EXPECT_EQ(r.asString(QLatin1String("A:B")), ":n/*x*/");
        EXPECT_EQ(r.asString(QLatin1String("B")), "42");
        EXPECT_EQ(r.asString(QLatin1String("I")), "21");
    }
    EXPECT_THROW(r.asString(QLatin1String("missing")), db::Error);
    r.next();
    EXPECT_TRUE(r.eof());
}

TEST_P(DbQueryTest, ReboundToAnotherConnectionAndTransaction)
{
    db::Query q(&db, &tr);
    q.setSql(QStringLiteral("INSERT INTO VALORES (ID, V) VALUES (:ID, :V)"));
    q.setInt(QStringLiteral("ID"), 1);
    q.setText(QStringLiteral("V"), QStringLiteral("first"));
    q.exec();

    db::Transaction tr2(&db);                // the same connection, another transaction
    tr2.start();
    q.setTransaction(&tr2);
    q.setInt(QStringLiteral("ID"), 2);
    q.exec();
    tr2.commit();                            // only row 2 is committed
    tr.rollback();

    db::Database other;
    openSecond(other);
    db::Transaction tr3(&other);
    tr3.start();
    db::Query check(&other, &tr3);
    check.setSql(QStringLiteral("SELECT LIST(ID) FROM VALORES"));
    check.open();
    EXPECT_EQ(check.asString(0), "2");

    q.setTransaction(&tr3);                  // tr3 is not on the query's connection
    EXPECT_THROW(q.exec(), db::Error);
    q.setDatabase(&other);                   // prepared again there
    q.setInt(QStringLiteral("ID"), 3);
    q.setText(QStringLiteral("V"), QStringLiteral("third"));
    EXPECT_EQ(q.exec(), 1);
    tr3.commit();
    EXPECT_EQ(q.database(), &other);

    db::Query byTransaction(nullptr, &tr);   // the connection comes from the transaction
    tr.start();
    byTransaction.setSql(QStringLiteral("SELECT LIST(V, ',') FROM (SELECT V FROM VALORES ORDER BY ID)"));
    byTransaction.open();
    EXPECT_EQ(byTransaction.asString(0), "first,third");
}

TEST_P(DbQueryTest, OnePreparedStatementServesManyExecutions)
{
    // The attachment's statements, counted from a fresh transaction each time.
    auto statements = [&](const char *like) {
        db::Transaction mon(&db);
        mon.start();
        return scalar(QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION "
                                     "AND MON$SQL_TEXT LIKE '%1%'").arg(QLatin1String(like)), &mon).toInt();
    };
    db::Query q(&db, &tr);
    q.setSql(QStringLiteral("INSERT INTO VALORES (ID, V, N2) VALUES (:ID, :V, :N)"));
    for (int i = 1; i <= 20; ++i) {
        q.setInt(QStringLiteral("ID"), i);
        // The binding's types change from row to row.
        if (i % 3 == 0)
            q.setInt(QStringLiteral("V"), i);
        else
            q.setText(QStringLiteral("V"), QString(i, u'v'));
        if (i % 2)
            q.setDouble(QStringLiteral("N"), i / 4.0);
        else
            q.setNumeric(QStringLiteral("N"), QStringLiteral("%1.125").arg(i));
        ASSERT_EQ(q.exec(), 1);
    }
    EXPECT_EQ(statements("INSERT INTO VALORES%"), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(N2) FROM VALORES")), "136.30");
    EXPECT_EQ(scalar(QStringLiteral("SELECT V FROM VALORES WHERE ID = 3")), "3");
    EXPECT_EQ(scalar(QStringLiteral("SELECT CHAR_LENGTH(V) FROM VALORES WHERE ID = 20")), "20");
    q.setSql(QStringLiteral("DELETE FROM VALORES WHERE ID > :ID"));
    q.setInt(QStringLiteral("ID"), 10);
    EXPECT_EQ(q.exec(), 10);
    EXPECT_EQ(statements("INSERT INTO VALORES%"), 0);
}

TEST_P(DbQueryTest, KeptSelectsServeAgainWhenTheirTextComesBack)
{
    // The attachment's statements of a text, the monitoring query left out.
    auto statements = [&](const char *like) {
        db::Transaction mon(&db);
        mon.start();
        return scalar(QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION "
                                     "AND MON$SQL_TEXT LIKE '%1%' AND MON$SQL_TEXT NOT LIKE '%MON$%'")
                          .arg(QLatin1String(like)),
                      &mon)
            .toInt();
    };
    {
        db::Query ins(&db, &tr);
        ins.setSql(QStringLiteral("INSERT INTO VALORES (ID, V) VALUES (:ID, :V)"));
        for (int i = 1; i <= 3; ++i) {
            ins.setInt(QStringLiteral("ID"), i);
            ins.setText(QStringLiteral("V"), QString(i, u'v'));
            ins.exec();
        }
    }
    {
        db::Query q(&db, &tr);
        for (int volta = 0; volta < 2; ++volta) {
            for (int i = 1; i <= 3; ++i) {
                q.setKeptSql(QStringLiteral("SELECT V FROM VALORES WHERE ID = :ID AND %1 = %1").arg(i));
                q.setInt(QStringLiteral("ID"), i);
                q.open();
                EXPECT_EQ(q.asString(QStringLiteral("V")), QString(i, u'v'));
            }
        }
        EXPECT_EQ(statements("SELECT V FROM VALORES WHERE ID = % AND"), 3);
        // A text set the plain way is not kept, nor is what is not a select;
        // those kept stay.
        q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM VALORES"));
        q.open();
        q.setKeptSql(QStringLiteral("DELETE FROM VALORES WHERE ID = :ID"));
        q.setInt(QStringLiteral("ID"), 3);
        EXPECT_EQ(q.exec(), 1);
        q.setKeptSql(QStringLiteral("SELECT V FROM VALORES WHERE ID = :ID AND 1 = 1"));
        EXPECT_EQ(statements("SELECT COUNT(*) AS N FROM VALORES"), 0);
        EXPECT_EQ(statements("DELETE FROM VALORES%"), 0);
        EXPECT_EQ(statements("SELECT V FROM VALORES WHERE ID = % AND"), 3);
        // The parameters of a text taken back are its own, cleared.
        q.setInt(QStringLiteral("ID"), 3);
        q.open();
        EXPECT_TRUE(q.eof());
        q.setInt(QStringLiteral("ID"), 1);
        q.open();
        EXPECT_EQ(q.asString(QStringLiteral("V")), QStringLiteral("v"));
        // A change of metadata on the connection frees them first.
        q.setSql(QStringLiteral("SELECT 0 AS Z FROM RDB$DATABASE"));
        tr.commit();
        tr.start();
        db::Query ddl(&db, &tr);
        ddl.setSql(QStringLiteral("CREATE INDEX IDX_VALORES_V ON VALORES (V)"));
        ddl.exec();
        tr.commit();
        tr.start();
        EXPECT_EQ(statements("SELECT V FROM VALORES WHERE ID = % AND"), 0);
        // More texts than are kept: the oldest are freed.
        for (int i = 0; i < 80; ++i) {
            q.setKeptSql(QStringLiteral("SELECT %1 AS N FROM RDB$DATABASE").arg(i));
            q.open();
            EXPECT_EQ(q.asString(QStringLiteral("N")), QString::number(i));
        }
        EXPECT_EQ(statements("SELECT % AS N FROM RDB$DATABASE"), 65);
    }
    // They end with the query.
    EXPECT_EQ(statements("SELECT % AS N FROM RDB$DATABASE"), 0);
}

// A key dropped and added again through the connection while its other
// queries hold statements prepared on the table (a look-up read to its end,
// an insert): the change is not refused for the table being in use, and the
// queries run again afterwards.
TEST_P(DbQueryTest, AChangeOfKeysWaitsForNoStatementTheConnectionHoldsPrepared)
{
    ddl(QStringLiteral("CREATE TABLE CHAVES (ID INTEGER NOT NULL, V VARCHAR(10), CONSTRAINT PKCHAVES PRIMARY KEY (ID));"));
    tr.start();
    db::Query ins(&db, &tr);
    ins.setSql(QStringLiteral("INSERT INTO CHAVES (ID, V) VALUES (:ID, :V)"));
    ins.setInt(QStringLiteral("ID"), 1);
    ins.setText(QStringLiteral("V"), QStringLiteral("a"));
    ASSERT_EQ(ins.exec(), 1);
    db::Query busca(&db, &tr);
    busca.setSql(QStringLiteral("SELECT V FROM CHAVES WHERE ID = :ID"));
    busca.setInt(QStringLiteral("ID"), 1);
    busca.open();
    ASSERT_EQ(busca.asString(0), QStringLiteral("a"));
    busca.next();
    busca.close();
    tr.commit();

    for (const char *sql : {"ALTER TABLE CHAVES DROP CONSTRAINT PKCHAVES",
                            "ALTER TABLE CHAVES ADD CONSTRAINT PKCHAVES PRIMARY KEY (ID)"}) {
        SCOPED_TRACE(sql);
        db::Transaction t(&db);
        t.start();
        db::Query q(&db, &t);
        q.setSql(QLatin1String(sql));
        EXPECT_NO_THROW(q.exec());
        t.commit();
    }

    tr.start();
    ins.setInt(QStringLiteral("ID"), 2);
    ins.setText(QStringLiteral("V"), QStringLiteral("b"));
    EXPECT_EQ(ins.exec(), 1);
    busca.setInt(QStringLiteral("ID"), 2);
    busca.open();
    EXPECT_EQ(busca.asString(0), QStringLiteral("b"));
    busca.close();
    // The key holds again.
    ins.setInt(QStringLiteral("ID"), 2);
    EXPECT_THROW(ins.exec(), db::Error);
    tr.rollback();
}

TEST_P(DbQueryTest, StatementsThatReturnOneRowAndPrepareErrors)
{
    db::Query q(&db, &tr);
    q.setSql(QStringLiteral("INSERT INTO VALORES (ID, V) VALUES (:ID, 'r') RETURNING ID * 10 AS TEN, V"));
    q.setInt(QStringLiteral("ID"), 7);
    EXPECT_EQ(q.exec(), 1);
    EXPECT_EQ(q.asInt(QStringLiteral("TEN")), 70);
    EXPECT_EQ(q.asString(QStringLiteral("V")), "r");

    q.setSql(QStringLiteral("SELECT * FROM NAO_EXISTE"));
    try {
        q.open();
        FAIL();
    } catch (const db::Error &e) {
        EXPECT_EQ(e.sqlCode(), -204);
        EXPECT_TRUE(e.message().contains(QLatin1String("Table unknown"))) << str(e.message());
        EXPECT_TRUE(e.message().contains(QLatin1String("NAO_EXISTE")));
    }
    q.setSql(QStringLiteral("SELECT ID FROM VALORES WHERE ID = 999"));
    q.open();
    EXPECT_TRUE(q.eof());
    EXPECT_TRUE(q.isNull(0));         // no row: every field reads as null
    EXPECT_EQ(q.asInt(QStringLiteral("ID")), 0);
}

// A failing definition reports the general "unsuccessful metadata update"
// first; the codes after it, kept in order, say which object was missing.
TEST_P(DbQueryTest, FailedDefinitionsKeepEveryCodeOfTheStatus)
{
    // Constraint ... does not exist: no named constant in the client headers.
    constexpr long constraintNotFound = 336068738;
    const struct {
        const char *sql;
        QList<long> codes;
    } cases[] = {
        { "ALTER TABLE VALORES DROP CONSTRAINT PK_NAO_EXISTE",
          { isc_no_meta_update, isc_dsql_alter_table_failed, constraintNotFound } },
        { "DROP INDEX IDX_NAO_EXISTE", { isc_no_meta_update, isc_dsql_drop_index_failed, isc_dyn_index_not_found } },
        { "ALTER INDEX IDX_NAO_EXISTE ACTIVE",
          { isc_no_meta_update, isc_dsql_alter_index_failed, isc_dyn_index_not_found } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        db::Query q(&db, &tr);
        q.setSql(QString::fromLatin1(c.sql));
        try {
            q.exec();
            FAIL();
        } catch (const db::Error &e) {
            EXPECT_EQ(e.gdsCodes(), c.codes);
            EXPECT_EQ(e.gdsCode(), isc_no_meta_update);
        }
    }
    db::Query q(&db, &tr);
    q.setSql(QStringLiteral("ALTER TABLE NAO_EXISTE DROP CONSTRAINT PK_NAO_EXISTE"));
    try {
        q.exec();
        FAIL();
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.gdsCodes().contains(isc_dsql_table_not_found));
    }
}

TEST_P(DbQueryTest, DescribesItsColumnsOncePrepared)
{
    db::Query q(&db, &tr);
    q.setSql(QStringLiteral("SELECT ID, V, C, N2, B, DT, TS, M, D AS DUPLO FROM VALORES"));
    q.prepare();
    ASSERT_EQ(q.fieldCount(), 9);
    struct Case { int index; const char *name; unsigned type; int scale; unsigned length; bool nullable; };
    const Case cases[] = {
        { 0, "ID", SQL_LONG, 0, 4, false },      { 1, "V", SQL_VARYING, 0, 40, true },
        { 2, "C", SQL_TEXT, 0, 6, true },        { 3, "N2", SQL_INT64, -2, 8, true },
        { 4, "B", SQL_INT64, 0, 8, true },       { 5, "DT", SQL_TYPE_DATE, 0, 4, true },
        { 6, "TS", SQL_TIMESTAMP, 0, 8, true },  { 7, "M", SQL_BLOB, 0, 8, true },
        { 8, "DUPLO", SQL_DOUBLE, 0, 8, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const db::Query::FieldInfo f = q.fieldInfo(c.index);
        EXPECT_EQ(f.name, QLatin1String(c.name));
        EXPECT_EQ(f.sqlType, c.type);
        EXPECT_EQ(f.scale, c.scale);
        EXPECT_EQ(f.length, c.length);
        EXPECT_EQ(f.nullable, c.nullable);
    }
    EXPECT_EQ(q.fieldInfo(1).charset, 53u);   // WIN1252
    EXPECT_EQ(q.fieldInfo(7).subType, 1);     // text blob
    EXPECT_THROW(q.fieldInfo(9), db::Error);
}

// The trace that lets a measurement replay a routine's executions: every
// execution with the values bound at that moment, each move of a cursor to
// its next row, and the transaction boundaries that took effect, in order;
// nothing once the listener is gone.
TEST_P(DbQueryTest, TheTraceGivesEachExecutionWithItsValuesAndTheTransactionBoundaries)
{
    std::vector<db::TraceEvent> eventos;
    db::setTraceListener([&eventos](const db::TraceEvent &e) { eventos.push_back(e); });
    struct Para {
        ~Para() { db::setTraceListener({}); }
    } para;
    tr.rollback();
    tr.rollback();   // not active: nothing happens, nothing is traced
    tr.start();
    db::Query q(&db, &tr);
    q.setSql(QStringLiteral("INSERT INTO VALORES (ID, V, N2, DT, I) VALUES (:ID, :V, :N, :DT, :I)"));
    q.setInt(QStringLiteral("ID"), 7);
    q.setText(QStringLiteral("v"), QStringLiteral("ação"));
    q.setNumeric(QStringLiteral("N"), QStringLiteral("12.50"));
    q.setDate(QStringLiteral("DT"), QDate(2015, 7, 1));
    q.exec();
    q.setSql(QStringLiteral("SELECT V FROM VALORES WHERE ID = :ID"));
    q.setInt(QStringLiteral("ID"), 7);
    q.open();
    q.next(); // past its one row: the move is traced where it happened
    q.next(); // the cursor is gone: nothing fetched, nothing traced
    q.setInt(QStringLiteral("ID"), 8);
    q.open();
    tr.commit();

    using K = db::TraceEvent::Kind;
    ASSERT_EQ(eventos.size(), 7u);
    const K tipos[] = {K::Rollback, K::Start, K::Execute, K::Execute, K::Fetch, K::Execute, K::Commit};
    for (size_t i = 0; i < eventos.size(); ++i) {
        EXPECT_EQ(eventos[i].kind, tipos[i]) << i;
        EXPECT_EQ(eventos[i].database, &db) << i;
        EXPECT_EQ(eventos[i].transaction, &tr) << i;
    }
    const db::TraceEvent &insert = eventos[2];
    EXPECT_TRUE(insert.sql.startsWith(QLatin1String("INSERT INTO VALORES")));
    ASSERT_EQ(insert.params.size(), 5);
    EXPECT_EQ(insert.params[0].first, QStringLiteral("ID"));
    EXPECT_EQ(insert.params[0].second.toLongLong(), 7);
    EXPECT_EQ(insert.params[1].second, QVariant(QStringLiteral("ação")));
    EXPECT_EQ(insert.params[2].second, QVariant(QStringLiteral("12.50")));
    EXPECT_EQ(insert.params[3].second, QVariant(QDate(2015, 7, 1)));
    EXPECT_FALSE(insert.params[4].second.isValid()) << "a parameter never set is NULL";
    // Each execution of one statement with the values of that moment.
    EXPECT_EQ(eventos[3].params[0].second.toLongLong(), 7);
    EXPECT_EQ(eventos[4].sql, eventos[3].sql);
    EXPECT_TRUE(eventos[4].params.isEmpty());
    EXPECT_EQ(eventos[5].params[0].second.toLongLong(), 8);

    // Replayed through setValue, the values write the same row again.
    tr.start();
    db::Query r(&db, &tr);
    r.setSql(insert.sql);
    for (const auto &[nome, valor] : insert.params)
        r.setValue(nome, nome == QLatin1String("ID") ? QVariant(9) : valor);
    r.exec();
    EXPECT_EQ(scalar(QStringLiteral("SELECT V || '|' || N2 || '|' || DT || '|' || COALESCE(I, -1) FROM VALORES "
                                    "WHERE ID = 9")),
              QStringLiteral("ação|12.50|2015-07-01|-1"));

    db::setTraceListener({});
    const size_t antes = eventos.size();
    tr.commit();
    tr.start();
    EXPECT_EQ(eventos.size(), antes);
}

ZARVO_OVER_ENGINES(DbQueryTest);

// Text the connection's WIN1252 cannot hold: composed first, so that a
// letter with a combining accent is stored as the accented letter; any other
// character refuses the statement, naming the parameter, and nothing is
// stored, neither in a short text nor in a text blob.
TEST_P(DbQueryTest, TextIsComposedAndACharacterTheSetCannotHoldRefusesTheStatement)
{
    const struct {
        const char *caso;
        QString nome;
        QString guardado;   // empty: refused
        QString caractere;  // the one the refusal names
    } casos[] = {
        {"composed", QStringLiteral("São Paulo"), QStringLiteral("São Paulo"), {}},
        {"decomposed", QStringLiteral("Sa\u0303o Paulo"), QStringLiteral("São Paulo"), {}},
        {"decomposed upper case, long run", QStringLiteral("HOSPITAL MUNICIPAL DE SA\u0303O JOA\u0303O"),
         QStringLiteral("HOSPITAL MUNICIPAL DE SÃO JOÃO"), {}},
        {"Polish", QStringLiteral("ŁÓDŹ"), {}, QStringLiteral("Ł")},
        {"Japanese after eight held characters", QStringLiteral("POSTO DE 日本語"), {}, QStringLiteral("日")},
        {"a combining mark with no composed form", QStringLiteral("Ma\u0330o"), {}, QStringLiteral("\u0330")},
        {"outside the basic plane", QStringLiteral("Posto \U0001F600"), {}, QStringLiteral("\U0001F600")},
    };
    int id = 0;
    for (const auto &c : casos) {
        for (const char *coluna : {"V", "M"}) {
            SCOPED_TRACE(std::string(c.caso) + " in " + coluna);
            ++id;
            const QString &valor = c.nome;
            const QString &guardado = c.guardado;
            db::Query q(&db, &tr);
            q.setSql(QStringLiteral("INSERT INTO VALORES (ID, %1) VALUES (:ID, :nome_fanta)").arg(QLatin1String(coluna)));
            q.setInt(QStringLiteral("ID"), id);
            q.setText(QStringLiteral("nome_fanta"), valor);
            if (!guardado.isEmpty()) {
                ASSERT_EQ(q.exec(), 1);
                EXPECT_EQ(scalar(QStringLiteral("SELECT TRIM(%1) FROM VALORES WHERE ID = %2")
                                     .arg(QLatin1String(coluna)).arg(id)),
                          guardado);
                continue;
            }
            try {
                q.exec();
                ADD_FAILURE() << "stored";
            } catch (const db::TextError &e) {
                EXPECT_EQ(e.parameter(), QStringLiteral("nome_fanta"));
                EXPECT_EQ(e.character(), c.caractere);
                EXPECT_TRUE(e.message().contains(QStringLiteral("nome_fanta"))) << str(e.message());
            }
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VALORES WHERE ID = %1").arg(id)), "0");
            // The same query takes a value it can hold afterwards.
            q.setText(QStringLiteral("nome_fanta"), QStringLiteral("Lodz"));
            EXPECT_EQ(q.exec(), 1);
        }
    }
    // A look-up is composed alike: the decomposed name finds the stored one.
    db::Query q(&db, &tr);
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM VALORES WHERE V = :nome"));
    q.setText(QStringLiteral("nome"), QStringLiteral("Sa\u0303o Paulo"));
    q.open();
    EXPECT_EQ(q.asInt(0), 2);
}
