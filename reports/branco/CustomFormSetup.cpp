/*
 * Builds a dialog that chooses either where a report goes or, when PreviewSetup is set, which
 * pages of a preview are printed. Showing it runs FormShow, which loads the formats, the printer
 * name and the fields, so ReportSystem, PreviewPrinter and PreviewSetup must be set before that.
 * The radio-button handlers then keep the dependent fields and the OK button in step with the
 * choice. Confirming writes the fields back to ReportSystem or PreviewPrinter, and a page number
 * that can't be read keeps the window open.
 */
#include "CustomFormSetup.h"

#include "uDlgPadrao.h"
#include "uSistemaBranco.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

const QString kFormatoSnapshot = QStringLiteral("Rave Snapshot File (NDR)");
const QString kFormatoNativo = QStringLiteral("Native Printer Output (PRN)");

namespace {

template <typename T> T *Cria(QWidget *pai, const char *nome)
{
    auto *w = new T(pai);
    w->setObjectName(QLatin1String(nome));
    return w;
}

QRadioButton *Radio(QWidget *pai, const char *nome, const QString &texto)
{
    auto *r = Cria<QRadioButton>(pai, nome);
    r->setText(texto);
    return r;
}

// The save dialog's file types, one "Name (patterns)" per type, from the
// pairs of a "name|patterns|name|patterns" filter.
QStringList TiposArquivo(const QString &filtro)
{
    // "A|*.NDR|B|*.PRN" splits into four parts, and the loop takes them in pairs at k = 0 and k =
    // 2, giving "A (*.NDR)" and "B (*.PRN)".
    const QStringList partes = filtro.split(QLatin1Char('|'));
    QStringList tipos;
    // The k + 1 bound drops a last name with no pattern after it. Qt separates patterns with
    // spaces, so "*.a;*.b" has to become "*.a *.b".
    for (int k = 0; k + 1 < partes.size(); k += 2)
        tipos.append(partes[k] + QStringLiteral(" (") + QString(partes[k + 1]).replace(QLatin1Char(';'), QLatin1Char(' '))
                     + QLatin1Char(')'));
    return tipos;
}

} // namespace

