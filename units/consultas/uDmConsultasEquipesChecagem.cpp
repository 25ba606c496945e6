// Checks the team, area, segment, bank and agency editors and the main
// window ask before they let the user go on, and the data of the team and
// territory reports: teams per type, occupations of team members,
// professionals per team, segments and areas.
//
// Every value reaches its statement as a parameter; only the team-type line
// (our own constant list) is spliced into the text. Nothing is caught:
// database errors reach the editor or report that called.
#include "uDmConsultas.h"

#include "uDmConsultasAbertura.h"
#include "uDmMain.h"

namespace {

using consultas::LeituraPropria;
using consultas::ExisteLinha;

// The filter of the team reports over the team table t: the first filter
// given, in the order municipality, establishment, team type (only where
// the report filters on it), segment, decides and the others are ignored.
// The segment joins the area table s (the segment's areas in the segment's
// municipality). The values are the parameters f_cod_mun, f_unidade_id,
// f_tp_equipe, f_cd_segmento and f_cod_mun_segmento.
struct FiltroEquipes {
    QString juncao;   // joined after the team table
    QString condicao; // " and ..." or empty
};

// Returns text only, so the caller must still supply the parameter values. condicao starts with "
// and", so the statement it is added to needs a where clause already, and juncao must stand before
// that where. The statement must name the team table t and leave the alias s free. When each
// filter is empty both parts stay empty and the report covers the teams of every municipality.
FiltroEquipes MontaFiltroEquipes(const QString &codMun, const QString &unidadeId, const QString &tpEquipe,
                                 bool filtraTipo, const QString &cdSegmento)
{
    FiltroEquipes f;
    if (!codMun.isEmpty()) {
        f.condicao = QStringLiteral(" and t.cod_mun = :f_cod_mun");
    } else if (!unidadeId.isEmpty()) {
        // Reached only when codMun is empty. With both a municipality and an establishment given,
        // the result is the municipality condition alone, not the intersection of the two.
        f.condicao = QStringLiteral(" and t.unidade_id = :f_unidade_id");
    } else if (filtraTipo && !tpEquipe.isEmpty()) {
        // filtraTipo has to be false where the statement already carries its own tp_equipe
        // condition. Otherwise a filled tpEquipe would end the chain here and the segment would be
        // dropped. With only tpEquipe and cdSegmento filled, false leads on to the segment branch,
        // while true stops at the type.
        f.condicao = QStringLiteral(" and t.tp_equipe = :f_tp_equipe");
    } else if (!cdSegmento.isEmpty()) {
        // Teams are tied to a segment only through their area, hence the join on municipality and
        // area together. It is an inner join, so a team whose area has no row in lprax041 drops
        // out. The segment code needs codMunSegmento beside it, because the condition compares
        // both.
        f.juncao = QStringLiteral(" join lprax041 s on s.cod_mun = t.cod_mun and s.cod_area = t.cod_area");
        f.condicao = QStringLiteral(" and s.cd_segmento = :f_cd_segmento and s.cod_mun = :f_cod_mun_segmento");
    }
    return f;
}

} // namespace

// Tells whether at least one area of the municipality belongs to the segment. Both keys are
// compared, so the same segment code in another municipality does not count.
bool TdmConsultas::ExisteAreaSegmento(const QString &codMun, const QString &cdSegmento)
{
    LeituraPropria leitura(m_main);
    return ExisteLinha(qryConsulta1,
                       QStringLiteral("select cod_area from lprax041 where cod_mun = :cod_mun and cd_segmento = :cd_segmento"),
                       {{"cod_mun", codMun}, {"cd_segmento", cdSegmento}});
}

bool TdmConsultas::ExisteEquipeArea(const QString &codMun, const QString &codArea)
{
    // Teams of types outside the area list do not make an area used.
    QString tipos;
    // tipos is ready SQL text that goes straight behind the where clause below. It therefore has
    // to be empty or bring its own leading " and"; anything else would break the statement.
    RetornaFiltroTpEquipe(tipos);
    LeituraPropria leitura(m_main);
    return ExisteLinha(qryConsulta1,
                       QStringLiteral("select seq_equipe from lprax037 where cod_mun = :cod_mun and cod_area = :cod_area")
                           + tipos,
                       {{"cod_mun", codMun}, {"cod_area", codArea}});
}

