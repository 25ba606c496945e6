/*
 * Answers the questions the consistency rules ask about names, numbers, documents and registry
 * rows, and maps codes to the texts shown with a message. The text checks work on their arguments
 * alone, and several accept an empty text, leaving the question of required fields to other rules.
 * The database questions go through ExisteLinha on the shared queries of dmConsultas, which must
 * exist by then; a failed read leaves as TFalhaConsist and never as an answer. Repeated answers
 * are kept in a cache of the caller or, while a TReferenciasLote lives, in a hash shared by the
 * batch.
 */
#include "uFuncoesConsist.h"

#include "uFalhaConsist.h"
#include "uRozoroveBase.h"

#include "Cp1252.h"
#include "uDlgPadrao.h"
#include "uDmConsultas.h"
#include "uFuncoes.h"

#include <QDate>
#include <QHash>
#include <QListWidget>
#include <QRegularExpression>

#include <stdexcept>

// Single-byte (Windows-1252) codes of the accented capitals, which Latin-1
// shares.
const char *const kCaracteresNome =
    " A\xC1\xC3\xC2" "BC\xC7" "DE\xC9\xCA" "FGHI\xCD" "JKLMN\xD1" "O\xD3\xD5\xD4" "PQRSTU\xDA\xDC" "VWXYZ.'";

namespace {

// Blanks and control characters, which the registry's texts trim.
bool Branco(QChar c)
{
    return c.unicode() <= 32;
}

// The text without its leading and trailing characters of code 32 or below.
QString Apara(const QString &texto)
{
    return platform::trimBlanks(texto);
}

// The first n characters of the text as passed, n being the length of the
// trimmed text: a text with leading blanks has its last ones unexamined.
QString Inicio(const QString &texto)
{
    // For " 12A" the trimmed length is 3, so " 12" is examined and the A is not.
    return texto.left(Apara(texto).size());
}

bool Digito(QChar c)
{
    // Only ASCII 0 to 9 count; QChar::isDigit would also accept the digits of other scripts, which
    // ValorDigito could not convert by subtraction.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

int ValorDigito(QChar c)
{
    return Digito(c) ? c.unicode() - '0' : 0;
}

// Whether the first three characters are one character repeated; a text
// of fewer than three characters repeats none, the empty one compares
// three empty characters.
bool TresIguais(const QString &texto)
{
    // mid past the end gives an empty text instead of failing, so "AA" compares "A", "A" and ""
    // and is not a repetition.
    const QString a = texto.mid(0, 1), b = texto.mid(1, 1), c = texto.mid(2, 1);
    return a == b && b == c;
}

// The texts' upper case, as the system's (ASCII letters only).
QString MaiusculasAscii(const QString &texto)
{
    QString r = texto;
    for (QChar &c : r) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return r;
}

// Check digit of a document: the digits of `texto` times a falling series
// of weights from `peso`, back to 9 after 2 when `ciclo`; a character that
// is no digit is skipped and uses no weight.
QChar DigitoVerificador(const QString &texto, int peso, bool ciclo)
{
    int soma = 0;
    for (QChar c : texto) {
        if (!Digito(c))
            continue;
        soma += ValorDigito(c) * peso;
        --peso;
        // From 5 the weights run 5, 4, 3, 2, 9, 8 and so on; without the cycle they simply go on
        // falling, so the start must suit the number of digits.
        if (ciclo && peso < 2)
            peso = 9;
    }
    const int r = soma % 11;
    // Remainders 0 and 1 would give 11 and 10, which are not single digits, and become 0. A sum of
    // 162 leaves 8 and gives the digit 3.
    return QChar('0' + (r < 2 ? 0 : 11 - r));
}

QString SemSeparadores(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        if (c != QLatin1Char('-') && c != QLatin1Char('.') && c != QLatin1Char('/') && c != QLatin1Char(' '))
            r += c;
    }
    return r;
}

} // namespace

// --- Name checks ---

bool NomeCaracteresValidos(const QString &texto)
{
    // The bytes are read as Latin-1, so \xC7 becomes Ç. Lower-case letters and digits are not in
    // the set and fail; an empty text passes.
    static const QString permitidos = QString::fromLatin1(kCaracteresNome);
    for (QChar c : texto) {
        if (!permitidos.contains(c))
            return false;
    }
    return true;
}

