// The establishment editor's frame as a user meets it: the window title of
// each module page, with and without a history competence, the toolbar that
// goes with it, the refusal of operations without the access codes, the
// Enter chain of the identification pages, the installation kinds and the
// masks of the CPF/CNPJ edits with what the save takes from them.
#include "GravacaoFixture.h"
#include "uArvoreItens.h"
#include "uDlgPadrao.h"
#include "uValidacao.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// The warnings below are compared by exact equality, so the spaces around the colon and the
// carriage return count as much as the words.
const QString kAtencao = QStringLiteral("ATENÇÃO : \r");

// gtest builds a new fixture for each test, so each one starts on an editor opened by SetUp and
// closed by TearDown. The focus helpers work on the window's real focus, so they need it active,
// as reabre leaves it.
class FrameTest : public ::testing::Test, public GravacaoBase {
protected:
    void SetUp() override
    {
        iniciaEditor(testsupport::Engine::Embedded);
        // A fatal assertion in a called function returns only from that function. Without this
        // check SetUp would go on to insert rows and reopen an editor that did not start.
        if (::testing::Test::HasFatalFailure())
            return;
        // The types the module pages ask for, and installations of the
        // emergency and outpatient kinds.
        executa({QStringLiteral("insert into nprax010 (tp_unid_id, descricao) values ('70', 'CENTRO DE ATENCAO "
                                "PSICOSSOCIAL')"),
                 QStringLiteral("insert into nprax010 (tp_unid_id, descricao) values ('78', 'UNIDADE DE ATENCAO EM "
                                "REGIME RESIDENCIAL')"),
                 QStringLiteral("insert into nprax020 (codsubtipo, descricao) values ('99', 'SEM SUBTIPO')"),
                 QStringLiteral("insert into nprax021 (cod_instal, codsubtipo, descricao, ind_tpinst) values ('11', "
                                "'99', 'SALA DE GESSO', '0')"),
                 QStringLiteral("insert into nprax021 (cod_instal, codsubtipo, descricao, ind_tpinst) values ('12', "
                                "'99', 'CONSULTORIO MEDICO', '1')")});
        // The rows go in after the editor has started. A combo already filled would lack types 70
        // and 78, so the form is prepared again.
        reabre();
    }
    void TearDown() override { encerraEditor(); }

    // The editor shown again: the combos refilled, the show step run.
    void reabre()
    {
        // Qt sends no show event for a window that is already visible, so without this hide the
        // show step would be skipped.
        f->hide();
        f->PreparaFormulario();
        f->show();
        QApplication::setActiveWindow(f.get());
        f->activateWindow();
        // QApplication::focusWidget() is null while no window of the program is active, so enter
        // and focoEm depend on this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    }

    // Incluir as the user presses it.
    void inclui()
    {
        QTest::mouseClick(f->suiBtnInc, Qt::LeftButton);
        ASSERT_EQ(f->OperacaoAtual(), 1);
    }

    void tipo(const QString &codigo)
    {
        ASSERT_TRUE(f->PosicionaCombo(f->cmbTpUnidade, codigo)) << codigo.toStdString();
    }

    // The key goes to the widget that really holds the focus, not to a named edit. In a radio
    // group that is one of its buttons, the place a user's key press would reach.
    void enter()
    {
        QWidget *foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        QTest::keyClick(foco, Qt::Key_Return);
    }

    // A composite control passes the focus to a child: a TRadioGroup is focused when one of its
    // buttons is. Comparing the widget alone would report such a target as missed.
    bool focoEm(QWidget *w) const
    {
        QWidget *foco = QApplication::focusWidget();
        return foco && (foco == w || w->isAncestorOf(foco));
    }

    // The target must be enabled and on a visible page, or Qt does not give it the focus and the
    // last check fails. For a radio group w becomes its first button, so that check is made
    // against the button.
    void foca(QWidget *w)
    {
        if (auto *r = qobject_cast<TRadioGroup *>(w))
            w = r->Botao(0);
        w->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        ASSERT_TRUE(focoEm(w)) << w->objectName().toStdString();
    }
};

// The version is written out in the expected text, so when it changes in the editor's title it has
// to change here as well.
QString Titulo(const char *modulo)
{
    return QStringLiteral("ZARVO - Cadastro de Estabelecimentos - Módulo %1 - versão 3.1.70").arg(QString::fromUtf8(modulo));
}

// ---- Window title and toolbar --------------------------------------------------

// Where no window manager maximises it, the editor still opens over the
// screen's available area, not at the size its pages ask for, which cuts
// the form.
TEST_F(FrameTest, ShownWithoutAWindowManagerTheEditorCoversTheScreensAvailableArea)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    f->hide();
    // Without the maximised state the size has to come from the showing itself. The comparison is
    // at-least, because a frame may reach past the available area.
    f->setWindowState(Qt::WindowNoState);
    f->show();
    // Its frame (the offscreen platform draws one of its own).
    EXPECT_GE(f->frameGeometry().width(), area.width());
    EXPECT_GE(f->frameGeometry().height(), area.height());
}

