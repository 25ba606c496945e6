// Preceptors of links and teams, the team-type groups, establishment
// sub-types, type-70 establishments, recognised public-health laboratories
// and street types; whether a team must carry its national identifier; and
// the report cursors of professionals with or without a health card, of
// non-WUX professionals in establishments that serve WUX, of the PROVAB and
// Mais Médicos lists and of the Mais Médicos allocations without a
// physician.
//
// Every value reaches its statement as a parameter. Nothing is caught:
// database errors reach the caller.
#include "uDmConsultas.h"

#include "uDmConsultasAbertura.h"
#include "uDmMain.h"

namespace {

using consultas::LeituraPropria;
using consultas::ExisteLinha;

// Reads a column of the current row by name, so the cursor must stand on a row: each use below
// comes after an eof test. The text is passed on untrimmed.
QString Texto(const db::Query &q, const char *coluna) { return q.asString(QLatin1String(coluna)); }

} // namespace

// Twin of ProfResidente on the same five-part link key, reading tp_preceptor instead. Only a
// trimmed "1" counts as a preceptor. There is no eof test, so a link that is not found relies on
// Coluna giving a text other than "1" for an empty result.
bool TdmConsultas::ProfPreceptor(const QString &unidadeId, const QString &profId, const QString &codCbo,
                                 const QString &indVinc, const QString &tpWuxNaoWux)
{
    db::Query &q = qryConsultaAux;
    LeituraDoChamador leitura(q);
    consultas::Abre(q,
                    QStringLiteral("select tp_preceptor from lprax021 where unidade_id = :unidade_id and "
                                   "prof_id = :prof_id and cod_cbo = :cod_cbo and ind_vinc = :ind_vinc and "
                                   "tp_wux_nao_wux = :tp_wux_nao_wux"),
                    {{"unidade_id", unidadeId},
                     {"prof_id", profId},
                     {"cod_cbo", codCbo},
                     {"ind_vinc", indVinc},
                     {"tp_wux_nao_wux", tpWuxNaoWux}});
    const bool preceptor = consultas::Coluna(q, "tp_preceptor").trimmed() == QLatin1String("1");
    q.close();
    return preceptor;
}

// volk is written only when a row is found and otherwise keeps what the caller had in it, so the
// return value has to be tested before volk is used.
bool TdmConsultas::BuscaVolkPreceptor(const QString &profId, QString &volk)
{
    db::Query &q = m_main.qryConsulta1;
    LeituraDoChamador leitura(q);
    consultas::Abre(q, QStringLiteral("select co_volk_preceptor from lprax037 where co_prof_wux_preceptor = :prof_id"),
                    {{"prof_id", profId}});
    const bool achou = !q.eof();
    if (achou)
        volk = Texto(q, "co_volk_preceptor");
    q.close();
    return achou;
}

// Answers true unless three conditions hold together: the manager sends its base, its type is 0, 3
// or 7, and the establishment is under dual or state management. If BuscaTipoGestao finds nothing,
// or logs a failed read, tipoGestao stays empty and the identifier is required.
bool TdmConsultas::ExigeIdentificadorEquipe(const QString &codMun, const QString &volk)
{
    TGestor gestor;
    RetornaGestor(gestor);
    QString tipoGestao;
    // The establishment key is the municipality code followed by volk: "123456" and "7654321" give
    // "1234567654321". The two texts must arrive without padding, or no management row will match.
    BuscaTipoGestao(codMun + volk, tipoGestao);
    // A manager that sends its own base to the national level and manages
    // the establishment under dual or state management gives the identifier
    // itself later.
    const bool enviaBase = gestor.EnviaBaseNacional.toUpper() == QLatin1String("S");
    const bool tipoGestor = gestor.indgestor == QLatin1String("0") || gestor.indgestor == QLatin1String("3")
                            || gestor.indgestor == QLatin1String("7");
    // These texts must stay equal to the ones BuscaTipoGestao writes. With enviaBase true and type
    // "3", "DUPLA" gives false and "MUNICIPAL" gives true.
    const bool gestao = tipoGestao == QLatin1String("DUPLA") || tipoGestao == QLatin1String("ESTADUAL");
    return !(enviaBase && tipoGestor && gestao);
}

