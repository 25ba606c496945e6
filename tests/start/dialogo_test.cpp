// The base dialog and its message boxes, the skin, and the login dialog,
// driven through their widgets.
#include "StartFixture.h"

#include "uDlgPadrao.h"
#include "uDlgSenha.h"
#include "uDmMain.h"
#include "uMainVolk.h"
#include "uSkin.h"

#include "Folders.h"
#include "InstallSettings.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTranslator>
#include <QVBoxLayout>

#include <functional>

namespace {

// Runs `acao` on the next message box that shows.
void NaProximaCaixa(std::function<void(QMessageBox &)> acao)
{
    // The boxes under test run their own event loop, so the call that opens one does not return
    // until it is answered. The action therefore has to be armed first and run from a timer inside
    // that loop. The timer lives on the heap because it must outlast this function.
    auto *timer = new QTimer;
    timer->setInterval(10);
    // The action is copied into the slot, while what it captures by reference stays with the
    // caller. That holds as long as the caller then makes the blocking call and does not leave its
    // scope before the box closes.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, acao] {
        // The cast gives null both when nothing modal is open and when the modal widget is some
        // other dialog; in either case the timer tries again 10 ms later. There is no time limit,
        // so a helper armed for a box that does not come stays waiting.
        auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!caixa || !caixa->isVisible())
            return;
        // Stopped before the action runs: the action may process events while the box is still
        // visible, and another tick would run it a second time. The timer is inside its own signal
        // here, hence deleteLater instead of delete.
        timer->stop();
        timer->deleteLater();
        acao(*caixa);
    });
    timer->start();
}

// The captions are sorted so that the comparison does not depend on the order in which the box
// returns its buttons. Expected lists must be sorted the same way, as in "Cancelar", "OK" or
// "Não", "Sim".
QStringList Botoes(const QMessageBox &caixa)
{
    QStringList textos;
    for (QAbstractButton *b : caixa.buttons())
        textos << b->text();
    textos.sort();
    return textos;
}

// The whole caption must match, and no match gives nullptr. The callers click the result without
// testing it, so they must pass a caption that Botoes would list.
QAbstractButton *Botao(const QMessageBox &caixa, const QString &texto)
{
    for (QAbstractButton *b : caixa.buttons())
        if (b->text() == texto)
            return b;
    return nullptr;
}

// A line edit that keeps every key for itself, as some controls do.
class TEditGuloso : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    // QLineEdit ignores the keys it has no use for, and Qt then offers them to the parent.
    // Accepting the event after the base class has run cuts that path, so a dialog sees Esc from
    // this edit only if it catches the key before the edit does.
    void keyPressEvent(QKeyEvent *e) override
    {
        QLineEdit::keyPressEvent(e);
        e->accept();
    }
};

// A base dialog with one edit in its client panel.
struct DialogoComEdit {
    // Must run before the dialog is shown, because showing fixes its size. The layout and the edit
    // become children of the client panel, which frees them; this struct frees nothing and must
    // not be used after the dialog is gone.
    explicit DialogoComEdit(TfrmDlgPadrao *d) : dlg(d)
    {
        auto *l = new QVBoxLayout(dlg->paCliente);
        edit = new TEditGuloso(dlg->paCliente);
        l->addWidget(edit);
        dlg->resize(300, 120);
    }
    TfrmDlgPadrao *dlg;
    QLineEdit *edit;
};

} // namespace

