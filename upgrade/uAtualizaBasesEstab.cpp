// The database upgrade: the establishment record of an older base carried
// across its changes (the type once given by a service, sub-types, bed
// codes, bank data, incentive programmes, evaluations) and the reference
// names of its care teams.
#include "uAtualizaBasesConversoes.h"

#include "FbDatabase.h"
#include "uDmConsultas.h"
#include "uDmMain.h"

#include <QDate>
#include <QDateTime>

using namespace conversao;

namespace {

// Goes into the usuario column of the sub-type rows inserted below. DeParaAvaliacaoPNASS has the
// same text inside its SQL, so the two must be changed together.
const QString kUsuario = QStringLiteral("PRAX");

// Runs inside the caller's transaction. The sub-type rows are deleted along with the change
// because each carries the type it belongs to (tp_unid_id) and would still name the former one. An
// error raised by either statement makes EmTransacao undo both.
void TipoEstabelecimento(const QString &unidadeId, const QString &tipo)
{
    const TParametros u{{QStringLiteral("u"), unidadeId}};
    TParametros p = u;
    p.append({QStringLiteral("t"), tipo});
    Executa(QStringLiteral("update lprax004 set tp_unid_id = :t where unidade_id = :u"), p);
    Executa(QStringLiteral("delete from lprax052 where unidade_id = :u"), u);
}

} // namespace

// Both lists are read before anything changes. An establishment with services 067 and 014 is in
// both and ends as type '70', since that loop runs last. Each establishment commits separately, so
// a failure keeps those already done. The service rows are left as they are, so another run finds
// the same establishments and first deletes the sub-types it gave them.
bool DeParaServicoTipoEstab()
{
    const QString tag = QStringLiteral("uAtualizaBases - DeParaServicoTipoEstab - 001 - ");
    QList<QStringList> com067, com014;
    if (!EmTransacao(tag, [&] {
            com067 = Le(QStringLiteral("select distinct unidade_id from lprax032 where codservico = '067'"));
            com014 = Le(QStringLiteral("select distinct unidade_id from lprax032 where codservico = '014' and "
                                       "cod_class in ('001', '002', '003', '004', '005')"));
        }))
        return false;
    for (const QStringList &l : std::as_const(com067))
        if (!EmTransacao(tag, [&] { TipoEstabelecimento(l[0], QStringLiteral("67")); }))
            return false;
    // The type and the sub-type are two transactions: when the second fails, the type '70' is
    // already committed and the establishment has no sub-type.
    for (const QStringList &l : std::as_const(com014)) {
        if (!EmTransacao(tag, [&] { TipoEstabelecimento(l[0], QStringLiteral("70")); }))
            return false;
        // One class of the service is the establishment's sub-type; with
        // several none is chosen.
        const bool ok = EmTransacao(tag, [&] {
            const QList<QStringList> classes = Le(
                QStringLiteral("select distinct cod_class from lprax032 where unidade_id = :u and codservico = "
                               "'014' and cod_class in ('001', '002', '003', '004', '005')"),
                {{QStringLiteral("u"), l[0]}});
            // Two rows of class '002' count as one distinct class and give sub-type '002'; classes
            // '001' and '003' give two, so nothing is inserted. This return still commits, as only
            // a raised error rolls back.
            if (classes.size() != 1)
                return;
            Executa(QStringLiteral("insert into lprax052 (unidade_id, tp_unid_id, cd_subtipo, data_atu, usuario) "
                                   "values (:u, '70', :c, :d, :us)"),
                    {{QStringLiteral("u"), l[0]},
                     {QStringLiteral("c"), classes.first().first()},
                     {QStringLiteral("d"), QDate::currentDate()},
                     {QStringLiteral("us"), kUsuario}});
        });
        if (!ok)
            return false;
    }
    return true;
}

