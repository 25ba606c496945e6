// National bases held as registry tables and the national reference and domain tables.
// Each column carries its type, its width for texts, the version that added it
// where the upgrade knows it, and the evidence behind the type and width.
// Texts are VARCHAR in WIN1252 so that values read back exactly as written.
#include "uSchema.h"
#include "uSchemaColunas.h"

namespace schema {

namespace {

// lprax048: national base of team professionals
const Coluna kLPRAX048[] = {
    {"cod_mun", Tipo::Texto, 6, "", "width: team lists reference files"},
    {"volk", Tipo::Texto, 7, "", "width: team lists reference files"},
    {"nome_fanta", Tipo::Texto, 60, "", "width: team lists reference files"},
    {"cod_cbo", Tipo::Texto, 6, "", "width: team lists reference files"},
    {"dt_desligamento", Tipo::Data, 0, "", "type: \"date or empty\" in the team professionals file"},
    {"cod_area", Tipo::Texto, 4, "", "width: team lists reference files"},
    {"seq_equipe", Tipo::Texto, 4, "", "width: team lists reference files"},
    {"cpf_prof", Tipo::Texto, 11, "", "width: the same column in the professional lists reference files"},
};

// lprax049: teaching-hospital certificates
const Coluna kLPRAX049[] = {
    {"volk", Tipo::Texto, 7, "", "width: establishment reference files"},
    {"portaria", Tipo::Texto, 60, "", "width: establishment reference files"},
    {"cmpt_inicial", Tipo::Texto, 6, "", "width: establishment reference files"},
    {"cmpt_final", Tipo::Texto, 6, "", "width: establishment reference files"},
    {"dt_lancamento", Tipo::Data, 0, "", "type: null when loaded from the certificate file"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
};

// lprax050: adhesions to the philanthropic-hospital programme
const Coluna kLPRAX050[] = {
    {"volk", Tipo::Texto, 7, "", "width: registry number, 7 digits in every layout"},
    {"portaria", Tipo::Texto, 60, "", "width: the same column in the establishment reference files"},
    {"cmpt_inicial", Tipo::Texto, 6, "", "width: competence YYYYMM"},
    {"cmpt_final", Tipo::Texto, 6, "", "width: competence YYYYMM"},
    {"dt_lancamento", Tipo::Data, 0, "", "type: null when loaded from the programme file"},
    {"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
};

// lprax057: validity base: status of each establishment per competence
const Coluna kLPRAX057[] = {
    {"volk", Tipo::Texto, 7, "", "width: establishment reference files"},
    {"cod_mun", Tipo::Texto, 6, "", "width: establishment reference files"},
    {"competencia", Tipo::Texto, 6, "", "width: establishment reference files"},
    {"cd_motivo_desab", Tipo::Texto, 2, "", "width: establishment reference files"},
    {"tp_gestao", Tipo::Texto, 1, "", "width: establishment reference files"},
    {"status_estab", Tipo::Texto, 1, "", "width: validity base file (1)"},
};

// lprax060: base of valid teams
const Coluna kLPRAX060[] = {
    {"cod_mun", Tipo::Texto, 6, "", "width: team lists reference files"},
    {"cod_area", Tipo::Texto, 4, "", "width: team lists reference files"},
    {"seq_equipe", Tipo::Texto, 8, "", "width: team lists reference files"},
    {"tp_equipe", Tipo::Texto, 2, "", "width: team lists reference files"},
    {"volk", Tipo::Texto, 7, "", "width: team lists reference files"},
    {"nome_fanta", Tipo::Texto, 60, "", "width: team lists reference files"},
    {"cd_segmento", Tipo::Texto, 2, "", "width: team lists reference files"},
    {"ds_segmento", Tipo::Texto, 60, "", "width: team lists reference files"},
    {"ds_area", Tipo::Texto, 60, "", "width: team lists reference files"},
};

// lprax061: base of outsourced service providers
const Coluna kLPRAX061[] = {
    {"cod_mun", Tipo::Texto, 6, "", "width: establishment reference files"},
    {"volk", Tipo::Texto, 7, "", "width: establishment reference files"},
    {"cod_caract", Tipo::Texto, 1, "", "width: the same column in the processing-file layout"},
    {"codservico", Tipo::Texto, 3, "", "width: establishment reference files"},
    {"cod_class", Tipo::Texto, 3, "", "width: establishment reference files"},
    {"nome_fanta", Tipo::Texto, 60, "", "width: establishment reference files"},
    {"d_ambwux", Tipo::Texto, 1, "", "width: establishment reference files"},
    {"d_hospwux", Tipo::Texto, 1, "", "width: establishment reference files"},
    // not in the import list:
    {"cnpj_cpf", Tipo::Texto, 14, "", "width: establishment reference files"},
    {"razao_social", Tipo::Texto, 60, "", "width: establishment reference files"},
    {"cod_banco", Tipo::Texto, 3, "", "width: establishment reference files"},
    {"num_agencia", Tipo::Texto, 5, "", "width: establishment reference files"},
    {"conta_corrente", Tipo::Texto, 14, "", "width: establishment reference files"},
};

// lprax062: base of cooperative members
const Coluna kLPRAX062[] = {
    {"cod_mun", Tipo::Texto, 6, "", "width: establishment reference files"},
    {"volk", Tipo::Texto, 7, "", "width: establishment reference files"},
    {"cod_cbo", Tipo::Texto, 6, "", "width: establishment reference files"},
    {"nome_fanta", Tipo::Texto, 60, "", "width: establishment reference files"},
};

// lprax063: health consortia: seat municipality and member municipalities
const Coluna kLPRAX063[] = {
    {"cod_mun_sede", Tipo::Texto, 6, "", "width: team lists reference files"},
    {"cod_mun_consorcio", Tipo::Texto, 6, "", "width: team lists reference files"},
    // not in the import list:
    {"nu_portaria", Tipo::Texto, 60, "", "width: team lists reference files"},
    {"cmpt_inicial", Tipo::Texto, 6, "", "width: team lists reference files"},
};

// lprax064: indigenous villages with their special sanitary district and base pole
const Coluna kLPRAX064[] = {
    {"ibge_municipio_aldeia", Tipo::Texto, 7, "", "width: a municipality code"},
    {"cd_aldeia", Tipo::Texto, 10, "", "chosen: village code"},
    {"aldeia", Tipo::Texto, 60, "", "chosen: a name (60)"},
    // not in the import list:
    {"ibge_municipio_dsei", Tipo::Texto, 7, "", "width: a municipality code"},
    {"codigo_dsei", Tipo::Texto, 10, "", "chosen: district code"},
    {"dsei", Tipo::Texto, 60, "", "chosen: a name (60)"},
    {"ibge_municipio_polo", Tipo::Texto, 7, "", "width: a municipality code"},
    {"codigo_polo", Tipo::Texto, 10, "", "chosen: base-pole code"},
    {"polo_base", Tipo::Texto, 60, "", "chosen: a name (60)"},
};

// nprax001: bed types
const Coluna kNPRAX001[] = {
    {"cod_leito", Tipo::Texto, 2, "", "width: two-digit bed code"},
    {"desc_leito", Tipo::Texto, 60, "", "chosen: a description (60)"},
    {"ind_leito", Tipo::Texto, 1, "", "chosen: one-character indicator"},
};

// nprax002: clientele kinds
const Coluna kNPRAX002[] = {
    {"cod_client", Tipo::Texto, 2, "", "width: the same column in the outpatient extract layout"},
    {"descricao", Tipo::Texto, 60, "", "width: outpatient extract layout, descriptions (60)"},
};

// nprax003: agreement kinds
const Coluna kNPRAX003[] = {
    {"cod_conven", Tipo::Texto, 2, "", "width: outpatient extract layout"},
    {"descricao", Tipo::Texto, 60, "", "width: outpatient extract layout"},
};

// nprax004: attendance types
const Coluna kNPRAX004[] = {
    {"codatprest", Tipo::Texto, 2, "", "width: the same column in the outpatient extract layout"},
    {"descricao", Tipo::Texto, 60, "", "width: outpatient extract layout, descriptions (60)"},
};

// nprax005: municipalities (and states)
const Coluna kNPRAX005[] = {
    {"cod_mun", Tipo::Texto, 7, "", "width: municipality, postal-code and legal-nature files, outpatient extract layout; widened to 7 to match the referring column"},
    {"nome_mun", Tipo::Texto, 60, "", "width: municipality, postal-code and legal-nature files, outpatient extract layout"},
    {"uf", Tipo::Texto, 2, "", "width: municipality, postal-code and legal-nature files, outpatient extract layout"},
    {"tp_cadastro", Tipo::Texto, 1, "", "width: municipality, postal-code and legal-nature files, outpatient extract layout"},
    {"tp_pleno_origem", Tipo::Texto, 1, "", "width: municipality, postal-code and legal-nature files, outpatient extract layout"},
    {"tp_pacto", Tipo::Texto, 1, "", "width: municipality, postal-code and legal-nature files, outpatient extract layout"},
    {"tp_envia", Tipo::Texto, 1, "", "width: municipality, postal-code and legal-nature files, outpatient extract layout"},
    {"tp_cib_vuj", Tipo::Texto, 1, "", "width: municipality, postal-code and legal-nature files, outpatient extract layout"},
    {"tp_envia_volk", Tipo::Texto, 1, "", "width: municipality, postal-code and legal-nature files, outpatient extract layout"},
    {"tp_mac", Tipo::Texto, 1, "", "width: municipality, postal-code and legal-nature files, outpatient extract layout"},
    {"populacao", Tipo::Inteiro, 0, "", "type: a count (population)"},
    {"densidade_demog", Tipo::Texto, 6, "", "width: municipality, postal-code and legal-nature files"},
    {"cmpt_ini_pacto", Tipo::Texto, 6, "", "width: municipality, postal-code and legal-nature files, outpatient extract layout"},
    {"cmpt_fim_pacto", Tipo::Texto, 6, "", "width: municipality, postal-code and legal-nature files, outpatient extract layout"},
    {"cmpt_ini_cib_vuj", Tipo::Texto, 6, "", "width: municipality, postal-code and legal-nature files, outpatient extract layout"},
    {"cmpt_fim_cib_vuj", Tipo::Texto, 6, "", "width: municipality, postal-code and legal-nature files, outpatient extract layout"},
    {"cmpt_ini_mac", Tipo::Texto, 6, "", "width: municipality, postal-code and legal-nature files, outpatient extract layout"},
    {"cmpt_ult_base_env", Tipo::Texto, 6, "", "width: municipality, postal-code and legal-nature files"},
};

// nprax006: administrative spheres
const Coluna kNPRAX006[] = {
    {"cod_esfadm", Tipo::Texto, 2, "", "width: the same column in the processing-file layout"},
    {"descricao", Tipo::Texto, 60, "", "width: outpatient extract layout, descriptions (60)"},
};

// nprax007: activities
const Coluna kNPRAX007[] = {
    {"cod_ativid", Tipo::Texto, 2, "", "width: as the establishment activity code (2)"},
    {"descricao", Tipo::Texto, 60, "", "width: outpatient extract layout, descriptions (60)"},
};

// nprax008: organisation natures
const Coluna kNPRAX008[] = {
    {"cod_natorg", Tipo::Texto, 2, "", "width: the same column in the processing-file layout"},
    {"descricao", Tipo::Texto, 60, "", "width: outpatient extract layout, descriptions (60)"},
};

// nprax009: hierarchy levels
const Coluna kNPRAX009[] = {
    {"codnivhier", Tipo::Texto, 2, "", "width: the same column in the processing-file layout"},
    {"descricao", Tipo::Texto, 60, "", "width: outpatient extract layout, descriptions (60)"},
};

// nprax010: establishment types
const Coluna kNPRAX010[] = {
    {"tp_unid_id", Tipo::Texto, 2, "", "width: the same column in the establishment reference files"},
    {"descricao", Tipo::Texto, 60, "", "width: outpatient extract layout, descriptions (60)"},
};

// nprax011: attendance shifts
const Coluna kNPRAX011[] = {
    {"cod_turnat", Tipo::Texto, 2, "", "width: the same column in the processing-file layout"},
    {"descricao", Tipo::Texto, 60, "", "width: outpatient extract layout, descriptions (60)"},
};

// nprax012: programmes and management levels
const Coluna kNPRAX012[] = {
    {"cod_prog", Tipo::Texto, 2, "", "width: the same column in the outpatient extract layout"},
    {"descricao", Tipo::Texto, 60, "", "width: outpatient extract layout, descriptions (60)"},
    {"tp_prog", Tipo::Texto, 1, "", "chosen: one-character programme kind"},
};

// nprax013: states
const Coluna kNPRAX013[] = {
    {"uf", Tipo::Texto, 2, "", "width: the same column in the municipality, postal-code and legal-nature files"},
    {"sigla", Tipo::Texto, 2, "", "width: two-letter state"},
    {"descricao", Tipo::Texto, 60, "", "width: outpatient extract layout, descriptions (60)"},
};

// nprax014: waste kinds
const Coluna kNPRAX014[] = {
    {"codrejeito", Tipo::Texto, 2, "", "chosen: two-digit waste code"},
    {"descricao", Tipo::Texto, 60, "", "width: outpatient extract layout, descriptions (60)"},
};

// nprax015: support services
const Coluna kNPRAX015[] = {
    {"codservico", Tipo::Texto, 3, "", "width: the same column in the establishment reference files"},
    {"descricao", Tipo::Texto, 60, "", "width: outpatient extract layout, descriptions (60)"},
};

// nprax016: service characteristics
const Coluna kNPRAX016[] = {
    {"cod_caract", Tipo::Texto, 1, "", "width: the same column in the processing-file layout"},
    {"descricao", Tipo::Texto, 60, "", "width: outpatient extract layout, descriptions (60)"},
};

// nprax017: committees
const Coluna kNPRAX017[] = {
    {"cod_comis", Tipo::Texto, 2, "", "chosen: two-digit committee code"},
    {"descricao", Tipo::Texto, 60, "", "width: outpatient extract layout, descriptions (60)"},
};

// nprax018: classifications of specialised services
const Coluna kNPRAX018[] = {
    {"codclaserv", Tipo::Texto, 3, "", "width: as the service class code (3)"},
    {"codservico", Tipo::Texto, 3, "", "width: the same column in the establishment reference files"},
    {"descricao", Tipo::Texto, 60, "", "width: outpatient extract layout, descriptions (60)"},
};

// nprax019: specialised services
const Coluna kNPRAX019[] = {
    {"codservico", Tipo::Texto, 3, "", "width: the same column in the establishment reference files"},
    {"descricao", Tipo::Texto, 60, "", "width: outpatient extract layout, descriptions (60)"},
};

// nprax020: installation sub-types
const Coluna kNPRAX020[] = {
    {"codsubtipo", Tipo::Texto, 3, "", "chosen: three-character installation sub-type"},
    {"descricao", Tipo::Texto, 60, "", "width: outpatient extract layout, descriptions (60)"},
};

// nprax021: physical installations
const Coluna kNPRAX021[] = {
    {"cod_instal", Tipo::Texto, 2, "", "width: outpatient extract layout (2)"},
    {"codsubtipo", Tipo::Texto, 3, "", "chosen: three-character installation sub-type"},
    {"descricao", Tipo::Texto, 60, "", "width: outpatient extract layout, descriptions (60)"},
    {"ind_tpinst", Tipo::Texto, 1, "", "chosen: one-character indicator"},
};

// nprax022: referable services
const Coluna kNPRAX022[] = {
    {"codservcom", Tipo::Texto, 2, "", "width: the same column in the outpatient extract layout"},
    {"indservcom", Tipo::Texto, 1, "", "width: the same column in the outpatient extract layout"},
    {"descricao", Tipo::Texto, 60, "", "width: outpatient extract layout, descriptions (60)"},
};

// nprax023: equipment
const Coluna kNPRAX023[] = {
    {"cod_equip", Tipo::Texto, 2, "", "chosen: two-digit equipment code"},
    {"descricao", Tipo::Texto, 60, "", "width: outpatient extract layout, descriptions (60)"},
    {"codtpequip", Tipo::Texto, 1, "", "chosen: one-character equipment type"},
};

// nprax024: nationalities
const Coluna kNPRAX024[] = {
    {"cod_nacio", Tipo::Texto, 3, "", "chosen: nationality code"},
    {"descricao", Tipo::Texto, 60, "", "width: outpatient extract layout, descriptions (60)"},
};

// nprax025: equipment types
const Coluna kNPRAX025[] = {
    {"codtpequip", Tipo::Texto, 1, "", "chosen: one-character equipment type"},
    {"descricao", Tipo::Texto, 60, "", "width: outpatient extract layout, descriptions (60)"},
};

// nprax026: occupations (CBO)
const Coluna kNPRAX026[] = {
    {"cod_cbo", Tipo::Texto, 6, "", "width: outpatient extract layout"},
    {"descricao", Tipo::Texto, 60, "", "width: outpatient extract layout"},
    {"indprofiss", Tipo::Texto, 1, "", "width: outpatient extract layout"},
    {"tp_cbo_saude", Tipo::Texto, 1, "", "width: outpatient extract layout"},
    {"st_cbo_regula", Tipo::Texto, 1, "", "width: \"S\" flag of a regulated occupation"},
};

// nprax027: professional councils
const Coluna kNPRAX027[] = {
    {"conselhoid", Tipo::Texto, 2, "", "width: the same column in the professional import file layout (other systems)"},
    {"descricao", Tipo::Texto, 60, "", "width: outpatient extract layout, descriptions (60)"},
};

// nprax028: attributes of indicators
const Coluna kNPRAX028[] = {
    {"cod_ind", Tipo::Texto, 3, "", "chosen: indicator code"},
    {"cod_atrib", Tipo::Texto, 3, "", "chosen: attribute code"},
    {"desc_atrib", Tipo::Texto, 60, "", "chosen: a description (60)"},
};

// nprax029: indicators
const Coluna kNPRAX029[] = {
    {"cod_ind", Tipo::Texto, 3, "", "chosen: indicator code"},
    {"descricao", Tipo::Texto, 60, "", "width: outpatient extract layout, descriptions (60)"},
};

// nprax030: return situations
const Coluna kNPRAX030[] = {
    {"codret", Tipo::Texto, 3, "", "chosen: return-situation code"},
    {"situacao", Tipo::Texto, 60, "", "chosen: a description (60)"},
};

// nprax031: schooling levels
const Coluna kNPRAX031[] = {
    {"codescolar", Tipo::Texto, 2, "", "width: the same column in the professional import file layout (other systems)"},
    {"descricao", Tipo::Texto, 60, "", "width: outpatient extract layout, descriptions (60)"},
};

// nprax032: certificate kinds
const Coluna kNPRAX032[] = {
    {"cod_certid", Tipo::Texto, 2, "", "width: the same column in the professional import file layout (other systems)"},
    {"descricao", Tipo::Texto, 60, "", "width: outpatient extract layout, descriptions (60)"},
};

// nprax033: issuing bodies of identity documents
const Coluna kNPRAX033[] = {
    {"codorgemis", Tipo::Texto, 2, "", "width: the same column in the professional import file layout (other systems)"},
    {"descricao", Tipo::Texto, 60, "", "width: outpatient extract layout, descriptions (60)"},
};

// nprax035: kinds of territorial view
const Coluna kNPRAX035[] = {
    {"tp_visao", Tipo::Inteiro, 0, "", "type: integer view kind"},
    {"descricao", Tipo::Texto, 60, "", "width: outpatient extract layout, descriptions (60)"},
    {"tp_pesq", Tipo::Texto, 1, "", "chosen: one-character search kind"},
};

// nprax036: countries
const Coluna kNPRAX036[] = {
    {"cd_pais", Tipo::Texto, 3, "", "width: country code, 3 characters"},
    {"ds_pais", Tipo::Texto, 60, "", "chosen: a description (60)"},
};

// nprax037: street types
const Coluna kNPRAX037[] = {
    {"cd_tp_logr", Tipo::Texto, 3, "", "width: street type code, 3 characters"},
    {"ds_tp_logr", Tipo::Texto, 60, "", "chosen: a description (60)"},
};

// nprax038: races and colours
const Coluna kNPRAX038[] = {
    {"cd_raca", Tipo::Texto, 2, "", "width: two-character code"},
    {"ds_raca", Tipo::Texto, 60, "", "chosen: a description (60)"},
};

// nprax040: hierarchy level of each specialised service
const Coluna kNPRAX040[] = {
    {"codservico", Tipo::Texto, 3, "", "width: the same column in the establishment reference files"},
    {"niv_hier", Tipo::Texto, 2, "", "width: as the hierarchy level code (2)"},
};

// nprax041: occupation activities allowed per service and classification
const Coluna kNPRAX041[] = {
    colunas::nprax041::cd_serv,
    colunas::nprax041::cd_class,
    colunas::nprax041::sequencial,
    colunas::nprax041::cd_ativ,
};

// nprax044: provider kinds by administrative sphere and tax retention
const Coluna kNPRAX044[] = {
    {"cd_prest", Tipo::Texto, 2, "", "chosen: provider kind code"},
    {"cod_esfadm", Tipo::Texto, 2, "", "width: the same column in the processing-file layout"},
    {"reten_trib", Tipo::Texto, 2, "", "width: the same column in the outpatient extract layout"},
    {"ds_prest", Tipo::Texto, 60, "", "chosen: a description (60)"},
};

// nprax045: schooling required per occupation
const Coluna kNPRAX045[] = {
    {"cod_cbo", Tipo::Texto, 6, "", "width: occupation code, 6 characters"},
    {"codescolar_mv", Tipo::Texto, 2, "", "width: as the schooling code (2)"},
};

// nprax046: team types
const Coluna kNPRAX046[] = {
    {"tp_equipe", Tipo::Texto, 2, "", "width: the same column in the team lists reference files"},
    {"ds_equipe", Tipo::Texto, 60, "", "chosen: a description (60)"},
    {"co_grupo_equipe", Tipo::Texto, 2, "", "chosen: team-type group code"},
};

// nprax047: kinds of differentiated workload
const Coluna kNPRAX047[] = {
    {"tp_chdifer", Tipo::Texto, 2, "", "width: codes \"01\" to \"09\""},
    {"ds_chdifer", Tipo::Texto, 60, "", "chosen: a description (60)"},
};

// nprax048: council codes required per occupation
const Coluna kNPRAX048[] = {
    {"cod_crm", Tipo::Texto, 2, "", "width: as the council code (2)"},
    {"cbo", Tipo::Texto, 6, "", "width: occupation code, 6 characters"},
    {"critica_cb", Tipo::Texto, 1, "", "chosen: one-character flag"},
};

// nprax049: reasons for disabling an establishment
const Coluna kNPRAX049[] = {
    {"cd_motivo_desab", Tipo::Texto, 2, "", "width: the same column in the establishment reference files"},
    {"ds_motivo_desab", Tipo::Texto, 60, "", "chosen: a description (60)"},
    {"tp_motivo_desab", Tipo::Texto, 1, "", "chosen: one-character kind"},
};

// nprax050: kinds of team deactivation
const Coluna kNPRAX050[] = {
    {"cd_tp_desativ", Tipo::Texto, 2, "", "width: the same column in the processing-file layout"},
    {"ds_tp_desativ", Tipo::Texto, 60, "", "chosen: a description (60)"},
};

// nprax051: habilitations
const Coluna kNPRAX051[] = {
    {"cd_habilitacao", Tipo::Texto, 4, "", "width: as the habilitation code of an establishment (4)"},
    {"ds_habilitacao", Tipo::Texto, 150, "", "chosen: a long description"},
    {"tp_habilitacao", Tipo::Texto, 1, "", "width: type \"1\" marks the items of the federal lists"},
    // not in the import list; the loaders and the habilitation checks read them:
    {"vigencia_ini", Tipo::Texto, 6, "", "width: the first competence (YYYYMM) in which the item may be granted; compared as text with competences"},
    {"vigencia_fim", Tipo::Texto, 6, "", "width: the last competence (YYYYMM) in which the item may be granted, empty while it still may; compared as text with competences"},
};

// nprax052: contractual rules
const Coluna kNPRAX052[] = {
    {"cd_regra", Tipo::Texto, 4, "", "width: as the rule code of an establishment (4)"},
    {"ds_regra", Tipo::Texto, 150, "", "chosen: a long description"},
    {"tp_regra", Tipo::Texto, 1, "", "width: type \"1\" marks the items of the federal lists"},
    // not in the import list; the loaders and the habilitation checks read them:
    {"vigencia_ini", Tipo::Texto, 6, "", "width: the first competence (YYYYMM) in which the item may be granted; compared as text with competences"},
    {"vigencia_fim", Tipo::Texto, 6, "", "width: the last competence (YYYYMM) in which the item may be granted, empty while it still may; compared as text with competences"},
};

// nprax053: reasons for deactivating a team
const Coluna kNPRAX053[] = {
    {"cd_motivo_desativ", Tipo::Texto, 2, "", "width: the same column in the processing-file layout"},
    {"ds_motivo_desativ", Tipo::Texto, 60, "", "chosen: a description (60)"},
};

// nprax054: management kinds
const Coluna kNPRAX054[] = {
    {"cd_gestao", Tipo::Texto, 4, "", "width: as the management code of an establishment (4)"},
    {"ds_gestao", Tipo::Texto, 150, "", "chosen: a long description"},
    {"tp_gestao", Tipo::Texto, 1, "", "width: one character (validity base file)"},
    // not in the import list; the loaders and the habilitation checks read them:
    {"vigencia_ini", Tipo::Texto, 6, "", "width: the first competence (YYYYMM) in which the item may be granted; compared as text with competences"},
    {"vigencia_fim", Tipo::Texto, 6, "", "width: the last competence (YYYYMM) in which the item may be granted, empty while it still may; compared as text with competences"},
};

// nprax055: establishment sub-types
const Coluna kNPRAX055[] = {
    {"tp_unid_id", Tipo::Texto, 2, "", "width: the same column in the establishment reference files"},
    {"cd_subtipo", Tipo::Texto, 3, "", "width: the same column in the emergency-service bases and vehicles files"},
    {"ds_subtipo", Tipo::Texto, 100, "", "chosen: a description"},
};

// nprax056: link kinds (first two characters of a link code)
const Coluna kNPRAX056[] = {
    {"cd_vinculacao", Tipo::Texto, 2, "", "width: first two characters of a link code"},
    {"ds_vinculacao", Tipo::Texto, 60, "", "chosen: a description (60)"},
    {"st_habilitado", Tipo::Texto, 1, "", "chosen: one-character flag"},
};

// nprax057: link types (characters 3-4)
const Coluna kNPRAX057[] = {
    {"cd_vinculacao", Tipo::Texto, 2, "", "width: first two characters of a link code"},
    {"tp_vinculo", Tipo::Texto, 2, "", "width: characters 3-4 of a link code"},
    {"ds_vinculo", Tipo::Texto, 60, "", "chosen: a description (60)"},
    {"st_habilitado", Tipo::Texto, 1, "", "chosen: one-character flag"},
};

// nprax058: link sub-types (characters 5-6) with the six-character link code
const Coluna kNPRAX058[] = {
    {"cd_vinculacao", Tipo::Texto, 2, "", "width: first two characters of a link code"},
    {"tp_vinculo", Tipo::Texto, 2, "", "width: characters 3-4 of a link code"},
    {"tp_subvinculo", Tipo::Texto, 2, "", "width: characters 5-6 of a link code"},
    {"ds_subvinculo", Tipo::Texto, 60, "", "chosen: a description (60)"},
    {"ind_vinc", Tipo::Texto, 6, "", "width: six-character link code"},
    {"st_habilitado", Tipo::Texto, 1, "", "chosen: one-character flag"},
    {"st_solicita_cnpj", Tipo::Texto, 1, "", "chosen: one-character flag"},
    // not in the import list:
    {"ds_conceito", Tipo::Texto, 255, "", "chosen: the concept text of a link type; read by the program beyond the listed columns"},
};

// nprax059: incentives
const Coluna kNPRAX059[] = {
    {"cd_integrawux", Tipo::Texto, 4, "", "width: as the programme code of an establishment (4)"},
    {"ds_integrawux", Tipo::Texto, 150, "", "chosen: a long description"},
    {"tp_integrawux", Tipo::Texto, 1, "", "width: type \"1\" marks the items of the federal lists"},
    // not in the import list; the loaders and the habilitation checks read them:
    {"vigencia_ini", Tipo::Texto, 6, "", "width: the first competence (YYYYMM) in which the item may be granted; compared as text with competences"},
    {"vigencia_fim", Tipo::Texto, 6, "", "width: the last competence (YYYYMM) in which the item may be granted, empty while it still may; compared as text with competences"},
};

// nprax061: reasons for ending a link
const Coluna kNPRAX061[] = {
    {"cd_motivo_deslig", Tipo::Texto, 2, "", "width: reason code, 2 characters in the link-end requests file"},
    {"ds_motivo_deslig", Tipo::Texto, 60, "", "chosen: a description (60)"},
};

// nprax068: professionals whose weekly workload exceeds 168 hours
const Coluna kNPRAX068[] = {
    {"cpf_prof", Tipo::Texto, 11, "", "width: professional lists reference files"},
};

// nprax069: programme adhesions
const Coluna kNPRAX069[] = {
    {"co_adesao", Tipo::Texto, 4, "", "width: item code, 4 characters in the federal list files"},
    {"ds_adesao", Tipo::Texto, 150, "", "chosen: a long description"},
    {"tp_adesao", Tipo::Texto, 1, "", "width: type \"1\" marks the items of the federal lists"},
};

// nprax070: ethnicities
const Coluna kNPRAX070[] = {
    {"co_etnia", Tipo::Texto, 3, "", "width: three-character code"},
    {"ds_etnia", Tipo::Texto, 60, "", "chosen: a description (60)"},
};

// nprax071: professionals with more than two public links
const Coluna kNPRAX071[] = {
    {"cpf_prof", Tipo::Texto, 11, "", "width: professional lists reference files, outpatient extract layout"},
    {"co_volk", Tipo::Texto, 7, "", "width: professional lists reference files"},
    {"no_fantasia", Tipo::Texto, 60, "", "width: professional lists reference files"},
    {"ind_vinculacao", Tipo::Texto, 6, "", "width: professional lists reference files"},
    {"co_cbo", Tipo::Texto, 6, "", "width: professional lists reference files"},
    {"co_esfera_administrativa", Tipo::Texto, 2, "", "width: professional lists reference files"},
    {"co_municipio_gestor", Tipo::Texto, 6, "", "width: professional lists reference files"},
    {"dt_entrada", Tipo::Data, 0, "", "type: \"date or empty\" in the professional lists"},
};

// nprax073: notifying establishments
const Coluna kNPRAX073[] = {
    {"volk", Tipo::Texto, 7, "", "width: establishment reference files"},
};

// nprax075: professionals with more than five private links
const Coluna kNPRAX075[] = {
    {"cpf_prof", Tipo::Texto, 11, "", "width: the same column in the professional lists reference files"},
    {"co_volk", Tipo::Texto, 7, "", "width: the same column in the professional lists reference files"},
    {"no_fantasia", Tipo::Texto, 60, "", "width: the same column in the professional lists reference files"},
    {"ind_vinculacao", Tipo::Texto, 6, "", "width: a link code"},
    {"co_cbo", Tipo::Texto, 6, "", "width: an occupation code"},
    {"co_esfera_administrativa", Tipo::Texto, 2, "", "width: the same column in the professional lists reference files"},
    {"co_municipio_gestor", Tipo::Texto, 6, "", "width: the same column in the professional lists reference files"},
    {"dt_entrada", Tipo::Data, 0, "", "type: \"date or empty\" in the professional lists"},
};

// nprax076: medical-council register of physicians
const Coluna kNPRAX076[] = {
    {"nu_crm", Tipo::Texto, 8, "", "width: professional lists reference files"},
    {"sg_uf_crm", Tipo::Texto, 2, "", "width: professional lists reference files"},
    {"ds_inscricao", Tipo::Texto, 20, "", "width: professional lists reference files"},
    {"no_medico", Tipo::Texto, 60, "", "width: professional lists reference files"},
    {"ds_situacao_orgao", Tipo::Texto, 20, "", "width: professional lists reference files"},
    {"nu_cpf", Tipo::Texto, 11, "", "width: the same column in the professional lists reference files"},
};

// nprax077: family-health professionals in more than three establishments
const Coluna kNPRAX077[] = {
    {"cpf_prof", Tipo::Texto, 11, "", "width: the same column in the professional lists reference files"},
    {"co_volk", Tipo::Texto, 7, "", "width: the same column in the professional lists reference files"},
    {"no_fantasia", Tipo::Texto, 60, "", "width: the same column in the professional lists reference files"},
    {"ind_vinculacao", Tipo::Texto, 6, "", "width: a link code"},
    {"co_cbo", Tipo::Texto, 6, "", "width: an occupation code"},
    {"co_esfera_administrativa", Tipo::Texto, 2, "", "width: the same column in the professional lists reference files"},
    {"co_municipio_gestor", Tipo::Texto, 6, "", "width: the same column in the professional lists reference files"},
    {"dt_entrada", Tipo::Data, 0, "", "type: \"date or empty\" in the professional lists"},
};

// nprax078: professionals with two public links
const Coluna kNPRAX078[] = {
    {"cpf_prof", Tipo::Texto, 11, "", "width: the same column in the professional lists reference files"},
    {"co_volk", Tipo::Texto, 7, "", "width: the same column in the professional lists reference files"},
    {"no_fantasia", Tipo::Texto, 60, "", "width: the same column in the professional lists reference files"},
    {"ind_vinculacao", Tipo::Texto, 6, "", "width: a link code"},
    {"co_cbo", Tipo::Texto, 6, "", "width: an occupation code"},
    {"co_esfera_administrativa", Tipo::Texto, 2, "", "width: the same column in the professional lists reference files"},
    {"co_municipio_gestor", Tipo::Texto, 6, "", "width: the same column in the professional lists reference files"},
    {"dt_entrada", Tipo::Data, 0, "", "type: \"date or empty\" in the professional lists"},
};

// nprax081: incentives and adhesions of municipalities
const Coluna kNPRAX081[] = {
    {"co_municipio", Tipo::Texto, 6, "", "width: municipality, postal-code and legal-nature files"},
    {"dt_portaria", Tipo::Texto, 10, "", "width: municipal incentives file, trimmed text (10)"},
    {"cmtp_inicio", Tipo::Texto, 6, "", "width: municipality, postal-code and legal-nature files"},
    {"cmtp_fim", Tipo::Texto, 6, "", "width: municipality, postal-code and legal-nature files"},
    {"co_incentivo", Tipo::Texto, 10, "", "width: municipality, postal-code and legal-nature files"},
    {"tp_incentivo", Tipo::Texto, 1, "", "width: municipality, postal-code and legal-nature files"},
    {"nu_portaria", Tipo::Texto, 100, "", "width: municipality, postal-code and legal-nature files"},
};

// nprax082: national base of establishments
const Coluna kNPRAX082[] = {
    {"volk", Tipo::Texto, 7, "", "width: establishment reference files"},
    {"nome_fanta", Tipo::Texto, 60, "", "width: establishment reference files"},
    {"cod_mun", Tipo::Texto, 6, "", "width: establishment reference files"},
    {"tp_wux_nao_wux", Tipo::Texto, 1, "", "width: establishment reference files"},
    {"tp_unid_id", Tipo::Texto, 2, "", "width: establishment reference files"},
};

// nprax083: decentralised bases of the mobile emergency service
const Coluna kNPRAX083[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: emergency-service bases and vehicles files"},
    {"seq_base", Tipo::Texto, 5, "", "width: emergency-service bases and vehicles files"},
    {"ds_base", Tipo::Texto, 60, "", "width: emergency-service bases and vehicles files"},
    {"cd_subtipo", Tipo::Texto, 3, "", "width: emergency-service bases and vehicles files"},
    {"cd_tp_logr", Tipo::Texto, 3, "", "width: emergency-service bases and vehicles files"},
    {"logradouro", Tipo::Texto, 60, "", "width: emergency-service bases and vehicles files"},
    {"numero", Tipo::Texto, 10, "", "width: emergency-service bases and vehicles files"},
    {"complemento", Tipo::Texto, 60, "", "width: emergency-service bases and vehicles files"},
    {"bairro", Tipo::Texto, 60, "", "width: emergency-service bases and vehicles files"},
    {"cod_cep", Tipo::Texto, 8, "", "width: emergency-service bases and vehicles files"},
    {"cod_mun", Tipo::Texto, 7, "", "width: emergency-service bases and vehicles files"},
    {"ddd_tel", Tipo::Texto, 3, "", "width: emergency-service bases and vehicles files"},
    {"telefone", Tipo::Texto, 40, "", "width: emergency-service bases and vehicles files"},
    {"ddd_fax", Tipo::Texto, 3, "", "width: emergency-service bases and vehicles files"},
    {"fax", Tipo::Texto, 40, "", "width: emergency-service bases and vehicles files"},
    {"no_url", Tipo::Texto, 60, "", "width: emergency-service bases and vehicles files"},
    {"e_mail", Tipo::Texto, 60, "", "width: emergency-service bases and vehicles files"},
    {"data_ativ", Tipo::Texto, 10, "", "width: emergency-service bases file, text as cut"},
    {"data_desativ", Tipo::Texto, 10, "", "width: emergency-service bases file, text as cut"},
};

// nprax084: vehicles of the mobile emergency service
const Coluna kNPRAX084[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: emergency-service bases and vehicles files"},
    {"unidade_id_central", Tipo::Texto, 31, "", "width: emergency-service bases and vehicles files"},
    {"seq_base_central", Tipo::Texto, 5, "", "width: emergency-service bases and vehicles files"},
    {"co_placa", Tipo::Texto, 7, "", "width: emergency-service bases and vehicles files"},
    {"nu_chassi", Tipo::Texto, 30, "", "width: emergency-service bases and vehicles files"},
    {"data_ativ", Tipo::Texto, 10, "", "width: emergency-service vehicles file, text as cut"},
    {"data_desativ", Tipo::Texto, 10, "", "width: emergency-service vehicles file, text as cut"},
    {"co_desativ", Tipo::Texto, 3, "", "width: emergency-service bases and vehicles files"},
    {"co_prefixo_aeronave", Tipo::Texto, 10, "", "width: emergency-service bases and vehicles files"},
    {"nu_embarca_marinha", Tipo::Texto, 10, "", "width: emergency-service bases and vehicles files"},
};

// nprax086: legal nature of each CNPJ
const Coluna kNPRAX086[] = {
    {"nu_cnpj", Tipo::Texto, 14, "", "width: municipality, postal-code and legal-nature files"},
    {"co_natureza_jur", Tipo::Texto, 4, "", "width: municipality, postal-code and legal-nature files"},
    {"co_esfera_adm", Tipo::Texto, 2, "", "width: municipality, postal-code and legal-nature files"},
};

// nprax087: non-governmental organisations
const Coluna kNPRAX087[] = {
    {"nu_cnpj_ong", Tipo::Texto, 14, "", "width: municipality, postal-code and legal-nature files"},
    {"no_fantasia_ong", Tipo::Texto, 60, "", "width: municipality, postal-code and legal-nature files"},
    {"no_razao_social_ong", Tipo::Texto, 100, "", "width: municipality, postal-code and legal-nature files"},
};

// nprax088: reference psychosocial centres with their professionals
const Coluna kNPRAX088[] = {
    {"volk", Tipo::Texto, 7, "", "width: establishment reference files"},
    {"co_unidade", Tipo::Texto, 31, "", "width: establishment reference files"},
    {"nome_fanta", Tipo::Texto, 60, "", "width: establishment reference files"},
    {"cod_mun", Tipo::Texto, 6, "", "width: establishment reference files"},
    {"tp_unidade", Tipo::Texto, 2, "", "width: establishment reference files"},
    {"co_profissional_wux", Tipo::Texto, 16, "", "width: establishment reference files"},
    {"tp_wux_nao_wux", Tipo::Texto, 1, "", "width: establishment reference files"},
    {"ind_vinculacao", Tipo::Texto, 6, "", "width: establishment reference files"},
    {"no_profissional", Tipo::Texto, 60, "", "width: establishment reference files"},
    {"co_cpf", Tipo::Texto, 11, "", "width: establishment reference files"},
    {"co_cns", Tipo::Texto, 15, "", "width: establishment reference files"},
    {"no_email", Tipo::Texto, 80, "", "width: establishment reference files"},
    {"nu_telefone", Tipo::Texto, 40, "", "width: establishment reference files"},
    {"co_cbo", Tipo::Texto, 6, "", "width: establishment reference files"},
    {"ch_total", Tipo::Texto, 2, "", "width: reference psychosocial centres file (2)"},
};

// nprax089: professionals of the PROVAB programme
const Coluna kNPRAX089[] = {
    {"nu_cpf", Tipo::Texto, 11, "", "width: professional lists reference files"},
    {"co_municipio", Tipo::Texto, 6, "", "width: professional lists reference files"},
    {"dt_adesao", Tipo::Texto, 10, "", "width: professional lists, text as cut (10)"},
    {"perfil", Tipo::Texto, 30, "", "width: professional lists reference files"},
};

// nprax096: professionals of the Mais Médicos programme
const Coluna kNPRAX096[] = {
    {"nu_cpf", Tipo::Texto, 11, "", "width: the same column in the professional lists reference files"},
    {"co_municipio", Tipo::Texto, 7, "", "width: a municipality code"},
    {"dt_adesao", Tipo::Texto, 10, "", "width: professional lists, text as cut (10)"},
    {"perfil", Tipo::Texto, 30, "", "width: the same column in the professional lists reference files"},
};

// nprax097: allocations of the Mais Médicos programme
const Coluna kNPRAX097[] = {
    {"co_volk", Tipo::Texto, 7, "", "width: professional lists reference files"},
    {"co_municipio", Tipo::Texto, 6, "", "width: professional lists reference files"},
    {"co_area", Tipo::Texto, 4, "", "width: professional lists reference files"},
    {"co_criterio_lotacao", Tipo::Texto, 1, "", "width: professional lists reference files"},
    {"co_equipe", Tipo::Texto, 10, "", "width: professional lists reference files"},
};

// nprax099: evaluation kinds
const Coluna kNPRAX099[] = {
    {"co_avaliacao", Tipo::Texto, 2, "", "width: codes \"01\" and \"02\""},
    {"ds_avaliacao", Tipo::Texto, 60, "", "chosen: a description (60)"},
};

// nprax100: evaluation classifications
const Coluna kNPRAX100[] = {
    {"co_avaliacao", Tipo::Texto, 2, "", "width: codes \"01\" and \"02\""},
    {"co_classificacao", Tipo::Texto, 2, "", "width: codes \"01\" to \"04\""},
    {"ds_classificacao", Tipo::Texto, 60, "", "chosen: a description (60)"},
};

// nprax101: contract administrators
const Coluna kNPRAX101[] = {
    {"nu_cnpj_adm", Tipo::Texto, 14, "", "width: establishment reference files"},
    {"no_empresarial", Tipo::Texto, 60, "", "width: establishment reference files"},
    {"no_logradouro", Tipo::Texto, 60, "", "width: establishment reference files"},
    {"nu_logradouro", Tipo::Texto, 10, "", "width: establishment reference files"},
    {"no_bairro", Tipo::Texto, 60, "", "width: establishment reference files"},
    {"co_municipio", Tipo::Texto, 7, "", "width: establishment reference files"},
    {"co_ddd_tel", Tipo::Texto, 3, "", "width: establishment reference files"},
    {"nu_telefone", Tipo::Texto, 40, "", "width: establishment reference files"},
    {"co_ddd_fax", Tipo::Texto, 3, "", "width: establishment reference files"},
    {"nu_fax", Tipo::Texto, 40, "", "width: establishment reference files"},
    {"co_natureza_jur", Tipo::Texto, 4, "", "width: establishment reference files"},
};

// nprax103: exception rules of link types by legal nature
const Coluna kNPRAX103[] = {
    {"co_vinculo", Tipo::Texto, 6, "", "width: a link code"},
    {"tp_exceto", Tipo::Texto, 1, "", "chosen: one-character kind"},
    {"co_grupo_n", Tipo::Texto, 4, "", "chosen: legal-nature group code"},
};

// nprax104: national requests to end professionals' links
const Coluna kNPRAX104[] = {
    {"nu_seq_desliga", Tipo::Texto, 10, "", "width: professional lists reference files"},
    {"prof_id", Tipo::Texto, 16, "", "width: professional lists reference files"},
    {"cod_cbo", Tipo::Texto, 6, "", "width: professional lists reference files"},
    {"unidade_id", Tipo::Texto, 31, "", "width: professional lists reference files"},
    {"ind_vinc", Tipo::Texto, 6, "", "width: professional lists reference files"},
    {"tp_wux_nao_wux", Tipo::Texto, 1, "", "width: professional lists reference files"},
    {"dt_desligamento", Tipo::Data, 0, "", "type: \"date or empty\" in the link-end requests file"},
    {"dt_cadastro", Tipo::Data, 0, "", "type: \"date or empty\" in the link-end requests file"},
    {"ds_justificativa", Tipo::Texto, 256, "", "width: professional lists reference files"},
    {"co_motivo_deslig", Tipo::Texto, 2, "", "width: professional lists reference files"},
};

// One row per table, tying its name to its group, history mode and column array. Where the number
// is not zero, it counts the leading columns in the import list, so array order matters: lprax061
// has 13 columns and 8 here, which stops after d_hospwux and leaves cnpj_cpf to conta_corrente
// outside. A column inserted among those first 8 would push d_hospwux out unless the number grows
// too. Zero does not mean every column is imported, as nprax051 shows. The column lists in the
// strings are plain text the compiler cannot check, so renaming a column means editing them here
// as well.
const Tabela kTabelas[] = {
    {"lprax048", Grupo::BaseNacional, Historico::Nenhum, kLPRAX048, 0, "", nullptr, ""},
    {"lprax049", Grupo::BaseNacional, Historico::Nenhum, kLPRAX049, 0, "", nullptr, ""},
    {"lprax050", Grupo::BaseNacional, Historico::Nenhum, kLPRAX050, 0, "", nullptr, ""},
    {"lprax057", Grupo::BaseNacional, Historico::Nenhum, kLPRAX057, 6, "volk, cod_mun, competencia", "volk, cod_mun, competencia", ""},
    {"lprax060", Grupo::BaseNacional, Historico::Nenhum, kLPRAX060, 9, "", "cod_mun, cod_area, seq_equipe", ""},
    {"lprax061", Grupo::BaseNacional, Historico::Nenhum, kLPRAX061, 8, "", "cod_mun, volk, cod_caract, codservico, cod_class", ""},
    {"lprax062", Grupo::BaseNacional, Historico::CopiaReferencia, kLPRAX062, 4, "", "cod_mun, volk, cod_cbo", ""},
    {"lprax063", Grupo::BaseNacional, Historico::Nenhum, kLPRAX063, 2, "", "cod_mun_sede, cod_mun_consorcio", ""},
    {"lprax064", Grupo::BaseNacional, Historico::Nenhum, kLPRAX064, 3, "cd_aldeia", "ibge_municipio_dsei, codigo_dsei, dsei, ibge_municipio_polo, codigo_polo, polo_base, ibge_municipio_aldeia, cd_aldeia, aldeia", ""},
    {"nprax001", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX001, 0, "cod_leito", nullptr, ""},
    {"nprax002", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX002, 0, "cod_client", nullptr, ""},
    {"nprax003", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX003, 0, "cod_conven", nullptr, ""},
    {"nprax004", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX004, 0, "codatprest", nullptr, ""},
    {"nprax005", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX005, 0, "cod_mun", nullptr, ""},
    {"nprax006", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX006, 0, "cod_esfadm", nullptr, ""},
    {"nprax007", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX007, 0, "cod_ativid", nullptr, ""},
    {"nprax008", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX008, 0, "cod_natorg", nullptr, ""},
    {"nprax009", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX009, 0, "codnivhier", nullptr, ""},
    {"nprax010", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX010, 0, "tp_unid_id", nullptr, ""},
    {"nprax011", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX011, 0, "cod_turnat", nullptr, ""},
    {"nprax012", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX012, 0, "cod_prog", nullptr, ""},
    {"nprax013", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX013, 0, "uf", nullptr, ""},
    {"nprax014", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX014, 0, "codrejeito", nullptr, ""},
    {"nprax015", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX015, 0, "codservico", nullptr, ""},
    {"nprax016", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX016, 0, "cod_caract", nullptr, ""},
    {"nprax017", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX017, 0, "cod_comis", nullptr, ""},
    {"nprax018", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX018, 0, "codclaserv, codservico", nullptr, ""},
    {"nprax019", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX019, 0, "codservico", nullptr, ""},
    {"nprax020", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX020, 0, "codsubtipo", nullptr, ""},
    {"nprax021", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX021, 0, "cod_instal", nullptr, ""},
    {"nprax022", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX022, 0, "codservcom, indservcom", nullptr, ""},
    {"nprax023", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX023, 0, "cod_equip, codtpequip", nullptr, ""},
    {"nprax024", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX024, 0, "cod_nacio", nullptr, ""},
    {"nprax025", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX025, 0, "codtpequip", nullptr, ""},
    {"nprax026", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX026, 0, "cod_cbo", nullptr, ""},
    {"nprax027", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX027, 0, "conselhoid", nullptr, ""},
    {"nprax028", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX028, 0, "cod_ind, cod_atrib", nullptr, ""},
    {"nprax029", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX029, 0, "cod_ind", nullptr, ""},
    {"nprax030", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX030, 0, "codret", nullptr, ""},
    {"nprax031", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX031, 0, "codescolar", nullptr, ""},
    {"nprax032", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX032, 0, "cod_certid", nullptr, ""},
    {"nprax033", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX033, 0, "codorgemis", nullptr, ""},
    {"nprax035", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX035, 0, "tp_visao", nullptr, ""},
    {"nprax036", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX036, 0, "cd_pais", nullptr, ""},
    {"nprax037", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX037, 0, "cd_tp_logr", nullptr, ""},
    {"nprax038", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX038, 0, "cd_raca", nullptr, ""},
    {"nprax040", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX040, 0, "", nullptr, ""},
    {"nprax041", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX041, 0, "", nullptr, ""},
    {"nprax044", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX044, 0, "", nullptr, ""},
    {"nprax045", Grupo::Referencia, Historico::Nenhum, kNPRAX045, 0, "", nullptr, ""},
    {"nprax046", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX046, 0, "tp_equipe", nullptr, ""},
    {"nprax047", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX047, 0, "tp_chdifer", nullptr, ""},
    {"nprax048", Grupo::Referencia, Historico::Nenhum, kNPRAX048, 0, "", nullptr, ""},
    {"nprax049", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX049, 0, "cd_motivo_desab", nullptr, ""},
    {"nprax050", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX050, 0, "cd_tp_desativ", nullptr, ""},
    {"nprax051", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX051, 0, "cd_habilitacao", nullptr, ""},
    {"nprax052", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX052, 0, "cd_regra", nullptr, ""},
    {"nprax053", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX053, 0, "cd_motivo_desativ", nullptr, ""},
    {"nprax054", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX054, 0, "cd_gestao", nullptr, ""},
    {"nprax055", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX055, 0, "tp_unid_id, cd_subtipo", nullptr, ""},
    {"nprax056", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX056, 0, "cd_vinculacao", nullptr, ""},
    {"nprax057", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX057, 0, "cd_vinculacao, tp_vinculo", nullptr, ""},
    {"nprax058", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX058, 0, "ind_vinc", nullptr, ""},
    {"nprax059", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX059, 0, "cd_integrawux", nullptr, ""},
    {"nprax061", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX061, 0, "cd_motivo_deslig", nullptr, ""},
    {"nprax068", Grupo::Referencia, Historico::Nenhum, kNPRAX068, 0, "", nullptr, ""},
    {"nprax069", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX069, 0, "co_adesao", nullptr, ""},
    {"nprax070", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX070, 0, "co_etnia", nullptr, ""},
    {"nprax071", Grupo::Referencia, Historico::Nenhum, kNPRAX071, 0, "", nullptr, ""},
    {"nprax073", Grupo::Referencia, Historico::Nenhum, kNPRAX073, 0, "", nullptr, ""},
    {"nprax075", Grupo::Referencia, Historico::Nenhum, kNPRAX075, 0, "", nullptr, ""},
    {"nprax076", Grupo::Referencia, Historico::Nenhum, kNPRAX076, 0, "", nullptr, ""},
    {"nprax077", Grupo::Referencia, Historico::Nenhum, kNPRAX077, 0, "", nullptr, ""},
    {"nprax078", Grupo::Referencia, Historico::Nenhum, kNPRAX078, 0, "", nullptr, ""},
    {"nprax081", Grupo::Referencia, Historico::Nenhum, kNPRAX081, 0, "", nullptr, ""},
    {"nprax082", Grupo::Referencia, Historico::Nenhum, kNPRAX082, 0, "", nullptr, ""},
    {"nprax083", Grupo::Referencia, Historico::Nenhum, kNPRAX083, 0, "", nullptr, ""},
    {"nprax084", Grupo::Referencia, Historico::Nenhum, kNPRAX084, 0, "", nullptr, ""},
    {"nprax086", Grupo::Referencia, Historico::Nenhum, kNPRAX086, 0, "", nullptr, ""},
    {"nprax087", Grupo::Referencia, Historico::Nenhum, kNPRAX087, 0, "", nullptr, ""},
    {"nprax088", Grupo::Referencia, Historico::Nenhum, kNPRAX088, 0, "", nullptr, ""},
    {"nprax089", Grupo::Referencia, Historico::Nenhum, kNPRAX089, 0, "", nullptr, ""},
    {"nprax096", Grupo::Referencia, Historico::Nenhum, kNPRAX096, 0, "", nullptr, ""},
    {"nprax097", Grupo::Referencia, Historico::Nenhum, kNPRAX097, 0, "", nullptr, ""},
    {"nprax099", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX099, 0, "co_avaliacao", nullptr, ""},
    {"nprax100", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX100, 0, "co_avaliacao, co_classificacao", nullptr, ""},
    {"nprax101", Grupo::Referencia, Historico::CopiaReferencia, kNPRAX101, 0, "nu_cnpj_adm", nullptr, ""},
    {"nprax103", Grupo::Referencia, Historico::Nenhum, kNPRAX103, 0, "co_vinculo, tp_exceto, co_grupo_n", nullptr, ""},
    {"nprax104", Grupo::Referencia, Historico::Nenhum, kNPRAX104, 0, "", nullptr, ""},
};

} // namespace

// Gives code outside this file its way to the rows above, since the unnamed namespace keeps
// kTabelas and the column arrays private to this file. The result is a view and not a copy: it
// points at constant data with static storage, so callers may keep it while the program runs, must
// not free it and cannot change the rows through it. Rows come in the order written, the lprax
// tables first and then the nprax ones.
std::span<const Tabela> TabelasReferencia()
{
    // The array converts to a span that takes its length from the array type, so a row added to or
    // removed from kTabelas changes the size callers see with no count to update here. The
    // conversion is sound because kTabelas outlives the call; a local array returned this way
    // would leave the span dangling.
    return kTabelas;
}

} // namespace schema
