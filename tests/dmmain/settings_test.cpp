// ZARVO.INI as the connection reads it, its writer, and the start that ends
// before any connection when the settings or the required files are wanting.
#include "DmMainFixture.h"

#include "uCriptografia.h"
#include "uDmConsultas.h"
#include "uZarvoIni.h"

#include "Cp1252.h"
#include "Folders.h"

#include <QFile>

#include <functional>

namespace {

// The required files exist; a client station never opens its own copies.
void arquivosVazios(const Estacao &e)
{
    for (const char *nome : {"VOLK.GDB", "VOLKH.GDB", "CEP.GDB"})
        e.escreve(QLatin1String(nome), QByteArray());
}

// A server address that refuses at once: settings are read, the connection
// attempts fail and are reported.
const QByteArray kServidorRecusa = "[Servidor]\r\nMaquina=127.0.0.1/1\r\n";

} // namespace

using Configuracao = DmMainTest;

TEST_F(Configuracao, SettingsAreReadAsTheFileWritesThem)
{
    struct Caso {
        const char *nome;
        QByteArray ini;
        std::function<void(TdmMain &, const QString &programa)> confere;
    };
    const QByteArray senhaCifrada = CriptografaTexto(QStringLiteral("s3nh@ç")).toLatin1();
    const QList<Caso> casos = {
        {"upper-case LOCALHOST is a client and loses the drive letter",
         "[Servidor]\r\nMaquina=LOCALHOST\r\n[PastaBD]\r\nPasta=C:\\ZARVO\r\n",
         [](TdmMain &dm, const QString &) {
             EXPECT_FALSE(dm.EhServidor());
             EXPECT_EQ(dm.ibDbMain.databaseName(), "LOCALHOST:/ZARVO/VOLK.GDB");
             EXPECT_EQ(dm.ibDbCep.databaseName(), "LOCALHOST:/ZARVO/CEP.GDB");
             EXPECT_EQ(dm.ibDbHistorico.databaseName(), "LOCALHOST:/ZARVO/VOLKH.GDB");
         }},
        {"a folder without drive letter stays whole and gets its separator",
         kServidorRecusa + "[PastaBD]\r\nPasta=/srv/zarvo\r\n",
         [](TdmMain &dm, const QString &) {
             EXPECT_EQ(dm.RetornaPastaBD(), "/srv/zarvo/");
             EXPECT_EQ(dm.ibDbHistorico.databaseName(), "127.0.0.1/1:/srv/zarvo/VOLKH.GDB");
         }},
        {"a Windows folder ending in a backslash keeps it and is sent with slashes",
         kServidorRecusa + "[PastaBD]\r\nPasta=D:\\Dados\\Volk\\\r\n",
         [](TdmMain &dm, const QString &) {
             EXPECT_EQ(dm.RetornaPastaBD(), "D:\\Dados\\Volk\\");
             EXPECT_EQ(dm.ibDbMain.databaseName(), "127.0.0.1/1:/Dados/Volk/VOLK.GDB");
         }},
        {"Proxy NAO leaves the proxy values empty",
         kServidorRecusa + "[Web]\r\nAcesso=SIM\r\nProxy=NAO\r\nProxy_Endereco=p1\r\nProxy_Porta=8080\r\n"
                           "Proxy_Usuario=u\r\nProxy_Senha=" + senhaCifrada + "\r\n",
         [](TdmMain &dm, const QString &) {
             EXPECT_TRUE(dm.AcessoWebHabilitado());
             EXPECT_FALSE(dm.UsaProxy(QString()));
             EXPECT_EQ(dm.RetornaProxyEndereco(), "");
             EXPECT_EQ(dm.RetornaProxyPorta(), "");
             EXPECT_EQ(dm.RetornaProxyUsuario(), "");
             EXPECT_EQ(dm.RetornaProxySenha(), "");
         }},
        {"Proxy SIM reads the values and deciphers the password; values compare exactly",
         kServidorRecusa + "[Web]\r\nAcesso=sim\r\nProxy=SIM\r\nProxy_Endereco=p1\r\nProxy_Porta=8080\r\n"
                           "Proxy_Usuario=u\r\nProxy_Senha=" + senhaCifrada + "\r\n",
         [](TdmMain &dm, const QString &) {
             EXPECT_FALSE(dm.AcessoWebHabilitado());
             EXPECT_TRUE(dm.UsaProxy(QString()));
             EXPECT_EQ(dm.RetornaProxyEndereco(), "p1");
             EXPECT_EQ(dm.RetornaProxyPorta(), "8080");
             EXPECT_EQ(dm.RetornaProxyUsuario(), "u");
             EXPECT_EQ(dm.RetornaProxySenha(), QStringLiteral("s3nh@ç"));
         }},
        {"missing sections keep the program folder, not the database folder",
         kServidorRecusa + "[PastaBD]\r\nPasta=/srv/zarvo/\r\n",
         [](TdmMain &dm, const QString &programa) {
             EXPECT_EQ(dm.RetornaPastaRelatorios(), programa);
             EXPECT_EQ(dm.RetornaPastaTransferencia(), programa);
             EXPECT_EQ(dm.RetornaPastaBackupCompetencia(), programa);
             EXPECT_EQ(dm.RetornaPastaBackup(), programa);
             EXPECT_EQ(dm.RetornaPastaExportacao(), programa);
             EXPECT_EQ(dm.RetornaPastaDocumentos(), programa + "Documentos/");
             EXPECT_FALSE(dm.AcessoWebHabilitado());
         }},
        {"a section without lines is not read",
         kServidorRecusa + "[PastaRelatorios]\r\n; nada\r\n[PastaBD]\r\nPasta=/srv/zarvo/\r\n",
         [](TdmMain &dm, const QString &programa) { EXPECT_EQ(dm.RetornaPastaRelatorios(), programa); }},
        {"the transfer folder keeps its form, the other folders get a separator",
         kServidorRecusa + "[PastaTransferencia]\r\nPasta=/dados/transf\r\n[PastaRelatorios]\r\nPasta=/dados/rel\r\n"
                           "[PastaBackupCompetencia]\r\nPasta=/dados/comp\r\n",
         [](TdmMain &dm, const QString &) {
             EXPECT_EQ(dm.RetornaPastaTransferencia(), "/dados/transf");
             EXPECT_EQ(dm.RetornaPastaRelatorios(), "/dados/rel/");
             EXPECT_EQ(dm.RetornaPastaBackupCompetencia(), "/dados/comp/");
         }},
        {"names of sections and keys ignore case; Windows-1252 text reads back",
         "[servidor]\r\nMAQUINA=127.0.0.1/1\r\n[PastaTransferencia]\r\npasta=/dados/transferência\r\n",
         [](TdmMain &dm, const QString &) {
             EXPECT_EQ(dm.ibDbMain.databaseName().left(12), "127.0.0.1/1:");
             EXPECT_EQ(dm.RetornaPastaTransferencia(), QStringLiteral("/dados/transferência"));
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Estacao e;
        e.ativa();
        arquivosVazios(e);
        // The file is Windows-1252 on disk.
        e.escreveIni(platform::toCp1252(QString::fromUtf8(c.ini)));
        TdmMain dm;
        mensagens.clear();
        EXPECT_FALSE(dm.ConectaBd());
        c.confere(dm, e.pasta());
        // Every database was tried and reported by name.
        ASSERT_EQ(mensagens.size(), 3);
        EXPECT_TRUE(mensagens[0].texto.startsWith(QStringLiteral("Falha na conexão do arquivo ")
                                                  + dm.ibDbMain.databaseName() + QStringLiteral(" - ")));
        EXPECT_TRUE(mensagens[1].texto.contains(dm.ibDbHistorico.databaseName()));
        EXPECT_TRUE(mensagens[2].texto.contains(dm.ibDbCep.databaseName()));
    }
}

TEST_F(Configuracao, WithoutUsableSettingsNoConnectionIsAttempted)
{
    struct Caso {
        const char *nome;
        QByteArray ini;   // null: the file is made unreadable
    };
    const QList<Caso> casos = {
        {"no [Servidor] section", "[PastaBD]\r\nPasta=/srv/zarvo/\r\n"},
        {"an empty Maquina", "[Servidor]\r\nMaquina=\r\n"},
        {"[Servidor] without Maquina", "[Servidor]\r\nOutra=x\r\n"},
        {"a file that opens but cannot be read", QByteArray()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Estacao e;
        e.ativa();
        arquivosVazios(e);
        if (c.ini.isNull())
            ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), e.pasta() + QStringLiteral("ZARVO.INI")));
        else
            e.escreveIni(c.ini);
        TdmMain dm;
        mensagens.clear();
        EXPECT_FALSE(dm.DataModuleCreate());
        EXPECT_TRUE(mensagens.isEmpty()) << str(mensagens.value(0).texto);
        EXPECT_EQ(dm.ibDbMain.databaseName(), "");
        EXPECT_FALSE(dm.ibDbMain.connected());
    }
}

