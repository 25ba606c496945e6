// The warnings engine on fresh bases: the professional warning rules (a
// fixture professional that raises nothing, then one case per rule), the
// two batches of the warnings window with their scopes, counts, cancel and
// failures, the warnings-done marker and the gate of the individual
// consistency that demands it. Warnings never change a movement status.
#include "RegrasFixture.h"

#include "uControleAdvert.h"
#include "uControleConsist.h"
#include "uRegras.h"
#include "uRozoroveExecuta.h"

#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>

#include <functional>

namespace {

// Primary key as stored text, so the leading zeros count. The tests paste it unchanged into SQL
// and compare it with unidade_no of the warning rows.
const QString kProf = QStringLiteral("0000000000000002");
// No test here inserts an establishment under this key. It appears in links changed in memory and
// in warning rows inserted directly, which is enough to tell whose key a row carries.
const QString kOutra = QStringLiteral("3550302000001");

} // namespace

// Shared ground of the tests on a filled base. The batches report through three widgets, so the
// fixture owns a progress bar, a line edit and a text box, and googletest builds a new fixture
// object for each test, so no text or count carries over.
class AdvertenciasTest : public RegrasTest {
protected:
    void SetUp() override
    {
        RegrasTest::SetUp();
        // A fatal assertion in the base SetUp leaves that function alone, not this one. Without
        // the check the scripts below would run on a base that was not prepared.
        if (HasFatalFailure())
            return;
        executaArquivo(QStringLiteral(ZARVO_FIXTURES_DIR "/consistencia/advertencias.sql"));
        executaArquivo(QStringLiteral(ZARVO_FIXTURES_DIR "/consistencia/profissional_advertencia.sql"));
        // The postal codes of the professional's address (the establishment's
        // too) and of the establishment's maintainer.
        db::Transaction tr(&dm->ibDbCep);
        // The postal codes live behind a connection of their own, ibDbCep, so they need their own
        // transaction. It has to be committed, or the look-ups of the rules would not find the
        // rows.
        tr.start();
        db::Query q(&dm->ibDbCep, &tr);
        // Both codes belong to municipality 355030. The postal code cases rest on this: 99999999
        // is absent and raises 0113 and 0361, while 01301000 with the residence changed to 350950
        // raises 0361 alone.
        for (const char *sql : {"insert into lprax001 (cod_cep, uf, cod_mun) values ('01301000', 'SP', '355030')",
                                "insert into lprax001 (cod_cep, uf, cod_mun) values ('01002020', 'SP', '355030')"}) {
            q.setSql(QString::fromLatin1(sql));
            q.exec();
        }
        tr.commit();
    }
    void TearDown() override
    {
        // The cancel test registers a dialog that lives on its own stack. Unregistering it here
        // keeps a later batch from asking a destroyed window whether to stop.
        DefineJanelaAdvertencia(nullptr, nullptr);
        RegrasTest::TearDown();
    }

    // Reads the professional from the base at each call, so a change made in memory by one case is
    // gone in the next, while a change made by SQL is seen.
    TProfissional prof()
    {
        TProfissional p;
        dmConsultas->LeProfissionalPorId(kProf, p);
        return p;
    }
    // "code|section|establishment" of each row, in the order raised; every
    // row carries the professional's name and key.
    static QStringList advertencias(const TArraytrprax05 &r, const TProfissional &p)
    {
        // The order of the rows is kept, so comparing with an expected list checks the order of
        // the rules as well as their outcome. A row without establishment ends in a bare bar, as
        // in 0017|Pis/Pasep| and nothing after it.
        QStringList c;
        for (const TTRPRAX05 &a : r.Registros) {
            EXPECT_EQ(a.nome_mod, QStringLiteral("MOD_PROF"));
            EXPECT_EQ(a.status, QStringLiteral("1"));
            // Compared with the professional as passed in, not as stored: a case that clears or
            // changes the name expects the changed name in the row.
            EXPECT_EQ(a.identifica, p.nome_prof);
            EXPECT_EQ(a.unidade_no, p.prof_id);
            c << a.ocorrencia + u'|' + a.campo + u'|' + a.unidade_id;
        }
        return c;
    }
    // Gives dates in the text form the professional's fields hold, so data(1980, 5, 10) is
    // 10/05/1980.
    QString data(int ano, int mes, int dia) { return QDate(ano, mes, dia).toString(QStringLiteral("dd/MM/yyyy")); }

    // The warnings window's "Iniciar": both batches with one key and scope,
    // then the marker when both ran through.
    bool iniciar(const QString &chave = QString(), int escopo = 0)
    {
        // Both results are stored before they are combined. Writing the two calls in one &&
        // expression would skip the professionals whenever the establishments fail, and the tests
        // count on the second batch running even then.
        const bool estabelecimentos = AdverteEstabelecimentos(&barra, &previsao, &memo, chave, escopo);
        // Taken between the two calls because the professionals' batch replaces the text of the
        // same memo.
        memoEstabelecimentos = memo.toPlainText();
        const bool profissionais = AdverteProfissionais(&barra, &previsao, &memo, chave, escopo);
        // The marker needs two complete batches and no earlier marker. A base that already has one
        // is left as it is, which is why a second full run adds no row.
        if (!ExisteVersaoAdvertencia() && estabelecimentos && profissionais) {
            EXPECT_TRUE(GravaVersaoAdvertencia());
        }
        return estabelecimentos && profissionais;
    }
    // Joins the values with a space, so a whole result can be compared as one string. The query
    // must order its rows itself to give a stable text, and an empty result gives an empty string.
    QString linhas(const QString &sql) { return coluna(sql).join(u' '); }
    QString advertidas()
    {
        // In SQL a null operand makes the whole concatenation null, hence the coalesce on the
        // professional's key. A row without establishment has an empty text there and so starts
        // with a colon, as in :MOD_PROF:0017: followed by the key.
        return linhas(QStringLiteral("select unidade_id || ':' || nome_mod || ':' || ocorrencia || ':' || "
                                     "coalesce(unidade_no, '') from trprax05 order by 1"));
    }

