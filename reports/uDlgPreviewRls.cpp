/*
 * Shows the prepared pages of a report form one at a time and prints them, saves them or replaces
 * them with a saved page file. The pages stay in the report form: the window and its page area
 * both hold a guarded pointer to it and do nothing useful once it is gone. ConfiguraVisualizacao
 * must run before the window is of use, as it hands over the report, fits the scale to the width
 * and shows page 1. From then on the buttons and the page edit reach the screen through
 * MostraPagina, which alone changes the page number. Page numbers count from 1 here and from 0 in
 * the report's page list.
 */
#include "uDlgPreviewRls.h"

#include "uDmMain.h"
#include "uProgressoRl.h"
#include "uRlPadrao.h"
#include "uRlSaida.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The extensions of the save dialog's filters, by index.
const char *const kExtensoes[] = {".qrp", ".htm", ".txt", ".xls", ".doc", ".rtf", ".pdf"};

// The preview shows a page at this many device pixels per point.
constexpr qreal kEscalaTela = 1.3;

} // namespace

// The order of the entries is a contract: an entry's position, counted from 1, picks both the
// extension in kExtensoes and the writer in SalvaVisualizacao. The RTF entry is sixth, so index 6
// takes kExtensoes[5], ".rtf", and GravaRtf. A new entry has to go into all three places.
const QString &TfrmDlgPreviewRls::FiltroSalvar()
{
    static const QString filtro = QStringLiteral(
        "Arquivo de Relatorio (*.qrp);;Documento html (*.htm);;Texto sem Formatação (*.txt);;"
        "Planilha do Excel (*.xls);;Documento do Word (*.doc);;Documento RTF (*.rtf);;Documento PDF (*.pdf)");
    return filtro;
}

TQRPreviewRl::TQRPreviewRl(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QRPreview1"));
    setAutoFillBackground(true);
}

// Without a report only the grey background is painted. Otherwise the sheet is centred across the
// area, 10 pixels from the top: an 800-pixel area and a 600-pixel sheet put its left edge at 100.
// The lower bound of 0 keeps the left edge in view when the sheet is the wider one.
void TQRPreviewRl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::gray);
    if (!m_relatorio)
        return;
    const rl::TPaginasRl &paginas = m_relatorio->Paginas;
    const QSizeF tamanho(paginas.Formato.largura * Escala, paginas.Formato.altura * Escala);
    const QRectF folha(QPointF(std::max(0.0, (width() - tamanho.width()) / 2), 10), tamanho);
    p.fillRect(folha, Qt::white);
    p.translate(folha.topLeft());
    rl::DesenhaPagina(p, paginas.Pagina(PageNumber - 1), paginas.Quantidade(), Escala);
}

// The extra 20 pixels leave 10 on each side of the sheet, matching the top offset in paintEvent. A
// page 600 points wide at scale 1.3 gives 780 + 20 = 800 pixels.
void TQRPreviewRl::AjustaTamanho()
{
    if (!m_relatorio)
        return;
    const rl::TFormatoPagina &f = m_relatorio->Paginas.Formato;
    resize(QSize(qRound(f.largura * Escala) + 20, qRound(f.altura * Escala) + 20));
    update();
}

