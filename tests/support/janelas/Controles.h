// The controls of the program's windows, used as a user uses them: the pages
// that hold a control brought to the front through their tabs, edits typed
// key by key, combo items chosen among those the combo offers through its
// list, buttons clicked with the mouse. Only what the user can reach: a
// control that is disabled, hidden or read-only is refused with a test
// failure that names the window and the control's state, and left as it
// was.
#pragma once

#include <QString>

#include <string>

class QAbstractButton;
class QComboBox;
class QDate;
class QLineEdit;
class QWidget;
class TRadioGroup;

// The window and the state of a control, for a failure's text: the
// window's title and name, the control's name, whether it is enabled and
// visible.
std::string EstadoDoControle(const QWidget *w);
// Whether the user can reach `w` (enabled and visible); otherwise a test
// failure saying what `acao` could not be done and why.
bool Alcanca(const QWidget *w, const QString &acao);

void Mostra(QWidget *w);   // the tabs that hold it clicked, outermost first
// Types `texto` into the edit, replacing what it held, one key event per
// character (accented letters too).
bool Digita(QLineEdit *e, const QString &texto);
bool DigitaData(QLineEdit *e, const QDate &data);
void Sai(QWidget *w);      // Tab, so that its exit runs
// Chooses, in the combo's list, the item that is `codigo` or begins with
// `codigo` followed by "-" or a blank (else the first that begins with
// `codigo`): the list opened, the item reached with the arrow keys, Enter.
bool Escolhe(QComboBox *combo, const QString &codigo);
bool Clica(QAbstractButton *botao);
bool Marca(TRadioGroup *grupo, const QString &item); // the item whose text begins with `item`
// Waits for the events of the window system (a window shown, activated).
void Espera(int ms = 50);
