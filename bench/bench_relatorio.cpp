// A listing of 100,000 professionals rendered to PDF through the report
// engine (bands over the cursor, pages kept aside on disk, then the PDF
// drawn from them), against QPdfWriter drawing the same texts at the same
// places straight from the same cursor. The peak resident memory of each
// side is reported as a counter: the engine holds one page, not the rows.
#include "BaseNova.h"
#include "uRlMotor.h"
#include "uRlSaida.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

constexpr int kLinhas = 100000;
const char kSql[] = "select cpf_prof, cod_cns, nome_prof from lprax018 order by nome_prof";

// The pointer is built on the first call and never deleted, so both sides read one database and
// its destructor does not run at exit.
BaseNova &Base()
{
    static BaseNova *base = [] {
        auto *b = new BaseNova("bench-relatorio");
        b->GravaProfissionais(kLinhas);
        return b;
    }();
    return *base;
}

// On Linux ru_maxrss counts kilobytes, hence the division by 1024. It is the peak of the whole
// process and never falls, so it includes the building of the database, and the side run second
// reports at least what the first reached.
double PicoMemoriaMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

// x and w are in points, x from the left margin; Direto scales them to pixels itself.
struct Coluna {
    const char *coluna;
    qreal x, w;
};
const Coluna kColunas[] = {{"cpf_prof", 0, 70}, {"cod_cns", 72, 90}, {"nome_prof", 164, 300}};

void Motor(benchmark::State &state)
{
    BaseNova &b = Base();
    QTemporaryDir dir;
    for (auto _ : state) {
        db::Transaction tr(&b.dm.ibDbMain);
        tr.start();
        db::Query q(&b.dm.ibDbMain, &tr);
        q.setSql(QString::fromLatin1(kSql));
        q.open();
        // The source reads from q, so q is opened first and stays open until Prepara has run.
        rl::TFonteQueryRl fonte(q);
        rl::TRelatorioRl r;
        r.fonte = &fonte;
        rl::TBandaRl *cab = r.AdicionaBanda(rl::TBandaRl::CabecalhoPagina, QStringLiteral("cab"), 20);
        cab->Campo(QStringLiteral("t"), QRectF(0, 0, 300, 12), QStringLiteral("Profissionais"));
        rl::TBandaRl *det = r.AdicionaBanda(rl::TBandaRl::Detalhe, QStringLiteral("det"), 12);
        for (const Coluna &c : kColunas)
            det->Campo(QString::fromLatin1(c.coluna), QRectF(c.x, 0, c.w, 12)).coluna = QString::fromLatin1(c.coluna);
        rl::TPaginasRl paginas;
        r.Prepara(paginas);
        QString erro;
        rl::GravaPdf(paginas, dir.filePath(QStringLiteral("motor.pdf")), erro);
        state.counters["paginas"] = paginas.Quantidade();
        // The transaction has just read, so there is nothing to commit.
        tr.rollback();
    }
    state.counters["pico_mb"] = PicoMemoriaMb();
}

void Direto(benchmark::State &state)
{
    BaseNova &b = Base();
    QTemporaryDir dir;
    for (auto _ : state) {
        db::Transaction tr(&b.dm.ibDbMain);
        tr.start();
        db::Query q(&b.dm.ibDbMain, &tr);
        q.setSql(QString::fromLatin1(kSql));
        q.open();
        QPdfWriter pdf(dir.filePath(QStringLiteral("direto.pdf")));
        pdf.setResolution(300);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        QPainter p(&pdf);
        // Pixels per point: 300 / 72 = 4.17, so the 8 point font becomes 33 pixels.
        const qreal e = pdf.resolution() / 72.0;
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPixelSize(qRound(8 * e));
        f.setStyleStrategy(QFont::PreferNoShaping);
        p.setFont(f);
        const qreal margem = 28, altura = 841.89;
        // Starting at the foot of the page makes the first row draw the heading; with no rows, no
        // heading is drawn and the count stays 0.
        qreal y = altura;
        int paginas = 0;
        for (; !q.eof(); q.next()) {
            // Rows start at 28 + 20 = 48 and must end by 841.89 - 28 = 813.89, so a page takes 63
            // of them: the last starts at 792, and one at 804 would end at 816.
            if (y + 12 > altura - margem) {
                // The painter already opened the first page, so newPage is called from the second
                // on.
                if (paginas++ > 0)
                    pdf.newPage();
                y = margem;
                p.drawText(QRectF(margem * e, y * e, 300 * e, 12 * e), Qt::AlignLeft | Qt::AlignVCenter,
                           QStringLiteral("Profissionais"));
                y += 20;
            }
            for (const Coluna &c : kColunas)
                p.drawText(QRectF((margem + c.x) * e, y * e, c.w * e, 12 * e), Qt::AlignLeft | Qt::AlignVCenter,
                           q.asString(QString::fromLatin1(c.coluna)));
            y += 12;
        }
        // Ending the painter finishes the PDF inside the timed iteration.
        p.end();
        state.counters["paginas"] = paginas;
        tr.rollback();
    }
    state.counters["pico_mb"] = PicoMemoriaMb();
}

} // namespace

// Direto is registered ahead of Motor, so in the default order its peak memory is read before the
// engine has run.
BENCHMARK(Direto)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(Motor)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Built here, the database stays out of the time of whichever side runs first.
    Base();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
