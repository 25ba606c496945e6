// A program that calls the consistency library the way ZARVO does: linked
// to the shared library, with its own main data module code beside the
// library's. The tests copy this test program into a station's program
// folder and start it there (the library's modules take their files from
// the program's folder), naming the calls to make in kVariavelChamadas.
//
// Each call runs from the program's message loop; the library's message
// boxes and windows are answered as a user would, and what they showed is
// written to the standard output:
//   R <call> <result 0|1> <caller's record intact 0|1>
//   M <caption><TAB><text>       (a message box; line breaks as "\n")
//   J <caption>                  (a window of the library, closed with "Sair")
//   V <text>                     (VersaoDll)
//   F <0|1>                      (1: the library ended the program's loop)
#pragma once

#include <QString>
#include <QStringList>

inline constexpr char kVariavelChamadas[] = "ROZOROVE_CHAMADAS";
// Milliseconds each box or window stays before it is answered.
inline constexpr char kVariavelEspera[] = "ROZOROVE_ESPERA";

// The calls separated by ';', each "name:arg,arg". Returns the exit status.
int ExecutaChamadas(const QString &chamadas);
