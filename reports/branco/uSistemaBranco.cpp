/*
 * Carries one run of the blank sheets from the options to the output. Execute resets the choices
 * of the run, lets the set-up window change them, has GeraPaginas fill BaseReport through the
 * owner's print handlers, and then prints, saves or previews that stored document. The windows
 * share no other channel here than the public fields of the TRvSystem passed to them, and each is
 * driven in the order create, show, wait, free. The printing and page-selection functions at the
 * end work on a document alone and know nothing of the system.
 */
#include "uSistemaBranco.h"

#include "uDlgPadrao.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

QString TRvRender::PrimeiraExtensao() const
{
    // "*.html;*.htm" is cut to "*.html" and then loses its star, giving ".html". Without a star
    // the first entry is returned as it is.
    QString e = FileExtension.section(QLatin1Char(';'), 0, 0);
    if (e.startsWith(QLatin1Char('*')))
        e.remove(0, 1);
    return e;
}

TRvRenderPDF::TRvRenderPDF()
{
    DisplayName = QStringLiteral("Adobe Acrobat (PDF)");
    FileExtension = QStringLiteral("*.pdf");
}

bool TRvRenderPDF::Grava(const rb::TDocumentoBranco &doc, const QString &arquivo, QString &erro)
{
    return rb::GravaPdfBranco(doc, arquivo, erro);
}

TRvRenderHTML::TRvRenderHTML()
{
    DisplayName = QStringLiteral("Web Page (HTML)");
    FileExtension = QStringLiteral("*.html;*.htm");
}

bool TRvRenderHTML::Grava(const rb::TDocumentoBranco &doc, const QString &arquivo, QString &erro)
{
    return rb::GravaHtmlBranco(doc, arquivo, erro);
}

TDispositivoImpressora TDispositivoImpressora::DaEstacao()
{
    TDispositivoImpressora d;
    const QPrinterInfo padrao = QPrinterInfo::defaultPrinter();
    const QList<QPrinterInfo> todas = QPrinterInfo::availablePrinters();
    // The default printer comes first, then the first one listed. With neither, a null entry
    // remains and `instalada` is false.
    const QPrinterInfo atual = !padrao.isNull() ? padrao : (todas.isEmpty() ? QPrinterInfo() : todas.first());
    d.instalada = !atual.isNull();
    d.nome = atual.printerName();
    // CUPS names the device by its location; that stands for the port.
    d.porta = atual.location();
    // Keeps a copy of the name, not a reference to `d`, because the function outlives this local.
    d.configura = [nome = d.nome](QWidget *dono) {
        QPrinter impressora;
        impressora.setPrinterName(nome);
        QPrintDialog dialogo(&impressora, dono);
        return dialogo.exec() == QDialog::Accepted;
    };
    return d;
}

TRvSystem::TRvSystem() : Impressora(TDispositivoImpressora::DaEstacao()) {}

bool TRvSystem::GeraPaginas()
{
    // Set before Inicia, which already shows the status of page 1.
    BaseReport.StatusFormat = SystemFiler.StatusFormat;
    // The handler is looked up at each page, so the owner may change it during a run. An unset one
    // is skipped, since calling an empty std::function throws.
    BaseReport.AoIniciarPagina = [this] {
        if (OnPrintHeader)
            OnPrintHeader();
    };
    BaseReport.AoTerminarPagina = [this] {
        if (OnPrintFooter)
            OnPrintFooter();
    };
    BaseReport.Inicia();
    if (OnPrint)
        OnPrint();
    // Called after an abort too: it closes the writer and then leaves out the footer.
    BaseReport.Termina();
    return !BaseReport.Abortado();
}

bool TRvSystem::GravaArquivo()
{
    const rb::TDocumentoBranco &doc = BaseReport.documento;
    QString erro;
    bool ok;
    // A renderer takes precedence over native output; with neither chosen, the file is a snapshot.
    if (RenderObject) {
        RenderObject->OutputFileName = OutputFileName;
        ok = RenderObject->Grava(doc, OutputFileName, erro);
    } else if (DoNativeOutput) {
        // The printer's own output: here the print job that Qt hands the
        // printing system, written to the file instead of a printer.
        QPrinter impressora(QPrinter::HighResolution);
        // The job goes to a ".tmp" file first, so a failed print leaves an existing output file
        // alone.
        impressora.setOutputFileName(OutputFileName + QStringLiteral(".tmp"));
        impressora.setDocName(SystemPrinter.Title);
        ok = ImprimeDocumentoBranco(doc, impressora, 1, 9999);
        if (ok) {
            // QFile::rename does not overwrite, so the old file has to go first.
            QFile::remove(OutputFileName);
            ok = QFile::rename(OutputFileName + QStringLiteral(".tmp"), OutputFileName);
        }
        if (!ok) {
            QFile::remove(OutputFileName + QStringLiteral(".tmp"));
            erro = QStringLiteral("Não foi possível gravar o arquivo.");
        }
    } else {
        ok = rb::GravaSnapshot(doc, OutputFileName, erro);
    }
    if (!ok)
        UltimoErro = erro;
    return ok;
}

