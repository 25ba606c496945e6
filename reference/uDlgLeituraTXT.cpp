/*
 * Reads a zip of processing text files into one in-memory dataset per data tab and lets the user
 * filter, sort and count the rows. btnPesqArquivoClick drives a reading: ReiniciaLeitura empties
 * the form, ExtraiArquivos unpacks the zip and LeArquivos parses each file by its field map. CDS,
 * CDS_MAP, Grades and ArquivosProcessamento() share one index, the tab number. FiltrosAba decides
 * which filter pages a tab offers; btn_PesquisarFiltroClick filters the current table and carries
 * establishment keys over to others. FormShow must run before a reading, since it opens and fills
 * the maps.
 */
#include "uDlgLeituraTXT.h"

#include "Cp1252.h"
#include "DataSetTxt.h"
#include "MemDataSet.h"
#include "uDialogosArquivo.h"
#include "uDlgPadrao.h"
#include "uDlgSituacaoImportaBCK.h"
#include "uDmMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

using TComparacao = MemDataSet::TComparacao;

// Ties a page of suiPgCtrl_Consulta to a field of one tab's dataset. The same page can stand for
// different fields: fcCod compares PROF_ID on tab 2 and CODSERVICO on tab 3.
struct TFiltroAba {
    int pagina;
    const char *campo;
    TComparacao comparacao;
};

// Which filter pages each data tab offers and the field each compares.
const QList<TFiltroAba> &FiltrosAba(int aba)
{
    // The position of a list is the tab index, so the lists must stay in the order of CDS. Within
    // a list the first entry is also the page selected when the current one is not offered by the
    // tab, so no list may be empty.
    static const QList<TFiltroAba> filtros[TfrmDlgLeituraTXT::kTabelas] = {
        {{TfrmDlgLeituraTXT::fcNome, "NOME_FANTA", TComparacao::Contem},
         {TfrmDlgLeituraTXT::fcVolk, "VOLK", TComparacao::Igual},
         {TfrmDlgLeituraTXT::fcCnpj, "CNPJ", TComparacao::Igual},
         {TfrmDlgLeituraTXT::fcCpf, "CPF", TComparacao::Igual},
         {TfrmDlgLeituraTXT::fcIbge, "CODMUNGEST", TComparacao::Igual}},
        {{TfrmDlgLeituraTXT::fcNome, "NOME_PROF", TComparacao::Contem},
         {TfrmDlgLeituraTXT::fcCpf, "CPF_PROF", TComparacao::Igual},
         {TfrmDlgLeituraTXT::fcIbge, "COD_CNS", TComparacao::Igual}},
        {{TfrmDlgLeituraTXT::fcVolk, "UNIDADE_ID", TComparacao::Igual},
         {TfrmDlgLeituraTXT::fcCod, "PROF_ID", TComparacao::Igual}},
        {{TfrmDlgLeituraTXT::fcVolk, "UNIDADE_ID", TComparacao::Igual},
         {TfrmDlgLeituraTXT::fcCod, "CODSERVICO", TComparacao::Igual}},
        {{TfrmDlgLeituraTXT::fcVolk, "UNIDADE_ID", TComparacao::Igual},
         {TfrmDlgLeituraTXT::fcIbge, "COD_MUN", TComparacao::Igual},
         {TfrmDlgLeituraTXT::fcIne, "CO_EQUIPE", TComparacao::Igual}},
        {{TfrmDlgLeituraTXT::fcVolk, "UNIDADE_ID", TComparacao::Igual},
         {TfrmDlgLeituraTXT::fcCod, "PROF_ID", TComparacao::Igual}},
        {{TfrmDlgLeituraTXT::fcVolk, "UNIDADE_ID", TComparacao::Igual}},
        {{TfrmDlgLeituraTXT::fcVolk, "UNIDADE_ID", TComparacao::Igual}},
        {{TfrmDlgLeituraTXT::fcVolk, "UNIDADE_ID", TComparacao::Igual}},
    };
    // A tab widget without a current tab gives -1, which is clamped to 0 here, so callers get a
    // valid list for whatever index they pass.
    return filtros[qBound(0, aba, TfrmDlgLeituraTXT::kTabelas - 1)];
}

// Every dataset but the professionals' is keyed by the establishment.
constexpr int kProfissionais = 1;
// The links carry both PROF_ID and UNIDADE_ID, which makes them the bridge from a professional
// found to the establishment that filters the other tables.
constexpr int kVinculos = 2;

const char kUnidade[] = "UNIDADE_ID";

