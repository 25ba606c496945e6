// The professional rules over the fixture professional: he raises nothing;
// each rule broken on him (in memory or by rows of the base) raises its
// rows, with their section and establishment, in the order of the rules.
#include "RegrasFixture.h"

#include "uControleRozorove.h"
#include "uRegras.h"
#include "uRegrasProfissional.h"
#include "uValidacao.h"

#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>

#include <functional>

namespace {

// The key is the CPF with five zeros before it. The batch tests rely on this: replacing the CPF
// within the fixture's statements gives the second professional his key as well.
constexpr char kProf[] = "0000052998224725";
constexpr char kCpf[] = "52998224725";
// The establishment of the first link; the run over one establishment's professionals is also made
// for this one.
constexpr char kHospital[] = "3550302688573";
// The establishment of the second link. The rows on personal data are expected with this key,
// except in a run over one establishment.
constexpr char kClinica[] = "3550302000010";

// Text forms of the two keys, short because nearly every expected row of the case tables names one
// of them.
const QString H = QString::fromLatin1(kHospital);
const QString C = QString::fromLatin1(kClinica);

// A row as "code|section|establishment".
QString L(const char *codigo, const QString &secao, const QString &unidade)
{
    // Section and establishment are part of the comparison, so a rule that raises the right code
    // for the wrong link fails its case.
    return QLatin1String(codigo) + QLatin1Char('|') + secao + QLatin1Char('|') + unidade;
}

// A birth date whose year lies `anos` before this one.
QString NascidoHa(int anos)
{
    // Counts from the current year so that the age limits do not drift as time passes. In 2020, 13
    // years gives 10/01/2007.
    return QDate(QDate::currentDate().year() - anos, 1, 10).toString(QStringLiteral("dd/MM/yyyy"));
}

QString Hoje()
{
    // Used for issue dates that must lie after a recent birth and yet not in the future.
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// The first text of `prefixo` and one more digit that `aceita` takes.
QString ComDigito(const QString &prefixo, const std::function<bool(const QString &)> &aceita)
{
    // Tries "12340" to "12349" for the prefix "1234" and keeps the first that the given test
    // takes, so the check digit is not written down here.
    for (char d = '0'; d <= '9'; ++d) {
        const QString t = prefixo + QLatin1Char(d);
        if (aceita(t))
            return t;
    }
    // A null text when none of the ten digits is taken; the caller has to test for it before using
    // the result.
    return QString();
}

using Mudanca = std::function<void(TProfissional &)>;

// One case on the professional: statements for the base, a change of the loaded record, the rows
// expected in their order, and how the run is made.
struct Caso {
    // The last three values may be left out: the run is then an individual one and neither CPF
    // setting is given.
    Caso(const char *n, QStringList s, Mudanca m, QStringList e, bool i = true, QString p = {}, QString j = {})
        : nome(n), sql(std::move(s)), muda(std::move(m)), esperado(std::move(e)), individual(i),
          publico(std::move(p)), judicial(std::move(j))
    {
    }
    const char *nome;
    // These run before the professional is loaded, so the record already shows them when the
    // change below is applied.
    QStringList sql;   // rows of the base changed first
    // May be empty for a case that needs only the base or the settings, so it is tested before it
    // is called.
    Mudanca muda;      // then the loaded record
    QStringList esperado;
    bool individual;
    // Given to the rules before each run. The first is a single CPF; the second may hold several
    // joined by "-", as the case on the court order shows.
    QString publico;   // the two CPF settings
    QString judicial;
};

// The fixture's links: 0 at the hospital (WUX), 1 at the clinic (non-WUX).
TVinculoProf &V(TProfissional &p, int i)
{
    // A reference into the record, so a case can assign to the link's fields. The index must
    // exist, and removing the first link moves the clinic's to index 0.
    return p.Vinculos[i];
}

// Prints the case by its name when a parameterised test fails.
void PrintTo(const Caso &caso, std::ostream *os)
{
    *os << caso.nome;
}

} // namespace

// Loads the professional on top of the establishment fixture and holds the common way of judging
// one case. The two CPF settings live outside the record, so both the cases and the teardown clear
// them.
class RegrasProfissionalTest : public RegrasTest {
protected:
    void SetUp() override
    {
        RegrasTest::SetUp();
        // A fatal failure in the base class only ends that function, not this one. Without this
        // test the professional's rows would be sent to a base that was not set up.
        if (HasFatalFailure())
            return;
        executaArquivo(QStringLiteral(ZARVO_FIXTURES_DIR "/consistencia/profissional.sql"));
    }
    void TearDown() override
    {
        // Cleared here too, because a case stopped by a fatal failure does not reach the line that
        // clears them, and the next test would then run with its CPFs.
        DefineCpfsRegrasProfissional(QString(), QString());
        RegrasTest::TearDown();
    }

    TProfissional carrega()
    {
        // Reads the professional from the base on each call, so statements run before it are seen
        // and changes made to an earlier copy are not.
        TProfissional p;
        dmConsultas->LeProfissionalPorId(QString::fromLatin1(kProf), p);
        return p;
    }

    static QStringList linhas(const TArraytrprax02 &r)
    {
        // Puts the raised rows in the same "code|section|establishment" form as the expected ones
        // and keeps the order in which they were raised.
        QStringList l;
        for (const TTRPRAX02 &c : r.Registros)
            l << c.ocorrencia + QLatin1Char('|') + c.campo + QLatin1Char('|') + c.unidade_id;
        return l;
    }

