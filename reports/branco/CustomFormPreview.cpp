/*
 * Shows the pages of a report on screen and lets the user turn, zoom, save, print or replace them.
 * The renderer holds a pointer to one document, a page number and a zoom; each change of page or
 * zoom goes through GotoPage or SetZoom, which clamp the value and then call back so the window
 * can rewrite its boxes and labels. Keys pass through an event filter before any control sees
 * them, while buttons, menus and shortcuts share one set of actions. The owner fills in
 * ReportSystem and either NDRFileName or NDRStream before calling ShowDocument, because that call
 * reads them.
 */
#include "CustomFormPreview.h"

#include "uDlgPadrao.h"
#include "uSistemaBranco.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// ---- the screen renderer ------------------------------------------------------

TRvRenderPreview::TRvRenderPreview(QScrollArea *caixa) : QWidget(caixa), m_caixa(caixa)
{
    setObjectName(QStringLiteral("NDRPreview"));
    // setWidget hands the renderer to the scroll area. With widgetResizable off, the size Ajusta
    // sets is kept, and it alone decides how far the scroll bars reach.
    caixa->setWidget(this);
    caixa->setWidgetResizable(false);
    Ajusta();
}

// The document's measures are in inches, so this factor turns them into screen pixels at the
// current zoom: at 96 dpi and a zoom of 130 an inch takes 124.8 pixels. The horizontal resolution
// serves both axes, which keeps the page's proportions.
double TRvRenderPreview::PixelsPorPolegada() const { return logicalDpiX() * m_zoom / 100.0; }

// Only the pointer is kept, so the document must live as long as it is shown. The zoom carries
// over from the previous document, but the page goes back to 1. OnPageChange runs even if the page
// already was 1, since the total number of pages may have changed.
void TRvRenderPreview::DefineDocumento(const rb::TDocumentoBranco *doc)
{
    m_doc = doc;
    m_pagina = 1;
    Ajusta();
    if (OnPageChange)
        OnPageChange();
}

int TRvRenderPreview::Pages() const { return m_doc ? static_cast<int>(m_doc->paginas.size()) : 0; }

// Page numbers are 1-based and out-of-range requests are clamped, so NextPage on page 5 of 5 asks
// for 6, gets 5 and returns without a callback. With no document the inner max keeps the upper
// bound at 1, which std::clamp needs because its low bound may not exceed its high one.
void TRvRenderPreview::GotoPage(int pagina)
{
    pagina = std::clamp(pagina, 1, std::max(1, Pages()));
    if (pagina == m_pagina)
        return;
    m_pagina = pagina;
    update();
    if (OnPageChange)
        OnPageChange();
}

// The comparison comes after the clamp, so zooming in from 195 by 10 stops at 200, and a further
// step changes nothing and calls nobody. Ajusta runs before the callback, so the listener already
// finds the widget at its new size.
void TRvRenderPreview::SetZoom(double zoom)
{
    zoom = std::clamp(zoom, 10.0, 200.0);
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    Ajusta();
    if (OnZoomChange)
        OnZoomChange();
}

// Finds the zoom at which the whole sheet and its margins fit the visible area; the tighter
// direction wins. For an 8.5 x 11 page, 5 percent margins and an 880 x 700 viewport at 96 dpi, k
// is 1.1, the height allows 700 / 12.1 = 57.9 pixels per inch, and the result is about 60.3.
// Without a document the current zoom comes back, so applying it changes nothing.
double TRvRenderPreview::ZoomPageFactor() const
{
    if (!m_doc)
        return m_zoom;
    const QSize v = m_caixa->viewport()->size();
    const double k = 1 + 2 * MarginPercent / 100.0;
    const double z = std::min(v.width() / (m_doc->largura * k), v.height() / (m_doc->altura * k)) / logicalDpiX();
    return std::clamp(z * 100, 10.0, 200.0);
}

double TRvRenderPreview::ZoomPageWidthFactor() const
{
    if (!m_doc)
        return m_zoom;
    const QSize v = m_caixa->viewport()->size();
    const double k = 1 + 2 * MarginPercent / 100.0;
    // The width of the vertical bar is held back, because a page fitted to the width is usually
    // taller than the viewport and needs that bar. With 880 pixels, a 16 pixel bar and an 8.5 inch
    // page this gives 864 / 9.35 / 96, a zoom of about 96.3.
    const double z = (v.width() - m_caixa->verticalScrollBar()->sizeHint().width()) / (m_doc->largura * k) / logicalDpiX();
    return std::clamp(z * 100, 10.0, 200.0);
}

void TRvRenderPreview::RedrawPage()
{
    Ajusta();
    update();
}

// Sizes the widget to the sheet, a margin on each side and the shadow. The margin is a percentage
// of the width and is used vertically too: 8.5 x 11 inches at 96 dpi, zoom 100 and 5 percent gives
// 898 x 1138 pixels, or 900 x 1140 with a shadow of 2. Before a document arrives an 8.5 x 11 sheet
// is assumed. The size depends on the document and not on the page, so turning pages leaves the
// scroll range alone.
void TRvRenderPreview::Ajusta()
{
    const double ppp = PixelsPorPolegada();
    const double largura = m_doc ? m_doc->largura : 8.5, altura = m_doc ? m_doc->altura : 11;
    const double margem = largura * MarginPercent / 100.0;
    resize(static_cast<int>(std::ceil((largura + 2 * margem) * ppp)) + ShadowDepth,
           static_cast<int>(std::ceil((altura + 2 * margem) * ppp)) + ShadowDepth);
    update();
}

