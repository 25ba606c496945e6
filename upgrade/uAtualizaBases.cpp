// The database upgrade: its driver, the ending of the links of deactivated
// establishments (which every upgrade runs for the whole base and the
// deactivation of one establishment for that one) and the corrections of
// professionals and links it runs.
#include "uAtualizaBases.h"

#include "FbDatabase.h"
#include "Folders.h"
#include "uAtualizaBasesCarga.h"
#include "uAtualizaBasesCodigos.h"
#include "uAtualizaBasesConversoes.h"
#include "uDmCadastros.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uFuncoes.h"
#include "uLogErro.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QList>
#include <QProgressBar>

#include <algorithm>

namespace {

// Who the upgrade writes ended links as.
const QString kUsuarioAtualizacao = QStringLiteral("PRAX_3.1.70");

// Weekly hours as whole numbers; what is none counts 0.
int Horas(const db::Query &q, const char *coluna)
{
    bool ok = false;
    const int horas = q.asString(QLatin1String(coluna)).trimmed().toInt(&ok);
    return ok ? horas : 0;
}

struct Desativado {
    QString unidade_id, motivo;
    QDateTime data_atu;
};

} // namespace

bool GravaLPRAX068(const db::Query &vinculo, const QString &dtDesligamento, const QString &competencia)
{
    const QString unidadeId = vinculo.asString(QStringLiteral("unidade_id"));
    const QString profId = vinculo.asString(QStringLiteral("prof_id"));
    const QString codCbo = vinculo.asString(QStringLiteral("cod_cbo"));
    const QString indVinc = vinculo.asString(QStringLiteral("ind_vinc"));
    const QString tpWux = vinculo.asString(QStringLiteral("tp_wux_nao_wux"));
    TdmMain &m = *dmMain;
    db::Query &q = m.qryUpdates;

    auto ligaChave = [&](db::Query &d) {
        d.setText(QStringLiteral("unidade_id"), unidadeId);
        d.setText(QStringLiteral("prof_id"), profId);
        d.setText(QStringLiteral("cod_cbo"), codCbo);
        d.setText(QStringLiteral("ind_vinc"), indVinc);
        d.setText(QStringLiteral("tp_wux_nao_wux"), tpWux);
    };
    const QString chave = QStringLiteral("unidade_id = :unidade_id and prof_id = :prof_id and cod_cbo = :cod_cbo "
                                         "and ind_vinc = :ind_vinc and tp_wux_nao_wux = :tp_wux_nao_wux");

    bool ok = true;
    try {
        if (!dmConsultas)
            throw db::Error(QStringLiteral("Módulo de consultas não criado"));
        QString dtEntrada;
        dmConsultas->BuscaDtEntradaVinculo(unidadeId, profId, codCbo, indVinc, tpWux, QString(), dtEntrada);

        int sequencia = 0;
        if (dtEntrada.isEmpty()) {
            // Read in the update transaction: an ended link written earlier
            // in this run counts.
            db::Query &s = m.qryUpdates2;
            s.close();
            s.setSql(QStringLiteral("select max(seq_profdesvinc) from lprax068 where prof_id = :prof_id"));
            s.setText(QStringLiteral("prof_id"), profId);
            s.open();
            sequencia = (s.eof() || s.isNull(0) ? 0 : s.asInt(0)) + 1;
            s.close();
        }

        q.close();
        if (!dtEntrada.isEmpty())
            q.setSql(QStringLiteral("update lprax068 set dt_entrada = :dt_entrada, dt_desligamento = :dt_desligamento, "
                                    "cd_motivo_deslig = '10', cghoraoutr = :cghoraoutr, cg_horaamb = :cg_horaamb, "
                                    "cghorahosp = :cghorahosp, conselhoid = :conselhoid, n_registro = :n_registro, "
                                    "sg_uf_crm = :sg_uf_crm, tp_preceptor = :tp_preceptor, tp_residente = "
                                    ":tp_residente, nu_cnpj_det_vinc = :nu_cnpj_det_vinc, competencia = "
                                    ":competencia, data_atu = :data_atu, usuario = :usuario where ")
                     + chave + QStringLiteral(" and dt_desligamento is null"));
        else
            q.setSql(QStringLiteral(
                "insert into lprax068 (unidade_id, prof_id, seq_profdesvinc, cod_cbo, ind_vinc, tp_wux_nao_wux, "
                "dt_entrada, dt_desligamento, cd_motivo_deslig, cghoraoutr, cg_horaamb, cghorahosp, conselhoid, "
                "n_registro, sg_uf_crm, tp_preceptor, tp_residente, nu_cnpj_det_vinc, competencia, data_atu, "
                "usuario) values (:unidade_id, :prof_id, :seq_profdesvinc, :cod_cbo, :ind_vinc, :tp_wux_nao_wux, "
                ":dt_entrada, :dt_desligamento, '10', :cghoraoutr, :cg_horaamb, :cghorahosp, :conselhoid, "
                ":n_registro, :sg_uf_crm, :tp_preceptor, :tp_residente, :nu_cnpj_det_vinc, :competencia, "
                ":data_atu, :usuario)"));
        ligaChave(q);
        if (dtEntrada.isEmpty())
            q.setInt(QStringLiteral("seq_profdesvinc"), sequencia);
        q.setDate(QStringLiteral("dt_entrada"), parseDate(dtEntrada));
        q.setDate(QStringLiteral("dt_desligamento"), parseDate(dtDesligamento));
        q.setInt(QStringLiteral("cghoraoutr"), Horas(vinculo, "cghoraoutr"));
        q.setInt(QStringLiteral("cg_horaamb"), Horas(vinculo, "cg_horaamb"));
        q.setInt(QStringLiteral("cghorahosp"), Horas(vinculo, "cghorahosp"));
        for (const char *coluna : {"conselhoid", "n_registro", "sg_uf_crm", "tp_preceptor", "tp_residente",
                                   "nu_cnpj_det_vinc"})
            q.setText(QLatin1String(coluna), vinculo.asString(QLatin1String(coluna)));
        q.setText(QStringLiteral("competencia"), competencia);
        q.setDate(QStringLiteral("data_atu"), QDate::currentDate());
        q.setText(QStringLiteral("usuario"), kUsuarioAtualizacao);
        q.exec();
        q.close();
    } catch (const db::Error &e) {
        q.close();
        GravaLogErro(QStringLiteral("uAtualizaBases - GravaLPRAX068 - 001 ") + e.message() + QLatin1Char('\r')
                     + profId);
        ok = false;
    }

    try {
        q.close();
        q.setSql(QStringLiteral("delete from lprax021 where ") + chave);
        ligaChave(q);
        q.exec();
        q.close();
    } catch (const db::Error &e) {
        q.close();
        GravaLogErro(QStringLiteral("uAtualizaBases - GravaLPRAX068 - 002 ") + e.message() + QLatin1Char('\r')
                     + profId);
        ok = false;
    }
    return ok;
}