// Compares whole words, with case: a name that merely contains a listed word inside a longer one
// passes, and so does a lower-case spelling, so callers need to pass capitals.
bool ContemPalavraProibida(const QString &texto)
{
    static const char *const proibidas[] = {
        "ABESTADO",    "ARROMBADA",  "ARROMBADO",   "BABACA",     "BAITOLA",    "BICHA",       "BICHONA",
        "BIXA",        "BOIOLA",     "BOQUETEIRA",  "BOQUETEIRO", "BOQUETERA",  "BOQUETERO",   "BOSTA",
        "CACHORRA",    "CADASTRADA", "CADASTRADO",  "CAGALHAO",   "CARALHA",    "CARALHO",     "CARALHUDO",
        "CASSETE",     "CEQUELADA",  "CEQUELADO",   "CHUPADOR",   "CHUPADORA",  "CHUPETINHA",  "CONSTA",
        "CONTRATAR",   "CORRUPTO",   "CU",          "CUECAO",     "CUZAO",      "DADEIRA",     "DECLARADA",
        "DECLARADO",   "DECLARAR",   "FODA",        "FODAO",      "FODIDO",     "FUDIDO",      "IDIOTA",
        "INEXISTENTE", "INFORMADA",  "INFORMADO",   "LADRAO",     "MERDA",      "MERDAO",      "MERETRIZ",
        "OMITIDA",     "OMITIDO",    "OTARIO",      "PEIDAO",     "PEIDO",      "PEIDORREIRO", "PIRANHUDA",
        "PIROCAO",     "PIROCUDO",   "PITBITOCA",   "PITCHBICHA", "PITCHBITOCA", "PITHBICHA",  "PITHBITOCA",
        "PITIBICHA",   "PORRA",      "PREENCHIDA",  "PREENCHIDO", "PROGRAMA",   "PUNHETA",     "PUNHETEIRO",
        "PUTA",        "QUENGA",     "RAMEIRA",     "RAPARIGA",   "RETARDADO",  "SAFADA",      "SAFADO",
        "SEQUELADA",   "SEQUELADO",  "SUBSTITUIR",  "TCHUTCHUCA", "TESAO",      "TESUDA",      "TESUDO",
        "TEZAO",       "TEZUDA",     "TEZUDO",      "TROUXA",     "TROXA",      "VACILAO",     "VAGABUNDA",
        "VAGABUNDO",   "VEIACA",     "VEIACO",      "VIADINHO",   "XERECA",     "XOTA",        "XOXOTA",
    };
    // Adding or removing a word requires this count to change with the list, or the build stops.
    static_assert(std::size(proibidas) == 98);
    QString resto = Apara(texto);
    // At most the first ten words; two blanks in a row make an empty word.
    for (int palavras = 0; palavras < 10 && !resto.isEmpty(); ++palavras) {
        const qsizetype branco = resto.indexOf(QLatin1Char(' '));
        const QString palavra = branco < 0 ? resto : resto.left(branco);
        // Only the one blank is removed, so after a double blank resto starts with a blank and the
        // next word is empty; it matches nothing but uses up one of the ten turns.
        resto = branco < 0 ? QString() : resto.mid(branco + 1);
        for (const char *p : proibidas) {
            if (palavra == QLatin1String(p))
                return true;
        }
    }
    return false;
}

// Trimming comes first so that a blank at either end does not pass for a separator between words.
bool NomeComMaisDeUmaPalavra(const QString &texto)
{
    return Apara(texto).contains(QLatin1Char(' '));
}

// False when the text is one of the placeholder phrases. The whole text is compared, in any case
// but untrimmed: "nao consta" is refused, while a phrase followed by a surname, or an empty text,
// counts as informed.
bool NomeInformado(const QString &texto)
{
    static const char *const marcadores[] = {"NAO INFORMADO", "NAO CADASTRADO", "INEXISTENTE",
                                             "OMITIDO",       "OMITIDA",        "A DECLARAR",
                                             "NAO DECLARADO", "NAO CONSTA",     "NAO PREENCHIDO"};
    const QString maiusculo = texto.toUpper();
    for (const char *m : marcadores) {
        if (maiusculo == QLatin1String(m))
            return false;
    }
    return true;
}

