// The establishment criticism rules: the frame that every group of
// sections shares. One run walks the sections in their fixed order; the
// facts that a section records for later ones are the fields of TFatosEstab,
// named as the rules name them.
#pragma once

#include "uControleConsist.h"
#include "uDmConsultas.h"
#include "uFalhaConsist.h"
#include "uTipos.h"

#include <QString>

namespace db {
class Query;
}

// Facts of one establishment's run. Booleans start false, counts at zero,
// texts empty; SemConvenio01 and RequisitoCboServ100Atendido start true.
struct TFatosEstab {
    // Sections before the services and the specialised services.
    bool PossuiRejeito = false, PossuiCooperativa = false, PossuiHab1413 = false, PossuiHab1414 = false;
    bool PossuiHab1415 = false, PossuiHab2704 = false, PossuiHab2705 = false, PossuiHab2706 = false;
    bool PossuiHab2707 = false, PossuiHab2708 = false, PossuiHab2709 = false, PossuiHab2710 = false;
    bool PossuiHab0635 = false, PossuiHab0618 = false, PossuiHab2420 = false, PossuiHab0636 = false;
    bool PossuiHab3503 = false, PossuiHabUti = false, PossuiHab1501a1503 = false, PossuiHab3501a3506 = false;
    bool PossuiHab3507a3512 = false, PossuiHab2401a2424 = false, PossuiRegra7109 = false, PossuiRegra7110 = false;
    bool PossuiRegra7111 = false, PossuiRegra7112 = false, PossuiRegraNao7112 = false, PossuiMeta7003 = false;
    bool PossuiComissao = false, PossuiPontoTelessaude = false;
    bool PossuiServicoApoio = false, PossuiApoio12 = false, PossuiRepresentanteLegal = false;
    bool PossuiCentralRegulacao = false, PossuiEquip31a33EmUso = false, PossuiEquipTipo7EmUso = false;
    bool PossuiEquipTipo5 = false, PossuiEquip02Wux = false, PossuiEquip03Wux = false, PossuiEquip16Wux = false;
    bool PossuiGestao = false, GestaoUnica = false, PossuiProgTipo2 = false, PossuiProgTipo1 = false;
    bool PossuiNivel2 = false, PossuiInstalacao = false, PossuiInstSubtipo01 = false, PossuiInstSubtipo02 = false;
    bool PossuiInstAmbulatorial = false, PossuiInstUrgencia = false, PossuiInst15 = false, PossuiInst23 = false;
    bool PossuiInst41 = false, PossuiInst41Qtd = false, PossuiInst42Qtd = false, PossuiLeito84 = false;
    bool PossuiLeitoWux = false, PossuiLeito10 = false, PossuiLeitoTipo1 = false, PossuiLeito64 = false;
    bool PossuiLeitoExistente = false, PossuiLeitoWuxOuUti = false, PossuiAtendimento = false;
    bool PossuiConvenio02 = false, PossuiAtendNao06 = false, PossuiAtendNao07 = false, PossuiAtend06Wux = false;
    bool PossuiAtend07Wux = false, PossuiAtendNao05 = false, PossuiAtend05 = false, PossuiConvenioNao01 = false;
    bool SemConvenio01 = true, PossuiAtend05Wux = false, PossuiAtend05Conv02 = false, PossuiAtend04Wux = false;
    bool PossuiAtend01 = false, PossuiAtend01Wux = false, PossuiAtend04 = false, PossuiAtend02 = false;
    bool PossuiServEspecializado = false, PossuiServ143 = false, PossuiServ140_001 = false;
    bool PossuiServ140_002 = false, PossuiServ140_003 = false, PossuiServ140_004 = false, PossuiServ140 = false;
    bool PossuiServ125_001 = false, PossuiServ125_004 = false, PossuiServ125_005 = false, PossuiServ125_002 = false;
    bool PossuiServ142Proprio = false, PossuiServ109_005 = false, PossuiServ167 = false, PossuiServDaLista = false;
    bool PossuiServForaDaLista = false, PossuiServ149_015 = false, PossuiServ149_015Wux = false;
    bool PossuiServ149_015NaoWux = false, PossuiServ149_015Terceiro = false, PossuiServ149Wux = false;
    bool PossuiServ123_007 = false, PossuiServ123_012 = false, PossuiServ123_001a006_009 = false;
    bool PossuiServ141 = false, PossuiServ141_001a003 = false, PossuiServNao141_001a003 = false;
    bool PossuiServ141_002 = false, PossuiServ115_001 = false, PossuiServ115_004 = false, PossuiServ115_005 = false;
    bool PossuiServ115_006 = false, PossuiServ115_007 = false, PossuiServ115_008 = false, PossuiServ131_004 = false;
    bool PossuiServ135_003 = false, PossuiServ135_006 = false, PossuiServ135_007 = false, PossuiServ135_008 = false;
    bool PossuiServ135_009 = false, PossuiServ108_003 = false, PossuiServ165_001 = false, PossuiServ165_007 = false;
    bool PossuiServ104_001_002_005 = false, PossuiServNao104_001_002_005 = false, PossuiServ104_003 = false;
    bool PossuiServ101_001 = false, PossuiServ101_002 = false, PossuiServ101_003 = false, PossuiServ101_004 = false;
    bool PossuiServ101_005 = false, PossuiServ101_006 = false, PossuiServ101_007 = false, PossuiServ101_008 = false;
    bool PossuiServ101_009 = false, PossuiServ101_010 = false, PossuiServ101_012 = false, PossuiServ101_013 = false;
    bool PossuiServ101_014 = false, PossuiServ101 = false, PossuiServ102_001 = false, PossuiServ102_002 = false;
    bool PossuiServ102_003 = false, PossuiServ152_002 = false, PossuiServ159_001 = false, PossuiServ159_002 = false;
    bool PossuiServ113_003 = false, PossuiServ113_004 = false, PossuiServ113_005 = false, PossuiServ160 = false;
    bool PossuiServ161_001 = false, PossuiServ161_002 = false, PossuiServ161_003 = false, PossuiServ166 = false;
    bool PossuiServ168_001 = false, PossuiServ168_002 = false, PossuiServ168_002Caract1ou3 = false;
    bool PossuiServ107_001_002_003_007 = false, PossuiServ112_005 = false, PossuiServ147 = false;
    bool PossuiServ147_001 = false, PossuiServ147_002 = false, PossuiServ147_004 = false, PossuiServ147_003 = false;
    bool PossuiServ100 = false, PossuiServ100_001_002 = false, PossuiServ100_003_004 = false, PossuiServ103 = false;
    bool PossuiServ103Wux = false, PossuiServ103_004 = false, PossuiServ103_005 = false, PossuiServ103_009 = false;
    bool PossuiServ103_011 = false, PossuiServ103_012 = false, PossuiServ122_006 = false;
    bool PossuiServ130_001WuxCaract1ou3 = false, PossuiServ130_001Caract1ou3 = false;
    bool PossuiServ132OuClass005Caract1ou3 = false, PossuiServClass000 = false, PossuiServ141ou108 = false;
    bool PossuiIncentivo8230 = false, PossuiIncentivo8208 = false, PossuiIncentivo8226 = false;
    bool PossuiIncentivo8227 = false, PossuiSamuAtivo = false, PossuiSamuCentral = false, PossuiResidencia = false;
    bool PossuiResidenciaSrt0 = false, PossuiResidenciaSrt1 = false, PossuiResidenciaSemSrt = false;
    bool PossuiUAAdulto = false, PossuiUAInfantoJuvenil = false, PossuiRegimeResidencial = false;
    bool RequisitoCboServ100Atendido = true;
    int QtdSubtipos = 0, QtdLeitos84Wux = 0, QtdAtendimentos = 0, QtdServ103 = 0, QtdVagasAcolNoturno = 0;
    int QtdRegrasVigentes = 0;
    QString TipoSubtipo, RegrasVigentes;
    // Teams met in the team loop: an active team of the type, and a team of
    // the type for which the team rules raised nothing.
    bool PossuiEquipeTipo01 = false, PossuiEquipeTipo02 = false, PossuiEquipeTipo03 = false;
    bool PossuiEquipeTipo04 = false, PossuiEquipeTipo05 = false, PossuiEquipeTipo06 = false;
    bool PossuiEquipeTipo07 = false, PossuiEquipeTipo08 = false, PossuiEquipeTipo09 = false;
    bool PossuiEquipeTipo10 = false, PossuiEquipeTipo11 = false, PossuiEquipeTipo12 = false;
    bool PossuiEquipeTipo13 = false, PossuiEquipeTipo14 = false, PossuiEquipeTipo15 = false;
    bool PossuiEquipeTipo16 = false, PossuiEquipeTipo17 = false, PossuiEquipeTipo18 = false;
    bool PossuiEquipeTipo19 = false, PossuiEquipeTipo20 = false, PossuiEquipeTipo21 = false;
    bool PossuiEquipeTipo22 = false, PossuiEquipeTipo23 = false, PossuiEquipeTipo24 = false;
    bool PossuiEquipeTipo25 = false, PossuiEquipeTipo26 = false, PossuiEquipeTipo27 = false;
    bool PossuiEquipeTipo28 = false, PossuiEquipeTipo29 = false, PossuiEquipeTipo30 = false;
    bool PossuiEquipeTipo31 = false, PossuiEquipeTipo32 = false, PossuiEquipeTipo33 = false;
    bool PossuiEquipeTipo34 = false, PossuiEquipeTipo35 = false, PossuiEquipeTipo36 = false;
    bool PossuiEquipeTipo37 = false, PossuiEquipeTipo38 = false, PossuiEquipeTipo39 = false;
    bool PossuiEquipeTipo40 = false, PossuiEquipeTipo41 = false, PossuiEquipeTipo42 = false;
    bool PossuiEquipeTipo43 = false, PossuiEquipeTipo44 = false, PossuiEquipeTipo45 = false;
    bool PossuiEquipeTipo46 = false, PossuiEquipeTipo47 = false, PossuiEquipeTipo01a03 = false;
    bool PossuiEquipeTipo50a54 = false, PossuiEquipeRozoroventeTipo01 = false, PossuiEquipeRozoroventeTipo02 = false;
    bool PossuiEquipeRozoroventeTipo03 = false, PossuiEquipeRozoroventeTipo04 = false;
    bool PossuiEquipeRozoroventeTipo05 = false, PossuiEquipeRozoroventeTipo06 = false;
    bool PossuiEquipeRozoroventeTipo07 = false, PossuiEquipeRozoroventeTipo08 = false;
    bool PossuiEquipeRozoroventeTipo09 = false, PossuiEquipeRozoroventeTipo10 = false;
    bool PossuiEquipeRozoroventeTipo11 = false, PossuiEquipeRozoroventeTipo12 = false;
    bool PossuiEquipeRozoroventeTipo13 = false, PossuiEquipeRozoroventeTipo14 = false;
    bool PossuiEquipeRozoroventeTipo15 = false, PossuiEquipeRozoroventeTipo16 = false;
    bool PossuiEquipeRozoroventeTipo17 = false, PossuiEquipeRozoroventeTipo18 = false;
    bool PossuiEquipeRozoroventeTipo19 = false, PossuiEquipeRozoroventeTipo20 = false;
    bool PossuiEquipeRozoroventeTipo21 = false, PossuiEquipeRozoroventeTipo22 = false;
    bool PossuiEquipeRozoroventeTipo23 = false, PossuiEquipeRozoroventeTipo24 = false;
    bool PossuiEquipeRozoroventeTipo25 = false, PossuiEquipeRozoroventeTipo26 = false;
    bool PossuiEquipeRozoroventeTipo27 = false, PossuiEquipeRozoroventeTipo28 = false;
    bool PossuiEquipeRozoroventeTipo29 = false, PossuiEquipeRozoroventeTipo30 = false;
    bool PossuiEquipeRozoroventeTipo31 = false, PossuiEquipeRozoroventeTipo32 = false;
    bool PossuiEquipeRozoroventeTipo33 = false, PossuiEquipeRozoroventeTipo34 = false;
    bool PossuiEquipeRozoroventeTipo35 = false, PossuiEquipeRozoroventeTipo36 = false;
    bool PossuiEquipeRozoroventeTipo37 = false, PossuiEquipeRozoroventeTipo38 = false;
    bool PossuiEquipeRozoroventeTipo39 = false, PossuiEquipeRozoroventeTipo40 = false;
    bool PossuiEquipeRozoroventeTipo41 = false, PossuiEquipeRozoroventeTipo42 = false;
    bool PossuiEquipeRozoroventeTipo43 = false, PossuiEquipeRozoroventeTipo44 = false;
    bool PossuiEquipeRozoroventeTipo45 = false, PossuiEquipeRozoroventeTipo46 = false;
    bool PossuiEquipeRozoroventeTipo47 = false;
    // The links without team of the last family-health member with a
    // second differentiated workload, met in this run.
    QString VolksSemEquipe;
};

