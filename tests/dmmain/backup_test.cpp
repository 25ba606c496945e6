// Backup and restore of both databases through one zip archive, the files
// kept aside meanwhile, the empty databases of the template, zip archives
// from outside, the work files and the upgrade's version index.
#include "DmMainFixture.h"

#include "uAtualizaBases.h"
#include "uDlgPadrao.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>

#include <zip.h>

#include <functional>

namespace {

// The work folder of the backups: a temporary folder of the test's own, so
// that nothing another program keeps in the system's is touched.
class PastaTemporariaPropria {
public:
    PastaTemporariaPropria() : m_anterior(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(m_dir.path()));
    }
    ~PastaTemporariaPropria()
    {
        if (m_anterior.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_anterior);
    }
    QString path() const { return m_dir.path() + u'/'; }
private:
    QByteArray m_anterior;
    testsupport::TempDir m_dir;
};

// Runs a program and returns its standard output; a test failure when it
// does not end with status 0.
QString Executa(const QString &programa, const QStringList &argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << str(programa) << " " << str(argumentos.join(u' ')) << ": "
                      << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// A zip of the given entries (name, content), written by libzip as given.
void EscreveZip(const QString &arquivo, const QList<QPair<QByteArray, QByteArray>> &entradas)
{
    int erro = 0;
    zip_t *za = zip_open(QFile::encodeName(arquivo).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    ASSERT_NE(za, nullptr);
    QList<QByteArray> dados;   // libzip reads them at close
    for (const auto &e : entradas) {
        dados << e.second;
        zip_source_t *s = zip_source_buffer(za, dados.last().constData(), zip_uint64_t(dados.last().size()), 0);
        ASSERT_GE(zip_file_add(za, e.first.constData(), s, ZIP_FL_ENC_RAW), 0) << zip_strerror(za);
    }
    ASSERT_EQ(zip_close(za), 0) << zip_strerror(za);
}

QByteArray Le(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

} // namespace

class Backup : public DmMainTest {
protected:
    // The test server lives for the whole program: started here, before a
    // test moves the temporary folder, it never lands in a test's folder.
    static void SetUpTestSuite() { testsupport::FbServer::instance(); }

    void SetUp() override
    {
        DmMainTest::SetUp();
        DefineManipuladorMensagemSimples([this](const QString &texto) { simples << texto; });
        RegistraAtualizacao();
        ASSERT_TRUE(temp.path().size() > 1);
    }
    void TearDown() override
    {
        TdmMain::SetStepObserver({});
        DefineManipuladorMensagemSimples({});
        DmMainTest::TearDown();
    }

    // A server station whose backups go to a folder of their own, not yet
    // made; its databases in its program folder, connected.
    std::unique_ptr<TdmMain> servidor()
    {
        e.ativa();
        e.escreveIni("[Servidor]\r\nMaquina=localhost\r\n[PastaBD]\r\nPasta=" + e.pasta().toLocal8Bit()
                     + "\r\n[PastaBackup]\r\nPasta=" + pastaBackup().toLocal8Bit() + "\r\n");
        e.copiaBases();
        auto dm = std::make_unique<TdmMain>();
        EXPECT_TRUE(dm->DataModuleCreate());
        return dm;
    }
    QString pastaBackup() const { return e.pasta() + QStringLiteral("Copias/"); }
    QString volk() const { return e.pasta() + QStringLiteral("VOLK.GDB"); }
    QString volkh() const { return e.pasta() + QStringLiteral("VOLKH.GDB"); }
    // The marker the tests read to tell one state of the registry from
    // another: the description of territorial view 1.
    void marca(const QString &texto)
    {
        executa(volk(), QStringLiteral("delete from gprax001"));
        executa(volk(), QStringLiteral("insert into gprax001 (cod_visao, descricao) values (1, '%1')")
                            .arg(texto));
    }
    QString marcador() { return valor(volk(), QStringLiteral("select descricao from gprax001")); }
    QString versao() { return valor(volk(), QStringLiteral("select versao from cprax000")); }
    // A backup archive of the databases as they are now.
    QString copia(TdmMain &dm, const QString &nome)
    {
        const QString arquivo = pastaBackup() + nome;
        EXPECT_TRUE(dm.Backup(arquivo));
        return arquivo;
    }
    bool anteriores() const
    {
        return QFileInfo::exists(e.pasta() + QStringLiteral("anterior.gdb"))
               || QFileInfo::exists(e.pasta() + QStringLiteral("anteriorh.gdb"));
    }

    // What a restore writes beside the databases before they are exchanged.
    bool restauradas() const
    {
        return QFileInfo::exists(e.pasta() + QStringLiteral("restored.gdb"))
               || QFileInfo::exists(e.pasta() + QStringLiteral("restoredh.gdb"));
    }
    // Both databases marked: the registry's territorial view and one
    // establishment in the history, whose registry number stands for the
    // state ("ATUAL" 1111111, "COPIA" 2222222).
    void marcaAmbas(const QString &texto)
    {
        marca(texto);
        executa(volkh(), QStringLiteral("delete from lprax004"));
        executa(volkh(), QStringLiteral("insert into lprax004 (unidade_id, volk) values ('2611061111111', '%1')")
                             .arg(volkDe(texto)));
    }
    static QString volkDe(const QString &texto)
    {
        return texto == QLatin1String("ATUAL") ? QStringLiteral("1111111") : QStringLiteral("2222222");
    }
    QString marcadorH() { return valor(volkh(), QStringLiteral("select list(volk) from lprax004")); }

    PastaTemporariaPropria temp;
    Estacao e;
    QStringList simples;
};

TEST_F(Backup, WritesBothDatabasesIntoADefaultNamedArchiveThatStockToolsReadBack)
{
    auto dm = servidor();
    marca(QStringLiteral("ANTES DA COPIA"));
    const QDateTime antes = QDateTime::currentDateTime();
    ASSERT_TRUE(dm->Backup(QString())) << str(e.log());
    const QDateTime depois = QDateTime::currentDateTime();
    EXPECT_TRUE(dm->ibDbMain.connected());
    EXPECT_TRUE(dm->ibDbHistorico.connected());
    EXPECT_TRUE(simples.isEmpty());

    const QStringList zips = QDir(pastaBackup()).entryList({QStringLiteral("*.zip")}, QDir::Files);
    ASSERT_EQ(zips.size(), 1);
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^BK(\\d{12})\\.zip$")).match(zips[0]);
    ASSERT_TRUE(m.hasMatch()) << str(zips[0]);
    const QDateTime momento = QDateTime::fromString(m.captured(1), QStringLiteral("ddMMyyyyhhmm"));
    // The name has the minute the copy took it in: between the minute of
    // the call and the minute it returned.
    QDateTime minutoAntes = antes;
    minutoAntes.setTime(QTime(antes.time().hour(), antes.time().minute()));
    EXPECT_GE(minutoAntes.secsTo(momento), 0) << str(zips[0]);
    EXPECT_GE(momento.secsTo(depois), 0) << str(zips[0]);
    const QString zip = pastaBackup() + zips[0];

    // Exactly the two backups, without folders, deflated.
    EXPECT_EQ(Executa(QStringLiteral("unzip"), {QStringLiteral("-Z1"), zip}), "VOLK.GBK\nVOLKH.GBK\n");
    // Deflated at the fastest level: unzip shows it as "Defl:F".
    EXPECT_EQ(Executa(QStringLiteral("unzip"), {QStringLiteral("-v"), zip}).count(QLatin1String("Defl:F")), 2)
        << str(Executa(QStringLiteral("unzip"), {QStringLiteral("-v"), zip}));
    // Nothing left in the work folder.
    EXPECT_TRUE(QDir(temp.path()).entryList(QDir::Files).isEmpty());

    // The stock tools restore each.
    testsupport::TempDir saida;
    Executa(QStringLiteral("unzip"), {QStringLiteral("-q"), zip, QStringLiteral("-d"), saida.path()});
    for (const char *nome : {"VOLK", "VOLKH"}) {
        const QString gbk = saida.filePath(QLatin1String(nome) + QStringLiteral(".GBK"));
        const QString gdb = saida.filePath(QLatin1String(nome) + QStringLiteral(".FDB"));
        Executa(QStringLiteral("gbak"), {QStringLiteral("-c"), QStringLiteral("-user"), QStringLiteral("PRAX"), gbk, gdb});
        EXPECT_TRUE(QFileInfo::exists(gdb)) << nome;
    }
    EXPECT_EQ(valor(saida.filePath(QStringLiteral("VOLK.FDB")), QStringLiteral("select versao from cprax000")),
              "3.1.70");
    EXPECT_EQ(valor(saida.filePath(QStringLiteral("VOLK.FDB")), QStringLiteral("select descricao from gprax001")),
              "ANTES DA COPIA");

    // A bare name goes to the backup folder too.
    ASSERT_TRUE(dm->Backup(QStringLiteral("nomeado.zip")));
    EXPECT_TRUE(QFileInfo::exists(pastaBackup() + QStringLiteral("nomeado.zip")));
}

TEST_F(Backup, AClientStationsCallReturnsFalseAndTouchesNothing)
{
    testsupport::FbServer &servidorFb = testsupport::FbServer::instance();
    e.defineChave(QStringLiteral("0000CCCC"));
    e.ativa();
    ContaNoServidor(SenhaContaBanco());
    e.copiaBases();
    testsupport::TempDir bases;
    e.copiaBases(bases.path());
    e.escreveIni("[Servidor]\r\nMaquina=" + servidorFb.host().toLatin1() + "\r\n[PastaBD]\r\nPasta="
                 + bases.path().toLocal8Bit() + "\r\n[PastaBackup]\r\nPasta=" + pastaBackup().toLocal8Bit() + "\r\n");
    TdmMain dm;
    ASSERT_TRUE(dm.DataModuleCreate()) << str(mensagens.value(0).texto);
    ASSERT_FALSE(dm.EhServidor());
    EXPECT_FALSE(dm.Backup(QString()));
    EXPECT_FALSE(dm.Backup(pastaBackup() + QStringLiteral("x.zip")));
    EXPECT_TRUE(dm.ibDbMain.connected());
    EXPECT_FALSE(QDir(pastaBackup()).exists());
    EXPECT_TRUE(QDir(temp.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(Backup, ABackupTheServiceRefusesIsShownAndTheDatabasesStayConnected)
{
    auto dm = servidor();
    // The history database is gone from under the program.
    dm->DesconectaBd();
    ASSERT_TRUE(QFile::rename(volkh(), volkh() + QStringLiteral(".fora")));
    EXPECT_FALSE(dm->Backup(QString()));
    ASSERT_EQ(simples.size(), 1);
    EXPECT_TRUE(simples[0].contains(QLatin1String("VOLKH.GDB"))) << str(simples[0]);
    EXPECT_FALSE(QDir(pastaBackup()).exists() && !QDir(pastaBackup()).isEmpty());
    EXPECT_TRUE(QDir(temp.path()).entryList(QDir::Files).isEmpty());
    ASSERT_TRUE(QFile::rename(volkh() + QStringLiteral(".fora"), volkh()));
}

// Every restore starts from an archive of the registry marked "COPIA" and a
// current registry marked "ATUAL": what the marker reads afterwards tells
// which databases the installation has.
TEST_F(Backup, RestoresOfArchivesOfEveryKind)
{
    auto dm = servidor();
    // Rows the post-update routine clears.
    executa(volk(), QStringLiteral("insert into SemaforoFuncoes (CdFuncao, Usuario) values (3001000, '0000BBBB')"));
    marca(QStringLiteral("COPIA"));
    const QString atual = copia(*dm, QStringLiteral("atual.zip"));
    executa(volk(), QStringLiteral("update cprax000 set versao = '3.1.60'"));
    const QString antiga = copia(*dm, QStringLiteral("antiga.zip"));
    executa(volk(), QStringLiteral("update cprax000 set versao = '3.1.71'"));
    const QString desconhecida = copia(*dm, QStringLiteral("desconhecida.zip"));
    executa(volk(), QStringLiteral("update cprax000 set versao = '3.1.70'"));

    // The same backups under names in another case.
    testsupport::TempDir minusculas;
    ASSERT_TRUE(dm->ProcessaZip(0, atual, minusculas.path(), QString(), {}));
    ASSERT_TRUE(QFile::rename(minusculas.filePath(QStringLiteral("VOLK.GBK")), minusculas.filePath(QStringLiteral("volk.gbk"))));
    ASSERT_TRUE(QFile::rename(minusculas.filePath(QStringLiteral("VOLKH.GBK")), minusculas.filePath(QStringLiteral("Volkh.Gbk"))));
    const QString caixa = pastaBackup() + QStringLiteral("caixa.zip");
    ASSERT_TRUE(dm->ProcessaZip(-1, caixa, QString(),  QString(),
                                {minusculas.filePath(QStringLiteral("volk.gbk")), minusculas.filePath(QStringLiteral("Volkh.Gbk"))}));

    const QString naoZip = pastaBackup() + QStringLiteral("texto.zip");
    e.escreve(QStringLiteral("Copias/texto.zip"), "isto não é um zip");
    const QString semVolk = pastaBackup() + QStringLiteral("sem_volk.zip");
    EscreveZip(semVolk, {{"VOLKH.GBK", Le(minusculas.filePath(QStringLiteral("Volkh.Gbk")))}, {"LEIAME.TXT", "x"}});
    const QString gbkRuim = pastaBackup() + QStringLiteral("gbk_ruim.zip");
    EscreveZip(gbkRuim, {{"VOLK.GBK", "nada de backup aqui"}, {"VOLKH.GBK", Le(minusculas.filePath(QStringLiteral("Volkh.Gbk")))}});

    const QString versoes = QStringLiteral("Erro ao restaurar cópia de segurança.\rSó são aceitas bases das versões "
                                           "\"3.1.70\" , \"3.1.60\" ");
    struct Caso {
        const char *nome;
        QString arquivo;
        bool mantem;
        bool ok;
        QString erro;
        QString marcador;   // what the registry holds afterwards
        QString versao;
    };
    const Caso casos[] = {
        {"current version", atual, true, true, QString(), "COPIA", "3.1.70"},
        {"current version, not kept", atual, false, true, QString(), "COPIA", "3.1.70"},
        {"entries in another case", caixa, true, true, QString(), "COPIA", "3.1.70"},
        // The upgrade fails (the station has no template archive): the
        // current base, which waited aside under names of its own while the
        // upgrade set the restored one aside, comes back.
        {"older known version", antiga, true, false, "Erro ao atualizar banco de dados", "ATUAL", "3.1.70"},
        {"older known version, not kept", antiga, false, false, "Erro ao atualizar banco de dados", "ATUAL",
         "3.1.70"},
        {"unknown version, kept", desconhecida, true, false, versoes, "ATUAL", "3.1.70"},
        {"unknown version, not kept", desconhecida, false, false, versoes, "ATUAL", "3.1.70"},
        {"not a zip", naoZip, false, false, "Erro ao descompactar arquivo de backup", "ATUAL", "3.1.70"},
        {"no registry backup", semVolk, false, false, "Erro ao descompactar arquivo de backup", "ATUAL", "3.1.70"},
        {"a backup the service cannot read", gbkRuim, false, false, "Erro ao restaurar arquivos contidos no backup",
         "ATUAL", "3.1.70"},
    };
    // The upgrade works on the program's main data module.
    dmMain = dm.get();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        executa(volk(), QStringLiteral("update cprax000 set versao = '3.1.70'"));
        marca(QStringLiteral("ATUAL"));
        executa(volk(), QStringLiteral("delete from SemaforoFuncoes"));
        executa(volk(), QStringLiteral("insert into SemaforoFuncoes (CdFuncao, Usuario) values (3001000, '0000BBBB')"));
        QString erro = QStringLiteral("de antes");
        QLabel label;
        EXPECT_EQ(dm->RestauraBackup(c.arquivo, erro, nullptr, &label, c.mantem), c.ok);
        EXPECT_EQ(erro, c.erro);
        EXPECT_TRUE(dm->ibDbMain.connected());
        EXPECT_TRUE(dm->ibDbHistorico.connected());
        EXPECT_TRUE(dm->ibDbCep.connected());
        EXPECT_EQ(marcador(), c.marcador);
        EXPECT_EQ(versao(), c.versao);
        EXPECT_FALSE(anteriores());
        EXPECT_FALSE(restauradas());
        EXPECT_TRUE(QDir(temp.path()).entryList({QStringLiteral("*.GBK"), QStringLiteral("*.gbk")}, QDir::Files).isEmpty());
        if (c.ok) {
            // The post-update routine ran over the restored base.
            EXPECT_EQ(conta(volk(), QStringLiteral("SemaforoFuncoes")), 0);
            EXPECT_FALSE(label.text().isEmpty());
        }
    }
    // The older base was accepted and handed to the upgrade, which found no
    // empty bases to fill: the error log says so.
    EXPECT_TRUE(e.log().contains(QLatin1String("udmMain - CriaBaseVazia - 001 - "))) << str(e.log());
    dmMain = nullptr;
}

// A registry whose rows no longer fit its keys: the backup of two
// establishments, one key of which is changed inside the backup file, so
// that one outpatient row points to no establishment. The service cannot
// rebuild the reference over it; the restore cleans the orphan and builds
// the keys anew.
TEST_F(Backup, ARegistryWhoseKeysCannotBeRebuiltIsCleanedOfItsOrphansAndRestored)
{
    auto dm = servidor();
    const QString um = QStringLiteral("2611061234567"), dois = QStringLiteral("2611067654321");
    for (const QString &u : {um, dois}) {
        executa(volk(), QStringLiteral("insert into lprax004 (unidade_id, volk) values ('%1', '%2')").arg(u, u.right(7)));
        executa(volk(), QStringLiteral("insert into lprax012 (unidade_id) values ('%1')").arg(u));
    }
    const QString arquivo = copia(*dm, QStringLiteral("origem.zip"));
    testsupport::TempDir partes;
    ASSERT_TRUE(dm->ProcessaZip(0, arquivo, partes.path(), QString(), {}));
    const QString gbk = partes.filePath(QStringLiteral("VOLK.GBK"));
    QByteArray bytes = Le(gbk);
    // The key is written once per row that carries it; the first becomes a
    // key that no row has, so one of the two rows is left without its pair.
    const qsizetype onde = bytes.indexOf(um.toLatin1());
    ASSERT_GE(onde, 0);
    ASSERT_GT(bytes.indexOf(um.toLatin1(), onde + 1), onde) << "both rows carry the key as written";
    bytes.replace(onde, um.size(), "2611069876543");
    {
        QFile f(gbk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    const QString quebrado = pastaBackup() + QStringLiteral("quebrado.zip");
    ASSERT_TRUE(dm->ProcessaZip(-1, quebrado, QString(), QString(), {gbk, partes.filePath(QStringLiteral("VOLKH.GBK"))}));

    QString erro;
    EXPECT_TRUE(dm->RestauraBackup(quebrado, erro, nullptr, nullptr, true)) << str(erro) << str(e.log());
    EXPECT_TRUE(e.log().contains(QLatin1String("udmMain - RestauraGbk - 002  - "))) << str(e.log());
    EXPECT_TRUE(dm->ibDbMain.connected());
    // Only the establishment that kept its rows together is left with its
    // outpatient row; the reference is there and active again.
    EXPECT_EQ(conta(volk(), QStringLiteral("lprax012 t where not exists (select 1 from lprax004 u "
                                           "where u.unidade_id = t.unidade_id)")),
              0);
    EXPECT_EQ(valor(volk(), QStringLiteral("select list(unidade_id) from lprax012")), dois);
    EXPECT_EQ(valor(volk(), QStringLiteral("select coalesce(rdb$index_inactive, 0) from rdb$indices "
                                           "where rdb$index_name = 'FKLPRAX012_1'")),
              "0");
    EXPECT_FALSE(anteriores());
    EXPECT_TRUE(QDir(temp.path()).entryList({QStringLiteral("*.GBK")}, QDir::Files).isEmpty());
}

TEST_F(Backup, TheReducedEditionNamesItsOwnOlderVersion)
{
    auto dm = servidor();
    executa(volk(), QStringLiteral("update cprax000 set versao = '2.8.65'"));
    const QString arquivo = copia(*dm, QStringLiteral("r.zip"));
    executa(volk(), QStringLiteral("update cprax000 set versao = '3.1.70'"));
    dm->DefineEdicaoVeskaro(true);
    QString erro;
    EXPECT_FALSE(dm->RestauraBackup(arquivo, erro, nullptr, nullptr, true));
    EXPECT_EQ(erro, QStringLiteral("Erro ao restaurar cópia de segurança.\rSó são aceitas bases das versões "
                                   "\"3.1.70\" , \"3.1.20\""));
    EXPECT_EQ(versao(), "3.1.70");
}

// A restore whose post-update fails: the restored base is dropped and the
// current one, kept aside until then, is back in place.
TEST_F(Backup, ARestoreWhosePostUpdateFailsPutsTheCurrentBaseBack)
{
    auto dm = servidor();
    marcaAmbas(QStringLiteral("ATUAL"));
    const QString inteira = copia(*dm, QStringLiteral("inteira.zip"));
    // A backup of a base the post-update cannot work on.
    executa(volk(), QStringLiteral("drop table lprax005"));
    marcaAmbas(QStringLiteral("COPIA"));
    const QString sem005 = copia(*dm, QStringLiteral("sem005.zip"));
    QString erro;
    ASSERT_TRUE(dm->RestauraBackup(inteira, erro, nullptr, nullptr, true)) << str(erro) << str(e.log());
    ASSERT_EQ(marcador(), "ATUAL");

    for (const bool mantem : {true, false}) {
        SCOPED_TRACE(mantem ? "kept" : "not kept");
        EXPECT_FALSE(dm->RestauraBackup(sem005, erro, nullptr, nullptr, mantem));
        EXPECT_EQ(erro, "Erro ao atualizar tabelas internas");
        EXPECT_TRUE(dm->ibDbMain.connected());
        EXPECT_TRUE(dm->ibDbHistorico.connected());
        EXPECT_EQ(marcador(), "ATUAL");
        EXPECT_EQ(marcadorH(), volkDe(QStringLiteral("ATUAL")));
        EXPECT_EQ(conta(volk(), QStringLiteral("lprax005")), 0);   // the table is there again
        EXPECT_FALSE(anteriores());
        EXPECT_FALSE(restauradas());
    }
}

// A restore killed at each step from the first line of the restore service
// to its end: the next start finds one whole pair, the one in use until the
// exchange and the restored one after it, the history always with its own
// registry. The kept copies stay until the restored base is up to date.
TEST_F(Backup, ARestoreKilledAtAnyStepLeavesAnInstallationThatStartsWithAWholePair)
{
    QString arquivo;
    {
        auto dm = servidor();
        marcaAmbas(QStringLiteral("COPIA"));
        arquivo = copia(*dm, QStringLiteral("c.zip"));
        dm->DataModuleDestroy();
    }
    struct Caso {
        const char *etapa;
        const char *marcador;   // the pair the next start finds
        bool guardadas;         // the kept copies are still beside it
    };
    const Caso casos[] = {
        {"restoring", "ATUAL", false},      {"restored", "ATUAL", false},
        {"set-aside-volk", "ATUAL", false}, {"set-aside", "ATUAL", false},
        {"exchanged-volkh", "ATUAL", false}, {"exchanged", "COPIA", true},
        {"updated", "COPIA", true},         {"post-updated", "COPIA", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.etapa);
        marcaAmbas(QStringLiteral("ATUAL"));
        QProcess filho;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QLatin1String(kVariavelRestauracao), e.pasta());
        ambiente.insert(QLatin1String(kVariavelArquivo), arquivo);
        ambiente.insert(QLatin1String(kVariavelEtapa), QLatin1String(c.etapa));
        filho.setProcessEnvironment(ambiente);
        filho.setProcessChannelMode(QProcess::ForwardedChannels);
        filho.start(QCoreApplication::applicationFilePath(), QStringList());
        ASSERT_TRUE(filho.waitForFinished(180000));
        ASSERT_EQ(filho.exitStatus(), QProcess::CrashExit) << "the restore never reached " << c.etapa;

        TdmMain dm;
        ASSERT_TRUE(dm.DataModuleCreate()) << str(mensagens.value(0).texto) << str(e.log());
        EXPECT_TRUE(mensagens.isEmpty());
        EXPECT_EQ(marcador(), c.marcador);
        EXPECT_EQ(marcadorH(), volkDe(QLatin1String(c.marcador)));
        EXPECT_EQ(anteriores(), c.guardadas);
        EXPECT_FALSE(restauradas());
        dm.DataModuleDestroy();
        QFile::remove(e.pasta() + QStringLiteral("anterior.gdb"));
        QFile::remove(e.pasta() + QStringLiteral("anteriorh.gdb"));
    }
}

// What the start and a setting aside do with the files a stop can leave:
// the set-aside pair (or the half of it) comes back where the pair in use is
// missing or incomplete, and a kept copy whose database is missing is never
// deleted.
TEST_F(Backup, TheStartPutsBackASetAsidePairWhenThePairInUseIsMissing)
{
    {
        auto dm = servidor();
        marcaAmbas(QStringLiteral("ATUAL"));
        dm->DataModuleDestroy();
    }
    const QString anterior = e.pasta() + QStringLiteral("anterior.gdb");
    const QString anteriorH = e.pasta() + QStringLiteral("anteriorh.gdb");
    struct Caso {
        const char *nome;
        std::function<void()> prepara;
    };
    const Caso casos[] = {
        {"both set aside", [&] {
             QFile::rename(volk(), anterior);
             QFile::rename(volkh(), anteriorH);
         }},
        {"the registry set aside, the history not yet", [&] { QFile::rename(volk(), anterior); }},
        {"the history set aside, the registry not yet", [&] { QFile::rename(volkh(), anteriorH); }},
        {"both set aside, half a new pair in place", [&] {
             QFile::rename(volk(), anterior);
             QFile::copy(volkh(), anteriorH);
             e.escreve(QStringLiteral("restored.gdb"), "pedaço");
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        {
            // Setting aside from here would delete the only copy: refused.
            // (The failed connection names the database folder.)
            TdmMain dm;
            EXPECT_FALSE(dm.ConectaBd());
            mensagens.clear();
            {
                EXPECT_FALSE(dm.GuardaBaseAnterior(true));
                EXPECT_TRUE(QFileInfo::exists(anterior) || QFileInfo::exists(anteriorH));
            }
        }
        TdmMain dm;
        ASSERT_TRUE(dm.DataModuleCreate()) << str(mensagens.value(0).texto);
        EXPECT_EQ(marcador(), "ATUAL");
        EXPECT_EQ(marcadorH(), volkDe(QStringLiteral("ATUAL")));
        EXPECT_FALSE(anteriores());
        EXPECT_FALSE(restauradas());
        dm.DataModuleDestroy();
    }
}

// Another station attached to the databases: the restore is refused before
// anything is renamed, and that station goes on writing into the databases
// in use. Once it has left, the same restore goes through.
TEST_F(Backup, ARestoreWhileAnotherStationIsAttachedIsRefusedAndRenamesNothing)
{
    auto dm = servidor();
    marcaAmbas(QStringLiteral("COPIA"));
    const QString arquivo = copia(*dm, QStringLiteral("c.zip"));
    marcaAmbas(QStringLiteral("ATUAL"));
    {
        OutraEstacao outra(e);
        ASSERT_EQ(outra.resposta(), "pronta");
        QString erro;
        EXPECT_FALSE(dm->RestauraBackup(arquivo, erro, nullptr, nullptr, true));
        EXPECT_EQ(erro, QStringLiteral("Não é possível restaurar a cópia de segurança enquanto outras estações "
                                       "estão conectadas à base de dados. Feche o ZARVO nas outras estações e "
                                       "tente novamente."));
        EXPECT_TRUE(dm->ibDbMain.connected());
        EXPECT_FALSE(anteriores());
        EXPECT_FALSE(restauradas());
        EXPECT_EQ(marcador(), "ATUAL");
        EXPECT_EQ(marcadorH(), volkDe(QStringLiteral("ATUAL")));
        outra.ordena("toma", 3001000);
        EXPECT_EQ(outra.resposta(), "1");
        EXPECT_EQ(conta(volk(), QStringLiteral("SemaforoFuncoes where CdFuncao = 3001000")), 1);
    }
    QString erro;
    EXPECT_TRUE(dm->RestauraBackup(arquivo, erro, nullptr, nullptr, true)) << str(erro) << str(e.log());
    EXPECT_EQ(marcador(), "COPIA");
    EXPECT_EQ(marcadorH(), volkDe(QStringLiteral("COPIA")));
}

// The archive is a whole copy of the registry: no more readable than the
// databases it copies, whatever the process's file mask.
TEST_F(Backup, TheArchiveHasTheDatabasesPermissions)
{
    auto dm = servidor();
    for (const QFileDevice::Permissions modo :
         {QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup,
          QFileDevice::ReadOwner | QFileDevice::WriteOwner}) {
        ASSERT_TRUE(QFile::setPermissions(volk(), modo));
        const QString arquivo = pastaBackup() + QStringLiteral("p.zip");
        ASSERT_TRUE(dm->Backup(arquivo));
        EXPECT_EQ(QFileInfo(arquivo).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser
                                                         | QFileDevice::ExeUser),
                  modo);
        // Nothing of the writing is left beside it.
        EXPECT_EQ(QDir(pastaBackup()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("p.zip")});
    }
}

// Test hook of the file system: a folder whose entries can be neither
// renamed nor deleted, even by the administrator. Needs chattr and a file
// system that keeps the attribute.
class PastaImutavel {
public:
    explicit PastaImutavel(const QString &pasta) : m_pasta(pasta)
    {
        m_ok = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), pasta}) == 0;
    }
    ~PastaImutavel()
    {
        if (m_ok)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_pasta});
    }
    bool ok() const { return m_ok; }
private:
    QString m_pasta;
    bool m_ok = false;
};

TEST_F(Backup, ARenameThatFailsLeavesTheCurrentDatabasesInPlaceAndConnected)
{
    auto dm = servidor();
    marca(QStringLiteral("COPIA"));
    const QString arquivo = copia(*dm, QStringLiteral("c.zip"));
    marca(QStringLiteral("ATUAL"));
    QString erro;
    // The error log is there already: the folder takes no new file.
    e.escreve(QStringLiteral("zarvo_erro.log"), "");
    {
        // The restored files cannot even be written beside the current ones.
        PastaImutavel imutavel(e.pasta());
        if (!imutavel.ok())
            GTEST_SKIP() << "chattr +i is not available here";
        EXPECT_FALSE(dm->RestauraBackup(arquivo, erro, nullptr, nullptr, true));
        EXPECT_EQ(erro, "Erro ao restaurar arquivos contidos no backup");
        EXPECT_TRUE(dm->ibDbMain.connected());
        EXPECT_FALSE(dm->CriaBaseVazia());
        EXPECT_TRUE(dm->ibDbMain.connected());
    }
    EXPECT_EQ(marcador(), "ATUAL");
    EXPECT_FALSE(anteriores());
    // The restored files are whole, the current ones cannot be set aside.
    {
        std::unique_ptr<PastaImutavel> imutavel;
        TdmMain::SetStepObserver([&](const char *etapa) {
            if (QByteArray(etapa) == "restored")
                imutavel = std::make_unique<PastaImutavel>(e.pasta());
        });
        EXPECT_FALSE(dm->RestauraBackup(arquivo, erro, nullptr, nullptr, true));
        TdmMain::SetStepObserver({});
        EXPECT_EQ(erro, "Erro ao renomear arquivos da sua base atual");
        EXPECT_TRUE(dm->ibDbMain.connected());
    }
    EXPECT_EQ(marcador(), "ATUAL");
    EXPECT_FALSE(anteriores());
    EXPECT_TRUE(e.log().contains(QStringLiteral("udmMain - GuardaBaseAnterior - 001 - Não foi possível renomear "))) << str(e.log());
}

TEST_F(Backup, SettingAsideStopsAtTheFirstDeleteThatFailsAndPuttingBackNeedsBothCopies)
{
    auto dm = servidor();
    marca(QStringLiteral("ATUAL"));
    // A kept copy that cannot be deleted: a folder with a file in it.
    ASSERT_TRUE(QDir().mkpath(e.pasta() + QStringLiteral("anterior.gdb/dentro")));
    e.escreve(QStringLiteral("anteriorh.gdb"), "velha");
    EXPECT_FALSE(dm->GuardaBaseAnterior(true));
    EXPECT_EQ(Le(e.pasta() + QStringLiteral("anteriorh.gdb")), "velha");   // nothing further deleted
    EXPECT_TRUE(QFileInfo::exists(volk()));
    EXPECT_TRUE(QFileInfo::exists(volkh()));
    ASSERT_TRUE(QDir(e.pasta() + QStringLiteral("anterior.gdb")).removeRecursively());

    // Aside and back again.
    e.escreve(QStringLiteral("VOLK.GBK"), "x");
    EXPECT_TRUE(dm->GuardaBaseAnterior(true));
    EXPECT_FALSE(dm->ibDbMain.connected());
    EXPECT_FALSE(QFileInfo::exists(volk()));
    EXPECT_FALSE(QFileInfo::exists(volkh()));
    EXPECT_TRUE(dm->GuardaBaseAnterior(false));
    EXPECT_TRUE(dm->ibDbMain.connected());
    EXPECT_EQ(marcador(), "ATUAL");
    EXPECT_FALSE(anteriores());
    // Without both kept copies nothing is put back.
    EXPECT_FALSE(dm->GuardaBaseAnterior(false));
    EXPECT_TRUE(QFileInfo::exists(volk()));
    ASSERT_TRUE(dm->ConectaBd());
}

TEST_F(Backup, EmptyDatabasesFromTheTemplateOrTheOldOnesBack)
{
    auto dm = servidor();
    marca(QStringLiteral("ATUAL"));
    // Without the template: a failure, the databases as they were.
    EXPECT_FALSE(dm->CriaBaseVazia());
    EXPECT_TRUE(dm->ibDbMain.connected());
    EXPECT_EQ(marcador(), "ATUAL");
    EXPECT_FALSE(anteriores());
    EXPECT_TRUE(e.log().contains(QLatin1String("udmMain - CriaBaseVazia - 001 - "))) << str(e.log());
    dmMain = nullptr;

    // A template that is no zip: the same.
    e.escreve(QStringLiteral("template_bd.zip"), "quebrado");
    EXPECT_FALSE(dm->CriaBaseVazia());
    EXPECT_TRUE(dm->ibDbMain.connected());
    EXPECT_EQ(marcador(), "ATUAL");

    // The build's template: empty databases without keys, the old ones kept.
    const QString modelo = QStringLiteral(ZARVO_BINARY_DIR "/templates/template_bd.zip");
    ASSERT_TRUE(QFileInfo::exists(modelo)) << "the build makes the template";
    QFile::remove(e.pasta() + QStringLiteral("template_bd.zip"));
    ASSERT_TRUE(QFile::copy(modelo, e.pasta() + QStringLiteral("template_bd.zip")));
    EXPECT_EQ(Executa(QStringLiteral("unzip"), {QStringLiteral("-Z1"), modelo}), "VOLK.GDB\nVOLKH.GDB\n");
    ASSERT_TRUE(dm->CriaBaseVazia()) << str(e.log());
    EXPECT_TRUE(dm->ibDbMain.connected());
    EXPECT_TRUE(dm->ibDbHistorico.connected());
    EXPECT_EQ(conta(volk(), QStringLiteral("gprax001")), 0);
    EXPECT_EQ(versao(), "3.1.70");
    EXPECT_EQ(conta(volk(), QStringLiteral("rdb$relation_constraints where rdb$constraint_type = 'PRIMARY KEY' "
                                           "and rdb$relation_name not starting with 'RDB$' "
                                           "and rdb$relation_name not starting with 'MON$' "
                                           "and rdb$relation_name not starting with 'SEC$'")),
              0);
    EXPECT_EQ(valor(e.pasta() + QStringLiteral("anterior.gdb"), QStringLiteral("select descricao from gprax001")),
              "ATUAL");
    EXPECT_TRUE(QFileInfo::exists(e.pasta() + QStringLiteral("anteriorh.gdb")));
}

TEST_F(Backup, ZipEntriesThatWouldLandOutsideTheBaseFolderAreRefusedBeforeAnythingIsWritten)
{
    TdmMain dm;
    testsupport::TempDir raiz;
    const QString base = raiz.filePath(QStringLiteral("base"));
    ASSERT_TRUE(QDir().mkpath(base));
    const QString fora = raiz.filePath(QStringLiteral("fora.txt"));
    struct Caso {
        const char *nome;
        QByteArray entrada;
    };
    const Caso hostis[] = {
        {"step up", "../fora.txt"},
        {"step up inside a folder", "sub/../../fora.txt"},
        {"step up with Windows separators", "sub\\..\\..\\fora.txt"},
        {"absolute", QFile::encodeName(fora)},
        {"absolute with a Windows separator", "\\fora.txt"},
        {"drive letter", "C:\\fora.txt"},
        {"drive letter without separator", "C:fora.txt"},
    };
    for (const Caso &c : hostis) {
        SCOPED_TRACE(c.nome);
        const QString zip = raiz.filePath(QStringLiteral("hostil.zip"));
        // A good entry first: it is not written either.
        EscreveZip(zip, {{"bom.txt", "bom"}, {c.entrada, "mau"}});
        EXPECT_FALSE(dm.ProcessaZip(0, zip, base, QString(), {}));
        EXPECT_TRUE(QDir(base).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(fora));
        EXPECT_TRUE(QDir(raiz.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).size() == 2);
    }

    // A folder of the base that links elsewhere does not take an entry.
    testsupport::TempDir outra;
    ASSERT_TRUE(QFile::link(outra.path(), base + QStringLiteral("/ligada")));
    const QString ligada = raiz.filePath(QStringLiteral("ligada.zip"));
    EscreveZip(ligada, {{"ligada/x.txt", "mau"}});
    EXPECT_FALSE(dm.ProcessaZip(0, ligada, base, QString(), {}));
    EXPECT_TRUE(QDir(outra.path()).isEmpty());
    ASSERT_TRUE(QFile::remove(base + QStringLiteral("/ligada")));

    // Entries inside it, folders included, overwrite what is there; no
    // temporary file stays behind.
    const QString zip = raiz.filePath(QStringLiteral("bom.zip"));
    EscreveZip(zip, {{"a.txt", "novo"}, {"sub/", ""}, {"sub/b.txt", "b"}, {"outra\\c.txt", "c"}, {"./d.txt", "d"}});
    QFile f(base + QStringLiteral("/a.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("velho e mais comprido");
    f.close();
    ASSERT_TRUE(dm.ProcessaZip(0, zip, base, QString(), {}));
    EXPECT_EQ(Le(base + QStringLiteral("/a.txt")), "novo");
    EXPECT_EQ(Le(base + QStringLiteral("/sub/b.txt")), "b");
    EXPECT_EQ(Le(base + QStringLiteral("/outra/c.txt")), "c");
    EXPECT_EQ(Le(base + QStringLiteral("/d.txt")), "d");
    EXPECT_EQ(QDir(base).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).size(), 4);

    // Mode -1 keeps only the bare names; other modes only open.
    const QString novo = raiz.filePath(QStringLiteral("novo.zip"));
    ASSERT_TRUE(dm.ProcessaZip(-1, novo, QString(), QString(), {base + QStringLiteral("/sub/b.txt"), base + QStringLiteral("/a.txt")}));
    EXPECT_EQ(Executa(QStringLiteral("unzip"), {QStringLiteral("-Z1"), novo}), "b.txt\na.txt\n");
    EXPECT_TRUE(dm.ProcessaZip(1, novo, QString(), QString(), {}));
    EXPECT_FALSE(dm.ProcessaZip(1, raiz.filePath(QStringLiteral("nenhum.zip")), QString(), QString(), {}));
    EXPECT_FALSE(dm.ProcessaZip(-1, raiz.filePath(QStringLiteral("x.zip")), QString(), QString(), {base + QStringLiteral("/nenhum.txt")}));
    EXPECT_FALSE(QFileInfo::exists(raiz.filePath(QStringLiteral("x.zip"))));
}

TEST_F(Backup, AnEntryThatCannotBeReadWholeLeavesTheFileItWouldReplace)
{
    TdmMain dm;
    testsupport::TempDir raiz;
    const QString zip = raiz.filePath(QStringLiteral("corrompido.zip"));
    // A deflated entry whose data is damaged halfway.
    QByteArray conteudo;
    for (int i = 0; i < 20000; ++i)
        conteudo += QByteArray::number(i * 7919 % 10007) + ' ';
    {
        const QString fonte = raiz.filePath(QStringLiteral("LPRAX004.TXT"));
        QFile f(fonte);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        f.close();
        ASSERT_TRUE(dm.ProcessaZip(-1, zip, QString(), QString(), {fonte}));
        QFile::remove(fonte);
    }
    QByteArray bytes = Le(zip);
    for (qsizetype i = bytes.size() / 2 - 64; i < bytes.size() / 2 + 64; ++i)
        bytes[i] = char(~bytes[i]);
    {
        QFile f(zip);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    const QString base = raiz.filePath(QStringLiteral("base"));
    ASSERT_TRUE(QDir().mkpath(base));
    {
        QFile f(base + QStringLiteral("/LPRAX004.TXT"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("o arquivo de antes");
    }
    EXPECT_FALSE(dm.ProcessaZip(0, zip, base, QString(), {}));
    EXPECT_EQ(Le(base + QStringLiteral("/LPRAX004.TXT")), "o arquivo de antes");
    EXPECT_EQ(QDir(base).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("LPRAX004.TXT")});
}

TEST_F(Backup, WorkFilesGoWhateverTheCaseOfTheirNames)
{
    TdmMain dm;
    testsupport::TempDir pasta;
    const QStringList somem = {QStringLiteral("info.txt"),      QStringLiteral("lprax004.dbf"), QStringLiteral("LPRAX004.mdx"),
                               QStringLiteral("Lprax021.Xml"),  QStringLiteral("PRAXGEST.TXT"), QStringLiteral("nprax099.tmp"),
                               QStringLiteral("NPRAX104.volkh"), QStringLiteral("VOLKHIST.VOLK")};
    const QStringList ficam = {QStringLiteral("NPRAX001.MDX"),  // its .DBF is not there
                               QStringLiteral("LPRAX004.DOC"), QStringLiteral("LPRAX999.TXT"), QStringLiteral("outro.txt")};
    for (const QString &n : somem + ficam) {
        QFile f(pasta.filePath(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_TRUE(dm.ExcluiArquivosTrabalho(pasta.path()));   // without its separator
    QStringList resta = QDir(pasta.path()).entryList(QDir::Files);
    QStringList esperado = ficam;
    resta.sort();
    esperado.sort();
    EXPECT_EQ(resta, esperado);

    QStringList lista = {QStringLiteral("de antes")};
    dm.ListaTabelasTrabalho(lista, false);
    EXPECT_EQ(lista.size(), 131);
    EXPECT_EQ(lista.first(), "PRAXGEST");
    EXPECT_EQ(lista.last(), "NPRAX099");
    dm.ListaTabelasTrabalho(lista, true);
    EXPECT_EQ(lista.size(), 134);
    EXPECT_EQ(lista.last(), "NPRAX104");
}

TEST(IndiceVersaoTest, KnownVersionsHaveTheirPlaceOnTheScaleAndOthersNone)
{
    const struct {
        const char *versao;
        int indice;
    } casos[] = {
        {"2.1.11", 1},  {"2.2.00", 2},   {"2.8.60", 80},  {"2.8.70", 90},  {"3.1.60", 126}, {"3.1.70", 127},
        {"3.1.20", 121}, {"2.8.65", -1}, {"3.1.70 ", -1}, {" 3.1.70", -1}, {"3.1.71", -1},  {"", -1},
        {"3.1.7", -1},  {"2.10.0", -1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.versao);
        EXPECT_EQ(IndiceVersao(QLatin1String(c.versao)), c.indice > 0);
        EXPECT_EQ(IndiceVersaoBase, c.indice);
        EXPECT_EQ(VersaoBase, QLatin1String(c.versao));
    }
}
