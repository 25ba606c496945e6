// The entries of the windows and routines of the folders built on the shell
// (editors, movement, history, reports, ...) in the main window's table by
// function code, filled by the program start before the main window is
// created. Each folder adds its own here.
#pragma once

void RegistraJanelasPrograma();
