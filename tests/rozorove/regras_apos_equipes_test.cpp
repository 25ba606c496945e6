// The establishment rules after the team loop: services against teams,
// accounts, unit types and identity; withholding, management, care,
// identification, duplicates, manager, cooperatives, professionals and the
// maintaining entity. The sections run directly on the fixture
// establishment with the facts that its lists give a general hospital.
#include "RegrasFixture.h"

#include "uControleRozorove.h"
#include "uRegrasEstab.h"

#include <QDate>

#include <functional>

namespace {

// Runs the two rule sections that come after the team loop and compares the rows they raise, in
// order, with expected lists. Each case takes a fresh context, changes a few fields or facts and
// runs one section, with L building the expected text and linhas the actual one. The facts are set
// by hand, so a case that changes a list must change the matching fact too. Look-up tests change
// the base between runs, and the last test breaks a table or a date to see the check end as
// failed. This name is the identification that most rows carry.
const QString kNome = QStringLiteral("HOSPITAL MUNICIPAL SAO JOSE");

// "code|section|identification" of a row (the trade name by default).
QString L(const char *codigo, const char *secao, const QString &identifica = kNome)
{
    // A row reads "0316|Serviços|HOSPITAL MUNICIPAL SAO JOSE". The section goes through fromUtf8
    // because of its accents; the code is plain digits.
    return QString::fromLatin1(codigo) + QLatin1Char('|') + QString::fromUtf8(secao) + QLatin1Char('|') + identifica;
}

// Gives the raised rows in the form that L builds. They stay in the order in which they were
// raised, so a rule that moves to another place in its section fails the comparison as well.
QStringList linhas(const TArraytrprax02 &r)
{
    QStringList l;
    for (const TTRPRAX02 &t : r.Registros)
        l << t.ocorrencia + QLatin1Char('|') + t.campo + QLatin1Char('|') + t.identifica;
    return l;
}

struct Caso {
    const char *nome;
    // Changes the context before the section runs. It gets the context by reference and may alter
    // the establishment's data as well as the recorded facts.
    std::function<void(TContextoEstab &)> muda;
    // Rows in the order in which the section raises them; an empty list means that the change must
    // raise nothing.
    QStringList esperado;
};

} // namespace

class AposEquipesTest : public RegrasTest {
protected:
    // The fixture as the drivers load it, with the facts that the earlier
    // sections record from its lists: waste handling, its management rows
    // (one of them of type 2), an outpatient installation, existing beds of
    // kind 1, one outpatient care row of the public system.
    TContextoEstab contexto()
    {
        TContextoEstab c;
        c.est = fixture();
        c.individual = true;
        // Fills in the open competence, which the section needs when it compares the end of a
        // teaching certificate in rule 0239.
        dmConsultas->BuscaCompetenciaAtual(false, c.competencia);
        TFatosEstab &f = c.f;
        f.PossuiRejeito = true;
        // These two follow the fixture's own list. They are computed once, so a case that replaces
        // Gestoes later has to set GestaoUnica itself.
        f.PossuiGestao = !c.est.Gestoes.isEmpty();
        f.GestaoUnica = c.est.Gestoes.size() == 1;
        f.PossuiProgTipo2 = true;
        f.PossuiLeitoExistente = f.PossuiLeitoTipo1 = true;
        f.PossuiInstalacao = f.PossuiInstAmbulatorial = true;
        f.PossuiAtendimento = f.PossuiAtend02 = true;
        f.QtdAtendimentos = 1;
        // These facts tell that there is care other than 05, 06 and 07. Cases for units that may
        // have just one of these kinds switch the matching fact off.
        f.PossuiAtendNao05 = f.PossuiAtendNao06 = f.PossuiAtendNao07 = true;
        // False stands for a hospital with public-system care. Cases set it to true to show that
        // rule 0014 then keeps quiet.
        f.SemConvenio01 = false;
        return c;
    }

    // Runs a section inside ExecutaRegrasConsist, which records a failure in c.r, and requires
    // that there was none. It also holds TemCritica to its meaning: set exactly when rows were
    // raised. The context comes by reference, so the caller can go on inspecting c.r.
    QStringList executaSecao(TSecaoEstab secao, TContextoEstab &c)
    {
        ExecutaRegrasConsist(c.r, [&] { secao(c); });
        EXPECT_FALSE(c.r.Falhou) << c.r.Falha.toStdString();
        EXPECT_EQ(c.r.TemCritica, !c.r.Registros.isEmpty());
        return linhas(c.r);
    }

    // Builds a new context for each case, so that neither changed facts nor raised rows carry over
    // to the next. The trace adds the case's name to a failure.
    void verificaCasos(TSecaoEstab secao, const QList<Caso> &casos)
    {
        for (const Caso &caso : casos) {
            SCOPED_TRACE(caso.nome);
            TContextoEstab c = contexto();
            caso.muda(c);
            EXPECT_EQ(executaSecao(secao, c), caso.esperado);
        }
    }

    // Only the management row of type 2 is left, as a cooperative keeps it.
    static void gestaoUnicaTipo2(TContextoEstab &c)
    {
        // The single row replaces the whole list, and GestaoUnica is set along with it because the
        // recorded facts do not follow the list by themselves.
        TGestao g;
        g.cod_prog = QStringLiteral("02");
        g.ind_EstMun = QStringLiteral("1");
        g.tp_prog = QStringLiteral("2");
        c.est.Gestoes = {g};
        c.f.GestaoUnica = true;
    }

    // Another establishment row of the base.
    void outroEstabelecimento(const QString &colunas, const QString &valores)
    {
        // The two texts must name columns and values in the same order. The identifier is fixed,
        // so the base holds one such row at a time; the callers use it to update or delete the
        // row.
        executa(QStringLiteral("insert into lprax004 (unidade_id, volk, nome_fanta, codmungest, statusmov, %1) "
                               "values ('3550302000001', '2000001', 'OUTRO', '355030', '1', %2)")
                    .arg(colunas, valores));
    }
};

TEST_F(AposEquipesTest, TheFixtureRaisesNothingInTheseSections)
{
    // The baseline for the case lists: since the untouched fixture raises nothing in either
    // section, a row found in a case comes from that case's change.
    for (TSecaoEstab secao : {SecaoAposEquipesServicosContas, SecaoAposEquipesGestaoMantenedora}) {
        TContextoEstab c = contexto();
        // Cases for the maintaining entity write to Mantenedoras[0], so exactly one entry has to
        // be there.
        ASSERT_EQ(c.est.Mantenedoras.size(), 1);
        EXPECT_EQ(executaSecao(secao, c), QStringList());
        EXPECT_FALSE(c.r.TemCritica);
    }
}

