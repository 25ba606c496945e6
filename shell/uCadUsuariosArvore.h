// The rights trees of the users editor: one page of functions a user may
// run, as a tree model with tri-state check boxes. A group shows checked
// when all its children are, partly checked when some are; checking a group
// checks all its children. A group may have no check box of its own (the
// registry groups, whose rights are their operations only).
#pragma once

#include <QAbstractItemModel>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// One node of a rights tree: function code, tree level (0 group,
// 1 operation) and description.
struct TFuncaoAcesso {
    int Codigo = 0;
    int Nivel = 0;
    QString Descricao;
};

class TModeloAcessos : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit TModeloAcessos(QObject *parent = nullptr);
    ~TModeloAcessos() override;

    // Adds a group (level 0) and gives its index; with `comCaixa` False the
    // group shows no check box.
    int AdicionaGrupo(const TFuncaoAcesso &funcao, bool comCaixa = true);
    // Adds an operation (level 1) under the group `grupo`.
    void AdicionaFilho(int grupo, const TFuncaoAcesso &funcao);

    // The right a node stands for: its own code, or with `somaGrupo` for an
    // operation the group's code plus the operation's (an offset).
    int CodigoNo(const QModelIndex &no, bool somaGrupo) const;
    TFuncaoAcesso Funcao(const QModelIndex &no) const;
    bool TemCaixa(const QModelIndex &no) const;
    // The state shown: for a group with children, from its children.
    Qt::CheckState Estado(const QModelIndex &no) const;
    void DefineEstado(const QModelIndex &no, bool marcado);
    void MarcaTodos(bool marcado);

    // Every node in tree order (a group, then its children).
    QList<QModelIndex> Nos() const;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct No {
        TFuncaoAcesso funcao;
        bool comCaixa = true;
        bool marcado = false;
        No *pai = nullptr;
        std::vector<std::unique_ptr<No>> filhos;
        int linha = 0;
    };
    No *no(const QModelIndex &i) const;
    QModelIndex indice(const No *n) const;
    std::vector<std::unique_ptr<No>> m_grupos;
};