TCustomSetupForm::TCustomSetupForm(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("CustomSetupForm"));
    setWindowTitle(QStringLiteral("Opções de Saída"));
    setFont(QFont(QStringLiteral("Arial")));
    auto *raiz = new QVBoxLayout(this);

    GroupBox1 = Cria<QGroupBox>(this, "GroupBox1");
    GroupBox1->setTitle(QStringLiteral("Impressora Selecionada"));
    PrinterLabel = Cria<QLabel>(GroupBox1, "PrinterLabel");
    PrinterLabel->setText(QStringLiteral("(nenhuma)"));
    (new QVBoxLayout(GroupBox1))->addWidget(PrinterLabel);
    raiz->addWidget(GroupBox1);

    auto *meio = new QHBoxLayout;
    raiz->addLayout(meio);
    PageControl1 = Cria<QStackedWidget>(this, "PageControl1");
    meio->addWidget(PageControl1, 1);

    TabSheet1 = Cria<QWidget>(PageControl1, "TabSheet1");
    DestGB = Cria<QGroupBox>(TabSheet1, "DestGB");
    DestGB->setTitle(QStringLiteral("Imprimir em"));
    // Radio buttons with the same parent exclude one another, so the parent given here is what
    // makes these three one choice, apart from the three in RangeGB.
    PrinterRB = Radio(DestGB, "PrinterRB", QStringLiteral("&Impressora"));
    PreviewRB = Radio(DestGB, "PreviewRB", QStringLiteral("&Vídeo"));
    FileRB = Radio(DestGB, "FileRB", QStringLiteral("&Arquivo"));
    editFileName = Cria<QLineEdit>(DestGB, "editFileName");
    FileNameSB = Cria<QToolButton>(DestGB, "FileNameSB");
    FileNameSB->setText(QStringLiteral("..."));
    Label1 = Cria<QLabel>(DestGB, "Label1");
    Label1->setText(QStringLiteral("Formato:"));
    cboxFormat = Cria<QComboBox>(DestGB, "cboxFormat");
    {
        auto *g = new QGridLayout(DestGB);
        g->addWidget(PrinterRB, 0, 0);
        g->addWidget(PreviewRB, 1, 0);
        g->addWidget(FileRB, 2, 0);
        g->addWidget(editFileName, 2, 1);
        g->addWidget(FileNameSB, 2, 2);
        g->addWidget(Label1, 3, 0);
        g->addWidget(cboxFormat, 3, 1, 1, 2);
        (new QVBoxLayout(TabSheet1))->addWidget(DestGB);
    }
    PageControl1->addWidget(TabSheet1);

    TabSheet2 = Cria<QWidget>(PageControl1, "TabSheet2");
    RangeGB = Cria<QGroupBox>(TabSheet2, "RangeGB");
    RangeGB->setTitle(QStringLiteral("Faixa Impressão"));
    AllRB = Radio(RangeGB, "AllRB", QStringLiteral("Todas as páginas"));
    AllRB->setChecked(true);
    SelectionRB = Radio(RangeGB, "SelectionRB", QStringLiteral("Páginas selecionadas"));
    PagesRB = Radio(RangeGB, "PagesRB", QStringLiteral("Páginas"));
    FromLabel = Cria<QLabel>(RangeGB, "FromLabel");
    FromLabel->setText(QStringLiteral("De"));
    FromED = Cria<QLineEdit>(RangeGB, "FromED");
    ToLabel = Cria<QLabel>(RangeGB, "ToLabel");
    ToLabel->setText(QStringLiteral("até"));
    ToED = Cria<QLineEdit>(RangeGB, "ToED");
    SelectionLabel = Cria<QLabel>(RangeGB, "SelectionLabel");
    SelectionLabel->setText(QStringLiteral("Seleção"));
    SelectionED = Cria<QLineEdit>(RangeGB, "SelectionED");
    {
        auto *g = new QGridLayout(RangeGB);
        g->addWidget(AllRB, 0, 0, 1, 4);
        g->addWidget(SelectionRB, 1, 0, 1, 4);
        g->addWidget(PagesRB, 2, 0, 1, 4);
        g->addWidget(FromLabel, 3, 0);
        g->addWidget(FromED, 3, 1);
        g->addWidget(ToLabel, 3, 2);
        g->addWidget(ToED, 3, 3);
        g->addWidget(SelectionLabel, 4, 0);
        g->addWidget(SelectionED, 4, 1, 1, 3);
        (new QVBoxLayout(TabSheet2))->addWidget(RangeGB);
    }
    PageControl1->addWidget(TabSheet2);

    GroupBox2 = Cria<QGroupBox>(this, "GroupBox2");
    GroupBox2->setTitle(QStringLiteral("Opções"));
    CopiesLabel = Cria<QLabel>(GroupBox2, "CopiesLabel");
    CopiesLabel->setText(QStringLiteral("&Cópias"));
    CopiesED = Cria<QLineEdit>(GroupBox2, "CopiesED");
    CopiesLabel->setBuddy(CopiesED);
    CollateCK = Cria<QCheckBox>(GroupBox2, "CollateCK");
    CollateCK->setText(QStringLiteral("C&ollate"));
    DuplexCK = Cria<QCheckBox>(GroupBox2, "DuplexCK");
    DuplexCK->setText(QStringLiteral("&Duplex"));
    {
        auto *g = new QGridLayout(GroupBox2);
        g->addWidget(CopiesLabel, 0, 0);
        g->addWidget(CopiesED, 0, 1);
        g->addWidget(CollateCK, 1, 0, 1, 2);
        g->addWidget(DuplexCK, 2, 0, 1, 2);
    }
    meio->addWidget(GroupBox2);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    bbtnOK = Cria<QPushButton>(this, "bbtnOK");
    bbtnOK->setText(QStringLiteral("&OK"));
    bbtnOK->setDefault(true);
    CancelBB = Cria<QPushButton>(this, "CancelBB");
    CancelBB->setText(QStringLiteral("&Cancelar"));
    SetupBB = Cria<QPushButton>(this, "SetupBB");
    SetupBB->setText(QStringLiteral("&Opções"));
    botoes->addWidget(bbtnOK);
    botoes->addWidget(CancelBB);
    botoes->addWidget(SetupBB);
    raiz->addLayout(botoes);

    dlogSave = new QFileDialog(this);
    dlogSave->setObjectName(QStringLiteral("dlogSave"));
    dlogSave->setAcceptMode(QFileDialog::AcceptSave);
    dlogSave->setDefaultSuffix(QStringLiteral("ndr"));
    dlogSave->setFileMode(QFileDialog::AnyFile);
    dlogSave->setOption(QFileDialog::DontUseNativeDialog);

    // bbtnOKClick both checks and stores, so done() may be called only after it returns true; that
    // is what lets a bad page number leave the window open.
    connect(bbtnOK, &QPushButton::clicked, this, [this] {
        if (bbtnOKClick())
            done(QDialog::Accepted);
    });
    connect(CancelBB, &QPushButton::clicked, this, &QDialog::reject);
    connect(SetupBB, &QPushButton::clicked, this, [this] { SetupBBClick(); });
    connect(FileNameSB, &QToolButton::clicked, this, [this] { FileNameSBClick(); });
    // clicked is sent for the user's clicks and not for setChecked, so code that checks a
    // destination itself, as FormShow does, has to call the handler too.
    connect(PrinterRB, &QRadioButton::clicked, this, [this] { PrinterRBClick(); });
    connect(PreviewRB, &QRadioButton::clicked, this, [this] { PrinterRBClick(); });
    connect(FileRB, &QRadioButton::clicked, this, [this] { FileRBClick(); });
    connect(AllRB, &QRadioButton::clicked, this, [this] { AllRBClick(); });
    connect(SelectionRB, &QRadioButton::clicked, this, [this] { SelectionRBClick(); });
    connect(PagesRB, &QRadioButton::clicked, this, [this] { PagesRBClick(); });
    // textChanged also follows setText, so a name brought in by AceitaArquivo updates the OK
    // button just as typing does.
    connect(editFileName, &QLineEdit::textChanged, this, [this] { editFileNameChange(); });
    connect(cboxFormat, &QComboBox::activated, this, [this] { cboxFormatChange(); });
    for (QLineEdit *e : {CopiesED, FromED, ToED, SelectionED})
        e->installEventFilter(this);

    // FormCreate: the range fields wait for their buttons.
    FromLabel->hide();
    FromED->hide();
    ToLabel->hide();
    ToED->hide();
    PageControl1->setCurrentIndex(-1);
    SelectionLabel->setEnabled(false);
    SelectionED->setEnabled(false);
    editFileName->setEnabled(false);
    FileNameSB->setEnabled(false);
}

