// TdmHistorico: the exclusion journal of the history database (lprax042).
// A registry row deleted from the main database is remembered here by its
// table and key parts until the closing of the competence closes its open
// history version.
#include "uDmHistorico.h"

#include "uDmMain.h"
#include "uLogErro.h"

#include <QList>
#include <QStringList>

namespace {

const QString kTag = QStringLiteral("uDmHistorico 673 ");

// One journal entry: the table and its key parts (missing parts empty).
struct Entrada {
    QString tabela;
    QStringList partes;
};

// The history mode for the length of one journal write: on while it runs,
// off when it ends, whatever it was before.
class ModoHistorico {
public:
    explicit ModoHistorico(TdmMain &main) : m_main(main) { m_main.DefineModoHistorico(true); }
    ~ModoHistorico() { m_main.DefineModoHistorico(false); }
    ModoHistorico(const ModoHistorico &) = delete;
    ModoHistorico &operator=(const ModoHistorico &) = delete;
private:
    TdmMain &m_main;
};

void Liga(db::Query &q, const QStringList &partes, const QString &tabela)
{
    q.setText(QStringLiteral("no_tabela"), tabela);
    for (int i = 0; i < 7; ++i)
        q.setText(QStringLiteral("comp_chv%1").arg(i + 1), partes.value(i));
}

const QString kFiltro = QStringLiteral(
    "no_tabela = :no_tabela and comp_chv1 = :comp_chv1 and comp_chv2 = :comp_chv2 and comp_chv3 = :comp_chv3 "
    "and comp_chv4 = :comp_chv4 and comp_chv5 = :comp_chv5 and comp_chv6 = :comp_chv6 "
    "and comp_chv7 = :comp_chv7");

} // namespace

bool TdmHistorico::RegistraExclusao(int modo, const QString &tabela, const QString &chv1, const QString &chv2,
                                    const QString &chv3, const QString &chv4, const QString &chv5,
                                    const QString &chv6, const QString &chv7)
{
    // Without the history database the mode cannot turn to it, and a begin
    // would then end the caller's registry transaction: nothing is tried.
    if (!m_main.ibDbHistorico.connected()) {
        GravaLogErro(kTag + QStringLiteral("Banco de dados histórico não conectado"));
        return false;
    }
    const ModoHistorico historico(m_main);
    const QStringList partes{chv1, chv2, chv3, chv4, chv5, chv6, chv7};

    bool existe = false;
    try {
        m_main.ReiniciaConsulta(true);
        qryConsulta1.close();
        qryConsulta1.setSql(QStringLiteral("select count(*) from lprax042 where ") + kFiltro);
        Liga(qryConsulta1, partes, tabela);
        qryConsulta1.open();
        existe = !qryConsulta1.eof() && qryConsulta1.asInt(0) > 0;
        qryConsulta1.close();
        m_main.ReiniciaConsulta(false);
    } catch (const db::Error &e) {
        qryConsulta1.close();
        m_main.ReiniciaConsulta(false);
        GravaLogErro(kTag + e.message());
        return false;
    }

    const bool insere = modo == 3 && !existe;
    const bool exclui = modo == 1 && existe;
    if (!insere && !exclui)
        return true;

    QString usuario;
    if (!m_main.IniciaTransacao(usuario)) {
        GravaLogErro(kTag + QStringLiteral("Transação de atualização do histórico não iniciada"));
        return false;
    }
    bool ok = true;
    try {
        qryUpdate1.close();
        qryUpdate1.setSql(insere ? QStringLiteral("insert into lprax042 (no_tabela, comp_chv1, comp_chv2, comp_chv3, "
                                                  "comp_chv4, comp_chv5, comp_chv6, comp_chv7) values (:no_tabela, "
                                                  ":comp_chv1, :comp_chv2, :comp_chv3, :comp_chv4, :comp_chv5, "
                                                  ":comp_chv6, :comp_chv7)")
                                 : QStringLiteral("delete from lprax042 where ") + kFiltro);
        Liga(qryUpdate1, partes, tabela);
        qryUpdate1.exec();
        qryUpdate1.close();
    } catch (const db::Error &e) {
        qryUpdate1.close();
        GravaLogErro(kTag + e.message());
        ok = false;
    }
    try {
        m_main.FinalizaTransacao(ok);
    } catch (const db::Error &e) {
        GravaLogErro(kTag + e.message());
        if (ok) {
            try {
                m_main.FinalizaTransacao(false);
            } catch (const db::Error &) {
                // Left to the next begin, which discards it.
            }
        }
        ok = false;
    }
    return ok;
}

