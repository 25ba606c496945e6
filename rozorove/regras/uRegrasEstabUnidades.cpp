/*
 * Runs a group of checks over one establishment record held in a TContextoEstab, each section
 * walking one or more lists of c.est and reporting findings by numeric code through Critica.
 * Besides reporting, the sections record facts in c.f, and these flags tie them together:
 * SecaoIncentivos has to run before SecaoResidenciasTerapeuticas, which reads two of its incentive
 * flags. Other facts, such as the 103 service flags, SemConvenio01 and QtdLeitos84Wux, are read
 * here but not set here, so they must be in place beforehand. Lookups in the database go through
 * the shared query dmConsultas->qryConsulta1. The last section clears the team-type flags, so
 * anything that sets them has to come after it.
 */
#include "uRegrasEstab.h"

#include "uFuncoes.h"

#include "FbDatabase.h"

#include <QDate>

// Mobile emergency units, incentives, contracts, therapeutic residences, reception units, psychosocial care, residential regime, and the preparation of the team loop.

namespace {

// Exact comparison without trimming: "001 " does not equal "001". Text that may carry padding has
// to be trimmed by the caller, as SecaoSamu does with cd_subtipo.
bool E(const QString &texto, const char *valor)
{
    return texto == QLatin1String(valor);
}

// Text made of blanks alone counts as empty, so a field filled with spaces is treated as missing
// by the required-field rules.
bool Vazio(const QString &texto)
{
    return texto.trimmed().isEmpty();
}

// A date of the record as the rules convert it; a text that is no date
// ends the check of the establishment (a failed conversion is no finding).
QDate DataDaRegra(const QString &texto, const QString &campo)
{
    const QDate data = parseDate(texto);
    if (!data.isValid())
        FalhaVerificacao(QStringLiteral("'%1' não é uma data válida (%2)").arg(texto, campo));
    return data;
}

// A registry number of an establishment of reference is valid when the
// national base lists it as active in the current competence.
bool EstabelecimentoReferenciaValido(const TContextoEstab &c, const QString &volk)
{
    // The existence of a row is what matters, hence the constant column. The cast gives the
    // parameter its own type, varchar(60), instead of leaving it to be derived from the column.
    const QString sql = QStringLiteral("select 1 from lprax057 where status_estab = '1'"
                                       " and competencia = :competencia and volk = cast(:volk as varchar(60))");
    return ExisteRegistroRegra(dmConsultas->qryConsulta1, sql,
                               {{QStringLiteral("competencia"), c.competencia}, {QStringLiteral("volk"), volk}},
                               QString(), QStringLiteral("estabelecimento de referência (lprax057)"));
}

// The CBO description that the readers join to the code ("code - text").
QString DescricaoDoCbo(const QString &descricaoCbo, const QString &cbo)
{
    // With cbo "123456", the text "123456 - Texto" gives "Texto", and "123456 - " gives an empty
    // string, which AlgumVazio then reports as missing. A text without the prefix comes back
    // unchanged.
    const QString prefixo = cbo + QLatin1String(" - ");
    return descricaoCbo.startsWith(prefixo) ? descricaoCbo.mid(prefixo.size()) : descricaoCbo;
}

// Takes addresses to avoid copying the strings, so each one must outlive the call; callers
// therefore keep a computed description in a local variable. Stops at the first blank field, which
// means the caller learns that something is missing but not which field.
bool AlgumVazio(std::initializer_list<const QString *> textos)
{
    for (const QString *t : textos) {
        if (Vazio(*t))
            return true;
    }
    return false;
}

} // namespace

