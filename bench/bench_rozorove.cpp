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
#include "FbDatabase.h"
#include "uControleRozorove.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uSchema.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// ZARVO_BENCH_ESTABELECIMENTOS may ask for fewer, for a quick look.
const int kEstabelecimentos = qEnvironmentVariableIntValue("ZARVO_BENCH_ESTABELECIMENTOS") > 0
                                  ? qEnvironmentVariableIntValue("ZARVO_BENCH_ESTABELECIMENTOS")
                                  : 2000;

// The databases live in memory where the machine has a memory file system:
// the syncs of every commit on a disk shared with other work would decide
// both sides otherwise.
QString PastaBases()
{
    const QString memoria = QStringLiteral("/dev/shm");
    return (QDir(memoria).exists() ? memoria : QDir::tempPath()) + QStringLiteral("/zarvo-rozorove-XXXXXX");
}

QString Chave(int i) { return QStringLiteral("355030%1").arg(i, 7, 10, QLatin1Char('0')); }

struct Base {
    QTemporaryDir pasta{PastaBases()};
    std::unique_ptr<TdmMain> dm;
    std::unique_ptr<TdmConsultas> cons;

    // One row of the table: the values given, every other column a value
    // of its own (a text column its name cut to its width).
    void insere(db::Query &q, const char *tabela, std::initializer_list<std::pair<const char *, QVariant>> valores,
                schema::Base base = schema::Base::Principal)
    {
        const schema::Tabela *t = schema::BuscaTabela(QString::fromLatin1(tabela));
        const QList<schema::Coluna> colunas = schema::ColunasNaBase(*t, base);
        QStringList nomes, marcas;
        for (const schema::Coluna &c : colunas) {
            nomes << QString::fromLatin1(c.nome);
            marcas << QStringLiteral(":p%1").arg(nomes.size());
        }
        q.setSql(QStringLiteral("insert into %1 (%2) values (%3)")
                     .arg(QLatin1String(tabela), nomes.join(u','), marcas.join(u',')));
        for (qsizetype i = 0; i < colunas.size(); ++i) {
            const schema::Coluna &c = colunas[i];
            QVariant v;
            switch (c.tipo) {
            case schema::Tipo::Texto:
                v = QString::fromLatin1(c.nome).toLower().left(c.tamanho);
                break;
            case schema::Tipo::Inteiro:
                v = 3;
                break;
            case schema::Tipo::Data:
            case schema::Tipo::DataHora:
                v = QDate(2015, 3, 1);
                break;
            }
            for (const auto &[nome, valor] : valores)
                if (nomes[i].compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
                    v = valor;
            q.setValue(QStringLiteral("p%1").arg(i + 1), v);
        }
        q.exec();
    }

    Base()
    {
        dm = std::make_unique<TdmMain>();
        const struct {
            db::Database *bd;
            const char *arquivo;
            schema::Base base;
        } bases[] = {{&dm->ibDbMain, "VOLK.GDB", schema::Base::Principal},
                     {&dm->ibDbHistorico, "VOLKH.GDB", schema::Base::Historico},
                     {&dm->ibDbCep, "CEP.GDB", schema::Base::Cep}};
        for (const auto &b : bases) {
            const QString nome = QDir(pasta.path()).absoluteFilePath(QLatin1String(b.arquivo));
            db::Database::createDatabase(nome, QString::fromLatin1(kContaBanco), SenhaContaBanco());
            b.bd->setDatabaseName(nome);
            b.bd->setUser(QString::fromLatin1(kContaBanco));
            b.bd->setPassword(SenhaContaBanco());
            b.bd->open();
            schema::CriaTabelas(*b.bd, b.base);
        }
        // The registry's keys and indexes, as a base load leaves them (no
        // references: the rows name codes without every parent row).
        if (!dm->CriaPKs() || !dm->RecriaIDXs())
            qFatal("keys and indexes could not be created");
        db::Transaction tr(&dm->ibDbMain);
        tr.start();
        db::Query q(&dm->ibDbMain, &tr);
        q.setSql(QStringLiteral("insert into volkhist (competencia) values ('201507')"));
        q.exec();
        // Reference rows.
        insere(q, "nprax005", {{"cod_mun", QStringLiteral("355030")}, {"nome_mun", QStringLiteral("SAO PAULO")}});
        insere(q, "nprax004", {{"codatprest", QStringLiteral("01")}});
        insere(q, "nprax004", {{"codatprest", QStringLiteral("02")}});
        insere(q, "nprax003", {{"cod_conven", QStringLiteral("01")}});
        insere(q, "nprax012", {{"cod_prog", QStringLiteral("01")}});
        insere(q, "nprax012", {{"cod_prog", QStringLiteral("02")}});
        insere(q, "nprax021", {{"cod_instal", QStringLiteral("01")}, {"codsubtipo", QStringLiteral("001")}});
        insere(q, "nprax021", {{"cod_instal", QStringLiteral("02")}, {"codsubtipo", QStringLiteral("001")}});
        insere(q, "nprax020", {{"codsubtipo", QStringLiteral("001")}});
        for (const char *s : {"001", "002", "003", "004"}) {
            insere(q, "nprax015", {{"codservico", QLatin1String(s)}});
            insere(q, "nprax019", {{"codservico", QLatin1String(s)}});
            insere(q, "nprax018", {{"codservico", QLatin1String(s)}, {"codclaserv", QStringLiteral("001")}});
        }
        for (const char *s : {"01", "02", "03", "04"}) {
            insere(q, "nprax017", {{"cod_comis", QLatin1String(s)}});
            insere(q, "nprax023", {{"cod_equip", QLatin1String(s)}, {"codtpequip", QStringLiteral("1")}});
            insere(q, "nprax014", {{"codrejeito", QLatin1String(s)}});
            insere(q, "nprax001", {{"cod_leito", QLatin1String(s)}});
        }
        insere(q, "nprax025", {{"codtpequip", QStringLiteral("1")}});
        insere(q, "nprax028", {{"cod_ind", QStringLiteral("006")}, {"cod_atrib", QStringLiteral("01")}});
        insere(q, "nprax026", {{"cod_cbo", QStringLiteral("225142")}});
        insere(q, "nprax051", {{"cd_habilitacao", QStringLiteral("0001")}});
        insere(q, "nprax051", {{"cd_habilitacao", QStringLiteral("0002")}});
        insere(q, "lprax005", {{"cnpj_mant", QStringLiteral("12345678000199")}});
        {
            // The postal code of every establishment, in the postal-code database.
            db::Transaction trCep(&dm->ibDbCep);
            trCep.start();
            db::Query c(&dm->ibDbCep, &trCep);
            insere(c, "lprax001", {{"cod_cep", QStringLiteral("01310100")}, {"cod_mun", QStringLiteral("355030")}},
                   schema::Base::Cep);
            trCep.commit();
        }
        // 2,000 establishments of 42 satellite rows each, a team with two
        // members among them.
        for (int i = 0; i < kEstabelecimentos; ++i) {
            const QString u = Chave(i);
            const QString volk = QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0'));
            insere(q, "lprax004", {{"unidade_id", u}, {"volk", volk}, {"cnpj_mant", QStringLiteral("12345678000199")},
                                   {"codmungest", QStringLiteral("355030")}, {"NmUsuarioEmUso", QVariant()},
                                   {"cod_cep", QStringLiteral("01310100")},
                                   {"nome_fanta", QStringLiteral("ESTABELECIMENTO %1").arg(i)},
                                   {"statusmov", QStringLiteral("1")}, {"cd_motivo_desab", QString()}});
            insere(q, "lprax057", {{"volk", volk}, {"cod_mun", QStringLiteral("355030")},
                                   {"competencia", QStringLiteral("201507")}, {"status_estab", QStringLiteral("1")}});
            for (const char *c : {"01", "02"}) {
                const QString k = QLatin1String(c);
                insere(q, "lprax006", {{"unidade_id", u}, {"codatprest", k}, {"cod_conven", QStringLiteral("01")}});
                insere(q, "lprax007", {{"unidade_id", u}, {"cod_prog", k}});
                insere(q, "lprax015", {{"unidade_id", u}, {"cod_instal", k}});
                insere(q, "lprax014", {{"unidade_id", u}, {"cod_comis", k}});
                insere(q, "lprax008", {{"unidade_id", u}, {"codrejeito", k}});
                insere(q, "lprax034", {{"unidade_id", u}, {"coop_id", QStringLiteral("765432") + k.right(1)},
                                       {"cbo", QStringLiteral("225142")}});
                insere(q, "lprax066", {{"unidade_id", u}, {"seq_contrato", k}});
                insere(q, "lprax056", {{"unidade_id", u}, {"Cod_EndCompl", k}});
                insere(q, "lprax079", {{"unidade_id", u}, {"cod_OrgParceira", k}});
                insere(q, "lprax078", {{"unidade_id", u}, {"volk", QStringLiteral("00000") + k}});
                insere(q, "lprax045", {{"unidade_id", u}, {"co_habilitacao", QStringLiteral("00") + k},
                                       {"cmpt_inicial", QStringLiteral("201501")}});
            }
            insere(q, "lprax058", {{"unidade_id", u}});
            const QString seq = QString::number(i);
            insere(q, "lprax037", {{"cod_mun", QStringLiteral("3550308")}, {"cod_area", QStringLiteral("0001")},
                                   {"seq_equipe", seq}, {"unidade_id", u}, {"dt_desativacao", QVariant()},
                                   {"tp_equipe", QStringLiteral("01")}});
            for (const char *p : {"A", "B"}) {
                const QString prof = QStringLiteral("P%1%2").arg(i).arg(QLatin1String(p));
                insere(q, "lprax018", {{"prof_id", prof}, {"statusmov", QStringLiteral("1")}});
                insere(q, "lprax021", {{"unidade_id", u}, {"prof_id", prof}, {"cod_cbo", QStringLiteral("225142")},
                                       {"statusmov", QStringLiteral("1")}});
                insere(q, "lprax038", {{"cod_mun", QStringLiteral("3550308")}, {"cod_area", QStringLiteral("0001")},
                                       {"seq_equipe", seq}, {"unidade_id", u}, {"prof_id", prof},
                                       {"cod_cbo", QStringLiteral("225142")}, {"dt_desligamento", QVariant()}});
            }
            for (const char *c : {"001", "002", "003", "004"}) {
                insere(q, "lprax009", {{"unidade_id", u}, {"codservico", QLatin1String(c)}});
                insere(q, "lprax032", {{"unidade_id", u}, {"codservico", QLatin1String(c)},
                                       {"cod_class", QStringLiteral("001")}, {"Cod_EndCompl", QStringLiteral("01")}});
            }
            for (const char *c : {"01", "02", "03", "04"}) {
                insere(q, "lprax020", {{"unidade_id", u}, {"cod_equip", QLatin1String(c)},
                                       {"codtpequip", QStringLiteral("1")}});
                insere(q, "lprax002", {{"unidade_id", u}, {"cod_leito", QLatin1String(c)},
                                       {"codtpleito", QStringLiteral("01")}});
            }
        }
        tr.commit();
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
            const TEstabelecimento e = b.cons->BuscaEstabelecimento(Chave(i));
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

} // namespace

BENCHMARK(BM_BuscaEstabelecimento)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_RozoroveEstabelecimentos)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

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
