// The tables of a base load and the layout of their files.
#pragma once

#include <vector>

enum class TConstanteCarga { Texto, Hoje };

struct TColunaConstante {
    const char *coluna;
    TConstanteCarga tipo;
    const char *valor; // for Texto
};

struct TTabelaCarga {
    const char *tabela;                      // "LPRAX004": the file is LPRAX004.TXT
    std::vector<const char *> colunas;       // the columns of a line, in order
    std::vector<TColunaConstante> constantes; // set by the load, not in the file
};

const std::vector<TTabelaCarga> &TabelasCarga();
