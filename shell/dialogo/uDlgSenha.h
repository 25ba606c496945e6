// The login dialog: user name and password, checked against the user table
// through the main data module, three tries. The program start shows it
// before the main window; the main window shows it again to change users.
#pragma once

#include "uDlgPadrao.h"

class QLabel;
class QLineEdit;
class QTimer;

class TfrmDlgSenha : public TfrmDlgPadrao {
public:
    // The login, the mode at creation and the one every caller uses.
    static constexpr int ModoLogin = 5;

    explicit TfrmDlgSenha(QWidget *parent = nullptr);
    ~TfrmDlgSenha() override;

    // The result of the last check: a user name and password were accepted.
    bool LoginEfetuado() const { return m_loginEfetuado; }
    void DefineModo(int modo) { m_modo = modo; }
    int Modo() const { return m_modo; }
    int Tentativas() const { return m_tentativas; }

    QLabel *lblUsuario = nullptr;
    QLabel *lblSenha = nullptr;
    QLineEdit *edtNmUsuario = nullptr;
    QLineEdit *edtSenha = nullptr;
    QLabel *lblVerificando = nullptr;
    QTimer *Timer1 = nullptr;

    // The OK button ("Ok").
    void suiBtnGravarClick();

protected:
    bool FormKeyDown(QKeyEvent *tecla) override;
    void FormClose() override;
    bool event(QEvent *e) override;

private:
    void FormActivate();
    void MostraSenhaComAsteriscos();
    void Timer1Timer();

    bool m_loginEfetuado = false;
    int m_tentativas = 0;
    int m_modo = ModoLogin;
    int m_etapa = -1;
};
