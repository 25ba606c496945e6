// The fixed rows of the message table, in the two lists the library writes
// one after the other.
#pragma once

namespace mensagens {

struct TLinhaMensagem {
    const char *codigo;    // four digits, "0001" to "1187"
    const char *mensagem;  // short text, exactly as stored (blanks included)
    const char *descricao; // long text; empty when the message has none
};

// The first list: every code up to 0955 that the second does not hold.
extern const TLinhaMensagem kListaA[];
extern const int kListaATamanho;
// The second list: the retired codes up to 0955, then every code from 0956.
extern const TLinhaMensagem kListaB[];
extern const int kListaBTamanho;

} // namespace mensagens
