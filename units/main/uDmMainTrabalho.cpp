// Work tables of the outpatient and hospital extract: the links,
// professionals, habilitations, professionals of the national workload lists
// and notifying establishments, filled with exactly the rows the extract
// carries, which then writes each under the name of the table it stands for.
//
// Each builder restarts the read, empties its table and commits, then fills
// it pass by pass, each pass in an update transaction of its own committed
// when it ends; a failing pass is logged and rolled back, and the passes
// committed before stay. At the end the read is ended.
//
// Only establishments not waiting for consistency (statusmov other than '1')
// give rows to the links, workload-list and notifying-establishment tables;
// the links also need an active establishment (no reason of deactivation).
// The professionals and habilitations are copied whatever their
// establishment.
#include "uDmMain.h"

#include "uDmConsultas.h"
#include "uLogErro.h"
#include "uSchema.h"

#include <QList>
#include <QStringList>

#include <exception>
#include <utility>

namespace {

const QString kTagVinculos = QStringLiteral("uDmMain - MontaTabela_LPRAX021_TMP - 001 - ");
const QString kTagVinculosAnterior = QStringLiteral("uDmMain 8589 ");
const QString kTagProfissionais = QStringLiteral("uDmMain - MontaTabela_LPRAX018_TMP - 001 - ");
const QString kTagHabilitacoes = QStringLiteral("uDmMain 7756 ");
const QString kTagCargaHoraria = QStringLiteral("uDmMain 8488 ");
const QString kTagNotificadores = QStringLiteral("uDmMain 8260 ");

using Valores = QList<std::pair<const char *, QString>>;

// One statement of a pass with its values.
struct Comando {
    QString sql;
    Valores valores;
};

// One pass: its statements run in one update transaction.
using Passo = QList<Comando>;

// The establishment of `e` gives rows to the links and workload lists.
const QString kTomado = QStringLiteral("coalesce(e.statusmov, :pVazio) <> :pAlterado");
// ... and, for the links, is active.
const QString kAtivo = QStringLiteral("coalesce(e.cd_motivo_desab, :pVazio) = :pVazio");

// The fixed values every statement may name.
const Valores kFixos = {{"pAlterado", QStringLiteral("1")}, {"pUm", QStringLiteral("1")},
                        {"pDois", QStringLiteral("2")}, {"pVazio", QString()}};

// Runs the passes of one builder on `dm`: the emptying of `tabela`, then
// each pass, each committed on its own. A failure is logged under `tag`,
// rolls back its pass and gives False; the passes before it stay.
bool ExecutaPassos(TdmMain &dm, const QString &tag, const QString &tabela, const QList<Passo> &passos)
{
    QList<Passo> todos;
    todos << Passo{Comando{QStringLiteral("delete from ") + tabela, {}}};
    todos << passos;
    db::Query &q = dm.qryUpdates;
    for (const Passo &passo : std::as_const(todos)) {
        QString usuario;
        if (!dm.IniciaTransacao(usuario)) {
            GravaLogErro(tag + QStringLiteral("Transação de atualização não iniciada"));
            return false;
        }
        try {
            for (const Comando &c : passo) {
                q.close();
                q.setSql(c.sql);
                const QStringList nomes = q.paramNames();
                for (const Valores *grupo : {&kFixos, &c.valores})
                    for (const auto &v : *grupo)
                        if (nomes.contains(QLatin1String(v.first), Qt::CaseInsensitive))
                            q.setText(QLatin1String(v.first), v.second);
                q.exec();
                q.close();
            }
            dm.FinalizaTransacao(true);
        } catch (const db::Error &e) {
            q.close();
            GravaLogErro(tag + e.message());
            try {
                dm.FinalizaTransacao(false);
            } catch (const db::Error &) {
                // Left to the next begin, which discards it.
            }
            return false;
        }
    }
    return true;
}

// The frame of every builder: the read restarted, the passes that `monta`
// gives (it may read the open competence first), the read ended.
template <class Monta>
bool MontaTabela(TdmMain &dm, const QString &tag, const QString &tabela, Monta &&monta)
{
    dm.ReiniciaConsulta(true);
    bool ok = false;
    try {
        ok = ExecutaPassos(dm, tag, tabela, monta());
    } catch (const std::exception &e) {
        GravaLogErro(tag + QString::fromLocal8Bit(e.what()));
        ok = false;
    }
    dm.ReiniciaConsulta(false);
    return ok;
}

// The open competence, inside the builder's read.
QString CompetenciaAberta(TdmMain &dm)
{
    QString competencia;
    if (dmConsultas) {
        dmConsultas->BuscaCompetenciaAberta(false, competencia);
        return competencia;
    }
    // Before the query module exists (a tool that runs only this module).
    db::Query &q = dm.qryConsulta;
    try {
        q.close();
        q.setSql(QStringLiteral("select competencia from volkhist where dt_geracao is null"));
        q.open();
        if (!q.eof())
            competencia = q.asString(0).trimmed();
        q.close();
    } catch (const db::Error &) {
        q.close();
        competencia.clear();
    }
    return competencia;
}

// ---- links -----------------------------------------------------------------

const QString kColunasVinculo = QStringLiteral(
    "unidade_id, prof_id, cod_cbo, d_tercqaj, ind_vinc, tp_wux_nao_wux, cghoraoutr, cg_horaamb, cghorahosp, "
    "conselhoid, n_registro, tp_preceptor, tp_residente, status, statusmov, data_atu, usuario");

// Pass 1 (and 2): the current links of taken, active establishments whose
// occupation is known; `cns` names the health-card number (empty: none,
// the previous layout), `juncao` the professional's join.
QString VinculosAtuais(const QString &juncao, const QString &cns)
{
    return QStringLiteral("insert into lprax021_tmp (") + kColunasVinculo + (cns.isEmpty() ? QString() : QStringLiteral(", cod_cns"))
           + QStringLiteral(") select v.unidade_id, v.prof_id, v.cod_cbo, v.d_tercqaj, v.ind_vinc, v.tp_wux_nao_wux, "
                            "v.cghoraoutr, v.cg_horaamb, v.cghorahosp, v.conselhoid, v.n_registro, "
                            "case when v.tp_preceptor = :pUm then cast(:pUm as varchar(1)) "
                            "else cast(:pDois as varchar(1)) end, "
                            "case when v.tp_residente = :pUm then cast(:pUm as varchar(1)) "
                            "else cast(:pDois as varchar(1)) end, "
                            "v.status, v.statusmov, v.data_atu, v.usuario")
           + (cns.isEmpty() ? QString() : QStringLiteral(", ") + cns)
           + QStringLiteral(" from lprax021 v join lprax004 e on e.unidade_id = v.unidade_id ") + juncao
           + QStringLiteral(" where ") + kTomado + QStringLiteral(" and ") + kAtivo
           + QStringLiteral(" and exists (select 1 from nprax026 c where c.cod_cbo = v.cod_cbo)");
}

// Pass 3 (and 4): the links ended in the open competence (:pCompetencia)
// that have no current row, each key once, from its newest ended row. With a
// professional join, a link whose professional has no row is left out.
QString VinculosDesligados(const QString &juncao, const QString &cns)
{
    const QString chave = QStringLiteral("unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux");
    return QStringLiteral("insert into lprax021_tmp (") + kColunasVinculo + (cns.isEmpty() ? QString() : QStringLiteral(", cod_cns"))
           + QStringLiteral(") select d.unidade_id, d.prof_id, d.cod_cbo, cast(:pVazio as varchar(1)), d.ind_vinc, "
                            "d.tp_wux_nao_wux, coalesce(d.cghoraoutr, 0), coalesce(d.cg_horaamb, 0), "
                            "coalesce(d.cghorahosp, 0), d.conselhoid, d.n_registro, d.tp_preceptor, d.tp_residente, "
                            "cast(:pVazio as varchar(1)), cast(:pVazio as varchar(1)), d.data_atu, d.usuario")
           + (cns.isEmpty() ? QString() : QStringLiteral(", ") + cns)
           + QStringLiteral(" from (select x.*, row_number() over (partition by x.") + chave.split(QStringLiteral(", ")).join(QStringLiteral(", x."))
           + QStringLiteral(" order by x.data_atu desc, x.seq_profdesvinc desc) as ordem "
                            "from lprax068 x where x.competencia = :pCompetencia "
                            "and exists (select 1 from lprax068 k where k.unidade_id = x.unidade_id "
                            "and k.prof_id = x.prof_id and k.cod_cbo = x.cod_cbo and k.ind_vinc = x.ind_vinc "
                            "and k.tp_wux_nao_wux = x.tp_wux_nao_wux and k.competencia = x.competencia "
                            "and k.dt_desligamento is not null)) d "
                            "join lprax004 e on e.unidade_id = d.unidade_id ")
           + juncao
           + QStringLiteral(" where d.ordem = 1 and ") + kTomado + QStringLiteral(" and ") + kAtivo
           + QStringLiteral(" and not exists (select 1 from lprax021 v where v.unidade_id = d.unidade_id "
                            "and v.prof_id = d.prof_id and v.cod_cbo = d.cod_cbo and v.ind_vinc = d.ind_vinc "
                            "and v.tp_wux_nao_wux = d.tp_wux_nao_wux)");
}

const QString kJuncaoProfissional = QStringLiteral("join lprax018 p on p.prof_id = %1.prof_id");
const QString kJuncaoMestre = QStringLiteral("join lprax018 p on p.prof_id = %1.prof_id "
                                             "join tprax004 t on t.prof_id = %1.prof_id");

} // namespace