    QProgressBar barra;
    QLineEdit previsao;
    QPlainTextEdit memo;
    QString memoEstabelecimentos;
};

// The baseline for the rule cases: since the untouched professional raises no row, whatever a case
// raises comes from its own change.
TEST_F(AdvertenciasTest, TheFixtureProfessionalRaisesNothing)
{
    const TProfissional p = prof();
    ASSERT_EQ(p.nome_prof, QStringLiteral("JOAO PEREIRA SANTOS"));
    // The cases index the first link directly and expect one row per rule, so exactly one link is
    // a precondition for them.
    ASSERT_EQ(p.Vinculos.size(), 1);
    const TArraytrprax05 r = AdverteRegrasProfissional(p, true);
    EXPECT_FALSE(r.Falhou) << r.Falha.toStdString();
    EXPECT_FALSE(r.TemAdvertencia);
    EXPECT_EQ(advertencias(r, p), QStringList());
    // The individual run returns true when there is nothing to warn about, and it leaves the
    // warnings table empty.
    EXPECT_TRUE(AdverteProfIndividual(p));
    EXPECT_EQ(conta(QStringLiteral("trprax05")), 0);
    EXPECT_TRUE(exibidas.isEmpty()) << textos().join(u'\n').toStdString();
}

// One table drives all the rules. A case may insert rows, change the professional in memory, or
// both, and lists the exact rows it expects. To add a case that touches a new table, add that
// table to the clean-up at the end of the loop too.
TEST_F(AdvertenciasTest, EachProfessionalRule)
{
    const QString u = QString::fromLatin1(kUnidade);
    // Stands in the establishment column of the 0123 and 0835 rows when the professional has no
    // link to take an establishment from.
    const QString sv = QStringLiteral("Sem Vínculo");
    const auto sem = [](TProfissional &p) { p.Vinculos.clear(); };
    // A second link, after the fixture's, at another establishment, not
    // WUX, with hours and an entry date.
    const auto segundo = [&](TProfissional &p) {
        // Copied by value before the append, so the new link does not depend on a reference into a
        // list that may reallocate. At least one link must exist, and changes already made to the
        // first link are copied too.
        TVinculoProf v = p.Vinculos.first();
        v.unidade_id = kOutra;
        // Marking the second link as not WUX leaves the rules that look for a WUX link resting on
        // the first one.
        v.tp_wux_nao_wux = QStringLiteral("N");
        p.Vinculos << v;
    };
    // The CPF of the fixture professional. The list tables inserted by the cases are matched by
    // CPF, so their rows must carry this one to hit him.
    const QString cpf = QStringLiteral("52998224725");
    // Empty braces for the change leave the std::function empty, which the loop tests for. An
    // empty expected list means that the case must raise nothing.
    const struct Caso {
        const char *nome;
        QStringList linhas;                      // rows inserted first
        std::function<void(TProfissional &)> muda; // the change in memory
        QStringList esperado;
    } casos[] = {
        {"0017 invalid PIS, no employment link", {}, [](TProfissional &p) { p.pispasep = QStringLiteral("12345678901"); },
         {QStringLiteral("0017|Pis/Pasep|")}},
        {"0017 with the employment link's establishment", {},
         [](TProfissional &p) {
             // The check digit is wrong: the standard weights 3 2 9 8 7 6 5 4 3 2 over 1234567890
             // sum to 231, a multiple of 11, so the digit would be 0 and not 1.
             p.pispasep = QStringLiteral("12345678901");
             // The same PIS as in the case before, but with this link type the row names the
             // link's establishment instead of leaving it empty.
             p.Vinculos[0].ind_vinc = QStringLiteral("020101");
         },
         {QStringLiteral("0017|Pis/Pasep|") + u}},
        {"1172 link type deactivated", {}, [](TProfissional &p) { p.Vinculos[0].st_habilitado = QStringLiteral("N"); },
         {QStringLiteral("1172||") + u}},
        {"0394 hours at a non-care occupation", {}, [](TProfissional &p) { p.Vinculos[0].tp_cbo_saude.clear(); },
         {QStringLiteral("0394||") + u}},
        {"0278 WUX link without the agreement", {QStringLiteral("delete from lprax006")}, {},
         {QStringLiteral("0278||") + u}},
        {"0195 occupation requires a council",
         {QStringLiteral("insert into nprax048 (cod_crm, cbo, critica_cb) values ('71', '225125', 'S')")}, {},
         {QStringLiteral("0195|CBO:225125|") + u}},
        {"1168 registration unknown", {},
         [](TProfissional &p) {
             // No row of nprax076 exists in this case, so the number cannot be found. The field of
             // the row is made of state and number, SP 12345.
             p.Vinculos[0].conselhoid = QStringLiteral("71");
             p.Vinculos[0].sg_uf_crm = QStringLiteral("SP");
             p.Vinculos[0].n_registro = QStringLiteral("12345");
         },
         {QStringLiteral("1168|SP 12345|") + u}},
        {"1169 registration of another state",
         {QStringLiteral("insert into nprax076 (nu_crm, sg_uf_crm, nu_cpf) values ('12345', 'RJ', '52998224725')")},
         [](TProfissional &p) {
             // The inserted registration has the same number and the professional's own CPF, but
             // is of RJ while the link says SP. The state alone differs, so 1169 comes and not
             // 1170.
             p.Vinculos[0].conselhoid = QStringLiteral("83");
             p.Vinculos[0].sg_uf_crm = QStringLiteral("SP");
             p.Vinculos[0].n_registro = QStringLiteral("12345");
         },
         {QStringLiteral("1169|SP 12345|") + u}},
        {"1170 registration of another CPF",
         {QStringLiteral("insert into nprax076 (nu_crm, sg_uf_crm, nu_cpf) values ('12345', 'SP', '11144477735')")},
         [](TProfissional &p) {
             // Number and state agree with the inserted registration and the CPF does not, which
             // separates 1170 from the unknown number of 1168 and the other state of 1169.
             p.Vinculos[0].conselhoid = QStringLiteral("71");
             p.Vinculos[0].sg_uf_crm = QStringLiteral("SP");
             p.Vinculos[0].n_registro = QStringLiteral("12345");
         },
         {QStringLiteral("1170|SP 12345|") + u}},
        {"0594 CRM with letters (also unknown)", {},
         [](TProfissional &p) {
             p.Vinculos[0].conselhoid = QStringLiteral("71");
             p.Vinculos[0].sg_uf_crm = QStringLiteral("SP");
             // One letter is enough for 0594. The number is not in nprax076 either, so 1168 comes
             // as well, and before it.
             p.Vinculos[0].n_registro = QStringLiteral("12A45");
         },
         {QStringLiteral("1168|SP 12A45|") + u, QStringLiteral("0594|CBO:225125|") + u}},
        {"1046 Mais Médicos outside a team", {QStringLiteral("insert into nprax096 (nu_cpf) values ('%1')").arg(cpf)}, {},
         {QStringLiteral("1046|Prof|") + u}},
        {"0598 link without entry date", {}, [](TProfissional &p) { p.Vinculos[0].dt_entrada.clear(); },
         {QStringLiteral("0598|CBO:225125|") + u}},
        {"0113 and 0361 postal code unknown", {}, [](TProfissional &p) { p.cod_cep = QStringLiteral("99999999"); },
         {QStringLiteral("0113|99999999|") + u, QStringLiteral("0361|99999999|") + u}},
        {"0361 postal code of another municipality", {},
         [](TProfissional &p) { p.cod_mun_res = QStringLiteral("350950"); }, {QStringLiteral("0361|01301000|") + u}},
        {"0363 work card state", {}, [](TProfissional &p) { p.sigestctps = QStringLiteral("XX"); },
         {QStringLiteral("0363|XX|") + u}},
        {"0364 identity state", {}, [](TProfissional &p) { p.sigla_est = QStringLiteral("XY"); },
         {QStringLiteral("0364|XY|") + u}},
        {"0365 WUX link and no name", {}, [](TProfissional &p) { p.nome_prof.clear(); },
         {QStringLiteral("0365|Profisisonais|") + u}},
        {"0369 WUX link and no mother's name", {}, [](TProfissional &p) { p.nome_mae.clear(); },
         {QStringLiteral("0369|Profisisonais|") + u}},
        {"0376 refused word in the name", {}, [](TProfissional &p) { p.nome_prof = QStringLiteral("JOAO INFORMADO"); },
         {QStringLiteral("0376|Profisisonais|") + u}},
        {"0371 character outside the name's", {}, [](TProfissional &p) { p.nome_prof = QStringLiteral("JOAO SANTOS 2"); },
         {QStringLiteral("0371|Profisisonais|") + u}},
        {"0365 name of one word", {}, [](TProfissional &p) { p.nome_prof = QStringLiteral("JOAO"); },
         {QStringLiteral("0365|Profisisonais|") + u}},
        {"0375 0366 mother's name refused, of one word", {},
         [](TProfissional &p) { p.nome_mae = QStringLiteral("INFORMADA"); },
         {QStringLiteral("0375|Profisisonais|") + u, QStringLiteral("0366|Profisisonais|") + u}},
        {"0372 mother's name with a digit", {}, [](TProfissional &p) { p.nome_mae = QStringLiteral("ANA SANTOS 2"); },
         {QStringLiteral("0372|Profisisonais|") + u}},
        {"IGNORADA and IGNORADO exempt", {},
         [](TProfissional &p) {
             // Both are names of a single word, which would otherwise raise 0366 for the mother
             // and 0367 for the father. These two words are let through.
             p.nome_mae = QStringLiteral("IGNORADA");
             p.nome_pai = QStringLiteral("IGNORADO");
         },
         {}},
        {"0380 address begins with three equal letters", {},
         [](TProfissional &p) { p.logradouro = QStringLiteral("AAA DAS FLORES"); },
         {QStringLiteral("0380|Profisisonais|") + u}},
        {"0374 0367 father's name refused, of one word", {},
         [](TProfissional &p) { p.nome_pai = QStringLiteral("INFORMADO"); },
         {QStringLiteral("0374|Profisisonais|") + u, QStringLiteral("0367|Profisisonais|") + u}},
        {"0373 father's name with a digit", {}, [](TProfissional &p) { p.nome_pai = QStringLiteral("JOSE SANTOS 3"); },
         {QStringLiteral("0373|Profisisonais|") + u}},
        {"0102 agency check digit", {},
         [](TProfissional &p) {
             // The next case shows that agency 00000 raises no 0102, so the final 5 is what fails
             // here. The account of zeros passes, which keeps 0103 out.
             p.cod_banco = QStringLiteral("001");
             p.num_agenc = QStringLiteral("00005");
             p.conta_cc = QStringLiteral("000000000000");
         },
         {QStringLiteral("0102|Dados Bancário Profissional|") + u}},
        {"0103 account check digit", {},
         [](TProfissional &p) {
             // The reverse of the case before: the agency of zeros passes and the final 5 of the
             // account fails, so 0103 comes alone.
             p.cod_banco = QStringLiteral("001");
             p.num_agenc = QStringLiteral("00000");
             p.conta_cc = QStringLiteral("000000000005");
         },
         {QStringLiteral("0103|Dados Bancário Profissional|") + u}},
        {"0103 bank 001 with an empty agency", {},
         [](TProfissional &p) {
             // The account of zeros passed with agency 00005 two cases earlier. Here the agency is
             // left as the fixture has it, and the fault is reported on the account, as 0103, not
             // on the agency.
             p.cod_banco = QStringLiteral("001");
             p.conta_cc = QStringLiteral("000000000000");
         },
         {QStringLiteral("0103|Dados Bancário Profissional|") + u}},
        {"another bank is not checked", {},
         [](TProfissional &p) {
             // Agency 00005 raises 0102 at bank 001 and nothing here, so the check digit rules
             // depend on the bank code.
             p.cod_banco = QStringLiteral("237");
             p.num_agenc = QStringLiteral("00005");
         },
         {}},
        {"0381 Brazilian without birthplace nor ordinance", {}, [](TProfissional &p) { p.cod_mun.clear(); },
         {QStringLiteral("0381|Portaria|") + u}},
        {"0382 0383 0384 0385 foreigner", {},
         [&](TProfissional &p) {
             // Changing the nationality alone turns fields that suit a Brazilian into faults: the
             // rows name the birthplace, the ordinance, the naturalisation date and the entry
             // date, in that order.
             p.ind_nacio = QStringLiteral("2");
             p.portaria = QStringLiteral("123");
             // Later than the birth date of 10/05/1980 and earlier than today, so neither 0388 nor
             // 0389 joins the expected rows.
             p.dt_natur = data(2000, 1, 1);
         },
         {QStringLiteral("0382|Município|") + u, QStringLiteral("0383|Portaria|") + u,
          QStringLiteral("0384|Data Natur.|") + u, QStringLiteral("0385|Data Entr.|") + u}},
        {"0386 identity dated the birth date", {}, [&](TProfissional &p) { p.dtemiident = data(1980, 5, 10); },
         {QStringLiteral("0386|Profisisonais|") + u}},
        {"0387 entry on the birth date", {}, [&](TProfissional &p) { p.data_entra = data(1980, 5, 10); },
         {QStringLiteral("0387|Profisisonais|") + u}},
        {"0388 naturalised on the birth date", {}, [&](TProfissional &p) { p.dt_natur = data(1980, 5, 10); },
         {QStringLiteral("0388|Profisisonais|") + u}},
        {"0389 naturalised after today", {},
         [&](TProfissional &p) { p.dt_natur = QDate::currentDate().addDays(1).toString(QStringLiteral("dd/MM/yyyy")); },
         {QStringLiteral("0389|Profisisonais|") + u}},
        {"no links: 0123 and 0835 families, Sem Vínculo", {},
         [&](TProfissional &p) {
             // With the links gone, clearing ten fields gives ten rows: nine 0123 and one 0835 for
             // the identity. The empty postal code raises no 0113 or 0361, and the empty mother's
             // name raises no 0369, which needs a WUX link.
             sem(p);
             p.ind_nacio.clear();
             p.numero.clear();
             p.cod_cep.clear();
             p.logradouro.clear();
             p.codescolar.clear();
             p.nome_mae.clear();
             p.bairrodist.clear();
             p.data_nasc.clear();
             p.sexo.clear();
             p.num_ident.clear();
         },
         {QStringLiteral("0123|Nacionalidade |") + sv, QStringLiteral("0123|Numero |") + sv,
          QStringLiteral("0123|Cep |") + sv, QStringLiteral("0123|Logradouro |") + sv,
          QStringLiteral("0123|Escolaridade |") + sv, QStringLiteral("0123|Nome da Mãe |") + sv,
          QStringLiteral("0123|Bairo Dist. |") + sv, QStringLiteral("0123|Data de Nascimento |") + sv,
          QStringLiteral("0123|Sexo |") + sv, QStringLiteral("0835|Identidade |") + sv}},
        {"no links and an invalid PIS", {},
         [&](TProfissional &p) {
             // An invalid PIS keeps the establishment empty even without links; the text used for
             // the 0123 rows does not appear here.
             sem(p);
             p.pispasep = QStringLiteral("12345678901");
         },
         {QStringLiteral("0017|Pis/Pasep|")}},
        {"0306 family-health worker in no family-health team",
         {QStringLiteral("insert into lprax032 (unidade_id, codservico, cod_class, cod_caract, cnpjcpf, "
                         "cod_endcompl, usuario) values ('%1', '100', '001', '1', '', '0', 'TESTE')")
              .arg(u)},
         [](TProfissional &p) { p.Vinculos[0].cod_cbo = QStringLiteral("225142"); },
         {QStringLiteral("0306|Profisisonais|") + u}},
        {"1000 extinct occupation", {}, [](TProfissional &p) { p.Vinculos[0].cod_cbo = QStringLiteral("223150"); },
         {QStringLiteral("1000|Profisisonais|") + u}},
        {"0241 the only link has no hours", {}, [](TProfissional &p) { p.Vinculos[0].cg_horaamb = QStringLiteral("0"); },
         {QStringLiteral("0241|Dados Profissional|") + u}},
        {"no 0241 when the last link has hours", {},
         [&](TProfissional &p) {
             // Set before the copy is made, so both links first hold the unusable text. The next
             // lines then give the last link 20 hours, and that value decides: no 0241.
             p.Vinculos[0].cg_horaamb = QStringLiteral("x");
             segundo(p);
             p.Vinculos[1].cg_horaamb = QStringLiteral("20");
         },
         {}},
        {"0241 with the last link's establishment", {},
         [&](TProfissional &p) {
             // The copy must be made first, since index 1 does not exist before it. The first link
             // still has its hours, yet 0241 is raised, with the key of the last link.
             segundo(p);
             p.Vinculos[1].cg_horaamb.clear();
         },
         {QStringLiteral("0241|Dados Profissional|") + kOutra}},
        {"0168 schooling the occupation does not accept",
         {QStringLiteral("insert into nprax045 (cod_cbo, codescolar_mv) values ('225125', '08')")}, {},
         {QStringLiteral("0168|Profissional|") + u}},
        {"0638 listed professional information",
         {QStringLiteral("insert into nprax080 (tipo_informacao, cpf_prof) values ('A', '%1')").arg(cpf)}, {},
         {QStringLiteral("0638|Profissional|") + u}},
        {"0593 hours list without justification",
         {QStringLiteral("insert into nprax075 (cpf_prof, co_volk) values ('%1', '2688573')").arg(cpf)}, {},
         {QStringLiteral("0593|Carga Horária|") + u}},
        {"0593 justified in the establishment",
         {QStringLiteral("insert into nprax075 (cpf_prof, co_volk) values ('%1', '2688573')").arg(cpf),
          QStringLiteral("insert into lprax074 (prof_id, unidade_id, fl_artigo_port, usuario) values "
                         "('%1', '%2', '3', 'TESTE')")
              .arg(kProf, u)},
         {}, {}},
        {"0597 second hours list",
         {QStringLiteral("insert into nprax077 (cpf_prof, co_volk) values ('%1', '2688573')").arg(cpf)}, {},
         {QStringLiteral("0597|Carga Horária|") + u}},
        {"0566 third hours list",
         {QStringLiteral("insert into nprax071 (cpf_prof, co_volk) values ('%1', '2688573')").arg(cpf)}, {},
         {QStringLiteral("0566|Carga Horária|") + u}},
        {"0634 listed CPF: each linked establishment",
         {QStringLiteral("insert into nprax068 (cpf_prof) values ('%1')").arg(cpf)}, {},
         {QStringLiteral("0634|Carga Horária|") + u}},
        {"rows in the order of the rules", {},
         [](TProfissional &p) {
             // The four faults are set in an order other than that of the expected rows: the PIS
             // is changed last and reported first, then the link, the address and the hours.
             p.logradouro = QStringLiteral("AAA DAS FLORES");
             p.Vinculos[0].cg_horaamb = QStringLiteral("0");
             p.Vinculos[0].st_habilitado = QStringLiteral("N");
             p.pispasep = QStringLiteral("12345678901");
         },
         {QStringLiteral("0017|Pis/Pasep|"), QStringLiteral("1172||") + u, QStringLiteral("0380|Profisisonais|") + u,
          QStringLiteral("0241|Dados Profissional|") + u}},
    };
    // The cases share one base, so the loop ends by emptying the tables that they insert into.
    // lprax006 also gets its agreement back, because the 0278 case deletes it and without it the
    // following cases would raise 0278 too.
    for (const Caso &caso : casos) {
        // Puts the name of the case into each failure message; without it a failure in the loop
        // would not tell which entry it belongs to.
        SCOPED_TRACE(caso.nome);
        for (const QString &sql : caso.linhas)
            executa(sql);
        // Read after the case's rows are inserted and before its change, so the change is applied
        // to an unmodified professional.
        TProfissional p = prof();
        // Cases that work through inserted rows alone have no function, and calling an empty
        // std::function throws.
        if (caso.muda)
            caso.muda(p);
        const TArraytrprax05 r = AdverteRegrasProfissional(p, true);
        EXPECT_FALSE(r.Falhou) << r.Falha.toStdString();
        EXPECT_EQ(advertencias(r, p), caso.esperado);
        // The flag must agree with the rows: true with at least one, false with none.
        EXPECT_EQ(r.TemAdvertencia, !caso.esperado.isEmpty());
        EXPECT_TRUE(exibidas.isEmpty()) << textos().join(u'\n').toStdString();
        // The expectation above does not stop the test when it fails, so a message left in the
        // list would fail the following cases as well.
        exibidas.clear();
        // Each case on the fixture as it was.
        executa(QStringList{QStringLiteral("delete from nprax048"), QStringLiteral("delete from nprax076"),
                            QStringLiteral("delete from nprax096"), QStringLiteral("delete from nprax045"),
                            QStringLiteral("delete from nprax080"), QStringLiteral("delete from nprax075"),
                            QStringLiteral("delete from nprax077"), QStringLiteral("delete from nprax071"),
                            QStringLiteral("delete from nprax068"), QStringLiteral("delete from lprax074"),
                            QStringLiteral("delete from lprax032"),
                            QStringLiteral("delete from lprax006"),
                            QStringLiteral("insert into lprax006 (unidade_id, codatprest, cod_conven) values "
                                           "('%1', '01', '01')")
                                .arg(u)});
    }
}

