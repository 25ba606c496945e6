// Administration contracts and legal natures; link requests, justifications
// and the link reports of the query module. Each on fresh copies of the
// template databases, with the rows each case needs written by SQL.
#include "ConsultasFixture.h"

#include "uPacoteXml.h"

#include <QDate>

namespace {

// Seeds three establishments in two municipalities: 3550300000001 and 3550300000002 belong to
// 355030 (SAO PAULO), 3500100000003 to 350010 (ADAMANTINA). The report tests rely on this split. A
// filter on 355030 must drop POSTO C, and sorting by municipality name must put POSTO C first.
// Adding or moving an establishment here changes the expected lists in several tests.
class ContratosVinculosTest : public ConsultasTest {
protected:
    // The base SetUp and conecta() come before the inserts, because the rows go in over that
    // connection. VinculosTest::SetUp calls this one first and adds its own rows on top.
    void SetUp() override
    {
        ConsultasTest::SetUp();
        conecta();
        executa(QStringList{
            QStringLiteral("insert into nprax005 (cod_mun, nome_mun, uf) values ('355030', 'SAO PAULO', 'SP')"),
            QStringLiteral("insert into nprax005 (cod_mun, nome_mun, uf) values ('350010', 'ADAMANTINA', 'SP')"),
            QStringLiteral("insert into lprax004 (unidade_id, volk, nome_fanta, codmungest) "
                           "values ('3550300000001', '0000001', 'HOSPITAL A', '355030')"),
            QStringLiteral("insert into lprax004 (unidade_id, volk, nome_fanta, codmungest) "
                           "values ('3550300000002', '0000002', 'CLINICA B', '355030')"),
            QStringLiteral("insert into lprax004 (unidade_id, volk, nome_fanta, codmungest) "
                           "values ('3500100000003', '0000003', 'POSTO C', '350010')"),
        });
    }
    // GoogleTest runs TearDown even after a fatal failure in SetUp, so dm is checked for null.
    // Several report tests end with cursors still open after ReiniciaConsulta(true). The call with
    // false comes before the base class tears down.
    void TearDown() override
    {
        if (dm)
            dm->ReiniciaConsulta(false);
        ConsultasTest::TearDown();
    }
    // The values of one column of a report cursor, to its end.
    static QStringList coluna(db::Query &q, const char *nome)
    {
        // Reads from the current row forward and leaves the cursor at its end, so a second call on
        // the same open cursor gives an empty list. Checks on other columns of the first row have
        // to come before this call. A cursor with no rows also gives an empty list.
        QStringList valores;
        while (!q.eof()) {
            // Trimming removes the padding of fixed-width columns, so the expected lists can hold
            // plain values. Spaces around a value therefore never fail a comparison made through
            // this helper.
            valores << q.asString(QLatin1String(nome)).trimmed();
            q.next();
        }
        return valores;
    }
};

// ---------------------------------------------------------------------------
// Legal natures

TEST_F(ContratosVinculosTest, LegalNatureOfACnpjAndItsFormattedText)
{
    // The two tables serve two look-ups: nprax086 leads from a CNPJ to its code, nprax085 from the
    // code to its description. The description is stored with a space on each side to show that
    // the formatted text trims it.
    executa(QStringList{
        QStringLiteral("insert into nprax086 (nu_cnpj, co_natureza_jur) values ('11111111000111', '2011')"),
        QStringLiteral("insert into nprax085 (co_natureza_jur, ds_natureza_jur) values ('2011', ' Empresa Pública ')"),
    });
    // Out parameters start with junk here and in later tests, so that a look-up which leaves them
    // alone can be told from one which clears them.
    QString codigo = QStringLiteral("lixo");
    cons->BuscaNaturezaJuridicaCnpj(QStringLiteral("11111111000111"), codigo);
    EXPECT_EQ(codigo, QStringLiteral("2011"));
    // The variable still holds 2011 from the call above. An unknown CNPJ must replace it with an
    // empty string, not leave the earlier answer standing.
    cons->BuscaNaturezaJuridicaCnpj(QStringLiteral("22222222000122"), codigo);
    EXPECT_EQ(codigo, QString());

    // The text is the first three characters, a dash, the fourth character, " - " and the
    // description. So 2011 becomes 201-1 - Empresa Pública. With an empty code each part is empty
    // and the separators remain, "-" followed by " - ". An unknown code such as 9999 is still
    // split, with nothing after the last separator.
    const struct {
        const char *codigo, *texto;
    } casos[] = {
        {"2011", "201-1 - Empresa Pública"},
        {"", "- - "},
        {"9999", "999-9 - "},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        QString texto;
        cons->FormataNaturezaJuridica(ql(c.codigo), texto);
        EXPECT_EQ(texto, ql(c.texto));
    }
}

TEST_F(ContratosVinculosTest, LegalNatureIsDescribedFromTheRegistryDuringTheHistoryConsultation)
{
    // The history database keeps no legal natures: the contract reader of
    // a history load still gets the description.
    executa(QStringLiteral("insert into nprax085 (co_natureza_jur, ds_natureza_jur) values ('2011', 'EMPRESA')"));
    // dmConsultas borrows the pointer that cons goes on owning. It is set before the base is
    // switched and cleared only after the switch back, so it covers both calls to
    // AlternaBaseConsultas.
    dmConsultas = cons.get();
    // The competence and the history mode are set before the base is switched, and the
    // consultation is restarted last, on the switched base. The two ASSERTs stop the test here if
    // either step fails, since the look-up below would then prove nothing about history.
    dm->DefineCompetenciaHistorico(QStringLiteral("201503"));
    dm->DefineModoHistorico(true);
    ASSERT_TRUE(dm->AlternaBaseConsultas(456));
    ASSERT_TRUE(dm->ReiniciaConsulta(true));
    QString texto;
    // A look-up on a table the database lacks raises db::Error, as the last test shows with
    // dropped tables. Not throwing is therefore part of the proof that the description is read
    // from the registry.
    EXPECT_NO_THROW(cons->FormataNaturezaJuridica(QStringLiteral("2011"), texto));
    EXPECT_EQ(texto, QStringLiteral("201-1 - EMPRESA"));
    // The consultation is closed first, then mode and competence are reset, and the switch back to
    // base 0 follows. Clearing the pointer last keeps the global from outliving the module it
    // points to.
    dm->ReiniciaConsulta(false);
    dm->DefineModoHistorico(false);
    dm->DefineCompetenciaHistorico(QString());
    ASSERT_TRUE(dm->AlternaBaseConsultas(0));
    dmConsultas = nullptr;
}

// ---------------------------------------------------------------------------
// Administration companies and contracts

TEST_F(ContratosVinculosTest, AdministrationCompanyFillsTheRecordOrLeavesItAsItWas)
{
    // Each column gets a value of its own, above all the two area codes and numbers (11 and 5555
    // for the telephone, 12 and 6666 for the fax), so a field filled from the wrong column shows
    // up in the comparisons.
    executa(QStringLiteral(
        "insert into nprax101 (nu_cnpj_adm, no_empresarial, no_logradouro, nu_logradouro, no_bairro, co_municipio, "
        "co_ddd_tel, nu_telefone, co_ddd_fax, nu_fax, co_natureza_jur) values ('11111111000111', 'GESTORA S A', "
        "'RUA X', '10', 'CENTRO', '355030', '11', '5555', '12', '6666', '2062')"));
    TContratosAdm c;
    cons->BuscaAdmContrato(QStringLiteral("11111111000111"), c);
    EXPECT_EQ(c.nu_cnpj_adm, QStringLiteral("11111111000111"));
    EXPECT_EQ(c.no_empresarial, QStringLiteral("GESTORA S A"));
    EXPECT_EQ(c.no_logradouro, QStringLiteral("RUA X"));
    EXPECT_EQ(c.nu_logradouro, QStringLiteral("10"));
    EXPECT_EQ(c.no_bairro, QStringLiteral("CENTRO"));
    EXPECT_EQ(c.co_municipio, QStringLiteral("355030"));
    EXPECT_EQ(c.co_ddd_tel, QStringLiteral("11"));
    EXPECT_EQ(c.nu_telefone, QStringLiteral("5555"));
    EXPECT_EQ(c.co_ddd_fax, QStringLiteral("12"));
    EXPECT_EQ(c.nu_fax, QStringLiteral("6666"));
    EXPECT_EQ(c.co_natureza_jur, QStringLiteral("2062"));
    // The look-up finishes its own transaction; a single search must not leave ibtConsultas
    // running.
    EXPECT_FALSE(dm->ibtConsultas.active());

    // Unlike the legal nature look-up, which empties its result, this one leaves the record as the
    // caller passed it when no company is found. Callers that reuse a record therefore keep the
    // old data. Even the CNPJ that was asked for is not written into it.
    TContratosAdm antes;
    antes.no_empresarial = QStringLiteral("antes");
    TContratosAdm d = antes;
    cons->BuscaAdmContrato(QStringLiteral("99999999000199"), d);
    EXPECT_EQ(d.no_empresarial, QStringLiteral("antes"));
    EXPECT_EQ(d.nu_cnpj_adm, QString());
}

TEST_F(ContratosVinculosTest, AnotherContractInForceEndsTodayOrLaterAndIsOfAnotherCompany)
{
    // The final dates are built from the day of the run, so the limits stay meaningful whenever
    // the test is executed. The date is read once and shared by all cases.
    const QDate hoje = QDate::currentDate();
    // Each case stores one contract of cnpj ending on fim, then asks on behalf of pergunta; outro
    // is the company expected back. A contract ending today still counts, and one that ended
    // yesterday does not. When asker and holder are the same company there is no other contract,
    // and a contract without a final date is not reported either.
    const struct {
        const char *nome;
        const char *cnpj;
        QDate fim;
        const char *pergunta, *outro;
    } casos[] = {
        {"ends today", "11111111000111", hoje, "22222222000122", "11111111000111"},
        {"ended yesterday", "11111111000111", hoje.addDays(-1), "22222222000122", ""},
        {"ends next year", "11111111000111", hoje.addYears(1), "22222222000122", "11111111000111"},
        {"the same company", "11111111000111", hoje.addYears(1), "11111111000111", ""},
        {"no final date", "11111111000111", QDate(), "22222222000122", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // The row is written in a transaction local to the iteration and committed before the
        // look-up, because other transactions do not see uncommitted rows.
        db::Transaction tr(&dm->ibDbMain);
        tr.start();
        db::Query q(&dm->ibDbMain, &tr);
        // Removes the contract of the previous case, so that exactly one exists when the question
        // is asked. Otherwise the contract ending today would also answer the case of the one that
        // ended yesterday.
        q.setSql(QStringLiteral("delete from lprax092"));
        q.exec();
        q.setSql(QStringLiteral("insert into lprax092 (nu_cnpj_adm, unidade_id, dt_vigencia_inicial, "
                                "dt_vigencia_final) values (:cnpj, '3550300000001', date '2010-01-01', :fim)"));
        q.setText(QStringLiteral("cnpj"), ql(c.cnpj));
        q.setDate(QStringLiteral("fim"), c.fim);
        q.exec();
        tr.commit();
        QString outro = QStringLiteral("lixo");
        cons->BuscaOutroContratoAdmVigente(QStringLiteral("3550300000001"), ql(c.pergunta), outro);
        EXPECT_EQ(outro, ql(c.outro));
        // The same variable goes in again, possibly holding a CNPJ from the call above.
        // Establishment 3550300000002 has no contract, so the result must be emptied: a contract
        // counts only for the establishment asked about.
        cons->BuscaOutroContratoAdmVigente(QStringLiteral("3550300000002"), ql(c.pergunta), outro);
        EXPECT_EQ(outro, QString());
    }
    EXPECT_FALSE(dm->ibtConsultas.active());
}

TEST_F(ContratosVinculosTest, ContractReportsByCompanyAndByEstablishment)
{
    // The rows are inserted out of order, so that a report without its sorting would fail. BETA
    // has contracts with two establishments, ALFA with one and GAMA with none. GAMA must therefore
    // appear among the companies but not in the contract reports. Only ALFA lies in 350010.
    executa(QStringList{
        QStringLiteral("insert into nprax101 (nu_cnpj_adm, no_empresarial, co_municipio) "
                       "values ('22222222000122', 'BETA', '355030')"),
        QStringLiteral("insert into nprax101 (nu_cnpj_adm, no_empresarial, co_municipio) "
                       "values ('11111111000111', 'ALFA', '350010')"),
        QStringLiteral("insert into nprax101 (nu_cnpj_adm, no_empresarial, co_municipio) "
                       "values ('33333333000133', 'GAMA', '355030')"),
        QStringLiteral("insert into lprax092 (nu_cnpj_adm, unidade_id, dt_vigencia_inicial, fl_tipo_contrato) "
                       "values ('22222222000122', '3550300000002', date '2014-01-01', 'C')"),
        QStringLiteral("insert into lprax092 (nu_cnpj_adm, unidade_id, dt_vigencia_inicial, fl_tipo_contrato) "
                       "values ('22222222000122', '3550300000001', date '2012-01-01', 'A')"),
        QStringLiteral("insert into lprax092 (nu_cnpj_adm, unidade_id, dt_vigencia_inicial, fl_tipo_contrato) "
                       "values ('11111111000111', '3550300000001', date '2013-01-01', 'C')"),
    });
    // Companies: all, or filtered, by name; an empty result leaves nothing
    // open.
    EXPECT_TRUE(cons->AbreRlAdmContrato(QString(), false, QString()));
    EXPECT_EQ(coluna(cons->qryConsultaRlMain, "no_empresarial"),
              (QStringList{QStringLiteral("ALFA"), QStringLiteral("BETA"), QStringLiteral("GAMA")}));
    // Ends the consultation before the same cursor is opened again with other filters.
    dm->ReiniciaConsulta(false);
    // With the second argument true the two filters come into play, and an empty one does not
    // restrict. Here the CNPJ is empty, so the municipality alone selects BETA and GAMA; the next
    // call does the reverse and finds ALFA by its CNPJ.
    EXPECT_TRUE(cons->AbreRlAdmContrato(QString(), true, QStringLiteral("355030")));
    EXPECT_EQ(coluna(cons->qryConsultaRlMain, "no_empresarial"),
              (QStringList{QStringLiteral("BETA"), QStringLiteral("GAMA")}));
    dm->ReiniciaConsulta(false);
    EXPECT_TRUE(cons->AbreRlAdmContrato(QStringLiteral("11111111000111"), true, QString()));
    EXPECT_EQ(coluna(cons->qryConsultaRlMain, "no_empresarial"), (QStringList{QStringLiteral("ALFA")}));
    dm->ReiniciaConsulta(false);
    // Both filters must hold together. ALFA exists, but in 350010, so asking for it in 355030
    // finds nothing.
    EXPECT_FALSE(cons->AbreRlAdmContrato(QStringLiteral("11111111000111"), true, QStringLiteral("355030")));
    EXPECT_FALSE(cons->qryConsultaRlMain.isOpen());
    EXPECT_FALSE(dm->ibtConsultas.active());

    // The reports on qryConsultaRel1 and qryConsultaRel2 run inside a consultation started
    // explicitly, and are reopened one after another without a reset in between.
    ASSERT_TRUE(dm->ReiniciaConsulta(true));
    EXPECT_TRUE(cons->AbreRlContratosPorCnpj());
    // One row per company: BETA holds two contracts but is listed once.
    EXPECT_EQ(coluna(cons->qryConsultaRel1, "nu_cnpj_adm"),
              (QStringList{QStringLiteral("11111111000111"), QStringLiteral("22222222000122")}));
    EXPECT_TRUE(cons->AbreRlContratosPorCnpjEstab(QString()));
    // Here each contract gives a row, ordered by establishment. HOSPITAL A has contracts with ALFA
    // and BETA and so appears twice, CLINICA B once.
    EXPECT_EQ(coluna(cons->qryConsultaRel1, "unidade_id"),
              (QStringList{QStringLiteral("3550300000001"), QStringLiteral("3550300000001"),
                           QStringLiteral("3550300000002")}));
    EXPECT_TRUE(cons->AbreRlContratosPorCnpjEstab(QStringLiteral("3550300000002")));
    // Opening the report leaves it on its first row, so these columns can be read directly,
    // without moving the cursor.
    EXPECT_EQ(cons->qryConsultaRel1.asString(QStringLiteral("no_empresarial")), QStringLiteral("BETA"));
    EXPECT_EQ(cons->qryConsultaRel1.asString(QStringLiteral("nome_mun")), QStringLiteral("SAO PAULO"));
    EXPECT_FALSE(cons->AbreRlContratosPorCnpjEstab(QStringLiteral("3500100000003")));

    // The detail report starts from one company. An empty establishment gives all its contracts:
    // the 2012 one with HOSPITAL A comes before the 2014 one with CLINICA B, although it was
    // inserted later.
    EXPECT_TRUE(cons->AbreRlContratosPorCnpjDetalhe(QStringLiteral("22222222000122"), QString()));
    EXPECT_EQ(coluna(cons->qryConsultaRel2, "nome_fanta"),
              (QStringList{QStringLiteral("HOSPITAL A"), QStringLiteral("CLINICA B")})); // by start date
    EXPECT_TRUE(cons->AbreRlContratosPorCnpjDetalhe(QStringLiteral("22222222000122"), QStringLiteral("3550300000002")));
    EXPECT_EQ(coluna(cons->qryConsultaRel2, "fl_tipo_contrato"), (QStringList{QStringLiteral("C")}));
}

TEST_F(ContratosVinculosTest, AgreementAndContractReportOfEstablishments)
{
    // CLINICA B gets two entries, so that the main report can be seen to list an establishment
    // once while the detail report lists each entry. HOSPITAL A gets none, which gives the empty
    // result further down.
    executa(QStringList{
        QStringLiteral("insert into lprax066 (unidade_id, seq_contrato, nm_referencia, tipo) "
                       "values ('3550300000002', 1, 'CONVENIO Z', '1')"),
        QStringLiteral("insert into lprax066 (unidade_id, seq_contrato, nm_referencia, tipo) "
                       "values ('3550300000002', 2, 'CONTRATO A', '2')"),
        QStringLiteral("insert into lprax066 (unidade_id, seq_contrato, nm_referencia, tipo) "
                       "values ('3500100000003', 1, 'CONVENIO', '1')"),
    });
    ASSERT_TRUE(dm->ReiniciaConsulta(true));
    EXPECT_TRUE(cons->AbreRlConvenioContratoTcep(QString(), QString()));
    EXPECT_EQ(coluna(cons->qryConsultaRel1, "nome_fanta"),
              (QStringList{QStringLiteral("POSTO C"), QStringLiteral("CLINICA B")})); // by municipality name
    EXPECT_TRUE(cons->AbreRlConvenioContratoTcep(QString(), QStringLiteral("355030")));
    EXPECT_EQ(coluna(cons->qryConsultaRel1, "unidade_id"), (QStringList{QStringLiteral("3550300000002")}));
    EXPECT_FALSE(cons->AbreRlConvenioContratoTcep(QStringLiteral("3550300000001"), QString()));

    // CONTRATO A comes first although it has sequence number 2 and was inserted second; the
    // expected order is the alphabetical order of the names.
    EXPECT_TRUE(cons->AbreRlConvenioContratoTcepDetalhe(QStringLiteral("3550300000002"), QStringLiteral("355030")));
    EXPECT_EQ(coluna(cons->qryConsultaRel2, "nm_referencia"),
              (QStringList{QStringLiteral("CONTRATO A"), QStringLiteral("CONVENIO Z")}));
    // Both filters always apply.
    EXPECT_FALSE(cons->AbreRlConvenioContratoTcepDetalhe(QStringLiteral("3550300000002"), QString()));
}

// ---------------------------------------------------------------------------
// Link codes, modules, requests and justifications

class VinculosTest : public ContratosVinculosTest {
protected:
    // The parent's establishments must exist first, since the team below belongs to 3550300000001.
    // These rows are shared by all tests of the class, so changing one touches several
    // expectations.
    void SetUp() override
    {
        ContratosVinculosTest::SetUp();
        // The three link codes differ on purpose. 010101 is complete and enabled, 0102 has an
        // empty third part, and 010301 is disabled although its CNPJ column says S. The
        // professionals differ in st_cns_corrigido: null for P1, N for P2 and S for P3.
        executa(QStringList{
            QStringLiteral("insert into nprax026 (cod_cbo, descricao) values ('225125', 'MEDICO CLINICO')"),
            QStringLiteral("insert into nprax026 (cod_cbo, descricao) values ('515105', 'AGENTE')"),
            QStringLiteral("insert into nprax046 (tp_equipe, ds_equipe) values ('01', 'ESF')"),
            QStringLiteral("insert into nprax058 (ind_vinc, cd_vinculacao, tp_vinculo, tp_subvinculo, st_habilitado, "
                           "st_solicita_cnpj, ds_conceito) values ('010101', '01', '01', '01', 'S', 'N', ' PRAZO ')"),
            QStringLiteral("insert into nprax058 (ind_vinc, cd_vinculacao, tp_vinculo, tp_subvinculo, st_habilitado, "
                           "st_solicita_cnpj) values ('0102', '01', '02', '', 'S', 'S')"),
            QStringLiteral("insert into nprax058 (ind_vinc, cd_vinculacao, tp_vinculo, tp_subvinculo, st_habilitado, "
                           "st_solicita_cnpj) values ('010301', '01', '03', '01', 'N', 'S')"),
            QStringLiteral("insert into lprax018 (prof_id, cpf_prof, nome_prof, cod_cns, st_cns_corrigido) "
                           "values ('P1', '11111111111', 'ANA', '700000000000001', null)"),
            QStringLiteral("insert into lprax018 (prof_id, cpf_prof, nome_prof, cod_cns, st_cns_corrigido) "
                           "values ('P2', '22222222222', 'BRUNO', '700000000000002', 'N')"),
            QStringLiteral("insert into lprax018 (prof_id, cpf_prof, nome_prof, cod_cns, st_cns_corrigido) "
                           "values ('P3', '33333333333', 'CARLA', '700000000000003', 'S')"),
            QStringLiteral("insert into lprax037 (cod_mun, cod_area, seq_equipe, co_equipe, unidade_id, tp_equipe, "
                           "nm_referencia) values ('355030', '0001', '1', '100', '3550300000001', '01', 'EQUIPE 1')"),
        });
    }
};

TEST_F(VinculosTest, LinkCodePropertiesFromTheNationalTable)
{
    // The code is taken apart in pairs to find its row: 010101 gives 01, 01, 01, and 0102 gives
    // 01, 02 and an empty part. For 010301 the table holds S in the CNPJ column, yet the answer is
    // empty because the link is not enabled. The unknown 990101 empties all three results.
    const struct {
        const char *codigo, *habilitado, *solicitaCnpj, *conceito;
    } casos[] = {
        {"010101", "S", "N", "PRAZO"},
        {"0102", "S", "S", ""},     // split as far as it goes: the missing part is ''
        {"010301", "N", "", ""},    // not enabled: no CNPJ rule
        {"990101", "", "", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        QString h = QStringLiteral("x"), s = QStringLiteral("x"), d = QStringLiteral("x");
        cons->BuscaStHabilitadoVinculo(ql(c.codigo), h);
        cons->BuscaStSolicitaCnpjVinculo(ql(c.codigo), s);
        cons->BuscaConceitoVinculo(ql(c.codigo), d);
        EXPECT_EQ(h, ql(c.habilitado));
        EXPECT_EQ(s, ql(c.solicitaCnpj));
        EXPECT_EQ(d, ql(c.conceito));
    }
}

TEST_F(VinculosTest, LinkUsedInModulesReportsTheFirstModuleInOrder)
{
    // The team row carries a leaving date, which comes back in saida as 10/02/2015. The reception
    // and residential rows have none, so for those modules saida is emptied.
    const QString equipe = QStringLiteral(
        "insert into lprax038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, ind_vinc, tp_wux_nao_wux, "
        "dt_desligamento) values ('355030', '0001', '1', 'P1', '3550300000001', '225125', '010101', 'S', "
        "date '2015-02-10')");
    const QString acolhimento = QStringLiteral(
        "insert into lprax082 (unidade_id, sq_acolhimento, co_profissional_wux, co_cbo, ind_vinculacao, "
        "tp_wux_nao_wux) values ('3550300000001', 1, 'P1', '225125', '010101', 'S')");
    const QString regime = QStringLiteral(
        "insert into lprax086 (unidade_id, tp_modulo, co_profissional_wux, co_cbo, ind_vinculacao, tp_wux_nao_wux) "
        "values ('3550300000001', '1', 'P1', '225125', '010101', 'S')");
    // A link is matched on establishment, professional and occupation, and on the link code and
    // WUX flag when these are given. A blank one, be it "" or " ", does not restrict. In the first
    // case both the team and the reception unit hold the link, and the team is reported because it
    // is checked first.
    const struct {
        const char *nome;
        QStringList linhas;
        const char *vinc, *wux;
        bool usado;
        const char *modulo, *saida;
    } casos[] = {
        {"team and reception unit", {equipe, acolhimento}, "010101", "S", true, "Módulo Equipe.", "10/02/2015"},
        {"blank code and flag find any link of the occupation", {equipe}, " ", "", true, "Módulo Equipe.",
         "10/02/2015"},
        {"another link code", {equipe}, "010102", "S", false, "", ""},
        {"another WUX flag", {equipe}, "010101", "N", false, "", ""},
        {"reception unit only", {acolhimento}, "010101", "S", true, "Módulo Unidade de Acolhimento.", ""},
        {"residential regime only", {regime}, "", "", true, "Módulo Regime Residencial.", ""},
        {"no module", {}, "010101", "S", false, "", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case lists every row it needs, so all three module tables are emptied first. A team
        // row left over would win over the reception and residential cases.
        executa(QStringList{QStringLiteral("delete from lprax038"), QStringLiteral("delete from lprax082"),
                            QStringLiteral("delete from lprax086")});
        // The last case has no rows at all and leaves the three tables empty.
        if (!c.linhas.isEmpty())
            executa(c.linhas);
        QString modulo = QStringLiteral("lixo"), saida = QStringLiteral("lixo");
        EXPECT_EQ(cons->VinculoUsadoEmModulos(QStringLiteral("3550300000001"), QStringLiteral("P1"),
                                              QStringLiteral("225125"), ql(c.wux), ql(c.vinc), modulo, saida),
                  c.usado);
        EXPECT_EQ(modulo, ql(c.modulo));
        EXPECT_EQ(saida, ql(c.saida));
    }
    // Another professional or occupation is never the link.
    executa(equipe);
    // The last case emptied the tables, so the team row inserted just above is the only link. Flag
    // and code are left blank in both calls, so the refusal can come only from the professional P2
    // or the occupation 515105.
    QString modulo, saida;
    EXPECT_FALSE(cons->VinculoUsadoEmModulos(QStringLiteral("3550300000001"), QStringLiteral("P2"),
                                             QStringLiteral("225125"), QString(), QString(), modulo, saida));
    EXPECT_FALSE(cons->VinculoUsadoEmModulos(QStringLiteral("3550300000001"), QStringLiteral("P1"),
                                             QStringLiteral("515105"), QString(), QString(), modulo, saida));
}

TEST_F(VinculosTest, HealthCardAwaitingCorrectionUnlessAlreadyCorrected)
{
    // P1, P2 and P3 all have a card here, so for them the outcome depends on st_cns_corrigido in
    // lprax018. These numbers start with 898 and those in lprax018 with 700, which shows that the
    // number returned is the one from tprax001.
    executa(QStringList{
        QStringLiteral("insert into tprax001 (co_cns, co_profissional_wux) values ('898000000000001', 'P1')"),
        QStringLiteral("insert into tprax001 (co_cns, co_profissional_wux) values ('898000000000002', 'P2')"),
        QStringLiteral("insert into tprax001 (co_cns, co_profissional_wux) values ('898000000000003', 'P3')"),
    });
    // P3 has a card but is marked as corrected, and P4 has no rows at all. Both give false with an
    // emptied number, so the caller cannot tell the two situations apart.
    const struct {
        const char *prof;
        bool pendente;
        const char *cns;
    } casos[] = {
        {"P1", true, "898000000000001"}, // null counts as not corrected
        {"P2", true, "898000000000002"},
        {"P3", false, ""},
        {"P4", false, ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.prof);
        QString cns = QStringLiteral("lixo");
        EXPECT_EQ(cons->BuscaCnsNaoCorrigido(ql(c.prof), cns), c.pendente);
        EXPECT_EQ(cns, ql(c.cns));
    }
}

TEST_F(VinculosTest, EndRequestWithTheHighestSequenceNumber)
{
    // The arguments are placed by number, not by position: %4, the link code, stands before the
    // date %2 and the text %3 in the statement.
    auto pedido = [](const char *seq, const char *data, const char *texto, const char *vinc) {
        return QStringLiteral("insert into nprax104 (nu_seq_desliga, prof_id, cod_cbo, unidade_id, ind_vinc, "
                              "tp_wux_nao_wux, dt_cadastro, ds_justificativa) values ('%1', 'P1', '225125', "
                              "'3550300000001', '%4', 'S', date '%2', '%3')")
            .arg(QLatin1String(seq), QLatin1String(data), QLatin1String(texto), QLatin1String(vinc));
    };
    // Request 99 has the highest number of all but belongs to link 010102, so it must not win over
    // 10. The spaces around DEZ check that the text comes back trimmed.
    executa(QStringList{
        pedido("9", "2015-01-09", "NOVE", "010101"),
        pedido("10", "2015-01-10", " DEZ ", "010101"),
        pedido("2", "2015-01-02", "DOIS", "010101"),
        pedido("99", "2015-01-31", "OUTRO VINCULO", "010102"),
    });
    QString seq = QStringLiteral("x"), data = QStringLiteral("x"), texto = QStringLiteral("x");
    EXPECT_TRUE(cons->BuscaSolicitacaoDesligamento(QStringLiteral("3550300000001"), QStringLiteral("P1"),
                                                   QStringLiteral("225125"), QStringLiteral("S"),
                                                   QStringLiteral("010101"), seq, data, texto));
    // "10" is higher than "9", though it comes first as text.
    EXPECT_EQ(seq, QStringLiteral("10"));
    EXPECT_EQ(data, QStringLiteral("10/01/2015"));
    EXPECT_EQ(texto, QStringLiteral("DEZ"));
    // No request has the flag N. Besides returning false, the call must clear the three strings,
    // which still hold 10, the date and DEZ from the successful call.
    EXPECT_FALSE(cons->BuscaSolicitacaoDesligamento(QStringLiteral("3550300000001"), QStringLiteral("P1"),
                                                    QStringLiteral("225125"), QStringLiteral("N"),
                                                    QStringLiteral("010101"), seq, data, texto));
    EXPECT_EQ(seq, QString());
    EXPECT_EQ(data, QString());
    EXPECT_EQ(texto, QString());
}

TEST_F(VinculosTest, JustificationForNotEndingALinkOfTheLatestOrTheGivenRequest)
{
    // The rows differ only in sequence number and text; the date is the same in all, so it cannot
    // decide which one is the latest.
    auto justificativa = [](const char *seq, const char *texto) {
        return QStringLiteral("insert into lprax097 (unidade_id, prof_id, cod_cbo, tp_wux_nao_wux, ind_vinc, "
                              "nu_seq_solicita, dt_justificativa, ds_justificativa) values ('3550300000001', 'P1', "
                              "'225125', 'S', '010101', '%1', date '2015-03-01', '%2')")
            .arg(QLatin1String(seq), QLatin1String(texto));
    };
    executa(QStringList{justificativa("9", "NOVE"), justificativa("12", " DOZE "), justificativa("3", "TRES")});
    // A blank request number, with or without spaces, selects the highest number: 12, although "9"
    // would be last as text. A given number must match exactly, so 4 gives an empty text instead
    // of falling back to the nearest or the latest.
    const struct {
        const char *seq, *texto;
    } casos[] = {{"", "DOZE"}, {"  ", "DOZE"}, {"9", "NOVE"}, {"3", "TRES"}, {"4", ""}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.seq);
        QString texto = QStringLiteral("lixo");
        cons->BuscaJustificativaNaoDesligamento(QStringLiteral("3550300000001"), QStringLiteral("P1"),
                                                QStringLiteral("225125"), QStringLiteral("S"),
                                                QStringLiteral("010101"), ql(c.seq), texto);
        EXPECT_EQ(texto, ql(c.texto));
    }
}

TEST_F(VinculosTest, IncomingJustificationRowIsReadTrimmedAndMarkedUnchanged)
{
    // The values in linha follow the order of these names, thirteen of each. A field added or
    // moved in one list needs the same change in the other.
    QList<packet::Field> campos;
    for (const char *nome : {"unidade_id", "prof_id", "cod_cbo", "tp_wux_nao_wux", "ind_vinc", "nu_seq_solicita",
                             "dt_justificativa", "ds_justificativa", "data_atu", "usuario", "cmpt_ini", "cmpt_fim",
                             "dt_hist"}) {
        packet::Field f;
        f.name = ql(nome);
        campos << f;
    }
    // Texts carry stray spaces, while the dates arrive as QDate and QDateTime. The reader must
    // trim the former and turn the latter into text: day/month/year, with the time added for
    // data_atu.
    const packet::Row linha = {QStringLiteral(" 3550300000001 "), QStringLiteral("P1 "), QStringLiteral("225125"),
                               QStringLiteral("S"), QStringLiteral("010101"), QStringLiteral(" 12 "),
                               QDate(2015, 3, 1), QStringLiteral(" SEGUE ATIVO "),
                               QDateTime(QDate(2015, 3, 2), QTime(8, 30, 0)), QStringLiteral(" ADMIN "),
                               QStringLiteral("201503"), QStringLiteral("999912"), QDate(2015, 3, 31)};
    // The same row is read twice, and only the competence set in dm changes. Outside history the
    // period fields must stay empty even though the row holds 201503 and 31/03/2015.
    for (const bool historico : {false, true}) {
        SCOPED_TRACE(historico ? "history" : "registry");
        dm->DefineCompetenciaHistorico(historico ? QStringLiteral("201503") : QString());
        TJustificativa_NaoDesligVincProf j;
        // Without this junk the registry pass could not tell a cleared field from one that was
        // never touched.
        j.cmpt_ini = QStringLiteral("lixo");
        cons->LeJustificativaNaoDesligamento(TCampos(campos, linha), j);
        EXPECT_EQ(j.unidade_id, QStringLiteral("3550300000001"));
        EXPECT_EQ(j.prof_id, QStringLiteral("P1"));
        EXPECT_EQ(j.nu_seq_solicita, QStringLiteral("12"));
        EXPECT_EQ(j.dt_justificativa, QStringLiteral("01/03/2015"));
        EXPECT_EQ(j.ds_justificativa, QStringLiteral("SEGUE ATIVO"));
        EXPECT_EQ(j.data_atu, QStringLiteral("02/03/2015 08:30:00"));
        EXPECT_EQ(j.usuario, QStringLiteral("ADMIN"));
        EXPECT_EQ(j.cmpt_ini, historico ? QStringLiteral("201503") : QString());
        EXPECT_EQ(j.dt_hist, historico ? QStringLiteral("31/03/2015") : QString());
        EXPECT_TRUE(j.Inalterado);
    }
    // The loop ends on its history pass, so the competence is emptied here.
    dm->DefineCompetenciaHistorico(QString());
}

// ---------------------------------------------------------------------------
// Link reports

TEST_F(VinculosTest, MembersWhoLeftATeamAreThoseWithALeavingDate)
{
    // Both members belong to the same team and differ in the leaving date, so the main report
    // finds the establishment through P1 alone. BRUNO must not show up in the detail.
    executa(QStringList{
        QStringLiteral("insert into lprax038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, "
                       "dt_entrada, dt_desligamento) values ('355030', '0001', '1', 'P1', '3550300000001', '225125', "
                       "date '2014-01-01', date '2015-02-10')"),
        // Still in the team: no leaving date.
        QStringLiteral("insert into lprax038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, "
                       "dt_entrada, dt_desligamento) values ('355030', '0001', '1', 'P2', '3550300000001', '515105', "
                       "date '2014-01-01', null)"),
    });
    ASSERT_TRUE(dm->ReiniciaConsulta(true));
    EXPECT_TRUE(cons->AbreRlProfDesligadosEquipe(QString(), QString()));
    EXPECT_EQ(coluna(cons->qryConsultaRel1, "unidade_id"), (QStringList{QStringLiteral("3550300000001")}));
    EXPECT_FALSE(cons->AbreRlProfDesligadosEquipe(QString(), QStringLiteral("350010")));

    EXPECT_TRUE(cons->AbreRlProfDesligadosEquipeDetalhe(QStringLiteral("3550300000001"), QStringLiteral("355030")));
    // The single columns are checked on the first row before coluna() runs, because coluna() moves
    // the cursor to its end. The descriptions come from joined tables: ESF through team type 01,
    // MEDICO CLINICO through occupation 225125, and the person's data through P1.
    db::Query &q = cons->qryConsultaRel2;
    EXPECT_EQ(q.asString(QStringLiteral("ds_equipe")), QStringLiteral("ESF"));
    EXPECT_EQ(q.asString(QStringLiteral("cbo_descricao")), QStringLiteral("MEDICO CLINICO"));
    EXPECT_EQ(q.asString(QStringLiteral("CPF_PROFISSIONAL")), QStringLiteral("11111111111"));
    EXPECT_EQ(q.asString(QStringLiteral("CNS_PROF")), QStringLiteral("700000000000001"));
    EXPECT_EQ(q.asString(QStringLiteral("Nome_Profissional")), QStringLiteral("ANA"));
    EXPECT_EQ(q.asDate(QStringLiteral("data_desligamento")), QDate(2015, 2, 10));
    EXPECT_EQ(coluna(q, "Nome_Profissional"), (QStringList{QStringLiteral("ANA")}));
    EXPECT_FALSE(cons->AbreRlProfDesligadosEquipeDetalhe(QStringLiteral("3550300000001"), QStringLiteral("350010")));
}

TEST_F(VinculosTest, ProfessionalsWhoLeftEstablishmentsNeedAKnownReason)
{
    // Four departures, two of them without a usable reason: P3 has code 77, which nprax061 lacks,
    // and the row at 3500100000003 has neither reason nor leaving date. That leaves BRUNO and ANA,
    // both at 3550300000001.
    executa(QStringList{
        QStringLiteral("insert into nprax061 (cd_motivo_deslig, ds_motivo_deslig) values ('01', 'DEMISSAO')"),
        QStringLiteral("insert into lprax068 (unidade_id, prof_id, seq_profdesvinc, cod_cbo, ind_vinc, "
                       "tp_wux_nao_wux, dt_entrada, dt_desligamento, cd_motivo_deslig) values ('3550300000001', "
                       "'P2', 1, '225125', '010101', 'S', date '2010-01-01', date '2015-01-01', '01')"),
        QStringLiteral("insert into lprax068 (unidade_id, prof_id, seq_profdesvinc, cod_cbo, ind_vinc, "
                       "tp_wux_nao_wux, dt_entrada, dt_desligamento, cd_motivo_deslig) values ('3550300000001', "
                       "'P1', 1, '225125', '010101', 'S', date '2011-01-01', date '2015-02-01', '01')"),
        // A reason the national table does not hold: not listed.
        QStringLiteral("insert into lprax068 (unidade_id, prof_id, seq_profdesvinc, cod_cbo, ind_vinc, "
                       "tp_wux_nao_wux, dt_entrada, dt_desligamento, cd_motivo_deslig) values ('3550300000001', "
                       "'P3', 1, '225125', '010101', 'S', date '2011-01-01', date '2015-02-01', '77')"),
        QStringLiteral("insert into lprax068 (unidade_id, prof_id, seq_profdesvinc, cod_cbo, ind_vinc, "
                       "tp_wux_nao_wux, dt_entrada, dt_desligamento, cd_motivo_deslig) values ('3500100000003', "
                       "'P1', 2, '225125', '010101', 'S', date '2011-01-01', null, null)"),
    });
    ASSERT_TRUE(dm->ReiniciaConsulta(true));
    EXPECT_TRUE(cons->AbreRlProfDesligadosEstab(QString(), QString(), QString()));
    // Two listed departures at the same establishment give one row in the main report.
    EXPECT_EQ(coluna(cons->qryConsultaRel1, "unidade_id"), (QStringList{QStringLiteral("3550300000001")}));
    // The third filter is the CPF, not the internal id: 22222222222 is P2, BRUNO.
    EXPECT_TRUE(cons->AbreRlProfDesligadosEstab(QString(), QStringLiteral("355030"), QStringLiteral("22222222222")));
    // The only row in 350010 is the one without a reason, so this municipality has nothing to
    // report.
    EXPECT_FALSE(cons->AbreRlProfDesligadosEstab(QString(), QStringLiteral("350010"), QString()));

    EXPECT_TRUE(cons->AbreRlProfDesligadosEstabDetalhe(QStringLiteral("3550300000001"), QString()));
    // Read before coluna() consumes the rows. The list is ordered by name: ANA comes first,
    // although BRUNO left earlier and was inserted first.
    EXPECT_EQ(cons->qryConsultaRel2.asString(QStringLiteral("ds_motivo_deslig")), QStringLiteral("DEMISSAO"));
    EXPECT_EQ(coluna(cons->qryConsultaRel2, "nome_prof"), (QStringList{QStringLiteral("ANA"), QStringLiteral("BRUNO")}));
    EXPECT_TRUE(cons->AbreRlProfDesligadosEstabDetalhe(QStringLiteral("3550300000001"), QStringLiteral("22222222222")));
    EXPECT_EQ(coluna(cons->qryConsultaRel2, "nome_prof"), (QStringList{QStringLiteral("BRUNO")}));
}

TEST_F(VinculosTest, ProfessionalsByEstablishmentAndOccupation)
{
    // P1 and P2 share an occupation at the same establishment, and P1 has a second one there. P3
    // works at the other establishment, so a municipality filter can be seen to remove CARLA.
    executa(QStringList{
        QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux) "
                       "values ('3550300000001', 'P2', '225125', '010101', 'S')"),
        QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux) "
                       "values ('3550300000001', 'P1', '225125', '010101', 'S')"),
        QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux) "
                       "values ('3550300000001', 'P1', '515105', '010101', 'S')"),
        QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux) "
                       "values ('3500100000003', 'P3', '225125', '010101', 'S')"),
    });
    ASSERT_TRUE(dm->ReiniciaConsulta(true));
    EXPECT_TRUE(cons->AbreRlProfPorEstabPorCbo(QString(), QString(), QString()));
    // Two columns are needed per row, so the cursor is walked here instead of through coluna().
    // The four links give three rows, because the main report lists each pair of establishment and
    // occupation once, in that order.
    QStringList linhas;
    for (db::Query &q = cons->qryConsultaRel1; !q.eof(); q.next())
        linhas << q.asString(QStringLiteral("unidade_id")) + u'/' + q.asString(QStringLiteral("cod_cbo"));
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("3500100000003/225125"), QStringLiteral("3550300000001/225125"),
                                   QStringLiteral("3550300000001/515105")}));
    EXPECT_TRUE(cons->AbreRlProfPorEstabPorCbo(QString(), QStringLiteral("355030"), QStringLiteral("225125")));
    EXPECT_EQ(coluna(cons->qryConsultaRel1, "descricao"), (QStringList{QStringLiteral("MEDICO CLINICO")}));

    // The detail covers all establishments when the first two filters are empty, and sorts the
    // people by name. Adding municipality 355030 below leaves ANA and BRUNO.
    EXPECT_TRUE(cons->AbreRlProfPorEstabPorCboDetalhe(QString(), QString(), QStringLiteral("225125")));
    EXPECT_EQ(coluna(cons->qryConsultaRel2, "nome_prof"),
              (QStringList{QStringLiteral("ANA"), QStringLiteral("BRUNO"), QStringLiteral("CARLA")}));
    EXPECT_TRUE(cons->AbreRlProfPorEstabPorCboDetalhe(QString(), QStringLiteral("355030"), QStringLiteral("225125")));
    EXPECT_EQ(coluna(cons->qryConsultaRel2, "nome_prof"), (QStringList{QStringLiteral("ANA"), QStringLiteral("BRUNO")}));
    // The occupation always filters, also when it is empty.
    EXPECT_FALSE(cons->AbreRlProfPorEstabPorCboDetalhe(QString(), QString(), QString()));
}

