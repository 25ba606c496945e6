// The table of lookups of the lookup dialog: by lookup code, the caption, the
// search tabs (each with the search kind it sets) with the filter that
// receives the searched text, and the grid columns.
#pragma once

#include <QString>

#include <vector>

namespace selvar {

struct Aba {
    const char *titulo; // UTF-8
    int tipo;           // the search kind handed to the selection list
};

struct Coluna {
    const char *campo;  // the field of the list
    const char *ordem;  // what a click on the title orders by
    const char *titulo; // UTF-8
    int largura;
};

struct Consulta {
    std::vector<int> codigos;
    const char *titulo;          // UTF-8
    // Captions when filter 1 holds "1" or "2" (the federal and local lists).
    const char *tituloFiltro1 = nullptr;
    const char *tituloFiltro2 = nullptr;
    std::vector<Aba> abas;
    int filtroPesquisa = 0;      // 1 to 3: the filter the searched text goes to
    // Empty: the grid shows the list's columns as they come.
    std::vector<Coluna> colunas;
};

// The entry of a code; nullptr for a code the table does not hold.
const Consulta *BuscaConsulta(int codigo);

} // namespace selvar
