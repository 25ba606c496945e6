// The team loop of the establishment rules over the fixture teams: the
// team-level rules, the first member rules, the team run's key and the
// checks that cannot be completed.
#include "RegrasFixture.h"

#include "uRegras.h"
#include "uRegrasEquipe.h"

#include <QDate>

#include <functional>

namespace {

// Names of the three teams of the fixture establishment. They serve both to find a team in memory
// through Equipe and as the identification expected in the rows, so a change to the fixture's
// names must be repeated here.
const QString kAzul = QStringLiteral("EQUIPE AZUL");
const QString kVerde = QStringLiteral("EQUIPE VERDE");
const QString kAmarela = QStringLiteral("EQUIPE AMARELA");
// The run's key of EQUIPE AZUL: municipality 355030, area 0001 and sequence 00000001 joined
// without separators, 6 + 4 + 8 = 18 digits. TheTeamRunMarksItsOwnRows expects it as the status of
// that team's stored row.
const QString kChaveAzul = QStringLiteral("355030000100000001");

// Gives a date relative to the day of the run in the text form the records hold, so that Data(1)
// is tomorrow, Data(0) today and Data(-70) seventy days ago. Fixed dates would drift out of the
// windows that the rules measure from today.
QString Data(int dias)
{
    return QDate::currentDate().addDays(dias).toString(QStringLiteral("dd/MM/yyyy"));
}

// Finds a team by its reference name and returns a reference into the context, so that what a case
// writes is what the rules later read. The reference holds while the list of teams is neither
// resized nor replaced.
TEquipe &Equipe(TContextoEstab &c, const QString &nome)
{
    for (TEquipe &e : c.est.Equipes) {
        if (e.nm_referencia == nome)
            return e;
    }
    // A name that matches no team throws instead of returning a substitute: a misspelt name then
    // fails the test, where a silent miss would let a case that expects no rows pass without
    // having changed anything.
    throw std::runtime_error("no team " + nome.toStdString());
}

// Looks up the team first and then the member by name within it, with the same contract as Equipe:
// a reference into the context, or an exception. The overload further down that takes a const char
// * builds text and looks nothing up.
TProfEquipe &Membro(TContextoEstab &c, const QString &equipe, const QString &nome)
{
    for (TProfEquipe &m : Equipe(c, equipe).Profissionais) {
        if (m.nome_prof == nome)
            return m;
    }
    throw std::runtime_error("no member " + nome.toStdString());
}

// A member added in memory to a team, of a professional without rows.
TProfEquipe &NovoMembro(TContextoEstab &c, const QString &equipe, const QString &cbo, const QString &minima,
                        const QString &horas)
{
    // The four key fields are copied from the team, so the new member belongs to it for rules that
    // compare keys. The remaining fields that are not set below keep the defaults of TProfEquipe.
    TEquipe &e = Equipe(c, equipe);
    TProfEquipe m;
    m.cod_mun = e.cod_mun;
    m.cod_area = e.cod_area;
    m.seq_equipe = e.seq_equipe;
    m.unidade_id = e.unidade_id;
    // Identifier and CPF agree, the first being the second padded with zeros to 16 digits. As no
    // stored row has them, the member exists in memory alone, and the update that gravaTipos
    // issues for him changes no row.
    m.prof_id = QStringLiteral("0000010000000099");
    m.cpf_prof = QStringLiteral("10000000099");
    m.nome_prof = QStringLiteral("VISITADOR");
    m.cod_cbo = cbo;
    m.ind_vinc = QStringLiteral("010101");
    m.tp_wux_nao_wux = QStringLiteral("S");
    m.cg_horaamb = horas;
    // "1" places the member in the minimum team and "2" outside it. The cases on home visitors
    // pass "2", since those rules are for members outside the minimum team.
    m.fl_equipeminima = minima;
    // "2" stands for no in the three programme flags, so an added member sets off none of the
    // programme rules unless a case turns a flag to "1".
    m.FlResidente = m.FlProvab = m.FlMaisMedicos = QStringLiteral("2");
    e.Profissionais.append(m);
    // The reference is to the copy held by the list, not to the local m, so callers can go on
    // changing the member, as in NovoMembro(...).dt_desligamento = Data(-70). Another append to
    // the same team may move the element and end its validity.
    return e.Profissionais.last();
}

// Builds the identification that a member's row carries, the team's name and the member's joined
// by a hyphen: Membro(kAzul, "MEDICO AZUL") gives "EQUIPE AZUL-MEDICO AZUL".
QString Membro(const QString &equipe, const char *nome)
{
    return equipe + QLatin1Char('-') + QLatin1String(nome);
}

// "code|section|identification".
QString Linha(const char *codigo, const QString &identifica, const char *secao = "Equipe")
{
    // The section goes through fromUtf8 because several sections have accented letters, such as
    // ATIVAÇÃO/DESATIVAÇÃO; read as Latin-1 they would differ from the raised rows. The format
    // must stay equal to the one linhas produces, since the two are compared as text.
    return QLatin1String(codigo) + QLatin1Char('|') + QString::fromUtf8(secao) + QLatin1Char('|') + identifica;
}

// One case of the tables below, run by verifica. The SQL is for facts the rules look up in the
// base, muda for facts they read from the loaded establishment. A null muda leaves the
// establishment as loaded, and esperado lists the rows in the order in which they are raised,
// repeats included.
struct Caso {
    const char *nome;
    QStringList sql;    // rows changed before the establishment is loaded
    QStringList desfaz; // and restored after
    std::function<void(TContextoEstab &)> muda;
    QStringList esperado;
};

} // namespace

// Adds to the base fixture the data and helpers for the team loop. A case goes from SQL changes to
// a freshly loaded context, then changes in memory, then types written back, then the rules, and
// last a comparison of both the returned and the stored rows.
class RegrasEquipeTest : public RegrasTest {
protected:
    void SetUp() override
    {
        RegrasTest::SetUp();
        // A fatal assertion inside the base SetUp returns from that function alone, so without
        // this check the inserts below would run against a base that was not prepared and bury the
        // first error under others.
        if (HasFatalFailure())
            return;
        executaArquivo(QStringLiteral(ZARVO_FIXTURES_DIR "/consistencia/equipe.sql"));
        // The other team types and occupations the cases give the teams.
        QStringList sql;
        // Width 2 with fill '0' turns 3 into '03', and both places marked %1 receive it: type '03'
        // is described as 'TIPO 03'. Type 04, like 01 and 02, is left out, the fixture teams being
        // of those types.
        for (int t = 3; t <= 54; ++t) {
            if (t != 4)
                sql << QStringLiteral("insert into nprax046 (tp_equipe, ds_equipe) values ('%1', 'TIPO %1')")
                           .arg(t, 2, 10, QLatin1Char('0'));
        }
        // Occupation 225170 is given to the doctor of EQUIPE AZUL by the case of an EAB doctor of
        // 15 hours.
        sql << QStringLiteral("insert into nprax026 (cod_cbo, descricao, tp_cbo_saude) values ('225170', 'MEDICO GENERALISTA', '1')");
        executa(sql);
    }

    // The stored teams and memberships follow the types, sub-types and
    // occupations given in memory, so that the look-ups over the base see
    // the same teams.
    void gravaTipos(const TEstabelecimento &e)
    {
        // Statements are gathered first and handed over in one call. Teams are matched by
        // municipality, area and sequence, so a change to one of those in memory would leave the
        // stored team as it was.
        QStringList sql;
        for (const TEquipe &t : e.Equipes) {
            sql << QStringLiteral("update lprax037 set tp_equipe = '%1', co_sub_tipo_equipe = '%2' where cod_mun = '%3' "
                                  "and cod_area = '%4' and seq_equipe = '%5'")
                       .arg(t.tp_equipe, t.co_sub_tipo_equipe, t.cod_mun, t.cod_area, t.seq_equipe);
            // Members are matched by the team's key plus their own identifier. A member added by
            // NovoMembro matches nothing, and one removed from memory keeps his stored row; the
            // case of the home visitor in another team relies on the second.
            for (const TProfEquipe &m : t.Profissionais) {
                sql << QStringLiteral("update lprax038 set cod_cbo = '%1' where cod_mun = '%2' and cod_area = '%3' "
                                      "and seq_equipe = '%4' and prof_id = '%5'")
                           .arg(m.cod_cbo, m.cod_mun, m.cod_area, m.seq_equipe, m.prof_id);
            }
        }
        executa(sql);
    }

    // The fixture establishment with its teams, in an individual run, with
    // the service fact that its community-agent team needs.
    TContextoEstab contexto()
    {
        // A new context is built for each case, so flags, rows and failure state never pass from
        // one to the next. The load reads the base as it stands now, therefore SQL changes must
        // come before this call.
        TContextoEstab c;
        c.est = fixture();
        c.individual = true;
        c.f.PossuiServ102_001 = true;
        return c;
    }

    // The team loop alone.
    static void secaoEquipes(TContextoEstab &c)
    {
        // ExecutaRegrasConsist is given the same result the rules write to, so a step that cannot
        // be completed shows as Falhou and Falha in c.r beside the rows raised until then. The
        // tests read all of it from there.
        ExecutaRegrasConsist(c.r, [&] { SecaoEquipes(c); });
    }

    // The returned rows in the text form of Linha, left in the order in which they were raised.
    // Comparing them unsorted makes the tests check the order of the rules too, team by team.
    static QStringList linhas(const TArraytrprax02 &r)
    {
        QStringList l;
        for (const TTRPRAX02 &t : r.Registros)
            l << t.ocorrencia + QLatin1Char('|') + t.campo + QLatin1Char('|') + t.identifica;
        return l;
    }