// Requires at least two characters after trimming, no character repeated three times at the start,
// and no digit. "AAAB" fails on the second rule and "ANA 2" on the third.
bool PreenchimentoNomeValido(const QString &texto)
{
    if (Apara(texto).size() <= 1)
        return false;
    if (texto.size() >= 3 && TresIguais(texto))
        return false;
    for (QChar c : Inicio(texto)) {
        if (Digito(c))
            return false;
    }
    return true;
}

bool InicioSemTresLetrasIguais(const QString &texto)
{
    // "III" is the one repetition allowed at the start. An empty text gives false, because
    // TresIguais holds for it.
    return !(TresIguais(texto) && texto.left(3) != QLatin1String("III"));
}

// --- Number and document checks ---

bool PisPasepValido(const QString &texto)
{
    if (Apara(texto).isEmpty())
        return true;
    // Eleven zeros would pass the arithmetic below, since their sum 0 leads to the digit 0, so
    // they are refused by name. The length test also keeps the at() calls within the text.
    if (texto == QLatin1String("00000000000") || texto == QLatin1String("11111111111") || texto.size() != 11)
        return false;
    static const int pesos[] = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    int soma = 0;
    // The weighted sum covers the first ten digits; a character that is no digit adds 0.
    for (int i = 0; i < 10; ++i)
        soma += ValorDigito(texto.at(i)) * pesos[i];
    // For 1000000000 the sum is 3, so the eleventh digit must be 8. Remainders 0 and 1 give 11 and
    // 10, both taken as 0.
    int dv = 11 - soma % 11;
    if (dv > 9)
        dv = 0;
    return ValorDigito(texto.at(10)) == dv;
}

// Rebuilds the number from its first twelve characters plus two computed digits and compares the
// whole. 112223330001 sums to 102, remainder 3, digit 8; with that 8 appended the second sum is
// 120, remainder 10, digit 1, so 11222333000181 is valid. A number too short or too long cannot
// equal the rebuilt one.
bool CNPJValido(const QString &texto)
{
    const QString limpo = SemSeparadores(texto);
    if (limpo.isEmpty())
        return true;
    QString montado = limpo.left(12);
    montado += DigitoVerificador(montado, 5, true);
    // The second digit also covers the first one just appended, so these two lines cannot be
    // swapped.
    montado += DigitoVerificador(montado, 6, true);
    return montado == limpo && limpo != QLatin1String("00000000000000");
}

bool CPFValido(const QString &texto)
{
    const bool zeros = texto == QLatin1String("00000000000");
    const QString limpo = SemSeparadores(texto);
    if (limpo.isEmpty())
        return true;
    // Nine digits and weights from 10 down to 2, then ten digits from 11 down to 2, so no cycle is
    // needed. 111444777 sums to 162, which gives 3; with that 3 the sum is 204, which gives 5,
    // hence 11144477735.
    QString montado = limpo.left(9);
    montado += DigitoVerificador(montado, 10, false);
    montado += DigitoVerificador(montado, 11, false);
    return !zeros && montado == limpo;
}

// True when some character differs from the first. A text made of zeros alone is accepted too, as
// is an empty one; "1111" is refused.
bool NumeroNaoRepetido(const QString &texto)
{
    if (texto.isEmpty())
        return true;
    const QChar c = texto.at(0);
    for (QChar x : Inicio(texto)) {
        if (x != c)
            return true;
    }
    return c == QLatin1Char('0');
}

// An empty text passes. A leading blank is among the characters examined and fails, as it is not a
// digit.
bool SomenteDigitos(const QString &texto)
{
    for (QChar c : Inicio(texto)) {
        if (!Digito(c))
            return false;
    }
    return true;
}

bool NumeroEnderecoValido(const QString &texto)
{
    // The exact text "S/N" is the only accepted value that is not a number, so it has to be tested
    // before the digits.
    if (texto == QLatin1String("S/N"))
        return true;
    if (!SomenteDigitos(texto))
        return false;
    static const char *const zeros[] = {"0", "00", "000", "0000", "00000"};
    for (const char *z : zeros) {
        if (texto == QLatin1String(z))
            return false;
    }
    return true;
}

bool PossuiNumero(const QString &texto)
{
    const QString inicio = Inicio(texto);
    // Nothing filled in counts as passing, here and in the next two functions; false is kept for a
    // text that has content but lacks the character looked for.
    if (inicio.isEmpty())
        return true;
    for (QChar c : inicio) {
        if (Digito(c))
            return true;
    }
    return false;
}

