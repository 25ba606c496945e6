// The script runner and the scanning of SQL text it shares with queries.
#include "DbFixture.h"
#include "FbInternal.h"

// Checks how SQL text is scanned and encoded, then how whole scripts run against a database. The
// plain tests need no connection: each feeds literal text to a function and compares the result
// with a table of expected values. The DbScriptTest cases run scripts through db::Script on the
// fixture's db and tr, then look at the return value, the statement count, the failed statement
// and the state of tr. Several of them roll back and start tr again before querying, because what
// a fresh transaction still sees must have been committed by the run.
TEST(DbSqlTextTest, ScriptsSplitAtSemicolonsOutsideQuotesAndComments)
{
    struct Case { const char *text; QStringList statements; };
    const Case cases[] = {
        { "", {} },
        { " ;; \n ; ", {} },
        { "A; B", { "A", "B" } },
        { "SELECT ';' FROM X;", { "SELECT ';' FROM X" } },
        { "SELECT 'it''s; ok' FROM X; Y", { "SELECT 'it''s; ok' FROM X", "Y" } },
        { "CREATE TABLE \"A;B\" (I INT);", { "CREATE TABLE \"A;B\" (I INT)" } },
        { "-- a; comment\nA;\n/* b; c */ B /* d; */;", { "A", "B /* d; */" } },
        { "-- only a comment;\n/* and ; another */", {} },
        { "A -- trailing; comment\n; B", { "A -- trailing; comment", "B" } },
        { "INSERT INTO T VALUES ('SÃO; JOÃO')", { "INSERT INTO T VALUES ('SÃO; JOÃO')" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(db::Script::split(QString::fromUtf8(c.text)), c.statements);
    }
}

TEST(DbSqlTextTest, NamedParametersBecomePositions)
{
    struct Case {
        const char *sql;
        const char *sent;
        QStringList names;
        // One entry per "?" in the sent text, holding the index in names of the parameter that
        // fills it.
        std::vector<int> positions;
    };
    // Names match without regard to case and keep their first spelling: ":x, :X, :y" gives names x
    // and y with positions 0, 0, 1, so one value fills two places. In an EXECUTE BLOCK only the
    // header's ":P" becomes "?"; the one after AS belongs to the body and is sent untouched.
    const Case cases[] = {
        { "SELECT * FROM T", "SELECT * FROM T", {}, {} },
        { "SELECT * FROM T WHERE A = :A AND B = :b", "SELECT * FROM T WHERE A = ? AND B = ?", { "A", "b" }, { 0, 1 } },
        { "UPDATE T SET A = :x, B = :X WHERE C = :y", "UPDATE T SET A = ?, B = ? WHERE C = ?", { "x", "y" }, { 0, 0, 1 } },
        { "SELECT ':a', \":b\", x FROM T -- :c\nWHERE d = :d /* :e */",
          "SELECT ':a', \":b\", x FROM T -- :c\nWHERE d = ? /* :e */", { "d" }, { 0 } },
        { "SELECT 'it'':s' FROM T WHERE A=:A_1$", "SELECT 'it'':s' FROM T WHERE A=?", { "A_1$" }, { 0 } },
        { "SELECT :a||:b FROM T", "SELECT ?||? FROM T", { "a", "b" }, { 0, 1 } },
        // Bodies of procedures and blocks name their variables with ":".
        { "CREATE TRIGGER X FOR T BEFORE INSERT AS BEGIN NEW.A = :v; END",
          "CREATE TRIGGER X FOR T BEFORE INSERT AS BEGIN NEW.A = :v; END", {}, {} },
        { "EXECUTE BLOCK (P INTEGER = :P) RETURNS (R INTEGER) AS BEGIN R = :P; SUSPEND; END",
          "EXECUTE BLOCK (P INTEGER = ?) RETURNS (R INTEGER) AS BEGIN R = :P; SUSPEND; END", { "P" }, { 0 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        const db::detail::ParsedSql p = db::detail::translateParams(QString::fromUtf8(c.sql));
        EXPECT_EQ(p.sql, QString::fromUtf8(c.sent));
        EXPECT_EQ(p.names, c.names);
        EXPECT_EQ(p.positions, c.positions);
    }
}

TEST(DbSqlTextTest, KnowsTheInsertsThatStoreOneRow)
{
    struct Case { const char *sql; bool one; };
    // The word VALUES decides only where it is SQL: inside a string or a quoted table name it
    // counts for nothing. A SELECT nested within the VALUES list still stores one row, while a
    // SELECT as the source may store many.
    const Case cases[] = {
        { "INSERT INTO T (A, B) VALUES (?, ?)", true },
        { "  insert into T values (1)", true },
        { "INSERT INTO T DEFAULT VALUES", true },
        { "INSERT INTO T (A) VALUES ((SELECT MAX(A) FROM T))", true },
        { "INSERT INTO T (A) SELECT A FROM U", false },
        { "INSERT INTO T SELECT * FROM U WHERE X = 'VALUES'", false },
        { "INSERT INTO \"VALUES\" SELECT 1 FROM RDB$DATABASE", false },
        { "UPDATE T SET A = 1", false },
        { "/* VALUES */ DELETE FROM T", false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(db::detail::insertsOneRow(QString::fromUtf8(c.sql)), c.one);
    }
}

TEST(DbSqlTextTest, Win1252ConvertsEveryByteBothWays)
{
    db::detail::Charset cs;
    ASSERT_TRUE(db::detail::Charset::lookup(QStringLiteral("win1252"), &cs));
    QByteArray all;
    // Byte 0 is left out, so byte b stands at index b - 1 in both the bytes and the decoded text.
    for (int b = 1; b < 256; ++b)
        all.append(char(b));
    const QString text = cs.decode(all.constData(), int(all.size()));
    // Equal sizes mean each byte became exactly one UTF-16 unit, which the index check below
    // relies on.
    EXPECT_EQ(text.size(), all.size());
    EXPECT_EQ(cs.encode(text), all);
    EXPECT_EQ(text.indexOf(QChar(0x20AC)), 0x80 - 1);                       // € is 0x80
    EXPECT_EQ(cs.encode(QStringLiteral("ção")), QByteArray("\xE7\xE3o"));
    qsizetype bad = -1;
    EXPECT_TRUE(cs.encode(QStringLiteral("S日"), &bad).isNull());      // not in the set: refused, never '?'
    // The position reported is that of the character refused: in this two-character text the first
    // one fits and index 1 does not.
    EXPECT_EQ(bad, 1);
    // Each special character at each place of a run (the long runs go eight at a time).
    for (const auto &[ch, byte] : { std::pair{ QChar(0x20AC), '\x80' }, std::pair{ QChar(0x65E5), '?' },
                                    std::pair{ QChar(0x00E7), '\xE7' }, std::pair{ QChar(0x0081), '\x81' } }) {
        // The lengths fall below, on and between multiples of eight: 19, for example, is two full
        // groups and a tail of three. With every position tried, the special character lands in
        // each slot of a group and of a tail.
        for (int length : { 1, 5, 8, 11, 16, 19, 40 }) {
            for (int at = 0; at < length; ++at) {
                QString t(length, u'a');
                t[at] = ch;
                QByteArray want(length, 'a');
                want[at] = byte;
                qsizetype onde = -1;
                const QByteArray got = cs.encode(t, &onde);
                // Here '?' only marks the character the set lacks; it is never expected as output.
                // The result must be null and the position must be exact, even deep in a long run.
                if (byte == '?') {
                    EXPECT_TRUE(got.isNull()) << length << " " << at;
                    EXPECT_EQ(onde, at) << length << " " << at;
                } else {
                    EXPECT_EQ(got, want) << length << " " << at;
                    EXPECT_EQ(cs.decode(want.constData(), int(want.size())), t) << length << " " << at;
                }
            }
        }
    }
}

// Adds nothing to DbTest; a type of its own gives these parameterized tests their own suite name.
class DbScriptTest : public DbTest {};

TEST_P(DbScriptTest, RunsStatementByStatementAndStopsAtTheFailingOne)
{
    const QString script = QStringLiteral(
        "/* the cities */\n"
        "CREATE TABLE CIDADE (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40));\n"
        "-- rows, one with a ';' in its name\n"
        "INSERT INTO CIDADE VALUES (1, 'SÃO JOÃO D''ÁGUA; PB');\n"
        ";\n"
        "INSERT INTO CIDADE VALUES (2, 'ção');\n"
        "INSERT INTO ESTADO VALUES (1);\n"
        "INSERT INTO CIDADE VALUES (3, 'never');\n");
    db::Script s(&db, &tr);
    EXPECT_FALSE(s.run(script));
    // The CREATE and two INSERTs count. The lone ";" is no statement, and the one that failed is
    // not counted.
    EXPECT_EQ(s.statementsRun(), 3);
    EXPECT_EQ(s.failedStatement(), "INSERT INTO ESTADO VALUES (1)");
    EXPECT_TRUE(s.errorMessage().contains(QLatin1String("Table unknown"))) << str(s.errorMessage());
    EXPECT_TRUE(s.errorMessage().contains(QLatin1String("ESTADO")));
    // The DDL was committed as it went; the inserts after it wait in the
    // transaction for the caller.
    EXPECT_TRUE(tr.active());
    // Both rows are visible because the failure did not undo the inserts before it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(NOME, '|') FROM (SELECT NOME FROM CIDADE ORDER BY ID)")),
              QStringLiteral("SÃO JOÃO D'ÁGUA; PB|ção"));
    tr.rollback();
    tr.start();
    // A count of 0 proves two things: the table outlived the rollback, or the query would fail,
    // and the rows did not.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CIDADE")), "0");
}

TEST_P(DbScriptTest, WithoutAutoCommitEverythingStaysInTheTransaction)
{
    db::Script s(&db, &tr);
    s.setAutoCommitDdl(false);
    EXPECT_TRUE(s.run(QStringLiteral("CREATE TABLE A (I INTEGER); CREATE TABLE B (I INTEGER);")));
    EXPECT_EQ(s.statementsRun(), 2);
    tr.rollback();
    tr.start();
    // The system table is asked because selecting from A itself would raise an error once the
    // table is gone.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN ('A', 'B')")), "0");

    // An explicit COMMIT in the script commits and goes on.
    EXPECT_TRUE(s.run(QStringLiteral("CREATE TABLE A (I INTEGER); COMMIT WORK; INSERT INTO A VALUES (5); commit;")));
    // The two commits count as statements, whatever their case or the optional WORK.
    EXPECT_EQ(s.statementsRun(), 4);
    EXPECT_TRUE(tr.active());
    tr.rollback();
    tr.start();
    // The row survives the rollback, so the final lower-case commit stored it; tr was active again
    // only because the run restarted it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT I FROM A")), "5");

    db::Transaction idle(&db);
    // This transaction was never started. The run does not start it by itself and reports the
    // refusal by returning false.
    EXPECT_FALSE(db::Script(&db, &idle).run(QStringLiteral("SELECT 1 FROM RDB$DATABASE")));
}

// A database whose transactions refuse to start (a start trigger raises)
// once the script's DDL is committed: the caller gets its transaction back
// active whenever the database lets one start, and a failed run either way.
TEST_P(DbScriptTest, AFailedRestartAfterADdlCommitGivesTheCallerItsTransactionBack)
{
    ddl(QStringLiteral("CREATE EXCEPTION RECUSADA 'start refused'; CREATE SEQUENCE RECUSAS;"));
    {
        // Trigger bodies hold ";", which the script runner splits at.
        db::Transaction t(&db);
        t.start();
        db::Query q(&db, &t);
        // Created inactive so that the setup's own transactions can start. Sequences are not
        // undone by a rollback: the first start after activation draws 1 and is refused, the next
        // draws 2 and passes.
        q.setSql(QStringLiteral("CREATE TRIGGER RECUSA_UMA INACTIVE ON TRANSACTION START AS BEGIN "
                                "IF (GEN_ID(RECUSAS, 1) = 1) THEN EXCEPTION RECUSADA; END"));
        q.exec();
        q.setSql(QStringLiteral("CREATE TRIGGER RECUSA_TODAS INACTIVE ON TRANSACTION START AS BEGIN "
                                "EXCEPTION RECUSADA; END"));
        q.exec();
        t.commit();
    }
    struct Case {
        const char *statement;  // the DDL after which starts are refused
        bool activeAfter;
    };
    // The order matters: once the second trigger is active the database starts no more
    // transactions, so that case must come last.
    const Case cases[] = {
        { "ALTER TRIGGER RECUSA_UMA ACTIVE", true },      // the first start after the commit
        { "ALTER TRIGGER RECUSA_TODAS ACTIVE", false },   // every start (nothing starts after it)
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.statement);
        const QString statement = QLatin1String(c.statement);
        db::Script s(&db, &tr);
        // The flag gives each case its own table, CIDADE1 then CIDADE0, since the first one stays
        // committed. The final INSERT must not be reached in either case.
        EXPECT_FALSE(s.run(QStringLiteral("CREATE TABLE CIDADE%1 (ID INTEGER);\n").arg(int(c.activeAfter))
                           + statement + QStringLiteral(";\nINSERT INTO CIDADE1 VALUES (1);")));
        // Unlike a statement that fails by itself, the ALTER is counted: it ran and was committed,
        // and only the restart after it failed. It is still the one named as failed.
        EXPECT_EQ(s.statementsRun(), 2);
        EXPECT_EQ(s.failedStatement(), statement);
        EXPECT_TRUE(s.errorMessage().contains(QLatin1String("start refused"))) << str(s.errorMessage());
        EXPECT_TRUE(db.connected());
        EXPECT_EQ(tr.active(), c.activeAfter);
        if (c.activeAfter) {
            // The table is there and empty: its DDL was committed and the run stopped before the
            // INSERT.
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CIDADE1")), "0");
        } else {
            // Starting by hand is refused as well, so the inactive transaction comes from the
            // database's refusal and not from the run giving up early.
            EXPECT_THROW(tr.start(), db::Error);
        }
    }
}

ZARVO_OVER_ENGINES(DbScriptTest);
