// The members page: a professional enters once whatever the CBO, the
// two-click alteration and its blink, the micro-area's two digits, the
// community agents' minimum-team flag and limit, and member fields typed
// wrongly.
#include "EquipesFixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

// Opens the warnings these tests compare by equality, so its carriage return has to match too. The
// question "Confirma alteração" is shown without it.
const QString kAtencao = QStringLiteral("ATENÇÃO : \r");

// Each test starts with a new team of type 01 in area 0001 and an empty message list, so textos()
// holds only what the test itself provokes.
class Membros : public EquipesTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because novaEquipe() works on what it prepares.
        EquipesTest::SetUp();
        novaEquipe(QStringLiteral("01"), QStringLiteral("0001"));
        mensagens.clear();
    }
};

} // namespace

// The duplicate check goes by the professional: 22222222222 is refused under 225125 after entering
// under 225142. The second half alters that same row, which must not be taken for a duplicate of
// itself.
TEST_F(Membros, TheSameProfessionalUnderAnotherCboIsADuplicateButItsOwnRowUnderAlterationIsNot)
{
    escolheProfissional(QStringLiteral("22222222222"), QStringLiteral("225142"));
    incluiMembro(QStringLiteral("05/03/2020"));
    // Stops here when no row entered, because the steps below read the first row. The messages are
    // printed to tell why.
    ASSERT_EQ(f->LinhasProfissionais().size(), 1) << textos().join(u'|').toStdString();
    escolheProfissional(QStringLiteral("22222222222"), QStringLiteral("225125"));
    mensagens.clear();
    incluiMembro(QStringLiteral("05/03/2020"));
    EXPECT_EQ(textos(), QStringList{kAtencao + QStringLiteral("Dados já cadastrados")});
    EXPECT_EQ(f->LinhasProfissionais().size(), 1);

    // An alteration takes two clicks on the same button. The first takes up the checked row and
    // puts ModoAlteracao() at 1001101; the second asks for confirmation and writes the row back.
    f->MarcaLinha(f->vstProfEquipes, 0, true);
    QTest::mouseClick(f->btnAlteraProfEquipe, Qt::LeftButton);
    ASSERT_EQ(f->ModoAlteracao(), 1001101);
    // A new entry date makes the write visible: it must reach both the stored row and column 11 of
    // the grid.
    f->dtEntradaProf->setText(QStringLiteral("07/03/2020"));
    mensagens.clear();
    QTest::mouseClick(f->btnAlteraProfEquipe, Qt::LeftButton);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Confirma alteração")});
    ASSERT_EQ(f->LinhasProfissionais().size(), 1);
    EXPECT_EQ(f->LinhasProfissionais().first().dt_entrada, QStringLiteral("07/03/2020"));
    EXPECT_EQ(f->vstProfEquipes->topLevelItem(0)->text(11), QStringLiteral("07/03/2020"));
    // Once confirmed, the row loses its check and the button gets its first caption back.
    EXPECT_EQ(f->vstProfEquipes->topLevelItem(0)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(f->btnAlteraProfEquipe->text(), QStringLiteral("Alterar"));
}

TEST_F(Membros, AlterarNeedsExactlyOneCheckedRowAndGravarWaitsForItsConfirmation)
{
    // The two rows go straight into the grid, without the professional search or the include
    // button.
    f->GravaProfissionalNaGrade(Membro(QStringLiteral("20000000001"), QStringLiteral("225142"), true), false);
    f->GravaProfissionalNaGrade(Membro(QStringLiteral("20000000002"), QStringLiteral("223505"), true), false);
    // No row is checked at this click and both are at the next. The messages are not cleared in
    // between, so the list must show the two warnings in click order.
    QTest::mouseClick(f->btnAlteraProfEquipe, Qt::LeftButton);
    f->MarcaLinha(f->vstProfEquipes, 0, true);
    f->MarcaLinha(f->vstProfEquipes, 1, true);
    QTest::mouseClick(f->btnAlteraProfEquipe, Qt::LeftButton);
    EXPECT_EQ(textos(), (QStringList{kAtencao + QStringLiteral("Selecione o registro que deseja alterar"),
                                     kAtencao + QStringLiteral("Selecione apenas o registro que deseja alterar")}));
    f->MarcaLinha(f->vstProfEquipes, 1, false);
    QTest::mouseClick(f->btnAlteraProfEquipe, Qt::LeftButton);
    ASSERT_EQ(f->ModoAlteracao(), 1001101);
    // While an alteration waits for confirmation, the grid and the exclude button are disabled, so
    // the row being altered cannot be swapped or removed.
    EXPECT_FALSE(f->vstProfEquipes->isEnabled());
    EXPECT_FALSE(f->btnExcluiProfEquipe->isEnabled());
    // The caption blinks: empty on one tick, the confirmation on the next.
    f->timerAlteraInfoTimer();
    EXPECT_EQ(f->btnAlteraProfEquipe->text(), QString());
    // The tick is called directly, so the test does not depend on real time passing.
    f->timerAlteraInfoTimer();
    EXPECT_EQ(f->btnAlteraProfEquipe->text(), QStringLiteral("Confirmar Alteração"));

    mensagens.clear();
    // Saving with the alteration still pending must stop at one warning: the page shown is
    // tbsCaracterizacao, nothing is written to lprax037 and the editor stays in the operation
    // novaEquipe() began.
    grava();
    EXPECT_EQ(textos(), QStringList{kAtencao + QStringLiteral("Primeiro você deve confirmar a alteração dos dados do "
                                                              "Profissional selecionado.")});
    EXPECT_EQ(f->pgCtrlEquipe->currentWidget(), f->tbsCaracterizacao);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax037")), 0);
    EXPECT_EQ(f->OperacaoAtual(), 1);
}

TEST_F(Membros, TheMicroAreaTakesTwoDigitsWhenTheFieldIsLeft)
{
    // Only a single digit is padded: "7" becomes "07" and "0" becomes "00", while "12" and the
    // letter "a" stay as typed.
    const struct {
        const char *digitado, *fica;
    } casos[] = {{"7", "07"}, {"0", "00"}, {"12", "12"}, {"a", "a"}};
    escolheProfissional(QStringLiteral("11111111111"), QStringLiteral("515105"));
    for (const auto &c : casos) {
        f->edtMicroArea->setText(QLatin1String(c.digitado));
        // setText() does not emit editingFinished, so the signal is emitted by hand to stand for
        // leaving the field.
        emit f->edtMicroArea->editingFinished();
        EXPECT_EQ(f->edtMicroArea->text(), QLatin1String(c.fica)) << c.digitado;
    }
    // "00" is then refused by the member rules.
    f->edtMicroArea->setText(QStringLiteral("0"));
    emit f->edtMicroArea->editingFinished();
    mensagens.clear();
    incluiMembro(QStringLiteral("05/03/2020"));
    EXPECT_EQ(textos(), QStringList{kAtencao + QStringLiteral("Código de Microárea inválido.")});
    EXPECT_TRUE(f->LinhasProfissionais().isEmpty());
}

// Type 01 holds at most twelve flagged agents. Eleven are put in first, the twelfth enters through
// the page with the box checked for it, and the thirteenth is refused if flagged.
TEST_F(Membros, ANewAgentIsFlaggedMinimumTeamUntilTwelveAgentsAreFlagged)
{
    // Padding i to two digits gives eleven different CPFs of eleven digits, 20000000000 to
    // 20000000010, so no row repeats a professional.
    for (int i = 0; i < 11; ++i)
        f->GravaProfissionalNaGrade(
            Membro(QStringLiteral("200000000%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("515105"), true),
            false);
    escolheProfissional(QStringLiteral("11111111111"), QStringLiteral("515105"));
    EXPECT_TRUE(f->ckbFl_EquipeMinima->isChecked());
    // The user cannot uncheck it.
    f->ckbFl_EquipeMinima->click();
    EXPECT_TRUE(f->ckbFl_EquipeMinima->isChecked());
    // The twelfth enters.
    incluiMembro(QStringLiteral("05/03/2020"), QStringLiteral("03"));
    ASSERT_EQ(f->LinhasProfissionais().size(), 12) << textos().join(u'|').toStdString();
    // "1" is the stored value of a flagged member; an unflagged one holds "2".
    EXPECT_EQ(f->LinhasProfissionais().last().fl_equipeminima, QStringLiteral("1"));

    // With exactly twelve flagged, a new agent is not flagged; flagged by
    // hand, the thirteenth is refused.
    f->GravaProfissionalNaGrade(Membro(QStringLiteral("30000000001"), QStringLiteral("225142"), false), false);
    escolheProfissional(QStringLiteral("33333333333"), QStringLiteral("515105"));
    EXPECT_FALSE(f->ckbFl_EquipeMinima->isChecked());
    // With the limit reached the box starts unchecked but still answers to a click, so the refusal
    // has to come from the include button.
    f->ckbFl_EquipeMinima->click();
    EXPECT_TRUE(f->ckbFl_EquipeMinima->isChecked());
    mensagens.clear();
    incluiMembro(QStringLiteral("05/03/2020"), QStringLiteral("05"));
    EXPECT_EQ(textos(), QStringList{kAtencao + QStringLiteral(
                                                   "Já existe profissional que compõe a equipe mínima com o campo "
                                                   "equipe mínima marcado. Não pode ser inserido outro profissional "
                                                   "com esse CBO e campo marcado !")});
    // Twelve agents and the unflagged 225142; the refused agent added nothing.
    EXPECT_EQ(f->LinhasProfissionais().size(), 13);
}

// Runs on the base fixture because it needs a team of type 05. One flagged 225250 fills the limit
// there, so confirming that member again passes only if its own row is left out of the count.
TEST_F(EquipesTest, ReconfirmingTheOnlyFlaggedMemberOfItsCboInAPenitentiaryTeamIsAccepted)
{
    novaEquipe(QStringLiteral("05"), QString());
    ASSERT_EQ(f->ClassificacaoPenit(), QStringLiteral("002"));
    f->GravaProfissionalNaGrade(Membro(QStringLiteral("20000000001"), QStringLiteral("225250"), true), false);
    f->MarcaLinha(f->vstProfEquipes, 0, true);
    QTest::mouseClick(f->btnAlteraProfEquipe, Qt::LeftButton);
    ASSERT_EQ(f->ModoAlteracao(), 1001101);
    EXPECT_TRUE(f->ckbFl_EquipeMinima->isChecked());
    mensagens.clear();
    QTest::mouseClick(f->btnAlteraProfEquipe, Qt::LeftButton);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Confirma alteração")});
    EXPECT_EQ(f->ModoAlteracao(), 0);
    // Another flagged 225250 is refused.
    f->GravaProfissionalNaGrade(Membro(QStringLiteral("20000000002"), QStringLiteral("225250"), false), false);
    f->MarcaLinha(f->vstProfEquipes, 1, true);
    QTest::mouseClick(f->btnAlteraProfEquipe, Qt::LeftButton);
    f->ckbFl_EquipeMinima->setChecked(true);
    mensagens.clear();
    QTest::mouseClick(f->btnAlteraProfEquipe, Qt::LeftButton);
    // The refusal is the second message, after the confirmation question. Only its first 50
    // characters are compared, and value(1) gives an empty string instead of failing when there is
    // no second message.
    EXPECT_EQ(textos().value(1).left(50), (kAtencao + QStringLiteral("Já existe profissional que compõe a equipe "
                                                                     "mínima")).left(50));
    // The refused alteration leaves the stored row unflagged.
    EXPECT_EQ(f->LinhasProfissionais().at(1).fl_equipeminima, QStringLiteral("2"));
}

TEST_F(Membros, BadMemberFieldsAreRefusedAndTheGridKeepsItsRows)
{
    // One wrong text for one field, found by its object name, and the single warning it must
    // cause.
    struct Caso {
        const char *campo, *texto;
        QString esperado;
    };
    const Caso casos[] = {
        {"edtMicroArea", "ab", kAtencao + QStringLiteral("Código de Microárea inválido.")},
        // The mask takes digits only: a date typed short, one that is no day.
        {"dtEntradaProf", "05/03/20", kAtencao + QStringLiteral("Data de Entrada do Profissional na equipe inválida.")},
        {"dtEntradaProf", "00/00/0000", kAtencao + QStringLiteral("Data de Entrada do Profissional na equipe inválida.")},
        {"dtEntradaProf", "31/02/2020", kAtencao + QStringLiteral("Data de Entrada do Profissional na equipe inválida.")},
        {"dtEntradaProf", "01/02/2020",
         kAtencao + QStringLiteral("Data de Entrada do Profissional na Equipe não pode ser menor que a Data de "
                                   "Ativação da Equipe.")},
        {"edtCHDifer_ResMult", "x", kAtencao + QStringLiteral("Carga Horária de Residência Multiprofissional inválida.")},
        {"edtCHDifer_ApoioMatricial", "1a", kAtencao + QStringLiteral("Carga Horária de Apoio Matricial inválida.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.texto);
        escolheProfissional(QStringLiteral("11111111111"), QStringLiteral("515105"));
        // Good values go in first, so the text under test is the only thing wrong.
        f->edtMicroArea->setText(QStringLiteral("03"));
        f->dtEntradaProf->setText(QStringLiteral("05/03/2020"));
        auto *campo = f->findChild<QLineEdit *>(QLatin1String(c.campo));
        ASSERT_TRUE(campo);
        campo->setText(QLatin1String(c.texto));
        mensagens.clear();
        QTest::mouseClick(f->btnIncluiProfEquipe, Qt::LeftButton);
        EXPECT_EQ(textos(), QStringList{c.esperado});
        EXPECT_TRUE(f->LinhasProfissionais().isEmpty());
        // A refused text stays in its field, where the user can correct it.
        EXPECT_EQ(campo->text(), QLatin1String(c.texto));
        // The loop itself refills only the micro-area and the entry date, so a wrong text left in
        // an hours field could disturb the next case.
        campo->clear();
    }
}