// The signals are connected last, once every widget exists. The edit gets its first "1" before its
// connection, so building the window does not run edtPaginaChange.
TfrmDlgPreviewRls::TfrmDlgPreviewRls(TfrmRlPadrao *dono) : TfrmDlgPadrao(dono)
{
    setObjectName(QStringLiteral("frmDlgPreviewRls"));
    setWindowTitle(QStringLiteral("Visualização de Relatórios"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    auto *layout = new QVBoxLayout(paCliente);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *barra = new QToolBar(paCliente);
    barra->setObjectName(QStringLiteral("ToolBar1"));
    // Each button keeps the action the tool bar made for it in its "acao" property, stored as a
    // QObject pointer. ConfiguraVisualizacao reads it back under the same name and type to hide
    // the button.
    auto botao = [this, barra](const char *nome, const QString &texto) {
        auto *b = new QToolButton(barra);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(texto);
        b->setToolTip(texto);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // A widget of a tool bar shows and hides through its action.
        b->setProperty("acao", QVariant::fromValue(static_cast<QObject *>(barra->addWidget(b))));
        return b;
    };
    bbtnImprimir = botao("bbtnImprimir", QStringLiteral("Imprimir"));
    bbtnCfgImp = botao("bbtnCfgImp", QStringLiteral("Configurar"));
    bbtnSalvaImp = botao("bbtnSalvaImp", QStringLiteral("Salvar"));
    ToolButton2 = botao("ToolButton2", QStringLiteral("Visualizar"));
    bbtnAnt = botao("bbtnAnt", QStringLiteral("Anterior"));
    bbtnProx = botao("bbtnProx", QStringLiteral("Próxima"));
    ToolButton4 = botao("ToolButton4", QStringLiteral("Sair"));
    layout->addWidget(barra);

    auto *painel = new QWidget(paCliente);
    painel->setObjectName(QStringLiteral("Panel1"));
    auto *lp = new QHBoxLayout(painel);
    lp->setContentsMargins(6, 2, 6, 2);
    lp->addWidget(new QLabel(QStringLiteral("Página"), painel));
    edtPagina = new QLineEdit(QStringLiteral("1"), painel);
    edtPagina->setObjectName(QStringLiteral("edtPagina"));
    edtPagina->setMaximumWidth(60);
    lp->addWidget(edtPagina);
    lblTotPaginas = new QLabel(QStringLiteral("de"), painel);
    lblTotPaginas->setObjectName(QStringLiteral("lblTotPaginas"));
    lp->addWidget(lblTotPaginas);
    lp->addStretch(1);
    layout->addWidget(painel);

    auto *rolagem = new QScrollArea(paCliente);
    m_rolagem = rolagem;
    // Created without a parent because setWidget makes the scroll area its owner.
    QRPreview1 = new TQRPreviewRl;
    rolagem->setWidget(QRPreview1);
    // The page area sets its own size in AjustaTamanho; a resizable widget would be stretched to
    // the viewport instead.
    rolagem->setWidgetResizable(false);
    // The page follows the width of what shows it: the window's own resize
    // can come before its scroll area's.
    rolagem->viewport()->installEventFilter(this);
    layout->addWidget(rolagem, 1);
    StatusBar1 = new QStatusBar(paCliente);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    layout->addWidget(StatusBar1);

    SaveDialog1 = new QFileDialog(this);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1->setOption(QFileDialog::DontUseNativeDialog);
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    // The split keeps the order of FiltroSalvar, so a filter's place in this list is its index
    // less one.
    SaveDialog1->setNameFilters(FiltroSalvar().split(QStringLiteral(";;")));
    OpenDialog1 = new QFileDialog(this);
    OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
    OpenDialog1->setOption(QFileDialog::DontUseNativeDialog);
    OpenDialog1->setFileMode(QFileDialog::ExistingFile);

    connect(bbtnImprimir, &QToolButton::clicked, this, [this] { bbtnImprimirClick(); });
    connect(bbtnCfgImp, &QToolButton::clicked, this, [this] { bbtnCfgImpClick(); });
    connect(bbtnSalvaImp, &QToolButton::clicked, this, [this] { bbtnSalvaImpClick(); });
    connect(ToolButton2, &QToolButton::clicked, this, [this] { ToolButton2Click(); });
    connect(bbtnAnt, &QToolButton::clicked, this, [this] { bbtnAntClick(); });
    connect(bbtnProx, &QToolButton::clicked, this, [this] { bbtnProxClick(); });
    connect(ToolButton4, &QToolButton::clicked, this, [this] { ToolButton4Click(); });
    // textChanged also fires when the code sets the text, so a page change made by the buttons
    // passes through edtPaginaChange as well.
    connect(edtPagina, &QLineEdit::textChanged, this, [this] { edtPaginaChange(); });
    resize(900, 700);
}

// The report has to reach the page area before ZoomLargura, because AjustaTamanho does nothing
// without one. PermiteImprimir set to false hides the print, set-up and save buttons together. The
// print range starts as the whole report.
void TfrmDlgPreviewRls::ConfiguraVisualizacao(TfrmRlPadrao *relatorio, bool PermiteImprimir,
                                              const QString &arquivoAutomatico, bool salvaAoFechar)
{
    m_relatorio = relatorio;
    m_arquivoAutomatico = arquivoAutomatico;
    m_salvaAoFechar = salvaAoFechar;
    for (QToolButton *b : {bbtnImprimir, bbtnCfgImp, bbtnSalvaImp})
        if (auto *acao = qobject_cast<QAction *>(b->property("acao").value<QObject *>()))
            acao->setVisible(PermiteImprimir);
    QRPreview1->DefineRelatorio(relatorio);
    // Stays in force only when ZoomLargura finds no usable width to work out a scale from.
    QRPreview1->Escala = kEscalaTela;
    // Both builds open the page fitted to the window's width.
    ZoomLargura();
    PaginaInicial = 1;
    PaginaFinal = TotalPaginas();
    MostraPagina(1);
    if (!Biblioteca)
        QRPreview1PageAvailable();
}

// Takes off the 20 pixels AjustaTamanho adds, so the sized area is as wide as the viewport. With
// 820 pixels and a page of 600 points the scale is 800 / 600, about 1.33, and the area comes back
// to 820. Resize events can come before a report is set, hence the first check.
void TfrmDlgPreviewRls::ZoomLargura()
{
    if (!m_relatorio || !m_rolagem)
        return;
    const qreal largura = m_relatorio->Paginas.Formato.largura;
    auto *area = static_cast<QScrollArea *>(m_rolagem);
    const int disponivel = area->viewport()->width() - 20;
    if (largura > 0 && disponivel > 0)
        QRPreview1->Escala = disponivel / largura;
    QRPreview1->AjustaTamanho();
}

void TfrmDlgPreviewRls::resizeEvent(QResizeEvent *e)
{
    TfrmDlgPadrao::resizeEvent(e);
    ZoomLargura();
}

// The viewport already has its new width when its resize event gets here. The event is passed on
// to the base and not consumed, so the scroll area still handles it.
bool TfrmDlgPreviewRls::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::Resize && m_rolagem
        && objeto == static_cast<QScrollArea *>(m_rolagem)->viewport())
        ZoomLargura();
    return TfrmDlgPadrao::eventFilter(objeto, evento);
}

