// The team as a whole after its last member: the occupations its type
// requires, the counts and weekly hours within the type's limits, and the
// end of the team's iteration (the clean-team flags and the team's movement
// status).
#include "uRegrasEquipe.h"

#include "FbDatabase.h"
#include "uDmConsultas.h"
#include "uFuncoes.h"

#include <QDate>

namespace {

// One composition rule given as data: the team types it applies to and the
// test that raises it.
struct TRegraComposicao {
    // Two-digit team types joined by dashes, matched against the team's type through Tipo. Null
    // makes the row apply to whatever type the team has, as with 0958; Aplica tests for null
    // before it uses the list.
    const char *tipos;
    // Code of the row raised when the test returns true. A code may stand in several entries, such
    // as 1091, where the entries split one requirement by type and by missing group.
    const char *codigo;
    // A plain function pointer, so the lambdas of the tables cannot capture anything: what a test
    // reads has to come through these four parameters. True means that the rule is broken. The
    // parameters are const references, so a test cannot change the team or its sums for the rows
    // after it.
    bool (*falha)(const TContextoEstab &c, const TEquipe &q, const TEstadoEquipe &e, const TAcumuladosEquipe &a);
};

using C = const TContextoEstab &;
using Q = const TEquipe &;
using E = const TEstadoEquipe &;
using A = const TAcumuladosEquipe &;

// Every team.
const TRegraComposicao kTodas[] = {
    {nullptr, "1007", [](C, Q q, E e, A) { return q.co_sub_tipo_equipe.trimmed() == QLatin1String("03") && !e.PossuiProfMaisMedicos; }},
    {nullptr, "1011", [](C, Q q, E e, A) { return q.co_sub_tipo_equipe.trimmed() == QLatin1String("02") && !e.PossuiProfProvab; }},
    {nullptr, "0958", [](C, Q, E e, A) { return e.PossuiPreceptor && !e.PossuiResidente; }},
    {"47", "1026", [](C, Q, E, A a) { return !a.PossuiEscolaridadeSuperior; }},
};

// Teams of types 40 to 42: the occupation counts, then the groups.
const TRegraComposicao kEcr[] = {
    {"41-42", "1142", [](C, Q, E, A a) { return a.QtdEnfermeirosEcr > 3; }},
    {"41-42", "1143", [](C, Q, E, A a) { return a.QtdPsicologosEcr > 3; }},
    {"41-42", "1144", [](C, Q, E, A a) { return a.QtdAssistentesSociaisEcr > 3; }},
    {"41-42", "1146", [](C, Q, E, A a) { return a.QtdAgentesSociaisEcr > 3; }},
    {"41-42", "1145", [](C, Q, E, A a) { return a.QtdTerapeutasOcupEcr > 3; }},
    {"41-42", "1147", [](C, Q, E, A a) { return a.QtdTecAuxEnfermagemEcr > 3; }},
    {"41-42", "1148", [](C, Q, E, A a) { return a.QtdTecSaudeBucalEcr > 3; }},
    {"41-42", "1149", [](C, Q, E, A a) { return a.QtdDentistasEcr > 3; }},
    {"41-42", "1150", [](C, Q, E, A a) { return a.QtdProfEducFisicaEcr > 3; }},
    {"41-42", "1151", [](C, Q, E, A a) { return a.QtdEducadoresSociaisEcr > 3; }},
    {"40", "1124", [](C, Q, E, A a) { return a.QtdEnfermeirosEcr > 2; }},
    {"40", "1125", [](C, Q, E, A a) { return a.QtdPsicologosEcr > 2; }},
    {"40", "1126", [](C, Q, E, A a) { return a.QtdAssistentesSociaisEcr > 2; }},
    {"40", "1128", [](C, Q, E, A a) { return a.QtdAgentesSociaisEcr > 2; }},
    {"40", "1127", [](C, Q, E, A a) { return a.QtdTerapeutasOcupEcr > 2; }},
    {"40", "1129", [](C, Q, E, A a) { return a.QtdTecAuxEnfermagemEcr > 2; }},
    {"40", "1130", [](C, Q, E, A a) { return a.QtdTecSaudeBucalEcr > 2; }},
    {"40", "1131", [](C, Q, E, A a) { return a.QtdDentistasEcr > 2; }},
    {"40", "1132", [](C, Q, E, A a) { return a.QtdProfEducFisicaEcr > 2; }},
    {"40", "1133", [](C, Q, E, A a) { return a.QtdEducadoresSociaisEcr > 2; }},
    {"40", "0822", [](C, Q, E, A a) { return a.QtdGrupo1Ecr < 2; }},
    {"40", "0823", [](C, Q, E, A a) { return a.QtdGrupo1Ecr + a.QtdGrupo2Ecr < 4; }},
    {"42", "0829", [](C, Q, E, A a) { return !a.PossuiMedicoEcrTipo42; }},
    {"41-42", "0824", [](C, Q, E, A a) { return a.QtdGrupo1Ecr < 3; }},
    {"41-42", "0825", [](C, Q, E, A a) { return a.QtdGrupo1Ecr + a.QtdGrupo2Ecr < 6; }},
};

// Riverside and fluvial family-health teams (14 and 15 have no hour test).
const TRegraComposicao kRibeirinhas[] = {
    {"13-39", "0628", [](C, Q, E, A a) { return a.CargaTecSaudeBucal != 32 && a.CargaAuxSaudeBucal != 32; }},
    {"13-39", "0626", [](C, Q, E e, A) { return e.CargaDentistas != 32; }},
    {"39", "0786", [](C, Q, E, A a) { return a.CargaTecSaudeBucal != 32; }},
    {"12-13-39", "0619", [](C, Q, E e, A) { return e.CargaMedicos != 32; }},
    {"12-13-39", "0621", [](C, Q, E e, A) { return e.CargaEnfermeiros != 32; }},
    {"12-13-39", "0623", [](C, Q, E, A a) { return a.CargaAuxEnfermagem != 32 && a.CargaTecEnfermagem != 32; }},
};

// Multiprofessional support teams (23) and home-care teams (22, 46).
const TRegraComposicao kEmapEmad[] = {
    {"23", "0871", [](C, Q, E e, A) { return e.QtdMembrosEmap < 3; }},
    {"23", "0872", [](C, Q, E e, A) { return e.CargaMembrosEmap < 90; }},
    {"22-46", "0697", [](C, Q, E e, A) { return e.FaltaMedicoEmad; }},
    {"22-46", "0698", [](C, Q, E e, A) { return e.FaltaEnfermeiroEmadEab; }},
    {"22-46", "0699", [](C, Q, E e, A) { return e.FaltaFisioAssistSocial; }},
    {"22-46", "0700", [](C, Q, E e, A) { return e.FaltaTecAuxEnfermagemEmad; }},
    {"22", "0869", [](C, Q, E e, A) { return e.CargaTecAuxEnfermagemEmad < 120; }},
    {"22", "0709", [](C, Q, E e, A) { return e.CargaFisioAssistSocialEmad < 30; }},
    {"22", "0705", [](C, Q, E e, A) { return e.CargaMedicos < 40; }},
    {"22", "0706", [](C, Q, E e, A) { return e.CargaEnfermeiros < 40; }},
    {"46", "0999", [](C, Q, E e, A) { return e.CargaTecAuxEnfermagemEmad < 120; }},
    {"46", "0998", [](C, Q, E e, A) { return e.CargaFisioAssistSocialEmad != 40 && e.CargaFisioAssistSocialEmad != 30; }},
    {"46", "0996", [](C, Q, E e, A) { return e.CargaMedicos != 20; }},
    {"46", "0997", [](C, Q, E e, A) { return e.CargaEnfermeiros != 40 && e.CargaEnfermeiros != 30; }},
};

// An hour sum of 0 raises no hour row of the types 52 to 54.
bool AbaixoDe(int carga, int limite)
{
    // The limit itself passes: with a limit of 20, a sum of 19 raises the row, while 20 and 0 do
    // not. A sum of 0 is left to the missing-occupation rows 1084 to 1090 further down the same
    // table, so an absent occupation is not also reported as short of hours.
    return carga != 0 && carga < limite;
}

// Counts people, not hours, for the 1091 rows, where these three occupations together make up for
// the groups that the team lacks.
int OutrosProfissionaisEabp(A a)
{
    return a.QtdEnfermeirosEabp + a.QtdPsicologosEabp + a.QtdAssistentesSociaisEabp;
}

// Weekly hours compared with 120 for type 53 and 180 for type 54. The nurses' hours come from the
// team state and the rest from the composition accumulators, which is why both parameters are
// needed.
int CargaGruposEabp(E e, A a)
{
    return a.CargaGrupo1 + a.CargaGrupo2 + a.CargaGrupo3 + e.CargaEnfermeiros + a.CargaPsicologos
        + a.CargaAssistentesSociais;
}

// Teams of types 50 to 54: hours, composition, required occupations.
const TRegraComposicao kEabp[] = {
    {"54", "1095", [](C, Q, E e, A) { return AbaixoDe(e.CargaMedicos, 60); }},
    {"54", "1100", [](C, Q, E e, A) { return AbaixoDe(e.CargaEnfermeiros, 30); }},
    {"54", "1096", [](C, Q, E, A a) { return AbaixoDe(a.CargaAuxEnfermagem, 30); }},
    {"54", "1096", [](C, Q, E e, A) { return AbaixoDe(e.CargaDentistas, 30); }},
    {"54", "1097", [](C, Q, E, A a) { return AbaixoDe(a.CargaAuxSaudeBucal, 30); }},
    {"54", "1098", [](C, Q, E, A a) { return AbaixoDe(a.CargaPsicologos, 30); }},
    {"54", "1099", [](C, Q, E, A a) { return AbaixoDe(a.CargaAssistentesSociais, 30); }},
    {"52-53", "1095", [](C, Q q, E e, A) { return AbaixoDe(e.CargaMedicos, q.tp_equipe.trimmed() == QLatin1String("52") ? 20 : 40); }},
    {"52-53", "1096", [](C, Q, E, A a) { return AbaixoDe(a.CargaAuxEnfermagem, 20); }},
    {"52-53", "1100", [](C, Q, E e, A) { return AbaixoDe(e.CargaEnfermeiros, 20); }},
    {"52-53", "1096", [](C, Q, E e, A) { return AbaixoDe(e.CargaDentistas, 20); }},
    {"52-53", "1097", [](C, Q, E, A a) { return AbaixoDe(a.CargaAuxSaudeBucal, 20); }},
    {"52-53", "1098", [](C, Q, E, A a) { return AbaixoDe(a.CargaPsicologos, 20); }},
    {"52-53", "1099", [](C, Q, E, A a) { return AbaixoDe(a.CargaAssistentesSociais, 20); }},
    {"51-53-54", "1092", [](C, Q, E, A a) { return a.QtdMedicosEabp < 2; }},
    {"51", "1091", [](C, Q, E, A a) { return a.FaltaGrupo2Tipo51 && OutrosProfissionaisEabp(a) < (a.FaltaGrupo1 ? 3 : 2); }},
    {"52", "1091", [](C, Q, E, A a) { return a.FaltaGrupo1 && OutrosProfissionaisEabp(a) < 4; }},
    {"53-54", "1091", [](C, Q, E, A a) {
         // With group 3 present nothing is raised. Without it, the other professionals must number
         // 4 if group 2 is present, or 5 if group 1 is the one present; the next entry asks for 6
         // when no group is. Two nurses and one psychologist make 3, so a team with group 2 but
         // not group 3 gets the row. The conditions exclude one another, so a team gets at most
         // one 1091 row from the two entries.
         return a.FaltaGrupo3
             && ((!a.FaltaGrupo2 && OutrosProfissionaisEabp(a) < 4)
                 || (a.FaltaGrupo2 && !a.FaltaGrupo1 && OutrosProfissionaisEabp(a) < 5));
     }},
    {"53-54", "1091", [](C, Q, E, A a) { return a.FaltaGrupo3 && a.FaltaGrupo2 && a.FaltaGrupo1 && OutrosProfissionaisEabp(a) < 6; }},
    {"51", "1101", [](C, Q, E e, A a) {
         return a.CargaGrupo1 + a.CargaGrupo2Tipo51 + e.CargaEnfermeiros + a.CargaPsicologos + a.CargaAssistentesSociais < 18;
     }},
    {"52", "1101", [](C, Q, E e, A a) { return a.CargaGrupo1 + e.CargaEnfermeiros + a.CargaPsicologos + a.CargaAssistentesSociais < 80; }},
    {"53", "1101", [](C, Q, E e, A a) { return CargaGruposEabp(e, a) < 120; }},
    {"54", "1101", [](C, Q, E e, A a) { return CargaGruposEabp(e, a) < 180; }},
    {"50-51-52-53-54", "1084", [](C, Q, E, A a) { return a.FaltaEnfermeiroEabp; }},
    {"50-51-52-53-54", "1085", [](C, Q, E, A a) { return a.FaltaMedicoEabp; }},
    {"50-51-52-53-54", "1086", [](C, Q, E, A a) { return a.FaltaTecAuxEnfermagemEabp; }},
    {"50-51-52-53-54", "1087", [](C, Q, E, A a) { return a.FaltaDentistaEabp; }},
    {"50-51-52-53-54", "1088", [](C, Q, E, A a) { return a.FaltaAuxSaudeBucal; }},
    {"52-53-54", "1089", [](C, Q, E, A a) { return a.FaltaPsicologoEabp; }},
    {"52-53-54", "1090", [](C, Q, E, A a) { return a.FaltaAssistenteSocialEabp; }},
};

// School health teams (48).
const TRegraComposicao kEese[] = {
    {"48", "1079", [](C, Q q, E, A) {
         // An empty deactivation code raises nothing, and neither does one of the three listed.
         // The emptiness test comes first so that a blank code is not taken for one outside the
         // list.
         const QString tipo = q.cd_tp_desativ.trimmed();
         return !tipo.isEmpty() && !OcorreEm(tipo, "02-08-09");
     }},
    {"48", "1080", [](C, Q q, E, A) {
         // The row is raised for a municipality outside this list, so admitting another one means
         // adding its six-digit code here.
         return !OcorreEm(q.cod_mun.trimmed(), "291250-230220-260230-330100-330452-330455-430910-351280-353300");
     }},
    {"48", "1078", [](C, Q q, E, A) { return q.tp_pop_assist_escola.trimmed() != QLatin1String("1"); }},
    {"48", "1077", [](C c, Q, E, A) { return c.f.TipoSubtipo != QLatin1String("68003"); }},
    {"48", "1076", [](C, Q, E, A a) { return a.QtdMembrosEese < 2; }},
    {"48", "1074", [](C, Q, E, A a) { return a.QtdProfSaudeEese < 1; }},
};

// Primary-care teams by modality (16 to 21).
const TRegraComposicao kEab[] = {
    {"16-17-18-19-20-21", "0651", [](C, Q, E e, A) { return e.FaltaMedico; }},
    {"16-17-18-19-20-21", "0652", [](C, Q, E e, A) { return e.FaltaPediatra; }},
    {"16-17-18-19-20-21", "0654", [](C, Q, E e, A) { return e.FaltaEnfermeiroEmadEab; }},
    {"19-20-21", "0657", [](C, Q, E e, A) { return e.FaltaCirurgiaoDentista; }},
    {"16-19", "0659", [](C, Q, E e, A) { return e.CargaMedicos < 70; }},
    {"16-19", "0669", [](C, Q, E e, A) { return e.CargaEnfermeiros < 60; }},
    {"19", "0670", [](C, Q, E e, A) { return e.CargaDentistas < 40; }},
    {"17-20", "0671", [](C, Q, E e, A) { return e.CargaMedicos < 100; }},
    {"17-20", "0672", [](C, Q, E e, A) { return e.CargaEnfermeiros < 80; }},
    {"20", "0673", [](C, Q, E e, A) { return e.CargaDentistas < 80; }},
    {"18-21", "0674", [](C, Q, E e, A) { return e.CargaMedicos < 150; }},
    {"18-21", "0675", [](C, Q, E e, A) { return e.CargaEnfermeiros < 120; }},
    {"21", "0676", [](C, Q, E e, A) { return e.CargaDentistas < 120; }},
};

// Family-health teams by modality (24 to 38, 43, 44): the counts by
// sub-group. The markers follow after those that 43 and 44 do not require
// are cleared.
const TRegraComposicao kEsfModalidadeContas[] = {
    {"24-25-26", "0722", [](C, Q, E e, A) { return e.QtdMedicosEsf != 2; }},
    {"24-25-26", "0726", [](C, Q, E e, A) { return e.QtdAcsEsf > 12; }},
    {"27-28-29", "0723", [](C, Q, E e, A) { return e.QtdMedicosEsf != 3; }},
    {"27-28-29", "0727", [](C, Q, E e, A) { return e.QtdAcsEsf > 24; }},
    {"27-28-29", "0731", [](C, Q, E e, A) { return e.QtdEnfermeirosEsf != 2; }},
    {"27-28-29", "0733", [](C, Q, E e, A) { return e.QtdTecAuxEnfermagemEsf != 2; }},
    {"28-29", "0735", [](C, Q, E e, A) { return e.QtdDentistasEsf != 2; }},
    {"30-31-32", "0724", [](C, Q, E e, A) { return e.QtdMedicosEsf != 4; }},
    {"30-31-32", "0728", [](C, Q, E e, A) { return e.QtdAcsEsf > 36; }},
    {"30-31-32", "0732", [](C, Q, E e, A) { return e.QtdEnfermeirosEsf != 3; }},
    {"30-31-32", "0734", [](C, Q, E e, A) { return e.QtdTecAuxEnfermagemEsf != 3; }},
    {"31-32", "0736", [](C, Q, E e, A) { return e.QtdDentistasEsf != 3; }},
    {"33-34-35", "0725", [](C, Q, E e, A) { return e.QtdMedicosEsf != 2; }},
    {"33-34-35", "0729", [](C, Q, E e, A) { return e.QtdAcsEsf > 12; }},
    {"36-37-38", "0730", [](C, Q, E e, A) { return e.QtdAcsEsf > 12; }},
    {"36-37-38", "0725", [](C, Q, E e, A) { return e.QtdMedicosEsf != 1; }},
};
// Used twice: as the condition for the whole modality block in Executa and as the type list of the
// four general marker rows. A type added here gets those four rows at once, but the count rows and
// the oral-health rows have lists of their own and must be extended separately.
const char *const kEsfModalidade = "24-25-26-27-28-29-30-31-32-33-34-35-36-37-38-43-44";
// Kept apart from the counts because Executa clears four markers between the two tables. Types 43
// and 44 therefore raise none of 0715 to 0718, yet can still raise 0720 and 0719, and 44 also
// 0721, since the oral-health markers are left as they were.
const TRegraComposicao kEsfModalidadeMarcadores[] = {
    {"25-26-28-29-31-32-34-35-37-38-43-44", "0720", [](C, Q, E e, A) { return e.FaltaAuxTecSaudeBucal; }},
    {"25-26-28-29-31-32-34-35-37-38-43-44", "0719", [](C, Q, E e, A) { return e.FaltaCirurgiaoDentista; }},
    {"26-29-32-35-38-44", "0721", [](C, Q, E e, A) { return e.FaltaTecSaudeBucal; }},
    {kEsfModalidade, "0715", [](C, Q, E e, A) { return e.FaltaMedico; }},
    {kEsfModalidade, "0716", [](C, Q, E e, A) { return e.FaltaEnfermeiro; }},
    {kEsfModalidade, "0717", [](C, Q, E e, A) { return e.FaltaTecAuxEnfermagem; }},
    {kEsfModalidade, "0718", [](C, Q, E e, A) { return e.FaltaAcs; }},
};

// Teams with a variety of occupations (08, 09): fewer than two occupations.
const TRegraComposicao kVariedade[] = {
    {"08", "0444", [](C, Q, E, A a) { return a.ListaCbosEquipe.trimmed().size() < 7; }},
    {"09", "0445", [](C, Q, E, A a) { return a.ListaCbosEquipe.trimmed().size() < 7; }},
    {nullptr, "0466", [](C, Q, E e, A) { return e.QtdMembrosMinima == 0; }},
};

// Prison-health teams (05), teams of type 49, oral health of 10 and 11.
const TRegraComposicao kMarcadores[] = {
    {"05", "0267", [](C, Q, E, A a) { return a.FaltaEnfermeiroEpen; }},
    {"05", "0268", [](C, Q, E, A a) { return a.FaltaAssistenteSocialEpen; }},
    {"05", "0269", [](C, Q, E, A a) { return a.FaltaMedicoEpen; }},
    {"05", "0270", [](C, Q, E, A a) { return a.FaltaDentistaEpen; }},
    {"05", "0271", [](C, Q, E, A a) { return a.FaltaPsicologoEpen; }},
    {"05", "0272", [](C, Q, E, A a) { return a.FaltaTecAuxEnfermagemEpen; }},
    {"49", "1066", [](C, Q, E, A a) { return a.FaltaAssistenteSocialEap; }},
    {"49", "1067", [](C, Q, E, A a) { return a.FaltaEnfermeiroEap; }},
    {"49", "1068", [](C, Q, E, A a) { return a.FaltaMedicoEap; }},
    {"49", "1069", [](C, Q, E, A a) { return a.FaltaPsicologoEap; }},
    {"49", "1070", [](C, Q, E, A a) { return a.FaltaProfAuxiliarEap; }},
    {"10-11", "0204", [](C, Q, E, A a) { return a.FaltaDentista; }},
    {"10-11", "0205", [](C, Q, E, A a) { return a.FaltaAuxSaudeBucal; }},
    {"11", "0209", [](C, Q, E e, A) { return e.FaltaTecSaudeBucal; }},
};

// Riverside teams, then the oral-health CPFs, then the family-health teams.
const TRegraComposicao kEsf[] = {
    {"12-13-39-14-15", "0229", [](C, Q, E e, A) { return e.QtdAcsMinima > 12; }},
    {"12-13-39-14-15", "0200", [](C, Q, E e, A) { return e.FaltaEnfermeiro; }},
    {"12-13-39-14-15", "0199", [](C, Q, E, A a) { return a.FaltaMedicoSf; }},
    {"12-13-39-14-15", "0201", [](C, Q, E e, A) { return e.FaltaTecAuxEnfermagem; }},
    {"14-15", "0202", [](C, Q, E e, A) { return e.FaltaAcs; }},
    {"39-13-15", "0204", [](C, Q, E, A a) { return a.FaltaDentista; }},
    {"39-13-15", "0605", [](C, Q, E e, A a) { return a.FaltaAuxSaudeBucal && e.FaltaTecSaudeBucal; }},
    {"39", "0787", [](C, Q, E e, A) { return e.FaltaTecSaudeBucal; }},
    {"03-11-15-26-29-32-35-38-39-44", "0930", [](C, Q, E, A a) { return a.CpfsSaudeBucal.size() == 11; }},
    {"01-02-03", "0229", [](C, Q, E e, A) { return e.QtdAcsMinima > 12; }},
    {"01-02-03", "0200", [](C, Q, E e, A) { return e.FaltaEnfermeiro; }},
    {"01-02-03", "0199", [](C, Q, E, A a) { return a.FaltaMedicoSf; }},
    {"01-02-03", "0201", [](C, Q, E e, A) { return e.FaltaTecAuxEnfermagem; }},
    {"01-02-03", "0202", [](C, Q, E e, A) { return e.FaltaAcs; }},
    {"02-03", "0204", [](C, Q, E, A a) { return a.FaltaDentista; }},
    {"02-03", "0205", [](C, Q, E, A a) { return a.FaltaAuxSaudeBucal; }},
    {"03", "0209", [](C, Q, E e, A) { return e.FaltaTecSaudeBucal; }},
};

// Working context of one team's composition check, built on the stack by RegrasComposicaoEquipe.
// Apart from the type it holds references, so rows and flags set here land directly in the
// caller's objects, and it must not outlive them.
struct TComposicao {
    TContextoEstab &c;
    TEquipe &equipe;
    TEstadoEquipe &estado;
    // Bound to the Composicao member of the same estado, so a change made through one is seen
    // through the other.
    TAcumuladosEquipe &a;
    // The team type already trimmed, as a copy. The methods compare it with two-character
    // literals, which a padded value from the record would not equal.
    QString tipo;