// Goes from team type A to its group, through nprax091 to the groups permitted beside it, and
// looks for type B among their types. The test has a direction: with A in group 1 and B in group
// 2, the row (1, 2) makes it true, but swapping the arguments needs a row (2, 1). Two types of the
// same group likewise need a row that permits the group to itself.
bool TdmConsultas::TipoEquipeCompativel(const QString &tpEquipeA, const QString &tpEquipeB)
{
    LeituraPropria leitura(m_main);
    return ExisteLinha(qryConsulta1,
                       QStringLiteral("select c.tp_equipe, d.no_grupo_equipe from nprax046 a, nprax091 b, nprax046 c, "
                                      "nprax090 d where a.tp_equipe = :tp_equipe_a and "
                                      "a.co_grupo_equipe = b.co_grupo_equipe and "
                                      "b.co_grupo_permitido = c.co_grupo_equipe and "
                                      "d.co_grupo_equipe = c.co_grupo_equipe and c.tp_equipe = :tp_equipe_b"),
                       {{"tp_equipe_a", tpEquipeA}, {"tp_equipe_b", tpEquipeB}});
}

// The group is recognised by its name in nprax090, not by its code, so renaming a group there
// changes the answer.
bool TdmConsultas::TipoEquipeEsfOuEab(const QString &tpEquipe)
{
    LeituraPropria leitura(m_main);
    return ExisteLinha(qryConsulta1,
                       QStringLiteral("select a.tp_equipe from nprax046 a join nprax090 b on b.co_grupo_equipe = "
                                      "a.co_grupo_equipe where b.no_grupo_equipe in ('ESF', 'EAB') and "
                                      "a.tp_equipe = :tp_equipe"),
                       {{"tp_equipe", tpEquipe}});
}

// Tells whether the establishment has a sub-type row under its present type: the join on
// tp_unid_id leaves out rows recorded for another type. Blank filters are dropped, so with both
// blank any sub-type of the present type is enough.
bool TdmConsultas::EstabTemSubTipo(const QString &volk, const QString &tpUnidId, const QString &cdSubtipo)
{
    if (!m_main.ReiniciaConsulta(true))
        return false;
    QString sql = QStringLiteral("select a.unidade_id from lprax004 a join lprax052 b on b.unidade_id = a.unidade_id "
                                 "and b.tp_unid_id = a.tp_unid_id where a.volk = :volk");
    if (!tpUnidId.trimmed().isEmpty())
        sql += QStringLiteral(" and a.tp_unid_id = :tp_unid_id");
    if (!cdSubtipo.trimmed().isEmpty())
        sql += QStringLiteral(" and b.cd_subtipo = :cd_subtipo");
    db::Query &q = qryConsulta1;
    bool existe = false;
    try {
        // All three values are handed over even when a filter was left out of the text, which
        // relies on AbreRelatorio accepting a name the statement does not use.
        existe = consultas::AbreRelatorio(q, sql, {{"volk", volk}, {"tp_unid_id", tpUnidId}, {"cd_subtipo", cdSubtipo}});
        q.close();
    } catch (...) {
        // The cursor is closed before the read that feeds it is ended, and the read is ended
        // before the error goes on, so a failure does not leave it running.
        q.close();
        m_main.ReiniciaConsulta(false);
        throw;
    }
    m_main.ReiniciaConsulta(false);
    return existe;
}

bool TdmConsultas::ExisteEstabTipo70()
{
    db::Query &q = m_main.qryConsulta1;
    LeituraDoChamador leitura(q);
    // "first 1" ends the search at the first match, since only existence matters here.
    return ExisteLinha(q, QStringLiteral("select first 1 TP_UNID_ID from lprax004 where TP_UNID_ID = '70'"), {});
}

