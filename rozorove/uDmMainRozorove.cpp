// TdmMain, the library's build: the movement status writers of links,
// establishments and professionals that the consistency runs use.
#include "uDmMain.h"

#include "uLogErro.h"
#include "uRozoroveBase.h"

namespace {

// Runs `grava` in the caller's update transaction when joined, else in one
// of its own, committed when it succeeded and rolled back otherwise.
template <class Grava>
bool NaTransacao(TdmMain &dm, bool juntar, Grava &&grava)
{
    // A joined call leaves commit and rollback to the caller: a false result here undoes nothing
    // by itself, so the caller must act on it.
    if (!juntar) {
        QString usuario;
        // If the transaction cannot be started, grava never runs and nothing needs undoing.
        if (!dm.IniciaTransacao(usuario))
            return false;
    }
    // grava has to report failure by its return value: an exception leaving it would skip
    // FinalizaTransacao and leave the transaction started above open. The writers below therefore
    // catch db::Error inside their lambdas.
    const bool ok = grava();
    if (!juntar) {
        try {
            // Reached after success and failure alike; ok alone decides between commit and
            // rollback.
            dm.FinalizaTransacao(ok);
        } catch (const db::Error &e) {
            GravaLogErro(QStringLiteral("uDmMain - FinalizaTransacao - 001 - ") + e.message());
            // A commit that fails turns a successful write into false, since its rows were not
            // kept.
            return false;
        }
    }
    return ok;
}

} // namespace

// Reads the links whose status differs from statusMov, then updates them one at a time by their
// five key columns. An empty unidadeId or profId drops that filter, so with both empty the links
// of the whole table are candidates.
bool TdmMain::GravaStatusMovVinculo(const QString &unidadeId, const QString &profId, const QString &statusMov,
                                    bool juntar)
{
    return NaTransacao(*this, juntar, [&] {
        bool ok = true;
        qryUpdates.close();
        qryUpdates.setSql(QStringLiteral("update lprax021                set statusmov      = :v2  "
                                         "where unidade_id     = :v3    and prof_id        = :v4    "
                                         "and cod_cbo        = :v5    and ind_vinc       = :v6    "
                                         "and tp_wux_nao_wux = :v7 "));
        try {
            // The joins add no column to the result; they only limit it to links whose
            // establishment is in lprax004 and whose occupation is in nprax026.
            QString sql = QStringLiteral(" select a.unidade_id, a.prof_id, a.cod_cbo, a.ind_vinc, a.tp_wux_nao_wux "
                                         " from lprax021 a, lprax004 b, nprax026 c "
                                         " where a.statusmov <> :status "
                                         "   and a.unidade_id = b.unidade_id "
                                         "   and a.cod_cbo = c.cod_cbo ");
            if (!unidadeId.isEmpty())
                sql += QStringLiteral(" and a.unidade_id = :unidade_id");
            if (!profId.isEmpty())
                sql += QStringLiteral(" and a.prof_id = :prof_id");
            qryUpdates2.close();
            qryUpdates2.setSql(sql);
            qryUpdates2.setText(QStringLiteral("status"), statusMov);
            // The parameter exists in the text only when the filter was added above, so both
            // places must test the same condition.
            if (!unidadeId.isEmpty())
                qryUpdates2.setText(QStringLiteral("unidade_id"), unidadeId);
            if (!profId.isEmpty())
                qryUpdates2.setText(QStringLiteral("prof_id"), profId);
            qryUpdates2.open();
            // The cursor stays open on qryUpdates2 while qryUpdates writes, which is why the loop
            // needs two query objects.
            for (; ok && !qryUpdates2.eof(); qryUpdates2.next()) {
                qryUpdates.setText(QStringLiteral("v2"), statusMov);
                // v3 to v7 identify the link: the same professional may have several links at one
                // establishment, differing in occupation, ind_vinc or tp_wux_nao_wux.
                qryUpdates.setText(QStringLiteral("v3"), qryUpdates2.asString(QStringLiteral("unidade_id")));
                qryUpdates.setText(QStringLiteral("v4"), qryUpdates2.asString(QStringLiteral("prof_id")));
                qryUpdates.setText(QStringLiteral("v5"), qryUpdates2.asString(QStringLiteral("cod_cbo")));
                qryUpdates.setText(QStringLiteral("v6"), qryUpdates2.asString(QStringLiteral("ind_vinc")));
                qryUpdates.setText(QStringLiteral("v7"), qryUpdates2.asString(QStringLiteral("tp_wux_nao_wux")));
                qryUpdates.exec();
            }
        } catch (const db::Error &e) {
            GravaLogErro(QStringLiteral("uDmMain 005 ") + e.message());
            // Links updated before the error are rolled back with the rest when the transaction is
            // this call's own; when joined, that falls to the caller.
            ok = false;
        }
        qryUpdates2.close();
        qryUpdates.close();
        return ok;
    });
}

