/*
 * Runs one lookup at a time, chosen by an integer code: the code finds an entry in the selvar
 * table, which gives caption, tabs and columns, while dmConsultas->ListaSelecao gives the rows as
 * a QueryModel. PreparaConsultaEx comes first, DefineFiltros after it when the caller filters,
 * then the dialog is shown. Searches and title clicks fetch the list again from the stored state
 * and end in MostraLista. A double click or Enter copies the current row into the selection
 * members and closes with mrOk; PegaSelecao then spreads those values over the result record.
 */
#include "uDlgSelVar.h"

#include "uDlgSelVarConsultas.h"
#include "uDmConsultas.h"
#include "uLogErro.h"
#include "uQueryModel.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

TfrmDlgSelVar *frmDlgSelVar = nullptr;

namespace {

// The lookups that only show their list: choosing a row does nothing.
bool SoExibe(int codigo)
{
    // For these codes DBGrid1DblClick returns at once, so neither a double click nor Enter in the
    // grid closes the dialog.
    return codigo == 1002012 || codigo == 1003016 || codigo == 3005000;
}

// The lookups whose filter 1, 2 or 3 is a criterion of the caller, kept by
// a search.
bool MantemFiltro1(int codigo)
{
    // A lookup whose caller passes a filter 1 that must survive a search has to be listed here;
    // otherwise Pesquisa clears it and the list is no longer limited by it.
    static const int codigos[] = {1001340, 1001390, 1001460, 1001480, 1002011, 1002014, 1002015,
                                  1003004, 1003005, 1003006, 1003008, 1003009, 1003010, 1003012,
                                  1003013, 1003014, 1003015, 1003017, 1003022};
    for (int c : codigos) {
        if (c == codigo)
            return true;
    }
    return false;
}

bool MantemFiltro2(int codigo)
{
    // These three codes are also in the list of MantemFiltro1, so a search keeps both of their
    // first two filters.
    return codigo == 1001340 || codigo == 1003012 || codigo == 1003013;
}

bool MantemFiltro3(int codigo)
{
    return codigo == 1001112 || codigo == 1001410 || codigo == 1002014;
}

// The grid's indicator: a narrow column that marks the current row, without
// row numbers.
class TIndicador : public QHeaderView {
public:
    explicit TIndicador(QTableView *grade) : QHeaderView(Qt::Vertical, grade), m_grade(grade)
    {
        setSectionResizeMode(QHeaderView::Fixed);
        setFixedWidth(11);
    }

protected:
    // Draws the bare header section instead of calling the base method, which would write the row
    // number. The arrow goes only to the row of the grid's current index, so an empty grid shows
    // none.
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        QStyleOptionHeader opcao;
        initStyleOption(&opcao);
        opcao.rect = rect;
        opcao.section = logicalIndex;
        style()->drawControl(QStyle::CE_HeaderSection, &opcao, painter, this);
        if (m_grade->currentIndex().isValid() && m_grade->currentIndex().row() == logicalIndex) {
            // Leaves 3 pixels on the left, 2 on the right and centres the arrow vertically. In a
            // section 11 wide and 22 high, 22 / 2 - 4 = 7 is cut above and below, giving an arrow
            // box 6 wide and 8 high.
            const QRect r = rect.adjusted(3, rect.height() / 2 - 4, -2, -(rect.height() / 2 - 4));
            const QPolygon seta({r.topLeft(), QPoint(r.right(), r.center().y()), r.bottomLeft()});
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(palette().color(QPalette::WindowText));
            painter->drawPolygon(seta);
            painter->restore();
        }
    }

private:
    QTableView *m_grade;
};

// A weekly-hours value as the links take it: trimmed, "0" when empty.
QString Horas(const QString &valor)
{
    // " 40 " becomes "40", and a value of blanks only becomes "0".
    const QString v = valor.trimmed();
    return v.isEmpty() ? QStringLiteral("0") : v;
}

} // namespace

