// Territorial views, control, work and user tables, the tables that the program
// only reads, the conversion tables of the upgrade and the postal-code table.
// Each column carries its type, its width for texts, the version that added it
// where the upgrade knows it, and the evidence behind the type and width.
// Texts are VARCHAR in WIN1252 so that values read back exactly as written.
#include "uSchema.h"
#include "uSchemaColunas.h"

namespace schema {

namespace {

using colunas::NaCopia;

// gprax001: territorial views
const Coluna kGPRAX001[] = {
    {"cod_visao", Tipo::Inteiro, 0, "", "type: integer key of a territorial view"},
    {"descricao", Tipo::Texto, 60, "", "width: the territorial view editor accepts 60"},
    {"tp_visao", Tipo::Inteiro, 0, "", "type: integer view kind"},
};

// gprax002: composition of a territorial view
const Coluna kGPRAX002[] = {
    {"cod_visao", Tipo::Inteiro, 0, "", "type: integer key of a territorial view"},
    {"cod_compos", Tipo::Texto, 31, "", "chosen: a member code, up to an establishment key"},
};

// gprax003: establishments of the territorial views (named only by its key and index)
const Coluna kGPRAX003[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: establishment key, 31 characters in every layout"},
};

// cprax000: database version and station flags (one row)
const Coluna kCPRAX000[] = {
    {"versao", Tipo::Texto, 10, "", "width: version text \"3.1.70\""},
    {"versao_ant", Tipo::Texto, 10, "", "width: version text"},
    {"dt_versao", Tipo::Texto, LarguraColunaCifrada(10), "", "enciphered: the version date \"dd/mm/yyyy\""},
    {"dt_ultima_atu_sist", Tipo::Texto, LarguraColunaCifrada(10), "", "enciphered: the date of the last use \"dd/mm/yyyy\""},
    // not in the import list:
    {"fl_leu_msg_versao", Tipo::Texto, 1, "", "width: \"S\" flag"},
    {"dt_ultimo_informe", Tipo::Texto, 30, "", "type: text of the date and time in the station's formats"},
    {"fl_exigir_consistencia", Tipo::Texto, 1, "", "width: \"S\" or \"N\""},
};

// cprax001: catalogue of national reference files with their last update
const Coluna kCPRAX001[] = {
    {"codigo_arquivo", Tipo::Texto, 2, "", "width: two-digit file code"},
    {"nome_arquivo", Tipo::Texto, 60, "", "chosen: a name (60)"},
    {"periodicidade", Tipo::Inteiro, 0, "", "type: days, integer"},
    {"dt_ultima_atualizacao", Tipo::Texto, LarguraColunaCifrada(19), "", "enciphered: a date, or a date and time \"dd/mm/yyyy hh:nn:ss\""},
    {"cmpt_ultima_atualizacao", Tipo::Texto, LarguraColunaCifrada(6), "", "enciphered: a competence YYYYMM"},
};

// tprax002: log of uses of the history consultation
const Coluna kTPRAX002[] = {
    {"cod_mun_gestor", Tipo::Texto, 7, "", "width: a municipality code"},
    {"volk_consulta", Tipo::Texto, 7, "", "width: a registry number"},
    {"comp_consulta", Tipo::Texto, 6, "", "width: competence YYYYMM"},
    {"dt_hr_consulta", Tipo::DataHora, 0, "", "type: date and time to the second"},
    {"nu_versao", Tipo::Texto, 10, "", "width: program version \"3.1.70\""},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
};

// tprax004: master health-card number of each professional
const Coluna kTPRAX004[] = {
    {"prof_id", Tipo::Texto, 16, "", "width: professional key, CPF padded to 16"},
    {"co_cns_master", Tipo::Texto, 15, "", "width: health-card number, 15 in the professional lists"},
};

// Columns of trprax02 that trprax05 repeats
namespace trprax02 {
    constexpr Coluna unidade_id{"unidade_id", Tipo::Texto, 31, "", "width: establishment key, 31 characters in every layout"};
    constexpr Coluna nome_mod{"nome_mod", Tipo::Texto, 60, "", "width: consistency report field (60)"};
    constexpr Coluna campo{"campo", Tipo::Texto, 60, "", "width: consistency report field (60)"};
    constexpr Coluna ocorrencia{"ocorrencia", Tipo::Texto, 5, "", "width: consistency report field (5)"};
    constexpr Coluna identifica{"identifica", Tipo::Texto, 60, "", "width: only the first 60 characters are stored"};
    constexpr Coluna unidade_no{"unidade_no", Tipo::Texto, 31, "", "chosen: a professional or establishment key"};
} // namespace trprax02

// trprax02: criticisms found by the consistency checks, one row per occurrence
const Coluna kTRPRAX02[] = {
    trprax02::unidade_id,
    trprax02::nome_mod,
    trprax02::campo,
    {"status", Tipo::Texto, 31, "", "width: team key cod_mun, cod_area and seq_equipe joined"},
    trprax02::ocorrencia,
    trprax02::identifica,
    trprax02::unidade_no,
};

// trprax05: warnings found by the warnings checks, one row per occurrence
const Coluna kTRPRAX05[] = {
    trprax02::unidade_id,
    trprax02::nome_mod,
    trprax02::campo,
    {"status", Tipo::Texto, 31, "", "width: as the criticism table"},
    trprax02::ocorrencia,
    trprax02::identifica,
    trprax02::unidade_no,
};

// trprax07: work rows of the habilitations import
const Coluna kTRPRAX07[] = {
    {"volk", Tipo::Texto, 7, "", "width: federal programme list files"},
    {"co_habilitacao", Tipo::Texto, 4, "", "width: federal programme list files"},
    {"cmpt_inicial", Tipo::Texto, 6, "", "width: federal programme list files"},
    {"cmpt_final", Tipo::Texto, 6, "", "width: federal programme list files"},
    {"nu_portaria", Tipo::Texto, 50, "", "width: federal programme list files"},
    {"qt_leitos", Tipo::Inteiro, 0, "", "type: integer in the habilitation files"},
};

// trprax08: work rows of the contractual-rules import
const Coluna kTRPRAX08[] = {
    {"volk", Tipo::Texto, 7, "", "width: federal programme list files"},
    {"co_regra", Tipo::Texto, 4, "", "width: federal programme list files"},
    {"cmpt_inicial", Tipo::Texto, 6, "", "width: federal programme list files"},
    {"cmpt_final", Tipo::Texto, 6, "", "width: federal programme list files"},
    {"nu_portaria", Tipo::Texto, 50, "", "width: federal programme list files"},
};

// trprax09: inconsistencies of the last import from other systems
const Coluna kTRPRAX09[] = {
    {"tipodetalhe", Tipo::Texto, 1, "", "width: record type of the import line"},
    {"detalhe1", Tipo::Texto, 80, "", "chosen: CPF and name of the professional"},
    {"detalhe2", Tipo::Texto, 255, "", "chosen: reason text of a rejected record"},
};

// AcessosUsuario: access codes of each user (stored enciphered)
const Coluna kACESSOSUSUARIO[] = {
    {"a", Tipo::Texto, LarguraColunaCifrada(12), "", "enciphered: a user login name (at most 12 characters), as usuarios.a"},
    {"b", Tipo::Texto, LarguraColunaCifrada(7), "", "enciphered: a seven-digit function code"},
};

// BloqueioFuncoes: which function blocks which (named only by its keys and index)
const Coluna kBLOQUEIOFUNCOES[] = {
    {"cdfuncao", Tipo::Inteiro, 0, "", "type: seven-digit function code held as an integer"},
    {"cdfuncaobloqueada", Tipo::Inteiro, 0, "", "type: function code, as the lock table's key"},
};

// HistoricoOpUsuario: log of user operations (stored enciphered)
const Coluna kHISTORICOOPUSUARIO[] = {
    {"tpop", Tipo::Inteiro, 0, "", "type: function code of the operation, an integer"},
    {"dtop", Tipo::Data, 0, "", "type: the current date"},
    {"dsop", Tipo::Texto, LarguraColunaCifrada(175), "", "enciphered: free description of the operation, up to 175 characters"},
    {"maquina", Tipo::Texto, LarguraColunaCifrada(8), "", "enciphered: the eight-character station key"},
    {"usuario", Tipo::Texto, LarguraColunaCifrada(12), "", "enciphered: a user login name (at most 12 characters)"},
    {"inicio", Tipo::Texto, LarguraColunaCifrada(19), "", "enciphered: date and time \"dd/mm/yyyy hh:nn:ss\""},
    {"termino", Tipo::Texto, LarguraColunaCifrada(19), "", "enciphered: date and time \"dd/mm/yyyy hh:nn:ss\""},
    {"infoadicional", Tipo::Texto, LarguraColunaCifrada(175), "", "enciphered: free additional text, up to 175 characters"},
};

// LogConsist: consistency markers and the lock row of a station running the consistency library
const Coluna kLOGCONSIST[] = {
    {"versao", Tipo::Texto, LarguraColunaCifrada(11), "", "enciphered: a marker, \"A\" and a version text of up to 10 characters; or the station key, plain"},
    {"data", Tipo::Data, 0, "", "type: date given as a \"mm/dd/yyyy\" literal"},
};

// mensagem: message table of the consistency library
const Coluna kMENSAGEM[] = {
    {"cod_mens", Tipo::Texto, 4, "", "width: four-digit message code"},
    {"mensagem", Tipo::Texto, 60, "", "width: short text of at most 60 characters"},
    // not in the import list:
    {"descricao", Tipo::Texto, 151, "", "width: long text of up to 151 characters; read by the program beyond the listed columns"},
};

// PRAXGEST: the manager that runs the installation (one row)
const Coluna kPRAXGEST[] = {
    colunas::praxgest::sigla_est,
    colunas::praxgest::cod_mun,
    colunas::praxgest::regiao,
    colunas::praxgest::distrito,
    colunas::praxgest::cnpjzoqwux,
    colunas::praxgest::nomegestor,
    {"logradouro", Tipo::Texto, 60, "", "width: manager set-up wizard, Logradouro (60)"},
    {"complement", Tipo::Texto, 60, "", "width: manager set-up wizard, Complemento (60)"},
    {"numero", Tipo::Texto, 10, "", "width: manager set-up wizard, Numero (10)"},
    {"bairro", Tipo::Texto, 60, "", "width: manager set-up wizard, Bairro (60)"},
    colunas::praxgest::cep,
    {"telefone", Tipo::Texto, 40, "", "width: manager set-up wizard, Telefone (40)"},
    {"fax", Tipo::Texto, 40, "", "width: manager set-up wizard, Fax (40)"},
    colunas::praxgest::email,
    colunas::praxgest::indgestor,
    colunas::praxgest::indcadastr,
    colunas::praxgest::indexporta,
    colunas::praxgest::email_gest,
    colunas::praxgest::prefixomaq,
    colunas::praxgest::n_maquina,
    colunas::praxgest::indtipocad,
    colunas::praxgest::responsavel,
};

// SemaforoFuncoes: function locks: one row per running exclusive function
const Coluna kSEMAFOROFUNCOES[] = {
    {"CdFuncao", Tipo::Inteiro, 0, "", "type: seven-digit function code held as an integer"},
    {"Usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
    {"DtBloqueio", Tipo::Data, 0, "", "type: the date the lock was taken"},
};

// usuarios: users of the program (stored enciphered)
const Coluna kUSUARIOS[] = {
    {"a", Tipo::Texto, LarguraColunaCifrada(12), "", "enciphered: a user login name (at most 12 characters)"},
    {"b", Tipo::Texto, LarguraColunaCifrada(12), "", "enciphered: a password (at most 12 characters)"},
    {"c", Tipo::Texto, LarguraColunaCifrada(1), "", "enciphered: administrator flag \"S\" or \"N\""},
};

// volkhist: competences: one row per reference month, the open one without generation date
const Coluna kVOLKHIST[] = {
    {"competencia", Tipo::Texto, 6, "", "width: competence YYYYMM"},
    {"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"},
    {"dt_geracao", Tipo::DataHora, 0, "", "type: generation date, compared as a date and time"},
};

// InfoExport: work table of the export: establishments chosen for the movement file
const Coluna kINFOEXPORT[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: establishment key, 31 characters in every layout"},
    {"cnpj_mant", Tipo::Texto, 14, "", "width: the same column in the outpatient extract layout"},
};

// InfoGestao: work table of the export selection
const Coluna kINFOGESTAO[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: establishment key, 31 characters in every layout"},
};

// lprax018_tmp: work copy of professionals filled by the database upgrade
const Coluna kLPRAX018_TMP[] = {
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
    {"status", Tipo::Texto, 1, "", "width: one-character mark"},
    colunas::lprax018::statusmov,
    colunas::lprax018::data_atu,
    colunas::lprax018::usuario,
    colunas::lprax018::cd_raca,
    colunas::lprax018::nome_pai,
    colunas::lprax018::telefone,
    colunas::lprax018::cd_tp_logr,
    colunas::lprax018::portaria,
    colunas::lprax018::dt_natur,
    colunas::lprax018::cd_pais,
    colunas::lprax018::co_etnia,
};

// lprax021_tmp: work copy of links filled by the database upgrade
const Coluna kLPRAX021_TMP[] = {
    colunas::lprax021::unidade_id,
    colunas::lprax021::prof_id,
    colunas::lprax021::cod_cbo,
    colunas::lprax021::d_tercqaj,
    colunas::lprax021::ind_vinc,
    colunas::lprax021::tp_wux_nao_wux,
    colunas::lprax021::cghoraoutr,
    colunas::lprax021::cg_horaamb,
    NaCopia(colunas::lprax021::cghorahosp),
    colunas::lprax021::conselhoid,
    colunas::lprax021::n_registro,
    NaCopia(colunas::lprax021::tp_preceptor),
    NaCopia(colunas::lprax021::tp_residente),
    colunas::lprax021::status,
    colunas::lprax021::statusmov,
    colunas::lprax021::data_atu,
    colunas::lprax021::usuario,
    {"cod_cns", Tipo::Texto, 60, "", "width: professional import file, record 1 (60)"},
};

// lprax045_tmp: work copy of habilitations filled by the database upgrade
const Coluna kLPRAX045_TMP[] = {
    colunas::lprax045::unidade_id,
    colunas::lprax045::co_habilitacao,
    colunas::lprax045::cmpt_inicial,
    colunas::lprax045::cmpt_final,
    {"qt_leitos", Tipo::Inteiro, 0, "", "type: as the habilitations table"},
};

// nprax071_temp: work table of the professionals checks
const Coluna kNPRAX071_TEMP[] = {
    {"volk", Tipo::Texto, 7, "", "width: registry number, 7 digits in every layout"},
    {"cpf_prof", Tipo::Texto, 11, "", "width: the same column in the professional lists reference files"},
    {"cod_cns", Tipo::Texto, 60, "", "width: professional import file, record 1 (60)"},
    {"fl_art_portaria", Tipo::Texto, 1, "", "chosen: one-character flag"},
};

// nprax073_temp: work table of the notifying establishments (inpatient and outpatient flags)
const Coluna kNPRAX073_TEMP[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: establishment key, 31 characters in every layout"},
    {"internacao", Tipo::Texto, 1, "", "chosen: one-character flag"},
    {"ambulatorial", Tipo::Texto, 1, "", "chosen: one-character flag"},
};

// lpraxzoq1: providers (CNPJ) and occupations of the outpatient system, named only by its indexes
const Coluna kLPRAXZOQ1[] = {
    {"cnpj_prest", Tipo::Texto, 14, "", "width: a CNPJ, 14 digits"},
    {"cod_cbo", Tipo::Texto, 6, "", "width: occupation code, 6 characters"},
};

// TB_COMPARADOR: a table named only by its primary key
const Coluna kTB_COMPARADOR[] = {
    {"nu_comparador", Tipo::Texto, 20, "", "chosen: no statement reads it"},
};

// VOLKDESABILITADO: disabled registry numbers with their date (named only by its keys and index)
const Coluna kVOLKDESABILITADO[] = {
    {"volk", Tipo::Texto, 7, "", "width: registry number, 7 digits in every layout"},
    {"dt_desabilitacao", Tipo::Data, 0, "", "chosen: a date"},
};

// nprax063: municipalities of the PRONASCI programme
const Coluna kNPRAX063[] = {
    {"cod_mun", Tipo::Texto, 7, "", "width: municipality code, up to 7 in the layouts"},
};

// nprax065: municipal habilitation kinds
const Coluna kNPRAX065[] = {
    {"cod_mun", Tipo::Texto, 7, "", "width: municipality code, up to 7 in the layouts"},
    {"tp_hab_municipio", Tipo::Texto, 2, "", "chosen: habilitation kind code"},
    {"cmpt_inicio", Tipo::Texto, 6, "", "width: first competence (YYYYMM) of the habilitation; the establishment loader shows it as MM/YYYY"},
    {"cmpt_fim", Tipo::Texto, 6, "", "width: last competence (YYYYMM) of the habilitation, empty while it holds"},
};

// nprax079: municipalities of the Legal Amazon and Mato Grosso do Sul
const Coluna kNPRAX079[] = {
    {"cod_mun", Tipo::Texto, 7, "", "width: municipality code, up to 7 in the layouts"},
};

// nprax085: legal natures
const Coluna kNPRAX085[] = {
    {"co_natureza_jur", Tipo::Texto, 4, "", "width: the same column in the establishment reference files"},
    {"ds_natureza_jur", Tipo::Texto, 150, "", "chosen: a long description"},
};

// nprax090: groups of team types
const Coluna kNPRAX090[] = {
    {"co_grupo_equipe", Tipo::Texto, 2, "", "chosen: team-type group code"},
    {"no_grupo_equipe", Tipo::Texto, 60, "", "chosen: a name (60)"},
};

// nprax091: which groups of team types may be combined
const Coluna kNPRAX091[] = {
    {"co_grupo_equipe", Tipo::Texto, 2, "", "chosen: team-type group code"},
    {"co_grupo_permitido", Tipo::Texto, 2, "", "chosen: as the team-type group code"},
};

// nprax092: recognised central public-health laboratories
const Coluna kNPRAX092[] = {
    {"co_volk", Tipo::Texto, 7, "", "width: the same column in the professional lists reference files"},
};

// nprax093: further occupation activities per service and classification
const Coluna kNPRAX093[] = {
    colunas::nprax041::cd_serv,
    colunas::nprax041::cd_class,
    colunas::nprax041::sequencial,
    colunas::nprax041::cd_ativ,
};

// nprax041_temp: occupation activities per service and classification with their description
const Coluna kNPRAX041_TEMP[] = {
    colunas::nprax041::sequencial,
    colunas::nprax041::cd_serv,
    colunas::nprax041::cd_class,
    colunas::nprax041::cd_ativ,
    {"descricao", Tipo::Texto, 60, "", "width: outpatient extract layout, descriptions (60)"},
};

// nprax093_temp: further occupation activities with their description
const Coluna kNPRAX093_TEMP[] = {
    colunas::nprax041::sequencial,
    colunas::nprax041::cd_serv,
    colunas::nprax041::cd_class,
    colunas::nprax041::cd_ativ,
    {"descricao", Tipo::Texto, 60, "", "width: outpatient extract layout, descriptions (60)"},
};

// nprax094: team types whose teams get a sub-type
const Coluna kNPRAX094[] = {
    {"tp_equipe", Tipo::Texto, 2, "", "width: the same column in the team lists reference files"},
    {"co_sub_tipo_equipe", Tipo::Texto, 2, "", "width: the sub-type code of nprax095 that the team type admits (the code list of team sub-types joins on it)"},
};

// nprax095: team sub-types
const Coluna kNPRAX095[] = {
    {"co_sub_tipo_equipe", Tipo::Texto, 2, "", "chosen: two-digit sub-type code"},
    {"ds_sub_tipo_equipe", Tipo::Texto, 60, "", "chosen: a description (60)"},
};

// nprax102: municipalities allowed to register one team type
const Coluna kNPRAX102[] = {
    {"co_municipio", Tipo::Texto, 7, "", "width: a municipality code"},
};

// tprax001: health-card numbers of professionals
const Coluna kTPRAX001[] = {
    {"co_cns", Tipo::Texto, 15, "", "width: the same column in the establishment reference files"},
    {"co_profissional_wux", Tipo::Texto, 16, "", "width: a professional key"},
};

// tprax003: professionals whose health-card number is to be corrected
const Coluna kTPRAX003[] = {
    {"prof_id", Tipo::Texto, 16, "", "width: professional key, CPF padded to 16"},
};

// lprax011: bank data of older versions, copied into lprax058 by the upgrade
// (read and written by the upgrade bank-data conversion)
const Coluna kLPRAX011[] = {
    colunas::lprax058::unidade_id,
    colunas::lprax058::cod_banco,
    colunas::lprax058::num_agenc,
    colunas::lprax058::conta_cc,
    colunas::lprax058::data_atu,
    colunas::lprax058::usuario,
};

// nprax064: national list of CPF and CNPJ numbers that the consistency rules look up
// (read and written by the consistency rules)
const Coluna kNPRAX064[] = {
    {"cpf", Tipo::Texto, 14, "", "width: looked up with a CPF or a CNPJ (14)"},
};

// nprax067: national list of registry numbers that the warnings look up
// (read and written by the warnings)
const Coluna kNPRAX067[] = {
    {"volk", Tipo::Texto, 7, "", "width: registry number, 7 digits in every layout"},
};

// nprax072: municipalities that the consistency rules look up
// (read and written by the consistency rules)
const Coluna kNPRAX072[] = {
    {"cod_mun", Tipo::Texto, 7, "", "width: municipality code, up to 7 in the layouts"},
};

// nprax074: registry numbers that the consistency rules look up
// (read and written by the consistency rules)
const Coluna kNPRAX074[] = {
    {"volk", Tipo::Texto, 7, "", "width: registry number, 7 digits in every layout"},
};

// nprax080: professionals of national control lists that the warnings look up
// (read and written by the warnings)
const Coluna kNPRAX080[] = {
    {"tipo_informacao", Tipo::Texto, 1, "", "width: one-character kind such as 'A'"},
    {"cpf_prof", Tipo::Texto, 11, "", "width: a CPF, 11 digits"},
};

// nprax098: pairs of incompatible contract rules
// (read and written by the consistency rules)
const Coluna kNPRAX098[] = {
    {"co_regra_1", Tipo::Texto, 4, "", "width: a contract rule code"},
    {"co_regra_2", Tipo::Texto, 4, "", "width: a contract rule code"},
};

// lprax001: postal codes
// (read and written by the postal-code database)
const Coluna kLPRAX001[] = {
    {"cod_cep", Tipo::Texto, 8, "", "width: postal-code changes file (8)"},
    {"uf", Tipo::Texto, 2, "", "width: municipality, postal-code and legal-nature files"},
    {"cod_mun", Tipo::Texto, 7, "", "width: a municipality code"},
};

// DEPARA_CBO_2530: conversion table of the database upgrade
const Coluna kDEPARA_CBO_2530[] = {
    {"de", Tipo::Texto, 6, "", "width: an occupation code"},
    {"para", Tipo::Texto, 6, "", "width: an occupation code"},
};

// DEPARA_DIF_CBO_2530: conversion table of the database upgrade
const Coluna kDEPARA_DIF_CBO_2530[] = {
    {"de1", Tipo::Texto, 6, "", "width: an occupation code"},
    {"de2", Tipo::Texto, 6, "", "width: an occupation code"},
};

// DEPARA_CBO_2900: conversion table of the database upgrade
const Coluna kDEPARA_CBO_2900[] = {
    {"de", Tipo::Texto, 6, "", "width: an occupation code"},
    {"para", Tipo::Texto, 6, "", "width: an occupation code"},
};

// depara_2300: conversion table of the database upgrade
const Coluna kDEPARA_2300[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: establishment key, 31 characters in every layout"},
    {"codservico", Tipo::Texto, 3, "", "width: a service code"},
    {"cod_class", Tipo::Texto, 3, "", "width: a class code"},
};

// DEPARA_2200: conversion table of the database upgrade
const Coluna kDEPARA_2200[] = {
    {"depara", Tipo::Texto, 7, "", "width: service and class codes joined by a slash, such as 121/005"},
    {"cod_serv", Tipo::Texto, 3, "", "width: a service code"},
    {"cod_class", Tipo::Texto, 3, "", "width: a class code"},
};

// DEPARA_2202A: conversion table of the database upgrade
const Coluna kDEPARA_2202A[] = {
    {"co_unidade", Tipo::Texto, 31, "", "width: an establishment key"},
    {"co_servico", Tipo::Texto, 3, "", "width: a service code"},
    {"serviconovo", Tipo::Texto, 3, "", "width: a service code"},
};

// DEPARA_2202B: conversion table of the database upgrade
const Coluna kDEPARA_2202B[] = {
    {"co_unidade", Tipo::Texto, 31, "", "width: an establishment key"},
    {"tp_caracteristica", Tipo::Texto, 1, "", "width: as the service characteristic"},
    {"co_cnpjcpf", Tipo::Texto, 14, "", "width: a CNPJ or CPF"},
    {"co_ambulatorial", Tipo::Texto, 1, "", "width: a service flag"},
    {"co_ambulatorial_wux", Tipo::Texto, 1, "", "width: a service flag"},
    {"co_hospitalar", Tipo::Texto, 1, "", "width: a service flag"},
    {"co_hospitalar_wux", Tipo::Texto, 1, "", "width: a service flag"},
    {"co_usuario", Tipo::Texto, 12, "", "width: a user login name"},
};

// DEPARA_2220: conversion table of the database upgrade
const Coluna kDEPARA_2220[] = {
    {"co_unidade", Tipo::Texto, 31, "", "width: an establishment key"},
    {"tp_caracteristica", Tipo::Texto, 1, "", "width: as the service characteristic"},
    {"co_cnpjcpf", Tipo::Texto, 14, "", "width: a CNPJ or CPF"},
    {"co_ambulatorial", Tipo::Texto, 1, "", "width: a service flag"},
    {"co_ambulatorial_wux", Tipo::Texto, 1, "", "width: a service flag"},
    {"co_hospitalar", Tipo::Texto, 1, "", "width: a service flag"},
    {"co_hospitalar_wux", Tipo::Texto, 1, "", "width: a service flag"},
    {"co_usuario", Tipo::Texto, 12, "", "width: a user login name"},
};

// Acerto_Leito65: conversion table of the database upgrade
const Coluna kACERTO_LEITO65[] = {
    {"unidade_id", Tipo::Texto, 31, "", "width: establishment key, 31 characters in every layout"},
    {"qtde_wux", Tipo::Inteiro, 0, "", "type: a bed count"},
};

// CO_EQUIPE_2870: conversion table of the database upgrade
const Coluna kCO_EQUIPE_2870[] = {
    {"cod_mun", Tipo::Texto, 7, "", "width: municipality code, up to 7 in the layouts"},
    {"cod_area", Tipo::Texto, 4, "", "width: area code, 4 characters"},
    {"seq_equipe", Tipo::Texto, 8, "", "width: team sequence, 8 in the outpatient extract layout"},
    {"co_equipe", Tipo::Texto, 10, "", "width: a ten-digit team code"},
};

const Tabela kTabelas[] = {
    {"gprax001", Grupo::Territorial, Historico::Nenhum, kGPRAX001, 3, "cod_visao", nullptr, ""},
    {"gprax002", Grupo::Territorial, Historico::Nenhum, kGPRAX002, 2, "cod_visao, cod_compos", nullptr, ""},
    {"gprax003", Grupo::Territorial, Historico::Nenhum, kGPRAX003, 0, "", nullptr, ""},
    {"cprax000", Grupo::Controle, Historico::Nenhum, kCPRAX000, 4, "", nullptr, ""},
    {"cprax001", Grupo::Controle, Historico::Nenhum, kCPRAX001, 0, "", nullptr, ""},
    {"tprax002", Grupo::Trabalho, Historico::Nenhum, kTPRAX002, 6, "", nullptr, "3.1.40"},
    {"tprax004", Grupo::Trabalho, Historico::Nenhum, kTPRAX004, 0, "", nullptr, ""},
    {"trprax02", Grupo::Trabalho, Historico::Nenhum, kTRPRAX02, 0, "", nullptr, ""},
    {"trprax05", Grupo::Trabalho, Historico::Nenhum, kTRPRAX05, 0, "", nullptr, ""},
    {"trprax07", Grupo::Trabalho, Historico::Nenhum, kTRPRAX07, 0, "", nullptr, ""},
    {"trprax08", Grupo::Trabalho, Historico::Nenhum, kTRPRAX08, 0, "", nullptr, ""},
    {"trprax09", Grupo::Trabalho, Historico::Nenhum, kTRPRAX09, 0, "", nullptr, ""},
    {"AcessosUsuario", Grupo::Usuarios, Historico::Nenhum, kACESSOSUSUARIO, 0, "a, b", nullptr, ""},
    {"BloqueioFuncoes", Grupo::Usuarios, Historico::Nenhum, kBLOQUEIOFUNCOES, 0, "cdfuncao, cdfuncaobloqueada", nullptr, ""},
    {"HistoricoOpUsuario", Grupo::Usuarios, Historico::Nenhum, kHISTORICOOPUSUARIO, 0, "", nullptr, ""},
    {"LogConsist", Grupo::Usuarios, Historico::Nenhum, kLOGCONSIST, 0, "versao", nullptr, ""},
    {"mensagem", Grupo::Usuarios, Historico::Nenhum, kMENSAGEM, 0, "cod_mens", nullptr, ""},
    {"PRAXGEST", Grupo::Usuarios, Historico::CopiaRegistro, kPRAXGEST, 22, "", nullptr, ""},
    {"SemaforoFuncoes", Grupo::Usuarios, Historico::Nenhum, kSEMAFOROFUNCOES, 0, "CdFuncao", nullptr, ""},
    {"usuarios", Grupo::Usuarios, Historico::Nenhum, kUSUARIOS, 0, "a", nullptr, ""},
    {"volkhist", Grupo::Usuarios, Historico::Nenhum, kVOLKHIST, 3, "", nullptr, ""},
    {"InfoExport", Grupo::Temporaria, Historico::Nenhum, kINFOEXPORT, 0, "", nullptr, ""},
    {"InfoGestao", Grupo::Temporaria, Historico::Nenhum, kINFOGESTAO, 0, "", nullptr, ""},
    {"lprax018_tmp", Grupo::Temporaria, Historico::Nenhum, kLPRAX018_TMP, 0, "", nullptr, ""},
    {"lprax021_tmp", Grupo::Temporaria, Historico::Nenhum, kLPRAX021_TMP, 0, "", nullptr, ""},
    {"lprax045_tmp", Grupo::Temporaria, Historico::Nenhum, kLPRAX045_TMP, 0, "", nullptr, ""},
    {"nprax071_temp", Grupo::Temporaria, Historico::Nenhum, kNPRAX071_TEMP, 0, "", nullptr, ""},
    {"nprax073_temp", Grupo::Temporaria, Historico::Nenhum, kNPRAX073_TEMP, 0, "", nullptr, ""},
    {"lpraxzoq1", Grupo::SoChaves, Historico::Nenhum, kLPRAXZOQ1, 0, "", nullptr, ""},
    {"TB_COMPARADOR", Grupo::SoChaves, Historico::Nenhum, kTB_COMPARADOR, 0, "nu_comparador", nullptr, ""},
    {"VOLKDESABILITADO", Grupo::SoChaves, Historico::Nenhum, kVOLKDESABILITADO, 0, "volk, dt_desabilitacao", nullptr, ""},
    {"nprax063", Grupo::Leitura, Historico::Nenhum, kNPRAX063, 0, "", nullptr, ""},
    {"nprax065", Grupo::Leitura, Historico::Nenhum, kNPRAX065, 0, "", nullptr, ""},
    {"nprax079", Grupo::Leitura, Historico::Nenhum, kNPRAX079, 0, "", nullptr, ""},
    {"nprax085", Grupo::Leitura, Historico::Nenhum, kNPRAX085, 0, "", nullptr, ""},
    {"nprax090", Grupo::Leitura, Historico::Nenhum, kNPRAX090, 0, "", nullptr, ""},
    {"nprax091", Grupo::Leitura, Historico::Nenhum, kNPRAX091, 0, "", nullptr, ""},
    {"nprax092", Grupo::Leitura, Historico::Nenhum, kNPRAX092, 0, "", nullptr, ""},
    {"nprax093", Grupo::Leitura, Historico::Nenhum, kNPRAX093, 0, "", nullptr, ""},
    {"nprax041_temp", Grupo::Leitura, Historico::Nenhum, kNPRAX041_TEMP, 0, "", nullptr, ""},
    {"nprax093_temp", Grupo::Leitura, Historico::Nenhum, kNPRAX093_TEMP, 0, "", nullptr, ""},
    {"nprax094", Grupo::Leitura, Historico::Nenhum, kNPRAX094, 0, "", nullptr, ""},
    {"nprax095", Grupo::Leitura, Historico::Nenhum, kNPRAX095, 0, "", nullptr, ""},
    {"nprax102", Grupo::Leitura, Historico::Nenhum, kNPRAX102, 0, "", nullptr, ""},
    {"tprax001", Grupo::Leitura, Historico::Nenhum, kTPRAX001, 0, "", nullptr, ""},
    {"tprax003", Grupo::Leitura, Historico::Nenhum, kTPRAX003, 0, "", nullptr, ""},
    {"lprax011", Grupo::Atualizacao, Historico::Nenhum, kLPRAX011, 0, "", nullptr, ""},
    {"nprax064", Grupo::Leitura, Historico::Nenhum, kNPRAX064, 0, "", nullptr, ""},
    {"nprax067", Grupo::Leitura, Historico::Nenhum, kNPRAX067, 0, "", nullptr, ""},
    {"nprax072", Grupo::Leitura, Historico::Nenhum, kNPRAX072, 0, "", nullptr, ""},
    {"nprax074", Grupo::Leitura, Historico::Nenhum, kNPRAX074, 0, "", nullptr, ""},
    {"nprax080", Grupo::Leitura, Historico::Nenhum, kNPRAX080, 0, "", nullptr, ""},
    {"nprax098", Grupo::Leitura, Historico::Nenhum, kNPRAX098, 0, "", nullptr, ""},
    {"lprax001", Grupo::Cep, Historico::Nenhum, kLPRAX001, 0, "", nullptr, ""},
    {"DEPARA_CBO_2530", Grupo::Atualizacao, Historico::Nenhum, kDEPARA_CBO_2530, 0, "", nullptr, ""},
    {"DEPARA_DIF_CBO_2530", Grupo::Atualizacao, Historico::Nenhum, kDEPARA_DIF_CBO_2530, 0, "", nullptr, ""},
    {"DEPARA_CBO_2900", Grupo::Atualizacao, Historico::Nenhum, kDEPARA_CBO_2900, 0, "", nullptr, ""},
    {"depara_2300", Grupo::Atualizacao, Historico::Nenhum, kDEPARA_2300, 0, "", nullptr, ""},
    {"DEPARA_2200", Grupo::Atualizacao, Historico::Nenhum, kDEPARA_2200, 0, "", nullptr, ""},
    {"DEPARA_2202A", Grupo::Atualizacao, Historico::Nenhum, kDEPARA_2202A, 0, "", nullptr, ""},
    {"DEPARA_2202B", Grupo::Atualizacao, Historico::Nenhum, kDEPARA_2202B, 0, "", nullptr, ""},
    {"DEPARA_2220", Grupo::Atualizacao, Historico::Nenhum, kDEPARA_2220, 0, "", nullptr, ""},
    {"Acerto_Leito65", Grupo::Atualizacao, Historico::Nenhum, kACERTO_LEITO65, 0, "", nullptr, ""},
    {"CO_EQUIPE_2870", Grupo::Atualizacao, Historico::Nenhum, kCO_EQUIPE_2870, 0, "", nullptr, ""},
};

} // namespace

std::span<const Tabela> TabelasControle()
{
    return kTabelas;
}

} // namespace schema
