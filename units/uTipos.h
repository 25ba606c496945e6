// Shared record types of the registry: establishments with their satellite lists,
// maintainers, care teams and territory, professionals with their links, the lookup row
// and the criticism rows. One declaration serves both the program and the consistency
// library, which hand these records to each other by value; a copy owns its texts and
// lists and never shares them with the record it was taken from.
//
// Every column is held as text, trimmed as read: dates "dd/mm/yyyy", competences
// "YYYYMM", a null column the empty text. Inalterado is True when a reader of the query
// layer read the element and nothing has changed it since; the editors set it False on
// what they add or alter, and record a deletion in the exclusion journal only for an
// element that carries True. cmpt_ini, cmpt_fim and dt_hist (first and last competence of
// a row version and the date of its history entry) are filled only while a competence of
// the history consultation is chosen.
#pragma once

#include <QList>
#include <QString>

// -------- Lookup rows and criticism rows --------------------------------------------------

// Row of the lookup dialog and of the report readers. A reader empties one
// designated field (usually codigo) first, so the caller stops when it comes back empty.
struct TInfoRl {
    QString codigo, nome, info1, info2, info3, info4, info5, info6, info7, info8, info9, info10;
    QString info11;
};

// One criticism row of trprax02; each field carries the column of the same name
// (ocorrencia is the four-digit message code).
struct TTRPRAX02 {
    QString unidade_id, nome_mod, campo, status, ocorrencia, identifica, unidade_no;
};

// Result of a cross-check: the criticism rows it added and whether it added any.
struct TArraytrprax02 {
    QList<TTRPRAX02> Registros;
    bool TemCritica = false;
    // The check could not be completed (a look-up failed, a value did not
    // convert): the rows are those raised before; Falha names the step.
    bool Falhou = false;
    QString Falha;
};

// One warning row of trprax05: the same seven columns as a criticism row.
struct TTRPRAX05 {
    QString unidade_id, nome_mod, campo, status, ocorrencia, identifica, unidade_no;
};

// Result of a warnings check: the warning rows it added and whether it added any.
struct TArraytrprax05 {
    QList<TTRPRAX05> Registros;
    bool TemAdvertencia = false;
    // As for the criticism rows: the check could not be completed.
    bool Falhou = false;
    QString Falha;
};

// -------- Satellite elements of an establishment ------------------------------------------

// lprax006: attendance types and agreements.
// Derived, never stored: dsAtPrest, dsConvenio.
struct TAtendimentoPrestado {
    QString unidade_id, codatprest, dsAtPrest, cod_conven, dsConvenio, usuario, statusmov;
    QString data_atu, cmpt_ini, cmpt_fim, dt_hist;
    bool Inalterado = false;
};

// lprax007: programme management levels.
// Derived, never stored: descricao, tp_prog.
struct TGestao {
    QString unidade_id, cod_prog, descricao, ind_EstMun, usuario, statusmov, tp_prog, data_atu;
    QString cmpt_ini, cmpt_fim, dt_hist;
    bool Inalterado = false;
};

// lprax015: physical care installations. TipoInstalacao is "Urgência e Emergência",
// "Ambulatório" or "Hospitalar" for ind_tpinst "0", "1", "2", empty otherwise.
// Derived, never stored: codSubTipo, DescricaoInstalacao, ind_tpinst, TipoInstalacao,
// DescricaoSubTipo.
struct TInstFisAssist {
    QString unidade_id, cod_Instal, codSubTipo, DescricaoInstalacao, ind_tpinst, qtde_inst;
    QString num_leitos, usuario, statusmov, data_atu, TipoInstalacao, DescricaoSubTipo;
    QString cmpt_ini, cmpt_fim, dt_hist;
    bool Inalterado = false;
};

// lprax009: support services.
// Derived, never stored: DescricaoServico.
struct TSrvApoio {
    QString unidade_id, codservico, cod_caract, DescricaoServico, usuario, statusmov, cmpt_ini;
    QString cmpt_fim, dt_hist;
    bool Inalterado = false;
};

// lprax032: specialised services and their classifications. IdentificacaoEndCompl
// names where the service is given ("0-PROPRIO", a complementary address, or empty).
// Derived, never stored: DescricaoServico, IdentificacaoEndCompl, DescricaoClassificacao.
struct TSrvEspecializado {
    QString unidade_id, codservico, DescricaoServico, cod_caract, d_amb, d_ambwux, d_hosp;
    QString d_hospwux, cod_class, cnpjcpf, Cod_EndCompl, IdentificacaoEndCompl, usuario;
    QString statusmov, data_atu, DescricaoClassificacao, cmpt_ini, cmpt_fim, dt_hist;
    QString st_ativo_sn;
    bool Inalterado = false;
};

// lprax014: committees.
// Derived, never stored: DescricaoComissao.
struct TComissao {
    QString unidade_id, cod_comis, DescricaoComissao, usuario, statusmov, cmpt_ini, cmpt_fim;
    QString dt_hist;
    bool Inalterado = false;
};

// lprax020: equipment.
// Derived, never stored: DescricaoEquipamento, DescricaoTipoEquipamento.
struct TEquipamento {
    QString unidade_id, cod_equip, qtde_exist, qtde_uso, ind_wux, codTpEquip;
    QString DescricaoEquipamento, DescricaoTipoEquipamento, usuario, statusmov, cmpt_ini;
    QString cmpt_fim, dt_hist;
    bool Inalterado = false;
};

// lprax008: waste handling.
// Derived, never stored: DescricaoRejeito.
struct TRejeito {
    QString unidade_id, codrejeito, DescricaoRejeito, usuario, statusmov, cmpt_ini, cmpt_fim;
    QString dt_hist;
    bool Inalterado = false;
};

// lprax019: services that the chemotherapy/radiotherapy ("2"), haemotherapy ("3")
// or dialysis ("1") service refers to third parties (indservcom).
// Derived, never stored: DescricaoServico, nome_mun.
struct TSrvReferenciado {
    QString unidade_id, codservcom, indservcom, cnpj, r_social, cod_mun, DescricaoServico;
    QString nome_mun, usuario, statusmov, data_atu, cmpt_ini, cmpt_fim, dt_hist;
    bool Inalterado = false;
};