    // The stored rows, "code|section|identification|status|module", sorted.
    QStringList gravadas()
    {
        // The select asks for no order, so the base may return the rows in any; hence the sort,
        // which lets callers compare with a sorted list. The establishment's identifier comes as a
        // sixth part after the module.
        QStringList l = coluna(QStringLiteral(
            "select ocorrencia || '|' || campo || '|' || identifica || '|' || status || '|' || nome_mod || '|' || "
            "unidade_id from trprax02"));
        l.sort();
        return l;
    }

    // Runs one case and puts the base back as it was. The checks on the outcome are EXPECTs, which
    // do not leave the function, so the clean-up at the end is reached when one of them fails and
    // the next case starts from the same data.
    void verifica(const Caso &caso)
    {
        // The cases share these assertions, so the name is what tells which one a failure message
        // belongs to.
        SCOPED_TRACE(caso.nome);
        if (!caso.sql.isEmpty())
            executa(caso.sql);
        // The load comes after the case's SQL, so what that SQL changed also appears in memory
        // where the loader reads it.
        TContextoEstab c = contexto();
        // A copy taken before muda keeps the types, sub-types and occupations to be written back.
        // It is taken after the case's SQL and so holds any occupation changed there, which desfaz
        // must restore afterwards.
        const TEstabelecimento antes = c.est;
        if (caso.muda)
            caso.muda(c);
        // Without this step a type changed in memory alone, say 01 to 24, would still be 01 for
        // the rules that query the base, and the two views of the team would disagree.
        gravaTipos(c.est);
        secaoEquipes(c);
        EXPECT_FALSE(c.r.Falhou) << c.r.Falha.toStdString();
        EXPECT_EQ(linhas(c.r), caso.esperado);
        // Team rows are stored at once, with status "1" outside a team run,
        // and leave the establishment uncriticised.
        EXPECT_FALSE(c.r.TemCritica);
        // The expected stored rows are derived from the returned ones, so each case also proves
        // that the two agree in number and content. The identification is cut to its first 60
        // characters on this side, as the stored one is expected to hold no more.
        QStringList esperadas;
        for (const TTRPRAX02 &t : c.r.Registros)
            esperadas << t.ocorrencia + QLatin1Char('|') + t.campo + QLatin1Char('|') + t.identifica.left(60)
                             + QStringLiteral("|1|MOD_EQUIP|") + QString::fromLatin1(kUnidade);
        // gravadas returns its rows sorted, so the list built in order of raising has to be sorted
        // before the comparison.
        esperadas.sort();
        EXPECT_EQ(gravadas(), esperadas);
        // The order from here matters. The stored findings go first, since leftovers would be
        // counted in the next case; then the types and occupations of the snapshot; desfaz runs
        // last, because the snapshot still carries what the case's SQL had changed.
        executa(QStringLiteral("delete from trprax02"));
        gravaTipos(antes);
        if (!caso.desfaz.isEmpty())
            executa(caso.desfaz);
    }
};

// The baseline for the other tests: with the unchanged fixture no rule is raised, so a row
// expected in a case below is due to that case's change. If the fixture gains a fault, this test
// is the first to look at.
TEST_F(RegrasEquipeTest, TheFixtureTeamsRaiseNothing)
{
    TContextoEstab c = contexto();
    // The sizes are fixed here because cases count on them, for instance by removing the last
    // member of EQUIPE AZUL, its agent, or by expecting one row for each of the six members of
    // EQUIPE VERDE.
    ASSERT_EQ(c.est.Equipes.size(), 3);
    EXPECT_EQ(Equipe(c, kAzul).Profissionais.size(), 4);
    EXPECT_EQ(Equipe(c, kVerde).Profissionais.size(), 6);
    EXPECT_EQ(Equipe(c, kAmarela).Profissionais.size(), 5);
    // With "S" a blank identifier would raise 0970, so the empty result also shows that the
    // identifiers of the three teams are filled.
    c.gestor.EnviaBaseNacional = QStringLiteral("S");
    secaoEquipes(c);
    EXPECT_FALSE(c.r.Falhou) << c.r.Falha.toStdString();
    EXPECT_EQ(linhas(c.r), QStringList());
    EXPECT_EQ(conta(QStringLiteral("trprax02")), 0);
    // The flags of the active types met.
    EXPECT_TRUE(c.f.PossuiEquipeTipo01);
    // The combined flag for types 01 to 03 is true although 03 itself is not present: one type of
    // the range is enough to set it.
    EXPECT_TRUE(c.f.PossuiEquipeTipo02);
    EXPECT_TRUE(c.f.PossuiEquipeTipo01a03);
    EXPECT_TRUE(c.f.PossuiEquipeTipo04);
    EXPECT_FALSE(c.f.PossuiEquipeTipo03);
    EXPECT_FALSE(c.f.PossuiEquipeTipo50a54);
}

// Each team is given faults that an active team would be charged with, and the outcome shows that
// a deactivated one is spared them.
TEST_F(RegrasEquipeTest, AnInactiveTeamGetsOnlyTheIdentifierRulesAndSetsNoFlag)
{
    TContextoEstab c = contexto();
    for (TEquipe &e : c.est.Equipes) {
        // Both the description and the code of the deactivation are filled. Cases further down
        // fill the code alone, and there the team rules are still raised.
        e.ds_tp_desativ = QStringLiteral("ENCERRAMENTO DAS ATIVIDADES");
        e.cd_tp_desativ = QStringLiteral("01");
        // On an active team, activation tomorrow raises 0214 and school health without the
        // incentive 0495. Neither appears below.
        e.dt_ativacao = Data(1);
        e.tp_pop_assist_escola = QStringLiteral("1");
    }
    // The stored identifier is 0000001015, so the last digit is wrong and 0972 is expected. The
    // entry date set next would raise 0215 in an active team.
    Equipe(c, kAzul).co_equipe = QStringLiteral("0000001016");
    Membro(c, kAzul, QStringLiteral("MEDICO AZUL")).dt_entrada = Data(1);
    secaoEquipes(c);
    EXPECT_FALSE(c.r.Falhou) << c.r.Falha.toStdString();
    EXPECT_EQ(linhas(c.r), QStringList{Linha("0972", kAzul)});
    EXPECT_FALSE(c.f.PossuiEquipeTipo01);
    EXPECT_FALSE(c.f.PossuiEquipeTipo01a03);
    EXPECT_FALSE(c.f.PossuiEquipeTipo04);
}

