// The team loop of the establishment rules: what it keeps per team and the
// steps it runs for each team and for each of its members.
#pragma once

#include "uRegrasEstab.h"

// State of one team's iteration.
struct TEstadoEquipe {
    // The team key when the current team is the team of a team run.
    QString ChaveStatusEquipe;
    // Some row of this iteration was written.
    bool EquipeCriticada = false;
};

// Entry of a team and its team-level rules.
void RegrasEquipe(TContextoEstab &c, TEquipe &equipe, TEstadoEquipe &estado);
// The member rules, both parts in the same pass over each member.
void RegrasMembroPrimeiraParte(TContextoEstab &c, TEquipe &equipe, TProfEquipe &membro, TEstadoEquipe &estado);
void RegrasMembroSegundaParte(TContextoEstab &c, TEquipe &equipe, TProfEquipe &membro, TEstadoEquipe &estado);
// After the last member: the team as a whole, and the end of its iteration.
void RegrasComposicaoEquipe(TContextoEstab &c, TEquipe &equipe, TEstadoEquipe &estado);
