/*
 * Keeps the functions of one rights page as groups with children, and shows them to a view with
 * check boxes. Every model index carries a pointer to its node, which no() and indice() translate
 * both ways. Nodes are held by unique_ptr and only ever appended, so their addresses and row
 * numbers stay valid while the lists grow. Clicks arrive through setData and program changes
 * through DefineEstado or MarcaTodos; both end in the same marks, from which Estado works out what
 * is shown.
 */
#include "uCadUsuariosArvore.h"

TModeloAcessos::TModeloAcessos(QObject *parent) : QAbstractItemModel(parent) {}

TModeloAcessos::~TModeloAcessos() = default;

// The row returned is the number AdicionaFilho expects, so children can be added at any later
// time.
int TModeloAcessos::AdicionaGrupo(const TFuncaoAcesso &funcao, bool comCaixa)
{
    const int linha = int(m_grupos.size());
    beginInsertRows(QModelIndex(), linha, linha);
    auto n = std::make_unique<No>();
    n->funcao = funcao;
    n->comCaixa = comCaixa;
    n->linha = linha;
    m_grupos.push_back(std::move(n));
    endInsertRows();
    return linha;
}

void TModeloAcessos::AdicionaFilho(int grupo, const TFuncaoAcesso &funcao)
{
    // An unknown group number is ignored without a sign to the caller.
    if (grupo < 0 || grupo >= int(m_grupos.size()))
        return;
    No *pai = m_grupos[grupo].get();
    const int linha = int(pai->filhos.size());
    beginInsertRows(indice(pai), linha, linha);
    auto n = std::make_unique<No>();
    n->funcao = funcao;
    n->pai = pai;
    n->linha = linha;
    pai->filhos.push_back(std::move(n));
    endInsertRows();
}

TModeloAcessos::No *TModeloAcessos::no(const QModelIndex &i) const
{
    return i.isValid() ? static_cast<No *>(i.internalPointer()) : nullptr;
}

// A null node gives the invalid index, which Qt reads as the root; parent() relies on this for
// groups.
QModelIndex TModeloAcessos::indice(const No *n) const
{
    return n ? createIndex(n->linha, 0, const_cast<No *>(n)) : QModelIndex();
}

// For "Alterar" under 1003000 the sum is 1003000 + 2 = 1003002. A group has no parent, so it gives
// its own code either way, and an invalid index gives 0.
int TModeloAcessos::CodigoNo(const QModelIndex &i, bool somaGrupo) const
{
    const No *n = no(i);
    if (!n)
        return 0;
    if (somaGrupo && n->pai)
        return n->pai->funcao.Codigo + n->funcao.Codigo;
    return n->funcao.Codigo;
}

TFuncaoAcesso TModeloAcessos::Funcao(const QModelIndex &i) const
{
    const No *n = no(i);
    return n ? n->funcao : TFuncaoAcesso();
}

bool TModeloAcessos::TemCaixa(const QModelIndex &i) const
{
    const No *n = no(i);
    return n && n->comCaixa;
}

Qt::CheckState TModeloAcessos::Estado(const QModelIndex &i) const
{
    const No *n = no(i);
    if (!n)
        return Qt::Unchecked;
    // A group's own mark counts only while it has no children; otherwise two of five checked
    // children make it partly checked.
    if (n->filhos.empty())
        return n->marcado ? Qt::Checked : Qt::Unchecked;
    int marcados = 0;
    for (const auto &f : n->filhos)
        marcados += f->marcado ? 1 : 0;
    if (marcados == 0)
        return Qt::Unchecked;
    return marcados == int(n->filhos.size()) ? Qt::Checked : Qt::PartiallyChecked;
}

void TModeloAcessos::DefineEstado(const QModelIndex &i, bool marcado)
{
    No *n = no(i);
    if (!n)
        return;
    // A group's box stands for its children: checking it checks them all.
    n->marcado = marcado;
    for (const auto &f : n->filhos)
        f->marcado = marcado;
    // The children changed along with the group, so the view is told to redraw their boxes too.
    if (!n->filhos.empty())
        emit dataChanged(indice(n->filhos.front().get()), indice(n->filhos.back().get()), {Qt::CheckStateRole});
    emit dataChanged(i, i, {Qt::CheckStateRole});
    // The parent's state is derived from its children, so its box may change with this one.
    if (n->pai) {
        const QModelIndex p = indice(n->pai);
        emit dataChanged(p, p, {Qt::CheckStateRole});
    }
}

// Announced as one reset rather than node by node; an attached tree view collapses its expanded
// nodes in answer.
void TModeloAcessos::MarcaTodos(bool marcado)
{
    beginResetModel();
    for (const auto &g : m_grupos) {
        g->marcado = marcado;
        for (const auto &f : g->filhos)
            f->marcado = marcado;
    }
    endResetModel();
}

QList<QModelIndex> TModeloAcessos::Nos() const
{
    QList<QModelIndex> nos;
    for (const auto &g : m_grupos) {
        nos << indice(g.get());
        for (const auto &f : g->filhos)
            nos << indice(f.get());
    }
    return nos;
}

// Invalid indexes are given for other columns and for rows out of range.
QModelIndex TModeloAcessos::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid())
        return row < int(m_grupos.size()) ? indice(m_grupos[row].get()) : QModelIndex();
    const No *p = no(parent);
    return p && row < int(p->filhos.size()) ? indice(p->filhos[row].get()) : QModelIndex();
}

QModelIndex TModeloAcessos::parent(const QModelIndex &child) const
{
    const No *n = no(child);
    return n ? indice(n->pai) : QModelIndex();
}

int TModeloAcessos::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(m_grupos.size());
    // By Qt's convention only column 0 has children.
    if (parent.column() != 0)
        return 0;
    const No *p = no(parent);
    return p ? int(p->filhos.size()) : 0;
}

int TModeloAcessos::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant TModeloAcessos::data(const QModelIndex &i, int role) const
{
    const No *n = no(i);
    if (!n)
        return {};
    if (role == Qt::DisplayRole)
        return n->funcao.Descricao;
    // Without a box no state is returned, and so the view draws none.
    if (role == Qt::CheckStateRole && n->comCaixa)
        return Estado(i);
    return {};
}

bool TModeloAcessos::setData(const QModelIndex &i, const QVariant &value, int role)
{
    // Refuses edits of text and clicks on groups without a box.
    if (role != Qt::CheckStateRole || !TemCaixa(i))
        return false;
    // A click on a partly checked group checks it whole.
    DefineEstado(i, value.toInt() != Qt::Unchecked);
    return true;
}

Qt::ItemFlags TModeloAcessos::flags(const QModelIndex &i) const
{
    const No *n = no(i);
    if (!n)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (n->comCaixa)
        f |= Qt::ItemIsUserCheckable;
    return f;
}
