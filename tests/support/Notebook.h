// What a window owes a laptop's 1366x768 screen, as the window tests look at
// it offscreen (where the screen is smaller): every page laid out at that
// size needs no horizontal scroll, and the mouse wheel given to a control as
// the window system gives it.
#pragma once

#include <QApplication>
#include <QPoint>
#include <QScrollArea>
#include <QStackedWidget>
#include <QString>
#include <QStringList>
#include <QTabWidget>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>

#include <functional>

namespace testsupport {

// The laptop's screen less a window manager's title bar.
inline constexpr int kLarguraNotebook = 1366;
inline constexpr int kAlturaNotebook = 768 - 32;

// The tab widget a widget's page belongs to (null: the window's own level).
inline QTabWidget *PaginasDe(const QWidget *w, const QWidget *janela)
{
    for (QWidget *p = w->parentWidget(); p && p != janela; p = p->parentWidget())
        if (auto *t = qobject_cast<QTabWidget *>(p))
            return t;
    return nullptr;
}

// Lays `janela` out at the laptop's size, shows each page of each tab
// widget in turn (the pages the window hides left out) and gives the pages
// where a form area is wider than its view (a horizontal scroll, or fields
// cut at the right edge), as "page/sub-page: area (content > view)".
inline QStringList PaginasLargas(QWidget *janela)
{
    janela->setWindowState(Qt::WindowNoState);
    janela->setGeometry(0, 32, kLarguraNotebook, kAlturaNotebook);
    QApplication::processEvents();
    QStringList largas;
    auto confere = [&](const QString &onde) {
        for (QScrollArea *a : janela->findChildren<QScrollArea *>()) {
            if (!a->isVisible() || !a->widget())
                continue;
            const int conteudo = qMax(a->widget()->width(), a->widget()->minimumSizeHint().width());
            const int vista = a->viewport()->width();
            const QString linha = QStringLiteral("%1: %2 (%3 > %4)").arg(onde, a->objectName()).arg(conteudo).arg(vista);
            if (conteudo > vista && !largas.contains(linha))
                largas << linha;
        }
    };
    std::function<void(QTabWidget *, const QString &)> visita = [&](QTabWidget *nivel, const QString &onde) {
        for (QTabWidget *t : janela->findChildren<QTabWidget *>()) {
            if (PaginasDe(t, janela) != nivel || !t->isVisible())
                continue;
            for (int i = 0; i < t->count(); ++i) {
                if (!t->isTabVisible(i))
                    continue;
                t->setCurrentIndex(i);
                QApplication::processEvents();
                const QString pagina = onde.isEmpty() ? t->tabText(i) : onde + u'/' + t->tabText(i);
                confere(pagina);
                visita(t, pagina);
            }
        }
    };
    confere(QStringLiteral("(window)"));
    visita(nullptr, QString());
    return largas;
}

// Brings the pages that hold `controle` to the front, outermost first.
inline void MostraPagina(QWidget *controle)
{
    QList<QPair<QTabWidget *, QWidget *>> paginas;
    for (QWidget *p = controle; p && p->parentWidget(); p = p->parentWidget()) {
        auto *pilha = qobject_cast<QStackedWidget *>(p->parentWidget());
        auto *abas = pilha ? qobject_cast<QTabWidget *>(pilha->parentWidget()) : nullptr;
        if (abas)
            paginas.prepend({abas, p});
    }
    for (const auto &[abas, pagina] : paginas)
        abas->setCurrentWidget(pagina);
    QApplication::processEvents();
}

// A turn of the mouse wheel over the middle of `alvo`, delivered as the
// window system delivers it (focus by the wheel, and passed on to the
// parents while ignored).
inline void GiraRoda(QWidget *alvo, int graus = -120)
{
    const QPoint meio = alvo->rect().center();
    QWheelEvent roda(meio, alvo->mapToGlobal(meio), QPoint(), QPoint(0, graus), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&roda);
    qApp->notify(alvo, &roda);
    QApplication::processEvents();
}

} // namespace testsupport
