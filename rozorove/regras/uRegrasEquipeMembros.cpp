/*
 * Checks one team member against a series of rules and reports each broken one under a section and
 * a code. The entry function wraps the context, team, member and team state in a TMembro, runs the
 * programme rules, and then splits: a member outside the minimum team gets only the home-visitor
 * rules, while a minimum-team member passes through the sections in turn. The sections communicate
 * through the team state: leaving flags and differentiated workloads are set early and read later,
 * and markers and hour sums build up from member to member. Some sections rewrite the member's
 * outpatient hours, so their order matters. The queries share qryConsulta1, so a result has to be
 * read and closed before the next one opens.
 */
#include "uRegrasEquipe.h"

#include "uDmConsultas.h"
#include "uFuncoesConsist.h"

#include "FbDatabase.h"

// Member rules, first part: the programmes, the home visitors outside the
// minimum team, and for the minimum team its dates, micro-areas,
// differentiated workloads, associated establishment, weekly hours by
// occupation and team type, and the professional's other teams.

namespace {

// Section used when a rule names none; the other sections are a fixed title or the establishment
// given by SecaoVolk.
const QString kEquipe = QStringLiteral("Equipe");

// Works on the shared qryConsulta1, so it must not be called while a walk over that query is still
// open.
bool Existe(const QString &sql, const TParametrosSql &parametros, const QString &passo)
{
    return ExisteRegistroRegra(dmConsultas->qryConsulta1, sql, parametros, QString(), passo);
}

// Comparing a prefix lets one test cover a whole family: PrefixoCbo gives "2232" for both 223208
// and 223293. A shorter code comes back whole and simply fails to match.
QString Cbo6(const TProfEquipe &m) { return m.cod_cbo.left(6); }
QString PrefixoCbo(const TProfEquipe &m) { return m.cod_cbo.left(4); }
// The hours are kept as text and converted at each call, so a section that rewrites cg_horaamb
// changes what the later sections read here.
int CgHoraAmb(const TProfEquipe &m) { return Quantidade(m.cg_horaamb); }
int CgHoraHosp(const TProfEquipe &m) { return Quantidade(m.cghorahosp); }

// Compares whole values without trimming, so a code with a trailing blank or an extra character
// does not match.
bool Em(const QString &valor, std::initializer_list<const char *> valores)
{
    for (const char *v : valores) {
        if (valor == QLatin1String(v))
            return true;
    }
    return false;
}

// One member's rows and the look-ups they share.
struct TMembro {
    // All four are references: changes to m reach the caller's record, and s outlives this object,
    // carrying markers and sums from one member to the next.
    TContextoEstab &c;
    TEquipe &e;
    TProfEquipe &m;
    TEstadoEquipe &s;

    // Valid only after desligamento() has run for this member. When true it silences most of the
    // hour and other-team rules, so someone who has just left is not reported for them.
    bool recente() const { return s.DesligamentoRecente; }

    void critica(const QString &codigo) { CriticaEquipe(c, s, kEquipe, codigo, IdentificaMembro(e, m)); }
    void critica(const QString &secao, const QString &codigo)
    {
        CriticaEquipe(c, s, secao, codigo, IdentificaMembro(e, m));
    }

    // The professional's other memberships not left (any team or only the
    // minimum team) under an extra condition; the establishment key of the
    // first row, empty when none.
    QString outraEquipe(bool minima, const QString &condicao, TParametrosSql extras, const QString &passo)
    {
        // A row counts as another membership when any one of the four key parts differs, so the
        // same team under another establishment also counts. The team is joined by area,
        // municipality and sequence, without the establishment.
        QString sql = QStringLiteral(
            "select b.unidade_id from lprax038 a join lprax037 b on b.cod_area = a.cod_area and b.cod_mun = a.cod_mun "
            "and b.seq_equipe = a.seq_equipe where a.prof_id = :prof_id and a.dt_desligamento is null "
            "and (a.unidade_id <> :unidade_id or a.cod_mun <> :cod_mun or a.seq_equipe <> :seq_equipe "
            "or a.cod_area <> :cod_area)");
        // Text is simply appended to the where clause, so each condition has to begin with " and",
        // and its parameters have to come in through extras.
        if (minima)
            sql += QStringLiteral(" and a.fl_equipeminima = '1'");
        sql += condicao;
        TParametrosSql p = {{QStringLiteral("prof_id"), m.prof_id},
                            {QStringLiteral("unidade_id"), c.est.unidade_id},
                            {QStringLiteral("cod_mun"), m.cod_mun},
                            {QStringLiteral("seq_equipe"), m.seq_equipe},
                            {QStringLiteral("cod_area"), m.cod_area}};
        p << extras;
        return primeiraUnidade(sql, p, passo);
    }

    // The professional's minimum-team memberships not left that meet a
    // condition (the current one included when it does).
    QString equipeMinimaCondicao(const QString &condicao, TParametrosSql extras, const QString &passo)
    {
        // Nothing here leaves out the current membership. A caller that wants only other teams
        // must say so in the condition, for example with a different municipality or a list of
        // types that holds the current one.
        const QString sql = QStringLiteral(
            "select b.unidade_id from lprax038 a join lprax037 b on b.cod_area = a.cod_area and b.cod_mun = a.cod_mun "
            "and b.seq_equipe = a.seq_equipe where a.prof_id = :prof_id and a.fl_equipeminima = '1' "
            "and a.dt_desligamento is null") + condicao;
        TParametrosSql p = {{QStringLiteral("prof_id"), m.prof_id}};
        p << extras;
        return primeiraUnidade(sql, p, passo);
    }

    // Reads one row of a query without an order, so with several matches any of their
    // establishments may be the one named in the report. Callers test the result with isEmpty(),
    // which makes an empty string mean "no row".
    QString primeiraUnidade(const QString &sql, const TParametrosSql &p, const QString &passo)
    {
        db::Query &q = dmConsultas->qryConsulta1;
        AbreConsultaRegra(q, sql, p, QString(), passo);
        QString unidade;
        if (!q.eof())
            unidade = q.asString(QStringLiteral("unidade_id"));
        // Has to be taken before close(), because the return value depends on whether there was a
        // row and not on the key read from it.
        const bool achou = !q.eof();
        q.close();
        // A found row with an empty key still counts as found.
        return achou ? (unidade.isEmpty() ? QStringLiteral(" ") : unidade) : QString();
    }

