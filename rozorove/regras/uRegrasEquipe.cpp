/*
 * Checks the teams of one establishment against numbered rules and records a critique for each
 * breach found. SecaoEquipes drives it: RegrasEquipe runs the team rules in a fixed order, the
 * member rules follow for active teams, and RegrasComposicaoEquipe closes each team. Breaches
 * found here go through CriticaEquipe, which writes the record, adds it to c.r.Registros and marks
 * the team in its TEstadoEquipe. The flags in c.f are only ever raised here, so they gather what
 * the whole establishment has. The look-ups share the single query dmConsultas->qryConsulta1, so a
 * result must be read and closed before the next look-up starts.
 */
#include "uRegrasEquipe.h"

#include "uDmConsultas.h"
#include "uFuncoesConsist.h"
#include "uValidacao.h"

// The team loop of the establishment rules: every team of the establishment
// in the loader's order; an active team gets its team-level rules and its
// member rules; every team then gets its closing steps.

namespace {

// Section name given to most critiques here; the date rules and rule 0185 pass a section of their
// own.
const QString kEquipe = QStringLiteral("Equipe");

// The populations a team of the types 22, 23, 46, 47 may not assist.
bool AssistePopulacaoEspecifica(const TEquipe &e)
{
    // Takes addresses so that no string is copied. The general population flag is absent from this
    // list, so a team assisting only that one passes; a flag counts as set only when it is exactly
    // "1".
    for (const QString *p : {&e.tp_pop_assist_quilomb, &e.tp_pop_assist_assent, &e.tp_pop_assist_escola,
                             &e.tp_pop_assist_Pronasci, &e.tp_pop_assist_Indigena, &e.tp_pop_assist_priv_liberdade,
                             &e.tp_pop_assist_conflito_lei, &e.tp_pop_assist_adol_conf_lei,
                             &e.tp_pop_assist_ribeirinha, &e.tp_pop_assist_situacao_rua}) {
        if (*p == QLatin1String("1"))
            return true;
    }
    return false;
}

// The populations that the prison and the types 50 to 54 may not assist.
bool AssistePopulacaoGeral(const TEquipe &e)
{
    // Unlike the list above, this one holds the general population and omits the three flags for
    // deprivation of liberty and conflict with the law. Type 49 needs one of two of those, and its
    // own rule tests them apart.
    for (const QString *p : {&e.tp_pop_assist_quilomb, &e.tp_pop_assist_assent, &e.tp_pop_assist_escola,
                             &e.tp_pop_assist_Pronasci, &e.tp_pop_assist_Indigena, &e.tp_pop_assist_geral,
                             &e.tp_pop_assist_ribeirinha, &e.tp_pop_assist_situacao_rua}) {
        if (*p == QLatin1String("1"))
            return true;
    }
    return false;
}

// The parameter names must match the placeholders :cod_mun, :cod_area and :seq_equipe in the SQL
// that receives them. The caller may append further parameters, as rule 1157 does with unidade_id.
TParametrosSql ChaveEquipe(const TEquipe &e)
{
    return {{QStringLiteral("cod_mun"), e.cod_mun},
            {QStringLiteral("cod_area"), e.cod_area},
            {QStringLiteral("seq_equipe"), e.seq_equipe}};
}

// Runs on qryConsulta1, so a caller that still has a result open on that query must copy what it
// needs and close it first. The text in passo names the look-up.
bool Existe(const QString &sql, const TParametrosSql &parametros, const QString &passo)
{
    return ExisteRegistroRegra(dmConsultas->qryConsulta1, sql, parametros, QString(), passo);
}

// The count of the first column of a look-up.
int Contagem(const QString &sql, const TParametrosSql &parametros, const QString &passo)
{
    db::Query &q = dmConsultas->qryConsulta1;
    AbreConsultaRegra(q, sql, parametros, QString(), passo);
    // An empty result counts as 0. The value is taken before the close, because the query is
    // shared and its row is gone afterwards.
    const int n = q.eof() ? 0 : Quantidade(q.asString(0));
    q.close();
    return n;
}

// Maps a two-digit type to its flag in f, or to nullptr when the type has none. The pointer refers
// into f, so it is valid only as long as f is.
bool *FlagTipo(TFatosEstab &f, const QString &tipo)
{
    // The position is the type minus one, so the order must not change: "01" gives flags[0] and
    // "47" gives flags[46].
    bool *flags[] = {
        &f.PossuiEquipeTipo01, &f.PossuiEquipeTipo02, &f.PossuiEquipeTipo03, &f.PossuiEquipeTipo04,
        &f.PossuiEquipeTipo05, &f.PossuiEquipeTipo06, &f.PossuiEquipeTipo07, &f.PossuiEquipeTipo08,
        &f.PossuiEquipeTipo09, &f.PossuiEquipeTipo10, &f.PossuiEquipeTipo11, &f.PossuiEquipeTipo12,
        &f.PossuiEquipeTipo13, &f.PossuiEquipeTipo14, &f.PossuiEquipeTipo15, &f.PossuiEquipeTipo16,
        &f.PossuiEquipeTipo17, &f.PossuiEquipeTipo18, &f.PossuiEquipeTipo19, &f.PossuiEquipeTipo20,
        &f.PossuiEquipeTipo21, &f.PossuiEquipeTipo22, &f.PossuiEquipeTipo23, &f.PossuiEquipeTipo24,
        &f.PossuiEquipeTipo25, &f.PossuiEquipeTipo26, &f.PossuiEquipeTipo27, &f.PossuiEquipeTipo28,
        &f.PossuiEquipeTipo29, &f.PossuiEquipeTipo30, &f.PossuiEquipeTipo31, &f.PossuiEquipeTipo32,
        &f.PossuiEquipeTipo33, &f.PossuiEquipeTipo34, &f.PossuiEquipeTipo35, &f.PossuiEquipeTipo36,
        &f.PossuiEquipeTipo37, &f.PossuiEquipeTipo38, &f.PossuiEquipeTipo39, &f.PossuiEquipeTipo40,
        &f.PossuiEquipeTipo41, &f.PossuiEquipeTipo42, &f.PossuiEquipeTipo43, &f.PossuiEquipeTipo44,
        &f.PossuiEquipeTipo45, &f.PossuiEquipeTipo46, &f.PossuiEquipeTipo47,
    };
    bool ok = false;
    const int n = tipo.toInt(&ok);
    // The limit 47 equals the length of the array, and both must grow together. "7" fails on its
    // length and "50" on its range, so neither reaches the index.
    if (!ok || tipo.size() != 2 || n < 1 || n > 47)
        return nullptr;
    return flags[n - 1];
}

// A type without a flag is ignored silently, so callers need not check it first.
void MarcaTipo(TContextoEstab &c, const QString &tipo)
{
    if (bool *flag = FlagTipo(c.f, tipo))
        *flag = true;
}

// Section 3: the national team identifier, of every team.
void RegrasIdentificadorEquipe(TContextoEstab &c, TEquipe &e, TEstadoEquipe &estado)
{
    // The trimmed copy only decides whether the identifier is blank; the look-up and the
    // validation receive the field as it stands. A blank identifier can raise only 0970, while a
    // filled one can raise both 0969 and 0972.
    const QString coEquipe = e.co_equipe.trimmed();
    if (!coEquipe.isEmpty()
        && Contagem(ContaAte(QStringLiteral("from lprax037 where co_equipe = :co_equipe"), 2),
                    {{QStringLiteral("co_equipe"), e.co_equipe}}, QStringLiteral("identificador da equipe (lprax037)"))
               > 1)
        CriticaEquipe(c, estado, kEquipe, QStringLiteral("0969"), e.nm_referencia);
    // A missing identifier matters only when the manager's EnviaBaseNacional is "S"; otherwise a
    // blank one passes.
    if (coEquipe.isEmpty() && c.gestor.EnviaBaseNacional == QLatin1String("S"))
        CriticaEquipe(c, estado, kEquipe, QStringLiteral("0970"), e.nm_referencia);
    if (!coEquipe.isEmpty() && !ValidaCodigoEquipe(e.co_equipe))
        CriticaEquipe(c, estado, kEquipe, QStringLiteral("0972"), e.nm_referencia);
}

// Section 4: assisted populations, dates and the flags of the type.
void RegrasPopulacoesDatas(TContextoEstab &c, TEquipe &e, TEstadoEquipe &estado)
{
    // The two rules on this population look at different things: 1156 asks whether the
    // establishment has the service, 1157 whether the team itself has someone to perform it. One
    // team can break both.
    if (e.tp_pop_assist_adol_conf_lei == QLatin1String("1") && !c.f.PossuiServ109_005)
        CriticaEquipe(c, estado, kEquipe, QStringLiteral("1156"), e.nm_referencia);
    if (e.tp_pop_assist_adol_conf_lei == QLatin1String("1")
        && OcorreEm(e.tp_equipe, "01-02-03-16-17-18-19-20-21-24-25-26-27-28-29-30-31-32-33-34-35-36-37-38")) {
        // One member is enough, provided that the member belongs to the minimum team and holds an
        // occupation tied to service 109, class 005. The team key is widened with unidade_id
        // because the query also filters on the establishment.
        TParametrosSql p = ChaveEquipe(e);
        p << qMakePair(QStringLiteral("unidade_id"), QVariant(e.unidade_id));
        if (!Existe(QStringLiteral("select 1 from lprax038 a join nprax041 b on b.cd_ativ = a.cod_cbo "
                                   "where a.unidade_id = :unidade_id and a.cod_mun = :cod_mun and a.cod_area = :cod_area "
                                   "and a.seq_equipe = :seq_equipe and b.cd_serv = '109' and b.cd_class = '005' "
                                   "and a.fl_equipeminima = '1'"),
                    p, QStringLiteral("ocupações do serviço 109-005 na equipe (lprax038, nprax041)")))
            CriticaEquipe(c, estado, kEquipe, QStringLiteral("1157"), e.nm_referencia);
    }
    // The incentive may be registered for the municipality or for its whole state. The state code
    // is the first two digits followed by four zeros, so "355030" also accepts a row for "350000".
    if (e.tp_pop_assist_escola == QLatin1String("1")
        && !Existe(QStringLiteral("select 1 from nprax081 where co_incentivo = '0906' "
                                  "and (co_municipio = :codmungest or co_municipio = :uf)"),
                   {{QStringLiteral("codmungest"), c.est.codmungest},
                    {QStringLiteral("uf"), c.est.codmungest.left(2) + QStringLiteral("0000")}},
                   QStringLiteral("incentivo 0906 do município (nprax081)")))
        CriticaEquipe(c, estado, kEquipe, QStringLiteral("0495"), e.nm_referencia);
    if (e.tp_pop_assist_Pronasci == QLatin1String("1")
        && !Existe(QStringLiteral("select 1 from nprax063 where cod_mun = :cod_mun"),
                   {{QStringLiteral("cod_mun"), c.est.codmungest}}, QStringLiteral("municípios do Pronasci (nprax063)")))
        CriticaEquipe(c, estado, kEquipe, QStringLiteral("0496"), e.nm_referencia);
    const QString secaoData = QStringLiteral("ATIVAÇÃO/DESATIVAÇÃO");
    // Both dates raise the same code in the same section, so a team with two future dates gets two
    // 0214 records. A blank date passes.
    if (DataPosteriorAgora(e.dt_ativacao, QStringLiteral("data de ativação da equipe")))
        CriticaEquipe(c, estado, secaoData, QStringLiteral("0214"), e.nm_referencia);
    if (DataPosteriorAgora(e.dt_desativacao, QStringLiteral("data de desativação da equipe")))
        CriticaEquipe(c, estado, secaoData, QStringLiteral("0214"), e.nm_referencia);

    // Types 01 to 03 raise their own flag and a joint one. Types 50 to 54 raise only a joint one,
    // since FlagTipo has no entry above 47. The types missing from this chain are flagged in the
    // later sections.
    if (OcorreEm(e.tp_equipe, "01-02-03")) {
        MarcaTipo(c, e.tp_equipe);
        c.f.PossuiEquipeTipo01a03 = true;
    } else if (OcorreEm(e.tp_equipe, "05-08-09-10-11-12-13-14-15-39")) {
        MarcaTipo(c, e.tp_equipe);
    } else if (OcorreEm(e.tp_equipe, "50-51-52-53-54")) {
        c.f.PossuiEquipeTipo50a54 = true;
    }
}

// Section 5: the polo establishments of a support team.
void RegrasPolos(TContextoEstab &c, TEquipe &e, TEstadoEquipe &estado)
{
    // Every link counts towards the limit, including one whose establishment is not found, because
    // the count rises before the loop can skip ahead.
    int QtdPolosNasf = 0;
    for (const TVincNASF_Acad_Saude &polo : e.VinculosNASF_Acad_Saude) {
        ++QtdPolosNasf;
        db::Query &q = dmConsultas->qryConsulta1;
        AbreConsultaRegra(q,
                          QStringLiteral("select tp_unid_id, unidade_id from lprax004 "
                                         "where volk = :volk and cd_motivo_desab = ''"),
                          {{QStringLiteral("volk"), polo.volk}}, QString(),
                          QStringLiteral("estabelecimento polo da equipe (lprax004)"));
        // No row means that the establishment is unknown or has a deactivation reason. Only 0641
        // is raised then, as there is no type left to judge for 0642.
        if (q.eof()) {
            q.close();
            CriticaEquipe(c, estado, kEquipe, QStringLiteral("0641"), e.nm_referencia);
            continue;
        }
        // Both values are copied out before the close, because the Existe call below reuses the
        // same query.
        const QString tipo = q.asString(QStringLiteral("tp_unid_id")).trimmed();
        const QString unidade = q.asString(QStringLiteral("unidade_id"));
        q.close();
        // Type 74 passes at once. Types 01, 02 and 15 pass only with service 12, so the second
        // look-up is made for them alone; every other type fails.
        bool passa = tipo == QLatin1String("74");
        if (!passa && (tipo == QLatin1String("01") || tipo == QLatin1String("02") || tipo == QLatin1String("15")))
            passa = Existe(QStringLiteral("select 1 from lprax009 where unidade_id = :unidade_id and codservico = '12'"),
                           {{QStringLiteral("unidade_id"), unidade}},
                           QStringLiteral("serviço de apoio 12 do polo (lprax009)"));
        if (!passa)
            CriticaEquipe(c, estado, kEquipe, QStringLiteral("0642"), e.nm_referencia);
    }
    // Checked once after the loop: three links pass, and a fourth raises a single 1059 for the
    // team.
    if (QtdPolosNasf > 3)
        CriticaEquipe(c, estado, kEquipe, QStringLiteral("1059"), e.nm_referencia);
}

// Section 6: the checks of the team's type.
void RegrasTipoEquipe(TContextoEstab &c, TEquipe &e, TEstadoEquipe &estado)
{
    // This list leaves out the types flagged elsewhere: 45, 06 and 07 in RegrasApoioSaudeFamilia,
    // 04 in RegrasPrisionaisAgentes and the rest in RegrasPopulacoesDatas.
    if (OcorreEm(e.tp_equipe, "16-17-18-19-20-21-22-23-24-25-26-27-28-29-30-31-32-33-34-35-36-37-38-40-41-42-43-44-46-47"))
        MarcaTipo(c, e.tp_equipe);
    if (OcorreEm(e.tp_equipe, "40-41-42") && c.est.tp_unid_id != QLatin1String("02"))
        CriticaEquipe(c, estado, kEquipe, QStringLiteral("0821"), e.nm_referencia);
    if (OcorreEm(e.tp_equipe, "22-23-46-47") && AssistePopulacaoEspecifica(e))
        CriticaEquipe(c, estado, kEquipe, QStringLiteral("0993"), e.nm_referencia);
    // A blank deactivation code is no breach, so emptiness is tested on the trimmed text before
    // the code is compared with the permitted list.
    const QString tipoDesativ = e.cd_tp_desativ.trimmed();
    if ((e.tp_equipe == QLatin1String("45") || e.tp_equipe == QLatin1String("07") || e.tp_equipe == QLatin1String("06"))
        && !tipoDesativ.isEmpty() && !OcorreEm(e.cd_tp_desativ, "02-03-07-08-09"))
        CriticaEquipe(c, estado, kEquipe, QStringLiteral("0945"), e.nm_referencia);
    // Within one establishment, a support unit may belong to a single team without a deactivation
    // date. Two such links give a count of 2 and raise 1176, with the unit's code added to the
    // team name to show which unit is meant.
    for (const TUnidadeApoio &u : e.UnidadesApoio) {
        if (Contagem(ContaAte(QStringLiteral("from lprax095 a join lprax037 b on b.cod_mun = a.cod_mun "
                                             "and b.cod_area = a.cod_area and b.seq_equipe = a.seq_equipe "
                                             "where b.dt_desativacao is null and a.unidade_id = :unidade_id "
                                             "and a.cod_endcompl = :cod_endcompl"),
                              2),
                     {{QStringLiteral("unidade_id"), e.unidade_id}, {QStringLiteral("cod_endcompl"), u.cod_endcompl}},
                     QStringLiteral("unidades de apoio das equipes (lprax095)"))
            > 1)
            CriticaEquipe(c, estado, kEquipe, QStringLiteral("1176"), e.nm_referencia + QStringLiteral(" ") + u.cod_endcompl);
    }
    // The vessel is compared across the whole municipality, not just this establishment, and only
    // teams without a deactivation date in establishments without a deactivation reason count. The
    // vessel number is added to the critique for the same purpose as the unit code above.
    for (const TEmbarcacaoApoio &b : e.EmbarcacoesApoio) {
        if (Contagem(ContaAte(QStringLiteral("from lprax004 a join lprax037 b on b.unidade_id = a.unidade_id "
                                             "join lprax096 c on c.cod_mun = b.cod_mun and c.cod_area = b.cod_area "
                                             "and c.seq_equipe = b.seq_equipe "
                                             "where b.dt_desativacao is null and a.cd_motivo_desab = '' "
                                             "and c.cod_mun = :cod_mun and c.nu_embarcacao = :nu_embarcacao"),
                              2),
                     {{QStringLiteral("cod_mun"), b.cod_mun}, {QStringLiteral("nu_embarcacao"), b.nu_embarcacao}},
                     QStringLiteral("embarcações das equipes (lprax096)"))
            > 1)
            CriticaEquipe(c, estado, kEquipe, QStringLiteral("1177"), e.nm_referencia + QStringLiteral(" ") + b.nu_embarcacao);
    }
}

// Rules 0400 and 0422 of one family-health link of a support team.
void RegrasVinculoEsf(TContextoEstab &c, TEquipe &, TEstadoEquipe &estado, const TVincESF_NASF &v)
{
    // One key serves both look-ups, though the first compares it with the _esf columns of the
    // links and the second with the plain columns of the valid teams. The critiques carry the
    // linked team's area description, not the support team's name.
    const TParametrosSql chave = {{QStringLiteral("cod_mun"), v.cod_mun_esf},
                                  {QStringLiteral("cod_area"), v.cod_area_esf},
                                  {QStringLiteral("seq_equipe"), v.seq_equipe_esf}};
    if (Contagem(ContaAte(QStringLiteral("from lprax059 where cod_mun_esf = :cod_mun and cod_area_esf = :cod_area "
                                         "and seq_equipe_esf = :seq_equipe"),
                          2),
                 chave, QStringLiteral("vínculos das equipes de saúde da família (lprax059)"))
        > 1)
        CriticaEquipe(c, estado, kEquipe, QStringLiteral("0400"), v.ds_area_esf);
    if (!Existe(QStringLiteral("select 1 from lprax060 where cod_mun = :cod_mun and cod_area = :cod_area "
                               "and seq_equipe = :seq_equipe"),
                chave, QStringLiteral("equipes válidas (lprax060)")))
        CriticaEquipe(c, estado, kEquipe, QStringLiteral("0422"), v.ds_area_esf);
}

// The count of links of a support team against the limits of its type.
void RegrasQtdVinculos(TContextoEstab &c, TEquipe &e, TEstadoEquipe &estado, int qtd, int menos, int mais,
                       bool maisPrimeiro)
{
    // Both limits are inclusive: with 3 and 4, as for type 07, a count of 2 raises 0420, a count
    // of 5 raises 0421, and 3 or 4 pass. The maisPrimeiro argument chooses which limit is tested
    // first.
    if (maisPrimeiro && qtd > mais)
        CriticaEquipe(c, estado, kEquipe, QStringLiteral("0421"), e.nm_referencia);
    if (qtd < menos)
        CriticaEquipe(c, estado, kEquipe, QStringLiteral("0420"), e.nm_referencia);
    if (!maisPrimeiro && qtd > mais)
        CriticaEquipe(c, estado, kEquipe, QStringLiteral("0421"), e.nm_referencia);
}

// Sections 7 to 9: the support teams of the types 45, 06 and 07.
void RegrasApoioSaudeFamilia(TContextoEstab &c, TEquipe &e, TEstadoEquipe &estado)
{
    // A support team of type 45 needs one or two links. A team with no links skips the loop,
    // reaches the count check with 0 and gets 0420.
    if (e.tp_equipe == QLatin1String("45")) {
        c.f.PossuiEquipeTipo45 = true;
        int QtdVinculosEsf = 0;
        for (const TVincESF_NASF &v : e.VinculosESF_NASF) {
            ++QtdVinculosEsf;
            RegrasVinculoEsf(c, e, estado, v);
        }
        RegrasQtdVinculos(c, e, estado, QtdVinculosEsf, 1, 2, true);
    }
    // The activation date is parsed only when it is filled, because DataRegraEquipe treats a blank
    // text as a failure. The comparison is strict: 21/10/2011 passes and 22/10/2011 raises 0944.
    if (e.tp_equipe == QLatin1String("06")) {
        // A team without an activation date has no date to be late.
        if (c.f.PossuiServ147_003 && !e.dt_ativacao.trimmed().isEmpty()
            && DataRegraEquipe(e.dt_ativacao, QStringLiteral("data de ativação da equipe"))
                   > QDate(2011, 10, 21))
            CriticaEquipe(c, estado, kEquipe, QStringLiteral("0944"), e.nm_referencia);
        int QtdVinculosEsf = 0;
        for (const TVincESF_NASF &v : e.VinculosESF_NASF) {
            ++QtdVinculosEsf;
            // Service 147-003 decides where linked teams may come from. With it, the linked
            // municipality must be in the consortium headed by this one (0438); without it, it
            // must be this very municipality (0439). The two exclude each other, but either may
            // repeat for each link.
            if (c.f.PossuiServ147_003
                && !Existe(QStringLiteral("select 1 from lprax063 where cod_mun_sede = :sede "
                                          "and cod_mun_consorcio = :consorcio"),
                           {{QStringLiteral("sede"), c.est.codmungest}, {QStringLiteral("consorcio"), v.cod_mun_esf}},
                           QStringLiteral("municípios do consórcio (lprax063)")))
                CriticaEquipe(c, estado, kEquipe, QStringLiteral("0438"), e.nm_referencia);
            if (!c.f.PossuiServ147_003 && v.cod_mun_esf != c.est.codmungest)
                CriticaEquipe(c, estado, kEquipe, QStringLiteral("0439"), e.nm_referencia);
            RegrasVinculoEsf(c, e, estado, v);
        }
        // Type 06 accepts five to nine links, so 4 raises 0420 and 10 raises 0421.
        RegrasQtdVinculos(c, e, estado, QtdVinculosEsf, 5, 9, false);
        c.f.PossuiEquipeTipo06 = true;
    }
    if (e.tp_equipe == QLatin1String("07")) {
        int QtdVinculosEsf = 0;
        for (const TVincESF_NASF &v : e.VinculosESF_NASF) {
            ++QtdVinculosEsf;
            RegrasVinculoEsf(c, e, estado, v);
        }
        RegrasQtdVinculos(c, e, estado, QtdVinculosEsf, 3, 4, true);
        c.f.PossuiEquipeTipo07 = true;
    }
}

// Section 10: riverside and fluvial family-health teams.
void RegrasRibeirinhas(TContextoEstab &c, TEquipe &e, TEstadoEquipe &estado)
{
    // The guard keeps the municipality look-up and the establishment rules away from all other
    // types.
    if (!OcorreEm(e.tp_equipe, "12-13-14-39-15"))
        return;
    if (!Existe(QStringLiteral("select cod_mun from nprax079 where cod_mun = :cod_mun"),
                {{QStringLiteral("cod_mun"), c.est.codmungest}}, QStringLiteral("municípios da Amazônia Legal (nprax079)")))
        CriticaEquipe(c, estado, kEquipe, QStringLiteral("0782"), e.nm_referencia);
    // Types 12, 13 and 39 belong in establishments of type 01, 02 or 15, while types 14 and 15
    // belong only in type 32. The "15" in the list is an establishment type, not the team type of
    // the same number.
    const QString &tipo = c.est.tp_unid_id;
    if (e.tp_equipe == QLatin1String("12") && !OcorreEm(tipo, "01-02-15"))
        CriticaEquipe(c, estado, kEquipe, QStringLiteral("0600"), e.nm_referencia);
    if ((e.tp_equipe == QLatin1String("13") || e.tp_equipe == QLatin1String("39")) && !OcorreEm(tipo, "01-02-15"))
        CriticaEquipe(c, estado, kEquipe, QStringLiteral("0601"), e.nm_referencia);
    if (e.tp_equipe == QLatin1String("14") && tipo != QLatin1String("32"))
        CriticaEquipe(c, estado, kEquipe, QStringLiteral("0603"), e.nm_referencia);
    if (e.tp_equipe == QLatin1String("15") && tipo != QLatin1String("32"))
        CriticaEquipe(c, estado, kEquipe, QStringLiteral("0604"), e.nm_referencia);
}

// Section 11: community-agent, prison and the types 50 to 54.
void RegrasPrisionaisAgentes(TContextoEstab &c, TEquipe &e, TEstadoEquipe &estado)
{
    const QString &tipo = c.est.tp_unid_id;
    const QString tipoDesativ = e.cd_tp_desativ.trimmed();
    if (e.tp_equipe == QLatin1String("04")) {
        c.f.PossuiEquipeTipo04 = true;
        if (!c.f.PossuiServ102_001)
            CriticaEquipe(c, estado, QStringLiteral("MOD.CONJ/IDENTIFICAÇÃO"), QStringLiteral("0185"), e.nm_referencia);
    }
    if (e.tp_equipe == QLatin1String("49")) {
        // Exactly one of these two flags must be set: both or neither raises 1065. Since a
        // forbidden general population raises the same code separately, one team can receive 1065
        // twice.
        const bool priv = e.tp_pop_assist_priv_liberdade == QLatin1String("1");
        const bool conflito = e.tp_pop_assist_conflito_lei == QLatin1String("1");
        if (AssistePopulacaoGeral(e))
            CriticaEquipe(c, estado, kEquipe, QStringLiteral("1065"), e.nm_referencia);
        if (priv && conflito)
            CriticaEquipe(c, estado, kEquipe, QStringLiteral("1065"), e.nm_referencia);
        if (!priv && !conflito)
            CriticaEquipe(c, estado, kEquipe, QStringLiteral("1065"), e.nm_referencia);
        if (!OcorreEm(tipo, "01-02-04-32-36-40-62-68-70"))
            CriticaEquipe(c, estado, kEquipe, QStringLiteral("1063"), e.nm_referencia);
        if (!tipoDesativ.isEmpty() && !OcorreEm(e.cd_tp_desativ, "03-04-08-09-14-15-16"))
            CriticaEquipe(c, estado, kEquipe, QStringLiteral("1064"), e.nm_referencia);
    }
    // These types have a shorter list of establishments than type 49 and a different list of
    // deactivation codes. None of the flags for liberty or conflict with the law is tested for
    // them here.
    if (OcorreEm(e.tp_equipe, "50-51-52-53-54")) {
        if (!OcorreEm(tipo, "01-02-04-32-36-40"))
            CriticaEquipe(c, estado, kEquipe, QStringLiteral("1081"), e.nm_referencia);
        if (AssistePopulacaoGeral(e))
            CriticaEquipe(c, estado, kEquipe, QStringLiteral("1082"), e.nm_referencia);
        if (!tipoDesativ.isEmpty() && !OcorreEm(e.cd_tp_desativ, "02-03-04-05-07-08-10-11-12-13-14-15-16-17"))
            CriticaEquipe(c, estado, kEquipe, QStringLiteral("1083"), e.nm_referencia);
    }
    if (e.tp_equipe == QLatin1String("05"))
        c.f.PossuiEquipeTipo05 = true;
}

// Section 12: the state of an active team starts afresh; the composition
// accumulators and the iteration's own values are left as they are.
void ZeraEstadoEquipeAtiva(TEstadoEquipe &estado)
{
    // The three values to keep are taken from the old state before it is overwritten.
    // EquipeCriticada has to survive because the earlier sections may already have raised
    // critiques, and ChaveStatusEquipe because CriticaEquipe still needs it. A field added to
    // TEstadoEquipe is reset here unless it is carried over too.
    TEstadoEquipe novo;
    novo.ChaveStatusEquipe = estado.ChaveStatusEquipe;
    novo.EquipeCriticada = estado.EquipeCriticada;
    novo.Composicao = std::move(estado.Composicao);
    estado = std::move(novo);
}

// Section 13: the preceptor of the team.
void RegrasPreceptor(TContextoEstab &c, TEquipe &e, TEstadoEquipe &estado)
{
    if (!e.co_prof_wux_preceptor.trimmed().isEmpty()) {
        // The CPF is the eleven characters after the first five of the professional's identifier:
        // "ABCDE12345678901" gives "12345678901".
        const QString cpf = e.co_prof_wux_preceptor.mid(5, 11);
        if (Existe(QStringLiteral("select 1 from nprax089 where nu_cpf = :nu_cpf"), {{QStringLiteral("nu_cpf"), cpf}},
                   QStringLiteral("profissionais do PROVAB (nprax089)")))
            CriticaEquipe(c, estado, kEquipe, QStringLiteral("0961"), e.nm_referencia);
        if (Existe(QStringLiteral("select 1 from nprax096 where nu_cpf = :nu_cpf"), {{QStringLiteral("nu_cpf"), cpf}},
                   QStringLiteral("profissionais do Mais Médicos (nprax096)")))
            CriticaEquipe(c, estado, kEquipe, QStringLiteral("1014"), e.nm_referencia);
        // Set for any filled preceptor, even one that has just raised 0961 or 1014 or is about to
        // raise 0960.
        estado.PossuiPreceptor = true;
        // The preceptor may work in another establishment, so its identifier is built from the
        // team's municipality and the preceptor's own co_volk_preceptor rather than taken from the
        // team's unidade_id.
        if (!Existe(QStringLiteral("select 1 from lprax021 where prof_id = :prof_id and unidade_id = :unidade_id "
                                   "and tp_preceptor = '1'"),
                    {{QStringLiteral("prof_id"), e.co_prof_wux_preceptor},
                     {QStringLiteral("unidade_id"), e.cod_mun + e.co_volk_preceptor}},
                    QStringLiteral("vínculo do preceptor (lprax021)")))
            CriticaEquipe(c, estado, kEquipe, QStringLiteral("0960"), e.nm_referencia);
    }
    // Done for a team without a preceptor as well, so each active team enters its member rules
    // with this value false.
    estado.PossuiResidente = false;
}

} // namespace

