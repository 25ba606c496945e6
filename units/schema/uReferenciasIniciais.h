// The reference rows a new installation carries until the national files
// are loaded: the states (nprax013) and municipalities (nprax005, with each
// state's own row) of the national list, and the few postal codes (lprax001
// of the postal-code database) whose municipality a public source states.
// Without them no postal code passes the manager set-up wizard. Besides,
// the national code lists that the windows, the criticism and warning rules,
// the reports and the upgrade read (occupations, link types, team types,
// services, ...), so that a new registry offers the national codes before
// the national files are loaded.
//
// The rows come from the tab-separated files of a folder (the installation
// keeps them in templates/referencias), UTF-8, '#' lines being comments:
// estados.txt, municipios.txt and ceps.txt, and one file per code list
// named after its table (nprax026.txt, ...), whose first line names the
// table and its columns in the table's order. Names are stored as the
// national files store them: in capitals, without accents (the code lists
// are kept so in their files). A new installation also gets the banks of
// lprax023.txt (the users' bank table, which the registry alone never
// takes from these files).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Database;
}

struct TContagemReferencias {
    int estados = 0;    // rows written to nprax013
    int municipios = 0; // rows written to nprax005 (municipalities and states)
    int ceps = 0;       // rows written to lprax001
    int codigos = 0;    // rows written to the code lists (the nprax*.txt files)
};

// One national code list of the folder: the table its header names, the
// columns the header lists and its rows, one value per column (an empty
// value is stored as null).
struct TListaCodigos {
    QString tabela;
    QStringList colunas;
    QList<QStringList> linhas;
};

// The code-list files of a folder (nprax*.txt), in name order.
QStringList ArquivosListasCodigos(const QString &pasta);

// Reads one code-list file. Its header is the table's name followed by
// columns of that table in the table's order (trailing or optional columns
// may be left out, never a key column); each row has one value per column,
// in capitals without accents, within the column's width (digits for an
// integer column), and no key comes twice. False, with the file, line and
// reason in `erro`, otherwise.
bool LeListaCodigos(const QString &arquivo, TListaCodigos &lista, QString &erro);

// The rows of the registry database alone (states, municipalities and
// code lists), for the template databases that carry no postal codes.
bool CarregaReferenciasRegistro(db::Database &volk, const QString &pasta, TContagemReferencias *contagem = nullptr,
                                QString *erro = nullptr);

// Writes the rows into the tables that are still empty; a table that holds
// any row is left as it is (the national files loaded it, or an earlier
// run). Each database is written in one transaction, rolled back on any
// error. False, with the reason in `erro`, when a file cannot be read or
// holds a line of another layout, or a write fails.
bool CarregaReferenciasIniciais(db::Database &volk, db::Database &cep, const QString &pasta,
                                TContagemReferencias *contagem = nullptr, QString *erro = nullptr);
