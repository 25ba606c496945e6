// The preview window of the blank sheets: pages through the pages of a run
// (or of a snapshot opened in it), zooms, prints them, saves them as a
// snapshot, PDF or HTML, and opens a snapshot saved earlier.
#pragma once

#include "CustomFormSetup.h"
#include "uPaginaBranco.h"

#include <QDialog>

#include <functional>

class QAction;
class QFileDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QScrollArea;
class QStatusBar;
class QToolBar;
class QToolButton;
class TRvSystem;

// The screen renderer: one page of a document drawn at a zoom factor into
// the scroll box, with a shadow and a margin around the page.
class TRvRenderPreview : public QWidget {
public:
    explicit TRvRenderPreview(QScrollArea *caixa);

    std::function<void()> OnZoomChange, OnPageChange;
    int ShadowDepth = 2;
    double MarginPercent = 5;
    double ZoomInc = 10;

    void DefineDocumento(const rb::TDocumentoBranco *doc);
    const rb::TDocumentoBranco *Documento() const { return m_doc; }
    int Pages() const;
    int CurrentPage() const { return m_pagina; }
    void GotoPage(int pagina);
    void NextPage() { GotoPage(m_pagina + 1); }
    void PrevPage() { GotoPage(m_pagina - 1); }
    double ZoomFactor() const { return m_zoom; }
    void SetZoom(double zoom); // kept between 10 and 200
    void ZoomIn() { SetZoom(m_zoom + ZoomInc); }
    void ZoomOut() { SetZoom(m_zoom - ZoomInc); }
    double ZoomPageFactor() const;
    double ZoomPageWidthFactor() const;
    void RedrawPage();

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    double PixelsPorPolegada() const;
    void Ajusta();
    QScrollArea *m_caixa;
    const rb::TDocumentoBranco *m_doc = nullptr;
    int m_pagina = 1;
    double m_zoom = 100;
};

class TCustomPreviewForm : public QDialog {
public:
    explicit TCustomPreviewForm(QWidget *dono = nullptr);
    ~TCustomPreviewForm() override;

    TRvSystem *ReportSystem = nullptr;
    // The snapshot shown (empty while the window shows the pages of a run)
    // and the run's pages, which belong to the report system.
    QString NDRFileName;
    const rb::TDocumentoBranco *NDRStream = nullptr;
    std::function<void(TRenderPrinterBranco &)> OnPrintDone;
    TRvRenderPreview *NDRPreview = nullptr;
    TRenderPrinterBranco NDRPrinter;

    QScrollArea *ScrollBox1;
    QStatusBar *sbarMain;
    QLabel *sbarPanel0, *sbarPanel1;
    QToolBar *ToolBar1;
    QToolButton *ToolButton16;
    QLineEdit *PageEdit, *ZoomEdit;
    QLabel *PageLabel;
    QMenuBar *MainMenu1;
    QMenu *PopupMenu1;
    QFileDialog *dlogOpen, *dlogSave;
    QAction *actnFile_Open, *actnFile_Save, *actnFile_Print, *actnFile_Exit, *actnPage_First, *actnPage_Previous,
        *actnPage_Next, *actnPage_Last, *actnZoom_In, *actnZoom_Out, *actnZoom_PageWidth, *actnZoom_Page,
        *actnPage_GotoPage;

    void ShowDocument();
    // False, with the reason shown to the user, when the file is not a whole
    // snapshot of ours; the pages on screen then stay as they were.
    bool OpenSnapshot(const QString &arquivo);
    QString BuildSaveFilter() const;
    void RefreshActions();
    virtual void DoPrintDone();

    void actnFile_OpenExecute();
    void actnFile_SaveExecute();
    // The save of the accepted dialog: `tipo` is its 1-based file type.
    bool SalvaComo(const QString &arquivo, int tipo);
    void actnFile_PrintExecute();
    void actnPage_GotoPageExecute();
    void ToolButton16Click();
    void NDRPreviewPageChange();
    void NDRPreviewZoomChange();
    // The window's own keys; true when the key was consumed.
    bool FormKeyPress(const QString &texto, int tecla);
    bool FormKeyDown(int tecla, Qt::KeyboardModifiers mod);

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void AtualizaAcoes();
    void AplicaPagina();
    void AplicaZoom();
    void SelecionaCaixas();
    rb::TDocumentoBranco m_aberto; // a snapshot the window opened itself
};
