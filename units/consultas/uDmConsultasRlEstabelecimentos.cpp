// Report cursors of establishments by type, by level of care, missing or
// not valid in the validity base, with outsourced specialised services,
// by equipment type, by habilitation, contract rule, management goal,
// integration or adhesion, with therapeutic residences, and the two reports
// of care teams.
//
// Every filter reaches its statement as a parameter. An opener logs a
// database failure and says so through UltimaAberturaRlFalhou.
#include "uDmConsultas.h"

#include "uDmConsultasRl.h"
#include "uDmMain.h"

using consultas::LeLinhaRl;

namespace {

// Returns text that starts with " and", so the statement it is added to must already have a where
// clause and must call lprax004 "e". With unidadeId empty and codMunGest "123", the result is "
// and e.codmungest = :codmungest"; with both empty it is empty and the report covers all
// establishments its own conditions admit. Only placeholders go into the text. Their names must
// match the keys in the parameter lists of the openers.
QString FiltroEstab(const QString &unidadeId, const QString &codMunGest)
{
    QString filtro;
    if (!unidadeId.isEmpty())
        filtro += QStringLiteral(" and e.unidade_id = :unidade_id");
    if (!codMunGest.isEmpty())
        filtro += QStringLiteral(" and e.codmungest = :codmungest");
    return filtro;
}

// The establishment's columns that most of these reports start with.
const char kEstab[] = "mu.nome_mun municipio, mu.cod_mun, e.volk, e.unidade_id, e.nome_fanta";

// The tables of the habilitation family of reports, by report code.
struct TabelaHabilitacao {
    // The report code that AbreRlEstabPorHabilitacao looks up. It must be unique in the table, as
    // the lookup keeps the last match.
    int codigo;
    // tabela links establishments to items through coluna; referencia describes the items and is
    // joined by chave. The two key columns are kept apart because their names mostly differ, as
    // co_regra and cd_regra do, while for 2011208 both are co_adesao.
    const char *tabela, *coluna, *referencia, *chave, *descricao, *tipo;
};
// A further report of this family needs only a row here, provided its tabela also has unidade_id,
// cmpt_inicial, cmpt_final and nu_portaria, which the shared statement selects from whichever
// table is chosen. These names are pasted into the SQL, so they must remain constants.
const TabelaHabilitacao kHabilitacoes[] = {
    {2011202, "lprax045", "co_habilitacao", "nprax051", "cd_habilitacao", "ds_habilitacao", "tp_habilitacao"},
    {2011203, "lprax046", "co_regra", "nprax052", "cd_regra", "ds_regra", "tp_regra"},
    {2011204, "lprax051", "co_gestao", "nprax054", "cd_gestao", "ds_gestao", "tp_gestao"},
    {2011205, "lprax053", "co_integrawux", "nprax059", "cd_integrawux", "ds_integrawux", "tp_integrawux"},
    {2011208, "lprax072", "co_adesao", "nprax069", "co_adesao", "ds_adesao", "tp_adesao"},
};

} // namespace

// Opens the rows that LeRlEstabPorTipoSubTipo then hands out one at a time. Other reports here use
// qryConsulta1 too, so an opener must be followed by its own reader: another one would ask for
// columns this statement does not select.
bool TdmConsultas::AbreRlEstabPorTipoSubTipo(const QString &unidadeId, const QString &codMunGest)
{
    // The call to arg binds tighter than the +, so only the first literal has its %1 replaced and
    // the filter text is added afterwards, untouched. The left join keeps establishments whose
    // type has no entry in nprax010; their description is then null.
    return AbreCursorRl("AbreRlEstabPorTipoSubTipo", qryConsulta1, LeituraRl::Propria,
                        QStringLiteral("select distinct %1, e.tp_unid_id, t.descricao DescTipoEstab from lprax004 e "
                                       "join nprax005 mu on mu.cod_mun = e.codmungest "
                                       "left join nprax010 t on t.tp_unid_id = e.tp_unid_id "
                                       "where e.cd_motivo_desab = ''")
                                .arg(QLatin1String(kEstab))
                            + FiltroEstab(unidadeId, codMunGest)
                            + QStringLiteral(" order by mu.nome_mun, e.tp_unid_id, e.nome_fanta"),
                        {{"unidade_id", unidadeId}, {"codmungest", codMunGest}});
}

