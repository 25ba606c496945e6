// XML data packets from the rows of a query: the field list from the
// statement's own description and every row of the result.
#include "uPacoteXml.h"
#include "uPacoteXmlInterno.h"

#include "db/FbDatabase.h"

#include <QFileInfo>

#include <ibase.h>   // the SQL_* type codes of Query::FieldInfo

namespace packet {

namespace {

// Bytes per character of a Firebird character set, for the width of texts.
int bytesPerChar(unsigned charset)
{
    switch (charset) {
    case 4: return 4;   // UTF8
    case 3: return 3;   // UNICODE_FSS
    default: return 1;
    }
}

// The field of one column, typed as the in-memory dataset engine types the
// columns of its provider's query: scaled integers are fixed-point numbers
// of 4, 9 or 18 digits, more than four decimals take the wider format.
Field columnField(unsigned type, int scale, unsigned length, unsigned charset, int subType)
{
    Field f;
    auto fixed = [&](int digits) {
        f.type = -scale > 4 ? FieldType::FixedFmt : FieldType::Fixed;
        f.width = digits;
        f.decimals = -scale;
    };
    switch (type) {
    case SQL_TEXT:
        f.type = FieldType::String;
        f.fixedChar = true;
        f.width = int(length) / bytesPerChar(charset);
        break;
    case SQL_VARYING:
        f.type = FieldType::String;
        f.width = int(length) / bytesPerChar(charset);
        break;
    case SQL_SHORT:
        if (scale < 0) fixed(4); else f.type = FieldType::Int16;
        break;
    case SQL_LONG:
        if (scale < 0) fixed(9); else f.type = FieldType::Int32;
        break;
    case SQL_INT64:
        if (scale < 0) fixed(18); else f.type = FieldType::Int64;
        break;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        f.type = FieldType::Double;
        break;
    case SQL_BOOLEAN:
        f.type = FieldType::Boolean;
        break;
    case SQL_TYPE_DATE:
        f.type = FieldType::Date;
        break;
    case SQL_TYPE_TIME:
        f.type = FieldType::Time;
        break;
    case SQL_TIMESTAMP:
        f.type = FieldType::DateTime;
        break;
    case SQL_BLOB:
        f.type = subType == 1 ? FieldType::TextBlob : FieldType::BinaryBlob;
        break;
    default:
        f.type = FieldType::String;
        f.width = int(length);
        break;
    }
    return f;
}

QVariant columnValue(db::Query &q, int i, const Field &f)
{
    if (q.isNull(i))
        return QVariant();
    switch (f.type) {
    case FieldType::Int16:
    case FieldType::Int32: return q.asInt(i);
    case FieldType::Int64: return q.asInt64(i);
    case FieldType::Double: return q.asDouble(i);
    case FieldType::Date: return q.asDate(i);
    case FieldType::DateTime: return q.asDateTime(i);
    case FieldType::Boolean:
    case FieldType::Time:
    case FieldType::BinaryBlob: return q.value(i);
    case FieldType::String:
    case FieldType::Fixed:
    case FieldType::FixedFmt:
    case FieldType::TextBlob:
    case FieldType::Other: return q.asString(i);
    }
    return q.asString(i);
}

} // namespace

QList<Field> describeQuery(db::Query &query)
{
    query.prepare();
    QList<Field> fields;
    const int n = query.fieldCount();
    fields.reserve(n);
    for (int i = 0; i < n; ++i) {
        const db::Query::FieldInfo c = query.fieldInfo(i);
        Field f = columnField(c.sqlType, c.scale, c.length, c.charset, c.subType);
        f.name = c.name;
        f.required = !c.nullable;
        fields.append(f);
    }
    return fields;
}

bool writeQueryFile(db::Query &query, const QString &path, QString *error)
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        try {
            query.close();
        } catch (...) {
        }
        return false;
    };
    try {
        // Every row of the result: a query already read from is run again.
        if (query.isOpen())
            query.close();
        query.open();
        const QList<Field> fields = describeQuery(query);
        const bool ok = writeAside(path, [&](QIODevice *device, QString *why) {
            Writer w(device);
            w.begin(fields);
            Row row(fields.size());
            while (!query.eof() && w.ok()) {
                for (int i = 0; i < fields.size(); ++i)
                    row[i] = columnValue(query, i, fields[i]);
                w.writeRow(row);
                query.next();
            }
            w.finish();
            if (!w.ok())
                *why = w.errorString();
            return w.ok();
        }, error);
        query.close();
        return ok;
    } catch (const db::Error &e) {
        return fail(e.message());
    } catch (const std::exception &e) {
        return fail(QString::fromLocal8Bit(e.what()));
    }
}

} // namespace packet

bool ExportaXml(db::Query &consulta, const QString &arquivo)
{
    QString error;
    if (!packet::writeQueryFile(consulta, arquivo, &error)) {
        packet::showMessage(error);
        return false;
    }
    if (!QFileInfo::exists(arquivo)) {
        packet::showMessage(QStringLiteral("Erro ao gerar arquivo ") + arquivo);
        return false;
    }
    return true;
}
