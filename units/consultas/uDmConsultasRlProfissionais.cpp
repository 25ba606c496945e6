// The opening of the module's report cursors, and the cursors of the
// reports on professionals and their links: teams by professional,
// professionals by kind of link and by CBO, serving or not serving WUX,
// per establishment with their links, the national bases of professionals
// with too many links and the justifications of the ordinance articles.
//
// Every filter reaches its statement as a parameter. An opener logs a
// database failure and says so through UltimaAberturaRlFalhou.
#include "uDmConsultas.h"

#include "uDmConsultasAbertura.h"
#include "uDmConsultasRl.h"
#include "uDmMain.h"

using consultas::Rl;

// Returns true only with the cursor open on its first row. False means either no rows or a
// failure, and UltimaAberturaRlFalhou tells which. The mode in leitura decides who owns the read
// in m_main and what happens to an empty cursor.
bool TdmConsultas::AbreCursorRl(const char *rotina, db::Query &q, LeituraRl leitura, const QString &sql,
                                std::initializer_list<std::pair<const char *, QString>> textos,
                                const std::function<void(db::Query &)> &vincula)
{
    // Cleared on each call, so the flag speaks of the latest opening and a caller must look at it
    // before opening another cursor.
    UltimaAberturaRlFalhou = false;
    const bool propria = leitura == LeituraRl::Propria || leitura == LeituraRl::PropriaSemTeste;
    // The order of the tests matters: ReiniciaConsulta(true) runs for both own modes and is not
    // called for the caller's modes. A refusal stops the opening under Propria; under
    // PropriaSemTeste the result is ignored and the opening goes on.
    if (propria && !m_main.ReiniciaConsulta(true) && leitura == LeituraRl::Propria) {
        // The number tells the steps apart in the log: 1 for the read that could not start, 2 for
        // a failure while preparing or opening the statement.
        RegistraErro(rotina, 1, QStringLiteral("a leitura não pôde ser reiniciada"));
        UltimaAberturaRlFalhou = true;
        return false;
    }
    try {
        // The components are shared by several reports, so the cursor may still be open from an
        // earlier one. Whatever that report had not yet read is lost here.
        q.close();
        q.setSql(consultas::ComoTexto(sql, textos));
        // The names are asked for after setSql, as they belong to the new statement.
        const QStringList nomes = q.paramNames();
        for (const auto &p : textos) {
            // Openers pass all their filters and leave out of the statement those not given; this
            // test skips the latter. For AbreRlMantenedoras with ativas false, three values arrive
            // and none is bound.
            if (nomes.contains(QLatin1String(p.first), Qt::CaseInsensitive))
                q.setText(QLatin1String(p.first), p.second);
        }
        // Optional hook for values the text list does not cover. It runs after the texts and
        // before the opening, so it may also replace one of them.
        if (vincula)
            vincula(q);
        q.open();
        // Under the own modes the read stays running when there are rows. Whoever consumes the
        // cursor has to end it with ReiniciaConsulta(false), as LeLinhaRlEncerra does.
        if (!q.eof())
            return true;
        // DoChamador leaves the empty cursor open for its caller; the other modes go on to close
        // it.
        if (leitura == LeituraRl::DoChamador)
            return false;
        q.close();
    } catch (const std::exception &e) {
        // A database error carries its own message. Any other exception is reported by its what()
        // text, taken as being in the local encoding.
        const auto *erro = dynamic_cast<const db::Error *>(&e);
        RegistraErro(rotina, 2, erro ? erro->message() : QString::fromLocal8Bit(e.what()));
        UltimaAberturaRlFalhou = true;
        // Closing after a failed opening may throw as well. That second exception is swallowed so
        // that the caller gets false, and the first failure is already in the log.
        try {
            q.close();
        } catch (const std::exception &) {
            // The component is dropped with the read ended below.
        }
    }
    // Reached with no rows and after a failure, so a read started above does not outlive an
    // opening that returns false.
    if (propria)
        m_main.ReiniciaConsulta(false);
    return false;
}