// The lines of a text file as the system's string lists read them: CR LF,
// LF or CR end a line, and a break at the end opens no further line.
QStringList Linhas(const QByteArray &bytes)
{
    const QString texto = platform::fromCp1252(bytes);
    // CR LF stands first in the pattern so that the pair counts as one break; with CR tried first,
    // each such line would be followed by an empty one.
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    QStringList linhas = texto.split(quebra);
    // "a\r\nb\r\n" splits into "a", "b" and "", and the last is dropped. Only one is removed, so a
    // blank line before the final break stays. An empty file splits into a single "" and so gives
    // an empty list, which LeArquivos reports as an empty file.
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

void Mensagem(int tipo, const char *texto)
{
    TfrmDlgPadrao::MensagemPadrao(tipo, QString::fromUtf8(texto));
}

// The hourglass while a reading or a filter runs, put back on every way out.
class Ampulheta {
public:
    // Qt keeps override cursors on a stack, so this push needs exactly one matching restore.
    Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ampulheta() { Libera(); }
    // Ends the hourglass early, so that a message box opens with the normal cursor while the
    // object is still in scope.
    void Libera()
    {
        // The flag keeps the destructor from popping a second time after an early Libera, which
        // would take away a cursor set by someone else.
        if (m_ativa)
            QApplication::restoreOverrideCursor();
        m_ativa = false;
    }

private:
    bool m_ativa = true;
};

} // namespace