bool TdmMain::GravaStatusMovUnidade(const QString &unidadeId, const QString &statusMov)
{
    // Only an active establishment changes.
    return AtualizaStMovUnidades(unidadeId, statusMov, false);
}

// Writes the professional's status first and then, only for status "1" and a given professional,
// the same status to his establishments. Both steps share one transaction, so a failure in the
// second also undoes the first when the transaction is not joined. unidadesLidas lets a caller
// that has already read the establishments, as PendenciasStatusProfissional does, spare the second
// read.
bool TdmMain::GravaStatusMovProfissional(const QString &profId, const QString &statusMov, bool juntar,
                                         const QStringList *unidadesLidas)
{
    // Every statement keeps its text: one prepared for the batch serves
    // every professional of it.
    auto libera = [this] {
        // During a batch the texts stay in place; MantemComandosStatusLote(false) clears them at
        // its end.
        if (m_comandosStatusLote)
            return;
        for (db::Query *q : {&qryStatusProf, &qryStatusProfUnidades, &qryStatusProfUnidade})
            q->setSql(QString());
    };
    const bool ok = NaTransacao(*this, juntar, [&] {
        try {
            db::Query &prof = qryStatusProf;
            prof.close();
            // Without a professional the update reaches every row of lprax018, those already at
            // the status included, and no establishment is touched afterwards.
            if (profId.isEmpty()) {
                prof.setSql(QStringLiteral("update lprax018 set statusmov = :v2"));
            } else {
                // A professional already at the status keeps his row as it
                // is: a batch that finds most of them unchanged leaves no
                // record versions behind for its own reads to pass over.
                prof.setSql(QStringLiteral("update lprax018 set statusmov = :v2 where prof_id = :v3 "
                                           "and statusmov is distinct from :v2"));
                prof.setText(QStringLiteral("v3"), profId);
            }
            prof.setText(QStringLiteral("v2"), statusMov);
            prof.exec();
        } catch (const db::Error &e) {
            GravaLogErro(QStringLiteral("uDmMain 008 ") + e.message());
            return false;
        }
        // Any status other than "1" ends here: clearing a professional does not release his
        // establishments, which others may still hold back.
        if (statusMov != QLatin1String("1") || profId.isEmpty())
            return true;
        // A criticised professional holds back every active establishment
        // he works in.
        QStringList unidades;
        // A null pointer means "not read yet" and an empty list means "none to change": the latter
        // runs no establishment update and no read.
        if (unidadesLidas) {
            unidades = *unidadesLidas;
        } else {
            db::Query &lista = qryStatusProfUnidades;
            try {
                lista.close();
                // distinct, because several links at one establishment would otherwise repeat its
                // update.
                lista.setSql(QStringLiteral("select distinct unidade_id from lprax021 where prof_id = :prof_id"));
                lista.setText(QStringLiteral("prof_id"), profId);
                lista.open();
                for (; !lista.eof(); lista.next())
                    unidades << lista.asString(0);
                lista.close();
            } catch (const db::Error &e) {
                GravaLogErro(QStringLiteral("uDmMain 008 ") + e.message());
                lista.close();
                return false;
            }
        }
        db::Query &unidade = qryStatusProfUnidade;
        try {
            // Only an active establishment changes, and only when it is not
            // held back already.
            unidade.setSql(QStringLiteral("update lprax004 set statusmov = :pStatusMov "
                                          "where unidade_id = :pUnidade_id and cd_motivo_desab = :pAtivo "
                                          "and statusmov is distinct from :pStatusMov"));
            unidade.setText(QStringLiteral("pStatusMov"), QStringLiteral("1"));
            unidade.setText(QStringLiteral("pAtivo"), QString());
            for (const QString &u : std::as_const(unidades)) {
                unidade.setText(QStringLiteral("pUnidade_id"), u);
                unidade.exec();
            }
        } catch (const db::Error &e) {
            GravaLogErro(QStringLiteral("uDmMain - AtualizaStMovUnidades - 001 - ") + e.message());
            return false;
        }
        return true;
    });
    // Runs after the transaction has ended, or failed to start, so the texts are cleared on each
    // of these paths.
    libera();
    return ok;
}

