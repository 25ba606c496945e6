// The main window's history consultation (command 5000600): the history
// look-up dialog, the load of the chosen establishment as the history holds
// it in the chosen competence, and its display in the establishment editor.
#pragma once

class QWidget;

// The whole command; `dono` owns the dialog, which is made once and reused.
void ConsultaHistorico(QWidget *dono);
