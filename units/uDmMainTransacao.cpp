// The update pair and the read restart of the registry database, which every
// reader and writer of the system goes through.
#include "uDmMain.h"

bool TdmMain::IniciaTransacao(QString &usuario)
{
    usuario = m_usuarioAtual;
    try {
        // An update transaction begun and never finished is discarded: a
        // writer called inside another write must join the caller's instead.
        if (ibtUpdates.active())
            ibtUpdates.rollback();
        ibtUpdates.start();
    } catch (const db::Error &) {
        usuario.clear();
        return false;
    }
    return true;
}

void TdmMain::FinalizaTransacao(bool confirma)
{
    // Raises when the commit or the rollback fails: callers call it outside
    // their statement guard.
    if (ibtUpdates.active()) {
        if (confirma)
            ibtUpdates.commit();
        else
            ibtUpdates.rollback();
    }
}

bool TdmMain::ReiniciaConsulta(bool reinicia)
{
    try {
        // Nothing is written in the read transaction: ending it is a rollback.
        if (ibtConsultas.active())
            ibtConsultas.rollback();
        if (reinicia)
            ibtConsultas.start();
    } catch (const db::Error &) {
        return false;
    }
    return true;
}

bool TdmMain::ConsultaAtiva()
{
    return ibtConsultas.active();
}

QString TdmMain::RetornaUsuario() const
{
    return m_usuarioAtual;
}

void TdmMain::DefineUsuarioAtual(const QString &usuario)
{
    m_usuarioAtual = usuario;
}
