// File operations that the system's "write aside, then rename" rule needs.
#pragma once

#include <QFileDevice>
#include <QString>

namespace platform {

// Moves a whole work file onto its final name in one step, replacing the
// file of that name: readers see either the old file or the new one.
bool replaceFile(const QString &workFile, const QString &target);

// While one lives, every file and folder this process creates is its
// owner's alone (files 0600, folders 0700), whatever mode the creator asks
// for: the work that writes the base's data (names, CPFs: an import's
// packets and backup, an export's packets) runs inside one, so that such a
// file is private from its first byte. It sets the process's umask, which
// every thread shares: it is made on the main thread only, and nested ones
// end last in first out (the last one puts the process's own mode back).
// A file that is not the base's data and outlives the work (the error log,
// a folder of the user's) is given its ordinary mode by its creator with
// ordinaryFilePermissions/ordinaryFolderPermissions.
class PrivateFiles {
public:
    PrivateFiles();
    ~PrivateFiles();
    PrivateFiles(const PrivateFiles &) = delete;
    PrivateFiles &operator=(const PrivateFiles &) = delete;
private:
    unsigned m_previous;
};

// The mode a new file takes from the process's umask now: 0600 under a
// PrivateFiles, what the user's umask gives otherwise.
QFileDevice::Permissions newFilePermissions();

// The modes of an ordinary file and folder of this user (rw-r--r--,
// rwxr-xr-x), whatever guard is alive.
QFileDevice::Permissions ordinaryFilePermissions();
QFileDevice::Permissions ordinaryFolderPermissions();

// A lock the kernel releases with the process that holds it (flock on a
// file kept open): a run that must be alone holds one for its whole length.
// The file's content means nothing, so a file left empty, unreadable or
// written on another machine by a run that died is simply free. The file is
// created readable by every user of the station, so that any of them can
// tell whether a run is alive.
class RunLock {
public:
    explicit RunLock(const QString &path);
    ~RunLock();
    RunLock(const RunLock &) = delete;
    RunLock &operator=(const RunLock &) = delete;
    // Takes the lock unless another open file holds it.
    bool tryLock();
    bool locked() const { return m_fd >= 0; }
    QString fileName() const { return m_path; }
    // Whether a live run (this process's own included, through another
    // RunLock) holds the lock of `path`.
    static bool heldElsewhere(const QString &path);
private:
    QString m_path;
    int m_fd = -1;
};

} // namespace platform
