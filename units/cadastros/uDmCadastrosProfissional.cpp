// The save of a professional (lprax018) with his links (lprax021) and the
// history rows of the links (lprax068): the open row of each current link
// with its entry date, and one row per ended period.
#include "uDmCadastros.h"

#include "uDmConsultas.h"
#include "uDmHistorico.h"
#include "uDmMain.h"
#include "uDmMov.h"
#include "uFuncoes.h"
#include "uLogErro.h"
#include "uValidacao.h"

#include <QDate>

namespace {

// Turns an unreadable date into a db::Error, so the catch blocks around the statements treat it
// like a failed statement: it is logged and the save returns false. Use it where the date is
// mandatory or an unreadable one must stop the save.
QDate DataLida(const QString &texto)
{
    const QDate data = parseDate(texto);
    if (!data.isValid())
        throw db::Error(QStringLiteral("'%1' is not a valid date").arg(texto));
    return data;
}

// A weekly workload as the link stores it: the text when it is a whole
// number, else "0".
QString Carga(const QString &texto)
{
    // Text that does not fit an int counts as not a number. " 40 " gives "40", while "40h" and an
    // empty text give "0". The digits are kept as typed, so "08" stays "08" here and becomes 8
    // only in CargaInteira.
    bool ok = false;
    texto.trimmed().toInt(&ok);
    return ok ? texto.trimmed() : QStringLiteral("0");
}

// The same rule as Carga, but as the number that is bound to the statement. The ended periods
// bring their workloads here straight from the record, without passing through VinculoGravado, so
// the fallback to 0 matters for them.
int CargaInteira(const QString &texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// The link as lprax021 keeps it: workloads whole numbers, the council
// fields trimmed.
TVinculoProf VinculoGravado(TVinculoProf v)
{
    // The argument is a copy, so the caller's record keeps its own text. The checksum and the
    // bound values are both taken from this cleaned copy; cleaning only one of them would make the
    // stored checksum disagree with the stored row.
    v.cghoraoutr = Carga(v.cghoraoutr);
    v.cg_horaamb = Carga(v.cg_horaamb);
    v.cghorahosp = Carga(v.cghorahosp);
    v.conselhoid = v.conselhoid.trimmed();
    v.n_registro = v.n_registro.trimmed();
    v.sg_uf_crm = v.sg_uf_crm.trimmed();
    v.tp_preceptor = v.tp_preceptor.trimmed();
    v.tp_residente = v.tp_residente.trimmed();
    return v;
}

// How a column of lprax018 takes its value from the record.
enum class Valor { Texto, Nome, Acentos, Data, Status, Um, DataAtu };

// One entry drives both the SQL text and the binding of a column, so the two cannot drift apart.
// For Status and Um the member is present but its text is not used: the value comes from the rule
// alone.
struct ColunaProf {
    const char *coluna;
    Valor valor;
    QString TProfissional::*campo;
};

using P = TProfissional;
// The column, the SQL parameter and the member of TProfissional must share one name. C(cpf_prof,
// Texto) becomes {"cpf_prof", Valor::Texto, &TProfissional::cpf_prof}, so a name that is not a
// member fails to compile, but a name that is not a column only fails when the statement runs.
#define C(col, valor) ColunaProf{#col, Valor::valor, &P::col}

// The 58 columns of the professional row, in the order of the statement
// (prof_id is bound apart: the new key).
const ColunaProf kColunasLprax018[] = {
    C(prof_id, Texto), C(cpf_prof, Texto), C(pispasep, Texto), C(nome_prof, Nome), C(nome_mae, Nome),
    C(data_nasc, Data), C(cod_mun, Texto), C(sexo, Texto), C(num_livro, Acentos), C(num_folha, Acentos),
    C(num_termo, Acentos), C(codorgemis, Texto), C(data_emiss, Texto), C(num_ident, Acentos),
    C(sigla_est, Texto), C(dtemiident, Data), C(data_entra, Data), C(ctps_numer, Acentos), C(serie, Acentos),
    C(sigestctps, Texto), C(dtemisctps, Data), C(logradouro, Acentos), C(numero, Acentos),
    C(complement, Acentos), C(bairrodist, Acentos), C(cod_cep, Texto), C(sigla_uf, Texto),
    C(codescolar, Texto), C(cod_certid, Texto), C(ind_nacio, Texto), C(nome_carto, Acentos),
    C(cod_banco, Texto), C(nome_pais, Acentos), C(num_agenc, Texto), C(conta_cc, Texto), C(cod_cns, Texto),
    C(d_tercqaj, Texto), C(status, Status), C(statusmov, Um), C(data_atu, DataAtu), C(usuario, Texto),
    C(cd_raca, Texto), C(co_etnia, Texto), C(nome_pai, Nome), C(telefone, Acentos), C(cd_tp_logr, Texto),
    C(portaria, Acentos), C(dt_natur, Data), C(cd_pais, Texto), C(cod_mun_res, Texto), C(uf_res, Texto),
    C(no_email, Texto), C(co_pais_resid, Texto), C(nu_carteira_hab, Texto), C(uf_carteira_hab, Texto),
    C(dt_emis_carteira_hab, Texto), C(st_nmprof_cadwux, Texto), C(st_cns_corrigido, Texto)};

#undef C

// Builds the insert or the update from the column table. With just prof_id and sexo the insert
// would read "(prof_id, sexo) values (:prof_id, :sexo)": the first colon is in the pattern and the
// others come from the ", :" separator.
QString SqlLprax018(bool atualiza)
{
    QStringList colunas;
    for (const ColunaProf &c : kColunasLprax018)
        colunas << QString::fromLatin1(c.coluna);
    if (!atualiza)
        return QStringLiteral("insert into lprax018 (%1) values (:%2)")
            .arg(colunas.join(QStringLiteral(", ")), colunas.join(QStringLiteral(", :")));
    QStringList pares;
    for (const QString &c : colunas)
        pares << c + QStringLiteral(" = :") + c;
    // The key is itself one of the updated columns, so the row must be found through a parameter
    // of another name: :prof_id carries the new key and :chave_anterior the one the row still has.
    return QStringLiteral("update lprax018 set %1 where prof_id = :chave_anterior").arg(pares.join(QStringLiteral(", ")));
}

// The five columns that identify a link, in lprax021 and in lprax068. A statement that appends
// this text must bind all five parameters. In lprax068 they can match several periods, so the open
// one also needs "dt_desligamento is null".
const QString kChaveLink = QStringLiteral("unidade_id = :unidade_id and prof_id = :prof_id and cod_cbo = :cod_cbo "
                                          "and ind_vinc = :ind_vinc and tp_wux_nao_wux = :tp_wux_nao_wux");

} // namespace

// --- The professional ---------------------------------------------------------------

bool TDmCadastros::GravaDadosProfissional(int Modo, TProfissional Profissional, bool EmTransacao, bool Importacao,
                                          bool GravaStatus, const QList<TInfoExclusao> *ListaExclusoes)
{
    TProfissional &p = Profissional;
    const QString tag = QStringLiteral("uDmCadastros 002 ");
    // Each key falls back to the other when blank. With prof_id "A" and prof_idNovo "B" the old
    // key is A and the new one B; with only one of them filled both come out the same, and step 4
    // then sees no key change.
    const QString chaveNova = p.prof_idNovo.trimmed().isEmpty() ? p.prof_id : p.prof_idNovo;
    const QString chaveAntiga = p.prof_id.trimmed().isEmpty() ? chaveNova : p.prof_id;

    // 1. The competence history remembers what a deletion removes; without
    //    it nothing is deleted.
    ListaUnidadeId->clear();
    // This runs before the login check and before any transaction is opened here. A deletion is
    // also refused when dmHistorico does not exist.
    if (Modo == 3 && (!dmHistorico || !dmHistorico->RegistraExclusoesProfissional(p)))
        return false;

    // 2. Nobody logged in: nothing is written.
    if (m_main.RetornaUsuario().isEmpty())
        return false;

    // 3. The journal of the removed links and the marks of their
    //    establishments. Alone they run in transactions of their own,
    //    committed before the professional's statements begin; joined, in
    //    the caller's.
    const bool temLista = ListaExclusoes && !ListaExclusoes->isEmpty();
    // Runs once per save, at one of the two calls below, depending on EmTransacao. An insert or
    // update with no removed links has nothing to record and counts as success; a deletion is
    // recorded even when the list is null or empty.
    const auto journal = [&]() {
        if (Modo != 3 && !temLista)
            return true;
        TInfoExclusao info;
        // An import leaves the entry's own fields blank and relies on the list. Outside an import
        // the table name is filled only for a deletion; an update that merely removes links
        // carries the professional's key, name and municipality without it.
        if (!Importacao) {
            if (Modo == 3)
                info.no_tabela = QStringLiteral("LPRAX018");
            info.comp_chv1 = chaveNova;
            info.no_prof = p.nome_prof;
            info.cod_mun = p.cod_mun;
            try {
                if (dmConsultas)
                    dmConsultas->BuscaCompetenciaAtual(false, info.competencia);
            } catch (const db::Error &) {
                // The entry's competence is informative only.
            }
        }
        if (!dmMov || !dmMov->GravaInfoExclusao(info, ListaExclusoes, EmTransacao, false))
            return false;
        // One mark per item, so an establishment that appears twice in the list is marked twice.
        // The first failure stops the loop and fails the whole save.
        if (temLista)
            for (const TInfoExclusao &item : *ListaExclusoes)
                if (!m_main.AtualizaStMovUnidades(item.unidade_id, QStringLiteral("1"), EmTransacao))
                    return false;
        return true;
    };
    // A failure here returns before the professional's transaction is begun, so there is nothing
    // to close with encerra.
    if (!EmTransacao && !journal())
        return false;

    Gravacao gravacao(m_main, EmTransacao);
    if (!gravacao.iniciada())
        return false;
    // When the caller owns the transaction the journal runs only now, and a failure goes through
    // ok instead of an early return, so that encerra at the end still receives the result.
    bool ok = !EmTransacao || journal();

    // 4. The links of the new key go (they are written again below); a
    //    deletion takes the row; a key change takes the old key's links and
    //    open history rows, moves its ended periods to the new key and points
    //    the complementary workload of team members to it.
    if (ok && !Importacao) {
        try {
            // For statements whose only parameter is :prof_id. It does not catch anything: an
            // error leaves the lambda and reaches the catch of this step, so the remaining
            // statements are skipped.
            const auto porChave = [this](const QString &sql, const QString &chave) {
                db::Query &q = comando(sql);
                q.setText(QStringLiteral("prof_id"), chave);
                q.exec();
            };
            // Runs for inserts, updates and deletions alike. Step 6 only inserts links, so a link
            // left here would meet its own copy again, and a link the user took out of the record
            // would survive the save.
            porChave(QStringLiteral("delete from lprax021 where prof_id = :prof_id"), chaveNova);
            if (Modo == 3)
                porChave(QStringLiteral("delete from lprax018 where prof_id = :prof_id"), chaveNova);
            // True only when both keys were filled and differ. The professional's row itself is
            // not touched here; it changes key in step 5, where it is looked up by chaveAntiga.
            if (Modo == 2 && chaveAntiga != chaveNova) {
                porChave(QStringLiteral("delete from lprax021 where prof_id = :prof_id"), chaveAntiga);
                // The ended periods are the link history: they keep their
                // numbers under the new key, and new rows follow them.
                db::Query &move = comando(QStringLiteral("update lprax068 set prof_id = :novo where prof_id = :antigo "
                                                         "and dt_desligamento is not null"));
                move.setText(QStringLiteral("novo"), chaveNova);
                move.setText(QStringLiteral("antigo"), chaveAntiga);
                move.exec();
                // This delete has no condition on dt_desligamento, so it must follow the move
                // above: by now only the open rows are left under the old key. Run earlier, it
                // would erase the ended periods as well. The open rows are created again in step 6
                // from the links that have an entry date.
                porChave(QStringLiteral("delete from lprax068 where prof_id = :prof_id"), chaveAntiga);
                db::Query &compl_ = comando(QStringLiteral(
                    "update lprax038 set prof_id_ch_compl = :novo where prof_id_ch_compl = :antigo"));
                compl_.setText(QStringLiteral("novo"), chaveNova);
                compl_.setText(QStringLiteral("antigo"), chaveAntiga);
                compl_.exec();
            }
        } catch (const db::Error &e) {
            GravaLogErro(tag + e.message());
            ok = false;
        }
    }

    // 5. The professional row.
    if (ok && (Modo == 1 || Modo == 2)) {
        try {
            // Modo 1 inserts and Modo 2 updates, from the same column table, so the loop below
            // binds both statements without knowing which one it has.
            db::Query &q = comando(SqlLprax018(Modo == 2));
            for (const ColunaProf &c : kColunasLprax018) {
                const QString nome = QString::fromLatin1(c.coluna);
                const QString &texto = p.*(c.campo);
                switch (c.valor) {
                case Valor::Texto:
                    q.setText(nome, texto);
                    break;
                case Valor::Nome:
                    q.setText(nome, RetiraAcentos(texto, 1));
                    break;
                case Valor::Acentos:
                    q.setText(nome, RetiraAcentos(texto, 0));
                    break;
                case Valor::Data:
                    // Dates of this kind are optional: a text that DataValida rejects is stored as
                    // null and the save goes on. The data_atu column below is stricter, as
                    // DataLida throws and the whole save fails.
                    if (DataValida(texto))
                        q.setDate(nome, parseDate(texto));
                    else
                        q.setNull(nome);
                    break;
                // The status text in the record is ignored. The column gets "1" when GravaStatus
                // is set and null otherwise, so a save without GravaStatus also clears a status
                // stored before.
                case Valor::Status:
                    if (GravaStatus)
                        q.setText(nome, QStringLiteral("1"));
                    else
                        q.setNull(nome);
                    break;
                case Valor::Um:
                    q.setText(nome, QStringLiteral("1"));
                    break;
                case Valor::DataAtu:
                    q.setDate(nome, DataLida(texto));
                    break;
                }
            }
            // Must stay after the loop, which has already bound prof_id from the record, that is,
            // the old key. In a change from A to B the loop binds A and this line replaces it with
            // B.
            q.setText(QStringLiteral("prof_id"), chaveNova);
            // Only the update has this parameter in its text; the insert has no where clause.
            if (Modo == 2)
                q.setText(QStringLiteral("chave_anterior"), chaveAntiga);
            q.exec();
        } catch (const db::Error &e) {
            GravaLogErro(QStringLiteral("uDmCadastros 1302 ") + e.message());
            ok = false;
        }
    }

    // 6. The links and the ended periods the editor marked, under the key
    //    the professional now has.
    if (ok && (Modo == 1 || Modo == 2) && !Importacao) {
        // Each link is a copy, so setting the new key does not touch the list in the record. An
        // import skips this step as it skipped the deletes of step 4, leaving the stored links as
        // they are.
        for (TVinculoProf v : p.Vinculos) {
            v.prof_id = chaveNova;
            // Collects each establishment once, in the order of the links, in the list that was
            // emptied at the start. It is added before the link is written, so after a failure the
            // list may hold an establishment whose link was not saved.
            if (!ListaUnidadeId->contains(v.unidade_id))
                ListaUnidadeId->append(v.unidade_id);
            // The assignment inside the condition is intended: ok keeps the result, the first
            // failure leaves the loop, and the next loop then stops at once. The link joins this
            // transaction, updates its history and marks, and is stored with a null status.
            if (!(ok = GravaDadosVinculoProf(v, true, false, false)))
                break;
        }
        for (TVinculoDesligProf d : p.VinculosDesligados) {
            if (!ok)
                break;
            if (d.PendenteGravacao != QLatin1String("S"))
                continue;
            // The ended period follows the professional to the new key too, since both the search
            // for its open row and its sequence number go by prof_id.
            d.prof_id = chaveNova;
            ok = GravaDadosVinculoDesligProf(false, d);
        }
    }

    // 7.
    return gravacao.encerra(ok, tag);
}

// The editor's save in one update transaction: the link cascade, when one is
// given, and the professional join it.
bool TDmCadastros::GravaProfissionalEditor(int Modo, const TProfissional &Profissional,
                                           const QList<TInfoExclusao> *ListaExclusoes,
                                           const TCascataVinculo *Cascata)
{
    const QString tag = QStringLiteral("uDmCadastros 002 ");
    // Cleared before anything can return, so that the flag cannot still hold the outcome of an
    // earlier save.
    m_registroDesatualizado = false;
    Gravacao gravacao(m_main, false);
    if (!gravacao.iniciada())
        return false;
    // A record loaded before another station saved the professional would
    // write over that station's change without a word.
    const QString chaveAntiga = Profissional.prof_id.trimmed().isEmpty() ? Profissional.prof_idNovo : Profissional.prof_id;
    // Stands before the cascade and every other write, so an outdated record ends the transaction
    // with nothing changed by this save. The lookup uses the old key because the stored row still
    // has it.
    if (AlteradoDepoisDeLido(Modo == 2, "lprax018", {{"prof_id", chaveAntiga}}, Profissional.selo))
        return gravacao.encerra(false, tag);
    bool ok = true;
    if (Cascata) {
        // The last argument makes the cascade join the transaction opened above, so a later
        // failure in the professional's save is reported to the same encerra.
        ok = AlteraCampos_Vinculacao_TpWuxNaoWux(Cascata->unidade_id, Cascata->prof_id, Cascata->cod_cbo,
                                                 Cascata->ind_vinc_atual, Cascata->ind_vinc_novo,
                                                 Cascata->tp_atual, Cascata->tp_novo, true);
        // The link's open period is written again below from the link, which
        // looks it up outside this transaction and would not see it under
        // the new code: it goes now, so that the link keeps one open period.
        if (ok) {
            try {
                db::Query &q = comando(QStringLiteral("delete from lprax068 where ") + kChaveLink
                                       + QStringLiteral(" and dt_desligamento is null"));
                q.setText(QStringLiteral("unidade_id"), Cascata->unidade_id);
                q.setText(QStringLiteral("prof_id"), Cascata->prof_id);
                q.setText(QStringLiteral("cod_cbo"), Cascata->cod_cbo);
                // The new codes, not the current ones: the cascade has already run. With a change
                // of ind_vinc from X to Y, the open row is now under Y; once it is deleted, the
                // save of the link finds no open period and inserts a single fresh one.
                q.setText(QStringLiteral("ind_vinc"), Cascata->ind_vinc_novo);
                q.setText(QStringLiteral("tp_wux_nao_wux"), Cascata->tp_novo);
                q.exec();
            } catch (const db::Error &e) {
                GravaLogErro(tag + e.message());
                ok = false;
            }
        }
    }
    // Nothing is saved after a failed cascade. Because EmTransacao is true, the journal of the
    // removed links is written inside this transaction instead of being committed ahead of it.
    ok = ok && GravaDadosProfissional(Modo, Profissional, true, false, false, ListaExclusoes);
    // A deletion leaves no row to look up. After a key change the row is found only under the new
    // key, so the key here may differ from the one used for the check at the start.
    if (ok && Modo != 3) {
        const QString nova = Profissional.prof_idNovo.trimmed().isEmpty() ? chaveAntiga : Profissional.prof_idNovo;
        GuardaSeloGravado("lprax018", {{"prof_id", nova}});
    }
    return gravacao.encerra(ok, tag);
}

// --- Links --------------------------------------------------------------------------------

bool TDmCadastros::GravaDadosVinculoProf(TVinculoProf Vinculo, bool EmTransacao, bool SemAtualizacoes,
                                         bool GravaStatus)
{
    // Works in three steps that share one result: the link's row, its open history row, then the
    // marks of establishment and teams. Each step runs only if the previous one succeeded.
    // SemAtualizacoes leaves just the first step.
    const QString tag = QStringLiteral("uDmCadastros 1420 ");
    Gravacao gravacao(m_main, EmTransacao);
    if (!gravacao.iniciada())
        return false;
    const TVinculoProf v = VinculoGravado(Vinculo);

    bool ok = true;
    try {
        // This is a plain insert, so the caller must have removed the old row first, as
        // GravaDadosProfissional does. The null of d_tercqaj and the '1' of statusmov are fixed in
        // the text and take no parameter.
        db::Query &q = comando(QStringLiteral(
            "insert into lprax021 (unidade_id, prof_id, cod_cbo, d_tercqaj, ind_vinc, tp_wux_nao_wux, "
            "nu_cnpj_det_vinc, cghoraoutr, cg_horaamb, cghorahosp, conselhoid, n_registro, sg_uf_crm, tp_preceptor, "
            "tp_residente, status, statusmov, checksum, data_atu, usuario) values (:unidade_id, :prof_id, :cod_cbo, "
            "null, :ind_vinc, :tp_wux_nao_wux, :nu_cnpj_det_vinc, :cghoraoutr, :cg_horaamb, :cghorahosp, "
            ":conselhoid, :n_registro, :sg_uf_crm, :tp_preceptor, :tp_residente, :status, '1', :checksum, "
            ":data_atu, :usuario)"));
        q.setText(QStringLiteral("unidade_id"), v.unidade_id);
        q.setText(QStringLiteral("prof_id"), v.prof_id);
        q.setText(QStringLiteral("cod_cbo"), v.cod_cbo);
        q.setText(QStringLiteral("ind_vinc"), v.ind_vinc);
        q.setText(QStringLiteral("tp_wux_nao_wux"), v.tp_wux_nao_wux);
        q.setText(QStringLiteral("nu_cnpj_det_vinc"), v.nu_cnpj_det_vinc);
        q.setInt(QStringLiteral("cghoraoutr"), CargaInteira(v.cghoraoutr));
        q.setInt(QStringLiteral("cg_horaamb"), CargaInteira(v.cg_horaamb));
        q.setInt(QStringLiteral("cghorahosp"), CargaInteira(v.cghorahosp));
        q.setText(QStringLiteral("conselhoid"), v.conselhoid);
        q.setText(QStringLiteral("n_registro"), v.n_registro);
        q.setText(QStringLiteral("sg_uf_crm"), v.sg_uf_crm);
        q.setText(QStringLiteral("tp_preceptor"), v.tp_preceptor);
        q.setText(QStringLiteral("tp_residente"), v.tp_residente);
        if (GravaStatus)
            q.setText(QStringLiteral("status"), QStringLiteral("1"));
        else
            q.setNull(QStringLiteral("status"));
        q.setText(QStringLiteral("checksum"), ChecksumVinculo(v));
        // An unreadable data_atu throws here, before exec, so the link is not inserted and the
        // error is logged with the professional's key.
        q.setDate(QStringLiteral("data_atu"), DataLida(v.data_atu));
        q.setText(QStringLiteral("usuario"), v.usuario);
        q.exec();
    } catch (const db::Error &e) {
        GravaLogErro(tag + e.message() + QStringLiteral("\r ") + v.prof_id);
        ok = false;
    }

    if (ok && !SemAtualizacoes && !v.dt_entrada.trimmed().isEmpty()) {
        QString aberta;
        try {
            // The empty argument asks for the open period without naming an entry date. An empty
            // answer means there is none, so Modo 1 inserts it; otherwise Modo 2 rewrites the
            // existing row, which keeps its sequence number.
            dmConsultas->BuscaDtEntradaVinculo(v.unidade_id, v.prof_id, v.cod_cbo, v.ind_vinc, v.tp_wux_nao_wux,
                                               QString(), aberta);
            ok = GravaInfoDt_EntradaVinculo(aberta.isEmpty() ? 1 : 2, v);
        } catch (const db::Error &e) {
            GravaLogErro(tag + e.message() + QStringLiteral("\r ") + v.prof_id);
            ok = false;
        }
    }

    if (ok && !SemAtualizacoes) {
        ok = m_main.AtualizaStMovUnidades(v.unidade_id, QStringLiteral("1"), true)
             && m_main.GravaDtValidacao(v.unidade_id, true);
        // A second establishment, when the record names one, gets the same mark and validation
        // date. The teams are marked only for the link's current establishment.
        const QString segunda = v.UnidadeIdAnterior.trimmed();
        if (ok && !segunda.isEmpty())
            ok = m_main.AtualizaStMovUnidades(segunda, QStringLiteral("1"), true)
                 && m_main.GravaDtValidacao(segunda, true);
        ok = ok && m_main.AtualizaStMovEquipes(v.unidade_id, QStringLiteral("1"), true);
    }
    return gravacao.encerra(ok, tag);
}

// Rewrites an existing link in place. The five key columns appear only in the where clause, so
// this method cannot change them; a change of ind_vinc or tp_wux_nao_wux goes through the cascade
// in GravaProfissionalEditor.
bool TDmCadastros::AlteraDadosVinculoProf(TVinculoProf Vinculo, bool EmTransacao, bool SemAtualizacoes,
                                          bool GravaStatus)
{
    const QString tag = QStringLiteral("uDmCadastros 0064 ");
    Gravacao gravacao(m_main, EmTransacao);
    if (!gravacao.iniciada())
        return false;
    TVinculoProf v = VinculoGravado(Vinculo);
    // VinculoGravado does not trim this field, so it is done here, before the value is both bound
    // and counted in the checksum.
    v.nu_cnpj_det_vinc = v.nu_cnpj_det_vinc.trimmed();

    bool ok = true;
    try {
        // The link's key is bound as parameters: key values come from
        // imported files.
        db::Query &q = comando(QStringLiteral(
            "update lprax021 set nu_cnpj_det_vinc = :nu_cnpj_det_vinc, d_tercqaj = null, cghoraoutr = :cghoraoutr, "
            "cg_horaamb = :cg_horaamb, cghorahosp = :cghorahosp, conselhoid = :conselhoid, n_registro = :n_registro, "
            "sg_uf_crm = :sg_uf_crm, tp_preceptor = :tp_preceptor, tp_residente = :tp_residente, "
            "checksum = :checksum, status = :status, data_atu = :data_atu, usuario = :usuario where ")
            + kChaveLink);
        q.setText(QStringLiteral("nu_cnpj_det_vinc"), v.nu_cnpj_det_vinc);
        q.setInt(QStringLiteral("cghoraoutr"), CargaInteira(v.cghoraoutr));
        q.setInt(QStringLiteral("cg_horaamb"), CargaInteira(v.cg_horaamb));
        q.setInt(QStringLiteral("cghorahosp"), CargaInteira(v.cghorahosp));
        q.setText(QStringLiteral("conselhoid"), v.conselhoid);
        q.setText(QStringLiteral("n_registro"), v.n_registro);
        q.setText(QStringLiteral("sg_uf_crm"), v.sg_uf_crm);
        q.setText(QStringLiteral("tp_preceptor"), v.tp_preceptor);
        q.setText(QStringLiteral("tp_residente"), v.tp_residente);
        q.setText(QStringLiteral("checksum"), ChecksumVinculo(v));
        if (GravaStatus)
            q.setText(QStringLiteral("status"), QStringLiteral("1"));
        else
            q.setNull(QStringLiteral("status"));
        q.setDate(QStringLiteral("data_atu"), DataLida(v.data_atu));
        q.setText(QStringLiteral("usuario"), v.usuario);
        q.setText(QStringLiteral("unidade_id"), v.unidade_id);
        q.setText(QStringLiteral("prof_id"), v.prof_id);
        q.setText(QStringLiteral("cod_cbo"), v.cod_cbo);
        q.setText(QStringLiteral("ind_vinc"), v.ind_vinc);
        q.setText(QStringLiteral("tp_wux_nao_wux"), v.tp_wux_nao_wux);
        q.exec();
    } catch (const db::Error &e) {
        GravaLogErro(tag + e.message() + QStringLiteral("\r") + v.prof_id);
        ok = false;
    }

    // Here the history depends on GravaStatus, not on SemAtualizacoes as in GravaDadosVinculoProf.
    // A call with GravaStatus false changes the link but leaves its open history row as it was.
    if (ok && GravaStatus && !v.dt_entrada.trimmed().isEmpty()) {
        QString aberta;
        try {
            dmConsultas->BuscaDtEntradaVinculo(v.unidade_id, v.prof_id, v.cod_cbo, v.ind_vinc, v.tp_wux_nao_wux,
                                               QString(), aberta);
            ok = GravaInfoDt_EntradaVinculo(aberta.isEmpty() ? 1 : 2, v);
        } catch (const db::Error &e) {
            GravaLogErro(tag + e.message() + QStringLiteral("\r") + v.prof_id);
            ok = false;
        }
    }

    if (ok && !SemAtualizacoes)
        ok = m_main.AtualizaStMovUnidades(v.unidade_id, QStringLiteral("1"), true)
             && m_main.GravaDtValidacao(v.unidade_id, true)
             && m_main.AtualizaStMovEquipes(v.unidade_id, QStringLiteral("1"), true);
    return gravacao.encerra(ok, tag);
}

// --- History rows of a link ---------------------------------------------------------------

namespace {

// The next seq_profdesvinc of the professional, inside the update transaction.
int ProximaSequencia(db::Query &q, const QString &prof_id)
{
    q.setText(QStringLiteral("prof_id"), prof_id);
    q.open();
    // max() over no rows still returns one row, holding null, so the first period of a
    // professional gets 1. The count runs over all the links of the professional: with 4 as the
    // highest number, two periods inserted in one save get 5 and 6.
    const int maior = (q.eof() || q.isNull(0)) ? 0 : q.asInt(0);
    q.close();
    return maior + 1;
}

// Has to run through comando, in the update transaction, to count the rows this same save has
// already inserted or moved to the new key.
const char *const kMaiorSequencia = "select max(seq_profdesvinc) from lprax068 where prof_id = :prof_id";

} // namespace

// Writes the open period of a link: Modo 1 inserts it, Modo 2 updates it, and another value writes
// nothing and returns true. It opens no transaction of its own, so the caller must have one and
// must pass the false result on to its encerra.
bool TDmCadastros::GravaInfoDt_EntradaVinculo(int Modo, TVinculoProf Vinculo)
{
    const TVinculoProf &v = Vinculo;
    try {
        // Both statements use the same parameter names, so one block of bindings below serves
        // either; only the sequence number belongs to the insert alone.
        db::Query *q = nullptr;
        if (Modo == 1) {
            const int seq = ProximaSequencia(comando(QString::fromLatin1(kMaiorSequencia)), v.prof_id);
            q = &comando(QStringLiteral(
                "insert into lprax068 (unidade_id, prof_id, seq_profdesvinc, cod_cbo, ind_vinc, tp_wux_nao_wux, "
                "nu_cnpj_det_vinc, dt_entrada, cghoraoutr, cg_horaamb, cghorahosp, conselhoid, n_registro, sg_uf_crm, "
                "tp_preceptor, tp_residente, data_atu, usuario) values (:unidade_id, :prof_id, :seq_profdesvinc, "
                ":cod_cbo, :ind_vinc, :tp_wux_nao_wux, :nu_cnpj_det_vinc, :dt_entrada, :cghoraoutr, :cg_horaamb, "
                ":cghorahosp, :conselhoid, :n_registro, :sg_uf_crm, :tp_preceptor, :tp_residente, :data_atu, "
                ":usuario)"));
            q->setInt(QStringLiteral("seq_profdesvinc"), seq);
        } else if (Modo == 2) {
            q = &comando(QStringLiteral(
                "update lprax068 set dt_entrada = :dt_entrada, nu_cnpj_det_vinc = :nu_cnpj_det_vinc, "
                "cghoraoutr = :cghoraoutr, cg_horaamb = :cg_horaamb, cghorahosp = :cghorahosp, "
                "conselhoid = :conselhoid, n_registro = :n_registro, sg_uf_crm = :sg_uf_crm, "
                "tp_preceptor = :tp_preceptor, tp_residente = :tp_residente, data_atu = :data_atu, "
                "usuario = :usuario where ")
                + kChaveLink + QStringLiteral(" and dt_desligamento is null"));
        } else {
            return true;
        }
        q->setText(QStringLiteral("unidade_id"), v.unidade_id);
        q->setText(QStringLiteral("prof_id"), v.prof_id);
        q->setText(QStringLiteral("cod_cbo"), v.cod_cbo);
        q->setText(QStringLiteral("ind_vinc"), v.ind_vinc);
        q->setText(QStringLiteral("tp_wux_nao_wux"), v.tp_wux_nao_wux);
        q->setText(QStringLiteral("nu_cnpj_det_vinc"), v.nu_cnpj_det_vinc);
        // An unreadable entry date throws and the method returns false. The callers shown here
        // skip the call when the date is blank, so a link without an entry date is saved without
        // touching the history.
        q->setDate(QStringLiteral("dt_entrada"), DataLida(v.dt_entrada));
        q->setInt(QStringLiteral("cghoraoutr"), CargaInteira(v.cghoraoutr));
        q->setInt(QStringLiteral("cg_horaamb"), CargaInteira(v.cg_horaamb));
        q->setInt(QStringLiteral("cghorahosp"), CargaInteira(v.cghorahosp));
        q->setText(QStringLiteral("conselhoid"), v.conselhoid);
        q->setText(QStringLiteral("n_registro"), v.n_registro);
        q->setText(QStringLiteral("sg_uf_crm"), v.sg_uf_crm);
        q->setText(QStringLiteral("tp_preceptor"), v.tp_preceptor);
        q->setText(QStringLiteral("tp_residente"), v.tp_residente);
        q->setDate(QStringLiteral("data_atu"), DataLida(v.data_atu));
        q->setText(QStringLiteral("usuario"), v.usuario);
        q->exec();
    } catch (const db::Error &e) {
        GravaLogErro(QStringLiteral("uDmCadastros - GravaInfoDt_EntradaVinculo - 001 ") + e.message()
                     + QStringLiteral("\r") + v.prof_id);
        return false;
    }
    return true;
}

// Records the end of a period, either by closing the link's open row or by inserting a row that is
// already ended. Like the entry method it relies on the caller's transaction and reports errors by
// returning false.
bool TDmCadastros::GravaDadosVinculoDesligProf(bool Importacao, TVinculoDesligProf Desligamento)
{
    const TVinculoDesligProf &d = Desligamento;
    try {
        bool atualiza = false;
        if (!Importacao) {
            QString aberta;
            // Unlike the saves of a link, this search passes the entry date of the period, to tell
            // whether the open row belongs to it. An import skips the search and always inserts.
            dmConsultas->BuscaDtEntradaVinculo(d.unidade_id, d.prof_id, d.cod_cbo, d.ind_vinc, d.tp_wux_nao_wux,
                                               d.dt_entrada, aberta);
            atualiza = !aberta.trimmed().isEmpty();
        }
        db::Query *q = nullptr;
        if (atualiza) {
            // Setting dt_desligamento turns the open row into the ended one, with its number kept:
            // an open row numbered 3 stays 3. When no open row was found, the period becomes a new
            // row with the next number instead.
            q = &comando(QStringLiteral(
                "update lprax068 set nu_cnpj_det_vinc = :nu_cnpj_det_vinc, dt_entrada = :dt_entrada, "
                "dt_desligamento = :dt_desligamento, cd_motivo_deslig = :cd_motivo_deslig, cghoraoutr = :cghoraoutr, "
                "cg_horaamb = :cg_horaamb, cghorahosp = :cghorahosp, conselhoid = :conselhoid, "
                "n_registro = :n_registro, sg_uf_crm = :sg_uf_crm, tp_preceptor = :tp_preceptor, "
                "tp_residente = :tp_residente, competencia = :competencia, data_atu = :data_atu, usuario = :usuario "
                "where ")
                + kChaveLink + QStringLiteral(" and dt_desligamento is null"));
        } else {
            const int seq = ProximaSequencia(comando(QString::fromLatin1(kMaiorSequencia)), d.prof_id);
            q = &comando(QStringLiteral(
                "insert into lprax068 (unidade_id, prof_id, seq_profdesvinc, cod_cbo, ind_vinc, tp_wux_nao_wux, "
                "nu_cnpj_det_vinc, dt_entrada, dt_desligamento, cd_motivo_deslig, cghoraoutr, cg_horaamb, cghorahosp, "
                "conselhoid, n_registro, sg_uf_crm, tp_preceptor, tp_residente, competencia, data_atu, usuario) "
                "values (:unidade_id, :prof_id, :seq_profdesvinc, :cod_cbo, :ind_vinc, :tp_wux_nao_wux, "
                ":nu_cnpj_det_vinc, :dt_entrada, :dt_desligamento, :cd_motivo_deslig, :cghoraoutr, :cg_horaamb, "
                ":cghorahosp, :conselhoid, :n_registro, :sg_uf_crm, :tp_preceptor, :tp_residente, :competencia, "
                ":data_atu, :usuario)"));
            q->setInt(QStringLiteral("seq_profdesvinc"), seq);
        }
        q->setText(QStringLiteral("unidade_id"), d.unidade_id);
        q->setText(QStringLiteral("prof_id"), d.prof_id);
        q->setText(QStringLiteral("cod_cbo"), d.cod_cbo);
        q->setText(QStringLiteral("ind_vinc"), d.ind_vinc);
        q->setText(QStringLiteral("tp_wux_nao_wux"), d.tp_wux_nao_wux);
        q->setText(QStringLiteral("nu_cnpj_det_vinc"), d.nu_cnpj_det_vinc);
        // The dates of the period as the record shows them (dd/mm/yyyy).
        for (const auto &[nome, texto] : {std::pair{QStringLiteral("dt_entrada"), d.dt_entrada},
                                          std::pair{QStringLiteral("dt_desligamento"), d.dt_desligamento}}) {
            // A blank date is accepted and stored as null, while one that is filled in but
            // unreadable throws and fails the save.
            if (DataVazia(texto))
                q->setNull(nome);
            else
                q->setDate(nome, DataLida(texto));
        }
        q->setText(QStringLiteral("cd_motivo_deslig"), d.cd_motivo_deslig);
        q->setInt(QStringLiteral("cghoraoutr"), CargaInteira(d.cghoraoutr));
        q->setInt(QStringLiteral("cg_horaamb"), CargaInteira(d.cg_horaamb));
        q->setInt(QStringLiteral("cghorahosp"), CargaInteira(d.cghorahosp));
        q->setText(QStringLiteral("conselhoid"), d.conselhoid);
        q->setText(QStringLiteral("n_registro"), d.n_registro);
        q->setText(QStringLiteral("sg_uf_crm"), d.sg_uf_crm);
        q->setText(QStringLiteral("tp_preceptor"), d.tp_preceptor);
        q->setText(QStringLiteral("tp_residente"), d.tp_residente);
        q->setText(QStringLiteral("competencia"), d.competencia);
        q->setDate(QStringLiteral("data_atu"), DataLida(d.data_atu));
        q->setText(QStringLiteral("usuario"), d.usuario);
        q->exec();
    } catch (const db::Error &e) {
        // The professional's key is added to the log because one save can write several periods
        // and the database message alone may not tell whose it was.
        GravaLogErro(QStringLiteral("uDmCadastros 1703 ") + e.message() + QStringLiteral("\r") + d.prof_id);
        return false;
    }
    return true;
}