TEST_F(AdvertenciasTest, AFailedLookUpIsAFailedCheckNotNoWarning)
{
    // Dropping the table makes the look-up behind 0195 fail. The result must then say that the
    // check failed, since an empty list of rows would read as a professional without faults.
    executa(QStringLiteral("drop table nprax048"));
    TProfissional p = prof();
    TArraytrprax05 r = AdverteRegrasProfissional(p, true);
    EXPECT_TRUE(r.Falhou);
    EXPECT_TRUE(r.Falha.contains(QLatin1String("NPRAX048"))) << r.Falha.toStdString();
    // Fatal, because the next line reads the first message. One failed look-up shows one message
    // and does not repeat it.
    ASSERT_EQ(exibidas.size(), 1);
    EXPECT_TRUE(exibidas.first().texto.startsWith(QLatin1String("Erro na Abertura de Tabela NPRAX048 select")));
    // False here although no warning is known: the individual run returns true only when the rules
    // ran through and raised nothing.
    EXPECT_FALSE(AdverteProfIndividual(p));

    // The batch says which look-up failed and does not run through, so the
    // window writes no marker.
    exibidas.clear();
    // The establishments' batch runs first, but the memo read below holds the text of the
    // professionals' batch, which wrote over it.
    EXPECT_FALSE(iniciar());
    EXPECT_TRUE(memo.toPlainText().startsWith(QLatin1String(" Problemas Na Advertencia de Profissionais")));
    EXPECT_TRUE(memo.toPlainText().contains(QLatin1String("NPRAX048"))) << memo.toPlainText().toStdString();
    EXPECT_FALSE(ExisteVersaoAdvertencia());
}

