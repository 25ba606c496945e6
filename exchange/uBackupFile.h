// The movement archive: the block archive in which every movement file (.bck)
// and every declaration of base not sent (.dne) is written and read.
//
// Layout (all integers 32-bit signed little-endian, texts as Windows-1252
// bytes without terminator):
//   title length, title, total size, file count,
//   per file: name length (> 0), name, DOS file date, data section,
//   end mark 0.
// Data section: "EC2\0", blocks, 0. A block is a length L and |L| bytes: L > 0
// one complete zlib stream, L < 0 raw bytes; each block holds at most 16384
// uncompressed bytes and |L| <= 16384.
// A split archive ends a volume with the record "NEXT:DISK" + three digits;
// the next volume carries on with the cut file's data section.
#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QIODevice;

enum TBackupMode { bmAll, bmIncremental };
enum TCompressionLevel { clFastest, clNone, clDefault, clMax };
enum TRestoreMode { rmAll, rmNoOverwrite, rmNewer, rmExisting, rmExistingNewer };

class TBackupFile;

// (Sender, Filename, Percent 0..100, var Continue)
using TProgressEvent = std::function<void(TBackupFile &sender, const QString &fileName, int percent, bool &continua)>;
// (Sender, DiskID, var Continue)
using TNeedDiskEvent = std::function<void(TBackupFile &sender, quint16 diskId, bool &continua)>;
// (Sender, var Filename, FA: stored DOS file date, var DoRestore)
using TRestoreFileEvent = std::function<void(TBackupFile &sender, QString &fileName, quint32 fa, bool &doRestore)>;
// (Sender, var Filename, var Stream: the open target file)
using TFileRestoredEvent = std::function<void(TBackupFile &sender, QString &fileName, QIODevice &stream)>;
// (Sender, Error code, ErrString)
using TBackupErrorEvent = std::function<void(TBackupFile &sender, int code, const QString &errString)>;

class TBackupFile {
public:
    // Error codes of a run (ErrorCode(), OnError).
    enum {
        errNone = 0,
        errReadFile = 1,      // "Cannot read file"
        errOverwrite = 2,     // "Overwriting file failed"
        errReadArchive = 3,   // "Cannot read archive"
        errWriteArchive = 4,  // "Cannot write to archive"
        errArchiveType = 5,   // "Invalid archive type"
        errCompression = 6,   // "Compression error"
        errFileIds = 7,       // "Cannot create temporary file to save the file IDs"
        // Names are stored lower-cased in Windows-1252: a set holding two
        // names that differ only in case, or a name with a character that
        // code page lacks, cannot be stored and is refused whole.
        errNameCase = 8,      // "File names differ only in case"
        errNameChars = 9,     // "File name has characters outside Windows-1252"
    };

    static constexpr int kBlockSize = 16384;
    // Files move in chunks of this size (a whole number of blocks): the archive
    // is read and written, the stored files read and the restored ones written
    // with one system call per chunk rather than one per block.
    static constexpr int kChunkSize = 16 * kBlockSize;
    // Longest stored name and title a reader accepts (and a writer writes).
    static constexpr int kMaxNameLength = 4096;
    static constexpr int kMaxTitleLength = 65536;
    // Archive name that writes into / reads from the caller's streams.
    static inline const QString kStreamName = QStringLiteral(":STREAM");
    static inline const QString kFileListName = QStringLiteral("FILE:LIST");

    TBackupFile();
    ~TBackupFile();
    TBackupFile(const TBackupFile &) = delete;
    TBackupFile &operator=(const TBackupFile &) = delete;

    // --- Properties ---
    QString Version() const { return QStringLiteral("5.10"); }
    QString BackupTitle() const { return m_backupTitle; }
    void SetBackupTitle(const QString &title) { m_backupTitle = title; }
    TBackupMode BackupMode() const { return m_backupMode; }
    // Choosing bmIncremental also sets SetArchiveFlag.
    void SetBackupMode(TBackupMode mode);
    TCompressionLevel CompressionLevel() const { return m_compressionLevel; }
    void SetCompressionLevel(TCompressionLevel level) { m_compressionLevel = level; }
    TRestoreMode RestoreMode() const { return m_restoreMode; }
    void SetRestoreMode(TRestoreMode mode) { m_restoreMode = mode; }
    // 0: one volume; otherwise the size at which a volume is closed (more than 16488).
    qint64 MaxSize() const { return m_maxSize; }
    void SetMaxSize(qint64 size) { m_maxSize = size; }
    bool SetArchiveFlag() const { return m_setArchiveFlag; }
    void SetSetArchiveFlag(bool on) { m_setArchiveFlag = on; }
    bool RestoreFullPath() const { return m_restoreFullPath; }
    void SetRestoreFullPath(bool on) { m_restoreFullPath = on; }
    bool SaveFileID() const { return m_saveFileId; }
    void SetSaveFileID(bool on) { m_saveFileId = on; }

