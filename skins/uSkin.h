// The skin: one style sheet, kept in the program as a resource, that gives
// every window of the program the same look.
#pragma once

#include <QString>

class QApplication;

// The style sheet text; empty when the resource is missing.
QString TextoSkin();

// Gives the application the skin; false when there was none to give.
bool AplicaSkin(QApplication &aplicacao);
