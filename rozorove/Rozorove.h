// The entry points of the consistency library, as a program that links it
// declares them. Records go by value; the library reloads what it checks
// and never changes the caller's data.
#pragma once

#include "uTipos.h"

#include <QString>

#if defined(ROZOROVE_BIBLIOTECA)
#define ROZOROVE_EXPORTA __attribute__((visibility("default")))
#else
#define ROZOROVE_EXPORTA
#endif

extern "C" {
// True when the establishment, its professionals and the team cross-checks
// left nothing criticised.
ROZOROVE_EXPORTA bool RozoroveEstabIndivDll(TEstabelecimento Estabelecimento);
// The warnings run of one establishment: True when nothing was warned.
ROZOROVE_EXPORTA bool AdverteEstabIndivDll(TEstabelecimento Estabelecimento);
// True when no criticism row of the team exists after the run.
ROZOROVE_EXPORTA bool RozoroveEquipeDll(TEquipe Equipe);
// The professional as passed: True when found consistent.
ROZOROVE_EXPORTA bool RozoroveProfIndivDll(TProfissional Profissional);
// The warnings run of one professional: True when nothing was warned.
ROZOROVE_EXPORTA bool AdverteProfIndivDll(TProfissional Profissional);
// The consistency and the warnings windows.
ROZOROVE_EXPORTA void AbreFormConsist();
ROZOROVE_EXPORTA void AbreFormadvert();
// The library's version ("3.1.70").
ROZOROVE_EXPORTA void VersaoDll(QString &Versao);
}
