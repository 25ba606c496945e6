// Companies that administer establishments under contract (nprax101 and the
// contracts of lprax092), the legal natures of the national CNPJ base, and
// the openers of the reports of administration contracts and of the
// agreements and contracts of establishments (lprax066).
//
// Nothing is caught here: database errors reach the editors and reports as
// db::Error. Every value reaches its statement as a parameter.
#include "uDmConsultas.h"

#include "uDmMain.h"

#include "uDmConsultasAbertura.h"

namespace {

using consultas::Abre;
using consultas::Coluna;

using consultas::AbreRelatorio;

} // namespace

// ---------------------------------------------------------------------------
// Legal natures

void TdmConsultas::BuscaNaturezaJuridicaCnpj(const QString &cnpj, QString &coNaturezaJur)
{
    // Cleared before the read and again on error, so a variable reused by the caller can't show an
    // earlier company's code. For the same reason cnpj and coNaturezaJur must be different
    // strings: the key would be emptied before it is bound.
    coNaturezaJur.clear();
    db::Query &q = qryConsulta1;
    // Declared outside the try block, so the guard is still alive when the query is closed, on the
    // normal path and in the handler alike.
    LeituraDoChamador leitura(q);
    try {
        Abre(q, QStringLiteral("select co_natureza_jur from nprax086 where nu_cnpj = :nu_cnpj"), {{"nu_cnpj", cnpj}});
        coNaturezaJur = Coluna(q, "co_natureza_jur").trimmed();
        q.close();
    } catch (...) {
        coNaturezaJur.clear();
        q.close();
        throw;
    }
}

// The code and the description must be different strings, because the output is cleared before the
// code is bound.
void TdmConsultas::BuscaDescricaoNaturezaJuridica(const QString &coNaturezaJur, QString &dsNaturezaJur)
{
    dsNaturezaJur.clear();
    // The legal natures are kept in the registry only (the history database
    // has no copy of them), so the description is read there also while the
    // history consultation has bound the module's queries to the history
    // database: the establishment loader reads it for every contract.
    db::Query &q = m_main.qryConsulta;
    LeituraDoChamador leitura(q);
    try {
        Abre(q, QStringLiteral("select ds_natureza_jur from nprax085 where co_natureza_jur = :co_natureza_jur"),
             {{"co_natureza_jur", coNaturezaJur}});
        dsNaturezaJur = Coluna(q, "ds_natureza_jur").trimmed();
        q.close();
    } catch (...) {
        dsNaturezaJur.clear();
        q.close();
        throw;
    }
}

void TdmConsultas::FormataNaturezaJuridica(const QString &coNaturezaJur, QString &texto)
{
    QString descricao;
    BuscaDescricaoNaturezaJuridica(coNaturezaJur, descricao);
    // The fourth character is set off as a check digit would be: "2062" becomes "206-2 - "
    // followed by the description. mid gives empty text past the end, so an empty code with no
    // description yields "- - ".
    texto = coNaturezaJur.mid(0, 3) + u'-' + coNaturezaJur.mid(3, 1) + QStringLiteral(" - ") + descricao;
}

// ---------------------------------------------------------------------------
// Administration companies and contracts

void TdmConsultas::BuscaAdmContrato(const QString &nuCnpjAdm, TContratosAdm &contrato)
{
    // A CNPJ that isn't found leaves contrato as the caller passed it, so a caller that must tell
    // the two cases apart has to clear it beforehand. The values are copied as stored, without
    // trimming.
    m_main.ReiniciaConsulta(true);
    db::Query &q = qryConsultaRl1;
    try {
        Abre(q, QStringLiteral("select * from nprax101 where nu_cnpj_adm = :nu_cnpj_adm"),
             {{"nu_cnpj_adm", nuCnpjAdm}});
        // The CNPJ is the table's key: one row at most.
        while (!q.eof()) {
            // Filled apart and assigned whole: an error halfway leaves contrato untouched, and a
            // row that is found replaces the entire record, fields not read here included.
            TContratosAdm lido;
            auto c = [&](const char *coluna) { return q.asString(QLatin1String(coluna)); };
            lido.nu_cnpj_adm = c("nu_cnpj_adm");
            lido.no_empresarial = c("no_empresarial");
            lido.no_logradouro = c("no_logradouro");
            lido.nu_logradouro = c("nu_logradouro");
            lido.no_bairro = c("no_bairro");
            lido.co_municipio = c("co_municipio");
            lido.co_ddd_tel = c("co_ddd_tel");
            lido.nu_telefone = c("nu_telefone");
            lido.co_ddd_fax = c("co_ddd_fax");
            lido.nu_fax = c("nu_fax");
            lido.co_natureza_jur = c("co_natureza_jur");
            contrato = lido;
            q.next();
        }
        q.close();
    } catch (...) {
        // Close first, then ReiniciaConsulta(false), then rethrow: the call made at the start is
        // paired on the error path too.
        q.close();
        m_main.ReiniciaConsulta(false);
        throw;
    }
    m_main.ReiniciaConsulta(false);
}