    // The national base's memberships of the professional, walked for one
    // that meets `aceita`.
    template <typename Aceita>
    bool baseNacional(Aceita aceita)
    {
        // The predicate runs while this query is open, so it must not start another one on
        // qryConsulta1. The walk ends at the first accepted row, and no rows gives false.
        db::Query &q = dmConsultas->qryConsulta1;
        // The CPF is cut out of prof_id: mid(5, 11) skips the first five characters and takes the
        // next eleven.
        AbreConsultaRegra(q, QStringLiteral("select cod_mun, cod_area, seq_equipe, cod_cbo from lprax048 where cpf_prof = :cpf"),
                          {{QStringLiteral("cpf"), m.prof_id.mid(5, 11)}}, QString(),
                          QStringLiteral("profissionais das equipes da base nacional (lprax048)"));
        bool achou = false;
        for (; !q.eof() && !achou; q.next()) {
            achou = aceita(q.asString(QStringLiteral("cod_mun")).trimmed(), q.asString(QStringLiteral("cod_area")).trimmed(),
                           q.asString(QStringLiteral("seq_equipe")).trimmed(), q.asString(QStringLiteral("cod_cbo")).trimmed());
        }
        q.close();
        return achou;
    }
    bool baseNacionalOutraEquipe()
    {
        // National rows are compared by municipality, area and sequence, since the query brings no
        // establishment. Both sides are trimmed, otherwise padding alone would make the member's
        // own team look like another one.
        return baseNacional([&](const QString &mun, const QString &area, const QString &seq, const QString &) {
            return !(mun == m.cod_mun.trimmed() && area == m.cod_area.trimmed() && seq == m.seq_equipe.trimmed());
        });
    }

    // The professional's summed minimum-team hours in active establishments.
    void horasEquipesMinimas(int &totalamb, int &totalhosp)
    {
        // Adds up the hours stored for the bonds behind the memberships, the current one included.
        // The bond must agree in establishment, occupation and both link fields. The figures come
        // from the database, so hours rewritten in the member record have no effect on them.
        db::Query &q = dmConsultas->qryConsulta1;
        AbreConsultaRegra(
            q,
            QStringLiteral("select sum(c.cg_horaamb) as totalamb, sum(c.cghorahosp) as totalhosp "
                           "from lprax038 a, lprax004 b, lprax021 c where a.prof_id = :prof_id "
                           "and c.unidade_id = b.unidade_id and b.cd_motivo_desab = '' and a.dt_desligamento is null "
                           "and a.fl_equipeminima = '1' and c.cod_cbo = a.cod_cbo and c.tp_wux_nao_wux = a.tp_wux_nao_wux "
                           "and c.ind_vinc = a.ind_vinc and c.unidade_id = a.unidade_id and c.prof_id = a.prof_id"),
            {{QStringLiteral("prof_id"), m.prof_id}}, QString(),
            QStringLiteral("carga horária das equipes mínimas do profissional (lprax021)"));
        totalamb = q.eof() ? 0 : Quantidade(q.asString(QStringLiteral("totalamb")));
        totalhosp = q.eof() ? 0 : Quantidade(q.asString(QStringLiteral("totalhosp")));
        q.close();
    }

    // Memberships not left of the professional in teams of a type list (any
    // team when empty), the current one included; the rules only ask
    // whether there are more than two.
    int qtdEquipes(const QString &condicaoTipo)
    {
        // The limit of 3 goes with the callers' test "> 2": it is the smallest count that can
        // answer it. A rule with a higher threshold would need a higher limit. Memberships outside
        // the minimum team count too.
        db::Query &q = dmConsultas->qryConsulta1;
        AbreConsultaRegra(q,
                          ContaAte(QStringLiteral("from lprax038 a join lprax037 b on b.cod_area = a.cod_area "
                                                  "and b.cod_mun = a.cod_mun and b.seq_equipe = a.seq_equipe "
                                                  "where a.prof_id = :prof_id and a.dt_desligamento is null")
                                       + condicaoTipo,
                                   3),
                          {{QStringLiteral("prof_id"), m.prof_id}}, QString(),
                          QStringLiteral("equipes do profissional (lprax038)"));
        const int n = q.eof() ? 0 : Quantidade(q.asString(0));
        q.close();
        return n;
    }

    // Other minimum-team memberships in EAB teams, counted by walking them
    // up to `limite`: the rules ask whether there are more than a few.
    int qtdEquipesEab(int limite)
    {
        // The limit must be one above the threshold asked about, as in qtdEquipesEab(3) > 2; with
        // a limit of 2 that test could never be true. Unlike qtdEquipes, the current membership is
        // left out.
        db::Query &q = dmConsultas->qryConsulta1;
        AbreConsultaRegra(
            q,
            QStringLiteral("select b.unidade_id from lprax038 a join lprax037 b on b.cod_area = a.cod_area "
                           "and b.cod_mun = a.cod_mun and b.seq_equipe = a.seq_equipe where a.prof_id = :prof_id "
                           "and a.dt_desligamento is null and (a.unidade_id <> :unidade_id or a.cod_mun <> :cod_mun "
                           "or a.seq_equipe <> :seq_equipe or a.cod_area <> :cod_area) and a.fl_equipeminima = '1' "
                           "and b.tp_equipe in ('16','17','18','19','20','21') rows ")
                + QString::number(limite),
            {{QStringLiteral("prof_id"), m.prof_id},
             {QStringLiteral("unidade_id"), c.est.unidade_id},
             {QStringLiteral("cod_mun"), m.cod_mun},
             {QStringLiteral("seq_equipe"), m.seq_equipe},
             {QStringLiteral("cod_area"), m.cod_area}},
            QString(), QStringLiteral("equipes de atenção básica do profissional (lprax038)"));
        int n = 0;
        for (; !q.eof(); q.next())
            ++n;
        q.close();
        return n;
    }

    // Equipment that is registered but has no unit in use does not count, hence the test on
    // qtde_uso.
    bool cadeiraOdontologica(const QString &volk)
    {
        return Existe(QStringLiteral("select 1 from lprax004 a join lprax020 b on b.unidade_id = a.unidade_id "
                                     "where a.volk = :volk and b.cod_equip = '80' and b.qtde_uso > 0"),
                      {{QStringLiteral("volk"), volk}}, QStringLiteral("equipamento odontológico (lprax020)"));
    }
    // A complementary-care establishment of the member, else the
    // establishment itself, has a dental chair.
    bool possuiCadeiraOdontologica()
    {
        // One complementary establishment with a chair is enough. The team's own establishment is
        // asked only after all of them fail, or at once when the list is empty.
        for (const TVolkAtendCompProf &a : m.AtendimentosComplementares) {
            if (cadeiraOdontologica(a.volk_atendcomp))
                return true;
        }
        return cadeiraOdontologica(c.est.volk);
    }

