// The signed fixed-width extract of the outpatient, hospital-admission and
// hospital-communication systems (process 6000400), and the same extract in
// the previous layout for the financial-management system (6000410).
#pragma once

#include "uLayoutTxtZoq.h"

#include <QString>

class QLabel;
class QProgressBar;

// Writes the 27 files of the extract into `folder`. `unidade` (an
// establishment key) or else `codmungest` (a managing municipality) narrows
// the establishments; `convenio` "0" takes all, "1" those with the WUX
// agreement, anything else those without it. `count` ends as the number of
// establishments written, `msg` says why nothing qualified. Every file is
// written aside and takes its final name only when all of them are whole and
// signed: a run that fails leaves no file of its own under a final name.
bool GeraTxtZoq(QLabel *label, QProgressBar *gauge, QProgressBar *gauge2, const QString &unidade,
                const QString &codmungest, const QString &convenio, const QString &folder, int &count,
                QString &msg);
bool GeraTxtZoqAnterior(QLabel *label, QProgressBar *gauge, QProgressBar *gauge2, const QString &unidade,
                        const QString &codmungest, const QString &convenio, const QString &folder, int &count,
                        QString &msg);

// The statement that selects the rows of one file, its columns in the
// layout's order, with the parameters :pCompetencia (the open competence)
// and, as the filters ask, :pUnidade and :pCodMunGest.
QString ConsultaTxtZoq(TVersaoLayout versao, const TArquivoTxt &arquivo, const QString &unidade,
                       const QString &codmungest, const QString &convenio);

// The long processes of the extracts (6000400, 6000410, 6000500), for the
// process dialog.
void RegistraProcessosExtratos();
