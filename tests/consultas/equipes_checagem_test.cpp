// Area codes and team reports: the team check of an area, the use of a bank
// agency, which filter of the team reports decides, the population counts
// and the members of one team with their link hours.
#include "ConsultasFixture.h"

// Fixture for the area checks and team reports, run on tables that the test fills itself. A test
// seeds the parent rows with territorio(), adds teams with equipe(), starts a read with
// dm->ReiniciaConsulta(true) where it opens a report, and then walks the report's cursor.
// totalEquipes() and linhas() read a cursor to its end and close it, so after either of them the
// rows must be fetched again by opening the report.
class EquipesChecagemTest : public ConsultasTest {
protected:
    void SetUp() override
    {
        ConsultasTest::SetUp();
        // The foreign keys are dropped after this call. A fatal failure in SetUp keeps GoogleTest
        // from running the test body, so no test inserts its orphan rows while the keys are still
        // in force.
        conectaGlobal();
        // The rows below leave out parent rows they do not need.
        ASSERT_TRUE(dm->ExcluiFKs());
    }
    void TearDown() override
    {
        // Reset before the base class tears down, so that the next test does not start with this
        // test's pointer.
        dmConsultas = nullptr;
        ConsultasTest::TearDown();
    }

    // Two municipalities; in 355030 segment 01 holds area 0001 and segment
    // 02 area 0002, in 330455 segment 01 holds area 0001. Establishments U1
    // and U2 in 355030, U3 in 330455, U4 deactivated.
    void territorio()
    {
        // Segment code 01 and area code 0001 exist in both municipalities, so a query that
        // compares the code without the municipality would mix them up and change the expected
        // counts. Area 0003 also lies in segment 01 of 355030. Tests below rely on the totals
        // here: three segments and four areas. An empty cd_motivo_desab means an active
        // establishment; U4 alone carries a reason.
        executa(QStringList{
            ql("insert into nprax005 (cod_mun, nome_mun, uf) values ('355030', 'SAO PAULO', 'SP')"),
            ql("insert into nprax005 (cod_mun, nome_mun, uf) values ('330455', 'RIO DE JANEIRO', 'RJ')"),
            ql("insert into nprax046 (tp_equipe, ds_equipe) values ('01', 'ESF')"),
            ql("insert into nprax046 (tp_equipe, ds_equipe) values ('02', 'ESF SAUDE BUCAL')"),
            ql("insert into nprax046 (tp_equipe, ds_equipe) values ('05', 'PACS')"),
            ql("insert into lprax040 (cod_mun, cd_segmento, ds_segmento, tp_segmento) values ('355030', '01', 'NORTE', '1')"),
            ql("insert into lprax040 (cod_mun, cd_segmento, ds_segmento, tp_segmento) values ('355030', '02', 'SUL', '1')"),
            ql("insert into lprax040 (cod_mun, cd_segmento, ds_segmento, tp_segmento) values ('330455', '01', 'CENTRO', '1')"),
            ql("insert into lprax041 (cod_mun, cod_area, ds_area, cd_segmento) values ('355030', '0001', 'AREA UM', '01')"),
            ql("insert into lprax041 (cod_mun, cod_area, ds_area, cd_segmento) values ('355030', '0002', 'AREA DOIS', '02')"),
            ql("insert into lprax041 (cod_mun, cod_area, ds_area, cd_segmento) values ('355030', '0003', 'AREA PACS', '01')"),
            ql("insert into lprax041 (cod_mun, cod_area, ds_area, cd_segmento) values ('330455', '0001', 'AREA RIO', '01')"),
            ql("insert into lprax004 (unidade_id, volk, nome_fanta, cd_motivo_desab) values ('U1', '1000001', 'UBS UM', '')"),
            ql("insert into lprax004 (unidade_id, volk, nome_fanta, cd_motivo_desab) values ('U2', '1000002', 'UBS DOIS', '')"),
            ql("insert into lprax004 (unidade_id, volk, nome_fanta, cd_motivo_desab) values ('U3', '1000003', 'UBS RIO', '')"),
            ql("insert into lprax004 (unidade_id, volk, nome_fanta, cd_motivo_desab) values ('U4', '1000004', 'UBS FECHADA', '01')"),
        });
    }
    // Inserts one team. The reference name is built from the sequence, so sequence 00000001 is
    // named EQUIPE 00000001. The three population flags default to '0', which leaves the team out
    // of the counts by kind unless a test sets them.
    void equipe(const char *codMun, const char *codArea, const char *seq, const char *tipo, const char *unidade,
                const char *quilomb = "0", const char *assent = "0", const char *geral = "0")
    {
        // The arguments go between quotes exactly as given, so a value must not contain a single
        // quote. The place marker %3 occurs twice and both places receive the sequence.
        executa(QStringLiteral("insert into lprax037 (cod_mun, cod_area, seq_equipe, tp_equipe, unidade_id, "
                               "nm_referencia, tp_pop_assist_quilomb, tp_pop_assist_assent, tp_pop_assist_geral) "
                               "values ('%1', '%2', '%3', '%4', '%5', 'EQUIPE %3', '%6', '%7', '%8')")
                    .arg(ql(codMun), ql(codArea), ql(seq), ql(tipo), ql(unidade), ql(quilomb), ql(assent), ql(geral)));
    }
    // The teams per type, summed over the report's rows (-1 when closed).
    int totalEquipes()
    {
        // The sum starts at the current row without a first step, because an opened report already
        // stands on its first row. It adds the teams of each type, so two types with 2 and 1 teams
        // give 3.
        int total = 0;
        db::Query &q = cons->qryConsultaRel1;
        // The value -1 keeps a closed cursor apart from an open one whose total is 0.
        if (!q.isOpen())
            return -1;
        for (; !q.eof(); q.next())
            total += q.asString(QStringLiteral("TotEquipe")).toInt();
        // The next report is opened on this same query, so it is closed as soon as the sum is
        // done.
        q.close();
        return total;
    }
    // Counts the rows from the current one to the end and closes the query. A closed query counts
    // as 0, so a caller that must tell closed from empty has to check isOpen() first.
    int linhas(db::Query &q)
    {
        int n = 0;
        for (; q.isOpen() && !q.eof(); q.next())
            ++n;
        q.close();
        return n;
    }
};