bool TdmMain::MontaTabela_LPRAX021_TMP()
{
    const ModoCadastro cadastro(*this);
    return MontaTabela(*this, kTagVinculos, QStringLiteral("lprax021_tmp"), [&] {
        const QString competencia = CompetenciaAberta(*this);
        const Valores c = {{"pCompetencia", competencia}};
        return QList<Passo>{
            {{VinculosAtuais(kJuncaoProfissional.arg(QLatin1Char('v')), QStringLiteral("p.cod_cns")), {}}},
            {{VinculosAtuais(kJuncaoMestre.arg(QLatin1Char('v')), QStringLiteral("t.co_cns_master")), {}}},
            {{VinculosDesligados(kJuncaoProfissional.arg(QLatin1Char('d')), QStringLiteral("p.cod_cns")), c}},
            {{VinculosDesligados(kJuncaoMestre.arg(QLatin1Char('d')), QStringLiteral("t.co_cns_master")), c}},
        };
    });
}

bool TdmMain::MontaTabela_LPRAX021_TMP_Anterior()
{
    const ModoCadastro cadastro(*this);
    return MontaTabela(*this, kTagVinculosAnterior, QStringLiteral("lprax021_tmp"), [&] {
        const Valores c = {{"pCompetencia", CompetenciaAberta(*this)}};
        return QList<Passo>{
            {{VinculosAtuais(QString(), QString()), {}}},
            {{VinculosDesligados(QString(), QString()), c}},
        };
    });
}

