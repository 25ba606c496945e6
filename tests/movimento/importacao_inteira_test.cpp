// An import leaves the base whole or as it was: refused while another
// station is attached, a step that raises fails with its code and is put
// back, a run killed half way is undone at the next start, and packets that
// lack a column their reader needs, or stand twice in an archive, are refused
// by name before anything is written.
#include "ImportacaoFixture.h"

#include "Files.h"
#include "Folders.h"
#include "InstallSettings.h"
#include "uDlgPadrao.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSysInfo>
#include <QThread>

#include <csignal>
#include <sys/stat.h>
#include <iostream>

namespace {

constexpr char kVariavelImportacao[] = "ZARVO_TESTE_IMPORTACAO";
constexpr char kVariavelArquivo[] = "ZARVO_TESTE_ARQUIVO";
constexpr char kVariavelEtapa[] = "ZARVO_TESTE_ETAPA";
constexpr char kVariavelPausa[] = "ZARVO_TESTE_PAUSA";
// The step at which the run fails (raises), where it is not killed.
constexpr char kVariavelFalha[] = "ZARVO_TESTE_FALHA";
// With it, a run paused at its step goes on from there when let go.
constexpr char kVariavelSegue[] = "ZARVO_TESTE_SEGUE";
// With it, the run unpacks into the program's own temporary folder.
constexpr char kVariavelTrabalhoPadrao[] = "ZARVO_TESTE_TRABALHO_PADRAO";
// With it, the program only starts (and puts back what a dead run left).
constexpr char kVariavelSoAbre[] = "ZARVO_TESTE_SO_ABRE";

} // namespace

// The import in a process of its own: this test program started again with
// kVariavelImportacao naming the server station's program folder,
// kVariavelArquivo the archive and kVariavelEtapa the step at which the
// process kills itself (SIGKILL, as a crash or a kill -9 would). With
// ZARVO_TESTE_CARGA naming a folder of load files it runs the base load.
int EstacaoDeImportacao()
{
    const QString pasta = qEnvironmentVariable(kVariavelImportacao);
    TfrmDlgPadrao::DefineManipuladorMensagem([](int, const QString &texto) {
        std::cerr << "importacao: " << texto.toStdString() << std::endl;
        return mrOk;
    });
    platform::setProgramDir(pasta);
    platform::reloadInstallSettings();
    RegistraAtualizacao();
    const QByteArray etapa = qgetenv(kVariavelEtapa);
    // With kVariavelPausa the process does not die at the step: it says so
    // in a file named after it, waits until the test lets it go on, then
    // fails there, so that the run has to be put back.
    const QString pausa = qEnvironmentVariable(kVariavelPausa);
    const QByteArray falha = qgetenv(kVariavelFalha);
    const bool segue = qEnvironmentVariableIsSet(kVariavelSegue);
    TdmMain::SetStepObserver([etapa, pausa, falha, segue](const char *nome) {
        if (!falha.isEmpty() && falha == nome)
            throw std::runtime_error("falha injetada");
        if (etapa != nome)
            return;
        if (pausa.isEmpty())
            ::raise(SIGKILL);
        QFile parado(pausa + QStringLiteral(".parado"));
        if (parado.open(QIODevice::WriteOnly))
            parado.close();
        for (int i = 0; i < 1200 && !QFileInfo::exists(pausa + QStringLiteral(".segue")); ++i)
            QThread::msleep(100);
        if (!segue)
            throw std::runtime_error("falha injetada");
    });
    TdmMain dm;
    dmMain = &dm;
    if (!dm.DataModuleCreate())
        return 1;
    if (qEnvironmentVariableIsSet(kVariavelSoAbre)) {
        dm.DataModuleDestroy();
        return 0;
    }
    TdmConsultas cons(dm);
    dmConsultas = &cons;
    cons.DataModuleCreate();
    TDmCadastros cad;
    dmCadastros = &cad;
    TdmMov mov;
    dmMov = &mov;
    TdmHistorico hist(dm);
    dmHistorico = &hist;
    dm.DefineUsuario(QStringLiteral("ANA"));
    // A base load instead, from the files of that folder.
    const QString carga = qEnvironmentVariable("ZARVO_TESTE_CARGA");
    if (!carga.isEmpty()) {
        mov.DefinePastaTrabalho(carga);
        const bool ok = mov.CarregaBase(nullptr, nullptr, nullptr);
        cons.DataModuleDestroy();
        return ok ? 0 : 2;
    }
    if (!qEnvironmentVariableIsSet(kVariavelTrabalhoPadrao))
        mov.DefinePastaTrabalho(pasta + QStringLiteral("trabalho"));
    TArquivoImportacao a;
    a.Arquivo = qEnvironmentVariable(kVariavelArquivo);
    int codigo = -1;
    if (!mov.ValidaArquivoImportacao(a, codigo))
        return 3;
    QDateTime quando;
    codigo = mov.ImportaMovimento(nullptr, nullptr, quando, {a}, QStringLiteral("E"), nullptr);
    cons.DataModuleDestroy();
    return codigo == 0 ? 0 : 2;
}

