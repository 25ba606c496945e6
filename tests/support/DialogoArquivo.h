// The scripted user's answer to a file dialog.
#pragma once

#include <QDialog>
#include <QFileDialog>
#include <QString>
#include <QWidget>

namespace testsupport {

// Chooses `arquivo` in an open file dialog and accepts it, as a user typing
// its name would. The dialog writes the chosen name into its name box only
// while that box does not have the focus, and a dialog whose window became
// active in time gives it the focus: the focus is taken away first, or the
// dialog would accept an empty name, stay open and wait for ever.
inline void EscolheArquivo(QFileDialog *dialogo, const QString &arquivo)
{
    if (QWidget *foco = dialogo->focusWidget())
        foco->clearFocus();
    dialogo->selectFile(arquivo);
    static_cast<QDialog *>(dialogo)->accept();
}

} // namespace testsupport