TEST_F(RegrasEquipeTest, TeamLevelRules)
{
    // Turns a change to one team into the change to a context that Caso expects. The inner lambda
    // holds its own copy of f, because it is called from verifica long after azul has returned.
    const auto azul = [](std::function<void(TEquipe &)> f) {
        return [f](TContextoEstab &c) { f(Equipe(c, kAzul)); };
    };
    // Appends n links that point to the same team, municipality 355030, area 0001 and sequence
    // 00000002, which is EQUIPE VERDE. The rows distinguish them by description alone, AREA 1 to
    // AREA n, which is how the 0422 rows are told apart.
    const auto vinculos = [](TEquipe &e, int n) {
        for (int i = 0; i < n; ++i) {
            TVincESF_NASF v;
            v.cod_mun_esf = QStringLiteral("355030");
            v.cod_area_esf = QStringLiteral("0001");
            v.seq_equipe_esf = QStringLiteral("00000002");
            v.ds_area_esf = QStringLiteral("AREA %1").arg(i + 1);
            e.VinculosESF_NASF.append(v);
        }
    };
    // This row in lprax060 is what makes the target of those links valid. Cases that list it as
    // SQL test the number of links alone; a case without it gets 0422 for each link.
    const QString valida = QStringLiteral(
        "insert into lprax060 (cod_mun, cod_area, seq_equipe, tp_equipe) values ('355030', '0001', '00000002', '02')");
    const QString invalida = QStringLiteral("delete from lprax060");
    // Appends a polo by its code: 9999999 is no active establishment and raises 0641, while
    // 2688573 is the hospital itself and raises 0642.
    const auto polo = [](TEquipe &e, const char *volk) {
        TVincNASF_Acad_Saude p;
        p.volk = QLatin1String(volk);
        e.VinculosNASF_Acad_Saude.append(p);
    };
    // The order of the cases carries no meaning, as verifica restores the base after each. The
    // lambdas that use polo and vinculos hold them by reference, which is valid because the table
    // is run within this function.
    const QList<Caso> casos = {
        {"an identifier used by two teams of the base: each raises 0969",
         {QStringLiteral("update lprax037 set co_equipe = '0000001015' where cod_area = '0001' and seq_equipe = '00000002'")},
         {QStringLiteral("update lprax037 set co_equipe = '0000001023' where cod_area = '0001' and seq_equipe = '00000002'")},
         nullptr,
         {Linha("0969", kAzul), Linha("0969", kVerde)}},
        {"a blank identifier when the manager sends the national base",
         {}, {},
         [](TContextoEstab &c) {
             // Two spaces rather than an empty text: an identifier made of blanks counts as not
             // filled.
             c.gestor.EnviaBaseNacional = QStringLiteral("S");
             Equipe(c, kAzul).co_equipe = QStringLiteral("  ");
         },
         {Linha("0970", kAzul)}},
        {"a blank identifier when the manager does not send it", {}, {},
         [](TContextoEstab &c) {
             // The same lack as in the case before, but with "N" it raises nothing, neither 0970
             // nor the check of the digit, 0972.
             c.gestor.EnviaBaseNacional = QStringLiteral("N");
             Equipe(c, kAzul).co_equipe.clear();
         },
         {}},
        {"a wrong check digit", {}, {}, azul([](TEquipe &e) { e.co_equipe = QStringLiteral("0000001016"); }),
         {Linha("0972", kAzul)}},
        {"nine digits", {}, {}, azul([](TEquipe &e) { e.co_equipe = QStringLiteral("000000101"); }),
         {Linha("0972", kAzul)}},
        {"above 2147483647 with a right check digit", {}, {},
         azul([](TEquipe &e) { e.co_equipe = QStringLiteral("2147483648"); }), {Linha("0972", kAzul)}},
        {"adolescents in conflict with the law without service 109-005 nor its occupations", {}, {},
         azul([](TEquipe &e) { e.tp_pop_assist_adol_conf_lei = QStringLiteral("1"); }),
         {Linha("1156", kAzul), Linha("1157", kAzul)}},
        {"adolescents in conflict with the law with the service and a minimum-team occupation of it",
         {QStringLiteral("insert into nprax041 (cd_serv, cd_class, sequencial, cd_ativ) values ('109', '005', 1, '223505')")},
         {QStringLiteral("delete from nprax041")},
         [](TContextoEstab &c) {
             // The flag and the row put into nprax041 are both needed. The flag answers for the
             // service, and the row lists 223505, the occupation of the team's nurse. With the two
             // in place both 1156 and 1157 disappear.
             c.f.PossuiServ109_005 = true;
             Equipe(c, kAzul).tp_pop_assist_adol_conf_lei = QStringLiteral("1");
         },
         {}},
        {"school health without the municipality's incentive 0906", {}, {},
         azul([](TEquipe &e) { e.tp_pop_assist_escola = QStringLiteral("1"); }), {Linha("0495", kAzul)}},
        {"school health with the state's incentive 0906",
         {QStringLiteral("insert into nprax081 (co_municipio, co_incentivo) values ('350000', '0906')")},
         {QStringLiteral("delete from nprax081")},
         azul([](TEquipe &e) { e.tp_pop_assist_escola = QStringLiteral("1"); }), {}},
        {"Pronasci outside its municipalities", {}, {},
         azul([](TEquipe &e) { e.tp_pop_assist_Pronasci = QStringLiteral("1"); }), {Linha("0496", kAzul)}},
        {"activation tomorrow", {}, {}, azul([](TEquipe &e) { e.dt_ativacao = Data(1); }),
         {Linha("0214", kAzul, "ATIVAÇÃO/DESATIVAÇÃO")}},
        {"activation today", {}, {}, azul([](TEquipe &e) { e.dt_ativacao = Data(0); }), {}},
        {"deactivation date tomorrow", {}, {}, azul([](TEquipe &e) { e.dt_desativacao = Data(1); }),
         {Linha("0214", kAzul, "ATIVAÇÃO/DESATIVAÇÃO")}},
        {"a polo that is no active establishment", {}, {}, azul([&](TEquipe &e) { polo(e, "9999999"); }),
         {Linha("0641", kAzul)}},
        {"a polo of a hospital", {}, {}, azul([&](TEquipe &e) { polo(e, "2688573"); }), {Linha("0642", kAzul)}},
        {"four polos: 1059 once after the entries", {}, {},
         azul([&](TEquipe &e) {
             // The same polo four times: the entry rule is applied to each and gives four rows of
             // 0642, while 1059 judges the whole list and comes once, after them. With a single
             // polo, the case above, 1059 is not raised.
             for (int i = 0; i < 4; ++i)
                 polo(e, "2688573");
         }),
         {Linha("0642", kAzul), Linha("0642", kAzul), Linha("0642", kAzul), Linha("0642", kAzul), Linha("1059", kAzul)}},
        {"a type 40 team outside an establishment of type 02", {}, {},
         azul([](TEquipe &e) { e.tp_equipe = QStringLiteral("40"); }), {Linha("0821", kAzul), Linha("0822", kAzul), Linha("0823", kAzul)}},
        {"a type 22 team assisting only the general population", {}, {},
         azul([](TEquipe &e) { e.tp_equipe = QStringLiteral("22"); }), {Linha("0699", kAzul), Linha("0700", kAzul), Linha("0869", kAzul), Linha("0709", kAzul)}},
        {"a type 22 team also assisting quilombola communities", {}, {},
         azul([](TEquipe &e) {
             // Differs from the case before by the quilombola population alone, which adds 0993
             // ahead of the same four rows.
             e.tp_equipe = QStringLiteral("22");
             e.tp_pop_assist_quilomb = QStringLiteral("1");
         }),
         {Linha("0993", kAzul), Linha("0699", kAzul), Linha("0700", kAzul), Linha("0869", kAzul), Linha("0709", kAzul)}},
        {"a type 06 team with an unknown deactivation type and no link", {}, {},
         azul([](TEquipe &e) {
             // The deactivation code is filled but its description is not, so the team is still
             // treated as active. Code 05 raises 0945, and having no link raises 0420.
             e.tp_equipe = QStringLiteral("06");
             e.cd_tp_desativ = QStringLiteral("05");
         }),
         {Linha("0945", kAzul), Linha("0420", kAzul), Linha("0949", Membro(kAzul, "MEDICO AZUL")), Linha("0949", Membro(kAzul, "ENFERMEIRA AZUL")), Linha("0949", Membro(kAzul, "TECNICO AZUL")), Linha("0949", Membro(kAzul, "AGENTE AZUL")), Linha("0769", kAzul)}},
        {"a type 06 team with five valid links", {valida}, {invalida},
         azul([&](TEquipe &e) {
             // Five valid links are accepted for type 06. The rows that remain concern the
             // members' occupations and the team's composition, not its links.
             e.tp_equipe = QStringLiteral("06");
             vinculos(e, 5);
         }),
         {Linha("0949", Membro(kAzul, "MEDICO AZUL")), Linha("0949", Membro(kAzul, "ENFERMEIRA AZUL")), Linha("0949", Membro(kAzul, "TECNICO AZUL")), Linha("0949", Membro(kAzul, "AGENTE AZUL")), Linha("0769", kAzul)}},
        {"a type 06 team with four links", {valida}, {invalida},
         azul([&](TEquipe &e) {
             // One link fewer than the case above brings back 0420, so five is the smallest number
             // accepted for type 06.
             e.tp_equipe = QStringLiteral("06");
             vinculos(e, 4);
         }),
         {Linha("0420", kAzul), Linha("0949", Membro(kAzul, "MEDICO AZUL")), Linha("0949", Membro(kAzul, "ENFERMEIRA AZUL")), Linha("0949", Membro(kAzul, "TECNICO AZUL")), Linha("0949", Membro(kAzul, "AGENTE AZUL")), Linha("0769", kAzul)}},
        {"a type 06 team with ten links", {valida}, {invalida},
         azul([&](TEquipe &e) {
             // Too many links raise 0421 in place of 0420. Together with the case of five, this
             // puts the upper limit for type 06 somewhere from five to nine.
             e.tp_equipe = QStringLiteral("06");
             vinculos(e, 10);
         }),
         {Linha("0421", kAzul), Linha("0949", Membro(kAzul, "MEDICO AZUL")), Linha("0949", Membro(kAzul, "ENFERMEIRA AZUL")), Linha("0949", Membro(kAzul, "TECNICO AZUL")), Linha("0949", Membro(kAzul, "AGENTE AZUL")), Linha("0769", kAzul)}},
        {"a type 06 team linked to a team of another municipality, not valid",
         {}, {},
         azul([&](TEquipe &e) {
             // Nothing is put into lprax060 here, so the five links are not valid and raise 0422
             // each, identified by area description instead of by the team's name. The foreign
             // municipality of the first link adds one 0439 before them.
             e.tp_equipe = QStringLiteral("06");
             vinculos(e, 5);
             e.VinculosESF_NASF[0].cod_mun_esf = QStringLiteral("350950");
         }),
         {Linha("0439", kAzul), Linha("0422", QStringLiteral("AREA 1")), Linha("0422", QStringLiteral("AREA 2")),
          Linha("0422", QStringLiteral("AREA 3")), Linha("0422", QStringLiteral("AREA 4")),
          Linha("0422", QStringLiteral("AREA 5")), Linha("0949", Membro(kAzul, "MEDICO AZUL")), Linha("0949", Membro(kAzul, "ENFERMEIRA AZUL")), Linha("0949", Membro(kAzul, "TECNICO AZUL")), Linha("0949", Membro(kAzul, "AGENTE AZUL")), Linha("0769", kAzul)}},
        {"a consortium type 06 team activated after 21/10/2011, outside the consortium", {valida}, {invalida},
         [&](TContextoEstab &c) {
             // This flag is the difference from the case of five valid links. It brings 0944 once
             // for the team and 0438 once for each of the five links.
             c.f.PossuiServ147_003 = true;
             TEquipe &e = Equipe(c, kAzul);
             e.tp_equipe = QStringLiteral("06");
             vinculos(e, 5);
         },
         {Linha("0944", kAzul), Linha("0438", kAzul), Linha("0438", kAzul), Linha("0438", kAzul),
          Linha("0438", kAzul), Linha("0438", kAzul), Linha("0949", Membro(kAzul, "MEDICO AZUL")), Linha("0949", Membro(kAzul, "ENFERMEIRA AZUL")), Linha("0949", Membro(kAzul, "TECNICO AZUL")), Linha("0949", Membro(kAzul, "AGENTE AZUL")), Linha("0769", kAzul)}},
        {"a family-health team linked to two support teams",
         {valida,
          QStringLiteral("insert into lprax059 (cod_mun, cod_area, seq_equipe, cod_mun_esf, cod_area_esf, seq_equipe_esf, "
                         "sequencial, unidade_id) values ('355030', '0001', '00000001', '355030', '0001', '00000002', 1, "
                         "'3550302688573')"),
          QStringLiteral("insert into lprax059 (cod_mun, cod_area, seq_equipe, cod_mun_esf, cod_area_esf, seq_equipe_esf, "
                         "sequencial, unidade_id) values ('355030', '0002', '00000001', '355030', '0001', '00000002', 1, "
                         "'3550302688573')")},
         {invalida, QStringLiteral("delete from lprax059")},
         [](TContextoEstab &c) {
             // The loader gave the two support links; only the first team is
             // a support team here.
             Equipe(c, kAzul).tp_equipe = QStringLiteral("45");
             // The second link is dropped from memory but its row in lprax059 stays, and 0400 is
             // raised all the same, with an empty identification. What counts is therefore the
             // stored links to EQUIPE VERDE, not those still in memory.
             Equipe(c, kAmarela).VinculosESF_NASF.clear();
         },
         {Linha("0400", QString()), Linha("0949", Membro(kAzul, "MEDICO AZUL")), Linha("0949", Membro(kAzul, "ENFERMEIRA AZUL")), Linha("0949", Membro(kAzul, "TECNICO AZUL")), Linha("0949", Membro(kAzul, "AGENTE AZUL"))}},
        {"a type 45 team with no link", {}, {}, azul([](TEquipe &e) { e.tp_equipe = QStringLiteral("45"); }),
         {Linha("0420", kAzul), Linha("0949", Membro(kAzul, "MEDICO AZUL")), Linha("0949", Membro(kAzul, "ENFERMEIRA AZUL")), Linha("0949", Membro(kAzul, "TECNICO AZUL")), Linha("0949", Membro(kAzul, "AGENTE AZUL"))}},
        {"a type 45 team with two valid links", {valida}, {invalida},
         azul([&](TEquipe &e) {
             // Two links suffice for type 45, where four were too few for type 06: the accepted
             // number depends on the type.
             e.tp_equipe = QStringLiteral("45");
             vinculos(e, 2);
         }),
         {Linha("0949", Membro(kAzul, "MEDICO AZUL")), Linha("0949", Membro(kAzul, "ENFERMEIRA AZUL")), Linha("0949", Membro(kAzul, "TECNICO AZUL")), Linha("0949", Membro(kAzul, "AGENTE AZUL"))}},
        {"a type 07 team with five valid links", {valida}, {invalida},
         azul([&](TEquipe &e) {
             // The five links that type 06 accepts are too many for type 07, which raises 0421.
             e.tp_equipe = QStringLiteral("07");
             vinculos(e, 5);
         }),
         {Linha("0421", kAzul), Linha("0949", Membro(kAzul, "MEDICO AZUL")), Linha("0949", Membro(kAzul, "ENFERMEIRA AZUL")), Linha("0949", Membro(kAzul, "TECNICO AZUL")), Linha("0949", Membro(kAzul, "AGENTE AZUL"))}},
        {"a riverside team of type 12 outside the Legal Amazon in a hospital", {}, {},
         azul([](TEquipe &e) { e.tp_equipe = QStringLiteral("12"); }), {Linha("0782", kAzul), Linha("0600", kAzul), Linha("0619", kAzul), Linha("0621", kAzul), Linha("0623", kAzul)}},
        {"a riverside team of type 39 in the Legal Amazon",
         {QStringLiteral("insert into nprax079 (cod_mun) values ('355030')")}, {QStringLiteral("delete from nprax079")},
         azul([](TEquipe &e) { e.tp_equipe = QStringLiteral("39"); }), {Linha("0601", kAzul), Linha("0628", kAzul), Linha("0626", kAzul), Linha("0786", kAzul), Linha("0619", kAzul), Linha("0621", kAzul), Linha("0623", kAzul),
          Linha("0204", kAzul, "COMPOSIÇÃO DE EQUIPE"), Linha("0605", kAzul), Linha("0787", kAzul)}},
        {"fluvial teams of types 14 and 15 outside a vessel unit", {}, {},
         [](TContextoEstab &c) {
             // Two teams are changed at once to show that each type has its own code, 0603 for 14
             // and 0604 for 15, beside the 0782 they share. The rows of the first team come
             // complete before those of the second.
             Equipe(c, kAzul).tp_equipe = QStringLiteral("14");
             Equipe(c, kVerde).tp_equipe = QStringLiteral("15");
         },
         {Linha("0782", kAzul), Linha("0603", kAzul), Linha("0782", kVerde), Linha("0604", kVerde), Linha("0930", kVerde)}},
        {"a community-agent team without service 102-001", {}, {},
         [](TContextoEstab &c) { c.f.PossuiServ102_001 = false; },
         {Linha("0185", kAmarela, "MOD.CONJ/IDENTIFICAÇÃO")}},
        {"a prison team assisting the general population only, in a hospital", {}, {},
         azul([](TEquipe &e) { e.tp_equipe = QStringLiteral("49"); }),
         {Linha("1065", kAzul), Linha("1065", kAzul), Linha("1063", kAzul),
          Linha("1071", Membro(kAzul, "MEDICO AZUL")), Linha("1071", Membro(kAzul, "ENFERMEIRA AZUL")),
          Linha("1071", Membro(kAzul, "TECNICO AZUL")), Linha("1071", Membro(kAzul, "AGENTE AZUL")), Linha("1066", kAzul),
          Linha("1069", kAzul), Linha("1070", kAzul)}},
        {"a prison team assisting both deprived of liberty and in conflict with the law", {}, {},
         azul([](TEquipe &e) {
             // Compared with the case before, the general population is turned off with "2" and
             // the two special ones are turned on. One of the two 1065 rows goes away, and 1064
             // appears.
             e.tp_equipe = QStringLiteral("49");
             e.tp_pop_assist_geral = QStringLiteral("2");
             e.tp_pop_assist_priv_liberdade = QStringLiteral("1");
             e.tp_pop_assist_conflito_lei = QStringLiteral("1");
             e.cd_tp_desativ = QStringLiteral("01");
         }),
         {Linha("1065", kAzul), Linha("1063", kAzul), Linha("1064", kAzul),
          Linha("1071", Membro(kAzul, "MEDICO AZUL")), Linha("1071", Membro(kAzul, "ENFERMEIRA AZUL")),
          Linha("1071", Membro(kAzul, "TECNICO AZUL")), Linha("1071", Membro(kAzul, "AGENTE AZUL")), Linha("1066", kAzul),
          Linha("1069", kAzul), Linha("1070", kAzul)}},
        {"a prison team assisting those deprived of liberty only", {}, {},
         azul([](TEquipe &e) {
             // With a single special population and no deactivation code neither 1065 nor 1064 is
             // left. What remains is due to the place, the members' occupations and the
             // composition.
             e.tp_equipe = QStringLiteral("49");
             e.tp_pop_assist_geral = QStringLiteral("2");
             e.tp_pop_assist_priv_liberdade = QStringLiteral("1");
         }),
         {Linha("1063", kAzul), Linha("1071", Membro(kAzul, "MEDICO AZUL")), Linha("1071", Membro(kAzul, "ENFERMEIRA AZUL")),
          Linha("1071", Membro(kAzul, "TECNICO AZUL")), Linha("1071", Membro(kAzul, "AGENTE AZUL")), Linha("1066", kAzul),
          Linha("1069", kAzul), Linha("1070", kAzul)}},
        {"a type 50 team with the general population and an unknown deactivation type", {}, {},
         azul([](TEquipe &e) {
             // The general population keeps the value loaded from the fixture. As with type 06, a
             // deactivation code without its description leaves the team active, so its rules are
             // applied.
             e.tp_equipe = QStringLiteral("50");
             e.cd_tp_desativ = QStringLiteral("01");
         }),
         {Linha("1081", kAzul), Linha("1082", kAzul), Linha("1083", kAzul), Linha("1087", kAzul), Linha("1088", kAzul)}},
        {"a preceptor of both programmes without a preceptor link",
         {QStringLiteral("insert into nprax089 (nu_cpf, co_municipio) values ('99999999999', '355030')"),
          QStringLiteral("insert into nprax096 (nu_cpf, co_municipio) values ('99999999999', '355030')")},
         {QStringLiteral("delete from nprax089"), QStringLiteral("delete from nprax096")},
         azul([](TEquipe &e) {
             // The identifier is the CPF 99999999999 padded to 16 digits, and that CPF is what the
             // two inserts put into nprax089 and nprax096. This ties the preceptor to both
             // programmes at once.
             e.co_prof_wux_preceptor = QStringLiteral("0000099999999999");
             e.co_volk_preceptor = QStringLiteral("2688573");
         }),
         {Linha("0961", kAzul), Linha("1014", kAzul), Linha("0960", kAzul), Linha("0958", kAzul)}},
        {"a preceptor with a preceptor link in the establishment",
         {QStringLiteral("update lprax021 set tp_preceptor = '1' where prof_id = '0000010000000001'")},
         {QStringLiteral("update lprax021 set tp_preceptor = '2' where prof_id = '0000010000000001'")},
         azul([](TEquipe &e) {
             // The update gives this professional a preceptor link, so 0960 is not raised. 0958
             // stays; it is absent in the member case where a team with a preceptor has a member
             // flagged as resident.
             e.co_prof_wux_preceptor = QStringLiteral("0000010000000001");
             e.co_volk_preceptor = QStringLiteral("2688573");
         }),
         {Linha("0958", kAzul)}},
    };
    // A failing case does not stop the loop, so one run reports on the whole table.
    for (const Caso &caso : casos)
        verifica(caso);
}

