// Reception units, psychosocial care, residential regime, evaluations,
// administration contracts and opening hours of the establishment being
// loaded: their readers with the national look-ups, the regional units,
// the preset list lengths and the history consultation.
#include "SatelitesFixture.h"

#include "uCampos.h"
#include "uDmMain.h"

// Adds to the satellite fixture the national rows that reception units refer to. Tests write their
// own satellite rows, then call carrega with the list, its preset length and the loader to run.
class AcolhimentoTest : public SatelitesTest {
protected:
    void SetUp() override
    {
        SatelitesTest::SetUp();
        // Some names are stored with blanks around them and others without, so the expected texts
        // show that the readers trim.
        executa(QStringList{
            QStringLiteral("insert into nprax087 (nu_cnpj_ong, no_razao_social_ong, no_fantasia_ong) values "
                           "('44555666000177', ' ASSOCIACAO VIDA ', 'VIDA')"),
            QStringLiteral("insert into nprax082 (volk, nome_fanta) values ('7000001', ' CAPS CENTRO ')"),
            QStringLiteral("insert into nprax082 (volk, nome_fanta) values ('7000002', 'UBS NORTE')"),
            QStringLiteral("insert into nprax082 (volk, nome_fanta) values ('7000003', 'HOSPITAL GERAL')"),
        });
    }

    // A reception unit of the establishment whose responsible professional
    // is ANA (link of 38 hours).
    static QString unidade(int sq, const char *nome, const char *ong, const char *volkRef)
    {
        // The first arg puts the number in %1; the three-text arg then fills %2 to %4 in one pass,
        // so a percent sign in a name would not be taken for a marker. The blanks around %2 are
        // deliberate test data: a reader has to return the name without them.
        return QStringLiteral(
                   "insert into lprax082 (unidade_id, sq_acolhimento, no_acolhimento, nu_acolhimento, "
                   "tp_acolhimento, no_logradouro, ds_complemento, nu_logradouro, no_bairro, co_municipio, co_cep, "
                   "co_ddd, nu_telefone, tp_estrutura, st_parceria_ong, nu_cnpj_ong, nu_vagas, dt_ativacao, "
                   "co_profissional_wux, co_cbo, tp_wux_nao_wux, ind_vinculacao, co_volk_referencia, "
                   "st_unidade_regional, data_atu, usuario) values ('3550301234567', %1, ' %2 ', '0011234567', "
                   "'1', 'RUA A', 'FUNDOS', '10', 'CENTRO', '3550308', '01001000', '011', '33334444', '1', 'S', "
                   "'%3', 12, date '2015-02-01', 'P000000000000001', '225142', 'S', '010101', '%4', 'N', "
                   "timestamp '2015-03-10 08:30:00', ' ADMIN ')")
            .arg(sq)
            .arg(ql(nome), ql(ong), ql(volkRef));
    }
};

TEST_F(AcolhimentoTest, ReceptionUnitIsReadTrimmedWithItsLookedUpTexts)
{
    executa(QStringList{unidade(1, "ACOL A", "44555666000177", "7000001")});
    // carrega returns a reference into cons->Estabelecimento, not a copy. The next carrega
    // replaces the whole establishment, so elements taken from it must be checked before that.
    const QList<TUnidadeAcolhimento> &l =
        carrega(&TEstabelecimento::UnidadesAcolhimento, 1, &TdmConsultas::CarregaUnidadesAcolhimento);
    ASSERT_EQ(l.size(), 1);
    const TUnidadeAcolhimento &u = l[0];
    EXPECT_EQ(u.unidade_id, ql(kUnidade));
    EXPECT_EQ(u.sq_acolhimento, ql("1"));
    EXPECT_EQ(u.no_acolhimento, ql("ACOL A"));
    EXPECT_EQ(u.nu_acolhimento, ql("0011234567"));
    EXPECT_EQ(u.co_municipio, ql("3550308"));
    EXPECT_EQ(u.nu_cnpj_ong, ql("44555666000177"));
    // The comparison is exact, and the two blanks before the slash belong to the expected text.
    EXPECT_EQ(u.NomeOng, ql("ASSOCIACAO VIDA  / VIDA"));
    EXPECT_EQ(u.nu_vagas, ql("12"));
    EXPECT_EQ(u.dt_ativacao, ql("01/02/2015"));
    // The insert does not name this column, so it is NULL and has to come out as an empty text.
    EXPECT_EQ(u.dt_desativacao, QString());
    EXPECT_EQ(u.nome_prof, ql("ANA"));
    EXPECT_EQ(u.cpf_prof, ql("11111111111"));
    EXPECT_EQ(u.cod_cns, ql("700000000000001"));
    EXPECT_EQ(u.no_email, ql("ana@x"));
    EXPECT_EQ(u.telefone, ql("1133334444"));
    // The hours come from the professional's lprax021 link: 20 + 10 + 8 = 38.
    EXPECT_EQ(u.CargaHorariaTotal, ql("38"));
    EXPECT_EQ(u.DescricaoCbo, ql("225142 - MEDICO DE FAMILIA"));
    EXPECT_EQ(u.co_volk_referencia, ql("7000001"));
    EXPECT_EQ(u.NomeVolkReferencia, ql("CAPS CENTRO"));
    EXPECT_EQ(u.data_atu, ql("10/03/2015 08:30:00"));
    EXPECT_EQ(u.usuario, ql("ADMIN"));
    // The validity fields stay empty when reading the registry; the history test below expects
    // them filled.
    EXPECT_TRUE(u.cmpt_ini.isEmpty() && u.cmpt_fim.isEmpty() && u.dt_hist.isEmpty());
    EXPECT_TRUE(u.Inalterado);
}

