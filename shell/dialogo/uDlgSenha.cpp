#include "uDlgSenha.h"

#include "uDmMain.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QValidator>

namespace {

// The user-name edit turns what is typed (or pasted) into capitals.
class TMaiusculas : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &texto, int &) const override
    {
        texto = texto.toUpper();
        return Acceptable;
    }
};

constexpr int kTamanhoMaximo = 12;

} // namespace

TfrmDlgSenha::TfrmDlgSenha(QWidget *parent) : TfrmDlgPadrao(parent)
{
    setObjectName(QStringLiteral("frmDlgSenha"));
    setWindowTitle(QStringLiteral("ZARVO - Acesso ao sistema"));

    lblUsuario = new QLabel(QStringLiteral("Usuário"), paCliente);
    lblUsuario->setObjectName(QStringLiteral("lblUsuario"));
    lblSenha = new QLabel(QStringLiteral("Senha"), paCliente);
    lblSenha->setObjectName(QStringLiteral("lblSenha"));

    edtNmUsuario = new QLineEdit(paCliente);
    edtNmUsuario->setObjectName(QStringLiteral("edtNmUsuario"));
    edtNmUsuario->setMaxLength(kTamanhoMaximo);
    edtNmUsuario->setValidator(new TMaiusculas(edtNmUsuario));
    edtNmUsuario->setEchoMode(QLineEdit::Normal);

    edtSenha = new QLineEdit(paCliente);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setMaxLength(kTamanhoMaximo);
    edtSenha->setEchoMode(QLineEdit::Password);
    // The password shows as '*', also under the skin (see MostraSenhaComAsteriscos).
    edtSenha->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));

    lblVerificando = new QLabel(paCliente);
    lblVerificando->setObjectName(QStringLiteral("lblVerificando"));
    lblVerificando->setAlignment(Qt::AlignCenter);
    lblVerificando->setVisible(false);
    lblVerificando->setMinimumWidth(260);

    auto *grade = new QGridLayout(paCliente);
    grade->setContentsMargins(16, 16, 16, 8);
    grade->addWidget(lblUsuario, 0, 0);
    grade->addWidget(edtNmUsuario, 0, 1);
    grade->addWidget(lblSenha, 1, 0);
    grade->addWidget(edtSenha, 1, 1);
    grade->addWidget(lblVerificando, 2, 0, 1, 2);
    grade->setRowMinimumHeight(2, 20);

    paOkCancel->setVisible(true);
    suiBtnGravar->setText(QStringLiteral("Ok"));
    connect(suiBtnGravar, &QPushButton::clicked, this, &TfrmDlgSenha::suiBtnGravarClick);
    connect(suiBtnCancelar, &QPushButton::clicked, this, [this] { done(mrCancel); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(50);
    connect(Timer1, &QTimer::timeout, this, &TfrmDlgSenha::Timer1Timer);

    resize(320, 150);
}

TfrmDlgSenha::~TfrmDlgSenha() = default;

bool TfrmDlgSenha::event(QEvent *e)
{
    if (e->type() == QEvent::Show)
        MostraSenhaComAsteriscos();
    const bool r = TfrmDlgPadrao::event(e);
    // The dialog's activation is its showing for a login. The window
    // system's activations (the user coming back from another program, a
    // message box closing) and the spontaneous show of a restored window
    // keep what the user typed.
    if (e->type() == QEvent::Show && !e->spontaneous())
        FormActivate();
    return r;
}

void TfrmDlgSenha::MostraSenhaComAsteriscos()
{
    // A line edit reads its password character from the style when it is
    // created or its style changes. Under the application's skin it read it
    // before its own sheet applied (that happens when it is polished, on
    // the first show), so it keeps the style's dot: once polished, a style
    // change makes it read the '*' of its own sheet.
    edtSenha->ensurePolished();
    QEvent mudanca(QEvent::StyleChange);
    QCoreApplication::sendEvent(edtSenha, &mudanca);
}

void TfrmDlgSenha::FormActivate()
{
    edtNmUsuario->clear();
    edtSenha->clear();
    edtNmUsuario->setFocus();
}

bool TfrmDlgSenha::FormKeyDown(QKeyEvent *tecla)
{
    switch (tecla->key()) {
    case Qt::Key_Escape:
        done(mrCancel);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (QApplication::focusWidget() == edtSenha) {
            suiBtnGravar->click();
            return true;
        }
        if (QApplication::focusWidget() == edtNmUsuario) {
            edtSenha->setFocus();
            return true;
        }
        return false;
    default:
        return false;
    }
}

void TfrmDlgSenha::suiBtnGravarClick()
{
    Timer1->stop();
    lblVerificando->setVisible(false);
    QCoreApplication::processEvents();

    if (m_modo == ModoLogin) {
        if (m_tentativas >= 3) {
            // Three checks failed: this press ends the dialog as cancelled.
            done(mrCancel);
        } else {
            lblVerificando->setText(QStringLiteral("Abrindo bases de dados..."));
            lblVerificando->setVisible(true);
            m_etapa = 0;
            Timer1->setInterval(50);
            Timer1->start();
            QCoreApplication::processEvents();
            m_loginEfetuado = dmMain && dmMain->ValidaUsuario(edtNmUsuario->text(), edtSenha->text());
            if (m_loginEfetuado) {
                done(mrOk);
            } else {
                MensagemPadrao(MsgAviso, QStringLiteral("ATENÇÃO : \rUsuário/senha inválido(s)."));
                lblVerificando->setText(QString());
                QCoreApplication::processEvents();
            }
        }
    }
    ++m_tentativas;
}

void TfrmDlgSenha::Timer1Timer()
{
    Timer1->stop();
    struct Etapa {
        const char *texto;
        int intervalo;
    };
    static const Etapa etapas[] = {
        {"Verificando usuário e senha...", 10000},
        {"Checando integridade dos arquivos...", 5000},
        {"Carregando módulo de consistência...", 5000},
        {"Checagem inicial terminada. Iniciando...", 5000},
    };
    if (m_etapa >= 0 && m_etapa < 4) {
        lblVerificando->setText(QString::fromUtf8(etapas[m_etapa].texto));
        Timer1->setInterval(etapas[m_etapa].intervalo);
        ++m_etapa;
    }
    QCoreApplication::processEvents();
    Timer1->start();
}

void TfrmDlgSenha::FormClose()
{
    TfrmDlgPadrao::FormClose();
    Timer1->stop();
}