TEST(MensagemPadrao, EachKindShowsItsIconAndButtonsCaptionedZarvoAndReturnsTheModalResult)
{
    // Esc gives the result of the way out that the box offers: with a lone OK it counts as mrOk
    // (kind 9), and with a Cancelar button it counts as mrCancel (kind 4). Kinds 0 and 9 stand for
    // values outside 1 to 4, which fall back to the information box.
    const struct {
        int tipo;
        QMessageBox::Icon icone;
        QStringList botoes;
        const char *clica; // nullptr: Esc
        int resultado;
    } casos[] = {
        {1, QMessageBox::Information, {"OK"}, "OK", mrOk},
        {2, QMessageBox::Critical, {"OK"}, "OK", mrOk},
        {3, QMessageBox::Warning, {"OK"}, "OK", mrOk},
        {0, QMessageBox::Information, {"OK"}, "OK", mrOk}, // any other kind
        {9, QMessageBox::Information, {"OK"}, nullptr, mrOk},
        {4, QMessageBox::Question, {"Cancelar", "OK"}, "OK", mrOk},
        {4, QMessageBox::Question, {"Cancelar", "OK"}, "Cancelar", mrCancel},
        {4, QMessageBox::Question, {"Cancelar", "OK"}, nullptr, mrCancel},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << "kind " << c.tipo << " " << (c.clica ? c.clica : "Esc"));
        // Set by the action itself. The result alone would not show that a box appeared, since
        // mrOk could also come back without one.
        bool vista = false;
        NaProximaCaixa([&](QMessageBox &caixa) {
            vista = true;
            EXPECT_EQ(caixa.windowTitle(), "ZARVO");
            EXPECT_EQ(caixa.icon(), c.icone);
            EXPECT_EQ(Botoes(caixa), c.botoes);
            // The carriage return of the texts breaks the line.
            EXPECT_EQ(caixa.text(), QStringLiteral("ATENÇÃO : \nTexto da mensagem"));
            // Centred on the screen.
            const QPoint centro = caixa.screen()->availableGeometry().center();
            // The distance is the sum of the horizontal and vertical offsets, so 2 pixels off in
            // each direction still passes. The slack absorbs the rounding of odd sizes and window
            // frames.
            EXPECT_LE((caixa.frameGeometry().center() - centro).manhattanLength(), 4);
            if (c.clica)
                Botao(caixa, QLatin1String(c.clica))->click();
            else
                QTest::keyClick(&caixa, Qt::Key_Escape);
        });
        EXPECT_EQ(TfrmDlgPadrao::MensagemPadrao(c.tipo, QStringLiteral("ATENÇÃO : \rTexto da mensagem")),
                  c.resultado);
        EXPECT_TRUE(vista);
    }
}

TEST(MensagemPadrao, TheYesNoQuestionAndThePlainBoxOfTheStart)
{
    // "Não" is not ASCII, so the caption is decoded as UTF-8. Read as Latin-1, its "ã" would
    // become two characters and Botao would find no button.
    for (const char *clica : {"Sim", "Não"}) {
        NaProximaCaixa([&](QMessageBox &caixa) {
            EXPECT_EQ(caixa.windowTitle(), "ZARVO");
            EXPECT_EQ(caixa.icon(), QMessageBox::Question);
            EXPECT_EQ(Botoes(caixa), (QStringList{"Não", "Sim"}));
            Botao(caixa, QString::fromUtf8(clica))->click();
        });
        EXPECT_EQ(TfrmDlgPadrao::PerguntaSimNao(QStringLiteral("Continuar ?")),
                  QString::fromUtf8(clica) == QLatin1String("Sim") ? mrYes : mrNo);
    }

    // The title stays set after the call that uses it, so the test clears it again at its end; the
    // other boxes here are expected to say plain "ZARVO".
    DefineTituloAplicacao(QStringLiteral("ZARVO - Sistema de TESSARIN"));
    bool vista = false;
    NaProximaCaixa([&](QMessageBox &caixa) {
        vista = true;
        EXPECT_EQ(caixa.windowTitle(), "ZARVO - Sistema de TESSARIN");
        EXPECT_EQ(Botoes(caixa), QStringList{"OK"});
        EXPECT_EQ(caixa.text(), "Mensagem simples");
        Botao(caixa, QStringLiteral("OK"))->click();
    });
    MensagemSimples(QStringLiteral("Mensagem simples"));
    EXPECT_TRUE(vista);
    DefineTituloAplicacao(QString());
}

