// The station settings: ZARVO.INI read into the dialog and written back
// (other sections kept, Windows-1252, the proxy password enciphered), the
// folders that cannot be created, the system's proxy text, the end of the
// program after every save, and "Testar acesso" against an FTP server and
// an HTTP proxy (tinyproxy) on 127.0.0.1.
#include "GestorFixture.h"

#include "uCriptografia.h"
#include "uDlgCfgEstacao.h"

#include "Cp1252.h"
#include "InstallSettings.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace {

// Saving in the dialog ends the program; here that end is only counted, so a test can go on after
// it and look at the file, the messages and the folders.
class EstacaoTest : public GestorTest {
protected:
    void SetUp() override
    {
        GestorTest::SetUp();
        // The hook is static and holds this fixture's pointer, so TearDown() must clear it before
        // the fixture goes.
        TfrmDlgCfgEstacao::DefineEncerraPrograma([this] { ++encerrou; });
    }
    void TearDown() override
    {
        TfrmDlgCfgEstacao::DefineEncerraPrograma({});
        // Clears the variables even when a test stopped at an ASSERT, so a proxy set by one test
        // does not fill the dialog of the next.
        for (const char *v : {"ftp_proxy", "FTP_PROXY", "all_proxy", "ALL_PROXY"})
            qunsetenv(v);
        GestorTest::TearDown();
    }
    // Gives the raw bytes, so that line ends and encoding can be compared too. The marker text
    // keeps an unreadable file distinct from an empty one.
    QByteArray ini() const
    {
        QFile f(pasta() + QStringLiteral("ZARVO.INI"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
    }
    int encerrou = 0;
};

// Port 0 lets the system choose a free port. The listener closes on return, so the number is free
// but not reserved: it serves both for a server about to start and for a port that must refuse
// connections.
int PortaLivre()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

// A started process may not be listening yet, so the connection is tried up to 100 times. Refused
// at once, that is about 5 seconds of pauses; if each try uses its full 100 ms, about 15 seconds.
bool Atende(int porta)
{
    for (int i = 0; i < 100; ++i) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, quint16(porta));
        if (s.waitForConnected(100))
            return true;
        QThread::msleep(50);
    }
    return false;
}

// A server program of the test, ended with it.
class Servidor {
public:
    // Blocks until the port answers or the tries run out, so pronto() is final once the object
    // exists. Atende() is skipped when the program did not start.
    Servidor(const QString &programa, const QStringList &argumentos, int porta) : m_porta(porta)
    {
        // Errors join the normal output, so saida() can explain a server that failed to start.
        m_processo.setProcessChannelMode(QProcess::MergedChannels);
        m_processo.start(programa, argumentos);
        m_pronto = m_processo.waitForStarted(5000) && Atende(porta);
    }
    ~Servidor()
    {
        // Killed and then waited for, so the process has normally gone and released its port
        // before m_processo is destroyed.
        m_processo.kill();
        m_processo.waitForFinished(5000);
    }
    bool pronto() const { return m_pronto; }
    int porta() const { return m_porta; }
    // Reading consumes the output: a second call returns only what arrived since the first.
    QString saida() { return QString::fromLocal8Bit(m_processo.readAll()); }

private:
    QProcess m_processo;
    int m_porta;
    bool m_pronto = false;
};

// arg(pasta()) replaces every %1 at once, giving for instance the folder "bd" under pasta(), which
// must end with a separator. [Extra] is there to be found untouched after a save, and with no
// [Web] section the proxy starts switched off.
const char kIniCompleto[] = "[Servidor]\r\nMaquina=servidor1\r\n"
                            "[Extra]\r\nChave=valor mantido\r\n"
                            "[PastaBD]\r\nPasta=%1bd\r\n[PastaBackup]\r\nPasta=%1backup\r\n"
                            "[PastaBackupCompetencia]\r\nPasta=%1competencias\r\n"
                            "[PastaExportacao]\r\nPasta=%1exportacao\r\n[PastaRelatorios]\r\nPasta=%1relatorios\r\n"
                            "[PastaTransferencia]\r\nPasta=%1transferencia\r\n";

} // namespace

