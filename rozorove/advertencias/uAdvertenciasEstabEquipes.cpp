/*
 * Checks the care teams of one establishment and raises warnings about the teams and their
 * members. AdvSecaoEquipes walks the teams and, inside each, the members, and passes every member
 * through a fixed series of tests. The tests that open qryConsulta1 share that one query object,
 * so a result has to be consumed before the next test starts. MembroProvab and MembroEquipeMinima
 * leave findings in a TEquipeAdvert, and the team rules on doctors and on the ratio of agents to
 * nurses read them after the last member.
 */
#include "uAdvertenciasEstab.h"

#include "uRegrasEstab.h"

#include "FbDatabase.h"
#include "uDmConsultas.h"

namespace {

// The working values of one care team, started afresh for every team.
struct TEquipeAdvert {
    // Occupations met in the minimum team, each written with a leading dash: cbos1 holds those
    // seen once, cbos2 those seen a second time.
    QString cbos1, cbos2;
    int agentes = 0, enfermeiros = 0;
    // Set by MembroProvab alone, so rule 1158 knows of a doctor only through the nprax089 list.
    bool possuiMedico = false;
};

const QString kMsgVolkComplementar =
    QStringLiteral("Não Abriu Tabela de Verificação De Profissionais Com Volk Complementar em Equipe");
const QString kMsgOutroEstabelecimento =
    QStringLiteral("Não Abriu Tabela de Para todos CBOS De Profissionais em Outro estabelecimento");

// A member listed in a national list of another municipality who has left
// the team is not looked up again.
bool PulaListaNacional(const TProfEquipe &m, const QString &municipioLista)
{
    // Both conditions are needed: a member still in the team is looked up whatever municipality
    // the list gives, and one listed in cod_mun is looked up even after leaving. A date of blanks
    // counts as no date.
    return m.cod_mun != municipioLista && !m.dt_desligamento.trimmed().isEmpty();
}

void MembroMaisMedicos(TContextoAdvertEstab &c, const TEquipe &eq, const TProfEquipe &m)
{
    if (m.FlMaisMedicos != QLatin1String("1") || PulaListaNacional(m, m.CoMunicipioMaisMedicos))
        return;
    db::Query &q = dmConsultas->qryConsulta1;
    // The CPF is cut out of prof_id, as the eleven characters from index 5 onwards. Without a row,
    // municipio stays empty and fails the comparison below like a wrong municipality.
    AbreConsultaRegra(q, QStringLiteral("select co_municipio from nprax096 where nu_cpf = :nu_cpf"),
                      {{QStringLiteral("nu_cpf"), m.prof_id.mid(5, 11)}}, QString(),
                      QStringLiteral("município do profissional no programa (nprax096)"));
    const QString municipio = q.eof() ? QString() : q.asString(QStringLiteral("co_municipio")).trimmed();
    q.close();
    const bool distrito = eq.cod_mun.startsWith(QLatin1String("53"));
    // Codes beginning with 53 are matched by that prefix alone, the others in full. A team in
    // 530010 accepts a professional listed in 530180, while a team in 355030 accepts 355030 only.
    if ((!distrito && municipio != eq.cod_mun) || (distrito && !municipio.startsWith(QLatin1String("53"))))
        Adverte(c, QStringLiteral("Equipe"), QStringLiteral("1021"), eq.nm_referencia + QLatin1Char('-') + m.nome_prof);
}

void MembroProvab(const TProfEquipe &m, TEquipeAdvert &t)
{
    if (m.FlProvab != QLatin1String("1") || PulaListaNacional(m, m.CoMunicipioProvab))
        return;
    // A list that cannot be read is not taken for "no doctor".
    if (ExisteRegistroRegra(dmConsultas->qryConsulta1,
                            QStringLiteral("select 1 from nprax089 where nu_cpf = :nu_cpf and perfil starting with 'CRM'"),
                            {{QStringLiteral("nu_cpf"), m.cpf_prof}}, QString(),
                            QStringLiteral("perfil do profissional no programa (nprax089)")))
        t.possuiMedico = true;
}

void MembroEquipeMinima(TContextoAdvertEstab &c, const TEquipe &eq, const TProfEquipe &m, TEquipeAdvert &t)
{
    if (m.fl_equipeminima != QLatin1String("1"))
        return;
    if (OcorreEm(eq.tp_equipe, "40-41-42")) {
        // The same occupation a third time in the minimum team; an empty
        // occupation is part of no text.
        const auto parte = [&](const QString &texto) { return !m.cod_cbo.isEmpty() && texto.contains(m.cod_cbo); };
        // For occupation 225142, the first member puts it in cbos1, the second in cbos2, and the
        // third and any later one raise 0827 under their own name.
        if (!parte(t.cbos1))
            t.cbos1 += QLatin1Char('-') + m.cod_cbo;
        else if (!parte(t.cbos2))
            t.cbos2 += QLatin1Char('-') + m.cod_cbo;
        else
            Adverte(c, QStringLiteral("Profissional"), QStringLiteral("0827"), m.nome_prof);
    }
    if (OcorreEm(eq.tp_equipe, "04-10-11")) {
        // Only tallied here; the ratio can be judged by AdvSecaoEquipes once all members have been
        // counted.
        if (m.cod_cbo == QLatin1String("515105"))
            ++t.agentes;
        else if (m.cod_cbo == QLatin1String("223565") || m.cod_cbo == QLatin1String("223505"))
            ++t.enfermeiros;
    }
}

void MembroCargaDiferenciada(TContextoAdvertEstab &c, const TEquipe &eq, const TProfEquipe &m)
{
    QString complementar;
    bool possuiTipo02 = false;
    // If several entries have type 01, the last one supplies the complementary establishment. An
    // entry of type 02 switches off rule 0177 below.
    for (const TVolkCHDiferenciada &ch : m.CHDiferenciadas) {
        if (ch.tp_chdifer == QLatin1String("01"))
            complementar = ch.volk_chdifer;
        else if (ch.tp_chdifer == QLatin1String("02"))
            possuiTipo02 = true;
    }
    if (m.fl_equipeminima != QLatin1String("1"))
        return;
    db::Query &q = dmConsultas->qryConsulta1;
    const QString identifica = eq.nm_referencia + QLatin1Char('-') + m.nome_prof;
    // The two tests are independent, so one member can raise both 0304 (the establishment lacks
    // service 100) and 0305 (the professional has no link there).
    if (!complementar.isEmpty()) {
        if (!ExisteRegistroRegra(q,
                                 QStringLiteral("select 1 from lprax004 a join lprax032 b on b.unidade_id = a.unidade_id "
                                                "where a.volk = :volk and b.codservico = '100'"),
                                 {{QStringLiteral("volk"), complementar}}, kMsgVolkComplementar,
                                 QStringLiteral("serviço 100 do estabelecimento complementar")))
            Adverte(c, QStringLiteral("Equipe"), QStringLiteral("0304"), identifica);
        if (!ExisteRegistroRegra(q,
                                 QStringLiteral("select 1 from lprax021 a join lprax004 b on b.unidade_id = a.unidade_id "
                                                "where b.volk = :volk and a.prof_id = :prof_id"),
                                 {{QStringLiteral("volk"), complementar}, {QStringLiteral("prof_id"), m.prof_id}},
                                 kMsgVolkComplementar, QStringLiteral("vínculo no estabelecimento complementar")))
            Adverte(c, QStringLiteral("Equipe"), QStringLiteral("0305"), identifica);
    }
    if (OcorreEm(m.cod_cbo, "225142_223565_322250_07921_515105_223565") && !possuiTipo02) {
        // A link of this occupation in an establishment where the
        // professional is in no team.
        if (ExisteRegistroRegra(q,
                                QStringLiteral("select 1 from lprax021 a join lprax004 b on b.unidade_id = a.unidade_id "
                                               "where a.prof_id = :prof_id and a.cod_cbo = :cod_cbo and not exists "
                                               "(select 1 from lprax038 c where c.unidade_id = a.unidade_id "
                                               "and c.prof_id = a.prof_id)"),
                                {{QStringLiteral("prof_id"), m.prof_id}, {QStringLiteral("cod_cbo"), m.cod_cbo}},
                                kMsgOutroEstabelecimento, QStringLiteral("vínculos do profissional fora de equipe")))
            Adverte(c, QStringLiteral("Profissional"), QStringLiteral("0177"), m.nome_prof);
    }
}

bool EmEquipeOutroMunicipio(const TProfEquipe &m)
{
    QString estab, municipio;
    try {
        // The municipality and establishment that come back are dropped; the answer alone matters.
        // No value follows the handler, so this relies on FalhaVerificacao not returning.
        return dmConsultas->BuscaProfEquipeOutroMunicipio(m.cpf_prof, m.cod_cbo, m.cod_mun, municipio, estab);
    } catch (const std::exception &) {
        FalhaVerificacao(QStringLiteral("equipes de outro município (lprax048)"));
    }
}

void MembroDesligamento(TContextoAdvertEstab &c, const TEquipe &eq, const TProfEquipe &m)
{
    if (m.dt_desligamento.trimmed().isEmpty() || !OcorreEm(eq.tp_equipe, "16-17-18-19-20-21-22-23-46"))
        return;
    const QDate desligamento = DataRegraAdvertencia(m.dt_desligamento, QStringLiteral("desligamento do membro da equipe"));
    const QDate hoje = QDate::currentDate();
    // The age of the leaving date picks the warning. If today is 15 June, 20 May raises nothing, 1
    // May raises 0685, and 15 April or earlier raises 0686. A future date raises nothing.
    if (desligamento > hoje.addMonths(-2)) {
        if (desligamento <= hoje.addMonths(-1))
            Adverte(c, QStringLiteral("Profissional"), QStringLiteral("0685"), m.nome_prof);
    } else {
        Adverte(c, QStringLiteral("Profissional"), QStringLiteral("0686"), m.nome_prof);
    }
}

} // namespace

