/*
 * Cuts fixed-column text lines into fields, converts each one as its layout entry says and binds
 * the results to the parameters of an insert. SqlInsercao and NomesParametros walk the same fields
 * in the same order, so the statement and the name list agree, and DefineParametros relies on that
 * to pair names with fields by index. TArquivoTexto supplies the lines: Abre loads the whole file
 * and rewinds, then Proxima is called until it returns false.
 */
#include "uLeitorReferencia.h"

#include "Cp1252.h"
#include "FbDatabase.h"
#include "uCriptografia.h"
#include "uFuncoes.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QStringList>

namespace referencia {

// On a line of 10 characters, inicio 8 with largura 5 gives the 3 characters of columns 8 to 10,
// and inicio 11 gives an empty text.
QString Corta(const QString &linha, int inicio, int largura)
{
    if (inicio < 1 || inicio > linha.size())
        return {};
    return linha.mid(inicio - 1, largura);
}

QString SqlInsercao(const TLayout &layout)
{
    QStringList colunas, parametros;
    for (const TCampo &c : layout.campos) {
        colunas << QString::fromLatin1(c.coluna);
        parametros << QLatin1Char(':') + QString::fromLatin1(c.coluna);
    }
    // Columns A and B of table T give "insert into T (A, B) values (:A, :B)".
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(QString::fromLatin1(layout.tabela), colunas.join(QStringLiteral(", ")),
             parametros.join(QStringLiteral(", ")));
}

QString Decifra(const QString &valor)
{
    bool ok = false;
    const QString texto = DescriptografaTexto(platform::trimBlanks(valor), &ok);
    return ok ? texto : QStringLiteral(" ");
}

QStringList NomesParametros(const TLayout &layout)
{
    QStringList nomes;
    for (const TCampo &c : layout.campos)
        nomes << QString::fromLatin1(c.coluna);
    return nomes;
}

void DefineParametros(db::Query &q, const TLayout &layout, const QStringList &nomes, const QString &linha)
{
    for (qsizetype i = 0; i < qsizetype(layout.campos.size()); ++i) {
        const TCampo &c = layout.campos[i];
        // nomes is read by the field's index, so it needs an entry for each field, in layout
        // order.
        const QString &nome = nomes[i];
        switch (c.conversao) {
        case Conversao::Cortado:
            q.setText(nome, Corta(linha, c.inicio, c.largura));
            break;
        case Conversao::Aparado:
            q.setText(nome, platform::trimBlanks(Corta(linha, c.inicio, c.largura)));
            break;
        case Conversao::DataOuVazio: {
            const QDate data = DataDDMMAAAA(platform::trimBlanks(Corta(linha, c.inicio, c.largura)));
            if (data.isValid())
                q.setDate(nome, data);
            else
                q.setNull(nome);
            break;
        }
        case Conversao::Decifrado:
            q.setText(nome, Decifra(Corta(linha, c.inicio, c.largura)));
            break;
        case Conversao::SoLetras:
            q.setText(nome, RetiraAcentos(Corta(linha, c.inicio, c.largura), 1));
            break;
        case Conversao::SoLetrasMaiusculas:
            q.setText(nome, RetiraAcentos(Corta(linha, c.inicio, c.largura), 1).toUpper());
            break;
        case Conversao::Hoje:
            // The time is fixed at midnight, so lines loaded on the same day get the same value.
            q.setDateTime(nome, QDateTime(QDate::currentDate(), QTime(0, 0)));
            break;
        case Conversao::Fixo:
            q.setText(nome, QString::fromUtf8(c.fixo));
            break;
        case Conversao::Nulo:
            q.setNull(nome);
            break;
        }
    }
}

bool TArquivoTexto::Abre(const QString &caminho)
{
    // Emptied before the open is tried, so after a failed open Proxima ends at once instead of
    // giving lines of the previous file.
    m_bytes.clear();
    m_pos = 0;
    QFile f(caminho);
    if (caminho.isEmpty() || !f.open(QIODevice::ReadOnly))
        return false;
    m_bytes = f.readAll();
    // readAll returns what it got even when the read breaks off, so only the error state tells a
    // whole file from a partial one.
    return f.error() == QFileDevice::NoError;
}

bool TArquivoTexto::Proxima(QString &linha)
{
    const qsizetype n = m_bytes.size();
    // A final line end adds no empty line: "A\r\nB\r\n" gives two lines, while "A\r\n\r\nB" gives
    // three, the middle one empty.
    if (m_pos >= n)
        return false;
    const char *p = m_bytes.constData();
    qsizetype fim = m_pos;
    while (fim < n && p[fim] != '\r' && p[fim] != '\n')
        ++fim;
    linha = platform::fromCp1252(QByteArrayView(p + m_pos, fim - m_pos));
    // CR LF, CR or LF ends the line.
    if (fim < n && p[fim] == '\r') {
        ++fim;
        if (fim < n && p[fim] == '\n')
            ++fim;
    } else if (fim < n) {
        ++fim;
    }
    m_pos = fim;
    return true;
}

int TArquivoTexto::ContaLinhas(const QByteArray &bytes)
{
    // Counting through Proxima itself keeps the total equal to the number of lines a reading loop
    // gets.
    TArquivoTexto arquivo;
    arquivo.m_bytes = bytes;
    int n = 0;
    QString linha;
    while (arquivo.Proxima(linha))
        ++n;
    return n;
}

} // namespace referencia
