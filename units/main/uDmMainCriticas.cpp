// Cross-checks over the whole base: rules that tie records of different
// establishments together (a minimum-team member in teams of two
// establishments, a support team tied to a family-health team, a
// differentiated workload done elsewhere, an outsourced service whose
// provider is itself registered). When one side changes, the other may stop
// being valid although nobody touched it: each case found is recorded as a
// criticism in trprax02 and the affected establishment, or its teams, are
// marked changed ('1') so that they are checked again.
//
// The selections read in the read transaction (committed rows); the marks
// and criticism rows go into the update transaction, which is committed at
// the end whatever was recorded: rows recorded before a failure stay.
#include "uDmMain.h"

#include "uDlgPadrao.h"
#include "uDmConsultas.h"
#include "uFuncoes.h"
#include "uLogErro.h"
#include "uTipos.h"

#include <QList>
#include <QStringList>

#include <exception>
#include <initializer_list>
#include <utility>

namespace {

const QString kTagEquipes = QStringLiteral("uDmMain - RozoroveVinculosEquipes - 001 - ");
const QString kTagServicos = QStringLiteral("uDmMain - RozoroveServicosTerceirizados - 001 - ");

// The user the marks are stamped with when nobody logged in (a check run by
// the import or the library before any login).
const QString kUsuarioPadrao = QStringLiteral("ZUBE");

// The fixed values of the selections, bound like any other value.
using Parametros = QList<std::pair<const char *, const char *>>;
const Parametros kSituacoes = {
    {"pAlterado", "1"}, {"pConsistente", "2"}, {"pExportado", "3"}, {"pVazio", ""}, {"pTamanhoVolk", "7"}};

// A selection or look-up that could not be run: its statement text has been
// shown; the message is the database's.
struct FalhaConsulta {
    QString mensagem;
};

// 0500: a member of the minimum team (community health agent) bound to a
// team of another establishment, where no consistent team of that
// establishment holds the same professional in its minimum team.
const QString kSql0500 = QStringLiteral(
    "select a.unidade_id, a.prof_id, a.cod_mun, a.cod_area, a.seq_equipe, e.nm_referencia "
    "from lprax038 a "
    "join lprax004 u on u.unidade_id = a.unidade_id "
    "join lprax037 e on e.cod_mun = a.cod_mun and e.cod_area = a.cod_area and e.seq_equipe = a.seq_equipe "
    "where a.cod_cbo = :pCbo and a.fl_equipeminima = :pMinima and a.dt_desligamento is null "
    "and a.volk_outraequipe <> :pVazio "
    "and u.cd_motivo_desab = :pVazio and u.statusmov in (:pConsistente, :pExportado) "
    "and e.dt_desativacao is null and e.statusmov in (:pConsistente, :pExportado) "
    "and not exists (select 1 from lprax004 o "
    "join lprax037 oe on oe.unidade_id = o.unidade_id "
    "join lprax038 om on om.cod_mun = oe.cod_mun and om.cod_area = oe.cod_area "
    "and om.seq_equipe = oe.seq_equipe "
    "where o.volk = a.volk_outraequipe and om.prof_id = a.prof_id and om.fl_equipeminima = :pMinima "
    "and oe.statusmov in (:pConsistente, :pExportado) and o.statusmov in (:pConsistente, :pExportado))");

// 0501: a support team whose supported family-health team, or that team's
// establishment, is out (deactivated or changed), while the support team
// itself is in use at an active establishment and due for export.
const QString kSql0501 = QStringLiteral(
    "select a.unidade_id, a.cod_mun, a.cod_area, a.seq_equipe, s.nm_referencia "
    "from lprax059 a "
    "join lprax037 s on s.cod_mun = a.cod_mun and s.cod_area = a.cod_area and s.seq_equipe = a.seq_equipe "
    "join lprax004 su on su.unidade_id = a.unidade_id "
    "join lprax037 f on f.cod_mun = a.cod_mun_esf and f.cod_area = a.cod_area_esf "
    "and f.seq_equipe = a.seq_equipe_esf "
    "join lprax004 fu on fu.unidade_id = f.unidade_id "
    "where s.dt_desativacao is null and su.cd_motivo_desab = :pVazio "
    "and (su.statusmov in (:pConsistente, :pExportado) or s.statusmov in (:pConsistente, :pExportado)) "
    "and (fu.cd_motivo_desab <> :pVazio or fu.statusmov = :pAlterado "
    "or f.statusmov = :pAlterado or f.dt_desativacao is not null)");

// 0502: a differentiated workload of a minimum-team member done at an
// establishment that is deactivated or changed.
const QString kSql0502 = QStringLiteral(
    "select e.unidade_id, a.prof_id, a.cod_mun, a.cod_area, a.seq_equipe, e.nm_referencia "
    "from lprax043 a "
    "join lprax038 m on m.cod_mun = a.cod_mun and m.cod_area = a.cod_area and m.seq_equipe = a.seq_equipe "
    "and m.prof_id = a.prof_id "
    "join lprax037 e on e.cod_mun = a.cod_mun and e.cod_area = a.cod_area and e.seq_equipe = a.seq_equipe "
    "join lprax004 u on u.unidade_id = e.unidade_id "
    "where a.volk_chdifer <> :pVazio and m.fl_equipeminima = :pMinima and e.dt_desativacao is null "
    "and u.cd_motivo_desab = :pVazio "
    "and (u.statusmov in (:pConsistente, :pExportado) or e.statusmov in (:pConsistente, :pExportado)) "
    "and exists (select 1 from lprax004 d where d.volk = a.volk_chdifer "
    "and (d.cd_motivo_desab <> :pVazio or d.statusmov = :pAlterado))");

// 0552, step 1: the services of active establishments due for export whose
// provider is a registered establishment (a seven-character registry number
// in cnpjcpf) and whose kind needs equipment.
const QString kSqlServicos = QStringLiteral(
    "select distinct s.codservico, s.cod_class, s.cnpjcpf, s.unidade_id "
    "from lprax032 s "
    "join lprax004 u on u.unidade_id = s.unidade_id "
    "where u.cd_motivo_desab = :pVazio and u.statusmov in (:pConsistente, :pExportado) "
    "and s.codservico in (:pServico1, :pServico2, :pServico3) "
    "and char_length(trim(s.cnpjcpf)) = :pTamanhoVolk");

// 0552, step 2: the third party offers the same service and classification
// itself (characteristic '1').
const QString kSqlTerceiro = QStringLiteral(
    "select first 1 1 from lprax032 s "
    "join lprax004 t on t.unidade_id = s.unidade_id "
    "where t.volk = :pVolk and s.codservico = :pServico and s.cod_class = :pClasse "
    "and s.cod_caract = :pCaracteristica");

// The team key as the criticism row carries it.
QString ChaveEquipe(const db::Query &q)
{
    return q.asString(QStringLiteral("cod_mun")).trimmed() + q.asString(QStringLiteral("cod_area")).trimmed()
           + q.asString(QStringLiteral("seq_equipe")).trimmed();
}

// Opens `q` on `sql`, binding each fixed value the statement names; a
// failure shows the statement text and becomes a FalhaConsulta.
void Abre(db::Query &q, const QString &sql, std::initializer_list<Parametros> fixos,
          std::initializer_list<std::pair<const char *, QString>> valores = {})
{
    try {
        q.close();
        q.setSql(sql);
        const QStringList nomes = q.paramNames();
        for (const Parametros &grupo : fixos)
            for (const auto &p : grupo)
                if (nomes.contains(QLatin1String(p.first), Qt::CaseInsensitive))
                    q.setText(QLatin1String(p.first), QLatin1String(p.second));
        for (const auto &v : valores)
            if (nomes.contains(QLatin1String(v.first), Qt::CaseInsensitive))
                q.setText(QLatin1String(v.first), v.second);
        q.open();
    } catch (const db::Error &e) {
        q.close();
        TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgErro, sql);
        throw FalhaConsulta{e.message()};
    }
}

