// Member rules, second part: the minimum-team member of the team types from
// 47 on, in the same pass as the first part. Besides their rows they feed the
// markers, counts and hour sums that the rules of the team as a whole test
// after the last member.
#include "uRegrasEquipe.h"

#include "FbDatabase.h"
#include "uDmConsultas.h"
#include "uFuncoes.h"
#include "uFuncoesConsist.h"

#include <QDate>

namespace {

// What the rules of one member compute before and while they run.
struct TMembroRegras {
    // At most one of the two is true: a member with no leaving date has both false, so a test on
    // either one says nothing about an active member.
    bool DesligamentoRecente = false, DesligamentoAntigo = false;
    // Only the first entry of type 01 and the first of type 02 are kept. The marks are separate
    // from the VOLKs because an entry with a blank VOLK still counts as present.
    bool PossuiChd01 = false, PossuiChd02 = false;
    QString VolkChd01, VolkChd02;
    // Estado sets 20 or 4 according to the classes of service 100. Left at 0, Tipo05 writes
    // neither 0273 nor 0340.
    int CargaMinimaServico100 = 0;
    int Horas = 0; // cg_horaamb, as the first part may have left it
    // Partial hour totals that one method leaves for a later one. TiposEsfPrimeiroBloco fills the
    // first two, OutrasEquipes the last, and CargaMembro comes from TiposEsfPrimeiroBloco or
    // SaudeBucal. A method that is not run for the team type leaves its total at 0.
    int CargaChd01 = 0, CargaSemEquipe = 0, CargaMembro = 0, CargaOutrosEstab = 0;
    // Establishment id and area of the other teams, joined without a separator. OutrasEquipes
    // searches this text for the team that the member declares.
    QString ChavesOutrasEquipes;
    bool MembroAlocadoGrupo = false;
};

struct TRegraMembro {
    // The object holds references and owns none of the context, team, member or state. What the
    // rules write through them outlives the pass over this member.
    TContextoEstab &c;
    TEquipe &equipe;
    TProfEquipe &membro;
    TEstadoEquipe &estado;
    // Refers to the Composicao inside estado, so both names reach the same team totals. Some
    // vacancy markers and hour sums live here and others directly in estado, and the rules below
    // write to both.
    TAcumuladosEquipe &a;
    TMembroRegras m;
    // Trimmed copies taken once, when the object is built. prefixo is the first four characters of
    // cbo, so the lists given to Prefixo hold four-character codes while those given to Cbo hold
    // whole occupations.
    QString tipo, cbo, prefixo;

    bool Tipo(const char *lista) const { return OcorreEm(tipo, lista); }
    bool Cbo(const char *lista) const { return OcorreEm(cbo, lista); }
    bool Prefixo(const char *lista) const { return OcorreEm(prefixo, lista); }

    QString Identificacao() const { return equipe.nm_referencia.trimmed() + QLatin1Char('-') + membro.nome_prof.trimmed(); }
    void Linha(const char *codigo) { Linha(QStringLiteral("Equipe"), codigo); }
    void Linha(const QString &secao, const char *codigo)
    {
        CriticaEquipe(c, estado, secao, QString::fromLatin1(codigo), Identificacao());
    }
    // A row named after the other establishment that the look-up found.
    void LinhaVolk(const QString &unidadeOutra, const char *codigo)
    {
        // Characters 7 to 13 of the establishment id are its VOLK. An id such as 3303300012345
        // gives a section named VOLK:0012345.
        Linha(QStringLiteral("VOLK:") + unidadeOutra.mid(6, 7), codigo);
    }

    // The five names must match the placeholders of kOutraEquipeMinima and SqlOutrasEquipesHoras.
    // Together they exclude the present membership, so a statement that uses them finds only the
    // professional's other ones.
    TParametrosSql Chave() const
    {
        return {{QStringLiteral("prof_id"), membro.prof_id},
                {QStringLiteral("unidade_id"), c.est.unidade_id},
                {QStringLiteral("cod_mun"), membro.cod_mun},
                {QStringLiteral("seq_equipe"), membro.seq_equipe},
                {QStringLiteral("cod_area"), membro.cod_area}};
    }

    void Executa();
    void Estado();
    void Tipo47();
    void Tipos12a15e39();
    void Tipos08e09(bool tipo09);
    void Tipo49();
    void Tipos50a54();
    void Tipo48();
    void Tipos40a42();
    void TiposNasf();
    void Tipo05();
    void CpfsSaudeBucal();
    void TiposEacs();
    void TiposEsfPrimeiroBloco();
    void TiposEsfSegundoBloco();
    void AtendimentosComplementares();
    void SaudeBucal();
    void OutrasEquipes();
};

// One query object serves every look-up here, Existe and PrimeiroValor included. A loop over its
// rows must finish and close it before any helper that goes to the database is called.
db::Query &Consulta()
{
    return dmConsultas->qryConsulta1;
}

// The first row's column, when a row came back.
bool PrimeiroValor(const QString &sql, const TParametrosSql &parametros, const QString &coluna, QString &valor,
                   const QString &passo)
{
    db::Query &q = Consulta();
    AbreConsultaRegra(q, sql, parametros, QString(), passo);
    const bool achou = !q.eof();
    // valor is emptied when no row comes back, so a value left from an earlier call cannot
    // survive. The returned flag tells a missing row from a row whose column is blank.
    valor = achou ? q.asString(coluna).trimmed() : QString();
    q.close();
    return achou;
}

bool Existe(const QString &sql, const TParametrosSql &parametros, const QString &passo)
{
    return ExisteRegistroRegra(Consulta(), sql, parametros, QString(), passo);
}

// Other active minimum-team membership of the professional: a row of
// another establishment or another team.
const char *const kOutraEquipeMinima =
    "select a.unidade_id from lprax038 a join lprax037 b "
    "on b.cod_area = a.cod_area and b.cod_mun = a.cod_mun and b.seq_equipe = a.seq_equipe "
    "where a.prof_id = :prof_id and a.fl_equipeminima = '1' and a.dt_desligamento is null "
    "and (a.unidade_id <> :unidade_id or a.cod_mun <> :cod_mun or a.seq_equipe <> :seq_equipe "
    "or a.cod_area <> :cod_area)";

// The professional's other memberships with the hours of their links.
QString SqlOutrasEquipesHoras(bool somenteMinima)
{
    // The inner join to the links leaves out a membership that has no link of the same occupation
    // in its establishment. The placeholders are those that Chave fills. With somenteMinima false
    // the caller must test fl_equipeminima itself, which is why the column is selected.
    return QStringLiteral("select c.cghoraoutr, c.cg_horaamb, c.cghorahosp, a.unidade_id, a.cod_area, "
                          "a.fl_equipeminima, b.tp_equipe from lprax038 a join lprax037 b "
                          "on b.cod_area = a.cod_area and b.cod_mun = a.cod_mun and b.seq_equipe = a.seq_equipe "
                          "join lprax021 c on c.cod_cbo = a.cod_cbo and c.unidade_id = a.unidade_id "
                          "and c.prof_id = a.prof_id "
                          "where a.prof_id = :prof_id and a.dt_desligamento is null ")
        + (somenteMinima ? QStringLiteral("and a.fl_equipeminima = '1' ") : QString())
        + QStringLiteral("and (a.unidade_id <> :unidade_id or a.cod_mun <> :cod_mun or a.seq_equipe <> :seq_equipe "
                         "or a.cod_area <> :cod_area)");
}

int SomaHoras(const db::Query &q)
{
    // Adds the three kinds of hours of the current row. The query must be standing on a row and
    // must have selected the three columns under these names.
    return Quantidade(q.asString(QStringLiteral("cghoraoutr"))) + Quantidade(q.asString(QStringLiteral("cg_horaamb")))
        + Quantidade(q.asString(QStringLiteral("cghorahosp")));
}

} // namespace

