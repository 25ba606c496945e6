// The platform's stand-ins that the start relies on: the single-instance
// name and the file protocol of relocation and replacement.
#include "StartFixture.h"

#include "SelfReplace.h"
#include "SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTest>

TEST(InstanciaUnica, TheHolderOfTheNameIsCalledByEveryLaterClaimUntilItLetsGo)
{
    testsupport::TempDir pasta;
    // A socket file left behind by a holder that died is no obstacle.
    {
        QFile velho(pasta.filePath(QStringLiteral("PRAX3.1.70")));
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    }
    auto primeiro = std::make_unique<platform::SingleInstance>(QStringLiteral("PRAX3.1.70"), pasta.path());
    ASSERT_TRUE(primeiro->claim());
    EXPECT_TRUE(primeiro->held());
    int chamadas = 0;
    primeiro->onActivation([&] { ++chamadas; });

    for (int i = 1; i <= 2; ++i) {
        platform::SingleInstance segundo(QStringLiteral("PRAX3.1.70"), pasta.path());
        EXPECT_FALSE(segundo.claim());
        EXPECT_FALSE(segundo.held());
        QDeadlineTimer prazo(5000);
        while (chamadas < i && !prazo.hasExpired())
            QTest::qWait(10);
        EXPECT_EQ(chamadas, i);
    }

    // Another version is another program.
    platform::SingleInstance outraVersao(QStringLiteral("PRAX3.1.80"), pasta.path());
    EXPECT_TRUE(outraVersao.claim());

    // A stray connection that does not say the name does not count.
    {
        QLocalSocket estranho;
        estranho.connectToServer(pasta.filePath(QStringLiteral("PRAX3.1.70")));
        ASSERT_TRUE(estranho.waitForConnected(2000));
        estranho.write("PRAX3.1.80\n");
        estranho.waitForBytesWritten(2000);
        QTest::qWait(100);
        EXPECT_EQ(chamadas, 2);
    }
    // Nobody holds this one: nobody answers.
    EXPECT_FALSE(platform::SingleInstance::notify(QStringLiteral("PRAX3.1.99"), pasta.path(), 200));
    // Whether the name is held, as the second start's window watches it;
    // looking does not take it.
    EXPECT_TRUE(platform::SingleInstance::taken(QStringLiteral("PRAX3.1.70"), pasta.path()));
    EXPECT_TRUE(platform::SingleInstance::taken(QStringLiteral("PRAX3.1.70"), pasta.path()));
    EXPECT_FALSE(platform::SingleInstance::taken(QStringLiteral("PRAX3.1.99"), pasta.path()));

    primeiro.reset();
    EXPECT_FALSE(platform::SingleInstance::taken(QStringLiteral("PRAX3.1.70"), pasta.path()));
    platform::SingleInstance depois(QStringLiteral("PRAX3.1.70"), pasta.path());
    EXPECT_TRUE(depois.claim());
}

namespace {

// An environment variable set for the life of the object.
class Variavel {
public:
    Variavel(const char *nome, const QString &valor)
        : m_nome(nome), m_tinha(qEnvironmentVariableIsSet(nome)), m_antes(qgetenv(nome))
    {
        qputenv(nome, QFile::encodeName(valor));
    }
    ~Variavel()
    {
        if (m_tinha)
            qputenv(m_nome, m_antes);
        else
            qunsetenv(m_nome);
    }

private:
    const char *m_nome;
    bool m_tinha;
    QByteArray m_antes;
};

} // namespace

TEST(InstanciaUnica, TheNameLivesInTheUsersRuntimeFolderSoAnotherUsersInstanceIsNotSeen)
{
    const QString nome = QStringLiteral("PRAX3.1.70");
    testsupport::TempDir compartilhada; // the station's temporary folder, every user's
    testsupport::TempDir doUsuario;     // this user's runtime folder
    testsupport::TempDir doOutro;       // the other user's
    QFile::setPermissions(doUsuario.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const Variavel tmp("TMPDIR", compartilhada.path());
    const Variavel runtime("XDG_RUNTIME_DIR", doUsuario.path());
    ASSERT_EQ(platform::SingleInstance::userFolder(), doUsuario.path());

    // Another user's instance runs (and another has left a lock behind in
    // the shared folder); neither stops this user's start.
    platform::SingleInstance outroUsuario(nome, doOutro.path());
    ASSERT_TRUE(outroUsuario.claim());
    {
        QFile velho(compartilhada.filePath(nome + QStringLiteral(".lock")));
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
        velho.write("1\nzarvo\nestacao\n");
    }
    platform::SingleInstance primeiro(nome);
    ASSERT_TRUE(primeiro.claim());
    EXPECT_TRUE(QFileInfo::exists(doUsuario.filePath(nome + QStringLiteral(".lock"))));
    EXPECT_TRUE(QFileInfo::exists(doUsuario.filePath(nome)));

    // This user's second start is the one that meets the first.
    int chamadas = 0;
    primeiro.onActivation([&] { ++chamadas; });
    platform::SingleInstance segundo(nome);
    EXPECT_FALSE(segundo.claim());
    QDeadlineTimer prazo(5000);
    while (chamadas < 1 && !prazo.hasExpired())
        QTest::qWait(10);
    EXPECT_EQ(chamadas, 1);
}

TEST(ArquivoPrograma, TheReadOnlyAttributeIsTheOwnersWritePermission)
{
    testsupport::TempDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("zarvo"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup);
    EXPECT_TRUE(platform::isReadOnly(arquivo));
    EXPECT_TRUE(platform::clearReadOnly(arquivo));
    EXPECT_FALSE(platform::isReadOnly(arquivo));
    // The other permissions stay.
    EXPECT_TRUE(QFile::permissions(arquivo) & QFile::ExeOwner);
    EXPECT_TRUE(QFile::permissions(arquivo) & QFile::ReadGroup);

    EXPECT_EQ(platform::relocationTarget(QStringLiteral("/mnt/cd/ZARVO")),
              QDir::homePath() + QStringLiteral("/ZARVO/ZARVO"));
}

TEST(ArquivoPrograma, AProgramFileIsWrittenWholeAndExecutableAndDeletedOnlyOnceItsProgramEnded)
{
    testsupport::TempDir pasta;
    const QString copia = pasta.filePath(QStringLiteral("temp0a0"));
    QFile sleep(QStringLiteral("/bin/sleep"));
    ASSERT_TRUE(sleep.open(QIODevice::ReadOnly));
    const QByteArray conteudo = sleep.readAll();
    ASSERT_TRUE(platform::writeProgramFile(copia, conteudo, QStringLiteral("/bin/sleep")));
    EXPECT_TRUE(QFileInfo(copia).isExecutable());
    EXPECT_FALSE(platform::isReadOnly(copia));
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"temp0a0"});

    QProcess rodando;
    rodando.start(copia, {QStringLiteral("30")});
    ASSERT_TRUE(rodando.waitForStarted(5000));
    EXPECT_TRUE(platform::fileBusy(copia));
    // While it runs, the deletion waits and gives up at the time limit.
    EXPECT_FALSE(platform::deleteWhenFree(copia, 150));
    EXPECT_TRUE(QFileInfo::exists(copia));
    rodando.kill();
    rodando.waitForFinished(5000);
    EXPECT_FALSE(platform::fileBusy(copia));
    EXPECT_TRUE(platform::deleteWhenFree(copia, 150));
    EXPECT_FALSE(QFileInfo::exists(copia));
    // No file: nothing to wait for.
    EXPECT_TRUE(platform::deleteWhenFree(copia, 0));
}
