/*
 * Builds an editor page from a sequence of calls, whose order is the layout. The page is a
 * scrolling column of panels, loose controls and lists, and a group or area sits inside the panel
 * or page area that is open. Each control routine creates its widget, names it and places it in
 * the grid of the innermost open container. The open containers, their grids, the running
 * positions and the last cell are shared state that the closing routines reset. Fim must come
 * last.
 */
#include "uModBasicoMontagem.h"

#include "uArvoreItens.h"
#include "uArvoreItens.h"
#include "uComponentes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

// colunas counts controls per row, not grid columns: each control takes two of those, one for its
// label and one for itself. It must be above zero, since positions are divided by it.
TMontadorPagina::TMontadorPagina(QWidget *pagina, int colunas) : m_colunas(colunas)
{
    auto *externo = new QVBoxLayout(pagina);
    externo->setContentsMargins(0, 0, 0, 0);
    auto *rolagem = new QScrollArea(pagina);
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    externo->addWidget(rolagem);
    m_conteudo = new QWidget(rolagem);
    m_coluna = new QVBoxLayout(m_conteudo);
    m_coluna->setContentsMargins(6, 6, 6, 6);
    // The content already has its layout here. Qt wants it set before the widget is handed to the
    // scroll area, or the content may not show.
    rolagem->setWidget(m_conteudo);
}

// Closes whatever is open and starts a new grid at position 0. The panel stays open until the next
// Painel, a list outside a group, or Fim.
QWidget *TMontadorPagina::Painel(const char *nome)
{
    FimPainel();
    m_painel = new QWidget(m_conteudo);
    m_painel->setObjectName(QString::fromLatin1(nome));
    m_gradePainel = new QGridLayout(m_painel);
    m_gradePainel->setContentsMargins(0, 0, 0, 0);
    m_coluna->addWidget(m_painel);
    m_pos = 0;
    return m_painel;
}

QGroupBox *TMontadorPagina::Grupo(const char *nome, const QString &titulo)
{
    FimGrupo();
    auto *grupo = new QGroupBox(titulo, Atual());
    grupo->setObjectName(QString::fromLatin1(nome));
    // Placed while no group is open, so the box lands in the grid of the panel or page. Only then
    // does it become the current container, with its own grid and count.
    Largo(grupo);
    m_grupo = grupo;
    m_gradeGrupo = new QGridLayout(grupo);
    m_posGrupo = 0;
    m_celula = nullptr;
    return grupo;
}

// Works like Grupo but without frame, title or margins. It also closes an open group, so the two
// never nest.
QWidget *TMontadorPagina::Area(const char *nome)
{
    FimGrupo();
    auto *area = new QWidget(Atual());
    area->setObjectName(QString::fromLatin1(nome));
    Largo(area);
    m_grupo = area;
    m_gradeGrupo = new QGridLayout(area);
    m_gradeGrupo->setContentsMargins(0, 0, 0, 0);
    m_posGrupo = 0;
    m_celula = nullptr;
    return area;
}

// Only forgets the group; the widget stays with its parent. m_pos is kept, so the next control
// follows on below the group in the panel.
void TMontadorPagina::FimGrupo()
{
    if (!m_grupo)
        return;
    m_grupo = nullptr;
    m_gradeGrupo = nullptr;
    m_posGrupo = 0;
    m_celula = nullptr;
}

void TMontadorPagina::FimPainel()
{
    FimGrupo();
    m_painel = nullptr;
    m_gradePainel = nullptr;
    // Dropping the page area too makes later loose controls start a fresh one, below whatever was
    // added to the column meanwhile.
    m_paginaArea = nullptr;
    m_gradePagina = nullptr;
    m_pos = 0;
    m_celula = nullptr;
}

// Innermost first: group, panel, page area, and the bare content when none is open.
QWidget *TMontadorPagina::Atual() const
{
    if (m_grupo)
        return m_grupo;
    if (m_painel)
        return m_painel;
    return m_paginaArea ? m_paginaArea : m_conteudo;
}

