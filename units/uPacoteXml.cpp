#include "uPacoteXml.h"
#include "uPacoteXmlInterno.h"

#include "platform/Cp1252.h"
#include "platform/Files.h"

#include <QApplication>
#include <QBuffer>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QMessageBox>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QTemporaryFile>
#include <QTime>
#include <QVarLengthArray>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>

namespace packet {

namespace {

// ---- Names --------------------------------------------------------------

bool isNameStart(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

bool isNameChar(QChar c)
{
    return isNameStart(c) || (c >= u'0' && c <= u'9') || c == u'.' || c == u'-';
}

// A field name as an XML attribute name: characters that a name cannot
// hold become "_" (the engine then keeps the real name in "fieldname").
QString attributeName(const QString &name)
{
    QString out;
    out.reserve(name.size() + 1);
    for (QChar c : name)
        out.append(isNameChar(c) ? c : u'_');
    if (out.isEmpty() || !isNameStart(out.front()))
        out.prepend(u'_');
    return out;
}

// ---- Values as the format writes them -----------------------------------

// Decimal text without trailing zeros of the fraction ("1234.50" gives
// "1234.5", "100.00" gives "100").
QString normaliseDecimal(QString s)
{
    s = s.trimmed();
    if (s.startsWith(u'+'))
        s.remove(0, 1);
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    if (s.isEmpty() || s == QLatin1String("-"))
        s = QStringLiteral("0");
    if (s.startsWith(QLatin1String("-.")))
        s.insert(1, u'0');
    else if (s.startsWith(u'.'))
        s.prepend(u'0');
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

// A double the way the engine writes it (a point for the decimals, the
// plain form while the number has fewer than 16 digits before the point and
// is not below 0.0001, else an exponent written "E20" / "E-6"), with the
// fewest significant digits that read back as the same value: 15 digits are
// not always enough, and the largest doubles rounded to 15
// (1.79769313486232E308) no longer read as a number at all.
QString doubleText(double d)
{
    // The shortest digits, from the form "-d.ddde+xx".
    const QString curta = QString::number(d, 'e', QLocale::FloatingPointShortest);
    const qsizetype e = curta.indexOf(u'e');
    const bool negativo = curta.startsWith(u'-');
    QString digitos = curta.mid(negativo ? 1 : 0, e - (negativo ? 1 : 0));
    digitos.remove(u'.');
    const int expoente = QStringView(curta).mid(e + 1).toInt();
    const qsizetype n = digitos.size();

    QString s = negativo ? QStringLiteral("-") : QString();
    if (expoente < -4 || expoente >= 15) {
        s += digitos.left(1);
        if (n > 1)
            s += u'.' + digitos.mid(1);
        s += u'E' + QString::number(expoente);
    } else if (expoente < 0) {
        s += QStringLiteral("0.") + QString(-expoente - 1, u'0') + digitos;
    } else if (n <= expoente + 1) {
        s += digitos + QString(expoente + 1 - n, u'0');
    } else {
        s += digitos.left(expoente + 1) + u'.' + digitos.mid(expoente + 1);
    }
    return s;
}

// Written digit by digit: the packets of an export carry a date in most
// rows, and the locale's formatter costs more than the rest of the row.
QString dateText(const QDate &d)
{
    const int y = d.year();
    if (y < 0 || y > 9999)
        return d.toString(QStringLiteral("yyyyMMdd"));
    char texto[16];
    const int n = std::snprintf(texto, sizeof texto, "%04d%02d%02d", y, d.month(), d.day());
    return QString::fromLatin1(texto, n);
}

QString timeText(const QTime &t)
{
    char texto[16];
    const int n = std::snprintf(texto, sizeof texto, "%02d:%02d:%02d%03d", t.hour(), t.minute(), t.second(), t.msec());
    return QString::fromLatin1(texto, n);
}

// The text of a value of the field, or false when it is null (or cannot
// stand for a value of the field's type).
bool valueText(const Field &f, const QVariant &v, QString *out)
{
    if (!v.isValid())
        return false;
    switch (f.type) {
    case FieldType::String:
    case FieldType::TextBlob:
    case FieldType::Other:
        *out = v.toString();
        return true;
    case FieldType::Int16:
    case FieldType::Int32:
    case FieldType::Int64: {
        bool ok = false;
        const qlonglong n = v.toLongLong(&ok);
        if (!ok)
            return false;
        *out = QString::number(n);
        return true;
    }
    case FieldType::Fixed:
    case FieldType::FixedFmt:
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
            const double d = v.toDouble();
            if (!std::isfinite(d))
                return false;
            *out = normaliseDecimal(QString::number(d, 'f', f.decimals));
        } else {
            *out = normaliseDecimal(v.toString());
        }
        return true;
    case FieldType::Double: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok || !std::isfinite(d))
            return false;
        *out = doubleText(d);
        return true;
    }
    case FieldType::Boolean:
        *out = v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        return true;
    case FieldType::Date: {
        const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
        if (!d.isValid())
            return false;
        *out = dateText(d);
        return true;
    }
    case FieldType::Time: {
        const QTime t = v.typeId() == QMetaType::QDateTime ? v.toDateTime().time() : v.toTime();
        if (!t.isValid())
            return false;
        *out = timeText(t);
        return true;
    }
    case FieldType::DateTime: {
        QDateTime dt;
        if (v.typeId() == QMetaType::QDate)
            dt = QDateTime(v.toDate(), QTime(0, 0));
        else
            dt = v.toDateTime();
        if (!dt.isValid())
            return false;
        *out = dateText(dt.date()) + u'T' + timeText(dt.time());
        return true;
    }
    case FieldType::BinaryBlob:
        *out = QString::fromLatin1(v.toByteArray().toBase64());
        return true;
    }
    return false;
}

// Appends text as an attribute value: the markup characters and the line
// breaks as references, characters that Windows-1252 cannot hold as
// numeric references, everything else as its Windows-1252 byte. Control
// characters that XML cannot carry in any form become blanks.
void appendEscaped(QByteArray &out, QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t cp = text[i].unicode();
        if (QChar::isHighSurrogate(cp) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        } else if (QChar::isSurrogate(cp)) {
            out.append('?');
            continue;
        }
        switch (cp) {
        case '&': out.append("&amp;"); continue;
        case '<': out.append("&lt;"); continue;
        case '>': out.append("&gt;"); continue;
        case '"': out.append("&quot;"); continue;
        case '\t': out.append("&#9;"); continue;
        case '\n': out.append("&#10;"); continue;
        case '\r': out.append("&#13;"); continue;
        default: break;
        }
        if (cp < 0x20 || cp == 0xFFFE || cp == 0xFFFF) {
            out.append(' ');
            continue;
        }
        if (cp < 0x80) {
            out.append(char(cp));
            continue;
        }
        const char b = platform::toCp1252(cp);
        if (b == '?') {
            out.append("&#");
            out.append(QByteArray::number(quint32(cp)));
            out.append(';');
        } else {
            out.append(b);
        }
    }
}

