// The machine inventory on this station and the reachability probe, on the
// loopback address only.
#include "uComputador.h"

#include "platform/Folders.h"
#include "platform/InstallSettings.h"
#include "platform/MachineInfo.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A program folder whose INSTALACAO.INI points the probe at the loopback
// address, so that the inventory never leaves this machine.
class LoopbackInstallation : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QFile ini(dir.filePath(QStringLiteral("INSTALACAO.INI")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Rede]\r\nEnderecoTesteInternet=127.0.0.1\r\n");
        ini.close();
        platform::setProgramDir(dir.path());
        platform::reloadInstallSettings();
    }
    void TearDown() override
    {
        platform::setProgramDir(QString());
        platform::reloadInstallSettings();
    }
    QTemporaryDir dir;
};

// A loopback port on which nothing listens.
quint16 closedPort()
{
    QTcpServer s;
    EXPECT_TRUE(s.listen(QHostAddress::LocalHost, 0));
    const quint16 port = s.serverPort();
    s.close();
    return port;
}

bool matches(const QString &text, const char *pattern)
{
    return QRegularExpression(QLatin1String(pattern)).match(text).hasMatch();
}

} // namespace

TEST(FormataMilhar, GroupsOfThreeFromTheRight)
{
    const struct {
        const char *in, *out;
    } cases[] = {
        {"1048576", "1.048.576"}, {"123456", "123.456"}, {"1234", "1.234"}, {"123", "123"}, {"1", "1"},
        {"120000000000", "120.000.000.000"}, {"", ""}, {"   ", "   "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormataMilhar(QLatin1String(c.in)), QLatin1String(c.out)) << c.in;
}

TEST_F(LoopbackInstallation, InventoryOfThisStationHasEveryRequiredField)
{
    EXPECT_EQ(probeHostSetting(), QStringLiteral("127.0.0.1"));
    TComputador c;
    c.statusmov = QStringLiteral("X");   // cleared by the inventory
    c.nu_arq_atua_viaweb = QStringLiteral("9");
    ObtemDadosComputador(c);

    const struct {
        const char *name;
        const QString &value;
    } required[] = {
        {"no_computador", c.no_computador}, {"no_sist_oper", c.no_sist_oper}, {"nu_serv_pack", c.nu_serv_pack},
        {"nu_memoria", c.nu_memoria},       {"nu_versao", c.nu_versao},       {"nu_hd", c.nu_hd},
        {"in_cd", c.in_cd},                 {"tp_cpu", c.tp_cpu},             {"in_impressora", c.in_impressora},
        {"in_internet", c.in_internet},     {"no_usu_comp", c.no_usu_comp},   {"banco", c.banco},
        {"data_atu", c.data_atu},
    };
    for (const auto &r : required)
        EXPECT_FALSE(r.value.trimmed().isEmpty()) << r.name;

    EXPECT_TRUE(matches(c.nu_memoria, "^\\d{1,3}(\\.\\d{3})*$")) << c.nu_memoria.toStdString();
    EXPECT_TRUE(matches(c.nu_hd, "^\\d{1,3}(\\.\\d{3})*$")) << c.nu_hd.toStdString();
    EXPECT_TRUE(c.in_cd == QStringLiteral("SIM") || c.in_cd == QStringLiteral("NÃO"));
    EXPECT_TRUE(c.in_impressora == QStringLiteral("SIM") || c.in_impressora == QStringLiteral("NÃO"));
    EXPECT_TRUE(c.banco == QStringLiteral("F") || c.banco == QStringLiteral("I"));
    // 127.0.x.y refuses: the station counts as connected.
    EXPECT_EQ(c.in_internet, QStringLiteral("CONECTADA"));
    EXPECT_EQ(c.data_atu, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(c.tp_cpu, c.tp_cpu.trimmed());
    if (!c.tp_clock.isEmpty()) {
        EXPECT_TRUE(matches(c.tp_clock, "^\\d+$"));
    }
    if (!c.nu_mac.isEmpty()) {
        EXPECT_TRUE(matches(c.nu_mac, "^[0-9A-F]{2}(:[0-9A-F]{2}){5}$")) << c.nu_mac.toStdString();
    }
    EXPECT_TRUE(c.tp_rede.isEmpty() || c.tp_rede == QStringLiteral("LAN") || c.tp_rede == QStringLiteral("WAN")
                || c.tp_rede == QStringLiteral("LAN/WAN"));
    // Left to the manager-row writer.
    EXPECT_TRUE(c.statusmov.isEmpty());
    EXPECT_TRUE(c.nu_arq_atua_viaweb.isEmpty());
}

TEST(ProbeAddress, ModeKeepsTheLeadingNumbers)
{
    const struct {
        int mode;
        int kept;
    } cases[] = {{1, 0}, {2, 1}, {3, 2}, {4, 3}};
    for (const auto &c : cases) {
        for (int round = 0; round < 200; ++round) {
            const QStringList parts = probeAddress(QStringLiteral("200.160.2.3"), c.mode).split(u'.');
            ASSERT_EQ(parts.size(), 4);
            const QStringList original = {QStringLiteral("200"), QStringLiteral("160"), QStringLiteral("2"),
                                          QStringLiteral("3")};
            for (int i = 0; i < c.kept; ++i)
                EXPECT_EQ(parts[i], original[i]) << "mode " << c.mode;
            for (int i = c.kept; i < 4; ++i) {
                const int n = parts[i].toInt();
                EXPECT_GE(n, 1);
                EXPECT_LE(n, 254);
            }
        }
    }
    for (int mode : {0, 5, -1, 99})
        EXPECT_EQ(probeAddress(QStringLiteral("200.160.2.3"), mode), QStringLiteral("200.160.2.3"));
}

TEST(TestaConexaoTcp, LoopbackAnswersCountAsConnected)
{
    // Refused: nothing listens on the port.
    EXPECT_TRUE(TestaConexaoTcp(QStringLiteral("127.0.0.1"), closedPort(), 1000, 0));
    EXPECT_EQ(platform::tcpProbe(QStringLiteral("127.0.0.1"), closedPort(), 1000), platform::ProbeResult::Refused);

    // Accepted.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    EXPECT_TRUE(TestaConexaoTcp(QStringLiteral("127.0.0.1"), server.serverPort(), 1000, 0));
    EXPECT_EQ(platform::tcpProbe(QStringLiteral("127.0.0.1"), server.serverPort(), 1000),
              platform::ProbeResult::Connected);

    // The inventory's own mode on a loopback address stays on loopback.
    EXPECT_TRUE(TestaConexaoTcp(QStringLiteral("127.0.0.1"), closedPort(), 1000, kModoEnderecoTeste));
}

TEST(TestaConexaoTcp, NoAnswerWithinTheLimitCountsAsConnected)
{
    // A listener whose accept queue is full drops further connection
    // attempts without an answer.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(fd, 0), 0);
    socklen_t len = sizeof a;
    ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len), 0);
    const quint16 port = ntohs(a.sin_port);
    // Fill the queue: every connection made stays queued, as nothing
    // accepts, until one attempt gets no answer.
    platform::ProbeResult last = platform::ProbeResult::Connected;
    for (int i = 0; i < 8 && last == platform::ProbeResult::Connected; ++i)
        last = platform::tcpProbe(QStringLiteral("127.0.0.1"), port, 300);
    QElapsedTimer t;
    t.start();
    const bool connected = TestaConexaoTcp(QStringLiteral("127.0.0.1"), port, 300, 0);
    const qint64 waited = t.elapsed();
    ::close(fd);
    if (last != platform::ProbeResult::TimedOut)
        GTEST_SKIP() << "this kernel answers connections beyond the accept queue";
    EXPECT_TRUE(connected);
    // The limit, not the system's own connection time-out, ends the wait.
    EXPECT_LT(waited, 5000);
}

TEST(TestaConexaoTcp, SocketFailuresCountAsNotConnected)
{
    for (const char *addr : {"", "not-an-address", "300.1.1.1", "1.2.3"})
        EXPECT_FALSE(TestaConexaoTcp(QLatin1String(addr), 80, 200, 0)) << addr;
    EXPECT_EQ(platform::tcpProbe(QStringLiteral("not-an-address"), 80, 200), platform::ProbeResult::Failed);
}

TEST(EstadoServidorBanco, PortOfTheServerOnThisStation)
{
    const QString s = EstadoServidorBanco();
    EXPECT_TRUE(s == QStringLiteral("F") || s == QStringLiteral("I"));

    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    const quint16 port = server.serverPort();
    EXPECT_TRUE(platform::databaseServerRunning(port, false));
    server.close();
    EXPECT_FALSE(platform::databaseServerRunning(port, false));
}
