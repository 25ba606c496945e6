// Edge cases of the look-ups of establishments, teams, places, national
// bases, programmes and preceptors, and of the programme and professional
// report cursors, as tables.
#include "ConsultasFixture.h"

#include <functional>

// Fixture shared by the tests below. It puts the national connection and a call to ExcluiFKs on
// top of the base setup, because the tests insert child rows on their own, such as professional
// links to U1 with no establishment row for U1. The tests then fill tables through executa, ask
// through cons or dm, and compare the answers.
class BasesNacionaisTest : public ConsultasTest {
protected:
    // A failed ASSERT in SetUp makes GoogleTest skip the test body but still run TearDown, so
    // TearDown has to cope with a setup that stopped halfway.
    void SetUp() override
    {
        // The base setup comes first because the lines after it already use what the base fixture
        // provides, dm among them.
        ConsultasTest::SetUp();
        conectaGlobal();
        ASSERT_TRUE(dm->ExcluiFKs());
    }
    void TearDown() override
    {
        // The pointer is cleared before the base teardown, so code reached from there on sees null
        // and not whatever the pointer held during the test.
        dmConsultas = nullptr;
        ConsultasTest::TearDown();
    }
};

TEST_F(BasesNacionaisTest, ResponsiblePersonTitles)
{
    // Three outcomes are covered: five codes give the clinical director, 22 and 68 give an empty
    // title, and the rest fall to the manager. The empty code belongs to that last group, so a
    // missing type still gets a title.
    const std::pair<const char *, const char *> casos[] = {
        {"05", "Diretor Clínico"}, {"07", "Diretor Clínico"}, {"20", "Diretor Clínico"},
        {"21", "Diretor Clínico"}, {"62", "Diretor Clínico"}, {"22", ""},
        {"68", ""},                {"01", "Gerente / Administrador"}, {"", "Gerente / Administrador"},
    };
    for (const auto &[tipo, titulo] : casos) {
        // The text starts as a marker, so that for types 22 and 68 an output that was really
        // emptied differs from one that was left alone.
        QString t = QStringLiteral("antes");
        TdmConsultas::BuscaTituloResponsavel(ql(tipo), t);
        EXPECT_EQ(t, ql(titulo)) << tipo;
    }
}

TEST_F(BasesNacionaisTest, EstablishmentByCpfOrCnpj)
{
    // U1 is known by CPF and has an empty CNPJ, U2 has a CNPJ of its own, and U3 and U4 share one
    // CNPJ at different addresses, which gives the look-up something ambiguous to count.
    executa(QStringList{
        ql("insert into lprax004 (unidade_id, volk, cpf, cnpj, logradouro, numero) values ('U1', '1000001', "
           "'11111111111', '', 'RUA A', '10')"),
        ql("insert into lprax004 (unidade_id, volk, cpf, cnpj, logradouro, numero) values ('U2', '1000002', '', "
           "'22222222000122', 'RUA B', '1')"),
        ql("insert into lprax004 (unidade_id, volk, cpf, cnpj, logradouro, numero) values ('U3', '1000003', '', "
           "'33333333000133', 'RUA C', '1')"),
        ql("insert into lprax004 (unidade_id, volk, cpf, cnpj, logradouro, numero) values ('U4', '1000004', '', "
           "'33333333000133', 'RUA D', '2')"),
    });
    // One call and its expected outcome: total is the returned number of matches, while volk and
    // unidade are the two outputs, filled when exactly one establishment matches.
    struct Caso {
        const char *nome, *cpf, *cnpj, *logradouro, *numero;
        int total;
        const char *volk, *unidade;
    };
    // With a CPF, street and number must match too: number 11 finds nothing although the CPF and
    // street are those of U1. With a CNPJ the address plays no part: the fourth case passes X and
    // Y, which are not U2's address, and still finds U2.
    const Caso casos[] = {
        {"CPF, street and number", "11111111111", "", "RUA A", "10", 1, "1000001", "U1"},
        {"CPF at another number", "11111111111", "", "RUA A", "11", 0, "", ""},
        {"one CNPJ", "", "22222222000122", "", "", 1, "1000002", "U2"},
        {"a CPF of blanks searches by CNPJ", "   ", "22222222000122", "X", "Y", 1, "1000002", "U2"},
        {"two of one CNPJ", "", "33333333000133", "", "", 2, "", ""},
        {"no CNPJ", "", "44444444000144", "", "", 0, "", ""},
    };
    for (const Caso &c : casos) {
        // Both outputs start with a marker, so the cases with zero or two matches prove that the
        // look-up empties them and does not just leave them as they were.
        QString volk = QStringLiteral("antes"), unidade = QStringLiteral("antes");
        EXPECT_EQ(cons->BuscaEstabPorCpfCnpj(ql(c.cpf), ql(c.cnpj), ql(c.logradouro), ql(c.numero), volk, unidade),
                  c.total)
            << c.nome;
        EXPECT_EQ(volk, ql(c.volk)) << c.nome;
        EXPECT_EQ(unidade, ql(c.unidade)) << c.nome;
    }
}