TEST_F(VinculosTest, JustificationReportLeavesOutJustificationsOfDeletedLinks)
{
    // Both justifications belong to P1 at the same establishment and differ in the occupation.
    // Only 225125 still has its link in lprax021, so the match has to go down to the occupation;
    // finding the professional alone would let the second one through.
    executa(QStringList{
        QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux) "
                       "values ('3550300000001', 'P1', '225125', '010101', 'S')"),
        QStringLiteral("insert into lprax097 (unidade_id, prof_id, cod_cbo, tp_wux_nao_wux, ind_vinc, "
                       "nu_seq_solicita, dt_justificativa, ds_justificativa) values ('3550300000001', 'P1', "
                       "'225125', 'S', '010101', '1', date '2015-03-01', 'VINCULO EXISTE')"),
        QStringLiteral("insert into lprax097 (unidade_id, prof_id, cod_cbo, tp_wux_nao_wux, ind_vinc, "
                       "nu_seq_solicita, dt_justificativa, ds_justificativa) values ('3550300000001', 'P1', "
                       "'515105', 'S', '010101', '2', date '2015-03-02', 'VINCULO EXCLUIDO')"),
    });
    ASSERT_TRUE(dm->ReiniciaConsulta(true));
    EXPECT_TRUE(cons->AbreRlJustificativasPorProfNaoDeslVinc(QString()));
    EXPECT_EQ(coluna(cons->qryConsultaRel1, "nome_prof"), (QStringList{QStringLiteral("ANA")}));
    // P2 exists as a professional but has no justification, so the report is empty.
    EXPECT_FALSE(cons->AbreRlJustificativasPorProfNaoDeslVinc(QStringLiteral("P2")));
    // The detail must apply the same rule as the main report, or it would show the text of a link
    // that no longer exists.
    EXPECT_TRUE(cons->AbreRlJustificativasPorProfNaoDeslVincDetalhe(QStringLiteral("P1")));
    EXPECT_EQ(coluna(cons->qryConsultaRel2, "ds_justificativa"), (QStringList{QStringLiteral("VINCULO EXISTE")}));
}

