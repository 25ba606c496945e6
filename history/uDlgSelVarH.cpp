/*
 * Lets the user pick a month and an establishment from the history, and loads that establishment's
 * historical data. PreparaConsultaH must run before the window is shown, as it sets the search
 * code, the reference month and the tabs. A search validates the month, lists the matching rows in
 * the grid, and a double click or Enter turns a row into the selection that confirming requires.
 * The validated month is shared through dmMain, which showing the window and cancelling reset to
 * blank. CarregaEstabelecimentoHistorico stands apart from the window and switches the query
 * module to the history only for the length of its read.
 */
#include "uDlgSelVarH.h"

#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uQueryModel.h"

#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kAtencao = QStringLiteral("ATENÇÃO : \r");
// The two selectors are what AlternaBaseConsultas receives: this one binds the query module to the
// history database, the other binds it back to the registry.
constexpr int kSeletorHistorico = 456;
constexpr int kSeletorRegistro = 123;

// Binds the query module back to the registry and turns history mode off
// on every way out of the load.
struct VoltaAoRegistro {
    // As a destructor it also runs on early returns and when an exception is caught, so no exit
    // path has to repeat the two calls.
    ~VoltaAoRegistro()
    {
        if (!dmMain)
            return;
        dmMain->AlternaBaseConsultas(kSeletorRegistro);
        dmMain->DefineModoHistorico(false);
    }
};

} // namespace

