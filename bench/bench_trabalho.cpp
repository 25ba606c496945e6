// The links work table of the outpatient extract: TdmMain::MontaTabela_LPRAX021_TMP
// over 100,000 links of 20,000 professionals (a tenth of them with a master
// health-card number) and 20,000 ended links of the open competence, against
// the same emptying and four passes run raw through the db layer as plain
// statements, each in its transaction, on one fresh registry database built
// by the schema code with its keys, embedded.
#include "BaseNova.h"
#include "FbDatabase.h"
#include "uDmMain.h"

#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

// Keep kVinculos a multiple of kProfissionais and kProfissionais a multiple of kEstabelecimentos:
// each professional then has 100000 / 20000 = 5 links, all at one establishment, and the seeded
// share of each kind of row stays exact.
constexpr int kVinculos = 100000;
constexpr int kProfissionais = 20000;
constexpr int kDesligados = 20000;
constexpr int kEstabelecimentos = 1000;

// The index wraps at kEstabelecimentos, so link or professional numbers can be passed directly:
// 1001 gives "355030" followed by "0000001", the same key as 1.
QString Unidade(int i) { return QStringLiteral("355030%1").arg(i % kEstabelecimentos, 7, 10, QLatin1Char('0')); }
// Wraps at kProfissionais, so link 20003 belongs to the same professional as link 3. The 16 digits
// are zero-padded.
QString Prof(int i) { return QStringLiteral("%1").arg(i % kProfissionais, 16, 10, QLatin1Char('0')); }

// Seeds everything in one transaction when constructed. The passes use inner joins, so a link
// counts only if its establishment, professional and cod_cbo rows are here too.
struct Base : BaseNova {
    Base() : BaseNova("bench-trabalho")
    {
        db::Transaction tr(&dm.ibDbMain);
        tr.start();
        db::Query q(&dm.ibDbMain, &tr);
        auto uma = [&](const QString &sql) {
            q.setSql(sql);
            q.exec();
        };
        // The ended links below carry this same competencia. The raw run reads it from here and
        // filters on it, so a different value would leave those passes with nothing to insert.
        uma(QStringLiteral("insert into volkhist (competencia) values ('201509')"));
        uma(QStringLiteral("insert into nprax026 (cod_cbo) values ('225125')"));
        q.setSql(QStringLiteral("insert into lprax004 (unidade_id, volk, statusmov, cd_motivo_desab) "
                                "values (:u, :v, :s, :m)"));
        // The passes skip statusmov '1' (100 establishments, 0, 10, 20...) and a filled
        // cd_motivo_desab (50 establishments, 1, 21, 41...). The two groups never overlap, so 850
        // of the 1000 qualify, and with them 85,000 of the 100,000 links.
        for (int i = 0; i < kEstabelecimentos; ++i) {
            q.setText(QStringLiteral("u"), Unidade(i));
            q.setText(QStringLiteral("v"), Unidade(i).mid(6));
            q.setText(QStringLiteral("s"), i % 10 == 0 ? QStringLiteral("1") : QStringLiteral("2"));
            q.setText(QStringLiteral("m"), i % 20 == 1 ? QStringLiteral("01") : QString());
            q.exec();
        }
        q.setSql(QStringLiteral("insert into lprax018 (prof_id, cpf_prof, cod_cns) values (:p, :c, :n)"));
        for (int i = 0; i < kProfissionais; ++i) {
            q.setText(QStringLiteral("p"), Prof(i));
            q.setText(QStringLiteral("c"), Prof(i).right(11));
            // The leading 7 here and the leading 8 in tprax004 show which table a cod_cns in the
            // work table was taken from.
            q.setText(QStringLiteral("n"), QStringLiteral("7%1").arg(i, 14, 10, QLatin1Char('0')));
            q.exec();
        }
        q.setSql(QStringLiteral("insert into tprax004 (prof_id, co_cns_master) values (:p, :n)"));
        for (int i = 0; i < kProfissionais; i += 10) {
            q.setText(QStringLiteral("p"), Prof(i));
            q.setText(QStringLiteral("n"), QStringLiteral("8%1").arg(i, 14, 10, QLatin1Char('0')));
            q.exec();
        }
        q.setSql(QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, "
                                "cghoraoutr, cg_horaamb, cghorahosp, conselhoid, n_registro, tp_preceptor, "
                                "tp_residente, status, statusmov, usuario) values (:u, :p, '225125', :v, 'S', "
                                "10, 20, 30, '71', '123', '1', '2', 'A', '2', 'ANA')"));
        // Link 41007 goes to establishment 7 and professional 1007 with ind_vinc "010002". Only
        // ind_vinc tells a professional's five links apart, since establishment, professional and
        // cod_cbo repeat.
        for (int i = 0; i < kVinculos; ++i) {
            q.setText(QStringLiteral("u"), Unidade(i));
            q.setText(QStringLiteral("p"), Prof(i));
            q.setText(QStringLiteral("v"), QStringLiteral("01%1").arg(i / kProfissionais, 4, 10, QLatin1Char('0')));
            q.exec();
        }
        // Half of the ended links were created again.
        q.setSql(QStringLiteral("insert into lprax068 (unidade_id, prof_id, seq_profdesvinc, cod_cbo, ind_vinc, "
                                "tp_wux_nao_wux, dt_desligamento, cghoraoutr, competencia, data_atu, usuario) "
                                "values (:u, :p, :s, '225125', :v, 'S', '2015-09-10', 10, '201509', "
                                "current_timestamp, 'BIA')"));
        for (int i = 0; i < kDesligados; ++i) {
            q.setText(QStringLiteral("u"), Unidade(i));
            q.setText(QStringLiteral("p"), Prof(i));
            q.setInt(QStringLiteral("s"), i);
            // Odd rows repeat the key of an existing link, whose first round has ind_vinc
            // "010000", so the "not exists" test drops them. Even rows use "029999", which no link
            // has, so they remain candidates. Of those 10,000, the 2,000 with i a multiple of 10
            // fall at establishments with statusmov '1', which leaves 8,000.
            q.setText(QStringLiteral("v"), i % 2 ? QStringLiteral("010000") : QStringLiteral("029999"));
            q.exec();
        }
        // Transactions of the layer are read committed, so the benchmarks' own transactions see
        // these rows only after this commit.
        tr.commit();
    }
};

