#include "uMainVolk.h"
#include "uMainVolkRelatorios.h"

#include "uBasesWeb.h"
#include "uDlgPadrao.h"
#include "uDlgSelVar.h"
#include "uDlgSenha.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uFabricaJanelas.h"
#include "uFuncoes.h"
#include "uThrd.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QColor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariant>

TfrmMainVolk *frmMainVolk = nullptr;

namespace {

const char kTag[] = "Tag";

TfrmMainVolk::TEncerraPrograma &EncerraProgramaTeste()
{
    static TfrmMainVolk::TEncerraPrograma encerra;
    return encerra;
}

} // namespace

TfrmMainVolk::TfrmMainVolk(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMainVolk"));
    setWindowTitle(QStringLiteral("ZARVO - Sistema de TESSARIN"));
    setProperty(kTag, 0);
    // Maximised; where no window manager maximises it, the screen's
    // available area.
    if (const QScreen *tela = QGuiApplication::primaryScreen())
        setGeometry(tela->availableGeometry());
    else
        resize(1024, 700);
    setWindowState(Qt::WindowMaximized);
    // The keys of the controls pass here first (eventFilter). The other
    // application-wide filters come with the skin (skins/uSkin.cpp): the
    // mouse wheel that leaves a combo nobody clicked alone, and the keyboard
    // that follows the windows as they open and close, which keeps an
    // editor's keys (its Esc) away from this window's exit question.
    qApp->installEventFilter(this);
    RegistraJanelasShell();
    MontaJanela();
    MontaMenu();
    FormCreate();
}

TfrmMainVolk::~TfrmMainVolk()
{
    // FormDestroy: a probe still running ends first (its answer is no
    // longer wanted); the lookup dialogs go with the window (they are its
    // children).
    TThrd::AguardaTermino();
    qApp->removeEventFilter(this);
    if (frmDlgSelVar == m_selVar)
        frmDlgSelVar = nullptr;
    if (frmMainVolk == this)
        frmMainVolk = nullptr;
}

// --- Building the window ---

