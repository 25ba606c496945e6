// One file of a reference base as its reader loads it (private to the
// readers of the reference bases).
#pragma once

#include "uDmMov.h"
#include "uLeitorReferencia.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <span>

struct TdmMov::TLeituraReferencia {
    QString arquivo;                 // file name in the work folder
    const referencia::TLayout *layout = nullptr;
    bool pulaCabecalho = false;      // the first line is a header, counted as done
    QString titulo;                  // the progress text before " ( n de N registros )"
    QString prefixo;                 // the error log's prefix of the insert
    // A line left out without being counted.
    std::function<bool(const QString &linha)> pula;
    // A line replaced by the next one, once, without being counted.
    std::function<bool(const QString &linha)> trocaPelaProxima;
    // A line written by the reader itself instead of the layout's insert;
    // false (logged) on a failure.
    std::function<bool(const QString &linha)> grava;
};

namespace referencia {

// The layout of `tabela` from its table of fields.
template <std::size_t N> TLayout Layout(const char *tabela, const TCampo (&campos)[N])
{
    return TLayout{tabela, std::span<const TCampo>(campos, N)};
}

// One file of a base: its title after "Carregando arquivo : " and the error
// log's prefix "uDmMov - <rotina> - <local>", closed by " - " with
// `tracoFinal`, else by a blank.
TdmMov::TLeituraReferencia Leitura(const char *arquivo, const TLayout &layout, const char *titulo, const char *rotina,
                                   const char *local, bool tracoFinal, bool cabecalho);

// The label and the file gauge after `feitos` of `total` lines; with
// `sempre` also between the refresh ticks.
void MostraProgresso(QLabel *label, QProgressBar *gauge, const QString &titulo, int feitos, int total,
                     bool sempre);
// Writes the title, zeroes the gauge and lets the window repaint.
void MostraTitulo(QLabel *label, QProgressBar *gauge, const QString &titulo);
// The label's text and a repaint.
void MostraTexto(QLabel *label, const QString &texto);

} // namespace referencia
