// The rules the professional editor checks on employment links: properties
// of a link code in the national table of link types, whether another module
// still uses a link, the national requests to end a link, the manager's
// justifications for not ending it and a health-card number awaiting
// correction; the reader of incoming justification rows; and the openers of
// the reports of professionals by establishment and occupation, of
// professionals who left teams or establishments, and of the justifications.
//
// Nothing is caught here: database errors reach the editors and reports as
// db::Error. Every value reaches its statement as a parameter.
#include "uDmConsultas.h"

#include "uDmMain.h"

#include "uDmConsultasAbertura.h"

namespace {

using consultas::Abre;
using consultas::Coluna;
using consultas::TextoRegistro;

using consultas::AbreRelatorio;

// A request number is held as text; the highest one is the highest number,
// not the last in text order ("10" comes after "9"). Texts that are no
// number sort after every number, among themselves in text order.
QString OrdemNumerica(const char *coluna)
{
    // The pattern lets at most 18 digits through because any such number fits a bigint, so the
    // cast cannot overflow. Without an else branch, other texts give null: " 10 " becomes 10,
    // while "1A", an empty text or a 19-digit number become null. Callers must therefore sort with
    // "desc nulls last" and add the plain column as a second key, which puts the null rows in
    // order among themselves.
    return QStringLiteral("case when trim(%1) similar to '[0-9]{1,18}' then cast(trim(%1) as bigint) end")
        .arg(QLatin1String(coluna));
}

} // namespace

// ---------------------------------------------------------------------------
// Link codes

void TdmConsultas::BuscaStHabilitadoVinculo(const QString &indVinc, QString &stHabilitado)
{
    // The result is emptied before the search, so a value left from an earlier call cannot pass
    // for this code's mark. For that reason the caller must not hand in one string as both the
    // code and the result.
    stHabilitado.clear();
    db::Query &q = m_main.qryConsulta1;
    LeituraDoChamador leitura(q);
    try {
        Abre(q, QStringLiteral("select st_habilitado from nprax058 where ind_vinc = :ind_vinc"),
             {{"ind_vinc", indVinc}});
        // An unknown code is no error here: without a row the column reads as empty, so the caller
        // sees an empty mark instead of "S" or another stored value.
        stHabilitado = Coluna(q, "st_habilitado").trimmed();
        q.close();
    } catch (...) {
        // If closing the query throws after the value was read, the result is already filled. It
        // is emptied again so that a caller who catches the error is not left with half an answer.
        // The bare throw passes on the same error.
        stHabilitado.clear();
        q.close();
        throw;
    }
}

// Searches by the three parts of the link code instead of the whole ind_vinc. "010203" is split
// into "01", "02" and "03"; "0102" gives "01", "02" and an empty third part, and characters after
// the sixth are ignored. Because the statement also asks for st_habilitado = 'S', a disabled code
// ends with the same empty result as an unknown one.
void TdmConsultas::BuscaStSolicitaCnpjVinculo(const QString &indVinc, QString &stSolicitaCnpj)
{
    stSolicitaCnpj.clear();
    db::Query &q = m_main.qryConsulta1;
    LeituraDoChamador leitura(q);
    try {
        // A code shorter than six characters is split as far as it goes.
        Abre(q,
             QStringLiteral("select st_solicita_cnpj from nprax058 where st_habilitado = 'S' "
                            "and cd_vinculacao = :cd_vinculacao and tp_vinculo = :tp_vinculo "
                            "and tp_subvinculo = :tp_subvinculo"),
             {{"cd_vinculacao", indVinc.mid(0, 2)},
              {"tp_vinculo", indVinc.mid(2, 2)},
              {"tp_subvinculo", indVinc.mid(4, 2)}});
        stSolicitaCnpj = Coluna(q, "st_solicita_cnpj").trimmed();
        q.close();
    } catch (...) {
        stSolicitaCnpj.clear();
        q.close();
        throw;
    }
}