TEST(DlgPadrao, EscInAnyControlClosesTheDialogAndEnterDoesNotPressItsButtons)
{
    TfrmDlgPadrao dlg;
    DialogoComEdit d(&dlg);
    // The bar is hidden by default, and QDialog lets Enter press a default button only when that
    // button is visible. With the bar left hidden, the count of clicks would stay 0 without
    // proving anything.
    dlg.paOkCancel->setVisible(true);
    int gravar = 0;
    QObject::connect(dlg.suiBtnGravar, &QPushButton::clicked, [&] { ++gravar; });
    int resultado = -1;
    // Queued before exec and run once exec has started its event loop; code placed after exec
    // would not run until the dialog had closed.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dlg));
        d.edit->setFocus();
        QTest::keyClick(d.edit, Qt::Key_Return);
        QTest::keyClick(d.edit, Qt::Key_Enter);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(gravar, 0);
        // The edit keeps every key, yet the form sees Esc first.
        QTest::keyClick(d.edit, Qt::Key_Escape);
        // Without this way out a dialog that ignored Esc would keep exec, and the whole test run,
        // waiting. The -1 also differs from mrCancel, so the check after exec fails as well.
        if (dlg.isVisible()) {
            ADD_FAILURE() << "Esc did not close the dialog";
            dlg.done(-1);
        }
    });
    resultado = dlg.exec();
    EXPECT_EQ(resultado, mrCancel);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(gravar, 0);
}

TEST(DlgPadrao, AFixedSizeDialogCentredOnTheScreenWithItsButtonBarHiddenUntilShown)
{
    TfrmDlgPadrao dlg;
    DialogoComEdit d(&dlg);
    EXPECT_FALSE(dlg.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(dlg.windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_EQ(dlg.suiBtnGravar->text(), "Gravar");
    EXPECT_EQ(dlg.suiBtnCancelar->text(), "Cancelar");
    // The name is part of the contract with the skin, whose style sheet selects the bar as
    // QFrame#paOkCancel. Renaming the widget would make that rule stop applying.
    EXPECT_EQ(dlg.paOkCancel->objectName(), "paOkCancel");
    EXPECT_GE(dlg.minimumWidth(), 130);
    EXPECT_GE(dlg.minimumHeight(), 32);

    // The dialog lives on the stack and is shown without exec. Left at its default, closing it
    // would schedule a delete of an object that was not made with new.
    dlg.LiberaAoFechar = false;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    // A child that nobody hid becomes visible together with its parent, so this shows that the bar
    // is hidden explicitly and not merely waiting for the dialog to show.
    EXPECT_FALSE(dlg.paOkCancel->isVisible());
    const QSize tamanho = dlg.size();
    // Equal minimum and maximum are what fix the size: Qt clamps the resize below, 80 by 60 pixels
    // larger, back to the same size.
    EXPECT_EQ(dlg.minimumSize(), tamanho);
    EXPECT_EQ(dlg.maximumSize(), tamanho);
    dlg.resize(tamanho + QSize(80, 60));
    EXPECT_EQ(dlg.size(), tamanho);
    const QPoint centro = dlg.screen()->availableGeometry().center();
    EXPECT_LE((dlg.frameGeometry().center() - centro).manhattanLength(), 4);
    dlg.close();

    // A derived dialog that shows the bar gets its buttons in the middle.
    TfrmDlgPadrao comBarra;
    DialogoComEdit d2(&comBarra);
    comBarra.LiberaAoFechar = false;
    comBarra.paOkCancel->setVisible(true);
    comBarra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&comBarra));
    EXPECT_TRUE(comBarra.paOkCancel->isVisible());
    EXPECT_EQ(comBarra.paOkCancel->geometry().bottom(), comBarra.rect().bottom());
    // Half the bar's width is compared with the centre of the button panel. For a bar 300 pixels
    // wide the middle is 150, and a centre from 148 to 152 passes.
    const int meioBarra = comBarra.paOkCancel->width() / 2;
    const int meioBotoes = comBarra.paBtns->geometry().center().x();
    EXPECT_LE(std::abs(meioBarra - meioBotoes), 2);
    comBarra.close();
}