TEST_F(AposEquipesTest, ServicesTeamsAccountsAndUnitTypes)
{
    const auto conta = [](TContextoEstab &c, const char *banco, const char *agencia, const char *numero) {
        TContaCorrente cc;
        cc.cod_banco = QString::fromLatin1(banco);
        cc.num_agenc = QString::fromLatin1(agencia);
        cc.conta_cc = QString::fromLatin1(numero);
        // Adds to the accounts already there, so two calls give two account rows, as the case for
        // 0011 needs.
        c.est.ContasCorrentes << cc;
    };
    // The account cases need a CNPJ, because an account without CNPJ and CPF raises 0011 and would
    // blur their lists. This number passes the check digits; the same one ending in 82 is the bad
    // sample for 0064.
    const auto comCnpj = [](TContextoEstab &c) { c.est.cnpj = QStringLiteral("11222333000181"); };
    // Both days are taken from the current date, so the licence cases keep their meaning whenever
    // the tests run. The text has the day/month/year form of the field.
    const QString ontem = QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QList<Caso> casos = {
        // Services against teams and management.
        {"0316", [](auto &c) { c.f.PossuiServ100 = true; }, {L("0316", "Serviços")}},
        {"0316 with a team of 50 to 54", [](auto &c) { c.f.PossuiServ100 = c.f.PossuiEquipeTipo50a54 = true; }, {}},
        {"0457", [](auto &c) { c.f.TipoSubtipo = QStringLiteral("72001"); }, {L("0457", "Estabelecimento")}},
        {"0533", [](auto &c) { c.f.TipoSubtipo = QStringLiteral("39003"); }, {L("0533", "Estabelecimento")}},
        {"0533 with 123/007", [](auto &c) { c.f.TipoSubtipo = QStringLiteral("39003"); c.f.PossuiServ123_007 = true; },
         {}},
        {"0217", [](auto &c) { c.f.PossuiEquipeTipo05 = true; }, {L("0217", "Serviços")}},
        {"0333", [](auto &c) { c.f.PossuiServ102_001 = c.f.PossuiEquipeRozoroventeTipo04 = true; },
         {L("0333", "Serviços")}},
        {"0335", [](auto &c) { c.f.PossuiEquipeTipo01a03 = true; }, {L("0335", "Serviços")}},
        {"0431",
         [](auto &c) { c.f.PossuiServ101 = c.f.PossuiServ101_001 = c.f.PossuiEquipeTipo01 = c.f.PossuiEquipeTipo01a03 = true; },
         {L("0431", "Mód. Conjunto")}},
        {"0431 one clean team of type 01 is enough",
         [](auto &c) {
             c.f.PossuiServ101 = c.f.PossuiServ101_001 = c.f.PossuiEquipeTipo01 = c.f.PossuiEquipeTipo01a03 = true;
             // This flag is the one difference from the case for 0431 above, so it alone takes the
             // row away: the other flag says that there is a team of type 01, this one that such a
             // team passed its own check.
             c.f.PossuiEquipeRozoroventeTipo01 = true;
         },
         {}},
        {"0432",
         [](auto &c) { c.f.PossuiServ101 = c.f.PossuiServ101_002 = c.f.PossuiEquipeTipo02 = c.f.PossuiEquipeTipo01a03 = true; },
         {L("0432", "Mód. Conjunto")}},
        {"0433",
         [](auto &c) { c.f.PossuiServ101 = c.f.PossuiServ101_003 = c.f.PossuiEquipeTipo03 = c.f.PossuiEquipeTipo01a03 = true; },
         {L("0433", "Mód. Conjunto")}},
        {"0434", [](auto &c) { c.f.PossuiServ102_001 = c.f.PossuiEquipeTipo04 = true; }, {L("0434", "Mód. Conjunto")}},
        {"0435 by 147/001", [](auto &c) { c.f.PossuiServ147_001 = c.f.PossuiEquipeTipo06 = true; },
         {L("0435", "Mód. Conjunto"), L("0939", "Serviço Esp")}},
        {"0435 by 147/003, no consortium", [](auto &c) { c.f.PossuiServ147_003 = c.f.PossuiEquipeTipo06 = true; },
         {L("0435", "Mód. Conjunto"), L("0939", "Serviço Esp")}},
        {"0436", [](auto &c) { c.f.PossuiServ147_002 = c.f.PossuiEquipeTipo07 = true; },
         {L("0436", "Mód. Conjunto"), L("0939", "Serviço Esp")}},
        {"0520", [](auto &c) { c.f.PossuiServ102_002 = c.f.PossuiEquipeTipo10 = true; }, {L("0520", "Mód. Conjunto")}},
        {"0611", [](auto &c) { c.f.PossuiServ101_004 = c.f.PossuiEquipeTipo12 = true; }, {L("0611", "Mód. Conjunto")}},
        {"0612", [](auto &c) { c.f.PossuiServ101_005 = c.f.PossuiEquipeTipo13 = true; }, {L("0612", "Mód. Conjunto")}},
        {"0613", [](auto &c) { c.f.PossuiServ101_006 = c.f.PossuiEquipeTipo14 = true; }, {L("0613", "Mód. Conjunto")}},
        {"0614", [](auto &c) { c.f.PossuiServ101_007 = c.f.PossuiEquipeTipo15 = true; }, {L("0614", "Mód. Conjunto")}},
        {"0523", [](auto &c) { c.f.PossuiServ102_003 = c.f.PossuiEquipeTipo11 = true; }, {L("0523", "Mód. Conjunto")}},
        {"0034",
         [](auto &c) {
             // Service 141/002 meets sphere 04 here. Sphere 04 also brings 0476 for unit type 67
             // and 0478 for type 71 in the next cases, there without any service fact.
             c.f.PossuiServ141_002 = true;
             c.est.cod_esfadm = QStringLiteral("04");
         },
         {L("0034", "Serviços")}},
        {"0476", [](auto &c) { c.est.tp_unid_id = QStringLiteral("67"); c.est.cod_esfadm = QStringLiteral("04"); },
         {L("0476", "Serviços")}},
        {"0478", [](auto &c) { c.est.tp_unid_id = QStringLiteral("71"); c.est.cod_esfadm = QStringLiteral("04"); },
         {L("0478", "Serviços")}},
        {"0167", [](auto &c) { c.est.tp_unid_id = QStringLiteral("61"); }, {L("0167", "CENTRO DE PARTO")}},
        {"0167 with 112/005", [](auto &c) { c.est.tp_unid_id = QStringLiteral("61"); c.f.PossuiServ112_005 = true; }, {}},
        // Bank accounts.
        {"0014", [&](auto &c) { comCnpj(c); c.est.nivel_dep = QStringLiteral("1"); conta(c, "", "", ""); },
         {L("0014", "Vínculo")}},
        {"0014 not without public-system care",
         [&](auto &c) {
             comCnpj(c);
             c.est.nivel_dep = QStringLiteral("1");
             // An empty account at dependence level 1 raises 0014 in the case above; this one
             // fact, no public-system care, takes it away.
             c.f.SemConvenio01 = true;
             conta(c, "", "", "");
         },
         {}},
        {"0013", [&](auto &c) { comCnpj(c); conta(c, "104", "", "123"); }, {L("0013", "Vínculo")}},
        {"0013 a blank is not empty", [&](auto &c) { comCnpj(c); conta(c, "104", " ", "123"); }, {}},
        {"0009", [&](auto &c) { comCnpj(c); conta(c, "001", "ABCD", ""); }, {L("0013", "Vínculo"), L("0009", "ABCD")}},
        {"0010", [&](auto &c) { comCnpj(c); conta(c, "001", "", "ABCDEFGH"); },
         {L("0013", "Vínculo"), L("0010", "ABCDEFGH")}},
        {"0009 and 0010 only for bank 001", [&](auto &c) { comCnpj(c); conta(c, "104", "ABCD", "ABCDEFGH"); }, {}},
        {"0011 once per account row",
         [&](auto &c) {
             // No CNPJ is set in this case, and two complete accounts give two equal rows: the
             // rule counts accounts, not establishments.
             conta(c, "104", "0238", "12345");
             conta(c, "237", "0001", "99999");
         },
         {L("0011", "Cnpj/CPF"), L("0011", "Cnpj/CPF")}},
        // Licence, unit types and modules.
        {"0455",
         [](auto &c) {
             c.f.PossuiAtend01 = true;
             c.f.PossuiProgTipo2 = false;
             // TipoSubtipo joins unit type and sub-type in one text, 72 and 003. The separate
             // field tp_unid_id keeps the fixture's 05, so this case reaches the rule by the
             // joined value alone.
             c.f.TipoSubtipo = QStringLiteral("72003");
         },
         {L("0455", "Estabelecimento")}},
        {"0007 licence number",
         [](auto &c) { c.est.tp_unid_id = QStringLiteral("60"); c.est.num_alvara = QStringLiteral("123"); },
         {L("0007", "Cod zoq/Alv./Client.")}},
        {"0007 licence valid today",
         [&](auto &c) {
             c.est.tp_unid_id = QStringLiteral("60");
             c.est.num_alvara = QStringLiteral("123");
             // The last day still counts as valid, so a licence that ends today raises 0007 for
             // type 60, just like a number without any date in the case above.
             c.est.dt_val_lic_sani = hoje;
         },
         {L("0007", "Cod zoq/Alv./Client.")}},
        {"0007 licence expired yesterday",
         [&](auto &c) {
             c.est.tp_unid_id = QStringLiteral("60");
             c.est.num_alvara = QStringLiteral("123");
             // One day later the licence has run out, and the number that is still filled in no
             // longer raises 0007. The two cases together fix the boundary between today and
             // yesterday.
             c.est.dt_val_lic_sani = ontem;
         },
         {}},
        {"0007 client code", [](auto &c) { c.est.tp_unid_id = QStringLiteral("60"); c.est.cod_client = QStringLiteral("01"); },
         {L("0007", "Cod zoq/Alv./Client.")}},
        {"0301", [](auto &c) { c.est.Quimioterapia.unidade_id = c.est.unidade_id; }, {L("0301", "Mód Conjunto")}},
        {"0301 with the service",
         [](auto &c) {
             // Setting the record's unidade_id is what marks chemotherapy data as present; left
             // empty, as in the fixture, there is no such record. The service fact in the next
             // line then takes 0301 away.
             c.est.Quimioterapia.unidade_id = c.est.unidade_id;
             c.f.PossuiServ132OuClass005Caract1ou3 = true;
         },
         {}},
        {"0302", [](auto &c) { c.est.Dialise.unidade_id = c.est.unidade_id; }, {L("0302", "Mód Conjunto")}},
        {"0370", [](auto &c) { c.est.status_estab = QStringLiteral("4"); }, {L("0370", "Estabelecimento")}},
        {"0464", [](auto &c) { c.f.PossuiServ149Wux = true; }, {L("0464", "Estabelecimento")}},
        {"0464 with an accreditation 24xx", [](auto &c) { c.f.PossuiServ149Wux = c.f.PossuiHab2401a2424 = true; }, {}},
        // Secretariats.
        {"0540 and 0542",
         [](auto &c) {
             // The sphere is left at the fixture's 03, and services 141/001 to 003 in a
             // secretariat of sub-type 001 raise two rows at once, 0540 before 0542.
             c.est.tp_unid_id = QStringLiteral("68");
             c.f.TipoSubtipo = QStringLiteral("68001");
             c.f.PossuiServ141_001a003 = true;
         },
         {L("0540", "Estabelecimento"), L("0542", "Estabelecimento")}},
        {"0544",
         [](auto &c) {
             // Compared with the first secretariat case, the sphere moves to 02, the sub-type to
             // 003, and public-system care 05 and 06 are added; the result is 0544 alone.
             c.est.tp_unid_id = QStringLiteral("68");
             c.est.cod_esfadm = QStringLiteral("02");
             c.f.TipoSubtipo = QStringLiteral("68003");
             c.f.PossuiServ141_001a003 = c.f.PossuiAtend05Wux = c.f.PossuiAtend06Wux = true;
         },
         {L("0544", "Estabelecimento")}},
        {"0546",
         [](auto &c) {
             // Sub-type 004 with care 05 but without 06 is enough for 0546; the sphere stays at
             // the fixture's 03.
             c.est.tp_unid_id = QStringLiteral("68");
             c.f.TipoSubtipo = QStringLiteral("68004");
             c.f.PossuiServ141_001a003 = c.f.PossuiAtend05Wux = true;
         },
         {L("0546", "Estabelecimento")}},
        {"0543",
         [](auto &c) {
             // The same sphere and care facts as in the case for 0544, but with sub-type 002 and
             // services of group 104 in place of 141: the row becomes 0543.
             c.est.tp_unid_id = QStringLiteral("68");
             c.est.cod_esfadm = QStringLiteral("02");
             c.f.TipoSubtipo = QStringLiteral("68002");
             c.f.PossuiServ104_001_002_005 = c.f.PossuiAtend05Wux = c.f.PossuiAtend06Wux = true;
         },
         {L("0543", "Estabelecimento")}},
        {"0547",
         [](auto &c) {
             // Care 07 takes the place of 05 and 06 here. With services of group 104 and sub-type
             // 003 this gives 0547.
             c.est.tp_unid_id = QStringLiteral("68");
             c.f.TipoSubtipo = QStringLiteral("68003");
             c.f.PossuiServ104_001_002_005 = c.f.PossuiAtend07Wux = true;
         },
         {L("0547", "Estabelecimento")}},
        {"secretariat whose services mix both kinds",
         [](auto &c) {
             c.est.tp_unid_id = QStringLiteral("68");
             c.est.cod_esfadm = QStringLiteral("02");
             c.f.TipoSubtipo = QStringLiteral("68001");
             // The facts with "Nao" say that there are services outside the kind as well. With
             // both kinds mixed with others, neither group of secretariat rules applies and the
             // list stays empty.
             c.f.PossuiServ141_001a003 = c.f.PossuiServNao141_001a003 = true;
             c.f.PossuiServ104_001_002_005 = c.f.PossuiServNao104_001_002_005 = true;
         },
         {}},
        // Identity, address and region.
        {"0460", [](auto &c) { c.f.PossuiRegra7112 = c.f.PossuiRegraNao7112 = true; }, {L("0460", "Estabelecimento")}},
        {"0356", [](auto &c) { c.est.tp_unid_id = QStringLiteral("70"); c.est.cod_esfadm = QStringLiteral("04"); },
         {L("0356", "Estabelecimento")}},
        {"0453 and 0450 outside the Legal Amazon", [](auto &c) { c.f.PossuiEquipeTipo09 = true; },
         {L("0453", "Equipes"), L("0450", "Equipes")}},
        {"0453 of sub-type 72003", [](auto &c) {
             // The case above raises 0453 and 0450 from the team fact alone. With sub-type 72003
             // and no programme of type 2, the same team of type 09 leaves 0453 by itself.
             c.f.PossuiEquipeTipo09 = true;
             c.f.PossuiProgTipo2 = false;
             c.f.TipoSubtipo = QStringLiteral("72003");
         },
         {L("0453", "Equipes")}},
        {"0442", [](auto &c) { c.f.PossuiServ152_002 = true; }, {L("0442", "Serviços")}},
        {"0442 not inside the Legal Amazon",
         [](auto &c) { c.f.PossuiServ152_002 = true; c.est.codmungest = QStringLiteral("150140"); }, {}},
        {"0452", [](auto &c) {
             c.f.PossuiEquipeTipo08 = true;
             c.f.PossuiProgTipo2 = false;
             c.f.TipoSubtipo = QStringLiteral("72004");
             // Moves the managing municipality into the Legal Amazon. The fixture's own
             // municipality, 355030, lies outside it, which the next case uses.
             c.est.codmungest = QStringLiteral("150140");
         },
         {L("0452", "Equipes")}},
        {"0452 not outside the Legal Amazon",
         [](auto &c) {
             // The same facts as in the case above without the change of municipality. Neither
             // 0452 is raised nor 0450, which a team of type 08 does raise at the fixture's own
             // unit type in the case that follows.
             c.f.PossuiEquipeTipo08 = true;
             c.f.PossuiProgTipo2 = false;
             c.f.TipoSubtipo = QStringLiteral("72004");
         },
         {}},
        {"0450", [](auto &c) { c.f.PossuiEquipeTipo08 = true; }, {L("0450", "Equipes")}},
        // Services against the active and the clean teams.
        {"0183 under its group's section",
         [](auto &c) { c.f.PossuiServ101 = c.f.PossuiEquipeTipo01 = c.f.PossuiEquipeTipo01a03 = true; },
         {L("0183", "MOD.CONJ/IDENTIFICAÇÃO")}},
        {"0223", [](auto &c) { c.f.PossuiServ101 = c.f.PossuiEquipeTipo02 = c.f.PossuiEquipeTipo01a03 = true; },
         {L("0223", "Equipe")}},
        {"0224", [](auto &c) { c.f.PossuiServ101 = c.f.PossuiEquipeTipo03 = c.f.PossuiEquipeTipo01a03 = true; },
         {L("0224", "Equipe")}},
        {"0357", [](auto &c) { c.f.PossuiLeito84 = true; }, {L("0357", "Leitos")}},
        {"0357 not for type 70",
         [](auto &c) { c.f.PossuiLeito84 = true; c.est.tp_unid_id = QStringLiteral("70"); c.est.cod_esfadm = QStringLiteral("03"); },
         {}},
        {"0395", [](auto &c) { c.f.PossuiServ147_001 = c.f.PossuiEquipeRozoroventeTipo06 = true; },
         {L("0395", "Serviço Esp"), L("0939", "Serviço Esp")}},
        {"0522", [](auto &c) { c.f.PossuiServ102_003 = c.f.PossuiEquipeRozoroventeTipo11 = true; }, {L("0522", "Serviço Esp")}},
        {"0607", [](auto &c) { c.f.PossuiServ101_004 = c.f.PossuiEquipeRozoroventeTipo12 = true; }, {L("0607", "Serviço Esp")}},
        {"0608", [](auto &c) { c.f.PossuiServ101_005 = c.f.PossuiEquipeRozoroventeTipo13 = true; }, {L("0608", "Serviço Esp")}},
        {"0609", [](auto &c) { c.f.PossuiServ101_006 = c.f.PossuiEquipeRozoroventeTipo14 = true; }, {L("0609", "Serviço Esp")}},
        {"0610", [](auto &c) { c.f.PossuiServ101_007 = c.f.PossuiEquipeRozoroventeTipo15 = true; }, {L("0610", "Serviço Esp")}},
        {"0519", [](auto &c) { c.f.PossuiServ102_002 = c.f.PossuiEquipeRozoroventeTipo10 = true; }, {L("0519", "Serviço Esp")}},
        {"0783", [](auto &c) { c.f.PossuiServ101_012 = c.f.PossuiEquipeRozoroventeTipo39 = true; }, {L("0783", "Mód. Conjunto")}},
        {"0784", [](auto &c) { c.f.PossuiServ101_012 = c.f.PossuiEquipeTipo39 = true; }, {L("0784", "Serviço Esp")}},
        {"0785", [](auto &c) { c.f.PossuiEquipeTipo39 = true; }, {L("0785", "Equipe")}},
        {"0939", [](auto &c) { c.f.PossuiServ147_004 = true; }, {L("0939", "Serviço Esp")}},
        {"0939 not for type 02", [](auto &c) { c.f.PossuiServ147_004 = true; c.est.tp_unid_id = QStringLiteral("02"); }, {}},
        {"0927", [](auto &c) { c.f.PossuiServ107_001_002_003_007 = true; }, {L("0927", "Estabelecimentos")}},
        {"0928", [](auto &c) { c.f.PossuiServ123_001a006_009 = true; }, {L("0928", "Estabelecimentos")}},
        {"0978", [](auto &c) { c.f.QtdServ103 = 2; }, {L("0978", "Estabelecimentos")}},
        {"0978 not for one row", [](auto &c) { c.f.QtdServ103 = 1; }, {}},
        {"0397", [](auto &c) { c.f.PossuiEquipeTipo06 = true; }, {L("0397", "Serviço Esp")}},
        {"0396", [](auto &c) { c.f.PossuiServ147_002 = c.f.PossuiEquipeRozoroventeTipo07 = true; },
         {L("0939", "Serviço Esp"), L("0396", "Serviço Esp")}},
        {"0521", [](auto &c) { c.f.PossuiEquipeTipo10 = true; }, {L("0521", "Equipe")}},
        {"0524", [](auto &c) { c.f.PossuiEquipeTipo11 = true; }, {L("0524", "Equipe")}},
        {"0615", [](auto &c) { c.f.PossuiEquipeTipo12 = true; }, {L("0615", "Equipe")}},
        {"0616", [](auto &c) { c.f.PossuiEquipeTipo13 = true; }, {L("0616", "Equipe")}},
        {"0617", [](auto &c) { c.f.PossuiEquipeTipo14 = true; }, {L("0617", "Equipe")}},
        {"0618", [](auto &c) { c.f.PossuiEquipeTipo15 = true; }, {L("0618", "Equipe")}},
        {"0398", [](auto &c) { c.f.PossuiEquipeTipo07 = true; }, {L("0398", "Serviço Esp")}},
    };
    verificaCasos(SecaoAposEquipesServicosContas, casos);
}

