// The key and index lists against the table catalogue: every table and
// column that a key or an index names exists in the database that gets it,
// and the primary keys are the catalogue's own.
#include "uSchema.h"
#include "uSchemaChaves.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace keys;

namespace {

QSet<QString> columnsIn(const schema::Tabela &t, schema::Base base)
{
    QSet<QString> out;
    for (const schema::Coluna &c : schema::ColunasNaBase(t, base))
        out << QString::fromLatin1(c.nome).toUpper();
    return out;
}

// Reports every column of `columns` that `table` lacks in `base`.
void expectColumns(const char *what, const char *table, const char *columns, schema::Base base)
{
    const schema::Tabela *t = schema::BuscaTabela(QString::fromLatin1(table));
    ASSERT_NE(t, nullptr) << what << ": no table " << table;
    ASSERT_TRUE(schema::TabelaNaBase(*t, base)) << what << ": " << table << " is not in that database";
    const QSet<QString> have = columnsIn(*t, base);
    for (const QString &c : columnList(columns))
        EXPECT_TRUE(have.contains(c.toUpper())) << what << ": " << table << " has no column " << qPrintable(c);
}

QString normalised(const char *columns)
{
    return columnList(columns).join(QLatin1Char(',')).toUpper();
}

} // namespace

TEST(KeysAgainstCatalogue, MainDatabaseColumnsExist)
{
    for (const ForeignKey &fk : foreignKeys()) {
        expectColumns(fk.name, fk.table, fk.columns, schema::Base::Principal);
        expectColumns(fk.name, fk.refTable, fk.refColumns, schema::Base::Principal);
    }
    for (const PrimaryKey &pk : primaryKeys())
        expectColumns(pk.name, pk.table, pk.columns, schema::Base::Principal);
    for (const Index &ix : indexes())
        expectColumns(ix.name, ix.table, ix.columns, schema::Base::Principal);
}

TEST(KeysAgainstCatalogue, HistoryDatabaseColumnsExist)
{
    for (const PrimaryKey &pk : historyPrimaryKeys())
        expectColumns(pk.name, pk.table, pk.columns, schema::Base::Historico);
    for (const Index &ix : historyIndexes())
        expectColumns(ix.name, ix.table, ix.columns, schema::Base::Historico);
}

// The catalogue's primary-key columns (which it declares NOT NULL) are
// exactly those of the key list, table by table, both ways.
TEST(KeysAgainstCatalogue, PrimaryKeysMatchTheCatalogue)
{
    QSet<QString> listed;
    for (const PrimaryKey &pk : primaryKeys()) {
        const schema::Tabela *t = schema::BuscaTabela(QString::fromLatin1(pk.table));
        ASSERT_NE(t, nullptr) << pk.table;
        EXPECT_EQ(normalised(t->chavePrimaria), normalised(pk.columns)) << pk.name;
        listed << QString::fromLatin1(t->nome).toUpper();
    }
    for (const schema::Tabela &t : schema::Tabelas()) {
        if (t.chavePrimaria && *t.chavePrimaria && schema::TabelaNaBase(t, schema::Base::Principal)) {
            EXPECT_TRUE(listed.contains(QString::fromLatin1(t.nome).toUpper()))
                << t.nome << " has key columns but no primary key in the list";
        }
    }

    // In the history only the reference copies have keys, and each of them
    // but nprax033 gets its main-database key.
    QSet<QString> historyListed;
    for (const PrimaryKey &pk : historyPrimaryKeys()) {
        const schema::Tabela *t = schema::BuscaTabela(QString::fromLatin1(pk.table));
        ASSERT_NE(t, nullptr) << pk.table;
        EXPECT_EQ(t->historico, schema::Historico::CopiaReferencia) << pk.name;
        historyListed << QString::fromLatin1(t->nome).toUpper();
    }
    for (const schema::Tabela &t : schema::Tabelas()) {
        const QString name = QString::fromLatin1(t.nome).toUpper();
        if (t.historico == schema::Historico::CopiaReferencia && t.chavePrimaria && *t.chavePrimaria
            && name != QLatin1String("NPRAX033")) {
            EXPECT_TRUE(historyListed.contains(name)) << t.nome;
        }
    }
}

// The statements name the tables exactly as the catalogue creates them.
TEST(KeysAgainstCatalogue, StatementsUseTheCataloguesTableNames)
{
    const QStringList ddl = schema::DdlBase(schema::Base::Principal);
    QSet<QString> created;
    for (const QString &s : ddl)
        created << s.section(QLatin1Char(' '), 2, 2);
    for (const Statement &st : foreignKeyAdditions() + primaryKeyAdditions())
        EXPECT_TRUE(created.contains(st.sql.section(QLatin1Char(' '), 2, 2))) << qPrintable(st.sql);
    for (const Index &ix : indexes())
        EXPECT_TRUE(created.contains(QString::fromLatin1(ix.table).toUpper())) << ix.name;
}