TEST(DlgPadrao, ClosingFreesAModelessDialogUnlessTheFieldIsCleared)
{
    // QPointer turns null when its object is destroyed, so the test can ask whether the dialog was
    // freed without touching freed memory.
    QPointer<TfrmDlgPadrao> livre = new TfrmDlgPadrao;
    livre->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(livre));
    livre->close();
    // The dialog is freed by a deferred delete, which waits for an event loop to run it. No loop
    // runs here, so the event is delivered by hand; without this line the pointer would still be
    // set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(livre.isNull());

    QPointer<TfrmDlgPadrao> guardado = new TfrmDlgPadrao;
    guardado->LiberaAoFechar = false;
    guardado->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(guardado));
    guardado->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Fatal, because the lines below use the pointer and then delete it.
    ASSERT_FALSE(guardado.isNull());
    EXPECT_FALSE(guardado->isVisible());
    delete guardado;

    // A modal dialog belongs to its caller, which frees it after exec.
    QPointer<TfrmDlgPadrao> modal = new TfrmDlgPadrao;
    // The field keeps its default here, the same setting that freed the modeless dialog above.
    // What differs is exec: the dialog must survive its close so that the caller can still read
    // it.
    QTimer::singleShot(0, [&] { modal->close(); });
    EXPECT_EQ(modal->exec(), mrCancel);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(modal.isNull());
    delete modal;
}

TEST(Skin, TheStyleSheetIsAResourceThatTheApplicationTakes)
{
    const QString skin = TextoSkin();
    EXPECT_TRUE(skin.contains(QStringLiteral("QFrame#paOkCancel")));
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    // The style sheet belongs to the whole application and would change the look of every later
    // test, so the one found here is put back at the end.
    const QString antes = app->styleSheet();
    EXPECT_TRUE(AplicaSkin(*app));
    EXPECT_EQ(app->styleSheet(), skin);
    app->setStyleSheet(antes);
}

// Qt's own dialogs speak Portuguese: the standard buttons and the file
// dialog's own texts come from the system's Qt translations, installed
// once however often the start runs.
TEST(TraducoesQt, QtsOwnButtonsAndFileDialogTextsArePortuguese)
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    ASSERT_TRUE(CarregaTraducoesQt(*app));
    // The second call must succeed too and add nothing. The check counts translators that are
    // direct children of the application, so the loader has to give them that parent.
    ASSERT_TRUE(CarregaTraducoesQt(*app));
    EXPECT_EQ(app->findChildren<QTranslator *>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    QDialogButtonBox botoes(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    EXPECT_EQ(botoes.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
    EXPECT_EQ(botoes.button(QDialogButtonBox::Save)->text(), QStringLiteral("Salvar"));
    QFileDialog dialogo;
    // A native file dialog has no Qt widgets inside, and the search for the label would then find
    // nothing.
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    auto *olhar = dialogo.findChild<QLabel *>(QStringLiteral("lookInLabel"));
    ASSERT_NE(olhar, nullptr);
    // The exact wording belongs to the installed Qt translation, so the test asks only that the
    // text is neither the English one nor empty.
    EXPECT_NE(olhar->text(), QStringLiteral("Look in:"));
    EXPECT_FALSE(olhar->text().isEmpty());
    // The Tipo column of every file dialog names a folder in Portuguese.
    QFileIconProvider tipos;
    EXPECT_EQ(tipos.type(QFileInfo(QDir::tempPath())), QStringLiteral("Pasta"));
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms"),
              QStringLiteral("Pasta"));
}

// ---- the login dialog ---------------------------------------------------

class Login : public ::testing::Test {
protected:
    // The message handler goes in first: a message raised while the data module is created is then
    // recorded, instead of opening a modal box that nobody answers. The users are written before
    // the module is created, and the module is published in dmMain because the tests read the
    // logged-in user through that global.
    void SetUp() override
    {
        TfrmDlgPadrao::DefineManipuladorMensagem([this](int tipo, const QString &texto) {
            avisos << Mensagem{tipo, texto, QString()};
            return mrOk;
        });
        m_estacao.servidor();
        GravaUsuarios(m_estacao, {{QStringLiteral("ADMIN"), QStringLiteral("Segredo1"), true, {}},
                                  {QStringLiteral("OPERADOR"), QStringLiteral("senha22"), false,
                                   {QStringLiteral("1001000")}}});
        m_estacao.ativa();
        m_dm = std::make_unique<TdmMain>();
        ASSERT_TRUE(m_dm->DataModuleCreate());
        dmMain = m_dm.get();
    }
    // Google Test runs this even when SetUp stopped at a fatal check, hence the test for a module.
    // The module closes down while the station's files are still there, since m_estacao goes later
    // with the fixture. The program folder and settings are then reset so that the next test does
    // not read this station's.
    void TearDown() override
    {
        TfrmDlgPadrao::DefineManipuladorMensagem({});
        if (m_dm)
            m_dm->DataModuleDestroy();
        m_dm.reset();
        platform::setProgramDir(QString());
        platform::reloadInstallSettings();
    }

    // Shows the dialog modally and plays `usuario` once it is active.
    int executa(TfrmDlgSenha &dlg, std::function<void()> usuario)
    {
        QTimer::singleShot(0, [&dlg, usuario] {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dlg));
            usuario();
            // Whatever the play left open ends here.
            if (dlg.isVisible())
                dlg.done(-1);
        });
        return dlg.exec();
    }

    // click() runs the connected code before it returns, so the try has been judged by the time
    // this function ends and the callers may check the warnings at once.
    static void tenta(TfrmDlgSenha &dlg, const QString &usuario, const QString &senha)
    {
        dlg.edtNmUsuario->setText(usuario);
        dlg.edtSenha->setText(senha);
        dlg.suiBtnGravar->click();
    }

    QList<Mensagem> avisos;
    Estacao m_estacao;
    std::unique_ptr<TdmMain> m_dm;
};

