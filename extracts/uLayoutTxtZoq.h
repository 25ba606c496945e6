// The record layouts of the 27 fixed-width files that the outpatient,
// hospital-admission and hospital-communication systems (and, in the
// previous layout, the financial-management system) read. Their readers take
// every field by position, so each file is one table of fields, in order,
// with its width and, for the places the file keeps without a value, its
// fixed text; one writer (uGeraTxtZoq) lays every file out from these tables.
#pragma once

#include <QString>

#include <span>

// What fills a field.
enum class TOrigemCampo : unsigned char {
    Coluna,      // the value of the dumped column named by `texto`
    Fixo,        // the fixed text `texto` (empty: blanks)
    Competencia, // the run's open competence, YYYYMM
    Versao,      // the run's version code
    Data,        // the run's date, yyyymmdd
    Hora,        // the run's time, hhmmss
    Terceiro,    // the outsourced provider's name of a service row
};

struct TCampoTxt {
    TOrigemCampo origem;
    const char *texto;
    int largura;
};

struct TArquivoTxt {
    const char *tabela;          // also the file name, with ".txt"
    int cabecalho;               // header line length; 0: the file has no header
    std::span<const TCampoTxt> campos;
};

enum class TVersaoLayout : unsigned char { Atual, Anterior };

// The 27 files in the order in which they are written.
std::span<const TArquivoTxt> LayoutTxtZoq(TVersaoLayout versao);

// The length of one record of the file.
int TamanhoRegistro(const TArquivoTxt &arquivo);
