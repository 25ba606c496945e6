// The database upgrade: the helpers its conversion steps share, and the
// steps that bring the service rows (lprax032) of an older base in line
// with the national table of services and classes.
#include "uAtualizaBasesConversoes.h"

#include "FbDatabase.h"
#include "uDmMain.h"
#include "uLogErro.h"

#include <QDate>
#include <QHash>

namespace conversao {

namespace {

// Binds by name, without the colon, so the order of the list does not matter. A null value goes
// through setNull and reaches the base as NULL.
void Liga(db::Query &q, const TParametros &parametros)
{
    for (const auto &[nome, valor] : parametros) {
        if (valor.isNull())
            q.setNull(nome);
        else
            q.setValue(nome, valor);
    }
}

} // namespace

// Reuses the one shared update query, closing it first in case it was left open. When exec raises,
// the last close is skipped; EmTransacao and ExecutaSemTransacao close the query in their
// handlers.
int Executa(const QString &sql, const TParametros &parametros)
{
    db::Query &q = dmMain->qryUpdates;
    q.close();
    q.setSql(sql);
    Liga(q, parametros);
    const int linhas = q.exec();
    q.close();
    return linhas;
}

// Reads through a second query, apart from the one Executa uses, and copies all rows before
// returning. Callers can therefore loop over the result while running Executa or Le for each row.
QList<QStringList> Le(const QString &sql, const TParametros &parametros)
{
    db::Query &q = dmMain->qryUpdates2;
    q.close();
    q.setSql(sql);
    Liga(q, parametros);
    QList<QStringList> linhas;
    try {
        for (q.open(); !q.eof(); q.next()) {
            QStringList v;
            // Null and empty text become indistinguishable here; callers that turn the value into
            // a number get 0 for both.
            for (int i = 0; i < q.fieldCount(); ++i)
                v << (q.isNull(i) ? QString() : q.asString(i));
            linhas << v;
        }
    } catch (...) {
        q.close();
        throw;
    }
    q.close();
    return linhas;
}

// `corpo` signals failure by raising db::Error; returning early from it still commits what it did.
// Steps that already run in the driver's transaction go through ExecutaSemTransacao instead.
bool EmTransacao(const QString &local, const std::function<void()> &corpo)
{
    TdmMain &m = *dmMain;
    QString usuario;
    if (!m.IniciaTransacao(usuario)) {
        GravaLogErro(local + QStringLiteral("Transação de atualização não iniciada"));
        return false;
    }
    try {
        corpo();
        // The commit is inside the try, so a commit that raises db::Error is logged and rolled
        // back like a failed statement.
        m.FinalizaTransacao(true);
        return true;
    } catch (const db::Error &e) {
        // Both queries may still be open on the statement that failed, so they are closed before
        // the rollback.
        m.qryUpdates.close();
        m.qryUpdates2.close();
        GravaLogErro(local + e.message());
        try {
            m.FinalizaTransacao(false);
        } catch (const db::Error &) {
            // Nothing left to undo: the next begin discards what remains.
        }
        return false;
    }
}

// All or nothing: the first statement that fails raises, the remaining ones do not run and the
// earlier ones are undone.
bool ExecutaTodas(const QString &local, const QStringList &sqls)
{
    return EmTransacao(local, [&] {
        for (const QString &s : sqls)
            Executa(s);
    });
}

// Does not roll back. On false, the statements that ran before the failing one are still pending
// in the caller's transaction, and the caller must decide their fate.
bool ExecutaSemTransacao(const QString &local, const QStringList &sqls)
{
    try {
        for (const QString &s : sqls)
            Executa(s);
        return true;
    } catch (const db::Error &e) {
        dmMain->qryUpdates.close();
        GravaLogErro(local + e.message());
        return false;
    }
}

} // namespace conversao

using namespace conversao;