TEST_F(BasesNacionaisTest, Criticism0500NeedsExactlyOneRow)
{
    // One set of rows, the two filters passed to the query and the answer expected from it.
    struct Caso {
        const char *nome;
        QStringList linhas; // unidade_id:status of each criticism 0500
        const char *unidade, *chave;
        bool existe;
    };
    // Rows are counted per establishment, not over the whole table. In the third case U1 has two
    // and U2 has one, so the answer is true despite three rows in all; restricting the same rows
    // to U1 leaves a count of two and gives false. The key filter acts before the count: K2 leaves
    // one of U1's two rows. Blank filters must mean no filter, since two spaces taken literally
    // would match nothing.
    const Caso casos[] = {
        {"none", {}, "", "", false},
        {"two rows of one establishment", {"U1:K1", "U1:K2"}, "", "", false},
        {"another with exactly one", {"U1:K1", "U1:K2", "U2:K1"}, "", "", true},
        {"restricted to the one with two", {"U1:K1", "U1:K2", "U2:K1"}, "U1", "", false},
        {"restricted to the team key", {"U1:K1", "U1:K2"}, "", "K2", true},
        {"blank filters count all", {"U2:K1"}, "  ", "  ", true},
    };
    for (const Caso &c : casos) {
        // The cases share one database, so rows of the previous case would change the counts of
        // the next if they stayed.
        executa(QStringLiteral("delete from trprax02"));
        // Each text is split at the colon: "U1:K2" becomes unidade_id U1 and status K2, stored
        // with occurrence 0500.
        for (const QString &l : c.linhas)
            executa(QStringLiteral("insert into trprax02 (unidade_id, status, ocorrencia) values ('%1', '%2', '0500')")
                        .arg(l.section(u':', 0, 0), l.section(u':', 1, 1)));
        // U9 has exactly one row, but of another occurrence. If the query did not filter on 0500,
        // this row alone would turn the cases expected to be false without a filter into true.
        executa(QStringLiteral("insert into trprax02 (unidade_id, status, ocorrencia) values ('U9', 'K9', '0400')"));
        // The question is asked between ReiniciaConsulta(true) and ReiniciaConsulta(false), and
        // qryConsulta1 is closed before the second call. Keep that order, because the next case
        // begins by deleting from the table just read.
        dm->ReiniciaConsulta(true);
        EXPECT_EQ(cons->ExisteCritica0500(ql(c.unidade), ql(c.chave)), c.existe) << c.nome;
        dm->qryConsulta1.close();
        dm->ReiniciaConsulta(false);
    }
}

TEST_F(BasesNacionaisTest, CompetenceInForceFromTheOpenOne)
{
    // The row of 201506 has a generation date and the row of 201507 has none, which makes 201507
    // the open competence that the answers are measured against.
    executa(QStringList{ql("insert into volkhist (competencia, dt_geracao) values ('201506', current_timestamp)"),
                        ql("insert into volkhist (competencia) values ('201507')")});
    // The input is month/year while the table holds year then month. The last two cases catch a
    // comparison of the raw text: "12/2014" sorts after "07/2015" but is not in force, and
    // "01/2016" sorts before it but is.
    const std::pair<const char *, bool> casos[] = {
        {"06/2015", false}, {"07/2015", true}, {"08/2015", true}, {"12/2014", false}, {"01/2016", true}};
    for (const auto &[competencia, vigente] : casos)
        EXPECT_EQ(cons->CompetenciaVigente(ql(competencia)), vigente) << competencia;
}

