#include "StationKey.h"

#include "InstallSettings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <cstring>

#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

namespace platform {

namespace {

// The UUID of the block device that holds "/", when udev lists it.
QString rootFileSystemUuid()
{
    struct stat st {};
    if (::stat("/", &st) != 0)
        return {};
    const QDir byUuid(QStringLiteral("/dev/disk/by-uuid"));
    const QStringList names = byUuid.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        struct stat dev {};
        const QByteArray path = QFile::encodeName(byUuid.filePath(name));
        if (::stat(path.constData(), &dev) == 0 && S_ISBLK(dev.st_mode) && dev.st_rdev == st.st_dev)
            return name.toLower();
    }
    return {};
}

// The file system id of "/" (ext4 and xfs derive it from their UUID).
QString rootFileSystemId()
{
    struct statfs fs {};
    if (::statfs("/", &fs) != 0)
        return {};
    int words[2];
    static_assert(sizeof(words) == sizeof(fs.f_fsid));
    std::memcpy(words, &fs.f_fsid, sizeof(words));
    if (words[0] == 0 && words[1] == 0)
        return {};
    return QStringLiteral("%1%2").arg(unsigned(words[0]), 8, 16, QLatin1Char('0'))
                                 .arg(unsigned(words[1]), 8, 16, QLatin1Char('0'));
}

QString machineId()
{
    QFile f(QStringLiteral("/etc/machine-id"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readAll()).trimmed();
}

} // namespace

QString machineStationKey()
{
    QString source = rootFileSystemUuid();
    if (source.isEmpty())
        source = rootFileSystemId();
    if (source.isEmpty())
        source = machineId();
    if (source.isEmpty())
        return {};
    // A volume serial is 32 bits: the first four bytes of a digest of the id.
    const QByteArray digest = QCryptographicHash::hash(source.toLatin1(), QCryptographicHash::Md5);
    return QString::fromLatin1(digest.left(4).toHex()).toUpper();
}

QString stationKey()
{
    const QString configured = installSettings().stationKey;
    return configured.isEmpty() ? machineStationKey() : configured;
}

} // namespace platform
