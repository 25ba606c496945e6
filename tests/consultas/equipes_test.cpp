// The teams and therapeutic-residence professionals of the establishment
// being loaded, and the look-ups they use: team descriptions, link hours,
// residents, the PROVAB and Mais Médicos lists, the allocation criterion, the
// validity base and the cooperatives.
#include "ConsultasFixture.h"

namespace {

// Key of the establishment that the tests load. In the test rows it is the municipality 355030
// followed by the volk 1234567. The SQL texts spell the same value out, so a change here has to be
// made in those rows too.
constexpr char kUnidade[] = "3550301234567";

} // namespace

// Fixture for tests that write their own rows and then read them back through cons. A test calls
// profissionais() or equipes() to fill the registry database, historico() when it needs the
// history database, and then a loader or look-up between ReiniciaConsulta(true) and
// ReiniciaConsulta(false). The expected values in the tests are tied to the literal rows of these
// helpers, so a changed row usually means a changed expectation further down.
class EquipesTest : public ConsultasTest {
protected:
    void SetUp() override
    {
        // The base set-up and the connection come first because the statements below already work
        // on dm and on the connected database.
        ConsultasTest::SetUp();
        conectaGlobal();
        // The rows below are written without every parent row they name
        // (municipalities, link types), and some name codes that their
        // reference tables lack on purpose.
        ASSERT_TRUE(dm->ExcluiFKs());
        // This makes 201507 a known competence for each test. The validity test relies on it being
        // the latest one, even after it adds 201506 itself.
        executa(QStringLiteral("insert into volkhist (competencia) values ('201507')"));
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even when SetUp stopped at a failed assertion, so dm may not be
        // there yet.
        if (dm) {
            // These three calls take back what historico() set: the mode, the competence and the
            // base. They run after each test, whether or not it went to the history database.
            dm->DefineModoHistorico(false);
            dm->DefineCompetenciaHistorico(QString());
            dm->AlternaBaseConsultas(0);
        }
        // The global is cleared before the base tear-down, so that code running from there on does
        // not reach a consultation object through it.
        dmConsultas = nullptr;
        ConsultasTest::TearDown();
    }

    // Moves the consultation to the history database as seen at one competence, written as year
    // and month, such as "201505". Rows for it must have been written with executa(..., true). The
    // assertion ends only this helper, not the calling test: a failed switch is reported, but the
    // test carries on.
    void historico(const char *competencia)
    {
        dm->DefineCompetenciaHistorico(ql(competencia));
        dm->DefineModoHistorico(true);
        ASSERT_TRUE(dm->AlternaBaseConsultas(456));
    }