// Each call returns a copy of InfoRl and moves the cursor on, so a caller that needs a row again
// must keep the copy.
TInfoRl TdmConsultas::LeRlEstabPorTipoSubTipo()
{
    // The end marker here is info3, the type code, and not nome as in most of the other readers.
    // It is emptied before the cursor is tested, so after the last row info3 is empty while the
    // other fields still hold the previous row's values. The type code is taken from lprax004 and
    // not from the joined nprax010, so a missing description does not empty it.
    LeLinhaRl(qryConsulta1, InfoRl, &TInfoRl::info3,
              {{&TInfoRl::codigo, "municipio"},
               {&TInfoRl::nome, "volk"},
               {&TInfoRl::info1, "nome_fanta"},
               {&TInfoRl::info2, "cod_mun"},
               {&TInfoRl::info3, "tp_unid_id"},
               {&TInfoRl::info4, "DescTipoEstab"},
               {&TInfoRl::info5, "unidade_id"}});
    return InfoRl;
}

// An establishment yields one row for each distinct programme and ind_estmun it has in lprax007,
// and none if it has no entry there, because that join is an inner one.
bool TdmConsultas::AbreRlEstabPorNivelAtencao(const QString &unidadeId, const QString &codMunGest,
                                              const QString &nivel)
{
    // The text is built in steps because the level condition has to come after the filter and
    // before the order by.
    QString sql = QStringLiteral("select distinct %1, g.cod_prog, g.ind_estmun, p.descricao, p.tp_prog "
                                 "from lprax004 e join nprax005 mu on mu.cod_mun = e.codmungest "
                                 "join lprax007 g on g.unidade_id = e.unidade_id "
                                 "left join nprax012 p on p.cod_prog = g.cod_prog where e.cd_motivo_desab = ''")
                      .arg(QLatin1String(kEstab))
                  + FiltroEstab(unidadeId, codMunGest);
    // Level "0" lists every level.
    if (nivel != QLatin1String("0"))
        sql += QStringLiteral(" and g.ind_estmun = :nivel");
    // With select distinct, the sort columns should also be in the select list. All four are, so a
    // new sort column has to be selected as well.
    sql += QStringLiteral(" order by mu.nome_mun, e.nome_fanta, p.tp_prog, g.cod_prog");
    // All three values are passed even if their conditions were left out above. An empty nivel is
    // not the same as "0": it adds the condition and compares ind_estmun with an empty value.
    return AbreCursorRl("AbreRlEstabPorNivelAtencao", qryConsulta1, LeituraRl::Propria, sql,
                        {{"unidade_id", unidadeId}, {"codmungest", codMunGest}, {"nivel", nivel}});
}

TInfoRl TdmConsultas::LeRlEstabPorNivelAtencao()
{
    // The marker is nome, filled from volk. info6 takes ind_estmun, the column the level filter
    // compares, so a list of all levels still shows which one a row belongs to.
    LeLinhaRl(qryConsulta1, InfoRl, &TInfoRl::nome,
              {{&TInfoRl::codigo, "municipio"},
               {&TInfoRl::nome, "volk"},
               {&TInfoRl::info1, "nome_fanta"},
               {&TInfoRl::info2, "cod_mun"},
               {&TInfoRl::info3, "tp_prog"},
               {&TInfoRl::info4, "descricao"},
               {&TInfoRl::info5, "unidade_id"},
               {&TInfoRl::info6, "ind_estmun"}});
    return InfoRl;
}

// Joins two groups: establishments whose lprax057 entry for the period has a status other than
// '1', and those with no entry for that period, which get '-' as their status. Unlike the reports
// above, it sets no condition on cd_motivo_desab.
bool TdmConsultas::AbreRlVolkNaoValidos(const QString &codMunGest)
{
    // Added to both halves of the union, so it may only use the alias e, which both declare. If it
    // were left out of one half, that half would bring in other municipalities.
    const QString filtro =
        codMunGest.isEmpty() ? QString() : QStringLiteral(" and e.codmungest = :codmungest");
    // The report groups its lines by managing municipality and takes the
    // rows of one municipality to come together: both parts of the union
    // are ordered by it as one.
    const QString sql =
        QStringLiteral("select e.codmungest, e.volk, e.nome_fanta, v.status_estab from lprax004 e "
                       "join lprax057 v on v.volk = e.volk and v.cod_mun = e.codmungest and "
                       "v.competencia = :competencia where v.status_estab <> '1'")
        + filtro
        + QStringLiteral(" union select e.codmungest, e.volk, e.nome_fanta, '-' from lprax004 e "
                         "where not exists (select 1 from lprax057 v where v.volk = e.volk and "
                         "v.cod_mun = e.codmungest and v.competencia = :competencia)")
        + filtro + QStringLiteral(" order by 1, 2");
    // Only codmungest comes from the caller's arguments. The period is looked up when the callback
    // runs and is bound there.
    return AbreCursorRl("AbreRlVolkNaoValidos", qryConsultaRl0, LeituraRl::PropriaSemTeste, sql,
                        {{"codmungest", codMunGest}}, [this](db::Query &q) {
                            QString competencia;
                            // Hands the period back through its second argument. Both halves of
                            // the union name the same :competencia, so they must be given one and
                            // the same value, or an establishment could appear in both or in
                            // neither.
                            BuscaCompetenciaAberta(false, competencia);
                            q.setText(QStringLiteral("competencia"), competencia);
                        });
}

