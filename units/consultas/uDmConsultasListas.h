// The catalogue of the code lists and selection lists of the query module:
// one definition per function code, from which CarregaCombo and
// ListaSelecao build their statements. Table, column and condition texts
// are the catalogue's own; values from outside are only ever parameters.
#pragma once

#include <vector>

namespace listas {

// A drop-down list: first column the code item, second the name item.
struct Combo {
    int codigo;
    const char *tabela;     // with its alias, or joined tables
    const char *colunaCodigo;
    const char *colunaNome;
    const char *condicao;   // fixed conditions; :pai1 and :pai2 are the parent values
    int pais;               // parent values the list needs (0 to 2)
    const char *ordem;      // "" for none
};

// A result column of a selection list: its expression and its alias ("" for
// none: the column keeps its own name).
struct Coluna {
    const char *expressao;
    const char *alias;
};

// How a condition compares its column with the filter value.
enum class Forma : unsigned char {
    Igual,         // column = value
    Contem,        // column like '%value%' (the value's own % and _ read as data)
    ContemMaiusc,  // upper(column) like '%VALUE%'
    Comeca,        // column starting with value
    Texto,         // the text as it stands (it may name :f0 to :f3 and :uf_gestor)
};

// When a condition is added.
enum class Quando : unsigned char {
    Dado,          // the filter is not empty (and the mode is the one named)
    Sempre,        // the mode is the one named, whatever the filter holds
    Valor,         // the filter equals `valor`
    Branco,        // the filter is blank
    NaoBranco,     // the filter is not blank
    Historico,     // the filter is given while a history competence is chosen
    TituloD,       // the responsible-person title of the type in the filter begins with D
    TituloG,       // ... with G
    TiposEquipe,   // always: the team types of the selection lists, on alias a
};

inline constexpr int kQualquerModo = -1000;

struct Condicao {
    Quando quando;
    int filtro;                   // 0 to 3: which of F0 to F3 it reads
    int modo;                     // the search mode that adds it, or kQualquerModo
    Forma forma;
    const char *coluna;           // the column, or the text of Forma::Texto
    const char *valor = "";       // of Quando::Valor
    const char *juncao = "";      // a table the condition joins to the list's first table
};

// One select of a list (a list of two is their union).
struct Parte {
    std::vector<Coluna> colunas;
    const char *tabelas;          // the from clause
    const char *condicao = "";    // fixed conditions
    bool distinto = false;
    int modoHistorico = 0;        // the competence clause of that mode (1 to 7), 0 none
};

struct Lista {
    int codigo;
    std::vector<Parte> partes;
    std::vector<Condicao> condicoes;
    const char *ordem;            // column positions: "2", "4, 2"
    bool historicoEstrito = false; // while a history competence is chosen, only rows ending after it
};

const std::vector<Combo> &Combos();
const std::vector<Lista> &Listas();
const Combo *BuscaCombo(int codigo);
const Lista *BuscaLista(int codigo);

} // namespace listas
