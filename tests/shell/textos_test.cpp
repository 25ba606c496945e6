// Texts read whole with the skin users see: a combo's list as wide as its
// longest entry, a box showing its value from its start, a list's titles not
// cut, a page's tabs not elided, and the file dialogs' columns wide enough
// for their titles and values, their kinds in Portuguese.
#include "uArvoreItens.h"
#include "uDialogosArquivo.h"
#include "uTipos.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The issuers as the professional's link offers them, in a box narrower
// than its entries.
const QStringList kOrgaos = {QStringLiteral("60-CARTEIRA DE IDENTIDADE CLASSISTA"),
                             QStringLiteral("61-CONSELHO REGIONAL DE ADMINISTRACAO"),
                             QStringLiteral("67-CONSELHO REGIONAL DE ENGENHARIA, ARQUITETURA E AGRONOMIA"),
                             QStringLiteral("71-CONSELHO REGIONAL DE MEDICINA")};

std::unique_ptr<QWidget> Janela()
{
    auto w = std::make_unique<QWidget>();
    w->resize(400, 200);
    new QVBoxLayout(w.get());
    return w;
}

QComboBox *Combo(QWidget *w, bool editavel)
{
    auto *c = new QComboBox(w);
    c->setEditable(editavel);
    c->addItems(kOrgaos);
    c->setFixedWidth(120);
    w->layout()->addWidget(c);
    return c;
}

} // namespace

TEST(TextosInteiros, AComboListIsAsWideAsItsLongestEntry)
{
    for (bool editavel : {false, true}) {
        SCOPED_TRACE(editavel ? "editable" : "plain");
        auto w = Janela();
        QComboBox *c = Combo(w.get(), editavel);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        c->showPopup();
        QAbstractItemView *v = c->view();
        ASSERT_TRUE(v->isVisible());
        const QFontMetrics fm(v->font());
        for (const QString &t : kOrgaos) {

            // An item drawn as a menu item is wider than the list by its
            // margins, which the list must leave room for.
            const QRect r = v->visualRect(c->model()->index(kOrgaos.indexOf(t), 0));
            const int margens = qMax(0, r.width() - v->viewport()->width());
            EXPECT_GE(v->viewport()->width(), fm.horizontalAdvance(t) + margens) << t.toStdString();
        }
        // Never wider than the screen.
        EXPECT_LE(v->window()->width(), c->screen()->availableGeometry().width());
        c->hidePopup();
    }
}

