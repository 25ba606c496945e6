/*
 * Supplies main data module tests with template databases, a connected station, direct SQL access
 * and helper processes. A test's station gets its settings and database copies before the module
 * is created, since DataModuleCreate connects with them. SQL helpers open a separate connection
 * per call, so they see committed data rather than the module's own state. Lock and restore tests
 * start this same executable again, choosing its role through environment variables and talking
 * over its standard streams or reading its exit status.
 */
#include "DmMainFixture.h"

#include "uAtualizaBases.h"
#include "uDlgPadrao.h"
#include "uSchema.h"

#include "Folders.h"
#include "InstallSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <iostream>

namespace {

// Built once when the build has none.
class ModelosConstruidos {
public:
    static ModelosConstruidos &instancia()
    {
        // The local static defers building to the first call and keeps the folder alive until the
        // program exits.
        static ModelosConstruidos m;
        return m;
    }
    QString pasta() const { return m_dir.path() + u'/'; }
private:
    ModelosConstruidos()
    {
        const struct {
            const char *nome;
            schema::Base base;
        } bases[] = {{"VOLK.GDB", schema::Base::Principal},
                     {"VOLKH.GDB", schema::Base::Historico},
                     {"CEP.GDB", schema::Base::Cep}};
        for (const auto &b : bases) {
            const QString arquivo = m_dir.filePath(QLatin1String(b.nome));
            db::Database::createDatabase(arquivo, QStringLiteral("PRAX"), QString());
            db::Database bd;
            bd.setDatabaseName(arquivo);
            bd.setUser(QStringLiteral("PRAX"));
            bd.open();
            QString erro;
            // ADD_FAILURE records the error without leaving the loop, so the remaining databases
            // are still built and this one is closed.
            if (!schema::CriaTabelas(bd, b.base, &erro))
                ADD_FAILURE() << str(erro);
            if (b.base == schema::Base::Principal && !schema::GravaLinhasIniciais(bd, &erro))
                ADD_FAILURE() << str(erro);
            bd.close();
        }
    }
    testsupport::TempDir m_dir;
};

} // namespace

QString PastaBasesNovas()
{
    return ModelosConstruidos::instancia().pasta();
}

QString PastaModelos()
{
    const QString construidos = QStringLiteral(ZARVO_BINARY_DIR "/templates/");
    // One missing file rejects the whole folder: without CEP.GDB, all three templates come from
    // the schema-built set, never a mixture.
    bool todos = true;
    for (const char *nome : {"VOLK.GDB", "VOLKH.GDB", "CEP.GDB"})
        todos = todos && QFileInfo::exists(construidos + QLatin1String(nome));
    return todos ? construidos : PastaBasesNovas();
}

void Estacao::defineChave(const QString &chave, const QByteArray &outras) const
{
    // Replaces the whole file. Lines in `outras` continue the [Estacao] section unless they open
    // one of their own.
    escreve(QStringLiteral("INSTALACAO.INI"), "[Estacao]\r\nChave=" + chave.toLatin1() + "\r\n" + outras);
    platform::reloadInstallSettings();
}

QString Estacao::log() const
{
    QFile f(pasta() + QStringLiteral("zarvo_erro.log"));
    // A log that cannot be opened reads as empty text, so a search in it simply finds nothing.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readAll());
}

void DmMainTest::SetUp()
{
    // The handler captures this fixture, so TearDown must remove it before the object goes.
    // Answering mrOk lets the module continue without a user.
    TfrmDlgPadrao::DefineManipuladorMensagem([this](int tipo, const QString &texto) {
        mensagens << Mensagem{tipo, texto};
        return mrOk;
    });
}

void DmMainTest::TearDown()
{
    TfrmDlgPadrao::DefineManipuladorMensagem({});
    testsupport::ProgramFolder::deactivate();
}

std::unique_ptr<TdmMain> DmMainTest::conectaServidor(Estacao &e)
{
    e.ativa();
    e.escreveIni("[Servidor]\r\nMaquina=localhost\r\n[PastaBD]\r\nPasta=" + e.pasta().toLocal8Bit() + "\r\n");
    e.copiaBases();
    auto dm = std::make_unique<TdmMain>();
    // A failed connection is recorded, but the module is still returned; callers needing a
    // connection must check it themselves.
    EXPECT_TRUE(dm->DataModuleCreate());
    return dm;
}

