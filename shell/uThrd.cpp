#include "uThrd.h"

#include <QPointer>

namespace {

// The probe now running; only the user-interface thread reads or sets it.
QPointer<TThrd> &Atual()
{
    static QPointer<TThrd> atual;
    return atual;
}

} // namespace

TThrd::TThrd(const platform::FtpProbe &sonda) : m_sonda(sonda)
{
    Atual() = this;
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

TThrd::~TThrd()
{
    if (Atual() == this)
        Atual() = nullptr;
}

bool TThrd::EmExecucao()
{
    return !Atual().isNull();
}

void TThrd::AguardaTermino()
{
    if (TThrd *t = Atual().data())
        t->wait();
}

void TThrd::run()
{
    // The client of this run: a session of its own, nothing shared with the
    // main window's transfers.
    const QString erro = platform::probeFtp(m_sonda);
    Q_EMIT Resultado(erro.isEmpty() ? QStringLiteral("T") : QStringLiteral("F"));
}
