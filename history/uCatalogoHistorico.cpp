// The history table catalogue: the 62 registry tables whose rows the
// history keeps in versions, in the order the closing walks them. A row per
// table: how the closing selects its rows, the first key part of its
// exclusion journal entries, its key columns in key order, every registry
// column the history keeps in the order a new version writes them, and the
// columns kept without being compared. The compared columns are the rest.
// The closing, the row routines and the synchronisation of an empty history
// read the same rows; nothing else lists these tables or columns.
#include "uCatalogoHistorico.h"

#include <QHash>

namespace {

// Each row fills TTabelaHistorico by position: name, row selection, journal part, keys, columns,
// columns left out of comparison. A new struct member must therefore go in the same place in all
// rows. Lists are written in lower case, separated by commas, and come out of Separa in upper
// case. Long lists are adjacent literals that the compiler joins, so a piece that continues on the
// next line must end in a comma: without it, "cod_cep" and "cod_mun" would fuse into the single
// name "cod_cepcod_mun", which still compiles.
const TTabelaHistorico kTabelas[] = {
    {"PRAXGEST", TSelecaoHistorico::Inteira, 0,
     "nomegestor",
     "sigla_est, cod_mun, regiao, distrito, cnpjzoqwux, nomegestor, logradouro, complement, "
     "numero, bairro, cep, telefone, fax, email, indgestor, indcadastr, indexporta, "
     "email_gest, prefixomaq, n_maquina, indtipocad, responsavel",
     ""},
    {"LPRAX002", TSelecaoHistorico::Estabelecimento, 1,
     "unidade_id, cod_leito, codtpleito",
     "unidade_id, cod_leito, codtpleito, d_altacomp, qtde_exist, qtde_contr, qtde_wux, "
     "statusmov, data_atu, usuario",
     "d_altacomp, statusmov, data_atu, usuario"},
    {"LPRAX004", TSelecaoHistorico::Estabelecimento, 1,
     "unidade_id",
     "unidade_id, volk, cnpj_mant, pfpj_ind, cod_zoqwux, nivel_dep, r_social, nome_fanta, "
     "logradouro, numero, complement, bairro, cod_cep, reg_saude, micro_reg, dist_sanit, "
     "dist_admin, telefone, fax, e_mail, cpf, cnpj, cod_esfadm, cod_ativ, reten_trib, "
     "cod_natorg, cod_client, num_alvara, data_exped, ind_orgexp, tp_unid_id, cod_turnat, "
     "codnivhier, ind_avalia, ind_clasav, ind_uniesp, indvincwux, d_tercqaj, sigestgest, "
     "codmungest, statusmov, statusequp, statusconj, statusdial, statusqmr, statushem, "
     "statusleit, statuspns, codzoqwux1, codzoqwux2, codzoqwux3, codzoqwux4, codzoqwux5, "
     "tp_prestador, data_atu, usuario, nmusuarioemuso, cpfdiretorclinico, regdiretorclinico, "
     "stavaliacaopnass, dtavaliacaopnass, dtacreditacao, cd_comp_inicial, cd_comp_final, "
     "cd_motivo_desab, dt_validacao, fl_adesao_filantrop, cmpt_vigente, no_url, nu_latitude, "
     "nu_longitude, dt_atu_geo, no_usuario_geo, co_natureza_jur, dt_val_lic_sani, tp_lic_sani, "
     "tp_estab_sempre_aberto",
     "statusmov, data_atu, usuario, nmusuarioemuso, dt_validacao, tp_estab_sempre_aberto"},
    {"LPRAX005", TSelecaoHistorico::Inteira, 1,
     "cnpj_mant",
     "cnpj_mant, cod_banco, num_agenc, r_social, ir, logradouro, numero, complement, bairro, "
     "cod_cep, cod_mun, reg, telefone, conta_cc, dt_preench, status_mov, data_atu, usuario, "
     "nmusuarioemuso, st_fms_fes, nu_cnpj_fms_fes, co_natureza_jur",
     "status_mov, data_atu, usuario, nmusuarioemuso"},
    {"LPRAX006", TSelecaoHistorico::Estabelecimento, 1,
     "unidade_id, codatprest, cod_conven",
     "unidade_id, codatprest, cod_conven, statusmov, usuario, data_atu",
     "statusmov, usuario, data_atu"},
    {"LPRAX007", TSelecaoHistorico::Estabelecimento, 1,
     "unidade_id, cod_prog, ind_estmun",
     "unidade_id, cod_prog, ind_estmun, statusmov, usuario, data_atu",
     "statusmov, usuario, data_atu"},
    {"LPRAX008", TSelecaoHistorico::Estabelecimento, 1,
     "unidade_id, codrejeito",
     "unidade_id, codrejeito, statusmov, data_atu, usuario",
     "statusmov, data_atu, usuario"},
    {"LPRAX009", TSelecaoHistorico::Estabelecimento, 1,
     "unidade_id, codservico, cod_caract",
     "unidade_id, codservico, cod_caract, statusmov, data_atu, usuario",
     "statusmov, data_atu, usuario"},
    {"LPRAX012", TSelecaoHistorico::Estabelecimento, 1,
     "unidade_id",
     "unidade_id, nsalahbag, nsalahbag_, nsala_dpi, nsala_dpac, nsalareag, nsalareag_, "
     "nsalarehcv, nmaqh_prop, nmaqh_outr, neuro_resp, cpf_neuro, diret_resp, cpf_direto, "
     "statusmov, filtareia, filtcarv, abrand, deioniz, mosmorev, outros, usuario, data_atu",
     "statusmov, usuario, data_atu"},
    {"LPRAX013", TSelecaoHistorico::Estabelecimento, 1,
     "unidade_id",
     "unidade_id, nsalarsimu, nsalarplan, cpfmedradm, cpfmroncpd, cpfmrciron, cpfmr_rad, "
     "cpfmr_fis, nslararmfo, nslarconfm, nslarmolde, nslarbolcp, nslaqarmaz, nslaqprepa, "
     "nslaqcdura, nslaqldura, nslacpflul, qeqrsimula, qeqracell6, qeqr_6seme, qeqr_6come, "
     "qrortv1050, qrorv50150, qrov150500, qrunidcoba, qeqrbrbaix, qeqrbrmedi, qeqrbralta, "
     "qeqrmonita, qeqrmoniti, qeqrsispln, qeqrdoscli, qeqrfonsel, nm_medradm, nm_mroncpd, "
     "nm_mrciron, nm_mr_rad, nm_mrfis, cpfmronc, nm_mronc, statusmov, data_atu, usuario",
     "statusmov, data_atu, usuario"},
    {"LPRAX014", TSelecaoHistorico::Estabelecimento, 1,
     "unidade_id, cod_comis",
     "unidade_id, cod_comis, statusmov, data_atu, usuario",
     "statusmov, data_atu, usuario"},
    {"LPRAX015", TSelecaoHistorico::Estabelecimento, 1,
     "unidade_id, cod_instal",
     "unidade_id, cod_instal, qtde_inst, num_leitos, statusmov, data_atu, usuario",
     "statusmov, data_atu, usuario"},
    {"LPRAX018", TSelecaoHistorico::Profissional, 1,
     "prof_id",
     "prof_id, cpf_prof, pispasep, nome_prof, nome_mae, data_nasc, cod_mun, sexo, num_livro, "
     "num_folha, num_termo, codorgemis, data_emiss, num_ident, sigla_est, dtemiident, "
     "data_entra, ctps_numer, serie, sigestctps, dtemisctps, logradouro, numero, complement, "
     "bairrodist, cod_cep, sigla_uf, codescolar, cod_certid, ind_nacio, nome_carto, cod_banco, "
     "nome_pais, num_agenc, conta_cc, cod_cns, d_tercqaj, statusmov, data_atu, usuario, "
     "cd_raca, nome_pai, telefone, cd_tp_logr, portaria, dt_natur, cd_pais, cod_mun_res, "
     "uf_res, nmusuarioemuso, co_etnia, no_email, st_nmprof_cadwux, co_pais_resid, "
     "nu_carteira_hab, dt_emis_carteira_hab, uf_carteira_hab",
     "statusmov, data_atu, usuario, nmusuarioemuso"},
    {"LPRAX019", TSelecaoHistorico::Estabelecimento, 1,
     "unidade_id, codservcom, indservcom, cnpj",
     "unidade_id, codservcom, indservcom, cnpj, r_social, cod_mun, statusmov, usuario, "
     "data_atu",
     "statusmov, usuario, data_atu"},
    {"LPRAX020", TSelecaoHistorico::Estabelecimento, 1,
     "unidade_id, cod_equip",
     "unidade_id, cod_equip, qtde_exist, qtde_uso, ind_wux, codtpequip, statusmov, data_atu, "
     "usuario",
     "statusmov, data_atu, usuario"},
    {"LPRAX021", TSelecaoHistorico::Estabelecimento, 1,
     "unidade_id, prof_id, cod_cbo, tp_wux_nao_wux, ind_vinc",
     "unidade_id, prof_id, cod_cbo, tp_wux_nao_wux, d_tercqaj, ind_vinc, cghoraoutr, "
     "cg_horaamb, cghorahosp, conselhoid, n_registro, sg_uf_crm, statusmov, data_atu, usuario, "
     "tp_preceptor, tp_residente, nu_cnpj_det_vinc",
     "statusmov, data_atu, usuario"},
    {"LPRAX023", TSelecaoHistorico::Inteira, 1,
     "cod_banco",
     "cod_banco, descricao",
     ""},
    {"LPRAX024", TSelecaoHistorico::Inteira, 1,
     "cod_banco, num_agen",
     "cod_banco, num_agen, nome_agenc, uf_agenc",
     ""},
    {"LPRAX027", TSelecaoHistorico::Estabelecimento, 1,
     "unidade_id",
     "unidade_id, nsrecepcad, nstriaghmt, nstriagcln, nscoleta, nsaferese, nsprestoq, "
     "nsproces, nsestoque, nsdistrib, nsorologia, nsimunohem, nspretranf, nshemosta, "
     "nscontrolq, nsbiomolec, nsimunofen, nstransfus, nssgdoador, qecadrecli, qecentrefr, "
     "qerfguasng, qecongrapd, qeextaplsm, qefreeze18, qefreeze30, qeagitplqt, qeseladora, "
     "qeirradhem, qeagltnosc, qemaqafres, qerfgareag, qerfgamsts, qecapfllam, nomrhemot, "
     "nomrhemat, noretecso, nomrcapac, cpfmrhemot, cpfmrhemat, cpfmrtecso, cpfmrcapac, "
     "statusmov, data_atu, usuario",
     "statusmov, data_atu, usuario"},
    {"LPRAX032", TSelecaoHistorico::Estabelecimento, 1,
     "unidade_id, codservico, cod_caract, cod_class, cnpjcpf, cod_endcompl",
     "unidade_id, codservico, cod_caract, cod_class, statusmov, data_atu, usuario, cnpjcpf, "
     "d_amb, d_ambwux, d_hosp, d_hospwux, st_ativo_sn, cod_endcompl",
     "statusmov, data_atu, usuario"},
    {"LPRAX034", TSelecaoHistorico::Estabelecimento, 1,
     "unidade_id, coop_id, cbo",
     "unidade_id, coop_id, cbo, statusmov, usuario, data_atu",
     "statusmov, usuario, data_atu"},
    {"LPRAX037", TSelecaoHistorico::Estabelecimento, 2,
     "cod_mun, cod_area, seq_equipe",
     "cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe, nm_referencia, dt_ativacao, "
     "dt_desativacao, tp_pop_assist_quilomb, tp_pop_assist_assent, tp_pop_assist_geral, "
     "tp_pop_assist_escola, tp_pop_assist_pronasci, tp_pop_assist_indigena, "
     "tp_pop_assist_ribeirinha, tp_pop_assist_situacao_rua, cd_motivo_desativ, cd_tp_desativ, "
     "co_volk_uom, nu_ch_amb_uom, statusmov, data_atu, usuario, co_prof_wux_preceptor, "
     "co_volk_preceptor, co_equipe, co_sub_tipo_equipe, tp_pop_assist_priv_liberdade, "
     "tp_pop_assist_conflito_lei, tp_pop_assist_adol_conf_lei",
     "statusmov, data_atu, usuario"},
    {"LPRAX038", TSelecaoHistorico::Estabelecimento, 1,
     "cod_mun, cod_area, seq_equipe, prof_id",
     "cod_mun, cod_area, seq_equipe, unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, "
     "fl_equipeminima, microarea, co_mun_atuacao, dt_entrada, dt_desligamento, "
     "volk_outraequipe, cod_mun_outraequipe, cod_area_outraequipe, prof_id_ch_compl, "
     "cod_cbo_ch_compl, data_atu, usuario",
     "data_atu, usuario"},
    {"LPRAX039", TSelecaoHistorico::Estabelecimento, 1,
     "unidade_id, sq_residencia",
     "unidade_id, sq_residencia, nu_residencia, nm_referencia, ds_logradouro, ds_complemento, "
     "nu_logradouro, ds_bairro, cod_mun, co_cep, co_ddd, nu_telefone, tp_srt, nu_cuidadores, "
     "nu_capacidade_masc, nu_capacidade_fem, prof_id, cod_cbo, tp_wux_nao_wux, ind_vinc, "
     "dt_ativacao, dt_desativacao, data_atu, usuario, st_parceria_ong, nu_cnpj_ong",
     "data_atu, usuario"},
    {"LPRAX040", TSelecaoHistorico::Inteira, 1,
     "cod_mun, cd_segmento",
     "cod_mun, cd_segmento, ds_segmento, tp_segmento, data_atu, usuario",
     "data_atu, usuario"},
    {"LPRAX041", TSelecaoHistorico::Inteira, 1,
     "cod_mun, cod_area",
     "cod_mun, cod_area, ds_area, cd_segmento, data_atu, usuario",
     "data_atu, usuario"},
    {"LPRAX043", TSelecaoHistorico::Equipe, 1,
     "cod_mun, cod_area, seq_equipe, prof_id, tp_chdifer, seq_chdifer",
     "cod_mun, cod_area, seq_equipe, prof_id, tp_chdifer, seq_chdifer, volk_chdifer, data_atu, "
     "usuario, cghoraoutr",
     "data_atu, usuario"},
    {"LPRAX044", TSelecaoHistorico::Equipe, 1,
     "cod_mun, cod_area, seq_equipe, prof_id, volk_atendcomp",
     "cod_mun, cod_area, seq_equipe, prof_id, volk_atendcomp, data_atu, usuario",
     "data_atu, usuario"},
    {"LPRAX045", TSelecaoHistorico::Estabelecimento, 1,
     "unidade_id, co_habilitacao",
     "unidade_id, co_habilitacao, cmpt_inicial, cmpt_final, qt_leitos, nu_portaria, "
     "dt_lancamento, data_atu, usuario",
     "dt_lancamento, data_atu, usuario"},
    {"LPRAX046", TSelecaoHistorico::Estabelecimento, 1,
     "unidade_id, co_regra",
     "unidade_id, co_regra, cmpt_inicial, cmpt_final, nu_portaria, dt_lancamento, data_atu, "
     "usuario",
     "dt_lancamento, data_atu, usuario"},
    {"LPRAX047", TSelecaoHistorico::Estabelecimento, 1,
     "unidade_id, sq_residencia, prof_id",
     "unidade_id, sq_residencia, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, data_atu, usuario",
     "data_atu, usuario"},
    {"LPRAX051", TSelecaoHistorico::Estabelecimento, 1,
     "unidade_id, co_gestao",
     "unidade_id, co_gestao, cmpt_inicial, cmpt_final, nu_portaria, dt_lancamento, data_atu, "
     "usuario",
     "dt_lancamento, data_atu, usuario"},
    {"LPRAX052", TSelecaoHistorico::Estabelecimento, 1,
     "unidade_id, tp_unid_id, cd_subtipo",
     "unidade_id, tp_unid_id, cd_subtipo, data_atu, usuario",
     "data_atu, usuario"},
    {"LPRAX053", TSelecaoHistorico::Estabelecimento, 1,
     "unidade_id, co_integrawux",
     "unidade_id, co_integrawux, cmpt_inicial, cmpt_final, nu_portaria, dt_lancamento, "
     "nu_leitos, data_atu, usuario",
     "dt_lancamento, data_atu, usuario"},
    {"LPRAX056", TSelecaoHistorico::Estabelecimento, 1,
     "unidade_id, cod_endcompl",
     "unidade_id, cod_endcompl, identificacao, cd_tp_logr, logradouro, numero, complemento, "
     "bairro, cod_cep, cod_mun, ddd_tel, telefone, ddd_fax, fax, e_mail, dt_ativacao, "
     "dt_desativacao, data_atu, usuario",
     "data_atu, usuario"},
    {"LPRAX058", TSelecaoHistorico::Estabelecimento, 1,
     "unidade_id",
     "unidade_id, cod_banco, num_agenc, conta_cc, data_atu, usuario",
     "data_atu, usuario"},
    {"LPRAX059", TSelecaoHistorico::Estabelecimento, 2,
     "cod_mun, cod_area, seq_equipe, cod_mun_esf, cod_area_esf, seq_equipe_esf",
     "cod_mun, cod_area, seq_equipe, cod_mun_esf, cod_area_esf, seq_equipe_esf, sequencial, "
     "unidade_id, tp_equipe_esf, volk_esf, nome_fanta_esf, cd_segmento_esf, ds_segmento_esf, "
     "ds_area_esf, data_atu, usuario",
     "data_atu, usuario"},
    {"LPRAX065", TSelecaoHistorico::Estabelecimento, 1,
     "unidade_id, cd_aldeia, cd_polobase",
     "unidade_id, cd_aldeia, cd_polobase, data_atu, usuario",
     "data_atu, usuario"},
    {"LPRAX066", TSelecaoHistorico::Estabelecimento, 1,
     "unidade_id, seq_contrato",
     "unidade_id, seq_contrato, nm_referencia, tipo, gestao, nu_doc_portaria, "
     "vigencia_inicial, vigencia_final, data_atu, usuario",
     "data_atu, usuario"},
    {"LPRAX068", TSelecaoHistorico::Estabelecimento, 1,
     "unidade_id, prof_id, seq_profdesvinc",
     "unidade_id, prof_id, seq_profdesvinc, cod_cbo, ind_vinc, tp_wux_nao_wux, cghoraoutr, "
     "cg_horaamb, cghorahosp, conselhoid, n_registro, sg_uf_crm, competencia, dt_entrada, "
     "dt_desligamento, cd_motivo_deslig, data_atu, usuario, tp_preceptor, tp_residente, "
     "nu_cnpj_det_vinc",
     "data_atu, usuario"},
    {"LPRAX069", TSelecaoHistorico::Estabelecimento, 1,
     "unidade_id",
     "unidade_id, fl_conexaointernet, tp_conexaointernet, fl_telefoniafixa, fl_telefoniamovel, "
     "data_atu, usuario",
     "data_atu, usuario"},
    {"LPRAX072", TSelecaoHistorico::Estabelecimento, 1,
     "unidade_id, co_adesao",
     "unidade_id, co_adesao, cmpt_inicial, cmpt_final, nu_portaria, dt_lancamento, data_atu, "
     "usuario",
     "dt_lancamento, data_atu, usuario"},
    {"LPRAX073", TSelecaoHistorico::Estabelecimento, 1,
     "unidade_id",
     "unidade_id, co_cpf, no_representante, ds_cargo, ds_e_mail, data_atu, usuario",
     "data_atu, usuario"},
    {"LPRAX074", TSelecaoHistorico::Estabelecimento, 1,
     "prof_id, unidade_id, fl_artigo_port",
     "prof_id, unidade_id, fl_artigo_port, ds_justificativa, co_mun_gestor, ind_gestor, "
     "data_atu, usuario",
     "data_atu, usuario"},
    {"LPRAX075", TSelecaoHistorico::Estabelecimento, 1,
     "prof_id, unidade_id, fl_artigo_port, sq_justificativa",
     "prof_id, unidade_id, fl_artigo_port, sq_justificativa, ds_justificativa, co_mun_gestor, "
     "ind_gestor, data_atu, usuario",
     "data_atu, usuario"},
    {"LPRAX076", TSelecaoHistorico::Equipe, 1,
     "cod_mun, cod_area, seq_equipe, cod_mun_atendido",
     "cod_mun, cod_area, seq_equipe, cod_mun_atendido, data_atu, usuario",
     "data_atu, usuario"},
    {"LPRAX077", TSelecaoHistorico::Estabelecimento, 2,
     "cod_mun, cod_area, seq_equipe, volk",
     "cod_mun, cod_area, seq_equipe, volk, unidade_id, data_atu, usuario",
     "unidade_id, data_atu, usuario"},
    {"LPRAX078", TSelecaoHistorico::Estabelecimento, 1,
     "unidade_id, volk",
     "unidade_id, volk, nome_fanta, cod_mun, data_atu, usuario",
     "data_atu, usuario"},
    {"LPRAX079", TSelecaoHistorico::Estabelecimento, 1,
     "unidade_id, cod_orgparceira",
     "unidade_id, cod_orgparceira, cnpj, volk, nome, cd_tp_logr, logradouro, numero, "
     "complemento, bairro, cod_cep, cod_mun, ddd_tel, telefone, ddd_fax, fax, e_mail, no_url, "
     "data_atu, usuario",
     "data_atu, usuario"},
    {"LPRAX080", TSelecaoHistorico::Estabelecimento, 1,
     "unidade_id, seq_base",
     "unidade_id, seq_base, ds_base, cd_subtipo, cd_tp_logr, logradouro, numero, complemento, "
     "bairro, cod_cep, cod_mun, ddd_tel, telefone, ddd_fax, fax, e_mail, no_url, data_ativ, "
     "data_desativ, data_atu, usuario",
     "data_atu, usuario"},
    {"LPRAX081", TSelecaoHistorico::Estabelecimento, 1,
     "unidade_id, data_ativ",
     "unidade_id, unidade_id_central, seq_base_central, co_placa, nu_chassi, data_ativ, "
     "data_desativ, co_desativ, data_atu, usuario, co_prefixo_aeronave, nu_embarca_marinha",
     "data_atu, usuario"},
    {"LPRAX082", TSelecaoHistorico::Estabelecimento, 1,
     "unidade_id, sq_acolhimento",
     "unidade_id, sq_acolhimento, no_acolhimento, nu_acolhimento, tp_acolhimento, "
     "no_logradouro, ds_complemento, nu_logradouro, no_bairro, co_municipio, co_cep, co_ddd, "
     "nu_telefone, tp_estrutura, st_parceria_ong, nu_cnpj_ong, nu_vagas, dt_ativacao, "
     "dt_desativacao, co_profissional_wux, co_cbo, tp_wux_nao_wux, ind_vinculacao, "
     "co_volk_referencia, st_unidade_regional, data_atu, usuario",
     "data_atu, usuario"},
    {"LPRAX083", TSelecaoHistorico::Estabelecimento, 1,
     "unidade_id, sq_acolhimento, co_municipio",
     "unidade_id, sq_acolhimento, co_municipio, data_atu, usuario",
     "data_atu, usuario"},
    {"LPRAX084", TSelecaoHistorico::Estabelecimento, 1,
     "unidade_id",
     "unidade_id, tp_estrutura, st_parceria_ong, nu_cnpj_ong, nu_vagas_acol_notur, "
     "co_profissional_wux, co_cbo, tp_wux_nao_wux, ind_vinculacao, co_volk_referencia, "
     "st_unidade_regional, data_atu, usuario",
     "data_atu, usuario"},
    {"LPRAX085", TSelecaoHistorico::Estabelecimento, 1,
     "unidade_id, co_municipio",
     "unidade_id, co_municipio, data_atu, usuario",
     "data_atu, usuario"},
    {"LPRAX086", TSelecaoHistorico::Estabelecimento, 1,
     "unidade_id",
     "unidade_id, tp_modulo, nu_vagas_existentes, nu_vagas_wux, dt_ativacao, dt_desativacao, "
     "co_profissional_wux, co_cbo, tp_wux_nao_wux, ind_vinculacao, co_volk_caps_ref, "
     "co_prof_wux_caps_ref, co_cbo_caps_ref, tp_wux_nao_wux_caps_ref, ind_vinculacao_caps_ref, "
     "co_volk_unid_basica_ref, co_volk_hosp_geral_ref, st_unidade_regional, data_atu, usuario",
     "data_atu, usuario"},
    {"LPRAX087", TSelecaoHistorico::Estabelecimento, 1,
     "unidade_id, co_municipio",
     "unidade_id, co_municipio, data_atu, usuario",
     "data_atu, usuario"},
    {"LPRAX091", TSelecaoHistorico::Estabelecimento, 1,
     "unidade_id, co_avaliacao",
     "unidade_id, co_avaliacao, co_classificacao, dt_avaliacao, data_atu, usuario",
     "data_atu, usuario"},
    {"LPRAX092", TSelecaoHistorico::Estabelecimento, 1,
     "nu_cnpj_adm, unidade_id, dt_vigencia_inicial",
     "nu_cnpj_adm, unidade_id, dt_vigencia_inicial, dt_vigencia_final, fl_tipo_contrato, "
     "data_atu, usuario",
     "data_atu, usuario"},
    {"LPRAX095", TSelecaoHistorico::Estabelecimento, 1,
     "cod_mun, cod_area, seq_equipe, cod_endcompl",
     "cod_mun, cod_area, seq_equipe, cod_endcompl, unidade_id, data_atu, usuario",
     "unidade_id, data_atu, usuario"},
    {"LPRAX096", TSelecaoHistorico::Equipe, 1,
     "cod_mun, cod_area, seq_equipe, nu_embarcacao",
     "cod_mun, cod_area, seq_equipe, nu_embarcacao, no_embarcacao, ds_comun_atendida, "
     "data_atu, usuario",
     "data_atu, usuario"},
    {"LPRAX098", TSelecaoHistorico::Estabelecimento, 1,
     "unidade_id, co_dia_semana, hr_inicio_atendimento",
     "unidade_id, co_dia_semana, hr_inicio_atendimento, hr_fim_atendimento, data_atu, usuario",
     "data_atu, usuario"},
};

// Stops the build when a row is added or dropped without a deliberate change to this number. It
// checks only the count: a wrong order, a repeated table name or a misspelt column still compiles.
static_assert(std::size(kTabelas) == 62);

// Turns one of the catalogue's list texts into upper-case column names, keeping their order.
// "cod_banco, num_agen" splits into "cod_banco" and " num_agen" and comes back as COD_BANCO and
// NUM_AGEN. The four list methods of TTabelaHistorico all go through here, which is what lets
// their results be compared with each other by plain string equality. The text must not be null in
// meaning: a table without such columns gives an empty text, not a missing one.
QStringList Separa(const char *lista)
{
    // Built afresh on each call, with nothing cached. A caller that walks many registry rows does
    // better to fetch the list once before its loop.
    QStringList partes;
    // SkipEmptyParts makes an empty text give an empty list instead of a list with one blank name.
    // It acts before the trimming, so a text that ended in a comma and a space would still leave a
    // blank name at the end; the last piece of a list therefore carries no comma. The names are
    // plain ASCII, which fromLatin1 converts unchanged.
    for (const QString &p : QString::fromLatin1(lista).split(u',', Qt::SkipEmptyParts))
        partes << p.trimmed().toUpper();
    // Repeated names are not removed, so a column written twice in a row's text would appear twice
    // in the result.
    return partes;
}

} // namespace