// The bank code is trimmed before it is compared, so blanks around the editor's text do not hide
// an existing agency.
bool TdmConsultas::ExisteAgenciaBanco(const QString &codBanco)
{
    LeituraPropria leitura(m_main);
    return ExisteLinha(qryConsulta1, QStringLiteral("select num_agen from lprax024 where cod_banco = :cod_banco"),
                       {{"cod_banco", codBanco.trimmed()}});
}

// Builds the text that names where an agency is in use, from three separate lookups with the same
// bank and agency key. The text stays empty when none of them finds a row. An agency found in
// lprax005 and lprax018 but not in lprax058 gives "mantenedora(s) profissional(is)".
void TdmConsultas::BuscaUsoAgencia(const QString &codBanco, const QString &numAgenc, QString &uso)
{
    // Cleared before the key values are read from the arguments, so uso must not be the same
    // variable as codBanco or numAgenc. Clearing first also means that a database error leaves no
    // text from an earlier call.
    uso.clear();
    LeituraPropria leitura(m_main);
    const consultas::Parametros chave = {{"cod_banco", codBanco.trimmed()}, {"num_agenc", numAgenc.trimmed()}};
    db::Query &q = qryConsulta1;
    // This lookup has to stay the first of the three: it assigns uso, while the later ones append
    // to it and bring their own separating blank. Moved further down, it would erase what the
    // others had added.
    if (ExisteLinha(q, QStringLiteral("select cod_banco from lprax005 where cod_banco = :cod_banco and num_agenc = :num_agenc"),
                    chave))
        uso = QStringLiteral("mantenedora(s)");
    if (ExisteLinha(q, QStringLiteral("select cod_banco from lprax058 where cod_banco = :cod_banco and num_agenc = :num_agenc"),
                    chave))
        uso += QStringLiteral(" estabelecimento(s)");
    if (ExisteLinha(q, QStringLiteral("select cod_banco from lprax018 where cod_banco = :cod_banco and num_agenc = :num_agenc"),
                    chave))
        uso += QStringLiteral(" profissional(is)");
}

bool TdmConsultas::ExisteEstabNaoConsistido()
{
    LeituraPropria leitura(m_main);
    // One row is enough for the answer, so "first 1" keeps the database from delivering every
    // establishment with statusmov '1'.
    return ExisteLinha(qryConsulta1, QStringLiteral("select first 1 unidade_id from lprax004 where statusmov = '1'"), {});
}

// Reads one column of the establishment with the given key. codMunGest is emptied before the read,
// so when the database raises an error the caller does not keep the value of a previous
// establishment.
void TdmConsultas::BuscaMunicipioGestorEstab(const QString &unidadeId, QString &codMunGest)
{
    codMunGest.clear();
    LeituraPropria leitura(m_main);
    db::Query &q = qryConsulta1;
    consultas::Abre(q, QStringLiteral("select codmungest from lprax004 where unidade_id = :unidade_id"),
                    {{"unidade_id", unidadeId}});
    codMunGest = consultas::Coluna(q, "codmungest");
    q.close();
}

// An empty or blank codClass means that the class does not matter: any row of the service at the
// establishment then answers true. With a class given, service and class must be in the same row.
// The parameter list is the same in both cases; only the text of the statement changes.
bool TdmConsultas::ExisteServicoEstab(const QString &unidadeId, const QString &codServico, const QString &codClass)
{
    QString sql = QStringLiteral("select codservico from lprax032 where unidade_id = :unidade_id and codservico = :codservico");
    if (!codClass.trimmed().isEmpty())
        sql += QStringLiteral(" and cod_class = :cod_class");
    db::Query &q = m_main.qryConsulta1;
    LeituraDoChamador leitura(q);
    const bool existe = consultas::AbreRelatorio(
        q, sql, {{"unidade_id", unidadeId}, {"codservico", codServico}, {"cod_class", codClass}});
    q.close();
    return existe;
}