TEST_F(FrameTest, TitleOfEveryModulePageWithAndWithoutHistoryCompetence)
{
    // With competence 201503, page 7 must name the module Leitos and end in "Competência:
    // 03/2015". Pages 9 and 10 must show the Básico title without that ending even then.
    const struct {
        int pagina;
        const char *modulo; // null: the first title, never with a competence
    } casos[] = {
        {0, "Básico"}, {1, "Conjunto"}, {2, "Equipamentos"}, {3, "Cooperativas"}, {4, "Diálise"},
        {5, "Quimioterapia e Radioterapia"}, {6, "Hemoterapia"}, {7, "Leitos"}, {8, "Residência Terapêutica"},
        {9, nullptr}, {10, nullptr}, {11, "Unidade de Acolhimento"}, {12, "Atenção Psicossocial"},
        {13, "Regime Residencial"},
    };
    for (const QString &competencia : {QString(), QStringLiteral("201503")}) {
        dm->DefineCompetenciaHistorico(competencia);
        reabre();
        const QString sufixo = competencia.isEmpty() ? QString() : QStringLiteral("  -  Competência: 03/2015");
        EXPECT_EQ(f->windowTitle(), Titulo("Básico") + sufixo);
        for (const auto &c : casos) {
            SCOPED_TRACE(c.pagina);
            f->pageCtrlModulos->setCurrentIndex(c.pagina);
            // Setting an index that is already current emits no change signal, so the handler is
            // also called directly. A second run after a real change does not matter here, because
            // the title is checked and not the number of messages.
            f->pageCtrlModulosChange();
            EXPECT_EQ(f->windowTitle(), c.modulo ? Titulo(c.modulo) + sufixo : Titulo("Básico"));
        }
        f->pageCtrlModulos->setCurrentIndex(0);
    }
    dm->DefineCompetenciaHistorico(QString());
}

TEST_F(FrameTest, HistoryCompetenceLeavesOnlyProfessionalsTeamsAndExit)
{
    struct Caso {
        QString competencia;
        bool administrador;
        QStringList acessos;
        // Incluir, Alterar, Excluir, Consultar, Imprimir, Consistência,
        // Advertência, Localização, Profissionais, Equipes, Sair
        QList<bool> visiveis;
    };
    // USER2, with access 1001001 alone, loses Consistência and Advertência, the sixth and seventh
    // flags; USER3, with 7, sees all eleven buttons. In the last row the competence outweighs even
    // an administrator: eight buttons go and three stay.
    const QList<Caso> casos = {
        {QString(), true, {}, {true, true, true, true, true, true, true, true, true, true, true}},
        {QString(), false, {QStringLiteral("1001001")}, {true, true, true, true, true, false, false, true, true, true, true}},
        {QString(), false, {QStringLiteral("7")}, {true, true, true, true, true, true, true, true, true, true, true}},
        {QStringLiteral("201503"), true, {}, {false, false, false, false, false, false, false, false, true, true, true}},
    };
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(n);
        const QString nome = QStringLiteral("USER%1").arg(++n);
        gravaUsuario(nome, QStringLiteral("SENHA1"), c.administrador, c.acessos);
        ASSERT_TRUE(entra(nome, QStringLiteral("SENHA1")));
        dm->DefineCompetenciaHistorico(c.competencia);
        reabre();
        // This order must match that of visiveis, and the Aux numbers do not follow it: Aux2 and
        // Aux3 are Consistência and Advertência, Aux5 is Localização, Aux1 and Aux4 are
        // Profissionais and Equipes. A button moved without its flag would be checked against
        // another one's expectation.
        const QList<QToolButton *> botoes = {f->suiBtnInc, f->suiBtnAlt, f->suiBtnExc, f->suiBtnCon,
                                             f->suiBtnVisRl, f->toolBtnAux2, f->toolBtnAux3, f->toolBtnAux5,
                                             f->toolBtnAux1, f->toolBtnAux4, f->suiBtnSair};
        for (int i = 0; i < botoes.size(); ++i)
            EXPECT_EQ(botoes[i]->isVisible(), c.visiveis[i]) << botoes[i]->text().toStdString();
    }
    dm->DefineCompetenciaHistorico(QString());
    EXPECT_EQ(f->toolBtnAux1->text(), QStringLiteral("Profissionais"));
    EXPECT_EQ(f->toolBtnAux4->text(), QStringLiteral("Equipes"));
    EXPECT_EQ(f->toolBtnAux2->toolTip(), QStringLiteral("Consistência Individual"));
    EXPECT_EQ(f->toolBtnAux3->toolTip(), QStringLiteral("Advertência Individual"));
}

