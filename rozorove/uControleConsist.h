// Criticism rows, run markers and the per-machine lock of the consistency
// library: the rows of trprax02 and logconsist and the routines that
// write them, all in the library's own update transaction.
#pragma once

#include "uTipos.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

class QLabel;
class QProgressBar;
namespace db {
class Transaction;
}

// Named values of a statement (":name").
using TParametrosSql = QList<QPair<QString, QVariant>>;

// Runs one statement in the library's update transaction and commits it;
// on any error rolls back and gives false. Shows nothing.
bool ExecutaSqlConsist(const QString &sql, const TParametrosSql &parametros = {});
// Runs one delete of the library's rows in its update transaction: a
// failed delete tells the user; the transaction is committed either way
// (rolled back when the commit fails). False when the delete failed.
bool ExcluiLinhasConsist(const QString &sql, const TParametrosSql &parametros);

// Inserts one row of the seven columns that criticism rows (trprax02) and
// warning rows (trprax05) share into `tabela`, identifica cut to its first
// 60 characters.
bool InsereLinhaConsist(const char *tabela, const QStringList &colunas);
template <typename Linha>
bool InsereLinhaConsist(const char *tabela, const Linha &linha)
{
    return InsereLinhaConsist(tabela, {linha.unidade_id, linha.nome_mod, linha.campo, linha.status,
                                       linha.ocorrencia, linha.identifica, linha.unidade_no});
}

// Inserts the rows of one object in one transaction: all of them are
// stored, or none when any fails (rolled back, false).
bool InsereLinhasConsist(const char *tabela, const QList<QStringList> &linhas);
template <typename Linha>
bool InsereLinhasConsist(const char *tabela, const QList<Linha> &linhas)
{
    QList<QStringList> colunas;
    colunas.reserve(linhas.size());
    for (const Linha &l : linhas)
        colunas.append({l.unidade_id, l.nome_mod, l.campo, l.status, l.ocorrencia, l.identifica, l.unidade_no});
    return InsereLinhasConsist(tabela, colunas);
}

// Inserts the rows of one object in `tr`, an update transaction of the
// registry connection that the caller has begun for the other writes of the
// same object and ends itself; a row that cannot be inserted raises
// db::Error.
void InsereLinhasConsistNaTransacao(db::Transaction &tr, const char *tabela, const QList<QStringList> &linhas);
template <typename Linha>
void InsereLinhasConsistNaTransacao(db::Transaction &tr, const char *tabela, const QList<Linha> &linhas)
{
    QList<QStringList> colunas;
    colunas.reserve(linhas.size());
    for (const Linha &l : linhas)
        colunas.append({l.unidade_id, l.nome_mod, l.campo, l.status, l.ocorrencia, l.identifica, l.unidade_no});
    InsereLinhasConsistNaTransacao(tr, tabela, colunas);
}

// The professionals (prof_id) that `sql` lists for one establishment
// (:unidade_id), read on the library's read transaction; a failed read
// tells the user, gives the ones read so far and clears `lidos` when given.
QStringList ProfissionaisEstabConsist(const QString &sql, const QString &unidadeId, bool *lidos = nullptr);

// Progress of a run over records: one step of the bar with the time left
// in the label, and a new text in the label; both let the windows repaint.
void PassoConsist(QProgressBar *barra, QLabel *rotulo);
void RotuloConsist(QLabel *rotulo, const QString &texto);

// Fills one criticism row in memory (status "1"); the section is the code's
// own when it has one, else the rule's.
void MontaCritica(const QString &unidadeId, const QString &nomeMod, const QString &campo, const QString &codigo,
                  const QString &identifica, const QString &unidadeNo, TTRPRAX02 &critica);
// Fills a team row (module "MOD_EQUIP", status the team key or "1") and
// inserts it at once; false when the insert failed and the row is not
// stored.
bool GravaCriticaEquipe(const QString &unidadeId, const QString &modulo, const QString &campo,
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