// Look-ups that find nothing leave their texts empty.
TEST_F(AcolhimentoTest, MissingNgoEstablishmentOrLinkGiveEmptyTexts)
{
    // Neither key has a row in the national tables, and the changed ind_vinculacao no longer
    // matches the lprax021 link, so three look-ups fail in a single load.
    executa(QStringList{
        unidade(1, "ACOL A", "99999999000199", "7999999"),
        QStringLiteral("update lprax082 set ind_vinculacao = '999999'"),
    });
    const QList<TUnidadeAcolhimento> &l =
        carrega(&TEstabelecimento::UnidadesAcolhimento, 1, &TdmConsultas::CarregaUnidadesAcolhimento);
    EXPECT_EQ(l[0].NomeOng, QString());
    EXPECT_EQ(l[0].NomeVolkReferencia, QString());
    EXPECT_EQ(l[0].CargaHorariaTotal, QString());
    // Shows that the unit itself was read, so the empty texts above come from the look-ups and not
    // from a row that was never loaded.
    EXPECT_EQ(l[0].no_acolhimento, ql("ACOL A"));

    // The link found, one of its hours missing: no total either.
    executa(QStringList{QStringLiteral("update lprax082 set ind_vinculacao = '010101'"),
                        QStringLiteral("update lprax021 set cghoraoutr = null")});
    EXPECT_EQ(carrega(&TEstabelecimento::UnidadesAcolhimento, 1, &TdmConsultas::CarregaUnidadesAcolhimento)[0]
                  .CargaHorariaTotal,
              QString());
    // With the hour back, the total is 38 again, which proves that the NULL alone had emptied it
    // and not the restored link.
    executa(QStringLiteral("update lprax021 set cghoraoutr = 8"));
    EXPECT_EQ(carrega(&TEstabelecimento::UnidadesAcolhimento, 1, &TdmConsultas::CarregaUnidadesAcolhimento)[0]
                  .CargaHorariaTotal,
              ql("38"));

    // Keys longer than their columns (a movement file's row may carry them)
    // find nothing either.
    ASSERT_TRUE(dm->ReiniciaConsulta(true));
    // The searches return their result in different ways, some in a text and one in a record, so
    // each is wrapped to take a key and give back a text. The first two keys are stored ones with
    // a 0 added: 70000010 cut to seven digits would be 7000001 and find CAPS CENTRO, so a key
    // silently cut to its column's width would show.
    const struct {
        const char *nome;
        std::function<QString(TdmConsultas &, const QString &)> busca;
        const char *chave;
    } longas[] = {
        {"ong", [](TdmConsultas &c, const QString &k) { QString s; c.BuscaNomeOng(k, s); return s; },
         "445556660001770"},
        {"estabelecimento nacional",
         [](TdmConsultas &c, const QString &k) { QString s; c.BuscaNomeEstabNacional(k, s); return s; }, "70000010"},
        {"caps",
         [](TdmConsultas &c, const QString &k) {
             // A fresh record for each call, so an empty name cannot be left over from an earlier
             // search.
             TRegimeResidencial r;
             c.BuscaCapsReferencia(k, r);
             return r.NomeCapsReferencia;
         },
         "70000010"},
        {"empresa", [](TdmConsultas &c, const QString &k) { QString s; c.BuscaNomeEmpresaAdm(k, s); return s; },
         "556667770001880"},
        {"natureza",
         [](TdmConsultas &c, const QString &k) { QString s; c.BuscaNaturezaJuridicaEmpresaAdm(k, s); return s; },
         "556667770001880"},
    };
    for (const auto &c : longas) {
        // Names the failing search in the report, since the five share one assertion.
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.busca(*cons, ql(c.chave)), QString());
    }
    dm->ReiniciaConsulta(false);
}

