// The folders the system names: the program folder (where the settings
// files, the databases and the error log live) and the temporary folder.
#pragma once

#include <QString>

namespace platform {

// The folder of the running program file, with its trailing separator.
// In the consistency library this is the host program's folder, so that
// both deliverables share the files next to the program. No setting and no
// environment variable moves it: an installation is a folder holding the
// program, and a test that runs the program copies it into its folder.
QString programDir();

// Test hook: names another program folder for this process, so that tests
// of the modules run on a station folder of their own without a program
// file in it; an empty text restores the program file's folder. The program
// and the library never call it.
void setProgramDir(const QString &dir);

// This process's own work folder inside the system's temporary folder
// (only its user may enter it; removed when the process ends), with its
// trailing separator. The fixed names the program writes there (database
// backups, load files, unpacked archives) never meet another process's.
// Falls back to the system's folder itself when none can be made.
QString tempDir();

// Removes the work folders that processes of this user which died (killed,
// or cut by a power loss) left in the system's temporary folder: each
// process holds a lock in its own for its whole life, and a folder whose
// lock nobody holds is a dead one's, whatever it holds (database backups,
// unpacked packets with names and CPFs).
void removeDeadTempDirs();

// The folder with exactly one trailing separator.
QString withTrailingSeparator(const QString &dir);

} // namespace platform
