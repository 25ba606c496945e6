// The heaviest listings of the main menu over the movement export's base
// (5,000 establishments, 50,000 professionals, 100,000 links, a team per
// establishment; in memory), prepared on the listing form and written to
// PDF, against the same work done directly: the cursors read raw, replayed
// from the access layer's trace of one run (every statement execution with
// its values, each prepared once, every column of every row fetched as
// text, every start and end of the read transaction), plus QPdfWriter
// drawing the texts the listing printed at the places it printed them.
#include "FbDatabase.h"
#include "GeradorEstabelecimentos.h"
#include "Reproducao.h"
#include "uDlgPadrao.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uRlListagens.h"
#include "uRlSaida.h"
#include "TamanhoBench.h"

#include <QApplication>
#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

const int kEstabelecimentos = TamanhoBench("ZARVO_BENCH_ESTABELECIMENTOS", 5000);
constexpr int kProfissionaisPorEstab = 10;

QString PastaBases()
{
    const QString memoria = QStringLiteral("/dev/shm");
    return (QDir(memoria).exists() ? memoria : QDir::tempPath()) + QStringLiteral("/zarvo-listagens-XXXXXX");
}

// Every link under its establishment; every link under its occupation;
// every link under its establishment, WUX or not.
const struct {
    const char *nome;
    std::function<TDefListagem()> def;
} kListagens[] = {
    {"ProfPorEstab", [] { return DefRlProfPorEstab({}, {}, {}); }},
    {"ProfPorCBO", [] { return DefRlProfPorCBO(false, {}, {}, {}, {}); }},
    {"ProfWuxNaoWux", [] { return DefRlProfWuxNaoWux({}, {}, {}); }},
};

// A text the listing printed, where and how.
struct Texto {
    QRectF area;
    QString texto;
    bool negrito;
    int alinhamento;
};

struct Base {
    QTemporaryDir pasta{PastaBases()};
    std::unique_ptr<TdmMain> dm;
    std::unique_ptr<TdmConsultas> cons;
    ConsultasBrutas brutos;
    std::vector<std::vector<Passo>> execucoes;        // per listing
    std::vector<std::vector<std::vector<Texto>>> paginas; // per listing, per page
    rl::TFormatoPagina formato;

    Base()
    {
        dm = std::make_unique<TdmMain>();
        GeraBaseExportacao(*dm, pasta.path(), kEstabelecimentos, kProfissionaisPorEstab);
        dmMain = dm.get();
        cons = std::make_unique<TdmConsultas>(*dm);
        dmConsultas = cons.get();
        if (!cons->DataModuleCreate())
            qFatal("the query module could not start");
        for (const auto &l : kListagens) {
            // Once to prepare what it runs, as in the measured runs; once
            // traced.
            Prepara(l.def());
            std::vector<db::TraceEvent> eventos;
            db::setTraceListener([&eventos](const db::TraceEvent &e) { eventos.push_back(e); });
            TfrmRlListagem form(l.def());
            form.QuickRep1.Prepara(form.Paginas);
            db::setTraceListener({});
            if (!form.TemDados || form.FalhaDados)
                qFatal("%s printed nothing", l.nome);
            std::vector<Passo> passos = PassosDoTrace(eventos, brutos, true);
            execucoes.push_back(std::move(passos));
            formato = form.Paginas.Formato;
            std::vector<std::vector<Texto>> textos;
            const int total = form.Paginas.Quantidade();
            for (int k = 0; k < total; ++k) {
                std::vector<Texto> pagina;
                for (const rl::TItemPagina &i : form.Paginas.Pagina(k).itens) {
                    if (i.tipo == rl::TItemPagina::Texto)
                        pagina.push_back({i.area, i.texto, i.negrito, i.alinhamento});
                    else if (i.tipo == rl::TItemPagina::TotalPaginas)
                        pagina.push_back({i.area, i.texto + QString::number(total), i.negrito, i.alinhamento});
                }
                textos.push_back(std::move(pagina));
            }
            paginas.push_back(std::move(textos));
        }
    }

    // Prepares the listing; its pages.
    int Prepara(TDefListagem def)
    {
        TfrmRlListagem form(std::move(def));
        form.QuickRep1.Prepara(form.Paginas);
        QString erro;
        if (!form.TemDados || form.FalhaDados
            || !rl::GravaPdf(form.Paginas, pasta.filePath(QStringLiteral("listagem.pdf")), erro))
            return 0;
        return form.Paginas.Quantidade();
    }
};

// Made once in main and ended there, before the application: the
// databases in memory go with it.
std::unique_ptr<Base> g_base;

Base &base()
{
    return *g_base;
}

void BM_Listagem(benchmark::State &state)
{
    Base &b = base();
    const auto &l = kListagens[state.range(0)];
    state.SetLabel(l.nome);
    const int esperadas = static_cast<int>(b.paginas[static_cast<size_t>(state.range(0))].size());
    for (auto _ : state) {
        if (b.Prepara(l.def()) != esperadas)
            state.SkipWithError("pages missing");
    }
    state.counters["pages"] = esperadas;
}

void BM_MesmoTrabalhoDireto(benchmark::State &state)
{
    Base &b = base();
    const size_t n = static_cast<size_t>(state.range(0));
    state.SetLabel(kListagens[n].nome);
    qint64 colunas = 0;
    for (auto _ : state) {
        colunas += Reproduz(b.execucoes[n]);
        if (b.dm->ibtConsultas.active())
            b.dm->ibtConsultas.commit();
        QPdfWriter pdf(b.pasta.filePath(QStringLiteral("direto.pdf")));
        pdf.setResolution(300);
        pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(b.formato.largura, b.formato.altura), QPageSize::Point),
                                      QPageLayout::Portrait, QMarginsF()));
        QPainter p(&pdf);
        const qreal e = pdf.resolution() / 72.0;
        QFont normal(QStringLiteral("Liberation Sans"));
        normal.setPixelSize(qRound(8 * e));
        normal.setStyleStrategy(QFont::PreferNoShaping);
        QFont negrito = normal;
        negrito.setBold(true);
        bool primeira = true;
        for (const std::vector<Texto> &pagina : b.paginas[n]) {
            if (!primeira)
                pdf.newPage();
            primeira = false;
            for (const Texto &t : pagina) {
                p.setFont(t.negrito ? negrito : normal);
                p.drawText(QRectF(t.area.x() * e, t.area.y() * e, t.area.width() * e, t.area.height() * e),
                           t.alinhamento | Qt::TextSingleLine, t.texto);
            }
        }
        p.end();
    }
    benchmark::DoNotOptimize(colunas);
    state.counters["pages"] = static_cast<double>(b.paginas[n].size());
}

} // namespace

BENCHMARK(BM_Listagem)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_MesmoTrabalhoDireto)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A message would wait for a user: it is printed instead.
    DefineManipuladorMensagemSimples([](const QString &t) { std::fprintf(stderr, "%s\n", qPrintable(t)); });
    TfrmDlgPadrao::DefineManipuladorMensagem([](int, const QString &t) {
        std::fprintf(stderr, "%s\n", qPrintable(t));
        return mrOk;
    });
    benchmark::Initialize(&argc, argv);
    g_base = std::make_unique<Base>();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    dmConsultas = nullptr;
    dmMain = nullptr;
    g_base.reset();
    return 0;
}