// Unlike the CNPJ look-up above, this one does not ask for an enabled code, so a link that still
// carries a disabled code gets its description too. An empty result means either no such code or a
// code with no text.
void TdmConsultas::BuscaConceitoVinculo(const QString &indVinc, QString &dsConceito)
{
    dsConceito.clear();
    db::Query &q = m_main.qryConsulta1;
    LeituraDoChamador leitura(q);
    try {
        Abre(q, QStringLiteral("select ds_conceito from nprax058 where ind_vinc = :ind_vinc"), {{"ind_vinc", indVinc}});
        dsConceito = Coluna(q, "ds_conceito").trimmed();
        q.close();
    } catch (...) {
        dsConceito.clear();
        q.close();
        throw;
    }
}

// ---------------------------------------------------------------------------
// Links used elsewhere, requests, justifications, health cards

bool TdmConsultas::VinculoUsadoEmModulos(const QString &unidadeId, const QString &profId, const QString &codCbo,
                                         const QString &tpWuxNaoWux, const QString &indVinc, QString &modulo,
                                         QString &dtDesligamento)
{
    // Both results are emptied first because the loop fills them just on a hit. When the method
    // returns false they are both empty, and dtDesligamento also stays empty when the hit is in a
    // module other than the teams.
    modulo.clear();
    dtDesligamento.clear();
    // The order of the entries matters. The search stops at the first table with a matching row,
    // so a link used in both lprax038 and lprax084 is reported as the team module. The team entry
    // must stay first, since the loop recognises it by its position. The column names differ
    // between the older and the co_profissional_wux tables, which is why each entry brings its
    // own.
    static const struct {
        const char *tabela, *profissional, *cbo, *vinculo, *wux, *texto;
    } kModulos[] = {
        {"lprax038", "prof_id", "cod_cbo", "ind_vinc", "tp_wux_nao_wux", "Módulo Equipe."},
        {"lprax039", "prof_id", "cod_cbo", "ind_vinc", "tp_wux_nao_wux", "Módulo Residência Terapêutica."},
        {"lprax047", "prof_id", "cod_cbo", "ind_vinc", "tp_wux_nao_wux",
         "Módulo Profissionais da Residência Terapêutica."},
        {"lprax082", "co_profissional_wux", "co_cbo", "ind_vinculacao", "tp_wux_nao_wux",
         "Módulo Unidade de Acolhimento."},
        {"lprax084", "co_profissional_wux", "co_cbo", "ind_vinculacao", "tp_wux_nao_wux",
         "Módulo Atenção Psicossocial."},
        {"lprax086", "co_profissional_wux", "co_cbo", "ind_vinculacao", "tp_wux_nao_wux",
         "Módulo Regime Residencial."},
    };
    // A blank link code or tp_wux_nao_wux widens the search instead of looking for a blank value:
    // the condition is left out, and any link of the professional with this occupation in the
    // establishment counts as used.
    const bool comVinculo = !indVinc.trimmed().isEmpty();
    const bool comWux = !tpWuxNaoWux.trimmed().isEmpty();
    db::Query &q = m_main.qryConsulta1;
    LeituraDoChamador leitura(q);
    try {
        for (const auto &m : kModulos) {
            // Only the team members carry a leaving date.
            const bool equipe = &m == &kModulos[0];
            // Table and column names come from the list above.
            QString sql = QStringLiteral("select first 1 %1 from %2 where unidade_id = :unidade_id "
                                         "and %3 = :prof_id and %4 = :cod_cbo")
                              .arg(QLatin1String(equipe ? "dt_desligamento" : m.profissional),
                                   QLatin1String(m.tabela), QLatin1String(m.profissional), QLatin1String(m.cbo));
            // The same two flags decide here which conditions are added and further down which
            // parameters are set. They must stay in step, so that a value is set exactly when the
            // statement names its parameter.
            if (comVinculo)
                sql += QStringLiteral(" and %1 = :ind_vinc").arg(QLatin1String(m.vinculo));
            if (comWux)
                sql += QStringLiteral(" and %1 = :tp_wux_nao_wux").arg(QLatin1String(m.wux));
            q.close();
            q.setSql(consultas::ComoTexto(sql, {"unidade_id", "prof_id", "cod_cbo", "ind_vinc", "tp_wux_nao_wux"}));
            q.setText(QStringLiteral("unidade_id"), unidadeId);
            q.setText(QStringLiteral("prof_id"), profId);
            q.setText(QStringLiteral("cod_cbo"), codCbo);
            if (comVinculo)
                q.setText(QStringLiteral("ind_vinc"), indVinc);
            if (comWux)
                q.setText(QStringLiteral("tp_wux_nao_wux"), tpWuxNaoWux);
            q.open();
            // The leaving date is not part of the condition, so a team member who has already left
            // still counts as a use and gives true. The caller has to look at dtDesligamento to
            // tell a current member from a former one.
            if (!q.eof()) {
                // The module texts contain accented letters and are read as UTF-8. The Latin-1
                // conversion used for the table and column names would garble them; those names
                // are plain ASCII.
                modulo = QString::fromUtf8(m.texto);
                if (equipe)
                    dtDesligamento = TextoRegistro(TCampos(q), "dt_desligamento");
                q.close();
                return true;
            }
            q.close();
        }
    } catch (...) {
        modulo.clear();
        dtDesligamento.clear();
        q.close();
        throw;
    }
    return false;
}