TfrmDlgSelVar::TfrmDlgSelVar(QWidget *parent) : TfrmDlgPadrao(parent)
{
    setObjectName(QStringLiteral("frmDlgSelVar"));
    setWindowTitle(QString::fromUtf8("Seleção de dados"));
    // One instance for the whole run: closing hides it.
    LiberaAoFechar = false;

    auto *layout = new QVBoxLayout(paCliente);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    DBGrid1 = new QTableView(paCliente);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setWordWrap(false);
    DBGrid1->setAlternatingRowColors(false);
    // The indicator has to be installed before the next line, which sets the row height on
    // whichever vertical header the grid then has.
    DBGrid1->setVerticalHeader(new TIndicador(DBGrid1));
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 6);
    // Ordering by a title click depends on this: a header emits sectionClicked only for clickable
    // sections.
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    DBGrid1->horizontalHeader()->setHighlightSections(false);
    layout->addWidget(DBGrid1, 1);

    auto *grupo = new QGroupBox(QStringLiteral("Pesquisa"), paCliente);
    paPesquisa = grupo;
    paPesquisa->setObjectName(QStringLiteral("paPesquisa"));
    auto *pesquisa = new QVBoxLayout(paPesquisa);
    pesquisa->setContentsMargins(6, 4, 6, 6);
    tbCtrlPesquisa = new QTabBar(paPesquisa);
    tbCtrlPesquisa->setObjectName(QStringLiteral("tbCtrlPesquisa"));
    tbCtrlPesquisa->setExpanding(false);
    tbCtrlPesquisa->setDrawBase(false);
    pesquisa->addWidget(tbCtrlPesquisa);
    auto *linha = new QHBoxLayout;
    edtPesquisa = new QLineEdit(paPesquisa);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), paPesquisa);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    // Enter is handled in FormKeyDown according to the focus; an auto-default button could take it
    // as a click of its own.
    btnPesquisar->setAutoDefault(false);
    linha->addWidget(edtPesquisa, 1);
    linha->addWidget(btnPesquisar);
    pesquisa->addLayout(linha);
    layout->addWidget(paPesquisa);

    // The search text is typed in upper case.
    QObject::connect(edtPesquisa, &QLineEdit::textEdited, edtPesquisa, [this](const QString &texto) {
        const QString maiusculo = texto.toUpper();
        if (maiusculo == texto)
            return;
        // setText moves the cursor to the end, so its place is saved and restored to allow typing
        // in the middle of the text. It does not emit textEdited, so this handler is not entered
        // again.
        const int cursor = edtPesquisa->cursorPosition();
        edtPesquisa->setText(maiusculo);
        edtPesquisa->setCursorPosition(cursor);
    });
    QObject::connect(btnPesquisar, &QPushButton::clicked, this, [this] { btnPesquisarClick(); });
    QObject::connect(tbCtrlPesquisa, &QTabBar::currentChanged, this, [this](int) { tbCtrlPesquisaTabActive(); });
    QObject::connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &) {
        DBGrid1DblClick();
    });
    QObject::connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
                     [this](int coluna) { DBGrid1TitleClick(coluna); });

    resize(520, 420);
}

TfrmDlgSelVar::~TfrmDlgSelVar()
{
    // The grid goes before the list it shows, which the query module owns.
    if (DBGrid1)
        DBGrid1->setModel(nullptr);
}

bool TfrmDlgSelVar::PreparaConsulta(int codigo)
{
    return PreparaConsultaEx(codigo, 0, QString());
}

bool TfrmDlgSelVar::PreparaConsultaEx(int codigo, int tipo, const QString &textoExtra)
{
    m_codigo = codigo;
    m_tipo = tipo;
    m_textoExtra = textoExtra;
    m_filtro1.clear();
    m_filtro2.clear();
    m_filtro3.clear();
    // This first showing still uses the columns of the previous code; MontaColunas below replaces
    // them and shows the same list again, so it cannot be left out.
    ExecutaConsulta();
    edtPesquisa->clear();
    // The titles are this code's also over an empty list, which the caller
    // may show as well: never those of the list shown before.
    MontaColunas();
    // A list that could not be read is null here and gives the same false as an empty one.
    return m_lista && m_lista->rowCount() > 0;
}

void TfrmDlgSelVar::DefineFiltros(const QString &filtro1, const QString &filtro2, const QString &filtro3)
{
    m_filtro1 = filtro1;
    m_filtro2 = filtro2;
    m_filtro3 = filtro3;
    // Needs the code stored by PreparaConsultaEx, which also clears the filters; calling the two
    // in the opposite order would lose the filters set here.
    MontaColunas();
    ExecutaConsulta();
}

