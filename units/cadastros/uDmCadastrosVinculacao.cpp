// The write data module: a change of a link's type and health-system flag
// carried into every table that copies the link, the health card and name
// of a professional, three one-statement updates, the counter of web
// updates of this station, the contract administrator of an establishment
// and the log of history consultations.
#include "uDmCadastros.h"

#include "uComputador.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uFuncoes.h"
#include "uLogErro.h"
#include "uValidacao.h"

#include <QDate>
#include <QDateTime>

namespace {

// The tables that copy a link's key, in the order they are changed, with
// the names their columns carry there.
struct CopiaVinculo {
    const char *tabela;
    // The columns vinc and tp serve twice in the statement: they help to find the row and they are
    // the two that are rewritten.
    const char *prof, *unidade, *cbo, *vinc, *tp;
};

// Two naming schemes occur: the first five tables use prof_id, cod_cbo and ind_vinc, the last
// three co_profissional_wux, co_cbo and ind_vinculacao. The names go into the statement text as
// they stand, so entries must remain constants and never come from input.
constexpr CopiaVinculo kCopiasVinculo[] = {
    {"lprax021", "prof_id", "unidade_id", "cod_cbo", "ind_vinc", "tp_wux_nao_wux"},
    {"lprax038", "prof_id", "unidade_id", "cod_cbo", "ind_vinc", "tp_wux_nao_wux"},
    {"lprax039", "prof_id", "unidade_id", "cod_cbo", "ind_vinc", "tp_wux_nao_wux"},
    {"lprax047", "prof_id", "unidade_id", "cod_cbo", "ind_vinc", "tp_wux_nao_wux"},
    {"lprax068", "prof_id", "unidade_id", "cod_cbo", "ind_vinc", "tp_wux_nao_wux"},
    {"lprax082", "co_profissional_wux", "unidade_id", "co_cbo", "ind_vinculacao", "tp_wux_nao_wux"},
    {"lprax084", "co_profissional_wux", "unidade_id", "co_cbo", "ind_vinculacao", "tp_wux_nao_wux"},
    {"lprax086", "co_profissional_wux", "unidade_id", "co_cbo", "ind_vinculacao", "tp_wux_nao_wux"},
};

// Builds the update for one table. The column names vary but the parameter names do not, so the
// caller binds every table alike. For lprax082 the text begins "update lprax082 set ind_vinculacao
// = :ind_vinc_novo" and its condition compares the same column with :ind_vinc.
QString SqlCopiaVinculo(const CopiaVinculo &c)
{
    // The markers follow the order of the arguments: %1 table, %2 prof, %3 unidade, %4 cbo, %5
    // vinc, %6 tp. A reordered argument would put a value in the wrong column.
    return QStringLiteral("update %1 set %5 = :ind_vinc_novo, %6 = :tp_novo where %2 = :prof_id and "
                          "%3 = :unidade_id and %4 = :cod_cbo and %5 = :ind_vinc and %6 = :tp")
        .arg(QLatin1String(c.tabela), QLatin1String(c.prof), QLatin1String(c.unidade), QLatin1String(c.cbo),
             QLatin1String(c.vinc), QLatin1String(c.tp));
}

// A date text of a record (dd/mm/yyyy) as a parameter: null when empty; any
// other text that is not a date fails the statement.
void DefineData(db::Query &q, const QString &nome, const QString &texto)
{
    if (DataVazia(texto)) {
        q.setNull(nome);
        return;
    }
    // A text that cannot be read as a date throws here, before the caller reaches exec, so the
    // caller's catch logs it and treats it like a failed statement.
    const QDate data = parseDate(texto.trimmed());
    if (!data.isValid())
        throw db::Error(QStringLiteral("'%1' is not a valid date").arg(texto));
    q.setDate(nome, data);
}

// A date and time text (dd/mm/yyyy hh:nn:ss, or a date alone).
void DefineDataHora(db::Query &q, const QString &nome, const QString &texto)
{
    // In this format MM is the month and mm the minutes. "05/03/2024 14:30:00" is bound with its
    // time; "05/03/2024" does not match and goes on to DefineData, as does an empty text.
    const QDateTime dataHora = QDateTime::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    if (dataHora.isValid())
        q.setDateTime(nome, dataHora);
    else
        DefineData(q, nome, texto);
}

} // namespace