// Ordered by name; rows beyond the preset length are not read, elements
// beyond the rows keep what they held.
TEST_F(AcolhimentoTest, ReceptionUnitsFillThePresetElementsInNameOrder)
{
    // Inserted as B, A, C, so neither the insertion order nor sq_acolhimento gives the expected A,
    // B. With two preset elements ACOL C is left out.
    executa(QStringList{unidade(1, "ACOL B", "", ""), unidade(2, "ACOL A", "", ""), unidade(3, "ACOL C", "", "")});
    const QList<TUnidadeAcolhimento> &dois =
        carrega(&TEstabelecimento::UnidadesAcolhimento, 2, &TdmConsultas::CarregaUnidadesAcolhimento);
    ASSERT_EQ(dois.size(), 2);
    EXPECT_EQ(dois[0].no_acolhimento, ql("ACOL A"));
    EXPECT_EQ(dois[1].no_acolhimento, ql("ACOL B"));

    // Leaves ACOL B alone, one row for two elements.
    executa(QStringLiteral("delete from lprax082 where sq_acolhimento > 1"));
    // Done by hand instead of through carrega, which empties the establishment and runs the loader
    // in one go and leaves no moment to put ANTERIOR into the second element.
    cons->Estabelecimento = TEstabelecimento();
    cons->Estabelecimento.unidade_id = ql(kUnidade);
    cons->Estabelecimento.UnidadesAcolhimento.resize(2);
    cons->Estabelecimento.UnidadesAcolhimento[1].no_acolhimento = ql("ANTERIOR");
    ASSERT_TRUE(dm->ReiniciaConsulta(true));
    cons->CarregaUnidadesAcolhimento();
    dm->ReiniciaConsulta(false);
    EXPECT_EQ(cons->Estabelecimento.UnidadesAcolhimento[0].no_acolhimento, ql("ACOL B"));
    EXPECT_EQ(cons->Estabelecimento.UnidadesAcolhimento[1].no_acolhimento, ql("ANTERIOR"));
}

TEST_F(AcolhimentoTest, RegionalUnitsOfReceptionCarryTheirUnitsName)
{
    // The municipalities of unit 1 are inserted in descending order and unit 2 comes last, so the
    // expected list cannot arise from insertion order.
    executa(QStringList{
        unidade(1, "ACOL B", "", ""),
        unidade(2, "ACOL A", "", ""),
        QStringLiteral("insert into lprax083 (unidade_id, sq_acolhimento, co_municipio, usuario) values "
                       "('3550301234567', 1, '3550309', 'ADMIN')"),
        QStringLiteral("insert into lprax083 (unidade_id, sq_acolhimento, co_municipio) values ('3550301234567', 1, "
                       "'3550308')"),
        QStringLiteral("insert into lprax083 (unidade_id, sq_acolhimento, co_municipio) values ('3550301234567', 2, "
                       "'3550307')"),
    });
    const QList<TUnidRegional_Unid_Acol> &l = carrega(&TEstabelecimento::UnidRegionaisAcolhimento, 3,
                                                      &TdmConsultas::CarregaUnidRegionaisAcolhimento);
    QStringList lidos;
    for (const TUnidRegional_Unid_Acol &r : l) {
        // One text per row lets a single comparison check fields and order together. The first two
        // rows have no usuario and end with a bare bar.
        lidos << r.sq_acolhimento + '|' + r.no_acolhimento + '|' + r.co_municipio + '|' + r.usuario;
        EXPECT_TRUE(r.Inalterado);
    }
    // Ordered by the unit's name and then by municipality: unit 2 comes first because it is ACOL
    // A.
    EXPECT_EQ(lidos, (QStringList{"2|ACOL A|3550307|", "1|ACOL B|3550308|", "1|ACOL B|3550309|ADMIN"}));
}

