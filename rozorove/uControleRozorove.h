// The consistency drivers of single records: the deletion of the rows of a
// scope, one establishment or one professional through the rules with the
// movement status they earn, and the individual runs of the exports.
#pragma once

#include "uTipos.h"

#include <QString>

class QLabel;
class QProgressBar;

// Deletes the criticism rows of one scope: establishments (every row but the
// professionals'), professionals, or one object of either (by establishment
// key; a professional by his key).
void ExcluiCriticasPorEscopo(bool estabelecimentos, bool profissionais, bool umObjeto, const QString &unidadeId,
                             const QString &profId);

// One establishment through the rules: its status and its links' status,
// its rows. True when nothing was criticised.
bool RozoroveEstabelecimento(TEstabelecimento estabelecimento, bool individual, TEquipe equipe);
// One professional through the rules: his status, his rows (carrying the
// establishment key when one is given). True when he was found consistent.
bool RozoroveProfissional(TProfissional profissional, bool individual, const QString &unidadeId);

// The individual run of one establishment with its professionals and the
// whole-base team cross-checks; a team run (the team's unidade_id filled)
// answers for that team alone.
bool RozoroveEstabIndividual(TEstabelecimento estabelecimento, QProgressBar *barra, QLabel *rotulo, TEquipe equipe);
// The professionals of one establishment whose status is "1" or "7". When
// they cannot be selected, or one of them cannot be read, the check ends
// failed (FalhaConsistEstabelecimento) and `falhou`, when given, is set.
bool RozoroveProfissionaisEstab(const QString &unidadeId, QProgressBar *barra, QLabel *rotulo,
                                bool *falhou = nullptr);

// The one outcome of a check that could not be completed: a look-up or a
// cross-check that failed, a record that could not be read. The object is
// never left consistent: it (an establishment with its links) becomes
// changed ('1') for the next run to check again; the rows raised before the
// failure stay stored. Both give false, the run's answer.
bool FalhaConsistEstabelecimento(const QString &unidadeId);
bool FalhaConsistProfissional(const QString &profId);
// The individual run of one professional, as passed.
bool RozoroveProfIndividual(TProfissional profissional);

// The establishments that have a link with a special occupation, as the
// last run left them ("-" and each key).
QString ListaEstabCBOsEspeciais();
