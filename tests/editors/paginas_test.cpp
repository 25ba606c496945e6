// The page rules the establishment type and the lists decide: the pages of
// the regulation centres, the mobile units and telehealth, the indigenous
// mapping, the bed totals and the residence counts.
#include "CargaFixture.h"

#include "uArvoreItens.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Compared whole with the message the editor shows, so the \r breaks and the blank before the
// colon are part of the expected text.
const QString kAvisoCentral = QStringLiteral(
    "ATENÇÃO : \rAntes de alterar esse tipo de estabelecimento \"76 - CENTRAL DE REGULAÇÃO MÉDICA DE URGÊNCIAS\", "
    "você deve excluir as informações específicas desse tipo \rna(s) aba(s) \"Bases descentralizadas\" e/ou "
    "\"SAMU 192\".");
const QString kAvisoSamu = QStringLiteral(
    "ATENÇÃO : \rAntes de alterar esse tipo de estabelecimento \"42 - UNIDADE MOVEL DE NIVEL PRE-HOSP "
    "URGENCIA/EMERGENCIA\", você deve excluir as informações específicas desse tipo \rna aba \"SAMU 192\".");

// QTabWidget keeps visibility by index, hence the lookup. A widget that isn't one of the pages
// gives index -1, which reads as not visible.
bool AbaVisivel(QTabWidget *paginas, QWidget *aba) { return paginas->isTabVisible(paginas->indexOf(aba)); }

} // namespace

// Rebuilds the editor over extra type and sub-type rows. The tests then set a type with tipo() and
// call the page methods themselves, so each check shows the effect of one known call.
class PaginasTest : public CargaTest {
protected:
    void SetUp() override
    {
        CargaTest::SetUp();
        insere("nprax010", {{"tp_unid_id", "72"}, {"descricao", "UNIDADE DE ATENCAO A SAUDE INDIGENA"}});
        insere("nprax010", {{"tp_unid_id", "75"}, {"descricao", "TELESSAUDE"}});
        insere("nprax010", {{"tp_unid_id", "76"}, {"descricao", "CENTRAL DE REGULACAO MEDICA DAS URGENCIAS"}});
        insere("nprax055", {{"tp_unid_id", "72"}, {"cd_subtipo", "001"}, {"ds_subtipo", "ALDEIA"}});
        insere("nprax055", {{"tp_unid_id", "72"}, {"cd_subtipo", "003"}, {"ds_subtipo", "POLO BASE"}});
        insere("nprax055", {{"tp_unid_id", "76"}, {"cd_subtipo", "001"}, {"ds_subtipo", "CENTRAL ESTADUAL"}});
        // The combos read their lists when the editor is made.
        f = std::make_unique<TfrmModBasico>();
        // The new form exists before the assignment destroys the one f may have held, so the
        // global pointer must be set again here or it would keep the old address.
        frmModBasico = f.get();
        f->DefineLiberaAoFechar(false);
        f->show();
        QTest::mouseClick(f->suiBtnInc, Qt::LeftButton);
        // A fatal failure in SetUp keeps the test body from running, so no test works on a form
        // that isn't in operation 1.
        ASSERT_EQ(f->OperacaoAtual(), 1);
    }
    // The type chosen as the type handler's first step does.
    void tipo(const char *codigo)
    {
        // With the combo's signals blocked, its change handlers don't run. Pages stay as they were
        // until the test calls the method it is checking.
        const QSignalBlocker quieto(f->cmbTpUnidade);
        f->cmbTpUnidade->setCurrentIndex(-1);
        f->PosicionaCombo(f->cmbTpUnidade, QString::fromLatin1(codigo));
        // The blocked signals can't refill the sub-type list, so it is reloaded by hand after the
        // type is set.
        f->CarregaSubTipos();
    }
};