TfrmDlgLeituraTXT::TfrmDlgLeituraTXT(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDlgLeituraTXT"));
    setWindowTitle(QStringLiteral("Leitura de arquivos .TXT"));
    auto *lay = new QVBoxLayout(this);

    auto *arquivo = new QGroupBox(QStringLiteral("Arquivo"), this);
    auto *layArquivo = new QHBoxLayout(arquivo);
    edtNmArquivo = new QLineEdit(arquivo);
    edtNmArquivo->setObjectName(QStringLiteral("edtNmArquivo"));
    edtNmArquivo->setReadOnly(true);
    btnPesqArquivo = new QPushButton(QStringLiteral("Pesquisar"), arquivo);
    btnPesqArquivo->setObjectName(QStringLiteral("btnPesqArquivo"));
    layArquivo->addWidget(edtNmArquivo, 1);
    layArquivo->addWidget(btnPesqArquivo);
    lay->addWidget(arquivo);

    pgCtrl_TabelasBCK = new QTabWidget(this);
    pgCtrl_TabelasBCK->setObjectName(QStringLiteral("pgCtrl_TabelasBCK"));
    // Index t ties together the file description, the dataset, its map, the grid and the tab, so
    // the order of this list fixes the order of the tabs.
    const QList<TArquivoProcessamento> &arquivos = ArquivosProcessamento();
    for (int t = 0; t < kTabelas; ++t) {
        const TArquivoProcessamento &a = arquivos[t];
        CDS[t] = new MemDataSet(this);
        CDS[t]->setObjectName(QStringLiteral("CDS_%1").arg(t + 1));
        CDS_MAP[t] = new MemDataSet(this);
        CDS_MAP[t]->setObjectName(QStringLiteral("CDS_MAP%1").arg(t + 1));
        DefineCamposMapa(*CDS_MAP[t]);
        // The dataset's fields come from the same map lines that FormShow later copies into
        // CDS_MAP, so field names agree between the two. Their order is also the column order that
        // TitleClick relies on.
        QList<TCampoMem> campos;
        for (const TLinhaMapa &l : a.mapa)
            campos << TCampoMem{QString::fromLatin1(l.campo), l.tamanhoCampo, {}};
        CDS[t]->DefineCampos(campos);

        auto *pagina = new QWidget(pgCtrl_TabelasBCK);
        auto *layPagina = new QVBoxLayout(pagina);
        Grades[t] = new QTableView(pagina);
        Grades[t]->setObjectName(QString::fromLatin1(a.grade));
        Grades[t]->setSelectionBehavior(QAbstractItemView::SelectRows);
        Grades[t]->setSelectionMode(QAbstractItemView::SingleSelection);
        Grades[t]->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The title row is where a click sorts: the hand says so.
        Grades[t]->horizontalHeader()->setCursor(Qt::PointingHandCursor);
        Grades[t]->horizontalHeader()->setSectionsClickable(true);
        // t is captured by value because the loop variable is gone by the time a title is clicked.
        connect(Grades[t]->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this, t](int coluna) { TitleClick(t, coluna); });
        layPagina->addWidget(Grades[t]);
        pgCtrl_TabelasBCK->addTab(pagina, QString::fromUtf8(a.aba));
    }
    lay->addWidget(pgCtrl_TabelasBCK, 1);

    auto *baixo = new QHBoxLayout;
    auto *qtde = new QGroupBox(QStringLiteral("Quantidade de Registros"), this);
    auto *layQtde = new QVBoxLayout(qtde);
    Lbl_Qtde_Registros = new QLabel(QStringLiteral("0"), qtde);
    Lbl_Qtde_Registros->setObjectName(QStringLiteral("Lbl_Qtde_Registros"));
    layQtde->addWidget(Lbl_Qtde_Registros);
    baixo->addWidget(qtde);

    pnlConsulta = new QGroupBox(QStringLiteral("Consulta"), this);
    pnlConsulta->setObjectName(QStringLiteral("pnlConsulta"));
    auto *layConsulta = new QHBoxLayout(pnlConsulta);
    suiPgCtrl_Consulta = new QTabWidget(pnlConsulta);
    suiPgCtrl_Consulta->setObjectName(QStringLiteral("suiPgCtrl_Consulta"));
    // The rows must follow the order of the fc constants and of EditFiltro: each one is added as
    // the next page, and the page index is what the rest of the form uses to find the edit. The
    // pointer to the member lets the loop create every edit in place.
    const struct {
        const char *legenda;
        const char *nome;
        QLineEdit **edit;
    } filtros[kFiltros] = {
        {"Nome Fantasia", "Edt_FiltroNome", &Edt_FiltroNome}, {"VOLK", "Edt_FiltroVOLK", &Edt_FiltroVOLK},
        {"CNPJ", "Edt_FiltroCNPJ", &Edt_FiltroCNPJ},          {"CPF", "Edt_FiltroCPF", &Edt_FiltroCPF},
        {"IBGE", "Edt_FiltroIBGE", &Edt_FiltroIBGE},          {"INE", "Edt_FiltroINE", &Edt_FiltroINE},
        {"COD", "Edt_FiltroCOD", &Edt_FiltroCOD},
    };
    for (const auto &f : filtros) {
        auto *pagina = new QWidget(suiPgCtrl_Consulta);
        auto *layPagina = new QVBoxLayout(pagina);
        *f.edit = new QLineEdit(pagina);
        (*f.edit)->setObjectName(QLatin1String(f.nome));
        (*f.edit)->installEventFilter(this);
        layPagina->addWidget(*f.edit);
        suiPgCtrl_Consulta->addTab(pagina, QString::fromUtf8(f.legenda));
    }
    layConsulta->addWidget(suiPgCtrl_Consulta, 1);
    auto *botoes = new QVBoxLayout;
    btn_PesquisarFiltro = new QPushButton(QStringLiteral("Filtrar"), pnlConsulta);
    btn_PesquisarFiltro->setObjectName(QStringLiteral("btn_PesquisarFiltro"));
    btn_limpar = new QPushButton(QStringLiteral("Limpar filtro"), pnlConsulta);
    btn_limpar->setObjectName(QStringLiteral("btn_limpar"));
    botoes->addWidget(btn_PesquisarFiltro);
    botoes->addWidget(btn_limpar);
    layConsulta->addLayout(botoes);
    baixo->addWidget(pnlConsulta, 1);

    grpStatus = new QGroupBox(QStringLiteral("Status"), this);
    auto *layStatus = new QVBoxLayout(grpStatus);
    paStatusImport = new QLabel(grpStatus);
    paStatusImport->setObjectName(QStringLiteral("paStatusImport"));
    paStatusImport->setAlignment(Qt::AlignCenter);
    layStatus->addWidget(paStatusImport);
    baixo->addWidget(grpStatus);
    lay->addLayout(baixo);

    suiProgressBar1 = new QProgressBar(this);
    suiProgressBar1->setObjectName(QStringLiteral("suiProgressBar1"));
    suiProgressBar1->setRange(0, 100);
    suiProgressBar1->setTextVisible(true);
    lay->addWidget(suiProgressBar1);

    btn_consultaWebservice = new QPushButton(QStringLiteral("Situação do Estabelecimento"), this);
    btn_consultaWebservice->setObjectName(QStringLiteral("btn_consultaWebservice"));
    lay->addWidget(btn_consultaWebservice, 0, Qt::AlignRight);

    // This memo stays hidden; it only collects the line errors of the last reading.
    mmo1 = new QPlainTextEdit(this);
    mmo1->setObjectName(QStringLiteral("mmo1"));
    mmo1->hide();

    // The signals are connected after all widgets exist. Adding the first tab already emits
    // currentChanged, and the handlers use buttons and edits that are created further down than
    // the tabs.
    connect(btnPesqArquivo, &QPushButton::clicked, this, [this] { btnPesqArquivoClick(); });
    connect(pgCtrl_TabelasBCK, &QTabWidget::currentChanged, this, [this] { pgCtrl_TabelasBCKChange(); });
    connect(suiPgCtrl_Consulta, &QTabWidget::currentChanged, this, [this] { suiPgCtrl_ConsultaChange(); });
    connect(btn_PesquisarFiltro, &QPushButton::clicked, this, [this] { btn_PesquisarFiltroClick(); });
    connect(btn_limpar, &QPushButton::clicked, this, [this] { btn_limparClick(); });
    connect(btn_consultaWebservice, &QPushButton::clicked, this, [this] { btn_consultaWebserviceClick(); });
    resize(980, 640);
}

