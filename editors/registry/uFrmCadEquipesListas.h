// The mechanics the team editor's lists share (support teams, served
// establishments and municipalities, support units and boats): a row written
// into its grid, the duplicate check that leaves out the row being altered,
// and the alteration in two clicks.
#pragma once

#include "uFrmCadEquipes.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTreeWidget>

namespace equipes_listas {

inline const QString kAtencao = QStringLiteral("ATENÇÃO : \r");
inline const QString kDuplicado = QStringLiteral("ATENÇÃO : \rDados já cadastrados");

// Writes the texts of a row into the grid: a new row at the end, or the
// first checked row (then unchecked) when altering. Gives the row index,
// -1 when no row could take it.
inline int EscreveLinha(QTreeWidget *grade, const QStringList &textos, bool Alterando)
{
    QTreeWidgetItem *item = nullptr;
    int linha = -1;
    if (Alterando) {
        for (int i = 0; i < grade->topLevelItemCount() && !item; ++i)
            if (grade->topLevelItem(i)->checkState(0) == Qt::Checked) {
                item = grade->topLevelItem(i);
                linha = i;
            }
        if (!item)
            return -1;
    } else {
        item = new QTreeWidgetItem(grade);
        linha = grade->topLevelItemCount() - 1;
    }
    for (int c = 0; c < textos.size(); ++c)
        item->setText(c, textos[c]);
    item->setCheckState(0, Qt::Unchecked);
    return linha;
}

// The first checked row of a list being altered must not count as a
// duplicate of itself.
template <typename T, typename Igual>
bool SemDuplicado(const QList<T> &linhas, const QList<int> &marcadas, bool Alterando, Igual igual)
{
    for (int i = 0; i < linhas.size(); ++i) {
        if (Alterando && marcadas.contains(i))
            continue;
        if (igual(linhas.at(i)))
            return false;
    }
    return true;
}

// First click: exactly one checked row is shown and the mode is set.
// Later click: the confirmation and the add routine in altering mode.
template <typename Mostra, typename Grava>
void AlteraEmDoisCliques(TfrmCadEquipes *f, QTreeWidget *grade, int modo, Mostra mostra, Grava grava)
{
    if (f->ModoAlteracao() == 0) {
        const QList<int> marcadas = f->LinhasMarcadas(grade);
        if (marcadas.size() > 1) {
            f->MensagemPadrao(3, kAtencao + QStringLiteral("Selecione apenas o registro que deseja alterar"));
            return;
        }
        if (marcadas.isEmpty()) {
            f->MensagemPadrao(3, kAtencao + QStringLiteral("Selecione o registro que deseja alterar"));
            return;
        }
        mostra(marcadas.first());
        f->DefineModoAlteracao(modo);
        return;
    }
    if (f->MensagemPadrao(4, QStringLiteral("Confirma alteração")) == 1)
        grava();
}

} // namespace equipes_listas
