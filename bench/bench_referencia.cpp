// The load of the largest reference file (the professionals of the teams,
// one enciphered CPF per line) against the same rows inserted raw through
// the database layer, in the same run, on a database in /dev/shm. The load
// should stay within 1.5 times the raw inserts: measured in interleaved
// pairs, the median of the pairs' ratios with its least and greatest.
#include "BaseNova.h"
#include "Pares.h"

#include "uCriptografia.h"
#include "uDmMov.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProgressBar>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

const int kLinhas = qEnvironmentVariableIsSet("ZARVO_BENCH_LINHAS") ? qEnvironmentVariableIntValue("ZARVO_BENCH_LINHAS") : 1000000;

struct Linha {
    QString codMun, volk, nome, cbo, area, seq, cpf;
};

// The rows and the file, made once; each measurement runs on a fresh
// database of its own, so that neither inherits the other's deleted rows.
struct Ambiente {
    QTemporaryDir dir{QStringLiteral("/dev/shm/zarvo-referencia-XXXXXX")};
    QList<Linha> linhas;
    QString pasta;

    Ambiente()
    {
        pasta = dir.path() + QLatin1Char('/');
        QFile f(pasta + QStringLiteral("PROFISSIONAISEQUIPESBRASIL.TXT"));
        f.open(QIODevice::WriteOnly);
        f.write("20150920150915143000\r\n");
        linhas.reserve(kLinhas);
        for (int i = 0; i < kLinhas; ++i) {
            Linha l{QStringLiteral("%1").arg(350000 + i % 645, 6, 10, QLatin1Char('0')),
                    QStringLiteral("%1").arg(i % 300000, 7, 10, QLatin1Char('0')),
                    QStringLiteral("UNIDADE BASICA DE SAUDE %1").arg(i % 300000).leftJustified(60, QLatin1Char(' ')),
                    QStringLiteral("225142"), QStringLiteral("%1").arg(i % 97, 4, 10, QLatin1Char('0')),
                    QStringLiteral("%1").arg(i % 13, 4, 10, QLatin1Char('0')),
                    QStringLiteral("%1").arg(qint64(i) * 7919 % 99999999999LL, 11, 10, QLatin1Char('0'))};
            const QString texto = l.codMun + l.volk + l.nome + l.cbo + QString(10, QLatin1Char(' ')) + l.area + l.seq
                                  + CriptografaTexto(l.cpf);
            f.write(texto.toLatin1() + "\r\n");
            linhas.append(l);
        }
    }
};

Ambiente &Amb()
{
    static Ambiente a;
    return a;
}

// A fresh registry database built by the schema code, with the modules the
// load needs over it.
struct Base {
    std::unique_ptr<BaseNova> base = std::make_unique<BaseNova>("referencia");
    std::unique_ptr<TdmMov> mov;
    Base()
    {
        dmMain = &base->dm;
        base->dm.DefineUsuario(QStringLiteral("BENCH"));
        mov = std::make_unique<TdmMov>();
        dmMov = mov.get();
        mov->DefinePastaTrabalho(Amb().pasta);
    }
    ~Base()
    {
        dmMov = nullptr;
        mov.reset();
        base.reset();
        dmMain = nullptr;
    }
};

// The load of the file by the program.
bool Carga(Base &b, QLabel &label, QProgressBar &gauge) { return b.mov->ImportaProfissionaisEquipes(&label, &gauge); }

// The same rows inserted raw, one statement prepared once.
void InsercaoDireta(Base &b)
{
    Ambiente &a = Amb();
    db::Database &bd = b.base->dm.ibDbMain;
    db::Transaction tr(&bd);
    tr.start();
    db::Query q(&bd, &tr);
    q.setSql(QStringLiteral("insert into lprax048 (cod_mun, volk, nome_fanta, cod_cbo, dt_desligamento, cod_area, "
                            "seq_equipe, cpf_prof) values (:cod_mun, :volk, :nome_fanta, :cod_cbo, "
                            ":dt_desligamento, :cod_area, :seq_equipe, :cpf_prof)"));
    for (const Linha &l : std::as_const(a.linhas)) {
        q.setText(QStringLiteral("cod_mun"), l.codMun);
        q.setText(QStringLiteral("volk"), l.volk);
        q.setText(QStringLiteral("nome_fanta"), l.nome);
        q.setText(QStringLiteral("cod_cbo"), l.cbo);
        q.setNull(QStringLiteral("dt_desligamento"));
        q.setText(QStringLiteral("cod_area"), l.area);
        q.setText(QStringLiteral("seq_equipe"), l.seq);
        q.setText(QStringLiteral("cpf_prof"), l.cpf);
        q.exec();
    }
    tr.commit();
}

// The load against the raw inserts in interleaved pairs (Pares.h), each
// run on a fresh database made before it, untimed.
void BM_CargaContraInsercaoDireta(benchmark::State &state)
{
    Amb();
    QLabel label;
    QProgressBar gauge;
    std::unique_ptr<Base> b;
    MedidaPares m;
    for (auto _ : state) {
        m = MedePares(
            QuantosPares(),
            [&] {
                if (!Carga(*b, label, gauge))
                    state.SkipWithError("load failed");
            },
            [&] { InsercaoDireta(*b); },
            [&] {
                b.reset();
                b = std::make_unique<Base>();
            });
        b.reset();
    }
    const QByteArray nome = "reference load / raw inserts at " + QByteArray::number(kLinhas) + " lines";
    RelataPares(state, nome.constData(), m, 1.5);
}

} // namespace

BENCHMARK(BM_CargaContraInsercaoDireta)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char **argv)
{
    // The databases live in memory, and the progress widgets offscreen.
    qputenv("TMPDIR", "/dev/shm");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
