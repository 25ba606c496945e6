#include "uSkin.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QAbstractItemView>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QPixmap>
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

} // namespace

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
    return true;
}

QPixmap ImagemSkin(const QString &nome)
{
    RegistraRecursos();
    return QPixmap(QStringLiteral(":/skins/") + nome);
}
