// ZARVO.INI as the connection reads it, its writer, and the start that ends
// before any connection when the settings or the required files are wanting.
#include "DmMainFixture.h"

#include "uCriptografia.h"
#include "uDmConsultas.h"
#include "uZarvoIni.h"

#include "Cp1252.h"
#include "Folders.h"
#include "InstallSettings.h"
#include "uDlgPadrao.h"

#include <QFile>

#include <functional>

namespace {

// The required files exist; a client station never opens its own copies.
void arquivosVazios(const Estacao &e)
{
    // ZARVO.INI is not among them: each test writes the one it is about.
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
    // confere runs after the failed connection and gets the station's program folder, which is the
    // default for most folders.
    struct Caso {
        const char *nome;
        QByteArray ini;
        std::function<void(TdmMain &, const QString &programa)> confere;
    };
    // The file holds the password enciphered. The ç checks that a character outside ASCII survives
    // the way back.
    const QByteArray senhaCifrada = CriptografaTexto(QStringLiteral("s3nh@ç")).toLatin1();
    const QList<Caso> casos = {
        {"upper-case LOCALHOST is a client and loses the drive letter",
         "[Servidor]\r\nMaquina=LOCALHOST\r\n[PastaBD]\r\nPasta=C:\\ZARVO\r\n",
         [](TdmMain &dm, const QString &) {
             // Only the spelling differs from a local server, yet upper case makes the station a
             // client. For the connection "C:\ZARVO" loses its drive and becomes "/ZARVO/".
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
             // The getter returns the folder as written. The change to "/Dados/Volk/" is made only
             // in the database name.
             EXPECT_EQ(dm.RetornaPastaBD(), "D:\\Dados\\Volk\\");
             EXPECT_EQ(dm.ibDbMain.databaseName(), "127.0.0.1/1:/Dados/Volk/VOLK.GDB");
         }},
        {"Proxy NAO leaves the proxy values empty",
         kServidorRecusa + "[Web]\r\nAcesso=SIM\r\nProxy=NAO\r\nProxy_Endereco=p1\r\nProxy_Porta=8080\r\n"
                           "Proxy_Usuario=u\r\nProxy_Senha=" + senhaCifrada + "\r\n",
         [](TdmMain &dm, const QString &) {
             EXPECT_TRUE(dm.AcessoWebHabilitado());
             // An empty argument only asks for the setting. The proxy values are in the file but
             // must read as empty, so no caller can use them by mistake.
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
             // "sim" is not "SIM", so access stays off although the key is there.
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
             // The database folder is set to /srv/zarvo/ here, so these checks tell the two
             // possible defaults apart.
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
             // Whoever joins a file name to the transfer folder has to allow for the missing
             // separator.
             EXPECT_EQ(dm.RetornaPastaTransferencia(), "/dados/transf");
             EXPECT_EQ(dm.RetornaPastaRelatorios(), "/dados/rel/");
             EXPECT_EQ(dm.RetornaPastaBackupCompetencia(), "/dados/comp/");
         }},
        {"names of sections and keys ignore case; Windows-1252 text reads back",
         "[servidor]\r\nMAQUINA=127.0.0.1/1\r\n[PastaTransferencia]\r\npasta=/dados/transferência\r\n",
         [](TdmMain &dm, const QString &) {
             // The first 12 characters are exactly the server and its colon. The rest depends on
             // the station's temporary folder.
             EXPECT_EQ(dm.ibDbMain.databaseName().left(12), "127.0.0.1/1:");
             EXPECT_EQ(dm.RetornaPastaTransferencia(), QStringLiteral("/dados/transferência"));
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Estacao e;
        // The station must be active before the module is used, because ZARVO.INI is looked for in
        // the active program folder.
        e.ativa();
        arquivosVazios(e);
        // The file is Windows-1252 on disk.
        e.escreveIni(platform::toCp1252(QString::fromUtf8(c.ini)));
        TdmMain dm;
        // The list is shared by all cases, and the count below must cover this one alone.
        mensagens.clear();
        EXPECT_FALSE(dm.ConectaBd());
        c.confere(dm, e.pasta());
        // Every database was tried and reported by name.
        ASSERT_EQ(mensagens.size(), 3);
        // The messages follow the order of the attempts: main, history, then CEP. A failure of one
        // does not stop the next.
        EXPECT_TRUE(mensagens[0].texto.startsWith(QStringLiteral("Falha na conexão do arquivo ")
                                                  + dm.ibDbMain.databaseName() + QStringLiteral(" - ")));
        EXPECT_TRUE(mensagens[1].texto.contains(dm.ibDbHistorico.databaseName()));
        EXPECT_TRUE(mensagens[2].texto.contains(dm.ibDbCep.databaseName()));
    }
}

TEST_F(Configuracao, SettingsThatDoNotServeTheStartEndItWithAMessageNamingTheFile)
{
    struct Caso {
        const char *nome;
        QByteArray ini;     // null: the file is made unreadable
        const char *motivo; // what the message says of the file
    };
    // The line numbers in the messages count every line of the file, comments included: after ";
    // estação" and "[Servidor]", the faulty line is number 3. Most cases check the reason alone;
    // the file name is checked for all of them below.
    const QList<Caso> casos = {
        {"an empty file", "", "está vazio"},
        {"only blank lines and comments", "\r\n; nada\r\n   \r\n", "está vazio"},
        {"no [Servidor] section", "[PastaBD]\r\nPasta=/srv/zarvo/\r\n", "não informa o servidor"},
        {"an empty Maquina", "[Servidor]\r\nMaquina=\r\n", "não informa o servidor"},
        {"[Servidor] without Maquina", "[Servidor]\r\nOutra=x\r\n", "não informa o servidor"},
        {"a key before any section", "Maquina=localhost\r\n[PastaBD]\r\nPasta=/srv/zarvo/\r\n",
         "A linha 1 (\"Maquina=localhost\") está antes de qualquer seção."},
        {"a line without =", "; estação\r\n[Servidor]\r\nMaquina localhost\r\n",
         "A linha 3 (\"Maquina localhost\") não tem \"=\"."},
        {"a line without a key", "[Servidor]\r\n=localhost\r\n",
         "A linha 2 (\"=localhost\") não tem nome de chave antes do \"=\"."},
        {"a file that opens but cannot be read", QByteArray(), "Não foi possível ler"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Estacao e;
        e.ativa();
        arquivosVazios(e);
        const QString arquivo = e.pasta() + QStringLiteral("ZARVO.INI");
        // QByteArray("") is empty but not null, so the empty-file case is written as a real empty
        // file and only QByteArray() takes this branch. On Linux /proc/self/mem can be opened, but
        // reading it from offset 0 fails, which gives an error on reading rather than on opening.
        if (c.ini.isNull())
            ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), arquivo));
        else
            e.escreveIni(platform::toCp1252(QString::fromUtf8(c.ini)));
        TdmMain dm;
        mensagens.clear();
        EXPECT_FALSE(dm.DataModuleCreate());
        // Exactly one message: the start ends at the settings, without the three connection
        // failures that would follow.
        ASSERT_EQ(mensagens.size(), 1);
        EXPECT_EQ(mensagens[0].tipo, TfrmDlgPadrao::MsgAviso);
        EXPECT_TRUE(mensagens[0].texto.startsWith(QStringLiteral("ATENÇÃO : "))) << str(mensagens[0].texto);
        EXPECT_TRUE(mensagens[0].texto.contains(QLatin1Char('"') + arquivo + QLatin1Char('"')))
            << str(mensagens[0].texto);
        EXPECT_TRUE(mensagens[0].texto.contains(QString::fromUtf8(c.motivo))) << str(mensagens[0].texto);
        // No connection was attempted.
        EXPECT_EQ(dm.ibDbMain.databaseName(), "");
        EXPECT_FALSE(dm.ibDbMain.connected());
    }
}

TEST_F(Configuracao, AnEmptyFolderMeansTheDefaultAsAMissingKeyDoes)
{
    const char *const secoes[] = {"PastaBD", "PastaBackup", "PastaBackupCompetencia", "PastaExportacao",
                                  "PastaRelatorios", "PastaTransferencia"};
    // Nothing, only spaces, and a pair of quotes with nothing between them all count as empty.
    const char *const vazios[] = {"Pasta=", "Pasta=   ", "Pasta=\"\""};
    for (const char *secao : secoes) {
        for (const char *vazio : vazios) {
            SCOPED_TRACE(std::string(secao) + " " + vazio);
            Estacao e;
            e.ativa();
            arquivosVazios(e);
            // Only one section is present at a time and the other five are missing, so comparing
            // all six folders below checks that empty and missing give the same result.
            e.escreveIni(kServidorRecusa + '[' + secao + "]\r\n" + vazio + "\r\n");
            TdmMain dm;
            mensagens.clear();
            EXPECT_FALSE(dm.ConectaBd());
            const QString programa = e.pasta();
            for (const QString &pasta : {dm.RetornaPastaBD(), dm.RetornaPastaBackup(),
                                         dm.RetornaPastaBackupCompetencia(), dm.RetornaPastaExportacao(),
                                         dm.RetornaPastaRelatorios(), dm.RetornaPastaTransferencia()})
                EXPECT_EQ(pasta, programa);
            // The databases are looked for in the program folder, not at the root.
            EXPECT_EQ(dm.ibDbMain.databaseName(), "127.0.0.1/1:" + programa + "VOLK.GDB");
        }
    }
}

TEST_F(Configuracao, ByteOrderMarkAndLineEndsOfOtherEditorsReadTheSame)
{
    struct Caso {
        const char *nome;
        QByteArray bytes;
    };
    // The ê is what tells the encodings apart: one byte in Windows-1252, two in UTF-8.
    const QByteArray utf8 = QStringLiteral("[Servidor]\r\nMaquina=127.0.0.1/1\r\n[PastaTransferencia]\r\n"
                                           "Pasta=/dados/transferência\r\n")
                                .toUtf8();
    const QByteArray ansi = platform::toCp1252(QString::fromUtf8(utf8));
    QByteArray soCr = ansi, soLf = ansi, utf8Cr = utf8;
    soCr.replace("\r\n", "\r");
    soLf.replace("\r\n", "\n");
    utf8Cr.replace("\r\n", "\r");
    // The last case shows that the mark alone does not decide. A lone Windows-1252 ê followed by
    // "n" is not valid UTF-8, so the text must still be read as Windows-1252.
    const QList<Caso> casos = {
        {"Windows-1252 with CR LF", ansi},
        {"CR only", soCr},
        {"LF only", soLf},
        {"UTF-8 with its byte-order mark", "\xEF\xBB\xBF" + utf8},
        {"UTF-8 with its byte-order mark and CR only", "\xEF\xBB\xBF" + utf8Cr},
        {"a byte-order mark before Windows-1252 text", "\xEF\xBB\xBF" + ansi},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Estacao e;
        e.ativa();
        arquivosVazios(e);
        e.escreveIni(c.bytes);
        TdmMain dm;
        mensagens.clear();
        EXPECT_FALSE(dm.ConectaBd());
        EXPECT_EQ(dm.ibDbMain.databaseName().left(12), "127.0.0.1/1:");
        EXPECT_EQ(dm.RetornaPastaTransferencia(), QStringLiteral("/dados/transferência"));
        // Reached the connections: no settings message.
        EXPECT_EQ(mensagens.size(), 3);

        // Written back, the file is Windows-1252 with CR LF and no mark.
        TZarvoIni ini;
        // Loads the file of the active station, the same one the module has just read.
        ASSERT_TRUE(ini.Carrega(ArquivoZarvoIni()));
        ini.DefineValor(QStringLiteral("Web"), QStringLiteral("Acesso"), QStringLiteral("SIM"));
        ASSERT_TRUE(ini.Grava(ArquivoZarvoIni()));
        QFile f(ArquivoZarvoIni());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // All six inputs must end in the same bytes. The new section goes to the end, after a
        // blank line.
        EXPECT_EQ(f.readAll(), ansi + "\r\n[Web]\r\nAcesso=SIM\r\n");
    }
}

TEST_F(Configuracao, TheCipherSettingsOfTheInstallationAreCheckedBeforeTheConnection)
{
    // As in the test above, "" is an existing file with no lines of its own and a null array
    // stands for the unreadable one.
    struct Caso {
        const char *nome;
        QByteArray cifra; // the [Cifra] lines, Windows-1252; null: the file is unreadable
        const char *motivo; // empty: the settings serve
    };
    // Some literals are split because a hex escape takes every hex digit after it: "\xBF" followed
    // directly by "F" would be read as one longer escape. The phrase outside Windows-1252 has 12
    // characters, so its length is right and only the ł and ź can be refused.
    const QList<Caso> casos = {
        {"no [Cifra] section: the defaults", "", ""},
        {"empty values: the defaults", "FraseSenha=\r\nEtiquetaAssinatura=\r\n", ""},
        {"12 and 10 characters", "FraseSenha=Frase \xE7\xE3o 12\r\nEtiquetaAssinatura=ETIQUETA01\r\n", ""},
        {"a euro sign is a Windows-1252 character", "FraseSenha=Frase \x80 1234\r\n", ""},
        {"a pass phrase of 11", "FraseSenha=Frase secre\r\n", "[Cifra] FraseSenha deve ter 12 caracteres e tem 11."},
        {"a pass phrase of 13", "FraseSenha=Frase secret\xE1\r\n",
         "[Cifra] FraseSenha deve ter 12 caracteres e tem 13."},
        {"a tag of 9", "EtiquetaAssinatura=ETIQUETA0\r\n",
         "[Cifra] EtiquetaAssinatura deve ter 10 caracteres e tem 9."},
        {"a tag of 11", "EtiquetaAssinatura=ETIQUETA012\r\n",
         "[Cifra] EtiquetaAssinatura deve ter 10 caracteres e tem 11."},
        {"a pass phrase outside Windows-1252", "\xEF\xBB\xBF" "FraseSenha=Frase \xC5\x82\xC3\xB3" "d\xC5\xBA 1\r\n",
         "[Cifra] FraseSenha tem caracteres que o Windows-1252 não representa."},
        {"an unreadable file", QByteArray(), "Não foi possível ler o arquivo de configuração"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Estacao e;
        e.ativa();
        arquivosVazios(e);
        // ZARVO.INI itself is in order, so a single message can only come from the cipher
        // settings.
        e.escreveIni(kServidorRecusa);
        const QString arquivo = e.pasta() + QStringLiteral("INSTALACAO.INI");
        if (c.cifra.isNull()) {
            ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), arquivo));
        } else {
            // A byte-order mark stays the first thing of the file.
            const bool bom = c.cifra.startsWith("\xEF\xBB\xBF");
            // When the case starts with a mark, the mark is written first, then the section line,
            // then the rest of the case from its fourth byte on.
            e.escreve(QStringLiteral("INSTALACAO.INI"),
                      (bom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + "[Cifra]\r\n" + c.cifra.mid(bom ? 3 : 0));
        }
        // The installation settings were last read for another station, so they are read again now
        // that this one's file exists.
        platform::reloadInstallSettings();
        TdmMain dm;
        mensagens.clear();
        EXPECT_FALSE(dm.DataModuleCreate());
        // Settings that serve still end in a false result, because the server refuses. The three
        // connection messages show that the check was passed.
        if (*c.motivo == '\0') {
            EXPECT_EQ(ProblemaInstalacao(), "");
            // On to the three connections.
            EXPECT_EQ(mensagens.size(), 3);
            continue;
        }
        // One message and no database name: the refusal comes before ConectaBd gets to the
        // connections.
        ASSERT_EQ(mensagens.size(), 1);
        EXPECT_EQ(mensagens[0].tipo, TfrmDlgPadrao::MsgAviso);
        EXPECT_TRUE(mensagens[0].texto.contains(QLatin1Char('"') + arquivo + QLatin1Char('"')))
            << str(mensagens[0].texto);
        EXPECT_TRUE(mensagens[0].texto.contains(QString::fromUtf8(c.motivo))) << str(mensagens[0].texto);
        // Stopped before anything was connected.
        EXPECT_EQ(dm.ibDbMain.databaseName(), "");
    }
    // Leaves the process without the settings of the last case, which later tests would otherwise
    // start with.
    platform::reloadInstallSettings();
}

