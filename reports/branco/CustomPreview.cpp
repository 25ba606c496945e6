/*
 * Gives each of the three report windows one procedure that handles its life by mode: create,
 * show, wait and free. The window travels between calls through the janela reference, which
 * omCreate fills and omFree deletes and sets to null, so the calls must come in that order with
 * the same variable. The windows keep a pointer to sistema, which must therefore outlive them.
 */
#include "CustomPreview.h"

#include "CustomFormPreview.h"
#include "CustomFormSetup.h"
#include "CustomFormStatus.h"
#include "uDlgPadrao.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QThread>

void CustomOverrideSetup(QWidget *dono, TRvSystem &sistema, TOverrideMode modo, QWidget *&janela)
{
    switch (modo) {
    case omCreate: {
        auto *setup = new TCustomSetupForm(dono);
        setup->setWindowTitle(sistema.TitleSetup);
        setup->ReportSystem = &sistema;
        janela = setup;
        break;
    }
    case omShow:
        if (auto *setup = dynamic_cast<TCustomSetupForm *>(janela)) {
            setup->PreviewSetup = false;
            // Leaving the dialog in another way than a confirmed OK marks the run as aborted.
            if (setup->exec() != QDialog::Accepted)
                sistema.Aborted = true;
        }
        break;
    case omWait:
        break;
    case omFree:
        delete janela;
        janela = nullptr;
        break;
    }
}

void CustomOverrideStatus(QWidget *dono, TRvSystem &sistema, TOverrideMode modo, QWidget *&janela)
{
    // The option is tested for each mode, freeing included, so it must not change between omCreate
    // and omFree or the window would be left undeleted.
    if (!(sistema.SystemOptions & soShowStatus))
        return;
    switch (modo) {
    case omCreate: {
        auto *status = new TCustomStatusForm(dono);
        status->setWindowTitle(sistema.TitleStatus);
        status->ReportSystem = &sistema;
        janela = status;
        break;
    }
    case omShow:
        if (auto *status = dynamic_cast<TCustomStatusForm *>(janela)) {
            sistema.BaseReport.StatusLabel = status->StatusLabel;
            status->CancelButton->setText(QStringLiteral("Cancelar"));
            status->ResultadoBotao = mrCancel;
            status->show();
            // Lets the new window paint now, without waiting for control to return to an event
            // loop.
            QCoreApplication::processEvents();
        }
        break;
    case omWait:
        if (auto *status = dynamic_cast<TCustomStatusForm *>(janela); status && (sistema.SystemOptions & soWaitForOK)) {
            status->CancelButton->setText(QStringLiteral("Ok"));
            status->ResultadoBotao = mrOk;
            status->FormDone = false;
            // Pumps events until the button sets FormDone; the visibility test ends the wait when
            // the user closes the window instead.
            while (!status->FormDone && status->isVisible()) {
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents, 100);
            }
        }
        break;
    case omFree:
        // The label belongs to the window, so the report's pointer to it is dropped before the
        // window is deleted.
        sistema.BaseReport.StatusLabel = nullptr;
        delete janela;
        janela = nullptr;
        break;
    }
}

void CustomOverridePreview(QWidget *dono, TRvSystem &sistema, TOverrideMode modo, QWidget *&janela)
{
    switch (modo) {
    case omCreate: {
        auto *previa = new TCustomPreviewForm(dono);
        previa->setWindowTitle(sistema.TitlePreview);
        previa->resize(sistema.SystemPreview.FormWidth, sistema.SystemPreview.FormHeight);
        previa->setWindowState(sistema.SystemPreview.FormState);
        previa->ReportSystem = &sistema;
        janela = previa;
        break;
    }
    case omShow:
        if (auto *previa = dynamic_cast<TCustomPreviewForm *>(janela)) {
            previa->NDRPreview->ShadowDepth = sistema.SystemPreview.ShadowDepth;
            previa->NDRPreview->SetZoom(sistema.SystemPreview.ZoomFactor);
            previa->NDRFileName = sistema.SystemFiler.FileName;
            previa->NDRStream = &sistema.BaseReport.documento;
            previa->ShowDocument();
            if (sistema.SystemOptions & soPreviewModal)
                previa->exec();
            else
                previa->show();
        }
        break;
    case omWait:
        // A modal preview was already waited for by exec(). A modeless one is polled about four
        // times a second until it is no longer visible.
        if (auto *previa = dynamic_cast<TCustomPreviewForm *>(janela); previa && !(sistema.SystemOptions & soPreviewModal))
            while (previa->isVisible()) {
                QThread::msleep(250);
                QCoreApplication::processEvents();
            }
        break;
    case omFree:
        delete janela;
        janela = nullptr;
        break;
    }
}