TEST_F(EquipesChecagemTest, AreaCountsOnlyTeamsOfTheAreaTypes)
{
    territorio();
    // Area 0003 gets two teams, both of type '05'. Counting rows alone would find 2 and answer
    // true, so the expected false shows that the check looks at the type as well.
    equipe("355030", "0003", "00000001", "05", "U1");
    equipe("355030", "0003", "00000002", "05", "U2");
    equipe("355030", "0001", "00000003", "01", "U1");
    EXPECT_FALSE(cons->ExisteEquipeArea(ql("355030"), ql("0003"))); // only type '05'
    EXPECT_TRUE(cons->ExisteEquipeArea(ql("355030"), ql("0001")));
    EXPECT_FALSE(cons->ExisteEquipeArea(ql("355030"), ql("0002"))); // no team at all
    // Segment 02 holds area 0002 in 355030. The same code in 330455 has no area, so the
    // municipality must be part of the comparison.
    EXPECT_TRUE(cons->ExisteAreaSegmento(ql("355030"), ql("02")));
    EXPECT_FALSE(cons->ExisteAreaSegmento(ql("330455"), ql("02")));
}

TEST_F(EquipesChecagemTest, TeamTypeLinesHoldTheirCodes)
{
    QString areas, selecao;
    TdmConsultas::RetornaFiltroTpEquipe(areas);
    TdmConsultas::RetornaFiltroTpEquipeSelecao(selecao);
    // Both fragments begin with "and" because they are appended to a where clause that already has
    // a condition. The second one names the column through the alias a, so it fits only a
    // statement that gives the team table that alias.
    EXPECT_TRUE(areas.trimmed().startsWith(QStringLiteral("and tp_equipe in (")));
    EXPECT_TRUE(selecao.trimmed().startsWith(QStringLiteral("and a.tp_equipe in (")));
    // Each code stands between two quotes, so half the number of quotes is the number of codes: 82
    // quotes make 41 codes. Adding or removing a team type changes these totals.
    EXPECT_EQ(areas.count(u'\'') / 2, 41);
    EXPECT_EQ(selecao.count(u'\'') / 2, 29);
    // The quotes are part of the text searched for, so a match needs the whole code and not the
    // same digits inside a longer one.
    for (const char *fora : {"'05'", "'06'", "'07'", "'08'", "'09'", "'45'"})
        EXPECT_FALSE(areas.contains(ql(fora))) << fora;
}

