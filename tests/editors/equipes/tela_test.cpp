// The team editor as a new user meets it on a laptop: its pages fit a
// 1366x768 screen without a horizontal scroll and the members' grid shows
// several members at once.
#include "EquipesFixture.h"
#include "Notebook.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

TEST_F(EquipesTest, EveryPageFitsALaptopScreenWithoutAHorizontalScroll)
{
    novaEquipe(QStringLiteral("01"), QStringLiteral("0001"));
    const QStringList largas = testsupport::PaginasLargas(f.get());
    EXPECT_TRUE(largas.isEmpty()) << largas.join(u'\n').toStdString();
}

TEST_F(EquipesTest, TheMembersGridShowsSeveralMembersAtOnce)
{
    novaEquipe(QStringLiteral("01"), QStringLiteral("0001"));
    for (int i = 1; i <= 6; ++i)
        f->GravaProfissionalNaGrade(Membro(QStringLiteral("2000000000%1").arg(i), QStringLiteral("225142"), true),
                                    false);
    testsupport::PaginasLargas(f.get());
    testsupport::MostraPagina(f->vstProfEquipes);
    QTreeWidget *grade = f->vstProfEquipes;
    ASSERT_GE(grade->topLevelItemCount(), 6);
    const int linha = grade->visualItemRect(grade->topLevelItem(0)).height();
    ASSERT_GT(linha, 0);
    EXPECT_GE(grade->viewport()->height(), 5 * linha) << grade->viewport()->height() << " for rows of " << linha;
}

// The team's four dates take the professional's date mask (dd/mm/yyyy typed
// as its digits); a click into the middle of an empty one loses none of the
// digits typed next.
TEST_F(EquipesTest, TheDatesAreMaskedAsTheProfessionalsAndFillFromTheStartWhereverTheClickLands)
{
    novaEquipe(QStringLiteral("01"), QStringLiteral("0001"));
    for (QLineEdit *e : {f->dtAtivacaoEquipe, f->dtDesativacaoEquipe, f->dtEntradaProf, f->dtDesligamentoProf}) {
        SCOPED_TRACE(e->objectName().toStdString());
        EXPECT_EQ(e->inputMask(), QStringLiteral("00/00/0000;_"));
    }
    QLineEdit *ativacao = f->dtAtivacaoEquipe;
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    testsupport::MostraPagina(ativacao);
    ativacao->clear();
    ASSERT_TRUE(ativacao->isVisible() && ativacao->isEnabled());
    QTest::mouseClick(ativacao, Qt::LeftButton, {}, QPoint(ativacao->width() / 2, ativacao->height() / 2));
    QTest::keyClicks(ativacao, QStringLiteral("01032020"));
    EXPECT_EQ(ativacao->text(), QStringLiteral("01/03/2020"));
}