// The frame of both checks: the user name, the update transaction, the read
// transaction left as it is (only started when none runs), and the end of
// the update transaction whatever happened: committed when it began.
template <class Corpo>
bool RodaVerificacao(TdmMain &dm, const QString &tag, TArraytrprax02 &criticas,
                     std::initializer_list<db::Query *> selecoes,
                     QString &usuarioAtual, Corpo &&corpo)
{
    criticas.TemCritica = false;
    if (usuarioAtual.trimmed().isEmpty())
        usuarioAtual = kUsuarioPadrao;
    QString usuario;
    if (!dm.IniciaTransacao(usuario) || usuario.isEmpty()) {
        GravaLogErro(tag + QStringLiteral("Transação de atualização não iniciada"));
        try {
            dm.FinalizaTransacao(false);
        } catch (const db::Error &) {
        }
        return false;
    }
    bool ok = true;
    try {
        if (!dm.ibtConsultas.active())
            dm.ibtConsultas.start();
        corpo();
    } catch (const FalhaConsulta &f) {
        GravaLogErro(tag + f.mensagem);
        ok = false;
    } catch (const db::Error &e) {
        GravaLogErro(tag + e.message());
        ok = false;
    } catch (const std::exception &e) {
        // Nothing leaves a check: its callers only look at the result.
        GravaLogErro(tag + QString::fromLocal8Bit(e.what()));
        ok = false;
    }
    for (db::Query *selecao : selecoes)
        selecao->close();
    try {
        dm.FinalizaTransacao(true);
    } catch (const db::Error &e) {
        GravaLogErro(tag + e.message());
        ok = false;
    }
    return ok;
}

} // namespace

