// The team editor's behaviours around a stored team: access rights, the
// manager's types, deactivated teams, changes of type, the consistency
// command's lock, bad input that writes nothing and a write that fails.
#include "EquipesFixture.h"

#include "uDlgPreviewRls.h"
#include "uEmiteRelatorio.h"
#include "uRlEquipes.h"
#include "uValidacao.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// The carriage return belongs to the message, so tests that compare whole lists of texts match the
// prefix exactly, line break included.
const QString kAtencao = QStringLiteral("ATENÇÃO : \r");
const QString kNaoPermitida =
    QStringLiteral("ATENÇÃO : \rOperação não permitida para esse tipo de equipe e tipo de gestor !");

// Teams are stored through the editor itself rather than by SQL, so the tests start from rows that
// Gravar really wrote. The helpers share the editor f and the list of messages with the fixture.
// They assume a base with a single team, which is why their queries on lprax037 have no where
// clause.
class Comportamento : public EquipesTest {
protected:
    // A stored team of the type under the area, with a flagged agent and a
    // flagged nurse; the editor is back in Consultar.
    void equipeGravada(const QString &tipo, const QString &area)
    {
        // The activation date comes before both entry dates, 05/03 and 06/03, so the members join
        // a team that is already active.
        novaEquipe(tipo, area, QStringLiteral("01/03/2011"));
        escolheProfissional(QStringLiteral("11111111111"), QStringLiteral("515105"));
        // Ticking the box explicitly gives the same state whether or not choosing the professional
        // has already flagged it, so the helper serves more than one team type.
        f->ckbFl_EquipeMinima->setChecked(true);
        incluiMembro(QStringLiteral("05/03/2011"), QStringLiteral("04"));
        escolheProfissional(QStringLiteral("33333333333"), QStringLiteral("223505"));
        f->ckbFl_EquipeMinima->setChecked(true);
        incluiMembro(QStringLiteral("06/03/2011"));
        // A fatal assertion in a helper returns from the helper only. The calling test goes on, so
        // a failure reported here can bring later ones with it.
        ASSERT_EQ(f->LinhasProfissionais().size(), 2) << textos().join(u'|').toStdString();
        grava();
        ASSERT_EQ(conta(QStringLiteral("select count(*) from lprax037")), 1) << textos().join(u'|').toStdString();
        // Messages shown while the team was being stored are dropped, so a test can compare the
        // whole list with what its own steps produced.
        mensagens.clear();
    }
    // Picks a type as a user would. The items read code, hyphen, description, so "04" looks for a
    // text starting with "04-". An unknown code is recorded as a failure without stopping the
    // test, and the type stays as it was.
    void escolheTipo(const QString &tipo)
    {
        for (int i = 0; i < f->cmbTpEquipe->count(); ++i)
            if (f->cmbTpEquipe->itemText(i).startsWith(tipo + u'-')) {
                f->cmbTpEquipe->setCurrentIndex(i);
                // Qt emits activated only for a choice made by the user, not for setCurrentIndex,
                // so the signal is sent by hand to run the editor's reaction to the change.
                emit f->cmbTpEquipe->activated(i);
                return;
            }
        ADD_FAILURE() << "no type " << tipo.toStdString();
    }
    // Joins type and activation date into one text, such as "01|2011-03-01", so that a single
    // comparison shows whether a write reached the team's row.
    QString linha037() { return valor(QStringLiteral("select tp_equipe || '|' || dt_ativacao from lprax037")); }
};

} // namespace

