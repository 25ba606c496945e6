// Check digits, the name test and the tests of dates, months and numbers.
// The valid numbers below were computed by hand from the weights (for
// example CPF 529.982.247: 5*10+2*9+9*8+9*7+8*6+2*5+2*4+4*3+7*2 = 295,
// 295 mod 11 = 9, first digit 11-9 = 2).
#include "uValidacao.h"

#include "platform/QtPrint.h"

#include <gtest/gtest.h>

#include <QDate>

namespace {

// One row of a table: the text given to a validator and the answer expected. It serves the
// validators that take one text and return a bool.
struct Case {
    const char *input; // UTF-8
    bool valid;
};

// The size is deduced from the array, so rows can be added without keeping a count. The validator
// can be any callable that takes a QString.
template <typename F, size_t N>
void check(F validator, const Case (&cases)[N])
{
    // The quotes around the input make empty texts and outer blanks visible in a failure message.
    for (const Case &c : cases)
        EXPECT_EQ(validator(QString::fromUtf8(c.input)), c.valid) << '"' << c.input << '"';
}

} // namespace

// The second digit weighs the first ten digits from 11 down to 2: for 529.982.247-2 the sum is
// 347, 347 mod 11 = 6 and 11-6 = 5, hence 25. Eleven ones follow the rule too, as 54 and 65 both
// leave 10 and give 1, so equal digits need a test of their own. An empty text passes, but eleven
// blanks do not.
TEST(CheckDigits, CPF)
{
    const Case cases[] = {
        {"52998224725", true},
        {"529.982.247-25", true},
        {" 529.982.247-25 ", true},
        {"123.456.789-09", true},
        {"111.444.777-35", true},
        {"52998224724", false},
        {"52998224715", false},
        {"5299822472", false},   // ten digits
        {"529982247250", false}, // twelve
        {"", true},
        {"..-", true}, // nothing but separators
        // One digit eleven times satisfies the rule but is no CPF, written
        // either way.
        {"11111111111", false},
        {"111.111.111-11", false},
        {"000.000.000-00", false},
        {"99999999999", false},
        {"           ", false}, // eleven blanks, as received
        // Letters never pass.
        {"5299822472A", false},
        {"A2998224725", false},
        {"abcdefghijk", false},
        {"529.982.247-2X", false},
        // Letters are not skipped like the separators: skipped, they would
        // sum to nothing and close with the check digits 0 and 0.
        {"ABCDEFGHI00", false},
        {"ABC.DEF.GHI-00", false},
        {"A0000000000", false},
        {"529*982*247-25", false}, // only the separators of the written form
    };
    check(ValidaCPF, cases);
}

// The first twelve digits are weighed 5 to 2 and then 9 to 2. For 11222333000181 the sum is 102,
// 102 mod 11 = 3 and 11-3 = 8; the second digit, with weights starting at 6, has the sum 120,
// remainder 10, and so 1. A remainder below 2 gives 0, as in 19100000000000, where the sums are 44
// and 55.
TEST(CheckDigits, CNPJ)
{
    const Case cases[] = {
        {"11222333000181", true},
        {"11.222.333/0001-81", true},
        {"19100000000000", true},
        {"11222333000182", false},
        {"11222333000191", false},
        {"1122233300018", false},
        {"00000000000000", false},
        {"00.000.000/0000-00", false},
        {"", true},
        {"11222333000A81", false},
        {"ABCDEFGHIJKLMN", false},
        {"ABCDEFGHIJKL00", false},
        {"AB.CDE.FGH/IJKL-00", false},
        {"A0000000000000", false},
        {"11_222_333_0001_81", false},
    };
    check(ValidaCNPJ, cases);
}

// The weights are 3, 2 and then 9 down to 2: 1205684877 sums to 224, 224 mod 11 = 4 and 11-4 = 7.
// Unlike CPF and CNPJ, no separator is skipped, so "120.5684877" fails although it has eleven
// characters. A blank at either end makes twelve characters and fails, while a text of blanks
// alone counts as empty and passes.
TEST(CheckDigits, PisPasep)
{
    const Case cases[] = {
        {"12056848777", true},
        {"10112345678", true},
        {"12345678900", true},
        {"12056848776", false},
        {" 12056848777", false}, // length as received
        {"12056848777 ", false},
        {"1205684877", false},
        {"", true},
        {"   ", true},
        {"00000000000", false},
        {"11111111111", false},
        {"99999999999", false},
        // Letters never pass, where a digit or the check digit belongs.
        {"1205684877A", false},
        {"ZZZZZZZZZZZ", false},
        {"A0000000000", false},
        {"120.5684877", false},
    };
    check(ValidaPisPasep, cases);
}