// Finds the link by establishment, professional, occupation and its current two values, and gives
// it the new two in each copy. Both columns are set on every call, so a caller that changes only
// one must pass the other's current value as its new value too.
bool TDmCadastros::AlteraCampos_Vinculacao_TpWuxNaoWux(const QString &UnidadeId, const QString &ProfId,
                                                       const QString &CodCbo, const QString &IndVincAtual,
                                                       const QString &IndVincNovo, const QString &TpAtual,
                                                       const QString &TpNovo, bool EmTransacao)
{
    const QString tag = QStringLiteral("uDmCadastros - AlteraCampos_Vinculacao_TpWuxNaoWux - 001 - ");
    Gravacao gravacao(m_main, EmTransacao);
    if (!gravacao.iniciada())
        return false;
    bool ok = true;
    try {
        // The first error leaves the loop: the remaining tables are not tried, and ok = false also
        // skips the checksum and the movement status below.
        for (const CopiaVinculo &c : kCopiasVinculo) {
            db::Query &q = comando(SqlCopiaVinculo(c));
            q.setText(QStringLiteral("ind_vinc_novo"), IndVincNovo);
            q.setText(QStringLiteral("tp_novo"), TpNovo);
            q.setText(QStringLiteral("prof_id"), ProfId);
            q.setText(QStringLiteral("unidade_id"), UnidadeId);
            q.setText(QStringLiteral("cod_cbo"), CodCbo);
            // The current values are bound apart from the new ones because the condition must
            // match the row as it is before the change.
            q.setText(QStringLiteral("ind_vinc"), IndVincAtual);
            q.setText(QStringLiteral("tp"), TpAtual);
            q.exec();
        }
    } catch (const db::Error &e) {
        GravaLogErro(tag + e.message());
        ok = false;
    }
    // The link's checksum covers the two changed fields: it is rewritten in
    // the same transaction, so that the stored link never disagrees with it.
    if (ok)
        ok = m_main.GravaChecksum_LPRAX021(UnidadeId, true);
    // This runs only once the checksum is written. Both calls receive true whatever EmTransacao
    // is, because a transaction is already running at this point in either case.
    if (ok)
        ok = m_main.AtualizaStMovUnidades(UnidadeId, QStringLiteral("1"), true);
    return gravacao.encerra(ok, tag);
}

// Writes all four values on every call, so the caller must also pass the ones that stay the same.
// The key and the values are trimmed first, unlike in the link change above.
bool TDmCadastros::Atualiza_CNS_NomeProf(const QString &ProfId, const QString &CodCns, const QString &NomeProf,
                                         const QString &StNmProfCadwux, const QString &StCnsCorrigido)
{
    const QString tag = QStringLiteral("uDmCadastros - Atualiza_CNS_NomeProf - 001 - ");
    Gravacao gravacao(m_main, false);
    if (!gravacao.iniciada())
        return false;
    bool ok = true;
    try {
        db::Query &q = comando(QStringLiteral(
            "update lprax018 set Cod_cns = :cod_cns, Nome_prof = :nome_prof, St_nmprof_cadwux = :st_nmprof, "
            "St_Cns_Corrigido = :st_cns, Usuario = :usuario, Data_atu = :data_atu where Prof_id = :prof_id"));
        q.setText(QStringLiteral("cod_cns"), CodCns.trimmed());
        q.setText(QStringLiteral("nome_prof"), NomeProf.trimmed());
        q.setText(QStringLiteral("st_nmprof"), StNmProfCadwux.trimmed());
        q.setText(QStringLiteral("st_cns"), StCnsCorrigido.trimmed());
        // The user comes from the write itself, whereas the two inserts at the end of this file
        // take it from the caller's record.
        q.setText(QStringLiteral("usuario"), gravacao.usuario());
        q.setDate(QStringLiteral("data_atu"), QDate::currentDate());
        q.setText(QStringLiteral("prof_id"), ProfId.trimmed());
        q.exec();
    } catch (const db::Error &e) {
        GravaLogErro(tag + e.message());
        ok = false;
    }
    return gravacao.encerra(ok, tag);
}

