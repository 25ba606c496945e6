// The folders the system names: the program folder (where the settings
// files, the databases and the error log live) and the temporary folder.
#pragma once

#include <QString>

namespace platform {

// The folder of the running program file, with its trailing separator.
// In the consistency library this is the host program's folder, so that
// both deliverables share the files next to the program. ZARVO_PROGRAM_DIR
// or setProgramDir() name another folder (installations and tests).
QString programDir();

// Overrides the program folder for this process; an empty text restores it.
void setProgramDir(const QString &dir);

// The system's temporary folder, with its trailing separator.
QString tempDir();

// The folder with exactly one trailing separator.
QString withTrailingSeparator(const QString &dir);

} // namespace platform
