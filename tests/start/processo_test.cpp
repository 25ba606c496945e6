// The real program: a second start while the first runs, and the
// replacement protocol of the program file (TEMP0A0 and "deltemp").
#include "StartFixture.h"

#include "SingleInstance.h"
#include "multinst.h"
#include "BaseAntiga.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <csignal>
#include <sys/types.h>

namespace {

QString Programa()
{
    return QStringLiteral(ZARVO_BINARY_DIR "/app/zarvo");
}

// The consistency library beside the program files of `pasta`.
void BibliotecaNaPasta(const QString &pasta)
{
    const QString arquivo = QStringLiteral("librozorove.so.3");
    const QString destino = QDir(pasta).filePath(arquivo);
    if (!QFileInfo::exists(destino))
        QFile::copy(QStringLiteral(ZARVO_BINARY_DIR "/app/") + arquivo, destino);
}

// The program installed in a station's folder, as an installation holds
// it: the program folder is the program file's own, and the consistency
// library lies beside it.
QString ProgramaNaPasta(const QString &pasta)
{
    const QString destino = pasta + QStringLiteral("zarvo");
    if (!QFileInfo::exists(destino) && QFile::copy(Programa(), destino))
        QFile::setPermissions(destino, QFile::permissions(Programa()));
    BibliotecaNaPasta(pasta);
    return destino;
}

// The environment of a start of the program on this station: the user's
// runtime folder that holds the single-instance name, a station date format
// of DD/MM/YYYY and no window system.
QProcessEnvironment Ambiente(const QString &runtime)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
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
    testsupport::TempDir runtime; // the user's runtime folder
    // The first start clears this station's rows when it connects.
    Executa(e.volk(), {QStringLiteral("insert into SemaforoFuncoes (CdFuncao, Usuario) values (1, '%1')")
                           .arg(QLatin1String(kChaveEstacao))});

