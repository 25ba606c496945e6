// The establishment save against the very statements it runs, raw through
// the db layer: one establishment of about forty satellite rows rewritten
// 1,000 times (the competence read, the lprax004 update, the forty emptying
// deletes, the inserts and the commit, one round trip per statement on both
// sides), on the embedded engine and through the loopback server. The raw
// side replays the rows the save stored, with statements prepared once.
#include "CadastrosFixture.h"

#include <QVariant>
#include <benchmark/benchmark.h>

#include <vector>

using testsupport::Engine;

namespace {

// Compares the module's save with a replay of its statements on a database prepared the same way.
// Each run builds an Ambiente, which starts the chosen engine and stores the sample establishment
// once; the module side then saves it over and over. The raw side reads the stored rows back with
// Le(), builds its statements from the column names found, and sends them in one transaction per
// save. kInseridas has to be kept in step with the save by hand, while the deletes take their
// tables from TDmCadastros itself.
constexpr int kGravacoes = 1000;

// The inserts of the save, in its order of tables.
const char *const kInseridas[] = {
    "lprax006", "lprax007", "lprax058", "lprax069", "lprax073", "lprax015", "lprax009", "lprax032",
    "lprax014", "lprax020", "lprax008", "lprax002", "lprax034", "lprax012", "lprax013", "lprax027",
    "lprax019", "lprax039", "lprax047", "lprax082", "lprax083", "lprax084", "lprax085", "lprax086",
    "lprax087", "lprax066", "lprax056", "lprax079", "lprax078", "lprax065", "lprax046", "lprax053",
    "lprax051", "lprax045", "lprax072", "lprax052", "lprax080", "lprax081", "lprax091", "lprax098"};

// The first save passes 1 and stores the establishment; the timed ones pass 2 and rewrite it. ok
// tells whether that first save succeeded, and the destructor pairs inicia() with encerra() on
// early returns too.
struct Ambiente : CadastrosBase {
    explicit Ambiente(Engine motor)
    {
        inicia(motor);
        ok = cad->GravaDadosEstabelecimento(1, EstabelecimentoExemplo(), false, nullptr, false, QString(), false);
    }
    ~Ambiente() { encerra(); }
    bool ok = false;
};

// One table's stored rows, to insert again as they are.
struct Linhas {
    QStringList colunas;
    std::vector<QVariantList> valores;
};

// Reads the whole table without a where clause, so the replay rests on the tables holding the rows
// of this one establishment. valores[r][c] belongs to colunas[c]. The transaction changes nothing
// and ends in a rollback before the timed one starts.
Linhas Le(db::Database &bd, const QString &tabela)
{
    db::Transaction tr(&bd);
    tr.start();
    db::Query q(&bd, &tr);
    q.setSql(QStringLiteral("select * from ") + tabela);
    q.open();
    Linhas l;
    for (int i = 0; i < q.fieldCount(); ++i)
        l.colunas << q.fieldName(i);
    for (; !q.eof(); q.next()) {
        QVariantList v;
        for (int i = 0; i < q.fieldCount(); ++i)
            v << q.value(i);
        l.valores.push_back(v);
    }
    q.close();
    tr.rollback();
    return l;
}

void BM_Modulo(benchmark::State &state, Engine motor)
{
    Ambiente a(motor);
    if (!a.ok) {
        state.SkipWithError("the first save failed");
        return;
    }
    const TEstabelecimento e = EstabelecimentoExemplo();
    for (auto _ : state)
        for (int i = 0; i < kGravacoes; ++i)
            if (!a.cad->GravaDadosEstabelecimento(2, e, false, nullptr, false, QString(), false)) {
                state.SkipWithError("a save failed");
                return;
            }
    // Inverting the rate gives the time per save in seconds: 1,000 saves in 4 s are 250 a second,
    // or 0.004, which the console shows with a milli suffix.
    state.counters["ms_per_save"] = benchmark::Counter(double(kGravacoes) * double(state.iterations()),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                       benchmark::Counter::kIs1000);
}

void BM_Bruto(benchmark::State &state, Engine motor)
{
    Ambiente a(motor);
    if (!a.ok) {
        state.SkipWithError("the first save failed");
        return;
    }
    db::Database &bd = a.dm->ibDbMain;
    const QString chave = QString::fromLatin1(kUnidade);
    db::Transaction tr(&bd);

    db::Query competencia(&bd, &tr);
    competencia.setSql(QStringLiteral("select max(competencia) from volkhist"));

    const Linhas estab = Le(bd, QStringLiteral("lprax004"));
    QStringList pares;
    for (const QString &c : estab.colunas)
        pares << c + QStringLiteral(" = :") + c;
    // The set list includes unidade_id itself, so the where clause needs a parameter of another
    // name: :unidade_id sets the key and :chave_anterior finds the row.
    db::Query atualiza(&bd, &tr);
    atualiza.setSql(QStringLiteral("update lprax004 set ") + pares.join(QStringLiteral(", "))
                    + QStringLiteral(" where unidade_id = :chave_anterior"));

    std::vector<std::unique_ptr<db::Query>> esvazia;
    for (const char *t : TDmCadastros::TabelasEsvaziadas()) {
        esvazia.push_back(std::make_unique<db::Query>(&bd, &tr));
        esvazia.back()->setSql(QStringLiteral("delete from %1 where unidade_id = :unidade_id").arg(QLatin1String(t)));
    }
    std::vector<Linhas> linhas;
    std::vector<std::unique_ptr<db::Query>> insere;
    for (const char *t : kInseridas) {
        linhas.push_back(Le(bd, QString::fromLatin1(t)));
        insere.push_back(std::make_unique<db::Query>(&bd, &tr));
        // The first colon comes from the template and the others from the separator: columns a and
        // b give (a, b) values (:a, :b).
        insere.back()->setSql(QStringLiteral("insert into %1 (%2) values (:%3)")
                                  .arg(QLatin1String(t), linhas.back().colunas.join(QStringLiteral(", ")),
                                       linhas.back().colunas.join(QStringLiteral(", :"))));
    }

    try {
        for (auto _ : state)
            for (int i = 0; i < kGravacoes; ++i) {
                // The deletes must run before the inserts, or they would remove the rows just
                // written. The commit ends the save, and the same query objects serve the next one
                // without a new setSql.
                tr.start();
                competencia.open();
                competencia.close();
                for (int c = 0; c < estab.colunas.size(); ++c)
                    atualiza.setValue(estab.colunas[c], estab.valores[0][c]);
                atualiza.setText(QStringLiteral("chave_anterior"), chave);
                atualiza.exec();
                for (auto &q : esvazia) {
                    q->setText(QStringLiteral("unidade_id"), chave);
                    q->exec();
                }
                // insere[t] and linhas[t] were filled in the same loop, so they belong to the same
                // table; a table without stored rows runs no insert.
                for (size_t t = 0; t < insere.size(); ++t)
                    for (const QVariantList &v : linhas[t].valores) {
                        for (int c = 0; c < linhas[t].colunas.size(); ++c)
                            insere[t]->setValue(linhas[t].colunas[c], v[c]);
                        insere[t]->exec();
                    }
                tr.commit();
            }
    } catch (const db::Error &erro) {
        state.SkipWithError(erro.message().toStdString().c_str());
        return;
    }
    state.counters["ms_per_save"] = benchmark::Counter(double(kGravacoes) * double(state.iterations()),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                       benchmark::Counter::kIs1000);
}

} // namespace

// One iteration already holds 1,000 saves, and each of these four runs sets up an Ambiente of its
// own.
BENCHMARK_CAPTURE(BM_Modulo, Embedded, Engine::Embedded)->Name("Rewrite1000/module/embedded")
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_Bruto, Embedded, Engine::Embedded)->Name("Rewrite1000/raw/embedded")
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_Modulo, Server, Engine::Server)->Name("Rewrite1000/module/server")
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_Bruto, Server, Engine::Server)->Name("Rewrite1000/raw/server")
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

BENCHMARK_MAIN();
