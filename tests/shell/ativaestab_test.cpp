// The activation and deactivation of establishments: the action a lookup
// suggests, the checks before the question, the question's texts, the
// work of the movement module and the dialog left ready for the next one.
#include "MainVolkFixture.h"

#include "uDlgAtivaEstab.h"
#include "uDlgPadrao.h"
#include "uDlgSelVar.h"
#include "uDmMov.h"
#include "uFabricaJanelas.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

// The main window as the commands need it: made and given its rights but
// not shown, so that its first activation (the start-up checks) stays out
// of these tests.
inline TfrmMainVolk *CriaJanela(MainVolkBase &base)
{
    // The base keeps ownership of the window; `frmMainVolk` and the returned pointer only borrow
    // it, so neither may be used after `base.janela` is reset. The global is set before
    // `AplicaPermissoes()` runs.
    base.janela = std::make_unique<TfrmMainVolk>();
    frmMainVolk = base.janela.get();
    base.janela->AplicaPermissoes();
    return base.janela.get();
}

// The literals are UTF-8, so accented texts such as "Ativação" must be decoded as UTF-8 to equal
// what the dialog shows.
QString ql(const char *s) { return QString::fromUtf8(s); }

// The head of every refusal checked below. It ends in a carriage return, not a line feed, and the
// comparison is exact.
const QString kAtencao = QStringLiteral("ATENÇÃO : \r");
// An establishment's id is its municipality code followed by its seven-digit code: 355030 +
// 1111111 gives 3550301111111.
const QString kAtivo = QStringLiteral("3550301111111");
const QString kDesativado = QStringLiteral("3550302222222");

// Adds the movement module, two establishments and the dialog to the main window's fixture. What
// tells the two apart for these tests is `cd_motivo_desab`: null in the first row, which makes it
// the active one, and '01' in the second, the deactivated one.
class AtivaEstabTest : public MainVolkTest {
protected:
    void SetUp() override
    {
        MainVolkTest::SetUp();
        mov = std::make_unique<TdmMov>();
        dmMov = mov.get();
        executa(QStringList{
            ql("insert into nprax005 (cod_mun, nome_mun, uf) values ('355030', 'SAO PAULO', 'SP')"),
            ql("insert into lprax004 (unidade_id, volk, nome_fanta, statusmov, codmungest) values "
               "('3550301111111', '1111111', 'UBS NORTE', '2', '355030')"),
            ql("insert into lprax004 (unidade_id, volk, nome_fanta, statusmov, codmungest, "
               "cd_motivo_desab) values ('3550302222222', '2222222', 'UBS SUL', '2', '355030', '01')"),
        });
        j = CriaJanela(*this);
        dlg = std::make_unique<TfrmDlgAtivaEstab>(j);
    }
    void TearDown() override
    {
        // The dialog was made over the main window `j`, so it goes before the base is torn down.
        // If a parent window were deleted first, it would take the dialog with it and `dlg` would
        // delete it a second time.
        dlg.reset();
        MainVolkTest::TearDown();
        // The global is emptied before the module is destroyed, so it never points at a deleted
        // object.
        dmMov = nullptr;
        mov.reset();
    }

    // The establishment chosen in the real lookup dialog, by its row.
    void escolheNaConsulta(const QString &volk)
    {
        // The answer must be queued before `Pesquisa`, which does not return until the modal
        // lookup is closed.
        aoAbrirModal([volk](QWidget *w) {
            auto *d = dynamic_cast<TfrmDlgSelVar *>(w);
            ASSERT_TRUE(d) << w->objectName().toStdString();
            // The list is loaded in portions and `rowCount()` counts only the loaded rows, so
            // without this loop a row further down would be missed.
            while (d->Lista()->canFetchMore({}))
                d->Lista()->fetchMore({});
            // Any column may hold the code, but the whole cell must match: "2222222" finds the
            // code's own cell and not the id 3550302222222 that ends in the same digits. Trimming
            // removes the padding of fixed-width fields.
            for (int linha = 0; linha < d->Lista()->rowCount(); ++linha) {
                for (int coluna = 0; coluna < d->Lista()->columnCount(); ++coluna) {
                    const QModelIndex i = d->Lista()->index(linha, coluna);
                    if (i.data().toString().trimmed() == volk) {
                        d->DBGrid1->setCurrentIndex(i);
                        d->DBGrid1DblClick();
                        return;
                    }
                }
            }
            ADD_FAILURE() << "no row for " << volk.toStdString();
            // Without a match the dialog still has to be closed, or the modal loop would go on and
            // the test would hang instead of failing.
            d->reject();
        });
        dlg->Pesquisa(dlg->btnPesqVolk);
    }
    QString motivoGuardado(const QString &unidadeId)
    {
        // A null reason and a blank one both come back as an empty string, so an empty result
        // means that the establishment is active.
        return valor(QStringLiteral("select coalesce(cd_motivo_desab, '') from lprax004 where unidade_id = '%1'")
                         .arg(unidadeId))
            .trimmed();
    }

