/*
 * Produces the warning rows of one establishment by passing a single context through a fixed table
 * of section functions. The first section clears the facts and rows and reads the current
 * competence. The list sections then walk the record's lists, raising row-level warnings as they
 * go and setting flags, totals and code sets in c.f. The later sections judge the establishment
 * from those facts, so a section may only read what an earlier table entry has gathered. Warnings
 * are raised through Adverte or AdverteNome, and the progress helpers advance the bar set by
 * DefineBarraLoopAdvert.
 */
#include "uAdvertenciasEstab.h"

#include "uControleAdvert.h"
#include "uFuncoesConsist.h"
#include "uRegras.h"
#include "uRegrasEstab.h"
#include "uRozoroveBase.h"

#include "FbDatabase.h"
#include "uDmConsultas.h"

#include <QPointer>
#include <QProgressBar>

namespace {

// Held through a QPointer because the window owns the bar: if the widget is destroyed, the pointer
// turns null and the progress helpers skip it instead of touching freed memory.
QPointer<QProgressBar> g_barraLoopAdvert;

// Decides which of the two queries below AdvSecaoCooperativas uses: a row here means the
// cooperative's own record is in the base.
const QString kSqlMesmaCooperativa =
    QStringLiteral("select 1 from lprax004 where volk = :volk");
// Joins on unidade_id so that a cooperative known only by its volk can be searched for links with
// the given occupation.
const QString kSqlVinculoCooperativa =
    QStringLiteral("select 1 from lprax021 a join lprax004 b on b.unidade_id = a.unidade_id "
                   "where b.volk = :volk and a.cod_cbo = :cod_cbo");
const QString kSqlCboCooperativa =
    QStringLiteral("select 1 from lprax062 where cod_cbo = :cod_cbo and volk = :volk");

} // namespace

// The table order is a dependency order. AdvSecaoConfiguracao must stay first because it wipes the
// facts and rows, and a section that reads a field of c.f must stay after the one that fills it.
// For example, "ensino" reads PossuiContrato, which "programas de gestão e contratos" sets.
const QList<TSecaoAdvertencias> &SecoesAdvertenciasEstabelecimento()
{
    // Built once, on the first call, and returned by reference, so callers share the same list and
    // must not expect a fresh copy.
    static const QList<TSecaoAdvertencias> secoes = {
        {"configuração", AdvSecaoConfiguracao},
        {"identificação", AdvSecaoIdentificacao},
        {"programas de gestão e contratos", AdvPassoProgramasContratos},
        {"cooperativas", AdvSecaoCooperativas},
        {"infraestrutura e equipamentos", AdvPassoInfraestruturaEquipamentos},
        {"residências terapêuticas", AdvSecaoResidencias},
        {"leitos, atendimentos e subtipos", AdvPassoLeitosAtendimentosSubtipos},
        {"serviços especializados", AdvSecaoServicosEspecializados},
        {"equipes", AdvSecaoEquipes},
        {"ensino", AdvSecaoEnsino},
        {"habilitações", AdvSecaoHabilitacoes},
        {"regras contratuais", AdvSecaoRegrasContratuais},
        {"histórico de contratos", AdvSecaoHistoricoContratos},
        {"gestão e metas", AdvSecaoGestaoMetas},
        {"incentivos", AdvPassoIncentivos},
        {"habilitação, endereço e horário", AdvSecaoHabilitacaoEnderecoHorario},
        {"contas bancárias", AdvSecaoContasBancarias},
        {"regras, esfera e natureza jurídica", AdvSecaoRegrasEsferaNatureza},
        {"mantenedora", AdvSecaoMantenedora},
        {"vínculos, mantenedoras e listas nacionais", AdvSecaoVinculosMantenedorasListas},
        {"atendimento prestado e serviços", AdvSecaoAtendimentoServicos},
        {"subtipos, internação e incentivos", AdvSecaoSubtiposInternacaoIncentivos},
        {"dados bancários", AdvSecaoDadosBancariosWux},
        {"diretor clínico", AdvSecaoDiretorClinico},
        {"filantropia", AdvSecaoFilantropia},
        {"residências, gestão e equipes de urgência", AdvSecaoResidenciasGestaoEquipes},
        {"contratos, serviços e leitos", AdvSecaoContratosServicosLeitos},
        {"identidade e profissionais exigidos", AdvSecaoIdentidadeProfissionais},
        {"coerência do tipo", AdvSecaoCoerenciaTipo},
        {"equipamentos e infraestrutura", AdvSecaoEquipamentosInfraestrutura},
        {"natureza jurídica, leitos e vínculos", AdvSecaoNaturezaLeitosVinculos},
        {"tipos", AdvSecaoTipos},
        {"base nacional", AdvSecaoBaseNacional},
        {"profissionais dos transplantes", AdvSecaoTransplantes},
    };
    return secoes;
}

