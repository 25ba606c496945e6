// Dropping and rebuilding the keys and indexes on real databases: fresh main
// and history databases built from the table catalogue, the routines of
// TdmMain run on them, and the result read back from the server's own
// catalogue.
#include "Folders.h"
#include "TestSupport.h"
#include "uDmMain.h"
#include "uSchema.h"
#include "uSchemaChaves.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QSet>

using namespace keys;

namespace {

// What the server holds of one constraint or index.
struct Held {
    QString table;
    QString columns;   // "A,B" in key order
    QString refTable;  // foreign keys: the referenced table
    QString rules;     // foreign keys: "delete/update" rules as the server names them
    bool active = true;
    bool unique = false;
    bool descending = false;
};

struct Catalogue {
    QMap<QString, Held> primaryKeys;
    QMap<QString, Held> foreignKeys;
    QMap<QString, Held> indexes;   // the indexes the lists name (not those behind constraints)
};

QString segments(db::Database &base, db::Transaction &tr, const QString &index)
{
    db::Query q(&base, &tr);
    q.setSql(QStringLiteral("select trim(rdb$field_name) from rdb$index_segments where rdb$index_name = :i "
                            "order by rdb$field_position"));
    q.setText(QStringLiteral("i"), index);
    QStringList out;
    for (q.open(); !q.eof(); q.next())
        out << q.asString(0);
    q.close();
    return out.join(QLatin1Char(','));
}

Catalogue readCatalogue(db::Database &base)
{
    Catalogue c;
    db::Transaction tr(&base);
    tr.start();
    db::Query q(&base, &tr);
    q.setSql(QStringLiteral(
        "select trim(rc.rdb$constraint_name), trim(rc.rdb$constraint_type), trim(rc.rdb$relation_name), "
        "trim(rc.rdb$index_name), trim(ref.rdb$delete_rule), trim(ref.rdb$update_rule), "
        "trim(uq.rdb$relation_name) "
        "from rdb$relation_constraints rc "
        "left join rdb$ref_constraints ref on ref.rdb$constraint_name = rc.rdb$constraint_name "
        "left join rdb$relation_constraints uq on uq.rdb$constraint_name = ref.rdb$const_name_uq "
        "where rc.rdb$constraint_type in ('PRIMARY KEY', 'FOREIGN KEY')"));
    struct Row {
        QString name, type, table, index, del, upd, ref;
    };
    QList<Row> rows;
    for (q.open(); !q.eof(); q.next())
        rows.append({q.asString(0), q.asString(1), q.asString(2), q.asString(3), q.asString(4), q.asString(5),
                     q.asString(6)});
    q.close();
    for (const Row &r : rows) {
        Held h;
        h.table = r.table;
        h.columns = segments(base, tr, r.index);
        if (r.type == QLatin1String("PRIMARY KEY")) {
            c.primaryKeys.insert(r.name, h);
        } else {
            h.refTable = r.ref;
            h.rules = r.del + QLatin1Char('/') + r.upd;
            c.foreignKeys.insert(r.name, h);
        }
    }
    q.setSql(QStringLiteral(
        "select trim(i.rdb$index_name), trim(i.rdb$relation_name), coalesce(i.rdb$index_inactive, 0), "
        "coalesce(i.rdb$unique_flag, 0), coalesce(i.rdb$index_type, 0) from rdb$indices i "
        "where coalesce(i.rdb$system_flag, 0) = 0 and not exists (select 1 from rdb$relation_constraints rc "
        "where rc.rdb$index_name = i.rdb$index_name)"));
    QList<QPair<QString, Held>> ix;
    for (q.open(); !q.eof(); q.next()) {
        Held h;
        h.table = q.asString(1);
        h.active = q.asInt(2) == 0;
        h.unique = q.asInt(3) != 0;
        h.descending = q.asInt(4) != 0;
        ix.append({q.asString(0), h});
    }
    q.close();
    for (auto &[name, h] : ix) {
        h.columns = segments(base, tr, name);
        c.indexes.insert(name, h);
    }
    tr.commit();
    return c;
}

QString cols(const char *list) { return columnList(list).join(QLatin1Char(',')).toUpper(); }
QString up(const char *s) { return QString::fromLatin1(s).toUpper(); }

QString rulesOf(Cascade c)
{
    const bool del = c == Cascade::Delete || c == Cascade::DeleteUpdate;
    const bool upd = c == Cascade::Update || c == Cascade::DeleteUpdate;
    return QString::fromLatin1(del ? "CASCADE" : "RESTRICT") + QLatin1Char('/')
           + QString::fromLatin1(upd ? "CASCADE" : "RESTRICT");
}

void expectPrimaryKeys(const Catalogue &c, std::span<const PrimaryKey> list)
{
    EXPECT_EQ(c.primaryKeys.size(), qsizetype(list.size()));
    for (const PrimaryKey &pk : list) {
        ASSERT_TRUE(c.primaryKeys.contains(up(pk.name))) << pk.name;
        const Held &h = c.primaryKeys[up(pk.name)];
        EXPECT_EQ(h.table, up(pk.table)) << pk.name;
        EXPECT_EQ(h.columns, cols(pk.columns)) << pk.name;
    }
}

void expectForeignKeys(const Catalogue &c)
{
    EXPECT_EQ(c.foreignKeys.size(), 121);
    for (const ForeignKey &fk : foreignKeys()) {
        ASSERT_TRUE(c.foreignKeys.contains(up(fk.name))) << fk.name;
        const Held &h = c.foreignKeys[up(fk.name)];
        EXPECT_EQ(h.table, up(fk.table)) << fk.name;
        EXPECT_EQ(h.columns, cols(fk.columns)) << fk.name;
        EXPECT_EQ(h.refTable, up(fk.refTable)) << fk.name;
        EXPECT_EQ(h.rules, rulesOf(fk.cascade)) << fk.name;
    }
}

void expectIndexes(const Catalogue &c, std::span<const Index> list)
{
    EXPECT_EQ(c.indexes.size(), qsizetype(list.size()));
    for (const Index &ix : list) {
        ASSERT_TRUE(c.indexes.contains(up(ix.name))) << ix.name;
        const Held &h = c.indexes[up(ix.name)];
        EXPECT_EQ(h.table, up(ix.table)) << ix.name;
        EXPECT_EQ(h.columns, cols(ix.columns)) << ix.name;
        EXPECT_TRUE(h.active) << ix.name;
        EXPECT_FALSE(h.unique) << ix.name;
        EXPECT_FALSE(h.descending) << ix.name;
    }
}

void expectMainComplete(db::Database &base)
{
    const Catalogue c = readCatalogue(base);
    expectPrimaryKeys(c, primaryKeys());
    expectForeignKeys(c);
    expectIndexes(c, indexes());
}

void expectHistoryComplete(db::Database &base)
{
    const Catalogue c = readCatalogue(base);
    expectPrimaryKeys(c, historyPrimaryKeys());
    EXPECT_TRUE(c.foreignKeys.isEmpty());
    expectIndexes(c, historyIndexes());
}

void execSql(db::Database &base, const QString &sql)
{
    db::Transaction tr(&base);
    tr.start();
    db::Query q(&base, &tr);
    q.setSql(sql);
    q.exec();
    tr.commit();
}

int countRows(db::Database &base, const QString &sql)
{
    db::Transaction tr(&base);
    tr.start();
    db::Query q(&base, &tr);
    q.setSql(sql);
    q.open();
    const int n = q.asInt(0);
    q.close();
    tr.commit();
    return n;
}

// Empty main and history databases with every table, built once from the
// catalogue and copied for each test.
class Templates {
public:
    static Templates &instance()
    {
        static Templates t;
        return t;
    }
    QString mainFile() const { return m_dir.filePath(QStringLiteral("VOLK.GDB")); }
    QString historyFile() const { return m_dir.filePath(QStringLiteral("VOLKH.GDB")); }
    QString error;

private:
    Templates()
    {
        build(mainFile(), schema::Base::Principal);
        build(historyFile(), schema::Base::Historico);
    }
    void build(const QString &file, schema::Base base)
    {
        const testsupport::TestDatabase t = testsupport::databaseAt(file);
        db::Database::createDatabase(t.name, t.user, t.password);
        db::Database d;
        t.configure(d);
        d.open();
        QString e;
        if (!schema::CriaTabelas(d, base, &e))
            error += e;
        d.close();
    }
    testsupport::TempDir m_dir;
};

class KeysRebuild : public ::testing::Test {
protected:
    void SetUp() override
    {
        Templates &t = Templates::instance();
        ASSERT_TRUE(t.error.isEmpty()) << qPrintable(t.error);
        ASSERT_TRUE(QFile::copy(t.mainFile(), m_dir.filePath(QStringLiteral("VOLK.GDB"))));
        ASSERT_TRUE(QFile::copy(t.historyFile(), m_dir.filePath(QStringLiteral("VOLKH.GDB"))));
        platform::setProgramDir(m_dir.path());
        m_dm = std::make_unique<TdmMain>();
        testsupport::databaseAt(m_dir.filePath(QStringLiteral("VOLK.GDB"))).configure(m_dm->ibDbMain);
        testsupport::databaseAt(m_dir.filePath(QStringLiteral("VOLKH.GDB"))).configure(m_dm->ibDbHistorico);
        m_dm->ibDbMain.open();
        m_dm->ibDbHistorico.open();
    }
    void TearDown() override
    {
        if (m_dm) {
            m_dm->ibDbMain.close();
            m_dm->ibDbHistorico.close();
        }
        m_dm.reset();
        platform::setProgramDir(QString());
    }