bool DesligaVinculosProf_EstabDesativados(const QString &unidadeId)
{
    static const QString kTag = QStringLiteral("uAtualizaBases - DesligaVinculosProf_EstabDesativados - 001 ");
    TdmMain &m = *dmMain;
    // The begin comes first: on the registry it ends the read transaction
    // that was the connection's default until then.
    QString usuario;
    if (!m.IniciaTransacao(usuario)) {
        GravaLogErro(kTag + QStringLiteral("Transação de atualização não iniciada"));
        return false;
    }
    auto desfaz = [&m] {
        try {
            m.FinalizaTransacao(false);
        } catch (const db::Error &) {
            // Left to the next begin, which discards it.
        }
    };

    const QString chave = unidadeId.trimmed();
    bool ok = true;
    try {
        if (!m.ReiniciaConsulta(true))
            throw db::Error(QStringLiteral("Transação de leitura não iniciada"));
        QList<Desativado> desativados;
        db::Query &e = m.qryConsulta1;
        e.close();
        e.setSql(QStringLiteral("select e.unidade_id, e.cd_motivo_desab, e.data_atu from lprax004 e "
                                "where e.cd_motivo_desab is not null and e.cd_motivo_desab <> '' "
                                "and exists (select 1 from lprax021 v where v.unidade_id = e.unidade_id)")
                 + (chave.isEmpty() ? QString() : QStringLiteral(" and e.unidade_id = :unidade_id")));
        if (!chave.isEmpty())
            e.setText(QStringLiteral("unidade_id"), chave);
        e.open();
        for (; !e.eof(); e.next())
            desativados << Desativado{e.asString(0), e.asString(1).trimmed(),
                                      e.isNull(2) ? QDateTime() : e.asDateTime(2)};
        e.close();

        // Links ended for one establishment carry the open competence; those
        // of the whole base (the upgrade) none.
        QString competencia;
        if (!chave.isEmpty() && dmConsultas)
            dmConsultas->BuscaCompetenciaAtual(false, competencia);

        const QDate limite = QDate::currentDate().addDays(-60);
        db::Query &v = m.qryConsulta2;
        for (const Desativado &d : desativados) {
            const bool qualifica = d.motivo == QLatin1String("05") || d.motivo == QLatin1String("07")
                                   || (d.data_atu.isValid() && limite > d.data_atu.date());
            if (!qualifica)
                continue;
            QString dtDesligamento;
            if (dmConsultas)
                dmConsultas->BuscaDataAtuEstab(d.unidade_id, dtDesligamento);
            v.close();
            v.setSql(QStringLiteral("select * from lprax021 where unidade_id = :unidade_id"));
            v.setText(QStringLiteral("unidade_id"), d.unidade_id);
            v.open();
            for (; ok && !v.eof(); v.next())
                ok = GravaLPRAX068(v, dtDesligamento, competencia);
            v.close();
            if (!ok)
                break;
        }
    } catch (const db::Error &erro) {
        m.qryConsulta1.close();
        m.qryConsulta2.close();
        GravaLogErro(kTag + erro.message());
        ok = false;
    }
    if (!ok) {
        m.ReiniciaConsulta(false);
        desfaz();
        return false;
    }
    m.ReiniciaConsulta(false);
    try {
        m.FinalizaTransacao(true);
    } catch (const db::Error &erro) {
        GravaLogErro(kTag + erro.message());
        desfaz();
        return false;
    }
    return true;
}