// Shared use is looked up in the base, so the rows are inserted directly and the establishment is
// not changed in memory.
TEST_F(RegrasEquipeTest, SupportUnitsAndVesselsSharedByActiveTeams)
{
    // Unit 001 is given to EQUIPE AZUL and EQUIPE VERDE, unit 002 to EQUIPE VERDE alone, and
    // vessel 07 to EQUIPE AZUL and EQUIPE AMARELA. Unit 002 is the control: used by one team, it
    // must raise nothing.
    executa({QStringLiteral("insert into lprax095 (cod_mun, cod_area, seq_equipe, cod_endcompl, unidade_id) values "
                            "('355030', '0001', '00000001', '001', '3550302688573')"),
             QStringLiteral("insert into lprax095 (cod_mun, cod_area, seq_equipe, cod_endcompl, unidade_id) values "
                            "('355030', '0001', '00000002', '001', '3550302688573')"),
             QStringLiteral("insert into lprax095 (cod_mun, cod_area, seq_equipe, cod_endcompl, unidade_id) values "
                            "('355030', '0001', '00000002', '002', '3550302688573')"),
             QStringLiteral("insert into lprax096 (cod_mun, cod_area, seq_equipe, nu_embarcacao) values "
                            "('355030', '0001', '00000001', '07')"),
             QStringLiteral("insert into lprax096 (cod_mun, cod_area, seq_equipe, nu_embarcacao) values "
                            "('355030', '0002', '00000001', '07')")});
    // Each team that shares something gets its own row, so one conflict gives two. The code of the
    // unit or vessel follows the team's name after a space.
    verifica({"the same support unit in two active teams, the same vessel in two", {}, {}, nullptr,
              {Linha("1176", kAzul + QStringLiteral(" 001")), Linha("1177", kAzul + QStringLiteral(" 07")),
               Linha("1176", kVerde + QStringLiteral(" 001")), Linha("1177", kAmarela + QStringLiteral(" 07"))}});
}