    void verifica(const Caso &caso)
    {
        // Names the case in each failure below, as many cases share these lines.
        SCOPED_TRACE(caso.nome);
        // The order counts: base first, then settings, then loading, then the change in memory. A
        // statement run after the loading would not show in the record.
        if (!caso.sql.isEmpty())
            executa(caso.sql);
        DefineCpfsRegrasProfissional(caso.publico, caso.judicial);
        TProfissional p = carrega();
        // The changes index the links without testing, so both must be there. This only ends
        // verifica, which is why a caller with several cases looks for a fatal failure after it.
        ASSERT_EQ(p.Vinculos.size(), 2);
        if (caso.muda)
            caso.muda(p);
        // The empty third argument means that the run is not bound to one establishment, so rows
        // keep the establishment of the link they concern.
        const TArraytrprax02 r = RozoroveRegrasProfissional(p, caso.individual, QString());
        EXPECT_FALSE(r.Falhou) << r.Falha.toStdString();
        // Exact comparison: side effects of a change on other rules are listed in the case too,
        // not ignored.
        EXPECT_EQ(linhas(r), caso.esperado);
        EXPECT_EQ(r.TemCritica, !caso.esperado.isEmpty());
        for (const TTRPRAX02 &c : r.Registros) {
            EXPECT_EQ(c.nome_mod, QStringLiteral("MOD_PROF"));
            EXPECT_EQ(c.status, QStringLiteral("1"));
            // Compared with the changed record, not with the fixture's name, so a case that
            // empties or alters the name still expects it here.
            EXPECT_EQ(c.identifica, p.nome_prof);
            // The professional's key goes in this column, which the establishment's own rows leave
            // empty.
            EXPECT_EQ(c.unidade_no, QString::fromLatin1(kProf));
        }
        // The settings outlast the run, so they are cleared for the cases that follow in the same
        // test.
        DefineCpfsRegrasProfissional(QString(), QString());
    }
};

TEST_F(RegrasProfissionalTest, TheFixtureProfessionalRaisesNothing)
{
    const TProfissional p = carrega();
    ASSERT_EQ(p.prof_id, QString::fromLatin1(kProf));
    ASSERT_EQ(p.Vinculos.size(), 2);
    // Both ways of running must accept him, since some findings, such as 0176, depend on which one
    // it is.
    for (bool individual : {true, false}) {
        const TArraytrprax02 r = RozoroveRegrasProfissional(p, individual, QString());
        EXPECT_FALSE(r.Falhou) << r.Falha.toStdString();
        EXPECT_FALSE(r.TemCritica);
        EXPECT_EQ(linhas(r), QStringList());
    }
    // Nothing may be shown either: a text here would point to a failed look-up even if no row was
    // raised.
    EXPECT_EQ(textos(), QStringList());
}

// Rules broken on the record alone: the personal data, and the links as
// the rules read them.
TEST_F(RegrasProfissionalTest, EachRuleOnTheRecordRaisesItsRows)
{
    // Section names as the rules write them. They are compared as text, so accents and blanks
    // count.
    const QString P = QStringLiteral("Profissional");
    // The blank at the end belongs to the section name and must stay.
    const QString PS = QStringLiteral("Profissionais ");
    const QString certidao = QStringLiteral("Certidão Profissional");
    const QString nomes = QStringLiteral("Nome Profissional/Mãe");
    const QString bancario = QStringLiteral("Dados Bancário Profissional");
    // Fills in the whole certificate, because a partly filled one raises 0100. The type and the
    // issue date are then the only things a case puts to the test.
    const auto certidaoCompleta = [](TProfissional &p, const char *codigo, const QString &emissao) {
        p.cod_certid = QLatin1String(codigo);
        p.nome_carto = QStringLiteral("CARTORIO DO 1 OFICIO");
        p.num_livro = QStringLiteral("12");
        p.num_folha = QStringLiteral("34");
        p.num_termo = QStringLiteral("56");
        p.data_emiss = emissao;
    };
    // Fills in the four fields of the work card for the same reason: a series alone raises 0104
    // and would cover the finding on the date or the number.
    const auto ctps = [](TProfissional &p, const char *numero, const char *serie, const QString &emissao) {
        p.ctps_numer = QLatin1String(numero);
        p.serie = QLatin1String(serie);
        p.sigestctps = QStringLiteral("SP");
        p.dtemisctps = emissao;
    };
    // The right and wrong digits are found with the validators themselves, so these cases test
    // which finding follows from a wrong digit, not how the digit is computed.
    const QString agenciaErrada = ComDigito(QStringLiteral("1234"), [](const QString &a) { return !ValidaDVAgencia(a); });
    const QString contaCerta = ComDigito(QStringLiteral("5678"), [](const QString &c) { return ValidaDVConta(c); });
    const QString contaErrada = ComDigito(QStringLiteral("5678"), [](const QString &c) { return !ValidaDVConta(c); });
    const QString agenciaCerta = ComDigito(QStringLiteral("1234"), [](const QString &a) { return ValidaDVAgencia(a); });
    // Stops if a search found no digit: an empty agency or account would take the bank cases to
    // the rule on missing data instead.
    ASSERT_FALSE(agenciaErrada.isEmpty() || contaCerta.isEmpty() || contaErrada.isEmpty() || agenciaCerta.isEmpty());

    // The order follows the rules only roughly, but inside a case the rows must be in the order
    // raised. The cases run one after the other on the same base and change the record or the
    // settings alone.
    const QList<Caso> casos = {
        // From the link pass.
        {"0285 a non-WUX link with an occupation that needs WUX care", {},
         [](TProfissional &p) { V(p, 1).cod_cbo = QStringLiteral("352210"); },
         {L("0285", QStringLiteral("CLINICA SANTA CECILIA"), C)}},
        {"0950 a resident of an occupation that is no medical residency", {},
         [](TProfissional &p) {
             // 30 hours are enough for a resident, so 0966 stays away. What is left is 0950 for
             // the occupation and 0953 for a resident outside a team.
             V(p, 1).cod_cbo = QStringLiteral("322205");
             V(p, 1).tp_residente = QStringLiteral("1");
             V(p, 1).cg_horaamb = QStringLiteral("30");
         },
         {L("0950", QString(), C), L("0953", QString(), C)}},
        {"0951 0952 one link both resident and preceptor", {},
         [](TProfissional &p) {
             // A single link with both marks raises 0951 and 0952 together. The 40 hours satisfy
             // resident and preceptor alike; 0953 and 0959 follow because he is in no team in
             // either role.
             V(p, 1).tp_residente = QStringLiteral("1");
             V(p, 1).tp_preceptor = QStringLiteral("1");
             V(p, 1).cg_horaamb = QStringLiteral("40");
         },
         {L("0951", QString(), C), L("0952", QString(), C), L("0953", QString(), C), L("0959", QString(), C)}},
        {"0951 0952 a resident link and a preceptor link", {},
         [](TProfissional &p) {
             // The marks are split over two links, and each row follows its mark: 0951 and 0953 go
             // to the hospital, 0952 and 0959 to the clinic.
             V(p, 0).tp_residente = QStringLiteral("1");
             V(p, 0).cg_horaamb = QStringLiteral("30");
             V(p, 1).tp_preceptor = QStringLiteral("1");
         },
         {L("0951", QString(), H), L("0952", QString(), C), L("0953", QString(), H), L("0959", QString(), C)}},
        {"0954 preceptor hours 19", {},
         [](TProfissional &p) {
             // One hour below the limit of 20. The next case keeps the link's own hours and only
             // the missing team is left.
             V(p, 1).tp_preceptor = QStringLiteral("1");
             V(p, 1).cg_horaamb = QStringLiteral("19");
         },
         {L("0954", QString(), C), L("0959", QString(), C)}},
        {"0954 preceptor hours 20: only the missing team", {},
         [](TProfissional &p) { V(p, 1).tp_preceptor = QStringLiteral("1"); },
         {L("0959", QString(), C)}},
        {"0966 resident hours summed to 29", {},
         [](TProfissional &p) {
             // The clinic link has 20 hours, so the sum is 9 + 20 = 29, one short of 30. Both rows
             // carry the clinic, the last resident link, and not the hospital.
             V(p, 0).tp_residente = QStringLiteral("1");
             V(p, 0).cg_horaamb = QStringLiteral("9");
             V(p, 1).tp_residente = QStringLiteral("1");
         },
         {L("0966", QString(), C), L("0953", QString(), C)}},
        {"0966 resident hours summed to 30: only outside a team", {},
         [](TProfissional &p) {
             // 10 + 20 = 30 reaches the limit, so 0966 is gone and 0953 is left, raised once
             // although two links are marked.
             V(p, 0).tp_residente = QStringLiteral("1");
             V(p, 0).cg_horaamb = QStringLiteral("10");
             V(p, 1).tp_residente = QStringLiteral("1");
         },
         {L("0953", QString(), C)}},
        {"0138 other or hospital hours of an occupation of hospital care", {},
         [](TProfissional &p) { V(p, 0).cod_cbo = QStringLiteral("223565"); },
         {L("0138", QStringLiteral("VOLK"), H)}},
        {"1044 council 83 for an occupation it does not register", {},
         [](TProfissional &p) {
             // The occupation is the one used for 0950 as well, but without the resident mark, so
             // 1044 comes alone.
             V(p, 1).conselhoid = QStringLiteral("83");
             V(p, 1).cod_cbo = QStringLiteral("322205");
         },
         {L("1044", QString(), C)}},
        {"1167 a council registry whose CPF is not in the council's base", {},
         [](TProfissional &p) { V(p, 0).sg_uf_crm = QStringLiteral("RJ"); p.cpf_prof = QStringLiteral("11144477735"); },
         {L("1167", QStringLiteral("RJ 123456"), H)}},
        {"0635 link type 000000 at an active establishment", {},
         [](TProfissional &p) { V(p, 1).ind_vinc = QStringLiteral("000000"); },
         {L("0635", QStringLiteral("Vínculos"), C)}},
        {"0636 occupation 991410", {}, [](TProfissional &p) { V(p, 1).cod_cbo = QStringLiteral("991410"); },
         {L("0636", QStringLiteral("Vínculos"), C)}},
        {"1016 a public link of the public-link CPF", {}, {}, {L("1016", QString(), C)}, true,
         QString::fromLatin1(kCpf)},
        {"1016 not for another CPF", {}, {}, {}, true, QStringLiteral("11144477735")},
        {"0176 every link at an establishment still to be checked, individual run", {},
         [](TProfissional &p) { V(p, 1).StatusMovEst = QStringLiteral("1"); },
         {L("0176", QStringLiteral("CLINICA SANTA CECILIA"), C)}},
        // Personal data.
        {"0081 a book number of zeros", {}, [](TProfissional &p) { p.num_livro = QStringLiteral("0000"); },
         {L("0081", QStringLiteral("Livro/Folha"), C), L("0100", certidao, C)}},
        {"0091 born 13 years ago", {},
         [](TProfissional &p) {
             // The identity's issue date moves to today. Left as in the fixture it would lie
             // before this birth date and raise 0098 beside 0091.
             p.data_nasc = NascidoHa(13);
             p.dtemiident = Hoje();
         },
         {L("0091", QStringLiteral("Data de Nascimento"), C)}},
        {"0091 born 14 years ago: none", {},
         [](TProfissional &p) {
             // The other side of the lower limit: 14 is accepted. The identity's date is moved
             // again for the same reason as at 13.
             p.data_nasc = NascidoHa(14);
             p.dtemiident = Hoje();
         },
         {}},
        {"0091 born 100 years ago: none", {}, [](TProfissional &p) { p.data_nasc = NascidoHa(100); }, {}},
        {"0091 born 101 years ago", {}, [](TProfissional &p) { p.data_nasc = NascidoHa(101); },
         {L("0091", QStringLiteral("Data de Nascimento"), C)}},
        {"0092 a mother's name of one letter", {}, [](TProfissional &p) { p.nome_mae = QStringLiteral("A"); },
         {L("0092", nomes, C), L("0115", QStringLiteral("Nome Mãe Profissional"), C)}},
        {"0092 without a WUX link an empty mother's name is not judged", {},
         [](TProfissional &p) {
             // Takes away the hospital link, the one marked WUX. With the clinic's alone an empty
             // mother's name raises neither 0092 nor 0123.
             p.Vinculos.removeFirst();
             p.nome_mae.clear();
         },
         {}},
        {"0094 a work card issued before the birth", {},
         [&](TProfissional &p) { ctps(p, "1234567", "12345", QStringLiteral("10/05/1980")); },
         {L("0094", QStringLiteral("Carteira de Trabalho"), C)}},
        {"0094 a work card issued tomorrow", {},
         [&](TProfissional &p) {
             // Computed from the current day. Tomorrow raises 0094, while the case after it shows
             // that today is still accepted.
             ctps(p, "1234567", "12345", QDate::currentDate().addDays(1).toString(QStringLiteral("dd/MM/yyyy")));
         },
         {L("0094", QStringLiteral("Carteira de Trabalho"), C)}},
        {"0094 a work card issued today: none", {},
         [&](TProfissional &p) { ctps(p, "1234567", "12345", Hoje()); }, {}},
        {"0095 no CPF", {}, [](TProfissional &p) { p.cpf_prof.clear(); },
         {L("1167", QStringLiteral("SP 123456"), H), L("0095", QStringLiteral("CPF"), C)}},
        {"0096 a certificate 92 issued on the birth date", {},
         [&](TProfissional &p) { certidaoCompleta(p, "92", QStringLiteral("10/05/1980")); },
         {L("0096", QStringLiteral("Certidões"), C)}},
        {"0097 a certificate 91 issued before the birth", {},
         [&](TProfissional &p) { certidaoCompleta(p, "91", QStringLiteral("09/05/1980")); },
         {L("0097", QStringLiteral("Certidões"), C)}},
        {"0097 a certificate 91 issued on the birth date: none", {},
         [&](TProfissional &p) { certidaoCompleta(p, "91", QStringLiteral("10/05/1980")); }, {}},
        {"0098 an identity issued before the birth", {},
         [](TProfissional &p) { p.dtemiident = QStringLiteral("01/01/1970"); },
         {L("0098", QStringLiteral("Identidade Profissional"), C)}},
        {"0099 an entry date before the birth", {},
         [](TProfissional &p) { p.data_entra = QStringLiteral("01/01/1970"); },
         {L("0099", QStringLiteral("Data de Entrada Profissional"), C)}},
        {"0100 a registry office alone", {},
         [](TProfissional &p) { p.nome_carto = QStringLiteral("CARTORIO DO 1 OFICIO"); }, {L("0100", certidao, C)}},
        {"0102 bank 001 with a wrong agency digit and a right account digit", {},
         [&](TProfissional &p) {
             // The account digit is right, so the row can only come from the agency. With both
             // wrong the case would not tell 0102 from 0103.
             p.cod_banco = QStringLiteral("001");
             p.num_agenc = agenciaErrada;
             p.conta_cc = contaCerta;
         },
         {L("0102", bancario, C)}},
        {"0103 bank 001 with a wrong account digit", {},
         [&](TProfissional &p) {
             // The agency digit is right here, which leaves the account digit as the only thing
             // wrong.
             p.cod_banco = QStringLiteral("001");
             p.num_agenc = agenciaCerta;
             p.conta_cc = contaErrada;
         },
         {L("0103", bancario, C)}},
        {"0103 a bank without agency", {},
         [&](TProfissional &p) {
             // The account digit is right, so the missing agency alone leads to the same code,
             // 0103, as a wrong account digit does.
             p.cod_banco = QStringLiteral("237");
             p.conta_cc = contaCerta;
         },
         {L("0103", bancario, C)}},
        {"0104 a work card series alone", {}, [](TProfissional &p) { p.serie = QStringLiteral("12345"); },
         {L("0104", P, C)}},
        {"0105 an identity without a number", {}, [](TProfissional &p) { p.num_ident = QStringLiteral("ABC"); },
         {L("0105", P, C)}},
        {"0832 a term number 0", {}, [](TProfissional &p) { p.num_termo = QStringLiteral("0"); },
         {L("0100", certidao, C), L("0832", P, C)}},
        {"0106 a term number without digits", {}, [](TProfissional &p) { p.num_termo = QStringLiteral("ABC"); },
         {L("0100", certidao, C), L("0106", P, C)}},
        {"0107 a street of signs", {}, [](TProfissional &p) { p.logradouro = QStringLiteral("***"); },
         {L("0107", P, C)}},
        {"0108 a house number of letters", {}, [](TProfissional &p) { p.numero = QStringLiteral("ABC"); },
         {L("0108", P, C)}},
        {"0108 without a WUX link a filled house number is still judged", {},
         [](TProfissional &p) {
             // Without a WUX link an empty house number would pass, but "0" is a filled one and is
             // still judged.
             p.Vinculos.removeFirst();
             p.numero = QStringLiteral("0");
         },
         {L("0108", P, C)}},
        {"0109 a complement of signs", {}, [](TProfissional &p) { p.complement = QStringLiteral("***"); },
         {L("0109", P, C)}},
        {"0110 a district of signs", {}, [](TProfissional &p) { p.bairrodist = QStringLiteral("***"); },
         {L("0110", P, C)}},
        {"0111 a work card number of one repeated digit", {},
         [&](TProfissional &p) { ctps(p, "1111111", "12345", QStringLiteral("10/05/2000")); }, {L("0111", P, C)}},
        {"0112 a work card series of one repeated digit", {},
         [&](TProfissional &p) { ctps(p, "1234567", "11111", QStringLiteral("10/05/2000")); }, {L("0112", P, C)}},
        {"0114 a birth municipality not in the table", {}, [](TProfissional &p) { p.cod_mun = QStringLiteral("999999"); },
         {L("0114", P, C)}},
        {"0115 a name of three equal letters", {}, [](TProfissional &p) { p.nome_prof = QStringLiteral("AAA SOUZA"); },
         {L("0092", nomes, C), L("0115", QStringLiteral("Nome Profissional"), C)}},
        {"0116 a registry office without letters", {}, [&](TProfissional &p) {
             // The certificate is completed first and its registry office overwritten after it. In
             // the opposite order the helper would restore the valid name.
             certidaoCompleta(p, "91", QStringLiteral("10/05/1990"));
             p.nome_carto = QStringLiteral("123");
         },
         {L("0116", QStringLiteral("Nome Cartório Profissional"), C)}},
        {"0117 a certificate type 95", {}, [&](TProfissional &p) { certidaoCompleta(p, "95", QStringLiteral("10/05/1990")); },
         {L("0117", certidao, C)}},
        {"0118 a mother's name 'not informed'", {}, [](TProfissional &p) { p.nome_mae = QStringLiteral("NAO INFORMADO"); },
         {L("0118", QStringLiteral("Nome Mãe Profissional"), C)}},
        {"0193 a postal code of zeros", {}, [](TProfissional &p) { p.cod_cep = QStringLiteral("00000000"); },
         {L("0193", QStringLiteral("Cep Profissional"), C)}},
        {"0118 a name 'not declared'", {}, [](TProfissional &p) { p.nome_prof = QStringLiteral("NAO DECLARADO"); },
         {L("0118", QStringLiteral("Nome Profissional"), C)}},
        {"0119 a sex X", {}, [](TProfissional &p) { p.sexo = QStringLiteral("X"); },
         {L("0119", QStringLiteral("Sexo Profissional"), C)}},
        {"0120 a CPF with wrong digits", {}, [](TProfissional &p) { p.cpf_prof = QStringLiteral("52998224700"); },
         {L("1167", QStringLiteral("SP 123456"), H), L("0120", P, C)}},
        {"0123 no name", {}, [](TProfissional &p) { p.nome_prof.clear(); },
         {L("0092", nomes, C), L("0123", QStringLiteral("Nome "), C)}},
        {"0123 with a WUX link every required datum", {},
         [](TProfissional &p) {
             // Eight fields emptied at once give eight rows, in the order in which the rules ask
             // for them and not in the order of the record. The sections tell the rows apart,
             // since they share the code 0123.
             p.ind_nacio.clear();
             p.numero.clear();
             p.cod_cep.clear();
             p.logradouro.clear();
             p.codescolar.clear();
             p.bairrodist.clear();
             p.data_nasc.clear();
             p.sexo.clear();
         },
         {L("0123", QStringLiteral("Nacionalidade "), C), L("0123", QStringLiteral("Numero "), C),
          L("0123", QStringLiteral("Cep "), C), L("0123", QStringLiteral("Logradouro "), C),
          L("0123", QStringLiteral("Escolaridade "), C), L("0123", QStringLiteral("Bairo Dist. "), C),
          L("0123", QStringLiteral("Data de Nascimento "), C), L("0123", QStringLiteral("Sexo "), C)}},
        {"0123 the mother's name with a WUX link", {}, [](TProfissional &p) { p.nome_mae.clear(); },
         {L("0092", nomes, C), L("0123", QStringLiteral("Nome da Mãe "), C)}},
        {"0123 without a WUX link: none", {},
         [](TProfissional &p) {
             // The same kind of gap that raises 0123 in the case above: without a WUX link,
             // nationality and schooling may be empty.
             p.Vinculos.removeFirst();
             p.ind_nacio.clear();
             p.codescolar.clear();
         },
         {}},
        {"0293 neither identity nor certificate", {},
         [](TProfissional &p) {
             // The four identity fields are emptied together and give one row, 0293. Emptying the
             // state alone gives 0294 instead.
             p.num_ident.clear();
             p.sigla_est.clear();
             p.codorgemis.clear();
             p.dtemiident.clear();
         },
         {L("0293", QStringLiteral("Identidade "), C)}},
        {"0294 an identity without its state", {}, [](TProfissional &p) { p.sigla_est.clear(); }, {L("0294", PS, C)}},
        {"0125 a Brazilian without birth municipality", {}, [](TProfissional &p) { p.cod_mun.clear(); },
         {L("0125", PS, C)}},
        {"0929 a CPF barred by court order with a WUX link", {}, {}, {L("0929", PS, C)}, true, QString(),
         QStringLiteral("11144477735-") + QString::fromLatin1(kCpf)},
        {"0929 not without a WUX link", {}, [](TProfissional &p) { p.Vinculos.removeFirst(); }, {}, true, QString(),
         QString::fromLatin1(kCpf)},
        // Without links every row carries "Sem Vínculo".
        {"no links", {},
         [](TProfissional &p) {
             // With no link there is no establishment to name, so the column carries a fixed text.
             // The invalid sex is there to have a row on which it can be seen.
             p.Vinculos.clear();
             p.sexo = QStringLiteral("X");
         },
         {L("0119", QStringLiteral("Sexo Profissional"), QStringLiteral("Sem Vínculo"))}},
    };
    // The cases share one base, which works because none of them gives statements for it; those
    // that do are in the table of the parameterised test.
    for (const Caso &caso : casos) {
        verifica(caso);
        // A fatal failure inside verifica does not end this loop by itself.
        if (HasFatalFailure())
            return;
    }
}

// A professional whose links are all at establishments still to be checked
// counts as criticised; in a batch run no row says so.
TEST_F(RegrasProfissionalTest, LinksOnlyAtEstablishmentsToBeCheckedCriticiseWithoutARowInABatch)
{
    // Only the clinic link is changed: with it, both links count as being at establishments still
    // to be checked. The individual run raises 0176 for the same record, as a case above shows.
    TProfissional p = carrega();
    V(p, 1).StatusMovEst = QStringLiteral("1");
    const TArraytrprax02 lote = RozoroveRegrasProfissional(p, false, QString());
    EXPECT_FALSE(lote.Falhou);
    // The flag can be set with no row in the result, so a caller must not deduce one from the
    // other.
    EXPECT_TRUE(lote.TemCritica);
    EXPECT_EQ(linhas(lote), QStringList());
    // Nor in a run over one establishment's professionals.
    const TArraytrprax02 estab = RozoroveRegrasProfissional(p, true, H);
    EXPECT_TRUE(estab.TemCritica);
    EXPECT_EQ(linhas(estab), QStringList());
}

// Rules that need rows of the base: each case on a fresh base.
class RegrasProfissionalBaseTest : public RegrasProfissionalTest, public ::testing::WithParamInterface<Caso> {};

// Each case is a test of its own, with its own setup, so statements on shared tables need no
// cleaning up afterwards.
TEST_P(RegrasProfissionalBaseTest, RaisesItsRows)
{
    verifica(GetParam());
}

namespace {

// Picks the link at the clinic, index 1 of the record. It is appended to an update, so the text
// before it has to end with a blank.
const QString kLinha1 = QStringLiteral("where prof_id = '0000052998224725' and unidade_id = '3550302000010'");

// A team of the clinic led by him as preceptor, with `residentes` resident
// members (each a professional of his own with a resident link).
QStringList EquipePreceptor(int residentes)
{
    // He leads the team in the base and his link is marked there as well. Being the leader of a
    // team, he does not raise 0959, and the number of residents can be judged alone.
    QStringList sql = {
        QStringLiteral("insert into nprax046 (tp_equipe, ds_equipe) values ('70', 'RESIDENCIA')"),
        QStringLiteral("insert into lprax037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe, "
                       "co_prof_wux_preceptor, co_volk_preceptor) values ('355030', '0001', '00000001', "
                       "'3550302000010', '70', '0000052998224725', '2000010')"),
        QStringLiteral("update lprax021 set tp_preceptor = '1' ") + kLinha1,
    };
    // One professional, one resident link and one team membership for each resident. With 4 of
    // them 0957 is raised, with 3 it is not.
    for (int i = 1; i <= residentes; ++i) {
        // Pads the counter to two digits: 1 gives "0000000000000101", of the same sixteen digits
        // as the fixture professional's key.
        const QString id = QStringLiteral("00000000000001%1").arg(i, 2, 10, QLatin1Char('0'));
        sql << QStringLiteral("insert into lprax018 (prof_id, nome_prof, statusmov) values ('%1', 'RESIDENTE %1', '2')").arg(id)
            << QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, "
                              "tp_residente, statusmov) values ('3550302000010', '%1', '225125', '010101', 'S', '1', '2')")
                   .arg(id)
            << QStringLiteral("insert into lprax038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, "
                              "ind_vinc, tp_wux_nao_wux, fl_equipeminima) values ('355030', '0001', '00000001', '%1', "
                              "'3550302000010', '225125', '010101', 'S', '1')")
                   .arg(id);
    }
    return sql;
}

Mudanca Preceptor()
{
    // Marks the link in the loaded record, to match the mark that the team's statements put in the
    // base.
    return [](TProfissional &p) { V(p, 1).tp_preceptor = QStringLiteral("1"); };
}

// The fixture establishments of the municipality: the one offered.
const QStringList kDentista = {
    QStringLiteral("insert into nprax089 (nu_cpf, co_municipio) values ('52998224725', '355030')"),
    QStringLiteral("insert into nprax026 (cod_cbo, descricao) values ('223208', 'CIRURGIAO DENTISTA')"),
    QStringLiteral("insert into nprax058 (cd_vinculacao, tp_vinculo, tp_subvinculo, ds_subvinculo, ind_vinc) "
                   "values ('04', '01', '00', 'BOLSA', '040100')"),
};

QStringList Dentista(const QStringList &mais)
{
    // Puts the case's statements after the common ones, which offer him to municipality 355030 and
    // add the occupation and the link type used by the cases.
    return kDentista + mais;
}

Mudanca ComoDentista()
{
    // Changes the occupation in memory only; the base keeps the fixture's unless a case updates
    // it. Rule 1123 goes by the base: it is raised while the row there has another occupation and
    // disappears when the row is updated to 223208.
    return [](TProfissional &p) { V(p, 1).cod_cbo = QStringLiteral("223208"); };
}

// Again with the blank at the end that the rules write. The constant inside the test above is
// local, so this table needs its own.
const QString PS = QStringLiteral("Profissionais ");

// The link pass, and the rules after the personal data.
const Caso kCasosBase[] = {
    {"0121 a WUX link without hours of a professional occupation",
     {QStringLiteral("update nprax026 set indprofiss = '1' where cod_cbo = '225125'")},
     [](TProfissional &p) { V(p, 0).cghorahosp = QStringLiteral("0"); },
     {L("0121", QStringLiteral("Profissional"), C)}},
    {"0121 not for a non-WUX link without hours",
     {QStringLiteral("update nprax026 set indprofiss = '1' where cod_cbo = '225125'")},
     [](TProfissional &p) { V(p, 1).cg_horaamb = QStringLiteral("0"); }, {}},
    {"0957 a preceptor of four residents", EquipePreceptor(4), Preceptor(), {L("0957", QString(), C)}},
    {"0957 a preceptor of three residents: none", EquipePreceptor(3), Preceptor(), {}},
    {"1171 a link type the legal nature of the establishment excepts",
     {QStringLiteral("update lprax004 set co_natureza_jur = '1023' where unidade_id = '3550302000010'"),
      QStringLiteral("insert into nprax103 (co_grupo_n, co_vinculo, tp_exceto) values ('1023', '010101', 'S')")},
     {}, {L("1171", QStringLiteral(" VOLK "), C)}},
    {"1171 the maintaining entity's legal nature",
     {QStringLiteral("update lprax004 set co_natureza_jur = '1023', cnpj_mant = '11222333000181' "
                     "where unidade_id = '3550302000010'"),
      QStringLiteral("insert into lprax005 (cnpj_mant, co_natureza_jur) values ('11222333000181', '1023')"),
      QStringLiteral("insert into nprax103 (co_grupo_n, co_vinculo, tp_exceto) values ('1023', '010101', 'S')")},
     {}, {L("1171", QStringLiteral(" VOLK "), C)}},
    {"0138 the registry number of a hospital that offers service 101",
     {QStringLiteral("insert into nprax010 (tp_unid_id, descricao) values ('15', 'UNIDADE MISTA')"),
      QStringLiteral("update lprax004 set tp_unid_id = '15' where unidade_id = '3550302000010'"),
      QStringLiteral("insert into nprax018 (codclaserv, codservico, descricao) values ('001', '101', 'INTERNACAO')"),
      QStringLiteral("insert into lprax032 (unidade_id, codservico, cod_caract, cod_class, cnpjcpf, cod_endcompl) "
                     "values ('3550302000010', '101', '1', '001', '', '')")},
     [](TProfissional &p) {
         // Occupation 223293 with 10 other hours, while the statements make the clinic a type 15
         // offering service 101. The row then shows 2000010, the end of the clinic's key.
         V(p, 1).cod_cbo = QStringLiteral("223293");
         V(p, 1).cghoraoutr = QStringLiteral("10");
     },
     {L("0138", QStringLiteral("2000010"), C)}},
    {"0138 occupation 223565 writes VOLK over the registry number",
     {QStringLiteral("insert into nprax010 (tp_unid_id, descricao) values ('15', 'UNIDADE MISTA')"),
      QStringLiteral("update lprax004 set tp_unid_id = '15' where unidade_id = '3550302000010'"),
      QStringLiteral("insert into nprax018 (codclaserv, codservico, descricao) values ('001', '101', 'INTERNACAO')"),
      QStringLiteral("insert into lprax032 (unidade_id, codservico, cod_caract, cod_class, cnpjcpf, cod_endcompl) "
                     "values ('3550302000010', '101', '1', '001', '', '')")},
     [](TProfissional &p) {
         // Same establishment as the case above, but occupation 223565 on a WUX link with hospital
         // hours. Two rules meet here and one row comes out, with the second one's section.
         V(p, 1).cod_cbo = QStringLiteral("223565");
         V(p, 1).tp_wux_nao_wux = QStringLiteral("S");
         V(p, 1).cghorahosp = QStringLiteral("10");
     },
     {L("0138", QStringLiteral("VOLK"), C)}},
    {"1181 a national request to end a link without justification",
     {QStringLiteral("insert into nprax104 (nu_seq_desliga, prof_id, cod_cbo, unidade_id, ind_vinc, tp_wux_nao_wux) "
                     "values ('77', '0000052998224725', '225125', '3550302000010', '010101', 'N')")},
     {}, {L("1181", QStringLiteral("Prof"), C)}},
    {"1181 not with the manager's justification",
     {QStringLiteral("insert into nprax104 (nu_seq_desliga, prof_id, cod_cbo, unidade_id, ind_vinc, tp_wux_nao_wux) "
                     "values ('77', '0000052998224725', '225125', '3550302000010', '010101', 'N')"),
      QStringLiteral("insert into lprax097 (unidade_id, prof_id, cod_cbo, tp_wux_nao_wux, ind_vinc, nu_seq_solicita) "
                     "values ('3550302000010', '0000052998224725', '225125', 'N', '010101', '77')")},
     {}, {}},
    {"0510 a CPF of the national list", {QStringLiteral("insert into nprax064 (cpf) values ('52998224725')")}, {},
     {L("0510", QStringLiteral("Profissional"), C)}},
    {"1178 the health card the national base gave him",
     {QStringLiteral("insert into tprax001 (co_cns, co_profissional_wux) values ('898000000000001', '0000052998224725')")},
     [](TProfissional &p) { p.cod_cns = QStringLiteral("898000000000001 "); },
     {L("1178", QStringLiteral("Profissional"), C)}},
    {"1179 another health card, not corrected",
     {QStringLiteral("insert into tprax001 (co_cns, co_profissional_wux) values ('898000000000001', '0000052998224725')")},
     [](TProfissional &p) { p.cod_cns = QStringLiteral("898000000000002"); },
     {L("1179", QStringLiteral("Profissional"), C)}},
    {"1179 not when corrected",
     {QStringLiteral("insert into tprax001 (co_cns, co_profissional_wux) values ('898000000000001', '0000052998224725')")},
     [](TProfissional &p) {
         // The card differs from the one in the national table, which raises 1179 in the case
         // above; the mark "S" for a corrected card is what suppresses it.
         p.cod_cns = QStringLiteral("898000000000002");
         p.st_cns_corrigido = QStringLiteral("S");
     },
     {}},
    // PROVAB nurses: the state manager runs the type-68 query.
    {"1113 1114 a PROVAB nurse at a type-68 establishment without the required link and hours",
     {QStringLiteral("insert into nprax089 (nu_cpf, co_municipio) values ('52998224725', '350950')"),
      QStringLiteral("insert into nprax010 (tp_unid_id, descricao) values ('68', 'SECRETARIA DE SAUDE')"),
      QStringLiteral("insert into nprax026 (cod_cbo, descricao) values ('223505', 'ENFERMEIRO')"),
      QStringLiteral("update lprax004 set tp_unid_id = '68' where unidade_id = '3550302000010'"),
      QStringLiteral("update lprax021 set cod_cbo = '223505' ") + kLinha1},
     [](TProfissional &p) { V(p, 1).cod_cbo = QStringLiteral("223505"); },
     {L("1113", PS, C), L("1114", PS, C)}},
    {"1115 1116 1117 a PROVAB nurse in the national base and a local team",
     {QStringLiteral("insert into nprax089 (nu_cpf, co_municipio) values ('52998224725', '350950')"),
      QStringLiteral("insert into nprax010 (tp_unid_id, descricao) values ('68', 'SECRETARIA DE SAUDE')"),
      QStringLiteral("update lprax004 set tp_unid_id = '68' where unidade_id = '3550302000010'"),
      QStringLiteral("update lprax021 set cghoraoutr = '40' ") + kLinha1,
      QStringLiteral("insert into nprax058 (cd_vinculacao, tp_vinculo, tp_subvinculo, ds_subvinculo, ind_vinc) "
                     "values ('04', '01', '00', 'BOLSA', '040100')"),
      QStringLiteral("update lprax021 set ind_vinc = '040100' ") + kLinha1,
      QStringLiteral("insert into lprax048 (cod_mun, cpf_prof) values ('355030', '52998224725')"),
      QStringLiteral("insert into nprax046 (tp_equipe, ds_equipe) values ('01', 'ESF')"),
      QStringLiteral("insert into lprax037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe) values "
                     "('355030', '0001', '00000002', '3550302688573', '01')"),
      QStringLiteral("insert into lprax038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, ind_vinc, "
                     "tp_wux_nao_wux) values ('355030', '0001', '00000002', '0000052998224725', '3550302688573', "
                     "'225125', '010101', 'S')")},
     [](TProfissional &p) { V(p, 1).cod_cbo = QStringLiteral("223505"); },
     {L("1115", PS, C), L("1116", PS, H), L("1117", PS, C)}},
    // PROVAB dentists: the manager's municipality is the one offered.
    {"1121 a PROVAB dentist without the required link type", Dentista({}), ComoDentista(), {L("1121", PS, C)}},
    {"1122 a PROVAB dentist without 40 hours",
     Dentista({QStringLiteral("update lprax021 set ind_vinc = '040100' ") + kLinha1}), ComoDentista(),
     {L("1122", PS, C)}},
    {"1123 a PROVAB dentist of another occupation",
     Dentista({QStringLiteral("update lprax021 set ind_vinc = '040100', cg_horaamb = '40' ") + kLinha1}),
     ComoDentista(), {L("1123", PS, C)}},
    {"1123 not for a dentist of occupation 223208",
     Dentista({QStringLiteral("update lprax021 set ind_vinc = '040100', cg_horaamb = '40', cod_cbo = '223208' ")
               + kLinha1}),
     ComoDentista(), {}},
    {"1120 a PROVAB dentist without links in the municipality",
     Dentista({QStringLiteral("update lprax004 set cd_motivo_desab = '01'")}), ComoDentista(), {L("1120", PS, C)}},
    {"1119 1118 a PROVAB dentist in another municipality's team and national base",
     Dentista({QStringLiteral("update lprax021 set ind_vinc = '040100', cg_horaamb = '40', cod_cbo = '223208' ")
                   + kLinha1,
               QStringLiteral("insert into lprax048 (cod_mun, cpf_prof) values ('350950', '52998224725')"),
               QStringLiteral("insert into nprax046 (tp_equipe, ds_equipe) values ('01', 'ESF')"),
               QStringLiteral("insert into lprax037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe) values "
                              "('350950', '0001', '00000002', '3550302688573', '01')"),
               QStringLiteral("insert into lprax038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, "
                              "ind_vinc, tp_wux_nao_wux) values ('350950', '0001', '00000002', '0000052998224725', "
                              "'3550302688573', '225125', '010101', 'S')")}),
     ComoDentista(), {L("1118", PS, C), L("1119", PS, C)}},
};

} // namespace