namespace {

// The filters of the establishment and of its managing municipality, each
// when given, on the establishment's alias.
QString FiltroEstab(const QString &alias, const QString &unidadeId, const QString &codMunGest)
{
    // The text starts with " and ", so it must follow a "where" that already has a condition. For
    // alias "a" with just the establishment given it is " and a.unidade_id = :unidade_id". Callers
    // must pass their values under the names unidade_id and codmungest.
    QString filtro;
    if (!unidadeId.isEmpty())
        filtro += QStringLiteral(" and %1.unidade_id = :unidade_id").arg(alias);
    if (!codMunGest.isEmpty())
        filtro += QStringLiteral(" and %1.codmungest = :codmungest").arg(alias);
    return filtro;
}

// The kinds of link in use whose three codes run together make a link's
// code, of the establishment and of that link code when given.
QString SqlTiposVinculo(const QString &unidadeId, const QString &indVinc, bool soComCnpj)
{
    // The link table is joined only to keep kinds that are in use, and "distinct" undoes the
    // repetition it causes. Codes '01', '02' and '03' run together as '010203', which must equal
    // the link's ind_vinc.
    QString sql = QStringLiteral(
        "select distinct a.cd_vinculacao, a.ds_vinculacao, b.tp_vinculo, b.ds_vinculo, c.tp_subvinculo, "
        "c.ds_subvinculo from nprax056 a "
        "join nprax057 b on b.cd_vinculacao = a.cd_vinculacao "
        "join nprax058 c on c.cd_vinculacao = b.cd_vinculacao and c.tp_vinculo = b.tp_vinculo "
        "join lprax021 v on v.ind_vinc = c.cd_vinculacao || c.tp_vinculo || c.tp_subvinculo where 1 = 1");
    if (soComCnpj)
        sql += QStringLiteral(" and c.st_solicita_cnpj = 'S'");
    if (!unidadeId.isEmpty())
        sql += QStringLiteral(" and v.unidade_id = :unidade_id");
    if (!indVinc.isEmpty())
        sql += QStringLiteral(" and v.ind_vinc = :ind_vinc");
    // Returned without an "order by", because AbreRlProfPorTpVinculacao still adds a "union" and
    // the order has to close the whole statement.
    return sql;
}

// The links of one code at active establishments, with the professional
// and the CBO.
QString SqlVinculosDoTipo(const QString &unidadeId, const QString &codMunGest)
{
    // The link code is a fixed condition here, unlike the two filters added at the end. The left
    // join keeps links whose CBO has no row in nprax026; ds_cbo is then null.
    return QStringLiteral(
               "select b.cpf_prof, b.cod_cns, b.nome_prof, e.volk, v.cod_cbo, d.descricao ds_cbo, "
               "v.nu_cnpj_det_vinc from lprax021 v "
               "join lprax018 b on b.prof_id = v.prof_id "
               "join lprax004 e on e.unidade_id = v.unidade_id "
               "left join nprax026 d on d.cod_cbo = v.cod_cbo "
               "where v.ind_vinc = :ind_vinc and e.cd_motivo_desab = ''")
           + FiltroEstab(QStringLiteral("e"), unidadeId, codMunGest)
           + QStringLiteral(" order by b.nome_prof, e.volk, v.cod_cbo");
}

// One of the national bases of professionals with too many links, with
// the professional's name and the link's descriptions.
QString SqlBaseMuitosVinculos(const char *tabela, const QString &cpf)
{
    // A table name can't be a parameter, so it is put into the text; pass a constant, as the three
    // openers do. The inner join leaves out a CPF that lprax018 does not have. The descriptions
    // hang on c: a link code that matches no sub-type keeps its row, with all of them null.
    QString sql = QStringLiteral(
                      "select n.*, p.nome_prof, a.cd_vinculacao, a.ds_vinculacao, b.tp_vinculo, b.ds_vinculo, "
                      "c.tp_subvinculo, c.ds_subvinculo from %1 n "
                      "join lprax018 p on p.cpf_prof = n.cpf_prof "
                      "left join nprax058 c on c.cd_vinculacao || c.tp_vinculo || c.tp_subvinculo = "
                      "n.ind_vinculacao "
                      "left join nprax057 b on b.cd_vinculacao = c.cd_vinculacao and b.tp_vinculo = c.tp_vinculo "
                      "left join nprax056 a on a.cd_vinculacao = c.cd_vinculacao where 1 = 1")
                      .arg(QLatin1String(tabela));
    if (!cpf.isEmpty())
        sql += QStringLiteral(" and n.cpf_prof = :cpf_prof");
    // Besides cpf_prof and ind_vinculacao, a table used here must have the columns co_volk and
    // co_cbo.
    return sql + QStringLiteral(" order by p.nome_prof, n.co_volk, n.co_cbo");
}

} // namespace