    // The professionals, occupations, links and programme lists that the
    // teams and residences below refer to.
    void profissionais()
    {
        // Each person has a part to play. ANA has the only link (20, 10 and 8 hours, resident flag
        // '1') and is on the nprax089 list; BRUNO has no link and is on the nprax096 list; CARLA
        // serves as the professional of a complementary workload. The occupation 225142 is stored
        // with spaces around it to show where texts are trimmed. One list holds a six-digit
        // municipality and the other a seven-digit one, and both are expected back as stored.
        executa(QStringList{
            QStringLiteral("insert into lprax004 (unidade_id, volk, nome_fanta) values ('3550301234567', '1234567', "
                           "'UBS CENTRO')"),
            QStringLiteral("insert into lprax004 (unidade_id, volk, nome_fanta) values ('3550307654321', '7654321', "
                           "'ACADEMIA DA SAUDE')"),
            QStringLiteral("insert into nprax026 (cod_cbo, descricao) values ('225142', ' MEDICO DA ESTRATEGIA DE "
                           "SAUDE DA FAMILIA ')"),
            QStringLiteral("insert into nprax026 (cod_cbo, descricao) values ('515105', 'AGENTE COMUNITARIO DE SAUDE')"),
            QStringLiteral("insert into lprax018 (prof_id, cpf_prof, nome_prof, cod_cns) values ('P000000000000001', "
                           "'11111111111', 'ANA', '700000000000001')"),
            QStringLiteral("insert into lprax018 (prof_id, cpf_prof, nome_prof, cod_cns) values ('P000000000000002', "
                           "'22222222222', 'BRUNO', '700000000000002')"),
            QStringLiteral("insert into lprax018 (prof_id, cpf_prof, nome_prof) values ('P000000000000003', "
                           "'33333333333', 'CARLA')"),
            QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, cg_horaamb, "
                           "cghorahosp, cghoraoutr, tp_residente) values ('3550301234567', 'P000000000000001', "
                           "'225142', '010101', 'S', 20, 10, 8, '1')"),
            QStringLiteral("insert into nprax089 (nu_cpf, co_municipio, dt_adesao, perfil) values ('11111111111', "
                           "'355030', '01/02/2015', 'MEDICO')"),
            QStringLiteral("insert into nprax096 (nu_cpf, co_municipio, dt_adesao, perfil) values ('22222222222', "
                           "'3550308', '01/03/2015', 'MEDICO')"),
        });
    }

    // Two teams of the establishment (the second of a type missing from
    // the team types) and one of another establishment; the first with
    // every list and two members.
    void equipes()
    {
        // The members below point to these professionals, occupations and the link. A test
        // therefore calls either equipes() or profissionais(), since calling both would insert the
        // same rows twice.
        profissionais();
        // Many texts carry outer spaces on purpose, because the team row is expected trimmed and
        // the lists under it are not. The types 99 and 98 have no row in nprax046, and area 0002
        // has none in lprax041. The team of the other establishment shares area 0001 with the
        // first one, so only the establishment key keeps it out. Boat 02 is inserted before boat
        // 01 so that insertion order cannot pass for key order.
        executa(QStringList{
            QStringLiteral("insert into nprax046 (tp_equipe, ds_equipe) values ('70', ' ESF - SAUDE DA FAMILIA ')"),
            QStringLiteral("insert into nprax095 (co_sub_tipo_equipe, ds_sub_tipo_equipe) values ('01', ' SUBTIPO UM ')"),
            QStringLiteral("insert into nprax053 (cd_motivo_desativ, ds_motivo_desativ) values ('02', ' MOTIVO DOIS ')"),
            QStringLiteral("insert into nprax050 (cd_tp_desativ, ds_tp_desativ) values ('01', ' TEMPORARIA ')"),
            QStringLiteral("insert into lprax040 (cod_mun, cd_segmento, ds_segmento, tp_segmento) values ('355030', "
                           "'01', ' SEGMENTO CENTRO ', '1')"),
            QStringLiteral("insert into lprax041 (cod_mun, cod_area, ds_area, cd_segmento) values ('355030', '0001', "
                           "' AREA NORTE ', '01')"),
            QStringLiteral(
                "insert into lprax037 (cod_mun, cod_area, seq_equipe, co_equipe, unidade_id, tp_equipe, "
                "co_sub_tipo_equipe, nm_referencia, dt_ativacao, tp_pop_assist_quilomb, tp_pop_assist_geral, "
                "tp_pop_assist_adol_conf_lei, cd_motivo_desativ, cd_tp_desativ, co_volk_uom, nu_ch_amb_uom, "
                "co_prof_wux_preceptor, co_volk_preceptor, statusmov, data_atu, usuario) values ('355030', '0001', "
                "'00000001', '0000123456', '3550301234567', '70', '01', ' EQUIPE A ', date '2015-01-05', '1', '0', "
                "'1', '02', '01', '7000001', '40', 'P000000000000001', '1234567', '2', "
                "timestamp '2015-03-10 08:30:00', 'ADMIN')"),
            QStringLiteral("insert into lprax037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe, nm_referencia) "
                           "values ('355030', '0002', '00000002', '3550301234567', '99', 'EQUIPE B')"),
            QStringLiteral("insert into lprax037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe, nm_referencia) "
                           "values ('355030', '0001', '00000009', '3550307654321', '70', 'OUTRA')"),
            QStringLiteral("insert into lprax059 (cod_mun, cod_area, seq_equipe, cod_mun_esf, cod_area_esf, "
                           "seq_equipe_esf, sequencial, unidade_id, tp_equipe_esf, volk_esf, nome_fanta_esf, "
                           "cd_segmento_esf, ds_segmento_esf, ds_area_esf, usuario) values ('355030', '0001', "
                           "'00000001', '355030', '0003', '00000003', 7, '3550301234567', '70', '1234567', "
                           "' UBS CENTRO ', '01', 'SEGMENTO CENTRO', 'AREA SUL', 'ADMIN')"),
            QStringLiteral("insert into lprax059 (cod_mun, cod_area, seq_equipe, cod_mun_esf, cod_area_esf, "
                           "seq_equipe_esf, sequencial, tp_equipe_esf) values ('355030', '0001', '00000001', "
                           "'355030', '0004', '00000004', 8, '98')"),
            QStringLiteral("insert into lprax077 (cod_mun, cod_area, seq_equipe, volk, unidade_id, usuario) values "
                           "('355030', '0001', '00000001', '7654321', '3550307654321', 'ADMIN')"),
            QStringLiteral("insert into lprax076 (cod_mun, cod_area, seq_equipe, cod_mun_atendido) values ('355030', "
                           "'0001', '00000001', '355040')"),
            QStringLiteral("insert into lprax095 (cod_mun, cod_area, seq_equipe, cod_endcompl, unidade_id) values "
                           "('355030', '0001', '00000001', '001', '3550301234567')"),
            QStringLiteral("insert into lprax096 (cod_mun, cod_area, seq_equipe, nu_embarcacao, no_embarcacao, "
                           "ds_comun_atendida) values ('355030', '0001', '00000001', '02', ' BARCO B ', 'RIO ACIMA')"),
            QStringLiteral("insert into lprax096 (cod_mun, cod_area, seq_equipe, nu_embarcacao, no_embarcacao) values "
                           "('355030', '0001', '00000001', '01', 'BARCO A')"),
            // Members: ANA with her link, a complementary workload and every
            // summary case; BRUNO without a link.
            QStringLiteral("insert into lprax038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, "
                           "ind_vinc, tp_wux_nao_wux, fl_equipeminima, microarea, co_mun_atuacao, dt_entrada, "
                           "prof_id_ch_compl, cod_cbo_ch_compl, usuario) values ('355030', '0001', '00000001', "
                           "'P000000000000001', '3550301234567', '225142', '010101', 'S', '1', '01', '355030', "
                           "date '2015-02-01', 'P000000000000003', '515105', 'ADMIN')"),
            QStringLiteral("insert into lprax038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, "
                           "ind_vinc, tp_wux_nao_wux, dt_desligamento) values ('355030', '0001', '00000001', "
                           "'P000000000000002', '3550301234567', '515105', '010102', 'S', date '2015-06-30')"),
        });
        // The rows of both members are gathered here and run in one call at the end.
        QStringList linhas;
        // ANA gets four rows in shuffled order. Sorted they are 1, 2, 3, 4, and the summary fields
        // take the first, second and fourth, so 0000003 must appear in the list alone.
        for (const char *volk : {"0000004", "0000002", "0000001", "0000003"})
            linhas << QStringLiteral("insert into lprax044 (cod_mun, cod_area, seq_equipe, prof_id, volk_atendcomp) "
                                     "values ('355030', '0001', '00000001', 'P000000000000001', '%1')")
                          .arg(ql(volk));
        // BRUNO gets three rows, also shuffled. Sorted they are 11, 12, 13: the first two fill
        // summaries and, with no fourth row, the third summary stays empty.
        for (const char *volk : {"0000012", "0000011", "0000013"})
            linhas << QStringLiteral("insert into lprax044 (cod_mun, cod_area, seq_equipe, prof_id, volk_atendcomp) "
                                     "values ('355030', '0001', '00000001', 'P000000000000002', '%1')")
                          .arg(ql(volk));
        // Workload rows of ANA, each with a type, a sequence and either an establishment, hours or
        // both. Type 05 comes twice, with sequence 02 (12 hours) inserted before sequence 01 (8
        // hours). In key order 02 is the later row, so 12 is the value expected in the summary;
        // insertion order would leave 8.
        const struct {
            const char *tipo, *seq, *volk, *horas;
        } cargas[] = {{"05", "02", "", "12"}, {"05", "01", "", "8"}, {"01", "01", "1111111", ""},
                      {"02", "01", "2222222", ""}, {"03", "01", "", "6"}, {"09", "01", "", "2"},
                      {"10", "01", "3333333", "4"}};
        // The four values go into one arg() call, which replaces all the markers in a single pass,
        // so a value is never searched for further markers.
        for (const auto &ch : cargas)
            linhas << QStringLiteral("insert into lprax043 (cod_mun, cod_area, seq_equipe, prof_id, tp_chdifer, "
                                     "seq_chdifer, volk_chdifer, cghoraoutr) values ('355030', '0001', '00000001', "
                                     "'P000000000000001', '%1', '%2', '%3', '%4')")
                          .arg(ql(ch.tipo), ql(ch.seq), ql(ch.volk), ql(ch.horas));
        executa(linhas);
    }

    // Loads the teams of the establishment into a list of that length.
    void carregaEquipes(qsizetype tamanho)
    {
        // A fresh establishment drops what an earlier load left behind. This matters because the
        // loader does not touch places for which it finds no team.
        cons->Estabelecimento = TEstabelecimento();
        cons->Estabelecimento.unidade_id = ql(kUnidade);
        // The loader does not size the list itself. The number of places set here is the number of
        // teams it may read, and with no places it reads nothing.
        cons->Estabelecimento.Equipes.resize(tamanho);
        // The load runs inside a read that is opened here and ended after it. If the read cannot
        // be opened, the helper returns with the places still blank, and the caller's own checks
        // then fail.
        ASSERT_TRUE(dm->ReiniciaConsulta(true));
        cons->CarregaEquipesEstabelecimento();
        dm->ReiniciaConsulta(false);
    }
};

// ---------------------------------------------------------------------------
// Teams of the establishment

