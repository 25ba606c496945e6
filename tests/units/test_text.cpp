// Text, month, reference-month, remaining-time, station, folder and
// query-text helpers.
#include "uFuncoes.h"

#include <QDate>
#include <QDateTime>
#include <QThread>

#include "ProgramFolder.h"
#include "platform/QtPrint.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Turns the UTF-8 literals of the tables into QString, so that accented letters are compared as
// characters and not as bytes.
QString u8(const char *s)
{
    return QString::fromUtf8(s);
}

} // namespace

// Mode 0 keeps digits and punctuation such as the comma and the full stop, while mode 1 leaves
// letters and blanks: "R. 25 DE MARÇO, 1.200" gives "R DE MARCO". Runs of blanks shrink to one and
// the ends are trimmed. A special letter can come out plain (Ç to C), as a blank (the ï of
// "naïve") or unchanged (Ñ and Ü in mode 0); quotes, backticks and carets vanish without leaving a
// blank.
TEST(Texts, RetiraAcentos)
{
    const struct {
        const char *text;
        int mode;
        const char *expected;
    } cases[] = {
        {"SÃO  JOÃO D'ÁGUA", 0, "SAO JOAO DAGUA"},
        {"DR. JOSÉ 2º", 1, "DR JOSE"},
        {"ÁÉÍÓÚáéíóúÂÊÎÔÛâêîôûÀÈÌÒÙàèìòùÃÕãõÇç", 0, "AEIOUaeiouAEIOUaeiouAEIOUaeiouAOaoCc"},
        {"naïve", 0, "na ve"},
        {"a`b^c\"d'e", 0, "abcde"},
        {"  R. 25 DE MARÇO, 1.200  ", 0, "R. 25 DE MARCO, 1.200"},
        {"  R. 25 DE MARÇO, 1.200  ", 1, "R DE MARCO"},
        {"ÑANDU Ü", 0, "ÑANDU Ü"}, // not in the table
        {"ÑANDU Ü", 1, "ANDU"},
        {"", 0, ""},
        {"   ", 1, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RetiraAcentos(u8(c.text), c.mode), u8(c.expected)) << c.text << " " << c.mode;
}

TEST(Texts, DigitsSeparatorsAndCommas)
{
    EXPECT_EQ(SomenteNumeros(QStringLiteral("529.982.247-")), QStringLiteral("529982247"));
    EXPECT_EQ(SomenteNumeros(QStringLiteral("(61) 3315-2425")), QStringLiteral("6133152425"));
    // QString treats a null and an empty string as equal, so this pins the text and not whether
    // the result is null.
    EXPECT_EQ(SomenteNumeros(QStringLiteral("abc")), QString());
    EXPECT_EQ(RetiraSeparadores(QStringLiteral("3.1.70")), QStringLiteral("3170"));
    EXPECT_EQ(RetiraSeparadores(QStringLiteral("09/2015")), QStringLiteral("092015"));
    // Letters come through in order, so what is removed here is the blank and the marks , - . / ;
    // and _ alone.
    EXPECT_EQ(RetiraSeparadores(QStringLiteral("a b,c-d.e/f;g_h")), QStringLiteral("abcdefgh"));
    // Each comma is exchanged for one blank and existing blanks stay, so the text keeps its 13
    // characters. Collapsing the double blank would break this result.
    EXPECT_EQ(TrocaVirgulaPorEspaco(QStringLiteral("SILVA, JOSE,,")), QStringLiteral("SILVA  JOSE  "));
}

// The side "E" puts the fill before the text and "D" puts it after. Text longer than the width is
// cut from the right, so "12345" at width 3 gives "123", and width 0 leaves nothing. The fill is
// repeated once per missing character whatever its own length: "AB" at width 4 lacks two, so "xy"
// is added twice and the result has six characters.
TEST(Texts, PreencheTexto)
{
    const struct {
        const char *text;
        int width;
        const char *side, *fill, *expected;
    } cases[] = {
        {"7", 3, "E", "0", "007"},
        {"12345", 3, "E", "0", "123"},
        {"AB", 5, "D", " ", "AB   "},
        {"AB", 5, "E", " ", "   AB"},
        {"ABC", 3, "D", " ", "ABC"},
        {"AB", 4, "D", "xy", "ABxyxy"}, // the fill once per missing character
        {"AB", 4, "X", "0", "00"},      // any other side: only the fill
        {"", 2, "D", "0", "00"},
        {"ABC", 0, "D", " ", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PreencheTexto(u8(c.text), c.width, u8(c.side), u8(c.fill)), u8(c.expected))
            << c.text << " " << c.width << c.side;
}

TEST(Texts, CompletaZerosAndFormataCNPJ)
{
    EXPECT_EQ(CompletaZeros(QStringLiteral("12"), 5), QStringLiteral("00012"));
    // Blanks at the ends are removed before the length is taken: " 12 " counts as two characters
    // and gets three zeros.
    EXPECT_EQ(CompletaZeros(QStringLiteral(" 12 "), 5), QStringLiteral("00012"));
    // A text longer than the width comes back whole, unlike in PreencheTexto, which cuts it.
    EXPECT_EQ(CompletaZeros(QStringLiteral("123456"), 5), QStringLiteral("123456"));
    EXPECT_EQ(CompletaZeros(QString(), 3), QStringLiteral("000"));
    // At most 37 zeros are added.
    EXPECT_EQ(CompletaZeros(QStringLiteral("1"), 50), QString(37, QLatin1Char('0')) + QLatin1Char('1'));

    EXPECT_EQ(FormataCNPJ(QStringLiteral("11222333000181")), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(FormataCNPJ(QStringLiteral(" 11222333000181 ")), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(FormataCNPJ(QString()), QString());
    // The mask stops where the digits do: five digits get the one point between "11" and "222",
    // with no separator left hanging at the end.
    EXPECT_EQ(FormataCNPJ(QStringLiteral("11222")), QStringLiteral("11.222"));
}

// The algorithm takes four bytes at a time and then the remaining tail. The lengths here cover no
// input, a tail alone ("a"), one full block ("abcd"), a block with a tail ("abcde") and two blocks
// with a tail of three. "Ação" has four bytes in Windows-1252 and would have six in UTF-8, so a
// change of encoding shows up as another hash.
TEST(Texts, MurmurHash2)
{
    // Values of the published algorithm, computed outside this program.
    const struct {
        const char *text;
        quint32 seed, hash;
    } cases[] = {
        {"", 0, 0x00000000u},
        {"a", 0, 0x92685F5Eu},
        {"abcd", 0, 0x26873021u},
        {"abcde", 0x9747B28Cu, 0x1B897EDDu},
        {"hello world", 0, 0x44A81419u},
        {"Ação", 1, 0xAE0651E3u}, // over the Windows-1252 bytes
    };
    for (const auto &c : cases)
        EXPECT_EQ(MurmurHash2(u8(c.text), c.seed), c.hash) << c.text;
}

// Qt's own parser serves as the reference, so the quicker reading must agree on missing zeros,
// two-digit years, outer blanks, trailing text and impossible days as well as on good dates.
TEST(Dates, DataDDMMAAAAAnswersAsTheGeneralParser)
{
    for (const char *texto : {"01/03/2015", "1/03/2015", "01/3/2015", "31/02/2015", "29/02/2016", "01/03/15",
                              "01-03-2015", " 01/03/2015", "01/03/2015x", "00/03/2015", "01/13/2015", "01/03/0000",
                              "0a/03/2015", "", "31/12/9999"}) {
        const QString t = QString::fromLatin1(texto);
        EXPECT_EQ(DataDDMMAAAA(t), QDate::fromString(t, QStringLiteral("dd/MM/yyyy"))) << texto;
    }
    // A fixed date backs up the loop, which would also pass if both sides gave an invalid date for
    // each text.
    EXPECT_EQ(DataDDMMAAAA(QStringLiteral("29/02/2016")), QDate(2016, 2, 29));
}

// A date written as dd/MM/yyyy gives the text Qt's formatter gives, years
// of fewer or more than four digits and invalid dates included.
TEST(Dates, TextoDDMMAAAAWritesAsQtsFormatter)
{
    // The last two entries, 30 February and a default QDate, are invalid, and Qt writes those as
    // an empty string. The years 999, 12, 10000 and -44 check the year's padding and sign.
    for (const QDate &d : {QDate(2015, 3, 1), QDate(2016, 2, 29), QDate(1999, 12, 31), QDate(1000, 1, 1),
                           QDate(9999, 12, 31), QDate(999, 7, 4), QDate(12, 1, 9), QDate(10000, 1, 1),
                           QDate(-44, 3, 15), QDate(2015, 2, 30), QDate()}) {
        EXPECT_EQ(TextoDDMMAAAA(d), d.toString(QStringLiteral("dd/MM/yyyy"))) << d.toString(Qt::ISODate).toStdString();
    }
}

// The current time's text is the clock's local time of the moment, never a
// second kept from before.
TEST(Dates, AgoraDDMMAAAAHHMMSSAndHojeLocalAreTheLocalTimeOfTheMoment)
{
    const QString formato = QStringLiteral("dd/MM/yyyy HH:mm:ss");
    for (int i = 0; i < 2; ++i) {
        const QDateTime antes = QDateTime::currentDateTime();
        const QString agora = AgoraDDMMAAAAHHMMSS();
        const QDate hoje = HojeLocal();
        const QDateTime depois = QDateTime::currentDateTime();
        // The second may change between the calls, so the text has to match the reading taken just
        // before or the one just after. The date gets the same allowance for midnight.
        EXPECT_TRUE(agora == antes.toString(formato) || agora == depois.toString(formato)) << agora.toStdString();
        EXPECT_TRUE(hoje == antes.date() || hoje == depois.date()) << hoje.toString().toStdString();
        // The first ten characters of the text are its dd/MM/yyyy part.
        EXPECT_EQ(hoje, DataDDMMAAAA(agora.left(10)));
        // Waiting 1100 ms puts the second pass in a later second, where a text kept from the first
        // pass would match neither reading.
        if (i == 0)
            QThread::msleep(1100);
    }
}

// The records' dates read as the general parser reads them, the ones
// written dd/MM/yyyy and every other form it takes or refuses.
TEST(Dates, parseDateAnswersAsTheGeneralParser)
{
    for (const char *texto : {"01/03/2015", " 01/03/2015 ", "1/3/2015", "01/3/2015", "31/02/2015", "29/02/2016",
                              "29/02/2015", "00/03/2015", "01/13/2015", "01/03/0000", "01/03/0999", "01/03/15",
                              "01-03-2015", "01/03/2015x", "0a/03/2015", "", "31/12/9999", "001/03/2015"}) {
        const QString t = QString::fromLatin1(texto);
        // The reference trims the text and uses the d/M/yyyy form, so outer blanks and one-digit
        // days and months are accepted here, which the dd/MM/yyyy form compared with DataDDMMAAAA
        // does not provide for.
        EXPECT_EQ(parseDate(t), QDate::fromString(t.trimmed(), QStringLiteral("d/M/yyyy"))) << texto;
    }
    EXPECT_EQ(parseDate(QStringLiteral("05/03/2015")), QDate(2015, 3, 5));
}

TEST(Names, MonthsAndWeekdays)
{
    // The first argument picks the form: 1 gives the full name and 2 the three capital letters. A
    // month beyond 12 gives an empty string.
    EXPECT_EQ(NomeMes(1, 3), u8("Março"));
    EXPECT_EQ(NomeMes(2, 3), QStringLiteral("MAR"));
    EXPECT_EQ(NomeMes(1, 12), QStringLiteral("Dezembro"));
    EXPECT_EQ(NomeMes(2, 1), QStringLiteral("JAN"));
    EXPECT_EQ(NomeMes(1, 13), QString());
    EXPECT_EQ(NomeDiaSemana(QStringLiteral("1")), QStringLiteral("DOMINGO"));
    EXPECT_EQ(NomeDiaSemana(QStringLiteral("3")), u8("TERÇA-FEIRA"));
    EXPECT_EQ(NomeDiaSemana(QStringLiteral("7")), u8("SÁBADO"));
    EXPECT_EQ(NomeDiaSemana(QStringLiteral("8")), QString());
    // The code is compared as received: with a leading blank it matches no weekday.
    EXPECT_EQ(NomeDiaSemana(QStringLiteral(" 1")), QString());
    // Going from number to name and back must return the same number, which keeps the two lookups
    // in step for all seven days.
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(NumeroDiaSemana(NomeDiaSemana(QString::number(i))), QString::number(i));
    EXPECT_EQ(NumeroDiaSemana(QStringLiteral("Domingo")), QString());
}

// Both ends count: 201511 to 201602 covers November, December, January and February, so 4, and six
// whole years give 72. With mmyyyy set, the month comes first in both texts. A first month after
// the last one, or a text that is no number, gives 0.
TEST(ReferenceMonths, ContaCompetencias)
{
    const struct {
        const char *first, *last;
        bool mmyyyy;
        int months;
    } cases[] = {
        {"201501", "201501", false, 1},
        {"201511", "201602", false, 4},
        {"201512", "201601", false, 2},
        {"201601", "201512", false, 0},
        {"201001", "201512", false, 72},
        {"122015", "012016", true, 2},
        {"012016", "122015", true, 0},
        {"2015AB", "201601", false, 0},
        {"", "201601", false, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ContaCompetencias(u8(c.first), u8(c.last), c.mmyyyy), c.months) << c.first << " " << c.last;
}

TEST(RemainingTime, UndefinedUntilTheProcessMovesForward)
{
    const QString undefined = QStringLiteral("Tempo Restante Indefinido");
    // The figures depend on the time that has passed, so the tests check the shape of the text and
    // not its numbers.
    static const QRegularExpression estimate(
        QStringLiteral("^\\d+ Minuto\\(s\\) \\d+ Segundo\\(s\\) Restante\\(s\\)$"));

    // The answers depend on the values seen in earlier calls, so these steps have to stay in this
    // order. The start and the first step give no estimate, the moves to 20 and 30 do, and going
    // back to 25 makes the time undefined again.
    QProgressBar bar;
    bar.setRange(0, 100);
    bar.setValue(0);
    EXPECT_EQ(TempoRestante(&bar), undefined);
    bar.setValue(10);
    EXPECT_EQ(TempoRestante(&bar), undefined) << "first step after the start";
    bar.setValue(20);
    EXPECT_TRUE(estimate.match(TempoRestante(&bar)).hasMatch());
    bar.setValue(30);
    EXPECT_TRUE(estimate.match(TempoRestante(&bar)).hasMatch());
    bar.setValue(25);
    EXPECT_EQ(TempoRestante(&bar), undefined) << "moved back";

    // A new process starts at its minimum.
    EXPECT_EQ(TempoRestanteValores(500, 0, 1, 0), undefined);
    EXPECT_EQ(TempoRestanteValores(500, 0, 1, 5), undefined);
    // Position 0 began a new process and 5 was its first move, so 6 is the first position with
    // something to measure from.
    EXPECT_TRUE(estimate.match(TempoRestanteValores(500, 0, 1, 6)).hasMatch());
    EXPECT_EQ(TempoRestanteValores(500, 0, 0, 7), undefined) << "no step";

    // Anything but a progress bar gives zeros.
    QObject other;
    EXPECT_EQ(TempoRestante(&other), undefined);
    EXPECT_EQ(TempoRestante(nullptr), undefined);
}

TEST_F(ProgramFolder, StationKeyAndFolders)
{
    static const QRegularExpression hex8(QStringLiteral("^[0-9A-F]{8}$"));
    const QString key = ChaveEstacao(QStringLiteral("C"));
    EXPECT_TRUE(hex8.match(key).hasMatch()) << key.toStdString();
    // With no key in the settings, a second call must give the same computed key.
    EXPECT_EQ(ChaveEstacao(QStringLiteral("C")), key);

    writeSettings("[Estacao]\r\nChave=1a2b3c4d\r\n");
    // A key in the settings takes the place of the computed one and comes back in capitals. Once
    // the settings are emptied, the computed key returns.
    EXPECT_EQ(ChaveEstacao(QStringLiteral("C")), QStringLiteral("1A2B3C4D"));
    writeSettings("");
    EXPECT_EQ(ChaveEstacao(QStringLiteral("C")), key);

    const QString temp = PastaTemporaria();
    EXPECT_TRUE(temp.endsWith(QLatin1Char('/')));
    // The folder must already exist when its path is handed out, so a caller can write there at
    // once.
    EXPECT_TRUE(QDir(temp).exists());
}

TEST(Programs, JavaOnPathOrJavaHome)
{
    // The environment belongs to the whole test process, so its values are kept here and put back
    // at the end. An unset variable and an empty one both read as empty, hence the separate flag
    // for JAVA_HOME.
    const QByteArray path = qgetenv("PATH");
    const QByteArray javaHome = qgetenv("JAVA_HOME");
    const bool hadJavaHome = qEnvironmentVariableIsSet("JAVA_HOME");

    QTemporaryDir bin, home, empty;
    // A one-line script named java, with its execute permission set, is enough to be found. A copy
    // goes under bin of the second folder, the layout looked up through JAVA_HOME.
    QFile java(bin.filePath(QStringLiteral("java")));
    ASSERT_TRUE(java.open(QIODevice::WriteOnly));
    java.write("#!/bin/sh\n");
    java.close();
    java.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("bin")));
    ASSERT_TRUE(QFile::copy(java.fileName(), home.filePath(QStringLiteral("bin/java"))));
    QFile(home.filePath(QStringLiteral("bin/java"))).setPermissions(QFile::ReadOwner | QFile::ExeOwner);

    qunsetenv("JAVA_HOME");
    // An empty folder as PATH hides a Java installed on the machine, which would otherwise spoil
    // the cases that expect false.
    qputenv("PATH", empty.path().toLocal8Bit());
    EXPECT_FALSE(JavaInstalado());
    qputenv("PATH", bin.path().toLocal8Bit());
    EXPECT_TRUE(JavaInstalado());
    qputenv("PATH", empty.path().toLocal8Bit());
    qputenv("JAVA_HOME", home.path().toLocal8Bit());
    EXPECT_TRUE(JavaInstalado());
    // JAVA_HOME being set is not enough: this folder has no bin/java, so the answer is false.
    qputenv("JAVA_HOME", empty.path().toLocal8Bit());
    EXPECT_FALSE(JavaInstalado());

    qputenv("PATH", path);
    if (hadJavaHome)
        qputenv("JAVA_HOME", javaHome);
    else
        qunsetenv("JAVA_HOME");
}

TEST(QueryText, EquipmentThatAServiceNeeds)
{
    const QString head = QStringLiteral("select 1 from lprax004"
                                        " inner join lprax020 on lprax020.unidade_id = lprax004.unidade_id"
                                        " where ");
    // The earlier content must be replaced, not added to: the comparisons below take in the whole
    // text.
    QString sql = QStringLiteral("left over");
    // A blank second registry number gives a comparison with "=", and a filled one turns it into
    // an "in" list of both numbers.
    MontaSqlEquipamentoServico(QStringLiteral("2345676"), QStringLiteral("121"), QStringLiteral("002"),
                               QStringLiteral("  "), sql);
    EXPECT_EQ(sql, head + QStringLiteral("lprax004.volk = '2345676'"
                                         " and lprax020.cod_equip in ('13','14','17','15')"
                                         " and lprax020.qtde_uso > 0"));

    MontaSqlEquipamentoServico(QStringLiteral("2345676"), QStringLiteral("114"), QStringLiteral("006"),
                               QStringLiteral("1234560"), sql);
    EXPECT_EQ(sql, head + QStringLiteral("lprax004.volk in ('2345676', '1234560')"
                                         " and lprax020.cod_equip in ('80')"
                                         " and lprax020.qtde_uso > 0"));

    // A null codes entry marks a pair that must leave the query empty. As sql still holds the
    // query of the row before, this also checks that it is cleared.
    const struct {
        const char *service, *classification, *codes;
    } cases[] = {
        {"114", "001", "('80')"},
        {"121", "001", "('02','03','04','05','06','07','08','09','10')"},
        {"121", "003", "('11')"},
        {"121", "004", "('12')"},
        {"121", "012", "('02','03','17')"},
        {"122", "001", "('41')"}, {"122", "002", "('41')"}, {"122", "003", "('41')"},
        {"122", "005", "('41')"}, {"122", "007", "('41')"},
        {"122", "004", "('42')"}, {"122", "008", "('42')"},
        // Classifications that need no equipment.
        {"114", "007", nullptr}, {"121", "005", nullptr}, {"122", "006", nullptr},
        {"999", "001", nullptr}, {"", "", nullptr}, {"12a", "001", nullptr},
    };
    for (const auto &c : cases) {
        MontaSqlEquipamentoServico(QStringLiteral("1"), u8(c.service), u8(c.classification), QString(), sql);
        if (c.codes)
            EXPECT_TRUE(sql.contains(QStringLiteral(" in ") + u8(c.codes))) << c.service << c.classification;
        else
            EXPECT_TRUE(sql.isEmpty()) << c.service << c.classification;
    }

    // A quote in a registry number stays inside its literal.
    MontaSqlEquipamentoServico(QStringLiteral("1' or '1'='1"), QStringLiteral("121"), QStringLiteral("003"),
                               QStringLiteral("x'"), sql);
    // Each quote is doubled, so "x'" is written as 'x''' with its closing quote.
    EXPECT_TRUE(sql.contains(QStringLiteral("lprax004.volk in ('1'' or ''1''=''1', 'x''')")))
        << sql.toStdString();
}
