// The notices of the release, shown to the manager or user on the first
// activation of the main window and from the Documentos menu. Until the user
// has confirmed once that all of them were read, the dialog does not close
// without that confirmation.
#pragma once

#include <QDialog>
#include <QString>

class QCloseEvent;
class QPushButton;
class QShowEvent;
class QTextEdit;
class QWidget;

class TfrmDlgMensagensIniciais : public QDialog {
public:
    explicit TfrmDlgMensagensIniciais(QWidget *parent = nullptr);

    // The dialog's yes/no question (caption "ZARVO"): 6 for "Sim", 7 for
    // "Não".
    int PerguntaSimNao(const QString &texto);
    // Whether the dialog may close now: at once when the notices of this
    // version were already confirmed as read; otherwise the user is asked,
    // and "Sim" stores the confirmation.
    bool FormCloseQuery();
    void suiBtnFecharClick();

    QWidget *Panel1 = nullptr;           // the body
    QTextEdit *Memo[7] = {};             // the notices, top to bottom
    QWidget *Panel2 = nullptr;           // the bottom panel
    QPushButton *suiBtnFechar = nullptr; // "&Fechar"

    void reject() override;

protected:
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    bool m_liberado = false;
};
