// TdmMov: the exclusion journal and the deletions of establishments, of the
// satellite rows the establishment save rewrites and of professionals left
// without any link.
#include "uDmMov.h"

#include "uDmCadastros.h"
#include "uDmHistorico.h"
#include "uDmMovInterno.h"
#include "uFuncoes.h"

#include <QDate>

namespace {

// A table of the establishment save's emptying list, spelt as the list has
// it; the only tables a deletion by establishment key may name.
const char *TabelaEsvaziada(const QString &tabela)
{
    // The match ignores case and surrounding blanks, and the pointer returned is the list's own
    // text. Every spelling of a table therefore leads to one statement in QueryExclusaoTabela, and
    // a null result means the name may not be used.
    const QString nome = tabela.trimmed();
    for (const char *t : TDmCadastros::TabelasEsvaziadas())
        if (nome.compare(QLatin1String(t), Qt::CaseInsensitive) == 0)
            return t;
    return nullptr;
}

} // namespace

// Two journals are fed one after the other: `itens`, which may be null, go to the history
// database, and `info` goes to lprax035 when asked for. With `emTransacao` the insert joins the
// update transaction the caller already runs, and the caller must act on a false result.
bool TdmMov::GravaInfoExclusao(const TInfoExclusao &info, const QList<TInfoExclusao> *itens, bool emTransacao,
                               bool gravaLprax035)
{
    static const QString kTag = QStringLiteral("uDmMov 0030 ");
    movimento::Gravacao gravacao(!emTransacao);
    if (!emTransacao && !gravacao.Pronta())
        return false;

    bool ok = true;
    // Each item is journalled and committed in the history database on its
    // own; the caller's update transaction stays as it is.
    if (itens) {
        // The first item that fails ends the loop and also keeps the lprax035 entry from being
        // written. Items before it stay in the history, since no later failure here takes them
        // back.
        for (const TInfoExclusao &item : *itens) {
            if (!dmHistorico
                || !dmHistorico->RegistraExclusao(3, item.no_tabela, item.comp_chv1, item.comp_chv2, item.comp_chv3,
                                                  item.comp_chv4, item.comp_chv5, item.comp_chv6, item.comp_chv7)) {
                ok = false;
                break;
            }
        }
    }

    // Only the deletion of an establishment gets an lprax035 entry. For another table name the
    // method just returns the result of the items.
    if (ok && gravaLprax035 && info.no_tabela.trimmed().compare(QLatin1String("LPRAX004"), Qt::CaseInsensitive) == 0) {
        try {
            // The date is read once, so that processing and exclusion carry the same day even
            // around midnight.
            const QDate hoje = QDate::currentDate();
            qryUpdate1.close();
            // The entry starts with status '2', which ExportaMovimento counts as a pending
            // deletion of its competence and AtualizaStatusExportados later turns into '3'. The
            // competence of `info` therefore decides which export picks the entry up.
            qryUpdate1.setSql(QStringLiteral(
                "insert into lprax035 (no_tabela, comp_chv1, comp_chv2, comp_chv3, unidade_id, no_estab, no_manten, "
                "no_prof, cod_mun, dt_process, dt_excl, usuario, statusmov, status, competencia) values "
                "(:no_tabela, :comp_chv1, :comp_chv2, :comp_chv3, :unidade_id, :no_estab, :no_manten, :no_prof, "
                ":cod_mun, :dt_process, :dt_excl, :usuario, '1', '2', :competencia)"));
            qryUpdate1.setText(QStringLiteral("no_tabela"), info.no_tabela);
            qryUpdate1.setText(QStringLiteral("comp_chv1"), info.comp_chv1);
            // The second key is this station's key; a value the caller put in info.comp_chv2 does
            // not reach lprax035.
            qryUpdate1.setText(QStringLiteral("comp_chv2"), ChaveEstacao(QStringLiteral("C")));
            qryUpdate1.setText(QStringLiteral("comp_chv3"), info.comp_chv3);
            qryUpdate1.setText(QStringLiteral("unidade_id"), info.unidade_id);
            qryUpdate1.setText(QStringLiteral("no_estab"), info.no_estab);
            qryUpdate1.setText(QStringLiteral("no_manten"), info.no_manten);
            qryUpdate1.setText(QStringLiteral("no_prof"), info.no_prof);
            qryUpdate1.setText(QStringLiteral("cod_mun"), info.cod_mun);
            qryUpdate1.setDate(QStringLiteral("dt_process"), hoje);
            qryUpdate1.setDate(QStringLiteral("dt_excl"), hoje);
            qryUpdate1.setText(QStringLiteral("usuario"), gravacao.Usuario());
            qryUpdate1.setText(QStringLiteral("competencia"), info.competencia);
            qryUpdate1.exec();
            qryUpdate1.close();
        } catch (const db::Error &e) {
            qryUpdate1.close();
            GravaLogErro(kTag + e.message());
            ok = false;
        }
    }
    return gravacao.Encerra(ok, kTag);
}