TEST_F(EstacaoTest, TheSystemProxyTextGivesTheAddressAndThePort)
{
    const struct {
        const char *nome;
        const char *variavel;
        const char *valor;
        const char *endereco, *porta;
    } casos[] = {
        {"an entry per protocol", "ftp_proxy", "http=p1:8080;ftp=p2:2121", "p2", "2121"},
        {"the FTP entry last", "all_proxy", "http=p1:8080;ftp=p2:2121;", "p2", "2121"},
        {"host and port", "all_proxy", "host:3128", "host", "3128"},
        {"an address", "ftp_proxy", "http://proxy.local:3128/", "proxy.local", "3128"},
        {"an address with its login", "all_proxy", "socks5://usuario:segredo@px:1080", "px", "1080"},
        {"no port", "ftp_proxy", "proxy.local", "", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // Set before the dialog is made, so it is in place whenever the dialog reads it.
        qputenv(c.variavel, c.valor);
        TfrmDlgCfgEstacao w;
        // w is a local object that its scope destroys, so nothing else may delete it.
        w.LiberaAoFechar = false;
        // click() emits the signals of a user's click, while setChecked() would leave out
        // clicked().
        w.chkbAcessaWeb->click();
        EXPECT_EQ(w.edtProxyEndereco->text(), QLatin1String(c.endereco));
        EXPECT_EQ(w.edtProxyPorta->text(), QLatin1String(c.porta));
        EXPECT_TRUE(w.suiBtnTestaAcesso->isEnabled());
        w.chkbAcessaWeb->click();
        EXPECT_FALSE(w.suiBtnTestaAcesso->isEnabled());
        // Removed within the loop, because an ftp_proxy left from one row would win over the
        // all_proxy of the next.
        qunsetenv(c.variavel);
    }
    // ftp_proxy before all_proxy; an address already typed stays.
    qputenv("all_proxy", "geral:1");
    // Both are set now: "ftp:2" must win over "geral:1".
    qputenv("ftp_proxy", "ftp:2");
    {
        TfrmDlgCfgEstacao w;
        w.LiberaAoFechar = false;
        w.chkbAcessaWeb->click();
        EXPECT_EQ(w.edtProxyEndereco->text() + u':' + w.edtProxyPorta->text(), "ftp:2");
    }
    {
        TfrmDlgCfgEstacao w;
        w.LiberaAoFechar = false;
        w.edtProxyEndereco->setText(QStringLiteral("meu.proxy"));
        w.chkbAcessaWeb->click();
        // The port stays empty too: the system's value is not mixed with an address the user
        // typed.
        EXPECT_EQ(w.edtProxyEndereco->text() + u':' + w.edtProxyPorta->text(), "meu.proxy:");
    }
}

TEST_F(EstacaoTest, OpeningShowsTheFileWithTheServerKindAndTheDecipheredPassword)
{
    // localhost selects the local server, and another machine name the remote one.
    const struct {
        const char *maquina;
        bool local;
    } casos[] = {{"localhost", true}, {"servidor1", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.maquina);
        // The password goes into the file enciphered, as the dialog expects to read it. The text
        // in clear would not test the deciphering.
        escreve(QStringLiteral("ZARVO.INI"),
                QByteArray("[Servidor]\r\nMaquina=") + c.maquina
                    + "\r\n[Web]\r\nAcesso=SIM\r\nProxy=SIM\r\nProxy_Endereco=proxy.local\r\nProxy_Porta=3128\r\n"
                      "Proxy_Usuario=zarvo\r\nProxy_Senha="
                    + CriptografaTexto(QStringLiteral("segredo")).toLatin1() + "\r\n");
        TfrmDlgCfgEstacao w;
        w.LiberaAoFechar = false;
        w.show();
        EXPECT_EQ(w.rbLocal->isChecked(), c.local);
        EXPECT_EQ(w.rbRemoto->isChecked(), !c.local);
        EXPECT_EQ(w.edtProxySenha->text(), "segredo");
        EXPECT_EQ(w.edtProxySenha->echoMode(), QLineEdit::Password);
        // Seven mask characters, one for each letter of "segredo".
        EXPECT_EQ(w.edtProxySenha->displayText(), "*******");
        EXPECT_TRUE(w.edtProxyEndereco->isEnabled());
        EXPECT_TRUE(w.suiBtnTestaAcesso->isEnabled());
        // The file has Proxy=SIM, so this click switches the proxy off, and its edits go with it.
        w.chkbProxy->click();
        EXPECT_FALSE(w.edtProxySenha->isEnabled());
    }
    // Nothing of the web: the proxy edits and the test start disabled.
    escreve(QStringLiteral("ZARVO.INI"), "[Servidor]\r\nMaquina=localhost\r\n");
    TfrmDlgCfgEstacao w;
    w.LiberaAoFechar = false;
    EXPECT_FALSE(w.edtProxyEndereco->isEnabled());
    EXPECT_FALSE(w.suiBtnTestaAcesso->isEnabled());
}

TEST_F(EstacaoTest, SavingWritesTheSettingsKeepsTheOtherSectionsAndEndsTheProgram)
{
    // Written once, outside the loop: the second round opens the file the first one saved, so
    // writing over existing [Web] keys is covered as well.
    escreve(QStringLiteral("ZARVO.INI"), QString::fromLatin1(kIniCompleto).arg(pasta()).toLocal8Bit());
    // Two blanks count as no password and must be saved as an empty value; that is why the checks
    // below compare with the trimmed text.
    const struct {
        const char *nome;
        const char *senha;
    } casos[] = {{"no password", "  "}, {"a password", "segredo"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        mensagens.clear();
        encerrou = 0;
        TfrmDlgCfgEstacao w;
        w.LiberaAoFechar = false;
        // The accent makes the encoding visible: "ê" is one byte in Windows-1252 and two in UTF-8.
        // In the second round the folder already exists, and saving has to accept that.
        w.edtDirTransferencia->setText(pasta() + QStringLiteral("transferência"));
        // Checked as the user would (the second round opens them checked).
        if (!w.chkbAcessaWeb->isChecked())
            w.chkbAcessaWeb->click();
        if (!w.chkbProxy->isChecked())
            w.chkbProxy->click();
        w.edtProxyEndereco->setText(QStringLiteral("proxy.local"));
        w.edtProxyPorta->setText(QStringLiteral("3128"));
        w.edtProxyUsuario->setText(QStringLiteral("zarvo"));
        w.edtProxySenha->setText(QString::fromLatin1(c.senha));
        w.suiBtnGravar->click();
        // Exactly one: the counter is reset in each round, so a second request to end would show.
        EXPECT_EQ(encerrou, 1);
        EXPECT_EQ(textos(), QStringList{QStringLiteral(
                                "Operação bem sucedida. Reinicie o sistema para que as alterações tenham efeito.")});
        EXPECT_TRUE(QDir(pasta() + QStringLiteral("transferência")).exists());

        // The raw bytes serve the checks on encoding and line ends, the decoded text those on the
        // keys.
        const QByteArray bytes = ini();
        const QString texto = platform::fromCp1252(bytes);
        EXPECT_TRUE(bytes.contains("Pasta=" + platform::toCp1252(pasta() + QStringLiteral("transferência")) + "\r\n"))
            << bytes.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("[Extra]\r\nChave=valor mantido\r\n"))) << bytes.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("[Servidor]\r\nMaquina=servidor1\r\n")));
        EXPECT_TRUE(texto.contains(QStringLiteral("Acesso=SIM\r\nProxy=SIM\r\nProxy_Endereco=proxy.local\r\n"
                                                  "Proxy_Porta=3128\r\nProxy_Usuario=zarvo\r\n")))
            << bytes.toStdString();
        // An empty line written properly gives \r\n\r\n, which holds no two \n in a row, so this
        // finds only line ends without their \r.
        EXPECT_FALSE(bytes.contains("\n\n")) << "a bare line end";
        const qsizetype onde = texto.indexOf(QStringLiteral("Proxy_Senha="));
        ASSERT_GE(onde, 0);
        // 12 is the length of "Proxy_Senha=". What follows up to the line end is the stored value,
        // empty when nothing was saved.
        const QString guardada = texto.mid(onde + 12).section(QStringLiteral("\r\n"), 0, 0);
        if (QString::fromLatin1(c.senha).trimmed().isEmpty()) {
            EXPECT_EQ(guardada, "");
        } else {
            // Two halves of one rule: the clear password stands nowhere in the file, and the
            // stored value deciphers back to it.
            EXPECT_FALSE(texto.contains(QLatin1String(c.senha)));
            EXPECT_EQ(DescriptografaTexto(guardada), QLatin1String(c.senha));
        }
        // The running program has the proxy in clear.
        EXPECT_EQ(dm->RetornaProxySenha(), QString::fromLatin1(c.senha).trimmed());
        EXPECT_EQ(dm->RetornaProxyEndereco(), "proxy.local");

        // Read again, the dialog shows what was saved.
        TfrmDlgCfgEstacao outra;
        outra.LiberaAoFechar = false;
        EXPECT_EQ(outra.edtDirTransferencia->text(), pasta() + QStringLiteral("transferência"));
        EXPECT_EQ(outra.edtProxySenha->text(), QString::fromLatin1(c.senha).trimmed());
        EXPECT_TRUE(outra.chkbProxy->isChecked());
    }
}

