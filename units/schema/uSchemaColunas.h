// Columns that a work copy repeats from its base table. Each is declared once
// here and used by the base table and by every copy, so that rows moved
// between a table and its copies always find the same type and width.
#pragma once

#include "uSchema.h"

namespace schema::colunas {

// of lprax018, repeated by lprax018_tmp, lprax089
namespace lprax018 {
    // An inline constexpr object is a single entity for the whole program, so several units can
    // include this header without a clash at link time. Its fields are, in order, the name, the
    // type, the width, the version that added the column, the evidence for type or width and,
    // where given, the mark that NaCopia clears. This key is a CPF padded to 16, so 11 digits
    // carry 5 filler characters and the stored text differs from cpf_prof.
    inline constexpr Coluna prof_id{"prof_id", Tipo::Texto, 16, "", "width: processing-file layout, outpatient extract layout"};
    // nprax071_temp and nprax080 declare a cpf_prof of 11 characters for themselves, so a new
    // width here does not reach them.
    inline constexpr Coluna cpf_prof{"cpf_prof", Tipo::Texto, 11, "", "width: professional import file layout (other systems), processing-file layout, outpatient extract layout"};
    inline constexpr Coluna pispasep{"pispasep", Tipo::Texto, 11, "", "width: professional import file layout (other systems), outpatient extract layout"};
    inline constexpr Coluna nome_prof{"nome_prof", Tipo::Texto, 60, "", "width: professional import file layout (other systems), processing-file layout, outpatient extract layout"};
    inline constexpr Coluna nome_mae{"nome_mae", Tipo::Texto, 60, "", "width: professional import file layout (other systems), processing-file layout, outpatient extract layout"};
    // The width is 0 because only texts carry one. A blank date is stored as null, so conditions
    // on this column must allow for null.
    inline constexpr Coluna data_nasc{"data_nasc", Tipo::Data, 0, "", "type: null when blank, else the date (professional save)"};
    // One character wider than cod_mun_res below: a full seven-character code from here does not
    // fit there.
    inline constexpr Coluna cod_mun{"cod_mun", Tipo::Texto, 7, "", "width: professional import file layout (other systems), processing-file layout, outpatient extract layout"};
    inline constexpr Coluna sexo{"sexo", Tipo::Texto, 1, "", "width: professional import file layout (other systems), processing-file layout, outpatient extract layout"};
    inline constexpr Coluna num_livro{"num_livro", Tipo::Texto, 8, "", "width: professional import file layout (other systems), outpatient extract layout"};
    inline constexpr Coluna num_folha{"num_folha", Tipo::Texto, 4, "", "width: professional import file layout (other systems), outpatient extract layout"};
    inline constexpr Coluna num_termo{"num_termo", Tipo::Texto, 8, "", "width: professional import file layout (other systems), outpatient extract layout"};
    inline constexpr Coluna codorgemis{"codorgemis", Tipo::Texto, 2, "", "width: professional import file layout (other systems), outpatient extract layout"};
    // A text, unlike dtemiident, so the server compares it character by character and not by
    // calendar: "31/01/2020" sorts after "01/12/2021".
    inline constexpr Coluna data_emiss{"data_emiss", Tipo::Texto, 10, "", "width: professional import file layout (other systems), outpatient extract layout"};
    inline constexpr Coluna num_ident{"num_ident", Tipo::Texto, 15, "", "width: professional import file layout (other systems), processing-file layout, outpatient extract layout"};
    inline constexpr Coluna sigla_est{"sigla_est", Tipo::Texto, 2, "", "width: professional import file layout (other systems), outpatient extract layout"};
    inline constexpr Coluna dtemiident{"dtemiident", Tipo::Data, 0, "", "type: null when blank, else the date (professional save)"};
    inline constexpr Coluna data_entra{"data_entra", Tipo::Data, 0, "", "type: null when blank, else the date (professional save)"};
    inline constexpr Coluna ctps_numer{"ctps_numer", Tipo::Texto, 7, "", "width: professional import file layout (other systems), processing-file layout, outpatient extract layout"};
    inline constexpr Coluna serie{"serie", Tipo::Texto, 5, "", "width: professional import file layout (other systems), outpatient extract layout"};
    inline constexpr Coluna sigestctps{"sigestctps", Tipo::Texto, 2, "", "width: professional import file layout (other systems), outpatient extract layout"};
    inline constexpr Coluna dtemisctps{"dtemisctps", Tipo::Data, 0, "", "type: null when blank, else the date (professional save)"};
    // PRAXGEST declares its own logradouro, complement and numero with the same widths 60, 60 and
    // 10. They are not tied to these, so a change here leaves the manager's row as it was.
    inline constexpr Coluna logradouro{"logradouro", Tipo::Texto, 60, "", "width: professional import file layout (other systems), processing-file layout, outpatient extract layout"};
    inline constexpr Coluna numero{"numero", Tipo::Texto, 10, "", "width: professional import file layout (other systems), processing-file layout, outpatient extract layout"};
    inline constexpr Coluna complement{"complement", Tipo::Texto, 60, "", "width: professional import file layout (other systems), processing-file layout, outpatient extract layout"};
    inline constexpr Coluna bairrodist{"bairrodist", Tipo::Texto, 60, "", "width: professional import file layout (other systems), outpatient extract layout"};
    inline constexpr Coluna cod_cep{"cod_cep", Tipo::Texto, 8, "", "width: professional import file layout (other systems), processing-file layout, outpatient extract layout"};
    inline constexpr Coluna sigla_uf{"sigla_uf", Tipo::Texto, 2, "", "width: professional import file layout (other systems), outpatient extract layout"};
    inline constexpr Coluna codescolar{"codescolar", Tipo::Texto, 2, "", "width: professional import file layout (other systems), processing-file layout, outpatient extract layout"};
    inline constexpr Coluna cod_certid{"cod_certid", Tipo::Texto, 2, "", "width: professional import file layout (other systems), outpatient extract layout"};
    inline constexpr Coluna ind_nacio{"ind_nacio", Tipo::Texto, 1, "", "width: professional import file layout (other systems), processing-file layout, outpatient extract layout"};
    inline constexpr Coluna nome_carto{"nome_carto", Tipo::Texto, 60, "", "width: professional import file layout (other systems), outpatient extract layout"};
    // This width and those of num_agenc and conta_cc (3, 5 and 14) are declared a second time in
    // lprax058. Nothing links the two sets, so they have to be changed together.
    inline constexpr Coluna cod_banco{"cod_banco", Tipo::Texto, 3, "", "width: professional import file layout (other systems), processing-file layout, outpatient extract layout"};
    inline constexpr Coluna nome_pais{"nome_pais", Tipo::Texto, 60, "", "width: professional import file layout (other systems), outpatient extract layout"};
    inline constexpr Coluna num_agenc{"num_agenc", Tipo::Texto, 5, "", "width: professional import file layout (other systems), processing-file layout, outpatient extract layout"};
    inline constexpr Coluna conta_cc{"conta_cc", Tipo::Texto, 14, "", "width: professional import file layout (other systems), processing-file layout, outpatient extract layout"};
    // Much wider than the 15 characters of co_cns_master in tprax004, so a text that fits here may
    // not fit there. The cod_cns columns of lprax021_tmp and nprax071_temp are separate
    // declarations, also of 60.
    inline constexpr Coluna cod_cns{"cod_cns", Tipo::Texto, 60, "", "width: professional import file layout (other systems), processing-file layout, outpatient extract layout"};
    inline constexpr Coluna d_tercqaj{"d_tercqaj", Tipo::Texto, 1, "", "width: outpatient extract layout"};
    // lprax018_tmp does not use this constant but declares a status of its own with the same type
    // and width. A change here must be repeated there, or rows no longer match between table and
    // copy.
    inline constexpr Coluna status{"status", Tipo::Texto, 1, "", "width: outpatient extract layout"};
    inline constexpr Coluna statusmov{"statusmov", Tipo::Texto, 1, "", "width: outpatient extract layout"};
    // Holds the time as well, so a comparison for equality with a bare date finds only changes
    // made at midnight.
    inline constexpr Coluna data_atu{"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"};
    // The login name in plain text. The column usuarios.a holds it enciphered, in a width worked
    // out by LarguraColunaCifrada, so the two stored texts do not have the same form.
    inline constexpr Coluna usuario{"usuario", Tipo::Texto, 12, "", "width: processing-file layout, outpatient extract layout"};
    inline constexpr Coluna cd_raca{"cd_raca", Tipo::Texto, 2, "", "width: professional import file layout (other systems), outpatient extract layout"};
    // The order of these constants does not set the order of columns in a table; the array that
    // lists them does. lprax018_tmp, for instance, puts this one last, after cd_pais.
    inline constexpr Coluna co_etnia{"co_etnia", Tipo::Texto, 3, "", "width: professional import file layout (other systems), outpatient extract layout"};
    inline constexpr Coluna nome_pai{"nome_pai", Tipo::Texto, 60, "", "width: professional import file layout (other systems), processing-file layout, outpatient extract layout"};
    inline constexpr Coluna telefone{"telefone", Tipo::Texto, 40, "", "width: professional import file layout (other systems), processing-file layout, outpatient extract layout"};
    inline constexpr Coluna cd_tp_logr{"cd_tp_logr", Tipo::Texto, 3, "", "width: professional import file layout (other systems), outpatient extract layout"};
    inline constexpr Coluna portaria{"portaria", Tipo::Texto, 16, "", "width: professional import file layout (other systems), outpatient extract layout"};
    inline constexpr Coluna dt_natur{"dt_natur", Tipo::Data, 0, "", "type: null when blank, else the date (professional save)"};
    inline constexpr Coluna cd_pais{"cd_pais", Tipo::Texto, 3, "", "width: professional import file layout (other systems), outpatient extract layout"};
    // lprax018_tmp lists neither this column nor the seven after it, down to uf_res, so rows that
    // pass through that copy do not carry them.
    inline constexpr Coluna cod_mun_res{"cod_mun_res", Tipo::Texto, 6, "", "width: professional import file layout (other systems)"};
    // The fourth field names the version in which the upgrade adds the column; where it is empty,
    // no such version is recorded. A work copy that takes this column needs NaCopia, or it would
    // be described as having gained the column in 2.8.00.
    inline constexpr Coluna no_email{"no_email", Tipo::Texto, 60, "2.8.00", "width: professional import file layout (other systems)"};
    // One of four columns that came together in 3.0.70, with the three of the carteira_hab group
    // below. A database from before that version lacks them until it is upgraded.
    inline constexpr Coluna co_pais_resid{"co_pais_resid", Tipo::Texto, 3, "3.0.70", "width: professional import file layout (other systems)"};
    inline constexpr Coluna nu_carteira_hab{"nu_carteira_hab", Tipo::Texto, 15, "3.0.70", "width: professional import file layout (other systems)"};
    inline constexpr Coluna dt_emis_carteira_hab{"dt_emis_carteira_hab", Tipo::Texto, 10, "3.0.70", "width: professional import file layout (other systems)"};
    inline constexpr Coluna uf_carteira_hab{"uf_carteira_hab", Tipo::Texto, 2, "3.0.70", "width: professional import file layout (other systems)"};
    // Has the same limit as usuario above; the two must keep equal widths as long as both hold
    // login names.
    inline constexpr Coluna nmusuarioemuso{"nmusuarioemuso", Tipo::Texto, 12, "", "width: a user login name (at most 12 characters)"};
    inline constexpr Coluna uf_res{"uf_res", Tipo::Texto, 2, "", "width: professional import file layout (other systems)"};
} // namespace lprax018

// of lprax021, repeated by lprax021_tmp, lprax068, lprax090
namespace lprax021 {
    // The 31 characters are declared again in lprax045 and lprax058 and in several control tables.
    // Joins and row moves between them count on equal widths, so a change to one has to be made in
    // all.
    inline constexpr Coluna unidade_id{"unidade_id", Tipo::Texto, 31, "", "width: processing-file layout, outpatient extract layout"};
    inline constexpr Coluna prof_id{"prof_id", Tipo::Texto, 16, "", "width: processing-file layout, outpatient extract layout"};
    inline constexpr Coluna cod_cbo{"cod_cbo", Tipo::Texto, 6, "", "width: professional import file layout (other systems), processing-file layout, outpatient extract layout"};
    // lprax021_tmp lists this column after ind_vinc and not before d_tercqaj as here. Both are
    // one-character texts, so a copy by position could swap them without any type error; name the
    // columns when moving rows.
    inline constexpr Coluna tp_wux_nao_wux{"tp_wux_nao_wux", Tipo::Texto, 1, "", "width: professional import file layout (other systems)"};
    inline constexpr Coluna d_tercqaj{"d_tercqaj", Tipo::Texto, 1, "", "width: the same column in the outpatient extract layout"};
    inline constexpr Coluna ind_vinc{"ind_vinc", Tipo::Texto, 6, "", "width: professional import file layout (other systems), processing-file layout, outpatient extract layout"};
    // An integer so that the server can add it to cg_horaamb and cghorahosp. In SQL a null in any
    // one of the three makes a plain addition of them null.
    inline constexpr Coluna cghoraoutr{"cghoraoutr", Tipo::Inteiro, 0, "", "type: weekly hours passed as integers and summed"};
    inline constexpr Coluna cg_horaamb{"cg_horaamb", Tipo::Inteiro, 0, "", "type: weekly hours passed as integers and summed"};
    inline constexpr Coluna conselhoid{"conselhoid", Tipo::Texto, 2, "", "width: professional import file layout (other systems), processing-file layout, outpatient extract layout"};
    inline constexpr Coluna n_registro{"n_registro", Tipo::Texto, 60, "", "width: professional import file layout (other systems), processing-file layout, outpatient extract layout"};
    // Neither this column nor nu_cnpj_det_vinc is in lprax021_tmp, so their values do not travel
    // through that copy.
    inline constexpr Coluna sg_uf_crm{"sg_uf_crm", Tipo::Texto, 2, "", "width: professional import file layout (other systems)"};
    // lprax021_tmp takes this column and tp_residente through NaCopia, which empties the version:
    // the work copy has them from the moment it is made, whatever the upgrade did to the base
    // table.
    inline constexpr Coluna tp_preceptor{"tp_preceptor", Tipo::Texto, 1, "2.8.50", "width: professional import file layout (other systems), processing-file layout, outpatient extract layout"};
    inline constexpr Coluna tp_residente{"tp_residente", Tipo::Texto, 1, "2.8.50", "width: professional import file layout (other systems), processing-file layout, outpatient extract layout"};
    inline constexpr Coluna nu_cnpj_det_vinc{"nu_cnpj_det_vinc", Tipo::Texto, 14, "3.1.00", "width: professional import file layout (other systems)"};
    inline constexpr Coluna status{"status", Tipo::Texto, 1, "", "width: one-character mark"};
    inline constexpr Coluna statusmov{"statusmov", Tipo::Texto, 1, "", "width: outpatient extract layout"};
    inline constexpr Coluna data_atu{"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"};
    inline constexpr Coluna usuario{"usuario", Tipo::Texto, 12, "", "width: processing-file layout, outpatient extract layout"};
    // The one column of this header with the closing mark set to true, which ends up in opcional.
    // NaCopia sets it back to false for lprax021_tmp, where the column stands beside the other two
    // hour counts.
    inline constexpr Coluna cghorahosp{"cghorahosp", Tipo::Inteiro, 0, "", "type: weekly hours passed as integers and summed", true};
} // namespace lprax021

// of lprax045, repeated by lprax045_tmp, lprax070
namespace lprax045 {
    // lprax045_tmp takes this column and the three after it, adds its own qt_leitos, and leaves
    // out the order number, the dates and the user.
    inline constexpr Coluna unidade_id{"unidade_id", Tipo::Texto, 31, "", "width: processing-file layout, outpatient extract layout"};
    inline constexpr Coluna co_habilitacao{"co_habilitacao", Tipo::Texto, 4, "", "width: outpatient extract layout"};
    // With a competence written YYYYMM, the order of the characters is also the order in time:
    // "202312" comes before "202401", so periods can be compared as plain texts.
    inline constexpr Coluna cmpt_inicial{"cmpt_inicial", Tipo::Texto, 6, "", "width: processing-file layout, outpatient extract layout"};
    inline constexpr Coluna cmpt_final{"cmpt_final", Tipo::Texto, 6, "", "width: processing-file layout, outpatient extract layout"};
    // Twice the 50 characters of nu_portaria in the import work table trprax07, so a value from
    // there fits here, while the reverse holds only for texts of up to 50.
    inline constexpr Coluna nu_portaria{"nu_portaria", Tipo::Texto, 100, "", "width: municipal incentives file (100)"};
    inline constexpr Coluna dt_lancamento{"dt_lancamento", Tipo::Data, 0, "", "type: the reference loads store today or null"};
    inline constexpr Coluna data_atu{"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"};
    inline constexpr Coluna usuario{"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout (user, 12)"};
} // namespace lprax045

// of lprax058, repeated by lprax011
namespace lprax058 {
    // lprax011 takes all six columns of this group in this same order. The upgrade copies its rows
    // into lprax058, and the shared declarations guarantee that each value fits.
    inline constexpr Coluna unidade_id{"unidade_id", Tipo::Texto, 31, "", "width: outpatient extract layout"};
    inline constexpr Coluna cod_banco{"cod_banco", Tipo::Texto, 3, "", "width: outpatient extract layout"};
    inline constexpr Coluna num_agenc{"num_agenc", Tipo::Texto, 5, "", "width: outpatient extract layout"};
    inline constexpr Coluna conta_cc{"conta_cc", Tipo::Texto, 14, "", "width: outpatient extract layout"};
    inline constexpr Coluna data_atu{"data_atu", Tipo::DataHora, 0, "", "type: date and time of the last change"};
    inline constexpr Coluna usuario{"usuario", Tipo::Texto, 12, "", "width: outpatient extract layout"};
} // namespace lprax058

// of nprax041, repeated by nprax041_temp, nprax093, nprax093_temp
namespace nprax041 {
    inline constexpr Coluna cd_serv{"cd_serv", Tipo::Texto, 3, "", "width: outpatient extract layout"};
    // Joined to cd_serv by a slash, as in the depara column of DEPARA_2200, the two codes take 3 +
    // 1 + 3 = 7 characters, such as 121/005.
    inline constexpr Coluna cd_class{"cd_class", Tipo::Texto, 3, "", "width: outpatient extract layout"};
    // Comes first in nprax041_temp and nprax093_temp but third in nprax093, so rows moved between
    // them need their columns named.
    inline constexpr Coluna sequencial{"sequencial", Tipo::Inteiro, 0, "", "type: consecutive numbers given by the team save"};
    inline constexpr Coluna cd_ativ{"cd_ativ", Tipo::Texto, 6, "", "width: outpatient extract layout"};
} // namespace nprax041

// of praxgest, repeated by lprax000
namespace praxgest {
    // PRAXGEST takes all 16 columns of this group and adds six of its own for address, telephone
    // and fax, which makes its 22.
    inline constexpr Coluna sigla_est{"sigla_est", Tipo::Texto, 2, "", "width: two-letter state"};
    inline constexpr Coluna cod_mun{"cod_mun", Tipo::Texto, 7, "", "width: a municipality code"};
    // Evidence that begins with "chosen" marks a width set by judgement or by likeness to another
    // column, with no file layout or screen behind it. Here it follows reg_saude, so the two
    // belong together when either changes.
    inline constexpr Coluna regiao{"regiao", Tipo::Texto, 4, "", "chosen: as the health-region code of the establishment (reg_saude, 4)"};
    inline constexpr Coluna distrito{"distrito", Tipo::Texto, 4, "", "chosen: as the sanitary-district code of the establishment (dist_sanit, 4)"};
    // Kept as text so that leading zeros survive; 14 digits would also overflow a 32-bit integer.
    inline constexpr Coluna cnpjzoqwux{"cnpjzoqwux", Tipo::Texto, 14, "", "width: a CNPJ, 14 digits"};
    inline constexpr Coluna nomegestor{"nomegestor", Tipo::Texto, 60, "", "width: manager set-up wizard, Identificador (60)"};
    inline constexpr Coluna cep{"cep", Tipo::Texto, 8, "", "width: manager set-up wizard, CEP (8)"};
    inline constexpr Coluna email{"email", Tipo::Texto, 60, "", "width: manager set-up wizard, E-mail (60)"};
    inline constexpr Coluna indgestor{"indgestor", Tipo::Texto, 1, "", "width: one-digit manager type code"};
    // The code is a text, so conditions compare it with '1' or '2' in quotes; the same goes for
    // indtipocad.
    inline constexpr Coluna indcadastr{"indcadastr", Tipo::Texto, 1, "", "width: profile code \"1\" or \"2\""};
    inline constexpr Coluna indexporta{"indexporta", Tipo::Texto, 1, "", "chosen: one-character export indicator"};
    inline constexpr Coluna email_gest{"email_gest", Tipo::Texto, 60, "", "chosen: as the manager e-mail (60)"};
    // The same eight-character key is logged in the maquina column of HistoricoOpUsuario, but
    // enciphered there and plain here.
    inline constexpr Coluna prefixomaq{"prefixomaq", Tipo::Texto, 8, "", "width: the set-up wizard stores the eight-digit station key"};
    inline constexpr Coluna n_maquina{"n_maquina", Tipo::Texto, 10, "", "chosen: machine number"};
    inline constexpr Coluna indtipocad{"indtipocad", Tipo::Texto, 1, "", "width: registration kind \"1\" or \"2\""};
    inline constexpr Coluna responsavel{"responsavel", Tipo::Texto, 60, "", "chosen: a person's name (60)"};
} // namespace praxgest

// The column as a work copy holds it: there since the copy was made (no
// version of its own) and always in the import list.
constexpr Coluna NaCopia(Coluna coluna)
{
    // The parameter is a copy, so the shared constant keeps its version for the base table.
    // tp_preceptor, for example, goes in with "2.8.50" and comes out with an empty version, while
    // name, type, width and evidence pass through unchanged.
    coluna.desde = "";
    // Without this the copy would inherit the mark of cghorahosp and no longer count as always
    // imported.
    coluna.opcional = false;
    // Being constexpr, the call can stand inside a table's column array next to the plain
    // constants and be worked out at compile time.
    return coluna;
}

} // namespace schema::colunas