TfrmDlgLeituraTXT::~TfrmDlgLeituraTXT()
{
    // The grids and datasets are children of the dialog and still alive here; the base class
    // destructor deletes them later. Detaching the models first means no grid is left looking at a
    // dataset that goes before it.
    limpa_client_dataset();
}

QLineEdit *TfrmDlgLeituraTXT::EditFiltro(int pagina) const
{
    QLineEdit *const edits[kFiltros] = {Edt_FiltroNome, Edt_FiltroVOLK, Edt_FiltroCNPJ, Edt_FiltroCPF,
                                        Edt_FiltroIBGE, Edt_FiltroINE,  Edt_FiltroCOD};
    // Gives null for an index outside the pages, such as the -1 of a tab widget without a current
    // page.
    return pagina >= 0 && pagina < kFiltros ? edits[pagina] : nullptr;
}

void TfrmDlgLeituraTXT::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Running FormShow for them would wipe the form in the middle of the user's work.
    if (!event->spontaneous())
        FormShow();
}

void TfrmDlgLeituraTXT::FormShow()
{
    edtNmArquivo->clear();
    Lbl_Qtde_Registros->setText(QStringLiteral("0"));
    pnlConsulta->show();
    grpStatus->hide();
    btn_PesquisarFiltro->setEnabled(false);
    suiProgressBar1->setValue(0);
    habilita_dbgrids_visualizar(false);
    habilita_consulta(false);
    habilita_abas_consulta();
    for (int t = 0; t < kTabelas; ++t) {
        CDS_MAP[t]->Open();
        // The map is filled once only. A dialog shown again finds its rows still there, and
        // appending them a second time would describe each field twice.
        if (CDS_MAP[t]->TotalRegistros() == 0) {
            for (const TLinhaMapa &l : ArquivosProcessamento()[t].mapa) {
                CDS_MAP[t]->Append();
                CDS_MAP[t]->SetTexto(QStringLiteral("CAMPO"), QString::fromLatin1(l.campo));
                CDS_MAP[t]->SetTexto(QStringLiteral("POSI"), QString::number(l.posicao));
                CDS_MAP[t]->SetTexto(QStringLiteral("TAM"), QString::number(l.tamanho));
                CDS_MAP[t]->Post();
            }
        }
        CDS[t]->Open();
    }
    // Closing the dialog takes the models off the grids, so each showing has to put them back.
    LigaGrades();
}

void TfrmDlgLeituraTXT::LigaGrades()
{
    // A grid that already has its dataset is left alone, so the method can be called freely before
    // a reading or a filter without resetting the view.
    for (int t = 0; t < kTabelas; ++t)
        if (Grades[t]->model() != CDS[t])
            Grades[t]->setModel(CDS[t]);
}

void TfrmDlgLeituraTXT::habilita_abas_consulta()
{
    const int aba = pgCtrl_TabelasBCK->currentIndex();
    bool mostra[kFiltros] = {};
    for (const TFiltroAba &f : FiltrosAba(aba))
        mostra[f.pagina] = true;
    for (int p = 0; p < kFiltros; ++p)
        suiPgCtrl_Consulta->setTabVisible(p, mostra[p]);
    // On the professionals' tab this page compares COD_CNS instead of a municipality code, hence
    // the other caption.
    suiPgCtrl_Consulta->setTabText(fcIbge, aba == kProfissionais ? QStringLiteral("CNS") : QStringLiteral("IBGE"));
    const int atual = suiPgCtrl_Consulta->currentIndex();
    // The first tab goes back to the name filter each time; the others keep the current page as
    // long as they offer it. When the page does change, currentChanged runs
    // suiPgCtrl_ConsultaChange and the typed filter text is cleared.
    if (aba == 0)
        suiPgCtrl_Consulta->setCurrentIndex(fcNome);
    else if (atual < 0 || !mostra[atual])
        suiPgCtrl_Consulta->setCurrentIndex(FiltrosAba(aba).first().pagina);
}