TEST_F(Configuracao, AMissingRequiredFileShowsItsMessageAndStopsTheStart)
{
    const char *const arquivos[] = {"ZARVO.INI", "VOLK.GDB", "VOLKH.GDB", "CEP.GDB"};
    for (const char *falta : arquivos) {
        SCOPED_TRACE(falta);
        Estacao e;
        e.ativa();
        // The names are compared by content, as == on two char pointers would compare addresses.
        // All files but the one under test are written, so just one can be reported.
        for (const char *nome : arquivos)
            if (qstrcmp(nome, falta) != 0)
                e.escreve(QLatin1String(nome), nome == QByteArray("ZARVO.INI") ? kServidorRecusa : QByteArray());
        TdmMain dm;
        mensagens.clear();
        EXPECT_FALSE(dm.ConectaBd());
        // The check stops the start with one message, without the connection failures.
        ASSERT_EQ(mensagens.size(), 1);
        EXPECT_EQ(mensagens[0].tipo, 3);
        // ZARVO.INI has a wording of its own; the three databases share the other.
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
    // The plain file has to go first, because mkpath cannot create a folder where a file of that
    // name stands.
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
    // A text other than T or F, like an empty one, changes nothing and returns the current
    // setting.
    EXPECT_TRUE(dm.UsaProxy(QStringLiteral("x")));
    EXPECT_EQ(dm.RetornaProxySenha(), "s");
    // DefineProxy returns true here as well: its result does not say whether the proxy is on. With
    // anything but the exact "SIM" the proxy is off and its values are emptied.
    EXPECT_TRUE(dm.DefineProxy(QStringLiteral("sim"), QStringLiteral("h"), QStringLiteral("3128"),
                               QStringLiteral("u"), QStringLiteral("s")));
    EXPECT_FALSE(dm.UsaProxy(QString()));
    EXPECT_EQ(dm.RetornaProxyEndereco(), "");
    // T gives true although the last DefineProxy turned the proxy off.
    EXPECT_TRUE(dm.UsaProxy(QStringLiteral("T")));
    EXPECT_FALSE(dm.UsaProxy(QStringLiteral("F")));
    EXPECT_FALSE(dm.ConexaoInternet(QString()));
    EXPECT_TRUE(dm.ConexaoInternet(QStringLiteral("T")));
    // Lower case is accepted here, unlike the SIM of DefineProxy.
    EXPECT_TRUE(dm.ConexaoInternet(QStringLiteral("t")));
    EXPECT_FALSE(dm.ConexaoInternet(QStringLiteral("F")));
}

TEST_F(Configuracao, BackupAndExportFoldersAreCreatedOrFallBackToTheDatabaseFolder)
{
    Estacao e;
    e.ativa();
    arquivosVazios(e);
    // Two levels are missing, so the folders between have to be created too.
    const QString backup = e.pasta() + QStringLiteral("novo/backup");
    // A folder below a plain file cannot be created.
    e.escreve(QStringLiteral("arquivo"), "x");
    // The parent is the plain file written above, so creating the folder fails whatever the user's
    // rights are.
    const QString impossivel = e.pasta() + QStringLiteral("arquivo/exportacao");
    e.escreveIni(kServidorRecusa + "[PastaBD]\r\nPasta=/srv/zarvo\r\n[PastaBackup]\r\nPasta=" + backup.toLocal8Bit()
                 + "\r\n[PastaExportacao]\r\nPasta=" + impossivel.toLocal8Bit() + "\r\n");
    TdmMain dm;
    // The result is not checked, since the server refuses; the folders are settled all the same.
    dm.ConectaBd();
    EXPECT_EQ(dm.RetornaPastaBackup(), backup + u'/');
    EXPECT_TRUE(QFileInfo(backup).isDir());
    // A folder that is set but cannot be created falls back to the database folder, with its
    // separator added. A missing key, by contrast, gives the program folder.
    EXPECT_EQ(dm.RetornaPastaExportacao(), "/srv/zarvo/");
}

// ---- the writer ---------------------------------------------------------

TEST(ZarvoIni, TheWriterKeepsTheFileAndChangesOnlyWhatItSets)
{
    testsupport::TempDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("ZARVO.INI"));
    {
        // The inner block closes the file, so its bytes are on disk before it is loaded.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("; esta\xe7\xe3o 3\r\n[Servidor]\r\nMaquina=SERV01\r\n\r\n[web]\r\nacesso=NAO\r\nOutra=1\r\n\r\n[Fim]\r\nx=y\r\n");
    }
    TZarvoIni ini;
    ASSERT_TRUE(ini.Carrega(arquivo));
    ini.DefineValor(QStringLiteral("Servidor"), QStringLiteral("Maquina"), QStringLiteral("localhost"));
    // Finds [web] and acesso without regard to case. The section line keeps its spelling, while
    // the key line is rewritten as "Acesso=SIM".
    ini.DefineValor(QStringLiteral("Web"), QStringLiteral("Acesso"), QStringLiteral("SIM"));
    // A new key goes after the last key of its section, before the blank line that separates it
    // from [Fim].
    ini.DefineValor(QStringLiteral("Web"), QStringLiteral("Proxy"), QStringLiteral("NAO"));
    // The section does not exist yet, so it is added at the end of the file.
    ini.DefineValor(QStringLiteral("PastaRelatorios"), QStringLiteral("Pasta"), QStringLiteral("/dados/relatórios"));
    // A line break would add a line of its own.
    ini.DefineValor(QStringLiteral("Fim"), QStringLiteral("x"), QStringLiteral("a\r\n[Servidor]\r\nMaquina=outra"));
    EXPECT_EQ(ini.Valor(QStringLiteral("Web"), QStringLiteral("Proxy")), "NAO");
    ASSERT_TRUE(ini.Grava(arquivo));
    // The file is written under this name first and then renamed, so a successful save leaves no
    // copy.
    EXPECT_FALSE(QFileInfo::exists(arquivo + QStringLiteral(".tmp")));

    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray esperado = "; esta\xe7\xe3o 3\r\n[Servidor]\r\nMaquina=localhost\r\n\r\n[web]\r\nAcesso=SIM\r\nOutra=1\r\n"
                                "Proxy=NAO\r\n\r\n[Fim]\r\nx=a  [Servidor]  Maquina=outra\r\n\r\n[PastaRelatorios]\r\n"
                                "Pasta=/dados/relat\xf3rios\r\n";
    EXPECT_EQ(f.readAll(), esperado);

    // A fresh object shows that the values come from the file and not from memory.
    TZarvoIni lido;
    ASSERT_TRUE(lido.Carrega(arquivo));
    EXPECT_EQ(lido.Valor(QStringLiteral("Servidor"), QStringLiteral("Maquina")), "localhost");
    EXPECT_EQ(lido.Valor(QStringLiteral("PastaRelatorios"), QStringLiteral("Pasta")), QStringLiteral("/dados/relatórios"));
    EXPECT_TRUE(lido.TemValores(QStringLiteral("WEB")));
    // The section was never in the file, and asking for it is no error.
    EXPECT_FALSE(lido.TemValores(QStringLiteral("PastaBD")));
    EXPECT_FALSE(lido.Carrega(dir.filePath(QStringLiteral("falta.ini"))));
}