// Each operator holds one right, and it is not the one the button asks for. The refusal therefore
// shows that holding some right is not enough.
TEST_F(Comportamento, EachOperationNeedsItsRight)
{
    equipeGravada(QStringLiteral("01"), QStringLiteral("0001"));
    struct Caso {
        const char *acesso;
        // A pointer to member names the button without an editor instance, so the table can be
        // constant; the click binds it to the current editor.
        QToolButton *TfrmCadEquipes::*botao;
    };
    const Caso casos[] = {{"1001102", &TfrmCadEquipes::suiBtnInc},
                          {"1001101", &TfrmCadEquipes::suiBtnAlt},
                          {"1001101", &TfrmCadEquipes::suiBtnExc}};
    int n = 0;
    for (const Caso &c : casos) {
        // A new user for each case, OPERADOR1 to OPERADOR3, keeps the rights granted in one round
        // from adding to those of the next.
        const QString nome = QStringLiteral("OPERADOR%1").arg(++n);
        gravaUsuario(nome, QStringLiteral("SENHA1"), false, {QString::fromLatin1(c.acesso)});
        ASSERT_TRUE(entra(nome, QStringLiteral("SENHA1")));
        mensagens.clear();
        // The operation is remembered rather than written as a number, because the test only asks
        // that a refused click leaves it unchanged.
        const int antes = f->OperacaoAtual();
        QTest::mouseClick(f.get()->*c.botao, Qt::LeftButton);
        EXPECT_EQ(textos(), QStringList{kAtencao + QStringLiteral("Acesso não autorizado.")}) << c.acesso;
        EXPECT_EQ(f->OperacaoAtual(), antes) << "nothing else happens";
    }
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax037")), 1);
    // Consultar needs no right.
    abre(f->suiBtnCon, QStringLiteral("0001"));
    // Operation 4 is Consultar. The last operator is still logged in here, with a single right,
    // and yet the team loads with both its members.
    EXPECT_EQ(f->OperacaoAtual(), 4);
    EXPECT_EQ(f->LinhasProfissionais().size(), 2);
}

// The manager's type is checked twice, on opening and again on saving, because it can change while
// the team is open. Both refusals lock the identification page.
TEST_F(Comportamento, ATypeNotAllowedForTheManagerIsRefusedAtAlterarAndAtGravar)
{
    equipeGravada(QStringLiteral("01"), QStringLiteral("0001"));
    defineGestor(false);
    abre(f->suiBtnAlt, QStringLiteral("0001"));
    EXPECT_TRUE(textos().contains(kNaoPermitida)) << textos().join(u'|').toStdString();
    EXPECT_FALSE(f->pnlIdentificacao->isEnabled());
    EXPECT_FALSE(f->suiBtnGravar->isVisible());

    // Opened by the municipal manager, saved as a state one.
    defineGestor(true);
    abre(f->suiBtnAlt, QStringLiteral("0001"));
    ASSERT_TRUE(f->pnlIdentificacao->isEnabled());
    // A changed date makes an unwanted write visible: if Gravar went through, the row would read
    // 2011-03-02 instead of the 2011-03-01 expected at the end.
    f->dtAtivacaoEquipe->setText(QStringLiteral("02/03/2011"));
    defineGestor(false);
    mensagens.clear();
    grava();
    EXPECT_TRUE(textos().contains(kNaoPermitida)) << textos().join(u'|').toStdString();
    EXPECT_FALSE(f->pnlIdentificacao->isEnabled());
    EXPECT_EQ(linha037(), QStringLiteral("01|2011-03-01"));
}

// Kind 01 is temporary and leaves only the way back through the reactivation button; kind 02 is
// definitive and locks the whole page. The same team goes through both in turn, so the second half
// relies on the reactivation having been written.
TEST_F(Comportamento, ADeactivatedTeamIsOnlyReactivatedOrNotAlteredAtAll)
{
    equipeGravada(QStringLiteral("01"), QStringLiteral("0001"));
    executa(QStringLiteral("update lprax037 set cd_tp_desativ = '01', cd_motivo_desativ = '05', dt_desativacao = "
                           "'2012-01-01'"));
    abre(f->suiBtnAlt, QStringLiteral("0001"));
    EXPECT_TRUE(textos().contains(kAtencao + QStringLiteral("Essa Equipe está desativada temporariamente. Só poderá "
                                                            "ser alterada, depois que reativar a equipe.")))
        << textos().join(u'|').toStdString();
    EXPECT_FALSE(f->gpbTipoEquipe->isEnabled());
    EXPECT_FALSE(f->pnlProfissionais->isEnabled());
    // isVisibleTo asks whether the button would show if its page did, so the answer does not
    // depend on which tab is in front.
    ASSERT_TRUE(f->btnReativarEquipe->isVisibleTo(f->tbsIdentificacao));
    mensagens.clear();
    QTest::mouseClick(f->btnReativarEquipe, Qt::LeftButton);
    // No answer is queued, so the question counts as accepted. The editor then asks for a new
    // activation date, which must be given before Gravar.
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("Confirma reativação da equipe ? "),
                                     kAtencao + QStringLiteral("Você deve informar a data de ativação para reativar a "
                                                               "equipe.")}));
    // Empty masked dates (the slashes alone).
    EXPECT_TRUE(DataVazia(f->dtAtivacaoEquipe->text())) << f->dtAtivacaoEquipe->text().toStdString();
    EXPECT_TRUE(DataVazia(f->dtDesativacaoEquipe->text())) << f->dtDesativacaoEquipe->text().toStdString();
    f->dtAtivacaoEquipe->setText(QStringLiteral("01/02/2012"));
    grava();
    // Concatenating a null gives null in SQL, so each code is replaced by a hyphen when absent.
    // The result "--|2012-02-01" means that both deactivation codes were cleared and the new date
    // was stored.
    EXPECT_EQ(valor(QStringLiteral("select coalesce(cd_tp_desativ, '-') || coalesce(cd_motivo_desativ, '-') || '|' "
                                   "|| dt_ativacao from lprax037")),
              QStringLiteral("--|2012-02-01"))
        << textos().join(u'|').toStdString();

    executa(QStringLiteral("update lprax037 set cd_tp_desativ = '02', cd_motivo_desativ = '05', dt_desativacao = "
                           "'2013-01-01'"));
    mensagens.clear();
    abre(f->suiBtnAlt, QStringLiteral("0001"));
    EXPECT_TRUE(textos().contains(kAtencao + QStringLiteral("Essa Equipe está desativada definitivamente. Não poderá "
                                                            "mais ser alterada.")))
        << textos().join(u'|').toStdString();
    EXPECT_FALSE(f->pnlIdentificacao->isEnabled());
    EXPECT_FALSE(f->suiBtnGravar->isVisible());
}

