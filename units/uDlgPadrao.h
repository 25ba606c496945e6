// The base dialog of every dialog of both deliverables: one look (a fixed-
// size dialog centred on the screen, without border icons), one keyboard
// behaviour (the form sees every key first; Esc closes), one button bar at
// the bottom and one message box.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

class QFrame;
class QKeyEvent;
class QRect;
class QSize;
class QPushButton;
class QWidget;

// Modal results, as the message boxes and the dialogs return them.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;

class TfrmDlgPadrao : public QDialog {
public:
    // Kinds of the standard message box.
    enum TipoMensagem {
        MsgInformacao = 1, // information, "OK"
        MsgErro = 2,       // stop, "OK"
        MsgAviso = 3,      // warning, "OK"
        MsgPergunta = 4,   // question, "OK" and "Cancelar"
        // Not a kind of MensagemPadrao (which shows it as information): what
        // the message hook is handed for a PerguntaSimNao question.
        MsgSimNao = 5
    };

    explicit TfrmDlgPadrao(QWidget *parent = nullptr);
    ~TfrmDlgPadrao() override;

    // Set at creation. While set, closing a dialog that was shown modelessly
    // frees it; otherwise closing only hides it. A modal dialog is always
    // freed by the caller that showed it, after its exec returns.
    bool LiberaAoFechar = true;
    // For the derived dialogs' own use (codes behind the entries of a list).
    QStringList ListaCodigos;
    QStringList ListaAuxiliar;

    // Components. paCliente takes the derived dialog's own controls;
    // paOkCancel (bottom, hidden until a derived dialog shows it) holds
    // paBtns with the two buttons, which have no action of their own.
    QWidget *paCliente = nullptr;
    QFrame *paOkCancel = nullptr;
    QWidget *paBtns = nullptr;
    QPushButton *suiBtnGravar = nullptr;   // "Gravar"
    QPushButton *suiBtnCancelar = nullptr; // "Cancelar"

    // Shows `texto` in a modal box captioned "ZARVO", centred on the screen,
    // and returns mrOk or, for a question answered "Cancelar" or closed,
    // mrCancel.
    static int MensagemPadrao(int tipo, const QString &texto);
    // The dialogs' yes/no question: "Sim" (mrYes) and "Não" (mrNo).
    static int PerguntaSimNao(const QString &texto);

    // Test hook: while a handler is set, MensagemPadrao and PerguntaSimNao
    // hand it the kind and the text and return its result instead of showing
    // a box. An empty handler restores the box.
    using TManipuladorMensagem = std::function<int(int tipo, const QString &texto)>;
    static void DefineManipuladorMensagem(TManipuladorMensagem manipulador);

    // The modal result: exec returns it (mrOk, mrCancel or a derived
    // dialog's own); accept and reject give mrOk and mrCancel.
    int exec() override;
    void accept() override;
    void reject() override;
    void done(int resultado) override;

protected:
    // Sees every key pressed in any control of the dialog before the control
    // does; true when the key was handled and must not reach the control.
    // The base closes the dialog on Esc.
    virtual bool FormKeyDown(QKeyEvent *tecla);
    // Every closing of the dialog ends here.
    virtual void FormClose();

    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    void Centraliza();
    bool m_modal = false;
    bool m_tamanhoFixo = false;
    bool m_filtroInstalado = false;
};

// Where a window opened from another belongs, whether or not a window
// manager places it. The owner is the window's parent window, else the
// active window (the one the command was given in); the area is the owner's
// frame within its screen's available area, or without an owner the
// primary screen's available area.
QWidget *OwnerWindow(const QWidget *janela);
QRect OwnerArea(const QWidget *janela);
// Moves `janela` to the middle of its owner, kept inside the owner's
// screen.
void CentreOnOwner(QWidget *janela);
// `tamanho` bounded by the available area of the window's screen, leaving
// room for a window manager's title bar: the largest client size that
// fits the screen.
QSize FitToScreen(const QWidget *janela, const QSize &tamanho);

// The plain message box of the program start and of the modules it creates
// (one "OK" button, captioned with the application's title), outside the
// program's message dialog. While a handler is set it gets the text instead.
void MensagemSimples(const QString &texto);
// The application's title, which captions the plain message box; until it
// is set, the program's name.
void DefineTituloAplicacao(const QString &titulo);
QString TituloAplicacao();
using TManipuladorMensagemSimples = std::function<void(const QString &texto)>;
void DefineManipuladorMensagemSimples(TManipuladorMensagemSimples manipulador);
