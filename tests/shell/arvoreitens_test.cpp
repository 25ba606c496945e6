// The item tree of the record editors as a user meets it: nodes put in by
// the add routine, boxes clicked in the view, the last checked node, the
// removal of the checked nodes, the uniqueness of a list's key, the boxes of
// federal items that cannot be ticked, and the blink of the Alterar buttons.
#include "uArvoreItens.h"
#include "uTipos.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

TLeito Leito(const QString &codigo, const QString &qtde, bool carregado = false)
{
    TLeito l;
    l.unidade_id = QStringLiteral("3550302000001");
    l.cod_leito = codigo;
    l.codtpleito = QStringLiteral("1");
    l.DescricaoLeito = QStringLiteral("LEITO ") + codigo;
    l.qtde_exist = qtde;
    l.usuario = QStringLiteral("PRAXIS");
    l.statusmov = QStringLiteral("2");
    l.cmpt_ini = QStringLiteral("202601");
    l.cmpt_fim = QStringLiteral("999912");
    l.Inalterado = carregado;
    return l;
}

QStringList ChaveLeito(const TLeito &l)
{
    return {l.cod_leito};
}

class ArvoreItens : public ::testing::Test {
protected:
    void SetUp() override
    {
        janela = std::make_unique<QWidget>();
        janela->resize(500, 300);
        arvore = CriaArvoreItens<TLeito>(janela.get(), QStringLiteral("vstLeitos"),
                                         {{QStringLiteral("Código"), 80, [](const TLeito &r) { return r.cod_leito; }},
                                          {QStringLiteral("Descrição"), 200,
                                           [](const TLeito &r) { return r.DescricaoLeito; }},
                                          {QStringLiteral("Existentes"), 80,
                                           [](const TLeito &r) { return r.qtde_exist; }}});
        arvore->resize(480, 280);
        janela->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
    }

    // A click on the box of a node, as the user does it.
    void ClicaCaixa(int no)
    {
        const QModelIndex i = arvore->model()->index(no, 0);
        QRect r = arvore->visualRect(i);
        ASSERT_TRUE(r.isValid());
        // The box sits at the left of the first column.
        QTest::mouseClick(arvore->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 10, r.center().y()));
    }

    std::unique_ptr<QWidget> janela;
    TArvoreItens *arvore = nullptr;
};