bool TdmMain::RozoroveVinculosEquipes(TArraytrprax02 &criticas)
{
    // The criticism rows and the marks are the registry's.
    const ModoCadastro cadastro(*this);
    return RodaVerificacao(*this, kTagEquipes, criticas, {&qryVinculos0500, &qryVinculos0501, &qryVinculos0502},
                           m_usuarioAtual, [&] {
        const struct {
            db::Query &q;
            const QString &sql;
            const char *ocorrencia;
            bool comProfissional;
            Parametros fixos;
        } verificacoes[] = {
            {qryVinculos0500, kSql0500, "0500", true, {{"pCbo", "223293"}, {"pMinima", "1"}}},
            {qryVinculos0501, kSql0501, "0501", false, {}},
            {qryVinculos0502, kSql0502, "0502", true, {{"pMinima", "1"}}},
        };
        for (const auto &v : verificacoes) {
            db::Query &q = v.q;
            Abre(q, v.sql, {kSituacoes, v.fixos});
            for (; !q.eof(); q.next()) {
                TTRPRAX02 c;
                c.unidade_id = q.asString(QStringLiteral("unidade_id")).trimmed();
                c.nome_mod = QStringLiteral("MOD_BAS");
                c.campo = QStringLiteral("Equipe");
                c.status = ChaveEquipe(q);
                c.ocorrencia = QLatin1String(v.ocorrencia);
                c.identifica = q.asString(QStringLiteral("nm_referencia")).trimmed();
                if (v.comProfissional)
                    c.unidade_no = q.asString(QStringLiteral("prof_id")).trimmed();
                criticas.Registros.append(c);
                criticas.TemCritica = true;
                GravaCriticaEquipe(c);
            }
            q.close();
        }
    });
}

