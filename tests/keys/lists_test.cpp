// The fixed lists of keys and indexes and the statements built from them.
#include "uSchemaChaves.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QSet>

using namespace keys;

namespace {

QString up(const char *s) { return QString::fromLatin1(s).toUpper(); }

template <typename T>
QSet<QString> names(std::span<const T> list)
{
    QSet<QString> out;
    for (const T &x : list)
        out << up(x.name);
    return out;
}

} // namespace

TEST(KeyLists, CountsAndUniqueNames)
{
    EXPECT_EQ(foreignKeys().size(), 121u);
    EXPECT_EQ(primaryKeys().size(), 131u);
    EXPECT_EQ(indexes().size(), 186u);
    EXPECT_EQ(historyPrimaryKeys().size(), 55u);
    EXPECT_EQ(historyIndexes().size(), 113u);

    EXPECT_EQ(names(foreignKeys()).size(), 121);
    EXPECT_EQ(names(primaryKeys()).size(), 131);
    EXPECT_EQ(names(indexes()).size(), 186);
    EXPECT_EQ(names(historyPrimaryKeys()).size(), 55);
    EXPECT_EQ(names(historyIndexes()).size(), 113);

    // Constraint and index names share one name space in the server.
    QSet<QString> all = names(foreignKeys()) + names(primaryKeys());
    EXPECT_EQ(all.size(), 121 + 131);
    EXPECT_TRUE((all & names(indexes())).isEmpty());
    EXPECT_TRUE((names(historyPrimaryKeys()) & names(historyIndexes())).isEmpty());

    // Server names are at most 31 characters.
    for (const ForeignKey &fk : foreignKeys())
        EXPECT_LE(qstrlen(fk.name), 31u) << fk.name;
    for (const Index &ix : indexes())
        EXPECT_LE(qstrlen(ix.name), 31u) << ix.name;
}

TEST(KeyLists, NamingRulesAndTheirExceptions)
{
    const QSet<QString> pkExceptions{QStringLiteral("PK_LOGCONSIST"), QStringLiteral("PK_TB_COMPARADOR")};
    QSet<QString> pkSeen;
    for (const PrimaryKey &pk : primaryKeys()) {
        if (pkExceptions.contains(up(pk.name)))
            pkSeen << up(pk.name);
        else
            EXPECT_EQ(up(pk.name), QStringLiteral("PK") + up(pk.table)) << pk.name;
    }
    EXPECT_EQ(pkSeen, pkExceptions);

    const QMap<QString, QString> fkExceptions{{QStringLiteral("INFOEXPORT_1"), QStringLiteral("INFOEXPORT")},
                                              {QStringLiteral("INFOGESTAO_1"), QStringLiteral("INFOGESTAO")},
                                              {QStringLiteral("FKLPRAX023_1"), QStringLiteral("LPRAX024")}};
    int fkSeen = 0;
    for (const ForeignKey &fk : foreignKeys()) {
        if (fkExceptions.contains(up(fk.name))) {
            EXPECT_EQ(fkExceptions.value(up(fk.name)), up(fk.table));
            ++fkSeen;
        } else {
            EXPECT_TRUE(up(fk.name).startsWith(QStringLiteral("FK") + up(fk.table) + QLatin1Char('_'))) << fk.name;
        }
    }
    EXPECT_EQ(fkSeen, 3);

    for (auto list : {indexes(), historyIndexes()})
        for (const Index &ix : list)
            EXPECT_TRUE(up(ix.name).startsWith(up(ix.table) + QStringLiteral("_IDX"))) << ix.name;
}

// Every foreign key must point at the primary key of the referenced table,
// columns in key order, or the server refuses it.
TEST(KeyLists, ForeignKeysReferencePrimaryKeys)
{
    QMap<QString, QStringList> pkColumns;
    for (const PrimaryKey &pk : primaryKeys())
        pkColumns.insert(up(pk.table), columnList(pk.columns));
    for (const ForeignKey &fk : foreignKeys()) {
        ASSERT_TRUE(pkColumns.contains(up(fk.refTable))) << fk.name;
        EXPECT_EQ(QStringList(columnList(fk.refColumns)).join(',').toUpper(),
                  pkColumns.value(up(fk.refTable)).join(',').toUpper())
            << fk.name;
        EXPECT_EQ(columnList(fk.columns).size(), columnList(fk.refColumns).size()) << fk.name;
    }
}

