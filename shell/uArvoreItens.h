// The item lists of the record editors: a flat tree of check-box rows, each
// row (node) one satellite record of the list's type with its loaded mark
// (Inalterado). The editors add, alter, find and delete items through the
// shared routines below; a node is addressed by its row in tree order, and
// NoNenhum stands for no node.
//
// A list is made once per tree with its columns; the record type is the
// type of the matching array of the editor's record (TLeito for the beds,
// TSrvApoio for the support services, ...):
//
//     vstLeitos = CriaArvoreItens<TLeito>(pai, "vstLeitos", {
//         {"Código", 60, [](const TLeito &r) { return r.cod_leito; }},
//         {"Descrição", 250, [](const TLeito &r) { return r.DescricaoLeito; }}});
//
// The check box is the only selection of a list: the current row of the
// view means nothing to the editors.
#pragma once

#include <QAbstractTableModel>
#include <QAbstractButton>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTreeView>

#include <algorithm>
#include <functional>
#include <utility>

constexpr int NoNenhum = -1;

// The rows of one list and their check boxes; the records themselves are
// kept by TModeloItens<T>.
class TModeloItensBase : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TModeloItensBase(QObject *parent = nullptr);

    int Quantidade() const { return static_cast<int>(m_marcados.size()); }
    bool Marcado(int no) const;
    // A node that may not be checked (a federal item) keeps its state when
    // the user clicks its box; code may still set it.
    void DefineMarcado(int no, bool marcado);
    virtual bool Inalterado(int no) const = 0;
    virtual bool PodeMarcar(int no) const = 0;
    // Removes every node.
    void Limpa();
    // Removes the nodes given (rows in any order).
    void RemoveNos(QList<int> nos);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

protected:
    virtual QString Texto(int no, int coluna) const = 0;
    virtual QString Titulo(int coluna) const = 0;
    virtual int Colunas() const = 0;
    // The records follow the rows: the model calls these inside its own
    // begin/end brackets.
    virtual void RemoveRegistro(int no) = 0;
    virtual void LimpaRegistros() = 0;
    // A new row, unchecked, at the end.
    void AcrescentaNo();
    // `quantidade` new unchecked rows at the end, told to the view as one
    // block: the records go in between the two calls.
    void ComecaAcrescimo(int quantidade);
    void TerminaAcrescimo();
    // The row's texts changed.
    void AvisaAlteracao(int no);

private:
    QList<bool> m_marcados;
};

// One column of a list: title, width in pixels and the text of a record.
template <class T>
struct TColunaItem {
    QString titulo;
    int largura = 100;
    std::function<QString(const T &)> texto;
};

// A loaded mark for record types that carry one (some lists have none:
// contractual rules, accreditations, goals, incentives, adhesions, sub-types).
template <class T>
bool MarcaCarga(const T &registro)
{
    if constexpr (requires { registro.Inalterado; })
        return registro.Inalterado;
    else
        return false;
}

template <class T>
class TModeloItens : public TModeloItensBase {
public:
    explicit TModeloItens(QList<TColunaItem<T>> colunas, QObject *parent = nullptr)
        : TModeloItensBase(parent), m_colunas(std::move(colunas))
    {
    }

    const T &Registro(int no) const { return m_itens.at(no); }
    const QList<T> &Registros() const { return m_itens; }
    // Adds a record as a new, unchecked node at the end.
    void Acrescenta(const T &registro)
    {
        AcrescentaNo();
        m_itens.append(registro);
        AvisaAlteracao(Quantidade() - 1);
    }
    // Adds records as new, unchecked nodes at the end, in their order: the
    // view hears of them once, as one block of rows.
    void AcrescentaVarios(const QList<T> &registros)
    {
        if (registros.isEmpty())
            return;
        ComecaAcrescimo(static_cast<int>(registros.size()));
        m_itens.append(registros);
        TerminaAcrescimo();
    }
    // Replaces the record of a node (its box stays as it is).
    void Substitui(int no, const T &registro)
    {
        m_itens[no] = registro;
        AvisaAlteracao(no);
    }
    bool Inalterado(int no) const override { return no >= 0 && no < m_itens.size() && MarcaCarga(m_itens.at(no)); }
    bool PodeMarcar(int no) const override { return !m_podeMarcar || m_podeMarcar(m_itens.at(no)); }
    // The rule by which a node may be checked by the user (federal items).
    void DefinePodeMarcar(std::function<bool(const T &)> regra) { m_podeMarcar = std::move(regra); }

protected:
    // A row counted before its record is stored shows empty.
    QString Texto(int no, int coluna) const override
    {
        if (no < 0 || no >= m_itens.size() || coluna < 0 || coluna >= m_colunas.size() || !m_colunas[coluna].texto)
            return QString();
        return m_colunas[coluna].texto(m_itens.at(no));
    }
    QString Titulo(int coluna) const override { return coluna >= 0 && coluna < m_colunas.size() ? m_colunas[coluna].titulo : QString(); }
    int Colunas() const override { return static_cast<int>(m_colunas.size()); }
    void RemoveRegistro(int no) override { m_itens.removeAt(no); }
    void LimpaRegistros() override { m_itens.clear(); }

private:
    QList<TColunaItem<T>> m_colunas;
    QList<T> m_itens;
    std::function<bool(const T &)> m_podeMarcar;
};

