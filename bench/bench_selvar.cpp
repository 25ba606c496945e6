// The lookup dialog over 300,000 professionals (lookup 1002000), shown
// offscreen with the skin: the time until its first rows are painted, and
// until the last row is shown after Ctrl+End, against the same statement run
// raw through the db layer to its first chunk and to its end. The resident
// memory that the shown dialog adds beyond the raw first chunk is reported
// as counters (MB). One fresh registry database built by the schema code,
// embedded.
#include "BaseNova.h"
#include "FbDatabase.h"
#include "uDlgSelVar.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uQueryModel.h"
#include "uSkin.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTableView>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int kProfissionais = 300000;

// The resident set of the process, in MB.
double Residente()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &linha : f.readAll().split('\n')) {
        if (linha.startsWith("VmRSS:"))
            return linha.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

struct Base : BaseNova {
    std::unique_ptr<TdmConsultas> cons;
    std::unique_ptr<TfrmDlgSelVar> dlg;
    QString sql;

    Base() : BaseNova("bench-selvar")
    {
        GravaProfissionais(kProfissionais);
        dmMain = &dm;
        cons = std::make_unique<TdmConsultas>(dm);
        dmConsultas = cons.get();
        // The statement the list builds, for the raw runs.
        if (!cons->ListaSelecao(1002000, 0, QString(), QString(), QString(), QString(), QString()))
            std::fprintf(stderr, "bench_selvar: the list did not open\n");
        sql = cons->qryConsulta1.sql();
        cons->FechaListaSelecao();
        dlg = std::make_unique<TfrmDlgSelVar>();
    }
    ~Base()
    {
        dlg.reset();
        dmConsultas = nullptr;
        cons.reset();
        dmMain = nullptr;
    }

    // The lookup prepared, shown and painted.
    bool MostraLookup()
    {
        if (!dlg->PreparaConsulta(1002000))
            return false;
        dlg->show();
        QApplication::processEvents();
        dlg->DBGrid1->viewport()->repaint();
        return dlg->Lista() && dlg->Lista()->rowCount() > 0;
    }
    void FechaLookup()
    {
        dlg->close();
        QApplication::processEvents();
    }
    // The raw run: restart the read, open the statement and read `linhas`
    // rows (all when negative), every column as a value.
    // With `aberto`, it is called while the cursor is still open on its
    // last row read (the moment the dialog shows its first rows).
    int Direto(int linhas, std::vector<QList<QVariant>> *guarda = nullptr, const std::function<void()> &aberto = {})
    {
        dm.ReiniciaConsulta(true);
        db::Query q(&dm.ibDbMain, &dm.ibtConsultas);
        q.setSql(sql);
        q.open();
        const int n = q.fieldCount();
        int lidas = 0;
        for (; !q.eof() && (linhas < 0 || lidas < linhas); q.next()) {
            QList<QVariant> linha;
            for (int i = 0; i < n; ++i)
                linha << q.value(i);
            if (guarda)
                guarda->push_back(std::move(linha));
            else
                benchmark::DoNotOptimize(linha);
            ++lidas;
        }
        if (aberto)
            aberto();
        q.close();
        dm.ReiniciaConsulta(false);
        return lidas;
    }
};

// Made by main() and gone before the application: the dialog is a widget.
std::unique_ptr<Base> g_base;

Base &base()
{
    if (!g_base)
        g_base = std::make_unique<Base>();
    return *g_base;
}

void BM_PrimeiroLoteDireto(benchmark::State &state)
{
    Base &b = base();
    for (auto _ : state) {
        if (b.Direto(QueryModel::kChunk) != QueryModel::kChunk)
            state.SkipWithError("rows missing");
    }
}

void BM_PrimeirasLinhasLookup(benchmark::State &state)
{
    Base &b = base();
    for (auto _ : state) {
        if (!b.MostraLookup())
            state.SkipWithError("the lookup did not list");
        state.PauseTiming();
        state.counters["linhas_lidas"] = b.dlg->Lista()->rowCount();
        b.FechaLookup();
        state.ResumeTiming();
    }
}

void BM_TodasLinhasDireto(benchmark::State &state)
{
    Base &b = base();
    for (auto _ : state) {
        if (b.Direto(-1) != kProfissionais)
            state.SkipWithError("rows missing");
    }
}

void BM_UltimaLinhaLookup(benchmark::State &state)
{
    Base &b = base();
    for (auto _ : state) {
        if (!b.MostraLookup())
            state.SkipWithError("the lookup did not list");
        // The user goes to the last row.
        b.dlg->DBGrid1->setFocus();
        QKeyEvent fim(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
        QApplication::sendEvent(b.dlg->DBGrid1, &fim);
        b.dlg->DBGrid1->viewport()->repaint();
        state.PauseTiming();
        if (b.dlg->Lista()->rowCount() != kProfissionais ||
            b.dlg->DBGrid1->currentIndex().row() != kProfissionais - 1)
            state.SkipWithError("the last row was not reached");
        b.FechaLookup();
        state.ResumeTiming();
    }
}

// Memory: the raw first chunk kept with its cursor open, against the dialog
// showing its first rows (its cursor open too).
// Each is run a few times first, so that what the engine, the allocator and
// the widgets keep after a first use is not counted; the last run of each is
// measured.
void BM_MemoriaPrimeirasLinhas(benchmark::State &state)
{
    Base &b = base();
    for (auto _ : state) {
        double direto = 0, lookup = 0;
        for (int volta = 0; volta < 4; ++volta) {
            const double antes = Residente();
            {
                std::vector<QList<QVariant>> guarda;
                b.Direto(QueryModel::kChunk, &guarda, [&] { direto = Residente() - antes; });
            }
            const double antesLookup = Residente();
            b.MostraLookup();
            lookup = Residente() - antesLookup;
            b.FechaLookup();
        }
        state.counters["direto_MB"] = direto;
        state.counters["lookup_MB"] = lookup;
        state.counters["acrescimo_MB"] = lookup - direto;
    }
}

BENCHMARK(BM_PrimeiroLoteDireto)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_PrimeirasLinhasLookup)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_TodasLinhasDireto)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_UltimaLinhaLookup)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_MemoriaPrimeirasLinhas)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AplicaSkin(app);
    ::benchmark::Initialize(&argc, argv);
    base();
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    g_base.reset();
    return 0;
}
