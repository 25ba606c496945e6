// The base load (TdmMov::CarregaBase) of a generated municipal base as tab
// files, against the same rows inserted raw through the access layer in the
// same run: both replace the databases by the template and build the keys,
// indexes and checksums afterwards, so the difference is the load's own
// reading, checking and binding of the files. 87,500 establishments with a
// service and two beds each (the export base's 350,000 rows), and one
// professional with his link each, so that the checksums of the links have
// rows to sum (ZARVO_BENCH_ESTABELECIMENTOS sets another number of
// establishments; the raw side's `rows` counter counts what it inserted). The
// raw side reports its phases apart as counters (milliseconds per run): the
// rows, the keys and indexes, the checksums; the load runs the same key,
// index and checksum steps on the same rows, so its own reading, checking
// and binding is its time less those two. With TMPDIR=/dev/shm the
// databases live in memory, out of the way of a disk shared with other work.
//
//   TMPDIR=/dev/shm bench_cargabase --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true
#include "Cp1252.h"
#include "TestSupport.h"
#include "uDmCadastros.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uDmMov.h"
#include "uDmMovCargaTabelas.h"
#include "TamanhoBench.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

// Times the load of a generated base from tab files and, separately, a plain insert of the same
// rows. One Instalacao, built on first use, prepares the template archive, creates the data
// modules and keeps the generated rows in memory; EscreveArquivos() turns them into files for
// CarregaBase, while Bruto() binds them straight to insert statements. A change to the generated
// rows therefore reaches both sides. The load gets its emptied base and fresh files outside the
// timed part, whereas the raw side creates its empty base inside it.
const int kEstabelecimentos = TamanhoBench("ZARVO_BENCH_ESTABELECIMENTOS", 87500);

