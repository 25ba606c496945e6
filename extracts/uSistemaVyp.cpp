/*
 * Runs the window that generates the XML file: the user chooses filters and a target file, and the
 * window selects the establishments and passes them to GeraArquivoXml. The filter buttons decide
 * which search is offered, and the search fills the code that the selection later uses. Starting a
 * run checks the input, reads the establishments and then writes, while two member flags let the
 * cancel button talk to the writer. The search and file dialogs can be replaced through functions
 * that all windows of this class share.
 */
#include "uSistemaVyp.h"

#include "uDlgSelVar.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uFabricaJanelas.h"
#include "uGeraArquivoXml.h"
#include "uTipos.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A function-local static is built on first use, so DefinePesquisa can be called early without
// depending on the initialisation order of other files. While it holds no function,
// suiButton1Click falls back to PesquisaPadrao.
TfrmSistemaVyp::TPesquisa &Pesquisa()
{
    static TfrmSistemaVyp::TPesquisa p;
    return p;
}

// Works like Pesquisa(): one value for all windows, and while it is empty suiButton2Click opens
// Qt's own save dialog.
TfrmSistemaVyp::TEscolhaArquivo &EscolhaArquivo()
{
    static TfrmSistemaVyp::TEscolhaArquivo e;
    return e;
}

// The query must be prepared before the dialog is shown. When the user doesn't confirm, the result
// is false and both output texts keep what they held.
bool PesquisaPadrao(QWidget *dono, int codigo, QString &escolhido, QString &nome)
{
    TfrmDlgSelVar dlg(dono);
    dlg.PreparaConsulta(codigo);
    if (dlg.exec() != mrOk)
        return false;
    dlg.CodigoSelecionado(escolhido);
    dlg.NomeSelecionado(nome);
    return true;
}

// The parent matters beyond ownership: Qt makes radio buttons with the same parent exclude each
// other, so the two group boxes give two independent choices.
QRadioButton *Opcao(const char *nome, const QString &texto, QWidget *pai)
{
    auto *b = new QRadioButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    return b;
}

const QString kAtencao = QStringLiteral("ATENÇÃO : \r");

} // namespace

// Replaces the search for every window, including those already open, because it is looked up at
// each click. Passing an empty function brings the standard dialog back.
void TfrmSistemaVyp::DefinePesquisa(TPesquisa pesquisa) { Pesquisa() = std::move(pesquisa); }
void TfrmSistemaVyp::DefineEscolhaArquivo(TEscolhaArquivo escolha) { EscolhaArquivo() = std::move(escolha); }