// The regional units are selected by establishment alone: every element
// carries all of them.
TEST_F(AcolhimentoTest, PsychosocialCareAndResidentialRegimeCarryEveryRegionalUnit)
{
    QStringList linhas{
        QStringLiteral("insert into lprax084 (unidade_id, tp_estrutura, st_parceria_ong, nu_cnpj_ong, "
                       "nu_vagas_acol_notur, co_profissional_wux, co_cbo, tp_wux_nao_wux, ind_vinculacao, "
                       "co_volk_referencia, st_unidade_regional) values ('3550301234567', '1', 'S', "
                       "'44555666000177', ' 4 ', 'P000000000000001', '225142', 'S', '010101', '7000001', 'S')"),
        QStringLiteral("insert into lprax086 (unidade_id, tp_modulo, nu_vagas_existentes, nu_vagas_wux, "
                       "dt_ativacao, co_profissional_wux, co_cbo, tp_wux_nao_wux, ind_vinculacao, "
                       "co_volk_caps_ref, co_prof_wux_caps_ref, co_cbo_caps_ref, tp_wux_nao_wux_caps_ref, "
                       "ind_vinculacao_caps_ref, co_volk_unid_basica_ref, co_volk_hosp_geral_ref, "
                       "st_unidade_regional) values ('3550301234567', '2', '10', '8', '01/02/2015', "
                       "'P000000000000001', '225142', 'S', '010101', '7000001', 'P000000000000009', '225142', "
                       "'S', '010102', '7000002', '7000003', 'S')"),
        QStringLiteral("insert into nprax088 (volk, nome_fanta, co_cpf, no_profissional, ch_total, co_cns, "
                       "no_email, nu_telefone) values ('7000001', ' CAPS CENTRO ', '99988877766', ' BEATRIZ ', "
                       "'40', '700000000000009', 'bia@x', '1144445555')"),
    };
    // Each municipality goes into both tables, lprax085 for psychosocial care and lprax087 for the
    // residential regime.
    for (const char *mun : {"3550307", "3550308", "3550309"}) {
        linhas << QStringLiteral("insert into lprax085 (unidade_id, co_municipio) values ('3550301234567', '%1')")
                      .arg(ql(mun));
        linhas << QStringLiteral("insert into lprax087 (unidade_id, co_municipio) values ('3550301234567', '%1')")
                      .arg(ql(mun));
    }
    executa(linhas);

    const QList<TAtencaoPsicossocial> &psico =
        carrega(&TEstabelecimento::AtencaoPsicossocial, 1, &TdmConsultas::CarregaAtencaoPsicossocial);
    const TAtencaoPsicossocial &a = psico[0];
    EXPECT_EQ(a.NomeOng, ql("ASSOCIACAO VIDA  / VIDA"));
    EXPECT_EQ(a.nu_vagas_acol_notur, ql("4"));
    EXPECT_EQ(a.CargaHorariaTotal, ql("38"));
    EXPECT_EQ(a.DescricaoCbo, ql("225142 - MEDICO DE FAMILIA"));
    EXPECT_EQ(a.NomeVolkReferencia, ql("CAPS CENTRO"));
    EXPECT_EQ(a.nome_prof, ql("ANA"));
    EXPECT_TRUE(a.Inalterado);
    QStringList municipios;
    for (const TUnidRegional_Aten_Psico &r : a.UnidadesRegionais) {
        municipios << r.co_municipio;
        EXPECT_TRUE(r.Inalterado);
    }
    // Sorted here because the order in which the loader lists these units is not part of what is
    // tested.
    municipios.sort();
    EXPECT_EQ(municipios, (QStringList{"3550307", "3550308", "3550309"}));

    // This load replaces the establishment, so psico and the element taken from it must not be
    // used from here on.
    const QList<TRegimeResidencial> &regime =
        carrega(&TEstabelecimento::RegimeResidencial, 1, &TdmConsultas::CarregaRegimeResidencial);
    const TRegimeResidencial &r = regime[0];
    EXPECT_EQ(r.tp_modulo, ql("2"));
    EXPECT_EQ(r.dt_ativacao, ql("01/02/2015"));
    EXPECT_EQ(r.DescricaoCbo, ql("225142 - MEDICO DE FAMILIA"));
    EXPECT_EQ(r.CargaHorariaTotal, ql("38"));
    EXPECT_EQ(r.NomeCapsReferencia, ql("CAPS CENTRO"));
    // The reference centre's professional is described by the nprax088 row. His key
    // P000000000000009 has no lprax018 row, so these texts cannot come from the registry's
    // professionals.
    EXPECT_EQ(r.CpfProfCapsReferencia, ql("99988877766"));
    EXPECT_EQ(r.NomeProfCapsReferencia, ql("BEATRIZ"));
    // The 40 is the ch_total stored for the reference centre, whereas the 38 above is added up
    // from the responsible professional's own link.
    EXPECT_EQ(r.CargaHorariaCapsReferencia, ql("40"));
    EXPECT_EQ(r.CnsProfCapsReferencia, ql("700000000000009"));
    EXPECT_EQ(r.EmailCapsReferencia, ql("bia@x"));
    EXPECT_EQ(r.TelefoneCapsReferencia, ql("1144445555"));
    EXPECT_EQ(r.co_prof_wux_caps_ref, ql("P000000000000009"));
    EXPECT_EQ(r.ind_vinculacao_caps_ref, ql("010102"));
    EXPECT_EQ(r.DescricaoCboCapsReferencia, ql("225142 - MEDICO DE FAMILIA"));
    // Three codes of the same row lead to three names: 7000001 to CAPS CENTRO, 7000002 to UBS
    // NORTE and 7000003 to HOSPITAL GERAL. Distinct names show a swapped code.
    EXPECT_EQ(r.NomeUnidBasicaReferencia, ql("UBS NORTE"));
    EXPECT_EQ(r.NomeHospGeralReferencia, ql("HOSPITAL GERAL"));
    EXPECT_EQ(r.UnidadesRegionais.size(), 3);
    EXPECT_TRUE(r.Inalterado);

    // A reference centre missing from the national list leaves its texts
    // empty.
    executa(QStringLiteral("update lprax086 set co_volk_caps_ref = '7999999'"));
    const TRegimeResidencial &semCaps =
        carrega(&TEstabelecimento::RegimeResidencial, 1, &TdmConsultas::CarregaRegimeResidencial)[0];
    // The code read from the row stays even though nothing was found for it.
    EXPECT_EQ(semCaps.co_volk_caps_ref, ql("7999999"));
    // Joined texts equal an empty one only if each of them is empty, so one check covers the seven
    // fields.
    EXPECT_EQ(semCaps.NomeCapsReferencia + semCaps.CpfProfCapsReferencia + semCaps.NomeProfCapsReferencia +
                  semCaps.CargaHorariaCapsReferencia + semCaps.CnsProfCapsReferencia +
                  semCaps.EmailCapsReferencia + semCaps.TelefoneCapsReferencia,
              QString());
}

