// XML data packets without a database: the hand-written golden packet, the
// header rewrite, escaping and encodings, and what the reader accepts.
#include "PacketFixtures.h"

#include "uPacoteXml.h"

#include "platform/Files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <limits>

#include <sys/stat.h>

using namespace fixtures;
using packet::Field;
using packet::FieldType;
using packet::Row;

namespace {

QByteArray bodyOf(const QByteArray &packetBytes)
{
    return packetBytes.mid(66);
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Reads back one single-field packet of text values.
QList<QVariant> roundTripTexts(const QStringList &texts, QByteArray *bytesOut = nullptr)
{
    QList<Row> rows;
    for (const QString &t : texts)
        rows.append(Row{t});
    const QByteArray bytes = packet::toBytes({field("NOME", FieldType::String, 60)}, rows);
    if (bytesOut)
        *bytesOut = bytes;
    packet::Reader r;
    QList<QVariant> out;
    if (!r.openData(bytes))
        return out;
    while (r.next())
        out.append(r.value(0));
    return out;
}

} // namespace

TEST(PacketHeader, BothHeadersAreSixtySixBytes)
{
    EXPECT_EQ(qstrlen(kCabecalhoPacoteXml), 66u);
    EXPECT_EQ(qstrlen(kPrologoPacoteXml), 66u);
    EXPECT_EQ(QByteArray(kCabecalhoPacoteXml).left(43), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
    EXPECT_EQ(QByteArray(kCabecalhoPacoteXml).right(13), "<DATAPACKET >");
}

TEST(PacketGolden, WriterGivesTheHandWrittenPacketByteForByte)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("estabelecimentos.xml"));
    QString error;
    ASSERT_TRUE(packet::writeFile(path, estabFields(), estabRows(), &error)) << error.toStdString();
    const QByteArray expected = readAll(fixturePath("estabelecimentos.xml"));
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(readAll(path), expected);
    // An ordinary file for the other stations, not the work file's private one.
    EXPECT_TRUE(QFile::permissions(path) & QFileDevice::ReadOther);
    // Written aside: nothing but the packet is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("estabelecimentos.xml")});
}

