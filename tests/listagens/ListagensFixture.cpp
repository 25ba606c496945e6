/*
 * Gives the listing tests a database with known rows and turns a report into text that can be
 * compared with a stored one. SetUp drops the foreign keys and points the program's globals at the
 * fixture's objects; Base then fills the tables, but SetUp does not call it. Texto prints a
 * listing as a preview, writes its pages to a temporary text file and returns what it reads back.
 * Golden fetches a stored text and GravaGolden writes one. The previews stay open between calls to
 * Texto, so TearDown closes them before it clears the globals that SetUp filled.
 */
#include "ListagensFixture.h"
#include "RelatoriosTeste.h"

#include "uDlgPadrao.h"
#include "uDlgPreviewRls.h"
#include "uRlSaida.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

// Builds on the base fixture's set-up and adds what a report needs: the global data module, tables
// free of foreign keys and a catcher for messages. It loads no rows; that is left to Base. When
// the assertion here fails, GoogleTest skips the test body but still runs TearDown, which
// therefore has to cope with a set-up that ended halfway.
void ListagensTest::SetUp()
{
    // The base class comes first because the lines after it already use dm, and dropping the
    // foreign keys needs its main database open. ExcluiFKs returns false on a closed connection.
    ConsultasTest::SetUp();
    conectaGlobal();
    // Lends the program's global pointer the fixture's own data module. Ownership stays with the
    // smart pointer dm, so dmMain must not be deleted through and has to be cleared before dm
    // goes.
    dmMain = dm.get();
    // Without foreign keys the rows of Base can go in before the rows they name: the links with
    // ind_vinc '010101', for example, are inserted well ahead of the nprax058 row that describes
    // that code. It also matters for the primary key that Base drops, since the server refuses to
    // drop a key that a foreign key still references. On a database that has no foreign keys the
    // call succeeds as well.
    ASSERT_TRUE(dm->ExcluiFKs());
    // Collects the message texts in simples, in the order they arrive, so that a test can look at
    // them afterwards. The lambda holds a bare pointer to this fixture, which is why TearDown has
    // to take it out again before the object dies.
    DefineManipuladorMensagemSimples([this](const QString &texto) { simples << texto; });
}

// Takes things down from the outside in: first the windows, then the message handler, then the
// globals, and the base fixture last. Windows that react to being closed thus still find the
// handler and the data modules in place. Moving the base class's call to the front would pull the
// ground from under them.
void ListagensTest::TearDown()
{
    // Finds the previews that Texto left open by asking Qt for its top-level windows, as the
    // fixture keeps no list of its own. The list is returned by value, so a window that closes
    // does not change the sequence being walked. The cast gives null for windows of another class,
    // and those are left alone.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = dynamic_cast<TfrmDlgPreviewRls *>(w))
            p->close();
    // One pass may not be enough: destroying a window or handling an event can post further events
    // and schedule further deletions. A second and a third round pick up what the round before
    // left behind, and the fixed count keeps the loop from running on when something posts events
    // without end.
    for (int k = 0; k < 3; ++k) {
        // Objects given to deleteLater wait for a DeferredDelete event, which processEvents does
        // not reliably deliver when no event loop is running, as here between tests. It is
        // therefore sent by hand; the null receiver means the events of all objects, not those of
        // one window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Handles the rest of the queue, such as events posted by the closing and the deletions
        // above. Left pending, they would be delivered during a later test.
        QCoreApplication::processEvents();
    }
    // GoogleTest makes a new fixture object for each test and destroys it after TearDown. A
    // handler left installed would then append to the simples of an object that no longer exists.
    DefineManipuladorMensagemSimples(nullptr);
    // Both globals are cleared while the objects behind them are still there, so that no code
    // finds a dangling pointer once the base fixture has finished. Nothing is deleted here; dm
    // keeps its data module until its owner releases it.
    dmConsultas = nullptr;
    dmMain = nullptr;
    // Last, because everything above still relies on what the base fixture set up.
    ConsultasTest::TearDown();
}

