// Rows that earlier layouts of an installation wrote into its national code
// lists with a wrong text or under a wrong code. The layout fills only the
// tables that are empty, so an installation laid out before keeps them; each
// later layout puts them right: a row is corrected only where it still holds
// exactly the text shipped wrong, so that what the national files loaded or
// the users wrote since stays as it is.
#pragma once

#include <QString>
#include <span>

namespace db {
class Database;
}

struct TCorrecaoReferencia {
    const char *tabela;     // code list of the registry database
    const char *colunaChave;
    const char *chave;      // the row's code
    const char *coluna;     // the column shipped wrong
    const char *antigo;     // the text shipped
    const char *correto;    // the national text
};

std::span<const TCorrecaoReferencia> CorrecoesReferencias();

// Applies every correction in one transaction of `volk`; `corrigidas` gets
// the rows changed. False, with the reason in `erro`, when a write failed
// (nothing is changed then).
bool CorrigeReferenciasIniciais(db::Database &volk, int *corrigidas = nullptr, QString *erro = nullptr);