// A union takes its column names from its first select, so the '-' of the second half also arrives
// as status_estab, in info2. codigo holds the municipality's code here, not its name as in the
// reports by type and by level.
TInfoRl TdmConsultas::LeRlVolkNaoValidos()
{
    LeLinhaRl(qryConsultaRl0, InfoRl, &TInfoRl::nome,
              {{&TInfoRl::codigo, "codmungest"},
               {&TInfoRl::nome, "volk"},
               {&TInfoRl::info1, "nome_fanta"},
               {&TInfoRl::info2, "status_estab"}});
    return InfoRl;
}

// Shares qryConsultaRl0 with AbreRlVolkNaoValidos, so the two reports cannot be read side by side.
bool TdmConsultas::AbreRlSrvTerceirizado(const QString &unidadeId, const QString &codMunGest)
{
    // A class is looked up by service and class code together, since joining on the class code
    // alone could match classes of other services and multiply the rows. The test on cod_caract
    // also drops rows where it is null, as a comparison with null is not true in SQL.
    return AbreCursorRl("AbreRlSrvTerceirizado", qryConsultaRl0, LeituraRl::Propria,
                        QStringLiteral("select distinct mu.nome_mun, mu.cod_mun, e.volk, e.nome_fanta, s.codservico, "
                                       "s.cod_class, s.cnpjcpf, sv.descricao DescServico, cl.descricao DescClass "
                                       "from lprax032 s join lprax004 e on e.unidade_id = s.unidade_id "
                                       "join nprax005 mu on mu.cod_mun = e.codmungest "
                                       "left join nprax019 sv on sv.codservico = s.codservico "
                                       "left join nprax018 cl on cl.codservico = s.codservico and "
                                       "cl.codclaserv = s.cod_class "
                                       "where s.cod_caract <> '1' and e.cd_motivo_desab = ''")
                            + FiltroEstab(unidadeId, codMunGest)
                            + QStringLiteral(" order by mu.nome_mun, e.nome_fanta"),
                        {{"unidade_id", unidadeId}, {"codmungest", codMunGest}});
}

TInfoRl TdmConsultas::LeRlSrvTerceirizado()
{
    // info5 and info6 come from left joins, so they may have no description, while the codes in
    // info2 and info3 come from lprax032 itself.
    LeLinhaRl(qryConsultaRl0, InfoRl, &TInfoRl::nome,
              {{&TInfoRl::codigo, "cod_mun"},
               {&TInfoRl::nome, "volk"},
               {&TInfoRl::info1, "nome_fanta"},
               {&TInfoRl::info2, "codservico"},
               {&TInfoRl::info3, "cod_class"},
               {&TInfoRl::info4, "cnpjcpf"},
               {&TInfoRl::info5, "DescServico"},
               {&TInfoRl::info6, "DescClass"}});
    return InfoRl;
}