// The index gives each test a valid and distinct name, as the descriptions contain blanks and
// signs. Inserting a case in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Casos, RegrasProfissionalBaseTest, ::testing::ValuesIn(kCasosBase),
                         [](const ::testing::TestParamInfo<Caso> &info) {
                             return "caso" + std::to_string(info.index);
                         });

// A PROVAB nurse offered to another municipality, at a municipal manager:
// the type-68 query does not run, so its four rows come without the
// establishments it would give.
TEST_F(RegrasProfissionalTest, APROVABNurseElsewhereAtAMunicipalManagerRaisesTheFourRows)
{
    // Offered to 350950, not to the municipality of the fixture's establishments, which is what
    // raises 1111.
    executa(QStringLiteral("insert into nprax089 (nu_cpf, co_municipio) values ('52998224725', '350950')"));
    TGestor gestor;
    // Reads the current manager first, so that only the kind of manager changes and the rest is
    // given back as it was.
    dmConsultas->RetornaGestor(gestor);
    // Kind "2" is the municipal manager, for whom the type-68 query is not run.
    gestor.indgestor = QStringLiteral("2");
    dmConsultas->AtribuiGestor(gestor);
    TProfissional p = carrega();
    // The nurse's occupation is set in the record alone; no link in the base has it.
    V(p, 1).cod_cbo = QStringLiteral("223505");
    const TArraytrprax02 r = RozoroveRegrasProfissional(p, true, QString());
    EXPECT_FALSE(r.Falhou) << r.Falha.toStdString();
    // 1113, 1114 and 1117 come with an empty establishment, while 1111 keeps the clinic's. The
    // outer parentheses keep the commas of the list from splitting the macro's arguments.
    EXPECT_EQ(linhas(r), (QStringList{L("1111", PS, C), L("1113", PS, QString()), L("1114", PS, QString()),
                                      L("1117", PS, QString())}));
}

