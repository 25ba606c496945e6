// The report system of the blank sheets: one run asks for the output
// options, generates the pages through the page writer while a status
// window shows its progress, and sends them to the printer, the preview or
// a file (snapshot, the printer's native output, PDF or HTML). Its three
// windows are plugged in by the owner through the override procedures.
#pragma once

#include "uPaginaBranco.h"

#include <QList>
#include <QString>

#include <functional>

class QPrinter;
class QWidget;

enum TOverrideMode { omCreate, omShow, omWait, omFree };
enum TReportDest { rdPreview, rdPrinter, rdFile };
enum TStreamMode { smMemory, smFile, smTempFile, smUser };

enum TSystemSetup : unsigned {
    ssAllowSetup = 1u << 0,
    ssAllowCopies = 1u << 1,
    ssAllowCollate = 1u << 2,
    ssAllowDuplex = 1u << 3,
    ssAllowDestPreview = 1u << 4,
    ssAllowDestPrinter = 1u << 5,
    ssAllowDestFile = 1u << 6,
    ssAllowPrinterSetup = 1u << 7,
    ssAllowPreviewSetup = 1u << 8,
};
inline constexpr unsigned ssTodas = 0x1FF;

enum TSystemOption : unsigned {
    soShowStatus = 1u << 0,
    soAllowPrintFromPreview = 1u << 1,
    soPreviewModal = 1u << 2,
    soWaitForOK = 1u << 3,
};

// A renderer that writes the pages of a run to a file of its format. The
// active ones register with the report system in the order they are made.
class TRvRender {
public:
    virtual ~TRvRender() = default;
    QString DisplayName;
    QString FileExtension; // "*.pdf" or "*.html;*.htm"
    bool Active = true;
    QString OutputFileName;
    // The first extension of FileExtension, with its dot: ".pdf".
    QString PrimeiraExtensao() const;
    virtual bool Grava(const rb::TDocumentoBranco &doc, const QString &arquivo, QString &erro) = 0;
};

class TRvRenderPDF : public TRvRender {
public:
    TRvRenderPDF();
    bool Grava(const rb::TDocumentoBranco &doc, const QString &arquivo, QString &erro) override;
};

class TRvRenderHTML : public TRvRender {
public:
    TRvRenderHTML();
    bool Grava(const rb::TDocumentoBranco &doc, const QString &arquivo, QString &erro) override;
};

// The printer the run would print on: whether one is installed, its name and
// port, and its own set-up dialog. Read from the station's printers when the
// report system is made.
struct TDispositivoImpressora {
    bool instalada = false;
    QString nome;
    QString porta;
    // The printer's own set-up dialog; true when it was confirmed.
    std::function<bool(QWidget *)> configura;
    static TDispositivoImpressora DaEstacao();
};

struct TSystemPrinter {
    QString StatusFormat;
    QString Title;
    double MarginLeft = 0, MarginRight = 0, MarginTop = 0, MarginBottom = 0;
    double ScaleX = 100, ScaleY = 100;
    double UnitsFactor = 1;
    int Copies = 1;
    bool Collate = false;
    int Duplex = 0; // 0 = off
};

struct TSystemPreview {
    int FormWidth = 800, FormHeight = 600;
    Qt::WindowState FormState = Qt::WindowNoState;
    int ShadowDepth = 0;
    double ZoomFactor = 100;
};

struct TSystemFiler {
    QString StatusFormat;
    QString FileName; // empty while the pages stay in memory
    TStreamMode StreamMode = smMemory;
};

class TRvSystem {
public:
    TRvSystem();

    QString TitleSetup, TitleStatus, TitlePreview;
    unsigned SystemSetups = ssTodas;
    unsigned SystemOptions = soShowStatus | soAllowPrintFromPreview | soPreviewModal;
    TReportDest DefaultDest = rdPreview;
    TSystemPrinter SystemPrinter;
    TSystemPreview SystemPreview;
    TSystemFiler SystemFiler;
    TDispositivoImpressora Impressora;

    QList<TRvRender *> Renders;
    void RegistraRender(TRvRender *render) { Renders.append(render); }

    std::function<void()> OnPrint, OnPrintHeader, OnPrintFooter;
    using TOverride = std::function<void(TRvSystem &, TOverrideMode, QWidget *&)>;
    TOverride OverrideSetup, OverrideStatus, OverridePreview;

    // What the output-options window chose.
    TReportDest ReportDest = rdPreview;
    QString OutputFileName;
    bool DoNativeOutput = false;
    TRvRender *RenderObject = nullptr;
    bool Aborted = false;

    // The page writer of the run; its document holds the generated pages.
    rb::TEscritorBranco BaseReport;

    // One run; false when it was cancelled or its output failed (the reason
    // in UltimoErro, also shown to the user).
    bool Execute();
    QString UltimoErro;

    // The two steps of a run after the options: the pages (false when the
    // status window cancelled them) and the file of the chosen format.
    bool GeraPaginas();
    bool GravaArquivo();
};

// Prints pages `de` to `ate` of `doc` (or the pages of `selecao`, "1-3,5",
// when it is not empty) on `impressora`; false when it could not start.
// `aoImprimir`, when given, hears the number of each page as it is sent.
bool ImprimeDocumentoBranco(const rb::TDocumentoBranco &doc, QPrinter &impressora, int de, int ate,
                            const QString &selecao = QString(), const std::function<void(int)> &aoImprimir = {});
// The pages of `selecao` among 1..total, in order; an empty list for none.
QList<int> PaginasSelecao(const QString &selecao, int total);
