// What the month's tests share: a default installation laid out by
// scripts/layout, a copy of this test program run in an installation's
// folder, and the registry read on a connection of its own.
#pragma once

#include "Banco.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <ostream>
#include <string>

#include <unistd.h>

inline std::string str(const QString &s) { return s.toStdString(); }
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

// What a program printed and how it ended.
struct Saida {
    int status = -1;
    QString texto;
};

inline Saida EsperaProcesso(QProcess &p)
{
    Saida s;
    if (!p.waitForFinished(1800000)) {
        p.kill();
        p.waitForFinished();
        s.texto = QStringLiteral("the program did not end\n");
    } else {
        s.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    s.texto += QString::fromLocal8Bit(p.readAll());
    return s;
}

// scripts/layout from this build into `instalacao`.
inline Saida Layout(const QString &instalacao)
{
    QProcess p;
    p.setProgram(QStringLiteral("bash"));
    p.setArguments({QStringLiteral(ZARVO_FIXTURES_DIR "/../../scripts/layout"), QStringLiteral(ZARVO_BINARY_DIR),
                    instalacao});
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start();
    return EsperaProcesso(p);
}

// This test program, linked (or copied: it is large) into the
// installation's folder as `nome` and run there with `env` and
// `argumentos`, both of its outputs kept; removed afterwards.
inline Saida CopiaNaInstalacao(const QString &instalacao, const QString &nome, const QProcessEnvironment &env,
                               const QStringList &argumentos)
{
    const QString programa = QDir(instalacao).filePath(nome);
    QFile::remove(programa);
    if (::link(QFile::encodeName(QCoreApplication::applicationFilePath()).constData(),
               QFile::encodeName(programa).constData()) != 0
        && !QFile::copy(QCoreApplication::applicationFilePath(), programa))
        return {-1, QStringLiteral("cannot place the program in the installation")};
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(instalacao);
    p.setProgram(programa);
    p.setArguments(argumentos);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start();
    const Saida s = EsperaProcesso(p);
    QFile::remove(programa);
    return s;
}

// The registry of an installation, read on a connection of its own.
inline testsupport::Banco Banco(const QString &instalacao)
{
    return testsupport::Banco::DaPasta(instalacao);
}
