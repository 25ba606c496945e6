// The record-sheet walks of the reports against their own statements: the
// team sheet ("Fichas de Equipes": AbreRlEquipes, then ProximaEquipeRl team
// after team with its lists and members) over 1,000 and 5,000 teams (five
// per establishment, six members each, every list with a row, every member
// with a complementary establishment, a differentiated workload and a link
// at the team's establishment); at the first size also the establishment
// sheet (AbreRlEstabelecimentos, ProximoEstabelecimentoRl with every
// module) and the professional sheet (AbreRlProfissionais,
// ProximoProfissionalRl) over the same base. The reference replays what one
// walk ran, recorded through the access layer's trace in the walk's own
// order (every execution with its values, every move of a cursor, every
// start and end of the read), each statement prepared once. Measured in
// interleaved pairs (Pares.h); goal: the walk within 1.5 times its
// statements. ZARVO_BENCH_EQUIPES sets the sizes (one size), and
// ZARVO_BENCH_PARES the pairs.
#include "FbDatabase.h"
#include "GeradorEstabelecimentos.h"
#include "Pares.h"
#include "Reproducao.h"
#include "TamanhoBench.h"
#include "uDmConsultas.h"
#include "uDmMain.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kEquipesPorEstab = 5;
constexpr int kMembros = 6;
constexpr double kMeta = 1.5;

QString PastaBases()
{
    const QString memoria = QStringLiteral("/dev/shm");
    return (QDir(memoria).exists() ? memoria : QDir::tempPath()) + QStringLiteral("/zarvo-fichas-XXXXXX");
}

// The teams of the establishment `i`, their lists and members.
void GeraEquipes(db::Query &q, int i, const QString &u)
{
    const QString mun = QStringLiteral("355030");
    for (int t = 0; t < kEquipesPorEstab; ++t) {
        const int seq = i * kEquipesPorEstab + t;
        const QString area = QStringLiteral("%1").arg(seq % 97, 4, 10, QLatin1Char('0'));
        InsereLinhaGerada(q, "lprax037", {{"cod_mun", mun}, {"cod_area", area}, {"seq_equipe", seq},
                                          {"unidade_id", u}, {"statusmov", QStringLiteral("2")},
                                          {"tp_equipe", QStringLiteral("01")},
                                          {"nm_referencia", QStringLiteral("EQUIPE %1").arg(seq)},
                                          {"cd_motivo_desativ", QVariant()}, {"cd_tp_desativ", QVariant()}});
        InsereLinhaGerada(q, "lprax059", {{"cod_mun", mun}, {"cod_area", area}, {"seq_equipe", seq}, {"unidade_id", u},
                                          {"tp_equipe_esf", QStringLiteral("01")}});
        InsereLinhaGerada(q, "lprax077", {{"cod_mun", mun}, {"cod_area", area}, {"seq_equipe", seq}, {"unidade_id", u}});
        InsereLinhaGerada(q, "lprax076", {{"cod_mun", mun}, {"cod_area", area}, {"seq_equipe", seq}});
        InsereLinhaGerada(q, "lprax095", {{"cod_mun", mun}, {"cod_area", area}, {"seq_equipe", seq}, {"unidade_id", u},
                                          {"cod_endcompl", QStringLiteral("01")}});
        InsereLinhaGerada(q, "lprax096", {{"cod_mun", mun}, {"cod_area", area}, {"seq_equipe", seq}});
        for (int k = 0; k < kMembros; ++k) {
            const QString prof = QStringLiteral("P%1").arg(seq * kMembros + k, 15, 10, QLatin1Char('0'));
            InsereLinhaGerada(q, "lprax018", {{"prof_id", prof}, {"cpf_prof", prof.right(11)},
                                              {"nome_prof", QStringLiteral("PROFISSIONAL %1").arg((seq * 7919 + k) % 9973)},
                                              {"statusmov", QStringLiteral("2")}});
            InsereLinhaGerada(q, "lprax021", {{"unidade_id", u}, {"prof_id", prof}, {"cod_cbo", QStringLiteral("225142")},
                                              {"ind_vinc", QStringLiteral("010101")},
                                              {"tp_wux_nao_wux", QStringLiteral("S")}, {"statusmov", QStringLiteral("2")}});
            InsereLinhaGerada(q, "lprax038", {{"cod_mun", mun}, {"cod_area", area}, {"seq_equipe", seq},
                                              {"prof_id", prof}, {"unidade_id", u}, {"cod_cbo", QStringLiteral("225142")},
                                              {"ind_vinc", QStringLiteral("010101")}});
            InsereLinhaGerada(q, "lprax044", {{"cod_mun", mun}, {"cod_area", area}, {"seq_equipe", seq},
                                              {"prof_id", prof}, {"volk_atendcomp", QStringLiteral("0000001")}});
            InsereLinhaGerada(q, "lprax043", {{"cod_mun", mun}, {"cod_area", area}, {"seq_equipe", seq},
                                              {"prof_id", prof}, {"tp_chdifer", QStringLiteral("01")}});
        }
    }
}

