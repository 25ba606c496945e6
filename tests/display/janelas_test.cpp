// The program's windows on a laptop's screen with no window manager (the
// README's xvfb-run, kiosks, remote desktops): the program started as users
// start it, every editor of the main window opened through its function
// code and closed with its Sair while its activation is still being
// delivered, and the size and place of every window it opens against the
// 1366x768 screen.
#include "StartFixture.h"

#include "uDlgPadrao.h"
#include "uMainPadrao.h"
#include "uMainVolk.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

const QRect kTela(0, 0, 1366, 768);
// Room for a window manager's title bar above a window.
constexpr int kBarraTitulo = 32;

// The smallest client size a window can take.
QSize Minimo(const QWidget *w)
{
    return w->minimumSize().expandedTo(w->minimumSizeHint());
}

// What a window must keep to on the screen: its smallest size fits it
// (title bar included) and it lies inside it.
void CabeNaTela(const QWidget *w)
{
    SCOPED_TRACE(w->objectName().toStdString());
    const QSize minimo = Minimo(w);
    EXPECT_LE(minimo.width(), kTela.width()) << minimo.width() << "x" << minimo.height();
    EXPECT_LE(minimo.height(), kTela.height() - kBarraTitulo) << minimo.width() << "x" << minimo.height();
    EXPECT_TRUE(kTela.contains(w->frameGeometry()))
        << w->frameGeometry().x() << "," << w->frameGeometry().y() << " " << w->frameGeometry().width() << "x"
        << w->frameGeometry().height();
}

// Clicks the Sair of the editor named `janela` the moment its activation
// reaches it, as a click the user made while the window was coming up:
// the click waits in the queue and runs in the first event loop that turns.
class SairNaAtivacao : public QObject {
public:
    explicit SairNaAtivacao(const QString &janela) : m_janela(janela) { qApp->installEventFilter(this); }
    ~SairNaAtivacao() override { qApp->removeEventFilter(this); }
    bool ativado = false;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::WindowActivate || ativado)
            return false;
        auto *editor = qobject_cast<TfrmPadrao *>(o);
        if (!editor || !editor->isWindow() || editor->objectName() != m_janela)
            return false;
        ativado = true;
        QPointer<QToolButton> botao = editor->suiBtnSair;
        QTimer::singleShot(0, botao, [botao] { botao->click(); });
        return false;
    }

private:
    QString m_janela;
};

TfrmPadrao *EditorVisivel(const QString &nome)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<TfrmPadrao *>(w); f && f->isVisible() && f->objectName() == nome)
            return f;
    return nullptr;
}

class Tela : public InicioTest {
protected:
    void SetUp() override
    {
        InicioTest::SetUp();
        ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb")) << "these tests need a real display";
        ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), kTela);
        m_estacao.servidor();
        GravaGestor(m_estacao.volk(), QStringLiteral("355030"), QStringLiteral("SAO PAULO"));
        GravaUsuarios(m_estacao, {{QStringLiteral("ADMIN"), QStringLiteral("segredo1"), true, {}}});
        // The professional editor opens once the national professionals'
        // base holds a row.
        // A competence from which the registry may be changed.
        Executa(m_estacao.volk(), {QStringLiteral("delete from volkhist"),
                                   QStringLiteral("insert into volkhist (competencia) values ('202604')"),
                                   QStringLiteral("insert into nprax076 (nu_crm, sg_uf_crm, no_medico, nu_cpf) "
                                                  "values ('123456', 'SP', 'JOAO CARLOS PEREIRA', '52998224725')")});
    }

    // Runs the program; `naJanela` plays the user at the main window.
    void roda(std::function<void(TfrmMainVolk &)> naJanela)
    {
        Roteiro roteiro;
        roteiro.login(QStringLiteral("ADMIN"), QStringLiteral("segredo1"));
        bool visto = false;
        roteiro.naJanelaPrincipal = [&](TfrmMainVolk &j) {
            visto = true;
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&j));
            naJanela(j);
        };
        const TResultadoInicio r = inicia(m_estacao);
        EXPECT_EQ(r.fim, TFimInicio::Encerrado);
        EXPECT_TRUE(visto);
    }

    Estacao m_estacao;
};