// Copies the establishment into the context and runs the table inside ExecutaRegrasConsist, which
// receives the same result object the sections append to. The individual flag does not change
// which sections run; it only keeps the progress bar untouched.
TArraytrprax05 AdverteRegrasEstabelecimento(const TEstabelecimento &estabelecimento, bool individual)
{
    TContextoAdvertEstab c;
    c.est = estabelecimento;
    c.individual = individual;
    ExecutaRegrasConsist(c.r, [&] {
        for (const TSecaoAdvertencias &secao : SecoesAdvertenciasEstabelecimento())
            secao.executa(c);
    });
    // The result is a member of the context and not a local variable, so without std::move the
    // return would copy the rows.
    return std::move(c.r);
}

// The single place where a row enters the result. Setting TemAdvertencia together with the append
// keeps the flag and the list in agreement, so new rules should come through here and not append
// on their own.
void Adverte(TContextoAdvertEstab &c, const QString &campo, const QString &codigo, const QString &identifica)
{
    TTRPRAX05 advertencia;
    MontaAdvertencia(c.est.unidade_id, QStringLiteral("MOD_BAS"), campo, codigo, identifica, QString(), advertencia);
    c.r.Registros.append(advertencia);
    c.r.TemAdvertencia = true;
}

void AdverteNome(TContextoAdvertEstab &c, const QString &campo, const QString &codigo)
{
    Adverte(c, campo, codigo, c.est.nome_fanta);
}

// Both comparisons are strict, so a row that starts or ends in the current competence is not in
// force. With 202405 as the current one, 202401 to 202406 is in force, while 202401 to 202405 and
// 202405 to 202412 are not. Without a current competence nothing is in force, since no text sorts
// below an empty one.
bool VigenteAdvertencia(const TContextoAdvertEstab &c, const QString &inicioMesAno, const QString &fimMesAno)
{
    return CompetenciaAnoMes(fimMesAno) > c.competencia && CompetenciaAnoMes(inicioMesAno) < c.competencia;
}

QDate DataRegraAdvertencia(const QString &texto, const QString &passo)
{
    // The format wants two-digit day and month and a four-digit year, so "1/2/2024" is refused
    // just like a text that is no date. Callers test for blank first, because a blank text would
    // also end as a failed check.
    const QDate data = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid())
        FalhaVerificacao(passo);
    return data;
}

// Looks up the keys that AdvSecaoServicosEspecializados stores: "125" asks for the service in any
// class, "125/001" for that exact class. Before that section has run the answer is always false.
bool PossuiServico(const TFatosAdvertEstab &f, const char *servico, const char *classe)
{
    QString chave = QString::fromLatin1(servico);
    if (classe)
        chave += QLatin1Char('/') + QLatin1String(classe);
    return f.Servicos.contains(chave);
}

void DefineBarraLoopAdvert(QProgressBar *barra)
{
    g_barraLoopAdvert = barra;
}

void ZeraProgressoAdvert(const TContextoAdvertEstab &c)
{
    if (!c.individual && g_barraLoopAdvert)
        g_barraLoopAdvert->setValue(0);
}

