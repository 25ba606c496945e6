// A small in-memory dataset of text fields, in the role the system gives its
// client datasets: fields declared with a width, records appended through an
// edit buffer (append, set a field by name, post or cancel), a filter and an
// index on one field, and a table model over what the filter and the index
// leave, so that a grid shows it directly.
//
// A closed dataset shows no row; opening keeps its records. A text set into
// a field is cut at the field's width (width 0: no limit).
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

// The dataset's own error (a field that does not exist, a record set while
// none is being edited): the error class that callers may catch and go on.
class EDataSetError : public std::runtime_error {
public:
    explicit EDataSetError(const QString &mensagem);
    QString Mensagem() const { return QString::fromUtf8(what()); }
};

struct TCampoMem {
    QString nome;
    int tamanho = 0;   // characters; 0 for no limit
    QString titulo;    // the grid's column title; the name when empty
};

class MemDataSet : public QAbstractTableModel {
public:
    explicit MemDataSet(QObject *parent = nullptr);

    // --- structure and state ---
    void DefineCampos(const QList<TCampoMem> &campos);
    const QList<TCampoMem> &Campos() const { return m_campos; }
    int IndiceCampo(const QString &nome) const;    // case-blind; -1 when absent
    void Open();
    void Close();
    bool Active() const { return m_ativo; }
    // Removes every record; the dataset stays as open as it was.
    void EmptyDataSet();

    // --- appending ---
    void Append();
    // EDataSetError when no record is being appended or the field is absent.
    void SetTexto(const QString &campo, const QString &texto);
    void Post();
    void Cancel();

    // --- filter and index ---
    enum class TComparacao { Igual, Contem, UmDe };
    // Rows whose field equals the value, contains it (letter case ignored),
    // or equals one of the values. EDataSetError for an absent field.
    void DefineFiltro(const QString &campo, TComparacao comparacao, const QStringList &valores);
    void RemoveFiltro();
    // Filtering on or off; the filter set stays while off.
    void SetFiltered(bool ligado);
    bool Filtered() const { return m_filtrado; }
    // Ascending on the field; empty for the order of appending.
    void SetIndexFieldName(const QString &campo);
    QString IndexFieldName() const { return m_indice; }

    // --- reading what is shown ---
    int RecordCount() const { return int(m_visiveis.size()); } // 0 when closed
    QString Texto(int linha, const QString &campo) const;      // row of the view
    QStringList Valores(const QString &campo) const;           // of every shown row
    int TotalRegistros() const { return int(m_linhas.size()); }

    // The column whose title the grid shows in bold (-1: none).
    void DefineTituloNegrito(int coluna);

    // --- the table model ---
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    bool Aceita(const QStringList &linha) const;
    void Refaz();

    QList<TCampoMem> m_campos;
    QList<QStringList> m_linhas;
    QList<int> m_visiveis;
    bool m_ativo = false;
    bool m_editando = false;
    QStringList m_buffer;
    bool m_filtrado = false;
    int m_campoFiltro = -1;
    TComparacao m_comparacao = TComparacao::Igual;
    QStringList m_valoresFiltro;
    QString m_indice;
    int m_negrito = -1;
};
