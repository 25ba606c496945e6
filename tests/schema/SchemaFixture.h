// Shared helpers of the schema tests: a fresh main database built by the
// schema code in a temporary folder, and readers of a database's own
// catalogue.
#pragma once

#include "TestSupport.h"
#include "uDmMain.h"
#include "uSchema.h"

#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <QStringList>

// One column as the database's own catalogue describes it.
struct ColunaNoBanco {
    QString nome;
    int tipo = 0;        // RDB$FIELD_TYPE: 37 VARCHAR, 8 INTEGER, 12 DATE, 35 TIMESTAMP
    int tamanho = 0;     // characters of a text column
    int charset = 0;     // RDB$CHARACTER_SET_ID of a text column (53: WIN1252)
    bool naoNulo = false;
};

// User tables of the open database, upper case, sorted.
QStringList TabelasNoBanco(db::Database &bd);
// Columns of one table in position order.
QList<ColunaNoBanco> ColunasNoBanco(db::Database &bd, const QString &tabela);
// Names of the constraints of one kind ("PRIMARY KEY", "FOREIGN KEY").
QStringList RestricoesNoBanco(db::Database &bd, const QString &tipo);
// User indexes (those that no constraint owns).
QStringList IndicesNoBanco(db::Database &bd);

// The database type code the schema code's type maps to.
int TipoEsperado(schema::Tipo tipo);

// A fresh main database in a temporary folder, its tables made by the schema
// code, connected through a main data module whose current user is set.
class BaseNova : public testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    static TdmMain &dm() { return *s_dm; }
    // Runs one statement in a transaction of its own.
    static void executa(const QString &sql);
    static int conta(const QString &tabela);

    static testsupport::TempDir *s_dir;
    static TdmMain *s_dm;
};