// Gives the catalogue for walking in row order, which is the order the closing depends on. Moving
// a row in kTabelas therefore changes the order in which tables are processed, even though lookups
// by name would not notice.
std::span<const TTabelaHistorico> TabelasHistorico()
{
    // The span is only a view of the static array: no row is copied, and both the span and
    // pointers to its elements stay valid until the program ends. The rows are const, so a caller
    // cannot alter the catalogue through it.
    return kTabelas;
}

// Finds a row through a hash index instead of scanning the array. "LPRAX002" gives its row, while
// "lprax002" or a name with a trailing blank gives nullptr, as no case folding or trimming is done
// here. The caller must test for nullptr before using the row, and must not delete it, since it
// points into kTabelas.
const TTabelaHistorico *BuscaTabelaHistorico(const QString &nome)
{
    // Filled by the first call and kept for later ones. The language guarantees that a local
    // static is initialised once even when several threads arrive together, and afterwards the
    // const index is only read.
    static const QHash<QString, const TTabelaHistorico *> indice = [] {
        // The index holds pointers rather than copies of rows, so a row found by name and the same
        // row met while walking TabelasHistorico have the same address.
        QHash<QString, const TTabelaHistorico *> h;
        // The loop variable has to be a reference: its address is stored, and with a copy every
        // entry would point at a variable that is gone after the loop. QHash::insert replaces an
        // existing key, so if two rows had the same name, the later one would hide the earlier one
        // here while a walk over the array would still meet both.
        for (const TTabelaHistorico &t : kTabelas)
            h.insert(QLatin1String(t.nome), &t);
        // The filled hash is returned into the const static, so no code after this point can add
        // or remove entries.
        return h;
    }();
    // value() with a default leaves the index untouched when the name is unknown, and hands back
    // nullptr for it.
    return indice.value(nome, nullptr);
}

