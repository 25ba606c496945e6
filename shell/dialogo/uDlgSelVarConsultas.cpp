// The table of lookups of the lookup dialog (a data table).
#include "uDlgSelVarConsultas.h"

namespace selvar {

namespace {

// The columns shared by lookups 1001000 and 1001470, which differ only in caption and tabs. The
// values go by position as campo, ordem, titulo and largura: the first column shows the field
// info1, orders by volk and is 75 wide. Lookups 1001340 and 1003012 look the same on the screen
// but take VOLK from codigo, so they spell out their own columns and must not be switched to this
// list.
const std::vector<Coluna> kEstabelecimentos = {{"info1", "volk", "VOLK", 75}, {"nome", "nome_fanta", "NOME", 425}};
// Shared by 1002000 and 1002014, where the second only adds a CBO tab. Lookup 1002015 begins with
// the same three columns but has two more, so it holds its own list. The field that carries a
// value depends on the lookup: the CNS is in cns here and in info9 for 1002011.
const std::vector<Coluna> kProfissionais = {
    {"codigo", "cpf_prof", "CPF", 75}, {"nome", "nome_prof", "NOME", 270}, {"cns", "cod_cns", "CNS", 100}};
// Shared by the three incentive lookups, 1003008, 1003009 and 1003010. They also have the same
// tabs and filter number, but 1003008 has no captions for filter 1, so its title stays the same
// whatever that filter holds.
const std::vector<Coluna> kIncentivos = {
    {"codigo", "cd_IntegraWux", "CÓDIGO", 50}, {"nome", "ds_IntegraWux", "NOME", 700}};
// Shared by 1001540, 1003021, 1003022 and 1003023, so a change of width or order here reaches all
// four. The order of the IBGE column is qualified with the alias a: the query behind each of these
// lookups has to name a table that way for the ordering to work.
const std::vector<Coluna> kTelessaude = {
    {"codigo", "volk", "VOLK", 50}, {"nome", "nome_fanta", "NOME FANTASIA", 300}, {"info1", "a.cod_mun", "IBGE", 55}};
// The code and name tabs, in the order shown. The kind, not the title, says how the text is
// searched: "Código" is 13 here but 10 for 1001110, 9 for 1001150 and 0 for 1001270. Check the
// number before replacing a spelled-out list with this one.
const std::vector<Aba> kCodigoNome = {{"Código", 13}, {"Nome", 1}};
// Used with kTelessaude by the same four lookups. "Nome Fantasia" is search kind 1 here, while the
// tab of that title in 1003020 is kind 5, so the two are not interchangeable.
const std::vector<Aba> kVolkFantasiaIbge = {{"VOLK", 2}, {"Nome Fantasia", 1}, {"IBGE", 10}};

// Gives the one table that BuscaConsulta searches. It is built on the first call and copies the
// shared lists above into its entries, so that call must come after those constants are
// constructed: not from the initializer of a global object in another file.
const std::vector<Consulta> &Consultas()
{
    // The values follow the member order of Consulta, so the two nullptr have to be written even
    // where there are no captions for filter 1. Take 1003004: the title is "Habilitações", or
    // "Habilitações Federais" when filter 1 holds "1" and "Habilitações Locais" when it holds "2";
    // the tabs search by kinds 13 and 1, and the text goes to filter 2. An entry without tabs has
    // filter 0, and one with tabs has 1, 2 or 3; keep the two in step. Some orders are digits
    // instead of names: in 1002012 they run from "1" to "9" in grid order, though the fields do
    // not.
    static const std::vector<Consulta> consultas = {
        {{1001000}, "Estabelecimentos", nullptr, nullptr,
         {{"Nome", 1}, {"VOLK", 2}, {"CNPJ", 3}, {"CPF", 4}, {"IBGE", 10}}, 1, kEstabelecimentos},
        {{1001100}, "Equipes de Saúde", nullptr, nullptr,
         {{"Código", 13}, {"Nome", 1}, {"VOLK", 2}, {"IBGE", 10}, {"Identificador Nacional", 15}}, 1,
         {{"Info9", "co_equipe", "IDENTIFICADOR (INE)", 120},
          {"codigo1", "cod_area", "CÓDIGO", 45},
          {"tpequipe", "ds_equipe", "TIPO DE EQUIPE", 280},
          {"nome", "nm_referencia", "NOME", 210},
          {"info4", "volk", "VOLK", 55},
          {"info5", "nome_fanta", "ESTABELECIMENTO", 280},
          {"Info3", "a.cod_mun", "IBGE", 50},
          {"Info8", "nome_mun", "MUNICÍPIO", 250}}},
        {{1001110, 1001112}, "Municípios", nullptr, nullptr, {{"Código", 10}, {"Nome", 1}}, 1,
         {{"codigo", "cod_mun", "CÓDIGO", 50}, {"nome", "nome_mun", "NOME", 700}, {"info3", "UF", "UF", 50}}},
        {{1001114}, "Vinculação, Tipo e SubTipo", nullptr, nullptr, {}, 0,
         {{"INFO1", "1", "Vinculação", 250}, {"INFO2", "2", "Tipo", 250}, {"INFO3", "3", "SubTipo", 250}}},
        {{1001150}, "Ocupações", nullptr, nullptr, {{"Código", 9}, {"Nome", 1}}, 1,
         {{"codigo", "cod_cbo", "CÓDIGO", 50}, {"nome", "descricao", "NOME", 700}}},
        {{1001180, 1001200, 1001220}, "Serviços", nullptr, nullptr, {}, 0, {}},
        {{1001230}, "Leitos", nullptr, nullptr, {}, 0,
         {{"codigo", "cod_leito", "CÓDIGO", 50}, {"nome", "desc_leito", "NOME", 500}, {"Info1", "ind_leito", "TIPO", 50}}},
        {{1001250}, "Equipamentos", nullptr, nullptr, {}, 0, {}},
        {{1001270}, "Serviços Especializados", nullptr, nullptr, {{"Nome", 1}, {"Código", 0}}, 1,
         {{"codigo", "codservico", "CÓDIGO", 50}, {"nome", "descricao", "NOME", 700}}},
        {{1001290}, "Instalações Físicas", nullptr, nullptr, {}, 0, {}},
        {{1001340}, "Prestadores", nullptr, nullptr, {{"Nome", 1}, {"VOLK", 2}}, 3,
         {{"codigo", "volk", "VOLK", 75}, {"nome", "nome_fanta", "NOME", 425}}},
        {{1001370}, "Segmentos Territoriais", nullptr, nullptr, kCodigoNome, 1,
         {{"Info3", "a.cod_mun", "IBGE", 45},
          {"Info4", "b.nome_mun", "MUNICÍPIO", 150},
          {"nome", "ds_segmento", "NOME", 180},
          {"codigo", "cd_segmento", "CÓDIGO", 45}}},
        {{1001380}, "Bancos", nullptr, nullptr, {}, 0,
         {{"codigo", "cod_banco", "BANCO", 75}, {"nome", "descricao", "NOME", 425}}},
        {{1001390}, "Agências Bancárias", nullptr, nullptr, {{"Código", 0}, {"Nome", 1}}, 2,
         {{"codigo", "num_agen", "AGÊNCIA", 75}, {"nome", "nome_agenc", "NOME", 425}}},
        {{1001400}, "Informe o motivo de desativação do estabelecimento", nullptr, nullptr, {}, 0, {}},
        {{1001410}, "Áreas", nullptr, nullptr, kCodigoNome, 1,
         {{"Info3", "a.cod_mun", "IBGE", 45},
          {"Info4", "b.nome_mun", "MUNICÍPIO", 150},
          {"nome", "ds_area", "NOME", 180},
          {"codigo", "cod_area", "CÓDIGO", 45},
          {"Info5", "cd_segmento", "SEGMENTO", 65}}},
        {{1001420}, "Tipos de Equipes", nullptr, nullptr, {{"Código", 13}, {"Descrição", 1}}, 1,
         {{"codigo", "tp_equipe ", "TIPO EQUIPE", 75}, {"nome", "ds_equipe", "DESCRIÇÃO", 450}}},
        {{1001460}, "Endereço Complementar", nullptr, nullptr, {}, 0,
         {{"nome", "identificacao", "IDENTIFICAÇÃO", 180},
          {"INFO2", "logradouro", "LOGRADOURO", 240},
          {"INFO3", "numero", "NÚMERO", 55},
          {"INFO4", "bairro", "BAIRRO", 100},
          {"INFO5", "telefone", "TELEFONE", 70},
          {"INFO6", "dt_ativacao", "DT ATIVAÇÃO", 80}}},
        {{1001470}, "Cooperativas Brasil", nullptr, nullptr, {{"Nome", 1}, {"VOLK", 2}}, 1, kEstabelecimentos},
        {{1001480}, "Ocupações da Cooperativa", nullptr, nullptr, {{"Código", 9}, {"Nome", 1}}, 2,
         {{"codigo", "a.cod_cbo", "CÓDIGO", 50}, {"nome", "descricao", "NOME", 700}}},
        {{1001520}, "Serviços/Classificação do Estabelecimento", nullptr, nullptr, {}, 0,
         {{"CODIGO", "a.codservico", "SERVIÇO", 600}, {"NOME", "a.cod_class", "CLASSIFICAÇÃO", 600}}},
        {{1001540}, "Pontos de Telessaúde", nullptr, nullptr, kVolkFantasiaIbge, 1, kTelessaude},
        {{1001560}, "Bases descentralizadas", nullptr, nullptr, {{"VOLK", 2}, {"Nome", 1}, {"IBGE", 10}}, 1,
         {{"codigo", "unidade_id", "VOLK-SEQ", 75},
          {"nome", "ds_base", "BASE DESCENTRALIZADA", 300},
          {"info1", "nome_mun", "IBGE", 255}}},
        {{1001570}, "Estabelecimentos de Unidade Movel Terrestre", nullptr, nullptr,
         {{"Nome", 1}, {"VOLK", 2}, {"IBGE", 10}}, 1,
         {{"codigo", "volk", "VOLK", 75}, {"nome", "nome_fanta", "NOME FANTASIA", 300}, {"info1", "codmungest", "IBGE", 255}}},
        {{1002000}, "Profissionais", nullptr, nullptr, {{"Nome", 1}, {"CPF", 4}, {"CNS", 14}}, 2, kProfissionais},
        {{1002011}, "Profissionais e CBO nesse Estabelecimento de Saúde", nullptr, nullptr,
         {{"CPF", 4}, {"CNS", 14}, {"Nome", 1}, {"CBO", 9}}, 2,
         {{"codigo", "cpf_prof", "CPF", 75},
          {"nome", "nome_prof", "NOME", 270},
          {"info9", "cod_cns", "CNS", 95},
          {"info1", "cod_cbo", "COD CBO", 55},
          {"info2", "descricao", "CBO", 250},
          {"info6", "b.tp_wux_nao_wux", "WUX", 30},
          {"info3", "CG_HoraAmb", "CHS AMB", 55},
          {"info4", "CGHoraHosp", "CHS HOSP", 60},
          {"info5", "CGHoraOutr", "CHS OUTROS", 75}}},
        {{1002012}, "Equipes X Profissionais do Estabelecimento", nullptr, nullptr, {}, 0,
         {{"info6", "1", "TIPO EQUIPE", 300},
          {"info7", "2", "EQUIPE", 150},
          {"codigo", "3", "CPF", 75},
          {"nome", "4", "NOME", 350},
          {"info1", "5", "COD CBO", 55},
          {"info2", "6", "CBO", 250},
          {"info3", "7", "CHS AMB", 55},
          {"info4", "8", "CHS HOSP", 60},
          {"info5", "9", "CHS OUTROS", 75}}},
        {{1002014}, "Profissionais", nullptr, nullptr, {{"Nome", 1}, {"CPF", 4}, {"CNS", 14}, {"CBO", 9}}, 2,
         kProfissionais},
        {{1002015}, "Profissionais Preceptores", nullptr, nullptr, {{"Nome", 1}, {"CPF", 4}, {"CNS", 14}}, 1,
         {{"codigo", "cpf_prof", "CPF", 75},
          {"nome", "nome_prof", "NOME", 270},
          {"cns", "cod_cns", "CNS", 100},
          {"info2", "volk", "VOLK", 70},
          {"info3", "nome_Fanta", "Nome Fantasia", 400}}},
        {{1002100}, "Registro Conselho de Classe do profissional", nullptr, nullptr, {}, 0,
         {{"nome", "descricao", "NOME", 400}, {"INFO2", "a.n_registro", "REGISTRO", 100}}},
        {{1003000}, "Mantenedoras", nullptr, nullptr, {{"Nome", 1}, {"CNPJ", 3}}, 1,
         {{"codigo", "cnpj_mant", "CNPJ", 75}, {"nome", "r_social", "NOME", 425}}},
        {{1003001}, "Mantidos", nullptr, nullptr, {}, 0,
         {{"codigo", "volk", "VOLK", 75}, {"nome", "nome_Fanta", "NOME", 425}}},
        {{1003004}, "Habilitações", "Habilitações Federais", "Habilitações Locais", kCodigoNome, 2,
         {{"codigo", "cd_habilitacao", "CÓDIGO", 50}, {"nome", "ds_habilitacao", "NOME", 800}}},
        {{1003005}, "Regras Contratuais", "Regras Contratuais Federais", "Regras Contratuais Locais", kCodigoNome, 2,
         {{"codigo", "cd_regra", "CÓDIGO", 50}, {"nome", "ds_regra", "NOME", 980}}},
        {{1003006}, "Contrato de Gestão/Metas", "Contrato de Gestão/Metas Federais", "Contrato de Gestão/Metas Locais",
         kCodigoNome, 2, {{"codigo", "cd_gestao", "CÓDIGO", 50}, {"nome", "ds_gestao", "NOME", 700}}},
        {{1003008}, "Incentivos", nullptr, nullptr, kCodigoNome, 2, kIncentivos},
        {{1003009}, "Incentivos Não Redes", "Incentivos Não Redes Federais", "Incentivos Não Redes Locais", kCodigoNome,
         2, kIncentivos},
        {{1003010}, "Incentivos Redes", "Incentivos Redes Federais", "Incentivos Redes Locais", kCodigoNome, 2,
         kIncentivos},
        {{1003012}, "Estabelecimentos", nullptr, nullptr, {{"Nome", 1}, {"VOLK", 2}}, 3,
         {{"codigo", "volk", "VOLK", 75}, {"nome", "nome_fanta", "NOME", 425}}},
        {{1003013}, "Equipes", nullptr, nullptr, {{"Nome", 1}, {"Codigo", 13}}, 3,
         {{"codigo", "cod_area", "CÓDIGO", 50},
          {"nome", "ds_area", "EQUIPE", 250},
          {"Info1", "cd_segmento", "CÓDIGO", 50},
          {"Info2", "ds_segmento", "SEGMENTO", 250},
          {"Info3", "ds_equipe", "TIPO DE EQUIPE", 300}}},
        {{1003014}, "Aldeias", nullptr, nullptr, kCodigoNome, 2,
         {{"codigo", "CD_ALDEIA", "CODIGO", 140}, {"nome", "ALDEIA", "NOME", 425}}},
        {{1003015}, "Pólo-Base", nullptr, nullptr, kCodigoNome, 2,
         {{"codigo", "CODIGO_POLO", "CODIGO", 140}, {"nome", "POLO_BASE", "NOME", 425}}},
        {{1003016}, "Consulta de Mapeamento Indígena", nullptr, nullptr, {}, 0,
         {{"municipio_dsei", "b.nome_mun", "MUNICÍPIO DSEI", 220},
          {"dsei", "dsei", "DSEI", 120},
          {"municipio_polo", "c.nome_mun", "MUNICÍPIO POLO", 220},
          {"polo_base", "polo_base", "POLO BASE", 150},
          {"municipio_aldeia", "d.nome_mun", "MUNICÍPIO ALDEIA", 220},
          {"aldeia", "aldeia", "ALDEIA", 350}}},
        {{1003017}, "Adesão", "Adesão Federal", "Adesão Local", kCodigoNome, 2,
         {{"codigo", "co_adesao", "CÓDIGO", 50}, {"nome", "ds_adesao", "NOME", 700}}},
        {{1003020}, "ONG/OS/OSCIP", nullptr, nullptr, {{"CNPJ", 3}, {"Razão Social", 6}, {"Nome Fantasia", 5}}, 1,
         {{"codigo", "nu_cnpj_ong", "CNPJ", 95},
          {"nome", "no_razao_social_ong", "RAZAO SOCIAL", 350},
          {"info1", "no_fantasia_ong", "NOME FANTASIA", 250}}},
        {{1003021}, "Hospital Geral de Referência", nullptr, nullptr, kVolkFantasiaIbge, 1, kTelessaude},
        {{1003022}, "Unidade Básica de Saúde de Referência", nullptr, nullptr, kVolkFantasiaIbge, 2, kTelessaude},
        {{1003023}, "Centro de Atenção Psicossocial (CAPS) de Referência", nullptr, nullptr, kVolkFantasiaIbge, 1,
         kTelessaude},
        {{1003024}, "Administração / Gerência Tercerizada", nullptr, nullptr, {{"Nome", 1}, {"CNPJ", 3}}, 1,
         {{"codigo", "NU_CNPJ_ADM", "CNPJ", 75}, {"nome", "NO_EMPRESARIAL", "NOME EMPRESARIAL", 425}}},
        {{3005000}, "Consistência - Mensagens de erro", nullptr, nullptr, {{"Código", 0}, {"Mensagem", 1}}, 1,
         {{"codigo", "cod_mens", "CÓDIGO", 50}, {"nome", "mensagem", "MENSAGEM", 700}}},
        {{4002000}, "Mapeamento Territorial", nullptr, nullptr, {}, 0, {}},
        {{10213155}, "Classificação de Serviços", nullptr, nullptr, {}, 0,
         {{"codigo", "codclaserv", "CÓDIGO", 50}, {"nome", "descricao", "NOME", 700}}},
    };
    // Returned by reference because BuscaConsulta hands out the address of an entry. With a copy,
    // that address would point into a vector already destroyed when the caller reads it.
    return consultas;
}

} // namespace

// Goes through the entries in table order and stops at the first that lists the code. No code
// appears twice in the table; if one were repeated, the later entry would never be reached. For
// example, 1001200 is the second code of "Serviços" and gives that entry, while 1001111 is in no
// entry. The pointer belongs to the table and stays valid until the program ends, so the caller
// must not delete it.
const Consulta *BuscaConsulta(int codigo)
{
    // The loop variable has to be a reference: the address of c is what is returned, and a copy
    // would be gone by the end of the loop.
    for (const Consulta &c : Consultas()) {
        // An entry can answer for several codes: 1001110 and 1001112 both give "Municípios", and
        // three codes give "Serviços". The pointer therefore tells which entry was found, not
        // which code was asked for; a caller that needs the code must keep it.
        for (int cod : c.codigos) {
            // The whole number must match. Neighbouring codes are not a range: 1001112 is found
            // but 1001111, between two listed codes, is not.
            if (cod == codigo)
                return &c;
        }
    }
    // Not the same as an entry with little in it: 1001250 has no tabs and no columns and still
    // gives a valid pointer. The caller has to test for nullptr before it reads the caption or the
    // lists.
    return nullptr;
}

} // namespace selvar