void TRvRenderPreview::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(Qt::lightGray));
    if (!m_doc || m_doc->paginas.isEmpty())
        return;
    const double ppp = PixelsPorPolegada();
    const double margem = m_doc->largura * MarginPercent / 100.0 * ppp;
    const QRectF folha(margem, margem, m_doc->largura * ppp, m_doc->altura * ppp);
    // The shadow goes first and the white sheet covers it, leaving just a strip at the right and
    // at the bottom.
    p.fillRect(folha.translated(ShadowDepth, ShadowDepth), Qt::black);
    p.fillRect(folha, Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    // After this shift the page drawing starts at 0,0 in the sheet's top left corner and needs to
    // know nothing of the margin.
    p.translate(folha.topLeft());
    rb::DesenhaPaginaBranco(p, m_doc->paginas[std::clamp(m_pagina, 1, Pages()) - 1], ppp);
}

// ---- the window ------------------------------------------------------------------

namespace {

// The new action belongs to `dono`, which deletes it. SP_CustomBase stands for "no icon" here, and
// an empty key sequence leaves the action without a shortcut. The hint serves both as tooltip and
// as status tip.
QAction *Acao(QObject *dono, const char *nome, const QString &texto, const QString &dica,
              const QKeySequence &atalho = QKeySequence(), QStyle::StandardPixmap icone = QStyle::SP_CustomBase)
{
    auto *a = new QAction(texto, dono);
    a->setObjectName(QLatin1String(nome));
    a->setToolTip(dica);
    a->setStatusTip(dica);
    if (!atalho.isEmpty())
        a->setShortcut(atalho);
    if (icone != QStyle::SP_CustomBase)
        a->setIcon(QApplication::style()->standardIcon(icone));
    return a;
}

QLabel *Painel(QWidget *pai, const QString &texto)
{
    auto *l = new QLabel(texto, pai);
    l->setContentsMargins(4, 0, 4, 0);
    return l;
}

} // namespace