TEST_F(AcolhimentoTest, EvaluationsReadTheirDescriptionsAndCarryTheLoadedMark)
{
    // The classification is keyed by evaluation and class together, 01 and 02, so both codes must
    // match for BOM to be found.
    executa(QStringList{
        QStringLiteral("insert into nprax099 (co_avaliacao, ds_avaliacao) values ('01', ' PNASS ')"),
        QStringLiteral("insert into nprax100 (co_avaliacao, co_classificacao, ds_classificacao) values ('01', '02', "
                       "' BOM ')"),
        QStringLiteral("insert into lprax091 (unidade_id, co_avaliacao, co_classificacao, dt_avaliacao, data_atu, "
                       "usuario) values ('3550301234567', '01', '02', date '2015-05-04', date '2015-05-05', 'ADMIN')"),
    });
    const TAvaliacao &a = carrega(&TEstabelecimento::Avaliacoes, 1, &TdmConsultas::CarregaAvaliacoes)[0];
    EXPECT_EQ(a.co_avaliacao + '|' + a.co_classificacao + '|' + a.dt_avaliacao + '|' + a.data_atu + '|' + a.usuario +
                  '|' + a.ds_avaliacao + '|' + a.ds_classificacao,
              ql("01|02|04/05/2015|05/05/2015|ADMIN|PNASS|BOM"));
    // Loaded: the editor journals its removal.
    EXPECT_TRUE(a.Inalterado);

    // Without the flag the reader leaves data_atu empty.
    db::Query q(&dm->ibDbMain, &dm->ibtConsultas);
    // The query was built on ibtConsultas, so it is opened and closed between the two
    // ReiniciaConsulta calls, as the loaders run in carrega.
    ASSERT_TRUE(dm->ReiniciaConsulta(true));
    // LeAvaliacao is called directly here, without its loader, so the query has to supply the two
    // descriptions itself.
    q.setSql(QStringLiteral("select a.*, b.ds_avaliacao, c.ds_classificacao from lprax091 a "
                            "left join nprax099 b on b.co_avaliacao = a.co_avaliacao "
                            "left join nprax100 c on c.co_avaliacao = a.co_avaliacao "
                            "and c.co_classificacao = a.co_classificacao"));
    q.open();
    TAvaliacao semData;
    // Preset so that the empty text expected below proves that the reader clears the field and
    // does not merely leave it alone.
    semData.data_atu = ql("ANTES");
    cons->LeAvaliacao(TCampos(q), semData, false);
    EXPECT_EQ(semData.data_atu, QString());
    EXPECT_EQ(semData.dt_avaliacao, ql("04/05/2015"));
    q.close();
    dm->ReiniciaConsulta(false);
}

