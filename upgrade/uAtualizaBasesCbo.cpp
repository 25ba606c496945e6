// The database upgrade: the occupation codes (CBO) that the national
// classification renamed or merged, carried into every row of an older base
// that holds one, in the registry and, for the table-driven renamings, in
// the history base too.
#include "uAtualizaBasesConversoes.h"

#include "FbDatabase.h"
#include "uDmMain.h"
#include "uLogErro.h"
#include "uSchema.h"

#include <QHash>

#include <map>
#include <tuple>

using namespace conversao;

namespace {

// The occupation columns of each table the renamings walk, in the order
// they are updated.
struct TColunasCbo {
    const char *tabela;
    QList<const char *> colunas;
};

const QList<TColunasCbo> &ColunasCbo()
{
    static const QList<TColunasCbo> colunas = {
        {"LPRAX021", {"cod_cbo"}},
        {"LPRAX034", {"cbo"}},
        {"LPRAX038", {"cod_cbo", "cod_cbo_ch_compl"}},
        {"LPRAX039", {"cod_cbo"}},
        {"LPRAX047", {"cod_cbo"}},
        {"LPRAX068", {"cod_cbo"}},
        {"LPRAX082", {"co_cbo"}},
        {"LPRAX084", {"co_cbo"}},
        {"LPRAX086", {"co_cbo", "co_cbo_caps_ref"}},
    };
    return colunas;
}

// The occupation list's row of a renamed code, copied under the new code
// when the list lacks it (the national list the base was loaded with may
// not know the new code yet): the rows renamed keep a code their key finds.
// `de` and `para` are placeholders or literals of the caller's text.
QString CopiaOcupacao(const QString &de, const QString &para)
{
    QStringList outras;
    for (const schema::Coluna &c : schema::ColunasNaBase(*schema::BuscaTabela(QStringLiteral("nprax026")),
                                                         schema::Base::Principal))
        if (QLatin1String(c.nome) != QLatin1String("cod_cbo"))
            outras << QString::fromLatin1(c.nome);
    const QString lista = outras.join(QStringLiteral(", "));
    return QStringLiteral("insert into nprax026 (cod_cbo, %1) select cast(%2 as varchar(6)), %1 from nprax026 where "
                          "cod_cbo = %3 and not exists (select 1 from nprax026 where cod_cbo = %2)")
        .arg(lista, para, de);
}

// The renamings of DEPARA_CBO_2530 walk the first six tables, those of
// DEPARA_CBO_2900 all nine.
bool RenomeiaCbo(const char *tabelaDePara, int tabelas, bool historico, int local)
{
    TdmMain &m = *dmMain;
    const QString tag = QStringLiteral("uAtualizaBases %1 ").arg(local);
    QString tabelaAtual;

    // The pairs come from the registry, where the template put them.
    QList<QStringList> pares;
    if (!EmTransacao(tag, [&] {
            pares = Le(QStringLiteral("select trim(de), trim(para) from ") + QLatin1String(tabelaDePara));
        }))
        return false;

    db::Transaction *tr = historico ? &m.ibtHistoricoUpd : nullptr;
    db::Query &qh = m.qryUpdateH;
    auto executa = [&](const QString &sql, const QString &de, const QString &para) {
        if (!historico) {
            Executa(sql, {{QStringLiteral("de"), de}, {QStringLiteral("para"), para}});
            return;
        }
        qh.close();
        qh.setSql(sql);
        qh.setText(QStringLiteral("de"), de);
        qh.setText(QStringLiteral("para"), para);
        qh.exec();
        qh.close();
    };
    // The history base keeps only some of the tables: the others have no
    // rows there to rename.
    auto existe = [&](const QString &tabela) {
        if (!historico)
            return true;
        qh.close();
        qh.setSql(QStringLiteral("select count(*) from rdb$relations where rdb$relation_name = :t"));
        qh.setText(QStringLiteral("t"), tabela);
        qh.open();
        const bool tem = !qh.eof() && qh.asInt(0) > 0;
        qh.close();
        return tem;
    };
    auto corpo = [&] {
        QList<int> presentes;
        for (int i = 0; i < tabelas; ++i)
            if (existe(QLatin1String(ColunasCbo()[i].tabela)))
                presentes << i;
        for (const QStringList &par : std::as_const(pares)) {
            if (!historico)
                executa(CopiaOcupacao(QStringLiteral(":de"), QStringLiteral(":para")), par[0], par[1]);
            for (int i : std::as_const(presentes)) {
                const TColunasCbo &t = ColunasCbo()[i];
                tabelaAtual = QLatin1String(t.tabela);
                for (const char *c : t.colunas)
                    executa(QStringLiteral("update %1 set %2 = :para where %2 = :de")
                                .arg(tabelaAtual.toLower(), QLatin1String(c)),
                            par[0], par[1]);
            }
        }
    };

    if (!historico)
        return EmTransacao(tag, [&] {
            try {
                corpo();
            } catch (const db::Error &e) {
                throw db::Error(e.message() + QLatin1Char('\r') + tabelaAtual);
            }
        });

    try {
        tr->rollback();
        tr->start();
        qh.setTransaction(tr);
        corpo();
        tr->commit();
        return true;
    } catch (const db::Error &e) {
        qh.close();
        GravaLogErro(tag + e.message() + QLatin1Char('\r') + tabelaAtual);
        tr->rollback();
        return false;
    }
}

// The rename of one code to another in the six tables of the links, the
// ended links only while open when `soAbertos`.
QStringList Renomeia(const QString &de, const QString &para, bool soAbertos)
{
    QStringList sqls{CopiaOcupacao(u'\'' + de + u'\'', u'\'' + para + u'\'')};
    const struct {
        const char *tabela, *coluna;
    } colunas[] = {{"lprax021", "cod_cbo"}, {"lprax034", "cbo"},     {"lprax038", "cod_cbo"},
                   {"lprax038", "cod_cbo_ch_compl"}, {"lprax039", "cod_cbo"}, {"lprax047", "cod_cbo"},
                   {"lprax068", "cod_cbo"}};
    for (const auto &c : colunas) {
        QString s = QStringLiteral("update %1 set %2 = '%3' where %2 = '%4'")
                        .arg(QLatin1String(c.tabela), QLatin1String(c.coluna), para, de);
        if (soAbertos && QLatin1String(c.tabela) == QLatin1String("lprax068"))
            s += QStringLiteral(" and coalesce(trim(cd_motivo_deslig), '') = ''");
        sqls << s;
    }
    return sqls;
}

} // namespace

