// The routines with which the windows create, show and tidy other windows:
// a form made for a command and left to show itself, a dialog shown
// modally and freed, the emptying of a string grid and the focus move that
// ignores a control that cannot take the focus.
#pragma once

#include <QString>
#include <QWidget>

#include <exception>
#include <functional>

class TStringGrid;

// Makes a form owned by the application (no parent) through `fabrica` and
// shows it; when making it fails (an exception, or no form) it shows the
// plain message "Erro ao executar operacao" and gives null.
QWidget *CriaFormulario(const std::function<QWidget *()> &fabrica);
template <class TForm>
TForm *CriaFormulario()
{
    return static_cast<TForm *>(CriaFormulario([]() -> QWidget * { return new TForm(nullptr); }));
}

// Makes a form owned by the application through `fabrica`, shows it modally
// and frees it; True when it closed with the OK result (a dialog's mrOk).
// Any failure gives False. A form that is not a dialog is shown window-modal
// until it closes and gives False, having no result.
bool MostraFormularioModal(const std::function<QWidget *()> &fabrica);
template <class TForm>
bool MostraFormularioModal()
{
    return MostraFormularioModal([]() -> QWidget * { return new TForm(nullptr); });
}

// Empties a string grid down to its fixed rows plus one empty row.
void LimpaGrade(TStringGrid *grade);

// Puts the input focus on `controle`; a control that cannot take it (null,
// hidden or disabled) is left alone.
void DefineFoco(QWidget *controle);