// lprax002: beds.
// Derived, never stored: DescricaoLeito, DescricaoTipoLeito.
struct TLeito {
    QString unidade_id, cod_leito, codtpleito, d_altacomp, qtde_exist, qtde_wux, DescricaoLeito;
    QString DescricaoTipoLeito, usuario, statusmov, data_atu, cmpt_ini, cmpt_fim, dt_hist;
    bool Inalterado = false;
};

// lprax034: cooperatives.
// Derived, never stored: NomeCooperativa, DescricaoCbo.
struct TCooperativa {
    QString unidade_id, coop_id, cbo, NomeCooperativa, DescricaoCbo, usuario, statusmov;
    QString cmpt_ini, cmpt_fim, dt_hist;
    bool Inalterado = false;
};

// lprax039: therapeutic residences; the professional fields are the responsible
// professional's (lprax018).
// Derived, never stored: nome_prof, cpf_prof, cod_cns, DescricaoCbo, no_email, telefone,
// CargaHorariaTotal, NomeOng.
struct TResidenciaTerapeutica {
    QString unidade_id, sq_residencia, nm_referencia, nu_residencia, ds_logradouro;
    QString ds_complemento, nu_logradouro, ds_bairro, cod_mun, co_cep, co_ddd, nu_telefone;
    QString tp_srt, nu_cuidadores, nu_capacidade_masc, nu_capacidade_fem, prof_id, nome_prof;
    QString cpf_prof, cod_cns, cod_cbo, DescricaoCbo, ind_vinc, tp_wux_nao_wux, no_email;
    QString telefone, CargaHorariaTotal, St_Parceria_Ong, nu_cnpj_ong, NomeOng, dt_ativacao;
    QString dt_desativacao, data_atu, usuario, cmpt_ini, cmpt_fim, dt_hist;
    bool Inalterado = false;
};

// lprax047: professionals of the therapeutic residences.
// Derived, never stored: nm_referencia, DescricaoCbo, cpf_prof, cod_cns, nome_prof.
struct TProfResTerap {
    QString unidade_id, sq_residencia, nm_referencia, prof_id, cod_cbo, ind_vinc;
    QString tp_wux_nao_wux, DescricaoCbo, cpf_prof, cod_cns, nome_prof, usuario, data_atu;
    QString cmpt_ini, cmpt_fim, dt_hist;
    bool Inalterado = false;
};

// lprax066: contracts.
struct TContrato {
    QString unidade_id, seq_contrato, nm_referencia, tipo, gestao, nu_doc_portaria;
    QString vigencia_inicial, vigencia_final, data_atu, usuario, cmpt_ini, cmpt_fim, dt_hist;
    bool Inalterado = false;
};

// lprax058: bank accounts. Inalterado is carried but never set by a reader.
struct TContaCorrente {
    QString unidade_id, cod_banco, num_agenc, conta_cc, data_atu, usuario, cmpt_ini, cmpt_fim;
    QString dt_hist;
    bool Inalterado = false;
};

// lprax069: IT infrastructure. Inalterado is carried but never set by a reader.
struct TInfraEstrutura {
    QString unidade_id, fl_conexaointernet, tp_conexaointernet, fl_telefoniaFixa;
    QString fl_telefoniamovel, data_atu, usuario, cmpt_ini, cmpt_fim, dt_hist;
    bool Inalterado = false;
};

// lprax073: legal representatives. Inalterado is carried but never set by a reader.
struct TRepresentanteLegal {
    QString unidade_id, co_cpf, no_representante, ds_cargo, ds_e_mail, data_atu, usuario;
    QString cmpt_ini, cmpt_fim, dt_hist;
    bool Inalterado = false;
};

// lprax045 with nprax051: habilitations. cmpt_inicial and cmpt_final read as "MM/YYYY"
// ("/" when the stored competence is empty), as in the four records that follow.
// Derived, never stored: ds_habilitacao, tp_habilitacao, vigencia_ini, vigencia_fim.
struct THabilitacao {
    QString unidade_id, co_habilitacao, ds_habilitacao, tp_habilitacao, cmpt_inicial;
    QString cmpt_final, qt_leitos, nu_portaria, dt_lancamento, vigencia_ini, vigencia_fim;
    QString data_atu, usuario, cmpt_ini, cmpt_fim, dt_hist;
};

// lprax046 with nprax052: contractual rules.
// Derived, never stored: ds_regra, tp_regra, vigencia_ini, vigencia_fim.
struct TRegraContratual {
    QString unidade_id, co_regra, ds_regra, tp_regra, cmpt_inicial, cmpt_final, nu_portaria;
    QString dt_lancamento, vigencia_ini, vigencia_fim, data_atu, usuario, cmpt_ini, cmpt_fim;
    QString dt_hist;
};

// lprax053 with nprax059: incentives (the lists of codes beginning "81" and "82").
// Derived, never stored: ds_IntegraWux, tp_IntegraWux, vigencia_ini, vigencia_fim.
struct TIncentivos {
    QString unidade_id, co_integrawux, ds_IntegraWux, tp_IntegraWux, cmpt_inicial, cmpt_final;
    QString nu_portaria, dt_lancamento, vigencia_ini, vigencia_fim, nu_leitos, data_atu;
    QString usuario, cmpt_ini, cmpt_fim, dt_hist;
};

// lprax072 with nprax069: programme adhesions.
// Derived, never stored: ds_adesao, tp_adesao.
struct TAdesao {
    QString unidade_id, co_adesao, ds_adesao, tp_adesao, cmpt_inicial, cmpt_final, nu_portaria;
    QString dt_lancamento, data_atu, usuario, cmpt_ini, cmpt_fim, dt_hist;
};

// lprax051 with nprax054: management contracts and goals.
// Derived, never stored: ds_gestao, tp_gestao, vigencia_ini, vigencia_fim.
struct TGestaoMetas {
    QString unidade_id, co_gestao, ds_gestao, tp_gestao, cmpt_inicial, cmpt_final, nu_portaria;
    QString dt_lancamento, vigencia_ini, vigencia_fim, data_atu, usuario, cmpt_ini, cmpt_fim;
    QString dt_hist;
};

