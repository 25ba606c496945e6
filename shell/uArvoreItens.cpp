/*
 * Shows flat lists of records with a check box in the first column, as a table model inside a tree
 * view. The base model keeps one mark per row and leaves the texts, titles and records to its
 * subclasses. A click goes through setData, which asks PodeMarcar, then to DefineMarcado, whose
 * dataChanged the tree turns into its Checked signal. The tree owns its model and deletes it when
 * another is given. The free functions at the end work on the marks, the buttons and the column
 * widths.
 */
#include "uArvoreItens.h"

#include <QHeaderView>
#include <QStyle>

#include <algorithm>

TModeloItensBase::TModeloItensBase(QObject *parent) : QAbstractTableModel(parent) {}

bool TModeloItensBase::Marcado(int no) const
{
    return no >= 0 && no < m_marcados.size() && m_marcados.at(no);
}

void TModeloItensBase::DefineMarcado(int no, bool marcado)
{
    // An unchanged mark sends no signal, so a Checked handler that sets the same state again does
    // not start a loop. PodeMarcar is not asked here: it holds back the user's clicks, not the
    // program.
    if (no < 0 || no >= m_marcados.size() || m_marcados.at(no) == marcado)
        return;
    m_marcados[no] = marcado;
    const QModelIndex i = index(no, 0);
    emit dataChanged(i, i, {Qt::CheckStateRole});
}

void TModeloItensBase::Limpa()
{
    beginResetModel();
    m_marcados.clear();
    LimpaRegistros();
    endResetModel();
}

void TModeloItensBase::RemoveNos(QList<int> nos)
{
    // Removed from the highest row down, so that the rows still to go keep their numbers. With {1,
    // 3, 3} the order is 3, 1; going up, the removal of 1 would move row 3 to 2 and the wrong
    // record would go. Repeats are dropped after sorting because std::unique only sees neighbours.
    std::sort(nos.begin(), nos.end(), std::greater<int>());
    nos.erase(std::unique(nos.begin(), nos.end()), nos.end());
    for (int no : nos) {
        if (no < 0 || no >= m_marcados.size())
            continue;
        beginRemoveRows(QModelIndex(), no, no);
        m_marcados.removeAt(no);
        RemoveRegistro(no);
        endRemoveRows();
    }
}

void TModeloItensBase::AcrescentaNo()
{
    const int no = Quantidade();
    beginInsertRows(QModelIndex(), no, no);
    m_marcados.append(false);
    endInsertRows();
}

// Opens the insertion of several rows at the end, all unmarked: with 5 rows and quantidade 3 they
// are rows 5 to 7. The quantity must be at least 1, as Qt does not accept an empty range, and
// TerminaAcrescimo must follow to close it.
void TModeloItensBase::ComecaAcrescimo(int quantidade)
{
    const int primeiro = Quantidade();
    beginInsertRows(QModelIndex(), primeiro, primeiro + quantidade - 1);
    m_marcados.insert(m_marcados.size(), quantidade, false);
}

void TModeloItensBase::TerminaAcrescimo()
{
    endInsertRows();
}

void TModeloItensBase::AvisaAlteracao(int no)
{
    if (no < 0 || no >= Quantidade() || columnCount() == 0)
        return;
    // Sent without roles, so the views repaint the row but the tree, which looks for
    // CheckStateRole, emits no Checked.
    emit dataChanged(index(no, 0), index(no, columnCount() - 1));
}

int TModeloItensBase::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Quantidade();
}

int TModeloItensBase::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Colunas();
}

QVariant TModeloItensBase::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= Quantidade())
        return QVariant();
    if (role == Qt::DisplayRole)
        return Texto(index.row(), index.column());
    if (role == Qt::CheckStateRole && index.column() == 0)
        return Marcado(index.row()) ? Qt::Checked : Qt::Unchecked;
    return QVariant();
}

bool TModeloItensBase::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole || index.row() >= Quantidade())
        return false;
    // The checking handler of the federal lists keeps the node as it is.
    if (!PodeMarcar(index.row()))
        return false;
    DefineMarcado(index.row(), value.toInt() == Qt::Checked);
    return true;
}