    // The chain of the upgrade and the base load on new databases.
    bool buildAll()
    {
        return m_dm->CriaPKs() && m_dm->CriaFKs() && m_dm->RecriaIDXs() && m_dm->RecriaPKsH()
               && m_dm->RecriaIDXsH();
    }

    // The entries of the error log, each without its date and version lines.
    QStringList logEntries() const
    {
        QFile f(m_dir.filePath(QStringLiteral("zarvo_erro.log")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QString text = QString::fromLatin1(f.readAll());
        QStringList out;
        for (QString entry : text.split(QString(88, QLatin1Char('=')) + QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            // "\r\n", date, "Versão: 3.1.70", message, "", separator
            const int start = entry.indexOf(QStringLiteral("3.1.70\r\n"));
            entry = entry.mid(start + 8);
            entry.chop(4); // the message's line end and the empty line
            out << entry;
        }
        return out;
    }

    db::Database &mainDb() { return m_dm->ibDbMain; }
    db::Database &historyDb() { return m_dm->ibDbHistorico; }

    testsupport::TempDir m_dir;
    std::unique_ptr<TdmMain> m_dm;
};

} // namespace

// New databases get every key and index that the lists name, with the
// columns, order, cascades and states of the lists.
TEST_F(KeysRebuild, NewDatabasesGetEveryKeyAndIndex)
{
    ASSERT_TRUE(buildAll());
    expectMainComplete(mainDb());
    expectHistoryComplete(historyDb());
    EXPECT_TRUE(logEntries().isEmpty());
}

// The template builder's function yields the same databases.
TEST_F(KeysRebuild, BuilderFunctionMatchesTheRoutines)
{
    ASSERT_TRUE(createKeysAndIndexes(mainDb(), historyDb()));
    expectMainComplete(mainDb());
    expectHistoryComplete(historyDb());
    EXPECT_TRUE(logEntries().isEmpty());
}

// The history synchronisation's chain, twice in a row, on databases that
// have their keys: everything drops, everything comes back.
TEST_F(KeysRebuild, DropAndRebuildTwice)
{
    ASSERT_TRUE(buildAll());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(m_dm->ExcluiFKs());
        EXPECT_TRUE(readCatalogue(mainDb()).foreignKeys.isEmpty());
        ASSERT_TRUE(m_dm->ExcluiPKs());
        EXPECT_TRUE(readCatalogue(mainDb()).primaryKeys.isEmpty());
        ASSERT_TRUE(m_dm->CriaPKs());
        ASSERT_TRUE(m_dm->CriaFKs());
        ASSERT_TRUE(m_dm->RecriaIDXs());
        ASSERT_TRUE(m_dm->RecriaPKsH());
        ASSERT_TRUE(m_dm->RecriaIDXsH());
        expectMainComplete(mainDb());
        expectHistoryComplete(historyDb());
    }
    EXPECT_TRUE(logEntries().isEmpty());
}

// Dropping what is not there is no failure.
TEST_F(KeysRebuild, DropsOnDatabasesWithoutKeysSucceed)
{
    EXPECT_TRUE(m_dm->ExcluiFKs());
    EXPECT_TRUE(m_dm->ExcluiPKs());
    EXPECT_TRUE(m_dm->RecriaIDXs());     // skips the 186 drops, creates all
    EXPECT_TRUE(m_dm->RecriaIDXsH());    // skips the 113 drops, creates all
    EXPECT_TRUE(m_dm->RecriaPKsH());     // the 55 drops fail silently
    EXPECT_TRUE(logEntries().isEmpty());
    const Catalogue c = readCatalogue(mainDb());
    EXPECT_TRUE(c.primaryKeys.isEmpty());
    EXPECT_TRUE(c.foreignKeys.isEmpty());
    expectIndexes(c, indexes());
    expectHistoryComplete(historyDb());
}

// A table that is not there has no keys to drop: its drops are passed over.
TEST_F(KeysRebuild, DropsOnAMissingTableSucceed)
{
    ASSERT_TRUE(buildAll());
    ASSERT_TRUE(m_dm->ExcluiFKs());
    execSql(mainDb(), QStringLiteral("DROP TABLE ACESSOSUSUARIO"));
    EXPECT_TRUE(m_dm->ExcluiFKs());
    EXPECT_TRUE(m_dm->ExcluiPKs());
    EXPECT_TRUE(logEntries().isEmpty());
    EXPECT_TRUE(readCatalogue(mainDb()).primaryKeys.isEmpty());
}

// Adding keys that exist stops at the first statement with one log entry and
// touches no other table.
TEST_F(KeysRebuild, CriaPKsOnKeyedDatabaseFailsAtTheFirstKey)
{
    ASSERT_TRUE(m_dm->CriaPKs());
    execSql(mainDb(), QStringLiteral("ALTER TABLE LPRAX005 DROP CONSTRAINT PKLPRAX005"));
    EXPECT_FALSE(m_dm->CriaPKs());
    const QStringList log = logEntries();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith(
        QStringLiteral("uDmMain 1002 ALTER TABLE LPRAX004 ADD CONSTRAINT PKLPRAX004 PRIMARY KEY (UNIDADE_ID);\r")))
        << qPrintable(log[0]);
    EXPECT_GT(log[0].size(), 90);   // the server's message follows
    const Catalogue c = readCatalogue(mainDb());
    EXPECT_EQ(c.primaryKeys.size(), 130);
    EXPECT_FALSE(c.primaryKeys.contains(QStringLiteral("PKLPRAX005")));
}

// Primary keys go in list order with the establishment key last: with the
// foreign keys in place the drop stops at the first referenced key, after
// the unreferenced ones before it went and before PKLPRAX004 was touched.
TEST_F(KeysRebuild, ExcluiPKsStopsAtAReferencedKey)
{
    ASSERT_TRUE(buildAll());
    EXPECT_FALSE(m_dm->ExcluiPKs());
    const QStringList log = logEntries();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("uDmMain 1001 ALTER TABLE GPRAX001 DROP CONSTRAINT PKGPRAX001;\r")))
        << qPrintable(log[0]);
    const Catalogue c = readCatalogue(mainDb());
    for (const char *gone : {"PKACESSOSUSUARIO", "PKBLOQUEIOFUNCOES", "PKVOLKDESABILITADO"})
        EXPECT_FALSE(c.primaryKeys.contains(QLatin1String(gone))) << gone;
    EXPECT_TRUE(c.primaryKeys.contains(QStringLiteral("PKGPRAX001")));
    EXPECT_TRUE(c.primaryKeys.contains(QStringLiteral("PKLPRAX004")));
    EXPECT_EQ(c.primaryKeys.size(), 128);
}