const char *typeAttributes(const Field &f)
{
    switch (f.type) {
    case FieldType::String: return "string";
    case FieldType::Int16: return "i2";
    case FieldType::Int32: return "i4";
    case FieldType::Int64: return "i8";
    case FieldType::Fixed: return "fixed";
    case FieldType::FixedFmt: return "fixedFMT";
    case FieldType::Double: return "r8";
    case FieldType::Boolean: return "boolean";
    case FieldType::Date: return "date";
    case FieldType::Time: return "time";
    case FieldType::DateTime: return "dateTime";
    case FieldType::TextBlob:
    case FieldType::BinaryBlob: return "bin.hex";
    case FieldType::Other: return "string";
    }
    return "string";
}

// ---- Values as the format reads them ------------------------------------

bool parseTime(QStringView s, QTime *out)
{
    // HH:MM:SS followed by up to three digits of milliseconds.
    if (s.size() < 8 || s[2] != u':' || s[5] != u':')
        return false;
    bool okH = false, okM = false, okS = false;
    const int h = s.mid(0, 2).toInt(&okH);
    const int m = s.mid(3, 2).toInt(&okM);
    const int sec = s.mid(6, 2).toInt(&okS);
    if (!okH || !okM || !okS)
        return false;
    int ms = 0;
    QStringView rest = s.mid(8);
    if (rest.startsWith(u'.'))
        rest = rest.mid(1);
    if (!rest.isEmpty()) {
        if (rest.size() > 3)
            rest = rest.left(3);
        bool okMs = false;
        ms = rest.toInt(&okMs);
        if (!okMs)
            return false;
        for (qsizetype k = rest.size(); k < 3; ++k)
            ms *= 10;
    }
    const QTime t(h, m, sec, ms);
    if (!t.isValid())
        return false;
    *out = t;
    return true;
}

bool parseDate(QStringView s, QDate *out)
{
    if (s.size() < 8)
        return false;
    bool okY = false, okM = false, okD = false;
    const QDate d(s.mid(0, 4).toInt(&okY), s.mid(4, 2).toInt(&okM), s.mid(6, 2).toInt(&okD));
    if (!okY || !okM || !okD || !d.isValid())
        return false;
    *out = d;
    return true;
}

// A local date and time as QDateTime builds it from the two: building one
// asks the time zone, so the last one built is kept, and a packet's stamps
// repeat.
QDateTime localDateTime(const QDate &d, const QTime &t)
{
    thread_local QDate lastDate;
    thread_local QTime lastTime;
    thread_local QDateTime last;
    if (!last.isNull() && d == lastDate && t == lastTime)
        return last;
    last = QDateTime(d, t);
    lastDate = d;
    lastTime = t;
    return last;
}

