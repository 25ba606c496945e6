// Temporary folders, test databases and the private Firebird server.
#include "TestSupport.h"

#include "Folders.h"
#include "InstallSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QThread>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

extern char **environ;

namespace testsupport {

namespace {

const char *const kServerBinary = "/usr/sbin/firebird";
const char *const kSystemSecurityDb = "/var/lib/firebird/3.0/system/security3.fdb";
const char *const kSystemIntl = "/usr/lib/x86_64-linux-gnu/firebird/3.0/intl";

[[noreturn]] void fail(const QString &what)
{
    throw std::runtime_error(("test Firebird server: " + what).toStdString());
}

int freePort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t len = sizeof a;
    int port = 0;
    if (s >= 0 && ::bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0
        && ::getsockname(s, reinterpret_cast<sockaddr *>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    if (s >= 0)
        ::close(s);
    return port;
}

bool portAnswers(int port)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(quint16(port));
    const bool ok = ::connect(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

QString randomPassword()
{
    static const char alphabet[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString p;
    for (int i = 0; i < 20; ++i)
        p += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof alphabet - 1))]);
    return p;
}

void copyFile(const QString &from, const QString &to)
{
    QFile::remove(to);
    if (!QFile::copy(from, to))
        fail(QStringLiteral("cannot copy %1 to %2").arg(from, to));
    QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
}

// The character set library of the configuration this process started
// on, else the system's.
QString intlFolder()
{
    const QString own = qEnvironmentVariable("FIREBIRD") + QStringLiteral("/intl");
    return QFileInfo::exists(own + QStringLiteral("/libfbintl.so")) ? own : QString::fromLatin1(kSystemIntl);
}

bool copyOver(const QString &from, const QString &to)
{
    QFile::remove(to);
    return QFile::copy(from, to);
}

QString isqlBinary()
{
    for (const char *c : { "/usr/bin/isql-fb", "/usr/bin/isql" })
        if (QFileInfo(QString::fromLatin1(c)).isExecutable())
            return QString::fromLatin1(c);
    return QStringLiteral("isql-fb");
}

} // namespace

// ---- temporary folders and databases ----------------------------------------

TempDir::TempDir() : m_dir(QDir::tempPath() + QStringLiteral("/zarvo-test-XXXXXX")) {}

const char *engineName(Engine e)
{
    return e == Engine::Embedded ? "Embedded" : "Server";
}

ProgramFolder::ProgramFolder()
{
    EXPECT_TRUE(m_dir.isValid());
}

QString ProgramFolder::path() const
{
    return m_dir.path() + u'/';
}

