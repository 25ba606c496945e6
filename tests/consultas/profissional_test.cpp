// The professional readers and loaders: one professional by key or CPF with
// links, ended links and their joined descriptions, the lists of one
// establishment, the professionals report cursor of every kind, its report
// row, the history versions, and the readers over movement-file packet rows.
#include "ConsultasFixture.h"

#include <QFile>

#include <vector>

namespace {

// An establishment key is the six-digit municipality code followed by the seven-digit volk: 355030
// and 1234567 give 3550301234567. The inserts in base() repeat these keys as plain text, so a
// change has to be made in both places.
constexpr char kUbs[] = "3550301234567";
constexpr char kHospital[] = "3550307654321";
constexpr char kRio[] = "3304551111111";
constexpr char kAna[] = "P000000000000001";
constexpr char kBruno[] = "P000000000000002";
constexpr char kCarla[] = "P000000000000003";
constexpr char kSemNome[] = "P000000000000004";
constexpr char kNulo[] = "P000000000000005";

} // namespace

class ProfissionalTest : public ConsultasTest {
protected:
    // The base fixture comes first, because the lines after it already use dm. The foreign keys
    // must be dropped before any test calls base(), or its link with occupation 999999 would be
    // refused.
    void SetUp() override
    {
        ConsultasTest::SetUp();
        conectaGlobal();
        // A link whose occupation is missing from the CBO table is written
        // on purpose.
        ASSERT_TRUE(dm->ExcluiFKs());
        executa(QStringLiteral("insert into volkhist (competencia) values ('201507')"));
    }
    // Undoes what historico() may have set: the mode, the competence and the chosen base. The
    // check on dm covers a SetUp that stopped before dm existed.
    void TearDown() override
    {
        if (dm) {
            dm->DefineModoHistorico(false);
            dm->DefineCompetenciaHistorico(QString());
            dm->AlternaBaseConsultas(0);
        }
        dmConsultas = nullptr;
        ConsultasTest::TearDown();
    }