// Every editor of the main window: opened through its function code, it
// fits the screen and lies over the main window; a Sair clicked while its
// activation is delivered closes it (frees it, or hides the establishment
// editor, which lives for the whole run), and the program goes on with the
// main window answering.
TEST_F(Tela, EveryEditorFitsOverTheMainWindowAndItsSairDuringTheActivationLeavesTheProgramRunning)
{
    const struct {
        int funcao;
        const char *janela;
        bool global;  // the establishment editor is only hidden
        bool incluir; // its form grows in Incluir: measured there too
    } editores[] = {
        {1001000, "frmModBasico", true, false},  {1002000, "frmCadProf", false, true},
        {1001100, "frmCadEquipes", false, true}, {1003000, "frmCadMant", false, false},
        {1001116, "frmCadContratos", false, false}, {1001370, "frmCadSegmentos", false, false},
        {1001410, "frmCadAreas", false, false},  {4002000, "frmCadMapTerritorial", false, false},
        {1001380, "frmCadBanco", false, false},  {1001390, "frmCadAgencias", false, false},
        {6000100, "frmCadUsuarios", false, false},
    };
    int fechados = 0;
    roda([&](TfrmMainVolk &j) {
        for (const auto &c : editores) {
            SCOPED_TRACE(c.janela);
            mensagens.clear();
            const QString nome = QString::fromLatin1(c.janela);
            SairNaAtivacao sair(nome);
            QAction *item = j.ItemFuncao(c.funcao);
            ASSERT_NE(item, nullptr);
            j.ExecutaFuncao(item);
            QPointer<TfrmPadrao> editor = EditorVisivel(nome);
            ASSERT_FALSE(editor.isNull()) << str(textos().join(u'|'));
            // Without a window manager nothing activates it but the
            // program; where the show did not, the user's click does.
            if (!QTest::qWaitFor([&] { return sair.ativado; }, 3000) && editor) {
                editor->activateWindow();
                (void)QTest::qWaitFor([&] { return sair.ativado; }, 3000);
            }
            EXPECT_TRUE(sair.ativado);
            // Closed by the Sair, and gone unless it lives for the run.
            if (c.global) {
                EXPECT_TRUE(QTest::qWaitFor([&] { return editor && !editor->isVisible(); }, 5000));
                ASSERT_FALSE(editor.isNull());
            } else {
                EXPECT_TRUE(QTest::qWaitFor([&] { return editor.isNull(); }, 5000));
            }
            ++fechados;
            EXPECT_TRUE(j.isVisible());
        }
        // The main window answers: a command opens its editor again, which
        // lies over it at the screen's size; Incluir does not make the
        // form taller than the screen.
        for (const auto &c : editores) {
            SCOPED_TRACE(c.janela);
            j.ExecutaFuncao(j.ItemFuncao(c.funcao));
            QPointer<TfrmPadrao> editor = EditorVisivel(QString::fromLatin1(c.janela));
            ASSERT_FALSE(editor.isNull());
            ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
            CabeNaTela(editor);
            EXPECT_TRUE(j.frameGeometry().contains(editor->frameGeometry()));
            EXPECT_EQ(editor->frameGeometry(), j.frameGeometry());
            if (c.incluir) {
                editor->suiBtnInc->click();
                EXPECT_TRUE(editor->suiBtnGravar->isVisible());
                CabeNaTela(editor);
                // Gravar and Cancelar stay on the screen.
                const QRect gravar(editor->suiBtnGravar->mapToGlobal(QPoint(0, 0)), editor->suiBtnGravar->size());
                EXPECT_TRUE(kTela.contains(gravar));
            }
            editor->suiBtnSair->click();
            EXPECT_TRUE(QTest::qWaitFor([&] { return editor.isNull() || !editor->isVisible(); }, 5000));
        }
    });
    EXPECT_EQ(fechados, int(std::size(editores)));
}

// A modal window that the main window opens is measured as it shows and
// then closed.
struct Medida {
    QString nome;
    QRect quadro;
    QSize minimo;
};