TEST_F(EquipesTest, TeamRowIsTrimmedWithItsDescriptionsAndNoStatusOrMark)
{
    equipes();
    // Two places match the two teams of the establishment. The third team in the table belongs to
    // the other one and must not turn up.
    carregaEquipes(2);
    const QList<TEquipe> &lista = cons->Estabelecimento.Equipes;
    // Stops the test before the list is indexed below if the size is wrong.
    ASSERT_EQ(lista.size(), 2);
    const TEquipe &e = lista[0];
    // Each case pairs a loaded field with the text expected, and the field name is printed on
    // failure. Dates become day/month/year text: the stored 2015-01-05 is expected as 05/01/2015,
    // and the timestamp keeps its time after the date. An expected QString() matches a null as
    // well as an empty string, since Qt compares the two as equal.
    const struct {
        const char *campo;
        QString valor, esperado;
    } casos[] = {
        {"cod_mun", e.cod_mun, ql("355030")},
        {"cod_area", e.cod_area, ql("0001")},
        {"seq_equipe", e.seq_equipe, ql("00000001")},
        {"co_equipe", e.co_equipe, ql("0000123456")},
        {"ds_area", e.ds_area, ql("AREA NORTE")},
        {"unidade_id", e.unidade_id, ql(kUnidade)},
        {"tp_equipe", e.tp_equipe, ql("70")},
        {"ds_equipe", e.ds_equipe, ql("ESF - SAUDE DA FAMILIA")},
        {"co_sub_tipo_equipe", e.co_sub_tipo_equipe, ql("01")},
        {"ds_sub_tipo_equipe", e.ds_sub_tipo_equipe, ql("SUBTIPO UM")},
        {"nm_referencia", e.nm_referencia, ql("EQUIPE A")},
        {"cd_segmento", e.cd_segmento, ql("01")},
        {"ds_segmento", e.ds_segmento, ql("SEGMENTO CENTRO")},
        {"tp_segmento", e.tp_segmento, ql("1")},
        {"tp_pop_assist_quilomb", e.tp_pop_assist_quilomb, ql("1")},
        {"tp_pop_assist_geral", e.tp_pop_assist_geral, ql("0")},
        {"tp_pop_assist_adol_conf_lei", e.tp_pop_assist_adol_conf_lei, ql("1")},
        {"tp_pop_assist_escola", e.tp_pop_assist_escola, QString()},
        {"dt_ativacao", e.dt_ativacao, ql("05/01/2015")},
        {"dt_desativacao", e.dt_desativacao, QString()},
        {"cd_motivo_desativ", e.cd_motivo_desativ, ql("02")},
        {"ds_motivo_desativ", e.ds_motivo_desativ, ql("MOTIVO DOIS")},
        {"cd_tp_desativ", e.cd_tp_desativ, ql("01")},
        {"ds_tp_desativ", e.ds_tp_desativ, ql("TEMPORARIA")},
        {"co_volk_uom", e.co_volk_uom, ql("7000001")},
        {"nu_ch_amb_uom", e.nu_ch_amb_uom, ql("40")},
        {"co_prof_wux_preceptor", e.co_prof_wux_preceptor, ql("P000000000000001")},
        {"co_volk_preceptor", e.co_volk_preceptor, ql("1234567")},
        {"data_atu", e.data_atu, ql("10/03/2015 08:30:00")},
        {"usuario", e.usuario, ql("ADMIN")},
        // The establishment's team list does not carry the movement status,
        // nor, outside the history consultation, the history fields.
        {"statusmov", e.statusmov, QString()},
        {"cmpt_ini", e.cmpt_ini, QString()},
        {"dt_hist", e.dt_hist, QString()},
    };
    // The checks do not stop at the first difference, so one run shows every field that is off.
    for (const auto &c : casos)
        EXPECT_EQ(c.valor, c.esperado) << c.campo;
    // Rows loaded with a team are expected without this mark, unlike the residence professionals
    // further down, which are expected to have it.
    EXPECT_FALSE(e.Inalterado);
    EXPECT_TRUE(e.EquipesSegmento.isEmpty());

    // A team whose type is missing from the team types keeps its place.
    EXPECT_EQ(lista[1].seq_equipe, ql("00000002"));
    // The code itself is kept even though its description cannot be found, so a lookup that
    // dropped unmatched rows would lose this team.
    EXPECT_EQ(lista[1].tp_equipe, ql("99"));
    EXPECT_EQ(lista[1].ds_equipe, QString());
    // Area 0002 has no row in lprax041. A missing area, like a missing type, only leaves its
    // description empty.
    EXPECT_EQ(lista[1].ds_area, QString());
    // The members belong to team 00000001, so a member list that is not empty here would mean rows
    // were attached to the wrong team.
    EXPECT_TRUE(lista[1].Profissionais.isEmpty());
}

TEST_F(EquipesTest, TeamListsAreReadAsStoredInKeyOrderWithoutMarks)
{
    equipes();
    // The lists are checked on the first team, which is the one that has rows in each of the list
    // tables.
    carregaEquipes(2);
    const TEquipe &e = cons->Estabelecimento.Equipes[0];

    // The size is asserted before any element is read, here and for each list below, because
    // indexing past the end of a QList is not allowed.
    ASSERT_EQ(e.VinculosESF_NASF.size(), 2);
    const TVincESF_NASF &v = e.VinculosESF_NASF[0];
    EXPECT_EQ(v.cod_area_esf, ql("0003"));
    EXPECT_EQ(v.seq_equipe_esf, ql("00000003"));
    // The sequence is stored as the number 7 and is expected as plain text, without padding.
    EXPECT_EQ(v.sequencial, ql("7"));
    EXPECT_EQ(v.unidade_id, ql(kUnidade));
    EXPECT_EQ(v.tp_equipe_esf, ql("70"));
    // The same description is trimmed in the team row but keeps its outer spaces here. Trimming it
    // in a shared place would break this check, and leaving it raw in both would break the
    // previous test.
    EXPECT_EQ(v.ds_equipe, ql(" ESF - SAUDE DA FAMILIA "));
    EXPECT_EQ(v.volk_esf, ql("1234567"));
    EXPECT_EQ(v.nome_fanta_esf, ql(" UBS CENTRO "));
    EXPECT_EQ(v.cd_segmento_esf, ql("01"));
    EXPECT_EQ(v.ds_segmento_esf, ql("SEGMENTO CENTRO"));
    EXPECT_EQ(v.ds_area_esf, ql("AREA SUL"));
    EXPECT_EQ(v.usuario, ql("ADMIN"));
    EXPECT_FALSE(v.Inalterado);
    // A link to a team type missing from the team types is still listed.
    EXPECT_EQ(e.VinculosESF_NASF[1].tp_equipe_esf, ql("98"));
    // Type 98 has no description, so the link is kept with that text empty, as happens with the
    // team of type 99.
    EXPECT_EQ(e.VinculosESF_NASF[1].ds_equipe, QString());

    ASSERT_EQ(e.VinculosNASF_Acad_Saude.size(), 1);
    EXPECT_EQ(e.VinculosNASF_Acad_Saude[0].volk, ql("7654321"));
    EXPECT_EQ(e.VinculosNASF_Acad_Saude[0].unidade_id, ql("3550307654321"));
    // The lprax077 row holds only the establishment's codes. The name comes from the lprax004 row
    // of the other establishment, not from the one being loaded.
    EXPECT_EQ(e.VinculosNASF_Acad_Saude[0].nome_fanta, ql("ACADEMIA DA SAUDE"));

    ASSERT_EQ(e.MunicipiosAtendidos.size(), 1);
    EXPECT_EQ(e.MunicipiosAtendidos[0].cod_mun_atendido, ql("355040"));
    EXPECT_EQ(e.MunicipiosAtendidos[0].seq_equipe, ql("00000001"));

    ASSERT_EQ(e.UnidadesApoio.size(), 1);
    EXPECT_EQ(e.UnidadesApoio[0].cod_endcompl, ql("001"));
    EXPECT_EQ(e.UnidadesApoio[0].unidade_id, ql(kUnidade));
    // The support unit row is inserted with only its keys, and no text for this field is stored
    // anywhere in the test data.
    EXPECT_EQ(e.UnidadesApoio[0].identificacao, QString());

    // Boats by number; texts untrimmed.
    ASSERT_EQ(e.EmbarcacoesApoio.size(), 2);
    // Boat 01 was inserted second, so finding it first shows that the order comes from the number.
    EXPECT_EQ(e.EmbarcacoesApoio[0].nu_embarcacao, ql("01"));
    EXPECT_EQ(e.EmbarcacoesApoio[1].no_embarcacao, ql(" BARCO B "));
    EXPECT_EQ(e.EmbarcacoesApoio[1].ds_comun_atendida, ql("RIO ACIMA"));
}

