// The establishment batch of the consistency window against the loader
// alone: 2,000 establishments of about 40 satellite rows each (attendance
// types, programmes, installations, commissions, waste, cooperatives,
// contracts, complementary addresses, partners, accreditations, services,
// classifications, equipment, beds, a team with two members and their
// links) in fresh databases on the embedded engine.
// RozoroveEstabelecimentos (scope 3: every active establishment) reloads
// each one whole through BuscaEstabelecimento, runs the rules, writes its
// status and its links' status; the raw side loads the same establishments
// through BuscaEstabelecimento alone, the loading work the batch does.
// Goal: the whole batch, rules and writes included, within 2x of loading.
// The same for the professional batch over the establishments' professionals
// (two each, with their links) against loading them through the report
// cursor. The professionals are those of a registry checked every month:
// each with a valid CPF and health card of his own, his name, his mother's,
// birth date, sex, identity, address, schooling and nationality filled; his
// link a statutory one (link type 010101) as a family-health doctor
// (225142) with 40 outpatient hours, and his place in his establishment's
// team. The professional rules raise no row for them; they still count as
// criticised, without a row, because their establishments (generated rows
// the establishment rules criticise) stay at '1'.
// As in a registry, each establishment has a CNPJ of its own and each team
// a national identifier of its own, and the columns the registry's
// references stand on are indexed as those references index them in a
// working base (the references themselves are left out: the generated rows
// name codes without every parent row).
#include "ConsistentesSql.h"
#include "FbDatabase.h"
#include "GeradorEstabelecimentos.h"
#include "uControleRozorove.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uSchema.h"
#include "uSchemaChaves.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