TEST(PacketFile, ANewPacketTakesTheProcesssUmaskPrivateUnderTheGuard)
{
    // The mode most systems give new files.
    struct Umask {
        mode_t antes = ::umask(022);
        ~Umask() { ::umask(antes); }
    } umask;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString aberto = dir.filePath(QStringLiteral("lprax000.xml"));
    ASSERT_TRUE(packet::writeFile(aberto, estabFields(), estabRows()));
    EXPECT_EQ(QFile::permissions(aberto) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                       | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // Written while the base's data is written: its owner's alone from its
    // first byte to its rename.
    const QString privado = dir.filePath(QStringLiteral("lprax018.xml"));
    {
        const platform::PrivateFiles guarda;
        ASSERT_TRUE(packet::writeFile(privado, estabFields(), estabRows()));
    }
    EXPECT_EQ(QFile::permissions(privado) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A packet written again keeps the mode of the one it replaces.
    ASSERT_TRUE(packet::writeFile(privado, estabFields(), estabRows()));
    EXPECT_EQ(QFile::permissions(privado) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST(PacketGolden, ReaderLoadsTheHandWrittenPacketFieldByField)
{
    packet::Packet p;
    QString error;
    ASSERT_TRUE(packet::readFile(fixturePath("estabelecimentos.xml"), p, &error)) << error.toStdString();

    const QList<Field> want = estabFields();
    ASSERT_EQ(p.fields.size(), want.size());
    for (int i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(want[i].name.toStdString());
        EXPECT_EQ(p.fields[i].name, want[i].name);
        EXPECT_EQ(p.fields[i].type, want[i].type);
        EXPECT_EQ(p.fields[i].width, want[i].width);
        EXPECT_EQ(p.fields[i].decimals, want[i].decimals);
        EXPECT_EQ(p.fields[i].required, want[i].required);
        EXPECT_EQ(p.fields[i].fixedChar, want[i].fixedChar);
    }
    ASSERT_EQ(p.rows.size(), 2);
    const Row &a = p.rows[0];
    EXPECT_EQ(a[2].toString(), QStringLiteral("SÃO JOÃO & FILHOS <AÇÃO> \"X\""));
    EXPECT_EQ(a[3], QVariant(12));
    EXPECT_EQ(a[4], QVariant(-7));
    EXPECT_EQ(a[5], QVariant(qint64(1234567890123)));
    EXPECT_EQ(a[6].toString(), QStringLiteral("1234.5"));
    EXPECT_EQ(a[7].toDate(), QDate(2015, 9, 11));
    EXPECT_EQ(a[8].toDateTime(), QDateTime(QDate(2015, 9, 11), QTime(8, 30, 15, 250)));
    EXPECT_DOUBLE_EQ(a[9].toDouble(), -3.71722);
    EXPECT_EQ(a[10].toString(), QStringLiteral("Linha 1\r\nLinha 2\tção"));

    // Null (no attribute) and empty text (an empty attribute) stay apart.
    const Row &b = p.rows[1];
    EXPECT_FALSE(b[1].isValid());
    EXPECT_TRUE(b[2].isValid());
    EXPECT_EQ(b[2].toString(), QString());
    EXPECT_FALSE(b[3].isValid());
    EXPECT_EQ(b[4], QVariant(0));
    EXPECT_FALSE(b[5].isValid());
    EXPECT_EQ(b[6].toString(), QStringLiteral("-0.05"));
    EXPECT_FALSE(b[7].isValid());
    EXPECT_FALSE(b[9].isValid());
    EXPECT_FALSE(b[10].isValid());
}

TEST(PacketHeader, RewriteKeepsLengthAndBody)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.xml"));
    const QByteArray engine = packet::toBytes(estabFields(), estabRows());
    ASSERT_TRUE(engine.startsWith(kPrologoPacoteXml));
    ASSERT_TRUE(writeBytes(path, engine));

    ASSERT_TRUE(ReescreveCabecalhoXml(path));
    const QByteArray after = readAll(path);
    EXPECT_EQ(after.size(), engine.size());
    EXPECT_EQ(after.left(66), QByteArray(kCabecalhoPacoteXml));
    EXPECT_EQ(bodyOf(after), bodyOf(engine));
    // The rewritten packet is the golden one.
    EXPECT_EQ(after, readAll(fixturePath("estabelecimentos.xml")));

    // A second rewrite changes nothing.
    ASSERT_TRUE(ReescreveCabecalhoXml(path));
    EXPECT_EQ(readAll(path), after);
}

TEST(PacketHeader, RewriteRefusesWhatIsNoPacket)
{
    QTemporaryDir dir;
    struct Case {
        const char *name;
        QByteArray content;
    };
    const Case cases[] = {
        {"short.xml", QByteArray("<?xml version=\"1.0\"?><DATAPACKET/>")},
        {"text.txt", QByteArray(100, 'x')},
        {"empty.xml", QByteArray()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QLatin1String(c.name));
        ASSERT_TRUE(writeBytes(path, c.content));
        EXPECT_FALSE(ReescreveCabecalhoXml(path));
        EXPECT_EQ(readAll(path), c.content);   // untouched
    }
    EXPECT_FALSE(ReescreveCabecalhoXml(dir.filePath(QStringLiteral("missing.xml"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing.xml"))));
}

TEST(PacketText, EscapesAndEncodingsRoundTrip)
{
    struct Case {
        QString text;
        QByteArray inBody;   // how the value appears in the packet
    };
    const Case cases[] = {
        {QStringLiteral("SÃO JOÃO"), QByteArray("NOME=\"S\xC3O JO\xC3O\"")},
        {QStringLiteral("ção"), QByteArray("NOME=\"\xE7\xE3o\"")},
        {QStringLiteral("a&b<c>d\"e'f"), QByteArray("NOME=\"a&amp;b&lt;c&gt;d&quot;e'f\"")},
        {QStringLiteral("l1\r\nl2\tx"), QByteArray("NOME=\"l1&#13;&#10;l2&#9;x\"")},
        {QStringLiteral("€ “aspas” – ÿ"), QByteArray("NOME=\"\x80 \x93" "aspas\x94 \x96 \xFF\"")},
        {QStringLiteral("Ω"), QByteArray("NOME=\"&#937;\"")},
        {QString::fromUtf8("\xF0\x9F\x98\x80"), QByteArray("NOME=\"&#128512;\"")},
        {QStringLiteral("  blanks  "), QByteArray("NOME=\"  blanks  \"")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QByteArray bytes;
        const QList<QVariant> back = roundTripTexts({c.text}, &bytes);
        EXPECT_TRUE(bytes.contains(c.inBody)) << bytes.toStdString();
        ASSERT_EQ(back.size(), 1);
        EXPECT_EQ(back[0].toString(), c.text);
    }
}

TEST(PacketText, ControlCharactersXmlCannotCarryBecomeBlanks)
{
    const QList<QVariant> back = roundTripTexts({QStringLiteral("a\x01" "b\x1F" "c")});
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back[0].toString(), QStringLiteral("a b c"));
}

TEST(PacketRows, ValuesOfEveryTypeRoundTrip)
{
    const QList<Field> fields = {
        field("B", FieldType::Boolean),       field("T", FieldType::Time),
        field("BIN", FieldType::BinaryBlob),  field("F6", FieldType::FixedFmt, 18, 6),
        field("R", FieldType::Double),        field("BIG", FieldType::Int64),
        field("D", FieldType::Date),          field("DT", FieldType::DateTime),
    };
    const QByteArray blob("\x00\x01\xFFzarvo", 8);
    const QList<Row> rows = {
        {true, QTime(23, 5, 9, 7), blob, QStringLiteral("-12.000125"), 1e20, std::numeric_limits<qint64>::min(),
         QDate(1, 1, 1), QDateTime(QDate(2099, 12, 31), QTime(0, 0))},
        {false, QTime(0, 0), QByteArray(), QStringLiteral("0"), 0.1, qint64(0), QDate(2024, 2, 29),
         QDateTime(QDate(2024, 2, 29), QTime(12, 0, 0, 999))},
    };
    const QByteArray bytes = packet::toBytes(fields, rows);
    EXPECT_TRUE(bytes.contains("B=\"TRUE\" T=\"23:05:09007\""));
    EXPECT_TRUE(bytes.contains("R=\"1E20\""));
    EXPECT_TRUE(bytes.contains("fieldtype=\"fixedFMT\" DECIMALS=\"6\" WIDTH=\"18\""));
    EXPECT_TRUE(bytes.contains("fieldtype=\"bin.hex\" SUBTYPE=\"Binary\""));
    EXPECT_TRUE(bytes.contains("DT=\"20991231T00:00:00000\""));

    packet::Reader r;
    ASSERT_TRUE(r.openData(bytes)) << r.errorString().toStdString();
    for (const Row &want : rows) {
        ASSERT_TRUE(r.next()) << r.errorString().toStdString();
        EXPECT_EQ(r.value(0).toBool(), want[0].toBool());
        EXPECT_EQ(r.value(1).toTime(), want[1].toTime());
        EXPECT_EQ(r.value(2).toByteArray(), want[2].toByteArray());
        EXPECT_EQ(r.value(3).toString(), want[3].toString());
        EXPECT_DOUBLE_EQ(r.value(4).toDouble(), want[4].toDouble());
        EXPECT_EQ(r.value(5).toLongLong(), want[5].toLongLong());
        EXPECT_EQ(r.value(6).toDate(), want[6].toDate());
        EXPECT_EQ(r.value(7).toDateTime(), want[7].toDateTime());
    }
    EXPECT_FALSE(r.next());
    EXPECT_FALSE(r.hasError());
}

TEST(PacketRows, RealsAreWrittenWithTheDigitsThatReadBackTheSameValue)
{
    // The fewest digits that read back bit for bit; the engine's layout
    // otherwise (plain up to 15 digits before the point and down to 0.0001,
    // "E308" / "E-5" exponents).
    const struct {
        double value;
        const char *text;
    } cases[] = {
        {std::numeric_limits<double>::max(), "1.7976931348623157E308"},
        {-std::numeric_limits<double>::max(), "-1.7976931348623157E308"},
        {std::numeric_limits<double>::min(), "2.2250738585072014E-308"},
        {std::numeric_limits<double>::denorm_min(), "5E-324"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3.0, "0.3333333333333333"},
        {1234567890123456.0, "1.234567890123456E15"},
        {-0.00012345678901234567, "-0.00012345678901234567"},
        {123.456, "123.456"},
        {100.0, "100"},
        {-0.0, "0"},
        {-15.7801, "-15.7801"},
        {0.1, "0.1"},
        {1e20, "1E20"},
        {1e-5, "1E-5"},
        {0.0001, "0.0001"},
        {123456789012345.0, "123456789012345"},
        {0.0, "0"},
    };
    QList<Row> rows;
    for (const auto &c : cases)
        rows.append(Row{c.value});
    const QByteArray bytes = packet::toBytes({field("NU_LATITUDE", FieldType::Double)}, rows);
    // The values in row order, as written.
    QList<QByteArray> written;
    for (qsizetype at = 0; (at = bytes.indexOf("NU_LATITUDE=\"", at)) >= 0;) {
        at += 13;
        written.append(bytes.mid(at, bytes.indexOf('"', at) - at));
    }
    ASSERT_EQ(written.size(), qsizetype(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(written[qsizetype(i)].toStdString(), cases[i].text);

    packet::Reader r;
    ASSERT_TRUE(r.openData(bytes)) << r.errorString().toStdString();
    for (const auto &c : cases) {
        ASSERT_TRUE(r.next()) << c.text << ": " << r.errorString().toStdString();
        EXPECT_EQ(r.value(0).toDouble(), c.value) << c.text; // the same double, not a near one
    }
    EXPECT_FALSE(r.next());
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
}

TEST(PacketRows, NoRowsGivesMetadataOnly)
{
    const QByteArray bytes = packet::toBytes(estabFields(), {});
    EXPECT_TRUE(bytes.endsWith("</FIELDS><PARAMS/></METADATA><ROWDATA></ROWDATA></DATAPACKET>"));
    packet::Reader r;
    ASSERT_TRUE(r.openData(bytes));
    EXPECT_EQ(r.fields().size(), estabFields().size());
    EXPECT_FALSE(r.next());
    EXPECT_FALSE(r.hasError());
}

TEST(PacketRows, RepeatedAndOddNamesStayDistinct)
{
    const QList<Field> fields = {field("COD", FieldType::Int32), field("COD", FieldType::Int32),
                                 field("RDB$VALOR", FieldType::String, 5)};
    const QByteArray bytes = packet::toBytes(fields, {{1, 2, QStringLiteral("x")}});
    EXPECT_TRUE(bytes.contains("<FIELD attrname=\"COD_1\" fieldtype=\"i4\"/>"));
    EXPECT_TRUE(bytes.contains("<FIELD fieldname=\"RDB$VALOR\" attrname=\"RDB_VALOR\""));
    packet::Reader r;
    ASSERT_TRUE(r.openData(bytes));
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.value(r.fieldIndex(QStringLiteral("cod"))), QVariant(1));
    EXPECT_EQ(r.value(r.fieldIndex(QStringLiteral("COD_1"))), QVariant(2));
    EXPECT_EQ(r.value(r.fieldIndex(QStringLiteral("RDB$VALOR"))).toString(), QStringLiteral("x"));
}

TEST(PacketReader, AcceptsPacketsOfOtherWriters)
{
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    // The engine's own prologue with Windows-1252 text; a UTF-8 packet that
    // says so; an indented packet with row states, parameters and field
    // properties.
    const Case cases[] = {
        {"engine", QByteArray(kPrologoPacoteXml)
                       + "<METADATA><FIELDS><FIELD attrname=\"NOME\" fieldtype=\"string\" WIDTH=\"20\"/>"
                         "</FIELDS><PARAMS/></METADATA><ROWDATA><ROW NOME=\"S\xC3O JO\xC3O\"/></ROWDATA></DATAPACKET>"},
        {"utf8", QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<DATAPACKET Version=\"2.0\">"
                            "<METADATA><FIELDS><FIELD attrname=\"NOME\" fieldtype=\"string.uni\" WIDTH=\"40\"/>"
                            "</FIELDS><PARAMS/></METADATA><ROWDATA><ROW NOME=\"S\xC3\x83O JO\xC3\x83O\"/></ROWDATA></DATAPACKET>")},
        {"indented", QByteArray("<?xml version=\"1.0\" standalone=\"yes\"?>\r\n<DATAPACKET Version=\"2.0\">\r\n"
                                "  <METADATA>\r\n    <FIELDS>\r\n"
                                "      <FIELD attrname=\"NOME\" fieldtype=\"string\" WIDTH=\"20\">"
                                "<PARAM Name=\"ORIGIN\" Value=\"T.NOME\" Roundtrip=\"True\"/></FIELD>\r\n"
                                "    </FIELDS>\r\n    <PARAMS DEFAULT_ORDER=\"1\" PRIMARY_KEY=\"1\" LCID=\"1046\"/>\r\n"
                                "  </METADATA>\r\n  <ROWDATA>\r\n    <ROW RowState=\"4\" NOME=\"S\xC3O JO\xC3O\"/>\r\n"
                                "  </ROWDATA>\r\n</DATAPACKET>\r\n")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        packet::Reader r;
        ASSERT_TRUE(r.openData(c.bytes)) << r.errorString().toStdString();
        ASSERT_EQ(r.fields().size(), 1);
        EXPECT_EQ(r.fields()[0].type, FieldType::String);
        ASSERT_TRUE(r.next()) << r.errorString().toStdString();
        EXPECT_EQ(r.value(0).toString(), QStringLiteral("SÃO JOÃO"));
        EXPECT_FALSE(r.next());
        EXPECT_FALSE(r.hasError());
    }
}

TEST(PacketReader, ReportsBrokenPackets)
{
    const QByteArray head = QByteArray(kCabecalhoPacoteXml)
                          + "<METADATA><FIELDS><FIELD attrname=\"N\" fieldtype=\"i4\"/></FIELDS><PARAMS/></METADATA><ROWDATA>";
    struct Case {
        const char *name;
        QByteArray bytes;
        bool opens;
    };
    const Case cases[] = {
        {"not a number", head + "<ROW N=\"abc\"/></ROWDATA></DATAPACKET>", true},
        {"cut short", head + "<ROW N=\"1\"/><ROW N=", true},
        {"bad date", QByteArray(kCabecalhoPacoteXml) + "<METADATA><FIELDS><FIELD attrname=\"D\" fieldtype=\"date\"/>"
                     "</FIELDS><PARAMS/></METADATA><ROWDATA><ROW D=\"20150231\"/></ROWDATA></DATAPACKET>", true},
        {"other root", QByteArray("<?xml version=\"1.0\"?><TABLE/>"), false},
        {"no xml", QByteArray("plain text"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        packet::Reader r;
        const bool opened = r.openData(c.bytes);
        EXPECT_EQ(opened, c.opens) << r.errorString().toStdString();
        if (opened)
            while (r.next()) {
            }
        EXPECT_TRUE(r.hasError());
        EXPECT_FALSE(r.errorString().isEmpty());
    }
}

TEST(PacketFile, FailedWriteLeavesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("no/such/folder/t.xml"));
    QString error;
    EXPECT_FALSE(packet::writeFile(path, estabFields(), estabRows(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

TEST(PacketFile, RewritingAFileReplacesItWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.xml"));
    ASSERT_TRUE(packet::writeFile(path, estabFields(), estabRows()));
    ASSERT_TRUE(packet::writeFile(path, estabFields(), {}));
    packet::Packet p;
    ASSERT_TRUE(packet::readFile(path, p));
    EXPECT_TRUE(p.rows.isEmpty());
    EXPECT_EQ(p.fields.size(), estabFields().size());
}

// A row's attributes are matched to their fields by name whatever their
// order: in field order, out of it, some left out, others unknown; a name
// the metadata repeats takes its last field; numbers, decimals and stamps
// read from each row's own text, a stamp the row before carried or not.
TEST(PacketReader, MatchesEachAttributeToItsFieldInAnyOrder)
{
    const QByteArray bytes =
        QByteArray(kCabecalhoPacoteXml)
        + "<METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"i4\"/><FIELD attrname=\"B\" fieldtype=\"string\" WIDTH=\"5\"/>"
          "<FIELD attrname=\"A\" fieldtype=\"string\" WIDTH=\"5\"/><FIELD attrname=\"V\" fieldtype=\"fixed\" DECIMALS=\"2\" WIDTH=\"9\"/>"
          "<FIELD attrname=\"T\" fieldtype=\"dateTime\"/></FIELDS><PARAMS/></METADATA><ROWDATA>"
          "<ROW A=\"x\" B=\"b1\" V=\" 1.50 \" T=\"20150911T08:30:15250\"/>"
          "<ROW T=\"20150911T08:30:15250\" V=\"2\" B=\"b2\" RowState=\"4\"/>"
          "<ROW RowState=\"4\" B=\"b3\" T=\"20150911T08:30:16\"/>"
          "<ROW A=\"y\" T=\"20150911\"/>"
          "</ROWDATA></DATAPACKET>";
    packet::Reader r;
    ASSERT_TRUE(r.openData(bytes)) << r.errorString().toStdString();
    ASSERT_EQ(r.fields().size(), 5);
    const QDateTime t1(QDate(2015, 9, 11), QTime(8, 30, 15, 250));
    const QList<packet::Row> esperadas = {
        {QVariant(), QStringLiteral("b1"), QStringLiteral("x"), QStringLiteral("1.50"), t1},
        {QVariant(), QStringLiteral("b2"), QVariant(), QStringLiteral("2"), t1},
        {QVariant(), QStringLiteral("b3"), QVariant(), QVariant(), QDateTime(QDate(2015, 9, 11), QTime(8, 30, 16))},
        {QVariant(), QVariant(), QStringLiteral("y"), QVariant(), QDateTime(QDate(2015, 9, 11), QTime(0, 0))},
    };
    for (const packet::Row &esperada : esperadas) {
        ASSERT_TRUE(r.next()) << r.errorString().toStdString();
        EXPECT_EQ(r.row(), esperada);
    }
    EXPECT_FALSE(r.next());
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
}

// A whole packet file reads as the row-by-row reader reads the same bytes:
// the same fields and rows, or a failure both times, for rows written as
// the export writes them and for every form around them.
TEST(PacketReader, AWholeFileReadsAsTheRowReaderReadsIt)
{
    const QByteArray head =
        QByteArray(kCabecalhoPacoteXml)
        + "<METADATA><FIELDS><FIELD attrname=\"NOME\" fieldtype=\"string\" WIDTH=\"40\"/>"
          "<FIELD attrname=\"N\" fieldtype=\"i4\"/><FIELD attrname=\"D\" fieldtype=\"date\"/></FIELDS>"
          "<PARAMS/></METADATA><ROWDATA>";
    const QByteArray tail = "</ROWDATA></DATAPACKET>";
    struct Case {
        const char *name;
        QByteArray bytes;
        bool reads;
    };
    const Case cases[] = {
        {"plain", head + "<ROW NOME=\"S\xC3O JO\xC3O\" N=\"1\" D=\"20150731\"/><ROW N=\"2\"/>" + tail, true},
        {"entities", head + "<ROW NOME=\"a&amp;b&lt;c&gt;d&quot;e&apos;f&#233;&#xE9;&#x20AC;\"/>" + tail, true},
        {"single quotes and blanks", head + "\r\n  <ROW  NOME = 'x\"y'\tN='3' />\r\n" + tail + "\r\n", true},
        {"undefined bytes", head + "<ROW NOME=\"\x81\x8D\x80\x9F\"/>" + tail, true},
        {"blanks in a value", head + "<ROW NOME=\"a\tb\nc\"/>" + tail, true},
        {"row states", head + "<ROW RowState=\"4\" NOME=\"x\"/>" + tail, true},
        {"no rows", head + tail, true},
        {"empty row data", QByteArray(kCabecalhoPacoteXml) + "<METADATA><FIELDS><FIELD attrname=\"N\" fieldtype=\"i4\"/>"
                           "</FIELDS></METADATA><ROWDATA/></DATAPACKET>", true},
        {"no row data", QByteArray(kCabecalhoPacoteXml) + "<METADATA><FIELDS><FIELD attrname=\"N\" fieldtype=\"i4\"/>"
                        "</FIELDS></METADATA></DATAPACKET>", true},
        {"a row with content", head + "<ROW N=\"1\"><X N=\"2\"/></ROW><ROW N=\"3\"/>" + tail, true},
        {"a comment", head + "<ROW N=\"1\"/><!-- x --><ROW N=\"3\"/>" + tail, true},
        {"text between rows", head + "<ROW N=\"1\"/>x<ROW N=\"3\"/>" + tail, true},
        {"another element", head + "<ROWX N=\"1\"/><ROW N=\"3\"/>" + tail, true},
        {"after the rows", head + "<ROW N=\"1\"/></ROWDATA>junk", true},
        {"a character reference to a control", head + "<ROW NOME=\"a&#10;b&#9;\"/>" + tail, true},
        {"a reference beyond one unit", head + "<ROW NOME=\"&#x1F600;\"/>" + tail, true},
        {"cut short", head + "<ROW N=\"1\"/><ROW N=\"2", false},
        {"cut in a tag", head + "<ROW N=\"1\"/><RO", false},
        {"no end", head + "<ROW N=\"1\"/>", false},
        {"a repeated attribute", head + "<ROW N=\"1\" N=\"2\"/>" + tail, false},
        {"attributes run together", head + "<ROW N=\"1\"NOME=\"x\"/>" + tail, false},
        {"an unknown entity", head + "<ROW NOME=\"&eacute;\"/>" + tail, false},
        {"a raw ampersand", head + "<ROW NOME=\"a & b\"/>" + tail, false},
        {"a lower-than sign", head + "<ROW NOME=\"a<b\"/>" + tail, false},
        {"a null byte", head + QByteArray("<ROW NOME=\"a\0b\"/>", 17) + tail, false},
        {"a control byte", head + "<ROW NOME=\"a\x01" "b\"/>" + tail, false},
        {"not a number", head + "<ROW N=\"x\"/>" + tail, false},
        {"not a date", head + "<ROW D=\"20150231\"/>" + tail, false},
        {"utf-8", QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><DATAPACKET Version=\"2.0\">"
                             "<METADATA><FIELDS><FIELD attrname=\"NOME\" fieldtype=\"string.uni\" WIDTH=\"40\"/>"
                             "</FIELDS></METADATA><ROWDATA><ROW NOME=\"S\xC3\x83O\"/></ROWDATA></DATAPACKET>"), true},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("pacote.xml"));
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.bytes);
        }
        packet::Packet inteiro;
        QString erro;
        const bool leu = packet::readFile(path, inteiro, &erro);

        packet::Reader r;
        packet::Packet linhas;
        bool leuLinhas = r.openData(c.bytes);
        if (leuLinhas) {
            linhas.fields = r.fields();
            while (r.next())
                linhas.rows.append(r.row());
            leuLinhas = !r.hasError();
        }
        EXPECT_EQ(leu, c.reads) << erro.toStdString();
        EXPECT_EQ(leuLinhas, c.reads) << r.errorString().toStdString();
        if (!leu) {
            EXPECT_EQ(erro, r.errorString());
            continue;
        }
        ASSERT_EQ(inteiro.fields.size(), linhas.fields.size());
        for (qsizetype i = 0; i < inteiro.fields.size(); ++i)
            EXPECT_EQ(inteiro.fields[i].name, linhas.fields[i].name);
        EXPECT_EQ(inteiro.rows, linhas.rows);
    }
}
