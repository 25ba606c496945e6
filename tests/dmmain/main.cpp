// The main() of the main data module's tests. The server station makes sure
// of the database account through the local services, which write the
// security database of the embedded engine's configuration; so this program
// runs on a configuration of its own (a copy of the shared one with its own
// security database and lock folder) and never touches the system's.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

bool copia(const QString &de, const QString &para)
{
    QFile::remove(para);
    return QFile::copy(de, para);
}

bool preparaConfiguracao(const QTemporaryDir &dir)
{
    const QString sistema = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0/intl");
    const QString proprio = qEnvironmentVariable("FIREBIRD") + QStringLiteral("/intl");
    const QString intl = QFileInfo::exists(proprio + QStringLiteral("/libfbintl.so")) ? proprio : sistema;
    QDir d(dir.path());
    if (!d.mkpath(QStringLiteral("intl")) || !d.mkpath(QStringLiteral("lock")))
        return false;
    for (const QString &f : {QStringLiteral("libfbintl.so"), QStringLiteral("fbintl.conf")})
        if (!copia(intl + u'/' + f, d.filePath(QStringLiteral("intl/") + f)))
            return false;
    const QString seguranca = d.filePath(QStringLiteral("security3.fdb"));
    if (!copia(QStringLiteral("/var/lib/firebird/3.0/system/security3.fdb"), seguranca))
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

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir configuracao(QDir::tempPath() + QStringLiteral("/zarvo-dmmain-fb-XXXXXX"));
    if (!configuracao.isValid() || !preparaConfiguracao(configuracao)) {
        std::fprintf(stderr, "dmmain tests: cannot prepare the private Firebird configuration\n");
        return 1;
    }
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