// The individual run stores his rows with his key and leaves him changed.
TEST_F(RegrasProfissionalTest, TheIndividualRunStoresHisRowsAndMarksHimChanged)
{
    // State "2" is set first, so that the "1" checked below is a change made by the run. The
    // invalid sex is in the base and will be loaded with him.
    executa(QStringLiteral("update lprax018 set statusmov = '2', sexo = 'X' where prof_id = '0000052998224725'"));
    TProfissional p = carrega();
    // A second finding, made in memory only. Its stored row shows that the run judges the record
    // it is given and does not read him again.
    V(p, 1).cod_cbo = QStringLiteral("991410");
    EXPECT_FALSE(RozoroveProfIndividual(p));
    // Ordered by code, so the result does not depend on the order of storage: 0119 from the
    // personal data, then 0636 from the links.
    EXPECT_EQ(coluna(QStringLiteral("select ocorrencia || '|' || unidade_id || '|' || unidade_no || '|' || nome_mod "
                                    "from trprax02 order by ocorrencia")),
              (QStringList{QStringLiteral("0119|3550302000010|0000052998224725|MOD_PROF"),
                           QStringLiteral("0636|3550302000010|0000052998224725|MOD_PROF")}));
    EXPECT_EQ(valor(QStringLiteral("select statusmov from lprax018 where prof_id = '0000052998224725'")),
              QStringLiteral("1"));
    // His links' establishments are to be checked again, the consistent
    // clinic among them.
    EXPECT_EQ(coluna(QStringLiteral("select statusmov from lprax004 where unidade_id in "
                                    "('3550302688573', '3550302000010')")),
              (QStringList{QStringLiteral("1"), QStringLiteral("1")}));
}