TEST_F(EstacaoTest, AFolderThatCannotBeCreatedWritesNothingAndStillEndsTheProgram)
{
    // A plain file used further down as if it were a folder: nothing can be created under
    // "arquivo", whatever rights the user running the test has.
    escreve(QStringLiteral("arquivo"), "não é uma pasta");
    struct Caso {
        const char *nome;
        // Applied after the dialog has loaded the file and before saving, so it spoils one
        // otherwise valid set of folders.
        std::function<void(TfrmDlgCfgEstacao &)> muda;
        const char *erro;
    };
    // Each row spoils the folders it names and gives the one message expected. A text of blanks
    // counts as empty, like a cleared edit.
    const QList<Caso> casos = {
        {"an empty backup folder", [](TfrmDlgCfgEstacao &w) { w.edtDirBackup->clear(); },
         "Erro ao criar pasta para o backup"},
        {"a blank export folder", [](TfrmDlgCfgEstacao &w) { w.edtDirExportacao->setText(QStringLiteral("   ")); },
         "Erro ao criar pasta para arquivos de exportação"},
        {"a report folder under a file",
         [this](TfrmDlgCfgEstacao &w) { w.edtDirRelatorios->setText(pasta() + QStringLiteral("arquivo/sub")); },
         "Erro ao criar pasta para relatórios"},
        {"the later failure's text",
         [](TfrmDlgCfgEstacao &w) {
             // Two folders fail in this row, database and transfer, yet only one message is
             // expected, and it is the transfer folder's.
             w.edtDirBd->clear();
             w.edtDirTransferencia->clear();
         },
         "Erro ao criar pasta para transferência de dados"},
    };
    // A section missing from the file leaves its folder empty too.
    const QString modelo = QString::fromLatin1(kIniCompleto).arg(pasta());
    // remove() edits in place, so it works on a copy and leaves modelo whole.
    const QByteArray semBackup =
        QString(modelo).remove(QStringLiteral("[PastaBackup]\r\nPasta=") + pasta() + QStringLiteral("backup\r\n")).toLocal8Bit();
    // remove() says nothing when it finds no match; without this check a change in kIniCompleto
    // could leave the section in and the case would test nothing.
    ASSERT_NE(semBackup, modelo.toLocal8Bit());
    // Pairs a starting file with the cases to run on it. In the second pair the change does
    // nothing, because the file itself lacks the folder.
    const QList<QPair<QByteArray, QList<Caso>>> arquivos = {
        {modelo.toLocal8Bit(), casos},
        {semBackup, {{"no backup section", [](TfrmDlgCfgEstacao &) {}, "Erro ao criar pasta para o backup"}}},
    };
    for (const auto &[original, lista] : arquivos) {
        for (const Caso &c : lista) {
            SCOPED_TRACE(c.nome);
            // Written afresh for each case, so every comparison at the end has a known starting
            // point.
            escreve(QStringLiteral("ZARVO.INI"), original);
            mensagens.clear();
            encerrou = 0;
            TfrmDlgCfgEstacao w;
            w.LiberaAoFechar = false;
            c.muda(w);
            w.suiBtnGravar->click();
            // The program ends after a failed save just as after a good one.
            EXPECT_EQ(encerrou, 1);
            ASSERT_EQ(mensagens.size(), 1);
            EXPECT_EQ(mensagens[0].first, TfrmDlgPadrao::MsgErro);
            EXPECT_EQ(mensagens[0].second, QString::fromUtf8(c.erro));
            // Byte for byte as it was.
            EXPECT_EQ(ini(), original);
            // No partly written copy may be left beside the settings either.
            EXPECT_FALSE(QFile::exists(pasta() + QStringLiteral("ZARVO.INI.tmp")));
        }
    }
}

