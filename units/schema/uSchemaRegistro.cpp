// Registry tables of the main database, lprax000 to lprax039.
// Each column carries its type, its width for texts, the version that added it
// where the upgrade knows it, and the evidence behind the type and width.
// Texts are VARCHAR in WIN1252 so that values read back exactly as written.
#include "uSchema.h"
#include "uSchemaColunas.h"

namespace schema {

namespace {

// lprax000: the installation's manager data and machine inventory, one row per machine (MAC address)
const Coluna kLPRAX000[] = {
    {"nu_mac", Tipo::Texto, 17, "", "chosen: a MAC address as six hexadecimal pairs with separators"},
    colunas::praxgest::sigla_est,
    colunas::praxgest::cod_mun,
    colunas::praxgest::regiao,
    colunas::praxgest::distrito,
    colunas::praxgest::cnpjzoqwux,
    colunas::praxgest::nomegestor,
    {"logradouro", Tipo::Texto, 60, "", "width: as the manager row"},
    {"complement", Tipo::Texto, 60, "", "width: as the manager row"},
    {"numero", Tipo::Texto, 10, "", "width: as the manager row"},
    {"bairro", Tipo::Texto, 60, "", "width: as the manager row"},
    colunas::praxgest::cep,
    {"telefone", Tipo::Texto, 40, "", "width: as the manager row"},
    {"fax", Tipo::Texto, 40, "", "width: as the manager row"},
    colunas::praxgest::email,
    colunas::praxgest::indgestor,
    colunas::praxgest::indcadastr,
    colunas::praxgest::indexporta,
    colunas::praxgest::email_gest,
    colunas::praxgest::prefixomaq,
    colunas::praxgest::n_maquina,
    colunas::praxgest::indtipocad,
    colunas::praxgest::responsavel,
    {"no_computador", Tipo::Texto, 60, "", "chosen: machine inventory text"},
    {"no_sist_oper", Tipo::Texto, 100, "", "chosen: machine inventory text"},
    {"nu_versao", Tipo::Texto, 30, "", "chosen: system version text"},
    {"nu_serv_pack", Tipo::Texto, 10, "", "chosen: service pack \"major.minor\""},
    {"tp_cpu", Tipo::Texto, 100, "", "chosen: processor name"},
    {"tp_clock", Tipo::Texto, 10, "", "chosen: processor clock"},
    {"nu_memoria", Tipo::Texto, 20, "", "chosen: memory size with group separators"},
    {"nu_hd", Tipo::Texto, 25, "", "chosen: disk size in bytes with group separators"},
    {"in_cd", Tipo::Texto, 3, "", "width: \"SIM\" or \"NAO\""},
    {"in_impressora", Tipo::Texto, 3, "", "width: \"SIM\" or \"NAO\""},
    {"tp_rede", Tipo::Texto, 7, "", "width: \"LAN\", \"WAN\" or \"LAN/WAN\""},
    {"in_internet", Tipo::Texto, 13, "", "width: \"CONECTADA\" or \"NAO CONECTADA\""},
    {"no_usu_comp", Tipo::Texto, 60, "", "chosen: machine user name"},
    {"banco", Tipo::Texto, 3, "", "width: \"SIM\" or \"NAO\", the database server runs here"},
    {"nu_arq_atua_viaweb", Tipo::Inteiro, 0, "2.7.00", "type: counter of web updates (whole number)"},
    {"statusmov", Tipo::Texto, 1, "", "width: one-character movement status"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
};

// lprax002: beds of an establishment
const Coluna kLPRAX002[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: processing-file layout, outpatient extract layout"},
    {"cod_leito", Tipo::Texto, 2, "", "width: processing-file layout, outpatient extract layout"},
    {"codtpleito", Tipo::Texto, 2, "", "width: processing-file layout, outpatient extract layout"},
    {"d_altacomp", Tipo::Texto, 1, "", "width: outpatient extract layout (1)"},
    {"qtde_exist", Tipo::Inteiro, 0, "", "type: compared and stored as whole numbers"},
    {"qtde_contr", Tipo::Inteiro, 0, "", "type: compared and stored as whole numbers"},
    {"qtde_wux", Tipo::Inteiro, 0, "", "type: compared and stored as whole numbers"},
    {"status", Tipo::Texto, 1, "", "width: one-character mark"},
    {"statusmov", Tipo::Texto, 1, "", "width: outpatient extract layout"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: processing-file layout, outpatient extract layout"},
};

// lprax004: establishments: one row per establishment, the root of the registry
const Coluna kLPRAX004[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: processing-file layout, outpatient extract layout"},
    {"volk", Tipo::Texto, 7, "", "width: processing-file layout, outpatient extract layout"},
    {"cnpj_mant", Tipo::Texto, 14, "", "width: outpatient extract layout"},
    {"pfpj_ind", Tipo::Texto, 1, "", "width: outpatient extract layout"},
    {"cod_zoqwux", Tipo::Texto, 7, "", "width: outpatient extract layout"},
    {"nivel_dep", Tipo::Texto, 1, "", "width: processing-file layout, outpatient extract layout"},
    {"r_social", Tipo::Texto, 60, "", "width: processing-file layout, outpatient extract layout"},
    {"nome_fanta", Tipo::Texto, 60, "", "width: processing-file layout, outpatient extract layout"},
    {"logradouro", Tipo::Texto, 40, "", "width: processing-file layout, outpatient extract layout"},
    {"numero", Tipo::Texto, 10, "", "width: processing-file layout, outpatient extract layout"},
    {"complement", Tipo::Texto, 20, "", "width: processing-file layout, outpatient extract layout"},
    {"bairro", Tipo::Texto, 20, "", "width: processing-file layout, outpatient extract layout"},
    {"cod_cep", Tipo::Texto, 8, "", "width: processing-file layout, outpatient extract layout"},
    {"reg_saude", Tipo::Texto, 4, "", "width: outpatient extract layout"},
    {"micro_reg", Tipo::Texto, 6, "", "width: outpatient extract layout"},
    {"dist_sanit", Tipo::Texto, 4, "", "width: outpatient extract layout"},
    {"dist_admin", Tipo::Texto, 4, "", "width: outpatient extract layout"},
    {"telefone", Tipo::Texto, 13, "", "width: processing-file layout, outpatient extract layout"},
    {"fax", Tipo::Texto, 13, "", "width: processing-file layout, outpatient extract layout"},
    {"e_mail", Tipo::Texto, 60, "", "chosen: as the e-mail fields of the establishment editor (60); the extracts cut it to 30"},
    {"cpf", Tipo::Texto, 11, "", "width: processing-file layout, outpatient extract layout"},
    {"cnpj", Tipo::Texto, 14, "", "width: processing-file layout, outpatient extract layout"},
    {"cod_esfadm", Tipo::Texto, 2, "", "width: processing-file layout, outpatient extract layout"},
    {"cod_ativ", Tipo::Texto, 2, "", "width: processing-file layout, outpatient extract layout"},
    {"reten_trib", Tipo::Texto, 2, "", "width: outpatient extract layout"},
    {"cod_natorg", Tipo::Texto, 2, "", "width: processing-file layout, outpatient extract layout"},
    {"cod_client", Tipo::Texto, 2, "", "width: outpatient extract layout"},
    {"num_alvara", Tipo::Texto, 25, "", "width: outpatient extract layout"},
    {"data_exped", Tipo::Data, 0, "", "type: stored as a date or null by the establishment save"},
    {"ind_orgexp", Tipo::Texto, 2, "", "width: outpatient extract layout"},
    {"tp_unid_id", Tipo::Texto, 2, "", "width: processing-file layout, outpatient extract layout"},
    {"cod_turnat", Tipo::Texto, 2, "", "width: processing-file layout, outpatient extract layout"},
    {"codnivhier", Tipo::Texto, 2, "", "width: processing-file layout, outpatient extract layout"},
    {"ind_avalia", Tipo::Texto, 1, "", "width: one-character flag"},
    {"ind_clasav", Tipo::Texto, 1, "", "width: accreditation class \"1\" to \"3\""},
    {"ind_uniesp", Tipo::Texto, 1, "", "width: outpatient extract layout"},
    {"indvincwux", Tipo::Texto, 1, "", "width: outpatient extract layout"},
    {"d_tercqaj", Tipo::Texto, 1, "", "width: outpatient extract layout"},
    {"sigestgest", Tipo::Texto, 2, "", "width: processing-file layout, outpatient extract layout"},
    {"codmungest", Tipo::Texto, 7, "", "width: processing-file layout, outpatient extract layout"},
    {"status", Tipo::Texto, 1, "", "width: one-character mark"},
    {"statusmov", Tipo::Texto, 1, "", "width: outpatient extract layout"},
    {"statusequp", Tipo::Texto, 1, "", "width: one-character mark (outpatient extract layout)"},
    {"statusconj", Tipo::Texto, 1, "", "width: one-character mark (outpatient extract layout)"},
    {"statusdial", Tipo::Texto, 1, "", "width: one-character mark (outpatient extract layout)"},
    {"statusqmr", Tipo::Texto, 1, "", "width: one-character mark (outpatient extract layout)"},
    {"statushem", Tipo::Texto, 1, "", "width: one-character mark (outpatient extract layout)"},
    {"statusleit", Tipo::Texto, 1, "", "width: one-character mark (outpatient extract layout)"},
    {"statuspns", Tipo::Texto, 1, "", "width: one-character mark (outpatient extract layout)"},
    {"codzoqwux1", Tipo::Texto, 7, "", "width: outpatient extract layout, 7 for each code"},
    {"codzoqwux2", Tipo::Texto, 7, "", "width: outpatient extract layout, 7 for each code"},
    {"codzoqwux3", Tipo::Texto, 7, "", "width: outpatient extract layout, 7 for each code"},
    {"codzoqwux4", Tipo::Texto, 7, "", "width: outpatient extract layout, 7 for each code"},
    {"codzoqwux5", Tipo::Texto, 7, "", "width: outpatient extract layout, 7 for each code"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"cd_comp_inicial", Tipo::Texto, 6, "", "width: competence YYYYMM"},
    {"cd_comp_final", Tipo::Texto, 6, "", "width: competence YYYYMM"},
    {"cd_motivo_desab", Tipo::Texto, 2, "", "width: the same column in the establishment reference files"},
    {"NmUsuarioEmUso", Tipo::Texto, 12, "", "width: a user login name (at most 12 characters)"},
    {"Dt_Validacao", Tipo::Texto, 19, "", "type: text \"dd/mm/yyyy hh:nn:ss\" of the last validation"},
    {"DtAvaliacaoPNass", Tipo::Data, 0, "", "type: stored as a date or null by the establishment save"},
    {"StAvaliacaoPNass", Tipo::Texto, 1, "", "width: \"1\" when evaluated"},
    {"DtAcreditacao", Tipo::Data, 0, "", "type: stored as a date or null by the establishment save"},
    {"CpfDiretorClinico", Tipo::Texto, 11, "", "width: a CPF, 11 digits"},
    {"RegDiretorClinico", Tipo::Texto, 60, "", "chosen: as the council registration of a link (60)"},
    {"usuario", Tipo::Texto, 12, "", "width: processing-file layout, outpatient extract layout"},
    {"fl_Adesao_Filantrop", Tipo::Texto, 1, "", "chosen: one-character flag"},
    {"cmpt_vigente", Tipo::Texto, 6, "", "width: competence YYYYMM"},
    {"no_url", Tipo::Texto, 60, "", "width: emergency-service bases file (60)"},
    {"nu_latitude", Tipo::Texto, 200, "2.7.00", "width: the map dialog keeps at most 200 characters of a coordinate"},
    {"nu_longitude", Tipo::Texto, 200, "2.7.00", "width: the map dialog keeps at most 200 characters of a coordinate"},
    {"dt_atu_geo", Tipo::Texto, 19, "2.7.30", "type: the coordinates update stores the given text"},
    {"no_usuario_geo", Tipo::Texto, 12, "2.7.30", "width: a user login name"},
    {"co_natureza_jur", Tipo::Texto, 4, "2.7.40", "width: processing-file layout, outpatient extract layout"},
    {"dt_val_lic_sani", Tipo::Data, 0, "3.0.70", "type: compared with today; stored as a date or null"},
    {"tp_lic_sani", Tipo::Texto, 1, "3.0.70", "chosen: one-character licence kind"},
    {"tp_estab_sempre_aberto", Tipo::Texto, 1, "3.1.70", "chosen: one-character flag"},
    // not in the import list:
    {"tp_prestador", Tipo::Texto, 2, "", "chosen: provider kind code (as cd_prest)"},
    {"st_volkgerado_transmissor", Tipo::Texto, 1, "", "chosen: one-character flag"},
    {"EstacaoEmUso", Tipo::Texto, 8, "", "width: the station key (8 hexadecimal digits) beside the in-use mark's user"},
};

// lprax005: maintaining entities
const Coluna kLPRAX005[] = {
    {"cnpj_mant", Tipo::Texto, 14, "", "width: outpatient extract layout"},
    {"cod_banco", Tipo::Texto, 3, "", "width: outpatient extract layout"},
    {"num_agenc", Tipo::Texto, 5, "", "width: outpatient extract layout"},
    {"r_social", Tipo::Texto, 60, "", "width: outpatient extract layout"},
    {"ir", Tipo::Texto, 2, "", "width: outpatient extract layout"},
    {"logradouro", Tipo::Texto, 40, "", "width: outpatient extract layout"},
    {"numero", Tipo::Texto, 10, "", "chosen: as the establishment number (10)"},
    {"complement", Tipo::Texto, 60, "", "width: the same column in the professional import file layout (other systems)"},
    {"bairro", Tipo::Texto, 30, "", "width: outpatient extract layout"},
    {"cod_cep", Tipo::Texto, 8, "", "width: outpatient extract layout"},
    {"reg", Tipo::Texto, 4, "", "width: outpatient extract layout"},
    {"telefone", Tipo::Texto, 13, "", "width: outpatient extract layout"},
    {"conta_cc", Tipo::Texto, 14, "", "width: outpatient extract layout"},
    {"dt_preench", Tipo::Data, 0, "", "type: the maintainer save stores today"},
    {"st_fms_fes", Tipo::Texto, 1, "", "chosen: one-character flag"},
    {"nu_cnpj_fms_fes", Tipo::Texto, 14, "", "width: a CNPJ, 14 digits"},
    {"status", Tipo::Texto, 1, "", "width: one-character mark"},
    {"status_mov", Tipo::Texto, 1, "", "width: outpatient extract layout"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout"},
    {"cod_mun", Tipo::Texto, 6, "", "width: outpatient extract layout"},
    {"co_natureza_jur", Tipo::Texto, 4, "2.7.40", "width: outpatient extract layout"},
    // not in the import list:
    {"nmusuarioemuso", Tipo::Texto, 12, "", "width: a user login name (at most 12 characters)"},
};

// lprax006: attendance types and agreements of an establishment
const Coluna kLPRAX006[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: outpatient extract layout"},
    {"codAtPrest", Tipo::Texto, 2, "", "width: outpatient extract layout"},
    {"cod_conven", Tipo::Texto, 2, "", "width: outpatient extract layout"},
    {"status", Tipo::Texto, 1, "", "width: one-character mark"},
    {"statusmov", Tipo::Texto, 1, "", "width: outpatient extract layout"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
};

// lprax007: programmes and management levels of an establishment
const Coluna kLPRAX007[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: outpatient extract layout"},
    {"cod_prog", Tipo::Texto, 2, "", "width: outpatient extract layout"},
    {"ind_estmun", Tipo::Texto, 1, "", "width: outpatient extract layout"},
    {"status", Tipo::Texto, 1, "", "width: one-character mark"},
    {"statusmov", Tipo::Texto, 1, "", "width: outpatient extract layout"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
};

// lprax008: waste handling of an establishment
const Coluna kLPRAX008[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: establishment key, 31 characters in every layout"},
    {"codrejeito", Tipo::Texto, 2, "", "chosen: two-digit waste code"},
    {"status", Tipo::Texto, 1, "", "width: one-character mark"},
    {"statusmov", Tipo::Texto, 1, "", "width: one-character movement status"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
};

// lprax009: support services of an establishment
const Coluna kLPRAX009[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: establishment key, 31 characters in every layout"},
    {"codservico", Tipo::Texto, 3, "", "width: the same column in the establishment reference files"},
    {"cod_caract", Tipo::Texto, 1, "", "width: the same column in the processing-file layout"},
    {"status", Tipo::Texto, 1, "", "width: one-character mark"},
    {"statusmov", Tipo::Texto, 1, "", "width: one-character movement status"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
};

// lprax012: dialysis sheet of an establishment
const Coluna kLPRAX012[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: outpatient extract layout"},
    {"nsalahbag", Tipo::Inteiro, 0, "", "type: count, stored as a whole number"},
    {"nsalahbag_", Tipo::Inteiro, 0, "", "type: count, stored as a whole number"},
    {"nsala_dpi", Tipo::Inteiro, 0, "", "type: count, stored as a whole number"},
    {"nsala_dpac", Tipo::Inteiro, 0, "", "type: count, stored as a whole number"},
    {"nsalareag", Tipo::Inteiro, 0, "", "type: count, stored as a whole number"},
    {"nsalareag_", Tipo::Inteiro, 0, "", "type: count, stored as a whole number"},
    {"nsalarehcv", Tipo::Inteiro, 0, "", "type: count, stored as a whole number"},
    {"nmaqh_prop", Tipo::Inteiro, 0, "", "type: count, stored as a whole number"},
    {"nmaqh_outr", Tipo::Inteiro, 0, "", "type: count, stored as a whole number"},
    {"neuro_resp", Tipo::Texto, 60, "", "width: outpatient extract layout"},
    {"cpf_neuro", Tipo::Texto, 11, "", "width: outpatient extract layout"},
    {"diret_resp", Tipo::Texto, 60, "", "width: outpatient extract layout"},
    {"cpf_direto", Tipo::Texto, 11, "", "width: outpatient extract layout"},
    {"status", Tipo::Texto, 1, "", "width: one-character mark"},
    {"statusmov", Tipo::Texto, 1, "", "width: outpatient extract layout"},
    {"filtareia", Tipo::Texto, 1, "", "width: outpatient extract layout"},
    {"filtcarv", Tipo::Texto, 1, "", "width: outpatient extract layout"},
    {"abrand", Tipo::Texto, 1, "", "width: outpatient extract layout"},
    {"deioniz", Tipo::Texto, 1, "", "width: outpatient extract layout"},
    {"mosmorev", Tipo::Texto, 1, "", "width: outpatient extract layout"},
    {"outros", Tipo::Texto, 1, "", "width: outpatient extract layout"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
};

// lprax013: chemotherapy and radiotherapy sheet of an establishment
const Coluna kLPRAX013[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: outpatient extract layout"},
    {"nsalarsimu", Tipo::Inteiro, 0, "", "type: count, stored as a whole number by the save"},
    {"nsalarplan", Tipo::Inteiro, 0, "", "type: count, stored as a whole number by the save"},
    {"cpfmedradm", Tipo::Texto, 11, "", "width: outpatient extract layout"},
    {"cpfmroncpd", Tipo::Texto, 11, "", "width: outpatient extract layout"},
    {"cpfmrciron", Tipo::Texto, 11, "", "width: outpatient extract layout"},
    {"cpfmr_rad", Tipo::Texto, 11, "", "width: outpatient extract layout"},
    {"cpfmr_fis", Tipo::Texto, 11, "", "width: outpatient extract layout"},
    {"nslararmfo", Tipo::Inteiro, 0, "", "type: count, stored as a whole number by the save"},
    {"nslarconfm", Tipo::Inteiro, 0, "", "type: count, stored as a whole number by the save"},
    {"nslarmolde", Tipo::Inteiro, 0, "", "type: count, stored as a whole number by the save"},
    {"nslarbolcp", Tipo::Inteiro, 0, "", "type: count, stored as a whole number by the save"},
    {"nslaqarmaz", Tipo::Inteiro, 0, "", "type: count, stored as a whole number by the save"},
    {"nslaqprepa", Tipo::Inteiro, 0, "", "type: count, stored as a whole number by the save"},
    {"nslaqcdura", Tipo::Inteiro, 0, "", "type: count, stored as a whole number by the save"},
    {"nslaqldura", Tipo::Inteiro, 0, "", "type: count, stored as a whole number by the save"},
    {"nslacpflul", Tipo::Inteiro, 0, "", "type: count, stored as a whole number by the save"},
    {"qeqrsimula", Tipo::Inteiro, 0, "", "type: count, stored as a whole number by the save"},
    {"qeqracell6", Tipo::Inteiro, 0, "", "type: count, stored as a whole number by the save"},
    {"qeqr_6seme", Tipo::Inteiro, 0, "", "type: count, stored as a whole number by the save"},
    {"qeqr_6come", Tipo::Inteiro, 0, "", "type: count, stored as a whole number by the save"},
    {"qrortv1050", Tipo::Inteiro, 0, "", "type: count, stored as a whole number by the save"},
    {"qrorv50150", Tipo::Inteiro, 0, "", "type: count, stored as a whole number by the save"},
    {"qrov150500", Tipo::Inteiro, 0, "", "type: count, stored as a whole number by the save"},
    {"qrunidcoba", Tipo::Inteiro, 0, "", "type: count, stored as a whole number by the save"},
    {"qeqrbrbaix", Tipo::Inteiro, 0, "", "type: count, stored as a whole number by the save"},
    {"qeqrbrmedi", Tipo::Inteiro, 0, "", "type: count, stored as a whole number by the save"},
    {"qeqrbralta", Tipo::Inteiro, 0, "", "type: count, stored as a whole number by the save"},
    {"qeqrmonita", Tipo::Inteiro, 0, "", "type: count, stored as a whole number by the save"},
    {"qeqrmoniti", Tipo::Inteiro, 0, "", "type: count, stored as a whole number by the save"},
    {"qeqrsispln", Tipo::Inteiro, 0, "", "type: count, stored as a whole number by the save"},
    {"qeqrdoscli", Tipo::Inteiro, 0, "", "type: count, stored as a whole number by the save"},
    {"qeqrfonsel", Tipo::Inteiro, 0, "", "type: count, stored as a whole number by the save"},
    {"nm_medradm", Tipo::Texto, 60, "", "width: outpatient extract layout"},
    {"nm_mroncpd", Tipo::Texto, 60, "", "width: outpatient extract layout"},
    {"nm_mrciron", Tipo::Texto, 60, "", "width: outpatient extract layout"},
    {"nm_mr_rad", Tipo::Texto, 60, "", "width: outpatient extract layout"},
    {"nm_mrfis", Tipo::Texto, 60, "", "width: outpatient extract layout"},
    {"cpfmronc", Tipo::Texto, 11, "", "width: outpatient extract layout"},
    {"nm_mronc", Tipo::Texto, 60, "", "width: outpatient extract layout"},
    {"status", Tipo::Texto, 1, "", "width: one-character mark"},
    {"statusmov", Tipo::Texto, 1, "", "width: outpatient extract layout"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout"},
};

// lprax014: committees of an establishment
const Coluna kLPRAX014[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: establishment key, 31 characters in every layout"},
    {"cod_comis", Tipo::Texto, 2, "", "chosen: two-digit committee code"},
    {"status", Tipo::Texto, 1, "", "width: one-character mark"},
    {"statusmov", Tipo::Texto, 1, "", "width: one-character movement status"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
};

// lprax015: physical installations of an establishment
const Coluna kLPRAX015[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: outpatient extract layout"},
    {"cod_instal", Tipo::Texto, 2, "", "width: outpatient extract layout"},
    {"qtde_inst", Tipo::Inteiro, 0, "", "type: stored as a whole number by the save"},
    {"num_leitos", Tipo::Inteiro, 0, "", "type: stored as a whole number by the save"},
    {"status", Tipo::Texto, 1, "", "width: outpatient extract layout"},
    {"statusmov", Tipo::Texto, 1, "", "width: outpatient extract layout"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout"},
};

// lprax018: professionals
const Coluna kLPRAX018[] = {
    colunas::lprax018::prof_id,
    colunas::lprax018::cpf_prof,
    colunas::lprax018::pispasep,
    colunas::lprax018::nome_prof,
    colunas::lprax018::nome_mae,
    colunas::lprax018::data_nasc,
    colunas::lprax018::cod_mun,
    colunas::lprax018::sexo,
    colunas::lprax018::num_livro,
    colunas::lprax018::num_folha,
    colunas::lprax018::num_termo,
    colunas::lprax018::codorgemis,
    colunas::lprax018::data_emiss,
    colunas::lprax018::num_ident,
    colunas::lprax018::sigla_est,
    colunas::lprax018::dtemiident,
    colunas::lprax018::data_entra,
    colunas::lprax018::ctps_numer,
    colunas::lprax018::serie,
    colunas::lprax018::sigestctps,
    colunas::lprax018::dtemisctps,
    colunas::lprax018::logradouro,
    colunas::lprax018::numero,
    colunas::lprax018::complement,
    colunas::lprax018::bairrodist,
    colunas::lprax018::cod_cep,
    colunas::lprax018::sigla_uf,
    colunas::lprax018::codescolar,
    colunas::lprax018::cod_certid,
    colunas::lprax018::ind_nacio,
    colunas::lprax018::nome_carto,
    colunas::lprax018::cod_banco,
    colunas::lprax018::nome_pais,
    colunas::lprax018::num_agenc,
    colunas::lprax018::conta_cc,
    colunas::lprax018::cod_cns,
    colunas::lprax018::d_tercqaj,
    colunas::lprax018::status,
    colunas::lprax018::statusmov,
    colunas::lprax018::data_atu,
    colunas::lprax018::usuario,
    colunas::lprax018::cd_raca,
    colunas::lprax018::co_etnia,
    colunas::lprax018::nome_pai,
    colunas::lprax018::telefone,
    colunas::lprax018::cd_tp_logr,
    colunas::lprax018::portaria,
    colunas::lprax018::dt_natur,
    colunas::lprax018::cd_pais,
    colunas::lprax018::cod_mun_res,
    colunas::lprax018::no_email,
    {"st_nmprof_cadwux", Tipo::Texto, 1, "3.0.70", "width: \"S\" flag"},
    {"st_cns_corrigido", Tipo::Texto, 1, "3.1.40", "width: \"S\" flag"},
    colunas::lprax018::co_pais_resid,
    colunas::lprax018::nu_carteira_hab,
    colunas::lprax018::dt_emis_carteira_hab,
    colunas::lprax018::uf_carteira_hab,
    // not in the import list:
    colunas::lprax018::nmusuarioemuso,
    colunas::lprax018::uf_res,
};

// lprax019: services that an establishment refers to other providers
const Coluna kLPRAX019[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: outpatient extract layout"},
    {"codservcom", Tipo::Texto, 2, "", "width: outpatient extract layout"},
    {"indservcom", Tipo::Texto, 1, "", "width: outpatient extract layout"},
    {"cnpj", Tipo::Texto, 14, "", "width: outpatient extract layout"},
    {"r_social", Tipo::Texto, 60, "", "width: outpatient extract layout"},
    {"cod_mun", Tipo::Texto, 7, "", "width: outpatient extract layout"},
    {"status", Tipo::Texto, 1, "", "width: one-character mark"},
    {"statusmov", Tipo::Texto, 1, "", "width: outpatient extract layout"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
};

// lprax020: equipment of an establishment
const Coluna kLPRAX020[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: establishment key, 31 characters in every layout"},
    {"cod_equip", Tipo::Texto, 2, "", "chosen: two-digit equipment code"},
    {"qtde_exist", Tipo::Inteiro, 0, "", "type: stored as a whole number by the save"},
    {"qtde_uso", Tipo::Inteiro, 0, "", "type: count, stored as a whole number by the save"},
    {"ind_wux", Tipo::Texto, 1, "", "chosen: one-character flag"},
    {"codtpequip", Tipo::Texto, 1, "", "chosen: one-character equipment type"},
    {"status", Tipo::Texto, 1, "", "width: one-character mark"},
    {"statusmov", Tipo::Texto, 1, "", "width: one-character movement status"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
};

// lprax021: employment links of professionals with establishments
const Coluna kLPRAX021[] = {
    colunas::lprax021::unidade_id,
    colunas::lprax021::prof_id,
    colunas::lprax021::cod_cbo,
    colunas::lprax021::tp_wux_nao_wux,
    colunas::lprax021::d_tercqaj,
    colunas::lprax021::ind_vinc,
    colunas::lprax021::cghoraoutr,
    colunas::lprax021::cg_horaamb,
    colunas::lprax021::conselhoid,
    colunas::lprax021::n_registro,
    colunas::lprax021::sg_uf_crm,
    colunas::lprax021::tp_preceptor,
    colunas::lprax021::tp_residente,
    colunas::lprax021::nu_cnpj_det_vinc,
    colunas::lprax021::status,
    colunas::lprax021::statusmov,
    {"checksum", Tipo::Texto, 10, "3.0.70", "width: the decimal text of a 32-bit checksum"},
    colunas::lprax021::data_atu,
    colunas::lprax021::usuario,
    colunas::lprax021::cghorahosp,
};

// lprax023: banks
const Coluna kLPRAX023[] = {
    {"cod_banco", Tipo::Texto, 3, "", "width: bank editor, Codigo (3)"},
    {"descricao", Tipo::Texto, 60, "", "width: bank editor, Descricao (60)"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change", true},
};

// lprax024: bank agencies
const Coluna kLPRAX024[] = {
    {"cod_banco", Tipo::Texto, 3, "", "width: outpatient extract layout"},
    {"num_agen", Tipo::Texto, 5, "", "width: outpatient extract layout"},
    {"nome_agenc", Tipo::Texto, 20, "", "width: outpatient extract layout"},
    {"uf_agenc", Tipo::Texto, 2, "", "width: outpatient extract layout"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change", true},
};

// lprax027: haemotherapy sheet of an establishment
const Coluna kLPRAX027[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: establishment key, 31 characters in every layout"},
    {"nsrecepcad", Tipo::Texto, 4, "", "chosen: haemotherapy sheet count, stored as the text typed"},
    {"nstriaghmt", Tipo::Texto, 4, "", "chosen: haemotherapy sheet count, stored as the text typed"},
    {"nstriagcln", Tipo::Texto, 4, "", "chosen: haemotherapy sheet count, stored as the text typed"},
    {"nscoleta", Tipo::Texto, 4, "", "chosen: haemotherapy sheet count, stored as the text typed"},
    {"nsaferese", Tipo::Texto, 4, "", "chosen: haemotherapy sheet count, stored as the text typed"},
    {"nsprestoq", Tipo::Texto, 4, "", "chosen: haemotherapy sheet count, stored as the text typed"},
    {"nsproces", Tipo::Texto, 4, "", "chosen: haemotherapy sheet count, stored as the text typed"},
    {"nsestoque", Tipo::Texto, 4, "", "chosen: haemotherapy sheet count, stored as the text typed"},
    {"nsdistrib", Tipo::Texto, 4, "", "chosen: haemotherapy sheet count, stored as the text typed"},
    {"nsorologia", Tipo::Texto, 4, "", "chosen: haemotherapy sheet count, stored as the text typed"},
    {"nsimunohem", Tipo::Texto, 4, "", "chosen: haemotherapy sheet count, stored as the text typed"},
    {"nspretranf", Tipo::Texto, 4, "", "chosen: haemotherapy sheet count, stored as the text typed"},
    {"nshemosta", Tipo::Texto, 4, "", "chosen: haemotherapy sheet count, stored as the text typed"},
    {"nscontrolq", Tipo::Texto, 4, "", "chosen: haemotherapy sheet count, stored as the text typed"},
    {"nsbiomolec", Tipo::Texto, 4, "", "chosen: haemotherapy sheet count, stored as the text typed"},
    {"nsimunofen", Tipo::Texto, 4, "", "chosen: haemotherapy sheet count, stored as the text typed"},
    {"nstransfus", Tipo::Texto, 4, "", "chosen: haemotherapy sheet count, stored as the text typed"},
    {"nssgdoador", Tipo::Texto, 4, "", "chosen: haemotherapy sheet count, stored as the text typed"},
    {"qecadrecli", Tipo::Texto, 4, "", "chosen: haemotherapy sheet count, stored as the text typed"},
    {"qecentrefr", Tipo::Texto, 4, "", "chosen: haemotherapy sheet count, stored as the text typed"},
    {"qerfguasng", Tipo::Texto, 4, "", "chosen: haemotherapy sheet count, stored as the text typed"},
    {"qecongrapd", Tipo::Texto, 4, "", "chosen: haemotherapy sheet count, stored as the text typed"},
    {"qeextaplsm", Tipo::Texto, 4, "", "chosen: haemotherapy sheet count, stored as the text typed"},
    {"qefreeze18", Tipo::Texto, 4, "", "chosen: haemotherapy sheet count, stored as the text typed"},
    {"qefreeze30", Tipo::Texto, 4, "", "chosen: haemotherapy sheet count, stored as the text typed"},
    {"qeagitplqt", Tipo::Texto, 4, "", "chosen: haemotherapy sheet count, stored as the text typed"},
    {"qeseladora", Tipo::Texto, 4, "", "chosen: haemotherapy sheet count, stored as the text typed"},
    {"qeirradhem", Tipo::Texto, 4, "", "chosen: haemotherapy sheet count, stored as the text typed"},
    {"qeagltnosc", Tipo::Texto, 4, "", "chosen: haemotherapy sheet count, stored as the text typed"},
    {"qemaqafres", Tipo::Texto, 4, "", "chosen: haemotherapy sheet count, stored as the text typed"},
    {"qerfgareag", Tipo::Texto, 4, "", "chosen: haemotherapy sheet count, stored as the text typed"},
    {"qerfgamsts", Tipo::Texto, 4, "", "chosen: haemotherapy sheet count, stored as the text typed"},
    {"qecapfllam", Tipo::Texto, 4, "", "chosen: haemotherapy sheet count, stored as the text typed"},
    {"nomrhemot", Tipo::Texto, 60, "", "chosen: a person's name (60)"},
    {"nomrhemat", Tipo::Texto, 60, "", "chosen: a person's name (60)"},
    {"noretecso", Tipo::Texto, 60, "", "chosen: a person's name (60)"},
    {"nomrcapac", Tipo::Texto, 60, "", "chosen: a person's name (60)"},
    {"cpfmrhemot", Tipo::Texto, 11, "", "width: a CPF, 11 digits"},
    {"cpfmrhemat", Tipo::Texto, 11, "", "width: a CPF, 11 digits"},
    {"cpfmrtecso", Tipo::Texto, 11, "", "width: a CPF, 11 digits"},
    {"cpfmrcapac", Tipo::Texto, 11, "", "width: a CPF, 11 digits"},
    {"status", Tipo::Texto, 1, "", "width: one-character mark"},
    {"statusmov", Tipo::Texto, 1, "", "width: one-character movement status"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
};

// lprax029: health regions
const Coluna kLPRAX029[] = {
    {"cod_regiao", Tipo::Texto, 4, "", "chosen: as the health-region code of the establishment"},
    {"nome_reg", Tipo::Texto, 60, "", "chosen: a name (60)"},
};

// lprax030: sanitary districts
const Coluna kLPRAX030[] = {
    {"cod_dsan", Tipo::Texto, 4, "", "chosen: as the sanitary-district code of the establishment"},
    {"nome_dsan", Tipo::Texto, 60, "", "chosen: a name (60)"},
};

// lprax031: administrative districts
const Coluna kLPRAX031[] = {
    {"cod_dadm", Tipo::Texto, 4, "", "chosen: as the administrative-district code of the establishment"},
    {"nome_dadm", Tipo::Texto, 60, "", "chosen: a name (60)"},
};

// lprax032: specialised services and classifications of an establishment
const Coluna kLPRAX032[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: processing-file layout, outpatient extract layout"},
    {"codservico", Tipo::Texto, 3, "", "width: processing-file layout, outpatient extract layout"},
    {"cod_caract", Tipo::Texto, 1, "", "width: processing-file layout, outpatient extract layout"},
    {"cod_class", Tipo::Texto, 3, "", "width: processing-file layout, outpatient extract layout"},
    {"cnpjcpf", Tipo::Texto, 14, "", "width: outpatient extract layout (14)"},
    {"cod_endcompl", Tipo::Texto, 3, "2.2.20", "width: \"999\" when blank; three characters"},
    {"d_amb", Tipo::Texto, 1, "", "width: processing-file layout, outpatient extract layout"},
    {"d_ambwux", Tipo::Texto, 1, "", "width: processing-file layout, outpatient extract layout"},
    {"d_hosp", Tipo::Texto, 1, "", "width: processing-file layout, outpatient extract layout"},
    {"d_hospwux", Tipo::Texto, 1, "", "width: processing-file layout, outpatient extract layout"},
    {"status", Tipo::Texto, 1, "", "width: processing-file layout"},
    {"statusmov", Tipo::Texto, 1, "", "width: processing-file layout, outpatient extract layout"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: processing-file layout, outpatient extract layout"},
    // not in the import list:
    {"st_ativo_sn", Tipo::Texto, 1, "", "width: \"S\" or \"N\""},
};

// lprax033: micro-regions
const Coluna kLPRAX033[] = {
    {"cod_mreg", Tipo::Texto, 6, "", "chosen: as the micro-region code of the establishment"},
    {"nome_mreg", Tipo::Texto, 60, "", "chosen: a name (60)"},
};

// lprax034: cooperatives of an establishment
const Coluna kLPRAX034[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: establishment key, 31 characters in every layout"},
    {"coop_id", Tipo::Texto, 7, "", "width: seven-character cooperative code"},
    {"cbo", Tipo::Texto, 6, "", "width: occupation code, 6 characters"},
    {"status", Tipo::Texto, 1, "", "width: one-character mark"},
    {"statusmov", Tipo::Texto, 1, "", "width: one-character movement status"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
};

// lprax035: exclusion journal of deleted registry objects, carried by the movement export
const Coluna kLPRAX035[] = {
    {"no_tabela", Tipo::Texto, 31, "", "chosen: a table name"},
    {"comp_chv1", Tipo::Texto, 31, "", "chosen: a key part, as wide as the widest key (establishment key)"},
    {"comp_chv2", Tipo::Texto, 31, "", "chosen: a key part, as wide as the widest key"},
    {"comp_chv3", Tipo::Texto, 31, "", "chosen: a key part, as wide as the widest key"},
    {"dt_process", Tipo::Data, 0, "", "chosen: date of the exclusion journal"},
    {"dt_export", Tipo::Data, 0, "", "chosen: date of the exclusion journal"},
    {"dt_excl", Tipo::Data, 0, "", "chosen: date of the exclusion journal"},
    {"statusmov", Tipo::Texto, 1, "", "width: one-character movement status"},
    {"status", Tipo::Texto, 1, "", "width: one-character mark"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
    {"no_manten", Tipo::Texto, 60, "", "width: a name (60)"},
    {"no_prof", Tipo::Texto, 60, "", "width: a name (60)"},
    {"no_estab", Tipo::Texto, 60, "", "width: a name (60)"},
    {"cod_mun", Tipo::Texto, 7, "", "width: municipality code, up to 7 in the layouts"},
    {"unidade_id", Tipo::Texto, 31, "", "width: establishment key, 31 characters in every layout"},
    {"competencia", Tipo::Texto, 6, "", "width: competence YYYYMM"},
};

// lprax037: care teams
const Coluna kLPRAX037[] = {
    {"cod_mun", Tipo::Texto, 7, "", "width: processing-file layout, outpatient extract layout; widened to 7 to match the referring column"},
    {"cod_area", Tipo::Texto, 4, "", "width: processing-file layout, outpatient extract layout"},
    {"seq_equipe", Tipo::Texto, 8, "", "width: processing-file layout, outpatient extract layout"},
    {"co_equipe", Tipo::Texto, 10, "2.8.70", "width: processing-file layout, outpatient extract layout"},
    {"unidade_id", Tipo::Texto, 31, "", "width: processing-file layout, outpatient extract layout"},
    {"tp_equipe", Tipo::Texto, 2, "", "width: processing-file layout, outpatient extract layout"},
    {"co_sub_tipo_equipe", Tipo::Texto, 2, "2.9.20", "chosen: two-digit sub-type code"},
    {"nm_referencia", Tipo::Texto, 60, "", "width: processing-file layout, outpatient extract layout"},
    {"dt_ativacao", Tipo::Data, 0, "", "type: stored as a date or null by the saves"},
    {"dt_desativacao", Tipo::Data, 0, "", "type: stored as a date or null by the saves"},
    {"tp_pop_assist_quilomb", Tipo::Texto, 1, "", "chosen: one-character flag"},
    {"tp_pop_assist_assent", Tipo::Texto, 1, "", "chosen: one-character flag"},
    {"tp_pop_assist_geral", Tipo::Texto, 1, "", "chosen: one-character flag"},
    {"tp_pop_assist_escola", Tipo::Texto, 1, "2.2.60", "chosen: one-character flag"},
    {"tp_pop_assist_Pronasci", Tipo::Texto, 1, "2.2.70", "chosen: one-character flag"},
    {"tp_pop_assist_Indigena", Tipo::Texto, 1, "2.2.80", "chosen: one-character flag"},
    {"tp_pop_assist_ribeirinha", Tipo::Texto, 1, "2.4.90", "chosen: one-character flag"},
    {"tp_pop_assist_situacao_rua", Tipo::Texto, 1, "2.6.20", "chosen: one-character flag"},
    {"tp_pop_assist_priv_liberdade", Tipo::Texto, 1, "2.9.80", "chosen: one-character flag"},
    {"tp_pop_assist_conflito_lei", Tipo::Texto, 1, "2.9.80", "chosen: one-character flag"},
    {"tp_pop_assist_adol_conf_lei", Tipo::Texto, 1, "3.0.70", "chosen: one-character flag"},
    {"cd_motivo_desativ", Tipo::Texto, 2, "", "width: outpatient extract layout (2)"},
    {"cd_tp_desativ", Tipo::Texto, 2, "", "width: processing-file layout, outpatient extract layout"},
    {"co_volk_uom", Tipo::Texto, 7, "2.7.40", "width: a registry number"},
    {"nu_ch_amb_uom", Tipo::Texto, 3, "2.7.40", "chosen: weekly hours, three characters"},
    {"co_prof_wux_preceptor", Tipo::Texto, 16, "2.8.50", "width: processing-file layout, outpatient extract layout"},
    {"co_volk_preceptor", Tipo::Texto, 7, "2.8.50", "width: processing-file layout, outpatient extract layout"},
    {"statusmov", Tipo::Texto, 1, "", "width: processing-file layout, outpatient extract layout"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: processing-file layout, outpatient extract layout"},
};

// lprax038: members of care teams
const Coluna kLPRAX038[] = {
    {"cod_mun", Tipo::Texto, 7, "", "width: processing-file layout, outpatient extract layout; widened to 7 to match the referring column"},
    {"cod_area", Tipo::Texto, 4, "", "width: processing-file layout, outpatient extract layout"},
    {"seq_equipe", Tipo::Texto, 8, "", "width: processing-file layout, outpatient extract layout"},
    {"prof_id", Tipo::Texto, 16, "", "width: processing-file layout, outpatient extract layout"},
    {"unidade_id", Tipo::Texto, 31, "", "width: processing-file layout, outpatient extract layout"},
    {"cod_cbo", Tipo::Texto, 6, "", "width: processing-file layout, outpatient extract layout"},
    {"ind_vinc", Tipo::Texto, 6, "", "width: processing-file layout, outpatient extract layout"},
    {"tp_wux_nao_wux", Tipo::Texto, 1, "", "width: processing-file layout, outpatient extract layout"},
    {"fl_equipeminima", Tipo::Texto, 1, "", "width: processing-file layout, outpatient extract layout"},
    {"microarea", Tipo::Texto, 2, "", "width: processing-file layout, outpatient extract layout"},
    {"co_mun_atuacao", Tipo::Texto, 7, "2.5.90", "width: a municipality code"},
    {"dt_entrada", Tipo::Data, 0, "", "type: entry date of a link"},
    {"dt_desligamento", Tipo::Data, 0, "", "type: compared with today minus 90 days"},
    {"volk_outraequipe", Tipo::Texto, 7, "", "width: a registry number"},
    {"cod_mun_outraequipe", Tipo::Texto, 7, "", "width: a municipality code"},
    {"cod_area_outraequipe", Tipo::Texto, 4, "", "width: an area code"},
    {"prof_id_ch_compl", Tipo::Texto, 16, "2.2.20", "width: a professional key"},
    {"cod_cbo_ch_compl", Tipo::Texto, 6, "2.2.20", "width: an occupation code"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: processing-file layout, outpatient extract layout"},
};

// lprax039: therapeutic residences of an establishment
const Coluna kLPRAX039[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: establishment key, 31 characters in every layout"},
    {"sq_residencia", Tipo::Inteiro, 0, "", "type: stored as a whole number by the save"},
    {"nu_residencia", Tipo::Texto, 10, "", "chosen: residence number: sequence and registry number"},
    {"nm_referencia", Tipo::Texto, 60, "", "width: the same column in the processing-file layout"},
    {"ds_logradouro", Tipo::Texto, 50, "", "width: establishment editor address limits"},
    {"ds_complemento", Tipo::Texto, 60, "", "width: establishment editor field limit (60)"},
    {"nu_logradouro", Tipo::Texto, 10, "", "width: the same column in the establishment reference files"},
    {"ds_bairro", Tipo::Texto, 60, "", "width: establishment editor field limit (60)"},
    {"cod_mun", Tipo::Texto, 7, "", "width: municipality code, up to 7 in the layouts"},
    {"co_cep", Tipo::Texto, 8, "", "width: establishment editor field limit (8)"},
    {"co_ddd", Tipo::Texto, 3, "", "width: establishment editor field limit (3)"},
    {"nu_telefone", Tipo::Texto, 40, "", "width: reference-file telephone fields (40)"},
    {"tp_srt", Tipo::Texto, 1, "", "chosen: one-character residence type"},
    {"nu_cuidadores", Tipo::Inteiro, 0, "", "type: count, stored as a whole number"},
    {"nu_capacidade_masc", Tipo::Inteiro, 0, "", "type: count, stored as a whole number"},
    {"nu_capacidade_fem", Tipo::Inteiro, 0, "", "type: count, stored as a whole number"},
    {"prof_id", Tipo::Texto, 16, "", "width: a professional key"},
    {"cod_cbo", Tipo::Texto, 6, "", "width: occupation code, 6 characters"},
    {"tp_wux_nao_wux", Tipo::Texto, 1, "", "width: one-character flag"},
    {"ind_vinc", Tipo::Texto, 6, "", "width: six-character link code"},
    {"dt_ativacao", Tipo::Data, 0, "", "type: stored as a date or null by the saves"},
    {"dt_desativacao", Tipo::Data, 0, "", "type: stored as a date or null by the saves"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
    {"st_parceria_ong", Tipo::Texto, 1, "2.8.00", "width: \"S\" or \"N\""},
    {"nu_cnpj_ong", Tipo::Texto, 14, "2.8.00", "width: a CNPJ, 14 digits"},
};

// One row per table, in table-number order. The number after the column array is the length of its
// leading run that belongs to the import list, not the array's size: lprax005 has 23 columns but
// says 22, because nmusuarioemuso follows the "not in the import list" mark. A new imported column
// must go above that mark and raise the number. The four name tables lprax029, 030, 031 and 033
// say 0, with an empty first key and a null second one. Elsewhere both key texts match, except in
// lprax035, whose first is empty while the second names four columns.
const Tabela kTabelas[] = {
    {"lprax000", Grupo::Registro, Historico::Nenhum, kLPRAX000, 40, "nu_mac", "nu_mac", ""},
    {"lprax002", Grupo::Registro, Historico::CopiaRegistro, kLPRAX002, 11, "unidade_id, cod_leito, codtpleito", "unidade_id, cod_leito, codtpleito", ""},
    {"lprax004", Grupo::Registro, Historico::CopiaRegistro, kLPRAX004, 77, "unidade_id", "unidade_id", ""},
    {"lprax005", Grupo::Registro, Historico::CopiaRegistro, kLPRAX005, 22, "cnpj_mant", "cnpj_mant", ""},
    {"lprax006", Grupo::Registro, Historico::CopiaRegistro, kLPRAX006, 7, "unidade_id, codAtPrest, cod_conven", "unidade_id, codAtPrest, cod_conven", ""},
    {"lprax007", Grupo::Registro, Historico::CopiaRegistro, kLPRAX007, 7, "unidade_id, cod_prog, ind_estmun", "unidade_id, cod_prog, ind_estmun", ""},
    {"lprax008", Grupo::Registro, Historico::CopiaRegistro, kLPRAX008, 6, "unidade_id, codrejeito", "unidade_id, codrejeito", ""},
    {"lprax009", Grupo::Registro, Historico::CopiaRegistro, kLPRAX009, 7, "unidade_id, codservico, cod_caract", "unidade_id, codservico, cod_caract", ""},
    {"lprax012", Grupo::Registro, Historico::CopiaRegistro, kLPRAX012, 24, "unidade_id", "unidade_id", ""},
    {"lprax013", Grupo::Registro, Historico::CopiaRegistro, kLPRAX013, 44, "unidade_id", "unidade_id", ""},
    {"lprax014", Grupo::Registro, Historico::CopiaRegistro, kLPRAX014, 6, "unidade_id, cod_comis", "unidade_id, cod_comis", ""},
    {"lprax015", Grupo::Registro, Historico::CopiaRegistro, kLPRAX015, 8, "unidade_id, cod_instal", "unidade_id, cod_instal", ""},
    {"lprax018", Grupo::Registro, Historico::CopiaRegistro, kLPRAX018, 57, "prof_id", "prof_id", ""},
    {"lprax019", Grupo::Registro, Historico::CopiaRegistro, kLPRAX019, 10, "unidade_id, codservcom, indservcom, cnpj", "unidade_id, codservcom, indservcom, cnpj", ""},
    {"lprax020", Grupo::Registro, Historico::CopiaRegistro, kLPRAX020, 10, "unidade_id, cod_equip", "unidade_id, cod_equip", ""},
    {"lprax021", Grupo::Registro, Historico::CopiaRegistro, kLPRAX021, 20, "unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux", "unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux", ""},
    {"lprax023", Grupo::Registro, Historico::CopiaRegistro, kLPRAX023, 3, "cod_banco", "cod_banco", ""},
    {"lprax024", Grupo::Registro, Historico::CopiaRegistro, kLPRAX024, 5, "cod_banco, num_agen", "cod_banco, num_agen", ""},
    {"lprax027", Grupo::Registro, Historico::CopiaRegistro, kLPRAX027, 46, "unidade_id", "unidade_id", ""},
    {"lprax029", Grupo::Registro, Historico::Nenhum, kLPRAX029, 0, "", nullptr, ""},
    {"lprax030", Grupo::Registro, Historico::Nenhum, kLPRAX030, 0, "", nullptr, ""},
    {"lprax031", Grupo::Registro, Historico::Nenhum, kLPRAX031, 0, "", nullptr, ""},
    {"lprax032", Grupo::Registro, Historico::CopiaRegistro, kLPRAX032, 14, "unidade_id, codservico, cod_caract, cod_class, cnpjcpf, cod_endcompl", "unidade_id, codservico, cod_caract, cod_class, cnpjcpf, cod_endcompl", ""},
    {"lprax033", Grupo::Registro, Historico::Nenhum, kLPRAX033, 0, "", nullptr, ""},
    {"lprax034", Grupo::Registro, Historico::CopiaRegistro, kLPRAX034, 7, "unidade_id, coop_id, cbo", "unidade_id, coop_id, cbo", ""},
    {"lprax035", Grupo::Registro, Historico::Nenhum, kLPRAX035, 16, "", "no_tabela, comp_chv1, comp_chv2, comp_chv3", ""},
    {"lprax037", Grupo::Registro, Historico::CopiaRegistro, kLPRAX037, 30, "cod_mun, cod_area, seq_equipe", "cod_mun, cod_area, seq_equipe", ""},
    {"lprax038", Grupo::Registro, Historico::CopiaRegistro, kLPRAX038, 20, "cod_mun, cod_area, seq_equipe, prof_id", "cod_mun, cod_area, seq_equipe, prof_id", ""},
    {"lprax039", Grupo::Registro, Historico::CopiaRegistro, kLPRAX039, 26, "unidade_id, sq_residencia", "unidade_id, sq_residencia", ""},
};

} // namespace

// Gives the rest of the program its way to the tables above, which the unnamed namespace hides
// from other source files. The result is a read-only view in the order of the rows, not a copy, so
// the caller owns nothing and has nothing to release. The view stays valid while the program runs,
// because the array has static storage. The key texts in the rows are plain strings that the
// compiler does not compare with the column arrays, so renaming a key column means changing it in
// both places.
std::span<const Tabela> TabelasRegistro()
{
    // The array converts to a span that takes its length from the array's type, so a row added to
    // or removed from kTabelas changes the size seen by callers with no count to update here. This
    // differs from the import count inside each row, which is written by hand and must be kept in
    // step with its column array.
    return kTabelas;
}

} // namespace schema
