#include "MachineInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkInterface>
#include <QStorageInfo>
#include <QSysInfo>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

namespace platform {

namespace {

QByteArray readSmallFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

QString readLine(const QString &path)
{
    return QString::fromLatin1(readSmallFile(path)).trimmed();
}

// The value of the first "key : value" line of /proc/cpuinfo whose key is
// one of the given names.
QString cpuInfoValue(std::initializer_list<const char *> keys)
{
    const QList<QByteArray> lines = readSmallFile(QStringLiteral("/proc/cpuinfo")).split('\n');
    for (const QByteArray &line : lines) {
        const int colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray key = line.left(colon).trimmed();
        for (const char *k : keys)
            if (key == k)
                return QString::fromUtf8(line.mid(colon + 1)).trimmed();
    }
    return QString();
}

bool isPhysicalAdapter(const QString &name)
{
    return QFileInfo::exists(QStringLiteral("/sys/class/net/%1/device").arg(name));
}

bool isZeroMac(const QString &mac)
{
    for (QChar c : mac)
        if (c != u'0' && c != u':')
            return false;
    return true;
}

qint64 monotonicMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

ProbeResult classifyConnectError(int err)
{
    switch (err) {
    case 0:
        return ProbeResult::Connected;
    case ECONNREFUSED:
    case ECONNRESET:
        return ProbeResult::Refused;
    case ETIMEDOUT:
    case EINTR:
        return ProbeResult::TimedOut;
    case ENETUNREACH:
    case EHOSTUNREACH:
    case ENETDOWN:
    case EHOSTDOWN:
        return ProbeResult::Unreachable;
    default:
        return ProbeResult::Failed;
    }
}

// Closes the socket on every path out of the probe.
struct SocketGuard {
    int fd = -1;
    ~SocketGuard() { if (fd >= 0) ::close(fd); }
};

} // namespace

QString computerName()
{
    return QSysInfo::machineHostName();
}

QString operatingSystemName()
{
    QString name = QSysInfo::prettyProductName().trimmed();
    if (name.isEmpty())
        name = QSysInfo::kernelType();
    return name;
}

QString operatingSystemVersion()
{
    return QSysInfo::kernelVersion();
}

QString servicePack()
{
    return QStringLiteral("0.0");
}

qint64 totalMemoryKb()
{
    const QList<QByteArray> lines = readSmallFile(QStringLiteral("/proc/meminfo")).split('\n');
    for (const QByteArray &line : lines) {
        if (!line.startsWith("MemTotal:"))
            continue;
        QByteArray v = line.mid(9).trimmed();
        if (v.endsWith("kB"))
            v.chop(2);
        bool ok = false;
        const qint64 kb = v.trimmed().toLongLong(&ok);
        return ok ? kb : -1;
    }
    return -1;
}

qint64 totalDiskBytes()
{
    qint64 total = 0;
    bool found = false;
    const QDir blocks(QStringLiteral("/sys/block"));
    const QStringList names = blocks.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QString &name : names) {
        const QString base = blocks.filePath(name);
        // Only block devices backed by a device are disks; loop, RAM,
        // compressed-RAM, mapper and RAID devices have none.
        if (!QFileInfo::exists(base + QLatin1String("/device")))
            continue;
        // Optical drives are not disks (SCSI peripheral type 5).
        if (name.startsWith(QLatin1String("sr")) || readLine(base + QLatin1String("/device/type")) == QLatin1String("5"))
            continue;
        bool ok = false;
        const qint64 sectors = readLine(base + QLatin1String("/size")).toLongLong(&ok);
        if (!ok || sectors <= 0)
            continue;
        total += sectors * 512;   // the kernel counts 512-byte sectors whatever the disk's own
        found = true;
    }
    if (found)
        return total;
    const QStorageInfo root = QStorageInfo::root();
    return root.isValid() ? root.bytesTotal() : -1;
}

bool hasRemovableDrive()
{
    const QDir blocks(QStringLiteral("/sys/block"));
    const QStringList names = blocks.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
    for (const QString &name : names)
        if (readLine(blocks.filePath(name) + QLatin1String("/removable")) == QLatin1String("1"))
            return true;
    return false;
}

QString processorName()
{
    QString name = cpuInfoValue({"model name", "Processor", "cpu model", "Hardware", "cpu"});
    if (name.isEmpty())
        name = QSysInfo::currentCpuArchitecture();
    return name.simplified();
}

int processorMaxClockMhz()
{
    bool ok = false;
    const qint64 khz = readLine(QStringLiteral("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq")).toLongLong(&ok);
    if (ok && khz > 0)
        return int(khz / 1000);
    const double mhz = cpuInfoValue({"cpu MHz"}).toDouble(&ok);
    if (ok && mhz > 0)
        return int(std::lround(mhz));
    return 0;
}

