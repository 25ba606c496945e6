// The override procedures that plug the program's own output-options,
// status and preview windows into the report system of the blank sheets:
// each creates, shows, waits for and frees its window as the run asks.
#pragma once

#include "uSistemaBranco.h"

class QWidget;

void CustomOverrideSetup(QWidget *dono, TRvSystem &sistema, TOverrideMode modo, QWidget *&janela);
void CustomOverrideStatus(QWidget *dono, TRvSystem &sistema, TOverrideMode modo, QWidget *&janela);
void CustomOverridePreview(QWidget *dono, TRvSystem &sistema, TOverrideMode modo, QWidget *&janela);