TEST_F(EquipesChecagemTest, AgencyUseNamesTheRegistriesInOrder)
{
    struct Caso {
        bool mantenedora, estabelecimento, profissional;
        const char *uso;
    };
    // The second and third names bring their own leading space, which stays even when nothing
    // precedes them. An agency used by a professional alone therefore gives " profissional(is)"
    // with the space, while all three together read as one list with single spaces.
    const Caso casos[] = {
        {false, false, false, ""},
        {false, false, true, " profissional(is)"},
        {false, true, false, " estabelecimento(s)"},
        {true, false, false, "mantenedora(s)"},
        {true, true, true, "mantenedora(s) estabelecimento(s) profissional(is)"},
    };
    int agencia = 0;
    for (const Caso &c : casos) {
        // Each case gets its own agency, padded to four digits: 0001 for the first, 0005 for the
        // last. The rows of earlier cases stay in the tables, so a shared number would add their
        // registries to the later answers.
        const QString num = QStringLiteral("%1").arg(++agencia, 4, 10, QLatin1Char('0'));
        if (c.mantenedora)
            executa(QStringLiteral("insert into lprax005 (cnpj_mant, cod_banco, num_agenc) values ('M%1', '001', '%1')").arg(num));
        if (c.estabelecimento)
            executa(QStringLiteral("insert into lprax058 (unidade_id, cod_banco, num_agenc) values ('E%1', '001', '%1')").arg(num));
        if (c.profissional)
            executa(QStringLiteral("insert into lprax018 (prof_id, cod_banco, num_agenc) values ('P%1', '001', '%1')").arg(num));
        // The text given in is not empty, so the first case, which expects an empty string, proves
        // that the result is overwritten even when no registry uses the agency.
        QString uso = QStringLiteral("antes");
        // The codes are trimmed before they are compared.
        cons->BuscaUsoAgencia(QStringLiteral(" 001 "), num + QLatin1Char(' '), uso);
        EXPECT_EQ(uso, ql(c.uso)) << num.toStdString();
    }
}

TEST_F(EquipesChecagemTest, FirstGivenFilterDecidesTheTeamReports)
{
    territorio();
    equipe("355030", "0001", "00000001", "01", "U1");
    equipe("355030", "0002", "00000002", "02", "U1");
    equipe("355030", "0001", "00000003", "01", "U2");
    equipe("330455", "0001", "00000004", "01", "U3");
    equipe("355030", "0001", "00000005", "01", "U4"); // deactivated establishment
    struct Caso {
        const char *nome, *codMun, *cdSegmento, *munSegmento, *unidade, *tipo;
        int ativas, todas;
    };
    // The filters rank as municipality, establishment, type, segment, and those after the first
    // given one are ignored. With U1 and type 01 both teams of U1 count, though one is of type 02,
    // hence 2. With type 01 and segment 02 the teams 1, 3, 4 and 5 count, wherever they lie, hence
    // 3 active and 4 in total. The two totals differ where the team of U4 falls under the filter,
    // because only the second report lists it.
    const Caso casos[] = {
        {"nothing", "", "", "", "", "", 4, 5},
        {"municipality with establishment", "355030", "", "", "U3", "", 3, 4},
        {"municipality with segment", "330455", "02", "355030", "", "02", 1, 1},
        {"establishment with type", "", "", "", "U1", "01", 2, 2},
        {"establishment with segment", "", "02", "355030", "U2", "", 1, 1},
        {"type with segment", "", "02", "355030", "", "01", 3, 4},
        {"segment alone", "", "01", "355030", "", "", 2, 3},
        {"segment of the other municipality", "", "01", "330455", "", "", 1, 1},
    };
    // The reports run inside the read their caller started.
    ASSERT_TRUE(dm->ReiniciaConsulta(true));
    for (const Caso &c : casos) {
        // Puts the name of the case into the failure messages of the checks in this pass.
        SCOPED_TRACE(c.nome);
        const bool tem = cons->AbreRlTotEquipesPorTipo(ql(c.codMun), ql(c.cdSegmento), ql(c.munSegmento),
                                                       ql(c.unidade), ql(c.tipo));
        EXPECT_EQ(tem, c.ativas > 0);
        // Reading the sum also closes qryConsultaRel1, which the next report opens again.
        EXPECT_EQ(totalEquipes(), c.ativas);
        EXPECT_TRUE(cons->AbreRlProfPorEquipe(ql(c.codMun), ql(c.cdSegmento), ql(c.munSegmento), ql(c.unidade),
                                              ql(c.tipo)));
        // No team has members here, yet the report gives a row for each team, so the row count
        // equals the number of teams.
        EXPECT_EQ(linhas(cons->qryConsultaRel1), c.todas);
    }
    // No team at all: the per-type report closes its cursor.
    EXPECT_FALSE(cons->AbreRlTotEquipesPorTipo(QString(), QString(), QString(), QStringLiteral("U9"), QString()));
    EXPECT_FALSE(cons->qryConsultaRel1.isOpen());
}

