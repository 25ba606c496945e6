// The outpatient and hospital text extract over the export benchmark's
// registry (5,000 establishments, 50,000 professionals, 100,000 links),
// every establishment consistent and valid in the month, against the same
// rows read raw: the same work tables built, the same 27 statements run
// through the access layer, every row written at once with the layout's
// widths under the same header, and each file signed. The extract's own
// cost is its two stages (the tab-separated work files and their re-cut),
// its look-ups of outsourced providers and its renames. Databases and files
// in memory (/dev/shm).
#include "BaseExportacao.h"
#include "Cp1252.h"
#include "FbDatabase.h"
#include "uCriptografia.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uGeraTxtZoq.h"
#include "uLayoutTxtZoq.h"
#include "TamanhoBench.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times two ways of producing fixed-width text files from one generated database. Both benchmarks
// take the shared fixture from base(), whose constructor fills the database, updates its rows and
// points the global data modules at its own objects. One then makes a single GeraTxtZoq call per
// iteration into the "extrato" folder, while the other walks the layout itself, file by file, into
// "bruto". Neither pauses the clock, so everything inside an iteration is measured.
const int kEstabelecimentos = TamanhoBench("ZARVO_BENCH_ESTABELECIMENTOS", 5000);

QString PastaBases()
{
    const QString memoria = QStringLiteral("/dev/shm");
    return (QDir(memoria).exists() ? memoria : QDir::tempPath()) + QStringLiteral("/zarvo-extrato-XXXXXX");
}

// Member order matters: cons is built on *dm and both use databases under pasta, so destruction in
// reverse order drops cons first and the folder last.
struct Base {
    QTemporaryDir pasta{PastaBases()};
    std::unique_ptr<TdmMain> dm;
    std::unique_ptr<TdmConsultas> cons;

    // The trailing slash lets callers append a file name directly.
    QString saida(const char *nome) const { return pasta.filePath(QLatin1String(nome)) + u'/'; }

    Base()
    {
        dm = std::make_unique<TdmMain>();
        GeraBaseExportacao(*dm, pasta.path(), kEstabelecimentos);
        db::Transaction tr(&dm->ibDbMain);
        tr.start();
        db::Query q(&dm->ibDbMain, &tr);
        // Consistent establishments; the links' occupation is a health one.
        for (const char *sql : {"update lprax004 set statusmov = '2'", "update nprax026 set tp_cbo_saude = 'S'"}) {
            q.setSql(QLatin1String(sql));
            q.exec();
        }
        // Committed before the query module starts, so other transactions can see the new values.
        tr.commit();
        dmMain = dm.get();
        dm->DefineUsuario(QStringLiteral("ANA"));
        cons = std::make_unique<TdmConsultas>(*dm);
        dmConsultas = cons.get();
        if (!cons->DataModuleCreate())
            qFatal("the query module could not start");
        for (const char *d : {"extrato", "bruto"})
            QDir().mkpath(saida(d));
    }
};

Base &base()
{
    // Built on the first call, which each benchmark makes before its loop, so generating the data
    // is not timed.
    static Base b;
    return b;
}

void BM_GeraTxtZoq(benchmark::State &state)
{
    Base &b = base();
    int registros = 0;
    for (auto _ : state) {
        int count = 0;
        QString msg;
        if (!GeraTxtZoq(nullptr, nullptr, nullptr, QString(), QString(), QStringLiteral("0"), b.saida("extrato"), count,
                        msg))
            state.SkipWithError("the extract failed");
        registros = count;
    }
    state.counters["establishments"] = registros;
}

// Cuts or right-pads with spaces to exactly largura characters: at width 5, "ABC" gains two spaces
// and "ABCDEFG" becomes "ABCDE". An empty value gives a blank field.
QString Campo(const QString &valor, int largura)
{
    return valor.size() >= largura ? valor.left(largura) : valor + QString(largura - valor.size(), QLatin1Char(' '));
}

void BM_MesmasLinhasDireto(benchmark::State &state)
{
    Base &b = base();
    TdmMain &dm = *b.dm;
    for (auto _ : state) {
        QString competencia;
        dmConsultas->BuscaCompetenciaAberta(true, competencia);
        dm.MontaTabela_LPRAX045_TMP();
        dm.MontaTabela_LPRAX018_TMP();
        dm.MontaTabela_LPRAX021_TMP();
        dm.MontaTabela_NPRAX071_TEMP();
        dm.MontaTabela_NPRAX073_TEMP();
        // Read once per iteration, so every file of a run carries the same stamp in its header.
        const QDateTime agora = QDateTime::currentDateTime();
        const QString carimbo = competencia + QStringLiteral("3170") + agora.toString(QStringLiteral("yyyyMMddhhmmss"))
                                + u'1';
        dm.ReiniciaConsulta(true);
        for (const TArquivoTxt &a : LayoutTxtZoq(TVersaoLayout::Atual)) {
            db::Query q(&dm.ibDbMain, &dm.ibtConsultas);
            q.setSql(ConsultaTxtZoq(TVersaoLayout::Atual, a, QString(), QString(), QStringLiteral("0")));
            // Not every statement of the layout need have this parameter; it is bound only where
            // it occurs.
            if (q.paramNames().contains(QStringLiteral("pCompetencia"), Qt::CaseInsensitive))
                q.setText(QStringLiteral("pCompetencia"), competencia);
            const QString nome = b.saida("bruto") + QLatin1String(a.tabela) + QStringLiteral(".txt");
            QFile f(nome);
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            QByteArray bloco;
            if (a.cabecalho > 0)
                bloco += platform::toCp1252(Campo(carimbo, a.cabecalho)) + "\r\n";
            QString linha;
            for (q.open(); !q.eof(); q.next()) {
                linha.clear();
                // Counts query columns, not layout fields: only a Coluna field advances it. Fields
                // Coluna, Fixo, Coluna take column 0, the fixed text, then column 1, so the select
                // must return its columns in layout order. Other origins are written as blanks.
                int i = 0;
                for (const TCampoTxt &c : a.campos)
                    linha += Campo(c.origem == TOrigemCampo::Coluna ? q.asString(i++)
                                   : c.origem == TOrigemCampo::Fixo ? QLatin1String(c.texto)
                                                                    : QString(),
                                   c.largura);
                bloco += platform::toCp1252(linha) + "\r\n";
            }
            q.close();
            f.write(bloco);
            // Closed before signing, so buffered bytes are on file when AssinaArquivo opens it by
            // name.
            f.close();
            if (!AssinaArquivo(nome))
                state.SkipWithError("a file could not be signed");
        }
        dm.ReiniciaConsulta(false);
    }
}

} // namespace

BENCHMARK(BM_GeraTxtZoq)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MesmasLinhasDireto)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    // Created before the benchmarks run, and it removes Qt's own options from argv before the
    // benchmark library parses the rest.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