// The run over one establishment's professionals: the rows carry its key.
TEST_F(RegrasProfissionalTest, TheEstablishmentsRunStoresHisRowsWithItsKey)
{
    // Changed in the base because this run loads the professionals itself and takes no record.
    executa(QStringLiteral("update lprax018 set sexo = 'X' where prof_id = '0000052998224725'"));
    // Called without a progress bar or a text field: both pointers may be null.
    EXPECT_FALSE(RozoroveProfissionaisEstab(H, nullptr, nullptr));
    // The row carries the hospital's key, although the individual run stores the same finding
    // under the clinic. The filter on his key leaves out rows of other professionals.
    EXPECT_EQ(coluna(QStringLiteral("select ocorrencia || '|' || unidade_id || '|' || unidade_no from trprax02 "
                                    "where unidade_no = '0000052998224725'")),
              QStringList{QStringLiteral("0119|3550302688573|0000052998224725")});
    EXPECT_EQ(valor(QStringLiteral("select statusmov from lprax018 where prof_id = '0000052998224725'")),
              QStringLiteral("1"));
}

// A look-up that cannot be opened, or a date that is no date, ends his
// check failed with the rows raised before: never consistent, never a
// finding of its own.
TEST_F(RegrasProfissionalTest, AFailedLookUpOrABadDateEndsTheCheckFailed)
{
    // Name, table and text to look for, then the change and the rows kept. The two null pointers
    // mark the cases where a date, not a table, is at fault.
    const struct {
        const char *nome;
        const char *tabela;        // dropped first
        const char *mensagem;      // part of the text shown
        Mudanca muda;
        QStringList antes;         // rows raised before the failure
    } casos[] = {
        // In this order: each table dropped stays dropped for the cases after.
        {"a birth date that is no date", nullptr, nullptr,
         [](TProfissional &p) { p.data_nasc = QStringLiteral("31/02/1980"); }, {}},
        {"a work card date that is no date", nullptr, nullptr,
         [](TProfissional &p) {
             // The card is otherwise complete, so the rule on dates is reached and meets month 13.
             p.ctps_numer = QStringLiteral("1234567");
             p.serie = QStringLiteral("12345");
             p.sigestctps = QStringLiteral("SP");
             p.dtemisctps = QStringLiteral("10/13/2000");
         },
         {}},
        {"the health cards", "tprax001", "tprax001", {}, {L("0107", QStringLiteral("Profissional"), C)}},
        {"the national list of CPFs", "nprax064", "NPRAX064", {}, {L("0107", QStringLiteral("Profissional"), C)}},
        {"termination requests of the link pass", "nprax104", "nprax104", {}, {}},
    };
    // The drops go from the last look-up taken to the first: national health cards, then the list
    // of CPFs, then the requests of the link pass. In another order an earlier missing table would
    // end the check before the one under test.
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        if (caso.tabela) {
            // The connection is closed around the drop, so that no open statement of the modules
            // holds the table.
            desconecta();
            executa(QStringLiteral("drop table %1").arg(QLatin1String(caso.tabela)));
            conecta();
        }
        // Emptied for each case, as the check below looks at the first text shown, which must
        // belong to this run.
        exibidas.clear();
        // The failed run before left him and his links' establishments changed.
        executa({QStringLiteral("update lprax018 set statusmov = '2' where prof_id = '0000052998224725'"),
                 QStringLiteral("update lprax004 set statusmov = '2' where unidade_id = '3550302000010'")});
        // Loaded after the drop, because loading him needs none of the three tables.
        TProfissional p = carrega();
        // Raised before the failing look-ups of the personal data.
        p.logradouro = QStringLiteral("***");
        // The cases that drop a table have no change of their own.
        if (caso.muda)
            caso.muda(p);
        const TArraytrprax02 r = RozoroveRegrasProfissional(p, true, QString());
        EXPECT_TRUE(r.Falhou);
        // The street of signs raises 0107 in the personal data. It is kept when the CPF list or
        // the health cards fail, and is missing when a date or the link pass ends the check before
        // the street is judged.
        EXPECT_EQ(linhas(r), caso.antes);
        if (caso.mensagem) {
            // Fatal on purpose: reading the first text of an empty list below would be invalid.
            ASSERT_FALSE(exibidas.isEmpty());
            EXPECT_TRUE(exibidas.first().texto.contains(QLatin1String(caso.mensagem))) << exibidas.first().texto.toStdString();
        }
        // The driver leaves him changed and answers False.
        EXPECT_FALSE(RozoroveProfIndividual(p));
        // State "2" was set before this case, so "1" shows that the failed check has changed him.
        EXPECT_EQ(valor(QStringLiteral("select statusmov from lprax018 where prof_id = '0000052998224725'")),
                  QStringLiteral("1"));
    }
}