class ImportacaoInteiraTest : public ImportacaoTest {
protected:
    void SetUp() override
    {
        ImportacaoTest::SetUp();
        TfrmDlgPadrao::DefineManipuladorMensagem([this](int, const QString &texto) {
            mensagens << texto;
            return mrOk;
        });
    }
    void TearDown() override
    {
        TdmMain::SetStepObserver({});
        ImportacaoTest::TearDown();
    }
    int importaNaRodada(const QString &arquivo)
    {
        TArquivoImportacao a;
        a.Arquivo = arquivo;
        int codigo = -1;
        EXPECT_TRUE(mov->ValidaArquivoImportacao(a, codigo)) << codigo;
        QDateTime quando;
        return mov->ImportaMovimento(nullptr, nullptr, quando, {a}, QStringLiteral("E"), nullptr);
    }
    // The packets of the work folder that carry names and CPFs.
    QStringList pacotesPessoais() const
    {
        return QDir(trabalho()).entryList({QStringLiteral("lprax004.xml"), QStringLiteral("lprax018.xml"),
                                           QStringLiteral("lprax021.xml"), QStringLiteral("lprax038.xml")},
                                          QDir::Files);
    }
    // This test program started again as the server station running the
    // import of `arquivo`, killed (or, with `pausa`, stopped) at `etapa`.
    void iniciaImportacao(QProcess &filho, const QString &arquivo, const char *etapa, const QString &pausa = {},
                          const QProcessEnvironment &extra = {})
    {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(extra);
        ambiente.insert(QLatin1String(kVariavelImportacao), pasta());
        ambiente.insert(QLatin1String(kVariavelArquivo), arquivo);
        ambiente.insert(QLatin1String(kVariavelEtapa), QLatin1String(etapa));
        if (!pausa.isEmpty())
            ambiente.insert(QLatin1String(kVariavelPausa), pausa);
        filho.setProcessEnvironment(ambiente);
        filho.setProcessChannelMode(QProcess::ForwardedChannels);
        filho.start(QCoreApplication::applicationFilePath(), QStringList());
        ASSERT_TRUE(filho.waitForStarted(30000));
    }
    // What another station's tool is told when it attaches to `arquivo`
    // and reads: "LIGADA" when it got in.
    static QString outraEstacao(const QString &arquivo)
    {
        QProcess outra;
        outra.setProcessChannelMode(QProcess::MergedChannels);
        outra.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"),
                                                QString::fromLatin1(kContaBanco), arquivo});
        if (!outra.waitForStarted(30000))
            return QStringLiteral("isql-fb não iniciou");
        outra.write("select 'LIGADA' from rdb$database;\nquit;\n");
        outra.closeWriteChannel();
        if (!outra.waitForFinished(60000))
            outra.kill();
        return QString::fromLocal8Bit(outra.readAll());
    }
    // The program started on the server station, as its users do, with
    // the databases in the test's folder and its backups in Copias/.
    void iniZarvoServidor()
    {
        m_pasta.write(QStringLiteral("ZARVO.INI"), "[Servidor]\r\nMaquina=localhost\r\n[PastaBD]\r\nPasta="
                                                       + pasta().toLocal8Bit() + "\r\n[PastaBackup]\r\nPasta="
                                                       + pasta().toLocal8Bit() + "Copias/\r\n");
    }
    // A start of the server station's program in this process: whether it
    // went on, and connected.
    bool abreServidor()
    {
        iniZarvoServidor();
        RegistraAtualizacao();
        TdmMain outra;
        dmMain = &outra;
        const bool aberto = outra.DataModuleCreate();
        const bool conectado = outra.ibDbMain.connected();
        outra.DataModuleDestroy();
        dmMain = nullptr;
        return aberto || conectado;
    }
    // Waits for a run paused at `pausa`.
    static bool esperaPausa(QProcess &filho, const QString &pausa)
    {
        for (int i = 0; i < 1800 && !QFileInfo::exists(pausa + QStringLiteral(".parado")); ++i)
            if (filho.waitForFinished(100))
                break;
        return QFileInfo::exists(pausa + QStringLiteral(".parado"));
    }
    static void solta(const QString &pausa)
    {
        QFile segue(pausa + QStringLiteral(".segue"));
        if (segue.open(QIODevice::WriteOnly))
            segue.close();
    }
    QString pastaCopias() const { return pasta() + QStringLiteral("Copias/"); }
    QStringList copiasDeSeguranca() const
    {
        return QDir(pastaCopias()).entryList({QStringLiteral("BK*.zip")}, QDir::Files);
    }
    // A failed run ends with code 2 and is put back whole: the base as
    // before, open to all, no mark, no copy left.
    void EsperaPostaDeVolta(QProcess &filho, const QStringList &antes)
    {
        ASSERT_TRUE(filho.waitForFinished(180000));
        EXPECT_EQ(filho.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(filho.exitCode(), 2);
        EXPECT_TRUE(outraEstacao(pasta() + QStringLiteral("VOLK.GDB")).contains(QStringLiteral("LIGADA")));
        mensagens.clear();
        conectaServidor();
        EXPECT_EQ(dumps(semStatus), antes) << log().toStdString();
        EXPECT_FALSE(mensagens.join(u' ').contains(QStringLiteral("importação"))) << mensagens.join(u' ').toStdString();
        EXPECT_FALSE(QFileInfo::exists(dm->ArquivoImportacaoEmCurso()));
        EXPECT_EQ(copiasDeSeguranca(), QStringList());
    }
    QStringList mensagens;
    const QStringList semStatus = {QStringLiteral("statusmov")};
};