TEST_F(AposEquipesTest, LookUpsOfTheFirstSection)
{
    // 0437: a consortium of the managing municipality seated elsewhere; a
    // consortium seated in it does not count.
    executa(QStringLiteral("insert into lprax063 (cod_mun_sede, cod_mun_consorcio) values ('355030', '355030')"));
    // Builds its context anew at each call, so the two runs differ only by the rows added to
    // lprax063 in between.
    const auto consorcio = [&] {
        TContextoEstab c = contexto();
        // The team of type 06 is also marked as having passed its check; without that the service
        // 147/003 would raise 0435, as the case list shows.
        c.f.PossuiServ147_003 = c.f.PossuiEquipeTipo06 = c.f.PossuiEquipeRozoroventeTipo06 = true;
        return executaSecao(SecaoAposEquipesServicosContas, c);
    };
    // 0939 comes from service 147/003 itself and appears in both runs. The consortium seated in
    // 355030, the managing municipality itself, adds nothing to it.
    EXPECT_EQ(consorcio(), QStringList{L("0939", "Serviço Esp")});
    executa(QStringLiteral("insert into lprax063 (cod_mun_sede, cod_mun_consorcio) values ('350950', '355030')"));
    // The second consortium is seated in 350950 and includes 355030, so 0437 is raised now, ahead
    // of 0939.
    EXPECT_EQ(consorcio(), (QStringList{L("0437", "Mód. Conjunto"), L("0939", "Serviço Esp")}));

    // 0356: the registry number listed in nprax074.
    executa(QStringLiteral("insert into nprax074 (volk) values ('2688573')"));
    // Unit type 70 in sphere 04 raises 0356 in the case list. Here the fixture's registry number
    // 2688573 is in nprax074, and the same change raises nothing.
    TContextoEstab c = contexto();
    c.est.tp_unid_id = QStringLiteral("70");
    c.est.cod_esfadm = QStringLiteral("04");
    EXPECT_EQ(executaSecao(SecaoAposEquipesServicosContas, c), QStringList());

    // 0019: another active establishment with the CPF at the same address.
    outroEstabelecimento(QStringLiteral("cod_cep, cpf, complement, numero, bairro, logradouro, cd_motivo_desab"),
                         QStringLiteral("'01301000', '11144477735', '', '100', 'CERQUEIRA CESAR', 'OUTRA RUA', ''"));
    // The added row shares the CPF and gives postcode, number and district. Its street is entered
    // as "OUTRA RUA" and 0019 is still expected.
    TContextoEstab d = contexto();
    d.est.cpf = QStringLiteral("11144477735");
    EXPECT_EQ(executaSecao(SecaoAposEquipesServicosContas, d), QStringList{L("0019", "CNPJ")});
}