// The professional batch keeps the answers of the national tables it reads
// (municipalities, occupations, link exceptions) for the rest of its run:
// every professional gets the rows his own check gives, and the next batch
// reads the tables again.
class LoteProfissionalTest : public RegrasProfissionalTest {
protected:
    // A second professional like the fixture one, with his own CPF.
    void segundoProfissional()
    {
        // Builds the second professional from the statements of the fixture file, so the two
        // differ only by their CPF and a change to the fixture reaches both.
        QFile arquivo(QStringLiteral(ZARVO_FIXTURES_DIR "/consistencia/profissional.sql"));
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        QStringList sqls;
        for (const QString &linha : QString::fromUtf8(arquivo.readAll()).split(u'\n')) {
            // Takes the professional and his links and leaves out the other statements, whose rows
            // are already in the base. It works line by line, so each of these inserts has to stay
            // on one line of the file.
            if (linha.startsWith(QLatin1String("insert into lprax018")) || linha.startsWith(QLatin1String("insert into lprax021")))
                sqls << QString(linha).replace(QLatin1String(kCpf), QLatin1String("11144477735"));
        }
        // One professional and two links. Another number means that the file's layout has changed
        // and the copy would be incomplete.
        ASSERT_EQ(sqls.size(), 3);
        executa(sqls);
    }
    bool lote()
    {
        // The batch is given real widgets for its progress, the estimate and the text; they last
        // as long as the call.
        QProgressBar barra;
        QLineEdit previsao;
        QPlainTextEdit memo;
        // The empty text again means a run that is not bound to one establishment.
        return RozoroveProfissionais(&barra, &previsao, &memo, QString(), QDateTime::currentDateTime(), 3);
    }
    // "code|section|establishment" of the batch's rows of the professional.
    QStringList linhasLote(const QString &profId)
    {
        // Sorted by the joined text, because the order of storage is of no interest here and the
        // other side of the comparison is sorted as well.
        return coluna(QStringLiteral("select ocorrencia || '|' || campo || '|' || unidade_id from trprax02 "
                                     "where unidade_no = '%1' order by 1")
                          .arg(profId));
    }
    // The rows of his own check, as a batch raises them.
    QStringList linhasProprias(const QString &profId)
    {
        // Loads him anew and judges him outside a batch, so no answer kept by a batch takes part.
        TProfissional p;
        dmConsultas->LeProfissionalPorId(profId, p);
        // Asks for the batch kind of run, so that findings peculiar to the individual run, such as
        // 0176, do not make the two lists differ.
        QStringList l = linhas(RozoroveRegrasProfissional(p, false, QString()));
        // Same order as the query above, since the rules return the rows in the order raised.
        l.sort();
        return l;
    }
};

