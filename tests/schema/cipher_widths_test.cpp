// The columns that hold enciphered values: each takes the cipher text of the
// longest value the program writes to it, in a fresh database made by the
// schema code, and gives it back whole.
#include "SchemaFixture.h"
#include "uCriptografia.h"

#include <QDate>

namespace {

struct Valor {
    const char *coluna;
    QString texto; // the longest plain value written to the column
};

struct Caso {
    const char *tabela;
    bool linhaExiste; // a one-row or catalogue table the schema code fills: updated
    QList<Valor> valores;
};

QString repete(const QString &texto, int tamanho)
{
    QString s;
    while (s.size() < tamanho)
        s += texto;
    return s.left(tamanho);
}

QList<Caso> casos()
{
    const QString nome = QStringLiteral("JOÃOCONCEIÇÃ");      // a login name: 12 characters
    const QString senha = QStringLiteral("s3nh@Çã!x9Zq");     // a password: 12
    const QString momento = QStringLiteral("31/12/2026 23:59:59");
    const QString livre = repete(QStringLiteral("Desativação de estabelecimento; "), 175);
    return {
        {"usuarios", false, {{"a", nome}, {"b", senha}, {"c", QStringLiteral("N")}}},
        {"AcessosUsuario", false, {{"a", nome}, {"b", QStringLiteral("6000100")}}},
        {"HistoricoOpUsuario", false,
         {{"dsop", livre},
          {"maquina", QStringLiteral("1A2B3C4D")}, // the station key
          {"usuario", nome},
          {"inicio", momento},
          {"termino", momento},
          {"infoadicional", livre}}},
        // The warnings-done marker of this version, and of a version text as
        // long as cprax000.versao takes.
        {"LogConsist", false, {{"versao", QStringLiteral("A3.1.70")}}},
        {"LogConsist", false, {{"versao", QStringLiteral("3.1.70")}}},
        {"LogConsist", false, {{"versao", QStringLiteral("A") + QString(10, QLatin1Char('9'))}}},
        {"cprax000", true,
         {{"dt_versao", QStringLiteral("11/09/2015")}, {"dt_ultima_atu_sist", QStringLiteral("31/12/2026")}}},
        {"cprax001", true,
         {{"dt_ultima_atualizacao", momento}, {"cmpt_ultima_atualizacao", QStringLiteral("202612")}}},
    };
}

} // namespace

TEST(CipherWidths, WidthRuleIsTheLengthOfTheCipherText)
{
    for (int n = 0; n <= 200; ++n) {
        const QString texto(n, QChar(0x00E7)); // one byte each in Windows-1252
        EXPECT_EQ(CriptografaTexto(texto).size(), schema::LarguraCifrada(n)) << n;
    }
}

using ColunasCifradas = BaseNova;

TEST_F(ColunasCifradas, TakeTheCipherTextOfTheLongestValueWrittenToThem)
{
    for (const Caso &caso : casos()) {
        SCOPED_TRACE(caso.tabela);
        const schema::Tabela *tabela = schema::BuscaTabela(QString::fromLatin1(caso.tabela));
        ASSERT_NE(tabela, nullptr);

        QStringList colunas, parametros, atribuicoes;
        QList<QString> cifrados;
        for (const Valor &v : caso.valores) {
            const QString c = QString::fromLatin1(v.coluna);
            colunas << c;
            parametros << QLatin1Char(':') + c;
            atribuicoes << c + QStringLiteral(" = :") + c;
            cifrados << CriptografaTexto(v.texto);
            // The schema code gives the column room for this cipher text.
            for (const schema::Coluna &col : tabela->colunas) {
                if (c.compare(QLatin1String(col.nome), Qt::CaseInsensitive) == 0) {
                    EXPECT_GE(int(col.tamanho), int(cifrados.last().size())) << v.coluna;
                }
            }
        }

        if (!caso.linhaExiste)
            executa(QStringLiteral("delete from ") + QString::fromLatin1(caso.tabela));
        QString usuario;
        ASSERT_TRUE(dm().IniciaTransacao(usuario));
        dm().qryUpdates.setSql(
            caso.linhaExiste
                ? QStringLiteral("update %1 set %2").arg(QString::fromLatin1(caso.tabela), atribuicoes.join(u", "))
                : QStringLiteral("insert into %1 (%2) values (%3)")
                      .arg(QString::fromLatin1(caso.tabela), colunas.join(u", "), parametros.join(u", ")));
        for (qsizetype i = 0; i < colunas.size(); ++i)
            dm().qryUpdates.setText(colunas[i], cifrados[i]);
        bool gravou = false;
        try {
            dm().qryUpdates.exec();
            gravou = true;
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what();
        }
        dm().FinalizaTransacao(gravou);
        if (!gravou)
            continue;

        ASSERT_TRUE(dm().ReiniciaConsulta(true));
        dm().qryConsulta1.setSql(QStringLiteral("select %1 from %2")
                                     .arg(colunas.join(u", "), QString::fromLatin1(caso.tabela)));
        dm().qryConsulta1.open();
        ASSERT_FALSE(dm().qryConsulta1.eof());
        for (qsizetype i = 0; i < colunas.size(); ++i) {
            const QString lido = dm().qryConsulta1.asString(int(i));
            EXPECT_EQ(lido, cifrados[i]) << caso.valores[i].coluna;
            bool ok = false;
            EXPECT_EQ(DescriptografaTexto(lido, &ok), caso.valores[i].texto) << caso.valores[i].coluna;
            EXPECT_TRUE(ok) << caso.valores[i].coluna;
        }
        dm().qryConsulta1.close();
        dm().ReiniciaConsulta(false);
    }
}
