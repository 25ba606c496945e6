// The base report form: owns the banded report and its pages, prints the
// common page header, decides whether there is anything to show and sends
// the pages to the printer or to the preview window.
#pragma once

#include "uRlMotor.h"
#include "uRlPaginas.h"

#include <QStringList>
#include <QWidget>

class TfrmDlgPreviewRls;

class TfrmRlPadrao : public QWidget {
public:
    explicit TfrmRlPadrao(QWidget *parent = nullptr);
    ~TfrmRlPadrao() override;

    rl::TRelatorioRl QuickRep1;
    rl::TPaginasRl Paginas;
    rl::TBandaRl *PhbMBasico = nullptr;

    // The header's labels.
    rl::TCampoRl &qrlTituloRelat();
    rl::TCampoRl &qrlInfoAdicional();

    // Work lists of the descendants.
    QStringList Lista1, Lista2;

    bool PermiteImprimir = true;
    // The preview opens as the consistency library's build of it.
    bool PreviewBiblioteca = false;
    bool TemDados = false;
    // The last preparation could not read its data (told apart from an
    // empty report).
    bool FalhaDados = false;

    // Prepares the report; with data, previews it (Visualiza) or prints
    // every page on the default printer.
    void ImprimeRelatorio(bool Visualiza, bool PermiteImprimir);
    // Replaces the pages by those of a saved page file and previews them;
    // false (after its message) when the file is refused.
    bool CarregaRelatorioSalvo(const QString &arquivo);
    // The preview event: a modeless preview window over the pages.
    TfrmDlgPreviewRls *QuickRep1Preview();

    // A launcher is done with the form: it hides, and is released once no
    // preview of its pages is open any more.
    void Fecha();

    // Test hook of the preview windows the form opened and that are open.
    int PreviewsAbertas() const { return m_previews; }

    // The message of a report whose data could not be read.
    static QString MensagemFalha();

protected:
    // The report's before-print; descendants open their data, set
    // PrintReport and call this last.
    virtual void QuickRep1BeforePrint(bool &PrintReport);
    // Called by a descendant whose opener failed: logs the failure and
    // makes the preparation report it as such.
    void InformaFalhaDados(const QString &unidade, const QString &rotina, const QString &erro);

private:
    friend class TfrmDlgPreviewRls;
    void PreviewFechou();
    int m_previews = 0;
    bool m_fechado = false;
};
