// The listings of the main menu: the description of each report (its
// bands, groups and totals, with its options in it) and the launchers the
// dispatcher calls by name.
#pragma once

#include "uRlListagem.h"

#include <QPair>
#include <QStringList>

#include <functional>

// Registry control lists.
TDefListagem DefRlInfoExport(int Codigo, const QString &Status, const QString &Unidade, const QString &Municipio,
                             const QString &Info);
TDefListagem DefRlEstabExcluidos();
TDefListagem DefRlEstabCnpjDup();
TDefListagem DefRlMantCnpjDup();
TDefListagem DefRlProfCpfDup();
TDefListagem DefRlProfSemVinc();
TDefListagem DefRlProfCNS(bool ComCns);

// Criticism analyses.
TDefListagem DefRlAnaliseCriticas(const QString &Municipio, const QString &Info);
TDefListagem DefRlAnaliseCriticasMun();
TDefListagem DefRlEstabRejeit();
// Rejected ÷ sent × 100, a half to the even neighbour, + " %"; empty
// unless both are above 0.
QString PercentualRejeicao(qint64 Enviados, qint64 Rejeitados);

// The launchers by the names of the dispatcher's table, each taking the
// arguments of its row ("True"/"False" for Visualiza and PermiteImprimir
// last).
using TLancadorListagem = std::function<void(const QStringList &argumentos)>;
QList<QPair<QString, TLancadorListagem>> LancadoresListagens();
