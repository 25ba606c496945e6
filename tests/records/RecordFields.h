// The field lists of the shared records, written out name by name in declaration order,
// and a visitor over them. The layout test checks each list against the declared record
// (same members, same order, nothing more), so every other test may rely on the visitor
// reaching every field.
#pragma once

#include "uTipos.h"

#define FIELDS_TInfoRl(X) \
    X(codigo) X(nome) X(info1) X(info2) X(info3) X(info4) X(info5) X(info6) X(info7) \
    X(info8) X(info9) X(info10) X(info11)

#define FIELDS_TTRPRAX02(X) \
    X(unidade_id) X(nome_mod) X(campo) X(status) X(ocorrencia) X(identifica) X(unidade_no)

#define FIELDS_TArraytrprax02(X) \
    X(Registros) X(TemCritica) X(Falhou) X(Falha)

#define FIELDS_TAtendimentoPrestado(X) \
    X(unidade_id) X(codatprest) X(dsAtPrest) X(cod_conven) X(dsConvenio) X(usuario) \
    X(statusmov) X(data_atu) X(cmpt_ini) X(cmpt_fim) X(dt_hist) X(Inalterado)

#define FIELDS_TGestao(X) \
    X(unidade_id) X(cod_prog) X(descricao) X(ind_EstMun) X(usuario) X(statusmov) X(tp_prog) \
    X(data_atu) X(cmpt_ini) X(cmpt_fim) X(dt_hist) X(Inalterado)

#define FIELDS_TInstFisAssist(X) \
    X(unidade_id) X(cod_Instal) X(codSubTipo) X(DescricaoInstalacao) X(ind_tpinst) \
    X(qtde_inst) X(num_leitos) X(usuario) X(statusmov) X(data_atu) X(TipoInstalacao) \
    X(DescricaoSubTipo) X(cmpt_ini) X(cmpt_fim) X(dt_hist) X(Inalterado)

#define FIELDS_TSrvApoio(X) \
    X(unidade_id) X(codservico) X(cod_caract) X(DescricaoServico) X(usuario) X(statusmov) \
    X(cmpt_ini) X(cmpt_fim) X(dt_hist) X(Inalterado)

#define FIELDS_TSrvEspecializado(X) \
    X(unidade_id) X(codservico) X(DescricaoServico) X(cod_caract) X(d_amb) X(d_ambwux) \
    X(d_hosp) X(d_hospwux) X(cod_class) X(cnpjcpf) X(Cod_EndCompl) X(IdentificacaoEndCompl) \
    X(usuario) X(statusmov) X(data_atu) X(DescricaoClassificacao) X(cmpt_ini) X(cmpt_fim) \
    X(dt_hist) X(st_ativo_sn) X(Inalterado)

#define FIELDS_TComissao(X) \
    X(unidade_id) X(cod_comis) X(DescricaoComissao) X(usuario) X(statusmov) X(cmpt_ini) \
    X(cmpt_fim) X(dt_hist) X(Inalterado)

#define FIELDS_TEquipamento(X) \
    X(unidade_id) X(cod_equip) X(qtde_exist) X(qtde_uso) X(ind_wux) X(codTpEquip) \
    X(DescricaoEquipamento) X(DescricaoTipoEquipamento) X(usuario) X(statusmov) X(cmpt_ini) \
    X(cmpt_fim) X(dt_hist) X(Inalterado)

#define FIELDS_TRejeito(X) \
    X(unidade_id) X(codrejeito) X(DescricaoRejeito) X(usuario) X(statusmov) X(cmpt_ini) \
    X(cmpt_fim) X(dt_hist) X(Inalterado)

#define FIELDS_TSrvReferenciado(X) \
    X(unidade_id) X(codservcom) X(indservcom) X(cnpj) X(r_social) X(cod_mun) \
    X(DescricaoServico) X(nome_mun) X(usuario) X(statusmov) X(data_atu) X(cmpt_ini) \
    X(cmpt_fim) X(dt_hist) X(Inalterado)

#define FIELDS_TLeito(X) \
    X(unidade_id) X(cod_leito) X(codtpleito) X(d_altacomp) X(qtde_exist) X(qtde_wux) \
    X(DescricaoLeito) X(DescricaoTipoLeito) X(usuario) X(statusmov) X(data_atu) X(cmpt_ini) \
    X(cmpt_fim) X(dt_hist) X(Inalterado)

#define FIELDS_TCooperativa(X) \
    X(unidade_id) X(coop_id) X(cbo) X(NomeCooperativa) X(DescricaoCbo) X(usuario) \
    X(statusmov) X(cmpt_ini) X(cmpt_fim) X(dt_hist) X(Inalterado)

