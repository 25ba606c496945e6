// The message table: the library's fixed rows and the check that every run
// makes of the table before it starts.
#include "RozoroveFixture.h"

#include "uMensagens.h"
#include "uMensagensDados.h"

#include <QSet>

using mensagens::kListaA;
using mensagens::kListaATamanho;
using mensagens::kListaB;
using mensagens::kListaBTamanho;
using mensagens::TLinhaMensagem;

namespace {

// Checks the built-in message rows and the routine that copies them into the mensagem table. Two
// tests read just the compiled lists, through helpers that join, search or list them. The others
// prepare the table with executa, open the library's connection with conecta and call
// VerificaTabelaMensagens. They judge it by its result, by the rows left in the table and by the
// messages collected in exibidas. The preparation has to come first, because the check acts on the
// number of rows it finds.
QList<TLinhaMensagem> Todas()
{
    QList<TLinhaMensagem> todas;
    for (int i = 0; i < kListaATamanho; ++i)
        todas << kListaA[i];
    for (int i = 0; i < kListaBTamanho; ++i)
        todas << kListaB[i];
    return todas;
}

// Searches the first list, then the second, by exact text, so "1" does not find "0001". The result
// points into the library's own table and must not be freed; a code in neither list gives nullptr.
const TLinhaMensagem *Linha(const char *codigo)
{
    for (int i = 0; i < kListaATamanho; ++i)
        if (qstrcmp(kListaA[i].codigo, codigo) == 0)
            return &kListaA[i];
    for (int i = 0; i < kListaBTamanho; ++i)
        if (qstrcmp(kListaB[i].codigo, codigo) == 0)
            return &kListaB[i];
    return nullptr;
}

// Keeps the order of the list, so that the caller can compare it with a sorted copy.
QStringList Codigos(const TLinhaMensagem *lista, int tamanho)
{
    QStringList c;
    for (int i = 0; i < tamanho; ++i)
        c << QString::fromLatin1(lista[i].codigo);
    return c;
}

} // namespace