TEST_F(EstacaoTest, TestarAcessoReachesTheFtpServerDirectlyOrThroughTheProxy)
{
    testsupport::TempDir raiz;
    ASSERT_TRUE(QDir(raiz.path()).mkpath(QStringLiteral("volk")));
    // Known before the server starts, because the number goes both on its command line and later
    // into INSTALACAO.INI.
    const int portaFtp = PortaLivre();
    Servidor ftp(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-m"), QStringLiteral("pyftpdlib"), QStringLiteral("-i"), QStringLiteral("127.0.0.1"),
                  QStringLiteral("-p"), QString::number(portaFtp), QStringLiteral("-d"), raiz.path()},
                 portaFtp);
    ASSERT_TRUE(ftp.pronto()) << ftp.saida().toStdString();

    const int portaProxy = PortaLivre();
    testsupport::TempDir dirProxy;
    {
        // The inner block closes this file, and so flushes it, before tinyproxy reads it.
        QFile conf(dirProxy.filePath(QStringLiteral("tinyproxy.conf")));
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        // The login written here is the one the "through the proxy" row types; the row with
        // another password must be turned away. %2 is used twice, for the log and the pid file,
        // and both go to the temporary folder.
        conf.write(QStringLiteral("Port %1\nListen 127.0.0.1\nAllow 127.0.0.1\nBasicAuth zarvo segredo\n"
                                  "LogLevel Info\nLogFile \"%2/tinyproxy.log\"\nPidFile \"%2/tinyproxy.pid\"\n"
                                  "MaxClients 10\nTimeout 30\n")
                       .arg(portaProxy)
                       .arg(dirProxy.path())
                       .toLocal8Bit());
    }
    // With -d tinyproxy stays in the foreground. As a daemon it would leave the process that
    // Servidor holds, and the destructor could not end it.
    Servidor proxy(QStringLiteral("tinyproxy"), {QStringLiteral("-d"), QStringLiteral("-c"),
                                                 dirProxy.filePath(QStringLiteral("tinyproxy.conf"))},
                   portaProxy);
    ASSERT_TRUE(proxy.pronto()) << proxy.saida().toStdString();
    // Asked for once both servers are listening, so it cannot be the port of either.
    const int recusada = PortaLivre();
    // The port of a listener that counts who connects.
    QTcpServer ouvinte;
    // The system completes connections to a listening port without any accept here, so an unwanted
    // one would wait in the queue until the check after the loop.
    ASSERT_TRUE(ouvinte.listen(QHostAddress::LocalHost, 0));

    struct Caso {
        const char *nome;
        int portaFtp;
        bool comProxy;
        // Text and not a number, because it is typed into the edit as it stands and one row is
        // deliberately not a number.
        QString portaProxy;
        const char *senha;
        const char *inicio; // how the message begins
        int tipo;
    };
    const QString ok = QStringLiteral("Servidor FTP Telmaro acessado.");
    // Only the beginning of each message is compared, as the rest carries the error's own text.
    // The last row types the port of ouvinte with an "x" after it, 40000 becoming "40000x": a
    // conversion that stopped at the letter would reach the listener and be caught after the loop.
    const QList<Caso> casos = {
        {"directly", portaFtp, false, {}, "", "Servidor FTP Telmaro acessado.", TfrmDlgPadrao::MsgInformacao},
        {"a refused port", recusada, false, {}, "", "Erro ao acessar o Servidor FTP Telmaro: ", TfrmDlgPadrao::MsgErro},
        {"through the proxy", portaFtp, true, QString::number(portaProxy), "segredo", "Servidor FTP Telmaro acessado.",
         TfrmDlgPadrao::MsgInformacao},
        {"the proxy refusing the login", portaFtp, true, QString::number(portaProxy), "errada",
         "Erro ao acessar o Servidor FTP Telmaro via o Proxy 127.0.0.1.\rErro: ", TfrmDlgPadrao::MsgErro},
        {"a refused proxy", portaFtp, true, QString::number(recusada), "segredo",
         "Erro ao acessar o Servidor FTP Telmaro via o Proxy 127.0.0.1.\rErro: ", TfrmDlgPadrao::MsgErro},
        {"a proxy port that is no number", portaFtp, true, QString::number(ouvinte.serverPort()) + u'x', "segredo",
         "'", TfrmDlgPadrao::MsgErro},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        escreve(QStringLiteral("INSTALACAO.INI"),
                QStringLiteral("[Estacao]\r\nChave=1A2B3C4D\r\n[Rede]\r\nServidorFtp=127.0.0.1:%1\r\n")
                    .arg(c.portaFtp)
                    .toLatin1());
        // The file changed outside the program, so the settings are read again before the dialog
        // is made; otherwise a row could still test the FTP port of the row before.
        platform::reloadInstallSettings();
        // The file says nothing of a proxy, so the box starts unchecked: rows without a proxy
        // leave it alone, and for the others one click switches it on.
        escreve(QStringLiteral("ZARVO.INI"), "[Servidor]\r\nMaquina=localhost\r\n[Web]\r\nAcesso=SIM\r\n");
        mensagens.clear();
        TfrmDlgCfgEstacao w;
        w.LiberaAoFechar = false;
        if (c.comProxy) {
            w.chkbProxy->click();
            w.edtProxyEndereco->setText(QStringLiteral("127.0.0.1"));
            w.edtProxyPorta->setText(c.portaProxy);
            w.edtProxyUsuario->setText(QStringLiteral("zarvo"));
            w.edtProxySenha->setText(QLatin1String(c.senha));
        }
        ASSERT_TRUE(w.suiBtnTestaAcesso->isEnabled());
        w.suiBtnTestaAcesso->click();
        // Read straight after click(), so the whole attempt, errors included, has to be over when
        // click() returns.
        ASSERT_EQ(mensagens.size(), 1);
        EXPECT_EQ(mensagens[0].first, c.tipo);
        const QString &texto = mensagens[0].second;
        EXPECT_TRUE(texto.startsWith(QString::fromUtf8(c.inicio))) << texto.toStdString();
        if (c.tipo == TfrmDlgPadrao::MsgErro) {
            // Asks for more than three characters beyond the prefix. qstrlen() counts bytes, which
            // equals characters here because the prefixes hold no accents.
            EXPECT_GT(texto.size(), qsizetype(qstrlen(c.inicio)) + 3) << "the error text is missing";
        }
        // The password is never part of a message.
        EXPECT_FALSE(texto.contains(QStringLiteral("segredo"))) << texto.toStdString();
        // Both passwords are looked for in every row, whichever one was typed.
        EXPECT_FALSE(texto.contains(QStringLiteral("errada"))) << texto.toStdString();
        // Nothing is saved by a test, and the program goes on.
        EXPECT_EQ(encerrou, 0);
    }
    // The port that was no number connected nothing.
    QThread::msleep(100);
    // Waits a little longer for a late connection before concluding that none came.
    EXPECT_FALSE(ouvinte.waitForNewConnection(100));
    // The proxy tunnelled the successful session.
    QFile log(dirProxy.filePath(QStringLiteral("tinyproxy.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // A session that went around the proxy would give the same success message, so the proxy's own
    // log has to name the FTP address.
    EXPECT_TRUE(log.readAll().contains(QStringLiteral("127.0.0.1:%1").arg(portaFtp).toLatin1()));
}

TEST_F(EstacaoTest, EachFolderButtonOpensTheChoiceAtTheProgramFolderAndFillsItsOwnEdit)
{
    QStringList inicios;
    // Stands in for the folder dialog: it notes the starting folder and returns the choice, where
    // an empty text means cancelled. The count is taken after the append, so the first call gives
    // "escolhida1" and the third is the cancelled one.
    TfrmDlgCfgEstacao::DefineEscolhePasta([&](const QString &inicio) {
        inicios << inicio;
        return inicios.size() == 3 ? QString() : pasta() + QStringLiteral("escolhida%1").arg(inicios.size());
    });
    TfrmDlgCfgEstacao w;
    w.LiberaAoFechar = false;
    // A value of its own, to show that a cancelled choice leaves the edit as it was.
    w.edtDirExportacao->setText(QStringLiteral("antes"));
    // The buttons are pressed out of order, so edits filled by order of use instead of by index
    // would show.
    w.spdBtnPastas[5]->click(); // transfer
    w.spdBtnPastas[0]->click(); // database
    w.spdBtnPastas[3]->click(); // export: cancelled
    // The hook is static and refers to locals of this test, so it must be cleared before they go.
    TfrmDlgCfgEstacao::DefineEscolhePasta({});
    EXPECT_EQ(inicios, QStringList(3, pasta()));
    EXPECT_EQ(w.edtDirTransferencia->text(), pasta() + QStringLiteral("escolhida1"));
    EXPECT_EQ(w.edtDirBd->text(), pasta() + QStringLiteral("escolhida2"));
    EXPECT_EQ(w.edtDirExportacao->text(), "antes");
    EXPECT_TRUE(mensagens.isEmpty());
}

TEST_F(EstacaoTest, AFileThatCannotBeReadClosesTheDialogAndAMissingOneOpensEmpty)
{
    // A folder where the file should be: it exists and cannot be read.
    QFile::remove(pasta() + QStringLiteral("ZARVO.INI"));
    ASSERT_TRUE(QDir().mkpath(pasta() + QStringLiteral("ZARVO.INI")));
    {
        TfrmDlgCfgEstacao w;
        // Nobody answers the dialog here: exec() has to return by itself, with the cancel result.
        EXPECT_EQ(w.exec(), mrCancel);
        EXPECT_FALSE(w.isVisible());
    }
    // rmdir() removes only an empty folder, so this would fail too if the dialog had left anything
    // inside.
    ASSERT_TRUE(QDir().rmdir(pasta() + QStringLiteral("ZARVO.INI")));
    TfrmDlgCfgEstacao w;
    w.LiberaAoFechar = false;
    // A missing file is not an error: the dialog opens with no server and neither kind chosen.
    EXPECT_TRUE(w.edtServidor->text().isEmpty());
    EXPECT_FALSE(w.rbLocal->isChecked());
    EXPECT_FALSE(w.rbRemoto->isChecked());
    // Every folder needs a value, since an empty one makes the save fail. Several edits may name
    // the same folder.
    for (QLineEdit *e : w.edtPastas)
        e->setText(pasta() + QStringLiteral("nova"));
    w.edtServidor->setText(QStringLiteral("localhost"));
    w.suiBtnGravar->click();
    EXPECT_EQ(encerrou, 1);
    // The save has created the file, with [Servidor] as its first section.
    EXPECT_TRUE(ini().startsWith("[Servidor]\r\nMaquina=localhost\r\n")) << ini().toStdString();
}

namespace {

// A new installation's file names no folder: the dialog shows the folders
// the program uses, each in its own edit.
TEST_F(EstacaoTest, AFileThatNamesNoFolderShowsTheFoldersInUse)
{
    escreve(QStringLiteral("ZARVO.INI"), QByteArray("[Servidor]\r\nMaquina=localhost\r\n"));
    // The program reads its folders as it connects, before any window.
    ASSERT_TRUE(dm->ConectaBd());
    TfrmDlgCfgEstacao w;
    w.LiberaAoFechar = false;
    // The order must follow the index of edtPastas, from the database at 0 to the transfer folder
    // at 5. The loop runs to kPastas, so a folder added to the dialog needs its entry here or the
    // index runs past this array.
    const QString emUso[] = {dm->RetornaPastaBD(),          dm->RetornaPastaBackup(),
                             dm->RetornaPastaBackupCompetencia(), dm->RetornaPastaExportacao(),
                             dm->RetornaPastaRelatorios(),  dm->RetornaPastaTransferencia()};
    for (int i = 0; i < TfrmDlgCfgEstacao::kPastas; ++i) {
        SCOPED_TRACE(w.edtPastas[i]->objectName().toStdString());
        // An empty folder would match an empty edit and prove nothing, so it stops the test first.
        ASSERT_FALSE(emUso[i].isEmpty());
        // The dialog shows the platform's separators, so the expected path is converted before
        // comparing.
        EXPECT_EQ(w.edtPastas[i]->text(), QDir::toNativeSeparators(emUso[i]));
    }
}

} // namespace
