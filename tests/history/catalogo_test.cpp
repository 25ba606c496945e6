// The history catalogue against the schema: the closing's 62 tables in
// order, the compared columns each table gives, and every column the
// history keeps present in both databases under the same name.
#include "uCatalogoHistorico.h"
#include "uSchema.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

// The names are upper-cased because QSet lookups are case-sensitive: a schema column spelled
// cod_mun is found only as COD_MUN, so the catalogue has to spell its columns in capitals.
QSet<QString> Nomes(const schema::Tabela &t, schema::Base base)
{
    QSet<QString> s;
    for (const schema::Coluna &c : schema::ColunasNaBase(t, base))
        s.insert(QString::fromLatin1(c.nome).toUpper());
    return s;
}

} // namespace

// Entry i of the catalogue is held against entry i of the list, so a new table needs its row at
// the same position, and the column total below must grow by all its columns, not just the
// compared ones.
TEST(CatalogoHistorico, TablesInTheClosingOrderWithTheirComparedColumns)
{
    // Table, compared columns.
    const std::pair<const char *, int> esperado[] = {
        {"PRAXGEST", 21}, {"LPRAX002", 3}, {"LPRAX004", 70}, {"LPRAX005", 17}, {"LPRAX006", 0}, {"LPRAX007", 0},
        {"LPRAX008", 0}, {"LPRAX009", 0}, {"LPRAX012", 19}, {"LPRAX013", 39}, {"LPRAX014", 0}, {"LPRAX015", 2},
        {"LPRAX018", 52}, {"LPRAX019", 2}, {"LPRAX020", 4}, {"LPRAX021", 10}, {"LPRAX023", 1}, {"LPRAX024", 2},
        {"LPRAX027", 41}, {"LPRAX032", 5}, {"LPRAX034", 0}, {"LPRAX037", 24}, {"LPRAX038", 14}, {"LPRAX039", 22},
        {"LPRAX040", 2}, {"LPRAX041", 2}, {"LPRAX043", 2}, {"LPRAX044", 0}, {"LPRAX045", 4}, {"LPRAX046", 3},
        {"LPRAX047", 3}, {"LPRAX051", 3}, {"LPRAX052", 0}, {"LPRAX053", 4}, {"LPRAX056", 15}, {"LPRAX058", 3},
        {"LPRAX059", 8}, {"LPRAX065", 0}, {"LPRAX066", 6}, {"LPRAX068", 16}, {"LPRAX069", 4}, {"LPRAX072", 3},
        {"LPRAX073", 4}, {"LPRAX074", 3}, {"LPRAX075", 3}, {"LPRAX076", 0}, {"LPRAX077", 0}, {"LPRAX078", 2},
        {"LPRAX079", 16}, {"LPRAX080", 17}, {"LPRAX081", 8}, {"LPRAX082", 23}, {"LPRAX083", 0}, {"LPRAX084", 10},
        {"LPRAX085", 0}, {"LPRAX086", 17}, {"LPRAX087", 0}, {"LPRAX091", 2}, {"LPRAX092", 2}, {"LPRAX095", 0},
        {"LPRAX096", 2}, {"LPRAX098", 1}};
    const auto tabelas = TabelasHistorico();
    // Must stop the test on a mismatch: the loop runs to the catalogue's size and would index past
    // the end of the expected list.
    ASSERT_EQ(tabelas.size(), std::size(esperado));
    int colunas = 0;
    for (size_t i = 0; i < tabelas.size(); ++i) {
        const TTabelaHistorico &t = tabelas[i];
        SCOPED_TRACE(t.nome);
        EXPECT_STREQ(t.nome, esperado[i].first);
        EXPECT_EQ(t.Comparadas().size(), esperado[i].second);
        // Addresses are compared, not contents: the lookup must return the very entry the list
        // refers to, not an equal copy.
        EXPECT_EQ(BuscaTabelaHistorico(QLatin1String(t.nome)), &t);
        colunas += t.Colunas().size();
        // The bookkeeping columns are never compared.
        for (const char *c : {"DATA_ATU", "USUARIO", "STATUSMOV", "STATUS_MOV", "NMUSUARIOEMUSO", "STATUS"})
            EXPECT_FALSE(t.Comparadas().contains(QLatin1String(c))) << c;
    }
    // Sums the full column lists, so it also notices a key or uncompared column added or dropped,
    // which the counts per table miss.
    EXPECT_EQ(colunas, 843);
    // Names are compared exactly.
    EXPECT_EQ(BuscaTabelaHistorico(QStringLiteral("lprax004")), nullptr);
    // A well-formed name that is not in the list above, which goes from LPRAX066 to LPRAX068.
    EXPECT_EQ(BuscaTabelaHistorico(QStringLiteral("LPRAX067")), nullptr);
}

TEST(CatalogoHistorico, EveryColumnIsInTheRegistryAndInTheHistory)
{
    for (const TTabelaHistorico &t : TabelasHistorico()) {
        SCOPED_TRACE(t.nome);
        const schema::Tabela *s = schema::BuscaTabela(QLatin1String(t.nome));
        // Fatal because the pointer is dereferenced next; the tables after a missing one are then
        // not checked.
        ASSERT_NE(s, nullptr);
        const QSet<QString> registro = Nomes(*s, schema::Base::Principal);
        const QSet<QString> historico = Nomes(*s, schema::Base::Historico);
        for (const QString &c : t.Colunas()) {
            EXPECT_TRUE(registro.contains(c)) << c.toStdString();
            EXPECT_TRUE(historico.contains(c)) << c.toStdString();
        }
        // Required of the history only: CMPT_INI and CMPT_FIM bound a version, as in 201509 to
        // 999912 for one still open.
        for (const char *c : {"STATUS", "CMPT_INI", "CMPT_FIM", "DT_HIST"})
            EXPECT_TRUE(historico.contains(QLatin1String(c))) << c;
        // Being in the full list means the loop above has already looked for these columns in both
        // bases.
        for (const QString &c : t.Chaves() + t.NaoComparadas())
            EXPECT_TRUE(t.Colunas().contains(c)) << c.toStdString();
    }
}
