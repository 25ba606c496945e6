// The fixed-width loader on a small target and map: what each line leaves
// in the target and which lines are listed as failed.
#include "DataSetTxt.h"
#include "MemDataSet.h"

#include <gtest/gtest.h>

namespace {

// One row of the map. Positions count from 1: {"CPF", 8, 11} takes characters 8 to 18.
struct Corte {
    const char *campo;
    int posi, tam;
};

// Also used to refill a map already in use. DefineCamposMapa must drop the earlier rows, or the
// FALTA cut of the last test would still make its later loads fail.
void Mapa(MemDataSet &mapa, const QList<Corte> &cortes)
{
    DefineCamposMapa(mapa);
    mapa.Open();
    for (const Corte &c : cortes) {
        mapa.Append();
        mapa.SetTexto(QStringLiteral("CAMPO"), QLatin1String(c.campo));
        mapa.SetTexto(QStringLiteral("POSI"), QString::number(c.posi));
        mapa.SetTexto(QStringLiteral("TAM"), QString::number(c.tam));
        mapa.Post();
    }
}

// Gives each record as its texts in the order of the target's fields, so a field the map leaves
// out shows up as an empty text.
QList<QStringList> Registros(const MemDataSet &ds)
{
    QList<QStringList> r;
    for (int i = 0; i < ds.RecordCount(); ++i) {
        QStringList l;
        for (const TCampoMem &c : ds.Campos())
            l << ds.Texto(i, c.nome);
        r << l;
    }
    return r;
}

TEST(TxtParaDataSet, EachLineAfterTheHeaderBecomesOneRecordAsTheMapCutsIt)
{
    // Target: VOLK (7), CPF (11), NOME (10).
    const QList<TCampoMem> campos{{"VOLK", 7, {}}, {"CPF", 11, {}}, {"NOME", 10, {}}};
    const QString cabecalho = QStringLiteral("202601 CABECALHO");
    struct Caso {
        const char *nome;
        QList<Corte> mapa;
        QStringList linhas;
        QList<QStringList> registros;
        QStringList erros;
    };
    const Caso casos[] = {
        {"the header alone", {{"VOLK", 1, 7}}, {cabecalho}, {}, {}},
        {"two lines",
         {{"VOLK", 1, 7}, {"CPF", 8, 11}, {"NOME", 19, 10}},
         {cabecalho, "123456711111111111UBS CENTRO", "2345678222222222220UBS NORTE"},
         {{"1234567", "11111111111", "UBS CENTRO"}, {"2345678", "22222222222", "0UBS NORTE"}},
         {}},
        {"a short line: a shorter and an empty text",
         {{"VOLK", 1, 7}, {"CPF", 8, 11}, {"NOME", 19, 10}},
         {cabecalho, "1234567111"},
         {{"1234567", "111", ""}},
         {}},
        {"blanks kept", {{"VOLK", 1, 7}, {"NOME", 8, 10}}, {cabecalho, " 12 4  UBS   "}, {{" 12 4  ", "", "UBS   "}}, {}},
        {"a width above the field's keeps the field's first characters",
         {{"CPF", 1, 30}},
         {cabecalho, "11122233344455566677788899900X"},
         {{"", "11122233344", ""}},
         {}},
        {"overlapping cuts each get their own",
         {{"VOLK", 1, 7}, {"CPF", 1, 11}, {"NOME", 5, 10}},
         {cabecalho, "ABCDEFGHIJKLMNOP"},
         {{"ABCDEFG", "ABCDEFGHIJK", "EFGHIJKLMN"}},
         {}},
        {"a map field the target lacks fails every line",
         {{"VOLK", 1, 7}, {"COD_MUN", 8, 3}},
         {cabecalho, "1234567AAA", "2345678BBB"},
         {},
         {"Erro na linha 1 : Campo 'COD_MUN' não encontrado", "Erro na linha 2 : Campo 'COD_MUN' não encontrado"}},
        {"a map that starts past the line's end", {{"NOME", 40, 5}}, {cabecalho, "curta"}, {{"", "", ""}}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A new target and map for each case, because the loader appends and earlier records would
        // stay.
        MemDataSet alvo, mapa;
        alvo.DefineCampos(campos);
        alvo.Open();
        Mapa(mapa, c.mapa);
        QStringList erros;
        TxtParaDataSet(c.linhas, &erros, alvo, mapa);
        EXPECT_EQ(Registros(alvo), c.registros);
        EXPECT_EQ(erros, c.erros);
    }
}

// The loader neither empties the target nor needs an error list.
TEST(TxtParaDataSet, AppendsToWhatTheTargetHoldsAndRunsWithoutAnErrorList)
{
    MemDataSet alvo, mapa;
    alvo.DefineCampos({{"VOLK", 7, {}}});
    alvo.Open();
    Mapa(mapa, {{"VOLK", 1, 7}, {"FALTA", 1, 1}});
    // The line fails on FALTA and there is nowhere to list it. The only trace is that no record is
    // added.
    TxtParaDataSet({"h", "1"}, nullptr, alvo, mapa);
    EXPECT_EQ(alvo.RecordCount(), 0);
    Mapa(mapa, {{"VOLK", 1, 7}});
    TxtParaDataSet({"h", "1111111"}, nullptr, alvo, mapa);
    // The second load puts its record after the first, and its "h" is skipped again as a header.
    TxtParaDataSet({"h", "2222222"}, nullptr, alvo, mapa);
    EXPECT_EQ(Registros(alvo), (QList<QStringList>{{"1111111"}, {"2222222"}}));
}

} // namespace
