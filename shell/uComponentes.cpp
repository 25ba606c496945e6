/*
 * Supplies the form controls the editors share: groups of radio buttons or check boxes, a text
 * grid whose title rows are ordinary rows, and helpers for upper-case and masked edits. The groups
 * rebuild their buttons whenever the items or columns change, so pointers to single buttons do not
 * outlive such a change. The grid marks its title rows again after each change of size. The edit
 * helpers attach an object owned by the edit itself, which therefore lives as long as the edit
 * does.
 */
#include "uComponentes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QRadioButton>
#include <QValidator>

// ---- TRadioGroup -------------------------------------------------------------

TRadioGroup::TRadioGroup(QWidget *parent) : QGroupBox(parent)
{
    m_grupo = new QButtonGroup(this);
    m_grupo->setExclusive(true);
    m_layout = new QGridLayout(this);
    // idClicked answers to clicks only, so Click is not raised when DefineItemIndex changes the
    // choice.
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
    // At least one column, because Monta divides by this number.
    m_colunas = qMax(1, colunas);
    Monta();
}

// Deletes and recreates every button, carrying the choice over by position, not by text.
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
    // The row count is rounded up: 5 items in 2 columns give (5 + 2 - 1) / 2 = 3 rows, so item 3
    // lands in row 0 of column 1 and item 4 below it.
    for (int i = 0; i < m_itens.size(); ++i) {
        auto *b = new QRadioButton(m_itens.at(i), this);
        // Uses the object name held at this moment, so the group should be named before its items
        // are set.
        b->setObjectName(objectName() + QStringLiteral("_%1").arg(i));
        // The id equals the position in the list, which is what makes checkedId() serve as the
        // item index.
        m_grupo->addButton(b, i);
        m_layout->addWidget(b, linhas ? i % linhas : 0, linhas ? i / linhas : 0);
        m_botoes << b;
    }
    // If the new list is too short for the old choice, or there was none, this leaves every button
    // unchecked.
    DefineItemIndex(escolhido);
}

int TRadioGroup::ItemIndex() const
{
    return m_grupo ? m_grupo->checkedId() : -1;
}

// An index outside the list, such as -1, clears the choice.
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

// Lays the boxes out as the radio group does, but the new ones start unchecked: marks are not
// carried over.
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

// An index out of range reads as unchecked.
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

// Columns come first here and in Cells, while QTableWidget takes rows first; hence the swapped
// arguments.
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
    // New rows start without items, so title rows that only now exist still have to be marked:
    // with 2 fixed rows on a 1-row grid, the second is marked once the grid grows.
    setRowCount(qMax(0, linhas));
    MarcaFixas();
}

void TStringGrid::DefineColCount(int colunas)
{
    setColumnCount(qMax(0, colunas));
    MarcaFixas();
}

// A cell never written and one outside the grid both read as empty text.
QString TStringGrid::Cells(int coluna, int linha) const
{
    const QTableWidgetItem *it = item(linha, coluna);
    return it ? it->text() : QString();
}

void TStringGrid::DefineCells(int coluna, int linha, const QString &texto)
{
    // Writes outside the grid are dropped; the grid does not grow to fit them.
    if (linha < 0 || coluna < 0 || linha >= rowCount() || coluna >= columnCount())
        return;
    QTableWidgetItem *it = item(linha, coluna);
    if (!it) {
        it = new QTableWidgetItem;
        setItem(linha, coluna, it);
    }
    it->setText(texto);
    // An item just created is editable and in normal type, so a title cell has to be marked again.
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
            // Enabled alone: title cells can be neither selected nor edited.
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
    // Qt passes the text by reference and takes back the changed version, so lower-case input
    // turns upper case as it is typed. Nothing is ever rejected.
    State validate(QString &texto, int &) const override
    {
        texto = texto.toUpper();
        return Acceptable;
    }
};

} // namespace

void DefineMaiusculas(QLineEdit *edit)
{
    // An edit has a single validator, so this replaces one set earlier. setValidator does not take
    // ownership; the edit as parent does.
    if (edit)
        edit->setValidator(new TValidadorMaiusculas(edit));
}

namespace {

// Marks an edit whose clicks are already watched.
constexpr char kPropriedadeDigitacao[] = "zarvoDigitaDoInicio";

// Watches the clicks on one masked edit.
class TDigitacaoDoInicio : public QObject {
public:
    explicit TDigitacaoDoInicio(QLineEdit *edit) : QObject(edit), m_edit(edit) {}

    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The press has placed the cursor where the mouse fell; a drag has
        // made a selection, which stays as the user made it.
        if (o == m_edit && e->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton && !m_edit->hasSelectedText()) {
            // With "12/__/____" the first blank is at 3: a click at 8 brings the cursor back to 3,
            // while one at 1 stays, so typed digits can still be corrected.
            const int vazia = PrimeiraPosicaoVazia(m_edit);
            if (vazia >= 0 && m_edit->cursorPosition() > vazia)
                m_edit->setCursorPosition(vazia);
        }
        // The event is never consumed, so the edit goes on to handle the release itself.
        return false;
    }

private:
    QLineEdit *m_edit;
};

} // namespace

// Gives the first position still to be typed, or -1 for a null edit, no mask or a full text. For
// "00/00/0000;_" showing "12/__/____" it gives 3, as position 2 is the literal slash.
int PrimeiraPosicaoVazia(const QLineEdit *edit)
{
    const QString mascara = edit ? edit->inputMask() : QString();
    if (mascara.isEmpty())
        return -1;
    // "mask;blank": the blank is the last character after the separator
    // (a blank by default).
    const qsizetype separador = mascara.lastIndexOf(QLatin1Char(';'));
    const QString formato = separador >= 0 ? mascara.left(separador) : mascara;
    const QChar branco = separador >= 0 && separador + 1 < mascara.size() ? mascara.at(separador + 1) : QLatin1Char(' ');
    // The input positions of the mask: its letters of character classes;
    // an escaped character and every other one is a literal, the case
    // switches take no position.
    static const QString kClasses = QStringLiteral("AaNnXx90DdHhBb#");
    // One entry per displayed character, true where the user types, so that it lines up with the
    // text below.
    QList<bool> entrada;
    for (qsizetype i = 0; i < formato.size(); ++i) {
        const QChar c = formato.at(i);
        if (c == QLatin1Char('\\')) {
            // The backslash takes no position of its own and the character after it is a literal,
            // even if it is a class letter: "\0-9" gives two literals and one input.
            ++i;
            entrada << false;
        } else if (c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('!')) {
            continue;
        } else {
            entrada << kClasses.contains(c);
        }
    }
    // The displayed text keeps the blanks and literals; text() would leave the blanks out and
    // shift the positions.
    const QString texto = edit->displayText();
    for (qsizetype i = 0; i < entrada.size() && i < texto.size(); ++i)
        if (entrada.at(i) && texto.at(i) == branco)
            return int(i);
    return -1;
}

void DigitaDoInicio(QLineEdit *edit)
{
    // The property makes repeated calls harmless: a second one adds no further filter.
    if (!edit || edit->property(kPropriedadeDigitacao).toBool())
        return;
    edit->setProperty(kPropriedadeDigitacao, true);
    edit->installEventFilter(new TDigitacaoDoInicio(edit));
}

void DefineMascaraData(QLineEdit *edit)
{
    if (!edit)
        return;
    // The mask admits digits only and "0" does not demand one, so half-typed dates and values such
    // as 99/99/9999 get through; whether the date exists is for the caller to check.
    edit->setInputMask(QStringLiteral("00/00/0000;_"));
    DigitaDoInicio(edit);
}