    // Sorts the leaving date into recent or old around a cut-off some months back. With 2 months
    // on 15 June the cut-off is 15 April: leaving on the 15th is recent, on the 14th old. A future
    // date is recent as well. Without a date both flags stay false, so "not recent" does not mean
    // that the member has left.
    void desligamento(int meses)
    {
        // The flags live in the team state and would otherwise still hold the previous member's
        // result.
        s.DesligamentoRecente = false;
        s.DesligamentoAntigo = false;
        if (m.dt_desligamento.trimmed().isEmpty())
            return;
        const QDate d = DataRegraEquipe(m.dt_desligamento, QStringLiteral("data de desligamento do profissional"));
        const QDate inicio = QDate::currentDate().addMonths(-meses);
        s.DesligamentoRecente = d >= inicio;
        s.DesligamentoAntigo = d < inicio;
    }

    // Rules 0215 of a member's dates.
    void datasEntradaDesligamento()
    {
        const QString secao = QStringLiteral("ENTRADA/DESLIGAMENTO");
        if (!m.dt_desligamento.trimmed().isEmpty()) {
            // Leaving before the team was activated and leaving after today are separate tests
            // under one code, so a member may be reported more than once. Leaving on the
            // activation day itself, or today, is accepted.
            const QDate deslig = DataRegraEquipe(m.dt_desligamento, QStringLiteral("data de desligamento do profissional"));
            if (!e.dt_ativacao.trimmed().isEmpty()
                && DataRegraEquipe(e.dt_ativacao, QStringLiteral("data de ativação da equipe")) > deslig)
                critica(secao, QStringLiteral("0215"));
            if (deslig > QDate::currentDate())
                critica(secao, QStringLiteral("0215"));
        }
        if (DataPosteriorAgora(m.dt_entrada, QStringLiteral("data de entrada do profissional")))
            critica(secao, QStringLiteral("0215"));
    }

    // Reports a micro-area that another professional of the same team also holds. A second row of
    // the same professional is no conflict, and the leaving date plays no part, so a member who
    // has left still occupies his micro-area here.
    void microarea()
    {
        if (m.microarea.trimmed().isEmpty())
            return;
        if (Existe(QStringLiteral("select 1 from lprax038 where cod_mun = :cod_mun and cod_area = :cod_area "
                                  "and seq_equipe = :seq_equipe and microarea = :microarea and prof_id <> :prof_id"),
                   {{QStringLiteral("cod_mun"), m.cod_mun},
                    {QStringLiteral("cod_area"), m.cod_area},
                    {QStringLiteral("seq_equipe"), m.seq_equipe},
                    {QStringLiteral("microarea"), m.microarea},
                    {QStringLiteral("prof_id"), m.prof_id}},
                   QStringLiteral("micro-áreas da equipe (lprax038)")))
            critica(QStringLiteral("MICROÁREA"), QStringLiteral("0213"));
    }

    // A flagged member counts while he is in the municipality of his programme record, or anywhere
    // as long as he has not left. Only one who has left a team of another municipality drops out.
    bool provab() const
    {
        return m.FlProvab == QLatin1String("1")
               && (m.cod_mun == m.CoMunicipioProvab || m.dt_desligamento.trimmed().isEmpty());
    }
    // Same reasoning as provab(), against the municipality of the Mais Médicos record.
    bool maisMedicos() const
    {
        return m.FlMaisMedicos == QLatin1String("1")
               && (m.cod_mun == m.CoMunicipioMaisMedicos || m.dt_desligamento.trimmed().isEmpty());
    }
    // Tells whether the team's type admits the sub-type at all. Without a row in the table the
    // rule that asks does not apply, so types with no such sub-type are not reported for lacking
    // it.
    bool subtipoPrograma(const char *subtipo)
    {
        return Existe(QStringLiteral("select 1 from nprax094 where tp_equipe = :tp_equipe and co_sub_tipo_equipe = :sub"),
                      {{QStringLiteral("tp_equipe"), e.tp_equipe}, {QStringLiteral("sub"), QString::fromLatin1(subtipo)}},
                      QStringLiteral("sub-tipos dos tipos de equipe (nprax094)"));
    }