// Any link between the two counts, whatever its occupation or kind, because only the establishment
// and the professional are compared.
bool TdmConsultas::ExisteVinculoEstab(const QString &unidadeId, const QString &profId)
{
    db::Query &q = m_main.qryConsulta1;
    LeituraDoChamador leitura(q);
    return ExisteLinha(q, QStringLiteral("select prof_id from lprax021 where unidade_id = :unidade_id and prof_id = :prof_id"),
                       {{"unidade_id", unidadeId}, {"prof_id", profId}});
}

// The text is trimmed before it is returned, so callers can show it or test it for empty without
// handling padding themselves.
void TdmConsultas::BuscaMensagem(const QString &codMens, QString &mensagem)
{
    mensagem.clear();
    db::Query &q = m_main.qryConsulta1;
    LeituraDoChamador leitura(q);
    consultas::Abre(q, QStringLiteral("select mensagem from mensagem where cod_mens = :cod_mens"), {{"cod_mens", codMens}});
    mensagem = consultas::Coluna(q, "mensagem").trimmed();
    q.close();
}

// Looks for the professional in the same occupation in a municipality other than codMun. municipio
// and estabelecimento are written only when a row is found; on false they keep what the caller had
// in them, so the return value must be tested first. If several rows match, the first one
// delivered is used, and the statement sets no order.
bool TdmConsultas::BuscaProfEquipeOutroMunicipio(const QString &cpfProf, const QString &codCbo, const QString &codMun,
                                                 QString &municipio, QString &estabelecimento)
{
    db::Query &q = m_main.qryConsulta2;
    LeituraDoChamador leitura(q);
    consultas::Abre(q,
                    QStringLiteral("select cod_mun, volk, nome_fanta from lprax048 where cpf_prof = :cpf_prof and "
                                   "cod_cbo = :cod_cbo and cod_mun <> :cod_mun"),
                    {{"cpf_prof", cpfProf}, {"cod_cbo", codCbo}, {"cod_mun", codMun}});
    const bool achou = !q.eof();
    QString outroMun, volk, nomeFanta;
    // The row is copied into local strings because the query is closed before the municipality
    // name is looked up. After the close its columns can no longer be read.
    if (achou) {
        outroMun = q.asString(QStringLiteral("cod_mun"));
        volk = q.asString(QStringLiteral("volk"));
        nomeFanta = q.asString(QStringLiteral("nome_fanta"));
    }
    q.close();
    if (achou) {
        QString nomeMun;
        BuscaNomeMunicipio(outroMun, nomeMun);
        municipio = outroMun + QStringLiteral(" - ") + nomeMun;
        estabelecimento = volk + QStringLiteral(" - ") + nomeFanta;
    }
    return achou;
}

// --- Team reports ---

bool TdmConsultas::AbreRlTotEquipesPorTipo(const QString &codMun, const QString &cdSegmento,
                                           const QString &codMunSegmento, const QString &unidadeId,
                                           const QString &tpEquipe)
{
    // The type takes part in the filter chain here, since the statement has no type condition of
    // its own. With codMun filled, tpEquipe has no effect and the report shows a line for each
    // type found in that municipality.
    const FiltroEquipes f = MontaFiltroEquipes(codMun, unidadeId, tpEquipe, true, cdSegmento);
    const QString sql = QStringLiteral("select count(*) TotEquipe, t.tp_equipe, n.ds_equipe from lprax037 t "
                                       "join nprax046 n on n.tp_equipe = t.tp_equipe "
                                       "join lprax004 e on e.unidade_id = t.unidade_id")
                        + f.juncao + QStringLiteral(" where e.cd_motivo_desab = ''") + f.condicao
                        + QStringLiteral(" group by t.tp_equipe, n.ds_equipe");
    // On true the result stays open in qryConsultaRel1 for the report to read; without rows it is
    // closed here. The other reports that open qryConsultaRel1 replace this result, so only one of
    // them can be read at a time.
    db::Query &q = qryConsultaRel1;
    const bool tem = consultas::AbreRelatorio(q, sql,
                                              {{"f_cod_mun", codMun},
                                               {"f_unidade_id", unidadeId},
                                               {"f_tp_equipe", tpEquipe},
                                               {"f_cd_segmento", cdSegmento},
                                               {"f_cod_mun_segmento", codMunSegmento}});
    if (!tem)
        q.close();
    return tem;
}

