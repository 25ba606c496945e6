/*
 * Checks an establishment's own rows, list by list, from accreditations through beds to care
 * given, before its specialised services are looked at. The functions share one TContextoEstab:
 * c.est holds the rows, c.f gathers marks and counts, and Critica raises a finding. They must run
 * in an order that fills a mark before it is read: SecaoAtendimentosConvenios depends on
 * SecaoLeitos and SecaoInstalacoesFisicas, SecaoLeitos on SecaoHabilitacoesVigentes, and
 * SecaoParesRegrasContratuais on SecaoRegrasContratuaisVigentes. SecaoComissoesTelessaudeSubtipos
 * can change the establishment's type, so a section that tests the type may answer differently
 * before and after it.
 */
#include "uRegrasEstab.h"

#include "uRozoroveBase.h"

#include "FbDatabase.h"
#include "uDlgPadrao.h"
#include "uDmConsultas.h"

#include <QStringList>

// Sections before the specialised services.

namespace {

const QString kEstabelecimento = QStringLiteral("Estabelecimento");
const QString kSubTipos = QStringLiteral("Sub Tipos");
// The trailing blank is part of the section text handed to Critica, which makes it a different
// string from the same words without it.
const QString kQtdLeitos = QStringLiteral("Qtd de Leitos ");
const QString kLeitos = QStringLiteral("Leitos");

// Compares whole elements, case included and with no trimming, so a padded code such as "01 " does
// not match "01".
bool UmDe(const QString &valor, const QStringList &lista)
{
    return lista.contains(valor);
}

} // namespace

// An empty list leaves its mark as it was; nothing here sets a mark back to false.
void SecaoPresencaRejeitosCooperativas(TContextoEstab &c)
{
    if (!c.est.Rejeitos.isEmpty())
        c.f.PossuiRejeito = true;
    if (!c.est.Cooperativas.isEmpty())
        c.f.PossuiCooperativa = true;
}

// Turns the accreditations in force into marks. SecaoLeitos later reads PossuiHabUti, and the
// checks of service 103 read the marks of 2704 to 2710, so this section has to come before both.
void SecaoHabilitacoesVigentes(TContextoEstab &c)
{
    ZeraProgressoLoop(c);
    TFatosEstab &f = c.f;
    for (const THabilitacao &h : c.est.Habilitacoes) {
        // The progress steps before the validity test, so rows out of force are counted as well.
        PassoProgressoLoop(c);
        if (!EmVigor(c, h.cmpt_inicial, h.cmpt_final))
            continue;
        const QString &cod = h.co_habilitacao;
        // Pairs each code with the address of its mark in f, so a new exact code needs one more
        // pair here and no further if. The pointers refer to c.f, which outlives the array.
        const struct {
            const char *codigo;
            bool *fato;
        } iguais[] = {{"1413", &f.PossuiHab1413}, {"1414", &f.PossuiHab1414}, {"1415", &f.PossuiHab1415},
                      {"2704", &f.PossuiHab2704}, {"2705", &f.PossuiHab2705}, {"2706", &f.PossuiHab2706},
                      {"2707", &f.PossuiHab2707}, {"2708", &f.PossuiHab2708}, {"2709", &f.PossuiHab2709},
                      {"2710", &f.PossuiHab2710}, {"0635", &f.PossuiHab0635}, {"0618", &f.PossuiHab0618},
                      {"2420", &f.PossuiHab2420}, {"0636", &f.PossuiHab0636}, {"3503", &f.PossuiHab3503}};
        for (const auto &i : iguais) {
            if (cod == QLatin1String(i.codigo))
                *i.fato = true;
        }
        // The list tests do not exclude the exact ones above: 2420 and 3503 stand both in the
        // array and in a list below, so one row can set two marks.
        if (OcorreEm(cod, "2603-2604-2605-2601-2602-2606-2699-2607"))
            f.PossuiHabUti = true;
        if (OcorreEm(cod, "1501-1502-1503"))
            f.PossuiHab1501a1503 = true;
        if (OcorreEm(cod, "3501_3502_3503_3504_3505_3506"))
            f.PossuiHab3501a3506 = true;
        if (OcorreEm(cod, "3507_3508_3509_3510_3511_3512"))
            f.PossuiHab3507a3512 = true;
        if (OcorreEm(cod, "2401-2402-2403-2404-2405-2406-2407-2408-2409-2410-2411-2412-2413-2414-2415-2416-"
                          "2417-2418-2419-2420-2421-2422-2423-2424"))
            f.PossuiHab2401a2424 = true;
    }
}