TEST_F(AposEquipesTest, WithholdingManagementCareAndIdentification)
{
    // Gives the identification of the rows that name the unit type instead of the trade name, for
    // example "tipo 05".
    const auto tipo = [](const char *tp) { return QStringLiteral("tipo ") + QString::fromLatin1(tp); };
    // A unit type without beds or a management row of type 2.
    const auto semLeitos = [](TContextoEstab &c, const char *tp) {
        // The fixture's facts belong to a general hospital and would bring rows of their own for
        // other types: 0058 for type 02 with a programme of type 2, or 0049 for type 42 with an
        // installation. With them off, the case shows just its own rule.
        c.est.tp_unid_id = QString::fromLatin1(tp);
        c.f.PossuiProgTipo2 = c.f.PossuiLeitoExistente = c.f.PossuiLeitoTipo1 = c.f.PossuiInstalacao = false;
    };
    // A cooperative that breaks none of its rules.
    const auto cooperativa = [](TContextoEstab &c) {
        // Type 60 by itself raises eight rows with the hospital's facts, as the long case below
        // shows. These settings take the causes away together, so a later case can break one rule
        // and expect just that row.
        c.est.tp_unid_id = QStringLiteral("60");
        // An empty turn of service raises 0123 for the hospital, but a cooperative must have none:
        // a filled one gives it 0146.
        c.est.cod_turnat.clear();
        c.est.cod_natorg = QStringLiteral("09");
        c.est.cod_esfadm = QStringLiteral("04");
        c.est.reten_trib = QStringLiteral("11");
        c.f.PossuiLeitoExistente = c.f.PossuiAtendNao05 = c.f.PossuiInstalacao = false;
        gestaoUnicaTipo2(c);
    };
    // A secretariat that breaks none of its rules.
    const auto secretaria = [&](TContextoEstab &c) {
        semLeitos(c, "68");
        // The count and the list are set together, since the facts do not follow the list. A
        // secretariat without exactly one sub-type would raise 0286.
        c.f.QtdSubtipos = 1;
        TSubTipoUnidade s;
        s.cd_subtipo = QStringLiteral("003");
        c.est.SubTiposUnidade = {s};
    };
    const auto dialise = [](TContextoEstab &c, const char *neuro, const char *diretor) {
        // The identifier makes the dialysis record count as present, and then both CPFs are
        // required. An empty one or a blank gives 0123; without a record, a filled but invalid CPF
        // gives 0068 or 0069.
        c.est.Dialise.unidade_id = c.est.unidade_id;
        c.est.Dialise.cpf_neuro = QString::fromLatin1(neuro);
        c.est.Dialise.cpf_direto = QString::fromLatin1(diretor);
    };
    const QList<Caso> casos = {
        // Philanthropy, withholding, beds and unit types.
        {"0228", [](auto &c) { c.est.Fl_Adesao_Filantrop = QStringLiteral("1"); }, {L("0228", "Estab.")}},
        {"0230", [](auto &c) { c.f.PossuiMeta7003 = true; }, {L("0230", "Metas")}},
        {"0035", [](auto &c) { c.est.reten_trib = QStringLiteral("11"); }, {L("0035", "Retenção Trib.")}},
        {"0036 and 0063",
         [](auto &c) {
             // Sphere 04 with the fixture's withholding code 10 raises two rows. The second names
             // the sphere instead of the trade name, so its identification is given in full.
             c.est.cod_esfadm = QStringLiteral("04");
             c.est.cod_natorg = QStringLiteral("10");
         },
         {L("0036", "Retenção Trib"), L("0063", "Retenção", QStringLiteral("Esfera : 04"))}},
        {"0044",
         [](auto &c) {
             // Hospitalisation with the bed fact 10 and no bed of kind 1 raises 0044. The next
             // case adds an installation of sub-type 02 to the same facts and the row goes away.
             c.f.PossuiAtend01 = c.f.PossuiLeito10 = true;
             c.f.PossuiLeitoTipo1 = false;
         },
         {L("0044", "Leitos")}},
        {"0044 with an installation of sub-type 02",
         [](auto &c) {
             c.f.PossuiAtend01 = c.f.PossuiLeito10 = c.f.PossuiInstSubtipo02 = true;
             c.f.PossuiLeitoTipo1 = false;
         },
         {}},
        {"0045", [](auto &c) { c.f.PossuiAtend01 = c.f.PossuiLeitoTipo1 = true; }, {L("0045", "Leitos")}},
        {"0045 with an installation of sub-type 01",
         [](auto &c) { c.f.PossuiAtend01 = c.f.PossuiLeitoTipo1 = c.f.PossuiInstSubtipo01 = true; }, {}},
        {"0227", [](auto &c) { c.f.PossuiServ101 = true; }, {L("0227", "Serviços")}},
        {"0227 not for type 01",
         [](auto &c) {
             // The change to type 01 lifts the ban on service 101. Beds and the programme of type
             // 2 are removed with it, so that the facts of a hospital do not come into play.
             c.f.PossuiServ101 = true;
             c.est.tp_unid_id = QStringLiteral("01");
             c.f.PossuiProgTipo2 = false;
             c.f.PossuiLeitoExistente = false;
         },
         {}},
        {"0227 of sub-type 40001 without 101/002 or 101/003",
         [&](auto &c) {
             // Sub-type 40001 may have service 101, but only as 101/002 or 101/003. The service
             // without either raises 0227, and the next case adds 101/002 to silence it.
             semLeitos(c, "40");
             c.f.TipoSubtipo = QStringLiteral("40001");
             c.f.PossuiServ101 = true;
         },
         {L("0227", "Serviços")}},
        {"0227 not of sub-type 40001 with 101/002",
         [&](auto &c) {
             semLeitos(c, "40");
             c.f.TipoSubtipo = QStringLiteral("40001");
             c.f.PossuiServ101 = c.f.PossuiServ101_002 = true;
         },
         {}},
        {"0048", [](auto &c) { c.f.PossuiAtend04 = true; }, {L("0048", "Atendimento Prestado")}},
        {"0048 with an emergency installation", [](auto &c) { c.f.PossuiAtend04 = c.f.PossuiInstUrgencia = true; }, {}},
        {"0049", [&](auto &c) { semLeitos(c, "42"); c.f.PossuiInstalacao = true; }, {L("0049", "Tipo de Unidade")}},
        {"0189",
         [&](auto &c) {
             // For type 50 with no care other than 06, the sphere selects the rule: 01 gives 0189
             // here, 02 together with nature 02 gives 0190 in the next case.
             semLeitos(c, "50");
             c.f.PossuiAtendNao06 = false;
             c.est.cod_esfadm = QStringLiteral("01");
         },
         {L("0189", "Tipo de Unidade")}},
        {"0190",
         [&](auto &c) {
             semLeitos(c, "50");
             c.f.PossuiAtendNao06 = false;
             c.est.cod_esfadm = QStringLiteral("02");
             c.est.cod_natorg = QStringLiteral("02");
         },
         {L("0190", "Tipo de Unidade")}},
        {"0191",
         [&](auto &c) {
             semLeitos(c, "50");
             c.f.PossuiAtendNao06 = false;
             // The sphere stays at 03, so neither of the two rules above applies; withholding code
             // 11 with pfpj_ind 2 leads to 0191 instead.
             c.est.reten_trib = QStringLiteral("11");
             c.est.pfpj_ind = QStringLiteral("2");
         },
         {L("0191", "Estabelecimento")}},
        {"0192", [&](auto &c) { semLeitos(c, "64"); c.f.PossuiAtendNao07 = false; }, {L("0192", "Estabelecimento")}},
        {"0050", [](auto &c) { c.f.PossuiRejeito = false; }, {L("0050", "Rejeito")}},
        // Management programmes.
        {"0051",
         [](auto &c) {
             // The one programme left has code 01. PossuiProgTipo2 stays true although this row
             // has no type, which keeps 0056 and 0057 out of the expected list.
             TGestao g;
             g.cod_prog = QStringLiteral("01");
             c.est.Gestoes = {g};
             c.f.GestaoUnica = true;
         },
         {L("0051", "Tipo-05")}},
        {"0055 and 0057", [](auto &c) { c.f.PossuiLeitoExistente = false; },
         {L("0055", "Gestão"), L("0057", "Gestão", tipo("05"))}},
        {"0056 and 0057", [](auto &c) { c.f.PossuiProgTipo2 = false; },
         {L("0056", "Gestão"), L("0057", "Gestão", tipo("05"))}},
        {"0058", [](auto &c) { c.est.tp_unid_id = QStringLiteral("02"); }, {L("0058", "Gestão", tipo("02"))}},
        {"0059", [](auto &c) { c.f.PossuiGestao = false; }, {L("0059", "Gestão", tipo("05"))}},
        {"0142, 0060, 0146, 0145, 0141, 0147, 0148: a cooperative with beds, a turn, a sphere and two management rows",
         [](auto &c) { c.est.tp_unid_id = QStringLiteral("60"); },
         {L("0049", "Tipo de Unidade"), L("0142", "Gestão"), L("0060", "Atendimento Prestado", tipo("60")), L("0146", "Turno de Atendimento "),
          L("0145", "Estabelecimento"), L("0141", "Estabelecimento"), L("0147", "Estabelecimento"),
          L("0148", "Estabelecimento")}},
        // Care provided.
        {"0060 without care", [](auto &c) { c.f.PossuiAtendimento = false; },
         {L("0060", "Atendimento Prestado", tipo("05"))}},
        {"0060 care 05 of a hospital", [](auto &c) { c.f.PossuiAtend05 = true; },
         {L("0060", "Atendimento Prestado", tipo("05"))}},
        {"0060 of type 43", [&](auto &c) { semLeitos(c, "43"); }, {L("0060", "Atendimento Prestado", tipo("43"))}},
        {"0060 cleared for a secretariat of one kind of services",
         [&](auto &c) {
             secretaria(c);
             // The general rule about missing care, 0060, is taken back for a secretariat whose
             // services are of one kind. QtdAtendimentos is still 1, so 0288, which goes by that
             // count, is not raised either.
             c.f.PossuiAtendimento = false;
             c.f.PossuiServ141_001a003 = true;
         },
         {}},
        {"0060 of a secretariat of no such services",
         [&](auto &c) {
             // The counterpart without services 141/001 to 003: nothing takes 0060 back, and the
             // row names the unit type 68.
             secretaria(c);
             c.f.PossuiAtendimento = false;
         },
         {L("0060", "Atendimento Prestado", tipo("68"))}},
        {"0353", [](auto &c) { c.f.PossuiServ141 = c.f.PossuiConvenioNao01 = true; },
         {L("0353", "Atendimento", QStringLiteral("Atendimento"))}},
        {"0539",
         [&](auto &c) {
             // Type 01 has no beds, no installation and no programme of type 2 here, which leaves
             // service 125/005 as the cause of 0539.
             semLeitos(c, "01");
             c.f.PossuiServ125_005 = true;
         },
         {L("0539", "Serviços")}},
        {"0144", [](auto &c) { c.f.PossuiServ125_002 = true; }, {L("0144", "Serviços", tipo("05"))}},
        // Withholding and identification.
        {"0279", [](auto &c) { c.est.pfpj_ind = QStringLiteral("1"); },
         {L("0279", "Retenção", QStringLiteral("Retenção : 10"))}},
        {"0280", [](auto &c) { c.est.reten_trib = QStringLiteral("16"); },
         {L("0035", "Retenção Trib."), L("0280", "Retenção", QStringLiteral("Retenção : 16"))}},
        {"0063", [](auto &c) { c.est.cod_esfadm = QStringLiteral("05"); },
         {L("0063", "Retenção", QStringLiteral("Esfera : 05"))}},
        {"0066 a private nature outside sphere 04", [](auto &c) { c.est.cod_natorg = QStringLiteral("07"); },
         {L("0066", "Retenção", QStringLiteral("Esfera : 03"))}},
        {"0066 a public nature in sphere 04",
         [](auto &c) {
             // The nature stays as the fixture has it, a public one, and the private sphere 04
             // contradicts it. The withholding code is changed as well, so the 0036 and 0063 seen
             // above with sphere 04 and code 10 do not appear.
             c.est.cod_esfadm = QStringLiteral("04");
             c.est.reten_trib = QStringLiteral("11");
             c.est.pfpj_ind = QStringLiteral("2");
         },
         {L("0066", "Retenção", QStringLiteral("Esfera : 04"))}},
        {"0064", [](auto &c) { c.est.cnpj = QStringLiteral("11222333000182"); }, {L("0064", "CNPJ Estabelecimento")}},
        {"0064 of 77777", [](auto &c) { c.est.cnpj = QStringLiteral("77777777000191"); },
         {L("0064", "CNPJ Estabelecimento")}},
        {"0065", [](auto &c) { c.est.cnpj_mant = QStringLiteral("46395000000138"); }, {L("0065", "CNPJ Mantenedora")}},
        {"0174", [](auto &c) { c.est.r_social = QStringLiteral(" PREFEITURA"); }, {L("0174", "Nome Fantasia/Razão ")}},
        {"0067, 0470, 0506", [](auto &c) { c.est.cpf = QStringLiteral("11144477736"); },
         {L("0067", "CPF "), L("0470", "Estabelecimento"), L("0506", "TP-05")}},
        {"0123 of the nephrologist, no 0068", [&](auto &c) { dialise(c, "", "11144477735"); },
         {L("0123", "Cpf Nefrologista ")}},
        {"0123 of the director", [&](auto &c) { dialise(c, "11144477735", " "); }, {L("0123", "Cpf Diretor ")}},
        {"0068 without a dialysis record", [](auto &c) { c.est.Dialise.cpf_neuro = QStringLiteral("123"); },
         {L("0068", "CPF ")}},
        {"0069", [](auto &c) { c.est.Dialise.cpf_direto = QStringLiteral("123"); }, {L("0069", "CPF ")}},
        {"0070 and 0014", [](auto &c) { c.est.nivel_dep = QStringLiteral("1"); },
         {L("0070", "Nível Dependência "), L("0014", "Vínculo")}},
        {"0070 alone without public-system care",
         [](auto &c) {
             c.est.nivel_dep = QStringLiteral("1");
             // Dependence level 1 raises 0070 and 0014 in the case above. Without public-system
             // care the demand for an account, 0014, falls away and 0070 remains.
             c.f.SemConvenio01 = true;
         },
         {L("0070", "Nível Dependência ")}},
        {"0123 r_social", [](auto &c) { c.est.r_social.clear(); }, {L("0123", "Razão Social ")}},
        {"0123 nome_fanta", [](auto &c) { c.est.nome_fanta.clear(); }, {L("0123", "Nome Fantasia ", QString())}},
        {"0123 cod_esfadm", [](auto &c) { c.est.cod_esfadm.clear(); },
         {L("0063", "Retenção", QStringLiteral("Esfera : ")), L("0123", "Esfera Administrativa ")}},
        {"0123 logradouro", [](auto &c) { c.est.logradouro.clear(); }, {L("0123", "Logradouro ")}},
        {"0123 bairro", [](auto &c) { c.est.bairro.clear(); }, {L("0123", "Bairro ")}},
        {"0123 cod_turnat", [](auto &c) { c.est.cod_turnat.clear(); }, {L("0123", "Turno de Atendimento ")}},
        {"0123 cod_natorg", [](auto &c) { c.est.cod_natorg.clear(); }, {L("0123", "Natureza Organização ")}},
        {"0123 nivel_dep", [](auto &c) { c.est.nivel_dep.clear(); }, {L("0123", "Nivel de Dependência ")}},
        {"0123 tp_unid_id twice", [](auto &c) { c.est.tp_unid_id.clear(); },
         {L("0058", "Gestão", tipo("")), L("0123", "Tipo de Unidade "), L("0123", "Tipo de Unidade ")}},
        {"0123 cod_cep", [](auto &c) { c.est.cod_cep.clear(); }, {L("0123", "CEP ")}},
        {"0123 codmungest", [](auto &c) { c.est.codmungest.clear(); },
         {L("0123", "Município "), L("0074", "Gestor")}},
        {"0123 reten_trib", [](auto &c) { c.est.reten_trib.clear(); },
         {L("0035", "Retenção Trib."), L("0123", "Retenção Tributária ")}},
        {"0123 cod_ativ", [](auto &c) { c.est.cod_ativ.clear(); }, {L("0123", "Atividade  de Ensino")}},
        // Manager, secretariats and services 125.
        {"0073", [](auto &c) { c.est.volk.clear(); }, {L("0073", "VOLK")}},
        {"0074", [](auto &c) { c.est.codmungest = QStringLiteral("330455"); }, {L("0074", "Gestor")}},
        {"0124", [](auto &c) { c.est.cnpj_mant.clear(); }, {L("0124", "Estabelecimento")}},
        {"0286 and 0291: a secretariat without one sub-type and with a programme of type 2",
         [](auto &c) { c.est.tp_unid_id = QStringLiteral("68"); },
         {L("0058", "Gestão", tipo("68")), L("0286", "Mód. Básico"), L("0291", "Mód Básico"), L("0292", "Conjunto")}},
        {"0287", [&](auto &c) { secretaria(c); c.f.PossuiServEspecializado = c.f.PossuiServForaDaLista = true; },
         {L("0287", "Mód Conjunto")}},
        {"0287 not with services of the list",
         [&](auto &c) { secretaria(c); c.f.PossuiServEspecializado = c.f.PossuiServDaLista = true; }, {}},
        {"0291 without management", [&](auto &c) { secretaria(c); c.f.PossuiGestao = false; },
         {L("0059", "Gestão", tipo("68")), L("0291", "Mód Básico")}},
        {"0292", [&](auto &c) { secretaria(c); c.f.PossuiInstalacao = true; }, {L("0292", "Conjunto")}},
        {"0288 without care", [&](auto &c) { secretaria(c); c.f.QtdAtendimentos = 0; }, {L("0288", "Mód. Básico")}},
        {"0288 with hospitalisation", [&](auto &c) { secretaria(c); c.f.PossuiAtend01 = true; },
         {L("0288", "Mód. Básico")}},
        {"0295", [&](auto &c) { secretaria(c); c.f.PossuiConvenioNao01 = true; }, {L("0295", "Estabelecimento")}},
        {"0296 municipal sub-type of another sphere",
         [&](auto &c) { secretaria(c); c.est.cod_esfadm = QStringLiteral("02"); }, {L("0296", "Estabelecimento")}},
        {"0296 state sub-type of sphere 03, once",
         [&](auto &c) { secretaria(c); c.est.SubTiposUnidade[0].cd_subtipo = QStringLiteral("002"); },
         {L("0296", "Estabelecimento")}},
        {"0133", [](auto &c) { c.f.PossuiLeitoWuxOuUti = true; }, {L("0133", "Estabelecimento")}},
        {"0133 not with public-system hospitalisation", [](auto &c) { c.f.PossuiLeitoWuxOuUti = c.f.PossuiAtend01Wux = true; },
         {}},
        {"0154",
         [](auto &c) {
             // Service 125/002 in a hospital raises 0144 by itself, as an earlier case shows.
             // Withholding code 15 adds 0154 to it, so both rows are expected, in this order.
             c.f.PossuiServ125_002 = true;
             c.est.reten_trib = QStringLiteral("15");
             c.est.pfpj_ind = QStringLiteral("2");
         },
         {L("0144", "Serviços", tipo("05")), L("0154", "Estabelecimento")}},
        {"0156",
         [](auto &c) {
             c.f.PossuiServ125_001 = true;
             c.est.reten_trib = QStringLiteral("11");
             // Needed next to code 11: the case for 0035 changes the withholding code alone and
             // gets that row, while here the pair 11 and 2 leaves just the row for service
             // 125/001.
             c.est.pfpj_ind = QStringLiteral("2");
         },
         {L("0156", "Estabelecimento")}},
        {"0337",
         [](auto &c) {
             // The same withholding pair as for 0156, now with service 125/004: the service
             // decides which code is raised.
             c.f.PossuiServ125_004 = true;
             c.est.reten_trib = QStringLiteral("11");
             c.est.pfpj_ind = QStringLiteral("2");
         },
         {L("0337", "Estabelecimento")}},
        {"0339",
         [](auto &c) {
             // Service 125/005 with the same pair gives 0339. In a unit of type 01 the same
             // service gives 0539 and in type 43 it gives 0161, so the unit type matters too.
             c.f.PossuiServ125_005 = true;
             c.est.reten_trib = QStringLiteral("11");
             c.est.pfpj_ind = QStringLiteral("2");
         },
         {L("0339", "Estabelecimento")}},
        {"0506 of sub-type 39003, no 0470",
         [](auto &c) {
             // This CPF has correct check digits, so the 0067 of the number ending in 36 is gone.
             // Sub-type 39003 also removes 0470, and of the three rows of the earlier case just
             // 0506 is left.
             c.est.cpf = QStringLiteral("11144477735");
             c.f.TipoSubtipo = QStringLiteral("39003");
         },
         {L("0506", "TP-05")}},
        {"0160",
         [&](auto &c) {
             semLeitos(c, "43");
             // A unit of type 43 with care other than 05 raises 0060, as shown above. Switching
             // this fact off leaves room for the rule under test.
             c.f.PossuiAtendNao05 = false;
             c.f.PossuiServ125_002 = c.f.PossuiConvenio02 = true;
         },
         {L("0160", "TP-43")}},
        {"0161",
         [&](auto &c) {
             semLeitos(c, "43");
             // Removes 0060 as in the case above; service 125/005 then gives 0161, here without
             // any agreement fact.
             c.f.PossuiAtendNao05 = false;
             c.f.PossuiServ125_005 = true;
         },
         {L("0161", "TP-43")}},
        {"0429",
         [](auto &c) {
             // Sphere 04, private nature 07 and withholding code 11 fit together and raise nothing
             // by themselves, so service 147/002 is the cause of 0429.
             c.est.cod_esfadm = QStringLiteral("04");
             c.est.cod_natorg = QStringLiteral("07");
             c.est.reten_trib = QStringLiteral("11");
             c.est.pfpj_ind = QStringLiteral("2");
             c.f.PossuiServ147_002 = true;
         },
         {L("0429", "Estabelecimentos")}},
        {"0537", [](auto &c) { c.f.PossuiServClass000 = true; }, {L("0537", "Estabelecimentos")}},
        {"0548", [](auto &c) { c.f.PossuiServ142Proprio = true; }, {L("0548", "Serviços")}},
        {"0548 with equipment 31 to 33 in use", [](auto &c) { c.f.PossuiServ142Proprio = c.f.PossuiEquip31a33EmUso = true; },
         {}},
        // Cooperatives.
        {"a cooperative without a turn of service", [&](auto &c) { cooperativa(c); }, {}},
        {"0141", [&](auto &c) { cooperativa(c); c.f.GestaoUnica = false; }, {L("0141", "Estabelecimento")}},
        {"0147", [&](auto &c) { cooperativa(c); c.est.reten_trib = QStringLiteral("15"); }, {L("0147", "Estabelecimento")}},
        {"0149", [&](auto &c) { cooperativa(c); c.est.pfpj_ind = QStringLiteral("1"); },
         {L("0279", "Retenção", QStringLiteral("Retenção : 11")), L("0149", "Estabelecimento")}},
        {"0150", [&](auto &c) { cooperativa(c); c.f.PossuiServEspecializado = true; }, {L("0150", "Estabelecimento")}},
        {"0151", [&](auto &c) { cooperativa(c); c.f.PossuiServicoApoio = true; }, {L("0151", "Estabelecimento")}},
        {"0152", [&](auto &c) { cooperativa(c); c.f.PossuiComissao = true; }, {L("0152", "Estabelecimento")}},
        // Service 100.
        {"0170 and 0171", [](auto &c) { c.f.PossuiServ100 = true; },
         {L("0170", "Serviço especializado"), L("0171", "Serviço especializado")}},
        {"0171 without equipment of type 7",
         [](auto &c) { c.f.PossuiServ100 = c.f.PossuiInst15 = c.f.PossuiInst23 = true; },
         {L("0171", "Serviço especializado")}},
        {"0169 of a type outside the list",
         [](auto &c) {
             c.est.tp_unid_id = QStringLiteral("15");
             // Service 100 needs installations 15 and 23, else 0170, and equipment of type 7 in
             // use, else 0171. With these present, what remains is that unit type 15 may not have
             // the service.
             c.f.PossuiServ100 = c.f.PossuiInst15 = c.f.PossuiInst23 = c.f.PossuiEquipTipo7EmUso = true;
         },
         {L("0169", "Serviço Especializado")}},
        {"0169 of type 01 with 100/003 or 100/004",
         [&](auto &c) {
             semLeitos(c, "01");
             // Type 01 may have service 100 but not as 100/003 or 100/004, so this extra fact is
             // what raises 0169 here. The equipment and installation facts again keep 0170 and
             // 0171 away.
             c.f.PossuiServ100 = c.f.PossuiServ100_003_004 = true;
             c.f.PossuiInst15 = c.f.PossuiInst23 = c.f.PossuiEquipTipo7EmUso = true;
         },
         {L("0169", "Serviço Especializado")}},
        // Maintaining entity.
        {"0281 only, without the entity", [](auto &c) { c.est.Mantenedoras.clear(); }, {L("0281", "Mantenedora")}},
        {"0076",
         [](auto &c) {
             TContaCorrente cc;
             cc.cod_banco = QStringLiteral("104");
             cc.num_agenc = QStringLiteral("0238");
             cc.conta_cc = QStringLiteral("12345");
             // The assignment replaces the list, leaving one account. The fixture has a
             // maintaining entity, and an establishment with one must not have an account of its
             // own.
             c.est.ContasCorrentes = {cc};
         },
         {L("0076", "Estabelecimento")}},
        {"0077", [](auto &c) {
             // A reference, so that the assignments reach the entity inside the context and not a
             // copy. The agency is no valid number for bank 001; the account given raises nothing,
             // which leaves 0077 alone.
             TMantenedora &m = c.est.Mantenedoras[0];
             m.cod_banco = QStringLiteral("001");
             m.num_agenc = QStringLiteral("ABCD");
             m.conta_cc = QStringLiteral("123455");
         },
         {L("0077", "Mantenedora")}},
        {"0078", [](auto &c) {
             // The reverse of the case above: the agency is accepted and the account is not, so
             // the row is 0078.
             TMantenedora &m = c.est.Mantenedoras[0];
             m.cod_banco = QStringLiteral("001");
             m.num_agenc = QStringLiteral("0001");
             m.conta_cc = QStringLiteral("ABCDEFGH");
         },
         {L("0078", "Mantenedora")}},
        {"bank 001 with empty agency and account: 0079 only",
         [](auto &c) {
             // Empty values are not put through the checks of bank 001, so neither 0077 nor 0078
             // appears, only the row for missing bank data.
             TMantenedora &m = c.est.Mantenedoras[0];
             m.cod_banco = QStringLiteral("001");
             m.num_agenc.clear();
             m.conta_cc.clear();
         },
         {L("0079", "Mantenedora")}},
        {"no bank data while maintaining public-system care",
         [](auto &c) {
             // Without bank, agency and account, 0079 depends on whether the entity's
             // establishments give public-system care. They do in the fixture; the look-up test
             // below changes that and expects no row.
             TMantenedora &m = c.est.Mantenedoras[0];
             m.cod_banco.clear();
             m.num_agenc.clear();
             m.conta_cc.clear();
         },
         {L("0079", "Mantenedora")}},
        {"0123 of the entity",
         [](auto &c) {
             // Five fields are missing and five rows follow in the order of the checks. The name
             // holds a single blank, which counts as empty here, unlike a blank agency number in
             // the first section.
             TMantenedora &m = c.est.Mantenedoras[0];
             m.bairro.clear();
             m.cod_cep.clear();
             m.ir.clear();
             m.logradouro.clear();
             m.r_social = QStringLiteral(" ");
         },
         {L("0123", "Bairro Mantenedora "), L("0123", "CEP Mantenedora "), L("0123", "IR Mantenedora "),
          L("0123", "Logradouro Mantenedora "), L("0123", "Razão Social Mantenedora ")}},
        {"0848", [](auto &c) { c.est.Mantenedoras[0].co_natureza_jur.clear(); }, {L("0848", "Mantenedora ")}},
    };
    verificaCasos(SecaoAposEquipesGestaoMantenedora, casos);
}