TEST_F(VinculosTest, DatabaseErrorsOfTheseLookUpsReachTheCaller)
{
    // Each dropped table is read by one of the two look-ups below: nprax104 holds the end requests
    // and nprax086 the legal nature of a CNPJ. A missing table is a simple way to make the
    // database itself report an error.
    executa(QStringList{QStringLiteral("drop table nprax104"), QStringLiteral("drop table nprax086")});
    QString a, b, c;
    EXPECT_THROW(cons->BuscaSolicitacaoDesligamento(QStringLiteral("3550300000001"), QStringLiteral("P1"),
                                                    QStringLiteral("225125"), QStringLiteral("S"),
                                                    QStringLiteral("010101"), a, b, c),
                 db::Error);
    // The error must reach the caller instead of passing for "not found", which also gives an
    // empty code. The string is empty after the exception as well.
    EXPECT_THROW(cons->BuscaNaturezaJuridicaCnpj(QStringLiteral("11111111000111"), a), db::Error);
    EXPECT_EQ(a, QString());
    // The module goes on working after the error.
    QString h;
    // This look-up reads nprax058, which was not dropped. Its correct answer shows that the
    // failures above did not block the searches that follow.
    cons->BuscaStHabilitadoVinculo(QStringLiteral("010101"), h);
    EXPECT_EQ(h, QStringLiteral("S"));
}

} // namespace
