#include "uProgressoRl.h"

#include <QApplication>
#include <QProgressDialog>

namespace rl {

int TProgressoRl::Espera = 700;

TProgressoRl::TProgressoRl(const QString &acao) : m_acao(acao)
{
    m_tempo.start();
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

TProgressoRl::~TProgressoRl()
{
    m_janela.reset();
    QApplication::restoreOverrideCursor();
}

bool TProgressoRl::Avanca(int feitas, int total)
{
    if (m_cancelado || (m_janela && m_janela->wasCanceled())) {
        m_cancelado = true;
        return false;
    }
    if (!m_janela && m_tempo.elapsed() >= Espera) {
        m_janela = std::make_unique<QProgressDialog>();
        m_janela->setObjectName(QStringLiteral("dlgProgressoRl"));
        m_janela->setWindowTitle(QStringLiteral("ZARVO"));
        m_janela->setCancelButtonText(QStringLiteral("Cancelar"));
        m_janela->setWindowModality(Qt::ApplicationModal);
        m_janela->setAutoClose(false);
        m_janela->setAutoReset(false);
        m_janela->setMinimumDuration(0);
        m_janela->setMinimumWidth(360);
        m_janela->show();
    }
    if (m_janela) {
        m_janela->setMaximum(total > 0 ? total : 0);
        m_janela->setValue(total > 0 ? std::min(feitas, total) : 0);
        m_janela->setLabelText(total > 0 ? QStringLiteral("%1... página %2 de %3").arg(m_acao).arg(feitas).arg(total)
                                         : QStringLiteral("%1... página %2").arg(m_acao).arg(feitas));
    }
    // Until the window shows, nothing stops a click from reaching the
    // windows behind it (and starting the same work again over the same
    // cursors): the clicks and keys wait for the work to end. The window,
    // once shown, is modal and takes the input itself.
    QCoreApplication::processEvents(m_janela ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    if (m_janela && m_janela->wasCanceled())
        m_cancelado = true;
    return !m_cancelado;
}

} // namespace rl
