// Lays out the pages of the establishment editor: each page holds entry
// panels of label and control pairs in a grid, group boxes inside them and
// item lists (a tree with its column titles and its buttons below it).
// Every control gets its component name as object name.
#pragma once

#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;
class QVBoxLayout;
class QWidget;
class TCheckGroup;
class TRadioGroup;

class TMontadorPagina {
public:
    // The page gets a scrolling column of panels.
    explicit TMontadorPagina(QWidget *pagina, int colunas = 2);

    // A new editing panel (controls that follow go into it).
    QWidget *Painel(const char *nome);
    // A framed group inside the current panel (or the page); FimGrupo goes
    // back to the panel.
    QGroupBox *Grupo(const char *nome, const QString &titulo);
    QWidget *Area(const char *nome);
    void FimGrupo();
    // Leaves the current panel: what follows goes straight onto the page.
    void FimPainel();

    QLineEdit *Edit(const char *nome, const QString &rotulo);
    QComboBox *Combo(const char *nome, const QString &rotulo);
    QPushButton *Botao(const char *nome, const QString &texto);
    TRadioGroup *Radio(const char *nome, const QString &titulo, const QStringList &itens, int colunas = 1);
    TCheckGroup *Checks(const char *nome, const QString &titulo, const QStringList &itens, int colunas = 2);
    QCheckBox *Caixa(const char *nome, const QString &texto);
    QLabel *Rotulo(const char *nome, const QString &texto = QString());
    // An item list: the tree with its column titles, then a row with the
    // buttons that exist (empty names are skipped).
    QTreeView *Arvore(const char *nome, const QStringList &colunas, const char *incluir = nullptr,
                      const char *alterar = nullptr, const char *excluir = nullptr);
    // The buttons the last Arvore created, in the order Incluir, Alterar,
    // Excluir seleção (null where the list has none).
    QPushButton *BotaoIncluir() const { return m_incluir; }
    QPushButton *BotaoAlterar() const { return m_alterar; }
    QPushButton *BotaoExcluir() const { return m_excluir; }
    void Fim();

private:
    void Coloca(QLabel *rotulo, QWidget *controle, bool junto = false);
    void Largo(QWidget *controle);
    QWidget *Atual() const;
    QGridLayout *GradeAtual();

    QWidget *m_conteudo = nullptr;
    QVBoxLayout *m_coluna = nullptr;
    QWidget *m_painel = nullptr;
    QGridLayout *m_gradePainel = nullptr;
    QWidget *m_grupo = nullptr;
    QGridLayout *m_gradeGrupo = nullptr;
    QGridLayout *m_gradePagina = nullptr;
    QWidget *m_paginaArea = nullptr;
    int m_colunas;
    // Position in the panel (or page) grid, and in the group's while one is
    // open.
    int m_pos = 0;
    int m_posGrupo = 0;
    int &Pos() { return m_grupo ? m_posGrupo : m_pos; }
    // The cell of the last control: a Pesquisar button joins it.
    QHBoxLayout *m_celula = nullptr;
    QPushButton *m_incluir = nullptr, *m_alterar = nullptr, *m_excluir = nullptr;
};

class QTabWidget;
// Puts a page control filling its page.
void ColocaPaginas(QWidget *pagina, QTabWidget *paginas);
