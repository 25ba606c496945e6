// Services shared by the units of the consistency library: its captioned
// message dialog, the request to end the host application, the message
// loop between records and a read on the main data module's read
// transaction.
#pragma once

#include <QString>

#include <functional>

namespace db {
class Transaction;
}

// The library's version, the text of its markers.
inline constexpr char kVersaoRozorove[] = "3.1.70";

// A message dialog of the base dialog: a caption and a text, shown modally
// with one button.
void MensagemDialogo(const QString &titulo, const QString &texto);
// Test hook: while set, the handler gets the caption and the text instead.
using TManipuladorDialogo = std::function<void(const QString &titulo, const QString &texto)>;
void DefineManipuladorDialogo(TManipuladorDialogo manipulador);

// Asks the host application to end: its message loop ends once the library
// call that asked returns (as a stop, without asking the user); the call
// itself goes on.
void SolicitaTerminoAplicacao();
bool TerminoSolicitado();
// The start of a library call forgets a request of an earlier one; its end
// hands a request of its own to the host's message loop.
void IniciaChamada();
void EncerraChamada();

// Lets the message loop run once, so that the caller's windows repaint.
void ProcessaMensagens();

// A read of the library on the main data module's read transaction: it
// starts the transaction when none is active and, when it started it,
// ends it again.
class TLeituraConsist {
public:
    TLeituraConsist();
    ~TLeituraConsist();
    TLeituraConsist(const TLeituraConsist &) = delete;
    TLeituraConsist &operator=(const TLeituraConsist &) = delete;
private:
    db::Transaction *m_transacao = nullptr;
    bool m_iniciada = false;
};