namespace {

// Local(791) gives "uAtualizaBases 791 "; the closing space separates the place from the error
// text that is appended.
QString Local(int numero)
{
    return QStringLiteral("uAtualizaBases %1 ").arg(numero);
}

// Rows the upgrade adds are its own, of today, waiting to be sent.
const QString kUsuario = QStringLiteral("PRAX");
// Fills cnpjcpf when a step adds a service and its source table supplies no such number.
const QString kNaoInformado = QStringLiteral("NAO INFORMADO");

// The establishment already holds the service (in any class when `classe`
// is empty).
bool TemServico(const QString &unidadeId, const QString &servico, const QString &classe)
{
    TParametros p{{QStringLiteral("u"), unidadeId}, {QStringLiteral("s"), servico}};
    QString sql = QStringLiteral("select count(*) from lprax032 where unidade_id = :u and codservico = :s");
    if (!classe.isEmpty()) {
        sql += QStringLiteral(" and cod_class = :c");
        p.append({QStringLiteral("c"), classe});
    }
    // Characteristic and cnpjcpf are not compared, so a pair held under any of them counts as
    // present. Needs an update transaction already begun, and sees the rows inserted earlier in
    // it.
    return Le(sql, p).value(0).value(0).toInt() > 0;
}

// Filled by position from brace lists. All fields are QString, so a changed order would still
// compile and put values in the wrong columns; the callers' lists must change with it.
struct TServicoNovo {
    QString unidadeId, servico, classe, caract, cnpjcpf, amb, ambWux, hosp, hospWux, usuario;
};

// Inserts without looking for an existing row: the callers ask TemServico first, in the same
// transaction. A blank user is replaced by kUsuario.
void InsereServico(const TServicoNovo &s)
{
    // The complementary address code the base requires: '0' for an own
    // service, '999' for an outsourced one, as the upgrade fills it.
    const QString endereco = s.caract == QLatin1String("2") ? QStringLiteral("999") : QStringLiteral("0");
    Executa(QStringLiteral("insert into lprax032 (unidade_id, codservico, cod_class, cod_caract, cnpjcpf, "
                           "cod_endcompl, d_amb, d_ambwux, d_hosp, d_hospwux, statusmov, data_atu, usuario) values "
                           "(:u, :s, :c, :k, :d, :e, :a, :aw, :h, :hw, '1', :dt, :us)"),
            {{QStringLiteral("u"), s.unidadeId},
             {QStringLiteral("e"), endereco},
             {QStringLiteral("s"), s.servico},
             {QStringLiteral("c"), s.classe},
             {QStringLiteral("k"), s.caract},
             {QStringLiteral("d"), s.cnpjcpf},
             {QStringLiteral("a"), s.amb},
             {QStringLiteral("aw"), s.ambWux},
             {QStringLiteral("h"), s.hosp},
             {QStringLiteral("hw"), s.hospWux},
             {QStringLiteral("dt"), QDate::currentDate()},
             {QStringLiteral("us"), s.usuario.trimmed().isEmpty() ? kUsuario : s.usuario}});
}

// The replacement services of a DE-PARA table of one row per establishment
// (only of the establishments the base holds), each added when the
// establishment lacks the pair: a second row of one pair would break the
// table's key when the upgrade builds it.
bool IncluiServicosDePara(int local, const QString &tabela, const QString &servico, const QString &classe)
{
    // The table name is joined into the text because SQL cannot bind one as a parameter; both
    // callers pass fixed names. As TemServico sees the rows just inserted, an establishment listed
    // twice gets the pair once.
    return EmTransacao(Local(local), [&] {
        const QList<QStringList> linhas = Le(
            QStringLiteral("select d.co_unidade, d.tp_caracteristica, d.co_cnpjcpf, d.co_ambulatorial, "
                           "d.co_ambulatorial_wux, d.co_hospitalar, d.co_hospitalar_wux, d.co_usuario from ")
            + tabela + QStringLiteral(" d join lprax004 e on e.unidade_id = d.co_unidade"));
        for (const QStringList &l : linhas) {
            if (TemServico(l[0], servico, classe))
                continue;
            // Follows the select's column order: l[1] is the characteristic, l[2] the cnpjcpf,
            // l[3] to l[6] the four flags, l[7] the user.
            InsereServico({l[0], servico, classe, l[1], l[2], l[3], l[4], l[5], l[6], l[7]});
        }
    });
}

} // namespace

