// Settings files, the program and temporary folders, the installation
// settings and the station key.
#include "Files.h"
#include "Folders.h"
#include "IniFile.h"
#include "InstallSettings.h"
#include "StationKey.h"
#include "platform/QtPrint.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace platform;

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs each test with the program folder in a fresh temporary folder.
class ProgramFolder : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        setProgramDir(dir.path());
    }
    void TearDown() override { setProgramDir(QString()); }
    void writeSettings(const QByteArray &text)
    {
        writeFile(dir.filePath(QString::fromLatin1(kInstallSettingsFile)), text);
        reloadInstallSettings();
    }
    QTemporaryDir dir;
};

} // namespace

TEST(IniFile, ReadsSectionsAndKeysTheWindowsWay)
{
    IniFile ini;
    ini.parse("; comment\r\n"
              "ignored=before any section\r\n"
              "[Servidor]\r\n"
              "Maquina = localhost \r\n"
              "maquina=second one is ignored\r\n"
              "[PastaBD]\r\n"
              "Pasta=\"C:\\VOLK\\BD\\\"\r\n"
              "Vazia=\r\n"
              "no equals sign\r\n"
              "[servidor]\r\n"
              "Porta=3050\n"
              "[Web]\r\n"
              "Proxy_Usuario=Jos\xE9=Concei\xE7\xE3o\r\n");
    const struct {
        const char *section, *key, *value;
    } cases[] = {
        {"Servidor", "Maquina", "localhost"},
        {"SERVIDOR", "MAQUINA", "localhost"},
        {"Servidor", "Porta", "3050"},
        {"PastaBD", "Pasta", "C:\\VOLK\\BD\\"},
        {"PastaBD", "Vazia", ""},
        {"Web", "Proxy_Usuario", "José=Conceição"},
    };
    for (const auto &c : cases) {
        EXPECT_TRUE(ini.contains(QString::fromUtf8(c.section), QString::fromUtf8(c.key))) << c.key;
        EXPECT_EQ(ini.value(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QStringLiteral("x")),
                  QString::fromUtf8(c.value))
            << c.section << " " << c.key;
    }
    EXPECT_FALSE(ini.contains(QStringLiteral("Servidor"), QStringLiteral("ignored")));
    EXPECT_EQ(ini.value(QStringLiteral("Web"), QStringLiteral("Acesso"), QStringLiteral("N")), QStringLiteral("N"));
    EXPECT_EQ(ini.sections(), QStringList({"Servidor", "PastaBD", "Web"}));
    EXPECT_EQ(ini.keys(QStringLiteral("servidor")), QStringList({"Maquina", "Porta"}));
}

TEST(IniFile, MissingFileReadsAsEmpty)
{
    IniFile ini;
    ini.parse("[A]\r\nb=c\r\n");
    EXPECT_FALSE(ini.load(QStringLiteral("/nonexistent/ZARVO.INI")));
    EXPECT_TRUE(ini.sections().isEmpty());
}

TEST(Folders, ProgramFolderEndsInSeparatorAndCanBeMoved)
{
    const QString own = programDir();
    EXPECT_TRUE(own.endsWith(QLatin1Char('/')));
    // The folder of the running test program.
    EXPECT_EQ(own, QCoreApplication::applicationDirPath() + QLatin1Char('/'));

    QTemporaryDir dir;
    qputenv("ZARVO_PROGRAM_DIR", dir.path().toLocal8Bit());
    EXPECT_EQ(programDir(), dir.path() + QLatin1Char('/'));
    setProgramDir(QStringLiteral("/tmp/other/"));
    EXPECT_EQ(programDir(), QStringLiteral("/tmp/other/"));
    setProgramDir(QString());
    EXPECT_EQ(programDir(), dir.path() + QLatin1Char('/'));
    qunsetenv("ZARVO_PROGRAM_DIR");
    EXPECT_EQ(programDir(), own);

    EXPECT_TRUE(tempDir().endsWith(QLatin1Char('/')));
    EXPECT_TRUE(QDir(tempDir()).exists());
}