QGridLayout *TMontadorPagina::GradeAtual()
{
    if (m_gradeGrupo)
        return m_gradeGrupo;
    if (m_gradePainel)
        return m_gradePainel;
    if (!m_gradePagina) {
        // Controls straight on the page share one grid until the next list.
        m_paginaArea = new QWidget(m_conteudo);
        m_gradePagina = new QGridLayout(m_paginaArea);
        m_gradePagina->setContentsMargins(0, 0, 0, 0);
        m_coluna->addWidget(m_paginaArea);
        m_pos = 0;
    }
    return m_gradePagina;
}

void TMontadorPagina::Coloca(QLabel *rotulo, QWidget *controle, bool junto)
{
    QGridLayout *grade = GradeAtual();
    // A joined control shares the last cell and does not advance the position. With no cell to
    // join, as right after a full-width block, it gets a cell of its own.
    if (junto && m_celula) {
        m_celula->addWidget(controle);
        return;
    }
    int &pos = Pos();
    // With two columns, position 3 gives row 1 and grid column 2: the label goes to column 2 and
    // the control to column 3.
    const int linha = pos / m_colunas;
    const int coluna = (pos % m_colunas) * 2;
    if (rotulo)
        grade->addWidget(rotulo, linha, coluna);
    // Even a single control gets a row layout, so that a button can join it later. The stretch of
    // 1 lets the control, not the button, take the spare width.
    m_celula = new QHBoxLayout;
    m_celula->setSpacing(4);
    m_celula->addWidget(controle, 1);
    grade->addLayout(m_celula, linha, coluna + 1);
    ++pos;
}

void TMontadorPagina::Largo(QWidget *controle)
{
    QGridLayout *grade = GradeAtual();
    int &pos = Pos();
    // Moves to the start of a row if the current one is partly filled. With two columns, position
    // 3 becomes 4, the block fills row 2 across four grid columns, and the next position is 6.
    if (pos % m_colunas)
        pos += m_colunas - pos % m_colunas;
    grade->addWidget(controle, pos / m_colunas, 0, 1, m_colunas * 2);
    pos += m_colunas;
    // Keeps a following button from joining a cell above this block.
    m_celula = nullptr;
}

QLineEdit *TMontadorPagina::Edit(const char *nome, const QString &rotulo)
{
    // Called for its side effect: on a bare page it creates the page area, which Atual then
    // returns as the parent. The other control routines do the same.
    GradeAtual();
    auto *edit = new QLineEdit(Atual());
    edit->setObjectName(QString::fromLatin1(nome));
    Coloca(new QLabel(rotulo, Atual()), edit);
    return edit;
}

QComboBox *TMontadorPagina::Combo(const char *nome, const QString &rotulo)
{
    GradeAtual();
    auto *combo = new QComboBox(Atual());
    combo->setObjectName(QString::fromLatin1(nome));
    // The combos take typed text as well; a text that is not an item counts
    // as no choice.
    combo->setEditable(true);
    // Enter on a typed text must not add it to the items, which would leave the items out of step
    // with their codes.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Sizes the combo by the 20 characters below instead of its longest item, so long descriptions
    // do not widen the page.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(20);
    Coloca(new QLabel(rotulo, Atual()), combo);
    return combo;
}

QPushButton *TMontadorPagina::Botao(const char *nome, const QString &texto)
{
    GradeAtual();
    auto *botao = new QPushButton(texto, Atual());
    botao->setObjectName(QString::fromLatin1(nome));
    // In a dialog, push buttons are auto-default, and Enter in an edit could press this one.
    botao->setAutoDefault(false);
    // A Pesquisar button stands beside the control before it.
    Coloca(nullptr, botao, true);
    return botao;
}

TRadioGroup *TMontadorPagina::Radio(const char *nome, const QString &titulo, const QStringList &itens, int colunas)
{
    GradeAtual();
    auto *radio = new TRadioGroup(titulo, itens, Atual());
    radio->setObjectName(QString::fromLatin1(nome));
    radio->DefineColunas(colunas);
    // The group carries its own title, so no label is passed and the label column stays empty.
    Coloca(nullptr, radio);
    return radio;
}

