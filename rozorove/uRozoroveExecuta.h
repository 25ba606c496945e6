// The workers behind the library's exports: each creates the library's own
// data modules (and its progress window or library window), passes the
// gates of the run, runs the engine and frees what it created.
#pragma once

#include "uTipos.h"

bool ExecutaRozoroveEstabIndiv(TEstabelecimento estabelecimento);
bool ExecutaAdverteEstabIndiv(TEstabelecimento estabelecimento);
bool ExecutaRozoroveEquipe(TEquipe equipe);
bool ExecutaRozoroveProfIndiv(TProfissional profissional);
bool ExecutaAdverteProfIndiv(TProfissional profissional);
void ExecutaAbreFormConsist();
void ExecutaAbreFormadvert();