// A professional who is in several teams comes once, thanks to "distinct"; one in no team is left
// out by the join. The condition 1 = 1 lets the optional filter start with " and ".
bool TdmConsultas::AbreRlEquipesPorProf(const QString &profId)
{
    QString sql = QStringLiteral("select distinct p.prof_id, p.cpf_prof, p.nome_prof, p.cod_cns from lprax018 p "
                                 "join lprax038 m on m.prof_id = p.prof_id where 1 = 1");
    if (!profId.isEmpty())
        sql += QStringLiteral(" and p.prof_id = :prof_id");
    sql += QStringLiteral(" order by p.nome_prof");
    return AbreCursorRl("AbreRlEquipesPorProf", qryConsultaRel1, LeituraRl::DoChamador, sql, {{"prof_id", profId}});
}

// Runs on qryConsultaRel2, so the list on qryConsultaRel1 keeps its place while the teams of one
// professional are read. A team is matched by municipality, area and sequence together. The left
// joins keep a team whose type, establishment, municipality or CBO is not found.
bool TdmConsultas::AbreRlEquipesPorProfDetalhe(const QString &profId)
{
    return AbreCursorRl(
        "AbreRlEquipesPorProfDetalhe", qryConsultaRel2, LeituraRl::DoChamador,
        QStringLiteral(
            "select q.tp_equipe, q.cod_area, q.cod_mun, q.nm_referencia, q.co_equipe, t.ds_equipe, e.volk, "
            "e.nome_fanta, mu.nome_mun, m.cod_cbo, c.descricao desc_cbo from lprax037 q "
            "join lprax038 m on m.cod_mun = q.cod_mun and m.cod_area = q.cod_area and "
            "m.seq_equipe = q.seq_equipe and m.prof_id = :prof_id "
            "left join nprax046 t on t.tp_equipe = q.tp_equipe "
            "left join lprax004 e on e.unidade_id = q.unidade_id "
            "left join nprax005 mu on mu.cod_mun = q.cod_mun "
            "left join nprax026 c on c.cod_cbo = m.cod_cbo order by e.nome_fanta"),
        {{"prof_id", profId}});
}

bool TdmConsultas::AbreRlProfPorTpVinculacao(const QString &unidadeId, const QString &indVinc)
{
    // A link without a kind ("000000") is described by its own sub-type row.
    QString zeros = QStringLiteral(
        "select distinct c.cd_vinculacao, c.ds_subvinculo, c.tp_vinculo, c.ds_subvinculo, c.tp_subvinculo, "
        "c.ds_subvinculo from nprax058 c join lprax021 v on v.ind_vinc = c.ind_vinc "
        "where c.ind_vinc = '000000'");
    // Both halves of the "union" need the filters; left out here, the "000000" row would appear
    // for establishments that were not asked for.
    if (!unidadeId.isEmpty())
        zeros += QStringLiteral(" and v.unidade_id = :unidade_id");
    if (!indVinc.isEmpty())
        zeros += QStringLiteral(" and v.ind_vinc = :ind_vinc");
    // The order goes by position because the halves name their columns differently: the second
    // repeats ds_subvinculo where the first has ds_vinculacao and ds_vinculo. A new column must go
    // into both halves at the same place, and the positions be checked again.
    return AbreCursorRl("AbreRlProfPorTpVinculacao", qryConsultaRel1, LeituraRl::DoChamador,
                        SqlTiposVinculo(unidadeId, indVinc, false) + QStringLiteral(" union ") + zeros
                            + QStringLiteral(" order by 1, 2, 3, 5"),
                        {{"unidade_id", unidadeId}, {"ind_vinc", indVinc}});
}

