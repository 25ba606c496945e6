// The establishment editor as a new user meets it on a laptop: its pages fit
// a 1366x768 screen without a horizontal scroll, the mouse wheel that
// scrolls a page leaves alone a combo the user did not click, and the
// responsible person's search says why it finds nobody.
#include "CargaFixture.h"
#include "Notebook.h"
#include "uDlgPadrao.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

TEST_F(CargaTest, EveryPageFitsALaptopScreenWithoutAHorizontalScroll)
{
    abre(2, gravaExemplo(Exemplo()));
    const QStringList largas = testsupport::PaginasLargas(f.get());
    EXPECT_TRUE(largas.isEmpty()) << largas.join(u'\n').toStdString();
}

TEST_F(CargaTest, TheWheelOverACombothatWasNotClickedLeavesItsChoice)
{
    abre(2, gravaExemplo(Exemplo()));
    f->setWindowState(Qt::WindowNoState);
    f->setGeometry(0, 32, testsupport::kLarguraNotebook, testsupport::kAlturaNotebook);
    testsupport::MostraPagina(f->cmbAtendPrest);
    ASSERT_TRUE(f->cmbAtendPrest->isVisible());
    ASSERT_GT(f->cmbAtendPrest->count(), 1);
    f->cmbAtendPrest->setCurrentIndex(0);
    const QString escolhido = f->cmbAtendPrest->currentText();
    f->activateWindow();
    QApplication::processEvents();
    f->edtNomeFantasia->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(f->edtNomeFantasia->hasFocus());

    testsupport::GiraRoda(f->cmbAtendPrest);
    EXPECT_EQ(f->cmbAtendPrest->currentText(), escolhido);
    EXPECT_FALSE(f->cmbAtendPrest->hasFocus());

    // Clicked, the combo is the user's: the wheel moves its choice.
    f->cmbAtendPrest->setFocus();
    testsupport::GiraRoda(f->cmbAtendPrest);
    EXPECT_NE(f->cmbAtendPrest->currentText(), escolhido);
}

TEST_F(CargaTest, TheResponsiblePersonsSearchSaysWhyItFindsNobody)
{
    // A new establishment has no professionals yet.
    QTest::mouseClick(f->suiBtnInc, Qt::LeftButton);
    mensagens.clear();
    QTest::mouseClick(f->btnDiretorClinico, Qt::LeftButton);
    ASSERT_EQ(mensagens.size(), 1) << textos().join(u'|').toStdString();
    const QString titulo = f->suiGpbDiretorClinico->title().trimmed();
    EXPECT_TRUE(mensagens.first().second.contains(titulo + QStringLiteral(" é escolhido entre os profissionais "
                                                                         "vinculados a este estabelecimento")))
        << mensagens.first().second.toStdString();
    f->CancelaEdicao();

    // A stored one where nobody works: the empty list is not shown.
    abre(2, gravaExemplo(Exemplo()));
    ASSERT_TRUE(f->btnDiretorClinico->isEnabled());
    mensagens.clear();
    // (A lookup dialog shown here would stay unanswered: the fixture fails it.)
    QTest::mouseClick(f->btnDiretorClinico, Qt::LeftButton);
    ASSERT_EQ(mensagens.size(), 1) << textos().join(u'|').toStdString();
    EXPECT_TRUE(mensagens.first().second.startsWith(
        QStringLiteral("ATENÇÃO : \rNenhum profissional vinculado a este estabelecimento pode ser escolhido como ")))
        << mensagens.first().second.toStdString();
}

// With no establishment shown the commands that work on one are disabled
// and the pages of other types do not warn of a type nobody chose; once
// one is loaded they are the user's again, and the Cancelar that empties
// the form takes them away.
TEST_F(CargaTest, TheEstablishmentCommandsWaitForAnEstablishment)
{
    const auto botoes = [this] {
        return std::vector<QToolButton *>{f->suiBtnVisRl, f->toolBtnAux1, f->toolBtnAux2,
                                          f->toolBtnAux3, f->toolBtnAux4, f->toolBtnAux5};
    };
    for (QToolButton *b : botoes())
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    mensagens.clear();
    for (int i = 0; i < f->pageCtrlModulos->count(); ++i)
        if (f->pageCtrlModulos->tabText(i).contains(QStringLiteral("Acolhimento"))) {
            f->pageCtrlModulos->tabBar()->setCurrentIndex(i);
            QApplication::processEvents();
        }
    EXPECT_TRUE(mensagens.isEmpty()) << textos().join(u'|').toStdString();
    f->pageCtrlModulos->tabBar()->setCurrentIndex(0);

    const QString chave = gravaExemplo(Exemplo());
    abre(4, chave);
    for (QToolButton *b : botoes())
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();

    abre(2, chave);
    ASSERT_TRUE(f->suiBtnCancelar->isVisible()) << textos().join(u'|').toStdString();
    for (QToolButton *b : botoes())
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    mensagens.clear();
    QTest::mouseClick(f->suiBtnCancelar, Qt::LeftButton);
    for (QToolButton *b : botoes())
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
}