// Position is the link between three lists: the combo box and the save dialog's types match index
// for index, and m_renders holds the active renderers from combo index 2 on. With two active
// renderers the combo has four entries, and entry 3 is m_renders[1]. A new format must go into the
// lists at the same place.
void TCustomSetupForm::FillFormats()
{
    cboxFormat->clear();
    m_renders.clear();
    QString filtro = kFormatoSnapshot + QStringLiteral("|*.NDR|") + kFormatoNativo + QStringLiteral("|*.PRN");
    if (ReportSystem)
        for (TRvRender *r : ReportSystem->Renders)
            if (r->Active) {
                m_renders.append(r);
                cboxFormat->addItem(r->DisplayName);
                filtro += QLatin1Char('|') + r->DisplayName + QLatin1Char('|') + r->FileExtension;
            }
    // Put in front after the loop, these two push the renderers from index 0 to index 2, the
    // offset that bbtnOKClick subtracts.
    cboxFormat->insertItem(0, kFormatoSnapshot);
    cboxFormat->insertItem(1, kFormatoNativo);
    // Filled anew, the list has no format chosen yet.
    cboxFormat->setCurrentIndex(-1);
    dlogSave->setNameFilters(TiposArquivo(filtro));
}

void TCustomSetupForm::ShowPrinterName()
{
    if (ReportSystem && ReportSystem->Impressora.instalada) {
        const TDispositivoImpressora &d = ReportSystem->Impressora;
        // A printer without a port shows its name alone. Both texts go through a single arg call,
        // so a percent sign inside the name isn't taken for a placeholder.
        PrinterLabel->setText(d.porta.isEmpty() ? d.nome : QStringLiteral("%1 on %2").arg(d.nome, d.porta));
    } else {
        PrinterLabel->setText(QStringLiteral("No printers installed!"));
    }
}

