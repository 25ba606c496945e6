#include "uBackupFile.h"
#include "uBlockPool.h"

#include "platform/Cp1252.h"
#include "platform/Files.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QThread>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr char kDataMark[4] = {'E', 'C', '2', '\0'};
constexpr QByteArrayView kNextDisk = "NEXT:DISK";
constexpr int kVolumeMargin = TBackupFile::kBlockSize + 100;
constexpr qsizetype kChunk = TBackupFile::kChunkSize;

// Stored names and the title are Windows-1252 bytes, the code page of the
// archives that other managers send.
using platform::fromCp1252;
using platform::toCp1252;

// File dates travel in the packed DOS form: date in the high 16 bits
// (years since 1980, month, day), time in the low 16 (hours, minutes,
// seconds / 2), local time.
quint32 toDosDateTime(const QDateTime &when)
{
    if (!when.isValid())
        return (1u << 5 | 1u) << 16;
    const QDateTime local = when.toLocalTime();
    QDate d = local.date();
    QTime t = local.time();
    if (d.year() < 1980) {
        d = QDate(1980, 1, 1);
        t = QTime(0, 0);
    } else if (d.year() > 2107) {
        d = QDate(2107, 12, 31);
        t = QTime(23, 59, 58);
    }
    const quint32 date = quint32(d.year() - 1980) << 9 | quint32(d.month()) << 5 | quint32(d.day());
    const quint32 time = quint32(t.hour()) << 11 | quint32(t.minute()) << 5 | quint32(t.second() / 2);
    return date << 16 | time;
}

QDateTime fromDosDateTime(quint32 packed)
{
    const quint32 date = packed >> 16, time = packed & 0xFFFF;
    const QDate d(int(date >> 9) + 1980, int(date >> 5 & 15), int(date & 31));
    const QTime t(int(time >> 11), int(time >> 5 & 63), int(time & 31) * 2);
    if (!d.isValid() || !t.isValid())
        return {};
    return QDateTime(d, t);
}

// "name.bck" -> "name.002": the extension replaced by the volume's three digits.
QString volumeName(const QString &archive, int number)
{
    const QString digits = QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
    const int slash = int(std::max(archive.lastIndexOf('/'), archive.lastIndexOf('\\')));
    const int dot = int(archive.lastIndexOf('.'));
    const QString stem = dot > slash ? archive.left(dot) : archive;
    return stem + '.' + digits;
}

bool hasWindows()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

// Every thread keeps its own deflate state per level and its own inflate
// state, reset for every block.
struct ZStates {
    z_stream deflaters[4]{};
    bool deflaterReady[4]{};
    z_stream inflater{};
    bool inflaterReady = false;

    ~ZStates()
    {
        for (int i = 0; i < 4; ++i)
            if (deflaterReady[i])
                deflateEnd(&deflaters[i]);
        if (inflaterReady)
            inflateEnd(&inflater);
    }
};

ZStates &zStates()
{
    thread_local ZStates states;
    return states;
}

// One block of n bytes deflated at the level's index into out (room for one
// block): the length field of the block, > 0 the stream's size, < 0 to
// store the block raw; 0 when zlib fails.
qint32 packBlock(int level, const char *in, qint32 n, char *out)
{
    static const int kLevels[] = {1, 0, Z_DEFAULT_COMPRESSION, 9};
    ZStates &s = zStates();
    z_stream &z = s.deflaters[level];
    if (!s.deflaterReady[level]) {
        if (deflateInit2(&z, kLevels[level], Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            return 0;
        s.deflaterReady[level] = true;
    }
    deflateReset(&z);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in));
    z.avail_in = uInt(n);
    z.next_out = reinterpret_cast<Bytef *>(out);
    z.avail_out = TBackupFile::kBlockSize;
    const int rc = deflate(&z, Z_FINISH);
    if (rc == Z_STREAM_END) // the whole zlib stream fitted into one block
        return qint32(TBackupFile::kBlockSize - z.avail_out);
    if (rc == Z_OK || rc == Z_BUF_ERROR) // it did not: store raw
        return -n;
    return 0;
}

// One stored stream inflated into out (room for one block): the bytes it
// gave, or -1 unless it is one complete stream with nothing after it and at
// most one block of output.
qint32 unpackBlock(const char *in, qint32 stored, char *out)
{
    ZStates &s = zStates();
    z_stream &z = s.inflater;
    if (!s.inflaterReady) {
        if (inflateInit2(&z, 15) != Z_OK)
            return -1;
        s.inflaterReady = true;
    }
    inflateReset(&z);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in));
    z.avail_in = uInt(stored);
    z.next_out = reinterpret_cast<Bytef *>(out);
    z.avail_out = TBackupFile::kBlockSize;
    const int rc = inflate(&z, Z_NO_FLUSH);
    if (rc != Z_STREAM_END || z.avail_in != 0)
        return -1;
    return qint32(TBackupFile::kBlockSize - z.avail_out);
}