#define FIELDS_TResidenciaTerapeutica(X) \
    X(unidade_id) X(sq_residencia) X(nm_referencia) X(nu_residencia) X(ds_logradouro) \
    X(ds_complemento) X(nu_logradouro) X(ds_bairro) X(cod_mun) X(co_cep) X(co_ddd) \
    X(nu_telefone) X(tp_srt) X(nu_cuidadores) X(nu_capacidade_masc) X(nu_capacidade_fem) \
    X(prof_id) X(nome_prof) X(cpf_prof) X(cod_cns) X(cod_cbo) X(DescricaoCbo) X(ind_vinc) \
    X(tp_wux_nao_wux) X(no_email) X(telefone) X(CargaHorariaTotal) X(St_Parceria_Ong) \
    X(nu_cnpj_ong) X(NomeOng) X(dt_ativacao) X(dt_desativacao) X(data_atu) X(usuario) \
    X(cmpt_ini) X(cmpt_fim) X(dt_hist) X(Inalterado)

#define FIELDS_TProfResTerap(X) \
    X(unidade_id) X(sq_residencia) X(nm_referencia) X(prof_id) X(cod_cbo) X(ind_vinc) \
    X(tp_wux_nao_wux) X(DescricaoCbo) X(cpf_prof) X(cod_cns) X(nome_prof) X(usuario) \
    X(data_atu) X(cmpt_ini) X(cmpt_fim) X(dt_hist) X(Inalterado)

#define FIELDS_TContrato(X) \
    X(unidade_id) X(seq_contrato) X(nm_referencia) X(tipo) X(gestao) X(nu_doc_portaria) \
    X(vigencia_inicial) X(vigencia_final) X(data_atu) X(usuario) X(cmpt_ini) X(cmpt_fim) \
    X(dt_hist) X(Inalterado)

#define FIELDS_TContaCorrente(X) \
    X(unidade_id) X(cod_banco) X(num_agenc) X(conta_cc) X(data_atu) X(usuario) X(cmpt_ini) \
    X(cmpt_fim) X(dt_hist) X(Inalterado)

#define FIELDS_TInfraEstrutura(X) \
    X(unidade_id) X(fl_conexaointernet) X(tp_conexaointernet) X(fl_telefoniaFixa) \
    X(fl_telefoniamovel) X(data_atu) X(usuario) X(cmpt_ini) X(cmpt_fim) X(dt_hist) \
    X(Inalterado)

#define FIELDS_TRepresentanteLegal(X) \
    X(unidade_id) X(co_cpf) X(no_representante) X(ds_cargo) X(ds_e_mail) X(data_atu) \
    X(usuario) X(cmpt_ini) X(cmpt_fim) X(dt_hist) X(Inalterado)

#define FIELDS_THabilitacao(X) \
    X(unidade_id) X(co_habilitacao) X(ds_habilitacao) X(tp_habilitacao) X(cmpt_inicial) \
    X(cmpt_final) X(qt_leitos) X(nu_portaria) X(dt_lancamento) X(vigencia_ini) \
    X(vigencia_fim) X(data_atu) X(usuario) X(cmpt_ini) X(cmpt_fim) X(dt_hist)

#define FIELDS_TRegraContratual(X) \
    X(unidade_id) X(co_regra) X(ds_regra) X(tp_regra) X(cmpt_inicial) X(cmpt_final) \
    X(nu_portaria) X(dt_lancamento) X(vigencia_ini) X(vigencia_fim) X(data_atu) X(usuario) \
    X(cmpt_ini) X(cmpt_fim) X(dt_hist)

#define FIELDS_TIncentivos(X) \
    X(unidade_id) X(co_integrawux) X(ds_IntegraWux) X(tp_IntegraWux) X(cmpt_inicial) \
    X(cmpt_final) X(nu_portaria) X(dt_lancamento) X(vigencia_ini) X(vigencia_fim) \
    X(nu_leitos) X(data_atu) X(usuario) X(cmpt_ini) X(cmpt_fim) X(dt_hist)

#define FIELDS_TAdesao(X) \
    X(unidade_id) X(co_adesao) X(ds_adesao) X(tp_adesao) X(cmpt_inicial) X(cmpt_final) \
    X(nu_portaria) X(dt_lancamento) X(data_atu) X(usuario) X(cmpt_ini) X(cmpt_fim) \
    X(dt_hist)

#define FIELDS_TGestaoMetas(X) \
    X(unidade_id) X(co_gestao) X(ds_gestao) X(tp_gestao) X(cmpt_inicial) X(cmpt_final) \
    X(nu_portaria) X(dt_lancamento) X(vigencia_ini) X(vigencia_fim) X(data_atu) X(usuario) \
    X(cmpt_ini) X(cmpt_fim) X(dt_hist)

#define FIELDS_TSubTipoUnidade(X) \
    X(unidade_id) X(tp_unid_id) X(cd_subtipo) X(ds_subtipo) X(data_atu) X(usuario) \
    X(cmpt_ini) X(cmpt_fim) X(dt_hist)