TEST_F(Comportamento, AChangeToATypeTheGroupDoesNotAllowIsRefusedAndTheNextGravarIgnored)
{
    equipeGravada(QStringLiteral("01"), QStringLiteral("0001"));
    abre(f->suiBtnAlt, QStringLiteral("0001"));
    mensagens.clear();
    escolheTipo(QStringLiteral("04"));
    EXPECT_EQ(textos(), QStringList{kAtencao + QStringLiteral("Esse tipo de equipe não pode ser alterado para o novo "
                                                              "tipo informado.")});
    EXPECT_TRUE(f->cmbTpEquipe->currentText().startsWith(QStringLiteral("01-")));
    EXPECT_EQ(f->TipoEquipe(), QStringLiteral("01"));
    // A refused type sets a flag that swallows one Gravar. The first grava below uses it up
    // without a single message, not even the confirmation, and the second one writes.
    EXPECT_TRUE(f->IgnoraGravar());
    mensagens.clear();
    grava();
    EXPECT_TRUE(mensagens.isEmpty()) << "the click that left the combo writes nothing: "
                                     << textos().join(u'|').toStdString();
    EXPECT_FALSE(f->IgnoraGravar());
    grava();
    EXPECT_TRUE(textos().contains(QStringLiteral("Gravação efetuada"))) << textos().join(u'|').toStdString();
}

TEST_F(Comportamento, AChangeToType10AsksAndOnOkEmptiesTheDatesOfTheTeamAndItsMembers)
{
    equipeGravada(QStringLiteral("01"), QStringLiteral("0001"));
    // Both members get another team's data first; otherwise those fields would be empty from the
    // start and the check after OK would prove nothing.
    executa(QStringLiteral("update lprax038 set volk_outraequipe = '2077361', cod_area_outraequipe = '0009'"));
    const QString pergunta = kAtencao + QStringLiteral(
        "Para alterar para esse tipo de equipe, será necessário informar a data de ativação da equipe e também a data "
        "de entrada dos profissionais. As informações de datas da equipe anterior serão excluídas. Confirma ? ");
    abre(f->suiBtnAlt, QStringLiteral("0001"));
    // Cancelar keeps the type and every date.
    mensagens.clear();
    // The queued 2 answers one question with Cancelar. The second change of type has no answer
    // queued and so is taken as OK.
    respostas = {2};
    escolheTipo(QStringLiteral("10"));
    EXPECT_EQ(textos(), QStringList{pergunta});
    EXPECT_EQ(f->TipoEquipe(), QStringLiteral("01"));
    EXPECT_EQ(f->dtAtivacaoEquipe->text(), QStringLiteral("01/03/2011"));
    // OK empties them.
    mensagens.clear();
    escolheTipo(QStringLiteral("10"));
    // Only the first message is compared, as others may follow the question. value(0) gives an
    // empty text when there is none, so the check fails instead of reading past the list.
    EXPECT_EQ(textos().value(0), pergunta);
    EXPECT_EQ(f->TipoEquipe(), QStringLiteral("10"));
    EXPECT_TRUE(DataVazia(f->dtAtivacaoEquipe->text())) << f->dtAtivacaoEquipe->text().toStdString();
    for (const TProfEquipe &p : f->LinhasProfissionais()) {
        EXPECT_TRUE(p.dt_entrada.isEmpty());
        EXPECT_TRUE(p.volk_outraequipe.isEmpty());
        EXPECT_TRUE(p.cod_area_outraequipe.isEmpty());
    }
}