TEST_F(FrameTest, ModulePagesOfAnotherTypeWarnButOpen)
{
    const QString acolhimento = QStringLiteral("Preenchimento do Módulo \"Unidade de Acolhimento\" somente para "
                                               "Estabelecimento do tipo \"70-CENTRO DE ATENCAO PSICOSSOCIAL\"");
    const QString psicossocial = QStringLiteral("Preenchimento do Módulo \"Atenção Psicossocial\" somente para "
                                                "Estabelecimento do tipo \"70-CENTRO DE ATENCAO PSICOSSOCIAL\"");
    // Type 78 is spelt with accents here while SetUp stores its description without them, so this
    // text is not the stored description as it stands. For type 70 both spellings agree.
    const QString residencial = QStringLiteral("Preenchimento do Módulo \"Regime Residencial\" somente para "
                                               "Estabelecimento do tipo \"78-UNIDADE DE ATENÇÃO EM REGIME RESIDENCIAL\"");
    // Pages 11 and 12 belong to type 70, page 13 to type 78. So type 70 opens 12 silently but is
    // warned on 13, and on page 11 having no type is warned like having a wrong one. Page 8 gives
    // type 05 no message.
    const struct {
        const char *tipo; // null: no type chosen
        int pagina;
        QString aviso; // empty: none
    } casos[] = {
        {"05", 12, psicossocial}, {"05", 11, acolhimento}, {"05", 13, residencial}, {"70", 11, QString()},
        {"70", 12, QString()},    {"70", 13, residencial}, {"78", 13, QString()},   {"78", 12, psicossocial},
        {nullptr, 11, acolhimento}, {"05", 8, QString()},
    };
    inclui();
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tipo ? c.tipo : "-") + " " + std::to_string(c.pagina));
        // Starting from page 0 makes the move to c.pagina a real change of page, which runs the
        // check with the type already chosen. Messages from choosing the type are cleared before
        // that move.
        f->pageCtrlModulos->setCurrentIndex(0);
        if (c.tipo)
            tipo(QString::fromLatin1(c.tipo));
        else
            f->cmbTpUnidade->setCurrentIndex(-1);
        mensagens.clear();
        // Unlike in the title test, the change handler is not called by hand: a second run could
        // add a second warning, and exactly one is expected.
        f->pageCtrlModulos->setCurrentIndex(c.pagina);
        if (c.aviso.isEmpty()) {
            EXPECT_TRUE(mensagens.isEmpty());
        } else {
            ASSERT_EQ(mensagens.size(), 1);
            EXPECT_EQ(mensagens[0].first, 3);
            EXPECT_EQ(mensagens[0].second, kAtencao + c.aviso);
        }
        EXPECT_EQ(f->pageCtrlModulos->currentIndex(), c.pagina);
    }
}

// ---- Access ------------------------------------------------------------------

TEST_F(FrameTest, OperationsWithoutTheirAccessCodeAreRefused)
{
    // Incluir needs 1001001, Alterar 1001002 and Excluir 1001003. The first row tries Incluir with
    // Alterar's code and is refused, the fourth tries it with its own and passes. Consultar is let
    // through with 1001009, a code used in no other row.
    const struct {
        int botao; // 0 Incluir, 1 Alterar, 2 Excluir, 3 Consultar
        const char *acesso;
        bool recusa;
    } casos[] = {
        {0, "1001002", true}, {1, "1001001", true}, {2, "1001002", true}, {0, "1001001", false},
        {1, "1001002", false}, {2, "1001003", false}, {3, "1001009", false},
    };
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(n);
        const QString nome = QStringLiteral("OPER%1").arg(++n);
        gravaUsuario(nome, QStringLiteral("SENHA1"), false, {QString::fromLatin1(c.acesso)});
        ASSERT_TRUE(entra(nome, QStringLiteral("SENHA1")));
        reabre();
        QToolButton *botao = QList<QToolButton *>{f->suiBtnInc, f->suiBtnAlt, f->suiBtnExc, f->suiBtnCon}[c.botao];
        // Enabled before the click, so that a disabled panel afterwards is the work of this click
        // and not of an earlier row. The check below reads WA_ForceDisabled, which Qt sets on a
        // widget that was itself disabled; isEnabled() would also be false through a disabled
        // parent.
        f->pnlSaudeIndigena->setEnabled(true);
        mensagens.clear();
        // Once access is granted these three open a modal dialog. The closing action has to be
        // armed before the click, because the click does not return while the dialog is open.
        if (c.botao != 0 && !c.recusa)
            aoAbrirModal([](QWidget *d) { CancelaConsulta(d); });
        QTest::mouseClick(botao, Qt::LeftButton);
        if (c.recusa) {
            ASSERT_EQ(mensagens.size(), 1);
            EXPECT_EQ(mensagens[0].first, 3);
            EXPECT_EQ(mensagens[0].second, kAtencao + QStringLiteral("Acesso não autorizado."));
            EXPECT_EQ(f->OperacaoAtual(), 0);
            EXPECT_FALSE(f->suiBtnGravar->isVisible());
        } else {
            EXPECT_FALSE(textos().contains(kAtencao + QStringLiteral("Acesso não autorizado.")));
        }
        // Incluir disables the indigenous-health panel, refused or not.
        EXPECT_EQ(f->pnlSaudeIndigena->testAttribute(Qt::WA_ForceDisabled), c.botao == 0);
        f->CancelaEdicao();
    }
}