bool parseValue(const Field &f, QStringView text, QVariant *out)
{
    switch (f.type) {
    case FieldType::String:
    case FieldType::TextBlob:
    case FieldType::Other:
        *out = text.toString();
        return true;
    case FieldType::Int16:
    case FieldType::Int32: {
        bool ok = false;
        const int n = text.trimmed().toInt(&ok);
        if (!ok)
            return false;
        *out = n;
        return true;
    }
    case FieldType::Int64: {
        bool ok = false;
        const qlonglong n = text.trimmed().toLongLong(&ok);
        if (!ok)
            return false;
        *out = qint64(n);
        return true;
    }
    case FieldType::Fixed:
    case FieldType::FixedFmt: {
        bool ok = false;
        const QStringView decimal = text.trimmed();
        (void)decimal.toDouble(&ok);
        if (!ok)
            return false;
        *out = decimal.toString();
        return true;
    }
    case FieldType::Double: {
        bool ok = false;
        const double d = text.trimmed().toDouble(&ok);
        if (!ok)
            return false;
        *out = d;
        return true;
    }
    case FieldType::Boolean: {
        const QString t = text.toString().trimmed().toUpper();
        if (t == QLatin1String("TRUE") || t == QLatin1String("1"))
            *out = true;
        else if (t == QLatin1String("FALSE") || t == QLatin1String("0"))
            *out = false;
        else
            return false;
        return true;
    }
    case FieldType::Date: {
        QDate d;
        if (!parseDate(text, &d))
            return false;
        *out = d;
        return true;
    }
    case FieldType::Time: {
        QTime t;
        if (!parseTime(text, &t))
            return false;
        *out = t;
        return true;
    }
    case FieldType::DateTime: {
        QDate d;
        if (!parseDate(text, &d))
            return false;
        QTime t(0, 0);
        if (text.size() > 8) {
            if (text[8] != u'T' && text[8] != u' ')
                return false;
            if (!parseTime(text.mid(9), &t))
                return false;
        }
        *out = localDateTime(d, t);
        return true;
    }
    case FieldType::BinaryBlob: {
        auto r = QByteArray::fromBase64Encoding(text.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!r)
            return false;
        *out = r.decoded;
        return true;
    }
    }
    return false;
}

Field fieldFromAttributes(const QXmlStreamAttributes &a)
{
    Field f;
    const QString attrName = a.value(QLatin1String("attrname")).toString();
    const QString fieldName = a.value(QLatin1String("fieldname")).toString();
    f.name = fieldName.isEmpty() ? attrName : fieldName;
    const QString type = a.value(QLatin1String("fieldtype")).toString();
    const QString sub = a.value(QLatin1String("SUBTYPE")).toString();
    f.typeName = type;
    f.width = a.value(QLatin1String("WIDTH")).toInt();
    f.decimals = a.value(QLatin1String("DECIMALS")).toInt();
    f.required = a.value(QLatin1String("required")).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    const QString t = type.toLower();
    if (t == QLatin1String("string") || t == QLatin1String("string.uni")) {
        f.type = FieldType::String;
        f.fixedChar = sub.compare(QLatin1String("FixedChar"), Qt::CaseInsensitive) == 0;
    } else if (t == QLatin1String("i1") || t == QLatin1String("i2") || t == QLatin1String("ui1")) {
        f.type = FieldType::Int16;
    } else if (t == QLatin1String("i4") || t == QLatin1String("ui2")) {
        f.type = FieldType::Int32;
    } else if (t == QLatin1String("i8") || t == QLatin1String("ui4") || t == QLatin1String("ui8")) {
        f.type = FieldType::Int64;
    } else if (t == QLatin1String("fixed")) {
        f.type = FieldType::Fixed;
    } else if (t == QLatin1String("fixedfmt")) {
        f.type = FieldType::FixedFmt;
    } else if (t == QLatin1String("r8") || t == QLatin1String("r4") || t == QLatin1String("r10")) {
        f.type = FieldType::Double;
    } else if (t == QLatin1String("boolean")) {
        f.type = FieldType::Boolean;
    } else if (t == QLatin1String("date")) {
        f.type = FieldType::Date;
    } else if (t == QLatin1String("time")) {
        f.type = FieldType::Time;
    } else if (t == QLatin1String("datetime") || t == QLatin1String("sqldatetime")) {
        f.type = FieldType::DateTime;
    } else if (t == QLatin1String("bin.hex")) {
        const QString s = sub.toLower();
        f.type = (s == QLatin1String("text") || s == QLatin1String("widetext")) ? FieldType::TextBlob
                                                                                : FieldType::BinaryBlob;
    } else {
        f.type = FieldType::Other;
    }
    return f;
}

QMutex g_handlerMutex;
std::function<void(const QString &)> g_handler;

} // namespace

// ---- Packet -------------------------------------------------------------