// lprax052 with nprax055: establishment sub-types.
// Derived, never stored: ds_subtipo.
struct TSubTipoUnidade {
    QString unidade_id, tp_unid_id, cd_subtipo, ds_subtipo, data_atu, usuario, cmpt_ini;
    QString cmpt_fim, dt_hist;
};

// lprax056: complementary addresses.
struct TEnderecoComplementar {
    QString unidade_id, Cod_EndCompl, identificacao, cd_tp_logr, logradouro, complemento;
    QString numero, bairro, cod_mun, cod_cep, ddd_tel, telefone, ddd_fax, fax, e_mail;
    QString dt_ativacao, dt_desativacao, data_atu, usuario, cmpt_ini, cmpt_fim, dt_hist;
    bool Inalterado = false;
};

// lprax078: telehealth points.
struct TPontoTelessaude {
    QString unidade_id, volk, nome_fanta, cod_mun, data_atu, usuario, cmpt_ini, cmpt_fim;
    QString dt_hist;
    bool Inalterado = false;
};

// lprax079: partner organisations.
struct TOrganizacaoParceira {
    QString unidade_id, cod_OrgParceira, nome, cnpj, volk, cd_tp_logr, logradouro, numero;
    QString complemento, bairro, cod_mun, cod_cep, ddd_tel, telefone, ddd_fax, fax, e_mail;
    QString no_url, data_atu, usuario, cmpt_ini, cmpt_fim, dt_hist;
    bool Inalterado = false;
};

// lprax080: regulation centres and their bases.
struct TCentralRegulacao {
    QString unidade_id, seq_base, ds_base, cd_subtipo, cd_tp_logr, logradouro, numero;
    QString complemento, bairro, cod_cep, cod_mun, ddd_tel, telefone, ddd_fax, fax, no_url;
    QString e_mail, data_ativ, data_desativ, data_atu, usuario, cmpt_ini, cmpt_fim, dt_hist;
    bool Inalterado = false;
};

// lprax081: mobile emergency units. Sequencia is the 1-based position the establishment
// editor gives each unit when it builds the list for saving; no table stores it.
struct TSamu {
    QString Sequencia, unidade_id, unidade_id_central, seq_base_central, co_placa, nu_chassi;
    QString co_prefixo_aeronave, nu_embarca_marinha, data_ativ, data_desativ, co_desativ;
    QString data_atu, usuario, cmpt_ini, cmpt_fim, dt_hist;
    bool Inalterado = false;
};

// lprax065: indigenous villages and base poles.
struct TAldeiaPoloBase {
    QString unidade_id, cd_aldeia, cd_polobase, data_atu, usuario, cmpt_ini, cmpt_fim, dt_hist;
    bool Inalterado = false;
};

// nprax065: habilitations of the managing municipality (reference data);
// cmpt_inicio and cmpt_fim as "MM/YYYY".
struct THabilitacaoMunicipio {
    QString cod_mun, tp_hab_municipio, cmpt_inicio, cmpt_fim;
};

// -------- Reception, psychosocial care, evaluations, contracts and opening hours ----------

// lprax082: reception units, with the responsible professional (lprax018).
struct TUnidadeAcolhimento {
    QString unidade_id, sq_acolhimento, no_acolhimento, nu_acolhimento, tp_acolhimento;
    QString no_logradouro, ds_complemento, nu_logradouro, no_bairro, co_municipio, co_cep;
    QString co_ddd, nu_telefone, tp_estrutura, st_parceria_ong, nu_cnpj_ong, NomeOng, nu_vagas;
    QString dt_ativacao, dt_desativacao, co_profissional_wux, co_cbo, tp_wux_nao_wux;
    QString ind_vinculacao, nome_prof, cpf_prof, cod_cns, no_email, telefone, CargaHorariaTotal;
    QString DescricaoCbo, co_volk_referencia, NomeVolkReferencia, st_unidade_regional, data_atu;
    QString usuario, cmpt_ini, cmpt_fim, dt_hist;
    bool Inalterado = false;
};

// lprax083: regional units of a reception unit.
struct TUnidRegional_Unid_Acol {
    QString unidade_id, sq_acolhimento, no_acolhimento, co_municipio, data_atu, usuario;
    QString cmpt_ini, cmpt_fim, dt_hist;
    bool Inalterado = false;
};

// lprax085: regional units of psychosocial care.
struct TUnidRegional_Aten_Psico {
    QString unidade_id, co_municipio, data_atu, usuario, cmpt_ini, cmpt_fim, dt_hist;
    bool Inalterado = false;
};

// lprax087: regional units of a residential-regime module.
struct TUnidRegional_RegimeResid {
    QString unidade_id, co_municipio, data_atu, usuario, cmpt_ini, cmpt_fim, dt_hist;
    bool Inalterado = false;
};

// lprax084: psychosocial care, with its regional units.
struct TAtencaoPsicossocial {
    QString unidade_id, tp_estrutura, st_parceria_ong, nu_cnpj_ong, NomeOng;
    QString nu_vagas_acol_notur, co_profissional_wux, co_cbo, tp_wux_nao_wux, ind_vinculacao;
    QString nome_prof, cpf_prof, cod_cns, no_email, telefone, CargaHorariaTotal, DescricaoCbo;
    QString co_volk_referencia, NomeVolkReferencia, st_unidade_regional, data_atu, usuario;
    QString cmpt_ini, cmpt_fim, dt_hist;
    QList<TUnidRegional_Aten_Psico> UnidadesRegionais;
    bool Inalterado = false;
};

