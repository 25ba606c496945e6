// The reference rows a new installation carries until the national files
// are loaded: the states (nprax013) and municipalities (nprax005, with each
// state's own row) of the national list, and the few postal codes (lprax001
// of the postal-code database) whose municipality a public source states.
// Without them no postal code passes the manager set-up wizard. Besides,
// the national code lists the establishment editor's required fields choose
// from: administrative spheres (nprax006), teaching activities (nprax007),
// natures of organisation (nprax008) and establishment types (nprax010);
// without them no establishment can be saved.
//
// The rows come from the tab-separated files of a folder (the installation
// keeps them in templates/referencias): estados.txt, municipios.txt,
// ceps.txt, esferas.txt, atividades_ensino.txt, naturezas_organizacao.txt
// and tipos_unidade.txt, UTF-8, '#' lines being comments. Names are stored
// as the national files store them: in capitals, without accents (the code
// lists are kept so in their files).
#pragma once

#include <QString>

namespace db {
class Database;
}

struct TContagemReferencias {
    int estados = 0;    // rows written to nprax013
    int municipios = 0; // rows written to nprax005 (municipalities and states)
    int ceps = 0;       // rows written to lprax001
    int codigos = 0;    // rows written to the code lists (nprax006, 007, 008, 010)
};

// Writes the rows into the tables that are still empty; a table that holds
// any row is left as it is (the national files loaded it, or an earlier
// run). Each database is written in one transaction, rolled back on any
// error. False, with the reason in `erro`, when a file cannot be read or
// holds a line of another layout, or a write fails.
bool CarregaReferenciasIniciais(db::Database &volk, db::Database &cep, const QString &pasta,
                                TContagemReferencias *contagem = nullptr, QString *erro = nullptr);