void ProgramFolder::write(const QString &name, const QByteArray &bytes) const
{
    QFile f(m_dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
    f.write(bytes);
}

void ProgramFolder::copyDatabases(const QString &templates, const QString &to) const
{
    const QString into = to.isEmpty() ? path() : platform::withTrailingSeparator(to);
    const QString from = platform::withTrailingSeparator(templates);
    for (const char *name : {"VOLK.GDB", "VOLKH.GDB", "CEP.GDB"}) {
        const QString model = from + QLatin1String(name);
        ASSERT_TRUE(QFileInfo::exists(model)) << "the template " << name;
        const QString target = into + QLatin1String(name);
        QFile::remove(target);
        ASSERT_TRUE(QFile::copy(model, target)) << name;
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    }
}

void ProgramFolder::activate() const
{
    platform::setProgramDir(path());
    platform::reloadInstallSettings();
}

void ProgramFolder::deactivate()
{
    platform::setProgramDir(QString());
    platform::reloadInstallSettings();
}

void TestDatabase::configure(db::Database &db) const
{
    db.setDatabaseName(name);
    db.setUser(user);
    db.setPassword(password);
    db.setCharacterSet(QStringLiteral("WIN1252"));
}

QString TestDatabase::serviceHost() const
{
    return engine == Engine::Server ? FbServer::instance().host() : QString();
}

TestDatabase databaseAt(const QString &path, Engine engine)
{
    TestDatabase t;
    t.engine = engine;
    t.path = path;
    if (engine == Engine::Server) {
        FbServer &s = FbServer::instance();
        t.name = s.databaseName(path);
        t.user = s.user();
        t.password = s.password();
    } else {
        // The embedded engine checks no password; the name is who we are.
        t.name = path;
        t.user = QStringLiteral("SYSDBA");
    }
    return t;
}

TestDatabase createDatabase(const TempDir &dir, Engine engine, const QString &fileName)
{
    TestDatabase t = databaseAt(dir.filePath(fileName), engine);
    db::Database::createDatabase(t.name, t.user, t.password);
    return t;
}

// ---- the private server --------------------------------------------------

FbServer &FbServer::instance()
{
    static FbServer server;
    if (!server.running())
        server.start();
    return server;
}

FbServer::FbServer() = default;

FbServer::~FbServer()
{
    stop();
}

QString FbServer::host() const
{
    return QStringLiteral("127.0.0.1/%1").arg(m_port);
}

QString FbServer::folder() const
{
    return m_dir ? m_dir->path() : QString();
}

void FbServer::start()
{
    if (!m_dir) {
        m_dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/zarvo-fbserver-XXXXXX"));
        if (!m_dir->isValid())
            fail(QStringLiteral("cannot create its folder"));
        m_password = randomPassword();
        prepareFolder();
        setSysdbaPassword();
    }
    // The port is picked free just before the start; should another program
    // take it meanwhile, the server exits and another port is tried. A
    // server started again after kill() takes its old port first.
    for (int attempt = 0; attempt < 5; ++attempt)
        if (launch(attempt == 0 && m_port > 0 ? m_port : freePort()))
            return;
    fail(QStringLiteral("it did not start; see %1/server.out").arg(folder()));
}

bool usePrivateConfiguration(const QTemporaryDir &dir)
{
    const QString intl = intlFolder();
    QDir d(dir.path());
    if (!d.mkpath(QStringLiteral("intl")) || !d.mkpath(QStringLiteral("lock")))
        return false;
    for (const QString &f : {QStringLiteral("libfbintl.so"), QStringLiteral("fbintl.conf")})
        if (!copyOver(intl + u'/' + f, d.filePath(QStringLiteral("intl/") + f)))
            return false;
    const QString seguranca = d.filePath(QStringLiteral("security3.fdb"));
    if (!copyOver(QString::fromLatin1(kSystemSecurityDb), seguranca))
        return false;
    QFile::setPermissions(seguranca, QFile::ReadOwner | QFile::WriteOwner);
    QFile conf(d.filePath(QStringLiteral("firebird.conf")));
    if (!conf.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    conf.write(QStringLiteral("ServerMode = SuperClassic\nSecurityDatabase = %1\n").arg(seguranca).toUtf8());
    conf.close();
    qputenv("FIREBIRD", QFile::encodeName(dir.path()));
    qputenv("FIREBIRD_LOCK", QFile::encodeName(d.filePath(QStringLiteral("lock"))));
    return true;
}

void FbServer::prepareFolder()
{
    const QDir dir(folder());
    dir.mkpath(QStringLiteral("intl"));
    dir.mkpath(QStringLiteral("lock"));
    // The character set library must be a real file in the folder.
    const QString intl = intlFolder();
    for (const QString &f : { QStringLiteral("libfbintl.so"), QStringLiteral("fbintl.conf") })
        copyFile(intl + u'/' + f, dir.filePath(QStringLiteral("intl/") + f));
    QFile::setPermissions(dir.filePath(QStringLiteral("intl/libfbintl.so")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
}

void FbServer::setSysdbaPassword()
{
    // The SYSDBA password goes into the folder's own security database, set
    // by an embedded isql that runs on the folder's configuration (so the
    // system's security database is never touched). The password travels on
    // standard input, not on a command line.
    const QDir dir(folder());
    const QString secDb = dir.filePath(QStringLiteral("security3.fdb"));
    const bool copied = QFileInfo(QString::fromLatin1(kSystemSecurityDb)).isReadable();
    if (copied)
        copyFile(QString::fromLatin1(kSystemSecurityDb), secDb);

    QFile conf(dir.filePath(QStringLiteral("firebird.conf")));
    if (!conf.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail(QStringLiteral("cannot write firebird.conf"));
    conf.write(QStringLiteral("SecurityDatabase = %1\n").arg(secDb).toUtf8());
    conf.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), folder());
    env.insert(QStringLiteral("FIREBIRD_LOCK"), dir.filePath(QStringLiteral("lock")));
    QProcess isql;
    isql.setProcessEnvironment(env);
    isql.setProcessChannelMode(QProcess::MergedChannels);
    QStringList args{ QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-user"), QStringLiteral("SYSDBA") };
    QString sql;
    if (copied)
        args << secDb;
    else
        sql = QStringLiteral("CREATE DATABASE '%1';\n").arg(secDb);
    sql += QStringLiteral("CREATE OR ALTER USER SYSDBA PASSWORD '%1' USING PLUGIN Srp;\nCOMMIT;\n").arg(m_password);
    isql.start(isqlBinary(), args);
    if (!isql.waitForStarted(10000))
        fail(QStringLiteral("cannot run isql"));
    isql.write(sql.toUtf8());
    isql.closeWriteChannel();
    isql.waitForFinished(60000);
    QString out = QString::fromLocal8Bit(isql.readAll());
    if (isql.exitStatus() != QProcess::NormalExit || isql.exitCode() != 0)
        fail(QStringLiteral("setting the SYSDBA password failed: %1").arg(out.replace(m_password, QStringLiteral("***"))));
}

bool FbServer::launch(int port)
{
    const QDir dir(folder());
    m_port = port;
    if (m_port <= 0)
        fail(QStringLiteral("no free port"));
    QFile conf(dir.filePath(QStringLiteral("firebird.conf")));
    if (!conf.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail(QStringLiteral("cannot write firebird.conf"));
    conf.write(QStringLiteral("# private server of a test run\n"
                              "RemoteServicePort = %1\n"
                              "RemoteBindAddress = 127.0.0.1\n"
                              "SecurityDatabase = %2\n"
                              "ServerMode = Super\n")
                   .arg(m_port)
                   .arg(dir.filePath(QStringLiteral("security3.fdb")))
                   .toUtf8());
    conf.close();

    // Everything the child needs is built before fork: after it only
    // async-signal-safe calls are made.
    std::vector<std::string> envStrings;
    for (char **e = environ; *e; ++e) {
        if (std::strncmp(*e, "FIREBIRD=", 9) == 0 || std::strncmp(*e, "FIREBIRD_LOCK=", 14) == 0)
            continue;
        envStrings.emplace_back(*e);
    }
    envStrings.push_back("FIREBIRD=" + folder().toStdString());
    envStrings.push_back("FIREBIRD_LOCK=" + dir.filePath(QStringLiteral("lock")).toStdString());
    std::vector<char *> envp;
    for (std::string &s : envStrings)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    std::string binary = kServerBinary;
    char *argv[] = { binary.data(), nullptr };
    const std::string outFile = dir.filePath(QStringLiteral("server.out")).toStdString();
    const pid_t parent = ::getpid();

    const pid_t pid = ::fork();
    if (pid < 0)
        fail(QStringLiteral("fork failed"));
    if (pid == 0) {
        ::setsid();
        // Should the test program die without stopping it, the server goes too.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)
            ::_exit(1);
        const int fd = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd >= 0) {
            ::dup2(fd, 1);
            ::dup2(fd, 2);
            ::close(fd);
        }
        const int devnull = ::open("/dev/null", O_RDONLY);
        if (devnull >= 0) {
            ::dup2(devnull, 0);
            ::close(devnull);
        }
        ::execve(argv[0], argv, envp.data());
        ::_exit(127);
    }
    m_pid = pid;

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            m_pid = 0;
            return false;
        }
        if (portAnswers(m_port))
            return true;
        QThread::msleep(20);
    }
    stop();
    return false;
}

void FbServer::kill()
{
    if (m_pid <= 0)
        return;
    const pid_t pid = pid_t(m_pid);
    m_pid = 0;
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

void FbServer::stop()
{
    if (m_pid <= 0)
        return;
    const pid_t pid = pid_t(m_pid);
    m_pid = 0;
    ::kill(pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
        QThread::msleep(10);
    }
    // Run as root, the server writes the system's Firebird log as root; the
    // file goes back to the log folder's owner so that the system's own
    // server can still write it.
    if (::geteuid() == 0) {
        const char *log = "/var/log/firebird/firebird3.0.log";
        struct stat logStat {}, dirStat {};
        if (::stat(log, &logStat) == 0 && logStat.st_uid == 0
            && ::stat("/var/log/firebird", &dirStat) == 0 && dirStat.st_uid != 0)
            (void)!::chown(log, dirStat.st_uid, dirStat.st_gid);
    }
}

} // namespace testsupport