// Follows one form through three states: empty lists, one base, one vehicle. The steps build on
// each other, so the list contents and the type left by one step matter to the next.
TEST_F(PaginasTest, TypeWithItsOwnPageComesBackWhileItsListsHoldItems)
{
    // No items: another type hides the pages without a word.
    tipo("76");
    f->AtualizaPaginaCentralRegulacao();
    EXPECT_TRUE(AbaVisivel(f->pageCtrlModulos, f->tbsCentralSamu));
    tipo("05");
    f->AtualizaPaginaCentralRegulacao();
    f->AtualizaPaginaSamu();
    EXPECT_FALSE(AbaVisivel(f->pageCtrlModulos, f->tbsCentralSamu));
    EXPECT_FALSE(AbaVisivel(f->pageCtrlModulos, f->tbsSamu192));
    EXPECT_TRUE(mensagens.isEmpty());

    // A base in the list: the warning, the type back to 76 with its sub-types.
    TCentralRegulacao base;
    base.seq_base = QStringLiteral("1");
    base.ds_base = QStringLiteral("BASE NORTE");
    ASSERT_TRUE(AdicionaNo(f->vstCentraisRegulacao, base, false));
    tipo("05");
    f->AtualizaPaginaCentralRegulacao();
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens[0].first, 3);
    EXPECT_EQ(mensagens[0].second, kAvisoCentral);
    // The combo was on 05 just before the call. Type, combo text and sub-type list must all go
    // back together: 76 has only sub-type 001 in SetUp, and none is left selected.
    EXPECT_EQ(f->FTipoUnidade, QStringLiteral("76"));
    EXPECT_TRUE(f->cmbTpUnidade->currentText().startsWith(QStringLiteral("76-")));
    EXPECT_EQ(f->CodigosCombo(f->cmbSubTipoUnidade), QStringList{QStringLiteral("001")});
    EXPECT_TRUE(f->cmbSubTipoUnidade->currentText().isEmpty());
    EXPECT_EQ(f->pgCtrlModBas->currentWidget(), f->tbsIdentPrincipal);

    // A vehicle: type 42 shows its page with Incluir off; another type is
    // warned about and goes back to 42.
    qobject_cast<TArvoreItens *>(f->vstCentraisRegulacao)->Clear();
    TSamu veiculo;
    veiculo.co_placa = QStringLiteral("ABC1234");
    ASSERT_TRUE(AdicionaNo(f->vstSamu, veiculo, false));
    mensagens.clear();
    tipo("42");
    // Switched on beforehand, so finding it off afterwards proves that the call did it.
    f->btnIncluiSamu->setEnabled(true);
    f->AtualizaPaginaSamu();
    EXPECT_TRUE(AbaVisivel(f->pageCtrlModulos, f->tbsSamu192));
    EXPECT_FALSE(f->btnIncluiSamu->isEnabled());
    EXPECT_TRUE(mensagens.isEmpty());
    tipo("05");
    f->AtualizaPaginaSamu();
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens[0].second, kAvisoSamu);
    EXPECT_EQ(f->FTipoUnidade, QStringLiteral("42"));
    EXPECT_TRUE(f->cmbTpUnidade->currentText().startsWith(QStringLiteral("42-")));
    // The regulation centre's page warns about the vehicles too.
    mensagens.clear();
    // The step before put the type back to 42, so 05 is chosen again. The base list is empty now:
    // the vehicle alone brings up the centre's text, not the mobile unit's.
    tipo("05");
    f->AtualizaPaginaCentralRegulacao();
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens[0].second, kAvisoCentral);
}

// Runs the six cases on one form and checks that both telehealth pages follow the same rule.
TEST_F(PaginasTest, TelehealthPagesByTypeAndLists)
{
    // Type 75 shows the pages with empty lists, and 05 shows them only with service 160. The two
    // rows for 22 with a point keep whatever visibility they began with. For 42, service 160
    // doesn't help: visible pages are hidden.
    const struct {
        const char *tipo;
        bool servico160, pontos, visivelAntes, visivel;
    } casos[] = {
        {"75", false, false, false, true},  {"05", true, false, false, true},  {"05", false, false, true, false},
        {"22", false, true, true, true},    {"22", false, true, false, false}, {"42", true, false, true, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + (c.servico160 ? " 160" : "") + (c.pontos ? " points" : ""));
        // Items of the former case would otherwise still count, since the form is shared by all
        // rows.
        qobject_cast<TArvoreItens *>(f->vstSrvEsp)->Clear();
        qobject_cast<TArvoreItens *>(f->vstPontoTelessaude)->Clear();
        if (c.servico160) {
            TSrvEspecializado s;
            s.codservico = QStringLiteral("160");
            ASSERT_TRUE(AdicionaNo(f->vstSrvEsp, s, false));
        }
        if (c.pontos) {
            TPontoTelessaude p;
            p.volk = QStringLiteral("2077346");
            ASSERT_TRUE(AdicionaNo(f->vstPontoTelessaude, p, false));
        }
        for (QWidget *aba : {f->tbsPontosTelessaude, f->tbsOrganizacoesParceiras})
            f->pgCtrlModBas->setTabVisible(f->pgCtrlModBas->indexOf(aba), c.visivelAntes);
        // Starting from another page makes the return to the main identification page a result of
        // the call, in the cases that show the pages as well as in those that hide them.
        f->pgCtrlModBas->setCurrentWidget(f->tbsHabilitacoes);
        tipo(c.tipo);
        f->AtualizaPaginasTelessaude();
        EXPECT_EQ(AbaVisivel(f->pgCtrlModBas, f->tbsPontosTelessaude), c.visivel);
        EXPECT_EQ(AbaVisivel(f->pgCtrlModBas, f->tbsOrganizacoesParceiras), c.visivel);
        EXPECT_EQ(f->pgCtrlModBas->currentWidget(), f->tbsIdentPrincipal);
        EXPECT_EQ(f->ExisteServicoEspecializado(QStringLiteral("160")), c.servico160);
    }
}