    std::unique_ptr<TdmMov> mov;
    std::unique_ptr<TfrmDlgAtivaEstab> dlg;
    TfrmMainVolk *j = nullptr;
};

TEST_F(AtivaEstabTest, StartsEmptyAndIsTheCommandsDialog)
{
    EXPECT_EQ(dlg->windowTitle(), ql("Ativação e Desativação de Estabelecimentos"));
    EXPECT_FALSE(dlg->rbAtivar->isChecked());
    EXPECT_FALSE(dlg->rbDesativar->isChecked());
    EXPECT_EQ(dlg->btnPesqVolk->property("Tag").toInt(), 1001000);
    EXPECT_EQ(dlg->btnPesqMotivo->property("Tag").toInt(), 1001400);
    // The dialog is never shown here, so `isVisible()` is false for its children too. What this
    // really checks is `!isHidden()`, that nobody hid the panel explicitly.
    EXPECT_TRUE(dlg->paOkCancel->isVisible() || !dlg->paOkCancel->isHidden());
    QWidget *janela = CriaJanelaFuncao(7000200, QStringLiteral("TfrmDlgAtivaEstab"), j);
    EXPECT_TRUE(dynamic_cast<TfrmDlgAtivaEstab *>(janela));
    // The factory's window is deleted here by the test, while its parent `j` still exists.
    delete janela;
}

TEST_F(AtivaEstabTest, TheLookupPreselectsTheActionByTheStoredReason)
{
    // The deactivated one comes first, so the second lookup has to move the mark from Ativar to
    // Desativar. A mark merely left over from the first choice would fail.
    escolheNaConsulta(QStringLiteral("2222222"));
    EXPECT_EQ(dlg->UnidadeId(), kDesativado);
    EXPECT_EQ(dlg->edtNmFantasia->text(), QStringLiteral("2222222-UBS SUL"));
    EXPECT_TRUE(dlg->rbAtivar->isChecked());

    escolheNaConsulta(QStringLiteral("1111111"));
    EXPECT_EQ(dlg->UnidadeId(), kAtivo);
    EXPECT_EQ(dlg->edtNmFantasia->text(), QStringLiteral("1111111-UBS NORTE"));
    EXPECT_TRUE(dlg->rbDesativar->isChecked());
}

// Each refused choice shows its warning and asks nothing; the database is
// left as it was.
TEST_F(AtivaEstabTest, TheChecksRefuseBeforeTheQuestion)
{
    struct Caso {
        const char *nome;
        QString estab;
        int acao; // 0 none, 1 Ativar, 2 Desativar
        QString motivo;
        QString esperado;
    };
    // Each case breaks one rule and satisfies the others, so the text shown tells which check
    // refused. Deactivating the deactivated one, for example, carries reason 01, so that a missing
    // reason cannot be the cause.
    const Caso casos[] = {
        {"no establishment", QString(), 2, QStringLiteral("01"), ql("Estabelecimento não informado")},
        {"no action", kAtivo, 0, QString(), ql("Informe a ação desejada.")},
        {"activating an active one", kAtivo, 1, QString(), ql("Estabelecimento não está desativado")},
        {"deactivating a deactivated one", kDesativado, 2, QStringLiteral("01"),
         ql("Estabelecimento já se encontra desativado")},
        {"deactivating without reason", kAtivo, 2, QString(), ql("Motivo de desativação não informado")},
        {"activating with a reason", kDesativado, 1, QStringLiteral("01"),
         ql("O motivo de desativação não deve ser informado para ativar estabelecimento")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        mensagens.clear();
        // Choosing an establishment already marks an action from its stored reason, so the case's
        // own action has to be set after this call or it would be overwritten.
        dlg->SelecionaEstabelecimento(c.estab, QStringLiteral("V"), QStringLiteral("N"));
        if (c.acao == 0) {
            // An exclusive button group does not let its checked button be unchecked, so the
            // exclusivity is lifted to reach the state with no action and then restored.
            dlg->rbAtivar->group()->setExclusive(false);
            dlg->rbAtivar->setChecked(false);
            dlg->rbDesativar->setChecked(false);
            dlg->rbAtivar->group()->setExclusive(true);
        }
        if (c.acao == 1)
            dlg->rbAtivar->setChecked(true);
        if (c.acao == 2)
            dlg->rbDesativar->setChecked(true);
        dlg->SelecionaMotivo(c.motivo, QStringLiteral("MOTIVO"));
        QTest::mouseClick(dlg->suiBtnGravar, Qt::LeftButton);
        EXPECT_EQ(mensagens, (QList<QPair<int, QString>>{{TfrmDlgPadrao::MsgAviso, kAtencao + c.esperado}}));
    }
    EXPECT_EQ(motivoGuardado(kAtivo), QString());
    EXPECT_EQ(motivoGuardado(kDesativado), QStringLiteral("01"));
}

TEST_F(AtivaEstabTest, ClearingTheReasonsDisplayDropsTheReason)
{
    dlg->SelecionaEstabelecimento(kDesativado, QStringLiteral("2222222"), QStringLiteral("UBS SUL"));
    dlg->SelecionaMotivo(QStringLiteral("01"), QStringLiteral("MOTIVO"));
    // Focus changes reach only a visible window, and the steps below depend on entering and
    // leaving the field.
    dlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
    dlg->edtMotivo->setFocus();
    dlg->edtMotivo->clear();
    // Blanks rather than an empty field: a display with only spaces must count as no reason.
    QTest::keyClicks(dlg->edtMotivo, QStringLiteral("   "));
    // Moving the focus away and running the pending events leaves the field completely before
    // `Motivo()` is read.
    dlg->btnPesqVolk->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg->Motivo(), QString());
    // Activating now passes the checks.
    respostas = {mrCancel};
    // Had the reason survived, this click would show the warning against activating with a reason.
    // Getting the question proves it is gone, and the cancel keeps the database unchanged.
    QTest::mouseClick(dlg->suiBtnGravar, Qt::LeftButton);
    EXPECT_EQ(textos(), QStringList{ql("Confirma a ativação do estabelecimento ?")});
    dlg->hide();
}