// lprax086: residential-regime modules, with their regional units.
struct TRegimeResidencial {
    QString unidade_id, tp_modulo, nu_vagas_existentes, nu_vagas_wux, dt_ativacao;
    QString dt_desativacao, co_profissional_wux, co_cbo, tp_wux_nao_wux, ind_vinculacao;
    QString nome_prof, cpf_prof, cod_cns, no_email, telefone, CargaHorariaTotal, DescricaoCbo;
    QString co_volk_caps_ref, NomeCapsReferencia, co_prof_wux_caps_ref, co_cbo_caps_ref;
    QString tp_wux_nao_wux_caps_ref, ind_vinculacao_caps_ref, NomeProfCapsReferencia;
    QString CpfProfCapsReferencia, CnsProfCapsReferencia, EmailCapsReferencia;
    QString TelefoneCapsReferencia, CargaHorariaCapsReferencia, DescricaoCboCapsReferencia;
    QString co_volk_unid_basica_ref, NomeUnidBasicaReferencia, co_volk_hosp_geral_ref;
    QString NomeHospGeralReferencia, st_unidade_regional, data_atu, usuario, cmpt_ini, cmpt_fim;
    QString dt_hist;
    QList<TUnidRegional_RegimeResid> UnidadesRegionais;
    bool Inalterado = false;
};

// lprax091 with nprax099 and nprax100: evaluations. Inalterado stays False.
struct TAvaliacao {
    QString unidade_id, co_avaliacao, co_classificacao, dt_avaliacao, data_atu, usuario;
    QString ds_avaliacao, ds_classificacao, cmpt_ini, cmpt_fim, dt_hist;
    bool Inalterado = false;
};

// lprax092: administration contracts. Inalterado stays False.
struct THistoricoContratos {
    QString nu_cnpj_adm, unidade_id, dt_vigencia_inicial, dt_vigencia_final, fl_tipo_contrato;
    QString data_atu, usuario, NomeEmpresaAdm, NaturezaJuridicaEmpresaAdm, cmpt_ini, cmpt_fim;
    QString dt_hist;
    bool Inalterado = false;
};

// lprax098: opening periods. Inalterado stays False.
struct THorarioFuncionamento {
    QString unidade_id, co_dia_semana, hr_inicio_atendimento, hr_fim_atendimento, data_atu;
    QString usuario, cmpt_ini, cmpt_fim, dt_hist;
    bool Inalterado = false;
};

// -------- Maintaining entity --------------------------------------------------------------

// lprax005: one maintaining entity. cnpj_mant is the stored key, cnpj_mantnovo the key
// to store (a read sets them equal; the write layer moves the row when they differ).
struct TMantenedora {
    QString cnpj_mant, cnpj_mantnovo, cod_banco, num_agenc, r_social, ir, logradouro, numero;
    QString complement, bairro, cod_cep, reg, telefone, conta_cc, st_fms_fes, nu_cnpj_fms_fes;
    QString usuario, data_atu, status_mov, cod_mun, NomeMunicipio, co_natureza_jur, cmpt_ini;
    QString cmpt_fim, dt_hist;
};

// -------- Care teams ----------------------------------------------------------------------

// lprax044: one complementary-attendance establishment of a team member.
struct TVolkAtendCompProf {
    QString cod_mun, cod_area, seq_equipe, prof_id, volk_atendcomp, data_atu, usuario, cmpt_ini;
    QString cmpt_fim, dt_hist;
    bool Inalterado = false;
};

// lprax043: one differentiated workload of a team member.
struct TVolkCHDiferenciada {
    QString cod_mun, cod_area, seq_equipe, prof_id, tp_chdifer, seq_chdifer, volk_chdifer;
    QString cghoraoutr, data_atu, usuario, cmpt_ini, cmpt_fim, dt_hist;
    bool Inalterado = false;
};

// lprax038: one team member. The VolkAtendComp*, VolkCHDifer* and CHDifer* fields summarise
// the two lists; only the establishment's team loader fills them.
struct TProfEquipe {
    QString cod_mun, cod_area, seq_equipe, unidade_id, prof_id, nome_prof, cpf_prof, cod_cns;
    QString cod_cbo, ds_cbo, ind_vinc, tp_wux_nao_wux, cg_horaamb, cghorahosp, cghoraoutr;
    QString fl_equipeminima, microarea, co_mun_atuacao, volk_outraequipe, cod_mun_outraequipe;
    QString cod_area_outraequipe, prof_id_ch_compl, CpfProfChCompl, NomeProfChCompl;
    QString cod_cbo_ch_compl, DsCboChCompl, dt_entrada, dt_desligamento, VolkAtendComp1;
    QString VolkAtendComp2, VolkAtendComp3, VolkCHDifer01, VolkCHDifer02, CHDifer03, CHDifer04;
    QString CHDifer05, CHDifer06, CHDifer07, CHDifer08, CHDifer09, FlResidente, FlProvab;
    QString FlMaisMedicos, CoMunicipioProvab, CoMunicipioMaisMedicos, data_atu, usuario;
    QString cmpt_ini, cmpt_fim, dt_hist;
    QList<TVolkAtendCompProf> AtendimentosComplementares;
    QList<TVolkCHDiferenciada> CHDiferenciadas;
    bool Inalterado = false;
};

// One team of a segment, for the segment-transfer window.
struct TEquipesSegmento {
    QString cod_area, ds_area, seq_equipe, tp_equipe, VolkNomeFanta;
};

// lprax059: a link between the team (as support team) and a family-health team.
struct TVincESF_NASF {
    QString cod_mun, cod_area, seq_equipe, cod_mun_esf, cod_area_esf, seq_equipe_esf;
    QString sequencial, unidade_id, tp_equipe_esf, ds_equipe, volk_esf, nome_fanta_esf;
    QString ds_area_esf, cd_segmento_esf, ds_segmento_esf, data_atu, usuario, cmpt_ini;
    QString cmpt_fim, dt_hist;
    bool Inalterado = false;
};

// lprax076: a municipality served by the team.
struct TMunAtendido {
    QString cod_mun, cod_area, seq_equipe, cod_mun_atendido, data_atu, usuario, cmpt_ini;
    QString cmpt_fim, dt_hist;
    bool Inalterado = false;
};

// lprax077: a link between the team and a health-gym establishment.
struct TVincNASF_Acad_Saude {
    QString cod_mun, cod_area, seq_equipe, volk, unidade_id, nome_fanta, data_atu, usuario;
    QString cmpt_ini, cmpt_fim, dt_hist;
    bool Inalterado = false;
};

