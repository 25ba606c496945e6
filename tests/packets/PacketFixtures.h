// The small registry packet of tests/fixtures/packets/estabelecimentos.xml:
// its fields and rows as the writer takes them, and the table and rows
// that give the same packet from a database.
#pragma once

#include "uPacoteXml.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QTime>

namespace fixtures {

inline QString fixturePath(const char *name)
{
    return QStringLiteral(ZARVO_FIXTURES_DIR "/packets/") + QLatin1String(name);
}

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

inline packet::Field field(const char *name, packet::FieldType type, int width = 0, int decimals = 0)
{
    packet::Field f;
    f.name = QLatin1String(name);
    f.type = type;
    f.width = width;
    f.decimals = decimals;
    return f;
}

inline QList<packet::Field> estabFields()
{
    using T = packet::FieldType;
    QList<packet::Field> f;
    f << field("UNIDADE_ID", T::String, 31);
    f.back().required = true;
    f << field("STATUSMOV", T::String, 1);
    f.back().fixedChar = true;
    f << field("NOME_FANTA", T::String, 60) << field("QT_LEITOS", T::Int16) << field("QTDE", T::Int32)
      << field("TOTAL", T::Int64) << field("VALOR", T::Fixed, 18, 2) << field("DT_VALIDACAO", T::Date)
      << field("DATA_ATU", T::DateTime) << field("NU_LATITUDE", T::Double) << field("OBS", T::TextBlob);
    return f;
}

inline QList<packet::Row> estabRows()
{
    const QVariant null;
    return {
        {QStringLiteral("2304402529084"), QStringLiteral("2"),
         QStringLiteral("SÃO JOÃO & FILHOS <AÇÃO> \"X\""), 12, -7, qint64(1234567890123),
         QStringLiteral("1234.50"), QDate(2015, 9, 11), QDateTime(QDate(2015, 9, 11), QTime(8, 30, 15, 250)),
         -3.71722, QStringLiteral("Linha 1\r\nLinha 2\tção")},
        {QStringLiteral("2304400000000"), null, QString(), null, 0, null, QStringLiteral("-0.05"), null,
         QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)), null, null},
    };
}

// The same rows in a table of the registry's kind.
inline const char *estabTableDdl()
{
    return "create table teste_estab ("
           " unidade_id varchar(31) not null,"
           " statusmov char(1),"
           " nome_fanta varchar(60),"
           " qt_leitos smallint,"
           " qtde integer,"
           " total bigint,"
           " valor numeric(15,2),"
           " dt_validacao date,"
           " data_atu timestamp,"
           " nu_latitude double precision,"
           " obs blob sub_type text)";
}

} // namespace fixtures
