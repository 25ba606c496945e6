#include "uValidacao.h"

#include "uFuncoes.h"

#include "Cp1252.h"

#include <QDate>
#include <QSet>
#include <QStringList>

#include <initializer_list>

namespace {

bool ehDigito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

int digito(QChar c)
{
    return ehDigito(c) ? c.unicode() - '0' : 0;
}

// True when every character is one of 0-9. A letter where a digit belongs
// would otherwise be skipped or read as 0 by the sums and let texts such as
// eleven letters pass as a valid number.
bool somenteDigitos(QStringView texto)
{
    for (QChar c : texto) {
        if (!ehDigito(c))
            return false;
    }
    return true;
}

QString semSeparadores(const QString &texto)
{
    QString out;
    for (QChar c : platform::trimBlanks(texto)) {
        if (c != QLatin1Char('-') && c != QLatin1Char('.') && c != QLatin1Char('/')
            && c != QLatin1Char(' '))
            out += c;
    }
    return out;
}

// Digit of a modulo-11 check where a non-digit is skipped and does not use
// up a weight (CPF, CNPJ): remainder below 2 gives 0, else 11 minus it.
int digitoPulando(QStringView texto, std::initializer_list<int> pesos)
{
    int soma = 0;
    auto peso = pesos.begin();
    for (QChar c : texto) {
        if (peso == pesos.end())
            break;
        if (ehDigito(c))
            soma += digito(c) * *peso++;
    }
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

// Remainder of a modulo-11 sum where a non-digit counts as 0.
int restoContando(QStringView texto, std::initializer_list<int> pesos)
{
    int soma = 0;
    qsizetype i = 0;
    for (int peso : pesos) {
        if (i < texto.size())
            soma += digito(texto[i]) * peso;
        ++i;
    }
    return soma % 11;
}

bool todosIguais(QStringView texto)
{
    for (QChar c : texto) {
        if (c != texto.front())
            return false;
    }
    return true;
}

// Registry number and team identifier: `tamanho` digits of a whole number
// above 0 that fits 32 bits (a ten-digit identifier above 2147483647 fails
// whatever its check digit); remainder 0 accepts 0 or 1 as check digit, 1
// requires 0.
bool validaCodigoModulo11(const QString &codigo, int tamanho)
{
    const QString s = platform::trimBlanks(codigo);
    if (s.size() != tamanho)
        return false;
    if (!somenteDigitos(s))
        return false;
    bool ok = false;
    if (s.toInt(&ok) <= 0 || !ok)
        return false;
    int soma = 0;
    for (int i = 0; i < tamanho - 1; ++i)
        soma += digito(s[i]) * (tamanho - i);
    const int r = soma % 11;
    const int dv = digito(s[tamanho - 1]);
    if (r == 0)
        return dv == 0 || dv == 1;
    if (r == 1)
        return dv == 0;
    return dv == 11 - r;
}

// Bank account and agency, zero-padded to their width: remainder 0 accepts
// 0 or 1, 1 requires X.
bool validaDVBancario(const QString &preparado, std::initializer_list<int> pesos)
{
    const qsizetype posicaoDV = qsizetype(pesos.size());
    // The weighted characters are digits; only the check character may be X.
    if (!somenteDigitos(QStringView(preparado).left(posicaoDV)))
        return false;
    const int r = restoContando(QStringView(preparado).left(posicaoDV), pesos);
    const QString dv = preparado.mid(posicaoDV, 1).toUpper();
    if (r == 0)
        return dv == QLatin1String("0") || dv == QLatin1String("1");
    if (r == 1)
        return dv == QLatin1String("X");
    return dv == QString::number(11 - r);
}

} // namespace

// ---------------------------------------------------------------------------
// Check digits

bool ValidaCPF(const QString &cpf)
{
    // Eleven equal digits satisfy the check-digit rule but are no CPF, also
    // when written with the usual dots and hyphen.
    if (cpf.size() >= 11 && todosIguais(QStringView(cpf).left(11)))
        return false;
    const QString s = semSeparadores(cpf);
    if (s.isEmpty())
        return true;
    if (s.size() == 11 && todosIguais(s))
        return false;
    // Only the dots, hyphen, slash and blanks of the written form are left
    // out; anything else in their place makes the number invalid.
    if (!somenteDigitos(s))
        return false;
    const QStringView nove = QStringView(s).left(9);
    const int d1 = digitoPulando(nove, {10, 9, 8, 7, 6, 5, 4, 3, 2});
    const QString dez = nove.toString() + QString::number(d1);
    const int d2 = digitoPulando(dez, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
    return s == dez + QString::number(d2);
}

bool ValidaCNPJ(const QString &cnpj)
{
    const QString s = semSeparadores(cnpj);
    if (s.isEmpty())
        return true;
    if (s == QLatin1String("00000000000000"))
        return false;
    if (!somenteDigitos(s))
        return false;
    const QStringView doze = QStringView(s).left(12);
    const int d1 = digitoPulando(doze, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    const QString treze = doze.toString() + QString::number(d1);
    const int d2 = digitoPulando(treze, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    return s == treze + QString::number(d2);
}

bool ValidaPisPasep(const QString &pis)
{
    if (platform::trimBlanks(pis).isEmpty())
        return true;
    // Length and digits as received: a blank around the number refuses it.
    if (pis.size() != 11 || !somenteDigitos(pis))
        return false;
    if (todosIguais(pis))
        return false;
    const int r = restoContando(pis, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    const int esperado = r < 2 ? 0 : 11 - r;
    return digito(pis[10]) == esperado;
}

bool ValidaCodigoVolk(const QString &codigo)
{
    return validaCodigoModulo11(codigo, 7);
}

bool ValidaCodigoEquipe(const QString &codigo)
{
    return validaCodigoModulo11(codigo, 10);
}

bool ValidaDVConta(const QString &conta)
{
    QString s = conta;
    if (s.size() == 13)
        s.remove(0, 1);
    else if (s.size() == 14)
        s.remove(0, 2);
    if (platform::trimBlanks(s).isEmpty())
        return true;
    return validaDVBancario(CompletaZeros(s, 12), {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
}

bool ValidaDVAgencia(const QString &agencia)
{
    if (platform::trimBlanks(agencia).isEmpty())
        return true;
    return validaDVBancario(CompletaZeros(agencia, 6), {6, 5, 4, 3, 2});
}

// ---------------------------------------------------------------------------
// Dates, reference months, numbers

bool DataVazia(const QString &data)
{
    QString s = data;
    s.remove(QLatin1Char(' '));
    return platform::trimBlanks(s).isEmpty() || s == QLatin1String("//");
}

bool DataValida(const QString &data)
{
    return !DataVazia(data) && parseDate(data).isValid();
}

bool DataValidaPassada(const QString &data)
{
    // The date carries no time of day, so today counts as past.
    return DataValida(data) && parseDate(data) <= QDate::currentDate();
}

bool ValidaCompetencia(const QString &competencia)
{
    if (competencia.size() != 6)
        return false;
    bool ok = false;
    const int mes = competencia.left(2).toInt(&ok);
    return ok && mes >= 1 && mes <= 12;
}

bool EhNumero(const QString &texto)
{
    bool ok = false;
    platform::trimBlanks(texto).toInt(&ok);
    return ok;
}

bool SomenteLetras(const QString &texto)
{
    for (QChar c : texto) {
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            return false;
    }
    return true;
}