// Being listed in nprax092 is the whole test; no other column of the row is looked at.
bool TdmConsultas::EstabLacenReconhecido(const QString &volk)
{
    db::Query &q = qryConsulta1;
    LeituraDoChamador leitura(q);
    return ExisteLinha(q, QStringLiteral("select co_volk from nprax092 where co_volk = :co_volk"), {{"co_volk", volk}});
}

void TdmConsultas::BuscaDescricaoTipoLogradouro(const QString &cdTpLogr, QString &dsTpLogr)
{
    dsTpLogr.clear();
    db::Query &q = m_main.qryConsulta1;
    LeituraDoChamador leitura(q);
    consultas::Abre(q, QStringLiteral("select ds_tp_logr from nprax037 where cd_tp_logr = :cd_tp_logr"),
                    {{"cd_tp_logr", cdTpLogr}});
    dsTpLogr = consultas::Coluna(q, "ds_tp_logr").trimmed();
    q.close();
}

// --- Report cursors ---

bool TdmConsultas::AbreRlProfCns(bool comCns)
{
    // The two conditions complement each other: null and empty both count as having no card, so a
    // professional falls in exactly one of the two reports.
    const QString condicao = comCns ? QStringLiteral("cod_cns is not null and cod_cns <> ''")
                                    : QStringLiteral("(cod_cns is null or cod_cns = '')");
    return consultas::AbreRelatorio(qryConsultaRel1,
                                    QStringLiteral("select distinct nome_prof, cpf_prof, cod_cns from lprax018 where ")
                                        + condicao + QStringLiteral(" order by nome_prof"),
                                    {});
}

// Hands out one row per call and moves on, so for two rows the third call closes the cursor and
// returns an empty codigo, which marks the end. The other fields then still hold the last row,
// because InfoRl is a member shared by the report readers.
TInfoRl TdmConsultas::LeRlProfCns()
{
    InfoRl.codigo.clear();
    db::Query &q = qryConsultaRel1;
    if (!q.isOpen() || q.eof()) {
        q.close();
    } else {
        InfoRl.codigo = Texto(q, "cpf_prof");
        InfoRl.nome = Texto(q, "nome_prof");
        InfoRl.info1 = Texto(q, "cod_cns");
        q.next();
    }
    return InfoRl;
}

bool TdmConsultas::AbreRlProfNaoWuxEmEstabWux(const QString &unidadeId, const QString &codMunGest)
{
    // A read that cannot start is a failure of the report, never an empty
    // one: the report tells it apart by the error.
    if (!m_main.ReiniciaConsulta(true))
        throw db::Error(QStringLiteral("AbreRlProfNaoWuxEmEstabWux: the read transaction could not be started"));
    // Establishments that serve WUX alone (agreement 01 without 02, 05 or
    // 06), active, and their professionals without any WUX link.
    QString sql = QStringLiteral(
        "select distinct p.cpf_prof, p.cod_cns, p.nome_prof, v.cod_cbo, e.volk, e.nome_fanta, e.unidade_id, "
        "mu.cod_mun, mu.nome_mun municipio "
        "from lprax021 v "
        "join lprax018 p on p.prof_id = v.prof_id "
        "join lprax004 e on e.unidade_id = v.unidade_id "
        "join nprax005 mu on mu.cod_mun = e.codMunGest "
        "where v.tp_wux_nao_wux = 'N' and (e.cd_motivo_desab = '' or e.cd_motivo_desab is null) "
        "and exists (select 1 from lprax006 c where c.unidade_id = e.unidade_id and c.cod_conven = '01') "
        "and not exists (select 1 from lprax006 c where c.unidade_id = e.unidade_id and "
        "c.cod_conven in ('02', '05', '06')) "
        "and not exists (select 1 from lprax021 w where w.prof_id = v.prof_id and w.tp_wux_nao_wux = 'S')");
    // The filters are optional and add up: with both empty the report covers every municipality.
    if (!unidadeId.isEmpty())
        sql += QStringLiteral(" and e.Unidade_Id = :unidade_id");
    if (!codMunGest.isEmpty())
        sql += QStringLiteral(" and e.CodMunGest = :codmungest");
    // The positions refer to the select list: 9 is the municipality name, 3 the professional's
    // name and 6 the establishment's name. Adding or moving a column above changes the order of
    // the report unless these numbers follow.
    sql += QStringLiteral(" order by 9, 3, 6");
    db::Query &q = qryConsulta1;
    bool tem = false;
    try {
        tem = consultas::AbreRelatorio(q, sql, {{"unidade_id", unidadeId}, {"codmungest", codMunGest}});
    } catch (...) {
        q.close();
        m_main.ReiniciaConsulta(false);
        throw;
    }
    // With rows, cursor and read stay open for LeRlProfNaoWuxEmEstabWux. Until the last row is
    // taken, no look-up that uses qryConsulta1 may run in between, as it would replace the cursor.
    if (!tem) {
        q.close();
        m_main.ReiniciaConsulta(false);
    }
    return tem;
}