// Expects in indVinc the three codes of a row of the list run together, for example '01', '02' and
// '03' as '010203'. Give the same establishment as to the list, or the links will not match it.
bool TdmConsultas::AbreRlProfPorTpVinculacaoDetalhe(const QString &indVinc, const QString &unidadeId,
                                                    const QString &codMunGest)
{
    return AbreCursorRl("AbreRlProfPorTpVinculacaoDetalhe", qryConsultaRel2, LeituraRl::DoChamador,
                        SqlVinculosDoTipo(unidadeId, codMunGest),
                        {{"ind_vinc", indVinc}, {"unidade_id", unidadeId}, {"codmungest", codMunGest}});
}

// Keeps the sub-types whose st_solicita_cnpj is 'S'. The "000000" half of
// AbreRlProfPorTpVinculacao is not added here.
bool TdmConsultas::AbreRlProfPorTpVinculacaoComCnpj(const QString &unidadeId, const QString &indVinc)
{
    return AbreCursorRl("AbreRlProfPorTpVinculacaoComCnpj", qryConsultaRel1, LeituraRl::DoChamador,
                        SqlTiposVinculo(unidadeId, indVinc, true) + QStringLiteral(" order by 1, 2, 3, 5"),
                        {{"unidade_id", unidadeId}, {"ind_vinc", indVinc}});
}

// The statement is the same as in AbreRlProfPorTpVinculacaoDetalhe; the restriction to sub-types
// with a CNPJ comes from the list that supplies indVinc. The separate name tells the two apart in
// the log.
bool TdmConsultas::AbreRlProfPorTpVinculacaoComCnpjDetalhe(const QString &indVinc, const QString &unidadeId,
                                                           const QString &codMunGest)
{
    return AbreCursorRl("AbreRlProfPorTpVinculacaoComCnpjDetalhe", qryConsultaRel2, LeituraRl::DoChamador,
                        SqlVinculosDoTipo(unidadeId, codMunGest),
                        {{"ind_vinc", indVinc}, {"unidade_id", unidadeId}, {"codmungest", codMunGest}});
}

// The inner join leaves out a CBO with no row in nprax026, though AbreRlProfPorCboDetalhe would
// still list its links if given the code.
bool TdmConsultas::AbreRlProfPorCbo(const QString &unidadeId, const QString &codCbo)
{
    QString sql = QStringLiteral("select distinct v.cod_cbo, c.descricao from lprax021 v "
                                 "join nprax026 c on c.cod_cbo = v.cod_cbo where 1 = 1");
    if (!unidadeId.isEmpty())
        sql += QStringLiteral(" and v.unidade_id = :unidade_id");
    if (!codCbo.isEmpty())
        sql += QStringLiteral(" and v.cod_cbo = :cod_cbo");
    sql += QStringLiteral(" order by v.cod_cbo");
    return AbreCursorRl("AbreRlProfPorCbo", qryConsultaRel1, LeituraRl::DoChamador, sql,
                        {{"unidade_id", unidadeId}, {"cod_cbo", codCbo}});
}

// The two codes are fixed in the statement, and a code comes up only if some link uses it.
bool TdmConsultas::AbreRlProfPorCbo1999A(const QString &unidadeId)
{
    QString sql = QStringLiteral("select distinct v.cod_cbo, c.descricao from lprax021 v "
                                 "join nprax026 c on c.cod_cbo = v.cod_cbo where v.cod_cbo in ('1999A1', '1999A2')");
    if (!unidadeId.isEmpty())
        sql += QStringLiteral(" and v.unidade_id = :unidade_id");
    sql += QStringLiteral(" order by v.cod_cbo");
    return AbreCursorRl("AbreRlProfPorCbo1999A", qryConsultaRel1, LeituraRl::DoChamador, sql,
                        {{"unidade_id", unidadeId}});
}