// Takes the last index and not the row count. Values of zero or below, from a list of one row or
// none, leave the old maximum in place, because a QProgressBar with both ends at zero turns into a
// busy indicator. Five rows give a maximum of 4.
void MaximoProgressoAdvert(const TContextoAdvertEstab &c, int ultimoIndice)
{
    if (!c.individual && g_barraLoopAdvert && ultimoIndice > 0)
        g_barraLoopAdvert->setMaximum(ultimoIndice);
}

void PassoProgressoAdvert(const TContextoAdvertEstab &c)
{
    if (!c.individual && g_barraLoopAdvert)
        g_barraLoopAdvert->setValue(g_barraLoopAdvert->value() + 1);
    // Stands outside the test so that the interface keeps responding in individual runs too.
    // Handling messages may also destroy the window, which is one more reason for the null check
    // on each step.
    ProcessaMensagens();
}

// Must run before every other section: it discards any facts and rows already in the context, and
// the competence read here is what VigenteAdvertencia and the national base rule compare with.
void AdvSecaoConfiguracao(TContextoAdvertEstab &c)
{
    c.f = TFatosAdvertEstab();
    c.r = TArraytrprax05();
    dmConsultas->BuscaCompetenciaAtual(false, c.competencia);
}

void AdvSecaoIdentificacao(TContextoAdvertEstab &c)
{
    const TEstabelecimento &e = c.est;
    // Only the first eight characters, the root that branches of one company share, have to match.
    // Two numbers that differ after the root raise nothing, and neither does a blank on either
    // side.
    if (!e.cnpj_mant.isEmpty() && !e.cnpj.isEmpty() && e.cnpj_mant.left(8) != e.cnpj.left(8))
        AdverteNome(c, QStringLiteral("CNPJ/CNPJ Mant"), QStringLiteral("0082"));
    if (e.cod_esfadm == QLatin1String("04")) {
        // Starts from a missing licence number and may then be turned on by an expired date. The
        // date is read only when there is a number and the date is filled, so a blank validity
        // does not become a failed check. The licence still counts on its last day, since today
        // must be later than the date.
        bool semAlvara = e.num_alvara.trimmed().isEmpty();
        // A licence past its validity counts as no licence.
        if (!semAlvara && !e.dt_val_lic_sani.trimmed().isEmpty()
            && QDate::currentDate() > DataRegraAdvertencia(e.dt_val_lic_sani, QStringLiteral("validade da licença sanitária")))
            semAlvara = true;
        if (semAlvara)
            AdverteNome(c, QStringLiteral("Alvará"), QStringLiteral("0083"));
    }
}

// Gathers programme facts and raises nothing itself. The flags only ever go from false to true, so
// one matching row is enough whatever the order of the rows.
void AdvPassoProgramasContratos(TContextoAdvertEstab &c)
{
    TFatosAdvertEstab &f = c.f;
    ZeraProgressoAdvert(c);
    for (const TGestao &g : c.est.Gestoes) {
        f.PossuiGestao = true;
        if (g.cod_prog == QLatin1String("03"))
            f.PossuiProg03 = true;
        if (g.cod_prog != QLatin1String("01"))
            f.PossuiProgNao01 = true;
        if (g.ind_EstMun == QLatin1String("1")) {
            f.PossuiProgEstMun = true;
            // Nested on purpose: the same row must have both ind_EstMun "1" and programme "01".
            // Two rows that each meet one condition do not set the flag.
            if (g.cod_prog == QLatin1String("01"))
                f.PossuiProg01EstMun = true;
        }
        PassoProgressoAdvert(c);
    }
    ZeraProgressoAdvert(c);
    f.PossuiContrato = !c.est.Contratos.isEmpty();
}