bool PossuiDigitoNaoZero(const QString &texto)
{
    const QString inicio = Inicio(texto);
    if (inicio.isEmpty())
        return true;
    for (QChar c : inicio) {
        // Differs from PossuiNumero in leaving out zero: "00A" has a digit but gives false here.
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
            return true;
    }
    return false;
}

bool PossuiLetra(const QString &texto)
{
    const QString inicio = MaiusculasAscii(Inicio(texto));
    if (inicio.isEmpty())
        return true;
    // The set has 23 letters, without K, W and Y, and no accented ones: a text whose only letters
    // are those gives false.
    static const QString letras = QStringLiteral("ABCDEFGHIJLMNOPQRSTUVXZ");
    for (QChar c : inicio) {
        if (letras.contains(c))
            return true;
    }
    return false;
}

// Builds a count that stops at limite: deOnde is the statement from its "from" onwards and the row
// limit sits inside the subquery, so the server does not walk through the remaining rows. The
// result never exceeds limite, so a caller testing for more than n rows must pass at least n + 1.
QString ContaAte(const QString &deOnde, int limite)
{
    return QStringLiteral("select count(*) from (select 1 as um ") + deOnde + QStringLiteral(" rows ")
        + QString::number(limite) + QLatin1Char(')');
}

QString RetiraZerosEsquerda(const QString &texto)
{
    qsizetype fim = texto.size();
    while (fim > 0 && Branco(texto.at(fim - 1)))
        --fim;
    qsizetype ini = 0;
    // Stopping one short of the end keeps the last character: "000" becomes "0", and " 0012 "
    // becomes "12". A text of blanks alone has fim at 0 and comes back empty.
    while (ini < fim - 1 && (Branco(texto.at(ini)) || texto.at(ini) == QLatin1Char('0')))
        ++ini;
    return texto.mid(ini, fim - ini);
}

// Subtracts calendar years and ignores day and month: from 31 December 2000 to 1 January 2001 the
// result is 1. It is negative when the second date is in an earlier year. A text that is no date
// throws, which ends the object's check when called inside ExecutaRegrasConsist.
int DiferencaAnos(const QString &primeira, const QString &segunda)
{
    const auto converte = [](const QString &texto) {
        const QDate data = parseDate(texto);
        if (!data.isValid())
            throw std::invalid_argument(("'" + texto + "' is not a valid date").toStdString());
        return data;
    };
    const QDate de = converte(primeira);
    const QDate ate = converte(segunda);
    return ate.year() - de.year();
}

bool IndicadorSim(const QString &texto)
{
    return texto == QLatin1String("1");
}

// --- Mappers ---

QString CampoPorCodigoMensagem(const QString &codigo)
{
    // A code belongs to a group when it occurs in the group's code text; a
    // later group wins, though no four-digit code is in two. No code
    // occurs in every group.
    static const struct {
        const char *codigos;
        const char *campo;
    } grupos[] = {
        {"0215", "ENTRADA/DESLIGAMENTO"},
        {"0263", "DATA DE DESLIGAMENTO"},
        {"0210-0211", "IDENTIF/CARACTERIZAÇÃO"},
        {"0213", "MICROÁREA"},
        {"0214", "ATIVAÇÃO/DESATIVAÇÃO"},
        {"0207", "ESTAB/M.EQUIPAMENTO"},
        {"0277", "TIPO DE ESTAB."},
        {"0245-0233-0231-0232-0202-0201-0200-0250-0209-0182-0206-0197-0229-0264-0205-0199-0204",
         "COMPOSIÇÃO DE EQUIPE"},
        {"0183-0185", "MOD.CONJ/IDENTIFICAÇÃO"},
        {"0251", "C. HOR. DIFERENCIADA"},
        {"0248-0265-0256-0255-0246-0247-0253-0254-0216-0257-0261-0258-0262-0259-0260", "C. HOR. SEMANAL"},
    };
    // Every row raised asks: the groups' texts are made once.
    static const QList<QPair<QString, QString>> textos = [] {
        QList<QPair<QString, QString>> lista;
        // The codes are plain ASCII, but the field names carry accents and must be read as UTF-8.
        for (const auto &g : grupos)
            lista.append({QString::fromLatin1(g.codigos), QString::fromUtf8(g.campo)});
        return lista;
    }();
    QString campo;
    // contains() is true for an empty text, so without this test an empty code would get the last
    // group's name.
    if (codigo.isEmpty())
        return campo;
    for (const auto &g : textos) {
        if (g.first.contains(codigo))
            campo = g.second;
    }
    return campo;
}