TEST_F(BasesNacionaisTest, ValidityStatusOutsideOneToFourGivesNothing)
{
    // One row should be found and two should not: 1000002 has status 5, outside the range, and
    // 1000003 has a valid status but in 201506, not in the open competence 201507.
    executa(QStringList{
        ql("insert into volkhist (competencia) values ('201507')"),
        ql("insert into lprax057 (volk, competencia, status_estab, cod_mun, tp_gestao) values ('1000001', '201507', '3', '355030', 'M')"),
        ql("insert into lprax057 (volk, competencia, status_estab, cod_mun, tp_gestao) values ('1000002', '201507', '5', '355030', 'M')"),
        ql("insert into lprax057 (volk, competencia, status_estab, cod_mun, tp_gestao) values ('1000003', '201506', '1', '355030', 'M')"),
    });
    const std::pair<const char *, const char *> casos[] = {{"1000001", "3"}, {"1000002", ""}, {"1000003", ""}};
    for (const auto &[volk, status] : casos) {
        // All three outputs start non-empty, so an empty result shows that the look-up cleared
        // them.
        QString mun = QStringLiteral("x"), gestao = QStringLiteral("x"), st = QStringLiteral("x");
        cons->BuscaStatusValidadeEstab(ql(volk), mun, gestao, st);
        EXPECT_EQ(st, ql(status)) << volk;
        // Municipality and status must be filled or emptied together. For 1000002 the row does
        // hold municipality 355030, yet it must not be handed back beside an empty status.
        EXPECT_EQ(mun.isEmpty(), st.isEmpty()) << volk;
    }
}

TEST_F(BasesNacionaisTest, TeamsConsistencyAndValidTeams)
{
    // The two teams differ in sequence and in statusmov, 1 against 2. Only the first also has a
    // row in lprax060, the table behind the second question.
    executa(QStringList{
        ql("insert into lprax037 (cod_mun, cod_area, seq_equipe, tp_equipe, unidade_id, statusmov) values "
           "('355030', '0001', '00000001', '01', 'U1', '1')"),
        ql("insert into lprax037 (cod_mun, cod_area, seq_equipe, tp_equipe, unidade_id, statusmov) values "
           "('355030', '0001', '00000002', '01', 'U1', '2')"),
        ql("insert into lprax060 (cod_mun, cod_area, seq_equipe, volk) values ('355030', '0001', '00000001', '1000001')"),
    });
    // A team counts as inconsistent when its row is found with statusmov 1. A missing team answers
    // true, so callers cannot use this method to learn whether the team exists.
    EXPECT_FALSE(cons->EquipeConsistida(ql("355030"), ql("0001"), ql("00000001")));
    EXPECT_TRUE(cons->EquipeConsistida(ql("355030"), ql("0001"), ql("00000002")));
    EXPECT_TRUE(cons->EquipeConsistida(ql("355030"), ql("0001"), ql("00000099"))); // no row
    // The establishment is part of the match: the same team asked for with 1000002 is not valid,
    // although its municipality, area and sequence are in the table.
    EXPECT_TRUE(cons->EquipeValidaBrasil(ql("355030"), ql("0001"), ql("00000001"), ql("1000001")));
    EXPECT_FALSE(cons->EquipeValidaBrasil(ql("355030"), ql("0001"), ql("00000001"), ql("1000002")));
}

TEST_F(BasesNacionaisTest, DeactivationReasonsAreParallelLists)
{
    // The first description has blanks on both sides and small letters, to show how the display
    // text is built; code 03 is the one that the flag switches on and off.
    executa(QStringList{ql("insert into nprax053 (cd_motivo_desativ, ds_motivo_desativ) values ('01', ' encerrada ')"),
                        ql("insert into nprax053 (cd_motivo_desativ, ds_motivo_desativ) values ('03', 'ALTERADA')"),
                        ql("insert into nprax053 (cd_motivo_desativ, ds_motivo_desativ) values ('02', 'BAIXA')")});
    // Both lists start with an old entry, which must be gone after the call: the method replaces
    // the contents and does not append.
    QStringList codigos{QStringLiteral("velho")}, nomes{QStringLiteral("velho")};
    // With false, reason 03 is left out. The text is the code, a hyphen and the description in
    // capitals, with the trailing blank removed but the leading one kept, hence "01- ENCERRADA".
    cons->CarregaMotivosDesativacaoEquipe(false, codigos, nomes);
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("01"), QStringLiteral("02")}));
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("01- ENCERRADA"), QStringLiteral("02-BAIXA")}));
    // The lists still hold the two entries of the first call; three codes afterwards, not five,
    // show that they are emptied again. The expected order 01, 03, 02 is not by code, and callers
    // pair the lists by position.
    cons->CarregaMotivosDesativacaoEquipe(true, codigos, nomes);
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("02")}));
    EXPECT_EQ(nomes.size(), codigos.size());
}