    QProcess primeiro;
    primeiro.setProcessEnvironment(Ambiente(runtime.path()));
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
    segundo.setProcessEnvironment(Ambiente(runtime.path()));
    QElapsedTimer relogio;
    relogio.start();
    segundo.start(ProgramaNaPasta(e.pasta()), {});
    // It tells its user at once that the program runs already (in its
    // window, and on the terminal that started it), and waits there for
    // the answer without going on to the databases.
    QByteArray erros;
    const QByteArray aviso = TextoOutraInstancia().section(u'\r', 0, 0).toLocal8Bit();
    EXPECT_TRUE(Espera([&] {
        erros += segundo.readAllStandardError();
        return erros.contains(aviso);
    }, 10000)) << erros.toStdString();
    EXPECT_LT(relogio.elapsed(), 10000);
    QTest::qWait(1000);
    EXPECT_EQ(segundo.state(), QProcess::Running);
    // Ended from outside while its window waits: still a refused start,
    // which a script tells from a normal end.
    segundo.terminate();
    ASSERT_TRUE(segundo.waitForFinished(15000));
    EXPECT_EQ(segundo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(segundo.exitCode(), CodigoSaida(TFimInicio::OutraInstancia));
    EXPECT_NE(segundo.exitCode(), 0);

    EXPECT_EQ(LinhasDaEstacao(e.volk()), "3001000");
    EXPECT_EQ(primeiro.state(), QProcess::Running);
    // The second one wrote nothing, not even to the error log.
    EXPECT_EQ(Conteudo(log), logAntes);

    primeiro.kill();
    primeiro.waitForFinished(10000);
}

TEST(Processo, AnotherUsersInstanceOnTheStationDoesNotStopThisUsersStart)
{
    ASSERT_TRUE(QFileInfo::exists(Programa()));
    Estacao e;
    e.servidor();
    GravaGestor(e.volk());
    Executa(e.volk(), {QStringLiteral("insert into SemaforoFuncoes (CdFuncao, Usuario) values (1, '%1')")
                           .arg(QLatin1String(kChaveEstacao))});
    testsupport::TempDir compartilhada; // the station's temporary folder
    testsupport::TempDir runtime;       // this user's runtime folder
    testsupport::TempDir doOutro;       // the other user's
    // The other user's instance, known both in its own folder and in the
    // folder every user shares.
    platform::SingleInstance outro(NomeInstanciaUnica(), doOutro.path());
    ASSERT_TRUE(outro.claim());
    platform::SingleInstance naCompartilhada(NomeInstanciaUnica(), compartilhada.path());
    ASSERT_TRUE(naCompartilhada.claim());
    int chamadas = 0;
    outro.onActivation([&] { ++chamadas; });
    naCompartilhada.onActivation([&] { ++chamadas; });

    QProcess programa;
    QProcessEnvironment env = Ambiente(runtime.path());
    env.insert(QStringLiteral("TMPDIR"), compartilhada.path());
    programa.setProcessEnvironment(env);
    programa.start(ProgramaNaPasta(e.pasta()), {});
    ASSERT_TRUE(programa.waitForStarted(10000));
    // It goes on to its databases (and waits at the login).
    EXPECT_TRUE(Espera([&] { return LinhasDaEstacao(e.volk()).isEmpty(); }, 30000))
        << programa.readAllStandardError().toStdString();
    EXPECT_EQ(programa.state(), QProcess::Running);
    EXPECT_EQ(chamadas, 0);
    programa.kill();
    programa.waitForFinished(10000);
}

TEST(Processo, TheReplacementCopyOverwritesTheProgramAndTheRestartedProgramDeletesIt)
{
    ASSERT_TRUE(QFileInfo::exists(Programa()));
    // The copy is recognised whatever the case of its name, and deleted so.
    for (const char *nomeCopia : {"temp0a0", "TEMP0A0", "Temp0A0.exe"}) {
        SCOPED_TRACE(nomeCopia);
        testsupport::TempDir pasta;
        testsupport::TempDir runtime; // the user's runtime folder
        const QString alvo = pasta.filePath(QStringLiteral("zarvo"));
        const QString copia = pasta.filePath(QLatin1String(nomeCopia));
        // The program file to replace: an old build.
        {
            QFile f(alvo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("#!/bin/sh\nexit 3\n");
        }
        QFile::setPermissions(alvo, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_TRUE(QFile::copy(Programa(), copia));
        BibliotecaNaPasta(pasta.path());

        // This test holds the single-instance name: the restarted program,
        // once past its "deltemp" step, calls it, and ends once this test
        // lets the name go.
        platform::SingleInstance instancia(NomeInstanciaUnica(), runtime.path());
        ASSERT_TRUE(instancia.claim());
        int chamadas = 0;
        instancia.onActivation([&] { ++chamadas; });

        QProcess substituto;
        substituto.setProcessEnvironment(Ambiente(runtime.path()));
        substituto.setWorkingDirectory(pasta.path());
        substituto.start(copia, {alvo});
        ASSERT_TRUE(substituto.waitForFinished(30000));
        // It handed over to the replaced program: a normal end.
        EXPECT_EQ(substituto.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(substituto.exitCode(), 0);

        ASSERT_TRUE(Espera([&] { return chamadas > 0; }, 30000));
        EXPECT_EQ(chamadas, 1);
        EXPECT_EQ(Conteudo(alvo), Conteudo(Programa()));
        EXPECT_TRUE(QFileInfo(alvo).isExecutable());
        // The restarted program deleted the copy before it called.
        EXPECT_FALSE(QFileInfo::exists(copia));
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{"librozorove.so.3", "zarvo"}));
    }
}

TEST(Processo, DeltempWithoutACopyToDeleteGoesOnWithTheStart)
{
    ASSERT_TRUE(QFileInfo::exists(Programa()));
    testsupport::TempDir runtime; // the user's runtime folder
    auto instancia = std::make_unique<platform::SingleInstance>(NomeInstanciaUnica(), runtime.path());
    ASSERT_TRUE(instancia->claim());
    int chamadas = 0;
    instancia->onActivation([&] { ++chamadas; });

    QProcess programa;
    programa.setProcessEnvironment(Ambiente(runtime.path()));
    programa.start(Programa(), {QStringLiteral("deltemp")});
    // It reached the single-instance step and called the running one.
    EXPECT_TRUE(Espera([&] { return chamadas == 1; }, 30000));
    // Its window says the program runs already; once the running one
    // ends there is nothing left to say, and it closes by itself.
    QTest::qWait(500);
    EXPECT_EQ(programa.state(), QProcess::Running);
    instancia.reset();
    ASSERT_TRUE(programa.waitForFinished(15000));
    EXPECT_EQ(programa.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programa.exitCode(), CodigoSaida(TFimInicio::OutraInstancia));
}

TEST(Processo, AReplacementCopyThatCannotReplaceEndsWithAFailureStatus)
{
    ASSERT_TRUE(QFileInfo::exists(Programa()));
    testsupport::TempDir pasta;
    testsupport::TempDir runtime; // the user's runtime folder
    const QString copia = pasta.filePath(QStringLiteral("TEMP0A0"));
    ASSERT_TRUE(QFile::copy(Programa(), copia));
    BibliotecaNaPasta(pasta.path());
    const QString semPasta = pasta.filePath(QStringLiteral("falta/zarvo"));
    const struct {
        const char *caso;
        QStringList argumentos;
    } casos[] = {
        {"no program named", {}},
        {"a program whose folder is gone", {semPasta}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        QProcess substituto;
        substituto.setProcessEnvironment(Ambiente(runtime.path()));
        substituto.setWorkingDirectory(pasta.path());
        substituto.start(copia, c.argumentos);
        ASSERT_TRUE(substituto.waitForFinished(60000));
        EXPECT_EQ(substituto.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(substituto.exitCode(), CodigoSaida(TFimInicio::ArquivoPrograma));
    }
    EXPECT_FALSE(QFileInfo::exists(semPasta));
}

// The system asks the program to end (a shutdown, `kill`, Ctrl+C in its
// terminal): it closes what it shows, disconnects and ends with the
// signal's status, wherever it is.
TEST(Processo, SigtermAndSigintEndTheProgramWhereverItWaits)
{
    ASSERT_TRUE(QFileInfo::exists(Programa()));
    const struct {
        const char *caso;
        int sinal;
        const char *versao; // the stored version; nullptr: the program's
    } casos[] = {
        // The database client's own shutdown on the signal, when it is not
        // refused, races the end only now and then: a few runs show it.
        {"SIGTERM at the login", SIGTERM, nullptr},
        {"SIGTERM at the login", SIGTERM, nullptr},
        {"SIGTERM at the login", SIGTERM, nullptr},
        {"SIGINT at the login", SIGINT, nullptr},
        {"SIGINT at the login", SIGINT, nullptr},
        // The start's own message box is open.
        {"SIGTERM at the out-of-date message", SIGTERM, "3.1.80"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Estacao e;
        e.servidor();
        GravaGestor(e.volk());
        if (c.versao)
            ExecutaCom(e.volk(), QStringLiteral("update cprax000 set versao = :v"), QLatin1String(c.versao));
        Executa(e.volk(), {QStringLiteral("insert into SemaforoFuncoes (CdFuncao, Usuario) values (1, '%1')")
                               .arg(QLatin1String(kChaveEstacao))});
        testsupport::TempDir runtime;
        QProcess programa;
        programa.setProcessEnvironment(Ambiente(runtime.path()));
        programa.start(ProgramaNaPasta(e.pasta()), {});
        ASSERT_TRUE(programa.waitForStarted(10000));
        // Connected; then its window shows and waits for the user.
        ASSERT_TRUE(Espera([&] { return LinhasDaEstacao(e.volk()).isEmpty(); }, 30000))
            << programa.readAllStandardError().toStdString();
        QTest::qWait(500);
        ASSERT_EQ(programa.state(), QProcess::Running);
        ::kill(pid_t(programa.processId()), c.sinal);
        const bool terminou = programa.waitForFinished(15000);
        EXPECT_TRUE(terminou) << "the signal was ignored";
        if (!terminou) {
            programa.kill();
            programa.waitForFinished(10000);
            continue;
        }
        EXPECT_EQ(programa.exitStatus(), QProcess::NormalExit) << "ended by signal " << programa.exitCode();
        EXPECT_EQ(programa.exitCode(), 128 + c.sinal);
    }
}

// The user ends the program: logged in, Sair (the Sobre menu's item or the
// tool button), "Confirma saída ?" answered OK. The process must end with a
// normal status and leave no attachment on its databases; the pilot plugin
// plays the user inside the real program. The run's error log does not say
// that the engine was missing.
TEST(Processo, SairAnsweredOkEndsTheProcessAndReleasesTheDatabases)
{
    ASSERT_TRUE(QFileInfo::exists(Programa()));
    const QString piloto = QStringLiteral(ZARVO_BINARY_DIR "/tests/plugins");
    ASSERT_TRUE(QDir(piloto + QStringLiteral("/generic")).exists());
    const QString outras = QStringLiteral("select count(*) from mon$attachments "
                                          "where mon$attachment_id <> current_connection and mon$system_flag = 0");
    for (const char *saida : {"mnuSobreSair", "ToolButton4"}) {
        SCOPED_TRACE(saida);
        Estacao e;
        e.servidor();
        GravaGestor(e.volk());
        GravaUsuarios(e, {{QStringLiteral("ADMIN"), QStringLiteral("segredo1"), true, {}}});
        testsupport::TempDir runtime;
        QProcessEnvironment env = Ambiente(runtime.path());
        env.insert(QStringLiteral("QT_PLUGIN_PATH"), piloto);
        env.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("zarvopiloto"));
        env.insert(QStringLiteral("ZARVO_PILOTO_USUARIO"), QStringLiteral("ADMIN"));
        env.insert(QStringLiteral("ZARVO_PILOTO_SENHA"), QStringLiteral("segredo1"));
        env.insert(QStringLiteral("ZARVO_PILOTO_SAIDA"), QLatin1String(saida));
        const QString sinal = runtime.path() + QStringLiteral("/sair");
        env.insert(QStringLiteral("ZARVO_PILOTO_SINAL"), sinal);
        QProcess programa;
        programa.setProcessEnvironment(env);
        QByteArray erros;
        QObject::connect(&programa, &QProcess::readyReadStandardError,
                         [&] { erros += programa.readAllStandardError(); });
        programa.start(ProgramaNaPasta(e.pasta()), {});
        ASSERT_TRUE(programa.waitForStarted(10000));
        // Logged in and the main window shown: the databases are held; the
        // pilot chooses the exit once told to.
        const bool principal = Espera([&] { return erros.contains("piloto: janela principal"); }, 60000);
        if (!principal) {
            programa.kill();
            programa.waitForFinished(10000);
            FAIL() << erros.toStdString();
        }
        EXPECT_NE(Valor(e.volk(), outras), QStringLiteral("0"));
        {
            QFile f(sinal);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        EXPECT_TRUE(Espera([&] { return erros.contains("piloto: escolhe Sair"); }, 60000)) << erros.toStdString();
        const bool terminou = Espera([&] { return programa.state() == QProcess::NotRunning; }, 30000);
        EXPECT_TRUE(terminou) << "the process stayed after the answer\n" << erros.toStdString();
        if (!terminou) {
            programa.kill();
            programa.waitForFinished(10000);
            continue;
        }
        erros += programa.readAllStandardError();
        EXPECT_TRUE(erros.contains("piloto: mensagem Confirma saída ?\npiloto: responde OK")) << erros.toStdString();
        EXPECT_EQ(programa.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(programa.exitCode(), 0) << erros.toStdString();
        EXPECT_EQ(Valor(e.volk(), outras), QStringLiteral("0"));
        // The embedded engine served the run: nothing says it was not there.
        EXPECT_FALSE(Conteudo(e.pasta() + QStringLiteral("zarvo_erro.log")).contains("Firebird n"));
    }
}

// A station that an older version left: its bases are of that version's
// structure. The administrator logs in, the main window offers the upgrade,
// which runs and asks for a new start; the next start reaches the login and
// the main window at the program's version, and Sair ends it.
TEST(Processo, AnOlderStationUpgradesAfterTheLoginAndTheNextStartReachesTheMainWindow)
{
    ASSERT_TRUE(QFileInfo::exists(Programa()));
    const QString piloto = QStringLiteral(ZARVO_BINARY_DIR "/tests/plugins");
    Estacao e;
    e.servidor();
    for (const bool historico : {false, true}) {
        const QString arquivo = e.pasta() + (historico ? QStringLiteral("VOLKH.GDB") : QStringLiteral("VOLK.GDB"));
        ASSERT_TRUE(QFile::remove(arquivo));
        QString erro;
        ASSERT_TRUE(testsupport::CriaBaseAntiga(arquivo, historico, "3.1.60", {}, erro)) << str(erro);
    }
    GravaGestor(e.volk());
    GravaUsuarios(e, {{QStringLiteral("ADMIN"), QStringLiteral("segredo1"), true, {}}});
    // The upgrade puts empty bases of the current structure in place from
    // the installation's template archive.
    ASSERT_TRUE(QFile::copy(PastaModelos() + QStringLiteral("template_bd.zip"),
                            e.pasta() + QStringLiteral("template_bd.zip")));

    const auto inicia = [&](QProcess &programa, QByteArray &erros, const QString &runtime) {
        QProcessEnvironment env = Ambiente(runtime);
        env.insert(QStringLiteral("QT_PLUGIN_PATH"), piloto);
        env.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("zarvopiloto"));
        env.insert(QStringLiteral("ZARVO_PILOTO_USUARIO"), QStringLiteral("ADMIN"));
        env.insert(QStringLiteral("ZARVO_PILOTO_SENHA"), QStringLiteral("segredo1"));
        env.insert(QStringLiteral("ZARVO_PILOTO_SAIDA"), QStringLiteral("mnuSobreSair"));
        programa.setProcessEnvironment(env);
        QObject::connect(&programa, &QProcess::readyReadStandardError,
                         [&] { erros += programa.readAllStandardError(); });
        programa.start(ProgramaNaPasta(e.pasta()), {});
        return programa.waitForStarted(10000);
    };
    const auto termina = [](QProcess &programa, int ms) {
        const bool terminou = Espera([&] { return programa.state() == QProcess::NotRunning; }, ms);
        if (!terminou) {
            programa.kill();
            programa.waitForFinished(10000);
        }
        return terminou;
    };

    {
        testsupport::TempDir runtime;
        QProcess programa;
        QByteArray erros;
        ASSERT_TRUE(inicia(programa, erros, runtime.path()));
        const bool terminou = termina(programa, 180000);
        erros += programa.readAllStandardError();
        ASSERT_TRUE(terminou) << erros.toStdString();
        EXPECT_TRUE(erros.contains("piloto: login\n")) << erros.toStdString();
        EXPECT_TRUE(erros.contains("piloto: processo Atualização de versão")) << erros.toStdString();
        EXPECT_TRUE(erros.contains("piloto: mensagem Atualização de versão processada com sucesso."))
            << erros.toStdString();
        EXPECT_FALSE(erros.contains("piloto: janela principal")) << erros.toStdString();
    }
    EXPECT_EQ(Valor(e.volk(), QStringLiteral("select versao from cprax000")), QStringLiteral("3.1.70"));
    EXPECT_EQ(Valor(e.volk(), QStringLiteral("select count(*) from PRAXGEST")), QStringLiteral("1"));

    testsupport::TempDir runtime;
    QProcess programa;
    QByteArray erros;
    ASSERT_TRUE(inicia(programa, erros, runtime.path()));
    const bool terminou = termina(programa, 120000);
    erros += programa.readAllStandardError();
    ASSERT_TRUE(terminou) << erros.toStdString();
    EXPECT_TRUE(erros.contains("piloto: login\n")) << erros.toStdString();
    EXPECT_TRUE(erros.contains("piloto: janela principal")) << erros.toStdString();
    EXPECT_TRUE(erros.contains("piloto: mensagem Confirma saída ?\npiloto: responde OK")) << erros.toStdString();
    EXPECT_EQ(programa.exitCode(), 0) << erros.toStdString();
}