TEST_F(Configuracao, AMissingRequiredFileShowsItsMessageAndStopsTheStart)
{
    const char *const arquivos[] = {"ZARVO.INI", "VOLK.GDB", "VOLKH.GDB", "CEP.GDB"};
    for (const char *falta : arquivos) {
        SCOPED_TRACE(falta);
        Estacao e;
        e.ativa();
        for (const char *nome : arquivos)
            if (qstrcmp(nome, falta) != 0)
                e.escreve(QLatin1String(nome), nome == QByteArray("ZARVO.INI") ? kServidorRecusa : QByteArray());
        TdmMain dm;
        mensagens.clear();
        EXPECT_FALSE(dm.ConectaBd());
        ASSERT_EQ(mensagens.size(), 1);
        EXPECT_EQ(mensagens[0].tipo, 3);
        const QString esperado =
            qstrcmp(falta, "ZARVO.INI") == 0
                ? QStringLiteral("ATENÇÃO : Arquivo de configuração \"ZARVO.INI\" não encontrado no diretório VOLK. "
                                 "Reinstale a versão.")
                : QStringLiteral("ATENÇÃO : Arquivo \"%1\" não encontrado no diretório VOLK. Reinstale a versão.")
                      .arg(QLatin1String(falta));
        EXPECT_EQ(mensagens[0].texto, esperado);
        EXPECT_EQ(dm.ibDbMain.databaseName(), "");
    }
    // A folder of that name is no file.
    Estacao e;
    e.ativa();
    e.escreveIni(kServidorRecusa);
    arquivosVazios(e);
    QFile::remove(e.pasta() + QStringLiteral("CEP.GDB"));
    ASSERT_TRUE(QDir().mkpath(e.pasta() + QStringLiteral("CEP.GDB")));
    mensagens.clear();
    EXPECT_FALSE(TdmConsultas::VerificaArquivosNecessarios());
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].texto.contains(QStringLiteral("\"CEP.GDB\"")));
}

