/*
 * Checks an establishment's withholding, management programmes, care, identification, manager,
 * professionals and maintaining entity, and raises a coded row for each rule that is broken.
 * SecaoAposEquipesGestaoMantenedora runs the groups in a fixed order over one shared
 * TContextoEstab, with the record in c.est, flags worked out beforehand in c.f, and rows leaving
 * through Critica, often by way of CriticaEstab. Several groups use the same
 * dmConsultas->qryConsulta1, so whoever reads rows from it has to finish and close it before the
 * next statement. SituacaoBancariaMantenedora classifies bank data for Mantenedora and stands
 * outside the anonymous namespace, so other code can call it too.
 */
#include "uRegrasEstab.h"

#include "uControleRozorove.h"
#include "uDmConsultas.h"
#include "uFuncoesConsist.h"
#include "uValidacao.h"

#include <initializer_list>

// After the teams: withholding, management programmes, identification, manager and maintaining entity.

namespace {

const QString kEstabelecimento = QStringLiteral("Estabelecimento");
const QString kEstabelecimentos = QStringLiteral("Estabelecimentos");
const QString kGestao = QStringLiteral("Gestão");
const QString kServicos = QStringLiteral("Serviços");
const QString kMantenedora = QStringLiteral("Mantenedora");
// One code serves for all blank fields, so the section text is what tells the reader which field
// is meant.
const QString kCampoNaoPreenchido = QStringLiteral("0123");

// Identifies the row by the trade name. Rules that should show the offending type, withholding or
// sphere call Critica directly with their own text.
void CriticaEstab(TContextoEstab &c, const QString &secao, const char *codigo)
{
    Critica(c, secao, QString::fromLatin1(codigo), c.est.nome_fanta);
}

// Compares whole codes exactly, so callers pass trimmed text. An empty code matches none of the
// lists used here, which makes a negated test true for a blank field.
bool UmDe(const QString &codigo, std::initializer_list<const char *> codigos)
{
    for (const char *c : codigos) {
        if (codigo == QLatin1String(c))
            return true;
    }
    return false;
}

// The account number of the last bank-account row (empty without one).
QString UltimaContaCorrente(const TEstabelecimento &e)
{
    // last() requires a list with elements, hence the test before it.
    return e.ContasCorrentes.isEmpty() ? QString() : e.ContasCorrentes.last().conta_cc;
}

// A look-up of the query module whose failure reaches us as an error: the
// check of the establishment cannot be completed.
template <typename Consulta>
auto ConsultaModulo(const QString &passo, Consulta &&consulta)
{
    // The handler for TFalhaConsist has to stay first: it lets a failure already raised in that
    // form pass unchanged, while the general handler replaces other errors with one that names
    // this step.
    try {
        return consulta();
    } catch (const TFalhaConsist &) {
        throw;
    } catch (const std::exception &) {
        // Nothing is returned after this call, so the function relies on FalhaVerificacao not
        // coming back.
        FalhaVerificacao(passo);
    }
}

// Philanthropy, withholding, beds and unit types.
void FilantropiaRetencaoLeitosTipos(TContextoEstab &c)
{
    const TFatosEstab &f = c.f;
    const TEstabelecimento &e = c.est;
    const QString tp = e.tp_unid_id.trimmed();
    const QString esfera = e.cod_esfadm.trimmed();
    const QString natureza = e.cod_natorg.trimmed();
    const QString retencao = e.reten_trib.trimmed();
    // Only "1" counts as adhesion; a blank or any other value means there is none.
    const bool filantropica = e.Fl_Adesao_Filantrop.trimmed() == QLatin1String("1");

    // The flag is tested first, so the table is consulted only for establishments that declare
    // adhesion.
    if (filantropica
        && !ConsultaModulo(QStringLiteral("adesão filantrópica (lprax050)"),
                           [&] { return dmConsultas->ExisteAdesaoFilantropica(e.volk); }))
        CriticaEstab(c, QStringLiteral("Estab."), "0228");
    if (!filantropica && f.PossuiMeta7003)
        CriticaEstab(c, QStringLiteral("Metas"), "0230");
    // Codes are compared as text, which follows numeric order because they have two digits. The
    // bounds admit spheres "01" to "03" and natures "01" to "06"; an empty code sorts below "00"
    // and never matches. Sphere "02", nature "03", withholding "16" and pfpj_ind "3" raise 0035.
    if (esfera > QLatin1String("00") && esfera < QLatin1String("04") && natureza > QLatin1String("00")
        && natureza < QLatin1String("07") && retencao != QLatin1String("10")
        && e.pfpj_ind.trimmed() == QLatin1String("3"))
        CriticaEstab(c, QStringLiteral("Retenção Trib."), "0035");
    // The opposite case: withholding "10" is refused in sphere "04" for natures "07" to "13".
    if (retencao == QLatin1String("10") && esfera == QLatin1String("04") && natureza > QLatin1String("06")
        && natureza < QLatin1String("14"))
        CriticaEstab(c, QStringLiteral("Retenção Trib"), "0036");
    // Either installation flag satisfies 0044, while 0045 below accepts only PossuiInstSubtipo01.
    if (f.PossuiAtend01 && f.PossuiLeito10 && !f.PossuiInstSubtipo02 && !f.PossuiInstSubtipo01)
        CriticaEstab(c, QStringLiteral("Leitos"), "0044");
    if (f.PossuiAtend01 && f.PossuiLeitoTipo1 && !f.PossuiInstSubtipo01)
        CriticaEstab(c, QStringLiteral("Leitos"), "0045");
    // Unit types 01, 02, 15 and 32 may offer these services. Sub-type 40001 is excused as well,
    // but only with PossuiServ101_002 or PossuiServ101_003: with the latter set it passes, whereas
    // sub-type 40002 raises 0227.
    if ((f.PossuiServ101 || f.PossuiServ102_001 || f.PossuiServ102_002 || f.PossuiServ102_003)
        && !OcorreEm(tp, "01-02-15-32")
        && (f.TipoSubtipo != QLatin1String("40001") || !(f.PossuiServ101_002 || f.PossuiServ101_003)))
        CriticaEstab(c, kServicos, "0227");
    if (f.PossuiAtend04 && tp != QLatin1String("42") && !f.PossuiInstUrgencia)
        CriticaEstab(c, QStringLiteral("Atendimento Prestado"), "0048");
    if (UmDe(tp, {"42", "50", "60", "43", "64"}) && f.PossuiInstalacao)
        CriticaEstab(c, QStringLiteral("Tipo de Unidade"), "0049");
    const bool tipo50ou64 = UmDe(tp, {"50", "64"});
    // This rule and the next are independent, and their sphere lists differ. Type 50 with nature
    // "03" and sphere "02" passes 0189 but raises 0190; with nature "01" it passes both.
    if (tipo50ou64 && !UmDe(esfera, {"02", "03"}))
        CriticaEstab(c, QStringLiteral("Tipo de Unidade"), "0189");
    if (tipo50ou64 && natureza != QLatin1String("01") && !UmDe(esfera, {"03", "04", "05", "06"}))
        CriticaEstab(c, QStringLiteral("Tipo de Unidade"), "0190");
    if (tipo50ou64 && retencao != QLatin1String("10"))
        CriticaEstab(c, kEstabelecimento, "0191");
    if (tp == QLatin1String("64") && e.cod_client.trimmed() != QLatin1String("02"))
        CriticaEstab(c, kEstabelecimento, "0192");
    if (!f.PossuiRejeito)
        CriticaEstab(c, QStringLiteral("Rejeito"), "0050");
}

// Management programmes against the unit type and its beds.
void ProgramasGestao(TContextoEstab &c)
{
    const TFatosEstab &f = c.f;
    const QString tp = c.est.tp_unid_id.trimmed();
    // Keeps the type as it was stored, since it is only shown in the row; comparisons use the
    // trimmed tp.
    const QString tipo = QStringLiteral("tipo ") + c.est.tp_unid_id;
    // Without programmes this stays empty, which cannot equal "01", so rule 0051 is skipped.
    const QString primeiroPrograma = c.est.Gestoes.isEmpty() ? QString() : c.est.Gestoes.first().cod_prog.trimmed();

    // Only the first programme is looked at, which is why GestaoUnica is required beside it.
    if (f.GestaoUnica && primeiroPrograma == QLatin1String("01")
        && !UmDe(tp, {"01", "02", "45", "40", "22", "32", "69", "72", "70", "71", "73", "74", "75", "76", "77", "78",
                      "79", "80", "81", "82", "64", "50", "39", "42"}))
        CriticaEstab(c, QStringLiteral("Tipo-") + c.est.tp_unid_id, "0051");
    // Beds and PossuiProgTipo2 are expected together, and the rules down to 0057 overlap. Type 05
    // with beds but no such programme gives 0056 and 0057; with the programme but no beds it gives
    // 0055 and 0057. Type 60 is excused from 0055, yet any bed raises 0142.
    if (tp != QLatin1String("60") && !f.PossuiLeitoExistente && f.PossuiProgTipo2)
        CriticaEstab(c, kGestao, "0055");
    if (tp == QLatin1String("60") && f.PossuiLeitoExistente)
        CriticaEstab(c, kGestao, "0142");
    if (!f.PossuiProgTipo2 && f.PossuiLeitoExistente)
        CriticaEstab(c, kGestao, "0056");
    if (UmDe(tp, {"15", "05", "07"}) && (!f.PossuiProgTipo2 || !f.PossuiLeitoExistente))
        Critica(c, kGestao, QStringLiteral("0057"), tipo);
    // Unit types outside this list may not have PossuiProgTipo2: type 02 with the flag set gives
    // 0058, type 05 does not.
    if (!UmDe(tp, {"05", "15", "21", "07", "60", "36", "69", "70", "72", "71", "73", "74", "75", "76", "77", "78",
                   "79", "80", "81", "82", "20", "61", "32", "62"})
        && f.PossuiProgTipo2)
        Critica(c, kGestao, QStringLiteral("0058"), tipo);
    if (!f.PossuiGestao && tp != QLatin1String("60"))
        Critica(c, kGestao, QStringLiteral("0059"), tipo);
}

// Whether the care provided fits the unit type.
void AtendimentoPrestado(TContextoEstab &c)
{
    const TFatosEstab &f = c.f;
    const QString tp = c.est.tp_unid_id.trimmed();
    const QString tipo = QStringLiteral("tipo ") + c.est.tp_unid_id;
    // Several rules share code 0060, so they only set this flag and the row appears once however
    // many of them hold. Rules with a code of their own raise it on the spot.
    bool divergente = false;

    if (!f.PossuiAtendimento)
        divergente = true;
    // Types 50 and 64 both refuse PossuiConvenioNao01 and differ only in the care flag they
    // refuse.
    if (tp == QLatin1String("50") && (f.PossuiConvenioNao01 || f.PossuiAtendNao06))
        divergente = true;
    if (tp == QLatin1String("64") && (f.PossuiConvenioNao01 || f.PossuiAtendNao07))
        divergente = true;
    if (f.PossuiServ141 && f.PossuiConvenioNao01)
        Critica(c, QStringLiteral("Atendimento"), QStringLiteral("0353"), QStringLiteral("Atendimento"));
    // Type 43 needs exactly one care entry, so a count of 0 or 2 already diverges. With one entry,
    // PossuiServ125_001 still fails under SemConvenio01, and PossuiServ125_002 fails without
    // PossuiConvenio02.
    if (tp == QLatin1String("43")
        && (f.QtdAtendimentos != 1 || f.PossuiAtendNao05 || (f.PossuiServ125_001 && f.SemConvenio01)
            || (f.PossuiServ125_002 && !f.PossuiConvenio02)))
        divergente = true;
    if (f.PossuiServ125_005 && UmDe(tp, {"01", "02"}) && (!f.PossuiAtend05Wux || !f.PossuiAtend02))
        CriticaEstab(c, kServicos, "0539");
    if (tp == QLatin1String("60") && f.PossuiAtendNao05)
        divergente = true;
    // PossuiAtend05 passes freely for the four types listed first, which have their own tests
    // above. Types 01 and 02 may have it only with both PossuiAtend05Wux and PossuiAtend02; in any
    // other type, such as 05, it diverges.
    if (!UmDe(tp, {"60", "50", "43", "64"}) && f.PossuiAtend05
        && (!UmDe(tp, {"01", "02"}) || !f.PossuiAtend05Wux || !f.PossuiAtend02))
        divergente = true;
    // A secretariat whose services are all of one of its two kinds.
    if (tp == QLatin1String("68")
        && ((f.PossuiServ141_001a003 && !f.PossuiServNao141_001a003)
            || (f.PossuiServ104_001_002_005 && !f.PossuiServNao104_001_002_005)))
        divergente = false;
    if (f.PossuiServ125_002 && tp != QLatin1String("43"))
        Critica(c, kServicos, QStringLiteral("0144"), tipo);
    // Reported last because the exception for type 68 can withdraw the flag, even when it was set
    // for having no care at all. Reporting earlier would raise 0060 for those secretariats.
    if (divergente)
        Critica(c, QStringLiteral("Atendimento Prestado"), QStringLiteral("0060"), tipo);
}

// Withholding and the identification fields.
void RetencaoIdentificacao(TContextoEstab &c)
{
    const TEstabelecimento &e = c.est;
    const QString tp = e.tp_unid_id.trimmed();
    const QString esfera = e.cod_esfadm.trimmed();
    const QString natureza = e.cod_natorg.trimmed();
    const QString retencao = e.reten_trib.trimmed();
    const QString pfpj = e.pfpj_ind.trimmed();
    // These texts show the offending value instead of the trade name; with an empty field only the
    // label remains.
    const QString identRetencao = QStringLiteral("Retenção : ") + e.reten_trib;
    const QString identEsfera = QStringLiteral("Esfera : ") + e.cod_esfadm;

    // Withholding "16" and pfpj_ind "1" belong together: "1" without "16" raises 0279, and "3"
    // with "16" raises 0280. Other pfpj_ind values raise neither.
    if (retencao != QLatin1String("16") && pfpj == QLatin1String("1"))
        Critica(c, QStringLiteral("Retenção"), QStringLiteral("0279"), identRetencao);
    if (retencao == QLatin1String("16") && pfpj == QLatin1String("3"))
        Critica(c, QStringLiteral("Retenção"), QStringLiteral("0280"), identRetencao);
    if (retencao == QLatin1String("10") && !UmDe(esfera, {"01", "02", "03"}))
        Critica(c, QStringLiteral("Retenção"), QStringLiteral("0063"), identEsfera);
    // Sphere "04" goes with natures from "07" up, the other spheres with natures up to "06".
    // Sphere "02" with nature "08" raises 0066. An empty nature sorts below "07", so in sphere
    // "04" it raises 0066 in addition to the blank-field row further down.
    if ((esfera != QLatin1String("04") && natureza > QLatin1String("06"))
        || (esfera == QLatin1String("04") && natureza < QLatin1String("07")))
        Critica(c, QStringLiteral("Retenção"), QStringLiteral("0066"), identEsfera);
    // A number beginning with 77777 is refused even when CNPJValido accepts it; the same holds for
    // the maintaining entity's number below.
    if (!CNPJValido(e.cnpj) || e.cnpj.left(5) == QLatin1String("77777"))
        CriticaEstab(c, QStringLiteral("CNPJ Estabelecimento"), "0064");
    if (!CNPJValido(e.cnpj_mant) || e.cnpj_mant.left(5) == QLatin1String("77777"))
        CriticaEstab(c, QStringLiteral("CNPJ Mantenedora"), "0065");
    if (e.r_social.startsWith(u' ') || e.nome_fanta.startsWith(u' '))
        CriticaEstab(c, QStringLiteral("Nome Fantasia/Razão "), "0174");
    if (!CPFValido(e.cpf))
        CriticaEstab(c, QStringLiteral("CPF "), "0067");
    // The dialysis record exists when it was read.
    if (!e.Dialise.unidade_id.isEmpty()) {
        // The two blank tests stay inside this condition, since an establishment without a
        // dialysis record has empty CPFs too and would be told to fill them in.
        if (e.Dialise.cpf_neuro.trimmed().isEmpty())
            Critica(c, QStringLiteral("Cpf Nefrologista "), kCampoNaoPreenchido, e.nome_fanta);
        if (e.Dialise.cpf_direto.trimmed().isEmpty())
            Critica(c, QStringLiteral("Cpf Diretor "), kCampoNaoPreenchido, e.nome_fanta);
    }
    if (!CPFValido(e.Dialise.cpf_neuro))
        CriticaEstab(c, QStringLiteral("CPF "), "0068");
    if (!CPFValido(e.Dialise.cpf_direto))
        CriticaEstab(c, QStringLiteral("CPF "), "0069");
    // Dependence level "1" needs a document of its own, and either the CPF or the CNPJ is enough.
    if (e.nivel_dep.trimmed() == QLatin1String("1") && e.cpf.trimmed().isEmpty() && e.cnpj.trimmed().isEmpty())
        CriticaEstab(c, QStringLiteral("Nível Dependência "), "0070");

    // Treats a field of blanks like an empty one. The section names contain accented letters, so
    // they are converted with fromUtf8; fromLatin1 would garble them.
    const auto naoPreenchido = [&](const char *secao, const QString &campo) {
        if (campo.trimmed().isEmpty())
            Critica(c, QString::fromUtf8(secao), kCampoNaoPreenchido, e.nome_fanta);
    };
    naoPreenchido("Razão Social ", e.r_social);
    naoPreenchido("Nome Fantasia ", e.nome_fanta);
    naoPreenchido("Esfera Administrativa ", e.cod_esfadm);
    naoPreenchido("Logradouro ", e.logradouro);
    naoPreenchido("Bairro ", e.bairro);
    // A cooperative gives no turn of service.
    if (tp != QLatin1String("60"))
        naoPreenchido("Turno de Atendimento ", e.cod_turnat);
    // The reverse of the test above: type 60 has to leave the turn blank, and a filled one raises
    // 0146.
    if (!e.cod_turnat.trimmed().isEmpty() && tp == QLatin1String("60"))
        CriticaEstab(c, QStringLiteral("Turno de Atendimento "), "0146");
    naoPreenchido("Natureza Organização ", e.cod_natorg);
    naoPreenchido("Nivel de Dependência ", e.nivel_dep);
    naoPreenchido("Tipo de Unidade ", e.tp_unid_id);
    naoPreenchido("CEP ", e.cod_cep);
    naoPreenchido("Município ", e.codmungest);
    naoPreenchido("Tipo de Unidade ", e.tp_unid_id);
    naoPreenchido("Retenção Tributária ", e.reten_trib);
    naoPreenchido("Atividade  de Ensino", e.cod_ativ);
    if (natureza != QLatin1String("09") && tp == QLatin1String("60"))
        CriticaEstab(c, kEstabelecimento, "0145");
}

// Another active establishment with the same CNPJ.
void CnpjDuplicado(TContextoEstab &c)
{
    const TEstabelecimento &e = c.est;
    // Establishments without a CNPJ are left out, as blank numbers matching one another would not
    // show a duplicate.
    if (e.cnpj.trimmed().isEmpty())
        return;
    db::Query &q = dmConsultas->qryConsulta1;
    // The establishment's own active row is among those counted, so one row is normal and the
    // second shows the duplicate. Counting up to 2 is therefore enough: a result of 1 passes, 2
    // raises 0018.
    AbreConsultaRegra(q,
                      ContaAte(QStringLiteral("from lprax004 where coalesce(cd_motivo_desab, '') = '' and cnpj = :cnpj"),
                               2),
                      {{QStringLiteral("cnpj"), e.cnpj}}, QStringLiteral("Não Abriu Outro estabelecimento"),
                      QStringLiteral("estabelecimentos do mesmo CNPJ (lprax004)"));
    // The end of the result is tested before the column is read, so a statement that returns no
    // row counts as 0.
    const int quantidade = q.eof() ? 0 : q.asInt(0);
    // The number is already copied, so the shared query is released before the row is raised and
    // the next group starts.
    q.close();
    if (quantidade > 1)
        CriticaEstab(c, QStringLiteral("Est. Duplos"), "0018");
}

// The installation's manager, the secretariats and the services 125.
void GestorSecretariasServicos125(TContextoEstab &c)
{
    const TFatosEstab &f = c.f;
    const TEstabelecimento &e = c.est;
    const QString tp = e.tp_unid_id.trimmed();
    const QString esfera = e.cod_esfadm.trimmed();
    const QString retencao = e.reten_trib.trimmed();
    const QString tipoTp = QStringLiteral("TP-") + e.tp_unid_id;
    TGestor gestor;
    // Fills gestor, which rules 0073 and 0074 read directly below, so it has to come before them.
    dmConsultas->RetornaGestor(gestor);

    // A missing volk matters only when EnviaBaseNacional is exactly "S".
    if (e.volk.trimmed().isEmpty() && gestor.EnviaBaseNacional == QLatin1String("S"))
        CriticaEstab(c, QStringLiteral("VOLK"), "0073");
    // Compares the state part of the two municipality codes: 35 against 35 passes even for
    // different municipalities, 35 against 31 raises 0074.
    if (e.codmungest.left(2) != gestor.cod_mun.left(2))
        CriticaEstab(c, QStringLiteral("Gestor"), "0074");
    if (e.nivel_dep.trimmed() == QLatin1String("3") && e.cnpj_mant.trimmed().isEmpty())
        CriticaEstab(c, kEstabelecimento, "0124");
    if (tp == QLatin1String("68")) {
        if (f.QtdSubtipos != 1)
            CriticaEstab(c, QStringLiteral("Mód. Básico"), "0286");
        // Once there are specialised services, at least one must come from the list and none from
        // outside it. An establishment without any specialised service passes.
        if (f.PossuiServEspecializado && (!f.PossuiServDaLista || f.PossuiServForaDaLista))
            CriticaEstab(c, QStringLiteral("Mód Conjunto"), "0287");
        if (!f.PossuiGestao || f.PossuiProgTipo2)
            CriticaEstab(c, QStringLiteral("Mód Básico"), "0291");
        if (f.PossuiInstalacao)
            CriticaEstab(c, QStringLiteral("Conjunto"), "0292");
        if (f.QtdAtendimentos == 0 || f.PossuiAtend01)
            CriticaEstab(c, QStringLiteral("Mód. Básico"), "0288");
        if (f.PossuiConvenioNao01)
            CriticaEstab(c, kEstabelecimento, "0295");
        // The sub-type is read only when there is exactly one. The list is still tested before
        // first(), because QtdSubtipos is a count kept apart from it. Sub-type "003" requires
        // sphere "03" and "001" requires "02", so "003" with sphere "02" raises 0296.
        if (f.QtdSubtipos == 1) {
            const QString subtipo =
                e.SubTiposUnidade.isEmpty() ? QString() : e.SubTiposUnidade.first().cd_subtipo.trimmed();
            if (UmDe(subtipo, {"003", "004"}) && esfera != QLatin1String("03"))
                CriticaEstab(c, kEstabelecimento, "0296");
            if (UmDe(subtipo, {"001", "002"}) && esfera != QLatin1String("02"))
                CriticaEstab(c, kEstabelecimento, "0296");
        }
    }
    if (f.PossuiLeitoWuxOuUti && !f.PossuiAtend01Wux)
        CriticaEstab(c, kEstabelecimento, "0133");
    // The services 125 set different demands on withholding: PossuiServ125_002 refuses "15" and
    // "16", while the three tested next require "10". With PossuiServ125_001 and PossuiServ125_004
    // set, withholding "16" gives both 0156 and 0337.
    if (f.PossuiServ125_002 && UmDe(retencao, {"15", "16"}))
        CriticaEstab(c, kEstabelecimento, "0154");
    if (f.PossuiServ125_001 && retencao != QLatin1String("10"))
        CriticaEstab(c, kEstabelecimento, "0156");
    if (f.PossuiServ125_004 && retencao != QLatin1String("10"))
        CriticaEstab(c, kEstabelecimento, "0337");
    if (f.PossuiServ125_005 && retencao != QLatin1String("10"))
        CriticaEstab(c, kEstabelecimento, "0339");
    const bool temCpf = !e.cpf.trimmed().isEmpty();
    // A CPF is accepted here only for unit type 22 or sub-type 39003. Rule 0506 below adds the
    // sphere: type 22 with a CPF in sphere "03" passes 0470 but raises 0506.
    if (tp != QLatin1String("22") && temCpf && f.TipoSubtipo != QLatin1String("39003"))
        CriticaEstab(c, kEstabelecimento, "0470");
    // Without account rows the last number is empty, so this also catches an establishment that
    // has no account listed, which a loop over the accounts would never visit.
    if (UltimaContaCorrente(e).trimmed().isEmpty() && !f.SemConvenio01 && e.nivel_dep.trimmed() == QLatin1String("1"))
        CriticaEstab(c, QStringLiteral("Vínculo"), "0014");
    if (temCpf && esfera != QLatin1String("04"))
        CriticaEstab(c, tipoTp, "0506");
    if (tp == QLatin1String("43") && f.PossuiServ125_002 && !f.PossuiAtend05Conv02)
        CriticaEstab(c, tipoTp, "0160");
    if (tp == QLatin1String("43") && f.PossuiServ125_005 && !f.PossuiAtend05Wux)
        CriticaEstab(c, tipoTp, "0161");
    if (esfera == QLatin1String("04") && (f.PossuiServ147_001 || f.PossuiServ147_002 || f.PossuiServ147_003))
        CriticaEstab(c, kEstabelecimentos, "0429");
    if (f.PossuiServClass000)
        CriticaEstab(c, kEstabelecimentos, "0537");
    if (f.PossuiServ142Proprio && !f.PossuiEquip31a33EmUso)
        CriticaEstab(c, kServicos, "0548");
}

// Cooperatives.
void Cooperativas(TContextoEstab &c)
{
    const TFatosEstab &f = c.f;
    const TEstabelecimento &e = c.est;
    // Other unit types leave here, before the CNPJ comparison reaches the database.
    if (e.tp_unid_id.trimmed() != QLatin1String("60"))
        return;
    const QString retencao = e.reten_trib.trimmed();
    // All three flags are required together, so lacking any one of them raises 0141.
    if (!f.PossuiGestao || !f.GestaoUnica || !f.PossuiProgTipo2)
        CriticaEstab(c, kEstabelecimento, "0141");
    if (UmDe(retencao, {"10", "16", "15"}))
        CriticaEstab(c, kEstabelecimento, "0147");
    if (e.cod_esfadm.trimmed() != QLatin1String("04"))
        CriticaEstab(c, kEstabelecimento, "0148");
    if (e.pfpj_ind.trimmed() == QLatin1String("1"))
        CriticaEstab(c, kEstabelecimento, "0149");
    if (f.PossuiServEspecializado)
        CriticaEstab(c, kEstabelecimento, "0150");
    // A blank CNPJ is not compared. The statement excludes the establishment's own unidade_id, so
    // unlike CnpjDuplicado it needs no count: a single row found is already another establishment.
    if (!e.cnpj.trimmed().isEmpty()) {
        // Any other row, whatever its status, with the same CNPJ.
        if (ExisteRegistroRegra(dmConsultas->qryConsulta1,
                                QStringLiteral("select 1 from lprax004 where cnpj = :cnpj and unidade_id <> :unidade_id"),
                                {{QStringLiteral("cnpj"), e.cnpj}, {QStringLiteral("unidade_id"), e.unidade_id}},
                                QStringLiteral("Não Abriu Comparação de CNPJ"),
                                QStringLiteral("comparação de CNPJ das cooperativas (lprax004)")))
            CriticaEstab(c, kEstabelecimentos, "0158");
    }
    if (f.PossuiServicoApoio)
        CriticaEstab(c, kEstabelecimento, "0151");
    if (f.PossuiComissao)
        CriticaEstab(c, kEstabelecimento, "0152");
}

// The establishment's professionals, its clinical director, teaching
// hospital and the care of service 100.
void ProfissionaisEnsinoServico100(TContextoEstab &c)
{
    const TFatosEstab &f = c.f;
    const TEstabelecimento &e = c.est;
    const QString tp = e.tp_unid_id.trimmed();
    // The same query serves the occupations and then the clinical director, so the first reading
    // has to be finished before the second begins.
    db::Query &q = dmConsultas->qryConsulta1;

    // Each occupation once, told apart here: the few links of an
    // establishment cost less to compare than a sort in the statement.
    // Trailing blanks do not make another occupation, as in the database.
    AbreConsultaRegra(q, QStringLiteral("select cod_cbo from lprax021 where unidade_id = :unidade_id"),
                      {{QStringLiteral("unidade_id"), e.unidade_id}}, QString(),
                      QStringLiteral("ocupações dos vínculos (lprax021)"));
    // ocupacoes holds the fully trimmed codes that the rules test, while lidas holds the codes cut
    // only on the right and serves to recognise repeats.
    QStringList ocupacoes;
    QStringList lidas;
    for (; !q.eof(); q.next()) {
        QString cbo = q.asString(QStringLiteral("cod_cbo"));
        // Only blanks at the end are removed. trimmed() would drop leading ones as well and merge
        // codes that are meant to stay distinct: "225142 " equals "225142", but " 225142" does
        // not.
        while (cbo.endsWith(u' '))
            cbo.chop(1);
        if (lidas.contains(cbo))
            continue;
        lidas << cbo;
        ocupacoes << cbo.trimmed();
    }
    // The codes are copied out by now, so the query can be closed before the rules run and the
    // director's look-up reuses it.
    q.close();
    // Having no link at all raises 0284 for any unit type. The occupations themselves are examined
    // only for type 72.
    if (ocupacoes.isEmpty())
        CriticaEstab(c, kEstabelecimentos, "0284");
    else if (tp == QLatin1String("72")) {
        // Raises one row per distinct occupation found in the list: five professionals sharing one
        // listed occupation give a single row, two different listed occupations give two.
        for (const QString &cbo : ocupacoes) {
            PassoProgressoLoop(c);
            if (OcorreEm(cbo, "223565-225142-223293-515105-322425-322245-223565-322430-322250"))
                CriticaEstab(c, kEstabelecimentos, "0560");
        }
    }

    // The director must have a link at this very establishment. prof_id is formed from five zeros
    // and the CPF, so an 11-digit CPF becomes a key of 16 characters. A blank CPF skips the
    // look-up.
    if (!e.CpfDiretorClinico.trimmed().isEmpty()
        && !ExisteRegistroRegra(q,
                                QStringLiteral("select 1 from lprax021 where prof_id = :prof_id "
                                               "and unidade_id = :unidade_id"),
                                {{QStringLiteral("prof_id"), QStringLiteral("00000") + e.CpfDiretorClinico},
                                 {QStringLiteral("unidade_id"), e.unidade_id}},
                                QStringLiteral("Não Abriu Outro estabelecimento"),
                                QStringLiteral("vínculo do diretor clínico (lprax021)")))
        CriticaEstab(c, kEstabelecimento, "0180");

    if (e.cod_ativ.trimmed() == QLatin1String("05")) {
        // Consulted only for activity "05". Results 1 and 2 each have their own code; any other
        // result raises nothing.
        const int situacao = dmConsultas->SituacaoHospitalEnsino(e.volk);
        if (situacao == 1)
            CriticaEstab(c, kEstabelecimento, "0203");
        if (situacao == 2)
            CriticaEstab(c, kEstabelecimento, "0239");
    }

    if (f.PossuiServ100) {
        const QString secao = QStringLiteral("Serviço Especializado");
        // Code 0169 has two causes that exclude each other: a unit type outside these four, or
        // type 01 with PossuiServ100_003_004. It is therefore raised at most once here.
        if (!UmDe(tp, {"02", "01", "05", "07"}))
            CriticaEstab(c, secao, "0169");
        if (tp == QLatin1String("01") && f.PossuiServ100_003_004)
            CriticaEstab(c, secao, "0169");
        if (!f.PossuiInst15)
            CriticaEstab(c, QStringLiteral("Serviço especializado"), "0170");
        // Both the installation and the equipment in use are needed; lacking one or both gives a
        // single 0171.
        if (!f.PossuiInst23 || !f.PossuiEquipTipo7EmUso)
            CriticaEstab(c, QStringLiteral("Serviço especializado"), "0171");
    }
}

// The maintaining entity.
void Mantenedora(TContextoEstab &c)
{
    const TEstabelecimento &e = c.est;
    // Without a maintaining CNPJ there is no entity to judge. With one but no entity row, 0281 is
    // raised and the remaining entity rules are skipped, as they would have no data to read.
    if (!e.cnpj_mant.isEmpty()) {
        if (e.Mantenedoras.isEmpty()) {
            CriticaEstab(c, kMantenedora, "0281");
        } else {
            // Only the first entity row is examined; the branch above guarantees that it exists.
            const TMantenedora &m = e.Mantenedoras.first();
            const QString conta = UltimaContaCorrente(e);
            // The establishment may not use its maintaining entity's account. Both numbers go
            // through RetiraZerosEsquerda, so that zero padding does not hide a match. A blank own
            // account is excluded first, otherwise two missing numbers would count as the same
            // account.
            if (!conta.trimmed().isEmpty() && RetiraZerosEsquerda(conta) == RetiraZerosEsquerda(m.conta_cc))
                CriticaEstab(c, kEstabelecimento, "0076");
            // May run a statement on qryConsulta1, so it must not be moved into code that is still
            // reading from that query.
            const QString classe = SituacaoBancariaMantenedora(m.cod_banco, m.num_agenc, m.conta_cc, m.cnpj_mant);
            // As with the establishment's own accounts, check digits are tested only for bank
            // "001".
            if (m.cod_banco == QLatin1String("001")) {
                if (!ValidaDVAgencia(m.num_agenc))
                    CriticaEstab(c, kMantenedora, "0077");
                if (!ValidaDVConta(m.conta_cc))
                    CriticaEstab(c, kMantenedora, "0078");
            }
            const auto naoPreenchido = [&](const char *secao, const QString &campo) {
                if (campo.trimmed().isEmpty())
                    Critica(c, QString::fromUtf8(secao), kCampoNaoPreenchido, e.nome_fanta);
            };
            naoPreenchido("Bairro Mantenedora ", m.bairro);
            naoPreenchido("CEP Mantenedora ", m.cod_cep);
            naoPreenchido("IR Mantenedora ", m.ir);
            naoPreenchido("Logradouro Mantenedora ", m.logradouro);
            naoPreenchido("Razão Social Mantenedora ", m.r_social);
            // Class "2", a partly filled account, always raises 0079. A wholly empty account does
            // so only as class "3", when the look-up found a maintained establishment with
            // cod_conven "01".
            if (classe == QLatin1String("3") || classe == QLatin1String("2"))
                CriticaEstab(c, kMantenedora, "0079");
            if (m.co_natureza_jur.trimmed().isEmpty())
                CriticaEstab(c, QStringLiteral("Mantenedora "), "0848");
        }
    }
    // Establishments with a link of a special occupation, as the driver of
    // this run listed them.
    if (!e.unidade_id.isEmpty() && ListaEstabCBOsEspeciais().contains(e.unidade_id))
        CriticaEstab(c, kEstabelecimento, "0518");
}

} // namespace

