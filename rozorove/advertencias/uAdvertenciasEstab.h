// The establishment warning rules (module "MOD_BAS"): one run walks the
// sections in their fixed order over one work copy of the establishment;
// the facts that the list sections gather for the conclusions are the
// fields of TFatosAdvertEstab, named as the rules name them. Warnings are
// advice: the rules only read the database.
#pragma once

#include "uTipos.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class QProgressBar;

// Facts of one establishment's warnings run, gathered by the list sections
// and the passes without rows. Booleans start false, counts at zero, texts
// empty.
struct TFatosAdvertEstab {
    // Management programmes (lprax007) and contracts (lprax066).
    bool PossuiGestao = false, PossuiProg03 = false, PossuiProgEstMun = false, PossuiProg01EstMun = false;
    bool PossuiProgNao01 = false, PossuiContrato = false;
    // IT infrastructure (lprax069) and equipment (lprax020). An equipment
    // code in use is for WUX by the last in-use row of that code.
    bool PossuiInfraestrutura = false, PossuiEquip75 = false, PossuiTpEquip8 = false;
    bool Equip02EmUsoWux = false, Equip03EmUsoWux = false, Equip16EmUsoWux = false;
    // Beds (lprax002), care provided (lprax006), sub-types (lprax052).
    int TotalLeitos = 0;
    bool PossuiLeitoPrivado = false, PossuiLeito64ou65 = false;
    bool PossuiAtendWux = false, PossuiOutroAtend = false, PossuiAtend05Wux = false, PossuiInternacao = false;
    QString CodigoSubtipo;
    // Specialised services (lprax032): "S" and "S/C" of every row.
    QSet<QString> Servicos;
    bool PossuiServOfertaWux = false, PossuiServNao147 = false, PossuiServForaTipo22 = false;
    // Teams of the establishment, by type.
    QSet<QString> TiposEquipe;
    // Habilitations (lprax045), contractual rules (lprax046), incentives
    // (lprax053) in force.
    bool PossuiHabVigente = false, PossuiHab0701a0706Vigente = false, PossuiRegra7108Vigente = false;
    bool PossuiIncentivo8104Vigente = false;
    QStringList HabilitacoesVigentes;
    // Bank accounts (lprax058).
    bool PossuiContaComNumero = false;
    QString UltimaConta;
};

// One run of the establishment warning rules: the work copy (the caller's
// record is never changed), the facts, the rows.
struct TContextoAdvertEstab {
    TEstabelecimento est;
    bool individual = false;
    TFatosAdvertEstab f;
    TArraytrprax05 r;
    // The current competence (YYYYMM; empty without one), read once per run:
    // it cannot change during one call.
    QString competencia;
};

// One section: a function of the run.
using TSecaoAdvertEstab = void (*)(TContextoAdvertEstab &);
struct TSecaoAdvertencias {
    const char *nome;
    TSecaoAdvertEstab executa;
};
// The sections in the order they run.
const QList<TSecaoAdvertencias> &SecoesAdvertenciasEstabelecimento();

// Raises one establishment warning (module "MOD_BAS", no unidade_no) and
// marks the result as warned.
void Adverte(TContextoAdvertEstab &c, const QString &campo, const QString &codigo, const QString &identifica);
// The same with the establishment's trade name as identification.
void AdverteNome(TContextoAdvertEstab &c, const QString &campo, const QString &codigo);

// A row in force for the warnings: its final competence above the current
// one and its initial competence below it (both strictly, as YYYYMM texts).
bool VigenteAdvertencia(const TContextoAdvertEstab &c, const QString &inicioMesAno, const QString &fimMesAno);
// A "dd/mm/yyyy" text of a rule as a date; a text that is no date leaves
// the rules as a failed check naming `passo`.
QDate DataRegraAdvertencia(const QString &texto, const QString &passo);
// Whether the establishment has service S (and, when given, class C).
bool PossuiServico(const TFatosAdvertEstab &f, const char *servico, const char *classe = nullptr);

// The warnings window's second bar, touched only in batch runs; the message
// loop runs once per list row in every run.
void DefineBarraLoopAdvert(QProgressBar *barra);
void ZeraProgressoAdvert(const TContextoAdvertEstab &c);
void MaximoProgressoAdvert(const TContextoAdvertEstab &c, int ultimoIndice);
void PassoProgressoAdvert(const TContextoAdvertEstab &c);

// The sections, by the groups that hold them.
// The list sections.
void AdvSecaoConfiguracao(TContextoAdvertEstab &c);
void AdvSecaoIdentificacao(TContextoAdvertEstab &c);
void AdvPassoProgramasContratos(TContextoAdvertEstab &c);
void AdvSecaoCooperativas(TContextoAdvertEstab &c);
void AdvPassoInfraestruturaEquipamentos(TContextoAdvertEstab &c);
void AdvSecaoResidencias(TContextoAdvertEstab &c);
void AdvPassoLeitosAtendimentosSubtipos(TContextoAdvertEstab &c);
void AdvSecaoServicosEspecializados(TContextoAdvertEstab &c);
void AdvSecaoEquipes(TContextoAdvertEstab &c);
void AdvSecaoEnsino(TContextoAdvertEstab &c);
void AdvSecaoHabilitacoes(TContextoAdvertEstab &c);
void AdvSecaoRegrasContratuais(TContextoAdvertEstab &c);
void AdvSecaoHistoricoContratos(TContextoAdvertEstab &c);
void AdvSecaoGestaoMetas(TContextoAdvertEstab &c);
void AdvPassoIncentivos(TContextoAdvertEstab &c);
// The conclusions on the establishment as a whole.
void AdvSecaoHabilitacaoEnderecoHorario(TContextoAdvertEstab &c);
void AdvSecaoContasBancarias(TContextoAdvertEstab &c);
void AdvSecaoRegrasEsferaNatureza(TContextoAdvertEstab &c);
void AdvSecaoMantenedora(TContextoAdvertEstab &c);
void AdvSecaoVinculosMantenedorasListas(TContextoAdvertEstab &c);
void AdvSecaoAtendimentoServicos(TContextoAdvertEstab &c);
void AdvSecaoSubtiposInternacaoIncentivos(TContextoAdvertEstab &c);
void AdvSecaoDadosBancariosWux(TContextoAdvertEstab &c);
void AdvSecaoDiretorClinico(TContextoAdvertEstab &c);
void AdvSecaoFilantropia(TContextoAdvertEstab &c);
void AdvSecaoResidenciasGestaoEquipes(TContextoAdvertEstab &c);
void AdvSecaoContratosServicosLeitos(TContextoAdvertEstab &c);
void AdvSecaoIdentidadeProfissionais(TContextoAdvertEstab &c);
void AdvSecaoCoerenciaTipo(TContextoAdvertEstab &c);
void AdvSecaoEquipamentosInfraestrutura(TContextoAdvertEstab &c);
void AdvSecaoNaturezaLeitosVinculos(TContextoAdvertEstab &c);
void AdvSecaoTipos(TContextoAdvertEstab &c);
void AdvSecaoBaseNacional(TContextoAdvertEstab &c);
void AdvSecaoTransplantes(TContextoAdvertEstab &c);
