// The main() of the start's tests. A server station makes sure of the
// database account through the local services, which write the security
// database of the embedded engine's configuration; so this program (and
// every program it starts) runs on a configuration of its own: a copy of
// the shared one with its own security database and lock folder.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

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

// The offscreen platform notes every fixed-size dialog; nothing to see.
QtMessageHandler padrao = nullptr;

void Filtra(QtMsgType tipo, const QMessageLogContext &contexto, const QString &texto)
{
    if (texto.contains(QLatin1String("propagateSizeHints")))
        return;
    if (padrao)
        padrao(tipo, contexto, texto);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir configuracao(QDir::tempPath() + QStringLiteral("/zarvo-start-fb-XXXXXX"));
    if (!configuracao.isValid() || !preparaConfiguracao(configuracao)) {
        std::fprintf(stderr, "start tests: cannot prepare the private Firebird configuration\n");
        return 1;
    }
    padrao = qInstallMessageHandler(Filtra);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
