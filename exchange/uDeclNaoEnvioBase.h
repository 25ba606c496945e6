// The declaration of base not sent (.dne): a manager who has nothing to
// send for a closed competence declares so with an archive of one eight-line
// information text. The dialog asks for the competence and the folder; the
// checks, the name and the writing live here.
#pragma once

#include "uDmConsultas.h"

#include <QString>

namespace declaracao {

// The warning for an entered competence (MMYYYY, as the field gives it)
// against the current one (YYYYMM), or empty when it may be declared: it
// must be six digits with a month 01-12, lie before the current one and at
// most 18 competences before it.
QString VerificaCompetencia(const QString &competencia, const QString &atual);
// "VOLK" + UF + municipality code + YYYYMM; a state manager names itself by
// the state part of its municipality code and "0000".
QString NomeArquivo(const TGestor &gestor, const QString &competencia);
// Writes folder + name + ".dne" (written aside, renamed when whole) with the
// information text as its one entry; the text file is removed in every
// case. `arquivo` is the archive's name (name + ".dne"); false on a failure.
bool Grava(const TGestor &gestor, const QString &competencia, const QString &pasta, const QString &usuario,
           const QString &edicao, QString &arquivo);

} // namespace declaracao