// Checks the mobile units that have no deactivation date. The loop takes a non-const reference
// because it writes placeholders back into c.est.Samu, where they remain after the section ends.
void SecaoSamu(TContextoEstab &c)
{
    ZeraProgressoLoop(c);
    const QString samu = QStringLiteral("SAMU");
    for (TSamu &u : c.est.Samu) {
        PassoProgressoLoop(c);
        if (!Vazio(u.data_desativ))
            continue;
        c.f.PossuiSamuAtivo = true;
        // Units of these services carry no plate, chassis or activation
        // date of their own; the later rules see the placeholder.
        if (c.f.PossuiServEspecializado) {
            // These values replace whatever was registered and make the plate, chassis and
            // activation tests below pass. From here on data_ativ holds "XXX", which is no date:
            // passing it to DataDaRegra would end the check of the establishment. Findings that
            // quote co_placa show the placeholder too.
            if (c.f.PossuiServ103_004 || c.f.PossuiServ103_009) {
                u.co_placa = QStringLiteral("XXX");
                u.nu_chassi = QStringLiteral("XXX");
                u.data_ativ = QStringLiteral("XXX");
            }
        }
        const bool tipo42 = E(c.est.tp_unid_id, "42");
        if (tipo42 && c.f.PossuiServ103_012 && Vazio(u.co_prefixo_aeronave))
            Critica(c, samu, QStringLiteral("0976"), c.est.nome_fanta);
        if (tipo42 && (c.f.PossuiServ103_005 || c.f.PossuiServ103_011) && Vazio(u.nu_embarca_marinha))
            Critica(c, samu, QStringLiteral("0977"), c.est.nome_fanta);
        // A boat number or an aircraft prefix stands in for the road identification. A unit with
        // neither must have plate, chassis and activation date all filled to count as active.
        if ((Vazio(u.co_placa) || Vazio(u.nu_chassi) || Vazio(u.data_ativ)) && Vazio(u.nu_embarca_marinha)
            && Vazio(u.co_prefixo_aeronave))
            c.f.PossuiSamuAtivo = false;
        // A unit without a regulation centre is no finding here; it just skips the lookup and
        // leaves PossuiSamuCentral untouched.
        if (Vazio(u.unidade_id_central))
            continue;
        c.f.PossuiSamuCentral = true;
        db::Query &q = dmConsultas->qryConsulta1;
        AbreConsultaRegra(q,
                          QStringLiteral("select cd_subtipo, unidade_id from nprax083"
                                         " where unidade_id = :unidade_id and seq_base = :seq_base"),
                          {{QStringLiteral("unidade_id"), u.unidade_id_central},
                           {QStringLiteral("seq_base"), u.seq_base_central}},
                          QString(), QStringLiteral("base da central de regulação (nprax083)"));
        QString subtipo, unidadeCentral;
        // When the base is not found, both strings stay empty, so no subtype matches below and
        // 0833 is not followed by 0802 or 0803. The values are copied out before the shared query
        // is closed.
        if (q.eof()) {
            Critica(c, samu, QStringLiteral("0833"), u.co_placa);
        } else {
            subtipo = q.asString(QStringLiteral("cd_subtipo")).trimmed();
            unidadeCentral = q.asString(QStringLiteral("unidade_id")).trimmed();
        }
        q.close();
        // Subtypes 001 and 002 must agree with the establishment in the first two characters of
        // the code, subtype 003 in the first six. For codmungest "355030" and a centre starting
        // with "350950", 001 passes because both begin with "35", while 003 raises 0803.
        if ((E(subtipo, "001") || E(subtipo, "002")) && unidadeCentral.left(2) != c.est.codmungest.left(2))
            Critica(c, samu, QStringLiteral("0802"), u.co_placa);
        else if (E(subtipo, "003") && unidadeCentral.left(6) != c.est.codmungest.left(6))
            Critica(c, samu, QStringLiteral("0803"), u.co_placa);
    }
}

// Both lists are checked for an expired validity (1035), but the incentive flags come from
// Incentivos82 alone. The flags are raised here and never lowered, so they must start out false
// for each establishment.
void SecaoIncentivos(TContextoEstab &c)
{
    ZeraProgressoLoop(c);
    const QString incentivo = QStringLiteral("Incentivo");
    for (const QList<TIncentivos> *lista : {&c.est.Incentivos81, &c.est.Incentivos82}) {
        const bool lista82 = lista == &c.est.Incentivos82;
        for (const TIncentivos &i : *lista) {
            PassoProgressoLoop(c);
            const QString fim = CompetenciaAnoMes(i.cmpt_final);
            const QString inicio = CompetenciaAnoMes(i.cmpt_inicial);
            const QString validade = i.vigencia_fim.trimmed();
            // This is a text comparison, so it follows time order only if both values have the
            // same layout with the year first: "202312" < "202406" raises 1035. A blank validity
            // is skipped, since it would otherwise sort before any filled end.
            if (!validade.isEmpty() && validade < fim)
                Critica(c, incentivo, QStringLiteral("1035"), i.ds_IntegraWux);
            // Both bounds are strict. An incentive whose first or last period equals c.competencia
            // sets no flag.
            if (!lista82 || !(fim > c.competencia && inicio < c.competencia))
                continue;
            if (E(i.co_integrawux, "8230"))
                c.f.PossuiIncentivo8230 = true;
            if (E(i.co_integrawux, "8208"))
                c.f.PossuiIncentivo8208 = true;
            if (E(i.co_integrawux, "8226"))
                c.f.PossuiIncentivo8226 = true;
            if (E(i.co_integrawux, "8227"))
                c.f.PossuiIncentivo8227 = true;
        }
    }
}