bool TdmMain::RozoroveServicosTerceirizados(TArraytrprax02 &criticas)
{
    const ModoCadastro cadastro(*this);
    db::Query &q = qryServicosTerceirizados;
    // The per-row look-ups go through the query module's first query when
    // the module exists (the program and the library create it right after
    // this one).
    db::Query &consulta = dmConsultas ? dmConsultas->qryConsulta1 : qryConsulta2;
    return RodaVerificacao(*this, kTagServicos, criticas, {&q}, m_usuarioAtual, [&] {
        Abre(q, kSqlServicos, {kSituacoes, {{"pServico1", "114"}, {"pServico2", "121"}, {"pServico3", "122"}}});
        // A look-up that fails ends the check (Abre raises): what was
        // recorded so far stays.
        for (; !q.eof(); q.next()) {
            const QString servico = q.asString(QStringLiteral("codservico")).trimmed();
            const QString classe = q.asString(QStringLiteral("cod_class")).trimmed();
            const QString volk = q.asString(QStringLiteral("cnpjcpf")).trimmed();
            const QString contratante = q.asString(QStringLiteral("unidade_id")).trimmed();

            // A third party that does not offer the service itself needs no
            // equipment for it.
            Abre(consulta, kSqlTerceiro, {{{"pCaracteristica", "1"}}},
                 {{"pVolk", volk}, {"pServico", servico}, {"pClasse", classe}});
            const bool oferece = !consulta.eof();
            consulta.close();
            if (!oferece)
                continue;

            // Imaging of these classifications counts the equipment of the
            // contracting establishment too.
            const bool doisEstabelecimentos =
                servico == QLatin1String("122")
                && (classe == QLatin1String("002") || classe == QLatin1String("007"));
            const QString teste = TesteEquipamento(servico, classe, doisEstabelecimentos);
            if (teste.isEmpty())
                continue;
            Abre(consulta, teste, {}, {{"pVolk", volk}, {"pVolk2", contratante.mid(6, 7)}});
            const bool temEquipamento = !consulta.eof();
            consulta.close();
            if (temEquipamento)
                continue;

            TTRPRAX02 c;
            c.unidade_id = contratante;
            c.nome_mod = QStringLiteral("MOD_BAS");
            c.campo = QStringLiteral("Serviço");
            c.ocorrencia = QStringLiteral("0552");
            c.identifica = servico + u'/' + classe;
            c.unidade_no = contratante;
            criticas.Registros.append(c);
            criticas.TemCritica = true;
            GravaCriticaServico(c);
        }
        q.close();
    });
}

namespace {

// Runs one statement of a mark or a criticism row; a failure shows the
// statement text and gives False.
bool Executa(db::Query &q, const QString &sql, std::initializer_list<std::pair<const char *, QString>> valores)
{
    try {
        q.close();
        q.setSql(sql);
        for (const auto &v : valores)
            q.setText(QLatin1String(v.first), v.second);
        q.exec();
        q.close();
    } catch (const db::Error &) {
        q.close();
        TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgErro, sql);
        return false;
    }
    return true;
}

const QString kSqlMarcaEquipes =
    QStringLiteral("update lprax037 set statusmov = :pStatusMov where unidade_id = :pUnidade_id");
const QString kSqlMarcaUnidade =
    QStringLiteral("update lprax004 set statusmov = :pStatusMov where unidade_id = :pUnidade_id");
const QString kSqlCritica = QStringLiteral(
    "insert into trprax02 (unidade_id, nome_mod, campo, status, ocorrencia, identifica, unidade_no) "
    "values (:unidade_id, :nome_mod, :campo, :status, :ocorrencia, :identifica, :unidade_no)");

bool GravaCritica(db::Query &marca, db::Query &insere, const QString &sqlMarca, const TTRPRAX02 &c)
{
    bool ok = Executa(marca, sqlMarca, {{"pStatusMov", QStringLiteral("1")}, {"pUnidade_id", c.unidade_id}});
    ok = Executa(insere, kSqlCritica,
                 {{"unidade_id", c.unidade_id},
                  {"nome_mod", c.nome_mod},
                  {"campo", c.campo},
                  {"status", c.status},
                  {"ocorrencia", c.ocorrencia},
                  {"identifica", c.identifica.left(60)},
                  {"unidade_no", c.unidade_no}})
         && ok;
    return ok;
}

} // namespace

bool TdmMain::GravaCriticaEquipe(const TTRPRAX02 &critica)
{
    return GravaCritica(qryUpdates, qryUpdates2, kSqlMarcaEquipes, critica);
}

bool TdmMain::GravaCriticaServico(const TTRPRAX02 &critica)
{
    return GravaCritica(qryUpdates, qryUpdates2, kSqlMarcaUnidade, critica);
}
