// The skin: one style sheet, kept in the program as a resource, that gives
// every window of the program the same look, and the behaviour every window
// shares with it (the mouse wheel, the keyboard that follows the windows).
#pragma once

#include <QString>

class QApplication;
class QPixmap;
class QWidget;

// The style sheet text; empty when the resource is missing.
QString TextoSkin();

// Gives the application the skin and its event filters; false when there
// was none to give.
bool AplicaSkin(QApplication &aplicacao);

// A picture of the skin (a file of the resource, as "gestor/pagina0.png");
// a null pixmap when the resource has none of that name.
QPixmap ImagemSkin(const QString &nome);

// Raises and activates `janela`: it takes the keyboard.
void DaTeclado(QWidget *janela);
// The window that was active when `janela` showed (the one it was opened
// from), while `janela` is shown; null when none was.
QWidget *JanelaDeOrigem(const QWidget *janela);
// Marks a window that hands the keyboard on itself when it closes.
void DevolveTecladoSozinha(QWidget *janela);