TEST_F(Comportamento, TheOtherTeamWorkloadFollowsTheActivationDate)
{
    // The two dates sit on either side of the rule's limit: with activation on 20/10/2011 the
    // group is enabled, and one day later, on 21/10/2011, it is disabled and its fields are
    // emptied.
    novaEquipe(QStringLiteral("02"), QStringLiteral("0002"), QStringLiteral("20/10/2011"));
    escolheProfissional(QStringLiteral("44444444444"), QStringLiteral("223293"));
    EXPECT_TRUE(f->gpbCHOutraEquipe->isEnabled());
    f->edtVolk_OutraEquipe->setText(QStringLiteral("2077361"));
    f->edtCod_Area_OutraEquipe->setText(QStringLiteral("0009"));
    f->dtAtivacaoEquipe->setText(QStringLiteral("21/10/2011"));
    // Setting the text from code does not emit editingFinished as leaving the field would, so the
    // rule is called directly.
    f->HabilitaCHOutraEquipe();
    EXPECT_FALSE(f->gpbCHOutraEquipe->isEnabled());
    EXPECT_TRUE(f->edtVolk_OutraEquipe->text().isEmpty());
    EXPECT_TRUE(f->edtCod_Area_OutraEquipe->text().isEmpty());
    // Without an activation date the group is left as it is, with a warning.
    f->dtAtivacaoEquipe->clear();
    mensagens.clear();
    f->HabilitaCHOutraEquipe();
    EXPECT_EQ(textos(), QStringList{kAtencao + QStringLiteral("A Data de ativação da equipe deve ser informada.")});
}

// The paths of the consistency command that end before the library runs:
// each gives the lock of 3003000 back, or never takes it.
TEST_F(Comportamento, TheConsistencyCommandGivesItsLockBackOnEveryPathBeforeTheLibrary)
{
    equipeGravada(QStringLiteral("01"), QStringLiteral("0001"));
    // The question declined: no check, the lock given back.
    abre(f->suiBtnAlt, QStringLiteral("0001"));
    ASSERT_EQ(f->OperacaoAtual(), 2);
    mensagens.clear();
    // The answer 2 declines the question, so the command ends before any validation or write.
    respostas = {2};
    QTest::mouseClick(f->toolBtnAux2, Qt::LeftButton);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Para executar este procedimento seus dados precisam ser "
                                                   "verificados e gravados, deseja prosseguir ?")});
    EXPECT_TRUE(dm->SemaforoLivre());
    EXPECT_FALSE(f->ExecutandoConsistencia());
    EXPECT_TRUE(f->toolBtnAux2->isEnabled());

    // A validation that fails on the way gives it back too.
    f->dtAtivacaoEquipe->setText(QStringLiteral("99/99/9999"));
    mensagens.clear();
    QTest::mouseClick(f->toolBtnAux2, Qt::LeftButton);
    // The two messages are the question, accepted because no answer is queued, and the refusal of
    // the date. The stored date is read afterwards to show that the impossible one was not
    // written.
    EXPECT_EQ(mensagens.size(), 2) << textos().join(u'|').toStdString();
    EXPECT_TRUE(dm->SemaforoLivre());
    EXPECT_EQ(valor(QStringLiteral("select cast(dt_ativacao as varchar(10)) from lprax037")),
              QStringLiteral("2011-03-01"));

    // Another lock refuses the command, which takes none.
    ASSERT_TRUE(dm->BloqueiaFuncao(5001000, 1));
    mensagens.clear();
    QTest::mouseClick(f->toolBtnAux2, Qt::LeftButton);
    // One message alone means that the refusal came before the question about saving the data.
    EXPECT_EQ(textos(), QStringList{kAtencao + QStringLiteral("Banco de dados bloqueado por outro usuário no momento")});
    // Mode 3 gives back the lock taken with mode 1 above. If the refused command had left a lock
    // of its own, the next check would find it.
    ASSERT_TRUE(dm->BloqueiaFuncao(5001000, 3));
    EXPECT_TRUE(dm->SemaforoLivre());

    // A deactivated team is refused before any lock.
    executa(QStringLiteral("update lprax037 set cd_tp_desativ = '02', cd_motivo_desativ = '02', dt_desativacao = "
                           "'2013-01-01'"));
    abre(f->suiBtnCon, QStringLiteral("0001"));
    mensagens.clear();
    QTest::mouseClick(f->toolBtnAux2, Qt::LeftButton);
    EXPECT_EQ(textos(), QStringList{kAtencao + QStringLiteral("Equipe desativada !")});
    EXPECT_TRUE(dm->SemaforoLivre());
}