// Returns whether a row awaiting correction exists, apart from the number itself: true with an
// empty coCns means that the row is there but its number is blank. The join requires the
// professional to exist in lprax018, so a row of tprax001 without one is not found.
bool TdmConsultas::BuscaCnsNaoCorrigido(const QString &profId, QString &coCns)
{
    coCns.clear();
    db::Query &q = m_main.qryConsulta2;
    LeituraDoChamador leitura(q);
    bool encontrado = false;
    try {
        // The separate null test is needed because in SQL a null compared with <> 'S' is neither
        // true nor false. Without it, a professional whose mark was never filled would be skipped,
        // although such a mark counts as not corrected here.
        Abre(q,
             QStringLiteral("select t.co_cns from tprax001 t join lprax018 p on p.prof_id = t.co_profissional_wux "
                            "where t.co_profissional_wux = :prof_id "
                            "and (p.st_cns_corrigido <> 'S' or p.st_cns_corrigido is null)"),
             {{"prof_id", profId}});
        encontrado = !q.eof();
        coCns = Coluna(q, "co_cns").trimmed();
        q.close();
    } catch (...) {
        coCns.clear();
        q.close();
        throw;
    }
    return encontrado;
}

// Finds the request with the highest number among those for exactly this link. All five link
// columns are compared, and a blank argument is not dropped as in VinculoUsadoEmModulos but
// compared as it is. The three results are filled together from one row, or all left empty when
// the return value is false.
bool TdmConsultas::BuscaSolicitacaoDesligamento(const QString &unidadeId, const QString &profId,
                                                const QString &codCbo, const QString &tpWuxNaoWux,
                                                const QString &indVinc, QString &nuSeqDesliga,
                                                QString &dtCadastro, QString &dsJustificativa)
{
    nuSeqDesliga.clear();
    dtCadastro.clear();
    dsJustificativa.clear();
    db::Query &q = m_main.qryConsulta2;
    LeituraDoChamador leitura(q);
    bool encontrado = false;
    try {
        // The sort number is a selected column because a select distinct can sort just by what it
        // selects. "order by 4" is that number and "1" is nu_seq_desliga, so a column inserted
        // before them would change the order. With the requests "9", "10" and "A1" the rows come
        // as "10", "9", "A1", and the first one is taken.
        Abre(q,
             QStringLiteral("select distinct nu_seq_desliga, dt_cadastro, ds_justificativa, %1 as ordem "
                            "from nprax104 where unidade_id = :unidade_id and prof_id = :prof_id "
                            "and cod_cbo = :cod_cbo and tp_wux_nao_wux = :tp_wux_nao_wux and ind_vinc = :ind_vinc "
                            "order by 4 desc nulls last, 1 desc")
                 .arg(OrdemNumerica("nu_seq_desliga")),
             {{"unidade_id", unidadeId},
              {"prof_id", profId},
              {"cod_cbo", codCbo},
              {"tp_wux_nao_wux", tpWuxNaoWux},
              {"ind_vinc", indVinc}});
        encontrado = !q.eof();
        if (encontrado) {
            // The fields are read from the query's current row, so this has to happen before the
            // close below and just when there is a row.
            const TCampos dados(q);
            nuSeqDesliga = dados.Texto("nu_seq_desliga").trimmed();
            dtCadastro = TextoRegistro(dados, "dt_cadastro");
            dsJustificativa = dados.Texto("ds_justificativa").trimmed();
        }
        q.close();
    } catch (...) {
        nuSeqDesliga.clear();
        dtCadastro.clear();
        dsJustificativa.clear();
        q.close();
        throw;
    }
    return encontrado;
}

