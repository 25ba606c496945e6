// The routines of the long processes, by process code. The process dialog
// (shell) runs every long process of the program, but the routines belong to
// the folders built on the shell (movement, history, upgrade, reference
// files, extracts) and to the data modules; each fills its entries here, so
// that the shell never links them. The dialog keeps what is common to every
// process: the notice, the step texts, the failure texts, the questions of
// the extracts and the outcome flags.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QLabel;
class QProgressBar;
class QWidget;
struct TInfoExport;

// What the process dialog hands the routine of a process. A routine uses
// the labels and gauges its process names (it may leave the others alone)
// and lets the message loop run between rows to repaint them.
struct TExecucaoProcesso {
    int Codigo = 0;
    QLabel *lblInfo1 = nullptr;
    QLabel *lblInfo2 = nullptr;
    QProgressBar *Gauge1 = nullptr;
    QProgressBar *Gauge2 = nullptr;
    // The dialog itself (the upgrade's process window).
    QWidget *Janela = nullptr;
    // The caller's four texts (the zip of a backup, the municipality of a
    // deletion, the extracts' options ...), always four.
    QStringList Parametros;
    // The export request (export only).
    TInfoExport *InfoExport = nullptr;
    // The routine's own error text (export, restore, extracts).
    QString Erro;
    // Extracts: the records written and the routine's message.
    int Contagem = 0;
    QString Mensagem;
};

// True when the routine succeeded.
using TRotinaProcesso = std::function<bool(TExecucaoProcesso &execucao)>;

// Fills (or replaces) the routine of a process code.
void RegistraRotinaProcesso(int codigo, TRotinaProcesso rotina);
// Empties the entry of a code (a code without a routine ends as a failure).
void RemoveRotinaProcesso(int codigo);
// The routine of a code; an empty function when none was registered.
TRotinaProcesso RotinaProcesso(int codigo);