// Collects the rules in force as a count, a joined text and marks per rule.
// SecaoParesRegrasContratuais works from these alone and does not go through the rows again.
void SecaoRegrasContratuaisVigentes(TContextoEstab &c)
{
    ZeraProgressoLoop(c);
    TFatosEstab &f = c.f;
    for (const TRegraContratual &r : c.est.RegrasContratuais) {
        if (!EmVigor(c, r.cmpt_inicial, r.cmpt_final)) {
            // A row out of force leaves the loop before PassoProgressoLoop is reached, so it does
            // not step the progress; ProcessaMensagens is called in its place.
            ProcessaMensagens();
            continue;
        }
        ++f.QtdRegrasVigentes;
        // The separator goes in only between codes: rules 7109 and 7112 in that order give
        // "7109_7112", and a single rule gives just its code.
        if (f.RegrasVigentes.isEmpty())
            f.RegrasVigentes = r.co_regra;
        else
            f.RegrasVigentes += QLatin1Char('_') + r.co_regra;
        PassoProgressoLoop(c);
        if (r.co_regra == QLatin1String("7109"))
            f.PossuiRegra7109 = true;
        if (r.co_regra == QLatin1String("7110"))
            f.PossuiRegra7110 = true;
        if (r.co_regra == QLatin1String("7111"))
            f.PossuiRegra7111 = true;
        // The else belongs to this test alone. A row of 7109 therefore sets both PossuiRegra7109
        // and PossuiRegraNao7112, and an establishment with 7109 and 7112 ends with both 7112
        // marks true.
        if (r.co_regra == QLatin1String("7112"))
            f.PossuiRegra7112 = true;
        else
            f.PossuiRegraNao7112 = true;
    }
}

// Judges the combination of rules rather than single rows, so it needs the complete count and text
// and must run after the whole of SecaoRegrasContratuaisVigentes.
void SecaoParesRegrasContratuais(TContextoEstab &c)
{
    const TFatosEstab &f = c.f;
    if (!VerificaParesRegras(f.QtdRegrasVigentes, f.RegrasVigentes))
        Critica(c, kEstabelecimento, QStringLiteral("1024"), c.est.nome_fanta);
    // Rules 7109 and 7110 admit no other rule in force beside them.
    if (f.PossuiRegra7109 && f.QtdRegrasVigentes > 1)
        Critica(c, kEstabelecimento, QStringLiteral("0426"), c.est.nome_fanta);
    // Independent of the test for 7109: with exactly 7109 and 7110 in force the count is 2 and
    // both 0426 and 0427 are raised.
    if (f.PossuiRegra7110 && f.QtdRegrasVigentes > 1)
        Critica(c, kEstabelecimento, QStringLiteral("0427"), c.est.nome_fanta);
}

// Looks up each active complementary address among the establishment's service rows in lprax032
// and raises 0392, naming the address, when none uses it.
void SecaoEnderecosComplementares(TContextoEstab &c)
{
    ZeraProgressoLoop(c);
    // Only the existence of a row matters, so "first 1" ends the search at the first match. Both
    // keys are needed because the lookup is for this establishment's use of the code.
    static const QString sql = QStringLiteral("select first 1 cod_endcompl from lprax032 "
                                              "where unidade_id = :unidade_id and cod_endcompl = :cod_endcompl");
    for (const TEnderecoComplementar &e : c.est.EnderecosComplementares) {
        PassoProgressoLoop(c);
        // A filled deactivation date, whatever its value, takes the address out of the check; a
        // date of blanks counts as not filled.
        if (!e.dt_desativacao.trimmed().isEmpty())
            continue;
        // An active address must be where some specialised service is given.
        const bool usado = ExisteRegistroRegra(
            dmConsultas->qryConsulta1, sql,
            {{QStringLiteral("unidade_id"), c.est.unidade_id}, {QStringLiteral("cod_endcompl"), e.Cod_EndCompl}},
            QString(), QStringLiteral("serviços do endereço complementar (lprax032)"));
        if (!usado)
            Critica(c, kEstabelecimento, QStringLiteral("0392"), e.identificacao);
    }
}