TEST_F(Login, TheFormShowsItsTextsAndTheEditsTheirLimits)
{
    // As users see it: the skin's sheet can override the edit's own.
    ASSERT_EQ(qApp->styleSheet(), TextoSkin());
    TfrmDlgSenha dlg;
    EXPECT_EQ(dlg.windowTitle(), "ZARVO - Acesso ao sistema");
    EXPECT_EQ(dlg.lblUsuario->text(), "Usuário");
    EXPECT_EQ(dlg.lblSenha->text(), "Senha");
    EXPECT_EQ(dlg.suiBtnGravar->text(), "Ok");
    EXPECT_EQ(dlg.suiBtnCancelar->text(), "Cancelar");
    EXPECT_FALSE(dlg.LoginEfetuado());
    EXPECT_EQ(dlg.Modo(), TfrmDlgSenha::ModoLogin);
    EXPECT_EQ(dlg.Tentativas(), 0);
    // The progress timer is prepared with its short first step but stays idle until Ok is pressed;
    // EveryPressOfOkRestartsTheProgressTexts follows it from there.
    EXPECT_EQ(dlg.Timer1->interval(), 50);
    EXPECT_FALSE(dlg.Timer1->isActive());
    executa(dlg, [&] {
        EXPECT_TRUE(dlg.paOkCancel->isVisible());
        EXPECT_FALSE(dlg.lblVerificando->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), dlg.edtNmUsuario);
        // Typed names become capitals, both edits stop at 12 characters.
        QTest::keyClicks(dlg.edtNmUsuario, QStringLiteral("operador.de.turno"));
        // The 17 typed characters are cut to the first 12. Both the text and the displayed text
        // are compared, so the capitals are in the value itself and not just in how it is painted.
        EXPECT_EQ(dlg.edtNmUsuario->text(), "OPERADOR.DE.");
        EXPECT_EQ(dlg.edtNmUsuario->displayText(), "OPERADOR.DE.");
        QTest::keyClicks(dlg.edtSenha, QStringLiteral("abcDEF123456789"));
        EXPECT_EQ(dlg.edtSenha->text(), "abcDEF123456");
        EXPECT_EQ(dlg.edtSenha->displayText(), QString(12, u'*'));
    });
}

TEST_F(Login, EnterMovesFromTheNameToThePasswordAndThenPressesOk)
{
    TfrmDlgSenha dlg;
    const int r = executa(dlg, [&] {
        QTest::keyClicks(dlg.edtNmUsuario, QStringLiteral("admin"));
        QTest::keyClick(dlg.edtNmUsuario, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), dlg.edtSenha);
        // Enter in the name edit only moves the focus; it must not use up one of the tries.
        EXPECT_EQ(dlg.Tentativas(), 0);
        QTest::keyClicks(dlg.edtSenha, QStringLiteral("Segredo1"));
        QTest::keyClick(dlg.edtSenha, Qt::Key_Return);
    });
    EXPECT_EQ(r, mrOk);
    EXPECT_TRUE(dlg.LoginEfetuado());
    // A successful press counts as a try as well, so the counter is 1 after a login at the first
    // attempt.
    EXPECT_EQ(dlg.Tentativas(), 1);
    EXPECT_TRUE(avisos.isEmpty());
    EXPECT_EQ(dmMain->RetornaUsuario(), "ADMIN");
    EXPECT_TRUE(dmMain->EhAdministrador());
}

