/*
 * Keeps records as rows of text and maintains m_visiveis, the list of row numbers that says which
 * records are shown and in what order. Opening, closing, posting, filtering and indexing change
 * their own state and then call Refaz, which rebuilds that list inside a model reset so that
 * attached views refresh. The reading methods and the table model go through m_visiveis, so a row
 * number given to them is a position in the view. DefineCampos comes first, since it drops the
 * records and fixes the order of the texts in each row.
 */
#include "MemDataSet.h"

#include <QFont>

#include <algorithm>

EDataSetError::EDataSetError(const QString &mensagem) : std::runtime_error(mensagem.toStdString()) {}

namespace {

// The fixed-width files pad their fields with blanks: the blanks after the
// text are no part of what a filter compares.
QStringView SemBrancosFinais(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return QStringView(s).left(n);
}

} // namespace

MemDataSet::MemDataSet(QObject *parent) : QAbstractTableModel(parent) {}

// The records, the filter field, the index and the bold title refer to the old fields by position
// or name, so they go with them. The open state and the filtering switch stay as they were.
void MemDataSet::DefineCampos(const QList<TCampoMem> &campos)
{
    beginResetModel();
    m_campos = campos;
    m_linhas.clear();
    m_visiveis.clear();
    m_campoFiltro = -1;
    m_indice.clear();
    m_negrito = -1;
    endResetModel();
}