// Checks that each cooperative is known with the occupation it was declared for. The first query
// selects the source, and only one of the other two runs for each row.
void AdvSecaoCooperativas(TContextoAdvertEstab &c)
{
    db::Query &q = dmConsultas->qryConsulta1;
    const QString passo = QStringLiteral("cooperativas do estabelecimento");
    ZeraProgressoAdvert(c);
    for (const TCooperativa &coop : c.est.Cooperativas) {
        const TParametrosSql volk = {{QStringLiteral("volk"), coop.coop_id}};
        const TParametrosSql volkCbo = {{QStringLiteral("volk"), coop.coop_id}, {QStringLiteral("cod_cbo"), coop.cbo}};
        bool encontrado;
        // A cooperative of the base answers through its links; another one
        // through the national list of cooperatives' occupations.
        if (ExisteRegistroRegra(q, kSqlMesmaCooperativa, volk, QString(), passo))
            encontrado = ExisteRegistroRegra(q, kSqlVinculoCooperativa, volkCbo, QString(), passo);
        else
            encontrado = ExisteRegistroRegra(q, kSqlCboCooperativa, volkCbo, QString(), passo);
        // The identification carries both the cooperative and the occupation, since one
        // establishment may list several pairs and each failing pair gets its own row.
        if (!encontrado)
            Adverte(c, QStringLiteral("Cooperativa"), QStringLiteral("0509"),
                    QStringLiteral("VOLK Coop:") + coop.coop_id + QStringLiteral("CBO Coop:") + coop.cbo);
        PassoProgressoAdvert(c);
    }
}

void AdvPassoInfraestruturaEquipamentos(TContextoAdvertEstab &c)
{
    TFatosAdvertEstab &f = c.f;
    f.PossuiInfraestrutura = !c.est.InfraEstrutura.isEmpty();
    ZeraProgressoAdvert(c);
    for (const TEquipamento &eq : c.est.Equipamentos) {
        // These two flags do not look at the quantity in use, unlike the ones further down, so a
        // registered but idle item still sets them.
        if (eq.cod_equip == QLatin1String("75"))
            f.PossuiEquip75 = true;
        if (eq.codTpEquip == QLatin1String("8"))
            f.PossuiTpEquip8 = true;
        // Rows with nothing in use are passed over and cannot change the answer. For code "02", an
        // in-use row with ind_wux "1" followed by an in-use row with "0" ends as false, while a
        // following idle row leaves it true.
        if (Quantidade(eq.qtde_uso) > 0) {
            // The last in-use row of a code tells whether it serves WUX.
            const bool wux = eq.ind_wux == QLatin1String("1");
            if (eq.cod_equip == QLatin1String("02"))
                f.Equip02EmUsoWux = wux;
            else if (eq.cod_equip == QLatin1String("03"))
                f.Equip03EmUsoWux = wux;
            else if (eq.cod_equip == QLatin1String("16"))
                f.Equip16EmUsoWux = wux;
        }
        PassoProgressoAdvert(c);
    }
}

// Contact warnings are raised per residence, so two residences without e-mail give two 0879 rows.
// The type warning after the loop is raised once, however many residences there are.
void AdvSecaoResidencias(TContextoAdvertEstab &c)
{
    for (const TResidenciaTerapeutica &res : c.est.ResidenciasTerapeuticas) {
        if (res.no_email.trimmed().isEmpty())
            AdverteNome(c, QStringLiteral("Residência"), QStringLiteral("0879"));
        if (res.telefone.trimmed().isEmpty())
            AdverteNome(c, QStringLiteral("Residência"), QStringLiteral("0880"));
    }
    if (!c.est.ResidenciasTerapeuticas.isEmpty()
        && OcorreEm(c.est.tp_unid_id, "05-07-20-21-39-42-43-50-60-61-62-64-67-68-69-74-75"))
        AdverteNome(c, QStringLiteral("Profissional"), QStringLiteral("0005"));
}

