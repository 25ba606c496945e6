#include "Lotes.h"

#include "Rozorove.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>

#include <cstdio>

namespace {

void Escreve(const QString &linha)
{
    QString l = linha;
    l.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    std::fputs(l.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

bool g_rodando = false;

// A batch window is run on the whole base ("Todos", and for the
// consistency "Completa", its defaults) with "Iniciar", then closed; every
// message box is answered with its first button, any other window closed.
void Responde()
{
    QWidget *w = QApplication::activeModalWidget();
    if (!w)
        return;
    if (auto *caixa = qobject_cast<QMessageBox *>(w)) {
        Escreve(QStringLiteral("M ") + caixa->windowTitle() + QLatin1Char('\t') + caixa->text());
        caixa->done(QMessageBox::Ok);
        return;
    }
    auto *dialogo = qobject_cast<QDialog *>(w);
    if (!dialogo)
        return;
    const QString nome = dialogo->objectName();
    if (nome == QLatin1String("frmAdvertencia") || nome == QLatin1String("frmRozorovencia")) {
        if (g_rodando)
            return;
        g_rodando = true;
        if (auto *todos = dialogo->findChild<QRadioButton *>(QStringLiteral("CKTodos")))
            todos->setChecked(true);
        if (auto *iniciar = dialogo->findChild<QAbstractButton *>(QStringLiteral("BtnIniciar")))
            iniciar->click();
        const auto *memo = dialogo->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
        Escreve(QStringLiteral("T ") + nome + QLatin1Char('\t') + (memo ? memo->toPlainText() : QString()));
        g_rodando = false;
        if (dialogo->isVisible())
            dialogo->done(5);
        return;
    }
    Escreve(QStringLiteral("J ") + dialogo->windowTitle());
    dialogo->done(5);
}

} // namespace

int ExecutaLotes()
{
    // The program's main window stays open between the two windows: the
    // first one closing must not end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    QTimer resposta;
    resposta.setInterval(10);
    QObject::connect(&resposta, &QTimer::timeout, &Responde);
    resposta.start();
    QTimer::singleShot(0, [] {
        AbreFormadvert();
        AbreFormConsist();
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    });
    // Should a window stay unanswered, the test still ends.
    QTimer::singleShot(300000, [] { QCoreApplication::exit(3); });
    return QCoreApplication::exec();
}
