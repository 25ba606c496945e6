// The establishment batch of the consistency window against the loader
// alone, on 2,000 establishments in fresh databases on the embedded engine.
// Each establishment is the tests' consistent one (consistencia/
// estabelecimento.sql) under a key of its own, on the tests' reference rows:
// a general hospital of the municipality's maintaining entity, with its
// attendance types, programmes, installations, waste handling, beds and
// equipment; and two professionals the professional rules find nothing in
// (valid CPF and health card of their own, every personal datum the rules
// ask for), each with the fixture's statutory link there. The rules raise
// nothing for them: a registry that is checked every month. With
// ZARVO_BENCH_CRITICADOS set, every tenth establishment lacks its postal code
// (one row) and every tenth professional his mother's name (two rows). The
// counters rows_per_establishment / rows_per_professional give the rows the
// batches left.
// RozoroveEstabelecimentos (scope 3: every active establishment) reloads
// each one whole through BuscaEstabelecimento, runs the rules, writes its
// status and its links' status; the raw side loads the same establishments
// through BuscaEstabelecimento alone, the loading work the batch does: in
// one read held for all of them, as the batch holds its read.
// Goal: the whole batch, rules and writes included, within 2x of loading.
// The same for the professional batch over the establishments' professionals
// (two each, with their links) against loading them through the report
// cursor. Before each repetition of a batch (outside its time) its rows are
// put back at '1', so every repetition checks and writes all of them; before
// each repetition of a loading side its rows are put in the same state, old
// record versions cleared, so that both sides read the same rows. The
// columns the registry's references stand on are indexed as those
// references index them in a working base.
#include "ConsistentesSql.h"
#include "CursorProfissionais.h"
#include "FbDatabase.h"
#include "GeradorEstabelecimentos.h"
#include "Pares.h"
#include "uControleRozorove.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uSchema.h"
#include "uSchemaChaves.h"
#include "TamanhoBench.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <initializer_list>
#include <map>
#include <memory>
#include <vector>
#include <algorithm>
#include <utility>