TCustomPreviewForm::TCustomPreviewForm(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("CustomPreviewForm"));
    setWindowTitle(QStringLiteral("Visualização do Relatório"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    actnFile_Open = Acao(this, "actnFile_Open", QStringLiteral("&Open"), QStringLiteral("Abrir outro relatório"),
                         QKeySequence(Qt::CTRL | Qt::Key_O), QStyle::SP_DialogOpenButton);
    actnFile_Save = Acao(this, "actnFile_Save", QStringLiteral("&Save As"), QStringLiteral("Salvar o relatório"),
                         QKeySequence(Qt::CTRL | Qt::Key_S), QStyle::SP_DialogSaveButton);
    actnFile_Print = Acao(this, "actnFile_Print", QStringLiteral("&Print"), QStringLiteral("Imprimir o relatório"),
                          QKeySequence(Qt::CTRL | Qt::Key_P), QStyle::SP_FileIcon);
    actnFile_Exit = Acao(this, "actnFile_Exit", QStringLiteral("E&xit"), QStringLiteral("Sair da visualização"),
                         QKeySequence(), QStyle::SP_DialogCloseButton);
    actnPage_First = Acao(this, "actnPage_First", QStringLiteral("&First"), QStringLiteral("Ir para a primeira página"),
                          QKeySequence(Qt::CTRL | Qt::Key_Home), QStyle::SP_MediaSkipBackward);
    actnPage_Previous = Acao(this, "actnPage_Previous", QStringLiteral("&Previous"),
                             QStringLiteral("Ir para a página anterior"), QKeySequence(Qt::CTRL | Qt::Key_PageUp),
                             QStyle::SP_MediaSeekBackward);
    actnPage_Next = Acao(this, "actnPage_Next", QStringLiteral("&Next"), QStringLiteral("Ir para a próxima página"),
                         QKeySequence(Qt::CTRL | Qt::Key_PageDown), QStyle::SP_MediaSeekForward);
    actnPage_Last = Acao(this, "actnPage_Last", QStringLiteral("&Last"), QStringLiteral("Ir para a última página"),
                         QKeySequence(Qt::CTRL | Qt::Key_End), QStyle::SP_MediaSkipForward);
    actnZoom_In = Acao(this, "actnZoom_In", QStringLiteral("Zoom &In"), QStringLiteral("Ampliar (+)"), QKeySequence(),
                       QStyle::SP_ArrowUp);
    actnZoom_Out = Acao(this, "actnZoom_Out", QStringLiteral("Zoom &Out"), QStringLiteral("Reduzir (-)"),
                        QKeySequence(), QStyle::SP_ArrowDown);
    actnZoom_PageWidth = Acao(this, "actnZoom_PageWidth", QStringLiteral("Fit to Page &Width"),
                              QStringLiteral("Visualizar na largura da página"), QKeySequence(Qt::CTRL | Qt::Key_W),
                              QStyle::SP_TitleBarMaxButton);
    actnZoom_Page = Acao(this, "actnZoom_Page", QStringLiteral("Fit to &Page"),
                         QStringLiteral("Visualizar a página completa"), QKeySequence(Qt::CTRL | Qt::Key_F),
                         QStyle::SP_TitleBarNormalButton);
    actnPage_GotoPage = Acao(this, "actnPage_GotoPage", QStringLiteral("&Ir para ..."),
                             QStringLiteral("Ir para uma página específica"), QKeySequence(Qt::CTRL | Qt::Key_G));
    // Adding the actions to the window itself makes their shortcuts work wherever the focus is,
    // also for an action that has no toolbar button. This has to run before the menus are built,
    // because menus and their items bring QActions of their own that findChildren would pick up
    // too.
    for (QAction *a : findChildren<QAction *>())
        addAction(a);

    // The menus carry the Portuguese captions; their items run the actions.
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // Each menu item is a second action with its own caption that only triggers the shared one, so
    // the toolbar and the menu run the same code. The `changed` connection copies the enabled
    // state over; with `i` as its context the connection ends when the item is deleted.
    auto item = [](QMenu *menu, const QString &texto, QAction *acao) {
        QAction *i = menu->addAction(texto);
        QObject::connect(i, &QAction::triggered, acao, &QAction::trigger);
        QObject::connect(acao, &QAction::changed, i, [i, acao] { i->setEnabled(acao->isEnabled()); });
        return i;
    };
    QMenu *arquivo = MainMenu1->addMenu(QStringLiteral("&Arquivo"));
    item(arquivo, QStringLiteral("&Abrir"), actnFile_Open);
    item(arquivo, QStringLiteral("&Salvar como..."), actnFile_Save);
    item(arquivo, QStringLiteral("&Imprimir"), actnFile_Print);
    arquivo->addSeparator();
    item(arquivo, QStringLiteral("Sai&r"), actnFile_Exit);
    QMenu *pagina = MainMenu1->addMenu(QStringLiteral("&Página"));
    item(pagina, QStringLiteral("&Início"), actnPage_First);
    item(pagina, QStringLiteral("&Anterior"), actnPage_Previous);
    item(pagina, QStringLiteral("&Próxima"), actnPage_Next);
    item(pagina, QStringLiteral("Ú&ltima"), actnPage_Last);
    pagina->addSeparator();
    // This one goes into the menu directly, without a wrapper item, since its own caption is
    // already the Portuguese one.
    pagina->addAction(actnPage_GotoPage);
    QMenu *visualizar = MainMenu1->addMenu(QStringLiteral("&Visualizar"));
    item(visualizar, QStringLiteral("&Aumentar Zoom"), actnZoom_In);
    item(visualizar, QStringLiteral("&Diminuir Zoom"), actnZoom_Out);
    visualizar->addSeparator();
    item(visualizar, QStringLiteral("&Página Inteira"), actnZoom_Page);
    item(visualizar, QStringLiteral("&Largura da Página"), actnZoom_PageWidth);
    layout->setMenuBar(MainMenu1);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->addAction(actnFile_Open);
    ToolBar1->addAction(actnFile_Save);
    ToolBar1->addAction(actnFile_Print);
    ToolBar1->addSeparator();
    ToolBar1->addAction(actnPage_First);
    ToolBar1->addAction(actnPage_Previous);
    ToolBar1->addAction(actnPage_Next);
    ToolBar1->addAction(actnPage_Last);
    ToolBar1->addWidget(Painel(ToolBar1, QStringLiteral("Página")));
    PageEdit = new QLineEdit(ToolBar1);
    PageEdit->setObjectName(QStringLiteral("PageEdit"));
    PageEdit->setFixedWidth(48);
    ToolBar1->addWidget(PageEdit);
    // The text is a placeholder that NDRPreviewPageChange replaces, together with the label's
    // width, as soon as a document is shown.
    PageLabel = Painel(ToolBar1, QStringLiteral("de 3000"));
    PageLabel->setObjectName(QStringLiteral("PageLabel"));
    ToolBar1->addWidget(PageLabel);
    ToolBar1->addSeparator();
    ToolBar1->addAction(actnZoom_In);
    ToolBar1->addAction(actnZoom_Out);
    ToolBar1->addSeparator();
    ToolButton16 = new QToolButton(ToolBar1);
    ToolButton16->setObjectName(QStringLiteral("ToolButton16"));
    ToolButton16->setToolTip(QStringLiteral("Página Ampliada"));
    ToolButton16->setIcon(QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView));
    ToolBar1->addWidget(ToolButton16);
    ToolBar1->addAction(actnZoom_PageWidth);
    ToolBar1->addAction(actnZoom_Page);
    ToolBar1->addWidget(Painel(ToolBar1, QStringLiteral("Zoom")));
    ZoomEdit = new QLineEdit(QStringLiteral("100.0"), ToolBar1);
    ZoomEdit->setObjectName(QStringLiteral("ZoomEdit"));
    ZoomEdit->setFixedWidth(56);
    ToolBar1->addWidget(ZoomEdit);
    ToolBar1->addWidget(Painel(ToolBar1, QStringLiteral("%")));
    ToolBar1->addSeparator();
    ToolBar1->addAction(actnFile_Exit);
    layout->addWidget(ToolBar1);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setBackgroundRole(QPalette::Dark);
    ScrollBox1->setStyleSheet(QStringLiteral("QScrollArea#ScrollBox1 { background: silver; }"));
    ScrollBox1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(actnZoom_In);
    PopupMenu1->addAction(actnZoom_Out);
    ScrollBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives the point in the scroll box's own coordinates, while popup expects screen
    // coordinates.
    connect(ScrollBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(ScrollBox1->mapToGlobal(p)); });
    layout->addWidget(ScrollBox1, 1);

    sbarMain = new QStatusBar(this);
    sbarMain->setObjectName(QStringLiteral("sbarMain"));
    sbarMain->setSizeGripEnabled(false);
    sbarPanel0 = new QLabel(sbarMain);
    sbarPanel0->setObjectName(QStringLiteral("sbarPanel0"));
    sbarPanel0->setFixedWidth(500);
    sbarPanel1 = new QLabel(sbarMain);
    sbarPanel1->setObjectName(QStringLiteral("sbarPanel1"));
    sbarPanel1->setFixedWidth(100);
    sbarMain->addWidget(sbarPanel0);
    sbarMain->addWidget(sbarPanel1);
    layout->addWidget(sbarMain);

    dlogOpen = new QFileDialog(this, QStringLiteral("Open File"));
    dlogOpen->setObjectName(QStringLiteral("dlogOpen"));
    dlogOpen->setNameFilters({QStringLiteral("Rave Snapshot Files (*.ndr)"), QStringLiteral("All Files (*)")});
    dlogOpen->setDefaultSuffix(QStringLiteral("ndr"));
    dlogOpen->setFileMode(QFileDialog::ExistingFile);
    dlogOpen->setOption(QFileDialog::DontUseNativeDialog);
    dlogSave = new QFileDialog(this, QStringLiteral("Save File"));
    dlogSave->setObjectName(QStringLiteral("dlogSave"));
    dlogSave->setAcceptMode(QFileDialog::AcceptSave);
    dlogSave->setDefaultSuffix(QStringLiteral("ndr"));
    dlogSave->setOption(QFileDialog::DontUseNativeDialog);

    // FormCreate: the screen renderer draws into the scroll box.
    NDRPreview = new TRvRenderPreview(ScrollBox1);
    NDRPreview->ShadowDepth = 2;
    NDRPreview->MarginPercent = 5;
    // These callbacks are how a page turn or zoom from any source reaches the boxes and the status
    // bar, so code that moves the renderer need not update them itself.
    NDRPreview->OnZoomChange = [this] { NDRPreviewZoomChange(); };
    NDRPreview->OnPageChange = [this] { NDRPreviewPageChange(); };

    connect(actnFile_Open, &QAction::triggered, this, [this] { actnFile_OpenExecute(); });
    connect(actnFile_Save, &QAction::triggered, this, [this] { actnFile_SaveExecute(); });
    connect(actnFile_Print, &QAction::triggered, this, [this] { actnFile_PrintExecute(); });
    connect(actnFile_Exit, &QAction::triggered, this, &QDialog::close);
    // Wraps an operation so that the enabled states are worked out after it, when the renderer
    // already stands on the new page. `f` is captured by value because the parameter is gone by
    // the time the action fires.
    auto opera = [this](QAction *a, std::function<void()> f) {
        connect(a, &QAction::triggered, this, [this, f] {
            f();
            RefreshActions();
        });
    };
    opera(actnPage_First, [this] { NDRPreview->GotoPage(1); });
    opera(actnPage_Previous, [this] { NDRPreview->PrevPage(); });
    opera(actnPage_Next, [this] { NDRPreview->NextPage(); });
    opera(actnPage_Last, [this] { NDRPreview->GotoPage(NDRPreview->Pages()); });
    opera(actnZoom_In, [this] { NDRPreview->ZoomIn(); });
    opera(actnZoom_Out, [this] { NDRPreview->ZoomOut(); });
    opera(actnZoom_PageWidth, [this] { NDRPreview->SetZoom(NDRPreview->ZoomPageWidthFactor()); });
    opera(actnZoom_Page, [this] { NDRPreview->SetZoom(NDRPreview->ZoomPageFactor()); });
    connect(actnPage_GotoPage, &QAction::triggered, this, [this] { actnPage_GotoPageExecute(); });
    connect(ToolButton16, &QToolButton::clicked, this, [this] { ToolButton16Click(); });
    // Return is consumed by eventFilter, which applies the box itself, so in practice this signal
    // covers the case where the box loses the focus after an edit.
    connect(PageEdit, &QLineEdit::editingFinished, this, [this] { AplicaPagina(); });
    connect(ZoomEdit, &QLineEdit::editingFinished, this, [this] { AplicaZoom(); });

    // The window sees every key before its controls.
    installEventFilter(this);
    // Only widgets that exist at this point get the filter, so a control added to the window has
    // to be created above this loop for its keys to pass through eventFilter first.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    resize(900, 700);
}