TEST_F(EquipesTest, MembersCarryTheirLinkHoursFlagsAndComplementaryWorkload)
{
    equipes();
    carregaEquipes(2);
    const QList<TProfEquipe> &membros = cons->Estabelecimento.Equipes[0].Profissionais;
    // Both members are expected, although BRUNO has no link row and no complementary workload.
    ASSERT_EQ(membros.size(), 2);
    const TProfEquipe &ana = membros[0];
    const TProfEquipe &bruno = membros[1];
    // The values come from several tables. Hours and the resident flag belong to the link in
    // lprax021 that has the same establishment, professional, occupation and link type as the
    // member. The programme fields are found through the CPF, and the flags read "1" for yes and
    // "2" for no. For the complementary workload the member row stores only CARLA's identifier and
    // an occupation code, so her CPF, her name and the occupation text have to be looked up.
    const struct {
        const char *campo;
        QString valor, esperado;
    } casos[] = {
        {"ana.prof_id", ana.prof_id, ql("P000000000000001")},
        {"ana.nome_prof", ana.nome_prof, ql("ANA")},
        {"ana.cpf_prof", ana.cpf_prof, ql("11111111111")},
        // The health card is not part of the establishment's team list.
        {"ana.cod_cns", ana.cod_cns, QString()},
        {"ana.unidade_id", ana.unidade_id, ql(kUnidade)},
        {"ana.cod_cbo", ana.cod_cbo, ql("225142")},
        {"ana.ds_cbo", ana.ds_cbo, ql("MEDICO DA ESTRATEGIA DE SAUDE DA FAMILIA")},
        {"ana.ind_vinc", ana.ind_vinc, ql("010101")},
        {"ana.tp_wux_nao_wux", ana.tp_wux_nao_wux, ql("S")},
        {"ana.cg_horaamb", ana.cg_horaamb, ql("20")},
        {"ana.cghorahosp", ana.cghorahosp, ql("10")},
        {"ana.cghoraoutr", ana.cghoraoutr, ql("8")},
        {"ana.fl_equipeminima", ana.fl_equipeminima, ql("1")},
        {"ana.microarea", ana.microarea, ql("01")},
        {"ana.co_mun_atuacao", ana.co_mun_atuacao, ql("355030")},
        {"ana.dt_entrada", ana.dt_entrada, ql("01/02/2015")},
        {"ana.FlResidente", ana.FlResidente, ql("1")},
        {"ana.FlProvab", ana.FlProvab, ql("1")},
        {"ana.CoMunicipioProvab", ana.CoMunicipioProvab, ql("355030")},
        {"ana.FlMaisMedicos", ana.FlMaisMedicos, ql("2")},
        {"ana.CoMunicipioMaisMedicos", ana.CoMunicipioMaisMedicos, QString()},
        {"ana.prof_id_ch_compl", ana.prof_id_ch_compl, ql("P000000000000003")},
        {"ana.CpfProfChCompl", ana.CpfProfChCompl, ql("33333333333")},
        {"ana.NomeProfChCompl", ana.NomeProfChCompl, ql("CARLA")},
        {"ana.cod_cbo_ch_compl", ana.cod_cbo_ch_compl, ql("515105")},
        {"ana.DsCboChCompl", ana.DsCboChCompl, ql("AGENTE COMUNITARIO DE SAUDE")},
        {"ana.usuario", ana.usuario, ql("ADMIN")},
        // Without a link: no hours, not resident; on the Mais Médicos list.
        {"bruno.cg_horaamb", bruno.cg_horaamb, QString()},
        {"bruno.FlResidente", bruno.FlResidente, ql("2")},
        {"bruno.FlProvab", bruno.FlProvab, ql("2")},
        {"bruno.FlMaisMedicos", bruno.FlMaisMedicos, ql("1")},
        {"bruno.CoMunicipioMaisMedicos", bruno.CoMunicipioMaisMedicos, ql("3550308")},
        {"bruno.dt_desligamento", bruno.dt_desligamento, ql("30/06/2015")},
        {"bruno.CpfProfChCompl", bruno.CpfProfChCompl, QString()},
        {"bruno.DsCboChCompl", bruno.DsCboChCompl, QString()},
    };
    // The dotted name in the message tells which of the two members differs.
    for (const auto &c : casos)
        EXPECT_EQ(c.valor, c.esperado) << c.campo;
    EXPECT_FALSE(ana.Inalterado);
}

TEST_F(EquipesTest, SummaryFieldsOfAttendanceRowsOneTwoAndFourAndOfEachWorkloadType)
{
    equipes();
    // One place is enough, since both members belong to the first team.
    carregaEquipes(1);
    const QList<TProfEquipe> &membros = cons->Estabelecimento.Equipes[0].Profissionais;
    ASSERT_EQ(membros.size(), 2);
    const TProfEquipe &ana = membros[0];
    const TProfEquipe &bruno = membros[1];
    // The summary fields are single values derived from the rows in key order, while the lists
    // checked afterwards keep the rows themselves. For example, the workload rows 05/01 with 8
    // hours and 05/02 with 12 hours end up as CHDifer05 = 12, yet both stay in the list.
    const struct {
        const char *campo;
        QString valor, esperado;
    } casos[] = {
        // Four attendance rows: the first, second and fourth (in key order).
        {"ana.VolkAtendComp1", ana.VolkAtendComp1, ql("0000001")},
        {"ana.VolkAtendComp2", ana.VolkAtendComp2, ql("0000002")},
        {"ana.VolkAtendComp3", ana.VolkAtendComp3, ql("0000004")},
        // Three rows: no third summary.
        {"bruno.VolkAtendComp1", bruno.VolkAtendComp1, ql("0000011")},
        {"bruno.VolkAtendComp2", bruno.VolkAtendComp2, ql("0000012")},
        {"bruno.VolkAtendComp3", bruno.VolkAtendComp3, QString()},
        // '01' and '02' give the establishment, '03' to '09' the hours; the
        // later of two '05' rows wins; '10' fills nothing.
        {"ana.VolkCHDifer01", ana.VolkCHDifer01, ql("1111111")},
        {"ana.VolkCHDifer02", ana.VolkCHDifer02, ql("2222222")},
        {"ana.CHDifer03", ana.CHDifer03, ql("6")},
        {"ana.CHDifer04", ana.CHDifer04, QString()},
        {"ana.CHDifer05", ana.CHDifer05, ql("12")},
        {"ana.CHDifer09", ana.CHDifer09, ql("2")},
        {"bruno.CHDifer05", bruno.CHDifer05, QString()},
    };
    for (const auto &c : casos)
        EXPECT_EQ(c.valor, c.esperado) << c.campo;

    // The lists hold every row.
    ASSERT_EQ(ana.AtendimentosComplementares.size(), 4);
    // The third attendance row is the one that no summary field shows, so the list is the only
    // place where it can be found.
    EXPECT_EQ(ana.AtendimentosComplementares[2].volk_atendcomp, ql("0000003"));
    EXPECT_EQ(bruno.AtendimentosComplementares.size(), 3);
    // Seven rows were inserted: the repeated type 05 counts twice and type 10 is kept although it
    // has no summary field.
    ASSERT_EQ(ana.CHDiferenciadas.size(), 7);
    // The types sort as text, and "10" comes after "09", so the row of type 10 closes the list.
    EXPECT_EQ(ana.CHDiferenciadas.last().tp_chdifer, ql("10"));
    EXPECT_EQ(ana.CHDiferenciadas.last().volk_chdifer, ql("3333333"));
    EXPECT_EQ(ana.CHDiferenciadas.last().prof_id, ql("P000000000000001"));
    EXPECT_FALSE(ana.CHDiferenciadas.last().Inalterado);
}

TEST_F(EquipesTest, TeamLoaderFillsOnlyTheCountedPlacesOfAnEstablishmentWithAKey)
{
    equipes();
    // Fewer places than teams: the later teams are not read.
    carregaEquipes(1);
    // The loader must not append the second team when the list has a single place.
    ASSERT_EQ(cons->Estabelecimento.Equipes.size(), 1);
    EXPECT_EQ(cons->Estabelecimento.Equipes[0].seq_equipe, ql("00000001"));

    // More places than teams: the places beyond keep their contents.
    cons->Estabelecimento = TEstabelecimento();
    // This establishment is prepared by hand because carregaEquipes() starts from blank places,
    // while here one place needs a value before the load.
    cons->Estabelecimento.unidade_id = ql(kUnidade);
    cons->Estabelecimento.Equipes.resize(3);
    // The third place has no team to receive. Its old text must survive, which shows that the
    // loader does not clear places it does not fill.
    cons->Estabelecimento.Equipes[2].nm_referencia = ql("ANTERIOR");
    // The read stays open for this load and for the two that follow, and is ended at the end of
    // the test.
    ASSERT_TRUE(dm->ReiniciaConsulta(true));
    cons->CarregaEquipesEstabelecimento();
    // The places are filled from the front, so the second team lands in the second of the three.
    EXPECT_EQ(cons->Estabelecimento.Equipes[1].seq_equipe, ql("00000002"));
    EXPECT_EQ(cons->Estabelecimento.Equipes[2].nm_referencia, ql("ANTERIOR"));
    // The key stays empty as well: the place was not filled with a copy of another team.
    EXPECT_EQ(cons->Estabelecimento.Equipes[2].cod_mun, QString());

    // No key, or no counted team: nothing is read.
    cons->Estabelecimento = TEstabelecimento();
    // There is a place to fill but no establishment key, so the blank place must stay blank.
    cons->Estabelecimento.Equipes.resize(1);
    cons->CarregaEquipesEstabelecimento();
    EXPECT_EQ(cons->Estabelecimento.Equipes[0].cod_mun, QString());
    cons->Estabelecimento = TEstabelecimento();
    // Now the opposite case: the key is valid and teams exist for it, but the list has no places,
    // and the loader must not create them.
    cons->Estabelecimento.unidade_id = ql(kUnidade);
    cons->CarregaEquipesEstabelecimento();
    EXPECT_TRUE(cons->Estabelecimento.Equipes.isEmpty());
    dm->ReiniciaConsulta(false);
}