// The tree of a list. Root nodes only; the first column carries the box.
// A tree may be laid out with its column titles before its record type is
// known; DefineTipoArvore then gives it its typed model.
class TArvoreItens : public QTreeView {
    Q_OBJECT
public:
    explicit TArvoreItens(QWidget *parent = nullptr);
    TArvoreItens(const QStringList &titulos, QWidget *parent = nullptr);
    ~TArvoreItens() override;

    // The tree owns its model.
    void DefineModelo(TModeloItensBase *modelo);
    TModeloItensBase *Modelo() const { return m_modelo; }
    // The column titles (kept when the model is replaced).
    void DefineTitulos(const QStringList &titulos);
    QStringList Titulos() const { return m_titulos; }

    int RootNodeCount() const { return m_modelo ? m_modelo->Quantidade() : 0; }
    bool Marcado(int no) const { return m_modelo && m_modelo->Marcado(no); }
    void DefineMarcado(int no, bool marcado);
    bool Inalterado(int no) const { return m_modelo && m_modelo->Inalterado(no); }
    // Empties the list.
    void Clear();
    // Painting suspended between the two (nested calls allowed).
    void BeginUpdate();
    void EndUpdate();

signals:
    // The user (or code) changed a node's box.
    void Checked(int no);

private:
    TModeloItensBase *m_modelo = nullptr;
    QStringList m_titulos;
    int m_atualizacoes = 0;
};

// The item tree behind a tree view (null for any other view).
inline TArvoreItens *ArvoreItens(const QTreeView *arvore)
{
    return qobject_cast<TArvoreItens *>(const_cast<QTreeView *>(arvore));
}

// The typed model of a tree, or null when the tree holds other records.
template <class T>
TModeloItens<T> *ModeloItens(const QTreeView *arvore)
{
    TArvoreItens *a = ArvoreItens(arvore);
    return a ? dynamic_cast<TModeloItens<T> *>(a->Modelo()) : nullptr;
}

// Gives the columns their widths, each at least as wide as its title, so
// that no title is cut; a width of 0 hides the column, or with `semZero`
// leaves it as it is.
void LarguraColunas(QTreeView *arvore, const QList<int> &larguras, bool semZero = false);

// Gives a tree laid out with its titles the record type of its list and
// the text of each column (a column without text shows empty). The tree is
// emptied.
template <class T>
void DefineTipoArvore(QTreeView *arvore, QList<std::function<QString(const T &)>> textos = {})
{
    TArvoreItens *a = ArvoreItens(arvore);
    if (!a)
        return;
    const QStringList titulos = a->Titulos();
    QList<TColunaItem<T>> colunas;
    QList<int> larguras;
    const int n = std::max<int>(titulos.size(), textos.size());
    for (int i = 0; i < n; ++i) {
        larguras.append(a->columnWidth(i));
        colunas.append({i < titulos.size() ? titulos[i] : QString(), larguras.last(),
                        i < textos.size() ? textos[i] : std::function<QString(const T &)>()});
    }
    a->DefineModelo(new TModeloItens<T>(std::move(colunas), a));
    LarguraColunas(a, larguras, true);
}

// Makes a list's tree with its columns, named `nome` (its objectName).
template <class T>
TArvoreItens *CriaArvoreItens(QWidget *pai, const QString &nome, QList<TColunaItem<T>> colunas)
{
    auto *arvore = new TArvoreItens(pai);
    arvore->setObjectName(nome);
    QStringList titulos;
    QList<int> larguras;
    for (const auto &c : colunas) {
        titulos.append(c.titulo);
        larguras.append(c.largura);
    }
    arvore->DefineTitulos(titulos);
    arvore->DefineModelo(new TModeloItens<T>(std::move(colunas), arvore));
    LarguraColunas(arvore, larguras);
    return arvore;
}

