#include "Folders.h"

#include "Files.h"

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

namespace {
const QString kPrefixoTemp = QStringLiteral("zarvo-");
// The lock a process holds in its own work folder.
const QString kVivo = QStringLiteral(".viva");

struct TempPropria {
    std::unique_ptr<QTemporaryDir> pasta;
    std::unique_ptr<RunLock> viva;
    ~TempPropria()
    {
        viva.reset();
        pasta.reset();
    }
};
} // namespace

QString tempDir()
{
    static QMutex mutex;
    static TempPropria propria;
    static QString base;
    QMutexLocker lock(&mutex);
    const QString sistema = QDir::tempPath();
    // Made again when the system's folder changed or the folder went away.
    if (!propria.pasta || base != sistema || !QFileInfo(propria.pasta->path()).isDir()) {
        propria.viva.reset();
        propria.pasta = std::make_unique<QTemporaryDir>(sistema + QLatin1Char('/') + kPrefixoTemp + QStringLiteral("XXXXXX"));
        base = sistema;
        if (!propria.pasta->isValid()) {
            propria.pasta.reset();
            return withTrailingSeparator(sistema);
        }
        propria.viva = std::make_unique<RunLock>(propria.pasta->filePath(kVivo));
        propria.viva->tryLock();
    }
    return withTrailingSeparator(propria.pasta->path());
}

void removeDeadTempDirs()
{
    // Made first, so that this process's own folder is held.
    const QString propria = QDir(tempDir()).absolutePath();
    const QDir sistema(QDir::tempPath());
    const QStringList nomes = sistema.entryList({kPrefixoTemp + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &n : nomes) {
        const QString caminho = sistema.filePath(n);
        if (n.size() != kPrefixoTemp.size() + 6 || QDir(caminho).absolutePath() == propria)
            continue;
        const QFileInfo info(caminho);
        if (!info.isDir() || info.isSymLink() || info.ownerId() != QFileInfo(propria).ownerId())
            continue;
        // Only a folder made by a process that held its lock: one of an
        // older program says nothing of its maker.
        const QString trava = caminho + QLatin1Char('/') + kVivo;
        if (!QFileInfo::exists(trava) || RunLock::heldElsewhere(trava))
            continue;
        QDir(caminho).removeRecursively();
    }
}

} // namespace platform