int Packet::fieldIndex(const QString &name) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// ---- Writer -------------------------------------------------------------

struct Writer::Impl {
    QIODevice *device = nullptr;
    QByteArray buffer;
    QList<Field> fields;
    QList<QByteArray> attrNames;   // " NAME=\"", ready to append
    bool ok = true;
    QString error;

    void flush(bool all)
    {
        if (!ok || (!all && buffer.size() < (1 << 18)))
            return;
        if (device->write(buffer) != buffer.size()) {
            ok = false;
            error = device->errorString();
        }
        buffer.clear();
    }
};

Writer::Writer(QIODevice *device) : d(std::make_unique<Impl>())
{
    d->device = device;
    d->buffer.reserve(1 << 18);
}

Writer::~Writer() = default;

void Writer::begin(const QList<Field> &fields)
{
    // Names repeated in a result get a number, as the engine's field list
    // does ("X", "X_1", "X_2"); attribute names are kept unique too.
    QSet<QString> taken;
    d->fields.clear();
    d->attrNames.clear();
    for (Field f : fields) {
        QString name = f.name;
        for (int k = 1; taken.contains(name.toUpper()) || taken.contains(attributeName(name).toUpper()); ++k)
            name = f.name + u'_' + QString::number(k);
        taken.insert(name.toUpper());
        taken.insert(attributeName(name).toUpper());
        f.name = name;
        d->fields.append(f);
    }

    QByteArray &b = d->buffer;
    b.append(kPrologoPacoteXml);
    b.append("<METADATA><FIELDS>");
    for (const Field &f : d->fields) {
        const QString attr = attributeName(f.name);
        b.append("<FIELD ");
        if (attr != f.name) {
            b.append("fieldname=\"");
            appendEscaped(b, f.name);
            b.append("\" ");
        }
        b.append("attrname=\"");
        appendEscaped(b, attr);
        b.append("\" fieldtype=\"");
        b.append(typeAttributes(f));
        b.append('"');
        if (f.required)
            b.append(" required=\"true\"");
        if (f.type == FieldType::String && f.fixedChar)
            b.append(" SUBTYPE=\"FixedChar\"");
        else if (f.type == FieldType::TextBlob)
            b.append(" SUBTYPE=\"Text\"");
        else if (f.type == FieldType::BinaryBlob)
            b.append(" SUBTYPE=\"Binary\"");
        if (f.type == FieldType::Fixed || f.type == FieldType::FixedFmt) {
            b.append(" DECIMALS=\"").append(QByteArray::number(f.decimals)).append('"');
            b.append(" WIDTH=\"").append(QByteArray::number(f.width)).append('"');
        } else if ((f.type == FieldType::String || f.type == FieldType::Other) && f.width > 0) {
            b.append(" WIDTH=\"").append(QByteArray::number(f.width)).append('"');
        }
        b.append("/>");
        QByteArray a(" ");
        appendEscaped(a, attr);
        a.append("=\"");
        d->attrNames.append(a);
    }
    b.append("</FIELDS><PARAMS/></METADATA><ROWDATA>");
    d->flush(false);
}

void Writer::writeRow(const Row &values)
{
    QByteArray &b = d->buffer;
    b.append("<ROW");
    QString text;
    const qsizetype n = std::min<qsizetype>(values.size(), d->fields.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (!valueText(d->fields[i], values[i], &text))
            continue;
        b.append(d->attrNames[i]);
        appendEscaped(b, text);
        b.append('"');
    }
    b.append("/>");
    d->flush(false);
}

void Writer::finish()
{
    d->buffer.append("</ROWDATA></DATAPACKET>");
    d->flush(true);
}

bool Writer::ok() const { return d->ok; }
QString Writer::errorString() const { return d->error; }
const QList<Field> &Writer::fields() const { return d->fields; }

QByteArray toBytes(const QList<Field> &fields, const QList<Row> &rows)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Writer w(&buffer);
    w.begin(fields);
    for (const Row &r : rows)
        w.writeRow(r);
    w.finish();
    return bytes;
}

// Writes a packet aside (a work file in the target's folder), rewrites its
// header and puts it in place; the work file is gone on every path.
bool writeAside(const QString &path, const std::function<bool(QIODevice *, QString *)> &body,
                QString *error)
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    const QFileInfo target(path);
    QTemporaryFile work(target.absolutePath() + QLatin1String("/.") + target.fileName()
                        + QLatin1String(".XXXXXX"));
    if (!work.open())
        return fail(work.errorString());
    QString why;
    if (!body(&work, &why))
        return fail(why);
    if (!work.flush())
        return fail(work.errorString());
    work.close();
    // A work file is private to its owner; the packet gets the permissions
    // of the file it replaces, or those a new file takes from the process's
    // umask (its owner's alone while the base's data is being written).
    const QFileDevice::Permissions permissions =
        target.exists() ? QFile::permissions(path) : platform::newFilePermissions();
    QFile::setPermissions(work.fileName(), permissions);
    if (!QFileInfo::exists(work.fileName()))
        return fail(QStringLiteral("Erro ao gerar arquivo ") + path);
    if (!ReescreveCabecalhoXml(work.fileName()))
        return fail(QStringLiteral("Erro ao processar arquivo ") + path);
    if (!platform::replaceFile(work.fileName(), path))
        return fail(QStringLiteral("Erro ao gerar arquivo ") + path);
    work.setAutoRemove(false);   // it is the target now
    return true;
}