// The lists of the pages this editor does not edit yet are written back as
// they were loaded, not emptied by an alteration.
TEST_F(Comportamento, AnAlterationKeepsTheMunicipalitiesServedAndTheOtherLists)
{
    equipeGravada(QStringLiteral("01"), QStringLiteral("0001"));
    // The key columns are copied from the team's own row, so the municipality served belongs to
    // this team whatever sequence it was given.
    executa(QStringLiteral("insert into lprax076 (cod_mun, cod_area, seq_equipe, cod_mun_atendido, usuario) select "
                           "cod_mun, cod_area, seq_equipe, '350950', 'TESTE' from lprax037"));
    abre(f->suiBtnAlt, QStringLiteral("0001"));
    f->dtAtivacaoEquipe->setText(QStringLiteral("02/03/2011"));
    grava();
    // This check comes first because it proves that the alteration was written; without a write,
    // the list would be intact for the wrong reason.
    EXPECT_EQ(linha037(), QStringLiteral("01|2011-03-02")) << textos().join(u'|').toStdString();
    EXPECT_EQ(valor(QStringLiteral("select cod_mun_atendido from lprax076")), QStringLiteral("350950"));
}

TEST_F(Comportamento, UomHoursZeroLoadAsAnEmptyField)
{
    equipeGravada(QStringLiteral("02"), QStringLiteral("0002"));
    executa(QStringLiteral("update lprax037 set co_volk_uom = '2077361', nu_ch_amb_uom = 0"));
    abre(f->suiBtnCon, QStringLiteral("0002"));
    EXPECT_EQ(f->edtco_volk_uom->text().trimmed(), QStringLiteral("2077361"));
    EXPECT_TRUE(f->edtnu_ch_amb_uom->text().isEmpty());
    // The counterpart of the zero: 12 hours must still appear, so the field is empty because of
    // the value and not because it is never filled.
    executa(QStringLiteral("update lprax037 set nu_ch_amb_uom = 12"));
    abre(f->suiBtnCon, QStringLiteral("0002"));
    EXPECT_EQ(f->edtnu_ch_amb_uom->text().trimmed(), QStringLiteral("12"));
}

// Fields a user types wrongly are refused with their message; nothing is
// written and the user's input stays.
TEST_F(Comportamento, BadTeamFieldsAreRefusedAndNothingIsWritten)
{
    QString data0214;
    {
        // The wording of the date message is read from the database, so the expected text follows
        // the table instead of repeating it here.
        data0214 = valor(QStringLiteral("select mensagem from mensagem where cod_mens = '0214'")).trimmed();
    }
    struct Caso {
        const char *campo, *texto;
        QString esperado;
    };
    const Caso casos[] = {
        // The mask takes digits only: a date typed short, one that is no day.
        {"dtAtivacaoEquipe", "01/02/20", kAtencao + data0214 + u'.'},
        {"dtAtivacaoEquipe", "99/99/9999", kAtencao + data0214 + u'.'},
        {"dtAtivacaoEquipe", "31/02/2020", kAtencao + data0214 + u'.'},
        {"dtAtivacaoEquipe", "01/01/2999",
         kAtencao + QStringLiteral("Data de ativação da equipe não pode ser maior que a Data Atual.")},
        {"dtDesativacaoEquipe", "30/02/2021", kAtencao + data0214 + u'.'},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.texto);
        // Each round starts a new inclusion with a valid activation date, so the field under test
        // is the only wrong one. No round may store a team, which is why the count stays at zero
        // throughout.
        novaEquipe(QStringLiteral("01"), QStringLiteral("0001"));
        // The field is looked up by its Qt object name, so renaming the widget breaks the case at
        // the assertion below.
        auto *campo = f->findChild<QLineEdit *>(QLatin1String(c.campo));
        ASSERT_TRUE(campo);
        campo->setText(QLatin1String(c.texto));
        mensagens.clear();
        grava();
        // The refusal is the only message: validation ends the operation before "Confirma ?" is
        // asked.
        EXPECT_EQ(textos(), QStringList{c.esperado});
        EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax037")), 0);
        EXPECT_EQ(f->OperacaoAtual(), 1);
        EXPECT_EQ(campo->text(), QLatin1String(c.texto));
    }
}