    // Sections 1 to 5: every member.
    void programas()
    {
        // Holds the leaving date itself, so semDeslig.isEmpty() is true for a member who has not
        // left.
        const QString semDeslig = m.dt_desligamento.trimmed();
        if (provab()) {
            s.PossuiProfProvab = true;
            // Looks for minimum teams whose sub-type differs from '02'. The establishment found
            // becomes the section of the report, so the reader sees where the other membership is.
            const QString outra = outraEquipe(true, QStringLiteral(" and b.co_sub_tipo_equipe <> '02'"), {},
                                              QStringLiteral("equipes do profissional do PROVAB (lprax038)"));
            if (!outra.isEmpty())
                critica(SecaoVolk(outra), QStringLiteral("1012"));
            // Occupations of family 2232, which saudeFamilia counts as dentists, may stay in a
            // team without sub-type '02'. The others are reported only where the type offers that
            // sub-type.
            if (PrefixoCbo(m) != QLatin1String("2232") && subtipoPrograma("02")
                && e.co_sub_tipo_equipe != QLatin1String("02"))
                critica(QStringLiteral("1009"));
        }
        if (maisMedicos()) {
            // The test comes before the marker is set, so the first current Mais Médicos member of
            // a team passes and each further one is reported. Setting it first would make the
            // first member conflict with himself. Members who have left neither set it nor trigger
            // the rule.
            if (s.PossuiProfMaisMedicos && semDeslig.isEmpty())
                critica(QStringLiteral("1174"));
            if (semDeslig.isEmpty())
                s.PossuiProfMaisMedicos = true;
            // Runs before saudeFamilia, which puts 30 in place of these hours; after that step the
            // comparison with 40 would fail for every such member.
            if (OcorreEm(e.tp_equipe, "16-21-24-32-09-08-17-18-19-20-25-26-27-28-29-30-31-52-53-54") && CgHoraAmb(m) != 40)
                critica(QStringLiteral("1161"));
            const QString outra = outraEquipe(true, QStringLiteral(" and b.co_sub_tipo_equipe <> '03'"), {},
                                              QStringLiteral("equipes do profissional do Mais Médicos (lprax038)"));
            if (!outra.isEmpty())
                critica(SecaoVolk(outra), QStringLiteral("1008"));
            if (e.co_sub_tipo_equipe != QLatin1String("03"))
                critica(QStringLiteral("1004"));
            if (e.co_sub_tipo_equipe == QLatin1String("03") && m.fl_equipeminima != QLatin1String("1")
                && subtipoPrograma("03"))
                critica(QStringLiteral("1005"));
            // Looks at the whole team, not at this member: it is enough that one minimum-team row
            // with a leaving date has an occupation outside the four listed families. How long ago
            // that was does not matter.
            if (Existe(QStringLiteral("select 1 from lprax038 where cod_mun = :cod_mun and cod_area = :cod_area "
                                      "and seq_equipe = :seq_equipe and fl_equipeminima = '1' "
                                      "and dt_desligamento is not null and cod_cbo not starting with '2251' "
                                      "and cod_cbo not starting with '2252' and cod_cbo not starting with '2253' "
                                      "and cod_cbo not starting with '2231'"),
                       {{QStringLiteral("cod_mun"), e.cod_mun},
                        {QStringLiteral("cod_area"), e.cod_area},
                        {QStringLiteral("seq_equipe"), e.seq_equipe}},
                       QStringLiteral("desligamentos da equipe mínima (lprax038)")))
                critica(QStringLiteral("1006"));
        }
        // Residency excludes both programmes. The plain flags are tested here, not provab() or
        // maisMedicos(), so a member who has left in another municipality is still reported.
        if (m.FlResidente == QLatin1String("1")) {
            s.PossuiResidente = true;
            if (m.FlProvab == QLatin1String("1"))
                critica(QStringLiteral("0962"));
            if (m.FlMaisMedicos == QLatin1String("1"))
                critica(QStringLiteral("1015"));
        }
        if (provab()) {
            // Outside the minimum team a PROVAB member is accepted only with a programme record
            // whose profile starts with 'CIR'.
            if (m.fl_equipeminima != QLatin1String("1")
                && !Existe(QStringLiteral("select 1 from nprax089 where nu_cpf = :nu_cpf and perfil starting with 'CIR'"),
                           {{QStringLiteral("nu_cpf"), m.cpf_prof}}, QStringLiteral("profissionais do PROVAB (nprax089)")))
                critica(QStringLiteral("0986"));
            if (!Em(m.ind_vinc, {"040100", "070102"}))
                critica(QStringLiteral("0965"));
            if (!OcorreEm(e.tp_equipe, "01-02-03-12-13-14-15-24-25-26-27-28-29-30-31-32-39"))
                critica(QStringLiteral("0964"));
            db::Query &q = dmConsultas->qryConsulta1;
            AbreConsultaRegra(q, QStringLiteral("select co_municipio from nprax089 where nu_cpf = :nu_cpf"),
                              {{QStringLiteral("nu_cpf"), m.prof_id.mid(5, 11)}}, QString(),
                              QStringLiteral("município do profissional do PROVAB (nprax089)"));
            // Without a programme record the municipality stays empty, which matches neither
            // branch below, so 0963 is raised.
            const QString municipio = q.eof() ? QString() : q.asString(QStringLiteral("co_municipio")).trimmed();
            q.close();
            // Codes starting with 53 belong to the Federal District, where agreement on those two
            // digits is enough: 530010 against 530020 passes. Elsewhere the whole code has to be
            // equal.
            const bool distrito = e.cod_mun.startsWith(QLatin1String("53"));
            if ((!distrito && municipio != e.cod_mun) || (distrito && municipio.left(2) != QLatin1String("53")))
                critica(QStringLiteral("0963"));
        }
        if (Existe(QStringLiteral("select 1 from nprax064 where cpf = :cpf"), {{QStringLiteral("cpf"), m.cpf_prof}},
                   QStringLiteral("CPF e CNPJ da base nacional (nprax064)")))
            critica(QStringLiteral("0510"));
    }

    // Section 6: a home visitor outside the minimum team.
    void visitadorForaEquipeMinima()
    {
        // Among members outside the minimum team this occupation alone has rules here; the others
        // end at this return.
        if (m.cod_cbo != QLatin1String("515120"))
            return;
        // A wrong team type is reported alone, since the remaining rules only make sense for types
        // 01, 02 and 03.
        if (!Em(e.tp_equipe, {"01", "02", "03"})) {
            critica(QStringLiteral("0565"));
            return;
        }
        // Must come before the first recente() below, which would otherwise read the cleared flag
        // and report a visitor who has just left.
        desligamento(2);
        datasEntradaDesligamento();
        if (s.DesligamentoAntigo)
            critica(QStringLiteral("COMPOSIÇÃO DE EQUIPE"), QStringLiteral("0245"));
        const int cg = CgHoraAmb(m);
        if (cg != 40 && cg != 20 && !recente())
            critica(QStringLiteral("0553"));
        // A 20-hour visitor needs a second one to complete the week. The rules of the pair follow
        // when a complement is named; the else branch below reports a half week without one.
        const bool complemento = !m.prof_id_ch_compl.trimmed().isEmpty();
        if (complemento) {
            if (m.cod_cbo_ch_compl != QLatin1String("515120") && !recente())
                critica(QStringLiteral("0558"));
            // Naming oneself as complement is reported even after a recent departure, unlike the
            // neighbouring rules.
            if (m.prof_id_ch_compl == m.prof_id)
                critica(QStringLiteral("0555"));
            // The complement is looked up in the team's establishment with the occupation given in
            // the member's record, so a bond elsewhere or in another occupation is not found.
            const TParametrosSql p = {{QStringLiteral("prof_id"), m.prof_id_ch_compl},
                                      {QStringLiteral("cod_cbo"), m.cod_cbo_ch_compl},
                                      {QStringLiteral("unidade_id"), e.unidade_id}};
            if (!recente()) {
                db::Query &q = dmConsultas->qryConsulta1;
                AbreConsultaRegra(q,
                                  QStringLiteral("select cg_horaamb from lprax021 where prof_id = :prof_id "
                                                 "and cod_cbo = :cod_cbo and unidade_id = :unidade_id"),
                                  p, QString(), QStringLiteral("carga horária do complemento (lprax021)"));
                const int outra = q.eof() ? 0 : Quantidade(q.asString(QStringLiteral("cg_horaamb")));
                q.close();
                // The two workloads must add up to exactly 40: 20 + 20 passes, 20 + 40 = 60 does
                // not. A missing bond counts as 0, so a 20-hour visitor is reported then too.
                if (outra + cg != 40)
                    critica(QStringLiteral("0556"));
                if (!Existe(QStringLiteral("select 1 from lprax038 where prof_id = :prof_id and cod_cbo = :cod_cbo "
                                           "and unidade_id = :unidade_id"),
                            p, QStringLiteral("equipe do complemento (lprax038)")))
                    critica(QStringLiteral("0562"));
            }
        } else if (!recente() && cg == 20) {
            critica(QStringLiteral("0557"));
        }
        if (!recente()) {
            // Any other membership not left is reported, inside or outside a minimum team, which
            // is why the first argument is false.
            const QString outra = outraEquipe(false, QString(), {}, QStringLiteral("outras equipes do profissional (lprax038)"));
            if (!outra.isEmpty())
                critica(SecaoVolk(outra), QStringLiteral("0561"));
        }
    }