// ---- Enter chain -------------------------------------------------------------

TEST_F(FrameTest, EnterMovesTheFocusAlongTheRulesInTheirOrder)
{
    // Outside an operation the module panels are disabled and their edits cannot take the focus,
    // so the chain is followed inside an Incluir.
    inclui();
    struct Caso {
        int pagina, subpagina;
        QWidget *de, *para;
    };
    const QList<Caso> casos = {
        // Through five rules in one press, stopped by the rule of edtAgencia
        // that stands before the rule of cmbBancos.
        {0, 1, f->rdgTPLicencaSani, f->edtAgencia},
        {0, 1, f->edtAlvara, f->edtAgencia},
        {0, 1, f->edtAgencia, f->edtContaCorrente},
        // The rule for edtNoLogradouro stands earlier: one step only.
        {0, 0, f->edtLogradouro, f->edtNoLogradouro},
        {0, 0, f->edtNoVolk, f->edtCnpjMant},
        {0, 0, f->edtCpfCnpj, f->edtRazaoSocial},
        {0, 0, f->edtCnpjMant, f->edtRazaoSocial},
        {0, 0, f->edtBairro, f->edtCdMun},
        {0, 0, f->edtNomeMun, f->edtCep},
        {0, 0, f->edtCep, f->edtRSaude},
        {0, 0, f->edtTelefone, f->edtFax},
        {0, 0, f->cmbTpUnidade, f->cmbSubTipoUnidade},
        {8, 0, f->edtCapResMasc, f->edtCapResFem},
        {8, 0, f->edtNu_Residencia, f->edtLogradouroResTer},
        {8, 0, f->edtBairroResTer, f->btnPesqMunResTer},
        {8, 0, f->edtDtDesatResTerap, f->btnPesqProfCboResTer},
        {8, 0, f->rdgSt_Parceria_Ong, f->btnPesqOng_ResTer},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.de->objectName().toStdString());
        f->pageCtrlModulos->setCurrentIndex(c.pagina);
        if (c.pagina == 0)
            f->pgCtrlModBas->setCurrentIndex(c.subpagina);
        else
            f->suiPageControl1->setCurrentIndex(c.subpagina);
        // The new page has to be on screen before foca runs, since a widget on a hidden page
        // cannot take the focus.
        QCoreApplication::processEvents();
        foca(c.de);
        enter();
        EXPECT_TRUE(focoEm(c.para)) << QApplication::focusWidget()->objectName().toStdString();
    }
    // E-mail opens the complementary identification.
    f->pageCtrlModulos->setCurrentIndex(0);
    f->pgCtrlModBas->setCurrentIndex(0);
    foca(f->edtEmail);
    enter();
    EXPECT_EQ(f->pgCtrlModBas->currentWidget(), f->tbsIdentComplementar);

    // A target that cannot take the focus leaves it where it was.
    f->pgCtrlModBas->setCurrentIndex(0);
    // In the table above Enter went from edtTelefone to edtFax. With edtFax disabled the same
    // press must neither lose the focus nor pass on to a later edit.
    f->edtFax->setEnabled(false);
    foca(f->edtTelefone);
    enter();
    EXPECT_TRUE(focoEm(f->edtTelefone));
}

// ---- Installation kinds ------------------------------------------------------

TEST_F(FrameTest, InstallationKindFillsTheInstallationList)
{
    inclui();
    f->pageCtrlModulos->setCurrentWidget(f->tbsModConjunto);
    // The item index matches ind_tpinst of the rows from SetUp: item 0 lists installation 11,
    // stored with '0', and item 1 lists 12, stored with '1'. Item 2 enables the sub-type combo
    // instead.
    const struct {
        int item;
        QStringList instalacoes;
        bool subtipo;
    } casos[] = {
        {0, {QStringLiteral("11-SALA DE GESSO")}, false},
        {1, {QStringLiteral("12-CONSULTORIO MEDICO")}, false},
        // Hospitalar without a sub-type: no list.
        {2, {}, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.item);
        // The 3 is there so that the empty text below shows a real clearing: a quantity typed for
        // one kind must not carry over to another.
        f->edtQtdInstFis->setText(QStringLiteral("3"));
        QTest::mouseClick(f->rdgTpInst->Botao(c.item), Qt::LeftButton);
        QStringList itens;
        for (int i = 0; i < f->cmbInstFisica->count(); ++i)
            itens << f->cmbInstFisica->itemText(i);
        EXPECT_EQ(itens, c.instalacoes);
        EXPECT_EQ(f->CodigosCombo(f->cmbInstFisica).size(), c.instalacoes.size());
        EXPECT_EQ(f->cmbSubTpInstFis->isEnabled(), c.subtipo);
        EXPECT_TRUE(f->edtQtdInstFis->text().isEmpty());
        EXPECT_TRUE(f->cmbSubTpInstFis->currentText().isEmpty());
    }
}

