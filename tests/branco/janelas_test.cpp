// The windows of the blank sheets, offscreen with the skin: the dialog, the
// output-options window, the status window and the preview window, driven
// as the user drives them.
#include "BrancoFixture.h"
#include "CustomFormPreview.h"
#include "CustomFormSetup.h"
#include "CustomFormStatus.h"
#include "CustomPreview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QStackedWidget>
#include <QToolButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A station with a printer, as the printing system would report it.
TDispositivoImpressora ComImpressora()
{
    // The name and port are what the options window joins into its label, "Laser on lpt1".
    TDispositivoImpressora d;
    d.instalada = true;
    d.nome = QStringLiteral("Laser");
    d.porta = QStringLiteral("lpt1");
    return d;
}

// A default device counts as no printer. Both helpers make the tests independent of the printers
// of the machine they run on.
TDispositivoImpressora SemImpressora() { return TDispositivoImpressora(); }

// The dialog's report system, its windows made by the override procedure.
struct JanelaOpcoes {
    explicit JanelaOpcoes(const TDispositivoImpressora &impressora)
    {
        // The printer is set before the window is made and shown, so that its controls are enabled
        // or disabled for this device.
        dialogo.RvSystem1.Impressora = impressora;
        CustomOverrideSetup(&dialogo, dialogo.RvSystem1, omCreate, janela);
        // The override procedure hands the window back as a plain QWidget through its last
        // argument. The cast relies on it being the setup form.
        form = static_cast<TCustomSetupForm *>(janela);
        // Shown without a modal loop, so that the test keeps control and can click and type.
        // Processing the events lets the window finish showing first.
        form->show();
        QCoreApplication::processEvents();
    }
    // The body of the destructor runs before the members are destroyed, so the window is freed
    // while the dialog and its report system still exist.
    ~JanelaOpcoes() { CustomOverrideSetup(&dialogo, dialogo.RvSystem1, omFree, janela); }
    TfrmDlgFichaBranco dialogo;
    QWidget *janela = nullptr;
    TCustomSetupForm *form = nullptr;
};

QStringList Itens(const QComboBox *c)
{
    // Keeps the order of the items, because the format tests select them by position.
    QStringList l;
    for (int k = 0; k < c->count(); ++k)
        l << c->itemText(k);
    return l;
}

TEST(DialogoFichaBranco, OffersItsSixteenChoicesWithTheFirstSelected)
{
    TfrmDlgFichaBranco dialogo;
    EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Impressão de fichas em branco"));
    EXPECT_EQ(dialogo.RadioGroup1->title(), QStringLiteral("Opções"));
    // The buttons come in the order they were added to the group, so the position here is the
    // choice number: 0 to 14 for the sheets and 15 for all of them.
    const auto botoes = dialogo.RadioGroup1->findChildren<QRadioButton *>();
    ASSERT_EQ(botoes.size(), 16);
    // The space at the end is part of the caption and is compared too.
    EXPECT_EQ(botoes[0]->text(), QStringLiteral("Folha 01/14 - Módulo Básico "));
    EXPECT_EQ(botoes[15]->text(), QStringLiteral("Todos"));
    EXPECT_EQ(dialogo.ItemIndex(), 0);
    EXPECT_EQ(dialogo.suiBtnGravar->text(), QStringLiteral("Imprimir"));
    EXPECT_EQ(dialogo.suiBtnCancelar->text(), QStringLiteral("Cancelar"));
}

TEST(JanelaOpcoesSaida, OpensOnTheScreenWithTheFourFormatsAndTheSnapshotSelected)
{
    // The opening state must be the same with and without a printer: the screen as destination, so
    // the file name is disabled and OK is ready at once.
    for (const TDispositivoImpressora &impressora : {ComImpressora(), SemImpressora()}) {
        SCOPED_TRACE(impressora.instalada ? "printer" : "no printer");
        JanelaOpcoes s(impressora);
        EXPECT_EQ(s.form->windowTitle(), QStringLiteral("Opções de Impressão"));
        EXPECT_TRUE(s.form->PreviewRB->isChecked());
        EXPECT_EQ(s.form->PageControl1->currentWidget(), s.form->TabSheet1);
        EXPECT_EQ(Itens(s.form->cboxFormat),
                  (QStringList{QStringLiteral("Rave Snapshot File (NDR)"), QStringLiteral("Native Printer Output (PRN)"),
                               QStringLiteral("Adobe Acrobat (PDF)"), QStringLiteral("Web Page (HTML)")}));
        EXPECT_EQ(s.form->cboxFormat->currentIndex(), 0);
        EXPECT_TRUE(s.form->bbtnOK->isEnabled());
        EXPECT_FALSE(s.form->editFileName->isEnabled());
    }
}