void RegrasMembroSegundaParte(TContextoEstab &c, TEquipe &equipe, TProfEquipe &membro, TEstadoEquipe &estado)
{
    // Members outside the minimum team are the first part's alone.
    if (membro.fl_equipeminima != QLatin1String("1"))
        return;
    // Aggregate initialisation: the values follow the order in which the fields are declared, and
    // the empty braces give m its defaults. Moving a field of TRegraMembro means moving its value
    // here too.
    TRegraMembro regra{c, equipe, membro, estado, estado.Composicao, {}, equipe.tp_equipe.trimmed(),
                       membro.cod_cbo.trimmed(), membro.cod_cbo.trimmed().left(4)};
    regra.Executa();
}

namespace {

void TRegraMembro::Estado()
{
    // Read now and not earlier, so that a change the first part made to the member's outpatient
    // hours is what all the rules below see.
    m.Horas = Quantidade(membro.cg_horaamb);
    const QString desligamento = membro.dt_desligamento.trimmed();
    if (!desligamento.isEmpty()) {
        const QDate data = parseDate(desligamento);
        // A blank date means the member is still in the team and skips this block, while a date
        // that cannot be read goes to FalhaVerificacao with the professional's id.
        if (!data.isValid())
            FalhaVerificacao(QStringLiteral("data de desligamento do profissional ") + membro.prof_id);
        // Teams of types 50 to 54 keep a member who left for three months.
        const QDate inicio = QDate::currentDate().addMonths(Tipo("50-51-52-53-54") ? -3 : -2);
        // The limit day itself still counts as recent. On 15 June the limit is 15 April for most
        // types, so leaving on 15 April is recent and on 14 April old; for types 50 to 54 the
        // limit is 15 March. A date in the future is recent as well.
        m.DesligamentoRecente = data >= inicio;
        m.DesligamentoAntigo = !m.DesligamentoRecente;
    }
    // Entries after the first of each type are passed over, so the order of the list decides which
    // VOLK the differentiated-hours rules use.
    for (const TVolkCHDiferenciada &ch : std::as_const(membro.CHDiferenciadas)) {
        const QString tipoCh = ch.tp_chdifer.trimmed();
        if (tipoCh == QLatin1String("01") && !m.PossuiChd01) {
            m.PossuiChd01 = true;
            m.VolkChd01 = ch.volk_chdifer.trimmed();
        } else if (tipoCh == QLatin1String("02") && !m.PossuiChd02) {
            m.PossuiChd02 = true;
            m.VolkChd02 = ch.volk_chdifer.trimmed();
        }
    }
    // Classes 003 and 004 are tested first, so an establishment that has both groups of classes
    // requires 20 hours and not 4.
    if (c.f.PossuiServ100_003_004)
        m.CargaMinimaServico100 = 20;
    else if (c.f.PossuiServ100_001_002)
        m.CargaMinimaServico100 = 4;
}

void TRegraMembro::Executa()
{
    // Must come first: every block below depends on the hours, the leaving marks and the
    // differentiated hours that it sets.
    Estado();
    // The blocks are not alternatives. A member of a type 02 team, for instance, can pass through
    // both ESF blocks, AtendimentosComplementares, SaudeBucal and OutrasEquipes, and the later
    // ones read totals the earlier ones left in m. Keep the order when adding a type.
    if (tipo == QLatin1String("47"))
        Tipo47();
    if (Tipo("12-13-14-15-39"))
        Tipos12a15e39();
    if (tipo == QLatin1String("08"))
        Tipos08e09(false);
    if (tipo == QLatin1String("49"))
        Tipo49();
    if (Tipo("50-51-52-53-54"))
        Tipos50a54();
    if (tipo == QLatin1String("09"))
        Tipos08e09(true);
    if (tipo == QLatin1String("48"))
        Tipo48();
    if (Tipo("40-41-42"))
        Tipos40a42();
    if (Tipo("06-07-45"))
        TiposNasf();
    if (tipo == QLatin1String("05"))
        Tipo05();
    if (Tipo("03-11-15-26-29-32-35-38-39-44"))
        CpfsSaudeBucal();
    if (Tipo("04-10-11"))
        TiposEacs();
    if (Tipo("01-02-03")) {
        TiposEsfPrimeiroBloco();
        // The second block tests the hours that the first one gathered, so it cannot run alone. A
        // member who declares another team skips it; for types 02 and 03 his total is tested in
        // OutrasEquipes, which adds the hours of the other establishments.
        if (membro.volk_outraequipe.trimmed().isEmpty() && !m.DesligamentoRecente)
            TiposEsfSegundoBloco();
    }
    if (Tipo("02-03-01-10-11") && !m.DesligamentoRecente)
        AtendimentosComplementares();
    // Has to precede OutrasEquipes, which takes the member's own hours from the CargaMembro set
    // here. It also runs for a recent leaver, who therefore still fills the dental vacancies.
    if (Tipo("02-03-10-11"))
        SaudeBucal();
    if (Tipo("02-03-10-11-43-44") && !m.DesligamentoRecente)
        OutrasEquipes();
}

// The professional's summed hours of his active minimum-team links, outpatient
// or other.
int HorasEquipesMinimas(const TRegraMembro &r, bool outras)
{
    // A column name cannot be bound as a parameter, so it is chosen from two literals. The present
    // team is not excluded from the sum: 40 hours here and 24 in another minimum team give 64.
    // Establishments with a deactivation reason are left out.
    const QString coluna = outras ? QStringLiteral("cghoraoutr") : QStringLiteral("cg_horaamb");
    const QString sql = QStringLiteral("select sum(c.") + coluna
        + QStringLiteral(") as totalamb from lprax038 a, lprax004 b, lprax021 c "
                         "where a.prof_id = :prof_id and c.unidade_id = b.unidade_id and b.cd_motivo_desab = '' "
                         "and a.dt_desligamento is null and a.fl_equipeminima = '1' "
                         "and c.cod_cbo = a.cod_cbo and c.tp_wux_nao_wux = a.tp_wux_nao_wux "
                         "and c.ind_vinc = a.ind_vinc and c.unidade_id = a.unidade_id and c.prof_id = a.prof_id");
    QString total;
    PrimeiroValor(sql, {{QStringLiteral("prof_id"), r.membro.prof_id}}, QStringLiteral("totalamb"), total,
                  QStringLiteral("horas das equipes mínimas do profissional"));
    return Quantidade(total);
}

// The professional is in a team of the national base other than this one.
// The national base keeps shorter team sequences than the registry: the
// sequence is compared at the registry's width, so that a longer one is
// simply another team instead of a statement that cannot run.
bool EquipeBaseNacional(const TRegraMembro &r)
{
    // The negation covers the three columns together, so a row that differs in just one of them,
    // such as the sequence, is already another team. The CPF is cut from characters 6 to 16 of
    // prof_id.
    return Existe(QStringLiteral("select 1 from lprax048 where cpf_prof = :cpf_prof "
                                 "and not (cod_mun = :cod_mun and cod_area = :cod_area "
                                 "and cast(seq_equipe as varchar(8)) = :seq_equipe)"),
                  {{QStringLiteral("cpf_prof"), r.membro.prof_id.mid(5, 11)},
                   {QStringLiteral("cod_mun"), r.membro.cod_mun},
                   {QStringLiteral("cod_area"), r.membro.cod_area},
                   {QStringLiteral("seq_equipe"), r.membro.seq_equipe}},
                  QStringLiteral("equipes da base nacional (lprax048)"));
}

// The establishment of the professional's other active minimum-team
// membership; empty when he has none.
bool OutraEquipeMinima(const TRegraMembro &r, QString &unidadeOutra)
{
    // The statement has no ordering, so with several other memberships the establishment returned
    // may be any of them. The callers write one row for the member, however many memberships there
    // are.
    return PrimeiroValor(QString::fromLatin1(kOutraEquipeMinima), r.Chave(), QStringLiteral("unidade_id"),
                         unidadeOutra, QStringLiteral("outras equipes mínimas do profissional"));
}

bool CboSaude(const QString &cbo)
{
    QString tipo;
    PrimeiroValor(QStringLiteral("select tp_cbo_saude from nprax026 where cod_cbo = :cod_cbo"),
                  {{QStringLiteral("cod_cbo"), cbo}}, QStringLiteral("tp_cbo_saude"), tipo,
                  QStringLiteral("ocupações de saúde (nprax026)"));
    // An occupation absent from the table leaves tipo empty and so counts as not being a health
    // occupation.
    return tipo == QLatin1String("S");
}

void TRegraMembro::Tipo47()
{
    QString escolaridade;
    PrimeiroValor(QStringLiteral("select codescolar from lprax018 where prof_id = :prof_id"),
                  {{QStringLiteral("prof_id"), membro.prof_id}}, QStringLiteral("codescolar"), escolaridade,
                  QStringLiteral("escolaridade do profissional (lprax018)"));
    // The marker is only raised here, never lowered, so one member with a listed schooling is
    // enough for the whole team, whatever the order of the members.
    if (OcorreEm(escolaridade, "08d09d10d11"))
        a.PossuiEscolaridadeSuperior = true;
}

void TRegraMembro::Tipos12a15e39()
{
    // Nothing in this method looks at the leaving date: a member who has left still clears the
    // vacancy markers and adds his hours to the sums.
    if (cbo == QLatin1String("5152A1") && m.Horas != 32)
        Linha("0788");
    if (EquipeBaseNacional(*this))
        Linha("0633");
    QString outra;
    if (OutraEquipeMinima(*this, outra))
        LinhaVolk(outra, "0632");

    // The vacancy marker is cleared by the first doctor and stays cleared, while the hours keep
    // adding up. Two doctors of 20 hours leave no vacancy and a sum of 40.
    if (Cbo("225142-225130-225170")) {
        a.FaltaMedicoSf = false;
        estado.CargaMedicos += m.Horas;
    }
    if (Cbo("223565-223505")) {
        estado.FaltaEnfermeiro = false;
        estado.CargaEnfermeiros += m.Horas;
    }
    if (Cbo("322250-322245")) {
        estado.FaltaTecAuxEnfermagem = false;
        // Both occupations clear the same vacancy, but the hours are kept apart: 322250 goes to
        // the auxiliaries' sum and 322245 to the technicians'.
        if (cbo == QLatin1String("322250"))
            a.CargaAuxEnfermagem += m.Horas;
        else
            a.CargaTecEnfermagem += m.Horas;
    }
    if (cbo == QLatin1String("515105")) {
        estado.FaltaAcs = false;
        // Both fewer and more than 40 hours give the row.
        if (m.Horas != 40)
            Linha("0625");
    }
    if (Tipo("13-15-39")) {
        if (Cbo("223293-223208")) {
            a.FaltaDentista = false;
            estado.CargaDentistas += m.Horas;
        }
        // The technicians' codes are in this list too, so a technician also fills the auxiliary
        // vacancy. His 40 hours enter both CargaAuxSaudeBucal and CargaTecSaudeBucal, and adding
        // the two sums would count him twice; a member with 322430 enters only the first.
        if (Cbo("322430-322415-322425-322405")) {
            a.FaltaAuxSaudeBucal = false;
            a.CargaAuxSaudeBucal += m.Horas;
        }
        if (Cbo("322425-322405")) {
            estado.FaltaTecSaudeBucal = false;
            a.CargaTecSaudeBucal += m.Horas;
        }
    }
}

void TRegraMembro::Tipos08e09(bool tipo09)
{
    if (m.DesligamentoAntigo)
        Linha("0245");
    // Type 09 accepts everything type 08 does, plus 5152A1 and 515220.
    const char *lista = tipo09 ? "322230-322205-515125-515130-322415-322405-312210-5152A1-515220"
                               : "322230-322205-515125-515130-322415-322405-312210";
    // 223570 begins with 2235 and would pass by its prefix, so it is ruled out by name. It is in
    // neither list, so the second half does not bring it back.
    const bool conta = (Prefixo("2251-2252-2253-2235-2231-2232") && cbo != QLatin1String("223570")) || Cbo(lista);
    // Gathers distinct occupations, not members: two members with 225142 and one with 223505 leave
    // two entries.
    if (conta && !a.ListaCbosEquipe.contains(cbo))
        a.ListaCbosEquipe += cbo;
}

void TRegraMembro::Tipo49()
{
    if (cbo == QLatin1String("251605"))
        a.FaltaAssistenteSocialEap = false;
    if (prefixo == QLatin1String("2235"))
        a.FaltaEnfermeiroEap = false;
    if (prefixo == QLatin1String("2251"))
        a.FaltaMedicoEap = false;
    if (prefixo == QLatin1String("2515"))
        a.FaltaPsicologoEap = false;

    // Decides which hours count for this member: outpatient hours for a health occupation, the
    // other hours for the rest. The 60-hour ceiling and the 30-hour minimum below must use the
    // same choice.
    const bool saude = CboSaude(cbo);
    if (m.DesligamentoAntigo)
        Linha("0245");
    if (HorasEquipesMinimas(*this, !saude) > 60)
        Linha("1001");
    // A member outside the health occupations with 10 outpatient and 30 other hours is measured by
    // the 30 and gets no 1071. Exactly 30 passes.
    const int proprias = saude ? m.Horas : Quantidade(membro.cghoraoutr);
    if (proprias < 30)
        Linha("1071");

    // One marker stands for all these occupations, so a single member from any of them clears it.
    if (Prefixo("2410-2234-2033-2035") || Cbo("239415-251120-223905-251105"))
        a.FaltaProfAuxiliarEap = false;
}

void TRegraMembro::Tipos50a54()
{
    if (m.DesligamentoAntigo)
        Linha("0245");
    // The minimum itself passes: 6 hours are enough in types 50 and 51, and 10 in types 52 to 54.
    if (Tipo("50-51") && m.Horas < 6)
        Linha("1093");
    if (Tipo("52-53-54") && m.Horas < 10)
        Linha("1094");

    // These three counts are taken for all five types, unlike the psychologist and social worker
    // vacancies further down, which leave type 50 out.
    if (prefixo == QLatin1String("2235"))
        ++a.QtdEnfermeirosEabp;
    if (prefixo == QLatin1String("2515"))
        ++a.QtdPsicologosEabp;
    if (cbo == QLatin1String("251605"))
        ++a.QtdAssistentesSociaisEabp;

    // Each member fills at most one group slot, the slots tried from the
    // third down; a slot that is filled takes no second member. A slot the
    // type does not require counts as filled.
    const bool tipo5354 = Tipo("53-54");
    // The two sets differ by prefix 2237 alone, which type 51 does not accept. 223905 is compared
    // as a whole occupation because the rest of its prefix does not qualify.
    const bool grupo223 = cbo == QLatin1String("223905") || Prefixo("2236-2237-2234");
    const bool grupo226 = cbo == QLatin1String("223905") || Prefixo("2236-2234");
    // A slot opens only when the one before it is filled. In a type 53 team with all slots open,
    // the first member of the group finds slots 3 and 2 closed and takes slot 1, the second takes
    // slot 2 and the third slot 3; a fourth takes none. Testing from the last slot down keeps the
    // slot a member has just filled from opening the next one for him.
    if (!tipo5354) {
        a.FaltaGrupo3 = false;
    } else if (!m.MembroAlocadoGrupo && a.FaltaGrupo3 && !a.FaltaGrupo2 && grupo223) {
        a.FaltaGrupo3 = false;
        a.CargaGrupo3 += m.Horas;
        m.MembroAlocadoGrupo = true;
    }
    if (!tipo5354) {
        a.FaltaGrupo2 = false;
    } else if (!m.MembroAlocadoGrupo && a.FaltaGrupo2 && !a.FaltaGrupo1 && grupo223) {
        a.FaltaGrupo2 = false;
        a.CargaGrupo2 += m.Horas;
        m.MembroAlocadoGrupo = true;
    }
    // Type 51 has a second slot of its own, with its own marker and hours, because it accepts a
    // narrower set of occupations. It too waits for the first slot.
    if (tipo != QLatin1String("51")) {
        a.FaltaGrupo2Tipo51 = false;
    } else if (!m.MembroAlocadoGrupo && a.FaltaGrupo2Tipo51 && !a.FaltaGrupo1 && grupo226) {
        a.FaltaGrupo2Tipo51 = false;
        a.CargaGrupo2Tipo51 += m.Horas;
        m.MembroAlocadoGrupo = true;
    }
    // The first slot is required in types 51 to 54, so it is the only one type 52 needs and type
    // 50 needs none. Its test comes last because filling it opens the second slot.
    if (!Tipo("51-52-53-54")) {
        a.FaltaGrupo1 = false;
    } else if (!m.MembroAlocadoGrupo && a.FaltaGrupo1 && (tipo == QLatin1String("51") ? grupo226 : grupo223)) {
        a.FaltaGrupo1 = false;
        a.CargaGrupo1 += m.Horas;
        m.MembroAlocadoGrupo = true;
    }

    // Separate from the group slots: prefixes 2235, 2251, 3222, 2232 and 3224 appear in neither
    // group set, so no member is counted in a slot and here as well.
    if (prefixo == QLatin1String("2235")) {
        a.FaltaEnfermeiroEabp = false;
        estado.CargaEnfermeiros += m.Horas;
    }
    if (prefixo == QLatin1String("2251")) {
        estado.CargaMedicos += m.Horas;
        a.FaltaMedicoEabp = false;
        ++a.QtdMedicosEabp;
    }
    // Auxiliaries and technicians of prefix 3222 are not told apart for these types, and all their
    // hours go to CargaAuxEnfermagem. The dental assistants of prefix 3224 are likewise summed
    // together below.
    if (prefixo == QLatin1String("3222")) {
        a.FaltaTecAuxEnfermagemEabp = false;
        a.CargaAuxEnfermagem += m.Horas;
    }
    if (prefixo == QLatin1String("2232")) {
        a.FaltaDentistaEabp = false;
        estado.CargaDentistas += m.Horas;
    }
    if (prefixo == QLatin1String("3224")) {
        a.FaltaAuxSaudeBucal = false;
        a.CargaAuxSaudeBucal += m.Horas;
    }
    if (Tipo("51-52-53-54")) {
        if (prefixo == QLatin1String("2515")) {
            a.FaltaPsicologoEabp = false;
            a.CargaPsicologos += m.Horas;
        }
        if (cbo == QLatin1String("251605")) {
            a.FaltaAssistenteSocialEabp = false;
            a.CargaAssistentesSociais += m.Horas;
        }
    }
    // Only outpatient hours count towards this ceiling, added over the professional's active
    // minimum teams and not just this one. Exactly 60 passes.
    if (HorasEquipesMinimas(*this, false) > 60)
        Linha("1001");
}

void TRegraMembro::Tipo48()
{
    if (m.DesligamentoAntigo)
        Linha("0245");
    // Outpatient and other hours count together, hospital hours do not: 6 and 4 reach the minimum
    // of 10.
    if (m.Horas + Quantidade(membro.cghoraoutr) < 10)
        Linha("1075");
    if (HorasEquipesMinimas(*this, false) > 60)
        Linha("1001");
    // Each member who gets here is counted, and the health count is a subset of this one, so it
    // can never exceed it.
    ++a.QtdMembrosEese;
    if (CboSaude(cbo))
        ++a.QtdProfSaudeEese;
}

void TRegraMembro::Tipos40a42()
{
    if (m.Horas < 30 && !m.DesligamentoRecente)
        Linha("0842");
    const bool medico42 = tipo == QLatin1String("42") && prefixo == QLatin1String("2251");
    // A doctor of type 42 with fewer than 30 hours gets 1036 besides the 0842 above. The marker is
    // set even when he has recently left.
    if (medico42) {
        a.PossuiMedicoEcrTipo42 = true;
        if (m.Horas < 30 && !m.DesligamentoRecente)
            Linha("1036");
    }
    if (m.DesligamentoAntigo)
        Linha("0245");
    QString outra;
    // The leaving mark is tested first, so no look-up is made for a recent leaver.
    if (!m.DesligamentoRecente && OutraEquipeMinima(*this, outra))
        LinhaVolk(outra, "0182");
    // Members without a micro-area are left out before the look-up, otherwise two blank ones could
    // be taken for a shared area. The statement compares professionals, so the member's own row
    // does not match.
    if (!membro.microarea.trimmed().isEmpty()
        && Existe(QStringLiteral("select 1 from lprax038 where cod_mun = :cod_mun and cod_area = :cod_area "
                                 "and seq_equipe = :seq_equipe and microarea = :microarea and prof_id <> :prof_id"),
                  {{QStringLiteral("cod_mun"), membro.cod_mun},
                   {QStringLiteral("cod_area"), membro.cod_area},
                   {QStringLiteral("seq_equipe"), membro.seq_equipe},
                   {QStringLiteral("microarea"), membro.microarea},
                   {QStringLiteral("prof_id"), membro.prof_id}},
                  QStringLiteral("microáreas da equipe (lprax038)")))
        Linha("0828");

    // The counts take every member, whatever his leaving date.
    struct TContaEcr {
        // A four-character code is compared with the occupation's prefix, anything longer is taken
        // as a list of whole occupations. The length alone decides, so an entry cannot mix the two
        // forms.
        const char *cbo;
        bool grupo1;
        // A pointer to the counter's field, so that one loop can raise a different count of the
        // team for each entry.
        int TAcumuladosEquipe::*qtd;
    };
    static const TContaEcr contas[] = {
        {"223505", true, &TAcumuladosEquipe::QtdEnfermeirosEcr},
        {"2515", true, &TAcumuladosEquipe::QtdPsicologosEcr},
        {"251605", true, &TAcumuladosEquipe::QtdAssistentesSociaisEcr},
        {"223905", true, &TAcumuladosEquipe::QtdTerapeutasOcupEcr},
        {"515310", false, &TAcumuladosEquipe::QtdAgentesSociaisEcr},
        {"322205-322230", false, &TAcumuladosEquipe::QtdTecAuxEnfermagemEcr},
        {"322405", false, &TAcumuladosEquipe::QtdTecSaudeBucalEcr},
        {"223208", false, &TAcumuladosEquipe::QtdDentistasEcr},
        {"2241E1", false, &TAcumuladosEquipe::QtdProfEducFisicaEcr},
        {"515305", false, &TAcumuladosEquipe::QtdEducadoresSociaisEcr},
    };
    for (const TContaEcr &conta : contas) {
        const QString codigo = QString::fromLatin1(conta.cbo);
        // For occupation 251510 the entry 2515 matches by prefix, adding one to QtdGrupo1Ecr and
        // one to QtdPsicologosEcr. The entry 322205-322230 has 13 characters and is searched as a
        // list.
        const bool ocupacao = codigo.size() == 4 ? prefixo == codigo : Cbo(conta.cbo);
        if (!ocupacao)
            continue;
        // The loop does not stop at a match. The table must therefore keep its entries from
        // overlapping, or one member would be counted twice in the groups.
        ++(conta.grupo1 ? a.QtdGrupo1Ecr : a.QtdGrupo2Ecr);
        ++(a.*conta.qtd);
    }
}

void TRegraMembro::TiposNasf()
{
    // Prefixes 2628 and 3761 and the occupations 226305 and 226310 are accepted only when the team
    // has entries in VinculosNASF_Acad_Saude; otherwise they give 0949 like any occupation outside
    // the list.
    const bool academia = !equipe.VinculosNASF_Acad_Saude.isEmpty()
        && (Prefixo("2628-3761") || Cbo("226305-226310"));
    if (!Cbo("251605-251510-223405-223810-223710-223605-223905-515305-225105-2241E1-225250-225195-225124-225133-"
             "225180-225125-225140-223305-1312C1")
        && !academia)
        Linha("0949");
    if (m.DesligamentoAntigo)
        Linha("0245");
    // The national base is consulted only for a member with 40 hours or more who has not recently
    // left.
    if (m.Horas >= 40 && !m.DesligamentoRecente && EquipeBaseNacional(*this))
        Linha("0551");
    if (m.Horas < 20 && !m.DesligamentoRecente)
        Linha("0770");
    if (Prefixo("2231-2251-2252-2233-2253") && !m.DesligamentoRecente) {
        db::Query &q = Consulta();
        AbreConsultaRegra(q,
                          QStringLiteral("select c.cg_horaamb from lprax038 a join lprax037 b "
                                         "on b.cod_area = a.cod_area and b.cod_mun = a.cod_mun "
                                         "and b.seq_equipe = a.seq_equipe "
                                         "join lprax021 c on c.cod_cbo = a.cod_cbo and c.unidade_id = a.unidade_id "
                                         "and c.prof_id = a.prof_id "
                                         "where a.prof_id = :prof_id and a.dt_desligamento is null "
                                         "and a.fl_equipeminima = '1' and b.tp_equipe in ('06', '07', '45')"),
                          {{QStringLiteral("prof_id"), membro.prof_id}}, QString(),
                          QStringLiteral("equipes de apoio do médico"));
        // The present team is among the rows. Up to two rows raise nothing; with three, 20, 10 and
        // 10 hours make 40 and pass, while three of 20 make 60 and give 0772.
        int linhas = 0, horas = 0;
        for (; !q.eof(); q.next()) {
            ++linhas;
            horas += Quantidade(q.asString(QStringLiteral("cg_horaamb")));
        }
        q.close();
        if (linhas > 2 && horas != 40)
            Linha("0772");
    }

    // One entry is kept for each occupation, with the hours as text: two members of the same
    // occupation with 20 hours leave a single entry of 40. The return ends the method, so a rule
    // added after this loop would be skipped for an occupation already listed.
    for (TprofNasf &entrada : estado.ProfNasf) {
        if (entrada.cbo == cbo) {
            entrada.horas = QString::number(Quantidade(entrada.horas) + m.Horas);
            return;
        }
    }
    estado.ProfNasf.append(TprofNasf{cbo, QString::number(m.Horas)});
}

void TRegraMembro::Tipo05()
{
    const int horasVinculo = Quantidade(membro.cghoraoutr) + m.Horas + Quantidade(membro.cghorahosp);
    // A professional in exactly two prison teams of the establishment with
    // 40 hours in all is exempt from the minimum of the service.
    bool isento = false;
    // The exemption matters only against the 20-hour minimum, so the look-ups are made only when
    // classes 003 or 004 are present. The limit given to ContaAte has to stay above 2, or two
    // teams could not be told from more.
    if (c.f.PossuiServ100_003_004) {
        db::Query &q = Consulta();
        AbreConsultaRegra(q,
                          ContaAte(QStringLiteral("from lprax037 a join lprax038 b "
                                                  "on b.cod_mun = a.cod_mun and b.seq_equipe = a.seq_equipe "
                                                  "where a.tp_equipe = '05' and a.unidade_id = :unidade_id "
                                                  "and b.prof_id = :prof_id"),
                                   3),
                          {{QStringLiteral("unidade_id"), equipe.unidade_id}, {QStringLiteral("prof_id"), membro.prof_id}},
                          QString(), QStringLiteral("equipes prisionais do profissional"));
        const int equipes = q.eof() ? 0 : q.asInt(0);
        // Closed here because the next statement runs on the same query object.
        q.close();
        if (equipes == 2) {
            AbreConsultaRegra(q,
                              QStringLiteral("select cghoraoutr, cg_horaamb, cghorahosp from lprax021 "
                                             "where prof_id = :prof_id and unidade_id = :unidade_id"),
                              {{QStringLiteral("prof_id"), membro.prof_id},
                               {QStringLiteral("unidade_id"), equipe.unidade_id}},
                              QString(), QStringLiteral("vínculos do profissional prisional (lprax021)"));
            isento = !q.eof() && SomaHoras(q) == 40;
            q.close();
        }
    }

    if (m.DesligamentoAntigo)
        Linha("0245");
    // The look-up comes last so that it runs only when the class, the occupation and the leaving
    // date all call for it. It goes by professional alone, so a type 01 entry held through another
    // membership also satisfies the rule.
    if (c.f.PossuiServ100_001_002 && Cbo("223293-322430-223565-322250-322245-225142-322425")
        && !m.DesligamentoRecente
        && !Existe(QStringLiteral("select 1 from lprax043 where prof_id = :prof_id and tp_chdifer = '01'"),
                   {{QStringLiteral("prof_id"), membro.prof_id}},
                   QStringLiteral("cargas horárias diferenciadas (lprax043)")))
        Linha("0322");
    // All three kinds of hours count: with a minimum of 20, 12 outpatient and 6 hospital hours
    // make 18 and give 0273, unless the member is exempt. With a minimum of 4, the same shortfall
    // gives 0340.
    if (!m.DesligamentoRecente && horasVinculo < m.CargaMinimaServico100 && !isento) {
        if (m.CargaMinimaServico100 == 20)
            Linha("0273");
        if (m.CargaMinimaServico100 == 4)
            Linha("0340");
    }

    // Each marker has one occupation list for classes 001 and 002 and another for 003 and 004,
    // since the classes do not accept the same occupations.
    struct TMarcadorEpen {
        bool TAcumuladosEquipe::*falta;
        const char *cbos001002, *cbos003004;
    };
    static const TMarcadorEpen marcadores[] = {
        {&TAcumuladosEquipe::FaltaEnfermeiroEpen, "223505-223565", "223505"},
        {&TAcumuladosEquipe::FaltaAssistenteSocialEpen, "251605", "251605"},
        {&TAcumuladosEquipe::FaltaMedicoEpen, "225125-225142-225133-225250-225250-223156-223156-225250",
         "225125-225133-225250-225250-225139-225139-225250"},
        {&TAcumuladosEquipe::FaltaDentistaEpen, "223208-223293", "223208"},
        {&TAcumuladosEquipe::FaltaPsicologoEpen, "251510", "251510"},
        {&TAcumuladosEquipe::FaltaTecAuxEnfermagemEpen, "322230-322250-322205-322245", "322230-322205"},
    };
    // With both groups of classes present, matching either list clears the marker. With neither
    // present, no marker is cleared whatever the occupation.
    for (const TMarcadorEpen &marcador : marcadores) {
        if ((c.f.PossuiServ100_001_002 && Cbo(marcador.cbos001002))
            || (c.f.PossuiServ100_003_004 && Cbo(marcador.cbos003004)))
            a.*marcador.falta = false;
    }
}

void TRegraMembro::CpfsSaudeBucal()
{
    const QString cpf = membro.cpf_prof.trimmed();
    // Gathers people rather than memberships: the same CPF in two dental occupations of the team
    // enters once.
    if (Cbo("322430-322415-322425-322405") && !a.CpfsSaudeBucal.contains(cpf))
        a.CpfsSaudeBucal += cpf;
}

void TRegraMembro::TiposEacs()
{
    // The markers and the count come before the leaving tests, so a member who has left still
    // fills the vacancy.
    if (cbo == QLatin1String("515105"))
        a.FaltaAcsEacs = false;
    if (Cbo("223565-223505")) {
        a.FaltaEnfermeiroEacs = false;
        ++a.QtdEnfermeirosEacs;
    }
    if (m.DesligamentoAntigo)
        Linha("0245");
    // Only a recent leaver stops here. One who left long ago already has 0245 and still goes
    // through the rules on hours and other teams.
    if (m.DesligamentoRecente)
        return;
    const bool acs = cbo == QLatin1String("515105");
    const bool enfermeiro = Cbo("223565-223505");
    // The conditions exclude one another, so a member gets at most one row about hours. A 515105
    // member gets 0265 with 36 hours, 0248 with 44 and nothing with 40; an occupation that is
    // neither agent nor nurse gets 0781 in both of the first cases.
    if (!acs && !enfermeiro && m.Horas != 40)
        Linha("0781");
    if (acs && m.Horas < 40)
        Linha("0265");
    if (enfermeiro && m.Horas < 40)
        Linha("0246");
    if (acs && m.Horas > 40)
        Linha("0248");
    if (enfermeiro && m.Horas > 40)
        Linha("0247");
    QString outra;
    if (OutraEquipeMinima(*this, outra))
        LinhaVolk(outra, "0182");
}

void TRegraMembro::TiposEsfPrimeiroBloco()
{
    if (!m.DesligamentoRecente && !m.VolkChd01.isEmpty()) {
        if (!Existe(QStringLiteral("select 1 from lprax004 a join lprax032 b on b.unidade_id = a.unidade_id "
                                   "where a.volk = :volk and b.codservico = '100' and b.cod_class in ('001', '002')"),
                    {{QStringLiteral("volk"), m.VolkChd01}},
                    QStringLiteral("serviço 100 do estabelecimento da carga diferenciada")))
            Linha("0317");
        // Starts from the five values that identify this membership and adds the VOLK, so the
        // statement looks for another membership of his in the establishment of the differentiated
        // hours.
        TParametrosSql p = Chave();
        p.append({QStringLiteral("volk"), m.VolkChd01});
        QString horas;
        const bool achou = PrimeiroValor(
            QStringLiteral("select c.cg_horaamb from lprax038 a join lprax004 b on b.unidade_id = a.unidade_id "
                           "join lprax021 c on c.cod_cbo = a.cod_cbo and c.unidade_id = a.unidade_id "
                           "and c.prof_id = a.prof_id and c.ind_vinc = a.ind_vinc "
                           "and c.tp_wux_nao_wux = a.tp_wux_nao_wux "
                           "where b.volk = :volk and a.prof_id = :prof_id "
                           "and (a.unidade_id <> :unidade_id or a.cod_mun <> :cod_mun "
                           "or a.seq_equipe <> :seq_equipe or a.cod_area <> :cod_area)"),
            p, QStringLiteral("cg_horaamb"), horas, QStringLiteral("equipe do estabelecimento da carga diferenciada"));
        // Kept for the second block, which adds these hours to the member's own. The 0318 below
        // depends on achou and not on the hours, so a membership found with blank hours does not
        // give it.
        m.CargaChd01 = Quantidade(horas);
        if (!achou)
            Linha("0318");
    }

    // For types 01 to 03 only the vacancies are cleared; the nurses' and doctors' hours are not
    // added to the team's sums as they are for types 12 to 15 and 39.
    if (Cbo("223565-223505"))
        estado.FaltaEnfermeiro = false;
    if (Cbo("225142-225130-225170"))
        a.FaltaMedicoSf = false;
    if (Cbo("322250-322245"))
        estado.FaltaTecAuxEnfermagem = false;
    if (cbo == QLatin1String("515105"))
        estado.FaltaAcs = false;

    if (m.PossuiChd02) {
        // The professional's links of this occupation outside any team.
        db::Query &q = Consulta();
        AbreConsultaRegra(q,
                          QStringLiteral("select a.unidade_id, a.cghoraoutr, a.cg_horaamb, a.cghorahosp "
                                         "from lprax021 a join lprax004 b on b.unidade_id = a.unidade_id "
                                         "where a.cod_cbo = :cod_cbo and a.prof_id = :prof_id and not exists "
                                         "(select 1 from lprax038 c where c.unidade_id = a.unidade_id "
                                         "and c.prof_id = a.prof_id)"),
                          {{QStringLiteral("cod_cbo"), membro.cod_cbo}, {QStringLiteral("prof_id"), membro.prof_id}},
                          QString(), QStringLiteral("vínculos sem equipe do profissional"));
        // The list sits in the establishment's context and would still hold the links of an
        // earlier member. It must be cleared before this member's are added, or the 0220 rules
        // would accept a VOLK that belongs to someone else.
        c.f.VolksSemEquipe.clear();
        for (; !q.eof(); q.next()) {
            // The entries are whole establishment ids, while the rules that read the list later
            // search it for the member's VOLK.
            c.f.VolksSemEquipe += q.asString(QStringLiteral("unidade_id")).trimmed();
            m.CargaSemEquipe += SomaHoras(q);
        }
        q.close();
        if (!Existe(QStringLiteral("select 1 from lprax051 a join lprax004 b on b.unidade_id = a.unidade_id "
                                   "where b.volk = :volk and a.co_gestao = '7002'"),
                    {{QStringLiteral("volk"), m.VolkChd02}},
                    QStringLiteral("gestão do estabelecimento da carga diferenciada (lprax051)")))
            Linha("0157");
    }
    if (m.DesligamentoAntigo)
        Linha("0245");

    // For teams of this municipality both vacancies are cleared on any member's pass, whatever his
    // occupation.
    if (equipe.cod_mun.trimmed() == QLatin1String("330330")) {
        estado.FaltaEnfermeiro = false;
        estado.FaltaAcs = false;
    }
    // A recent leaver keeps 0 here. For types 02 and 03 SaudeBucal sets the value again
    // afterwards.
    if (!m.DesligamentoRecente)
        m.CargaMembro = m.Horas;
}

void TRegraMembro::TiposEsfSegundoBloco()
{
    const bool semDiferenciada = !m.PossuiChd02 && !m.PossuiChd01;
    // Without differentiated hours, CargaMembro equals these hours by now, so a member with 36
    // gets 0768 here and 0766 further down.
    if (m.Horas != 40 && semDiferenciada)
        Linha("0768");

    db::Query &q = Consulta();
    AbreConsultaRegra(q, SqlOutrasEquipesHoras(true), Chave(), QString(),
                      QStringLiteral("outras equipes mínimas do profissional com as horas"));
    int linhas = 0;
    QString tipoUnica;
    for (; !q.eof(); q.next()) {
        // Only the first type is kept, because it is used just when there is a single row. One
        // other team of type 05 passes, while one of type 05 and one of type 50 make two rows and
        // give 0182.
        if (++linhas == 1)
            tipoUnica = q.asString(QStringLiteral("tp_equipe")).trimmed();
    }
    q.close();
    // One other membership in a prison team or a team of type 50 or 51 is
    // allowed.
    if (linhas > 1 || (linhas == 1 && !OcorreEm(tipoUnica, "05-50-51")))
        Linha("0182");

    if (m.CargaMembro != 40 && semDiferenciada)
        Linha("0766");
    // The hours in the establishment of the differentiated entry complete the 40: 8 there and 32
    // here pass, 8 and 30 do not.
    if (m.PossuiChd01 && m.CargaChd01 + m.CargaMembro != 40)
        Linha("0766");
    // Here the links without a team complete the 40. A member with both kinds of differentiated
    // hours is tested against each total separately, never against the two added together.
    if (m.PossuiChd02 && m.CargaSemEquipe + m.CargaMembro != 40)
        Linha("0039");
    // A correct total is not enough: 10 hours without a team and 30 here make 40 and avoid 0039,
    // but still give 0093.
    if (m.PossuiChd02 && m.CargaSemEquipe > 8)
        Linha("0093");
    if (!m.VolkChd02.isEmpty() && !c.f.VolksSemEquipe.contains(m.VolkChd02))
        Linha("0220");
}

// Adds one complementary establishment of the member to the team's lists.
void AnotaAtendimento(TRegraMembro &r, const QString &volk)
{
    // Both AtendimentosComplementares and OutrasEquipes call this for members of types 02, 03, 10
    // and 11. The two searches make the second call harmless, as what is already listed is not
    // added again.
    if (!r.a.VolksAtendComp.contains(volk))
        r.a.VolksAtendComp.prepend(volk + QLatin1Char('-'));
    // The second list keeps establishment and occupation together: 0012345 with 223293 becomes
    // 0012345223293, so two occupations in the same establishment give two entries there and one
    // in the first list.
    const QString volkCbo = volk + r.cbo;
    if (!r.a.VolksCbosAtendComp.contains(volkCbo))
        r.a.VolksCbosAtendComp += volkCbo + QLatin1Char('-');
}

void TRegraMembro::AtendimentosComplementares()
{
    // Establishment type 22 is accepted for teams of types 02 and 03 only. The text is joined
    // straight to the statement, so it must remain a choice between literals.
    const QString tipos = Tipo("02-03") ? QStringLiteral("('01', '02', '15', '32', '22')")
                                        : QStringLiteral("('01', '02', '15', '32')");
    for (const TVolkAtendCompProf &atendimento : std::as_const(membro.AtendimentosComplementares)) {
        const QString volk = atendimento.volk_atendcomp.trimmed();
        AnotaAtendimento(*this, volk);
        if (!Existe(QStringLiteral("select 1 from lprax004 where volk = :volk and tp_unid_id in ") + tipos,
                    {{QStringLiteral("volk"), volk}},
                    QStringLiteral("estabelecimento de atendimento complementar")))
            Linha("0307");
    }
}

void TRegraMembro::SaudeBucal()
{
    if (Cbo("223293-223208"))
        a.FaltaDentista = false;
    if (Cbo("322430-322415-322425-322405"))
        a.FaltaAuxSaudeBucal = false;
    // A technician clears the auxiliary vacancy in all four types, but the technician vacancy only
    // in types 03 and 11.
    if (Tipo("03-11") && Cbo("322425-322405"))
        estado.FaltaTecSaudeBucal = false;
    // For types 10 and 11 this is the only place that sets the value; without it OutrasEquipes
    // would total their hours as if the member had none here.
    m.CargaMembro = m.Horas;
}

bool CadeiraOdontologica(const QString &volk)
{
    // Equipment that is registered but has no unit in use does not count.
    return Existe(QStringLiteral("select 1 from lprax004 a join lprax020 b on b.unidade_id = a.unidade_id "
                                 "where a.volk = :volk and b.cod_equip = '80' and b.qtde_uso > 0"),
                  {{QStringLiteral("volk"), volk}}, QStringLiteral("equipamento odontológico em uso (lprax020)"));
}

void TRegraMembro::OutrasEquipes()
{
    bool cadeira = false;
    for (const TVolkAtendCompProf &atendimento : std::as_const(membro.AtendimentosComplementares)) {
        const QString volk = atendimento.volk_atendcomp.trimmed();
        AnotaAtendimento(*this, volk);
        // Once a chair is found no further look-up is made, but the loop goes on because each
        // establishment still has to enter the team's lists.
        if (!cadeira)
            cadeira = CadeiraOdontologica(volk);
    }
    // The team's own establishment is tried last, when none of the complementary ones has a chair
    // in use. These look-ups finish before the query is opened again below.
    if (!cadeira)
        cadeira = CadeiraOdontologica(c.est.volk);

    const QString volkOutra = membro.volk_outraequipe.trimmed();
    const QString areaOutra = membro.cod_area_outraequipe.trimmed();
    const bool outra = !volkOutra.isEmpty();
    if (outra) {
        db::Query &q = Consulta();
        AbreConsultaRegra(q, SqlOutrasEquipesHoras(false), Chave(), QString(),
                          QStringLiteral("outras equipes do profissional com as horas"));
        // The two totals follow different conditions. The key is kept only for a minimum-team
        // membership in one of the listed types, while the hours are added for any active
        // membership, provided it is in another establishment.
        for (; !q.eof(); q.next()) {
            const QString unidade = q.asString(QStringLiteral("unidade_id")).trimmed();
            if (OcorreEm(q.asString(QStringLiteral("tp_equipe")).trimmed(), "01-02-03-10-11-43-44")
                && q.asString(QStringLiteral("fl_equipeminima")).trimmed() == QLatin1String("1"))
                m.ChavesOutrasEquipes += unidade + q.asString(QStringLiteral("cod_area")).trimmed();
            if (unidade != c.est.unidade_id)
                m.CargaOutrosEstab += SomaHoras(q);
        }
        q.close();
        a.OutrasEquipes += cbo + volkOutra + areaOutra;
    }

    // Tested for a member with no other team as well, which is why it stands before the return
    // below.
    if (!cadeira)
        Linha("0207");
    if (outra && !equipe.co_volk_uom.trimmed().isEmpty())
        Linha("0843");
    if (!outra)
        return;
    // Only the family-health types built the links without team for this
    // member.
    const int semEquipe = Tipo("02-03") ? m.CargaSemEquipe : 0;
    // The member's hours here and those of his teams in other establishments: 20 and 20 make the
    // 40 that the rules below look for.
    const int soma = m.CargaMembro + m.CargaOutrosEstab;
    const bool semDiferenciada = !m.PossuiChd02 && !m.PossuiChd01;
    // The links without a team complete the total: 8 of them with 20 here and 12 in another
    // establishment make 40.
    if (m.PossuiChd02 && semEquipe + soma != 40)
        Linha("0039");
    if (m.PossuiChd02 && semEquipe > 8)
        Linha("0093");
    struct TLimiteBucal {
        const char *cbo, *abaixo, *acima;
    };
    // Occupation, then the code for a total below 40 and the code for one above. For 223293, 36
    // hours give 0257 and 44 give 0258, while 40 give neither; an occupation outside the table is
    // not tested.
    static const TLimiteBucal limites[] = {
        {"223293", "0257", "0258"}, {"322430", "0259", "0260"}, {"322425", "0261", "0262"}};
    if (semDiferenciada) {
        for (const TLimiteBucal &limite : limites) {
            if (cbo == QLatin1String(limite.cbo) && soma < 40)
                Linha(limite.abaixo);
        }
        for (const TLimiteBucal &limite : limites) {
            if (cbo == QLatin1String(limite.cbo) && soma > 40)
                Linha(limite.acima);
        }
    }
    // With type 01 differentiated hours alone, 223293 keeps the same 40-hour limit but has codes
    // of its own. CargaChd01 is not part of the total tested.
    if (!m.PossuiChd02 && m.PossuiChd01 && cbo == QLatin1String("223293")) {
        if (soma < 40)
            Linha("0329");
        if (soma > 40)
            Linha("0332");
    }
    // Limited to types 02 and 03 because only their first block rebuilds VolksSemEquipe for the
    // member; for the others it could hold an earlier member's links.
    if (Tipo("02-03") && !m.VolkChd02.isEmpty() && !c.f.VolksSemEquipe.contains(m.VolkChd02))
        Linha("0220");
    // The declared VOLK and area must appear together in the gathered keys. Establishment
    // 3303300012345 with area 0001 gives the key 33033000123450001, which contains 00123450001, so
    // that team is recognised; another area gives 0196.
    if (!m.ChavesOutrasEquipes.contains(volkOutra + areaOutra))
        Linha("0196");
}

} // namespace