Medida MedeModal(const std::function<void()> &abre)
{
    Medida m;
    QTimer vigia;
    vigia.setInterval(20);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || !modal->windowHandle() || !modal->windowHandle()->isExposed())
            return;
        if (m.nome.isEmpty()) {
            m.nome = modal->objectName();
            m.quadro = modal->frameGeometry();
            m.minimo = Minimo(modal);
        }
        if (auto *d = qobject_cast<QDialog *>(modal))
            d->done(QDialog::Rejected);
        else
            modal->close();
    });
    vigia.start();
    abre();
    vigia.stop();
    return m;
}

// The dialogs of the main window's commands and the start-up messages fit
// the screen (the messages' designed 922x772 scrolls) and lie over the main
// window.
TEST_F(Tela, TheMainWindowsDialogsFitTheScreenOverIt)
{
    const struct {
        int funcao; // 0: the start-up messages of the Documentos menu
        const char *janela;
    } dialogos[] = {
        {0, "frmDlgMensagensIniciais"},
        {4003000, "frmDlgCfgEstacao"},
        {4001000, "frmDlgCadGestor"},
        {5001600, "frmDlgLeituraTXT"},
        {7000200, "frmDlgAtivaEstab"},
        {1001450, "frmTransfSegmentoEquipe"},
    };
    roda([&](TfrmMainVolk &j) {
        CabeNaTela(&j);
        for (const auto &c : dialogos) {
            SCOPED_TRACE(c.janela);
            mensagens.clear();
            const Medida m = MedeModal([&] {
                if (c.funcao == 0)
                    j.MostraMensagensIniciais();
                else
                    j.ExecutaFuncao(j.ItemFuncao(c.funcao));
            });
            ASSERT_EQ(m.nome, QString::fromLatin1(c.janela)) << str(textos().join(u'|'));
            EXPECT_LE(m.minimo.height(), kTela.height() - kBarraTitulo) << m.minimo.height();
            EXPECT_LE(m.minimo.width(), kTela.width());
            EXPECT_TRUE(kTela.contains(m.quadro)) << m.quadro.y() << " " << m.quadro.height();
            EXPECT_TRUE(j.frameGeometry().contains(m.quadro));
        }
    });
}

// A message box lies in the middle of the window it speaks for, not at the
// top-left corner of the screen, and inside the screen when that window is
// near an edge.
TEST_F(Tela, AMessageBoxOpensCentredOnItsOwnerWindowInsideTheScreen)
{
    TfrmDlgPadrao::DefineManipuladorMensagem({});
    const QRect donas[] = {QRect(100, 120, 600, 400), QRect(900, 500, 400, 200), QRect(1200, 650, 300, 200)};
    for (const QRect &r : donas) {
        QWidget dona;
        dona.setObjectName(QStringLiteral("dona"));
        dona.setGeometry(r);
        dona.show();
        dona.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dona));
        QRect caixa;
        QTimer::singleShot(0, [&] {
            (void)QTest::qWaitFor([&] {
                auto *m = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                return m && m->windowHandle() && m->windowHandle()->isExposed();
            });
            if (auto *m = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                caixa = m->frameGeometry();
                m->buttons().first()->click();
            }
        });
        TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgAviso, QStringLiteral("ATENÇÃO : \rTexto da mensagem"));
        ASSERT_FALSE(caixa.isEmpty());
        EXPECT_TRUE(kTela.contains(caixa));
        // Centred on the owner, moved inside the screen where it would stick out.
        const QRect dentro = r & kTela;
        QPoint canto = dentro.center() - QPoint(caixa.width() / 2, caixa.height() / 2);
        canto.setX(qBound(0, canto.x(), kTela.width() - caixa.width()));
        canto.setY(qBound(0, canto.y(), kTela.height() - caixa.height()));
        EXPECT_LE((caixa.topLeft() - canto).manhattanLength(), 4);
        EXPECT_NE(caixa.topLeft(), QPoint(0, 0));
    }
}

// The window where the keys go: the one holding the focus.
QWidget *ComTeclado()
{
    QWidget *foco = QApplication::focusWidget();
    return foco ? foco->window() : nullptr;
}

std::string Ativa()
{
    QWidget *w = QApplication::activeWindow();
    return w ? w->objectName().toStdString() : std::string("no window");
}