TEST_F(AposEquipesTest, LookUpsOfTheSecondSection)
{
    // Each run gets a new context, so differences between two results come from the statements
    // executed in between or from the change passed in.
    const auto roda = [&](const std::function<void(TContextoEstab &)> &muda) {
        TContextoEstab c = contexto();
        muda(c);
        return executaSecao(SecaoAposEquipesGestaoMantenedora, c);
    };
    const QString cnpj = QStringLiteral("11222333000181");
    const auto comCnpj = [&](TContextoEstab &c) { c.est.cnpj = cnpj; };

    // 0228: the philanthropic adhesion found.
    executa(QStringLiteral("insert into lprax050 (volk, portaria) values ('2688573', '1')"));
    // The same change raises 0228 in the case list; the row just added to lprax050 under the
    // fixture's registry number takes it away.
    EXPECT_EQ(roda([](auto &c) { c.est.Fl_Adesao_Filantrop = QStringLiteral("1"); }), QStringList());

    // 0018 counts the active establishments with the CNPJ, 0158 of a
    // cooperative every other one.
    executa(QStringLiteral("update lprax004 set cnpj = '%1'").arg(cnpj));
    outroEstabelecimento(QStringLiteral("cnpj, cd_motivo_desab"), QStringLiteral("'%1', '01'").arg(cnpj));
    // One active establishment has the number, so 0018 stays quiet: the deactivated one is not
    // counted.
    EXPECT_EQ(roda(comCnpj), QStringList());
    // For a cooperative the same base does raise a row: 0158 counts the other establishment even
    // though it is deactivated. The settings are those that make a cooperative free of other rows.
    EXPECT_EQ(roda([&](auto &c) {
                  comCnpj(c);
                  c.est.tp_unid_id = QStringLiteral("60");
                  c.est.cod_turnat.clear();
                  c.est.cod_natorg = QStringLiteral("09");
                  c.est.cod_esfadm = QStringLiteral("04");
                  c.est.reten_trib = QStringLiteral("11");
                  c.f.PossuiLeitoExistente = c.f.PossuiAtendNao05 = c.f.PossuiInstalacao = false;
                  gestaoUnicaTipo2(c);
              }),
              QStringList{L("0158", "Estabelecimentos")});
    // Emptying the reason makes the second establishment active. Two active ones now share the
    // CNPJ, and the hospital gets 0018.
    executa(QStringLiteral("update lprax004 set cd_motivo_desab = '' where unidade_id = '3550302000001'"));
    EXPECT_EQ(roda(comCnpj), QStringList{L("0018", "Est. Duplos")});
    // Removes the duplicate again, so that the following checks meet the fixture's establishment
    // alone.
    executa(QStringLiteral("delete from lprax004 where unidade_id = '3550302000001'"));

    // 0284 without links; 0560 per special CBO of a type-72 unit.
    executa(QStringLiteral("delete from lprax021"));
    EXPECT_EQ(roda([](auto &) {}), QStringList{L("0284", "Estabelecimentos")});
    ocupacao(QStringLiteral("223565"));
    ocupacao(QStringLiteral("322245"));
    vinculo(QString::fromLatin1(kUnidade), QStringLiteral("0000000000000001"), QStringLiteral("223565"), QStringLiteral("1"));
    vinculo(QString::fromLatin1(kUnidade), QStringLiteral("0000000000000001"), QStringLiteral("322245"), QStringLiteral("1"));
    // Three links but two rows: 223565 and 322245 are on the list of special occupations for a
    // unit of type 72, this one is not.
    vinculo(QString::fromLatin1(kUnidade), QStringLiteral("0000000000000001"), QStringLiteral("225125"), QStringLiteral("1"));
    const auto tipo72 = [](TContextoEstab &c) {
        // Beds and the programme of type 2 belong to the hospital fixture; they are switched off
        // so that the change of type leaves just the rows of 0560.
        c.est.tp_unid_id = QStringLiteral("72");
        c.f.PossuiLeitoExistente = c.f.PossuiProgTipo2 = false;
    };
    EXPECT_EQ(roda(tipo72), (QStringList{L("0560", "Estabelecimentos"), L("0560", "Estabelecimentos")}));

    // 0180: the clinical director without a link here.
    const auto diretor = [](TContextoEstab &c) { c.est.CpfDiretorClinico = QStringLiteral("11144477735"); };
    EXPECT_EQ(roda(diretor), QStringList{L("0180", "Estabelecimento")});
    // The professional's id is the CPF padded with zeros to 16 digits: five zeros and then
    // 11144477735. The rule finds the director's link by it, so the row 0180 disappears after the
    // next two statements.
    profissional(QStringLiteral("0000011144477735"), QStringLiteral("1"));
    vinculo(QString::fromLatin1(kUnidade), QStringLiteral("0000011144477735"), QStringLiteral("225125"), QStringLiteral("1"));
    EXPECT_EQ(roda(diretor), QStringList());

    // 0203 without a teaching certificate, 0239 with one ended before the
    // open competence.
    const auto ensino = [](TContextoEstab &c) { c.est.cod_ativ = QStringLiteral("05"); };
    EXPECT_EQ(roda(ensino), QStringList{L("0203", "Estabelecimento")});
    // The certificate covers 201001 to 201501. It exists, so 0203 goes, but it ended before the
    // open competence, so 0239 comes instead.
    executa(QStringLiteral("insert into lprax049 (volk, portaria, cmpt_inicial, cmpt_final) values ('2688573', '1', '201001', '201501')"));
    EXPECT_EQ(roda(ensino), QStringList{L("0239", "Estabelecimento")});
    // With the end moved to 201512 the open competence is covered and nothing is raised, which
    // places it after 201501 and no later than 201512.
    executa(QStringLiteral("update lprax049 set cmpt_final = '201512'"));
    EXPECT_EQ(roda(ensino), QStringList());

    // An entity without bank data whose establishments give no care to the
    // public system keeps the first class.
    executa(QStringList{QStringLiteral("insert into nprax003 (cod_conven, descricao) values ('02', 'PARTICULAR')"),
                        QStringLiteral("update lprax006 set cod_conven = '02'")});
    EXPECT_EQ(roda([](auto &c) {
                  TMantenedora &m = c.est.Mantenedoras[0];
                  m.cod_banco.clear();
                  m.num_agenc.clear();
                  m.conta_cc.clear();
              }),
              QStringList());
}