TCustomPreviewForm::~TCustomPreviewForm()
{
    // The boxes lose their focus while the window goes: nothing of the
    // window may answer them then.
    PageEdit->disconnect(this);
    ZoomEdit->disconnect(this);
    // The child widgets are deleted by the base class destructors, after this body and after the
    // members of this class. Taking the filter off now keeps their last events from coming back to
    // a window that is half gone.
    for (QWidget *w : findChildren<QWidget *>())
        w->removeEventFilter(this);
    removeEventFilter(this);
}

void TCustomPreviewForm::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    RefreshActions();
}

// A file name takes precedence over the pages of a run; NDRStream is used only when NDRFileName is
// empty, and is not owned here. The two calls at the end bring the boxes up to date in every case:
// DefineDocumento reports no zoom change, and after a failed read it is not called at all.
void TCustomPreviewForm::ShowDocument()
{
    if (!NDRFileName.isEmpty()) {
        QString erro;
        if (rb::LeSnapshot(NDRFileName, m_aberto, erro))
            NDRPreview->DefineDocumento(&m_aberto);
        else
            TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgErro, QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2")
                                                                      .arg(QFileInfo(NDRFileName).fileName(), erro));
    } else {
        NDRPreview->DefineDocumento(NDRStream);
    }
    NDRPreviewZoomChange();
    NDRPreviewPageChange();
}