namespace {

// ZARVO_BENCH_ESTABELECIMENTOS may ask for fewer, for a quick look.
const int kEstabelecimentos = qEnvironmentVariableIntValue("ZARVO_BENCH_ESTABELECIMENTOS") > 0
                                  ? qEnvironmentVariableIntValue("ZARVO_BENCH_ESTABELECIMENTOS")
                                  : 2000;

// ZARVO_BENCH_CRITICADOS leaves every tenth professional without his
// mother's name, for the cost of criticised ones (two rows each).
const bool kCriticados = qEnvironmentVariableIntValue("ZARVO_BENCH_CRITICADOS") > 0;

// The databases live in memory where the machine has a memory file system:
// the syncs of every commit on a disk shared with other work would decide
// both sides otherwise.
QString PastaBases()
{
    const QString memoria = QStringLiteral("/dev/shm");
    return (QDir(memoria).exists() ? memoria : QDir::tempPath()) + QStringLiteral("/zarvo-rozorove-XXXXXX");
}

// A definitive health card number (15 digits starting with 7), one for each
// number: its weighted sum (weights 15 down to 1) is a multiple of 11, made
// so by the last two digits.
QString CnsGerado(int numero)
{
    const QString d = QStringLiteral("7%1").arg(numero, 12, 10, QLatin1Char('0'));
    int soma = 0;
    for (int i = 0; i < 13; ++i)
        soma += d.at(i).digitValue() * (15 - i);
    for (int livre = 0; livre <= 9; ++livre) {
        const int dv = (11 - (soma + 2 * livre) % 11) % 11;
        if (dv <= 9)
            return d + QString::number(livre) + QString::number(dv);
    }
    return {};
}

// The link type of the generated links.
void InsereReferenciasProfissionais(db::Query &q)
{
    q.setSql(QStringLiteral("insert into nprax058 (cd_vinculacao, tp_vinculo, tp_subvinculo, ds_subvinculo, ind_vinc) "
                            "values (:cd, :tp, :sub, :ds, :ind)"));
    q.setText(QStringLiteral("cd"), QStringLiteral("01"));
    q.setText(QStringLiteral("tp"), QStringLiteral("01"));
    q.setText(QStringLiteral("sub"), QStringLiteral("01"));
    q.setText(QStringLiteral("ds"), QStringLiteral("ESTATUTARIO"));
    q.setText(QStringLiteral("ind"), QStringLiteral("010101"));
    q.exec();
}

// Member `m` of the team of establishment `i`: a professional filled as a
// registry checked every month holds him, his link with 40 outpatient
// hours and his place in the team.
void InsereProfissional(db::Query &q, int i, int m, const QString &u, const QString &seq)
{
    const int numero = 2 * i + m + 1;
    const QString prof = QStringLiteral("%1").arg(numero, 16, 10, QLatin1Char('0'));
    // His personal data are those of the tests' consistent professionals;
    // the health card number is his own.
    q.setSql(consistentes::comandoProfissional(prof, QStringLiteral("1"), numero));
    q.exec();
    q.setSql(QStringLiteral("update lprax018 set cod_cns = :cns, usuario = :usuario where prof_id = :prof_id"));
    q.setText(QStringLiteral("cns"), CnsGerado(numero));
    q.setText(QStringLiteral("usuario"), QStringLiteral("BENCH"));
    q.setText(QStringLiteral("prof_id"), prof);
    q.exec();
    if (kCriticados && numero % 10 == 0) {
        q.setSql(QStringLiteral("update lprax018 set nome_mae = :mae where prof_id = :prof_id"));
        q.setText(QStringLiteral("mae"), QString());
        q.setText(QStringLiteral("prof_id"), prof);
        q.exec();
    }

    q.setSql(QStringLiteral(
        "insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, cg_horaamb, cghorahosp, "
        "cghoraoutr, conselhoid, n_registro, sg_uf_crm, tp_residente, tp_preceptor, statusmov, usuario) values "
        "(:unidade_id, :prof_id, :cbo, :vinc, :wux, :amb, :hosp, :outr, :conselho, :registro, :uf, :residente, "
        ":preceptor, :statusmov, :usuario)"));
    const std::pair<const char *, QString> vinculo[] = {
        {"unidade_id", u}, {"prof_id", prof}, {"cbo", QStringLiteral("225142")}, {"vinc", QStringLiteral("010101")},
        {"wux", QStringLiteral("S")}, {"conselho", QString()}, {"registro", QString()}, {"uf", QString()},
        {"residente", QStringLiteral("2")}, {"preceptor", QStringLiteral("2")}, {"statusmov", QStringLiteral("1")},
        {"usuario", QStringLiteral("BENCH")},
    };
    for (const auto &[nome, valor] : vinculo)
        q.setText(QLatin1String(nome), valor);
    q.setValue(QStringLiteral("amb"), 40);
    q.setValue(QStringLiteral("hosp"), 0);
    q.setValue(QStringLiteral("outr"), 0);
    q.exec();

    q.setSql(QStringLiteral(
        "insert into lprax038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, ind_vinc, tp_wux_nao_wux, "
        "fl_equipeminima, microarea, dt_entrada, dt_desligamento, prof_id_ch_compl, cod_cbo_ch_compl, usuario) values "
        "(:mun, :area, :seq, :prof_id, :unidade_id, :cbo, :vinc, :wux, :minima, :microarea, :entrada, :desligamento, "
        ":ch_prof, :ch_cbo, :usuario)"));
    const std::pair<const char *, QString> equipe[] = {
        {"mun", QStringLiteral("3550308")}, {"area", QStringLiteral("0001")}, {"seq", seq}, {"prof_id", prof},
        {"unidade_id", u}, {"cbo", QStringLiteral("225142")}, {"vinc", QStringLiteral("010101")},
        {"wux", QStringLiteral("S")}, {"minima", QStringLiteral("1")}, {"microarea", QString()},
        {"ch_prof", QString()}, {"ch_cbo", QString()}, {"usuario", QStringLiteral("BENCH")},
    };
    for (const auto &[nome, valor] : equipe)
        q.setText(QLatin1String(nome), valor);
    q.setValue(QStringLiteral("entrada"), QDate(2015, 1, 10));
    q.setValue(QStringLiteral("desligamento"), QVariant());
    q.exec();
}

// The index each reference of the registry brings in a working base, under
// the reference's name, as the engine names it.
void IndexaReferencias(db::Database &bd)
{
    for (const keys::ForeignKey &fk : keys::foreignKeys()) {
        db::Transaction tr(&bd);
        tr.start();
        db::Query q(&bd, &tr);
        q.setSql(QStringLiteral("create index %1 on %2 (%3)")
                     .arg(QLatin1String(fk.name), QLatin1String(fk.table), QLatin1String(fk.columns)));
        q.exec();
        q.close();
        tr.commit();
    }
}

struct Base {
    QTemporaryDir pasta{PastaBases()};
    std::unique_ptr<TdmMain> dm;
    std::unique_ptr<TdmConsultas> cons;