namespace {

void abre(db::Database &bd, const QString &nomeBase)
{
    bd.setDatabaseName(nomeBase);
    bd.setUser(QStringLiteral("PRAX"));
    bd.setPassword(SenhaContaBanco());
    bd.open();
}

} // namespace

QString DmMainTest::valor(const QString &nomeBase, const QString &sql)
{
    db::Database bd;
    abre(bd, nomeBase);
    db::Transaction tr(&bd);
    tr.start();
    db::Query q(&bd, &tr);
    q.setSql(sql);
    q.open();
    // Returns the first column of the first row; the marker distinguishes no row from an empty
    // value.
    return q.eof() ? QStringLiteral("<nenhuma>") : q.asString(0);
}

int DmMainTest::conta(const QString &nomeBase, const QString &sql)
{
    // `sql` starts at the table name and may carry a condition, as in "lprax005" or
    // "SemaforoFuncoes where CdFuncao = 3001000".
    return valor(nomeBase, QStringLiteral("select count(*) from ") + sql).toInt();
}

void DmMainTest::executa(const QString &nomeBase, const QString &sql)
{
    db::Database bd;
    abre(bd, nomeBase);
    db::Transaction tr(&bd);
    tr.start();
    db::Query q(&bd, &tr);
    q.setSql(sql);
    q.exec();
    // Without the commit, later connections, including those opened by valor, would not see the
    // change.
    tr.commit();
}

void ContaNoServidor(const QString &senha)
{
    testsupport::TempDir dir;
    // The temporary database only provides a connection: Firebird keeps accounts outside it, so
    // the account outlives this folder.
    const testsupport::TestDatabase t = testsupport::createDatabase(dir, testsupport::Engine::Server);
    db::Database bd;
    t.configure(bd);
    bd.open();
    db::Transaction tr(&bd);
    tr.start();
    db::Query q(&bd, &tr);
    // Test passwords are plain letters: nothing to quote.
    q.setSql(QStringLiteral("create or alter user PRAX password '%1'").arg(senha));
    q.exec();
    tr.commit();
    bd.close();
}

OutraEstacao::OutraEstacao(const Estacao &e)
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QLatin1String(kVariavelEstacao), e.pasta());
    m_processo.setProcessEnvironment(ambiente);
    // Errors go straight to the test's own output, leaving standard output for the replies that
    // resposta reads.
    m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_processo.start(QCoreApplication::applicationFilePath(), QStringList());
}

OutraEstacao::~OutraEstacao()
{
    // End of input is the child's signal to leave; it gets 30 seconds before being killed.
    m_processo.closeWriteChannel();
    if (!m_processo.waitForFinished(30000))
        m_processo.kill();
}

void OutraEstacao::ordena(const char *ordem, int funcao)
{
    // ordena("toma", 3001000) sends "toma 3001000" and a newline, which ends the order.
    m_processo.write(QByteArray(ordem) + ' ' + QByteArray::number(funcao) + '\n');
    m_processo.waitForBytesWritten(30000);
}

QString OutraEstacao::resposta()
{
    // Loops until a full line has arrived, as a reply may come in pieces. The 30 seconds apply to
    // each wait, not to the total.
    while (!m_processo.canReadLine()) {
        if (!m_processo.waitForReadyRead(30000))
            return QStringLiteral("<sem resposta>");
    }
    return QString::fromLatin1(m_processo.readLine()).trimmed();
}

int EstacaoDeRestauracao(const QString &pasta)
{
    TfrmDlgPadrao::DefineManipuladorMensagem([](int, const QString &texto) {
        std::cerr << "restauracao: " << texto.toStdString() << std::endl;
        return mrOk;
    });
    platform::setProgramDir(pasta);
    platform::reloadInstallSettings();
    RegistraAtualizacao();
    const QByteArray etapa = qgetenv(kVariavelEtapa);
    // SIGKILL cannot be caught, so no destructor or cleanup runs at the chosen step. With the
    // variable unset, `etapa` is empty and matches no named step.
    TdmMain::SetStepObserver([etapa](const char *nome) {
        if (etapa == nome)
            ::raise(SIGKILL);
    });
    TdmMain dm;
    if (!dm.DataModuleCreate())
        return 1;
    QString erro;
    const bool ok = dm.RestauraBackup(qEnvironmentVariable(kVariavelArquivo), erro, nullptr, nullptr, true);
    if (!ok)
        std::cerr << "restauracao: " << erro.toStdString() << std::endl;
    dm.DataModuleDestroy();
    // Status 2 means the restore failed, 1 that the module never started.
    return ok ? 0 : 2;
}