NetworkAlive networkAlive()
{
    NetworkAlive alive;
    const QList<QNetworkInterface> all = QNetworkInterface::allInterfaces();
    alive.ok = true;
    for (const QNetworkInterface &ni : all) {
        const auto flags = ni.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning)
            || (flags & QNetworkInterface::IsLoopBack))
            continue;
        switch (ni.type()) {
        case QNetworkInterface::Loopback:
            break;
        case QNetworkInterface::Ppp:
        case QNetworkInterface::Slip:
        case QNetworkInterface::Phonet:
        case QNetworkInterface::Ieee80216:
        case QNetworkInterface::Virtual:   // tunnels: dial-up and VPN links
            alive.wan = true;
            break;
        default:
            alive.lan = true;
            break;
        }
    }
    return alive;
}

QString firstMacAddress()
{
    QList<QNetworkInterface> all = QNetworkInterface::allInterfaces();
    std::stable_sort(all.begin(), all.end(), [](const QNetworkInterface &a, const QNetworkInterface &b) {
        return a.index() < b.index();
    });
    QString other;
    for (const QNetworkInterface &ni : all) {
        if (ni.flags() & QNetworkInterface::IsLoopBack)
            continue;
        const QString mac = ni.hardwareAddress().toUpper();
        if (mac.isEmpty() || isZeroMac(mac))
            continue;
        if (isPhysicalAdapter(ni.name()))
            return mac;
        if (other.isEmpty())
            other = mac;
    }
    return other;
}

QString currentUserName()
{
    if (const passwd *pw = ::getpwuid(::geteuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty())
        name = qEnvironmentVariable("LOGNAME");
    return name;
}

bool databaseServerRunning(quint16 port, bool scanProcesses)
{
    if (scanProcesses) {
        static const char *const serverNames[] = {
            "firebird", "fbserver", "fbguard", "fb_smp_server", "fb_inet_server", "fbguardian",
        };
        const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString &pid : pids) {
            if (pid.isEmpty() || !pid.front().isDigit())
                continue;
            const QByteArray comm = readSmallFile(QStringLiteral("/proc/%1/comm").arg(pid)).trimmed();
            for (const char *n : serverNames)
                if (comm == n)
                    return true;
        }
    }
    return tcpProbe(QStringLiteral("127.0.0.1"), port, 500) == ProbeResult::Connected;
}

ProbeResult tcpProbe(const QString &ipv4Address, quint16 port, int timeoutMs)
{
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(port);
    const QByteArray addr = ipv4Address.trimmed().toLatin1();
    if (addr.isEmpty() || ::inet_pton(AF_INET, addr.constData(), &peer.sin_addr) != 1)
        return ProbeResult::Failed;

    SocketGuard sock;
    sock.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (sock.fd < 0)
        return ProbeResult::Failed;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    local.sin_port = 0;
    if (::bind(sock.fd, reinterpret_cast<const sockaddr *>(&local), sizeof local) != 0)
        return ProbeResult::Failed;
    const int fl = ::fcntl(sock.fd, F_GETFL, 0);
    if (fl < 0 || ::fcntl(sock.fd, F_SETFL, fl | O_NONBLOCK) != 0)
        return ProbeResult::Failed;

    int err = 0;
    if (::connect(sock.fd, reinterpret_cast<const sockaddr *>(&peer), sizeof peer) != 0) {
        if (errno != EINPROGRESS)
            return classifyConnectError(errno);
        // Wait for the outcome, counting the time from the attempt's start
        // so that interrupted waits do not stretch the limit.
        const qint64 start = monotonicMs();
        for (;;) {
            const qint64 left = qint64(timeoutMs) - (monotonicMs() - start);
            if (left <= 0)
                return ProbeResult::TimedOut;
            pollfd p{sock.fd, POLLOUT, 0};
            const int n = ::poll(&p, 1, int(left));
            if (n == 0)
                return ProbeResult::TimedOut;
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return ProbeResult::Failed;
            }
            break;
        }
        socklen_t len = sizeof err;
        if (::getsockopt(sock.fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0)
            return ProbeResult::Failed;
    }
    if (err != 0)
        return classifyConnectError(err);
    sockaddr_in got{};
    socklen_t gotLen = sizeof got;
    if (::getpeername(sock.fd, reinterpret_cast<sockaddr *>(&got), &gotLen) != 0)
        return ProbeResult::Failed;
    return ProbeResult::Connected;
}

} // namespace platform