    bool Tipo(const char *lista) const { return OcorreEm(tipo, lista); }
    // The rows of this struct all pass through here to CriticaEquipe, which writes them at once
    // and marks the iteration as criticised. The order of the calls is thus the order of the rows,
    // and the mark decides the flag and the movement status at the end.
    void Linha(const QString &codigo, const QString &identifica)
    {
        CriticaEquipe(c, estado, QStringLiteral("Equipe"), codigo, identifica);
    }
    // Overload for the literal codes of the tables and methods; it identifies the row by the
    // team's reference name alone.
    void Linha(const char *codigo) { Linha(QString::fromLatin1(codigo), equipe.nm_referencia.trimmed()); }
    // Adds the occupation to the identification, so that several occupations of one team breaking
    // the same hour limit give rows that can be told apart.
    void LinhaCbo(const char *codigo, const QString &cbo)
    {
        Linha(QString::fromLatin1(codigo), equipe.nm_referencia.trimmed() + QStringLiteral("CBO:") + cbo);
    }

    // The size is deduced from the array, so a table can gain or lose entries without a count to
    // keep in step.
    template <std::size_t N>
    void Aplica(const TRegraComposicao (&regras)[N])
    {
        // The loop does not stop at the first broken rule. A type 22 team without members gets its
        // four missing-occupation rows and also the four rows for too few hours, in table order.
        for (const TRegraComposicao &regra : regras) {
            // The null test must stay first, since Tipo would otherwise hand a null list to
            // OcorreEm. The type is tested before the rule, so a test runs only for the types it
            // was written for; the 52-53 entry relies on this when it treats whatever is not 52 as
            // 53.
            if ((regra.tipos == nullptr || Tipo(regra.tipos)) && regra.falha(c, equipe, estado, a))
                Linha(regra.codigo);
        }
    }

