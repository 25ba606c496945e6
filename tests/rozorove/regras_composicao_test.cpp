// The member rules of the later team types and the rules of the team as a
// whole, run on a team built in memory over the fixture base.
#include "RegrasFixture.h"

#include "uRegrasEquipe.h"

#include <QDate>

#include <functional>

namespace {

// The SQL texts further down repeat this 16-digit key literally, and the cleanup after each member
// case keeps just this professional in lprax018, so a change here has to be made there as well.
const QString kProf = QStringLiteral("0000000000000001"); // MARIA DA SILVA, cpf 11144477735 in lprax018
// A member row is identified by the team's nm_referencia, a hyphen and the member's nome_prof, so
// this text must agree with what equipe() and membro() fill in. Team rows carry kEquipe alone.
const QString kMembro = QStringLiteral("EQUIPE TESTE-MARIA DA SILVA");
const QString kEquipe = QStringLiteral("EQUIPE TESTE");

// The date a number of days before today, as the dd/MM/yyyy text that the date fields hold.
// Counting from the current day keeps cases such as "left 10 days ago" true whenever the tests
// run.
QString Dias(int dias)
{
    return QDate::currentDate().addDays(-dias).toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

// Teams and members are built in memory by equipe() and membro(), while rows that the rules look
// up go into the base through executa() or equipeNaBase(). roda() then applies the rules and
// returns the rows raised as "code|identification" texts. What the rules share during a run is in
// c and in the TEstadoEquipe passed in.
class ComposicaoTest : public RegrasTest {
protected:
    void SetUp() override
    {
        RegrasTest::SetUp();
        // A fatal assertion in the base SetUp leaves just that function, so without this check the
        // inserts below would run against a base that was not prepared.
        if (HasFatalFailure())
            return;
        // Each type that these tests store in lprax037 is in this list. Other types they use, such
        // as 09, 49 and 52, occur only in teams held in memory.
        for (const char *tipo : {"01", "02", "03", "04", "05", "06", "08", "12", "40", "50", "51", "53"})
            executa(QStringLiteral("insert into nprax046 (tp_equipe, ds_equipe) values ('%1', 'TIPO %1')").arg(tipo));
        // The dental chair that the oral-health cases put into lprax020 as existing and in use.
        // Without such a row a type 02 team raises 0207.
        executa(QStringLiteral("insert into nprax023 (cod_equip, descricao, codtpequip) values ('80', 'EQUIPO ODONTOLOGICO', '1')"));
        // Needed by the cases that turn the establishment into type 22 with an update of lprax004.
        executa(QStringLiteral("insert into nprax010 (tp_unid_id, descricao) values ('22', 'CONSULTORIO ISOLADO')"));
        executa(QStringLiteral("insert into nprax026 (cod_cbo, descricao) values ('225142', 'MEDICO DA ESTRATEGIA')"));
        executa(QStringLiteral("insert into nprax026 (cod_cbo, descricao) values ('251605', 'ASSISTENTE SOCIAL')"));
        executa(QStringLiteral("insert into nprax026 (cod_cbo, descricao) values ('515105', 'AGENTE COMUNITARIO')"));
        c.est = fixture();
        c.individual = true;
    }

    // The team exists in memory only, and a test that needs it in lprax037 inserts it itself.
    // statusmov is left unset, so tests that depend on the movement status fill it in. The default
    // area 0001 is the team's own, and other teams use areas such as 0002 or 0009.
    TEquipe equipe(const QString &tipo, const QString &area = QStringLiteral("0001"))
    {
        TEquipe e;
        e.cod_mun = QStringLiteral("355030");
        e.cod_area = area;
        e.seq_equipe = QStringLiteral("01");
        e.unidade_id = QString::fromLatin1(kUnidade);
        e.tp_equipe = tipo;
        e.nm_referencia = kEquipe;
        e.dt_ativacao = QStringLiteral("01/01/2015");
        return e;
    }

    // Copies the four key fields of the team, so the member belongs to exactly that team. The link
    // values '010101' and 'S' are the same ones equipeNaBase() stores. Every member made here is
    // the same person with the same CPF, which the test on oral-health CPFs relies on.
    TProfEquipe membro(const TEquipe &e, const QString &cbo, int horas)
    {
        TProfEquipe m;
        m.cod_mun = e.cod_mun;
        m.cod_area = e.cod_area;
        m.seq_equipe = e.seq_equipe;
        m.unidade_id = e.unidade_id;
        m.prof_id = kProf;
        m.nome_prof = QStringLiteral("MARIA DA SILVA");
        m.cpf_prof = QStringLiteral("11144477735");
        m.cod_cbo = cbo;
        m.ind_vinc = QStringLiteral("010101");
        m.tp_wux_nao_wux = QStringLiteral("S");
        // The workload is held as text, so the number is converted here.
        m.cg_horaamb = QString::number(horas);
        m.fl_equipeminima = QStringLiteral("1");
        return m;
    }

    // A team of the base with one minimum-team membership of the professional
    // and the hours of its link.
    void equipeNaBase(const QString &area, const QString &tipo, const QString &cbo, int horas)
    {
        // The same %1 fills both the area and the name, so area 0002 gives a team called "OUTRA
        // 0002".
        executa(QStringLiteral("insert into lprax037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe, "
                               "nm_referencia) values ('355030', '%1', '01', '%2', '%3', 'OUTRA %1')")
                    .arg(area, QString::fromLatin1(kUnidade), tipo));
        executa(QStringLiteral("insert into lprax038 (cod_mun, cod_area, seq_equipe, unidade_id, prof_id, cod_cbo, "
                               "ind_vinc, tp_wux_nao_wux, fl_equipeminima) values ('355030', '%1', '01', '%2', '%3', "
                               "'%4', '010101', 'S', '1')")
                    .arg(area, QString::fromLatin1(kUnidade), kProf, cbo));
        // The link is stored once per occupation. When a test adds two teams with the same
        // occupation, as in the case of two prison teams, the second call finds the link and
        // leaves it alone, so the hours of the first call stand.
        if (valor(QStringLiteral("select count(*) from lprax021 where prof_id = '%1' and cod_cbo = '%2'").arg(kProf, cbo))
            == QLatin1String("0"))
            executa(QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, "
                                   "cg_horaamb, statusmov) values ('%1', '%2', '%3', '010101', 'S', %4, '1')")
                        .arg(QString::fromLatin1(kUnidade), kProf, cbo, QString::number(horas)));
    }

    // The member rules of each member, then the team as a whole, in one
    // check: the rows raised.
    QStringList roda(TEquipe &e, QList<TProfEquipe> membros, TEstadoEquipe &estado, bool composicao = true)
    {
        // Everything runs inside one ExecutaRegrasConsist call, whose outcome the tests read from
        // c.r.Falhou and c.r.Falha. The members come first because the team rules judge the state
        // they leave in estado. The members are a copy, but e and estado are the caller's own, so
        // the caller can inspect them afterwards.
        ExecutaRegrasConsist(c.r, [&] {
            for (TProfEquipe &m : membros)
                RegrasMembroSegundaParte(c, e, m, estado);
            // With false the run stops after the members, so their rows and accumulators can be
            // checked without the rows that an incomplete team would add.
            if (composicao)
                RegrasComposicaoEquipe(c, e, estado);
        });
        return codigos(c.r);
    }

    // Runs the member rules alone for a team with one member and a fresh state. The change is
    // applied after the defaults are set, so a case can override any field of the member.
    QStringList membros(const QString &tipo, const std::function<void(TProfEquipe &)> &muda, const QString &cbo,
                        int horas)
    {
        TEquipe e = equipe(tipo);
        TProfEquipe m = membro(e, cbo, horas);
        // Cases without a change pass {}, and calling an empty std::function throws.
        if (muda)
            muda(m);
        TEstadoEquipe estado;
        return roda(e, {m}, estado, false);
    }

    // googletest builds a new fixture object for each TEST_F, so c starts fresh there. The cases
    // of one table share it, and their loops must reset the parts they use.
    TContextoEstab c;
};

// Each member rule from type 47 on: the member, what the base holds, the
// rows raised.
TEST_F(ComposicaoTest, MemberRulesByTeamType)
{
    const QString m = kMembro;
    // The cases are filled in by position, so the order of these fields matters. base holds
    // statements to run before the case, but "--003" and "--001" are marks that set a fact in c.f
    // instead. esperado lists the rows in the order in which they are raised.
    struct Caso {
        const char *nome, *tipo, *cbo;
        int horas;
        std::function<void(TProfEquipe &)> muda;
        QStringList base;
        QStringList esperado;
    };
    // Many cases sit close to a limit: 5 hours against a minimum of 6 raises 1093, and 9 against
    // 10 raises 1094. Leaving dates work alike: 70 days ago is too long for types 08 and 09, while
    // 80 days still counts as recent for type 53. The two riverside cases on lprax048 differ only
    // in the area: 0009 is another team and raises 0633, 0001 is the team itself and raises
    // nothing. In the 60-hour case the 61 hours stand in the stored link, while the member in
    // memory has 30.
    const QList<Caso> casos = {
        {"riverside agent off 32 hours", "12", "5152A1", 30, {}, {}, {"0788|" + m}},
        {"riverside community agent off 40 hours", "12", "515105", 30, {}, {}, {"0625|" + m}},
        {"riverside doctor in another national team", "12", "225142", 40, {},
         {"insert into lprax048 (cod_mun, cod_area, seq_equipe, cpf_prof) values ('355030', '0009', '01', '00000000001')"},
         {"0633|" + m}},
        {"riverside doctor in the national base only with this team", "12", "225142", 40, {},
         {"insert into lprax048 (cod_mun, cod_area, seq_equipe, cpf_prof) values ('355030', '0001', '01', '00000000001')"},
         {}},
        {"variety team member who left long ago", "08", "225125", 40, [](TProfEquipe &p) { p.dt_desligamento = Dias(70); }, {},
         {"0245|" + m}},
        {"variety team member who left recently", "08", "225125", 40, [](TProfEquipe &p) { p.dt_desligamento = Dias(10); }, {},
         {}},
        {"type 09 member who left long ago", "09", "225125", 40, [](TProfEquipe &p) { p.dt_desligamento = Dias(70); }, {},
         {"0245|" + m}},
        {"type 49 health occupation below 30 hours", "49", "225125", 20, {},
         {"update nprax026 set tp_cbo_saude = 'S' where cod_cbo = '225125'"}, {"1071|" + m}},
        {"type 49 occupation without a code row counts its other hours", "49", "410105", 0,
         [](TProfEquipe &p) { p.cghoraoutr = QStringLiteral("40"); }, {}, {}},
        {"type 50 member below 6 hours", "50", "223505", 5, {}, {}, {"1093|" + m}},
        {"type 52 member below 10 hours", "52", "223505", 9, {}, {}, {"1094|" + m}},
        {"type 53 member who left 80 days ago is recent", "53", "223505", 20,
         [](TProfEquipe &p) { p.dt_desligamento = Dias(80); }, {}, {}},
        {"type 50 member with more than 60 minimum-team hours", "50", "225125", 30, {},
         {"insert into lprax037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe) values ('355030', '0001', '01', '3550302688573', '50')",
          "insert into lprax038 (cod_mun, cod_area, seq_equipe, unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, fl_equipeminima) values ('355030', '0001', '01', '3550302688573', '0000000000000001', '225125', '010101', 'S', '1')",
          "insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, cg_horaamb, statusmov) values ('3550302688573', '0000000000000001', '225125', '010101', 'S', 61, '1')"},
         {"1001|" + m}},
        {"type 48 member below 10 hours", "48", "225125", 5, {}, {}, {"1075|" + m}},
        {"street team member below 30 hours", "40", "223505", 20, {}, {}, {"0842|" + m}},
        {"type 42 doctor below 30 hours", "42", "225125", 20, {}, {}, {"0842|" + m, "1036|" + m}},
        {"type 42 doctor who left recently", "42", "225125", 20, [](TProfEquipe &p) { p.dt_desligamento = Dias(10); }, {},
         {}},
        {"street team micro-area of another member", "40", "223505", 40,
         [](TProfEquipe &p) { p.microarea = QStringLiteral("01"); },
         {"insert into lprax037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe) values ('355030', '0001', '01', '3550302688573', '40')",
          "insert into lprax018 (prof_id, nome_prof) values ('0000000000000002', 'JOSE')",
          "insert into lprax038 (cod_mun, cod_area, seq_equipe, unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, fl_equipeminima, microarea) values ('355030', '0001', '01', '3550302688573', '0000000000000002', '225125', '010101', 'S', '1', '01')"},
         {"0828|" + m}},
        {"support team occupation outside the list, below 20 hours", "06", "131205", 10, {}, {}, {"0949|" + m, "0770|" + m}},
        {"support team member at 40 hours in a national team", "06", "251605", 40, {},
         {"insert into lprax048 (cod_mun, cod_area, seq_equipe, cpf_prof) values ('355030', '0009', '01', '00000000001')"},
         {"0551|" + m}},
        {"prison team below the service's 20 hours", "05", "251605", 10, {}, {"--003"}, {"0273|" + m}},
        {"prison team below the service's 4 hours, without the first workload", "05", "223293", 2, {}, {"--001"},
         {"0322|" + m, "0340|" + m}},
        {"community agent below 40 hours", "04", "515105", 30, {}, {}, {"0265|" + m}},
        {"community agent above 40 hours", "04", "515105", 50, {}, {}, {"0248|" + m}},
        {"community team nurse below 40 hours", "04", "223505", 30, {}, {}, {"0246|" + m}},
        {"community team nurse above 40 hours", "10", "223565", 44, {}, {}, {"0247|" + m, "0207|" + m}},
        {"community team other occupation off 40 hours", "04", "225125", 30, {}, {}, {"0781|" + m}},
        {"community agent who left recently", "04", "515105", 30, [](TProfEquipe &p) { p.dt_desligamento = Dias(10); }, {},
         {}},
        {"family-health member at 30 hours without differentiated workloads", "01", "225142", 30, {}, {},
         {"0768|" + m, "0766|" + m}},
        {"family-health member with a second workload outside any team", "01", "225142", 40,
         [](TProfEquipe &p) {
             // No link of the professional exists at 9999999, so 0220 comes on top of 0157. The
             // next case stores such a link, and only 0157 remains.
             TVolkCHDiferenciada ch;
             ch.tp_chdifer = QStringLiteral("02");
             ch.volk_chdifer = QStringLiteral("9999999");
             p.CHDiferenciadas << ch;
         },
         {}, {"0157|" + m, "0220|" + m}},
        {"family-health member whose second workload is a link outside any team", "01", "225142", 40,
         [](TProfEquipe &p) {
             // The link inserted for this case is at unit 3550302688573, which is the municipality
             // 355030 followed by this establishment code.
             TVolkCHDiferenciada ch;
             ch.tp_chdifer = QStringLiteral("02");
             ch.volk_chdifer = QStringLiteral("2688573");
             p.CHDiferenciadas << ch;
         },
         {"insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, statusmov) values ('3550302688573', '0000000000000001', '225142', '010101', 'S', '1')"},
         {"0157|" + m}},
        {"family-health complementary establishment unknown", "01", "225142", 40,
         [](TProfEquipe &p) {
             // No establishment with this code is in the base, which is enough to raise 0307.
             TVolkAtendCompProf a;
             a.volk_atendcomp = QStringLiteral("9999999");
             p.AtendimentosComplementares << a;
         },
         {}, {"0307|" + m}},
        {"type 01 complementary establishment of type 22", "01", "225142", 40,
         [](TProfEquipe &p) {
             // This establishment does exist, and 0307 comes from the update that gives it type
             // 22.
             TVolkAtendCompProf a;
             a.volk_atendcomp = QStringLiteral("2688573");
             p.AtendimentosComplementares << a;
         },
         {"update lprax004 set tp_unid_id = '22'"}, {"0307|" + m}},
        {"type 02 complementary establishment of type 22", "02", "225142", 40,
         [](TProfEquipe &p) {
             // The same establishment of type 22 is accepted for a type 02 team. The lprax020 row
             // is there because the missing chair would otherwise raise 0207 and hide the point of
             // the case.
             TVolkAtendCompProf a;
             a.volk_atendcomp = QStringLiteral("2688573");
             p.AtendimentosComplementares << a;
         },
         {"update lprax004 set tp_unid_id = '22'",
          "insert into lprax020 (unidade_id, cod_equip, codtpequip, qtde_exist, qtde_uso) values ('3550302688573', '80', '1', 1, 1)"},
         {}},
        {"oral-health team without a dental chair in use", "02", "223293", 40, {}, {}, {"0207|" + m}},
        {"oral-health member of another team with the team's own establishment", "02", "223293", 30,
         [](TProfEquipe &p) {
             // The member refers to area 0002 of this establishment, but no such team is stored,
             // and the workload is 30 hours.
             p.volk_outraequipe = QStringLiteral("2688573");
             p.cod_area_outraequipe = QStringLiteral("0002");
         },
         {"insert into lprax020 (unidade_id, cod_equip, codtpequip, qtde_exist, qtde_uso) values ('3550302688573', '80', '1', 1, 1)"},
         {"0257|" + m, "0196|" + m}},
        {"oral-health member of another team of the base", "02", "223293", 40,
         [](TProfEquipe &p) {
             // The same reference as in the case before, now with 40 hours and with the team, the
             // membership and the link in the base, so nothing is raised. The statements put the
             // occupation and the team before the rows that refer to them.
             p.volk_outraequipe = QStringLiteral("2688573");
             p.cod_area_outraequipe = QStringLiteral("0002");
         },
         {"insert into lprax020 (unidade_id, cod_equip, codtpequip, qtde_exist, qtde_uso) values ('3550302688573', '80', '1', 1, 1)",
          "insert into nprax026 (cod_cbo, descricao) values ('223293', 'CIRURGIAO DENTISTA')",
          "insert into lprax037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe) values ('355030', '0002', '01', '3550302688573', '02')",
          "insert into lprax038 (cod_mun, cod_area, seq_equipe, unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, fl_equipeminima) values ('355030', '0002', '01', '3550302688573', '0000000000000001', '223293', '010101', 'S', '1')",
          "insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, cg_horaamb, statusmov) values ('3550302688573', '0000000000000001', '223293', '010101', 'S', 40, '1')"},
         {}},
    };
    for (const Caso &caso : casos) {
        // A failed expectation does not stop the loop, so the trace tells which case it belongs
        // to.
        SCOPED_TRACE(caso.nome);
        // The count of stored rows further down covers the whole table, so rows of the case before
        // must be gone.
        executa(QStringLiteral("delete from trprax02"));
        // Both are replaced because a fact set through a mark, such as PossuiServ100_003_004,
        // would otherwise still hold in the next case.
        c.r = TArraytrprax02();
        c.f = TFatosEstab();
        for (const QString &sql : caso.base) {
            // The marks are compared as whole texts and are not sent to the base. Any other entry
            // is executed as it stands, in the order of the list.
            if (sql == QLatin1String("--003"))
                c.f.PossuiServ100_003_004 = true;
            else if (sql == QLatin1String("--001"))
                c.f.PossuiServ100_001_002 = true;
            else
                executa(sql);
        }
        // The lists are compared whole, so an extra row, a repeated row or a different order fails
        // the case.
        EXPECT_EQ(membros(QString::fromLatin1(caso.tipo), caso.muda, QString::fromLatin1(caso.cbo), caso.horas),
                  caso.esperado);
        // A check that broke off early could still have raised the expected rows, so the absence
        // of a failure is tested separately.
        EXPECT_FALSE(c.r.Falhou) << c.r.Falha.toStdString();
        // Each row stands once in trprax02, as a team row.
        EXPECT_EQ(conta(QStringLiteral("trprax02 where nome_mod = 'MOD_EQUIP' and status = '1'")), caso.esperado.size());
        // The cleanup below does not touch lprax004, so a case that changed the establishment's
        // type sets it back to '05' here. Otherwise type 22 would stay in force for the cases that
        // follow.
        for (const QString &sql : caso.base) {
            if (sql.startsWith(QLatin1String("update lprax004")))
                executa(QStringLiteral("update lprax004 set tp_unid_id = '05'"));
        }
        // Undoes what the base statements of a case may have added. Memberships go before their
        // teams, and links before the professionals and occupations they name. The professional of
        // kProf stays because every case needs it.
        executa(QStringList{QStringLiteral("delete from lprax020"), QStringLiteral("delete from lprax048"),
                            QStringLiteral("delete from lprax038"), QStringLiteral("delete from lprax037"),
                            QStringLiteral("delete from lprax021"),
                            QStringLiteral("delete from lprax018 where prof_id <> '0000000000000001'"),
                            QStringLiteral("delete from nprax026 where cod_cbo = '223293'"),
                            QStringLiteral("update nprax026 set tp_cbo_saude = null")});
    }
}

// Another active minimum-team membership names the other establishment in
// the row's section unless the code has a section of its own (0182 has);
// a family-health member may have one in a prison team.
TEST_F(ComposicaoTest, OtherTeamMembershipsNameTheirEstablishment)
{
    // campo is the section expected in the single row raised. It is compared only when a row is
    // expected, so the case without one leaves it empty.
    struct Caso {
        const char *nome, *tipo, *cbo;
        QStringList outras; // area:type of the other teams
        QStringList esperado;
        const char *campo;
    };
    // One prison team beside a family-health team raises nothing: "0002:05" passes. A support team
    // instead ("0002:06"), or a second prison team ("0002:05" with "0003:05"), raises 0182. The
    // other teams use areas 0002 and 0003, so they are never the team under test, which is in
    // 0001.
    const QList<Caso> casos = {
        {"riverside member in another team", "12", "225142", {"0002:06"}, {"0632|" + kMembro}, "VOLK:2688573"},
        {"community agent in another team", "04", "515105", {"0002:06"}, {"0182|" + kMembro}, "COMPOSIÇÃO DE EQUIPE"},
        {"family-health doctor also in a prison team", "01", "225142", {"0002:05"}, {}, ""},
        {"family-health doctor also in a support team", "01", "225142", {"0002:06"}, {"0182|" + kMembro}, "COMPOSIÇÃO DE EQUIPE"},
        {"family-health doctor in two prison teams", "01", "225142", {"0002:05", "0003:05"}, {"0182|" + kMembro},
         "COMPOSIÇÃO DE EQUIPE"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        c.r = TArraytrprax02();
        // "0002:06" is split at the colon into area 0002 and type 06. The membership has the same
        // occupation as the member under test.
        for (const QString &outra : caso.outras)
            equipeNaBase(outra.section(u':', 0, 0), outra.section(u':', 1, 1), QString::fromLatin1(caso.cbo), 40);
        EXPECT_EQ(membros(QString::fromLatin1(caso.tipo), {}, QString::fromLatin1(caso.cbo), 40), caso.esperado);
        if (!caso.esperado.isEmpty()) {
            // Guards the access to the first row below. If it fails, the test ends here and the
            // remaining cases do not run.
            ASSERT_EQ(c.r.Registros.size(), 1);
            // The section names contain accented letters, so the text is read as UTF-8, whereas
            // the plain ASCII fields are read as Latin-1.
            EXPECT_EQ(c.r.Registros[0].campo, QString::fromUtf8(caso.campo));
        }
        // The next case uses area 0002 again, so its team would meet the key already stored, and
        // leftover memberships would count as further teams of the member.
        executa(QStringList{QStringLiteral("delete from lprax038"), QStringLiteral("delete from lprax037"),
                            QStringLiteral("delete from lprax021")});
    }
}

// The group slots of types 50 to 54 and the accumulators the members feed.
TEST_F(ComposicaoTest, MembersFeedTheTeamsAccumulators)
{
    {
        SCOPED_TRACE("type 53: three occupational therapists fill the three slots, a fourth none");
        TEquipe e = equipe(QStringLiteral("53"));
        TEstadoEquipe estado;
        QList<TProfEquipe> ms;
        // Each member gets different hours, so the loads show which member landed in which slot:
        // 10, 11 and 12 fill slots one to three in the order of the list, and 13 appears nowhere.
        for (int horas : {10, 11, 12, 13})
            ms << membro(e, QStringLiteral("223905"), horas);
        roda(e, ms, estado, false);
        const TAcumuladosEquipe &a = estado.Composicao;
        EXPECT_FALSE(a.FaltaGrupo1 || a.FaltaGrupo2 || a.FaltaGrupo3);
        EXPECT_EQ(a.CargaGrupo1, 10);
        EXPECT_EQ(a.CargaGrupo2, 11);
        EXPECT_EQ(a.CargaGrupo3, 12);
    }
    {
        SCOPED_TRACE("type 50: the first member clears every group marker");
        TEquipe e = equipe(QStringLiteral("50"));
        TEstadoEquipe estado;
        // The markers and the loads are separate. This occupation clears all four markers, yet its
        // 10 hours go to no slot, so the sum of the loads stays 0.
        roda(e, {membro(e, QStringLiteral("515105"), 10)}, estado, false);
        const TAcumuladosEquipe &a = estado.Composicao;
        EXPECT_FALSE(a.FaltaGrupo1 || a.FaltaGrupo2 || a.FaltaGrupo2Tipo51 || a.FaltaGrupo3);
        EXPECT_EQ(a.CargaGrupo1 + a.CargaGrupo2 + a.CargaGrupo2Tipo51 + a.CargaGrupo3, 0);
    }
    {
        SCOPED_TRACE("type 51: the second therapist fills its second slot");
        TEquipe e = equipe(QStringLiteral("51"));
        TEstadoEquipe estado;
        // The members have 10 and 8 hours, so the 8 in CargaGrupo2Tipo51 shows that it was the
        // second one who took this slot.
        roda(e, {membro(e, QStringLiteral("223905"), 10), membro(e, QStringLiteral("223605"), 8)}, estado, false);
        EXPECT_FALSE(estado.Composicao.FaltaGrupo1 || estado.Composicao.FaltaGrupo2Tipo51);
        EXPECT_EQ(estado.Composicao.CargaGrupo2Tipo51, 8);
    }
    {
        SCOPED_TRACE("street team: a member who left recently raises nothing and still counts");
        TEquipe e = equipe(QStringLiteral("40"));
        TEstadoEquipe estado;
        TProfEquipe m = membro(e, QStringLiteral("223505"), 10);
        // With 10 hours an active member of this team would be below the 30 that rule 0842 asks
        // for. The recent leaving date silences the row but does not take the nurse out of the
        // counts.
        m.dt_desligamento = Dias(10);
        EXPECT_EQ(roda(e, {m}, estado, false), QStringList());
        EXPECT_EQ(estado.Composicao.QtdEnfermeirosEcr, 1);
        EXPECT_EQ(estado.Composicao.QtdGrupo1Ecr, 1);
    }
    {
        SCOPED_TRACE("support team: one entry per occupation with the summed hours");
        TEquipe e = equipe(QStringLiteral("06"));
        TEstadoEquipe estado;
        // Two members of 20 hours with the same occupation become one entry of 40. The sum is kept
        // as text, like the workloads of the members.
        roda(e, {membro(e, QStringLiteral("251605"), 20), membro(e, QStringLiteral("251605"), 20)}, estado, false);
        ASSERT_EQ(estado.ProfNasf.size(), 1);
        EXPECT_EQ(estado.ProfNasf[0].cbo, QStringLiteral("251605"));
        EXPECT_EQ(estado.ProfNasf[0].horas, QStringLiteral("40"));
    }
    {
        SCOPED_TRACE("oral-health CPFs: each person once");
        TEquipe e = equipe(QStringLiteral("03"));
        TEstadoEquipe estado;
        // Both members are the same person in two occupations, so the CPF text holds 11 digits and
        // not 22. A type 03 team with just this one CPF raises 0930 in the composition test.
        roda(e, {membro(e, QStringLiteral("322430"), 40), membro(e, QStringLiteral("322405"), 40)}, estado, false);
        EXPECT_EQ(estado.Composicao.CpfsSaudeBucal, QStringLiteral("11144477735"));
    }
}

namespace {

// A team state in which nothing is missing.
TEstadoEquipe SemFalta()
{
    // A newly constructed state reports things as missing: the case "type 01 without members"
    // assigns one and gets five rows. The markers are therefore cleared one by one here, so that a
    // case raises only what it sets itself. A marker added to the state that starts as missing has
    // to be cleared here too.
    TEstadoEquipe e;
    e.FaltaEnfermeiro = e.FaltaTecAuxEnfermagem = e.FaltaAcs = e.FaltaTecSaudeBucal = false;
    e.FaltaMedico = e.FaltaPediatra = e.FaltaMedicoEmad = e.FaltaFisioAssistSocial = false;
    e.FaltaAuxTecSaudeBucal = e.FaltaEnfermeiroEmadEab = e.FaltaCirurgiaoDentista = false;
    e.FaltaTecAuxEnfermagemEmad = false;
    // The only count set here. The other counts and loads keep the values of a new state, so a
    // case that needs them sets them itself.
    e.QtdMembrosMinima = 4;
    TAcumuladosEquipe &a = e.Composicao;
    a.FaltaMedicoSf = a.FaltaDentista = a.FaltaAuxSaudeBucal = a.FaltaAcsEacs = a.FaltaEnfermeiroEacs = false;
    a.FaltaEnfermeiroEpen = a.FaltaAssistenteSocialEpen = a.FaltaMedicoEpen = false;
    a.FaltaDentistaEpen = a.FaltaPsicologoEpen = a.FaltaTecAuxEnfermagemEpen = false;
    a.FaltaAssistenteSocialEap = a.FaltaEnfermeiroEap = a.FaltaMedicoEap = false;
    a.FaltaPsicologoEap = a.FaltaProfAuxiliarEap = false;
    a.FaltaEnfermeiroEabp = a.FaltaMedicoEabp = a.FaltaTecAuxEnfermagemEabp = false;
    a.FaltaDentistaEabp = a.FaltaPsicologoEabp = a.FaltaAssistenteSocialEabp = false;
    a.FaltaGrupo1 = a.FaltaGrupo2 = a.FaltaGrupo2Tipo51 = a.FaltaGrupo3 = false;
    return e;
}

} // namespace

// The team as a whole, by team type: the state the members left, the rows.
TEST_F(ComposicaoTest, CompositionByTeamType)
{
    const QString t = kEquipe;
    // muda receives the team, its state and the accumulators inside that state. Each case starts
    // from SemFalta() and changes only what it is about.
    struct Caso {
        const char *nome, *tipo;
        std::function<void(TEquipe &, TEstadoEquipe &, TAcumuladosEquipe &)> muda;
        QStringList esperado;
    };
    // Some accumulators are texts without separators. ListaCbosEquipe holds six-digit occupations,
    // so "225125223505" is two of them. An entry of OutrasEquipes has 17 characters: occupation,
    // establishment and area, as in 223293, 2688573, 0002. Two entries with the same establishment
    // and area pass for type 02, while a single entry, or two that differ in the area, raises
    // 0218.
    const QList<Caso> casos = {
        {"type 01 without members", "01", [](TEquipe &, TEstadoEquipe &e, TAcumuladosEquipe &) { e = TEstadoEquipe(); },
         {"0466|" + t, "0200|" + t, "0199|" + t, "0201|" + t, "0202|" + t}},
        {"type 01 complete", "01", {}, {}},
        {"type 02 with more than 12 agents", "02", [](TEquipe &, TEstadoEquipe &e, TAcumuladosEquipe &) { e.QtdAcsMinima = 13; },
         {"0229|" + t}},
        {"type 03 without technician", "03", [](TEquipe &, TEstadoEquipe &e, TAcumuladosEquipe &) { e.FaltaTecSaudeBucal = true; },
         {"0209|" + t}},
        {"type 03 with one oral-health person", "03",
         [](TEquipe &, TEstadoEquipe &, TAcumuladosEquipe &a) { a.CpfsSaudeBucal = QStringLiteral("11144477735"); },
         {"0930|" + t}},
        {"Mais Medicos sub-type without such a member", "01",
         [](TEquipe &q, TEstadoEquipe &, TAcumuladosEquipe &) { q.co_sub_tipo_equipe = QStringLiteral("03"); }, {"1007|" + t}},
        {"PROVAB sub-type without such a member", "01",
         [](TEquipe &q, TEstadoEquipe &, TAcumuladosEquipe &) { q.co_sub_tipo_equipe = QStringLiteral("02"); }, {"1011|" + t}},
        {"preceptor without resident", "01", [](TEquipe &, TEstadoEquipe &e, TAcumuladosEquipe &) { e.PossuiPreceptor = true; },
         {"0958|" + t}},
        {"type 47 without higher schooling", "47", {}, {"1026|" + t}},
        {"type 40 with three nurses and a small group", "40",
         [](TEquipe &, TEstadoEquipe &, TAcumuladosEquipe &a) {
             // The counts are set by hand and need not agree with each other: three nurses stand
             // beside a first group of one. Member rules are not run here, so nothing recomputes
             // them.
             a.QtdEnfermeirosEcr = 3;
             a.QtdGrupo1Ecr = 1;
             a.QtdGrupo2Ecr = 2;
         },
         {"1124|" + t, "0822|" + t, "0823|" + t}},
        {"type 42 without doctor, four dentists", "42",
         [](TEquipe &, TEstadoEquipe &, TAcumuladosEquipe &a) {
             a.QtdDentistasEcr = 4;
             a.QtdGrupo1Ecr = 3;
             a.QtdGrupo2Ecr = 4;
         },
         {"1149|" + t, "0829|" + t}},
        {"type 12 hours off 32", "12", [](TEquipe &, TEstadoEquipe &e, TAcumuladosEquipe &a) {
             // All three loads are exactly 32, and nothing is raised. The type 39 case below
             // leaves them unset and gets six rows.
             e.CargaMedicos = e.CargaEnfermeiros = 32;
             a.CargaAuxEnfermagem = 32;
         }, {}},
        {"type 39 without hours", "39", {}, {"0628|" + t, "0626|" + t, "0786|" + t, "0619|" + t, "0621|" + t, "0623|" + t}},
        {"type 23 small", "23", [](TEquipe &, TEstadoEquipe &e, TAcumuladosEquipe &) {
             e.QtdMembrosEmap = 2;
             e.CargaMembrosEmap = 89;
         }, {"0871|" + t, "0872|" + t}},
        {"type 46 off its hours", "46", [](TEquipe &, TEstadoEquipe &e, TAcumuladosEquipe &) {
             e.CargaTecAuxEnfermagemEmad = 120;
             e.CargaFisioAssistSocialEmad = 30;
             e.CargaMedicos = 20;
             e.CargaEnfermeiros = 35;
             e.FaltaMedicoEmad = true;
         }, {"0697|" + t, "0997|" + t}},
        {"type 50 without nurse", "50", [](TEquipe &, TEstadoEquipe &, TAcumuladosEquipe &a) { a.FaltaEnfermeiroEabp = true; },
         {"1084|" + t}},
        {"type 54 doctors at 0 hours", "54", [](TEquipe &, TEstadoEquipe &, TAcumuladosEquipe &a) {
             // CargaMedicos stays at its initial value, which raises nothing. The next case
             // differs only in setting it to 45, and that brings 1095.
             a.QtdMedicosEabp = 2;
             a.CargaGrupo1 = 180;
         }, {}},
        {"type 54 doctors at 45 hours", "54", [](TEquipe &, TEstadoEquipe &e, TAcumuladosEquipe &a) {
             a.QtdMedicosEabp = 2;
             a.CargaGrupo1 = 180;
             e.CargaMedicos = 45;
         }, {"1095|" + t}},
        {"type 51 first slot filled, one other professional", "51", [](TEquipe &, TEstadoEquipe &, TAcumuladosEquipe &a) {
             // The five type 51 cases keep two doctors and 18 hours and vary the slots and the
             // other professionals. With both slots filled none is needed, with one empty slot two
             // are, and with both empty three are. Here one slot is empty and there is one nurse,
             // so 1091 is raised.
             a.QtdMedicosEabp = 2;
             a.CargaGrupo1 = 18;
             a.FaltaGrupo2Tipo51 = true;
             a.QtdEnfermeirosEabp = 1;
         }, {"1091|" + t}},
        {"type 51 first slot filled, two other professionals", "51", [](TEquipe &, TEstadoEquipe &, TAcumuladosEquipe &a) {
             a.QtdMedicosEabp = 2;
             a.CargaGrupo1 = 18;
             a.FaltaGrupo2Tipo51 = true;
             // One nurse and one psychologist add up to the two others needed, so different
             // professions count together.
             a.QtdEnfermeirosEabp = 1;
             a.QtdPsicologosEabp = 1;
         }, {}},
        {"type 51 no slot filled, two other professionals", "51", [](TEquipe &, TEstadoEquipe &, TAcumuladosEquipe &a) {
             a.QtdMedicosEabp = 2;
             a.CargaGrupo1 = 18;
             a.FaltaGrupo1 = a.FaltaGrupo2Tipo51 = true;
             // Two others would be enough with one empty slot, but both are empty here, so 1091 is
             // raised.
             a.QtdEnfermeirosEabp = 2;
         }, {"1091|" + t}},
        {"type 51 no slot filled, three other professionals", "51", [](TEquipe &, TEstadoEquipe &, TAcumuladosEquipe &a) {
             a.QtdMedicosEabp = 2;
             a.CargaGrupo1 = 18;
             a.FaltaGrupo1 = a.FaltaGrupo2Tipo51 = true;
             a.QtdEnfermeirosEabp = 3;
         }, {}},
        {"type 51 both slots filled, no other professional", "51", [](TEquipe &, TEstadoEquipe &, TAcumuladosEquipe &a) {
             a.QtdMedicosEabp = 2;
             a.CargaGrupo1 = 18;
         }, {}},
        {"type 52 hours below 80, one doctor", "52", [](TEquipe &, TEstadoEquipe &, TAcumuladosEquipe &a) { a.CargaGrupo1 = 79; },
         {"1101|" + t}},
        {"type 48 outside its municipalities and type", "48", [](TEquipe &q, TEstadoEquipe &, TAcumuladosEquipe &a) {
             // Only the code of the deactivation is set, not its description, so the team is still
             // judged. The inactive case at the end of the table sets ds_tp_desativ instead and
             // raises nothing.
             q.cd_tp_desativ = QStringLiteral("05");
             a.QtdMembrosEese = 1;
         }, {"1079|" + t, "1080|" + t, "1078|" + t, "1077|" + t, "1076|" + t, "1074|" + t}},
        {"type 19 without dentist and hours", "19", [](TEquipe &, TEstadoEquipe &e, TAcumuladosEquipe &) {
             e.FaltaCirurgiaoDentista = true;
             e.CargaMedicos = 70;
             e.CargaEnfermeiros = 60;
         }, {"0657|" + t, "0670|" + t}},
        {"type 26 counts and technician", "26", [](TEquipe &, TEstadoEquipe &e, TAcumuladosEquipe &) {
             e.QtdMedicosEsf = 2;
             e.QtdAcsEsf = 13;
             e.FaltaTecSaudeBucal = true;
         }, {"0726|" + t, "0721|" + t}},
        {"type 44 needs no doctor", "44", [](TEquipe &, TEstadoEquipe &e, TAcumuladosEquipe &) {
             // The same missing agent raises 0202 for type 15 below, so the silence here comes
             // from the team type and not from the markers.
             e.FaltaMedico = e.FaltaEnfermeiro = e.FaltaTecAuxEnfermagem = e.FaltaAcs = true;
         }, {}},
        {"type 08 with one occupation", "08",
         [](TEquipe &, TEstadoEquipe &, TAcumuladosEquipe &a) { a.ListaCbosEquipe = QStringLiteral("225125"); }, {"0444|" + t}},
        {"type 09 with two occupations", "09",
         [](TEquipe &, TEstadoEquipe &, TAcumuladosEquipe &a) { a.ListaCbosEquipe = QStringLiteral("225125223505"); }, {}},
        {"type 02, two members naming the same team", "02",
         [](TEquipe &, TEstadoEquipe &, TAcumuladosEquipe &a) { a.OutrasEquipes = QStringLiteral("2232932688573000232243026885730002"); },
         {}},
        {"type 02, one member naming another team", "02",
         [](TEquipe &, TEstadoEquipe &, TAcumuladosEquipe &a) { a.OutrasEquipes = QStringLiteral("22329326885730002"); },
         {"0218|" + t}},
        {"type 02, two members naming different teams", "02",
         [](TEquipe &, TEstadoEquipe &, TAcumuladosEquipe &a) { a.OutrasEquipes = QStringLiteral("2232932688573000232243026885730003"); },
         {"0218|" + t}},
        {"type 02 complementary establishment without its auxiliary", "02", [](TEquipe &, TEstadoEquipe &, TAcumuladosEquipe &a) {
             // Entries end in a hyphen. An entry of the second text is the establishment followed
             // by an occupation: 2688573 and 223293. With that occupation alone 0314 is raised,
             // and the next case adds 322430 for the same establishment and passes.
             a.VolksAtendComp = QStringLiteral("2688573-");
             a.VolksCbosAtendComp = QStringLiteral("2688573223293-");
         }, {"0314|" + t}},
        {"type 02 complementary establishment served", "02", [](TEquipe &, TEstadoEquipe &, TAcumuladosEquipe &a) {
             a.VolksAtendComp = QStringLiteral("2688573-");
             a.VolksCbosAtendComp = QStringLiteral("2688573223293-2688573322430-");
         }, {}},
        {"type 06 entries of 20 and 80 hours, total below 200", "06", [](TEquipe &, TEstadoEquipe &e, TAcumuladosEquipe &) {
             // Both entries are exactly on a limit and raise no row of their own. Their sum of 100
             // is below 200, so the total alone is criticised.
             e.ProfNasf = {{QStringLiteral("251605"), QStringLiteral("20")}, {QStringLiteral("251510"), QStringLiteral("80")}};
         }, {"0769|" + t}},
        {"type 06 entries of 19 and 81 hours", "06", [](TEquipe &, TEstadoEquipe &e, TAcumuladosEquipe &) {
             // The hours add up to 19 + 81 + 100 = 200, which keeps the rule on the total quiet.
             // The entry of 19 is below 20 and raises 0774, and those of 81 and 100 are above 80
             // and raise 0775. Entry rows append "CBO:" and the occupation to the team name.
             e.ProfNasf = {{QStringLiteral("251605"), QStringLiteral("19")}, {QStringLiteral("251510"), QStringLiteral("81")},
                           {QStringLiteral("223605"), QStringLiteral("100")}};
         }, {"0774|" + t + "CBO:251605", "0775|" + t + "CBO:251510", "0775|" + t + "CBO:223605"}},
        {"type 07 entry above 40 hours", "07", [](TEquipe &, TEstadoEquipe &e, TAcumuladosEquipe &) {
             // For this type an entry may have up to 40 hours: 41 raises 0778, while the two
             // entries of exactly 40 do not.
             e.ProfNasf = {{QStringLiteral("251605"), QStringLiteral("41")}, {QStringLiteral("251510"), QStringLiteral("40")},
                           {QStringLiteral("223605"), QStringLiteral("40")}};
         }, {"0778|" + t + "CBO:251605"}},
        {"type 45 total below 80", "45", [](TEquipe &, TEstadoEquipe &e, TAcumuladosEquipe &) {
             e.ProfNasf = {{QStringLiteral("251605"), QStringLiteral("40")}};
         }, {"0946|" + t}},
        {"type 04 activated on 21/10/2011 with 31 agents", "04", [](TEquipe &q, TEstadoEquipe &e, TAcumuladosEquipe &a) {
             // The activation dates of these cases are one day apart, on either side of the change
             // in the rules on agents. On 21/10/2011 the team raises 0197, and on 22/10/2011 a
             // team with one nurse raises 0830 with 13 agents and 0831 with 3.
             q.dt_ativacao = QStringLiteral("21/10/2011");
             e.QtdAcsMinima = 31;
             a.QtdEnfermeirosEacs = 3;
         }, {"0197|" + t}},
        {"type 04 activated on 22/10/2011, 13 agents and one nurse", "04", [](TEquipe &q, TEstadoEquipe &e, TAcumuladosEquipe &a) {
             q.dt_ativacao = QStringLiteral("22/10/2011");
             e.QtdAcsMinima = 13;
             a.QtdEnfermeirosEacs = 1;
         }, {"0830|" + t}},
        {"type 04 activated on 22/10/2011, 3 agents and one nurse", "04", [](TEquipe &q, TEstadoEquipe &e, TAcumuladosEquipe &a) {
             q.dt_ativacao = QStringLiteral("22/10/2011");
             e.QtdAcsMinima = 3;
             a.QtdEnfermeirosEacs = 1;
         }, {"0831|" + t}},
        {"type 10 without agent, nurse and dentist", "10", [](TEquipe &, TEstadoEquipe &e, TAcumuladosEquipe &a) {
             // Four agents with one nurse raise neither 0830 nor 0831, so only the rows of the
             // three missing markers appear.
             e.QtdAcsMinima = 4;
             a.QtdEnfermeirosEacs = 1;
             a.FaltaAcsEacs = a.FaltaEnfermeiroEacs = a.FaltaDentista = true;
         }, {"0202|" + t, "0250|" + t, "0204|" + t}},
        {"type 05 without psychologist", "05", [](TEquipe &, TEstadoEquipe &, TAcumuladosEquipe &a) { a.FaltaPsicologoEpen = true; },
         {"0271|" + t}},
        {"type 49 without auxiliary professional", "49",
         [](TEquipe &, TEstadoEquipe &, TAcumuladosEquipe &a) { a.FaltaProfAuxiliarEap = true; }, {"1070|" + t}},
        {"type 15 without agent and oral health", "15", [](TEquipe &, TEstadoEquipe &e, TAcumuladosEquipe &a) {
             // Three markers lead to two rows: the agent has 0202 to itself, and the two
             // oral-health markers share 0605.
             e.FaltaAcs = e.FaltaTecSaudeBucal = true;
             a.FaltaAuxSaudeBucal = true;
         }, {"0202|" + t, "0605|" + t}},
        {"inactive team is not judged", "01", [](TEquipe &q, TEstadoEquipe &e, TAcumuladosEquipe &) {
             // The empty state would give an active type 01 team five rows, so an empty result
             // shows that the deactivation stops the judgement.
             q.ds_tp_desativ = QStringLiteral("SUSPENSA");
             e = TEstadoEquipe();
         }, {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        c.r = TArraytrprax02();
        TEquipe e = equipe(QString::fromLatin1(caso.tipo));
        e.statusmov = QStringLiteral("1");
        TEstadoEquipe estado = SemFalta();
        // The third argument is a reference into estado. It stays valid when a case assigns a
        // whole new state to the second one, because the assignment replaces the contents and not
        // the object.
        if (caso.muda)
            caso.muda(e, estado, estado.Composicao);
        // There are no members in the list, so every row comes from the team rules and the
        // prepared state.
        EXPECT_EQ(roda(e, {}, estado), caso.esperado);
        EXPECT_FALSE(c.r.Falhou) << c.r.Falha.toStdString();
        // Stays false for the cases that raise rows too: these team rows do not set it.
        EXPECT_FALSE(c.r.TemCritica);
    }
}

// Support teams with health-gym poles count their full and half members.
TEST_F(ComposicaoTest, SupportTeamPolesNeedTheirMembers)
{
    // Stored once for both passes: this 40-hour membership is the one full member that the team
    // has in the base.
    equipeNaBase(QStringLiteral("0001"), QStringLiteral("06"), QStringLiteral("251605"), 40);
    for (int polos : {1, 2}) {
        SCOPED_TRACE(polos);
        c.r = TArraytrprax02();
        TEquipe e = equipe(QStringLiteral("06"));
        e.statusmov = QStringLiteral("1");
        // Entries without any data are enough, as the cases differ only in how many poles there
        // are.
        for (int i = 0; i < polos; ++i)
            e.VinculosNASF_Acad_Saude << TVincNASF_Acad_Saude();
        TEstadoEquipe estado = SemFalta();
        // The hours add up to 40 + 80 + 80 = 200 and each entry lies within 20 to 80, so none of
        // the rules on support-team hours adds a row to the one under test.
        estado.ProfNasf = {{QStringLiteral("251605"), QStringLiteral("40")}, {QStringLiteral("251510"), QStringLiteral("80")},
                           {QStringLiteral("223605"), QStringLiteral("80")}};
        // One full member serves one pole.
        EXPECT_EQ(roda(e, {}, estado), polos == 1 ? QStringList() : QStringList{"1060|" + kEquipe});
    }
}

// The end of each team: its clean-team flag and its movement status.
TEST_F(ComposicaoTest, EndOfTheTeamSetsItsFlagAndStatus)
{
    // statusAntes is the status in the stored row and statusRegistro the one in the team in
    // memory. They are set apart from each other on purpose, which shows whether the row was
    // written. flag tells whether either of the two team facts ends up set.
    struct Caso {
        const char *nome, *tipo, *statusAntes, *statusRegistro;
        bool criticada, inativa;
        const char *statusDepois;
        bool flag;
    };
    // A clean team gets '2' and a criticised one '1', but nothing is written when the record in
    // memory already has that status. In the fourth case the record says '2' while the row says
    // '3', and the '3' that remains proves that no update took place. The flag is independent of
    // this: it is set there all the same.
    const QList<Caso> casos = {
        {"clean team of type 01", "01", "3", "", false, false, "2", true},
        {"criticised team of type 01", "01", "2", "", true, false, "1", false},
        {"clean inactive team of type 01", "01", "3", "", false, true, "2", true},
        {"record already '2' is not updated", "01", "3", "2", false, false, "3", true},
        {"record already '1' with rows is not updated", "01", "3", "1", true, false, "3", false},
        {"type 08 sets no flag", "08", "3", "", false, false, "2", false},
        {"type 50 sets no flag", "50", "3", "", false, false, "2", false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each case inserts a team with the same key, so the one before must go first. This also
        // leaves a single row, which lets the status be read below without a condition.
        executa(QStringLiteral("delete from lprax037"));
        executa(QStringLiteral("insert into lprax037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe, statusmov) "
                               "values ('355030', '0001', '01', '%1', '%2', '%3')")
                    .arg(QString::fromLatin1(kUnidade), QString::fromLatin1(caso.tipo), QString::fromLatin1(caso.statusAntes)));
        c.r = TArraytrprax02();
        c.f = TFatosEstab();
        TEquipe e = equipe(QString::fromLatin1(caso.tipo));
        e.statusmov = QString::fromLatin1(caso.statusRegistro);
        if (caso.inativa) {
            e.ds_tp_desativ = QStringLiteral("SUSPENSA");
            e.cd_tp_desativ = QStringLiteral("01");
        }
        // An inactive team is not judged: nothing of its state counts.
        TEstadoEquipe estado = caso.inativa ? TEstadoEquipe() : SemFalta();
        // Two occupations run together. A type 08 team with a single one raises 0444, and it would
        // then no longer count as clean.
        estado.Composicao.ListaCbosEquipe = QStringLiteral("225125223505");
        // Stands for rows raised earlier in the run. The state itself has nothing missing, so the
        // marker alone makes the team end with '1' and without its flag.
        estado.EquipeCriticada = caso.criticada;
        roda(e, {}, estado);
        EXPECT_FALSE(c.r.Falhou) << c.r.Falha.toStdString();
        EXPECT_EQ(valor(QStringLiteral("select statusmov from lprax037")), QString::fromLatin1(caso.statusDepois));
        EXPECT_EQ(c.f.PossuiEquipeRozoroventeTipo01 || c.f.PossuiEquipeRozoroventeTipo08, caso.flag);
    }
}

// A team row of the run carries the key of the team of a team run.
TEST_F(ComposicaoTest, TeamRowsCarryTheKeyOfTheTeamRun)
{
    TEquipe e = equipe(QStringLiteral("01"));
    e.statusmov = QStringLiteral("1");
    TEstadoEquipe estado = SemFalta();
    // The key is municipality 355030, area 0001 and sequence 01 run together. It takes the place
    // of the '1' that team rows have in the status column when no key is set.
    estado.ChaveStatusEquipe = QStringLiteral("355030000101");
    estado.FaltaAcs = true;
    EXPECT_EQ(roda(e, {}, estado), QStringList{"0202|" + kEquipe});
    // Raising a team row marks the team as criticised, and that marker is what decides the
    // movement status at the end of the team.
    EXPECT_TRUE(estado.EquipeCriticada);
    EXPECT_EQ(conta(QStringLiteral("trprax02 where status = '355030000101' and ocorrencia = '0202' and "
                                   "identifica = 'EQUIPE TESTE' and nome_mod = 'MOD_EQUIP'")),
              1);
}

// A check that cannot be completed fails with the rows raised before it: a
// look-up that cannot be opened, a row that cannot be stored, a movement
// status that cannot be written, a date that does not convert.
class FalhaComposicaoTest : public ComposicaoTest {
protected:
    // Stores the team, breaks the base with ddl or the input with muda, and runs the member and
    // team rules in one check. It expects the check to fail and returns the rows raised up to that
    // point.
    QStringList falha(const QString &tipo, const QStringList &ddl, const std::function<void(TEquipe &, TProfEquipe &)> &muda)
    {
        // The row starts with status '2', which a test can compare afterwards to see that it was
        // not changed.
        executa(QStringLiteral("insert into lprax037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe, statusmov) "
                               "values ('355030', '0001', '01', '%1', '%2', '2')")
                    .arg(QString::fromLatin1(kUnidade), tipo));
        // Runs after the insert, so the broken table or trigger affects the rules and not this
        // preparation.
        for (const QString &sql : ddl)
            executa(sql);
        TEquipe e = equipe(tipo);
        TProfEquipe m = membro(e, QStringLiteral("5152A1"), 30);
        if (muda)
            muda(e, m);
        TEstadoEquipe estado = SemFalta();
        // For a type 01 team these two markers raise 0199 and then 0202. That known order lets a
        // test break the run between the two rows.
        estado.Composicao.FaltaMedicoSf = true;
        estado.FaltaAcs = true;
        const QStringList linhas = roda(e, {m}, estado);
        EXPECT_TRUE(c.r.Falhou);
        // The rows raised before stand in trprax02, once each.
        EXPECT_EQ(conta(QStringLiteral("trprax02")), linhas.size());
        return linhas;
    }
};

TEST_F(FalhaComposicaoTest, ALookUpThatCannotBeOpened)
{
    // 0788 is raised for the 30 hours before the look-up in lprax048 fails. No team row follows
    // although markers are set, so the failure in the member rules ends the whole check.
    EXPECT_EQ(falha(QStringLiteral("12"), {QStringLiteral("drop table lprax048")}, {}), QStringList{"0788|" + kMembro});
    EXPECT_EQ(exibidas.size(), 1);
}

TEST_F(FalhaComposicaoTest, ARowThatCannotBeStored)
{
    // The trigger rejects only 0202, so 0199 is stored before it and stays, and the rejected row
    // is missing from the returned list. The member gets 40 hours so that the workload rules of
    // type 01 add no rows.
    EXPECT_EQ(falha(QStringLiteral("01"),
                    {QStringLiteral("create exception sem_linha 'sem linha'"),
                     QStringLiteral("create trigger trprax02_falha for trprax02 before insert as begin "
                                    "if (new.ocorrencia = '0202') then exception sem_linha; end")},
                    [](TEquipe &, TProfEquipe &m) { m.cg_horaamb = QStringLiteral("40"); }),
              QStringList{"0199|" + kEquipe});
}

TEST_F(FalhaComposicaoTest, AMovementStatusThatCannotBeWritten)
{
    // The status is written after both team rows, so both are kept when the update fails. The
    // expected list is in parentheses because the preprocessor would split the macro's arguments
    // at the comma inside the braces.
    EXPECT_EQ(falha(QStringLiteral("01"),
                    {QStringLiteral("create exception sem_status 'sem status'"),
                     QStringLiteral("create trigger lprax037_falha for lprax037 before update as begin "
                                    "exception sem_status; end")},
                    [](TEquipe &, TProfEquipe &m) { m.cg_horaamb = QStringLiteral("40"); }),
              (QStringList{"0199|" + kEquipe, "0202|" + kEquipe}));
    // A criticised team would have received '1', and the row still has the '2' it was stored with.
    EXPECT_EQ(valor(QStringLiteral("select statusmov from lprax037")), QStringLiteral("2"));
}

TEST_F(FalhaComposicaoTest, ADateThatDoesNotConvert)
{
    // February has no day 31. The date is read before the workload is judged, so not even the 0788
    // for 30 hours is raised.
    EXPECT_EQ(falha(QStringLiteral("12"), {},
                    [](TEquipe &, TProfEquipe &m) { m.dt_desligamento = QStringLiteral("31/02/2020"); }),
              QStringList());
    // falha() runs twice in this test and inserts the same team key each time, so the first team
    // must be removed and the rows and failure of the first run discarded.
    c.r = TArraytrprax02();
    executa(QStringLiteral("delete from lprax037"));
    // A community team's activation is read as a date.
    EXPECT_EQ(falha(QStringLiteral("04"), {},
                    [](TEquipe &q, TProfEquipe &m) {
                        // The member is made to pass, as an agent with exactly 40 hours raises
                        // neither 0265 nor 0248. The failure then comes from the empty activation
                        // date in the team rules.
                        q.dt_ativacao.clear();
                        m.cod_cbo = QStringLiteral("515105");
                        m.cg_horaamb = QStringLiteral("40");
                    }),
              QStringList());
}