void TCustomSetupForm::showEvent(QShowEvent *e)
{
    FormShow();
    QDialog::showEvent(e);
}

// Loads the window for its mode, then sets the copy fields by permission. The order matters:
// FillFormats must run before a format is chosen, and the enabling at the end overrides what the
// radio handlers set. The file name isn't touched, so it stays from one show to the next.
void TCustomSetupForm::FormShow()
{
    FillFormats();
    ShowPrinterName();
    // Without a report system all permissions count as given, but impressora is then false, so the
    // copy fields and the setup button are still switched off.
    const unsigned ss = ReportSystem ? ReportSystem->SystemSetups : ssTodas;
    const bool impressora = ReportSystem && ReportSystem->Impressora.instalada;
    if (PreviewSetup) {
        PageControl1->setCurrentWidget(TabSheet2);
        // Twelve pages give 1, 12 and "1-12" in the three fields; with no PreviewPrinter the count
        // is 0.
        const int paginas = PreviewPrinter ? PreviewPrinter->Pages : 0;
        FromED->setText(QStringLiteral("1"));
        ToED->setText(QString::number(paginas));
        SelectionED->setText(QStringLiteral("1-") + QString::number(paginas));
    } else {
        PageControl1->setCurrentWidget(TabSheet1);
        if (cboxFormat->currentIndex() < 0)
            cboxFormat->setCurrentIndex(0);
        if (!impressora) {
            PrinterRB->setEnabled(false);
            FileRB->setEnabled(false);
            if (ss & ssAllowDestPreview)
                PreviewRB->setChecked(true);
            else
                PreviewRB->setEnabled(false);
        } else {
            PrinterRB->setEnabled(ss & ssAllowDestPrinter);
            PreviewRB->setEnabled(ss & ssAllowDestPreview);
            FileRB->setEnabled(ss & ssAllowDestFile);
            switch (ReportSystem->DefaultDest) {
            case rdPreview:
                PreviewRB->setChecked(true);
                break;
            case rdPrinter:
                PrinterRB->setChecked(true);
                break;
            case rdFile:
                FileRB->setChecked(true);
                break;
            }
        }
        if (FileRB->isChecked())
            FileRBClick();
        else
            PrinterRBClick();
    }
    CopiesED->setText(QString::number(ReportSystem ? ReportSystem->SystemPrinter.Copies : 1));
    if (!impressora) {
        CollateCK->setEnabled(false);
        CopiesED->setEnabled(false);
        CopiesLabel->setEnabled(false);
        DuplexCK->setEnabled(false);
        SetupBB->setEnabled(false);
    } else {
        CollateCK->setEnabled(ss & ssAllowCollate);
        CopiesED->setEnabled(ss & ssAllowCopies);
        CopiesLabel->setEnabled(ss & ssAllowCopies);
        DuplexCK->setEnabled(ss & ssAllowDuplex);
        SetupBB->setEnabled(ss & ssAllowPrinterSetup);
    }
}

void TCustomSetupForm::PrinterRBClick()
{
    editFileName->setEnabled(false);
    FileNameSB->setEnabled(false);
    cboxFormat->setEnabled(false);
    // FileRBClick may have switched OK off for want of a name, so leaving the file choice has to
    // switch it on again.
    bbtnOK->setEnabled(true);
    SetupBB->setEnabled(true);
    // This handler serves PreviewRB as well, so the printer button is read to tell the two apart:
    // the copy fields are on for paper and off for the screen.
    const bool imprime = PrinterRB->isChecked();
    CopiesED->setEnabled(imprime);
    CollateCK->setEnabled(imprime);
    DuplexCK->setEnabled(imprime);
}

void TCustomSetupForm::FileRBClick()
{
    editFileName->setEnabled(true);
    FileNameSB->setEnabled(true);
    cboxFormat->setEnabled(true);
    SetupBB->setEnabled(false);
    // Sets the OK button from the name already in the field, since no text change happens at this
    // point.
    editFileNameChange();
}