// A run of consecutive blocks of one file, packed or unpacked side by side
// on the block pool: in[] holds block i at i * kBlockSize, out[] its result
// at the same place.
struct Batch {
    static constexpr int kBlocks = 4 * TBackupFile::kChunkSize / TBackupFile::kBlockSize;
    std::unique_ptr<char[]> in{new char[size_t(kBlocks) * TBackupFile::kBlockSize]};
    std::unique_ptr<char[]> out{new char[size_t(kBlocks) * TBackupFile::kBlockSize]};
    qint32 size[kBlocks]{};   // writing: bytes of the block; reading: bytes it gave (-1: damaged)
    qint32 length[kBlocks]{}; // the block's length field
    int count = 0;
    bool failed = false;  // the bytes after the batch's blocks could not be read
    bool ended = false;   // reading: the data section's end mark follows the blocks
    bool started = false; // its job runs, or ran and has not been finished
    TBlockPool::Job job;

    void finish()
    {
        if (started)
            TBlockPool::instance().finish(job);
        started = false;
    }
    void start()
    {
        job.count = count;
        TBlockPool::instance().start(job);
        started = true;
    }
    char *inAt(int i) const { return in.get() + qsizetype(i) * TBackupFile::kBlockSize; }
    char *outAt(int i) const { return out.get() + qsizetype(i) * TBackupFile::kBlockSize; }
};

} // namespace

// The archive being written: the current volume (or the caller's stream) and
// the deflate state reused for every block.
struct TBackupFile::Writer {
    QString archiveName;
    QIODevice *out = nullptr;
    std::unique_ptr<QSaveFile> file;
    QStringList doneVolumes;
    int volume = 1;
    qint64 limit = 0;
    // Archive bytes not yet handed to the volume: buf[0, used).
    std::unique_ptr<char[]> buf{new char[kChunk]};
    qsizetype used = 0;

    // The stored file read ahead in two batches: while the blocks of one are
    // written, the other is deflated.
    int level = 0;
    QIODevice *source = nullptr;
    qint64 unread = 0; // bytes of the file not yet read into a batch
    Batch batches[2];
    int current = 0; // the batch whose blocks are written
    int next = 0;    // its next block

    Writer()
    {
        for (Batch &b : batches)
            b.job.work = [this, &b](int i) { b.length[i] = packBlock(level, b.inAt(i), b.size[i], b.outAt(i)); };
    }
    ~Writer() { endFile(); }
    // Nothing of the last file is left running.
    void endFile()
    {
        for (Batch &b : batches) {
            b.finish();
            b.count = 0;
            b.failed = false;
        }
        current = next = 0;
    }
    void beginFile(QIODevice &file, qint64 size)
    {
        endFile();
        source = &file;
        unread = size;
        read(batches[0]);
    }
    // The next blocks of the file into the batch, in reads of one chunk,
    // and their deflating started.
    void read(Batch &b)
    {
        b.finish();
        const qint64 want = std::min<qint64>(qint64(Batch::kBlocks) * kBlockSize, unread);
        b.count = 0;
        b.failed = false;
        if (want == 0)
            return;
        qint64 got = 0;
        while (got < want) {
            const qint64 n = source->read(b.in.get() + got, std::min<qint64>(kChunk, want - got));
            if (n <= 0)
                break;
            got += n;
        }
        if (got != want) {
            b.failed = true;
            unread = 0;
            return;
        }
        unread -= want;
        b.count = int((want + kBlockSize - 1) / kBlockSize);
        for (int i = 0; i < b.count; ++i)
            b.size[i] = qint32(std::min<qint64>(kBlockSize, want - qint64(i) * kBlockSize));
        b.start();
    }
    // The next block of the file, deflated: its batch and index; null when
    // the file could not be read.
    Batch *take(int &index)
    {
        Batch &b = batches[current];
        if (next == 0) {
            // The following batch is read and deflates while this one is written.
            Batch &following = batches[current ^ 1];
            if (!b.failed && following.count == 0 && !following.failed)
                read(following);
            b.finish();
        }
        if (b.failed)
            return nullptr;
        index = next++;
        if (next == b.count) {
            current ^= 1;
            next = 0;
            b.count = 0; // refilled only once its last block has been written
        }
        return &b;
    }
    bool flush()
    {
        const qsizetype n = used;
        used = 0;
        return n == 0 || out->write(buf.get(), n) == n;
    }
    // Room for n more bytes (n <= kChunk) at buf + used; null when the
    // volume refused the bytes before them.
    char *room(qsizetype n) { return kChunk - used >= n || flush() ? buf.get() + used : nullptr; }
    bool put(const char *data, qint64 size)
    {
        char *to = room(size);
        if (!to)
            return false;
        std::memcpy(to, data, size_t(size));
        used += size;
        return true;
    }
    bool put(const QByteArray &bytes)
    {
        if (bytes.size() > kChunk) // longer than the buffer: straight through
            return flush() && out->write(bytes) == bytes.size();
        return put(bytes.constData(), bytes.size());
    }
    bool putInt(qint32 value)
    {
        const qint32 le = qToLittleEndian(value);
        return put(reinterpret_cast<const char *>(&le), 4);
    }
    // Where the volume stands with the bytes still held here.
    qint64 pos() const { return out->pos() + used; }
};