// Only goals in force are looked at. Goal 7001 is checked on the spot, while goal 7003 just leaves
// a mark for later.
void SecaoGestaoMetas(TContextoEstab &c)
{
    ZeraProgressoLoop(c);
    for (const TGestaoMetas &g : c.est.GestoesMetas) {
        PassoProgressoLoop(c);
        if (!EmVigor(c, g.cmpt_inicial, g.cmpt_final))
            continue;
        if (g.co_gestao == QLatin1String("7001")) {
            // The teaching-hospital goal: the establishment must teach and
            // hold a certificate still valid.
            if (c.est.cod_ativ != QLatin1String("05"))
                Critica(c, kEstabelecimento, QStringLiteral("0208"), QStringLiteral("Metas"));
            // Zero stands for nothing to report: 0221 and 0240 are raised only when the call gives
            // back 1 or 2. The certificate is queried even if 0208 was just raised, so one goal
            // can bring two findings.
            int situacao = 0;
            try {
                situacao = dmConsultas->SituacaoHospitalEnsino(c.est.volk);
            } catch (const std::exception &e) {
                // The certificate could not be read: that is no answer.
                MensagemSimples(QString::fromUtf8(e.what()));
                FalhaVerificacao(QStringLiteral("certificado de hospital de ensino (lprax049)"));
            }
            if (situacao == 1)
                Critica(c, kEstabelecimento, QStringLiteral("0221"), c.est.nome_fanta);
            else if (situacao == 2)
                Critica(c, kEstabelecimento, QStringLiteral("0240"), c.est.nome_fanta);
        }
        if (g.co_gestao == QLatin1String("7003"))
            c.f.PossuiMeta7003 = true;
    }
}

// Handles three lists in turn. The sub-types part matters most to the rest of the run, as it fills
// TipoSubtipo and may rewrite tp_unid_id, both of which the service checks read.
void SecaoComissoesTelessaudeSubtipos(TContextoEstab &c)
{
    TFatosEstab &f = c.f;
    if (!c.est.Comissoes.isEmpty())
        f.PossuiComissao = true;

    ZeraProgressoLoop(c);
    static const QString sql = QStringLiteral("select first 1 volk from nprax082 where volk = :volk");
    for (const TPontoTelessaude &p : c.est.PontosTelessaude) {
        PassoProgressoLoop(c);
        f.PossuiPontoTelessaude = true;
        // The establishment cannot be a telehealth point of its own.
        if (p.volk == c.est.volk)
            Critica(c, kSubTipos, QStringLiteral("0762"), kSubTipos);
        // A point has to exist as a registered establishment in nprax082. This is asked even of a
        // point that was just found to be the establishment itself.
        const bool existe = ExisteRegistroRegra(dmConsultas->qryConsulta1, sql, {{QStringLiteral("volk"), p.volk}},
                                                QString(), QStringLiteral("ponto de telessaúde (nprax082)"));
        if (!existe)
            Critica(c, QStringLiteral("Estabelecimentos"), QStringLiteral("0763"), p.volk);
    }

    ZeraProgressoLoop(c);
    for (const TSubTipoUnidade &s : c.est.SubTiposUnidade) {
        PassoProgressoLoop(c);
        ++f.QtdSubtipos;
        // Type and sub-type are trimmed and joined, so type "72" with "007" gives "72007". Each
        // row overwrites the text, and after the loop it holds the last row's pair.
        f.TipoSubtipo = c.est.tp_unid_id.trimmed() + s.cd_subtipo.trimmed();
        // A type-72 establishment of sub-type 007 is checked as type 15 from
        // here to the end of the run.
        if (f.TipoSubtipo == QLatin1String("72007"))
            c.est.tp_unid_id = QStringLiteral("15");
        // Reads the type after the possible change above. The three conditions must hold together,
        // so type 69 with sub-type 002 passes under any cod_esfadm other than "04".
        if (c.est.tp_unid_id == QLatin1String("69")
            && UmDe(s.cd_subtipo, {QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("003")})
            && c.est.cod_esfadm == QLatin1String("04"))
            Critica(c, kSubTipos, QStringLiteral("0355"), kSubTipos);
    }
}