// With no window manager nothing but the program moves the keyboard: every
// editor of the menu takes it as it opens (Esc there is the editor's, not
// the main window's exit question; Alt+I reaches a fresh Bancos) and gives
// it back to the main window as it closes; a dialog and a look-up do the
// same for the window they came from.
TEST_F(Tela, EveryEditorTakesTheKeyboardAsItOpensAndGivesItBackAsItCloses)
{
    const struct {
        int funcao;
        const char *janela;
    } editores[] = {
        {1001000, "frmModBasico"},        {1003000, "frmCadMant"},    {1002000, "frmCadProf"},
        {1001100, "frmCadEquipes"},       {1001116, "frmCadContratos"}, {1001380, "frmCadBanco"},
        {1001390, "frmCadAgencias"},      {1001410, "frmCadAreas"},   {1001370, "frmCadSegmentos"},
        {4002000, "frmCadMapTerritorial"}, {6000100, "frmCadUsuarios"},
    };
    roda([&](TfrmMainVolk &j) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &j; }, 3000)) << Ativa();
        for (const auto &c : editores) {
            SCOPED_TRACE(c.janela);
            mensagens.clear();
            j.ExecutaFuncao(j.ItemFuncao(c.funcao));
            QPointer<TfrmPadrao> editor = EditorVisivel(QString::fromLatin1(c.janela));
            ASSERT_FALSE(editor.isNull()) << str(textos().join(u'|'));
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == editor && ComTeclado() == editor; },
                                        3000))
                << Ativa();
            ASSERT_NE(QGuiApplication::focusWindow(), nullptr);
            QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
            QTest::qWait(50);
            EXPECT_FALSE(textos().contains(QStringLiteral("Confirma saída ?"))) << str(textos().join(u'|'));
            ASSERT_TRUE(j.isVisible());
            if (QLatin1String(c.janela) == QLatin1String("frmCadBanco")) {
                QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_I, Qt::AltModifier);
                // The button's shortcut clicks it a moment later, as a
                // click shows.
                EXPECT_TRUE(QTest::qWaitFor([&] { return editor->OperacaoAtual() == 1; }, 1000));
                EXPECT_EQ(ComTeclado(), editor.data());
                // The look-up of Consultar, closed with Esc: the editor
                // has the keys again.
                QPointer<QWidget> consulta;
                QTimer::singleShot(0, [&] {
                    (void)QTest::qWaitFor([&] { return QApplication::activeModalWidget() != nullptr; }, 3000);
                    consulta = QApplication::activeModalWidget();
                    EXPECT_TRUE(QTest::qWaitFor([&] { return consulta && QApplication::activeWindow() == consulta; },
                                                3000))
                        << Ativa();
                    if (QGuiApplication::focusWindow())
                        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
                    else if (consulta)
                        consulta->close();
                });
                QTest::mouseClick(editor->suiBtnCon, Qt::LeftButton);
                EXPECT_FALSE(consulta.isNull());
                EXPECT_TRUE(QTest::qWaitFor(
                    [&] { return QApplication::activeWindow() == editor && ComTeclado() == editor; }, 3000))
                    << Ativa();
            }
            if (editor && editor->isVisible())
                QTest::mouseClick(editor->suiBtnSair, Qt::LeftButton);
            EXPECT_TRUE(QTest::qWaitFor([&] { return editor.isNull() || !editor->isVisible(); }, 5000));
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &j && ComTeclado() == &j; }, 3000))
                << Ativa();
        }
        // A dialog of the menu (Ambiente de Trabalho) has the keys while it
        // shows; closed with Esc, the main window has them again.
        QString vista;
        QTimer::singleShot(0, [&] {
            (void)QTest::qWaitFor([&] { return QApplication::activeModalWidget() != nullptr; }, 3000);
            QWidget *d = QApplication::activeModalWidget();
            (void)QTest::qWaitFor([&] { return d && QApplication::activeWindow() == d; }, 3000);
            vista = QString::fromStdString(Ativa());
            if (QGuiApplication::focusWindow())
                QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
            else if (d)
                d->close();
        });
        j.ExecutaFuncao(j.ItemFuncao(4003000));
        EXPECT_EQ(vista, QStringLiteral("frmDlgCfgEstacao"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &j && ComTeclado() == &j; }, 3000))
            << Ativa();
    });
}

} // namespace
