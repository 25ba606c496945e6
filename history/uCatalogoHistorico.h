// The history table catalogue as data: one row per registry table whose
// versions the history database keeps (see uCatalogoHistorico.cpp).
#pragma once

#include <QString>
#include <QStringList>

#include <span>

// Which registry rows a closing takes for a table.
enum class TSelecaoHistorico : unsigned char {
    Inteira,        // every row (manager, maintainers, banks, territory)
    Equipe,         // rows of the teams of the qualifying establishments
    Profissional,   // professionals linked to a qualifying establishment
    Estabelecimento // rows of the qualifying establishments
};

struct TTabelaHistorico {
    const char *nome;            // upper case, as the closing passes it
    TSelecaoHistorico selecao;
    // The journal key part (1 or 2) that holds the first key column; 0 when
    // the table has no journal entries.
    int parteJournal;
    const char *chaves;          // key columns in key order
    const char *colunas;         // every registry column the history keeps
    const char *naoComparadas;   // kept, never compared

    // Upper-case column names.
    QStringList Chaves() const;
    QStringList Colunas() const;
    QStringList NaoComparadas() const;
    QStringList Comparadas() const;
    // The two date keys (data_ativ of lprax081, dt_vigencia_inicial of
    // lprax092), which go to the database as dates.
    bool ChaveData(const QString &coluna) const;
};

// The 62 tables in the closing's order.
std::span<const TTabelaHistorico> TabelasHistorico();
// The table of that name, compared exactly (upper case); nullptr otherwise.
const TTabelaHistorico *BuscaTabelaHistorico(const QString &nome);