// lprax095: a support unit of a riverside team, with its complementary address.
struct TUnidadeApoio {
    QString cod_mun, cod_area, seq_equipe, unidade_id, cod_endcompl, identificacao, cd_tp_logr;
    QString logradouro, numero, bairro, telefone, dt_ativacao, data_atu, usuario, cmpt_ini;
    QString cmpt_fim, dt_hist;
    bool Inalterado = false;
};

// lprax096: a support boat of a riverside team.
struct TEmbarcacaoApoio {
    QString cod_mun, cod_area, seq_equipe, nu_embarcacao, no_embarcacao, ds_comun_atendida;
    QString data_atu, usuario, cmpt_ini, cmpt_fim, dt_hist;
    bool Inalterado = false;
};

// lprax037: one care team, keyed by (cod_mun, cod_area, seq_equipe); every sub-record
// repeats the key. EquipesSegmento is filled only by the look-up of a segment's teams.
struct TEquipe {
    QString cod_mun, cod_area, seq_equipe, ds_area, unidade_id, tp_equipe, ds_equipe;
    QString co_sub_tipo_equipe, ds_sub_tipo_equipe, nm_referencia, cd_segmento, ds_segmento;
    QString tp_segmento, tp_pop_assist_quilomb, tp_pop_assist_assent, tp_pop_assist_geral;
    QString tp_pop_assist_escola, tp_pop_assist_Pronasci, tp_pop_assist_Indigena;
    QString tp_pop_assist_ribeirinha, tp_pop_assist_situacao_rua, tp_pop_assist_priv_liberdade;
    QString tp_pop_assist_conflito_lei, tp_pop_assist_adol_conf_lei, dt_ativacao;
    QString dt_desativacao, cd_tp_desativ, ds_tp_desativ, cd_motivo_desativ, ds_motivo_desativ;
    QString co_volk_uom, nu_ch_amb_uom, co_prof_wux_preceptor, co_volk_preceptor, co_equipe;
    QString statusmov, data_atu, usuario, cmpt_ini, cmpt_fim, dt_hist;
    // A second establishment the editor carries (no read fills it); the save
    // stamps it changed too when it is not blank.
    QString UnidadeIdAnterior;
    // The stamp of the stored row this record was loaded from (uSeloRegistro);
    // empty for a record that came from elsewhere (a packet, a new one).
    QString selo;
    QList<TProfEquipe> Profissionais;
    QList<TEquipesSegmento> EquipesSegmento;
    QList<TVincESF_NASF> VinculosESF_NASF;
    QList<TMunAtendido> MunicipiosAtendidos;
    QList<TVincNASF_Acad_Saude> VinculosNASF_Acad_Saude;
    QList<TUnidadeApoio> UnidadesApoio;
    QList<TEmbarcacaoApoio> EmbarcacoesApoio;
    bool Inalterado = false;
};

// -------- Territory -----------------------------------------------------------------------

// lprax040: a segment of a municipality (tp_segmento '1' urban, '2' rural, '3' mixed).
struct TSegmento {
    QString cod_mun, cd_segmento, ds_segmento, tp_segmento, usuario, data_atu, cmpt_ini;
    QString cmpt_fim, dt_hist;
};

// lprax041: an area of a segment.
struct TArea {
    QString cod_mun, cod_area, cd_segmento, ds_area, usuario, data_atu, cmpt_ini, cmpt_fim;
    QString dt_hist;
};

// One member of a territorial view: a municipality or an establishment.
struct TInfoMap {
    QString codigo, descricao;
};

// gprax001 with nprax035: a territorial view (cod_visao 0: no such view;
// tp_pesq "M": the members are municipalities, otherwise establishments).
struct TMapTerritorial {
    int cod_visao = 0;
    QString descricao, tp_pesq, ds_pesq;
    int tp_visao = 0;
    QList<TInfoMap> Membros;
};

// lprax035: one row of the exclusion journal (the object deleted, the parts of its key,
// its dates and marks, and the names of the maintainer, professional and establishment
// concerned).
struct TInfoLprax035 {
    QString no_tabela, comp_chv1, comp_chv2, comp_chv3, dt_process, dt_export, dt_excl;
    QString statusmov, status, usuario, no_manten, no_prof, no_estab, cod_mun, unidade_id;
    QString competencia;
};

// -------- Establishment -------------------------------------------------------------------

// lprax013: the establishment's chemotherapy/radiotherapy service (46 fields).
struct TQuimioterapia {
    QString unidade_id, nsalarsimu, nsalarplan, cpfmedradm, cpfmroncpd, cpfmrciron, cpfmr_rad;
    QString cpfmr_fis, nslararmfo, nslarconfm, nslarmolde, nslarbolcp, nslaqarmaz, nslaqprepa;
    QString nslaqcdura, nslaqldura, nslacpflul, qeqrsimula, qeqracell6, qeqr_6seme, qeqr_6come;
    QString qrortv1050, qrorv50150, qrov150500, qrunidcoba, qeqrbrbaix, qeqrbrmedi, qeqrbralta;
    QString qeqrmonita, qeqrmoniti, qeqrsispln, qeqrdoscli, qeqrfonsel, nm_medradm, nm_mroncpd;
    QString nm_mrciron, nm_mr_rad, nm_mrfis, cpfmronc, nm_mronc, usuario, statusmov, data_atu;
    QString cmpt_ini, cmpt_fim, dt_hist;
};

// lprax027: the establishment's haemotherapy service (47 fields; no data_atu).
struct THemoterapia {
    QString unidade_id, nsrecepcad, nstriaghmt, nstriagcln, nscoleta, nsaferese, nsprestoq;
    QString nsproces, nsestoque, nsdistrib, nsorologia, nsimunohem, nspretranf, nshemosta;
    QString nscontrolq, nsbiomolec, nsimunofen, nstransfus, nssgdoador, qecadrecli, qecentrefr;
    QString qerfguasng, qecongrapd, qeextaplsm, qefreeze18, qefreeze30, qeagitplqt, qeseladora;
    QString qeirradhem, qeagltnosc, qemaqafres, qerfgareag, qerfgamsts, qecapfllam, nomrhemot;
    QString nomrhemat, noretecso, nomrcapac, cpfmrhemot, cpfmrhemat, cpfmrtecso, cpfmrcapac;
    QString usuario, statusmov, cmpt_ini, cmpt_fim, dt_hist;
};

