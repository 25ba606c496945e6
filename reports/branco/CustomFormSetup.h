// The output-options window of a run of the blank sheets: the destination
// (printer, screen or file, with the file's format) and the copies; for a
// print started from the preview, the range of pages instead.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;
class TRvRender;
class TRvSystem;

// The page range of a print started from the preview, which the window
// fills when it is confirmed.
struct TRenderPrinterBranco {
    int FirstPage = 1;
    int LastPage = 9999;
    QString Selection;
    int Copies = 1;
    bool Collate = false;
    int Duplex = 0;
    int Pages = 0; // the document's page count
};

extern const QString kFormatoSnapshot; // "Rave Snapshot File (NDR)"
extern const QString kFormatoNativo;   // "Native Printer Output (PRN)"

class TCustomSetupForm : public QDialog {
public:
    explicit TCustomSetupForm(QWidget *dono = nullptr);

    TRvSystem *ReportSystem = nullptr;
    TRenderPrinterBranco *PreviewPrinter = nullptr;
    bool PreviewSetup = false; // range only

    QPushButton *bbtnOK, *CancelBB, *SetupBB;
    QGroupBox *GroupBox1, *GroupBox2, *DestGB, *RangeGB;
    QLabel *PrinterLabel, *CopiesLabel, *Label1, *FromLabel, *ToLabel, *SelectionLabel;
    QLineEdit *CopiesED, *editFileName, *FromED, *ToED, *SelectionED;
    QCheckBox *CollateCK, *DuplexCK;
    QStackedWidget *PageControl1;
    QWidget *TabSheet1, *TabSheet2;
    QRadioButton *PrinterRB, *PreviewRB, *FileRB, *AllRB, *SelectionRB, *PagesRB;
    QToolButton *FileNameSB;
    QComboBox *cboxFormat;
    QFileDialog *dlogSave;

    void FillFormats();
    void ShowPrinterName();
    // False when a page field of the range holds no number: the window then
    // stays open for the user to correct it.
    bool bbtnOKClick();
    void SetupBBClick();
    void FileNameSBClick();
    void PrinterRBClick();
    void FileRBClick();
    void AllRBClick();
    void SelectionRBClick();
    void PagesRBClick();
    void editFileNameChange();
    void cboxFormatChange();
    // The browse dialog's answer: the name and the 1-based file type.
    void AceitaArquivo(const QString &nome, int tipo);

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void FormShow();
    void AplicaCopias(int &copias, bool &agrupa, int &duplex);
    QList<TRvRender *> m_renders;
};
