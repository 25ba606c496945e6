/*
 * Tests one establishment's services, bank accounts, sanitary licence, secretariat type, address
 * and region, and raises a coded row for each rule that is broken. SecaoAposEquipesServicosContas
 * runs the groups in a fixed order over one shared TContextoEstab: the record is in c.est, flags
 * worked out beforehand are in c.f, and the rows go out through CriticaEstab. The flags are only
 * read here. The record can change in one place, where LicencaTiposModulos has an expired licence
 * number blanked before its own rule and the later groups read it. Rules 0437 and 0356 also run
 * statements on the shared dmConsultas->qryConsulta1.
 */
#include "uRegrasEstab.h"

#include "uDmConsultas.h"
#include "uFuncoes.h"
#include "uFuncoesConsist.h"
#include "uValidacao.h"

#include <QDate>

// After the teams: services against teams and management, bank accounts, unit types and modules, identity and address checks.

namespace {

// These texts go into the reported rows as the section, so changing a spelling changes the output
// and not just this code.
const QString kServicos = QStringLiteral("Serviços");
const QString kEstabelecimento = QStringLiteral("Estabelecimento");
const QString kModConjunto = QStringLiteral("Mód. Conjunto");
const QString kServicoEsp = QStringLiteral("Serviço Esp");
const QString kEquipe = QStringLiteral("Equipe");
const QString kEquipes = QStringLiteral("Equipes");

// A row of the establishment, identified by its trade name.
void CriticaEstab(TContextoEstab &c, const QString &secao, const char *codigo)
{
    Critica(c, secao, QString::fromLatin1(codigo), c.est.nome_fanta);
}

// Services against teams and management; only 0437 reads a table.
void ServicosEquipesGestao(TContextoEstab &c)
{
    // The flags are held by reference, while type and sphere are trimmed copies, so a stored "04 "
    // still equals "04" in the exact comparisons below.
    const TFatosEstab &f = c.f;
    const QString tp = c.est.tp_unid_id.trimmed();
    const QString esfera = c.est.cod_esfadm.trimmed();
    const QString &tipoSubtipo = f.TipoSubtipo;
    const char *const subtipos72 = "72001-72002-72003-72004-72005-72006";

    // Rules 0316 and 0217 look at the same pair from two sides: the service without its team, and
    // the team without its service. PossuiEquipeTipo50a54 excuses only the first; with it and
    // PossuiServ100 set and PossuiEquipeTipo05 clear, neither is raised.
    if (!f.PossuiEquipeTipo05 && f.PossuiServ100 && !f.PossuiEquipeTipo50a54)
        CriticaEstab(c, kServicos, "0316");
    if (f.PossuiProgTipo2 && OcorreEm(tipoSubtipo, subtipos72))
        CriticaEstab(c, kEstabelecimento, "0457");
    if (tipoSubtipo == QLatin1String("39003") && !f.PossuiServ123_007)
        CriticaEstab(c, kEstabelecimento, "0533");
    if (f.PossuiEquipeTipo05 && !f.PossuiServ100)
        CriticaEstab(c, kServicos, "0217");
    if (f.PossuiServ102_001 && !f.PossuiEquipeTipo04)
        CriticaEstab(c, kServicos, "0333");
    if (!f.PossuiServ101 && f.PossuiEquipeTipo01a03)
        CriticaEstab(c, kServicos, "0335");

    // A service of a joint module needs one team of its type that the team
    // rules found clean.
    const struct {
        // A row is raised when servico is true and equipeLimpa is false; a module whose service is
        // not offered is never reported, whatever its teams.
        bool servico, equipeLimpa;
        const char *codigo;
    } modulos[] = {
        {f.PossuiServ101_001, f.PossuiEquipeRozoroventeTipo01, "0431"},
        {f.PossuiServ101_002, f.PossuiEquipeRozoroventeTipo02, "0432"},
        {f.PossuiServ101_003, f.PossuiEquipeRozoroventeTipo03, "0433"},
        {f.PossuiServ102_001, f.PossuiEquipeRozoroventeTipo04, "0434"},
        {f.PossuiServ147_001 || f.PossuiServ147_003, f.PossuiEquipeRozoroventeTipo06, "0435"},
        {f.PossuiServ147_002, f.PossuiEquipeRozoroventeTipo07, "0436"},
        {f.PossuiServ102_002, f.PossuiEquipeRozoroventeTipo10, "0520"},
        {f.PossuiServ101_004, f.PossuiEquipeRozoroventeTipo12, "0611"},
        {f.PossuiServ101_005, f.PossuiEquipeRozoroventeTipo13, "0612"},
        {f.PossuiServ101_006, f.PossuiEquipeRozoroventeTipo14, "0613"},
        {f.PossuiServ101_007, f.PossuiEquipeRozoroventeTipo15, "0614"},
        {f.PossuiServ102_003, f.PossuiEquipeRozoroventeTipo11, "0523"},
    };
    // Each pair is judged on its own, so one establishment can collect several codes. With
    // PossuiServ101_001 and PossuiServ101_002 set but only PossuiEquipeRozoroventeTipo01 true,
    // 0431 is passed and 0432 is raised.
    for (const auto &m : modulos) {
        if (m.servico && !m.equipeLimpa)
            CriticaEstab(c, kModConjunto, m.codigo);
    }

    // Sphere "04" is refused for PossuiServ141_002 and for unit types 67 and 71. A record has one
    // unit type, so 0476 and 0478 cannot appear together, though 0034 can join either.
    if (f.PossuiServ141_002 && esfera == QLatin1String("04"))
        CriticaEstab(c, kServicos, "0034");
    if (tp == QLatin1String("67") && esfera == QLatin1String("04"))
        CriticaEstab(c, kServicos, "0476");
    if (tp == QLatin1String("71") && esfera == QLatin1String("04"))
        CriticaEstab(c, kServicos, "0478");
    if (!f.PossuiServ112_005 && tp == QLatin1String("61"))
        CriticaEstab(c, QStringLiteral("CENTRO DE PARTO"), "0167");

    // The flag is tested first so that establishments without this service cost no statement.
    if (f.PossuiServ147_003) {
        // A consortium whose member is the managing municipality, seated
        // elsewhere.
        const QString sql = QStringLiteral("select 1 from lprax063 where cod_mun_sede <> cod_mun_consorcio "
                                           "and cod_mun_consorcio = :codmungest");
        // The municipality code is bound as a parameter, and only the existence of a row matters:
        // the first match is enough for 0437.
        if (ExisteRegistroRegra(dmConsultas->qryConsulta1, sql, {{QStringLiteral("codmungest"), c.est.codmungest}},
                                QString(), QStringLiteral("consórcios do município gestor (lprax063)")))
            CriticaEstab(c, kModConjunto, "0437");
    }
}

// Bank accounts, in list order. A field is empty when it holds no
// characters at all.
void ContasCorrentes(TContextoEstab &c)
{
    const TEstabelecimento &e = c.est;
    // One document is enough, so this is true only when CNPJ and CPF are both blank. It does not
    // depend on the account and is worked out once, before the loop.
    const bool semDocumento = e.cnpj.trimmed().isEmpty() && e.cpf.trimmed().isEmpty();
    for (const TContaCorrente &conta : e.ContasCorrentes) {
        PassoProgressoLoop(c);
        // Counts the empty fields: 0 is a full account, 3 an empty one, 1 or 2 a partial one. Bank
        // "001" with an agency but no account number gives 1, which raises 0013 and not 0014.
        const int vazios = int(conta.cod_banco.isEmpty()) + int(conta.num_agenc.isEmpty())
                           + int(conta.conta_cc.isEmpty());
        // A wholly empty row is accepted unless SemConvenio01 is off and the dependence level is
        // "1".
        if (vazios == 3 && !c.f.SemConvenio01 && e.nivel_dep == QLatin1String("1"))
            CriticaEstab(c, QStringLiteral("Vínculo"), "0014");
        if (vazios != 0 && vazios != 3)
            CriticaEstab(c, QStringLiteral("Vínculo"), "0013");
        // Check digits are tested only for bank "001". The section of the row then carries the
        // rejected agency or account number itself, so the reader sees which account is meant.
        if (conta.cod_banco == QLatin1String("001")) {
            if (!ValidaDVAgencia(conta.num_agenc))
                CriticaEstab(c, conta.num_agenc, "0009");
            if (!ValidaDVConta(conta.conta_cc))
                CriticaEstab(c, conta.conta_cc, "0010");
        }
        if (semDocumento)
            CriticaEstab(c, QStringLiteral("Cnpj/CPF"), "0011");
    }
}

// An expired sanitary licence no longer counts as a licence number for the
// rules that follow; a validity that is no date ends the check.
void ValidadeLicencaSanitaria(TContextoEstab &c)
{
    // Without a validity there is nothing to expire, and the licence number stays as it was given.
    if (c.est.dt_val_lic_sani.isEmpty())
        return;
    const QDate validade = parseDate(c.est.dt_val_lic_sani);
    // An invalid QDate must not reach the comparison below: it sorts before every valid date, so
    // unreadable text would pass for an expired licence.
    if (!validade.isValid())
        FalhaVerificacao(QStringLiteral("validade da licença sanitária"));
    // The comparison is strict: a licence valid until today keeps its number, one valid until
    // yesterday loses it. The number is cleared in the context's record, so later readers of c.est
    // see it blank as well.
    if (validade < QDate::currentDate())
        c.est.num_alvara.clear();
}

// Joins rules on care, licence, optional records and status. The licence check has to stay ahead
// of rule 0007, because it may clear num_alvara; run afterwards, an expired licence would still
// raise 0007 for unit type 60.
void LicencaTiposModulos(TContextoEstab &c)
{
    const TFatosEstab &f = c.f;
    // This must be a reference: a copy taken here would still show the licence number that
    // ValidadeLicencaSanitaria clears in c.est.
    const TEstabelecimento &e = c.est;
    if (f.PossuiAtend01 && OcorreEm(f.TipoSubtipo, "72001-72002-72003-72004-72005-72006"))
        CriticaEstab(c, kEstabelecimento, "0455");
    ValidadeLicencaSanitaria(c);
    // Unit type 60 must leave all three fields blank, and a single filled one raises 0007. If only
    // the licence number was given and it has expired, it was cleared just above and no row
    // appears.
    if (e.tp_unid_id.trimmed() == QLatin1String("60")
        && (!e.cod_zoqwux.trimmed().isEmpty() || !e.num_alvara.trimmed().isEmpty()
            || !e.cod_client.trimmed().isEmpty()))
        CriticaEstab(c, QStringLiteral("Cod zoq/Alv./Client."), "0007");
    // The chemotherapy and dialysis records exist when they were read.
    if (!e.Quimioterapia.unidade_id.isEmpty() && !f.PossuiServ132OuClass005Caract1ou3)
        CriticaEstab(c, QStringLiteral("Mód Conjunto"), "0301");
    if (!e.Dialise.unidade_id.isEmpty() && !f.PossuiServ130_001Caract1ou3)
        CriticaEstab(c, QStringLiteral("Mód Conjunto"), "0302");
    if (e.status_estab.trimmed() == QLatin1String("4"))
        CriticaEstab(c, kEstabelecimento, "0370");
    // SemConvenio01 excuses the establishment: PossuiServ149Wux without PossuiHab2401a2424 is
    // raised only while that flag is off.
    if (f.PossuiServ149Wux && !f.PossuiHab2401a2424 && !f.SemConvenio01)
        CriticaEstab(c, kEstabelecimento, "0464");
}

// State and municipal secretariats: every specialised service of one of two
// kinds, checked against the sphere and the care of the sub-type.
void Secretarias(TContextoEstab &c)
{
    const TFatosEstab &f = c.f;
    // The whole group concerns unit type 68; other types leave before their sub-type is looked at.
    if (c.est.tp_unid_id.trimmed() != QLatin1String("68"))
        return;
    const QString esfera = c.est.cod_esfadm.trimmed();
    const bool estadual = OcorreEm(f.TipoSubtipo, "68001-68002");
    const bool municipal = OcorreEm(f.TipoSubtipo, "68003-68004");
    // Applies one kind of service to the state and the municipal sub-types, testing first the
    // sphere and then the care, each with its own row. Sub-type 68003 with sphere "02" and
    // atendimento false gives 0544 followed by codMunicipal.
    const auto bloco = [&](bool atendimento, const char *codEstadual, const char *codMunicipal) {
        if (estadual) {
            if (esfera != QLatin1String("02"))
                CriticaEstab(c, kEstabelecimento, "0540");
            if (!atendimento)
                CriticaEstab(c, kEstabelecimento, codEstadual);
        }
        if (municipal) {
            if (esfera != QLatin1String("03"))
                CriticaEstab(c, kEstabelecimento, "0544");
            if (!atendimento)
                CriticaEstab(c, kEstabelecimento, codMunicipal);
        }
    };
    // A kind is checked only when its services are present and the flag for services outside it is
    // off, so a mixed establishment is passed over. The kinds differ in the care they demand: both
    // need PossuiAtend05Wux, the first adds PossuiAtend06Wux and the second PossuiAtend07Wux.
    if (f.PossuiServ141_001a003 && !f.PossuiServNao141_001a003)
        bloco(f.PossuiAtend05Wux && f.PossuiAtend06Wux, "0542", "0546");
    if (f.PossuiServ104_001_002_005 && !f.PossuiServNao104_001_002_005)
        bloco(f.PossuiAtend05Wux && f.PossuiAtend07Wux, "0543", "0547");
}

// Compares the record with other registers and with the region of its managing municipality. Both
// look-ups come after plain tests on the record, so they run only for the establishments they
// concern.
void IdentidadeEnderecoRegiao(TContextoEstab &c)
{
    const TFatosEstab &f = c.f;
    const TEstabelecimento &e = c.est;
    const QString tp = e.tp_unid_id.trimmed();
    // Either flag alone passes; the conflict is having both at once.
    if (f.PossuiRegra7112 && f.PossuiRegraNao7112)
        CriticaEstab(c, kEstabelecimento, "0460");
    if (!e.cpf.isEmpty()
        && ExisteEstabMesmoEndereco(e.unidade_id, e.cod_cep, e.cpf, e.complement, e.bairro, e.numero, e.logradouro,
                                    true))
        CriticaEstab(c, QStringLiteral("CNPJ"), "0019");
    // Here the absence of a row is the error, the reverse of rule 0437: a type 70 establishment in
    // sphere "04" must have its volk in nprax074.
    if (tp == QLatin1String("70") && e.cod_esfadm.trimmed() == QLatin1String("04")) {
        const QString sql = QStringLiteral("select 1 from nprax074 where volk = :volk");
        if (!ExisteRegistroRegra(dmConsultas->qryConsulta1, sql, {{QStringLiteral("volk"), e.volk}}, QString(),
                                 QStringLiteral("números do registro (nprax074)")))
            CriticaEstab(c, kEstabelecimento, "0356");
    }
    // The first two digits of a Brazilian municipality code give the state, so the list names
    // states. A code beginning with 13 is inside the region, one beginning with 35 is outside.
    const bool amazoniaLegal = OcorreEm(e.codmungest.left(2), "11-13-16-15-21-17-12-14-51");
    // The two team types are mirror cases: type 09 is refused outside the listed states and type
    // 08 inside them.
    if (!amazoniaLegal && f.PossuiEquipeTipo09)
        CriticaEstab(c, kEquipes, "0453");
    if (!amazoniaLegal && f.PossuiServ152_002)
        CriticaEstab(c, kServicos, "0442");
    if (amazoniaLegal && f.PossuiEquipeTipo08)
        CriticaEstab(c, kEquipes, "0452");
    // Wherever the establishment lies, either team type also needs sub-type 72003 or 72004. A type
    // 09 team in state 35 with sub-type 72001 therefore gives both 0453 and 0450.
    if ((f.PossuiEquipeTipo08 || f.PossuiEquipeTipo09) && f.TipoSubtipo != QLatin1String("72003")
        && f.TipoSubtipo != QLatin1String("72004"))
        CriticaEstab(c, kEquipes, "0450");
}

// Services against the active and the clean teams.
void ServicosEquipesAtivas(TContextoEstab &c)
{
    const TFatosEstab &f = c.f;
    const QString tp = c.est.tp_unid_id.trimmed();
    // Any of the four services is enough to bring in the unit type restriction of 0939.
    const bool servico147 = f.PossuiServ147_001 || f.PossuiServ147_002 || f.PossuiServ147_003 || f.PossuiServ147_004;
    const struct {
        // True when the rule is broken, not when it is met. All conditions are evaluated while the
        // table is built, and the order of the entries is the order in which rows are raised.
        bool quando;
        QString secao;
        const char *codigo;
    } regras[] = {
        {!f.PossuiServ101_001 && f.PossuiEquipeTipo01, kEquipe, "0183"},
        {!f.PossuiServ101_002 && f.PossuiEquipeTipo02, kEquipe, "0223"},
        {!f.PossuiServ101_003 && f.PossuiEquipeTipo03, kEquipe, "0224"},
        {f.PossuiLeito84 && tp != QLatin1String("70"), QStringLiteral("Leitos"), "0357"},
        {f.PossuiServ147_001 && !f.PossuiEquipeTipo06, kServicoEsp, "0395"},
        {f.PossuiServ102_003 && !f.PossuiEquipeTipo11, kServicoEsp, "0522"},
        {f.PossuiServ101_004 && !f.PossuiEquipeTipo12, kServicoEsp, "0607"},
        {f.PossuiServ101_005 && !f.PossuiEquipeTipo13, kServicoEsp, "0608"},
        {f.PossuiServ101_006 && !f.PossuiEquipeTipo14, kServicoEsp, "0609"},
        {f.PossuiServ101_007 && !f.PossuiEquipeTipo15, kServicoEsp, "0610"},
        {f.PossuiServ102_002 && !f.PossuiEquipeTipo10, kServicoEsp, "0519"},
        {f.PossuiServ101_012 && !f.PossuiEquipeTipo39, kModConjunto, "0783"},
        {f.PossuiServ101_012 && !f.PossuiEquipeRozoroventeTipo39, kServicoEsp, "0784"},
        {!f.PossuiServ101_012 && f.PossuiEquipeTipo39, kEquipe, "0785"},
        {servico147 && !OcorreEm(tp, "02-15-36-71-01-32-40"), kServicoEsp, "0939"},
        {f.PossuiServ107_001_002_003_007, QStringLiteral("Estabelecimentos"), "0927"},
        {f.PossuiServ123_001a006_009, QStringLiteral("Estabelecimentos"), "0928"},
        {f.QtdServ103 > 1, QStringLiteral("Estabelecimentos"), "0978"},
        {!f.PossuiServ147_001 && !f.PossuiServ147_003 && f.PossuiEquipeTipo06, kServicoEsp, "0397"},
        {f.PossuiServ147_002 && !f.PossuiEquipeTipo07, kServicoEsp, "0396"},
        {!f.PossuiServ102_002 && f.PossuiEquipeTipo10, kEquipe, "0521"},
        {!f.PossuiServ102_003 && f.PossuiEquipeTipo11, kEquipe, "0524"},
        {!f.PossuiServ101_004 && f.PossuiEquipeTipo12, kEquipe, "0615"},
        {!f.PossuiServ101_005 && f.PossuiEquipeTipo13, kEquipe, "0616"},
        {!f.PossuiServ101_006 && f.PossuiEquipeTipo14, kEquipe, "0617"},
        {!f.PossuiServ101_007 && f.PossuiEquipeTipo15, kEquipe, "0618"},
        {!f.PossuiServ147_002 && f.PossuiEquipeTipo07, kServicoEsp, "0398"},
    };
    // The loop does not stop at the first hit. PossuiServ101_012 without either type 39 flag gives
    // 0783 and 0784; with PossuiEquipeTipo39 on and the clean flag still off, only 0784 remains.
    for (const auto &r : regras) {
        if (r.quando)
            CriticaEstab(c, r.secao, r.codigo);
    }
}

} // namespace

// Runs the groups one after another on the same context, which also fixes the order of the rows.
// Whoever uses the context afterwards may find num_alvara blank although the record came with a
// number.
void SecaoAposEquipesServicosContas(TContextoEstab &c)
{
    ServicosEquipesGestao(c);
    ContasCorrentes(c);
    LicencaTiposModulos(c);
    Secretarias(c);
    IdentidadeEnderecoRegiao(c);
    ServicosEquipesAtivas(c);
}