// lprax012: the establishment's dialysis service (26 fields).
struct TDialise {
    QString unidade_id, nsalahbag, nsalahbag_, nsala_dpi, nsala_dpac, nsalareag, nsalareag_;
    QString nsalarehcv, nmaqh_prop, nmaqh_outr, neuro_resp, cpf_neuro, diret_resp, cpf_direto;
    QString filtareia, filtcarv, abrand, deioniz, mosmorev, outros, usuario, statusmov;
    QString data_atu, cmpt_ini, cmpt_fim, dt_hist;
};

// Row counts of an establishment's satellite lists; each sizes the list of the same
// element type (the maintainer list has no count).
struct TInfoUnidade {
    QString unidade_id;
    int QtdAtendimentoPrestado = 0;
    int QtdGestao = 0;
    int QtdInstFisAssist = 0;
    int QtdSrvApoio = 0;
    int QtdSrvEspecializado = 0;
    int QtdComissao = 0;
    int QtdEquipamento = 0;
    int QtdRejeito = 0;
    int QtdLeito = 0;
    int QtdCooperativa = 0;
    int QtdResidenciaTerapeutica = 0;
    int QtdProfResTerap = 0;
    int QtdUnidadeAcolhimento = 0;
    int QtdUnidRegionalAcolhimento = 0;
    int QtdAtencaoPsicossocial = 0;
    int QtdRegimeResidencial = 0;
    int QtdContrato = 0;
    int QtdContaCorrente = 0;
    int QtdRepresentanteLegal = 0;
    int QtdEnderecoComplementar = 0;
    int QtdOrganizacaoParceira = 0;
    int QtdPontoTelessaude = 0;
    int QtdCentralRegulacao = 0;
    int QtdSamu = 0;
    int QtdAldeiaPoloBase = 0;
    int QtdHabilitacaoMunicipio = 0;
    int QtdSrvReferenciadoQuimio = 0;
    int QtdSrvReferenciadoHemo = 0;
    int QtdSrvReferenciadoDialise = 0;
    int QtdRegraContratual = 0;
    int QtdGestaoMetas = 0;
    int QtdIncentivos81 = 0;
    int QtdIncentivos82 = 0;
    int QtdAdesao = 0;
    int QtdHabilitacao = 0;
    int QtdSubTipoUnidade = 0;
    int QtdAvaliacao = 0;
    int QtdEquipe = 0;
    int QtdHistoricoContratos = 0;
    int QtdInfraEstrutura = 0;
    int QtdHorarioFuncionamento = 0;
};

// One health establishment: its lprax004 row with a few derived texts, its 42 satellite
// lists, the three services it has at most once, and the row count of each list.
// An empty unidade_id stands for no establishment (not found, end of a cursor, in-use
// mark refused). Never stored: CodMunCep, NomeMunGestor, RazaoSocialMantenedora,
// status_estab, cod_mun, tp_gestao and co_criterio_lotacao. cmpt_ini, cmpt_fim and dt_hist
// are filled only while a competence of the history consultation is chosen.
struct TEstabelecimento {
    QString unidade_id, volk, cnpj_mant, pfpj_ind, cod_zoqwux, nivel_dep, r_social, nome_fanta;
    QString logradouro, numero, complement, bairro, cod_cep, reg_saude, micro_reg, dist_sanit;
    QString dist_admin, telefone, fax, e_mail, no_url, cpf, cnpj, cod_esfadm, cod_ativ;
    QString reten_trib, cod_natorg, cod_client, num_alvara, data_exped, dt_val_lic_sani;
    QString tp_lic_sani, ind_orgexp, tp_unid_id, cod_turnat, codnivhier, ind_uniesp, indvincwux;
    QString d_tercqaj, sigestgest, codmungest, statusmov, data_atu, usuario, CodMunCep;
    QString CpfDiretorClinico, RegDiretorClinico, Fl_Adesao_Filantrop, nu_latitude;
    QString nu_longitude, dt_atu_geo, no_usuario_geo, co_natureza_jur, NomeMunGestor;
    QString RazaoSocialMantenedora, NmUsuarioEmUso, cmpt_ini, cmpt_fim, cd_comp_inicial;
    QString cd_comp_final, cd_motivo_desab, dt_hist, status_estab, cod_mun, tp_gestao;
    QString st_volkgerado_transmissor, tp_estab_sempre_aberto, ind_avalia, ind_clasav;
    QString StAvaliacaoPNass, DtAvaliacaoPNass, DtAcreditacao, co_criterio_lotacao;
    // The stamp of the stored row this record was loaded from (uSeloRegistro);
    // empty for a record that came from elsewhere (a packet, a new one).
    QString selo;