bool TCustomPreviewForm::OpenSnapshot(const QString &arquivo)
{
    // Reading into a local leaves m_aberto untouched when the file turns out unreadable, which
    // matters because the renderer may be pointing at m_aberto.
    rb::TDocumentoBranco lido;
    QString erro;
    if (!rb::LeSnapshot(arquivo, lido, erro)) {
        TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgErro, QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2")
                                                                  .arg(QFileInfo(arquivo).fileName(), erro));
        return false;
    }
    // The move replaces the contents but not the address of m_aberto, so the renderer's pointer
    // stays good. DefineDocumento must still follow at once, to go back to page 1 and take the new
    // page size. With NDRFileName set, a later ShowDocument would read this file instead of
    // NDRStream.
    m_aberto = std::move(lido);
    NDRFileName = arquivo;
    NDRPreview->DefineDocumento(&m_aberto);
    NDRPreviewPageChange();
    setWindowTitle(TituloAplicacao() + QStringLiteral(" - [ ") + QFileInfo(arquivo).fileName() + QStringLiteral(" ]"));
    return true;
}

// Builds a list of alternating names and patterns separated by bars. The snapshot is the first
// pair and the active renders follow in the order of Renders, so two active renders give six
// parts. SalvaComo counts the active renders in the same order to find the chosen one; change both
// together.
QString TCustomPreviewForm::BuildSaveFilter() const
{
    QString filtro = QStringLiteral("Rave Snapshot Files (*.ndr)|*.ndr");
    if (ReportSystem)
        for (const TRvRender *r : ReportSystem->Renders)
            if (r->Active)
                filtro += QLatin1Char('|') + r->DisplayName + QLatin1Char('|') + r->FileExtension;
    return filtro;
}

// On page 1 of 3 the two backward actions are off and the two forward ones on. Without a document
// the page is 1 and the total 0, which turns all four off. Saving and printing stay enabled even
// then, and their handlers check for a document themselves.
void TCustomPreviewForm::AtualizaAcoes()
{
    const int pagina = NDRPreview->CurrentPage(), total = NDRPreview->Pages();
    actnPage_First->setEnabled(pagina > 1);
    actnPage_Previous->setEnabled(pagina > 1);
    actnPage_Next->setEnabled(pagina < total);
    actnPage_Last->setEnabled(pagina < total);
    for (QAction *a : {actnFile_Print, actnFile_Save, actnZoom_In, actnZoom_Out, actnZoom_Page, actnZoom_PageWidth})
        a->setEnabled(true);
}

void TCustomPreviewForm::RefreshActions()
{
    // While the window is modal the actions' own update rules give the same
    // states; one routine serves both.
    AtualizaAcoes();
}

// Passes NDRPrinter by reference, so the listener sees the settings this print used. It is called
// once the print loop has ended, also when a pass failed, but not when the setup dialog was
// cancelled.
void TCustomPreviewForm::DoPrintDone()
{
    if (OnPrintDone)
        OnPrintDone(NDRPrinter);
}

void TCustomPreviewForm::actnFile_OpenExecute()
{
    if (dlogOpen->exec() == QDialog::Accepted && !dlogOpen->selectedFiles().isEmpty())
        OpenSnapshot(dlogOpen->selectedFiles().first());
    RefreshActions();
}