// Cases that change a member, or the type of EQUIPE AZUL and then a member. Rows of the members
// come in the order of the team's list and, in most cases with both, ahead of the rows on its
// composition.
TEST_F(RegrasEquipeTest, MemberRules)
{
    // Captures by value, so the returned function keeps the pointers and its own copy of f after
    // this lambda has ended. The pointers stay valid because the callers pass string literals.
    const auto membro = [](const char *equipe, const char *nome, std::function<void(TProfEquipe &)> f) {
        return [=](TContextoEstab &c) { f(Membro(c, QString::fromLatin1(equipe), QString::fromLatin1(nome))); };
    };
    // Changes the type of EQUIPE AZUL first and then applies the further change, if one is given.
    // The test of f is needed because calling an empty std::function throws.
    const auto tipo = [](const char *t, std::function<void(TContextoEstab &)> f = nullptr) {
        return [=](TContextoEstab &c) {
            Equipe(c, kAzul).tp_equipe = QLatin1String(t);
            if (f)
                f(c);
        };
    };
    // Identifications of the members of EQUIPE AZUL as the rows show them. VISITADOR is the name
    // that NovoMembro gives, so the last one matches only in cases that add a member.
    const QString medico = Membro(kAzul, "MEDICO AZUL"), enfermeira = Membro(kAzul, "ENFERMEIRA AZUL");
    const QString tecnico = Membro(kAzul, "TECNICO AZUL"), agente = Membro(kAzul, "AGENTE AZUL");
    const QString visitador = Membro(kAzul, "VISITADOR");
    const QList<Caso> casos = {
        {"an entry tomorrow", {}, {}, membro("EQUIPE AZUL", "MEDICO AZUL", [](TProfEquipe &m) { m.dt_entrada = Data(1); }),
         {Linha("0215", medico, "ENTRADA/DESLIGAMENTO")}},
        {"a departure before the team's activation", {}, {},
         membro("EQUIPE AZUL", "MEDICO AZUL", [](TProfEquipe &m) { m.dt_desligamento = QStringLiteral("01/01/2014"); }),
         {Linha("0215", medico, "ENTRADA/DESLIGAMENTO"), Linha("0245", medico, "COMPOSIÇÃO DE EQUIPE")}},
        {"a departure tomorrow", {}, {},
         membro("EQUIPE AZUL", "MEDICO AZUL", [](TProfEquipe &m) { m.dt_desligamento = Data(1); }),
         {Linha("0215", medico, "ENTRADA/DESLIGAMENTO")}},
        {"a micro-area used by two members",
         {QStringLiteral("update lprax038 set microarea = '04' where prof_id = '0000010000000003'")},
         {QStringLiteral("update lprax038 set microarea = '' where prof_id = '0000010000000003'")}, nullptr,
         {Linha("0213", tecnico, "MICROÁREA"), Linha("0213", agente, "MICROÁREA")}},
        {"a micro-area used by two members of an EAB team, checked twice",
         {QStringLiteral("update lprax038 set microarea = '04' where prof_id = '0000010000000003'")},
         {QStringLiteral("update lprax038 set microarea = '' where prof_id = '0000010000000003'")}, tipo("16"),
         {Linha("0213", tecnico, "MICROÁREA"), Linha("0213", tecnico, "MICROÁREA"), Linha("0213", agente, "MICROÁREA"),
          Linha("0213", agente, "MICROÁREA"), Linha("0651", kAzul), Linha("0652", kAzul), Linha("0659", kAzul), Linha("0669", kAzul)}},
        {"differentiated workloads 02 and 03 of a member without higher schooling", {}, {},
         membro("EQUIPE AZUL", "ENFERMEIRA AZUL",
                [](TProfEquipe &m) {
                    // One object serves for two entries, since append stores a copy. The first,
                    // 02, is stored before any hours are set; the second carries 03 with 8 hours.
                    TVolkCHDiferenciada d;
                    d.tp_chdifer = QStringLiteral("02");
                    m.CHDiferenciadas.append(d);
                    d.tp_chdifer = QStringLiteral("03");
                    d.cghoraoutr = QStringLiteral("8");
                    m.CHDiferenciadas.append(d);
                }),
         {Linha("0226", enfermeira), Linha("0216", enfermeira, "C. HOR. SEMANAL"), Linha("0157", enfermeira)}},
        {"a resident in a team without preceptor, of a type without residency", {}, {},
         [](TContextoEstab &c) {
             // Two things are wrong at once: the team has no preceptor, and type 04 takes no
             // residents. Hence two rows for the technician, 0955 and 0956.
             Equipe(c, kAzul).tp_equipe = QStringLiteral("04");
             Membro(c, kAzul, QStringLiteral("TECNICO AZUL")).FlResidente = QStringLiteral("1");
         },
         {Linha("0955", tecnico), Linha("0956", tecnico), Linha("0831", kAzul)}},
        {"a PROVAB doctor of another link type, municipality unknown, without workload 07", {}, {},
         membro("EQUIPE AZUL", "MEDICO AZUL", [](TProfEquipe &m) { m.FlProvab = QStringLiteral("1"); }),
         {Linha("0965", medico), Linha("0963", medico), Linha("0967", medico)}},
        {"a PROVAB resident with workload 07 of 6 hours", {}, {},
         [](TContextoEstab &c) {
             // The preceptor is the team's own nurse, who has no preceptor link, hence 0960 for
             // the team. For the doctor, 040100 as the link and an entry of workload 07 remove
             // 0965 and 0967 of the case before, while 6 hours raise 0968 and being a resident too
             // raises 0962.
             Equipe(c, kAzul).co_prof_wux_preceptor = QStringLiteral("0000010000000002");
             Equipe(c, kAzul).co_volk_preceptor = QStringLiteral("2688573");
             TProfEquipe &m = Membro(c, kAzul, QStringLiteral("MEDICO AZUL"));
             m.FlProvab = QStringLiteral("1");
             m.FlResidente = QStringLiteral("1");
             m.ind_vinc = QStringLiteral("040100");
             m.CoMunicipioProvab = QStringLiteral("355030");
             TVolkCHDiferenciada d;
             d.tp_chdifer = QStringLiteral("07");
             d.cghoraoutr = QStringLiteral("6");
             m.CHDiferenciadas.append(d);
         },
         {Linha("0960", kAzul), Linha("0962", medico), Linha("0963", medico), Linha("0968", medico)}},
        {"a Mais Médicos doctor outside a team of sub-type 03", {}, {},
         membro("EQUIPE AZUL", "MEDICO AZUL", [](TProfEquipe &m) { m.FlMaisMedicos = QStringLiteral("1"); }),
         {Linha("1004", medico)}},
        {"two Mais Médicos members not departed: the second raises 1174", {}, {},
         [](TContextoEstab &c) {
             // The limit is noticed while walking the members: the first passes, and the second,
             // met when one is already counted, gets 1174. 1004 is independent of that and is
             // raised for both.
             Membro(c, kAzul, QStringLiteral("MEDICO AZUL")).FlMaisMedicos = QStringLiteral("1");
             Membro(c, kAzul, QStringLiteral("ENFERMEIRA AZUL")).FlMaisMedicos = QStringLiteral("1");
         },
         {Linha("1004", medico), Linha("1174", enfermeira), Linha("1004", enfermeira)}},
        {"a member in the national list of CPFs",
         {QStringLiteral("insert into nprax064 (cpf) values ('10000000001')")}, {QStringLiteral("delete from nprax064")},
         nullptr, {Linha("0510", medico)}},
        {"a home visitor outside the minimum team of a community-agent team", {}, {},
         [](TContextoEstab &c) {
             // The old departure does not add the 0215 and 0245 that the doctor's early departure
             // raises above; 0565 is the only row for this visitor.
             NovoMembro(c, kAmarela, QStringLiteral("515120"), QStringLiteral("2"), QStringLiteral("30")).dt_desligamento =
                 QStringLiteral("01/01/2000");
         },
         {Linha("0565", Membro(kAmarela, "VISITADOR"))}},
        {"another member outside the minimum team", {}, {},
         [](TContextoEstab &c) { NovoMembro(c, kAzul, QStringLiteral("223505"), QStringLiteral("2"), QStringLiteral("3")); },
         {}},
        {"a home visitor of 30 hours", {}, {},
         [](TContextoEstab &c) { NovoMembro(c, kAzul, QStringLiteral("515120"), QStringLiteral("2"), QStringLiteral("30")); },
         {Linha("0553", visitador)}},
        {"a home visitor of 20 hours without complement", {}, {},
         [](TContextoEstab &c) { NovoMembro(c, kAzul, QStringLiteral("515120"), QStringLiteral("2"), QStringLiteral("20")); },
         {Linha("0557", visitador)}},
        {"a home visitor complemented by himself", {}, {},
         [](TContextoEstab &c) {
             // The complement points to the visitor's own identifier and occupation. As a
             // complement is given, 0557 for the missing one is not raised; the rows are about who
             // it is.
             TProfEquipe &m = NovoMembro(c, kAzul, QStringLiteral("515120"), QStringLiteral("2"), QStringLiteral("20"));
             m.prof_id_ch_compl = m.prof_id;
             m.cod_cbo_ch_compl = QStringLiteral("515120");
         },
         {Linha("0555", visitador), Linha("0556", visitador), Linha("0562", visitador)}},
        {"a home visitor complemented by a nurse of the team", {}, {},
         [](TContextoEstab &c) {
             // Identifier 0000010000000002 is the nurse of the same team, a real member but of
             // occupation 223505, not 515120. That gives 0558 in place of the 0555 and 0562 of the
             // case before, while 0556 stays.
             TProfEquipe &m = NovoMembro(c, kAzul, QStringLiteral("515120"), QStringLiteral("2"), QStringLiteral("20"));
             m.prof_id_ch_compl = QStringLiteral("0000010000000002");
             m.cod_cbo_ch_compl = QStringLiteral("223505");
         },
         {Linha("0558", visitador), Linha("0556", visitador)}},
        {"a home visitor of 30 hours who left seventy days ago", {}, {},
         [](TContextoEstab &c) {
             // Seventy days is past the window for this team's type, so the departure itself is
             // reported with 0245, and the rule on 30 hours is applied as well.
             NovoMembro(c, kAzul, QStringLiteral("515120"), QStringLiteral("2"), QStringLiteral("30")).dt_desligamento =
                 Data(-70);
         },
         {Linha("0245", visitador, "COMPOSIÇÃO DE EQUIPE"), Linha("0553", visitador)}},
        {"a home visitor of 30 hours who left ten days ago", {}, {},
         [](TContextoEstab &c) {
             // The same member, gone for ten days: a recent departure silences both the departure
             // row and 0553.
             NovoMembro(c, kAzul, QStringLiteral("515120"), QStringLiteral("2"), QStringLiteral("30")).dt_desligamento =
                 Data(-10);
         },
         {}},
        {"a home visitor who is in another team",
         {QStringLiteral("update lprax038 set cod_cbo = '515120', fl_equipeminima = '2' where prof_id = '0000010000000004'")},
         {QStringLiteral("update lprax038 set cod_cbo = '515105', fl_equipeminima = '1' where prof_id = '0000010000000004'")},
         [](TContextoEstab &c) {
             // The visitor of EQUIPE VERDE takes the identifier of the agent of EQUIPE AZUL, whose
             // stored row the SQL has turned into a home visitor outside the minimum team. Forty
             // hours keep 0553 and 0557 out of the result.
             TProfEquipe &m = NovoMembro(c, kVerde, QStringLiteral("515120"), QStringLiteral("2"), QStringLiteral("40"));
             m.prof_id = QStringLiteral("0000010000000004");
             // Takes the agent out of memory while his row stays in the base, where the look-up
             // finds him in the other team and raises 0561. The price is 0202, as EQUIPE AZUL is
             // now without its agent.
             Equipe(c, kAzul).Profissionais.removeLast();
         },
         {Linha("0202", kAzul, "COMPOSIÇÃO DE EQUIPE"), Linha("0561", Membro(kVerde, "VISITADOR"), "VOLK:2688573")}},
        {"dental occupations short of the associated establishment's 40 hours", {}, {},
         [](TContextoEstab &c) {
             // An associated establishment with 10 hours is set for the whole team, but the rows
             // go to the dentist and the dental assistant alone, six each and in the same order;
             // the other four members raise nothing.
             Equipe(c, kVerde).co_volk_uom = QStringLiteral("7654321");
             Equipe(c, kVerde).nu_ch_amb_uom = QStringLiteral("10");
         },
         {Linha("0844", Membro(kVerde, "DENTISTA VERDE")), Linha("0845", Membro(kVerde, "DENTISTA VERDE")),
          Linha("0847", Membro(kVerde, "DENTISTA VERDE")), Linha("0846", Membro(kVerde, "DENTISTA VERDE")),
          Linha("0768", Membro(kVerde, "DENTISTA VERDE")), Linha("0766", Membro(kVerde, "DENTISTA VERDE")),
          Linha("0844", Membro(kVerde, "AUXILIAR VERDE")), Linha("0845", Membro(kVerde, "AUXILIAR VERDE")),
          Linha("0847", Membro(kVerde, "AUXILIAR VERDE")), Linha("0846", Membro(kVerde, "AUXILIAR VERDE")),
          Linha("0768", Membro(kVerde, "AUXILIAR VERDE")), Linha("0766", Membro(kVerde, "AUXILIAR VERDE"))}},
        {"a family-health doctor of 40 hours in a type 24 team", {}, {}, tipo("24"), {Linha("0738", medico), Linha("0722", kAzul)}},
        {"a Mais Médicos doctor in a type 24 team counts 30 hours", {}, {},
         tipo("24", [](TContextoEstab &c) {
             // The doctor still has 40 hours, which raised 0738 in the case before. Counted as 30
             // because of the programme flag, they no longer do, and 1004 is left.
             Membro(c, kAzul, QStringLiteral("MEDICO AZUL")).FlMaisMedicos = QStringLiteral("1");
         }),
         {Linha("1004", medico), Linha("0722", kAzul)}},
        {"a Mais Médicos doctor in a type 33 team keeps his hours", {}, {},
         tipo("33", [](TContextoEstab &c) {
             // The same change under type 33 does not reduce the hours, so 0739 is raised beside
             // 1004.
             Membro(c, kAzul, QStringLiteral("MEDICO AZUL")).FlMaisMedicos = QStringLiteral("1");
         }),
         {Linha("1004", medico), Linha("0739", medico), Linha("0725", kAzul)}},
        {"a nurse of 30 hours in a type 24 team", {}, {},
         tipo("24", [](TContextoEstab &c) {
             // The doctor is set to 30 hours so that 0738 does not appear, and the 30 hours of the
             // nurse are then the one fault among the members.
             Membro(c, kAzul, QStringLiteral("MEDICO AZUL")).cg_horaamb = QStringLiteral("30");
             Membro(c, kAzul, QStringLiteral("ENFERMEIRA AZUL")).cg_horaamb = QStringLiteral("30");
         }),
         {Linha("0737", enfermeira), Linha("0722", kAzul)}},
        {"a nurse of 30 hours who left ten days ago in a type 24 team", {}, {},
         tipo("24", [](TContextoEstab &c) {
             // As above, but the nurse left ten days ago. A recent departure excuses her hours,
             // and 0737 is gone.
             Membro(c, kAzul, QStringLiteral("MEDICO AZUL")).cg_horaamb = QStringLiteral("30");
             TProfEquipe &m = Membro(c, kAzul, QStringLiteral("ENFERMEIRA AZUL"));
             m.cg_horaamb = QStringLiteral("30");
             m.dt_desligamento = Data(-10);
         }),
         {Linha("0722", kAzul)}},
        {"a nurse who left seventy days ago in a type 24 team", {}, {},
         tipo("24", [](TContextoEstab &c) {
             // Past the window the departure is itself the fault, reported for type 24 as 0938.
             // The team rules follow as before.
             Membro(c, kAzul, QStringLiteral("MEDICO AZUL")).cg_horaamb = QStringLiteral("30");
             Membro(c, kAzul, QStringLiteral("ENFERMEIRA AZUL")).dt_desligamento = Data(-70);
         }),
         {Linha("0938", enfermeira), Linha("0722", kAzul)}},
        {"a type 25 team without a dental chair",
         {QStringLiteral("update lprax020 set qtde_uso = 0 where cod_equip = '80'")},
         {QStringLiteral("update lprax020 set qtde_uso = 1 where cod_equip = '80'")},
         tipo("25", [](TContextoEstab &c) { Membro(c, kAzul, QStringLiteral("MEDICO AZUL")).cg_horaamb = QStringLiteral("30"); }),
         {Linha("0755", medico), Linha("0755", enfermeira), Linha("0755", tecnico), Linha("0755", agente),
          Linha("0722", kAzul), Linha("0720", kAzul), Linha("0719", kAzul),
          Linha("0207", Membro(kVerde, "MEDICO VERDE"), "ESTAB/M.EQUIPAMENTO"),
          Linha("0207", Membro(kVerde, "ENFERMEIRA VERDE"), "ESTAB/M.EQUIPAMENTO"),
          Linha("0207", Membro(kVerde, "TECNICO VERDE"), "ESTAB/M.EQUIPAMENTO"),
          Linha("0207", Membro(kVerde, "AGENTE VERDE"), "ESTAB/M.EQUIPAMENTO"),
          Linha("0207", Membro(kVerde, "DENTISTA VERDE"), "ESTAB/M.EQUIPAMENTO"),
          Linha("0207", Membro(kVerde, "AUXILIAR VERDE"), "ESTAB/M.EQUIPAMENTO")}},
        // The fixture establishment has its dental chair in use.
        {"a type 25 team in an establishment with a dental chair", {}, {},
         tipo("25", [](TContextoEstab &c) { Membro(c, kAzul, QStringLiteral("MEDICO AZUL")).cg_horaamb = QStringLiteral("30"); }),
         {Linha("0722", kAzul), Linha("0720", kAzul), Linha("0719", kAzul)}},
        {"a type 23 member of 10 hours", {}, {},
         tipo("23", [](TContextoEstab &c) { Membro(c, kAzul, QStringLiteral("TECNICO AZUL")).cg_horaamb = QStringLiteral("10"); }),
         {Linha("0873", tecnico)}},
        {"a type 23 member who left seventy days ago", {}, {},
         tipo("23", [](TContextoEstab &c) { Membro(c, kAzul, QStringLiteral("TECNICO AZUL")).dt_desligamento = Data(-70); }),
         {Linha("0712", tecnico)}},
        {"a type 22 member of 10 outpatient hours", {}, {},
         tipo("22", [](TContextoEstab &c) { Membro(c, kAzul, QStringLiteral("TECNICO AZUL")).cg_horaamb = QStringLiteral("10"); }),
         {Linha("0870", tecnico), Linha("0699", kAzul), Linha("0700", kAzul), Linha("0869", kAzul), Linha("0709", kAzul)}},
        {"a type 22 member with more than 60 minimum-team hours",
         {QStringLiteral("update lprax021 set cg_horaamb = 50, cghorahosp = 20 where prof_id = '0000010000000003'")},
         {QStringLiteral("update lprax021 set cg_horaamb = 40, cghorahosp = 0 where prof_id = '0000010000000003'")},
         tipo("22"), {Linha("1001", tecnico), Linha("0699", kAzul), Linha("0700", kAzul), Linha("0869", kAzul), Linha("0709", kAzul)}},
        {"an EAB nurse of 10 hours", {}, {},
         tipo("16", [](TContextoEstab &c) { Membro(c, kAzul, QStringLiteral("ENFERMEIRA AZUL")).cg_horaamb = QStringLiteral("10"); }),
         {Linha("0680", enfermeira), Linha("0651", kAzul), Linha("0652", kAzul), Linha("0659", kAzul), Linha("0669", kAzul)}},
        {"an EAB agent of 30 hours", {}, {},
         tipo("16", [](TContextoEstab &c) { Membro(c, kAzul, QStringLiteral("AGENTE AZUL")).cg_horaamb = QStringLiteral("30"); }),
         {Linha("0679", agente), Linha("0651", kAzul), Linha("0652", kAzul), Linha("0659", kAzul), Linha("0669", kAzul)}},
        {"an EAB member who left seventy days ago", {}, {},
         tipo("16", [](TContextoEstab &c) { Membro(c, kAzul, QStringLiteral("TECNICO AZUL")).dt_desligamento = Data(-70); }),
         {Linha("0684", tecnico), Linha("0651", kAzul), Linha("0652", kAzul), Linha("0659", kAzul), Linha("0669", kAzul)}},
        {"an EAB agent in the national base in another team and another occupation",
         {QStringLiteral("insert into lprax048 (cod_mun, cod_area, seq_equipe, cod_cbo, cpf_prof) values "
                         "('350950', '0009', '0009', '322245', '10000000004')")},
         {QStringLiteral("delete from lprax048")}, tipo("16"),
         {Linha("0660", agente), Linha("0663", agente), Linha("0678", agente), Linha("0651", kAzul), Linha("0652", kAzul), Linha("0659", kAzul), Linha("0669", kAzul)}},
        // The national base keeps four-digit team sequences: the member's
        // eight-digit team is never taken for the one listed there.
        {"a NASF nurse of 40 hours in another team of the national base",
         {QStringLiteral("insert into lprax048 (cod_mun, cod_area, seq_equipe, cod_cbo, cpf_prof) values "
                         "('355030', '0001', '0002', '223505', '10000000002')")},
         {QStringLiteral("delete from lprax048")}, tipo("06"),
         {Linha("0420", kAzul), Linha("0949", medico), Linha("0949", enfermeira), Linha("0551", enfermeira),
          Linha("0949", tecnico), Linha("0949", agente), Linha("0769", kAzul)}},
        {"an EAB doctor of sub-type 03 with 8 hours", {}, {},
         tipo("16", [](TContextoEstab &c) {
             // verifica also writes the sub-type and the occupation to the base before the rules
             // run. Sub-type 03 has codes of its own: 1175 for the hours, where the next case has
             // 0665, and 1007 for the team.
             Equipe(c, kAzul).co_sub_tipo_equipe = QStringLiteral("03");
             TProfEquipe &m = Membro(c, kAzul, QStringLiteral("MEDICO AZUL"));
             m.cod_cbo = QStringLiteral("225125");
             m.cg_horaamb = QStringLiteral("8");
         }),
         {Linha("1175", medico), Linha("1007", kAzul), Linha("0652", kAzul), Linha("0659", kAzul), Linha("0669", kAzul)}},
        {"an EAB doctor of 15 hours", {}, {},
         tipo("16", [](TContextoEstab &c) {
             // 225170 is the occupation added in SetUp. With it the 0651 that other type 16 cases
             // raise is absent, so the team's doctor is recognised; 15 hours are too few and raise
             // 0665.
             TProfEquipe &m = Membro(c, kAzul, QStringLiteral("MEDICO AZUL"));
             m.cod_cbo = QStringLiteral("225170");
             m.cg_horaamb = QStringLiteral("15");
         }),
         {Linha("0665", medico), Linha("0652", kAzul), Linha("0659", kAzul), Linha("0669", kAzul)}},
        {"an EAB dentist of 10 hours without a dental chair", {QStringLiteral("update lprax020 set qtde_uso = 0 where cod_equip = '80'")},
         {QStringLiteral("update lprax020 set qtde_uso = 1 where cod_equip = '80'")},
         tipo("19", [](TContextoEstab &c) {
             // The chair is taken out of use for the whole establishment, so EQUIPE VERDE, which
             // the case does not touch, raises 0207 for its six members. In EQUIPE AZUL 0688 goes
             // to the four members, and 0682 to the one made a dentist, for his 10 hours.
             TProfEquipe &m = Membro(c, kAzul, QStringLiteral("MEDICO AZUL"));
             m.cod_cbo = QStringLiteral("223208");
             m.cg_horaamb = QStringLiteral("10");
         }),
         {Linha("0688", medico), Linha("0682", medico), Linha("0688", enfermeira), Linha("0688", tecnico),
          Linha("0688", agente), Linha("0651", kAzul), Linha("0652", kAzul), Linha("0659", kAzul), Linha("0669", kAzul),
          Linha("0670", kAzul), Linha("0207", Membro(kVerde, "MEDICO VERDE"), "ESTAB/M.EQUIPAMENTO"),
          Linha("0207", Membro(kVerde, "ENFERMEIRA VERDE"), "ESTAB/M.EQUIPAMENTO"),
          Linha("0207", Membro(kVerde, "TECNICO VERDE"), "ESTAB/M.EQUIPAMENTO"),
          Linha("0207", Membro(kVerde, "AGENTE VERDE"), "ESTAB/M.EQUIPAMENTO"),
          Linha("0207", Membro(kVerde, "DENTISTA VERDE"), "ESTAB/M.EQUIPAMENTO"),
          Linha("0207", Membro(kVerde, "AUXILIAR VERDE"), "ESTAB/M.EQUIPAMENTO")}},
    };
    for (const Caso &caso : casos)
        verifica(caso);
}