// ---- Masks -------------------------------------------------------------------

TEST_F(FrameTest, MasksGiveTheTextAsTheirLiteralsFlagSays)
{
    // The middle part of a mask decides the reading. With 0 the CPF shown as 123.456.789-01 reads
    // 12345678901; with 1 the date shown as 01/02/2015 keeps its slashes. An unfilled CNPJ shows
    // its blanks and separators but reads as an empty text.
    const struct {
        const char *mascara;
        const char *digitado;
        const char *mostrado;
        const char *lido;
    } casos[] = {
        {"999.999.999-99;0;_", "12345678901", "123.456.789-01", "12345678901"},
        {"99.999.999/9999-99;0;_", "11222333000181", "11.222.333/0001-81", "11222333000181"},
        {"99.999.999/9999-99;0;_", "", "__.___.___/____-__", ""},
        {"!99/99/9999;1;_", "01022015", "01/02/2015", "01/02/2015"},
        {"", "12345678901", "12345678901", "12345678901"},
    };
    // One edit serves the whole table, so each DefineMascara must also replace the mask before it.
    // In the last row the date mask has to be gone, or its eight places could not take the eleven
    // digits.
    QLineEdit edit;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mascara);
        TfrmModBasico::DefineMascara(&edit, QString::fromLatin1(c.mascara));
        edit.clear();
        edit.setFocus();
        QTest::keyClicks(&edit, QString::fromLatin1(c.digitado));
        EXPECT_EQ(edit.displayText(), QString::fromLatin1(c.mostrado));
        EXPECT_EQ(TfrmModBasico::TextoEdit(&edit), QString::fromLatin1(c.lido));
    }
    // An empty date reads as one that DataVazia counts as empty.
    TfrmModBasico::DefineMascara(&edit, QStringLiteral("!99/99/9999;1;_"));
    // Under flag 1 the separators belong to the reading, so emptiness is asked of DataVazia and
    // not of isEmpty().
    edit.clear();
    EXPECT_TRUE(DataVazia(TfrmModBasico::TextoEdit(&edit)));
}

TEST_F(FrameTest, ClearingTheFormDropsTheMasksOfCpfCnpjAndTheDates)
{
    inclui();
    // A mask left from one record would limit the next: in the eleven places of the CPF mask a
    // CNPJ of fourteen digits would be cut. Both edits get a mask and a text first, so that the
    // clearing has something to remove.
    TfrmModBasico::DefineMascara(f->edtCpfCnpj, QStringLiteral("999.999.999-99;0;_"));
    TfrmModBasico::DefineMascara(f->edtCnpjMant, QStringLiteral("99.999.999/9999-99;0;_"));
    f->edtCpfCnpj->setText(QStringLiteral("12345678901"));
    f->edtCnpjMant->setText(QStringLiteral("11222333000181"));
    f->edtDtExpedicao->setText(QStringLiteral("01022015"));
    f->edtDtAtivResTerap->setText(QStringLiteral("01022015"));
    f->LimpaCampos();
    EXPECT_TRUE(f->edtCpfCnpj->inputMask().isEmpty());
    EXPECT_TRUE(f->edtCnpjMant->inputMask().isEmpty());
    EXPECT_TRUE(f->edtCpfCnpj->text().isEmpty());
    EXPECT_TRUE(f->edtCnpjMant->text().isEmpty());
    // The date edits keep their mask and read empty.
    EXPECT_FALSE(f->edtDtExpedicao->inputMask().isEmpty());
    for (QLineEdit *e : {f->edtDtExpedicao, f->edtDtValidadeSanit, f->edtDtAtivResTerap, f->edtDtDesatResTerap,
                         f->edtDt_ativacao_RegimeResid, f->edtdt_desativacao_RegimeResid})
        EXPECT_TRUE(DataVazia(TfrmModBasico::TextoEdit(e))) << e->objectName().toStdString();
}

// ---- Lists and panels --------------------------------------------------------