void AdvPassoLeitosAtendimentosSubtipos(TContextoAdvertEstab &c)
{
    TFatosAdvertEstab &f = c.f;
    for (const TLeito &l : c.est.Leitos) {
        // A bed row counts as partly private when fewer beds serve WUX than exist: 10 existing and
        // 7 for WUX set the flag, 10 and 10 do not. The total adds the existing beds, whoever they
        // serve.
        const int existentes = Quantidade(l.qtde_exist);
        f.TotalLeitos += existentes;
        if (Quantidade(l.qtde_wux) < existentes)
            f.PossuiLeitoPrivado = true;
        if (l.cod_leito == QLatin1String("64") || l.cod_leito == QLatin1String("65"))
            f.PossuiLeito64ou65 = true;
    }
    ZeraProgressoAdvert(c);
    MaximoProgressoAdvert(c, int(c.est.AtendimentosPrestados.size()) - 1);
    for (const TAtendimentoPrestado &a : c.est.AtendimentosPrestados) {
        // Agreement "01" is WUX and every other code counts as other care, so an establishment may
        // have both flags set. Admission, code "01" of the care itself, is noted under either.
        const bool wux = a.cod_conven == QLatin1String("01");
        if (wux)
            f.PossuiAtendWux = true;
        else
            f.PossuiOutroAtend = true;
        if (wux && a.codatprest == QLatin1String("05"))
            f.PossuiAtend05Wux = true;
        if (a.codatprest == QLatin1String("01"))
            f.PossuiInternacao = true;
        PassoProgressoAdvert(c);
    }
    // Joins the unit type and the last sub-type row into one code, such as "72" and "003" into
    // "72003", which the conclusions compare whole. Without sub-type rows the text stays empty,
    // and some conclusions test for exactly that.
    if (!c.est.SubTiposUnidade.isEmpty())
        f.CodigoSubtipo = c.est.tp_unid_id.trimmed() + c.est.SubTiposUnidade.last().cd_subtipo.trimmed();
}

namespace {

// The services that a type 22 establishment may give.
bool ServicoDoTipo22(const TSrvEspecializado &s)
{
    const QString &sv = s.codservico;
    const QString &cl = s.cod_class;
    const auto classeEm = [&](const char *lista) { return OcorreEm(cl, lista); };
    // Service 114 is accepted in any class; the services below are accepted only in the classes
    // named, and a service not named at all falls through to false.
    if (sv == QLatin1String("114"))
        return true;
    if (sv == QLatin1String("115"))
        return cl == QLatin1String("002");
    if (sv == QLatin1String("119") || sv == QLatin1String("124") || sv == QLatin1String("133"))
        return cl == QLatin1String("001");
    if (sv == QLatin1String("121") || sv == QLatin1String("131"))
        return classeEm("001-002");
    if (sv == QLatin1String("122") || sv == QLatin1String("134"))
        return classeEm("001-002-003-004");
    if (sv == QLatin1String("142"))
        return classeEm("001-002-003-004-005-006-007");
    return false;
}

} // namespace

