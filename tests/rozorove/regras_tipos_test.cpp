// The last sections of the establishment rules: special unit types, the
// mobile dental unit, notifying establishments, service and team pairs,
// residences, accreditations, the health fund and the professionals each
// service requires. The facts come from earlier sections: each case sets
// them on the run as those sections would.
#include "RegrasFixture.h"

#include "uControleRozorove.h"
#include "uRegrasEstab.h"

#include <functional>

namespace {

// This is the trade name the fixture establishment carries. Each expected entry ends with it, so a
// change of the name in the fixture data breaks the expectations here until this constant follows.
const QString kNome = QStringLiteral("HOSPITAL MUNICIPAL SAO JOSE");

// One row of the rule table, filled by position. An empty muda means the establishment and the
// facts stay untouched, and linhas can be left out when a rule needs no rows in the database.
struct Caso {
    // Handed to SCOPED_TRACE, so a failed expectation inside the loop names the row it belongs to.
    const char *nome;
    std::function<void(TContextoEstab &)> muda;
    QStringList esperados;  // the codes, each with the trade name
    QStringList linhas = {}; // rows inserted first
};

// Builds the expected list in the order given, so {"0577"} becomes the single entry "0577|HOSPITAL
// MUNICIPAL SAO JOSE". The lists are compared with ==, which minds the order: the codes must be
// written in the order the rules raise them, not sorted.
QStringList comNome(std::initializer_list<const char *> codigos)
{
    QStringList l;
    for (const char *c : codigos)
        l << QString::fromLatin1(c) + QLatin1Char('|') + kNome;
    return l;
}

} // namespace

// Runs one section of the rules by itself on a context built by hand. No earlier section has run,
// so a fact keeps its initial value unless the case sets it, and a rule that depends on two facts
// needs both set by the case.
class RegrasTiposTest : public RegrasTest {
protected:
    // Builds a new context for each run, so that neither facts nor raised rows carry over from the
    // run before. The competence is taken from the data module, and the run is marked as an
    // individual one.
    TContextoEstab contexto(const TEstabelecimento &estabelecimento)
    {
        TContextoEstab c;
        c.est = estabelecimento;
        c.individual = true;
        dmConsultas->BuscaCompetenciaAtual(false, c.competencia);
        return c;
    }
    // Reads the fixture establishment again on each call, so rows a test has changed between two
    // runs are seen by the second one.
    TContextoEstab roda(const std::function<void(TContextoEstab &)> &muda)
    {
        return roda(muda, fixture());
    }
    // Takes a record read beforehand, for tests in which reading the establishment again would
    // itself hit a broken table.
    TContextoEstab roda(const std::function<void(TContextoEstab &)> &muda, const TEstabelecimento &estabelecimento)
    {
        TContextoEstab c = contexto(estabelecimento);
        // Calling an empty std::function throws std::bad_function_call, and cases that change
        // nothing pass exactly that. The change has to come before the rules run, since the
        // section reads the facts from this same context.
        if (muda)
            muda(c);
        // The section runs inside ExecutaRegrasConsist, with c.r as its result. A look-up that
        // fails therefore comes back as Falhou on that result, with the rows raised so far kept,
        // instead of ending the test.
        ExecutaRegrasConsist(c.r, [&] { SecaoAposEquipesTiposHabilitacoes(c); });
        return c;
    }
    // A service row of the establishment with the activity groups it needs.
    void servico(const QString &codservico, const QString &classe, const QString &caract)
    {
        // The two catalogue rows are written with "update or insert", so a code that is already
        // there is overwritten and does not clash.
        executa(QStringLiteral("update or insert into nprax019 (codservico, descricao) values ('%1', 'SERVICO %1') "
                               "matching (codservico)")
                    .arg(codservico));
        // The arguments go in as class, then service: %1 is the class here, unlike in the other
        // statements of these helpers.
        executa(QStringLiteral("update or insert into nprax018 (codclaserv, codservico, descricao) values ('%1', '%2', "
                               "'CLASSIFICACAO') matching (codclaserv, codservico)")
                    .arg(classe, codservico));
        // This is a plain insert that links the service to the fixture establishment. The
        // characteristic decides whether the rule on professionals looks at the service: the tests
        // below expect 1 and 3 to be checked and 2 to be passed over.
        executa(QStringLiteral("insert into lprax032 (unidade_id, codservico, cod_class, cod_caract, cnpjcpf, "
                               "cod_endcompl, status, statusmov) values ('%1', '%2', '%3', '%4', '', '', '1', '1')")
                    .arg(QString::fromLatin1(kUnidade), codservico, classe, caract));
    }
    // Adds one activity to a group of the service. Rows sharing a sequencial form one group, which
    // counts as whole when each of its activities is covered; different numbers are alternatives.
    // The occupation can be shorter than a full code: "2251" is covered by a professional linked
    // as 225125.
    void atividade(const QString &codservico, const QString &classe, const QString &sequencial, const QString &cbo)
    {
        executa(QStringLiteral("insert into nprax041 (cd_serv, cd_class, sequencial, cd_ativ) values ('%1', '%2', '%3', '%4')")
                    .arg(codservico, classe, sequencial, cbo));
    }
};

TEST_F(RegrasTiposTest, TheFixtureRaisesNothingHere)
{
    // The baseline for the table below: with no change the section raises nothing, so a code seen
    // there comes from the change its row makes.
    const TContextoEstab c = roda({});
    EXPECT_FALSE(c.r.Falhou) << c.r.Falha.toStdString();
    EXPECT_EQ(codigos(c.r), QStringList());
}

