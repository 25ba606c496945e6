// The link checksum rewrite: TdmMain::GravaChecksum_LPRAX021 with an empty
// key over 200,000 links, against the same reads and updates run raw through
// the db layer (every link read with its thirteen fields in the read
// transaction, then one prepared update per link in one update transaction,
// the checksum computed from the same 88-character text), on one fresh
// registry database built by the schema code with its keys, embedded.
#include "BaseNova.h"
#include "FbDatabase.h"
#include "uDmMain.h"
#include "uFuncoes.h"

#include <QList>
#include <benchmark/benchmark.h>

namespace {

constexpr int kVinculos = 200000;

struct Base : BaseNova {
    Base() : BaseNova("bench-checksum")
    {
        db::Transaction tr(&dm.ibDbMain);
        tr.start();
        db::Query q(&dm.ibDbMain, &tr);
        q.setSql(QStringLiteral(
            "insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, cghoraoutr, cg_horaamb, "
            "cghorahosp, conselhoid, n_registro, sg_uf_crm, tp_preceptor, tp_residente, checksum) values (:u, :p, "
            ":c, :v, :t, :ho, :ha, :hh, :cs, :n, :uf, :pr, :re, :k)"));
        for (int i = 0; i < kVinculos; ++i) {
            // 2,000 establishments of 100 links each.
            q.setText(QStringLiteral("u"), QStringLiteral("355030%1").arg(i / 100, 7, 10, QLatin1Char('0')));
            q.setText(QStringLiteral("p"), QStringLiteral("%1").arg(i, 16, 10, QLatin1Char('0')));
            q.setText(QStringLiteral("c"), QStringLiteral("225125"));
            q.setText(QStringLiteral("v"), QStringLiteral("010101"));
            q.setText(QStringLiteral("t"), QStringLiteral("S"));
            q.setInt(QStringLiteral("ho"), i % 40);
            q.setInt(QStringLiteral("ha"), 20);
            if (i % 3 == 0)
                q.setNull(QStringLiteral("hh"));
            else
                q.setInt(QStringLiteral("hh"), 10);
            q.setText(QStringLiteral("cs"), QStringLiteral("71"));
            q.setText(QStringLiteral("n"), QStringLiteral(" %1 ").arg(i));
            q.setText(QStringLiteral("uf"), QStringLiteral("SP"));
            q.setText(QStringLiteral("pr"), QStringLiteral("2"));
            q.setText(QStringLiteral("re"), QStringLiteral("2"));
            // A stored checksum of the full width: every run rewrites rows
            // of the same size, whichever side runs first.
            q.setText(QStringLiteral("k"), QStringLiteral("0000000000"));
            q.exec();
        }
        tr.commit();
    }
};

Base &base()
{
    static Base b;
    return b;
}

// Outside the timing: a full read that clears the old versions the last
// rewrite left, so that each run starts from the same state.
void Varre(Base &b)
{
    db::Transaction tr(&b.dm.ibDbMain);
    tr.start();
    db::Query q(&b.dm.ibDbMain, &tr);
    q.setSql(QStringLiteral("select count(*) from lprax021 where checksum is not null"));
    q.open();
    q.close();
    tr.commit();
}

void BM_Modulo(benchmark::State &state)
{
    Base &b = base();
    for (auto _ : state) {
        state.PauseTiming();
        Varre(b);
        state.ResumeTiming();
        if (!b.dm.GravaChecksum_LPRAX021(QString()))
            state.SkipWithError("GravaChecksum_LPRAX021 failed");
    }
    state.SetItemsProcessed(state.iterations() * kVinculos);
}

void BM_Bruto(benchmark::State &state)
{
    Base &b = base();
    db::Database &bd = b.dm.ibDbMain;
    db::Transaction leitura(&bd), escrita(&bd);
    db::Query linhas(&bd, &leitura), atualiza(&bd, &escrita);
    const quint32 semente = SementeChecksum();
    static const int larguras[13] = {31, 16, 6, 1, 6, 3, 3, 3, 2, 13, 2, 1, 1};
    struct Linha {
        QString chave[5];
        QString soma;
    };
    for (auto _ : state) {
        state.PauseTiming();
        Varre(b);
        state.ResumeTiming();
        leitura.start();
        linhas.setSql(QStringLiteral(
            "select unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, cghoraoutr, cg_horaamb, cghorahosp, "
            "conselhoid, n_registro, sg_uf_crm, tp_preceptor, tp_residente from lprax021"));
        // The thirteen fields in the checksum's order.
        static const int ordem[13] = {0, 1, 2, 4, 3, 5, 6, 7, 8, 9, 10, 11, 12};
        QList<Linha> lidas;
        for (linhas.open(); !linhas.eof(); linhas.next()) {
            Linha l;
            for (int i = 0; i < 5; ++i)
                l.chave[i] = linhas.asString(i);
            QString texto;
            for (int i = 0; i < 13; ++i)
                texto += PreencheTexto(linhas.asString(ordem[i]).trimmed(), larguras[i], QStringLiteral("E"),
                                       QStringLiteral("0"));
            l.soma = QString::number(MurmurHash2(texto, semente));
            lidas << l;
        }
        linhas.close();
        leitura.commit();
        escrita.start();
        atualiza.setSql(QStringLiteral(
            "update lprax021 set checksum = :checksum where unidade_id = :unidade_id and prof_id = :prof_id "
            "and cod_cbo = :cod_cbo and ind_vinc = :ind_vinc and tp_wux_nao_wux = :tp_wux_nao_wux"));
        static const char *const nomes[5] = {"unidade_id", "prof_id", "cod_cbo", "ind_vinc", "tp_wux_nao_wux"};
        for (const Linha &l : std::as_const(lidas)) {
            atualiza.setText(QStringLiteral("checksum"), l.soma);
            for (int i = 0; i < 5; ++i)
                atualiza.setText(QLatin1String(nomes[i]), l.chave[i]);
            atualiza.exec();
        }
        atualiza.close();
        escrita.commit();
    }
    state.SetItemsProcessed(state.iterations() * kVinculos);
}

} // namespace

BENCHMARK(BM_Modulo)->Name("GravaChecksum_LPRAX021/200000/module/embedded")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Bruto)->Name("GravaChecksum_LPRAX021/200000/raw/embedded")->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