// Support service 12 is allowed only to four establishment types. Type 15 is among them, so an
// establishment turned from 72 into 15 by its sub-type passes if the sub-types were handled first.
void SecaoServicosApoioContratos(TContextoEstab &c)
{
    TFatosEstab &f = c.f;
    ZeraProgressoLoop(c);
    for (const TSrvApoio &s : c.est.ServicosApoio) {
        PassoProgressoLoop(c);
        f.PossuiServicoApoio = true;
        if (s.codservico == QLatin1String("12")) {
            f.PossuiApoio12 = true;
            if (!OcorreEm(c.est.tp_unid_id, "01-02-15-74"))
                Critica(c, QStringLiteral("Apoio"), QStringLiteral("1051"), s.DescricaoServico);
        }
    }
    // The progress starts again because a second, separate list follows.
    ZeraProgressoLoop(c);
    for (const THistoricoContratos &h : c.est.HistoricoContratos) {
        PassoProgressoLoop(c);
        // The reader names the administrator from nprax101; no name, no
        // such administrator.
        if (h.NomeEmpresaAdm.trimmed().isEmpty())
            Critica(c, QStringLiteral("Contratos"), QStringLiteral("1055"), h.nu_cnpj_adm);
    }
}

// Leaves presence marks only; the content of the rows is not examined here.
void SecaoRepresentantesCentrais(TContextoEstab &c)
{
    if (!c.est.RepresentantesLegais.isEmpty())
        c.f.PossuiRepresentanteLegal = true;
    if (!c.est.CentraisRegulacao.isEmpty())
        c.f.PossuiCentralRegulacao = true;
}

// Compares the quantities of each equipment row and records which equipment is present or in use.
// Most of the marks require a quantity in use above zero; PossuiEquipTipo5 is set by the row
// alone.
void SecaoEquipamentos(TContextoEstab &c)
{
    TFatosEstab &f = c.f;
    const QString equipamento = QStringLiteral("Equipamento");
    ZeraProgressoLoop(c);
    for (const TEquipamento &e : c.est.Equipamentos) {
        PassoProgressoLoop(c);
        const int existentes = Quantidade(e.qtde_exist);
        const int emUso = Quantidade(e.qtde_uso);
        // Equal quantities pass: 3 existing and 3 in use are accepted, 2 existing and 3 in use
        // raise 0178.
        if (existentes < emUso)
            Critica(c, equipamento, QStringLiteral("0178"), e.DescricaoEquipamento);
        if (e.cod_equip == QLatin1String("75"))
            Critica(c, equipamento, QStringLiteral("0799"), e.DescricaoEquipamento);
        if (OcorreEm(e.cod_equip, "31-32-33") && emUso > 0)
            f.PossuiEquip31a33EmUso = true;
        if (e.codTpEquip == QLatin1String("7") && emUso > 0)
            f.PossuiEquipTipo7EmUso = true;
        if (e.codTpEquip == QLatin1String("5"))
            f.PossuiEquipTipo5 = true;
        // Joins the two conditions shared by the three marks below, so equipment flagged "1" but
        // with none in use sets none of them.
        const bool wux = emUso > 0 && e.ind_wux == QLatin1String("1");
        if (wux && e.cod_equip == QLatin1String("02"))
            f.PossuiEquip02Wux = true;
        if (wux && e.cod_equip == QLatin1String("03"))
            f.PossuiEquip03Wux = true;
        if (wux && e.cod_equip == QLatin1String("16"))
            f.PossuiEquip16Wux = true;
    }
}