TEST_F(Comportamento, AFailedWriteShowsItsBoxLeavesTheBaseAsItWasAndKeepsTheEdit)
{
    executa(QStringList{QStringLiteral("create exception e_falha_teste 'gravacao recusada pelo teste'")});
    // The trigger rejects the members' rows, not the team's. An empty lprax037 afterwards shows
    // that a team is not left behind without its members.
    executa(QStringLiteral("create trigger t_falha_teste for lprax038 before insert as begin exception "
                           "e_falha_teste; end"));
    novaEquipe(QStringLiteral("01"), QStringLiteral("0001"));
    escolheProfissional(QStringLiteral("11111111111"), QStringLiteral("515105"));
    incluiMembro(QStringLiteral("05/03/2020"), QStringLiteral("04"));
    ASSERT_EQ(f->LinhasProfissionais().size(), 1);
    mensagens.clear();
    grava();
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("Confirma ?"), QStringLiteral("Erro ao gravar dados")}));
    for (const char *t : {"lprax037", "lprax038"})
        EXPECT_EQ(conta(QStringLiteral("select count(*) from %1").arg(QLatin1String(t))), 0) << t;
    // Staying in operation 1, the inclusion, with dates and members in place lets the user press
    // Gravar again without typing anything twice.
    EXPECT_EQ(f->OperacaoAtual(), 1);
    EXPECT_TRUE(f->pnlIdentificacao->isEnabled());
    EXPECT_EQ(f->dtAtivacaoEquipe->text(), QStringLiteral("01/03/2020"));
    EXPECT_EQ(f->LinhasProfissionais().size(), 1);
    // The box shows only a general text, so the database's own reason must reach the log.
    EXPECT_TRUE(log().contains(QStringLiteral("gravacao recusada pelo teste")));

    // Once the cause is gone the same edit is written.
    executa(QStringLiteral("drop trigger t_falha_teste"));
    mensagens.clear();
    grava();
    EXPECT_TRUE(textos().contains(QStringLiteral("Gravação efetuada"))) << textos().join(u'|').toStdString();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax038")), 1);
}

// Imprimir previews the sheet of the team loaded, and closing the editor
// ends a history consultation chosen for it.
TEST_F(Comportamento, ImprimirPreviewsTheTeamSheetAndClosingEndsTheHistoryConsultation)
{
    RegistraRelatorios();
    equipeGravada(QStringLiteral("01"), QStringLiteral("0001"));
    mensagens.clear();
    QTest::mouseClick(f->suiBtnVisRl, Qt::LeftButton);
    // The preview is a separate top-level window, still open when the click returns, so it is
    // searched for among the application's windows. Hidden ones are left out of the count.
    QList<TfrmDlgPreviewRls *> previas;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = dynamic_cast<TfrmDlgPreviewRls *>(w); p && p->isVisible())
            previas << p;
    ASSERT_EQ(previas.size(), 1) << textos().join(u'|').toStdString();
    // The report form is the preview's parent, which gives the test access to the pages and bands
    // already built.
    auto *ficha = dynamic_cast<TfrmRlEquipes *>(previas.first()->parent());
    ASSERT_TRUE(ficha);
    EXPECT_EQ(ficha->Paginas.Quantidade(), 1);
    rl::TBandaRl *b = ficha->QuickRep1.Banda(QStringLiteral("QRBand1"));
    EXPECT_EQ(b->AchaCampo(QStringLiteral("qrdCodArea"))->texto, f->Equipe().cod_area);
    EXPECT_TRUE(b->AchaCampo(QStringLiteral("qrdTipo"))->texto.startsWith(QStringLiteral("01 - ")));
    EXPECT_FALSE(previas.first()->bbtnImprimir->isHidden());
    EXPECT_TRUE(mensagens.isEmpty()) << textos().join(u'|').toStdString();
    previas.first()->close();
    // The history period is set directly, after the preview, so the empty value read at the end
    // can only come from closing the editor.
    dm->DefineCompetenciaHistorico(QStringLiteral("202001"));
    f->close();
    QString competencia;
    dm->RetornaCompetenciaHistorico(competencia);
    EXPECT_TRUE(competencia.isEmpty());
}