// A deactivation description that is empty or only spaces means active. The deactivation date
// plays no part, so a team with a date but no description still gets all its rules.
bool EquipeAtiva(const TEquipe &equipe)
{
    return equipe.ds_tp_desativ.trimmed().isEmpty();
}

// Gives the joined key only when the team matches c.equipe in all three parts, and an empty string
// otherwise. CriticaEquipe passes the result on with every critique, so it must be set in the
// state before the first rule runs.
QString ChaveStatusEquipe(const TContextoEstab &c, const TEquipe &equipe)
{
    if (c.equipe.cod_mun == equipe.cod_mun && c.equipe.cod_area == equipe.cod_area
        && c.equipe.seq_equipe == equipe.seq_equipe)
        return equipe.cod_mun + equipe.cod_area + equipe.seq_equipe;
    return QString();
}

// The record is written before it joins c.r.Registros, and a failed write goes to FalhaVerificacao
// with the rule's code. Rules should report through here, since this is also where the team is
// marked as criticised.
void CriticaEquipe(TContextoEstab &c, TEstadoEquipe &estado, const QString &secao, const QString &codigo,
                   const QString &identifica)
{
    TTRPRAX02 critica;
    if (!GravaCriticaEquipe(c.est.unidade_id, QStringLiteral("MOD_EQUIP"), secao, codigo, identifica, QString(),
                            estado.ChaveStatusEquipe, critica))
        FalhaVerificacao(QStringLiteral("gravação da crítica %1 da equipe (trprax02)").arg(codigo));
    c.r.Registros.append(critica);
    estado.EquipeCriticada = true;
}