TEST_F(ImportacaoInteiraTest, WhileAnImportRunsNoOtherStationGetsInAndTheRunsFailureIsUndoneWhole)
{
    const QString bck = exportaParaOEstado();
    estado(true);
    const QStringList antes = dumps(semStatus);
    desliga();

    const QString pausa = pasta() + QStringLiteral("pausa");
    QProcess filho;
    iniciaImportacao(filho, bck, "import-establishments", pausa);
    // The run has written establishments and waits there.
    for (int i = 0; i < 1800 && !QFileInfo::exists(pausa + QStringLiteral(".parado")); ++i)
        if (filho.waitForFinished(100))
            break;
    ASSERT_TRUE(QFileInfo::exists(pausa + QStringLiteral(".parado"))) << "the import never reached its establishments";

    // Another station's tool, embedded on this machine or through the
    // server, is refused.
    for (const char *b : {"VOLK.GDB", "VOLKH.GDB"}) {
        const QString texto = outraEstacao(pasta() + QLatin1String(b));
        EXPECT_FALSE(texto.contains(QStringLiteral("LIGADA"))) << b;
        EXPECT_TRUE(texto.contains(QStringLiteral("shutdown"))) << texto.toStdString();
    }
    {
        testsupport::FbServer &s = testsupport::FbServer::instance();
        db::Database bd;
        bd.setDatabaseName(s.databaseName(pasta() + QStringLiteral("VOLK.GDB")));
        bd.setUser(QString::fromLatin1(kContaBanco));
        bd.setPassword(SenhaContaBanco());
        EXPECT_THROW(bd.open(), db::Error);
    }
    // The program started on the server station meanwhile: told, and it
    // neither restores nor keeps the base.
    m_pasta.write(QStringLiteral("ZARVO.INI"), "[Servidor]\r\nMaquina=localhost\r\n[PastaBD]\r\nPasta="
                                                   + pasta().toLocal8Bit() + "\r\n[PastaBackup]\r\nPasta="
                                                   + pasta().toLocal8Bit() + "Copias/\r\n");
    RegistraAtualizacao();
    {
        TdmMain outra;
        dmMain = &outra;
        EXPECT_FALSE(outra.DataModuleCreate());
        EXPECT_FALSE(outra.ibDbMain.connected());
        dmMain = nullptr;
    }
    const QString ditas = mensagens.join(QStringLiteral(" / "));
    EXPECT_TRUE(ditas.contains(TdmMain::MensagemImportacaoEmAndamento())) << ditas.toStdString();
    EXPECT_FALSE(ditas.contains(QStringLiteral("A última importação"))) << ditas.toStdString();
    EXPECT_TRUE(QFileInfo::exists(pastaCopias() + QStringLiteral("ImportacaoEmCurso.txt")));
    EXPECT_EQ(copiasDeSeguranca().size(), 1);

    // The run fails and is put back: the base is as before, open to all,
    // and nothing of the run is left.
    QFile segue(pausa + QStringLiteral(".segue"));
    ASSERT_TRUE(segue.open(QIODevice::WriteOnly));
    segue.close();
    EsperaPostaDeVolta(filho, antes);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(pacotesPessoais(), QStringList());
}

TEST_F(ImportacaoInteiraTest, ARunKilledRightAfterItsBackupLeavesTheBaseOpenAndNoCopyBehind)
{
    const QString bck = exportaParaOEstado();
    estado(true);
    const QStringList antes = dumps(semStatus);
    desliga();
    QProcess filho;
    iniciaImportacao(filho, bck, "import-backup-done");
    ASSERT_TRUE(filho.waitForFinished(180000));
    ASSERT_EQ(filho.exitStatus(), QProcess::CrashExit) << "the import never finished its backup";
    ASSERT_EQ(copiasDeSeguranca().size(), 1);

    // Nothing was changed: the next start gives the base back as it was,
    // with nothing to restore and no copy of the base left lying.
    conectaServidor();
    EXPECT_EQ(dumps(semStatus), antes) << log().toStdString();
    EXPECT_FALSE(mensagens.join(u' ').contains(QStringLiteral("A última importação"))) << mensagens.join(u' ').toStdString();
    EXPECT_FALSE(QFileInfo::exists(dm->ArquivoImportacaoEmCurso()));
    EXPECT_EQ(copiasDeSeguranca(), QStringList());
    desliga();
    EXPECT_TRUE(outraEstacao(pasta() + QStringLiteral("VOLK.GDB")).contains(QStringLiteral("LIGADA")));
    EXPECT_TRUE(outraEstacao(pasta() + QStringLiteral("VOLKH.GDB")).contains(QStringLiteral("LIGADA")));
}