    // Section 7: every minimum-team member.
    void equipeMinima()
    {
        // Counted before the leaving date is looked at, so rows of members who have left are part
        // of the total.
        ++s.QtdMembrosMinima;
        if (m.cod_cbo == QLatin1String("515105"))
            ++s.QtdAcsMinima;
        s.CargaDiferenciadaMembro = 0;
        // Types 50 to 54 allow three months after leaving, the others two. The sections that
        // follow depend on the flags set here, so this has to stay ahead of them.
        desligamento(OcorreEm(e.tp_equipe, "50-51-52-53-54") ? 3 : 2);
        datasEntradaDesligamento();
        microarea();
        // These values belong to one member but are kept in the team state; without the reset a
        // member with no differentiated workload would inherit those of the one before.
        s.PossuiChd01 = s.PossuiChd02 = s.PossuiChd03 = s.PossuiChd07 = false;
        s.CargaChd03 = s.CargaChd07 = 0;
        // Types 01 and 02 matter only by their presence, 03 and 07 also by their hours. If a type
        // is repeated, the last row's hours stand.
        for (const TVolkCHDiferenciada &d : m.CHDiferenciadas) {
            if (d.tp_chdifer == QLatin1String("01"))
                s.PossuiChd01 = true;
            else if (d.tp_chdifer == QLatin1String("02"))
                s.PossuiChd02 = true;
            else if (d.tp_chdifer == QLatin1String("03")) {
                s.PossuiChd03 = true;
                s.CargaChd03 = Quantidade(d.cghoraoutr);
            } else if (d.tp_chdifer == QLatin1String("07")) {
                s.PossuiChd07 = true;
                s.CargaChd07 = Quantidade(d.cghoraoutr);
            }
        }
        // A PROVAB member must have workload 07 with exactly 8 hours. A different amount gives
        // 0968 and no such workload 0967, so the two never come together.
        if (m.FlProvab == QLatin1String("1") && s.PossuiChd07 && s.CargaChd07 != 8)
            critica(QStringLiteral("0968"));
        if (m.FlProvab == QLatin1String("1") && !s.PossuiChd07)
            critica(QStringLiteral("0967"));
        // Workload 03 requires one of the schooling codes 08 to 11.
        if (s.PossuiChd03) {
            db::Query &q = dmConsultas->qryConsulta1;
            AbreConsultaRegra(q, QStringLiteral("select codescolar from lprax018 where prof_id = :prof_id"),
                              {{QStringLiteral("prof_id"), m.prof_id}}, QString(),
                              QStringLiteral("escolaridade do profissional (lprax018)"));
            const QString escolar = q.eof() ? QString() : q.asString(QStringLiteral("codescolar")).trimmed();
            q.close();
            if (!OcorreEm(escolar, "08d09d10d11"))
                critica(QStringLiteral("0226"));
        }
    }

    // Section 8: the team's associated establishment, the residents and the
    // differentiated workloads.
    void estabelecimentoAssociado()
    {
        // Concerns the oral-health occupations of a team that has an associated establishment. The
        // member must hold the same bond there, in the same occupation, with the weekly hours the
        // team declares for it.
        if (!e.co_volk_uom.trimmed().isEmpty() && OcorreEm(m.cod_cbo, "223208-223293-322415-322430-322405-322425")) {
            db::Query &q = dmConsultas->qryConsulta1;
            AbreConsultaRegra(q,
                              QStringLiteral("select b.cg_horaamb from lprax004 a join lprax021 b on b.unidade_id = a.unidade_id "
                                             "where a.volk = :volk and a.cd_motivo_desab = '' and b.cod_cbo = :cod_cbo "
                                             "and b.prof_id = :prof_id and b.ind_vinc = :ind_vinc "
                                             "and b.tp_wux_nao_wux = :tp_wux_nao_wux"),
                              {{QStringLiteral("volk"), e.co_volk_uom},
                               {QStringLiteral("cod_cbo"), m.cod_cbo},
                               {QStringLiteral("prof_id"), m.prof_id},
                               {QStringLiteral("ind_vinc"), m.ind_vinc},
                               {QStringLiteral("tp_wux_nao_wux"), m.tp_wux_nao_wux}},
                              QString(), QStringLiteral("vínculo do profissional no estabelecimento associado (lprax021)"));
            const bool achou = !q.eof();
            // A missing bond counts as 0 hours, so besides 0844 the member also gets 0845 whenever
            // the team declares hours other than 0.
            const int horas = achou ? Quantidade(q.asString(QStringLiteral("cg_horaamb"))) : 0;
            q.close();
            if (!achou && !recente())
                critica(QStringLiteral("0844"));
            if (horas != Quantidade(e.nu_ch_amb_uom) && !recente())
                critica(QStringLiteral("0845"));
            if (!recente()
                && !Existe(QStringLiteral("select 1 from lprax004 a join lprax052 b on b.unidade_id = a.unidade_id "
                                          "where a.volk = :volk and b.tp_unid_id = '40' and b.cd_subtipo = '001'"),
                           {{QStringLiteral("volk"), e.co_volk_uom}},
                           QStringLiteral("subtipo do estabelecimento associado (lprax052)")))
                critica(QStringLiteral("0847"));
            // The outpatient hours of the associated establishment count as
            // the member's for the rest of his rules.
            m.cg_horaamb = QString::number(Quantidade(e.nu_ch_amb_uom) + CgHoraAmb(m));
            // The sum was just written by QString::number, so comparing text is enough: 8
            // associated plus 32 own hours give "40". The new value stays in the caller's record,
            // and a second run over the same record would add the associated hours again.
            if (m.cg_horaamb != QLatin1String("40") && !recente())
                critica(QStringLiteral("0846"));
        }
        if (m.FlResidente == QLatin1String("1") && e.co_prof_wux_preceptor.trimmed().isEmpty())
            critica(QStringLiteral("0955"));
        if (m.FlResidente == QLatin1String("1")
            && !OcorreEm(e.tp_equipe, "01-02-03-12-13-14-15-24-25-26-27-28-29-30-31-32-39"))
            critica(QStringLiteral("0956"));
        if (s.PossuiChd02 && s.PossuiChd03)
            critica(QStringLiteral("C. HOR. SEMANAL"), QStringLiteral("0216"));
        // Works out the least workload that service 100 demands. The later test wins, so an
        // establishment with both groups of classifications ends with 20 and not 4; with neither
        // it stays 0.
        s.CargaMinimaServico100 = 0;
        if (c.f.PossuiServ100_001_002)
            s.CargaMinimaServico100 = 4;
        if (c.f.PossuiServ100_003_004)
            s.CargaMinimaServico100 = 20;
    }

