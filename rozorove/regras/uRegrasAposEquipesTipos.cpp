/*
 * Checks one establishment against fixed consistency rules and records a criticism for each rule
 * it breaks. Control enters at the last function, which runs the sections in order over one
 * TContextoEstab. The sections compare flags and counts already gathered in c.f with the
 * registration fields in c.est, and Raise hands each breach to Critica. Where the flags are not
 * enough, a section queries the database through dmConsultas->qryConsulta1. That query object is
 * shared by the helpers here, so a result must be read to its end and closed before another helper
 * is called. A breach does not stop a section, so one establishment can collect many rows.
 */
#include "uRegrasEstab.h"

#include "uFuncoesConsist.h"

#include "FbDatabase.h"
#include "uDmConsultas.h"

#include <initializer_list>

// After the teams, the last sections: special unit types, the mobile dental
// unit, notifying establishments, the remaining service and team pairs,
// residences and shelters, incentives and accreditations, the maintaining
// entity's health fund and the professionals each specialised service
// requires. Unless a row says otherwise the identification is the trade
// name.

namespace {

// These texts name the section under which a criticism is listed. Singular and plural forms are
// separate sections, and each rule uses its own, so swapping them moves a criticism to another
// heading.
const QString kEstabelecimento = QStringLiteral("Estabelecimento");
const QString kEstabelecimentos = QStringLiteral("Estabelecimentos");
const QString kServicoEsp = QStringLiteral("Serviço Esp");
const QString kServicos = QStringLiteral("Serviços");
const QString kResidencia = QStringLiteral("Residência");
const QString kTipo = QStringLiteral("Tipo");

// The code is read as Latin-1, which suits the four-digit literals the sections pass. A rule that
// needs another identification or a built section text calls Critica directly, as
// RaiseProfissionalRequerido does.
void Raise(TContextoEstab &c, const QString &secao, const char *codigo)
{
    Critica(c, secao, QString::fromLatin1(codigo), c.est.nome_fanta);
}

// True if at least one fact holds; an empty list gives false. The arguments are all evaluated
// before the call, unlike operands of ||, so pass ready flags here and not look-ups that cost a
// query.
bool Algum(std::initializer_list<bool> fatos)
{
    for (bool f : fatos)
        if (f)
            return true;
    return false;
}

// A list text of the rules that may hold an en dash between two codes.
bool OcorreEmTexto(const QString &codigo, const char *listaUtf8)
{
    // This is a plain substring search, so the code must have its full two digits: "02" is found
    // in "01–02-15–32", but a lone "5" would also be found inside "15". The empty test is needed
    // because contains() answers true for an empty string. The list is decoded as UTF-8 because
    // the en dash takes several bytes.
    return !codigo.isEmpty() && QString::fromUtf8(listaUtf8).contains(codigo);
}

// Trimming makes a field of blanks count as not filled in, as a fixed-width database column may
// return. A null QString gives true as well.
bool Vazio(const QString &texto)
{
    return texto.trimmed().isEmpty();
}

// Whether a statement of these sections returns a row; one that cannot be
// opened shows its own text and the check ends failed.
bool Existe(const QString &sql, const TParametrosSql &parametros, const char *passo)
{
    // Runs on qryConsulta1, so it must not be called while a loop is still reading rows from that
    // query.
    return ExisteRegistroRegra(dmConsultas->qryConsulta1, sql, parametros, QString(), QString::fromLatin1(passo));
}

// The four tests for type 73 are independent, so one such establishment can receive 1137, 1138,
// 0564 and 0856 together.
void SecaoTiposEspeciais(TContextoEstab &c)
{
    const TFatosEstab &f = c.f;
    const QString &tipo = c.est.tp_unid_id;
    if (tipo == QLatin1String("73") && !f.PossuiInst41Qtd)
        Raise(c, kEstabelecimento, "1137");
    if (tipo == QLatin1String("73") && !f.PossuiInst42Qtd)
        Raise(c, kEstabelecimento, "1138");
    if (tipo == QLatin1String("73") && !f.PossuiEquipTipo5)
        Raise(c, kEstabelecimento, "0564");
    if (tipo == QLatin1String("73") && Vazio(f.TipoSubtipo))
        Raise(c, kServicoEsp, "0856");
    // Covers one direction only: the service without a residence. The residence without a matching
    // service is tested in SecaoReceitaResidencias.
    if (!f.PossuiResidencia && f.PossuiServ115_001)
        Raise(c, kEstabelecimento, "0238");
    if (tipo == QLatin1String("74") && c.est.cod_esfadm == QLatin1String("04"))
        Raise(c, kServicos, "0640");
}

// One slot of the mobile dental unit: a professional of the team with the
// hours read with him.
struct TVagaOdonto {
    // Stays false when the role has no professional at all; the hours of such a slot are not
    // checked.
    bool preenchida = false;
    QString profId, horas;
};

// Whether the slot's team hours and the professional's own link hours at
// this establishment add up to the 40 hours of the unit.
bool CargaOdontoCompleta(TContextoEstab &c, const TVagaOdonto &vaga, const QString &cbos)
{
    // The occupation list is placed in the statement text because a single bound parameter cannot
    // stand for a list inside "in (...)". It must therefore be one of the quoted constants of the
    // caller, while the identifiers are bound.
    db::Query &q = dmConsultas->qryConsulta1;
    const QString sql = QStringLiteral("select cg_horaamb from lprax021 where unidade_id = :unidade_id "
                                       "and prof_id = :prof_id and cod_cbo in (%1)")
                            .arg(cbos);
    AbreConsultaRegra(q, sql, {{QStringLiteral("unidade_id"), c.est.unidade_id}, {QStringLiteral("prof_id"), vaga.profId}},
                      QString(), QStringLiteral("carga horária da unidade odontológica móvel (lprax021)"));
    // The first row alone is used, even if the professional has several links here in these
    // occupations. With no row the text stays empty and the team hours have to make up the total.
    const QString propria = q.eof() ? QString() : q.asString("cg_horaamb");
    q.close();
    // The sum must be exactly 40: 20 own hours plus 20 team hours pass, while 40 plus 4 fail just
    // as 20 plus 10 do.
    return Quantidade(propria) + Quantidade(vaga.horas) == 40;
}

void SecaoUnidadeOdontologicaMovel(TContextoEstab &c)
{
    // The return also skips the municipality tests at the end, so rules that concern other
    // subtypes do not belong in this section.
    if (c.f.TipoSubtipo != QLatin1String("40001"))
        return;
    static const char kDentistas[] = "'223208','223293'";
    static const char kTecnicos[] = "'322415','322430','322405','322425'";
    TVagaOdonto dentista[2], tecnico[2];
    {
        db::Query &q = dmConsultas->qryConsulta1;
        // Finds the team through the unit's volk, then joins its members to their links on the
        // whole key (occupation, professional, link kind, establishment and tp_wux_nao_wux), so
        // the hours come from the very link that put the person in the team. Members without
        // fl_equipeminima = '1' are left out.
        AbreConsultaRegra(
            q,
            QStringLiteral("select a.cg_horaamb, a.prof_id, a.cod_cbo from lprax021 a, lprax038 m, lprax037 e "
                           "where e.co_volk_uom = :volk and m.cod_mun = e.cod_mun and m.cod_area = e.cod_area "
                           "and m.seq_equipe = e.seq_equipe and m.cod_cbo = a.cod_cbo and m.prof_id = a.prof_id "
                           "and m.ind_vinc = a.ind_vinc and m.unidade_id = a.unidade_id "
                           "and m.tp_wux_nao_wux = a.tp_wux_nao_wux and m.fl_equipeminima = '1' "
                           "and a.cod_cbo in ('223208', '223293', '322415', '322430', '322405', '322425')"),
            {{QStringLiteral("volk"), c.est.volk}}, QString(),
            QStringLiteral("profissionais da unidade odontológica móvel (lprax021, lprax038, lprax037)"));
        for (; !q.eof(); q.next()) {
            const QString cbo = q.asString("cod_cbo");
            // Chooses the pair of slots by role. The statement already limits the occupations to
            // these six, so the null case only protects the loop if the two lists ever differ.
            TVagaOdonto *vagas = OcorreEm(cbo, "223208-223293")                 ? dentista
                                 : OcorreEm(cbo, "322415-322430-322405-322425") ? tecnico
                                                                                : nullptr;
            if (!vagas)
                continue;
            const TVagaOdonto lida{true, q.asString("prof_id"), q.asString("cg_horaamb")};
            // The first row of a role fills slot 0 and each row overwrites slot 1. Rows A, B, C
            // leave A and C; a single row A leaves A in both, which the comparison of profId below
            // recognises.
            if (!vagas[0].preenchida)
                vagas[0] = lida;
            vagas[1] = lida;
        }
        // Closed before the loop below because CargaOdontoCompleta opens its own statement on the
        // same query object.
        q.close();
    }
    // The second slot holds the last professional of the role; one who is
    // also the first is not checked twice.
    for (int i = 0; i < 2; ++i) {
        // A role with no professional raises nothing here. Two different dentists who both miss
        // the 40 hours raise 1042 twice, once for each. The hours look-up comes last in the
        // condition, so it runs just for a filled slot that is not a repeat.
        if (dentista[i].preenchida && (i == 0 || dentista[1].profId != dentista[0].profId)
            && !CargaOdontoCompleta(c, dentista[i], QString::fromLatin1(kDentistas)))
            Raise(c, kEstabelecimento, "1042");
        if (tecnico[i].preenchida && (i == 0 || tecnico[1].profId != tecnico[0].profId)
            && !CargaOdontoCompleta(c, tecnico[i], QString::fromLatin1(kTecnicos)))
            Raise(c, kEstabelecimento, "1043");
    }
    // The three look-ups below ask about the managing municipality and not the establishment, and
    // each criticises the absence of a row.
    const QVariant municipio = c.est.codmungest;
    if (!Existe(QStringLiteral("select 1 from nprax072 where cod_mun = :cod_mun"), {{QStringLiteral("cod_mun"), municipio}},
                "municípios da unidade odontológica móvel (nprax072)"))
        Raise(c, kEstabelecimento, "0568");
    if (!Existe(QStringLiteral("select 1 from nprax081 where co_municipio = :cod_mun and co_incentivo = '8111'"),
                {{QStringLiteral("cod_mun"), municipio}}, "incentivos municipais (nprax081)"))
        Raise(c, kEstabelecimento, "0637");
    // Any team in the municipality with one of these types satisfies the rule; it need not belong
    // to this establishment.
    if (!Existe(QStringLiteral("select 1 from lprax060 where cod_mun = :cod_mun and tp_equipe in ('02','03', '13', '25', "
                               "'26', '28', '29', '31', '32', '37', '38', '39', '43', '44')"),
                {{QStringLiteral("cod_mun"), municipio}}, "equipes do município (lprax060)"))
        Raise(c, kEstabelecimento, "1041");
}

void SecaoNotificantes(TContextoEstab &c)
{
    const TFatosEstab &f = c.f;
    const TEstabelecimento &e = c.est;
    // The look-up stands last so that it is made just for type 40 with a team of type 02 or 03. It
    // reads the same table as rule 0568 but reports under 0569.
    if (e.tp_unid_id == QLatin1String("40") && (f.PossuiEquipeTipo02 || f.PossuiEquipeTipo03)
        && !Existe(QStringLiteral("select 1 from nprax072 where cod_mun = :cod_mun"),
                   {{QStringLiteral("cod_mun"), e.codmungest}}, "municípios da unidade odontológica móvel (nprax072)"))
        Raise(c, kEstabelecimento, "0569");
    if (e.cod_turnat != QLatin1String("06") && OcorreEm(f.TipoSubtipo, "70006-70007"))
        Raise(c, kEstabelecimento, "0574");
    // Both fields must agree: cod_esfadm has to be "04" and reten_trib one of "11", "12" or "15".
    // With "04" and "13" the rule is raised, and so it is with "03" and "11".
    if (f.PossuiRepresentanteLegal
        && (e.cod_esfadm != QLatin1String("04")
            || (e.reten_trib != QLatin1String("11") && e.reten_trib != QLatin1String("12")
                && e.reten_trib != QLatin1String("15"))))
        Raise(c, kEstabelecimento, "0573");
    if (e.codmungest.left(2) == QLatin1String("53") && f.PossuiNivel2)
        Raise(c, kEstabelecimento, "0528");
    // Asked once and kept, because rules 0576 and 0577 use the answer in opposite directions.
    const bool notificante = dmConsultas->EstabelecimentoNotificante(e.volk);
    // With the service, either the notifying record or Hab2420 is enough. Without it, each of the
    // two is criticised separately, so an establishment having both gets 0577 and 0578.
    if (f.PossuiServ149_015 && !notificante && !f.PossuiHab2420)
        Raise(c, kEstabelecimento, "0576");
    // The service must be present as Wux and must not also be present as NaoWux; having both forms
    // raises 0579 just like having NaoWux alone.
    if (f.PossuiServ149_015 && (!f.PossuiServ149_015Wux || f.PossuiServ149_015NaoWux))
        Raise(c, kEstabelecimento, "0579");
    if (f.PossuiServ149_015 && f.PossuiServ149_015Terceiro)
        Raise(c, kEstabelecimento, "0583");
    if (!f.PossuiServ149_015 && notificante)
        Raise(c, kEstabelecimento, "0577");
    if (!f.PossuiServ149_015 && f.PossuiHab2420)
        Raise(c, kEstabelecimento, "0578");
    if (Algum({f.PossuiEquipeTipo16, f.PossuiEquipeTipo17, f.PossuiEquipeTipo18, f.PossuiEquipeTipo19,
               f.PossuiEquipeTipo20, f.PossuiEquipeTipo21})
        && !OcorreEm(e.tp_unid_id, "02-04"))
        Raise(c, kEstabelecimento, "0644");
    // The accepted types are the same set as in rule 0989 of SecaoReceitaResidencias, which also
    // covers team types 46 and 47. A team of type 22 outside the set therefore raises both codes,
    // and a change to one list concerns the other.
    if ((f.PossuiEquipeTipo22 || f.PossuiEquipeTipo23)
        && !OcorreEm(e.tp_unid_id, "02-04-05-07-15-20-21-36-62-73-68-69-71-77"))
        Raise(c, kEstabelecimentos, "0690");
}

void SecaoServicosTiposEquipe(TContextoEstab &c)
{
    const TFatosEstab &f = c.f;
    const QString &tipo = c.est.tp_unid_id;
    // The pairs in this section follow one pattern of three rules: service without the team,
    // service without a Rozorovente team, and team without the service. With service 113_003 and
    // no team flag set, both 0691 and 0693 are raised. For 113_003 a team of type 22 or of type 46
    // will do.
    if (f.PossuiServ113_003 && !f.PossuiEquipeTipo22 && !f.PossuiEquipeTipo46)
        Raise(c, kServicoEsp, "0691");
    if (f.PossuiServ113_005 && !f.PossuiEquipeTipo47)
        Raise(c, kServicoEsp, "0990");
    if (f.PossuiServ113_004 && !f.PossuiEquipeTipo23)
        Raise(c, kServicoEsp, "0692");
    if (f.PossuiServ113_003 && !f.PossuiEquipeRozoroventeTipo22 && !f.PossuiEquipeRozoroventeTipo46)
        Raise(c, kServicoEsp, "0693");
    if (f.PossuiServ113_005 && !f.PossuiEquipeRozoroventeTipo47)
        Raise(c, kServicoEsp, "0991");
    if (f.PossuiServ113_004 && !f.PossuiEquipeRozoroventeTipo23)
        Raise(c, kServicoEsp, "0694");
    if (!f.PossuiServ113_003 && (f.PossuiEquipeTipo22 || f.PossuiEquipeTipo46))
        Raise(c, kServicoEsp, "0695");
    if (!f.PossuiServ113_005 && f.PossuiEquipeTipo47)
        Raise(c, kServicoEsp, "0992");
    if (!f.PossuiServ113_004 && f.PossuiEquipeTipo23)
        Raise(c, kServicoEsp, "0696");

    // Any one type of a trio satisfies its service: types 16 to 18 go with 159_001 and types 19 to
    // 21 with 159_002. The two results are kept because they serve both the service-without-team
    // and the team-without-service rules.
    const bool tipos16a18 = Algum({f.PossuiEquipeTipo16, f.PossuiEquipeTipo17, f.PossuiEquipeTipo18});
    const bool tipos19a21 = Algum({f.PossuiEquipeTipo19, f.PossuiEquipeTipo20, f.PossuiEquipeTipo21});
    if (f.PossuiServ159_001 && !tipos16a18)
        Raise(c, kServicoEsp, "0645");
    if (f.PossuiServ159_002 && !tipos19a21)
        Raise(c, kServicoEsp, "0646");
    if (f.PossuiServ159_001
        && !Algum({f.PossuiEquipeRozoroventeTipo16, f.PossuiEquipeRozoroventeTipo17, f.PossuiEquipeRozoroventeTipo18}))
        Raise(c, kServicoEsp, "0647");
    if (f.PossuiServ159_002
        && !Algum({f.PossuiEquipeRozoroventeTipo19, f.PossuiEquipeRozoroventeTipo20, f.PossuiEquipeRozoroventeTipo21}))
        Raise(c, kServicoEsp, "0648");
    if (!f.PossuiServ159_001 && tipos16a18)
        Raise(c, kServicoEsp, "0649");
    if (!f.PossuiServ159_002 && tipos19a21)
        Raise(c, kServicoEsp, "0650");

    // Team types 24 to 38 are dealt out in steps of three to the classes 008, 009 and 010 of
    // service 101. Type 31, for instance, is 25 + 2 × 3 and so belongs to grupo009. The
    // Rozorovente lists further down must keep the same split.
    const bool grupo008 = Algum({f.PossuiEquipeTipo24, f.PossuiEquipeTipo27, f.PossuiEquipeTipo30, f.PossuiEquipeTipo33,
                                 f.PossuiEquipeTipo36});
    const bool grupo009 = Algum({f.PossuiEquipeTipo25, f.PossuiEquipeTipo28, f.PossuiEquipeTipo31, f.PossuiEquipeTipo34,
                                 f.PossuiEquipeTipo37});
    const bool grupo010 = Algum({f.PossuiEquipeTipo26, f.PossuiEquipeTipo29, f.PossuiEquipeTipo32, f.PossuiEquipeTipo35,
                                 f.PossuiEquipeTipo38});
    // These lists mix hyphens and en dashes, hence OcorreEmTexto. Type 40 is accepted for the
    // groups 009 and 010 but not for 008, so the lists cannot be merged.
    if (grupo008 && !OcorreEmTexto(tipo, "01–02-15–32"))
        Raise(c, kEstabelecimento, "0714");
    if ((grupo009 || grupo010) && !OcorreEmTexto(tipo, "01–02-15–32–40"))
        Raise(c, kEstabelecimento, "0759");
    if ((f.PossuiEquipeTipo43 || f.PossuiEquipeTipo44) && !OcorreEmTexto(tipo, "01–02-15–32–40"))
        Raise(c, kEstabelecimento, "0931");
    if (f.PossuiServ101_008
        && !Algum({f.PossuiEquipeRozoroventeTipo24, f.PossuiEquipeRozoroventeTipo27, f.PossuiEquipeRozoroventeTipo30,
                   f.PossuiEquipeRozoroventeTipo33, f.PossuiEquipeRozoroventeTipo36}))
        Raise(c, kServicoEsp, "0740");
    if (f.PossuiServ101_008 && !grupo008)
        Raise(c, kServicoEsp, "0741");
    if (!f.PossuiServ101_008 && grupo008)
        Raise(c, kServicoEsp, "0742");
    if (f.PossuiServ101_009
        && !Algum({f.PossuiEquipeRozoroventeTipo25, f.PossuiEquipeRozoroventeTipo28, f.PossuiEquipeRozoroventeTipo31,
                   f.PossuiEquipeRozoroventeTipo34, f.PossuiEquipeRozoroventeTipo37}))
        Raise(c, kServicoEsp, "0743");
    if (f.PossuiServ101_009 && !grupo009)
        Raise(c, kServicoEsp, "0744");
    if (!f.PossuiServ101_009 && grupo009)
        Raise(c, kServicoEsp, "0745");
    if (f.PossuiServ101_010
        && !Algum({f.PossuiEquipeRozoroventeTipo26, f.PossuiEquipeRozoroventeTipo29, f.PossuiEquipeRozoroventeTipo32,
                   f.PossuiEquipeRozoroventeTipo35, f.PossuiEquipeRozoroventeTipo38}))
        Raise(c, kServicoEsp, "0746");
    if (f.PossuiServ101_010 && !grupo010)
        Raise(c, kServicoEsp, "0747");
    if (!f.PossuiServ101_010 && grupo010)
        Raise(c, kServicoEsp, "0748");
    if (tipo == QLatin1String("75") && !f.PossuiServ160)
        Raise(c, kServicoEsp, "0756");
}

void SecaoTelessaudeRegulacao(TContextoEstab &c)
{
    const TFatosEstab &f = c.f;
    const QString &tipo = c.est.tp_unid_id;
    if (f.TipoSubtipo == QLatin1String("75001") && !f.PossuiPontoTelessaude)
        Raise(c, kEstabelecimento, "0761");
    // Outside type 75 the point is accepted in one case, type 05 with service 160. Type 05 without
    // that service raises 0764, and so does type 07 with it.
    if (tipo != QLatin1String("75") && f.PossuiPontoTelessaude
        && (tipo != QLatin1String("05") || !f.PossuiServ160))
        Raise(c, kEstabelecimento, "0764");
    if (tipo == QLatin1String("75") && Vazio(c.est.no_url))
        Raise(c, kEstabelecimento, "0765");
    if (f.TipoSubtipo == QLatin1String("76001") && f.PossuiNivel2)
        Raise(c, kEstabelecimento, "0789");
    if (tipo == QLatin1String("76") && !f.PossuiServ104_003)
        Raise(c, kEstabelecimento, "0790");
    if (tipo == QLatin1String("42") && !f.PossuiServ103)
        Raise(c, kEstabelecimento, "0791");
    if (tipo == QLatin1String("76") && !f.PossuiCentralRegulacao)
        Raise(c, kEstabelecimento, "0800");
    // Applies to service 103 in its Wux form when no active SAMU is recorded.
    // SecaoLaboratorioServicos tests the same type and service against PossuiSamuCentral, so both
    // 0804 and 0801 can appear.
    if (tipo == QLatin1String("42") && !f.PossuiSamuAtivo && f.PossuiServ103Wux)
        Raise(c, kEstabelecimento, "0804");
    if ((f.PossuiEquip02Wux || f.PossuiEquip03Wux) && !f.PossuiEquip16Wux)
        Raise(c, QStringLiteral("Equipamento"), "0811");
}

// Classes 001, 002 and 003 of service 161 pair with team types 40, 41 and 42, each with the same
// three rules: no team, no Rozorovente team, and a team without the service.
void SecaoServicos161e165(TContextoEstab &c)
{
    const TFatosEstab &f = c.f;
    if (f.PossuiServ161_001 && !f.PossuiEquipeTipo40)
        Raise(c, kServicoEsp, "0812");
    if (f.PossuiServ161_001 && !f.PossuiEquipeRozoroventeTipo40)
        Raise(c, kServicoEsp, "0813");
    // The two classes of service 165 exclude each other; either one alone raises nothing here.
    if (f.PossuiServ165_001 && f.PossuiServ165_007)
        Raise(c, kServicoEsp, "1173");
    if (!f.PossuiServ161_001 && f.PossuiEquipeTipo40)
        Raise(c, kServicoEsp, "0814");
    if (f.PossuiServ161_002 && !f.PossuiEquipeTipo41)
        Raise(c, kServicoEsp, "0815");
    if (f.PossuiServ161_002 && !f.PossuiEquipeRozoroventeTipo41)
        Raise(c, kServicoEsp, "0816");
    if (!f.PossuiServ161_002 && f.PossuiEquipeTipo41)
        Raise(c, kServicoEsp, "0817");
    if (f.PossuiServ161_003 && !f.PossuiEquipeTipo42)
        Raise(c, kServicoEsp, "0818");
    if (f.PossuiServ161_003 && !f.PossuiEquipeRozoroventeTipo42)
        Raise(c, kServicoEsp, "0819");
    if (!f.PossuiServ161_003 && f.PossuiEquipeTipo42)
        Raise(c, kServicoEsp, "0820");
}

// The number is compared with the cpf column as it is passed, without trimming. Callers also use
// it for a CNPJ and for the establishment's volk, so the column name does not limit what may be
// looked up.
bool NaListaReceita(const QString &numero)
{
    return Existe(QStringLiteral("select 1 from nprax064 where cpf = :cpf"), {{QStringLiteral("cpf"), numero}},
                  "lista da receita (nprax064)");
}

void SecaoReceitaResidencias(TContextoEstab &c)
{
    const TFatosEstab &f = c.f;
    const TEstabelecimento &e = c.est;
    const QString &tipo = e.tp_unid_id;
    const QString cpf = e.cpf.trimmed();
    // One number is looked up and the CPF has precedence: with both filled in, the CNPJ is not
    // searched. The code tells which was found, 0839 for the CPF and 0838 for the CNPJ. With both
    // blank there is no query.
    if (!cpf.isEmpty() || !Vazio(e.cnpj)) {
        if (NaListaReceita(!cpf.isEmpty() ? e.cpf : e.cnpj))
            Raise(c, kEstabelecimento, !cpf.isEmpty() ? "0839" : "0838");
    }
    if (f.PossuiHab1501a1503 && !f.PossuiServ130_001WuxCaract1ou3)
        Raise(c, kServicoEsp, "0840");
    if (!Vazio(e.volk) && Vazio(e.co_natureza_jur) && e.pfpj_ind != QLatin1String("1"))
        Raise(c, kServicoEsp, "0849");
    if (f.PossuiServ140 && !f.PossuiInst41)
        Raise(c, QStringLiteral("Inst Fisi"), "0859");
    // The presence of the flag is itself the breach, whatever else is registered. The same holds
    // for 0855, 0857, 0920 and 0921 below.
    if (f.PossuiLeito64)
        Raise(c, QStringLiteral("Leito"), "0867");
    if ((f.PossuiServ115_004 || f.PossuiServ115_005) && tipo != QLatin1String("70") && tipo != QLatin1String("02"))
        Raise(c, QStringLiteral("Leito"), "0876");
    // Any of the three service classes is enough for this rule. The pairs below are stricter and
    // tie each class to its kind of residence: 001 to PossuiResidenciaSemSrt, 004 to
    // PossuiResidenciaSrt0 and 005 to PossuiResidenciaSrt1, in both directions. A residence of the
    // first kind with class 004 alone passes here and still raises 0885.
    if (f.PossuiResidencia && !f.PossuiServ115_001 && !f.PossuiServ115_004 && !f.PossuiServ115_005)
        Raise(c, kResidencia, "0877");
    if (f.PossuiIncentivo8226 && !f.PossuiResidenciaSrt0)
        Raise(c, kResidencia, "0874");
    if (f.PossuiIncentivo8227 && !f.PossuiResidenciaSrt1)
        Raise(c, kResidencia, "0875");
    if (f.PossuiServ115_001 && !f.PossuiResidenciaSemSrt)
        Raise(c, kResidencia, "0882");
    if (f.PossuiServ115_004 && !f.PossuiResidenciaSrt0)
        Raise(c, kResidencia, "0883");
    if (f.PossuiServ115_005 && !f.PossuiResidenciaSrt1)
        Raise(c, kResidencia, "0884");
    if (f.PossuiResidenciaSemSrt && !f.PossuiServ115_001)
        Raise(c, kResidencia, "0885");
    if (f.PossuiResidenciaSrt0 && !f.PossuiServ115_004)
        Raise(c, kResidencia, "0886");
    if (f.PossuiResidenciaSrt1 && !f.PossuiServ115_005)
        Raise(c, kResidencia, "0887");
    // Class 006 goes with PossuiUAAdulto and class 007 with PossuiUAInfantoJuvenil, each tested in
    // both directions.
    if (f.PossuiUAAdulto && !f.PossuiServ115_006)
        Raise(c, kResidencia, "0890");
    if (f.PossuiUAInfantoJuvenil && !f.PossuiServ115_007)
        Raise(c, kResidencia, "0891");
    if (!f.PossuiUAAdulto && f.PossuiServ115_006)
        Raise(c, kResidencia, "0892");
    if (!f.PossuiUAInfantoJuvenil && f.PossuiServ115_007)
        Raise(c, kResidencia, "0893");
    if (f.PossuiServ140_001 || f.PossuiServ140_002 || f.PossuiServ140_003)
        Raise(c, kEstabelecimentos, "0855");
    if (f.PossuiServ143)
        Raise(c, kServicoEsp, "0857");
    if (f.PossuiIncentivo8230 && tipo != QLatin1String("78"))
        Raise(c, QStringLiteral("Incentivo"), "0868");
    // No night places at all is outside the range too.
    if (f.TipoSubtipo == QLatin1String("70003") && (f.QtdVagasAcolNoturno < 1 || f.QtdVagasAcolNoturno > 8))
        Raise(c, kServicos, "0899");
    // Same code as above with a wider range, 1 to 12 in place of 1 to 8: nine places are a breach
    // for 70003 and accepted for 70006. A single subtype cannot match both tests, so 0899 is
    // raised at most once.
    if ((f.TipoSubtipo == QLatin1String("70006") || f.TipoSubtipo == QLatin1String("70007"))
        && (f.QtdVagasAcolNoturno < 1 || f.QtdVagasAcolNoturno > 12))
        Raise(c, kServicos, "0899");
    if (f.PossuiHab0636 && tipo != QLatin1String("05"))
        Raise(c, QStringLiteral("Hab"), "0901");
    if (f.PossuiHab0636 && !f.PossuiLeitoWux)
        Raise(c, QStringLiteral("Hab"), "0902");
    if (f.QtdLeitos84Wux == 0
        && (f.TipoSubtipo == QLatin1String("70006") || f.TipoSubtipo == QLatin1String("70007")
            || f.TipoSubtipo == QLatin1String("70003")))
        Raise(c, kServicos, "0905");
    if (!f.PossuiRegimeResidencial && tipo == QLatin1String("78"))
        Raise(c, kServicos, "0906");
    if (f.PossuiServ115_008 && tipo != QLatin1String("78"))
        Raise(c, kServicos, "0911");
    // The classes of service 135 build on each other: 006 and 007 need 003, while 008 and 009 need
    // 007. Having 007 and 008 without 003 raises 0912 alone; having 008 alone raises 0913 alone.
    if ((f.PossuiServ135_006 || f.PossuiServ135_007) && !f.PossuiServ135_003)
        Raise(c, kServicos, "0912");
    if ((f.PossuiServ135_008 || f.PossuiServ135_009) && !f.PossuiServ135_007)
        Raise(c, kServicos, "0913");
    if ((f.PossuiHab0635 || f.PossuiHab0618) && !f.PossuiAtend02)
        Raise(c, kEstabelecimento, "0917");
    if ((f.PossuiHab0635 || f.PossuiHab0618) && !f.PossuiProgTipo1)
        Raise(c, kEstabelecimento, "0918");
    if (tipo == QLatin1String("81") && !f.PossuiAtendimento)
        Raise(c, kEstabelecimentos, "0924");
    // A separate test under the same code as the one before it, so 0924 is raised twice when both
    // conditions hold.
    if (tipo == QLatin1String("81") && (f.PossuiConvenioNao01 || f.PossuiAtendNao07))
        Raise(c, kEstabelecimentos, "0924");
    if (tipo == QLatin1String("81") && e.cod_client != QLatin1String("02"))
        Raise(c, kEstabelecimentos, "0925");
    if (f.PossuiServ131_004)
        Raise(c, kEstabelecimentos, "0920");
    if (f.PossuiServ123_012)
        Raise(c, kEstabelecimentos, "0921");
    // In these triples the section text depends on the direction of the breach: a service without
    // its team goes to the first text, one without a Rozorovente team to kServicoEsp, and a team
    // without its service to the second text.
    const QString modConjunto = QStringLiteral("Mód. Conjunto");
    const QString equipe = QStringLiteral("Equipe");
    if (f.PossuiServ101_013 && !f.PossuiEquipeTipo43)
        Raise(c, modConjunto, "0932");
    if (f.PossuiServ101_013 && !f.PossuiEquipeRozoroventeTipo43)
        Raise(c, kServicoEsp, "0933");
    if (!f.PossuiServ101_013 && f.PossuiEquipeTipo43)
        Raise(c, equipe, "0934");
    if (f.PossuiServ101_014 && !f.PossuiEquipeTipo44)
        Raise(c, modConjunto, "0935");
    if (f.PossuiServ101_014 && !f.PossuiEquipeRozoroventeTipo44)
        Raise(c, kServicoEsp, "0936");
    if (!f.PossuiServ101_014 && f.PossuiEquipeTipo44)
        Raise(c, equipe, "0937");
    if (f.PossuiServ147_004 && !f.PossuiEquipeTipo45)
        Raise(c, modConjunto, "0940");
    if (f.PossuiServ147_004 && !f.PossuiEquipeRozoroventeTipo45)
        Raise(c, kServicoEsp, "0941");
    if (!f.PossuiServ147_004 && f.PossuiEquipeTipo45)
        Raise(c, equipe, "0942");
    if (f.PossuiServ147 && !f.PossuiRegra7111)
        Raise(c, equipe, "0943");
    if (Algum({f.PossuiEquipeTipo22, f.PossuiEquipeTipo23, f.PossuiEquipeTipo46, f.PossuiEquipeTipo47})
        && !OcorreEm(tipo, "02/04/05/07/15/20/21/36/62/68/69/71/73/77"))
        Raise(c, equipe, "0989");
    if (f.PossuiHab1415 && (f.PossuiHab1413 || f.PossuiHab1414) && !f.PossuiServ122_006)
        Raise(c, equipe, "1023");
}

void SecaoLaboratorioServicos(TContextoEstab &c)
{
    const TFatosEstab &f = c.f;
    const TEstabelecimento &e = c.est;
    const QString &tipo = e.tp_unid_id;
    if (f.TipoSubtipo == QLatin1String("80001")
        && !Existe(QStringLiteral("select 1 from nprax092 where co_volk = :volk"), {{QStringLiteral("volk"), e.volk}},
                   "laboratórios (nprax092)"))
        Raise(c, kEstabelecimentos, "1028");
    if (tipo == QLatin1String("42") && f.PossuiServ103Wux && !f.PossuiSamuCentral)
        Raise(c, kServicos, "0801");
    if (f.PossuiServ166 && tipo != QLatin1String("80"))
        Raise(c, kServicos, "1025");
    // Subtype 36005 must have 108_003, but the reverse rule below is looser and also accepts the
    // service in any establishment of type 50.
    if (!f.PossuiServ108_003 && f.TipoSubtipo == QLatin1String("36005"))
        Raise(c, kServicos, "1033");
    if (f.PossuiServ108_003 && f.TipoSubtipo != QLatin1String("36005") && tipo != QLatin1String("50"))
        Raise(c, kServicos, "1034");
    if (!f.PossuiApoio12 && tipo == QLatin1String("74"))
        Raise(c, kServicos, "1053");
    if (f.PossuiServ167 && f.TipoSubtipo != QLatin1String("40002"))
        Raise(c, kServicos, "1054");

    // All rules from here on apply only to establishments with this service flag. A rule that does
    // not depend on it has to stand above this return.
    if (!f.PossuiServ168_002Caract1ou3)
        return;
    bool medico = false;
    bool visto[3] = {false, false, false};
    // These three occupations do not satisfy the rule with a single row. They share the prefix
    // 2251 with the accepted ones, so the loop must look for them before it tests prefixes.
    static const char *const kEspeciais[3] = {"225124", "225112", "225125"};
    {
        db::Query &q = dmConsultas->qryConsulta1;
        AbreConsultaRegra(q, QStringLiteral("select cod_cbo from lprax021 where unidade_id = :unidade_id"),
                          {{QStringLiteral("unidade_id"), e.unidade_id}}, QString(),
                          QStringLiteral("vínculos do estabelecimento (lprax021)"));
        for (; !q.eof(); q.next()) {
            const QString cbo = q.asString("cod_cbo");
            int especial = -1;
            for (int i = 0; i < 3; ++i)
                if (cbo == QLatin1String(kEspeciais[i]))
                    especial = i;
            // A link in one of the three counts once the same occupation appears a second time.
            // Rows 225124 and 225112 leave medico false and raise 1073; 225124 twice, or 225124
            // with 225133, set it to true. Rows are counted, not distinct professionals.
            if (especial >= 0) {
                if (visto[especial])
                    medico = true;
                visto[especial] = true;
            } else if (cbo.left(4) == QLatin1String("2251") || cbo.left(4) == QLatin1String("2252")
                       || cbo.left(4) == QLatin1String("2253")) {
                medico = true;
            }
        }
        // The query has to be free again because the Existe call for 1072 below uses the same
        // object.
        q.close();
    }
    if (!medico)
        Raise(c, kEstabelecimentos, "1073");
    if (f.PossuiHab3501a3506 && !f.PossuiServ168_001)
        Raise(c, kServicoEsp, "1061");
    if (f.PossuiHab3507a3512 && !f.PossuiServ168_002)
        Raise(c, kServicoEsp, "1062");
    if (f.PossuiHab3503
        && !Existe(QStringLiteral("select 1 from lprax021 where unidade_id = :unidade_id and cod_cbo = '223710'"),
                   {{QStringLiteral("unidade_id"), e.unidade_id}}, "vínculos do estabelecimento (lprax021)"))
        Raise(c, kEstabelecimentos, "1072");
}

void SecaoUrgenciaIncentivos(TContextoEstab &c)
{
    const TFatosEstab &f = c.f;
    const TEstabelecimento &e = c.est;
    const bool tipo73003 = f.TipoSubtipo == QLatin1String("73003");
    if (tipo73003 && e.cod_esfadm == QLatin1String("04"))
        Raise(c, kTipo, "1105");
    if (tipo73003 && f.PossuiConvenioNao01)
        Raise(c, kTipo, "1106");
    // A blank legal nature is passed over here. A filled one must begin with "1", so a value such
    // as 2062 raises 1107.
    if (tipo73003 && !Vazio(e.co_natureza_jur) && e.co_natureza_jur.trimmed().left(1) != QLatin1String("1"))
        Raise(c, kTipo, "1107");
    if (tipo73003 && !f.PossuiAtend04Wux)
        Raise(c, kTipo, "1108");
    if (e.tp_unid_id == QLatin1String("82") && Vazio(e.CpfDiretorClinico))
        Raise(c, kTipo, "1110");
    // The service is accepted by type or, failing that, by one of three full subtypes. Type 36 as
    // a whole is not on the list, so 36009 passes and 36005 raises 1134.
    if (f.PossuiServ165_001 && !OcorreEm(e.tp_unid_id, "04-05-15-20-21-73")
        && f.TipoSubtipo != QLatin1String("07005") && f.TipoSubtipo != QLatin1String("07001")
        && f.TipoSubtipo != QLatin1String("36009"))
        Raise(c, kTipo, "1134");
    if (f.PossuiServ165_001 && e.cod_turnat != QLatin1String("06"))
        Raise(c, kTipo, "1135");
    if (f.PossuiIncentivo8208 && !f.PossuiInst41Qtd)
        Raise(c, QStringLiteral("Incentivo"), "1139");
    // The quantity flag and service 140_004 must come together; having just one of them raises
    // 1140 or 1141.
    if (f.PossuiInst41Qtd && !f.PossuiServ140_004)
        Raise(c, QStringLiteral("Incentivo"), "1140");
    if (!f.PossuiInst41Qtd && f.PossuiServ140_004)
        Raise(c, QStringLiteral("Incentivo"), "1141");
    // Made for the volk whatever SecaoReceitaResidencias found for the CPF or CNPJ, so 1180 can
    // come in addition to 0838 or 0839.
    if (NaListaReceita(e.volk))
        Raise(c, QStringLiteral("CPF/CNPJ"), "1180");
}

// The statement must contain the parameter :valor and return its count in the first column; no row
// counts as zero. The callers pass 2 to ContaAte because they merely ask whether there is more
// than one fund.
int ContaFundos(const QString &sql, const QString &valor)
{
    db::Query &q = dmConsultas->qryConsulta1;
    AbreConsultaRegra(q, sql, {{QStringLiteral("valor"), valor}}, QString(),
                      QStringLiteral("fundos de saúde das mantenedoras (lprax005)"));
    const int n = q.eof() ? 0 : q.asInt(0);
    q.close();
    return n;
}

void SecaoFundoSaude(TContextoEstab &c)
{
    const TEstabelecimento &e = c.est;
    // Without a CNPJ of the maintaining entity, or without a loaded record of it, no fund rule
    // applies. The emptiness test also protects first() below, which needs at least one element.
    if (Vazio(e.cnpj_mant) || e.Mantenedoras.isEmpty())
        return;
    const TMantenedora &m = e.Mantenedoras.first();
    const QString mantenedora = QStringLiteral("Mantenedora");
    // The kind of fund fixes the expected sphere: "M" needs cod_esfadm "03" and "E" needs "02".
    // Both breaches share the code 0586, and since the kind has one value it is raised at most
    // once.
    if (m.st_fms_fes == QLatin1String("M") && e.cod_esfadm != QLatin1String("03"))
        Raise(c, kEstabelecimento, "0586");
    if (m.st_fms_fes == QLatin1String("E") && e.cod_esfadm != QLatin1String("02"))
        Raise(c, kEstabelecimento, "0586");
    // The kind of fund and its CNPJ must be filled in together; 0588 reports the missing number
    // and 0589 the missing kind.
    if (!Vazio(m.st_fms_fes) && m.nu_cnpj_fms_fes.isEmpty())
        Raise(c, kEstabelecimento, "0588");
    if (Vazio(m.st_fms_fes) && !m.nu_cnpj_fms_fes.isEmpty())
        Raise(c, kEstabelecimento, "0589");
    if (!Vazio(m.st_fms_fes) && !CNPJValido(m.nu_cnpj_fms_fes))
        Raise(c, mantenedora, "0592");
    if (m.st_fms_fes == QLatin1String("M")
        && ContaFundos(ContaAte(QStringLiteral("from lprax005 where cod_mun = :valor and st_fms_fes = 'M'"), 2),
                       m.cod_mun)
               > 1)
        Raise(c, mantenedora, "0590");
    // A state fund is searched by the first two digits of the municipality code, so 330330 is
    // looked up as "33" and matches the whole state. One such fund is accepted; a second raises
    // 0591.
    if (m.st_fms_fes == QLatin1String("E")
        && ContaFundos(
               ContaAte(QStringLiteral("from lprax005 where cod_mun starting with :valor and st_fms_fes = 'E'"), 2),
               m.cod_mun.left(2))
               > 1)
        Raise(c, mantenedora, "0591");
}

// One service and classification whose required activities are checked.
struct TParServico {
    QString servico, classe;
};

// The pair goes into the section text and not the identification, so each service and class has
// its own heading: service 115 with class 001 gives "Serviço115/CLASS 001".
void RaiseProfissionalRequerido(TContextoEstab &c, const TParServico &par)
{
    Critica(c, QStringLiteral("Serviço") + par.servico + QStringLiteral("/") + QStringLiteral("CLASS ") + par.classe,
            QStringLiteral("0080"), c.est.nome_fanta);
}

void SecaoProfissionaisRequeridos(TContextoEstab &c)
{
    struct TAtividade {
        TParServico par;
        QString atividade, sequencial;
    };
    QList<TAtividade> linhas;
    {
        db::Query &q = dmConsultas->qryConsulta1;
        // The order by is part of the logic: the loop below detects a new pair or a new group by
        // comparing neighbouring rows, so unsorted rows would split a group and give wrong
        // criticisms.
        AbreConsultaRegra(
            q,
            QStringLiteral("select distinct s.cnpjcpf, r.descricao, s.codservico, a.cd_ativ, a.sequencial, s.cod_class "
                           "from lprax032 s join nprax019 r on r.codservico = s.codservico "
                           "join nprax041 a on a.cd_serv = s.codservico and a.cd_class = s.cod_class "
                           "where s.unidade_id = :unidade_id and s.cod_caract in ('3', '1') "
                           "and s.codservico not in ('101', '102') "
                           "order by s.codservico, s.cod_class, a.sequencial"),
            {{QStringLiteral("unidade_id"), c.est.unidade_id}}, QStringLiteral("NãoAbriuTabela      NPRAX041"),
            QStringLiteral("profissionais requeridos pelos serviços (nprax041)"));
        for (; !q.eof(); q.next())
            linhas << TAtividade{{q.asString("codservico"), q.asString("cod_class")}, q.asString("cd_ativ"),
                                 q.asString("sequencial")};
        // The rows are held in linhas, so the occupation look-ups in the loop run with the query
        // closed.
        q.close();
    }
    if (linhas.isEmpty())
        return;
    // Answers of the occupation look-ups, for this section only.
    QStringList respostas;
    const bool municipio330330 = c.est.codmungest == QLatin1String("330330");
    TParServico atual = linhas.first().par;
    // atendido tells whether the group being read is complete so far; decidido tells that an
    // earlier group of the same pair was complete, which settles the pair.
    bool atendido = true;
    bool decidido = false;
    QString grupo = QStringLiteral("1");
    // Activities with the same sequencial are all required, and different sequencial values are
    // alternatives. With A present and B missing in group 1 and C present in group 2, atendido
    // goes true, false, true and nothing is raised. With A and B both present, the row of C sets
    // decidido and the rest of the pair is passed over.
    for (const TAtividade &l : linhas) {
        // The pair has changed, so the finished one is judged now, under atual, before the state
        // is reset for the new one.
        if (l.par.servico != atual.servico || l.par.classe != atual.classe) {
            if (!atendido)
                RaiseProfissionalRequerido(c, atual);
            atendido = true;
            decidido = false;
            // Numbering has to begin at "1" within each pair: a first row with another sequencial
            // would be taken as a change of group, with the untouched atendido counting as a
            // complete one.
            grupo = QStringLiteral("1");
        }
        // Stays true once the pair is decided, so the remaining rows cannot turn atendido false
        // and cost no further look-up.
        bool presente = true;
        if (!decidido) {
            // In this municipality the two occupations count as present without asking the
            // database.
            if (municipio330330
                && (l.atividade == QLatin1String("515105") || l.atividade == QLatin1String("223565")))
                presente = true;
            else
                presente = EstabPossuiCBO(l.atividade, c.est.unidade_id, respostas, c.f.PossuiCooperativa);
        }
        // At a change of group, a complete previous group wins and settles the pair. Otherwise the
        // earlier failure is dropped and this row alone gives the new group its starting value.
        if (l.sequencial != grupo) {
            if (atendido)
                decidido = true;
            else
                atendido = presente;
        } else if (!presente) {
            atendido = false;
        }
        grupo = l.sequencial;
        atual = l.par;
        PassoProgressoLoop(c);
    }
    // The loop judges a pair when the next one begins, so the last pair has to be judged here.
    if (!atendido)
        RaiseProfissionalRequerido(c, atual);
}

} // namespace

// The sequence of calls is the order in which the criticisms are raised. The sections pass no
// results to one another, but they share the query object and so must run one after the other.
void SecaoAposEquipesTiposHabilitacoes(TContextoEstab &c)
{
    SecaoTiposEspeciais(c);
    SecaoUnidadeOdontologicaMovel(c);
    SecaoNotificantes(c);
    SecaoServicosTiposEquipe(c);
    SecaoTelessaudeRegulacao(c);
    SecaoServicos161e165(c);
    SecaoReceitaResidencias(c);
    SecaoLaboratorioServicos(c);
    SecaoUrgenciaIncentivos(c);
    SecaoFundoSaude(c);
    SecaoProfissionaisRequeridos(c);
    // The work data of the run (copies, facts, answers) is dropped when the
    // routine returns its rows.
}
