#include "uSkin.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPixmap>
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

// The mouse wheel over a form scrolls the form: a combo or a spin box that
// the user did not click leaves the wheel to the page under it instead of
// changing its choice while the page scrolls past it. Qt gives such a control
// the focus on the wheel (its focus policy is WheelFocus); they take it only
// from a click or the keyboard here.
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