bool writeFile(const QString &path, const QList<Field> &fields, const QList<Row> &rows, QString *error)
{
    return writeAside(path, [&](QIODevice *dev, QString *why) {
        Writer w(dev);
        w.begin(fields);
        for (const Row &r : rows)
            w.writeRow(r);
        w.finish();
        if (!w.ok())
            *why = w.errorString();
        return w.ok();
    }, error);
}

// ---- Reader -------------------------------------------------------------

// The reader's state, apart so that the reading of a whole file can use it.
struct ReaderCore {
    std::unique_ptr<QIODevice> device;
    QXmlStreamReader xml;
    bool cp1252 = true;
    bool firstChunk = true;
    qsizetype skipped = 0;   // bytes of the declaration the XML reader is not handed
    QList<Field> fields;
    QHash<QString, int> byAttr;
    // The attribute names in field order, each with whether byAttr names
    // that field for it (a repeated name is the last field's): a row's
    // attributes come in field order, so each is first tried against the
    // field after the last one found, without building its name.
    QList<QString> attrNames;
    QList<bool> ownsAttr;
    Row row;

    int fieldOfAttribute(QStringView name, int &expected)
    {
        if (expected >= 0 && expected < attrNames.size() && ownsAttr[expected] && attrNames[expected] == name)
            return expected++;
        const auto it = byAttr.constFind(name.toString());
        if (it == byAttr.constEnd())
            return -1;
        expected = *it + 1;
        return *it;
    }
    bool inRows = false;
    bool done = false;
    QString error;

    bool fail(const QString &why)
    {
        if (error.isEmpty())
            error = why;
        done = true;
        return false;
    }

    // Hands the next piece of the file to the XML reader; false at its end.
    bool feed()
    {
        if (!device || device->atEnd())
            return false;
        QByteArray chunk = device->read(1 << 20);
        if (chunk.isEmpty())
            return false;
        if (firstChunk) {
            firstChunk = false;
            while (chunk.size() < 256 && !device->atEnd())
                chunk += device->read(256);
            decideEncoding(chunk);
        }
        if (cp1252)
            xml.addData(platform::fromCp1252(chunk));
        else
            xml.addData(chunk);
        return true;
    }

    // The body is Windows-1252 unless the packet says it is UTF-8. The
    // declaration goes: the XML reader is handed text, not bytes.
    void decideEncoding(QByteArray &chunk)
    {
        if (chunk.startsWith("\xEF\xBB\xBF")) {
            cp1252 = false;
            return;
        }
        if (!chunk.startsWith("<?xml"))
            return;
        const qsizetype end = chunk.indexOf("?>");
        if (end < 0)
            return;
        const QByteArray decl = chunk.left(end).toLower();
        const qsizetype enc = decl.indexOf("encoding");
        if (enc >= 0) {
            const QByteArray rest = decl.mid(enc);
            if (rest.contains("utf-8") || rest.contains("utf8")) {
                cp1252 = false;
                return;
            }
        }
        chunk.remove(0, end + 2);
        skipped = end + 2;
    }

    QXmlStreamReader::TokenType nextToken()
    {
        for (;;) {
            const auto t = xml.readNext();
            if (t == QXmlStreamReader::Invalid
                && xml.error() == QXmlStreamReader::PrematureEndOfDocumentError && feed())
                continue;
            return t;
        }
    }

    // Skips the rest of the current element, nested elements included.
    bool skipElement()
    {
        int depth = 1;
        while (depth > 0) {
            switch (nextToken()) {
            case QXmlStreamReader::StartElement: ++depth; break;
            case QXmlStreamReader::EndElement: --depth; break;
            case QXmlStreamReader::Invalid: return false;
            default: break;
            }
        }
        return true;
    }

    // Walks the child elements of the current element up to its end tag:
    // `child` reads or skips each one whole, false on a broken document.
    template <class Child>
    bool readChildren(const Child &child)
    {
        for (;;) {
            const auto t = nextToken();
            if (t == QXmlStreamReader::EndElement)
                return true;
            if (t == QXmlStreamReader::Invalid)
                return false;
            if (t == QXmlStreamReader::StartElement && !child())
                return false;
        }
    }