// ---- professionals ---------------------------------------------------------

bool TdmMain::MontaTabela_LPRAX018_TMP()
{
    const ModoCadastro cadastro(*this);
    return MontaTabela(*this, kTagProfissionais, QStringLiteral("lprax018_tmp"), [] {
        // The work copy's columns, all of them also columns of lprax018.
        QStringList colunas, origem, mestre;
        if (const schema::Tabela *t = schema::BuscaTabela(QStringLiteral("lprax018_tmp"))) {
            for (const schema::Coluna &c : schema::ColunasNaBase(*t, schema::Base::Principal)) {
                const QString nome = QLatin1String(c.nome);
                colunas << nome;
                origem << QStringLiteral("p.") + nome;
                mestre << (nome == QLatin1String("cod_cns") ? QStringLiteral("t.co_cns_master")
                                                             : QStringLiteral("p.") + nome);
            }
        }
        const QString insere = QStringLiteral("insert into lprax018_tmp (") + colunas.join(QStringLiteral(", "))
                               + QStringLiteral(") select ");
        return QList<Passo>{
            {{insere + origem.join(QStringLiteral(", ")) + QStringLiteral(" from lprax018 p"), {}}},
            {{insere + mestre.join(QStringLiteral(", "))
                  + QStringLiteral(" from lprax018 p join tprax004 t on t.prof_id = p.prof_id"),
              {}}},
        };
    });
}