// Counts the teams of one type that have '1' in the column chosen by tipoPop. The type is a fixed
// condition of the statement and the other filters only narrow it further, so an empty tpEquipe
// does not mean all types.
void TdmConsultas::ContaPopAssistEquipes(const QString &codMun, const QString &cdSegmento,
                                         const QString &codMunSegmento, const QString &unidadeId,
                                         const QString &tipoPop, const QString &tpEquipe, QString &total)
{
    // A column name cannot be passed as a parameter, so it is picked from three literals and the
    // caller's text never enters the statement. Every value other than "quilomb" and "assent", the
    // empty one included, selects tp_pop_assist_geral.
    const char *coluna = tipoPop == QLatin1String("quilomb")  ? "tp_pop_assist_quilomb"
                         : tipoPop == QLatin1String("assent") ? "tp_pop_assist_assent"
                                                              : "tp_pop_assist_geral";
    const FiltroEquipes f = MontaFiltroEquipes(codMun, unidadeId, tpEquipe, false, cdSegmento);
    const QString sql = QStringLiteral("select count(*) TotPopAssist from lprax037 t") + f.juncao
                        + QStringLiteral(" where t.tp_equipe = :tp_equipe and t.%1 = '1'").arg(QLatin1String(coluna))
                        + f.condicao;
    db::Query &q = qryConsultaRl0;
    consultas::AbreRelatorio(q, sql,
                             {{"tp_equipe", tpEquipe},
                              {"f_cod_mun", codMun},
                              {"f_unidade_id", unidadeId},
                              {"f_cd_segmento", cdSegmento},
                              {"f_cod_mun_segmento", codMunSegmento}});
    // A count without group by delivers one row even when no team matches, so the result is then a
    // zero and not an empty set.
    total = consultas::Coluna(q, "TotPopAssist");
    q.close();
}

// Counts member rows per occupation for the teams of one type, sorted by the occupation's
// description. A team is identified by municipality, area and sequence together, so the member
// join needs all three; with fewer, members of other teams would be counted too. The result is
// left in qryConsultaRel2, which leaves the type list in qryConsultaRel1 untouched, and it is not
// closed here even when it has no rows.
bool TdmConsultas::AbreRlTotCboEquipes(const QString &codMun, const QString &cdSegmento,
                                       const QString &codMunSegmento, const QString &unidadeId,
                                       const QString &tpEquipe)
{
    const FiltroEquipes f = MontaFiltroEquipes(codMun, unidadeId, tpEquipe, false, cdSegmento);
    const QString sql = QStringLiteral("select count(*) Tot_cbo, m.cod_cbo, c.descricao desc_cbo from lprax037 t "
                                       "join lprax038 m on m.cod_mun = t.cod_mun and m.cod_area = t.cod_area and "
                                       "m.seq_equipe = t.seq_equipe "
                                       "join nprax026 c on c.cod_cbo = m.cod_cbo")
                        + f.juncao + QStringLiteral(" where t.tp_equipe = :tp_equipe") + f.condicao
                        + QStringLiteral(" group by m.cod_cbo, c.descricao order by c.descricao");
    return consultas::AbreRelatorio(qryConsultaRel2, sql,
                                    {{"tp_equipe", tpEquipe},
                                     {"f_cod_mun", codMun},
                                     {"f_unidade_id", unidadeId},
                                     {"f_cd_segmento", cdSegmento},
                                     {"f_cod_mun_segmento", codMunSegmento}});
}

