#include "uMainPadrao.h"

#include "uComponentes.h"
#include "uDlgPadrao.h"
#include "uDlgSelVar.h"
#include "uDmMain.h"
#include "uFormularios.h"
#include "uSkin.h"
#include "uTipos.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const char kPropriedadeTag[] = "Tag";

// The establishment editor's function code: its deletion question differs.
constexpr int kTagEstabelecimento = 1001000;
// The team editor's: its status texts are feminine.
constexpr int kTagEquipes = 1001100;

// The light beige of the forms, the blank status panel.
const QColor kCorForm(239, 235, 222);

// Controls whose inner widgets (the line edit of a date edit or combo box,
// the buttons of a radio group, the editors of a grid) are parts of one
// control, not controls of the form: the walks stop at them.
bool Composto(const QWidget *w)
{
    return qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QComboBox *>(w)
        || qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QTextEdit *>(w)
        || qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const TRadioGroup *>(w)
        || qobject_cast<const TCheckGroup *>(w) || qobject_cast<const QLineEdit *>(w);
}

// Every control of the form, in creation order, parts of a control aside;
// windows of their own (dialogs the form made) are not the form's controls.
template <class F>
void PercorreControles(QWidget *raiz, F &&f)
{
    for (QObject *o : raiz->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->isWindow())
            continue;
        f(w);
        if (!Composto(w))
            PercorreControles(w, f);
    }
}

// The editors in the order they were last activated, the latest last.
QList<QPointer<TfrmPadrao>> &Ativados()
{
    static QList<QPointer<TfrmPadrao>> lista;
    return lista;
}

} // namespace

TfrmPadrao::TfrmPadrao(QWidget *parent) : QWidget(parent, Qt::Window)
{
    MontaTela();
    FormCreate();
    // Closing, the editor hands the keyboard on itself (DevolveFrente).
    DevolveTecladoSozinha(this);
}