TEST_F(AdvertenciasTest, AFailedLookUpAfterTheLinksKeepsTheRowsRaisedBefore)
{
    // nprax071 is the third hours list, consulted after the rules on the links, so there is
    // already a row to keep when the look-up fails.
    executa(QStringLiteral("drop table nprax071"));
    TProfissional p = prof();
    // Gives the run a row raised before the failure; without it an empty result would not show
    // whether earlier rows survive.
    p.pispasep = QStringLiteral("12345678901");
    const TArraytrprax05 r = AdverteRegrasProfissional(p, true);
    EXPECT_TRUE(r.Falhou);
    EXPECT_EQ(advertencias(r, p), QStringList{QStringLiteral("0017|Pis/Pasep|")});
    ASSERT_EQ(exibidas.size(), 1);
    EXPECT_TRUE(exibidas.first().texto.contains(QLatin1String("nprax071")));
    bool falhou = false;
    // The return value is false and the out parameter tells the caller that a check failed, so the
    // two can be reported apart.
    EXPECT_FALSE(AdverteProfissional(p, true, &falhou));
    EXPECT_TRUE(falhou);
    // The row raised before the failure is written to the table too. It starts with a colon
    // because this PIS warning has no establishment.
    EXPECT_EQ(advertidas(), QStringLiteral(":MOD_PROF:0017:") + kProf);
}