TEST_F(EquipesChecagemTest, PopulationCountsByKind)
{
    territorio();
    equipe("355030", "0001", "00000001", "01", "U1", "1", "0", "1");
    equipe("355030", "0001", "00000002", "01", "U2", "0", "1", "1");
    equipe("355030", "0002", "00000003", "01", "U4", "1", "1", "1"); // inactive ones count too
    equipe("355030", "0002", "00000004", "02", "U1", "1", "1", "1"); // another type
    equipe("330455", "0001", "00000005", "01", "U3", "1", "1", "1"); // another municipality
    struct Caso {
        const char *tipoPop;
        const char *total;
    };
    // Municipality and type apply together here, unlike in the team reports: the fourth team drops
    // out by its type and the fifth by its municipality. That leaves three teams, of which the
    // first and third have the quilomb flag and the second and third the assent flag. An unknown
    // or empty kind adds no condition and gives all 3.
    const Caso casos[] = {{"quilomb", "2"}, {"assent", "2"}, {"geral", "3"}, {"outra", "3"}, {"", "3"}};
    ASSERT_TRUE(dm->ReiniciaConsulta(true));
    for (const Caso &c : casos) {
        QString total = QStringLiteral("x");
        // The kind of population comes before the team type in the argument list, and the count is
        // returned as text.
        cons->ContaPopAssistEquipes(QStringLiteral("355030"), QString(), QString(), QString(), ql(c.tipoPop),
                                    QStringLiteral("01"), total);
        EXPECT_EQ(total, ql(c.total)) << c.tipoPop;
        EXPECT_FALSE(cons->qryConsultaRl0.isOpen());
    }
}