TfrmPadrao::~TfrmPadrao()
{
    // FormDestroy: the working lists go with the members.
    if (m_filtroInstalado && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

void TfrmPadrao::MontaTela()
{
    setObjectName(QStringLiteral("frmPadrao"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    paToolbar = new QWidget(this);
    paToolbar->setObjectName(QStringLiteral("paToolbar"));
    auto *barra = new QHBoxLayout(paToolbar);
    barra->setContentsMargins(4, 4, 4, 4);
    auto botao = [this, barra](const char *nome, const QString &texto) {
        auto *b = new QToolButton(paToolbar);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(texto);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setFocusPolicy(Qt::NoFocus);
        barra->addWidget(b);
        return b;
    };
    suiBtnInc = botao("suiBtnInc", QStringLiteral("&Incluir"));
    suiBtnAlt = botao("suiBtnAlt", QStringLiteral("&Alterar"));
    suiBtnExc = botao("suiBtnExc", QStringLiteral("Excluir"));
    suiBtnVisRl = botao("suiBtnVisRl", QStringLiteral("Imprimir"));
    suiBtnCon = botao("suiBtnCon", QStringLiteral("Consultar"));
    toolBtnAux1 = botao("toolBtnAux1", QString());
    toolBtnAux2 = botao("toolBtnAux2", QString());
    toolBtnAux3 = botao("toolBtnAux3", QString());
    toolBtnAux4 = botao("toolBtnAux4", QString());
    toolBtnAux5 = botao("toolBtnAux5", QString());
    for (QToolButton *b : {toolBtnAux1, toolBtnAux2, toolBtnAux3, toolBtnAux4, toolBtnAux5})
        b->setVisible(false);
    suiBtnSair = botao("suiBtnSair", QStringLiteral("Sair"));
    barra->addStretch(1);

    paInfoConsist = new QWidget(paToolbar);
    paInfoConsist->setObjectName(QStringLiteral("paInfoConsist"));
    auto *info = new QHBoxLayout(paInfoConsist);
    info->setContentsMargins(0, 0, 0, 0);
    grbInfoStatus = new QGroupBox(QStringLiteral("Status"), paInfoConsist);
    grbInfoStatus->setObjectName(QStringLiteral("grbInfoStatus"));
    auto *status = new QVBoxLayout(grbInfoStatus);
    paStatusMov = new QLabel(grbInfoStatus);
    paStatusMov->setObjectName(QStringLiteral("paStatusMov"));
    paStatusMov->setAlignment(Qt::AlignCenter);
    paStatusMov->setMinimumWidth(150);
    paStatusMov->setAutoFillBackground(true);
    status->addWidget(paStatusMov);
    info->addWidget(grbInfoStatus);
    barra->addWidget(paInfoConsist);
    paInfoConsist->setVisible(false);
    layout->addWidget(paToolbar);

    // A form taller than the screen (a laptop's 768 lines) scrolls between
    // the toolbar and Gravar/Cancelar, which stay in sight.
    m_rolagem = new QScrollArea(this);
    m_rolagem->setObjectName(QStringLiteral("scrollCliente"));
    m_rolagem->setWidgetResizable(true);
    m_rolagem->setFrameShape(QFrame::NoFrame);
    paCliente = new QWidget(m_rolagem);
    paCliente->setObjectName(QStringLiteral("paCliente"));
    m_rolagem->setWidget(paCliente);
    layout->addWidget(m_rolagem, 1);

    paBtns = new QWidget(this);
    paBtns->setObjectName(QStringLiteral("paBtns"));
    auto *btns = new QHBoxLayout(paBtns);
    btns->addStretch(1);
    suiBtnGravar = new QPushButton(QStringLiteral("&Gravar"), paBtns);
    suiBtnGravar->setObjectName(QStringLiteral("suiBtnGravar"));
    suiBtnCancelar = new QPushButton(QStringLiteral("&Cancelar"), paBtns);
    suiBtnCancelar->setObjectName(QStringLiteral("suiBtnCancelar"));
    btns->addWidget(suiBtnGravar);
    btns->addWidget(suiBtnCancelar);
    btns->addStretch(1);
    layout->addWidget(paBtns);
    paBtns->setVisible(false);

    for (QToolButton *b : {suiBtnInc, suiBtnAlt, suiBtnExc, suiBtnCon})
        connect(b, &QToolButton::clicked, this, [this, b] { suiBtnIncClick(b); });
    connect(suiBtnGravar, &QPushButton::clicked, this, [this] { suiBtnGravarClick(); });
    connect(suiBtnCancelar, &QPushButton::clicked, this, [this] { suiBtnCancelarClick(); });
    connect(suiBtnSair, &QToolButton::clicked, this, [this] { suiBtnSairClick(); });
}

void TfrmPadrao::FormCreate()
{
    FChave.clear();
    FDescricao.clear();
    FChaveExclusao.clear();
    FDescricaoExclusao.clear();
    FFiltro1.clear();
    FFiltro2.clear();
    FFiltro3.clear();
    FLiberaAoFechar = true;
    FFinalizaAposGravar = true;
    setAttribute(Qt::WA_DeleteOnClose, true);
    suiBtnInc->setProperty(kPropriedadeTag, 1);
    suiBtnAlt->setProperty(kPropriedadeTag, 2);
    suiBtnExc->setProperty(kPropriedadeTag, 3);
    suiBtnCon->setProperty(kPropriedadeTag, 4);
    suiBtnVisRl->setProperty(kPropriedadeTag, 6);
    FListaCodigos.clear();
    FListaNomes.clear();
}

void TfrmPadrao::DefineTag(int tag)
{
    m_tag = tag;
    setProperty(kPropriedadeTag, tag);
}

int TfrmPadrao::TagBotao(const QToolButton *botao)
{
    return botao ? botao->property(kPropriedadeTag).toInt() : 0;
}

// ---- Messages ----------------------------------------------------------------

int TfrmPadrao::MensagemPadrao(int Tipo, const QString &Texto)
{
    // Kind 4 gives "OK" (1) or "Cancelar" (2); the others have "OK" only.
    const int tipo = (Tipo >= 2 && Tipo <= 4) ? Tipo : TfrmDlgPadrao::MsgInformacao;
    return TfrmDlgPadrao::MensagemPadrao(tipo, Texto);
}

int TfrmPadrao::PerguntaSimNao(int, const QString &Texto)
{
    return TfrmDlgPadrao::PerguntaSimNao(Texto);
}

// ---- Operation state ---------------------------------------------------------

void TfrmPadrao::FinalizaOperacao()
{
    FOperacao = 0;
    LimpaCampos();
    paBtns->setVisible(false);
    HabilitaEdicao(false);
}

void TfrmPadrao::DefineLiberaAoFechar(bool Valor)
{
    FLiberaAoFechar = Valor;
    setAttribute(Qt::WA_DeleteOnClose, Valor);
}

void TfrmPadrao::RetiraChave(QString &Chave)
{
    Chave = FChave;
    FChave.clear();
    FDescricao.clear();
}

void TfrmPadrao::DefineFiltroConsulta(const QString &Filtro1, const QString &Filtro2, const QString &Filtro3)
{
    FFiltro1 = Filtro1;
    FFiltro2 = Filtro2;
    FFiltro3 = Filtro3;
}

void TfrmPadrao::MostraStatusMov(const QString &Status, const QString &Desativacao)
{
    QString historico;
    if (dmMain)
        dmMain->RetornaCompetenciaHistorico(historico);
    QColor cor = m_corStatus.isValid() ? m_corStatus : kCorForm;
    QString texto = paStatusMov->text();
    if (!historico.isEmpty()) {
        cor = Qt::black;
        texto = QStringLiteral("HISTÓRICO");
        grbInfoStatus->setTitle(QStringLiteral("Consultando"));
    } else {
        grbInfoStatus->setTitle(QStringLiteral("Status"));
        const bool feminino = m_tag == kTagEquipes;
        auto genero = [feminino](const char *masc, const char *fem) {
            return QString::fromUtf8(feminino ? fem : masc);
        };
        // Each later rule overrides an earlier one.
        if (Status == QLatin1String("1")) {
            cor = QColor(255, 0, 0);
            texto = genero("Não aprovado", "Não aprovada");
        }
        if (Status == QLatin1String("2")) {
            cor = QColor(0, 128, 0);
            texto = genero("Consistido", "Consistida");
        }
        if (Status == QLatin1String("3")) {
            cor = QColor(0, 0, 255);
            texto = genero("Exportado", "Exportada");
        }
        if (Status == QLatin1String("7")) {
            cor = QColor(128, 0, 0);
            texto = QStringLiteral("Consistindo...");
        }
        if (!Desativacao.isEmpty()) {
            cor = QColor(128, 128, 128);
            texto = genero("Desativado", "Desativada");
        }
        if (Status == QLatin1String("C")) {
            cor = QColor(128, 128, 0);
            texto = QStringLiteral("Carregando...");
        }
        if (Status == QLatin1String("G")) {
            cor = QColor(0, 128, 0);
            texto = QStringLiteral("Gravando...");
        }
        if (Status == QLatin1String("O")) {
            cor = kCorForm;
            texto.clear();
        }
    }
    m_corStatus = cor;
    paStatusMov->setText(texto);
    // The skin styles panels: the colour goes through a style sheet of the
    // panel's own, which outranks it. Setting a sheet restyles the panel, so
    // it is set only when the colour changes.
    const QString folha =
        QStringLiteral("QLabel#paStatusMov { background-color: %1; color: %2; font-weight: bold; }")
            .arg(cor.name(), cor == kCorForm ? QStringLiteral("black") : QStringLiteral("white"));
    if (paStatusMov->styleSheet() != folha)
        paStatusMov->setStyleSheet(folha);
    // Long loads and saves call this between their steps: the panel paints
    // at once. Only the panel: running the event loop here repainted the
    // whole editor (its pages and lists) at every step, which made a save
    // wait for the painting threads, and let a queued command (a Sair) run
    // in the middle of a load or a save. The rest of the window paints when
    // the step is over.
    paStatusMov->repaint();
}

// ---- Default steps -----------------------------------------------------------

void TfrmPadrao::FechaCadastro()
{
    close();
}

bool TfrmPadrao::GravaRegistro(bool)
{
    return true;
}

bool TfrmPadrao::ValidaRegistro()
{
    return true;
}

bool TfrmPadrao::PodeExcluirRegistro()
{
    return true;
}

void TfrmPadrao::AlteraRegistro()
{
    ConsultaRegistro();
}

void TfrmPadrao::ConsultaRegistro()
{
    FChave.clear();
    FDescricao.clear();
    TInfoRl selecao;
    if (frmDlgSelVar) {
        frmDlgSelVar->PreparaConsulta(m_tag);
        if (!FFiltro1.isEmpty() || !FFiltro2.isEmpty() || !FFiltro3.isEmpty())
            frmDlgSelVar->DefineFiltros(FFiltro1, FFiltro2, FFiltro3);
        if (frmDlgSelVar->exec() == mrOk)
            frmDlgSelVar->PegaSelecao(m_tag, selecao);
    }
    if (!selecao.codigo.isEmpty()) {
        FChave = selecao.codigo;
        FDescricao = selecao.nome;
    }
    if (FOperacao == 3) {
        FChaveExclusao = FChave;
        FDescricaoExclusao = FDescricao;
    }
    if (!FChave.isEmpty())
        CarregaRegistro();
    // Filters serve one lookup only.
    FFiltro1.clear();
    FFiltro2.clear();
    FFiltro3.clear();
}

void TfrmPadrao::ExcluiRegistro()
{
    FChaveExclusao.clear();
    FDescricaoExclusao.clear();
    // With the operation Excluir the lookup fills the key to delete.
    if (FChave.isEmpty())
        ConsultaRegistro();
    if (!FChaveExclusao.isEmpty() && PodeExcluirRegistro()) {
        QString pergunta;
        if (m_tag == kTagEstabelecimento)
            pergunta = QStringLiteral("ATENÇÃO : \rEste Estabelecimento será EXCLUÍDO da sua base LOCAL. \r\r"
                                      "Confirma a exclusão ? ");
        else
            pergunta = QStringLiteral("Excluir ") + FDescricaoExclusao + QStringLiteral(" ?");
        if (MensagemPadrao(4, pergunta) == 1)
            GravaRegistro(false);
    }
    FChave.clear();
    FDescricao.clear();
    FinalizaOperacao();
}

void TfrmPadrao::HabilitaEdicao(bool Valor)
{
    PercorreControles(this, [Valor](QWidget *w) {
        // The plain masked edit is its owner's to enable.
        if (qobject_cast<TMaskEdit *>(w))
            return;
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QDateEdit *>(w) || qobject_cast<QTextEdit *>(w)
            || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QComboBox *>(w)
            || qobject_cast<TRadioGroup *>(w) || qobject_cast<TStringGrid *>(w)
            || qobject_cast<QRadioButton *>(w) || qobject_cast<QCheckBox *>(w)
            || qobject_cast<TCheckGroup *>(w) || qobject_cast<QPushButton *>(w))
            w->setEnabled(Valor);
    });
}

void TfrmPadrao::IncluiRegistro()
{
    LimpaCampos();
}

void TfrmPadrao::CancelaEdicao()
{
    FChave.clear();
    FDescricao.clear();
    FListaCodigos.clear();
    FListaNomes.clear();
    FinalizaOperacao();
}

void TfrmPadrao::LimpaCampos()
{
    PercorreControles(this, [](QWidget *w) {
        // Date edits and plain masked edits keep their text; descendants
        // clear them, and lists and trees, themselves.
        if (qobject_cast<TMaskEdit *>(w))
            return;
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->clear();
        else if (auto *m = qobject_cast<QPlainTextEdit *>(w))
            m->clear();
        else if (auto *t = qobject_cast<QTextEdit *>(w))
            t->clear();
        else if (auto *c = qobject_cast<QComboBox *>(w)) {
            c->setCurrentIndex(-1);
            if (c->isEditable())
                c->clearEditText();
        } else if (auto *r = qobject_cast<TRadioGroup *>(w))
            r->DefineItemIndex(-1);
        else if (auto *g = qobject_cast<TStringGrid *>(w))
            LimpaGrade(g);
        else if (auto *k = qobject_cast<QCheckBox *>(w))
            k->setChecked(false);
        else if (auto *cg = qobject_cast<TCheckGroup *>(w))
            for (int i = 0; i < cg->Itens().size(); ++i)
                cg->DefineChecked(i, false);
    });
}

void TfrmPadrao::CarregaRegistro()
{
    LimpaCampos();
}

// ---- Events ------------------------------------------------------------------

void TfrmPadrao::FormShow()
{
    // The editor opens empty and read-only.
    CancelaEdicao();
    HabilitaEdicao(false);
}

void TfrmPadrao::FormActivate()
{
    // The editor was maximised as it was shown (Posiciona). Where no window
    // manager confirms that state, asking again on every activation (and
    // running the event loop there) let a Sair waiting in the queue free
    // the window in the middle of its own activation.
}

void TfrmPadrao::FormClose()
{
    // WA_DeleteOnClose follows FLiberaAoFechar: freed, or only hidden.
}

void TfrmPadrao::suiBtnIncClick(QToolButton *Sender)
{
    CancelaEdicao();
    FOperacao = TagBotao(Sender);
    bool livre = true;
    if (FOperacao >= 1 && FOperacao <= 3)
        livre = dmMain && dmMain->SemaforoLivre();
    if (!livre) {
        MensagemPadrao(3, QStringLiteral("ATENÇÃO : \rBanco de dados em uso exclusivo por outro usuário, tente "
                                         "mais tarde."));
        return;
    }
    suiBtnCancelar->setVisible(true);
    suiBtnGravar->setVisible(true);
    // Gravar and Cancelar only while including or altering.
    paBtns->setVisible(FOperacao == 1 || FOperacao == 2);
    HabilitaEdicao(true);
    switch (FOperacao) {
    case 1:
        IncluiRegistro();
        break;
    case 2:
        AlteraRegistro();
        break;
    case 3:
        ExcluiRegistro();
        break;
    case 4:
        ConsultaRegistro();
        break;
    default:
        break;
    }
}

void TfrmPadrao::suiBtnGravarClick()
{
    if (!ValidaRegistro())
        return;
    if (FOperacao == 0)
        return;
    if (MensagemPadrao(4, QStringLiteral("Confirma ?")) != 1)
        return;
    if (GravaRegistro(false) && FFinalizaAposGravar)
        FinalizaOperacao();
}

void TfrmPadrao::suiBtnCancelarClick()
{
    // A question answered Sim or Não: "Cancelar" would answer "cancel the
    // edit?" with a word that reads as yes and means no.
    if (PerguntaSimNao(4, QStringLiteral("Cancelar a edição de dados ?")) == mrYes)
        CancelaEdicao();
}

void TfrmPadrao::suiBtnSairClick()
{
    close();
}

bool TfrmPadrao::FormKeyDown(QKeyEvent *)
{
    return false;
}

void TfrmPadrao::Posiciona()
{
    // Over the screen of the window it was opened from (the main window,
    // maximised there): where no window manager maximises it, the editor
    // still covers its owner instead of opening at the top-left at the size
    // its form asks for.
    const QWidget *dona = OwnerWindow(this);
    QScreen *tela = dona ? dona->screen() : screen();
    if (!tela)
        tela = QGuiApplication::primaryScreen();
    if (tela)
        setGeometry(tela->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TfrmPadrao::setVisible(bool visible)
{
    if (visible && !m_posicionado && isWindow()) {
        m_posicionado = true;
        Posiciona();
    }
    QWidget::setVisible(visible);
}

void TfrmPadrao::showEvent(QShowEvent *e)
{
    if (!m_inicioMostrado) {
        m_inicioMostrado = true;
        // A read-only field (a name the editor filled in) shows the start of
        // a text longer than itself, where a line edit would show its end.
        PercorreControles(this, [](QWidget *w) {
            auto *e = qobject_cast<QLineEdit *>(w);
            if (!e || !e->isReadOnly())
                return;
            QObject::connect(e, &QLineEdit::textChanged, e, [e] {
                if (e->isReadOnly())
                    e->setCursorPosition(0);
            });
            e->setCursorPosition(0);
        });
    }
    if (!m_filtroInstalado) {
        QCoreApplication::instance()->installEventFilter(this);
        m_filtroInstalado = true;
    }
    QWidget::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void TfrmPadrao::closeEvent(QCloseEvent *e)
{
    FormClose();
    if (m_filtroInstalado) {
        QCoreApplication::instance()->removeEventFilter(this);
        m_filtroInstalado = false;
    }
    QWidget::closeEvent(e);
    if (e->isAccepted())
        DevolveFrente();
}

void TfrmPadrao::DevolveFrente()
{
    // A window opened while an editor was being used (a Configurações
    // window opened from the main window's menu while the professional
    // editor waited for its agency) gives the front back to that editor
    // when it closes: where no window manager raises and activates a
    // window, the editor would stay behind the main window. With no editor
    // used before it, the window it was opened from (the main window) gets
    // the keyboard back, which otherwise would go to no window at all.
    auto &lista = Ativados();
    lista.removeAll(nullptr);
    // Closed while its activation was still on its way, it held the
    // keyboard too.
    const QWidget *ativa = QApplication::activeWindow();
    QWidget *origem = JanelaDeOrigem(this);
    const bool naFrente = (!lista.isEmpty() && lista.last() == this) || !ativa || ativa == this
                          || (origem && ativa == origem);
    lista.removeAll(this);
    if (!naFrente)
        return;
    for (qsizetype i = lista.size() - 1; i >= 0; --i) {
        TfrmPadrao *anterior = lista.at(i);
        if (anterior && anterior->isVisible() && !anterior->isMinimized()) {
            DaTeclado(anterior);
            return;
        }
    }
    if (origem && origem != this && origem->isVisible() && !origem->isMinimized())
        DaTeclado(origem);
}

void TfrmPadrao::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
}

bool TfrmPadrao::event(QEvent *e)
{
    if (e->type() == QEvent::DeferredDelete) {
        // A window closed (and so freed) from a nested event loop while it
        // still handles an event of its own is freed once that returns.
        if (m_emEvento > 0) {
            m_liberaDepois = true;
            return true;
        }
        return QWidget::event(e);
    }
    ++m_emEvento;
    bool r;
    if (e->type() == QEvent::WindowActivate) {
        if (isWindow()) {
            auto &lista = Ativados();
            lista.removeAll(nullptr);
            lista.removeAll(this);
            lista.append(this);
        }
        r = QWidget::event(e);
        FormActivate();
    } else {
        r = QWidget::event(e);
    }
    if (--m_emEvento == 0 && m_liberaDepois) {
        m_liberaDepois = false;
        deleteLater();
    }
    return r;
}

bool TfrmPadrao::eventFilter(QObject *obj, QEvent *e)
{
    if (e->type() != QEvent::KeyPress || !obj->isWidgetType())
        return QWidget::eventFilter(obj, e);
    // Key preview: the form looks at a key once, when it reaches the
    // focused control of this window.
    QWidget *foco = QApplication::focusWidget();
    if (!foco || foco->window() != this || obj != foco)
        return QWidget::eventFilter(obj, e);
    return FormKeyDown(static_cast<QKeyEvent *>(e));
}
