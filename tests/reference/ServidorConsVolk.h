// The establishment-status service of the tests (tests/support/
// servidor_consvolk.py) on a free port of 127.0.0.1, started for one test
// and stopped with it: its address and the operations it was asked.
#pragma once

#include "TestSupport.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

class ServidorConsVolk {
public:
    ServidorConsVolk(const QString &modo, const QString &geral, const QString &resposta)
    {
        m_processo.setProgram(QStringLiteral("python3"));
        m_processo.setArguments({QStringLiteral(ZARVO_FIXTURES_DIR "/../support/servidor_consvolk.py"),
                                 QStringLiteral("--registro"), registro(), QStringLiteral("--modo"), modo,
                                 QStringLiteral("--geral"), geral, QStringLiteral("--resposta"), resposta});
        m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_processo.start();
        if (!m_processo.waitForStarted(10000)) {
            ADD_FAILURE() << "the establishment-status service did not start";
            return;
        }
        while (!m_processo.canReadLine() && m_processo.waitForReadyRead(10000)) {
        }
        const QString linha = QString::fromUtf8(m_processo.readLine()).trimmed();
        if (linha.startsWith(QLatin1String("PORTA ")))
            m_porta = linha.mid(6).toInt();
        if (m_porta <= 0)
            ADD_FAILURE() << "the establishment-status service gave no port: " << linha.toStdString();
    }
    ~ServidorConsVolk()
    {
        m_processo.terminate();
        if (!m_processo.waitForFinished(5000)) {
            m_processo.kill();
            m_processo.waitForFinished(5000);
        }
    }
    QString endereco() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_porta); }
    // The POSTs received.
    QList<QJsonObject> chamadas() const
    {
        QList<QJsonObject> lista;
        QFile f(registro());
        if (!f.open(QIODevice::ReadOnly))
            return lista;
        for (const QByteArray &linha : f.readAll().split('\n')) {
            const QJsonObject o = QJsonDocument::fromJson(linha).object();
            if (o.value(QStringLiteral("method")).toString() == QLatin1String("POST"))
                lista << o;
        }
        return lista;
    }

private:
    QString registro() const { return m_dir.filePath(QStringLiteral("pedidos.jsonl")); }
    testsupport::TempDir m_dir;
    QProcess m_processo;
    int m_porta = 0;
};