TEST_F(AposEquipesTest, EstablishmentsWithASpecialOccupationAsTheDriverListedThem)
{
    // The individual run lists the establishment's special occupations
    // before the rules run; the next run without one clears the list.
    ocupacao(QStringLiteral("223150"));
    vinculo(QString::fromLatin1(kUnidade), QStringLiteral("0000000000000001"), QStringLiteral("223150"), QStringLiteral("1"));
    // The run matters for its side effect: it fills the list that ListaEstabCBOsEspeciais returns
    // and that the section reads later. Its own result is not looked at.
    RozoroveEstabIndividual(fixture(), nullptr, nullptr, TEquipe());
    // Stops here if the list was not filled, since the results below would then say nothing about
    // rule 0518.
    ASSERT_TRUE(ListaEstabCBOsEspeciais().contains(QString::fromLatin1(kUnidade)));
    const auto roda = [&](bool semMantenedora) {
        TContextoEstab c = contexto();
        if (semMantenedora)
            c.est.cnpj_mant.clear();
        // Level 2 is set in both variants. The missing entity gives 0124 at the fixture's own
        // level, but at level 2 the expected list holds 0518 alone.
        c.est.nivel_dep = QStringLiteral("2");
        return executaSecao(SecaoAposEquipesGestaoMantenedora, c);
    };
    EXPECT_EQ(roda(false), QStringList{L("0518", "Estabelecimento")});
    EXPECT_EQ(roda(true), QStringList{L("0518", "Estabelecimento")});
    // Deleting the link changes the base but not the list already built. The second run rebuilds
    // the list, and only then does 0518 go away.
    executa(QStringLiteral("delete from lprax021 where cod_cbo = '223150'"));
    RozoroveEstabIndividual(fixture(), nullptr, nullptr, TEquipe());
    EXPECT_EQ(roda(false), QStringList());
}