TEST_F(BasesNacionaisTest, VillageAndBasePoleTexts)
{
    // The village and its base pole lie in Borba while the DSEI lies in Manaus, so a text built
    // with the wrong municipality column would show the wrong name.
    executa(QStringList{
        ql("insert into nprax005 (cod_mun, nome_mun, uf) values ('130260', 'MANAUS', 'AM')"),
        ql("insert into nprax005 (cod_mun, nome_mun, uf) values ('130120', 'BORBA', 'AM')"),
        ql("insert into lprax064 (ibge_municipio_aldeia, cd_aldeia, aldeia, ibge_municipio_dsei, codigo_dsei, dsei, "
           "ibge_municipio_polo, codigo_polo, polo_base) values ('130120', '0001', 'ALDEIA UM', '130260', '11', "
           "'DSEI MANAUS', '130120', '22', 'POLO BORBA')"),
    });
    QString aldeia = QStringLiteral("x"), polo = QStringLiteral("x"), dsei = QStringLiteral("x");
    // The village text is just code and name. Pole and DSEI are preceded by state, municipality
    // code and municipality name, which come from nprax005.
    cons->BuscaAldeia(ql("130120"), ql("0001"), aldeia, polo, dsei);
    EXPECT_EQ(aldeia, QStringLiteral("0001 - ALDEIA UM"));
    EXPECT_EQ(polo, QStringLiteral("AM - 130120 - BORBA - 22 - POLO BORBA"));
    EXPECT_EQ(dsei, QStringLiteral("AM - 130260 - MANAUS - 11 - DSEI MANAUS"));
    // Asked by pole, the same pole comes back in the short form, code and name, while the DSEI
    // keeps the long form.
    cons->BuscaPoloBase(ql("130120"), ql("22"), polo, dsei);
    EXPECT_EQ(polo, QStringLiteral("22 - POLO BORBA"));
    EXPECT_EQ(dsei, QStringLiteral("AM - 130260 - MANAUS - 11 - DSEI MANAUS"));
    // The three texts still hold results of the earlier calls, so this also checks that an unknown
    // village empties them.
    cons->BuscaAldeia(ql("130120"), ql("0002"), aldeia, polo, dsei);
    EXPECT_TRUE(aldeia.isEmpty() && polo.isEmpty() && dsei.isEmpty());
}

TEST_F(BasesNacionaisTest, PreceptorOfTwoTeamsAndNone)
{
    // P1 is preceptor of two teams in different establishments, so there are two valid answers.
    // The row in lprax021 serves the other question, whether one given link is marked as
    // preceptor.
    executa(QStringList{
        ql("insert into lprax037 (cod_mun, cod_area, seq_equipe, tp_equipe, unidade_id, co_prof_wux_preceptor, "
           "co_volk_preceptor) values ('355030', '0001', '00000001', '01', 'U1', 'P1', '1000001')"),
        ql("insert into lprax037 (cod_mun, cod_area, seq_equipe, tp_equipe, unidade_id, co_prof_wux_preceptor, "
           "co_volk_preceptor) values ('355030', '0001', '00000002', '01', 'U2', 'P1', '1000002')"),
        ql("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, tp_preceptor) values "
           "('U1', 'P1', '225142', '010101', 'S', '1')"),
    });
    QString volk = QStringLiteral("antes");
    EXPECT_TRUE(cons->BuscaVolkPreceptor(ql("P1"), volk));
    // Either establishment is accepted, because the test does not fix which of the two team rows
    // is taken.
    EXPECT_TRUE(volk == QStringLiteral("1000001") || volk == QStringLiteral("1000002"));
    volk = QStringLiteral("antes");
    EXPECT_FALSE(cons->BuscaVolkPreceptor(ql("P2"), volk));
    // Without a match the output keeps its old value, unlike BuscaAldeia, which empties its texts.
    // Callers must go by the returned flag and not by the text.
    EXPECT_EQ(volk, QStringLiteral("antes"));
    EXPECT_TRUE(cons->ProfPreceptor(ql("U1"), ql("P1"), ql("225142"), ql("010101"), ql("S")));
    EXPECT_FALSE(cons->ProfPreceptor(ql("U1"), ql("P1"), ql("225142"), ql("010101"), ql("N"))); // no link
}