void TCustomSetupForm::editFileNameChange()
{
    // For the other destinations the name has no bearing on OK. A name of blanks trims to empty
    // and keeps the button off.
    if (FileRB->isChecked())
        bbtnOK->setEnabled(!editFileName->text().trimmed().isEmpty());
}

void TCustomSetupForm::cboxFormatChange()
{
    const QStringList tipos = dlogSave->nameFilters();
    const int k = cboxFormat->currentIndex();
    // The bounds also cover -1, the index when no format is chosen; the save dialog then keeps its
    // current type.
    if (k >= 0 && k < tipos.size())
        dlogSave->selectNameFilter(tipos[k]);
}

void TCustomSetupForm::AceitaArquivo(const QString &nome, int tipo)
{
    editFileName->setText(nome);
    // Types count from 1 and combo entries from 0: type 1 is entry 0, the snapshot, and type 3 is
    // entry 2, the first active renderer. Type 0 clears the choice, which bbtnOKClick treats as
    // the snapshot.
    cboxFormat->setCurrentIndex(tipo - 1);
}

void TCustomSetupForm::FileNameSBClick()
{
    // Brings the save dialog to the combo box's format before it opens; the type picked there
    // flows back through AceitaArquivo. Cancelling leaves name and format alone.
    cboxFormatChange();
    if (dlogSave->exec() != QDialog::Accepted || dlogSave->selectedFiles().isEmpty())
        return;
    AceitaArquivo(dlogSave->selectedFiles().first(),
                  static_cast<int>(dlogSave->nameFilters().indexOf(dlogSave->selectedNameFilter())) + 1);
}

void TCustomSetupForm::SetupBBClick()
{
    if (ReportSystem && ReportSystem->Impressora.configura) {
        ReportSystem->Impressora.configura(this);
        ShowPrinterName();
    }
}

void TCustomSetupForm::AllRBClick()
{
    // Greys the fields without hiding them, so the row last shown stays in place. The casts give
    // the braced list the single element type it needs.
    for (QWidget *w : {static_cast<QWidget *>(FromLabel), static_cast<QWidget *>(FromED),
                       static_cast<QWidget *>(ToLabel), static_cast<QWidget *>(ToED),
                       static_cast<QWidget *>(SelectionLabel), static_cast<QWidget *>(SelectionED)})
        w->setEnabled(false);
}

void TCustomSetupForm::SelectionRBClick()
{
    if (!SelectionRB->isChecked())
        return;
    // The selection row and the from/to row take turns in view, and PagesRBClick does the reverse.
    // Showing isn't enough, because AllRBClick leaves the fields greyed.
    for (QWidget *w : {static_cast<QWidget *>(FromLabel), static_cast<QWidget *>(FromED),
                       static_cast<QWidget *>(ToLabel), static_cast<QWidget *>(ToED)})
        w->hide();
    SelectionLabel->show();
    SelectionED->show();
    SelectionLabel->setEnabled(true);
    SelectionED->setEnabled(true);
}

void TCustomSetupForm::PagesRBClick()
{
    if (!PagesRB->isChecked())
        return;
    SelectionLabel->hide();
    SelectionED->hide();
    for (QWidget *w : {static_cast<QWidget *>(FromLabel), static_cast<QWidget *>(FromED),
                       static_cast<QWidget *>(ToLabel), static_cast<QWidget *>(ToED)}) {
        w->show();
        w->setEnabled(true);
    }
}