// A look-up that cannot be read ends the check failed: the rows raised
// before it stay, the look-up raises nothing, the message is shown.
TEST_F(AposEquipesTest, ALookUpThatFailsEndsTheCheckFailed)
{
    struct Falha {
        const char *nome;
        // The statement that breaks the base for this entry. Empty means that the base stays whole
        // and the failure comes from the establishment's own data.
        QString ddl;
        TSecaoEstab secao;
        std::function<void(TContextoEstab &)> muda;
        // Rows that must be there although the check failed: those raised before the failing
        // look-up, and none from it or from the rules after it.
        QStringList linhasAntes;
        QString mensagem; // empty: the statement text is shown
        // A part that the shown text must contain, used when mensagem is empty. With nullptr as
        // well, the text is not compared and just the failed state and the rows are.
        const char *trechoMensagem;
    };
    const QList<Falha> falhas = {
        {"0437 consortia", QStringLiteral("drop table lprax063"), SecaoAposEquipesServicosContas,
         [](auto &c) {
             // Raises 0316 ahead of the look-up, which gives the test a row that must survive. The
             // 0939 that service 147/003 brings in a complete run comes later and is therefore not
             // expected.
             c.f.PossuiServ100 = true;
             c.f.PossuiServ147_003 = c.f.PossuiEquipeTipo06 = c.f.PossuiEquipeRozoroventeTipo06 = true;
         },
         {L("0316", "Serviços")}, QString(), "lprax063"},
        {"0356 registry numbers", QStringLiteral("drop table nprax074"), SecaoAposEquipesServicosContas,
         [](auto &c) {
             c.est.tp_unid_id = QStringLiteral("70");
             c.est.cod_esfadm = QStringLiteral("04");
             // Again the source of the early row 0316; type 70 in sphere 04 is what leads the
             // section to the missing table nprax074.
             c.f.PossuiServ100 = true;
         },
         {L("0316", "Serviços")}, QString(), "nprax074"},
        {"licence validity that is no date", QString(), SecaoAposEquipesServicosContas,
         [](auto &c) {
             c.f.PossuiServ100 = true;
             // February has no 31st day, so the text cannot become a date. The unit type is left
             // at the fixture's, and the check must still end as failed after 0316.
             c.est.dt_val_lic_sani = QStringLiteral("31/02/2020");
         },
         {L("0316", "Serviços")}, QString(), nullptr},
        {"0228 philanthropic adhesion", QStringLiteral("drop table lprax050"), SecaoAposEquipesGestaoMantenedora,
         [](auto &c) { c.est.Fl_Adesao_Filantrop = QStringLiteral("1"); }, {}, QString(), nullptr},
        {"0018 duplicate CNPJ", QStringLiteral("alter table lprax004 drop cd_motivo_desab"),
         SecaoAposEquipesGestaoMantenedora,
         [](auto &c) {
             // A hospital without waste handling raises 0050 early in this section; the entries
             // below use the same fact as their surviving row.
             c.f.PossuiRejeito = false;
             c.est.cnpj = QStringLiteral("11222333000181");
         },
         {L("0050", "Rejeito")}, QStringLiteral("Não Abriu Outro estabelecimento"), nullptr},
        {"0284 links", QStringLiteral("drop table lprax021"),
         SecaoAposEquipesGestaoMantenedora, [](auto &c) { c.f.PossuiRejeito = false; }, {L("0050", "Rejeito")},
         QString(), "lprax021"},
        {"0079 care of the maintained establishments", QStringLiteral("drop table lprax006"),
         SecaoAposEquipesGestaoMantenedora,
         [](auto &c) {
             c.f.PossuiRejeito = false;
             TMantenedora &m = c.est.Mantenedoras[0];
             m.cod_banco.clear();
             m.num_agenc.clear();
             m.conta_cc.clear();
         },
         {L("0050", "Rejeito")}, QStringLiteral("Erro ao abrir tabela de atendimento prestado!"), nullptr},
    };
    for (const Falha &falha : falhas) {
        SCOPED_TRACE(falha.nome);
        // A fresh base for each: the statement is broken on its own.
        TearDown();
        // Sets the base up again by hand after the matching TearDown. The calls stay paired, since
        // the test framework makes the first SetUp and the last TearDown itself.
        SetUp();
        // The context is loaded before the base is broken; otherwise the loading could fail in
        // place of the look-up under test.
        TContextoEstab c = contexto();
        if (!falha.ddl.isEmpty()) {
            // The library's connection is closed while the table is altered and opened again
            // afterwards, so the section works on a connection that knows the changed base.
            desconecta();
            executa(falha.ddl);
            conecta();
        }
        falha.muda(c);
        // Leaves just the messages of the section to be compared, not those of the set-up or of
        // the new connection.
        exibidas.clear();
        // Called directly and not through executaSecao, which would report the failure expected
        // here as an error.
        ExecutaRegrasConsist(c.r, [&] { falha.secao(c); });
        EXPECT_TRUE(c.r.Falhou);
        EXPECT_FALSE(c.r.Falha.isEmpty());
        // The whole list is compared, so both a lost early row and an extra row from the failing
        // look-up would show.
        EXPECT_EQ(linhas(c.r), falha.linhasAntes);
        // Three ways to judge the message: its exact text when the entry gives one, a part of it
        // when only that is given, and no comparison when there is neither.
        if (!falha.mensagem.isEmpty())
            EXPECT_EQ(textos(), QStringList{falha.mensagem});
        else if (falha.trechoMensagem) {
            // Requires exactly one message before first() reads it, because an empty list has no
            // first entry.
            ASSERT_EQ(textos().size(), 1);
            EXPECT_TRUE(textos().first().contains(QLatin1String(falha.trechoMensagem))) << textos().first().toStdString();
        }
    }
}
