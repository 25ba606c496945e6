// Criticism rows, run markers and the per-machine lock of the consistency
// library: the rows of trprax02 and logconsist and the routines that
// write them, all in the library's own update transaction.
#pragma once

#include "uTipos.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// Named values of a statement (":name").
using TParametrosSql = QList<QPair<QString, QVariant>>;

// Runs one statement in the library's update transaction and commits it;
// on any error rolls back and gives false. Shows nothing.
bool ExecutaSqlConsist(const QString &sql, const TParametrosSql &parametros = {});

// Fills one criticism row in memory (status "1"); the section is the code's
// own when it has one, else the rule's.
void MontaCritica(const QString &unidadeId, const QString &nomeMod, const QString &campo, const QString &codigo,
                  const QString &identifica, const QString &unidadeNo, TTRPRAX02 &critica);
// Fills a team row (module "MOD_EQUIP", status the team key or "1") and
// inserts it at once; a failed insert loses the row.
void GravaCriticaEquipe(const QString &unidadeId, const QString &modulo, const QString &campo,
                        const QString &codigo, const QString &identifica, const QString &unidadeNo,
                        const QString &chaveEquipe, TTRPRAX02 &critica);
// Inserts one criticism row (identifica cut to its first 60 characters).
bool InsereCritica(const TTRPRAX02 &critica);

// The consistency-done marker of this version: written after a complete
// run, looked for by the runs that demand one.
bool GravaVersaoLogConsist();
bool ExisteVersaoLogConsist();
// Some row of logconsist but this station's lock row deciphers to `versao`;
// a table that cannot be read shows `falha` and counts as without it.
bool ExisteMarcadorLogConsist(const QString &versao, const QString &falha);
// The lock row of this station.
bool GravaMaquinaLogConsist();
bool ExcluiMaquinaLogConsist();
// True when this station's lock row exists; it then tells the user.
bool ExisteMaquinaLogConsist();

// This station's key, the versao of its lock row.
QString ChaveEstacaoConsist();