TEST_F(FrameTest, EveryListHasItsTreeButtonsAndColumnTitles)
{
    // A list added to the editor or taken from it changes this number. Each tree also needs an
    // object name of its own: findChild returns the first match, so for a name used twice one of
    // the two trees would fail.
    EXPECT_EQ(f->FArvores.size(), 35);
    for (QTreeView *a : f->FArvores) {
        SCOPED_TRACE(a->objectName().toStdString());
        EXPECT_NE(ArvoreItens(a), nullptr);
        EXPECT_EQ(f->findChild<QTreeView *>(a->objectName()), a);
    }
    // A null name means that no such button is looked for, as for Excluir in
    // vstEnderecoComplementar. vstRejeitos expects one column with an empty title, which is not
    // the same as an empty list of titles.
    const struct {
        QTreeView *arvore;
        const char *incluir, *alterar, *excluir;
        QStringList titulos;
    } casos[] = {
        {f->vstLeitos, "btnIncluiLeito", "btnAlteraLeitos", "btnExcluiLeito",
         {QStringLiteral("Leito"), QStringLiteral("Tipo"), QStringLiteral("Existentes"), QStringLiteral("WUX")}},
        {f->vstRejeitos, "btnIncluiRejeito", "btnAlteraRej", "btnExcluiRejeito", {QString()}},
        {f->vstEnderecoComplementar, "btnIncluiEndComp", "btnAlteraEndComp", nullptr,
         {QStringLiteral("Identificação / Endereço Complementar"), QStringLiteral("Logradouro"),
          QStringLiteral("Bairro"), QStringLiteral("Telefone"), QStringLiteral("Dt Ativação"),
          QStringLiteral("Dt Desativação")}},
        {f->vstPontoTelessaude, "btnIncluiPontoTelessaude", nullptr, "btnExcluiPontoTelessaude",
         {QStringLiteral("VOLK"), QStringLiteral("Nome Fantasia"), QStringLiteral("Cod. Mun.")}},
        {f->vstEnderecoCompXServico, nullptr, nullptr, nullptr,
         {QStringLiteral("Serviço"), QStringLiteral("Classificação"), QStringLiteral("Tipo"),
          QStringLiteral("Endereço")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.arvore->objectName().toStdString());
        EXPECT_EQ(ArvoreItens(c.arvore)->Titulos(), c.titulos);
        const struct {
            const char *nome;
            const char *texto;
        } botoes[] = {{c.incluir, "Incluir"}, {c.alterar, "Alterar"}, {c.excluir, "Excluir seleção"}};
        for (const auto &b : botoes) {
            if (!b.nome)
                continue;
            auto *botao = f->findChild<QPushButton *>(QString::fromLatin1(b.nome));
            ASSERT_NE(botao, nullptr) << b.nome;
            EXPECT_EQ(botao->text(), QString::fromUtf8(b.texto));
        }
    }
}

TEST_F(FrameTest, ModulePanelsFollowTheOperation)
{
    const QStringList paineis = {
        "paModBasico1", "paModBasico2", "paModBasico5", "paModBasico6", "paModBasico7", "paModConj1",
        "paModConj3", "paModConj5", "paModConj7", "paModEqpt1", "paModEqpt3", "paModCoop1", "paModDialise1",
        "paModDialise2", "paModDialise4", "paModQuimio1", "paModQuimio2", "paModQuimio4", "paModHemo1",
        "paModHemo2", "paModHemo3", "paModHemo5", "paModLeitos1", "paModResTer1", "paModResTer2",
        "paModResTer3", "paModResTer5"};
    auto estado = [&](bool esperado) {
        for (const QString &p : paineis) {
            QWidget *w = f->findChild<QWidget *>(p);
            ASSERT_NE(w, nullptr) << p.toStdString();
            EXPECT_EQ(w->isEnabled(), esperado) << p.toStdString();
        }
    };
    estado(false);
    inclui();
    estado(true);
    // "Cancelar a edição de dados ?" answered Sim.
    respostas = {mrYes};
    QTest::mouseClick(f->suiBtnCancelar, Qt::LeftButton);
    EXPECT_EQ(f->OperacaoAtual(), 0);
    // Consultar asks for an establishment in a dialog, which is cancelled here; the panels must be
    // disabled even though no record was opened.
    aoAbrirModal([](QWidget *d) { CancelaConsulta(d); });
    QTest::mouseClick(f->suiBtnCon, Qt::LeftButton);
    estado(false);
}

// With no record loaded the status panel shows, as the user sees it, the
// colour of the Gravar/Cancelar panel (never a black bar).
TEST_F(FrameTest, WithoutARecordTheStatusPanelHasTheColourOfTheSaveCancelPanel)
{
    // The colour comes from a picture of the whole window, so what counts is what is painted in
    // the end, not what a palette says. ponto is in w's own coordinates and mapTo turns it into
    // the window's. Pending events run first, so that the picture is up to date.
    const auto cor = [this](QWidget *w, QPoint ponto) {
        QApplication::processEvents();
        return f->grab().toImage().pixelColor(w->mapTo(f.get(), ponto));
    };
    inclui();
    ASSERT_TRUE(f->paBtns->isVisible());
    // Sampled during the Incluir, while this panel is on screen. The point must lie on the bare
    // panel, not on a button.
    const QColor botoes = cor(f->paBtns, QPoint(3, f->paBtns->height() / 2));
    // "Cancelar a edição de dados ?" answered Sim.
    respostas = {mrYes};
    QTest::mouseClick(f->suiBtnCancelar, Qt::LeftButton);
    ASSERT_EQ(f->OperacaoAtual(), 0);
    ASSERT_TRUE(f->paStatusMov->isVisible());
    EXPECT_TRUE(f->paStatusMov->text().isEmpty());
    const QColor painel = cor(f->paStatusMov, f->paStatusMov->rect().center());
    EXPECT_NE(painel, QColor(Qt::black));
    EXPECT_EQ(painel.name(), botoes.name());
}

TEST_F(FrameTest, BlinkAlternatesTheAlterarCaptionsOfTheListInAlteration)
{
    // The code picks the buttons that blink. From tag 0 the first tick empties their captions and
    // the second writes "Confirmar Alteração". The ticks are called directly with no event handled
    // between them, so the timer cannot add one of its own and nothing waits for the 500 ms.
    f->FCodigoAlteracao = 1001030;
    f->timerAlteraInfoTag = 0;
    f->timerAlteraInfoTimer();
    EXPECT_TRUE(f->btnAlteraNivAt->text().isEmpty());
    EXPECT_TRUE(f->btnAlteraContrato->text().isEmpty());
    f->timerAlteraInfoTimer();
    EXPECT_EQ(f->btnAlteraNivAt->text(), QStringLiteral("Confirmar Alteração"));
    EXPECT_EQ(f->btnAlteraInstFis->text(), QStringLiteral("Confirmar Alteração"));
    // Another code's button keeps its caption.
    EXPECT_EQ(f->btnAlteraAtPrest->text(), QStringLiteral("Alterar"));
    EXPECT_EQ(f->timerAlteraInfo->interval(), 500);
}

// ---- Provider name -----------------------------------------------------------

TEST_F(FrameTest, LeavingAPortariaRefreshesTheProviderName)
{
    executa(QStringLiteral("insert into lprax061 (cod_mun, volk, cod_caract, codservico, cod_class, nome_fanta) "
                           "values ('355030', '7654321', '2', '120', '001', 'LABORATORIO TERCEIRO')"));
    inclui();
    // The spaces check that the number is trimmed: " 7654321 " has to find the row stored as
    // 7654321. The text is set without focusing this edit, so it is the leaving of EdtPortaria
    // that the test watches.
    f->edtVolkPrest->setText(QStringLiteral(" 7654321 "));
    f->pgCtrlModBas->setCurrentWidget(f->tbsRegrasContratuais);
    foca(f->EdtPortaria);
    foca(f->EdtCmptInicial);
    EXPECT_EQ(f->FVolkPrestador, QStringLiteral("7654321"));
    EXPECT_EQ(f->edtDsPrestSrvEsp->text(), QStringLiteral("LABORATORIO TERCEIRO"));
}

} // namespace