// --- Corrections of professionals and links ---

bool AtualizaVinculoProfissionais()
{
    QStringList sqls;
    for (const char *t : {"lprax021", "lprax038", "lprax039", "lprax047", "lprax068"})
        sqls << QStringLiteral("update %1 set ind_vinc = '%2' where ind_vinc = '%3'")
                    .arg(QLatin1String(t), QLatin1String(kVinculoRenomeado), QLatin1String(kVinculoAntigo));
    return conversao::ExecutaSemTransacao(QStringLiteral("uAtualizaBases 1201 "), sqls);
}

bool ExcluiProfSemVinculo_LPRAX018()
{
    return conversao::ExecutaSemTransacao(
        QStringLiteral("uAtualizaBases 1004 "),
        {QStringLiteral("delete from lprax018 p where not exists (select 1 from lprax021 v where v.prof_id = "
                        "p.prof_id) and not exists (select 1 from lprax038 m where m.prof_id = p.prof_id) and not "
                        "exists (select 1 from lprax068 d where d.prof_id = p.prof_id)")});
}

bool VoltaFlagN_AcertoNomeProf()
{
    return conversao::ExecutaTodas(
        QStringLiteral("uAtualizaBases - VoltaFlagN_AcertoNomeProf - 001 - "),
        {QStringLiteral("update lprax018 p set st_cns_corrigido = 'N' where exists (select 1 from tprax003 t where "
                        "cast(t.prof_id as varchar(20)) = p.prof_id)")});
}

// --- The driver ---