TfrmSistemaVyp::TfrmSistemaVyp(QWidget *parent) : TfrmDlgPadrao(parent)
{
    setObjectName(QStringLiteral("frmSistemaVyp"));
    setWindowTitle(QStringLiteral("Geração Arquivo XML"));
    auto *layout = new QVBoxLayout(paCliente);

    auto *salvar = new QGroupBox(QStringLiteral("Salvar Arquivo"), paCliente);
    auto *linhaArquivo = new QHBoxLayout(salvar);
    suiEdit1 = new QLineEdit(salvar);
    suiEdit1->setObjectName(QStringLiteral("suiEdit1"));
    suiButton2 = new QPushButton(QStringLiteral("Arquivo"), salvar);
    suiButton2->setObjectName(QStringLiteral("suiButton2"));
    linhaArquivo->addWidget(suiEdit1, 1);
    linhaArquivo->addWidget(suiButton2);
    layout->addWidget(salvar);

    auto *opcoes = new QGroupBox(QStringLiteral("Opções"), paCliente);
    auto *grade = new QGridLayout(opcoes);
    auto *gestao = new QGroupBox(QStringLiteral("Gestão"), opcoes);
    auto *g = new QVBoxLayout(gestao);
    CkWUX = Opcao("CkWUX", QStringLiteral("WUX"), gestao);
    CkNaoWUX = Opcao("CkNaoWUX", QStringLiteral("Não WUX"), gestao);
    CKTodosGestao = Opcao("CKTodosGestao", QStringLiteral("Todos"), gestao);
    for (QRadioButton *b : {CkWUX, CkNaoWUX, CKTodosGestao})
        g->addWidget(b);
    auto *filtro = new QGroupBox(QStringLiteral("Seleção de Filtro"), opcoes);
    auto *f = new QVBoxLayout(filtro);
    CKTodos = Opcao("CKTodos", QStringLiteral("Todos"), filtro);
    CkMunicipio = Opcao("CkMunicipio", QStringLiteral("Município"), filtro);
    CkEstabelecimento = Opcao("CkEstabelecimento", QStringLiteral("Estabelecimento"), filtro);
    for (QRadioButton *b : {CKTodos, CkMunicipio, CkEstabelecimento})
        f->addWidget(b);
    auto *esfera = new QGroupBox(QStringLiteral("Esfera Administrativa"), opcoes);
    auto *e = new QVBoxLayout(esfera);
    cmbEsferaAdm = new QComboBox(esfera);
    cmbEsferaAdm->setObjectName(QStringLiteral("cmbEsferaAdm"));
    e->addWidget(cmbEsferaAdm);
    Label1 = new QLabel(QStringLiteral("Município"), opcoes);
    Label1->setObjectName(QStringLiteral("Label1"));
    edtInfoAdicional = new QLineEdit(opcoes);
    edtInfoAdicional->setObjectName(QStringLiteral("edtInfoAdicional"));
    suiButton1 = new QPushButton(QStringLiteral("Pesquisar"), opcoes);
    suiButton1->setObjectName(QStringLiteral("suiButton1"));
    grade->addWidget(gestao, 0, 0);
    grade->addWidget(filtro, 0, 1);
    grade->addWidget(esfera, 0, 2);
    grade->addWidget(Label1, 1, 0);
    grade->addWidget(edtInfoAdicional, 1, 1);
    grade->addWidget(suiButton1, 1, 2);
    layout->addWidget(opcoes);

    ProgressBar1 = new QProgressBar(paCliente);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setValue(0);
    layout->addWidget(ProgressBar1);
    Label2 = new QLabel(paCliente);
    Label2->setObjectName(QStringLiteral("Label2"));
    layout->addWidget(Label2);

    paOkCancel->show();
    suiBtnGravar->setText(QStringLiteral("Iniciar"));
    // The defaults are set before FormCreate, whose AjustaFiltros reads CKTodos. setChecked
    // doesn't emit clicked, so these calls would not adjust the filters by themselves.
    CKTodosGestao->setChecked(true);
    CKTodos->setChecked(true);

    // Either group's choice resets the chosen code.
    for (QRadioButton *b : {CkWUX, CkNaoWUX, CKTodosGestao, CKTodos, CkMunicipio, CkEstabelecimento})
        connect(b, &QRadioButton::clicked, this, [this] { AjustaFiltros(); });
    connect(suiButton1, &QPushButton::clicked, this, [this] { suiButton1Click(); });
    connect(suiButton2, &QPushButton::clicked, this, [this] { suiButton2Click(); });
    connect(suiBtnGravar, &QPushButton::clicked, this, [this] { suiBtnGravarClick(); });
    connect(suiBtnCancelar, &QPushButton::clicked, this, [this] { suiBtnCancelarClick(); });
    // Has to come last, since it uses widgets created above.
    FormCreate();
}

