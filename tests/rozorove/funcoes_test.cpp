// The helpers of the consistency rules: the text checks and mappers as
// tables of cases, the check list of all entries on a real widget, and the
// look-ups on a fresh base, where a statement that cannot be opened shows
// its message and ends the check instead of answering "no row".
#include "RozoroveFixture.h"

#include "uFalhaConsist.h"
#include "uFuncoesConsist.h"

#include <QListWidget>

#include <functional>
#include <stdexcept>

namespace {

// --- Text checks ---

struct CasoTexto {
    // The macro fills this with the function's own name; it is used only when a case is printed,
    // while the call itself goes through the pointer in the next field.
    const char *funcao;
    bool (*verifica)(const QString &);
    const char *texto; // UTF-8
    // Answer for the unchanged text. Many rows come in near pairs, where one character or one
    // blank flips this value, so a pair marks the border of a rule.
    bool esperado;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CasoTexto. Without it a failing row would be shown as the raw bytes of the struct, not as a call
// such as CPFValido("11144477745").
void PrintTo(const CasoTexto &c, std::ostream *os) { *os << c.funcao << "(\"" << c.texto << "\")"; }

// Takes the printed name and the pointer from the same token, so the two cannot drift apart. A
// check fits the table only if it is a free function from const QString & to bool.
#define CASO(f, t, e) CasoTexto{#f, &f, t, e}

// The valid document numbers work out by the public modulo 11 rule. PIS 12012345672: the first ten
// digits times 3,2,9,8,7,6,5,4,3,2 add up to 119, the remainder by 11 is 9, and 11 - 9 gives the
// last digit 2. CPF 111444777-35: weights 10 down to 2 give 162, remainder 8, digit 3; weights 11
// down to 2 over ten digits give 204, remainder 6, digit 5. So 11144477745 differs in the first
// check digit and 111.444.777-36 in the second. An all-zero number is refused although its
// arithmetic would agree.
const CasoTexto kTextos[] = {
    // The 42 characters: capitals, the accented ones of the list, blank,
    // full stop and apostrophe; no lower case, no digit, no other accent.
    CASO(NomeCaracteresValidos, "", true),
    CASO(NomeCaracteresValidos, "JOSÉ D'ÁVILA JR.", true),
    CASO(NomeCaracteresValidos, "ÃÂÇÊÍÑÓÕÔÚÜ", true),
    CASO(NomeCaracteresValidos, "José", false),
    CASO(NomeCaracteresValidos, "JOSE 2", false),
    CASO(NomeCaracteresValidos, "JOSÈ", false),
    CASO(NomeCaracteresValidos, "MARIA-JOSE", false),
    // Whole words among the first ten, exactly as listed.
    CASO(ContemPalavraProibida, "", false),
    CASO(ContemPalavraProibida, "ABESTADO", true),
    CASO(ContemPalavraProibida, "MARIA XOXOTA", true),
    CASO(ContemPalavraProibida, "  MARIA CU  ", true),
    CASO(ContemPalavraProibida, "NAO INFORMADO", true),
    CASO(ContemPalavraProibida, "MARIA Bosta", false),
    CASO(ContemPalavraProibida, "MARIA bosta", false),
    CASO(ContemPalavraProibida, "BOSTAS", false),
    CASO(ContemPalavraProibida, "CUNHA", false),
    CASO(ContemPalavraProibida, "A B C D E F G H I CU", true),
    CASO(ContemPalavraProibida, "A B C D E F G H I J CU", false),
    CASO(ContemPalavraProibida, "A  B C D E F G H I CU", false), // the double blank is the second word
    CASO(NomeComMaisDeUmaPalavra, "MARIA SILVA", true),
    CASO(NomeComMaisDeUmaPalavra, "  MARIA  ", false),
    CASO(NomeComMaisDeUmaPalavra, "MARIA", false),
    // The whole upper-cased text, not trimmed.
    CASO(NomeInformado, "NAO INFORMADO", false),
    CASO(NomeInformado, "nao consta", false),
    CASO(NomeInformado, "Omitida", false),
    CASO(NomeInformado, "NAO PREENCHIDO", false),
    CASO(NomeInformado, " NAO INFORMADO", true),
    CASO(NomeInformado, "MARIA", true),
    CASO(PreenchimentoNomeValido, "A", false),
    CASO(PreenchimentoNomeValido, "  A  ", false),
    CASO(PreenchimentoNomeValido, "AB", true),
    CASO(PreenchimentoNomeValido, "AAA SILVA", false),
    CASO(PreenchimentoNomeValido, "AAB SILVA", true),
    CASO(PreenchimentoNomeValido, "MARIA 2", false),
    CASO(InicioSemTresLetrasIguais, "III", true),
    CASO(InicioSemTresLetrasIguais, "IIIRUA", true),
    CASO(InicioSemTresLetrasIguais, "iiiRUA", false),
    CASO(InicioSemTresLetrasIguais, "AAAB", false),
    CASO(InicioSemTresLetrasIguais, "   RUA", false),
    CASO(InicioSemTresLetrasIguais, "", false),
    CASO(InicioSemTresLetrasIguais, "A", true),
    CASO(InicioSemTresLetrasIguais, "AA", true),
    CASO(InicioSemTresLetrasIguais, "AABA", true),
    // Documents.
    CASO(PisPasepValido, "", true),
    CASO(PisPasepValido, "   ", true),
    CASO(PisPasepValido, "12012345672", true),
    CASO(PisPasepValido, "17000000005", true),
    CASO(PisPasepValido, "12012345673", false),
    CASO(PisPasepValido, "00000000000", false),
    CASO(PisPasepValido, "11111111111", false),
    CASO(PisPasepValido, "1201234567", false),
    CASO(PisPasepValido, "120123456720", false),
    CASO(CNPJValido, "", true),
    CASO(CNPJValido, "../ -", true),
    CASO(CNPJValido, "11222333000181", true),
    CASO(CNPJValido, "11.222.333/0001-81", true),
    CASO(CNPJValido, "11.222.333/0001-82", false),
    CASO(CNPJValido, "11222333000180", false),
    CASO(CNPJValido, "00000000000000", false),
    CASO(CNPJValido, "00.000.000/0000-00", false),
    CASO(CNPJValido, "1122233300018", false),
    CASO(CNPJValido, "112223330001811", false),
    CASO(CPFValido, "", true),
    CASO(CPFValido, "..-", true),
    CASO(CPFValido, "11144477735", true),
    CASO(CPFValido, "111.444.777-35", true),
    CASO(CPFValido, "52998224725", true),
    CASO(CPFValido, "111.444.777-36", false),
    CASO(CPFValido, "11144477745", false),
    CASO(CPFValido, "00000000000", false),
    CASO(CPFValido, "5299822472", false),
    // Numbers.
    CASO(NumeroNaoRepetido, "", true),
    CASO(NumeroNaoRepetido, "0", true),
    CASO(NumeroNaoRepetido, "0000000", true),
    CASO(NumeroNaoRepetido, "5", false),
    CASO(NumeroNaoRepetido, "5555555", false),
    CASO(NumeroNaoRepetido, "5555555 ", false),
    CASO(NumeroNaoRepetido, "5555556", true),
    CASO(NumeroNaoRepetido, "12", true),
    CASO(SomenteDigitos, "", true),
    CASO(SomenteDigitos, "0123", true),
    CASO(SomenteDigitos, "0123  ", true),
    CASO(SomenteDigitos, "12A3", false),
    CASO(SomenteDigitos, " 123", false),
    CASO(NumeroEnderecoValido, "S/N", true),
    CASO(NumeroEnderecoValido, "s/n", false),
    CASO(NumeroEnderecoValido, "", true),
    CASO(NumeroEnderecoValido, "123", true),
    CASO(NumeroEnderecoValido, "0", false),
    CASO(NumeroEnderecoValido, "00", false),
    CASO(NumeroEnderecoValido, "00000", false),
    CASO(NumeroEnderecoValido, "000000", true),
    CASO(NumeroEnderecoValido, "12A", false),
    CASO(PossuiNumero, "", true),
    CASO(PossuiNumero, "LIVRO", false),
    CASO(PossuiNumero, "LIVRO 0", true),
    CASO(PossuiDigitoNaoZero, "", true),
    CASO(PossuiDigitoNaoZero, "0A00", false),
    CASO(PossuiDigitoNaoZero, "010", true),
    CASO(PossuiLetra, "", true),
    CASO(PossuiLetra, "123", false),
    CASO(PossuiLetra, "12a", true),
    CASO(PossuiLetra, "12K", false),
    CASO(PossuiLetra, "12w", false),
    CASO(PossuiLetra, "12Y", false),
    CASO(PossuiLetra, "12Á", false),
    CASO(IndicadorSim, "1", true),
    CASO(IndicadorSim, " 1", false),
    CASO(IndicadorSim, "S", false),
    CASO(IndicadorSim, "", false),
};

#undef CASO

// Adds no state; it only binds the row type, so that each row of kTextos runs as a test of its own
// and one failing row does not hide the next.
class TextoTest : public ::testing::TestWithParam<CasoTexto> {};

TEST_P(TextoTest, AnswersAsTheRulesExpect)
{
    const CasoTexto &c = GetParam();
    // The bytes must be decoded as UTF-8: read as Latin-1, "É" would become two other characters,
    // and the rows about accents would test a different text.
    EXPECT_EQ(c.verifica(QString::fromUtf8(c.texto)), c.esperado);
}

// Rows are numbered by position in the generated test names, so a row put in the middle renames
// those after it. The printed call, not the number, is the stable way to recognise a case.
INSTANTIATE_TEST_SUITE_P(Casos, TextoTest, ::testing::ValuesIn(kTextos));

TEST(CaracteresNome, AreTheFortyTwoInTheirOrder)
{
    // The constant holds one Latin-1 byte per character, unlike the literal below, which is UTF-8
    // in the source. Decoding both to QString makes them comparable.
    const QString caracteres = QString::fromLatin1(kCaracteresNome);
    EXPECT_EQ(caracteres, QString::fromUtf8(" AÁÃÂBCÇDEÉÊFGHIÍJKLMNÑOÓÕÔPQRSTUÚÜVWXYZ.'"));
    // 26 plain letters, 13 accented ones, and the blank, full stop and apostrophe make 42. The
    // count also catches an edit that changes the constant and the expected text together.
    EXPECT_EQ(caracteres.size(), 42);
}

TEST(RetiraZerosEsquerda, KeepsTheLastCharacter)
{
    // Blanks and zeros are both dropped at the left, and blanks at the right, but a text of zeros
    // keeps one: "000" gives "0". In "0 5" the blank behind the zero goes as well, leaving "5".
    // Zeros at the right stay, as in "1200", and a text of blanks gives an empty one.
    const struct {
        const char *texto, *esperado;
    } casos[] = {
        {"000", "0"}, {"  0012", "12"}, {"0012  ", "12"}, {"   ", ""}, {"", ""},
        {"0", "0"},   {"1200", "1200"}, {"0 5", "5"},     {" \t0", "0"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(RetiraZerosEsquerda(QString::fromLatin1(c.texto)), QLatin1String(c.esperado)) << c.texto;
}

TEST(DiferencaAnos, CountsOnlyTheYears)
{
    // The result is the difference of the two year numbers, whatever the day and month: one day
    // from 31/12/2019 to 01/01/2020 counts 1, and a whole leap year inside 2020 counts 0. From
    // 15/06/1990 to 14/06/2020 it is 30, though the thirtieth year is a day short, so this is no
    // age in completed years. Day and month may have a single digit.
    const struct {
        const char *de, *ate;
        int anos;
    } casos[] = {
        {"31/12/2019", "01/01/2020", 1},
        {"01/01/2020", "31/12/2020", 0},
        {"15/06/1990", "14/06/2020", 30},
        {"1/2/2000", "29/02/2024", 24},
    };
    for (const auto &c : casos)
        EXPECT_EQ(DiferencaAnos(QLatin1String(c.de), QLatin1String(c.ate)), c.anos) << c.de << ' ' << c.ate;
    // A day that does not exist, an empty text, another order of the parts and letters all raise
    // the exception. Each is tried as first and as second argument, so that both are known to be
    // parsed; a caller has to be ready for std::invalid_argument from either.
    for (const char *nenhuma : {"31/02/2020", "", "2020-01-01", "AB/CD/EFGH"}) {
        EXPECT_THROW(DiferencaAnos(QLatin1String(nenhuma), QStringLiteral("01/01/2020")), std::invalid_argument)
            << nenhuma;
        EXPECT_THROW(DiferencaAnos(QStringLiteral("01/01/2020"), QLatin1String(nenhuma)), std::invalid_argument)
            << nenhuma;
    }
}

TEST(Mapeadores, GiveTheStateSectionAndServiceCodes)
{
    EXPECT_EQ(SiglaUF(QStringLiteral("35")), QLatin1String("SP"));
    EXPECT_EQ(SiglaUF(QStringLiteral("11")), QLatin1String("RO"));
    EXPECT_EQ(SiglaUF(QStringLiteral("53")), QLatin1String("DF"));
    // Two outcomes have to be told apart: a number that is no state code, such as 34 or 355, gives
    // an empty text, while a text that is no number, the empty one included, throws.
    EXPECT_EQ(SiglaUF(QStringLiteral("34")), QString());
    EXPECT_EQ(SiglaUF(QStringLiteral("355")), QString());
    EXPECT_THROW(SiglaUF(QStringLiteral("3A")), std::invalid_argument);
    EXPECT_THROW(SiglaUF(QString()), std::invalid_argument);

    EXPECT_EQ(CampoPorCodigoMensagem(QStringLiteral("0215")), QLatin1String("ENTRADA/DESLIGAMENTO"));
    EXPECT_EQ(CampoPorCodigoMensagem(QStringLiteral("0211")), QString::fromUtf8("IDENTIF/CARACTERIZAÇÃO"));
    EXPECT_EQ(CampoPorCodigoMensagem(QStringLiteral("0204")), QString::fromUtf8("COMPOSIÇÃO DE EQUIPE"));
    EXPECT_EQ(CampoPorCodigoMensagem(QStringLiteral("0260")), QLatin1String("C. HOR. SEMANAL"));
    EXPECT_EQ(CampoPorCodigoMensagem(QStringLiteral("0001")), QString());
    // An empty code is in no group, not in the last one.
    EXPECT_EQ(CampoPorCodigoMensagem(QString()), QString());

    // The code depends on service and classification together: 102 with "2" gives 0021, but 102
    // with "1" falls back to "1", as does the unlisted service 999. For 141 an empty
    // classification is enough to get 0024.
    const struct {
        const char *servico, *caract, *codigo;
    } servicos[] = {
        {"102", "2", "0021"}, {"101", "2", "0022"}, {"141", "", "0024"}, {"125", "3", "0026"},
        {"102", "1", "1"},    {"125", "1", "1"},    {"999", "2", "1"},
    };
    for (const auto &s : servicos)
        EXPECT_EQ(CodMensClassificacaoServico(QLatin1String(s.servico), QLatin1String(s.caract)),
                  QLatin1String(s.codigo))
            << s.servico << ' ' << s.caract;
}

// --- The check list of all entries ---

class MarcaTodosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char *t : {"TODOS", "MUNICIPIO A", "MUNICIPIO B", "MUNICIPIO C"}) {
            auto *item = new QListWidgetItem(QLatin1String(t), &lista);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
    void marca(int i, bool marcado) { lista.item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked); }
    // One character for each row, so a single comparison also covers the rows that a click should
    // have left alone.
    QString marcas() const
    {
        QString s;
        for (int i = 0; i < lista.count(); ++i)
            s += lista.item(i)->checkState() == Qt::Checked ? QLatin1Char('X') : QLatin1Char('.');
        return s;
    }
    // A real widget, so a QApplication must exist before this fixture is built.
    QListWidget lista;
};

TEST_F(MarcaTodosTest, KeepsTheFirstItemExclusive)
{
    // The window's start: all entries, remembered as marked.
    marca(0, true);
    // Mark of row 0 as it was before the click. AjustaMarcaTodos needs it because the widget alone
    // shows only the state after the click, from which it cannot be seen which entry was marked
    // last.
    bool lembrado = true;
    // Replays a click in its real order: the item changes first, then the rule runs with the old
    // mark of row 0, then the mark is remembered anew. Refreshing it before the call would make a
    // new mark on row 0 look like an old one.
    const auto clique = [&](int i, bool marcado) {
        marca(i, marcado);
        AjustaMarcaTodos(lista, lembrado);
        lembrado = lista.item(0)->checkState() == Qt::Checked;
    };
    // The list stands at "X.X." when the rule runs, with row 0 remembered as marked. The other row
    // is therefore the newer choice, and row 0 gives way.
    clique(2, true);
    EXPECT_EQ(marcas(), QLatin1String("..X."));
    clique(3, true);
    EXPECT_EQ(marcas(), QLatin1String("..XX"));
    // The opposite direction: the list is at "X.XX" and row 0 was remembered as unmarked, so it is
    // the newer choice and clears the others.
    clique(0, true);
    EXPECT_EQ(marcas(), QLatin1String("X..."));
    // Unmarking all entries leaves them unmarked.
    clique(0, false);
    EXPECT_EQ(marcas(), QLatin1String("...."));
    clique(1, true);
    EXPECT_EQ(marcas(), QLatin1String(".X.."));

    // With no row 0 there is no item to read. Nothing is compared afterwards; the call only has to
    // return.
    QListWidget vazia;
    AjustaMarcaTodos(vazia, false);
}

// --- Equipment ---

struct CasoEquipamento {
    const char *caso;
    const char *ambwux, *servico, *requerido, *classificacao;
    // These choose which equipment codes count for the required one: the plain comparison, the
    // extra groups by classification, or the imaging group, which goes first when both are set.
    bool extras, imagem;
    QList<std::array<const char *, 3>> equipamentos; // cod_equip, qtde_exist, ind_wux
    // Expected result. The three are independent of each other: equipment can be present with a
    // quantity of zero, and the WUX mark may come from a row that is not the required kind.
    bool semEquipamento, quantidadeZero, semWux;
};

void PrintTo(const CasoEquipamento &c, std::ostream *os) { *os << c.caso; }

// Traced for the row with quantities "0" and "X": both entries are of the required code 01, so
// SemEquipamento is false; "X" counts as nothing and the total stays 0, so QuantidadeZero is true;
// ambwux is "0", so SemEquipamentoWux is false. In the imaging rows an entry that is not counted
// is skipped for WUX as well, whereas in the extra groups it may still supply the WUX mark: code
// 20 does so under 002.
const CasoEquipamento kEquipamentos[] = {
    {"plain: the required one counted, the WUX one of another kind checked",
     "1", "120", "01", "001", false, false, {{"01", "2", "0"}, {"11", "0", "1"}}, false, false, false},
    {"plain: none of the kind, WUX still found", "1", "120", "05", "001", false, false,
     {{"01", "2", "0"}, {"11", "0", "1"}}, true, true, false},
    {"plain: no WUX care asks for no WUX", "0", "120", "05", "001", false, false, {{"01", "2", "0"}}, true, true,
     false},
    {"plain: quantities of zero and of no number", "0", "120", "01", "001", false, false,
     {{"01", "0", "0"}, {"01", "X", "0"}}, false, true, false},
    {"imaging: the group's codes counted, others passed over for WUX too", "1", "120", "12", "001", false, true,
     {{"03", "1", "0"}, {"11", "5", "1"}}, false, false, true},
    {"imaging: the required code outside the group", "1", "120", "12", "001", false, true,
     {{"12", "3", "1"}}, false, false, false},
    {"imaging wins over the extra groups", "0", "121", "12", "002", true, true, {{"14", "3", "0"}}, true, true,
     false},
    {"extra 002: 14 counted, a row not counted still checked for WUX", "1", "121", "01", "002", true, false,
     {{"14", "1", "0"}, {"20", "3", "1"}}, false, false, false},
    {"extra 012: 17 and 03 counted", "0", "121", "01", "012", true, false, {{"17", "0", "0"}, {"03", "0", "0"}},
     false, true, false},
    {"extra 013: 14 is not of its kinds", "1", "121", "01", "013", true, false, {{"14", "4", "0"}}, true, true,
     true},
    {"extra: another service does nothing", "1", "122", "01", "002", true, false, {{"01", "4", "1"}}, true, true,
     true},
    {"no equipment at all", "1", "120", "01", "001", false, false, {}, true, true, true},
};

class EquipamentoTest : public ::testing::TestWithParam<CasoEquipamento> {};

TEST_P(EquipamentoTest, FillsTheThreeFlags)
{
    const CasoEquipamento &c = GetParam();
    TEstabelecimento estab;
    // The entries are built in table order; a row with an empty list leaves the establishment
    // without equipment, for which the three flags are expected to be true.
    for (const auto &e : c.equipamentos) {
        TEquipamento eq;
        eq.cod_equip = QLatin1String(e[0]);
        eq.qtde_exist = QLatin1String(e[1]);
        eq.ind_wux = QLatin1String(e[2]);
        estab.Equipamentos << eq;
    }
    // A result left over from an earlier call is set afresh.
    TEquipRequerido r{false, true, true};
    // The second argument, the hospital WUX care, stays "0" here, so only ambwux can ask for WUX
    // equipment. The flags begin as false, true, true, against what several rows expect, so a flag
    // that was not written would show.
    VerificaEquipamentoRequerido(QLatin1String(c.ambwux), QStringLiteral("0"), QLatin1String(c.servico),
                                 QLatin1String(c.requerido), QLatin1String(c.classificacao), c.extras, c.imagem,
                                 estab, r);
    EXPECT_EQ(r.SemEquipamento, c.semEquipamento);
    EXPECT_EQ(r.QuantidadeZero, c.quantidadeZero);
    EXPECT_EQ(r.SemEquipamentoWux, c.semWux);
}

INSTANTIATE_TEST_SUITE_P(Casos, EquipamentoTest, ::testing::ValuesIn(kEquipamentos));

// Reverses the table's setting: ambulatory care is "0" and hospital care "1". The one entry has
// quantity 1 but no WUX mark, so the flag can be raised only if the second argument is taken into
// account.
TEST(Equipamento, HospitalWuxCareCountsAsWuxCare)
{
    TEstabelecimento estab;
    TEquipamento eq;
    eq.cod_equip = QStringLiteral("01");
    eq.qtde_exist = QStringLiteral("1");
    eq.ind_wux = QStringLiteral("0");
    estab.Equipamentos << eq;
    TEquipRequerido r;
    VerificaEquipamentoRequerido(QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("120"),
                                 QStringLiteral("01"), QStringLiteral("001"), false, false, estab, r);
    EXPECT_TRUE(r.SemEquipamentoWux);
}

} // namespace

// --- Look-ups on a fresh base ---

namespace {

// Thirteen digits: the municipality 355030 followed by a seven-digit number. The links to
// cooperatives use only those last seven, which is why the rows below take kCoop.right(7), here
// 0000002.
const QString kEstab = QStringLiteral("3550300000001");
const QString kCoop = QStringLiteral("3550300000002"); // a cooperative registered as an establishment
const QString kCoopFora = QStringLiteral("7777777");   // a cooperative of the national list only

} // namespace

class ConsultaTest : public RozoroveTest {
protected:
    // The base SetUp goes first, since the rows are added to the base it prepares. The result is
    // an establishment with 225125 among its own links and two cooperatives: one brings 223293
    // through its own links, the other 322205 through the national list.
    void SetUp() override
    {
        RozoroveTest::SetUp();
        for (const char *cbo : {"225125", "223293", "322205", "515105"})
            ocupacao(QLatin1String(cbo));
        estabelecimento(kEstab, QStringLiteral("1"));
        estabelecimento(kCoop, QStringLiteral("2"));
        profissional(QStringLiteral("P1"), QStringLiteral("1"));
        profissional(QStringLiteral("P2"), QStringLiteral("2"));
        vinculo(kEstab, QStringLiteral("P1"), QStringLiteral("225125"), QStringLiteral("1"));
        vinculo(kCoop, QStringLiteral("P2"), QStringLiteral("223293"), QStringLiteral("2"));
        // The lprax034 row for kCoop names 225125, while the professional linked to kCoop has
        // 223293. The two differ on purpose for the test: they show that a registered cooperative
        // is judged by its links in lprax021.
        executa(QStringList{
            QStringLiteral("insert into lprax034 (unidade_id, coop_id, cbo) values ('%1', '%2', '225125')")
                .arg(kEstab, kCoop.right(7)),
            QStringLiteral("insert into lprax034 (unidade_id, coop_id, cbo) values ('%1', '%2', '322205')")
                .arg(kEstab, kCoopFora),
            QStringLiteral("insert into lprax062 (cod_mun, volk, cod_cbo, nome_fanta) "
                           "values ('355030', '%1', '322205', 'COOP FORA')")
                .arg(kCoopFora),
            // A member row of the registered cooperative does not count: its
            // own links do.
            QStringLiteral("insert into lprax062 (cod_mun, volk, cod_cbo, nome_fanta) "
                           "values ('355030', '%1', '515105', 'COOP')")
                .arg(kCoop.right(7))});
    }
};

TEST_F(ConsultaTest, EstabPossuiCBOMatchesAPrefixOnlyInTheOwnLinks)
{
    conecta();
    // The own links match by prefix, the cooperatives only by the whole code. "2251" is found with
    // and without cooperatives because 225125 is an own link; "2232" is not found although the
    // cooperative has 223293, and "3222" fails in the same way against 322205. 515105 stands only
    // in the member row of the registered cooperative and so stays false.
    const struct {
        const char *cbo;
        bool cooperativas, esperado;
    } casos[] = {
        {"225125", false, true},  {"2251", false, true},   {"2251", true, true},    {"225126", false, false},
        {"223293", false, false}, {"223293", true, true},  {"2232", true, false},   {"322205", true, true},
        {"3222", true, false},    {"322205", false, false}, {"515105", true, false}, {"22512", true, true},
    };
    for (const auto &c : casos) {
        // A new cache for each case is required, because the key does not tell whether
        // cooperatives were included. With a shared one, 322205 answered true with cooperatives
        // would be answered true again in the later case without them.
        QStringList cache;
        EXPECT_EQ(EstabPossuiCBO(QLatin1String(c.cbo), kEstab, cache, c.cooperativas), c.esperado)
            << c.cbo << (c.cooperativas ? " with cooperatives" : "");
        // An entry is code, establishment and answer run together, for example 2251 +
        // 3550300000001 + T. Negative answers are recorded too, so they also save a second read.
        EXPECT_EQ(cache, QStringList{QLatin1String(c.cbo) + kEstab + (c.esperado ? u'T' : u'F')});
        if (!c.cooperativas) {
            // Without cooperatives both ask the same of the own links.
            EXPECT_EQ(EstabPossuiCBODireto(QLatin1String(c.cbo), kEstab), c.esperado) << c.cbo;
        }
    }
    EXPECT_TRUE(exibidas.isEmpty()) << textos().join(u'\n').toStdString();
}

TEST_F(ConsultaTest, EstabPossuiCBOAnswersFromItsCache)
{
    conecta();
    // The code 999999 was never put in the base, so the answer true can come only from the
    // prepared entry.
    QStringList cache{QStringLiteral("999999") + kEstab + QLatin1Char('T')};
    EXPECT_TRUE(EstabPossuiCBO(QStringLiteral("999999"), kEstab, cache, false));
    // The key is of the trimmed texts.
    cache = QStringList{QStringLiteral("225125") + kEstab + QLatin1Char('F')};
    // The prepared entry says F while the base would say true. A key built from the untrimmed
    // texts would miss the entry, read the base and add a second one, which the size below would
    // reveal.
    EXPECT_FALSE(EstabPossuiCBO(QStringLiteral(" 225125 "), kEstab + QStringLiteral("  "), cache, false));
    EXPECT_EQ(cache.size(), 1);
    cache = QStringList{};
    EXPECT_TRUE(EstabPossuiCBO(QStringLiteral("225125"), kEstab, cache, false));
    EXPECT_FALSE(EstabPossuiCBO(QStringLiteral("515105"), kEstab, cache, false));
    EXPECT_EQ(cache, (QStringList{QStringLiteral("225125") + kEstab + u'T', QStringLiteral("515105") + kEstab + u'F'}));

    // Once answered, the base is not asked again.
    executa(QStringList{QStringLiteral("delete from lprax021 where unidade_id = '%1'").arg(kEstab),
                        QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, "
                                       "statusmov) values ('%1', 'P1', '515105', '010101', 'S', '1')")
                            .arg(kEstab)});
    // The base now holds the reverse of what was cached: 225125 is gone and 515105 is there. The
    // entry made without cooperatives also serves this call with them, so a cache is meaningful
    // only for one setting and for data that does not change meanwhile.
    EXPECT_TRUE(EstabPossuiCBO(QStringLiteral("225125"), kEstab, cache, true));
    EXPECT_FALSE(EstabPossuiCBO(QStringLiteral(" 515105"), QStringLiteral(" ") + kEstab, cache, false));
    EXPECT_EQ(cache.size(), 2);
    // An empty cache sends both questions to the base again and gives the reversed answers, which
    // proves that the changes above did take effect.
    QStringList nova;
    EXPECT_TRUE(EstabPossuiCBO(QStringLiteral("515105"), kEstab, nova, false));
    EXPECT_FALSE(EstabPossuiCBO(QStringLiteral("225125"), kEstab, nova, false));
}