void TfrmDlgLeituraTXT::habilita_consulta(bool habilita)
{
    btn_PesquisarFiltro->setEnabled(habilita);
    btn_limpar->setEnabled(habilita);
    for (int p = 0; p < kFiltros; ++p)
        EditFiltro(p)->setEnabled(habilita);
}

void TfrmDlgLeituraTXT::habilita_dbgrids_visualizar(bool habilita)
{
    for (QTableView *g : Grades)
        g->setVisible(habilita);
    // The establishment query reads its row from the first dataset, so the button is enabled only
    // while that tab is in front and the grids are shown.
    btn_consultaWebservice->setEnabled(habilita && pgCtrl_TabelasBCK->currentIndex() == 0);
}

void TfrmDlgLeituraTXT::limpar_edt_consulta()
{
    for (int p = 0; p < kFiltros; ++p)
        EditFiltro(p)->clear();
}

// Leaves the grids without a model and the datasets closed; LigaGrades and Open are needed before
// they can be used again.
void TfrmDlgLeituraTXT::limpa_client_dataset()
{
    for (int t = 0; t < kTabelas; ++t) {
        if (Grades[t])
            Grades[t]->setModel(nullptr);
        if (CDS[t])
            CDS[t]->Close();
    }
}

void TfrmDlgLeituraTXT::atualiza_contagem_registros_pesquisa()
{
    const int aba = pgCtrl_TabelasBCK->currentIndex();
    const MemDataSet *ds = aba >= 0 && aba < kTabelas ? CDS[aba] : nullptr;
    // RecordCount is asked only of an open dataset; a closed one, or no current tab, shows 0.
    Lbl_Qtde_Registros->setText(ds && ds->Active() ? QString::number(ds->RecordCount()) : QStringLiteral("0"));
}

void TfrmDlgLeituraTXT::Status(const QString &texto, bool ok)
{
    grpStatus->show();
    paStatusImport->setText(texto);
    paStatusImport->setStyleSheet(ok ? QStringLiteral("background-color: rgb(0, 160, 0); color: white;")
                                     : QStringLiteral("background-color: rgb(200, 0, 0); color: white;"));
}

void TfrmDlgLeituraTXT::Avanca(int passo)
{
    // QProgressBar ignores a value outside its range, so a step past 100 would leave the bar where
    // it was instead of filling it.
    suiProgressBar1->setValue(qMin(100, suiProgressBar1->value() + passo));
}

void TfrmDlgLeituraTXT::ReiniciaLeitura()
{
    habilita_consulta(false);
    habilita_dbgrids_visualizar(false);
    // The filter is removed as well as the data closed, so that a filter from the previous archive
    // cannot hide rows of the next one.
    for (MemDataSet *ds : CDS) {
        ds->RemoveFiltro();
        ds->Close();
    }
    // LeArquivos updates the count for the first table, which matches the screen because that tab
    // is put in front here.
    pgCtrl_TabelasBCK->setCurrentIndex(0);
    limpar_edt_consulta();
    // With the path cleared, cancelling the open dialog leaves it empty and btnPesqArquivoClick
    // takes its "not found" branch instead of reading the former archive again.
    edtNmArquivo->clear();
    suiProgressBar1->setValue(0);
    grpStatus->hide();
    paStatusImport->clear();
}

bool TfrmDlgLeituraTXT::ExtraiArquivos(const QString &zip)
{
    // Each reading unpacks into a new, empty folder of its own beside the
    // zip: entries cannot land anywhere else, and no text file left by an
    // earlier reading can stand in for one this zip lacks.
    QTemporaryDir pasta(QFileInfo(zip).absolutePath() + QLatin1Char('/') + QFileInfo(zip).completeBaseName()
                        + QStringLiteral("_XXXXXX"));
    // Up to this return the temporary folder still removes itself when the method ends, so a
    // missing dmMain leaves nothing behind.
    if (!pasta.isValid() || !dmMain)
        return false;
    // The local object is destroyed on return, while LeArquivos still has to read the files. From
    // here on the folder must be deleted by hand, as the failure branch below does.
    pasta.setAutoRemove(false);
    m_pastaExtracao = pasta.path();
    if (!dmMain->ProcessaZip(0, zip, m_pastaExtracao, QString(), {})) {
        QDir(m_pastaExtracao).removeRecursively();
        return false;
    }
    return true;
}

