// The warnings engine of single records: warning rows (trprax05), their
// deletion by scope, one establishment or one professional through the
// warning rules, the individual runs of the exports and the warnings-done
// marker. Warnings never change a movement status.
#pragma once

#include "uTipos.h"

#include <QString>

class QDialog;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;

// Fills one warning row in memory (status "1").
void MontaAdvertencia(const QString &unidadeId, const QString &nomeMod, const QString &campo, const QString &codigo,
                      const QString &identifica, const QString &unidadeNo, TTRPRAX05 &advertencia);
// Inserts one warning row (identifica cut to its first 60 characters).
bool InsereAdvertencia(const TTRPRAX05 &advertencia);
// Deletes the warning rows of one scope. A failed delete tells the user and
// asks the warnings window to close; false then.
bool ExcluiAdvertenciasPorEscopo(bool estabelecimentos, bool profissionais, bool umObjeto, const QString &profId,
                                 const QString &unidadeId);

// The warnings window that runs the batches, set while it is open and
// cleared (nullptr) when it closes, with its loop bar `PrgLoop` that the
// rules step during a batch. Its "Cancelar" sets its result to 5; the
// batches read it after each object. The window reads
// FechamentoJanelaAdvertenciaSolicitado() after its "Iniciar" handler.
void DefineJanelaAdvertencia(QDialog *janela, QProgressBar *prgLoop);
bool FechamentoJanelaAdvertenciaSolicitado();
QProgressBar *BarraLoopAdvertencia();

// One establishment / one professional through the warning rules, their
// rows written; true when nothing was warned. `falhou`, when given, tells
// that the check could not be completed (a look-up failed, a row could not
// be written): the rows raised before are stored and the answer is false;
// `falha` then names what failed.
bool AdverteEstabelecimento(TEstabelecimento estabelecimento, bool individual, bool *falhou = nullptr,
                            QString *falha = nullptr);
bool AdverteProfissional(TProfissional profissional, bool individual, bool *falhou = nullptr,
                         QString *falha = nullptr);

// The batches of the warnings window: scope 0 the whole base, 1 one
// managing municipality (`chave` its code), 2 one establishment (`chave` its
// key). Each first deletes the warnings of its kind in the whole base. True
// when every selected object went through; a failed check, a selection
// that cannot be read or "Cancelar" give false. An empty selection of
// establishments gives false, one of professionals true.
bool AdverteEstabelecimentos(QProgressBar *barra, QLineEdit *previsao, QPlainTextEdit *memo, const QString &chave,
                             int escopo);
bool AdverteProfissionais(QProgressBar *barra, QLineEdit *previsao, QPlainTextEdit *memo, const QString &chave,
                          int escopo);
// The professionals of one establishment (individual run).
bool AdverteProfissionaisEstab(const QString &unidadeId, QProgressBar *barra, QLabel *rotulo);
// The individual runs behind the exports.
bool AdverteEstabIndividual(TEstabelecimento estabelecimento, QProgressBar *barra, QLabel *rotulo);
bool AdverteProfIndividual(TProfissional profissional);

// The warnings-done marker of this version.
bool ExisteVersaoAdvertencia();
bool GravaVersaoAdvertencia();