// Takes the same filters as the occupation totals plus one occupation, so its figure can stand
// beside that occupation's line. It counts member rows, not different people: a professional who
// is a member of two matching teams counts twice. coalesce turns a null cod_area_outraequipe into
// empty text, so null and empty are both left out.
int TdmConsultas::ContaProfOutraEquipe(const QString &codMun, const QString &cdSegmento,
                                       const QString &codMunSegmento, const QString &unidadeId,
                                       const QString &tpEquipe, const QString &codCbo)
{
    const FiltroEquipes f = MontaFiltroEquipes(codMun, unidadeId, tpEquipe, false, cdSegmento);
    const QString sql = QStringLiteral("select count(*) TotProfOutraEquipe from lprax037 t "
                                       "join lprax038 m on m.cod_mun = t.cod_mun and m.cod_area = t.cod_area and "
                                       "m.seq_equipe = t.seq_equipe")
                        + f.juncao
                        + QStringLiteral(" where t.tp_equipe = :tp_equipe and m.cod_cbo = :cod_cbo and "
                                         "coalesce(m.cod_area_outraequipe, '') <> ''")
                        + f.condicao;
    // A query of its own, closed again before returning, so the results open in qryConsultaRel1
    // and qryConsultaRel2 keep their position while the report asks for this number.
    db::Query &q = qryConsultaRl0;
    consultas::AbreRelatorio(q, sql,
                             {{"tp_equipe", tpEquipe},
                              {"cod_cbo", codCbo},
                              {"f_cod_mun", codMun},
                              {"f_unidade_id", unidadeId},
                              {"f_cd_segmento", cdSegmento},
                              {"f_cod_mun_segmento", codMunSegmento}});
    // toInt gives 0 for text that is not a number, so the caller receives a usable count in that
    // case as well as when there is no row.
    const int total = q.eof() ? 0 : q.asString(QStringLiteral("TotProfOutraEquipe")).toInt();
    q.close();
    return total;
}

// Delivers one line per team with the names of its type, establishment and municipality. These are
// inner joins, so a team lacking one of the three rows is not listed. Unlike the totals per type,
// there is no condition on cd_motivo_desab. cod_mun, cod_area and seq_equipe of each line are the
// key that AbreRlProfPorEquipeMembros takes.
bool TdmConsultas::AbreRlProfPorEquipe(const QString &codMun, const QString &cdSegmento,
                                       const QString &codMunSegmento, const QString &unidadeId,
                                       const QString &tpEquipe)
{
    const FiltroEquipes f = MontaFiltroEquipes(codMun, unidadeId, tpEquipe, true, cdSegmento);
    // "where 1 = 1" is there for the filter text, which begins with " and" and may be empty;
    // without it the statement would be invalid as soon as a filter is given. The order by type
    // keeps teams of one type together.
    const QString sql = QStringLiteral("select t.cod_mun, t.cod_area, t.seq_equipe, t.tp_equipe, t.co_equipe, "
                                       "t.unidade_id, t.nm_referencia, n.ds_equipe, e.volk, e.nome_fanta, mu.nome_mun "
                                       "from lprax037 t "
                                       "join nprax046 n on n.tp_equipe = t.tp_equipe "
                                       "join lprax004 e on e.unidade_id = t.unidade_id "
                                       "join nprax005 mu on mu.cod_mun = t.cod_mun")
                        + f.juncao + QStringLiteral(" where 1 = 1") + f.condicao
                        + QStringLiteral(" order by t.tp_equipe");
    return consultas::AbreRelatorio(qryConsultaRel1, sql,
                                    {{"f_cod_mun", codMun},
                                     {"f_unidade_id", unidadeId},
                                     {"f_tp_equipe", tpEquipe},
                                     {"f_cd_segmento", cdSegmento},
                                     {"f_cod_mun_segmento", codMunSegmento}});
}