// Loads the files in tab order and stops at the first one that is missing, unreadable or empty.
// Tables loaded before that point keep their rows. Lines that TxtParaDataSet reports as errors go
// to mmo1 and do not make the reading fail.
bool TfrmDlgLeituraTXT::LeArquivos()
{
    // The progress after each file, in reading order.
    static const int passos[kTabelas] = {11, 10, 10, 10, 5, 2, 0, 0, 7};
    const QList<TArquivoProcessamento> &arquivos = ArquivosProcessamento();
    mmo1->clear();
    for (int t = 0; t < kTabelas; ++t) {
        const QString nome = QString::fromLatin1(arquivos[t].arquivo);
        // Zips made on other systems give their members whatever case.
        QString caminho = ArquivoSemCaixa(m_pastaExtracao, nome);
        // ArquivoSemCaixa found no such file; the plain name is used so that the open fails below
        // and the message shows the full path expected.
        if (caminho.isEmpty())
            caminho = QDir(m_pastaExtracao).filePath(nome);
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly)) {
            TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgErro, QStringLiteral("Não foi possível abrir o arquivo %1: %2")
                                                                      .arg(QDir::toNativeSeparators(caminho),
                                                                           f.errorString()));
            return false;
        }
        const QStringList linhas = Linhas(f.readAll());
        if (linhas.isEmpty()) {
            TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgErro, QStringLiteral("Arquivo vazio"));
            return false;
        }
        // The dataset was closed by ReiniciaLeitura, so it is opened before it is emptied and
        // filled.
        CDS[t]->Open();
        CDS[t]->EmptyDataSet();
        QStringList erros;
        TxtParaDataSet(linhas, &erros, *CDS[t], *CDS_MAP[t]);
        for (const QString &e : erros)
            mmo1->appendPlainText(e);
        if (t == 0)
            Lbl_Qtde_Registros->setText(QString::number(CDS[0]->RecordCount()));
        Avanca(passos[t]);
    }
    return true;
}

// Runs one whole reading. The form is reset before the open dialog appears, so cancelling also
// drops the tables read earlier. Each failure ends with a red status, and success enables the
// filters and grids again.
void TfrmDlgLeituraTXT::btnPesqArquivoClick()
{
    ReiniciaLeitura();
    const QString escolhido = AbreArquivoDialogo(this, QStringLiteral("Leitura de arquivos de processamento (.ZIP)"),
                                                 QStringLiteral("Arquivos de leitura (.zip)|*.zip"), QString());
    if (!escolhido.isEmpty())
        edtNmArquivo->setText(escolhido);
    const QString zip = edtNmArquivo->text();
    if (zip.isEmpty() || !QFileInfo(zip).isFile()) {
        Lbl_Qtde_Registros->setText(QStringLiteral("0"));
        Mensagem(TfrmDlgPadrao::MsgAviso,
                 "ATENÇÃO : \rArquivo (.ZIP) não encontrado. \rPor favor reinicie o procedimento!");
        habilita_consulta(false);
        Status(QStringLiteral("Erro"), false);
        habilita_dbgrids_visualizar(false);
        return;
    }
    habilita_dbgrids_visualizar(true);
    habilita_consulta(true);
    Status(QStringLiteral("Descompactando..."), true);
    Mensagem(TfrmDlgPadrao::MsgAviso, "ATENÇÃO : \rDependendo do tamanho do arquivo e\r da velocidade do computador "
                                      "esta leitura poderá demorar alguns minutos.");
    // Created only after the warning above has been closed, so the hourglass covers just the
    // unpacking and the parsing.
    Ampulheta ampulheta;
    Avanca(6);
    if (!ExtraiArquivos(zip)) {
        ampulheta.Libera();
        Mensagem(TfrmDlgPadrao::MsgErro, "ATENÇÃO : \rFalha na leitura.\rPor favor reinicie o procedimento!");
        Status(QStringLiteral("Falha na leitura"), false);
        suiProgressBar1->setValue(0);
        habilita_consulta(false);
        habilita_dbgrids_visualizar(false);
        return;
    }
    Avanca(39);
    LigaGrades();
    bool lido = false;
    // An exception from the parsing leaves lido false, so after its text has been shown it follows
    // the same path as a file that could not be read.
    try {
        lido = LeArquivos();
    } catch (const std::exception &e) {
        TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgErro, QString::fromUtf8(e.what()));
    }
    ampulheta.Libera();
    if (!lido) {
        // The files read so far stay on their tabs; a new reading starts over.
        Status(QStringLiteral("Falha na leitura"), false);
        return;
    }
    Mensagem(TfrmDlgPadrao::MsgInformacao, "ATENÇÃO : \rLeitura concluída com sucesso!");
    pgCtrl_TabelasBCK->setEnabled(true);
    Status(QStringLiteral("OK"), true);
    btn_PesquisarFiltro->setEnabled(true);
    habilita_dbgrids_visualizar(true);
    habilita_consulta(true);
}

