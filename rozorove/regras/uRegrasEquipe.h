// The team loop of the establishment rules: what it keeps per team and the
// steps it runs for each team and for each of its members.
#pragma once

#include "uRegrasEstab.h"

#include "uRegrasEquipeComposicao.h"

#include <QList>

// One occupation of a support team with the summed weekly hours of its
// members, both as text.
struct TprofNasf {
    QString cbo, horas;
};
using TArrayprofNasf = QList<TprofNasf>;

// State of one team's iteration.
struct TEstadoEquipe {
    // The team key when the current team is the team of a team run.
    QString ChaveStatusEquipe;
    // Some row of this iteration was written.
    bool EquipeCriticada = false;

    // Of an active team, reset before its preceptor checks. Missing-group
    // markers: true while no member of the group has been met.
    bool FaltaEnfermeiro = true, FaltaTecAuxEnfermagem = true, FaltaAcs = true, FaltaTecSaudeBucal = true;
    bool FaltaMedico = true, FaltaPediatra = true, FaltaMedicoEmad = true, FaltaFisioAssistSocial = true;
    bool FaltaAuxTecSaudeBucal = true, FaltaEnfermeiroEmadEab = true, FaltaCirurgiaoDentista = true;
    bool FaltaTecAuxEnfermagemEmad = true;
    // Counters and weekly-hour sums of the members.
    int QtdMembrosMinima = 0, QtdAcsMinima = 0, QtdDentistasEsf = 0, QtdTecAuxEnfermagemEsf = 0;
    int QtdEnfermeirosEsf = 0, QtdAcsEsf = 0, QtdMedicosEsf = 0, CargaMedicos = 0, CargaEnfermeiros = 0;
    int CargaDentistas = 0, QtdMembrosEmap = 0, CargaMembrosEmap = 0, CargaTecAuxEnfermagemEmad = 0;
    int CargaFisioAssistSocialEmad = 0;
    bool PossuiProfProvab = false, PossuiProfMaisMedicos = false, PossuiPreceptor = false, PossuiResidente = false;
    // One entry per distinct occupation of the support-team types, with the
    // summed hours of its members.
    TArrayprofNasf ProfNasf;
    // The accumulators of the composition rules.
    TAcumuladosEquipe Composicao;
};

// Entry of a team and its team-level rules.
void RegrasEquipe(TContextoEstab &c, TEquipe &equipe, TEstadoEquipe &estado);
// The member rules, both parts in the same pass over each member.
void RegrasMembroPrimeiraParte(TContextoEstab &c, TEquipe &equipe, TProfEquipe &membro, TEstadoEquipe &estado);
void RegrasMembroSegundaParte(TContextoEstab &c, TEquipe &equipe, TProfEquipe &membro, TEstadoEquipe &estado);
// After the last member: the team as a whole, and the end of its iteration.
void RegrasComposicaoEquipe(TContextoEstab &c, TEquipe &equipe, TEstadoEquipe &estado);