namespace {

// ZARVO_BENCH_ESTABELECIMENTOS may ask for fewer, for a quick look.
const int kEstabelecimentos = TamanhoBench("ZARVO_BENCH_ESTABELECIMENTOS", 2000);

// ZARVO_BENCH_CRITICADOS leaves every tenth establishment without its
// postal code and every tenth professional without his mother's name, for
// the cost of criticised ones.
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

// The statements on a connection of the generated base, in one transaction.
void Executa(TdmMain &dm, const QStringList &comandos)
{
    db::Transaction tr(&dm.ibDbMain);
    tr.start();
    db::Query q(&dm.ibDbMain, &tr);
    consistentes::executaCada(comandos, [&](const QString &c) {
        q.setSql(c);
        q.exec();
    });
    tr.commit();
}

// Establishment `i`: the tests' consistent establishment under its own key,
// with two professionals the professional rules find nothing in, each with
// the fixture's link there (and a health card of his own).
QStringList ComandosEstabelecimento(int i)
{
    const QString u = ChaveGerada(i);
    QStringList c = consistentes::comandosEstabelecimento(u, QStringLiteral("1"));
    if (kCriticados && i % 10 == 0) // no postal code: one criticism
        c << QStringLiteral("update lprax004 set cod_cep = '' where unidade_id = '%1'").arg(u);
    for (int m = 0; m < 2; ++m) {
        const int numero = 2 * i + m + 1;
        const QString prof = QStringLiteral("%1").arg(numero, 16, 10, QLatin1Char('0'));
        c << consistentes::comandoProfissional(prof, QStringLiteral("1"), numero);
        c << QStringLiteral("update lprax018 set cod_cns = '%1', usuario = 'BENCH'%2 where prof_id = '%3'")
                 .arg(CnsGerado(numero), kCriticados && numero % 10 == 0 ? QStringLiteral(", nome_mae = ''") : QString(),
                      prof);
        c << QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, statusmov, "
                            "usuario) values ('%1', '%2', '225125', '010101', 'S', '1', 'BENCH')")
                 .arg(u, prof);
    }
    return c;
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
        CriaBasesGeradas(*dm, pasta.path());
        Executa(*dm, consistentes::comandosReferencias());
        QStringList comandos;
        for (int i = 0; i < kEstabelecimentos; ++i) {
            comandos << ComandosEstabelecimento(i);
            if (comandos.size() > 20000 || i + 1 == kEstabelecimentos) {
                Executa(*dm, comandos);
                comandos.clear();
            }
        }
        IndexaReferencias(dm->ibDbMain);
        dmMain = dm.get();
        cons = std::make_unique<TdmConsultas>(*dm);
        dmConsultas = cons.get();
        // The manager of the reference rows, as the library reads it when it opens.
        TGestor gestor;
        if (!cons->CarregaGestor(gestor))
            qFatal("the manager could not be read");
        cons->AtribuiGestor(gestor);
    }
    // Every row of each table at the status given: '1' (changed) for the
    // records a batch is to check, as a registry whose records changed since
    // the last check, so that each repetition of a batch finds the same work,
    // its status writes included, whatever ran before.
    void MarcaStatus(std::initializer_list<std::pair<const char *, const char *>> tabelas)
    {
        // No read of the module left running holds those versions back.
        dm->ReiniciaConsulta(false);
        QStringList comandos;
        for (const auto &[t, status] : tabelas)
            comandos << QStringLiteral("update %1 set statusmov = '%2'").arg(QLatin1String(t), QLatin1String(status));
        Executa(*dm, comandos);
        // A read of every row clears the versions these updates and the
        // last batch left behind, which the next reader would clear
        // otherwise, on its own time.
        db::Transaction tr(&dm->ibDbMain);
        tr.start();
        db::Query q(&dm->ibDbMain, &tr);
        for (const auto &[t, status] : tabelas) {
            q.setSql(QStringLiteral("select count(*) from %1").arg(QLatin1String(t)));
            q.open();
            q.close();
        }
        tr.commit();
    }
    // The criticism rows of one module, per object.
    double Linhas(const char *modulo, qint64 objetos) const
    {
        db::Transaction tr(&dm->ibDbMain);
        tr.start();
        db::Query q(&dm->ibDbMain, &tr);
        q.setSql(QStringLiteral("select count(*) from trprax02 where nome_mod = :m"));
        q.setText(QStringLiteral("m"), QLatin1String(modulo));
        q.open();
        const double n = q.eof() ? 0 : q.asInt(0);
        q.close();
        // Which codes they are, for the reader of the figures.
        q.setSql(QStringLiteral("select ocorrencia, campo, count(*) from trprax02 where nome_mod = :m "
                                "group by ocorrencia, campo"));
        q.setText(QStringLiteral("m"), QLatin1String(modulo));
        for (q.open(); !q.eof(); q.next())
            std::fprintf(stderr, "%s rows: %s %s x %d\n", modulo, qPrintable(q.asString(0)),
                         qPrintable(q.asString(1)), q.asInt(2));
        q.close();
        tr.commit();
        return n / double(objetos);
    }
};

Base &base()
{
    static Base b;
    return b;
}

