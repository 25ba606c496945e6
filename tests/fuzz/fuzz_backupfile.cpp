// The movement archive reader fed any bytes: read from memory, restored into
// a scratch folder that is emptied after every input, once by file part and
// once with the stored paths kept. The folder holds one file of the user's
// before each run. Besides the sanitizers' findings, it stops on a refused
// archive that left a file behind or did not give the user's file back as it
// was, and on anything written next to the target folder.
#include "uBackupFile.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const QString &scratch()
{
    static QTemporaryDir *dir = new QTemporaryDir(); // lives for the whole run
    static const QString path = dir->path();
    return path;
}

const QString kUsers = QStringLiteral("keep.txt");
const QByteArray kUsersBytes = "the user's own copy";

// Every file under the folder, as paths relative to it.
QStringList files(const QString &folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(folder).relativeFilePath(it.next());
    return out;
}

bool usersFileIntact(const QString &folder)
{
    QFile f(folder + QLatin1Char('/') + kUsers);
    return f.open(QIODevice::ReadOnly) && f.readAll() == kUsersBytes;
}

[[noreturn]] void stop(const char *why)
{
    std::fprintf(stderr, "fuzz_backupfile: %s\n", why);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString base = scratch();
    const QString target = base + QStringLiteral("/t");
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer source(&bytes);
    source.open(QIODevice::ReadOnly);

    for (const bool fullPath : {false, true}) {
        source.seek(0);
        QDir().mkpath(target);
        {
            QFile users(target + QLatin1Char('/') + kUsers);
            if (!users.open(QIODevice::WriteOnly) || users.write(kUsersBytes) != kUsersBytes.size())
                stop("cannot write the user's file");
        }
        TBackupFile bf;
        bf.OnError = [](TBackupFile &, int, const QString &) {};
        bf.OnNeedDisk = [](TBackupFile &, quint16, bool &go) { go = false; };
        bf.SetRestoreFullPath(fullPath);
        bf.SetRestoreStream(&source);
        const bool ok = bf.Restore(TBackupFile::kStreamName, target);

        const QStringList top = QDir(base).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        if (!top.isEmpty() && top != QStringList{QStringLiteral("t")})
            stop("a file was written outside the target folder");
        if (!ok && files(target) != QStringList{kUsers})
            stop("a refused archive left a file behind");
        if (!ok && !usersFileIntact(target))
            stop("a refused archive did not give the user's file back");
        if (ok != (bf.ErrorCode() == 0))
            stop("result and error code disagree");
        QDir(target).removeRecursively();
    }
    return 0;
}