// The deletion runs in three steps: the lprax035 entry, the list of keys to delete, then one
// journal-and-delete round per key. A failure does not stop the remaining keys but leaves `ok`
// false for Encerra. When `transacaoPropria` is false the outcome belongs to the caller, who must
// not commit after a false result.
bool TdmMov::ExcluiEstabelecimento(const TInfoExclusao &info, bool transacaoPropria, bool gravaLprax035,
                                   bool registraHistorico)
{
    static const QString kTag = QStringLiteral("uDmMov 1010 ");
    movimento::Gravacao gravacao(transacaoPropria);
    if (transacaoPropria && !gravacao.Pronta())
        return false;

    // The transaction is already settled above, hence `emTransacao` true. With no items passed,
    // this call writes nothing at all when `gravaLprax035` is false.
    bool ok = GravaInfoExclusao(info, nullptr, true, gravaLprax035);

    // By registry number every row that carries it goes (one per managing
    // municipality); without one, the row of the key alone.
    QStringList chaves;
    const QString volk = info.volk.trimmed();
    if (volk.isEmpty()) {
        chaves << info.unidade_id;
    } else {
        db::Transaction *leitura = qryConsulta1.transaction();
        // The read transaction is started only if it is idle and rolled back below only if it was
        // started here. A caller that is in the middle of its own reading keeps its transaction.
        const bool iniciada = leitura && !leitura->active();
        try {
            if (iniciada)
                leitura->start();
            qryConsulta1.close();
            // The keys are collected before the first delete, so the list does not shrink while it
            // is being read. A number that matches no row gives an empty list, and nothing is
            // deleted.
            qryConsulta1.setSql(QStringLiteral("select distinct unidade_id from lprax004 where volk = :volk"));
            qryConsulta1.setText(QStringLiteral("volk"), volk);
            qryConsulta1.open();
            while (!qryConsulta1.eof()) {
                chaves << qryConsulta1.asString(0);
                qryConsulta1.next();
            }
            qryConsulta1.close();
        } catch (const db::Error &e) {
            qryConsulta1.close();
            GravaLogErro(kTag + e.message());
            ok = false;
        }
        if (iniciada && leitura->active())
            leitura->rollback();
    }

    for (const QString &chave : chaves) {
        // Journalled from what this transaction is about to delete, so
        // every row of every key goes into the history's journal, also the
        // other municipality's row of the same registry number.
        if (registraHistorico && (!dmHistorico || !dmHistorico->RegistraExclusoesEstabelecimento(chave))) {
            // A key that could not be journalled is not deleted, and the false result keeps the
            // whole deletion from being closed as a success.
            ok = false;
            continue;
        }
        try {
            qryUpdate1.close();
            qryUpdate1.setSql(QStringLiteral("delete from lprax004 where unidade_id = :unidade_id"));
            qryUpdate1.setText(QStringLiteral("unidade_id"), chave);
            qryUpdate1.exec();
            qryUpdate1.close();
        } catch (const db::Error &e) {
            qryUpdate1.close();
            GravaLogErro(kTag + e.message());
            ok = false;
        }
    }
    return gravacao.Encerra(ok, kTag);
}

// One delete statement per table is built on first use and kept in m_exclusaoTabela for later
// calls. A table name cannot be a statement parameter, so it is pasted into the text: pass only a
// name that TabelaEsvaziada returned. The query is held by a shared pointer, so the reference
// stays good when other tables are added.
db::Query &TdmMov::QueryExclusaoTabela(const QString &tabela)
{
    std::shared_ptr<db::Query> &q = m_exclusaoTabela[tabela];
    if (!q) {
        q = std::make_shared<db::Query>(&dmMain->ibDbMain, &dmMain->ibtUpdates);
        q->setSql(QStringLiteral("delete from %1 where unidade_id = :unidade_id").arg(tabela));
    }
    return *q;
}