// Gives the current row and steps to the next. The end shows in info6, not in codigo as in
// LeRlProfCns, and the remaining fields keep the values of the row before.
TInfoRl TdmConsultas::LeRlProfNaoWuxEmEstabWux()
{
    // The report stops on an empty establishment key.
    InfoRl.info6.clear();
    db::Query &q = qryConsulta1;
    if (!q.isOpen() || q.eof()) {
        q.close();
    } else {
        InfoRl.codigo = Texto(q, "municipio");
        InfoRl.nome = Texto(q, "volk");
        InfoRl.info1 = Texto(q, "nome_fanta");
        InfoRl.info2 = Texto(q, "cpf_prof");
        InfoRl.info3 = Texto(q, "cod_cns");
        InfoRl.info4 = Texto(q, "nome_prof");
        InfoRl.info5 = Texto(q, "cod_mun");
        InfoRl.info6 = Texto(q, "unidade_id");
        InfoRl.info7 = Texto(q, "cod_cbo");
        q.next();
    }
    return InfoRl;
}

namespace {

// Every row of a programme list whose CPF is a registered professional.
QString SqlPrograma(const char *tabela)
{
    // The inner join drops CPFs that are not registered in lprax018, while the left join keeps a
    // professional whose municipality code is unknown. Both tables passed in must have the same
    // four columns.
    return QStringLiteral("select a.nu_cpf, a.co_municipio, a.dt_adesao, a.perfil, p.nome_prof, mu.nome_mun "
                          "from %1 a join lprax018 p on p.cpf_prof = a.nu_cpf "
                          "left join nprax005 mu on mu.cod_mun = a.co_municipio "
                          "order by mu.nome_mun, p.nome_prof")
        .arg(QLatin1String(tabela));
}

// Shared step of the PROVAB and Mais Médicos readers. Both run on qryConsultaRel1, as does the
// health-card report, so only one of these three reports can be open at a time.
void LeRlPrograma(db::Query &q, TInfoRl &info)
{
    info.codigo.clear();
    if (!q.isOpen() || q.eof()) {
        q.close();
        return;
    }
    info.codigo = Texto(q, "nu_cpf");
    info.nome = Texto(q, "nome_prof");
    info.info1 = Texto(q, "dt_adesao");
    // Joins code and name, as in "123456 - Name"; a municipality missing from nprax005 leaves
    // nothing after the dash.
    info.info2 = Texto(q, "co_municipio") + QStringLiteral(" - ") + Texto(q, "nome_mun");
    info.info3 = Texto(q, "perfil");
    q.next();
}

} // namespace