int TfrmDlgPreviewRls::PaginaAtual() const
{
    return QRPreview1->PageNumber;
}

// Zero without a report, which makes MostraPagina refuse every page.
int TfrmDlgPreviewRls::TotalPaginas() const
{
    return m_relatorio ? m_relatorio->Paginas.Quantidade() : 0;
}

void TfrmDlgPreviewRls::MostraPagina(int pagina)
{
    // The page control ignores a page beyond the ends.
    if (pagina < 1 || pagina > TotalPaginas())
        return;
    // The new number must be in place before the repaint, since paintEvent picks the page from it.
    QRPreview1->PageNumber = pagina;
    StatusBar1->showMessage(QStringLiteral("Página %1 de %2").arg(pagina).arg(TotalPaginas()));
    QRPreview1->update();
}

void TfrmDlgPreviewRls::QRPreview1PageAvailable()
{
    lblTotPaginas->setText(QStringLiteral("de ") + QString::number(TotalPaginas()));
}

void TfrmDlgPreviewRls::showEvent(QShowEvent *e)
{
    TfrmDlgPadrao::showEvent(e);
    // FormActivate: the preview is not a fixed-size dialog; it fills the
    // screen.
    setMinimumSize(320, 240);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setWindowState(windowState() | Qt::WindowMaximized);
    // The emptied total is drawn by processEvents, and the zero timer fills it in once the event
    // loop runs again. With the window as its context the timer does nothing if the window is
    // destroyed first.
    if (Biblioteca) {
        lblTotPaginas->clear();
        QCoreApplication::processEvents();
        // The pages are all prepared before the preview opens: the total
        // shows as soon as the window has come up.
        QTimer::singleShot(0, this, [this] { QRPreview1PageAvailable(); });
    }
}