// The archive being read: the current volume (or the caller's stream) and the
// inflate state reused for every block.
struct TBackupFile::Reader {
    QString archiveName;
    QIODevice *in = nullptr;
    std::unique_ptr<QFile> file;
    int volume = 1;
    // The volume read ahead: buf[at, end) of cap bytes.
    std::unique_ptr<char[]> buf;
    qsizetype cap = 0, at = 0, end = 0;
    // The blocks of a data section in two batches: while the blocks of one
    // are checked and written, the other is inflated. Made with the first
    // section that has blocks.
    std::unique_ptr<Batch[]> batches;

    ~Reader()
    {
        if (batches)
            for (int k = 0; k < 2; ++k)
                batches[k].finish();
    }
    // The next blocks of the data section into the batch, up to its end
    // mark, and their inflating started.
    void read(Batch &b)
    {
        b.finish();
        b.count = 0;
        b.failed = b.ended = false;
        while (b.count < Batch::kBlocks) {
            qint32 length = 0;
            if (!getInt(length)) {
                b.failed = true;
                break;
            }
            if (length == 0) {
                b.ended = true;
                break;
            }
            const qint64 stored = length < 0 ? -qint64(length) : qint64(length);
            const char *p = stored <= kBlockSize ? take(qsizetype(stored)) : nullptr;
            if (!p) {
                b.failed = true;
                break;
            }
            std::memcpy(b.inAt(b.count), p, size_t(stored));
            b.length[b.count] = length;
            ++b.count;
        }
        b.start();
    }
    // A volume (or the caller's stream) begins: the read-ahead buffer takes
    // one chunk, or what the volume holds when that is less.
    void begin()
    {
        at = end = 0;
        qint64 size = kChunk;
        if (!in->isSequential())
            size = std::clamp<qint64>(in->size() - in->pos(), kBlockSize, kChunk);
        if (size > cap) {
            buf.reset(new char[size_t(size)]);
            cap = qsizetype(size);
        }
    }
    // At least n bytes (n <= kBlockSize) read ahead; false when the volume ends first.
    bool need(qsizetype n)
    {
        if (end - at >= n)
            return true;
        if (at > 0) {
            std::memmove(buf.get(), buf.get() + at, size_t(end - at));
            end -= at;
            at = 0;
        }
        while (end < n) {
            const qint64 got = in->read(buf.get() + end, cap - end);
            if (got <= 0)
                return false;
            end += got;
        }
        return true;
    }
    // The next n bytes where they lie in the buffer (valid until the next read).
    const char *take(qsizetype n)
    {
        if (!need(n))
            return nullptr;
        const char *p = buf.get() + at;
        at += n;
        return p;
    }
    bool get(char *data, qint64 size)
    {
        while (size > 0) {
            const qsizetype n = qsizetype(std::min<qint64>(size, kBlockSize));
            const char *p = take(n);
            if (!p)
                return false;
            std::memcpy(data, p, size_t(n));
            data += n;
            size -= n;
        }
        return true;
    }
    bool getInt(qint32 &value)
    {
        const char *p = take(4);
        if (!p)
            return false;
        value = qFromLittleEndian<qint32>(p);
        return true;
    }
    bool atEnd() { return !need(1); }
};

// A restored file waiting, under its work name, for the archive to prove whole.
struct TBackupFile::Pending {
    QString workName;
    QString target;
    quint32 date = 0;
};

namespace {

// The file of the entry being restored, open until the next entry begins (a
// NEXT:DISK record may still continue it on the next volume).
struct Entry {
    bool active = false;
    bool restoring = false;
    std::unique_ptr<QFile> file;
    QString target;
    quint32 date = 0;

    void discard()
    {
        if (file) {
            file->close();
            file->remove();
        }
        *this = Entry();
    }
};

QString randomName(const QString &target, const QString &suffix)
{
    return QFileInfo(target).path() + QStringLiteral("/.zarvo-restore-")
        + QString::number(QRandomGenerator::global()->generate64(), 16) + suffix;
}

// A name beside the target under which nothing stands, for a file of the
// user's kept aside while the restored files take their names; empty when
// none is found.
QString freeName(const QString &target, const QString &suffix)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = randomName(target, suffix);
        const QFileInfo info(name);
        if (!info.exists() && !info.isSymLink())
            return name;
    }
    return QString();
}

std::unique_ptr<QFile> createAside(const QString &target)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = randomName(target, QStringLiteral(".part"));
        auto file = std::make_unique<QFile>(name);
        if (file->open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) // written in chunks
            return file;
        if (QFileInfo::exists(name))
            continue;
        return nullptr;
    }
    return nullptr;
}

} // namespace

TBackupFile::TBackupFile() = default;

TBackupFile::~TBackupFile() = default;

void TBackupFile::SetBackupMode(TBackupMode mode)
{
    m_backupMode = mode;
    if (mode == bmIncremental)
        m_setArchiveFlag = true;
}