TEST_F(Configuracao, StationSettersFollowTheirFlags)
{
    TdmMain dm;
    EXPECT_TRUE(dm.DefineProxy(QStringLiteral("SIM"), QStringLiteral("h"), QStringLiteral("3128"),
                               QStringLiteral("u"), QStringLiteral("s")));
    EXPECT_TRUE(dm.UsaProxy(QStringLiteral("x")));
    EXPECT_EQ(dm.RetornaProxySenha(), "s");
    EXPECT_TRUE(dm.DefineProxy(QStringLiteral("sim"), QStringLiteral("h"), QStringLiteral("3128"),
                               QStringLiteral("u"), QStringLiteral("s")));
    EXPECT_FALSE(dm.UsaProxy(QString()));
    EXPECT_EQ(dm.RetornaProxyEndereco(), "");
    EXPECT_TRUE(dm.UsaProxy(QStringLiteral("T")));
    EXPECT_FALSE(dm.UsaProxy(QStringLiteral("F")));
    EXPECT_FALSE(dm.ConexaoInternet(QString()));
    EXPECT_TRUE(dm.ConexaoInternet(QStringLiteral("T")));
    EXPECT_TRUE(dm.ConexaoInternet(QStringLiteral("t")));
    EXPECT_FALSE(dm.ConexaoInternet(QStringLiteral("F")));
}