TEST_F(AcolhimentoTest, AdministrationContractsNameTheirCompanyAndItsLegalNature)
{
    // The second contract names a company with no nprax101 row. It starts in 2014 but is inserted
    // last, so it also tests the ordering.
    executa(QStringList{
        QStringLiteral("insert into nprax101 (nu_cnpj_adm, no_empresarial, co_natureza_jur) values "
                       "('55666777000188', ' GESTORA SAUDE ', '2011')"),
        QStringLiteral("insert into nprax085 (co_natureza_jur, ds_natureza_jur) values ('2011', 'EMPRESA PUBLICA')"),
        QStringLiteral("insert into lprax092 (nu_cnpj_adm, unidade_id, dt_vigencia_inicial, dt_vigencia_final, "
                       "fl_tipo_contrato, data_atu, usuario) values ('55666777000188', '3550301234567', "
                       "date '2015-03-01', date '2016-02-28', '1', date '2015-03-02', 'ADMIN')"),
        QStringLiteral("insert into lprax092 (nu_cnpj_adm, unidade_id, dt_vigencia_inicial, fl_tipo_contrato) values "
                       "('99999999000199', '3550301234567', date '2014-01-01', '2')"),
    });
    const QList<THistoricoContratos> &l =
        carrega(&TEstabelecimento::HistoricoContratos, 2, &TdmConsultas::CarregaContratosAdm);
    ASSERT_EQ(l.size(), 2);
    // Ordered by the start of the contract.
    EXPECT_EQ(l[0].nu_cnpj_adm, ql("99999999000199"));
    EXPECT_EQ(l[0].NomeEmpresaAdm, QString());
    // The text is built from the code's first three digits, a dash, its last digit, " - " and the
    // description. With code and description empty, the dash and the separator remain and give "-
    // - ".
    EXPECT_EQ(l[0].NaturezaJuridicaEmpresaAdm, ql("- - "));
    const THistoricoContratos &c = l[1];
    EXPECT_EQ(c.dt_vigencia_inicial + '|' + c.dt_vigencia_final + '|' + c.fl_tipo_contrato + '|' + c.data_atu + '|' +
                  c.usuario,
              ql("01/03/2015|28/02/2016|1|02/03/2015|ADMIN"));
    EXPECT_EQ(c.NomeEmpresaAdm, ql("GESTORA SAUDE"));
    // Code 2011 is shown as 201-1, followed by its description.
    EXPECT_EQ(c.NaturezaJuridicaEmpresaAdm, ql("201-1 - EMPRESA PUBLICA"));
    // Contracts are expected without the loaded mark that evaluations carry; code that relies on
    // the mark has to tell the two lists apart.
    EXPECT_FALSE(c.Inalterado);
}