bool TCustomPreviewForm::SalvaComo(const QString &arquivo, int tipo)
{
    const rb::TDocumentoBranco *doc = NDRPreview->Documento();
    if (!doc)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString erro;
    bool ok;
    // Type 1 is the snapshot. A 0, which the save dialog's handler passes when the chosen filter
    // is not found in its list, is treated the same way.
    if (tipo <= 1) {
        ok = rb::GravaSnapshot(*doc, arquivo, erro);
    } else {
        QList<TRvRender *> ativos;
        if (ReportSystem)
            for (TRvRender *r : ReportSystem->Renders)
                if (r->Active)
                    ativos.append(r);
        // Types from 2 up count the active renders: type 2 is index 0, type 3 index 1. value()
        // returns a null pointer for an index outside the list, and that becomes a failed save
        // instead of an invalid access.
        TRvRender *r = ativos.value(tipo - 2);
        ok = r != nullptr;
        if (r) {
            r->OutputFileName = arquivo;
            ok = r->Grava(*doc, arquivo, erro);
        }
    }
    // The wait cursor is restored before any message, so the error box does not appear under an
    // hourglass. Nothing returns between setting and restoring it, and that must stay so because
    // override cursors stack.
    QApplication::restoreOverrideCursor();
    if (!ok)
        TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgErro, erro);
    return ok;
}

void TCustomPreviewForm::actnFile_SaveExecute()
{
    const QStringList partes = BuildSaveFilter().split(QLatin1Char('|'));
    QStringList tipos;
    // Turns each name and pattern pair into Qt's form, where the patterns stand in parentheses
    // separated by spaces: "Rave Snapshot Files (*.ndr)" and "*.ndr" become "Rave Snapshot Files
    // (*.ndr) (*.ndr)", and a pattern "*.a;*.b" would become "(*.a *.b)". The position in `tipos`
    // plus one is the type that SalvaComo expects.
    for (int k = 0; k + 1 < partes.size(); k += 2)
        tipos.append(partes[k] + QStringLiteral(" (") + QString(partes[k + 1]).replace(QLatin1Char(';'), QLatin1Char(' '))
                     + QLatin1Char(')'));
    dlogSave->setNameFilters(tipos);
    // The third file type comes preselected.
    if (tipos.size() >= 3)
        dlogSave->selectNameFilter(tipos[2]);
    if (dlogSave->exec() == QDialog::Accepted && !dlogSave->selectedFiles().isEmpty())
        SalvaComo(dlogSave->selectedFiles().first(),
                  static_cast<int>(tipos.indexOf(dlogSave->selectedNameFilter())) + 1);
    RefreshActions();
}

// Does nothing visible when the report system forbids printing from the preview or no document is
// loaded. Otherwise it fills NDRPrinter from the system's defaults, lets the setup dialog work on
// it if allowed, and prints the document the renderer holds.
void TCustomPreviewForm::actnFile_PrintExecute()
{
    if (!ReportSystem || !(ReportSystem->SystemOptions & soAllowPrintFromPreview) || !NDRPreview->Documento()) {
        RefreshActions();
        return;
    }
    // Starting from a fresh object keeps a page range or selection of an earlier print from
    // carrying over.
    NDRPrinter = TRenderPrinterBranco();
    NDRPrinter.Pages = NDRPreview->Pages();
    NDRPrinter.Copies = ReportSystem->SystemPrinter.Copies;
    NDRPrinter.Collate = ReportSystem->SystemPrinter.Collate;
    NDRPrinter.Duplex = ReportSystem->SystemPrinter.Duplex;
    if (ReportSystem->SystemSetups & ssAllowSetup) {
        TCustomSetupForm setup(this);
        setup.PreviewSetup = true;
        setup.ReportSystem = ReportSystem;
        setup.PreviewPrinter = &NDRPrinter;
        if (setup.exec() != QDialog::Accepted) {
            RefreshActions();
            return;
        }
    }
    // The printer is set up only after the dialog has closed, so the name, collation, duplex and
    // copies are read as they stand at that moment.
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setPrinterName(ReportSystem->Impressora.nome);
    impressora.setDocName(ReportSystem->SystemPrinter.Title);
    impressora.setCollateCopies(NDRPrinter.Collate);
    impressora.setDuplex(NDRPrinter.Duplex ? QPrinter::DuplexAuto : QPrinter::DuplexNone);
    const int copias = std::max(1, NDRPrinter.Copies);
    int vezes = 1;
    // If the printer can repeat the job itself, it gets the count and the document is sent once.
    // Otherwise the document is sent once per copy: 3 copies become a copy count of 1 and three
    // passes of the loop below. A count of 0 or less has already been raised to 1.
    if (impressora.supportsMultipleCopies() || copias == 1) {
        impressora.setCopyCount(copias);
    } else {
        impressora.setCopyCount(1);
        vezes = copias;
    }
    for (int k = 0; k < vezes; ++k)
        if (!ImprimeDocumentoBranco(*NDRPreview->Documento(), impressora, NDRPrinter.FirstPage, NDRPrinter.LastPage,
                                    NDRPrinter.Selection)) {
            TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgErro, QStringLiteral("Não foi possível imprimir."));
            break;
        }
    DoPrintDone();
    RefreshActions();
}