bool Executa(const QString &programa, const QStringList &argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Builds a row from the fields that matter, numbered from 1; positions left out become empty
// strings. Asked for 5 columns with values at 1, 2, 3 and 5, it gives five fields with the fourth
// empty. A position above colunas is dropped without notice.
QStringList Linha(int colunas, const QMap<int, QString> &valores)
{
    QStringList c;
    for (int i = 1; i <= colunas; ++i)
        c << valores.value(i);
    return c;
}

// A CPF with its two check digits, from nine digits.
QString Cpf(int base)
{
    // Each check digit comes from the weighted sum of the digits before it, modulo 11, with
    // weights falling to 2; remainders 0 and 1 give 0, because 11 minus them would have two
    // digits. For 100000000 the first sum is 1 × 10 = 10, so the digit is 11 - 10 = 1; the second
    // is 1 × 11 + 1 × 2 = 13, remainder 2, digit 9: 10000000019.
    QString d = QStringLiteral("%1").arg(base, 9, 10, QLatin1Char('0'));
    for (int n = 9; n <= 10; ++n) {
        int soma = 0;
        for (int i = 0; i < n; ++i)
            soma += d.at(i).digitValue() * (n + 1 - i);
        const int resto = soma % 11;
        d += QString::number(resto < 2 ? 0 : 11 - resto);
    }
    return d;
}

// Construction stops at the first step that fails and leaves ok false, with the later pointers
// null. The modules are destroyed in reverse order of declaration, so dm outlives the other three
// and goes before the folder.
struct Instalacao {
    QTemporaryDir configuracao{QDir::tempPath() + QStringLiteral("/zarvo-bench-carga-fb-XXXXXX")};
    QTemporaryDir modelo;
    std::unique_ptr<testsupport::ProgramFolder> pasta;
    std::unique_ptr<TdmMain> dm;
    std::unique_ptr<TdmConsultas> cons;
    std::unique_ptr<TDmCadastros> cad;
    std::unique_ptr<TdmMov> mov;
    // Keyed by table name in capitals, with the fields in the order of that table's columns in
    // TabelasCarga(). Bruto() looks tables up by exact name, so a key spelt otherwise would be
    // passed over in silence.
    QMap<QString, QList<QStringList>> linhas; // per table
    bool ok = false;

    Instalacao()
    {
        if (!testsupport::usePrivateConfiguration(configuracao))
            return;
        pasta = std::make_unique<testsupport::ProgramFolder>();
        pasta->copyDatabases(QStringLiteral(ZARVO_BINARY_DIR "/templates/"));
        pasta->write(QStringLiteral("INSTALACAO.INI"), "[Estacao]\r\nChave=0000CA0A\r\n");
        pasta->write(QStringLiteral("ZARVO.INI"), "[Servidor]\r\nMaquina=localhost\r\n[PastaBD]\r\nPasta="
                                                      + pasta->path().toLocal8Bit() + "\r\n");
        // The template archive must be ready before a benchmark replaces the base from it.
        // Modelo() opens a connection of its own and so needs no data module yet.
        if (!Modelo())
            return;
        pasta->activate();
        dm = std::make_unique<TdmMain>();
        dmMain = dm.get();
        if (!dm->DataModuleCreate())
            return;
        // The installation's manager, which the load keeps.
        try {
            QString usuario;
            dm->IniciaTransacao(usuario);
            db::Query q(&dm->ibDbMain, &dm->ibtUpdates);
            q.setSql(QStringLiteral("insert into praxgest (sigla_est, cod_mun, nomegestor, indgestor, indcadastr) "
                                    "values ('SP', '355030', 'SECRETARIA DE SAUDE', 'M', '1')"));
            q.exec();
            dm->FinalizaTransacao(true);
        } catch (const db::Error &e) {
            std::fprintf(stderr, "bench_cargabase: %s\n", e.message().toLocal8Bit().constData());
            return;
        }
        cons = std::make_unique<TdmConsultas>(*dm);
        dmConsultas = cons.get();
        if (!cons->DataModuleCreate())
            return;
        cad = std::make_unique<TDmCadastros>();
        dmCadastros = cad.get();
        mov = std::make_unique<TdmMov>();
        dmMov = mov.get();
        dm->DefineUsuario(QStringLiteral("BENCH"));
        mov->DefinePastaTrabalho(pasta->path() + QStringLiteral("carga/"));
        QDir().mkpath(mov->PastaTrabalho());
        // Makes six rows per establishment: itself, a service, two beds, a professional and his
        // link. 87,500 establishments thus give 525,000 rows, kept in memory for the whole run.
        // The keys derive from e, so establishments do not collide: e = 5 gives 2000005 and
        // 3550302000005.
        for (int e = 0; e < kEstabelecimentos; ++e) {
            const QString volk = QString::number(2000000 + e);
            const QString unidade = QStringLiteral("355030") + volk;
            linhas[QStringLiteral("LPRAX004")] << Linha(67, {{1, unidade},
                                                             {2, volk},
                                                             {6, QStringLiteral("PREFEITURA MUNICIPAL")},
                                                             {7, QStringLiteral("UNIDADE DE SAÚDE ") + volk},
                                                             {8, QStringLiteral("RUA DAS FLORES")},
                                                             {20, QStringLiteral("04")},
                                                             {32, QStringLiteral("355030")},
                                                             {40, QStringLiteral("10")},
                                                             {42, QStringLiteral("03")},
                                                             {43, QStringLiteral("05")}});
            linhas[QStringLiteral("LPRAX006")] << Linha(5, {{1, unidade}, {2, "01"}, {3, "01"}, {5, "BENCH"}});
            for (const char *leito : {"01", "02"})
                linhas[QStringLiteral("LPRAX002")]
                    << Linha(9, {{1, QLatin1String(leito)}, {2, unidade}, {3, "1"}, {5, "10"}, {9, "BENCH"}});
            const QString prof = QStringLiteral("%1").arg(7000000000000000LL + e, 16, 10, QLatin1Char('0'));
            linhas[QStringLiteral("LPRAX018")] << Linha(55, {{1, prof},
                                                             {2, Cpf(100000000 + e)},
                                                             {4, QStringLiteral("PROFISSIONAL ") + volk},
                                                             {5, QStringLiteral("MAE DO PROFISSIONAL ") + volk},
                                                             {7, QStringLiteral("01/01/1980")},
                                                             {8, QStringLiteral("355030")},
                                                             {9, QStringLiteral("M")},
                                                             {37, QStringLiteral("BENCH")}});
            linhas[QStringLiteral("LPRAX021")] << Linha(18, {{1, prof},
                                                             {2, QStringLiteral("225125")},
                                                             {3, unidade},
                                                             {4, QStringLiteral("010101")},
                                                             {5, QStringLiteral("0")},
                                                             {6, QStringLiteral("20")},
                                                             {7, QStringLiteral("0")},
                                                             {8, QStringLiteral("S")},
                                                             {13, QStringLiteral("BENCH")}});
        }
        ok = true;
    }
    // The template of the new base, with the codes the rows name (kept as
    // the template ships them where it has them already).
    bool Modelo()
    {
        // Unpacks the archive, puts the codes into VOLK.GDB and packs both databases again into
        // the program folder. The codes have to match those the constructor writes into the rows,
        // such as 225125 in field 2 of LPRAX021; a new code there needs a statement here.
        const QString m = modelo.path() + QLatin1Char('/');
        if (!Executa(QStringLiteral("unzip"), {QStringLiteral("-q"), QStringLiteral(ZARVO_BINARY_DIR "/templates/template_bd.zip"),
                                               QStringLiteral("-d"), modelo.path()}))
            return false;
        try {
            db::Database bd;
            bd.setDatabaseName(m + QStringLiteral("VOLK.GDB"));
            bd.setUser(QString::fromLatin1(kContaBanco));
            bd.setPassword(SenhaContaBanco());
            bd.open();
            db::Transaction tr(&bd);
            tr.start();
            db::Query q(&bd, &tr);
            for (const char *sql : {"update or insert into nprax010 (tp_unid_id, descricao) values ('05', 'HOSPITAL GERAL') matching (tp_unid_id)",
                                    "update or insert into nprax007 (cod_ativid, descricao) values ('04', 'HOSPITALAR') matching (cod_ativid)",
                                    "update or insert into nprax008 (cod_natorg, descricao) values ('10', 'DIRETA') matching (cod_natorg)",
                                    "update or insert into nprax006 (cod_esfadm, descricao) values ('03', 'MUNICIPAL') matching (cod_esfadm)",
                                    "update or insert into nprax005 (cod_mun, nome_mun) values ('355030', 'SAO PAULO') matching (cod_mun)",
                                    "update or insert into nprax004 (codatprest, descricao) values ('01', 'INTERNACAO') matching (codatprest)",
                                    "update or insert into nprax003 (cod_conven, descricao) values ('01', 'SUS') matching (cod_conven)",
                                    "update or insert into nprax001 (cod_leito, desc_leito) values ('01', 'CIRURGICO') matching (cod_leito)",
                                    "update or insert into nprax001 (cod_leito, desc_leito) values ('02', 'CLINICO') matching (cod_leito)",
                                    "update or insert into nprax026 (cod_cbo, descricao) values ('225125', 'MEDICO CLINICO') matching (cod_cbo)",
                                    "update or insert into nprax058 (ind_vinc, ds_subvinculo) values ('010101', 'ESTATUTARIO') matching (ind_vinc)"}) {
                q.setSql(QLatin1String(sql));
                q.exec();
            }
            // Commit and close come before zip reads the file, so the archive holds a finished
            // database and not one still open with pages unwritten.
            tr.commit();
            bd.close();
        } catch (const db::Error &e) {
            std::fprintf(stderr, "bench_cargabase: %s\n", e.message().toLocal8Bit().constData());
            return false;
        }
        QFile::remove(pasta->path() + QStringLiteral("template_bd.zip"));
        return Executa(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-j"),
                                               pasta->path() + QStringLiteral("template_bd.zip"),
                                               m + QStringLiteral("VOLK.GDB"), m + QStringLiteral("VOLKH.GDB")});
    }
    // Writes one file per table, LPRAX004.TXT and so on, one row a line with tabs between the
    // fields. Opening with WriteOnly truncates what an earlier pass left. Nothing is escaped, so
    // generated values must hold no tab or line break; the accented letter in SAÚDE becomes a
    // single byte in code page 1252.
    void EscreveArquivos()
    {
        for (auto it = linhas.cbegin(); it != linhas.cend(); ++it) {
            QFile f(mov->PastaTrabalho() + it.key() + QStringLiteral(".TXT"));
            f.open(QIODevice::WriteOnly);
            for (const QStringList &l : it.value())
                f.write(platform::toCp1252(l.join(QLatin1Char('\t'))) + "\r\n");
        }
    }
    // A base without establishments takes no backup before it is replaced.
    void EsvaziaBase()
    {
        QString usuario;
        dm->IniciaTransacao(usuario);
        db::Query q(&dm->ibDbMain, &dm->ibtUpdates);
        // Dependent rows go first: links name a professional and an establishment, beds and
        // services an establishment. With lprax004 last, no foreign key on it can refuse the
        // delete.
        for (const char *t : {"lprax021", "lprax018", "lprax002", "lprax006", "lprax004"}) {
            q.setSql(QStringLiteral("delete from ") + QLatin1String(t));
            q.exec();
        }
        dm->FinalizaTransacao(true);
    }
    // Milliseconds of the raw side's last run: the rows, the keys and
    // indexes, the checksums.
    double msLinhas = 0, msChaves = 0, msChecksums = 0;
    // Like the three times above, to be read after Bruto() has returned true: a run that fails
    // among the rows leaves the times of the run before.
    qint64 inseridas = 0; // rows the raw side's last run inserted
    // What the load does besides reading the files: the template in place,
    // the rows in one transaction, the keys, indexes and checksums.
    bool Bruto()
    {
        // The clock starts before CriaBaseVazia(), so putting the template in place counts with
        // the rows in msLinhas.
        QElapsedTimer relogio;
        relogio.start();
        if (!dm->CriaBaseVazia())
            return false;
        QString usuario;
        if (!dm->IniciaTransacao(usuario))
            return false;
        inseridas = 0;
        try {
            db::Query q(&dm->ibDbMain, &dm->ibtUpdates);
            for (const TTabelaCarga &t : TabelasCarga()) {
                const QList<QStringList> rows = linhas.value(QLatin1String(t.tabela));
                if (rows.isEmpty())
                    continue;
                QStringList colunas, parametros;
                // Parameters are named by position, from p1: columns A, B and C give (A,B,C)
                // values (:p1,:p2,:p3). The text is set once per table, and the rows then change
                // just the values.
                for (size_t i = 0; i < t.colunas.size(); ++i) {
                    colunas << QString::fromLatin1(t.colunas[i]);
                    parametros << QStringLiteral(":p%1").arg(i + 1);
                }
                q.setSql(QStringLiteral("insert into %1 (%2) values (%3)")
                             .arg(QLatin1String(t.tabela), colunas.join(u','), parametros.join(u',')));
                // The parameter names once per table, as a direct insert would.
                QStringList nomes;
                for (const QString &m : std::as_const(parametros))
                    nomes << m.mid(1);
                for (const QStringList &l : rows) {
                    // Field i goes to column i, so a row must be as long as the column list: a
                    // longer one would run past nomes, a shorter one would leave the last
                    // parameters unset for its row. The field counts given to Linha(), such as 67
                    // for LPRAX004, have to follow that list.
                    for (int i = 0; i < l.size(); ++i) {
                        const QString &p = nomes.at(i);
                        // Fields that Linha() left empty are stored as null rather than as empty
                        // text.
                        if (l.at(i).isEmpty())
                            q.setNull(p);
                        else
                            q.setText(p, l.at(i));
                    }
                    q.exec();
                    inseridas += q.rowsAffected();
                }
            }
            // The commit falls inside the rows phase, and the keys below are built on committed
            // rows. On a db::Error the transaction is ended with false and no key is made.
            dm->FinalizaTransacao(true);
        } catch (const db::Error &e) {
            std::fprintf(stderr, "bench_cargabase: %s\n", e.message().toLocal8Bit().constData());
            dm->FinalizaTransacao(false);
            return false;
        }
        msLinhas = double(relogio.nsecsElapsed()) / 1e6;
        relogio.restart();
        // Primary keys come before foreign keys, which need the key they point to. The chain stops
        // at the first step that returns false, and the checksums are then skipped too.
        bool ok = dm->CriaPKs() && dm->CriaFKs() && dm->RecriaIDXs() && dm->RecriaPKsH() && dm->RecriaIDXsH();
        msChaves = double(relogio.nsecsElapsed()) / 1e6;
        relogio.restart();
        ok = ok && dm->GravaChecksum_LPRAX021(QString());
        msChecksums = double(relogio.nsecsElapsed()) / 1e6;
        // Runs after the last clock reading, so it counts in the benchmark's own time but in none
        // of the three phases. A file that is not there is no error, as the result of remove is
        // ignored.
        for (const char *anterior : {"anterior.gdb", "anteriorh.gdb"})
            QFile::remove(dm->RetornaPastaBD() + QLatin1String(anterior));
        return ok;
    }
};