// An unknown number gives an empty text, while a text that is not an integer throws; an empty
// codigo therefore throws too.
QString SiglaUF(const QString &codigo)
{
    bool ok = false;
    const int numero = codigo.toInt(&ok, 10);
    if (!ok)
        throw std::invalid_argument(("'" + codigo + "' is not a valid integer value").toStdString());
    static const struct {
        int codigo;
        const char *sigla;
    } ufs[] = {
        {11, "RO"}, {12, "AC"}, {13, "AM"}, {14, "RR"}, {15, "PA"}, {16, "AP"}, {17, "TO"},
        {21, "MA"}, {22, "PI"}, {23, "CE"}, {24, "RN"}, {25, "PB"}, {26, "PE"}, {27, "AL"},
        {28, "SE"}, {29, "BA"}, {31, "MG"}, {32, "ES"}, {33, "RJ"}, {35, "SP"}, {41, "PR"},
        {42, "SC"}, {43, "RS"}, {50, "MS"}, {51, "MT"}, {52, "GO"}, {53, "DF"},
    };
    for (const auto &uf : ufs) {
        if (uf.codigo == numero)
            return QString::fromLatin1(uf.sigla);
    }
    return QString();
}

QString CodMensClassificacaoServico(const QString &codservico, const QString &cod_caract)
{
    // Tested before the service, so this value of cod_caract gives "1" even for the four services
    // that have a code of their own below.
    if (cod_caract == QLatin1String("1"))
        return QStringLiteral("1");
    if (codservico == QLatin1String("102"))
        return QStringLiteral("0021");
    if (codservico == QLatin1String("101"))
        return QStringLiteral("0022");
    if (codservico == QLatin1String("141"))
        return QStringLiteral("0024");
    if (codservico == QLatin1String("125"))
        return QStringLiteral("0026");
    return QStringLiteral("1");
}

// --- Check lists ---

void AjustaMarcaTodos(QListWidget &lista, bool marcadoAntes)
{
    QListWidgetItem *todos = lista.item(0);
    if (!todos)
        return;
    if (!marcadoAntes && todos->checkState() == Qt::Checked) {
        // setCheckState emits the list's itemChanged for an item whose state changes, so a slot on
        // that signal that calls this function would be entered again.
        for (int i = 1; i < lista.count(); ++i)
            lista.item(i)->setCheckState(Qt::Unchecked);
    } else {
        todos->setCheckState(Qt::Unchecked);
    }
}

// --- Look-ups ---

namespace {

using TParametros = QList<QPair<QString, QString>>;

// The values are compared as texts of any length: a parameter that the
// server takes at the width of the column it is compared with would fail
// on a longer text instead of matching no row, so each ":nome" of the
// look-ups' statements is given as a long text.
QString ComoTextoLongo(const QString &sql)
{
    // The look-ups run the same few constant texts for every object: each
    // typed text is made once.
    static const QRegularExpression parametro(QStringLiteral(":(\\w+)"));
    // One hash per thread, so no lock is needed. Its entries are never removed: values must go in
    // as parameters, because a value written into the text would add an entry each time.
    static thread_local QHash<QString, QString> feitos;
    const auto it = feitos.constFind(sql);
    if (it != feitos.constEnd())
        return it.value();
    // "prof_id = :prof_id" becomes "prof_id = cast(:prof_id as varchar(1000))". Any colon followed
    // by a word character is replaced, even inside a quoted literal, so the statements must not
    // contain one there.
    const QString texto = QString(sql).replace(parametro, QStringLiteral("cast(:\\1 as varchar(1000))"));
    feitos.insert(sql, texto);
    return texto;
}

// Opens `sql` with its text parameters on `q` inside a read of the read
// transaction and tells whether a row came back. A statement that cannot
// be opened shows `mensagem` (the statement itself when empty) and ends the
// check of the object: a failed read is never "no row".
bool ExisteLinha(db::Query &q, const QString &texto, const TParametros &parametros, const QString &mensagem,
                 const char *passo)
{
    const QString sql = ComoTextoLongo(texto);
    bool existe = false;
    try {
        // Lives only inside the try block: q is closed before it ends on the normal path, and it
        // has already been destroyed when the handler runs.
        TLeituraConsist leitura;
        q.close();
        q.setKeptSql(sql);
        for (const auto &p : parametros)
            q.setText(p.first, p.second);
        q.open();
        existe = !q.eof();
        q.close();
    } catch (const std::exception &) {
        q.close();
        MensagemSimples(mensagem.isEmpty() ? sql : mensagem);
        // Thrown from inside the handler, so the catch above does not take it again; it travels
        // through the rule to ExecutaRegrasConsist, which marks the result.
        FalhaVerificacao(QString::fromLatin1(passo));
    }
    return existe;
}

// The occupation of a link: a code of six characters is one occupation,
// a shorter (or longer) one the start of the codes.
QString CondicaoCBO(const QString &cbo, const QString &coluna)
{
    // "225125" is compared for equality, while "2251" finds any occupation code that begins with
    // it.
    return cbo.size() == 6 ? coluna + QStringLiteral(" = :cbo") : coluna + QStringLiteral(" starting with :cbo");
}

QString SqlCBODireto(const QString &cbo)
{
    return QStringLiteral("select 1 from lprax021 where unidade_id = :unidade_id and ") +
           CondicaoCBO(cbo, QStringLiteral("cod_cbo"));
}

} // namespace