// Puts the filters in their starting state and loads the spheres. Without the data modules, or
// after a database error, the combo keeps just its empty item and the window can still be used.
void TfrmSistemaVyp::FormCreate()
{
    AjustaFiltros();
    ListaCodigos.clear();
    ListaAuxiliar.clear();
    cmbEsferaAdm->clear();
    // An empty first item: no sphere condition.
    cmbEsferaAdm->addItem(QString());
    if (dmConsultas && dmMain) {
        // The call with true is paired with the one with false below; catching the database error
        // in between lets the second call run after a failed load too.
        dmMain->ReiniciaConsulta(true);
        try {
            dmConsultas->CarregaCombo(1001010, ListaCodigos, ListaAuxiliar);
        } catch (const db::Error &) {
            // Drops whatever was loaded before the error, so that no partial list reaches the
            // combo.
            ListaCodigos.clear();
            ListaAuxiliar.clear();
        }
        dmMain->ReiniciaConsulta(false);
        cmbEsferaAdm->addItems(ListaAuxiliar);
    }
}

// Clears the chosen code and its name together, then shows or hides the search row to suit the
// filter. Clearing comes first so that a municipality code can't be carried over into an
// establishment filter.
void TfrmSistemaVyp::AjustaFiltros()
{
    CodigoEscolhido.clear();
    edtInfoAdicional->clear();
    if (CKTodos->isChecked()) {
        for (QWidget *w : {static_cast<QWidget *>(Label1), static_cast<QWidget *>(edtInfoAdicional),
                           static_cast<QWidget *>(suiButton1)})
            w->hide();
        return;
    }
    // CKTodos has already returned above, so within this exclusive group a false value means
    // establishment.
    const bool municipio = CkMunicipio->isChecked();
    // suiButton1Click reads this tag to pick its query: 1 leads to 1001111, 2 to 1001000.
    Label1->setProperty("tag", municipio ? 1 : 2);
    Label1->setText(municipio ? QStringLiteral("Município") : QStringLiteral("Estabelecimento"));
    suiButton1->setText(QStringLiteral("Pesquisar"));
    for (QWidget *w : {static_cast<QWidget *>(Label1), static_cast<QWidget *>(edtInfoAdicional),
                       static_cast<QWidget *>(suiButton1)})
        w->show();
}

// Empties the previous choice before searching, so a cancelled search leaves no code behind. Code
// and name are filled in only when the search reports success.
void TfrmSistemaVyp::suiButton1Click()
{
    edtInfoAdicional->clear();
    CodigoEscolhido.clear();
    const int codigo = Label1->property("tag").toInt() == 1 ? 1001111 : 1001000;
    QString escolhido, nome;
    const TPesquisa &p = Pesquisa();
    if (p ? p(this, codigo, escolhido, nome) : PesquisaPadrao(this, codigo, escolhido, nome)) {
        CodigoEscolhido = escolhido;
        edtInfoAdicional->setText(nome);
    }
}

void TfrmSistemaVyp::suiButton2Click()
{
    const QString pasta = dmMain ? dmMain->RetornaPastaTransferencia() : QString();
    const TEscolhaArquivo &e = EscolhaArquivo();
    const QString nome = e ? e(this, pasta)
                           : QFileDialog::getSaveFileName(this, QString(), pasta, QStringLiteral("XML (*.xml)"));
    // An empty name means that nothing was chosen; the name already in the field stays.
    if (nome.isEmpty())
        return;
    // The name is put in capitals before the extension test, so one comparison covers either case:
    // "lote.xml" becomes "LOTE.XML" without a second extension, and "lote" gets one added.
    QString texto = nome.toUpper();
    if (!texto.contains(QLatin1String(".XML")))
        texto += QStringLiteral(".XML");
    suiEdit1->setText(texto);
}

void TfrmSistemaVyp::suiBtnCancelarClick()
{
    // During a run the writer sees the cancel before its next
    // establishment; the window closes when the run has ended.
    if (m_executando) {
        // Only records the request. The writer polls it through acompanha.Cancelado, and
        // suiBtnGravarClick closes the window once the writer has returned.
        m_cancelado = true;
        return;
    }
    done(mrCancel);
}

