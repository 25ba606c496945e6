// The lookup dialog: the one selection dialog of the program. A caller
// prepares it with a lookup code (a function code of the menu or a code of
// its own for reference lists), may set up to three filters, shows it
// modally and, on mrOk, reads the chosen row: its code, its name and the
// result record. The code decides the caption, the search tabs and the grid
// columns; the rows come from the query module's selection list, read from
// the open cursor as the grid scrolls. One instance serves the whole run
// (frmDlgSelVar, created by the main window); closing it only hides it.
#pragma once

#include "uDlgPadrao.h"
#include "uTipos.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QKeyEvent;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTableView;
class QueryModel;

class TfrmDlgSelVar : public TfrmDlgPadrao {
public:
    explicit TfrmDlgSelVar(QWidget *parent = nullptr);
    ~TfrmDlgSelVar() override;

    // Same as PreparaConsultaEx with kind 0 and no extra text.
    bool PreparaConsulta(int codigo);
    // Starts a lookup: stores code, search kind and the extra text handed to
    // every query of the lookup, clears the three filters and the search
    // text and lists the rows; the columns are built when the list has rows.
    // True when it has at least one row; the dialog may be shown either way.
    bool PreparaConsultaEx(int codigo, int tipo, const QString &textoExtra);
    // Sets the three filters, builds the columns and lists again. Called
    // after PreparaConsulta and before showing the dialog.
    void DefineFiltros(const QString &filtro1, const QString &filtro2, const QString &filtro3);
    // CODIGO and NOME of the chosen row (empty when nothing was chosen).
    void CodigoSelecionado(QString &codigo) const;
    void NomeSelecionado(QString &nome) const;
    // The result record of the chosen row, as the lookup code places its
    // further values (Valor1 ... Valor11 are info1 ... info11).
    void PegaSelecao(int codigo, TInfoRl &info);
    // Builds the grid columns of the current code.
    void MontaColunas();
    // Caption and search tabs of the current code, then the list of the
    // current code, kind, extra text and filters into the grid.
    void ExecutaConsulta();
    // The search of the typed text by the active tab.
    void Pesquisa();

    // Events.
    void DBGrid1DblClick();
    void DBGrid1TitleClick(int coluna);
    void btnPesquisarClick();
    void tbCtrlPesquisaTabActive();

    // Components.
    QTableView *DBGrid1 = nullptr;
    QWidget *paPesquisa = nullptr;      // "Pesquisa"
    QTabBar *tbCtrlPesquisa = nullptr;
    QLineEdit *edtPesquisa = nullptr;   // upper case
    QPushButton *btnPesquisar = nullptr; // "Pesquisar"

    // State, readable by callers and tests.
    int CodigoConsulta() const { return m_codigo; }
    int TipoConsulta() const { return m_tipo; }
    QString Filtro1() const { return m_filtro1; }
    QString Filtro2() const { return m_filtro2; }
    QString Filtro3() const { return m_filtro3; }
    // The list shown in the grid (nullptr when the list could not run).
    QueryModel *Lista() const { return m_lista; }

    // One grid column: the field of the list it shows, the expression a
    // click on its title orders by, its title and width.
    struct TColuna {
        QString campo;
        QString ordem;
        QString titulo;
        int largura = 0;
    };
    // The columns of the current code; empty: the list's columns as they come.
    const QList<TColuna> &Colunas() const { return m_colunas; }

protected:
    bool FormKeyDown(QKeyEvent *tecla) override;
    void FormClose() override;
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;

private:
    void FormActivate();
    void FormShow();
    void edtPesquisaKeyDown();
    void MostraLista(QueryModel *lista);
    void AjustaLarguras();
    // Narrows the widest name columns (never below their title; the codes
    // stay whole) until the columns fit `disponivel` pixels.
    void EncaixaColunas(int disponivel);
    // What the dialog needs beside its columns: frames, indicator, the
    // vertical scroll bar and the margins.
    int LarguraAlemDasColunas() const;
    void FechaLista();

    int m_codigo = 0;
    int m_tipo = 0;
    QString m_textoExtra;
    QString m_filtro1, m_filtro2, m_filtro3;
    QString m_codigoSelecionado, m_nomeSelecionado;
    // The chosen row's INFOn values, in the order of n: (n, value).
    QList<QPair<int, QString>> m_valores;
    TInfoRl m_resultado;
    QList<TColuna> m_colunas;
    QueryModel *m_lista = nullptr;
};

extern TfrmDlgSelVar *frmDlgSelVar;
