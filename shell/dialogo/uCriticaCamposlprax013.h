// The warning of the establishments whose radio/chemotherapy sheet holds a
// quantity of more than three digits, which the export of the movement
// refuses. The main window fills the memo (VerificaCamposQuimio).
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;

class TfrmCriticaCamposlprax013 : public QDialog {
public:
    explicit TfrmCriticaCamposlprax013(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr; // read-only, one "VOLK: " line per establishment
};