#define FIELDS_TEnderecoComplementar(X) \
    X(unidade_id) X(Cod_EndCompl) X(identificacao) X(cd_tp_logr) X(logradouro) \
    X(complemento) X(numero) X(bairro) X(cod_mun) X(cod_cep) X(ddd_tel) X(telefone) \
    X(ddd_fax) X(fax) X(e_mail) X(dt_ativacao) X(dt_desativacao) X(data_atu) X(usuario) \
    X(cmpt_ini) X(cmpt_fim) X(dt_hist) X(Inalterado)

#define FIELDS_TPontoTelessaude(X) \
    X(unidade_id) X(volk) X(nome_fanta) X(cod_mun) X(data_atu) X(usuario) X(cmpt_ini) \
    X(cmpt_fim) X(dt_hist) X(Inalterado)

#define FIELDS_TOrganizacaoParceira(X) \
    X(unidade_id) X(cod_OrgParceira) X(nome) X(cnpj) X(volk) X(cd_tp_logr) X(logradouro) \
    X(numero) X(complemento) X(bairro) X(cod_mun) X(cod_cep) X(ddd_tel) X(telefone) \
    X(ddd_fax) X(fax) X(e_mail) X(no_url) X(data_atu) X(usuario) X(cmpt_ini) X(cmpt_fim) \
    X(dt_hist) X(Inalterado)

#define FIELDS_TCentralRegulacao(X) \
    X(unidade_id) X(seq_base) X(ds_base) X(cd_subtipo) X(cd_tp_logr) X(logradouro) \
    X(numero) X(complemento) X(bairro) X(cod_cep) X(cod_mun) X(ddd_tel) X(telefone) \
    X(ddd_fax) X(fax) X(no_url) X(e_mail) X(data_ativ) X(data_desativ) X(data_atu) \
    X(usuario) X(cmpt_ini) X(cmpt_fim) X(dt_hist) X(Inalterado)

#define FIELDS_TSamu(X) \
    X(Sequencia) X(unidade_id) X(unidade_id_central) X(seq_base_central) X(co_placa) \
    X(nu_chassi) X(co_prefixo_aeronave) X(nu_embarca_marinha) X(data_ativ) X(data_desativ) \
    X(co_desativ) X(data_atu) X(usuario) X(cmpt_ini) X(cmpt_fim) X(dt_hist) X(Inalterado)

#define FIELDS_TAldeiaPoloBase(X) \
    X(unidade_id) X(cd_aldeia) X(cd_polobase) X(data_atu) X(usuario) X(cmpt_ini) \
    X(cmpt_fim) X(dt_hist) X(Inalterado)

#define FIELDS_THabilitacaoMunicipio(X) \
    X(cod_mun) X(tp_hab_municipio) X(cmpt_inicio) X(cmpt_fim)

#define FIELDS_TUnidadeAcolhimento(X) \
    X(unidade_id) X(sq_acolhimento) X(no_acolhimento) X(nu_acolhimento) X(tp_acolhimento) \
    X(no_logradouro) X(ds_complemento) X(nu_logradouro) X(no_bairro) X(co_municipio) \
    X(co_cep) X(co_ddd) X(nu_telefone) X(tp_estrutura) X(st_parceria_ong) X(nu_cnpj_ong) \
    X(NomeOng) X(nu_vagas) X(dt_ativacao) X(dt_desativacao) X(co_profissional_wux) \
    X(co_cbo) X(tp_wux_nao_wux) X(ind_vinculacao) X(nome_prof) X(cpf_prof) X(cod_cns) \
    X(no_email) X(telefone) X(CargaHorariaTotal) X(DescricaoCbo) X(co_volk_referencia) \
    X(NomeVolkReferencia) X(st_unidade_regional) X(data_atu) X(usuario) X(cmpt_ini) \
    X(cmpt_fim) X(dt_hist) X(Inalterado)

#define FIELDS_TUnidRegional_Unid_Acol(X) \
    X(unidade_id) X(sq_acolhimento) X(no_acolhimento) X(co_municipio) X(data_atu) \
    X(usuario) X(cmpt_ini) X(cmpt_fim) X(dt_hist) X(Inalterado)

#define FIELDS_TUnidRegional_Aten_Psico(X) \
    X(unidade_id) X(co_municipio) X(data_atu) X(usuario) X(cmpt_ini) X(cmpt_fim) X(dt_hist) \
    X(Inalterado)

#define FIELDS_TUnidRegional_RegimeResid(X) \
    X(unidade_id) X(co_municipio) X(data_atu) X(usuario) X(cmpt_ini) X(cmpt_fim) X(dt_hist) \
    X(Inalterado)