// Calls the member rules directly, without the team loop, to read the state they leave. A
// departure is either recent or old, and the limit depends on the team's type.
TEST_F(RegrasEquipeTest, DepartureWindowsOfTheMinimumTeam)
{
    // dias counts from today, negative for the past. Seventy days is old for type 01 but recent
    // for type 50, so a single limit for the types would fail one of the two entries. A departure
    // today counts as recent.
    struct {
        const char *tipo;
        int dias;
        bool recente, antigo;
    } const casos[] = {
        {"01", -10, true, false}, {"01", -70, false, true}, {"50", -70, true, false},
        {"50", -80, true, false}, {"54", -100, false, true}, {"01", 0, true, false},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(std::string(caso.tipo) + " " + std::to_string(caso.dias));
        TContextoEstab c = contexto();
        TEquipe &e = Equipe(c, kAzul);
        e.tp_equipe = QLatin1String(caso.tipo);
        TProfEquipe &m = e.Profissionais[0];
        m.dt_desligamento = Data(caso.dias);
        // The state gathers what successive members add to it, so each entry needs a fresh one; a
        // reused state would carry flags and counts over from the entry before.
        TEstadoEquipe estado;
        ExecutaRegrasConsist(c.r, [&] { RegrasMembroPrimeiraParte(c, e, m, estado); });
        EXPECT_FALSE(c.r.Falhou) << c.r.Falha.toStdString();
        EXPECT_EQ(estado.DesligamentoRecente, caso.recente);
        EXPECT_EQ(estado.DesligamentoAntigo, caso.antigo);
        // A departed member of the minimum team is still counted, whether he left recently or long
        // ago.
        EXPECT_EQ(estado.QtdMembrosMinima, 1);
        // Member rows are stored as they are raised, and this loop does not go through verifica,
        // so it clears them itself.
        executa(QStringLiteral("delete from trprax02"));
    }
}

