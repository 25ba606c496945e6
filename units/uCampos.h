// The columns of one row, read by name, whether the row is the current row
// of a query or a row of an XML data packet (a movement file). The row
// readers of the query data module take one of these, so that a record read
// from the registry and one read from an imported file go through the same
// code.
//
// A column that a query does not select raises the query's own error, so
// that a misspelt column name shows instead of reading as empty; a reader
// that serves rows with and without a column asks Existe first. A column
// that a data packet does not carry reads as null (empty text, zero, a null
// date): a movement file written by an older version lacks the columns
// added since, and its rows are still read. Text follows the query's rules (db::Query::asString): numbers
// with "." and their decimals, dates in the station's short date format, a
// timestamp as date and time (the date alone at midnight).
#pragma once

#include "FbDatabase.h"
#include "uPacoteXml.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

namespace db {
class Query;
}

// Raised by a reader that needs a column its row does not carry; names the
// column, so that a packet of another layout can be refused by name.
class TColunaAusente : public db::Error {
public:
    explicit TColunaAusente(const QString &coluna)
        : db::Error(QStringLiteral("Field %1 not found").arg(coluna)), m_coluna(coluna)
    {
    }
    const QString &coluna() const { return m_coluna; }

private:
    QString m_coluna;
};

class TCampos {
public:
    explicit TCampos(const db::Query &consulta);
    TCampos(const QList<packet::Field> &campos, const packet::Row &linha);
    // With `exige`, a column the packet does not carry raises TColunaAusente
    // instead of reading as null: a packet is tried so against a reader
    // before any of its rows is written.
    TCampos(const QList<packet::Field> &campos, const packet::Row &linha, bool exige);

    bool Existe(const char *coluna) const;   // the source carries the column; never raises
    bool Nulo(const char *coluna) const;     // null, or not carried by a packet
    QString Texto(const char *coluna) const;
    int Inteiro(const char *coluna) const;   // text that is no number reads as 0
    double Real(const char *coluna) const;
    QDate Data(const char *coluna) const;
    QDateTime DataHora(const char *coluna) const;
    QVariant Valor(const char *coluna) const; // invalid when null

private:
    int posicao(const char *coluna) const;   // -1 when not carried
    int indice(const char *coluna) const;    // as posicao, but a query raises

    const db::Query *m_consulta = nullptr;
    const QList<packet::Field> *m_campos = nullptr;
    const packet::Row *m_linha = nullptr;
    bool m_exige = false;
};