TCheckGroup *TMontadorPagina::Checks(const char *nome, const QString &titulo, const QStringList &itens, int colunas)
{
    GradeAtual();
    auto *grupo = new TCheckGroup(titulo, itens, Atual());
    grupo->setObjectName(QString::fromLatin1(nome));
    grupo->DefineColunas(colunas);
    Coloca(nullptr, grupo);
    return grupo;
}

QCheckBox *TMontadorPagina::Caixa(const char *nome, const QString &texto)
{
    GradeAtual();
    auto *caixa = new QCheckBox(texto, Atual());
    caixa->setObjectName(QString::fromLatin1(nome));
    Coloca(nullptr, caixa);
    return caixa;
}

QLabel *TMontadorPagina::Rotulo(const char *nome, const QString &texto)
{
    GradeAtual();
    auto *rotulo = new QLabel(texto, Atual());
    rotulo->setObjectName(QString::fromLatin1(nome));
    Coloca(nullptr, rotulo);
    return rotulo;
}

QTreeView *TMontadorPagina::Arvore(const char *nome, const QStringList &colunas, const char *incluir,
                                   const char *alterar, const char *excluir)
{
    // A list stands on the page (or in its group), below the entry panel.
    if (!m_grupo)
        FimPainel();
    QWidget *dono = m_grupo ? m_grupo : m_conteudo;
    // An item tree of the shell; the list's record type is given to it by
    // the item-list code (DefineTipoArvore).
    auto *arvore = new TArvoreItens(colunas, dono);
    arvore->setObjectName(QString::fromLatin1(nome));
    arvore->setRootIsDecorated(false);
    arvore->setMinimumHeight(120);
    // Hidden only for no columns or a single untitled one; two untitled columns still show it.
    arvore->header()->setVisible(colunas.size() > 1 || !colunas.value(0).isEmpty());
    // These hold the buttons of the latest list only, null where no name was given, so they must
    // be used before the next Arvore call.
    m_incluir = m_alterar = m_excluir = nullptr;
    auto criaBotao = [dono](const char *n, const QString &texto) -> QPushButton * {
        if (!n)
            return nullptr;
        auto *b = new QPushButton(texto, dono);
        b->setObjectName(QString::fromLatin1(n));
        b->setAutoDefault(false);
        return b;
    };
    m_incluir = criaBotao(incluir, QStringLiteral("Incluir"));
    m_alterar = criaBotao(alterar, QStringLiteral("Alterar"));
    m_excluir = criaBotao(excluir, QStringLiteral("Excluir seleção"));
    QWidget *bloco = new QWidget(dono);
    auto *v = new QVBoxLayout(bloco);
    v->setContentsMargins(0, 0, 0, 0);
    if (m_incluir || m_alterar || m_excluir) {
        auto *linha = new QHBoxLayout;
        for (QPushButton *b : {m_incluir, m_alterar, m_excluir})
            if (b)
                linha->addWidget(b);
        linha->addStretch(1);
        v->addLayout(linha);
    }
    arvore->setParent(bloco);
    v->addWidget(arvore);
    for (QPushButton *b : {m_incluir, m_alterar, m_excluir})
        if (b)
            b->setParent(bloco);
    if (m_grupo) {
        Largo(bloco);
    } else {
        // Outside a group the list takes a stretch of 1, so lists share the spare height of the
        // page.
        m_coluna->addWidget(bloco, 1);
    }
    return arvore;
}

void TMontadorPagina::Fim()
{
    FimPainel();
    // With a stretch of 0 the spacer yields to any list; on a page without one it takes the spare
    // height and keeps the controls at the top.
    m_coluna->addStretch(0);
}

// The page must not have a layout yet, as a widget takes only one. A page given to TMontadorPagina
// already has its own.
void ColocaPaginas(QWidget *pagina, QTabWidget *paginas)
{
    auto *layout = new QVBoxLayout(pagina);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(paginas);
}