namespace {

// The establishments of the address look-ups: two with the same document
// and address, one with a CPF and one deactivated at its address.
const QString kE1 = QStringLiteral("3550300000011");
const QString kE2 = QStringLiteral("3550300000012");
const QString kE3 = QStringLiteral("3550300000013");
const QString kE4 = QStringLiteral("3550300000014");

} // namespace

class EnderecoTest : public RozoroveTest {
protected:
    void SetUp() override
    {
        RozoroveTest::SetUp();
        estabelecimento(kE1, QStringLiteral("1"));
        estabelecimento(kE2, QStringLiteral("2"));
        estabelecimento(kE3, QStringLiteral("2"));
        // The third argument marks this one as deactivated. It later gets the same CPF and address
        // as kE3, so each is the other's only possible match.
        estabelecimento(kE4, QStringLiteral("2"), QStringLiteral("01"));
        // The call of arg() with several texts replaces the places in one pass, so a value that
        // itself contained a percent sign and a digit would not be filled in again. An empty
        // QString ends up as an empty text between quotes, not as a null.
        const QString endereco = QStringLiteral(
            "update lprax004 set cnpj = '%2', cpf = '%3', cod_cep = '%4', complement = '%5', numero = '%6', "
            "bairro = '%7', logradouro = '%8' where unidade_id = '%1'");
        executa(QStringList{
            endereco.arg(kE1, QStringLiteral("11222333000181"), QString(), QStringLiteral("01001000"),
                         QStringLiteral("SALA 1"), QStringLiteral("100"), QStringLiteral("CENTRO"),
                         QStringLiteral("RUA A")),
            endereco.arg(kE2, QStringLiteral("11222333000181"), QString(), QStringLiteral("01001000"),
                         QStringLiteral("SALA 1"), QStringLiteral("100"), QStringLiteral("CENTRO"),
                         QStringLiteral("RUA A")),
            endereco.arg(kE3, QString(), QStringLiteral("11144477735"), QStringLiteral("02002000"), QString(),
                         QStringLiteral("7"), QStringLiteral("SE"), QStringLiteral("RUA B")),
            endereco.arg(kE4, QString(), QStringLiteral("11144477735"), QStringLiteral("02002000"), QString(),
                         QStringLiteral("7"), QStringLiteral("SE"), QStringLiteral("RUA B"))});
    }
};