TEST_F(ImportacaoInteiraTest, NoImportStartsWhileAnotherStationIsAttached)
{
    const QString bck = exportaParaOEstado();
    estado(true);
    const QStringList antes = dumps(semStatus);
    {
        // Another station: a process of its own attached to the registry,
        // sharing the engine's configuration as stations do.
        QProcess outra;
        outra.setProcessChannelMode(QProcess::MergedChannels);
        outra.start(QStringLiteral("isql-fb"), {QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                                                pasta() + QStringLiteral("VOLK.GDB")});
        ASSERT_TRUE(outra.waitForStarted(30000));
        outra.write("select 'LIGADA' from rdb$database;\n");
        QByteArray lido;
        while (!lido.contains("LIGADA\n") && !lido.contains("LIGADA\r") && outra.waitForReadyRead(30000))
            lido += outra.readAll();
        ASSERT_TRUE(lido.contains("LIGADA")) << lido.toStdString();
        EXPECT_EQ(importaNaRodada(bck), 43);
        QString texto;
        TdmMov::MensagemErroImportacao(43, texto);
        EXPECT_TRUE(texto.contains(QStringLiteral("outras estações"))) << texto.toStdString();
        EXPECT_EQ(dumps(semStatus), antes);
        EXPECT_TRUE(mov->ArquivoBackup().isEmpty());
        EXPECT_FALSE(QFileInfo::exists(dm->ArquivoImportacaoEmCurso()));
        outra.write("quit;\n");
        outra.closeWriteChannel();
        if (!outra.waitForFinished(30000))
            outra.kill();
    }
    // Alone again, the same archive goes in.
    EXPECT_EQ(importaNaRodada(bck), 0) << log().toStdString();
    EXPECT_EQ(conta(QStringLiteral("lprax004")), 2);
    EXPECT_FALSE(QFileInfo::exists(dm->ArquivoImportacaoEmCurso()));
}

TEST_F(ImportacaoInteiraTest, AStepThatRaisesFailsWithItsCodeAndThePacketsAndTheBaseArePutBack)
{
    const QString bck = exportaParaOEstado();
    estado(true);
    const QStringList antes = dumps(semStatus);
    TdmMain::SetStepObserver([](const char *nome) {
        if (QByteArray(nome) == "import-establishments")
            throw std::runtime_error("falha injetada");
    });
    EXPECT_EQ(importaNaRodada(bck), 17);
    EXPECT_TRUE(mov->ErroRestauracao().isEmpty()) << mov->ErroRestauracao().toStdString();
    EXPECT_TRUE(mov->CausaImportacao().contains(QStringLiteral("falha injetada")));
    EXPECT_EQ(dumps(semStatus), antes);
    EXPECT_FALSE(QFileInfo::exists(dm->ArquivoImportacaoEmCurso()));
    // The work packets (names, CPFs) went with the failure.
    EXPECT_EQ(pacotesPessoais(), QStringList());
}

TEST_F(ImportacaoInteiraTest, ARunKilledAfterItsEstablishmentsIsUndoneFromItsBackupAtTheNextStart)
{
    const QString bck = exportaParaOEstado();
    estado(true);
    const QStringList antes = dumps(semStatus);
    desliga();

    QProcess filho;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QLatin1String(kVariavelImportacao), pasta());
    ambiente.insert(QLatin1String(kVariavelArquivo), bck);
    ambiente.insert(QLatin1String(kVariavelEtapa), QStringLiteral("import-establishments"));
    filho.setProcessEnvironment(ambiente);
    filho.setProcessChannelMode(QProcess::ForwardedChannels);
    filho.start(QCoreApplication::applicationFilePath(), QStringList());
    ASSERT_TRUE(filho.waitForFinished(180000));
    ASSERT_EQ(filho.exitStatus(), QProcess::CrashExit) << "the import never reached its establishments";
    // The kill left the archive's establishments committed.
    ASSERT_EQ(conta(QStringLiteral("lprax004")), 2);

    // The next start tells the user and puts the backup back first.
    conectaServidor();
    EXPECT_EQ(dumps(semStatus), antes) << log().toStdString();
    const QString aviso = mensagens.join(QStringLiteral(" / "));
    EXPECT_TRUE(aviso.contains(QStringLiteral("A última importação de arquivos de movimento não terminou.\rA base de "
                                              "dados foi restaurada")))
        << aviso.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dm->ArquivoImportacaoEmCurso()));
    // Nothing of the run stays: its backup, its unpacked packets; and the
    // base is open to the other stations again.
    EXPECT_EQ(copiasDeSeguranca(), QStringList());
    EXPECT_EQ(pacotesPessoais(), QStringList());
    EXPECT_EQ(QDir(trabalho()).entryList(QDir::Files), QStringList());
    // And the start after it has nothing to undo.
    desliga();
    EXPECT_TRUE(outraEstacao(pasta() + QStringLiteral("VOLK.GDB")).contains(QStringLiteral("LIGADA")));
    mensagens.clear();
    conectaServidor();
    EXPECT_FALSE(mensagens.join(u' ').contains(QStringLiteral("importação"))) << mensagens.join(u' ').toStdString();
    EXPECT_EQ(dumps(semStatus), antes);
}