    void Executa();
    void OutrasEquipes();
    void AtendimentosComplementares();
    void HorasNasf();
    void Eacs();
    void PolosNasf();
};

// Runs the tables and the special checks in a fixed order, which sets the order of the rows. Most
// steps filter by type themselves, so they can be called for whatever team comes. It expects the
// member rules to have finished, because the markers, counts and sums it reads are complete only
// after the last member.
void TComposicao::Executa()
{
    Aplica(kTodas);
    Aplica(kEcr);
    Aplica(kRibeirinhas);
    Aplica(kEmapEmad);
    Aplica(kEabp);
    Aplica(kEese);
    Aplica(kEab);
    // The block needs its own condition because the clearing inside it changes the team's state,
    // which a table entry cannot do.
    if (Tipo(kEsfModalidade)) {
        Aplica(kEsfModalidadeContas);
        // Types 43 and 44 do not have to show these four occupations, so their markers are cleared
        // before the marker table reads them. The change stays in estado, but the later tables
        // that read these markers list neither 43 nor 44.
        if (Tipo("43-44")) {
            estado.FaltaMedico = false;
            estado.FaltaEnfermeiro = false;
            estado.FaltaTecAuxEnfermagem = false;
            estado.FaltaAcs = false;
        }
        Aplica(kEsfModalidadeMarcadores);
    }
    // The last entry of this table has no type list: a team of whatever type with no minimum-team
    // member gets 0466 here, not just types 08 and 09.
    Aplica(kVariedade);
    OutrasEquipes();
    AtendimentosComplementares();
    HorasNasf();
    Eacs();
    // Types 10 and 11 are judged in two places: their agents and nurses in Eacs just before, their
    // oral-health members in this table.
    Aplica(kMarcadores);
    PolosNasf();
    Aplica(kEsf);
}

// Teams of types 02 and 03 whose members name other teams: all of them must
// name the same one, two members of a 02, three of a 03.
void TComposicao::OutrasEquipes()
{
    // A text of entries 17 characters wide, one per member that names another team: six
    // characters, then the 11 of the key that is compared. Empty means that no member names
    // another team, and there is nothing to compare.
    const QString lista = a.OutrasEquipes.trimmed();
    if (lista.isEmpty())
        return;
    // The length proves the number of entries: 34 is two times 17. The keys start at 6 and at 17 +
    // 6 = 23. If just one member names a team the length is 17, and the row is raised although no
    // key differs.
    if (tipo == QLatin1String("02")) {
        if (!(lista.size() == 34 && lista.mid(6, 11) == lista.mid(23, 11)))
            Linha("0218");
    } else if (tipo == QLatin1String("03")) {
        // Three entries make 51 characters, with the third key at 34 + 6 = 40. Comparing the first
        // key with the other two is enough, since both then also equal each other.
        if (!(lista.size() == 51 && lista.mid(6, 11) == lista.mid(23, 11) && lista.mid(6, 11) == lista.mid(40, 11)))
            Linha("0218");
    }
}

// Every complementary establishment of a family-health team with oral
// health must be served by its dentist and auxiliary (and technician, 03).
void TComposicao::AtendimentosComplementares()
{
    // A copy, because the loop below consumes the text from the front and the accumulator should
    // keep its value.
    QString volks = a.VolksAtendComp;
    while (volks.size() > 1) {
        // An entry is seven characters followed by one separator, hence the step of 8 at the end
        // of the loop.
        const QString volk = volks.left(7);
        // Looks for the establishment's seven characters directly followed by the occupation code.
        // The pair is what counts: a dentist who serves another complementary establishment does
        // not cover this one.
        const auto falta = [&](const char *cbo) { return !a.VolksCbosAtendComp.contains(volk + QLatin1String(cbo)); };
        // One missing occupation is enough. A type 03 establishment with dentist and auxiliary but
        // no 322425 makes the team incomplete, while the same establishment under a type 02 team
        // passes the test below.
        if (tipo == QLatin1String("03") && (falta("223293") || falta("322430") || falta("322425")))
            a.EquipeBucalIncompleta = true;
        if (tipo == QLatin1String("02") && (falta("223293") || falta("322430")))
            a.EquipeBucalIncompleta = true;
        // Drops the entry just handled. Two entries take 15 characters: mid(8) leaves the second,
        // whose 7 characters are under 9, so the text becomes empty and the loop ends. A trailing
        // separator gives 8 characters and ends it as well.
        volks = volks.size() < 9 ? QString() : volks.mid(8);
    }
    // Tested after the loop, so several incomplete establishments still give a single row for the
    // team.
    if (a.EquipeBucalIncompleta)
        Linha("0314");
}

// Support teams: the hours of each occupation and of the team.
void TComposicao::HorasNasf()
{
    if (!Tipo("06-07-45"))
        return;
    // Summed over the occupations inside the loop and judged after it, since the limits of the
    // whole team need the complete sum.
    int total = 0;
    for (const TprofNasf &entrada : std::as_const(estado.ProfNasf)) {
        // An entry without an occupation is passed over whole: its hours do not count towards the
        // team's total either.
        if (entrada.cbo.isEmpty())
            continue;
        // The hours are kept as text in the entry and are converted once here, for both the limits
        // and the total.
        const int horas = Quantidade(entrada.horas);
        total += horas;
        // Type 06 allows 20 to 80 hours per occupation, both ends included: 15 raises 0774 and 90
        // raises 0775. Type 07 allows 20 to 40.
        if (tipo == QLatin1String("06") && horas < 20)
            LinhaCbo("0774", entrada.cbo);
        if (tipo == QLatin1String("06") && horas > 80)
            LinhaCbo("0775", entrada.cbo);
        if (tipo == QLatin1String("07") && horas < 20)
            LinhaCbo("0777", entrada.cbo);
        if (tipo == QLatin1String("07") && horas > 40)
            LinhaCbo("0778", entrada.cbo);
        // Type 45 has an upper limit per occupation but no lower one; too few hours show up just
        // in the team's total.
        if (tipo == QLatin1String("45") && horas > 40)
            LinhaCbo("0948", entrada.cbo);
    }
    // Separate from the limits per occupation: three occupations of 60 hours each are within 20 to
    // 80, but their total of 180 is under 200 and raises 0769. A team without entries has a total
    // of 0 and gets the total row of its type.
    if (tipo == QLatin1String("06") && total < 200)
        Linha("0769");
    if (tipo == QLatin1String("07") && total < 120)
        Linha("0776");
    if (tipo == QLatin1String("45") && total < 80)
        Linha("0946");
}

// Community-agent teams: agents per nurse by the team's activation.
void TComposicao::Eacs()
{
    if (!Tipo("04-10-11"))
        return;
    // The activation date chooses which agent rules apply, so it has to be known before the counts
    // are looked at.
    const QDate ativacao = parseDate(equipe.dt_ativacao);
    // An unreadable date ends the check as failed. An invalid QDate sorts before real dates, so
    // without this stop the team would be judged by the old rule unnoticed.
    if (!ativacao.isValid())
        FalhaVerificacao(QStringLiteral("data de ativação da equipe ") + equipe.nm_referencia.trimmed());
    // The cut-off day itself still counts as old.
    const bool antiga = ativacao <= QDate(2011, 10, 21);
    // Old teams have one fixed ceiling, whatever their number of nurses: 30 agents pass, 31 do
    // not.
    if (antiga && estado.QtdAcsMinima > 30)
        Linha("0197");
    // Newer teams may have up to 12 agents per nurse and, by the next test, need at least 4. With
    // 2 nurses the range is 8 to 24: 25 agents raise 0830 and 7 raise 0831. Multiplying instead of
    // dividing also covers a team without nurses, where a single agent already raises 0830.
    if (!antiga && a.QtdEnfermeirosEacs * 12 < estado.QtdAcsMinima)
        Linha("0830");
    if (!antiga && estado.QtdAcsMinima < a.QtdEnfermeirosEacs * 4)
        Linha("0831");
    // The two missing-occupation rows do not depend on the activation date and can come on top of
    // the ratio rows.
    if (a.FaltaAcsEacs)
        Linha("0202");
    if (a.FaltaEnfermeiroEacs)
        Linha("0250");
}

// Counts the team's minimum-team members whose workload record meets `faixa`, a condition on alias
// b. That text is appended to the statement and not bound as a parameter, so it has to be a
// literal from the code, as in PolosNasf; the team's key goes in as parameters.
int ContaMembrosPorHoras(const TEquipe &equipe, const char *faixa)
{
    // A query object shared through the data module, so its result has to be read and closed
    // before the function returns and the next call opens it again.
    db::Query &q = dmConsultas->qryConsulta1;
    // The join uses the whole key of a member's link: occupation, the two link fields,
    // establishment and professional. With a part of it left out, a person with several links
    // could be counted once for each of them. The empty argument and the text at the end belong to
    // the helper's call, the text naming this step.
    AbreConsultaRegra(q,
                      QStringLiteral("select count(*) as total from lprax038 a join lprax021 b "
                                     "on b.cod_cbo = a.cod_cbo and b.tp_wux_nao_wux = a.tp_wux_nao_wux "
                                     "and b.ind_vinc = a.ind_vinc and b.unidade_id = a.unidade_id "
                                     "and b.prof_id = a.prof_id "
                                     "where a.fl_equipeminima = '1' and a.cod_mun = :cod_mun "
                                     "and a.cod_area = :cod_area and a.seq_equipe = :seq_equipe and ")
                          + QLatin1String(faixa),
                      {{QStringLiteral("cod_mun"), equipe.cod_mun},
                       {QStringLiteral("cod_area"), equipe.cod_area},
                       {QStringLiteral("seq_equipe"), equipe.seq_equipe}},
                      QString(), QStringLiteral("membros da equipe de apoio por carga horária"));
    // Copied out before the query is closed, because the row is no longer available afterwards.
    const int total = q.eof() ? 0 : q.asInt(QStringLiteral("total"));
    q.close();
    return total;
}

// Support teams with health-gym poles: two half members or one full member
// per pole.
void TComposicao::PolosNasf()
{
    const int polos = equipe.VinculosNASF_Acad_Saude.size();
    // Without linked poles nothing is required, so the two queries are skipped.
    if (!Tipo("06-07-45") || polos <= 0)
        return;
    // The two ranges do not overlap: 40 hours or more count as a full member, 20 to 39 as a half
    // one, and less than 20 as nothing.
    const int inteiros = ContaMembrosPorHoras(equipe, "b.cg_horaamb >= 40");
    const int meios = ContaMembrosPorHoras(equipe, "b.cg_horaamb >= 20 and b.cg_horaamb < 40");
    // Counted in halves to stay with whole numbers. Three poles need 6 halves: two full members
    // and one half member give 5 and raise the row, a second half member makes 6 and passes.
    if (2 * inteiros + meios < 2 * polos)
        Linha("1060");
}

// The clean-team flag of each type that has one.
bool TFatosEstab::*FlagEquipeRozorovente(const QString &tipo)
{
    // Pointers to members, so the caller can set the flag of a type known only at run time. The
    // position is the type number less one, which is why 08 and 09 keep their places although they
    // are turned away below; removing or reordering an entry would shift the flags of the types
    // after it.
    static const QList<bool TFatosEstab::*> flags = {
        &TFatosEstab::PossuiEquipeRozoroventeTipo01, &TFatosEstab::PossuiEquipeRozoroventeTipo02,
        &TFatosEstab::PossuiEquipeRozoroventeTipo03, &TFatosEstab::PossuiEquipeRozoroventeTipo04,
        &TFatosEstab::PossuiEquipeRozoroventeTipo05, &TFatosEstab::PossuiEquipeRozoroventeTipo06,
        &TFatosEstab::PossuiEquipeRozoroventeTipo07, &TFatosEstab::PossuiEquipeRozoroventeTipo08,
        &TFatosEstab::PossuiEquipeRozoroventeTipo09, &TFatosEstab::PossuiEquipeRozoroventeTipo10,
        &TFatosEstab::PossuiEquipeRozoroventeTipo11, &TFatosEstab::PossuiEquipeRozoroventeTipo12,
        &TFatosEstab::PossuiEquipeRozoroventeTipo13, &TFatosEstab::PossuiEquipeRozoroventeTipo14,
        &TFatosEstab::PossuiEquipeRozoroventeTipo15, &TFatosEstab::PossuiEquipeRozoroventeTipo16,
        &TFatosEstab::PossuiEquipeRozoroventeTipo17, &TFatosEstab::PossuiEquipeRozoroventeTipo18,
        &TFatosEstab::PossuiEquipeRozoroventeTipo19, &TFatosEstab::PossuiEquipeRozoroventeTipo20,
        &TFatosEstab::PossuiEquipeRozoroventeTipo21, &TFatosEstab::PossuiEquipeRozoroventeTipo22,
        &TFatosEstab::PossuiEquipeRozoroventeTipo23, &TFatosEstab::PossuiEquipeRozoroventeTipo24,
        &TFatosEstab::PossuiEquipeRozoroventeTipo25, &TFatosEstab::PossuiEquipeRozoroventeTipo26,
        &TFatosEstab::PossuiEquipeRozoroventeTipo27, &TFatosEstab::PossuiEquipeRozoroventeTipo28,
        &TFatosEstab::PossuiEquipeRozoroventeTipo29, &TFatosEstab::PossuiEquipeRozoroventeTipo30,
        &TFatosEstab::PossuiEquipeRozoroventeTipo31, &TFatosEstab::PossuiEquipeRozoroventeTipo32,
        &TFatosEstab::PossuiEquipeRozoroventeTipo33, &TFatosEstab::PossuiEquipeRozoroventeTipo34,
        &TFatosEstab::PossuiEquipeRozoroventeTipo35, &TFatosEstab::PossuiEquipeRozoroventeTipo36,
        &TFatosEstab::PossuiEquipeRozoroventeTipo37, &TFatosEstab::PossuiEquipeRozoroventeTipo38,
        &TFatosEstab::PossuiEquipeRozoroventeTipo39, &TFatosEstab::PossuiEquipeRozoroventeTipo40,
        &TFatosEstab::PossuiEquipeRozoroventeTipo41, &TFatosEstab::PossuiEquipeRozoroventeTipo42,
        &TFatosEstab::PossuiEquipeRozoroventeTipo43, &TFatosEstab::PossuiEquipeRozoroventeTipo44,
        &TFatosEstab::PossuiEquipeRozoroventeTipo45, &TFatosEstab::PossuiEquipeRozoroventeTipo46,
        &TFatosEstab::PossuiEquipeRozoroventeTipo47,
    };
    // Teams of types 08, 09 and 48 to 54 set none.
    if (tipo.size() != 2 || tipo == QLatin1String("08") || tipo == QLatin1String("09"))
        return nullptr;
    // A type that is not a number must not reach the list, and toInt alone returns 0 for it.
    bool ok = false;
    const int numero = tipo.toInt(&ok);
    // The upper bound equals the length of the list, so the index below stays within 0 to 46.
    // Types 48 to 54 leave here without a flag.
    if (!ok || numero < 1 || numero > 47)
        return nullptr;
    // Type 01 takes index 0 and type 47 index 46.
    return flags.at(numero - 1);
}

} // namespace

