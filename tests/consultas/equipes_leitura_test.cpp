// The team cursor of the team editor and reports, the loaders by key that
// the movement import asks whether a row exists, the support-unit reader on
// imported rows, and the history fields of the cursor.
#include "ConsultasFixture.h"
#include "uSeloRegistro.h"

#include <functional>
#include <map>

namespace {

// Describes a column of an imported row by its name alone; the other members of the field keep
// their defaults. The readers look their columns up by name, so this is enough for TCampos.
packet::Field campo(const char *nome)
{
    packet::Field f;
    f.name = QString::fromLatin1(nome);
    return f;
}

} // namespace

// Fixture for the ways a team record gets filled: by the cursor, by a loader with a key, or by a
// reader on an imported row. territorio() seeds the registry that the cursor tests read, and
// cursor() collects the teams through one reused record, so values left over from the team before
// would show up. historico() switches dm to the history database, and TearDown switches it back
// for the next test.
class EquipesLeituraTest : public ConsultasTest {
protected:
    void SetUp() override
    {
        ConsultasTest::SetUp();
        conectaGlobal();
        // Rows are written without every parent row they name.
        ASSERT_TRUE(dm->ExcluiFKs());
        executa(QStringLiteral("insert into volkhist (competencia) values ('201507')"));
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even after a fatal failure in SetUp, so dm may not have been
        // set. When it is there, mode, competence and database are put back whether or not the
        // test called historico().
        if (dm) {
            dm->DefineModoHistorico(false);
            dm->DefineCompetenciaHistorico(QString());
            dm->AlternaBaseConsultas(0);
        }
        dmConsultas = nullptr;
        ConsultasTest::TearDown();
    }

    // History mode on, the queries on the history database.
    void historico()
    {
        // Competence, mode and database belong together and TearDown resets all three. A test
        // calls this after its registry part, because from here on the cursor reads teams and
        // members from the history database.
        dm->DefineCompetenciaHistorico(ql("201505"));
        dm->DefineModoHistorico(true);
        ASSERT_TRUE(dm->AlternaBaseConsultas(456));
    }

