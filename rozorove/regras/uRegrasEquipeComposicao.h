// What the member rules gather for the rules of the team as a whole.
#pragma once

#include <QString>

struct TContextoEstab;
struct TEstadoEquipe;

// Of an active team, reset with the rest of its state. Markers are true
// while no minimum-team member of the occupation has been met; a member of
// it clears the marker.
struct TAcumuladosEquipe {
    // Family-health and riverside teams, oral-health teams, community agents.
    bool FaltaMedicoSf = true, FaltaDentista = true, FaltaAuxSaudeBucal = true;
    bool FaltaAcsEacs = true, FaltaEnfermeiroEacs = true;
    // Prison-health teams.
    bool FaltaEnfermeiroEpen = true, FaltaAssistenteSocialEpen = true, FaltaMedicoEpen = true;
    bool FaltaDentistaEpen = true, FaltaPsicologoEpen = true, FaltaTecAuxEnfermagemEpen = true;
    // Teams of type 49.
    bool FaltaAssistenteSocialEap = true, FaltaEnfermeiroEap = true, FaltaMedicoEap = true;
    bool FaltaPsicologoEap = true, FaltaProfAuxiliarEap = true;
    // Teams of types 50 to 54, with their three group slots.
    bool FaltaEnfermeiroEabp = true, FaltaMedicoEabp = true, FaltaTecAuxEnfermagemEabp = true;
    bool FaltaDentistaEabp = true, FaltaPsicologoEabp = true, FaltaAssistenteSocialEabp = true;
    bool FaltaGrupo1 = true, FaltaGrupo2 = true, FaltaGrupo2Tipo51 = true, FaltaGrupo3 = true;

    // Weekly-hour sums.
    int CargaAuxEnfermagem = 0, CargaTecEnfermagem = 0, CargaAuxSaudeBucal = 0, CargaTecSaudeBucal = 0;
    int CargaPsicologos = 0, CargaAssistentesSociais = 0;
    int CargaGrupo1 = 0, CargaGrupo2 = 0, CargaGrupo2Tipo51 = 0, CargaGrupo3 = 0;

    // Counts.
    int QtdMedicosEabp = 0, QtdEnfermeirosEabp = 0, QtdPsicologosEabp = 0, QtdAssistentesSociaisEabp = 0;
    int QtdEnfermeirosEacs = 0;
    int QtdGrupo1Ecr = 0, QtdGrupo2Ecr = 0, QtdEnfermeirosEcr = 0, QtdPsicologosEcr = 0;
    int QtdAssistentesSociaisEcr = 0, QtdTerapeutasOcupEcr = 0, QtdAgentesSociaisEcr = 0;
    int QtdTecAuxEnfermagemEcr = 0, QtdTecSaudeBucalEcr = 0, QtdDentistasEcr = 0;
    int QtdProfEducFisicaEcr = 0, QtdEducadoresSociaisEcr = 0;
    int QtdMembrosEese = 0, QtdProfSaudeEese = 0;

    bool PossuiMedicoEcrTipo42 = false, PossuiEscolaridadeSuperior = false;
    // Some complementary establishment of the team lacks an oral-health
    // occupation.
    bool EquipeBucalIncompleta = false;

    // The distinct occupations that count for the variety of types 08 and 09,
    // without separator.
    QString ListaCbosEquipe;
    // The distinct CPFs of the oral-health auxiliaries and technicians.
    QString CpfsSaudeBucal;
    // Complementary establishments, each followed by "-", newest first; and
    // each with the member's occupation.
    QString VolksAtendComp, VolksCbosAtendComp;
    // Occupation, registry number and area of each member's other team.
    QString OutrasEquipes;
};

