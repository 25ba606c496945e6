// The team loop of the establishment rules: what it keeps per team and the
// steps it runs for each team and for each of its members.
#pragma once

#include "uRegrasEstab.h"

#include "uRegrasEquipeComposicao.h"

#include <QDate>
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

    // Of the member being checked, set before the rules that read them.
    // A departure is recent on or after the window start (today less two
    // months; three for a minimum-team member of the types 50 to 54).
    bool DesligamentoRecente = false, DesligamentoAntigo = false;
    // Differentiated workloads of the member by type, with the hours of the
    // last "03" and "07" rows met.
    bool PossuiChd01 = false, PossuiChd02 = false, PossuiChd03 = false, PossuiChd07 = false;
    int CargaChd03 = 0, CargaChd07 = 0;
    // The least weekly hours that the establishment's service 100 asks of a
    // minimum-team member, and the member's summed differentiated hours.
    int CargaMinimaServico100 = 0, CargaDiferenciadaMembro = 0;
    // The accumulators of the composition rules.
    TAcumuladosEquipe Composicao;
};

// Whether the team is active: its deactivation type has no description.
bool EquipeAtiva(const TEquipe &equipe);
// The team key when `equipe` is the team of a team run; empty otherwise.
QString ChaveStatusEquipe(const TContextoEstab &c, const TEquipe &equipe);
// Raises one team row: written to trprax02 at once with the team's key in
// status, appended to the run's rows without marking the establishment as
// criticised, and the iteration marked as criticised. A row that cannot be
// stored ends the check failed, since the finding would be lost.
void CriticaEquipe(TContextoEstab &c, TEstadoEquipe &estado, const QString &secao, const QString &codigo,
                   const QString &identifica);
// Identification of a member's rows: the team's reference name, "-", the
// member's name.
QString IdentificaMembro(const TEquipe &equipe, const TProfEquipe &membro);
// "VOLK:" and the registry number inside another establishment's key.
QString SecaoVolk(const QString &unidadeId);
// A date text of the records (dd/mm/yyyy); one that does not convert ends
// the check failed, naming `passo`.
QDate DataRegraEquipe(const QString &texto, const QString &passo);
// Whether the date of a filled text is later than now (a date stands for
// its midnight, so today is not later).
bool DataPosteriorAgora(const QString &texto, const QString &passo);

// Entry of a team and its team-level rules.
void RegrasEquipe(TContextoEstab &c, TEquipe &equipe, TEstadoEquipe &estado);
// The member rules, both parts in the same pass over each member.
void RegrasMembroPrimeiraParte(TContextoEstab &c, TEquipe &equipe, TProfEquipe &membro, TEstadoEquipe &estado);
void RegrasMembroSegundaParte(TContextoEstab &c, TEquipe &equipe, TProfEquipe &membro, TEstadoEquipe &estado);
// After the last member: the team as a whole, and the end of its iteration.
void RegrasComposicaoEquipe(TContextoEstab &c, TEquipe &equipe, TEstadoEquipe &estado);