bool EstabPossuiCBO(const QString &cbo, const QString &unidadeId, QStringList &cache, bool cooperativas)
{
    // The key leaves cooperativas out, so one cache must serve calls with a single value of it;
    // mixing them would return the answer of the other question.
    const QString chave = Apara(cbo) + Apara(unidadeId);
    if (cache.contains(chave + QLatin1Char('T')))
        return true;
    if (cache.contains(chave + QLatin1Char('F')))
        return false;
    QString sql = SqlCBODireto(cbo);
    // The union needs both named parameters in each statement, and the plain statement goes last,
    // so the two variants can share the parameter list below.
    if (cooperativas) {
        // The links of the cooperatives that are registered establishments,
        // the members of those that are not, and the establishment's own.
        sql = QStringLiteral("select 1 from lprax021 v, lprax004 e, lprax034 c "
                             "where c.unidade_id = :unidade_id and e.volk = c.coop_id "
                             "and v.unidade_id = e.unidade_id and v.cod_cbo = :cbo "
                             "union "
                             "select 1 from lprax062 m, lprax034 c "
                             "where c.unidade_id = :unidade_id and m.volk = c.coop_id and m.cod_cbo = :cbo "
                             "and not exists (select 1 from lprax004 e where e.volk = c.coop_id) "
                             "union ") +
              sql;
    }
    const bool possui = ExisteLinha(dmConsultas->qryConsulta2, sql,
                                    {{QStringLiteral("unidade_id"), unidadeId}, {QStringLiteral("cbo"), cbo}},
                                    QStringLiteral("Erro ao abrir verificação de atividade!"), "EstabPossuiCBO");
    // Reached only after a completed read: a failure throws above, so the cache holds real answers
    // only.
    cache << chave + (possui ? QLatin1Char('T') : QLatin1Char('F'));
    return possui;
}

// Looks only at the establishment's own links and uses no cache, so it reads again at each call.
bool EstabPossuiCBODireto(const QString &cbo, const QString &unidadeId)
{
    return ExisteLinha(dmConsultas->qryConsulta2, SqlCBODireto(cbo),
                       {{QStringLiteral("unidade_id"), unidadeId}, {QStringLiteral("cbo"), cbo}}, QString(),
                       "EstabPossuiCBODireto");
}

