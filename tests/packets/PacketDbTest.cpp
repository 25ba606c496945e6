// XML data packets of query results, on a fresh embedded database in a
// temporary folder.
#include "PacketFixtures.h"

#include "FbDatabase.h"
#include "support/TestSupport.h"
#include "uPacoteXml.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace fixtures;
using packet::Field;
using packet::FieldType;

namespace {

class PacketDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        testsupport::createDatabase(dir, testsupport::Engine::Embedded, QStringLiteral("PACOTES.GDB"))
            .configure(database);
        database.open();
        tr.setDatabase(&database);
        tr.start();
        exec(QString::fromLatin1(estabTableDdl()));
        tr.commit();
        tr.start();
        insertFixtureRows();
        tr.commit();
        tr.start();
        query.setDatabase(&database);
        query.setTransaction(&tr);
        packet::setMessageHandler([this](const QString &m) { messages << m; });
    }
    void TearDown() override
    {
        packet::setMessageHandler(nullptr);
        query.close();
        if (tr.active())
            tr.rollback();
        database.close();
    }

    void exec(const QString &sql)
    {
        db::Query q(&database, &tr);
        q.setSql(sql);
        q.exec();
    }

    void insertFixtureRows()
    {
        db::Query q(&database, &tr);
        q.setSql(QStringLiteral(
            "insert into teste_estab (unidade_id, statusmov, nome_fanta, qt_leitos, qtde, total, valor,"
            " dt_validacao, data_atu, nu_latitude, obs) values (:unidade_id, :statusmov, :nome_fanta,"
            " :qt_leitos, :qtde, :total, :valor, :dt_validacao, :data_atu, :nu_latitude, :obs)"));
        const QList<Field> fields = estabFields();
        for (const packet::Row &row : estabRows()) {
            for (int i = 0; i < fields.size(); ++i) {
                const QString name = fields[i].name.toLower();
                if (!row[i].isValid())
                    q.setNull(name);
                else if (fields[i].type == FieldType::Fixed)
                    q.setNumeric(name, row[i].toString());
                else
                    q.setValue(name, row[i]);
            }
            q.exec();
        }
    }

    QByteArray exportQuery(const QString &sql, const QString &name = QStringLiteral("t.xml"))
    {
        query.setSql(sql);
        const QString path = dir.filePath(name);
        if (!ExportaXml(query, path))
            return QByteArray();
        return readAll(path);
    }

    testsupport::TempDir dir;
    db::Database database;
    db::Transaction tr;
    db::Query query;
    QStringList messages;
};

QString normalDecimal(const QString &s)
{
    QString t = s;
    if (t.contains(u'.')) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    return t;
}

} // namespace