TEST_F(PaginasTest, IndigenousMappingByTypeAndSubtype)
{
    const struct {
        const char *tipo, *subtipo;
        bool painel, polo, aldeia;
    } casos[] = {
        {"72", "003", true, true, false},
        {"72", "001", true, false, true},
        {"05", "001", false, false, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + "/" + c.subtipo);
        // Filled before each case, so that both outcomes can be seen: kept under type 72, emptied
        // under 05.
        f->edtAldeia->setText(QStringLiteral("ALDEIA ANTERIOR"));
        f->FCodAldeia = QStringLiteral("0000000009");
        tipo(c.tipo);
        {
            // The sub-type is set silently too, leaving MostraMapeamentoIndigena as the call that
            // reads it and arranges the panel.
            const QSignalBlocker quieto(f->cmbSubTipoUnidade);
            f->PosicionaCombo(f->cmbSubTipoUnidade, QString::fromLatin1(c.subtipo));
        }
        f->MostraMapeamentoIndigena();
        // The sub-type is taken over even for type 05, where the panel itself stays hidden.
        EXPECT_EQ(f->FSubTipoUnidade, QLatin1String(c.subtipo));
        EXPECT_EQ(f->pnlSaudeIndigena->isVisibleTo(f.get()), c.painel);
        // isEnabledTo leaves out the state of paModBasico1 and its parents, so only the panel and
        // what lies between them count.
        EXPECT_EQ(f->pnlSaudeIndigena->isEnabledTo(f->paModBasico1), c.painel);
        EXPECT_EQ(f->btnPesqPoloBase->isVisibleTo(f.get()), c.polo);
        EXPECT_EQ(f->btnPesqAldeia->isVisibleTo(f.get()), c.aldeia);
        // Another type than 72 empties the mapping.
        EXPECT_EQ(f->edtAldeia->text().isEmpty(), !c.painel);
        EXPECT_EQ(f->FCodAldeia.isEmpty(), !c.painel);
    }
}

TEST_F(PaginasTest, BedTotalsAndResidenceCounts)
{
    // A quantity that isn't a number adds nothing: 10 + x + 5 gives 15 and 3 + blank + 2 gives 5.
    const struct {
        const char *existentes, *wux;
    } leitos[] = {{"10", "3"}, {"x", ""}, {"5", "2"}};
    for (const auto &l : leitos) {
        TLeito r;
        r.cod_leito = QString::fromLatin1(l.existentes);
        r.qtde_exist = QString::fromLatin1(l.existentes);
        r.qtde_wux = QString::fromLatin1(l.wux);
        ASSERT_TRUE(AdicionaNo(f->vstLeitos, r, false));
    }
    f->TotalizaLeitos();
    ASSERT_NE(f->lblTotLeitosExist, nullptr);
    EXPECT_EQ(f->lblTotLeitosExist->text(), QStringLiteral("Existentes: 15"));
    EXPECT_EQ(f->lblTotLeitosWux->text(), QStringLiteral("WUX: 5"));

    // With an empty list both labels are blank, not "0".
    f->ContaProfissionaisResidencia();
    EXPECT_TRUE(f->lblTotProfRes->text().isEmpty());
    EXPECT_TRUE(f->lblNumCuidRes->text().isEmpty());
    // Five rows but three different codes and ids: repeated ones count each time, so the total is
    // 5. Only the two rows with 516220 enter the second label.
    for (const char *cbo : {"516220", "225125", "516220", "131205", "225125"}) {
        TProfResTerap p;
        p.prof_id = QString::fromLatin1(cbo);
        p.cod_cbo = QString::fromLatin1(cbo);
        ASSERT_TRUE(AdicionaNo(f->vstProfResTerap, p, false));
    }
    f->ContaProfissionaisResidencia();
    EXPECT_EQ(f->lblTotProfRes->text(), QStringLiteral("5"));
    EXPECT_EQ(f->lblNumCuidRes->text(), QStringLiteral("2"));
}