// Goes once through the establishment's equipment and sets three marks: none of the required kind,
// total quantity not above zero, and no item with ind_wux "1" although such care is given. Which
// items count depends on the mode: grupoImagem comes first, then gruposExtras, then the plain code
// comparison. Previous values in requerido are overwritten.
void VerificaEquipamentoRequerido(const QString &d_ambwux, const QString &d_hospwux, const QString &codservico,
                                  const QString &equipamento, const QString &classificacao, bool gruposExtras,
                                  bool grupoImagem, const TEstabelecimento &estabelecimento,
                                  TEquipRequerido &requerido)
{
    requerido.SemEquipamento = true;
    requerido.QuantidadeZero = false;
    requerido.SemEquipamentoWux = false;
    double total = 0;
    bool achouWux = false;
    const bool atendeWux = d_ambwux == QLatin1String("1") || d_hospwux == QLatin1String("1");
    const auto conta = [&](const TEquipamento &e) {
        // Presence and quantity are separate: an item whose quantity is "0" or no number clears
        // SemEquipamento but adds nothing. Quantities "2" and "x" total 2.
        requerido.SemEquipamento = false;
        bool ok = false;
        const double qtde = e.qtde_exist.trimmed().toDouble(&ok);
        if (ok)
            total += qtde;
    };
    const auto verificaWux = [&](const TEquipamento &e) {
        if (atendeWux && e.ind_wux == QLatin1String("1"))
            achouWux = true;
    };
    const auto umDe = [](const QString &codigo, std::initializer_list<const char *> codigos) {
        for (const char *c : codigos) {
            if (codigo == QLatin1String(c))
                return true;
        }
        return false;
    };
    const bool servico121 = codservico == QLatin1String("121");
    for (const TEquipamento &e : estabelecimento.Equipamentos) {
        if (grupoImagem) {
            // In this mode only the matching items are looked at for ind_wux; in the other two it
            // is read from items of any code.
            if (e.cod_equip == equipamento ||
                umDe(e.cod_equip, {"02", "03", "04", "05", "06", "07", "08", "09", "10"})) {
                conta(e);
                verificaWux(e);
            }
        } else if (gruposExtras) {
            // With gruposExtras only service 121 with these classifications examines any item. For
            // another service the loop changes nothing, so SemEquipamento and QuantidadeZero stay
            // true.
            if (servico121 && classificacao == QLatin1String("002")) {
                if (e.cod_equip == equipamento || umDe(e.cod_equip, {"14", "15"}))
                    conta(e);
                verificaWux(e);
            }
            // The empty test is needed because contains() is true for an empty text. "002" does
            // not occur in "012-013", so an item is not counted by both blocks.
            if (servico121 && !classificacao.isEmpty() && QStringLiteral("012-013").contains(classificacao)) {
                if (e.cod_equip == equipamento || umDe(e.cod_equip, {"17", "03"}))
                    conta(e);
                verificaWux(e);
            }
        } else {
            if (e.cod_equip == equipamento)
                conta(e);
            verificaWux(e);
        }
    }
    requerido.QuantidadeZero = !(total > 0);
    // Without ambulatory or hospital care marked "1" this is false whatever the equipment.
    requerido.SemEquipamentoWux = atendeWux && !achouWux;
}

// Looks for another active establishment with the same document and address in two reads: first by
// postal code and district, then, only if that finds nothing, by street name. Both also compare
// complement and number.
bool ExisteEstabMesmoEndereco(const QString &unidadeId, const QString &cep, const QString &documento,
                              const QString &complemento, const QString &bairro, const QString &numero,
                              const QString &logradouro, bool excluiProprio)
{
    // The trimmed length chooses the column, 11 for cpf and 14 for cnpj; any other length ends the
    // search without a read. The value itself is passed on untrimmed.
    const qsizetype tamanho = Apara(documento).size();
    if (tamanho != 11 && tamanho != 14)
        return false;
    const QString colunaDocumento = tamanho == 11 ? QStringLiteral("cpf") : QStringLiteral("cnpj");
    const QString proprio = excluiProprio ? QStringLiteral("unidade_id <> :unidade_id and ") : QString();
    TParametros parametros{{QStringLiteral("documento"), documento},
                           {QStringLiteral("complement"), complemento},
                           {QStringLiteral("numero"), numero}};
    // Added only when the condition is in the text, so that the list names no parameter the
    // statement lacks. For the same reason the postal code, district and street join the list per
    // statement.
    if (excluiProprio)
        parametros << qMakePair(QStringLiteral("unidade_id"), unidadeId);
    const QString porCep = QStringLiteral("select 1 from lprax004 where ") + proprio +
                           QStringLiteral("cod_cep = :cod_cep and %1 = :documento and complement = :complement "
                                          "and numero = :numero and cd_motivo_desab = '' and bairro = :bairro")
                               .arg(colunaDocumento);
    if (ExisteLinha(dmConsultas->qryConsulta1, porCep,
                    parametros + TParametros{{QStringLiteral("cod_cep"), cep}, {QStringLiteral("bairro"), bairro}},
                    QStringLiteral("Erro ao abrir tabela de Estabelecimentos"), "ExisteEstabMesmoEndereco"))
        return true;
    const QString porLogradouro = QStringLiteral("select 1 from lprax004 where ") + proprio +
                                  QStringLiteral("logradouro = :logradouro and %1 = :documento "
                                                 "and complement = :complement and cd_motivo_desab = '' "
                                                 "and numero = :numero")
                                      .arg(colunaDocumento);
    return ExisteLinha(dmConsultas->qryConsulta1, porLogradouro,
                       parametros + TParametros{{QStringLiteral("logradouro"), logradouro}},
                       QStringLiteral("Erro ao abrir tabela de Estabelecimentos2"), "ExisteEstabMesmoEndereco");
}

