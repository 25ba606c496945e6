// How a reference file is read: its line ends, its last line without one,
// and a reader run by itself in a transaction of its own.
#include "ReferenciaFixture.h"

namespace {

class Leitura : public ReferenciaTest {};

TEST_F(Leitura, EveryLineEndAndTheLastLineWithoutOne)
{
    const struct {
        const char *nome;
        QByteArray bytes;
        int linhas;
    } casos[] = {
        {"CR LF", "201509\r\n11111111111\r\n22222222222\r\n", 3},
        {"CR", "201509\r11111111111\r22222222222\r", 3},
        {"LF", "201509\n11111111111\n22222222222\n", 3},
        {"no end after the last line", "201509\r\n11111111111\r\n22222222222", 3},
        {"mixed", "201509\r11111111111\n22222222222\r\n", 3},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        QFile f(m_trabalho + QStringLiteral("Prof168Horas.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        EXPECT_EQ(mov->ContaLinhasArquivo(f.fileName()), c.linhas);
        // Called by itself, the reader commits its own load.
        ASSERT_TRUE(mov->ImportaProf_CHS_Superior168(&label, &gauge)) << log().toStdString();
        EXPECT_EQ(linhas(QStringLiteral("select cpf_prof from nprax068 order by 1")),
                  (QStringList{QStringLiteral("11111111111"), QStringLiteral("22222222222")}));
        EXPECT_EQ(label.text(), QStringLiteral("Carregando arquivo : Profissionais CHS superior a 168hs "
                                               "( 3 de 3 registros )"));
        EXPECT_FALSE(dm->ibtUpdates.active());
    }
    EXPECT_EQ(mov->ContaLinhasArquivo(m_trabalho + QStringLiteral("NENHUM.TXT")), -1);
}

// Files unpacked from archives keep whatever case their maker gave them.
TEST_F(Leitura, FileNamesInAnyCase)
{
    Arquivo(QStringLiteral("prof168horas.TXT"), {Cabecalho(), QStringLiteral("33333333333")});
    ASSERT_TRUE(mov->ImportaProf_CHS_Superior168(&label, &gauge)) << log().toStdString();
    EXPECT_EQ(linhas(QStringLiteral("select cpf_prof from nprax068")), QStringList{QStringLiteral("33333333333")});
}

// Only a table of the reference bases is ever emptied.
TEST_F(Leitura, OnlyReferenceTablesAreEmptied)
{
    estabelecimento(QStringLiteral("UNID1"), QStringLiteral("1234567"), QStringLiteral("355030"));
    EXPECT_FALSE(mov->ExcluiTabela(QStringLiteral("lprax004")));
    EXPECT_FALSE(mov->ExcluiTabela(QStringLiteral("nprax068; delete from lprax004")));
    EXPECT_EQ(conta(QStringLiteral("lprax004")), 1);
    executa(QStringLiteral("insert into nprax068 (cpf_prof) values ('00000000000')"));
    EXPECT_TRUE(mov->ExcluiTabela(QStringLiteral("NPRAX068")));
    EXPECT_EQ(conta(QStringLiteral("nprax068")), 0);
}

TEST_F(Leitura, ACatalogueCodeWithoutARowChangesNothing)
{
    const QStringList antes = linhas(QStringLiteral("select * from cprax001 order by codigo_arquivo"));
    EXPECT_TRUE(mov->Grava_CPRAX001(QStringLiteral("99"), QStringLiteral("01/01/2015")));
    EXPECT_EQ(linhas(QStringLiteral("select * from cprax001 order by codigo_arquivo")), antes);
}

} // namespace
