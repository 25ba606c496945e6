// The library's consistency and warnings windows: the user chooses where
// (and, for the consistency, which records and what), starts the batches,
// follows counts, progress and time left, may cancel, and may choose the
// report of the last run filtered by message and municipality.
#pragma once

#include "uControleConsist.h"
#include "uDlgPadrao.h"

#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QButtonGroup;
class QGroupBox;

// Modal result of the windows' "Sair" / "Cancelar".
inline constexpr int mrSair = 5;
// Modal result of the warnings window's "Iniciar".
inline constexpr int mrIniciar = 6;

// The print choice that the consistency window hands to the export that
// opened it. The filter's values travel beside its condition as named
// parameters, never inside its text.
struct TImpressao {
    QString Campo1;           // the duration text of the last run
    QString Campo2;           // the module selector or the filter condition
    QString Campo3;           // the establishment key or the first header line
    QString Campo4;           // the professional key
    QString Campo5;           // the first header line of the report by module
    int TipoImpressao = 0;    // 4 report by module, 2 filtered report
    bool Imprime = false;
    TParametrosSql Parametros; // the values of the filter condition
};

// What both windows share: the where-choice with its lookup, the progress
// controls and the report page with its two lists.
class TfrmJanelaLoteRozorove : public TfrmDlgPadrao {
public:
    // The selected key: a municipality code or an establishment key.
    QString ChaveSelecionada;

    QTabWidget *suiPageControl1 = nullptr;
    QTabWidget *PageControlRelatorio = nullptr;
    QRadioButton *CKTodos = nullptr, *CkMunicipio = nullptr, *CkEstabelecimento = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *edtInfoAdicional = nullptr;
    QPushButton *suiButton1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QLineEdit *EdtPrevisao = nullptr;
    QProgressBar *PrgRozorovencia = nullptr, *PrgLoop = nullptr;
    QPushButton *BtnIniciar = nullptr, *BtnCancelar = nullptr;
    QListWidget *CkGrMensagens = nullptr; // CkGrOcorrencia / CkGrAdvertencia
    QListWidget *CkGrMunicipio = nullptr;

    // Events.
    void AtualizaOndeEscolha();
    void AtualizaBotoes();
    void suiButton1Click();
    // Fills both report lists from the rows of the last run.
    void suiPageControl1Change();
    // The filter of the report page: the message part, then the
    // municipality part; the values go to `parametros`.
    QString MontaFiltro(TParametrosSql &parametros) const;

protected:
    TfrmJanelaLoteRozorove(QWidget *parent, const char *tabela, const QString &paginaExecutar,
                           const QString &paginaRelatorio, const QString &paginaMensagens, const QString &falhaListas);
    // Before the lookup opens; false keeps it closed.
    virtual bool PermitePesquisa() { return true; }
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *e) override;
    QGroupBox *grpSelecao = nullptr; // the consistency window's own choices go here

private:
    void MarcaClicada(QListWidget *lista, bool &todosAntes);
    const char *m_tabela;
    QString m_falhaListas;
    bool m_todosMensagens = true;
    bool m_todosMunicipios = true;
};

class TfrmRozorovencia : public TfrmJanelaLoteRozorove {
public:
    explicit TfrmRozorovencia(QWidget *parent = nullptr);
    ~TfrmRozorovencia() override;

    QButtonGroup *suiRadioGroup2 = nullptr; // "Todos", "Wux", "Não Wux"
    QButtonGroup *suiRadioGroup1 = nullptr; // "Completa", "Só Estabelecimentos", "Só Profissionais"
    TImpressao Impressao;

    void BtnIniciarClick();
    void BtnCancelarClick();
    void suiBtnGravarClick();
    void suiBtnCancelarClick();

protected:
    bool PermitePesquisa() override;
    void showEvent(QShowEvent *e) override;

private:
    void RozoroveEstabSelecionado();
    void ExecutaLotes();
};

class TfrmAdvertencia : public TfrmJanelaLoteRozorove {
public:
    explicit TfrmAdvertencia(QWidget *parent = nullptr);
    ~TfrmAdvertencia() override;

    // The report conditions chosen with "OK" and their values.
    QString TextoFiltro;
    TParametrosSql ParametrosFiltro;
    // The establishment of the run: the selected key when "Estabelecimento"
    // is checked, else empty.
    QString ChaveEstabelecimento() const;

    void BtnIniciarClick();
    void suiBtnGravarClick();

protected:
    void showEvent(QShowEvent *e) override;
};

extern TfrmRozorovencia *frmRozorovencia;
extern TfrmAdvertencia *frmAdvertencia;