bool TdmHistorico::RegistraExclusoesEstabelecimento(const TEstabelecimento &e)
{
    const QString &u = e.unidade_id;
    QList<Entrada> entradas;
    auto junta = [&entradas](const QString &tabela, const QStringList &partes) {
        entradas << Entrada{tabela, partes};
    };

    junta("LPRAX004", {u});
    for (const TLeito &x : e.Leitos)
        junta("LPRAX002", {u, x.cod_leito, x.codtpleito});
    for (const TAtendimentoPrestado &x : e.AtendimentosPrestados)
        junta("LPRAX006", {u, x.codatprest, x.cod_conven});
    for (const TGestao &x : e.Gestoes)
        junta("LPRAX007", {u, x.cod_prog, x.ind_EstMun});
    for (const TRejeito &x : e.Rejeitos)
        junta("LPRAX008", {u, x.codrejeito});
    for (const TSrvApoio &x : e.ServicosApoio)
        junta("LPRAX009", {u, x.codservico, x.cod_caract});
    for (const TComissao &x : e.Comissoes)
        junta("LPRAX014", {u, x.cod_comis});
    for (const TInstFisAssist &x : e.InstalacoesFisicas)
        junta("LPRAX015", {u, x.cod_Instal});
    for (const QList<TSrvReferenciado> *lista :
         {&e.SrvReferenciadosQuimio, &e.SrvReferenciadosHemo, &e.SrvReferenciadosDialise})
        for (const TSrvReferenciado &x : *lista)
            junta("LPRAX019", {u, x.codservcom, x.indservcom, x.cnpj});
    for (const TEquipamento &x : e.Equipamentos)
        junta("LPRAX020", {u, x.cod_equip});
    for (const TSrvEspecializado &x : e.ServicosEspecializados)
        junta("LPRAX032", {u, x.codservico, x.cod_caract, x.cod_class, x.cnpjcpf, x.Cod_EndCompl});
    for (const TCooperativa &x : e.Cooperativas)
        junta("LPRAX034", {u, x.coop_id, x.cbo});
    for (const TEquipe &t : e.Equipes) {
        junta("LPRAX037", {u, t.cod_mun, t.cod_area, t.seq_equipe});
        for (const TVincESF_NASF &x : t.VinculosESF_NASF)
            junta("LPRAX059", {u, t.cod_mun, t.cod_area, t.seq_equipe, x.cod_mun_esf, x.cod_area_esf,
                               x.seq_equipe_esf});
        for (const TMunAtendido &x : t.MunicipiosAtendidos)
            junta("LPRAX076", {t.cod_mun, t.cod_area, t.seq_equipe, x.cod_mun_atendido});
        for (const TVincNASF_Acad_Saude &x : t.VinculosNASF_Acad_Saude)
            junta("LPRAX077", {u, t.cod_mun, t.cod_area, t.seq_equipe, x.volk});
        for (const TUnidadeApoio &x : t.UnidadesApoio)
            junta("LPRAX095", {t.cod_mun, t.cod_area, t.seq_equipe, x.cod_endcompl});
        for (const TEmbarcacaoApoio &x : t.EmbarcacoesApoio)
            junta("LPRAX096", {t.cod_mun, t.cod_area, t.seq_equipe, x.nu_embarcacao});
        for (const TProfEquipe &m : t.Profissionais) {
            junta("LPRAX038", {t.cod_mun, t.cod_area, t.seq_equipe, m.prof_id});
            for (const TVolkCHDiferenciada &x : m.CHDiferenciadas)
                junta("LPRAX043", {t.cod_mun, t.cod_area, t.seq_equipe, m.prof_id, x.tp_chdifer, x.seq_chdifer});
            for (const TVolkAtendCompProf &x : m.AtendimentosComplementares)
                junta("LPRAX044", {t.cod_mun, t.cod_area, t.seq_equipe, m.prof_id, x.volk_atendcomp});
        }
    }
    for (const TResidenciaTerapeutica &x : e.ResidenciasTerapeuticas)
        junta("LPRAX039", {u, x.sq_residencia});
    for (const THabilitacao &x : e.Habilitacoes)
        junta("LPRAX045", {u, x.co_habilitacao});
    for (const TRegraContratual &x : e.RegrasContratuais)
        junta("LPRAX046", {u, x.co_regra});
    for (const TProfResTerap &x : e.ProfResTerap)
        junta("LPRAX047", {u, x.sq_residencia, x.prof_id});
    for (const TGestaoMetas &x : e.GestoesMetas)
        junta("LPRAX051", {u, x.co_gestao});
    for (const TSubTipoUnidade &x : e.SubTiposUnidade)
        junta("LPRAX052", {u, x.tp_unid_id, x.cd_subtipo});
    for (const QList<TIncentivos> *lista : {&e.Incentivos81, &e.Incentivos82})
        for (const TIncentivos &x : *lista)
            junta("LPRAX053", {u, x.co_integrawux});
    for (const TEnderecoComplementar &x : e.EnderecosComplementares)
        junta("LPRAX056", {u, x.Cod_EndCompl});
    for (qsizetype i = 0; i < e.ContasCorrentes.size(); ++i)
        junta("LPRAX058", {u});
    for (const TAldeiaPoloBase &x : e.AldeiasPoloBase)
        junta("LPRAX065", {u, x.cd_aldeia, x.cd_polobase});
    for (const TContrato &x : e.Contratos)
        junta("LPRAX066", {u, x.seq_contrato});
    for (qsizetype i = 0; i < e.InfraEstrutura.size(); ++i)
        junta("LPRAX069", {u});
    for (const TAdesao &x : e.Adesoes)
        junta("LPRAX072", {u, x.co_adesao});
    for (qsizetype i = 0; i < e.RepresentantesLegais.size(); ++i)
        junta("LPRAX073", {u});
    for (const TPontoTelessaude &x : e.PontosTelessaude)
        junta("LPRAX078", {u, x.volk});
    for (const TOrganizacaoParceira &x : e.OrganizacoesParceiras)
        junta("LPRAX079", {u, x.cod_OrgParceira});
    for (const TCentralRegulacao &x : e.CentraisRegulacao)
        junta("LPRAX080", {u, x.seq_base});
    for (const TSamu &x : e.Samu)
        junta("LPRAX081", {x.unidade_id, x.data_ativ});
    for (const TUnidadeAcolhimento &x : e.UnidadesAcolhimento)
        junta("LPRAX082", {u, x.sq_acolhimento});
    for (const TUnidRegional_Unid_Acol &x : e.UnidRegionaisAcolhimento)
        junta("LPRAX083", {u, x.sq_acolhimento, x.co_municipio});
    for (const TAtencaoPsicossocial &a : e.AtencaoPsicossocial) {
        junta("LPRAX084", {u});
        for (const TUnidRegional_Aten_Psico &x : a.UnidadesRegionais)
            junta("LPRAX085", {u, x.co_municipio});
    }
    for (const TRegimeResidencial &r : e.RegimeResidencial) {
        junta("LPRAX086", {u});
        for (const TUnidRegional_RegimeResid &x : r.UnidadesRegionais)
            junta("LPRAX087", {u, x.co_municipio});
    }
    for (const TAvaliacao &x : e.Avaliacoes)
        junta("LPRAX091", {u, x.co_avaliacao});
    for (const THistoricoContratos &x : e.HistoricoContratos)
        junta("LPRAX092", {x.nu_cnpj_adm, u, x.dt_vigencia_inicial});
    for (const THorarioFuncionamento &x : e.HorariosFuncionamento)
        junta("LPRAX098", {u, x.co_dia_semana, x.hr_inicio_atendimento});

    // The service sheets and the links as the registry still holds them,
    // read in its read transaction before the history mode turns the
    // transaction routines to the history database.
    db::Query &q = m_main.qryConsulta2;
    db::Transaction &leitura = m_main.ibtConsultas;
    const bool iniciada = !leitura.active();
    try {
        if (iniciada)
            leitura.start();
        for (const char *tabela : {"lprax012", "lprax013", "lprax027"}) {
            q.close();
            q.setSql(QStringLiteral("select unidade_id from %1 where unidade_id = :unidade_id")
                         .arg(QLatin1String(tabela)));
            q.setText(QStringLiteral("unidade_id"), u);
            q.open();
            for (; !q.eof(); q.next())
                junta(QString::fromLatin1(tabela).toUpper(), {u});
            q.close();
        }
        q.setSql(QStringLiteral("select prof_id, cod_cbo, tp_wux_nao_wux, ind_vinc from lprax021 "
                                "where unidade_id = :unidade_id"));
        q.setText(QStringLiteral("unidade_id"), u);
        q.open();
        for (; !q.eof(); q.next())
            junta("LPRAX021", {u, q.asString(0), q.asString(1), q.asString(2), q.asString(3)});
        q.close();
    } catch (const db::Error &erro) {
        q.close();
        GravaLogErro(kTag + erro.message());
    }
    if (iniciada && leitura.active())
        leitura.rollback();

    for (const Entrada &x : entradas) {
        const QStringList &p = x.partes;
        RegistraExclusao(3, x.tabela, p.value(0), p.value(1), p.value(2), p.value(3), p.value(4), p.value(5),
                         p.value(6));
    }
    return true;
}