// The question by action and reason; a cancelled question writes nothing,
// an answered one does the work, says so and empties the dialog.
TEST_F(AtivaEstabTest, TheQuestionTheWorkAndTheDialogLeftForTheNext)
{
    const QString desativa = ql("Confirma a desativação do estabelecimento ?");
    const QString vinculos = ql("\r\rATENÇÃO : Todos os vínculos ativos dos profissionais serão desligados.");
    struct Caso {
        const char *motivo;
        QString pergunta;
    };
    // Reasons 05 and 07 add the paragraph about the professionals' links to the question; 01 asks
    // the plain one.
    const Caso casos[] = {{"01", desativa}, {"05", desativa + vinculos}, {"07", desativa + vinculos}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.motivo);
        mensagens.clear();
        dlg->SelecionaEstabelecimento(kAtivo, QStringLiteral("1111111"), QStringLiteral("UBS NORTE"));
        dlg->SelecionaMotivo(QString::fromLatin1(c.motivo), QStringLiteral("MOTIVO"));
        respostas = {mrCancel};
        QTest::mouseClick(dlg->suiBtnGravar, Qt::LeftButton);
        EXPECT_EQ(textos(), QStringList{c.pergunta});
        EXPECT_EQ(motivoGuardado(kAtivo), QString());
        EXPECT_EQ(dlg->UnidadeId(), kAtivo);
    }

    mensagens.clear();
    // The establishment is still the one from the last cancelled round, so only the reason
    // changes. `respostas` is empty by now, and the question gets the default OK.
    dlg->SelecionaMotivo(QStringLiteral("05"), QStringLiteral("MOTIVO"));
    QTest::mouseClick(dlg->suiBtnGravar, Qt::LeftButton);
    EXPECT_EQ(motivoGuardado(kAtivo), QStringLiteral("05"));
    EXPECT_EQ(textos().last(), ql("Estabelecimento desativado com sucesso."));
    EXPECT_EQ(dlg->UnidadeId(), QString());
    EXPECT_EQ(dlg->Motivo(), QString());
    EXPECT_EQ(dlg->edtNmFantasia->text(), QString());
    EXPECT_EQ(dlg->edtMotivo->text(), QString());
    EXPECT_FALSE(dlg->rbAtivar->isChecked() || dlg->rbDesativar->isChecked());

    mensagens.clear();
    // No reason is set here: this activation passes only because the successful save above emptied
    // the dialog's reason.
    dlg->SelecionaEstabelecimento(kDesativado, QStringLiteral("2222222"), QStringLiteral("UBS SUL"));
    QTest::mouseClick(dlg->suiBtnGravar, Qt::LeftButton);
    EXPECT_EQ(motivoGuardado(kDesativado), QString());
    EXPECT_EQ(textos(), (QStringList{ql("Confirma a ativação do estabelecimento ?"),
                                     ql("Estabelecimento ativado com sucesso.")}));
}

TEST_F(AtivaEstabTest, AFailedActivationReadsAsAFailureToDeactivateAndKeepsTheChoices)
{
    // The registry refuses the row an activation writes.
    executa(QStringLiteral("alter table lprax004 add constraint ck_teste_ativacao check (statusmov <> '1')"));
    dlg->SelecionaEstabelecimento(kDesativado, QStringLiteral("2222222"), QStringLiteral("UBS SUL"));
    QTest::mouseClick(dlg->suiBtnGravar, Qt::LeftButton);
    // The question is the first message and the error the last. The enumerator is cast to int so
    // that the pair has the type stored in `mensagens`.
    EXPECT_EQ(mensagens.last(),
              qMakePair(int(TfrmDlgPadrao::MsgErro), ql("Erro ao desabilitar estabelecimento.")));
    // The refused write must leave nothing half done: the reason is still stored, and the dialog
    // keeps its choices for another try.
    EXPECT_EQ(motivoGuardado(kDesativado), QStringLiteral("01"));
    EXPECT_EQ(dlg->UnidadeId(), kDesativado);
    EXPECT_TRUE(dlg->rbAtivar->isChecked());
}

} // namespace
