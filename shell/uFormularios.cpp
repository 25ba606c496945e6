/*
 * Opens windows made by a caller's factory, either left on screen and handed back, or run modally
 * and deleted here, and turns exceptions on the way into a null or False result. Two helpers empty
 * a grid and move the focus.
 */
#include "uFormularios.h"

#include "uComponentes.h"
#include "uDlgPadrao.h"

#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QPointer>

QWidget *CriaFormulario(const std::function<QWidget *()> &fabrica)
{
    QWidget *form = nullptr;
    try {
        form = fabrica ? fabrica() : nullptr;
        if (form)
            form->show();
    } catch (...) {
        form = nullptr;
    }
    if (!form)
        MensagemSimples(QStringLiteral("Erro ao executar operacao"));
    return form;
}

bool MostraFormularioModal(const std::function<QWidget *()> &fabrica)
{
    // Becomes null if the form is destroyed while shown, so the delete at the end cannot free it
    // twice.
    QPointer<QWidget> form;
    bool ok = false;
    try {
        form = fabrica ? fabrica() : nullptr;
        if (!form)
            return false;
        if (auto *dlg = qobject_cast<QDialog *>(form.data())) {
            // The caller frees the dialog: it must outlive its exec.
            dlg->setAttribute(Qt::WA_DeleteOnClose, false);
            ok = dlg->exec() == mrOk;
        } else {
            // A window without a modal result: modal until it closes or goes.
            QEventLoop laco;
            form->setWindowModality(Qt::ApplicationModal);
            // The loop has two ways out: the form is destroyed, or it is hidden, which the filter
            // below sees. The filter returns false, so the form still handles its events.
            QObject::connect(form.data(), &QObject::destroyed, &laco, &QEventLoop::quit);
            struct Observador : QObject {
                QEventLoop *laco;
                explicit Observador(QEventLoop *l) : laco(l) {}
                bool eventFilter(QObject *, QEvent *e) override
                {
                    if (e->type() == QEvent::Hide)
                        laco->quit();
                    return false;
                }
            } observador(&laco);
            form->installEventFilter(&observador);
            form->show();
            laco.exec();
            if (form)
                form->removeEventFilter(&observador);
        }
    } catch (...) {
        ok = false;
    }
    delete form.data();
    return ok;
}

void LimpaGrade(TStringGrid *grade)
{
    if (!grade)
        return;
    const int fixas = grade->FixedRows();
    // With one fixed row, a grid of 20 rows comes down to 2. The row that stays may hold old
    // texts, so its cells are emptied next; cells without an item are already blank.
    grade->DefineRowCount(fixas + 1);
    for (int c = 0; c < grade->ColCount(); ++c)
        if (QTableWidgetItem *it = grade->item(fixas, c))
            it->setText(QString());
}

void DefineFoco(QWidget *controle)
{
    // isVisible is also false while a parent is hidden, so a call made before the window is shown
    // does nothing.
    if (!controle || !controle->isEnabled() || !controle->isVisible())
        return;
    controle->setFocus(Qt::OtherFocusReason);
}