TEST_F(Login, ThreeRefusedTriesWarnThreeTimesAndTheFourthPressCancels)
{
    TfrmDlgSenha dlg;
    // Three refusals leave the dialog open with three warnings. The user has to press once more
    // for it to close, and that press ends in mrCancel whatever the edits hold.
    const int r = executa(dlg, [&] {
        tenta(dlg, QStringLiteral("ADMIN"), QStringLiteral("segredo1")); // passwords keep their case
        EXPECT_TRUE(dlg.isVisible());
        tenta(dlg, QStringLiteral("NINGUEM"), QStringLiteral("Segredo1"));
        tenta(dlg, QStringLiteral("OPERADOR"), QString());
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(avisos.size(), 3);
        // The fourth press runs no check, even with the right password.
        tenta(dlg, QStringLiteral("ADMIN"), QStringLiteral("Segredo1"));
    });
    EXPECT_EQ(r, mrCancel);
    EXPECT_FALSE(dlg.LoginEfetuado());
    ASSERT_EQ(avisos.size(), 3);
    for (const Mensagem &m : avisos) {
        EXPECT_EQ(m.tipo, TfrmDlgPadrao::MsgAviso);
        // The handler receives the text as it was passed, still with its carriage return; the line
        // feed seen in the MensagemPadrao test is made for the box.
        EXPECT_EQ(m.texto, QStringLiteral("ATENÇÃO : \rUsuário/senha inválido(s)."));
    }
}

TEST_F(Login, ARightPasswordAtTheThirdTryLogsInAPlainUserWithTheirCodes)
{
    TfrmDlgSenha dlg;
    const int r = executa(dlg, [&] {
        tenta(dlg, QStringLiteral("OPERADOR"), QStringLiteral("x"));
        tenta(dlg, QStringLiteral("OPERADOR"), QStringLiteral("y"));
        tenta(dlg, QStringLiteral("OPERADOR"), QStringLiteral("senha22"));
    });
    EXPECT_EQ(r, mrOk);
    EXPECT_TRUE(dlg.LoginEfetuado());
    EXPECT_EQ(avisos.size(), 2);
    EXPECT_FALSE(dmMain->EhAdministrador());

    // The menu rights of this user: only the guarded items whose code the
    // user may run stay enabled.
    TfrmMainVolk janela;
    // The user was stored with the code 1001000 alone, so 3001000 is a guarded item they lack,
    // while mnuSobreSair must stay enabled for everyone.
    QAction *permitido = janela.ItemFuncao(1001000);
    QAction *negado = janela.ItemFuncao(3001000);
    QAction *livre = janela.ItemMenu(QStringLiteral("mnuSobreSair"));
    ASSERT_TRUE(permitido && negado && livre);
    janela.AplicaPermissoes();
    EXPECT_TRUE(permitido->isEnabled());
    EXPECT_FALSE(negado->isEnabled());
    EXPECT_TRUE(livre->isEnabled());
}

TEST_F(Login, EscClosesTheDialogAsCancelledAtAnyMoment)
{
    // Covers 0, 1 and 2 refused tries before Esc. The key goes to the password edit even when the
    // focus is still on the name.
    for (int antes = 0; antes < 3; ++antes) {
        SCOPED_TRACE(antes);
        TfrmDlgSenha dlg;
        const int r = executa(dlg, [&] {
            for (int i = 0; i < antes; ++i)
                tenta(dlg, QStringLiteral("ADMIN"), QStringLiteral("errada"));
            QTest::keyClick(dlg.edtSenha, Qt::Key_Escape);
        });
        EXPECT_EQ(r, mrCancel);
        EXPECT_FALSE(dlg.LoginEfetuado());
    }
}

