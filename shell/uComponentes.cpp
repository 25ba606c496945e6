#include "uComponentes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QHeaderView>
#include <QRadioButton>
#include <QValidator>

// ---- TRadioGroup -------------------------------------------------------------

TRadioGroup::TRadioGroup(QWidget *parent) : QGroupBox(parent)
{
    m_grupo = new QButtonGroup(this);
    m_grupo->setExclusive(true);
    m_layout = new QGridLayout(this);
    connect(m_grupo, &QButtonGroup::idClicked, this, [this](int id) { emit Click(id); });
}

TRadioGroup::TRadioGroup(const QString &caption, const QStringList &items, QWidget *parent)
    : TRadioGroup(parent)
{
    setTitle(caption);
    DefineItens(items);
}

void TRadioGroup::DefineItens(const QStringList &items)
{
    m_itens = items;
    Monta();
}

void TRadioGroup::DefineColunas(int colunas)
{
    m_colunas = qMax(1, colunas);
    Monta();
}

void TRadioGroup::Monta()
{
    const int escolhido = ItemIndex();
    for (QRadioButton *b : std::as_const(m_botoes)) {
        m_grupo->removeButton(b);
        delete b;
    }
    m_botoes.clear();
    // Items run down the first column, then the next, as the rows allow.
    const int linhas = (int(m_itens.size()) + m_colunas - 1) / m_colunas;
    for (int i = 0; i < m_itens.size(); ++i) {
        auto *b = new QRadioButton(m_itens.at(i), this);
        b->setObjectName(objectName() + QStringLiteral("_%1").arg(i));
        m_grupo->addButton(b, i);
        m_layout->addWidget(b, linhas ? i % linhas : 0, linhas ? i / linhas : 0);
        m_botoes << b;
    }
    DefineItemIndex(escolhido);
}

int TRadioGroup::ItemIndex() const
{
    return m_grupo ? m_grupo->checkedId() : -1;
}

void TRadioGroup::DefineItemIndex(int indice)
{
    if (indice >= 0 && indice < m_botoes.size()) {
        m_botoes.at(indice)->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked: lift the rule to clear.
    m_grupo->setExclusive(false);
    for (QRadioButton *b : std::as_const(m_botoes))
        b->setChecked(false);
    m_grupo->setExclusive(true);
}

QRadioButton *TRadioGroup::Botao(int indice) const
{
    return indice >= 0 && indice < m_botoes.size() ? m_botoes.at(indice) : nullptr;
}

// ---- TCheckGroup -------------------------------------------------------------

TCheckGroup::TCheckGroup(QWidget *parent) : QGroupBox(parent)
{
    m_layout = new QGridLayout(this);
}

TCheckGroup::TCheckGroup(const QString &caption, const QStringList &items, QWidget *parent)
    : TCheckGroup(parent)
{
    setTitle(caption);
    DefineItens(items);
}

void TCheckGroup::DefineItens(const QStringList &items)
{
    m_itens = items;
    Monta();
}

void TCheckGroup::DefineColunas(int colunas)
{
    m_colunas = qMax(1, colunas);
    Monta();
}

void TCheckGroup::Monta()
{
    qDeleteAll(m_caixas);
    m_caixas.clear();
    const int linhas = (int(m_itens.size()) + m_colunas - 1) / m_colunas;
    for (int i = 0; i < m_itens.size(); ++i) {
        auto *c = new QCheckBox(m_itens.at(i), this);
        c->setObjectName(objectName() + QStringLiteral("_%1").arg(i));
        m_layout->addWidget(c, linhas ? i % linhas : 0, linhas ? i / linhas : 0);
        m_caixas << c;
    }
}

bool TCheckGroup::Checked(int indice) const
{
    return indice >= 0 && indice < m_caixas.size() && m_caixas.at(indice)->isChecked();
}

void TCheckGroup::DefineChecked(int indice, bool marcado)
{
    if (indice >= 0 && indice < m_caixas.size())
        m_caixas.at(indice)->setChecked(marcado);
}

QCheckBox *TCheckGroup::Caixa(int indice) const
{
    return indice >= 0 && indice < m_caixas.size() ? m_caixas.at(indice) : nullptr;
}

// ---- TStringGrid -------------------------------------------------------------

TStringGrid::TStringGrid(QWidget *parent) : TStringGrid(5, 5, parent) {}

TStringGrid::TStringGrid(int colunas, int linhas, QWidget *parent) : QTableWidget(linhas, colunas, parent)
{
    // The title rows are rows of the grid itself, as the cells address them.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    MarcaFixas();
}

void TStringGrid::DefineFixedRows(int linhas)
{
    m_fixas = qMax(0, linhas);
    MarcaFixas();
}

void TStringGrid::DefineRowCount(int linhas)
{
    setRowCount(qMax(0, linhas));
    MarcaFixas();
}

void TStringGrid::DefineColCount(int colunas)
{
    setColumnCount(qMax(0, colunas));
    MarcaFixas();
}

QString TStringGrid::Cells(int coluna, int linha) const
{
    const QTableWidgetItem *it = item(linha, coluna);
    return it ? it->text() : QString();
}

void TStringGrid::DefineCells(int coluna, int linha, const QString &texto)
{
    if (linha < 0 || coluna < 0 || linha >= rowCount() || coluna >= columnCount())
        return;
    QTableWidgetItem *it = item(linha, coluna);
    if (!it) {
        it = new QTableWidgetItem;
        setItem(linha, coluna, it);
    }
    it->setText(texto);
    if (linha < m_fixas)
        MarcaFixas();
}

void TStringGrid::MarcaFixas()
{
    for (int l = 0; l < qMin(m_fixas, rowCount()); ++l)
        for (int c = 0; c < columnCount(); ++c) {
            QTableWidgetItem *it = item(l, c);
            if (!it) {
                it = new QTableWidgetItem;
                setItem(l, c, it);
            }
            it->setFlags(Qt::ItemIsEnabled);
            QFont f = it->font();
            f.setBold(true);
            it->setFont(f);
        }
}

// ---- Upper-case edits --------------------------------------------------------

namespace {

class TValidadorMaiusculas : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &texto, int &) const override
    {
        texto = texto.toUpper();
        return Acceptable;
    }
};

} // namespace

void DefineMaiusculas(QLineEdit *edit)
{
    if (edit)
        edit->setValidator(new TValidadorMaiusculas(edit));
}
