// Small controls of the record editors for roles that Qt has no class for:
// the radio group and the check group (a framed set of items chosen by
// index), the string grid (a grid of texts whose first rows are fixed
// titles) and the plain masked edit (an edit with a mask that the editors'
// clear leaves alone, unlike the masked edits of the skin, which are plain
// QLineEdits with an input mask). The base record editor clears and enables
// its controls by these classes.
#pragma once

#include <QGroupBox>
#include <QLineEdit>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTableWidget>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QRadioButton;

// A framed group of exclusive choices; ItemIndex -1 when none is chosen.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(QWidget *parent = nullptr);
    TRadioGroup(const QString &caption, const QStringList &items, QWidget *parent = nullptr);

    void DefineItens(const QStringList &items);
    QStringList Itens() const { return m_itens; }
    int ItemIndex() const;
    // -1 (or any index out of range) leaves no item chosen.
    void DefineItemIndex(int indice);
    // Items laid out in this many columns (1 by default).
    void DefineColunas(int colunas);
    int Colunas() const { return m_colunas; }
    // The button of an item (for tests and focus moves).
    QRadioButton *Botao(int indice) const;

signals:
    // The user chose an item (not sent when the index is set by code).
    void Click(int indice);

private:
    void Monta();
    QStringList m_itens;
    int m_colunas = 1;
    QButtonGroup *m_grupo = nullptr;
    QGridLayout *m_layout = nullptr;
    QList<QRadioButton *> m_botoes;
};

// A framed group of check boxes, each item checked on its own.
class TCheckGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TCheckGroup(QWidget *parent = nullptr);
    TCheckGroup(const QString &caption, const QStringList &items, QWidget *parent = nullptr);

    void DefineItens(const QStringList &items);
    QStringList Itens() const { return m_itens; }
    bool Checked(int indice) const;
    void DefineChecked(int indice, bool marcado);
    void DefineColunas(int colunas);
    QCheckBox *Caixa(int indice) const;

private:
    void Monta();
    QStringList m_itens;
    int m_colunas = 1;
    QGridLayout *m_layout = nullptr;
    QList<QCheckBox *> m_caixas;
};

// A grid of texts, addressed as Cells(column, row). Its first FixedRows rows
// are title rows (not editable, not selectable); the rows below hold data.
class TStringGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TStringGrid(QWidget *parent = nullptr);
    TStringGrid(int colunas, int linhas, QWidget *parent = nullptr);

    int FixedRows() const { return m_fixas; }
    void DefineFixedRows(int linhas);
    int RowCount() const { return rowCount(); }
    void DefineRowCount(int linhas);
    int ColCount() const { return columnCount(); }
    void DefineColCount(int colunas);
    QString Cells(int coluna, int linha) const;
    void DefineCells(int coluna, int linha, const QString &texto);

private:
    void MarcaFixas();
    int m_fixas = 1;
};

// A masked edit is typed from its first empty position: a click that lands
// past what is already typed (the middle of an empty date) puts the cursor
// at the first blank, so that the digits are not lost to the positions
// skipped. A click among the characters typed keeps its place, so that one
// of them can be corrected. Installed once per edit; harmless on an edit
// without a mask.
void DigitaDoInicio(QLineEdit *edit);

// The first blank input position of a masked edit, -1 when it has none (no
// mask, or every position typed).
int PrimeiraPosicaoVazia(const QLineEdit *edit);

// The date of the registry editors: dd/mm/yyyy typed as its eight digits,
// which the mask places around its slashes (an empty mask reads "//"),
// typed from its first empty position.
void DefineMascaraData(QLineEdit *edit);

// The plain masked edit: an edit with an input mask that the editors' clear
// and enable walk leave as it is (the owner keeps it itself).
class TMaskEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TMaskEdit(QWidget *parent = nullptr) : QLineEdit(parent) {}
    TMaskEdit(const QString &mascara, QWidget *parent = nullptr) : QLineEdit(parent)
    {
        setInputMask(mascara);
        DigitaDoInicio(this);
    }
};

// Makes an edit upper case: what is typed or pasted is turned to capitals.
void DefineMaiusculas(QLineEdit *edit);