bool TdmConsultas::AbreRlProfProvab()
{
    return consultas::AbreRelatorio(qryConsultaRel1, SqlPrograma("nprax089"), {});
}

TInfoRl TdmConsultas::LeRlProfProvab()
{
    LeRlPrograma(qryConsultaRel1, InfoRl);
    return InfoRl;
}

bool TdmConsultas::AbreRlProfMaisMedicos()
{
    return consultas::AbreRelatorio(qryConsultaRel1, SqlPrograma("nprax096"), {});
}

TInfoRl TdmConsultas::LeRlProfMaisMedicos()
{
    LeRlPrograma(qryConsultaRel1, InfoRl);
    return InfoRl;
}

// Lists allocations whose criterion is not "0"; a null criterion fails that comparison and is left
// out too. The physician test takes the first four digits of the CBO, so 225125 counts through
// 2251. One such active member at the establishment removes all its allocations, whatever their
// area or team.
bool TdmConsultas::AbreRlProfCritLotMaisMed(const QString &unidadeId, const QString &coMunicipio)
{
    if (!m_main.ReiniciaConsulta(true))
        return false;
    // Allocations still waiting for their physician: no active member of a
    // minimum team with a physician's CBO at the allocated establishment.
    QString sql = QStringLiteral(
        "select a.co_criterio_lotacao, a.co_municipio, mu.nome_mun, a.co_volk, e.nome_fanta, a.co_area, "
        "a.co_equipe "
        "from nprax097 a "
        "join lprax004 e on e.volk = a.co_volk "
        "join nprax005 mu on mu.cod_mun = a.co_municipio "
        "where a.co_criterio_lotacao <> '0' "
        "and not exists (select 1 from lprax038 m join lprax004 x on x.unidade_id = m.unidade_id "
        "where x.volk = a.co_volk and m.fl_equipeminima = '1' and m.dt_desligamento is null and "
        "substring(m.cod_cbo from 1 for 4) in ('2231', '2251', '2252', '2253'))");
    if (!unidadeId.isEmpty())
        sql += QStringLiteral(" and e.Unidade_Id = :unidade_id");
    if (!coMunicipio.isEmpty())
        sql += QStringLiteral(" and a.co_municipio = :co_municipio");
    sql += QStringLiteral(" order by a.co_municipio, a.co_criterio_lotacao, e.nome_fanta");
    db::Query &q = qryConsulta1;
    bool tem = false;
    try {
        tem = consultas::AbreRelatorio(q, sql, {{"unidade_id", unidadeId}, {"co_municipio", coMunicipio}});
    } catch (...) {
        q.close();
        m_main.ReiniciaConsulta(false);
        throw;
    }
    // An empty result is cleaned up here, because the reader is not expected to be called after
    // false. With rows, qryConsulta1 belongs to the report until LeRlProfCritLotMaisMed has
    // reached the end.
    if (!tem) {
        q.close();
        m_main.ReiniciaConsulta(false);
    }
    return tem;
}

// The end marker here is info2, the volk of the allocation, so a caller looping on codigo would go
// on seeing the last row's criterion.
TInfoRl TdmConsultas::LeRlProfCritLotMaisMed()
{
    // The report stops on an empty registry number.
    InfoRl.info2.clear();
    db::Query &q = qryConsulta1;
    if (!q.isOpen() || q.eof()) {
        q.close();
    } else {
        InfoRl.codigo = Texto(q, "co_criterio_lotacao");
        InfoRl.nome = Texto(q, "co_municipio");
        InfoRl.info1 = Texto(q, "nome_mun");
        InfoRl.info2 = Texto(q, "co_volk");
        InfoRl.info3 = Texto(q, "nome_fanta");
        InfoRl.info4 = Texto(q, "co_area");
        InfoRl.info5 = Texto(q, "co_equipe");
        q.next();
    }
    return InfoRl;
}
