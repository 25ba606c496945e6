// The columns of every load file of the upgrade, in file order, with the
// constant that stands for a column that an older base lacks, the row order
// of the dump and the first version whose bases hold each table. The version
// that added a column is the schema's own: it is not repeated here.
#include "uAtualizaBasesCarga.h"

#include <iterator>

namespace carga {

namespace {

// The arrays below are positional: a name's place in its braces is its value's place in a line of
// the load file. The entries of kTabelasCarga point at them through spans, so they must live as
// long as the program, which namespace scope gives them. TLeitorCarga is told how many values to
// expect and refuses a line with another number, but two neighbours swapped here keep the number,
// so that test cannot tell. A nullptr leaves the value empty when the old base has no such column;
// its place in the line is still taken, so files from old and new bases have the same shape.
const TColunaCarga kVOLKHIST[] = {{"competencia", nullptr}, {"usuario", nullptr}, {"dt_geracao", nullptr}};
// These 22 names stand again, in the same sequence, in kLPRAX000 from its second place on; a
// change to one list does not reach the other. With no data_atu here, the dump sorts by COD_MUN
// and PREFIXOMAQ alone, and rows equal in both have no defined order.
const TColunaCarga kPRAXGEST[] = {{"sigla_est", nullptr}, {"cod_mun", nullptr}, {"regiao", nullptr}, {"distrito", nullptr}, {"cnpjzoqwux", nullptr}, {"nomegestor", nullptr}, {"logradouro", nullptr}, {"complement", nullptr}, {"numero", nullptr}, {"bairro", nullptr}, {"cep", nullptr}, {"telefone", nullptr}, {"fax", nullptr}, {"email", nullptr}, {"indgestor", nullptr}, {"indcadastr", nullptr}, {"indexporta", nullptr}, {"email_gest", nullptr}, {"prefixomaq", nullptr}, {"n_maquina", nullptr}, {"indtipocad", nullptr}, {"responsavel", nullptr}};
const TColunaCarga kGPRAX001[] = {{"cod_visao", nullptr}, {"descricao", nullptr}, {"tp_visao", nullptr}};
// Shares cod_visao with GPRAX001, which stands before it in the main list, so the dump, the check
// and the reload meet the view's own row first.
const TColunaCarga kGPRAX002[] = {{"cod_visao", nullptr}, {"cod_compos", nullptr}};
// The catalogue gives this table no ORDER BY, so its rows reach the file in whatever order the
// database returns them; nothing may count on the file being chronological, although it holds
// dtop, inicio and termino.
const TColunaCarga kHISTORICOOPUSUARIO[] = {{"tpop", nullptr}, {"dtop", nullptr}, {"dsop", nullptr}, {"maquina", nullptr}, {"usuario", nullptr}, {"inicio", nullptr}, {"termino", nullptr}, {"infoadicional", nullptr}};
// data_atu is the 56th of 78 values and usuario the 57th, with 21 more after them. Code that looks
// for the stamp must find it by name and not take it from the end of the line, as it could for the
// shorter tables that close with data_atu and usuario.
const TColunaCarga kLPRAX004[] = {{"unidade_id", nullptr}, {"volk", nullptr}, {"cnpj_mant", nullptr}, {"pfpj_ind", nullptr}, {"cod_zoqwux", nullptr}, {"nivel_dep", nullptr}, {"r_social", nullptr}, {"nome_fanta", nullptr}, {"logradouro", nullptr}, {"numero", nullptr}, {"complement", nullptr}, {"bairro", nullptr}, {"cod_cep", nullptr}, {"reg_saude", nullptr}, {"micro_reg", nullptr}, {"dist_sanit", nullptr}, {"dist_admin", nullptr}, {"telefone", nullptr}, {"fax", nullptr}, {"e_mail", nullptr}, {"cpf", nullptr}, {"cnpj", nullptr}, {"cod_esfadm", nullptr}, {"cod_ativ", nullptr}, {"reten_trib", nullptr}, {"cod_natorg", nullptr}, {"cod_client", nullptr}, {"num_alvara", nullptr}, {"data_exped", nullptr}, {"ind_orgexp", nullptr}, {"tp_unid_id", nullptr}, {"cod_turnat", nullptr}, {"codnivhier", nullptr}, {"ind_avalia", nullptr}, {"ind_clasav", nullptr}, {"ind_uniesp", nullptr}, {"indvincwux", nullptr}, {"d_tercqaj", nullptr}, {"sigestgest", nullptr}, {"codmungest", nullptr}, {"status", nullptr}, {"statusmov", nullptr}, {"statusequp", nullptr}, {"statusconj", nullptr}, {"statusdial", nullptr}, {"statusqmr", nullptr}, {"statushem", nullptr}, {"statusleit", nullptr}, {"statuspns", nullptr}, {"codzoqwux1", nullptr}, {"codzoqwux2", nullptr}, {"codzoqwux3", nullptr}, {"codzoqwux4", nullptr}, {"codzoqwux5", nullptr}, {"tp_prestador", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}, {"nmusuarioemuso", nullptr}, {"cpfdiretorclinico", nullptr}, {"regdiretorclinico", nullptr}, {"stavaliacaopnass", nullptr}, {"dtavaliacaopnass", nullptr}, {"dtacreditacao", nullptr}, {"cd_comp_inicial", nullptr}, {"cd_comp_final", nullptr}, {"cd_motivo_desab", nullptr}, {"dt_validacao", nullptr}, {"fl_adesao_filantrop", nullptr}, {"cmpt_vigente", nullptr}, {"no_url", nullptr}, {"nu_latitude", nullptr}, {"nu_longitude", nullptr}, {"dt_atu_geo", nullptr}, {"no_usuario_geo", nullptr}, {"co_natureza_jur", nullptr}, {"dt_val_lic_sani", nullptr}, {"tp_lic_sani", nullptr}, {"tp_estab_sempre_aberto", nullptr}};
// Near twin of kLPRAX089, but not the same sequence: here co_etnia is 52nd, after uf_res, and
// st_nmprof_cadwux and st_cns_corrigido exist only in this list. A line of one table therefore
// cannot be read with the other's positions. The agency column is num_agenc, while the agency
// table LPRAX024 calls its own num_agen.
const TColunaCarga kLPRAX018[] = {{"prof_id", nullptr}, {"cpf_prof", nullptr}, {"pispasep", nullptr}, {"nome_prof", nullptr}, {"nome_mae", nullptr}, {"data_nasc", nullptr}, {"cod_mun", nullptr}, {"sexo", nullptr}, {"num_livro", nullptr}, {"num_folha", nullptr}, {"num_termo", nullptr}, {"codorgemis", nullptr}, {"data_emiss", nullptr}, {"num_ident", nullptr}, {"sigla_est", nullptr}, {"dtemiident", nullptr}, {"data_entra", nullptr}, {"ctps_numer", nullptr}, {"serie", nullptr}, {"sigestctps", nullptr}, {"dtemisctps", nullptr}, {"logradouro", nullptr}, {"numero", nullptr}, {"complement", nullptr}, {"bairrodist", nullptr}, {"cod_cep", nullptr}, {"sigla_uf", nullptr}, {"codescolar", nullptr}, {"cod_certid", nullptr}, {"ind_nacio", nullptr}, {"nome_carto", nullptr}, {"cod_banco", nullptr}, {"nome_pais", nullptr}, {"num_agenc", nullptr}, {"conta_cc", nullptr}, {"cod_cns", nullptr}, {"d_tercqaj", nullptr}, {"status", nullptr}, {"statusmov", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}, {"nmusuarioemuso", nullptr}, {"cd_raca", nullptr}, {"nome_pai", nullptr}, {"telefone", nullptr}, {"cd_tp_logr", nullptr}, {"portaria", nullptr}, {"dt_natur", nullptr}, {"cd_pais", nullptr}, {"cod_mun_res", nullptr}, {"uf_res", nullptr}, {"co_etnia", nullptr}, {"no_email", nullptr}, {"st_nmprof_cadwux", nullptr}, {"co_pais_resid", nullptr}, {"nu_carteira_hab", nullptr}, {"dt_emis_carteira_hab", nullptr}, {"uf_carteira_hab", nullptr}, {"st_cns_corrigido", nullptr}};
// No data_atu and no ORDER BY: rows that repeat the same pair are neither brought together nor
// ranked by the dump.
const TColunaCarga kINFOEXPORT[] = {{"unidade_id", nullptr}, {"cnpj_mant", nullptr}};
// With a single column, the whole line up to its CR LF is the value. An added column would change
// the number of values the reader expects, so files already written with one value a line would be
// refused.
const TColunaCarga kINFOGESTAO[] = {{"unidade_id", nullptr}};
// Starts with nu_mac, then repeats the 22 columns of PRAXGEST, so a position there is one higher
// here: cod_mun is second in that file and third in this one. The stamp data_atu is 39th of 40,
// followed by nu_arq_atua_viaweb. Sorting by NU_MAC and then DATA_ATU DESC puts the latest row of
// a machine ahead of its older ones.
const TColunaCarga kLPRAX000[] = {{"nu_mac", nullptr}, {"sigla_est", nullptr}, {"cod_mun", nullptr}, {"regiao", nullptr}, {"distrito", nullptr}, {"cnpjzoqwux", nullptr}, {"nomegestor", nullptr}, {"logradouro", nullptr}, {"complement", nullptr}, {"numero", nullptr}, {"bairro", nullptr}, {"cep", nullptr}, {"telefone", nullptr}, {"fax", nullptr}, {"email", nullptr}, {"indgestor", nullptr}, {"indcadastr", nullptr}, {"indexporta", nullptr}, {"email_gest", nullptr}, {"prefixomaq", nullptr}, {"n_maquina", nullptr}, {"indtipocad", nullptr}, {"responsavel", nullptr}, {"no_computador", nullptr}, {"no_sist_oper", nullptr}, {"nu_versao", nullptr}, {"nu_serv_pack", nullptr}, {"tp_cpu", nullptr}, {"tp_clock", nullptr}, {"nu_memoria", nullptr}, {"nu_hd", nullptr}, {"in_cd", nullptr}, {"in_impressora", nullptr}, {"tp_rede", nullptr}, {"in_internet", nullptr}, {"no_usu_comp", nullptr}, {"banco", nullptr}, {"statusmov", nullptr}, {"data_atu", nullptr}, {"nu_arq_atua_viaweb", nullptr}};
// Shows the usual pairing of key and stamp. The dump sorts by unidade_id, cod_leito and
// codtpleito, then by data_atu descending, so two rows with the same three values come out as
// neighbours with the newer one first. VerificaLinha is handed the key of the line before, which
// can reveal a repeat only while equal keys stay adjacent; a column put ahead of the key in the
// ORDER BY would scatter them.
const TColunaCarga kLPRAX002[] = {{"unidade_id", nullptr}, {"cod_leito", nullptr}, {"codtpleito", nullptr}, {"d_altacomp", nullptr}, {"qtde_exist", nullptr}, {"qtde_contr", nullptr}, {"qtde_wux", nullptr}, {"status", nullptr}, {"statusmov", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
// The movement column is spelled status_mov in this table, where the other lists that have one
// write statusmov. Keep the spelling: the name is what ties the column to its type and version in
// the schema.
const TColunaCarga kLPRAX005[] = {{"cnpj_mant", nullptr}, {"cod_banco", nullptr}, {"num_agenc", nullptr}, {"r_social", nullptr}, {"ir", nullptr}, {"logradouro", nullptr}, {"numero", nullptr}, {"complement", nullptr}, {"bairro", nullptr}, {"cod_cep", nullptr}, {"cod_mun", nullptr}, {"reg", nullptr}, {"telefone", nullptr}, {"conta_cc", nullptr}, {"dt_preench", nullptr}, {"status", nullptr}, {"status_mov", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}, {"nmusuarioemuso", nullptr}, {"st_fms_fes", nullptr}, {"nu_cnpj_fms_fes", nullptr}, {"co_natureza_jur", nullptr}};
// usuario comes before data_atu here, the reverse of LPRAX007, LPRAX008 and LPRAX009. LPRAX012,
// LPRAX019, LPRAX034 and LPRAX055 also put usuario first. Making the lists uniform would change
// the file's layout while leaving the number of values the same.
const TColunaCarga kLPRAX006[] = {{"unidade_id", nullptr}, {"codatprest", nullptr}, {"cod_conven", nullptr}, {"status", nullptr}, {"statusmov", nullptr}, {"usuario", nullptr}, {"data_atu", nullptr}};
const TColunaCarga kLPRAX007[] = {{"unidade_id", nullptr}, {"cod_prog", nullptr}, {"ind_estmun", nullptr}, {"status", nullptr}, {"statusmov", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
const TColunaCarga kLPRAX008[] = {{"unidade_id", nullptr}, {"codrejeito", nullptr}, {"status", nullptr}, {"statusmov", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
const TColunaCarga kLPRAX009[] = {{"unidade_id", nullptr}, {"codservico", nullptr}, {"cod_caract", nullptr}, {"status", nullptr}, {"statusmov", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
// nsalahbag and nsalahbag_, like nsalareag and nsalareag_, are separate columns that differ only
// by the final underscore; dropping it would name one column twice and lose the other. status and
// statusmov sit in the middle, with filtareia and the rest of the equipment columns still to come.
const TColunaCarga kLPRAX012[] = {{"unidade_id", nullptr}, {"nsalahbag", nullptr}, {"nsalahbag_", nullptr}, {"nsala_dpi", nullptr}, {"nsala_dpac", nullptr}, {"nsalareag", nullptr}, {"nsalareag_", nullptr}, {"nsalarehcv", nullptr}, {"nmaqh_prop", nullptr}, {"nmaqh_outr", nullptr}, {"neuro_resp", nullptr}, {"cpf_neuro", nullptr}, {"diret_resp", nullptr}, {"cpf_direto", nullptr}, {"status", nullptr}, {"statusmov", nullptr}, {"filtareia", nullptr}, {"filtcarv", nullptr}, {"abrand", nullptr}, {"deioniz", nullptr}, {"mosmorev", nullptr}, {"outros", nullptr}, {"usuario", nullptr}, {"data_atu", nullptr}};
// cpfmronc and nm_mronc stand together after the other nm_ columns and are not duplicates of
// cpfmroncpd and nm_mroncpd. Only unidade_id precedes DATA_ATU in the sort, so the rows of one
// unit form a single group, newest first.
const TColunaCarga kLPRAX013[] = {{"unidade_id", nullptr}, {"nsalarsimu", nullptr}, {"nsalarplan", nullptr}, {"cpfmedradm", nullptr}, {"cpfmroncpd", nullptr}, {"cpfmrciron", nullptr}, {"cpfmr_rad", nullptr}, {"cpfmr_fis", nullptr}, {"nslararmfo", nullptr}, {"nslarconfm", nullptr}, {"nslarmolde", nullptr}, {"nslarbolcp", nullptr}, {"nslaqarmaz", nullptr}, {"nslaqprepa", nullptr}, {"nslaqcdura", nullptr}, {"nslaqldura", nullptr}, {"nslacpflul", nullptr}, {"qeqrsimula", nullptr}, {"qeqracell6", nullptr}, {"qeqr_6seme", nullptr}, {"qeqr_6come", nullptr}, {"qrortv1050", nullptr}, {"qrorv50150", nullptr}, {"qrov150500", nullptr}, {"qrunidcoba", nullptr}, {"qeqrbrbaix", nullptr}, {"qeqrbrmedi", nullptr}, {"qeqrbralta", nullptr}, {"qeqrmonita", nullptr}, {"qeqrmoniti", nullptr}, {"qeqrsispln", nullptr}, {"qeqrdoscli", nullptr}, {"qeqrfonsel", nullptr}, {"nm_medradm", nullptr}, {"nm_mroncpd", nullptr}, {"nm_mrciron", nullptr}, {"nm_mr_rad", nullptr}, {"nm_mrfis", nullptr}, {"cpfmronc", nullptr}, {"nm_mronc", nullptr}, {"status", nullptr}, {"statusmov", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
const TColunaCarga kLPRAX014[] = {{"unidade_id", nullptr}, {"cod_comis", nullptr}, {"status", nullptr}, {"statusmov", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
const TColunaCarga kLPRAX015[] = {{"unidade_id", nullptr}, {"cod_instal", nullptr}, {"qtde_inst", nullptr}, {"num_leitos", nullptr}, {"status", nullptr}, {"statusmov", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
// cnpj is part of the sort as well as a data column: two rows of one unit with the same codservcom
// and indservcom but different cnpj form two groups, each with its own newest row first.
const TColunaCarga kLPRAX019[] = {{"unidade_id", nullptr}, {"codservcom", nullptr}, {"indservcom", nullptr}, {"cnpj", nullptr}, {"r_social", nullptr}, {"cod_mun", nullptr}, {"status", nullptr}, {"statusmov", nullptr}, {"usuario", nullptr}, {"data_atu", nullptr}};
const TColunaCarga kLPRAX020[] = {{"unidade_id", nullptr}, {"cod_equip", nullptr}, {"qtde_exist", nullptr}, {"qtde_uso", nullptr}, {"ind_wux", nullptr}, {"codtpequip", nullptr}, {"status", nullptr}, {"statusmov", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
// The file holds the old base's banks. The keys in the `dominio` set come from the new main base
// instead, as "LPRAX023" followed by the bank, so the presence of a bank in this file does not by
// itself put it in that set.
const TColunaCarga kLPRAX023[] = {{"cod_banco", nullptr}, {"descricao", nullptr}, {"data_atu", nullptr}};
// An agency is identified by bank and number together, both in the sort and in the `dominio` key:
// bank 001 with agency 1234 gives "LPRAX0240011234". The same agency number under two banks is
// therefore two entries.
const TColunaCarga kLPRAX024[] = {{"cod_banco", nullptr}, {"num_agen", nullptr}, {"nome_agenc", nullptr}, {"uf_agenc", nullptr}, {"data_atu", nullptr}};
// One wide row per unit and stamp: the sort uses unidade_id and data_atu alone, so the room and
// equipment counts and the names and cpf values of the people in charge play no part in bringing
// rows together.
const TColunaCarga kLPRAX027[] = {{"unidade_id", nullptr}, {"nsrecepcad", nullptr}, {"nstriaghmt", nullptr}, {"nstriagcln", nullptr}, {"nscoleta", nullptr}, {"nsaferese", nullptr}, {"nsprestoq", nullptr}, {"nsproces", nullptr}, {"nsestoque", nullptr}, {"nsdistrib", nullptr}, {"nsorologia", nullptr}, {"nsimunohem", nullptr}, {"nspretranf", nullptr}, {"nshemosta", nullptr}, {"nscontrolq", nullptr}, {"nsbiomolec", nullptr}, {"nsimunofen", nullptr}, {"nstransfus", nullptr}, {"nssgdoador", nullptr}, {"qecadrecli", nullptr}, {"qecentrefr", nullptr}, {"qerfguasng", nullptr}, {"qecongrapd", nullptr}, {"qeextaplsm", nullptr}, {"qefreeze18", nullptr}, {"qefreeze30", nullptr}, {"qeagitplqt", nullptr}, {"qeseladora", nullptr}, {"qeirradhem", nullptr}, {"qeagltnosc", nullptr}, {"qemaqafres", nullptr}, {"qerfgareag", nullptr}, {"qerfgamsts", nullptr}, {"qecapfllam", nullptr}, {"nomrhemot", nullptr}, {"nomrhemat", nullptr}, {"noretecso", nullptr}, {"nomrcapac", nullptr}, {"cpfmrhemot", nullptr}, {"cpfmrhemat", nullptr}, {"cpfmrtecso", nullptr}, {"cpfmrcapac", nullptr}, {"status", nullptr}, {"statusmov", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
// LPRAX029, LPRAX030, LPRAX031 and LPRAX033 share this form: a code and its name, with no stamp.
// Nothing tells a newer row from an older one, their catalogue entries ask for no order, and the
// history list leaves them out.
const TColunaCarga kLPRAX029[] = {{"cod_regiao", nullptr}, {"nome_reg", nullptr}};
const TColunaCarga kLPRAX030[] = {{"cod_dsan", nullptr}, {"nome_dsan", nullptr}};
const TColunaCarga kLPRAX031[] = {{"cod_dadm", nullptr}, {"nome_dadm", nullptr}};
// The sort key runs over five columns, from unidade_id to cnpjcpf. st_ativo_sn and cod_endcompl
// come after data_atu and usuario and take no part in it. A base without cod_endcompl still gives
// lines of 15 values, the last one empty.
const TColunaCarga kLPRAX032[] = {{"unidade_id", nullptr}, {"codservico", nullptr}, {"cod_caract", nullptr}, {"cod_class", nullptr}, {"cnpjcpf", nullptr}, {"d_amb", nullptr}, {"d_ambwux", nullptr}, {"d_hosp", nullptr}, {"d_hospwux", nullptr}, {"status", nullptr}, {"statusmov", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}, {"st_ativo_sn", nullptr}, {"cod_endcompl", nullptr}};
const TColunaCarga kLPRAX033[] = {{"cod_mreg", nullptr}, {"nome_mreg", nullptr}};
// usuario precedes data_atu again. A unit's rows are grouped by coop_id and cbo together, so one
// coop_id with two cbo values gives two groups.
const TColunaCarga kLPRAX034[] = {{"unidade_id", nullptr}, {"coop_id", nullptr}, {"cbo", nullptr}, {"status", nullptr}, {"statusmov", nullptr}, {"usuario", nullptr}, {"data_atu", nullptr}};
// Has three comp_chv columns followed by dates, states and names, while kLPRAX042 has seven and
// nothing else. The two share the first four names only. This table goes with the main dump and
// the other with the history dump, so lines of one do not fit the other.
const TColunaCarga kLPRAX035[] = {{"no_tabela", nullptr}, {"comp_chv1", nullptr}, {"comp_chv2", nullptr}, {"comp_chv3", nullptr}, {"dt_process", nullptr}, {"dt_export", nullptr}, {"dt_excl", nullptr}, {"statusmov", nullptr}, {"status", nullptr}, {"usuario", nullptr}, {"no_manten", nullptr}, {"no_prof", nullptr}, {"no_estab", nullptr}, {"cod_mun", nullptr}, {"unidade_id", nullptr}, {"competencia", nullptr}};
// cod_mun, cod_area and seq_equipe together identify a team, and the same three lead the lists of
// LPRAX038, LPRAX043, LPRAX044, LPRAX059, LPRAX076, LPRAX077, LPRAX095 and LPRAX096. This table
// stands before those eight in the main list and in the history list; keep it so when entries are
// moved, so that a team is met before the rows that name it.
const TColunaCarga kLPRAX037[] = {{"cod_mun", nullptr}, {"cod_area", nullptr}, {"seq_equipe", nullptr}, {"unidade_id", nullptr}, {"tp_equipe", nullptr}, {"nm_referencia", nullptr}, {"dt_ativacao", nullptr}, {"dt_desativacao", nullptr}, {"tp_pop_assist_quilomb", nullptr}, {"tp_pop_assist_assent", nullptr}, {"tp_pop_assist_geral", nullptr}, {"tp_pop_assist_escola", nullptr}, {"tp_pop_assist_pronasci", nullptr}, {"tp_pop_assist_indigena", nullptr}, {"tp_pop_assist_ribeirinha", nullptr}, {"tp_pop_assist_situacao_rua", nullptr}, {"co_volk_uom", nullptr}, {"nu_ch_amb_uom", nullptr}, {"co_prof_wux_preceptor", nullptr}, {"co_volk_preceptor", nullptr}, {"co_equipe", nullptr}, {"co_sub_tipo_equipe", nullptr}, {"tp_pop_assist_priv_liberdade", nullptr}, {"tp_pop_assist_conflito_lei", nullptr}, {"tp_pop_assist_adol_conf_lei", nullptr}, {"cd_motivo_desativ", nullptr}, {"cd_tp_desativ", nullptr}, {"statusmov", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
// The first three columns and prof_id make up the sort key. cod_mun_outraequipe and
// cod_area_outraequipe name a second place and stay out of it, as do cod_cbo and ind_vinc: two
// rows of one professional in one team that differ only in cod_cbo fall in the same group, the
// newer first.
const TColunaCarga kLPRAX038[] = {{"cod_mun", nullptr}, {"cod_area", nullptr}, {"seq_equipe", nullptr}, {"prof_id", nullptr}, {"unidade_id", nullptr}, {"cod_cbo", nullptr}, {"ind_vinc", nullptr}, {"tp_wux_nao_wux", nullptr}, {"fl_equipeminima", nullptr}, {"microarea", nullptr}, {"dt_entrada", nullptr}, {"dt_desligamento", nullptr}, {"volk_outraequipe", nullptr}, {"cod_mun_outraequipe", nullptr}, {"cod_area_outraequipe", nullptr}, {"prof_id_ch_compl", nullptr}, {"cod_cbo_ch_compl", nullptr}, {"co_mun_atuacao", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
// tp_wux_nao_wux comes before ind_vinc here, while kLPRAX047, which shares unidade_id and
// sq_residencia with this list, has them the other way round. Take the positions from the table's
// own list when moving values between the two.
const TColunaCarga kLPRAX039[] = {{"unidade_id", nullptr}, {"sq_residencia", nullptr}, {"nu_residencia", nullptr}, {"nm_referencia", nullptr}, {"ds_logradouro", nullptr}, {"ds_complemento", nullptr}, {"nu_logradouro", nullptr}, {"ds_bairro", nullptr}, {"cod_mun", nullptr}, {"co_cep", nullptr}, {"co_ddd", nullptr}, {"nu_telefone", nullptr}, {"tp_srt", nullptr}, {"nu_cuidadores", nullptr}, {"nu_capacidade_masc", nullptr}, {"nu_capacidade_fem", nullptr}, {"prof_id", nullptr}, {"cod_cbo", nullptr}, {"tp_wux_nao_wux", nullptr}, {"ind_vinc", nullptr}, {"dt_ativacao", nullptr}, {"dt_desativacao", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}, {"st_parceria_ong", nullptr}, {"nu_cnpj_ong", nullptr}};
// cod_mun and cd_segmento identify a segment. LPRAX041 refers to one by the same two columns and
// follows this table in both lists, so the segments come past before the areas that use them.
const TColunaCarga kLPRAX040[] = {{"cod_mun", nullptr}, {"cd_segmento", nullptr}, {"ds_segmento", nullptr}, {"tp_segmento", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
// cd_segmento is data here and not part of the sort, which stops at cod_mun and cod_area: if an
// area moved from segment 01 to segment 02, its two rows are neighbours and the later data_atu
// comes first.
const TColunaCarga kLPRAX041[] = {{"cod_mun", nullptr}, {"cod_area", nullptr}, {"ds_area", nullptr}, {"cd_segmento", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
// One professional in one team may have several rows, told apart by tp_chdifer and seq_chdifer, so
// both belong to the sort key. volk_chdifer and cghoraoutr are what the row says about that entry
// and stay outside it.
const TColunaCarga kLPRAX043[] = {{"cod_mun", nullptr}, {"cod_area", nullptr}, {"seq_equipe", nullptr}, {"prof_id", nullptr}, {"tp_chdifer", nullptr}, {"seq_chdifer", nullptr}, {"volk_chdifer", nullptr}, {"cghoraoutr", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
const TColunaCarga kLPRAX044[] = {{"cod_mun", nullptr}, {"cod_area", nullptr}, {"seq_equipe", nullptr}, {"prof_id", nullptr}, {"volk_atendcomp", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
// LPRAX046, LPRAX051, LPRAX053, LPRAX054 and LPRAX072 follow this pattern of unit, code, first and
// last period, ordinance and dates, with one trap: qt_leitos stands here before nu_portaria,
// nu_leitos in LPRAX053 stands after dt_lancamento, and the other four have no such column. The
// sort uses the unit and the code but not the period, so rows of one code with different periods
// share a group and are ranked by data_atu.
const TColunaCarga kLPRAX045[] = {{"unidade_id", nullptr}, {"co_habilitacao", nullptr}, {"cmpt_inicial", nullptr}, {"cmpt_final", nullptr}, {"qt_leitos", nullptr}, {"nu_portaria", nullptr}, {"dt_lancamento", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
const TColunaCarga kLPRAX046[] = {{"unidade_id", nullptr}, {"co_regra", nullptr}, {"cmpt_inicial", nullptr}, {"cmpt_final", nullptr}, {"nu_portaria", nullptr}, {"dt_lancamento", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
// ind_vinc comes before tp_wux_nao_wux, as in kLPRAX068 and unlike kLPRAX039, kLPRAX021, kLPRAX090
// and kLPRAX097. The sort ends at prof_id, so neither column separates rows.
const TColunaCarga kLPRAX047[] = {{"unidade_id", nullptr}, {"sq_residencia", nullptr}, {"prof_id", nullptr}, {"cod_cbo", nullptr}, {"ind_vinc", nullptr}, {"tp_wux_nao_wux", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
const TColunaCarga kLPRAX051[] = {{"unidade_id", nullptr}, {"co_gestao", nullptr}, {"cmpt_inicial", nullptr}, {"cmpt_final", nullptr}, {"nu_portaria", nullptr}, {"dt_lancamento", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
const TColunaCarga kLPRAX052[] = {{"unidade_id", nullptr}, {"tp_unid_id", nullptr}, {"cd_subtipo", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
// nu_leitos sits between dt_lancamento and data_atu, which moves the stamp to eighth place; in
// LPRAX046, LPRAX051, LPRAX054 and LPRAX072 it is seventh.
const TColunaCarga kLPRAX053[] = {{"unidade_id", nullptr}, {"co_integrawux", nullptr}, {"cmpt_inicial", nullptr}, {"cmpt_final", nullptr}, {"nu_portaria", nullptr}, {"dt_lancamento", nullptr}, {"nu_leitos", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
const TColunaCarga kLPRAX054[] = {{"unidade_id", nullptr}, {"co_iapi", nullptr}, {"cmpt_inicial", nullptr}, {"cmpt_final", nullptr}, {"nu_portaria", nullptr}, {"dt_lancamento", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
// Written from stored index 6 on, and by the main dump alone. destino is part of the sort, so one
// unit sent to two destinations in the same period gives two groups.
const TColunaCarga kLPRAX055[] = {{"competencia", nullptr}, {"cod_mun_gestor", nullptr}, {"unidade_id", nullptr}, {"destino", nullptr}, {"volk", nullptr}, {"nome_fanta", nullptr}, {"nm_arquivo_exp", nullptr}, {"status", nullptr}, {"nu_mac", nullptr}, {"usuario", nullptr}, {"data_atu", nullptr}};
// The address column is complemento here, as in LPRAX079 and LPRAX080, but complement in LPRAX004,
// LPRAX005 and LPRAX018. The area codes have columns of their own, ddd_tel and ddd_fax, just ahead
// of the number each belongs to.
const TColunaCarga kLPRAX056[] = {{"unidade_id", nullptr}, {"cod_endcompl", nullptr}, {"identificacao", nullptr}, {"cd_tp_logr", nullptr}, {"logradouro", nullptr}, {"numero", nullptr}, {"complemento", nullptr}, {"bairro", nullptr}, {"cod_cep", nullptr}, {"cod_mun", nullptr}, {"ddd_tel", nullptr}, {"telefone", nullptr}, {"ddd_fax", nullptr}, {"fax", nullptr}, {"e_mail", nullptr}, {"dt_ativacao", nullptr}, {"dt_desativacao", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
// Only unidade_id leads the sort: a unit with two accounts yields one group of two rows, the newer
// first, whatever their bank and agency.
const TColunaCarga kLPRAX058[] = {{"unidade_id", nullptr}, {"cod_banco", nullptr}, {"num_agenc", nullptr}, {"conta_cc", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
// Links two teams: the first three columns are one, and the three with the suffix _esf the other.
// All six form the sort key; sequencial does not, so rows that differ only in it are ranked by
// data_atu.
const TColunaCarga kLPRAX059[] = {{"cod_mun", nullptr}, {"cod_area", nullptr}, {"seq_equipe", nullptr}, {"cod_mun_esf", nullptr}, {"cod_area_esf", nullptr}, {"seq_equipe_esf", nullptr}, {"sequencial", nullptr}, {"unidade_id", nullptr}, {"tp_equipe_esf", nullptr}, {"volk_esf", nullptr}, {"nome_fanta_esf", nullptr}, {"cd_segmento_esf", nullptr}, {"ds_segmento_esf", nullptr}, {"ds_area_esf", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
const TColunaCarga kLPRAX065[] = {{"unidade_id", nullptr}, {"cd_aldeia", nullptr}, {"cd_polobase", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
const TColunaCarga kLPRAX066[] = {{"unidade_id", nullptr}, {"seq_contrato", nullptr}, {"nm_referencia", nullptr}, {"tipo", nullptr}, {"gestao", nullptr}, {"nu_doc_portaria", nullptr}, {"vigencia_inicial", nullptr}, {"vigencia_final", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
// tp_preceptor and tp_residente are given "2" when the old base has no such column. A dump from
// such a base ends its lines with usuario, 2, 2 and then nu_cnpj_det_vinc, the 18th to 21st
// values. A column that exists but is empty in a row is another case: the constant stands for a
// missing column and not for a missing value. LPRAX021 uses the same two constants, and the lists
// have no others.
const TColunaCarga kLPRAX068[] = {{"unidade_id", nullptr}, {"prof_id", nullptr}, {"seq_profdesvinc", nullptr}, {"cod_cbo", nullptr}, {"ind_vinc", nullptr}, {"tp_wux_nao_wux", nullptr}, {"cghoraoutr", nullptr}, {"cg_horaamb", nullptr}, {"cghorahosp", nullptr}, {"conselhoid", nullptr}, {"n_registro", nullptr}, {"sg_uf_crm", nullptr}, {"competencia", nullptr}, {"dt_entrada", nullptr}, {"dt_desligamento", nullptr}, {"cd_motivo_deslig", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}, {"tp_preceptor", "2"}, {"tp_residente", "2"}, {"nu_cnpj_det_vinc", nullptr}};
const TColunaCarga kLPRAX069[] = {{"unidade_id", nullptr}, {"fl_conexaointernet", nullptr}, {"tp_conexaointernet", nullptr}, {"fl_telefoniafixa", nullptr}, {"fl_telefoniamovel", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
const TColunaCarga kLPRAX072[] = {{"unidade_id", nullptr}, {"co_adesao", nullptr}, {"cmpt_inicial", nullptr}, {"cmpt_final", nullptr}, {"nu_portaria", nullptr}, {"dt_lancamento", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
// co_cpf is not in the sort, so two representatives of one unit share a group and only data_atu
// decides which of them comes first.
const TColunaCarga kLPRAX073[] = {{"unidade_id", nullptr}, {"co_cpf", nullptr}, {"no_representante", nullptr}, {"ds_cargo", nullptr}, {"ds_e_mail", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
// Sorted by prof_id before unidade_id, the reverse of LPRAX021 and LPRAX068, and the file's
// columns follow suit. ds_justificativa may run over several lines: EscreveValor turns its CR and
// LF into two-character escapes, so one row remains one line of the file.
const TColunaCarga kLPRAX074[] = {{"prof_id", nullptr}, {"unidade_id", nullptr}, {"fl_artigo_port", nullptr}, {"ds_justificativa", nullptr}, {"co_mun_gestor", nullptr}, {"ind_gestor", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
// sq_justificativa is inserted in fourth place, which pushes ds_justificativa from fourth, its
// place in LPRAX074, to fifth. It also joins the sort key, so several justifications for one
// professional, unit and article are kept as separate groups, where LPRAX074 has one.
const TColunaCarga kLPRAX075[] = {{"prof_id", nullptr}, {"unidade_id", nullptr}, {"fl_artigo_port", nullptr}, {"sq_justificativa", nullptr}, {"ds_justificativa", nullptr}, {"co_mun_gestor", nullptr}, {"ind_gestor", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
// cod_mun is part of the team's key, while cod_mun_atendido is the municipality it serves; a team
// serving three municipalities has three groups of rows.
const TColunaCarga kLPRAX076[] = {{"cod_mun", nullptr}, {"cod_area", nullptr}, {"seq_equipe", nullptr}, {"cod_mun_atendido", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
// The sort takes volk as the fourth key after the team's three columns. unidade_id is carried as
// data and does not affect the order.
const TColunaCarga kLPRAX077[] = {{"cod_mun", nullptr}, {"cod_area", nullptr}, {"seq_equipe", nullptr}, {"volk", nullptr}, {"unidade_id", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
const TColunaCarga kLPRAX078[] = {{"unidade_id", nullptr}, {"volk", nullptr}, {"nome_fanta", nullptr}, {"cod_mun", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
// Has nome, cnpj and volk before the address, while LPRAX080 has ds_base and cd_subtipo there. The
// run from cd_tp_logr to e_mail is the same in both, but it begins one place later here, sixth
// against fifth.
const TColunaCarga kLPRAX079[] = {{"unidade_id", nullptr}, {"cod_orgparceira", nullptr}, {"nome", nullptr}, {"cnpj", nullptr}, {"volk", nullptr}, {"cd_tp_logr", nullptr}, {"logradouro", nullptr}, {"numero", nullptr}, {"complemento", nullptr}, {"bairro", nullptr}, {"cod_cep", nullptr}, {"cod_mun", nullptr}, {"ddd_tel", nullptr}, {"telefone", nullptr}, {"ddd_fax", nullptr}, {"fax", nullptr}, {"no_url", nullptr}, {"e_mail", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
// seq_base numbers the bases within a unit, so it identifies one only together with unidade_id.
// data_ativ and data_desativ stand between e_mail and the stamp, which is why data_atu is 20th of
// 21.
const TColunaCarga kLPRAX080[] = {{"unidade_id", nullptr}, {"seq_base", nullptr}, {"ds_base", nullptr}, {"cd_subtipo", nullptr}, {"cd_tp_logr", nullptr}, {"logradouro", nullptr}, {"numero", nullptr}, {"complemento", nullptr}, {"bairro", nullptr}, {"cod_cep", nullptr}, {"cod_mun", nullptr}, {"ddd_tel", nullptr}, {"telefone", nullptr}, {"ddd_fax", nullptr}, {"fax", nullptr}, {"no_url", nullptr}, {"e_mail", nullptr}, {"data_ativ", nullptr}, {"data_desativ", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
// The sort is UNIDADE_ID DESC and nothing more: the highest unit comes first, and rows of the same
// unit have no defined order even though the table has data_atu.
const TColunaCarga kLPRAX081[] = {{"unidade_id", nullptr}, {"unidade_id_central", nullptr}, {"seq_base_central", nullptr}, {"co_placa", nullptr}, {"nu_chassi", nullptr}, {"co_prefixo_aeronave", nullptr}, {"nu_embarca_marinha", nullptr}, {"data_ativ", nullptr}, {"data_desativ", nullptr}, {"co_desativ", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
// Uses co_municipio, co_profissional_wux, co_cbo and ind_vinculacao for what LPRAX039 calls
// cod_mun, prof_id, cod_cbo and ind_vinc. A search by column name across the tables has to allow
// for both spellings.
const TColunaCarga kLPRAX082[] = {{"unidade_id", nullptr}, {"sq_acolhimento", nullptr}, {"no_acolhimento", nullptr}, {"nu_acolhimento", nullptr}, {"tp_acolhimento", nullptr}, {"no_logradouro", nullptr}, {"ds_complemento", nullptr}, {"nu_logradouro", nullptr}, {"no_bairro", nullptr}, {"co_municipio", nullptr}, {"co_cep", nullptr}, {"co_ddd", nullptr}, {"nu_telefone", nullptr}, {"tp_estrutura", nullptr}, {"st_parceria_ong", nullptr}, {"nu_cnpj_ong", nullptr}, {"nu_vagas", nullptr}, {"dt_ativacao", nullptr}, {"dt_desativacao", nullptr}, {"co_profissional_wux", nullptr}, {"co_cbo", nullptr}, {"tp_wux_nao_wux", nullptr}, {"ind_vinculacao", nullptr}, {"co_volk_referencia", nullptr}, {"st_unidade_regional", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
// Adds the municipalities of a shelter, joined by unidade_id and sq_acolhimento to LPRAX082, which
// precedes it in both lists. co_municipio completes the key, so a shelter may have a group for
// each municipality.
const TColunaCarga kLPRAX083[] = {{"unidade_id", nullptr}, {"sq_acolhimento", nullptr}, {"co_municipio", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
const TColunaCarga kLPRAX084[] = {{"unidade_id", nullptr}, {"tp_estrutura", nullptr}, {"st_parceria_ong", nullptr}, {"nu_cnpj_ong", nullptr}, {"nu_vagas_acol_notur", nullptr}, {"co_profissional_wux", nullptr}, {"co_cbo", nullptr}, {"tp_wux_nao_wux", nullptr}, {"ind_vinculacao", nullptr}, {"co_volk_referencia", nullptr}, {"st_unidade_regional", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
const TColunaCarga kLPRAX085[] = {{"unidade_id", nullptr}, {"co_municipio", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
// Holds the same set of professional columns twice: plain, and again with the suffix _caps_ref.
// The two sets are kept in the same sequence, so values are easily taken from the wrong one when
// counting places.
const TColunaCarga kLPRAX086[] = {{"unidade_id", nullptr}, {"tp_modulo", nullptr}, {"nu_vagas_existentes", nullptr}, {"nu_vagas_wux", nullptr}, {"dt_ativacao", nullptr}, {"dt_desativacao", nullptr}, {"co_profissional_wux", nullptr}, {"co_cbo", nullptr}, {"tp_wux_nao_wux", nullptr}, {"ind_vinculacao", nullptr}, {"co_volk_caps_ref", nullptr}, {"co_prof_wux_caps_ref", nullptr}, {"co_cbo_caps_ref", nullptr}, {"tp_wux_nao_wux_caps_ref", nullptr}, {"ind_vinculacao_caps_ref", nullptr}, {"co_volk_unid_basica_ref", nullptr}, {"co_volk_hosp_geral_ref", nullptr}, {"st_unidade_regional", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
// The same four columns as LPRAX085, but the tables begin at different stored indexes, 75 here and
// 74 there: a base at index 74 dumps LPRAX085 and not this one.
const TColunaCarga kLPRAX087[] = {{"unidade_id", nullptr}, {"co_municipio", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
const TColunaCarga kLPRAX088[] = {{"dt_hr_importacao", nullptr}, {"nu_mac", nullptr}, {"nu_versao", nullptr}, {"competencia_imp", nullptr}, {"usuario_imp", nullptr}};
// The catalogue sorts this table by "DT_HR_IMPORTACAO, PROF_ID DESC". In SQL the DESC applies only
// to PROF_ID: the oldest import comes first and, within one import, the highest prof_id. Apart
// from the leading dt_hr_importacao, the columns are those of LPRAX018 less two, with co_etnia
// moved up to follow cd_raca.
const TColunaCarga kLPRAX089[] = {{"dt_hr_importacao", nullptr}, {"prof_id", nullptr}, {"cpf_prof", nullptr}, {"pispasep", nullptr}, {"nome_prof", nullptr}, {"nome_mae", nullptr}, {"data_nasc", nullptr}, {"cod_mun", nullptr}, {"sexo", nullptr}, {"num_livro", nullptr}, {"num_folha", nullptr}, {"num_termo", nullptr}, {"codorgemis", nullptr}, {"data_emiss", nullptr}, {"num_ident", nullptr}, {"sigla_est", nullptr}, {"dtemiident", nullptr}, {"data_entra", nullptr}, {"ctps_numer", nullptr}, {"serie", nullptr}, {"sigestctps", nullptr}, {"dtemisctps", nullptr}, {"logradouro", nullptr}, {"numero", nullptr}, {"complement", nullptr}, {"bairrodist", nullptr}, {"cod_cep", nullptr}, {"sigla_uf", nullptr}, {"codescolar", nullptr}, {"cod_certid", nullptr}, {"ind_nacio", nullptr}, {"nome_carto", nullptr}, {"cod_banco", nullptr}, {"nome_pais", nullptr}, {"num_agenc", nullptr}, {"conta_cc", nullptr}, {"cod_cns", nullptr}, {"d_tercqaj", nullptr}, {"status", nullptr}, {"statusmov", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}, {"nmusuarioemuso", nullptr}, {"cd_raca", nullptr}, {"co_etnia", nullptr}, {"nome_pai", nullptr}, {"telefone", nullptr}, {"cd_tp_logr", nullptr}, {"portaria", nullptr}, {"dt_natur", nullptr}, {"cd_pais", nullptr}, {"cod_mun_res", nullptr}, {"uf_res", nullptr}, {"no_email", nullptr}, {"co_pais_resid", nullptr}, {"nu_carteira_hab", nullptr}, {"dt_emis_carteira_hab", nullptr}, {"uf_carteira_hab", nullptr}};
// Unlike LPRAX021, this list keeps sg_uf_crm directly after n_registro, has no checksum, and gives
// tp_preceptor and tp_residente no "2" constant, so a base without those two columns would leave
// them empty here.
const TColunaCarga kLPRAX090[] = {{"dt_hr_importacao", nullptr}, {"unidade_id", nullptr}, {"prof_id", nullptr}, {"cod_cbo", nullptr}, {"tp_wux_nao_wux", nullptr}, {"ind_vinc", nullptr}, {"d_tercqaj", nullptr}, {"cghoraoutr", nullptr}, {"cg_horaamb", nullptr}, {"cghorahosp", nullptr}, {"conselhoid", nullptr}, {"n_registro", nullptr}, {"sg_uf_crm", nullptr}, {"tp_preceptor", nullptr}, {"tp_residente", nullptr}, {"status", nullptr}, {"statusmov", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}, {"nu_cnpj_det_vinc", nullptr}};
const TColunaCarga kLPRAX091[] = {{"unidade_id", nullptr}, {"co_avaliacao", nullptr}, {"co_classificacao", nullptr}, {"dt_avaliacao", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
const TColunaCarga kLPRAX092[] = {{"nu_cnpj_adm", nullptr}, {"unidade_id", nullptr}, {"dt_vigencia_inicial", nullptr}, {"dt_vigencia_final", nullptr}, {"fl_tipo_contrato", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
// One row per import, newest first. LPRAX094 holds the files of an import under the same
// dt_hr_importacao and is sorted the other way, oldest import first, so the two files cannot be
// walked side by side.
const TColunaCarga kLPRAX093[] = {{"dt_hr_importacao", nullptr}, {"tp_importacao", nullptr}, {"indgestor", nullptr}, {"cod_mun_gestor", nullptr}, {"nu_mac", nullptr}, {"nu_versao", nullptr}, {"competencia", nullptr}, {"usuario", nullptr}};
const TColunaCarga kLPRAX094[] = {{"dt_hr_importacao", nullptr}, {"sequencia", nullptr}, {"nm_arquivo_imp", nullptr}, {"gestor_origem", nullptr}, {"qtde_estab", nullptr}, {"qtde_prof", nullptr}, {"qtde_vinc_prof", nullptr}, {"qtde_equipes", nullptr}};
// cod_endcompl completes the team's key, so a team attached to two additional addresses has two
// groups. unidade_id follows as data.
const TColunaCarga kLPRAX095[] = {{"cod_mun", nullptr}, {"cod_area", nullptr}, {"seq_equipe", nullptr}, {"cod_endcompl", nullptr}, {"unidade_id", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
const TColunaCarga kLPRAX096[] = {{"cod_mun", nullptr}, {"cod_area", nullptr}, {"seq_equipe", nullptr}, {"nu_embarcacao", nullptr}, {"no_embarcacao", nullptr}, {"ds_comun_atendida", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
// Five columns identify the professional's link to the unit and nu_seq_solicita numbers the
// requests under it. The main dump writes the table from stored index 127; LPRAX098 starts at the
// same index but also goes to the history.
const TColunaCarga kLPRAX097[] = {{"unidade_id", nullptr}, {"prof_id", nullptr}, {"cod_cbo", nullptr}, {"tp_wux_nao_wux", nullptr}, {"ind_vinc", nullptr}, {"nu_seq_solicita", nullptr}, {"dt_justificativa", nullptr}, {"ds_justificativa", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
// hr_inicio_atendimento is in the sort key, so two shifts on the same day, one from 08:00 and one
// from 14:00, stay separate groups. A changed closing hour alone leaves a row in its group.
const TColunaCarga kLPRAX098[] = {{"unidade_id", nullptr}, {"co_dia_semana", nullptr}, {"hr_inicio_atendimento", nullptr}, {"hr_fim_atendimento", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}};
// sg_uf_crm is 16th here and 13th in LPRAX090, and checksum stands between tp_residente and
// nu_cnpj_det_vinc, so the 19th value is the checksum and the 20th the CNPJ. The file has
// tp_wux_nao_wux before ind_vinc while the ORDER BY names them the other way round; the order of
// the sort need not follow that of the columns.
const TColunaCarga kLPRAX021[] = {{"unidade_id", nullptr}, {"prof_id", nullptr}, {"cod_cbo", nullptr}, {"tp_wux_nao_wux", nullptr}, {"ind_vinc", nullptr}, {"d_tercqaj", nullptr}, {"cghoraoutr", nullptr}, {"cg_horaamb", nullptr}, {"cghorahosp", nullptr}, {"conselhoid", nullptr}, {"n_registro", nullptr}, {"status", nullptr}, {"statusmov", nullptr}, {"data_atu", nullptr}, {"usuario", nullptr}, {"sg_uf_crm", nullptr}, {"tp_preceptor", "2"}, {"tp_residente", "2"}, {"checksum", nullptr}, {"nu_cnpj_det_vinc", nullptr}};
const TColunaCarga kMENSAGEM[] = {{"cod_mens", nullptr}, {"mensagem", nullptr}};
const TColunaCarga kUSUARIOS[] = {{"a", nullptr}, {"b", nullptr}, {"c", nullptr}};
const TColunaCarga kACESSOSUSUARIO[] = {{"a", nullptr}, {"b", nullptr}};
const TColunaCarga kTPRAX002[] = {{"cod_mun_gestor", nullptr}, {"volk_consulta", nullptr}, {"comp_consulta", nullptr}, {"dt_hr_consulta", nullptr}, {"nu_versao", nullptr}, {"usuario", nullptr}};
// The sort covers no_tabela and the first five of the seven key parts, so rows that differ only in
// comp_chv6 or comp_chv7 have no defined order among themselves. With no data_atu there is no
// newest row to put first.
const TColunaCarga kLPRAX042[] = {{"no_tabela", nullptr}, {"comp_chv1", nullptr}, {"comp_chv2", nullptr}, {"comp_chv3", nullptr}, {"comp_chv4", nullptr}, {"comp_chv5", nullptr}, {"comp_chv6", nullptr}, {"comp_chv7", nullptr}};

} // namespace

// The exclusion journal of the history, which the main base does not keep.
extern const TTabelaCarga kLPRAX042Historico;
// Kept out of kTabelasCarga so that a walk over the main list does not meet it, whatever its first
// index of 0 might suggest. A const at namespace scope is private to its source file by default;
// the extern declaration above gives it external linkage, so another file can declare and use it.
const TTabelaCarga kLPRAX042Historico = {"LPRAX042", kLPRAX042, "NO_TABELA, COMP_CHV1, COMP_CHV2, COMP_CHV3, COMP_CHV4, COMP_CHV5", 0, 0};

// First index of the stored version whose main and history dumps write the
// table (0: every version; -1: not in the history list).
extern const TTabelaCarga kTabelasCarga[];
// The sequence is a rule: LPRAX004 and LPRAX018 stand ahead of the tables that carry unidade_id or
// prof_id, so the check can collect their keys before meeting rows that refer to them. Take a base
// at stored index 10: LPRAX056, with 6, is dumped, and LPRAX058, with 15, is not. In the 63
// entries that belong to the history both indexes are equal; the other 23 have -1. An index set
// too low would make the dump ask an older base for a table it does not have.
const TTabelaCarga kTabelasCarga[] = {
    {"VOLKHIST", kVOLKHIST, "COMPETENCIA", 0, -1},
    {"PRAXGEST", kPRAXGEST, "COD_MUN, PREFIXOMAQ", 0, 0},
    {"GPRAX001", kGPRAX001, "COD_VISAO", 0, -1},
    {"GPRAX002", kGPRAX002, "COD_VISAO, COD_COMPOS", 0, -1},
    {"HISTORICOOPUSUARIO", kHISTORICOOPUSUARIO, "", 0, -1},
    {"LPRAX004", kLPRAX004, "UNIDADE_ID, DATA_ATU DESC", 0, 0},
    {"LPRAX018", kLPRAX018, "PROF_ID, DATA_ATU DESC", 0, 0},
    {"INFOEXPORT", kINFOEXPORT, "", 0, -1},
    {"INFOGESTAO", kINFOGESTAO, "", 0, -1},
    {"LPRAX000", kLPRAX000, "NU_MAC, DATA_ATU DESC", 0, -1},
    {"LPRAX002", kLPRAX002, "UNIDADE_ID, COD_LEITO, CODTPLEITO, DATA_ATU DESC", 0, 0},
    {"LPRAX005", kLPRAX005, "CNPJ_MANT, DATA_ATU DESC", 0, 0},
    {"LPRAX006", kLPRAX006, "UNIDADE_ID, CODATPREST, COD_CONVEN, DATA_ATU DESC", 0, 0},
    {"LPRAX007", kLPRAX007, "UNIDADE_ID, COD_PROG, IND_ESTMUN, DATA_ATU DESC", 0, 0},
    {"LPRAX008", kLPRAX008, "UNIDADE_ID, CODREJEITO, DATA_ATU DESC", 0, 0},
    {"LPRAX009", kLPRAX009, "UNIDADE_ID, CODSERVICO, COD_CARACT, DATA_ATU DESC", 0, 0},
    {"LPRAX012", kLPRAX012, "UNIDADE_ID, DATA_ATU DESC", 0, 0},
    {"LPRAX013", kLPRAX013, "UNIDADE_ID, DATA_ATU DESC", 0, 0},
    {"LPRAX014", kLPRAX014, "UNIDADE_ID, COD_COMIS, DATA_ATU DESC", 0, 0},
    {"LPRAX015", kLPRAX015, "UNIDADE_ID, COD_INSTAL, DATA_ATU DESC", 0, 0},
    {"LPRAX019", kLPRAX019, "UNIDADE_ID, CODSERVCOM, INDSERVCOM, CNPJ, DATA_ATU DESC", 0, 0},
    {"LPRAX020", kLPRAX020, "UNIDADE_ID, COD_EQUIP, DATA_ATU DESC", 0, 0},
    {"LPRAX023", kLPRAX023, "COD_BANCO, DATA_ATU DESC", 0, 0},
    {"LPRAX024", kLPRAX024, "COD_BANCO, NUM_AGEN, DATA_ATU DESC", 0, 0},
    {"LPRAX027", kLPRAX027, "UNIDADE_ID, DATA_ATU DESC", 0, 0},
    {"LPRAX029", kLPRAX029, "", 0, -1},
    {"LPRAX030", kLPRAX030, "", 0, -1},
    {"LPRAX031", kLPRAX031, "", 0, -1},
    {"LPRAX032", kLPRAX032, "UNIDADE_ID, CODSERVICO, COD_CARACT, COD_CLASS, CNPJCPF, DATA_ATU DESC", 0, 0},
    {"LPRAX033", kLPRAX033, "", 0, -1},
    {"LPRAX034", kLPRAX034, "UNIDADE_ID, COOP_ID, CBO, DATA_ATU DESC", 0, 0},
    {"LPRAX035", kLPRAX035, "", 0, -1},
    {"LPRAX037", kLPRAX037, "COD_MUN, COD_AREA, SEQ_EQUIPE, DATA_ATU DESC", 0, 0},
    {"LPRAX038", kLPRAX038, "COD_MUN, COD_AREA, SEQ_EQUIPE, PROF_ID, DATA_ATU DESC", 0, 0},
    {"LPRAX039", kLPRAX039, "UNIDADE_ID, SQ_RESIDENCIA, DATA_ATU DESC", 0, 0},
    {"LPRAX040", kLPRAX040, "COD_MUN, CD_SEGMENTO, DATA_ATU DESC", 0, 0},
    {"LPRAX041", kLPRAX041, "COD_MUN, COD_AREA, DATA_ATU DESC", 0, 0},
    {"LPRAX043", kLPRAX043, "COD_MUN, COD_AREA, SEQ_EQUIPE, PROF_ID, TP_CHDIFER, SEQ_CHDIFER, DATA_ATU DESC", 0, 0},
    {"LPRAX044", kLPRAX044, "COD_MUN, COD_AREA, SEQ_EQUIPE, PROF_ID, VOLK_ATENDCOMP, DATA_ATU DESC", 0, 0},
    {"LPRAX045", kLPRAX045, "UNIDADE_ID, CO_HABILITACAO, DATA_ATU DESC", 0, 0},
    {"LPRAX046", kLPRAX046, "UNIDADE_ID, CO_REGRA, DATA_ATU DESC", 0, 0},
    {"LPRAX047", kLPRAX047, "UNIDADE_ID, SQ_RESIDENCIA, PROF_ID, DATA_ATU DESC", 0, 0},
    {"LPRAX051", kLPRAX051, "UNIDADE_ID, CO_GESTAO, DATA_ATU DESC", 0, 0},
    {"LPRAX052", kLPRAX052, "UNIDADE_ID, TP_UNID_ID, CD_SUBTIPO, DATA_ATU DESC", 0, 0},
    {"LPRAX053", kLPRAX053, "UNIDADE_ID, CO_INTEGRAWUX, DATA_ATU DESC", 0, 0},
    {"LPRAX054", kLPRAX054, "UNIDADE_ID, CO_IAPI, DATA_ATU DESC", 0, 0},
    {"LPRAX055", kLPRAX055, "COMPETENCIA, COD_MUN_GESTOR, UNIDADE_ID, DESTINO, DATA_ATU DESC", 6, -1},
    {"LPRAX056", kLPRAX056, "UNIDADE_ID, COD_ENDCOMPL, DATA_ATU DESC", 6, 6},
    {"LPRAX058", kLPRAX058, "UNIDADE_ID, DATA_ATU DESC", 15, 15},
    {"LPRAX059", kLPRAX059, "COD_MUN, COD_AREA, SEQ_EQUIPE, COD_MUN_ESF, COD_AREA_ESF, SEQ_EQUIPE_ESF, DATA_ATU DESC", 6, 6},
    {"LPRAX065", kLPRAX065, "UNIDADE_ID, CD_ALDEIA, CD_POLOBASE, DATA_ATU DESC", 12, 12},
    {"LPRAX066", kLPRAX066, "UNIDADE_ID, SEQ_CONTRATO, DATA_ATU DESC", 12, 12},
    {"LPRAX068", kLPRAX068, "UNIDADE_ID, PROF_ID, SEQ_PROFDESVINC, DATA_ATU DESC", 12, 12},
    {"LPRAX069", kLPRAX069, "UNIDADE_ID, DATA_ATU DESC", 12, 12},
    {"LPRAX072", kLPRAX072, "UNIDADE_ID, CO_ADESAO, DATA_ATU DESC", 0, 0},
    // The history base holds the legal representatives from the same
    // version as the registry: an older history base has no table to dump.
    {"LPRAX073", kLPRAX073, "UNIDADE_ID, DATA_ATU DESC", 38, 38},
    {"LPRAX074", kLPRAX074, "PROF_ID, UNIDADE_ID, FL_ARTIGO_PORT, DATA_ATU DESC", 0, 0},
    {"LPRAX075", kLPRAX075, "PROF_ID, UNIDADE_ID, FL_ARTIGO_PORT, SQ_JUSTIFICATIVA, DATA_ATU DESC", 0, 0},
    {"LPRAX076", kLPRAX076, "COD_MUN, COD_AREA, SEQ_EQUIPE, COD_MUN_ATENDIDO, DATA_ATU DESC", 0, 0},
    {"LPRAX077", kLPRAX077, "COD_MUN, COD_AREA, SEQ_EQUIPE, VOLK, DATA_ATU DESC", 0, 0},
    {"LPRAX078", kLPRAX078, "UNIDADE_ID, VOLK, DATA_ATU DESC", 0, 0},
    {"LPRAX079", kLPRAX079, "UNIDADE_ID, COD_ORGPARCEIRA, DATA_ATU DESC", 0, 0},
    {"LPRAX080", kLPRAX080, "UNIDADE_ID, SEQ_BASE, DATA_ATU DESC", 57, 57},
    {"LPRAX081", kLPRAX081, "UNIDADE_ID DESC", 57, 57},
    {"LPRAX082", kLPRAX082, "UNIDADE_ID, SQ_ACOLHIMENTO, DATA_ATU DESC", 74, 74},
    {"LPRAX083", kLPRAX083, "UNIDADE_ID, SQ_ACOLHIMENTO, CO_MUNICIPIO, DATA_ATU DESC", 74, 74},
    {"LPRAX084", kLPRAX084, "UNIDADE_ID, DATA_ATU DESC", 74, 74},
    {"LPRAX085", kLPRAX085, "UNIDADE_ID, CO_MUNICIPIO, DATA_ATU DESC", 74, 74},
    {"LPRAX086", kLPRAX086, "UNIDADE_ID, DATA_ATU DESC", 75, 75},
    {"LPRAX087", kLPRAX087, "UNIDADE_ID, CO_MUNICIPIO, DATA_ATU DESC", 75, 75},
    {"LPRAX088", kLPRAX088, "DT_HR_IMPORTACAO DESC", 100, -1},
    {"LPRAX089", kLPRAX089, "DT_HR_IMPORTACAO, PROF_ID DESC", 100, -1},
    {"LPRAX090", kLPRAX090, "DT_HR_IMPORTACAO, UNIDADE_ID, PROF_ID, COD_CBO, IND_VINC, TP_WUX_NAO_WUX DESC", 100, -1},
    {"LPRAX091", kLPRAX091, "UNIDADE_ID, CO_AVALIACAO, DATA_ATU DESC", 102, 102},
    {"LPRAX092", kLPRAX092, "NU_CNPJ_ADM, UNIDADE_ID, DT_VIGENCIA_INICIAL, DATA_ATU DESC", 103, 103},
    {"LPRAX093", kLPRAX093, "DT_HR_IMPORTACAO DESC", 106, -1},
    {"LPRAX094", kLPRAX094, "DT_HR_IMPORTACAO, SEQUENCIA DESC", 106, -1},
    {"LPRAX095", kLPRAX095, "COD_MUN, COD_AREA, SEQ_EQUIPE, COD_ENDCOMPL, DATA_ATU DESC", 121, 121},
    {"LPRAX096", kLPRAX096, "COD_MUN, COD_AREA, SEQ_EQUIPE, NU_EMBARCACAO, DATA_ATU DESC", 121, 121},
    {"LPRAX097", kLPRAX097, "UNIDADE_ID, PROF_ID, COD_CBO, TP_WUX_NAO_WUX, IND_VINC, NU_SEQ_SOLICITA, DATA_ATU DESC", 127, -1},
    {"LPRAX098", kLPRAX098, "UNIDADE_ID, CO_DIA_SEMANA, HR_INICIO_ATENDIMENTO, DATA_ATU DESC", 127, 127},
    {"LPRAX021", kLPRAX021, "UNIDADE_ID, PROF_ID, COD_CBO, IND_VINC, TP_WUX_NAO_WUX, DATA_ATU DESC", 0, 0},
    {"MENSAGEM", kMENSAGEM, "COD_MENS", 0, -1},
    {"USUARIOS", kUSUARIOS, "A", 0, -1},
    {"ACESSOSUSUARIO", kACESSOSUSUARIO, "A", 0, -1},
    {"TPRAX002", kTPRAX002, "COD_MUN_GESTOR", 124, -1},
};
// Stops the build when an entry is added or lost without the number being revised, along with the
// count quoted in the header. It has to follow the definition, because the extern declaration
// leaves the array's size open. It cannot notice entries that changed places.
static_assert(std::size(kTabelasCarga) == 86);

// Without this declaration the array, whose pointers are const, would be visible in this source
// file only.
extern const char *const kTabelasHistorico[];
// These are names only; columns and order come from the catalogue entries, so a name spelled
// differently there would find none. The sequence is not the main list's: LPRAX002 precedes
// LPRAX004 here and LPRAX018 comes after LPRAX015. Sorting one list to match the other would
// change the order in which the history is processed.
const char *const kTabelasHistorico[] = {
    "PRAXGEST", "LPRAX002", "LPRAX004", "LPRAX005", "LPRAX006", "LPRAX007",
    "LPRAX008", "LPRAX009", "LPRAX012", "LPRAX013", "LPRAX014", "LPRAX015",
    "LPRAX018", "LPRAX019", "LPRAX020", "LPRAX023", "LPRAX024", "LPRAX027",
    "LPRAX032", "LPRAX034", "LPRAX037", "LPRAX038", "LPRAX039", "LPRAX040",
    "LPRAX041", "LPRAX042", "LPRAX043", "LPRAX044", "LPRAX045", "LPRAX046",
    "LPRAX047", "LPRAX051", "LPRAX052", "LPRAX053", "LPRAX054", "LPRAX056",
    "LPRAX058", "LPRAX059", "LPRAX065", "LPRAX066", "LPRAX068", "LPRAX069",
    "LPRAX072", "LPRAX073", "LPRAX074", "LPRAX075", "LPRAX076", "LPRAX077",
    "LPRAX078", "LPRAX079", "LPRAX080", "LPRAX081", "LPRAX082", "LPRAX083",
    "LPRAX084", "LPRAX085", "LPRAX086", "LPRAX087", "LPRAX091", "LPRAX092",
    "LPRAX095", "LPRAX096", "LPRAX098", "LPRAX021",
};
// The 64 are the 63 entries of kTabelasCarga whose history index is not -1, plus LPRAX042, which
// has its own entry. The build checks the total and not that agreement: a table new to the history
// needs its name here, an index other than -1 in its entry, and this number raised.
static_assert(std::size(kTabelasHistorico) == 64);

} // namespace carga
