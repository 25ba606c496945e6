// The skin: one style sheet, kept in the program as a resource, that gives
// every window of the program the same look.
#pragma once

#include <QString>

class QApplication;
class QPixmap;

// The style sheet text; empty when the resource is missing.
QString TextoSkin();

// Gives the application the skin; false when there was none to give.
bool AplicaSkin(QApplication &aplicacao);

// A picture of the skin (a file of the resource, as "gestor/pagina0.png");
// a null pixmap when the resource has none of that name.
QPixmap ImagemSkin(const QString &nome);
