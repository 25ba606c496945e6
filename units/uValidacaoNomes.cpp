// The quality tests of a person's name, apart from the check digits: the
// consistency library links the check digits but brings its own test of
// refused words, so the two must not share an object file.
#include "uValidacao.h"

#include "uFuncoes.h"

#include "Cp1252.h"

#include <QSet>
#include <QStringList>

namespace {

bool ehDigito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace
// ---------------------------------------------------------------------------
// Names

namespace {

// Whole words, upper case: insults and words that stand for a missing value.
const QSet<QString> &palavrasProibidas()
{
    static const QSet<QString> lista = [] {
        const char *const palavras[] = {
            "ABESTADO", "ARROMBADA", "ARROMBADO", "BABACA", "BAITOLA", "BICHA", "BICHONA",
            "BIXA", "BOIOLA", "BOQUETEIRA", "BOQUETEIRO", "BOQUETERA", "BOQUETERO", "BOSTA",
            "CACHORRA", "CADASTRADA", "CADASTRADO", "CAGALHAO", "CARALHA", "CARALHO",
            "CARALHUDO", "CASSETE", "CEQUELADA", "CEQUELADO", "CHUPADOR", "CHUPADORA",
            "CHUPETINHA", "CONSTA", "CONTRATAR", "CORRUPTO", "CU", "CUECAO", "CUZAO", "DADEIRA",
            "DECLARADA", "DECLARADO", "DECLARAR", "FODA", "FODAO", "FODIDO", "FUDIDO", "IDIOTA",
            "INEXISTENTE", "INFORMADA", "INFORMADO", "LADRAO", "MERDA", "MERDAO", "MERETRIZ",
            "OMITIDA", "OMITIDO", "OTARIO", "PEIDAO", "PEIDO", "PEIDORREIRO", "PIRANHUDA",
            "PIROCAO", "PIROCUDO", "PITBITOCA", "PITCHBICHA", "PITCHBITOCA", "PITHBICHA",
            "PITHBITOCA", "PITIBICHA", "PORRA", "PREENCHIDA", "PREENCHIDO", "PROGRAMA",
            "PUNHETA", "PUNHETEIRO", "PUTA", "QUENGA", "RAMEIRA", "RAPARIGA", "RETARDADO",
            "SAFADA", "SAFADO", "SEQUELADA", "SEQUELADO", "SUBSTITUIR", "TCHUTCHUCA", "TESAO",
            "TESUDA", "TESUDO", "TEZAO", "TEZUDA", "TEZUDO", "TROUXA", "TROXA", "VACILAO",
            "VAGABUNDA", "VAGABUNDO", "VEIACA", "VEIACO", "VIADINHO", "XERECA", "XOTA", "XOXOTA",
        };
        QSet<QString> s;
        for (const char *p : palavras)
            s.insert(QString::fromLatin1(p));
        return s;
    }();
    return lista;
}

bool tresIguaisSeguidos(const QString &texto, bool aceitaIII)
{
    for (qsizetype i = 0; i + 2 < texto.size(); ++i) {
        if (texto[i] == texto[i + 1] && texto[i] == texto[i + 2]
            && !(aceitaIII && texto[i] == QLatin1Char('I')))
            return true;
    }
    return false;
}

} // namespace

bool CaracteresNomeValidos(const QString &texto)
{
    static const QString permitidos = QStringLiteral(" AÁÃÂBCÇDEÉÊFGHIÍJKLMNÑOÓÕÔPQRSTUÚÜVWXYZ.'");
    for (QChar c : texto) {
        if (!permitidos.contains(c))
            return false;
    }
    return true;
}

bool ContemPalavraProibida(const QString &texto)
{
    const QStringList palavras = platform::trimBlanks(texto).split(QLatin1Char(' '));
    const QSet<QString> &lista = palavrasProibidas();
    for (qsizetype i = 0; i < palavras.size() && i < 10; ++i) {
        if (lista.contains(palavras[i]))
            return true;
    }
    return false;
}

int ValidaNome(const QString &nome)
{
    // Each test in turn replaces the code of the one before; the blank test
    // comes last, so a single word is always code 3.
    const QString s = platform::trimBlanks(nome);
    int codigo = 0;
    if (ContemPalavraProibida(s))
        codigo = 1;
    if (!CaracteresNomeValidos(s) || s.size() == 1)
        codigo = 2;
    if (tresIguaisSeguidos(s, true))
        codigo = 2;
    if (!s.contains(QLatin1Char(' ')))
        codigo = 3;
    return codigo;
}

bool TextoRepetitivo(const QString &texto, int &codigo)
{
    const QString s = platform::trimBlanks(texto.toUpper());
    const qsizetype n = s.size();
    for (qsizetype i = 0; i + 2 < n; ++i) {
        // Three equal digits read as a number, which is no repetition.
        if (s[i] == s[i + 1] && s[i] == s[i + 2] && !ehDigito(s[i])) {
            codigo = 1;
            return true;
        }
    }
    if (n > 5) {
        for (qsizetype i = 0; i + 5 < n; ++i) {
            const QStringView par = QStringView(s).mid(i, 2);
            if (par == QStringView(s).mid(i + 2, 2) && par == QStringView(s).mid(i + 4, 2)) {
                codigo = 2;
                return true;
            }
        }
    }
    if (n > 8) {
        for (qsizetype i = 0; i + 8 < n; ++i) {
            const QStringView grupo = QStringView(s).mid(i, 3);
            if (grupo == QStringView(s).mid(i + 3, 3) && grupo == QStringView(s).mid(i + 6, 3)) {
                codigo = 3;
                return true;
            }
        }
    }
    return false;
}