// Fills the empty reference names from the area description. The comparison with '' does not match
// a null name, so those teams are left alone.
bool AtualizaNomesReferenciaEquipes()
{
    const QString tag = QStringLiteral("uAtualizaBases - AtualizaNomesReferenciaEquipes - 001 - ");
    QList<QStringList> equipes;
    if (!EmTransacao(tag, [&] {
            equipes = Le(QStringLiteral("select cod_mun, cod_area, seq_equipe from lprax037 where nm_referencia = "
                                        "''"));
        }))
        return false;
    for (const QStringList &e : std::as_const(equipes)) {
        QString segmento, area;
        // The lookup runs between update transactions. Without dmConsultas the area stays empty
        // and the team is named "Eq", as it is when the description is blank.
        if (dmConsultas)
            dmConsultas->BuscaDescricaoArea(e[0], e[1], segmento, area);
        area = area.trimmed();
        if (area.isEmpty())
            area = QStringLiteral("Eq");
        // One transaction per team. The name written is not empty, so a run after a failure
        // selects only the teams still unnamed.
        const bool ok = EmTransacao(tag, [&] {
            Executa(QStringLiteral("update lprax037 set nm_referencia = :n where cod_mun = :m and cod_area = :a and "
                                   "seq_equipe = :s"),
                    {{QStringLiteral("n"), area},
                     {QStringLiteral("m"), e[0]},
                     {QStringLiteral("a"), e[1]},
                     {QStringLiteral("s"), e[2]}});
        });
        if (!ok)
            return false;
    }
    return true;
}

// Moves bed codes 61 to 74, 62 to 77 and 63 to 80, for all establishments in one transaction:
// either every row is converted or none is.
bool DeParaLeitos616263()
{
    return EmTransacao(QStringLiteral("uAtualizaBases 561 "), [] {
        // Le returns a full copy and closes its query, so the loop may change lprax002 and call Le
        // again while it walks this list.
        const QList<QStringList> leitos =
            Le(QStringLiteral("select unidade_id, cod_leito, qtde_exist from lprax002 where cod_leito in ('61', "
                              "'62', '63') order by unidade_id, cod_leito"));
        for (const QStringList &l : leitos) {
            // The last branch stands for '63' only because the select admits just three codes; a
            // code added there without a branch here would become '80'.
            const QString novo = l[1] == QLatin1String("61")   ? QStringLiteral("74")
                                 : l[1] == QLatin1String("62") ? QStringLiteral("77")
                                                               : QStringLiteral("80");
            const QList<QStringList> destino =
                Le(QStringLiteral("select qtde_exist from lprax002 where unidade_id = :u and cod_leito = :c"),
                   {{QStringLiteral("u"), l[0]}, {QStringLiteral("c"), novo}});
            // Holds only the names both updates use. Each branch adds its own, :v or :q, because
            // Liga binds every name in the list to the statement.
            TParametros p{{QStringLiteral("u"), l[0]}, {QStringLiteral("c"), novo},
                          {QStringLiteral("d"), QDateTime::currentDateTime()}};
            // With no row under the new code, the old row is renamed in place and keeps its other
            // columns, including the quantity.
            if (destino.isEmpty()) {
                p.append({QStringLiteral("v"), l[1]});
                Executa(QStringLiteral("update lprax002 set cod_leito = :c, status = '1', statusmov = '1', data_atu = "
                                       ":d where unidade_id = :u and cod_leito = :v"),
                        p);
                continue;
            }
            // Only the existing beds of the old code are carried over.
            p.append({QStringLiteral("q"), destino.first().first().toInt() + l[2].toInt()});
            // With 4 beds under '61' and 10 under '74', the '74' row ends with 14. A null quantity
            // counts as 0, since Le returns it as an empty text.
            Executa(QStringLiteral("update lprax002 set qtde_exist = :q, status = '1', statusmov = '1', data_atu = :d "
                                   "where unidade_id = :u and cod_leito = :c"),
                    p);
            // Must share the transaction with the sum above: if the old row outlived a committed
            // sum, another run would add its beds again.
            Executa(QStringLiteral("delete from lprax002 where unidade_id = :u and cod_leito = :v"),
                    {{QStringLiteral("u"), l[0]}, {QStringLiteral("v"), l[1]}});
        }
    });
}