// Judges each service row by itself and also records it for the conclusions. The facts are stored
// for every row, including the ones that were just warned about.
void AdvSecaoServicosEspecializados(TContextoAdvertEstab &c)
{
    TFatosAdvertEstab &f = c.f;
    ZeraProgressoAdvert(c);
    MaximoProgressoAdvert(c, int(c.est.ServicosEspecializados.size()) - 1);
    for (const TSrvEspecializado &s : c.est.ServicosEspecializados) {
        const QString servClass = QStringLiteral("SERV:") + s.codservico + QStringLiteral(" CLASS:") + s.cod_class;
        const QString &sv = s.codservico;
        const QString &cl = s.cod_class;
        if (sv == QLatin1String("103") && cl == QLatin1String("004"))
            Adverte(c, QStringLiteral("Serviços"), QStringLiteral("0974"), servClass);
        if (sv == QLatin1String("103") && cl == QLatin1String("009"))
            Adverte(c, QStringLiteral("Serviços"), QStringLiteral("0975"), servClass);
        if (sv == QLatin1String("114") && s.cod_caract == QLatin1String("1")) {
            TEquipRequerido req;
            VerificaEquipamentoRequerido(s.d_ambwux, s.d_hospwux, s.codservico, QStringLiteral("80"), QString(), false,
                                         false, c.est, req);
            const QString servico = s.codservico + QLatin1Char('-') + s.DescricaoServico;
            // Having no equipment at all gives a single 0425. Otherwise the two remaining tests
            // are independent, so equipment with quantity zero and none for WUX gives both 0425
            // and 0424.
            if (req.SemEquipamento) {
                Adverte(c, QStringLiteral("Falta Equip. Equipo"), QStringLiteral("0425"), servico);
            } else {
                if (req.QuantidadeZero)
                    Adverte(c, QStringLiteral("Falta Equip. Equipo"), QStringLiteral("0425"), servico);
                if (req.SemEquipamentoWux)
                    Adverte(c, QStringLiteral("Falta Equip. Equipo"), QStringLiteral("0424"), servico);
            }
        }
        if (sv == QLatin1String("104") && OcorreEm(cl, "002-004-005"))
            Adverte(c, QStringLiteral("Serviços"), QStringLiteral("1048"), servClass);
        if (sv == QLatin1String("109") && OcorreEm(cl, "001-002-003-004"))
            Adverte(c, QStringLiteral("Serviços"), QStringLiteral("1155"), servClass);

        // Both forms are stored so that a rule can ask for the service with or without a class. A
        // row 125 of class 001 adds "125" and "125/001"; repeated rows collapse in the set.
        f.Servicos.insert(sv);
        f.Servicos.insert(sv + QLatin1Char('/') + cl);
        if (s.d_ambwux == QLatin1String("1") || s.d_hospwux == QLatin1String("1"))
            f.PossuiServOfertaWux = true;
        if (sv != QLatin1String("147"))
            f.PossuiServNao147 = true;
        // Evaluated for every establishment, though the fact only matters to the type 22 rule in
        // AdvSecaoCoerenciaTipo. One row outside the accepted list is enough.
        if (!ServicoDoTipo22(s))
            f.PossuiServForaTipo22 = true;
        PassoProgressoAdvert(c);
    }
}

// Applies only to situation 3. The two warnings are independent, and the contract one relies on
// the fact set by AdvPassoProgramasContratos.
void AdvSecaoEnsino(TContextoAdvertEstab &c)
{
    if (dmConsultas->SituacaoHospitalEnsino(c.est.volk) != 3)
        return;
    if (!c.f.PossuiContrato)
        Adverte(c, QStringLiteral("Ativ Ensino"), QStringLiteral("0529"), QStringLiteral("Estabelecimento"));
    if (c.est.cod_ativ != QLatin1String("05"))
        Adverte(c, QStringLiteral("Ativ Ensino"), QStringLiteral("0219"), QStringLiteral("Estabelecimento"));
}

void AdvSecaoHabilitacoes(TContextoAdvertEstab &c)
{
    TFatosAdvertEstab &f = c.f;
    for (const THabilitacao &h : c.est.Habilitacoes) {
        // Rows out of force are left out entirely: they raise nothing and do not reach
        // HabilitacoesVigentes, which AdvSecaoTransplantes searches later.
        if (!VigenteAdvertencia(c, h.cmpt_inicial, h.cmpt_final))
            continue;
        f.PossuiHabVigente = true;
        f.HabilitacoesVigentes << h.co_habilitacao;
        if (OcorreEm(h.co_habilitacao, "0701_0702_0703_0704_0705_0706"))
            f.PossuiHab0701a0706Vigente = true;
        const QString inicial = CompetenciaAnoMes(h.cmpt_inicial);
        const QString final = CompetenciaAnoMes(h.cmpt_final);
        // Since both years are equal, subtracting the months gives the whole distance. With 202410
        // as current, an end in 202411 raises 1159 and one in 202412 raises 1160. A difference of
        // zero cannot occur, because a row ending in the current competence was already skipped.
        if (h.co_habilitacao.startsWith(QLatin1String("24")) && final.left(4) == c.competencia.left(4)) {
            // Habilitations about to end in the current year.
            const int falta = final.mid(4, 2).toInt() - c.competencia.mid(4, 2).toInt();
            if (falta == 1)
                Adverte(c, QStringLiteral("Habilitação"), QStringLiteral("1159"), h.ds_habilitacao);
            else if (falta == 2)
                Adverte(c, QStringLiteral("Habilitação"), QStringLiteral("1160"), h.ds_habilitacao);
        }
        // Both limits are compared as texts. A blank start never sorts above the initial
        // competence, so it raises nothing, and a blank end is left out by the explicit test
        // below, as it would otherwise sort below any final competence.
        if (h.vigencia_ini > inicial)
            Adverte(c, QStringLiteral("Habilitação"), QStringLiteral("0477"), h.ds_habilitacao);
        if (!h.vigencia_fim.trimmed().isEmpty() && h.vigencia_fim < final)
            Adverte(c, QStringLiteral("Habilitação"), QStringLiteral("0480"), h.ds_habilitacao);
    }
}