TEST_F(Login, EveryPressOfOkRestartsTheProgressTexts)
{
    TfrmDlgSenha dlg;
    // The refused check empties the label and the texts start over from
    // the first step. The events the refusal lets through may already have
    // run the restarted 50 ms step when the machine is slow: then the first
    // text stands, with its own interval.
    auto recomecou = [&dlg] {
        const QString texto = dlg.lblVerificando->text();
        if (texto.isEmpty())
            EXPECT_EQ(dlg.Timer1->interval(), 50);
        else {
            EXPECT_EQ(texto, "Verificando usuário e senha...");
            EXPECT_EQ(dlg.Timer1->interval(), 10000);
        }
    };
    executa(dlg, [&] {
        tenta(dlg, QStringLiteral("ADMIN"), QStringLiteral("errada"));
        EXPECT_TRUE(dlg.lblVerificando->isVisible());
        recomecou();
        EXPECT_TRUE(dlg.Timer1->isActive());
        // 200 ms is four times the 50 ms first step and far less than the 10000 ms that follow, so
        // exactly the first text should be showing.
        QTest::qWait(200);
        EXPECT_EQ(dlg.lblVerificando->text(), "Verificando usuário e senha...");
        EXPECT_EQ(dlg.Timer1->interval(), 10000);
        // The timer now stands at 10000 ms. The second refusal must bring it back to the 50 ms
        // step, or the texts would not start over.
        tenta(dlg, QStringLiteral("ADMIN"), QStringLiteral("errada"));
        recomecou();
        QTest::qWait(200);
        EXPECT_EQ(dlg.lblVerificando->text(), "Verificando usuário e senha...");
    });
    EXPECT_FALSE(dlg.Timer1->isActive()); // stopped when the dialog closed
}

TEST_F(Login, TheEditsAreEmptiedWhenTheDialogShowsNotWhenTheUserComesBackToIt)
{
    TfrmDlgSenha dlg;
    // Filled in before the dialog shows, so that finding the edits empty proves the showing
    // cleared them.
    dlg.edtNmUsuario->setText(QStringLiteral("ANTIGO"));
    dlg.edtSenha->setText(QStringLiteral("antiga"));
    QWidget outroPrograma;
    outroPrograma.setWindowTitle(QStringLiteral("outro programa"));
    outroPrograma.resize(200, 100);
    executa(dlg, [&] {
        // Shown: empty, the focus on the user name.
        EXPECT_EQ(dlg.edtNmUsuario->text(), "");
        EXPECT_EQ(dlg.edtSenha->text(), "");
        EXPECT_EQ(QApplication::focusWidget(), dlg.edtNmUsuario);
        QTest::keyClicks(dlg.edtNmUsuario, QStringLiteral("admin"));
        dlg.edtSenha->setFocus();
        QTest::keyClicks(dlg.edtSenha, QStringLiteral("Segr"));

        // The user switches to another window and back.
        outroPrograma.show();
        outroPrograma.activateWindow();
        // A failed ASSERT leaves only this lambda; executa then closes the dialog with -1, so the
        // test still ends.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&outroPrograma));
        EXPECT_FALSE(dlg.isActiveWindow());
        dlg.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        EXPECT_EQ(dlg.edtNmUsuario->text(), "ADMIN");
        EXPECT_EQ(dlg.edtSenha->text(), "Segr");
        EXPECT_EQ(QApplication::focusWidget(), dlg.edtSenha);
        // "Segr" typed before the switch plus "edo1" typed now make "Segredo1". The login succeeds
        // only if the first half was kept.
        QTest::keyClicks(dlg.edtSenha, QStringLiteral("edo1"));
        QTest::keyClick(dlg.edtSenha, Qt::Key_Return);
    });
    EXPECT_TRUE(dlg.LoginEfetuado());
    EXPECT_TRUE(avisos.isEmpty());

    // Shown again (the change of user): empty again.
    dlg.edtNmUsuario->setText(QStringLiteral("OPERADOR"));
    executa(dlg, [&] {
        EXPECT_EQ(dlg.edtNmUsuario->text(), "");
        EXPECT_EQ(dlg.edtSenha->text(), "");
        EXPECT_EQ(QApplication::focusWidget(), dlg.edtNmUsuario);
    });
}