// Lists the members of one team. The first half matches the member's link on establishment,
// professional, occupation and both link type columns, so hours of another link are not shown. The
// second half requires that the professional has no row in lprax021 at all, so no member row can
// come from both halves. Its three zeros stand in the places of the hour columns, and the halves
// must keep the same number and order of columns.
bool TdmConsultas::AbreRlProfPorEquipeMembros(const QString &codMun, const QString &codArea, const QString &seqEquipe)
{
    // The hours of the member's own link; a professional without any link
    // is listed with no hours (union all: a member is never merged away).
    const QString sql = QStringLiteral(
        "select m.cod_cbo, m.prof_id, m.microarea, m.dt_entrada, m.dt_desligamento, v.cg_horaamb, v.cghorahosp, "
        "v.cghoraoutr, p.nome_prof, c.descricao desc_cbo "
        "from lprax038 m "
        "join lprax021 v on v.unidade_id = m.unidade_id and v.prof_id = m.prof_id and v.cod_cbo = m.cod_cbo and "
        "v.ind_vinc = m.ind_vinc and v.tp_wux_nao_wux = m.tp_wux_nao_wux "
        "join lprax018 p on p.prof_id = m.prof_id "
        "join nprax026 c on c.cod_cbo = m.cod_cbo "
        "where m.cod_mun = :cod_mun and m.cod_area = :cod_area and m.seq_equipe = :seq_equipe "
        "union all "
        "select m.cod_cbo, m.prof_id, m.microarea, m.dt_entrada, m.dt_desligamento, 0, 0, 0, p.nome_prof, "
        "c.descricao desc_cbo "
        "from lprax038 m "
        "join lprax018 p on p.prof_id = m.prof_id "
        "join nprax026 c on c.cod_cbo = m.cod_cbo "
        "where m.cod_mun = :cod_mun and m.cod_area = :cod_area and m.seq_equipe = :seq_equipe and "
        "not exists (select 1 from lprax021 w where w.prof_id = m.prof_id) "
        "order by 10, 9");
    // The sort in the statement goes by position: 10 is desc_cbo and 9 is nome_prof, so members
    // come by occupation and then by name. A column added or moved in the select lists shifts
    // these numbers. The rows go to qryConsultaRel2, so the team list in qryConsultaRel1 can stay
    // open around this call.
    return consultas::AbreRelatorio(qryConsultaRel2, sql,
                                    {{"cod_mun", codMun}, {"cod_area", codArea}, {"seq_equipe", seqEquipe}});
}

// Lists the segments of all municipalities, ordered by municipality name and then segment code;
// there is no filter. A segment whose municipality is not in nprax005 is left out by the join.
bool TdmConsultas::AbreRlSegmentos()
{
    db::Query &q = qryConsultaRel1;
    const bool tem = consultas::AbreRelatorio(
        q,
        QStringLiteral("select s.cod_mun, s.cd_segmento, s.ds_segmento, s.tp_segmento, mu.nome_mun from lprax040 s "
                       "join nprax005 mu on mu.cod_mun = s.cod_mun order by mu.nome_mun, s.cd_segmento"),
        {});
    if (!tem)
        q.close();
    return tem;
}

// An area that belongs to two segments appears once under each, while distinct removes rows that
// are equal in every selected column. The segment is joined on municipality and code together,
// because a match on the code alone would also pair the area with segments of other
// municipalities.
bool TdmConsultas::AbreRlAreas()
{
    db::Query &q = qryConsultaRel1;
    const bool tem = consultas::AbreRelatorio(
        q,
        QStringLiteral("select distinct a.cod_mun, mu.nome_mun, a.cd_segmento, s.ds_segmento, a.cod_area, a.ds_area "
                       "from lprax041 a "
                       "join nprax005 mu on mu.cod_mun = a.cod_mun "
                       "join lprax040 s on s.cod_mun = a.cod_mun and s.cd_segmento = a.cd_segmento "
                       "order by mu.nome_mun, a.cd_segmento, a.cod_area"),
        {});
    // Only an empty result is closed here. On true the query stays open, and closing it is left to
    // whoever reads the rows.
    if (!tem)
        q.close();
    return tem;
}
