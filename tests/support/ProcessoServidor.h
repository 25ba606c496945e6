// A service script of tests/support run by python3 on a free port of
// 127.0.0.1: it prints "PORTA <n>" once it listens, and is stopped with
// this object.
#pragma once

#include <QLatin1String>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

class ProcessoServidor {
public:
    ProcessoServidor() = default;
    ProcessoServidor(const ProcessoServidor &) = delete;
    ProcessoServidor &operator=(const ProcessoServidor &) = delete;
    ~ProcessoServidor()
    {
        if (m_processo.state() == QProcess::NotRunning)
            return;
        m_processo.terminate();
        if (!m_processo.waitForFinished(5000)) {
            m_processo.kill();
            m_processo.waitForFinished(5000);
        }
    }
    // Starts `script` (a file name of tests/support) with `argumentos` and
    // waits for its port; a failure is the test's, named after `servico`.
    void inicia(const char *script, const QStringList &argumentos, const char *servico)
    {
        m_processo.setProgram(QStringLiteral("python3"));
        m_processo.setArguments(QStringList{QStringLiteral(ZARVO_FIXTURES_DIR "/../support/") + QLatin1String(script)}
                                + argumentos);
        m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_processo.start();
        if (!m_processo.waitForStarted(10000)) {
            ADD_FAILURE() << "the " << servico << " service did not start";
            return;
        }
        while (!m_processo.canReadLine() && m_processo.waitForReadyRead(10000)) {
        }
        const QString linha = QString::fromUtf8(m_processo.readLine()).trimmed();
        if (linha.startsWith(QLatin1String("PORTA ")))
            m_porta = linha.mid(6).toInt();
        if (m_porta <= 0)
            ADD_FAILURE() << "the " << servico << " service gave no port: " << linha.toStdString();
    }
    int porta() const { return m_porta; }

private:
    QProcess m_processo;
    int m_porta = 0;
};