// A satellite row without its establishment stops CriaFKs at that table's
// key; the keys before it stay.
TEST_F(KeysRebuild, CriaFKsStopsAtAViolatedKey)
{
    ASSERT_TRUE(m_dm->CriaPKs());
    execSql(mainDb(), QStringLiteral("insert into lprax006 (unidade_id, codatprest, cod_conven) "
                                     "values ('3550300000001', '01', '01')"));
    EXPECT_FALSE(m_dm->CriaFKs());
    const QStringList log = logEntries();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith(QStringLiteral(
        "uDmMain 106 - ALTER TABLE LPRAX006 ADD CONSTRAINT FKLPRAX006_1 FOREIGN KEY (UNIDADE_ID) REFERENCES "
        "LPRAX004 (UNIDADE_ID) ON DELETE CASCADE ON UPDATE CASCADE; : ")))
        << qPrintable(log[0]);
    const Catalogue c = readCatalogue(mainDb());
    EXPECT_EQ(c.foreignKeys.size(), 13);
    for (int i = 0; i < 13; ++i)
        EXPECT_TRUE(c.foreignKeys.contains(up(foreignKeys()[i].name))) << foreignKeys()[i].name;
}

// After a drop and rebuild the keys hold: orphans are refused, deletes and
// key changes of an establishment reach its satellites, and a professional
// of a team cannot be deleted while the team names him.
TEST_F(KeysRebuild, RebuiltKeysAreEnforced)
{
    ASSERT_TRUE(buildAll());
    ASSERT_TRUE(m_dm->ExcluiFKs() && m_dm->ExcluiPKs());
    ASSERT_TRUE(buildAll());

    const QString orphan = QStringLiteral("insert into lprax002 (unidade_id, cod_leito, codtpleito) "
                                          "values ('3550300000001', '01', '1')");
    EXPECT_THROW(execSql(mainDb(), orphan), db::Error);
    EXPECT_THROW(execSql(mainDb(), QStringLiteral("insert into lprax004 (unidade_id) values (null)")), db::Error);

    execSql(mainDb(), QStringLiteral("insert into nprax001 (cod_leito) values ('01')"));
    execSql(mainDb(), QStringLiteral("insert into lprax004 (unidade_id) values ('3550300000001')"));
    EXPECT_THROW(execSql(mainDb(), QStringLiteral("insert into lprax004 (unidade_id) values ('3550300000001')")),
                 db::Error);
    execSql(mainDb(), orphan);
    execSql(mainDb(), QStringLiteral("update lprax004 set unidade_id = '3550300000002'"));
    EXPECT_EQ(countRows(mainDb(), QStringLiteral("select count(*) from lprax002 where unidade_id = '3550300000002'")),
              1);
    execSql(mainDb(), QStringLiteral("delete from lprax004"));
    EXPECT_EQ(countRows(mainDb(), QStringLiteral("select count(*) from lprax002")), 0);

    execSql(mainDb(), QStringLiteral("insert into lprax018 (prof_id) values ('P1')"));
    execSql(mainDb(), QStringLiteral("insert into lprax037 (cod_mun, cod_area, seq_equipe) values ('355030', '0001', 1)"));
    execSql(mainDb(), QStringLiteral("insert into lprax038 (cod_mun, cod_area, seq_equipe, prof_id) "
                                     "values ('355030', '0001', 1, 'P1')"));
    EXPECT_THROW(execSql(mainDb(), QStringLiteral("delete from lprax018")), db::Error);
    execSql(mainDb(), QStringLiteral("update lprax018 set prof_id = 'P2'"));
    EXPECT_EQ(countRows(mainDb(), QStringLiteral("select count(*) from lprax038 where prof_id = 'P2'")), 1);
    execSql(mainDb(), QStringLiteral("delete from lprax037"));
    EXPECT_EQ(countRows(mainDb(), QStringLiteral("select count(*) from lprax038")), 0);
}