TEST_F(EquipesTest, HistoryTeamsAreTheVersionsOfTheCompetenceWithProgrammeListsFromTheRegistry)
{
    // Only the registry database receives these rows. The history versions further down are
    // written separately, and the programme lists are deliberately not copied there.
    profissionais();
    // The registry's team is not what the history consultation sees.
    executa(QStringLiteral("insert into lprax037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe, "
                           "nm_referencia) values ('355030', '0001', '00000001', '3550301234567', '70', 'ATUAL')"));
    // Template for one version of the same team: %1 is the name that tells versions apart, %2 and
    // %3 the first and last competence, and %4 the history date. The key is the same in each
    // version, so only the competence range can choose between them.
    const QString equipe = QStringLiteral(
        "insert into lprax037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe, nm_referencia, statusmov, "
        "cmpt_ini, cmpt_fim, dt_hist) values ('355030', '0001', '00000001', '3550301234567', '70', '%1', '3', "
        "'%2', '%3', date '%4')");
    // Template for one version of ANA's membership. The microarea in %1 tells the versions apart,
    // followed by the first and last competence.
    const QString membro = QStringLiteral(
        "insert into lprax038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, ind_vinc, "
        "tp_wux_nao_wux, microarea, cmpt_ini, cmpt_fim, dt_hist) values ('355030', '0001', '00000001', "
        "'P000000000000001', '3550301234567', '225142', '010101', 'S', '%1', '%2', '%3', date '2015-01-01')");
    // Template for one version of ANA's own record, told apart by the name. It changes at a
    // different competence from the team and the membership.
    const QString prof = QStringLiteral(
        "insert into lprax018 (prof_id, cpf_prof, nome_prof, cmpt_ini, cmpt_fim, dt_hist) values "
        "('P000000000000001', '11111111111', '%1', '%2', '%3', date '2015-01-01')");
    // Each record has two versions whose ranges follow each other, with the change at a different
    // point: the team at 201504, the membership at 201505, the person at 201503 and the attendance
    // at 201504. At competence 201505 the later version applies in each case. The membership
    // starts exactly at 201505, so it also shows that the first competence of a range counts as
    // inside it. The true passed at the end sends the rows to the history database.
    executa(QStringList{
                equipe.arg(ql("EQUIPE ANTIGA"), ql("201501"), ql("201503"), ql("2015-01-10")),
                equipe.arg(ql("EQUIPE NOVA"), ql("201504"), ql("999912"), ql("2015-04-10")),
                membro.arg(ql("01"), ql("201501"), ql("201504")),
                membro.arg(ql("02"), ql("201505"), ql("999912")),
                prof.arg(ql("ANA ANTIGA"), ql("201501"), ql("201502")),
                prof.arg(ql("ANA"), ql("201503"), ql("999912")),
                QStringLiteral("insert into lprax044 (cod_mun, cod_area, seq_equipe, prof_id, volk_atendcomp, "
                               "cmpt_ini, cmpt_fim) values ('355030', '0001', '00000001', 'P000000000000001', "
                               "'0000001', '201501', '201503')"),
                QStringLiteral("insert into lprax044 (cod_mun, cod_area, seq_equipe, prof_id, volk_atendcomp, "
                               "cmpt_ini, cmpt_fim) values ('355030', '0001', '00000001', 'P000000000000001', "
                               "'0000002', '201504', '999912')"),
            },
            true);

    // The switch has to come before the load, which reads from whichever base is active at that
    // time.
    historico("201505");
    carregaEquipes(1);
    const TEquipe &e = cons->Estabelecimento.Equipes[0];
    // Three names are possible: ATUAL would mean the registry was read, and EQUIPE ANTIGA that the
    // range ending in 201503 was taken for 201505.
    EXPECT_EQ(e.nm_referencia, ql("EQUIPE NOVA"));
    // In the history consultation the team carries its range and history date. The same fields are
    // expected empty when teams are loaded from the registry.
    EXPECT_EQ(e.cmpt_ini, ql("201504"));
    EXPECT_EQ(e.cmpt_fim, ql("999912"));
    EXPECT_EQ(e.dt_hist, ql("10/04/2015"));
    // The version was stored with status 3, yet the team list still leaves this field out, just as
    // it does for the registry.
    EXPECT_EQ(e.statusmov, QString());
    // The membership that ended in 201504 must not be listed next to the one that starts in
    // 201505.
    ASSERT_EQ(e.Profissionais.size(), 1);
    const TProfEquipe &ana = e.Profissionais[0];
    EXPECT_EQ(ana.microarea, ql("02"));
    EXPECT_EQ(ana.nome_prof, ql("ANA"));
    // The history fields are filled for the team but not for its members, even though the member
    // row has a range stored.
    EXPECT_EQ(ana.cmpt_ini, QString());
    // The attendance row 0000001 ended in 201503. If it were still counted, it would come first
    // and push 0000002 into the second summary.
    EXPECT_EQ(ana.VolkAtendComp1, ql("0000002"));
    EXPECT_EQ(ana.AtendimentosComplementares.size(), 1);
    // The PROVAB list is only in the registry database.
    EXPECT_EQ(ana.FlProvab, ql("1"));
    EXPECT_EQ(ana.CoMunicipioProvab, ql("355030"));
    EXPECT_EQ(ana.FlMaisMedicos, ql("2"));
}

// ---------------------------------------------------------------------------
// Therapeutic-residence professionals

