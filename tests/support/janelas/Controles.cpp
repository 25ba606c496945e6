#include "Controles.h"

#include "uComponentes.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

std::string str(const QString &s) { return s.toStdString(); }

QString Nome(const QWidget *w)
{
    const QString nome = w->objectName();
    return nome.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : nome;
}

// Where the user is kept out of the control: the first of its containers
// (itself included) that is hidden or disabled of its own.
QString Barreira(const QWidget *w)
{
    for (const QWidget *p = w; p; p = p->isWindow() ? nullptr : p->parentWidget()) {
        if (p->isHidden())
            return QStringLiteral("hidden at ") + Nome(p);
        if (!p->isEnabled() && (p->isWindow() || p->parentWidget()->isEnabled()))
            return QStringLiteral("disabled at ") + Nome(p);
    }
    return QString();
}

// The tab page of a tab widget that holds `w`, outermost first.
QList<QPair<QTabWidget *, QWidget *>> Abas(QWidget *w)
{
    QList<QPair<QTabWidget *, QWidget *>> abas;
    for (QWidget *p = w; p && !p->isWindow(); p = p->parentWidget()) {
        auto *pilha = qobject_cast<QStackedWidget *>(p->parentWidget());
        if (!pilha)
            continue;
        if (auto *t = qobject_cast<QTabWidget *>(pilha->parentWidget()))
            abas.prepend({t, p});
    }
    return abas;
}

} // namespace

std::string EstadoDoControle(const QWidget *w)
{
    if (!w)
        return "no control";
    const QWidget *janela = w->window();
    QString texto = QStringLiteral("in the window \"%1\" (%2): %3 %4 is %5, %6")
                        .arg(janela->windowTitle(), Nome(janela), QString::fromLatin1(w->metaObject()->className()),
                             Nome(w), w->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"),
                             w->isVisible() ? QStringLiteral("visible") : QStringLiteral("not visible"));
    if (!janela->isVisible())
        texto += QStringLiteral(", its window not shown");
    const QString barreira = Barreira(w);
    if (!barreira.isEmpty())
        texto += QStringLiteral(" (") + barreira + u')';
    return str(texto);
}

bool Alcanca(const QWidget *w, const QString &acao)
{
    if (!w) {
        ADD_FAILURE() << "no control to " << str(acao);
        return false;
    }
    if (w->isEnabled() && w->isVisible())
        return true;
    ADD_FAILURE() << "cannot " << str(acao) << ": " << EstadoDoControle(w);
    return false;
}

void Espera(int ms)
{
    QTest::qWait(ms);
}

void Mostra(QWidget *w)
{
    if (!w)
        return;
    for (const auto &[abas, pagina] : Abas(w)) {
        const int i = abas->indexOf(pagina);
        if (i < 0 || abas->currentIndex() == i || !abas->isVisible())
            continue;
        QTabBar *barra = abas->tabBar();
        const QRect aba = barra->tabRect(i);
        if (barra->isVisible() && barra->rect().contains(aba)) {
            QTest::mouseClick(barra, Qt::LeftButton, {}, aba.center());
        } else {
            // A tab scrolled out of the bar: reached with the arrow keys.
            barra->setFocus(Qt::TabFocusReason);
            for (int n = 0; n < barra->count() && barra->currentIndex() != i; ++n)
                QTest::keyClick(barra, barra->currentIndex() < i ? Qt::Key_Right : Qt::Key_Left);
        }
        QCoreApplication::processEvents();
    }
}