TEST(KeyLists, HistoryKeysFollowTheMainDatabase)
{
    QMap<QString, const PrimaryKey *> mainPk;
    for (const PrimaryKey &pk : primaryKeys())
        mainPk.insert(up(pk.name), &pk);
    for (const PrimaryKey &pk : historyPrimaryKeys()) {
        ASSERT_TRUE(mainPk.contains(up(pk.name))) << pk.name;
        EXPECT_STREQ(mainPk.value(up(pk.name))->table, pk.table);
        EXPECT_STREQ(mainPk.value(up(pk.name))->columns, pk.columns);
        EXPECT_TRUE(QString::fromLatin1(pk.table).startsWith(QStringLiteral("nprax"))) << pk.name;
    }
    EXPECT_FALSE(names(historyPrimaryKeys()).contains(QStringLiteral("PKNPRAX033")));

    // Registry copies are found by key and closing competence.
    QMap<QString, const Index *> mainIx;
    for (const Index &ix : indexes())
        mainIx.insert(up(ix.name), &ix);
    const QMap<QString, QString> differing{{QStringLiteral("NPRAX001_IDX1"), QStringLiteral("cod_leito")},
                                           {QStringLiteral("NPRAX015_IDX1"), QStringLiteral("codservico")},
                                           {QStringLiteral("NPRAX019_IDX1"), QStringLiteral("codservico")},
                                           {QStringLiteral("NPRAX021_IDX1"), QStringLiteral("cod_instal")}};
    int registry = 0;
    for (const Index &ix : historyIndexes()) {
        const QStringList cols = columnList(ix.columns);
        if (QString::fromLatin1(ix.table).startsWith(QStringLiteral("lprax"))) {
            ++registry;
            if (up(ix.name) == QStringLiteral("LPRAX032_IDX2"))
                EXPECT_EQ(cols, QStringList{QStringLiteral("cnpjcpf")});
            else
                EXPECT_EQ(cols.last(), QStringLiteral("cmpt_fim")) << ix.name;
        } else if (differing.contains(up(ix.name))) {
            EXPECT_EQ(cols.join(','), differing.value(up(ix.name))) << ix.name;
        } else {
            ASSERT_TRUE(mainIx.contains(up(ix.name))) << ix.name;
            EXPECT_STREQ(mainIx.value(up(ix.name))->columns, ix.columns) << ix.name;
        }
    }
    EXPECT_EQ(registry, 58);
}