TEST_F(ImportacaoInteiraTest, PacketsLackingAColumnOrStoredTwiceAreRefusedByNameBeforeAnythingIsWritten)
{
    const QString bck = exportaParaOEstado();
    estado();
    const QStringList antes = dumps();
    auto semColuna = [](const char *tabela, const char *coluna) {
        return [=](const QString &p) {
            mudaPacote(p, tabela, [&](packet::Packet &k) {
                const int i = k.fieldIndex(QLatin1String(coluna));
                ASSERT_GE(i, 0) << coluna;
                k.fields.removeAt(i);
                for (packet::Row &r : k.rows)
                    r.removeAt(i);
            });
        };
    };
    struct Caso {
        const char *nome;
        std::function<void(const QString &)> muda;
        int codigo;
        QStringList causa;
    };
    auto cortado = [](const char *tabela) {
        return [=](const QString &p) {
            QFile f(p + QLatin1String(tabela) + QStringLiteral(".xml"));
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.resize(f.size() / 2));
        };
    };
    const Caso casos[] = {
        {"professional without nome_mae", semColuna("lprax018", "nome_mae"), 11,
         {QStringLiteral("lprax018.xml"), QStringLiteral("NOME_MAE")}},
        {"link without cg_horaamb", semColuna("lprax021", "cg_horaamb"), 12,
         {QStringLiteral("lprax021.xml"), QStringLiteral("CG_HORAAMB")}},
        {"establishment without nome_fanta", semColuna("lprax004", "nome_fanta"), 17,
         {QStringLiteral("lprax004.xml"), QStringLiteral("NOME_FANTA")}},
        {"establishment without unidade_id", semColuna("lprax004", "unidade_id"), 17,
         {QStringLiteral("lprax004.xml"), QStringLiteral("UNIDADE_ID")}},
        {"establishment without codmungest", semColuna("lprax004", "codmungest"), 17,
         {QStringLiteral("lprax004.xml"), QStringLiteral("CODMUNGEST")}},
        {"journal without comp_chv1", semColuna("lprax035", "comp_chv1"), 26,
         {QStringLiteral("lprax035.xml"), QStringLiteral("COMP_CHV1")}},
        {"ended links without prof_id", semColuna("lprax068", "prof_id"), 31,
         {QStringLiteral("lprax068.xml"), QStringLiteral("PROF_ID")}},
        {"team without tp_equipe", semColuna("lprax037", "tp_equipe"), 24,
         {QStringLiteral("lprax037.xml"), QStringLiteral("TP_EQUIPE")}},
        {"member without prof_id", semColuna("lprax038", "prof_id"), 25,
         {QStringLiteral("lprax038.xml"), QStringLiteral("PROF_ID")}},
        {"areas without their key's cod_area", semColuna("lprax041", "cod_area"), 21,
         {QStringLiteral("lprax041.xml"), QStringLiteral("COD_AREA")}},
        {"services given without their key's cod_conven", semColuna("lprax006", "cod_conven"), 7,
         {QStringLiteral("lprax006.xml"), QStringLiteral("COD_CONVEN")}},
        {"manager and station rows without data_atu", semColuna("lprax000", "data_atu"), 15,
         {QStringLiteral("lprax000.xml"), QStringLiteral("DATA_ATU")}},
        // A text longer than its column, and packets cut short.
        {"establishment name longer than its column",
         [](const QString &p) {
             mudaPacote(p, "lprax004", [](packet::Packet &k) {
                 ASSERT_FALSE(k.rows.isEmpty());
                 defineCampo(k, 0, "nome_fanta", QString(200, u'A'));
             });
         },
         17, {QStringLiteral("lprax004.xml"), QStringLiteral("NOME_FANTA"), QStringLiteral("200")}},
        {"establishments cut short", cortado("lprax004"), 17, {QStringLiteral("lprax004.xml")}},
        {"teams cut short", cortado("lprax037"), 24, {QStringLiteral("lprax037.xml")}},
        // Code 11 tells which packet could not be read.
        {"professionals with bad bytes",
         [](const QString &p) {
             QFile f(p + QStringLiteral("lprax018.xml"));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write("<?xml version=\"1.0\"?><DATAPACKET\x01\xff");
         },
         11, {QStringLiteral("lprax018.xml")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString arq = altera(bck, c.muda);
        EXPECT_EQ(importa(arq), c.codigo);
        for (const QString &t : c.causa)
            EXPECT_TRUE(mov->CausaImportacao().contains(t)) << mov->CausaImportacao().toStdString();
        EXPECT_EQ(dumps(), antes);
    }
    // The whole run gives the same answer for the same archive.
    {
        SCOPED_TRACE("whole run, manager and station rows without data_atu");
        // The whole run is the server station's.
        desliga();
        conectaServidor();
        mov->DefinePastaTrabalho(trabalho());
        const QString arq = altera(bck, semColuna("lprax000", "data_atu"));
        EXPECT_EQ(importaNaRodada(arq), 15);
        EXPECT_TRUE(mov->CausaImportacao().contains(QStringLiteral("DATA_ATU"))) << mov->CausaImportacao().toStdString();
        EXPECT_EQ(dumps(), antes);
        EXPECT_FALSE(QFileInfo::exists(dm->ArquivoImportacaoEmCurso()));
    }

    // Code 2 tells a damaged archive by its name.
    {
        SCOPED_TRACE("damaged archive");
        QFile inteiro(bck);
        ASSERT_TRUE(inteiro.open(QIODevice::ReadOnly));
        const QByteArray bytes = inteiro.readAll();
        const QString cortado = pasta() + QStringLiteral("CORTADO.BCK");
        QFile f(cortado);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.left(bytes.size() / 2));
        f.close();
        TArquivoImportacao a;
        a.Arquivo = cortado;
        int codigo = -1;
        EXPECT_FALSE(mov->ValidaArquivoImportacao(a, codigo));
        EXPECT_EQ(codigo, 2);
        EXPECT_TRUE(mov->CausaImportacao().contains(QStringLiteral("danificado"))) << mov->CausaImportacao().toStdString();
        EXPECT_TRUE(mov->CausaImportacao().contains(QStringLiteral("CORTADO.BCK")));
    }

    // The establishments' packet stored a second time, under another folder
    // (the reader keeps only the names): refused, the work folder left empty.
    {
        SCOPED_TRACE("stored twice");
        const QString aberto = pasta() + QStringLiteral("duplo/");
        QDir(aberto).removeRecursively();
        QDir().mkpath(aberto + QStringLiteral("outra"));
        TBackupFile b;
        b.OnError = [](TBackupFile &, int, const QString &) {};
        ASSERT_TRUE(b.Restore(bck, aberto));
        ASSERT_TRUE(QFile::copy(aberto + QStringLiteral("lprax004.xml"), aberto + QStringLiteral("outra/lprax004.xml")));
        QStringList arquivos;
        for (const QString &n : QDir(aberto).entryList(QDir::Files))
            arquivos << aberto + n;
        arquivos << aberto + QStringLiteral("outra/lprax004.xml");
        const QString duplo = pasta() + QStringLiteral("alterados/") + QFileInfo(bck).fileName();
        QDir().mkpath(pasta() + QStringLiteral("alterados"));
        QFile::remove(duplo);
        TBackupFile w;
        w.OnError = [](TBackupFile &, int, const QString &) {};
        ASSERT_TRUE(w.Backup(arquivos, duplo));
        TArquivoImportacao a;
        a.Arquivo = duplo;
        int codigo = -1;
        EXPECT_FALSE(mov->ValidaArquivoImportacao(a, codigo));
        EXPECT_EQ(codigo, 8);
        EXPECT_TRUE(mov->CausaImportacao().contains(QStringLiteral("lprax004.xml"))) << mov->CausaImportacao().toStdString();
        EXPECT_EQ(importa(duplo), 8);
        EXPECT_EQ(pacotesPessoais(), QStringList());
        EXPECT_EQ(dumps(), antes);
    }
}