#define FIELDS_TAtencaoPsicossocial(X) \
    X(unidade_id) X(tp_estrutura) X(st_parceria_ong) X(nu_cnpj_ong) X(NomeOng) \
    X(nu_vagas_acol_notur) X(co_profissional_wux) X(co_cbo) X(tp_wux_nao_wux) \
    X(ind_vinculacao) X(nome_prof) X(cpf_prof) X(cod_cns) X(no_email) X(telefone) \
    X(CargaHorariaTotal) X(DescricaoCbo) X(co_volk_referencia) X(NomeVolkReferencia) \
    X(st_unidade_regional) X(data_atu) X(usuario) X(cmpt_ini) X(cmpt_fim) X(dt_hist) \
    X(UnidadesRegionais) X(Inalterado)

#define FIELDS_TRegimeResidencial(X) \
    X(unidade_id) X(tp_modulo) X(nu_vagas_existentes) X(nu_vagas_wux) X(dt_ativacao) \
    X(dt_desativacao) X(co_profissional_wux) X(co_cbo) X(tp_wux_nao_wux) X(ind_vinculacao) \
    X(nome_prof) X(cpf_prof) X(cod_cns) X(no_email) X(telefone) X(CargaHorariaTotal) \
    X(DescricaoCbo) X(co_volk_caps_ref) X(NomeCapsReferencia) X(co_prof_wux_caps_ref) \
    X(co_cbo_caps_ref) X(tp_wux_nao_wux_caps_ref) X(ind_vinculacao_caps_ref) \
    X(NomeProfCapsReferencia) X(CpfProfCapsReferencia) X(CnsProfCapsReferencia) \
    X(EmailCapsReferencia) X(TelefoneCapsReferencia) X(CargaHorariaCapsReferencia) \
    X(DescricaoCboCapsReferencia) X(co_volk_unid_basica_ref) X(NomeUnidBasicaReferencia) \
    X(co_volk_hosp_geral_ref) X(NomeHospGeralReferencia) X(st_unidade_regional) X(data_atu) \
    X(usuario) X(cmpt_ini) X(cmpt_fim) X(dt_hist) X(UnidadesRegionais) X(Inalterado)

#define FIELDS_TAvaliacao(X) \
    X(unidade_id) X(co_avaliacao) X(co_classificacao) X(dt_avaliacao) X(data_atu) \
    X(usuario) X(ds_avaliacao) X(ds_classificacao) X(cmpt_ini) X(cmpt_fim) X(dt_hist) \
    X(Inalterado)

#define FIELDS_THistoricoContratos(X) \
    X(nu_cnpj_adm) X(unidade_id) X(dt_vigencia_inicial) X(dt_vigencia_final) \
    X(fl_tipo_contrato) X(data_atu) X(usuario) X(NomeEmpresaAdm) \
    X(NaturezaJuridicaEmpresaAdm) X(cmpt_ini) X(cmpt_fim) X(dt_hist) X(Inalterado)

#define FIELDS_THorarioFuncionamento(X) \
    X(unidade_id) X(co_dia_semana) X(hr_inicio_atendimento) X(hr_fim_atendimento) \
    X(data_atu) X(usuario) X(cmpt_ini) X(cmpt_fim) X(dt_hist) X(Inalterado)

#define FIELDS_TMantenedora(X) \
    X(cnpj_mant) X(cnpj_mantnovo) X(cod_banco) X(num_agenc) X(r_social) X(ir) X(logradouro) \
    X(numero) X(complement) X(bairro) X(cod_cep) X(reg) X(telefone) X(conta_cc) \
    X(st_fms_fes) X(nu_cnpj_fms_fes) X(usuario) X(data_atu) X(status_mov) X(cod_mun) \
    X(NomeMunicipio) X(co_natureza_jur) X(cmpt_ini) X(cmpt_fim) X(dt_hist)

#define FIELDS_TVolkAtendCompProf(X) \
    X(cod_mun) X(cod_area) X(seq_equipe) X(prof_id) X(volk_atendcomp) X(data_atu) \
    X(usuario) X(cmpt_ini) X(cmpt_fim) X(dt_hist) X(Inalterado)

#define FIELDS_TVolkCHDiferenciada(X) \
    X(cod_mun) X(cod_area) X(seq_equipe) X(prof_id) X(tp_chdifer) X(seq_chdifer) \
    X(volk_chdifer) X(cghoraoutr) X(data_atu) X(usuario) X(cmpt_ini) X(cmpt_fim) X(dt_hist) \
    X(Inalterado)