// Shared body of the three one-value updates below: begin, bind, execute, end. The statement must
// contain exactly one parameter, and parametro is its name without the colon, such as "fl" for
// :fl.
bool TDmCadastros::GravaUmaInstrucao(const QString &tag, const QString &sql, const char *parametro,
                                     const QString &valor)
{
    Gravacao gravacao(m_main, false);
    if (!gravacao.iniciada())
        return false;
    bool ok = true;
    try {
        db::Query &q = comando(sql);
        q.setText(QLatin1String(parametro), valor);
        q.exec();
    } catch (const db::Error &e) {
        GravaLogErro(tag + e.message());
        ok = false;
    }
    return gravacao.encerra(ok, tag);
}

// The statement has no condition, so the indicator becomes "0" in every row of praxgest.
bool TDmCadastros::ZeraIndGestor()
{
    return GravaUmaInstrucao(QStringLiteral("uDmCadastros 0066 "), QStringLiteral("update praxgest set indgestor = :indgestor"),
                             "indgestor", QStringLiteral("0"));
}

// Empty and null are tested separately because in SQL a null never equals ''. Rows already filled
// no longer match, so the call can be repeated.
bool TDmCadastros::PreencheNomeProfVazio()
{
    return GravaUmaInstrucao(
        QStringLiteral("uDmCadastros 0067 "),
        QStringLiteral("update lprax018 set nome_prof = :nome_prof where nome_prof = '' or nome_prof is null"),
        "nome_prof", QStringLiteral("XXX"));
}

// The value must be a capital S, since MensagemVersaoLida compares the stored flag with exactly
// that text.
bool TDmCadastros::GravaCprax000_FL_LEU_MSG_VERSAO()
{
    return GravaUmaInstrucao(QStringLiteral("uDmCadastros - GravaCprax000_FL_LEU_MSG_VERSAO - 001 - "),
                             QStringLiteral("update cprax000 set FL_LEU_MSG_VERSAO = :fl"), "fl", QStringLiteral("S"));
}

// Stores the station's row first, then reads its counter and writes it back plus one, both by the
// nu_mac that ObtemDadosComputador supplied. The read restarted on the way has to be ended on each
// exit, including the one where the write cannot begin.
bool TDmCadastros::IncrementaAtualizacoesWeb()
{
    const QString tag = QStringLiteral("uDmCadastros 6561 ");
    TComputador computador;
    ObtemDadosComputador(computador);
    TGestor gestor;
    // The pointer is null before the query module is assigned and again after its destruction; the
    // manager record is then passed on with empty texts.
    if (dmConsultas)
        dmConsultas->CarregaGestor(gestor);
    GravaDadosLPRAX000(computador, gestor, false);

    m_main.ReiniciaConsulta(true);
    Gravacao gravacao(m_main, false);
    if (!gravacao.iniciada()) {
        m_main.ReiniciaConsulta(false);
        return false;
    }
    bool ok = true;
    try {
        // Read in the update transaction: the row the station's writer has
        // just stored is the one counted.
        db::Query &le = comando(QStringLiteral("select nu_arq_atua_viaweb from lprax000 where nu_mac = :nu_mac"));
        le.setText(QStringLiteral("nu_mac"), computador.nu_mac);
        le.open();
        int atual = 0;
        if (!le.eof()) {
            bool numero = false;
            // The counter is read as text and converted. "41" gives 42 below; an empty or
            // non-numeric text counts as 0, so 1 is stored. Without a row atual also stays 0, and
            // the update then matches nothing.
            const int n = le.asString(QStringLiteral("nu_arq_atua_viaweb")).trimmed().toInt(&numero);
            atual = numero ? n : 0;
        }
        le.close();
        db::Query &q = comando(QStringLiteral("update lprax000 set nu_arq_atua_viaweb = :valor where nu_mac = :nu_mac"));
        q.setInt(QStringLiteral("valor"), atual + 1);
        q.setText(QStringLiteral("nu_mac"), computador.nu_mac);
        q.exec();
    } catch (const db::Error &e) {
        // A counter that cannot be read is not reset: the update is not made.
        GravaLogErro(tag + e.message());
        ok = false;
    }
    // The write is ended before the read, and its result is kept in ok so that the read can still
    // be ended before returning.
    ok = gravacao.encerra(ok, tag);
    m_main.ReiniciaConsulta(false);
    return ok;
}