    // A log that cannot be opened reads as empty text, so a test looking for a message fails on
    // its own check.
    QString log() const
    {
        QFile f(pasta() + QStringLiteral("zarvo_erro.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    // Sets the competence, then the mode, and switches the base last; TearDown puts all three
    // back. The fatal assertion is possible here because the function returns void.
    void historico(const char *competencia)
    {
        dm->DefineCompetenciaHistorico(ql(competencia));
        dm->DefineModoHistorico(true);
        ASSERT_TRUE(dm->AlternaBaseConsultas(456));
    }

    // Two establishments of São Paulo and one of Rio; ANA with two links, a
    // link whose CBO the CBO table lacks, an ended link, the open row that
    // keeps her first link's entry date and a justification; BRUNO without
    // links; CARLA (blanks around the name) sharing ANA's CPF, linked in
    // Rio; a professional with an empty name and one with none.
    void base()
    {
        // The odd values are there to be checked. Blanks around names and numbers show which
        // readers trim. PAIS GRAVADO differs from the country table, so the source of the name is
        // visible. Occupation 999999 and council 99 have no row in their tables. The marks
        // tp_preceptor and tp_residente come as null, as empty text and as '1', and data_emiss is
        // text while dtemiident is a date.
        executa(QStringList{
            ql("insert into lprax004 (unidade_id, volk, nome_fanta, codmungest, statusmov) values "
               "('3550301234567', '1234567', ' UBS CENTRO ', '355030', '2')"),
            ql("insert into lprax004 (unidade_id, volk, nome_fanta, codmungest, statusmov) values "
               "('3550307654321', '7654321', 'HOSPITAL SÃO JOSÉ', '355030', '1')"),
            ql("insert into lprax004 (unidade_id, volk, nome_fanta, codmungest, statusmov) values "
               "('3304551111111', '1111111', 'UBS RIO', '330455', '3')"),
            ql("insert into nprax026 (cod_cbo, descricao, tp_cbo_saude) values ('225142', ' MEDICO DA FAMILIA ', 'S')"),
            ql("insert into nprax026 (cod_cbo, descricao, tp_cbo_saude) values ('515105', 'AGENTE COMUNITARIO', 'N')"),
            ql("insert into nprax033 (codorgemis, descricao) values ('71', ' CONSELHO REGIONAL DE MEDICINA ')"),
            ql("insert into nprax061 (cd_motivo_deslig, ds_motivo_deslig) values ('11', ' A PEDIDO ')"),
            ql("insert into nprax036 (cd_pais, ds_pais) values ('010', 'BRASIL')"),
            ql("insert into nprax036 (cd_pais, ds_pais) values ('020', 'ARGENTINA')"),
            ql("insert into nprax058 (ind_vinc, st_habilitado) values ('010101', 'S')"),
            ql("insert into nprax058 (ind_vinc, st_habilitado) values ('020202', 'N')"),
            ql("insert into lprax018 (prof_id, cpf_prof, pispasep, nome_prof, nome_mae, data_nasc, cod_mun, sexo, "
               "data_emiss, dtemiident, logradouro, cod_cep, cd_pais, co_pais_resid, cod_cns, status, statusmov, "
               "data_atu, usuario, no_email, st_nmprof_cadwux, st_cns_corrigido, cod_mun_res, uf_res, dt_natur, "
               "nome_pais) values ('P000000000000001', '11111111111', ' 1234567890', 'ANA', 'MARIA', "
               "date '1980-05-02', '355030', 'F', '03/04/2000', date '2001-02-03', ' RUA A ', '01001000', '010', "
               "'020', '700000000000001', '1', '2', timestamp '2015-03-10 08:30:00', 'ADMIN', 'ana@x', 'S', 'S', "
               "'355030', 'SP', null, 'PAIS GRAVADO')"),
            ql("insert into lprax018 (prof_id, cpf_prof, nome_prof, cod_cns) values ('P000000000000002', "
               "'22222222222', 'BRUNO  ', '700000000000002 ')"),
            ql("insert into lprax018 (prof_id, cpf_prof, nome_prof) values ('P000000000000003', '11111111111', "
               "' CARLA ')"),
            ql("insert into lprax018 (prof_id, cpf_prof, nome_prof) values ('P000000000000004', '44444444444', '')"),
            ql("insert into lprax018 (prof_id, cpf_prof, nome_prof) values ('P000000000000005', '55555555555', null)"),
            // ANA: a WUX link at the health centre, a non-WUX one at the
            // hospital and one whose occupation is unknown.
            ql("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, cghoraoutr, cg_horaamb, "
               "cghorahosp, conselhoid, n_registro, sg_uf_crm, tp_preceptor, tp_residente, statusmov, usuario, "
               "data_atu) values ('3550301234567', 'P000000000000001', '225142', '010101', 'S', 8, 20, 10, '71', "
               "' 12345 ', 'SP', null, '1', '2', 'ADMIN', timestamp '2015-03-10 00:00:00')"),
            ql("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, conselhoid, "
               "tp_preceptor, tp_residente) values ('3550307654321', 'P000000000000001', '515105', '020202', 'N', "
               "'99', '', '')"),
            ql("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux) values "
               "('3550301234567', 'P000000000000001', '999999', '010101', 'S')"),
            ql("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux) values "
               "('3304551111111', 'P000000000000003', '225142', '010101', 'N')"),
            ql("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux) values "
               "('3550301234567', 'P000000000000004', '225142', '010101', 'S')"),
            // The entry date of ANA's first link, and an ended link at the hospital.
            ql("insert into lprax068 (unidade_id, prof_id, seq_profdesvinc, cod_cbo, ind_vinc, tp_wux_nao_wux, "
               "dt_entrada, dt_desligamento) values ('3550301234567', 'P000000000000001', 1, '225142', '010101', "
               "'S', date '2014-02-10', null)"),
            ql("insert into lprax068 (unidade_id, prof_id, seq_profdesvinc, cod_cbo, ind_vinc, tp_wux_nao_wux, "
               "dt_entrada, dt_desligamento, cd_motivo_deslig, competencia, tp_preceptor, tp_residente, cghoraoutr) "
               "values ('3550307654321', 'P000000000000001', 2, '225142', '010101', 'N', date '2013-01-05', "
               "date '2014-12-31', '11', '201412', '1', null, 4)"),
            ql("insert into lprax074 (prof_id, unidade_id, fl_artigo_port, ds_justificativa, co_mun_gestor, "
               "ind_gestor) values ('P000000000000001', '3550301234567', '3', ' MAIS DE CINCO ', '355030', '3')"),
        });
    }

    // The report cursor read to its end with the report-row reader: the
    // names as stored, in cursor order.
    QStringList nomesDoCursor()
    {
        // Each call of the reader gives one row and moves on. The end is told by an empty codigo,
        // which holds the CPF, and not by the name, since a stored name may be empty. The limit of
        // 20 keeps a reader that never reports its end from looping for ever.
        QStringList nomes;
        for (int i = 0; i < 20; ++i) {
            const TInfoRl linha = cons->LeRlProfSemVinc();
            if (linha.codigo.isEmpty())
                break;
            nomes << linha.info1;
        }
        return nomes;
    }
};

// ---------------------------------------------------------------------------
// One professional

TEST_F(ProfissionalTest, ByKeyWithLinksEndedLinksAndTheirJoinedDescriptions)
{
    base();
    // The arguments are the key, the CPF, whether the lists are wanted and whether the caller
    // already has a read running. With false at the end the loader starts its own read and must
    // also end it, which the next line checks.
    const TProfissional p = cons->CarregaProfissional(ql(kAna), QString(), true, false);
    EXPECT_FALSE(dm->ibtConsultas.active());
    EXPECT_EQ(p.prof_id, ql(kAna));
    // No column stands behind prof_idNovo; the reader starts it as a copy of the key.
    EXPECT_EQ(p.prof_idNovo, ql(kAna));
    EXPECT_EQ(p.cpf_prof, ql("11111111111"));
    EXPECT_EQ(p.pispasep, ql("1234567890"));
    EXPECT_EQ(p.nome_prof, ql("ANA"));
    EXPECT_EQ(p.nome_mae, ql("MARIA"));
    // Dates come back as day/month/year text: 1980-05-02 gives 02/05/1980. The text column
    // data_emiss passes through as stored, a null date gives empty text, and data_atu of the
    // professional keeps its time of day.
    EXPECT_EQ(p.data_nasc, ql("02/05/1980"));
    EXPECT_EQ(p.data_emiss, ql("03/04/2000"));
    EXPECT_EQ(p.dtemiident, ql("03/02/2001"));
    EXPECT_EQ(p.dt_natur, QString());
    EXPECT_EQ(p.data_atu, ql("10/03/2015 08:30:00"));
    EXPECT_EQ(p.logradouro, ql("RUA A"));
    EXPECT_EQ(p.cod_mun_res, ql("355030"));
    EXPECT_EQ(p.uf_res, ql("SP"));
    EXPECT_EQ(p.statusmov, ql("2"));
    EXPECT_EQ(p.st_nmprof_cadwux, ql("S"));
    EXPECT_EQ(p.st_cns_corrigido, ql("S"));
    // The country names come from the country table, not from the row.
    EXPECT_EQ(p.nome_pais, ql("BRASIL"));
    EXPECT_EQ(p.NomePaisResid, ql("ARGENTINA"));
    EXPECT_EQ(p.cmpt_ini, QString());
    EXPECT_EQ(p.dt_hist, QString());

    // The link whose occupation is missing from the CBO table is left out.
    ASSERT_EQ(p.Vinculos.size(), 2);
    // The order of the links is not relied on: each is sorted by its establishment into one of two
    // pointers into p.Vinculos. Two links of the same establishment would leave one pointer null,
    // so both are checked before use.
    const TVinculoProf *ubs = nullptr, *hospital = nullptr;
    for (const TVinculoProf &v : p.Vinculos)
        (v.unidade_id == ql(kUbs) ? ubs : hospital) = &v;
    ASSERT_TRUE(ubs && hospital);
    EXPECT_EQ(ubs->cod_cbo, ql("225142"));
    EXPECT_EQ(ubs->prof_id, ql(kAna));
    EXPECT_EQ(ubs->cghoraoutr, ql("8"));
    EXPECT_EQ(ubs->cg_horaamb, ql("20"));
    EXPECT_EQ(ubs->cghorahosp, ql("10"));
    EXPECT_EQ(ubs->n_registro, ql("12345"));
    // A null mark is read as "2", while the stored '1' is kept. The hospital link below shows the
    // same "2" for marks stored as empty text.
    EXPECT_EQ(ubs->tp_preceptor, ql("2"));
    EXPECT_EQ(ubs->tp_residente, ql("1"));
    // Found through the link code in nprax058: 010101 gives S here, and 020202 gives N for the
    // hospital link.
    EXPECT_EQ(ubs->st_habilitado, ql("S"));
    EXPECT_EQ(ubs->data_atu, ql("10/03/2015"));
    // The joined texts are built from the volk or the occupation code, a hyphen and the trimmed
    // name, so the stored ' UBS CENTRO ' becomes 1234567-UBS CENTRO.
    EXPECT_EQ(ubs->VolkNomeFanta, ql("1234567-UBS CENTRO"));
    EXPECT_EQ(ubs->DescricaoCbo, ql("225142-MEDICO DA FAMILIA"));
    EXPECT_EQ(ubs->DescricaoConselho, ql("CONSELHO REGIONAL DE MEDICINA"));
    // This is the statusmov of the establishment. The link at the health centre happens to hold
    // '2' as well, so the hospital's '1' further down is what shows the source.
    EXPECT_EQ(ubs->StatusMovEst, ql("2"));
    EXPECT_EQ(ubs->tp_cbo_saude, ql("S"));
    // Taken from the lprax068 row without an end date that names the same establishment,
    // professional, occupation and link code.
    EXPECT_EQ(ubs->dt_entrada, ql("10/02/2014"));
    EXPECT_EQ(ubs->UnidadeIdAnterior, QString());
    EXPECT_TRUE(ubs->Inalterado);
    EXPECT_EQ(hospital->VolkNomeFanta, ql("7654321-HOSPITAL SÃO JOSÉ"));
    EXPECT_EQ(hospital->StatusMovEst, ql("1"));
    EXPECT_EQ(hospital->st_habilitado, ql("N"));
    EXPECT_EQ(hospital->tp_preceptor, ql("2"));
    EXPECT_EQ(hospital->tp_residente, ql("2"));
    EXPECT_EQ(hospital->tp_cbo_saude, ql("N"));
    // A council without a row, and a link without an entry-date row.
    EXPECT_EQ(hospital->DescricaoConselho, QString());
    // The hospital does have a row in lprax068, but for occupation 225142 and with an end date.
    // The present link has occupation 515105, so it must not take over the entry date 05/01/2013.
    EXPECT_EQ(hospital->dt_entrada, QString());

    // The row that only keeps an entry date is no ended link.
    ASSERT_EQ(p.VinculosDesligados.size(), 1);
    const TVinculoDesligProf &d = p.VinculosDesligados[0];
    EXPECT_EQ(d.unidade_id, ql(kHospital));
    EXPECT_EQ(d.seq_profdesvinc, ql("2"));
    EXPECT_EQ(d.tp_wux_nao_wux, ql("N"));
    EXPECT_EQ(d.dt_entrada, ql("05/01/2013"));
    EXPECT_EQ(d.dt_desligamento, ql("31/12/2014"));
    EXPECT_EQ(d.competencia, ql("201412"));
    EXPECT_EQ(d.cghoraoutr, ql("4"));
    EXPECT_EQ(d.tp_preceptor, ql("1"));
    // The same rule as for current links: the null mark becomes "2", while tp_preceptor keeps its
    // stored '1'.
    EXPECT_EQ(d.tp_residente, ql("2"));
    EXPECT_EQ(d.VolkNomeFanta, ql("7654321-HOSPITAL SÃO JOSÉ"));
    EXPECT_EQ(d.DescricaoCbo, ql("225142-MEDICO DA FAMILIA"));
    EXPECT_EQ(d.ds_motivo_deslig, ql("A PEDIDO"));
    EXPECT_EQ(d.PendenteGravacao, QString());
    EXPECT_TRUE(d.Inalterado);

    // The copy is the caller's: the next load does not change it.
    cons->CarregaProfissional(ql(kBruno), QString(), true, false);
    EXPECT_EQ(p.nome_prof, ql("ANA"));
    EXPECT_EQ(p.Vinculos.size(), 2);
}

TEST_F(ProfissionalTest, ByCpfByUnknownKeyWithoutListsAndWithAnEmptyName)
{
    base();
    // The professional with the empty name does have a link in base(), so the zero in that case
    // shows that the lists were not read. The two cases with false for the lists show the same for
    // ANA, who has links and an ended link.
    const struct {
        const char *profId, *cpf;
        bool listas;
        const char *nome;     // as returned
        const char *chave;    // prof_id returned; "ana|carla": either of the two
        int vinculos, desligados;
    } casos[] = {
        {"", "22222222222", true, "BRUNO", kBruno, 0, 0},
        // Two rows share the CPF: the first the database returns is taken.
        {"", "11111111111", false, "*", "ana|carla", 0, 0},
        {"P000000000000099", "", true, "", "", 0, 0},
        {"", "99999999999", true, "", "", 0, 0},
        // The key decides when it is given, whatever the CPF says.
        {kAna, "22222222222", false, "ANA", kAna, 0, 0},
        // An empty name counts as not found: no lists, though asked for.
        {kSemNome, "", true, "", kSemNome, 0, 0},
        // A key longer than the column finds nothing instead of failing.
        {"P0000000000000010000", "", true, "", "", 0, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.profId) + "/" + c.cpf);
        const TProfissional p = cons->CarregaProfissional(ql(c.profId), ql(c.cpf), c.listas, false);
        // Either row is right here, so the name, given as "*", is not compared. The lists are not
        // asked for, which keeps the counts the same whichever row comes first.
        if (QLatin1String(c.chave) == QLatin1String("ana|carla")) {
            EXPECT_TRUE(p.prof_id == ql(kAna) || p.prof_id == ql(kCarla)) << p.prof_id.toStdString();
        } else {
            EXPECT_EQ(p.prof_id, ql(c.chave));
            EXPECT_EQ(p.nome_prof, ql(c.nome));
        }
        EXPECT_EQ(p.Vinculos.size(), c.vinculos);
        EXPECT_EQ(p.VinculosDesligados.size(), c.desligados);
        // Found or not, with or without lists, the loader ends the read it began.
        EXPECT_FALSE(dm->ibtConsultas.active());
    }
}

TEST_F(ProfissionalTest, InsideTheCallersReadTheTransactionIsLeftRunning)
{
    base();
    ASSERT_TRUE(dm->ReiniciaConsulta(true));
    // The last argument says that a read is already running. The loader then works inside it and
    // leaves ending it to the caller, as the last line does.
    const TProfissional p = cons->CarregaProfissional(ql(kAna), QString(), true, true);
    EXPECT_EQ(p.nome_prof, ql("ANA"));
    EXPECT_EQ(p.Vinculos.size(), 2);
    EXPECT_TRUE(dm->ibtConsultas.active());
    dm->ReiniciaConsulta(false);
}

TEST_F(ProfissionalTest, AFailureWhileAListIsFilledDropsTheProfessionalAndTheNextListIsStillRead)
{
    base();
    // The link reader looks up the link code's habilitation mark; without
    // its table the first link fails.
    executa(QStringLiteral("drop table nprax058"));
    const TProfissional p = cons->CarregaProfissional(ql(kAna), QString(), true, false);
    // The key stays but the name is emptied, and an empty name is how callers see that nothing was
    // loaded. The error does not reach the caller: it goes to the log under the name of the
    // routine, and the ended links are still read afterwards.
    EXPECT_EQ(p.prof_id, ql(kAna));
    EXPECT_EQ(p.nome_prof, QString());
    EXPECT_EQ(p.Vinculos.size(), 0);
    EXPECT_EQ(p.VinculosDesligados.size(), 1);
    EXPECT_TRUE(log().contains(ql("uDmConsultas - CarregaVinculosProfissional - 001 - "))) << log().toStdString();
    EXPECT_FALSE(dm->ibtConsultas.active());
}

TEST_F(ProfissionalTest, AFailingListStatementReachesTheCallerAndEndsTheLoadersRead)
{
    base();
    // This table gives the reason for ending a link and is part of the statement for the ended
    // links. The statement itself fails, not the handling of a row it returned, and that error is
    // thrown to the caller; in the test above it was logged instead.
    executa(QStringLiteral("drop table nprax061"));
    EXPECT_THROW(cons->CarregaProfissional(ql(kAna), QString(), true, false), db::Error);
    // The exception must not leave the loader's read running, or the next load would start inside
    // it.
    EXPECT_FALSE(dm->ibtConsultas.active());
    // Without lists the professional still loads.
    EXPECT_EQ(cons->CarregaProfissional(ql(kAna), QString(), false, false).nome_prof, ql("ANA"));
}

// ---------------------------------------------------------------------------
// The professionals report cursor

TEST_F(ProfissionalTest, ReportCursorBySelectorAndKindInNameOrder)
{
    base();
    // The columns are establishment, municipality, CPF, key and kind. Names are expected as
    // stored, and a blank sorts before a letter, so the empty name comes first and " CARLA " comes
    // before "ANA". The professional whose name is null appears in no case.
    const struct {
        const char *unidade, *municipio, *cpf, *profId, *tipo;
        QStringList nomes;
    } casos[] = {
        {kUbs, "", "", "", "", {"", "ANA"}},
        {kHospital, "", "", "", "", {"ANA"}},
        {"", "355030", "", "", "", {"", "ANA"}},
        {"", "330455", "", "", "", {" CARLA "}},
        {"", "", "11111111111", "", "", {" CARLA ", "ANA"}},
        {"", "", "", kBruno, "", {"BRUNO  "}},
        // No selector: every professional with a name (an empty one too).
        {"", "", "", "", "", {"", " CARLA ", "ANA", "BRUNO  "}},
        {"", "", "", "", "1", {"", "ANA"}},
        {"", "", "", "", "2", {" CARLA ", "ANA"}},
        {"", "", "", "", "3", {"BRUNO  "}},
        {"", "", "", "", "4", {" CARLA ", "ANA"}},
        {"", "", "", "", "9", {"", " CARLA ", "ANA", "BRUNO  "}},
        // Kind 2 asks for a non-WUX link anywhere, not at the establishment.
        {kUbs, "", "", "", "2", {"ANA"}},
        {kUbs, "", "", "", "3", {}},
        {kRio, "", "", "", "4", {" CARLA "}},
        // Only the first selector given counts.
        {kHospital, "", "22222222222", "", "", {"ANA"}},
        {"", "", "O'NEIL", "", "", {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.unidade) + "/" + c.municipio + "/" + c.cpf + "/" + c.profId + "/" + c.tipo);
        // From the results, kind 1 keeps those with a WUX link, 2 those with a non-WUX link, 3
        // those without links and 4 those whose CPF another professional has too; 9 filters
        // nothing. For Rio, kind 4 gives CARLA alone: ANA, who shares the CPF, is not linked there
        // but still counts as the other holder.
        const bool achou = cons->AbreRlProfissionais(ql(c.unidade), ql(c.municipio), ql(c.cpf), ql(c.profId),
                                                     ql(c.tipo));
        // The opening reports whether there is at least one row. The name with a quote in the CPF
        // gives false and no error, because it is handled as a value.
        EXPECT_EQ(achou, !c.nomes.isEmpty());
        if (!achou) {
            // Nothing left open, the read ended.
            EXPECT_FALSE(cons->qryConsultaRl1.isOpen());
            EXPECT_FALSE(dm->ibtConsultas.active());
            // With no row the cursor is already closed, so there is nothing to walk.
            continue;
        }
        // Reading to the end closes the cursor but leaves the read active, so the next opening has
        // to cope with a read that is still running.
        EXPECT_EQ(nomesDoCursor(), c.nomes);
    }
}

TEST_F(ProfissionalTest, ReportRowIsUntrimmedAndTheEndClosesTheCursorButLeavesTheRead)
{
    base();
    // Kind 3 gives a single row, BRUNO, so the second call of the reader already meets the end.
    ASSERT_TRUE(cons->AbreRlProfissionais(QString(), QString(), QString(), QString(), ql("3")));
    // The reader fills this shared record and returns it. A value put in a field it does not write
    // shows that the record is not cleared for each row.
    cons->InfoRl.info2 = ql("kept");
    const TInfoRl linha = cons->LeRlProfSemVinc();
    // In this row codigo holds the CPF, nome the health-card number and info1 the name, with the
    // blanks at their ends kept.
    EXPECT_EQ(linha.codigo, ql("22222222222"));
    EXPECT_EQ(linha.nome, ql("700000000000002 "));
    EXPECT_EQ(linha.info1, ql("BRUNO  "));
    // Only the three fields are written.
    EXPECT_EQ(linha.info2, ql("kept"));
    // At the end just codigo is emptied; info1 still shows the last professional. A loop must
    // therefore test codigo before it uses the other fields.
    const TInfoRl fim = cons->LeRlProfSemVinc();
    EXPECT_EQ(fim.codigo, QString());
    EXPECT_EQ(fim.info1, ql("BRUNO  "));
    EXPECT_FALSE(cons->qryConsultaRl1.isOpen());
    EXPECT_TRUE(dm->ibtConsultas.active());
    // Another call after the end is allowed and gives the empty code again, although the cursor is
    // closed.
    EXPECT_EQ(cons->LeRlProfSemVinc().codigo, QString());
}

TEST_F(ProfissionalTest, NextProfessionalListsOnlyTheLinksOfTheEstablishmentGiven)
{
    base();
    // The cursor is opened for the hospital in both cases; the argument of the next-row call
    // limits the lists, not the professionals. ANA has one link and one ended link at the
    // hospital. Without an establishment she has two links, because the one with the unknown
    // occupation is left out.
    const struct {
        const char *unidade;
        int vinculos, desligados;
    } casos[] = {
        {kHospital, 1, 1},
        {"", 2, 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.unidade);
        ASSERT_TRUE(cons->AbreRlProfissionais(ql(kHospital), QString(), QString(), QString(), QString()));
        const TProfissional ana = cons->ProximoProfissionalRl(ql(c.unidade));
        EXPECT_EQ(ana.nome_prof, ql("ANA"));
        EXPECT_EQ(ana.Vinculos.size(), c.vinculos);
        EXPECT_EQ(ana.VinculosDesligados.size(), c.desligados);
        // An empty establishment asks for the links of all establishments, so there is no single
        // key to compare with.
        if (*c.unidade) {
            for (const TVinculoProf &v : ana.Vinculos)
                EXPECT_EQ(v.unidade_id, ql(kHospital));
        }
        // Between rows the read must stay active, since the cursor is still open in it.
        EXPECT_TRUE(dm->ibtConsultas.active());
        // At the end: the name empty, the cursor closed and the read ended.
        const TProfissional fim = cons->ProximoProfissionalRl(ql(c.unidade));
        // The name is the end mark here, while prof_id still holds the last professional. This
        // reader also ends the read, which LeRlProfSemVinc leaves to the caller.
        EXPECT_EQ(fim.nome_prof, QString());
        EXPECT_EQ(fim.prof_id, ql(kAna));
        EXPECT_FALSE(cons->qryConsultaRl1.isOpen());
        EXPECT_FALSE(dm->ibtConsultas.active());
    }
}

TEST_F(ProfissionalTest, ProfessionalsSharingACpfWalkedWithTheirLists)
{
    base();
    // Kind 4 gives CARLA and ANA, who share the CPF 11111111111. Neither has an empty name, which
    // the loop below takes as the end.
    ASSERT_TRUE(cons->AbreRlProfissionais(QString(), QString(), QString(), QString(), ql("4")));
    QStringList chaves;
    // Two rows are expected; the limit of five stops the loop if the end is never reported.
    for (int i = 0; i < 5; ++i) {
        const TProfissional p = cons->ProximoProfissionalRl(QString());
        if (p.nome_prof.isEmpty())
            break;
        // Key and number of links go into one flat list, so a single comparison checks the order
        // of the professionals and that each has her own links: one for CARLA and two for ANA.
        chaves << p.prof_id << QString::number(p.Vinculos.size());
    }
    EXPECT_EQ(chaves, (QStringList{ql(kCarla), ql("1"), ql(kAna), ql("2")}));
}

// ---------------------------------------------------------------------------
// History versions

TEST_F(ProfissionalTest, InTheHistoryConsultationTheListsHoldOnlyTheVersionsOfTheCompetence)
{
    // The registry rows are needed as well: the habilitation mark and the entry date checked at
    // the end come from them.
    base();
    // Placeholders: key, volk, name, first month and last month of the version. The link template
    // below takes the establishment, the hours, which stand unquoted as a number, the two months
    // and the date.
    const QString estab = ql("insert into lprax004 (unidade_id, volk, nome_fanta, statusmov, cmpt_ini, cmpt_fim) "
                             "values ('%1', '%2', '%3', '2', '%4', '%5')");
    const QString vinculo =
        ql("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, cg_horaamb, cmpt_ini, "
           "cmpt_fim, dt_hist) values ('%1', 'P000000000000001', '225142', '010101', 'S', %2, '%3', '%4', "
           "date '%5')");
    executa(QStringList{
                ql("insert into lprax018 (prof_id, cpf_prof, nome_prof, cd_pais, cmpt_ini, cmpt_fim, dt_hist) values "
                   "('P000000000000001', '11111111111', 'ANA ANTIGA', '010', '201401', '201412', date '2014-01-15')"),
                ql("insert into nprax026 (cod_cbo, descricao, tp_cbo_saude) values ('225142', 'MEDICO', 'S')"),
                ql("insert into nprax036 (cd_pais, ds_pais) values ('010', 'BRASIL HISTORICO')"),
                estab.arg(ql(kUbs), ql("1234567"), ql("UBS ANTIGA"), ql("201401"), ql("201502")),
                estab.arg(ql(kUbs), ql("1234567"), ql("UBS NOVA"), ql("201503"), ql("999912")),
                // The hospital is not valid in the chosen competence.
                estab.arg(ql(kHospital), ql("7654321"), ql("HOSPITAL"), ql("201401"), ql("201412")),
                vinculo.arg(ql(kUbs), ql("10"), ql("201401"), ql("201504"), ql("2014-01-15")),
                vinculo.arg(ql(kUbs), ql("20"), ql("201505"), ql("999912"), ql("2015-05-20")),
                vinculo.arg(ql(kHospital), ql("30"), ql("201401"), ql("999912"), ql("2014-01-15")),
            },
            true);

    // In 201505 the health centre counts with its version from 201503, UBS NOVA. Of its two links
    // the first ended in 201504, one month too early, and the second starts in that very month, so
    // the first month is part of the period. The hospital link is valid, but the hospital ended in
    // 201412, so that link is dropped too and one remains.
    historico("201505");
    const TProfissional p = cons->CarregaProfissional(ql(kAna), QString(), true, false);
    // The row by key alone; its history fields are read.
    EXPECT_EQ(p.nome_prof, ql("ANA ANTIGA"));
    // This version ended in 201412 and does not cover 201505, yet it is returned: the competence
    // limits the lists, not the professional.
    EXPECT_EQ(p.cmpt_ini, ql("201401"));
    EXPECT_EQ(p.cmpt_fim, ql("201412"));
    EXPECT_EQ(p.dt_hist, ql("15/01/2014"));
    // The registry holds BRASIL for the same code, so the longer name shows that the history
    // country table was read.
    EXPECT_EQ(p.nome_pais, ql("BRASIL HISTORICO"));
    ASSERT_EQ(p.Vinculos.size(), 1);
    const TVinculoProf &v = p.Vinculos[0];
    EXPECT_EQ(v.cg_horaamb, ql("20"));
    EXPECT_EQ(v.VolkNomeFanta, ql("1234567-UBS NOVA"));
    EXPECT_EQ(v.cmpt_ini, ql("201505"));
    EXPECT_EQ(v.cmpt_fim, ql("999912"));
    EXPECT_EQ(v.dt_hist, ql("20/05/2015"));
    // The link code and the entry date are read from the registry.
    EXPECT_EQ(v.st_habilitado, ql("S"));
    EXPECT_EQ(v.dt_entrada, ql("10/02/2014"));
    // The registry has an ended link for ANA, and it must not show up in the history consultation.
    EXPECT_EQ(p.VinculosDesligados.size(), 0);
}

// ---------------------------------------------------------------------------
// Readers over the packet rows of a movement file

namespace {

// A packet row as the readers expect it: the field at an index names the value at the same index.
// The method adiciona keeps both lists in step; code that removes a column must remove the same
// index from both.
struct Pacote {
    QList<packet::Field> campos;
    packet::Row linha;
    void adiciona(const char *nome, const QVariant &valor)
    {
        packet::Field f;
        f.name = QString::fromLatin1(nome);
        campos << f;
        linha << valor;
    }
};

} // namespace

TEST_F(ProfissionalTest, ReadersTakeAPacketRowLikeAQueryRow)
{
    // The readers look up country names and the habilitation mark even for a packet row, so the
    // tables have to be filled although the rows come from memory.
    base();
    // A professional of a file of an older version: no health-card
    // correction mark.
    Pacote prof;
    // The order matters further down, where nome_mae is removed by its index 4. Two columns are
    // left out: st_cns_corrigido, which the reader accepts as missing, and nome_pais, which it
    // takes from the country table.
    for (const char *coluna :
         {"prof_id", "cpf_prof", "pispasep", "nome_prof", "nome_mae", "data_nasc", "cod_mun", "sexo", "num_livro",
          "num_folha", "num_termo", "codorgemis", "data_emiss", "num_ident", "sigla_est", "dtemiident", "data_entra",
          "ctps_numer", "serie", "sigestctps", "dtemisctps", "logradouro", "numero", "complement", "bairrodist",
          "cod_cep", "sigla_uf", "codescolar", "cod_certid", "ind_nacio", "nome_carto", "cod_banco", "cd_pais",
          "co_pais_resid", "num_agenc", "conta_cc", "cod_cns", "d_tercqaj", "status", "data_atu", "usuario",
          "cd_raca", "co_etnia", "nome_pai", "telefone", "cd_tp_logr", "portaria", "dt_natur", "no_email",
          "nu_carteira_hab", "uf_carteira_hab", "dt_emis_carteira_hab", "st_nmprof_cadwux", "cod_mun_res", "uf_res",
          "statusmov"}) {
        // Each column holds its own name and a blank, so a value read into the wrong field or left
        // untrimmed shows at once. Two columns need real values: data_nasc a date to be formatted
        // and cd_pais a code that the country table knows.
        QVariant valor = QString::fromLatin1(coluna) + QLatin1Char(' ');
        if (QLatin1String(coluna) == QLatin1String("data_nasc"))
            valor = QDate(1980, 5, 2);
        else if (QLatin1String(coluna) == QLatin1String("cd_pais"))
            valor = ql("020");
        prof.adiciona(coluna, valor);
    }
    TProfissional p;
    // An entry put in beforehand shows that the reader clears the lists of the record it fills, so
    // old links cannot stay with a new professional.
    p.Vinculos.append(TVinculoProf());
    cons->LeProfissional(TCampos(prof.campos, prof.linha), p);
    EXPECT_EQ(p.prof_id, ql("prof_id"));
    EXPECT_EQ(p.prof_idNovo, ql("prof_id"));
    EXPECT_EQ(p.nome_mae, ql("nome_mae"));
    EXPECT_EQ(p.data_nasc, ql("02/05/1980"));
    EXPECT_EQ(p.statusmov, ql("statusmov"));
    // The packet carries the code 020 and no name, so ARGENTINA can come just from the country
    // table.
    EXPECT_EQ(p.nome_pais, ql("ARGENTINA"));
    EXPECT_EQ(p.st_cns_corrigido, QString());
    EXPECT_TRUE(p.Vinculos.isEmpty());

    // Any other column missing is an error.
    Pacote semMae = prof;
    // Makes sure that index 4 is still nome_mae; a column added earlier in the list would
    // otherwise make the test remove another one.
    ASSERT_EQ(semMae.campos[4].name, ql("nome_mae"));
    semMae.campos.removeAt(4);
    semMae.linha.removeAt(4);
    // No statement fails here: the error comes from asking the row for a column it does not have,
    // and it has the same type as a database error.
    EXPECT_THROW(cons->LeProfissional(TCampos(semMae.campos, semMae.linha), p), db::Error);

    // A link without the join: no joined values, the marks "2" when empty.
    Pacote vinc;
    for (const char *coluna : {"unidade_id", "prof_id", "cod_cbo", "nu_cnpj_det_vinc", "cghoraoutr", "cg_horaamb",
                               "conselhoid", "n_registro", "sg_uf_crm", "usuario", "statusmov", "data_atu",
                               "cghorahosp", "tp_wux_nao_wux"})
        vinc.adiciona(coluna, QString::fromLatin1(coluna));
    vinc.adiciona("ind_vinc", ql("010101"));
    // A single blank is trimmed to nothing and then counts as empty, which gives "2".
    vinc.adiciona("tp_preceptor", ql(" "));
    vinc.adiciona("tp_residente", ql("1"));
    TVinculoProf v;
    // With false the reader does not ask for the joined columns, which this packet lacks, and
    // leaves their fields empty.
    cons->LeVinculoProf(TCampos(vinc.campos, vinc.linha), false, v);
    EXPECT_EQ(v.unidade_id, ql("unidade_id"));
    EXPECT_EQ(v.cghorahosp, ql("cghorahosp"));
    EXPECT_EQ(v.tp_preceptor, ql("2"));
    EXPECT_EQ(v.tp_residente, ql("1"));
    // Looked up from ind_vinc 010101 even without the join, so ind_vinc needs a real code here and
    // not its own column name.
    EXPECT_EQ(v.st_habilitado, ql("S"));
    EXPECT_EQ(v.VolkNomeFanta, QString());
    EXPECT_EQ(v.DescricaoCbo, QString());
    EXPECT_EQ(v.DescricaoConselho, QString());
    EXPECT_EQ(v.StatusMovEst, QString());
    EXPECT_EQ(v.tp_cbo_saude, QString());
    EXPECT_EQ(v.dt_entrada, QString());
    EXPECT_TRUE(v.Inalterado);

    // Justifications with and without their sequence (the log rows).
    Pacote just;
    for (const char *coluna : {"unidade_id", "prof_id", "fl_artigo_port", "ds_justificativa", "co_mun_gestor",
                               "ind_gestor", "usuario"})
        just.adiciona(coluna, QString::fromLatin1(coluna) + QLatin1Char(' '));
    just.adiciona("data_atu", QDateTime(QDate(2015, 3, 10), QTime(0, 0)));
    // The sequence is a number in the row and text in the record: 7 becomes "7".
    just.adiciona("sq_justificativa", 7);
    TJustificativaProf j;
    // The packet does have the sequence column; the argument decides whether it is read, so the
    // field stays empty here and is filled by the second call on the same row.
    cons->LeJustificativaProf(TCampos(just.campos, just.linha), false, j);
    EXPECT_EQ(j.ds_justificativa, ql("ds_justificativa"));
    EXPECT_EQ(j.data_atu, ql("10/03/2015"));
    EXPECT_EQ(j.sq_justificativa, QString());
    EXPECT_TRUE(j.Inalterado);
    cons->LeJustificativaProf(TCampos(just.campos, just.linha), true, j);
    EXPECT_EQ(j.sq_justificativa, ql("7"));
}

TEST_F(ProfissionalTest, JustificationReadFromTheRegistry)
{
    base();
    // The query is opened directly by the test, so the test also begins the read, closes the query
    // and then ends the read, in that order.
    ASSERT_TRUE(dm->ReiniciaConsulta(true));
    db::Query &q = cons->qryConsulta2;
    // This query object belongs to cons and is borrowed here, so it must be closed again before
    // anything else uses it.
    q.setSql(QStringLiteral("select * from lprax074"));
    q.open();
    ASSERT_FALSE(q.eof());
    TJustificativaProf j;
    // The registry table carries no sequence.
    EXPECT_THROW(cons->LeJustificativaProf(TCampos(q), true, j), db::Error);
    cons->LeJustificativaProf(TCampos(q), false, j);
    q.close();
    dm->ReiniciaConsulta(false);
    // The query is closed by now; the record holds its own values and does not depend on it.
    EXPECT_EQ(j.unidade_id, ql(kUbs));
    EXPECT_EQ(j.prof_id, ql(kAna));
    EXPECT_EQ(j.fl_artigo_port, ql("3"));
    EXPECT_EQ(j.ds_justificativa, ql("MAIS DE CINCO"));
    EXPECT_EQ(j.co_mun_gestor, ql("355030"));
    EXPECT_EQ(j.ind_gestor, ql("3"));
    EXPECT_TRUE(j.Inalterado);
}
