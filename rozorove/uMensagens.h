// The message table `mensagem`: the library carries its rows and owns its
// contents. Before every run it counts the rows, rebuilds the table when
// rows are missing and refuses to run when the table holds more rows than
// it knows (a newer library wrote it).
#pragma once

inline constexpr int kTotalMensagens = 1187;

// True when the run may go on: the table holds the library's rows (after a
// rebuild when it held fewer).
bool VerificaTabelaMensagens();
// Deletes every row and inserts the first list, then the second; true only
// when both were written.
bool AtualizaTabelaMensagens();
// Inserts the second list.
bool InsereMensagensComplementares();