int MemDataSet::IndiceCampo(const QString &nome) const
{
    for (int i = 0; i < m_campos.size(); ++i)
        if (m_campos[i].nome.compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void MemDataSet::Open()
{
    if (m_ativo)
        return;
    m_ativo = true;
    Refaz();
}

void MemDataSet::Close()
{
    m_editando = false;
    if (!m_ativo)
        return;
    m_ativo = false;
    Refaz();
}

void MemDataSet::EmptyDataSet()
{
    m_editando = false;
    m_linhas.clear();
    Refaz();
}

void MemDataSet::Append()
{
    if (!m_ativo)
        throw EDataSetError(QStringLiteral("Conjunto de dados fechado"));
    // One empty text per field lets SetTexto assign by position, and a field never set is posted
    // as empty. A record left unposted by an earlier Append is discarded here.
    m_buffer = QStringList();
    for (int i = 0; i < m_campos.size(); ++i)
        m_buffer << QString();
    m_editando = true;
}

void MemDataSet::SetTexto(const QString &campo, const QString &texto)
{
    if (!m_editando)
        throw EDataSetError(QStringLiteral("Conjunto de dados fora do modo de edição"));
    const int i = IndiceCampo(campo);
    if (i < 0)
        throw EDataSetError(QStringLiteral("Campo '%1' não encontrado").arg(campo));
    // The cut is silent: with a width of 3, ABCD is kept as ABC.
    const int tamanho = m_campos[i].tamanho;
    m_buffer[i] = tamanho > 0 ? texto.left(tamanho) : texto;
}

void MemDataSet::Post()
{
    if (!m_editando)
        throw EDataSetError(QStringLiteral("Conjunto de dados fora do modo de edição"));
    m_editando = false;
    m_linhas << m_buffer;
    m_buffer.clear();
    Refaz();
}

void MemDataSet::Cancel()
{
    m_editando = false;
    m_buffer.clear();
}

void MemDataSet::DefineFiltro(const QString &campo, TComparacao comparacao, const QStringList &valores)
{
    const int i = IndiceCampo(campo);
    if (i < 0)
        throw EDataSetError(QStringLiteral("Campo '%1' não encontrado").arg(campo));
    // Storing a filter does not switch it on; rows are left out once SetFiltered(true) has been
    // called.
    m_campoFiltro = i;
    m_comparacao = comparacao;
    m_valoresFiltro = valores;
    Refaz();
}

void MemDataSet::RemoveFiltro()
{
    m_campoFiltro = -1;
    m_valoresFiltro.clear();
    // The switch goes off as well, so a filter defined later needs SetFiltered(true) again.
    m_filtrado = false;
    Refaz();
}

void MemDataSet::SetFiltered(bool ligado)
{
    m_filtrado = ligado;
    Refaz();
}

void MemDataSet::SetIndexFieldName(const QString &campo)
{
    if (!campo.isEmpty() && IndiceCampo(campo) < 0)
        throw EDataSetError(QStringLiteral("Campo '%1' não encontrado").arg(campo));
    m_indice = campo;
    Refaz();
}

bool MemDataSet::Aceita(const QStringList &linha) const
{
    if (!m_filtrado || m_campoFiltro < 0)
        return true;
    // Blanks at the end are ignored, so a padded "AB  " equals "AB". With an empty list of values
    // none of the three comparisons accepts a row.
    const QStringView valor = SemBrancosFinais(linha[m_campoFiltro]);
    switch (m_comparacao) {
    case TComparacao::Igual:
        return !m_valoresFiltro.isEmpty() && valor == SemBrancosFinais(m_valoresFiltro.first());
    case TComparacao::Contem:
        return !m_valoresFiltro.isEmpty() && valor.contains(m_valoresFiltro.first(), Qt::CaseInsensitive);
    case TComparacao::UmDe:
        for (const QString &v : m_valoresFiltro)
            if (valor == SemBrancosFinais(v))
                return true;
        return false;
    }
    return true;
}

void MemDataSet::Refaz()
{
    // The views must hear of the reset before m_visiveis changes, or they would hold indexes to
    // rows that are gone.
    beginResetModel();
    m_visiveis.clear();
    if (m_ativo) {
        for (int i = 0; i < m_linhas.size(); ++i)
            if (Aceita(m_linhas[i]))
                m_visiveis << i;
        // m_visiveis is filled in the order of appending and the sort is stable, so records with
        // equal keys keep that order. Keys compare as text: "10" comes before "9".
        const int campo = m_indice.isEmpty() ? -1 : IndiceCampo(m_indice);
        if (campo >= 0)
            std::stable_sort(m_visiveis.begin(), m_visiveis.end(),
                             [&](int a, int b) { return m_linhas[a][campo] < m_linhas[b][campo]; });
    }
    endResetModel();
}

QString MemDataSet::Texto(int linha, const QString &campo) const
{
    // The field is checked before the row, so a wrong name throws even on an empty view, while a
    // row out of range just reads as empty.
    const int c = IndiceCampo(campo);
    if (c < 0)
        throw EDataSetError(QStringLiteral("Campo '%1' não encontrado").arg(campo));
    if (linha < 0 || linha >= m_visiveis.size())
        return {};
    return m_linhas[m_visiveis[linha]][c];
}

QStringList MemDataSet::Valores(const QString &campo) const
{
    QStringList lista;
    for (int i = 0; i < m_visiveis.size(); ++i)
        lista << Texto(i, campo);
    return lista;
}

void MemDataSet::DefineTituloNegrito(int coluna)
{
    m_negrito = coluna;
    // The whole header is announced because the column that was bold before must be redrawn too.
    if (!m_campos.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, int(m_campos.size()) - 1);
}

int MemDataSet::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children, so a valid parent gives 0.
    return parent.isValid() ? 0 : int(m_visiveis.size());
}

int MemDataSet::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_campos.size());
}

QVariant MemDataSet::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole || index.row() >= m_visiveis.size()
        || index.column() >= m_campos.size())
        return {};
    return m_linhas[m_visiveis[index.row()]][index.column()];
}

QVariant MemDataSet::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_campos.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_campos[section].titulo.isEmpty() ? m_campos[section].nome : m_campos[section].titulo;
    if (role == Qt::FontRole) {
        QFont f;
        f.setBold(section == m_negrito);
        return f;
    }
    return {};
}