// One run of the establishment rules: the work copies (the caller's record
// is never changed; the sections may change the copy, and every later
// section sees the change), the facts, the rows.
struct TContextoEstab {
    TEstabelecimento est;
    TEquipe equipe;      // the team of a team run; empty otherwise
    bool individual = false;
    TFatosEstab f;
    TArraytrprax02 r;
    // The current competence (YYYYMM; empty without one), read once per run:
    // it cannot change during one call.
    QString competencia;
    TGestor gestor;      // the installation's manager, taken before the team loop
};

// One section: a function of the run.
using TSecaoEstab = void (*)(TContextoEstab &);
struct TSecaoRegras {
    const char *nome;
    TSecaoEstab executa;
};
// The sections in the order they run.
const QList<TSecaoRegras> &SecoesRegrasEstabelecimento();

// Raises one establishment row (module "MOD_BAS", no unidade_no) and marks
// the result as criticised.
void Critica(TContextoEstab &c, const QString &secao, const QString &codigo, const QString &identifica);

// "MM/YYYY" of the satellite lists back to YYYYMM (an empty column sorts
// before every competence).
QString CompetenciaAnoMes(const QString &mesAno);
// A row in force in the current competence: its end not below it and its
// start not above it. Without a current competence nothing is in force.
bool EmVigor(const TContextoEstab &c, const QString &inicioMesAno, const QString &fimMesAno);
// A code occurs in a list text when it is a substring of it; an empty code
// never does.
bool OcorreEm(const QString &codigo, const char *lista);
// Integer of a quantity text; 0 when it is no number.
int Quantidade(const QString &texto);