// The order matters as much as the names. The first name is the one whose value goes in the
// journal part given by parteJournal: in LPRAX037 that is COD_MUN, in part 2, whereas in LPRAX002
// it is UNIDADE_ID, in part 1. Reordering the keys of a row would therefore make its journal
// entries point at another column.
QStringList TTabelaHistorico::Chaves() const
{
    // Each key also appears in the row's colunas text, so the keys are a subset of what Colunas
    // returns and need not be added to it when a version is written.
    return Separa(chaves);
}

// The complete list: keys, compared columns and the ones left out of comparison together. Its
// order is the one used for writing a version, so code that pairs values with columns by position
// must take both from this same list. Key columns are not always at the front or together: in
// LPRAX032, CNPJCPF and COD_ENDCOMPL come after the status and user columns.
QStringList TTabelaHistorico::Colunas() const
{
    // A registry column missing from the text is neither kept nor compared, because Comparadas
    // starts from this list too.
    return Separa(colunas);
}

// Columns such as the user and the update date, whose change alone does not count as a difference
// between versions. They are still stored with a version because they are in Colunas as well. In
// LPRAX077 and LPRAX095 the list also holds UNIDADE_ID, which is not a key there.
QStringList TTabelaHistorico::NaoComparadas() const
{
    // A name here takes effect only if it is spelt exactly as in colunas. A misspelt one matches
    // nothing in Comparadas, and the real column would then be compared without any warning.
    return Separa(naoComparadas);
}

