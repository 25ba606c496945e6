// The schema code against the registry's own lists of tables and columns,
// and against the key lists: nothing missing, nothing misspelt, nothing out
// of order, and columns that keys join alike on both sides.
#include "ListasEsperadas.h"
#include "uSchema.h"
#include "uSchemaChaves.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QSet>

namespace {

QStringList nomes(const schema::Tabela &t)
{
    QStringList out;
    for (const schema::Coluna &c : t.colunas)
        out << QString::fromLatin1(c.nome);
    return out;
}

// Columns that the program reads beyond the registry's lists, appended to
// their tables.
const QMap<QString, QStringList> &ColunasAcrescentadas()
{
    static const QMap<QString, QStringList> m{
        {QStringLiteral("mensagem"), {QStringLiteral("descricao")}},
        {QStringLiteral("nprax058"), {QStringLiteral("ds_conceito")}},
        {QStringLiteral("nprax026"), {QStringLiteral("st_cbo_regula")}},
        // The code list of team sub-types joins the types to their sub-types.
        {QStringLiteral("nprax094"), {QStringLiteral("co_sub_tipo_equipe")}},
    };
    return m;
}

const schema::Coluna *coluna(const char *tabela, const QString &nome)
{
    const schema::Tabela *t = schema::BuscaTabela(QString::fromLatin1(tabela));
    if (!t)
        return nullptr;
    for (const schema::Coluna &c : t->colunas)
        if (nome.compare(QString::fromLatin1(c.nome), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

} // namespace

TEST(SchemaCatalogue, HoldsEveryListedTableWithItsColumnsInOrder)
{
    for (const TabelaEsperada &e : kTabelasEsperadas) {
        SCOPED_TRACE(e.nome);
        const schema::Tabela *t = schema::BuscaTabela(QString::fromLatin1(e.nome));
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(schema::TabelaNaBase(*t, schema::Base::Principal));
        QStringList esperadas = schema::SeparaColunas(e.colunas) + schema::SeparaColunas(e.tambem);
        esperadas += ColunasAcrescentadas().value(QString::fromLatin1(e.nome));
        // Names keep the program's spelling (mixed case where it has one).
        EXPECT_EQ(nomes(*t), esperadas);
        EXPECT_EQ(schema::SeparaColunas(t->chavePrimaria).join(QLatin1Char(',')).toLower(),
                  schema::SeparaColunas(e.chave).join(QLatin1Char(',')).toLower());
        for (const schema::Coluna &c : t->colunas) {
            if (c.tipo == schema::Tipo::Texto)
                EXPECT_GT(c.tamanho, 0) << c.nome;
            else
                EXPECT_EQ(c.tamanho, 0) << c.nome;
            EXPECT_GT(qstrlen(c.origem), 0u) << c.nome << " has no note of its evidence";
        }
    }
}

TEST(SchemaCatalogue, NamesAreUniqueAndLookUpIgnoresCaseOnly)
{
    QSet<QString> vistos;
    for (const schema::Tabela &t : schema::Tabelas()) {
        const QString n = QString::fromLatin1(t.nome).toUpper();
        EXPECT_FALSE(vistos.contains(n)) << t.nome;
        vistos << n;
        QSet<QString> colunas;
        for (const schema::Coluna &c : t.colunas) {
            const QString cn = QString::fromLatin1(c.nome).toUpper();
            EXPECT_FALSE(colunas.contains(cn)) << t.nome << "." << c.nome;
            colunas << cn;
        }
    }
    EXPECT_NE(schema::BuscaTabela(QStringLiteral("LpRaX004")), nullptr);
    EXPECT_NE(schema::BuscaTabela(QStringLiteral("semaforofuncoes")), nullptr);
    EXPECT_EQ(schema::BuscaTabela(QStringLiteral(" lprax004")), nullptr);
    EXPECT_EQ(schema::BuscaTabela(QStringLiteral("lprax004 ")), nullptr);
    EXPECT_EQ(schema::BuscaTabela(QStringLiteral("lprax999")), nullptr);
    EXPECT_EQ(schema::BuscaTabela(QString()), nullptr);
}

TEST(SchemaCatalogue, PrimaryKeysAreThoseOfTheKeyLists)
{
    for (const keys::PrimaryKey &pk : keys::primaryKeys()) {
        const schema::Tabela *t = schema::BuscaTabela(QString::fromLatin1(pk.table));
        ASSERT_NE(t, nullptr) << pk.name;
        EXPECT_EQ(schema::SeparaColunas(t->chavePrimaria).join(QLatin1Char(',')).toUpper(),
                  keys::columnList(pk.columns).join(QLatin1Char(',')).toUpper())
            << pk.name;
    }
    int comChave = 0;
    for (const schema::Tabela &t : schema::Tabelas())
        if (*t.chavePrimaria)
            ++comChave;
    EXPECT_EQ(comChave, int(keys::primaryKeys().size()));
}

TEST(SchemaCatalogue, ForeignKeysJoinColumnsOfTheSameTypeAndWidth)
{
    for (const keys::ForeignKey &fk : keys::foreignKeys()) {
        const QStringList de = keys::columnList(fk.columns), para = keys::columnList(fk.refColumns);
        ASSERT_EQ(de.size(), para.size()) << fk.name;
        for (int i = 0; i < de.size(); ++i) {
            const schema::Coluna *a = coluna(fk.table, de[i]);
            const schema::Coluna *b = coluna(fk.refTable, para[i]);
            ASSERT_TRUE(a && b) << fk.name;
            EXPECT_EQ(schema::TipoSql(*a), schema::TipoSql(*b)) << fk.name << " " << a->nome << " -> " << b->nome;
        }
    }
}

TEST(SchemaCatalogue, HistoryCopiesFollowTheRegistryTables)
{
    // Registry copies: the columns of the main table, less those the history
    // keeps out, then status (where missing), cmpt_ini, cmpt_fim and dt_hist.
    const schema::Tabela *t4 = schema::BuscaTabela(QStringLiteral("lprax004"));
    ASSERT_NE(t4, nullptr);
    const QList<schema::Coluna> h4 = schema::ColunasNaBase(*t4, schema::Base::Historico);
    QStringList n4;
    for (const schema::Coluna &c : h4)
        n4 << QString::fromLatin1(c.nome);
    QStringList esperado = nomes(*t4);
    esperado.removeAll(QStringLiteral("st_volkgerado_transmissor"));
    esperado << QStringLiteral("cmpt_ini") << QStringLiteral("cmpt_fim") << QStringLiteral("dt_hist");
    EXPECT_EQ(n4, esperado);

    const schema::Tabela *t21 = schema::BuscaTabela(QStringLiteral("lprax021"));
    const schema::Tabela *t40 = schema::BuscaTabela(QStringLiteral("lprax040"));
    ASSERT_TRUE(t21 && t40);
    QStringList n21, n40;
    for (const schema::Coluna &c : schema::ColunasNaBase(*t21, schema::Base::Historico))
        n21 << QString::fromLatin1(c.nome);
    for (const schema::Coluna &c : schema::ColunasNaBase(*t40, schema::Base::Historico))
        n40 << QString::fromLatin1(c.nome);
    EXPECT_FALSE(n21.contains(QStringLiteral("checksum")));
    EXPECT_EQ(n21.count(QStringLiteral("status")), 1);
    EXPECT_EQ(n40.mid(n40.size() - 4),
              (QStringList{QStringLiteral("status"), QStringLiteral("cmpt_ini"), QStringLiteral("cmpt_fim"),
                           QStringLiteral("dt_hist")}));

    // Which tables the history database holds.
    QStringList registro, referencia;
    for (const schema::Tabela &t : schema::Tabelas()) {
        if (t.historico == schema::Historico::CopiaRegistro)
            registro << QString::fromLatin1(t.nome).toLower();
        else if (t.historico == schema::Historico::CopiaReferencia)
            referencia << QString::fromLatin1(t.nome).toLower();
    }
    const QStringList esperadoRegistro = QStringLiteral(
        "lprax002 lprax004 lprax005 lprax006 lprax007 lprax008 lprax009 lprax012 lprax013 lprax014 lprax015 "
        "lprax018 lprax019 lprax020 lprax021 lprax023 lprax024 lprax027 lprax032 lprax034 lprax037 lprax038 "
        "lprax039 lprax040 lprax041 lprax043 lprax044 lprax045 lprax046 lprax047 lprax051 lprax052 lprax053 "
        "lprax054 lprax055 lprax056 lprax058 lprax059 lprax065 lprax066 lprax068 lprax069 lprax072 lprax073 "
        "lprax074 lprax075 lprax076 lprax077 lprax078 lprax079 lprax080 lprax081 lprax082 lprax083 lprax084 "
        "lprax085 lprax086 lprax087 lprax091 lprax092 lprax095 lprax096 lprax098 praxgest").split(u' ');
    registro.sort();
    QStringList ordenado = esperadoRegistro;
    ordenado.sort();
    EXPECT_EQ(registro, ordenado);
    // nprax001 to nprax033, nprax035 to nprax038, nprax040, nprax041, nprax044,
    // nprax046, nprax047, nprax049 to nprax059, nprax061, nprax069, nprax070,
    // nprax099 to nprax101 and lprax062.
    EXPECT_EQ(referencia.size(), 60);
    EXPECT_TRUE(referencia.contains(QStringLiteral("lprax062")));
    EXPECT_TRUE(referencia.contains(QStringLiteral("nprax033")));
    const schema::Tabela *t42 = schema::BuscaTabela(QStringLiteral("lprax042"));
    ASSERT_NE(t42, nullptr);
    EXPECT_EQ(schema::ColunasNaBase(*t42, schema::Base::Historico).size(), 8);
}

TEST(SchemaCatalogue, DefinitionStatementsDeclareTypesAndKeyColumnsNotNull)
{
    const schema::Tabela *t = schema::BuscaTabela(QStringLiteral("lprax081"));
    ASSERT_NE(t, nullptr);
    const QString ddl = schema::DdlTabela(*t, schema::Base::Principal);
    EXPECT_TRUE(ddl.startsWith(QStringLiteral("CREATE TABLE LPRAX081 (\n")));
    EXPECT_TRUE(ddl.contains(QStringLiteral("  UNIDADE_ID VARCHAR(31) CHARACTER SET WIN1252 NOT NULL,\n")));
    EXPECT_TRUE(ddl.contains(QStringLiteral("  DATA_ATIV DATE NOT NULL,\n")));
    EXPECT_TRUE(ddl.contains(QStringLiteral("  DATA_ATU TIMESTAMP,\n")));
    EXPECT_TRUE(ddl.endsWith(QStringLiteral(");")));
    // The history copy has no primary key, so nothing is NOT NULL there.
    EXPECT_FALSE(schema::DdlTabela(*t, schema::Base::Historico).contains(QStringLiteral("NOT NULL")));

    // The postal-code database holds lprax001 alone; the main database never.
    const QStringList cep = schema::DdlBase(schema::Base::Cep);
    ASSERT_EQ(cep.size(), 1);
    EXPECT_TRUE(cep.first().startsWith(QStringLiteral("CREATE TABLE LPRAX001 ")));
    for (const QString &s : schema::DdlBase(schema::Base::Principal))
        EXPECT_FALSE(s.startsWith(QStringLiteral("CREATE TABLE LPRAX001 ")));
}
