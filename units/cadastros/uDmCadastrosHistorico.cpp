// TDmCadastros: the user-operation log (HistoricoOpUsuario), whose texts are
// stored in the string cipher's form.
#include "uDmCadastros.h"

#include "uCriptografia.h"
#include "uDmMain.h"
#include "uLogErro.h"

#include <QDate>

// Inserts one log row, either within the caller's transaction (EmTransacao true) or in one that it
// begins and ends itself through dmMain. Errors are logged and come back as false.
bool TDmCadastros::GravaHistoricoOpUsuario(const TOpUsuario &OpUsuario, bool EmTransacao)
{
    static const QString kTag = QStringLiteral("uDmCadastros 0029 ");
    if (!EmTransacao) {
        QString usuario;
        const bool iniciada = dmMain->IniciaTransacao(usuario);
        // A begun transaction without a user name counts as a failure. It has to be ended again
        // before leaving, because the caller, seeing false, does not know that one was open.
        if (!iniciada || usuario.isEmpty()) {
            if (iniciada) {
                try {
                    dmMain->FinalizaTransacao(false);
                } catch (const db::Error &) {
                    // Left to the next begin, which discards it.
                }
            }
            return false;
        }
    }

    bool ok = true;
    try {
        qryUpdate1.close();
        qryUpdate1.setSql(QStringLiteral("insert into HistoricoOpUsuario (tpOp, dtOp, dsOp, Maquina, Usuario, Inicio, "
                                         "Termino, InfoAdicional) values (:tpOp, :dtOp, :dsOp, :Maquina, :Usuario, "
                                         ":Inicio, :Termino, :InfoAdicional)"));
        qryUpdate1.setInt(QStringLiteral("tpOp"), OpUsuario.tpOp);
        // The day comes from this machine's clock and not from the record.
        qryUpdate1.setDate(QStringLiteral("dtOp"), QDate::currentDate());
        // The members called texto are references into OpUsuario, so nothing is copied and the
        // table must not outlive the call. The six texts listed here are stored in cipher form;
        // tpOp and dtOp are stored plain.
        const struct {
            const char *parametro;
            const QString &texto;
        } cifrados[] = {{"dsOp", OpUsuario.dsOp},       {"Maquina", OpUsuario.Maquina},
                        {"Usuario", OpUsuario.Usuario}, {"Inicio", OpUsuario.Inicio},
                        {"Termino", OpUsuario.Termino}, {"InfoAdicional", OpUsuario.InfoAdicional}};
        // fromLatin1 turns each cipher byte into the character of the same code. Reading the bytes
        // as UTF-8 would alter those above 127 and the text could not be turned back.
        for (const auto &c : cifrados)
            qryUpdate1.setText(QLatin1String(c.parametro), QString::fromLatin1(CriptografaTextoPChar(c.texto)));
        qryUpdate1.exec();
        qryUpdate1.close();
    } catch (const db::Error &e) {
        qryUpdate1.close();
        GravaLogErro(kTag + e.message());
        ok = false;
    }
    // The caller decides whether to commit or roll back, so nothing is ended here, even after a
    // failure.
    if (EmTransacao)
        return ok;
    try {
        // Commits when the insert worked and rolls back when it did not.
        dmMain->FinalizaTransacao(ok);
    } catch (const db::Error &e) {
        GravaLogErro(kTag + e.message());
        // If the failing call was a commit, a rollback is tried so that the transaction does not
        // stay open. If ok was already false, the failing call was itself the rollback and
        // repeating it would gain nothing.
        if (ok) {
            try {
                dmMain->FinalizaTransacao(false);
            } catch (const db::Error &) {
                // Left to the next begin, which discards it.
            }
        }
        return false;
    }
    return ok;
}
