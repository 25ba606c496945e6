// The reachability probe of the central FTP server: the program's only
// worker thread. One run connects with a client of its own, changes into
// the folder "volk" and quits; its answer ("T" or "F") reaches the
// user-interface thread through the queued signal Resultado. It touches no
// database, timer or window, and frees itself when it ends.
#pragma once

#include "FtpProbe.h"

#include <QString>
#include <QThread>

class TThrd : public QThread {
    Q_OBJECT
public:
    explicit TThrd(const platform::FtpProbe &sonda);
    ~TThrd() override;

    // Whether a probe is running now (user-interface thread only).
    static bool EmExecucao();
    // Waits for the running probe, if any (the end of the program).
    static void AguardaTermino();

Q_SIGNALS:
    void Resultado(const QString &conexao);

protected:
    void run() override;

private:
    const platform::FtpProbe m_sonda;
};