namespace {

// Number of TReferenciasLote objects alive. Neither it nor the hash has a lock, so use from a
// second thread would need one.
int g_lotes = 0;
QHash<QString, QString> g_referenciasLote;

} // namespace

TReferenciasLote::TReferenciasLote()
{
    // Only the outermost batch clears the hash: a nested one goes from 1 to 2 and shares what has
    // been read so far.
    if (g_lotes++ == 0)
        g_referenciasLote.clear();
}

TReferenciasLote::~TReferenciasLote()
{
    // Clearing at the outermost end keeps a later batch from seeing values read before the tables
    // may have changed.
    if (--g_lotes == 0)
        g_referenciasLote.clear();
}

// False means "read it yourself", either outside a batch or for a key not yet stored; valor is
// then left as it was.
bool ReferenciaLote(const QString &chave, QString &valor)
{
    if (g_lotes == 0)
        return false;
    const auto it = g_referenciasLote.constFind(chave);
    if (it == g_referenciasLote.constEnd())
        return false;
    valor = it.value();
    return true;
}

void GuardaReferenciaLote(const QString &chave, const QString &valor)
{
    // Outside a batch the value is dropped, since no destructor would clear it later.
    if (g_lotes > 0)
        g_referenciasLote.insert(chave, valor);
}

// True when the link type is allowed for the legal nature. The answer comes from up to three reads
// whose order matters: the first that finds a row decides, and with no row at all the link is
// allowed.
bool VerificaExcecaoVinculo(const QString &naturezaJuridica, const QString &vinculo)
{
    // nprax103 is a national table: a batch reads each pair once.
    const QString chave = QStringLiteral("nprax103\n") + naturezaJuridica + u'\n' + vinculo;
    QString guardado;
    if (ReferenciaLote(chave, guardado))
        return guardado == QLatin1String("1");
    db::Query &q = dmConsultas->qryConsulta1;
    const TParametros parametros{{QStringLiteral("natureza"), naturezaJuridica},
                                 {QStringLiteral("grupo"), naturezaJuridica.left(1)},
                                 {QStringLiteral("co_vinculo"), vinculo}};
    const QString doGrupo = QStringLiteral("select 1 from nprax103 where tp_exceto = '%1' "
                                           "and (co_grupo_n = :natureza or co_grupo_n = :grupo) "
                                           "and co_vinculo = :co_vinculo");
    bool resultado;
    // An exception of the group refuses the link; a rule of the group
    // allows it; a rule of other groups only refuses it.
    if (ExisteLinha(q, doGrupo.arg(QLatin1Char('S')), parametros, QString(), "VerificaExcecaoVinculo"))
        resultado = false;
    else if (ExisteLinha(q, doGrupo.arg(QLatin1Char('N')), parametros, QString(), "VerificaExcecaoVinculo"))
        resultado = true;
    else
        resultado = !ExisteLinha(q,
                                 QStringLiteral("select 1 from nprax103 where tp_exceto = 'N' "
                                                "and co_vinculo = :co_vinculo"),
                                 {{QStringLiteral("co_vinculo"), vinculo}}, QString(), "VerificaExcecaoVinculo");
    q.setSql(QString());
    // Both outcomes are stored as text, "1" or "0", so a refusal is remembered as well. A failed
    // read throws before this line and stores nothing, so the next call tries again.
    GuardaReferenciaLote(chave, resultado ? QStringLiteral("1") : QStringLiteral("0"));
    return resultado;
}
