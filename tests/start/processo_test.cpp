// The real program: a second start while the first runs, and the
// replacement protocol of the program file (TEMP0A0 and "deltemp").
#include "StartFixture.h"

#include "SingleInstance.h"
#include "multinst.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

namespace {

QString Programa()
{
    return QStringLiteral(ZARVO_BINARY_DIR "/app/zarvo");
}

// The program installed in a station's folder, as an installation holds
// it: the program folder is the program file's own.
QString ProgramaNaPasta(const QString &pasta)
{
    const QString destino = pasta + QStringLiteral("zarvo");
    if (!QFileInfo::exists(destino) && QFile::copy(Programa(), destino))
        QFile::setPermissions(destino, QFile::permissions(Programa()));
    return destino;
}

// The environment of a start of the program on this station: the temporary
// folder that holds the single-instance name, a station date format of
// DD/MM/YYYY and no window system.
QProcessEnvironment Ambiente(const QString &temporaria)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), temporaria);
    env.remove(QStringLiteral("LC_ALL"));
    env.insert(QStringLiteral("LC_TIME"), QStringLiteral("pt_BR.UTF-8"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

// Waits, handling events, until the condition holds or the time is up.
bool Espera(const std::function<bool()> &condicao, int ms)
{
    QDeadlineTimer prazo(ms);
    while (!condicao()) {
        if (prazo.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}

QString LinhasDaEstacao(const QString &volk)
{
    return Valor(volk, QStringLiteral("select list(CdFuncao) from SemaforoFuncoes where Usuario = '%1'")
                           .arg(QLatin1String(kChaveEstacao)));
}

QByteArray Conteudo(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(Processo, ASecondStartEndsAtOnceAndLeavesTheFirstInstancesLockRowsAlone)
{
    ASSERT_TRUE(QFileInfo::exists(Programa()));
    Estacao e;
    e.servidor();
    GravaGestor(e.volk());
    testsupport::TempDir temporaria;
    // The first start clears this station's rows when it connects.
    Executa(e.volk(), {QStringLiteral("insert into SemaforoFuncoes (CdFuncao, Usuario) values (1, '%1')")
                           .arg(QLatin1String(kChaveEstacao))});

    QProcess primeiro;
    primeiro.setProcessEnvironment(Ambiente(temporaria.path()));
    primeiro.start(ProgramaNaPasta(e.pasta()), {});
    ASSERT_TRUE(primeiro.waitForStarted(10000));
    // Connected and waiting at the login.
    ASSERT_TRUE(Espera([&] { return LinhasDaEstacao(e.volk()).isEmpty(); }, 30000))
        << primeiro.readAllStandardError().toStdString();
    // A function the first instance runs now.
    Executa(e.volk(), {QStringLiteral("insert into SemaforoFuncoes (CdFuncao, Usuario) values (3001000, '%1')")
                           .arg(QLatin1String(kChaveEstacao))});

    const QString log = e.pasta() + QStringLiteral("zarvo_erro.log");
    const QByteArray logAntes = Conteudo(log);
    QProcess segundo;
    segundo.setProcessEnvironment(Ambiente(temporaria.path()));
    QElapsedTimer relogio;
    relogio.start();
    segundo.start(ProgramaNaPasta(e.pasta()), {});
    ASSERT_TRUE(segundo.waitForFinished(15000));
    EXPECT_EQ(segundo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(segundo.exitCode(), 0);
    EXPECT_LT(relogio.elapsed(), 10000);

    EXPECT_EQ(LinhasDaEstacao(e.volk()), "3001000");
    EXPECT_EQ(primeiro.state(), QProcess::Running);
    // The second one wrote nothing, not even to the error log.
    EXPECT_EQ(Conteudo(log), logAntes);

    primeiro.kill();
    primeiro.waitForFinished(10000);
}

TEST(Processo, TheReplacementCopyOverwritesTheProgramAndTheRestartedProgramDeletesIt)
{
    ASSERT_TRUE(QFileInfo::exists(Programa()));
    testsupport::TempDir pasta;
    testsupport::TempDir temporaria;
    const QString alvo = pasta.filePath(QStringLiteral("zarvo"));
    const QString copia = pasta.filePath(QStringLiteral("temp0a0"));
    // The program file to replace: an old build.
    {
        QFile f(alvo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nexit 3\n");
    }
    QFile::setPermissions(alvo, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(QFile::copy(Programa(), copia));

    // This test holds the single-instance name: the restarted program, once
    // past its "deltemp" step, calls it and ends.
    platform::SingleInstance instancia(NomeInstanciaUnica(), temporaria.path());
    ASSERT_TRUE(instancia.claim());
    int chamadas = 0;
    instancia.onActivation([&] { ++chamadas; });

    QProcess substituto;
    substituto.setProcessEnvironment(Ambiente(temporaria.path()));
    substituto.setWorkingDirectory(pasta.path());
    substituto.start(copia, {alvo});
    ASSERT_TRUE(substituto.waitForFinished(30000));
    EXPECT_EQ(substituto.exitCode(), 0);

    ASSERT_TRUE(Espera([&] { return chamadas > 0; }, 30000));
    EXPECT_EQ(chamadas, 1);
    EXPECT_EQ(Conteudo(alvo), Conteudo(Programa()));
    EXPECT_TRUE(QFileInfo(alvo).isExecutable());
    EXPECT_FALSE(QFileInfo::exists(copia));
}

TEST(Processo, DeltempWithoutACopyToDeleteGoesOnWithTheStart)
{
    ASSERT_TRUE(QFileInfo::exists(Programa()));
    testsupport::TempDir temporaria;
    platform::SingleInstance instancia(NomeInstanciaUnica(), temporaria.path());
    ASSERT_TRUE(instancia.claim());
    int chamadas = 0;
    instancia.onActivation([&] { ++chamadas; });

    QProcess programa;
    programa.setProcessEnvironment(Ambiente(temporaria.path()));
    programa.start(Programa(), {QStringLiteral("deltemp")});
    ASSERT_TRUE(programa.waitForFinished(30000));
    EXPECT_EQ(programa.exitCode(), 0);
    // It reached the single-instance step and called the running one.
    EXPECT_TRUE(Espera([&] { return chamadas == 1; }, 5000));
}
