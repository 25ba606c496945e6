// File operations that the system's "write aside, then rename" rule needs.
#pragma once

#include <QString>

namespace platform {

// Moves a whole work file onto its final name in one step, replacing the
// file of that name: readers see either the old file or the new one.
bool replaceFile(const QString &workFile, const QString &target);

// While one lives, every file and folder this process creates is its
// owner's alone (files 0600, folders 0700), whatever mode the creator asks
// for: the work that writes the base's data (names, CPFs) runs inside one.
// Nested ones keep the outer one's mode; the last one puts the process's
// own mode back.
class PrivateFiles {
public:
    PrivateFiles();
    ~PrivateFiles();
    PrivateFiles(const PrivateFiles &) = delete;
    PrivateFiles &operator=(const PrivateFiles &) = delete;
private:
    unsigned m_previous;
};

} // namespace platform