    // Section 9: the family-health types.
    void saudeFamilia()
    {
        if (!OcorreEm(e.tp_equipe, "24-25-26-27-28-29-30-31-32-33-34-35-36-37-38-43-44"))
            return;
        // In this municipality the nurse and the agent are taken as present whatever the team
        // holds. The 36 is added for each member that passes, so these two counters are not head
        // counts there.
        if (e.cod_mun == QLatin1String("330330")) {
            s.FaltaEnfermeiro = false;
            s.FaltaAcs = false;
            s.QtdAcsEsf += 36;
            s.QtdEnfermeirosEsf += 36;
        }
        if (s.PossuiChd03 && s.CargaChd03 > 0 && CgHoraAmb(m) != 40)
            critica(QStringLiteral("0760"));
        if (OcorreEm(e.tp_equipe, "25-26-28-29-31-3234-35-37-38") && !possuiCadeiraOdontologica())
            critica(QStringLiteral("0755"));
        const QString cbo = m.cod_cbo;
        // A technician clears this marker and, being in the next list too, the shared one as well;
        // an auxiliary clears only the shared one.
        if (Em(cbo, {"322425", "322405"}))
            s.FaltaTecSaudeBucal = false;
        if (Em(cbo, {"322430", "322415", "322425", "322405"}))
            s.FaltaAuxTecSaudeBucal = false;
        if (Em(cbo, {"223293", "223208"})) {
            s.FaltaCirurgiaoDentista = false;
            ++s.QtdDentistasEsf;
        }
        if (cbo == QLatin1String("515105")) {
            ++s.QtdAcsEsf;
            s.FaltaAcs = false;
        }
        if (Em(cbo, {"322250", "322245"})) {
            s.FaltaTecAuxEnfermagem = false;
            ++s.QtdTecAuxEnfermagemEsf;
        }
        // Nurses, like the doctors below, are recognised by the first six characters, while the
        // tests above need the whole code to match.
        if (Em(Cbo6(m), {"223565", "223505"})) {
            ++s.QtdEnfermeirosEsf;
            s.FaltaEnfermeiro = false;
        }
        // A Mais Médicos doctor of the types 24 to 32 counts with 30 hours.
        if (m.FlMaisMedicos == QLatin1String("1")
            && OcorreEm(e.tp_equipe, "16-21-24-32-09-08-17-18-19-20-25-26-27-28-29-30-31"))
            m.cg_horaamb = QStringLiteral("30");
        // Must be read after the substitution above. A Mais Médicos doctor with 40 hours satisfies
        // 1161 in programas, and in a type 24 team counts with 30 here, which satisfies 0738.
        const int cg = CgHoraAmb(m);
        const bool medico = Em(Cbo6(m), {"225142", "225130", "225170"});
        if (!medico) {
            if (cg != 40 && !recente())
                critica(QStringLiteral("0737"));
        } else {
            s.FaltaMedico = false;
            ++s.QtdMedicosEsf;
            // A doctor owes 30 hours in types 24 to 32 and 20 in types 33 to 38. Types 43 and 44
            // set no hours for him, although his marker and count are still updated.
            if (OcorreEm(e.tp_equipe, "24-25-26-27-28-29-30-31-32") && cg != 30 && !recente())
                critica(QStringLiteral("0738"));
            if (OcorreEm(e.tp_equipe, "33-34-35-36-37-38") && cg != 20 && !recente())
                critica(QStringLiteral("0739"));
            if (cg == 20) {
                if (!recente()) {
                    // The current membership takes part in this search, so a 20-hour doctor in a
                    // type missing from the list, such as 24, is reported for his own team.
                    const QString outra = equipeMinimaCondicao(
                        QStringLiteral(" and b.tp_equipe not in ('33','34','35','36','37','38','22','06','07','45','22',"
                                       "'23','46','47','40','41','42','46','47','25')"),
                        {}, QStringLiteral("equipes mínimas do médico (lprax038)"));
                    if (!outra.isEmpty())
                        critica(SecaoVolk(outra), QStringLiteral("0662"));
                }
                // A 20-hour doctor may be in two teams of these types, the current one counted if
                // its type is listed; the third raises 0752.
                if (qtdEquipes(QStringLiteral(" and b.tp_equipe in ('33','34','35','36','37','38','22','46','47','25')")) > 2)
                    critica(QStringLiteral("0752"));
            }
        }
        // Everyone but the 20-hour doctor, whose teams were judged above, may belong to no other
        // minimum team.
        if (!(medico && cg == 20) && !recente()) {
            const QString outra = outraEquipe(true, QString(), {}, QStringLiteral("outras equipes mínimas do profissional (lprax038)"));
            if (!outra.isEmpty())
                critica(SecaoVolk(outra), QStringLiteral("0753"));
        }
    }