// Adds up the lprax020 rows of an establishment by equipment type. Two rows of one type with
// qtde_exist 3 and 2 and qtde_uso 1 and 2 come out as a single row with 5 and 3.
bool TdmConsultas::AbreRlTipoEquipPorEstab(const QString &unidadeId, const QString &codMunGest)
{
    // The selected columns that are not sums are repeated in the group by, as SQL requires. A
    // column added to the select list must be added there too, and one that varies within a type
    // would split its totals.
    return AbreCursorRl("AbreRlTipoEquipPorEstab", qryConsulta1, LeituraRl::Propria,
                        QStringLiteral("select mu.nome_mun, mu.cod_mun, e.volk, e.unidade_id, e.nome_fanta, "
                                       "q.codtpequip, t.descricao DescTpEquip, sum(q.qtde_exist) Tot_qtde_exist, "
                                       "sum(q.qtde_uso) Tot_qtde_uso from lprax020 q "
                                       "join lprax004 e on e.unidade_id = q.unidade_id "
                                       "join nprax005 mu on mu.cod_mun = e.codmungest "
                                       "left join nprax025 t on t.codtpequip = q.codtpequip "
                                       "where e.cd_motivo_desab = ''")
                            + FiltroEstab(unidadeId, codMunGest)
                            + QStringLiteral(" group by mu.nome_mun, mu.cod_mun, e.volk, e.unidade_id, e.nome_fanta, "
                                             "q.codtpequip, t.descricao order by mu.nome_mun, e.volk, q.codtpequip"),
                        {{"unidade_id", unidadeId}, {"codmungest", codMunGest}});
}

TInfoRl TdmConsultas::LeRlTipoEquipPorEstab()
{
    // The end marker is info5, the establishment's id, so a loop over this report has to test that
    // field and not nome.
    LeLinhaRl(qryConsulta1, InfoRl, &TInfoRl::info5,
              {{&TInfoRl::codigo, "nome_mun"},
               {&TInfoRl::nome, "volk"},
               {&TInfoRl::info1, "nome_fanta"},
               {&TInfoRl::info2, "codtpequip"},
               {&TInfoRl::info3, "DescTpEquip"},
               {&TInfoRl::info4, "cod_mun"},
               {&TInfoRl::info5, "Unidade_id"},
               {&TInfoRl::info6, "Tot_qtde_exist"},
               {&TInfoRl::info7, "Tot_qtde_uso"}});
    return InfoRl;
}

// One statement serves all the reports in kHabilitacoes; the code picks the tables and columns,
// and codigoItem, if given, narrows the list to one item.
bool TdmConsultas::AbreRlEstabPorHabilitacao(int codigoRelatorio, const QString &unidadeId,
                                             const QString &codMunGest, const QString &codigoItem)
{
    const TabelaHabilitacao *t = nullptr;
    for (const TabelaHabilitacao &h : kHabilitacoes) {
        // The loop runs on after a match, which is harmless while the codes in the table differ.
        // For an unknown code t stays null, which the next test relies on.
        if (h.codigo == codigoRelatorio)
            t = &h;
    }
    if (!t) {
        // No report passes another code: a failure, not an empty list.
        UltimaAberturaRlFalhou = true;
        // This path returns before AbreCursorRl, so the failure has to be flagged and logged here.
        // qryConsulta1 is not touched, so the caller must go by the result and not by the cursor.
        RegistraErro("AbreRlEstabPorHabilitacao", 1, QStringLiteral("código de relatório %1").arg(codigoRelatorio));
        return false;
    }
    // The names are those of the table above, never of the caller.
    QString sql = QStringLiteral("select distinct %1, h.%3 codigo, h.cmpt_inicial, h.cmpt_final, h.nu_portaria%8, "
                                 "r.%5 descricao, r.%6 tipo from lprax004 e "
                                 "join nprax005 mu on mu.cod_mun = e.codmungest "
                                 "join %2 h on h.unidade_id = e.unidade_id "
                                 "left join %4 r on r.%7 = h.%3 where e.cd_motivo_desab = ''")
                      .arg(QLatin1String(kEstab), QLatin1String(t->tabela), QLatin1String(t->coluna),
                           QLatin1String(t->referencia), QLatin1String(t->descricao), QLatin1String(t->tipo),
                           QLatin1String(t->chave),
                           t->codigo == 2011202 ? QStringLiteral(", h.qt_leitos") : QString())
                  + FiltroEstab(unidadeId, codMunGest);
    // For 2011204 this adds " and h.co_gestao = :codigo_item". The column name comes from the
    // table and the item's code travels as a parameter.
    if (!codigoItem.isEmpty())
        sql += QStringLiteral(" and h.%1 = :codigo_item").arg(QLatin1String(t->coluna));
    // Sorts by the link table's own column, which is in the select list under the alias codigo, as
    // select distinct needs.
    sql += QStringLiteral(" order by mu.nome_mun, e.nome_fanta, h.%1").arg(QLatin1String(t->coluna));
    return AbreCursorRl("AbreRlEstabPorHabilitacao", qryConsulta1, LeituraRl::Propria, sql,
                        {{"unidade_id", unidadeId}, {"codmungest", codMunGest}, {"codigo_item", codigoItem}});
}

