// XML data packets: the in-memory dataset format in which the movement file
// carries each table. A packet file is one line of XML:
//
//   <?xml version="1.0" encoding="ISO-8859-1"?>          <DATAPACKET >
//   <METADATA><FIELDS><FIELD attrname="NOME" fieldtype="string" WIDTH="60"/>...
//   </FIELDS><PARAMS/></METADATA><ROWDATA><ROW NOME="SÃO JOÃO"/>...</ROWDATA>
//   </DATAPACKET>
//
// The first 66 bytes are the header that the export writes over the
// dataset engine's own prologue (the XML declaration without encoding and
// the packet tag with Version="2.0", also 66 bytes), so that readers take
// the registry's accented texts, which the body holds as Windows-1252
// bytes, for what they are. One attribute per field that is not null;
// a null field has no attribute, an empty text an empty one.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class QIODevice;

namespace db {
class Query;
}

// The header of a packet file as the export leaves it, and the engine's own
// prologue that it replaces; both exactly 66 bytes.
inline constexpr char kCabecalhoPacoteXml[] =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>          <DATAPACKET >";
inline constexpr char kPrologoPacoteXml[] =
    "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\">";
inline constexpr int kTamanhoCabecalhoXml = 66;

// Writes the 66-byte header over the first 66 bytes of an existing packet
// file (others may go on reading it); the file's length does not change.
// False when the file cannot be opened or written, or when it does not
// begin with a packet prologue of 66 bytes (nothing is written then).
bool ReescreveCabecalhoXml(const QString &arquivo);

// Saves all rows of the query (opened here, or run again from its first row
// when it is open) as a packet file at the path, with the header rewritten;
// the file is written aside and takes the path only when whole. True when
// the file exists with its header. Failures are shown in a plain message
// box: "Erro ao gerar arquivo " + path, "Erro ao processar arquivo " +
// path, or the error's text. This is the work of TdmMain::ExportaXml.
bool ExportaXml(db::Query &consulta, const QString &arquivo);

namespace packet {

// Field types of the format, by their fieldtype (and SUBTYPE) attribute.
enum class FieldType {
    String,      // "string" (SUBTYPE="FixedChar" for CHAR columns), WIDTH characters
    Int16,       // "i2"
    Int32,       // "i4"
    Int64,       // "i8"
    Fixed,       // "fixed": DECIMALS and WIDTH (total digits)
    FixedFmt,    // "fixedFMT": the same, more than four decimals
    Double,      // "r8"
    Boolean,     // "boolean": TRUE / FALSE
    Date,        // "date": YYYYMMDD
    Time,        // "time": HH:MM:SSmmm
    DateTime,    // "dateTime": YYYYMMDDTHH:MM:SSmmm
    TextBlob,    // "bin.hex" SUBTYPE="Text": the text itself
    BinaryBlob,  // "bin.hex" SUBTYPE="Binary": Base64
    Other,       // any other type of a foreign packet; values kept as text
};

struct Field {
    QString name;
    FieldType type = FieldType::String;
    int width = 0;          // String: characters; Fixed: digits
    int decimals = 0;       // Fixed, FixedFmt
    bool fixedChar = false; // String of a CHAR column
    bool required = false;  // NOT NULL column
    QString typeName;       // the fieldtype as read (Other)
};

// Values of a row, one per field: an invalid QVariant is null. String,
// TextBlob: QString; Int16, Int32: int; Int64: qint64; Fixed, FixedFmt:
// the decimal text ("1234.5"); Double: double; Boolean: bool; Date: QDate;
// Time: QTime; DateTime: QDateTime; BinaryBlob: QByteArray; Other: QString.
using Row = QList<QVariant>;

struct Packet {
    QList<Field> fields;
    QList<Row> rows;
    int fieldIndex(const QString &name) const;   // case-insensitive; -1 when absent
};

// Writes a packet to a device: the engine's prologue, the metadata, then
// row by row, then the end. Output is buffered; check ok() after finish().
class Writer {
public:
    explicit Writer(QIODevice *device);
    ~Writer();
    Writer(const Writer &) = delete;
    Writer &operator=(const Writer &) = delete;

    void begin(const QList<Field> &fields);
    void writeRow(const Row &values);          // one value per field
    void finish();
    bool ok() const;
    QString errorString() const;

    // The field list as written: names made unique ("X", "X_1") the way the
    // engine names repeated columns.
    const QList<Field> &fields() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The packet's bytes with the engine's prologue.
QByteArray toBytes(const QList<Field> &fields, const QList<Row> &rows);

// Writes a packet file with the 66-byte header, aside and renamed when whole.
bool writeFile(const QString &path, const QList<Field> &fields, const QList<Row> &rows,
               QString *error = nullptr);

// The fields of a query's result as the packet declares them (names,
// types, widths, decimals, NOT NULL), from its prepared statement.
QList<Field> describeQuery(db::Query &query);

// Writes every row of the query into a packet file with the 66-byte header,
// aside and renamed when whole; the query is opened, or run again from its
// first row, and left closed. Errors come back in `error`.
bool writeQueryFile(db::Query &query, const QString &path, QString *error = nullptr);

// Reads a packet row by row. Accepts the engine's prologue, the rewritten
// header, Windows-1252 or ISO-8859-1 bodies and UTF-8 packets that declare
// themselves so.
class Reader {
public:
    Reader();
    ~Reader();
    Reader(const Reader &) = delete;
    Reader &operator=(const Reader &) = delete;

    // Reads the metadata; the rows follow with next().
    bool open(const QString &path);
    bool openData(const QByteArray &bytes);
    void close();

    const QList<Field> &fields() const;
    int fieldIndex(const QString &name) const;   // case-insensitive; -1 when absent

    // Moves to the next row; false after the last one or on an error.
    bool next();
    bool hasError() const;
    QString errorString() const;

    bool isNull(int field) const;
    QVariant value(int field) const;   // invalid when null
    const Row &row() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Loads a whole packet file.
bool readFile(const QString &path, Packet &out, QString *error = nullptr);

// How the export shows its failures; by default a plain message box when
// windows exist, else a warning on the error output. Tests and batch runs
// replace it.
void setMessageHandler(std::function<void(const QString &)> handler);

} // namespace packet