// Empties one satellite table for one establishment key. With `transacaoPropria` false the delete
// becomes part of the caller's update transaction, so that the emptying and the rows written
// afterwards can stand or fall together.
bool TdmMov::ExcluiInfoTabela(const QString &tabela, const QString &unidadeId, bool transacaoPropria)
{
    static const QString kTag = QStringLiteral("uDmMov - ExcluiInfoTabela - 005 - ");
    // Only a table of the save's own list is ever named in the statement.
    const char *nome = TabelaEsvaziada(tabela);
    if (!nome) {
        GravaLogErro(kTag + QStringLiteral("Tabela não esvaziada pela gravação do estabelecimento: ") + tabela);
        return false;
    }
    movimento::Gravacao gravacao(transacaoPropria);
    if (transacaoPropria && !gravacao.Pronta())
        return false;
    bool ok = true;
    try {
        db::Query &q = QueryExclusaoTabela(QLatin1String(nome));
        q.setText(QStringLiteral("unidade_id"), unidadeId);
        q.exec();
    } catch (const db::Error &e) {
        GravaLogErro(kTag + e.message());
        ok = false;
    }
    return gravacao.Encerra(ok, kTag);
}

// All the establishments go in one transaction, or none: the first deletion that fails ends the
// loop, and Encerra receives the false result.
bool TdmMov::ExcluiEstabelecimentosMunicipio(const QString &codMun)
{
    static const QString kTag = QStringLiteral("uDmMov - ExcluiEstabelecimentosMunicipio - 001 - ");
    movimento::Gravacao gravacao(true);
    if (!gravacao.Pronta())
        return false;

    bool ok = true;
    // Each establishment of the municipality goes by its own key: a deletion
    // by registry number would also take another municipality's row of the
    // same number, and would leave the rows that have no number.
    QList<TInfoExclusao> estabelecimentos;
    dmMain->ReiniciaConsulta(true);
    try {
        qryExcluiMun.close();
        qryExcluiMun.setSql(QStringLiteral("select unidade_id, volk from lprax004 where unidade_id is not null "
                                           "and codmungest = :codmungest"));
        qryExcluiMun.setText(QStringLiteral("codmungest"), codMun);
        qryExcluiMun.open();
        while (!qryExcluiMun.eof()) {
            TInfoExclusao info;
            info.no_tabela = QStringLiteral("LPRAX004");
            // The registry number goes into comp_chv1 and info.volk stays empty. That empty field
            // is what makes ExcluiEstabelecimento take its branch for the single key; filling it
            // would widen the deletion to every row of the number.
            info.comp_chv1 = qryExcluiMun.asString(QStringLiteral("volk"));
            info.unidade_id = qryExcluiMun.asString(QStringLiteral("unidade_id"));
            // The rows are copied to a list and the cursor is closed before anything is deleted,
            // so the deletions do not disturb the reading.
            estabelecimentos << info;
            qryExcluiMun.next();
        }
        qryExcluiMun.close();
    } catch (const db::Error &e) {
        qryExcluiMun.close();
        GravaLogErro(kTag + e.message());
        ok = false;
    }
    for (const TInfoExclusao &info : estabelecimentos) {
        if (!ok)
            break;
        // The first false keeps the deletion inside this method's transaction, the second leaves
        // out the lprax035 entry. The history argument keeps its declared default.
        ok = ExcluiEstabelecimento(info, false, false);
    }
    dmMain->ReiniciaConsulta(false);
    return gravacao.Encerra(ok, kTag);
}

// A professional goes only when none of the three tables names him: one without a link in lprax021
// but with a row in lprax038 stays. Test and deletion are one statement, and finding nobody to
// delete is a success.
bool TdmMov::ExcluiProfissionaisSemVinculo()
{
    static const QString kTag = QStringLiteral("uDmMov 0031 ");
    movimento::Gravacao gravacao(true);
    if (!gravacao.Pronta())
        return false;
    bool ok = true;
    try {
        qryUpdate1.close();
        qryUpdate1.setSql(QStringLiteral(
            "delete from lprax018 p where not exists (select 1 from lprax021 v where v.prof_id = p.prof_id) "
            "and not exists (select 1 from lprax038 m where m.prof_id = p.prof_id) "
            "and not exists (select 1 from lprax068 d where d.prof_id = p.prof_id)"));
        qryUpdate1.exec();
        qryUpdate1.close();
    } catch (const db::Error &e) {
        qryUpdate1.close();
        GravaLogErro(kTag + e.message());
        ok = false;
    }
    return gravacao.Encerra(ok, kTag);
}
