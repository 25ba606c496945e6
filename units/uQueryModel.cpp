#include "uQueryModel.h"

QueryModel::QueryModel(db::Query *query, QObject *parent) : QAbstractTableModel(parent), m_query(query)
{
}

void QueryModel::clear()
{
    beginResetModel();
    m_query = nullptr;
    m_sql.clear();
    m_fields.clear();
    m_rows.clear();
    m_done = true;
    mapColumns();
    endResetModel();
}

void QueryModel::setColumns(const QList<Column> &columns)
{
    beginResetModel();
    m_columns = columns;
    mapColumns();
    endResetModel();
}

void QueryModel::mapColumns()
{
    m_map.clear();
    for (const Column &c : m_columns)
        m_map << fieldIndex(c.field);
}

int QueryModel::sourceColumn(int column) const
{
    if (m_columns.isEmpty())
        return column >= 0 && column < m_fields.size() ? column : -1;
    return column >= 0 && column < m_map.size() ? m_map[column] : -1;
}

void QueryModel::setQuery(db::Query *query)
{
    beginResetModel();
    m_query = query;
    m_fields.clear();
    m_rows.clear();
    m_sql.clear();
    m_done = true;
    if (m_query && m_query->isOpen()) {
        m_sql = m_query->sql();
        const int n = m_query->fieldCount();
        m_fields.reserve(n);
        for (int i = 0; i < n; ++i)
            m_fields << m_query->fieldName(i);
        m_done = false;
    }
    mapColumns();
    endResetModel();
    if (canFetchMore())
        fetchMore();
}

bool QueryModel::cursorUsable() const
{
    // A cursor closed by the end of its transaction, or re-opened on another
    // statement by another routine, is no longer this list's.
    return m_query && m_query->isOpen() && !m_query->eof() && m_query->sql() == m_sql;
}

int QueryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int QueryModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_columns.isEmpty() ? int(m_fields.size()) : int(m_columns.size());
}

QVariant QueryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return value(index.row(), sourceColumn(index.column()));
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal) {
        if (!m_columns.isEmpty())
            return section >= 0 && section < m_columns.size() ? QVariant(m_columns[section].title) : QVariant();
        return section >= 0 && section < m_fields.size() ? QVariant(m_fields[section]) : QVariant();
    }
    return section + 1;
}

Qt::ItemFlags QueryModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

bool QueryModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_done && cursorUsable();
}

void QueryModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid())
        return;
    fetchRows(kChunk);
}

void QueryModel::fetchRows(int limit)
{
    if (m_done)
        return;
    if (!cursorUsable()) {
        m_done = true;
        return;
    }
    const int n = int(m_fields.size());
    QList<QList<QVariant>> lote;
    if (limit > 0)
        lote.reserve(limit);
    while ((limit < 0 || lote.size() < limit) && !m_query->eof()) {
        QList<QVariant> linha;
        linha.reserve(n);
        for (int i = 0; i < n; ++i)
            linha.append(m_query->value(i));
        lote.append(std::move(linha));
        m_query->next();
    }
    if (m_query->eof())
        m_done = true;
    if (lote.isEmpty())
        return;
    const int primeiro = int(m_rows.size());
    beginInsertRows(QModelIndex(), primeiro, primeiro + int(lote.size()) - 1);
    m_rows.append(std::move(lote));
    endInsertRows();
}

void QueryModel::fetchAll()
{
    fetchRows(-1);
}

int QueryModel::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant QueryModel::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_fields.size())
        return {};
    return m_rows[row][column];
}

QVariant QueryModel::value(int row, const QString &name) const
{
    return value(row, fieldIndex(name));
}