// The progress bar of the consistency window's loops, touched only in batch
// runs; the message loop runs once per list row in every run.
void ZeraProgressoLoop(const TContextoEstab &c);
void MaximoProgressoLoop(const TContextoEstab &c, int ultimoIndice);
void PassoProgressoLoop(const TContextoEstab &c);
// The same for a run that is not an establishment's (a professional's).
void ZeraProgressoLoop(bool individual);
void PassoProgressoLoop(bool individual);
// The window's bar; set while the consistency window is open.
class QProgressBar;
void DefineBarraLoopConsist(QProgressBar *barra);

// A look-up of a rule on one of the query module's read queries: it opens
// the statement (values as parameters) and leaves the query open on its
// first row for the caller, who closes it. A statement that cannot be
// opened shows `mensagem` (the statement itself when empty) and ends the
// check as failed, naming `passo`.
void AbreConsultaRegra(db::Query &q, const QString &sql, const TParametrosSql &parametros, const QString &mensagem,
                       const QString &passo);
// The same, answering whether a row came back; the query is closed.
bool ExisteRegistroRegra(db::Query &q, const QString &sql, const TParametrosSql &parametros,
                         const QString &mensagem, const QString &passo);

// Contract-rule pairs: whether no pair of the first six codes (four
// characters each, one separator after each) is listed as incompatible.
bool VerificaParesRegras(int quantidade, const QString &codigos);
// Whether nprax098 lists the pair in this order.
bool ParRegrasIncompativel(const QString &primeira, const QString &segunda);
// The bank-data class of a maintaining entity: "1" complete, "2" partly
// given, "3" none given while an establishment it maintains gives care to
// the public system. Care that cannot be read ends the check as failed.
QString SituacaoBancariaMantenedora(const QString &codBanco, const QString &numAgenc, const QString &contaCc,
                                    const QString &cnpjMant);