// Works out the compared columns by subtraction, so that a column newly added to colunas is
// compared unless someone also lists it in naoComparadas. LPRAX002 has 10 columns; taking away its
// 3 keys and the 4 left out of comparison leaves QTDE_EXIST, QTDE_CONTR and QTDE_WUX. The result
// can be empty: LPRAX077 has 7 columns, 4 of them keys and 3 left out. For such a table only the
// presence or absence of a key can tell two states apart, and callers must cope with an empty
// list.
QStringList TTabelaHistorico::Comparadas() const
{
    // Keys are left out because they identify the row: two versions being compared already have
    // the same key values.
    const QStringList chave = Chaves();
    // Both lists are fetched before the loop, as each call to these methods splits its text again.
    const QStringList fora = NaoComparadas();
    QStringList resultado;
    // Walking Colunas keeps the compared columns in writing order, which neither of the two
    // exclusion lists could provide.
    for (const QString &c : Colunas()) {
        // contains() distinguishes upper from lower case; it works here because all three lists
        // were put in upper case by Separa. A linear search is enough for lists of this length.
        if (!chave.contains(c) && !fora.contains(c))
            resultado << c;
    }
    // For LPRAX046 this gives CMPT_INICIAL, CMPT_FINAL and NU_PORTARIA, after the two keys and
    // DT_LANCAMENTO, DATA_ATU and USUARIO have dropped out.
    return resultado;
}

// Tells the caller which key values must be bound as dates rather than as text or numbers. It
// expects the upper-case names that Chaves returns; "data_ativ" in lower case gives false. The
// answer is about keys only: other date columns, such as DATA_DESATIV of LPRAX081, also give
// false.
bool TTabelaHistorico::ChaveData(const QString &coluna) const
{
    // The table is part of the test because a column name alone is not enough: LPRAX080 has a
    // DATA_ATIV too, but there it is an ordinary column and not a key.
    const QString tabela = QLatin1String(nome);
    // These cases are written out here and not derived from the row, so a new table with a date in
    // its key needs a case of its own besides its row in kTabelas. HR_INICIO_ATENDIMENTO, a key of
    // LPRAX098, is not among them and gives false.
    return (tabela == QLatin1String("LPRAX081") && coluna == QLatin1String("DATA_ATIV"))
        || (tabela == QLatin1String("LPRAX092") && coluna == QLatin1String("DT_VIGENCIA_INICIAL"));
}