TfrmDlgSelVarH::TfrmDlgSelVarH(QWidget *parent) : TfrmDlgPadrao(parent)
{
    setObjectName(QStringLiteral("frmDlgSelVarH"));
    LiberaAoFechar = false;
    setWindowTitle(QStringLiteral("Consulta Histórico"));
    auto *layout = new QVBoxLayout(paCliente);

    paPesquisa = new QWidget(paCliente);
    paPesquisa->setObjectName(QStringLiteral("paPesquisa"));
    auto *pesquisa = new QVBoxLayout(paPesquisa);
    auto *titulo = new QLabel(QStringLiteral("Pesquisa"), paPesquisa);
    pesquisa->addWidget(titulo);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Informe a Competência desejada :"), paPesquisa));
    edtCompetencia = new QLineEdit(paPesquisa);
    edtCompetencia->setObjectName(QStringLiteral("edtCompetencia"));
    // With a mask, text() leaves out the blanks but keeps the slash, so an untouched field reads
    // "/" and not an empty string. TextoCompetencia takes care of that.
    edtCompetencia->setInputMask(QStringLiteral("99/9999;_"));
    edtCompetencia->setMaxLength(7);
    linha->addWidget(edtCompetencia);
    linha->addStretch(1);
    pesquisa->addLayout(linha);
    tbCtrlPesquisa = new QTabBar(paPesquisa);
    tbCtrlPesquisa->setObjectName(QStringLiteral("tbCtrlPesquisa"));
    pesquisa->addWidget(tbCtrlPesquisa);
    auto *busca = new QHBoxLayout;
    edtPesquisa = new QLineEdit(paPesquisa);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    busca->addWidget(edtPesquisa, 1);
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), paPesquisa);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    // In a dialog an auto-default button can be picked to answer Enter; this one is kept out of
    // that choice.
    btnPesquisar->setAutoDefault(false);
    busca->addWidget(btnPesquisar);
    pesquisa->addLayout(busca);
    layout->addWidget(paPesquisa);

    DBGrid1 = new QTableView(paCliente);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setMinimumSize(480, 220);
    layout->addWidget(DBGrid1, 1);

    auto *painel = new QWidget(paCliente);
    auto *estab = new QVBoxLayout(painel);
    estab->addWidget(new QLabel(QStringLiteral("Estabelecimento de consulta"), painel));
    lblEstabelecimento = new QLabel(painel);
    lblEstabelecimento->setObjectName(QStringLiteral("lblEstabelecimento"));
    estab->addWidget(lblEstabelecimento);
    layout->addWidget(painel);

    paOkCancel->setVisible(true);
    suiBtnGravar->setText(QStringLiteral("Acessar"));

    // The search edit is upper case, as the names are stored.
    connect(edtPesquisa, &QLineEdit::textEdited, this, [this](const QString &t) {
        const QString maiusculo = t.toUpper();
        if (maiusculo != t) {
            // setText moves the cursor to the end, so its position is saved and put back;
            // otherwise typing in the middle of a word would jump. The handler does not call
            // itself, because textEdited is emitted for user edits and not for setText.
            const int posicao = edtPesquisa->cursorPosition();
            edtPesquisa->setText(maiusculo);
            edtPesquisa->setCursorPosition(posicao);
        }
    });
    connect(edtCompetencia, &QLineEdit::textChanged, this, [this] { edtCompetenciaChange(); });
    connect(btnPesquisar, &QPushButton::clicked, this, [this] { btnPesquisarClick(); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    connect(suiBtnGravar, &QPushButton::clicked, this, [this] { suiBtnGravarClick(); });
    connect(suiBtnCancelar, &QPushButton::clicked, this, [this] { suiBtnCancelarClick(); });
}

// Clears what an earlier use left behind and sets up the search for the given code. Only 1001000
// gets a title and tabs; with another code the tab bar stays empty, which makes PesquisaH hide the
// search panel and TipoPesquisa answer 255. The reference month is expected as MM/YYYY.
void TfrmDlgSelVarH::PreparaConsultaH(int codigo, const QString &competenciaReferencia)
{
    m_codigo = codigo;
    m_competenciaReferencia = competenciaReferencia;
    m_tipoForcado = 0;
    m_codigoSelecionado.clear();
    m_nomeSelecionado.clear();
    lblEstabelecimento->clear();
    while (tbCtrlPesquisa->count() > 0)
        tbCtrlPesquisa->removeTab(0);
    setWindowTitle(QString());
    if (codigo == 1001000) {
        setWindowTitle(QStringLiteral("Consulta histórico de estabelecimentos"));
        // The order of these tabs is tied to the array in TipoPesquisa, which translates a tab's
        // position into a search type. Change both together.
        for (const char *aba : {"Nome", "VOLK", "CNPJ", "CPF", "IBGE"})
            tbCtrlPesquisa->addTab(QString::fromUtf8(aba));
    }
}

void TfrmDlgSelVarH::showEvent(QShowEvent *e)
{
    TfrmDlgPadrao::showEvent(e);
    // FormShow and FormActivate.
    if (dmMain)
        dmMain->DefineCompetenciaHistorico(QString());
    edtCompetencia->setFocus();
    if (paPesquisa->isVisible() && tbCtrlPesquisa->count() > 0)
        tbCtrlPesquisa->setCurrentIndex(0);
}

// Gives the typed month as bare digits in MMYYYY order: "02/2024" becomes "022024", and an
// untouched field becomes empty. Callers swap the halves to get YYYYMM.
QString TfrmDlgSelVarH::TextoCompetencia() const
{
    QString t = edtCompetencia->text();
    t.remove(QLatin1Char('/'));
    return t.trimmed();
}

// Accepts a month only if it is no later than the current one and comes before the reference
// month, then hands it to dmMain as YYYYMM. A refusal shows a message, puts the focus back on the
// field and leaves dmMain's month as it was.
bool TfrmDlgSelVarH::ValidaCompetenciaH()
{
    auto recusa = [this](const QString &texto) {
        MensagemPadrao(MsgAviso, kAtencao + texto);
        edtCompetencia->setFocus();
        return false;
    };
    const QDate referencia = QDate::fromString(QStringLiteral("01/") + m_competenciaReferencia,
                                               QStringLiteral("dd/MM/yyyy"));
    // The latest month allowed is the one before the reference: "03/2024" gives "202402", and
    // "01/2024" gives "202312". An unreadable reference leaves the limit empty, and then each
    // well-formed month is refused below.
    const QString limite = referencia.isValid() ? referencia.addMonths(-1).toString(QStringLiteral("yyyyMM"))
                                                : QString();
    const QString t = TextoCompetencia();
    if (t.isEmpty())
        return recusa(QStringLiteral("Informe a competência."));
    bool numero = false;
    const int mes = t.left(2).toInt(&numero);
    bool digitos = true;
    for (const QChar c : t)
        digitos = digitos && c.isDigit();
    if (t.size() == 6 && digitos && numero && mes >= 1 && mes <= 12) {
        // "022024" becomes "202402". With a limit of "202402" it passes, while "032024" becomes
        // "202403" and is refused.
        const QString competencia = t.mid(2, 4) + t.left(2);
        // YYYYMM texts of one width compare as the months they name.
        if (competencia > QDate::currentDate().toString(QStringLiteral("yyyyMM")) || limite.isEmpty()
            || competencia > limite)
            return recusa(QStringLiteral("Competência inválida para consulta."));
        if (dmMain)
            dmMain->DefineCompetenciaHistorico(competencia);
        return true;
    }
    return recusa(QStringLiteral("Competência inválida. Formato: MM/AAAA."));
}

// A forced type wins over the tabs. Otherwise the tab's position selects the entry, so the fifth
// tab, at index 4, gives 10. An index of -1, which QTabBar reports when it has no tabs, falls
// through to 255.
int TfrmDlgSelVarH::TipoPesquisa() const
{
    if (m_tipoForcado > 0)
        return m_tipoForcado;
    if (m_codigo == 1001000) {
        static const int tipos[] = {1, 2, 3, 4, 10};
        const int aba = tbCtrlPesquisa->currentIndex();
        if (aba >= 0 && aba < int(std::size(tipos)))
            return tipos[aba];
    }
    return 255;
}

void TfrmDlgSelVarH::btnPesquisarClick()
{
    if (!ValidaCompetenciaH())
        return;
    const QString t = TextoCompetencia();
    PesquisaH(TipoPesquisa(), edtPesquisa->text().trimmed(), t.mid(2, 4) + t.left(2));
}

// Fills the grid from the history. A failed read and an empty result end in the same message,
// whose wording depends only on whether a filter text was given.
void TfrmDlgSelVarH::PesquisaH(int tipo, const QString &texto, const QString &competencia)
{
    if (TextoCompetencia().isEmpty())
        return;
    QueryModel *lista = nullptr;
    if (dmMain && dmConsultas) {
        try {
            dmMain->AlternaBaseConsultas(kSeletorHistorico);
            // The read of the list runs on the history database; the mode
            // is on only while it starts.
            dmMain->DefineModoHistorico(true);
            lista = dmConsultas->ListaSelecao(m_codigo, tipo, QString(), texto, competencia, QString(), QString());
        } catch (const std::exception &) {
            lista = nullptr;
        }
        // Placed after the catch so that the mode is turned off whether the read succeeded or
        // threw.
        dmMain->DefineModoHistorico(false);
    }
    DBGrid1->setModel(lista);
    paPesquisa->setVisible(tbCtrlPesquisa->count() > 0);
    if (!lista || lista->rowCount() == 0) {
        MensagemPadrao(MsgAviso, kAtencao + (texto.isEmpty()
                                                 ? QStringLiteral("Não existe histórico de Estabelecimento para a "
                                                                  "competência informada.")
                                                 : QStringLiteral("Não existe histórico de Estabelecimento para a "
                                                                  "competência e filtro de estabecimento informados.")));
        edtCompetencia->setFocus();
    } else
        MontaColunasH();
    edtPesquisa->clear();
}

void TfrmDlgSelVarH::MontaColunasH()
{
    auto *lista = qobject_cast<QueryModel *>(DBGrid1->model());
    if (!lista || m_codigo != 1001000)
        return;
    lista->setColumns({{QStringLiteral("INFO1"), QStringLiteral("VOLK")}, {QStringLiteral("NOME"), QStringLiteral("Nome")}});
    DBGrid1->setColumnWidth(0, 75);
    DBGrid1->setColumnWidth(1, 375);
}

void TfrmDlgSelVarH::DBGrid1DblClick()
{
    // After edtCompetenciaChange the grid has no model; the cast then gives null and the call does
    // nothing.
    auto *lista = qobject_cast<QueryModel *>(DBGrid1->model());
    const int linha = DBGrid1->currentIndex().row();
    if (!lista || linha < 0 || linha >= lista->rowCount())
        return;
    m_codigoSelecionado = lista->value(linha, QStringLiteral("CODIGO")).toString().trimmed();
    m_nomeSelecionado = lista->value(linha, QStringLiteral("NOME")).toString().trimmed();
    // The label shows seven characters of the code, starting after the first six: "1234560000789"
    // is shown as "0000789". The full code stays in m_codigoSelecionado.
    lblEstabelecimento->setText(m_codigoSelecionado.mid(6, 7) + QStringLiteral(" - ") + m_nomeSelecionado);
}

// The list and the selection belong to the month they were searched with, so a change to the field
// drops both and the user has to search again.
void TfrmDlgSelVarH::edtCompetenciaChange()
{
    DBGrid1->setModel(nullptr);
    m_codigoSelecionado.clear();
    m_nomeSelecionado.clear();
    lblEstabelecimento->clear();
}

// Checks the month again, which also sets it in dmMain once more, and requires a selection made
// through DBGrid1DblClick; merely highlighting a row does not count.
void TfrmDlgSelVarH::suiBtnGravarClick()
{
    if (!ValidaCompetenciaH())
        return;
    if (m_codigoSelecionado.isEmpty()) {
        MensagemPadrao(MsgAviso, kAtencao + QStringLiteral("Informe o estabelecimento."));
        DBGrid1->setFocus();
        return;
    }
    // The usage record is optional, and an error in it is swallowed so that it cannot keep the
    // user from opening the history. The month goes out as MMYYYY here, not as YYYYMM.
    if (RegistraUtilizacao) {
        try {
            RegistraUtilizacao(m_codigoSelecionado.mid(6, 7), TextoCompetencia());
        } catch (const std::exception &) {
        }
    }
    done(mrOk);
}

void TfrmDlgSelVarH::suiBtnCancelarClick()
{
    m_codigoSelecionado.clear();
    m_nomeSelecionado.clear();
    if (dmMain)
        dmMain->DefineCompetenciaHistorico(QString());
    done(mrCancel);
}

// Enter on the grid chooses the current row instead of reaching the base class. Escape goes
// through the cancel handler, so the selection and dmMain's month are cleared just as with the
// button.
bool TfrmDlgSelVarH::FormKeyDown(QKeyEvent *tecla)
{
    if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) && DBGrid1->hasFocus()) {
        DBGrid1DblClick();
        return true;
    }
    if (tecla->key() == Qt::Key_Escape) {
        suiBtnCancelarClick();
        return true;
    }
    return TfrmDlgPadrao::FormKeyDown(tecla);
}

// Reads one establishment from the history and reports whether it was found. The output parameter
// is written only on success; a missing data module, a failed switch, a blank unidade_id or an
// exception gives false and leaves the caller's object unchanged.
bool CarregaEstabelecimentoHistorico(const QString &unidadeId, TEstabelecimento &estabelecimento)
{
    if (!dmMain || !dmConsultas)
        return false;
    // Declared before the try so that the return to the registry covers each exit below, including
    // a failure halfway through the switch.
    VoltaAoRegistro volta;
    try {
        dmMain->DefineModoHistorico(true);
        if (!dmMain->AlternaBaseConsultas(kSeletorHistorico))
            return false;
        TEstabelecimento e = dmConsultas->BuscaEstabelecimento(unidadeId);
        if (e.unidade_id.trimmed().isEmpty())
            return false;
        estabelecimento = std::move(e);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}