// ---- habilitations ---------------------------------------------------------

namespace {

// The bed habilitations whose valid rows (cmpt_final not before the open
// competence, compared as text) sum into habilitation 2699.
const QString kLeitos = QStringLiteral("co_habilitacao in (:pHab1, :pHab2, :pHab3) and cmpt_final >= :pCompetencia");
const Valores kHabilitacoesLeito = {{"pHab1", QStringLiteral("2696")}, {"pHab2", QStringLiteral("2697")},
                                    {"pHab3", QStringLiteral("2698")}, {"pTotal", QStringLiteral("2699")}};

QString CopiaHabilitacoes(const char *origem)
{
    return QStringLiteral("insert into lprax045_tmp (unidade_id, co_habilitacao, cmpt_inicial, cmpt_final, qt_leitos) "
                          "select unidade_id, co_habilitacao, cmpt_inicial, cmpt_final, qt_leitos from %1")
        .arg(QLatin1String(origem));
}

} // namespace

bool TdmMain::MontaTabela_LPRAX045_TMP()
{
    const ModoCadastro cadastro(*this);
    return MontaTabela(*this, kTagHabilitacoes, QStringLiteral("lprax045_tmp"), [&] {
        Valores valores = kHabilitacoesLeito;
        valores << std::pair{"pCompetencia", CompetenciaAberta(*this)};
        // Only an establishment with a valid bed habilitation has its 2699
        // rows set (or one made for the open competence).
        const Passo total = {
            {QStringLiteral("update lprax045_tmp h set qt_leitos = (select sum(s.qt_leitos) from lprax045_tmp s "
                            "where s.unidade_id = h.unidade_id and s.")
                 + kLeitos
                 + QStringLiteral(") where h.co_habilitacao = :pTotal and exists (select 1 from lprax045_tmp s "
                                  "where s.unidade_id = h.unidade_id and s.")
                 + kLeitos + u')',
             valores},
            {QStringLiteral("insert into lprax045_tmp (unidade_id, co_habilitacao, cmpt_inicial, cmpt_final, qt_leitos) "
                            "select s.unidade_id, cast(:pTotal as varchar(4)), cast(:pCompetencia as varchar(6)), "
                            "cast(:pCompetencia as varchar(6)), sum(s.qt_leitos) from lprax045_tmp s where s.")
                 + kLeitos
                 + QStringLiteral(" and not exists (select 1 from lprax045_tmp h where h.unidade_id = s.unidade_id "
                                  "and h.co_habilitacao = :pTotal) group by s.unidade_id"),
             valores},
        };
        return QList<Passo>{{{CopiaHabilitacoes("lprax045"), {}}}, {{CopiaHabilitacoes("lprax070"), {}}}, total};
    });
}

// ---- professionals of the national workload lists --------------------------