// One row per rule: the facts or the record changed, and the rows raised.
TEST_F(RegrasTiposTest, EachRuleRaisesItsCode)
{
    const QList<Caso> casos = {
        {"type 73 without its installations, equipment and sub-type",
         [](TContextoEstab &c) { c.est.tp_unid_id = QStringLiteral("73"); }, comNome({"1137", "1138", "0564", "0856"})},
        {"type 73 complete",
         [](TContextoEstab &c) {
             // The counterpart of the row above, where type 73 alone raises four codes. Service
             // 140/004 has to come with installation 41, because the installation without that
             // service raises 1140, as the last row of the table shows.
             c.est.tp_unid_id = QStringLiteral("73");
             c.f.PossuiInst41Qtd = c.f.PossuiInst42Qtd = c.f.PossuiEquipTipo5 = true;
             c.f.TipoSubtipo = QStringLiteral("73001");
             c.f.PossuiIncentivo8208 = true;
             c.f.PossuiServ140_004 = true;
         },
         {}},
        {"residence service without residence", [](TContextoEstab &c) { c.f.PossuiServ115_001 = true; },
         comNome({"0238", "0882"})},
        {"type 74 of the sphere 04", [](TContextoEstab &c) {
             // Support 12 is given because type 74 without it raises 1053 as well, and this row is
             // about the sphere alone.
             c.est.tp_unid_id = QStringLiteral("74");
             c.est.cod_esfadm = QStringLiteral("04");
             c.f.PossuiApoio12 = true;
         }, comNome({"0640"})},
        {"shift other than 06 for sub-type 70006", [](TContextoEstab &c) {
             // Twelve night places and one 84 bed satisfy the rules that raise 0899 and 0905
             // further down, which leaves the shift as the one thing wrong.
             c.f.TipoSubtipo = QStringLiteral("70006");
             c.f.QtdVagasAcolNoturno = 12;
             c.f.QtdLeitos84Wux = 1;
             c.est.cod_turnat = QStringLiteral("03");
         }, comNome({"0574"})},
        {"legal representative outside sphere 04", [](TContextoEstab &c) { c.f.PossuiRepresentanteLegal = true; },
         comNome({"0573"})},
        {"federal district with level-2 management", [](TContextoEstab &c) {
             c.est.codmungest = QStringLiteral("530010");
             c.f.PossuiNivel2 = true;
         }, comNome({"0528"})},
        {"149/015 without notifying number nor 2420, not public, and outsourced", [](TContextoEstab &c) {
             c.f.PossuiServ149_015 = c.f.PossuiServ149_015NaoWux = c.f.PossuiServ149_015Terceiro = true;
         }, comNome({"0576", "0579", "0583"})},
        {"accreditation 2420 without 149/015", [](TContextoEstab &c) { c.f.PossuiHab2420 = true; }, comNome({"0578"})},
        {"notifying number without 149/015", {}, comNome({"0577"}),
         {QStringLiteral("insert into nprax073 (volk) values ('2688573')")}},
        {"teams 16 to 21 outside types 02 and 04", [](TContextoEstab &c) {
             // The service, the team and its Rozorovente fact are given together, so the rules
             // that pair service 159 with its teams stay quiet and only the unit type is at fault.
             c.f.PossuiEquipeTipo17 = true;
             c.f.PossuiServ159_001 = true;
             c.f.PossuiEquipeRozoroventeTipo17 = true;
         }, comNome({"0644"})},
        {"service 159 without its teams", [](TContextoEstab &c) { c.f.PossuiServ159_001 = c.f.PossuiServ159_002 = true; },
         comNome({"0645", "0646", "0647", "0648"})},
        {"teams 19 without service 159/002", [](TContextoEstab &c) {
             // Type 02 is one of the types allowed for teams 16 to 21, so 0644 does not come and
             // the missing service 159/002 is what remains.
             c.est.tp_unid_id = QStringLiteral("02");
             c.f.PossuiEquipeTipo19 = true;
         }, comNome({"0650"})},
        {"team 22 outside its types and without 113/003", [](TContextoEstab &c) {
             c.est.tp_unid_id = QStringLiteral("39");
             c.f.PossuiEquipeTipo22 = true;
         }, comNome({"0690", "0695", "0989"})},
        {"service 113 without its teams", [](TContextoEstab &c) {
             c.f.PossuiServ113_003 = c.f.PossuiServ113_004 = c.f.PossuiServ113_005 = true;
         }, comNome({"0691", "0990", "0692", "0693", "0991", "0694"})},
        {"team 23 and 47 present but not clean", [](TContextoEstab &c) {
             // The teams exist but their Rozorovente facts stay false. Presence alone is not
             // enough for the service: 0991 and 0694 of the row above remain.
             c.f.PossuiServ113_004 = c.f.PossuiServ113_005 = true;
             c.f.PossuiEquipeTipo23 = c.f.PossuiEquipeTipo47 = true;
         }, comNome({"0991", "0694"})},
        {"team 47 without 113/005, team 23 without 113/004", [](TContextoEstab &c) {
             // The same pairs read from the other side: here the teams are present and the
             // services are missing, which has codes of its own.
             c.f.PossuiEquipeTipo23 = c.f.PossuiEquipeTipo47 = true;
         }, comNome({"0992", "0696"})},
        {"team 24 outside 01-02-15-32 without 101/008", [](TContextoEstab &c) { c.f.PossuiEquipeTipo24 = true; },
         comNome({"0714", "0742"})},
        {"team 24 in type 32: the list with its dashes holds 32", [](TContextoEstab &c) {
             // Compared with the row before last, the type is now on the list and the service is
             // present, so both 0714 and 0742 disappear.
             c.est.tp_unid_id = QStringLiteral("32");
             c.f.PossuiEquipeTipo24 = c.f.PossuiServ101_008 = c.f.PossuiEquipeRozoroventeTipo24 = true;
         }, {}},
        {"teams 25 and 26 outside 01-02-15-32-40", [](TContextoEstab &c) {
             c.f.PossuiEquipeTipo25 = c.f.PossuiEquipeTipo26 = true;
         }, comNome({"0759", "0745", "0748"})},
        {"teams 43 and 44 outside their types", [](TContextoEstab &c) { c.f.PossuiEquipeTipo43 = true; },
         comNome({"0931", "0934"})},
        {"services 101/008 to 010 without their teams", [](TContextoEstab &c) {
             c.f.PossuiServ101_008 = c.f.PossuiServ101_009 = c.f.PossuiServ101_010 = true;
         }, comNome({"0740", "0741", "0743", "0744", "0746", "0747"})},
        {"telehealth type without its service and url", [](TContextoEstab &c) { c.est.tp_unid_id = QStringLiteral("75"); },
         comNome({"0756", "0765"})},
        {"telehealth sub-type without points", [](TContextoEstab &c) {
             // The url and service 160 answer 0765 and 0756 of the row above. The sub-type 75001
             // is what asks for telehealth points, so 0761 comes here and did not come there.
             c.est.tp_unid_id = QStringLiteral("75");
             c.est.no_url = QStringLiteral("www.saude.sp.gov.br");
             c.f.PossuiServ160 = true;
             c.f.TipoSubtipo = QStringLiteral("75001");
         }, comNome({"0761"})},
        {"telehealth points outside types 75 and 05 with 160", [](TContextoEstab &c) { c.f.PossuiPontoTelessaude = true; },
         comNome({"0764"})},
        {"regulation type 76", [](TContextoEstab &c) {
             c.est.tp_unid_id = QStringLiteral("76");
             c.f.TipoSubtipo = QStringLiteral("76001");
             c.f.PossuiNivel2 = true;
         }, comNome({"0789", "0790", "0800"})},
        {"emergency type 42 with public 103 and no unit", [](TContextoEstab &c) {
             c.est.tp_unid_id = QStringLiteral("42");
             c.f.PossuiServ103Wux = true;
         }, comNome({"0791", "0804", "0801"})},
        {"imaging for the public without 16", [](TContextoEstab &c) { c.f.PossuiEquip03Wux = true; }, comNome({"0811"})},
        {"services 161 and 165", [](TContextoEstab &c) {
             c.f.PossuiServ161_001 = c.f.PossuiServ161_002 = c.f.PossuiServ161_003 = true;
             c.f.PossuiServ165_001 = c.f.PossuiServ165_007 = true;
         }, comNome({"0812", "0813", "1173", "0815", "0816", "0818", "0819"})},
        {"service 165/001 outside its types and shift", [](TContextoEstab &c) {
             c.est.tp_unid_id = QStringLiteral("07");
             c.est.cod_turnat = QStringLiteral("03");
             c.f.PossuiServ165_001 = true;
         }, comNome({"1134", "1135"})},
        {"service 165/001 of sub-type 07005", [](TContextoEstab &c) {
             // Type 07 again, as in the row above, but with sub-type 07005 and the shift the
             // fixture has. Nothing is raised, so the type rule must take the sub-type into
             // account and not the type alone.
             c.est.tp_unid_id = QStringLiteral("07");
             c.f.TipoSubtipo = QStringLiteral("07005");
             c.f.PossuiServ165_001 = true;
         }, {}},
        {"teams 40 to 42 without services 161", [](TContextoEstab &c) {
             c.f.PossuiEquipeTipo40 = c.f.PossuiEquipeTipo41 = c.f.PossuiEquipeTipo42 = true;
         }, comNome({"0814", "0817", "0820"})},
        {"CNPJ in the tax list", [](TContextoEstab &c) { c.est.cnpj = QStringLiteral("46395000000139"); },
         comNome({"0838"}), {QStringLiteral("insert into nprax064 (cpf) values ('46395000000139')")}},
        {"CPF in the tax list", [](TContextoEstab &c) { c.est.cpf = QStringLiteral("11144477735"); }, comNome({"0839"}),
         {QStringLiteral("insert into nprax064 (cpf) values ('11144477735')")}},
        {"registry number in the tax list", {}, comNome({"1180"}),
         {QStringLiteral("insert into nprax064 (cpf) values ('2688573')")}},
        {"no legal nature of a legal person", [](TContextoEstab &c) { c.est.co_natureza_jur.clear(); }, comNome({"0849"})},
        {"no legal nature of a natural person", [](TContextoEstab &c) {
             // The same empty legal nature as above, which raises 0849 for the fixture. With
             // pfpj_ind at 1, a natural person, it is accepted.
             c.est.co_natureza_jur.clear();
             c.est.pfpj_ind = QStringLiteral("1");
         }, {}},
        {"accreditations 1501 to 1503 without 130/001", [](TContextoEstab &c) { c.f.PossuiHab1501a1503 = true; },
         comNome({"0840"})},
        {"service 140 without installation 41, and its classes", [](TContextoEstab &c) {
             c.f.PossuiServ140 = c.f.PossuiServ140_001 = true;
         }, comNome({"0859", "0855"})},
        {"bed 64", [](TContextoEstab &c) { c.f.PossuiLeito64 = true; }, comNome({"0867"})},
        {"residences of each kind without their services", [](TContextoEstab &c) {
             c.f.PossuiResidencia = c.f.PossuiResidenciaSemSrt = c.f.PossuiResidenciaSrt0 = c.f.PossuiResidenciaSrt1 = true;
         }, comNome({"0877", "0885", "0886", "0887"})},
        {"residence services without residences, outside 70 and 02", [](TContextoEstab &c) {
             // The general residence fact does not satisfy services 115/004 and 115/005. They look
             // for residences of their own kinds, whose facts stay false here, so 0883 and 0884
             // still come.
             c.f.PossuiResidencia = true;
             c.f.PossuiServ115_004 = c.f.PossuiServ115_005 = true;
         }, comNome({"0876", "0883", "0884"})},
        {"incentives 8226 and 8227 without their residences", [](TContextoEstab &c) {
             c.f.PossuiIncentivo8226 = c.f.PossuiIncentivo8227 = true;
         }, comNome({"0874", "0875"})},
        {"shelters against services 115/006 and 007", [](TContextoEstab &c) {
             // Each shelter is paired with the service that belongs to the other one. The adult
             // shelter lacks its service and service 115/007 lacks its shelter, which gives two
             // codes; the next row swaps the pair and gets the other two.
             c.f.PossuiUAAdulto = true;
             c.f.PossuiServ115_007 = true;
         }, comNome({"0890", "0893"})},
        {"shelters the other way", [](TContextoEstab &c) {
             c.f.PossuiUAInfantoJuvenil = true;
             c.f.PossuiServ115_006 = true;
         }, comNome({"0891", "0892"})},
        {"service 143, incentive 8230 outside 78", [](TContextoEstab &c) {
             c.f.PossuiServ143 = c.f.PossuiIncentivo8230 = true;
         }, comNome({"0857", "0868"})},
        {"no night places counts as out of range for 70003", [](TContextoEstab &c) {
             // The count of night places is left unset, and zero is not taken as "not informed":
             // it raises 0899 like any number outside the range. The two 84 beds keep 0905 away.
             c.f.TipoSubtipo = QStringLiteral("70003");
             c.f.QtdLeitos84Wux = 2;
         }, comNome({"0899"})},
        {"nine night places for 70003, none of the 84 beds", [](TContextoEstab &c) {
             // Nine places fall below the range, and the bed count left at zero adds 0905.
             // Together with the row for 13 places and the passing 12 of sub-type 70006, this
             // marks the range from both sides.
             c.f.TipoSubtipo = QStringLiteral("70003");
             c.f.QtdVagasAcolNoturno = 9;
         }, comNome({"0899", "0905"})},
        {"thirteen night places for 70007", [](TContextoEstab &c) {
             // The shift 06 and one 84 bed are supplied so that the thirteenth place is the only
             // thing at fault.
             c.est.cod_turnat = QStringLiteral("06");
             c.f.TipoSubtipo = QStringLiteral("70007");
             c.f.QtdVagasAcolNoturno = 13;
             c.f.QtdLeitos84Wux = 1;
         }, comNome({"0899"})},
        {"accreditation 0636 outside type 05 and without public beds", [](TContextoEstab &c) {
             c.est.tp_unid_id = QStringLiteral("07");
             c.f.PossuiHab0636 = true;
         }, comNome({"0901", "0902"})},
        {"type 78 without residential regime, 115/008", [](TContextoEstab &c) {
             c.est.tp_unid_id = QStringLiteral("78");
             c.f.PossuiServ115_008 = true;
         }, comNome({"0906"})},
        {"service 115/008 outside type 78", [](TContextoEstab &c) { c.f.PossuiServ115_008 = true; }, comNome({"0911"})},
        {"services 135 without their bases", [](TContextoEstab &c) {
             c.f.PossuiServ135_006 = c.f.PossuiServ135_008 = true;
         }, comNome({"0912", "0913"})},
        {"accreditation 0635 without outpatient care and programme type 1", [](TContextoEstab &c) {
             c.f.PossuiHab0635 = true;
         }, comNome({"0917", "0918"})},
        {"type 81 without care and client 02", [](TContextoEstab &c) { c.est.tp_unid_id = QStringLiteral("81"); },
         comNome({"0924", "0925"})},
        {"type 81 with other agreements", [](TContextoEstab &c) {
             // Client 02 removes 0925 of the row above, yet 0924 stays although there is care. The
             // code has two causes: no care at all, or care under agreements other than 01.
             c.est.tp_unid_id = QStringLiteral("81");
             c.est.cod_client = QStringLiteral("02");
             c.f.PossuiAtendimento = c.f.PossuiConvenioNao01 = true;
         }, comNome({"0924"})},
        {"services 131/004 and 123/012", [](TContextoEstab &c) { c.f.PossuiServ131_004 = c.f.PossuiServ123_012 = true; },
         comNome({"0920", "0921"})},
        {"services 101/013, 101/014 and 147/004 without teams", [](TContextoEstab &c) {
             // Three services without their teams give six codes, two for each service, in the
             // same pattern as services 101/008 to 010 above.
             c.f.PossuiServ101_013 = c.f.PossuiServ101_014 = c.f.PossuiServ147_004 = true;
         }, comNome({"0932", "0933", "0935", "0936", "0940", "0941"})},
        {"teams 44 and 45 without services", [](TContextoEstab &c) {
             c.est.tp_unid_id = QStringLiteral("02");
             c.f.PossuiEquipeTipo44 = c.f.PossuiEquipeTipo45 = true;
         }, comNome({"0937", "0942"})},
        {"service 147 without rule 7111", [](TContextoEstab &c) { c.f.PossuiServ147 = true; }, comNome({"0943"})},
        {"accreditation 1415 with 1413 without 122/006", [](TContextoEstab &c) {
             c.f.PossuiHab1415 = c.f.PossuiHab1413 = true;
         }, comNome({"1023"})},
        {"laboratory sub-type not in the list", [](TContextoEstab &c) { c.f.TipoSubtipo = QStringLiteral("80001"); },
         comNome({"1028"})},
        {"laboratory sub-type in the list", [](TContextoEstab &c) { c.f.TipoSubtipo = QStringLiteral("80001"); }, {},
         {QStringLiteral("insert into nprax092 (co_volk) values ('2688573')")}},
        {"service 166 outside type 80, 108/003 outside 36005", [](TContextoEstab &c) {
             c.f.PossuiServ166 = c.f.PossuiServ108_003 = true;
         }, comNome({"1025", "1034"})},
        {"sub-type 36005 without 108/003", [](TContextoEstab &c) { c.f.TipoSubtipo = QStringLiteral("36005"); },
         comNome({"1033"})},
        {"type 74 without support 12, 167 outside 40002", [](TContextoEstab &c) {
             // Support 12 is left false on purpose: it is what separates this row from the earlier
             // one for type 74, and it brings 1053.
             c.est.tp_unid_id = QStringLiteral("74");
             c.f.PossuiServ167 = true;
         }, comNome({"1053", "1054"})},
        {"sub-type 73003 of a private, non-public, non-urgent establishment", [](TContextoEstab &c) {
             // The rules go by the sub-type, since the unit type stays as in the fixture. Both
             // installations and service 140/004 are supplied to keep codes such as 1140 away, so
             // that the four codes left concern the sphere, the legal nature, the agreements and
             // the urgent care.
             c.f.TipoSubtipo = QStringLiteral("73003");
             c.f.PossuiInst41Qtd = c.f.PossuiInst42Qtd = true;
             c.est.cod_esfadm = QStringLiteral("04");
             c.est.co_natureza_jur = QStringLiteral("2062");
             c.f.PossuiConvenioNao01 = true;
             c.f.PossuiServ140_004 = true;
         }, comNome({"1105", "1106", "1107", "1108"})},
        {"type 82 without clinical director", [](TContextoEstab &c) {
             c.est.tp_unid_id = QStringLiteral("82");
             c.est.CpfDiretorClinico.clear();
         }, comNome({"1110"})},
        {"incentive 8208 and service 140/004 without installation 41", [](TContextoEstab &c) {
             // The incentive and the service each ask for installation 41 on their own, so its
             // absence is reported twice. The next row is the reverse, the installation without
             // the service.
             c.f.PossuiIncentivo8208 = c.f.PossuiServ140_004 = true;
         }, comNome({"1139", "1141"})},
        {"installation 41 without service 140/004", [](TContextoEstab &c) { c.f.PossuiInst41Qtd = true; },
         comNome({"1140"})},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The rows share one database, so the lists filled by a case are emptied before the next.
        // Otherwise the row with 2688573 in nprax064 would go on raising 1180 in the cases after
        // it. The cpf column there holds a CNPJ, a CPF or a registry number alike.
        executa(QStringList{QStringLiteral("delete from nprax064"), QStringLiteral("delete from nprax073"),
                            QStringLiteral("delete from nprax092")});
        if (!caso.linhas.isEmpty())
            executa(caso.linhas);
        const TContextoEstab c = roda(caso.muda);
        // Checked apart from the codes: a run that broke off early would also have an empty list,
        // and the cases that expect nothing would pass for the wrong reason.
        EXPECT_FALSE(c.r.Falhou) << c.r.Falha.toStdString();
        EXPECT_EQ(codigos(c.r), caso.esperados);
        // TemCritica has to agree with the rows: set as soon as one code is raised and unset when
        // there is none.
        EXPECT_EQ(c.r.TemCritica, !caso.esperados.isEmpty());
    }
}