    // Two municipalities with segments and areas; teams of types '70' and
    // '05' in establishment A, one team in establishment B whose area row
    // is missing. The first team has a member with a link, one whose CBO is
    // missing (not listed), and every list.
    void territorio()
    {
        // Only the first team, 355030/0001/00000001, has lists and members. Many descriptions are
        // stored with blanks around them so that trimming can be seen. The boats are inserted as
        // 02 and then 01 to show the order of the list. The CPF of P1 is in nprax089 and that of
        // P2 in nprax096, which drive two different flags. P3 has a CBO without a row in nprax026,
        // and also serves as the complementary professional of P1.
        executa(QStringList{
            QStringLiteral("insert into lprax004 (unidade_id, volk, nome_fanta) values ('3550301234567', '1234567', "
                           "'UBS CENTRO')"),
            QStringLiteral("insert into lprax004 (unidade_id, volk, nome_fanta) values ('3304557654321', '7654321', "
                           "'ACADEMIA RIO')"),
            QStringLiteral("insert into nprax046 (tp_equipe, ds_equipe) values ('70', 'ESF')"),
            QStringLiteral("insert into nprax046 (tp_equipe, ds_equipe) values ('05', 'SAUDE BUCAL')"),
            QStringLiteral("insert into nprax095 (co_sub_tipo_equipe, ds_sub_tipo_equipe) values ('01', ' SUB UM ')"),
            QStringLiteral("insert into nprax053 (cd_motivo_desativ, ds_motivo_desativ) values ('02', ' MOTIVO ')"),
            QStringLiteral("insert into nprax050 (cd_tp_desativ, ds_tp_desativ) values ('01', ' TEMPORARIA ')"),
            QStringLiteral("insert into nprax037 (cd_tp_logr, ds_tp_logr) values ('081', 'RUA')"),
            QStringLiteral("insert into nprax026 (cod_cbo, descricao) values ('225142', ' MEDICO ESF ')"),
            QStringLiteral("insert into nprax026 (cod_cbo, descricao) values ('515105', 'ACS')"),
            QStringLiteral("insert into lprax040 (cod_mun, cd_segmento, ds_segmento, tp_segmento) values ('355030', "
                           "'01', 'CENTRO', '1')"),
            QStringLiteral("insert into lprax040 (cod_mun, cd_segmento, ds_segmento, tp_segmento) values ('330455', "
                           "'02', 'ZONA', '2')"),
            QStringLiteral("insert into lprax041 (cod_mun, cod_area, ds_area, cd_segmento) values ('355030', '0001', "
                           "' AREA NORTE ', '01')"),
            QStringLiteral("insert into lprax041 (cod_mun, cod_area, ds_area, cd_segmento) values ('355030', '0002', "
                           "'AREA SUL', '01')"),
            QStringLiteral(
                "insert into lprax037 (cod_mun, cod_area, seq_equipe, co_equipe, unidade_id, tp_equipe, "
                "co_sub_tipo_equipe, nm_referencia, dt_ativacao, tp_pop_assist_geral, tp_pop_assist_adol_conf_lei, "
                "cd_motivo_desativ, cd_tp_desativ, co_volk_uom, nu_ch_amb_uom, statusmov, data_atu, usuario) "
                "values ('355030', '0001', '00000001', '0000123456', '3550301234567', '70', '01', 'B EQUIPE ', "
                "date '2015-01-05', '1', '0', '02', '01', '7000001', '40', '2', date '2015-03-10', 'ADMIN')"),
            QStringLiteral("insert into lprax037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe, nm_referencia) "
                           "values ('355030', '0002', '00000002', '3550301234567', '05', 'A BUCAL')"),
            QStringLiteral("insert into lprax037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe, nm_referencia) "
                           "values ('330455', '0009', '00000003', '3304557654321', '70', 'C SEM AREA')"),
            // Lists of the first team.
            QStringLiteral("insert into lprax059 (cod_mun, cod_area, seq_equipe, cod_mun_esf, cod_area_esf, "
                           "seq_equipe_esf, sequencial, unidade_id, tp_equipe_esf, nome_fanta_esf) values ('355030', "
                           "'0001', '00000001', '355030', '0002', '00000002', 4, '3550301234567', '05', ' UBS ')"),
            QStringLiteral("insert into lprax077 (cod_mun, cod_area, seq_equipe, volk, unidade_id) values ('355030', "
                           "'0001', '00000001', '7654321', '3304557654321')"),
            QStringLiteral("insert into lprax076 (cod_mun, cod_area, seq_equipe, cod_mun_atendido) values ('355030', "
                           "'0001', '00000001', '355040')"),
            QStringLiteral("insert into lprax056 (unidade_id, cod_endcompl, identificacao, cd_tp_logr, logradouro, "
                           "numero, bairro, telefone, dt_ativacao) values ('3550301234567', '001', ' POSTO ', '081', "
                           "'DAS FLORES', '10', 'CENTRO', '5555', date '2015-02-01')"),
            QStringLiteral("insert into lprax095 (cod_mun, cod_area, seq_equipe, cod_endcompl, unidade_id, usuario) "
                           "values ('355030', '0001', '00000001', '001', '3550301234567', 'ADMIN')"),
            // Its complementary address is gone: not listed.
            QStringLiteral("insert into lprax095 (cod_mun, cod_area, seq_equipe, cod_endcompl, unidade_id) values "
                           "('355030', '0001', '00000001', '002', '3550301234567')"),
            QStringLiteral("insert into lprax096 (cod_mun, cod_area, seq_equipe, nu_embarcacao, no_embarcacao) values "
                           "('355030', '0001', '00000001', '02', 'BARCO B')"),
            QStringLiteral("insert into lprax096 (cod_mun, cod_area, seq_equipe, nu_embarcacao, no_embarcacao) values "
                           "('355030', '0001', '00000001', '01', 'BARCO A')"),
            // Members.
            QStringLiteral("insert into lprax018 (prof_id, cpf_prof, nome_prof, cod_cns) values ('P1', '11111111111', "
                           "'ANA', '700000000000001')"),
            QStringLiteral("insert into lprax018 (prof_id, cpf_prof, nome_prof) values ('P2', '22222222222', 'BRUNO')"),
            QStringLiteral("insert into lprax018 (prof_id, cpf_prof, nome_prof) values ('P3', '33333333333', 'CARLA')"),
            QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, cg_horaamb, "
                           "cghorahosp, cghoraoutr, tp_residente) values ('3550301234567', 'P1', '225142', '010101', "
                           "'S', 20, 10, 8, '1')"),
            QStringLiteral("insert into nprax089 (nu_cpf, co_municipio) values ('11111111111', '355030')"),
            QStringLiteral("insert into nprax096 (nu_cpf, co_municipio) values ('22222222222', '3550308')"),
            QStringLiteral("insert into lprax038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, "
                           "ind_vinc, tp_wux_nao_wux, microarea, prof_id_ch_compl, cod_cbo_ch_compl) values ('355030', "
                           "'0001', '00000001', 'P1', '3550301234567', '225142', '010101', 'S', '01', 'P3', "
                           "'515105')"),
            QStringLiteral("insert into lprax038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, "
                           "ind_vinc, tp_wux_nao_wux) values ('355030', '0001', '00000001', 'P2', '3550301234567', "
                           "'515105', '010102', 'S')"),
            QStringLiteral("insert into lprax038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, "
                           "ind_vinc, tp_wux_nao_wux) values ('355030', '0001', '00000001', 'P3', '3550301234567', "
                           "'999999', '010102', 'S')"),
            QStringLiteral("insert into lprax044 (cod_mun, cod_area, seq_equipe, prof_id, volk_atendcomp) values "
                           "('355030', '0001', '00000001', 'P1', '0000004')"),
            QStringLiteral("insert into lprax043 (cod_mun, cod_area, seq_equipe, prof_id, tp_chdifer, seq_chdifer, "
                           "cghoraoutr) values ('355030', '0001', '00000001', 'P1', '05', 1, 12)"),
        });
    }

    // The teams the cursor yields, in order, read into one reused record.
    QList<TEquipe> cursor(const char *codMun, const char *codArea, const char *seq, const char *unidade)
    {
        QList<TEquipe> lidas;
        // A false result means there is no team to read, and the empty list stands for that.
        if (!cons->AbreRlEquipes(ql(codMun), ql(codArea), ql(seq), ql(unidade)))
            return lidas;
        // Declared outside the loop on purpose: the same record goes through every call, so a
        // field that the cursor forgets to empty keeps the value of the previous team and fails a
        // test.
        TEquipe e;
        // The limit of ten calls ends the loop even if the end of the cursor were not signalled. A
        // test with ten or more teams would need a higher one.
        for (int i = 0; i < 10; ++i) {
            // The end is signalled by an empty cod_mun in the record, not by a return value.
            cons->ProximaEquipeRl(e);
            if (e.cod_mun.isEmpty())
                break;
            // The list takes a copy, so the next call can overwrite the record without changing
            // the teams already read.
            lidas << e;
        }
        return lidas;
    }

    // Reduces the teams to their reference names in reading order, so that one comparison covers
    // both which teams were selected and how they were sorted.
    static QStringList nomes(const QList<TEquipe> &equipes)
    {
        QStringList l;
        for (const TEquipe &e : equipes)
            l << e.nm_referencia;
        return l;
    }
};

// ---------------------------------------------------------------------------
// The team cursor

