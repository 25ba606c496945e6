// The program file's own protocol of relocation and replacement, on the
// files of this platform:
// - the read-only attribute of a file is the owner's write permission;
// - a program whose file stays read-only copies itself to a folder of its
//   own under the user's home folder (the system drive of this platform)
//   and starts the copy;
// - a copy named TEMP0A0 overwrites the program file named by its argument
//   and starts it with "deltemp", which deletes the copy.
// Waiting for the other process: while a program runs, its file cannot be
// opened for writing (the kernel refuses with "text file busy"), which is
// what the retries wait for before deleting it.
#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The owner may not write the file.
bool isReadOnly(const QString &file);
// Gives the owner the write permission; false when the file stays read-only
// (a read-only medium, a file of another user).
bool clearReadOnly(const QString &file);

// The folder under the home folder named after the program file, and the
// copy of the program inside it under the same name.
QString relocationTarget(const QString &programFile);

// Starts a program file with its folder as the current folder, detached
// from this process.
bool startProgram(const QString &programFile, const QStringList &arguments = {});

// Writes `content` as the program file `target` (written aside, then renamed
// onto the name) with the permissions of `permissionsOf`.
bool writeProgramFile(const QString &target, const QByteArray &content, const QString &permissionsOf);

// True when a running program holds the file (it cannot be opened for
// writing because it is being executed).
bool fileBusy(const QString &file);

// Deletes the file once no running program holds it, retrying every 10
// milliseconds (clearing its read-only attribute on the way) while window
// messages are handled; gives up after `timeoutMs` (false). True when the
// file is gone, also when there was none.
bool deleteWhenFree(const QString &file, int timeoutMs);

} // namespace platform