// Built on the first call, which each benchmark makes before its timed loop, so seeding is not
// measured. Both benchmarks then share the one database.
Base &base()
{
    static Base b;
    return b;
}

// Counts in a transaction of its own, which the destructor rolls back; nothing was written, so
// nothing is lost. It sees only what the measured runs have committed.
int Linhas(TdmMain &dm)
{
    db::Transaction tr(&dm.ibDbMain);
    tr.start();
    db::Query q(&dm.ibDbMain, &tr);
    q.setSql(QStringLiteral("select count(*) from lprax021_tmp"));
    q.open();
    return q.asInt(0);
}

void BM_Modulo(benchmark::State &state)
{
    Base &b = base();
    for (auto _ : state) {
        if (!b.dm.MontaTabela_LPRAX021_TMP())
            state.SkipWithError("MontaTabela_LPRAX021_TMP failed");
    }
    // Set after the loop, so the count is not timed. It should equal the raw run's counter; a
    // difference means that the two did not do the same work.
    state.counters["linhas"] = Linhas(b.dm);
}

// The passes as an outside tool would write them.
const char *const kPassos[] = {
    "delete from lprax021_tmp",
    "insert into lprax021_tmp (unidade_id, prof_id, cod_cbo, d_tercqaj, ind_vinc, tp_wux_nao_wux, cghoraoutr, "
    "cg_horaamb, cghorahosp, conselhoid, n_registro, tp_preceptor, tp_residente, status, statusmov, data_atu, "
    "usuario, cod_cns) select v.unidade_id, v.prof_id, v.cod_cbo, v.d_tercqaj, v.ind_vinc, v.tp_wux_nao_wux, "
    "v.cghoraoutr, v.cg_horaamb, v.cghorahosp, v.conselhoid, v.n_registro, "
    "iif(v.tp_preceptor = '1', '1', '2'), iif(v.tp_residente = '1', '1', '2'), v.status, v.statusmov, "
    "v.data_atu, v.usuario, p.cod_cns from lprax021 v join lprax004 e on e.unidade_id = v.unidade_id "
    "join lprax018 p on p.prof_id = v.prof_id join nprax026 c on c.cod_cbo = v.cod_cbo "
    "where coalesce(e.statusmov, '') <> '1' and coalesce(e.cd_motivo_desab, '') = ''",
    "insert into lprax021_tmp (unidade_id, prof_id, cod_cbo, d_tercqaj, ind_vinc, tp_wux_nao_wux, cghoraoutr, "
    "cg_horaamb, cghorahosp, conselhoid, n_registro, tp_preceptor, tp_residente, status, statusmov, data_atu, "
    "usuario, cod_cns) select v.unidade_id, v.prof_id, v.cod_cbo, v.d_tercqaj, v.ind_vinc, v.tp_wux_nao_wux, "
    "v.cghoraoutr, v.cg_horaamb, v.cghorahosp, v.conselhoid, v.n_registro, "
    "iif(v.tp_preceptor = '1', '1', '2'), iif(v.tp_residente = '1', '1', '2'), v.status, v.statusmov, "
    "v.data_atu, v.usuario, t.co_cns_master from lprax021 v join lprax004 e on e.unidade_id = v.unidade_id "
    "join tprax004 t on t.prof_id = v.prof_id join nprax026 c on c.cod_cbo = v.cod_cbo "
    "where coalesce(e.statusmov, '') <> '1' and coalesce(e.cd_motivo_desab, '') = ''",
};