// Works on real rows rather than facts, because the rules for the mobile unit read teams, members
// and hours from the database. The first run has the municipality in its three lists and the
// second does not, so the difference between the two shows what the lists contribute.
TEST_F(RegrasTiposTest, TheMobileDentalUnitAddsTheTeamAndOwnHoursOfItsProfessionals)
{
    // A team whose associated unit is this establishment, with a dentist and
    // a technician of the minimum team whose links are at another
    // establishment, and their own links here.
    estabelecimento(QStringLiteral("3550300000019"), QStringLiteral("2"));
    // The same two professionals are linked at both establishments, which is what lets the rule
    // add up hours across them.
    profissional(QStringLiteral("0000000000000011"), QStringLiteral("2"));
    profissional(QStringLiteral("0000000000000012"), QStringLiteral("2"));
    for (const char *cbo : {"223208", "322405"})
        ocupacao(QString::fromLatin1(cbo));
    // The order goes from what is referred to towards what refers to it: the team type, the team,
    // the links at the other establishment, then the team members built on those links. The team
    // belongs to 3550300000019, and co_volk_uom is what ties it to the fixture establishment.
    executa(QStringList{
        QStringLiteral("insert into nprax046 (tp_equipe, ds_equipe) values ('02', 'ESF')"),
        QStringLiteral("insert into lprax037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe, nm_referencia, "
                       "co_volk_uom) values ('355030', '0001', '00000001', '3550300000019', '02', 'ESF I', '2688573')"),
        QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, cg_horaamb, "
                       "statusmov) values ('3550300000019', '0000000000000011', '223208', '010101', 'S', '30', '2')"),
        QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, cg_horaamb, "
                       "statusmov) values ('3550300000019', '0000000000000012', '322405', '010101', 'S', '30', '2')"),
        QStringLiteral("insert into lprax038 (cod_mun, cod_area, seq_equipe, unidade_id, prof_id, cod_cbo, ind_vinc, "
                       "tp_wux_nao_wux, fl_equipeminima) values ('355030', '0001', '00000001', '3550300000019', "
                       "'0000000000000011', '223208', '010101', 'S', '1')"),
        QStringLiteral("insert into lprax038 (cod_mun, cod_area, seq_equipe, unidade_id, prof_id, cod_cbo, ind_vinc, "
                       "tp_wux_nao_wux, fl_equipeminima) values ('355030', '0001', '00000001', '3550300000019', "
                       "'0000000000000012', '322405', '010101', 'S', '1')"),
        QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, cg_horaamb, "
                       "statusmov) values ('3550302688573', '0000000000000011', '223208', '010101', 'S', '10', '2')"),
        QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, cg_horaamb, "
                       "statusmov) values ('3550302688573', '0000000000000012', '322405', '010101', 'S', '20', '2')"),
        QStringLiteral("insert into nprax072 (cod_mun) values ('355030')"),
        QStringLiteral("insert into nprax081 (co_municipio, co_incentivo) values ('355030', '8111')"),
        QStringLiteral("insert into lprax060 (cod_mun, cod_area, seq_equipe, tp_equipe) values ('355030', '0001', "
                       "'00000001', '02')"),
    });
    // Sub-type 40001 is what switches these rules on. Both runs use the same change, so only the
    // database differs between them.
    const auto unidade = [](TContextoEstab &c) { c.f.TipoSubtipo = QStringLiteral("40001"); };
    // The dentist has 30 + 10 hours; the technician 30 + 20, once, though
    // he fills both slots.
    TContextoEstab c = roda(unidade);
    EXPECT_FALSE(c.r.Falhou) << c.r.Falha.toStdString();
    EXPECT_EQ(codigos(c.r), comNome({"1043"}));

    // Without the municipality's lists.
    executa(QStringList{QStringLiteral("delete from nprax072"), QStringLiteral("delete from nprax081"),
                        QStringLiteral("delete from lprax060")});
    c = roda(unidade);
    // 1043 is there again because it rests on the team and the hours, which did not change. The
    // three codes after it come from the emptied lists.
    EXPECT_EQ(codigos(c.r), comNome({"1043", "0568", "0637", "1041"}));
}