void TfrmDlgSelVar::CodigoSelecionado(QString &codigo) const
{
    codigo = m_codigoSelecionado;
}

void TfrmDlgSelVar::NomeSelecionado(QString &nome) const
{
    nome = m_nomeSelecionado;
}

void TfrmDlgSelVar::MontaColunas()
{
    // An unknown code leaves this list empty, and the grid then shows the fields of the list as
    // they come.
    m_colunas.clear();
    if (const selvar::Consulta *c = selvar::BuscaConsulta(m_codigo)) {
        for (const selvar::Coluna &col : c->colunas)
            m_colunas << TColuna{QString::fromUtf8(col.campo), QString::fromUtf8(col.ordem),
                                 QString::fromUtf8(col.titulo), col.largura};
    }
    if (m_lista)
        MostraLista(m_lista);
    AjustaLarguras();
}

void TfrmDlgSelVar::AjustaLarguras()
{
    // The widths are the columns' own (the list's columns: the grid's
    // default), widened where the skin's face needs more: a title is read
    // whole, and so are the codes of a narrow column (an occupation's six
    // digits, a registry number), however its width was drawn.
    QHeaderView *titulos = DBGrid1->horizontalHeader();
    // QTableView declares sizeHintForColumn protected while the base view has it public, hence the
    // call through the base type.
    auto *grade = static_cast<QAbstractItemView *>(DBGrid1);
    for (int i = 0; i < titulos->count(); ++i) {
        const int propria = i < m_colunas.size() ? m_colunas[i].largura : titulos->defaultSectionSize();
        // The widest need wins: a column drawn at 60 pixels with a title needing 85 and cells
        // needing 70 becomes 85.
        int largura = qMax(propria, titulos->sectionSizeHint(i));
        if (i < m_colunas.size() && DBGrid1->model())
            largura = qMax(largura, grade->sizeHintForColumn(i));
        titulos->resizeSection(i, largura);
    }
    // Once open, a new search keeps every column in sight.
    if (isVisible())
        EncaixaColunas(DBGrid1->viewport()->width());
}

// Takes width from the widest name column first, down to its title if necessary, then from the
// next widest. With columns of 80, 400 and 300 and 600 available the excess is 180; if the second
// is a name column whose title needs 90, it drops to 220 and the others stay untouched.
void TfrmDlgSelVar::EncaixaColunas(int disponivel)
{
    constexpr int kColunaDeCodigos = 120;
    QHeaderView *titulos = DBGrid1->horizontalHeader();
    const int n = titulos->count();
    int total = 0;
    for (int i = 0; i < n; ++i)
        total += titulos->sectionSize(i);
    // The codes stay whole: only the wider (name) columns give way.
    while (total > disponivel) {
        int maior = -1, folgaMaior = 0;
        for (int i = 0; i < n; ++i) {
            // The test uses the width a column was drawn with, not its present one, so a code
            // column that AjustaLarguras widened beyond 120 is still spared.
            const int propria = i < m_colunas.size() ? m_colunas[i].largura : titulos->defaultSectionSize();
            if (propria <= kColunaDeCodigos)
                continue;
            const int minimo = titulos->sectionSizeHint(i);
            const int folga = titulos->sectionSize(i) - minimo;
            if (folga > 0 && (maior < 0 || titulos->sectionSize(i) > titulos->sectionSize(maior))) {
                maior = i;
                folgaMaior = folga;
            }
        }
        // No name column has room left: the columns stay wider than the space, and the loop has to
        // end here or it would never finish.
        if (maior < 0)
            break;
        // At least 1 pixel, because both the slack and the excess are positive, so total falls on
        // each pass.
        const int corte = qMin(folgaMaior, total - disponivel);
        titulos->resizeSection(maior, titulos->sectionSize(maior) - corte);
        total -= corte;
    }
}