// A walk read to its end; the records it gave.
using Caminhada = std::function<int(TdmConsultas &)>;

const struct {
    const char *nome;
    bool todosOsTamanhos; // run at every size, not only the first
    Caminhada anda;
} kCaminhadas[] = {
    {"Fichas de Equipes", true,
     [](TdmConsultas &c) {
         int n = 0;
         if (!c.AbreRlEquipes(QString(), QString(), QString(), QString()))
             return 0;
         for (;;) {
             TEquipe e;
             c.ProximaEquipeRl(e);
             if (e.cod_mun.isEmpty())
                 break;
             ++n;
             benchmark::DoNotOptimize(e);
         }
         return n;
     }},
    {"Fichas de Estabelecimentos", false,
     [](TdmConsultas &c) {
         int n = 0;
         if (!c.AbreRlEstabelecimentos(QString(), QString(), QString()))
             return 0;
         for (;;) {
             const TEstabelecimento e = c.ProximoEstabelecimentoRl(1001001);
             if (e.unidade_id.isEmpty())
                 break;
             ++n;
         }
         return n;
     }},
    {"Fichas de Profissionais", false,
     [](TdmConsultas &c) {
         int n = 0;
         if (!c.AbreRlProfissionais(QString(), QString(), QString(), QString(), QString()))
             return 0;
         for (;;) {
             const TProfissional p = c.ProximoProfissionalRl(QString());
             if (p.nome_prof.isEmpty())
                 break;
             ++n;
         }
         return n;
     }},
};

struct Base {
    QTemporaryDir pasta{PastaBases()};
    std::unique_ptr<TdmMain> dm;
    std::unique_ptr<TdmConsultas> cons;
    ConsultasBrutas brutos;
    std::map<int, std::vector<Passo>> passos; // per walk
    std::map<int, int> registros;              // per walk

    explicit Base(int equipes)
    {
        dm = std::make_unique<TdmMain>();
        GeraEstabelecimentos(*dm, pasta.path(), (equipes + kEquipesPorEstab - 1) / kEquipesPorEstab, GeraEquipes);
        cons = std::make_unique<TdmConsultas>(*dm);
        dmConsultas = cons.get();
    }

    // The walk traced once, after a first walk that prepared what it runs.
    void Grava(int k)
    {
        if (passos.count(k))
            return;
        const auto &c = kCaminhadas[k];
        c.anda(*cons);
        std::vector<db::TraceEvent> eventos;
        db::setTraceListener([&eventos](const db::TraceEvent &e) { eventos.push_back(e); });
        registros[k] = c.anda(*cons);
        db::setTraceListener({});
        if (registros[k] == 0)
            qFatal("%s read nothing", c.nome);
        passos[k] = PassosDoTraceNaOrdem(eventos, brutos);
        dm->ReiniciaConsulta(false);
    }
};

Base &base(int equipes)
{
    static std::map<int, std::unique_ptr<Base>> bases;
    auto &b = bases[equipes];
    if (!b) {
        bases.clear(); // one base in memory at a time
        bases[equipes] = std::make_unique<Base>(equipes);
    }
    return *bases[equipes];
}

void BM_Caminhada(benchmark::State &state, int k, int equipes)
{
    Base &b = base(equipes);
    b.Grava(k);
    const auto &c = kCaminhadas[k];
    MedidaPares m;
    for (auto _ : state) {
        m = MedePares(
            QuantosPares(),
            [&] {
                if (c.anda(*b.cons) != b.registros[k])
                    state.SkipWithError("records missing");
            },
            [&] {
                benchmark::DoNotOptimize(Reproduz(b.passos[k]));
                if (b.dm->ibtConsultas.active())
                    b.dm->ibtConsultas.commit();
            });
    }
    const QByteArray nome = QByteArray(c.nome) + " at " + QByteArray::number(equipes) + " teams ("
                            + QByteArray::number(b.registros[k]) + " records, "
                            + QByteArray::number(qlonglong(Execucoes(b.passos[k]))) + " executions)";
    RelataPares(state, nome.constData(), m, kMeta);
    state.counters["records"] = b.registros[k];
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<int> tamanhos = {1000, 5000};
    if (qEnvironmentVariableIntValue("ZARVO_BENCH_EQUIPES") > 0)
        tamanhos = {qEnvironmentVariableIntValue("ZARVO_BENCH_EQUIPES")};
    for (int equipes : tamanhos) {
        for (int k = 0; k < int(std::size(kCaminhadas)); ++k) {
            if (!kCaminhadas[k].todosOsTamanhos && equipes != tamanhos.front())
                continue;
            const std::string nome = std::string("BM_Caminhada/") + kCaminhadas[k].nome + "/" + std::to_string(equipes);
            benchmark::RegisterBenchmark(nome.c_str(), BM_Caminhada, k, equipes)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
