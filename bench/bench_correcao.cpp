// The link-field correction of team members over 20,000 member rows, a
// tenth of them copying a link whose ind_vinc has changed, against the same
// look-ups and updates run raw through the db layer (the member scan, one
// look-up of the professional's links per row, one update per mismatched
// row, statements prepared once), on the embedded engine. Each run starts
// from the same mismatched rows and commits its corrections.
#include "CadastrosFixture.h"

#include <benchmark/benchmark.h>

using testsupport::Engine;

namespace {

constexpr int kMembros = 20000;

// Builds a 16-character key, "2" and then i padded to fifteen digits: Prof(7) is
// "2000000000000007". Distinct i give distinct keys, so the set-up leaves each professional with
// one link and one member row.
QString Prof(int i) { return QStringLiteral("2%1").arg(i, 15, 10, QLatin1Char('0')); }

struct Ambiente : CadastrosBase {
    Ambiente()
    {
        inicia(Engine::Embedded);
        // A constructor can't return a result, so the outcome is kept in ok, and both benchmarks
        // test it before they time anything.
        ok = dm->ExcluiFKs();
        db::Database &bd = dm->ibDbMain;
        db::Transaction tr(&bd);
        tr.start();
        db::Query vinculo(&bd, &tr), membro(&bd, &tr);
        vinculo.setSql(QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux) "
                                      "values (:u, :p, '225125', '010101', '1')"));
        membro.setSql(QStringLiteral("insert into lprax038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, "
                                     "cod_cbo, ind_vinc, tp_wux_nao_wux) values ('355030', '0001', :s, :p, :u, "
                                     "'225125', '010101', '1')"));
        for (int i = 0; i < kMembros; ++i) {
            vinculo.setText(QStringLiteral("u"), QString::fromLatin1(kUnidade));
            vinculo.setText(QStringLiteral("p"), Prof(i));
            vinculo.exec();
            // seq_equipe 'M' tags rows 0, 10, 20 and so on, 2,000 in all. Neither correction below
            // writes seq_equipe from the raw side's update, so desfaz finds the same rows again
            // before every run.
            membro.setText(QStringLiteral("s"), i % 10 == 0 ? QStringLiteral("M") : QStringLiteral("1"));
            membro.setText(QStringLiteral("p"), Prof(i));
            membro.setText(QStringLiteral("u"), QString::fromLatin1(kUnidade));
            membro.exec();
        }
        tr.commit();
    }
    ~Ambiente() { encerra(); }
    // The tenth of the members whose copy no longer matches.
    void desfaz() { executa(QStringLiteral("update lprax038 set ind_vinc = '999999' where seq_equipe = 'M'")); }
    // The set-up writes '010101' in every link, so '999999' comes only from desfaz, and a count of
    // zero means that each spoiled row was rewritten.
    bool corrigido() { return conta(QStringLiteral("select count(*) from lprax038 where ind_vinc = '999999'")) == 0; }
    bool ok = false;
};

// One set-up serves both sides (the 40,000 rows take long to write).
Ambiente &Comum()
{
    // Built on the first call, which both benchmarks make ahead of their loops, so the inserts
    // stay out of the timing.
    static Ambiente a;
    return a;
}

void BM_Modulo(benchmark::State &state)
{
    Ambiente &a = Comum();
    if (!a.ok) {
        // SkipWithError only marks the run as failed; the return is what leaves the function.
        state.SkipWithError("the set-up failed");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        a.desfaz();
        state.ResumeTiming();
        QString usuario;
        // The correction runs between the opening and the closing of the module's transaction, so
        // the cost of both is part of the measured time.
        a.dm->IniciaTransacao(usuario);
        a.mov->CorrigeVinculosEquipesResidencias(false);
        a.dm->FinalizaTransacao(true);
        state.PauseTiming();
        if (!a.corrigido()) {
            state.SkipWithError("rows left uncorrected");
            return;
        }
        // The library stops the timer itself after the last iteration and expects it to be
        // running, so every pass must end resumed.
        state.ResumeTiming();
    }
}

void BM_Bruto(benchmark::State &state)
{
    Ambiente &a = Comum();
    if (!a.ok) {
        state.SkipWithError("the set-up failed");
        return;
    }
    db::Database &bd = a.dm->ibDbMain;
    // Two transactions, because the read one is committed after each table while the updates of
    // both tables stay pending in the other until the end.
    db::Transaction leitura(&bd), escrita(&bd);
    db::Query membros(&bd, &leitura), vinculos(&bd, &leitura), atualiza(&bd, &escrita);
    vinculos.setSql(QStringLiteral("select cod_cbo, ind_vinc, tp_wux_nao_wux from lprax021 "
                                   "where unidade_id = :unidade_id and prof_id = :prof_id"));
    // The three link fields occur both as new values and in the condition, hence the separate
    // novo_ names: a spoiled row is matched on ind_vinc '999999' and set to '010101'.
    atualiza.setSql(QStringLiteral(
        "update lprax038 set ind_vinc = :novo_ind_vinc, tp_wux_nao_wux = :novo_tp, cod_cbo = :novo_cbo "
        "where unidade_id = :unidade_id and prof_id = :prof_id and cod_cbo = :cod_cbo and "
        "ind_vinc = :ind_vinc and tp_wux_nao_wux = :tp_wux_nao_wux"));
    for (auto _ : state) {
        state.PauseTiming();
        a.desfaz();
        state.ResumeTiming();
        escrita.start();
        for (const char *tabela : {"lprax038", "lprax047"}) {
            leitura.start();
            // A table name can't be a statement parameter, so the scan's text is set anew for each
            // table.
            membros.setSql(QStringLiteral("select unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux from %1")
                               .arg(QLatin1String(tabela)));
            for (membros.open(); !membros.eof(); membros.next()) {
                const QString u = membros.asString(0), p = membros.asString(1), c = membros.asString(2),
                              v = membros.asString(3), t = membros.asString(4);
                vinculos.setText(QStringLiteral("unidade_id"), u);
                vinculos.setText(QStringLiteral("prof_id"), p);
                vinculos.open();
                const QString lc = vinculos.asString(0), lv = vinculos.asString(1), lt = vinculos.asString(2);
                vinculos.close();
                // In lprax038, 18,000 rows match their link and stop here; the 2,000 spoiled ones
                // go on to the update.
                if (lc == c && lv == v && lt == t)
                    continue;
                atualiza.setText(QStringLiteral("novo_ind_vinc"), lv);
                atualiza.setText(QStringLiteral("novo_tp"), lt);
                atualiza.setText(QStringLiteral("novo_cbo"), lc);
                atualiza.setText(QStringLiteral("unidade_id"), u);
                atualiza.setText(QStringLiteral("prof_id"), p);
                atualiza.setText(QStringLiteral("cod_cbo"), c);
                atualiza.setText(QStringLiteral("ind_vinc"), v);
                atualiza.setText(QStringLiteral("tp_wux_nao_wux"), t);
                atualiza.exec();
            }
            membros.close();
            leitura.commit();
        }
        escrita.commit();
        state.PauseTiming();
        if (!a.corrigido()) {
            state.SkipWithError("rows left uncorrected");
            return;
        }
        state.ResumeTiming();
    }
}

} // namespace

// A fixed count of five gives both sides the same number of runs, each over the same 2,000
// corrections.
BENCHMARK(BM_Modulo)->Name("CorrigeVinculos20000/module/embedded")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Bruto)->Name("CorrigeVinculos20000/raw/embedded")->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
