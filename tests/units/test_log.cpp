// The error log and the script runner.
#include "uLogErro.h"

#include "ProgramFolder.h"
#include "platform/QtPrint.h"

#include <QDate>
#include <QDir>
#include <QRegularExpression>

namespace {

class ErrorLog : public ProgramFolder {
protected:
    QString log() const { return path(QStringLiteral("zarvo_erro.log")); }

    // The log with every date line set to the golden file's date, after
    // checking that each has the "dd/mm/yyyy - hh:nn:ss" form.
    QByteArray logWithFixedDates(int expectedEntries) const
    {
        QByteArray bytes = read(log());
        static const QRegularExpression date(
            QStringLiteral("\r\n\\d\\d/\\d\\d/\\d{4} - \\d\\d:\\d\\d:\\d\\d\r\nVers\u00e3o: "));
        QString text = QString::fromLatin1(bytes);
        int found = 0;
        for (auto it = date.globalMatch(text); it.hasNext(); it.next())
            ++found;
        EXPECT_EQ(found, expectedEntries);
        text.replace(date, QStringLiteral("\r\n05/03/2015 - 14:07:09\r\nVers\u00e3o: "));
        return text.toLatin1();
    }
};

} // namespace

TEST_F(ErrorLog, EntriesMatchTheGoldenFileByteForByte)
{
    ASSERT_FALSE(QFile::exists(log()));
    GravaLogErro(QStringLiteral("uDmHistorico - FechaCompetencia - 001 - Erro ao recriar índices"));
    GravaLogErro(QString());
    GravaLogErroSql(QStringLiteral("uAtualizaBases 3203  "), QStringLiteral("ATUALIZA.SQL"),
                    QStringLiteral("Tabela inexistente"),
                    QStringLiteral("update lprax004\r\nset statusmov = '1'"));
    EXPECT_EQ(logWithFixedDates(3), read(QStringLiteral(ZARVO_FIXTURES_DIR "/log/zarvo_erro.log")));
}

TEST_F(ErrorLog, DateLineIsTodayAndVersionIsOneByteAnsi)
{
    GravaLogErro(QStringLiteral("x"));
    const QByteArray bytes = read(log());
    const QByteArray today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")).toLatin1();
    EXPECT_TRUE(bytes.startsWith("\r\n" + today + " - ")) << bytes.left(30).toStdString();
    EXPECT_TRUE(bytes.contains("\r\nVers\xE3o: 3.1.70\r\nx\r\n\r\n" + QByteArray(88, '=') + "\r\n"));
}

TEST_F(ErrorLog, AppendsToWhatIsThere)
{
    write(log(), "earlier entries\r\n");
    GravaLogErro(QStringLiteral("a"));
    GravaLogErro(QStringLiteral("b"));
    const QByteArray bytes = read(log());
    EXPECT_TRUE(bytes.startsWith("earlier entries\r\n\r\n"));
    EXPECT_EQ(bytes.count(QByteArray(88, '=')), 2);
    EXPECT_LT(bytes.indexOf("\r\na\r\n"), bytes.indexOf("\r\nb\r\n"));
}

