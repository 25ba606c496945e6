#include "SelfReplace.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

bool isReadOnly(const QString &file)
{
    return !(QFile::permissions(file) & QFileDevice::WriteOwner);
}

bool clearReadOnly(const QString &file)
{
    // Toggles the bit as the system toggles the attribute.
    const QFileDevice::Permissions p = QFile::permissions(file);
    if (!(p & QFileDevice::WriteOwner))
        QFile::setPermissions(file, p | QFileDevice::WriteOwner);
    // A read-only medium keeps the bit or refuses every write.
    return !isReadOnly(file) && QFileInfo(file).isWritable();
}

QString relocationTarget(const QString &programFile)
{
    const QString name = QFileInfo(programFile).fileName();
    return QDir::homePath() + u'/' + name + u'/' + name;
}

bool startProgram(const QString &programFile, const QStringList &arguments)
{
    // As the shell starts a program: on its own, with no console. Streams
    // inherited from this process could be pipes that nobody reads once it
    // ends, and a write to them would kill the new program.
    QProcess p;
    p.setProgram(programFile);
    p.setArguments(arguments);
    p.setWorkingDirectory(QFileInfo(programFile).absolutePath());
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    return p.startDetached();
}

bool writeProgramFile(const QString &target, const QByteArray &content, const QString &permissionsOf)
{
    QSaveFile f(target);
    // The folder may refuse the work file while the name itself is writable.
    f.setDirectWriteFallback(true);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(content) != content.size())
        return false;
    if (!f.commit())
        return false;
    QFileDevice::Permissions p = QFile::permissions(permissionsOf);
    p |= QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    return QFile::setPermissions(target, p);
}

bool fileBusy(const QString &file)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return false;
    }
    return errno == ETXTBSY;
}

bool deleteWhenFree(const QString &file, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (QFileInfo::exists(file) || QFileInfo(file).isSymLink()) {
        // A read-only file cannot be tested for the program that holds it.
        if (isReadOnly(file))
            clearReadOnly(file);
        if (!fileBusy(file) && QFile::remove(file))
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(10);
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
    }
    return true;
}

} // namespace platform