namespace {

std::function<void()> g_correcaoVinculos;
QString g_motivoFalha;
std::function<bool(const QString &)> g_observador;

void Mostra(QLabel *label, const QString &texto)
{
    if (label)
        label->setText(texto);
    QCoreApplication::processEvents();
}

// One step of the upgrade: run only while every earlier one succeeded, its
// result the upgrade's.
class TExecucao {
public:
    bool ok = true;
    void passo(const QString &nome, const std::function<bool()> &rotina)
    {
        if (!ok)
            return;
        if (g_observador && !g_observador(nome)) {
            GravaLogErro(QStringLiteral("uAtualizaBases - ") + nome + QStringLiteral(" - 001 - Passo interrompido"));
            ok = false;
            return;
        }
        ok = rotina();
    }
    // A step that works inside an update transaction the driver begins and
    // commits whatever the step returned.
    void passoEmTransacao(const QString &nome, bool (*rotina)())
    {
        passo(nome, [rotina] {
            TdmMain &m = *dmMain;
            QString usuario;
            if (!m.IniciaTransacao(usuario))
                return false;
            const bool r = rotina();
            try {
                m.FinalizaTransacao(true);
            } catch (const db::Error &e) {
                GravaLogErro(QStringLiteral("uAtualizaBases - AtualizaBases - 001 - ") + e.message());
                return false;
            }
            return r;
        });
    }
};

// The version-gated steps, in the order they run: the gate compares the
// stored index with `limite` (`<=`, `<` or `>`).
enum class TGate { AteInclusive, Antes, Depois };
struct TPassoVersao {
    TGate gate;
    int limite;
    const char *texto; // nullptr: the label stays
    const char *nome;
    bool (*rotina)();
    bool emTransacao;
};

bool AcertaIndVinc() { return dmMain->AcertaIndVinc_LPRAX021(); }
bool AcertaTpEquipamento() { return dmMain->AcertaTpEquipamento_LPRAX020(); }
bool Exclui074075() { return dmMain->Exclui_LPRAX074_LPRAX075_SemVinculo(); }
bool AcertaSubtipo080() { return dmMain->AcertaSubtipo_LPRAX080(); }
bool NaturezaJuridica004() { return dmMain->AtualizaNaturezaJuridica_LPRAX004(); }
bool NaturezaJuridica005() { return dmMain->AtualizaNaturezaJuridica_LPRAX005(); }
bool LeitosHabilitacao() { return dmMain->AtualizaLeitosWuxHabilitacao(); }
bool LeitosSomaHabilitacao() { return dmMain->AtualizaLeitosWuxSomaHabilitacao(); }
bool LeitosHabilitacaoTipo3() { return dmMain->AtualizaLeitosWuxHabilitacaoTipo3(); }
bool ZeraLeitosSemHabilitacao() { return dmMain->ZeraLeitosWuxSemHabilitacao(); }
bool ZeraLeitosSomaSemHabilitacao() { return dmMain->ZeraLeitosWuxSomaSemHabilitacao(); }
bool AcertaLeito65() { return dmMain->AcertaLeito65_LPRAX002(); }
bool AcertaCodigoEquipe() { return dmMain->AcertaCodigoEquipe_LPRAX037(); }
bool AcertaSubtipoEquipe() { return dmMain->AcertaSubtipoEquipe_LPRAX037(); }
bool PreencheCompetencia068() { return dmMain->PreencheCompetenciaDesligamento_LPRAX068(); }
bool ExcluiDesligamentosAbertos068() { return dmMain->ExcluiDesligamentosAbertosSemVinculo_LPRAX068(); }
bool NaturezaJuridicaPessoaFisica() { return dmMain->AtualizaNaturezaJuridica_LPRAX004_EstabPessoaFisica(); }

#define PASSO(gate, limite, texto, rotina) {TGate::gate, limite, texto, #rotina, &rotina, false}
#define PASSO_TR(gate, limite, texto, rotina) {TGate::gate, limite, texto, #rotina, &rotina, true}

const TPassoVersao kPassosVersao[] = {
    PASSO(AteInclusive, 1, "Fazendo o DE-PARA Serviço/Tipo Estabelecimento", DeParaServicoTipoEstab),
    PASSO(AteInclusive, 1, "Fazendo o DE-PARA Serviço/Classificação", DeParaServicoClassificacao),
    PASSO(AteInclusive, 1, "Atualizando nomes de referência de equipes", AtualizaNomesReferenciaEquipes),
    PASSO(AteInclusive, 2, "Atualizando nomes de referência de equipes", AtualizaNomesReferenciaEquipes),
    PASSO(AteInclusive, 3, "Fazendo o DE-PARA serviços excluídos", DeParaServicosExcluidos),
    PASSO(AteInclusive, 3, "Fazendo o DE-PARA serviços 015 excluídos", DeParaServicos015Excluidos),
    PASSO(AteInclusive, 5, "Fazendo o DE-PARA serviço 121", DeParaServico121),
    PASSO(AteInclusive, 5, "Fazendo o DE-PARA serviço excluído versão 2.2.00", DeParaServicoExcluido2200),
    PASSO(AteInclusive, 5, "Fazendo o DE-PARA leitos 61,62 e 63", DeParaLeitos616263),
    PASSO(AteInclusive, 5, "Atualizando endereço complementar", AtualizaEnderecoComplementar),
    PASSO(AteInclusive, 13, "Fazendo o DE-PARA dados bancários", DeParaDadosBancarios),
    PASSO_TR(Depois, 15, "Atualizando LPRAX032", AcertaIndicadores_LPRAX032),
    PASSO_TR(AteInclusive, kUltimoIndiceVinculoAntigo, "Atualizando vínculo de profissionais",
             AtualizaVinculoProfissionais),
    PASSO_TR(AteInclusive, 22, "Excluindo profissionais sem vínculo", ExcluiProfSemVinculo_LPRAX018),
    PASSO_TR(AteInclusive, 22, "Excluindo serviço 138", ExcluiServico138),
    PASSO(AteInclusive, 22, "Incluindo serviço 155 na LPRAX032", IncluiServico155),
    PASSO(AteInclusive, 26, nullptr, AcertaIndVinc),
    PASSO(AteInclusive, 26, nullptr, AcertaTpEquipamento),
    PASSO(Antes, 30, "Fazendo o DE-PARA IAE-PI - Incentivos", DeParaIncentivosIAEPI),
    PASSO(Antes, 30, "Fazendo o DE-PARA CBO 223620 => 223905", DeParaCBO223620),
    PASSO(Antes, 30, "Fazendo o DE-PARA Serv 121/012 => Serv 121/011", DeParaServico121_012),
    PASSO(Antes, 34, "Fazendo o DE-PARA Serv 137/001 => Serv 122/007", DeParaServico137_001),
    PASSO(Antes, 37, nullptr, AcertaEnderecoComplementar_LPRAX032),
    PASSO(Antes, 43, "DE-PARA CBO 2335-C3 => 2235-C3", DeParaCBO2335C3),
    PASSO(Depois, 48, nullptr, Exclui074075),
    PASSO(Antes, 51, "Fazendo o DE-PARA de CBOs", DeParaDifCBO2530),
    PASSO(Antes, 51, "Fazendo o DE-PARA de CBOs", DeParaCBO2530),
    PASSO(Antes, 51, "Fazendo o DE-PARA de CBOs", DeParaCBO2530Historico),
    PASSO(Antes, 59, nullptr, AcertaSubtipo080),
    PASSO(Antes, 68, nullptr, NaturezaJuridica004),
    PASSO(Antes, 68, nullptr, NaturezaJuridica005),
    PASSO(Antes, 77, nullptr, LeitosHabilitacao),
    PASSO(Antes, 77, nullptr, LeitosSomaHabilitacao),
    PASSO(Antes, 77, nullptr, LeitosHabilitacaoTipo3),
    PASSO(Antes, 77, nullptr, ZeraLeitosSemHabilitacao),
    PASSO(Antes, 77, nullptr, ZeraLeitosSomaSemHabilitacao),
    PASSO(Antes, 78, nullptr, AcertaLeito65),
    PASSO(Antes, 90, nullptr, AcertaCodigoEquipe),
    PASSO(Antes, 95, "Fazendo DE-PARA de CBOs", DeParaCBO2900),
    PASSO(Antes, 95, "Fazendo DE-PARA de CBOs", DeParaCBO2900Historico),
    PASSO(Antes, 96, nullptr, AcertaSubtipoEquipe),
    PASSO(Antes, 102, nullptr, DeParaAvaliacaoPNASS),
    PASSO(Antes, 102, nullptr, EncerraIncentivo8106),
    PASSO(Antes, 106, nullptr, DeParaServico130_002),
    PASSO(Antes, 108, nullptr, PreencheCompetencia068),
    PASSO(Antes, 108, nullptr, ExcluiDesligamentosAbertos068),
    PASSO(Antes, 110, "De Para Tipo de Estab 73", DePara_TipoEstab73_SubTipos004e005_TipoEstab73_SubTipo003),
    PASSO(Antes, 126, nullptr, NaturezaJuridicaPessoaFisica),
};

#undef PASSO
#undef PASSO_TR

bool Aplica(const TPassoVersao &p, int indice)
{
    switch (p.gate) {
    case TGate::AteInclusive:
        return indice <= p.limite;
    case TGate::Antes:
        return indice < p.limite;
    case TGate::Depois:
        return indice > p.limite;
    }
    return false;
}

// The main database file of the database folder: the new one the upgrade
// fills, once the empty bases are in place.
QString BaseNova()
{
    return dmMain->RetornaPastaBD() + QStringLiteral("VOLK.GDB");
}

void LimpaInfoGestao()
{
    TdmMain &m = *dmMain;
    QString usuario;
    if (!m.IniciaTransacao(usuario))
        return;
    try {
        conversao::Executa(QStringLiteral("delete from infogestao where unidade_id = ''"));
    } catch (const db::Error &) {
        // A base without the table or the column has nothing to clean.
    }
    try {
        m.FinalizaTransacao(true);
    } catch (const db::Error &) {
        m.FinalizaTransacao(false);
    }
}

bool ZeraTipoGestor()
{
    if (!dmConsultas || !dmCadastros)
        return true;
    TGestor gestor;
    dmConsultas->RetornaGestor(gestor);
    const QString tipo = gestor.indgestor.trimmed();
    if (tipo != QLatin1String("3") && tipo != QLatin1String("7"))
        return true;
    QString municipio, pacto;
    dmConsultas->RetornaMunicipioGestor(municipio);
    dmConsultas->BuscaTpPacto(municipio, pacto);
    if (pacto.trimmed() == QLatin1String("S"))
        dmCadastros->ZeraIndGestor();
    return true;
}

bool CorrigeVinculos()
{
    if (!g_correcaoVinculos)
        return true;
    TdmMain &m = *dmMain;
    QString usuario;
    if (!m.IniciaTransacao(usuario))
        return true;
    try {
        g_correcaoVinculos();
        m.FinalizaTransacao(true);
    } catch (const std::exception &e) {
        GravaLogErro(QStringLiteral("uAtualizaBases - CorrigeVinculosEquipesResidencias - 001 - ")
                     + QString::fromLocal8Bit(e.what()));
        try {
            m.FinalizaTransacao(false);
        } catch (const db::Error &) {
        }
    }
    return true;
}

bool NulosLPRAX037()
{
    return conversao::EmTransacao(QStringLiteral("uAtualizaBases 9319 "), [] {
        conversao::Executa(QStringLiteral("update lprax037 set cd_motivo_desativ = null where cd_motivo_desativ = ''"));
        conversao::Executa(QStringLiteral("update lprax037 set cd_tp_desativ = null where cd_tp_desativ = ''"));
    });
}

} // namespace