void SecaoContratos(TContextoEstab &c)
{
    ZeraProgressoLoop(c);
    // Read once, so that all contracts are measured against the same day even if the run passes
    // midnight.
    const QDate hoje = QDate::currentDate();
    for (const TContrato &k : std::as_const(c.est.Contratos)) {
        PassoProgressoLoop(c);
        // The date is converted before SemConvenio01 is looked at, so an invalid one ends the
        // check even for establishments to which 0472 does not apply.
        const QDate fim = DataDaRegra(k.vigencia_final, QStringLiteral("vigência final do contrato"));
        // A contract ending today still counts as current.
        if (fim >= hoje && c.f.SemConvenio01)
            Critica(c, QStringLiteral("Contrato"), QStringLiteral("0472"),
                    QStringLiteral("Contrato:") + k.nm_referencia);
    }
}

void SecaoResidenciasTerapeuticas(TContextoEstab &c)
{
    ZeraProgressoLoop(c);
    MaximoProgressoLoop(c, c.est.ResidenciasTerapeuticas.size() - 1);
    const QString residencia = QStringLiteral("Residência");
    const QDate inicioTipo(2012, 8, 22);
    for (const TResidenciaTerapeutica &r : std::as_const(c.est.ResidenciasTerapeuticas)) {
        PassoProgressoLoop(c);
        if (!Vazio(r.dt_desativacao))
            continue;
        c.f.PossuiResidencia = true;
        bool cuidador = false;
        // The carer is found by joining the professionals to the residence through sq_residencia;
        // one with CBO 516220 is enough. Without any, 0277 is raised further down.
        for (const TProfResTerap &p : std::as_const(c.est.ProfResTerap)) {
            if (p.sq_residencia == r.sq_residencia && E(p.cod_cbo, "516220"))
                cuidador = true;
        }
        if (E(r.tp_srt, "0"))
            c.f.PossuiResidenciaSrt0 = true;
        if (E(r.tp_srt, "1"))
            c.f.PossuiResidenciaSrt1 = true;
        if (Vazio(r.tp_srt))
            c.f.PossuiResidenciaSemSrt = true;
        // The order of the test matters: the activation date is converted only when the type is
        // blank, so a bad date in a typed residence does not stop the check. Activation on 22
        // August 2012 itself already requires a type.
        if (Vazio(r.tp_srt)
            && DataDaRegra(r.dt_ativacao, QStringLiteral("ativação da residência")) >= inicioTipo)
            Critica(c, residencia, QStringLiteral("0878"), c.est.nome_fanta);
        if (Vazio(r.cod_cns))
            Critica(c, residencia, QStringLiteral("0881"), c.est.nome_fanta);
        // The limits apply to male and female places together, and only when the matching
        // incentive flag is set. With 5 + 4 = 9 places, type 0 exceeds its limit of 8 and raises
        // 0874, while type 1 stays within 10.
        const int capacidade = Quantidade(r.nu_capacidade_masc) + Quantidade(r.nu_capacidade_fem);
        if (c.f.PossuiIncentivo8226 && E(r.tp_srt, "0") && capacidade > 8)
            Critica(c, residencia, QStringLiteral("0874"), c.est.nome_fanta);
        if (c.f.PossuiIncentivo8227 && E(r.tp_srt, "1") && capacidade > 10)
            Critica(c, residencia, QStringLiteral("0875"), c.est.nome_fanta);
        if (!cuidador)
            Critica(c, residencia, QStringLiteral("0277"), c.est.nome_fanta);
    }
}