TEST_F(ArvoreItens, ShowsTheRecordsInOrderWithTitlesAndUncheckedBoxes)
{
    ASSERT_TRUE(AdicionaNo(arvore, Leito("01", "3"), false));
    ASSERT_TRUE(AdicionaNo(arvore, Leito("02", "5"), false));
    ASSERT_EQ(arvore->RootNodeCount(), 2);
    QAbstractItemModel *m = arvore->model();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código"));
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Existentes"));
    EXPECT_EQ(m->data(m->index(1, 1)).toString(), QStringLiteral("LEITO 02"));
    EXPECT_EQ(m->data(m->index(1, 2)).toString(), QStringLiteral("5"));
    EXPECT_EQ(m->data(m->index(0, 0), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    // The node keeps neither the key of the establishment nor the movement
    // status and competences of the loaded row; usuario and the loaded mark
    // it keeps.
    const TLeito no = RegistroNo<TLeito>(arvore, 0);
    EXPECT_TRUE(no.unidade_id.isEmpty());
    EXPECT_TRUE(no.statusmov.isEmpty());
    EXPECT_TRUE(no.cmpt_ini.isEmpty());
    EXPECT_TRUE(no.cmpt_fim.isEmpty());
    EXPECT_EQ(no.usuario, QStringLiteral("PRAXIS"));
    // A tree of another record type takes nothing.
    EXPECT_FALSE(AdicionaNo(arvore, TRejeito(), false));
    EXPECT_EQ(arvore->RootNodeCount(), 2);
}

TEST_F(ArvoreItens, AWholeListGoesInAsOneBlockOfRowsAfterTheNodesThere)
{
    ASSERT_TRUE(AdicionaNo(arvore, Leito("00", "1"), false));
    arvore->DefineMarcado(0, true);
    QList<TLeito> leitos;
    for (int i = 1; i <= 500; ++i)
        leitos << Leito(QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')), QString::number(i), i % 2 == 0);
    QSignalSpy inseridas(arvore->model(), &QAbstractItemModel::rowsInserted);
    ASSERT_TRUE(AdicionaNos(arvore, leitos));
    // One insert for the list, told as rows 1..500 behind the node there.
    ASSERT_EQ(inseridas.count(), 1);
    EXPECT_EQ(inseridas.at(0).at(1).toInt(), 1);
    EXPECT_EQ(inseridas.at(0).at(2).toInt(), 500);
    ASSERT_EQ(arvore->RootNodeCount(), 501);
    QAbstractItemModel *m = arvore->model();
    EXPECT_TRUE(arvore->Marcado(0));
    for (int no : {1, 2, 250, 500}) {
        EXPECT_EQ(m->data(m->index(no, 0)).toString(), leitos[no - 1].cod_leito) << no;
        EXPECT_EQ(m->data(m->index(no, 2)).toString(), QString::number(no)) << no;
        EXPECT_EQ(m->data(m->index(no, 0), Qt::CheckStateRole).toInt(), Qt::Unchecked) << no;
        EXPECT_EQ(arvore->Inalterado(no), no % 2 == 0) << no;
        // Each node is kept as the single add keeps it.
        const TLeito r = RegistroNo<TLeito>(arvore, no);
        EXPECT_TRUE(r.unidade_id.isEmpty() && r.statusmov.isEmpty() && r.cmpt_ini.isEmpty() && r.cmpt_fim.isEmpty())
            << no;
    }
    // The key of the establishment stays where the list asks for it.
    ASSERT_TRUE(AdicionaNos(arvore, QList<TLeito>{Leito("900", "1")}, true));
    EXPECT_EQ(RegistroNo<TLeito>(arvore, 501).unidade_id, QStringLiteral("3550302000001"));
    EXPECT_EQ(inseridas.count(), 2);
    // An empty list tells the view nothing; another record type is refused.
    EXPECT_TRUE(AdicionaNos(arvore, QList<TLeito>()));
    EXPECT_FALSE(AdicionaNos(arvore, QList<TRejeito>{TRejeito()}));
    EXPECT_EQ(inseridas.count(), 2);
    EXPECT_EQ(arvore->RootNodeCount(), 502);
    // The view shows the rows of the block.
    arvore->scrollToBottom();
    EXPECT_TRUE(arvore->visualRect(m->index(501, 0)).isValid());
}

TEST_F(ArvoreItens, UserClicksBoxesAndTheLastCheckedNodeIsCounted)
{
    int quantidade = -1;
    // An empty list: no node and a count of 0.
    EXPECT_EQ(UltimoNoMarcado(arvore, quantidade), NoNenhum);
    EXPECT_EQ(quantidade, 0);
    EXPECT_FALSE(ExcluiNosMarcados(arvore));

    for (const char *c : {"01", "02", "03", "04"})
        AdicionaNo(arvore, Leito(QString::fromLatin1(c), "1"), false);
    EXPECT_EQ(UltimoNoMarcado(arvore, quantidade), NoNenhum);
    EXPECT_EQ(quantidade, 0);

    ClicaCaixa(1);
    EXPECT_TRUE(arvore->Marcado(1));
    EXPECT_EQ(UltimoNoMarcado(arvore, quantidade), 1);
    EXPECT_EQ(quantidade, 1);

    ClicaCaixa(3);
    EXPECT_EQ(UltimoNoMarcado(arvore, quantidade), 3);
    EXPECT_EQ(quantidade, 2);

    // A second click unticks.
    ClicaCaixa(3);
    EXPECT_FALSE(arvore->Marcado(3));
    EXPECT_EQ(UltimoNoMarcado(arvore, quantidade), 1);
    EXPECT_EQ(quantidade, 1);
}

TEST_F(ArvoreItens, DeletingTheCheckedNodesKeepsTheOthersInOrder)
{
    for (const char *c : {"01", "02", "03", "04", "05"})
        AdicionaNo(arvore, Leito(QString::fromLatin1(c), "1"), false);
    // Nothing checked: the tree had nodes, nothing goes.
    EXPECT_TRUE(ExcluiNosMarcados(arvore));
    EXPECT_EQ(arvore->RootNodeCount(), 5);

    arvore->DefineMarcado(0, true);
    arvore->DefineMarcado(2, true);
    arvore->DefineMarcado(4, true);
    EXPECT_TRUE(ExcluiNosMarcados(arvore));
    const QList<TLeito> resto = RegistrosArvore<TLeito>(arvore);
    ASSERT_EQ(resto.size(), 2);
    EXPECT_EQ(resto[0].cod_leito, QStringLiteral("02"));
    EXPECT_EQ(resto[1].cod_leito, QStringLiteral("04"));
    EXPECT_FALSE(arvore->Marcado(0));
    EXPECT_FALSE(arvore->Marcado(1));
    EXPECT_EQ(arvore->model()->rowCount(), 2);
    // Painting is back on after the bracket.
    EXPECT_TRUE(arvore->updatesEnabled());
}

TEST_F(ArvoreItens, AlterReplacesTheCheckedNodeAndUnchecksIt)
{
    AdicionaNo(arvore, Leito("01", "1", true), false);
    AdicionaNo(arvore, Leito("02", "2", true), false);
    AdicionaNo(arvore, Leito("03", "3", true), false);
    EXPECT_TRUE(arvore->Inalterado(1));
    // Without a checked node an alter has nowhere to go.
    EXPECT_FALSE(AdicionaNo(arvore, Leito("09", "9"), true));
    EXPECT_EQ(arvore->RootNodeCount(), 3);

    arvore->DefineMarcado(1, true);
    ASSERT_TRUE(AdicionaNo(arvore, Leito("02", "7"), true));
    ASSERT_EQ(arvore->RootNodeCount(), 3);
    const TLeito alterado = RegistroNo<TLeito>(arvore, 1);
    EXPECT_EQ(alterado.qtde_exist, QStringLiteral("7"));
    // The altered item is a new one now: no loaded mark, no box.
    EXPECT_FALSE(arvore->Inalterado(1));
    EXPECT_FALSE(arvore->Marcado(1));
    EXPECT_EQ(arvore->model()->data(arvore->model()->index(1, 2)).toString(), QStringLiteral("7"));
    EXPECT_TRUE(arvore->Inalterado(0));
    EXPECT_TRUE(arvore->updatesEnabled());
}

TEST_F(ArvoreItens, UniquenessByTheListKey)
{
    // An empty list accepts anything.
    EXPECT_TRUE(ItemUnico(arvore, Leito("01", "1"), false, ChaveLeito));
    AdicionaNo(arvore, Leito("01", "1"), false);
    AdicionaNo(arvore, Leito("02", "2"), false);

    struct Caso {
        const char *nome;
        QString codigo;
        int marcado; // node checked before the test, -1 none
        bool altera;
        bool aceito;
    };
    const Caso casos[] = {
        {"new key", QStringLiteral("03"), -1, false, true},
        {"same key, other quantity", QStringLiteral("02"), -1, false, false},
        {"key is case-sensitive text", QStringLiteral("2"), -1, false, true},
        {"alter keeps its own key", QStringLiteral("02"), 1, true, true},
        {"alter to the key of another item", QStringLiteral("01"), 1, true, false},
        {"include while another is checked", QStringLiteral("02"), 1, false, false},
        {"alter to a new key", QStringLiteral("05"), 1, true, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        arvore->DefineMarcado(0, c.marcado == 0);
        arvore->DefineMarcado(1, c.marcado == 1);
        EXPECT_EQ(ItemUnico(arvore, Leito(c.codigo, "9"), c.altera, ChaveLeito), c.aceito);
    }
    // A tree of another record type refuses.
    EXPECT_FALSE(ItemUnico(arvore, TRejeito(), false, [](const TRejeito &r) { return r.codrejeito; }));
}

TEST(ArvoreItensFederais, AFederalItemKeepsItsBoxWhenClicked)
{
    QWidget janela;
    janela.resize(400, 200);
    TArvoreItens *arvore = CriaArvoreItens<THabilitacao>(
        &janela, QStringLiteral("vstHabilitacoes"),
        {{QStringLiteral("Habilitação"), 200, [](const THabilitacao &r) { return r.ds_habilitacao; }}});
    arvore->resize(380, 180);
    ModeloItens<THabilitacao>(arvore)->DefinePodeMarcar(
        [](const THabilitacao &r) { return r.tp_habilitacao != QLatin1String("1"); });
    THabilitacao federal, local;
    federal.co_habilitacao = QStringLiteral("0801");
    federal.tp_habilitacao = QStringLiteral("1");
    local.co_habilitacao = QStringLiteral("2801");
    local.tp_habilitacao = QStringLiteral("2");
    AdicionaNo(arvore, federal, false);
    AdicionaNo(arvore, local, false);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    for (int no : {0, 1}) {
        const QRect r = arvore->visualRect(arvore->model()->index(no, 0));
        QTest::mouseClick(arvore->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 10, r.center().y()));
    }
    EXPECT_FALSE(arvore->Marcado(0));
    EXPECT_TRUE(arvore->Marcado(1));
    // The record type has no loaded mark: never loaded.
    EXPECT_FALSE(arvore->Inalterado(1));
}

TEST(ArvoreItensTitulos, ATreeLaidOutWithTitlesTakesItsTypeLater)
{
    QWidget janela;
    auto *arvore = new TArvoreItens({QStringLiteral("Código"), QStringLiteral("Descrição")}, &janela);
    arvore->setColumnWidth(0, 70);
    EXPECT_EQ(arvore->model()->columnCount(), 2);
    EXPECT_EQ(arvore->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Descrição"));
    // Untyped, it takes no record.
    EXPECT_FALSE(AdicionaNo(arvore, TRejeito(), false));
    DefineTipoArvore<TRejeito>(arvore, {[](const TRejeito &r) { return r.codrejeito; },
                                        [](const TRejeito &r) { return r.DescricaoRejeito; }});
    TRejeito r;
    r.codrejeito = QStringLiteral("1");
    r.DescricaoRejeito = QStringLiteral("RESÍDUO BIOLÓGICO");
    ASSERT_TRUE(AdicionaNo(arvore, r, false));
    EXPECT_EQ(arvore->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código"));
    EXPECT_EQ(arvore->model()->data(arvore->model()->index(0, 1)).toString(), QStringLiteral("RESÍDUO BIOLÓGICO"));
    EXPECT_EQ(arvore->columnWidth(0), 70);
    arvore->Clear();
    EXPECT_EQ(arvore->RootNodeCount(), 0);
}

TEST(PiscaBotoes, CaptionsAlternateBetweenEmptyAndConfirm)
{
    QPushButton a(QStringLiteral("Alterar")), b(QStringLiteral("Alterar"));
    int tag = 0;
    const QList<QAbstractButton *> botoes{&a, &b};
    const QString confirma = QStringLiteral("Confirmar Alteração");
    const QString esperado[] = {QString(), confirma, QString(), confirma};
    for (const QString &e : esperado) {
        PiscaBotoes(botoes, tag);
        EXPECT_EQ(a.text(), e);
        EXPECT_EQ(b.text(), e);
    }
}

} // namespace