QString MotivoFalhaAtualizacao()
{
    return g_motivoFalha;
}

void DefineCorrecaoVinculos(std::function<void()> corrige)
{
    g_correcaoVinculos = std::move(corrige);
}

void DefineObservadorAtualizacao(std::function<bool(const QString &passo)> observador)
{
    g_observador = std::move(observador);
}

QString ArquivoBackupAtualizacao(const QString &pastaPrograma, const QDateTime &quando, const QString &versao)
{
    QString pasta = pastaPrograma;
    if (!pasta.endsWith(u'/') && !pasta.endsWith(u'\\'))
        pasta += u'/';
    // A program folder named VOLK keeps its archives in its parent; a
    // folder whose name merely ends so is no such folder.
    const QString sem = pasta.chopped(1);
    const qsizetype barra = std::max(sem.lastIndexOf(u'/'), sem.lastIndexOf(u'\\'));
    if (barra >= 0 && sem.mid(barra + 1).toUpper() == QLatin1String("VOLK"))
        pasta.chop(5);
    return pasta + QStringLiteral("ZARVO_") + quando.toString(QStringLiteral("ddMMyyyyhhmm")) + RetiraSeparadores(versao)
           + QStringLiteral(".zip");
}

bool GravacaoForcada(bool liga)
{
    const QString arquivo = BaseNova();
    const QString tag = QStringLiteral("uAtualizaBases - GravacaoForcada - 001 - ");
    try {
        // Through the services manager: the administrator's password goes
        // to no command line and no log.
        db::Services servicos;
        servicos.setServer(QString());
        servicos.setUser(QString::fromLatin1(kAdministradorBanco));
        servicos.setPassword(SenhaAdministradorBanco());
        servicos.setForcedWrites(arquivo, liga);

        db::Database bd;
        bd.setDatabaseName(arquivo);
        bd.setUser(QString::fromLatin1(kContaBanco));
        bd.setPassword(SenhaContaBanco());
        bd.open();
        int modo = -1;
        {
            db::Transaction tr(&bd);
            tr.start();
            db::Query q(&bd, &tr);
            q.setSql(QStringLiteral("select mon$forced_writes from mon$database"));
            q.open();
            modo = q.eof() ? -1 : q.asInt(0);
            q.close();
            tr.commit();
        }
        bd.close();
        if (modo != (liga ? 1 : 0))
            throw db::Error(QStringLiteral("A base ") + arquivo + QStringLiteral(" não mudou o modo de gravação"));
        return true;
    } catch (const db::Error &e) {
        GravaLogErro(tag + e.message());
        return false;
    }
}