bool Digita(QLineEdit *e, const QString &texto)
{
    Mostra(e);
    if (!Alcanca(e, QStringLiteral("type \"") + texto + u'"'))
        return false;
    if (e->isReadOnly()) {
        ADD_FAILURE() << "cannot type \"" << str(texto) << "\": " << EstadoDoControle(e) << ", read-only";
        return false;
    }
    e->setFocus(Qt::TabFocusReason);
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    if (!e->inputMask().isEmpty())
        QTest::keyClick(e, Qt::Key_Home);
    // QTest's keyClicks stops on accented letters: one key event per
    // character, carrying its text.
    for (const QChar c : texto) {
        const int tecla = c.unicode() < 128 ? QChar(c).toUpper().unicode() : 0;
        QKeyEvent p(QEvent::KeyPress, tecla, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(e, &p);
        QKeyEvent r(QEvent::KeyRelease, tecla, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(e, &r);
    }
    return true;
}

bool DigitaData(QLineEdit *e, const QDate &data)
{
    // Into a date mask the digits; into a plain edit the date as it is
    // written.
    const bool mascara = e && !e->inputMask().isEmpty();
    return Digita(e, data.toString(mascara ? QStringLiteral("ddMMyyyy") : QStringLiteral("dd/MM/yyyy")));
}

void Sai(QWidget *w)
{
    if (!w)
        return;
    QTest::keyClick(w, Qt::Key_Tab);
    QCoreApplication::processEvents();
}

bool Escolhe(QComboBox *combo, const QString &codigo)
{
    Mostra(combo);
    if (!Alcanca(combo, QStringLiteral("choose ") + codigo))
        return false;
    int alvo = -1;
    QStringList itens;
    for (int i = 0; i < combo->count(); ++i) {
        const QString t = combo->itemText(i);
        itens << t;
        if (alvo < 0 && (t == codigo || t.startsWith(codigo + u'-') || t.startsWith(codigo + u' ')))
            alvo = i;
    }
    for (int i = 0; alvo < 0 && i < combo->count(); ++i)
        if (combo->itemText(i).startsWith(codigo))
            alvo = i;
    if (alvo < 0) {
        ADD_FAILURE() << "the combo " << str(combo->objectName()) << " offers no " << str(codigo) << "; it offers "
                      << combo->count() << ": " << str(itens.mid(0, 30).join(QStringLiteral(" | ")));
        return false;
    }
    // The list opened with a click on the combo (on its arrow when it takes
    // typing), else with F4.
    QAbstractItemView *lista = combo->view();
    QStyleOptionComboBox opcao;
    opcao.initFrom(combo);
    opcao.editable = combo->isEditable();
    opcao.subControls = QStyle::SC_All;
    const QRect seta = combo->style()->subControlRect(QStyle::CC_ComboBox, &opcao, QStyle::SC_ComboBoxArrow, combo);
    QTest::mouseClick(combo, Qt::LeftButton, {}, combo->isEditable() && seta.isValid() ? seta.center()
                                                                                         : combo->rect().center());
    if (!lista->isVisible())
        QTest::keyClick(combo, Qt::Key_F4);
    if (!lista->isVisible()) {
        ADD_FAILURE() << "the list of the combo did not open to choose " << str(codigo) << ": "
                      << EstadoDoControle(combo);
        return false;
    }
    // The item reached with the arrow keys, then Enter.
    if (!lista->currentIndex().isValid())
        QTest::keyClick(lista, Qt::Key_Home);
    for (int n = 0; n <= combo->count() && lista->currentIndex().row() != alvo; ++n) {
        const int antes = lista->currentIndex().row();
        QTest::keyClick(lista, antes < alvo ? Qt::Key_Down : Qt::Key_Up);
        if (lista->currentIndex().row() == antes)
            break;
    }
    if (lista->currentIndex().row() != alvo) {
        ADD_FAILURE() << "the list of the combo does not reach " << str(combo->itemText(alvo)) << " (stops at "
                      << str(lista->currentIndex().data().toString()) << "): " << EstadoDoControle(combo);
        QTest::keyClick(lista, Qt::Key_Escape);
        return false;
    }
    QTest::keyClick(lista, Qt::Key_Return);
    QCoreApplication::processEvents();
    return combo->currentIndex() == alvo;
}

bool Clica(QAbstractButton *botao)
{
    Mostra(botao);
    const QString nome = botao && !botao->text().isEmpty() ? QStringLiteral("\"%1\"").arg(botao->text())
                                                            : QStringLiteral("the button");
    if (!Alcanca(botao, QStringLiteral("click ") + nome))
        return false;
    // A check or radio box is clicked on its box, at its left.
    const bool caixa = qobject_cast<QRadioButton *>(botao) || qobject_cast<QCheckBox *>(botao);
    const QPoint onde = caixa ? QPoint(botao->height() / 2, botao->height() / 2) : botao->rect().center();
    QTest::mouseClick(botao, Qt::LeftButton, {}, onde);
    return true;
}

bool Marca(TRadioGroup *grupo, const QString &item)
{
    if (!grupo) {
        ADD_FAILURE() << "no choice group for " << str(item);
        return false;
    }
    const QStringList itens = grupo->Itens();
    for (int i = 0; i < itens.size(); ++i) {
        if (itens[i].startsWith(item, Qt::CaseInsensitive))
            return Clica(grupo->Botao(i));
    }
    ADD_FAILURE() << "the group " << str(grupo->objectName()) << " offers no " << str(item) << "; it offers "
                  << str(itens.join(QStringLiteral(" | ")));
    return false;
}