void SecaoAcolhimentoPsicossocial(TContextoEstab &c)
{
    const QString acolhimento = QStringLiteral("Unid Acolhim.");
    ZeraProgressoLoop(c);
    MaximoProgressoLoop(c, c.est.UnidadesAcolhimento.size() - 1);
    for (const TUnidadeAcolhimento &u : std::as_const(c.est.UnidadesAcolhimento)) {
        PassoProgressoLoop(c);
        if (!Vazio(u.dt_desativacao))
            continue;
        bool regional = false;
        // A link to the unit counts as regional only if its municipality is filled in; a row with
        // a blank co_municipio does not prevent 0896.
        for (const TUnidRegional_Unid_Acol &m : std::as_const(c.est.UnidRegionaisAcolhimento)) {
            if (m.sq_acolhimento == u.sq_acolhimento && !Vazio(m.co_municipio))
                regional = true;
        }
        if (E(u.tp_acolhimento, "0"))
            c.f.PossuiUAAdulto = true;
        if (E(u.tp_acolhimento, "1"))
            c.f.PossuiUAInfantoJuvenil = true;
        const int vagas = Quantidade(u.nu_vagas);
        if (!regional && E(u.st_unidade_regional, "S"))
            Critica(c, acolhimento, QStringLiteral("0896"), u.no_acolhimento);
        // Zero places is a finding just like too many: type 0 accepts 1 to 15 and type 1 accepts 1
        // to 10, so 12 places pass here but raise 0889 for type 1.
        if (E(u.tp_acolhimento, "0") && (vagas > 15 || vagas == 0))
            Critica(c, acolhimento, QStringLiteral("0888"), u.no_acolhimento);
        if (E(u.tp_acolhimento, "1") && (vagas > 10 || vagas == 0))
            Critica(c, acolhimento, QStringLiteral("0889"), u.no_acolhimento);
        const QString descricao = DescricaoDoCbo(u.DescricaoCbo, u.co_cbo);
        if (AlgumVazio({&u.nome_prof, &u.cpf_prof, &u.cod_cns, &u.no_email, &u.nu_telefone, &u.co_cbo, &descricao}))
            Critica(c, acolhimento, QStringLiteral("0894"), u.no_acolhimento);
        if (!EstabelecimentoReferenciaValido(c, u.co_volk_referencia))
            Critica(c, QStringLiteral("Serviços"), QStringLiteral("0895"), u.no_acolhimento);
    }

    ZeraProgressoLoop(c);
    MaximoProgressoLoop(c, c.est.AtencaoPsicossocial.size() - 1);
    for (const TAtencaoPsicossocial &a : std::as_const(c.est.AtencaoPsicossocial)) {
        PassoProgressoLoop(c);
        // The fact is overwritten by each record and compared at once with QtdLeitos84Wux, which
        // must already be computed. After the loop it holds the value of the last record.
        c.f.QtdVagasAcolNoturno = Quantidade(a.nu_vagas_acol_notur);
        if (c.f.QtdLeitos84Wux != c.f.QtdVagasAcolNoturno)
            Critica(c, acolhimento, QStringLiteral("0900"), c.est.nome_fanta);
        if (!E(c.est.tp_unid_id, "70"))
            Critica(c, acolhimento, QStringLiteral("0898"), c.est.nome_fanta);
        const QString descricao = DescricaoDoCbo(a.DescricaoCbo, a.co_cbo);
        if (AlgumVazio({&a.nome_prof, &a.cpf_prof, &a.cod_cns, &a.no_email, &a.telefone, &a.co_cbo, &descricao}))
            Critica(c, acolhimento, QStringLiteral("0897"), c.est.nome_fanta);
    }
}

void SecaoRegimeResidencial(TContextoEstab &c)
{
    const QString regime = QStringLiteral("Reg. Res.");
    const QString servicos = QStringLiteral("Serviços");
    ZeraProgressoLoop(c);
    MaximoProgressoLoop(c, c.est.RegimeResidencial.size() - 1);
    for (const TRegimeResidencial &r : std::as_const(c.est.RegimeResidencial)) {
        PassoProgressoLoop(c);
        if (!Vazio(r.dt_desativacao))
            continue;
        c.f.PossuiRegimeResidencial = true;
        // Any linked regional unit is enough here; unlike in the reception units, its contents are
        // not examined.
        const bool regional = !r.UnidadesRegionais.isEmpty();
        const int vagas = Quantidade(r.nu_vagas_wux);
        if (!regional && E(r.st_unidade_regional, "S"))
            Critica(c, regime, QStringLiteral("0910"), r.nome_prof);
        // The two modules have adjoining ranges and share code 0914: module 0 takes 1 to 15
        // places, module 1 takes 16 to 30. So 15 places pass for module 0 and fail for module 1.
        if (E(r.tp_modulo, "0") && (vagas == 0 || vagas > 15))
            Critica(c, regime, QStringLiteral("0914"), r.nome_prof);
        if (E(r.tp_modulo, "1") && (vagas < 16 || vagas > 30))
            Critica(c, regime, QStringLiteral("0914"), r.nome_prof);
        // The coordinator, with the hours of his link.
        if (AlgumVazio({&r.nome_prof, &r.cpf_prof, &r.cod_cns, &r.no_email, &r.telefone, &r.CargaHorariaTotal,
                        &r.co_cbo}))
            Critica(c, regime, QStringLiteral("0907"), c.est.nome_fanta);
        // The coordinator of the reference mental-health centre.
        if (AlgumVazio({&r.NomeProfCapsReferencia, &r.CpfProfCapsReferencia, &r.CnsProfCapsReferencia,
                        &r.EmailCapsReferencia, &r.TelefoneCapsReferencia, &r.CargaHorariaCapsReferencia,
                        &r.co_cbo_caps_ref}))
            Critica(c, regime, QStringLiteral("0908"), c.est.nome_fanta);
        // The three references are looked up independently, each with its own code, so one
        // residence can raise 0909, 0915 and 0916 together.
        if (!EstabelecimentoReferenciaValido(c, r.co_volk_hosp_geral_ref))
            Critica(c, servicos, QStringLiteral("0909"), r.nome_prof);
        if (!EstabelecimentoReferenciaValido(c, r.co_volk_unid_basica_ref))
            Critica(c, servicos, QStringLiteral("0915"), r.nome_prof);
        if (!EstabelecimentoReferenciaValido(c, r.co_volk_caps_ref))
            Critica(c, servicos, QStringLiteral("0916"), r.nome_prof);
    }
}