QString TBackupFile::ErrorText(int code)
{
    switch (code) {
    case errReadFile: return QStringLiteral("Cannot read file");
    case errOverwrite: return QStringLiteral("Overwriting file failed");
    case errReadArchive: return QStringLiteral("Cannot read archive");
    case errWriteArchive: return QStringLiteral("Cannot write to archive");
    case errArchiveType: return QStringLiteral("Invalid archive type");
    case errCompression: return QStringLiteral("Compression error");
    case errFileIds: return QStringLiteral("Cannot create temporary file to save the file IDs");
    case errNameCase: return QStringLiteral("File names differ only in case");
    case errNameChars: return QStringLiteral("File name has characters outside Windows-1252");
    default: return QString();
    }
}

QString TBackupFile::ErrorString() const
{
    const QString text = ErrorText(m_errorCode);
    return m_errorDetail.isEmpty() ? text : text + QStringLiteral(": ") + m_errorDetail;
}

void TBackupFile::ReportError(int code)
{
    const QString text = code == m_errorCode ? ErrorString() : ErrorText(code);
    if (OnError)
        OnError(*this, code, text);
    else if (hasWindows())
        QMessageBox::critical(nullptr, QStringLiteral("ZARVO"), text, QMessageBox::Ok);
}

QStringList TBackupFile::CollectedFiles() const
{
    QStringList list;
    for (const Collected &f : m_files)
        list << f.path;
    return list;
}

// The first error of a run is the one reported; any error ends the run.
void TBackupFile::fail(int code, const QString &detail)
{
    if (m_errorCode == 0) {
        m_errorCode = code;
        m_errorDetail = detail;
    }
    m_continue = false;
}

void TBackupFile::progress(const QString &fileName, qint64 done, qint64 total)
{
    if (!OnProgress)
        return;
    const qint64 percent = total > 0 ? (done * 100 + total / 2) / total : 0;
    OnProgress(*this, fileName, int(std::clamp<qint64>(percent, 0, 100)), m_continue);
}

void TBackupFile::processEvents()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread())
        QCoreApplication::processEvents();
}