    Base()
    {
        dm = std::make_unique<TdmMain>();
        GeraEstabelecimentos(*dm, pasta.path(), kEstabelecimentos, [](db::Query &q, int i, const QString &u) {
            // A team with two members, their professionals and links.
            const QString seq = QString::number(i);
            q.setSql(QStringLiteral("update lprax004 set cnpj = :cnpj where unidade_id = :unidade_id"));
            q.setText(QStringLiteral("cnpj"), QStringLiteral("%1").arg(20000000000000LL + i, 14, 10, QLatin1Char('0')));
            q.setText(QStringLiteral("unidade_id"), u);
            q.exec();
            InsereLinhaGerada(q, "lprax037", {{"cod_mun", QStringLiteral("3550308")}, {"cod_area", QStringLiteral("0001")},
                                              {"seq_equipe", seq}, {"unidade_id", u}, {"dt_desativacao", QVariant()},
                                              {"tp_equipe", QStringLiteral("01")},
                                              {"co_equipe", QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0'))}});
            if (i == 0)
                InsereReferenciasProfissionais(q);
            for (int m = 0; m < 2; ++m)
                InsereProfissional(q, i, m, u, seq);
        });
        IndexaReferencias(dm->ibDbMain);
        dmMain = dm.get();
        cons = std::make_unique<TdmConsultas>(*dm);
        dmConsultas = cons.get();
    }
};

Base &base()
{
    static Base b;
    return b;
}

// Wall time per establishment, in milliseconds.
void PorEstabelecimento(benchmark::State &state, qint64 ms)
{
    state.counters["ms_per_establishment"] = double(ms) / (double(state.iterations()) * kEstabelecimentos);
}

void BM_BuscaEstabelecimento(benchmark::State &state)
{
    Base &b = base();
    qint64 listas = 0;
    QElapsedTimer relogio;
    qint64 ms = 0;
    for (auto _ : state) {
        relogio.start();
        for (int i = 0; i < kEstabelecimentos; ++i) {
            const TEstabelecimento e = b.cons->BuscaEstabelecimento(ChaveGerada(i));
            listas += e.Leitos.size() + e.ServicosEspecializados.size() + e.Equipes.size();
        }
        ms += relogio.elapsed();
    }
    benchmark::DoNotOptimize(listas);
    PorEstabelecimento(state, ms);
}

void BM_RozoroveEstabelecimentos(benchmark::State &state)
{
    base();
    QProgressBar barra;
    QLineEdit previsao;
    QPlainTextEdit memo;
    bool ok = true;
    QElapsedTimer relogio;
    qint64 ms = 0;
    for (auto _ : state) {
        relogio.start();
        ok = RozoroveEstabelecimentos(&barra, &previsao, &memo, QString(), QDateTime::currentDateTime(), 3) && ok;
        ms += relogio.elapsed();
    }
    if (!ok)
        state.SkipWithError("the batch did not run to its end");
    PorEstabelecimento(state, ms);
}

// The professionals' side: each professional with his links through the
// report cursor, as the professional batch loads them, against the batch
// (scope 0: every professional) that loads, checks and writes them.
// Two for each establishment, whichever side runs first (the repetitions
// may be interleaved).
const qint64 kProfissionais = 2 * qint64(kEstabelecimentos);

void PorProfissional(benchmark::State &state, qint64 ms)
{
    state.counters["ms_per_professional"] = double(ms) / (double(state.iterations()) * double(kProfissionais));
}

void BM_CarregaProfissionais(benchmark::State &state)
{
    base();
    QElapsedTimer relogio;
    qint64 ms = 0;
    for (auto _ : state) {
        relogio.start();
        db::Query &cursor = dmConsultas->qryConsultaRl1;
        if (!dmMain->ReiniciaConsulta(true)) {
            state.SkipWithError("the read did not start");
            return;
        }
        cursor.close();
        cursor.setSql(QStringLiteral("select * from lprax018 "));
        cursor.open();
        qint64 lidos = 0;
        for (;;) {
            const TProfissional p = dmConsultas->ProximoProfissionalRl(QString());
            if (p.nome_prof.trimmed().isEmpty())
                break;
            ++lidos;
        }
        cursor.close();
        dmMain->ReiniciaConsulta(false);
        ms += relogio.elapsed();
        if (lidos != kProfissionais) {
            state.SkipWithError("the cursor did not read every professional");
            return;
        }
    }
    PorProfissional(state, ms);
}

void BM_RozoroveProfissionais(benchmark::State &state)
{
    base();
    QProgressBar barra;
    QLineEdit previsao;
    QPlainTextEdit memo;
    bool ok = true;
    QElapsedTimer relogio;
    qint64 ms = 0;
    for (auto _ : state) {
        relogio.start();
        ok = RozoroveProfissionais(&barra, &previsao, &memo, QString(), QDateTime::currentDateTime(), 0) && ok;
        ms += relogio.elapsed();
    }
    if (!ok)
        state.SkipWithError("the batch did not run to its end");
    PorProfissional(state, ms);
}

} // namespace

BENCHMARK(BM_BuscaEstabelecimento)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_RozoroveEstabelecimentos)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_CarregaProfissionais)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_RozoroveProfissionais)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

int main(int argc, char **argv)
{
    // The batch writes its counts and progress into real widgets.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
