// The boxes that the import windows share: the warning box on top, whose
// read-only memo each window fills with its own text, and the status box,
// whose centred line and hidden gauge the import drives.
#pragma once

class QBoxLayout;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QString;
class QVBoxLayout;
class QWidget;

// The " Aviso " box GroupBox2, added to `layout`; its memo Memo1 is returned
// empty.
QPlainTextEdit *AdicionaCaixaAviso(QWidget *pai, QBoxLayout *layout);

// The " Status " box under the name `nome`, added to `layout`, with lblInfo1
// and Gauge1 laid in it; a window adds its further lines to `linhas`.
struct TCaixaStatus {
    QGroupBox *caixa = nullptr;
    QVBoxLayout *linhas = nullptr;
    QLabel *lblInfo1 = nullptr;
    QProgressBar *Gauge1 = nullptr;
};
TCaixaStatus AdicionaCaixaStatus(QWidget *pai, QBoxLayout *layout, const QString &nome);