TEST(JanelaOpcoesSaida, WithoutAPrinterOffersOnlyTheScreen)
{
    JanelaOpcoes s(SemImpressora());
    EXPECT_FALSE(s.form->PrinterRB->isEnabled());
    EXPECT_FALSE(s.form->FileRB->isEnabled());
    EXPECT_TRUE(s.form->PreviewRB->isEnabled());
    EXPECT_EQ(s.form->PrinterLabel->text(), QStringLiteral("No printers installed!"));
    // The controls are of different classes, so each is cast to QWidget to share one list.
    for (QWidget *w : {static_cast<QWidget *>(s.form->CollateCK), static_cast<QWidget *>(s.form->CopiesED),
                       static_cast<QWidget *>(s.form->DuplexCK), static_cast<QWidget *>(s.form->SetupBB)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
}

TEST(JanelaOpcoesSaida, OkWaitsForANonBlankFileName)
{
    JanelaOpcoes s(ComImpressora());
    EXPECT_EQ(s.form->PrinterLabel->text(), QStringLiteral("Laser on lpt1"));
    // Checked first because a click on a disabled button does nothing, and the checks after it
    // would then fail for the wrong reason.
    ASSERT_TRUE(s.form->FileRB->isEnabled());
    QTest::mouseClick(s.form->FileRB, Qt::LeftButton);
    EXPECT_TRUE(s.form->editFileName->isEnabled());
    EXPECT_FALSE(s.form->bbtnOK->isEnabled());
    // Typing adds to what is there: first three spaces, which count as no name, then "   fichas",
    // which counts as one.
    QTest::keyClicks(s.form->editFileName, QStringLiteral("   "));
    EXPECT_FALSE(s.form->bbtnOK->isEnabled());
    QTest::keyClicks(s.form->editFileName, QStringLiteral("fichas"));
    EXPECT_TRUE(s.form->bbtnOK->isEnabled());
    s.form->editFileName->clear();
    EXPECT_FALSE(s.form->bbtnOK->isEnabled());
    // Going back to the screen makes OK available again although the file name is empty, since no
    // name is needed there.
    QTest::mouseClick(s.form->PreviewRB, Qt::LeftButton);
    EXPECT_TRUE(s.form->bbtnOK->isEnabled());
}

// One name typed and one format chosen, with what the report system must hold after OK. The format
// is a position in the combo box, 0 to 3.
struct TCasoArquivo {
    const char *nome;
    QString digitado;
    int formato;
    QString esperado;
    bool nativo;
    // Position 0 is the PDF renderer and 1 the HTML one. The snapshot and native formats use no
    // renderer, so RenderObject stays null.
    int render; // -1: none, else the dialog's renderer position
};

class JanelaOpcoesArquivo : public ::testing::TestWithParam<TCasoArquivo> {};

TEST_P(JanelaOpcoesArquivo, GivesTheRunItsFileFormatAndExtension)
{
    const TCasoArquivo &c = GetParam();
    JanelaOpcoes s(ComImpressora());
    QTest::mouseClick(s.form->FileRB, Qt::LeftButton);
    s.form->editFileName->setText(c.digitado);
    s.form->cboxFormat->setCurrentIndex(c.formato);
    // The settings reach the report system through OK, so they are read only after this click.
    QTest::mouseClick(s.form->bbtnOK, Qt::LeftButton);
    const TRvSystem &r = s.dialogo.RvSystem1;
    EXPECT_EQ(r.ReportDest, rdFile);
    EXPECT_EQ(r.OutputFileName, c.esperado);
    EXPECT_EQ(r.DoNativeOutput, c.nativo);
    EXPECT_EQ(r.RenderObject, c.render < 0 ? nullptr : r.Renders[c.render]);
    EXPECT_EQ(s.form->result(), QDialog::Accepted);
}

// A name without a dot gets the extension of its format. " fichas.txt " loses its outer spaces and
// keeps its own extension even with PDF chosen. A dot in a folder's name counts as well, so the
// last path is left without an addition.
INSTANTIATE_TEST_SUITE_P(
    Formatos, JanelaOpcoesArquivo,
    ::testing::Values(TCasoArquivo{"snapshot", QStringLiteral("fichas"), 0, QStringLiteral("fichas.ndr"), false, -1},
                      TCasoArquivo{"native", QStringLiteral("fichas"), 1, QStringLiteral("fichas.prn"), true, -1},
                      TCasoArquivo{"pdf", QStringLiteral("fichas"), 2, QStringLiteral("fichas.pdf"), false, 0},
                      TCasoArquivo{"html", QStringLiteral("fichas"), 3, QStringLiteral("fichas.html"), false, 1},
                      TCasoArquivo{"own_extension", QStringLiteral(" fichas.txt "), 2, QStringLiteral("fichas.txt"),
                                   false, 0},
                      TCasoArquivo{"dot_in_folder", QStringLiteral("/tmp/volk.2026/fichas"), 3,
                                   QStringLiteral("/tmp/volk.2026/fichas"), false, 1}),
    [](const ::testing::TestParamInfo<TCasoArquivo> &i) { return std::string(i.param.nome); });

TEST(JanelaOpcoesSaida, TheBrowsedFileTypeSelectsItsFormatAndKeysAreFiltered)
{
    JanelaOpcoes s(ComImpressora());
    QTest::mouseClick(s.form->FileRB, Qt::LeftButton);
    // Called directly, in place of opening the file dialog. The file type counts from 1 as file
    // filters do, so 4 is the last of the four formats, at position 3 in the combo box.
    s.form->AceitaArquivo(QStringLiteral("/tmp/fichas"), 4);
    EXPECT_EQ(s.form->cboxFormat->currentText(), QStringLiteral("Web Page (HTML)"));
    EXPECT_EQ(s.form->editFileName->text(), QStringLiteral("/tmp/fichas"));
    EXPECT_EQ(s.form->dlogSave->nameFilters().size(), 4);

    s.form->CopiesED->clear();
    // The copies field takes digits only, so "2a-,3" leaves "23", which is the number of copies
    // expected at the end.
    QTest::keyClicks(s.form->CopiesED, QStringLiteral("2a-,3"));
    EXPECT_EQ(s.form->CopiesED->text(), QStringLiteral("23"));
    // Enabled by hand, because a disabled field would not take the keys. This one lets hyphens and
    // commas through for ranges and drops only the x.
    s.form->SelectionED->setEnabled(true);
    s.form->SelectionED->clear();
    QTest::keyClicks(s.form->SelectionED, QStringLiteral("1-3,x5"));
    EXPECT_EQ(s.form->SelectionED->text(), QStringLiteral("1-3,5"));
    QTest::mouseClick(s.form->bbtnOK, Qt::LeftButton);
    EXPECT_EQ(s.dialogo.RvSystem1.SystemPrinter.Copies, 23);
}

TEST(JanelaOpcoesSaida, ThePreviewsPrintAsksForTheRangeOfPages)
{
    TfrmDlgFichaBranco dialogo;
    dialogo.RvSystem1.Impressora = ComImpressora();
    TRenderPrinterBranco impressora;
    impressora.Pages = 15;
    // Made directly and not through the override procedure, because the preview's print needs
    // PreviewSetup and a PreviewPrinter. They are set before show(), after which the fields are
    // found filled: 15 pages give "15" and "1-15".
    TCustomSetupForm form;
    form.PreviewSetup = true;
    form.ReportSystem = &dialogo.RvSystem1;
    form.PreviewPrinter = &impressora;
    form.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(form.PageControl1->currentWidget(), form.TabSheet2);
    EXPECT_EQ(form.ToED->text(), QStringLiteral("15"));
    EXPECT_EQ(form.SelectionED->text(), QStringLiteral("1-15"));
    // Choosing a range of pages swaps the free selection field for the From and To fields.
    form.PagesRB->click();
    EXPECT_TRUE(form.FromED->isVisible());
    EXPECT_FALSE(form.SelectionED->isVisible());
    form.FromED->setText(QStringLiteral("2"));
    form.ToED->setText(QStringLiteral("4"));
    QTest::mouseClick(form.bbtnOK, Qt::LeftButton);
    EXPECT_EQ(impressora.FirstPage, 2);
    EXPECT_EQ(impressora.LastPage, 4);
    // A range with no end runs to the last page: of 15 pages, "14-" gives 14 and 15.
    EXPECT_EQ(PaginasSelecao(QStringLiteral("1-3,5,14-"), 15), (QList<int>{1, 2, 3, 5, 14, 15}));
}

TEST(JanelaOpcoesSaida, ARangeFieldWithoutANumberKeepsTheWindowOpenAndPrintsNothing)
{
    TfrmDlgFichaBranco dialogo;
    dialogo.RvSystem1.Impressora = ComImpressora();
    QStringList mensagens;
    // Collects the messages in place of showing a box that would wait for an answer. The handler
    // is shared by the whole program and refers to a local list, so it must be removed before the
    // test ends.
    TfrmDlgPadrao::DefineManipuladorMensagem([&](int, const QString &t) {
        mensagens << t;
        return mrOk;
    });
    // Both rounds fill in a full range and then empty one of its fields, found by its object name.
    // The form and printer are new each time, so nothing carries over from the first round.
    for (const char *campo : {"FromED", "ToED"}) {
        SCOPED_TRACE(campo);
        TRenderPrinterBranco impressora;
        impressora.Pages = 15;
        impressora.Copies = 1;
        TCustomSetupForm form;
        form.PreviewSetup = true;
        form.ReportSystem = &dialogo.RvSystem1;
        form.PreviewPrinter = &impressora;
        form.show();
        QCoreApplication::processEvents();
        form.PagesRB->click();
        // The copies field is valid and differs from the printer's 1, so taking it before the
        // range is checked would show.
        form.CopiesED->setText(QStringLiteral("3"));
        form.FromED->setText(QStringLiteral("2"));
        form.ToED->setText(QStringLiteral("4"));
        form.findChild<QLineEdit *>(QLatin1String(campo))->clear();
        mensagens.clear();
        QTest::mouseClick(form.bbtnOK, Qt::LeftButton);
        EXPECT_EQ(mensagens.size(), 1);
        EXPECT_TRUE(form.isVisible());
        EXPECT_NE(form.result(), QDialog::Accepted);
        // Nothing of the half-read range or the copies is taken.
        EXPECT_EQ(impressora.FirstPage, 1);
        EXPECT_EQ(impressora.LastPage, 9999);
        EXPECT_EQ(impressora.Copies, 1);
    }
    TfrmDlgPadrao::DefineManipuladorMensagem(nullptr);
}

TEST(JanelaStatus, ShowsThePageBeingGeneratedAndItsCancelStopsTheRun)
{
    TfrmDlgFichaBranco dialogo;
    dialogo.DefineItemIndex(15);
    QWidget *janela = nullptr;
    // The calls follow the life of the window: created, shown, used by a run, freed. The run
    // reports to it only between the first and the last of these.
    CustomOverrideStatus(&dialogo, dialogo.RvSystem1, omCreate, janela);
    CustomOverrideStatus(&dialogo, dialogo.RvSystem1, omShow, janela);
    auto *status = static_cast<TCustomStatusForm *>(janela);
    EXPECT_EQ(status->windowTitle(), QStringLiteral("Status"));
    EXPECT_EQ(status->CancelButton->text(), QStringLiteral("Cancelar"));
    EXPECT_TRUE(status->isVisible());
    ASSERT_TRUE(dialogo.RvSystem1.GeraPaginas());
    // After a full run the label still names the last page, 15.
    EXPECT_EQ(status->StatusLabel->text(), QStringLiteral("Gerando a página 15"));

    // Cancelar while the pages are generated: the run stops there.
    int paginas = 0;
    // The hook runs as each page's header is drawn, which lets the test click Cancelar from inside
    // the run.
    dialogo.RvSystem1.OnPrintHeader = [&] {
        if (++paginas == 3)
            QTest::mouseClick(status->CancelButton, Qt::LeftButton);
    };
    EXPECT_FALSE(dialogo.RvSystem1.GeraPaginas());
    // The page being drawn when Cancelar was clicked stays in the document, and no fourth one is
    // started.
    EXPECT_EQ(dialogo.RvSystem1.BaseReport.documento.paginas.size(), 3);
    CustomOverrideStatus(&dialogo, dialogo.RvSystem1, omFree, janela);
    // Freeing also clears the caller's pointer. The status pointer taken from it above must not be
    // used after this.
    EXPECT_EQ(janela, nullptr);
}

// Runs `passo` on the next modal window that opens.
void NaProximaJanela(std::function<void(QWidget *)> passo)
{
    // A modal window blocks the code that opens it, so this must be called before that code. The
    // timer then fires inside the window's own event loop.
    QTimer::singleShot(0, [passo] {
        QWidget *w = QApplication::activeModalWidget();
        // No modal window is open yet, so it sets the timer again and looks once more on the next
        // pass. The steps refer to locals of the test, so the window has to open before the test
        // ends.
        if (!w) {
            NaProximaJanela(passo);
            return;
        }
        passo(w);
    });
}

TEST(DialogoFichaBranco, ImprimirShowsTheOptionsThenThePreviewAndStaysOpen)
{
    TfrmDlgFichaBranco dialogo;
    dialogo.RvSystem1.Impressora = SemImpressora();
    dialogo.DefineItemIndex(15);
    QString tituloOpcoes, tituloPrevia, status;
    NaProximaJanela([&](QWidget *w) {
        tituloOpcoes = w->windowTitle();
        auto *setup = dynamic_cast<TCustomSetupForm *>(w);
        // An ASSERT here leaves only this step and not the test.
        ASSERT_NE(setup, nullptr);
        // Set up before OK is clicked, because the preview opens modally in its turn and the test
        // gets no other chance to act on it.
        NaProximaJanela([&](QWidget *p) {
            tituloPrevia = p->windowTitle();
            // Closes the window only if it is the preview. With any other window the status text
            // stays empty and the check on it fails.
            if (auto *previa = dynamic_cast<TCustomPreviewForm *>(p)) {
                status = previa->sbarPanel1->text();
                previa->close();
            }
        });
        QTest::mouseClick(setup->bbtnOK, Qt::LeftButton);
    });
    dialogo.show();
    // This returns only after both modal windows have closed, so everything the steps noted down
    // can be checked next.
    QTest::mouseClick(dialogo.suiBtnGravar, Qt::LeftButton);
    EXPECT_EQ(tituloOpcoes, QStringLiteral("Opções de Impressão"));
    EXPECT_EQ(tituloPrevia, QStringLiteral("Visualização do Relatório"));
    EXPECT_EQ(status, QStringLiteral(" Página 1 de 15"));
    EXPECT_TRUE(dialogo.isVisible());
    EXPECT_FALSE(dialogo.RvSystem1.Aborted);

    // Cancelled options: nothing is generated.
    dialogo.RvSystem1.BaseReport.documento = rb::TDocumentoBranco();
    // Closing the options window without OK counts as cancelling.
    NaProximaJanela([](QWidget *w) { w->close(); });
    QTest::mouseClick(dialogo.suiBtnGravar, Qt::LeftButton);
    EXPECT_TRUE(dialogo.RvSystem1.Aborted);
    EXPECT_TRUE(dialogo.RvSystem1.BaseReport.documento.paginas.isEmpty());
}

// ---- the preview ---------------------------------------------------------------------

class JanelaPrevia : public ::testing::Test {
protected:
    // Generates all 15 pages and opens the preview on them without a modal loop, so that each test
    // can drive the window directly. A failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        dialogo.MomentoFixo = branco::MomentoTeste();
        dialogo.DefineItemIndex(15);
        ASSERT_TRUE(dialogo.RvSystem1.GeraPaginas());
        CustomOverridePreview(&dialogo, dialogo.RvSystem1, omCreate, janela);
        previa = static_cast<TCustomPreviewForm *>(janela);
        // What omShow does before it shows the window modally.
        previa->NDRStream = &dialogo.RvSystem1.BaseReport.documento;
        previa->ShowDocument();
        // A maximised window would not keep the size set next. A fixed size gives the zoom factors
        // and the scroll range the same base in every test.
        previa->setWindowState(Qt::WindowNoState);
        previa->resize(900, 700);
        previa->show();
        QCoreApplication::processEvents();
        // Messages are collected in place of being shown, so a test can require one, or none at
        // all.
        TfrmDlgPadrao::DefineManipuladorMensagem([this](int, const QString &t) {
            mensagens << t;
            return mrOk;
        });
    }
    void TearDown() override
    {
        // The handler refers to this fixture, so it is removed before the fixture goes away.
        TfrmDlgPadrao::DefineManipuladorMensagem(nullptr);
        // The members still exist here, so the window is freed before the document it points to.
        CustomOverridePreview(&dialogo, dialogo.RvSystem1, omFree, janela);
    }
    // Keys go to the scroll box, where the preview takes its shortcuts, and not to the page or
    // zoom field.
    void Tecla(QChar c) { QTest::keyClick(previa->ScrollBox1, c.toLatin1()); }
    int Pagina() const { return previa->NDRPreview->CurrentPage(); }
    double Zoom() const { return previa->NDRPreview->ZoomFactor(); }

    TfrmDlgFichaBranco dialogo;
    QWidget *janela = nullptr;
    TCustomPreviewForm *previa = nullptr;
    QStringList mensagens;
};

TEST_F(JanelaPrevia, PagesWithItsKeysButtonsAndPageBox)
{
    EXPECT_EQ(previa->windowTitle(), QStringLiteral("Visualização do Relatório"));
    EXPECT_EQ(previa->sbarPanel1->text(), QStringLiteral(" Página 1 de 15"));
    EXPECT_EQ(previa->PageLabel->text(), QStringLiteral("de 15"));
    EXPECT_EQ(previa->PageEdit->text(), QStringLiteral("1"));
    EXPECT_FALSE(previa->actnPage_First->isEnabled());
    EXPECT_TRUE(previa->actnPage_Next->isEnabled());

    // Each step starts from the page the one before it reached. Letters work in either case, p on
    // the first page and n on the last stay where they are, and z, which is no shortcut, changes
    // nothing.
    struct {
        char tecla;
        int pagina;
    } passos[] = {{'p', 1}, {'n', 2}, {'N', 3}, {'e', 15}, {'n', 15}, {'P', 14}, {'b', 1}, {'z', 1}};
    for (const auto &p : passos) {
        Tecla(QLatin1Char(p.tecla));
        EXPECT_EQ(Pagina(), p.pagina) << "after " << p.tecla;
    }
    previa->actnPage_Last->trigger();
    EXPECT_EQ(Pagina(), 15);
    EXPECT_FALSE(previa->actnPage_Next->isEnabled());
    EXPECT_TRUE(previa->actnPage_Previous->isEnabled());
    EXPECT_EQ(previa->sbarPanel1->text(), QStringLiteral(" Página 15 de 15"));
    previa->actnPage_Previous->trigger();
    EXPECT_EQ(Pagina(), 14);

    previa->PageEdit->setFocus();
    previa->PageEdit->selectAll();
    // The field drops the dot, so "3.5" becomes "35". Selecting everything first makes the typing
    // replace the old number.
    QTest::keyClicks(previa->PageEdit, QStringLiteral("3.5"));
    EXPECT_EQ(previa->PageEdit->text(), QStringLiteral("35"));
    previa->PageEdit->setText(QStringLiteral("7"));
    QTest::keyClick(previa->PageEdit, Qt::Key_Return);
    EXPECT_EQ(Pagina(), 7);
    // The number is left selected after Return, so that typing another one replaces it.
    EXPECT_EQ(previa->PageEdit->selectedText(), QStringLiteral("7"));
}

TEST_F(JanelaPrevia, ZoomsWithTheEnlargedViewAndTheBlankToggle)
{
    EXPECT_EQ(previa->ZoomEdit->text(), QStringLiteral("100.0"));
    // Each key changes the zoom by 10: from 100 up to 110, then down twice to 90.
    Tecla(QLatin1Char('+'));
    EXPECT_DOUBLE_EQ(Zoom(), 110);
    Tecla(QLatin1Char('-'));
    Tecla(QLatin1Char('-'));
    EXPECT_DOUBLE_EQ(Zoom(), 90);
    // The enlarged view always goes to 130, whether it comes from below, from above or from the
    // upper limit.
    for (double antes : {10.0, 200.0, 55.0}) {
        previa->NDRPreview->SetZoom(antes);
        QTest::mouseClick(previa->ToolButton16, Qt::LeftButton);
        EXPECT_DOUBLE_EQ(Zoom(), 130);
        EXPECT_EQ(previa->ZoomEdit->text(), QStringLiteral("130.0"));
    }
    const double inteira = previa->NDRPreview->ZoomPageFactor();
    const double largura = previa->NDRPreview->ZoomPageWidthFactor();
    // The two factors must differ for this window size, or the checks below could not tell the
    // whole page from the page width.
    ASSERT_NE(inteira, largura);
    // The blank first fits the whole page, coming from the enlarged view, and then switches
    // between page width and whole page at each press.
    Tecla(QLatin1Char(' '));
    EXPECT_DOUBLE_EQ(Zoom(), inteira);
    Tecla(QLatin1Char(' '));
    EXPECT_DOUBLE_EQ(Zoom(), largura);
    Tecla(QLatin1Char(' '));
    EXPECT_DOUBLE_EQ(Zoom(), inteira);
    Tecla(QLatin1Char('w'));
    EXPECT_DOUBLE_EQ(Zoom(), largura);
    Tecla(QLatin1Char('F'));
    EXPECT_DOUBLE_EQ(Zoom(), inteira);
    previa->NDRPreview->SetZoom(500);
    // A zoom above the limit is held at 200 and not refused.
    EXPECT_DOUBLE_EQ(Zoom(), 200);
}

TEST_F(JanelaPrevia, PageUpAndPageDownTurnThePageAtItsEnds)
{
    QScrollBar *v = previa->ScrollBox1->verticalScrollBar();
    // Enlarged so that the page is taller than the window. With nothing to scroll, the start and
    // end of a page would be the same place.
    previa->NDRPreview->SetZoom(130);
    QCoreApplication::processEvents();
    ASSERT_GT(v->maximum(), 0);
    // On page 1, Page Up at the top stays there.
    QTest::keyClick(previa->ScrollBox1, Qt::Key_PageUp);
    EXPECT_EQ(Pagina(), 1);
    EXPECT_EQ(v->value(), 0);
    // Page Down scrolls to the end of the page, then turns it.
    int passos = 0;
    // The count of 50 ends the loop if the scroll bar never moves, so the test fails on the checks
    // after it and does not hang.
    while (v->value() < v->maximum() && passos++ < 50)
        QTest::keyClick(previa->ScrollBox1, Qt::Key_PageDown);
    // The key press that reaches the end still belongs to page 1. Only the next one turns the
    // page, and the new page starts at its top.
    EXPECT_EQ(Pagina(), 1);
    QTest::keyClick(previa->ScrollBox1, Qt::Key_PageDown);
    EXPECT_EQ(Pagina(), 2);
    EXPECT_EQ(v->value(), 0);
    // Page Up at the top of a later page goes back to the end of the one before.
    QTest::keyClick(previa->ScrollBox1, Qt::Key_PageUp);
    EXPECT_EQ(Pagina(), 1);
    // Going back lands at the bottom of page 1, so reading backwards continues from where that
    // page ends.
    EXPECT_EQ(v->value(), v->maximum());
    // On the last page, Page Down at its end stays there.
    previa->actnPage_Last->trigger();
    // Goes to the bottom of the last page first, so that the Page Down after it has neither page
    // nor scroll range left.
    QTest::keyClick(previa->ScrollBox1, Qt::Key_End);
    QTest::keyClick(previa->ScrollBox1, Qt::Key_PageDown);
    EXPECT_EQ(Pagina(), 15);
    EXPECT_EQ(v->value(), v->maximum());
    QTest::keyClick(previa->ScrollBox1, Qt::Key_Home);
    EXPECT_EQ(v->value(), 0);
}

TEST_F(JanelaPrevia, SavesASnapshotPdfAndHtmlAndReopensTheSnapshot)
{
    // Each format is a name and its pattern, separated by bars. Their order gives the numbers
    // SalvaComo takes, counted from 1: snapshot, PDF, HTML.
    EXPECT_EQ(previa->BuildSaveFilter(), QStringLiteral("Rave Snapshot Files (*.ndr)|*.ndr|Adobe Acrobat (PDF)|*.pdf|"
                                                        "Web Page (HTML)|*.html;*.htm"));
    QTemporaryDir pasta;
    const QString ndr = pasta.filePath(QStringLiteral("fichas.ndr"));
    ASSERT_TRUE(previa->SalvaComo(ndr, 1));
    ASSERT_TRUE(previa->SalvaComo(pasta.filePath(QStringLiteral("fichas.pdf")), 2));
    ASSERT_TRUE(previa->SalvaComo(pasta.filePath(QStringLiteral("fichas.html")), 3));
    QFile pdf(pasta.filePath(QStringLiteral("fichas.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // A PDF file starts with these five bytes.
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("fichas.html"))));

    // Another window opens the snapshot: the same pages.
    TCustomPreviewForm outra;
    // This window gets no NDRStream, so its pages can only come from the file it opens.
    outra.ReportSystem = &dialogo.RvSystem1;
    outra.show();
    ASSERT_TRUE(outra.OpenSnapshot(ndr));
    // Compares the contents of the two documents, so the snapshot must bring back every page as it
    // was generated.
    EXPECT_EQ(*outra.NDRPreview->Documento(), dialogo.RvSystem1.BaseReport.documento);
    EXPECT_EQ(outra.windowTitle(), TituloAplicacao() + QStringLiteral(" - [ fichas.ndr ]"));
    EXPECT_EQ(outra.sbarPanel1->text(), QStringLiteral(" Página 1 de 15"));
    // The run's pages are the report system's: the first window still shows them.
    EXPECT_EQ(previa->NDRPreview->Documento(), &dialogo.RvSystem1.BaseReport.documento);
    EXPECT_TRUE(mensagens.isEmpty());
}

TEST_F(JanelaPrevia, AFileThatIsNotASnapshotIsRefusedWithAMessage)
{
    QTemporaryDir pasta;
    struct {
        // Three ways of not being a snapshot: plain text, the first 200 bytes of a real one, and
        // an empty file.
        const char *nome;
        QByteArray dados;
    } arquivos[] = {{"lista.csv", "volk;nome_fanta\r\n2001;POSTO\r\n"},
                    {"cortado.ndr", rb::CodificaSnapshot(dialogo.RvSystem1.BaseReport.documento).left(200)},
                    {"vazio.ndr", QByteArray()}};
    // Moves away from page 1, so that a refused file that resets the view would show in the page
    // number.
    previa->actnPage_Last->trigger();
    for (const auto &a : arquivos) {
        SCOPED_TRACE(a.nome);
        const QString caminho = pasta.filePath(QLatin1String(a.nome));
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(a.dados);
        // Closed before the window opens it, so that all the data is on disk.
        f.close();
        // Emptied for each file, so that the count of one message below belongs to that file
        // alone.
        mensagens.clear();
        EXPECT_FALSE(previa->OpenSnapshot(caminho));
        ASSERT_EQ(mensagens.size(), 1);
        EXPECT_TRUE(mensagens[0].contains(QLatin1String(a.nome))) << mensagens[0].toStdString();
        // The pages on screen stay as they were.
        EXPECT_EQ(previa->NDRPreview->Pages(), 15);
        EXPECT_EQ(Pagina(), 15);
        EXPECT_EQ(previa->windowTitle(), QStringLiteral("Visualização do Relatório"));
    }
    // The filter for all files comes last, so a file with any extension can be picked and the
    // check of its contents decides.
    EXPECT_TRUE(previa->dlogOpen->nameFilters().last().startsWith(QStringLiteral("All Files")));
}

TEST_F(JanelaPrevia, ShowsOneSheetAsTheUserSeesIt)
{
    // A picture of the first page for the one who looks at the window; the
    // folder is named by the caller.
    const QString pasta = qEnvironmentVariable("ZARVO_CAPTURAS");
    previa->NDRPreview->SetZoom(previa->NDRPreview->ZoomPageWidthFactor());
    QCoreApplication::processEvents();
    const QImage imagem = previa->grab().toImage();
    ASSERT_FALSE(imagem.isNull());
    // The page is drawn: black lines on white inside the silver scroll box.
    const QImage pagina = previa->NDRPreview->grab().toImage();
    int escuros = 0;
    // Looks at every second pixel in both directions, a quarter of the page, and counts those
    // darker than 80 on the grey scale of 0 to 255. A blank page would give none.
    for (int y = 0; y < pagina.height(); y += 2)
        for (int x = 0; x < pagina.width(); x += 2)
            escuros += qGray(pagina.pixel(x, y)) < 80;
    EXPECT_GT(escuros, 500);
    if (!pasta.isEmpty())
        imagem.save(pasta + QStringLiteral("/fichas-branco-previa.png"));
}

} // namespace