    // Satellite lists.
    QList<TAtendimentoPrestado> AtendimentosPrestados;        // lprax006 (attendance types and agreements)
    QList<TGestao> Gestoes;                                   // lprax007 (programme management levels)
    QList<TInstFisAssist> InstalacoesFisicas;                 // lprax015 (physical care installations)
    QList<TSrvApoio> ServicosApoio;                           // lprax009 (support services)
    QList<TSrvEspecializado> ServicosEspecializados;          // lprax032 (specialised services)
    QList<TComissao> Comissoes;                               // lprax014 (committees)
    QList<TEquipamento> Equipamentos;                         // lprax020 (equipment)
    QList<TRejeito> Rejeitos;                                 // lprax008 (waste handling)
    QList<TSrvReferenciado> SrvReferenciadosQuimio;           // lprax019, indservcom '2' (chemotherapy/radiotherapy)
    QList<TSrvReferenciado> SrvReferenciadosHemo;             // lprax019, indservcom '3' (haemotherapy)
    QList<TSrvReferenciado> SrvReferenciadosDialise;          // lprax019, indservcom '1' (dialysis)
    QList<TLeito> Leitos;                                     // lprax002 (beds)
    QList<TCooperativa> Cooperativas;                         // lprax034 (cooperatives)
    QList<TMantenedora> Mantenedoras;                         // lprax005 of cnpj_mant; at most one element
    QList<TResidenciaTerapeutica> ResidenciasTerapeuticas;    // lprax039 (therapeutic residences)
    QList<TProfResTerap> ProfResTerap;                        // lprax047 (professionals of the residences)
    QList<TContrato> Contratos;                               // lprax066 (contracts)
    QList<TContaCorrente> ContasCorrentes;                    // lprax058 (bank accounts)
    QList<TInfraEstrutura> InfraEstrutura;                    // lprax069 (IT infrastructure)
    QList<THorarioFuncionamento> HorariosFuncionamento;       // lprax098 (opening hours)
    QList<TRepresentanteLegal> RepresentantesLegais;          // lprax073 (legal representatives)
    QList<THabilitacao> Habilitacoes;                         // lprax045 (habilitations)
    QList<TRegraContratual> RegrasContratuais;                // lprax046 (contractual rules)
    QList<TIncentivos> Incentivos81;                          // lprax053 rows whose co_integrawux begins with "81"
    QList<TIncentivos> Incentivos82;                          // lprax053 rows whose co_integrawux begins with "82"
    QList<TAdesao> Adesoes;                                   // lprax072 (programme adhesions)
    QList<TGestaoMetas> GestoesMetas;                         // lprax051 (management contracts and goals)
    QList<TSubTipoUnidade> SubTiposUnidade;                   // lprax052 (establishment sub-types)
    QList<TEnderecoComplementar> EnderecosComplementares;     // lprax056 (complementary addresses)
    QList<TPontoTelessaude> PontosTelessaude;                 // lprax078 (telehealth points)
    QList<TOrganizacaoParceira> OrganizacoesParceiras;        // lprax079 (partner organisations)
    QList<TCentralRegulacao> CentraisRegulacao;               // lprax080 (regulation centres and their bases)
    QList<TSamu> Samu;                                        // lprax081 (mobile emergency units)
    QList<TAldeiaPoloBase> AldeiasPoloBase;                   // lprax065 (indigenous villages and base poles)
    QList<THabilitacaoMunicipio> HabilitacoesMunicipio;       // nprax065 of codmungest (reference data)
    QList<TUnidadeAcolhimento> UnidadesAcolhimento;           // lprax082 (reception units)
    QList<TUnidRegional_Unid_Acol> UnidRegionaisAcolhimento;  // lprax083 (regional units of the reception units)
    QList<TAtencaoPsicossocial> AtencaoPsicossocial;          // lprax084 with its lprax085 regional units
    QList<TRegimeResidencial> RegimeResidencial;              // lprax086 with its lprax087 regional units
    QList<TAvaliacao> Avaliacoes;                             // lprax091 (evaluations)
    QList<TEquipe> Equipes;                                   // lprax037 (care teams with their lists)
    QList<THistoricoContratos> HistoricoContratos;            // lprax092 (administration contracts)

    // Services the establishment has at most once; empty when it has none.
    TQuimioterapia Quimioterapia;
    THemoterapia Hemoterapia;
    TDialise Dialise;

    TInfoUnidade InfoUnidade;
};

// -------- Professional --------------------------------------------------------------------

// lprax021: one employment link of a professional. VolkNomeFanta, DescricaoCbo,
// StatusMovEst, tp_cbo_saude and dt_entrada come only from the joined read, DescricaoConselho
// only from the link-list loader. UnidadeIdAnterior is the editor's; no read fills it.
struct TVinculoProf {
    QString unidade_id, cod_cbo, ind_vinc, tp_wux_nao_wux, nu_cnpj_det_vinc, cghoraoutr;
    QString cg_horaamb, cghorahosp, conselhoid, n_registro, sg_uf_crm, usuario, statusmov;
    QString VolkNomeFanta, DescricaoCbo, DescricaoConselho, StatusMovEst, prof_id, tp_cbo_saude;
    QString dt_entrada, tp_preceptor, tp_residente, st_habilitado, data_atu, UnidadeIdAnterior;
    QString cmpt_ini, cmpt_fim, dt_hist;
    bool Inalterado = false;
};

// lprax068: one ended link. PendenteGravacao "S": the editor added or changed it
// and the professional writer must store it.
struct TVinculoDesligProf {
    QString unidade_id, prof_id, seq_profdesvinc, cod_cbo, ind_vinc, tp_wux_nao_wux;
    QString nu_cnpj_det_vinc, cghoraoutr, cg_horaamb, cghorahosp, conselhoid, n_registro;
    QString sg_uf_crm, competencia, dt_entrada, dt_desligamento, cd_motivo_deslig, tp_preceptor;
    QString tp_residente, VolkNomeFanta, DescricaoCbo, ds_motivo_deslig, PendenteGravacao;
    QString usuario, data_atu, cmpt_ini, cmpt_fim, dt_hist;
    bool Inalterado = false;
};

// lprax018: one professional with its links and ended links. prof_id is the stored key,
// prof_idNovo the key to store (a read sets them equal). An empty nome_prof after a load:
// not found.
struct TProfissional {
    QString prof_id, prof_idNovo, cpf_prof, pispasep, nome_prof, nome_mae, data_nasc, cod_mun;
    QString sexo, num_livro, num_folha, num_termo, codorgemis, data_emiss, num_ident, sigla_est;
    QString dtemiident, data_entra, ctps_numer, serie, sigestctps, dtemisctps, logradouro;
    QString numero, complement, bairrodist, cod_cep, sigla_uf, codescolar, cod_certid;
    QString ind_nacio, nome_carto, cod_banco, num_agenc, conta_cc, cod_cns, d_tercqaj, status;
    QString statusmov, data_atu, usuario, cd_raca, co_etnia, nome_pai, telefone, cd_tp_logr;
    QString portaria, dt_natur, cd_pais, nome_pais, co_pais_resid, NomePaisResid, cod_mun_res;
    QString uf_res, no_email, nu_carteira_hab, uf_carteira_hab, dt_emis_carteira_hab;
    QString st_nmprof_cadwux, st_cns_corrigido, cmpt_ini, cmpt_fim, dt_hist;
    // The stamp of the stored row this record was loaded from (uSeloRegistro);
    // empty for a record that came from elsewhere (a packet, a new one).
    QString selo;
    QList<TVinculoProf> Vinculos;
    QList<TVinculoDesligProf> VinculosDesligados;
};

