// The windows and routines that the main window's commands open, by
// function code. The main window knows from the code alone which class a
// command opens (TfrmCadMant for 1003000, TfrmDlgCfgEstacao for 4003000,
// ...); the folder that builds the class fills its entry here, so that the
// shell never links the folders built on it.
//
// Who fills the table:
//  - windows of shell/ itself: in RegistraJanelasShell (uFabricaJanelasShell
//    .cpp), which the main window calls when it is created;
//  - every other folder: in a routine of its own, called by the program
//    start (app/) before the main window is created.
//
// The entry of a code is found by the code and the class (or routine) name,
// so that one command may reach more than one window of another folder.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// Makes the window of a command with `dono` as its owner. A record editor
// (TfrmPadrao descendant) comes back visible or not; the main window shows
// it and it frees itself on close. A dialog comes back not shown; the main
// window shows it modally and frees it afterwards.
using TFabricaJanela = std::function<QWidget *(QWidget *dono)>;

// A routine of another folder that a command runs (EmiteRelatorio with the
// report's code, ChamaAbreFormConsist, ...), with the command's code and the
// texts the command hands it; its Boolean result as the routine gives it.
using TRotinaFuncao = std::function<bool(int codigo, const QStringList &argumentos)>;

// How the main window treats a window made by an entry.
enum class TPosseJanela {
    // Made for the command: freed after a modal show, or on close.
    Propria,
    // A global instance that lives for the whole run (the establishment
    // editor, the import dialog): shown, never freed by the main window.
    Global,
};

// Fills (or replaces) the entry of `classe` for `codigo`.
void RegistraJanela(int codigo, const QString &classe, TFabricaJanela fabrica,
                    TPosseJanela posse = TPosseJanela::Propria);
// Fills (or replaces) the entry of the routine `nome` for `codigo`.
void RegistraRotina(int codigo, const QString &nome, TRotinaFuncao rotina);
// Removes the entry (tests take back an entry they filled this way).
void RemoveRegistro(int codigo, const QString &nome);

bool JanelaRegistrada(int codigo, const QString &classe);
bool RotinaRegistrada(int codigo, const QString &nome);
// The ownership of the entry of `classe` for `codigo` (Propria without an
// entry).
TPosseJanela PosseJanela(int codigo, const QString &classe);

// The window of `classe` for `codigo`, made by its entry; null when the
// program registered none, which the user is told (AvisaSemRegistro).
QWidget *CriaJanelaFuncao(int codigo, const QString &classe, QWidget *dono);
// Runs the routine `nome` for `codigo`; False without an entry, which the
// user is told.
bool ExecutaRotinaFuncao(int codigo, const QString &nome, const QStringList &argumentos = {});
// The message of a command whose window or routine this program does not
// hold: an error box naming it and its code, instead of a command that
// does nothing.
void AvisaSemRegistro(int codigo, const QString &nome);

// The windows of shell/ itself; idempotent.
void RegistraJanelasShell();