TEST_F(Configuracao, BackupAndExportFoldersAreCreatedOrFallBackToTheDatabaseFolder)
{
    Estacao e;
    e.ativa();
    arquivosVazios(e);
    const QString backup = e.pasta() + QStringLiteral("novo/backup");
    // A folder below a plain file cannot be created.
    e.escreve(QStringLiteral("arquivo"), "x");
    const QString impossivel = e.pasta() + QStringLiteral("arquivo/exportacao");
    e.escreveIni(kServidorRecusa + "[PastaBD]\r\nPasta=/srv/zarvo\r\n[PastaBackup]\r\nPasta=" + backup.toLocal8Bit()
                 + "\r\n[PastaExportacao]\r\nPasta=" + impossivel.toLocal8Bit() + "\r\n");
    TdmMain dm;
    dm.ConectaBd();
    EXPECT_EQ(dm.RetornaPastaBackup(), backup + u'/');
    EXPECT_TRUE(QFileInfo(backup).isDir());
    EXPECT_EQ(dm.RetornaPastaExportacao(), "/srv/zarvo/");
}

// ---- the writer ---------------------------------------------------------

TEST(ZarvoIni, TheWriterKeepsTheFileAndChangesOnlyWhatItSets)
{
    testsupport::TempDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("ZARVO.INI"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("; esta\xe7\xe3o 3\r\n[Servidor]\r\nMaquina=SERV01\r\n\r\n[web]\r\nacesso=NAO\r\nOutra=1\r\n\r\n[Fim]\r\nx=y\r\n");
    }
    TZarvoIni ini;
    ASSERT_TRUE(ini.Carrega(arquivo));
    ini.DefineValor(QStringLiteral("Servidor"), QStringLiteral("Maquina"), QStringLiteral("localhost"));
    ini.DefineValor(QStringLiteral("Web"), QStringLiteral("Acesso"), QStringLiteral("SIM"));
    ini.DefineValor(QStringLiteral("Web"), QStringLiteral("Proxy"), QStringLiteral("NAO"));
    ini.DefineValor(QStringLiteral("PastaRelatorios"), QStringLiteral("Pasta"), QStringLiteral("/dados/relatórios"));
    // A line break would add a line of its own.
    ini.DefineValor(QStringLiteral("Fim"), QStringLiteral("x"), QStringLiteral("a\r\n[Servidor]\r\nMaquina=outra"));
    EXPECT_EQ(ini.Valor(QStringLiteral("Web"), QStringLiteral("Proxy")), "NAO");
    ASSERT_TRUE(ini.Grava(arquivo));
    EXPECT_FALSE(QFileInfo::exists(arquivo + QStringLiteral(".tmp")));

    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray esperado = "; esta\xe7\xe3o 3\r\n[Servidor]\r\nMaquina=localhost\r\n\r\n[web]\r\nAcesso=SIM\r\nOutra=1\r\n"
                                "Proxy=NAO\r\n\r\n[Fim]\r\nx=a  [Servidor]  Maquina=outra\r\n\r\n[PastaRelatorios]\r\n"
                                "Pasta=/dados/relat\xf3rios\r\n";
    EXPECT_EQ(f.readAll(), esperado);

    TZarvoIni lido;
    ASSERT_TRUE(lido.Carrega(arquivo));
    EXPECT_EQ(lido.Valor(QStringLiteral("Servidor"), QStringLiteral("Maquina")), "localhost");
    EXPECT_EQ(lido.Valor(QStringLiteral("PastaRelatorios"), QStringLiteral("Pasta")), QStringLiteral("/dados/relatórios"));
    EXPECT_TRUE(lido.TemValores(QStringLiteral("WEB")));
    EXPECT_FALSE(lido.TemValores(QStringLiteral("PastaBD")));
    EXPECT_FALSE(lido.Carrega(dir.filePath(QStringLiteral("falta.ini"))));
}

TEST(ZarvoIni, AFileThatCannotBeWrittenStaysAsItWas)
{
    testsupport::TempDir dir;
    TZarvoIni ini;
    ini.DefineValor(QStringLiteral("Servidor"), QStringLiteral("Maquina"), QStringLiteral("x"));
    EXPECT_FALSE(ini.Grava(dir.filePath(QStringLiteral("falta/ZARVO.INI"))));
    // Onto a folder of that name: written aside, the rename fails, nothing is left behind.
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("ZARVO.INI/sub"))));
    EXPECT_FALSE(ini.Grava(dir.filePath(QStringLiteral("ZARVO.INI"))));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("ZARVO.INI.tmp"))));
}
