// What the user is told at the end of an export, by its result and status.
#pragma once

#include "uTipos.h"

#include <QString>

namespace exportacao {

struct TMensagem {
    int tipo = 0; // a kind of TfrmDlgPadrao::MensagemPadrao
    QString texto;
};

// The message of the export's outcome; `erro` is the run's error text.
TMensagem MensagemResultado(const TInfoExport &info, const QString &erro);

} // namespace exportacao