// Uses a table of pointers to members so that one loop can clear all the listed flags. A new
// team-type flag has to be added to the table, or it would keep its value from an earlier run. The
// two range flags, 01a03 and 50a54, are separate fields and are cleared in the same way.
void SecaoPreparacaoEquipes(TContextoEstab &c)
{
    // The team-type flags of this run start again before the loop.
    bool TFatosEstab::*const tipos[] = {
        &TFatosEstab::PossuiEquipeTipo01, &TFatosEstab::PossuiEquipeTipo02, &TFatosEstab::PossuiEquipeTipo03,
        &TFatosEstab::PossuiEquipeTipo04, &TFatosEstab::PossuiEquipeTipo05, &TFatosEstab::PossuiEquipeTipo06,
        &TFatosEstab::PossuiEquipeTipo07, &TFatosEstab::PossuiEquipeTipo08, &TFatosEstab::PossuiEquipeTipo09,
        &TFatosEstab::PossuiEquipeTipo10, &TFatosEstab::PossuiEquipeTipo11, &TFatosEstab::PossuiEquipeTipo12,
        &TFatosEstab::PossuiEquipeTipo13, &TFatosEstab::PossuiEquipeTipo14, &TFatosEstab::PossuiEquipeTipo15,
        &TFatosEstab::PossuiEquipeTipo16, &TFatosEstab::PossuiEquipeTipo17, &TFatosEstab::PossuiEquipeTipo18,
        &TFatosEstab::PossuiEquipeTipo19, &TFatosEstab::PossuiEquipeTipo20, &TFatosEstab::PossuiEquipeTipo21,
        &TFatosEstab::PossuiEquipeTipo22, &TFatosEstab::PossuiEquipeTipo23, &TFatosEstab::PossuiEquipeTipo24,
        &TFatosEstab::PossuiEquipeTipo25, &TFatosEstab::PossuiEquipeTipo26, &TFatosEstab::PossuiEquipeTipo27,
        &TFatosEstab::PossuiEquipeTipo28, &TFatosEstab::PossuiEquipeTipo29, &TFatosEstab::PossuiEquipeTipo30,
        &TFatosEstab::PossuiEquipeTipo31, &TFatosEstab::PossuiEquipeTipo32, &TFatosEstab::PossuiEquipeTipo33,
        &TFatosEstab::PossuiEquipeTipo34, &TFatosEstab::PossuiEquipeTipo35, &TFatosEstab::PossuiEquipeTipo36,
        &TFatosEstab::PossuiEquipeTipo37, &TFatosEstab::PossuiEquipeTipo38, &TFatosEstab::PossuiEquipeTipo39,
        &TFatosEstab::PossuiEquipeTipo40, &TFatosEstab::PossuiEquipeTipo41, &TFatosEstab::PossuiEquipeTipo42,
        &TFatosEstab::PossuiEquipeTipo43, &TFatosEstab::PossuiEquipeTipo44, &TFatosEstab::PossuiEquipeTipo45,
        &TFatosEstab::PossuiEquipeTipo46, &TFatosEstab::PossuiEquipeTipo47, &TFatosEstab::PossuiEquipeTipo01a03,
        &TFatosEstab::PossuiEquipeTipo50a54,
    };
    for (bool TFatosEstab::*tipo : tipos)
        c.f.*tipo = false;
    ZeraProgressoLoop(c);
    // The maximum is set only for two or more teams; with none or one, size() - 1 would give -1 or
    // 0.
    if (c.est.Equipes.size() > 1)
        MaximoProgressoLoop(c, c.est.Equipes.size() - 1);
    dmConsultas->RetornaGestor(c.gestor);
}
