// The rules of the consistency checks and of the warnings: each builds its
// findings in memory and writes nothing (team rows aside, which the team
// rules store at once).
#pragma once

#include "uTipos.h"

#include <QString>

// The criticism rules of one establishment (with the team of a team run;
// an empty team otherwise).
TArraytrprax02 RozoroveRegrasEstabelecimento(const TEstabelecimento &estabelecimento, const TEquipe &equipe,
                                             bool individual);
// The criticism rules of one professional; `unidadeId` names the
// establishment whose professionals are being checked, when one is.
TArraytrprax02 RozoroveRegrasProfissional(const TProfissional &profissional, bool individual,
                                          const QString &unidadeId);
// The warning rules of one establishment and of one professional.
TArraytrprax05 AdverteRegrasEstabelecimento(const TEstabelecimento &estabelecimento, bool individual);
TArraytrprax05 AdverteRegrasProfissional(const TProfissional &profissional, bool individual);
// While one lives (a batch over many professionals), the professional
// warning rules keep each of their statements prepared from one
// professional to the next, on the connection and read transaction of the
// query module's first query; without one they prepare them on that query.
class TPreparadasAdvertenciaProf {
public:
    TPreparadasAdvertenciaProf();
    ~TPreparadasAdvertenciaProf();
    TPreparadasAdvertenciaProf(const TPreparadasAdvertenciaProf &) = delete;
    TPreparadasAdvertenciaProf &operator=(const TPreparadasAdvertenciaProf &) = delete;

private:
    bool m_dono = false;
};
