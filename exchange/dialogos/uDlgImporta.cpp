/*
 * Collects movement archives in a list, imports them in one run and follows a successful run with
 * the history step and a saved report. Each file picked is validated by dmMov before it enters
 * m_arquivos and the tree. These two must stay parallel, row for row, because removal and the
 * run's progress marks go by index. The check boxes serve twice: the user ticks rows to remove,
 * and the run ticks rows as it advances. The import is called directly from the button's handler,
 * so labels and tree are repainted by hand, and the dialog closes itself whichever way the run
 * ends.
 */
#include "uDlgImporta.h"

#include "uDlgExecProcessos.h"

#include "uCaixasImportacao.h"
#include "uDmConsultas.h"
#include "uDmHistorico.h"
#include "uDmMain.h"
#include "uImprimeRl.h"
#include "uRlImportacoesRealizadas.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// The constructor does not set this pointer; the destructor clears it if it still points to the
// dialog being destroyed.
TfrmDlgImporta *frmDlgImporta = nullptr;

namespace {

const QString kAtencao = QStringLiteral("ATENÇÃO : \r");

// Holds the replacement for the open dialog, shared by all instances. Being a local static, it is
// built on first use, so it can be set before any dialog exists. While it is empty, the Qt file
// dialog is used.
TfrmDlgImporta::TEscolheArquivo &Escolha()
{
    static TfrmDlgImporta::TEscolheArquivo escolha;
    return escolha;
}

} // namespace

// Passing an empty function brings the Qt file dialog back.
void TfrmDlgImporta::DefineEscolhaArquivo(TEscolheArquivo escolha) { Escolha() = std::move(escolha); }

TfrmDlgImporta::TfrmDlgImporta(QWidget *parent) : TfrmDlgPadrao(parent)
{
    setObjectName(QStringLiteral("frmDlgImporta"));
    setWindowTitle(QStringLiteral("Importação de dados"));
    auto *layout = new QVBoxLayout(paCliente);

    Memo1 = AdicionaCaixaAviso(paCliente, layout);
    QFont negrito = Memo1->font();
    negrito.setBold(true);
    Memo1->setFont(negrito);
    Memo1->setPlainText(
        QStringLiteral("ATENÇÃO: Este procedimento poderá levar, dependendo do perfil do computador e também do número "
                       "de Estabelecimentos e Profissionais do \n"
                       "                 arquivo, alguns minutos ou até mesmo algumas horas. Portanto, aguarde sua "
                       "finalização.\n"
                       "\n"
                       "Obs.: Mesmo que o visualizador de processos do sistema operacional esteja sinalizando como NÃO "
                       "RESPONDENDO, pedimos que aguarde, pois\n"
                       "         o processo irá até o final. A INTERRUPÇÃO deste processo poderá levar à PERDA TOTAL do "
                       "banco de dados."));
    Memo1->setFixedHeight(110);

    auto *suiPanel1 = new QGroupBox(QStringLiteral("Adicione o(s) arquivo(s) que deseja importar"), paCliente);
    suiPanel1->setObjectName(QStringLiteral("suiPanel1"));
    auto *l1 = new QVBoxLayout(suiPanel1);
    vstArquivoImportacao = new QTreeWidget(suiPanel1);
    vstArquivoImportacao->setObjectName(QStringLiteral("vstArquivoImportacao"));
    vstArquivoImportacao->setRootIsDecorated(false);
    vstArquivoImportacao->setSelectionBehavior(QAbstractItemView::SelectRows);
    vstArquivoImportacao->setHeaderLabels(
        {QStringLiteral("Nome do Arquivo"), QStringLiteral("Gestor"), QStringLiteral("Município"), QStringLiteral("Gerado em")});
    // One width for each header label above; the loop's limit, this array and the labels must
    // change together.
    const int larguras[] = {495, 165, 130, 102};
    for (int i = 0; i < 4; ++i)
        vstArquivoImportacao->header()->resizeSection(i, larguras[i]);
    l1->addWidget(vstArquivoImportacao);
    auto *botoes = new QHBoxLayout;
    lblTotArq = new QLabel(QStringLiteral("Total de Arquivos : "), suiPanel1);
    lblTotArq->setObjectName(QStringLiteral("lblTotArq"));
    btnAdicionarArquivo = new QPushButton(QStringLiteral("Adicionar Arquivo"), suiPanel1);
    btnAdicionarArquivo->setObjectName(QStringLiteral("btnAdicionarArquivo"));
    btnExcluirArquivo = new QPushButton(QStringLiteral("Remover Arquivo"), suiPanel1);
    btnExcluirArquivo->setObjectName(QStringLiteral("btnExcluirArquivo"));
    botoes->addWidget(lblTotArq);
    botoes->addStretch();
    botoes->addWidget(btnAdicionarArquivo);
    botoes->addWidget(btnExcluirArquivo);
    l1->addLayout(botoes);
    layout->addWidget(suiPanel1, 1);

    auto *suiPanel2 = new QGroupBox(QStringLiteral("Tipo de Importação"), paCliente);
    suiPanel2->setObjectName(QStringLiteral("suiPanel2"));
    auto *lr = new QHBoxLayout(suiPanel2);
    rdgAcaoCompleta = new QRadioButton(QStringLiteral("Importação Completa"), suiPanel2);
    rdgAcaoCompleta->setObjectName(QStringLiteral("rdgAcao0"));
    rdgAcaoProfissionais = new QRadioButton(QStringLiteral("Somente Profissionais"), suiPanel2);
    rdgAcaoProfissionais->setObjectName(QStringLiteral("rdgAcao1"));
    // The two radio buttons share a parent, so Qt keeps them exclusive. Checking one here means
    // the run always finds a mode chosen.
    rdgAcaoCompleta->setChecked(true);
    lr->addWidget(rdgAcaoCompleta);
    lr->addWidget(rdgAcaoProfissionais);
    layout->addWidget(suiPanel2);

    // The shared status box brings the first label and the gauge; the second label is added to its
    // layout here, because the import reports to both.
    const TCaixaStatus status = AdicionaCaixaStatus(paCliente, layout, QStringLiteral("GroupBox1"));
    lblInfo1 = status.lblInfo1;
    Gauge1 = status.Gauge1;
    lblInfo2 = new QLabel(status.caixa);
    lblInfo2->setObjectName(QStringLiteral("lblInfo2"));
    lblInfo2->setAlignment(Qt::AlignCenter);
    status.linhas->addWidget(lblInfo2);

    // The base dialog's write button serves as the import button, so suiBtnGravarClick starts the
    // run.
    suiBtnGravar->setText(QStringLiteral("Importar"));
    paOkCancel->show();
    resize(960, 560);

    connect(btnAdicionarArquivo, &QPushButton::clicked, this, [this] { btnAdicionarArquivoClick(); });
    connect(btnExcluirArquivo, &QPushButton::clicked, this, [this] { btnExcluirArquivoClick(); });
    connect(suiBtnGravar, &QPushButton::clicked, this, [this] { suiBtnGravarClick(); });
    connect(suiBtnCancelar, &QPushButton::clicked, this, [this] { reject(); });
}