TEST_F(AdvertenciasTest, ALostRowWithoutEstablishmentFailsTheRun)
{
    // A warning without establishment that cannot be written.
    executa(QStringLiteral("alter table trprax05 add constraint trprax05_com_unidade check (unidade_id <> '')"));
    // Changed in the base and not in memory, because the batches below read the professionals
    // themselves. The fixture's link is not an employment link, so the 0017 row has an empty
    // establishment and the constraint refuses it.
    executa(QStringLiteral("update lprax018 set pispasep = '12345678901' where prof_id = '%1'").arg(kProf));
    TProfissional p = prof();
    bool falhou = false;
    EXPECT_FALSE(AdverteProfissional(p, false, &falhou));
    EXPECT_TRUE(falhou);
    // The refused row shows no message, so the false result and the flag are the caller's signs
    // that a warning was lost.
    EXPECT_TRUE(exibidas.isEmpty()) << textos().join(u'\n').toStdString();
    // The failure of one professional makes the whole batch false, and through iniciar() it also
    // keeps the marker from being written.
    EXPECT_FALSE(AdverteProfissionais(&barra, &previsao, &memo, QString(), 0));
    EXPECT_FALSE(iniciar());
    EXPECT_FALSE(ExisteVersaoAdvertencia());
}

TEST_F(AdvertenciasTest, WarningsChangeNoStatusAndLeaveTheCriticismsAlone)
{
    // Two faults make sure that warnings are raised. The statuses are set to 7 and 3, and one
    // criticism is stored in trprax02, so that a change to any of them would show in the
    // comparison.
    executa(QStringList{
        QStringLiteral("update lprax018 set pispasep = '12345678901', logradouro = 'AAA RUA' where prof_id = '%1'").arg(kProf),
        QStringLiteral("update lprax004 set statusmov = '7'"), QStringLiteral("update lprax021 set statusmov = '3'"),
        QStringLiteral("insert into trprax02 (unidade_id, nome_mod, campo, status, ocorrencia, identifica, unidade_no) "
                       "values ('%1', 'MOD_BAS', 'X', '1', '0001', 'X', '')")
            .arg(QString::fromLatin1(kUnidade))});
    // Reads the base again at each call. The statuses of establishments, professionals and links
    // and the stored criticisms come as four strings, so a difference shows which table changed.
    const auto estado = [&] {
        return QStringList{
            linhas(QStringLiteral("select unidade_id || '=' || statusmov from lprax004 order by 1")),
            linhas(QStringLiteral("select prof_id || '=' || statusmov from lprax018 order by 1")),
            linhas(QStringLiteral("select unidade_id || prof_id || '=' || statusmov from lprax021 order by 1")),
            linhas(QStringLiteral("select unidade_id || nome_mod || ocorrencia || status || identifica from trprax02")),
        };
    };
    const QStringList antes = estado();
    // True even though warnings are raised: for a batch, success means that it ran through, not
    // that it found nothing.
    EXPECT_TRUE(iniciar());
    EXPECT_EQ(estado(), antes);
    // Without this the unchanged statuses would prove little, as they would also stay unchanged if
    // no rule had raised a row.
    EXPECT_TRUE(advertidas().contains(QStringLiteral(":MOD_PROF:0380:") + kProf)) << advertidas().toStdString();
    // The individual runs too.
    EXPECT_FALSE(AdverteEstabIndividual(fixture(), &barra, nullptr));
    EXPECT_EQ(estado(), antes);
}