// The rows fit weights from 7 down to 2 over the first six digits: 234567 sums to 104, 104 mod 11
// = 5 and 11-5 = 6. Remainder 0 accepts two check digits, as 123456 sums to 77 and ends in 0 or 1;
// 100008 sums to 23, remainder 1, and takes 0. Outer blanks are ignored, but an empty text fails
// here.
TEST(CheckDigits, RegistryNumber)
{
    const Case cases[] = {
        {"1234560", true}, // remainder 0: check digit 0 or 1
        {"1234561", true},
        {"1234562", false},
        {"1000080", true}, // remainder 1: only 0
        {"1000081", false},
        {"2000008", true},
        {"3000001", true},
        {"2345676", true},
        {"2345675", false},
        {" 2345676 ", true},
        {"0000060", true},
        {"0000000", false}, // not above 0
        {"", false},
        {"234567", false},
        {"23456760", false},
        {"234567A", false},
        {"A345676", false},
        {"-234567", false},
    };
    check(ValidaCodigoVolk, cases);
}

// Nine digits weighed from 10 down to 2 and one check digit. 123456789 sums to 210, remainder 1,
// so just 0 fits; 123456797 sums to 209, remainder 0, so 0 and 1 both do. 2147483648 has the right
// digit, 212 mod 11 = 3 and 11-3 = 8, but is one above the largest signed 32-bit number.
TEST(CheckDigits, TeamIdentifier)
{
    const Case cases[] = {
        {"1234567890", true}, // remainder 1: only 0
        {"1234567891", false},
        {"1234567970", true}, // remainder 0: 0 or 1
        {"1234567971", true},
        {"1234567972", false},
        // Read as a 32-bit number: above 2147483647 fails whatever the digit.
        {"2147483540", true},
        {"2147483648", false}, // its check digit is right
        {"9876543210", false},
        {"9876543211", false},
        {"0000000019", true},
        {"1000000060", true},
        {"1000000061", true},
        {"0000000000", false},
        {"", false},
        {"123456789", false},
        {"123456789O", false}, // letter O for zero
        {"12345678901", false},
    };
    check(ValidaCodigoEquipe, cases);
}

// The text is brought to twelve characters first, by zeros on the left or by dropping leading
// characters, and the last one is the check digit. The rows fit weights from 12 down to 2: 123451
// sums to 67, remainder 1, and 11-1 = 10 is written X in either case. Empty and blank texts pass.
TEST(CheckDigits, BankAccount)
{
    const Case cases[] = {
        {"000001234560", true}, // remainder 0: 0 or 1
        {"000001234561", true},
        {"000001234562", false},
        {"1234560", true}, // padded with zeros
        {"000012345679", true},
        {"123456789016", true},
        {"123456789015", false},
        {"00000123451X", true}, // remainder 1: X
        {"123451x", true},
        {"1234510", false},
        {"9000001234560", true},  // 13 characters lose the first
        {"99000012345679", true}, // 14 characters lose the first two
        {"", true},
        {"  ", true},
        // Letters never pass where a weighted digit belongs.
        {"ZZZZZZZZZZZ0", false},
        {"ABCDE0", false},
        {"00000A234560", false},
    };
    check(ValidaDVConta, cases);
}

// The same rule over six characters, the last being the check digit: 1234 sums to 30, 30 mod 11 =
// 8 and 11-8 = 3. 1009 sums to 23, remainder 1, so X fits and 0 does not.
TEST(CheckDigits, BankAgency)
{
    const Case cases[] = {
        {"012343", true},
        {"12343", true},
        {"12344", false},
        {"123455", true},
        {"19", true},
        {"01009X", true},
        {"1009x", true},
        {"10090", false},
        {"", true},
        {"ZZZZZ0", false},
        {"A0", false},
        {"1-009X", false},
    };
    check(ValidaDVAgencia, cases);
}

