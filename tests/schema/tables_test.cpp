// The column and key lists of the movement import, the wipe of a table and
// the update pair, on a fresh main database built by the schema code.
#include "ListasEsperadas.h"
#include "SchemaFixture.h"

#include "Folders.h"

#include <QFile>
#include <QMap>

namespace {

// The tables whose import column list the import asks for.
const QStringList &TabelasImportaveis()
{
    static const QStringList t = QStringLiteral(
        "tprax002 cprax000 volkhist PRAXGEST gprax001 gprax002 lprax000 lprax002 lprax004 lprax005 lprax006 "
        "lprax007 lprax008 lprax009 lprax012 lprax013 lprax014 lprax015 lprax018 lprax019 lprax020 lprax021 "
        "lprax023 lprax024 lprax027 lprax032 lprax034 lprax035 lprax037 lprax038 lprax039 lprax040 lprax041 "
        "lprax043 lprax044 lprax045 lprax046 lprax047 lprax051 lprax052 lprax053 lprax055 lprax056 lprax057 "
        "lprax058 lprax059 lprax060 lprax061 lprax062 lprax063 lprax064 lprax065 lprax066 lprax068 lprax069 "
        "lprax072 lprax073 lprax074 lprax075 lprax076 lprax077 lprax078 lprax079 lprax080 lprax081 lprax082 "
        "lprax083 lprax084 lprax085 lprax086 lprax087 lprax091 lprax092 lprax093 lprax094 lprax095 lprax096 "
        "lprax097 lprax098").split(u' ');
    return t;
}

// Import keys that differ from the primary key.
const QMap<QString, QString> &ChavesDiferentes()
{
    static const QMap<QString, QString> m{
        {"lprax035", "no_tabela, comp_chv1, comp_chv2, comp_chv3"},
        {"lprax045", "unidade_id, co_habilitacao"},
        {"lprax046", "unidade_id, co_regra"},
        {"lprax051", "unidade_id, co_gestao"},
        {"lprax053", "unidade_id, co_integrawux"},
        {"lprax060", "cod_mun, cod_area, seq_equipe"},
        {"lprax061", "cod_mun, volk, cod_caract, codservico, cod_class"},
        {"lprax062", "cod_mun, volk, cod_cbo"},
        {"lprax063", "cod_mun_sede, cod_mun_consorcio"},
        {"lprax064", "ibge_municipio_dsei, codigo_dsei, dsei, ibge_municipio_polo, codigo_polo, polo_base, "
                     "ibge_municipio_aldeia, cd_aldeia, aldeia"},
        {"lprax065", "unidade_id, cd_aldeia, cd_polobase"},
        {"lprax072", "unidade_id, co_adesao"},
        {"lprax093", "dt_hr_importacao"},
        {"lprax094", "dt_hr_importacao, sequencia"},
    };
    return m;
}

const TabelaEsperada *Esperada(const QString &nome)
{
    for (const TabelaEsperada &e : kTabelasEsperadas)
        if (nome.compare(QString::fromLatin1(e.nome), Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

QStringList Campos(const QString &tabela, bool semOpcionais)
{
    TdmMain dm;
    QStringList l{QStringLiteral("resto")};
    dm.ListaCamposTabela(tabela, l, semOpcionais);
    return l;
}

QStringList Chave(const QString &tabela)
{
    TdmMain dm;
    QStringList l{QStringLiteral("resto")};
    dm.ListaCamposChave(tabela, l);
    return l;
}

QString LogErro()
{
    QFile f(platform::programDir() + QStringLiteral("zarvo_erro.log"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

} // namespace

TEST(ListaCamposTabela, GivesTheImportColumnListOfEveryKnownTable)
{
    ASSERT_EQ(TabelasImportaveis().size(), 79);
    for (const QString &t : TabelasImportaveis()) {
        SCOPED_TRACE(qPrintable(t));
        const TabelaEsperada *e = Esperada(t);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(Campos(t, false), schema::SeparaColunas(e->colunas));
    }
}

TEST(ListaCamposTabela, EstablishmentsInAnyLetterCaseButNotWithBlanks)
{
    const QStringList esperado = schema::SeparaColunas(Esperada(QStringLiteral("lprax004"))->colunas);
    ASSERT_EQ(esperado.size(), 77);
    for (const char *nome : {"lprax004", "LPRAX004", "LpRaX004"}) {
        EXPECT_EQ(Campos(QString::fromLatin1(nome), false), esperado) << nome;
        EXPECT_EQ(Campos(QString::fromLatin1(nome), true), esperado) << nome;
    }
    // The columns after "also" never travel in the import list.
    EXPECT_FALSE(esperado.contains(QStringLiteral("tp_prestador")));
    EXPECT_FALSE(esperado.contains(QStringLiteral("st_volkgerado_transmissor")));
    for (const char *nome : {" lprax004", "lprax004 ", " lprax004 "})
        EXPECT_TRUE(Campos(QString::fromLatin1(nome), false).isEmpty()) << '"' << nome << '"';
}

TEST(ListaCamposTabela, OptionalColumnsOnlyWhenAsked)
{
    const QStringList comOpcionais = Campos(QStringLiteral("lprax021"), false);
    const QStringList semOpcionais = Campos(QStringLiteral("lprax021"), true);
    ASSERT_EQ(comOpcionais.size(), 20);
    EXPECT_EQ(comOpcionais.last(), QStringLiteral("cghorahosp"));
    ASSERT_EQ(semOpcionais.size(), 19);
    EXPECT_EQ(semOpcionais.last(), QStringLiteral("usuario"));
    EXPECT_EQ(comOpcionais.mid(0, 19), semOpcionais);

    EXPECT_EQ(Campos(QStringLiteral("lprax023"), true), (QStringList{"cod_banco", "descricao"}));
    EXPECT_EQ(Campos(QStringLiteral("lprax023"), false), (QStringList{"cod_banco", "descricao", "data_atu"}));
    EXPECT_EQ(Campos(QStringLiteral("lprax024"), true),
              (QStringList{"cod_banco", "num_agen", "nome_agenc", "uf_agenc"}));
    EXPECT_EQ(Campos(QStringLiteral("lprax024"), false).last(), QStringLiteral("data_atu"));
    // No other table loses a column.
    for (const QString &t : TabelasImportaveis()) {
        if (t != QLatin1String("lprax021") && t != QLatin1String("lprax023") && t != QLatin1String("lprax024")) {
            EXPECT_EQ(Campos(t, true), Campos(t, false)) << qPrintable(t);
        }
    }
}

TEST(ListaCamposTabela, UnknownNamesEmptyTheList)
{
    // Tables of the schema outside the import lists, and no table at all.
    for (const char *nome : {"lprax042", "lprax048", "nprax001", "InfoExport", "usuarios", "lprax999", "", "lprax0041"}) {
        EXPECT_TRUE(Campos(QString::fromLatin1(nome), false).isEmpty()) << nome;
        EXPECT_TRUE(Chave(QString::fromLatin1(nome)).isEmpty()) << nome;
    }
}

TEST(ListaCamposChave, PrimaryKeyOrTheImportKey)
{
    int conhecidas = 0;
    for (const QString &t : TabelasImportaveis()) {
        SCOPED_TRACE(qPrintable(t));
        const QStringList chave = Chave(t);
        const TabelaEsperada *e = Esperada(t);
        ASSERT_NE(e, nullptr);
        if (QStringList{"tprax002", "cprax000", "volkhist", "PRAXGEST", "gprax001", "gprax002"}.contains(t)) {
            EXPECT_TRUE(chave.isEmpty());
            continue;
        }
        ++conhecidas;
        const QString esperada = ChavesDiferentes().value(t, QString::fromLatin1(e->chave));
        EXPECT_EQ(chave, schema::SeparaColunas(esperada.toLatin1().constData()));
        EXPECT_FALSE(chave.isEmpty());
    }
    EXPECT_EQ(conhecidas, 73);
    for (const char *t : {"lprax004", "lprax012", "lprax013", "lprax027"})
        EXPECT_EQ(Chave(QString::fromLatin1(t)), QStringList{QStringLiteral("unidade_id")}) << t;
    EXPECT_TRUE(Chave(QStringLiteral("PRAXGEST")).isEmpty());
    EXPECT_TRUE(Chave(QStringLiteral("volkhist")).isEmpty());
    // Villages: three import columns, a key of all nine columns of the table.
    EXPECT_EQ(Campos(QStringLiteral("lprax064"), false),
              (QStringList{"ibge_municipio_aldeia", "cd_aldeia", "aldeia"}));
    EXPECT_EQ(Chave(QStringLiteral("LPRAX064")).size(), 9);
}

using LimpaTabela = BaseNova;

TEST_F(LimpaTabela, EmptiesATableOfTheCatalogue)
{
    EXPECT_TRUE(dm().LimpaTabela(QStringLiteral("InfoExport"))); // already empty
    executa(QStringLiteral("insert into infoexport (unidade_id, cnpj_mant) values ('A', 'B')"));
    executa(QStringLiteral("insert into infoexport (unidade_id, cnpj_mant) values ('C', 'D')"));
    ASSERT_EQ(conta(QStringLiteral("infoexport")), 2);
    EXPECT_TRUE(dm().LimpaTabela(QStringLiteral("INFOEXPORT")));
    EXPECT_EQ(conta(QStringLiteral("infoexport")), 0);
    EXPECT_FALSE(dm().ibtUpdates.active());
}

TEST_F(LimpaTabela, RefusesNamesOutsideTheCatalogue)
{
    executa(QStringLiteral("insert into infoexport (unidade_id, cnpj_mant) values ('A', 'B')"));
    for (const char *nome : {"lprax999", "infoexport where 1=0", "infoexport; delete from cprax000",
                             " infoexport", "lprax001", ""}) {
        const QString antes = LogErro();
        EXPECT_FALSE(dm().LimpaTabela(QString::fromLatin1(nome))) << nome;
        const QString novo = LogErro().mid(antes.size());
        EXPECT_TRUE(novo.contains(QStringLiteral("uDmMain 003 "))) << nome;
    }
    EXPECT_EQ(conta(QStringLiteral("infoexport")), 1);
    EXPECT_EQ(conta(QStringLiteral("cprax000")), 1);
    executa(QStringLiteral("delete from infoexport"));
}

TEST_F(LimpaTabela, WithoutAUserNothingIsDeleted)
{
    executa(QStringLiteral("insert into infogestao (unidade_id) values ('A')"));
    dm().DefineUsuarioAtual(QString());
    EXPECT_FALSE(dm().LimpaTabela(QStringLiteral("infogestao")));
    dm().DefineUsuarioAtual(QStringLiteral("TESTE"));
    EXPECT_EQ(conta(QStringLiteral("infogestao")), 1);
    EXPECT_TRUE(dm().LimpaTabela(QStringLiteral("infogestao")));
    EXPECT_EQ(conta(QStringLiteral("infogestao")), 0);
}

using Transacoes = BaseNova;

TEST_F(Transacoes, ABeginDiscardsAnUnfinishedWrite)
{
    QString usuario;
    ASSERT_TRUE(dm().IniciaTransacao(usuario));
    EXPECT_EQ(usuario, QStringLiteral("TESTE"));
    dm().qryUpdates.setSql(QStringLiteral("insert into infogestao (unidade_id) values ('perdida')"));
    dm().qryUpdates.exec();
    // A second writer begins before the first one finished.
    ASSERT_TRUE(dm().IniciaTransacao(usuario));
    dm().qryUpdates.setSql(QStringLiteral("insert into infogestao (unidade_id) values ('gravada')"));
    dm().qryUpdates.exec();
    dm().FinalizaTransacao(true);
    EXPECT_FALSE(dm().ibtUpdates.active());
    EXPECT_EQ(conta(QStringLiteral("infogestao where unidade_id = 'perdida'")), 0);
    EXPECT_EQ(conta(QStringLiteral("infogestao where unidade_id = 'gravada'")), 1);

    ASSERT_TRUE(dm().IniciaTransacao(usuario));
    dm().qryUpdates.setSql(QStringLiteral("delete from infogestao"));
    dm().qryUpdates.exec();
    dm().FinalizaTransacao(false);
    EXPECT_EQ(conta(QStringLiteral("infogestao")), 1);
    executa(QStringLiteral("delete from infogestao"));

    EXPECT_TRUE(dm().ReiniciaConsulta(false)); // nothing active: nothing to do
    EXPECT_FALSE(dm().ConsultaAtiva());
    EXPECT_TRUE(dm().ReiniciaConsulta(true));
    EXPECT_TRUE(dm().ConsultaAtiva());
    EXPECT_TRUE(dm().ReiniciaConsulta(false));
    EXPECT_FALSE(dm().ConsultaAtiva());
}

using TextoWin1252 = BaseNova;

TEST_F(TextoWin1252, AccentedTextReadsBackAsWritten)
{
    const QStringList textos{
        QStringLiteral("São João d'Aliança – Ação Ç ü º ª"),
        // as wide as the column allows
        QString(40, QChar(0x00E7)),
        QStringLiteral("  com brancos  "),
    };
    for (const QString &texto : textos) {
        QString usuario;
        ASSERT_TRUE(dm().IniciaTransacao(usuario));
        dm().qryUpdates.setSql(QStringLiteral("insert into nprax005 (cod_mun, nome_mun) values (:c, :n)"));
        dm().qryUpdates.setText(QStringLiteral("c"), QStringLiteral("999999"));
        dm().qryUpdates.setText(QStringLiteral("n"), texto);
        dm().qryUpdates.exec();
        dm().FinalizaTransacao(true);

        ASSERT_TRUE(dm().ReiniciaConsulta(true));
        dm().qryConsulta1.setSql(QStringLiteral("select nome_mun, char_length(nome_mun) from nprax005 "
                                                "where cod_mun = '999999'"));
        dm().qryConsulta1.open();
        ASSERT_FALSE(dm().qryConsulta1.eof());
        EXPECT_EQ(dm().qryConsulta1.asString(0), texto);
        EXPECT_EQ(dm().qryConsulta1.asInt(1), texto.size());
        dm().qryConsulta1.close();
        dm().ReiniciaConsulta(false);
        executa(QStringLiteral("delete from nprax005"));
    }
}