Instalacao &instalacao()
{
    static Instalacao i;
    return i;
}

void BM_CarregaBase(benchmark::State &state)
{
    Instalacao &i = instalacao();
    if (!i.ok) {
        state.SkipWithError("the installation could not be prepared");
        return;
    }
    for (auto _ : state) {
        // Emptying the base and writing the files stay out of the measured time. They are repeated
        // for each pass, since a load leaves a filled base behind.
        state.PauseTiming();
        i.EsvaziaBase();
        i.EscreveArquivos();
        state.ResumeTiming();
        QString erro;
        if (!i.mov->CarregaBase(nullptr, nullptr, &erro)) {
            QFile log(i.pasta->path() + QStringLiteral("zarvo_erro.log"));
            if (log.open(QIODevice::ReadOnly))
                std::fprintf(stderr, "%s\n", log.readAll().constData());
            state.SkipWithError(erro.toLocal8Bit().constData());
            return;
        }
    }
}
BENCHMARK(BM_CarregaBase)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_InsercaoBruta(benchmark::State &state)
{
    Instalacao &i = instalacao();
    if (!i.ok) {
        state.SkipWithError("the installation could not be prepared");
        return;
    }
    double linhas = 0, chaves = 0, checksums = 0, inseridas = 0;
    for (auto _ : state) {
        if (!i.Bruto()) {
            state.SkipWithError("the raw load failed");
            return;
        }
        linhas += i.msLinhas;
        chaves += i.msChaves;
        checksums += i.msChecksums;
        inseridas += double(i.inseridas);
    }
    // The counters are means over the passes: two passes with 40 and 60 ms of rows would give 50.
    // A failed pass returns before this point and sets none.
    const double n = double(state.iterations());
    state.counters["rows_ms"] = linhas / n;
    state.counters["keys_indexes_ms"] = chaves / n;
    state.counters["checksums_ms"] = checksums / n;
    state.counters["rows"] = inseridas / n;
}
BENCHMARK(BM_InsercaoBruta)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Created before the benchmarks run, so the modules and processes they start find a Qt
    // application in place.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