bool TRvSystem::Execute()
{
    // Choices of the previous run are dropped here. When the set-up window is switched off or not
    // plugged in, the run keeps these values and goes to DefaultDest.
    Aborted = false;
    UltimoErro.clear();
    ReportDest = DefaultDest;
    OutputFileName.clear();
    DoNativeOutput = false;
    RenderObject = nullptr;

    QWidget *janela = nullptr;
    if ((SystemSetups & ssAllowSetup) && OverrideSetup) {
        // The four calls share `janela`, so the window made at omCreate is at hand until omFree.
        // Aborted is tested only after omFree, so a cancelled set-up still frees its window.
        OverrideSetup(*this, omCreate, janela);
        OverrideSetup(*this, omShow, janela);
        OverrideSetup(*this, omWait, janela);
        OverrideSetup(*this, omFree, janela);
        if (Aborted)
            return false;
    }

    QWidget *status = nullptr;
    if (OverrideStatus) {
        OverrideStatus(*this, omCreate, status);
        OverrideStatus(*this, omShow, status);
    }
    const bool gerou = GeraPaginas();
    bool ok = gerou;
    if (gerou && ReportDest == rdPrinter) {
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setPrinterName(Impressora.nome);
        impressora.setDocName(SystemPrinter.Title);
        // Fewer than one copy is raised to 1.
        impressora.setCopyCount(std::max(1, SystemPrinter.Copies));
        impressora.setCollateCopies(SystemPrinter.Collate);
        impressora.setDuplex(SystemPrinter.Duplex ? QPrinter::DuplexAuto : QPrinter::DuplexNone);
        // The status window follows the pages as they are printed.
        ok = ImprimeDocumentoBranco(BaseReport.documento, impressora, 1, 9999, QString(), [this](int pagina) {
            if (BaseReport.StatusLabel) {
                BaseReport.StatusLabel->setText(
                    QString(SystemPrinter.StatusFormat).replace(QStringLiteral("%p"), QString::number(pagina)));
                // Printing holds the event loop, so events are handled here to let the status
                // window repaint.
                QCoreApplication::processEvents();
            }
        });
        if (!ok)
            UltimoErro = QStringLiteral("Não foi possível imprimir.");
    } else if (gerou && ReportDest == rdFile) {
        ok = GravaArquivo();
    }
    // Runs whatever the outcome, before the early returns, so the status window is gone when an
    // error message or the preview appears.
    if (OverrideStatus) {
        OverrideStatus(*this, omWait, status);
        OverrideStatus(*this, omFree, status);
    }
    // A run cancelled while its pages were generated ends without a message; only a failed output
    // shows one.
    if (!gerou) {
        Aborted = true;
        return false;
    }
    if (!ok) {
        TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgErro, UltimoErro);
        return false;
    }
    if (ReportDest == rdPreview && OverridePreview) {
        QWidget *previa = nullptr;
        OverridePreview(*this, omCreate, previa);
        OverridePreview(*this, omShow, previa);
        OverridePreview(*this, omWait, previa);
        OverridePreview(*this, omFree, previa);
    }
    return true;
}

QList<int> PaginasSelecao(const QString &selecao, int total)
{
    // One flag per page sorts the result and merges repeats: "5,1-3,2" gives 1, 2, 3, 5.
    QList<bool> marcadas(std::max(0, total), false);
    for (const QString &parte : selecao.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString de = parte.section(QLatin1Char('-'), 0, 0).trimmed();
        const QString ate = parte.contains(QLatin1Char('-')) ? parte.section(QLatin1Char('-'), 1, 1).trimmed() : de;
        bool ok1 = true, ok2 = true;
        // An open end reaches the first or last page: with 6 pages, "-3" is 1 to 3 and "4-" is 4
        // to 6. A part that is not a number is skipped and the others still count.
        const int a = de.isEmpty() ? 1 : de.toInt(&ok1);
        const int b = ate.isEmpty() ? total : ate.toInt(&ok2);
        if (!ok1 || !ok2)
            continue;
        // Clipped to the pages there are: "0-99" of 4 pages marks 1 to 4, and a reversed "5-2"
        // marks none.
        for (int k = std::max(1, a); k <= std::min(total, b); ++k)
            marcadas[k - 1] = true;
    }
    QList<int> paginas;
    for (int k = 0; k < marcadas.size(); ++k)
        if (marcadas[k])
            paginas.append(k + 1);
    return paginas;
}

bool ImprimeDocumentoBranco(const rb::TDocumentoBranco &doc, QPrinter &impressora, int de, int ate,
                            const QString &selecao, const std::function<void(int)> &aoImprimir)
{
    QList<int> paginas;
    // A selection replaces `de` and `ate` altogether.
    if (!selecao.trimmed().isEmpty()) {
        paginas = PaginasSelecao(selecao, static_cast<int>(doc.paginas.size()));
    } else {
        for (int k = std::max(1, de); k <= std::min<int>(static_cast<int>(doc.paginas.size()), ate); ++k)
            paginas.append(k);
    }
    // Nothing to print counts as success, and no print job is started.
    if (paginas.isEmpty())
        return true;
    impressora.setPageOrientation(QPageLayout::Portrait);
    // Puts the origin at the paper's corner instead of the printable area, as the calls are
    // measured from the page's top left.
    impressora.setFullPage(true);
    QPainter p;
    if (!p.begin(&impressora))
        return false;
    // begin has already opened the first sheet, so newPage is due only between pages; otherwise a
    // blank sheet would come out first.
    bool primeira = true;
    for (int k : paginas) {
        if (!primeira)
            impressora.newPage();
        primeira = false;
        if (aoImprimir)
            aoImprimir(k);
        // Page numbers count from 1 and the list from 0. Both ways of filling `paginas` keep k
        // within the document.
        rb::DesenhaPaginaBranco(p, doc.paginas[k - 1], impressora.resolution());
    }
    return p.end();
}
