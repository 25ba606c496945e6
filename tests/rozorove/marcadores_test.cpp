// Run markers and the station's lock row in logconsist.
#include "RozoroveFixture.h"

#include "uControleAdvert.h"
#include "uControleConsist.h"

#include "uCriptografia.h"

// Exercises the rows of logconsist, whose versao column holds three kinds of value: the enciphered
// version text, the same with a leading A for the warnings, and kChave as it is for the station's
// lock. The tests plant rows through linha() or the library's own writers, then check the answers
// of the lookups and the messages gathered in exibidas. A failing lookup answers false, so those
// messages are what tells a missing row from an unreadable table.
class MarcadoresTest : public RozoroveTest {
protected:
    void linha(const QString &versao)
    {
        executa(QStringLiteral("insert into logconsist (versao, data) values ('%1', current_date)").arg(versao));
    }
};

TEST_F(MarcadoresTest, WhichRowsCountAsTheMarkersOfThisVersion)
{
    const struct {
        const char *caso;
        QStringList linhas;
        bool consistencia; // ExisteVersaoLogConsist
        bool advertencia;  // ExisteVersaoAdvertencia
    } casos[] = {
        {"no row", {}, false, false},
        {"another version's markers", {CriptografaTexto("3.1.69"), CriptografaTexto("A3.1.69")}, false, false},
        {"a value that does not decipher", {QStringLiteral("nao e cifra")}, false, false},
        {"the station's lock row", {QString::fromLatin1(kChave)}, false, false},
        {"the consistency marker alone", {CriptografaTexto("3.1.70")}, true, false},
        {"the warnings marker alone", {CriptografaTexto("A3.1.70")}, false, true},
        {"both, after rows that do not count",
         {QString::fromLatin1(kChave), QStringLiteral("lixo"), CriptografaTexto("A3.1.70"), CriptografaTexto("3.1.70")},
         true, true},
    };
    conecta();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        executa(QStringLiteral("delete from logconsist"));
        for (const QString &v : c.linhas)
            linha(v);
        exibidas.clear();
        EXPECT_EQ(ExisteVersaoLogConsist(), c.consistencia);
        EXPECT_EQ(ExisteVersaoAdvertencia(), c.advertencia);
        // Nothing is said about rows that do not count.
        EXPECT_TRUE(exibidas.isEmpty()) << textos().join(u'\n').toStdString();
    }
}

TEST_F(MarcadoresTest, WrittenMarkersAreFoundAndCarryTodaysDate)
{
    conecta();
    ASSERT_TRUE(GravaVersaoLogConsist());
    ASSERT_TRUE(GravaVersaoAdvertencia());
    EXPECT_TRUE(ExisteVersaoLogConsist());
    EXPECT_TRUE(ExisteVersaoAdvertencia());
    // Cipher texts of 24 characters, each deciphering to its version text.
    const QStringList versoes = coluna(QStringLiteral("select versao from logconsist"));
    ASSERT_EQ(versoes.size(), 2);
    QStringList textos;
    for (const QString &v : versoes) {
        EXPECT_EQ(v.size(), 24) << v.toStdString();
        textos << DescriptografaTexto(v);
    }
    // The select has no order, so the texts are sorted before comparing; the digit 3 comes before
    // the letter A.
    textos.sort();
    EXPECT_EQ(textos, (QStringList{QStringLiteral("3.1.70"), QStringLiteral("A3.1.70")}));
    EXPECT_EQ(conta(QStringLiteral("logconsist where data = current_date")), 2);
}

TEST_F(MarcadoresTest, StationLockRow)
{
    conecta();
    EXPECT_FALSE(ExisteMaquinaLogConsist());
    EXPECT_TRUE(exibidas.isEmpty());

    ASSERT_TRUE(GravaMaquinaLogConsist());
    EXPECT_EQ(coluna(QStringLiteral("select versao from logconsist")), QStringList{QString::fromLatin1(kChave)});
    EXPECT_EQ(conta(QStringLiteral("logconsist where data = current_date")), 1);
    // A second one fails on the key and leaves the first.
    EXPECT_FALSE(GravaMaquinaLogConsist());
    EXPECT_EQ(conta(QStringLiteral("logconsist")), 1);

    EXPECT_TRUE(ExisteMaquinaLogConsist());
    // Exactly one message in total, so the refused second GravaMaquinaLogConsist displayed nothing
    // and the warning comes from the lookup itself.
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Aviso |Execute a Advertência . Foi detectada a possibilidade de "
                                                   "existir outra consistência aberta nesta máquina Reinicie o VOLK ")});

    // Another station's row is not this station's lock.
    linha(QStringLiteral("FFFF0000"));
    ASSERT_TRUE(ExcluiMaquinaLogConsist());
    EXPECT_EQ(coluna(QStringLiteral("select versao from logconsist")), QStringList{QStringLiteral("FFFF0000")});
    exibidas.clear();
    EXPECT_FALSE(ExisteMaquinaLogConsist());
    EXPECT_TRUE(exibidas.isEmpty());
}

// Each of the four calls returns false and adds exactly one message, in call order. For the
// lookups that is the same answer as for an empty table, so a caller cannot tell the two apart by
// the result.
TEST_F(MarcadoresTest, UnreadableTableCountsAsWithoutAndSaysSo)
{
    executa(QStringLiteral("drop table logconsist"));
    conecta();
    EXPECT_FALSE(ExisteVersaoLogConsist());
    EXPECT_FALSE(ExisteVersaoAdvertencia());
    EXPECT_FALSE(ExisteMaquinaLogConsist());
    EXPECT_FALSE(ExcluiMaquinaLogConsist());
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("Não Foi Encontrada a Tabela LOGCONSIST"),
                                     QStringLiteral("Não Foi Encontrada a Tabela LOGCONSIST na Advertência"),
                                     QStringLiteral("Problemas para a Máquina na Tabela LOGCONSIST"),
                                     QStringLiteral("Não Deletou máquina")}));
}