// Works in three stages: delete the withdrawn pairs, load the map and a copy of the service rows,
// then rename or merge each mapped row. Every row has its own transaction, so a failure stops the
// step but keeps the deletions and the rows already converted.
bool DeParaServicoClassificacao()
{
    const QString local = Local(791);
    // The withdrawn pairs go from every establishment.
    if (!ExecutaTodas(local, {QStringLiteral("delete from lprax032 where codservico || '/' || cod_class in "
                                             "(select trim(depara) from depara_2200 where cod_serv = '999')")}))
        return false;

    QHash<QString, std::pair<QString, QString>> mapa;
    QList<QStringList> servicos;
    if (!EmTransacao(local, [&] {
            // The key is service and class joined by a slash, such as '121/005', the form the
            // lookup below builds. If a key is repeated, the last one read replaces the others.
            for (const QStringList &l : Le(QStringLiteral("select trim(depara), cod_serv, cod_class from "
                                                          "depara_2200 where cod_serv <> '999'")))
                mapa.insert(l[0], {l[1], l[2]});
            servicos = Le(QStringLiteral("select unidade_id, codservico, cod_class, cod_caract, cnpjcpf, d_amb, "
                                         "d_ambwux, d_hosp, d_hospwux from lprax032 order by unidade_id, "
                                         "codservico, cod_class"));
        }))
        return false;

    // Five columns pick out a row, so rows of one pair that differ in characteristic or cnpjcpf
    // are converted apart and not merged. The same text serves the old and the new row, as
    // `antigo` and `alvo` use the same names.
    const QString chave = QStringLiteral("unidade_id = :u and codservico = :s and cod_class = :c and cod_caract = "
                                         ":k and cnpjcpf = :d");
    for (const QStringList &l : std::as_const(servicos)) {
        const auto it = mapa.constFind(l[1] + u'/' + l[2]);
        if (it == mapa.constEnd())
            continue;
        const QString &servico = it->first, &classe = it->second;
        const bool ok = EmTransacao(local, [&] {
            const TParametros alvo{{QStringLiteral("u"), l[0]}, {QStringLiteral("s"), servico},
                                   {QStringLiteral("c"), classe}, {QStringLiteral("k"), l[3]},
                                   {QStringLiteral("d"), l[4]}};
            const TParametros antigo{{QStringLiteral("u"), l[0]}, {QStringLiteral("s"), l[1]},
                                     {QStringLiteral("c"), l[2]}, {QStringLiteral("k"), l[3]},
                                     {QStringLiteral("d"), l[4]}};
            const QList<QStringList> destino =
                Le(QStringLiteral("select d_amb, d_ambwux, d_hosp, d_hospwux from lprax032 where ") + chave, alvo);
            // The new pair is free for this characteristic and cnpjcpf, so the row is renamed and
            // keeps its flags and other columns. The return commits it.
            if (destino.isEmpty()) {
                TParametros p = antigo;
                p.append({QStringLiteral("ns"), servico});
                p.append({QStringLiteral("nc"), classe});
                Executa(QStringLiteral("update lprax032 set codservico = :ns, cod_class = :nc where ") + chave, p);
                return;
            }
            // The two rows become one: a flag is '1' where either had it.
            QStringList flags = destino.first();
            // l[5] to l[8] are in the same order as the four flags of the target. Old flags
            // 1,2,2,1 and target flags 2,2,1,1 give 1,2,1,1.
            for (int i = 0; i < 4; ++i)
                if (l[5 + i] == QLatin1String("1"))
                    flags[i] = QStringLiteral("1");
            // The old row goes and its flags pass to the target in one transaction, so a failure
            // cannot lose them.
            Executa(QStringLiteral("delete from lprax032 where ") + chave, antigo);
            TParametros p = alvo;
            p.append({QStringLiteral("a"), flags[0]});
            p.append({QStringLiteral("aw"), flags[1]});
            p.append({QStringLiteral("h"), flags[2]});
            p.append({QStringLiteral("hw"), flags[3]});
            Executa(QStringLiteral("update lprax032 set d_amb = :a, d_ambwux = :aw, d_hosp = :h, d_hospwux = :hw "
                                   "where ")
                        + chave,
                    p);
        });
        if (!ok)
            return false;
    }
    return true;
}

// Adds the replacement service with class '000', characteristic '1' and all four flags '2'. One
// transaction covers the whole table.
bool DeParaServicosExcluidos()
{
    return EmTransacao(Local(1477), [] {
        const QList<QStringList> linhas = Le(QStringLiteral(
            "select d.co_unidade, d.serviconovo from depara_2202a d join lprax004 e on e.unidade_id = d.co_unidade"));
        for (const QStringList &l : linhas) {
            // The empty class makes the test cover the service in any class: an establishment that
            // has it under another class gets no '000' row.
            if (TemServico(l[0], l[1], QString()))
                continue;
            InsereServico({l[0], l[1], QStringLiteral("000"), QStringLiteral("1"), kNaoInformado,
                           QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("2"),
                           kUsuario});
        }
    });
}

// Adds service 132, class 003; characteristic, cnpjcpf, flags and user come from the rows of
// depara_2202b.
bool DeParaServicos015Excluidos()
{
    return IncluiServicosDePara(1555, QStringLiteral("depara_2202b"), QStringLiteral("132"), QStringLiteral("003"));
}

// Same path as the step above, with service 151, class 002 and the rows of depara_2220.
bool DeParaServicoExcluido2200()
{
    return IncluiServicosDePara(461, QStringLiteral("depara_2220"), QStringLiteral("151"), QStringLiteral("002"));
}