TEST(ZarvoIni, AFileThatCannotBeWrittenStaysAsItWas)
{
    testsupport::TempDir dir;
    TZarvoIni ini;
    // Nothing was loaded: a new file can be built from an empty object.
    ini.DefineValor(QStringLiteral("Servidor"), QStringLiteral("Maquina"), QStringLiteral("x"));
    EXPECT_FALSE(ini.Grava(dir.filePath(QStringLiteral("falta/ZARVO.INI"))));
    // Onto a folder of that name: written aside, the rename fails, nothing is left behind.
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("ZARVO.INI/sub"))));
    // The error text is optional; the call above does without it.
    QString erro;
    EXPECT_FALSE(ini.Grava(dir.filePath(QStringLiteral("ZARVO.INI")), &erro));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("ZARVO.INI.tmp"))));
    EXPECT_TRUE(erro.startsWith(QStringLiteral("ATENÇÃO : Não foi possível gravar o arquivo de configuração \"")
                                + dir.filePath(QStringLiteral("ZARVO.INI")) + QStringLiteral("\" (")))
        << str(erro);
}

// The owner's, group's and others' bits (without Qt's view of this user).
QFileDevice::Permissions PermissoesDoArquivo(const QString &arquivo)
{
    // QFile::permissions also reports what the current user may do. A file set to read-only for
    // owner, group and others comes back with ReadUser too, so a plain comparison with the value
    // that was set would fail.
    return QFile::permissions(arquivo) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

TEST(ZarvoIni, AReadOnlyFileIsNotReplacedBehindTheUsersBack)
{
    testsupport::TempDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("ZARVO.INI"));
    const QByteArray antes = "[Servidor]\r\nMaquina=SERV01\r\n";
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(antes);
    }
    const QFileDevice::Permissions soLeitura = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // Only the file is read-only, not its folder. A rename needs rights on the folder alone, so it
    // would replace the file anyway; Grava has to check the file itself.
    ASSERT_TRUE(QFile::setPermissions(arquivo, soLeitura));
    TZarvoIni ini;
    ASSERT_TRUE(ini.Carrega(arquivo));
    ini.DefineValor(QStringLiteral("Servidor"), QStringLiteral("Maquina"), QStringLiteral("localhost"));
    QString erro;
    EXPECT_FALSE(ini.Grava(arquivo, &erro));
    EXPECT_EQ(erro, QStringLiteral("ATENÇÃO : O arquivo de configuração \"") + arquivo
                        + QStringLiteral("\" é somente leitura e não foi alterado."));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
    f.close();
    EXPECT_EQ(PermissoesDoArquivo(arquivo), soLeitura);
    EXPECT_FALSE(QFileInfo::exists(arquivo + QStringLiteral(".tmp")));

    // Writable again, it is written and keeps the user's permissions.
    const QFileDevice::Permissions doDono = soLeitura | QFileDevice::WriteOwner;
    ASSERT_TRUE(QFile::setPermissions(arquivo, doDono));
    // The refused save has not lost the change, so the same object is saved again without loading.
    EXPECT_TRUE(ini.Grava(arquivo, &erro));
    // The text from the refusal above must be cleared by a successful save.
    EXPECT_EQ(erro, "");
    // The renamed file is a new one with permissions of its own, so those of the old file have to
    // be carried over.
    EXPECT_EQ(PermissoesDoArquivo(arquivo), doDono);
}