TfrmDlgImporta::~TfrmDlgImporta()
{
    // The global may already point to another instance, which must keep its pointer.
    if (frmDlgImporta == this)
        frmDlgImporta = nullptr;
}

// Asks for one file, validates it and adds it to the list. Cancelling the choice gives an empty
// path and ends quietly. Duplicates are looked for only after validation, so a damaged file is
// reported as such even if its path is already listed.
void TfrmDlgImporta::btnAdicionarArquivoClick()
{
    QString caminho;
    if (Escolha())
        caminho = Escolha()(this);
    else
        caminho = QFileDialog::getOpenFileName(this, QStringLiteral("Importação de bases"), QString(),
                                               QStringLiteral("Arquivos de Importação (bck) (*.bck *.BCK)"));
    if (caminho.isEmpty())
        return;
    TArquivoImportacao arquivo;
    arquivo.Arquivo = caminho.toUpper();
    // The path as the user's file system spells it: the record keeps it in
    // capitals, the unpacking needs the real name.
    const QString real = caminho;
    // Two records from here on: arquivo, in capitals, serves the duplicate test, while lido, with
    // the real path, is validated and stored.
    TArquivoImportacao lido = arquivo;
    lido.Arquivo = real;
    int codigo = 0;
    if (!dmMov || !dmMov->ValidaArquivoImportacao(lido, codigo)) {
        QString texto;
        // Called on the class, so a text can be had even when dmMov is null; codigo is then still
        // 0.
        TdmMov::MensagemErroImportacao(codigo, texto);
        if (dmMov && !dmMov->CausaImportacao().isEmpty())
            texto += QStringLiteral("\r(") + dmMov->CausaImportacao() + u')';
        MensagemPadrao(MsgAviso, kAtencao + texto);
        return;
    }
    // Puts the real path back whatever validation left in the field, since this is the record the
    // import will receive.
    lido.Arquivo = real;
    if (!ArquivoForaDaLista(arquivo)) {
        MensagemPadrao(MsgAviso, kAtencao + QStringLiteral("Arquivo já incluído na lista"));
        return;
    }
    AdicionaArquivoLista(lido);
}