void AdvSecaoEquipes(TContextoAdvertEstab &c)
{
    for (const TEquipe &eq : c.est.Equipes) {
        c.f.TiposEquipe.insert(eq.tp_equipe);
        // Declared inside the loop so that counts and occupations of one team cannot leak into the
        // next.
        TEquipeAdvert t;
        for (const TProfEquipe &m : eq.Profissionais) {
            MembroMaisMedicos(c, eq, m);
            MembroProvab(m, t);
            MembroEquipeMinima(c, eq, m, t);
            if (OcorreEm(eq.tp_equipe, "01-02-03-04") && EmEquipeOutroMunicipio(m))
                Adverte(c, QStringLiteral("Profissional"), QStringLiteral("0087"), m.nome_prof);
            if (OcorreEm(eq.tp_equipe, "01-02-03"))
                MembroCargaDiferenciada(c, eq, m);
            MembroDesligamento(c, eq, m);
        }
        if (!t.possuiMedico && eq.co_sub_tipo_equipe == QLatin1String("02"))
            Adverte(c, QStringLiteral("Equipe"), QStringLiteral("1158"), eq.nm_referencia);
        if (OcorreEm(eq.tp_equipe, "04-10-11")) {
            // One nurse goes with 4 to 12 agents: 13 agents raise 0805 (12 < 13) and 3 raise 0806
            // (3 < 4). With no nurse a single agent is enough for 0805, and a team with neither
            // raises nothing.
            if (12 * t.enfermeiros < t.agentes)
                Adverte(c, QStringLiteral("Equipe"), QStringLiteral("0805"), eq.nm_referencia);
            if (t.agentes < 4 * t.enfermeiros)
                Adverte(c, QStringLiteral("Equipe"), QStringLiteral("0806"), eq.nm_referencia);
        }
    }
}