void AdvSecaoRegrasContratuais(TContextoAdvertEstab &c)
{
    for (const TRegraContratual &r : c.est.RegrasContratuais) {
        if (!VigenteAdvertencia(c, r.cmpt_inicial, r.cmpt_final))
            continue;
        if (r.co_regra == QLatin1String("7108"))
            c.f.PossuiRegra7108Vigente = true;
        if (r.vigencia_ini > CompetenciaAnoMes(r.cmpt_inicial))
            Adverte(c, QStringLiteral("Regra"), QStringLiteral("0475"), r.ds_regra);
    }
}

// Picks one warning per contract by how near its end is, testing the nearest limit first. With
// today as 10/03, an end on 10/03 or before raises 1058, one on 09/04 raises 1057, one on 10/04
// raises 1056, and one on 10/05 raises nothing.
void AdvSecaoHistoricoContratos(TContextoAdvertEstab &c)
{
    const QDate hoje = QDate::currentDate();
    for (const THistoricoContratos &h : c.est.HistoricoContratos) {
        if (h.dt_vigencia_final.trimmed().isEmpty())
            continue;
        // A filled date that cannot be read stops the rules as a failed check, whereas a blank one
        // just skips the row.
        const QDate fim = DataRegraAdvertencia(h.dt_vigencia_final, QStringLiteral("fim de vigência do contrato"));
        if (hoje >= fim)
            Adverte(c, QStringLiteral("Gestão Metas"), QStringLiteral("1058"), h.nu_cnpj_adm);
        else if (fim < hoje.addMonths(1))
            Adverte(c, QStringLiteral("Gestão Metas"), QStringLiteral("1057"), h.nu_cnpj_adm);
        else if (fim < hoje.addMonths(2))
            Adverte(c, QStringLiteral("Gestão Metas"), QStringLiteral("1056"), h.nu_cnpj_adm);
    }
}

void AdvSecaoGestaoMetas(TContextoAdvertEstab &c)
{
    for (const TGestaoMetas &g : c.est.GestoesMetas) {
        if (VigenteAdvertencia(c, g.cmpt_inicial, g.cmpt_final) && g.vigencia_ini > CompetenciaAnoMes(g.cmpt_inicial))
            Adverte(c, QStringLiteral("Gestão Metas"), QStringLiteral("0479"), g.ds_gestao);
    }
}

void AdvPassoIncentivos(TContextoAdvertEstab &c)
{
    // Walks the two incentive lists through pointers, so neither is copied and one test serves
    // both.
    for (const QList<TIncentivos> *lista : {&c.est.Incentivos81, &c.est.Incentivos82}) {
        for (const TIncentivos &i : *lista) {
            if (i.co_integrawux == QLatin1String("8104") && VigenteAdvertencia(c, i.cmpt_inicial, i.cmpt_final))
                c.f.PossuiIncentivo8104Vigente = true;
        }
    }
}
