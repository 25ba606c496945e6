// "Leitura de arquivos .TXT": reads a zip of processing files that the
// central servers return (nine fixed-width registry tables) into nine
// in-memory datasets, one grid per tab, with filters on which the other
// tables follow the establishments found, sorting by a column, the row
// count, and the status of the selected establishment in the federal base.
// Nothing is written to the database.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class MemDataSet;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class QTabWidget;

struct TLinhaMapa {
    const char *campo;
    int posicao;
    int tamanho;
    int tamanhoCampo;
};

struct TArquivoProcessamento {
    const char *aba;     // the tab's caption
    const char *arquivo; // in the zip
    const char *grade;   // the grid's name
    QList<TLinhaMapa> mapa;
};

// The nine files in the order of their tabs (and of the reading).
const QList<TArquivoProcessamento> &ArquivosProcessamento();

class TfrmDlgLeituraTXT : public QDialog {
public:
    explicit TfrmDlgLeituraTXT(QWidget *parent = nullptr);
    ~TfrmDlgLeituraTXT() override;

    static constexpr int kTabelas = 9;
    // The filter pages.
    enum { fcNome, fcVolk, fcCnpj, fcCpf, fcIbge, fcIne, fcCod, kFiltros };

    QLineEdit *edtNmArquivo = nullptr;
    QPushButton *btnPesqArquivo = nullptr;  // "Pesquisar"
    QTabWidget *pgCtrl_TabelasBCK = nullptr;
    QTableView *Grades[kTabelas] = {};      // Dbgrid1, DBGrid2 ... DBGRID9
    QLabel *Lbl_Qtde_Registros = nullptr;
    QGroupBox *pnlConsulta = nullptr;       // "Consulta"
    QTabWidget *suiPgCtrl_Consulta = nullptr;
    QLineEdit *Edt_FiltroNome = nullptr, *Edt_FiltroVOLK = nullptr, *Edt_FiltroCNPJ = nullptr,
              *Edt_FiltroCPF = nullptr, *Edt_FiltroIBGE = nullptr, *Edt_FiltroINE = nullptr,
              *Edt_FiltroCOD = nullptr;
    QPushButton *btn_PesquisarFiltro = nullptr; // "Filtrar"
    QPushButton *btn_limpar = nullptr;          // "Limpar filtro"
    QProgressBar *suiProgressBar1 = nullptr;
    QGroupBox *grpStatus = nullptr;             // "Status"
    QLabel *paStatusImport = nullptr;
    QPushButton *btn_consultaWebservice = nullptr; // "Situação do Estabelecimento"
    QPlainTextEdit *mmo1 = nullptr;             // the loader's line errors, hidden

    // CDS_1 ... CDS_9 and their maps CDS_MAP1 ... CDS_MAP9.
    MemDataSet *CDS[kTabelas] = {};
    MemDataSet *CDS_MAP[kTabelas] = {};

    // The folder the last zip was unpacked into (a new, empty one for each
    // reading); empty before the first.
    QString PastaExtracao() const { return m_pastaExtracao; }

    void FormShow();
    void btnPesqArquivoClick();
    void pgCtrl_TabelasBCKChange();
    void suiPgCtrl_ConsultaChange();
    void btn_PesquisarFiltroClick();
    void btn_limparClick();
    void btn_consultaWebserviceClick();
    void TitleClick(int tabela, int coluna);

    void ReiniciaLeitura();
    bool ExtraiArquivos(const QString &zip);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void habilita_abas_consulta();
    void habilita_consulta(bool habilita);
    void habilita_dbgrids_visualizar(bool habilita);
    void limpar_edt_consulta();
    void limpa_client_dataset();
    void atualiza_contagem_registros_pesquisa();
    void Status(const QString &texto, bool ok);
    void Avanca(int passo);
    void LigaGrades();
    // Reads the nine files of the extraction folder; false (after its
    // message) at the first that is missing, unreadable or empty.
    bool LeArquivos();
    QLineEdit *EditFiltro(int pagina) const;

    QString m_pastaExtracao;
};