QVariant TModeloItensBase::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return Titulo(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags TModeloItensBase::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

TArvoreItens::TArvoreItens(QWidget *parent) : QTreeView(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Turns off editing of the text only; the check boxes still answer to clicks, through the item
    // flags and setData.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(true);
}

TArvoreItens::TArvoreItens(const QStringList &titulos, QWidget *parent) : TArvoreItens(parent)
{
    DefineTitulos(titulos);
}

TArvoreItens::~TArvoreItens() = default;

namespace {
// The model of a tree whose record type is not given yet: titles only.
class TModeloSoTitulos : public TModeloItensBase {
public:
    TModeloSoTitulos(const QStringList &titulos, QObject *parent) : TModeloItensBase(parent), m_titulos(titulos) {}
    bool Inalterado(int) const override { return false; }
    bool PodeMarcar(int) const override { return true; }

protected:
    QString Texto(int, int) const override { return QString(); }
    QString Titulo(int coluna) const override { return m_titulos.value(coluna); }
    int Colunas() const override { return static_cast<int>(m_titulos.size()); }
    void RemoveRegistro(int) override {}
    void LimpaRegistros() override {}

private:
    QStringList m_titulos;
};
} // namespace

void TArvoreItens::DefineTitulos(const QStringList &titulos)
{
    m_titulos = titulos;
    // Titles replace the model only while there is none or it holds titles alone. A model with
    // records stays, with its own titles.
    if (!m_modelo || dynamic_cast<TModeloSoTitulos *>(m_modelo))
        DefineModelo(new TModeloSoTitulos(titulos, this));
}

// Takes ownership of the model, and accepts nullptr to leave the tree without one. The pointer to
// the former model is no longer valid after the call.
void TArvoreItens::DefineModelo(TModeloItensBase *modelo)
{
    if (m_modelo == modelo)
        return;
    TModeloItensBase *antigo = m_modelo;
    m_modelo = modelo;
    if (m_modelo) {
        m_modelo->setParent(this);
        connect(m_modelo, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &de, const QModelIndex &, const QList<int> &papeis) {
                    if (papeis.contains(Qt::CheckStateRole))
                        emit Checked(de.row());
                });
    }
    // The view moves to the new model before the old one is deleted, so it does not hold a
    // destroyed model in between.
    setModel(m_modelo);
    delete antigo;
}

void TArvoreItens::DefineMarcado(int no, bool marcado)
{
    if (m_modelo)
        m_modelo->DefineMarcado(no, marcado);
}

void TArvoreItens::Clear()
{
    if (m_modelo)
        m_modelo->Limpa();
}

void TArvoreItens::BeginUpdate()
{
    // Calls can be nested: only the first turns painting off and only the matching last EndUpdate
    // turns it on again. An EndUpdate too many is ignored.
    if (m_atualizacoes++ == 0)
        setUpdatesEnabled(false);
}

void TArvoreItens::EndUpdate()
{
    if (m_atualizacoes > 0 && --m_atualizacoes == 0)
        setUpdatesEnabled(true);
}

// With nodes 2 and 5 marked it returns 5 and sets Quantidade to 2. With no mark, or a view that is
// not such a tree, it gives NoNenhum and 0.
int UltimoNoMarcado(const QTreeView *vista, int &Quantidade)
{
    Quantidade = 0;
    int ultimo = NoNenhum;
    const TArvoreItens *arvore = ArvoreItens(vista);
    if (!arvore)
        return ultimo;
    for (int no = 0; no < arvore->RootNodeCount(); ++no) {
        if (!arvore->Marcado(no))
            continue;
        ++Quantidade;
        ultimo = no;
    }
    return ultimo;
}

bool ExcluiNosMarcados(QTreeView *vista)
{
    TArvoreItens *arvore = ArvoreItens(vista);
    if (!arvore || !arvore->Modelo() || arvore->RootNodeCount() == 0)
        return false;
    // The marks are collected before anything is removed, as each removal shifts the rows below.
    // True means that the tree had nodes, even if none was marked.
    QList<int> marcados;
    for (int no = 0; no < arvore->RootNodeCount(); ++no)
        if (arvore->Marcado(no))
            marcados.append(no);
    arvore->BeginUpdate();
    arvore->Modelo()->RemoveNos(marcados);
    arvore->EndUpdate();
    return true;
}

// Each call does one half of the blink. With Tag 0 the texts stay blank and Tag becomes 1; with
// any other value the text comes back and Tag returns to 0. The caller has to keep Tag between
// calls.
void PiscaBotoes(const QList<QAbstractButton *> &botoes, int &Tag)
{
    for (QAbstractButton *b : botoes)
        if (b)
            b->setText(QString());
    if (Tag == 0) {
        Tag = 1;
        return;
    }
    for (QAbstractButton *b : botoes)
        if (b)
            b->setText(QStringLiteral("Confirmar Alteração"));
    Tag = 0;
}

void LarguraColunas(QTreeView *arvore, const QList<int> &larguras, bool semZero)
{
    QHeaderView *cabecalho = arvore->header();
    // The skin's face and margins of the titles count.
    cabecalho->ensurePolished();
    const QFontMetrics fm(cabecalho->font());
    const int margem = 2 * cabecalho->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cabecalho)
                       + 2 * fm.averageCharWidth();
    for (int i = 0; i < larguras.size(); ++i) {
        int largura = larguras[i];
        if (largura <= 0 && semZero)
            continue;
        // The given width is a minimum: 50 becomes 70 if the title with its margin needs 64 and
        // the header asks for 70. A zero, when not skipped by semZero, is passed on as it is.
        if (largura > 0 && arvore->model() && i < arvore->model()->columnCount()) {
            const QString titulo = arvore->model()->headerData(i, Qt::Horizontal).toString();
            largura = std::max({largura, fm.horizontalAdvance(titulo) + margem, cabecalho->sectionSizeHint(i)});
        }
        arvore->setColumnWidth(i, largura);
    }
}
