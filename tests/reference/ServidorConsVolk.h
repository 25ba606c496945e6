// The establishment-status service of the tests (tests/support/
// servidor_consvolk.py) on a free port of 127.0.0.1, started for one test
// and stopped with it: its address and the operations it was asked.
#pragma once

#include "ProcessoServidor.h"
#include "TestSupport.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

class ServidorConsVolk {
public:
    ServidorConsVolk(const QString &modo, const QString &geral, const QString &resposta)
    {
        m_servidor.inicia("servidor_consvolk.py",
                          {QStringLiteral("--registro"), registro(), QStringLiteral("--modo"), modo,
                           QStringLiteral("--geral"), geral, QStringLiteral("--resposta"), resposta},
                          "establishment-status");
    }
    QString endereco() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_servidor.porta()); }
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
    ProcessoServidor m_servidor;
};
