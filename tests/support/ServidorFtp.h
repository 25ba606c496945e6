// The FTP server of the tests (tests/support/servidor_ftp.py, pyftpdlib) and
// an HTTP proxy (tinyproxy) that tunnels to it, both on free ports of
// 127.0.0.1, started for one test and stopped with it. The server logs who
// owned every connection it accepted, so a test can show that all of them
// came through the proxy.
#pragma once

#include "TestSupport.h"

#include <QFile>
#include <QHostAddress>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <gtest/gtest.h>

namespace testsupport {

// One connection the FTP server accepted: control or data, and the pid of
// the process that opened it.
struct ConexaoFtp {
    QString tipo;
    qint64 pid = 0;
};

class ServidorFtp {
public:
    struct Opcoes {
        bool anonimo = true;
        QString usuario, senha;
        QStringList truncar, derrubar;
    };

    ServidorFtp(const QString &raiz, const Opcoes &opcoes)
    {
        QStringList argumentos{QStringLiteral(ZARVO_FIXTURES_DIR "/../support/servidor_ftp.py"), QStringLiteral("--raiz"),
                               raiz, QStringLiteral("--registro"), registro()};
        if (opcoes.anonimo)
            argumentos << QStringLiteral("--anonimo");
        if (!opcoes.usuario.isEmpty())
            argumentos << QStringLiteral("--usuario") << opcoes.usuario << QStringLiteral("--senha") << opcoes.senha;
        for (const QString &n : opcoes.truncar)
            argumentos << QStringLiteral("--truncar") << n;
        for (const QString &n : opcoes.derrubar)
            argumentos << QStringLiteral("--derrubar") << n;
        m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_processo.start(QStringLiteral("/usr/bin/python3"), argumentos);
        if (!m_processo.waitForStarted(10000)) {
            ADD_FAILURE() << "the FTP server did not start";
            return;
        }
        while (!m_processo.canReadLine() && m_processo.waitForReadyRead(10000)) {
        }
        const QStringList linha = QString::fromUtf8(m_processo.readLine()).trimmed().split(QLatin1Char(' '));
        if (linha.size() == 3 && linha[0] == QLatin1String("PORTA")) {
            m_porta = linha[1].toInt();
            for (const QString &p : linha[2].split(QLatin1Char(',')))
                m_passivas << p.toInt();
        }
        if (m_porta <= 0)
            ADD_FAILURE() << "the FTP server gave no port";
    }
    ~ServidorFtp()
    {
        m_processo.kill();
        m_processo.waitForFinished(5000);
    }
    int porta() const { return m_porta; }
    QList<int> passivas() const { return m_passivas; }
    QList<ConexaoFtp> conexoes() const
    {
        QList<ConexaoFtp> lista;
        QFile f(registro());
        if (!f.open(QIODevice::ReadOnly))
            return lista;
        for (const QByteArray &l : f.readAll().split('\n')) {
            const QList<QByteArray> campos = l.trimmed().split(' ');
            if (campos.size() == 3)
                lista.append({QString::fromLatin1(campos[0]), campos[2].toLongLong()});
        }
        return lista;
    }

private:
    QString registro() const { return m_dir.filePath(QStringLiteral("conexoes.log")); }
    TempDir m_dir;
    QProcess m_processo;
    int m_porta = 0;
    QList<int> m_passivas;
};

// tinyproxy with a login of its own, allowed to tunnel (CONNECT) only to
// the given ports.
class ProxyTunel {
public:
    ProxyTunel(const QString &usuario, const QString &senha, const QList<int> &portas)
    {
        {
            QTcpServer livre;
            livre.listen(QHostAddress::LocalHost, 0);
            m_porta = livre.serverPort();
        }
        QString conf = QStringLiteral("Port %1\nListen 127.0.0.1\nAllow 127.0.0.1\nBasicAuth %2 %3\nLogLevel Info\n"
                                      "LogFile \"%4/tinyproxy.log\"\nPidFile \"%4/tinyproxy.pid\"\nMaxClients 10\n"
                                      "Timeout 30\n")
                           .arg(m_porta)
                           .arg(usuario, senha, m_dir.path());
        for (int p : portas)
            conf += QStringLiteral("ConnectPort %1\n").arg(p);
        QFile f(m_dir.filePath(QStringLiteral("tinyproxy.conf")));
        if (!f.open(QIODevice::WriteOnly) || f.write(conf.toLocal8Bit()) < 0) {
            ADD_FAILURE() << "cannot write the proxy's configuration";
            return;
        }
        f.close();
        // setpriv hands its pid on to tinyproxy, which ends with the test
        // even when the test dies.
        m_processo.start(QStringLiteral("setpriv"),
                         {QStringLiteral("--pdeathsig"), QStringLiteral("TERM"), QStringLiteral("tinyproxy"),
                          QStringLiteral("-d"), QStringLiteral("-c"), m_dir.filePath(QStringLiteral("tinyproxy.conf"))});
        if (!m_processo.waitForStarted(5000)) {
            ADD_FAILURE() << "tinyproxy did not start";
            return;
        }
        for (int i = 0; i < 200; ++i) {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, quint16(m_porta));
            if (s.waitForConnected(100))
                return;
            QThread::msleep(25);
        }
        ADD_FAILURE() << "tinyproxy does not answer";
    }
    ~ProxyTunel()
    {
        m_processo.kill();
        m_processo.waitForFinished(5000);
    }
    int porta() const { return m_porta; }
    qint64 pid() const { return m_processo.processId(); }
    QByteArray log() const
    {
        QFile f(m_dir.filePath(QStringLiteral("tinyproxy.log")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    TempDir m_dir;
    QProcess m_processo;
    int m_porta = 0;
};

} // namespace testsupport
