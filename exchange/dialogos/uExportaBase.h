// The export commands of the main window: the export (request wizard,
// process 3001000, outcome, protocol) and the declaration of base not sent.
#pragma once

class QWidget;

// Runs the whole export from the request wizard to the outcome message; for
// a successful export the protocol is shown. False when nothing ran.
bool ExportaBase(QWidget *dono);
// Fills the window and routine entries of both commands.
void RegistraJanelasExportacao();
