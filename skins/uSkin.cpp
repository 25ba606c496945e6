#include "uSkin.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QAbstractItemView>
#include <QFile>
#include <QFrame>
#include <QHash>
#include <QLineEdit>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStyleOptionMenuItem>
#include <QTabBar>
#include <QTimer>
#include <QWheelEvent>

// The resource lives in a static library: it must be registered by hand.
static void RegistraRecursos()
{
    Q_INIT_RESOURCE(skins);
}

// The application-wide event filters of the program live here, installed
// with the skin, so that the program and its window tests run with the
// same ones: the mouse wheel, combo lists, set values and tabs
// (TGuardaRoda) and the keyboard that follows
// the windows (TGuardaTeclado). The one other filter of the whole
// application is the main window's own (TfrmMainVolk::eventFilter): it
// takes Esc (the exit question) and Ctrl+F1 (change of user) from the
// controls of the main window only, never from another window's, which is
// why an editor must hold the keyboard while it is in front.
namespace {

// A combo or a spin box (or the edit inside one)?
bool ControleDeValor(const QWidget *w)
{
    return qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w);
}

// The list of a combo opens as wide as its longest entry (never wider than
// the screen), so that no entry is cut in the middle; the box itself keeps
// the width of its place on the form.
void AlargaLista(QWidget *lista, QComboBox *combo)
{
    QAbstractItemView *v = combo->view();
    if (!v || combo->count() == 0)
        return;
    const QFontMetrics fm(v->font());
    int largura = v->sizeHintForColumn(combo->modelColumn());
    for (int i = 0; i < combo->count(); ++i)
        largura = qMax(largura, fm.horizontalAdvance(combo->itemText(i)) + 2 * fm.averageCharWidth());
    // A list drawn as a menu (a combo that cannot be typed into) puts the
    // menu item's margins and check column around each text.
    QStyleOptionComboBox opcao;
    opcao.initFrom(combo);
    opcao.editable = combo->isEditable();
    if (combo->style()->styleHint(QStyle::SH_ComboBox_Popup, &opcao, combo)) {
        QStyleOptionMenuItem item;
        item.initFrom(v);
        item.menuItemType = QStyleOptionMenuItem::Normal;
        item.checkType = QStyleOptionMenuItem::NotCheckable;
        item.text = QStringLiteral("0");
        const int base = 100;
        largura += qMax(0, combo->style()->sizeFromContents(QStyle::CT_MenuItem, &item, QSize(base, fm.height()),
                                                            combo).width()
                               - base);
    }
    int extra = 2 * v->frameWidth() + 4;
    if (const auto *quadro = qobject_cast<const QFrame *>(lista))
        extra += 2 * quadro->frameWidth();
    if (combo->count() > combo->maxVisibleItems())
        extra += v->verticalScrollBar()->sizeHint().width();
    const int desejada = largura + extra;
    if (desejada <= lista->width())
        return;
    QRect g = lista->geometry();
    const QScreen *tela = combo->screen();
    const QRect area = tela ? tela->availableGeometry() : QRect(g.topLeft(), QSize(desejada, g.height()));
    g.setWidth(qMin(desejada, area.width()));
    if (g.right() > area.right())
        g.moveRight(area.right());
    if (g.left() < area.left())
        g.moveLeft(area.left());
    lista->setGeometry(g);
}

// A box whose text the program sets shows it from its start, not its end
// (Qt leaves the cursor after the last character, and a value longer than
// its box showed only its tail); what the user types is left alone.
void MostraInicio(QLineEdit *e)
{
    if (!e->hasFocus() && e->fontMetrics().horizontalAdvance(e->text()) > e->width() - 8)
        e->setCursorPosition(0);
}

// The text changed: once the event is over, unless the user typed it, the
// box shows it from its start.
void AgendaInicio(QLineEdit *e)
{
    static const char *const kPendente = "zarvoInicioPendente";
    if (e->property(kPendente).toBool())
        return;
    e->setProperty(kPendente, true);
    QTimer::singleShot(0, e, [e] {
        e->setProperty(kPendente, false);
        if (!e->property("zarvoDigitado").toBool())
            MostraInicio(e);
        e->setProperty("zarvoDigitado", false);
    });
}