namespace {

// One pass of the workload lists: the distinct rows of `origem` (the
// professionals and their establishment's registry number) for the article
// flag :pArtigo, with the professional's own health-card number or the
// master one.
QString CargaHoraria(const QString &origem, bool mestre, bool justificativa)
{
    QString sql = QStringLiteral("insert into nprax071_temp (volk, cpf_prof, cod_cns, fl_art_portaria) "
                                 "select distinct %1, p.cpf_prof, %2, cast(:pArtigo as varchar(1)) ")
                      .arg(origem.startsWith(QLatin1String("lista")) ? QStringLiteral("n.co_volk")
                                                                     : QStringLiteral("e.volk"),
                           mestre ? QStringLiteral("t.co_cns_master") : QStringLiteral("p.cod_cns"));
    if (origem == QLatin1String("excesso")) {
        sql += QStringLiteral("from lprax018 p join lprax021 v on v.prof_id = p.prof_id "
                              "join lprax004 e on e.unidade_id = v.unidade_id ");
    } else {
        sql += QStringLiteral("from %1 n join lprax018 p on p.cpf_prof = n.cpf_prof "
                              "join lprax021 v on v.prof_id = p.prof_id "
                              "join lprax004 e on e.unidade_id = v.unidade_id and e.volk = n.co_volk ")
                   .arg(origem == QLatin1String("lista2") ? QStringLiteral("nprax071") : QStringLiteral("nprax077"));
    }
    if (mestre)
        sql += QStringLiteral("join tprax004 t on t.prof_id = p.prof_id ");
    sql += QStringLiteral("where ") + kTomado;
    if (origem == QLatin1String("excesso"))
        sql += QStringLiteral(" and exists (select 1 from nprax068 x where x.cpf_prof = p.cpf_prof)");
    // A professional justified (with a text that is not blank) for the
    // article at that establishment stays off the list.
    if (justificativa)
        sql += QStringLiteral(" and not exists (select 1 from lprax074 j where j.unidade_id = e.unidade_id "
                              "and j.prof_id = p.prof_id and j.fl_artigo_port = :pArtigo "
                              "and trim(j.ds_justificativa) <> :pVazio)");
    return sql;
}

QList<Passo> PassosCargaHoraria(bool comMestre)
{
    // One transaction for every pass.
    Passo passo;
    const struct {
        const char *artigo;
        const char *origem;
        bool justificativa;
    } listas[] = {{"1", "excesso", false}, {"2", "lista2", false}, {"5", "lista5", true}};
    for (const auto &l : listas) {
        const Valores artigo = {{"pArtigo", QLatin1String(l.artigo)}};
        passo << Comando{CargaHoraria(QLatin1String(l.origem), false, l.justificativa), artigo};
        if (comMestre)
            passo << Comando{CargaHoraria(QLatin1String(l.origem), true, l.justificativa), artigo};
    }
    return {passo};
}

} // namespace

bool TdmMain::MontaTabela_NPRAX071_TEMP()
{
    const ModoCadastro cadastro(*this);
    return MontaTabela(*this, kTagCargaHoraria, QStringLiteral("nprax071_temp"),
                       [] { return PassosCargaHoraria(true); });
}

bool TdmMain::MontaTabela_NPRAX071_TEMP_Anterior()
{
    const ModoCadastro cadastro(*this);
    return MontaTabela(*this, kTagCargaHoraria, QStringLiteral("nprax071_temp"),
                       [] { return PassosCargaHoraria(false); });
}

// ---- notifying establishments ----------------------------------------------

bool TdmMain::MontaTabela_NPRAX073_TEMP()
{
    const ModoCadastro cadastro(*this);
    // Per kind of care ('01' inpatient, '02' outpatient): '1' some care under
    // the WUX agreement ('01'), '2' only under other agreements, '0' none.
    const QString bandeira = QStringLiteral(
        "case when exists (select 1 from lprax006 a where a.unidade_id = e.unidade_id and a.codatprest = :%1 "
        "and a.cod_conven = :pWux) then cast(:pUm as varchar(1)) when exists (select 1 from lprax006 a "
        "where a.unidade_id = e.unidade_id and a.codatprest = :%1) then cast(:pDois as varchar(1)) "
        "else cast(:pZero as varchar(1)) end");
    const Valores valores = {{"pInternacao", QStringLiteral("01")}, {"pAmbulatorio", QStringLiteral("02")},
                             {"pWux", QStringLiteral("01")}, {"pZero", QStringLiteral("0")}};
    return MontaTabela(*this, kTagNotificadores, QStringLiteral("nprax073_temp"), [&] {
        return QList<Passo>{
            {{QStringLiteral("insert into nprax073_temp (unidade_id, internacao, ambulatorial) select e.unidade_id, ")
                  + bandeira.arg(QStringLiteral("pInternacao")) + QStringLiteral(", ")
                  + bandeira.arg(QStringLiteral("pAmbulatorio"))
                  + QStringLiteral(" from lprax004 e where ") + kTomado
                  + QStringLiteral(" and exists (select 1 from nprax073 n where n.volk = e.volk)"),
              valores}},
        };
    });
}