bool DeParaCBO223620()
{
    const QString tag = QStringLiteral("uAtualizaBases 1804 ");
    // A professional linked under both codes keeps the new code's link
    // alone (its hours are not added).
    const QString mesmoVinculo = QStringLiteral(
        "b.unidade_id = a.unidade_id and b.prof_id = a.prof_id and b.ind_vinc = a.ind_vinc and "
        "b.tp_wux_nao_wux = a.tp_wux_nao_wux");
    const QString aberto = QStringLiteral("coalesce(trim(%1.cd_motivo_deslig), '') = ''");
    if (!ExecutaTodas(tag,
                      {QStringLiteral("delete from lprax021 a where a.cod_cbo = '223620' and exists (select 1 from "
                                      "lprax021 b where b.cod_cbo = '223905' and ")
                           + mesmoVinculo + u')',
                       QStringLiteral("delete from lprax068 a where a.cod_cbo = '223620' and ")
                           + aberto.arg(QLatin1Char('a'))
                           + QStringLiteral(" and exists (select 1 from lprax068 b where b.cod_cbo = '223905' and ")
                           + aberto.arg(QLatin1Char('b')) + QStringLiteral(" and ") + mesmoVinculo + u')',
                       QStringLiteral("delete from lprax034 a where a.cbo = '223620' and exists (select 1 from "
                                      "lprax034 b where b.cbo = '223905' and b.unidade_id = a.unidade_id and "
                                      "b.coop_id = a.coop_id)")}))
        return false;
    return ExecutaTodas(tag, Renomeia(QStringLiteral("223620"), QStringLiteral("223905"), true));
}

bool DeParaCBO2335C3()
{
    return ExecutaTodas(QStringLiteral("uAtualizaBases 10080 "),
                        Renomeia(QStringLiteral("2335C3"), QStringLiteral("2235C3"), false));
}

bool DeParaDifCBO2530()
{
    return EmTransacao(QStringLiteral("uAtualizaBases 10158 "), [] {
        const QList<QStringList> pares = Le(QStringLiteral("select trim(de1), trim(de2) from depara_dif_cbo_2530"));
        for (const QStringList &par : pares) {
            const QString &de1 = par[0], &de2 = par[1];
            const QList<QStringList> vinculos = Le(
                QStringLiteral("select unidade_id, prof_id, ind_vinc, tp_wux_nao_wux, cod_cbo, cg_horaamb, "
                               "cghorahosp, cghoraoutr from lprax021 where cod_cbo = :a or cod_cbo = :b"),
                {{QStringLiteral("a"), de1}, {QStringLiteral("b"), de2}});
            // The links of one professional, establishment, link type and
            // kind; the groups of both codes are merged.
            std::map<std::tuple<QString, QString, QString, QString>, QList<QStringList>> grupos;
            for (const QStringList &v : vinculos)
                grupos[{v[0], v[1], v[2], v[3]}] << v;
            for (const auto &[chave, linhas] : grupos) {
                if (linhas.size() < 2)
                    continue;
                int soma[3] = {0, 0, 0};
                for (const QStringList &l : linhas)
                    for (int i = 0; i < 3; ++i)
                        soma[i] += l[5 + i].trimmed().toInt();
                const TParametros k{{QStringLiteral("u"), std::get<0>(chave)},
                                    {QStringLiteral("p"), std::get<1>(chave)},
                                    {QStringLiteral("v"), std::get<2>(chave)},
                                    {QStringLiteral("w"), std::get<3>(chave)}};
                const QString onde = QStringLiteral(" where unidade_id = :u and prof_id = :p and ind_vinc = :v and "
                                                    "tp_wux_nao_wux = :w and cod_cbo = :c");
                TParametros p = k;
                p.append({QStringLiteral("c"), de2});
                p.append({QStringLiteral("ha"), QString::number(soma[0])});
                p.append({QStringLiteral("hh"), QString::number(soma[1])});
                p.append({QStringLiteral("ho"), QString::number(soma[2])});
                Executa(QStringLiteral("update lprax021 set cg_horaamb = :ha, cghorahosp = :hh, cghoraoutr = :ho")
                            + onde,
                        p);
                p = k;
                p.append({QStringLiteral("c"), de1});
                Executa(QStringLiteral("delete from lprax021") + onde, p);
            }
        }
    });
}

bool DeParaCBO2530()
{
    return RenomeiaCbo("depara_cbo_2530", 6, false, 10239);
}

bool DeParaCBO2530Historico()
{
    return RenomeiaCbo("depara_cbo_2530", 6, true, 10326);
}

bool DeParaCBO2900()
{
    return RenomeiaCbo("depara_cbo_2900", 9, false, 10435);
}

bool DeParaCBO2900Historico()
{
    return RenomeiaCbo("depara_cbo_2900", 9, true, 10550);
}
