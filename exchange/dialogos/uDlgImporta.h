// The movement-file import dialog (command 3002000, server station only):
// the user collects the archives, chooses a complete import or professionals
// only and starts the run; after a successful run the imports-done report is
// saved and previewed.
#pragma once

#include "uDlgPadrao.h"
#include "uDmMov.h"

#include <functional>

class QButtonGroup;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QRadioButton;
class QTreeWidget;

class TfrmDlgImporta : public TfrmDlgPadrao {
public:
    explicit TfrmDlgImporta(QWidget *parent = nullptr);
    ~TfrmDlgImporta() override;

    QPlainTextEdit *Memo1 = nullptr;
    QTreeWidget *vstArquivoImportacao = nullptr;
    QLabel *lblTotArq = nullptr;
    QPushButton *btnAdicionarArquivo = nullptr;
    QPushButton *btnExcluirArquivo = nullptr;
    QRadioButton *rdgAcaoCompleta = nullptr;
    QRadioButton *rdgAcaoProfissionais = nullptr;
    QLabel *lblInfo1 = nullptr;
    QLabel *lblInfo2 = nullptr;
    QProgressBar *Gauge1 = nullptr;

    void btnAdicionarArquivoClick();
    void btnExcluirArquivoClick();
    void suiBtnGravarClick();

    bool AdicionaArquivoLista(const TArquivoImportacao &arquivo);
    bool ArquivoForaDaLista(const TArquivoImportacao &arquivo) const;
    void RemoveArquivosMarcados();
    void AtualizaTotalArquivos();
    void DesmarcaArquivos();

    // The file the user picks in the open dialog; tests replace it.
    using TEscolheArquivo = std::function<QString(QWidget *pai)>;
    static void DefineEscolhaArquivo(TEscolheArquivo escolha);
    // The report file the last successful run saved.
    const QString &ArquivoRelatorio() const { return m_arquivoRelatorio; }

private:
    TListaArquivos m_arquivos;
    QString m_arquivoRelatorio;
};

extern TfrmDlgImporta *frmDlgImporta;