// The sections, by the groups that hold them.
// Before the services.
void SecaoConfiguracao(TContextoEstab &c);
void SecaoPresencaRejeitosCooperativas(TContextoEstab &c);
void SecaoHabilitacoesVigentes(TContextoEstab &c);
void SecaoRegrasContratuaisVigentes(TContextoEstab &c);
void SecaoParesRegrasContratuais(TContextoEstab &c);
void SecaoEnderecosComplementares(TContextoEstab &c);
void SecaoGestaoMetas(TContextoEstab &c);
void SecaoComissoesTelessaudeSubtipos(TContextoEstab &c);
void SecaoServicosApoioContratos(TContextoEstab &c);
void SecaoRepresentantesCentrais(TContextoEstab &c);
void SecaoEquipamentos(TContextoEstab &c);
void SecaoNiveisGestao(TContextoEstab &c);
void SecaoInstalacoesFisicas(TContextoEstab &c);
void SecaoLeitos(TContextoEstab &c);
void SecaoAtendimentosConvenios(TContextoEstab &c);
// Specialised services.
void SecaoServicosEspecializados(TContextoEstab &c);
void SecaoTipo50SemServico(TContextoEstab &c);
// Emergency units, incentives, contracts, residences and care units.
void SecaoSamu(TContextoEstab &c);
void SecaoIncentivos(TContextoEstab &c);
void SecaoContratos(TContextoEstab &c);
void SecaoResidenciasTerapeuticas(TContextoEstab &c);
void SecaoAcolhimentoPsicossocial(TContextoEstab &c);
void SecaoRegimeResidencial(TContextoEstab &c);
void SecaoPreparacaoEquipes(TContextoEstab &c);
// The team loop: each team with its members, then the team as a whole.
void SecaoEquipes(TContextoEstab &c);
// After the teams.
void SecaoAposEquipesServicosContas(TContextoEstab &c);
void SecaoAposEquipesGestaoMantenedora(TContextoEstab &c);
void SecaoAposEquipesTiposHabilitacoes(TContextoEstab &c);