// The last checked node in tree order (NoNenhum when none is checked or the
// tree is empty); `Quantidade` gets the number of checked nodes.
int UltimoNoMarcado(const QTreeView *arvore, int &Quantidade);
// Deletes every checked node with the tree's painting suspended; True when
// the tree had at least one node (also when none was checked).
bool ExcluiNosMarcados(QTreeView *arvore);

// --- The add and uniqueness routines that every list instantiates ---

// What a node keeps of a record: everything but the establishment key (kept
// only where the list needs it, `guardaUnidade`), the movement status and
// the history competences of a loaded row.
template <class T>
T CopiaParaNo(T registro, bool guardaUnidade = false)
{
    if constexpr (requires { registro.unidade_id; })
        if (!guardaUnidade)
            registro.unidade_id.clear();
    if constexpr (requires { registro.statusmov; })
        registro.statusmov.clear();
    if constexpr (requires { registro.cmpt_ini; })
        registro.cmpt_ini.clear();
    if constexpr (requires { registro.cmpt_fim; })
        registro.cmpt_fim.clear();
    if constexpr (requires { registro.dt_hist; })
        registro.dt_hist.clear();
    return registro;
}

// Puts a record into the tree (AdicionaNo…). Without `Altera` it becomes a
// new unchecked node at the end; with it, it replaces the record of the
// first checked node, which is unchecked. False when the tree holds other
// records, or `Altera` finds no checked node.
template <class T>
bool AdicionaNo(QTreeView *arvore, const T &registro, bool Altera, bool guardaUnidade = false)
{
    TModeloItens<T> *modelo = ModeloItens<T>(arvore);
    TArvoreItens *a = ArvoreItens(arvore);
    if (!modelo)
        return false;
    const T copia = CopiaParaNo(registro, guardaUnidade);
    if (!Altera) {
        modelo->Acrescenta(copia);
        return true;
    }
    for (int no = 0; no < modelo->Quantidade(); ++no) {
        if (!modelo->Marcado(no))
            continue;
        a->BeginUpdate();
        modelo->Substitui(no, copia);
        modelo->DefineMarcado(no, false);
        a->EndUpdate();
        return true;
    }
    return false;
}

// Puts records into the tree as new unchecked nodes at the end, in their
// order, each as AdicionaNo keeps it, all in one block of rows. False when
// the tree holds other records.
template <class T>
bool AdicionaNos(QTreeView *arvore, const QList<T> &registros, bool guardaUnidade = false)
{
    TModeloItens<T> *modelo = ModeloItens<T>(arvore);
    if (!modelo)
        return false;
    QList<T> copias;
    copias.reserve(registros.size());
    for (const T &r : registros)
        copias.append(CopiaParaNo(r, guardaUnidade));
    modelo->AcrescentaVarios(copias);
    return true;
}

// True when the record may go into the list (ItemUnico…): no node has the
// same key (the texts `chave` gives, compared exactly), or, with `Altera`,
// the node with that key is checked, being the item altered. A tree of
// another record type refuses.
template <class T, class FChave>
bool ItemUnico(const QTreeView *arvore, const T &registro, bool Altera, FChave chave)
{
    const TModeloItens<T> *modelo = ModeloItens<T>(arvore);
    if (!modelo)
        return false;
    const auto alvo = chave(registro);
    for (int no = 0; no < modelo->Quantidade(); ++no) {
        if (chave(modelo->Registro(no)) != alvo)
            continue;
        return Altera && modelo->Marcado(no);
    }
    return true;
}

// Every record of a list in tree order, whatever the boxes show.
template <class T>
QList<T> RegistrosArvore(const QTreeView *arvore)
{
    const TModeloItens<T> *modelo = ModeloItens<T>(arvore);
    return modelo ? modelo->Registros() : QList<T>();
}

// The record of a node (an empty record for no node or another type).
template <class T>
T RegistroNo(const QTreeView *arvore, int no)
{
    const TModeloItens<T> *modelo = ModeloItens<T>(arvore);
    if (!modelo || no < 0 || no >= modelo->Quantidade())
        return T();
    return modelo->Registro(no);
}

// --- The blink of the "Alterar" buttons while an item is being altered ---
// One tick of the blink timer: the captions are emptied; with the timer's
// Tag 0 the Tag becomes 1 and they stay empty, otherwise they become
// "Confirmar Alteração" and the Tag 0. So they alternate at each tick; the
// end of the alteration writes "Alterar" back itself.
void PiscaBotoes(const QList<QAbstractButton *> &botoes, int &Tag);