// Finds a contract of the establishment with a company other than cnpj. There is no order, so with
// several such contracts any of them may come. The start date isn't tested, so a contract yet to
// begin counts; one with a null final date does not.
void TdmConsultas::BuscaOutroContratoAdmVigente(const QString &unidadeId, const QString &cnpj, QString &outroCnpj)
{
    outroCnpj.clear();
    m_main.ReiniciaConsulta(true);
    db::Query &q = qryConsulta1;
    try {
        // In force: the final validity date is today (the server's date) or
        // later.
        Abre(q,
             QStringLiteral("select first 1 nu_cnpj_adm from lprax092 where unidade_id = :unidade_id "
                            "and dt_vigencia_final >= cast('Now' as date) and nu_cnpj_adm <> :nu_cnpj_adm"),
             {{"unidade_id", unidadeId}, {"nu_cnpj_adm", cnpj}});
        outroCnpj = Coluna(q, "nu_cnpj_adm").trimmed();
        q.close();
    } catch (...) {
        outroCnpj.clear();
        q.close();
        m_main.ReiniciaConsulta(false);
        throw;
    }
    m_main.ReiniciaConsulta(false);
}

// ---------------------------------------------------------------------------
// Report openers

bool TdmConsultas::AbreRlAdmContrato(const QString &nuCnpjAdm, bool filtra, const QString &coMunicipio)
{
    // Here the outcome of ReiniciaConsulta is tested: when it refuses, no query is opened and the
    // caller gets the same false as for an empty report.
    if (!m_main.ReiniciaConsulta(true))
        return false;
    QString sql;
    if (filtra) {
        // The condition 1 = 1 lets each filter be appended with "and", whichever of them is
        // present. With both values empty the filtered form lists all companies, as the unfiltered
        // one does.
        sql = QStringLiteral("select distinct * from nprax101 where 1 = 1");
        if (!nuCnpjAdm.isEmpty())
            sql += QStringLiteral(" and nu_cnpj_adm = :nu_cnpj_adm");
        if (!coMunicipio.isEmpty())
            sql += QStringLiteral(" and co_municipio = :co_municipio");
    } else {
        sql = QStringLiteral("select * from nprax101");
    }
    sql += QStringLiteral(" order by no_empresarial");
    bool temLinhas = false;
    try {
        temLinhas = AbreRelatorio(qryConsultaRlMain, sql, {{"nu_cnpj_adm", nuCnpjAdm}, {"co_municipio", coMunicipio}});
    } catch (...) {
        qryConsultaRlMain.close();
        m_main.ReiniciaConsulta(false);
        throw;
    }
    // Only an empty result is wound up here. When there are rows the cursor stays open and
    // ReiniciaConsulta(false) has not been called, so both are left to the caller once the report
    // is done.
    if (!temLinhas) {
        qryConsultaRlMain.close();
        m_main.ReiniciaConsulta(false);
    }
    return temLinhas;
}

// One row per company and establishment: distinct folds several contracts of the same pair into
// one, as their dates aren't selected.
bool TdmConsultas::AbreRlContratosPorCnpjEstab(const QString &unidadeId)
{
    QString sql = QStringLiteral(
        "select distinct c.nu_cnpj_adm, e.unidade_id, e.volk, e.nome_fanta, m.cod_mun, m.nome_mun, a.no_empresarial "
        "from lprax092 c "
        "join lprax004 e on e.unidade_id = c.unidade_id "
        "join nprax005 m on m.cod_mun = e.codmungest "
        "join nprax101 a on a.nu_cnpj_adm = c.nu_cnpj_adm");
    if (!unidadeId.isEmpty())
        sql += QStringLiteral(" where e.unidade_id = :unidade_id");
    // Sorts by position, here e.unidade_id; a column inserted before it in the select list would
    // silently change the order.
    sql += QStringLiteral(" order by 2");
    return AbreRelatorio(qryConsultaRel1, sql, {{"unidade_id", unidadeId}});
}