TEST_F(LoteProfissionalTest, EveryProfessionalOfABatchGetsTheRowsOfHisOwnCheck)
{
    // With two professionals alike, the second one meets the answers kept from the first.
    segundoProfissional();
    // One finding for each table whose answers are kept: an unknown municipality for 0114, an
    // occupation with zero hospital hours for 0121 and an excepted link type for 1171. The updates
    // without a condition change both professionals.
    executa({QStringLiteral("update lprax018 set cod_mun = '999999'"),
             QStringLiteral("update nprax026 set indprofiss = '1' where cod_cbo = '225125'"),
             QStringLiteral("update lprax021 set cghorahosp = '0'"),
             QStringLiteral("update lprax004 set co_natureza_jur = '1023' where unidade_id = '3550302000010'"),
             QStringLiteral("insert into nprax103 (co_grupo_n, co_vinculo, tp_exceto) values ('1023', '010101', 'S')")});
    // The batch answers true although it stores rows: the answer is not about whether the
    // professionals are consistent.
    EXPECT_TRUE(lote());
    for (const QString &prof : {QString::fromLatin1(kProf), QStringLiteral("0000011144477735")}) {
        SCOPED_TRACE(prof.toStdString());
        const QStringList lote = linhasLote(prof);
        // The bar after the code ties the match to the code column. This makes sure that the rows
        // exist, as two empty lists would also pass the comparison below.
        for (const char *codigo : {"0114|", "0121|", "1171|"})
            EXPECT_TRUE(lote.join(u' ').contains(QLatin1String(codigo))) << codigo << " " << lote.join(u' ').toStdString();
        // The kept answers must change nothing: the rows of the batch equal those of a check made
        // alone.
        EXPECT_EQ(lote, linhasProprias(prof));
    }
}

