// The status window of a run of the blank sheets: the page writer's status
// text while pages are generated or printed, and "Cancelar" to stop.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class TRvSystem;

class TCustomStatusForm : public QDialog {
public:
    explicit TCustomStatusForm(QWidget *dono = nullptr);

    QLabel *StatusLabel;
    QPushButton *CancelButton;
    TRvSystem *ReportSystem = nullptr;
    bool FormDone = false;
    // The modal result the button gives: cancel while generating, OK in
    // the wait for confirmation.
    int ResultadoBotao = 2;

    void CancelButtonClick();
};