// Fills the tables with one small, connected world for the reports. By the status codes noted
// below, U1 and U4 are ready, U2 and U5 exported, and U3, U6 and U7 criticised; U7 is also the
// deactivated one. Of the eight care teams three have a deactivation date and one belongs to U7,
// which leaves four. The rows are shared by the reports, so a new one can shift totals in several
// lists at once. Call it once per database: on a second call the constraint dropped in its first
// statement is no longer there.
void ListagensTest::Base()
{
    // The maintainers' key is their CNPJ: two rows of one CNPJ under two
    // names come only from an older base, which the duplicate list is for.
    executa(QStringLiteral("alter table lprax005 drop constraint PKLPRAX005"));
    // The statements build on each other and need this order, as an update reaches just the rows
    // already inserted. The workload updates come after both links of U2, so P1 and P2 each get 10
    // + 0 + 30 = 40 hours there; P1 also has 20 + 10 + 0 = 30 at U1, 70 together. U7 is in neither
    // tp_unid_id update and stays without a type. Joining U1 or U3 to its maintainer by CNPJ gives
    // two rows each, since two maintainers carry that number, while U5 gives one.
    executa(QStringList{
        ql("insert into nprax005 (cod_mun, nome_mun, uf) values ('355030', 'SÃO PAULO', 'SP')"),
        ql("insert into nprax005 (cod_mun, nome_mun, uf) values ('350950', 'CAMPINAS', 'SP')"),
        ql("insert into nprax005 (cod_mun, nome_mun, uf) values ('354980', 'SÃO JOSÉ DO RIO PRETO', 'SP')"),
        // Establishments: ready (2), exported (3), criticised (1).
        ql("insert into lprax004 (unidade_id, volk, nome_fanta, codmungest, cd_motivo_desab, statusmov, data_atu, cnpj) "
           "values ('U1', '1000001', 'POSTO UM', '355030', '', '2', '2013-05-10', '11222333000144')"),
        ql("insert into lprax004 (unidade_id, volk, nome_fanta, codmungest, cd_motivo_desab, statusmov, data_atu, cnpj) "
           "values ('U2', '1000002', 'POSTO DOIS', '355030', '', '3', '2013-05-11', '11222333000144')"),
        ql("insert into lprax004 (unidade_id, volk, nome_fanta, codmungest, cd_motivo_desab, statusmov, data_atu, cnpj) "
           "values ('U3', '2000003', 'CENTRO TRÊS', '350950', '', '1', '2013-05-12', '55666777000188')"),
        // Same CNPJ and same registry number as U3: no duplicate.
        ql("insert into lprax004 (unidade_id, volk, nome_fanta, codmungest, cd_motivo_desab, statusmov, data_atu, cnpj) "
           "values ('U4', '2000003', 'CENTRO TRÊS ANEXO', '350950', '', '2', '2013-05-13', '55666777000188')"),
        ql("insert into lprax004 (unidade_id, volk, nome_fanta, codmungest, cd_motivo_desab, statusmov, data_atu, cnpj) "
           "values ('U5', '2000005', 'CLÍNICA CINCO', '350950', '', '3', '2013-05-14', '')"),
        ql("insert into lprax004 (unidade_id, volk, nome_fanta, codmungest, cd_motivo_desab, statusmov, data_atu, cnpj) "
           "values ('U6', '3000006', 'UBS SEIS', '354980', '', '1', '2013-05-15', '')"),
        // Professionals: P1 and P4 share a CPF; P3 has no link; P2 no CNS.
        ql("insert into lprax018 (prof_id, cpf_prof, nome_prof, cod_cns, statusmov, data_atu) "
           "values ('P1', '11111111111', 'ANA', '7001', '2', '2013-05-20')"),
        ql("insert into lprax018 (prof_id, cpf_prof, nome_prof, cod_cns, statusmov, data_atu) "
           "values ('P2', '22222222222', 'BRUNO', '', '3', '2013-05-21')"),
        ql("insert into lprax018 (prof_id, cpf_prof, nome_prof, cod_cns, statusmov, data_atu) "
           "values ('P3', '33333333333', 'CARLA', '7003', '2', '2013-05-22')"),
        ql("insert into lprax018 (prof_id, cpf_prof, nome_prof, cod_cns, statusmov, data_atu) "
           "values ('P4', '11111111111', 'ANA MARIA DA CONCEIÇÃO APARECIDA GONÇALVES DE ASSUNÇÃO ROCHA', '', '2', '2013-05-23')"),
        ql("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux) values ('U1', 'P1', '515105', '010101', 'S')"),
        ql("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux) values ('U2', 'P2', '225125', '020101', 'N')"),
        ql("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux) values ('U3', 'P4', '225125', '010101', 'S')"),
        // Maintainers: M-A ready, M-B exported; one CNPJ under two names.
        ql("insert into lprax005 (cnpj_mant, r_social, status_mov, data_atu) values ('99888777000166', 'MANTENEDORA A', '2', '2013-05-01')"),
        ql("insert into lprax005 (cnpj_mant, r_social, status_mov, data_atu) values ('99888777000166', 'MANTENEDORA B', '3', '2013-05-02')"),
        ql("insert into lprax005 (cnpj_mant, r_social, status_mov, data_atu) values ('44555666000177', 'FUNDAÇÃO C', '3', '2013-05-03')"),
        ql("update lprax004 set cnpj_mant = '99888777000166' where unidade_id in ('U1', 'U3')"),
        ql("update lprax004 set cnpj_mant = '44555666000177' where unidade_id = 'U5'"),
        // Deleted objects, newest first in the list.
        ql("insert into lprax035 (no_tabela, comp_chv1, comp_chv2, no_estab, dt_excl, usuario) values ('LPRAX004', '4000001', "
           "'ESTACAO01', 'HOSPITAL REGIONAL DE REFERÊNCIA EM ATENÇÃO ESPECIALIZADA SP', '2013-04-01', 'ADMINISTRADO')"),
        ql("insert into lprax035 (no_tabela, comp_chv1, comp_chv2, no_estab, dt_excl, usuario) values ('LPRAX004', '4000002', "
           "'ESTACAO02', 'POSTO ANTIGO', '2013-04-02', 'JOSE')"),
        // Criticisms: one message on two fields, another once.
        ql("insert into mensagem (cod_mens, mensagem) values ('0101', 'VOLK INVALIDO')"),
        ql("insert into mensagem (cod_mens, mensagem) values ('0202', 'CEP NAO ENCONTRADO')"),
        ql("insert into trprax02 (unidade_id, nome_mod, campo, status, ocorrencia) values ('U3', 'M', 'VOLK', '1', '0101')"),
        ql("insert into trprax02 (unidade_id, nome_mod, campo, status, ocorrencia) values ('U3', 'M', 'CNPJ', '1', '0101')"),
        ql("insert into trprax02 (unidade_id, nome_mod, campo, status, ocorrencia) values ('U6', 'M', 'VOLK', '1', '0101')"),
        ql("insert into trprax02 (unidade_id, nome_mod, campo, status, ocorrencia) values ('U1', 'M', 'CEP', '1', '0202')"),
        // A deactivated establishment, whose links the link reports leave out.
        ql("insert into lprax004 (unidade_id, volk, nome_fanta, codmungest, cd_motivo_desab, statusmov, data_atu, cnpj) "
           "values ('U7', '3000007', 'POSTO FECHADO', '354980', '01', '1', '2013-05-16', '')"),
        ql("insert into lprax018 (prof_id, cpf_prof, nome_prof, cod_cns, statusmov, data_atu) "
           "values ('P5', '55555555555', 'EDUARDO', '7005', '1', '2013-05-24')"),
        // Occupations and link kinds; "02" asks for the employer's CNPJ.
        ql("insert into nprax026 (cod_cbo, descricao) values ('515105', 'AGENTE COMUNITARIO DE SAUDE')"),
        ql("insert into nprax026 (cod_cbo, descricao) values ('225125', 'MEDICO CLINICO')"),
        ql("insert into nprax026 (cod_cbo, descricao) values ('1999A1', 'ESPECIALIDADE NAO INFORMADA')"),
        ql("insert into nprax056 (cd_vinculacao, ds_vinculacao) values ('01', 'VINCULO EMPREGATICIO')"),
        ql("insert into nprax056 (cd_vinculacao, ds_vinculacao) values ('02', 'AUTONOMO')"),
        ql("insert into nprax056 (cd_vinculacao, ds_vinculacao) values ('03', 'RESIDENCIA')"),
        ql("insert into nprax057 (cd_vinculacao, tp_vinculo, ds_vinculo) values ('01', '01', 'ESTATUTARIO')"),
        ql("insert into nprax057 (cd_vinculacao, tp_vinculo, ds_vinculo) values ('02', '01', 'INTERMEDIADO')"),
        ql("insert into nprax057 (cd_vinculacao, tp_vinculo, ds_vinculo) values ('03', '01', 'RESIDENTE')"),
        ql("insert into nprax058 (cd_vinculacao, tp_vinculo, tp_subvinculo, ds_subvinculo, ind_vinc, st_solicita_cnpj) "
           "values ('01', '01', '01', 'SERVIDOR PROPRIO', '010101', 'N')"),
        ql("insert into nprax058 (cd_vinculacao, tp_vinculo, tp_subvinculo, ds_subvinculo, ind_vinc, st_solicita_cnpj) "
           "values ('02', '01', '01', 'PESSOA JURIDICA', '020101', 'S')"),
        ql("insert into nprax058 (cd_vinculacao, tp_vinculo, tp_subvinculo, ds_subvinculo, ind_vinc, st_solicita_cnpj) "
           "values ('03', '01', '01', 'RESIDENTE PROPRIO', '030101', 'N')"),
        ql("update lprax021 set nu_cnpj_det_vinc = '99888777000166' where unidade_id = 'U2' and prof_id = 'P2'"),
        ql("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux) values ('U2', 'P1', '515105', '020101', 'N')"),
        ql("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux) values ('U3', 'P4', '1999A1', '010101', 'S')"),
        ql("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux) values ('U7', 'P5', '225125', '030101', 'S')"),
        // National control bases; a CPF the registry does not know stays out.
        ql("insert into nprax071 (cpf_prof, co_volk, no_fantasia, ind_vinculacao, co_cbo, co_esfera_administrativa, "
           "co_municipio_gestor, dt_entrada) values ('22222222222', '1000001', 'POSTO UM', '010101', '225125', '01', '355030', '2010-03-01')"),
        ql("insert into nprax071 (cpf_prof, co_volk, no_fantasia, ind_vinculacao, co_cbo, co_esfera_administrativa, "
           "co_municipio_gestor, dt_entrada) values ('22222222222', '1000002', 'POSTO DOIS', '020101', '225125', '03', '355030', '2011-04-01')"),
        ql("insert into nprax071 (cpf_prof, co_volk, no_fantasia, ind_vinculacao, co_cbo, co_esfera_administrativa, "
           "co_municipio_gestor, dt_entrada) values ('99999999999', '1000002', 'POSTO DOIS', '010101', '225125', '03', '355030', '2011-04-01')"),
        ql("insert into nprax075 (cpf_prof, co_volk, no_fantasia, ind_vinculacao, co_cbo, co_municipio_gestor, dt_entrada) "
           "values ('22222222222', '1000001', 'POSTO UM', '010101', '225125', '355030', '2010-03-01')"),
        ql("insert into nprax077 (cpf_prof, co_volk, no_fantasia, ind_vinculacao, co_cbo, co_municipio_gestor, dt_entrada) "
           "values ('11111111111', '1000001', 'POSTO UM', '010101', '515105', '355030', '2012-01-02')"),
        ql("insert into nprax089 (nu_cpf, co_municipio, dt_adesao, perfil) values ('22222222222', '355030', '01/02/2013', 'MEDICO')"),
        ql("insert into nprax089 (nu_cpf, co_municipio, dt_adesao, perfil) values ('99999999999', '355030', '01/02/2013', 'MEDICO')"),
        ql("insert into nprax096 (nu_cpf, co_municipio, dt_adesao, perfil) values ('33333333333', '350950', '15/03/2013', 'INTERCAMBISTA')"),
        ql("insert into nprax097 (co_volk, co_municipio, co_area, co_criterio_lotacao, co_equipe) values ('2000005', '350950', '0001', '1', '0000123456')"),
        ql("insert into nprax097 (co_volk, co_municipio, co_area, co_criterio_lotacao, co_equipe) values ('1000001', '355030', '0002', '2', '0000654321')"),
        ql("insert into nprax097 (co_volk, co_municipio, co_area, co_criterio_lotacao, co_equipe) values ('1000002', '355030', '0003', '0', '0000111111')"),
        // Types, levels of care, programmes, residences and equipment.
        ql("update lprax004 set tp_unid_id = '02' where unidade_id in ('U1', 'U2', 'U6')"),
        ql("update lprax004 set tp_unid_id = '05' where unidade_id in ('U3', 'U4', 'U5')"),
        ql("insert into nprax010 (tp_unid_id, descricao) values ('02', 'CENTRO DE SAUDE/UNIDADE BASICA')"),
        ql("insert into nprax010 (tp_unid_id, descricao) values ('05', 'HOSPITAL GERAL')"),
        ql("insert into nprax012 (cod_prog, descricao, tp_prog) values ('01', 'ATENCAO BASICA', '1')"),
        ql("insert into nprax012 (cod_prog, descricao, tp_prog) values ('02', 'INTERNACAO', '2')"),
        ql("insert into lprax007 (unidade_id, cod_prog, ind_estmun) values ('U1', '01', '2')"),
        ql("insert into lprax007 (unidade_id, cod_prog, ind_estmun) values ('U3', '01', '2')"),
        ql("insert into lprax007 (unidade_id, cod_prog, ind_estmun) values ('U3', '02', '1')"),
        ql("insert into lprax007 (unidade_id, cod_prog, ind_estmun) values ('U6', '01', '1')"),
        ql("insert into nprax051 (cd_habilitacao, ds_habilitacao, tp_habilitacao) values ('0801', 'UTI ADULTO TIPO II', '1')"),
        ql("insert into nprax051 (cd_habilitacao, ds_habilitacao, tp_habilitacao) values ('0802', 'LEITOS DE RETAGUARDA', '')"),
        ql("insert into lprax045 (unidade_id, co_habilitacao, cmpt_inicial, cmpt_final, nu_portaria, qt_leitos) "
           "values ('U3', '0801', '201305', '201412', 'PT 123/2013', 10)"),
        ql("insert into lprax045 (unidade_id, co_habilitacao, cmpt_inicial, cmpt_final, nu_portaria, qt_leitos) "
           "values ('U3', '0802', '201201', '', 'PT 9/2012', 4)"),
        ql("insert into nprax052 (cd_regra, ds_regra, tp_regra) values ('7100', 'TABELA UNIFICADA', '')"),
        ql("insert into lprax046 (unidade_id, co_regra, cmpt_inicial, cmpt_final, nu_portaria) values ('U1', '7100', '201305', '', 'PT 1')"),
        ql("insert into lprax039 (unidade_id, sq_residencia, nu_residencia, nm_referencia, nu_capacidade_masc, nu_capacidade_fem, "
           "prof_id, cod_cbo, dt_ativacao) values ('U5', 1, '01', 'CASA AMARELA', 4, 4, 'P2', '225125', '2012-02-01')"),
        ql("insert into nprax025 (codtpequip, descricao) values ('1', 'EQUIPAMENTOS DE DIAGNOSTICO POR IMAGEM')"),
        ql("insert into nprax025 (codtpequip, descricao) values ('2', 'EQUIPAMENTOS DE INFRA-ESTRUTURA')"),
        ql("insert into lprax020 (unidade_id, cod_equip, qtde_exist, qtde_uso, codtpequip) values ('U3', '01', 2, 1, '1')"),
        ql("insert into lprax020 (unidade_id, cod_equip, qtde_exist, qtde_uso, codtpequip) values ('U3', '02', 3, 3, '1')"),
        ql("insert into lprax020 (unidade_id, cod_equip, qtde_exist, qtde_uso, codtpequip) values ('U3', '11', 1, 1, '2')"),
        ql("insert into lprax020 (unidade_id, cod_equip, qtde_exist, qtde_uso, codtpequip) values ('U1', '01', 1, 0, '1')"),
        // Ended links: one left on its entry day, one after it.
        ql("insert into nprax061 (cd_motivo_deslig, ds_motivo_deslig) values ('11', 'DEMISSAO')"),
        ql("insert into lprax068 (seq_profdesvinc, unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, dt_entrada, "
           "dt_desligamento, cd_motivo_deslig) values (1, 'U1', 'P3', '515105', '010101', 'S', '2012-01-01', '2013-03-01', '11')"),
        ql("insert into lprax068 (seq_profdesvinc, unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, dt_entrada, "
           "dt_desligamento, cd_motivo_deslig) values (2, 'U1', 'P2', '225125', '010101', 'N', '2013-02-01', '2013-02-01', '11')"),
        ql("insert into lprax068 (seq_profdesvinc, unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, dt_entrada) "
           "values (3, 'U1', 'P1', '515105', '010101', 'S', '2011-06-01')"),
        // Addresses, a deactivation reason, services and sanitary licences.
        ql("update lprax004 set logradouro = 'RUA DAS FLORES', numero = '10', bairro = 'CENTRO', complement = 'SALA 2', "
           "cod_cep = '01001000', reg_saude = '01', dist_sanit = 'SE' where unidade_id = 'U1'"),
        ql("update lprax004 set logradouro = 'AVENIDA BRASIL', numero = '200', bairro = 'JARDIM', cod_cep = '01002000' "
           "where unidade_id = 'U2'"),
        ql("insert into nprax049 (cd_motivo_desab, ds_motivo_desab) values ('01', 'ENCERRAMENTO DAS ATIVIDADES')"),
        ql("insert into nprax019 (codservico, descricao) values ('105', 'ATENCAO EM NEFROLOGIA')"),
        ql("insert into nprax019 (codservico, descricao) values ('106', 'DIAGNOSTICO POR IMAGEM')"),
        ql("insert into nprax018 (codservico, codclaserv, descricao) values ('105', '001', 'DIALISE')"),
        ql("insert into nprax018 (codservico, codclaserv, descricao) values ('105', '002', 'TRANSPLANTE')"),
        ql("insert into nprax018 (codservico, codclaserv, descricao) values ('106', '001', 'RADIOLOGIA')"),
        ql("insert into lprax032 (unidade_id, cod_endcompl, codservico, cod_class, cod_caract, cnpjcpf) values ('U3', '001', '105', '001', '2', '12345678000199')"),
        ql("insert into lprax032 (unidade_id, cod_endcompl, codservico, cod_class, cod_caract, cnpjcpf) values ('U3', '001', '105', '002', '2', '')"),
        ql("insert into lprax032 (unidade_id, cod_endcompl, codservico, cod_class, cod_caract, cnpjcpf) values ('U1', '001', '106', '001', '1', '')"),
        ql("insert into lprax032 (unidade_id, cod_endcompl, codservico, cod_class, cod_caract, cnpjcpf) values ('U1', '001', '105', '001', '2', '98765432000111')"),
        ql("update lprax004 set num_alvara = 'ALV-1', data_exped = '2012-01-10', dt_val_lic_sani = '2013-01-10', "
           "tp_lic_sani = '1', ind_orgexp = '2' where unidade_id = 'U1'"),
        ql("update lprax004 set num_alvara = 'ALV-3', data_exped = '2013-01-10', dt_val_lic_sani = '2099-12-31', "
           "tp_lic_sani = '3', ind_orgexp = '1' where unidade_id = 'U3'"),
        // Workloads of the links at two establishments.
        ql("update lprax021 set cg_horaamb = 20, cghoraoutr = 10, cghorahosp = 0 where unidade_id = 'U1'"),
        ql("update lprax021 set cg_horaamb = 10, cghoraoutr = 0, cghorahosp = 30 where unidade_id = 'U2'"),
        // Justifications, one of them at the deactivated establishment.
        ql("insert into lprax074 (prof_id, unidade_id, fl_artigo_port, ds_justificativa) values ('P1', 'U1', 'A', 'AFASTAMENTO MEDICO')"),
        ql("insert into lprax074 (prof_id, unidade_id, fl_artigo_port, ds_justificativa) values ('P1', 'U7', 'B', 'UNIDADE FECHADA')"),
        ql("insert into lprax097 (unidade_id, prof_id, cod_cbo, tp_wux_nao_wux, ind_vinc, nu_seq_solicita, dt_justificativa, ds_justificativa) "
           "values ('U2', 'P2', '225125', 'N', '020101', '1', '2013-05-05', 'CONTRATO EM RENOVACAO')"),
        ql("insert into lprax097 (unidade_id, prof_id, cod_cbo, tp_wux_nao_wux, ind_vinc, nu_seq_solicita, dt_justificativa, ds_justificativa) "
           "values ('U7', 'P5', '225125', 'S', '030101', '2', '2013-05-06', 'TRANSFERENCIA')"),
        // Attendance types and covenants of the establishments; the one
        // of the deactivated establishment does not count.
        ql("insert into nprax004 (codatprest, descricao) values ('01', 'INTERNACAO')"),
        ql("insert into nprax004 (codatprest, descricao) values ('02', 'AMBULATORIAL')"),
        ql("insert into nprax003 (cod_conven, descricao) values ('01', 'WUX')"),
        ql("insert into nprax003 (cod_conven, descricao) values ('02', 'PARTICULAR')"),
        ql("insert into nprax003 (cod_conven, descricao) values ('03', 'SEGURO PROPRIO')"),
        ql("insert into nprax003 (cod_conven, descricao) values ('04', 'SEGURO TERCEIROS')"),
        ql("insert into lprax006 (unidade_id, codatprest, cod_conven) values ('U1', '02', '01')"),
        ql("insert into lprax006 (unidade_id, codatprest, cod_conven) values ('U1', '02', '02')"),
        ql("insert into lprax006 (unidade_id, codatprest, cod_conven) values ('U2', '02', '01')"),
        ql("insert into lprax006 (unidade_id, codatprest, cod_conven) values ('U3', '01', '01')"),
        ql("insert into lprax006 (unidade_id, codatprest, cod_conven) values ('U3', '01', '03')"),
        ql("insert into lprax006 (unidade_id, codatprest, cod_conven) values ('U6', '02', '04')"),
        ql("insert into lprax006 (unidade_id, codatprest, cod_conven) values ('U7', '02', '01')"),
        // Care teams: two types-02 teams with oral-health members, one of
        // them also in another team; a type-05 team; three deactivated
        // teams (two in São Paulo, one in Campinas); a team at the
        // deactivated establishment.
        ql("insert into nprax046 (tp_equipe, ds_equipe) values ('01', 'ESF')"),
        ql("insert into nprax046 (tp_equipe, ds_equipe) values ('02', 'ESF SAUDE BUCAL')"),
        ql("insert into nprax046 (tp_equipe, ds_equipe) values ('05', 'ATENCAO PRISIONAL')"),
        ql("insert into nprax053 (cd_motivo_desativ, ds_motivo_desativ) values ('01', 'FALTA DE PROFISSIONAL')"),
        ql("insert into nprax053 (cd_motivo_desativ, ds_motivo_desativ) values ('02', 'REORGANIZACAO DA REDE')"),
        ql("insert into nprax026 (cod_cbo, descricao) values ('223208', 'CIRURGIAO DENTISTA')"),
        ql("insert into nprax026 (cod_cbo, descricao) values ('322430', 'AUXILIAR EM SAUDE BUCAL')"),
        ql("insert into lprax037 (cod_mun, cod_area, seq_equipe, co_equipe, unidade_id, tp_equipe, nm_referencia, dt_ativacao, "
           "tp_pop_assist_quilomb, tp_pop_assist_assent, tp_pop_assist_geral) "
           "values ('355030', '0001', '1', '0000000101', 'U1', '01', 'EQUIPE AZUL', '2012-01-10', '0', '0', '1')"),
        ql("insert into lprax037 (cod_mun, cod_area, seq_equipe, co_equipe, unidade_id, tp_equipe, nm_referencia, dt_ativacao, "
           "tp_pop_assist_quilomb, tp_pop_assist_assent, tp_pop_assist_geral) "
           "values ('355030', '0002', '2', '0000000102', 'U1', '02', 'EQUIPE VERDE', '2012-02-10', '1', '0', '1')"),
        ql("insert into lprax037 (cod_mun, cod_area, seq_equipe, co_equipe, unidade_id, tp_equipe, nm_referencia, dt_ativacao, "
           "tp_pop_assist_quilomb, tp_pop_assist_assent, tp_pop_assist_geral) "
           "values ('355030', '0003', '3', '0000000103', 'U2', '02', 'EQUIPE SORRISO', '2012-03-10', '0', '1', '0')"),
        ql("insert into lprax037 (cod_mun, cod_area, seq_equipe, co_equipe, unidade_id, tp_equipe, nm_referencia, dt_ativacao) "
           "values ('350950', '0001', '4', '0000000201', 'U3', '05', 'EQUIPE PRISIONAL', '2012-04-10')"),
        ql("insert into lprax037 (cod_mun, cod_area, seq_equipe, co_equipe, unidade_id, tp_equipe, nm_referencia, dt_ativacao, "
           "dt_desativacao, cd_motivo_desativ, cd_tp_desativ) "
           "values ('355030', '0004', '5', '0000000104', 'U2', '01', 'EQUIPE EXTINTA', '2011-01-01', '2013-01-31', '02', '01')"),
        ql("insert into lprax037 (cod_mun, cod_area, seq_equipe, co_equipe, unidade_id, tp_equipe, nm_referencia, dt_ativacao, "
           "dt_desativacao, cd_motivo_desativ, cd_tp_desativ) "
           "values ('355030', '0005', '6', '0000000105', 'U1', '01', 'EQUIPE NOTURNA', '2011-02-01', '2013-02-28', '01', '02')"),
        ql("insert into lprax037 (cod_mun, cod_area, seq_equipe, co_equipe, unidade_id, tp_equipe, nm_referencia, dt_ativacao, "
           "dt_desativacao, cd_motivo_desativ, cd_tp_desativ) "
           "values ('350950', '0002', '7', '0000000202', 'U3', '01', 'EQUIPE ANTIGA', '2010-05-01', '2012-12-01', '01', '02')"),
        ql("insert into lprax037 (cod_mun, cod_area, seq_equipe, co_equipe, unidade_id, tp_equipe, nm_referencia, dt_ativacao) "
           "values ('354980', '0001', '8', '0000000301', 'U7', '01', 'EQUIPE FECHADA', '2012-05-10')"),
        // Members: P3 has no link at all (no hours); P5's links are all
        // elsewhere; P3 left the prison team, P5 the blue team.
        ql("insert into lprax038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, ind_vinc, tp_wux_nao_wux, microarea, dt_entrada) "
           "values ('355030', '0001', '1', 'P1', 'U1', '515105', '010101', 'S', '01', '2012-01-10')"),
        ql("insert into lprax038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, ind_vinc, tp_wux_nao_wux, microarea, dt_entrada) "
           "values ('355030', '0001', '1', 'P3', 'U1', '515105', '010101', 'S', '02', '2012-01-11')"),
        ql("insert into lprax038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, ind_vinc, tp_wux_nao_wux, dt_entrada, dt_desligamento) "
           "values ('355030', '0001', '1', 'P5', 'U1', '515105', '010101', 'S', '2012-03-01', '2013-04-30')"),
        ql("insert into lprax038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, ind_vinc, tp_wux_nao_wux, dt_entrada, "
           "cod_area_outraequipe) values ('355030', '0002', '2', 'P2', 'U1', '223208', '010101', 'N', '2012-02-10', '0003')"),
        ql("insert into lprax038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, ind_vinc, tp_wux_nao_wux, dt_entrada) "
           "values ('355030', '0002', '2', 'P3', 'U1', '322430', '010101', 'S', '2012-02-10')"),
        ql("insert into lprax038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, ind_vinc, tp_wux_nao_wux, dt_entrada) "
           "values ('355030', '0003', '3', 'P2', 'U2', '225125', '020101', 'N', '2012-03-10')"),
        ql("insert into lprax038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, ind_vinc, tp_wux_nao_wux, dt_entrada) "
           "values ('355030', '0003', '3', 'P3', 'U2', '223208', '010101', 'S', '2012-03-10')"),
        ql("insert into lprax038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, ind_vinc, tp_wux_nao_wux, dt_entrada) "
           "values ('350950', '0001', '4', 'P4', 'U3', '225125', '010101', 'S', '2012-04-10')"),
        ql("insert into lprax038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, ind_vinc, tp_wux_nao_wux, dt_entrada, dt_desligamento) "
           "values ('350950', '0001', '4', 'P3', 'U3', '225125', '010101', 'S', '2011-05-01', '2012-06-30')"),
        // A segment of São Paulo holding the green team's area.
        ql("insert into lprax040 (cod_mun, cd_segmento, ds_segmento, tp_segmento) values ('355030', '01', 'SEGMENTO CENTRO', '1')"),
        ql("insert into lprax041 (cod_mun, cod_area, ds_area, cd_segmento) values ('355030', '0002', 'AREA VERDE', '01')"),
        // The occupations a service and classification allows; a short
        // code from the temporary copy.
        ql("insert into nprax041 (cd_serv, cd_class, sequencial, cd_ativ) values ('105', '001', 1, '225125')"),
        ql("insert into nprax041 (cd_serv, cd_class, sequencial, cd_ativ) values ('105', '001', 1, '515105')"),
        ql("insert into nprax041_temp (sequencial, cd_serv, cd_class, cd_ativ, descricao) values (2, '105', '001', '12345', 'OCUPACAO CURTA')"),
        ql("insert into nprax093 (cd_serv, cd_class, sequencial, cd_ativ) values ('105', '002', 1, '223208')"),
    });
}