// Compares whole paths without regard to case, because the stored ones keep their real spelling:
// "C:\Dados\base.bck" and "C:\DADOS\BASE.BCK" are one file, but the same file name in two folders
// makes two entries.
bool TfrmDlgImporta::ArquivoForaDaLista(const TArquivoImportacao &arquivo) const
{
    for (const TArquivoImportacao &a : m_arquivos)
        if (a.Arquivo.toUpper() == arquivo.Arquivo.toUpper())
            return false;
    return true;
}

// Appends the record and its row together, both at the end, which keeps their indexes equal. It
// makes no duplicate test and always returns true, so callers must ask ArquivoForaDaLista first.
bool TfrmDlgImporta::AdicionaArquivoLista(const TArquivoImportacao &arquivo)
{
    m_arquivos.append(arquivo);
    auto *item = new QTreeWidgetItem(vstArquivoImportacao);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
    QString origem, dataHora, gestor;
    // Origin and date are read from the file name, in capitals and without its folder; the
    // manager's description comes from the record's Origem. Without dmConsultas these three
    // columns stay blank and the file is still listed.
    if (dmConsultas) {
        dmConsultas->InterpretaNomeArquivoMovimento(QFileInfo(arquivo.Arquivo).fileName().toUpper(), origem, dataHora);
        TdmConsultas::BuscaDescricaoTipoGestor(arquivo.Origem, gestor);
    }
    item->setText(0, arquivo.Arquivo.toUpper());
    item->setText(1, gestor);
    item->setText(2, origem);
    item->setText(3, dataHora);
    AtualizaTotalArquivos();
    return true;
}

void TfrmDlgImporta::btnExcluirArquivoClick() { RemoveArquivosMarcados(); }

void TfrmDlgImporta::RemoveArquivosMarcados()
{
    // Row numbers are gathered in ascending order, which the removal loop below relies on.
    QList<int> marcados;
    for (int i = 0; i < vstArquivoImportacao->topLevelItemCount(); ++i)
        if (vstArquivoImportacao->topLevelItem(i)->checkState(0) == Qt::Checked)
            marcados << i;
    if (marcados.isEmpty()) {
        MensagemPadrao(MsgAviso, kAtencao + QStringLiteral("Selecione o(s) arquivo(s) que deseja remover da lista"));
        return;
    }
    if (MensagemPadrao(MsgPergunta, QStringLiteral("Confirma remover o(s) arquivo(s) selecionado(s) ?")) == mrOk) {
        // Runs from the last row to the first, because each removal shifts the rows after it. With
        // rows 1 and 3 ticked, taking 1 first would turn 3 into 2 and the wrong file would go.
        for (int k = int(marcados.size()) - 1; k >= 0; --k) {
            // takeTopLevelItem hands the item over to the caller, so it has to be deleted here.
            // The record at the same index goes with it.
            delete vstArquivoImportacao->takeTopLevelItem(marcados.at(k));
            m_arquivos.removeAt(marcados.at(k));
        }
    }
    AtualizaTotalArquivos();
}

void TfrmDlgImporta::AtualizaTotalArquivos()
{
    const int n = vstArquivoImportacao->topLevelItemCount();
    lblTotArq->setText(n == 0 ? QStringLiteral("Total de Arquivos : ")
                              : QStringLiteral("Total de Arquivos :  ") + QString::number(n));
}

void TfrmDlgImporta::DesmarcaArquivos()
{
    for (int i = 0; i < vstArquivoImportacao->topLevelItemCount(); ++i)
        vstArquivoImportacao->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
}