TEST_F(AcolhimentoTest, OpeningHoursByDayAndStart)
{
    QStringList linhas;
    // Written in the reverse of the expected order. Both rows of day 1 start at different hours,
    // so the second sort key is tested too.
    for (const char *h : {"2|13:00|18:00", "1|13:00|17:00", "1|07:00|12:00"}) {
        const QStringList p = ql(h).split(u'|');
        linhas << QStringLiteral("insert into lprax098 (unidade_id, co_dia_semana, hr_inicio_atendimento, "
                                 "hr_fim_atendimento) values ('3550301234567', '%1', '%2', '%3')")
                      .arg(p[0], p[1], p[2]);
    }
    executa(linhas);
    QStringList lidos;
    // The loop runs over the list inside cons->Estabelecimento, which outlives it.
    for (const THorarioFuncionamento &h :
         carrega(&TEstabelecimento::HorariosFuncionamento, 3, &TdmConsultas::CarregaHorariosFuncionamento))
        lidos << h.co_dia_semana + '|' + h.hr_inicio_atendimento + '|' + h.hr_fim_atendimento;
    EXPECT_EQ(lidos, (QStringList{"1|07:00|12:00", "1|13:00|17:00", "2|13:00|18:00"}));
}

// In the history consultation a reception unit is listed only when its own
// version and its professional's are valid in the competence; the national
// tables, which only the registry holds, are still read there.
TEST_F(AcolhimentoTest, HistoryListsUnitsWhoseProfessionalIsValidInTheCompetence)
{
    // Both units are valid until 999912, but BRUNO's own version ends in 201502, so only the
    // professional's validity can drop ACOL B. The last argument sends these rows to the history
    // database.
    executa(QStringList{
                QStringLiteral("insert into nprax026 (cod_cbo, descricao) values ('225142', 'MEDICO DE FAMILIA')"),
                QStringLiteral("insert into lprax018 (prof_id, nome_prof, cmpt_ini, cmpt_fim) values "
                               "('P000000000000001', 'ANA', '201501', '999912')"),
                QStringLiteral("insert into lprax018 (prof_id, nome_prof, cmpt_ini, cmpt_fim) values "
                               "('P000000000000002', 'BRUNO', '201501', '201502')"),
                QStringLiteral("insert into lprax082 (unidade_id, sq_acolhimento, no_acolhimento, "
                               "co_profissional_wux, co_cbo, nu_cnpj_ong, co_volk_referencia, cmpt_ini, cmpt_fim, "
                               "dt_hist) values ('3550301234567', 1, 'ACOL A', 'P000000000000001', '225142', "
                               "'44555666000177', '7000001', '201501', '999912', date '2015-01-10')"),
                QStringLiteral("insert into lprax082 (unidade_id, sq_acolhimento, no_acolhimento, "
                               "co_profissional_wux, co_cbo, cmpt_ini, cmpt_fim) values ('3550301234567', 2, "
                               "'ACOL B', 'P000000000000002', '225142', '201501', '999912')"),
            },
            true);
    historico("201504");
    const QList<TUnidadeAcolhimento> &l =
        carrega(&TEstabelecimento::UnidadesAcolhimento, 2, &TdmConsultas::CarregaUnidadesAcolhimento);
    // The list keeps its preset length although one unit was read; the loader does not shrink it,
    // and the second element is recognized as unused by its empty unidade_id.
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].no_acolhimento, ql("ACOL A"));
    EXPECT_EQ(l[0].cmpt_ini + '|' + l[0].cmpt_fim + '|' + l[0].dt_hist, ql("201501|999912|10/01/2015"));
    // The names come from the rows SetUp wrote to the registry, although the unit itself is read
    // from the history database.
    EXPECT_EQ(l[0].NomeOng, ql("ASSOCIACAO VIDA  / VIDA"));
    EXPECT_EQ(l[0].NomeVolkReferencia, ql("CAPS CENTRO"));
    EXPECT_TRUE(l[1].unidade_id.isEmpty());

    // 201502 is the last competence of BRUNO's version, so this also shows that the end of a range
    // counts as valid.
    historico("201502");
    const QList<TUnidadeAcolhimento> &ambas =
        carrega(&TEstabelecimento::UnidadesAcolhimento, 2, &TdmConsultas::CarregaUnidadesAcolhimento);
    EXPECT_EQ(ambas[1].no_acolhimento, ql("ACOL B"));
    EXPECT_EQ(ambas[1].nome_prof, ql("BRUNO"));
}