TEST_F(RegrasTiposTest, TheHealthFundOfTheMaintainingEntity)
{
    // Returns a change that gives the establishment one maintaining entity with the fund data
    // passed in. The inner lambda captures by value, because it is stored in the table and called
    // after this function has returned; the pointers it copies are to string literals, which last.
    const auto fundo = [](const char *st, const char *cnpj, const char *codMun) {
        return [=](TContextoEstab &c) {
            TMantenedora m;
            // Uses the number the establishment itself refers to, so that this entry is recognised
            // as its maintaining entity.
            m.cnpj_mant = c.est.cnpj_mant;
            m.st_fms_fes = QString::fromLatin1(st);
            m.nu_cnpj_fms_fes = QString::fromLatin1(cnpj);
            m.cod_mun = QString::fromLatin1(codMun);
            c.est.Mantenedoras = {m};
        };
    };
    // The last two digits of a CNPJ are check digits. For 112223330001 the weighted sum is 102,
    // whose remainder by 11 is 3, giving 8; the second sum is 120 with remainder 10, giving 1. So
    // 11222333000181 is valid and the one ending in 99 is not.
    struct {
        const char *nome;
        std::function<void(TContextoEstab &)> muda;
        QStringList esperados;
    } casos[] = {
        {"a municipal fund of a municipal establishment", fundo("M", "11222333000181", "355030"), {}},
        {"a municipal fund with an invalid CNPJ", fundo("M", "11222333000199", "355030"), comNome({"0592"})},
        {"a state fund of a municipal establishment", fundo("E", "11222333000181", "355030"), comNome({"0586"})},
        {"a fund without its CNPJ", fundo("M", "", "355030"), comNome({"0588"})},
        {"a CNPJ without its fund", fundo("", "11222333000181", "355030"), comNome({"0589"})},
        {"no maintaining entity number", [&](TContextoEstab &c) {
             // A state fund without its CNPJ would raise codes here, but an establishment with no
             // maintaining entity number is not checked for a fund. The number is cleared after
             // fundo has copied it, so the entity is still in the list and the check is skipped
             // because of the establishment.
             fundo("E", "", "355030")(c);
             c.est.cnpj_mant.clear();
         }, {}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const TContextoEstab c = roda(caso.muda);
        EXPECT_EQ(codigos(c.r), caso.esperados);
    }

    // A second municipal fund in the municipality, a second state fund in
    // the state.
    executa(QStringList{
        QStringLiteral("insert into lprax005 (cnpj_mant, r_social, cod_mun, st_fms_fes, nu_cnpj_fms_fes) values "
                       "('11111111000191', 'FUNDO A', '355030', 'M', '11222333000181')"),
        QStringLiteral("insert into lprax005 (cnpj_mant, r_social, cod_mun, st_fms_fes, nu_cnpj_fms_fes) values "
                       "('22222222000191', 'FUNDO B', '355030', 'M', '11222333000181')"),
        QStringLiteral("insert into lprax005 (cnpj_mant, r_social, cod_mun, st_fms_fes, nu_cnpj_fms_fes) values "
                       "('33333333000191', 'FUNDO C', '350950', 'E', '11222333000181')"),
        QStringLiteral("insert into lprax005 (cnpj_mant, r_social, cod_mun, st_fms_fes, nu_cnpj_fms_fes) values "
                       "('44444444000191', 'FUNDO D', '354980', 'E', '11222333000181')"),
    });
    // The invalid CNPJ does not end the fund check: the run reports 0592 as before and now also
    // 0590 for the other municipal funds in 355030.
    EXPECT_EQ(codigos(roda(fundo("M", "11222333000199", "355030")).r), comNome({"0592", "0590"}));
    // Funds C and D are in two different municipalities, so 0591 shows that state funds are
    // searched across the state and not by municipality. The sphere becomes 02 because a state
    // fund of a municipal establishment would add 0586.
    EXPECT_EQ(codigos(roda([&](TContextoEstab &c) {
                          fundo("E", "11222333000181", "355030")(c);
                          c.est.cod_esfadm = QStringLiteral("02");
                      }).r),
              comNome({"0591"}));
}

// Raises the number of physicians step by step on the same database, so each expectation depends
// on the links left by the steps before it.
TEST_F(RegrasTiposTest, Service168NeedsAPhysicianBesidesTheFirstOfEachSpecialOccupation)
{
    profissional(QStringLiteral("0000000000000011"), QStringLiteral("2"));
    profissional(QStringLiteral("0000000000000012"), QStringLiteral("2"));
    for (const char *cbo : {"225124", "225120", "223710"})
        ocupacao(QString::fromLatin1(cbo));
    const QString unidade = QString::fromLatin1(kUnidade);
    const auto servico168 = [](TContextoEstab &c) {
        c.f.PossuiServ168_002Caract1ou3 = true;
        c.f.PossuiServ168_002 = true;
    };
    // With one professional linked as 225124 the service is still short of a physician, hence
    // 1073: the first holder of that occupation is not counted as the further one required.
    vinculo(unidade, QStringLiteral("0000000000000011"), QStringLiteral("225124"), QStringLiteral("2"));
    EXPECT_EQ(codigos(roda(servico168).r), comNome({"1073"}));
    vinculo(unidade, QStringLiteral("0000000000000012"), QStringLiteral("225124"), QStringLiteral("2"));
    EXPECT_EQ(codigos(roda(servico168).r), QStringList());
    // Changes the second professional's occupation in place. One holder of 225124 and one of
    // 225120 are accepted, just as two holders of 225124 were.
    executa(QStringLiteral("update lprax021 set cod_cbo = '225120' where prof_id = '0000000000000012'"));
    EXPECT_EQ(codigos(roda(servico168).r), QStringList());

    // The accreditations of the groups and of the nuclear physician.
    EXPECT_EQ(codigos(roda([&](TContextoEstab &c) {
                          // servico168 has to run first because it sets PossuiServ168_002, which
                          // is put back to false below. The two links from the steps above are
                          // still there, so 1073 does not join the three codes.
                          servico168(c);
                          c.f.PossuiHab3501a3506 = c.f.PossuiHab3507a3512 = c.f.PossuiHab3503 = true;
                          c.f.PossuiServ168_002 = false;
                      }).r),
              comNome({"1061", "1062", "1072"}));
}

TEST_F(RegrasTiposTest, EachServiceNeedsOneWholeGroupOfItsActivities)
{
    profissional(QStringLiteral("0000000000000011"), QStringLiteral("2"));
    for (const char *cbo : {"223505", "515105", "223565"})
        ocupacao(QString::fromLatin1(cbo));
    const QString unidade = QString::fromLatin1(kUnidade);
    // This link is the one the groups below are measured against: an activity counts as present
    // here if 225125 covers it, while 223505 and the others exist as occupations that this test
    // links to nobody.
    vinculo(unidade, QStringLiteral("0000000000000011"), QStringLiteral("225125"), QStringLiteral("2"));
    // 120/001: group 1 lacks 223505, group 2 is whole. 121/001: its one
    // group lacks 223505. 122/001 begins at group 2: decided there.
    servico(QStringLiteral("120"), QStringLiteral("001"), QStringLiteral("1"));
    atividade(QStringLiteral("120"), QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("225125"));
    atividade(QStringLiteral("120"), QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("223505"));
    // A shortened code, covered by 225125 because that begins with 2251. This makes group 2 whole
    // and spares service 120/001, whose group 1 lacks 223505.
    atividade(QStringLiteral("120"), QStringLiteral("001"), QStringLiteral("2"), QStringLiteral("2251"));
    servico(QStringLiteral("121"), QStringLiteral("001"), QStringLiteral("3"));
    atividade(QStringLiteral("121"), QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("225125"));
    atividade(QStringLiteral("121"), QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("223505"));
    servico(QStringLiteral("122"), QStringLiteral("001"), QStringLiteral("1"));
    // Nobody holds 223505, yet the expected result below has no row for this service. Numbering
    // that starts at 2 is therefore not equivalent to numbering that starts at 1.
    atividade(QStringLiteral("122"), QStringLiteral("001"), QStringLiteral("2"), QStringLiteral("223505"));
    // A service of another characteristic is not checked.
    servico(QStringLiteral("123"), QStringLiteral("001"), QStringLiteral("2"));
    atividade(QStringLiteral("123"), QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("223505"));
    const TContextoEstab c = roda({});
    EXPECT_FALSE(c.r.Falhou) << c.r.Falha.toStdString();
    // An assertion rather than an expectation, because the next line takes the first record and
    // the list must not be empty there.
    ASSERT_EQ(codigos(c.r), comNome({"0080"}));
    // The codes carry just the trade name, so the field is what proves that 121/001 was reported
    // and not 120/001 or 122/001.
    EXPECT_EQ(c.r.Registros.first().campo, QStringLiteral("Serviço121/CLASS 001"));

    // Municipality 330330 counts 515105 and 223565 present.
    executa(QStringLiteral("delete from nprax041"));
    // After the delete, 121/001 is the only service with a group, made of two occupations nobody
    // holds. It fails for the fixture's municipality and passes for 330330; the services left
    // without activities raise nothing.
    atividade(QStringLiteral("121"), QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("515105"));
    atividade(QStringLiteral("121"), QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("223565"));
    EXPECT_EQ(codigos(roda({}).r), comNome({"0080"}));
    EXPECT_EQ(codigos(roda([](TContextoEstab &c) { c.est.codmungest = QStringLiteral("330330"); }).r), QStringList());
}

TEST_F(RegrasTiposTest, ALookUpThatFailsEndsTheCheckFailedWithTheRowsRaisedBefore)
{
    // Each look-up in turn, the column it reads renamed away: the rows
    // raised before it stay, the check is failed, the statement was shown.
    // A broken table stays broken for the cases after it, so each case
    // reaches its look-up before any broken one. The establishment is read
    // once before any table is broken: its maintaining entity comes from
    // one of the tables broken here.
    const TEstabelecimento estabelecimento = fixture();
    // The order of the rows matters. Each run looks up the registry number in nprax064 before it
    // gets to the fund and the activities, so breaking that table sooner would stop the lprax005
    // and nprax041 cases too early. It comes last for that reason.
    struct {
        const char *tabela;
        const char *coluna;
        std::function<void(TContextoEstab &)> muda;
        QStringList antes;
    } casos[] = {
        {"nprax072", "cod_mun", [](TContextoEstab &c) {
             // Service 115/001 without a residence normally raises 0238 and 0882. The look-up for
             // sub-type 40001 falls between the two, so 0238 is kept and 0882 is never reached.
             c.f.TipoSubtipo = QStringLiteral("40001");
             c.f.PossuiServ115_001 = true;
         }, comNome({"0238"})},
        {"nprax092", "co_volk", [](TContextoEstab &c) { c.f.TipoSubtipo = QStringLiteral("80001"); }, {}},
        {"lprax005", "st_fms_fes", [](TContextoEstab &c) {
             TMantenedora m;
             m.st_fms_fes = QStringLiteral("M");
             m.nu_cnpj_fms_fes = QStringLiteral("11222333000181");
             m.cod_mun = QStringLiteral("355030");
             c.est.Mantenedoras = {m};
         }, {}},
        {"nprax041", "cd_ativ", {}, {}},
        {"nprax064", "cpf", [](TContextoEstab &c) {
             c.est.tp_unid_id = QStringLiteral("73");
             c.est.cnpj = QStringLiteral("46395000000139");
         }, comNome({"1137", "1138", "0564", "0856"})},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.tabela);
        // The rename is done while disconnected, since Firebird can refuse to alter a table that
        // is in use. For the first row the statement reads "alter table nprax072 alter column
        // cod_mun to cod_mun_x".
        desconecta();
        executa(QStringLiteral("alter table %1 alter column %2 to %2_x")
                    .arg(QLatin1String(caso.tabela), QLatin1String(caso.coluna)));
        conecta();
        // Emptied after the reconnection, so the count below covers this run alone. Exactly one
        // message means the run stopped at its first failing look-up instead of going on to the
        // tables broken earlier.
        exibidas.clear();
        const TContextoEstab c = roda(caso.muda, estabelecimento);
        EXPECT_TRUE(c.r.Falhou);
        EXPECT_EQ(codigos(c.r), caso.antes);
        EXPECT_EQ(exibidas.size(), 1);
        // QByteArray compares the characters; two const char pointers would be compared by
        // address.
        if (QByteArray(caso.tabela) == "nprax041") {
            EXPECT_EQ(textos(), QStringList{QStringLiteral("NãoAbriuTabela      NPRAX041")});
        }
    }
}