namespace {

// ---- CPF/CNPJ masks and the person kind the save takes ------------------------

TEST_F(FrameTest, CpfCnpjTypedUnderEachMaskGivesThePersonKind)
{
    // In these cases the length of the reading decides, not the mask. Eleven characters give kind
    // 1, the cpf column and nature 4000; other lengths give 3 and the cnpj column. So
    // 123.456.789-01 without a mask, fourteen characters, goes to cnpj, and so do the seven digits
    // of a half-filled CPF.
    const struct {
        const char *mascara; // empty: no mask
        const char *digitado;
        const char *pfpj, *cpf, *cnpj, *natureza;
    } casos[] = {
        {"999.999.999-99;0;_", "12345678901", "1", "12345678901", "", "4000"},
        {"99.999.999/9999-99;0;_", "11222333000181", "3", "", "11222333000181", ""},
        {"", "12345678901", "1", "12345678901", "", "4000"},
        // Without a mask the literals count: not 11 characters.
        {"", "123.456.789-01", "3", "", "123.456.789-01", ""},
        {"", "", "3", "", "", ""},
        // A CPF mask only partly filled.
        {"999.999.999-99;0;_", "1234567", "3", "", "1234567", ""},
    };
    inclui();
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.mascara) + " " + c.digitado);
        TfrmModBasico::DefineMascara(f->edtCpfCnpj, QString::fromLatin1(c.mascara));
        f->edtCpfCnpj->clear();
        f->pgCtrlModBas->setCurrentIndex(0);
        foca(f->edtCpfCnpj);
        QTest::keyClicks(f->edtCpfCnpj, QString::fromLatin1(c.digitado));
        // Emptied in each row, or the 4000 set for a CPF could still be there in the next row,
        // where an empty nature is expected.
        f->FNaturezaJuridica.clear();
        ASSERT_TRUE(f->PreencheRegistro());
        EXPECT_EQ(f->FEstabelecimento.pfpj_ind, QString::fromLatin1(c.pfpj));
        EXPECT_EQ(f->FEstabelecimento.cpf, QString::fromLatin1(c.cpf));
        EXPECT_EQ(f->FEstabelecimento.cnpj, QString::fromLatin1(c.cnpj));
        EXPECT_EQ(f->FEstabelecimento.co_natureza_jur, QString::fromLatin1(c.natureza));
    }
}