// The history database has no legal natures: in the history consultation
// the contract's company comes from the history copy of nprax101 and the
// description of its legal nature from the registry.
TEST_F(AcolhimentoTest, HistoryContractTakesTheLegalNatureFromTheRegistry)
{
    executa(QStringLiteral("insert into nprax085 (co_natureza_jur, ds_natureza_jur) values ('2011', "
                           "'EMPRESA PUBLICA')"));
    // The company is written to the history database alone, so finding GESTORA SAUDE shows which
    // copy was read.
    executa(QStringList{
                QStringLiteral("insert into nprax101 (nu_cnpj_adm, no_empresarial, co_natureza_jur) values "
                               "('55666777000188', 'GESTORA SAUDE', '2011')"),
                QStringLiteral("insert into lprax092 (nu_cnpj_adm, unidade_id, dt_vigencia_inicial, cmpt_ini, "
                               "cmpt_fim) values ('55666777000188', '3550301234567', date '2015-03-01', '201503', "
                               "'999912')"),
            },
            true);
    historico("201505");
    const THistoricoContratos &c =
        carrega(&TEstabelecimento::HistoricoContratos, 1, &TdmConsultas::CarregaContratosAdm)[0];
    EXPECT_EQ(c.NomeEmpresaAdm, ql("GESTORA SAUDE"));
    // Joins the two sources: 2011 comes with the company from the history copy and the description
    // from the registry.
    EXPECT_EQ(c.NaturezaJuridicaEmpresaAdm, ql("201-1 - EMPRESA PUBLICA"));
    EXPECT_EQ(c.cmpt_ini + '|' + c.cmpt_fim, ql("201503|999912"));
}

// The history copy keeps no key of one module per establishment: two
// modules valid in the competence both carry the establishment's three
// regional units.
TEST_F(AcolhimentoTest, TwoResidentialModulesCarryTheSameRegionalUnits)
{
    QStringList linhas{
        QStringLiteral("insert into lprax018 (prof_id, nome_prof, cmpt_ini, cmpt_fim) values ('P000000000000001', "
                       "'ANA', '201501', '999912')"),
    };
    // Both modules name ANA, whose version is valid in 201505, so neither is dropped on account of
    // its professional.
    for (const char *modulo : {"1", "2"})
        linhas << QStringLiteral("insert into lprax086 (unidade_id, tp_modulo, co_profissional_wux, cmpt_ini, "
                                 "cmpt_fim) values ('3550301234567', '%1', 'P000000000000001', '201501', '999912')")
                      .arg(ql(modulo));
    for (const char *mun : {"3550307", "3550308", "3550309"})
        linhas << QStringLiteral("insert into lprax087 (unidade_id, co_municipio, cmpt_ini, cmpt_fim) values "
                                 "('3550301234567', '%1', '201501', '999912')")
                      .arg(ql(mun));
    // A regional unit no longer valid.
    linhas << QStringLiteral("insert into lprax087 (unidade_id, co_municipio, cmpt_ini, cmpt_fim) values "
                             "('3550301234567', '3550306', '201501', '201502')");
    executa(linhas, true);
    // 3550306 ended in 201502 and must be absent in 201505, while the three others run to 999912.
    historico("201505");
    const QList<TRegimeResidencial> &l =
        carrega(&TEstabelecimento::RegimeResidencial, 2, &TdmConsultas::CarregaRegimeResidencial);
    ASSERT_EQ(l.size(), 2);
    for (const TRegimeResidencial &r : l) {
        SCOPED_TRACE(r.tp_modulo.toStdString());
        QStringList municipios;
        // The end of validity is kept beside the municipality, so the comparison also shows that
        // the period was read for each unit.
        for (const TUnidRegional_RegimeResid &u : r.UnidadesRegionais)
            municipios << u.co_municipio + '|' + u.cmpt_fim;
        municipios.sort();
        EXPECT_EQ(municipios, (QStringList{"3550307|999912", "3550308|999912", "3550309|999912"}));
    }
    // Guards against one module being loaded twice, which the checks inside the loop would not
    // notice. Which of them comes first is left open.
    EXPECT_NE(l[0].tp_modulo, l[1].tp_modulo);
}