bool TCustomSetupForm::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        const QString t = tecla->text();
        // Arrow keys carry no text and Backspace carries a control character, so editing keys
        // pass; printable characters alone are weighed.
        if (!t.isEmpty() && t[0].isPrint()) {
            const QChar c = t[0];
            // isDigit also accepts digits of other scripts, so the limit of 128 keeps to 0 to 9.
            bool aceita = c.isDigit() && c.unicode() < 128;
            // A selection such as "1-3,7" needs the dash and the comma; the other three fields
            // refuse them, which also rules out typing a minus sign.
            if (objeto == SelectionED)
                aceita = aceita || c == QLatin1Char('-') || c == QLatin1Char(',');
            if (!aceita)
                return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Writes straight into the caller's settings, those of the preview's printer or of the report
// system. A setting whose permission bit is off keeps the value it had.
void TCustomSetupForm::AplicaCopias(int &copias, bool &agrupa, int &duplex)
{
    const unsigned ss = ReportSystem ? ReportSystem->SystemSetups : ssTodas;
    if (ss & ssAllowCopies) {
        bool ok = false;
        const int n = CopiesED->text().toInt(&ok);
        // Empty text or a number too large for int fails the conversion, and the former count then
        // stands without a message.
        if (ok)
            copias = n;
    }
    if (ss & ssAllowCollate)
        agrupa = CollateCK->isChecked();
    if (ss & ssAllowDuplex) {
        if (DuplexCK->isChecked()) {
            // A duplex value already set is kept when the box is ticked: 2 stays 2 and 0 becomes
            // 1. Clearing the box gives 0.
            if (duplex == 0)
                duplex = 1;
        } else {
            duplex = 0;
        }
    }
}

bool TCustomSetupForm::bbtnOKClick()
{
    if (PreviewSetup) {
        if (!PreviewPrinter)
            return true;
        // Starts from the whole document, so a range or selection from an earlier confirmation
        // doesn't linger when all pages are chosen.
        PreviewPrinter->FirstPage = 1;
        PreviewPrinter->LastPage = 9999;
        PreviewPrinter->Selection.clear();
        if (SelectionRB->isChecked()) {
            PreviewPrinter->Selection = SelectionED->text();
        } else if (PagesRB->isChecked()) {
            bool ok = false;
            // The key filter doesn't prevent an empty field, so the conversion still has to be
            // checked.
            const int de = FromED->text().toInt(&ok);
            if (!ok) {
                TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgErro,
                                              QStringLiteral("'%1' não é um número inteiro válido.").arg(FromED->text()));
                FromED->setFocus();
                return false;
            }
            const int ate = ToED->text().toInt(&ok);
            if (!ok) {
                TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgErro,
                                              QStringLiteral("'%1' não é um número inteiro válido.").arg(ToED->text()));
                ToED->setFocus();
                return false;
            }
            // Both read before either is taken: a range is printed whole or not at all.
            PreviewPrinter->FirstPage = de;
            PreviewPrinter->LastPage = ate;
        }
        AplicaCopias(PreviewPrinter->Copies, PreviewPrinter->Collate, PreviewPrinter->Duplex);
        return true;
    }
    if (!ReportSystem)
        return true;
    TRvSystem &s = *ReportSystem;
    if (PrinterRB->isChecked()) {
        s.ReportDest = rdPrinter;
        // A name left from an earlier run to file is cleared, so it doesn't stay beside another
        // destination.
        s.OutputFileName.clear();
    } else if (PreviewRB->isChecked()) {
        s.ReportDest = rdPreview;
        s.OutputFileName.clear();
    } else if (FileRB->isChecked()) {
        s.ReportDest = rdFile;
        QString nome = editFileName->text().trimmed();
        const int formato = cboxFormat->currentIndex();
        // The whole name is looked at, folders included, as the users know it.
        const bool semPonto = !nome.contains(QLatin1Char('.'));
        // At or below 0 takes in both the snapshot entry and -1, no choice. A name without a dot
        // gets the extension, so "folha" becomes "folha.ndr".
        if (formato <= 0) {
            if (semPonto)
                nome += QStringLiteral(".ndr");
            s.DoNativeOutput = false;
            s.RenderObject = nullptr;
        } else if (formato == 1) {
            if (semPonto)
                nome += QStringLiteral(".prn");
            s.DoNativeOutput = true;
            s.RenderObject = nullptr;
        } else {
            s.DoNativeOutput = false;
            // Takes off the two fixed entries: combo index 3 is m_renders[1]. value() gives a null
            // pointer past the end, and the name then gets no extension.
            s.RenderObject = m_renders.value(formato - 2);
            if (semPonto && s.RenderObject)
                nome += s.RenderObject->PrimeiraExtensao();
        }
        s.OutputFileName = nome;
    }
    // The copy settings are stored whatever the destination; the permission bits, not the enabled
    // state of the fields, decide which ones.
    AplicaCopias(s.SystemPrinter.Copies, s.SystemPrinter.Collate, s.SystemPrinter.Duplex);
    return true;
}