void TCustomPreviewForm::actnPage_GotoPageExecute()
{
    bool ok = false;
    const QString resposta = QInputDialog::getText(this, QStringLiteral("Ir para uma página"),
                                                   QStringLiteral("Ir para a página:"), QLineEdit::Normal,
                                                   QString::number(NDRPreview->CurrentPage()), &ok);
    if (ok) {
        bool numero = false;
        int pagina = resposta.trimmed().toInt(&numero);
        // Text that is not a whole number becomes -1 and is dropped by the next test, like any
        // negative entry. A 0 passes and GotoPage clamps it to page 1, just as 99 in a 12-page
        // document leads to page 12.
        if (!numero)
            pagina = -1;
        if (pagina >= 0 && pagina != NDRPreview->CurrentPage())
            NDRPreview->GotoPage(pagina);
    }
    RefreshActions();
}

void TCustomPreviewForm::ToolButton16Click()
{
    NDRPreview->SetZoom(130);
    RefreshActions();
}

// Rewrites what shows the page number and the total. setText does not emit editingFinished, so
// filling the box does not lead back into AplicaPagina.
void TCustomPreviewForm::NDRPreviewPageChange()
{
    const int total = NDRPreview->Pages();
    PageEdit->setText(QString::number(NDRPreview->CurrentPage()));
    PageLabel->setText(QStringLiteral("de ") + QString::number(total));
    // The label is resized to its text, since the total may go from "de 9" to "de 120". The
    // contents margins are added because the fixed width includes them.
    PageLabel->setFixedWidth(PageLabel->fontMetrics().horizontalAdvance(PageLabel->text()) + 8
                             + PageLabel->contentsMargins().left() + PageLabel->contentsMargins().right());
    if (ReportSystem)
        sbarPanel0->setText(QStringLiteral(" %1 em %2").arg(ReportSystem->Impressora.nome, ReportSystem->Impressora.porta));
    sbarPanel1->setText(QStringLiteral(" Página %1 de %2").arg(NDRPreview->CurrentPage()).arg(total));
}

void TCustomPreviewForm::NDRPreviewZoomChange()
{
    ZoomEdit->setText(QString::number(NDRPreview->ZoomFactor(), 'f', 1));
    NDRPreview->RedrawPage();
}

void TCustomPreviewForm::AplicaPagina()
{
    bool ok = false;
    const int pagina = PageEdit->text().trimmed().toInt(&ok);
    if (ok && pagina != NDRPreview->CurrentPage())
        NDRPreview->GotoPage(pagina);
    RefreshActions();
}

// Text that is not a number leaves the zoom alone. Limits are left to SetZoom: typing 5 while at
// 100 gives a zoom of 10, and its callback writes "10.0" back into the box.
void TCustomPreviewForm::AplicaZoom()
{
    bool ok = false;
    const double zoom = ZoomEdit->text().trimmed().toDouble(&ok);
    if (ok && zoom != NDRPreview->ZoomFactor())
        NDRPreview->SetZoom(zoom);
}

void TCustomPreviewForm::SelecionaCaixas()
{
    PageEdit->selectAll();
    ZoomEdit->selectAll();
}

// Handles the one-letter commands and returns true for a key that must go no further. Keys without
// text, digits, the point, Return and backspace are let through because the page and zoom boxes
// need them. Command letters work in either case, except that leaving takes a lowercase x.
bool TCustomPreviewForm::FormKeyPress(const QString &texto, int tecla)
{
    if (tecla == Qt::Key_Escape || texto == QLatin1String("x")) {
        actnFile_Exit->trigger();
        return true;
    }
    if (texto.isEmpty())
        return false;
    const QChar c = texto[0];
    if (c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('\r') || c == QLatin1Char('\b'))
        return false;
    const double zoom = NDRPreview->ZoomFactor();
    switch (c.toLower().unicode()) {
    case ' ':
        // Space goes to the whole page first and, if the zoom already equals that factor, to the
        // page width.
        if (zoom != NDRPreview->ZoomPageFactor())
            NDRPreview->SetZoom(NDRPreview->ZoomPageFactor());
        else
            NDRPreview->SetZoom(NDRPreview->ZoomPageWidthFactor());
        break;
    case '+':
        NDRPreview->ZoomIn();
        break;
    case '-':
        NDRPreview->ZoomOut();
        break;
    case 'b':
        NDRPreview->GotoPage(1);
        break;
    case 'e':
        NDRPreview->GotoPage(NDRPreview->Pages());
        break;
    case 'f':
        NDRPreview->SetZoom(NDRPreview->ZoomPageFactor());
        break;
    case 'w':
        NDRPreview->SetZoom(NDRPreview->ZoomPageWidthFactor());
        break;
    case 'n':
        if (NDRPreview->CurrentPage() < NDRPreview->Pages())
            NDRPreview->NextPage();
        break;
    case 'p':
        if (NDRPreview->CurrentPage() > 1)
            NDRPreview->PrevPage();
        break;
    default:
        // Any other character is discarded.
        return true;
    }
    RefreshActions();
    SelecionaCaixas();
    return true;
}