void TfrmDlgLeituraTXT::pgCtrl_TabelasBCKChange()
{
    atualiza_contagem_registros_pesquisa();
    habilita_abas_consulta();
    // ReiniciaLeitura hides the grids and then selects tab 0, which can lead here; the visibility
    // test keeps the button disabled in that case. isVisibleTo looks only at the grid relative to
    // the dialog, so it does not depend on the dialog itself being on screen.
    btn_consultaWebservice->setEnabled(pgCtrl_TabelasBCK->currentIndex() == 0 && Grades[0]->isVisibleTo(this));
}

void TfrmDlgLeituraTXT::suiPgCtrl_ConsultaChange()
{
    // The text typed for one field makes no sense for another. It also means that only the edit of
    // the current page can hold a value when a search starts.
    limpar_edt_consulta();
}

// Filters the current tab's table by the current page's field, then narrows the tables that share
// its establishments. Without a value, or without a filter for this page, it removes the filters
// of all tables instead, which is how btn_limparClick clears a search.
void TfrmDlgLeituraTXT::btn_PesquisarFiltroClick()
{
    Status(QStringLiteral("Pesquisando..."), true);
    Ampulheta ampulheta;
    const int aba = pgCtrl_TabelasBCK->currentIndex();
    const int pagina = suiPgCtrl_Consulta->currentIndex();
    // The pointer may outlive the loop because FiltrosAba returns a reference to a static list.
    const TFiltroAba *filtro = nullptr;
    for (const TFiltroAba &f : FiltrosAba(aba))
        if (f.pagina == pagina)
            filtro = &f;
    const QString valor = EditFiltro(pagina) ? EditFiltro(pagina)->text().trimmed() : QString();
    try {
        if (valor.isEmpty() || !filtro) {
            // Opening matters as much as removing the filter, since a search without result or an
            // error closes every dataset.
            for (int t = 0; t < kTabelas; ++t) {
                CDS[t]->RemoveFiltro();
                CDS[t]->Open();
            }
            LigaGrades();
            Status(QStringLiteral("Pesquisa concluída"), true);
            atualiza_contagem_registros_pesquisa();
            return;
        }
        for (MemDataSet *ds : CDS)
            ds->SetFiltered(true);
        MemDataSet *ds = CDS[aba];
        ds->DefineFiltro(QLatin1String(filtro->campo), filtro->comparacao, {valor});
        ds->Open();
        // Nothing found closes all the tables, so no tab goes on showing rows unrelated to the
        // search.
        if (ds->RecordCount() == 0) {
            ampulheta.Libera();
            Mensagem(TfrmDlgPadrao::MsgInformacao, "Nenhum registro foi encontrado.");
            Status(QStringLiteral("Pesquisa concluída!"), true);
            Lbl_Qtde_Registros->setText(QStringLiteral("0"));
            for (MemDataSet *d : CDS)
                d->Close();
            return;
        }
        // The establishment-keyed tables follow the rows found, filtered by
        // their establishment keys.
        auto segue = [this](int origem, int exceto, const QStringList &unidades) {
            for (int t = 0; t < kTabelas; ++t) {
                if (t == kProfissionais || t == origem || t == exceto)
                    continue;
                // Without keys there is nothing to match, so the table is closed and shows no
                // rows. One key "A" is compared with Igual; keys "A" and "B" are passed together
                // to UmDe.
                if (unidades.isEmpty()) {
                    CDS[t]->Close();
                    continue;
                }
                CDS[t]->DefineFiltro(QLatin1String(kUnidade),
                                     unidades.size() == 1 ? TComparacao::Igual : TComparacao::UmDe, unidades);
                CDS[t]->Open();
            }
        };
        // Professionals have no establishment key of their own. A single professional is looked up
        // in the links by PROF_ID, and only if that gives a single link does its UNIDADE_ID filter
        // the remaining tables. The links are passed as the table to skip, so they keep their
        // PROF_ID filter.
        if (aba == kProfissionais) {
            if (ds->RecordCount() == 1) {
                MemDataSet *vinculos = CDS[kVinculos];
                vinculos->DefineFiltro(QStringLiteral("PROF_ID"), TComparacao::Igual,
                                       {ds->Texto(0, QStringLiteral("PROF_ID"))});
                vinculos->Open();
                if (vinculos->RecordCount() == 1)
                    segue(kVinculos, kVinculos, {vinculos->Texto(0, QLatin1String(kUnidade))});
            }
        } else {
            segue(aba, aba, ds->Valores(QLatin1String(kUnidade)));
        }
        ampulheta.Libera();
        Status(QStringLiteral("Pesquisa concluída"), true);
        atualiza_contagem_registros_pesquisa();
    } catch (const std::exception &) {
        ampulheta.Libera();
        Mensagem(TfrmDlgPadrao::MsgErro, "Erro ao filtrar, Por favor repita a consulta.");
        Status(QStringLiteral("Erro ao filtrar!"), false);
        Lbl_Qtde_Registros->setText(QStringLiteral("0"));
        for (MemDataSet *d : CDS)
            d->Close();
    }
}