#define FIELDS_TProfEquipe(X) \
    X(cod_mun) X(cod_area) X(seq_equipe) X(unidade_id) X(prof_id) X(nome_prof) X(cpf_prof) \
    X(cod_cns) X(cod_cbo) X(ds_cbo) X(ind_vinc) X(tp_wux_nao_wux) X(cg_horaamb) \
    X(cghorahosp) X(cghoraoutr) X(fl_equipeminima) X(microarea) X(co_mun_atuacao) \
    X(volk_outraequipe) X(cod_mun_outraequipe) X(cod_area_outraequipe) X(prof_id_ch_compl) \
    X(CpfProfChCompl) X(NomeProfChCompl) X(cod_cbo_ch_compl) X(DsCboChCompl) X(dt_entrada) \
    X(dt_desligamento) X(VolkAtendComp1) X(VolkAtendComp2) X(VolkAtendComp3) \
    X(VolkCHDifer01) X(VolkCHDifer02) X(CHDifer03) X(CHDifer04) X(CHDifer05) X(CHDifer06) \
    X(CHDifer07) X(CHDifer08) X(CHDifer09) X(FlResidente) X(FlProvab) X(FlMaisMedicos) \
    X(CoMunicipioProvab) X(CoMunicipioMaisMedicos) X(data_atu) X(usuario) X(cmpt_ini) \
    X(cmpt_fim) X(dt_hist) X(AtendimentosComplementares) X(CHDiferenciadas) X(Inalterado)

#define FIELDS_TEquipesSegmento(X) \
    X(cod_area) X(ds_area) X(seq_equipe) X(tp_equipe) X(VolkNomeFanta)

#define FIELDS_TVincESF_NASF(X) \
    X(cod_mun) X(cod_area) X(seq_equipe) X(cod_mun_esf) X(cod_area_esf) X(seq_equipe_esf) \
    X(sequencial) X(unidade_id) X(tp_equipe_esf) X(ds_equipe) X(volk_esf) X(nome_fanta_esf) \
    X(ds_area_esf) X(cd_segmento_esf) X(ds_segmento_esf) X(data_atu) X(usuario) X(cmpt_ini) \
    X(cmpt_fim) X(dt_hist) X(Inalterado)

#define FIELDS_TMunAtendido(X) \
    X(cod_mun) X(cod_area) X(seq_equipe) X(cod_mun_atendido) X(data_atu) X(usuario) \
    X(cmpt_ini) X(cmpt_fim) X(dt_hist) X(Inalterado)

#define FIELDS_TVincNASF_Acad_Saude(X) \
    X(cod_mun) X(cod_area) X(seq_equipe) X(volk) X(unidade_id) X(nome_fanta) X(data_atu) \
    X(usuario) X(cmpt_ini) X(cmpt_fim) X(dt_hist) X(Inalterado)

#define FIELDS_TUnidadeApoio(X) \
    X(cod_mun) X(cod_area) X(seq_equipe) X(unidade_id) X(cod_endcompl) X(identificacao) \
    X(cd_tp_logr) X(logradouro) X(numero) X(bairro) X(telefone) X(dt_ativacao) X(data_atu) \
    X(usuario) X(cmpt_ini) X(cmpt_fim) X(dt_hist) X(Inalterado)

#define FIELDS_TEmbarcacaoApoio(X) \
    X(cod_mun) X(cod_area) X(seq_equipe) X(nu_embarcacao) X(no_embarcacao) \
    X(ds_comun_atendida) X(data_atu) X(usuario) X(cmpt_ini) X(cmpt_fim) X(dt_hist) \
    X(Inalterado)

#define FIELDS_TEquipe(X) \
    X(cod_mun) X(cod_area) X(seq_equipe) X(ds_area) X(unidade_id) X(tp_equipe) X(ds_equipe) \
    X(co_sub_tipo_equipe) X(ds_sub_tipo_equipe) X(nm_referencia) X(cd_segmento) \
    X(ds_segmento) X(tp_segmento) X(tp_pop_assist_quilomb) X(tp_pop_assist_assent) \
    X(tp_pop_assist_geral) X(tp_pop_assist_escola) X(tp_pop_assist_Pronasci) \
    X(tp_pop_assist_Indigena) X(tp_pop_assist_ribeirinha) X(tp_pop_assist_situacao_rua) \
    X(tp_pop_assist_priv_liberdade) X(tp_pop_assist_conflito_lei) \
    X(tp_pop_assist_adol_conf_lei) X(dt_ativacao) X(dt_desativacao) X(cd_tp_desativ) \
    X(ds_tp_desativ) X(cd_motivo_desativ) X(ds_motivo_desativ) X(co_volk_uom) \
    X(nu_ch_amb_uom) X(co_prof_wux_preceptor) X(co_volk_preceptor) X(co_equipe) \
    X(statusmov) X(data_atu) X(usuario) X(cmpt_ini) X(cmpt_fim) X(dt_hist) X(UnidadeIdAnterior) \
    X(selo) X(Profissionais) \
    X(EquipesSegmento) X(VinculosESF_NASF) X(MunicipiosAtendidos) \
    X(VinculosNASF_Acad_Saude) X(UnidadesApoio) X(EmbarcacoesApoio) X(Inalterado)