TEST_F(ProgramFolder, InstallSettingsHaveFixedDefaults)
{
    const InstallSettings s = installSettings();
    EXPECT_EQ(s.passPhrase.size(), 12);
    EXPECT_EQ(s.signatureTag.size(), 10);
    EXPECT_EQ(s.keyDigest, QStringLiteral("MD5"));
    EXPECT_TRUE(s.stationKey.isEmpty());
}

TEST_F(ProgramFolder, InstallSettingsFileReplacesDefaults)
{
    writeSettings("[Cifra]\r\nFraseSenha=Frase secret\xE1\r\nEtiquetaAssinatura=ETIQUETA01\r\n"
                  "Resumo=SHA256\r\n[Estacao]\r\nChave=00ab12cd\r\n[Banco]\r\nSenha=x\r\n");
    const InstallSettings s = installSettings();
    EXPECT_EQ(s.passPhrase, QStringLiteral("Frase secretá"));
    EXPECT_EQ(s.signatureTag, QStringLiteral("ETIQUETA01"));
    EXPECT_EQ(s.keyDigest, QStringLiteral("SHA256"));
    EXPECT_EQ(s.stationKey, QStringLiteral("00AB12CD"));
    EXPECT_EQ(s.file.value(QStringLiteral("Banco"), QStringLiteral("Senha")), QStringLiteral("x"));

    // Another program folder has its own file (here: none).
    QTemporaryDir other;
    setProgramDir(other.path());
    EXPECT_EQ(installSettings().signatureTag, QString::fromLatin1(kDefaultSignatureTag));
}

TEST_F(ProgramFolder, EmptySettingsKeepTheDefaults)
{
    writeSettings("[Cifra]\r\nFraseSenha=\r\nEtiquetaAssinatura=\r\n");
    EXPECT_EQ(installSettings().passPhrase, QString::fromLatin1(kDefaultPassPhrase));
    EXPECT_EQ(installSettings().signatureTag, QString::fromLatin1(kDefaultSignatureTag));
}

TEST_F(ProgramFolder, StationKeyIsEightHexDigitsAndStable)
{
    static const QRegularExpression hex8(QStringLiteral("^[0-9A-F]{8}$"));
    const QString key = stationKey();
    EXPECT_TRUE(hex8.match(key).hasMatch()) << key.toStdString();
    EXPECT_EQ(stationKey(), key);
    EXPECT_EQ(machineStationKey(), key);
}

TEST_F(ProgramFolder, StationKeySettingOverridesOnlyWhenWellFormed)
{
    const struct {
        const char *setting, *expected;
    } cases[] = {
        {"0A1b2C3d", "0A1B2C3D"},
        {"1234567", nullptr},   // too short
        {"123456789", nullptr}, // too long
        {"XYZ12345", nullptr},  // not hexadecimal
        {"", nullptr},
    };
    for (const auto &c : cases) {
        writeSettings(QByteArray("[Estacao]\r\nChave=") + c.setting + "\r\n");
        const QString expected = c.expected ? QString::fromLatin1(c.expected) : machineStationKey();
        EXPECT_EQ(stationKey(), expected) << c.setting;
    }
}

TEST_F(ProgramFolder, ReplaceFileSwapsInTheWholeFile)
{
    const QString target = dir.filePath(QStringLiteral("EXTRATO.TXT"));
    const QString work = dir.filePath(QStringLiteral("EXTRATO.111"));
    writeFile(target, "old");
    writeFile(work, "new");
    EXPECT_TRUE(replaceFile(work, target));
    EXPECT_EQ(readFile(target), QByteArray("new"));
    EXPECT_FALSE(QFile::exists(work));
    EXPECT_FALSE(replaceFile(work, target));
}