// Serves all the reports of the family: the aliases codigo, descricao and tipo hide which columns
// were chosen, so only the beds need separate handling.
TInfoRl TdmConsultas::LeRlEstabPorHabilitacao()
{
    db::Query &q = qryConsulta1;
    // Only the habilitations carry their beds.
    const bool leitos = consultas::TemLinhaRl(q) && q.fieldIndex(QStringLiteral("qt_leitos")) >= 0;
    // Must come before LeLinhaRl, which moves the cursor on: read afterwards, the beds would be
    // those of the next row. For reports without the column, info10 is left as it was.
    if (leitos)
        InfoRl.info10 = consultas::Rl(q, "qt_leitos");
    LeLinhaRl(q, InfoRl, &TInfoRl::nome,
              {{&TInfoRl::codigo, "municipio"},
               {&TInfoRl::nome, "volk"},
               {&TInfoRl::info1, "nome_fanta"},
               {&TInfoRl::info2, "cod_mun"},
               {&TInfoRl::info3, "codigo"},
               {&TInfoRl::info4, "descricao"},
               {&TInfoRl::info5, "unidade_id"},
               {&TInfoRl::info6, "tipo"},
               {&TInfoRl::info7, "cmpt_inicial"},
               {&TInfoRl::info8, "cmpt_final"},
               {&TInfoRl::info9, "nu_portaria"}});
    return InfoRl;
}

// Gives a row for each residence in lprax039, so an establishment without one is not listed. The
// "where 1 = 1" is there because FiltroEstab adds conditions that begin with "and". The
// professional is left joined, so a residence without one still appears.
bool TdmConsultas::AbreRlEstabPorResidTerapeutica(const QString &unidadeId, const QString &codMunGest)
{
    // Deactivated establishments are listed too.
    return AbreCursorRl("AbreRlEstabPorResidTerapeutica", qryConsulta1, LeituraRl::Propria,
                        QStringLiteral("select distinct %1, r.nu_residencia, r.nm_referencia, r.nu_capacidade_masc, "
                                       "r.nu_capacidade_fem, r.cod_cbo, r.dt_ativacao, r.dt_desativacao, p.nome_prof "
                                       "from lprax004 e join nprax005 mu on mu.cod_mun = e.codmungest "
                                       "join lprax039 r on r.unidade_id = e.unidade_id "
                                       "left join lprax018 p on p.prof_id = r.prof_id where 1 = 1")
                                .arg(QLatin1String(kEstab))
                            + FiltroEstab(unidadeId, codMunGest)
                            + QStringLiteral(" order by mu.nome_mun, e.nome_fanta, r.nu_residencia"),
                        {{"unidade_id", unidadeId}, {"codmungest", codMunGest}});
}

TInfoRl TdmConsultas::LeRlEstabPorResidTerapeutica()
{
    // Fills the fields up to info11. info8 may be empty, as nome_prof comes from the left join;
    // the end is told by nome alone.
    LeLinhaRl(qryConsulta1, InfoRl, &TInfoRl::nome,
              {{&TInfoRl::codigo, "municipio"},
               {&TInfoRl::nome, "volk"},
               {&TInfoRl::info1, "nome_fanta"},
               {&TInfoRl::info2, "cod_mun"},
               {&TInfoRl::info3, "nu_residencia"},
               {&TInfoRl::info4, "nm_referencia"},
               {&TInfoRl::info5, "unidade_id"},
               {&TInfoRl::info6, "nu_capacidade_masc"},
               {&TInfoRl::info7, "nu_capacidade_fem"},
               {&TInfoRl::info8, "nome_prof"},
               {&TInfoRl::info9, "cod_cbo"},
               {&TInfoRl::info10, "dt_ativacao"},
               {&TInfoRl::info11, "dt_desativacao"}});
    return InfoRl;
}