#define FIELDS_TSegmento(X) \
    X(cod_mun) X(cd_segmento) X(ds_segmento) X(tp_segmento) X(usuario) X(data_atu) \
    X(cmpt_ini) X(cmpt_fim) X(dt_hist)

#define FIELDS_TArea(X) \
    X(cod_mun) X(cod_area) X(cd_segmento) X(ds_area) X(usuario) X(data_atu) X(cmpt_ini) \
    X(cmpt_fim) X(dt_hist)

#define FIELDS_TInfoMap(X) \
    X(codigo) X(descricao)

#define FIELDS_TMapTerritorial(X) \
    X(cod_visao) X(descricao) X(tp_pesq) X(ds_pesq) X(tp_visao) X(Membros)

#define FIELDS_TQuimioterapia(X) \
    X(unidade_id) X(nsalarsimu) X(nsalarplan) X(cpfmedradm) X(cpfmroncpd) X(cpfmrciron) \
    X(cpfmr_rad) X(cpfmr_fis) X(nslararmfo) X(nslarconfm) X(nslarmolde) X(nslarbolcp) \
    X(nslaqarmaz) X(nslaqprepa) X(nslaqcdura) X(nslaqldura) X(nslacpflul) X(qeqrsimula) \
    X(qeqracell6) X(qeqr_6seme) X(qeqr_6come) X(qrortv1050) X(qrorv50150) X(qrov150500) \
    X(qrunidcoba) X(qeqrbrbaix) X(qeqrbrmedi) X(qeqrbralta) X(qeqrmonita) X(qeqrmoniti) \
    X(qeqrsispln) X(qeqrdoscli) X(qeqrfonsel) X(nm_medradm) X(nm_mroncpd) X(nm_mrciron) \
    X(nm_mr_rad) X(nm_mrfis) X(cpfmronc) X(nm_mronc) X(usuario) X(statusmov) X(data_atu) \
    X(cmpt_ini) X(cmpt_fim) X(dt_hist)

#define FIELDS_THemoterapia(X) \
    X(unidade_id) X(nsrecepcad) X(nstriaghmt) X(nstriagcln) X(nscoleta) X(nsaferese) \
    X(nsprestoq) X(nsproces) X(nsestoque) X(nsdistrib) X(nsorologia) X(nsimunohem) \
    X(nspretranf) X(nshemosta) X(nscontrolq) X(nsbiomolec) X(nsimunofen) X(nstransfus) \
    X(nssgdoador) X(qecadrecli) X(qecentrefr) X(qerfguasng) X(qecongrapd) X(qeextaplsm) \
    X(qefreeze18) X(qefreeze30) X(qeagitplqt) X(qeseladora) X(qeirradhem) X(qeagltnosc) \
    X(qemaqafres) X(qerfgareag) X(qerfgamsts) X(qecapfllam) X(nomrhemot) X(nomrhemat) \
    X(noretecso) X(nomrcapac) X(cpfmrhemot) X(cpfmrhemat) X(cpfmrtecso) X(cpfmrcapac) \
    X(usuario) X(statusmov) X(cmpt_ini) X(cmpt_fim) X(dt_hist)

#define FIELDS_TDialise(X) \
    X(unidade_id) X(nsalahbag) X(nsalahbag_) X(nsala_dpi) X(nsala_dpac) X(nsalareag) \
    X(nsalareag_) X(nsalarehcv) X(nmaqh_prop) X(nmaqh_outr) X(neuro_resp) X(cpf_neuro) \
    X(diret_resp) X(cpf_direto) X(filtareia) X(filtcarv) X(abrand) X(deioniz) X(mosmorev) \
    X(outros) X(usuario) X(statusmov) X(data_atu) X(cmpt_ini) X(cmpt_fim) X(dt_hist)

#define FIELDS_TInfoUnidade(X) \
    X(unidade_id) X(QtdAtendimentoPrestado) X(QtdGestao) X(QtdInstFisAssist) X(QtdSrvApoio) \
    X(QtdSrvEspecializado) X(QtdComissao) X(QtdEquipamento) X(QtdRejeito) X(QtdLeito) \
    X(QtdCooperativa) X(QtdResidenciaTerapeutica) X(QtdProfResTerap) \
    X(QtdUnidadeAcolhimento) X(QtdUnidRegionalAcolhimento) X(QtdAtencaoPsicossocial) \
    X(QtdRegimeResidencial) X(QtdContrato) X(QtdContaCorrente) X(QtdRepresentanteLegal) \
    X(QtdEnderecoComplementar) X(QtdOrganizacaoParceira) X(QtdPontoTelessaude) \
    X(QtdCentralRegulacao) X(QtdSamu) X(QtdAldeiaPoloBase) X(QtdHabilitacaoMunicipio) \
    X(QtdSrvReferenciadoQuimio) X(QtdSrvReferenciadoHemo) X(QtdSrvReferenciadoDialise) \
    X(QtdRegraContratual) X(QtdGestaoMetas) X(QtdIncentivos81) X(QtdIncentivos82) \
    X(QtdAdesao) X(QtdHabilitacao) X(QtdSubTipoUnidade) X(QtdAvaliacao) X(QtdEquipe) \
    X(QtdHistoricoContratos) X(QtdInfraEstrutura) X(QtdHorarioFuncionamento)

