// The base dialog of every window of the program. For now it offers the
// standard message box that every module shows its messages with.
#pragma once

#include <QDialog>
#include <QString>

#include <functional>

// Modal results, as the message box and the dialogs return them.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;

class TfrmDlgPadrao : public QDialog {
public:
    // Kinds of the standard message box.
    enum TipoMensagem {
        MsgInformacao = 1, // information, "OK"
        MsgErro = 2,       // stop, "OK"
        MsgAviso = 3,      // warning, "OK"
        MsgPergunta = 4    // question, "OK" and "Cancelar"
    };

    // Shows `texto` in a modal box captioned "ZARVO" and returns mrOk or,
    // for a question answered "Cancelar" or closed, mrCancel.
    static int MensagemPadrao(int tipo, const QString &texto);

    // Test hook: while a handler is set, MensagemPadrao hands it the kind and
    // the text and returns its result instead of showing a box. An empty
    // handler restores the box.
    using TManipuladorMensagem = std::function<int(int tipo, const QString &texto)>;
    static void DefineManipuladorMensagem(TManipuladorMensagem manipulador);
};
