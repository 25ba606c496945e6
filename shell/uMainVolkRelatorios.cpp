/*
 * Holds the report items of the menu as constant tables and answers lookups on them by submenu
 * name, by report code and by right. Each group ties a submenu to the right its reports follow and
 * to a span over one of the item arrays. The menu is built from a group found by name, while a
 * right is found by going from a report code back to its group. The tables never change, so
 * returned pointers and spans stay valid and the functions can be called in any order.
 */
#include "uMainVolkRelatorios.h"

#include <iterator>

namespace {

// Items appear in the menu in array order, which is not the order of their codes. The last column
// hides an item without removing it from the lookups.
const TItemRelatorio kEstatisticos[] = {
    {2030020, "Análise de Críticas", false},
    {2030030, "Análise de Críticas por Município", false},
    {2030010, "Estabelecimentos Rejeitados", false},
};
const TItemRelatorio kGerenciais[] = {
    {2020030, "Atendimento Prestado", false},
    {2020060, "CBO Carga Horária/Estab.WUX", false},
    {2020070, "CBO Carga Horária/Mun.WUX", false},
    {2020090, "Quantitativo de Tipos de Equipamentos por Estabelecimento", false},
    {2020010, "Serviços Terceirizados", false},
    {2020080, "Totalização de Equipes por Tipo", false},
    {2020050, "Totalização Gestão Analítico", false},
    {2020040, "Totalização Gestão Sintético", false},
};
// Membership in this array, not the number, decides the submenu: 2013030 stands here among codes
// that begin with 2011. The hidden 2011207 has the same caption as the visible 2011160 under
// Fichas, so only the code tells them apart.
const TItemRelatorio kRlEstabelecimentos[] = {
    {2011208, "Adesão", false},
    {2011209, "Licenciamento Sanitário", false},
    {2013030, "Contratos por CNPJ", false},
    {2011210, "Convênio, Contrato e TCEP", false},
    {2011201, "VOLK não válidos", false},
    {2011130, "CNPJ em duplicata", false},
    {2011180, "Desativados", false},
    {2011090, "Endereços", false},
    {2011150, "Excluídos", false},
    {2011170, "Gestão", false},
    {2011204, "Gestão/Metas", false},
    {2011202, "Habilitações", false},
    {2011205, "Incentivos", false},
    {2011110, "Já Exportados", false},
    {2011200, "Por Nivel de Atenção", false},
    {2011190, "Por Tipo", false},
    {2011120, "Prontos para Exportação", false},
    {2011203, "Regras Contratuais", false},
    {2011207, "Residência Terapêutica", true},
    {2011140, "Serviços Especializados", false},
};
const TItemRelatorio kRlFichas[] = {
    {2011050, "Diálise", false},
    {2011040, "Equipamentos", false},
    {2011070, "Hemoterapia", false},
    {2011030, "Leitos", false},
    {2011010, "Módulo Básico", false},
    {2011020, "Módulo Conjunto", false},
    {2011060, "Quimioterapia", false},
    {2011160, "Residência Terapêutica", false},
    {2011080, "Impressão de Todos os Módulos", false},
};
const TItemRelatorio kRlMantenedoras[] = {
    {2015040, "CNPJ em duplicata", true},
    {2015000, "Ficha", false},
    {2015020, "Já Exportadas", false},
    {2015010, "Prontas para Exportação", false},
};
// A code may stand in only one of the arrays, since GrupoDoRelatorio stops at the first group that
// holds it.
const TItemRelatorio kRlProfissionais[] = {
    {2020020, "Carga Horária", false},
    {2012090, "Com CBO 1999A1 e 1999A2", false},
    {2012800, "Com CNS", false},
    {2012300, "Com mais de 2 Vínculos Públicos", false},
    {2012400, "Com mais de 5 Vínculos Privados", false},
    {2012070, "CPF em duplicata", false},
    {2012930, "Critério Lotação Prof Mais Médico no Estabelecimento", false},
    {2012950, "Desligados na Equipe", false},
    {2012960, "Desligados no Estabelecimento", false},
    {2012500, "ESF em mais de 3 Estabelecimentos", false},
    {2012000, "Fichas", false},
    {2012040, "Já Exportados", true},
    {2012600, "Justificativas (Portaria 134)", false},
    {2012650, "Justificativas de Não Desligamento do Vínculo", false},
    {2012900, "Não WUX em Estabelecimento WUX", false},
    {2012910, "Participantes do PROVAB", false},
    {2012920, "Participantes do Mais Médicos", false},
    {2012095, "Por CBO", false},
    {2012060, "Por Equipe", false},
    {2012200, "Por Estabelecimento", false},
    {2012940, "Por Estabelecimento e CBO", false},
    {2012080, "Por Vinculação", false},
    {2012081, "Por Vinculação : Intermediados/Cedidos por CNPJ", false},
    {2012030, "Prontos para Exportação", false},
    {2012700, "Sem CNS", false},
    {2012050, "Sem Vínculo ativo", false},
    {2012100, "WUX - Não WUX", false},
};
const TItemRelatorio kRlEquipes[] = {
    {2013040, "Desativadas", false},
    {2013020, "Por Estabelecimento", false},
    {2013010, "Por Profissional", false},
};

// The names must equal those MontaMenu gives the submenus. Several groups share the right 2010000,
// so a right does not identify a single group.
const TGrupoRelatorios kGrupos[] = {
    {"mnuRlEstatisticos", 2030000, kEstatisticos},
    {"mnuRlGerenciais", 2020000, kGerenciais},
    // Operacionais holds 2020020 (Carga Horária) too, under Profissionais.
    {"mnuRlEstabelecimentos", 2010000, kRlEstabelecimentos},
    {"mnuRlFichas", 2010000, kRlFichas},
    {"mnuRlMantenedoras", 2010000, kRlMantenedoras},
    {"mnuRlProfissionais", 2010000, kRlProfissionais},
    {"mnuRlEquipes", 2010000, kRlEquipes},
};

} // namespace

std::span<const TGrupoRelatorios> GruposRelatorios()
{
    return kGrupos;
}

// The comparison is exact and case-sensitive.
const TGrupoRelatorios *GrupoRelatorios(const QString &nome)
{
    for (const TGrupoRelatorios &grupo : kGrupos) {
        if (nome == QLatin1String(grupo.nome))
            return &grupo;
    }
    return nullptr;
}

// Searches the groups in order, item by item. For 2013030 it passes the first two groups and finds
// the code in mnuRlEstabelecimentos, whose right is 2010000. Hidden items are found as well.
const TGrupoRelatorios *GrupoDoRelatorio(int codigo)
{
    for (const TGrupoRelatorios &grupo : kGrupos) {
        for (const TItemRelatorio &item : grupo.itens) {
            if (item.codigo == codigo)
                return &grupo;
        }
    }
    return nullptr;
}

// True for 2010000, 2020000 and 2030000; the code of a single report, such as 2011010, gives
// false.
bool DireitoDeRelatorios(int codigo)
{
    for (const TGrupoRelatorios &grupo : kGrupos) {
        if (grupo.direito == codigo)
            return true;
    }
    return false;
}

// Does not check that the code is a report: 2013000 would give mnuRl2013000, though that menu item
// has another name.
QString NomeRelatorio(int codigo)
{
    // The two items with a handler of their own keep their names.
    if (codigo == 2011180)
        return QStringLiteral("mnuRlEstabDesativados");
    if (codigo == 2011201)
        return QStringLiteral("mnuRlEstabVolkNaoValidos");
    return QStringLiteral("mnuRl%1").arg(codigo);
}