TEST_F(ErrorLog, LineBreaksInsideMessagesBecomeCrLf)
{
    // The server's texts break their lines with a bare LF; older messages
    // with a bare CR. The log keeps CR LF throughout.
    const struct {
        QString message;
        QByteArray written;
    } cases[] = {
        {QStringLiteral("Dynamic SQL Error\nSQL error code = -204\nTable unknown"),
         "Dynamic SQL Error\r\nSQL error code = -204\r\nTable unknown"},
        {QStringLiteral("ATEN\u00c7\u00c3O : \rCPF inv\u00e1lido."), "ATEN\xC7\xC3O : \r\nCPF inv\xE1lido."},
        {QStringLiteral("a\r\nb"), "a\r\nb"},
        {QStringLiteral("a\n\rb\n"), "a\r\n\r\nb\r\n"},
        {QStringLiteral("\r\r\n\n"), "\r\n\r\n\r\n"},
    };
    for (const auto &c : cases) {
        QFile::remove(log());
        GravaLogErro(c.message);
        const QByteArray bytes = read(log());
        EXPECT_TRUE(bytes.contains("3.1.70\r\n" + c.written + "\r\n\r\n====")) << bytes.toStdString();
    }

    QFile::remove(log());
    GravaLogErro(QStringLiteral("um\ndois\rtr\u00eas"));
    GravaLogErroSql(QStringLiteral("uAtualizaBases 3203  "), QStringLiteral("ATUALIZA.SQL"),
                    QStringLiteral("lock conflict\ndeadlock"),
                    QStringLiteral("update lprax004\nset statusmov = '1'\rwhere volk = :volk"));
    const QByteArray bytes = read(log());
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    EXPECT_EQ(bytes.count('\r'), bytes.count("\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nSQL: update lprax004\r\nset statusmov = '1'\r\nwhere volk = :volk\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nMensagem: lock conflict\r\ndeadlock\r\n"));
}

TEST_F(ErrorLog, UnwritableLogIsSkippedQuietly)
{
    // A folder in the log's place, and a program folder that does not exist.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("zarvo_erro.log")));
    GravaLogErro(QStringLiteral("lost"));
    GravaLogErroSql(QStringLiteral("u"), QStringLiteral("f"), QStringLiteral("e"), QStringLiteral("s"));
    platform::setProgramDir(path(QStringLiteral("missing/folder")));
    GravaLogErro(QStringLiteral("lost"));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("missing"))));
}

TEST_F(ErrorLog, ScriptHoldsTheSecondLineOnlyWhenNotBlank)
{
    // The script copies itself ($0) so that its lines can be read after it
    // is deleted; it runs in the program folder.
    const QString copy = QStringLiteral("cat \"$0\" > copia.txt");
    const struct {
        QString second;
        QByteArray expected;
    } cases[] = {
        {QString(), copy.toLatin1() + "\n"},
        {QStringLiteral("   \t "), copy.toLatin1() + "\n"},
        {QStringLiteral("echo feito >> copia.txt"), copy.toLatin1() + "\necho feito >> copia.txt\nfeito\n"},
    };
    for (const auto &c : cases) {
        QFile::remove(path(QStringLiteral("copia.txt")));
        EXPECT_TRUE(ExecutaBat(copy, c.second));
        EXPECT_EQ(read(path(QStringLiteral("copia.txt"))), c.expected) << c.second.toStdString();
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("zarvo.sh"))));
    }
}

TEST_F(ErrorLog, ScriptIsDeletedAlsoWhenItFails)
{
    EXPECT_TRUE(ExecutaBat(QStringLiteral("exit 7"), QString()));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("zarvo.sh"))));
    platform::setProgramDir(path(QStringLiteral("missing")));
    EXPECT_FALSE(ExecutaBat(QStringLiteral("true"), QString()));
}

TEST_F(ErrorLog, ProcessRunnerReturnsExitCodeOrMinusOne)
{
    const struct {
        QString command;
        QString folder;
        int expected;
    } cases[] = {
        {QStringLiteral("/nonexistent/program arg"), dir.path(), -1},
        {QStringLiteral("zarvo-no-such-command"), dir.path(), -1},
        {QString(), dir.path(), -1},
        {QStringLiteral("/bin/sh -c \"exit 3\""), dir.path(), 3},
        {QStringLiteral("/bin/sh -c \"kill -9 $$\""), dir.path(), -1},
        {QStringLiteral("/bin/sh -c true"), path(QStringLiteral("missing")), -1},
        {QStringLiteral("/bin/sh -c \"pwd > onde.txt\""), dir.path(), 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ExecutaProcessoEspera(c.command, c.folder, 0), c.expected) << c.command.toStdString();
    EXPECT_EQ(read(path(QStringLiteral("onde.txt"))).trimmed(),
              QDir(dir.path()).canonicalPath().toLocal8Bit());
}