// The mouse wheel over a form scrolls the form: a combo or a spin box that
// the user did not click leaves the wheel to the page under it instead of
// changing its choice while the page scrolls past it. Qt gives such a control
// the focus on the wheel (its focus policy is WheelFocus); they take it only
// from a click or the keyboard here.
// The same filter widens combo lists, shows set values from their start and
// keeps tabs whole.
class TGuardaRoda : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Polish) {
            auto *w = qobject_cast<QWidget *>(o);
            if (w && w->focusPolicy() == Qt::WheelFocus
                && (ControleDeValor(w) || ControleDeValor(w->parentWidget())))
                w->setFocusPolicy(Qt::StrongFocus);
            PreparaInicio(w);
            // A page's tab reads whole: tabs that do not fit the bar are
            // reached through its arrows rather than cut.
            if (auto *abas = qobject_cast<QTabBar *>(w)) {
                abas->setElideMode(Qt::ElideNone);
                abas->setUsesScrollButtons(true);
            }
        } else if (e->type() == QEvent::Show) {
            auto *w = qobject_cast<QWidget *>(o);
            if (w && w->isWindow())
                if (auto *combo = qobject_cast<QComboBox *>(w->parentWidget()))
                    AlargaLista(w, combo);
        } else if (e->type() == QEvent::Wheel) {
            auto *w = qobject_cast<QWidget *>(o);
            if (w && ControleDeValor(w)) {
                const QWidget *foco = QApplication::focusWidget();
                if (!foco || (foco != w && !w->isAncestorOf(foco))) {
                    // Ignored, the wheel goes on to the control's parents.
                    e->ignore();
                    return true;
                }
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    static void PreparaInicio(QWidget *w)
    {
        static const char *const kMarca = "zarvoMostraInicio";
        if (!w || w->property(kMarca).toBool())
            return;
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            w->setProperty(kMarca, true);
            MostraInicio(e);
            QObject::connect(e, &QLineEdit::textEdited, e, [e] { e->setProperty("zarvoDigitado", true); });
            QObject::connect(e, &QLineEdit::textChanged, e, [e] { AgendaInicio(e); });
        } else if (auto *c = qobject_cast<QComboBox *>(w)) {
            // An entry the user picks from the list is shown from its start too.
            w->setProperty(kMarca, true);
            QObject::connect(c, &QComboBox::activated, c, [c] {
                if (c->lineEdit())
                    c->lineEdit()->setCursorPosition(0);
            });
        }
    }
};

const char kDevolveSozinha[] = "devolveTecladoSozinha";

// A window that takes the keyboard when it shows: a main window, an editor,
// a dialog or a message box; not a menu, a list popup, a tooltip or a
// notice that shows without activation.
QWidget *JanelaComTeclado(QObject *o)
{
    auto *w = qobject_cast<QWidget *>(o);
    if (!w || !w->isWindow())
        return nullptr;
    const Qt::WindowType tipo = w->windowType();
    if (tipo != Qt::Window && tipo != Qt::Dialog)
        return nullptr;
    if (w->testAttribute(Qt::WA_ShowWithoutActivating) || w->testAttribute(Qt::WA_DontShowOnScreen)
        || (w->windowFlags() & Qt::WindowDoesNotAcceptFocus))
        return nullptr;
    return w;
}

// Whether a modal window other than `w` (and not over it) keeps the
// keyboard from it.
bool Bloqueada(const QWidget *w)
{
    const QWidget *modal = QApplication::activeModalWidget();
    return modal && modal != w && !modal->isAncestorOf(w) && w->windowModality() == Qt::NonModal;
}

bool Disponivel(const QWidget *w)
{
    return w && w->isVisible() && !w->isMinimized();
}

// The keyboard follows the windows, with or without a window manager
// (without one nothing else moves it): a window that opens is raised and
// activated, on its first field; when it closes while it holds the
// keyboard, the window it was opened from (the one active when it
// showed) gets it back, else the window used last. Without this the
// editors opened from the menu left the keys on the main window (Esc
// there asks the program's exit question) and a closed dialog left them
// to no window at all. The record editors give it back themselves (an
// editor used before comes first, see TfrmPadrao); they mark themselves
// with kDevolveSozinha.
class TGuardaTeclado : public QObject {
public:
    using QObject::QObject;