TEST(KeyStatements, Forms)
{
    struct Case {
        Statement st;
        const char *sql;
    };
    const auto fk = [](const char *name) {
        for (const ForeignKey &f : foreignKeys())
            if (QLatin1String(f.name) == QLatin1String(name))
                return f;
        ADD_FAILURE() << name;
        return foreignKeys()[0];
    };
    const Case cases[] = {
        {dropConstraint("lprax004", "PKLPRAX004"), "ALTER TABLE LPRAX004 DROP CONSTRAINT PKLPRAX004;"},
        {addPrimaryKey(primaryKeys()[0]), "ALTER TABLE LPRAX004 ADD CONSTRAINT PKLPRAX004 PRIMARY KEY (UNIDADE_ID);"},
        {addPrimaryKey(primaryKeys()[1]),
         "ALTER TABLE ACESSOSUSUARIO ADD CONSTRAINT PKACESSOSUSUARIO PRIMARY KEY (A, B);"},
        {addForeignKey(fk("FKAcessosUsuario_1")),
         "ALTER TABLE ACESSOSUSUARIO ADD CONSTRAINT FKACESSOSUSUARIO_1 FOREIGN KEY (A) REFERENCES USUARIOS (A);"},
        {addForeignKey(fk("FKLPRAX002_1")),
         "ALTER TABLE LPRAX002 ADD CONSTRAINT FKLPRAX002_1 FOREIGN KEY (UNIDADE_ID) REFERENCES LPRAX004 "
         "(UNIDADE_ID) ON DELETE CASCADE ON UPDATE CASCADE;"},
        {addForeignKey(fk("FKLPRAX038_1")),
         "ALTER TABLE LPRAX038 ADD CONSTRAINT FKLPRAX038_1 FOREIGN KEY (COD_MUN, COD_AREA, SEQ_EQUIPE) REFERENCES "
         "LPRAX037 (COD_MUN, COD_AREA, SEQ_EQUIPE) ON DELETE CASCADE;"},
        {addForeignKey(fk("FKLPRAX038_4")),
         "ALTER TABLE LPRAX038 ADD CONSTRAINT FKLPRAX038_4 FOREIGN KEY (PROF_ID) REFERENCES LPRAX018 (PROF_ID) "
         "ON UPDATE CASCADE;"},
        {addForeignKey(fk("FKLPRAX023_1")),
         "ALTER TABLE LPRAX024 ADD CONSTRAINT FKLPRAX023_1 FOREIGN KEY (COD_BANCO) REFERENCES LPRAX023 (COD_BANCO);"},
        {dropIndex(indexes()[11]), "DROP INDEX LPRAX004_IDX1;"},
        {createIndex(indexes()[11]), "CREATE INDEX LPRAX004_IDX1 ON LPRAX004 (STATUSMOV);"},
        {activateIndex(indexes()[11]), "ALTER INDEX LPRAX004_IDX1 ACTIVE;"},
        {createIndex(indexes()[7]), "CREATE INDEX HISTORICOOPUSUARIO_IDX1 ON HISTORICOOPUSUARIO (DTOP, TPOP);"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.st.sql, QString::fromLatin1(c.sql));
}

TEST(KeyStatements, OrderOfTheRoutines)
{
    const QList<Statement> fkDrops = foreignKeyDrops();
    const QList<Statement> fkAdds = foreignKeyAdditions();
    ASSERT_EQ(fkDrops.size(), 121);
    ASSERT_EQ(fkAdds.size(), 121);
    for (int i = 0; i < 121; ++i) {
        EXPECT_EQ(fkDrops[i].object, fkAdds[i].object);
        EXPECT_EQ(fkDrops[i].object, up(foreignKeys()[i].name));
    }
    EXPECT_EQ(fkDrops.first().sql, QStringLiteral("ALTER TABLE ACESSOSUSUARIO DROP CONSTRAINT FKACESSOSUSUARIO_1;"));
    EXPECT_EQ(fkDrops.last().sql, QStringLiteral("ALTER TABLE NPRAX023 DROP CONSTRAINT FKNPRAX023_1;"));

    // The establishment key is created first and dropped last.
    const QList<Statement> pkAdds = primaryKeyAdditions();
    const QList<Statement> pkDrops = primaryKeyDrops();
    ASSERT_EQ(pkAdds.size(), 131);
    ASSERT_EQ(pkDrops.size(), 131);
    EXPECT_EQ(pkAdds.first().object, QStringLiteral("PKLPRAX004"));
    EXPECT_EQ(pkDrops.last().object, QStringLiteral("PKLPRAX004"));
    for (int i = 1; i < 131; ++i)
        EXPECT_EQ(pkDrops[i - 1].object, pkAdds[i].object);
    EXPECT_EQ(pkAdds.last().object, QStringLiteral("PKUSUARIOS"));

    // Drops, then creations, then activations, each in list order.
    const auto checkIndexes = [](const QList<Statement> &sts, std::span<const Index> list) {
        const int n = int(list.size());
        ASSERT_EQ(sts.size(), 3 * n);
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(sts[i].kind, Statement::DropIndex);
            EXPECT_EQ(sts[n + i].kind, Statement::CreateIndex);
            EXPECT_EQ(sts[2 * n + i].kind, Statement::ActivateIndex);
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(sts[k * n + i].object, up(list[i].name));
        }
    };
    checkIndexes(indexRebuild(), indexes());
    checkIndexes(historyIndexRebuild(), historyIndexes());

    const QList<Statement> hpk = historyPrimaryKeyRebuild();
    ASSERT_EQ(hpk.size(), 110);
    for (int i = 0; i < 55; ++i) {
        EXPECT_EQ(hpk[i].kind, Statement::DropConstraint);
        EXPECT_EQ(hpk[55 + i].kind, Statement::AddConstraint);
        EXPECT_EQ(hpk[i].object, hpk[55 + i].object);
    }
}
