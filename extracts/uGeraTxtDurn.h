// The file of care teams and their professionals that the primary-care
// system imports (process 6000500).
#pragma once

#include <QString>

class QProgressBar;

// Writes folder + "VK" + the open competence + ".txt": a team record and
// the records of its professionals for every team of a consistent or
// exported establishment valid in the month. The filters mean what they
// mean for the text extract. `count` ends as the teams written; `msg` says
// why nothing was selected, or "Erro ao gerar TXT DURN". The file is
// written aside and takes its name only when whole: a run that fails leaves
// none.
bool GeraTxtDurn(QProgressBar *gauge, const QString &unidade, const QString &codmungest, const QString &convenio,
                 const QString &folder, int &count, QString &msg);