void TfrmMainVolk::MontaJanela()
{
    suiMainMenu1 = new QMenuBar(this);
    suiMainMenu1->setObjectName(QStringLiteral("suiMainMenu1"));
    setMenuBar(suiMainMenu1);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    addToolBar(Qt::TopToolBarArea, ToolBar1);
    auto novoBotao = [this](const QString &nome, const QString &texto) {
        auto *botao = new QToolButton(ToolBar1);
        botao->setObjectName(nome);
        botao->setText(texto);
        botao->setToolTip(texto);
        botao->setAutoRaise(true);
        ToolBar1->addWidget(botao);
        return botao;
    };
    toolBtnConsist = novoBotao(QStringLiteral("toolBtnConsist"), QStringLiteral("Consistência"));
    toolBtnBackup = novoBotao(QStringLiteral("toolBtnBackup"), QStringLiteral("Backup"));
    ToolButton4 = novoBotao(QStringLiteral("ToolButton4"), QStringLiteral("Sair"));
    connect(toolBtnConsist, &QToolButton::clicked, this, [this] { mnuitemCadEstabClick(toolBtnConsist); });
    connect(toolBtnBackup, &QToolButton::clicked, this, [this] { mnuitemCadEstabClick(toolBtnBackup); });
    connect(ToolButton4, &QToolButton::clicked, this, [this] { close(); });

    auto *centro = new QWidget(this);
    centro->setObjectName(QStringLiteral("paFundo"));
    auto *layout = new QVBoxLayout(centro);
    auto *paCompetencia = new QWidget(centro);
    paCompetencia->setObjectName(QStringLiteral("paCompetencia"));
    auto *linha = new QHBoxLayout(paCompetencia);
    lblTituloCompetencia = new QLabel(QStringLiteral("Competência Vigente:"), paCompetencia);
    lblTituloCompetencia->setObjectName(QStringLiteral("lblTituloCompetencia"));
    lblInfoCompetencia = new QLabel(paCompetencia);
    lblInfoCompetencia->setObjectName(QStringLiteral("lblInfoCompetencia"));
    // The competence in large type, over the skin's common size.
    lblTituloCompetencia->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold;"));
    lblInfoCompetencia->setStyleSheet(QStringLiteral("font-size: 28pt; font-weight: bold;"));
    linha->addStretch(1);
    linha->addWidget(lblTituloCompetencia);
    linha->addWidget(lblInfoCompetencia);
    linha->addStretch(1);
    layout->addWidget(paCompetencia);
    layout->addStretch(1);
    lblDescompactacao = new QLabel(centro);
    lblDescompactacao->setObjectName(QStringLiteral("lblDescompactacao"));
    lblDescompactacao->setAlignment(Qt::AlignCenter);
    lblDescompactacao->hide();
    layout->addWidget(lblDescompactacao);
    layout->addStretch(1);
    setCentralWidget(centro);

    // The news indicator floats over the centre, above the competence.
    PnlNoticias = new QPushButton(QStringLiteral("Informe VOLK"), centro);
    PnlNoticias->setObjectName(QStringLiteral("PnlNoticias"));
    PnlNoticias->setFixedSize(128, 32);
    PnlNoticias->hide();
    connect(PnlNoticias, &QPushButton::clicked, this, [this] { PnlNoticiasClick(); });

    suiStatusBar1 = new QStatusBar(this);
    suiStatusBar1->setObjectName(QStringLiteral("suiStatusBar1"));
    suiStatusBar1->setSizeGripEnabled(false);
    for (int i = 0; i < 3; ++i) {
        m_painel[i] = new QLabel(suiStatusBar1);
        m_painel[i]->setObjectName(QStringLiteral("suiStatusBar1Painel%1").arg(i + 1));
    }
    m_painel[0]->setMinimumWidth(200);
    m_painel[1]->setAlignment(Qt::AlignCenter);
    m_painel[2]->setMinimumWidth(200);
    m_painel[2]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    suiStatusBar1->addWidget(m_painel[0]);
    // The title takes the width the other two leave.
    suiStatusBar1->addWidget(m_painel[1], 1);
    suiStatusBar1->addPermanentWidget(m_painel[2]);
    setStatusBar(suiStatusBar1);

    TmrNoticiasVOLK = new QTimer(this);
    TmrNoticiasVOLK->setObjectName(QStringLiteral("TmrNoticiasVOLK"));
    TmrNoticiasVOLK->setInterval(300000);
    connect(TmrNoticiasVOLK, &QTimer::timeout, this, [this] { TmrNoticiasVOLKTimer(); });
}

QAction *TfrmMainVolk::NovoItem(QMenu *menu, const QString &nome, const QString &texto, bool oculto)
{
    QAction *item = menu->addAction(texto);
    item->setObjectName(nome);
    item->setVisible(!oculto);
    return item;
}

QMenu *TfrmMainVolk::NovoSubmenu(QMenu *menu, const QString &nome, const QString &texto)
{
    QMenu *submenu = menu ? menu->addMenu(texto) : suiMainMenu1->addMenu(texto);
    submenu->setObjectName(nome);
    submenu->menuAction()->setObjectName(nome);
    return submenu;
}

QString TfrmMainVolk::PainelStatus(int painel) const
{
    return painel >= 0 && painel < 3 ? m_painel[painel]->text() : QString();
}

void TfrmMainVolk::DefinePainelStatus(int painel, const QString &texto)
{
    if (painel >= 0 && painel < 3)
        m_painel[painel]->setText(texto);
}

QAction *TfrmMainVolk::ItemMenu(const QString &nome) const
{
    for (QAction *item : suiMainMenu1->findChildren<QAction *>()) {
        if (item->objectName() == nome)
            return item;
    }
    return nullptr;
}

QList<QAction *> TfrmMainVolk::ItensComFuncao() const
{
    QList<QAction *> itens;
    // Depth first, in menu order.
    std::function<void(const QList<QAction *> &)> percorre = [&](const QList<QAction *> &acoes) {
        for (QAction *item : acoes) {
            if (item->property(kTag).toInt() > 0)
                itens.append(item);
            if (QMenu *submenu = item->menu())
                percorre(submenu->actions());
        }
    };
    percorre(suiMainMenu1->actions());
    return itens;
}