// Goes through the whole individual check and not just this section, so the facts come from the
// database and the faults are planted there as rows.
TEST_F(RegrasTiposTest, TheIndividualRunOfAnEstablishmentBreakingTheseRulesStoresThemAndMarksItChanged)
{
    // Sections A (type 74 of sphere 04), G (no legal nature), I (its
    // registry number in the tax list), J (a fund number without its fund)
    // and K (a service without its required professional).
    servico(QStringLiteral("120"), QStringLiteral("001"), QStringLiteral("1"));
    // The service asks for 223505, and this test links nobody with that occupation, which produces
    // 0080.
    atividade(QStringLiteral("120"), QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("223505"));
    // The catalogue rows for type 74 and sphere 04 go in before the establishment is pointed at
    // them. Its statusmov is set to 2 here so that the change to 1 checked at the end can be seen.
    executa(QStringList{
        QStringLiteral("insert into nprax010 (tp_unid_id, descricao) values ('74', 'POLO ACADEMIA DA SAUDE')"),
        QStringLiteral("insert into nprax006 (cod_esfadm, descricao) values ('04', 'PRIVADA')"),
        QStringLiteral("update lprax004 set tp_unid_id = '74', cod_esfadm = '04', co_natureza_jur = '', "
                       "statusmov = '2' where unidade_id = '%1'")
            .arg(QString::fromLatin1(kUnidade)),
        QStringLiteral("insert into nprax064 (cpf) values ('2688573')"),
        QStringLiteral("update lprax005 set st_fms_fes = '', nu_cnpj_fms_fes = '11222333000181' "
                       "where cnpj_mant = '46395000000139'"),
    });
    // The record is read after the updates, so it carries the planted faults. The check returns
    // false when codes were raised.
    EXPECT_FALSE(RozoroveEstabIndividual(fixture(), nullptr, nullptr, TEquipe()));
    const QStringList linhas = coluna(
        QStringLiteral("select ocorrencia from trprax02 where unidade_id = '%1' and nome_mod = 'MOD_BAS' order by 1")
            .arg(QString::fromLatin1(kUnidade)));
    // Looks for each code instead of comparing the full list, since the other sections run here
    // too and may store codes of their own.
    for (const char *codigo : {"0640", "0849", "1180", "0589", "0080"})
        EXPECT_TRUE(linhas.contains(QString::fromLatin1(codigo))) << codigo;
    EXPECT_EQ(valor(QStringLiteral("select statusmov from lprax004 where unidade_id = '%1'").arg(QString::fromLatin1(kUnidade))),
              QStringLiteral("1"));
}