// Copies only rows with an account number; a null conta_cc fails the comparison just as an empty
// one does. The source rows in lprax011 are not changed.
bool DeParaDadosBancarios()
{
    return ExecutaTodas(QStringLiteral("uAtualizaBases 1147"),
                        {QStringLiteral("insert into lprax058 (unidade_id, cod_banco, num_agenc, conta_cc, data_atu, "
                                        "usuario) select unidade_id, cod_banco, num_agenc, conta_cc, data_atu, usuario "
                                        "from lprax011 where conta_cc <> ''")});
}

// Every row of lprax054 becomes an lprax053 row under code '8104'. The update date becomes
// today's, while the user is kept from the source row.
bool DeParaIncentivosIAEPI()
{
    return EmTransacao(QStringLiteral("uAtualizaBases 1613 "), [] {
        Executa(QStringLiteral("insert into lprax053 (unidade_id, co_integrawux, cmpt_inicial, cmpt_final, "
                               "nu_portaria, dt_lancamento, data_atu, usuario) select unidade_id, '8104', "
                               "cmpt_inicial, cmpt_final, nu_portaria, dt_lancamento, :d, usuario from lprax054"),
                {{QStringLiteral("d"), QDate::currentDate()}});
        // Has to follow the insert that reads this table. Both commit together, so a failure
        // leaves the source rows in place and a completed step leaves none to copy twice.
        Executa(QStringLiteral("delete from lprax054"));
    });
}

bool DeParaAvaliacaoPNASS()
{
    // The evaluation and the accreditation that the establishment record
    // held become rows of their own; the record's columns are emptied.
    return EmTransacao(QStringLiteral("uAtualizaBases 10736 "), [] {
        const TParametros p{{QStringLiteral("d"), QDate::currentDate()}};
        Executa(QStringLiteral("insert into lprax091 (unidade_id, co_avaliacao, co_classificacao, dt_avaliacao, "
                               "data_atu, usuario) select unidade_id, '01', '01', dtavaliacaopnass, :d, 'PRAX' from "
                               "lprax004 where stavaliacaopnass = '1'"),
                p);
        // The old classification is trimmed and widened: '1' becomes '01', '2' becomes '02', '3'
        // becomes '03'. Anything else, null included, becomes '04'.
        Executa(QStringLiteral("insert into lprax091 (unidade_id, co_avaliacao, co_classificacao, dt_avaliacao, "
                               "data_atu, usuario) select unidade_id, '02', case trim(ind_clasav) when '1' then '01' "
                               "when '2' then '02' when '3' then '03' else '04' end, dtacreditacao, :d, 'PRAX' from "
                               "lprax004 where ind_avalia = '1'"),
                p);
        // Comes last because both inserts select by the flags it clears. Either flag is enough to
        // empty all five columns; a record with neither is not touched.
        Executa(QStringLiteral("update lprax004 set stavaliacaopnass = null, dtavaliacaopnass = null, ind_avalia = "
                               "null, ind_clasav = null, dtacreditacao = null where stavaliacaopnass = '1' or "
                               "ind_avalia = '1'"));
    });
}

// Only end periods later than '201311' are cut back, compared as text: '201401' becomes '201311',
// '201305' stays. A null end period fails the comparison and stays null.
bool EncerraIncentivo8106()
{
    return ExecutaTodas(QStringLiteral("uAtualizaBases 10764 "),
                        {QStringLiteral("update lprax053 set cmpt_final = '201311' where co_integrawux = '8106' and "
                                        "cmpt_final > '201311'")});
}

// Sub-types '004' and '005' are merged into '003' for type '73' alone; the same codes under other
// types keep their meaning.
bool DePara_TipoEstab73_SubTipos004e005_TipoEstab73_SubTipo003()
{
    return ExecutaTodas(QStringLiteral("uAtualizaBases - DePara_TipoEstab73_SubTipos004e005_TipoEstab73_SubTipo003 "
                                       "- 001 "),
                        {QStringLiteral("update lprax052 set cd_subtipo = '003' where tp_unid_id = '73' and "
                                        "cd_subtipo in ('004', '005')")});
}