// Both names are trimmed before joining, so "ESF NORTE " and " X" give "ESF NORTE-X".
QString IdentificaMembro(const TEquipe &equipe, const TProfEquipe &membro)
{
    return equipe.nm_referencia.trimmed() + QLatin1Char('-') + membro.nome_prof.trimmed();
}

// Skips the six characters of the municipality and takes the next seven: "3550301234567" gives
// "VOLK:1234567".
QString SecaoVolk(const QString &unidadeId)
{
    return QStringLiteral("VOLK:") + unidadeId.mid(6, 7);
}

// Accepts only a full dd/MM/yyyy date with spaces around it. A blank text, "31/02/2020" or a date
// followed by a time is reported through FalhaVerificacao, so callers with an optional date must
// test for blank first.
QDate DataRegraEquipe(const QString &texto, const QString &passo)
{
    const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        FalhaVerificacao(passo + QStringLiteral(": data inválida \"") + texto + QLatin1Char('"'));
    return d;
}

// Today is not later than now, so only tomorrow onwards returns true. The blank test comes first
// because parsing an empty text would count as a failure.
bool DataPosteriorAgora(const QString &texto, const QString &passo)
{
    if (texto.trimmed().isEmpty())
        return false;
    return DataRegraEquipe(texto, passo) > QDate::currentDate();
}