    // Rules 0661 and 0662 of the multiprofessional home-care types.
    void outrasEquipesAtencaoDomiciliar()
    {
        if (recente())
            return;
        // Asking for another municipality is what keeps the current team out of this first search.
        QString outra = equipeMinimaCondicao(
            QStringLiteral(" and b.tp_equipe not in ('22','23','46','38','37','36','35','34','33') and a.cod_mun <> :mun"),
            {{QStringLiteral("mun"), m.cod_mun}}, QStringLiteral("equipes mínimas do profissional (lprax038)"));
        if (!outra.isEmpty())
            critica(SecaoVolk(outra), QStringLiteral("0661"));
        // The sections that call this handle types 22, 23 and 46, all present in the list, so the
        // member's own team cannot match.
        outra = equipeMinimaCondicao(
            QStringLiteral(" and b.tp_equipe not in ('33','34','35','36','37','38','22','23','06','07','45','46','47','40',"
                           "'41','42','46','47','25')"),
            {}, QStringLiteral("equipes mínimas do profissional (lprax038)"));
        if (!outra.isEmpty())
            critica(SecaoVolk(outra), QStringLiteral("0662"));
    }

    // Rules 1002/1003 and 0678 of the physiotherapists, social workers and
    // nursing technicians of the home-care types.
    void outrasEquipesApoioDomiciliar(const QString &codigo)
    {
        // The caller gives the code for a second team because type 23 reports it as 1002 and types
        // 22 and 46 as 1003; the search is the same.
        if (!Em(Cbo6(m), {"223605", "251605", "322230", "322205"}) || recente())
            return;
        // Further teams of types 22, 23 and 46 are allowed for these occupations; a minimum team
        // of any other type is reported.
        const QString outra = outraEquipe(true, QStringLiteral(" and b.tp_equipe not in ('23','46','22')"), {},
                                          QStringLiteral("outras equipes mínimas do profissional (lprax038)"));
        if (!outra.isEmpty())
            critica(SecaoVolk(outra), codigo);
        // The national base is asked without regard to team type, so a second home-care team
        // accepted above can still raise 0678.
        if (baseNacionalOutraEquipe())
            critica(QStringLiteral("0678"));
    }

    // Section 10: type 23.
    void tipo23()
    {
        if (e.tp_equipe != QLatin1String("23"))
            return;
        if (s.DesligamentoAntigo)
            critica(QStringLiteral("0712"));
        ++s.QtdMembrosEmap;
        s.CargaMembrosEmap += CgHoraAmb(m);
        if (CgHoraAmb(m) < 20 && !recente())
            critica(QStringLiteral("0873"));
        outrasEquipesAtencaoDomiciliar();
        outrasEquipesApoioDomiciliar(QStringLiteral("1002"));
        // Covers the professional's minimum teams together, not just this one: 40 + 20 = 60
        // passes, 40 + 30 = 70 is reported. Type 23 looks at outpatient hours alone.
        int totalamb = 0, totalhosp = 0;
        horasEquipesMinimas(totalamb, totalhosp);
        if (totalamb > 60)
            critica(QStringLiteral("1001"));
    }

    // Section 11: types 22 and 46.
    void tipos22e46()
    {
        if (e.tp_equipe != QLatin1String("22") && e.tp_equipe != QLatin1String("46"))
            return;
        const int cg = CgHoraAmb(m), hosp = CgHoraHosp(m);
        // Types 22 and 46 accept hospital hours towards the minimum: 12 outpatient plus 8 hospital
        // reach 20. The ceiling of 60 further down adds the two kinds in the same way.
        if (cg + hosp < 20 && !recente())
            critica(QStringLiteral("0870"));
        outrasEquipesAtencaoDomiciliar();
        int totalamb = 0, totalhosp = 0;
        horasEquipesMinimas(totalamb, totalhosp);
        if (totalamb + totalhosp > 60)
            critica(QStringLiteral("1001"));
        if (s.DesligamentoAntigo)
            critica(QStringLiteral("0712"));
        if (Em(PrefixoCbo(m), {"2251", "2252", "2253"})) {
            s.FaltaMedicoEmad = false;
            s.CargaMedicos += cg + hosp;
            // Every membership not left counts, whatever the team type and with the current one
            // included, so two teams pass and the third is reported. The nurses follow the same
            // limit.
            if (!recente() && qtdEquipes(QString()) > 2)
                critica(QStringLiteral("0994"));
        }
        if (Cbo6(m) == QLatin1String("223505")) {
            s.FaltaEnfermeiroEmadEab = false;
            s.CargaEnfermeiros += cg;
            if (!recente() && qtdEquipes(QString()) > 2)
                critica(QStringLiteral("0995"));
        }
        // Of the four hour sums in this section, those of the doctors and the nursing technicians
        // include hospital hours; this one and the nurses' take outpatient hours only.
        if (Em(Cbo6(m), {"223605", "251605"})) {
            s.FaltaFisioAssistSocial = false;
            s.CargaFisioAssistSocialEmad += cg;
        }
        outrasEquipesApoioDomiciliar(QStringLiteral("1003"));
        if (OcorreEm(m.cod_cbo, "322230-322205")) {
            s.FaltaTecAuxEnfermagemEmad = false;
            s.CargaTecAuxEnfermagemEmad += cg + hosp;
        }
    }

