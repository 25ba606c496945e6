/*
 * Builds and drives the two batch windows, TfrmRozorovencia for consistency runs and
 * TfrmAdvertencia for warnings, on a shared base that creates the controls, the search for a
 * municipality or establishment and the report filter. The scope radio buttons and the search
 * dialog leave a key in ChaveSelecionada, which the start handlers hand to the batch functions
 * together with the progress controls. Both windows register themselves in showEvent and withdraw
 * in their destructor, so the run control does not keep a pointer to a dead window. The outcome
 * goes back through the dialog result and, for the report, through Impressao in one window and
 * TextoFiltro with ParametrosFiltro in the other.
 */
#include "uJanelasRozorove.h"

#include "uAcompanhaRozorove.h"
#include "uControleAdvert.h"
#include "uControleRozorove.h"
#include "uDlgSelVar.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uFuncoesConsist.h"
#include "uLoteConsist.h"
#include "uRozoroveBase.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

TfrmRozorovencia *frmRozorovencia = nullptr;
TfrmAdvertencia *frmAdvertencia = nullptr;

namespace {

// The two captions of suiButton1. Its action follows the button's Tag and not the caption, so both
// are set together in AtualizaBotoes.
const QString kPesquisar = QStringLiteral("Pesquisar");
const QString kLimpar = QStringLiteral("Limpar");
// Caption of item 0 in both report lists. Marcados recognises that item by its position, not by
// this text.
const QString kTodosLista = QStringLiteral("TODOS");
const QString kSelecioneTodos = QStringLiteral("SELECIONE OPÇÃO TODOS E COMPLETA");

// The hourglass of a run, put back also when the run raises.
class TCursorEspera {
public:
    // Qt keeps override cursors on a stack, so this push needs exactly one matching restore.
    TCursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TCursorEspera() { Restaura(); }
    void Restaura()
    {
        // The flag makes a second call harmless: after an early Restaura the destructor must not
        // pop a cursor that somebody else has pushed.
        if (m_ativo)
            QApplication::restoreOverrideCursor();
        m_ativo = false;
    }
private:
    bool m_ativo = true;
};

QRadioButton *Opcao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QRadioButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

QListWidget *ListaMarcas(QWidget *pai, const char *nome)
{
    auto *l = new QListWidget(pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

void PreencheLista(QListWidget *lista, const QStringList &itens)
{
    lista->clear();
    auto *todos = new QListWidgetItem(kTodosLista, lista);
    todos->setFlags(todos->flags() | Qt::ItemIsUserCheckable);
    todos->setCheckState(Qt::Checked);
    for (const QString &t : itens) {
        auto *i = new QListWidgetItem(t, lista);
        i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
        i->setCheckState(Qt::Unchecked);
    }
}

// The checked items of a list; none when "TODOS" is checked.
QStringList Marcados(const QListWidget *lista)
{
    QStringList itens;
    if (!lista->count() || lista->item(0)->checkState() == Qt::Checked)
        return itens;
    for (int i = 1; i < lista->count(); ++i)
        if (lista->item(i)->checkState() == Qt::Checked)
            itens << lista->item(i)->text();
    return itens;
}

QProgressBar *Barra(QWidget *pai, const char *nome)
{
    auto *b = new QProgressBar(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setValue(0);
    return b;
}

void ZeraBarras(QProgressBar *a, QProgressBar *b)
{
    a->setValue(0);
    b->setValue(0);
}

} // namespace

// ---------------------------------------------------------------------------
// What both windows share

TfrmJanelaLoteRozorove::TfrmJanelaLoteRozorove(QWidget *parent, const char *tabela, const QString &paginaExecutar,
                                               const QString &paginaRelatorio, const QString &paginaMensagens,
                                               const QString &falhaListas)
    : TfrmDlgPadrao(parent), m_tabela(tabela), m_falhaListas(falhaListas)
{
    setMinimumSize(620, 480);
    auto *raiz = new QVBoxLayout(paCliente);
    suiPageControl1 = new QTabWidget(paCliente);
    suiPageControl1->setObjectName(QStringLiteral("suiPageControl1"));
    raiz->addWidget(suiPageControl1);

    // Page of the run.
    auto *executar = new QWidget(suiPageControl1);
    auto *colunas = new QVBoxLayout(executar);
    grpSelecao = new QGroupBox(executar);
    grpSelecao->setObjectName(QStringLiteral("grpSelecao"));
    grpSelecao->setFlat(true);
    grpSelecao->setLayout(new QVBoxLayout);
    grpSelecao->layout()->setContentsMargins(0, 0, 0, 0);
    colunas->addWidget(grpSelecao);

    auto *onde = new QGroupBox(executar);
    onde->setObjectName(QStringLiteral("Panel1"));
    auto *grade = new QGridLayout(onde);
    CKTodos = Opcao(onde, "CKTodos", QStringLiteral("Todos"));
    CkMunicipio = Opcao(onde, "CkMunicipio", QStringLiteral("Município"));
    CkEstabelecimento = Opcao(onde, "CkEstabelecimento", QStringLiteral("Estabelecimento"));
    // setChecked does not emit clicked, so this does not run AtualizaOndeEscolha; the derived
    // constructors call it at their end to bring the search controls into line with the choice.
    CKTodos->setChecked(true);
    auto *grupoOnde = new QButtonGroup(onde);
    for (QRadioButton *b : {CKTodos, CkMunicipio, CkEstabelecimento}) {
        grupoOnde->addButton(b);
        connect(b, &QRadioButton::clicked, this, [this] { AtualizaOndeEscolha(); });
    }
    grade->addWidget(CKTodos, 0, 0);
    grade->addWidget(CkMunicipio, 0, 1);
    grade->addWidget(CkEstabelecimento, 0, 2);
    Label1 = new QLabel(QStringLiteral("Município"), onde);
    Label1->setObjectName(QStringLiteral("Label1"));
    edtInfoAdicional = new QLineEdit(onde);
    edtInfoAdicional->setObjectName(QStringLiteral("edtInfoAdicional"));
    // Disabled so that the user cannot type here: the text shown is the name of the key in
    // ChaveSelecionada, and code changes the two together.
    edtInfoAdicional->setEnabled(false);
    suiButton1 = new QPushButton(kPesquisar, onde);
    suiButton1->setObjectName(QStringLiteral("suiButton1"));
    grade->addWidget(Label1, 1, 0);
    grade->addWidget(edtInfoAdicional, 1, 1);
    grade->addWidget(suiButton1, 1, 2);
    colunas->addWidget(onde);
    connect(suiButton1, &QPushButton::clicked, this, [this] { suiButton1Click(); });
    // Filling or clearing the field is what switches the button between searching and clearing,
    // whichever code made the change.
    connect(edtInfoAdicional, &QLineEdit::textChanged, this, [this] { AtualizaBotoes(); });

    auto *desenvolvimento = new QGroupBox(QStringLiteral("Desenvolvimento"), executar);
    desenvolvimento->setObjectName(QStringLiteral("suiPanel1"));
    auto *progresso = new QVBoxLayout(desenvolvimento);
    Memo1 = new QPlainTextEdit(desenvolvimento);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    EdtPrevisao = new QLineEdit(desenvolvimento);
    EdtPrevisao->setObjectName(QStringLiteral("EdtPrevisao"));
    EdtPrevisao->setReadOnly(true);
    EdtPrevisao->setEnabled(false);
    PrgRozorovencia = Barra(desenvolvimento, "PrgRozorovencia");
    PrgLoop = Barra(desenvolvimento, "PrgLoop");
    progresso->addWidget(Memo1);
    progresso->addWidget(EdtPrevisao);
    progresso->addWidget(PrgRozorovencia);
    progresso->addWidget(PrgLoop);
    colunas->addWidget(desenvolvimento, 1);

    auto *botoes = new QHBoxLayout;
    BtnIniciar = new QPushButton(QStringLiteral("Iniciar"), executar);
    BtnIniciar->setObjectName(QStringLiteral("BtnIniciar"));
    BtnCancelar = new QPushButton(QStringLiteral("Cancelar"), executar);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    botoes->addStretch();
    botoes->addWidget(BtnIniciar);
    botoes->addWidget(BtnCancelar);
    colunas->addLayout(botoes);
    suiPageControl1->addTab(executar, paginaExecutar);

    // Page of the report of the last run: created disabled, as it ships.
    auto *relatorio = new QWidget(suiPageControl1);
    auto *rel = new QVBoxLayout(relatorio);
    PageControlRelatorio = new QTabWidget(relatorio);
    PageControlRelatorio->setObjectName(QStringLiteral("PageControlRelatorio"));
    // The table name tells the two windows apart here; it changes just the object name of the
    // list, not its behaviour.
    CkGrMensagens = ListaMarcas(PageControlRelatorio, m_tabela == QLatin1String("trprax05") ? "CkGrAdvertencia"
                                                                                              : "CkGrOcorrencia");
    CkGrMunicipio = ListaMarcas(PageControlRelatorio, "CkGrMunicipio");
    PageControlRelatorio->addTab(CkGrMensagens, paginaMensagens);
    PageControlRelatorio->addTab(CkGrMunicipio, QStringLiteral("Por Municípios"));
    rel->addWidget(PageControlRelatorio);
    suiPageControl1->addTab(relatorio, paginaRelatorio);
    suiPageControl1->setTabEnabled(1, false);
    // Connected after the pages are added, because adding the first tab already emits
    // currentChanged and would read the report lists during construction.
    connect(suiPageControl1, &QTabWidget::currentChanged, this, [this] {
        AtualizaBotoes();
        suiPageControl1Change();
    });
    connect(CkGrMensagens, &QListWidget::itemChanged, this, [this] { MarcaClicada(CkGrMensagens, m_todosMensagens); });
    connect(CkGrMunicipio, &QListWidget::itemChanged, this, [this] { MarcaClicada(CkGrMunicipio, m_todosMunicipios); });

    paOkCancel->show();
    suiBtnGravar->setText(QStringLiteral("OK"));
    suiBtnCancelar->setText(QStringLiteral("Sair"));
    // The window filters its own events; without this call eventFilter would not see its
    // activation or mouse presses.
    installEventFilter(this);
}

void TfrmJanelaLoteRozorove::AtualizaOndeEscolha()
{
    if (CKTodos->isChecked()) {
        edtInfoAdicional->clear();
        ChaveSelecionada.clear();
        suiButton1->setEnabled(false);
        return;
    }
    const bool municipio = CkMunicipio->isChecked();
    suiButton1->setEnabled(true);
    // Tag 1 stands for municipality and 2 for establishment; suiButton1Click reads it to choose
    // the query of the search dialog.
    Label1->setProperty("Tag", municipio ? 1 : 2);
    Label1->setText(municipio ? QStringLiteral("Município") : QStringLiteral("Estabelecimento"));
    ChaveSelecionada.clear();
    suiButton1->setText(kPesquisar);
    edtInfoAdicional->clear();
}

// Derives the button states from the current page and the field text, so it can be called at any
// time and any number of times. The OK button belongs to the report and is hidden on page 0. A Tag
// of 1 on suiButton1 means that the field has text and the next click clears it.
void TfrmJanelaLoteRozorove::AtualizaBotoes()
{
    suiBtnGravar->setVisible(suiPageControl1->currentIndex() != 0);
    const bool comTexto = !edtInfoAdicional->text().isEmpty();
    suiButton1->setProperty("Tag", comTexto ? 1 : 0);
    suiButton1->setText(comTexto ? kLimpar : kPesquisar);
}

// One button with two actions: with text in the field it clears the selection, otherwise it opens
// the search dialog.
void TfrmJanelaLoteRozorove::suiButton1Click()
{
    if (suiButton1->property("Tag").toInt() == 1) {
        edtInfoAdicional->clear();
        ChaveSelecionada.clear();
        return;
    }
    // Asked before the old selection is touched; the consistency window refuses the search while
    // no version marker exists.
    if (!PermitePesquisa())
        return;
    // Owned by the pointer although it has a parent, so it is destroyed on return instead of
    // piling up as a child of the window with each search.
    auto dialogo = std::make_unique<TfrmDlgSelVar>(this);
    // Cleared before the dialog opens, so cancelling it leaves no selection rather than the former
    // one.
    edtInfoAdicional->clear();
    ChaveSelecionada.clear();
    dialogo->PreparaConsulta(Label1->property("Tag").toInt() == 1 ? 1001111 : 1001000);
    if (dialogo->exec() == mrOk) {
        QString codigo, nome;
        dialogo->CodigoSelecionado(codigo);
        dialogo->NomeSelecionado(nome);
        ChaveSelecionada = codigo;
        edtInfoAdicional->setText(nome);
    }
}

void TfrmJanelaLoteRozorove::suiPageControl1Change()
{
    if (!dmConsultas)
        return;
    QStringList mensagens, municipios;
    LeListasRelatorio(m_tabela, m_falhaListas, mensagens, municipios);
    // Keeps the filling from reaching MarcaClicada, which would treat each new item as a click.
    const QSignalBlocker a(CkGrMensagens), b(CkGrMunicipio);
    PreencheLista(CkGrMensagens, mensagens);
    PreencheLista(CkGrMunicipio, municipios);
    // The remembered states must match item 0, which PreencheLista has just checked.
    m_todosMensagens = true;
    m_todosMunicipios = true;
}

void TfrmJanelaLoteRozorove::MarcaClicada(QListWidget *lista, bool &todosAntes)
{
    // AjustaMarcaTodos may change other marks; without the blocker each of those changes would
    // enter this method again.
    const QSignalBlocker bloqueio(lista);
    AjustaMarcaTodos(*lista, todosAntes);
    // Remembered for the next click; an empty list gives false.
    todosAntes = lista->count() && lista->item(0)->checkState() == Qt::Checked;
}

// Joins the message and municipality conditions for the report. The values go into `parametros`,
// so the text is of use only together with that object. The aliases d and a have to exist in the
// statement that receives the text, and the two conditions are joined with nothing between them.
QString TfrmJanelaLoteRozorove::MontaFiltro(TParametrosSql &parametros) const
{
    const QString mensagens =
        CondicaoFiltroRelatorio(Marcados(CkGrMensagens), QStringLiteral("d.mensagem"), QStringLiteral("mens"), parametros);
    const QString municipios =
        CondicaoFiltroRelatorio(Marcados(CkGrMunicipio), QStringLiteral("a.nome_mun"), QStringLiteral("mun"), parametros);
    return mensagens + municipios;
}

void TfrmJanelaLoteRozorove::showEvent(QShowEvent *e)
{
    // If the window was last left on the report page this emits currentChanged and reads the
    // lists; if page 0 is already current no signal comes, hence the explicit AtualizaBotoes
    // below.
    suiPageControl1->setCurrentIndex(0);
    PageControlRelatorio->setCurrentIndex(0);
    AtualizaBotoes();
    TfrmDlgPadrao::showEvent(e);
}

bool TfrmJanelaLoteRozorove::eventFilter(QObject *obj, QEvent *e)
{
    // Only refreshes the buttons; the event is not consumed and goes on to the base class.
    if (obj == this && (e->type() == QEvent::WindowActivate || e->type() == QEvent::MouseButtonPress))
        AtualizaBotoes();
    return TfrmDlgPadrao::eventFilter(obj, e);
}

// ---------------------------------------------------------------------------
// The consistency window

TfrmRozorovencia::TfrmRozorovencia(QWidget *parent)
    : TfrmJanelaLoteRozorove(parent, "trprax02", QStringLiteral("Executar Consistência"),
                             QStringLiteral("Relatório da Última Consistência Realizada "),
                             QStringLiteral("Por Ocorrências"),
                             QStringLiteral("Problemas de ABertura Tabela Ocorrencias Grupo"))
{
    setObjectName(QStringLiteral("frmRozorovencia"));
    setWindowTitle(QStringLiteral("Consistência"));
    // Builds one row of exclusive options and returns its button group. The position in `itens`
    // becomes the button's id, which ExecutaLotes reads through checkedId, so reordering the
    // captions changes what a run does.
    auto grupo = [this](const char *nome, const QStringList &itens) {
        auto *caixa = new QGroupBox(grpSelecao);
        caixa->setObjectName(QString::fromLatin1(nome));
        auto *linha = new QHBoxLayout(caixa);
        auto *botoes = new QButtonGroup(caixa);
        for (int i = 0; i < itens.size(); ++i) {
            auto *b = new QRadioButton(itens[i], caixa);
            // The explicit id matters: left to itself, QButtonGroup gives negative ids.
            botoes->addButton(b, i);
            linha->addWidget(b);
        }
        botoes->button(0)->setChecked(true);
        grpSelecao->layout()->addWidget(caixa);
        return botoes;
    };
    suiRadioGroup2 = grupo("suiRadioGroup2", {QStringLiteral("Todos"), QStringLiteral("Wux"), QStringLiteral("Não Wux")});
    suiRadioGroup1 = grupo("suiRadioGroup1", {QStringLiteral("Completa"), QStringLiteral("Só Estabelecimentos"),
                                              QStringLiteral("Só Profissionais")});
    CkGrMunicipio->setEnabled(false);
    connect(BtnIniciar, &QPushButton::clicked, this, [this] { BtnIniciarClick(); });
    connect(BtnCancelar, &QPushButton::clicked, this, [this] {
        done(mrSair);
        BtnCancelarClick();
    });
    connect(suiBtnGravar, &QPushButton::clicked, this, [this] { suiBtnGravarClick(); });
    connect(suiBtnCancelar, &QPushButton::clicked, this, [this] { suiBtnCancelarClick(); });
    AtualizaOndeEscolha();
}

TfrmRozorovencia::~TfrmRozorovencia()
{
    // Pairs with the registration in showEvent; the run control must not go on holding this window
    // once it is gone.
    DefineJanelaRozorovencia(nullptr);
}

void TfrmRozorovencia::showEvent(QShowEvent *e)
{
    TfrmJanelaLoteRozorove::showEvent(e);
    setWindowTitle(QStringLiteral("Consistência Versão ") + QLatin1String(kVersaoRozorove));
    DefineJanelaRozorovencia(this);
    suiRadioGroup2->button(0)->setFocus();
    // The chain is set pair by pair, each call starting from the widget where the last one ended;
    // in another order the calls would break links already made.
    setTabOrder(suiRadioGroup2->button(0), suiRadioGroup1->button(0));
    setTabOrder(suiRadioGroup1->button(0), CKTodos);
    setTabOrder(CKTodos, BtnIniciar);
    setTabOrder(BtnIniciar, suiBtnGravar);
}

// Without the version marker ExecutaLotes accepts only a run of everything, so picking a
// municipality or establishment is refused here with a message.
bool TfrmRozorovencia::PermitePesquisa()
{
    if (ExisteVersaoLogConsist())
        return true;
    MensagemDialogo(kSelecioneTodos, QStringLiteral("Na Primeira Consistência Não é permitido selecionar  município "));
    return false;
}

// Turns BtnIniciar on again, which ExecutaLotes disables at its start, and withdraws any print
// request.
void TfrmRozorovencia::BtnCancelarClick()
{
    BtnIniciar->setEnabled(true);
    Impressao.Imprime = false;
}

// ExecutaLotes also reaches this through a click from code, so what it writes to Impressao must
// come after that click.
void TfrmRozorovencia::suiBtnCancelarClick()
{
    Impressao.Imprime = false;
    done(mrSair);
}

// Hands the filtered report to whoever opened the window: filter text and parameters are stored
// together, and mrOk closes it. The parameters start from an empty local object, so values of an
// earlier filter do not remain.
void TfrmRozorovencia::suiBtnGravarClick()
{
    TParametrosSql parametros;
    Impressao.Campo2 = MontaFiltro(parametros);
    Impressao.Parametros = parametros;
    Impressao.Campo3 = QStringLiteral("FILTRO ESPECÍFICO");
    Impressao.TipoImpressao = 2;
    Impressao.Imprime = true;
    done(mrOk);
}

// Checks one establishment outside the batches, with its own progress window. That window lives on
// the stack and is published through a global pointer, valid only until this method ends.
void TfrmRozorovencia::RozoroveEstabSelecionado()
{
    TFrmAcompanhaRozorove acompanha;
    FrmAcompanhaRozorove = &acompanha;
    // Declared after `acompanha` and therefore destroyed before it: on each return or exception
    // the window is closed and the global pointer reset while the object still exists.
    struct Fim {
        TFrmAcompanhaRozorove &janela;
        ~Fim()
        {
            // A destructor that lets an exception out ends the program, so a failed removal is
            // swallowed and the window is still closed.
            try {
                ExcluiMaquinaLogConsist();
            } catch (...) {
            }
            janela.close();
            FrmAcompanhaRozorove = nullptr;
        }
    } fim{acompanha};
    acompanha.Mostra(QStringLiteral("INÍCIO DA CONSISTÊNCIA  AGUARDE ..."));
    if (ChaveSelecionada.trimmed().isEmpty()) {
        MensagemSimples(QStringLiteral("Passagem de Dados Incompleta"));
        return;
    }
    const TEstabelecimento estabelecimento = dmConsultas->BuscaEstabelecimento(ChaveSelecionada.trimmed());
    // Any non-blank reason code means the establishment is disabled, and the individual run is
    // refused.
    if (!estabelecimento.cd_motivo_desab.trimmed().isEmpty()) {
        MensagemDialogo(QStringLiteral("CONSISTÊNCIA"),
                        QStringLiteral("Não é permitido executar consistência individual  de estabelecimento "
                                       "desabilitado "));
        return;
    }
    RozoroveEstabIndividual(estabelecimento, acompanha.ProgressBar1, acompanha.Edit1, TEquipe());
}

// A single establishment takes its own path and skips the batch rules on markers and scope. For a
// batch, an exception resets the bars and is then passed on to the caller.
void TfrmRozorovencia::BtnIniciarClick()
{
    if (CkEstabelecimento->isChecked()) {
        RozoroveEstabSelecionado();
        return;
    }
    try {
        ExecutaLotes();
    } catch (...) {
        ZeraBarras(PrgRozorovencia, PrgLoop);
        throw;
    }
    // A request to close made during the run is honoured here, after the batches have returned.
    if (FechamentoJanelaSolicitado())
        done(mrSair);
}

// Runs the batch in order: preconditions, establishments, professionals, version marker, team and
// outsourced service checks, and last the print request. Both results start false, so a half that
// was not run counts as not completed.
void TfrmRozorovencia::ExecutaLotes()
{
    BtnIniciar->setEnabled(false);
    // Taken once and given to both halves, so they share one start time.
    const QDateTime inicio = QDateTime::currentDateTime();
    bool resultadoEstab = false;
    bool resultadoProf = false;
    ZeraBarras(PrgRozorovencia, PrgLoop);
    TCursorEspera cursor;

    // Scope 0 is all, 1 Wux and 2 not Wux, following the option ids; 3 replaces any of them when
    // no version marker exists. For example, "Wux" without a marker goes from 1 to 3, and since
    // the checked id is 1 and not 0 the run stops with the message below.
    int escopo = 0;
    if (suiRadioGroup2->checkedId() == 1)
        escopo = 1;
    else if (suiRadioGroup2->checkedId() == 2)
        escopo = 2;
    // Kept for the end of the run, where the marker is written only if it was missing at the
    // start.
    const bool existiaMarcador = ExisteVersaoLogConsist();
    if (!existiaMarcador)
        escopo = 3;
    if (escopo == 3 && (suiRadioGroup2->checkedId() != 0 || suiRadioGroup1->checkedId() != 0)) {
        MensagemDialogo(kSelecioneTodos,
                        QStringLiteral("Na Primeira consistência realizada após atualização de  versão ou "
                                       "recuperação de base de outra versão, torna-se obrigatório consistir  todos os "
                                       "dados da base de dados ou seja opção Todos e Completa"));
        return;
    }
    if (!ExisteVersaoAdvertencia()) {
        MensagemDialogo(QStringLiteral("RODE A ADVERTÊNCIA"),
                        QStringLiteral("Na Primeira consistência realizada após atualização de  versão ou "
                                       "recuperação de base de outra versão, torna-se obrigatório   rodar a "
                                       "advertência Completa"));
        return;
    }
    const int oQue = suiRadioGroup1->checkedId();
    // Option 0 runs both halves, 1 only the establishments and 2 only the professionals.
    if (oQue == 0 || oQue == 1) {
        MarcaEstabelecimentosComEquipeAlterada();
        resultadoEstab =
            RozoroveEstabelecimentos(PrgRozorovencia, EdtPrevisao, Memo1, ChaveSelecionada, inicio, escopo);
    }
    ZeraBarras(PrgRozorovencia, PrgLoop);
    if (oQue == 0 || oQue == 2)
        resultadoProf = RozoroveProfissionais(PrgRozorovencia, EdtPrevisao, Memo1, ChaveSelecionada, inicio, escopo);
    // With no professionals in the base that half has nothing left to do and counts as completed,
    // even when it was not selected.
    if (BaseSemProfissionais())
        resultadoProf = true;
    // The flag that demands a consistency run is lifted only when both halves succeeded. After "Só
    // Estabelecimentos" on a base with professionals, resultadoProf is still false and the demand
    // stays.
    if (resultadoEstab && resultadoProf)
        dmMain->GravaCPRAX000_DtUltAtuSistema_FlExigirRozorovencia(false);
    // The write is the last operand, so it happens only if the marker was missing and both halves
    // succeeded; the message appears only when that write returns false.
    if (!existiaMarcador && resultadoEstab && resultadoProf && !GravaVersaoLogConsist())
        MensagemSimples(QStringLiteral("Problemas na Atualização da Tabela de Versões"));
    // Restored before the remaining steps; the destructor then finds nothing left to do.
    cursor.Restaura();
    ZeraBarras(PrgRozorovencia, PrgLoop);
    TArraytrprax02 criticas;
    dmMain->RozoroveVinculosEquipes(criticas);
    // Emptied so that the second check does not start with the rows of the first.
    criticas = TArraytrprax02();
    dmMain->RozoroveServicosTerceirizados(criticas);
    // Read again, since the marker may have been written just above.
    const bool marcador = ExisteVersaoLogConsist();
    // The click runs its handler at once: it sets Imprime to false and closes the dialog, but this
    // method goes on. The print request must therefore be filled in afterwards, or it would be
    // undone.
    if (marcador)
        suiBtnCancelar->click();
    Impressao.Campo2 = QStringLiteral("TODOS");
    Impressao.Campo3.clear();
    Impressao.Campo4.clear();
    Impressao.Parametros.clear();
    Impressao.Campo5 = QStringLiteral("TODOS ESTABELECIMENTOS");
    Impressao.TipoImpressao = 4;
    Impressao.Imprime = true;
    Impressao.Campo1 = UltimaDuracao();
    // Without a marker the window stays open and nothing is to be printed.
    if (!marcador)
        Impressao.Imprime = false;
}

// ---------------------------------------------------------------------------
// The warnings window

TfrmAdvertencia::TfrmAdvertencia(QWidget *parent)
    : TfrmJanelaLoteRozorove(parent, "trprax05", QStringLiteral("Executar Advertência"),
                             QStringLiteral("Relatório da Última Advertência Realizada"),
                             QStringLiteral("Por Advertências"),
                             QStringLiteral("Problemas de ABertura Tabela Advertências Grupo"))
{
    setObjectName(QStringLiteral("frmAdvertencia"));
    setWindowTitle(QStringLiteral("Advertência"));
    // Warnings have no choice of kind or half: BtnIniciarClick runs both establishments and
    // professionals.
    grpSelecao->hide();
    CkGrMensagens->setEnabled(false);
    connect(BtnIniciar, &QPushButton::clicked, this, [this] {
        // The button's modal result is the window's before its handler
        // runs: 6 until "Cancelar" makes it 5.
        setResult(mrIniciar);
        BtnIniciarClick();
        // If the window was closed during the run, its result is already set and done must not be
        // called again. Otherwise it closes with mrIniciar, or with mrSair if BtnIniciarClick
        // changed it. An exception skips this and leaves the window open.
        if (isVisible())
            done(result());
    });
    connect(BtnCancelar, &QPushButton::clicked, this, [this] { done(mrSair); });
    connect(suiBtnGravar, &QPushButton::clicked, this, [this] { suiBtnGravarClick(); });
    connect(suiBtnCancelar, &QPushButton::clicked, this, [this] { done(mrSair); });
    AtualizaOndeEscolha();
}

TfrmAdvertencia::~TfrmAdvertencia()
{
    // The bar is withdrawn as well, because it is a child of this window and is destroyed with it.
    DefineJanelaAdvertencia(nullptr, nullptr);
}

void TfrmAdvertencia::showEvent(QShowEvent *e)
{
    TfrmJanelaLoteRozorove::showEvent(e);
    setWindowTitle(QStringLiteral("Advertência Versão ") + QLatin1String(kVersaoRozorove));
    // PrgLoop is not among the arguments of the warning batches; it is made known here, along with
    // the window.
    DefineJanelaAdvertencia(this, PrgLoop);
    CKTodos->setFocus();
    setTabOrder(CKTodos, CkMunicipio);
    setTabOrder(CkMunicipio, CkEstabelecimento);
    setTabOrder(CkEstabelecimento, BtnIniciar);
    setTabOrder(BtnIniciar, suiBtnCancelar);
    setTabOrder(suiBtnCancelar, BtnCancelar);
}

// Empty unless the establishment option is chosen, so that a municipality code in ChaveSelecionada
// is not taken for an establishment.
QString TfrmAdvertencia::ChaveEstabelecimento() const
{
    return CkEstabelecimento->isChecked() ? ChaveSelecionada : QString();
}

void TfrmAdvertencia::suiBtnGravarClick()
{
    // These parameters are a member and outlive the click, so they are cleared before MontaFiltro
    // fills them; text and parameters must come from the same call.
    ParametrosFiltro.clear();
    TextoFiltro = MontaFiltro(ParametrosFiltro);
    done(mrOk);
}

void TfrmAdvertencia::BtnIniciarClick()
{
    ZeraBarras(PrgRozorovencia, PrgLoop);
    try {
        // Declared inside the try, so the cursor is already restored when the catch block runs.
        TCursorEspera cursor;
        // Here 2 is one establishment, 1 a municipality and 0 everything; these are not the scope
        // numbers of the consistency window.
        const int escopo = CkEstabelecimento->isChecked() ? 2 : CkMunicipio->isChecked() ? 1 : 0;
        const bool estab = AdverteEstabelecimentos(PrgRozorovencia, EdtPrevisao, Memo1, ChaveSelecionada, escopo);
        ZeraBarras(PrgRozorovencia, PrgLoop);
        bool prof = AdverteProfissionais(PrgRozorovencia, EdtPrevisao, Memo1, ChaveSelecionada, escopo);
        // A base without professionals counts as done for that half, whatever the batch returned.
        if (BaseSemProfissionais())
            prof = true;
        // The marker is written only if it does not exist yet and both halves succeeded; the write
        // comes last in the condition so that the earlier tests can prevent it.
        if (!ExisteVersaoAdvertencia() && estab && prof && !GravaVersaoAdvertencia())
            MensagemSimples(QStringLiteral("Problemas na Atualização da Tabela de Versões de Advertência"));
        cursor.Restaura();
        ZeraBarras(PrgRozorovencia, PrgLoop);
    } catch (...) {
        ZeraBarras(PrgRozorovencia, PrgLoop);
        throw;
    }
    // Only changes the result; the handler of BtnIniciar closes the window with it if it is still
    // visible.
    if (FechamentoJanelaAdvertenciaSolicitado())
        setResult(mrSair);
}