int TfrmDlgSelVar::LarguraAlemDasColunas() const
{
    // The dialog's width outside the grid plus the grid's two frame edges. For a dialog of 520, a
    // grid of 500, a frame of 1, an indicator counted at 11 and a scroll bar of 17, the result is
    // 20 + 2 + 11 + 17 + 2 = 52.
    int extra = width() - DBGrid1->width() + 2 * DBGrid1->frameWidth();
    if (DBGrid1->verticalHeader()->isVisibleTo(DBGrid1))
        extra += qMax(DBGrid1->verticalHeader()->width(), DBGrid1->verticalHeader()->sizeHint().width());
    // Room for the vertical scroll bar, which a long list shows.
    extra += DBGrid1->verticalScrollBar()->sizeHint().width();
    return extra + 2;
}

void TfrmDlgSelVar::MostraLista(QueryModel *lista)
{
    m_lista = lista;
    // Without a list the grid is emptied, so rows of an earlier lookup cannot be chosen.
    if (!m_lista) {
        DBGrid1->setModel(nullptr);
        return;
    }
    QList<QueryModel::Column> colunas;
    for (const TColuna &c : m_colunas)
        colunas << QueryModel::Column{c.campo, c.titulo};
    // Set on each call, even for the list already in the grid, because the same object may now
    // serve another code with other columns.
    m_lista->setColumns(colunas);
    // setModel gives the grid a new selection model, which needs its own connection. Skipping both
    // for an unchanged list keeps the existing connection from being doubled.
    if (DBGrid1->model() != m_lista) {
        DBGrid1->setModel(m_lista);
        // The indicator follows the current row.
        QObject::connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, DBGrid1,
                         [this] { DBGrid1->verticalHeader()->viewport()->update(); });
    }
    // Makes the first row current, so that Enter in the grid has a row to choose without a click.
    if (m_lista->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_lista->index(0, 0));
    AjustaLarguras();
}

void TfrmDlgSelVar::ExecutaConsulta()
{
    const selvar::Consulta *c = selvar::BuscaConsulta(m_codigo);
    QString titulo;
    if (c) {
        titulo = QString::fromUtf8(c->titulo);
        // A first filter of exactly "1" or "2" selects an alternative caption when the entry has
        // one; otherwise the general title stays.
        if (m_filtro1 == QLatin1String("1") && c->tituloFiltro1)
            titulo = QString::fromUtf8(c->tituloFiltro1);
        else if (m_filtro1 == QLatin1String("2") && c->tituloFiltro2)
            titulo = QString::fromUtf8(c->tituloFiltro2);
    }
    setWindowTitle(titulo);

    // The tabs of the code, the active one kept where it still exists.
    const int ativa = tbCtrlPesquisa->currentIndex();
    // Removing and adding tabs changes the current one; unblocked, those signals would reach
    // tbCtrlPesquisaTabActive and move the focus into the search field.
    const QSignalBlocker bloqueio(tbCtrlPesquisa);
    while (tbCtrlPesquisa->count() > 0)
        tbCtrlPesquisa->removeTab(0);
    if (c) {
        for (const selvar::Aba &aba : c->abas)
            tbCtrlPesquisa->addTab(QString::fromUtf8(aba.titulo));
    }
    // If the third tab was active (index 2) and the new code has two tabs, the condition fails and
    // the bar stays on the tab it chose itself.
    if (ativa >= 0 && ativa < tbCtrlPesquisa->count())
        tbCtrlPesquisa->setCurrentIndex(ativa);
    paPesquisa->setVisible(tbCtrlPesquisa->count() > 0);

    QueryModel *lista = nullptr;
    if (dmConsultas) {
        try {
            // The last argument is the order, given only by a title click. It is not stored, so a
            // search after such a click goes back to the list without it.
            lista = dmConsultas->ListaSelecao(m_codigo, m_tipo, m_textoExtra, m_filtro1, m_filtro2, m_filtro3,
                                              QString());
        } catch (const db::Error &e) {
            // A database error is logged and ends as a null list: the dialog stays usable with an
            // empty grid instead of passing the exception to the caller.
            GravaLogErro(QStringLiteral("uDlgSelVar - ExecutaConsulta - 001 - ") + e.message());
            lista = nullptr;
        }
    }
    MostraLista(lista);
}