QAction *TfrmMainVolk::ItemFuncao(int codigo) const
{
    for (QAction *item : ItensComFuncao()) {
        if (item->property(kTag).toInt() == codigo)
            return item;
    }
    return nullptr;
}

// --- Lifecycle ---

void TfrmMainVolk::FormCreate()
{
    try {
        // The system-wide warning beep that the system switches off here has
        // no counterpart on this platform.
        // The one lookup dialog of the system lives as long as the window.
        m_selVar = new TfrmDlgSelVar(this);
        frmDlgSelVar = m_selVar;
        m_pastaTemporaria = PastaTemporaria();
        DefineCodigosFuncao();
        if (dmMain)
            dmMain->DefineDadosAlterados(false);
    } catch (...) {
        MensagemPadrao(TfrmDlgPadrao::MsgErro, QStringLiteral("Erro ao iniciar execução do sistema."));
        EncerraPrograma();
        return;
    }
    m_primeiraAtivacao = true;
    m_verificacaoWeb = false;
    m_reinicio = false;
    // The menus come alive on the first activation.
    HabilitaMenus(false);
    // The catalogue of the web reference bases for the manager's state.
    QString uf;
    if (dmConsultas)
        dmConsultas->RetornaUfGestor(uf);
    MontaBasesWeb(uf);
    AtualizaCompetencia();
    DefineCorNoticias(QColor(218, 228, 246));
    // The first reachability probe; the news timer starts at its end, so
    // with web access off there are none in this run.
    if (dmMain && dmMain->AcessoWebHabilitado())
        IniciaSondagem();
}

void TfrmMainVolk::AtualizaCompetencia()
{
    QString competencia;
    if (dmConsultas)
        dmConsultas->BuscaCompetenciaAtual(true, competencia);
    lblInfoCompetencia->setText(competencia);
}

void TfrmMainVolk::HabilitaMenus(bool habilita)
{
    for (QAction *menu : suiMainMenu1->actions())
        menu->setEnabled(habilita);
}

void TfrmMainVolk::changeEvent(QEvent *e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TfrmMainVolk::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    // The first showing asks to be the active window, also where no window
    // manager hands the activation over.
    if (m_primeiraAtivacao)
        activateWindow();
}

void TfrmMainVolk::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    // The news panel stays centred, just below the competence.
    const QWidget *competencia = lblInfoCompetencia->parentWidget();
    PnlNoticias->move(width() / 2 - 64, competencia->geometry().bottom() + 8);
}

namespace {

// The keys the main window answers itself, whichever control has the focus.
bool TeclaDaJanela(const QKeyEvent *e)
{
    return (e->key() == Qt::Key_F1 && e->modifiers() == Qt::ControlModifier)
           || (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier);
}

} // namespace

void TfrmMainVolk::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::ControlModifier) {
        TrocaUsuario();
        return;
    }
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

bool TfrmMainVolk::eventFilter(QObject *obj, QEvent *e)
{
    // Application-wide, but only for this window's own controls: the keys
    // of an editor or dialog in front are theirs (the skin's keyboard
    // filter, skins/uSkin.cpp, puts the keyboard on them as they open).
    // The window sees its keys before its controls do. A menu closed with
    // Esc leaves the menu bar holding the focus in its keyboard mode, where
    // it would take the next Esc (and one more per submenu) for itself and
    // the exit question would never come.
    if (e->type() == QEvent::KeyPress && obj != this && obj->isWidgetType()
        && static_cast<QWidget *>(obj)->window() == this) {
        auto *tecla = static_cast<QKeyEvent *>(e);
        if (TeclaDaJanela(tecla)) {
            // The menu bar first leaves its keyboard mode, giving the focus
            // back to where it was.
            if (qobject_cast<QMenuBar *>(obj) && tecla->key() == Qt::Key_Escape)
                obj->event(e);
            keyPressEvent(tecla);
            return true;
        }
    }
    return QMainWindow::eventFilter(obj, e);
}