// The automatic file goes through the same writer as the save button, so its extension follows the
// current IndiceFiltro: index 1 adds ".qrp" to the name. Clearing the flag afterwards keeps a
// second close from writing the file again.
void TfrmDlgPreviewRls::FormClose()
{
    if (m_salvaAoFechar && !m_arquivoAutomatico.isEmpty())
        SalvaVisualizacao(m_arquivoAutomatico);
    m_salvaAoFechar = false;
    TfrmDlgPadrao::FormClose();
}

void TfrmDlgPreviewRls::bbtnImprimirClick()
{
    if (!m_relatorio)
        return;
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        MensagemPadrao(MsgErro, QStringLiteral("Verifique a impressora."));
        return;
    }
    QPrinter impressora(QPrinterInfo::defaultPrinter());
    // Has to outlive the printing, because the function it hands out points back to it. Its
    // destructor closes the progress window and restores the cursor.
    rl::TProgressoRl progresso(QStringLiteral("Imprimindo"));
    // A PaginaFinal of 0 stands for the last page: in a report of 12 pages, 1 and 0 print pages 1
    // to 12.
    rl::ImprimePaginas(m_relatorio->Paginas, impressora, PaginaInicial, PaginaFinal > 0 ? PaginaFinal : TotalPaginas(),
                       progresso.Funcao());
}

void TfrmDlgPreviewRls::bbtnCfgImpClick()
{
    QPrinter impressora;
    QPrintDialog dialogo(&impressora, this);
    dialogo.setObjectName(QStringLiteral("PrintDialog1"));
    // The lower bound of 1 keeps the dialog's range valid when there are no pages.
    dialogo.setMinMax(1, std::max(1, TotalPaginas()));
    dialogo.setFromTo(1, std::max(1, TotalPaginas()));
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    // A first page of 0 means no range was chosen, so the whole report is set again. Cancelling
    // returns earlier and keeps the range of the previous time.
    if (dialogo.fromPage() > 0) {
        PaginaInicial = dialogo.fromPage();
        PaginaFinal = dialogo.toPage();
    } else {
        PaginaInicial = 1;
        PaginaFinal = TotalPaginas();
    }
}

void TfrmDlgPreviewRls::bbtnSalvaImpClick()
{
    if (dmMain)
        SaveDialog1->setDirectory(dmMain->RetornaPastaRelatorios());
    if (SaveDialog1->exec() != QDialog::Accepted || SaveDialog1->selectedFiles().isEmpty())
        return;
    // indexOf counts from 0 and gives -1 when nothing matches, so the html filter becomes 2 and an
    // unknown one becomes 0, which the next check turns into 1.
    IndiceFiltro = static_cast<int>(SaveDialog1->nameFilters().indexOf(SaveDialog1->selectedNameFilter())) + 1;
    if (IndiceFiltro < 1)
        IndiceFiltro = 1;
    // A typed extension goes: the chosen filter alone decides.
    QString nome = SaveDialog1->selectedFiles().first();
    const QFileInfo info(nome);
    // The extra character is the dot: "lista.txt" loses four characters, and SalvaVisualizacao
    // makes it "lista.htm" under the html filter.
    if (!info.suffix().isEmpty())
        nome.chop(info.suffix().size() + 1);
    SalvaVisualizacao(nome);
}