TEST_F(AdvertenciasTest, TheMarkerLetsTheIndividualConsistencyRun)
{
    // The export opens the library's own modules.
    const TEstabelecimento e = fixture();
    const auto consistencia = [&] {
        // The connection is closed for the run and opened again before the result is returned,
        // because the queries that follow need it.
        desconecta();
        const bool r = ExecutaRozoroveEstabIndiv(e);
        conecta();
        return r;
    };
    EXPECT_FALSE(ExisteVersaoAdvertencia());
    EXPECT_FALSE(consistencia());
    ASSERT_FALSE(exibidas.isEmpty());
    // Without the marker the run ends with this message, and it is the first one shown, so the
    // gate comes before the checks that follow.
    EXPECT_EQ(exibidas.first().titulo, QStringLiteral("RODE A ADVERTÊNCIA"));

    // Drops the refusal of the first attempt, which would otherwise be found by the search for the
    // same title below.
    exibidas.clear();
    EXPECT_TRUE(iniciar());
    EXPECT_TRUE(ExisteVersaoAdvertencia());
    // On this base the marker is the only row of logconsist so far. The consistency run that
    // follows puts a lock row into the same table.
    EXPECT_EQ(conta(QStringLiteral("logconsist")), 1);
    // The result is not checked: the run gets past the gate but stops at the next condition, which
    // the title of its message shows.
    consistencia();
    for (const Exibida &e : exibidas)
        EXPECT_NE(e.titulo, QStringLiteral("RODE A ADVERTÊNCIA"));
    // The gate let the run go on to the lock row and the consistency-done
    // check that follow it.
    EXPECT_FALSE(exibidas.isEmpty());
    EXPECT_EQ(exibidas.first().titulo, QStringLiteral("CONSISTA A BASE COMPLETA")) << textos().join(u'\n').toStdString();

    // A second complete run writes no second marker.
    EXPECT_TRUE(iniciar());
    // The lock row is told apart by its versao, the station key, and is left out of the count.
    // What remains is the one marker, even after two complete runs.
    EXPECT_EQ(conta(QStringLiteral("logconsist where versao <> '%1'").arg(ChaveEstacaoConsist())), 1);
}