// With a request number, gives the justification written for that request; without one, the
// justification with the highest request number for the link. Just the first row is read, so the
// sort order decides the answer. An empty result can mean no row or an empty text.
void TdmConsultas::BuscaJustificativaNaoDesligamento(const QString &unidadeId, const QString &profId,
                                                     const QString &codCbo, const QString &tpWuxNaoWux,
                                                     const QString &indVinc, const QString &nuSeqSolicita,
                                                     QString &dsJustificativa)
{
    dsJustificativa.clear();
    // A number made up of blanks counts as no number. The trimming serves this test alone: a
    // number that is given is compared in the form in which it was passed.
    const bool daSolicitacao = !nuSeqSolicita.trimmed().isEmpty();
    QString sql = QStringLiteral("select ds_justificativa from lprax097 where unidade_id = :unidade_id "
                                 "and prof_id = :prof_id and cod_cbo = :cod_cbo "
                                 "and tp_wux_nao_wux = :tp_wux_nao_wux and ind_vinc = :ind_vinc");
    if (daSolicitacao)
        sql += QStringLiteral(" and nu_seq_solicita = :nu_seq_solicita");
    // This statement has no distinct, so the numeric expression can stand directly in the order
    // clause without being selected. The second key settles the order of the texts that are no
    // number, whose first key is null.
    sql += QStringLiteral(" order by %1 desc nulls last, nu_seq_solicita desc").arg(OrdemNumerica("nu_seq_solicita"));
    db::Query &q = qryConsulta1;
    LeituraDoChamador leitura(q);
    try {
        q.close();
        // The text is complete at this point, which it must be before the values are set. The list
        // names nu_seq_solicita also when its condition was left out, but the value itself is set
        // under the same flag that added the condition.
        q.setSql(consultas::ComoTexto(
            sql, {"unidade_id", "prof_id", "cod_cbo", "tp_wux_nao_wux", "ind_vinc", "nu_seq_solicita"}));
        q.setText(QStringLiteral("unidade_id"), unidadeId);
        q.setText(QStringLiteral("prof_id"), profId);
        q.setText(QStringLiteral("cod_cbo"), codCbo);
        q.setText(QStringLiteral("tp_wux_nao_wux"), tpWuxNaoWux);
        q.setText(QStringLiteral("ind_vinc"), indVinc);
        if (daSolicitacao)
            q.setText(QStringLiteral("nu_seq_solicita"), nuSeqSolicita);
        q.open();
        dsJustificativa = Coluna(q, "ds_justificativa").trimmed();
        q.close();
    } catch (...) {
        dsJustificativa.clear();
        q.close();
        throw;
    }
}

