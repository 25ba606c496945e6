// The single-instance step: one running ZARVO per version for each user of
// a station. A second start of the same version by the same user brings the
// running one to the front and ends before it creates anything.
#pragma once

#include "SingleInstance.h"

#include <QString>

#include <memory>

// The name of the step: the program version is part of it, so that only
// instances of the same version count as the same program.
QString NomeInstanciaUnica();

// Takes the name for this process for as long as the returned object
// lives; null when another instance holds it (it has been told to come to
// the front). `pasta` is for tests: empty, the user's runtime folder.
std::unique_ptr<platform::SingleInstance> IniciaInstanciaUnica(const QString &pasta = QString());

// What a second start tells its user before it ends: that ZARVO already
// runs for this user on this station, in a window (also on the error
// stream, for the terminal that started it). The window closes when the
// user answers it, when the running instance ends (nothing is left to
// tell) or on TERM or INT. `pasta` as for IniciaInstanciaUnica.
void AvisaOutraInstancia(const QString &pasta = QString());

// The text of that window.
QString TextoOutraInstancia();

// What the running instance does when a second start calls it: the main
// window (or the dialog that the start is showing) comes to the front, out
// of its minimised state.
void TrazParaFrente();