TEST_F(AdvertenciasTest, ScopesCountsAndCancel)
{
    const QString u = QString::fromLatin1(kUnidade);
    // Inserts rows with code 0001, which differs from the codes raised below, so it is plain
    // whether a row is an old one or comes from the batch.
    const auto advertencia = [&](const QString &unidade, const char *modulo, const QString &profId) {
        executa(QStringLiteral("insert into trprax05 (unidade_id, nome_mod, campo, status, ocorrencia, identifica, "
                               "unidade_no) values ('%1', '%2', 'X', '1', '0001', 'X', '%3')")
                    .arg(unidade, QLatin1String(modulo), profId));
    };
    // Rows of another establishment and of a professional of another one.
    advertencia(kOutra, "MOD_BAS", QString());
    advertencia(QString(), "MOD_PROF", QStringLiteral("P9"));
    advertencia(kOutra, "MOD_PROF", QStringLiteral("P8"));

    // A new QProgressBar stands below its minimum until a value is set, so this gives the batch a
    // defined start.
    barra.setValue(0);
    // Scope "Estabelecimento" deletes the warnings of the whole base.
    EXPECT_TRUE(AdverteEstabelecimentos(&barra, &previsao, &memo, u, 2));
    // Of the three rows, the establishment's MOD_BAS and the MOD_PROF without establishment are
    // gone, although the scope named another establishment. The professional row that has an
    // establishment stays until the professionals' batch runs.
    EXPECT_EQ(advertidas(), kOutra + QStringLiteral(":MOD_PROF:0001:P8"));
    EXPECT_EQ(memo.toPlainText(), QStringLiteral(" Estabelecimentos a Verificar              1\n \n"
                                                 " Estabelecimentos Verificados              1"));
    // One establishment is selected, so the bar ends at 1 of 1.
    EXPECT_EQ(barra.maximum(), 1);
    EXPECT_EQ(barra.value(), 1);
    // The establishment's professionals: the fixture professional, who
    // raises nothing, and the professional of the fixture establishment's
    // own link (0000000000000001), whose links give no hours and no entry
    // date.
    EXPECT_TRUE(AdverteProfissionais(&barra, &previsao, &memo, u, 2));
    // The old P8 row is gone too, so this batch also deletes beyond its scope. The two rows left
    // come from one professional, in the order of the text: 0241 before 0598.
    EXPECT_EQ(advertidas(), u + QStringLiteral(":MOD_PROF:0241:0000000000000001 ") + u
                                + QStringLiteral(":MOD_PROF:0598:0000000000000001"));
    // The second count is of professionals gone through, not of those with warnings: it says 2,
    // while one of the two raised nothing.
    EXPECT_EQ(memo.toPlainText(), QStringLiteral(" Profissionais  Cadastrados              2\n \n"
                                                 " Profissionais  Advertidos              2"));

    // A municipality without active establishments: no run through, so no
    // marker; its professionals' batch over nobody runs through.
    barra.reset();
    // Scope 1 takes the key as a municipality. Nothing is selected for 330455, which counts as a
    // failure for the establishments but not for the professionals.
    EXPECT_FALSE(iniciar(QStringLiteral("330455"), 1));
    EXPECT_FALSE(ExisteVersaoAdvertencia());
    EXPECT_TRUE(AdverteProfissionais(&barra, &previsao, &memo, QStringLiteral("330455"), 1));
    // A deactivated establishment is not selected.
    executa(QStringLiteral("update lprax004 set cd_motivo_desab = '01'"));
    // Scope 0 with an empty key covers the whole base, and still nothing is selected once the
    // establishments are deactivated.
    EXPECT_FALSE(AdverteEstabelecimentos(&barra, &previsao, &memo, QString(), 0));
    // Undone so that the cancel checks below have something to work on; otherwise the
    // establishments' batch would return false for want of a selection.
    executa(QStringLiteral("update lprax004 set cd_motivo_desab = ''"));

    // "Cancelar": the batch stops after the current object.
    QDialog janela;
    DefineJanelaAdvertencia(&janela, nullptr);
    // A QDialog has result 0 until it is closed, and the batches take another value as the request
    // to stop. Here it is set before they start, so they stop early and return false.
    janela.setResult(5);
    EXPECT_FALSE(AdverteEstabelecimentos(&barra, &previsao, &memo, QString(), 0));
    EXPECT_FALSE(AdverteProfissionais(&barra, &previsao, &memo, QString(), 0));
    // With the result back at 0 the same call with the same window runs through, which shows that
    // the result, and not the registered window, caused the stop.
    janela.setResult(0);
    EXPECT_TRUE(AdverteProfissionais(&barra, &previsao, &memo, QString(), 0));
    EXPECT_TRUE(exibidas.isEmpty()) << textos().join(u'\n').toStdString();
}