TEST_F(EnderecoTest, ExisteEstabMesmoEnderecoByPostCodeOrStreet)
{
    conecta();
    // Two ways lead to a match: post code, district and number, or street and number; the document
    // and the complement must agree in both. The rows "another number" and "another complement"
    // agree in everything else for both ways and still fail. kE4 finds the active kE3, but kE3
    // does not find the deactivated kE4. The last two rows do not exclude the establishment
    // itself, so its own row would match if the document were looked up; the answer false
    // therefore comes from the length, 13 and 15 characters.
    const struct {
        const char *caso;
        QString unidade;
        const char *cep, *documento, *complemento, *bairro, *numero, *logradouro;
        bool exclui, esperado;
    } casos[] = {
        {"same post code, district and number", kE1, "01001000", "11222333000181", "SALA 1", "CENTRO", "100",
         "OUTRA RUA", true, true},
        {"same street and number", kE1, "99999999", "11222333000181", "SALA 1", "OUTRO", "100", "RUA A", true, true},
        {"neither", kE1, "99999999", "11222333000181", "SALA 1", "OUTRO", "100", "OUTRA RUA", true, false},
        {"another number", kE1, "01001000", "11222333000181", "SALA 1", "CENTRO", "101", "RUA A", true, false},
        {"another complement", kE1, "01001000", "11222333000181", "SALA 2", "CENTRO", "100", "RUA A", true, false},
        {"a CPF is looked for among the CPFs", kE4, "02002000", "11144477735", "", "SE", "7", "RUA B", true, true},
        {"only a deactivated one besides itself", kE3, "02002000", "11144477735", "", "SE", "7", "RUA B", true,
         false},
        {"itself, when it is not excluded", kE3, "02002000", "11144477735", "", "SE", "7", "RUA B", false, true},
        {"a document of neither length", kE2, "01001000", "1122233300018", "SALA 1", "CENTRO", "100", "RUA A",
         false, false},
        {"a CNPJ of 14 characters only once trimmed", kE2, "01001000", " 11222333000181", "SALA 1", "CENTRO",
         "100", "RUA A", false, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(ExisteEstabMesmoEndereco(c.unidade, QLatin1String(c.cep), QLatin1String(c.documento),
                                           QLatin1String(c.complemento), QLatin1String(c.bairro),
                                           QLatin1String(c.numero), QLatin1String(c.logradouro), c.exclui),
                  c.esperado)
            << c.caso;
    }
    // A failed statement would have shown a message, so an empty list tells that the answers of
    // false above are real "no row" answers.
    EXPECT_TRUE(exibidas.isEmpty()) << textos().join(u'\n').toStdString();
}

TEST_F(RozoroveTest, VerificaExcecaoVinculoInItsThreeSteps)
{
    // In tp_exceto, S marks an exception and N a rule that allows the link; co_grupo_n holds
    // either a whole nature code or just its first character, the group.
    executa(QStringList{
        // An exception of the nature 2062 and a rule of its group for link 100.
        QStringLiteral("insert into nprax103 (co_vinculo, tp_exceto, co_grupo_n) values ('100', 'S', '2062')"),
        QStringLiteral("insert into nprax103 (co_vinculo, tp_exceto, co_grupo_n) values ('100', 'N', '2')"),
        // Link 200 only for group 1; link 300 excepted for group 3.
        QStringLiteral("insert into nprax103 (co_vinculo, tp_exceto, co_grupo_n) values ('200', 'N', '1')"),
        QStringLiteral("insert into nprax103 (co_vinculo, tp_exceto, co_grupo_n) values ('300', 'S', '3')")});
    conecta();
    // The order is exception, group rule, then any rule for the link. 2062 with 100 stops at the
    // exception for the whole code; 2070 with 100 has none and is allowed by group 2. 2062 with
    // 200 finds no row for itself, but the link has a rule for group 1, so it is refused. With 400
    // the link has no row at all and is allowed.
    const struct {
        const char *natureza, *vinculo;
        bool esperado;
    } casos[] = {
        {"2062", "100", false}, // the exception wins over the group's rule
        {"2070", "100", true},  // the group's rule
        {"1015", "200", true},  // the group's rule by the first character
        {"2062", "200", false}, // a rule of another group only
        {"2062", "400", true},  // no rule at all
        {"3001", "300", false}, // the group's exception
        {"3001", "500", true},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(VerificaExcecaoVinculo(QLatin1String(c.natureza), QLatin1String(c.vinculo)), c.esperado)
            << c.natureza << ' ' << c.vinculo;
        // The query object is shared through dmConsultas, so the look-up has to leave it without a
        // statement after each answer, whichever step gave it.
        EXPECT_TRUE(dmConsultas->qryConsulta1.sql().isEmpty());
    }
    EXPECT_TRUE(exibidas.isEmpty()) << textos().join(u'\n').toStdString();
}

// A look-up whose statement cannot be opened.
struct CasoFalha {
    const char *caso;
    // Statement that damages the table or column the look-up reads, so that opening fails in the
    // database itself and not through a substitute.
    const char *quebra;
    // The look-ups take different arguments, so each is wrapped in a call without any. The answer
    // is dropped: here only the exception and the message count.
    std::function<void()> consulta;
    const char *mensagem; // the whole text shown, or its start when it ends in "*"
    // Name that the exception must carry in passo(), which tells the caller which look-up ended
    // the check.
    const char *passo;
};

void PrintTo(const CasoFalha &c, std::ostream *os) { *os << c.caso; }

// WithParamInterface is used because ConsultaTest already derives from ::testing::Test;
// TestWithParam would bring in that base a second time and make it ambiguous.
class FalhaConsultaTest : public ConsultaTest, public ::testing::WithParamInterface<CasoFalha> {};

// Kept outside the fixture because the lambdas in the table capture nothing and cannot reach its
// members. It outlives a single case, so the test sets it before each call.
QStringList g_cache; // the cache of the EstabPossuiCBO cases

// The first row asks for a code that kEstab has in its own links, and still expects the failure of
// the cooperatives' table to be reported. For the address look-up, renaming bairro stops the first
// statement, while renaming logradouro leaves the first one working and stops only the second; the
// differing messages tell which one failed.
const CasoFalha kFalhas[] = {
    {"EstabPossuiCBO through the cooperatives", "drop table lprax034",
     [] { EstabPossuiCBO(QStringLiteral("225125"), kEstab, g_cache, true); },
     "Erro ao abrir verificação de atividade!", "EstabPossuiCBO"},
    {"EstabPossuiCBO in the own links", "drop table lprax021",
     [] { EstabPossuiCBO(QStringLiteral("2251"), kEstab, g_cache, false); },
     "Erro ao abrir verificação de atividade!", "EstabPossuiCBO"},
    {"EstabPossuiCBODireto", "drop table lprax021",
     [] { EstabPossuiCBODireto(QStringLiteral("225125"), kEstab); }, "select 1 from lprax021 where*",
     "EstabPossuiCBODireto"},
    {"ExisteEstabMesmoEndereco, first statement", "alter table lprax004 alter column bairro to bairro_fora",
     [] {
         ExisteEstabMesmoEndereco(kEstab, QStringLiteral("01001000"), QStringLiteral("11222333000181"), QString(),
                                  QString(), QString(), QString(), true);
     },
     "Erro ao abrir tabela de Estabelecimentos", "ExisteEstabMesmoEndereco"},
    {"ExisteEstabMesmoEndereco, second statement",
     "alter table lprax004 alter column logradouro to logradouro_fora",
     [] {
         // The first statement has to open and find no row, or the second would not be reached.
         // The fixture's establishments are not given this address, and kEstab itself is excluded.
         ExisteEstabMesmoEndereco(kEstab, QStringLiteral("01001000"), QStringLiteral("11222333000181"), QString(),
                                  QString(), QString(), QString(), true);
     },
     "Erro ao abrir tabela de Estabelecimentos2", "ExisteEstabMesmoEndereco"},
    {"VerificaExcecaoVinculo", "drop table nprax103",
     [] { VerificaExcecaoVinculo(QStringLiteral("2062"), QStringLiteral("100")); }, "select 1 from nprax103 where*",
     "VerificaExcecaoVinculo"},
};

TEST_P(FalhaConsultaTest, ShowsItsMessageAndEndsTheCheck)
{
    const CasoFalha &c = GetParam();
    executa(QLatin1String(c.quebra));
    conecta();
    // A known entry makes both kinds of change visible: an answer added after the failure and a
    // cache emptied by it.
    g_cache = QStringList{QStringLiteral("x")};
    // Caught by hand instead of with EXPECT_THROW, because passo() has to be read from the
    // exception. Any other exception type passes this handler and fails the test.
    try {
        c.consulta();
        ADD_FAILURE() << "the look-up answered as if no row came back";
    } catch (const TFalhaConsist &f) {
        EXPECT_EQ(f.passo(), QLatin1String(c.passo));
    }
    // An assertion that stops the test, since first() below must not be called on an empty list.
    // Exactly one message also means that the failure is not reported twice on its way up.
    ASSERT_EQ(exibidas.size(), 1) << textos().join(u'\n').toStdString();
    EXPECT_TRUE(exibidas.first().titulo.isEmpty());
    const QString mensagem = QString::fromUtf8(c.mensagem);
    // The star stands for the rest of the statement's text, so that such a row fixes the table
    // being read but not the whole condition; chopped(1) removes the star before the comparison.
    if (mensagem.endsWith(u'*'))
        EXPECT_TRUE(exibidas.first().texto.startsWith(mensagem.chopped(1))) << exibidas.first().texto.toStdString();
    else
        EXPECT_EQ(exibidas.first().texto, mensagem);
    EXPECT_EQ(g_cache, QStringList{QStringLiteral("x")}) << "nothing recorded for a failed read";
    // Both shared queries must be closed even after a failure, since the next look-up uses the
    // same objects.
    EXPECT_FALSE(dmConsultas->qryConsulta1.isOpen());
    EXPECT_FALSE(dmConsultas->qryConsulta2.isOpen());
}

INSTANTIATE_TEST_SUITE_P(Casos, FalhaConsultaTest, ::testing::ValuesIn(kFalhas));