#define FIELDS_TEstabelecimento(X) \
    X(unidade_id) X(volk) X(cnpj_mant) X(pfpj_ind) X(cod_zoqwux) X(nivel_dep) X(r_social) \
    X(nome_fanta) X(logradouro) X(numero) X(complement) X(bairro) X(cod_cep) X(reg_saude) \
    X(micro_reg) X(dist_sanit) X(dist_admin) X(telefone) X(fax) X(e_mail) X(no_url) X(cpf) \
    X(cnpj) X(cod_esfadm) X(cod_ativ) X(reten_trib) X(cod_natorg) X(cod_client) \
    X(num_alvara) X(data_exped) X(dt_val_lic_sani) X(tp_lic_sani) X(ind_orgexp) \
    X(tp_unid_id) X(cod_turnat) X(codnivhier) X(ind_uniesp) X(indvincwux) X(d_tercqaj) \
    X(sigestgest) X(codmungest) X(statusmov) X(data_atu) X(usuario) X(CodMunCep) \
    X(CpfDiretorClinico) X(RegDiretorClinico) X(Fl_Adesao_Filantrop) X(nu_latitude) \
    X(nu_longitude) X(dt_atu_geo) X(no_usuario_geo) X(co_natureza_jur) X(NomeMunGestor) \
    X(RazaoSocialMantenedora) X(NmUsuarioEmUso) X(cmpt_ini) X(cmpt_fim) X(cd_comp_inicial) \
    X(cd_comp_final) X(cd_motivo_desab) X(dt_hist) X(status_estab) X(cod_mun) X(tp_gestao) \
    X(st_volkgerado_transmissor) X(tp_estab_sempre_aberto) X(ind_avalia) X(ind_clasav) \
    X(StAvaliacaoPNass) X(DtAvaliacaoPNass) X(DtAcreditacao) X(co_criterio_lotacao) X(selo) \
    X(AtendimentosPrestados) X(Gestoes) X(InstalacoesFisicas) X(ServicosApoio) \
    X(ServicosEspecializados) X(Comissoes) X(Equipamentos) X(Rejeitos) \
    X(SrvReferenciadosQuimio) X(SrvReferenciadosHemo) X(SrvReferenciadosDialise) X(Leitos) \
    X(Cooperativas) X(Mantenedoras) X(ResidenciasTerapeuticas) X(ProfResTerap) X(Contratos) \
    X(ContasCorrentes) X(InfraEstrutura) X(HorariosFuncionamento) X(RepresentantesLegais) \
    X(Habilitacoes) X(RegrasContratuais) X(Incentivos81) X(Incentivos82) X(Adesoes) \
    X(GestoesMetas) X(SubTiposUnidade) X(EnderecosComplementares) X(PontosTelessaude) \
    X(OrganizacoesParceiras) X(CentraisRegulacao) X(Samu) X(AldeiasPoloBase) \
    X(HabilitacoesMunicipio) X(UnidadesAcolhimento) X(UnidRegionaisAcolhimento) \
    X(AtencaoPsicossocial) X(RegimeResidencial) X(Avaliacoes) X(Equipes) \
    X(HistoricoContratos) X(Quimioterapia) X(Hemoterapia) X(Dialise) X(InfoUnidade)

#define FIELDS_TVinculoProf(X) \
    X(unidade_id) X(cod_cbo) X(ind_vinc) X(tp_wux_nao_wux) X(nu_cnpj_det_vinc) \
    X(cghoraoutr) X(cg_horaamb) X(cghorahosp) X(conselhoid) X(n_registro) X(sg_uf_crm) \
    X(usuario) X(statusmov) X(VolkNomeFanta) X(DescricaoCbo) X(DescricaoConselho) \
    X(StatusMovEst) X(prof_id) X(tp_cbo_saude) X(dt_entrada) X(tp_preceptor) \
    X(tp_residente) X(st_habilitado) X(data_atu) X(UnidadeIdAnterior) X(cmpt_ini) \
    X(cmpt_fim) X(dt_hist) X(Inalterado)

