// The statements and column positions of one table's pass, shared by the
// row routines of the history data module.
#pragma once

#include "uCatalogoHistorico.h"

#include <QList>
#include <QString>
#include <QStringList>

struct TPassoHistorico {
    const TTabelaHistorico *tabela = nullptr;
    QStringList chaves, colunas, comparadas;
    // Look-up, seen mark, close, insert.
    QString sqlBusca, sqlMarca, sqlEncerra, sqlAbre;
    // Positions in the registry row, found for the statement it stands on.
    QString sqlRegistro;
    QList<int> regChaves, regColunas, regComparadas;
    QList<bool> textoChaves, textoColunas;
    // Positions of the compared columns in the look-up's result.
    bool histLidas = false;
    QList<int> histComparadas;
};