void SecaoEquipes(TContextoEstab &c)
{
    for (TEquipe &equipe : c.est.Equipes) {
        PassoProgressoLoop(c);
        // A new state for each team keeps accumulators and marks from leaking into the next one.
        // The same object then passes through the team, member and composition rules, each
        // building on what the earlier ones left.
        TEstadoEquipe estado;
        estado.ChaveStatusEquipe = ChaveStatusEquipe(c, equipe);
        estado.EquipeCriticada = false;
        // Has to precede the member loop, because for an active team it resets most of the state
        // and would wipe whatever the members had gathered.
        RegrasEquipe(c, equipe, estado);
        if (EquipeAtiva(equipe)) {
            for (TProfEquipe &membro : equipe.Profissionais) {
                RegrasMembroPrimeiraParte(c, equipe, membro, estado);
                // A member outside the minimum team is done with the first part.
                if (membro.fl_equipeminima == QLatin1String("1"))
                    RegrasMembroSegundaParte(c, equipe, membro, estado);
            }
        }
        // Outside the active test, so a deactivated team arrives here too, with its state
        // untouched by any member.
        RegrasComposicaoEquipe(c, equipe, estado);
    }
}

// The identifier is checked before the active test, so deactivated teams can still raise 0969,
// 0970 and 0972 but nothing further from this method.
void RegrasEquipe(TContextoEstab &c, TEquipe &equipe, TEstadoEquipe &estado)
{
    RegrasIdentificadorEquipe(c, equipe, estado);
    if (!EquipeAtiva(equipe))
        return;
    RegrasPopulacoesDatas(c, equipe, estado);
    RegrasPolos(c, equipe, estado);
    RegrasTipoEquipe(c, equipe, estado);
    RegrasApoioSaudeFamilia(c, equipe, estado);
    RegrasRibeirinhas(c, equipe, estado);
    RegrasPrisionaisAgentes(c, equipe, estado);
    // The reset must come before RegrasPreceptor: run afterwards, it would clear the
    // PossuiPreceptor mark set there.
    ZeraEstadoEquipeAtiva(estado);
    RegrasPreceptor(c, equipe, estado);
}