#define FIELDS_TVinculoDesligProf(X) \
    X(unidade_id) X(prof_id) X(seq_profdesvinc) X(cod_cbo) X(ind_vinc) X(tp_wux_nao_wux) \
    X(nu_cnpj_det_vinc) X(cghoraoutr) X(cg_horaamb) X(cghorahosp) X(conselhoid) \
    X(n_registro) X(sg_uf_crm) X(competencia) X(dt_entrada) X(dt_desligamento) \
    X(cd_motivo_deslig) X(tp_preceptor) X(tp_residente) X(VolkNomeFanta) X(DescricaoCbo) \
    X(ds_motivo_deslig) X(PendenteGravacao) X(usuario) X(data_atu) X(cmpt_ini) X(cmpt_fim) \
    X(dt_hist) X(Inalterado)

#define FIELDS_TProfissional(X) \
    X(prof_id) X(prof_idNovo) X(cpf_prof) X(pispasep) X(nome_prof) X(nome_mae) X(data_nasc) \
    X(cod_mun) X(sexo) X(num_livro) X(num_folha) X(num_termo) X(codorgemis) X(data_emiss) \
    X(num_ident) X(sigla_est) X(dtemiident) X(data_entra) X(ctps_numer) X(serie) \
    X(sigestctps) X(dtemisctps) X(logradouro) X(numero) X(complement) X(bairrodist) \
    X(cod_cep) X(sigla_uf) X(codescolar) X(cod_certid) X(ind_nacio) X(nome_carto) \
    X(cod_banco) X(num_agenc) X(conta_cc) X(cod_cns) X(d_tercqaj) X(status) X(statusmov) \
    X(data_atu) X(usuario) X(cd_raca) X(co_etnia) X(nome_pai) X(telefone) X(cd_tp_logr) \
    X(portaria) X(dt_natur) X(cd_pais) X(nome_pais) X(co_pais_resid) X(NomePaisResid) \
    X(cod_mun_res) X(uf_res) X(no_email) X(nu_carteira_hab) X(uf_carteira_hab) \
    X(dt_emis_carteira_hab) X(st_nmprof_cadwux) X(st_cns_corrigido) X(cmpt_ini) X(cmpt_fim) \
    X(dt_hist) X(selo) X(Vinculos) X(VinculosDesligados)

#define FIELDS_TJustificativaProf(X) \
    X(unidade_id) X(prof_id) X(fl_artigo_port) X(sq_justificativa) X(ds_justificativa) \
    X(co_mun_gestor) X(ind_gestor) X(usuario) X(data_atu) X(cmpt_ini) X(cmpt_fim) \
    X(dt_hist) X(Inalterado)

#define RECORD_TYPES(X) \
    X(TInfoRl) X(TTRPRAX02) X(TArraytrprax02) X(TAtendimentoPrestado) X(TGestao) \
    X(TInstFisAssist) X(TSrvApoio) X(TSrvEspecializado) X(TComissao) X(TEquipamento) \
    X(TRejeito) X(TSrvReferenciado) X(TLeito) X(TCooperativa) X(TResidenciaTerapeutica) \
    X(TProfResTerap) X(TContrato) X(TContaCorrente) X(TInfraEstrutura) \
    X(TRepresentanteLegal) X(THabilitacao) X(TRegraContratual) X(TIncentivos) X(TAdesao) \
    X(TGestaoMetas) X(TSubTipoUnidade) X(TEnderecoComplementar) X(TPontoTelessaude) \
    X(TOrganizacaoParceira) X(TCentralRegulacao) X(TSamu) X(TAldeiaPoloBase) \
    X(THabilitacaoMunicipio) X(TUnidadeAcolhimento) X(TUnidRegional_Unid_Acol) \
    X(TUnidRegional_Aten_Psico) X(TUnidRegional_RegimeResid) X(TAtencaoPsicossocial) \
    X(TRegimeResidencial) X(TAvaliacao) X(THistoricoContratos) X(THorarioFuncionamento) \
    X(TMantenedora) X(TVolkAtendCompProf) X(TVolkCHDiferenciada) X(TProfEquipe) \
    X(TEquipesSegmento) X(TVincESF_NASF) X(TMunAtendido) X(TVincNASF_Acad_Saude) \
    X(TUnidadeApoio) X(TEmbarcacaoApoio) X(TEquipe) X(TSegmento) X(TArea) X(TInfoMap) \
    X(TMapTerritorial) X(TQuimioterapia) X(THemoterapia) X(TDialise) X(TInfoUnidade) \
    X(TEstabelecimento) X(TVinculoProf) X(TVinculoDesligProf) X(TProfissional) \
    X(TJustificativaProf)

// visitFields(record, visitor): calls visitor(name, field) for every field in order.
#define ZARVO_VISIT_ONE(f) v(#f, r.f);
#define ZARVO_DECLARE_VISIT(T) template <class V> void visitFields(T &r, V &&v);
#define ZARVO_DEFINE_VISIT(T) \
    template <class V> void visitFields(T &r, V &&v) { FIELDS_##T(ZARVO_VISIT_ONE) }
RECORD_TYPES(ZARVO_DECLARE_VISIT)
RECORD_TYPES(ZARVO_DEFINE_VISIT)
