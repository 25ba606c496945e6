// The warnings engine of single records: warning rows (trprax05), their
// deletion by scope, one establishment or one professional through the
// warning rules, the individual runs of the exports and the warnings-done
// marker. Warnings never change a movement status.
#pragma once

#include "uTipos.h"

#include <QString>

class QLabel;
class QProgressBar;

// Fills one warning row in memory (status "1").
void MontaAdvertencia(const QString &unidadeId, const QString &nomeMod, const QString &campo, const QString &codigo,
                      const QString &identifica, const QString &unidadeNo, TTRPRAX05 &advertencia);
// Inserts one warning row (identifica cut to its first 60 characters).
bool InsereAdvertencia(const TTRPRAX05 &advertencia);
// Deletes the warning rows of one scope.
void ExcluiAdvertenciasPorEscopo(bool estabelecimentos, bool profissionais, bool umObjeto, const QString &profId,
                                 const QString &unidadeId);

// One establishment / one professional through the warning rules, their
// rows written; true when nothing was warned.
bool AdverteEstabelecimento(TEstabelecimento estabelecimento, bool individual);
bool AdverteProfissional(TProfissional profissional, bool individual);
// The professionals of one establishment (individual run).
bool AdverteProfissionaisEstab(const QString &unidadeId, QProgressBar *barra, QLabel *rotulo);
// The individual runs behind the exports.
bool AdverteEstabIndividual(TEstabelecimento estabelecimento, QProgressBar *barra, QLabel *rotulo);
bool AdverteProfIndividual(TProfissional profissional);

// The warnings-done marker of this version.
bool ExisteVersaoAdvertencia();
bool GravaVersaoAdvertencia();