// Copies the current row into a local record and hands it over with a single assignment at the
// end. If a column cannot be read and an error is thrown, the caller's record keeps its earlier
// content. The row is neither advanced nor closed here; that is left to the caller who owns the
// data.
void TdmConsultas::LeJustificativaNaoDesligamento(const TCampos &dados,
                                                  TJustificativa_NaoDesligVincProf &justificativa)
{
    TJustificativa_NaoDesligVincProf lido;
    auto c = [&](const char *coluna) { return TextoRegistro(dados, coluna).trimmed(); };
    lido.unidade_id = c("unidade_id");
    lido.prof_id = c("prof_id");
    lido.cod_cbo = c("cod_cbo");
    lido.tp_wux_nao_wux = c("tp_wux_nao_wux");
    lido.ind_vinc = c("ind_vinc");
    lido.nu_seq_solicita = c("nu_seq_solicita");
    lido.dt_justificativa = c("dt_justificativa");
    lido.ds_justificativa = c("ds_justificativa");
    lido.data_atu = c("data_atu");
    lido.usuario = c("usuario");
    // The three history columns are asked for just when a history period is set. Otherwise they
    // are not touched in the row, and the fields keep the values of a newly built record.
    QString competencia;
    m_main.RetornaCompetenciaHistorico(competencia);
    if (!competencia.isEmpty()) {
        lido.cmpt_ini = c("cmpt_ini");
        lido.cmpt_fim = c("cmpt_fim");
        lido.dt_hist = c("dt_hist");
    }
    // Set before the copy, so that the caller receives the row already marked as unchanged.
    lido.Inalterado = true;
    justificativa = lido;
}

// ---------------------------------------------------------------------------
// Report openers

bool TdmConsultas::AbreRlProfPorEstabPorCbo(const QString &unidadeId, const QString &codMunGest,
                                            const QString &codCbo)
{
    // Gives the heading rows, one for each pair of occupation and establishment, however many
    // professionals share it. The joins are inner: a link whose occupation is missing from
    // nprax026, or whose establishment's managing municipality is missing from nprax005, gives no
    // row. "where 1 = 1" lets every optional filter start with "and", whichever of them is
    // present.
    QString sql = QStringLiteral(
        "select distinct v.cod_cbo, c.descricao, e.unidade_id, e.volk, e.nome_fanta, m.cod_mun, m.nome_mun "
        "from lprax021 v "
        "join lprax018 p on p.prof_id = v.prof_id "
        "join nprax026 c on c.cod_cbo = v.cod_cbo "
        "join lprax004 e on e.unidade_id = v.unidade_id "
        "join nprax005 m on m.cod_mun = e.codmungest "
        "where 1 = 1");
    if (!unidadeId.isEmpty())
        sql += QStringLiteral(" and e.unidade_id = :unidade_id");
    if (!codMunGest.isEmpty())
        sql += QStringLiteral(" and e.codmungest = :codmungest");
    if (!codCbo.isEmpty())
        sql += QStringLiteral(" and v.cod_cbo = :cod_cbo");
    // The positions stand for unidade_id and cod_cbo, so the occupations of one establishment come
    // together. Adding or moving selected columns means adapting these numbers.
    sql += QStringLiteral(" order by 3, 1");
    return AbreRelatorio(qryConsultaRel1, sql,
                         {{"unidade_id", unidadeId}, {"codmungest", codMunGest}, {"cod_cbo", codCbo}});
}