TEST_F(ImportacaoInteiraTest, FromTheShutdownOnNoToolOfTheDatabaseAccountGetsIn)
{
    const QString bck = exportaParaOEstado();
    estado(true);
    desliga();
    // The run stops right after it shut the bases down, then goes on.
    const QString pausa = pasta() + QStringLiteral("pausa-import-shut");
    QProcessEnvironment extra;
    extra.insert(QLatin1String(kVariavelSegue), QStringLiteral("1"));
    QProcess filho;
    iniciaImportacao(filho, bck, "import-shut", pausa, extra);
    ASSERT_TRUE(esperaPausa(filho, pausa)) << "the import never shut the bases down";
    for (const char *b : {"VOLK.GDB", "VOLKH.GDB"}) {
        const QString texto = outraEstacao(pasta() + QLatin1String(b));
        EXPECT_FALSE(texto.contains(QStringLiteral("LIGADA"))) << b;
        EXPECT_TRUE(texto.contains(QStringLiteral("shutdown"))) << texto.toStdString();
    }
    solta(pausa);
    ASSERT_TRUE(filho.waitForFinished(180000));
    EXPECT_EQ(filho.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(filho.exitCode(), 0);
    EXPECT_TRUE(outraEstacao(pasta() + QStringLiteral("VOLK.GDB")).contains(QStringLiteral("LIGADA")));
    conectaServidor();
    EXPECT_EQ(conta(QStringLiteral("lprax004")), 2);
    EXPECT_FALSE(QFileInfo::exists(dm->ArquivoImportacaoEmCurso()));
}

TEST_F(ImportacaoInteiraTest, AStartAtEachPointOfAFailingImportsRestoreIsRefusedAndTheBaseComesBackWhole)
{
    const QString bck = exportaParaOEstado();
    estado(true);
    const QStringList antes = dumps(semStatus);
    desliga();
    // The run fails at its establishments; its restore pauses at each step
    // in turn while a start of the server station's program and another
    // station's tool try the base.
    for (const char *etapa : {"restoring", "restored", "set-aside", "exchanged", "updated", "post-updated"}) {
        SCOPED_TRACE(etapa);
        const QString pausa = pasta() + QStringLiteral("pausa-") + QLatin1String(etapa);
        QProcessEnvironment extra;
        extra.insert(QLatin1String(kVariavelFalha), QStringLiteral("import-establishments"));
        extra.insert(QLatin1String(kVariavelSegue), QStringLiteral("1"));
        QProcess filho;
        iniciaImportacao(filho, bck, etapa, pausa, extra);
        ASSERT_TRUE(esperaPausa(filho, pausa)) << "the restore never reached " << etapa;

        mensagens.clear();
        EXPECT_FALSE(abreServidor());
        const QString ditas = mensagens.join(QStringLiteral(" / "));
        EXPECT_TRUE(ditas.contains(TdmMain::MensagemImportacaoEmAndamento())) << ditas.toStdString();
        EXPECT_FALSE(ditas.contains(QStringLiteral("A última importação"))) << ditas.toStdString();
        EXPECT_TRUE(QFileInfo::exists(pastaCopias() + QStringLiteral("ImportacaoEmCurso.txt")));

        solta(pausa);
        EsperaPostaDeVolta(filho, antes);
        if (HasFatalFailure())
            return;
        desliga();
    }
}

TEST_F(ImportacaoInteiraTest, AStartWhoseRestoreFailsDoesNotGoOnAndSaysWhatToDo)
{
    const QString bck = exportaParaOEstado();
    estado(true);
    const QStringList antes = dumps(semStatus);
    desliga();
    QProcess filho;
    iniciaImportacao(filho, bck, "import-establishments");
    ASSERT_TRUE(filho.waitForFinished(180000));
    ASSERT_EQ(filho.exitStatus(), QProcess::CrashExit) << "the import never reached its establishments";

    // The start's restore of the run's backup fails half way.
    for (const char *etapa : {"restoring", "updated"}) {
        SCOPED_TRACE(etapa);
        TdmMain::SetStepObserver([etapa](const char *nome) {
            if (QByteArray(nome) == etapa)
                throw std::runtime_error("falha injetada");
        });
        mensagens.clear();
        EXPECT_FALSE(abreServidor());
        TdmMain::SetStepObserver({});
        const QString ditas = mensagens.join(QStringLiteral(" / "));
        EXPECT_TRUE(ditas.contains(QStringLiteral("não pôde ser restaurada"))) << ditas.toStdString();
        EXPECT_TRUE(ditas.contains(QStringLiteral("abra o ZARVO novamente nesta estação servidora")))
            << ditas.toStdString();
        EXPECT_TRUE(QFileInfo::exists(pastaCopias() + QStringLiteral("ImportacaoEmCurso.txt")));
        EXPECT_EQ(copiasDeSeguranca().size(), 1);
    }
    // The next start restores it.
    mensagens.clear();
    conectaServidor();
    EXPECT_EQ(dumps(semStatus), antes) << log().toStdString();
    EXPECT_TRUE(mensagens.join(u' ').contains(QStringLiteral("foi restaurada"))) << mensagens.join(u' ').toStdString();
    EXPECT_FALSE(QFileInfo::exists(dm->ArquivoImportacaoEmCurso()));
}

TEST_F(ImportacaoInteiraTest, ALockLeftByAPowerLossIsStaleAndTheNextStartRecovers)
{
    const QString bck = exportaParaOEstado();
    estado(true);
    const QStringList antes = dumps(semStatus);
    desliga();
    const QString trava = pasta() + QStringLiteral("ImportacaoEmCurso.lock");
    struct Caso {
        const char *nome;
        QByteArray conteudo;
    };
    const Caso casos[] = {
        {"empty", QByteArray()},
        {"garbage", QByteArray("\x01\xff\xfe lixo", 8)},
        {"another machine's", QByteArray("4242\nzarvo\noutra-maquina\n")},
        {"this machine's, a dead process", QByteArray("999999\nzarvo\n") + QSysInfo::machineHostName().toUtf8() + '\n'},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const mode_t mascara = ::umask(022);
        QProcess filho;
        iniciaImportacao(filho, bck, "import-establishments");
        ASSERT_TRUE(filho.waitForFinished(180000));
        ::umask(mascara);
        ASSERT_EQ(filho.exitStatus(), QProcess::CrashExit);
        // Any user of the station may look at the lock.
        EXPECT_TRUE(QFileInfo(trava).permissions().testFlags(QFileDevice::ReadGroup | QFileDevice::ReadOther));
        {
            QFile f(trava);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.conteudo);
        }
        QFile::setPermissions(trava, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        mensagens.clear();
        conectaServidor();
        EXPECT_TRUE(dm->ibDbMain.connected());
        EXPECT_EQ(dumps(semStatus), antes) << log().toStdString();
        EXPECT_TRUE(mensagens.join(u' ').contains(QStringLiteral("foi restaurada")))
            << mensagens.join(u' ').toStdString();
        EXPECT_FALSE(QFileInfo::exists(dm->ArquivoImportacaoEmCurso()));
        desliga();
        EXPECT_TRUE(outraEstacao(pasta() + QStringLiteral("VOLK.GDB")).contains(QStringLiteral("LIGADA")));
    }
}

TEST_F(ImportacaoInteiraTest, TheNextStartRemovesWhatARunKilledAnywhereLeftBehind)
{
    const QString bck = exportaParaOEstado();
    estado(true);
    const QStringList antes = dumps(semStatus);
    desliga();
    // The runs' temporary folders in a folder of the test's own.
    const QString temp = pasta() + QStringLiteral("tmp");
    QDir().mkpath(temp);
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("TMPDIR"), temp);
    extra.insert(QLatin1String(kVariavelTrabalhoPadrao), QStringLiteral("1"));
    auto temporarias = [&] {
        return QDir(temp).entryList({QStringLiteral("zarvo-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    };
    auto parciais = [&] {
        return QDir(pastaCopias()).entryList({QStringLiteral(".zarvo-backup-*")},
                                             QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    for (const char *etapa : {"import-shut", "backup-zip", "import-establishments", "restoring"}) {
        SCOPED_TRACE(etapa);
        QProcessEnvironment ambiente = extra;
        if (QByteArray(etapa) == "restoring")
            ambiente.insert(QLatin1String(kVariavelFalha), QStringLiteral("import-establishments"));
        QProcess filho;
        iniciaImportacao(filho, bck, etapa, {}, ambiente);
        ASSERT_TRUE(filho.waitForFinished(180000));
        ASSERT_EQ(filho.exitStatus(), QProcess::CrashExit) << "the import never reached " << etapa;
        // What the kill left: the run's temporary folder with its unpacked
        // packets or its database backups, and at the zip the partial copy.
        ASSERT_EQ(temporarias().size(), 1);
        EXPECT_FALSE(QDir(temp + u'/' + temporarias().at(0)).entryList(QDir::Files).isEmpty());
        if (QByteArray(etapa) == "backup-zip") {
            EXPECT_EQ(parciais().size(), 1);
        }

        // The next start, on the same temporary folder.
        QProcess abre;
        QProcessEnvironment so = ambiente;
        so.remove(QLatin1String(kVariavelFalha));
        so.insert(QLatin1String(kVariavelSoAbre), QStringLiteral("1"));
        iniciaImportacao(abre, bck, "nenhuma", {}, so);
        ASSERT_TRUE(abre.waitForFinished(180000));
        EXPECT_EQ(abre.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(abre.exitCode(), 0);
        EXPECT_EQ(temporarias(), QStringList());
        EXPECT_EQ(parciais(), QStringList());
        EXPECT_EQ(copiasDeSeguranca(), QStringList());
        conectaServidor();
        EXPECT_EQ(dumps(semStatus), antes) << log().toStdString();
        EXPECT_FALSE(QFileInfo::exists(dm->ArquivoImportacaoEmCurso()));
        desliga();
    }
}

TEST_F(ImportacaoInteiraTest, EachCauseThatKeepsTheBaseFromARunHasItsOwnText)
{
    const QString bck = exportaParaOEstado();
    estado(true);
    const QStringList antes = dumps(semStatus);
    // A run that still waits for its restore: the remedy is the server
    // station's start, not the other stations.
    {
        QFile marca(dm->ArquivoImportacaoEmCurso());
        ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
        marca.write("BK010120270000.zip\n\ncopia feita\n");
    }
    EXPECT_EQ(importaNaRodada(bck), 43);
    QString texto = mov->TextoErroImportacao(43);
    EXPECT_TRUE(texto.contains(QStringLiteral("estação servidora"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("outras estações"))) << texto.toStdString();
    QFile::remove(dm->ArquivoImportacaoEmCurso());
    // Another run of this station holds the base.
    {
        platform::RunLock outra(pasta() + QStringLiteral("ImportacaoEmCurso.lock"));
        ASSERT_TRUE(outra.tryLock());
        EXPECT_EQ(importaNaRodada(bck), 43);
        texto = mov->TextoErroImportacao(43);
        EXPECT_TRUE(texto.contains(QStringLiteral("Outra importação"))) << texto.toStdString();
    }
    EXPECT_EQ(dumps(semStatus), antes);
    EXPECT_FALSE(QFileInfo::exists(dm->ArquivoImportacaoEmCurso()));
}