bool AtualizaBases(QLabel *label, QProgressBar *gauge, bool backup)
{
    if (!dmMain) {
        GravaLogErro(QStringLiteral("uAtualizaBases - AtualizaBases - 001 - Módulo principal não criado"));
        return false;
    }
    TdmMain &m = *dmMain;
    TExecucao x;
    g_motivoFalha.clear();

    LimpaInfoGestao();
    const QString pastaPrograma = platform::programDir();

    if (backup) {
        QString versao;
        if (dmConsultas)
            dmConsultas->BuscaVersaoBase(versao);
        const QString arquivo = ArquivoBackupAtualizacao(pastaPrograma, QDateTime::currentDateTime(), versao);
        Mostra(label, QStringLiteral("Aguarde, fazendo backup da base atual : ") + arquivo);
        x.passo(QStringLiteral("Backup"), [&] { return m.Backup(arquivo); });
    }

    m.ExcluiArquivosTrabalho(PastaTemporaria());
    if (gauge)
        gauge->setVisible(true);

    x.passo(QStringLiteral("GeraArquivoCarga"), [&] { return GeraArquivoCarga(label, gauge); });
    x.passo(QStringLiteral("GeraArquivoCargaHistorico"), [&] { return GeraArquivoCargaHistorico(label, gauge); });
    x.passo(QStringLiteral("CriaBaseVazia"), [&] { return m.CriaBaseVazia(); });
    // Forced writes are switched only on the new base this run put in
    // place, never on the user's own file.
    const bool baseNova = x.ok;
    x.passo(QStringLiteral("ConectaBd"), [&] { return m.ConectaBd(); });
    if (baseNova && !GravacaoForcada(false))
        GravaLogErro(QStringLiteral("uAtualizaBases - AtualizaBases - 001 - A carga segue com gravação forçada"));

    x.passo(QStringLiteral("VerificaArquivoCarga"), [&] { return VerificaArquivoCarga(label, gauge); });
    x.passo(QStringLiteral("Carrega_VOLK"), [&] { return Carrega_VOLK(label, gauge); });
    x.passo(QStringLiteral("VerificaArquivoCargaHistorico"), [&] { return VerificaArquivoCargaHistorico(label, gauge); });
    x.passo(QStringLiteral("Carrega_VOLKH"), [&] { return Carrega_VOLKH(label, gauge); });
    // The template may hold fewer national codes than the lists the old
    // base was loaded with: the codes it lacks come from the old base, so
    // that the conversions find them and the keys hold.
    x.passo(QStringLiteral("CopiaCodigosNacionais"), &CopiaCodigosNacionaisBaseAnterior);
    // The link codes the reload gave the old one-character codes have their
    // rows before the conversions look the links' codes up in the list
    // (and again before the keys, for the codes the conversions gave).
    x.passo(QStringLiteral("IncluiVinculosConvertidos"), &IncluiVinculosConvertidos);

    if (gauge) {
        gauge->setValue(0);
        gauge->setVisible(false);
    }
    QCoreApplication::processEvents();

    if (!x.ok) {
        if (baseNova)
            GravacaoForcada(true);
        m.GuardaBaseAnterior(false);
        return false;
    }

    const auto fixo = [&](const char *texto, const QString &nome, const std::function<bool()> &rotina) {
        if (!x.ok)
            return;
        Mostra(label, QString::fromUtf8(texto));
        x.passo(nome, rotina);
    };
    fixo("Atualizando datas da versão", QStringLiteral("AtualizaDatas_CPRAX000_CPRAX001"),
         [&] { return m.AtualizaDatas_CPRAX000_CPRAX001(false); });
    fixo("Atualizando tipo de gestor", QStringLiteral("ZeraIndGestor"), &ZeraTipoGestor);
    fixo("Atualizando profissionais/residência médica", QStringLiteral("CorrigeVinculosEquipesResidencias"),
         &CorrigeVinculos);
    fixo("Atualizando códigos dos estabelecimentos", QStringLiteral("AcertaChaveUnidades_LPRAX004"),
         [&] { return m.AcertaChaveUnidades_LPRAX004(); });
    fixo("Atualizando status dos estabelecimentos", QStringLiteral("AtualizaStMovPorSituacao"),
         [&] { return m.AtualizaStMovPorSituacao(QStringLiteral("2"), true, false); });
    fixo("Atualizando LPRAX037", QStringLiteral("LPRAX037"), &NulosLPRAX037);

    for (const TPassoVersao &p : kPassosVersao) {
        if (!x.ok || !Aplica(p, IndiceVersaoBase))
            continue;
        if (p.texto)
            Mostra(label, QString::fromUtf8(p.texto));
        if (p.emTransacao)
            x.passoEmTransacao(QLatin1String(p.nome), p.rotina);
        else
            x.passo(QLatin1String(p.nome), p.rotina);
    }
    if (IndiceVersaoBase < 127)
        x.passo(QStringLiteral("VoltaFlagN_AcertoNomeProf"), &VoltaFlagN_AcertoNomeProf);

    fixo("Atualizando estabelecimentos desativados", QStringLiteral("DesligaVinculosProf_EstabDesativados"),
         [] { return DesligaVinculosProf_EstabDesativados(QString()); });

    // The code the conversions gave links whose code the list lacks.
    fixo("Aguarde : Criando chaves primárias...", QStringLiteral("IncluiVinculosConvertidos"),
         &IncluiVinculosConvertidos);
    fixo("Aguarde : Criando chaves primárias...", QStringLiteral("CriaPKs"), [&] { return m.CriaPKs(); });
    fixo("Aguarde : Criando chaves de referência...", QStringLiteral("CriaFKs"), [&] {
        if (m.CriaFKs())
            return true;
        // Rows pointing to codes that no list holds: the user is told which
        // before the old base is put back.
        try {
            const QString ausentes = CodigosNacionaisAusentes();
            if (!ausentes.isEmpty()) {
                g_motivoFalha = QString::fromUtf8("Há registros com códigos que faltam nas tabelas de "
                                                  "referência:\r")
                                + ausentes;
                GravaLogErro(QStringLiteral("uAtualizaBases - CriaFKs - 001 - ") + g_motivoFalha);
            }
        } catch (const db::Error &e) {
            GravaLogErro(QStringLiteral("uAtualizaBases - CriaFKs - 002 - ") + e.message());
        }
        return false;
    });
    fixo("Aguarde : Criando índices...", QStringLiteral("RecriaIDXs"), [&] { return m.RecriaIDXs(); });
    fixo("Aguarde : Criando chaves primárias - histórico...", QStringLiteral("RecriaPKsH"),
         [&] { return m.RecriaPKsH(); });
    fixo("Aguarde : Criando índices - histórico...", QStringLiteral("RecriaIDXsH"), [&] { return m.RecriaIDXsH(); });

    // A base left with forced writes off would lose data on a crash: not
    // switching them back on fails the upgrade.
    if (!GravacaoForcada(true))
        x.ok = false;

    if (x.ok) {
        Mostra(label, QStringLiteral("Excluindo arquivos de trabalho..."));
        if (!m.ConcluiBaseNova())
            x.ok = false;
    }
    if (!x.ok)
        m.GuardaBaseAnterior(false);
    if (x.ok)
        m.EncerraVinculosDuplicadosHistorico();
    return x.ok;
}