TEST_F(BasesNacionaisTest, SubTypeCheckWithBlankFilters)
{
    // Both establishments are of type 02 and each has a sub-type 001, but the sub-type of U2 is
    // recorded under type 05.
    executa(QStringList{
        ql("insert into lprax004 (unidade_id, volk, tp_unid_id) values ('U1', '1000001', '02')"),
        ql("insert into lprax004 (unidade_id, volk, tp_unid_id) values ('U2', '1000002', '02')"),
        ql("insert into lprax052 (unidade_id, tp_unid_id, cd_subtipo) values ('U1', '02', '001')"),
        // A sub-type of another type than the establishment's own.
        ql("insert into lprax052 (unidade_id, tp_unid_id, cd_subtipo) values ('U2', '05', '001')"),
    });
    struct Caso {
        const char *volk, *tipo, *subtipo;
        bool tem;
    };
    // Blank filters leave type and sub-type open, but the sub-type row must still agree with the
    // establishment's own type. That is why 1000002 gives false with no filters and also when
    // asked for exactly 05 and 001, the row it does have.
    const Caso casos[] = {
        {"1000001", "  ", "  ", true}, {"1000001", "02", "001", true}, {"1000001", "02", "002", false},
        {"1000001", "05", "", false},  {"1000002", "", "", false},     {"1000002", "05", "001", false},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(cons->EstabTemSubTipo(ql(c.volk), ql(c.tipo), ql(c.subtipo)), c.tem)
            << c.volk << " " << c.tipo << " " << c.subtipo;
}

TEST_F(BasesNacionaisTest, NonWuxProfessionalsInWuxEstablishmentsByAgreement)
{
    // U1 and U2 both have agreement 01 and the same professional with a link marked N. They differ
    // in the second agreement, 03 against 05, so that alone decides which one is reported.
    executa(QStringList{
        ql("insert into nprax005 (cod_mun, nome_mun, uf) values ('355030', 'SAO PAULO', 'SP')"),
        ql("insert into lprax004 (unidade_id, volk, nome_fanta, codmungest, cd_motivo_desab) values ('U1', '1000001', 'UM', '355030', '')"),
        ql("insert into lprax004 (unidade_id, volk, nome_fanta, codmungest, cd_motivo_desab) values ('U2', '1000002', 'DOIS', '355030', '')"),
        ql("insert into lprax006 (unidade_id, codatprest, cod_conven) values ('U1', '01', '01')"),
        ql("insert into lprax006 (unidade_id, codatprest, cod_conven) values ('U1', '02', '03')"),
        ql("insert into lprax006 (unidade_id, codatprest, cod_conven) values ('U2', '01', '01')"),
        ql("insert into lprax006 (unidade_id, codatprest, cod_conven) values ('U2', '02', '05')"),
        ql("insert into lprax018 (prof_id, cpf_prof, nome_prof, cod_cns) values ('P1', '11111111111', 'ANA', '7001')"),
        ql("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux) values ('U1', 'P1', '515105', '010101', 'N')"),
        ql("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux) values ('U2', 'P1', '515105', '010101', 'N')"),
    });
    ASSERT_TRUE(cons->AbreRlProfNaoWuxEmEstabWux(QString(), QString()));
    QStringList unidades;
    // Each read returns the current row and moves on; a record with empty info6 marks the end. The
    // call therefore appears both before the loop and in its step.
    for (TInfoRl r = cons->LeRlProfNaoWuxEmEstabWux(); !r.info6.isEmpty(); r = cons->LeRlProfNaoWuxEmEstabWux()) {
        unidades << r.info6;
        EXPECT_EQ(r.codigo, QStringLiteral("SAO PAULO"));
        EXPECT_EQ(r.info4, QStringLiteral("ANA"));
    }
    // The comparison also checks for repeats: U1 has two agreement rows, yet its professional must
    // be listed once.
    EXPECT_EQ(unidades, QStringList{QStringLiteral("U1")}); // '01'+'03' qualifies, '01'+'05' does not
    // Reading past the last row is what closes the query; the test itself does not close it.
    EXPECT_FALSE(cons->qryConsulta1.isOpen());
    dm->ReiniciaConsulta(false);
    // Restricted to U2 the report has no rows, and opening it already says so by returning false,
    // without a read.
    EXPECT_FALSE(cons->AbreRlProfNaoWuxEmEstabWux(QStringLiteral("U2"), QString()));
}

TEST_F(BasesNacionaisTest, MaisMedicosAllocationsWithoutPhysician)
{
    // Three allocations with criteria 0, 1 and 2. U1 has no physician at all but criterion 0,
    // which keeps it out of the report; U2 and U3 each have a physician, told apart by
    // fl_equipeminima.
    executa(QStringList{
        ql("insert into nprax005 (cod_mun, nome_mun, uf) values ('355030', 'SAO PAULO', 'SP')"),
        ql("insert into lprax004 (unidade_id, volk, nome_fanta) values ('U1', '1000001', 'UM')"),
        ql("insert into lprax004 (unidade_id, volk, nome_fanta) values ('U2', '1000002', 'DOIS')"),
        ql("insert into lprax004 (unidade_id, volk, nome_fanta) values ('U3', '1000003', 'TRES')"),
        ql("insert into nprax097 (co_volk, co_municipio, co_criterio_lotacao, co_area, co_equipe) values ('1000001', '355030', '0', '0001', 'E1')"),
        ql("insert into nprax097 (co_volk, co_municipio, co_criterio_lotacao, co_area, co_equipe) values ('1000002', '355030', '1', '0001', 'E2')"),
        ql("insert into nprax097 (co_volk, co_municipio, co_criterio_lotacao, co_area, co_equipe) values ('1000003', '355030', '2', '0001', 'E3')"),
        // The second establishment has its active minimum-team physician.
        ql("insert into lprax038 (cod_mun, cod_area, seq_equipe, unidade_id, prof_id, cod_cbo, ind_vinc, "
           "tp_wux_nao_wux, fl_equipeminima) values ('355030', '0001', '00000001', 'U2', 'P1', '225142', '010101', 'S', '1')"),
        // The third's physician is not of the minimum team.
        ql("insert into lprax038 (cod_mun, cod_area, seq_equipe, unidade_id, prof_id, cod_cbo, ind_vinc, "
           "tp_wux_nao_wux, fl_equipeminima) values ('355030', '0001', '00000002', 'U3', 'P2', '225142', '010101', 'S', '0')"),
    });
    ASSERT_TRUE(cons->AbreRlProfCritLotMaisMed(QString(), QString()));
    QStringList volks;
    // Establishment, criterion and name are joined into one text, so a single comparison checks
    // which rows came out and that each value sits in its field. The third allocation gives
    // "1000003/2/TRES".
    for (TInfoRl r = cons->LeRlProfCritLotMaisMed(); !r.info2.isEmpty(); r = cons->LeRlProfCritLotMaisMed())
        volks << r.info2 + QLatin1Char('/') + r.codigo + QLatin1Char('/') + r.info3;
    EXPECT_EQ(volks, QStringList{QStringLiteral("1000003/2/TRES")});
    dm->ReiniciaConsulta(false);
}

TEST_F(BasesNacionaisTest, AllocationCriterionAndProgrammeReports)
{
    // The two programme rows have different profiles, and just the first CPF belongs to a
    // registered professional. That professional has an empty cod_cns, which the last report
    // depends on.
    executa(QStringList{
        ql("insert into nprax005 (cod_mun, nome_mun, uf) values ('355030', 'SAO PAULO', 'SP')"),
        ql("insert into nprax097 (co_volk, co_municipio, co_criterio_lotacao) values ('1000001', '355030', '0')"),
        ql("insert into nprax089 (nu_cpf, co_municipio, dt_adesao, perfil) values ('11111111111', '355030', '01/01/2015', 'A')"),
        ql("insert into nprax089 (nu_cpf, co_municipio, dt_adesao, perfil) values ('22222222222', '355030', '01/01/2015', 'B')"),
        ql("insert into lprax018 (prof_id, cpf_prof, nome_prof, cod_cns) values ('P1', '11111111111', 'ANA', '')"),
    });
    QString criterio = QStringLiteral("x");
    // Criterion 0 is a real value and must come back as "0", not as an empty text.
    cons->BuscaCriterioLotacao(ql("1000001"), criterio);
    EXPECT_EQ(criterio, QStringLiteral("0"));
    ASSERT_TRUE(dm->ReiniciaConsulta(true)); // the reports run inside the caller's read
    ASSERT_TRUE(cons->AbreRlProfProvab());
    TInfoRl r = cons->LeRlProfProvab();
    EXPECT_EQ(r.codigo, QStringLiteral("11111111111"));
    EXPECT_EQ(r.info2, QStringLiteral("355030 - SAO PAULO"));
    EXPECT_TRUE(cons->LeRlProfProvab().codigo.isEmpty()); // the CPF without a professional is left out
    EXPECT_FALSE(cons->AbreRlProfMaisMedicos());
    EXPECT_TRUE(cons->qryConsultaRel1.isOpen()); // left open when empty
    // The flag chooses between professionals without and with a number in cod_cns. ANA's is empty,
    // so she is listed with false, and with true nothing is left to list.
    ASSERT_TRUE(cons->AbreRlProfCns(false));
    EXPECT_EQ(cons->LeRlProfCns().nome, QStringLiteral("ANA"));
    EXPECT_FALSE(cons->AbreRlProfCns(true));
}

TEST_F(BasesNacionaisTest, TeamIdentifierRequirement)
{
    // The unidade_id here is the municipality code followed by the establishment code: 355030 and
    // 1000001 give 3550301000001. The three establishments have ind_estmun 1, then 1 and 2 in
    // separate rows, then 2.
    executa(QStringList{
        ql("insert into lprax007 (unidade_id, cod_prog, ind_estmun) values ('3550301000001', '01', '1')"),
        ql("insert into lprax007 (unidade_id, cod_prog, ind_estmun) values ('3550301000002', '01', '1')"),
        ql("insert into lprax007 (unidade_id, cod_prog, ind_estmun) values ('3550301000002', '02', '2')"),
        ql("insert into lprax007 (unidade_id, cod_prog, ind_estmun) values ('3550301000003', '01', '2')"),
    });
    struct Caso {
        const char *envia, *tipo, *volk;
        bool exige;
    };
    // The identifier is waived when three things hold together: EnviaBaseNacional is S in either
    // case, indgestor is 3, 0 or 7, and the establishment has a row with ind_estmun 1. The last
    // two cases keep the establishment that qualifies and break one of the other conditions each,
    // which makes the identifier required again.
    const Caso casos[] = {
        {"S", "3", "1000001", false}, // state management
        {"s", "0", "1000002", false}, // dual management
        {"S", "7", "1000001", false},
        {"S", "3", "1000003", true},  // municipal management
        {"S", "3", "1000009", true},  // no management level
        {"N", "3", "1000001", true},
        {"S", "1", "1000001", true},
    };
    for (const Caso &c : casos) {
        // The manager's data is not a parameter of the question, so it has to be handed to cons
        // first; a fresh TGestor per case keeps values of the previous one out.
        TGestor g;
        g.EnviaBaseNacional = ql(c.envia);
        g.indgestor = ql(c.tipo);
        cons->AtribuiGestor(g);
        EXPECT_EQ(cons->ExigeIdentificadorEquipe(QStringLiteral("355030"), ql(c.volk)), c.exige)
            << c.envia << " " << c.tipo << " " << c.volk;
    }
}

TEST_F(BasesNacionaisTest, MunicipalityListsAndTeamTypeGroups)
{
    // 355030 has what each question looks for, while 330455 is often a near miss: its base was
    // last sent in 201506 and not 201507, its incentive is 0905 and not 0906, and it is in the
    // consortium as a member, not as the seat.
    executa(QStringList{
        ql("insert into volkhist (competencia) values ('201507')"),
        ql("insert into nprax005 (cod_mun, nome_mun, uf, cmpt_ult_base_env) values ('355030', 'SAO PAULO', 'SP', '201507')"),
        ql("insert into nprax005 (cod_mun, nome_mun, uf, cmpt_ult_base_env) values ('330455', 'RIO', 'RJ', '201506')"),
        ql("insert into nprax063 (cod_mun) values ('355030')"),
        ql("insert into nprax079 (cod_mun) values ('355030')"),
        ql("insert into nprax102 (co_municipio) values ('355030')"),
        ql("insert into nprax081 (co_municipio, co_incentivo) values ('355030', '0906')"),
        ql("insert into nprax081 (co_municipio, co_incentivo) values ('330455', '0905')"),
        ql("insert into lprax063 (cod_mun_sede, cod_mun_consorcio) values ('355030', '330455')"),
        ql("insert into lprax004 (unidade_id, volk, cd_motivo_desab, tp_unid_id) values ('U1', '1000001', '01', '70')"),
        ql("insert into lprax004 (unidade_id, volk, cd_motivo_desab, tp_unid_id) values ('U2', '1000002', '', '02')"),
        ql("insert into nprax090 (co_grupo_equipe, no_grupo_equipe) values ('1', 'ESF')"),
        ql("insert into nprax090 (co_grupo_equipe, no_grupo_equipe) values ('2', 'NASF')"),
        ql("insert into nprax046 (tp_equipe, ds_equipe, co_grupo_equipe) values ('01', 'ESF', '1')"),
        ql("insert into nprax046 (tp_equipe, ds_equipe, co_grupo_equipe) values ('06', 'NASF', '2')"),
        ql("insert into nprax091 (co_grupo_equipe, co_grupo_permitido) values ('2', '1')"),
    });
    // The question is stored as a function, so that different methods taking a municipality code
    // can share one table; sp and rj are the answers for 355030 and 330455.
    struct Caso {
        const char *nome;
        std::function<bool(const QString &)> pergunta;
        bool sp, rj;
    };
    // The lambdas capture this reference, not a copy, so cons must stay alive for as long as the
    // table is used.
    TdmConsultas &c = *cons;
    const Caso casos[] = {
        {"PRONASCI", [&](const QString &m) { return c.MunicipioPronasci(m); }, true, false},
        {"Legal Amazon", [&](const QString &m) { return c.MunicipioAmazoniaLegal(m); }, true, false},
        {"type-48 teams", [&](const QString &m) { return c.MunicipioPermiteEquipeEese(m); }, true, false},
        {"school health", [&](const QString &m) { return c.MunicipioAdesaoPse(m); }, true, false},
        {"consortium seat", [&](const QString &m) { return c.MunicipioSedeConsorcio(m); }, true, false},
        {"base sent", [&](const QString &m) { return c.MunicipioEnviouBaseCompetencia(m); }, true, false},
    };
    for (const Caso &k : casos) {
        EXPECT_EQ(k.pergunta(QStringLiteral("355030")), k.sp) << k.nome;
        EXPECT_EQ(k.pergunta(QStringLiteral("330455")), k.rj) << k.nome;
    }
    // The blanks around the code must not prevent the match. Deactivated means a filled
    // cd_motivo_desab: U1 has 01, U2 an empty text.
    EXPECT_TRUE(cons->EstabelecimentoDesativado(QStringLiteral(" 1000001 ")));
    EXPECT_FALSE(cons->EstabelecimentoDesativado(QStringLiteral("1000002")));
    // The one establishment of type 70 is U1, which is deactivated, so a deactivated establishment
    // still counts here.
    EXPECT_TRUE(cons->ExisteEstabTipo70());
    // Compatibility has a direction. Type 06 is in group 2, which nprax091 allows to go with group
    // 1, the group of type 01; there is no row the other way round, so swapping the arguments
    // gives false.
    EXPECT_TRUE(cons->TipoEquipeCompativel(QStringLiteral("06"), QStringLiteral("01")));
    EXPECT_FALSE(cons->TipoEquipeCompativel(QStringLiteral("01"), QStringLiteral("06")));
    EXPECT_TRUE(cons->TipoEquipeEsfOuEab(QStringLiteral("01")));
    EXPECT_FALSE(cons->TipoEquipeEsfOuEab(QStringLiteral("06")));
}
