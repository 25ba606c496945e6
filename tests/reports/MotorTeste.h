// What the engine's tests share: rows of a table in memory walked as a
// report's source, and a report's pages as lines of text.
#pragma once

#include "uRlPaginas.h"
#include "uRlSaida.h"

#include <QList>
#include <QStringList>

namespace motorteste {

struct Tabela {
    QList<QStringList> linhas;
    QStringList colunas;
    int atual = -1;
    bool proximo() { return ++atual < linhas.size(); }
    QString valor(const QString &c) const
    {
        const int k = colunas.indexOf(c);
        return atual >= 0 && atual < linhas.size() && k >= 0 ? linhas[atual][k] : QString();
    }
};

inline QStringList Texto(const rl::TPaginasRl &p)
{
    QStringList t;
    for (int k = 0; k < p.Quantidade(); ++k) {
        t << QStringLiteral("--- page %1").arg(k + 1);
        t << rl::LinhasTexto(p.Pagina(k), p.Quantidade());
    }
    return t;
}

} // namespace motorteste