TEST_F(EquipesChecagemTest, MembersOfATeamWithTheirLinkHours)
{
    territorio();
    equipe("355030", "0001", "00000001", "01", "U1");
    executa(QStringList{
        ql("insert into nprax026 (cod_cbo, descricao) values ('225142', 'MEDICO')"),
        ql("insert into nprax026 (cod_cbo, descricao) values ('515105', 'AGENTE')"),
        ql("insert into lprax018 (prof_id, nome_prof) values ('P1', 'ANA')"),
        ql("insert into lprax018 (prof_id, nome_prof) values ('P2', 'BETO')"),
        ql("insert into lprax018 (prof_id, nome_prof) values ('P3', 'CAIO')"),
        // ANA's own link; BETO has none; CAIO's only link is of another CBO.
        ql("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, cg_horaamb, cghorahosp, "
           "cghoraoutr) values ('U1', 'P1', '225142', '010101', 'S', 20, 10, 5)"),
        ql("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, cg_horaamb, cghorahosp, "
           "cghoraoutr) values ('U1', 'P3', '225142', '010101', 'S', 40, 0, 0)"),
    });
    // Dropping the first character removes the opening parenthesis, so "('P1', '225142')" becomes
    // "'P1', '225142')". Its closing parenthesis then ends the values list of the statement.
    for (const char *m : {"('P1', '225142')", "('P2', '515105')", "('P3', '515105')"})
        executa(QStringLiteral("insert into lprax038 (cod_mun, cod_area, seq_equipe, unidade_id, ind_vinc, "
                               "tp_wux_nao_wux, prof_id, cod_cbo) values ('355030', '0001', '00000001', 'U1', "
                               "'010101', 'S', %1")
                    .arg(ql(m).mid(1)));
    ASSERT_TRUE(dm->ReiniciaConsulta(true));
    ASSERT_TRUE(cons->AbreRlProfPorEquipeMembros(ql("355030"), ql("0001"), ql("00000001")));
    db::Query &q = cons->qryConsultaRel2;
    QStringList vistos;
    for (; !q.eof(); q.next())
        vistos << QStringLiteral("%1 %2 %3/%4/%5")
                      .arg(q.asString(QStringLiteral("nome_prof")), q.asString(QStringLiteral("desc_cbo")),
                           q.asString(QStringLiteral("cg_horaamb")), q.asString(QStringLiteral("cghorahosp")),
                           q.asString(QStringLiteral("cghoraoutr")));
    q.close();
    // Ordered by the occupation's description, then the name.
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("BETO AGENTE 0/0/0"), QStringLiteral("ANA MEDICO 20/10/5")}));
    // The key names no team. The result is false but the query stays open, unlike in the report
    // per type, so the caller has to close it in both cases.
    EXPECT_TRUE(cons->AbreRlProfPorEquipeMembros(ql("355030"), ql("0001"), ql("00000009")) == false);
    EXPECT_TRUE(cons->qryConsultaRel2.isOpen()); // left open also when empty
}

TEST_F(EquipesChecagemTest, SegmentAndAreaListsAndOccupationTotals)
{
    ASSERT_TRUE(dm->ReiniciaConsulta(true));
    // The tables are still empty at this point, which covers the answer without rows before
    // territorio() fills them.
    EXPECT_FALSE(cons->AbreRlSegmentos());
    EXPECT_FALSE(cons->qryConsultaRel1.isOpen());
    territorio();
    // The read is started again after the inserts, and once more further down, so that each report
    // runs in a read begun after its rows were written.
    ASSERT_TRUE(dm->ReiniciaConsulta(true));
    ASSERT_TRUE(cons->AbreRlSegmentos());
    // RIO DE JANEIRO comes first although SAO PAULO was inserted first, so the list is ordered by
    // municipality name. Looking at a field does not move the cursor, and the count below still
    // sees all three segments.
    EXPECT_EQ(cons->qryConsultaRel1.asString(QStringLiteral("nome_mun")), QStringLiteral("RIO DE JANEIRO"));
    EXPECT_EQ(linhas(cons->qryConsultaRel1), 3);
    ASSERT_TRUE(cons->AbreRlAreas());
    EXPECT_EQ(linhas(cons->qryConsultaRel1), 4);

    equipe("355030", "0001", "00000001", "01", "U1");
    // Both members have the same CBO, but only P1 names an area of another team. The occupation
    // total is therefore 2 and the count of professionals in another team is 1. Neither figure
    // needs the row of the professional, which is not inserted.
    executa(QStringList{
        ql("insert into nprax026 (cod_cbo, descricao) values ('515105', 'AGENTE')"),
        ql("insert into lprax038 (cod_mun, cod_area, seq_equipe, unidade_id, prof_id, cod_cbo, ind_vinc, "
           "tp_wux_nao_wux, cod_area_outraequipe) values ('355030', '0001', '00000001', 'U1', 'P1', '515105', "
           "'010101', 'S', '0009')"),
        ql("insert into lprax038 (cod_mun, cod_area, seq_equipe, unidade_id, prof_id, cod_cbo, ind_vinc, "
           "tp_wux_nao_wux, cod_area_outraequipe) values ('355030', '0001', '00000001', 'U1', 'P2', '515105', "
           "'010101', 'S', '')"),
    });
    ASSERT_TRUE(dm->ReiniciaConsulta(true));
    EXPECT_TRUE(cons->AbreRlTotCboEquipes(ql("355030"), QString(), QString(), QString(), ql("01")));
    EXPECT_EQ(cons->qryConsultaRel2.asString(QStringLiteral("Tot_cbo")), QStringLiteral("2"));
    cons->qryConsultaRel2.close();
    EXPECT_EQ(cons->ContaProfOutraEquipe(ql("355030"), QString(), QString(), QString(), ql("01"), ql("515105")), 1);
    EXPECT_EQ(cons->ContaProfOutraEquipe(ql("330455"), QString(), QString(), QString(), ql("01"), ql("515105")), 0);
}

