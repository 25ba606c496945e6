// The movement archive reader fed any bytes: read from memory, restored into
// a scratch folder that is emptied after every input, once by file part and
// once with the stored paths kept. Besides the sanitizers' findings, it stops
// on a refused archive that left a file behind and on anything written next
// to the target folder.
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

bool holdsFiles(const QString &folder)
{
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    return it.hasNext();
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
        TBackupFile bf;
        bf.OnError = [](TBackupFile &, int, const QString &) {};
        bf.OnNeedDisk = [](TBackupFile &, quint16, bool &go) { go = false; };
        bf.SetRestoreFullPath(fullPath);
        bf.SetRestoreStream(&source);
        const bool ok = bf.Restore(TBackupFile::kStreamName, target);

        const QStringList top = QDir(base).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        if (!top.isEmpty() && top != QStringList{QStringLiteral("t")})
            stop("a file was written outside the target folder");
        if (!ok && holdsFiles(target))
            stop("a refused archive left a file behind");
        if (ok != (bf.ErrorCode() == 0))
            stop("result and error code disagree");
        QDir(target).removeRecursively();
    }
    return 0;
}