// Walks the management rows once, remembering programme and level of the earlier ones, so a
// conflict between two rows is found without a second loop.
void SecaoNiveisGestao(TContextoEstab &c)
{
    TFatosEstab &f = c.f;
    const QString gestao = QStringLiteral("Gestão");
    // Programme and level of each row seen so far ("011-012-..."): a basic
    // or a second programme managed at both levels is raised on the row
    // that completes the pair.
    QString programasNiveis;
    ZeraProgressoLoop(c);
    for (qsizetype i = 0; i < c.est.Gestoes.size(); ++i) {
        const TGestao &g = c.est.Gestoes.at(i);
        PassoProgressoLoop(c);
        f.PossuiGestao = true;
        // Ends true only for exactly one row: the first row sets it, and a second row, with i at
        // 1, clears it again.
        f.GestaoUnica = i == 0;
        if (g.tp_prog == QLatin1String("2"))
            f.PossuiProgTipo2 = true;
        if (g.tp_prog == QLatin1String("1"))
            f.PossuiProgTipo1 = true;
        const bool programaDoPar = g.cod_prog == QLatin1String("03") || g.cod_prog == QLatin1String("01");
        if (g.ind_EstMun == QLatin1String("1")) {
            // With programme "01", a row of level 2 leaves "012-" in the text; a later row of
            // level 1 looks for "012", finds it and raises 0134. The branch for level 2 does the
            // same in the other direction.
            if (programasNiveis.contains(g.cod_prog.trimmed() + QLatin1Char('2')) && programaDoPar)
                Critica(c, gestao, QStringLiteral("0134"), g.cod_prog);
        }
        if (g.ind_EstMun == QLatin1String("2")) {
            f.PossuiNivel2 = true;
            if (programasNiveis.contains(g.cod_prog.trimmed() + QLatin1Char('1')) && programaDoPar)
                Critica(c, gestao, QStringLiteral("0134"), g.cod_prog);
        }
        // Appended after the tests, so a row is compared only with those before it. The dash keeps
        // the entries of neighbouring rows apart.
        programasNiveis = programasNiveis.trimmed() + g.cod_prog + g.ind_EstMun + QLatin1Char('-');
        if (g.ind_EstMun.trimmed().isEmpty())
            Critica(c, gestao, QStringLiteral("0315"), g.cod_prog);
    }
}

// Reduces the installations to marks. PossuiInstAmbulatorial is the one SecaoAtendimentosConvenios
// needs to judge care of type 02.
void SecaoInstalacoesFisicas(TContextoEstab &c)
{
    TFatosEstab &f = c.f;
    ZeraProgressoLoop(c);
    for (const TInstFisAssist &i : c.est.InstalacoesFisicas) {
        PassoProgressoLoop(c);
        f.PossuiInstalacao = true;
        const int quantidade = Quantidade(i.qtde_inst);
        if (i.codSubTipo == QLatin1String("01"))
            f.PossuiInstSubtipo01 = true;
        if (i.codSubTipo == QLatin1String("02"))
            f.PossuiInstSubtipo02 = true;
        if (i.ind_tpinst == QLatin1String("1"))
            f.PossuiInstAmbulatorial = true;
        if (i.ind_tpinst == QLatin1String("0"))
            f.PossuiInstUrgencia = true;
        if (i.cod_Instal == QLatin1String("15") && quantidade > 0)
            f.PossuiInst15 = true;
        if (i.cod_Instal == QLatin1String("23") && quantidade > 0)
            f.PossuiInst23 = true;
        // Installation 41 has two marks: one for the row being there at all, one for a quantity
        // above zero. A row of 41 with quantity 0 sets only the first.
        if (i.cod_Instal == QLatin1String("41")) {
            f.PossuiInst41 = true;
            if (quantidade > 0)
                f.PossuiInst41Qtd = true;
        }
        if (i.cod_Instal == QLatin1String("42") && quantidade > 0)
            f.PossuiInst42Qtd = true;
    }
}