TEST_F(EquipesChecagemTest, ServiceLinkMessageAndOtherMunicipality)
{
    territorio();
    executa(QStringList{
        ql("insert into lprax032 (unidade_id, codservico, cod_caract, cod_class, cnpjcpf, cod_endcompl) values ('U1', '100', '1', '001', '0', '0')"),
        ql("insert into mensagem (cod_mens, mensagem) values ('0500', ' PROFISSIONAL EM OUTRA EQUIPE ')"),
        ql("insert into lprax048 (cod_mun, volk, nome_fanta, cod_cbo, cpf_prof) values ('330455', '1000003', "
           "'UBS RIO', '515105', '11111111111')"),
    });
    // A class made of blanks is not compared, so the service is found by its code alone. A class
    // that is given must match: 001 does, 002 does not.
    EXPECT_TRUE(cons->ExisteServicoEstab(ql("U1"), ql("100"), ql("   ")));
    EXPECT_TRUE(cons->ExisteServicoEstab(ql("U1"), ql("100"), ql("001")));
    EXPECT_FALSE(cons->ExisteServicoEstab(ql("U1"), ql("100"), ql("002")));
    QString mensagem = QStringLiteral("x");
    cons->BuscaMensagem(ql("0500"), mensagem);
    EXPECT_EQ(mensagem, QStringLiteral("PROFISSIONAL EM OUTRA EQUIPE"));
    QString municipio = QStringLiteral("antes"), estab = QStringLiteral("antes");
    // The municipality passed in is the one to leave out. The only row lies in 330455, so asking
    // from there finds nothing and leaves both output texts as they were, while asking from 355030
    // finds it.
    EXPECT_FALSE(cons->BuscaProfEquipeOutroMunicipio(ql("11111111111"), ql("515105"), ql("330455"), municipio, estab));
    EXPECT_EQ(municipio, QStringLiteral("antes"));
    EXPECT_TRUE(cons->BuscaProfEquipeOutroMunicipio(ql("11111111111"), ql("515105"), ql("355030"), municipio, estab));
    EXPECT_EQ(municipio, QStringLiteral("330455 - RIO DE JANEIRO"));
    EXPECT_EQ(estab, QStringLiteral("1000003 - UBS RIO"));
}

TEST_F(EquipesChecagemTest, TeamsOfASegmentKeepOnlyTheAreaTypes)
{
    territorio();
    equipe("355030", "0001", "00000001", "01", "U1");
    equipe("355030", "0003", "00000002", "05", "U2"); // not a team type of areas
    equipe("355030", "0001", "00000003", "02", "U2");
    equipe("355030", "0002", "00000004", "01", "U1"); // another segment
    // This variable hides the fixture's equipe() for the rest of the test, so the teams have to be
    // inserted before it is declared.
    TEquipe equipe;
    // The list starts with five blank entries. The size of 2 after the call shows that the loader
    // replaces the list and does not append to it.
    equipe.EquipesSegmento.resize(5);
    cons->CarregaEquipesSegmento(ql("355030"), ql("01"), equipe);
    ASSERT_EQ(equipe.EquipesSegmento.size(), 2);
    QStringList vistos;
    for (const TEquipesSegmento &e : equipe.EquipesSegmento)
        vistos << QStringList{e.cod_area, e.ds_area, e.seq_equipe, e.tp_equipe, e.VolkNomeFanta}.join(u'|');
    // Sorting makes the comparison independent of the order in which the loader returns the teams.
    vistos.sort();
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("0001|AREA UM|00000001|01|1000001 - UBS UM"),
                                   QStringLiteral("0001|AREA UM|00000003|02|1000002 - UBS DOIS")}));
    EXPECT_FALSE(cons->qryConsultaRl1.isOpen());
}