// The join keeps only companies with at least one contract. It opens qryConsultaRel1, as
// AbreRlContratosPorCnpjEstab does, so the two lists can't be open together.
bool TdmConsultas::AbreRlContratosPorCnpj()
{
    return AbreRelatorio(qryConsultaRel1,
                         QStringLiteral("select distinct a.nu_cnpj_adm, a.no_empresarial from nprax101 a "
                                        "join lprax092 c on c.nu_cnpj_adm = a.nu_cnpj_adm order by 1"),
                         {});
}

// Opened on qryConsultaRel2 to run beside a master list on qryConsultaRel1. The company is always
// required, the establishment only narrows the result, and without distinct each contract keeps
// its own row.
bool TdmConsultas::AbreRlContratosPorCnpjDetalhe(const QString &nuCnpjAdm, const QString &unidadeId)
{
    QString sql = QStringLiteral(
        "select c.unidade_id, c.dt_vigencia_inicial, c.dt_vigencia_final, c.fl_tipo_contrato, a.co_municipio, "
        "a.no_empresarial, e.nome_fanta "
        "from lprax092 c "
        "join nprax101 a on a.nu_cnpj_adm = c.nu_cnpj_adm "
        "join lprax004 e on e.unidade_id = c.unidade_id "
        "where c.nu_cnpj_adm = :nu_cnpj_adm");
    if (!unidadeId.isEmpty())
        sql += QStringLiteral(" and c.unidade_id = :unidade_id");
    sql += QStringLiteral(" order by c.dt_vigencia_inicial");
    return AbreRelatorio(qryConsultaRel2, sql, {{"nu_cnpj_adm", nuCnpjAdm}, {"unidade_id", unidadeId}});
}

// The exists test, instead of a join with lprax066, brings an establishment once however many
// agreements it has. The sort positions 1 and 5 are the municipality name and the establishment
// name.
bool TdmConsultas::AbreRlConvenioContratoTcep(const QString &unidadeId, const QString &codMunGest)
{
    QString sql = QStringLiteral(
        "select distinct m.nome_mun, m.cod_mun, e.volk, e.unidade_id, e.nome_fanta "
        "from lprax004 e "
        "join nprax005 m on m.cod_mun = e.codmungest "
        "where exists (select 1 from lprax066 t where t.unidade_id = e.unidade_id)");
    if (!codMunGest.isEmpty())
        sql += QStringLiteral(" and e.codmungest = :codmungest");
    if (!unidadeId.isEmpty())
        sql += QStringLiteral(" and e.unidade_id = :unidade_id");
    sql += QStringLiteral(" order by 1, 5");
    return AbreRelatorio(qryConsultaRel1, sql, {{"codmungest", codMunGest}, {"unidade_id", unidadeId}});
}

// Both keys are required: codMun must be the establishment's own codmungest or nothing comes. With
// one establishment, positions 1 and 5 are constant, so position 7, nm_referencia, decides the
// order.
bool TdmConsultas::AbreRlConvenioContratoTcepDetalhe(const QString &unidadeId, const QString &codMun)
{
    return AbreRelatorio(
        qryConsultaRel2,
        QStringLiteral("select distinct m.nome_mun, m.cod_mun, e.volk, e.unidade_id, e.nome_fanta, t.seq_contrato, "
                       "t.nm_referencia, t.tipo, t.gestao, t.nu_doc_portaria, t.vigencia_inicial, t.vigencia_final "
                       "from lprax004 e "
                       "join nprax005 m on m.cod_mun = e.codmungest "
                       "join lprax066 t on t.unidade_id = e.unidade_id "
                       "where e.unidade_id = :unidade_id and e.codmungest = :codmungest "
                       "order by 1, 5, 7"),
        {{"unidade_id", unidadeId}, {"codmungest", codMun}});
}