TEST_F(PacketDb, ExportOfTheTableIsTheGoldenPacket)
{
    const QByteArray bytes = exportQuery(QStringLiteral("select * from teste_estab order by unidade_id desc"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_EQ(bytes, readAll(fixturePath("estabelecimentos.xml")));
    EXPECT_FALSE(query.isOpen());
    // Nothing but the packet is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.xml*"), QStringLiteral(".*xml*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("t.xml")});
}

TEST_F(PacketDb, ExportedRowsReadBackEqualToTheQuery)
{
    const QString sql = QStringLiteral("select * from teste_estab order by unidade_id");
    ASSERT_FALSE(exportQuery(sql).isEmpty()) << messages.join(u'\n').toStdString();
    packet::Packet p;
    QString error;
    ASSERT_TRUE(packet::readFile(dir.filePath(QStringLiteral("t.xml")), p, &error)) << error.toStdString();

    db::Query q(&database, &tr);
    q.setSql(sql);
    q.open();
    ASSERT_EQ(p.fields.size(), q.fieldCount());
    int n = 0;
    for (; !q.eof(); q.next(), ++n) {
        ASSERT_LT(n, p.rows.size());
        const packet::Row &row = p.rows[n];
        for (int i = 0; i < q.fieldCount(); ++i) {
            SCOPED_TRACE(q.fieldName(i).toStdString());
            EXPECT_EQ(p.fields[i].name, q.fieldName(i));
            EXPECT_EQ(!row[i].isValid(), q.isNull(i));
            if (q.isNull(i))
                continue;
            switch (p.fields[i].type) {
            case FieldType::Fixed:
                EXPECT_EQ(row[i].toString(), normalDecimal(q.asString(i)));
                break;
            case FieldType::Double:
                EXPECT_DOUBLE_EQ(row[i].toDouble(), q.asDouble(i));
                break;
            case FieldType::Date:
                EXPECT_EQ(row[i].toDate(), q.asDate(i));
                break;
            case FieldType::DateTime:
                EXPECT_EQ(row[i].toDateTime(), q.asDateTime(i));
                break;
            default:
                EXPECT_EQ(row[i].toString(), q.asString(i));
            }
        }
    }
    EXPECT_EQ(n, p.rows.size());
    EXPECT_EQ(n, 2);
}

TEST_F(PacketDb, QueryWithoutRowsGivesAValidPacket)
{
    const QByteArray bytes = exportQuery(QStringLiteral("select * from teste_estab where 1 = 0"));
    ASSERT_FALSE(bytes.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_EQ(bytes.left(66), QByteArray(kCabecalhoPacoteXml));
    EXPECT_TRUE(bytes.endsWith("<ROWDATA></ROWDATA></DATAPACKET>"));
    // The metadata is the golden packet's.
    const QByteArray golden = readAll(fixturePath("estabelecimentos.xml"));
    EXPECT_EQ(bytes.left(bytes.indexOf("<ROWDATA>")), golden.left(golden.indexOf("<ROWDATA>")));
    packet::Packet p;
    ASSERT_TRUE(packet::readFile(dir.filePath(QStringLiteral("t.xml")), p));
    EXPECT_EQ(p.fields.size(), 11);
    EXPECT_TRUE(p.rows.isEmpty());
}

TEST_F(PacketDb, OpenQueryIsWrittenFromItsFirstRow)
{
    query.setSql(QStringLiteral("select unidade_id from teste_estab order by unidade_id"));
    query.open();
    query.next();   // the caller already read a row
    const QString path = dir.filePath(QStringLiteral("open.xml"));
    ASSERT_TRUE(ExportaXml(query, path));
    packet::Packet p;
    ASSERT_TRUE(packet::readFile(path, p));
    ASSERT_EQ(p.rows.size(), 2);
    EXPECT_EQ(p.rows[0][0].toString(), QStringLiteral("2304400000000"));
}

TEST_F(PacketDb, ColumnTypesAsThePacketDeclaresThem)
{
    query.setSql(QStringLiteral(
        "select cast('ab' as char(10)) as c10, cast(1.5 as numeric(4,1)) as n41,"
        " cast(2.25 as numeric(9,2)) as n92, cast(1.123456 as numeric(18,6)) as n186,"
        " cast('10:20:30.400' as time) as hora, true as flag, cast(null as integer) as nada,"
        " cast('x' as blob sub_type binary) as bin, unidade_id, unidade_id"
        " from teste_estab where unidade_id = :id"));
    query.setText(QStringLiteral("id"), QStringLiteral("2304402529084"));
    const QString path = dir.filePath(QStringLiteral("types.xml"));
    ASSERT_TRUE(ExportaXml(query, path)) << messages.join(u'\n').toStdString();
    const QByteArray bytes = readAll(path);
    const char *const declared[] = {
        "<FIELD attrname=\"C10\" fieldtype=\"string\" required=\"true\" SUBTYPE=\"FixedChar\" WIDTH=\"10\"/>",
        "<FIELD attrname=\"N41\" fieldtype=\"fixed\" required=\"true\" DECIMALS=\"1\" WIDTH=\"4\"/>",
        "<FIELD attrname=\"N92\" fieldtype=\"fixed\" required=\"true\" DECIMALS=\"2\" WIDTH=\"9\"/>",
        "<FIELD attrname=\"N186\" fieldtype=\"fixedFMT\" required=\"true\" DECIMALS=\"6\" WIDTH=\"18\"/>",
        "<FIELD attrname=\"HORA\" fieldtype=\"time\" required=\"true\"/>",
        "<FIELD attrname=\"FLAG\" fieldtype=\"boolean\" required=\"true\"/>",
        "<FIELD attrname=\"NADA\" fieldtype=\"i4\"/>",
        "<FIELD attrname=\"BIN\" fieldtype=\"bin.hex\" required=\"true\" SUBTYPE=\"Binary\"/>",
        "<FIELD attrname=\"UNIDADE_ID\" fieldtype=\"string\" required=\"true\" WIDTH=\"31\"/>",
        "<FIELD attrname=\"UNIDADE_ID_1\" fieldtype=\"string\" required=\"true\" WIDTH=\"31\"/>",
    };
    for (const char *d : declared)
        EXPECT_TRUE(bytes.contains(d)) << d << "\n" << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("<ROW C10=\"ab\" N41=\"1.5\" N92=\"2.25\" N186=\"1.123456\" HORA=\"10:20:30400\""
                               " FLAG=\"TRUE\" BIN=\"eA==\" UNIDADE_ID=\"2304402529084\" UNIDADE_ID_1=\"2304402529084\"/>"))
        << bytes.toStdString();
}

TEST_F(PacketDb, FailuresAreShownAndReturnFalse)
{
    // A folder that does not exist.
    query.setSql(QStringLiteral("select * from teste_estab"));
    EXPECT_FALSE(ExportaXml(query, dir.filePath(QStringLiteral("no/such/t.xml"))));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_FALSE(messages[0].isEmpty());

    // A statement the server refuses: its text is shown.
    messages.clear();
    query.setSql(QStringLiteral("select * from no_such_table"));
    const QString path = dir.filePath(QStringLiteral("bad.xml"));
    EXPECT_FALSE(ExportaXml(query, path));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("NO_SUCH_TABLE"), Qt::CaseInsensitive))
        << messages[0].toStdString();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral(".*xml*")}, QDir::Files | QDir::Hidden).isEmpty());
}
