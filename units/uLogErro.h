// The error log zarvo_erro.log in the program folder, which every routine of
// both deliverables appends to when it catches an error, and the runner of
// the small script that starts outside tools.
#pragma once

#include <QString>

// Appends one entry: an empty line, the date and time, the version line, the
// message as passed (its own line breaks, LF, CR or CR LF, written as CR LF
// like every line of the log), an empty line and the separator. A log that cannot be
// written is skipped: the callers are error handlers and must go on.
void GravaLogErro(const QString &mensagem);

// The longer entry of the database upgrade: place, work file, error text and
// the statement that failed.
void GravaLogErroSql(const QString &local, const QString &arquivo, const QString &erro,
                     const QString &sql);

// Writes zarvo.sh in the program folder with the first line and, when the
// second is not blank, the second; runs it with the shell from the program
// folder, waits for it and deletes it. True once the script was written and
// the run attempted; the script's exit code is not looked at.
bool ExecutaBat(const QString &linha1, const QString &linha2);

// Starts the command line (program and arguments, quoted as a shell would) in
// the working folder and waits for it without time limit; the exit code, or
// -1 when it could not be started or ended by a signal. The window mode is
// kept for the callers; processes here have no window to show or hide.
int ExecutaProcessoEspera(const QString &linhaComando, const QString &pasta, int modoJanela);
