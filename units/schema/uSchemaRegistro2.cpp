// Registry tables of the main database, lprax040 onwards.
// Each column carries its type, its width for texts, the version that added it
// where the upgrade knows it, and the evidence behind the type and width.
// Texts are VARCHAR in WIN1252 so that values read back exactly as written.
#include "uSchema.h"
#include "uSchemaColunas.h"

namespace schema {

namespace {

using colunas::NaCopia;

// lprax040: territorial segments of a municipality
const Coluna kLPRAX040[] = {
    {"cod_mun", Tipo::Texto, 7, "", "width: municipality code, up to 7 in the layouts"},
    {"cd_segmento", Tipo::Texto, 2, "", "width: segment code, 2 characters"},
    {"ds_segmento", Tipo::Texto, 60, "", "width: valid-teams file (60); the editor accepts 30"},
    {"tp_segmento", Tipo::Texto, 1, "", "width: \"1\" urban or \"2\" rural"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
};

// lprax041: areas of a municipality
const Coluna kLPRAX041[] = {
    {"cod_mun", Tipo::Texto, 7, "", "width: municipality code, up to 7 in the layouts"},
    {"cod_area", Tipo::Texto, 4, "", "width: area code, 4 characters"},
    {"ds_area", Tipo::Texto, 60, "", "width: valid-teams file (60); the editor accepts 30"},
    {"cd_segmento", Tipo::Texto, 2, "", "width: segment code, 2 characters"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
};

// lprax042: exclusion journal of the history: table name and up to seven key parts of each deleted row
const Coluna kLPRAX042[] = {
    {"no_tabela", Tipo::Texto, 31, "", "chosen: a table name"},
    {"comp_chv1", Tipo::Texto, 31, "", "chosen: a key part, as wide as the widest key (establishment key)"},
    {"comp_chv2", Tipo::Texto, 31, "", "chosen: a key part, as wide as the widest key"},
    {"comp_chv3", Tipo::Texto, 31, "", "chosen: a key part, as wide as the widest key"},
    {"comp_chv4", Tipo::Texto, 31, "", "chosen: a key part, as wide as the widest key"},
    {"comp_chv5", Tipo::Texto, 31, "", "chosen: a key part, as wide as the widest key"},
    {"comp_chv6", Tipo::Texto, 31, "", "chosen: a key part, as wide as the widest key"},
    {"comp_chv7", Tipo::Texto, 31, "", "chosen: a key part, as wide as the widest key"},
};

// lprax043: differentiated workloads of team members
const Coluna kLPRAX043[] = {
    {"cod_mun", Tipo::Texto, 7, "", "width: municipality code, up to 7 in the layouts"},
    {"cod_area", Tipo::Texto, 4, "", "width: area code, 4 characters"},
    {"seq_equipe", Tipo::Texto, 8, "", "width: team sequence, 8 in the outpatient extract layout"},
    {"prof_id", Tipo::Texto, 16, "", "width: professional key, CPF padded to 16"},
    {"tp_chdifer", Tipo::Texto, 2, "", "width: codes \"01\" to \"09\""},
    {"seq_chdifer", Tipo::Texto, 2, "", "chosen: sequence of a differentiated workload"},
    {"volk_chdifer", Tipo::Texto, 7, "", "width: a registry number"},
    {"cghoraoutr", Tipo::Texto, 3, "", "chosen: hours of a differentiated workload as typed (3)"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
};

// lprax044: complementary-attendance establishments of team members
const Coluna kLPRAX044[] = {
    {"cod_mun", Tipo::Texto, 7, "", "width: municipality code, up to 7 in the layouts"},
    {"cod_area", Tipo::Texto, 4, "", "width: area code, 4 characters"},
    {"seq_equipe", Tipo::Texto, 8, "", "width: team sequence, 8 in the outpatient extract layout"},
    {"prof_id", Tipo::Texto, 16, "", "width: professional key, CPF padded to 16"},
    {"volk_atendcomp", Tipo::Texto, 7, "", "width: a registry number"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
};

// lprax045: habilitations of an establishment
const Coluna kLPRAX045[] = {
    colunas::lprax045::unidade_id,
    colunas::lprax045::co_habilitacao,
    colunas::lprax045::cmpt_inicial,
    colunas::lprax045::cmpt_final,
    {"qt_leitos", Tipo::Inteiro, 0, "", "type: bed count, an integer in the habilitation files"},
    colunas::lprax045::nu_portaria,
    colunas::lprax045::dt_lancamento,
    colunas::lprax045::data_atu,
    colunas::lprax045::usuario,
};

// lprax046: contractual rules of an establishment
const Coluna kLPRAX046[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: processing-file layout, outpatient extract layout"},
    {"co_regra", Tipo::Texto, 4, "", "width: outpatient extract layout"},
    {"cmpt_inicial", Tipo::Texto, 6, "", "width: processing-file layout, outpatient extract layout"},
    {"cmpt_final", Tipo::Texto, 6, "", "width: processing-file layout, outpatient extract layout"},
    {"nu_portaria", Tipo::Texto, 100, "", "width: municipal incentives file (100)"},
    {"dt_lancamento", Tipo::Data, 0, "", "type: the reference loads store today or null"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
};

// lprax047: professionals of therapeutic residences
const Coluna kLPRAX047[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: establishment key, 31 characters in every layout"},
    {"sq_residencia", Tipo::Inteiro, 0, "", "type: stored as a whole number by the save"},
    {"prof_id", Tipo::Texto, 16, "", "width: professional key, CPF padded to 16"},
    {"cod_cbo", Tipo::Texto, 6, "", "width: occupation code, 6 characters"},
    {"ind_vinc", Tipo::Texto, 6, "", "width: six-character link code"},
    {"tp_wux_nao_wux", Tipo::Texto, 1, "", "width: one-character flag"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
};

// lprax051: management contracts and goals of an establishment
const Coluna kLPRAX051[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: establishment key, 31 characters in every layout"},
    {"co_gestao", Tipo::Texto, 4, "", "width: item code, 4 characters in the federal list files"},
    {"cmpt_inicial", Tipo::Texto, 6, "", "width: competence YYYYMM"},
    {"cmpt_final", Tipo::Texto, 6, "", "width: competence YYYYMM"},
    {"nu_portaria", Tipo::Texto, 100, "", "width: municipal incentives file (100)"},
    {"dt_lancamento", Tipo::Data, 0, "", "type: the reference loads store today or null"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
};

// lprax052: sub-types of an establishment
const Coluna kLPRAX052[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: outpatient extract layout"},
    {"tp_unid_id", Tipo::Texto, 2, "", "width: outpatient extract layout"},
    {"cd_subtipo", Tipo::Texto, 3, "", "width: outpatient extract layout"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout"},
};

// lprax053: incentives of an establishment
const Coluna kLPRAX053[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: establishment key, 31 characters in every layout"},
    {"co_integrawux", Tipo::Texto, 4, "", "width: programme code, 4 digits"},
    {"cmpt_inicial", Tipo::Texto, 6, "", "width: competence YYYYMM"},
    {"cmpt_final", Tipo::Texto, 6, "", "width: competence YYYYMM"},
    {"nu_portaria", Tipo::Texto, 100, "", "width: municipal incentives file (100)"},
    {"dt_lancamento", Tipo::Data, 0, "", "type: the reference loads store today or null"},
    {"nu_leitos", Tipo::Inteiro, 0, "2.7.60", "type: bed count compared with the list files"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
};

// lprax054: IAPI codes of an establishment with their validity competences and ordinance
const Coluna kLPRAX054[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: establishment key, 31 characters in every layout"},
    {"co_iapi", Tipo::Texto, 4, "", "chosen: as the other item codes (4)"},
    {"cmpt_inicial", Tipo::Texto, 6, "", "width: competence YYYYMM"},
    {"cmpt_final", Tipo::Texto, 6, "", "width: competence YYYYMM"},
    {"nu_portaria", Tipo::Texto, 100, "", "width: municipal incentives file (100)"},
    {"dt_lancamento", Tipo::Data, 0, "", "type: the reference loads store today or null"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
};

// lprax055: export control: one row per establishment sent to a destination in a competence
const Coluna kLPRAX055[] = {
    {"competencia", Tipo::Texto, 6, "", "width: competence YYYYMM"},
    {"cod_mun_gestor", Tipo::Texto, 7, "", "width: a municipality code"},
    {"unidade_id", Tipo::Texto, 31, "", "width: establishment key, 31 characters in every layout"},
    {"destino", Tipo::Texto, 1, "", "chosen: one-character destination of the export"},
    {"volk", Tipo::Texto, 7, "", "width: registry number, 7 digits in every layout"},
    {"nome_fanta", Tipo::Texto, 60, "", "width: the same column in the team lists reference files"},
    {"nm_arquivo_exp", Tipo::Texto, 255, "", "chosen: a file name"},
    {"status", Tipo::Texto, 1, "", "width: one-character mark"},
    {"nu_mac", Tipo::Texto, 17, "", "chosen: a MAC address as six hexadecimal pairs with separators"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
};

// lprax056: complementary addresses of an establishment
const Coluna kLPRAX056[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: establishment key, 31 characters in every layout"},
    {"cod_endcompl", Tipo::Texto, 3, "", "width: \"999\" when blank; three characters"},
    {"identificacao", Tipo::Texto, 60, "", "chosen: identification of a complementary address"},
    {"cd_tp_logr", Tipo::Texto, 3, "", "width: street type code, 3 characters"},
    {"logradouro", Tipo::Texto, 60, "", "width: the same column in the emergency-service bases and vehicles files"},
    {"numero", Tipo::Texto, 10, "", "width: the same column in the emergency-service bases and vehicles files"},
    {"complemento", Tipo::Texto, 60, "", "width: the same column in the emergency-service bases and vehicles files"},
    {"bairro", Tipo::Texto, 60, "", "width: the same column in the emergency-service bases and vehicles files"},
    {"cod_cep", Tipo::Texto, 8, "", "width: the same column in the emergency-service bases and vehicles files"},
    {"cod_mun", Tipo::Texto, 7, "", "width: municipality code, up to 7 in the layouts"},
    {"ddd_tel", Tipo::Texto, 3, "", "width: the same column in the emergency-service bases and vehicles files"},
    {"telefone", Tipo::Texto, 40, "", "width: the same column in the emergency-service bases and vehicles files"},
    {"ddd_fax", Tipo::Texto, 3, "", "width: the same column in the emergency-service bases and vehicles files"},
    {"fax", Tipo::Texto, 40, "", "width: the same column in the emergency-service bases and vehicles files"},
    {"e_mail", Tipo::Texto, 60, "", "width: the same column in the emergency-service bases and vehicles files"},
    {"dt_ativacao", Tipo::Data, 0, "", "type: stored as a date or null by the saves"},
    {"dt_desativacao", Tipo::Data, 0, "", "type: stored as a date or null by the saves"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
};

// lprax058: bank account of an establishment
const Coluna kLPRAX058[] = {
    colunas::lprax058::unidade_id,
    colunas::lprax058::cod_banco,
    colunas::lprax058::num_agenc,
    colunas::lprax058::conta_cc,
    colunas::lprax058::data_atu,
    colunas::lprax058::usuario,
};

// lprax059: links between a support team and family-health teams
const Coluna kLPRAX059[] = {
    {"cod_mun", Tipo::Texto, 7, "", "width: municipality code, up to 7 in the layouts"},
    {"cod_area", Tipo::Texto, 4, "", "width: area code, 4 characters"},
    {"seq_equipe", Tipo::Texto, 8, "", "width: team sequence, 8 in the outpatient extract layout"},
    {"cod_mun_esf", Tipo::Texto, 7, "", "width: a municipality code"},
    {"cod_area_esf", Tipo::Texto, 4, "", "width: an area code"},
    {"seq_equipe_esf", Tipo::Texto, 8, "", "width: a team sequence"},
    {"sequencial", Tipo::Inteiro, 0, "", "type: consecutive numbers given by the team save"},
    {"unidade_id", Tipo::Texto, 31, "", "width: establishment key, 31 characters in every layout"},
    {"tp_equipe_esf", Tipo::Texto, 2, "", "width: a team type"},
    {"volk_esf", Tipo::Texto, 7, "", "width: a registry number"},
    {"nome_fanta_esf", Tipo::Texto, 60, "", "width: a trade name (60)"},
    {"cd_segmento_esf", Tipo::Texto, 2, "", "width: a segment code"},
    {"ds_segmento_esf", Tipo::Texto, 60, "", "width: a segment description (60)"},
    {"ds_area_esf", Tipo::Texto, 60, "", "width: an area description (60)"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
};

// lprax065: village and base pole served by an establishment
const Coluna kLPRAX065[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: establishment key, 31 characters in every layout"},
    {"cd_aldeia", Tipo::Texto, 10, "", "chosen: village code"},
    {"cd_polobase", Tipo::Texto, 10, "", "chosen: base-pole code"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
};

// lprax066: contracts of an establishment
const Coluna kLPRAX066[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: establishment key, 31 characters in every layout"},
    {"seq_contrato", Tipo::Inteiro, 0, "", "type: stored as a whole number by the save"},
    {"nm_referencia", Tipo::Texto, 60, "", "width: the same column in the processing-file layout"},
    {"tipo", Tipo::Texto, 1, "", "chosen: one-character contract kind"},
    {"gestao", Tipo::Texto, 1, "", "chosen: one-character management kind"},
    {"nu_doc_portaria", Tipo::Texto, 10, "", "width: contract editor, Documento (10)"},
    {"vigencia_inicial", Tipo::Texto, 10, "", "width: text \"dd/mm/yyyy\" of the date edit, stored as typed"},
    {"vigencia_final", Tipo::Texto, 10, "", "width: text \"dd/mm/yyyy\" of the date edit, stored as typed"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
};

// lprax068: ended links of professionals
const Coluna kLPRAX068[] = {
    colunas::lprax021::unidade_id,
    colunas::lprax021::prof_id,
    {"seq_profdesvinc", Tipo::Inteiro, 0, "", "type: largest number of the professional plus 1"},
    colunas::lprax021::cod_cbo,
    colunas::lprax021::ind_vinc,
    colunas::lprax021::tp_wux_nao_wux,
    {"dt_entrada", Tipo::Data, 0, "", "type: entry date of a link"},
    {"dt_desligamento", Tipo::Data, 0, "", "type: compared with today minus 90 days"},
    {"cd_motivo_deslig", Tipo::Texto, 2, "", "width: reason code, 2 characters in the link-end requests file"},
    colunas::lprax021::cghoraoutr,
    colunas::lprax021::cg_horaamb,
    NaCopia(colunas::lprax021::cghorahosp),
    colunas::lprax021::conselhoid,
    colunas::lprax021::n_registro,
    colunas::lprax021::sg_uf_crm,
    colunas::lprax021::tp_preceptor,
    colunas::lprax021::tp_residente,
    colunas::lprax021::nu_cnpj_det_vinc,
    {"competencia", Tipo::Texto, 6, "", "width: competence YYYYMM"},
    colunas::lprax021::data_atu,
    colunas::lprax021::usuario,
};

// lprax069: information-technology infrastructure of an establishment
const Coluna kLPRAX069[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: establishment key, 31 characters in every layout"},
    {"fl_conexaointernet", Tipo::Texto, 1, "", "chosen: one-character flag"},
    {"tp_conexaointernet", Tipo::Texto, 2, "", "chosen: connection kind code"},
    {"fl_telefoniafixa", Tipo::Texto, 1, "", "chosen: one-character flag"},
    {"fl_telefoniamovel", Tipo::Texto, 1, "", "chosen: one-character flag"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
};

// lprax072: programme adhesions of an establishment
const Coluna kLPRAX072[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: outpatient extract layout"},
    {"co_adesao", Tipo::Texto, 4, "", "width: outpatient extract layout"},
    {"cmpt_inicial", Tipo::Texto, 6, "", "width: outpatient extract layout"},
    {"cmpt_final", Tipo::Texto, 6, "", "width: outpatient extract layout"},
    {"nu_portaria", Tipo::Texto, 100, "", "width: municipal incentives file (100)"},
    {"dt_lancamento", Tipo::Data, 0, "", "type: the reference loads store today or null"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
};

// lprax073: legal representative of an establishment
const Coluna kLPRAX073[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: establishment key, 31 characters in every layout"},
    {"co_cpf", Tipo::Texto, 11, "", "width: a CPF, 11 digits"},
    {"no_representante", Tipo::Texto, 60, "", "chosen: a name (60)"},
    {"ds_cargo", Tipo::Texto, 60, "", "chosen: a position (60)"},
    {"ds_e_mail", Tipo::Texto, 60, "", "chosen: as the other e-mail fields (60)"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
};

// lprax074: justifications of professionals' links
const Coluna kLPRAX074[] = {
    {"prof_id", Tipo::Texto, 16, "", "width: professional key, CPF padded to 16"},
    {"unidade_id", Tipo::Texto, 31, "", "width: establishment key, 31 characters in every layout"},
    {"fl_artigo_port", Tipo::Texto, 1, "", "chosen: one-character article flag"},
    {"ds_justificativa", Tipo::Texto, 256, "", "width: link-end requests file, justification (256)"},
    {"co_mun_gestor", Tipo::Texto, 7, "", "width: a municipality code"},
    {"ind_gestor", Tipo::Texto, 1, "", "width: one-digit manager type code"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
};

// lprax075: log of justifications of professionals' links
const Coluna kLPRAX075[] = {
    {"prof_id", Tipo::Texto, 16, "", "width: professional key, CPF padded to 16"},
    {"unidade_id", Tipo::Texto, 31, "", "width: establishment key, 31 characters in every layout"},
    {"fl_artigo_port", Tipo::Texto, 1, "", "chosen: one-character article flag"},
    {"sq_justificativa", Tipo::Inteiro, 0, "", "type: largest number of the key plus 1"},
    {"ds_justificativa", Tipo::Texto, 256, "", "width: link-end requests file, justification (256)"},
    {"co_mun_gestor", Tipo::Texto, 7, "", "width: a municipality code"},
    {"ind_gestor", Tipo::Texto, 1, "", "width: one-digit manager type code"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
};

// lprax076: municipalities served by a team
const Coluna kLPRAX076[] = {
    {"cod_mun", Tipo::Texto, 7, "", "width: municipality code, up to 7 in the layouts"},
    {"cod_area", Tipo::Texto, 4, "", "width: area code, 4 characters"},
    {"seq_equipe", Tipo::Texto, 8, "", "width: team sequence, 8 in the outpatient extract layout"},
    {"cod_mun_atendido", Tipo::Texto, 7, "", "width: a municipality code"},
    // not in the import list:
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
};

// lprax077: links between a support team and health-gym establishments
const Coluna kLPRAX077[] = {
    {"cod_mun", Tipo::Texto, 7, "", "width: municipality code, up to 7 in the layouts"},
    {"cod_area", Tipo::Texto, 4, "", "width: area code, 4 characters"},
    {"seq_equipe", Tipo::Texto, 8, "", "width: team sequence, 8 in the outpatient extract layout"},
    {"volk", Tipo::Texto, 7, "", "width: registry number, 7 digits in every layout"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
    // not in the import list:
    {"unidade_id", Tipo::Texto, 31, "", "width: establishment key, 31 characters in every layout"},
};

// lprax078: telehealth points of an establishment
const Coluna kLPRAX078[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: establishment key, 31 characters in every layout"},
    {"volk", Tipo::Texto, 7, "", "width: registry number, 7 digits in every layout"},
    {"nome_fanta", Tipo::Texto, 60, "", "width: the same column in the team lists reference files"},
    {"cod_mun", Tipo::Texto, 7, "", "width: municipality code, up to 7 in the layouts"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
};

// lprax079: partner organisations of an establishment
const Coluna kLPRAX079[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: establishment key, 31 characters in every layout"},
    {"cod_orgparceira", Tipo::Texto, 3, "", "chosen: partner organisation sequence"},
    {"cnpj", Tipo::Texto, 14, "", "width: the same column in the processing-file layout"},
    {"volk", Tipo::Texto, 7, "", "width: registry number, 7 digits in every layout"},
    {"nome", Tipo::Texto, 60, "", "width: establishment editor field limit (60)"},
    {"cd_tp_logr", Tipo::Texto, 3, "", "width: street type code, 3 characters"},
    {"logradouro", Tipo::Texto, 60, "", "width: the same column in the emergency-service bases and vehicles files"},
    {"numero", Tipo::Texto, 10, "", "width: the same column in the emergency-service bases and vehicles files"},
    {"complemento", Tipo::Texto, 60, "", "width: the same column in the emergency-service bases and vehicles files"},
    {"bairro", Tipo::Texto, 60, "", "width: the same column in the emergency-service bases and vehicles files"},
    {"cod_cep", Tipo::Texto, 8, "", "width: the same column in the emergency-service bases and vehicles files"},
    {"cod_mun", Tipo::Texto, 7, "", "width: municipality code, up to 7 in the layouts"},
    {"ddd_tel", Tipo::Texto, 3, "", "width: the same column in the emergency-service bases and vehicles files"},
    {"telefone", Tipo::Texto, 40, "", "width: the same column in the emergency-service bases and vehicles files"},
    {"ddd_fax", Tipo::Texto, 3, "", "width: the same column in the emergency-service bases and vehicles files"},
    {"fax", Tipo::Texto, 40, "", "width: the same column in the emergency-service bases and vehicles files"},
    {"e_mail", Tipo::Texto, 60, "", "width: the same column in the emergency-service bases and vehicles files"},
    {"no_url", Tipo::Texto, 60, "", "width: emergency-service bases file (60)"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
};

// lprax080: regulation centres and bases of an establishment
const Coluna kLPRAX080[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: establishment key, 31 characters in every layout"},
    {"seq_base", Tipo::Texto, 5, "", "width: emergency-service bases file (5)"},
    {"ds_base", Tipo::Texto, 60, "", "width: the same column in the emergency-service bases and vehicles files"},
    {"cd_subtipo", Tipo::Texto, 3, "", "width: the same column in the emergency-service bases and vehicles files"},
    {"cd_tp_logr", Tipo::Texto, 3, "", "width: street type code, 3 characters"},
    {"logradouro", Tipo::Texto, 60, "", "width: the same column in the emergency-service bases and vehicles files"},
    {"numero", Tipo::Texto, 10, "", "width: the same column in the emergency-service bases and vehicles files"},
    {"complemento", Tipo::Texto, 60, "", "width: the same column in the emergency-service bases and vehicles files"},
    {"bairro", Tipo::Texto, 60, "", "width: the same column in the emergency-service bases and vehicles files"},
    {"cod_cep", Tipo::Texto, 8, "", "width: the same column in the emergency-service bases and vehicles files"},
    {"cod_mun", Tipo::Texto, 7, "", "width: municipality code, up to 7 in the layouts"},
    {"ddd_tel", Tipo::Texto, 3, "", "width: the same column in the emergency-service bases and vehicles files"},
    {"telefone", Tipo::Texto, 40, "", "width: the same column in the emergency-service bases and vehicles files"},
    {"ddd_fax", Tipo::Texto, 3, "", "width: the same column in the emergency-service bases and vehicles files"},
    {"fax", Tipo::Texto, 40, "", "width: the same column in the emergency-service bases and vehicles files"},
    {"no_url", Tipo::Texto, 60, "", "width: emergency-service bases file (60)"},
    {"e_mail", Tipo::Texto, 60, "", "width: the same column in the emergency-service bases and vehicles files"},
    {"data_ativ", Tipo::Texto, 10, "", "type: the save stores the text as typed"},
    {"data_desativ", Tipo::Texto, 10, "", "type: the save stores the text as typed"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
};

// lprax081: mobile emergency units of an establishment
const Coluna kLPRAX081[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: establishment key, 31 characters in every layout"},
    {"unidade_id_central", Tipo::Texto, 31, "", "width: the same column in the emergency-service bases and vehicles files"},
    {"seq_base_central", Tipo::Texto, 5, "", "width: emergency-service vehicles file (5)"},
    {"co_placa", Tipo::Texto, 7, "", "width: a plate of 7 characters"},
    {"nu_chassi", Tipo::Texto, 30, "", "width: the same column in the emergency-service bases and vehicles files"},
    {"co_prefixo_aeronave", Tipo::Texto, 10, "2.8.80", "width: the same column in the emergency-service bases and vehicles files"},
    {"nu_embarca_marinha", Tipo::Texto, 10, "2.8.80", "width: the same column in the emergency-service bases and vehicles files"},
    {"data_ativ", Tipo::Data, 0, "", "type: a date key, always bound as a date"},
    {"data_desativ", Tipo::Data, 0, "", "chosen: as the activation date"},
    {"co_desativ", Tipo::Texto, 3, "", "width: emergency-service vehicles file (3)"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
};

// lprax082: reception units of an establishment
const Coluna kLPRAX082[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: establishment key, 31 characters in every layout"},
    {"sq_acolhimento", Tipo::Inteiro, 0, "", "type: stored as a whole number by the save"},
    {"no_acolhimento", Tipo::Texto, 60, "", "width: establishment editor field limit (60)"},
    {"nu_acolhimento", Tipo::Texto, 10, "", "width: three-digit sequence and the registry number"},
    {"tp_acolhimento", Tipo::Texto, 1, "", "width: \"0\" or \"1\""},
    {"no_logradouro", Tipo::Texto, 60, "", "width: the same column in the establishment reference files"},
    {"ds_complemento", Tipo::Texto, 60, "", "width: establishment editor field limit (60)"},
    {"nu_logradouro", Tipo::Texto, 10, "", "width: the same column in the establishment reference files"},
    {"no_bairro", Tipo::Texto, 60, "", "width: the same column in the establishment reference files"},
    {"co_municipio", Tipo::Texto, 7, "", "width: a municipality code"},
    {"co_cep", Tipo::Texto, 8, "", "width: establishment editor field limit (8)"},
    {"co_ddd", Tipo::Texto, 3, "", "width: establishment editor field limit (3)"},
    {"nu_telefone", Tipo::Texto, 40, "", "width: reference-file telephone fields (40)"},
    {"tp_estrutura", Tipo::Texto, 1, "", "width: \"0\" or \"1\""},
    {"st_parceria_ong", Tipo::Texto, 1, "", "width: \"S\" or \"N\""},
    {"nu_cnpj_ong", Tipo::Texto, 14, "", "width: a CNPJ, 14 digits"},
    {"nu_vagas", Tipo::Inteiro, 0, "", "type: count, stored as a whole number by the save"},
    {"dt_ativacao", Tipo::Data, 0, "", "type: stored as a date or null by the saves"},
    {"dt_desativacao", Tipo::Data, 0, "", "type: stored as a date or null by the saves"},
    {"co_profissional_wux", Tipo::Texto, 16, "", "width: a professional key"},
    {"co_cbo", Tipo::Texto, 6, "", "width: an occupation code"},
    {"tp_wux_nao_wux", Tipo::Texto, 1, "", "width: one-character flag"},
    {"ind_vinculacao", Tipo::Texto, 6, "", "width: a link code"},
    {"co_volk_referencia", Tipo::Texto, 7, "", "width: a registry number"},
    {"st_unidade_regional", Tipo::Texto, 1, "", "width: \"S\" or \"N\""},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
};

// lprax083: municipalities of a reception unit
const Coluna kLPRAX083[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: establishment key, 31 characters in every layout"},
    {"sq_acolhimento", Tipo::Inteiro, 0, "", "type: stored as a whole number by the save"},
    {"co_municipio", Tipo::Texto, 7, "", "width: a municipality code"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
};

// lprax084: psychosocial care data of an establishment
const Coluna kLPRAX084[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: establishment key, 31 characters in every layout"},
    {"tp_estrutura", Tipo::Texto, 1, "", "width: \"0\" or \"1\""},
    {"st_parceria_ong", Tipo::Texto, 1, "", "width: \"S\" or \"N\""},
    {"nu_cnpj_ong", Tipo::Texto, 14, "", "width: a CNPJ, 14 digits"},
    {"nu_vagas_acol_notur", Tipo::Texto, 8, "", "width: editor field (8); the save stores the text as typed"},
    {"co_profissional_wux", Tipo::Texto, 16, "", "width: a professional key"},
    {"co_cbo", Tipo::Texto, 6, "", "width: an occupation code"},
    {"tp_wux_nao_wux", Tipo::Texto, 1, "", "width: one-character flag"},
    {"ind_vinculacao", Tipo::Texto, 6, "", "width: a link code"},
    {"co_volk_referencia", Tipo::Texto, 7, "", "width: a registry number"},
    {"st_unidade_regional", Tipo::Texto, 1, "", "width: \"S\" or \"N\""},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
};

// lprax085: municipalities of psychosocial care
const Coluna kLPRAX085[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: establishment key, 31 characters in every layout"},
    {"co_municipio", Tipo::Texto, 7, "", "width: a municipality code"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
};

// lprax086: residential-regime care of an establishment
const Coluna kLPRAX086[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: establishment key, 31 characters in every layout"},
    {"tp_modulo", Tipo::Texto, 1, "", "chosen: one-character module kind"},
    {"nu_vagas_existentes", Tipo::Texto, 8, "", "width: editor field (8); the save stores the text as typed"},
    {"nu_vagas_wux", Tipo::Texto, 8, "", "width: editor field (8); the save stores the text as typed"},
    {"dt_ativacao", Tipo::Texto, 10, "", "type: the save stores the text as typed"},
    {"dt_desativacao", Tipo::Texto, 10, "", "type: the save stores the text as typed"},
    {"co_profissional_wux", Tipo::Texto, 16, "", "width: a professional key"},
    {"co_cbo", Tipo::Texto, 6, "", "width: an occupation code"},
    {"tp_wux_nao_wux", Tipo::Texto, 1, "", "width: one-character flag"},
    {"ind_vinculacao", Tipo::Texto, 6, "", "width: a link code"},
    {"co_volk_caps_ref", Tipo::Texto, 7, "", "width: a registry number"},
    {"co_prof_wux_caps_ref", Tipo::Texto, 16, "", "width: a professional key"},
    {"co_cbo_caps_ref", Tipo::Texto, 6, "", "width: an occupation code"},
    {"tp_wux_nao_wux_caps_ref", Tipo::Texto, 1, "", "width: one-character flag"},
    {"ind_vinculacao_caps_ref", Tipo::Texto, 6, "", "width: a link code"},
    {"co_volk_unid_basica_ref", Tipo::Texto, 7, "", "width: a registry number"},
    {"co_volk_hosp_geral_ref", Tipo::Texto, 7, "", "width: a registry number"},
    {"st_unidade_regional", Tipo::Texto, 1, "", "width: \"S\" or \"N\""},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
};

// lprax087: municipalities of residential-regime care
const Coluna kLPRAX087[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: establishment key, 31 characters in every layout"},
    {"co_municipio", Tipo::Texto, 7, "", "width: a municipality code"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
};

// lprax088: imports from other systems: one row per import
const Coluna kLPRAX088[] = {
    {"dt_hr_importacao", Tipo::DataHora, 0, "", "type: date and time of the import, to the second"},
    {"nu_mac", Tipo::Texto, 17, "", "chosen: a MAC address as six hexadecimal pairs with separators"},
    {"nu_versao", Tipo::Texto, 10, "", "width: program version \"3.1.70\""},
    {"competencia_imp", Tipo::Texto, 6, "", "width: competence YYYYMM"},
    {"usuario_imp", Tipo::Texto, 12, "", "width: a user login name"},
};

// lprax089: professionals of an import from other systems
const Coluna kLPRAX089[] = {
    {"dt_hr_importacao", Tipo::DataHora, 0, "", "type: date and time of the import, to the second"},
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
    colunas::lprax018::nmusuarioemuso,
    colunas::lprax018::cd_raca,
    colunas::lprax018::co_etnia,
    colunas::lprax018::nome_pai,
    colunas::lprax018::telefone,
    colunas::lprax018::cd_tp_logr,
    colunas::lprax018::portaria,
    colunas::lprax018::dt_natur,
    colunas::lprax018::cd_pais,
    colunas::lprax018::cod_mun_res,
    colunas::lprax018::uf_res,
    NaCopia(colunas::lprax018::no_email),
    colunas::lprax018::co_pais_resid,
    colunas::lprax018::nu_carteira_hab,
    colunas::lprax018::dt_emis_carteira_hab,
    colunas::lprax018::uf_carteira_hab,
};

// lprax090: links of an import from other systems
const Coluna kLPRAX090[] = {
    {"dt_hr_importacao", Tipo::DataHora, 0, "", "type: date and time of the import, to the second"},
    colunas::lprax021::unidade_id,
    colunas::lprax021::prof_id,
    colunas::lprax021::cod_cbo,
    colunas::lprax021::tp_wux_nao_wux,
    colunas::lprax021::ind_vinc,
    colunas::lprax021::d_tercqaj,
    colunas::lprax021::cghoraoutr,
    colunas::lprax021::cg_horaamb,
    NaCopia(colunas::lprax021::cghorahosp),
    colunas::lprax021::conselhoid,
    colunas::lprax021::n_registro,
    colunas::lprax021::sg_uf_crm,
    NaCopia(colunas::lprax021::tp_preceptor),
    NaCopia(colunas::lprax021::tp_residente),
    colunas::lprax021::status,
    colunas::lprax021::statusmov,
    colunas::lprax021::data_atu,
    colunas::lprax021::usuario,
    colunas::lprax021::nu_cnpj_det_vinc,
};

// lprax091: evaluations of an establishment
const Coluna kLPRAX091[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: establishment key, 31 characters in every layout"},
    {"co_avaliacao", Tipo::Texto, 2, "", "width: codes \"01\" and \"02\""},
    {"co_classificacao", Tipo::Texto, 2, "", "width: codes \"01\" to \"04\""},
    {"dt_avaliacao", Tipo::Data, 0, "", "type: filled from the establishment evaluation date"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
};

// lprax092: contract administrators of an establishment
const Coluna kLPRAX092[] = {
    {"nu_cnpj_adm", Tipo::Texto, 14, "", "width: the same column in the establishment reference files"},
    {"unidade_id", Tipo::Texto, 31, "", "width: establishment key, 31 characters in every layout"},
    {"dt_vigencia_inicial", Tipo::Data, 0, "", "type: a date key, always bound as a date"},
    {"dt_vigencia_final", Tipo::Data, 0, "", "type: compared with today"},
    {"fl_tipo_contrato", Tipo::Texto, 1, "", "chosen: one-character contract kind"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
};

// lprax093: movement imports: one row per import
const Coluna kLPRAX093[] = {
    {"dt_hr_importacao", Tipo::DataHora, 0, "", "type: date and time of the import, to the second"},
    {"tp_importacao", Tipo::Texto, 1, "", "chosen: one-character import kind (\"P\" and the like)"},
    {"indgestor", Tipo::Texto, 1, "", "width: one-digit manager type code"},
    {"cod_mun_gestor", Tipo::Texto, 7, "", "width: a municipality code"},
    {"nu_mac", Tipo::Texto, 17, "", "chosen: a MAC address as six hexadecimal pairs with separators"},
    {"nu_versao", Tipo::Texto, 10, "", "width: program version \"3.1.70\""},
    {"competencia", Tipo::Texto, 6, "", "width: competence YYYYMM"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
};

// lprax094: files of a movement import
const Coluna kLPRAX094[] = {
    {"dt_hr_importacao", Tipo::DataHora, 0, "", "type: date and time of the import, to the second"},
    {"sequencia", Tipo::Inteiro, 0, "", "type: file number within an import"},
    {"nm_arquivo_imp", Tipo::Texto, 255, "", "chosen: a file name"},
    {"gestor_origem", Tipo::Texto, 60, "", "chosen: name of the sending manager"},
    {"qtde_estab", Tipo::Inteiro, 0, "", "type: count"},
    {"qtde_prof", Tipo::Inteiro, 0, "", "type: count"},
    {"qtde_vinc_prof", Tipo::Inteiro, 0, "", "type: count"},
    {"qtde_equipes", Tipo::Inteiro, 0, "", "type: count"},
};

// lprax095: support units of riverside teams
const Coluna kLPRAX095[] = {
    {"cod_mun", Tipo::Texto, 7, "", "width: municipality code, up to 7 in the layouts"},
    {"cod_area", Tipo::Texto, 4, "", "width: area code, 4 characters"},
    {"seq_equipe", Tipo::Texto, 8, "", "width: team sequence, 8 in the outpatient extract layout"},
    {"cod_endcompl", Tipo::Texto, 3, "", "width: \"999\" when blank; three characters"},
    {"unidade_id", Tipo::Texto, 31, "", "width: establishment key, 31 characters in every layout"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
};

// lprax096: support boats of riverside teams
const Coluna kLPRAX096[] = {
    {"cod_mun", Tipo::Texto, 7, "", "width: municipality code, up to 7 in the layouts"},
    {"cod_area", Tipo::Texto, 4, "", "width: area code, 4 characters"},
    {"seq_equipe", Tipo::Texto, 8, "", "width: team sequence, 8 in the outpatient extract layout"},
    {"nu_embarcacao", Tipo::Texto, 2, "", "width: team editor, boat number (2)"},
    {"no_embarcacao", Tipo::Texto, 60, "", "width: team editor, boat name (60)"},
    {"ds_comun_atendida", Tipo::Texto, 100, "", "chosen: community served"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
};

// lprax097: manager's justifications for not ending a professional's link
const Coluna kLPRAX097[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: establishment key, 31 characters in every layout"},
    {"prof_id", Tipo::Texto, 16, "", "width: professional key, CPF padded to 16"},
    {"cod_cbo", Tipo::Texto, 6, "", "width: occupation code, 6 characters"},
    {"tp_wux_nao_wux", Tipo::Texto, 1, "", "width: one-character flag"},
    {"ind_vinc", Tipo::Texto, 6, "", "width: six-character link code"},
    {"nu_seq_solicita", Tipo::Texto, 10, "", "width: request number, 10 in the link-end requests file"},
    {"dt_justificativa", Tipo::Data, 0, "", "type: the save stores today"},
    {"ds_justificativa", Tipo::Texto, 256, "", "width: link-end requests file, justification (256)"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
};

// lprax098: opening hours of an establishment
const Coluna kLPRAX098[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: establishment key, 31 characters in every layout"},
    {"co_dia_semana", Tipo::Texto, 1, "", "chosen: one-character weekday code"},
    {"hr_inicio_atendimento", Tipo::Texto, 5, "", "width: HH:MM, mask \"99:99\""},
    {"hr_fim_atendimento", Tipo::Texto, 5, "", "width: HH:MM, mask \"99:99\""},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
};

// lprax070: habilitations of outsourced providers, rebuilt by the habilitations load
// (read and written by the habilitations load)
const Coluna kLPRAX070[] = {
    colunas::lprax045::unidade_id,
    colunas::lprax045::co_habilitacao,
    colunas::lprax045::cmpt_inicial,
    colunas::lprax045::cmpt_final,
    {"qt_leitos", Tipo::Inteiro, 0, "", "type: as the habilitations table"},
    colunas::lprax045::nu_portaria,
    colunas::lprax045::dt_lancamento,
    colunas::lprax045::data_atu,
    colunas::lprax045::usuario,
};

// One row per table ties a name to its column array. The number is how many leading columns belong
// to the import list, not the array length: lprax076 has six columns but gives 4, since data_atu
// and usuario stand outside that list, and lprax077 gives 6 of 7. Columns outside the list must
// therefore stay at the end of their array, and a new imported column must raise the number. Rows
// with 0 carry nullptr as second key text. The two key texts can differ: lprax065 has unidade_id
// in the first and adds cd_aldeia and cd_polobase in the second; lprax045 leaves the first empty.
const Tabela kTabelas[] = {
    {"lprax040", Grupo::Registro, Historico::CopiaRegistro, kLPRAX040, 6, "cod_mun, cd_segmento", "cod_mun, cd_segmento", ""},
    {"lprax041", Grupo::Registro, Historico::CopiaRegistro, kLPRAX041, 6, "cod_mun, cod_area", "cod_mun, cod_area", ""},
    {"lprax042", Grupo::Registro, Historico::CopiaSimples, kLPRAX042, 0, "", nullptr, ""},
    {"lprax043", Grupo::Registro, Historico::CopiaRegistro, kLPRAX043, 10, "cod_mun, cod_area, seq_equipe, prof_id, tp_chdifer, seq_chdifer", "cod_mun, cod_area, seq_equipe, prof_id, tp_chdifer, seq_chdifer", ""},
    {"lprax044", Grupo::Registro, Historico::CopiaRegistro, kLPRAX044, 7, "cod_mun, cod_area, seq_equipe, prof_id, volk_atendcomp", "cod_mun, cod_area, seq_equipe, prof_id, volk_atendcomp", ""},
    {"lprax045", Grupo::Registro, Historico::CopiaRegistro, kLPRAX045, 9, "", "unidade_id, co_habilitacao", ""},
    {"lprax046", Grupo::Registro, Historico::CopiaRegistro, kLPRAX046, 8, "", "unidade_id, co_regra", ""},
    {"lprax047", Grupo::Registro, Historico::CopiaRegistro, kLPRAX047, 8, "unidade_id, sq_residencia, prof_id", "unidade_id, sq_residencia, prof_id", ""},
    {"lprax051", Grupo::Registro, Historico::CopiaRegistro, kLPRAX051, 8, "", "unidade_id, co_gestao", ""},
    {"lprax052", Grupo::Registro, Historico::CopiaRegistro, kLPRAX052, 5, "unidade_id, tp_unid_id, cd_subtipo", "unidade_id, tp_unid_id, cd_subtipo", ""},
    {"lprax053", Grupo::Registro, Historico::CopiaRegistro, kLPRAX053, 9, "", "unidade_id, co_integrawux", ""},
    {"lprax054", Grupo::Registro, Historico::CopiaRegistro, kLPRAX054, 0, "", nullptr, ""},
    {"lprax055", Grupo::Registro, Historico::CopiaRegistro, kLPRAX055, 11, "competencia, cod_mun_gestor, unidade_id, destino", "competencia, cod_mun_gestor, unidade_id, destino", "2.2.20"},
    {"lprax056", Grupo::Registro, Historico::CopiaRegistro, kLPRAX056, 19, "unidade_id, cod_endcompl", "unidade_id, cod_endcompl", "2.2.20"},
    {"lprax058", Grupo::Registro, Historico::CopiaRegistro, kLPRAX058, 6, "unidade_id", "unidade_id", "2.2.61"},
    {"lprax059", Grupo::Registro, Historico::CopiaRegistro, kLPRAX059, 16, "cod_mun, cod_area, seq_equipe, cod_mun_esf, cod_area_esf, seq_equipe_esf", "cod_mun, cod_area, seq_equipe, cod_mun_esf, cod_area_esf, seq_equipe_esf", "2.2.20"},
    {"lprax065", Grupo::Registro, Historico::CopiaRegistro, kLPRAX065, 5, "unidade_id", "unidade_id, cd_aldeia, cd_polobase", "2.2.50"},
    {"lprax066", Grupo::Registro, Historico::CopiaRegistro, kLPRAX066, 10, "unidade_id, seq_contrato", "unidade_id, seq_contrato", "2.2.50"},
    {"lprax068", Grupo::Registro, Historico::CopiaRegistro, kLPRAX068, 21, "unidade_id, prof_id, seq_profdesvinc", "unidade_id, prof_id, seq_profdesvinc", "2.2.50"},
    {"lprax069", Grupo::Registro, Historico::CopiaRegistro, kLPRAX069, 7, "unidade_id", "unidade_id", "2.2.50"},
    {"lprax072", Grupo::Registro, Historico::CopiaRegistro, kLPRAX072, 8, "", "unidade_id, co_adesao", ""},
    {"lprax073", Grupo::Registro, Historico::CopiaRegistro, kLPRAX073, 7, "unidade_id", "unidade_id", "2.4.20"},
    {"lprax074", Grupo::Registro, Historico::CopiaRegistro, kLPRAX074, 8, "prof_id, unidade_id, fl_artigo_port", "prof_id, unidade_id, fl_artigo_port", ""},
    {"lprax075", Grupo::Registro, Historico::CopiaRegistro, kLPRAX075, 9, "prof_id, unidade_id, fl_artigo_port, sq_justificativa", "prof_id, unidade_id, fl_artigo_port, sq_justificativa", ""},
    {"lprax076", Grupo::Registro, Historico::CopiaRegistro, kLPRAX076, 4, "cod_mun, cod_area, seq_equipe, cod_mun_atendido", "cod_mun, cod_area, seq_equipe, cod_mun_atendido", ""},
    {"lprax077", Grupo::Registro, Historico::CopiaRegistro, kLPRAX077, 6, "cod_mun, cod_area, seq_equipe, volk", "cod_mun, cod_area, seq_equipe, volk", ""},
    {"lprax078", Grupo::Registro, Historico::CopiaRegistro, kLPRAX078, 6, "unidade_id, volk", "unidade_id, volk", ""},
    {"lprax079", Grupo::Registro, Historico::CopiaRegistro, kLPRAX079, 20, "unidade_id, cod_orgparceira", "unidade_id, cod_orgparceira", ""},
    {"lprax080", Grupo::Registro, Historico::CopiaRegistro, kLPRAX080, 21, "unidade_id, seq_base", "unidade_id, seq_base", "2.5.90"},
    {"lprax081", Grupo::Registro, Historico::CopiaRegistro, kLPRAX081, 12, "unidade_id, data_ativ", "unidade_id, data_ativ", "2.5.90"},
    {"lprax082", Grupo::Registro, Historico::CopiaRegistro, kLPRAX082, 27, "unidade_id, sq_acolhimento", "unidade_id, sq_acolhimento", "2.8.00"},
    {"lprax083", Grupo::Registro, Historico::CopiaRegistro, kLPRAX083, 5, "unidade_id, sq_acolhimento, co_municipio", "unidade_id, sq_acolhimento, co_municipio", "2.8.00"},
    {"lprax084", Grupo::Registro, Historico::CopiaRegistro, kLPRAX084, 13, "unidade_id", "unidade_id", "2.8.00"},
    {"lprax085", Grupo::Registro, Historico::CopiaRegistro, kLPRAX085, 4, "unidade_id, co_municipio", "unidade_id, co_municipio", "2.8.00"},
    {"lprax086", Grupo::Registro, Historico::CopiaRegistro, kLPRAX086, 20, "unidade_id", "unidade_id", "2.8.10"},
    {"lprax087", Grupo::Registro, Historico::CopiaRegistro, kLPRAX087, 4, "unidade_id, co_municipio", "unidade_id, co_municipio", "2.8.10"},
    {"lprax088", Grupo::Registro, Historico::Nenhum, kLPRAX088, 0, "dt_hr_importacao", nullptr, "2.9.50"},
    {"lprax089", Grupo::Registro, Historico::Nenhum, kLPRAX089, 0, "dt_hr_importacao, prof_id", nullptr, "2.9.50"},
    {"lprax090", Grupo::Registro, Historico::Nenhum, kLPRAX090, 0, "dt_hr_importacao, unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux", nullptr, "2.9.50"},
    {"lprax091", Grupo::Registro, Historico::CopiaRegistro, kLPRAX091, 6, "unidade_id, co_avaliacao", "unidade_id, co_avaliacao", "2.9.60"},
    {"lprax092", Grupo::Registro, Historico::CopiaRegistro, kLPRAX092, 7, "nu_cnpj_adm, unidade_id, dt_vigencia_inicial", "nu_cnpj_adm, unidade_id, dt_vigencia_inicial", "2.9.70"},
    {"lprax093", Grupo::Registro, Historico::Nenhum, kLPRAX093, 8, "", "dt_hr_importacao", "3.0.00"},
    {"lprax094", Grupo::Registro, Historico::Nenhum, kLPRAX094, 8, "", "dt_hr_importacao, sequencia", "3.0.00"},
    {"lprax095", Grupo::Registro, Historico::CopiaRegistro, kLPRAX095, 7, "cod_mun, cod_area, seq_equipe, cod_endcompl", "cod_mun, cod_area, seq_equipe, cod_endcompl", "3.1.20"},
    {"lprax096", Grupo::Registro, Historico::CopiaRegistro, kLPRAX096, 8, "cod_mun, cod_area, seq_equipe, nu_embarcacao", "cod_mun, cod_area, seq_equipe, nu_embarcacao", "3.1.20"},
    {"lprax097", Grupo::Registro, Historico::Nenhum, kLPRAX097, 10, "unidade_id, prof_id, cod_cbo, tp_wux_nao_wux, ind_vinc, nu_seq_solicita", "unidade_id, prof_id, cod_cbo, tp_wux_nao_wux, ind_vinc, nu_seq_solicita", "3.1.70"},
    {"lprax098", Grupo::Registro, Historico::CopiaRegistro, kLPRAX098, 6, "unidade_id, co_dia_semana, hr_inicio_atendimento", "unidade_id, co_dia_semana, hr_inicio_atendimento", "3.1.70"},
    {"lprax070", Grupo::Registro, Historico::Nenhum, kLPRAX070, 0, "", nullptr, ""},
};

} // namespace

// Gives other units their way in to these definitions, since the table list and the column arrays
// sit in an unnamed namespace and can't be named from outside. The rows come in the order written
// above, which isn't strictly numeric: lprax070 comes last, after lprax098.
std::span<const Tabela> TabelasRegistro2()
{
    // The span takes its length from the array, so a row added to kTabelas is included with no
    // count to update here. It copies nothing; it stays valid after the return because kTabelas
    // has static storage duration, and callers can't change the rows through it because the
    // elements are const.
    return kTabelas;
}

} // namespace schema