// OnNeedDisk or the box; without either (no windows) the next volume is
// simply expected beside the first one.
bool TBackupFile::askDisk(int number)
{
    if (OnNeedDisk) {
        OnNeedDisk(*this, quint16(number), m_continue);
    } else if (hasWindows()) {
        const QString text = QStringLiteral("Please insert disk %s and click OK to continue.")
                                 .replace(QStringLiteral("%s"), QString::number(number));
        if (QMessageBox::information(nullptr, QStringLiteral("ZARVO"), text,
                                     QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
            m_continue = false;
    }
    return m_continue;
}

// --- Collecting ---------------------------------------------------------

void TBackupFile::CollectFiles(const QString &mask)
{
    // " /s" stands apart from the pattern: a POSIX path may itself hold "/s".
    static const QRegularExpression kSubfolders(QStringLiteral("(^|\\s)/s(\\s|$)"),
                                                QRegularExpression::CaseInsensitiveOption);
    QString pattern = mask.trimmed();
    bool recurse = false;
    const QRegularExpressionMatch m = kSubfolders.match(pattern);
    if (m.hasMatch()) {
        recurse = true;
        pattern = pattern.left(m.capturedStart()).trimmed();
    }
    if (pattern.isEmpty())
        return;
    const QFileInfo info(pattern);
    QString filePart = info.fileName();
    if (filePart.isEmpty())
        return;
    if (filePart == QLatin1String("*.*"))
        filePart = QStringLiteral("*");
    collect(QDir::cleanPath(info.absolutePath()), filePart, recurse);
}

// Folders keep their case (the file system here tells case apart); file
// patterns match in any case and names are compared lower-cased, as the
// system's own archives expect.
void TBackupFile::collect(const QString &folder, const QString &filePart, bool recurse)
{
    const QDir dir(folder);
    if (recurse) {
        const QStringList subs = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                                               QDir::Name | QDir::IgnoreCase);
        for (const QString &sub : subs)
            collect(dir.filePath(sub), filePart, true);
    }
    const QFileInfoList found = dir.entryInfoList(QStringList{filePart}, QDir::Files | QDir::Hidden,
                                                  QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &fi : found) {
        const QString path = QDir::cleanPath(fi.absoluteFilePath());
        // The same file named twice is stored once. Two files whose names
        // differ only in case are two files here: both are kept, and the
        // backup refuses them (checkNames).
        if (path == m_archivePath || m_collected.contains(path))
            continue;
        // bmIncremental takes files whose archive attribute is set; this file
        // system keeps no such attribute, so every file counts as changed.
        m_collected.insert(path);
        m_files.push_back(Collected{path, path.toLower(), false});
    }
}

// --- Writing ------------------------------------------------------------

bool TBackupFile::Backup(const QStringList &masks, const QString &archiveName)
{
    if (m_busy)
        return false;
    const bool toStream = archiveName == kStreamName;
    m_errorCode = 0;
    m_filesProcessed = 0;
    m_busy = true;
    m_errorDetail.clear();
    m_files.clear();
    m_collected.clear();
    m_archivePath = toStream ? QString() : QDir::cleanPath(QFileInfo(archiveName).absoluteFilePath());
    for (const QString &mask : masks)
        CollectFiles(mask);

    m_continue = true;
    m_currentFile.clear();
    progress(QString(), 0, 1);
    if (m_continue)
        checkNames();

    // First pass: the total for the header (low 32 bits of each size) and the
    // identity lines.
    qint64 total = 0;
    QByteArray ids;
    for (const Collected &f : m_files) {
        QFile file(f.path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        total += file.size() & 0xFFFFFFFF;
        if (m_saveFileId) {
            ids += toCp1252(QString(f.key).replace('/', '\\')) + '\t'
                + QByteArray::number(qint32(toDosDateTime(file.fileTime(QFileDevice::FileModificationTime))))
                + '=' + QByteArray::number(file.size()) + "\r\n";
        }
    }
    std::unique_ptr<QTemporaryFile> idFile;
    bool withIds = false;
    if (m_saveFileId && m_continue) {
        idFile = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/FIDXXXXXX"));
        if (!idFile->open() || idFile->write(ids) != ids.size() || !idFile->flush()) {
            fail(errFileIds);
        } else {
            m_files.insert(m_files.begin(), Collected{idFile->fileName(), QString(), true});
            total += ids.size();
            withIds = true;
        }
    }
    m_totalSize = total & 0xFFFFFFFF;
    m_fileCount = int(m_files.size()) - (withIds ? 1 : 0);

    Writer w;
    w.archiveName = archiveName;
    if (m_continue) {
        if (toStream) {
            if (m_backupStream && m_backupStream->isWritable())
                w.out = m_backupStream;
            else
                fail(errWriteArchive);
        } else if (m_maxSize != 0 && m_maxSize <= kVolumeMargin + 4) {
            fail(errWriteArchive); // no room for one block on a fresh volume
        } else {
            w.file = std::make_unique<QSaveFile>(archiveName);
            w.limit = m_maxSize;
            if (w.file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) // written in chunks
                w.out = w.file.get();
            else
                fail(errWriteArchive);
        }
    }
    if (m_continue) {
        const QByteArray title = toCp1252(m_backupTitle);
        if (title.size() > kMaxTitleLength || !w.putInt(qint32(title.size())) || !w.put(title)
            || !w.putInt(qint32(quint32(m_totalSize))) || !w.putInt(m_fileCount))
            fail(errWriteArchive);
    }
    m_bytesProcessed = 0;
    m_bytesWritten = 0;
    w.level = int(m_compressionLevel);
    for (const Collected &f : m_files) {
        if (!m_continue)
            break;
        if (QFileInfo::exists(f.path))
            writeEntry(w, f);
    }
    bool ok = false;
    if (m_continue) {
        if (w.putInt(0) && w.flush())
            ok = true;
        else
            fail(errWriteArchive);
    }
    if (ok && w.file && !w.file->commit()) {
        fail(errWriteArchive);
        ok = false;
    }
    if (!ok) {
        // Nothing of a failed archive stays behind: the open volume is
        // dropped, the volumes already closed are removed.
        if (w.file)
            w.file->cancelWriting();
        w.file.reset();
        for (const QString &v : std::as_const(w.doneVolumes))
            QFile::remove(v);
    }
    w.file.reset();
    idFile.reset();
    endRun();
    return ok;
}

// A stored name is the lower-cased path in Windows-1252: a file whose name
// would come back as another one's, or with '?' for a character the code
// page lacks, would be lost or renamed on the other side.
bool TBackupFile::checkNames()
{
    QHash<QString, QString> byName;
    byName.reserve(qsizetype(m_files.size()));
    for (const Collected &f : m_files) {
        if (fromCp1252(toCp1252(f.key)) != f.key) {
            fail(errNameChars, QDir::toNativeSeparators(f.path));
            return false;
        }
        if (f.fileList)
            continue;
        const auto it = byName.constFind(f.key);
        if (it != byName.constEnd()) {
            fail(errNameCase, QDir::toNativeSeparators(it.value()) + QStringLiteral(", ")
                                  + QDir::toNativeSeparators(f.path));
            return false;
        }
        byName.insert(f.key, f.path);
    }
    return true;
}

void TBackupFile::endRun()
{
    bool ignored = true;
    if (OnProgress)
        OnProgress(*this, QString(), 100, ignored);
    m_busy = false;
    if (m_errorCode != 0)
        ReportError(m_errorCode);
}

bool TBackupFile::writeEntry(Writer &w, const Collected &f)
{
    QFile source(f.path);
    if (!source.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) { // read in chunks
        fail(errReadFile);
        return false;
    }
    const QByteArray name = f.fileList ? kFileListName.toLatin1() : toCp1252(QString(f.key).replace('/', '\\'));
    if (name.size() > kMaxNameLength) {
        fail(errWriteArchive);
        return false;
    }
    if (!w.putInt(qint32(name.size())) || !w.put(name)
        || !w.putInt(qint32(toDosDateTime(source.fileTime(QFileDevice::FileModificationTime))))) {
        fail(errWriteArchive);
        return false;
    }
    m_currentFile = f.path;
    qint64 remaining = source.size();
    w.beginFile(source, remaining);
    do {
        if (!CompressBlocks(w, remaining))
            return false;
    } while (m_continue && remaining > 0);
    w.endFile();
    if (!f.fileList)
        ++m_filesProcessed;
    // SetArchiveFlag: this file system keeps no archive attribute to clear.
    return m_continue;
}

bool TBackupFile::CompressBlocks(Writer &w, qint64 &remaining)
{
    if (!w.put(kDataMark, 4)) {
        fail(errWriteArchive);
        return false;
    }
    m_bytesWritten += 4;
    while (remaining > 0 && m_continue && (w.limit == 0 || w.pos() < w.limit - kVolumeMargin)) {
        int i = 0;
        const Batch *b = w.take(i);
        if (!b) {
            fail(errReadFile);
            return false;
        }
        const qint32 n = b->size[i];
        const qint32 length = b->length[i];
        if (length == 0) {
            fail(errCompression);
            return false;
        }
        remaining -= n;
        m_bytesProcessed += n;

        // The block goes into the archive's buffer behind its length: the
        // stream, or the bytes as they were.
        char *slot = w.room(4 + kBlockSize);
        if (!slot) {
            fail(errWriteArchive);
            return false;
        }
        std::memcpy(slot + 4, length < 0 ? b->inAt(i) : b->outAt(i), size_t(length < 0 ? n : length));
        qToLittleEndian(length, slot);
        const qint64 stored = length < 0 ? -qint64(length) : length;
        w.used += qsizetype(stored + 4);
        m_bytesWritten += stored + 4;
        processEvents();
        progress(m_currentFile, m_bytesProcessed, m_totalSize);
    }
    if (!w.putInt(0)) {
        fail(errWriteArchive);
        return false;
    }
    m_bytesWritten += 4;

    if (remaining > 0 && m_continue) {
        // The volume is full: name the next one, close this one, ask for the disk.
        ++w.volume;
        if (w.volume > 999) {
            fail(errWriteArchive);
            return false;
        }
        const QByteArray record = kNextDisk.toByteArray() + QByteArray::number(w.volume).rightJustified(3, '0');
        if (!w.putInt(qint32(record.size())) || !w.put(record) || !w.flush() || !w.file->commit()) {
            fail(errWriteArchive);
            return false;
        }
        w.doneVolumes << w.file->fileName();
        w.file.reset();
        w.out = nullptr;
        if (!askDisk(w.volume))
            return false;
        w.file = std::make_unique<QSaveFile>(volumeName(w.archiveName, w.volume));
        if (!w.file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            fail(errWriteArchive);
            return false;
        }
        w.out = w.file.get();
    }
    return true;
}

// --- Reading ------------------------------------------------------------

bool TBackupFile::Restore(const QString &archiveName, const QString &targetFolder)
{
    if (m_busy)
        return false;
    const bool fromStream = archiveName == kStreamName;
    if (!fromStream && !QFileInfo::exists(archiveName))
        return false;
    QString folder = targetFolder.isEmpty() ? QDir::currentPath() : targetFolder;
    if (!folder.endsWith('/'))
        folder += '/';

    m_errorCode = 0;
    m_errorDetail.clear();
    m_filesProcessed = 0;
    m_continue = true;
    m_busy = true;
    m_currentFile.clear();

    Reader r;
    r.archiveName = archiveName;
    if (fromStream) {
        if (m_restoreStream && m_restoreStream->isReadable())
            r.in = m_restoreStream;
    } else {
        r.file = std::make_unique<QFile>(archiveName);
        if (r.file->open(QIODevice::ReadOnly | QIODevice::Unbuffered)) // read in chunks
            r.in = r.file.get();
    }
    if (r.in) {
        r.begin();
        restoreEntries(r, folder);
    } else {
        fail(errReadArchive);
    }
    r.file.reset();

    const bool ok = m_errorCode == 0 && m_continue;
    endRun();
    return ok;
}

// Where a stored name lands: always inside the target folder. By default the
// name's file part; with RestoreFullPath the stored path without its drive
// (or leading separators), unless it climbs with "..", then the file part.
// Empty when the name has no usable file part.
QString TBackupFile::targetPath(const QString &folder, const QString &storedName) const
{
    static const QRegularExpression kSeparators(QStringLiteral("[\\\\/]"));
    const int cut = int(std::max({storedName.lastIndexOf('\\'), storedName.lastIndexOf('/'),
                                  storedName.lastIndexOf(':')}));
    const QString filePart = storedName.mid(cut + 1);
    if (filePart.isEmpty() || filePart == QLatin1String(".") || filePart == QLatin1String("..")
        || filePart.contains(QChar(0)))
        return QString();
    if (m_restoreFullPath) {
        QString rest = storedName;
        if (rest.size() >= 2 && rest[1] == ':' && rest[0].isLetter())
            rest = rest.mid(2);
        QStringList parts = rest.split(kSeparators, Qt::SkipEmptyParts);
        parts.removeAll(QStringLiteral("."));
        const bool safe = std::none_of(parts.begin(), parts.end(), [](const QString &p) {
            return p == QLatin1String("..") || p.contains(':') || p.contains(QChar(0));
        });
        if (safe && !parts.isEmpty())
            return folder + parts.join('/');
    }
    return folder + filePart;
}

bool TBackupFile::restoreEntries(Reader &r, const QString &folder)
{
    qint32 titleLength = 0, total = 0, count = 0;
    if (!r.getInt(titleLength) || titleLength < 0 || titleLength > kMaxTitleLength) {
        fail(errReadArchive);
        return false;
    }
    QByteArray title(titleLength, '\0');
    if (!r.get(title.data(), titleLength) || !r.getInt(total) || !r.getInt(count)) {
        fail(errReadArchive);
        return false;
    }
    m_totalSize = quint32(total);
    m_fileCount = count;
    m_bytesProcessed = 0;

    Entry cur;
    std::vector<Pending> pending;
    // The last pending file of each target, for the restore modes of the
    // entries after it.
    QHash<QString, size_t> latest;
    // The entry's file is complete: hand it to OnFileRestored, date it and
    // keep it aside until the archive has been read to its end.
    auto finish = [&]() {
        if (cur.restoring && cur.file) {
            if (OnFileRestored)
                OnFileRestored(*this, cur.target, *cur.file);
            bool written = cur.file->flush();
            const QDateTime when = fromDosDateTime(cur.date);
            if (when.isValid())
                cur.file->setFileTime(when, QFileDevice::FileModificationTime);
            cur.file->close();
            written = written && cur.file->error() == QFileDevice::NoError;
            pending.push_back(Pending{cur.file->fileName(), cur.target, cur.date});
            latest.insert(cur.target, pending.size() - 1);
            cur.file.reset();
            if (!written) {
                fail(errReadFile);
                return false;
            }
            ++m_filesProcessed;
        }
        cur = Entry();
        return true;
    };
    auto pendingFor = [&](const QString &target) -> const Pending * {
        const auto it = latest.constFind(target);
        return it == latest.constEnd() ? nullptr : &pending[*it];
    };

    bool ended = false;
    while (m_continue) {
        qint32 length = 0;
        if (!r.getInt(length)) {
            fail(errReadArchive);
            break;
        }
        if (length == 0) {
            ended = true;
            break;
        }
        if (length < 0 || length > kMaxNameLength) {
            fail(errReadArchive);
            break;
        }
        QByteArray name(length, '\0');
        if (!r.get(name.data(), length)) {
            fail(errReadArchive);
            break;
        }

        if (name.startsWith(kNextDisk)) {
            // The file cut at the end of this volume carries on in the next.
            const QByteArray digits = name.mid(kNextDisk.size());
            bool numeric = digits.size() == 3
                && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
            const int number = numeric ? digits.toInt() : -1;
            if (!cur.active || number != r.volume + 1 || !r.file) {
                fail(errReadArchive);
                break;
            }
            const QString next = volumeName(r.archiveName, number);
            r.file->close();
            bool found = false;
            for (;;) {
                if (!OnNeedDisk && !hasWindows()) { // nobody to ask: it lies beside the first
                    found = QFileInfo::exists(next);
                    break;
                }
                if (!askDisk(number))
                    break;
                if ((found = QFileInfo::exists(next)))
                    break;
            }
            if (!m_continue)
                break;
            r.file->setFileName(next);
            if (!found || !r.file->open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
                fail(errReadArchive);
                break;
            }
            r.begin(); // what was left of the last volume is dropped
            r.volume = number;
            if (!ExtractBlocks(r, cur.file.get(), cur.restoring))
                break;
            continue;
        }

        if (!finish())
            break;
        qint32 date = 0;
        if (!r.getInt(date)) {
            fail(errReadArchive);
            break;
        }
        cur.active = true;
        cur.date = quint32(date);
        if (name != kFileListName.toLatin1()) {
            QString target = targetPath(folder, fromCp1252(name));
            if (target.isEmpty()) {
                fail(errReadArchive);
                break;
            }
            const Pending *earlier = pendingFor(target);
            const QFileInfo existing(target);
            const bool exists = earlier || existing.exists();
            const bool older = exists
                && (earlier ? earlier->date : toDosDateTime(existing.lastModified())) < cur.date;
            bool doRestore = false;
            switch (m_restoreMode) {
            case rmAll: doRestore = true; break;
            case rmNoOverwrite: doRestore = !exists; break;
            case rmNewer: doRestore = !exists || older; break;
            case rmExisting: doRestore = exists; break;
            case rmExistingNewer: doRestore = older; break;
            }
            if (OnRestoreFile)
                OnRestoreFile(*this, target, cur.date, doRestore);
            if (doRestore && QDir().mkpath(QFileInfo(target).absolutePath())) {
                cur.restoring = true;
                cur.target = target;
                cur.file = createAside(target);
                if (!cur.file) {
                    fail(errReadFile);
                    break;
                }
                m_currentFile = target;
            }
        }
        if (!ExtractBlocks(r, cur.file.get(), cur.restoring))
            break;
    }

    if (ended && m_continue && finish() && !r.atEnd())
        fail(errReadArchive); // bytes after the end mark

    if (m_errorCode == 0 && m_continue) {
        if (placeRestored(pending))
            return true;
        m_filesProcessed = 0;
        return false;
    }
    // A failed or cancelled run leaves nothing of the archive behind.
    cur.discard();
    for (const Pending &p : pending)
        QFile::remove(p.workName);
    m_filesProcessed = 0;
    return false;
}

// The archive proved whole: every restored file takes its name. A file of the
// user's that one replaces is first moved aside, and removed only when every
// file has taken its name; when one cannot, the files already placed are
// removed and the user's files put back, so the folder is as it was.
bool TBackupFile::placeRestored(const std::vector<Pending> &pending)
{
    struct Kept {
        QString target, aside;
    };
    std::vector<Kept> kept;
    QStringList placed;  // targets holding a restored file, in order
    QSet<QString> taken; // the same, for look-up
    size_t next = 0;
    for (; next < pending.size(); ++next) {
        const Pending &p = pending[next];
        const bool first = !taken.contains(p.target);
        if (first) {
            // Whatever stands under the name and is not a folder (a rename
            // would replace it) goes aside; a folder makes the rename fail.
            const QFileInfo existing(p.target);
            if (existing.isSymLink() || (existing.exists() && !existing.isDir())) {
                const QString aside = freeName(p.target, QStringLiteral(".keep"));
                if (aside.isEmpty() || !platform::replaceFile(p.target, aside))
                    break;
                kept.push_back(Kept{p.target, aside});
            }
        }
        if (!platform::replaceFile(p.workName, p.target))
            break;
        if (first) {
            taken.insert(p.target);
            placed << p.target;
        }
    }
    if (next == pending.size()) {
        for (const Kept &k : kept)
            QFile::remove(k.aside);
        return true;
    }
    fail(errReadFile);
    for (size_t j = next; j < pending.size(); ++j)
        QFile::remove(pending[j].workName);
    for (const QString &target : std::as_const(placed))
        QFile::remove(target);
    for (auto it = kept.rbegin(); it != kept.rend(); ++it)
        platform::replaceFile(it->aside, it->target);
    return false;
}

// The blocks are read in batches and inflated side by side on the block
// pool; then, one by one and in their order, they are checked, counted and
// written to the file in runs of whole blocks.
bool TBackupFile::ExtractBlocks(Reader &r, QIODevice *target, bool write)
{
    const char *mark = r.take(4);
    if (!mark) {
        fail(errReadArchive);
        return false;
    }
    if (std::memcmp(mark, kDataMark, 4) != 0) {
        fail(errArchiveType);
        return false;
    }
    if (!r.batches) {
        r.batches.reset(new Batch[2]);
        for (int k = 0; k < 2; ++k) {
            Batch &b = r.batches[k];
            b.job.work = [&b](int i) {
                // Skipped files are inflated too: a damaged block refuses the
                // archive whatever the restore mode.
                const qint32 length = b.length[i];
                if (length > 0) {
                    b.size[i] = unpackBlock(b.inAt(i), length, b.outAt(i));
                } else {
                    b.size[i] = -length;
                    std::memcpy(b.outAt(i), b.inAt(i), size_t(-length));
                }
            };
        }
    }
    const bool writing = write && target;
    int current = 0;
    r.read(r.batches[current]);
    for (;;) {
        Batch &b = r.batches[current];
        if (!b.ended && !b.failed)
            r.read(r.batches[current ^ 1]); // inflates while this batch is written
        b.finish();
        // out[from, to): blocks checked and not yet written. Each block
        // follows the one before it in out[] when that one was whole, so a
        // batch is written in one piece unless it holds a short block.
        qint64 from = 0, to = 0;
        const auto writeRun = [&] { return to == from || target->write(b.out.get() + from, to - from) == to - from; };
        for (int i = 0; i < b.count; ++i) {
            if (!m_continue)
                return false;
            const qint32 size = b.size[i];
            if (size < 0) {
                fail(errCompression);
                return false;
            }
            processEvents();
            if (writing) {
                const qint64 at = qint64(i) * kBlockSize;
                if (at != to) {
                    if (!writeRun()) {
                        fail(errReadFile);
                        return false;
                    }
                    from = to = at;
                }
                to += size;
                m_bytesProcessed += size;
                progress(m_currentFile, m_bytesProcessed, m_totalSize);
            }
        }
        if (writing && !writeRun()) {
            fail(errReadFile);
            return false;
        }
        if (b.ended)
            return true;
        if (b.failed) {
            fail(errReadArchive);
            return false;
        }
        if (!m_continue)
            return false;
        current ^= 1;
    }
}