    TProgressEvent OnProgress;
    TNeedDiskEvent OnNeedDisk;
    TRestoreFileEvent OnRestoreFile;
    TFileRestoredEvent OnFileRestored;
    TBackupErrorEvent OnError;

    // Streams used when the archive name is ":STREAM" (not owned).
    void SetBackupStream(QIODevice *target) { m_backupStream = target; }
    void SetRestoreStream(QIODevice *source) { m_restoreStream = source; }

    // --- Operations ---
    // Writes the archive; true only when the end mark was written. The archive
    // is written aside and takes its name only when whole. A set of files
    // whose stored names would clash or lose characters (errNameCase,
    // errNameChars) writes no archive.
    bool Backup(const QStringList &masks, const QString &archiveName);
    // Reads the archive and writes its files into targetFolder (an empty
    // folder means the current one); every name is reduced to a path inside
    // that folder. True when no error was met and the run was not cancelled;
    // otherwise no file of the archive is left in the folder and every file
    // it would have replaced is there as it was. A missing archive file
    // gives false without an error.
    bool Restore(const QString &archiveName, const QString &targetFolder);
    // Adds the files of one file mask ("folder/pattern", optionally
    // followed by " /s" for every subfolder) to the list Backup stores.
    void CollectFiles(const QString &mask);
    // Passes the code and its text to OnError or, without a handler, shows
    // the text in an error box (when the program has windows). For the
    // error of the last run the text names the files it concerns, when it
    // concerns some (ErrorString).
    void ReportError(int code);
    static QString ErrorText(int code);
    // The text of the last run's error, followed by the files it concerns.
    QString ErrorString() const;

    // --- Run-time state ---
    qint64 TotalSize() const { return m_totalSize; }
    int FileCount() const { return m_fileCount; }
    qint64 BytesProcessed() const { return m_bytesProcessed; }
    qint64 BytesWritten() const { return m_bytesWritten; }
    QString CurrentFile() const { return m_currentFile; }
    bool Busy() const { return m_busy; }
    bool Continue() const { return m_continue; }
    int ErrorCode() const { return m_errorCode; }
    // Files stored by the last Backup or restored by the last Restore.
    int FilesProcessed() const { return m_filesProcessed; }
    // The files collected for the archive (native paths).
    QStringList CollectedFiles() const;

private:
    struct Collected {
        QString path;   // native path to open
        QString key;    // expanded and lower-cased: the name it is stored under
        bool fileList = false;
    };
    struct Writer;
    struct Reader;
    struct Pending;

    void collect(const QString &folder, const QString &filePart, bool recurse);
    // detail: the files the error concerns, shown after its text.
    void fail(int code, const QString &detail = QString());
    // Every collected file can be stored under a name of its own.
    bool checkNames();
    // The end of a backup or restore: progress at 100, no longer busy, the
    // error (if any) reported.
    void endRun();
    void progress(const QString &fileName, qint64 done, qint64 total);
    bool askDisk(int number);
    static void processEvents();

    // Writing.
    bool CompressBlocks(Writer &w, qint64 &remaining);
    bool writeEntry(Writer &w, const Collected &file);
    // Reading.
    bool ExtractBlocks(Reader &r, QIODevice *target, bool write);
    bool restoreEntries(Reader &r, const QString &folder);
    bool placeRestored(const std::vector<Pending> &pending);
    QString targetPath(const QString &folder, const QString &storedName) const;

    QString m_backupTitle;
    TBackupMode m_backupMode = bmAll;
    TCompressionLevel m_compressionLevel = clFastest;
    TRestoreMode m_restoreMode = rmAll;
    qint64 m_maxSize = 0;
    bool m_setArchiveFlag = false;
    bool m_restoreFullPath = false;
    bool m_saveFileId = false;

    QIODevice *m_backupStream = nullptr;
    QIODevice *m_restoreStream = nullptr;

    qint64 m_totalSize = 0;
    int m_fileCount = 0;
    qint64 m_bytesProcessed = 0;
    qint64 m_bytesWritten = 0;
    QString m_currentFile;
    bool m_busy = false;
    bool m_continue = false;
    int m_errorCode = 0;
    QString m_errorDetail;
    int m_filesProcessed = 0;

    std::vector<Collected> m_files;
    QSet<QString> m_collected; // paths of m_files, for duplicates
    QString m_archivePath;
};