// Goes through the checks in order, input, overwrite and selection, and each one can end the run
// before GeraArquivoXml is called.
void TfrmSistemaVyp::suiBtnGravarClick()
{
    suiBtnGravar->setEnabled(false);
    // The destructor turns the button on again at whichever return ends the method, so new early
    // exits need no code for it. Until then a second click can't start a nested run.
    struct Reabilita {
        QPushButton *b;
        ~Reabilita() { b->setEnabled(true); }
    } reabilita{suiBtnGravar};

    // A code is needed only when the filter is narrower than all; the message names whichever
    // filter is selected.
    if (!CKTodos->isChecked() && edtInfoAdicional->text().trimmed().isEmpty()) {
        MensagemPadrao(MsgAviso, kAtencao
                                     + (CkMunicipio->isChecked() ? QStringLiteral("Município")
                                                                 : QStringLiteral("Estabelecimento"))
                                     + QStringLiteral(" não informado."));
        suiButton1->setFocus();
        return;
    }
    if (suiEdit1->text().trimmed().isEmpty()) {
        MensagemPadrao(MsgAviso, kAtencao + QStringLiteral("Informe o nome do arquivo a ser gerado."));
        suiButton2->setFocus();
        return;
    }
    const QString arquivo = suiEdit1->text();
    // The question appears only for an existing file, and any answer other than mrOk stops before
    // the establishments are read.
    if (QFileInfo::exists(arquivo)
        && MensagemPadrao(MsgPergunta, QStringLiteral("O arquivo já existe.\r\rSobrescrever ?")) != mrOk) {
        suiButton2->setFocus();
        return;
    }

    // Each override needs its restore, which is why the cursor is put back before any message is
    // shown.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The choice becomes "0" for all, "1" for WUX and "2" for the remaining button.
    const QString gestao = CKTodosGestao->isChecked() ? QStringLiteral("0")
                           : CkWUX->isChecked()       ? QStringLiteral("1")
                                                      : QStringLiteral("2");
    QStringList unidades;
    const TFiltroXml filtro = CkMunicipio->isChecked()         ? TFiltroXml::Municipio
                              : CkEstabelecimento->isChecked() ? TFiltroXml::Estabelecimento
                                                               : TFiltroXml::Todos;
    // The sphere is passed as the first two characters of the combo's text, so the item texts must
    // begin with their code; the empty first item passes an empty text.
    const bool lido = SelecionaEstabelecimentosXml(filtro, CodigoEscolhido, gestao,
                                                   cmbEsferaAdm->currentText().left(2), unidades);
    QApplication::restoreOverrideCursor();
    if (!lido)
        MensagemPadrao(MsgErro, QStringLiteral("Problemas na Abertura da Tabela de Consulta"));
    if (unidades.isEmpty()) {
        MensagemPadrao(MsgAviso,
                       kAtencao + QStringLiteral("Não foram encontrados dados disponíveis para a geração do arquivo."));
        return;
    }
    m_executando = true;
    // Reset for each run, or a cancel from an earlier run would stop this one at once.
    m_cancelado = false;
    TAcompanhamentoXml acompanha;
    // Both callbacks capture this window and are handed over for the call below only.
    acompanha.Mostra = [this](const QString &texto) { Label2->setText(texto); };
    acompanha.Cancelado = [this] { return m_cancelado; };
    QString erro;
    const bool ok = GeraArquivoXml(unidades, arquivo, ProgressBar1, acompanha, erro);
    // Cleared before the error message, so that from here on a cancel closes the window directly.
    m_executando = false;
    if (!ok)
        MensagemPadrao(MsgErro, erro);
    // A cancel asked for during the run takes effect here; otherwise the window stays open for
    // another run.
    if (m_cancelado)
        done(mrCancel);
}

void RegistraJanelasExtratos()
{
    // The factory creates a new window at each call, with the caller's widget as its parent.
    RegistraJanela(5000500, QStringLiteral("TfrmSistemaVyp"), [](QWidget *dono) { return new TfrmSistemaVyp(dono); });
}