// Lists the professionals behind a heading row, in the second report query so that the first
// remains free for the headings. The link code and tp_wux_nao_wux are selected, so a professional
// with two different links in the same occupation appears twice. The test against nprax026 keeps
// to the same occupations as the headings' join.
bool TdmConsultas::AbreRlProfPorEstabPorCboDetalhe(const QString &unidadeId, const QString &codMunGest,
                                                   const QString &codCbo)
{
    // The occupation filter always applies, also when it is empty.
    QString sql = QStringLiteral(
        "select distinct p.cpf_prof, p.cod_cns, p.nome_prof, v.cod_cbo, v.unidade_id, v.prof_id, v.ind_vinc, "
        "v.tp_wux_nao_wux "
        "from lprax021 v "
        "join lprax018 p on p.prof_id = v.prof_id "
        "join lprax004 e on e.unidade_id = v.unidade_id "
        "where v.cod_cbo = :cod_cbo and v.cod_cbo in (select c.cod_cbo from nprax026 c)");
    if (!unidadeId.isEmpty())
        sql += QStringLiteral(" and v.unidade_id = :unidade_id");
    if (!codMunGest.isEmpty())
        sql += QStringLiteral(" and e.codmungest = :codmungest");
    sql += QStringLiteral(" order by 3");
    return AbreRelatorio(qryConsultaRel2, sql,
                         {{"unidade_id", unidadeId}, {"codmungest", codMunGest}, {"cod_cbo", codCbo}});
}

// An establishment qualifies when it has a team and a member with a leaving date. Both are tested
// with exists, so ten former members still give one row. An empty argument drops its filter. The
// rows are sorted by municipality name and then by establishment name, positions 5 and 3.
bool TdmConsultas::AbreRlProfDesligadosEquipe(const QString &unidadeId, const QString &codMunGest)
{
    QString sql = QStringLiteral(
        "select distinct e.unidade_id, e.volk, e.nome_fanta, m.cod_mun, m.nome_mun "
        "from lprax004 e "
        "join nprax005 m on m.cod_mun = e.codmungest "
        "where exists (select 1 from lprax037 t where t.unidade_id = e.unidade_id) "
        "and exists (select 1 from lprax038 p where p.unidade_id = e.unidade_id and p.dt_desligamento is not null)");
    if (!unidadeId.isEmpty())
        sql += QStringLiteral(" and e.unidade_id = :unidade_id");
    if (!codMunGest.isEmpty())
        sql += QStringLiteral(" and e.codmungest = :codmungest");
    sql += QStringLiteral(" order by 5, 3");
    return AbreRelatorio(qryConsultaRel1, sql, {{"unidade_id", unidadeId}, {"codmungest", codMunGest}});
}

bool TdmConsultas::AbreRlProfDesligadosEquipeDetalhe(const QString &unidadeId, const QString &codMun)
{
    // A member has left when the leaving date is filled: the column is a
    // date, so no empty text can stand for "not left".
    return AbreRelatorio(
        qryConsultaRel2,
        QStringLiteral("select t.tp_equipe, t.cod_area, t.cod_mun, t.nm_referencia, t.co_equipe, te.ds_equipe, "
                       "p.cod_cbo, c.descricao as cbo_descricao, p.dt_desligamento, "
                       "f.cpf_prof as CPF_PROFISSIONAL, f.cod_cns as CNS_PROF, f.nome_prof as Nome_Profissional, "
                       "p.dt_entrada, p.dt_desligamento as data_desligamento "
                       "from lprax037 t "
                       "join lprax038 p on p.cod_mun = t.cod_mun and p.unidade_id = t.unidade_id "
                       "and p.cod_area = t.cod_area and p.seq_equipe = t.seq_equipe "
                       "join nprax046 te on te.tp_equipe = t.tp_equipe "
                       "join nprax026 c on c.cod_cbo = p.cod_cbo "
                       "join lprax018 f on f.prof_id = p.prof_id "
                       "where t.unidade_id = :unidade_id and t.cod_mun = :cod_mun "
                       "and p.dt_desligamento is not null"),
        {{"unidade_id", unidadeId}, {"cod_mun", codMun}});
}