// Scrolls within the page and turns it at the edges. eventFilter calls it before anything else, so
// a key accepted here does not reach the boxes. Combinations such as Shift+Home are refused, which
// leaves them to the boxes for selecting text.
bool TCustomPreviewForm::FormKeyDown(int tecla, Qt::KeyboardModifiers mod)
{
    // Navigation keys on the numeric pad carry this extra modifier; without removing it they would
    // fail the comparisons below.
    mod &= ~Qt::KeypadModifier;
    QScrollBar *v = ScrollBox1->verticalScrollBar();
    QScrollBar *h = ScrollBox1->horizontalScrollBar();
    const bool vertical = mod == Qt::NoModifier || mod == Qt::ControlModifier;
    const int alto = ScrollBox1->viewport()->height();
    const int pagina = NDRPreview->CurrentPage(), total = NDRPreview->Pages();
    switch (tecla) {
    case Qt::Key_PageUp:
        if (!vertical)
            return false;
        // Scrolls up by one viewport while anything is hidden above; from the top it goes to the
        // bottom of the previous page. At 300 with a viewport of 600 the first press stops at 0
        // and the second turns the page. On page 1 it simply stays at the top.
        if (v->value() > 0 || pagina == 1) {
            v->setValue(std::max(0, v->value() - alto));
        } else {
            NDRPreview->PrevPage();
            RefreshActions();
            v->setValue(v->maximum());
        }
        return true;
    case Qt::Key_PageDown:
        if (!vertical)
            return false;
        // With a maximum of 500 and a viewport of 600, the first press goes to 500 and the second
        // to the top of the next page, so the foot of a page is not skipped.
        if (v->value() < v->maximum()) {
            v->setValue(std::min(v->maximum(), v->value() + alto));
        } else if (pagina < total) {
            NDRPreview->NextPage();
            RefreshActions();
            v->setValue(0);
        } else {
            v->setValue(v->maximum());
        }
        return true;
    case Qt::Key_End:
        if (!vertical)
            return false;
        v->setValue(v->maximum());
        return true;
    case Qt::Key_Home:
        if (!vertical)
            return false;
        v->setValue(0);
        return true;
    case Qt::Key_Up:
        if (!vertical)
            return false;
        // If a whole step no longer fits above, the page turns on the same press: at 10 with a
        // step of 20 it goes straight to the bottom of the previous page. On page 1 it ends at 0.
        if (v->value() - v->singleStep() >= 0) {
            v->setValue(v->value() - v->singleStep());
        } else {
            v->setValue(0);
            if (pagina > 1) {
                NDRPreview->PrevPage();
                RefreshActions();
                v->setValue(v->maximum());
            }
        }
        return true;
    case Qt::Key_Down: {
        if (!vertical)
            return false;
        const int antes = v->value();
        v->setValue(std::min(v->maximum(), antes + v->singleStep()));
        // A move shorter than one step means the bottom was reached. From 490 with a maximum of
        // 500 and a step of 20 the bar moves by 10 only, so the next page opens at its top; on the
        // last page the bar rests at 500.
        if (v->value() - antes < v->singleStep() && pagina < total) {
            NDRPreview->NextPage();
            RefreshActions();
            v->setValue(0);
        }
        return true;
    }
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const int sinal = tecla == Qt::Key_Left ? -1 : 1;
        // Sideways scrolling needs Ctrl, and Ctrl+Shift moves by a whole viewport. Plain arrows
        // are refused so that they still move the cursor in the boxes. The scroll bar limits the
        // value to its own range.
        if (mod == Qt::ControlModifier)
            h->setValue(h->value() + sinal * h->singleStep());
        else if (mod == (Qt::ControlModifier | Qt::ShiftModifier))
            h->setValue(h->value() + sinal * ScrollBox1->viewport()->width());
        else
            return false;
        return true;
    }
    default:
        return false;
    }
}

// The order matters: scrolling keys first, then the limits of the two boxes, then the letter
// commands, and Return last. Returning true stops the key; all other events go on to the base
// class.
bool TCustomPreviewForm::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        if (FormKeyDown(k->key(), k->modifiers()))
            return true;
        // The page box refuses the point.
        if (objeto == PageEdit && k->text() == QLatin1String("."))
            return true;
        if (objeto == ZoomEdit && !k->text().isEmpty() && k->text()[0].isDigit()) {
            const QString t = ZoomEdit->text();
            // Allows one decimal, matching the format NDRPreviewZoomChange writes. In "100." the
            // point is the last character and a digit is accepted; in "100.0" the point is at 3 of
            // 5 characters, so another digit is refused.
            const int ponto = static_cast<int>(t.indexOf(QLatin1Char('.')));
            if (ZoomEdit->hasSelectedText() || (ponto >= 0 && ponto < t.size() - 1))
                return true;
        }
        if (FormKeyPress(k->text(), k->key()))
            return true;
        // Consuming Return here applies the box without the dialog taking the key for a default
        // button. The text is then selected again as a whole.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (objeto == PageEdit) {
                AplicaPagina();
                PageEdit->selectAll();
                return true;
            }
            if (objeto == ZoomEdit) {
                AplicaZoom();
                ZoomEdit->selectAll();
                return true;
            }
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