TEST_F(EquipesTest, ResidenceProfessionalsInResidenceAndNameOrderAlsoWithAnOccupationMissingFromTheCboTable)
{
    // The residence rows below refer to these people and to the occupation 225142.
    profissionais();
    // Sequence and name order disagree on purpose: residence 1 is RESIDENCIA B and residence 2 is
    // RESIDENCIA A. In residence 2 BRUNO is inserted before ANA, so name order is visible there
    // too. CARLA works in a residence of the other establishment that also has the sequence 1, so
    // matching on the sequence alone would bring her in.
    executa(QStringList{
        QStringLiteral("insert into lprax039 (unidade_id, sq_residencia, nm_referencia) values ('3550301234567', 1, "
                       "'RESIDENCIA B  ')"),
        QStringLiteral("insert into lprax039 (unidade_id, sq_residencia, nm_referencia) values ('3550301234567', 2, "
                       "'RESIDENCIA A')"),
        QStringLiteral("insert into lprax047 (unidade_id, sq_residencia, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, "
                       "usuario, data_atu) values ('3550301234567', 1, 'P000000000000001', '225142', '010101', 'S', "
                       "' ADMIN ', timestamp '2015-03-10 08:30:00')"),
        // An occupation that the CBO table does not hold.
        QStringLiteral("insert into lprax047 (unidade_id, sq_residencia, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux) "
                       "values ('3550301234567', 2, 'P000000000000002', '999999', '010101', 'N')"),
        QStringLiteral("insert into lprax047 (unidade_id, sq_residencia, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux) "
                       "values ('3550301234567', 2, 'P000000000000001', '225142', '010101', 'S')"),
        QStringLiteral("insert into lprax039 (unidade_id, sq_residencia, nm_referencia) values ('3550307654321', 1, "
                       "'OUTRA')"),
        QStringLiteral("insert into lprax047 (unidade_id, sq_residencia, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux) "
                       "values ('3550307654321', 1, 'P000000000000003', '225142', '010101', 'S')"),
    });

    // This is a reference, so the assignments to estab further down reset the consultation's own
    // establishment and not a copy.
    TEstabelecimento &estab = cons->Estabelecimento;
    estab.unidade_id = ql(kUnidade);
    // Three places for the three professionals of this establishment: as with the teams, the
    // caller sets the size.
    estab.ProfResTerap.resize(3);
    // A value left in the place shows that the loader empties this field, where a blank place
    // would pass even if the field were skipped.
    estab.ProfResTerap[0].cmpt_ini = ql("201501");
    ASSERT_TRUE(dm->ReiniciaConsulta(true));
    cons->CarregaProfResTerapEstabelecimento();
    dm->ReiniciaConsulta(false);

    // The expected order is by residence name and then by professional name. The description is
    // built as the code, " - " and the trimmed occupation text. For 999999 there is no text, so
    // the code and the separator remain: "999999 - ".
    const struct {
        const char *residencia, *nome, *cbo, *descricao;
    } esperados[] = {
        {"RESIDENCIA A", "ANA", "225142", "225142 - MEDICO DA ESTRATEGIA DE SAUDE DA FAMILIA"},
        {"RESIDENCIA A", "BRUNO", "999999", "999999 - "},
        {"RESIDENCIA B", "ANA", "225142", "225142 - MEDICO DA ESTRATEGIA DE SAUDE DA FAMILIA"},
    };
    ASSERT_EQ(estab.ProfResTerap.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const TProfResTerap &p = estab.ProfResTerap[i];
        // RESIDENCIA B was stored with trailing spaces, which are expected to be gone.
        EXPECT_EQ(p.nm_referencia, ql(esperados[i].residencia)) << i;
        EXPECT_EQ(p.nome_prof, ql(esperados[i].nome)) << i;
        EXPECT_EQ(p.cod_cbo, ql(esperados[i].cbo)) << i;
        EXPECT_EQ(p.DescricaoCbo, ql(esperados[i].descricao)) << i;
        EXPECT_EQ(p.unidade_id, ql(kUnidade)) << i;
        // Residence professionals come out of the loader with this mark set, the opposite of teams
        // and their members.
        EXPECT_TRUE(p.Inalterado) << i;
        // Outside the history consultation the history fields are emptied.
        EXPECT_EQ(p.cmpt_ini, QString()) << i;
    }
    const TProfResTerap &bruno = estab.ProfResTerap[1];
    EXPECT_EQ(bruno.sq_residencia, ql("2"));
    EXPECT_EQ(bruno.tp_wux_nao_wux, ql("N"));
    EXPECT_EQ(bruno.cpf_prof, ql("22222222222"));
    // The health card is loaded here, although the team's member list leaves it empty.
    EXPECT_EQ(bruno.cod_cns, ql("700000000000002"));
    // ANA appears twice in the list, and the last place is her work in RESIDENCIA B, which was
    // stored with sequence 1.
    const TProfResTerap &ana = estab.ProfResTerap[2];
    EXPECT_EQ(ana.sq_residencia, ql("1"));
    // The user was stored with a space on each side and is expected trimmed.
    EXPECT_EQ(ana.usuario, ql("ADMIN"));
    EXPECT_EQ(ana.data_atu, ql("10/03/2015 08:30:00"));
    EXPECT_EQ(ana.ind_vinc, ql("010101"));

    // Fewer places than professionals: only those are read; no key: none.
    estab = TEstabelecimento();
    estab.unidade_id = ql(kUnidade);
    // With a single place the first professional in the sorted order is read, which is ANA of
    // RESIDENCIA A.
    estab.ProfResTerap.resize(1);
    ASSERT_TRUE(dm->ReiniciaConsulta(true));
    cons->CarregaProfResTerapEstabelecimento();
    EXPECT_EQ(estab.ProfResTerap[0].nome_prof, ql("ANA"));
    estab = TEstabelecimento();
    // Place available but no establishment key: the professional's name must stay empty.
    estab.ProfResTerap.resize(1);
    cons->CarregaProfResTerapEstabelecimento();
    EXPECT_EQ(estab.ProfResTerap[0].nome_prof, QString());
    dm->ReiniciaConsulta(false);
}

TEST_F(EquipesTest, HistoryResidenceProfessionalsComeOnceWithTheResidenceVersionOfTheCompetence)
{
    // Template for one version of residence 1: its name, then the first and last competence.
    const QString residencia = QStringLiteral(
        "insert into lprax039 (unidade_id, sq_residencia, nm_referencia, cmpt_ini, cmpt_fim) values "
        "('3550301234567', 1, '%1', '%2', '%3')");
    // The professional's row and the link to the residence both span 201501 to 999912 and so
    // overlap both versions of the residence. Joined by key alone, the link would match ANTIGA and
    // RESIDENCIA and the person would come out twice; the competence has to pick one.
    executa(QStringList{
                residencia.arg(ql("ANTIGA"), ql("201501"), ql("201503")),
                residencia.arg(ql("RESIDENCIA"), ql("201504"), ql("999912")),
                QStringLiteral("insert into lprax018 (prof_id, cpf_prof, nome_prof, cmpt_ini, cmpt_fim) values "
                               "('P000000000000001', '11111111111', 'ANA', '201501', '999912')"),
                QStringLiteral("insert into lprax047 (unidade_id, sq_residencia, prof_id, cod_cbo, ind_vinc, "
                               "tp_wux_nao_wux, cmpt_ini, cmpt_fim, dt_hist) values ('3550301234567', 1, "
                               "'P000000000000001', '225142', '010101', 'S', '201501', '999912', "
                               "date '2015-01-20')"),
            },
            true);
    historico("201505");
    TEstabelecimento &estab = cons->Estabelecimento;
    estab.unidade_id = ql(kUnidade);
    // One professional is expected, and the second place is a spare that would catch a repeated
    // row.
    estab.ProfResTerap.resize(2);
    ASSERT_TRUE(dm->ReiniciaConsulta(true));
    cons->CarregaProfResTerapEstabelecimento();
    dm->ReiniciaConsulta(false);
    const TProfResTerap &p = estab.ProfResTerap[0];
    // The version ANTIGA ended in 201503, before the competence 201505 that is being consulted.
    EXPECT_EQ(p.nm_referencia, ql("RESIDENCIA"));
    EXPECT_EQ(p.nome_prof, ql("ANA"));
    // This test stores no occupations, so only the code and the separator are left.
    EXPECT_EQ(p.DescricaoCbo, ql("225142 - "));
    // The range belongs to the professional's link, starting in 201501, and not to the residence
    // version, which starts in 201504.
    EXPECT_EQ(p.cmpt_ini, ql("201501"));
    EXPECT_EQ(p.cmpt_fim, ql("999912"));
    EXPECT_EQ(p.dt_hist, ql("20/01/2015"));
    // The older residence version does not bring the professional twice.
    EXPECT_EQ(estab.ProfResTerap[1].prof_id, QString());
}

// ---------------------------------------------------------------------------
// Look-ups