// Reads, without writing, what GravaStatusMovProfissional would still have to change for status
// "1": proprio tells whether his own row differs, and unidades receives the establishments to pass
// on as unidadesLidas. Its filters must stay equal to those of the updates there, or the list
// would miss rows. On false the two outputs may be partly filled and must not be used.
bool TdmMain::PendenciasStatusProfissional(const QString &profId, bool &proprio, QStringList &unidades)
{
    proprio = false;
    unidades.clear();
    db::Query &q = qryStatusProfPendencias;
    bool ok = true;
    try {
        TLeituraConsist leitura;
        q.close();
        // One row for his own status when it differs, one per link at an
        // active establishment not held back yet (the establishments are
        // told apart here: a sort in the statement would cost more than the
        // look-ups themselves).
        q.setSql(QStringLiteral("select 'P', '' from lprax018 where prof_id = :prof_id "
                                "and statusmov is distinct from :status "
                                "union all "
                                "select 'E', a.unidade_id from lprax021 a, lprax004 b "
                                "where a.prof_id = :prof_id and b.unidade_id = a.unidade_id "
                                "and b.cd_motivo_desab = :ativo and b.statusmov is distinct from :status"));
        q.setText(QStringLiteral("prof_id"), profId);
        q.setText(QStringLiteral("status"), QStringLiteral("1"));
        q.setText(QStringLiteral("ativo"), QString());
        q.open();
        // With links to establishments A, A and B the loop leaves unidades as A, B. The 'P' row
        // carries no establishment and only sets the flag.
        for (; !q.eof(); q.next()) {
            const QString unidade = q.asString(1);
            if (q.asString(0) == QLatin1String("P"))
                proprio = true;
            else if (!unidades.contains(unidade))
                unidades << unidade;
        }
        q.close();
    } catch (const db::Error &e) {
        GravaLogErro(QStringLiteral("uDmMain 008 ") + e.message());
        q.close();
        ok = false;
    }
    // Clears only this function's own query; the other three status queries belong to
    // GravaStatusMovProfissional.
    if (!m_comandosStatusLote)
        q.setSql(QString());
    return ok;
}

// Brackets a batch: true before the first professional, false after the last. Without the closing
// call the four queries keep their statements and later single calls go on leaving them in place.
void TdmMain::MantemComandosStatusLote(bool manter)
{
    m_comandosStatusLote = manter;
    if (!manter) {
        for (db::Query *q : {&qryStatusProf, &qryStatusProfUnidades, &qryStatusProfUnidade, &qryStatusProfPendencias}) {
            q->close();
            q->setSql(QString());
        }
    }
}