// Code 1 is a refused word, 2 a character or repetition that is not allowed, and 3 fewer than two
// words. The word count decides first: "INFORMADO" and "MARIAAA" give 3, not 1 or 2. Three equal
// characters in a row give 2, blanks included.
TEST(Names, CodesOfTheNameTest)
{
    const struct {
        const char *name;
        int code;
    } cases[] = {
        {"MARIA DA SILVA", 0},
        {"  JOÃO D'ÁVILA  ", 0},
        {"LUIS III DA SILVA", 0},
        {"JOSE INFORMADO", 1},
        {"NAO INFORMADO", 1},
        {"JOSE  INFORMADO", 1}, // a double blank leaves the word whole
        {"ANA MARIAAA SILVA", 2},
        {"ANA   SILVA", 2},
        {"ANA SILVA 2", 2},
        {"ana silva", 2},
        {"ANA-SILVA LIMA", 2},
        {"MARIA", 3},
        {"", 3},
        {"A", 3},
        {"MARIAAA", 3},
        {"INFORMADO", 3},
        // Only the first ten words are looked at.
        {"A B C D E F G H I J INFORMADO", 0},
        {"A B C D E F G H I INFORMADO", 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ValidaNome(QString::fromUtf8(c.name)), c.code) << c.name;
}

TEST(Names, AllowedCharactersAndRefusedWords)
{
    EXPECT_TRUE(CaracteresNomeValidos(QString()));
    // These accented capitals, the blank, the point and the apostrophe pass, but À, small letters
    // and the hyphen do not.
    EXPECT_TRUE(CaracteresNomeValidos(QStringLiteral("ÁÃÂÇÉÊÍÑÓÕÔÚÜ .'")));
    EXPECT_FALSE(CaracteresNomeValidos(QStringLiteral("À")));
    EXPECT_FALSE(CaracteresNomeValidos(QStringLiteral("a")));
    EXPECT_FALSE(CaracteresNomeValidos(QStringLiteral("JOSE-")));

    EXPECT_TRUE(validacao::ContemPalavraProibida(QStringLiteral("CU")));
    EXPECT_TRUE(validacao::ContemPalavraProibida(QStringLiteral(" XOXOTA ")));
    EXPECT_FALSE(validacao::ContemPalavraProibida(QStringLiteral("informado"))); // case as stored
    // The comparison takes the whole word, so a longer word that begins with a refused one is
    // accepted.
    EXPECT_FALSE(validacao::ContemPalavraProibida(QStringLiteral("INFORMADOS")));
    EXPECT_FALSE(validacao::ContemPalavraProibida(QString()));
}

// The code is the length of the repeated block: "aaa" gives 1, "xyxyxy" 2 and "ABCABCABC" 3.
// Digits are exempt as single characters, so "111" passes, but not in pairs, as "121212" shows.
TEST(Names, RepetitiveText)
{
    const struct {
        const char *text;
        bool found;
        int code;
    } cases[] = {
        {"aaa", true, 1},
        {"X   Y", true, 1},
        {"111", false, 0},
        {"ABAB", false, 0},
        {"xyxyxy", true, 2},
        {"121212", true, 2},
        {"XYXYX", false, 0}, // only above 5 characters
        {"ABCABCABC", true, 3},
        {"ABCABCAB", false, 0},
        {"  JUSTIFICATIVA VALIDA  ", false, 0},
        {"", false, 0},
    };
    for (const auto &c : cases) {
        // The value -1 shows that the output argument stays untouched when no repetition is found.
        int code = -1;
        EXPECT_EQ(TextoRepetitivo(QString::fromUtf8(c.text), code), c.found) << c.text;
        EXPECT_EQ(code, c.found ? c.code : -1) << c.text;
    }
}

TEST(Dates, EmptyValidAndPast)
{
    // The boundary of the past moves with the calendar, so these texts are made from the current
    // date. Today itself counts as past, tomorrow does not.
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QString tomorrow = QDate::currentDate().addDays(1).toString(QStringLiteral("dd/MM/yyyy"));
    const QString yesterday = QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
    const struct {
        QString text;
        bool empty, valid, past;
    } cases[] = {
        {QString(), true, false, false},
        {QStringLiteral("   "), true, false, false},
        {QStringLiteral("  /  /    "), true, false, false},
        {QStringLiteral("05/03/2015"), false, true, true},
        {QStringLiteral("5/3/2015"), false, true, true},
        {QStringLiteral("29/02/2016"), false, true, true},
        {QStringLiteral("29/02/2015"), false, false, false},
        {QStringLiteral("31/04/2015"), false, false, false},
        {QStringLiteral("03/15/2015"), false, false, false}, // month first
        {QStringLiteral("2015-03-05"), false, false, false},
        {QStringLiteral("ab/cd/efgh"), false, false, false},
        {today, false, true, true},
        {yesterday, false, true, true},
        {tomorrow, false, true, false},
    };
    // An empty date, which includes a mask holding just its slashes, is neither valid nor past, so
    // callers have to ask about emptiness separately.
    for (const auto &c : cases) {
        EXPECT_EQ(DataVazia(c.text), c.empty) << c.text.toStdString();
        EXPECT_EQ(DataValida(c.text), c.valid) << c.text.toStdString();
        EXPECT_EQ(DataValidaPassada(c.text), c.past) << c.text.toStdString();
    }
}

TEST(Numbers, CompetenceNumbersAndLetters)
{
    // The text must have six characters, and the first two must be a month from 01 to 12: 002015
    // and 132015 fail on the month, 12015 on the length.
    const Case competences[] = {
        {"012015", true}, {"122015", true}, {"002015", false}, {"132015", false},
        {"12015", false}, {"0120150", false}, {"AB2015", false}, {"01ABCD", true},
        {"", false},
    };
    check(ValidaCompetencia, competences);

    // The limits are those of a signed 32-bit integer: 2147483647 passes and 2147483648 fails.
    // Outer blanks and a minus sign are accepted.
    const Case numbers[] = {
        {"0", true},           {"-5", true},           {" 12 ", true},
        {"2147483647", true},  {"-2147483648", true},  {"2147483648", false},
        {"12a", false},        {"", false},            {"1.5", false},
    };
    check(EhNumero, numbers);

    // Plain capitals A to Z alone count as letters, so Ç, a blank or a digit fails, while an empty
    // text passes.
    const Case letters[] = {
        {"ABCXYZ", true}, {"", true}, {"AbC", false}, {"A B", false}, {"Ç", false}, {"A1", false},
    };
    check(SomenteLetras, letters);
}
