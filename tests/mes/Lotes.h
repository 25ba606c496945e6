// The full warnings and the full consistency as the manager runs them
// (Movimento → Advertência Completa, then Consistência Completa): the
// library's two window entry points, each window run on its whole base and
// closed, called by a copy of this test program started in the
// installation's folder, since the library opens the installation's
// databases from the calling program's folder. What the windows and their
// message boxes showed is written to the standard output:
//   M <caption><TAB><text>   (a message box; line breaks as "\n")
//   J <caption>              (another window of the library, closed)
//   T <window name><TAB><counts memo>   (a batch window after its run)
#pragma once

#include <QString>

inline constexpr char kVariavelLotes[] = "ZARVO_MES_LOTES";

// Runs the two windows; the exit status of the calling program.
int ExecutaLotes();