TEST_F(EquipesLeituraTest, CursorSelectsByEstablishmentThenByTeamKeyElseEveryTeamInReferenceNameOrder)
{
    territorio();
    // An establishment outranks a team key: the second case gives the key of C SEM AREA but still
    // gets the two teams of the establishment. Without either, all three teams come back. A BUCAL
    // precedes B EQUIPE although it was inserted later, so the order is that of the reference
    // name. An unknown establishment gives no team and does not fall back to all of them.
    const struct {
        const char *codMun, *codArea, *seq, *unidade;
        QStringList esperadas;
    } casos[] = {
        {"", "", "", "3550301234567", {ql("A BUCAL"), ql("B EQUIPE ")}},
        // The establishment wins over a team key.
        {"330455", "0009", "00000003", "3550301234567", {ql("A BUCAL"), ql("B EQUIPE ")}},
        {"330455", "0009", "00000003", "", {ql("C SEM AREA")}},
        {"", "", "", "", {ql("A BUCAL"), ql("B EQUIPE "), ql("C SEM AREA")}},
        {"", "", "", "9999999999999", {}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(nomes(cursor(c.codMun, c.codArea, c.seq, c.unidade)), c.esperadas) << c.unidade << c.codArea;
    // A cursor that found nothing leaves no read running.
    EXPECT_FALSE(cons->AbreRlEquipes(QString(), QString(), QString(), ql("9999999999999")));
    EXPECT_FALSE(cons->qryConsultaRl1.isOpen());
}

TEST_F(EquipesLeituraTest, CursorFillsTheTeamItsListsAndItsMembersFieldByField)
{
    territorio();
    const QList<TEquipe> lidas = cursor("", "", "", "");
    ASSERT_EQ(lidas.size(), 3);
    // The names sort as A BUCAL, B EQUIPE, C SEM AREA, so index 1 is the team that has all the
    // lists.
    const TEquipe &e = lidas[1];
    EXPECT_EQ(e.cod_mun, ql("355030"));
    EXPECT_EQ(e.cod_area, ql("0001"));
    EXPECT_EQ(e.seq_equipe, ql("00000001"));
    EXPECT_EQ(e.co_equipe, ql("0000123456"));
    // Stored as ' AREA NORTE ' and trimmed by the cursor. The reference name below keeps its
    // trailing blank, because it is copied without trimming.
    EXPECT_EQ(e.ds_area, ql("AREA NORTE"));
    EXPECT_EQ(e.cd_segmento, ql("01"));
    EXPECT_EQ(e.unidade_id, ql("3550301234567"));
    EXPECT_EQ(e.tp_equipe, ql("70"));
    EXPECT_EQ(e.ds_equipe, ql("ESF"));
    EXPECT_EQ(e.co_sub_tipo_equipe, ql("01"));
    EXPECT_EQ(e.ds_sub_tipo_equipe, ql("SUB UM"));
    // Copied as stored.
    EXPECT_EQ(e.nm_referencia, ql("B EQUIPE "));
    EXPECT_EQ(e.tp_pop_assist_geral, ql("1"));
    EXPECT_EQ(e.tp_pop_assist_adol_conf_lei, ql("0"));
    // Dates come out as text with day, month and year: the stored 2015-01-05 becomes 05/01/2015.
    EXPECT_EQ(e.dt_ativacao, ql("05/01/2015"));
    EXPECT_EQ(e.ds_motivo_desativ, ql("MOTIVO"));
    EXPECT_EQ(e.ds_tp_desativ, ql("TEMPORARIA"));
    EXPECT_EQ(e.co_volk_uom, ql("7000001"));
    EXPECT_EQ(e.nu_ch_amb_uom, ql("40"));
    EXPECT_EQ(e.statusmov, ql("2"));
    // Not written by the cursor.
    EXPECT_EQ(e.data_atu, QString());
    EXPECT_EQ(e.usuario, QString());
    EXPECT_EQ(e.ds_segmento, QString());

    ASSERT_EQ(e.VinculosESF_NASF.size(), 1);
    // The link stores only the type '05' of the other team; the description is looked up in
    // nprax046. The numeric sequence 4 arrives as text.
    EXPECT_EQ(e.VinculosESF_NASF[0].ds_equipe, ql("SAUDE BUCAL"));
    EXPECT_EQ(e.VinculosESF_NASF[0].nome_fanta_esf, ql("UBS"));
    EXPECT_EQ(e.VinculosESF_NASF[0].sequencial, ql("4"));
    EXPECT_TRUE(e.VinculosESF_NASF[0].Inalterado);
    ASSERT_EQ(e.VinculosNASF_Acad_Saude.size(), 1);
    // The link row holds no name; this one belongs to the establishment with code 7654321.
    EXPECT_EQ(e.VinculosNASF_Acad_Saude[0].nome_fanta, ql("ACADEMIA RIO"));
    ASSERT_EQ(e.MunicipiosAtendidos.size(), 1);
    EXPECT_EQ(e.MunicipiosAtendidos[0].cod_mun_atendido, ql("355040"));
    // Two rows link the team to support units, but the one with address 002 has no row in lprax056
    // and is dropped.
    ASSERT_EQ(e.UnidadesApoio.size(), 1);
    const TUnidadeApoio &u = e.UnidadesApoio[0];
    EXPECT_EQ(u.cod_endcompl, ql("001"));
    EXPECT_EQ(u.identificacao, ql("POSTO"));
    // Code and description of the street type are joined with a hyphen, here 081 and RUA.
    EXPECT_EQ(u.cd_tp_logr, ql("081-RUA"));
    EXPECT_EQ(u.logradouro, ql("DAS FLORES"));
    EXPECT_EQ(u.telefone, ql("5555"));
    EXPECT_EQ(u.dt_ativacao, ql("01/02/2015"));
    EXPECT_EQ(u.usuario, ql("ADMIN"));
    ASSERT_EQ(e.EmbarcacoesApoio.size(), 2);
    // BARCO A was inserted second and still comes first, so the list is sorted and does not follow
    // the order of insertion.
    EXPECT_EQ(e.EmbarcacoesApoio[0].no_embarcacao, ql("BARCO A"));
    EXPECT_EQ(e.EmbarcacoesApoio[1].no_embarcacao, ql("BARCO B"));

    // CARLA's CBO is missing: she is not listed.
    ASSERT_EQ(e.Profissionais.size(), 2);
    // The members come in a fixed order that the test relies on: ANA at index 0 and BRUNO at index
    // 1.
    const TProfEquipe &ana = e.Profissionais[0];
    EXPECT_EQ(ana.nome_prof, ql("ANA"));
    EXPECT_EQ(ana.cod_cns, ql("700000000000001"));
    // The CBO and its trimmed description form one text, so ' MEDICO ESF ' gives 225142-MEDICO
    // ESF.
    EXPECT_EQ(ana.ds_cbo, ql("225142-MEDICO ESF"));
    EXPECT_EQ(ana.microarea, ql("01"));
    // The three hour values and the residence flag come from the link in lprax021 that matches the
    // establishment, the professional and the CBO of the membership.
    EXPECT_EQ(ana.cg_horaamb, ql("20"));
    EXPECT_EQ(ana.cghorahosp, ql("10"));
    EXPECT_EQ(ana.cghoraoutr, ql("8"));
    EXPECT_EQ(ana.FlResidente, ql("1"));
    // These flags are '1' for yes and '2' for no, never empty here. ANA's CPF has a row in
    // nprax089, which also supplies the municipality, and none in nprax096, so the first flag is
    // '1' and the other '2'.
    EXPECT_EQ(ana.FlProvab, ql("1"));
    EXPECT_EQ(ana.CoMunicipioProvab, ql("355030"));
    EXPECT_EQ(ana.FlMaisMedicos, ql("2"));
    // CARLA is left out of the member list because of her own CBO, yet her name and CPF are found
    // as those of the complementary professional. That lookup goes by professional and takes its
    // CBO, 515105, from ANA's row.
    EXPECT_EQ(ana.CpfProfChCompl, ql("33333333333"));
    EXPECT_EQ(ana.NomeProfChCompl, ql("CARLA"));
    EXPECT_EQ(ana.DsCboChCompl, ql("ACS"));
    EXPECT_TRUE(ana.Inalterado);
    ASSERT_EQ(ana.AtendimentosComplementares.size(), 1);
    EXPECT_EQ(ana.AtendimentosComplementares[0].volk_atendcomp, ql("0000004"));
    ASSERT_EQ(ana.CHDiferenciadas.size(), 1);
    EXPECT_EQ(ana.CHDiferenciadas[0].cghoraoutr, ql("12"));
    // The summary fields belong to the establishment's team loader.
    EXPECT_EQ(ana.VolkAtendComp1, QString());
    EXPECT_EQ(ana.CHDifer05, QString());
    const TProfEquipe &bruno = e.Profissionais[1];
    EXPECT_EQ(bruno.nome_prof, ql("BRUNO"));
    // BRUNO has no link, so his hours stay empty. The members report, AbreRlProfPorEquipeMembros,
    // shows 0 in the same situation, so the two must not be treated alike.
    EXPECT_EQ(bruno.cg_horaamb, QString());
    // Without a link there is no residence value to read, and the flag falls back to '2'.
    EXPECT_EQ(bruno.FlResidente, ql("2"));
    EXPECT_EQ(bruno.FlProvab, ql("2"));
    EXPECT_EQ(bruno.FlMaisMedicos, ql("1"));
    // The code is copied with the seven digits stored in nprax096 and is not cut to the six used
    // in the team's own key.
    EXPECT_EQ(bruno.CoMunicipioMaisMedicos, ql("3550308"));

    // Read after a team with an area into the same record, the team whose
    // area row is missing has neither area nor segment, and no lists.
    const TEquipe &semArea = lidas[2];
    EXPECT_EQ(semArea.nm_referencia, ql("C SEM AREA"));
    EXPECT_EQ(semArea.ds_area, QString());
    EXPECT_EQ(semArea.cd_segmento, QString());
    EXPECT_TRUE(semArea.Profissionais.isEmpty());
    EXPECT_TRUE(semArea.UnidadesApoio.isEmpty());
    // At the end the cursor is closed.
    EXPECT_FALSE(cons->qryConsultaRl1.isOpen());
}

TEST_F(EquipesLeituraTest, CursorRunsEachListOnceATeamAndStampsTheRewrittenRowsOnlyForTheEditor)
{
    territorio();
    // Counts the executions for each distinct statement text. The listener writes into this map by
    // reference, so it has to be removed before the map goes out of scope.
    std::map<QString, int> execucoes;
    db::setTraceListener([&execucoes](const db::TraceEvent &ev) {
        // Other kinds of trace event are skipped, since counting them too would raise the totals
        // above one per run.
        if (ev.kind == db::TraceEvent::Kind::Execute)
            ++execucoes[ev.sql];
    });
    const QList<TEquipe> lidas = cursor("", "", "", "");
    // Removed right after the reading, so the queries further down are not counted and nothing
    // refers to the map any longer.
    db::setTraceListener({});
    ASSERT_EQ(lidas.size(), 3);
    // The lists of the team and its members: once for each team.
    for (const char *lista : {"from lprax059 a", "from lprax077 a", "from lprax076 a", "from lprax095 a",
                              "from lprax096 a", "from lprax038 a"}) {
        // One list may be run with more than one statement text, so the runs of all texts that
        // contain the fragment are added up.
        int vezes = 0;
        for (const auto &[sql, n] : execucoes)
            if (sql.contains(QLatin1String(lista)))
                vezes += n;
        // Three teams give three runs, including the team that has no lists. The first team has
        // three membership rows, so a list query repeated for each member would push the total
        // above 3.
        EXPECT_EQ(vezes, 3) << lista;
    }
    // A report's team carries its row's stamp alone; the editor's covers the
    // members and lists its save rewrites.
    for (const TEquipe &e : lidas) {
        EXPECT_FALSE(e.selo.isEmpty()) << e.nm_referencia.toStdString();
        // SeloSoReescritas picks the part of the stamp for the rewritten rows. It is empty for a
        // report, while the stamp itself is not.
        EXPECT_TRUE(SeloSoReescritas(e.selo).isEmpty()) << e.nm_referencia.toStdString();
    }
    // The last argument asks for the editor's stamp. Without it, as in the calls made by cursor(),
    // the stamp covers the team's row alone.
    ASSERT_TRUE(cons->AbreRlEquipes(ql("355030"), ql("0001"), ql("00000001"), QString(), true));
    TEquipe editor, fim;
    cons->ProximaEquipeRl(editor);
    // The key selects a single team, so this second call reaches the end. It uses a record of its
    // own, because the end empties the key of the record passed in and the checks below still need
    // the first one.
    cons->ProximaEquipeRl(fim);
    EXPECT_EQ(editor.nm_referencia, ql("B EQUIPE "));
    // Both stamps describe the same unchanged row, so the row part of the editor's stamp must
    // equal the whole stamp of the report.
    EXPECT_EQ(SeloSoRegistro(editor.selo), lidas[1].selo);
    EXPECT_FALSE(SeloSoReescritas(editor.selo).isEmpty());
    // The next report's cursor is a report's again.
    const QList<TEquipe> outra = cursor("355030", "0001", "00000001", "");
    ASSERT_EQ(outra.size(), 1);
    EXPECT_TRUE(SeloSoReescritas(outra[0].selo).isEmpty());
}

// ---------------------------------------------------------------------------
// Loaders by key

TEST_F(EquipesLeituraTest, LoadersByKeyFillAFoundRowAndKeepAReusedRecordWhenTheRowIsMissing)
{
    // One row for each loader, written without the team or professional it belongs to. The link in
    // lprax077 names establishment U1, which does not exist, while its volk 1234567 belongs to the
    // establishment called ACADEMIA. The name expected further down can therefore be found only
    // through the volk.
    executa(QStringList{
        QStringLiteral("insert into lprax004 (unidade_id, volk, nome_fanta) values ('3550301234567', '1234567', "
                       "'ACADEMIA')"),
        QStringLiteral("insert into lprax059 (cod_mun, cod_area, seq_equipe, cod_mun_esf, cod_area_esf, "
                       "seq_equipe_esf, sequencial, unidade_id, tp_equipe_esf, nome_fanta_esf, usuario) values "
                       "('355030', '0001', '00000001', '355030', '0002', '00000002', 4, 'U1', '05', ' UBS ', 'ADM')"),
        QStringLiteral("insert into lprax077 (cod_mun, cod_area, seq_equipe, volk, unidade_id, usuario) values "
                       "('355030', '0001', '00000001', '1234567', 'U1', ' ADM ')"),
        QStringLiteral("insert into lprax043 (cod_mun, cod_area, seq_equipe, prof_id, tp_chdifer, seq_chdifer, "
                       "volk_chdifer, cghoraoutr, usuario) values ('355030', '0001', '00000001', 'P1', '05', 1, "
                       "'7000001', 12, 'ADM')"),
        QStringLiteral("insert into lprax044 (cod_mun, cod_area, seq_equipe, prof_id, volk_atendcomp, usuario) values "
                       "('355030', '0001', '00000001', 'P1', '0000004', 'ADM')"),
        QStringLiteral("insert into lprax076 (cod_mun, cod_area, seq_equipe, cod_mun_atendido, usuario) values "
                       "('355030', '0001', '00000001', '355040', 'ADM')"),
        QStringLiteral("insert into lprax095 (cod_mun, cod_area, seq_equipe, cod_endcompl, unidade_id, usuario) "
                       "values ('355030', '0001', '00000001', '001', 'U1', 'ADM')"),
        QStringLiteral("insert into lprax096 (cod_mun, cod_area, seq_equipe, nu_embarcacao, usuario) values "
                       "('355030', '0001', '00000001', '01', 'ADM')"),
        QStringLiteral("insert into lprax040 (cod_mun, cd_segmento, ds_segmento, tp_segmento, usuario) values "
                       "('355030', '01', ' CENTRO ', '1', 'ADM')"),
        QStringLiteral("insert into lprax041 (cod_mun, cod_area, cd_segmento, ds_area, usuario) values ('355030', "
                       "'0001', '01', ' NORTE ', 'ADM')"),
    });
    // Each case: load the row, then a key that is missing into the same
    // record: only the marker is emptied. `valor` is one field that the
    // loader writes from the row.
    struct Caso {
        const char *nome;
        // With true the function loads the key that exists, with false one that does not, both
        // into the same record. It returns three fields of that record in the order marker, value,
        // user.
        std::function<QStringList(TdmConsultas &, bool)> carrega; // marker, value, user
        const char *marcador, *valor, *usuario;
    };
    // The functions in the table hold these by reference, so they have to live until the loop at
    // the end is done. The text X serves as a key that no row has.
    const QString m = ql("355030"), a = ql("0001"), s = ql("00000001"), x = ql("X");
    // Values are expected with the blanks they were stored with, such as " CENTRO ". The loaders
    // copy them as they are, whereas the cursor trims the same columns.
    const Caso casos[] = {
        {"CarregaSegmento",
         [&](TdmConsultas &c, bool achado) {
             // The record is static so that it survives from the first call to the second. A plain
             // local variable would be blank on the second call, and the test could no longer see
             // that the old values are kept.
             static TSegmento r;
             c.CarregaSegmento(m, achado ? ql("01") : x, r);
             return QStringList{r.cd_segmento, r.ds_segmento, r.usuario};
         },
         "01", " CENTRO ", "ADM"},
        {"CarregaArea",
         [&](TdmConsultas &c, bool achado) {
             static TArea r;
             c.CarregaArea(m, achado ? a : x, r);
             return QStringList{r.cod_area, r.ds_area, r.usuario};
         },
         "0001", " NORTE ", "ADM"},
        {"CarregaVincESF_NASF",
         [&](TdmConsultas &c, bool achado) {
             static TVincESF_NASF r;
             // The first three arguments are the key of the team and the next three that of the
             // linked team. The missing case changes only the area of the linked team.
             c.CarregaVincESF_NASF(m, a, s, m, achado ? ql("0002") : x, ql("00000002"), r);
             return QStringList{r.cod_area, r.nome_fanta_esf, r.usuario};
         },
         "0001", " UBS ", "ADM"},
        {"CarregaVincNASF_Acad_Saude",
         [&](TdmConsultas &c, bool achado) {
             static TVincNASF_Acad_Saude r;
             // Missing is tried through the volk, the last part of the key, with the team left the
             // same.
             c.CarregaVincNASF_Acad_Saude(m, a, s, achado ? ql("1234567") : x, r);
             return QStringList{r.cod_area, r.nome_fanta, r.usuario};
         },
         "0001", "ACADEMIA", " ADM "},
        {"CarregaVolkCHDiferenciada",
         [&](TdmConsultas &c, bool achado) {
             static TVolkCHDiferenciada r;
             // The sequence was inserted as a number, so the missing key is the number 2, passed
             // as text, and not X.
             c.CarregaVolkCHDiferenciada(m, a, s, ql("P1"), ql("05"), achado ? ql("1") : ql("2"), r);
             return QStringList{r.cod_mun, r.cghoraoutr, r.usuario};
         },
         "355030", "12", "ADM"},
        {"CarregaVolkAtendCompProf",
         [&](TdmConsultas &c, bool achado) {
             static TVolkAtendCompProf r;
             c.CarregaVolkAtendCompProf(m, a, s, ql("P1"), achado ? ql("0000004") : x, r);
             return QStringList{r.cod_mun, r.volk_atendcomp, r.usuario};
         },
         "355030", "0000004", "ADM"},
        {"BuscaMunAtendido",
         [&](TdmConsultas &c, bool achado) {
             static TMunAtendido r;
             c.BuscaMunAtendido(m, a, s, achado ? ql("355040") : x, r);
             return QStringList{r.cod_area, r.cod_mun_atendido, r.usuario};
         },
         "0001", "355040", "ADM"},
        {"BuscaUnidadeApoio",
         [&](TdmConsultas &c, bool achado) {
             static TUnidadeApoio r;
             c.BuscaUnidadeApoio(m, a, s, achado ? ql("001") : x, r);
             // unidade_id is not written.
             return QStringList{r.cod_area, r.cod_endcompl + r.unidade_id, r.usuario};
         },
         "0001", "001", "ADM"},
        {"BuscaEmbarcacaoApoio",
         [&](TdmConsultas &c, bool achado) {
             static TEmbarcacaoApoio r;
             c.BuscaEmbarcacaoApoio(m, a, s, achado ? ql("01") : x, r);
             return QStringList{r.cod_area, r.nu_embarcacao, r.usuario};
         },
         "0001", "01", "ADM"},
    };
    for (const Caso &c : casos) {
        const QStringList achado = c.carrega(*cons, true);
        EXPECT_EQ(achado, (QStringList{ql(c.marcador), ql(c.valor), ql(c.usuario)})) << c.nome;
        const QStringList faltando = c.carrega(*cons, false);
        // The expected list reuses what the first call returned: the marker is empty, the other
        // two fields are unchanged. A caller must therefore test the marker to learn whether the
        // row exists, because the remaining fields may belong to the row loaded before.
        EXPECT_EQ(faltando, (QStringList{QString(), achado[1], achado[2]})) << c.nome;
        // The loader leaves its query closed and the read ended.
        EXPECT_FALSE(cons->qryConsulta1.isOpen()) << c.nome;
    }
}

TEST_F(EquipesLeituraTest, ExclusionJournalLoaderEmptiesAllSixteenFieldsAndReadsThemAsStored)
{
    // The three dates differ, and so do most of the texts, so a value read into the wrong field
    // shows up in the comparison.
    executa(QStringLiteral(
        "insert into lprax035 (no_tabela, comp_chv1, comp_chv2, comp_chv3, dt_process, dt_export, dt_excl, "
        "statusmov, status, usuario, no_manten, no_prof, no_estab, cod_mun, unidade_id, competencia) values "
        "('LPRAX037', '355030', '0001', '00000001', date '2015-03-01', date '2015-03-02', date '2015-03-03', '3', "
        "'1', ' ADMIN ', 'MANT', 'PROF', 'ESTAB', '355030', '3550301234567', '201503')"));
    TInfoLprax035 info;
    cons->CarregaInfoLprax035(ql("LPRAX037"), ql("355030"), ql("0001"), ql("00000001"), info);
    // The fields stand in the order of the columns in the insert above, which is also the order of
    // the expected values.
    const QStringList lido{info.no_tabela, info.comp_chv1, info.comp_chv2, info.comp_chv3, info.dt_process,
                           info.dt_export, info.dt_excl,   info.statusmov, info.status,    info.usuario,
                           info.no_manten, info.no_prof,   info.no_estab,  info.cod_mun,   info.unidade_id,
                           info.competencia};
    // The user keeps its blanks, as with the other loaders, and the dates come as day, month and
    // year.
    EXPECT_EQ(lido, (QStringList{ql("LPRAX037"), ql("355030"), ql("0001"), ql("00000001"), ql("01/03/2015"),
                                 ql("02/03/2015"), ql("03/03/2015"), ql("3"), ql("1"), ql(" ADMIN "), ql("MANT"),
                                 ql("PROF"), ql("ESTAB"), ql("355030"), ql("3550301234567"), ql("201503")}));
    // Only the third key part differs from the stored row. Unlike the loaders in the test before,
    // this one empties the whole record when nothing is found, so no field of the previous row may
    // remain.
    cons->CarregaInfoLprax035(ql("LPRAX037"), ql("355030"), ql("0001"), ql("00000002"), info);
    const QStringList vazio{info.no_tabela, info.comp_chv1, info.comp_chv2, info.comp_chv3, info.dt_process,
                            info.dt_export, info.dt_excl,   info.statusmov, info.status,    info.usuario,
                            info.no_manten, info.no_prof,   info.no_estab,  info.cod_mun,   info.unidade_id,
                            info.competencia};
    for (const QString &campo : vazio)
        EXPECT_EQ(campo, QString());
}

// ---------------------------------------------------------------------------
// Readers on imported rows

TEST_F(EquipesLeituraTest, SupportUnitReaderOnAnImportedRowKeepsTheAddressAndReadsTheChange)
{
    QList<packet::Field> campos;
    // The imported row has the key, the establishment and the change data but none of the address
    // columns.
    for (const char *nome : {"cod_mun", "cod_area", "seq_equipe", "cod_endcompl", "unidade_id", "data_atu", "usuario"})
        campos << campo(nome);
    // Values are matched to the columns by position, so this list must keep the order of the names
    // above.
    const packet::Row linha = {ql(" 355030 "), ql("0001"), ql("00000001"), ql(" 001 "), ql("3550301234567"),
                               ql("10/03/2015"), ql(" ADMIN ")};
    TUnidadeApoio u;
    // Stands for a unit whose address is already known. The row brings no address column, so the
    // reader has to leave these values as they are.
    u.identificacao = ql("POSTO");
    u.cd_tp_logr = ql("081-RUA");
    u.logradouro = ql("DAS FLORES");
    u.dt_ativacao = ql("01/02/2015");
    u.cmpt_ini = ql("201501");
    // The reader is called inside a read started here, which the test ends itself after the call.
    ASSERT_TRUE(dm->ReiniciaConsulta(true));
    cons->LeUnidadeApoio(TCampos(campos, linha), u);
    dm->ReiniciaConsulta(false);
    EXPECT_EQ(u.cod_mun, ql("355030"));
    // Texts of an imported row are trimmed, so " 001 " becomes 001, which the loaders by key would
    // have kept with its blanks.
    EXPECT_EQ(u.cod_endcompl, ql("001"));
    EXPECT_EQ(u.identificacao, ql("POSTO"));
    EXPECT_EQ(u.cd_tp_logr, ql("081-RUA"));
    EXPECT_EQ(u.logradouro, ql("DAS FLORES"));
    EXPECT_EQ(u.dt_ativacao, ql("01/02/2015"));
    // The date is already text in the imported row and is passed on in the same form.
    EXPECT_EQ(u.data_atu, ql("10/03/2015"));
    EXPECT_EQ(u.usuario, ql("ADMIN"));
    // Outside the history consultation the history fields are left alone.
    EXPECT_EQ(u.cmpt_ini, ql("201501"));
    EXPECT_TRUE(u.Inalterado);
}

TEST_F(EquipesLeituraTest, SupportUnitAddressGroupStopsQuietlyAtTheFirstColumnTheRowLacks)
{
    QList<packet::Field> campos;
    // The address group begins with identificacao, cd_tp_logr and logradouro, and the next column,
    // numero, is left out. The reader must get as far as the third and stop there.
    for (const char *nome : {"cod_mun", "cod_area", "seq_equipe", "cod_endcompl", "unidade_id", "identificacao",
                             "cd_tp_logr", "logradouro", "usuario"})
        campos << campo(nome);
    const packet::Row linha = {ql("355030"), ql("0001"), ql("00000001"), ql("001"), ql("U1"), ql(" NOVO POSTO "),
                               ql(" 999 "), ql(" NOVA RUA "), ql(" ADMIN ")};
    TUnidadeApoio u;
    // Values set beforehand tell the two outcomes apart: a field that is not reached keeps its
    // value, one that is read without a column becomes empty.
    u.numero = ql("10");
    u.bairro = ql("CENTRO");
    u.data_atu = ql("01/01/2015");
    ASSERT_TRUE(dm->ReiniciaConsulta(true));
    // A missing column in the middle of the address must not reach the caller as an exception,
    // since an imported row may lack it.
    ASSERT_NO_THROW(cons->LeUnidadeApoio(TCampos(campos, linha), u));
    dm->ReiniciaConsulta(false);
    EXPECT_EQ(u.identificacao, ql("NOVO POSTO"));
    // A street type without a description.
    EXPECT_EQ(u.cd_tp_logr, ql("999-"));
    EXPECT_EQ(u.logradouro, ql("NOVA RUA"));
    // numero is missing: the rest of the group keeps its values.
    EXPECT_EQ(u.numero, ql("10"));
    // The row has no bairro either. The old value remains because the reader left the group at
    // numero.
    EXPECT_EQ(u.bairro, ql("CENTRO"));
    // data_atu is read after the group: the row has none.
    EXPECT_EQ(u.data_atu, QString());
    EXPECT_EQ(u.usuario, ql("ADMIN"));
}

TEST_F(EquipesLeituraTest, ReadersWriteOnlyTheirFieldsAndEmptyTheDescriptionsTheyName)
{
    QList<packet::Field> campos;
    // The row has neither descriptions nor a segment, but it does have a statusmov, which differs
    // from the one set in the record below.
    for (const char *nome : {"cod_mun", "cod_area", "seq_equipe", "unidade_id", "tp_equipe", "nm_referencia",
                             "statusmov", "usuario"})
        campos << campo(nome);
    const packet::Row linha = {ql("355030"), ql("0001"), ql("00000001"), ql("U1"), ql(" 70 "), ql(" EQUIPE "),
                               ql("3"), ql("ADMIN")};
    TEquipe e;
    e.ds_area = ql("AREA");
    e.ds_equipe = ql("ESF");
    e.cd_segmento = ql("01");
    e.ds_segmento = ql("CENTRO");
    e.statusmov = ql("1");
    e.Inalterado = true;
    // Descriptions belong to the codes that were just replaced, so those the reader names are
    // emptied when the row does not bring them. Otherwise the old text ESF could stand beside a
    // new type.
    cons->LeEquipe(TCampos(campos, linha), e);
    EXPECT_EQ(e.tp_equipe, ql("70"));
    EXPECT_EQ(e.nm_referencia, ql("EQUIPE"));
    EXPECT_EQ(e.ds_area, QString());
    EXPECT_EQ(e.ds_equipe, QString());
    EXPECT_EQ(e.cd_segmento, QString());
    // Neither written nor emptied.
    EXPECT_EQ(e.ds_segmento, ql("CENTRO"));
    // The row says 3, yet the record keeps 1: the reader does not take the movement status from an
    // imported row. Whoever needs it has to set it separately.
    EXPECT_EQ(e.statusmov, ql("1"));
    EXPECT_TRUE(e.Inalterado);

    TProfEquipe p;
    p.nome_prof = ql("ANA");
    p.ds_cbo = ql("MEDICO");
    p.cg_horaamb = ql("20");
    p.FlProvab = ql("1");
    // The same team row is given to the member reader, which takes the columns it knows, such as
    // the establishment, and finds neither a name nor a CBO description.
    cons->LeProfEquipe(TCampos(campos, linha), p);
    EXPECT_EQ(p.unidade_id, ql("U1"));
    EXPECT_EQ(p.nome_prof, QString());
    EXPECT_EQ(p.ds_cbo, QString());
    // Hours and programme flags are not among the fields this reader writes, so they keep their
    // values while the name and description are emptied.
    EXPECT_EQ(p.cg_horaamb, ql("20"));
    EXPECT_EQ(p.FlProvab, ql("1"));
    EXPECT_FALSE(p.Inalterado);
}

// ---------------------------------------------------------------------------
// History

TEST_F(EquipesLeituraTest, CursorFillsHistoryFieldsOnlyInHistoryMode)
{
    // The registry holds municipality 355041 for the team and the history database 355040, so the
    // value found later tells which of the two was read.
    executa(QStringList{
        QStringLiteral("insert into nprax026 (cod_cbo, descricao) values ('225142', 'MEDICO')"),
        QStringLiteral("insert into lprax018 (prof_id, cpf_prof, nome_prof) values ('P1', '11111111111', 'ANA')"),
        QStringLiteral("insert into lprax037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe, nm_referencia) "
                       "values ('355030', '0001', '00000001', '3550301234567', '70', 'ATUAL')"),
        QStringLiteral("insert into lprax038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, ind_vinc, "
                       "tp_wux_nao_wux) values ('355030', '0001', '00000001', 'P1', '3550301234567', '225142', "
                       "'010101', 'S')"),
        QStringLiteral("insert into lprax076 (cod_mun, cod_area, seq_equipe, cod_mun_atendido) values ('355030', "
                       "'0001', '00000001', '355041')"),
    });
    // Both periods of the team share its key; reference name, first and last competence and
    // history date are filled in for each.
    const QString equipe = QStringLiteral(
        "insert into lprax037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe, nm_referencia, cmpt_ini, "
        "cmpt_fim, dt_hist) values ('355030', '0001', '00000001', '3550301234567', '70', '%1', '%2', '%3', "
        "date '%4')");
    // The closing argument true sends these rows to the history database, which needs its own CBO
    // and professional rows. The first period runs from 201501 to 201503, the second from 201504
    // on, with 999912 as its open end.
    executa(QStringList{
                equipe.arg(ql("ANTIGA"), ql("201501"), ql("201503"), ql("2015-01-10")),
                equipe.arg(ql("NOVA"), ql("201504"), ql("999912"), ql("2015-04-10")),
                QStringLiteral("insert into nprax026 (cod_cbo, descricao) values ('225142', 'MEDICO')"),
                QStringLiteral("insert into lprax018 (prof_id, cpf_prof, nome_prof, cmpt_ini, cmpt_fim) values "
                               "('P1', '11111111111', 'ANA', '201501', '999912')"),
                QStringLiteral("insert into lprax038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, "
                               "ind_vinc, tp_wux_nao_wux, cmpt_ini, cmpt_fim, dt_hist) values ('355030', '0001', "
                               "'00000001', 'P1', '3550301234567', '225142', '010101', 'S', '201502', '999912', "
                               "date '2015-02-01')"),
                QStringLiteral("insert into lprax076 (cod_mun, cod_area, seq_equipe, cod_mun_atendido, cmpt_ini, "
                               "cmpt_fim, dt_hist) values ('355030', '0001', '00000001', '355040', '201503', '999912', "
                               "date '2015-03-01')"),
            },
            true);

    // The registry: one team, no history fields anywhere.
    QList<TEquipe> lidas = cursor("", "", "", "3550301234567");
    // Before the switch only the registry's team is seen, although the history rows are already in
    // place.
    ASSERT_EQ(nomes(lidas), QStringList{ql("ATUAL")});
    ASSERT_EQ(lidas[0].Profissionais.size(), 1);
    EXPECT_EQ(lidas[0].Profissionais[0].cmpt_ini, QString());
    EXPECT_EQ(lidas[0].Profissionais[0].dt_hist, QString());

    historico();
    lidas = cursor("", "", "", "3550301234567");
    // The competence set is 201505, which falls in the second period only, yet both come back: the
    // cursor does not restrict the teams to that month. ANTIGA precedes NOVA by reference name.
    ASSERT_EQ(nomes(lidas), (QStringList{ql("ANTIGA"), ql("NOVA")}));
    for (const TEquipe &e : lidas) {
        // The team's own history fields are not the cursor's to fill.
        EXPECT_EQ(e.cmpt_ini, QString());
        ASSERT_EQ(e.Profissionais.size(), 1);
        // The member has one period, starting in 201502, and is listed under both periods of the
        // team. The members are found by the team's key, and their history fields come from their
        // own row.
        EXPECT_EQ(e.Profissionais[0].cmpt_ini, ql("201502"));
        EXPECT_EQ(e.Profissionais[0].cmpt_fim, ql("999912"));
        EXPECT_EQ(e.Profissionais[0].dt_hist, ql("01/02/2015"));
        // The team's lists are read from the registry also here.
        ASSERT_EQ(e.MunicipiosAtendidos.size(), 1);
        // The value 355041 is the registry's; the history row would have given 355040. Its history
        // field therefore stays empty even in history mode.
        EXPECT_EQ(e.MunicipiosAtendidos[0].cod_mun_atendido, ql("355041"));
        EXPECT_EQ(e.MunicipiosAtendidos[0].cmpt_ini, QString());
    }
}
