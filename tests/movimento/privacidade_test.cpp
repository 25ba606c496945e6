// Files that carry the base's data (names, CPFs) are as private as the
// databases: the exported archive and its protocol, the import's work
// packets and the error log; an export stopped before its rename leaves
// nothing behind after the next one.
#include "ImportacaoFixture.h"

#include "uLogErro.h"

#include <QDateTime>

#include <sys/stat.h>

namespace {

constexpr QFileDevice::Permissions kPrivado = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QStringList Abertos(const QString &pasta)
{
    QStringList abertos;
    for (const QFileInfo &f : QDir(pasta).entryInfoList(QDir::Files))
        if (f.permissions().testAnyFlags(QFileDevice::ReadGroup | QFileDevice::ReadOther))
            abertos << f.fileName();
    return abertos;
}

// The mode most systems give new files (0644) and folders (0755), for the
// length of a test.
struct UmaskAberta {
    mode_t antes = ::umask(022);
    ~UmaskAberta() { ::umask(antes); }
};

void Privadas(const QString &pasta)
{
    for (const char *b : {"VOLK.GDB", "VOLKH.GDB"})
        ASSERT_TRUE(QFile::setPermissions(pasta + QLatin1String(b), kPrivado));
}

} // namespace

TEST_F(ImportacaoTest, ExportsWorkPacketsAndTheLogTakeTheDatabasesPermissions)
{
    ASSERT_TRUE(QFile::setPermissions(pasta() + QStringLiteral("VOLK.GDB"), kPrivado));
    // What an export killed before its rename left.
    QDir().mkpath(pasta() + QStringLiteral("exporta"));
    const QString resto = pasta() + QStringLiteral("exporta/M355030_202611_0101_1200_ESTADO.bck.tmp");
    {
        QFile f(resto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("meio arquivo");
    }
    const QString bck = exportaParaOEstado();
    EXPECT_FALSE(QFileInfo::exists(resto));
    const QStringList exportados = QDir(pasta() + QStringLiteral("exporta")).entryList(QDir::Files);
    EXPECT_TRUE(exportados.filter(QStringLiteral(".bck")).size() == 1) << exportados.join(u' ').toStdString();
    EXPECT_FALSE(exportados.filter(QStringLiteral(".qrp")).isEmpty()) << exportados.join(u' ').toStdString();
    EXPECT_EQ(Abertos(pasta() + QStringLiteral("exporta")), QStringList());

    estado();
    ASSERT_TRUE(QFile::setPermissions(pasta() + QStringLiteral("VOLK.GDB"), kPrivado));
    TArquivoImportacao a;
    a.Arquivo = bck;
    int codigo = -1;
    ASSERT_TRUE(mov->ValidaArquivoImportacao(a, codigo)) << codigo;
    EXPECT_FALSE(QDir(trabalho()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(Abertos(trabalho()), QStringList());

    // The log, new or left readable by an older version.
    const QString arquivoLog = pasta() + QStringLiteral("zarvo_erro.log");
    for (bool existente : {false, true}) {
        SCOPED_TRACE(existente ? "existing" : "new");
        QFile::remove(arquivoLog);
        if (existente) {
            QFile f(arquivoLog);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.close();
            QFile::setPermissions(arquivoLog, kPrivado | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        }
        GravaLogErro(QStringLiteral("teste"));
        ASSERT_TRUE(QFileInfo::exists(arquivoLog));
        EXPECT_FALSE(QFileInfo(arquivoLog).permissions().testAnyFlags(QFileDevice::ReadGroup | QFileDevice::ReadOther));
    }
}

TEST_F(ImportacaoTest, UnderAnOpenUmaskExportsImportsAndRestoresKeepEverythingPrivateAndLeaveNoCopy)
{
    const UmaskAberta umask;
    Privadas(pasta());
    const QString bck = exportaParaOEstado();
    EXPECT_EQ(Abertos(pasta() + QStringLiteral("exporta")), QStringList());
    m_pasta.copyDatabases(QStringLiteral(ZARVO_BINARY_DIR "/templates/"));
    Privadas(pasta());
    estado(true);
    const QString copias = dm->RetornaPastaBackup();
    auto importaRodada = [&] {
        TArquivoImportacao a;
        a.Arquivo = bck;
        int codigo = -1;
        EXPECT_TRUE(mov->ValidaArquivoImportacao(a, codigo)) << codigo;
        EXPECT_EQ(Abertos(trabalho()), QStringList());
        QDateTime quando;
        return mov->ImportaMovimento(nullptr, nullptr, quando, {a}, QStringLiteral("E"), nullptr);
    };

    // A run that fails is put back from its backup: the restored databases
    // keep the mode of those they replace, and the copy of the base goes.
    TdmMain::SetStepObserver([](const char *nome) {
        if (QByteArray(nome) == "import-establishments")
            throw std::runtime_error("falha injetada");
    });
    EXPECT_EQ(importaRodada(), 17);
    TdmMain::SetStepObserver({});
    EXPECT_TRUE(mov->ErroRestauracao().isEmpty()) << mov->ErroRestauracao().toStdString();
    for (const char *b : {"VOLK.GDB", "VOLKH.GDB"})
        EXPECT_EQ(QFileInfo(pasta() + QLatin1String(b)).permissions() & 0x7077, kPrivado) << b;
    EXPECT_EQ(QDir(copias).entryList({QStringLiteral("BK*.zip")}, QDir::Files), QStringList());

    // A run that goes in: its packets were never open to others.
    EXPECT_EQ(importaRodada(), 0) << log().toStdString();
    EXPECT_FALSE(QDir(trabalho()).entryList({QStringLiteral("*.xml")}, QDir::Files).isEmpty());
    EXPECT_EQ(Abertos(trabalho()), QStringList());
    EXPECT_EQ(Abertos(copias), QStringList());
    for (const char *b : {"VOLK.GDB", "VOLKH.GDB"})
        EXPECT_EQ(QFileInfo(pasta() + QLatin1String(b)).permissions() & 0x7077, kPrivado) << b;
}
