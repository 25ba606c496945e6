// The whole-establishment loader against the same executions run by
// themselves: 1,000 establishments of 39 satellite rows each (with the
// reference rows they name, a postal code the postal-code database knows and
// a validity row of the current competence) in fresh databases on the
// embedded engine. BuscaEstabelecimento loads them one by one. The raw side
// replays what the loader ran for each establishment, recorded once through
// the access layer's trace: every statement execution with the values the
// loader bound (the postal-code look-up, the current-competence read and each
// per-row look-up as many times as the loader ran them) and every start and
// end of its transactions (the read transaction of the registry and the one
// of the postal-code database), each statement prepared once, every column
// of every row fetched as text.
#include "FbDatabase.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uSchema.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kEstabelecimentos = 1000;

QString Chave(int i) { return QStringLiteral("355030%1").arg(i, 7, 10, QLatin1Char('0')); }

// One step of a recorded load: a transaction start or end, or a statement
// (prepared once, shared by every step that runs its text on its
// connection) with the values the loader bound.
struct Passo {
    db::TraceEvent::Kind tipo;
    db::Transaction *transacao;
    db::Query *consulta;
    QList<std::pair<QString, QVariant>> valores;
};

struct Base {
    QTemporaryDir pasta;
    std::unique_ptr<TdmMain> dm;
    std::unique_ptr<TdmConsultas> cons;
    std::map<std::pair<db::Database *, QString>, std::unique_ptr<db::Query>> brutos;
    std::vector<std::vector<Passo>> cargas;   // per establishment
    qsizetype execucoes = 0;                  // statement executions of one pass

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
        // 1,000 establishments of 40 satellite rows each.
        for (int i = 0; i < kEstabelecimentos; ++i) {
            const QString u = Chave(i);
            const QString volk = QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0'));
            insere(q, "lprax004", {{"unidade_id", u}, {"volk", volk}, {"cnpj_mant", QStringLiteral("12345678000199")},
                                   {"codmungest", QStringLiteral("355030")}, {"NmUsuarioEmUso", QVariant()},
                                   {"cod_cep", QStringLiteral("01310100")},
                                   {"nome_fanta", QStringLiteral("ESTABELECIMENTO %1").arg(i)}});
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
        cons = std::make_unique<TdmConsultas>(*dm);
        dmConsultas = cons.get();
        // One load of every establishment first (the loader's statements
        // are then prepared, as in the measured runs), then one more traced.
        for (int i = 0; i < kEstabelecimentos; ++i)
            cons->BuscaEstabelecimento(Chave(i));
        std::vector<db::TraceEvent> eventos;
        db::setTraceListener([&eventos](const db::TraceEvent &e) { eventos.push_back(e); });
        for (int i = 0; i < kEstabelecimentos; ++i) {
            eventos.clear();
            cons->BuscaEstabelecimento(Chave(i));
            std::vector<Passo> passos;
            for (const db::TraceEvent &e : eventos) {
                Passo p{e.kind, e.transaction, nullptr, e.params};
                if (e.kind == db::TraceEvent::Kind::Execute) {
                    auto &bruto = brutos[{e.database, e.sql}];
                    if (!bruto) {
                        bruto = std::make_unique<db::Query>(e.database, e.transaction);
                        bruto->setSql(e.sql);
                    }
                    p.consulta = bruto.get();
                    ++execucoes;
                }
                passos.push_back(std::move(p));
            }
            cargas.push_back(std::move(passos));
        }
        db::setTraceListener({});
        if (execucoes == 0)
            qFatal("the loader ran no statement");
    }
};

Base &base()
{
    static Base b;
    return b;
}

void BM_BuscaEstabelecimento(benchmark::State &state)
{
    Base &b = base();
    qint64 listas = 0;
    for (auto _ : state) {
        for (int i = 0; i < kEstabelecimentos; ++i) {
            const TEstabelecimento e = b.cons->BuscaEstabelecimento(Chave(i));
            listas += e.Leitos.size() + e.ServicosEspecializados.size();
        }
    }
    benchmark::DoNotOptimize(listas);
    state.counters["statements"] = double(b.brutos.size());
    state.counters["executions"] = double(b.execucoes);
    state.SetItemsProcessed(state.iterations() * kEstabelecimentos);
}

void BM_MesmasExecucoesDiretas(benchmark::State &state)
{
    Base &b = base();
    qint64 colunas = 0;
    for (auto _ : state) {
        for (const std::vector<Passo> &carga : b.cargas) {
            for (const Passo &p : carga) {
                switch (p.tipo) {
                case db::TraceEvent::Kind::Start:
                    p.transacao->start();
                    break;
                case db::TraceEvent::Kind::Commit:
                    p.transacao->commit();
                    break;
                case db::TraceEvent::Kind::Rollback:
                    p.transacao->rollback();
                    break;
                case db::TraceEvent::Kind::Execute: {
                    db::Query &q = *p.consulta;
                    q.setTransaction(p.transacao);
                    for (const auto &[nome, valor] : p.valores)
                        q.setValue(nome, valor);
                    q.open();
                    for (; !q.eof(); q.next())
                        for (int c = 0; c < q.fieldCount(); ++c)
                            colunas += q.asString(c).size();
                    q.close();
                    break;
                }
                }
            }
        }
    }
    benchmark::DoNotOptimize(colunas);
    state.counters["statements"] = double(b.brutos.size());
    state.counters["executions"] = double(b.execucoes);
    state.SetItemsProcessed(state.iterations() * kEstabelecimentos);
}

} // namespace

BENCHMARK(BM_BuscaEstabelecimento)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_MesmasExecucoesDiretas)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_MAIN();
