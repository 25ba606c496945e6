// A read-only table model over an open query of the db/ layer, for the grids
// of lists that can hold many rows (the lookup dialog's selection lists).
// The headers are the result columns' aliases; rows are fetched from the
// cursor in chunks as the view asks for them and kept, so that a view can
// scroll back without the cursor. When the query is closed under it (the
// next restart of the read ends the transaction and closes the cursor) or
// given another statement, the model stops fetching and keeps the rows it
// has.
//
// A grid may lay its own columns over the list (each a field found by name
// without regard to case, with its title); without them the grid shows the
// query's columns as they come, titled by their aliases. The layout belongs
// to the grid and stays when the model is given the next query.
#pragma once

#include "FbDatabase.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kChunk = 256;

    explicit QueryModel(db::Query *query = nullptr, QObject *parent = nullptr);

    // One column the grid shows: a field of the query and its title.
    struct Column {
        QString field;
        QString title;
    };

    // Binds the model to the query (nullptr: unbound) and takes it as it
    // stands now: its columns and, when it is open, its first chunk of rows.
    void setQuery(db::Query *query);
    db::Query *query() const { return m_query; }
    // Drops the rows and columns and unbinds the query (the grid's column
    // layout stays).
    void clear();
    // The grid's columns; an empty list shows the query's own columns. A
    // field the query lacks shows an empty column.
    void setColumns(const QList<Column> &columns);
    const QList<Column> &columns() const { return m_columns; }
    // The field of the query that a shown column reads; -1 when none.
    int sourceColumn(int column) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool canFetchMore(const QModelIndex &parent = QModelIndex()) const override;
    void fetchMore(const QModelIndex &parent = QModelIndex()) override;

    // The result columns' aliases, as the server gives them.
    QStringList fieldNames() const { return m_fields; }
    // The column of that alias (without regard to case); -1 when absent.
    int fieldIndex(const QString &name) const;
    // A value of a fetched row; invalid for a null, an unknown column or a
    // row not fetched.
    QVariant value(int row, int column) const;
    QVariant value(int row, const QString &name) const;
    // Fetches every remaining row, handed to the views in one insertion.
    void fetchAll();

private:
    bool cursorUsable() const;
    // Reads up to `limit` rows from the cursor (all when negative) and
    // appends them.
    void fetchRows(int limit);
    void mapColumns();

    db::Query *m_query = nullptr;
    QString m_sql;           // the statement the rows come from
    QStringList m_fields;
    QList<QList<QVariant>> m_rows;
    bool m_done = true;
    QList<Column> m_columns;
    QList<int> m_map;        // shown column -> field of the query

};