// Passes the members of one team through the member rules with a shared state and checks the
// totals that the team's composition is judged by.
TEST_F(RegrasEquipeTest, FamilyHealthMembersFeedTheTeamCounts)
{
    TContextoEstab c = contexto();
    TEquipe &e = Equipe(c, kAzul);
    e.tp_equipe = QStringLiteral("24");
    // Municipality 330330 is the one for which members count extra. It is set on the team in
    // memory only, as this test writes nothing back to the base.
    e.cod_mun = QStringLiteral("330330");
    e.Profissionais[0].cg_horaamb = QStringLiteral("30");
    TEstadoEquipe estado;
    ExecutaRegrasConsist(c.r, [&] {
        // One state for the four members, since the counts are sums over the team; a state for
        // each member would never exceed one person's share.
        for (TProfEquipe &m : e.Profissionais)
            RegrasMembroPrimeiraParte(c, e, m, estado);
    });
    EXPECT_FALSE(c.r.Falhou) << c.r.Falha.toStdString();
    EXPECT_EQ(estado.QtdMembrosMinima, 4);
    // The plain count of agents is untouched by the extra for the municipality, which goes into
    // QtdAcsEsf instead.
    EXPECT_EQ(estado.QtdAcsMinima, 1);
    // 36 for each member of the municipality, besides their own occupation.
    EXPECT_EQ(estado.QtdAcsEsf, 4 * 36 + 1);
    // 4 members × 36 = 144, plus 1 for the nurse herself, gives 145, the same total as for the
    // agents. The counts of doctors and of technicians below get no such addition and stay at 1.
    EXPECT_EQ(estado.QtdEnfermeirosEsf, 4 * 36 + 1);
    EXPECT_EQ(estado.QtdMedicosEsf, 1);
    EXPECT_EQ(estado.QtdTecAuxEnfermagemEsf, 1);
    EXPECT_FALSE(estado.FaltaMedico);
    EXPECT_FALSE(estado.FaltaEnfermeiro);
    EXPECT_FALSE(estado.FaltaAcs);
    EXPECT_FALSE(estado.FaltaTecAuxEnfermagem);
    // EQUIPE AZUL has a doctor, a nurse, a technician and an agent but no dentist, so this is the
    // one lack of the five that is reported.
    EXPECT_TRUE(estado.FaltaCirurgiaoDentista);
}