    bool readFields()   // up to </FIELDS>
    {
        return readChildren([this] {
            if (xml.name() == QLatin1String("FIELD")) {
                const QXmlStreamAttributes a = xml.attributes();
                const Field f = fieldFromAttributes(a);
                const QString attr = a.value(QLatin1String("attrname")).toString();
                byAttr.insert(attr, int(fields.size()));
                attrNames.append(attr);
                fields.append(f);
            }
            return skipElement();   // PARAM children, nested field lists
        });
    }

    bool readMetadata()   // up to </METADATA>
    {
        const bool ok = readChildren([this] {
            // PARAMS and the like are skipped.
            return xml.name() == QLatin1String("FIELDS") ? readFields() : skipElement();
        });
        ownsAttr.resize(attrNames.size());
        for (qsizetype i = 0; i < attrNames.size(); ++i)
            ownsAttr[i] = byAttr.value(attrNames[i], -1) == int(i);
        return ok;
    }

    bool start()
    {
        // The root element.
        for (;;) {
            const auto t = nextToken();
            if (t == QXmlStreamReader::Invalid)
                return fail(xmlError());
            if (t == QXmlStreamReader::StartElement)
                break;
        }
        if (xml.name() != QLatin1String("DATAPACKET"))
            return fail(QStringLiteral("O arquivo não é um pacote de dados XML"));
        bool haveMetadata = false;
        for (;;) {
            const auto t = nextToken();
            if (t == QXmlStreamReader::Invalid)
                return fail(xmlError());
            if (t == QXmlStreamReader::EndElement) {   // </DATAPACKET> without rows
                done = true;
                return haveMetadata || fail(QStringLiteral("Pacote de dados XML sem metadados"));
            }
            if (t != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("METADATA")) {
                if (!readMetadata())
                    return fail(xmlError());
                haveMetadata = true;
            } else if (xml.name() == QLatin1String("ROWDATA")) {
                if (!haveMetadata)
                    return fail(QStringLiteral("Pacote de dados XML sem metadados"));
                inRows = true;
                return true;
            } else if (!skipElement()) {
                return fail(xmlError());
            }
        }
    }

    // The whole of a packet's bytes, its rows read without the XML reader
    // where they are plainly written; false when they must go through it.
    bool readRowsDirect(const QByteArray &bytes, Packet &out);

    QString xmlError() const
    {
        return QStringLiteral("Pacote de dados XML inválido (linha %1, coluna %2): %3")
            .arg(xml.lineNumber())
            .arg(xml.columnNumber())
            .arg(xml.errorString());
    }
};

struct Reader::Impl : ReaderCore {};

Reader::Reader() : d(std::make_unique<Impl>()) {}
Reader::~Reader() = default;

bool Reader::open(const QString &path)
{
    close();
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return d->fail(QStringLiteral("Erro ao abrir arquivo ") + path + QStringLiteral(": ") + file->errorString());
    d->device = std::move(file);
    return d->start();
}

bool Reader::openData(const QByteArray &bytes)
{
    close();
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    d->device = std::move(buffer);
    return d->start();
}

void Reader::close()
{
    d = std::make_unique<Impl>();
}

const QList<Field> &Reader::fields() const { return d->fields; }

