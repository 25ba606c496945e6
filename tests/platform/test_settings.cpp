// Settings files, the program and temporary folders, the installation
// settings and the station key.
#include "Cp1252.h"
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

TEST(IniFile, LineEndsAndAByteOrderMarkOfOtherEditorsReadTheSame)
{
    const QByteArray crlf = "[Servidor]\r\nMaquina=SERV01\r\n[PastaTransferencia]\r\nPasta=/dados/transfer\xEAncia\r\n";
    const QByteArray utf8 = fromCp1252(crlf).toUtf8();
    auto trocaFins = [](QByteArray b, const char *fim) { return b.replace("\r\n", fim); };
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"CR LF", crlf},
        {"LF", trocaFins(crlf, "\n")},
        {"CR only", trocaFins(crlf, "\r")},
        {"mixed, no end on the last line", "[Servidor]\rMaquina=SERV01\n[PastaTransferencia]\r\n"
                                           "Pasta=/dados/transfer\xEAncia"},
        {"UTF-8 after its byte-order mark", "\xEF\xBB\xBF" + utf8},
        {"UTF-8 after its byte-order mark, CR only", "\xEF\xBB\xBF" + trocaFins(utf8, "\r")},
        {"a byte-order mark before text that is no UTF-8", "\xEF\xBB\xBF" + crlf},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        IniFile ini;
        ini.parse(c.bytes);
        EXPECT_EQ(ini.sections(), QStringList({"Servidor", "PastaTransferencia"}));
        EXPECT_EQ(ini.value(QStringLiteral("Servidor"), QStringLiteral("Maquina")), QStringLiteral("SERV01"));
        EXPECT_EQ(ini.value(QStringLiteral("PastaTransferencia"), QStringLiteral("Pasta")),
                  QStringLiteral("/dados/transferência"));
        EXPECT_TRUE(ini.skipped().isEmpty());
        EXPECT_FALSE(ini.isBlank());
    }
    // Line ends are counted as lines, whatever their kind.
    EXPECT_EQ(IniFile::splitLines(u"a\r\nb\rc\n\nd"), QStringList({"a", "b", "c", "", "d"}));
    EXPECT_EQ(IniFile::splitLines(u"a\r\n"), QStringList({"a"}));
    EXPECT_TRUE(IniFile::splitLines(u"").isEmpty());
}

TEST(IniFile, SkippedLinesAreNotedWithTheirNumberAndReason)
{
    IniFile ini;
    ini.parse("; comment\r\nMaquina=localhost\r\n\r\n[Servidor]\r\nMaquina localhost\r\n = x\r\nPorta=3050\r\n");
    ASSERT_EQ(ini.skipped().size(), 3);
    const struct {
        int line;
        IniFile::Skipped::Reason reason;
        const char *text;
    } expected[] = {
        {2, IniFile::Skipped::OutsideSection, "Maquina=localhost"},
        {5, IniFile::Skipped::NoEquals, "Maquina localhost"},
        {6, IniFile::Skipped::NoKey, "= x"},
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ini.skipped()[i].line, expected[i].line);
        EXPECT_EQ(ini.skipped()[i].reason, expected[i].reason);
        EXPECT_EQ(ini.skipped()[i].text, QString::fromLatin1(expected[i].text));
    }
    EXPECT_FALSE(ini.contains(QStringLiteral("Servidor"), QStringLiteral("Maquina")));
    EXPECT_EQ(ini.value(QStringLiteral("Servidor"), QStringLiteral("Porta")), QStringLiteral("3050"));

    for (const char *blank : {"", "\r\n  \r\n", "; only\r\n;comments\r"}) {
        ini.parse(blank);
        EXPECT_TRUE(ini.isBlank()) << blank;
        EXPECT_TRUE(ini.skipped().isEmpty());
    }
    ini.parse("[Vazia]\r\n");
    EXPECT_FALSE(ini.isBlank());
}

TEST(IniFile, AFileThatCannotBeReadTellsWhy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ZARVO.INI"));
    IniFile ini;
    EXPECT_FALSE(ini.load(path));
    EXPECT_FALSE(ini.errorString().isEmpty());
    // Opens, but fails while read.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), path));
    EXPECT_FALSE(ini.load(path));
    EXPECT_FALSE(ini.errorString().isEmpty());
    QFile::remove(path);
    writeFile(path, "[A]\r\nb=c\r\n");
    EXPECT_TRUE(ini.load(path));
    EXPECT_EQ(ini.errorString(), "");
}

TEST(Folders, ProgramFolderIsTheProgramFilesOwn)
{
    const QString own = programDir();
    EXPECT_TRUE(own.endsWith(QLatin1Char('/')));
    // The folder of the running test program.
    EXPECT_EQ(own, QCoreApplication::applicationDirPath() + QLatin1Char('/'));

    // No setting of the environment moves it (the variable an older build
    // took is the likeliest one to be left set).
    QTemporaryDir dir;
    qputenv("ZARVO_PROGRAM_DIR", dir.path().toLocal8Bit());
    EXPECT_EQ(programDir(), own);
    qunsetenv("ZARVO_PROGRAM_DIR");
    // The tests' own hook, and its undoing.
    setProgramDir(QStringLiteral("/tmp/other"));
    EXPECT_EQ(programDir(), QStringLiteral("/tmp/other/"));
    setProgramDir(QString());
    EXPECT_EQ(programDir(), own);

    EXPECT_TRUE(tempDir().endsWith(QLatin1Char('/')));
    EXPECT_TRUE(QDir(tempDir()).exists());
}

TEST(TempFolder, IsThisProcesssOwnFolderInsideTheSystemsOne)
{
    // The program writes fixed names there (VOLK.GBK, the load files):
    // another process, or another user, must never share them.
    const QString propria = tempDir();
    EXPECT_NE(propria, withTrailingSeparator(QDir::tempPath()));
    EXPECT_EQ(QFileInfo(QDir::cleanPath(propria)).absolutePath(), QDir::cleanPath(QDir::tempPath()));
    EXPECT_EQ(QFileInfo(QDir::cleanPath(propria)).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                                                  | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());
    EXPECT_EQ(tempDir(), propria);

    // A new system folder (a test's own) gets a folder of its own in it.
    QTemporaryDir outro;
    const QByteArray antes = qgetenv("TMPDIR");
    qputenv("TMPDIR", outro.path().toLocal8Bit());
    const QString nova = tempDir();
    EXPECT_TRUE(nova.startsWith(withTrailingSeparator(outro.path()))) << nova.toStdString();
    EXPECT_TRUE(QDir(nova).exists());
    if (antes.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", antes);
    EXPECT_FALSE(tempDir().startsWith(withTrailingSeparator(outro.path())));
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

TEST_F(ProgramFolder, AnInstallSettingsFileThatCannotBeReadIsNoted)
{
    EXPECT_TRUE(installSettings().readable); // none: the defaults
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), dir.filePath(QString::fromLatin1(kInstallSettingsFile))));
    reloadInstallSettings();
    const InstallSettings s = installSettings();
    EXPECT_FALSE(s.readable);
    EXPECT_FALSE(s.readError.isEmpty());
    EXPECT_EQ(s.passPhrase, QString::fromLatin1(kDefaultPassPhrase));
    reloadInstallSettings();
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