// In a team run the rows of that team carry its key; the other teams' rows
// carry "1"; team rows alone do not criticise the establishment, and each
// stands once in trprax02. The hospital's own rows are those of its
// family-health teams without the family-health services, which a general
// hospital cannot offer.
TEST_F(RegrasEquipeTest, TheTeamRunMarksItsOwnRows)
{
    // Two teams are left, one to be the run's team and one to compare with, and activation
    // tomorrow gives each exactly one row, 0214. The changes are made in the base before the load,
    // so the establishment read next has them.
    executa({QStringLiteral("delete from lprax037 where nm_referencia = 'EQUIPE AMARELA'"),
             QStringLiteral("update lprax037 set dt_ativacao = current_date + 1")});
    const TEstabelecimento e = fixture();
    ASSERT_EQ(e.Equipes.size(), 2);
    // The run's team is a copy handed over beside the establishment, so the rules must recognise
    // it by its key and not by its address.
    TEquipe equipe = e.Equipes[0];
    ASSERT_EQ(equipe.nm_referencia, kAzul);
    TContextoEstab c;
    c.est = e;
    c.equipe = equipe;
    // The key is given for the run's own team; for another team the result is empty, and that
    // team's rows are stored with "1".
    EXPECT_EQ(ChaveStatusEquipe(c, e.Equipes[0]), kChaveAzul);
    EXPECT_EQ(ChaveStatusEquipe(c, e.Equipes[1]), QString());

    const TArraytrprax02 r = RozoroveRegrasEstabelecimento(e, equipe, true);
    EXPECT_FALSE(r.Falhou) << r.Falha.toStdString();
    const QString nome = QStringLiteral("|HOSPITAL MUNICIPAL SAO JOSE");
    // The team rows come first, in the order of the teams, followed by the rows identified by the
    // hospital's name.
    EXPECT_EQ(codigos(r), (QStringList{QStringLiteral("0214|") + kAzul, QStringLiteral("0214|") + kVerde,
                                       QStringLiteral("0335") + nome, QStringLiteral("0183") + nome,
                                       QStringLiteral("0223") + nome}));
    // It is the hospital's own three rows that set this; the cases run by verifica have team rows
    // alone and expect it false.
    EXPECT_TRUE(r.TemCritica);
    // Of the five returned rows, the two of the teams are stored. They differ in name and in the
    // fourth part, the key for EQUIPE AZUL and "1" for EQUIPE VERDE.
    EXPECT_EQ(gravadas(), (QStringList{
                              QStringLiteral("0214|ATIVAÇÃO/DESATIVAÇÃO|EQUIPE AZUL|") + kChaveAzul
                                  + QStringLiteral("|MOD_EQUIP|") + QString::fromLatin1(kUnidade),
                              QStringLiteral("0214|ATIVAÇÃO/DESATIVAÇÃO|EQUIPE VERDE|1|MOD_EQUIP|")
                                  + QString::fromLatin1(kUnidade),
                          }));
}

// A check that cannot be completed: the rows raised before stay, the result
// says which step failed, and no row is taken for a finding.
TEST_F(RegrasEquipeTest, ALookUpThatFailsEndsTheCheckFailed)
{
    // The table is the list of CPFs consulted for a member, so the failure comes after the
    // team-level rules of EQUIPE AZUL, which leaves time for the 0214 provoked below to be raised.
    executa(QStringLiteral("drop table nprax064"));
    TContextoEstab c = contexto();
    Equipe(c, kAzul).dt_ativacao = Data(1);
    secaoEquipes(c);
    EXPECT_TRUE(c.r.Falhou);
    // The text names the step that could not be done together with its table, which is what tells
    // the user the check is incomplete rather than passed.
    EXPECT_EQ(c.r.Falha, QStringLiteral("CPF e CNPJ da base nacional (nprax064)"));
    EXPECT_EQ(linhas(c.r), QStringList{Linha("0214", kAzul, "ATIVAÇÃO/DESATIVAÇÃO")});
    EXPECT_EQ(conta(QStringLiteral("trprax02")), 1);
    // The failure is also expected to reach the messages that the fixture collects.
    EXPECT_FALSE(exibidas.isEmpty());
}

TEST_F(RegrasEquipeTest, ATeamRowThatCannotBeStoredEndsTheCheckFailed)
{
    // The constraint refuses rows of 0214 and lets others through, so storage fails at a chosen
    // point in the middle of the rules and not at the first row.
    executa(QStringLiteral("alter table trprax02 add constraint ck_sem_0214 check (ocorrencia <> '0214')"));
    TContextoEstab c = contexto();
    // The identifier rule runs before the activation rule: 0972 is raised and stored, and then
    // 0214 is refused.
    Equipe(c, kAzul).co_equipe = QStringLiteral("0000001016");
    Equipe(c, kAzul).dt_ativacao = Data(1);
    secaoEquipes(c);
    EXPECT_TRUE(c.r.Falhou);
    EXPECT_TRUE(c.r.Falha.contains(QLatin1String("0214"))) << c.r.Falha.toStdString();
    // The refused row is missing from the result as well, so the returned rows and the stored ones
    // still agree: one each.
    EXPECT_EQ(linhas(c.r), QStringList{Linha("0972", kAzul)});
    EXPECT_EQ(gravadas().size(), 1);
}

TEST_F(RegrasEquipeTest, ADateThatDoesNotConvertEndsTheCheckFailed)
{
    TContextoEstab c = contexto();
    // February has no 31st, so the text has the right form but is no date. The check must end as
    // failed, with no 0215 raised, instead of treating the entry as blank or as some other day.
    Membro(c, kAzul, QStringLiteral("MEDICO AZUL")).dt_entrada = QStringLiteral("31/02/2015");
    secaoEquipes(c);
    EXPECT_TRUE(c.r.Falhou);
    EXPECT_EQ(linhas(c.r), QStringList());
}