    // Section 12: incomplete teams and the EAB types.
    void equipesAtencaoBasica()
    {
        // Stands before the type filter because it serves the family-health types and 39, which go
        // no further in this section.
        if (OcorreEm(e.tp_equipe, "24-25-26-27-28-29-30-31-32-33-34-35-36-37-38-39-43-44") && s.DesligamentoAntigo)
            critica(QStringLiteral("0938"));
        if (!OcorreEm(e.tp_equipe, "16-17-18-19-20-21"))
            return;
        const bool odonto = OcorreEm(e.tp_equipe, "19-20-21");
        const QString cbo6 = Cbo6(m);
        const int cg = CgHoraAmb(m);
        if (s.DesligamentoAntigo)
            critica(QStringLiteral("0684"));
        microarea();
        // The member's own municipality is accepted here, even for another team; a single national
        // row elsewhere raises 0660.
        if (!recente()
            && baseNacional([&](const QString &mun, const QString &, const QString &, const QString &) {
                   return mun != m.cod_mun.trimmed();
               }))
            critica(QStringLiteral("0660"));
        if (!recente()) {
            QString outra = equipeMinimaCondicao(QStringLiteral(" and a.cod_mun <> :mun"), {{QStringLiteral("mun"), m.cod_mun}},
                                                 QStringLiteral("equipes mínimas do profissional (lprax038)"));
            if (!outra.isEmpty())
                critica(SecaoVolk(outra), QStringLiteral("0661"));
            // Types 16 to 21 are all in the list, so the current team and any further team of
            // these types stay out of the result.
            outra = equipeMinimaCondicao(QStringLiteral(" and b.tp_equipe not in ('16','17','18','19','20','06','07','45',"
                                                        "'22','23','46','47','40','41','42','21')"),
                                         {}, QStringLiteral("equipes mínimas do profissional (lprax038)"));
            if (!outra.isEmpty())
                critica(SecaoVolk(outra), QStringLiteral("0662"));
        }
        // Checked for each minimum-team member of the oral-health types, not just the dentist,
        // because the chair may be found through a member's own complementary establishments.
        if (odonto && !possuiCadeiraOdontologica())
            critica(QStringLiteral("0688"));
        if (!recente()) {
            // Each professional keeps one occupation across his teams. The national base is asked
            // first and the local minimum teams after it, where the member's own row drops out
            // because its occupation is the one compared.
            if (baseNacional([&](const QString &, const QString &, const QString &, const QString &cbo) {
                    return cbo != m.cod_cbo.trimmed();
                }))
                critica(QStringLiteral("0663"));
            const QString outra = equipeMinimaCondicao(QStringLiteral(" and a.cod_cbo <> :cbo"),
                                                       {{QStringLiteral("cbo"), m.cod_cbo}},
                                                       QStringLiteral("equipes mínimas do profissional (lprax038)"));
            if (!outra.isEmpty())
                critica(SecaoVolk(outra), QStringLiteral("0664"));
        }
        // Community agents, nursing technicians and oral-health auxiliaries work full time:
        // exactly 40 hours and no other minimum team.
        if (Em(cbo6, {"515105", "322230", "322205", "322405", "322415"})) {
            if (cg != 40 && !recente())
                critica(QStringLiteral("0679"));
            if (!recente()) {
                const QString outra = outraEquipe(true, QString(), {},
                                                  QStringLiteral("outras equipes mínimas do profissional (lprax038)"));
                if (!outra.isEmpty())
                    critica(SecaoVolk(outra), QStringLiteral("0677"));
                if (baseNacionalOutraEquipe())
                    critica(QStringLiteral("0678"));
            }
        }
        if (odonto && cbo6 == QLatin1String("223208")) {
            s.FaltaCirurgiaoDentista = false;
            s.CargaDentistas += cg;
            if (cg < 20 && !recente())
                critica(QStringLiteral("0682"));
            // The current team is not counted, so one further team is allowed and a second one
            // raises 0683. For the doctors and nurses below the limit is two further teams, and
            // for occupation 225250 five.
            if (!recente() && qtdEquipesEab(2) > 1)
                critica(QStringLiteral("0683"));
        }
        if (odonto && Em(cbo6, {"322405", "322415"}))
            s.FaltaAuxTecSaudeBucal = false;
        if (Em(cbo6, {"225125", "225170", "225124"})) {
            // Sub-type '03' lowers a doctor's minimum from 20 to 10 hours. With 15 hours he passes
            // there, but raises 0665 in any other sub-type.
            const bool maisMedicosSub = e.co_sub_tipo_equipe == QLatin1String("03");
            if (!maisMedicosSub && cg < 20 && !recente())
                critica(QStringLiteral("0665"));
            if (maisMedicosSub && cg < 10 && !recente())
                critica(QStringLiteral("1175"));
            if (!recente() && qtdEquipesEab(3) > 2)
                critica(QStringLiteral("0666"));
            // A paediatrician fills only his own place; the general doctor's marker stays until
            // one of the other two occupations turns up. The hours of all three go into the same
            // sum.
            if (cbo6 == QLatin1String("225124"))
                s.FaltaPediatra = false;
            else
                s.FaltaMedico = false;
            s.CargaMedicos += cg;
        }
        // This occupation adds to the doctors' hours but clears no marker, so a team with no other
        // doctor still counts as lacking one.
        if (cbo6 == QLatin1String("225250")) {
            s.CargaMedicos += cg;
            if (cg < 10 && !recente())
                critica(QStringLiteral("0667"));
            if (!recente() && qtdEquipesEab(6) > 5)
                critica(QStringLiteral("0668"));
        }
        if (cbo6 == QLatin1String("223505")) {
            // The marker and the sum are shared with types 22 and 46. A team has a single type, so
            // the two sections never mix their figures.
            s.FaltaEnfermeiroEmadEab = false;
            s.CargaEnfermeiros += cg;
            if (cg < 20 && !recente())
                critica(QStringLiteral("0680"));
            if (!recente() && qtdEquipesEab(3) > 2)
                critica(QStringLiteral("0681"));
        }
        if (cbo6 == QLatin1String("515105"))
            s.FaltaAcs = false;
    }
};

} // namespace

// Applies the first part of the member rules to one member, whose record may come back with
// different outpatient hours. Must be called once per member with the same team state, since
// markers, counts and sums accumulate there.
void RegrasMembroPrimeiraParte(TContextoEstab &c, TEquipe &equipe, TProfEquipe &membro, TEstadoEquipe &estado)
{
    // Aggregate initialisation follows the order of declaration: context, team, member, state.
    TMembro m{c, equipe, membro, estado};
    // Cleared here because a member outside the minimum team may finish without reaching
    // desligamento(), and would leave the previous member's flags in the state.
    estado.DesligamentoRecente = false;
    estado.DesligamentoAntigo = false;
    m.programas();
    // Members outside the minimum team stop here, so they add nothing to the team's counts and
    // clear none of its occupation markers.
    if (membro.fl_equipeminima != QLatin1String("1")) {
        m.visitadorForaEquipeMinima();
        return;
    }
    // This order is needed: equipeMinima sets the leaving flags and workloads that the rest reads,
    // and estabelecimentoAssociado adds the associated hours before saudeFamilia compares them.
    // The sections after that select by team type and return at once for types they do not cover.
    m.equipeMinima();
    m.estabelecimentoAssociado();
    m.saudeFamilia();
    m.tipo23();
    m.tipos22e46();
    m.equipesAtencaoBasica();
}
