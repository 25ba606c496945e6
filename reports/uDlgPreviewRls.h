// The report preview window: pages through the prepared pages of a report
// form, prints them (in a chosen page range), saves them in one of the
// seven formats and opens a page file saved earlier.
#pragma once

#include "uDlgPadrao.h"
#include "uRlPadrao.h"

#include <QPointer>

class QFileDialog;
class QLabel;
class QLineEdit;
class QStatusBar;
class QToolButton;

// The page on screen.
class TQRPreviewRl : public QWidget {
public:
    explicit TQRPreviewRl(QWidget *parent = nullptr);
    void DefineRelatorio(TfrmRlPadrao *relatorio) { m_relatorio = relatorio; update(); }
    int PageNumber = 1;
    // Device pixels per point of the page on screen.
    qreal Escala = 1.3;
    // Sizes the area to one page at the current scale.
    void AjustaTamanho();

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QPointer<TfrmRlPadrao> m_relatorio;
};

class TfrmDlgPreviewRls : public TfrmDlgPadrao {
public:
    explicit TfrmDlgPreviewRls(TfrmRlPadrao *dono);

    // Both builds open the page fitted to the window's width and follow its
    // resizing. The consistency library's build leaves the page total alone
    // at its set-up, its activation empties the page total, and a page number outside the
    // pages generated is left as typed and shows nothing new. Set before
    // ConfiguraVisualizacao.
    bool Biblioteca = false;

    void ConfiguraVisualizacao(TfrmRlPadrao *relatorio, bool PermiteImprimir, const QString &arquivoAutomatico = QString(),
                               bool salvaAoFechar = false);
    // Writes the pages under `nome` with the extension of the save dialog's
    // current filter index (1 to 7); an empty name writes nothing. False
    // when the file could not be written.
    bool SalvaVisualizacao(const QString &nome);
    // The save dialog's filter index (1-based).
    int IndiceFiltro = 1;
    int PaginaAtual() const;
    int TotalPaginas() const;

    QToolButton *bbtnImprimir, *bbtnCfgImp, *bbtnSalvaImp, *ToolButton2, *bbtnAnt, *bbtnProx, *ToolButton4;
    QLineEdit *edtPagina;
    QLabel *lblTotPaginas;
    TQRPreviewRl *QRPreview1;
    QStatusBar *StatusBar1;
    QFileDialog *SaveDialog1;
    QFileDialog *OpenDialog1;
    // The page range of the next print ("Configurar").
    int PaginaInicial = 1, PaginaFinal = 0;

    void bbtnImprimirClick();
    void bbtnCfgImpClick();
    void bbtnSalvaImpClick();
    void ToolButton2Click();
    void bbtnAntClick();
    void bbtnProxClick();
    void edtPaginaChange();
    void ToolButton4Click();
    void QRPreview1PageAvailable();

    static const QString &FiltroSalvar();

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void FormClose() override;

private:
    void MostraPagina(int pagina);
    void ZoomLargura();
    QWidget *m_rolagem = nullptr;
    QPointer<TfrmRlPadrao> m_relatorio;
    QString m_arquivoAutomatico;
    bool m_salvaAoFechar = false;
    bool m_escrevendo = false;
};