// Adds up beds while going through the rows, so some checks see a running total and others the
// final one. The bed marks set here decide whether hospitalisation is accepted in
// SecaoAtendimentosConvenios.
void SecaoLeitos(TContextoEstab &c)
{
    TFatosEstab &f = c.f;
    // Returns the reference rows of the same bed code under another kind, so no row means no
    // divergence. The cast gives the parameter a text type of its own instead of the column's.
    static const QString sql = QStringLiteral("select cod_leito from nprax001 "
                                              "where cod_leito = :cod_leito and ind_leito <> cast(:ind_leito as varchar(2))");
    const QString passo = QStringLiteral("tipo do leito (nprax001)");
    int existentes = 0;
    int wux = 0;
    ZeraProgressoLoop(c);
    MaximoProgressoLoop(c, int(c.est.Leitos.size()) - 1);
    for (const TLeito &l : c.est.Leitos) {
        PassoProgressoLoop(c);
        const int qtdExist = Quantidade(l.qtde_exist);
        const int qtdWux = Quantidade(l.qtde_wux);
        if (l.cod_leito == QLatin1String("84")) {
            // Assigned rather than added: with two rows of code 84, the quantity of the later one
            // remains.
            f.PossuiLeito84 = true;
            f.QtdLeitos84Wux = qtdWux;
        }
        wux += qtdWux;
        if (wux > 0)
            f.PossuiLeitoWux = true;
        if (qtdExist < qtdWux)
            Critica(c, kQtdLeitos, QStringLiteral("0139"), c.est.nome_fanta);
        // The total is cumulative, so the order of rows counts: quantities 0, 0, 5 raise 0123
        // twice, while 5, 0, 0 raise nothing.
        existentes += qtdExist;
        // Every leading row while no bed exists yet.
        if (existentes == 0)
            Critica(c, kQtdLeitos, QStringLiteral("0123"), c.est.nome_fanta);
        if (l.cod_leito == QLatin1String("10"))
            f.PossuiLeito10 = true;
        if (l.codtpleito == QLatin1String("1"))
            f.PossuiLeitoTipo1 = true;

        // The bed code given with a bed kind that the reference does not
        // give it: one row per reference row of another kind.
        db::Query &q = dmConsultas->qryConsulta1;
        AbreConsultaRegra(q, sql, {{QStringLiteral("cod_leito"), l.cod_leito}, {QStringLiteral("ind_leito"), l.codtpleito}},
                          QStringLiteral("Erro encontrado"), passo);
        // The rows are counted first and the findings raised afterwards, when the shared
        // qryConsulta1 is already closed.
        int divergentes = 0;
        try {
            for (; !q.eof(); q.next())
                ++divergentes;
            q.close();
        } catch (const std::exception &) {
            // A failure while closing is swallowed so that it cannot replace the read failure,
            // which is reported right after.
            try {
                q.close();
            } catch (const std::exception &) {
            }
            MensagemSimples(QStringLiteral("Erro encontrado"));
            FalhaVerificacao(passo);
        }
        for (int i = 0; i < divergentes; ++i)
            Critica(c, kLeitos, QStringLiteral("0072"), l.DescricaoLeito);

        if (l.cod_leito == QLatin1String("64"))
            f.PossuiLeito64 = true;
    }
    if (existentes > 0)
        f.PossuiLeitoExistente = true;
    // An intensive-care accreditation stands in for beds of the public system, even with wux at 0.
    // PossuiHabUti must already have been filled by SecaoHabilitacoesVigentes.
    if (wux > 0 || f.PossuiHabUti)
        f.PossuiLeitoWuxOuUti = true;
}