TEST_F(EquipesTest, TeamDescriptionLookUpsAreTrimmedAndEmptyWhenNotFound)
{
    equipes();
    using Busca = void (*)(TdmConsultas &, const QString &, QString &);
    // The look-ups take different parameters, so each case wraps its call in a lambda with a
    // common signature and fixes the municipality inside it. The lambdas capture nothing and thus
    // convert to plain function pointers. The overlong keys are existing ones with an extra
    // character: "011" cut to two characters would be the stored "01", and "3550300" cut to six
    // would be 355030, so a key shortened on the way would wrongly find a row.
    const struct {
        const char *nome;
        Busca busca;
        const char *chave, *esperado;
    } casos[] = {
        {"segmento", [](TdmConsultas &c, const QString &k, QString &o) { c.BuscaDescricaoSegmento(ql("355030"), k, o); },
         "01", "SEGMENTO CENTRO"},
        {"segmento ausente",
         [](TdmConsultas &c, const QString &k, QString &o) { c.BuscaDescricaoSegmento(ql("355030"), k, o); }, "02", ""},
        {"tipo de segmento",
         [](TdmConsultas &c, const QString &k, QString &o) { c.BuscaTipoSegmento(ql("355030"), k, o); }, "01", "1"},
        {"tipo de segmento de outro municipio",
         [](TdmConsultas &c, const QString &k, QString &o) { c.BuscaTipoSegmento(ql("355040"), k, o); }, "01", ""},
        {"subtipo", [](TdmConsultas &c, const QString &k, QString &o) { c.BuscaDescricaoSubTipoEquipe(k, o); }, "01",
         "SUBTIPO UM"},
        {"subtipo ausente", [](TdmConsultas &c, const QString &k, QString &o) { c.BuscaDescricaoSubTipoEquipe(k, o); },
         "", ""},
        // A code longer than its column finds nothing.
        {"subtipo longo", [](TdmConsultas &c, const QString &k, QString &o) { c.BuscaDescricaoSubTipoEquipe(k, o); },
         "011", ""},
        {"segmento longo",
         [](TdmConsultas &c, const QString &k, QString &o) { c.BuscaDescricaoSegmento(ql("3550300"), k, o); }, "011",
         ""},
        {"motivo", [](TdmConsultas &c, const QString &k, QString &o) { c.BuscaDescricaoMotivoDesativEquipe(k, o); },
         "02", "MOTIVO DOIS"},
        {"motivo ausente",
         [](TdmConsultas &c, const QString &k, QString &o) { c.BuscaDescricaoMotivoDesativEquipe(k, o); }, "03", ""},
        {"tipo de desativacao",
         [](TdmConsultas &c, const QString &k, QString &o) { c.BuscaDescricaoTipoDesativEquipe(k, o); }, "01",
         "TEMPORARIA"},
        {"tipo de desativacao ausente",
         [](TdmConsultas &c, const QString &k, QString &o) { c.BuscaDescricaoTipoDesativEquipe(k, o); }, "02", ""},
    };
    // Inside a read, and with none active (the look-up reads by itself).
    for (bool leitura : {true, false}) {
        if (leitura) {
            ASSERT_TRUE(dm->ReiniciaConsulta(true));
        }
        for (const auto &c : casos) {
            // The output starts with a text, so a look-up that finds nothing has to empty it and
            // cannot just leave it alone.
            QString saida = ql("ANTERIOR");
            c.busca(*cons, ql(c.chave), saida);
            EXPECT_EQ(saida, ql(c.esperado)) << c.nome << " leitura " << leitura;
        }
        // The read is ended here so that the second pass really starts with none active.
        dm->ReiniciaConsulta(false);
    }

    // The area look-up empties only the description.
    ASSERT_TRUE(dm->ReiniciaConsulta(true));
    // Both outputs start with a text because the two behave differently when the area is missing.
    QString segmento = ql("ANTERIOR"), area = ql("ANTERIOR");
    cons->BuscaDescricaoArea(ql("355030"), ql("0001"), segmento, area);
    EXPECT_EQ(segmento, ql("01"));
    EXPECT_EQ(area, ql("AREA NORTE"));
    // Only the segment is set again. The area still holds AREA NORTE from the call before, which
    // is enough to show that the next call empties it.
    segmento = ql("ANTERIOR");
    cons->BuscaDescricaoArea(ql("355030"), ql("0009"), segmento, area);
    EXPECT_EQ(segmento, ql("ANTERIOR"));
    EXPECT_EQ(area, QString());
    dm->ReiniciaConsulta(false);
}

TEST_F(EquipesTest, LinkHoursAndTheirTotal)
{
    // This brings ANA's link, whose three workloads give the total of 38 hours.
    profissionais();
    // BRUNO's link leaves the hospital hours out, so they are null, while his other hours are a
    // real zero. Professional P000000000000009 has a link with full hours but no row in lprax018.
    executa(QStringList{
        QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, cg_horaamb, "
                       "cghoraoutr) values ('3550301234567', 'P000000000000002', '515105', '010102', 'S', 40, 0)"),
        // A link whose professional is gone has no hours.
        QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, cg_horaamb, "
                       "cghorahosp, cghoraoutr) values ('3550301234567', 'P000000000000009', '225142', '010101', "
                       "'S', 10, 10, 10)"),
    });
    // The first three columns choose the link, and the others are the expected hours and total.
    // For ANA the total is 20 + 10 + 8 = 38. For BRUNO the zero comes back as "0", but the empty
    // hospital hours leave the total empty instead of 40.
    const struct {
        const char *prof, *cbo, *vinc;
        const char *amb, *hosp, *outr, *total;
    } casos[] = {
        {"P000000000000001", "225142", "010101", "20", "10", "8", "38"},
        // No hospital hours: the total is no whole number.
        {"P000000000000002", "515105", "010102", "40", "", "0", ""},
        // Another link type, or a professional not registered: no link;
        // only the outpatient hours are emptied.
        {"P000000000000001", "225142", "010102", "", "H", "O", ""},
        {"P000000000000009", "225142", "010101", "", "H", "O", ""},
    };
    ASSERT_TRUE(dm->ReiniciaConsulta(true));
    for (const auto &c : casos) {
        // Each output starts with its own letter, so the result shows which ones were written.
        // When there is no link, "H" and "O" must still be there while "A" is gone.
        QString amb = ql("A"), hosp = ql("H"), outr = ql("O"), total = ql("T");
        cons->BuscaCargaHorariaVinculo(ql(kUnidade), ql(c.prof), ql(c.cbo), ql(c.vinc), ql("S"), amb, hosp, outr);
        // The total has its own look-up and output. It is emptied when there is no link, even
        // though the separate look-up leaves two of its three values untouched.
        cons->BuscaCargaHorariaTotalVinculo(ql(kUnidade), ql(c.prof), ql(c.cbo), ql(c.vinc), ql("S"), total);
        EXPECT_EQ(amb, ql(c.amb)) << c.prof << c.vinc;
        EXPECT_EQ(hosp, ql(c.hosp)) << c.prof << c.vinc;
        EXPECT_EQ(outr, ql(c.outr)) << c.prof << c.vinc;
        EXPECT_EQ(total, ql(c.total)) << c.prof << c.vinc;
    }
    dm->ReiniciaConsulta(false);
}

TEST_F(EquipesTest, ResidentIsALinkWithResidenceFlagOne)
{
    profissionais();
    // The values are pieces of SQL with their own quotes, so that the keyword null can be tested
    // next to quoted texts.
    const struct {
        const char *valor;
        bool residente;
    } casos[] = {{"'1'", true}, {"'2'", false}, {"''", false}, {"null", false}};
    ASSERT_TRUE(dm->ReiniciaConsulta(true));
    for (const auto &c : casos) {
        // No where clause is needed, as profissionais() inserts a single link.
        executa(QStringLiteral("update lprax021 set tp_residente = %1").arg(ql(c.valor)));
        // The read is started again after the update, so that the check runs on the flag just
        // written.
        ASSERT_TRUE(dm->ReiniciaConsulta(true));
        EXPECT_EQ(cons->ProfResidente(ql(kUnidade), ql("P000000000000001"), ql("225142"), ql("010101"), ql("S")),
                  c.residente)
            << c.valor;
    }
    // Each of the five key parts must match.
    executa(QStringLiteral("update lprax021 set tp_residente = '1'"));
    ASSERT_TRUE(dm->ReiniciaConsulta(true));
    // The parts are in the order of the parameters of ProfResidente and together name ANA's link.
    const char *chave[] = {kUnidade, "P000000000000001", "225142", "010101", "S"};
    for (int i = 0; i < 5; ++i) {
        // The key is copied afresh for each round, so that one part at a time is wrong while the
        // other four still match.
        QString k[5];
        for (int j = 0; j < 5; ++j)
            k[j] = ql(chave[j]);
        // The last character is replaced and the length kept, so "225142" becomes "22514X" and "S"
        // becomes "X". This tests the comparison itself, apart from the length case that follows.
        k[i][k[i].size() - 1] = QLatin1Char('X');
        EXPECT_FALSE(cons->ProfResidente(k[0], k[1], k[2], k[3], k[4])) << i;
        // Longer than its column: no link either.
        k[i] = ql(chave[i]) + QLatin1Char('0');
        // The longer part is the right value with a "0" added, so shortening it to the column
        // width would bring the link back and fail here.
        EXPECT_FALSE(cons->ProfResidente(k[0], k[1], k[2], k[3], k[4])) << i;
    }
    dm->ReiniciaConsulta(false);
}