// Builds a pass over the ended links: `cns` is the column that supplies cod_cns and `juncao` the
// joins that bring it in, which may refer to the derived table as d. The text keeps the parameter
// :c, which the caller must bind to the competence.
QString Desligados(const char *cns, const char *juncao)
{
    // For each key of five columns, row_number keeps the row with the newest data_atu. The inner
    // "exists" asks only that some row of that key in the competence has a dt_desligamento, not
    // necessarily the row kept. Keys still present in lprax021 are left out, as the passes over
    // current links deal with them.
    return QStringLiteral(
               "insert into lprax021_tmp (unidade_id, prof_id, cod_cbo, d_tercqaj, ind_vinc, tp_wux_nao_wux, "
               "cghoraoutr, cg_horaamb, cghorahosp, conselhoid, n_registro, tp_preceptor, tp_residente, status, "
               "statusmov, data_atu, usuario, cod_cns) select d.unidade_id, d.prof_id, d.cod_cbo, '', d.ind_vinc, "
               "d.tp_wux_nao_wux, coalesce(d.cghoraoutr, 0), coalesce(d.cg_horaamb, 0), coalesce(d.cghorahosp, 0), "
               "d.conselhoid, d.n_registro, d.tp_preceptor, d.tp_residente, '', '', d.data_atu, d.usuario, %1 "
               "from (select x.*, row_number() over (partition by x.unidade_id, x.prof_id, x.cod_cbo, x.ind_vinc, "
               "x.tp_wux_nao_wux order by x.data_atu desc) as ordem from lprax068 x where x.competencia = :c and "
               "exists (select 1 from lprax068 k where k.unidade_id = x.unidade_id and k.prof_id = x.prof_id and "
               "k.cod_cbo = x.cod_cbo and k.ind_vinc = x.ind_vinc and k.tp_wux_nao_wux = x.tp_wux_nao_wux and "
               "k.competencia = x.competencia and k.dt_desligamento is not null)) d "
               "join lprax004 e on e.unidade_id = d.unidade_id %2 "
               "where d.ordem = 1 and coalesce(e.statusmov, '') <> '1' and coalesce(e.cd_motivo_desab, '') = '' "
               "and not exists (select 1 from lprax021 v where v.unidade_id = d.unidade_id and v.prof_id = "
               "d.prof_id and v.cod_cbo = d.cod_cbo and v.ind_vinc = d.ind_vinc and v.tp_wux_nao_wux = "
               "d.tp_wux_nao_wux)")
        .arg(QLatin1String(cns), QLatin1String(juncao));
}

void BM_Bruto(benchmark::State &state)
{
    Base &b = base();
    db::Database &bd = b.dm.ibDbMain;
    db::Transaction tr(&bd);
    db::Query q(&bd, &tr);
    // The texts are assembled once, outside the timed loop. Order matters: the delete comes first,
    // so that every iteration rebuilds the table from empty instead of adding to the previous
    // one's rows.
    QStringList passos;
    for (const char *p : kPassos)
        passos << QLatin1String(p);
    passos << Desligados("p.cod_cns", "join lprax018 p on p.prof_id = d.prof_id")
           << Desligados("t.co_cns_master",
                         "join lprax018 p on p.prof_id = d.prof_id join tprax004 t on t.prof_id = d.prof_id");
    for (auto _ : state) {
        // The open competence, read as the module reads it.
        tr.start();
        // This lookup is inside the timed loop on purpose, as part of the work being compared.
        q.setSql(QStringLiteral("select competencia from volkhist where dt_geracao is null"));
        q.open();
        const QString competencia = q.asString(0);
        q.close();
        tr.commit();
        for (const QString &sql : std::as_const(passos)) {
            // One Transaction object serves all the statements: commit clears its handle, so start
            // can open a new one. If a statement throws, the destructor rolls back only that pass,
            // and those before it stay committed.
            tr.start();
            q.setSql(sql);
            // Only the two statements from Desligados contain :c; the delete and the passes over
            // current links have no parameter to bind.
            if (q.paramNames().contains(QStringLiteral("c")))
                q.setText(QStringLiteral("c"), competencia);
            q.exec();
            q.close();
            tr.commit();
        }
    }
    state.counters["linhas"] = Linhas(b.dm);
}

} // namespace

// The 100000 in both names is plain text and does not follow kVinculos, so change them together.
// The fixed three iterations give both sides the same number of rebuilds, and the time reported is
// the average of one.
BENCHMARK(BM_Modulo)->Name("MontaTabela_LPRAX021_TMP/100000/module/embedded")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Bruto)->Name("MontaTabela_LPRAX021_TMP/100000/raw/embedded")->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