TEST(TextosInteiros, ABoxShowsItsValueFromItsStart)
{
    auto w = Janela();
    auto *e = new QLineEdit(w.get());
    e->setFixedWidth(40);
    w->layout()->addWidget(e);
    auto *outro = new QLineEdit(w.get());
    w->layout()->addWidget(outro);
    QComboBox *c = Combo(w.get(), true);
    // Set before the window shows and after.
    e->setText(QStringLiteral("355030"));
    c->setCurrentIndex(3);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    EXPECT_EQ(e->cursorPosition(), 0);
    EXPECT_EQ(c->lineEdit()->cursorPosition(), 0);
    outro->setFocus();
    e->setText(QStringLiteral("3550308"));
    c->setCurrentIndex(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(e->cursorPosition(), 0);
    EXPECT_EQ(c->lineEdit()->cursorPosition(), 0);
    // What the user types keeps its cursor at the end of the typing.
    e->setFocus();
    e->clear();
    QTest::keyClicks(e, QStringLiteral("35503"));
    QCoreApplication::processEvents();
    EXPECT_EQ(e->text(), QStringLiteral("35503"));
    EXPECT_EQ(e->cursorPosition(), 5);
    // An entry picked from the list, the box holding the focus.
    c->setFocus();
    c->showPopup();
    QTest::keyClick(c->view(), Qt::Key_Down);
    QTest::keyClick(c->view(), Qt::Key_Return);
    EXPECT_EQ(c->currentIndex(), 2);
    EXPECT_EQ(c->lineEdit()->cursorPosition(), 0);
}

TEST(TextosInteiros, AListsTitlesAreNotCut)
{
    auto w = Janela();
    // Titles drawn narrower than they read, as the professional's links were.
    TArvoreItens *a = CriaArvoreItens<TLeito>(
        w.get(), QStringLiteral("vstTeste"),
        {{QStringLiteral("Estab Desativado"), 60, [](const TLeito &l) { return l.cod_leito; }},
         {QStringLiteral("Solic Desligamento"), 60, [](const TLeito &l) { return l.cod_leito; }},
         {QStringLiteral("Vínculo com o Estab."), 120, [](const TLeito &l) { return l.cod_leito; }},
         {QStringLiteral("CHS Outros"), 50, [](const TLeito &l) { return l.cod_leito; }},
         {QStringLiteral("Código"), 300, [](const TLeito &l) { return l.cod_leito; }}});
    w->layout()->addWidget(a);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    QHeaderView *h = a->header();
    const QFontMetrics fm(h->font());
    for (int i = 0; i < h->count(); ++i) {
        const QString t = a->model()->headerData(i, Qt::Horizontal).toString();
        EXPECT_GT(h->sectionSize(i), fm.horizontalAdvance(t)) << t.toStdString();
    }
    // A column drawn wider than its title keeps its width.
    EXPECT_EQ(h->sectionSize(4), 300);
}

TEST(TextosInteiros, APagesTabsAreNotElided)
{
    auto w = Janela();
    auto *p = new QTabWidget(w.get());
    for (const char *t : {"Identificação Complementar", "Endereço Complementar", "Caracterização",
                          "Convênio/Contrato/TCEP", "Gestão/Metas", "Regras Contratuais"})
        p->addTab(new QWidget(p), QString::fromUtf8(t));
    w->layout()->addWidget(p);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    QTabBar *b = p->tabBar();
    EXPECT_EQ(b->elideMode(), Qt::ElideNone);
    const QFontMetrics fm(b->font());
    for (int i = 0; i < b->count(); ++i)
        EXPECT_GE(b->tabRect(i).width(), fm.horizontalAdvance(b->tabText(i))) << b->tabText(i).toStdString();
}

TEST(TextosInteiros, TheFileDialogsColumnsAreWholeAndTheirKindsPortuguese)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    QFile f(QDir(pasta.path()).filePath(QStringLiteral("Comparador de arquivos.zip")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("PK");
    f.close();
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("Documentos")));

    QStringList titulos, tipos;
    QList<int> larguras, exigidas;
    bool visto = false;
    std::function<void()> olha = [&] {
        auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!d) {
            QTimer::singleShot(20, olha);
            return;
        }
        auto *lista = d->findChild<QTreeView *>(QStringLiteral("treeView"));
        auto *modelo = lista ? qobject_cast<QFileSystemModel *>(lista->model()) : nullptr;
        if (!modelo || modelo->rowCount(lista->rootIndex()) < 2) {
            QTimer::singleShot(20, olha);
            return;
        }
        visto = true;
        const QFontMetrics fmTitulo(lista->header()->font());
        const QFontMetrics fm(lista->font());
        for (int c = 1; c < 4; ++c) {
            const QString t = modelo->headerData(c, Qt::Horizontal).toString();
            int exigida = fmTitulo.horizontalAdvance(t);
            for (int r = 0; r < modelo->rowCount(lista->rootIndex()); ++r)
                exigida = qMax(exigida,
                               fm.horizontalAdvance(modelo->index(r, c, lista->rootIndex()).data().toString()));
            titulos << t;
            larguras << lista->header()->sectionSize(c);
            exigidas << exigida;
        }
        for (int r = 0; r < modelo->rowCount(lista->rootIndex()); ++r)
            tipos << modelo->index(r, 2, lista->rootIndex()).data().toString();
        // The places on the left read whole.
        if (auto *lugares = d->findChild<QListView *>(QStringLiteral("sidebar"))) {
            const QFontMetrics fmLugar(lugares->font());
            for (int r = 0; r < lugares->model()->rowCount(); ++r) {
                const QString t = lugares->model()->index(r, 0).data().toString();
                EXPECT_GT(lugares->viewport()->width(), fmLugar.horizontalAdvance(t) + lugares->iconSize().width())
                    << t.toStdString();
            }
        }
        // The dialog fits the screen.
        EXPECT_LE(d->width(), 1366);
        EXPECT_LE(d->height(), 768);
        d->reject();
    };
    QTimer::singleShot(0, olha);
    EXPECT_TRUE(AbreArquivoDialogo(nullptr, QStringLiteral("Abrir"), QString(), pasta.path()).isEmpty());
    ASSERT_TRUE(visto);
    for (int i = 0; i < titulos.size(); ++i)
        EXPECT_GT(larguras[i], exigidas[i]) << titulos[i].toStdString();
    tipos.sort();
    EXPECT_EQ(tipos, (QStringList{QStringLiteral("Arquivo ZIP"), QStringLiteral("Pasta")}));
}
