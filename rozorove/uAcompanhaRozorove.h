// The small progress window of the library's single-record runs and
// reports: a title, one status line and one progress bar.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

class TFrmAcompanhaRozorove : public QDialog {
public:
    explicit TFrmAcompanhaRozorove(QWidget *parent = nullptr);

    // The skinned frame's title (the window's own caption is not drawn).
    QLabel *lblTitulo = nullptr;
    QLabel *Edit1 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;

    // Sets the status line, shows the window, repaints it and lets the
    // message loop run once.
    void Mostra(const QString &texto);

private:
    void setFrameStyle();
};

// The library's one progress window while a run shows it.
extern TFrmAcompanhaRozorove *FrmAcompanhaRozorove;
