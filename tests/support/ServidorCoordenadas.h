// The coordinates service of the tests (tests/support/servidor_coordenadas.py)
// on a free port of 127.0.0.1, started for one test and stopped with it:
// its address, and the requests it received (one JSON object each). Another
// service script of the same form (the geocoding service,
// servidor_geocodificacao.py) runs through it too.
#pragma once

#include "ProcessoServidor.h"
#include "TestSupport.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QHostAddress>
#include <QTcpServer>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

class ServidorCoordenadas {
public:
    // `extra`: more arguments of the script ("--tls", certificate, key).
    explicit ServidorCoordenadas(const QString &resposta = QStringLiteral("ok"), const QStringList &extra = {},
                                 const char *script = "servidor_coordenadas.py")
    {
        m_servidor.inicia(script,
                          QStringList{QStringLiteral("--registro"), registro(), QStringLiteral("--resposta"), resposta}
                              + extra,
                          "coordinates");
    }
    int porta() const { return m_servidor.porta(); }
    QString endereco(const char *esquema = "http") const
    {
        return QStringLiteral("%1://127.0.0.1:%2").arg(QLatin1String(esquema)).arg(porta());
    }
    QList<QJsonObject> pedidos() const
    {
        QList<QJsonObject> lista;
        QFile f(registro());
        if (!f.open(QIODevice::ReadOnly))
            return lista;
        for (const QByteArray &linha : f.readAll().split('\n'))
            if (!linha.trimmed().isEmpty())
                lista << QJsonDocument::fromJson(linha).object();
        return lista;
    }
    // The POSTs only.
    QList<QJsonObject> chamadas() const
    {
        QList<QJsonObject> lista;
        for (const QJsonObject &p : pedidos())
            if (p.value(QStringLiteral("method")).toString() == QLatin1String("POST"))
                lista << p;
        return lista;
    }

private:
    QString registro() const { return m_dir.filePath(QStringLiteral("pedidos.jsonl")); }
    testsupport::TempDir m_dir;
    ProcessoServidor m_servidor;
};

// A port of 127.0.0.1 on which nothing listens (taken and let go).
inline int PortaFechada()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}