// Here the leavers come from lprax068, the links to the establishment, and not from the team
// members. The professional is joined for the CPF filter and adds no column, so distinct folds
// several leavers of one establishment into a single row.
bool TdmConsultas::AbreRlProfDesligadosEstab(const QString &unidadeId, const QString &codMunGest,
                                             const QString &cpfProf)
{
    QString sql = QStringLiteral(
        "select distinct m.nome_mun, m.cod_mun, e.volk, e.unidade_id, e.nome_fanta "
        "from lprax068 d "
        "join lprax004 e on e.unidade_id = d.unidade_id "
        "join nprax005 m on m.cod_mun = e.codmungest "
        "join lprax018 p on p.prof_id = d.prof_id "
        "where d.dt_desligamento is not null");
    if (!codMunGest.isEmpty())
        sql += QStringLiteral(" and e.codmungest = :codmungest");
    if (!unidadeId.isEmpty())
        sql += QStringLiteral(" and e.unidade_id = :unidade_id");
    if (!cpfProf.isEmpty())
        sql += QStringLiteral(" and p.cpf_prof = :cpf_prof");
    sql += QStringLiteral(" order by 1, 5");
    return AbreRelatorio(qryConsultaRel1, sql,
                         {{"codmungest", codMunGest}, {"unidade_id", unidadeId}, {"cpf_prof", cpfProf}});
}

bool TdmConsultas::AbreRlProfDesligadosEstabDetalhe(const QString &unidadeId, const QString &cpfProf)
{
    // The reason is joined with an inner join, so a row appears just when its cd_motivo_deslig
    // exists in nprax061. Sorting by name, occupation, entry date and leaving date keeps the rows
    // of one professional together in order of time within an occupation.
    QString sql = QStringLiteral(
        "select distinct p.cpf_prof, p.nome_prof, d.cod_cbo, d.dt_entrada, d.dt_desligamento, d.cd_motivo_deslig, "
        "r.ds_motivo_deslig "
        "from lprax068 d "
        "join lprax018 p on p.prof_id = d.prof_id "
        "join nprax061 r on r.cd_motivo_deslig = d.cd_motivo_deslig "
        "where d.unidade_id = :unidade_id");
    if (!cpfProf.isEmpty())
        sql += QStringLiteral(" and p.cpf_prof = :cpf_prof");
    sql += QStringLiteral(" order by 2, 3, 4, 5");
    return AbreRelatorio(qryConsultaRel2, sql, {{"unidade_id", unidadeId}, {"cpf_prof", cpfProf}});
}

// An empty profId lists all professionals who have a justification. The exists test gives each of
// them one row, whether they have one justification or several; the texts themselves come from the
// detail query below.
bool TdmConsultas::AbreRlJustificativasPorProfNaoDeslVinc(const QString &profId)
{
    QString sql = QStringLiteral("select distinct p.prof_id, p.cpf_prof, p.nome_prof, p.cod_cns from lprax018 p "
                                 "where exists (select 1 from lprax097 j where j.prof_id = p.prof_id)");
    if (!profId.isEmpty())
        sql += QStringLiteral(" and p.prof_id = :prof_id");
    sql += QStringLiteral(" order by 3");
    return AbreRelatorio(qryConsultaRel1, sql, {{"prof_id", profId}});
}

bool TdmConsultas::AbreRlJustificativasPorProfNaoDeslVincDetalhe(const QString &profId)
{
    // The link is joined on all five of its columns although none of them is selected from
    // lprax021. The join acts as a filter: a justification is listed just while the very link it
    // was written for is still in that table. A professional can therefore have a heading row and
    // no detail rows.
    return AbreRelatorio(
        qryConsultaRel2,
        QStringLiteral("select e.volk, e.nome_fanta, j.cod_cbo, j.tp_wux_nao_wux, j.ind_vinc, j.dt_justificativa, "
                       "j.ds_justificativa "
                       "from lprax097 j "
                       "join lprax004 e on e.unidade_id = j.unidade_id "
                       "join lprax021 v on v.unidade_id = j.unidade_id and v.prof_id = j.prof_id "
                       "and v.cod_cbo = j.cod_cbo and v.tp_wux_nao_wux = j.tp_wux_nao_wux "
                       "and v.ind_vinc = j.ind_vinc "
                       "where j.prof_id = :prof_id "
                       "order by e.nome_fanta, j.cod_cbo, j.ind_vinc, j.dt_justificativa"),
        {{"prof_id", profId}});
}