// Runs the groups in the order in which their rows should appear. An exception from one group is
// not caught here, so it ends the section and the groups after it do not run.
void SecaoAposEquipesGestaoMantenedora(TContextoEstab &c)
{
    FilantropiaRetencaoLeitosTipos(c);
    ProgramasGestao(c);
    AtendimentoPrestado(c);
    RetencaoIdentificacao(c);
    CnpjDuplicado(c);
    GestorSecretariasServicos125(c);
    Cooperativas(c);
    ProfissionaisEnsinoServico100(c);
    Mantenedora(c);
}

// The bank-data class of a maintaining entity: "1" complete, "2" partly
// given, "3" none given while an establishment it maintains gives care to
// the public system.
QString SituacaoBancariaMantenedora(const QString &codBanco, const QString &numAgenc, const QString &contaCc,
                                    const QString &cnpjMant)
{
    // Counts the empty fields, without trimming: bank "001" with no agency and no account gives 2
    // and so class "2". Classes for 0, 1 and 2 are settled without touching the database.
    const int vazios = int(codBanco.isEmpty()) + int(numAgenc.isEmpty()) + int(contaCc.isEmpty());
    if (vazios == 0)
        return QStringLiteral("1");
    if (vazios < 3)
        return QStringLiteral("2");
    // An account with nothing filled in starts as "1" and stays so unless the loop finds a reason
    // for "3". A CNPJ that maintains no establishment therefore yields "1".
    QString classe = QStringLiteral("1");
    db::Query &q = dmConsultas->qryConsulta1;
    // A care table that cannot be read leaves the check of the
    // establishment undone rather than ending the program in the middle of
    // the run.
    AbreConsultaRegra(q,
                      QStringLiteral("select a.cod_conven from lprax006 a join lprax004 b on b.unidade_id = a.unidade_id "
                                     "where b.cnpj_mant = :cnpj_mant"),
                      {{QStringLiteral("cnpj_mant"), cnpjMant}},
                      QStringLiteral("Erro ao abrir tabela de atendimento prestado!"),
                      QStringLiteral("atendimento prestado dos mantidos (lprax006)"));
    // An error while stepping through the rows must not leave the shared query open, so it is
    // closed here and the error passed on unchanged.
    try {
        for (; !q.eof(); q.next()) {
            if (q.asString(QStringLiteral("cod_conven")) == QLatin1String("01")) {
                classe = QStringLiteral("3");
                // One maintained establishment with this care decides the class, so the remaining
                // rows need not be read.
                break;
            }
        }
    } catch (const std::exception &) {
        q.close();
        throw;
    }
    q.close();
    return classe;
}