// The outer list of a two-level report: establishments that have at least one team. Using exists
// instead of a join keeps an establishment with five teams to one row.
bool TdmConsultas::AbreRlEquipesPorEstab(const QString &unidadeId, const QString &codMunGest)
{
    return AbreCursorRl("AbreRlEquipesPorEstab", qryConsultaRel1, LeituraRl::DoChamador,
                        QStringLiteral("select distinct e.unidade_id, e.volk, e.nome_fanta, mu.cod_mun, mu.nome_mun "
                                       "from lprax004 e join nprax005 mu on mu.cod_mun = e.codmungest "
                                       "where exists (select 1 from lprax037 q where q.unidade_id = e.unidade_id)")
                            + FiltroEstab(unidadeId, codMunGest)
                            + QStringLiteral(" order by mu.nome_mun, e.nome_fanta"),
                        {{"unidade_id", unidadeId}, {"codmungest", codMunGest}});
}

// Opens the teams of one establishment on qryConsultaRel2, so the outer list on qryConsultaRel1
// keeps its place while this one is reopened for each of its rows.
bool TdmConsultas::AbreRlEquipesPorEstabDetalhe(const QString &unidadeId, const QString &codMun)
{
    // Both conditions are fixed in the text, so an empty unidadeId does not mean all
    // establishments, as it does in the openers that use FiltroEstab. There is no test on
    // dt_desativacao, so deactivated teams are included.
    return AbreCursorRl("AbreRlEquipesPorEstabDetalhe", qryConsultaRel2, LeituraRl::DoChamador,
                        QStringLiteral("select q.tp_equipe, q.cod_area, q.cod_mun, q.nm_referencia, q.co_equipe, "
                                       "q.dt_ativacao, t.ds_equipe from lprax037 q "
                                       "left join nprax046 t on t.tp_equipe = q.tp_equipe "
                                       "where q.unidade_id = :unidade_id and q.cod_mun = :cod_mun "
                                       "order by q.tp_equipe, q.cod_area"),
                        {{"unidade_id", unidadeId}, {"cod_mun", codMun}});
}

// The outer list here is of municipalities, not establishments: one row for each that manages an
// establishment with a deactivated team. It uses the same cursor as AbreRlEquipesPorEstab, so only
// one of the two reports can be open at a time.
bool TdmConsultas::AbreRlEquipesDesativadas(const QString &unidadeId, const QString &codMunGest)
{
    // The filter goes after the closing bracket of the exists, so it applies to the outer e and
    // not to the teams.
    return AbreCursorRl("AbreRlEquipesDesativadas", qryConsultaRel1, LeituraRl::DoChamador,
                        QStringLiteral("select distinct mu.cod_mun, mu.nome_mun from lprax004 e "
                                       "join nprax005 mu on mu.cod_mun = e.codmungest "
                                       "where exists (select 1 from lprax037 q where q.unidade_id = e.unidade_id "
                                       "and q.dt_desativacao is not null)")
                            + FiltroEstab(unidadeId, codMunGest) + QStringLiteral(" order by mu.nome_mun"),
                        {{"unidade_id", unidadeId}, {"codmungest", codMunGest}});
}

// Lists the deactivated teams of one municipality, with the establishment's columns repeated on
// each row because the outer list does not carry them.
bool TdmConsultas::AbreRlEquipesDesativadasDetalhe(const QString &unidadeId, const QString &codMun)
{
    QString sql = QStringLiteral("select q.co_equipe, q.cod_area, q.nm_referencia, q.dt_ativacao, q.dt_desativacao, "
                                 "q.cd_motivo_desativ, q.cd_tp_desativ, e.volk, e.nome_fanta, m.ds_motivo_desativ "
                                 "from lprax037 q join lprax004 e on e.unidade_id = q.unidade_id "
                                 "join nprax053 m on m.cd_motivo_desativ = q.cd_motivo_desativ "
                                 "where q.dt_desativacao is not null and q.cod_mun = :cod_mun");
    // Optional here, unlike in AbreRlEquipesPorEstabDetalhe, as the outer row names only a
    // municipality. FiltroEstab is not used because the municipality is already compared through
    // q.cod_mun.
    if (!unidadeId.isEmpty())
        sql += QStringLiteral(" and q.unidade_id = :unidade_id");
    // tp_equipe is sorted on without being selected, which works only because this select is not
    // distinct.
    sql += QStringLiteral(" order by e.nome_fanta, q.tp_equipe, q.cod_area");
    return AbreCursorRl("AbreRlEquipesDesativadasDetalhe", qryConsultaRel2, LeituraRl::DoChamador, sql,
                        {{"unidade_id", unidadeId}, {"cod_mun", codMun}});
}