// The CBO is required: an empty one is compared as it is and does not open the list to all codes.
// A professional appears once for each link with that CBO.
bool TdmConsultas::AbreRlProfPorCboDetalhe(const QString &unidadeId, const QString &codMunGest,
                                           const QString &codCbo)
{
    // Deactivated establishments are listed too.
    return AbreCursorRl("AbreRlProfPorCboDetalhe", qryConsultaRel2, LeituraRl::DoChamador,
                        QStringLiteral("select b.cpf_prof, b.cod_cns, b.nome_prof, e.volk, v.cod_cbo, "
                                       "d.descricao ds_cbo, e.nome_fanta from lprax021 v "
                                       "join lprax018 b on b.prof_id = v.prof_id "
                                       "join lprax004 e on e.unidade_id = v.unidade_id "
                                       "left join nprax026 d on d.cod_cbo = v.cod_cbo where v.cod_cbo = :cod_cbo")
                            + FiltroEstab(QStringLiteral("e"), unidadeId, codMunGest)
                            + QStringLiteral(" order by v.cod_cbo, e.volk, b.nome_prof"),
                        {{"cod_cbo", codCbo}, {"unidade_id", unidadeId}, {"codmungest", codMunGest}});
}

// The "exists" keeps establishments with at least one link to a known professional and does not
// repeat them per link. The null test is needed beside the empty one, since in SQL a null is not
// equal to ''.
bool TdmConsultas::AbreRlProfWuxNaoWux(const QString &unidadeId, const QString &codMunGest)
{
    return AbreCursorRl("AbreRlProfWuxNaoWux", qryConsultaRel1, LeituraRl::DoChamador,
                        QStringLiteral("select distinct mu.nome_mun, mu.cod_mun, e.volk, e.unidade_id, e.nome_fanta "
                                       "from lprax004 e join nprax005 mu on mu.cod_mun = e.codmungest "
                                       "where (e.cd_motivo_desab = '' or e.cd_motivo_desab is null) and exists "
                                       "(select 1 from lprax021 v join lprax018 p on p.prof_id = v.prof_id "
                                       "where v.unidade_id = e.unidade_id)")
                            + FiltroEstab(QStringLiteral("e"), unidadeId, codMunGest)
                            + QStringLiteral(" order by mu.nome_mun, e.nome_fanta"),
                        {{"unidade_id", unidadeId}, {"codmungest", codMunGest}});
}

// "distinct" includes tp_wux_nao_wux: two links with the same value make one line, two with
// different values make two. Activity is not tested here; the list that supplies the establishment
// has done it.
bool TdmConsultas::AbreRlProfWuxNaoWuxDetalhe(const QString &unidadeId)
{
    return AbreCursorRl("AbreRlProfWuxNaoWuxDetalhe", qryConsultaRel2, LeituraRl::DoChamador,
                        QStringLiteral("select distinct p.cpf_prof, p.cod_cns, p.nome_prof, v.tp_wux_nao_wux "
                                       "from lprax021 v join lprax018 p on p.prof_id = v.prof_id "
                                       "where v.unidade_id = :unidade_id order by p.nome_prof, v.tp_wux_nao_wux"),
                        {{"unidade_id", unidadeId}});
}

// An empty cpf lists the whole of nprax071. This opener and the next two differ in the table and
// the name for the log.
bool TdmConsultas::AbreRlProfMais2VincPubl(const QString &cpf)
{
    return AbreCursorRl("AbreRlProfMais2VincPubl", qryConsultaRel1, LeituraRl::DoChamador,
                        SqlBaseMuitosVinculos("nprax071", cpf), {{"cpf_prof", cpf}});
}

bool TdmConsultas::AbreRlProfMais5VincPriv(const QString &cpf)
{
    return AbreCursorRl("AbreRlProfMais5VincPriv", qryConsultaRel1, LeituraRl::DoChamador,
                        SqlBaseMuitosVinculos("nprax075", cpf), {{"cpf_prof", cpf}});
}

// All three lists share qryConsultaRel1, so opening one closes whichever was being read.
bool TdmConsultas::AbreRlProfEsfMais3Estab(const QString &cpf)
{
    return AbreCursorRl("AbreRlProfEsfMais3Estab", qryConsultaRel1, LeituraRl::DoChamador,
                        SqlBaseMuitosVinculos("nprax077", cpf), {{"cpf_prof", cpf}});
}

