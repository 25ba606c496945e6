// A row read by column name gives the same values from a query and from a
// data packet row; a column a query does not select raises, one a packet
// does not carry reads as null.
#include "uCampos.h"

#include "FbDatabase.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(Campos, AQueryRowAndAPacketRowReadAlike)
{
    testsupport::TempDir dir;
    const testsupport::TestDatabase base = testsupport::createDatabase(dir);
    db::Database banco;
    base.configure(banco);
    banco.open();
    db::Transaction tr(&banco);
    tr.start();
    db::Query q(&banco, &tr);
    q.setSql(QStringLiteral(
        "select cast('5300108000001' as varchar(13)) as volk, cast(12.5 as numeric(9,2)) as qtde, "
        "cast('2015-07-31' as date) as dt_atu, cast(null as varchar(10)) as vazio, "
        "cast('2015-07-31 10:20:30' as timestamp) as data_atu from rdb$database"));
    q.open();
    ASSERT_FALSE(q.eof());

    auto campo = [](const char *nome, packet::FieldType tipo) {
        packet::Field f;
        f.name = QLatin1String(nome);
        f.type = tipo;
        return f;
    };
    const QList<packet::Field> campos = {
        campo("VOLK", packet::FieldType::String),   campo("qtde", packet::FieldType::Fixed),
        campo("dt_atu", packet::FieldType::Date),   campo("vazio", packet::FieldType::String),
        campo("data_atu", packet::FieldType::DateTime),
    };
    const packet::Row linha = {QStringLiteral("5300108000001"), QStringLiteral("12.50"), QDate(2015, 7, 31),
                               QVariant(), QDateTime(QDate(2015, 7, 31), QTime(10, 20, 30))};

    const TCampos daConsulta(q);
    const TCampos doPacote(campos, linha);
    for (const TCampos *c : {&daConsulta, &doPacote}) {
        EXPECT_EQ(c->Texto("volk"), "5300108000001");
        EXPECT_EQ(c->Texto("qtde"), "12.50");
        EXPECT_EQ(c->Inteiro("qtde"), 13);
        EXPECT_DOUBLE_EQ(c->Real("qtde"), 12.5);
        EXPECT_EQ(c->Data("dt_atu"), QDate(2015, 7, 31));
        EXPECT_EQ(c->Texto("dt_atu"), QStringLiteral("31/07/2015"));
        EXPECT_EQ(c->DataHora("data_atu"), QDateTime(QDate(2015, 7, 31), QTime(10, 20, 30)));
        EXPECT_TRUE(c->Nulo("vazio"));
        EXPECT_EQ(c->Texto("vazio"), "");
        EXPECT_FALSE(c->Existe("ausente"));
    }
    // A column the query does not select raises its own error, naming it.
    try {
        daConsulta.Texto("ausente");
        ADD_FAILURE() << "no error";
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("ausente"))) << e.message().toStdString();
    }
    EXPECT_THROW(daConsulta.Nulo("ausente"), db::Error);
    EXPECT_THROW(daConsulta.Data("ausente"), db::Error);
    // One a packet does not carry reads as null.
    EXPECT_TRUE(doPacote.Nulo("ausente"));
    EXPECT_EQ(doPacote.Texto("ausente"), "");
    EXPECT_EQ(doPacote.Inteiro("ausente"), 0);
    EXPECT_FALSE(doPacote.Data("ausente").isValid());
    q.close();
    tr.commit();
}

} // namespace

namespace {

packet::Field CampoTexto(const QString &nome)
{
    packet::Field f;
    f.name = nome;
    f.type = packet::FieldType::String;
    return f;
}

// Column names are found in a packet as the field list stands when the row
// is read: case-insensitively, the first field of a repeated name, names
// outside ASCII included, and a field the row holds no value for is not
// carried; a list changed or made anew after rows were read is read as it
// is then.
TEST(Campos, APacketRowFindsItsColumnsAsTheFieldListStands)
{
    QList<packet::Field> campos = {CampoTexto(QStringLiteral("VOLK")), CampoTexto(QStringLiteral("Nome_Fanta")),
                                   CampoTexto(QStringLiteral("volk")), CampoTexto(QStringLiteral("descrição")),
                                   CampoTexto(QStringLiteral("sem_valor"))};
    const packet::Row linha = {QStringLiteral("1"), QStringLiteral("CENTRO"), QStringLiteral("2"),
                               QStringLiteral("d")};
    const struct {
        const char *coluna;
        const char *texto;
        bool existe;
    } casos[] = {
        {"volk", "1", true},        {"VoLk", "1", true},        {"NOME_FANTA", "CENTRO", true},
        {"nome_fanta", "CENTRO", true}, {"nome", "", false},    {"descri\xc3\xa7\xc3\xa3o", "", false},
        {"sem_valor", "", false},   {"", "", false},
        {"uma_coluna_de_nome_longo_demais_para_a_leitura_curta_dos_nomes_xx", "", false},
    };
    for (int volta = 0; volta < 2; ++volta) {   // the second time from the kept names
        const TCampos c(campos, linha);
        for (const auto &caso : casos) {
            EXPECT_EQ(c.Existe(caso.coluna), caso.existe) << caso.coluna;
            EXPECT_EQ(c.Texto(caso.coluna), QLatin1String(caso.texto)) << caso.coluna;
        }
    }
    // A Latin-1 column name is compared as the field names are.
    {
        const QList<packet::Field> latinos = {CampoTexto(QStringLiteral("DESCRIÇÃO"))};
        const packet::Row valor = {QStringLiteral("x")};
        EXPECT_EQ(TCampos(latinos, valor).Texto("descri\xe7\xe3o"), QStringLiteral("x"));
    }

    // The list changed after its rows were read: read as it is now.
    campos[0].name = QStringLiteral("unidade_id");
    {
        const TCampos c(campos, linha);
        EXPECT_EQ(c.Texto("volk"), QStringLiteral("2"));
        EXPECT_EQ(c.Texto("UNIDADE_ID"), QStringLiteral("1"));
    }
    // Lists made and dropped one after the other, each read as its own.
    for (int i = 0; i < 20; ++i) {
        const QList<packet::Field> outra = {CampoTexto(QStringLiteral("c%1").arg(i)), CampoTexto(QStringLiteral("volk"))};
        const packet::Row valores = {QString::number(i), QStringLiteral("v%1").arg(i)};
        const TCampos c(outra, valores);
        EXPECT_EQ(c.Texto(QStringLiteral("c%1").arg(i).toLatin1().constData()), QString::number(i));
        EXPECT_EQ(c.Texto("volk"), QStringLiteral("v%1").arg(i));
        EXPECT_FALSE(c.Existe(QStringLiteral("c%1").arg(i + 1).toLatin1().constData()));
    }
    // An empty list carries nothing.
    const QList<packet::Field> nenhum;
    EXPECT_FALSE(TCampos(nenhum, packet::Row()).Existe("volk"));
}

} // namespace