TEST_F(AdvertenciasTest, ANamelessProfessionalIsNotTheEndOfTheBatch)
{
    // Read after the fixture's: one without a name, then one without links.
    executa(QStringList{
        QStringLiteral("insert into lprax018 (prof_id, cpf_prof, nome_prof, status, statusmov) values "
                       "('0000000000000003', '', '', '1', '1')"),
        QStringLiteral("insert into lprax018 (prof_id, cpf_prof, nome_prof, status, statusmov) values "
                       "('0000000000000004', '', 'PEDRO ALVES', '1', '1')")});
    // The professional without a name is read between two others. Stopping at the empty name would
    // leave the last one unchecked, and the count below would be 0.
    EXPECT_TRUE(AdverteProfissionais(&barra, &previsao, &memo, QString(), 0));
    // PEDRO ALVES has a name and nothing else of what the rules ask for, so he raises the same ten
    // rows as the case without links: nine 0123 and one 0835.
    EXPECT_EQ(conta(QStringLiteral("trprax05 where unidade_no = '0000000000000004'")), 10) << advertidas().toStdString();
    // The nameless professional is passed over without a row and without making the batch fail.
    EXPECT_EQ(conta(QStringLiteral("trprax05 where unidade_no = '0000000000000003'")), 0);
}

TEST_F(AdvertenciasTest, ProfessionalsOfAnEstablishmentThatCannotBeSelectedAreNoSuccess)
{
    // Closing the base makes the selection itself fail. That must not look like an establishment
    // without professionals, for which a batch over nobody returns true.
    dm->ibDbMain.close();
    EXPECT_FALSE(AdverteProfissionaisEstab(QString::fromLatin1(kUnidade), &barra, nullptr));
    EXPECT_TRUE(textos().contains(QStringLiteral("Não Abriu Tabela Principal de Profissionais")))
        << textos().join(u'\n').toStdString();
}

// A base without establishments and professionals.
class AdvertenciasBaseVaziaTest : public RozoroveTest {};

TEST_F(AdvertenciasBaseVaziaTest, EmptySelections)
{
    // This base class leaves the connection to the test, and the queries and batches below need it
    // open.
    conecta();
    QProgressBar barra;
    QLineEdit previsao;
    QPlainTextEdit memo;
    // Fatal, since the results below say something about empty selections only if there really is
    // no professional.
    ASSERT_EQ(conta(QStringLiteral("lprax018")), 0);
    // The two batches differ on an empty selection: no establishment is a failure, no professional
    // is a complete run. As the marker needs both, a base without establishments gets none.
    EXPECT_FALSE(AdverteEstabelecimentos(&barra, &previsao, &memo, QString(), 0));
    EXPECT_TRUE(AdverteProfissionais(&barra, &previsao, &memo, QString(), 0));
    // The professionals' batch still writes its summary, with zero in both counts, and nothing of
    // the establishments' batch remains in the memo.
    EXPECT_EQ(memo.toPlainText(), QStringLiteral(" Profissionais  Cadastrados              0\n \n"
                                                 " Profissionais  Advertidos              0"));
}