void TfrmMainVolk::closeEvent(QCloseEvent *e)
{
    // A window the user never saw (the start's clean-up) closes without
    // asking.
    if (!m_fechando && isVisible() && !ConfirmaSaida()) {
        e->ignore();
        return;
    }
    QMainWindow::closeEvent(e);
}

bool TfrmMainVolk::ConfirmaSaida()
{
    return MensagemPadrao(TfrmDlgPadrao::MsgPergunta, QStringLiteral("Confirma saída ?")) == mrOk;
}

void TfrmMainVolk::DefineEncerraPrograma(TEncerraPrograma encerra)
{
    EncerraProgramaTeste() = std::move(encerra);
}

void TfrmMainVolk::EncerraPrograma()
{
    if (EncerraProgramaTeste()) {
        EncerraProgramaTeste()();
        return;
    }
    // Closing the main window ends the message loop of the start, which
    // frees the windows and modules.
    m_fechando = true;
    close();
    QCoreApplication::exit(0);
}

int TfrmMainVolk::MensagemPadrao(int Tipo, const QString &Texto)
{
    return TfrmDlgPadrao::MensagemPadrao(Tipo, Texto);
}

bool TfrmMainVolk::CompetenciaMinimaAtingida()
{
    QString competencia;
    if (dmConsultas)
        dmConsultas->BuscaCompetenciaAtual(false, competencia);
    competencia.remove(QLatin1Char('/'));
    return competencia.trimmed().toInt() >= 200801;
}

void TfrmMainVolk::AtualizaBarraStatus()
{
    QString usuario = dmMain ? dmMain->RetornaUsuario() : QString();
    if (dmMain && dmMain->EhAdministrador())
        usuario += QStringLiteral(" - Administrador");
    DefinePainelStatus(0, QStringLiteral("Usuário: ") + usuario);
    DefinePainelStatus(1, QStringLiteral("QZ / VUJ - GOLVEN"));
    const bool servidor = dmMain && dmMain->EhServidor();
    DefinePainelStatus(2, (servidor ? QStringLiteral("Máquina (S) : ") : QStringLiteral("Máquina (E) : "))
                              + ChaveEstacao(QStringLiteral("C")) + QStringLiteral("      "));
}

void TfrmMainVolk::TrocaUsuario()
{
    bool ok = false;
    try {
        TfrmDlgSenha senha(this);
        senha.DefineModo(TfrmDlgSenha::ModoLogin);
        ok = senha.exec() == mrOk && senha.LoginEfetuado();
    } catch (...) {
        ok = false;
    }
    if (ok)
        AtualizaBarraStatus();
    else
        EncerraPrograma();
}

// --- Rights ---

void TfrmMainVolk::AplicaPermissoes()
{
    if (!dmMain || dmMain->EhAdministrador())
        return;
    // The codes whose items follow the user's right, besides the report
    // submenus whose rights the report table gives; the items not named
    // here stay enabled for every user.
    static const int kGuardados[] = {
        1001000, 1003000, 1002000, 1001100, 1001116, 3004000, 3003000, 3001000,
        3001010, 3002000, 5001400, 5001500, 5001600, 5001700, 1001390, 4003000, 1001410, 1001450, 1001380,
        4001000, 4002000, 1003016, 1001370, 6000100, 6000200, 6000300, 7000200, 5000600, 7000100, 6000500,
        6000400, 6000410, 5000500, 5001000, 5001100, 5000200, 5000300,
    };
    for (QAction *item : ItensComFuncao()) {
        const int codigo = item->property(kTag).toInt();
        int direito = DireitoDeRelatorios(codigo) ? codigo : 0;
        for (int guardado : kGuardados) {
            if (guardado == codigo)
                direito = codigo;
        }
        // The twelve national reference files follow one right.
        if (!direito && DireitoDoItem(codigo) == 5001200)
            direito = 5001200;
        if (direito)
            item->setEnabled(dmMain->TemAcesso(direito));
    }
}