// A professional with several justifications comes once. The justifications themselves are read by
// the detail cursor, using the prof_id selected here.
bool TdmConsultas::AbreRlJustificativasPorProfPort134(const QString &profId)
{
    QString sql = QStringLiteral("select distinct p.prof_id, p.cpf_prof, p.nome_prof, p.cod_cns from lprax018 p "
                                 "join lprax074 j on j.prof_id = p.prof_id where 1 = 1");
    if (!profId.isEmpty())
        sql += QStringLiteral(" and p.prof_id = :prof_id");
    sql += QStringLiteral(" order by p.nome_prof");
    return AbreCursorRl("AbreRlJustificativasPorProfPort134", qryConsultaRel1, LeituraRl::DoChamador, sql,
                        {{"prof_id", profId}});
}

// The inner join needs the establishment in lprax004. A professional from the list can therefore
// give no rows here, which returns false with UltimaAberturaRlFalhou still false.
bool TdmConsultas::AbreRlJustificativasPorProfPort134Detalhe(const QString &profId)
{
    return AbreCursorRl("AbreRlJustificativasPorProfPort134Detalhe", qryConsultaRel2, LeituraRl::DoChamador,
                        QStringLiteral("select e.volk, e.nome_fanta, j.fl_artigo_port, j.ds_justificativa "
                                       "from lprax074 j join lprax004 e on e.unidade_id = j.unidade_id "
                                       "where j.prof_id = :prof_id order by e.nome_fanta"),
                        {{"prof_id", profId}});
}

// One row per distinct link of an active establishment. The columns prof_id, ind_vinc and
// tp_wux_nao_wux are not printed from the row by LeRlProfPorEstab but identify the link when it
// searches for the entry date, so they must stay in the select.
bool TdmConsultas::AbreRlProfPorEstab(const QString &unidadeId, const QString &codMunGest)
{
    return AbreCursorRl(
        "AbreRlProfPorEstab", qryConsulta1, LeituraRl::Propria,
        QStringLiteral("select distinct d.nome_mun municipio, d.cod_mun, a.volk, a.unidade_id, a.nome_fanta, "
                       "b.cpf_prof cpf, b.cod_cns, b.nome_prof, c.cod_cbo, c.prof_id, c.ind_vinc, c.tp_wux_nao_wux, "
                       "e.descricao ds_cbo from lprax004 a "
                       "join lprax021 c on c.unidade_id = a.unidade_id "
                       "join lprax018 b on b.prof_id = c.prof_id "
                       "join nprax005 d on d.cod_mun = a.codmungest "
                       "left join nprax026 e on e.cod_cbo = c.cod_cbo where a.cd_motivo_desab = ''")
            + FiltroEstab(QStringLiteral("a"), unidadeId, codMunGest)
            + QStringLiteral(" order by d.nome_mun, a.volk, b.nome_prof, c.cod_cbo, c.ind_vinc, c.tp_wux_nao_wux"),
        {{"unidade_id", unidadeId}, {"codmungest", codMunGest}});
}

// Returns a copy of the shared InfoRl and steps to the next row. The end shows in an empty info7,
// not in codigo as with the other readers; codigo and the rest still hold the last line.
TInfoRl TdmConsultas::LeRlProfPorEstab()
{
    db::Query &q = qryConsulta1;
    InfoRl.info7.clear();
    if (!consultas::TemLinhaRl(q))
        return InfoRl;
    InfoRl.codigo = Rl(q, "municipio");
    InfoRl.nome = Rl(q, "volk");
    InfoRl.info1 = Rl(q, "nome_fanta");
    InfoRl.info2 = Rl(q, "cpf");
    InfoRl.info3 = Rl(q, "cod_cns");
    InfoRl.info4 = Rl(q, "nome_prof");
    InfoRl.info5 = Rl(q, "cod_cbo");
    InfoRl.info6 = Rl(q, "cod_mun");
    InfoRl.info7 = Rl(q, "unidade_id");
    InfoRl.info8 = Rl(q, "ds_cbo");
    // Uses info7 and info5 as filled just above, so it must come after them. It must also come
    // before the cursor moves, as the remaining parts of the link are read from the current row.
    // The answer is received in info9.
    BuscaDtEntradaVinculo(InfoRl.info7, Rl(q, "prof_id"), InfoRl.info5, Rl(q, "ind_vinc"), Rl(q, "tp_wux_nao_wux"),
                          QString(), InfoRl.info9);
    q.next();
    return InfoRl;
}