// Reference rows with a doubled key leave that history key out, silently.
TEST_F(KeysRebuild, RecriaPKsHPassesOverDuplicateRows)
{
    execSql(historyDb(), QStringLiteral("insert into nprax001 (cod_leito) values ('01')"));
    execSql(historyDb(), QStringLiteral("insert into nprax001 (cod_leito) values ('01')"));
    EXPECT_TRUE(m_dm->RecriaPKsH());
    const Catalogue c = readCatalogue(historyDb());
    EXPECT_EQ(c.primaryKeys.size(), 54);
    EXPECT_FALSE(c.primaryKeys.contains(QStringLiteral("PKNPRAX001")));
    EXPECT_TRUE(logEntries().isEmpty());
}

// A registry copy without its closing competence stops RecriaIDXsH at that
// table's index with one log entry.
TEST_F(KeysRebuild, RecriaIDXsHStopsAtAMissingColumn)
{
    execSql(historyDb(), QStringLiteral("ALTER TABLE LPRAX004 DROP CMPT_FIM"));
    EXPECT_FALSE(m_dm->RecriaIDXsH());
    const QStringList log = logEntries();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith(QStringLiteral(
        "uDmMain - RecriaIDXsH - 001 - CREATE INDEX LPRAX004_IDX1 ON LPRAX004 (UNIDADE_ID, CMPT_FIM);\r")))
        << qPrintable(log[0]);
    const Catalogue c = readCatalogue(historyDb());
    EXPECT_EQ(c.indexes.size(), 1);
    EXPECT_TRUE(c.indexes.contains(QStringLiteral("LPRAX002_IDX1")));
}

// A closed connection is a failure of the routine, logged, never a throw.
TEST_F(KeysRebuild, ClosedConnectionFailsWithALogEntry)
{
    mainDb().close();
    EXPECT_FALSE(m_dm->ExcluiFKs());
    const QStringList log = logEntries();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("uDmMain 105 - ALTER TABLE ACESSOSUSUARIO DROP CONSTRAINT "
                                                 "FKACESSOSUSUARIO_1; : ")));
}