TEST(DadosMensagens, EveryCodeOnceInTheTwoListsByTheirRule)
{
    // The sizes come first because the later numbers rest on them: 817 + 370 = 1187, the full
    // table.
    ASSERT_EQ(kListaATamanho, 817);
    ASSERT_EQ(kListaBTamanho, 370);
    QSet<QString> vistos;
    for (const TLinhaMensagem &l : Todas())
        EXPECT_FALSE(vistos.contains(QString::fromLatin1(l.codigo))) << l.codigo;
    for (const TLinhaMensagem &l : Todas())
        vistos.insert(QString::fromLatin1(l.codigo));
    // A repeated code would collapse in the set, so 1187 different codes from 817 + 370 rows mean
    // that none occurs twice.
    ASSERT_EQ(vistos.size(), 1187);
    // The number is padded to four digits, 7 becoming "0007". Together with the size of the set
    // this leaves no gap in 0001 to 1187 and no code outside it.
    for (int i = 1; i <= 1187; ++i)
        EXPECT_TRUE(vistos.contains(QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')))) << i;

    // Each list in ascending order; the first holds codes up to 0955 only,
    // the second ends with every code from 0956.
    const QStringList a = Codigos(kListaA, kListaATamanho);
    const QStringList b = Codigos(kListaB, kListaBTamanho);
    // Codes of equal width sort as text in the same order as their numbers, so a plain string sort
    // is enough.
    QStringList ordenada = a;
    ordenada.sort();
    EXPECT_EQ(a, ordenada);
    ordenada = b;
    ordenada.sort();
    EXPECT_EQ(b, ordenada);
    EXPECT_EQ(a.last(), QStringLiteral("0955"));
    // Position 138 means that 138 lower codes come first in this list: 817 + 138 = 955. The
    // remaining 370 - 138 = 232 rows are the codes 0956 to 1187.
    EXPECT_EQ(b.indexOf(QStringLiteral("0956")), 138);
    EXPECT_EQ(b.last(), QStringLiteral("1187"));
    // Retired codes up to 0955 split between the lists: 0015 stays in the
    // first, 0002 goes to the second.
    EXPECT_TRUE(a.contains(QStringLiteral("0015")));
    EXPECT_TRUE(b.contains(QStringLiteral("0002")));
    EXPECT_FALSE(a.contains(QStringLiteral("0002")));
}

TEST(DadosMensagens, TextsRetiredCodesAndLengths)
{
    int desativadas = 0, longas = 0;
    for (const TLinhaMensagem &l : Todas()) {
        // The limits count characters, not bytes: "Classificação" has 13 characters but 15 bytes
        // in UTF-8, so the text is decoded before it is measured.
        const QString curta = QString::fromUtf8(l.mensagem);
        const QString longa = QString::fromUtf8(l.descricao);
        EXPECT_LE(curta.size(), 60) << l.codigo;
        EXPECT_LE(longa.size(), 151) << l.codigo;
        // One byte a character in the databases' character set.
        EXPECT_EQ(curta.toLatin1().size(), curta.size()) << l.codigo;
        if (curta == QLatin1String("Desativada"))
            ++desativadas;
        // Blanks are not trimmed, so the two blanks of 0513 count among the 131 descriptions.
        if (!longa.isEmpty())
            ++longas;
    }
    EXPECT_EQ(desativadas, 210);
    EXPECT_EQ(longas, 131);

    // Samples whose exact blanks matter: a trailing one in 0041, a double one inside 0009 and a
    // description of two blanks in 0513.
    const struct {
        const char *codigo, *mensagem, *descricao;
    } casos[] = {
        {"0001", "Sem Classificação", ""},
        {"0002", "Desativada", ""},
        {"0041", "VOLK Não Informado ", ""},
        {"0513", "Desativada", "  "},
        {"0552", "Terceiro sem Equipamento Requerido", ""},
        {"0009", "Código da agência  bancária inválido",
         "O código da Agência Bancária(CEF/BB) do estabelecimento não está válido de acordo com o fechamento de dígito."},
        {"1187", "Desativada", ""},
    };
    for (const auto &c : casos) {
        const TLinhaMensagem *l = Linha(c.codigo);
        ASSERT_NE(l, nullptr) << c.codigo;
        EXPECT_EQ(QString::fromUtf8(l->mensagem), QString::fromUtf8(c.mensagem)) << c.codigo;
        EXPECT_EQ(QString::fromUtf8(l->descricao), QString::fromUtf8(c.descricao)) << c.codigo;
    }
}

class TabelaMensagensTest : public RozoroveTest {
protected:
    // n rows of codes 9001... that the library does not know.
    void linhasAlheias(int n, int inicio = 1)
    {
        // The codes come out as X001, X002 and so on, which cannot clash with the library's codes
        // of four digits. With n = 0 the list stays empty and the table keeps its rows.
        QStringList sqls;
        for (int i = 0; i < n; ++i)
            sqls << QStringLiteral("insert into mensagem (cod_mens, mensagem, descricao) values ('X%1', 'alheia', '')")
                        .arg(inicio + i, 3, 10, QLatin1Char('0'));
        executa(sqls);
    }
};

TEST_F(TabelaMensagensTest, EmptyTableIsFilledExactlyAndTheNextCheckLeavesIt)
{
    executa(QStringLiteral("delete from mensagem"));
    conecta();
    EXPECT_TRUE(VerificaTabelaMensagens());
    EXPECT_TRUE(exibidas.isEmpty()) << textos().join(u'\n').toStdString();
    EXPECT_EQ(conta(QStringLiteral("mensagem")), 1187);
    // Stored as listed: the trailing blank of 0041, the two blanks of 0513.
    EXPECT_EQ(valor(QStringLiteral("select mensagem || '#' from mensagem where cod_mens = '0041'")),
              QStringLiteral("VOLK Não Informado #"));
    EXPECT_EQ(valor(QStringLiteral("select '#' || descricao || '#' from mensagem where cod_mens = '0513'")),
              QStringLiteral("#  #"));
    EXPECT_EQ(valor(QStringLiteral("select descricao from mensagem where cod_mens = '0001'")), QString());
    EXPECT_EQ(valor(QStringLiteral("select mensagem from mensagem where cod_mens = '0552'")),
              QStringLiteral("Terceiro sem Equipamento Requerido"));

    // Current now: a second check writes nothing.
    executa(QStringLiteral("update mensagem set mensagem = 'marcada' where cod_mens = '0001'"));
    EXPECT_TRUE(VerificaTabelaMensagens());
    EXPECT_EQ(valor(QStringLiteral("select mensagem from mensagem where cod_mens = '0001'")), QStringLiteral("marcada"));
}

TEST_F(TabelaMensagensTest, CountDecides)
{
    // The number of rows decides, not their codes. Removing 0100 and adding X001 gives 1187 - 1 +
    // 1 = 1187, which passes although one code is missing and another is unknown.
    const struct {
        const char *caso;
        int alheias;        // rows the library does not know, beside its own
        int removidas;      // of its own rows, removed
        bool resultado;
        int linhasDepois;
        const char *mensagem; // shown, or empty
    } casos[] = {
        {"1186 rows are rebuilt", 0, 1, true, 1187, ""},
        {"1187 rows with a foreign code are accepted unchanged", 1, 1, true, 1187, ""},
        {"1188 rows refuse the run and stay", 1, 0, false, 1188, "Dll de Versão Inferior "},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Starts each case from a full table: it is emptied, the library connects anew and the
        // first check fills in the 1187 rows that the case then alters.
        executa(QStringLiteral("delete from mensagem"));
        desconecta();
        conecta();
        ASSERT_TRUE(VerificaTabelaMensagens());
        if (c.removidas)
            executa(QStringLiteral("delete from mensagem where cod_mens = '0100'"));
        linhasAlheias(c.alheias);
        // Drops whatever the filling showed, so that textos() holds the message of the second
        // check alone.
        exibidas.clear();
        EXPECT_EQ(VerificaTabelaMensagens(), c.resultado);
        EXPECT_EQ(conta(QStringLiteral("mensagem")), c.linhasDepois);
        EXPECT_EQ(textos(), *c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList());
        // A rebuild brings the removed row back; an accepted or refused
        // table keeps its foreign row.
        EXPECT_EQ(conta(QStringLiteral("mensagem where cod_mens = '0100'")), c.alheias && c.removidas ? 0 : 1);
        EXPECT_EQ(conta(QStringLiteral("mensagem where cod_mens starting with 'X'")), c.alheias);
    }
}

TEST_F(TabelaMensagensTest, FailedSecondListRefusesTheRunAndTheNextRunRebuilds)
{
    // The exception is created before the trigger, whose body names it. Code 1000 lies in the
    // second list, so the refusal comes after the first list has been stored.
    executa(QStringList{QStringLiteral("delete from mensagem"),
                        QStringLiteral("create exception e_mensagem_teste 'recusada'")});
    executa(QStringLiteral("create trigger t_mensagem_teste for mensagem before insert as begin "
                           "if (new.cod_mens = '1000') then exception e_mensagem_teste; end"));
    conecta();
    EXPECT_FALSE(VerificaTabelaMensagens());
    // The failing statement, with the row's values, follows the message.
    ASSERT_EQ(exibidas.size(), 1);
    EXPECT_EQ(exibidas[0].texto, QStringLiteral("Problemas na Atualização da Tabela de Mensagens"
                                                "INSERT into mensagem (cod_mens, mensagem, descricao)  values "
                                                "('1000','Prof possui CBO 223119 ou 223150 extintos','')"));
    // The first list stays committed, the second is rolled back whole.
    EXPECT_EQ(conta(QStringLiteral("mensagem")), 817);
    // The first list has no code from 0956 on, so zero here shows that nothing of the second list
    // stayed.
    EXPECT_EQ(conta(QStringLiteral("mensagem where cod_mens >= '0956'")), 0);

    // With the trigger gone the table still holds 817 rows, fewer than 1187, which makes the next
    // check rebuild it.
    executa(QStringLiteral("drop trigger t_mensagem_teste"));
    exibidas.clear();
    EXPECT_TRUE(VerificaTabelaMensagens());
    EXPECT_TRUE(exibidas.isEmpty());
    EXPECT_EQ(conta(QStringLiteral("mensagem")), 1187);
}

TEST_F(TabelaMensagensTest, UnreadableTableRefusesTheRun)
{
    executa(QStringLiteral("drop table mensagem"));
    conecta();
    EXPECT_FALSE(VerificaTabelaMensagens());
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Problemas na Verificação de Mensagens")});
}