int Reader::fieldIndex(const QString &name) const
{
    for (int i = 0; i < d->fields.size(); ++i)
        if (d->fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool Reader::next()
{
    if (d->done || !d->inRows)
        return false;
    for (;;) {
        const auto t = d->nextToken();
        if (t == QXmlStreamReader::Invalid)
            return d->fail(d->xmlError());
        if (t == QXmlStreamReader::EndElement) {   // </ROWDATA>
            d->done = true;
            return false;
        }
        if (t != QXmlStreamReader::StartElement)
            continue;
        if (d->xml.name() != QLatin1String("ROW")) {
            if (!d->skipElement())
                return d->fail(d->xmlError());
            continue;
        }
        Row row(d->fields.size());
        const QXmlStreamAttributes attrs = d->xml.attributes();
        int expected = 0;
        for (const QXmlStreamAttribute &a : attrs) {
            const int field = d->fieldOfAttribute(a.name(), expected);
            if (field < 0)
                continue;   // RowState and the like
            QVariant v;
            if (!parseValue(d->fields[field], a.value(), &v))
                return d->fail(QStringLiteral("Valor inválido do campo %1 na linha %2: %3")
                                   .arg(d->fields[field].name)
                                   .arg(d->xml.lineNumber())
                                   .arg(a.value().toString()));
            row[field] = v;
        }
        if (!d->skipElement())   // the row's end (and nested rows, which are not read)
            return d->fail(d->xmlError());
        d->row = row;
        return true;
    }
}

bool Reader::hasError() const { return !d->error.isEmpty(); }
QString Reader::errorString() const { return d->error; }

bool Reader::isNull(int field) const
{
    return field < 0 || field >= d->row.size() || !d->row[field].isValid();
}

QVariant Reader::value(int field) const
{
    return field >= 0 && field < d->row.size() ? d->row[field] : QVariant();
}

const Row &Reader::row() const { return d->row; }

namespace {

// The rows of a Windows-1252 packet read straight from its bytes: the
// metadata goes through the XML reader as always, then every row written as
// the export writes it (<ROW name="value" .../> between blanks, the five
// named entities and character references) is read here. Anything else (a
// row with content, a comment, a character or reference out of that plain
// form, a value its field refuses, a file cut short) answers false and the
// file is read again by the XML reader, which accepts or refuses it with
// its own message.
class RowScanner {
public:
    RowScanner(const QByteArray &bytes, qsizetype pos, const QList<Field> &fields, const QList<QString> &attrNames,
               const QList<bool> &ownsAttr, const QHash<QString, int> &byAttr)
        : m_p(bytes.constData() + pos), m_end(bytes.constData() + bytes.size()), m_fields(fields),
          m_attrNames(attrNames), m_ownsAttr(ownsAttr), m_byAttr(byAttr)
    {
    }

    bool rows(QList<Row> &out)
    {
        for (;;) {
            skipBlanks();
            if (startsWith("</ROWDATA")) {
                m_p += 9;
                skipBlanks();
                return m_p < m_end && *m_p == '>';
            }
            if (!startsWith("<ROW"))
                return false;
            m_p += 4;
            Row row(m_fields.size());
            if (!this->row(row))
                return false;
            out.append(row);
        }
    }

private:
    static bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    static bool nameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
    static bool nameChar(char c) { return nameStart(c) || (c >= '0' && c <= '9') || c == '.' || c == '-'; }

    bool startsWith(const char *text) const
    {
        const qsizetype n = qsizetype(std::strlen(text));
        return m_end - m_p >= n && std::memcmp(m_p, text, size_t(n)) == 0;
    }
    bool skipBlanks()
    {
        const char *from = m_p;
        while (m_p < m_end && blank(*m_p))
            ++m_p;
        return m_p != from;
    }

    bool row(Row &row)
    {
        QVarLengthArray<bool, 128> seen(m_fields.size());
        std::fill(seen.begin(), seen.end(), false);
        QVarLengthArray<QByteArrayView, 4> others;
        int expected = 0;
        for (;;) {
            const bool blanks = skipBlanks();
            if (m_p >= m_end)
                return false;
            if (*m_p == '/') {
                if (m_end - m_p < 2 || m_p[1] != '>')
                    return false;
                m_p += 2;
                return true;
            }
            if (!blanks || !nameStart(*m_p))
                return false;   // a row with content, or attributes run together
            const char *name = m_p;
            while (m_p < m_end && nameChar(*m_p))
                ++m_p;
            const QByteArrayView attr(name, m_p - name);
            skipBlanks();
            if (m_p >= m_end || *m_p != '=')
                return false;
            ++m_p;
            skipBlanks();
            if (m_p >= m_end || (*m_p != '"' && *m_p != '\''))
                return false;
            const char quote = *m_p++;
            if (!value(quote))
                return false;
            const int field = fieldOf(attr, expected);
            if (field < 0) {   // RowState and the like, each once
                for (const QByteArrayView &o : others)
                    if (o == attr)
                        return false;
                others.append(attr);
                continue;
            }
            if (seen[field])
                return false;
            seen[field] = true;
            QVariant v;
            if (!parseValue(m_fields[field], m_value, &v))
                return false;
            row[field] = v;
        }
    }

    int fieldOf(QByteArrayView attr, int &expected) const
    {
        const QLatin1StringView name(attr.data(), attr.size());
        if (expected < m_attrNames.size() && m_ownsAttr[expected] && m_attrNames[expected] == name)
            return expected++;
        const auto it = m_byAttr.constFind(QString(name));
        if (it == m_byAttr.constEnd())
            return -1;
        expected = *it + 1;
        return *it;
    }

    // The value up to its closing quote, into m_value.
    bool value(char quote)
    {
        m_value.resize(0);
        const char *plain = m_p;
        for (;;) {
            if (m_p >= m_end)
                return false;
            const char c = *m_p;
            if (c == quote || c == '&') {
                appendCp1252(plain, m_p);
                if (c == quote) {
                    ++m_p;
                    return true;
                }
                if (!reference())
                    return false;
                plain = m_p;
                continue;
            }
            // Blanks inside a value are normalised by the XML reader, other
            // control characters refused: both go to it.
            if (c == '<' || static_cast<unsigned char>(c) < 0x20)
                return false;
            ++m_p;
        }
    }

    // As platform::fromCp1252, straight into the value.
    void appendCp1252(const char *from, const char *to)
    {
        const qsizetype at = m_value.size();
        m_value.resize(at + (to - from));
        QChar *dst = m_value.data() + at;
        for (; from < to; ++from, ++dst) {
            const auto b = static_cast<unsigned char>(*from);
            *dst = (b >= 0x80 && b < 0xA0) ? QChar(platform::kCp1252High[b - 0x80]) : QChar(b);
        }
    }

    bool reference()
    {
        const char *semi = static_cast<const char *>(std::memchr(m_p, ';', size_t(std::min<qsizetype>(m_end - m_p, 12))));
        if (!semi)
            return false;
        const QByteArrayView ref(m_p + 1, semi - m_p - 1);
        m_p = semi + 1;
        static const struct {
            const char *name;
            char16_t c;
        } named[] = {{"amp", u'&'}, {"lt", u'<'}, {"gt", u'>'}, {"quot", u'"'}, {"apos", u'\''}};
        for (const auto &n : named) {
            if (ref == QByteArrayView(n.name)) {
                m_value.append(QChar(n.c));
                return true;
            }
        }
        if (ref.size() < 2 || ref[0] != '#')
            return false;
        const bool hex = ref[1] == 'x';
        const QByteArrayView digits = ref.sliced(hex ? 2 : 1);
        if (digits.isEmpty())
            return false;
        uint code = 0;
        for (const char d : digits) {
            int n = -1;
            if (d >= '0' && d <= '9')
                n = d - '0';
            else if (hex && d >= 'a' && d <= 'f')
                n = d - 'a' + 10;
            else if (hex && d >= 'A' && d <= 'F')
                n = d - 'A' + 10;
            if (n < 0)
                return false;
            code = code * (hex ? 16 : 10) + uint(n);
            if (code > 0xFFFD)
                return false;
        }
        // Plain characters of one unit only; the XML reader judges the rest.
        if (code < 0x20 || (code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE)
            return false;
        m_value.append(QChar(char16_t(code)));
        return true;
    }

    const char *m_p;
    const char *m_end;
    const QList<Field> &m_fields;
    const QList<QString> &m_attrNames;
    const QList<bool> &m_ownsAttr;
    const QHash<QString, int> &m_byAttr;
    QString m_value;
};

} // namespace

bool ReaderCore::readRowsDirect(const QByteArray &bytes, Packet &out)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    device = std::move(buffer);
    if (!start() || !cp1252)
        return false;
    out.fields = fields;
    if (done)
        return true;   // </DATAPACKET> without rows
    // One character per byte: the reader's offset, past the declaration it
    // was not handed, is where the rows begin.
    const qsizetype pos = skipped + qsizetype(xml.characterOffset());
    if (pos < 1 || pos > bytes.size() || bytes[pos - 1] != '>' || (pos >= 2 && bytes[pos - 2] == '/'))
        return false;
    return RowScanner(bytes, pos, fields, attrNames, ownsAttr, byAttr).rows(out.rows);
}

bool readFile(const QString &path, Packet &out, QString *error)
{
    out = Packet();
    {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            file.close();
            ReaderCore direct;
            if (direct.readRowsDirect(bytes, out))
                return true;
            out = Packet();
        }
    }
    Reader r;
    if (!r.open(path)) {
        if (error)
            *error = r.errorString();
        return false;
    }
    out.fields = r.fields();
    while (r.next())
        out.rows.append(r.row());
    if (r.hasError()) {
        if (error)
            *error = r.errorString();
        return false;
    }
    return true;
}

// ---- Messages -----------------------------------------------------------

void setMessageHandler(std::function<void(const QString &)> handler)
{
    QMutexLocker lock(&g_handlerMutex);
    g_handler = std::move(handler);
}

void showMessage(const QString &text)
{
    std::function<void(const QString &)> handler;
    {
        QMutexLocker lock(&g_handlerMutex);
        handler = g_handler;
    }
    if (handler) {
        handler(text);
        return;
    }
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("ZARVO"), text, QMessageBox::Ok);
        box.exec();
    } else {
        qWarning("%s", qUtf8Printable(text));
    }
}

} // namespace packet

// ---- The header ---------------------------------------------------------

bool ReescreveCabecalhoXml(const QString &arquivo)
{
    static_assert(sizeof(kCabecalhoPacoteXml) - 1 == kTamanhoCabecalhoXml);
    static_assert(sizeof(kPrologoPacoteXml) - 1 == kTamanhoCabecalhoXml);
    QFile f(arquivo);
    // The existing file, without truncation: the rest stays as it is.
    if (!f.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return false;
    // Only the 66 bytes of a packet's prologue are written over: a shorter
    // file would grow and any other file would lose its start.
    const QByteArray head = f.read(kTamanhoCabecalhoXml);
    if (head.size() != kTamanhoCabecalhoXml || !head.startsWith("<?xml") || !head.endsWith('>')
        || !head.contains("<DATAPACKET"))
        return false;
    if (!f.seek(0))
        return false;
    if (f.write(kCabecalhoPacoteXml, kTamanhoCabecalhoXml) != kTamanhoCabecalhoXml)
        return false;
    return f.flush();
}