TEST_F(EquipesTest, ProgrammeListsGiveTheFirstRowAndEmptyOnlyTheMunicipalityWhenNotFound)
{
    profissionais();
    using Busca = bool (TdmConsultas::*)(const QString &, QString &, QString &, QString &);
    // Both look-ups have the same signature, so a member pointer lets one loop test them. The two
    // missing cases use the CPF that is on the other list, which shows that the lists are not
    // mixed. The long CPF is ANA's with a "0" added and must not be cut down to hers.
    const struct {
        const char *nome;
        Busca busca;
        const char *cpf;
        bool achou;
        const char *municipio, *data, *perfil;
    } casos[] = {
        {"provab", &TdmConsultas::BuscaProfProvab, "11111111111", true, "355030", "01/02/2015", "MEDICO"},
        {"provab ausente", &TdmConsultas::BuscaProfProvab, "22222222222", false, "", "D", "P"},
        {"mais medicos", &TdmConsultas::BuscaProfMaisMedicos, "22222222222", true, "3550308", "01/03/2015", "MEDICO"},
        {"mais medicos ausente", &TdmConsultas::BuscaProfMaisMedicos, "11111111111", false, "", "D", "P"},
        {"cpf longo", &TdmConsultas::BuscaProfProvab, "111111111110", false, "", "D", "P"},
    };
    ASSERT_TRUE(dm->ReiniciaConsulta(true));
    for (const auto &c : casos) {
        // The starting letters show what a failed search does: "M" has to be emptied, while "D"
        // and "P" have to remain.
        QString municipio = ql("M"), data = ql("D"), perfil = ql("P");
        // The result says whether the CPF was found, so a caller need not judge it from the
        // outputs, two of which keep old values on a miss.
        EXPECT_EQ(((*cons).*c.busca)(ql(c.cpf), municipio, data, perfil), c.achou) << c.nome;
        EXPECT_EQ(municipio, ql(c.municipio)) << c.nome;
        EXPECT_EQ(data, ql(c.data)) << c.nome;
        EXPECT_EQ(perfil, ql(c.perfil)) << c.nome;
    }
    dm->ReiniciaConsulta(false);
}

TEST_F(EquipesTest, AllocationCriterionAndProgrammeListsAreReadFromTheRegistryInTheHistoryConsultation)
{
    profissionais();
    // The criterion is written to the registry only, and the history database gets no copy in this
    // test.
    executa(QStringLiteral("insert into nprax097 (co_volk, co_municipio, co_criterio_lotacao) values ('1234567', "
                           "'355030', '2')"));
    // The registry pass has to come first, because historico() stays in force until the test is
    // torn down.
    for (bool emHistorico : {false, true}) {
        if (emHistorico)
            historico("201505");
        ASSERT_TRUE(dm->ReiniciaConsulta(true));
        QString criterio = ql("X");
        // In the second pass the history base is active, yet the same answer is expected. It can
        // only come from the registry, where the row was written.
        cons->BuscaCriterioLotacao(ql("1234567"), criterio);
        EXPECT_EQ(criterio, ql("2")) << emHistorico;
        cons->BuscaCriterioLotacao(ql("7654321"), criterio);
        // The variable still holds "2" from the call before, so an empty result shows that a miss
        // clears it.
        EXPECT_EQ(criterio, QString()) << emHistorico;
        // The outputs are shared by both programme look-ups. The second one must replace 355030
        // with 3550308, so a value left over from the first would be noticed.
        QString municipio, data, perfil;
        EXPECT_TRUE(cons->BuscaProfProvab(ql("11111111111"), municipio, data, perfil)) << emHistorico;
        EXPECT_EQ(municipio, ql("355030"));
        EXPECT_TRUE(cons->BuscaProfMaisMedicos(ql("22222222222"), municipio, data, perfil)) << emHistorico;
        EXPECT_EQ(municipio, ql("3550308"));
        dm->ReiniciaConsulta(false);
    }
}

TEST_F(EquipesTest, ValidityOfTheCurrentCompetenceOnlyForStatusesOneToFour)
{
    // The current competence is the latest of volkhist.
    executa(QStringLiteral("insert into volkhist (competencia) values ('201506')"));
    // Statuses 1 to 4 are the accepted range, with 0 and 5 just outside it and an empty one
    // besides. The last case has an accepted status in 201506, which is not the current competence
    // although its volkhist row was inserted last.
    const struct {
        const char *competencia, *status;
        bool preenche;
    } casos[] = {
        {"201507", "1", true}, {"201507", "2", true}, {"201507", "3", true},  {"201507", "4", true},
        {"201507", "5", false}, {"201507", "0", false}, {"201507", "", false}, {"201506", "1", false},
    };
    for (const auto &c : casos) {
        // The old row is deleted first, so that each case is decided by a single validity row.
        executa(QStringList{QStringLiteral("delete from lprax057"),
                            QStringLiteral("insert into lprax057 (volk, cod_mun, competencia, tp_gestao, "
                                           "status_estab) values ('1234567', '355030', '%1', 'M', '%2')")
                                .arg(ql(c.competencia), ql(c.status))});
        ASSERT_TRUE(dm->ReiniciaConsulta(true));
        // All three outputs start filled, because a row that does not qualify must empty them and
        // not leave them as they were.
        QString codMun = ql("X"), tpGestao = ql("X"), status = ql("X");
        cons->BuscaStatusValidadeEstab(ql("1234567"), codMun, tpGestao, status);
        // The read is ended before the checks and before the next round writes its row.
        dm->ReiniciaConsulta(false);
        // The three outputs go together: either all are filled from the row or all are empty,
        // never the status alone.
        EXPECT_EQ(status, c.preenche ? ql(c.status) : QString()) << c.competencia << c.status;
        EXPECT_EQ(codMun, c.preenche ? ql("355030") : QString()) << c.competencia << c.status;
        EXPECT_EQ(tpGestao, c.preenche ? ql("M") : QString()) << c.competencia << c.status;
    }
    QString codMun = ql("X"), tpGestao = ql("X"), status = ql("X");
    // This establishment has no validity row, and no read is active at this point since the loop
    // ended its last one.
    cons->BuscaStatusValidadeEstab(ql("7654321"), codMun, tpGestao, status);
    // The joined text is empty only if each of the three outputs is.
    EXPECT_EQ(codMun + tpGestao + status, QString());
}

TEST_F(EquipesTest, CooperativeNameIsTheStoredTextUntrimmed)
{
    // The spaces around the name are part of the check, because this look-up is expected to return
    // them.
    executa(QStringLiteral("insert into lprax062 (cod_mun, volk, cod_cbo, nome_fanta) values ('355030', '1234567', "
                           "'225142', ' COOPERATIVA MEDICA ')"));
    // As the switch to the history database lasts until tear-down, the registry is checked first.
    for (bool emHistorico : {false, true}) {
        if (emHistorico) {
            // The history database keeps its own copy of the cooperatives.
            executa(QStringLiteral("insert into lprax062 (cod_mun, volk, cod_cbo, nome_fanta) values ('355030', "
                                   "'1234567', '225142', ' COOPERATIVA ANTIGA ')"),
                    true);
            historico("201505");
        }
        ASSERT_TRUE(dm->ReiniciaConsulta(true));
        QString nome = ql("X");
        cons->BuscaNomeCooperativa(ql("1234567"), nome);
        // The names differ between the databases, so the result tells which one was read. This
        // look-up follows the active base, unlike the allocation criterion and the programme
        // lists, which stay with the registry.
        EXPECT_EQ(nome, emHistorico ? ql(" COOPERATIVA ANTIGA ") : ql(" COOPERATIVA MEDICA "));
        // The variable holds the name just found, so the check below shows that an establishment
        // without a cooperative empties it.
        cons->BuscaNomeCooperativa(ql("7654321"), nome);
        EXPECT_EQ(nome, QString());
        dm->ReiniciaConsulta(false);
    }
}
