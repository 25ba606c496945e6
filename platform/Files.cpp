#include "Files.h"

#include <QFile>
#include <QThread>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool replaceFile(const QString &workFile, const QString &target)
{
    return std::rename(QFile::encodeName(workFile).constData(),
                       QFile::encodeName(target).constData()) == 0;
}

PrivateFiles::PrivateFiles() : m_previous(::umask(S_IRWXG | S_IRWXO)) {}

PrivateFiles::~PrivateFiles() { ::umask(mode_t(m_previous)); }

QFileDevice::Permissions newFilePermissions()
{
    const mode_t mascara = ::umask(S_IRWXG | S_IRWXO);
    ::umask(mascara);
    const mode_t modo = 0666 & ~mascara;
    QFileDevice::Permissions p;
    if (modo & S_IRUSR)
        p |= QFileDevice::ReadOwner | QFileDevice::ReadUser;
    if (modo & S_IWUSR)
        p |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    if (modo & S_IRGRP)
        p |= QFileDevice::ReadGroup;
    if (modo & S_IWGRP)
        p |= QFileDevice::WriteGroup;
    if (modo & S_IROTH)
        p |= QFileDevice::ReadOther;
    if (modo & S_IWOTH)
        p |= QFileDevice::WriteOther;
    return p;
}

QFileDevice::Permissions ordinaryFilePermissions()
{
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser
           | QFileDevice::ReadGroup | QFileDevice::ReadOther;
}

QFileDevice::Permissions ordinaryFolderPermissions()
{
    return ordinaryFilePermissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup
           | QFileDevice::ExeOther;
}

RunLock::RunLock(const QString &path) : m_path(path) {}

RunLock::~RunLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool RunLock::tryLock()
{
    if (m_fd >= 0)
        return true;
    const QByteArray nome = QFile::encodeName(m_path);
    const int fd = ::open(nome.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // Made under the private guard, the file would shut out the station's
    // other users: it keeps the mode of an ordinary file.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 0777) != 0644)
        ::fchmod(fd, 0644);
    // Someone only looking holds it shared for an instant.
    for (int tentativa = 0; tentativa < 50; ++tentativa) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            m_fd = fd;
            return true;
        }
        if (errno != EWOULDBLOCK && errno != EINTR)
            break;
        QThread::msleep(10);
    }
    ::close(fd);
    return false;
}

bool RunLock::heldElsewhere(const QString &path)
{
    const QByteArray nome = QFile::encodeName(path);
    const int fd = ::open(nome.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int r;
    do
        r = ::flock(fd, LOCK_SH | LOCK_NB);
    while (r != 0 && errno == EINTR);
    const bool preso = r != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return preso;
}

} // namespace platform