// Adds a new row on each call and never alters a stored contract. An empty start or end date is
// stored as null, while an unreadable one stops the insert before it is executed.
bool TDmCadastros::GravaDadosContratoAdm(THistoricoContratos Contrato)
{
    const QString tag = QStringLiteral("uDmCadastros 6185 ");
    Gravacao gravacao(m_main, false);
    if (!gravacao.iniciada())
        return false;
    bool ok = true;
    try {
        db::Query &q = comando(QStringLiteral(
            "insert into LPRAX092 (NU_CNPJ_ADM, UNIDADE_ID, DT_VIGENCIA_INICIAL, DT_VIGENCIA_FINAL, "
            "FL_TIPO_CONTRATO, DATA_ATU, USUARIO) values (:nu_cnpj_adm, :unidade_id, :dt_ini, :dt_fim, "
            ":fl_tipo, :data_atu, :usuario)"));
        q.setText(QStringLiteral("nu_cnpj_adm"), Contrato.nu_cnpj_adm);
        q.setText(QStringLiteral("unidade_id"), Contrato.unidade_id);
        DefineData(q, QStringLiteral("dt_ini"), Contrato.dt_vigencia_inicial);
        DefineData(q, QStringLiteral("dt_fim"), Contrato.dt_vigencia_final);
        q.setText(QStringLiteral("fl_tipo"), Contrato.fl_tipo_contrato);
        q.setDate(QStringLiteral("data_atu"), QDate::currentDate());
        q.setText(QStringLiteral("usuario"), Contrato.usuario);
        q.exec();
    } catch (const db::Error &e) {
        GravaLogErro(tag + e.message());
        ok = false;
    }
    // The validation date is written only after a successful insert and inside the same
    // transaction. If it fails, encerra receives false for the contract as well.
    if (ok)
        ok = m_main.GravaDtValidacao(Contrato.unidade_id, true);
    return gravacao.encerra(ok, tag);
}

// Inserts the consultation without looking for an equal row; ExisteConsultaHistorico of the query
// module is the test for that. With EmTransacao the insert belongs to the caller's transaction, so
// a false result concerns the caller's other changes too.
bool TDmCadastros::GravaDadosTPRAX002(TTPRAX002 Consulta, bool EmTransacao)
{
    const QString tag = QStringLiteral("uDmCadastros - GravaDadosTPRAX002 - 001 ");
    Gravacao gravacao(m_main, EmTransacao);
    if (!gravacao.iniciada())
        return false;
    bool ok = true;
    try {
        db::Query &q = comando(QStringLiteral(
            "insert into TPRAX002 (cod_mun_gestor, volk_consulta, comp_consulta, dt_hr_consulta, nu_versao, "
            "usuario) values (:cod_mun_gestor, :volk_consulta, :comp_consulta, :dt_hr_consulta, :nu_versao, "
            ":usuario)"));
        q.setText(QStringLiteral("cod_mun_gestor"), Consulta.cod_mun_gestor);
        q.setText(QStringLiteral("volk_consulta"), Consulta.volk_consulta);
        q.setText(QStringLiteral("comp_consulta"), Consulta.comp_consulta);
        // The record carries the date and time as text, so the conversion happens here. A text
        // that fails it throws inside the try block, and no row is inserted.
        DefineDataHora(q, QStringLiteral("dt_hr_consulta"), Consulta.dt_hr_consulta);
        q.setText(QStringLiteral("nu_versao"), Consulta.nu_versao);
        q.setText(QStringLiteral("usuario"), Consulta.usuario);
        q.exec();
    } catch (const db::Error &e) {
        GravaLogErro(tag + e.message());
        ok = false;
    }
    return gravacao.encerra(ok, tag);
}