TEST_F(FrameTest, LoadedCpfOrCnpjGetsItsMaskAndGoesBackAsDigits)
{
    // 12345678901 is read from cpf, shown as 123.456.789-01 and must return to the record as
    // digits. If the separators stayed, its fourteen characters would be taken for a CNPJ, as in
    // the test above.
    const struct {
        const char *volk, *cpf, *cnpj;
        const char *mostrado, *pfpj;
        const char *sql;
    } casos[] = {
        {"7654321", "12345678901", "", "123.456.789-01", "1",
         "update lprax004 set cpf = '12345678901', cnpj = null, pfpj_ind = '1' where volk = '7654321'"},
        {"7654322", "", "11222333000181", "11.222.333/0001-81", "3",
         "update lprax004 set cpf = null, cnpj = '11222333000181', pfpj_ind = '3' where volk = '7654322'"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mostrado);
        const QString volk = QString::fromLatin1(c.volk);
        const QString chave = gravaEstabelecimento(volk, QStringLiteral("POSTO CENTRAL"));
        executa(QString::fromLatin1(c.sql));
        abre(f->suiBtnCon, chave);
        // Stops the test if the search did not open this establishment, since the checks after it
        // would then compare some other content of the form.
        ASSERT_EQ(f->edtNoVolk->text(), volk);
        EXPECT_EQ(f->edtCpfCnpj->displayText(), QString::fromLatin1(c.mostrado));
        ASSERT_TRUE(f->PreencheRegistro());
        EXPECT_EQ(f->FEstabelecimento.pfpj_ind, QString::fromLatin1(c.pfpj));
        EXPECT_EQ(f->FEstabelecimento.cpf, QString::fromLatin1(c.cpf));
        EXPECT_EQ(f->FEstabelecimento.cnpj, QString::fromLatin1(c.cnpj));
        f->CancelaEdicao();
    }
}

} // namespace

namespace {

// ---- Lookup buttons ----------------------------------------------------------

TEST_F(FrameTest, LookupButtonsRunOnlyInAnOperationAndInConsultarDuringAHistoryConsultation)
{
    const QString terceirizado = kAtencao + QStringLiteral("Serviço deve ser caracterizado como Terceirizado.");
    // Without a competence the municipality search opens in Incluir, but not in Excluir or with no
    // operation. With one it opens from both of these and the editor ends in operation 4,
    // Consultar. The provider search has a further condition: a service not marked as Terceirizado
    // brings the warning instead.
    const struct {
        bool historico;
        int operacao; // 0 none, 1 Incluir, 3 Excluir
        bool prestador; // btnPesqPrestSrvEsp (else btnPesqMun)
        bool terceirizado;
        bool abre;
        QString aviso;
        int depois;
    } casos[] = {
        {false, 0, false, false, false, QString(), 0},
        {false, 3, false, false, false, QString(), 3},
        {false, 1, false, false, true, QString(), 1},
        {false, 1, true, false, false, terceirizado, 1},
        {true, 0, false, false, true, QString(), 4},
        {true, 3, false, false, true, QString(), 4},
    };
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(n++);
        dm->DefineCompetenciaHistorico(c.historico ? QStringLiteral("201503") : QString());
        reabre();
        // Incluir is entered through its button. The other states are set directly, because
        // Excluir from the toolbar would ask for an establishment, and with a competence its
        // button is hidden.
        if (c.operacao == 1)
            inclui();
        else
            f->DefineOperacao(c.operacao);
        f->chkGrpTpProprioTerc->DefineChecked(1, c.terceirizado);
        mensagens.clear();
        // The count of dialogs starts at zero for each row, so that 0 or 1 tells whether this one
        // call opened the search.
        vistos = 0;
        if (c.abre)
            aoAbrirModal([](QWidget *d) { CancelaConsulta(d); });
        f->btnPesqMantClick(c.prestador ? f->btnPesqPrestSrvEsp : f->btnPesqMun);
        EXPECT_EQ(vistos, c.abre ? 1 : 0);
        if (c.aviso.isEmpty())
            EXPECT_TRUE(mensagens.isEmpty());
        else
            EXPECT_EQ(textos(), QStringList{c.aviso});
        EXPECT_EQ(f->OperacaoAtual(), c.depois);
        f->CancelaEdicao();
    }
    dm->DefineCompetenciaHistorico(QString());
}

} // namespace