bool TfrmDlgPreviewRls::SalvaVisualizacao(const QString &nome)
{
    // The range check also protects the read of kExtensoes below, which has seven entries.
    if (nome.isEmpty() || !m_relatorio || IndiceFiltro < 1 || IndiceFiltro > 7)
        return false;
    const QString arquivo = nome + QLatin1String(kExtensoes[IndiceFiltro - 1]);
    const rl::TPaginasRl &paginas = m_relatorio->Paginas;
    QString erro;
    bool ok = false;
    rl::TProgressoRl progresso(QStringLiteral("Gravando o arquivo"));
    const rl::TProgressoPaginas avanca = progresso.Funcao();
    switch (IndiceFiltro) {
    case 1: ok = rl::GravaArquivoPaginas(paginas, arquivo, erro, avanca); break;
    case 2: ok = rl::GravaHtml(paginas, arquivo, erro, avanca); break;
    // The text and Word choices share the plain text writer; only the extension differs.
    case 3:
    case 5: ok = rl::GravaTexto(paginas, arquivo, erro, avanca); break;
    case 4: ok = rl::GravaPlanilha(paginas, arquivo, erro, avanca); break;
    case 6: ok = rl::GravaRtf(paginas, arquivo, erro, avanca); break;
    case 7: ok = rl::GravaPdf(paginas, arquivo, erro, avanca); break;
    }
    // Stopped by the user: nothing was written, and nothing to tell.
    if (!ok && progresso.Cancelado())
        return false;
    if (!ok)
        MensagemPadrao(MsgErro, QStringLiteral("Não foi possível gravar o arquivo ") + arquivo + QStringLiteral("."));
    return ok;
}

void TfrmDlgPreviewRls::ToolButton2Click()
{
    if (!m_relatorio || OpenDialog1->exec() != QDialog::Accepted || OpenDialog1->selectedFiles().isEmpty())
        return;
    // Refused files leave the pages as they were; a loaded one opens a
    // further preview on the report's pages, and this one shows them too.
    if (m_relatorio->CarregaRelatorioSalvo(OpenDialog1->selectedFiles().first())) {
        // The loaded file may have another number of pages, so a range chosen for the earlier ones
        // no longer holds.
        PaginaInicial = 1;
        PaginaFinal = TotalPaginas();
        edtPagina->setText(QStringLiteral("1"));
        // Needed beside the edit's change: when the edit already reads "1", setText sends no
        // signal and the page would not be set.
        MostraPagina(1);
        QRPreview1PageAvailable();
    }
}

void TfrmDlgPreviewRls::bbtnAntClick()
{
    if (PaginaAtual() > 1) {
        MostraPagina(PaginaAtual() - 1);
        edtPagina->setText(QString::number(PaginaAtual()));
    }
}

// On the last page MostraPagina refuses the next one, and the edit is simply written with the
// current number again. That also replaces a number out of range that was typed and left there.
void TfrmDlgPreviewRls::bbtnProxClick()
{
    MostraPagina(PaginaAtual() + 1);
    edtPagina->setText(QString::number(PaginaAtual()));
}

// Text that is not a number counts as 0 and so as out of range. With 12 pages, typing 15 puts 12
// in the edit and shows page 12; with Biblioteca set, the 15 stays and the page does not change.
void TfrmDlgPreviewRls::edtPaginaChange()
{
    if (m_escrevendo)
        return;
    bool ok = false;
    int n = edtPagina->text().trimmed().toInt(&ok);
    if (!ok)
        n = 0;
    if (Biblioteca) {
        // Outside the pages generated the edit keeps what was typed.
        if (n >= 1 && n <= TotalPaginas())
            MostraPagina(n);
        return;
    }
    if (n < 1 || n > TotalPaginas()) {
        // Without the flag, setText would call this handler again from inside itself.
        m_escrevendo = true;
        edtPagina->setText(QString::number(TotalPaginas()));
        m_escrevendo = false;
        MostraPagina(TotalPaginas());
    } else {
        MostraPagina(n);
    }
}

void TfrmDlgPreviewRls::ToolButton4Click()
{
    close();
}