// Marks the combinations of care type and agreement, then checks hospitalisation and outpatient
// care against beds and installations. Running it before those sections would raise 0042 or 0046
// for establishments that do have them.
void SecaoAtendimentosConvenios(TContextoEstab &c)
{
    TFatosEstab &f = c.f;
    // Establishment types for which care of type 01 raises 0043, whether or not they have beds.
    static const QStringList tiposAtendimento01 = {
        QStringLiteral("39"), QStringLiteral("43"), QStringLiteral("50"), QStringLiteral("42"),
        QStringLiteral("40"), QStringLiteral("22"), QStringLiteral("04"), QStringLiteral("60"),
        QStringLiteral("02"), QStringLiteral("01"), QStringLiteral("45")};
    static const QStringList tiposSemAmbulatorio = {
        QStringLiteral("42"), QStringLiteral("50"), QStringLiteral("60"), QStringLiteral("43"),
        QStringLiteral("05"), QStringLiteral("19"), QStringLiteral("69"), QStringLiteral("70"),
        QStringLiteral("71"), QStringLiteral("72"), QStringLiteral("73"), QStringLiteral("74"),
        QStringLiteral("75"), QStringLiteral("76"), QStringLiteral("77"), QStringLiteral("78"),
        QStringLiteral("79"), QStringLiteral("80"), QStringLiteral("81"), QStringLiteral("82"),
        QStringLiteral("68"), QStringLiteral("64"), QStringLiteral("39")};
    ZeraProgressoLoop(c);
    MaximoProgressoLoop(c, int(c.est.AtendimentosPrestados.size()) - 1);
    for (const TAtendimentoPrestado &a : c.est.AtendimentosPrestados) {
        PassoProgressoLoop(c);
        f.PossuiAtendimento = true;
        ++f.QtdAtendimentos;

        const QString &tipo = a.codatprest;
        // Agreement "01" is the one treated as the public system in the marks and the bed test
        // below.
        const bool wux = a.cod_conven == QLatin1String("01");
        if (a.cod_conven == QLatin1String("02"))
            f.PossuiConvenio02 = true;
        // The negative marks mean that some row is of another type, not that type 06 is absent. A
        // row of type 06 and one of type 02 leave both PossuiAtend06Wux and PossuiAtendNao06
        // possible.
        if (tipo != QLatin1String("06"))
            f.PossuiAtendNao06 = true;
        if (tipo != QLatin1String("07"))
            f.PossuiAtendNao07 = true;
        if (tipo == QLatin1String("06") && wux)
            f.PossuiAtend06Wux = true;
        if (tipo == QLatin1String("07") && wux)
            f.PossuiAtend07Wux = true;
        if (tipo != QLatin1String("05"))
            f.PossuiAtendNao05 = true;
        if (tipo == QLatin1String("05"))
            f.PossuiAtend05 = true;
        // One row of agreement 01 is enough to clear SemConvenio01, and nothing in this loop sets
        // it again.
        if (!wux)
            f.PossuiConvenioNao01 = true;
        else
            f.SemConvenio01 = false;
        if (tipo == QLatin1String("05") && wux)
            f.PossuiAtend05Wux = true;
        if (tipo == QLatin1String("05") && a.cod_conven == QLatin1String("02"))
            f.PossuiAtend05Conv02 = true;
        if (tipo == QLatin1String("04") && wux)
            f.PossuiAtend04Wux = true;

        // Missing beds raise 0042 and hide 0132, since the second test is an else. With beds
        // existing but none for the public system, no intensive-care accreditation and agreement
        // 01, 0132 is raised instead.
        if (tipo == QLatin1String("01")) {
            f.PossuiAtend01 = true;
            if (wux)
                f.PossuiAtend01Wux = true;
            // Hospitalisation needs beds, and for the public system beds of
            // its own or an intensive-care accreditation.
            if (!f.PossuiLeitoExistente)
                Critica(c, kLeitos, QStringLiteral("0042"), c.est.nome_fanta);
            else if (wux && !f.PossuiLeitoWuxOuUti)
                Critica(c, kLeitos, QStringLiteral("0132"), c.est.nome_fanta);
            if (UmDe(c.est.tp_unid_id, tiposAtendimento01))
                Critica(c, QStringLiteral("Atendimento"), QStringLiteral("0043"), c.est.nome_fanta);
        }
        // All three conditions are needed: a type in the exempt list passes without any outpatient
        // installation, and other types pass as soon as one installation set the mark.
        if (tipo == QLatin1String("02") && !UmDe(c.est.tp_unid_id, tiposSemAmbulatorio) && !f.PossuiInstAmbulatorial)
            Critica(c, QStringLiteral("Ambulatório"), QStringLiteral("0046"), c.est.nome_fanta);
        if (tipo == QLatin1String("04"))
            f.PossuiAtend04 = true;
        if (tipo == QLatin1String("02"))
            f.PossuiAtend02 = true;
    }
}
