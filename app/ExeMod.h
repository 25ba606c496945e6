// The first step of every start, before the single-instance step: the
// program makes its folder the current one, relocates itself when its file
// is read-only, deletes the replacement copy when started with "deltemp",
// and, run as the replacement copy TEMP0A0, overwrites the program file and
// starts it again.
#pragma once

#include <QString>
#include <QStringList>

// How long the replacement retries wait for the other program to end before
// giving up; the retries themselves come every 10 milliseconds.
inline constexpr int kEsperaSubstituicaoMs = 30000;

// What the step decided.
enum class TPassoExeMod {
    Segue,       // the start goes on
    Transferido, // this instance ends: it started the relocated copy or the replaced program
    Falhou,      // this instance ends: the relocation or the replacement failed (logged)
};

// Runs the step for the program file and its command-line arguments (the
// program's name left out).
TPassoExeMod ExeMod(const QString &arquivoPrograma, const QStringList &argumentos);
