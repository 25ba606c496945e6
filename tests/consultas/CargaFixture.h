// One establishment with a row in every satellite table, written through the
// schema's own column lists: every column not named gets a value of its own
// (a text column its name, cut to its width; an integer 3; a date
// 01/03/2015), so that a reader that puts a column into the wrong field, or
// leaves one out, shows.
#pragma once

#include "ConsultasFixture.h"
#include "uSchema.h"

#include <QMap>

#include <initializer_list>
#include <utility>

// The texts a row was written with, by column name in lower case, as the
// shared records hold them.
using Linha = QMap<QString, QString>;
using Valores = std::initializer_list<std::pair<const char *, const char *>>;

class CargaTest : public ConsultasTest {
protected:
    static constexpr char kUnidade[] = "3550301234567";
    static constexpr char kVolk[] = "1234567";

    void SetUp() override;
    void TearDown() override;

    // Writes one row of the table: the values given (nullptr: NULL), every
    // other column its own value. Returns the row as the records hold it.
    Linha insere(const char *tabela, Valores valores, bool historico = false);
    // The reference rows the satellite rows name, the establishment and one
    // or more rows in every satellite table. Fills m_linhas by table.
    void estabelecimentoCompleto();
    // History mode on, the queries on the history database, competence chosen.
    void historico(const char *competencia);

    QMap<QString, QList<Linha>> m_linhas;
};