    QWidget *Origem(const QWidget *w) const { return m_origem.value(w); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::Show:
            if (QWidget *w = e->spontaneous() ? nullptr : JanelaComTeclado(o))
                Abre(w);
            break;
        case QEvent::Hide:
            if (QWidget *w = e->spontaneous() ? nullptr : JanelaComTeclado(o))
                Fecha(w);
            break;
        case QEvent::WindowActivate:
            if (QWidget *w = JanelaComTeclado(o)) {
                m_ativadas.removeAll(nullptr);
                m_ativadas.removeAll(w);
                m_ativadas.append(w);
                m_aguardando.removeAll(nullptr);
                m_aguardando.removeAll(w);
                // Qt gives the focus to the window's first control that
                // takes it, once the activation is delivered; a form whose
                // fields are all read-only still takes the keys itself.
                QPointer<QWidget> janela = w;
                QTimer::singleShot(0, w, [janela] {
                    if (!janela || QApplication::activeWindow() != janela)
                        return;
                    const QWidget *foco = QApplication::focusWidget();
                    if (!foco || foco->window() != janela)
                        janela->setFocus(Qt::ActiveWindowFocusReason);
                });
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(o, e);
    }

private:
    void Abre(QWidget *w)
    {
        QWidget *ativa = QApplication::activeWindow();
        if (ativa && ativa != w)
            m_origem.insert(w, ativa);
        else
            m_origem.remove(w);
        // Until its activation arrives the window waits for the keyboard: a
        // message box it shows at once, or a modal dialog that holds it
        // back, gives the keyboard to it when it closes.
        m_aguardando.removeAll(nullptr);
        m_aguardando.removeAll(w);
        m_aguardando.append(w);
        if (!Bloqueada(w))
            DaTeclado(w);
    }

    void Fecha(QWidget *w)
    {
        const QPointer<QWidget> origem = m_origem.take(w);
        m_ativadas.removeAll(nullptr);
        m_ativadas.removeAll(w);
        m_aguardando.removeAll(nullptr);
        m_aguardando.removeAll(w);
        if (w->property(kDevolveSozinha).toBool())
            return;
        // Only the keyboard the closing window held (or was about to hold:
        // the activation of a window that closes at once may still be on
        // its way) is handed on; a window the user went to keeps it.
        QWidget *ativa = QApplication::activeWindow();
        if (ativa && ativa != w && ativa != origem)
            return;
        QWidget *alvo = nullptr;
        for (qsizetype i = m_aguardando.size() - 1; !alvo && i >= 0; --i)
            if (Disponivel(m_aguardando.at(i)) && !Bloqueada(m_aguardando.at(i)))
                alvo = m_aguardando.at(i);
        if (!alvo && Disponivel(origem))
            alvo = origem;
        for (qsizetype i = m_ativadas.size() - 1; !alvo && i >= 0; --i)
            if (Disponivel(m_ativadas.at(i)))
                alvo = m_ativadas.at(i);
        // Under a modal dialog still open, the dialog has it.
        if (alvo && Bloqueada(alvo))
            alvo = QApplication::activeModalWidget();
        if (alvo && alvo != w)
            DaTeclado(alvo);
    }

    QHash<const QWidget *, QPointer<QWidget>> m_origem;
    QList<QPointer<QWidget>> m_ativadas;
    QList<QPointer<QWidget>> m_aguardando;
};

const char kNomeGuardaTeclado[] = "zarvoGuardaTeclado";

TGuardaTeclado *GuardaTeclado()
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    return app ? static_cast<TGuardaTeclado *>(
                     app->findChild<QObject *>(QLatin1String(kNomeGuardaTeclado), Qt::FindDirectChildrenOnly))
               : nullptr;
}

} // namespace

void DaTeclado(QWidget *janela)
{
    if (!janela)
        return;
    janela->raise();
    janela->activateWindow();
}

QWidget *JanelaDeOrigem(const QWidget *janela)
{
    const TGuardaTeclado *guarda = GuardaTeclado();
    return guarda ? guarda->Origem(janela) : nullptr;
}

void DevolveTecladoSozinha(QWidget *janela)
{
    if (janela)
        janela->setProperty(kDevolveSozinha, true);
}

QString TextoSkin()
{
    RegistraRecursos();
    QFile f(QStringLiteral(":/skins/zarvo.qss"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

bool AplicaSkin(QApplication &aplicacao)
{
    const QString texto = TextoSkin();
    if (texto.isEmpty())
        return false;
    aplicacao.setStyleSheet(texto);
    // Once per application, however often the skin is given.
    const QString nome = QStringLiteral("zarvoGuardaRoda");
    if (!aplicacao.findChild<QObject *>(nome, Qt::FindDirectChildrenOnly)) {
        auto *guarda = new TGuardaRoda(&aplicacao);
        guarda->setObjectName(nome);
        aplicacao.installEventFilter(guarda);
    }
    if (!GuardaTeclado()) {
        auto *guarda = new TGuardaTeclado(&aplicacao);
        guarda->setObjectName(QLatin1String(kNomeGuardaTeclado));
        aplicacao.installEventFilter(guarda);
    }
    return true;
}

QPixmap ImagemSkin(const QString &nome)
{
    RegistraRecursos();
    return QPixmap(QStringLiteral(":/skins/") + nome);
}