// Runs the import and what follows it. A failed import shows its reasons and rejects the dialog; a
// successful one goes on to the history and the report, and ends in accept even if either of these
// fails.
void TfrmDlgImporta::suiBtnGravarClick()
{
    // Ticks left over from choosing rows to remove would look like progress of the run, which uses
    // the same boxes.
    DesmarcaArquivos();
    vstArquivoImportacao->repaint();
    if (m_arquivos.isEmpty()) {
        MensagemPadrao(MsgAviso, kAtencao + QStringLiteral("Selecione o(s) Arquivo(s) para importação."));
        return;
    }
    const QString modo = rdgAcaoCompleta->isChecked() ? QStringLiteral("E") : QStringLiteral("P");
    // Disabled before processEvents, so a second click waiting in the queue cannot start another
    // run. It is not enabled again, as both ways out from here close the dialog.
    suiBtnGravar->setEnabled(false);
    QCoreApplication::processEvents();
    dmMov->DefineJanelaPai(this);
    QDateTime dataHora;
    // dataHora is filled by the run and later dates the report. The callback receives an index
    // into m_arquivos and ticks the row at the same position; topLevelItem returns null for an
    // index outside the tree, hence the test. The repaint is immediate because the event loop does
    // not turn while this handler runs.
    const int codigo = dmMov->ImportaMovimento(Gauge1, lblInfo1, dataHora, m_arquivos, modo, lblInfo2, [this](int i) {
        if (QTreeWidgetItem *item = vstArquivoImportacao->topLevelItem(i))
            item->setCheckState(0, Qt::Checked);
        vstArquivoImportacao->repaint();
    });
    Gauge1->hide();
    lblInfo1->clear();
    lblInfo2->clear();
    if (codigo != 0) {
        const QString texto = dmMov->TextoErroImportacao(codigo);
        // The message grows by what is known: the text for the code, then the cause in brackets,
        // then, if the restore failed too, its error and the path of the backup copy.
        QString mensagem = kAtencao + QStringLiteral("Importação não realizada : ") + texto;
        if (!dmMov->CausaImportacao().isEmpty())
            mensagem += QStringLiteral("\r(") + dmMov->CausaImportacao() + u')';
        // A base that could not be put back is told with the copy that holds it.
        if (!dmMov->ErroRestauracao().isEmpty())
            mensagem += QStringLiteral("\r\rA cópia de segurança não pôde ser restaurada: ") + dmMov->ErroRestauracao()
                        + QStringLiteral("\rCópia de segurança: ") + dmMov->ArquivoBackup();
        MensagemPadrao(MsgAviso, mensagem);
        reject();
        return;
    }
    MensagemPadrao(MsgAviso, kAtencao + QStringLiteral("Arquivo(s) importado(s) com sucesso"));
    dmMain->GravaCPRAX000_DtUltAtuSistema_FlExigirRozorovencia(true);
    // The history follows the imported base in the process window; what
    // failed there is told after the success, and the report is written all
    // the same.
    if (dmHistorico && dmHistorico->HistoricoNecessario()) {
        QString erro;
        {
            // The inner block destroys the process window before any message or report appears;
            // its error text is therefore copied out first.
            TfrmDlgExecProcessos processo(this);
            processo.PreparaProcesso(5000900, QStringLiteral("Sincronizando histórico"), QString(), QString(),
                                     QString());
            processo.setWindowTitle(QStringLiteral("Sincronizando histórico"));
            processo.exec();
            processo.ObtemErro(erro);
        }
        if (!erro.trimmed().isEmpty())
            MensagemPadrao(MsgAviso, kAtencao + erro);
    }

    // The name carries the run's date and time on a 24-hour clock: 5 March 2024 at 14:07 gives
    // "Rel_ImportacoesRealizadas_05032024_1407.qrp".
    const QString nome = QStringLiteral("Rel_ImportacoesRealizadas_") + dataHora.toString(QStringLiteral("ddMMyyyy_hhmm"))
                         + QStringLiteral(".qrp");
    lblInfo1->setText(QStringLiteral("Aguarde... Gerando e Gravando Relatório de Importações Realizadas => ") + nome);
    // Lets the label be drawn now, since generating the report keeps the event loop waiting.
    QCoreApplication::processEvents();
    // Folder and name are joined as they are, so RetornaPastaBackup has to return the folder with
    // its closing separator.
    m_arquivoRelatorio = dmMain->RetornaPastaBackup() + nome;
    bool salvo = false;
    {
        // The report object lives only for the saving and is gone before the preview opens, which
        // works from the saved file.
        TfrmRlImportacoesRealizadas rl;
        rl.PreparaRelatorio(dataHora);
        salvo = GravaRlArquivo(rl, m_arquivoRelatorio);
    }
    lblInfo1->clear();
    // A report that could not be saved is not previewed, but the dialog still accepts, because the
    // import itself is complete.
    if (salvo)
        ImprimeRlArquivo(m_arquivoRelatorio);
    accept();
}