// Prints the form, writes the resulting pages as text and reads that file back, so a test sees
// what the text export produces and not an inner state of the form. The form comes by reference: a
// caller can set it up beforehand and look at its pages afterwards. A null string comes back when
// the report has no data, when the export fails and when the file cannot be opened, so an empty
// result alone does not tell these apart.
QString ListagensTest::Texto(TfrmRlListagem &form)
{
    // Previewed, as a user sees it (the previews close with the test).
    form.ImprimeRelatorio(true, true);
    // Asked after printing, and before a directory or file is made. A report without data ends
    // here, so its pages are neither checked nor exported; a test that expects an empty listing
    // can compare the result with an empty string.
    if (!form.TemDados)
        return QString();
    // Each call gets a directory of its own, which Qt removes with its contents when the variable
    // goes out of scope. That is why the fixed file name below cannot collide with another call.
    // It is declared before the file object and so destroyed after it: the file is closed by then,
    // which Windows needs before it lets go of a file.
    QTemporaryDir dir;
    QString erro;
    const QString txt = dir.filePath(QStringLiteral("l.txt"));
    // Looks at the pages themselves, as the text file no longer holds the boxes in which the texts
    // were laid out. No result is taken from it, so it has no part in what Texto returns.
    testsupport::ConfereTextosCabem(form.Paginas);
    // Exports the same pages that were just previewed; the report is not run a second time. A
    // false result ends the method with a null string.
    if (!rl::GravaTexto(form.Paginas, txt, erro))
        return QString();
    // Lives inside the scope of the temporary directory and closes itself on return, before that
    // directory is removed.
    QFile f(txt);
    // Opened without Qt's text mode, so line ends arrive exactly as the export wrote them and a
    // difference there shows up in a comparison. The bytes are read as UTF-8, which the accented
    // names in Base depend on. The raw text does not leave this method: it passes through
    // SemMomento first, so a stored text has to be in that same form to match.
    return f.open(QIODevice::ReadOnly) ? SemMomento(QString::fromUtf8(f.readAll())) : QString();
}