// Last step of a team's iteration. Rows raised earlier, by the team and member rules, count here
// as much as those of the composition, because they share the mark in `estado`. Expects one call
// per team, after its last member.
void RegrasComposicaoEquipe(TContextoEstab &c, TEquipe &equipe, TEstadoEquipe &estado)
{
    // The accumulators are passed as the ones inside `estado`, and the type is trimmed once for
    // the whole check.
    TComposicao composicao{c, equipe, estado, estado.Composicao, equipe.tp_equipe.trimmed()};
    // Only an active team is judged as a whole; every team is closed.
    if (equipe.ds_tp_desativ.trimmed().isEmpty())
        composicao.Executa();

    // Must come after Executa, which may still raise rows. A deactivated team skips the
    // composition but gets here too, so it sets its type's flag if its earlier rules raised
    // nothing.
    if (!estado.EquipeCriticada) {
        // The result is null for types without a flag, and the declaration in the condition skips
        // those.
        if (bool TFatosEstab::*flag = FlagEquipeRozorovente(composicao.tipo))
            c.f.*flag = true;
    }
    // Stays empty when the stored status already agrees with the result, which spares the update.
    QString status;
    // '2' stands for a team without rows and '1' for one with rows. A team stored as '2' that was
    // criticised now becomes '1'; one stored as '1' and criticised again keeps it with no update.
    // A stored value that is neither is replaced in both cases.
    if (equipe.statusmov != QLatin1String("2") && !estado.EquipeCriticada)
        status = QStringLiteral("2");
    else if (equipe.statusmov != QLatin1String("1") && estado.EquipeCriticada)
        status = QStringLiteral("1");
    if (status.isEmpty())
        return;
    // A team with rows that kept its old '2' would pass for consistent: a
    // failed update fails the check.
    if (!ExecutaSqlConsist(QStringLiteral("update lprax037 set statusmov = :statusmov "
                                          "where cod_mun = :cod_mun and cod_area = :cod_area "
                                          "and seq_equipe = :seq_equipe"),
                           {{QStringLiteral("statusmov"), status},
                            {QStringLiteral("cod_mun"), equipe.cod_mun},
                            {QStringLiteral("cod_area"), equipe.cod_area},
                            {QStringLiteral("seq_equipe"), equipe.seq_equipe}}))
        FalhaVerificacao(QStringLiteral("situação de movimento da equipe ") + equipe.nm_referencia.trimmed());
}