void TfrmDlgSelVar::Pesquisa()
{
    // Filters that are not a criterion of the caller are dropped first, so a new search replaces
    // the previous one instead of narrowing it.
    if (!MantemFiltro1(m_codigo))
        m_filtro1.clear();
    if (!MantemFiltro2(m_codigo))
        m_filtro2.clear();
    if (!MantemFiltro3(m_codigo))
        m_filtro3.clear();
    // Kind -1 stands when the field is empty or no tab applies; the kind given to
    // PreparaConsultaEx is not restored by a later search.
    m_tipo = -1;
    const QString texto = edtPesquisa->text().trimmed();
    const selvar::Consulta *c = selvar::BuscaConsulta(m_codigo);
    const int aba = tbCtrlPesquisa->currentIndex();
    if (!edtPesquisa->text().isEmpty() && c && aba >= 0 && aba < int(c->abas.size())) {
        // The bar's index can be used on c->abas because ExecutaConsulta adds the tabs in that
        // same order.
        m_tipo = c->abas[aba].tipo;
        // The entry names the filter that carries the text. With filtroPesquisa 2 and "ANA" typed,
        // m_filtro2 becomes "ANA" and replaces even a filter 2 that was kept above.
        switch (c->filtroPesquisa) {
        case 1: m_filtro1 = texto; break;
        case 2: m_filtro2 = texto; break;
        case 3: m_filtro3 = texto; break;
        default: break;
        }
    }
    ExecutaConsulta();
    if (paPesquisa->isVisible())
        edtPesquisa->setFocus();
}

// The code is the caller's argument, not m_codigo: it must be the code of the lookup that was
// shown, or the values land in the wrong fields. Codes without a case return just code and name.
void TfrmDlgSelVar::PegaSelecao(int codigo, TInfoRl &info)
{
    TInfoRl r;
    r.codigo = m_codigoSelecionado;
    r.nome = m_nomeSelecionado;
    // Looks a value up by its INFO number, not its position, since fields the list lacks are not
    // stored. With only INFO1 and INFO3 present, v(3) still finds the third and v(2) is an empty
    // string.
    auto v = [this](int n) {
        for (const auto &p : m_valores) {
            if (p.first == n)
                return p.second;
        }
        return QString();
    };
    switch (codigo) {
    case 1001000:
        r.info1 = v(1);
        r.info2 = v(2);
        break;
    case 1001100:
        r.info1 = v(3);
        r.info2 = v(4);
        r.info3 = v(5);
        r.info4 = v(6);
        r.info5 = v(7);
        r.info6 = v(8);
        break;
    case 1001110:
    case 1001112:
        r.info1 = v(3);
        break;
    case 1001230:
        // Here, as in other cases below that assign r.codigo, INFO1 takes the place of the row's
        // CODIGO in the result.
        r.codigo = v(1);
        break;
    case 1001370:
        r.info1 = v(3);
        r.info2 = v(4);
        break;
    case 1001410:
        r.info1 = v(3);
        r.info2 = v(4);
        r.info3 = v(5);
        break;
    case 1001460:
        r.info1 = v(1);
        r.info2 = v(2);
        r.info3 = v(3);
        r.info4 = v(4);
        r.info5 = v(5);
        r.info6 = v(6);
        break;
    case 1001540:
    case 1003021:
    case 1003022:
        r.info1 = v(1);
        break;
    case 1001560:
        // INFO1 holds two values in one text: the first 6 characters, then one separator that is
        // skipped, then up to 160 characters. "123456-ABC" gives "123456" and "ABC".
        r.info1 = v(1).mid(0, 6);
        r.info2 = v(1).mid(7, 160);
        r.info3 = v(2);
        break;
    case 1002000:
    case 1002014:
        r.codigo = v(1);
        break;
    case 1002011:
        r.codigo = v(1);
        r.nome = v(2);
        // The weekly hours go through Horas so that a blank reaches the caller as "0"; the values
        // after them are passed unchanged.
        r.info1 = Horas(v(3));
        r.info2 = Horas(v(4));
        r.info3 = Horas(v(5));
        r.info4 = v(6);
        r.info5 = v(7);
        r.info6 = v(8);
        r.info7 = v(9);
        r.info8 = v(10);
        r.info9 = v(11);
        break;
    case 1002015:
        r.codigo = v(1);
        r.nome = v(2);
        r.info1 = v(3);
        break;
    case 1002100:
        // With fewer than three INFO values in the row, CODIGO and NOME are kept as the result.
        if (m_valores.size() >= 3) {
            r.codigo = v(1);
            r.nome = v(2);
            r.info1 = v(3);
        }
        break;
    case 1003012:
        r.codigo = v(1);
        break;
    case 1003013:
        r.codigo = v(1);
        r.nome = v(2);
        // INFO3 is not passed on for this code, so info1 is left as a new record has it and the
        // numbering goes on from info2.
        r.info2 = v(4);
        r.info3 = v(5);
        r.info4 = v(6);
        break;
    case 1003020:
        r.info1 = v(1);
        break;
    case 1003023:
        r.codigo = v(1);
        r.nome = v(2);
        r.info1 = v(3);
        r.info2 = v(4);
        r.info3 = v(5);
        r.info4 = Horas(v(6));
        r.info5 = v(7);
        r.info6 = v(8);
        r.info7 = v(9);
        r.info8 = v(10);
        r.info9 = v(11);
        r.info10 = v(12);
        break;
    case 1003024:
        // CODIGO and NOME stay as set at the top; the further values start at INFO3, so info1 to
        // info9 are INFO3 to INFO11.
        r.info1 = v(3);
        r.info2 = v(4);
        r.info3 = v(5);
        r.info4 = v(6);
        r.info5 = v(7);
        r.info6 = v(8);
        r.info7 = v(9);
        r.info8 = v(10);
        r.info9 = v(11);
        break;
    default:
        break;
    }
    m_resultado = r;
    info = m_resultado;
}