// lprax074: one justification of a professional's links.
struct TJustificativaProf {
    QString unidade_id, prof_id, fl_artigo_port, sq_justificativa, ds_justificativa;
    QString co_mun_gestor, ind_gestor, usuario, data_atu, cmpt_ini, cmpt_fim, dt_hist;
    bool Inalterado = false;
};

// -------- Places, banks, administration contracts and link justifications ---------------

// nprax005: one municipality of the national table, values as stored.
struct TMunicipio {
    QString cod_mun, nome_mun, uf, tp_cadastro, tp_pacto, tp_envia, tp_envia_volk, tp_cib_vuj;
    QString tp_pleno_origem, cmpt_ini_pacto, cmpt_fim_pacto, cmpt_ini_cib_vuj, cmpt_fim_cib_vuj;
    QString tp_mac, populacao, densidade_demog, cmpt_ini_mac, cmpt_ult_base_env;
};

// lprax023: one bank.
struct TBanco {
    QString cod_banco, descricao, data_atu, cmpt_ini, cmpt_fim, dt_hist;
};

// lprax024: one bank agency. uf_agenc is the numeric state code, sigla the state's two
// letters (nprax013), looked up by the loader.
struct TAgencia {
    QString num_agen, nome_agenc, uf_agenc, sigla, cod_banco, data_atu, cmpt_ini, cmpt_fim;
    QString dt_hist;
};

// nprax101: one administration company.
struct TContratosAdm {
    QString nu_cnpj_adm, no_empresarial, no_logradouro, nu_logradouro, no_bairro, co_municipio;
    QString co_ddd_tel, nu_telefone, co_ddd_fax, nu_fax, co_natureza_jur;
};

// lprax097: the manager's justification for not ending a link that the national base
// asked to end.
struct TJustificativa_NaoDesligVincProf {
    QString unidade_id, prof_id, cod_cbo, tp_wux_nao_wux, ind_vinc, nu_seq_solicita;
    QString dt_justificativa, ds_justificativa, data_atu, usuario, cmpt_ini, cmpt_fim, dt_hist;
    bool Inalterado = false;
};

// -------- Clearing routines -------------------------------------------------------------

// Empties an establishment in place, except what the loaders and the establishment editor
// rely on keeping: dt_val_lic_sani, tp_lic_sani, nu_latitude, nu_longitude, dt_atu_geo,
// no_usuario_geo, status_estab, cod_mun, tp_gestao, tp_estab_sempre_aberto, ind_avalia,
// ind_clasav, StAvaliacaoPNass, DtAvaliacaoPNass and DtAcreditacao (the editor empties its
// record before every save and fills it again from its pages, where none of these appear);
// usuario, statusmov and data_atu of Quimioterapia and Dialise, usuario and statusmov of
// Hemoterapia; and the counts QtdProfResTerap, QtdUnidRegionalAcolhimento,
// QtdHabilitacaoMunicipio, QtdSrvReferenciadoQuimio/Hemo/Dialise, QtdIncentivos81/82 and
// QtdSubTipoUnidade. Every other text becomes empty, every other count 0, every list empty.
// With MantemModulos the attendance, programme-management, installation,
// specialised-service, equipment and waste lists and num_alvara, data_exped, ind_orgexp,
// cod_turnat and codnivhier are kept too.
void LimpaEstabelecimento(TEstabelecimento &Estabelecimento, bool MantemModulos = false);

// Empties a professional, its links and ended links included.
void LimpaProfissional(TProfissional &Profissional);

// Empties every field of a maintainer.
void LimpaMantenedora(TMantenedora &Mantenedora);

// Empties a team and its member, link, served-municipality, support-unit and boat lists
// and sets Inalterado False; keeps co_sub_tipo_equipe, ds_sub_tipo_equipe, ds_segmento,
// tp_segmento, statusmov and the segment-teams list.
void LimpaEquipe(TEquipe &Equipe);

// -------- Exclusion journal and the user-operation log ------------------------------------

// One deleted registry object. no_tabela is the upper-case name of its table ("LPRAX004"
// for an establishment); comp_chv1 to comp_chv7 its key parts in the order of that table's
// key, the parts it does not need empty. volk names the establishment a deletion removes by
// registry number (empty: by unidade_id). The establishment editor's removed items use
// only no_tabela and the key parts.
struct TInfoExclusao {
    QString no_tabela, comp_chv1, comp_chv2, comp_chv3, comp_chv4, comp_chv5, comp_chv6;
    QString comp_chv7, no_manten, no_prof, no_estab, cod_mun, unidade_id, volk, competencia;
};

// One entry of the user-operation log (HistoricoOpUsuario): tpOp is the function code of
// the operation; dtOp is not stored (the writer stores the current date); the six texts
// dsOp to InfoAdicional are stored enciphered.
struct TOpUsuario {
    int tpOp = 0;
    QString dtOp, dsOp, Maquina, Usuario, Inicio, Termino, InfoAdicional;
};

// -------- Movement export request -------------------------------------------------------

// One export request and its outcome: fifteen texts and three integers, in this order.
// The request dialog fills the destination, the type ("0" movement, "1" selection, "2"
// complete), the management filter (empty or the digits 1, 2 and 3 chosen), the selected
// keys (one per line) and the export folder; the export engine sets the file name (without
// extension), the protocol file, the extension ".bck", the result (0 nothing exported, 1
// exported, 3 error), the status (why nothing was exported, 1-6) and the count of
// establishments marked (-1 on failure). Texto4 is set empty; the texts without a name are
// neither set nor read.
struct TInfoExport {
    QString NomeDestino, CodDestino, TipoExportacao, Texto4, Texto5, FiltroGestao, Selecionados;
    QString Texto8, Texto9, PastaExportacao, NomeArquivo, ArquivoProtocolo, Extensao, Texto14;
    QString Texto15;
    int Resultado = 0;
    int Status = 0;
    int QtdEstabelecimentos = 0;
};
