#include "Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QTemporaryDir>

#include <memory>

namespace platform {

namespace {

QMutex g_mutex;
QString g_override;

QString executableDir()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Without an application object (the library before its host made one,
    // command-line tools) the kernel still knows the host program's file.
    const QFileInfo exe(QStringLiteral("/proc/self/exe"));
    const QString target = exe.symLinkTarget();
    return target.isEmpty() ? QDir::currentPath() : QFileInfo(target).absolutePath();
}

} // namespace

QString withTrailingSeparator(const QString &dir)
{
    QString d = QDir::cleanPath(dir);
    if (!d.endsWith(QLatin1Char('/')))
        d += QLatin1Char('/');
    return d;
}

QString programDir()
{
    {
        QMutexLocker lock(&g_mutex);
        if (!g_override.isEmpty())
            return g_override;
    }
    return withTrailingSeparator(executableDir());
}

void setProgramDir(const QString &dir)
{
    QMutexLocker lock(&g_mutex);
    g_override = dir.isEmpty() ? QString() : withTrailingSeparator(QDir(dir).absolutePath());
}

QString tempDir()
{
    static QMutex mutex;
    static std::unique_ptr<QTemporaryDir> propria;
    static QString base;
    QMutexLocker lock(&mutex);
    const QString sistema = QDir::tempPath();
    // Made again when the system's folder changed or the folder went away.
    if (!propria || base != sistema || !QFileInfo(propria->path()).isDir()) {
        propria = std::make_unique<QTemporaryDir>(sistema + QStringLiteral("/zarvo-XXXXXX"));
        base = sistema;
        if (!propria->isValid()) {
            propria.reset();
            return withTrailingSeparator(sistema);
        }
    }
    return withTrailingSeparator(propria->path());
}

} // namespace platform