// With ZARVO_BENCH_CENSO set, the statements one run executes, by text,
// the most frequent first: where a side's time per object goes.
struct Censo {
    std::map<QString, qint64> vezes;
    const bool ativo = qEnvironmentVariableIntValue("ZARVO_BENCH_CENSO") > 0;
    const char *nome;
    explicit Censo(const char *n) : nome(n)
    {
        if (ativo)
            db::setTraceListener([this](const db::TraceEvent &e) {
                if (e.kind == db::TraceEvent::Kind::Execute)
                    ++vezes[e.sql.simplified()];
            });
    }
    ~Censo()
    {
        if (!ativo)
            return;
        db::setTraceListener({});
        std::vector<std::pair<qint64, QString>> v;
        qint64 total = 0;
        for (const auto &[sql, n] : vezes) {
            v.emplace_back(n, sql);
            total += n;
        }
        std::sort(v.rbegin(), v.rend());
        std::fprintf(stderr, "%s: %lld executions of %zu texts\n", nome, (long long)total, v.size());
        for (size_t i = 0; i < v.size() && i < 40; ++i)
            std::fprintf(stderr, "  %8lld %s\n", (long long)v[i].first, qPrintable(v[i].second.left(200)));
    }
};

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
        // The rows as the establishment batch finds them.
        state.PauseTiming();
        b.MarcaStatus({{"lprax004", "1"}, {"lprax021", "1"}});
        state.ResumeTiming();
        relogio.start();
        {
            const TConsultaRetida leitura(b.dm.get());
            for (int i = 0; i < kEstabelecimentos; ++i) {
                const TEstabelecimento e = b.cons->BuscaEstabelecimento(ChaveGerada(i));
                listas += e.Leitos.size() + e.ServicosEspecializados.size() + e.Equipes.size();
            }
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
        state.PauseTiming();
        base().MarcaStatus({{"lprax004", "1"}, {"lprax021", "1"}});
        state.ResumeTiming();
        relogio.start();
        ok = RozoroveEstabelecimentos(&barra, &previsao, &memo, QString(), QDateTime::currentDateTime(), 3) && ok;
        ms += relogio.elapsed();
    }
    if (!ok)
        state.SkipWithError("the batch did not run to its end");
    PorEstabelecimento(state, ms);
    state.counters["rows_per_establishment"] = base().Linhas("MOD_BAS", kEstabelecimentos);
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

// The professionals through the report cursor, as the batch loads them;
// how many were read.
qint64 CarregaProfissionais()
{
    const Censo censo("loading");
    return LeProfissionaisPeloCursor();
}

void BM_CarregaProfissionais(benchmark::State &state)
{
    base();
    QElapsedTimer relogio;
    qint64 ms = 0;
    for (auto _ : state) {
        // The rows as the professional batch finds them: a repetition after
        // a batch would otherwise clear the versions its status writes left.
        state.PauseTiming();
        base().MarcaStatus({{"lprax018", "1"}, {"lprax004", "2"}});
        state.ResumeTiming();
        relogio.start();
        const qint64 lidos = CarregaProfissionais();
        ms += relogio.elapsed();
        if (lidos != kProfissionais) {
            state.SkipWithError("the cursor did not read every professional");
            return;
        }
    }
    PorProfissional(state, ms);
}

// The professional batch against its loading in interleaved pairs (median,
// least and greatest ratio, load): goal within 2x.
void BM_ProfissionaisPares(benchmark::State &state)
{
    base();
    QProgressBar barra;
    QLineEdit previsao;
    QPlainTextEdit memo;
    for (auto _ : state) {
        bool ok = true;
        const MedidaPares m = MedePares(
            QuantosPares(7),
            [&] {
                ok = RozoroveProfissionais(&barra, &previsao, &memo, QString(), QDateTime::currentDateTime(), 0)
                     && ok;
            },
            [&] { ok = CarregaProfissionais() == kProfissionais && ok; },
            [] { base().MarcaStatus({{"lprax018", "1"}, {"lprax004", "2"}}); });
        if (!ok) {
            state.SkipWithError("a side did not run to its end");
            return;
        }
        state.SetIterationTime(m.medianaA);
        RelataPares(state, "RozoroveProfissionais / loading", m, 2.0);
    }
    state.counters["professionals"] = double(kProfissionais);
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
        state.PauseTiming();
        // The professionals changed, their establishments checked: a link
        // only at an establishment still to be checked would criticise him.
        base().MarcaStatus({{"lprax018", "1"}, {"lprax004", "2"}});
        state.ResumeTiming();
        relogio.start();
        {
            const Censo censo("professional batch");
            ok = RozoroveProfissionais(&barra, &previsao, &memo, QString(), QDateTime::currentDateTime(), 0) && ok;
        }
        ms += relogio.elapsed();
    }
    if (!ok)
        state.SkipWithError("the batch did not run to its end");
    PorProfissional(state, ms);
    state.counters["rows_per_professional"] = base().Linhas("MOD_PROF", kProfissionais);
}

} // namespace

BENCHMARK(BM_BuscaEstabelecimento)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_RozoroveEstabelecimentos)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_CarregaProfissionais)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_RozoroveProfissionais)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_ProfissionaisPares)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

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