TEST_F(LoteProfissionalTest, TheNextBatchReadsTheNationalTablesAgain)
{
    // Two findings that depend on national tables, both of which can be undone by changing the
    // tables and leaving the professional alone.
    executa({QStringLiteral("update lprax018 set cod_mun = '999999'"),
             QStringLiteral("update lprax004 set co_natureza_jur = '1023' where unidade_id = '3550302000010'"),
             QStringLiteral("insert into nprax103 (co_grupo_n, co_vinculo, tp_exceto) values ('1023', '010101', 'S')")});
    EXPECT_TRUE(lote());
    const QString prof = QString::fromLatin1(kProf);
    EXPECT_EQ(linhasLote(prof), QStringList({L("0114", QStringLiteral("Profissional"), C), L("1171", QStringLiteral(" VOLK "), C)}));

    // Municipality 999999 becomes known and the exceptions are emptied. If the second batch still
    // used the first one's answers, 0114 and 1171 would be raised again.
    executa({QStringLiteral("insert into nprax005 (cod_mun, nome_mun, uf) values ('999999', 'NOVO MUNICIPIO', 'SP')"),
             QStringLiteral("delete from nprax103")});
    EXPECT_TRUE(lote());
    // An empty list also shows that the rows of the first batch are gone, not merely that no new
    // ones were added.
    EXPECT_EQ(linhasLote(prof), QStringList());
}

// An establishment's legal nature and its maintainer's are read once per
// batch for all the links to it: the professionals after the first get the
// same answer, and a change made between two batches (or before an
// individual run) is seen by the next one.
TEST_F(LoteProfissionalTest, TheEstablishmentsLegalNatureIsReadAgainByTheNextRun)
{
    // The second professional has the same links, so his answer comes after the establishment has
    // already been read for the first.
    segundoProfissional();
    const QString prof = QString::fromLatin1(kProf);
    const QString segundo = QStringLiteral("0000011144477735");
    // The row to look for: a link type that the legal nature of the clinic excepts.
    const QString natureza = L("1171", QStringLiteral(" VOLK "), C);
    // Looks for this one row and ignores the others, so the cases depend on the legal nature
    // alone.
    const auto tem1171 = [&](const QStringList &linhas) { return linhas.contains(natureza); };
    // Excepts link type 010101 for nature 1023, which is used first as the establishment's own
    // nature and later as the maintainer's.
    executa(QStringLiteral("insert into nprax103 (co_grupo_n, co_vinculo, tp_exceto) values ('1023', '010101', 'S')"));
    // The cases build on one another and their order is fixed: each one changes the base left by
    // the one before. In the last, nature 2011 stays listed as an exception, yet 1171 is gone once
    // the maintainer's nature is empty. While a maintainer is named, the establishment's own
    // nature is not enough.
    const struct {
        const char *nome;
        QStringList sql;
        bool esperado;
    } casos[] = {
        {"the establishment's own nature refuses the link",
         {QStringLiteral("update lprax004 set co_natureza_jur = '1023', cnpj_mant = '' where unidade_id = '3550302000010'")},
         true},
        {"its nature is emptied", {QStringLiteral("update lprax004 set co_natureza_jur = '' where unidade_id = '3550302000010'")},
         false},
        {"a maintainer whose nature refuses the link",
         {QStringLiteral("insert into lprax005 (cnpj_mant, co_natureza_jur) values ('11222333000181', '1023')"),
          QStringLiteral("update lprax004 set co_natureza_jur = '2011', cnpj_mant = '11222333000181' "
                         "where unidade_id = '3550302000010'"),
          QStringLiteral("insert into nprax103 (co_grupo_n, co_vinculo, tp_exceto) values ('2011', '010101', 'S')")},
         true},
        {"the maintainer's nature is emptied",
         {QStringLiteral("update lprax005 set co_natureza_jur = '' where cnpj_mant = '11222333000181'")}, false},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        executa(caso.sql);
        // A new batch for each state of the base. An answer kept from the one before would be
        // wrong, since the expected result alternates between true and false.
        EXPECT_TRUE(lote());
        EXPECT_EQ(tem1171(linhasLote(prof)), caso.esperado);
        // The second professional must agree with the first, in the refusals as well as in the
        // acceptances.
        EXPECT_EQ(tem1171(linhasLote(segundo)), caso.esperado);
        // Compares the complete rows too, so a kept answer cannot disturb another rule unnoticed.
        EXPECT_EQ(linhasLote(segundo), linhasProprias(segundo));
    }
    // After a batch an individual run reads the establishment as it stands.
    executa(QStringLiteral("update lprax005 set co_natureza_jur = '1023' where cnpj_mant = '11222333000181'"));
    // The last batch saw an empty nature and did not raise 1171. The value put back after it must
    // count at once in a check made outside a batch.
    EXPECT_TRUE(tem1171(linhasProprias(prof)));
}