void TfrmDlgSelVar::DBGrid1DblClick()
{
    if (SoExibe(m_codigo))
        return;
    // Cleared before reading, so that without a valid current row the dialog ends with an empty
    // code and name, not with those of an earlier choice.
    m_codigoSelecionado.clear();
    m_nomeSelecionado.clear();
    m_valores.clear();
    const int linha = DBGrid1->currentIndex().row();
    if (m_lista && linha >= 0 && linha < m_lista->rowCount()) {
        m_codigoSelecionado = m_lista->value(linha, QStringLiteral("CODIGO")).toString();
        m_nomeSelecionado = m_lista->value(linha, QStringLiteral("NOME")).toString();
        for (int n = 1; n <= 15; ++n) {
            // Lists differ in how many INFO fields they have; a missing one is skipped, and
            // PegaSelecao reads it as empty.
            const int campo = m_lista->fieldIndex(QStringLiteral("INFO%1").arg(n));
            if (campo >= 0)
                m_valores << qMakePair(n, m_lista->value(linha, campo).toString());
        }
    }
    // Closing ends the list's cursor, also when reading failed.
    done(mrOk);
}

void TfrmDlgSelVar::DBGrid1TitleClick(int coluna)
{
    if (!dmConsultas)
        return;
    // A designed column orders by its own expression. When the code has no designed columns, the
    // clicked field's name is used, and an index out of range gives an empty order.
    QString ordem;
    if (coluna >= 0 && coluna < m_colunas.size())
        ordem = m_colunas[coluna].ordem;
    else if (m_colunas.isEmpty() && m_lista)
        ordem = m_lista->fieldNames().value(coluna);
    QueryModel *lista = nullptr;
    try {
        // Code, kind, extra text and filters are the stored ones, so a click changes the order of
        // the current search and not its rows' criteria.
        lista = dmConsultas->ListaSelecao(m_codigo, m_tipo, m_textoExtra, m_filtro1, m_filtro2, m_filtro3, ordem);
    } catch (const db::Error &e) {
        GravaLogErro(QStringLiteral("uDlgSelVar - DBGrid1TitleClick - 001 - ") + e.message());
    }
    MostraLista(lista);
}

void TfrmDlgSelVar::btnPesquisarClick()
{
    Pesquisa();
}

void TfrmDlgSelVar::edtPesquisaKeyDown()
{
    Pesquisa();
}

void TfrmDlgSelVar::tbCtrlPesquisaTabActive()
{
    // Changing the tab does not search; it only puts the cursor back in the field, and the new tab
    // counts at the next search.
    if (paPesquisa->isVisible())
        edtPesquisa->setFocus();
}

