#include "uRozoroveBase.h"

#include "uDlgPadrao.h"
#include "uDmMain.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

TManipuladorDialogo &manipuladorDialogo()
{
    static TManipuladorDialogo m;
    return m;
}

bool g_terminoSolicitado = false;

} // namespace

void DefineManipuladorDialogo(TManipuladorDialogo manipulador)
{
    manipuladorDialogo() = std::move(manipulador);
}

void MensagemDialogo(const QString &titulo, const QString &texto)
{
    if (manipuladorDialogo()) {
        manipuladorDialogo()(titulo, texto);
        return;
    }
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        MensagemSimples(titulo + QStringLiteral(": ") + texto);
        return;
    }
    // A base dialog without owner carries the message component; it is
    // made only to show the message.
    TfrmDlgPadrao dialogo;
    QMessageBox mensagem(QMessageBox::Information, titulo, texto, QMessageBox::NoButton, &dialogo);
    mensagem.setObjectName(QStringLiteral("suiMessageDialog1"));
    mensagem.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    mensagem.exec();
}

void SolicitaTerminoAplicacao()
{
    g_terminoSolicitado = true;
}

bool TerminoSolicitado()
{
    return g_terminoSolicitado;
}

void IniciaChamada()
{
    g_terminoSolicitado = false;
}

void EncerraChamada()
{
    // The host's loop ends when control returns to it: exit, not quit, so
    // that its windows are not asked whether they may close.
    if (g_terminoSolicitado && QCoreApplication::instance())
        QCoreApplication::exit(0);
}

void ProcessaMensagens()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

TLeituraConsist::TLeituraConsist()
{
    if (!dmMain)
        return;
    m_transacao = &dmMain->ibtConsultas;
    if (!m_transacao->active() && m_transacao->database() && m_transacao->database()->connected()) {
        m_transacao->start();
        m_iniciada = true;
    }
}

TLeituraConsist::~TLeituraConsist()
{
    if (!m_iniciada)
        return;
    try {
        m_transacao->commit();
    } catch (const std::exception &) {
        m_transacao->rollback();
    }
}