void TfrmDlgLeituraTXT::btn_limparClick()
{
    limpar_edt_consulta();
    // With the edits empty this takes the branch that removes every filter and reopens all tables.
    btn_PesquisarFiltroClick();
}

void TfrmDlgLeituraTXT::TitleClick(int tabela, int coluna)
{
    MemDataSet *ds = CDS[tabela];
    // The column number is used as an index into the dataset's fields, so a section outside them
    // is ignored.
    if (coluna < 0 || coluna >= ds->Campos().size())
        return;
    ds->SetIndexFieldName(ds->Campos()[coluna].nome);
    ds->DefineTituloNegrito(coluna);
}

void TfrmDlgLeituraTXT::btn_consultaWebserviceClick()
{
    MemDataSet *ds = CDS[0];
    // The grid's current row; without one, its first, where the dataset's
    // cursor stands after a reading or a filter.
    const QModelIndex atual = Grades[0]->currentIndex();
    const int linha = atual.isValid() ? atual.row() : 0;
    // Gives an empty text when the dataset is closed or the row lies beyond its records. The
    // single test on UNIDADE_ID below therefore covers an unread archive, an empty result and a
    // blank key alike.
    auto campo = [&](const char *nome) {
        return ds->Active() && linha < ds->RecordCount() ? ds->Texto(linha, QLatin1String(nome)) : QString();
    };
    if (campo(kUnidade).trimmed().isEmpty()) {
        MensagemSimples(QStringLiteral("Por favor selecione uma linha na GRID"));
        return;
    }
    // The fields are filled before exec, which returns only when the window is closed; the dialog
    // is then deleted at once instead of waiting for its parent to go.
    auto *dialogo = new TfrmDlgSituacaoEstabBCK(this);
    dialogo->Volk = campo("VOLK");
    dialogo->Data_Atu = campo("DATA_ATU");
    dialogo->UF = campo("SIGESTGEST");
    dialogo->Municipio = campo("CODMUNGEST");
    dialogo->Co_Unidade = campo(kUnidade);
    dialogo->Nome_Fanta = campo("NOME_FANTA");
    dialogo->lbl_volk->setText(dialogo->Volk);
    dialogo->lbl_nomefantasia->setText(dialogo->Nome_Fanta);
    dialogo->exec();
    delete dialogo;
}

void TfrmDlgLeituraTXT::closeEvent(QCloseEvent *event)
{
    // Closing only hides a dialog that is not deleted, so the data is released here; FormShow
    // opens the datasets and attaches the grids again at the next showing.
    limpa_client_dataset();
    QDialog::closeEvent(event);
}

// Installed on the filter edits only. Returning true swallows the key, and false lets the edit
// handle it.
bool TfrmDlgLeituraTXT::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    auto *tecla = static_cast<QKeyEvent *>(evento);
    // Enter is consumed because QLineEdit would pass it on to the dialog, where it would press the
    // default button as well.
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
        btn_PesquisarFiltroClick();
        return true;
    }
    // The number filters take digits, backspace, copy and paste; the name
    // filter takes any key.
    if (objeto == Edt_FiltroNome)
        return false;
    if (tecla->matches(QKeySequence::Copy) || tecla->matches(QKeySequence::Paste) || tecla->key() == Qt::Key_Backspace)
        return false;
    const QString texto = tecla->text();
    if (texto.isEmpty())
        return false; // moving keys type nothing
    // A typed "7" gives false and reaches the edit; an "a" gives true and is dropped.
    return !(texto.size() == 1 && texto.at(0) >= QLatin1Char('0') && texto.at(0) <= QLatin1Char('9'));
}