// Shortcut for a listing that is fully described by its definition, with nothing to set on the
// form. The form exists just for this call; a test that wants to inspect it later has to build its
// own and use the other overload.
QString ListagensTest::Texto(TDefListagem def)
{
    // The definition was passed by value, so moving it spares a second copy and leaves the
    // caller's own object untouched. After this line def must not be read again.
    TfrmRlListagem form(std::move(def));
    // Not a recursion: the argument is a form, so the overload that takes a reference to one is
    // chosen. The string is complete before the local form is destroyed.
    return Texto(form);
}

// Fetches the stored text to hold against a result of Texto. It is a free function and needs no
// database, so it can be called before or after Base.
QString Golden(const QString &nome)
{
    // The subfolder name is the one GravaGolden writes to; if one of the two changes, the other
    // has to follow, or newly written texts will not be the ones compared.
    return testsupport::Fixture(QStringLiteral("listagens"), nome);
}

// Stores a text as the new expected result, for use when a listing changes on purpose. Pass it
// what Texto returned, since that has already been through SemMomento. A text written from the
// current output will match that output by construction, so it proves nothing until someone has
// read it.
void GravaGolden(const QString &nome, const QString &texto)
{
    // The folder is fixed when the tests are built: the macro has to expand to a string literal,
    // because the compiler joins it to the text after it. The closing slash belongs to the path,
    // so a name such as 'a.txt' ends up directly in the listagens folder. That folder must exist,
    // as QFile creates files but not directories.
    QFile g(QStringLiteral(ZARVO_FIXTURES_DIR "/listagens/") + nome);
    // Opening for writing alone empties an existing file first, so a shorter text leaves no
    // remains of a longer one. UTF-8 matches the way Texto decodes its file, and without text mode
    // the line ends are stored unchanged.
    if (g.open(QIODevice::WriteOnly))
        g.write(texto.toUtf8());
}