// The service and class to add come from depara_2300 row by row. Each is checked and inserted in
// its own transaction; after a failure, another run skips the pairs already added.
bool IncluiServico155()
{
    const QString local = Local(1095);
    QList<QStringList> linhas;
    if (!EmTransacao(local, [&] {
            linhas = Le(QStringLiteral("select d.unidade_id, d.codservico, d.cod_class from depara_2300 d join "
                                       "lprax004 e on e.unidade_id = d.unidade_id"));
        }))
        return false;
    for (const QStringList &l : std::as_const(linhas)) {
        const bool ok = EmTransacao(local, [&] {
            // Of the four flags, only d_ambwux and d_hospwux are set to '1'; d_amb and d_hosp get
            // '2'.
            if (!TemServico(l[0], l[1], l[2]))
                InsereServico({l[0], l[1], l[2], QStringLiteral("1"), kNaoInformado, QStringLiteral("2"),
                               QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1"), kUsuario});
        });
        if (!ok)
            return false;
    }
    return true;
}

// The steps that are plain statements over the whole table, as a table:
// step, place in the log, statements (one transaction per group).
namespace {

struct TPassoSql {
    int local;
    QList<QStringList> grupos;
};

// Groups run in order and commit one by one. A failing group stops the step, but the groups before
// it stay committed.
bool Roda(const TPassoSql &p)
{
    for (const QStringList &g : p.grupos)
        if (!ExecutaTodas(Local(p.local), g))
            return false;
    return true;
}

// The old pair fills %1 and %2 and the new one %3 and %4, though the new one comes first in the
// text. Only service and class change. Nothing is merged, so a step whose target pair may exist
// clears the clash first.
QString Troca(const char *de, const char *classeDe, const char *para, const char *classePara)
{
    return QStringLiteral("update lprax032 set codservico = '%3', cod_class = '%4' where codservico = '%1' and "
                          "cod_class = '%2'")
        .arg(QLatin1String(de), QLatin1String(classeDe), QLatin1String(para), QLatin1String(classePara));
}

} // namespace

bool DeParaServico121()
{
    return Roda({392, {{Troca("121", "005", "151", "001")}}});
}

// Overwrites whatever code these rows hold, unlike AcertaEnderecoComplementar_LPRAX032, which
// fills only the blank ones. Rows with a null cod_caract do not match.
bool AtualizaEnderecoComplementar()
{
    return Roda({594, {{QStringLiteral("update lprax032 set cod_endcompl = '0' where cod_caract <> '2'")}}});
}

// Turns each flag that is neither '1' nor '2' into '2', so '0' becomes '2'. A null flag fails both
// comparisons and stays null.
bool AcertaIndicadores_LPRAX032()
{
    QStringList sqls;
    for (const char *c : {"d_ambwux", "d_hospwux", "d_amb", "d_hosp"})
        sqls << QStringLiteral("update lprax032 set %1 = '2' where %1 <> '1' and %1 <> '2'").arg(QLatin1String(c));
    return ExecutaSemTransacao(Local(974), sqls);
}

// Removes the service in all its classes; the driver's transaction decides whether the deletion
// stands.
bool ExcluiServico138()
{
    return ExecutaSemTransacao(Local(1035), {QStringLiteral("delete from lprax032 where codservico = '138'")});
}

// The order matters: the old class '011' rows must go before '012' takes their code. Reversed, the
// delete would also remove the rows just renamed. One group keeps both statements in one
// transaction.
bool DeParaServico121_012()
{
    return Roda({1847,
                 {{QStringLiteral("delete from lprax032 where codservico = '121' and cod_class = '011'"),
                   Troca("121", "012", "121", "011")}}});
}

// First drops the 137/001 rows whose establishment already has 122/007 with the same
// characteristic and cnpjcpf, then renames the rest, which no longer collide. The dropped row's
// flags are not carried over. If only the rename fails, another run finds nothing left to drop and
// repeats it.
bool DeParaServico137_001()
{
    return Roda({1920,
                 {{QStringLiteral("delete from lprax032 a where a.codservico = '137' and a.cod_class = '001' and "
                                  "exists (select 1 from lprax032 b where b.codservico = '122' and b.cod_class = "
                                  "'007' and b.unidade_id = a.unidade_id and b.cod_caract = a.cod_caract and "
                                  "b.cnpjcpf = a.cnpjcpf)")},
                  {Troca("137", "001", "122", "007")}}});
}

// Fills only null or blank codes, by the rule InsereServico applies to new rows: '999' for
// characteristic '2', '0' for the others.
bool AcertaEnderecoComplementar_LPRAX032()
{
    return Roda({1961,
                 {{QStringLiteral("update lprax032 set cod_endcompl = '0' where cod_caract <> '2' and "
                                  "(cod_endcompl is null or trim(cod_endcompl) = '')")},
                  {QStringLiteral("update lprax032 set cod_endcompl = '999' where cod_caract = '2' and "
                                  "(cod_endcompl is null or trim(cod_endcompl) = '')")}}});
}

// Only the service number changes, from 130 to 169; the class stays '002', and other classes of
// 130 are not touched.
bool DeParaServico130_002()
{
    return Roda({10940, {{Troca("130", "002", "169", "002")}}});
}