// Returns true for a key dealt with here and false for the rest. The order of focus tests gives
// Enter its two meanings: choose in the grid, search in the text field.
bool TfrmDlgSelVar::FormKeyDown(QKeyEvent *tecla)
{
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    if (tecla->key() == Qt::Key_Escape && tecla->modifiers() == Qt::NoModifier) {
        done(mrCancel);
        return true;
    }
    QWidget *foco = QApplication::focusWidget();
    if (enter && foco == DBGrid1) {
        DBGrid1DblClick();
        return true;
    }
    if (enter && foco == edtPesquisa) {
        edtPesquisaKeyDown();
        return true;
    }
    // Ctrl+End goes to the last row of the whole list, as the grid's last
    // record: the rest of the list is read first.
    if (tecla->key() == Qt::Key_End && (tecla->modifiers() & Qt::ControlModifier) && foco == DBGrid1 && m_lista) {
        // rowCount covers only the rows read so far, so the last row is known only after this
        // call.
        m_lista->fetchAll();
        if (m_lista->rowCount() > 0) {
            // Keeps the current column; without a current cell the column is -1 and is raised to
            // 0.
            const QModelIndex ultima = m_lista->index(m_lista->rowCount() - 1, qMax(0, DBGrid1->currentIndex().column()));
            DBGrid1->setCurrentIndex(ultima);
            DBGrid1->scrollTo(ultima);
        }
        return true;
    }
    return false;
}

void TfrmDlgSelVar::FormClose()
{
    // hideEvent ends the list as well, so one closing may come through FechaLista twice.
    FechaLista();
    TfrmDlgPadrao::FormClose();
}

void TfrmDlgSelVar::FechaLista()
{
    // However the dialog closes, the list's cursor and its read end; the
    // grid keeps the rows it fetched until the next lookup.
    if (dmConsultas)
        dmConsultas->FechaListaSelecao();
}

void TfrmDlgSelVar::FormShow()
{
    int largura = 0;
    QHeaderView *titulos = DBGrid1->horizontalHeader();
    // The columns as wide as they were made (AjustaLarguras).
    for (int i = 0; i < titulos->count(); ++i)
        largura += titulos->sectionSize(i);
    const int extra = LarguraAlemDasColunas();
    largura += extra;
    QScreen *tela = screen() ? screen() : QGuiApplication::primaryScreen();
    // The width of 800 is assumed when no screen can be found.
    const int larguraTela = tela ? tela->geometry().width() : 800;
    // At least 40 pixels of the screen stay free. On a screen of 1366, columns of 1500 plus 52
    // beside them are cut to 1326, and the columns have to fit in 1326 - 52 = 1274.
    if (largura > larguraTela - 40) {
        largura = larguraTela - 40;
        EncaixaColunas(largura - extra);
    }
    if (largura < 464)
        largura = 464;
    // This dialog may be resized, unlike the base dialog.
    setMinimumSize(130, 32);
    // The limits are lifted before the resize, which would otherwise be held to the size limits in
    // force.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(largura, height());
    // Centres horizontally and leaves y alone: a width of 500 on a screen of 1366 gives 683 - 250
    // = 433.
    const int esquerda = int(std::lround(larguraTela / 2.0)) - int(std::lround(largura / 2.0));
    move(esquerda, y());
}

void TfrmDlgSelVar::FormActivate()
{
    if (paPesquisa->isVisible()) {
        // Each showing starts on the first tab, although ExecutaConsulta keeps the active one
        // between searches.
        if (tbCtrlPesquisa->count() > 0)
            tbCtrlPesquisa->setCurrentIndex(0);
        edtPesquisa->setFocus();
    } else {
        DBGrid1->setFocus();
    }
}

void TfrmDlgSelVar::showEvent(QShowEvent *e)
{
    // The base class goes first so that the size and position set by FormShow are the ones that
    // last. FormActivate tests isVisible, which holds only once the dialog is being shown.
    TfrmDlgPadrao::showEvent(e);
    FormShow();
    FormActivate();
}

void TfrmDlgSelVar::hideEvent(QHideEvent *e)
{
    // Covers a hide that does not pass through FormClose, so that no cursor stays open behind a
    // hidden dialog.
    FechaLista();
    TfrmDlgPadrao::hideEvent(e);
}
