// The connection of the three databases: the server station through the
// embedded engine, a client station through the Firebird server, a failing
// file, the database account, and the station's leftover rows.
#include "DmMainFixture.h"

#include "uDmConsultas.h"

#include "Folders.h"

#include <QDir>
#include <QFile>

using Conexao = DmMainTest;


TEST_F(Conexao, TheServerStationOpensTheFilesByPathAndMakesSureOfTheAccount)
{
    Estacao e;
    e.defineChave(QStringLiteral("0000AAAA"));
    e.ativa();
    e.copiaBases();
    // Leftovers of this station and of another one.
    const QString volk = e.pasta() + QStringLiteral("VOLK.GDB");
    executa(volk, QStringLiteral("insert into SemaforoFuncoes (CdFuncao, Usuario) values (3001000, '0000AAAA')"));
    executa(volk, QStringLiteral("insert into SemaforoFuncoes (CdFuncao, Usuario) values (3002000, '0000BBBB')"));
    executa(volk, QStringLiteral("insert into LogConsist (versao) values ('0000AAAA')"));
    executa(volk, QStringLiteral("insert into LogConsist (versao) values ('0000BBBB')"));

    // The folder written without its separator.
    QString pasta = e.pasta();
    pasta.chop(1);
    e.escreveIni("[Servidor]\r\nMaquina=localhost\r\n[PastaBD]\r\nPasta=" + pasta.toLocal8Bit() + "\r\n");
    TdmMain dm;
    ASSERT_TRUE(dm.DataModuleCreate()) << str(mensagens.value(0).texto);
    EXPECT_TRUE(mensagens.isEmpty());
    EXPECT_TRUE(dm.EhServidor());
    EXPECT_EQ(dm.ibDbMain.databaseName(), volk);
    EXPECT_EQ(dm.ibDbHistorico.databaseName(), e.pasta() + QStringLiteral("VOLKH.GDB"));
    EXPECT_EQ(dm.ibDbCep.databaseName(), e.pasta() + QStringLiteral("CEP.GDB"));
    EXPECT_TRUE(dm.ibDbMain.connected());
    EXPECT_TRUE(dm.ibDbHistorico.connected());
    EXPECT_TRUE(dm.ibDbCep.connected());
    EXPECT_FALSE(dm.ibDbTmp.connected());
    EXPECT_TRUE(dm.BaseVersaoAtual());

    // Only this station's rows went.
    EXPECT_EQ(valor(volk, QStringLiteral("select list(CdFuncao) from SemaforoFuncoes")), "3002000");
    EXPECT_EQ(valor(volk, QStringLiteral("select list(versao) from LogConsist")), "0000BBBB");

    // The account now exists in the local security database.
    db::Services svc;
    svc.setUser(QStringLiteral("SYSDBA"));
    EXPECT_TRUE(svc.listUsers().contains(QStringLiteral("PRAX")));
    EXPECT_TRUE(dm.CriaUsuarioBanco()); // found this time

    dm.DataModuleDestroy();
    EXPECT_FALSE(dm.ibDbMain.connected());
    EXPECT_FALSE(dm.ibDbCep.connected());
    EXPECT_FALSE(dm.ibDbHistorico.connected());
    // The error log knows nothing of it.
    EXPECT_EQ(e.log(), "");
}

TEST_F(Conexao, AClientStationConnectsThroughTheServerWithTheAccountOfTheInstallation)
{
    testsupport::FbServer &servidor = testsupport::FbServer::instance();
    // The account password is the installation's setting, not a built-in one.
    Estacao e;
    e.defineChave(QStringLiteral("0000CCCC"), "[BancoDados]\r\nSenhaConta=OutraSenha\r\n");
    e.ativa();
    ContaNoServidor(QStringLiteral("OutraSenha"));
    e.copiaBases(); // the station's own copies, never opened
    testsupport::TempDir bases;
    e.copiaBases(bases.path());
    e.escreveIni("[Servidor]\r\nMaquina=" + servidor.host().toLatin1() + "\r\n[PastaBD]\r\nPasta="
                 + bases.path().toLocal8Bit() + "\r\n");

    TdmMain dm;
    ASSERT_TRUE(dm.DataModuleCreate()) << str(mensagens.value(0).texto);
    EXPECT_FALSE(dm.EhServidor());
    EXPECT_EQ(dm.ibDbMain.databaseName(), servidor.host() + u':' + bases.path() + QStringLiteral("/VOLK.GDB"));
    EXPECT_EQ(dm.ibDbCep.databaseName(), servidor.host() + u':' + bases.path() + QStringLiteral("/CEP.GDB"));
    EXPECT_TRUE(dm.ibDbHistorico.connected());
    EXPECT_TRUE(dm.BaseVersaoAtual());
    EXPECT_EQ(dm.ibDbMain.user(), "prax");

    // The account with another password is refused: the message names the
    // file, and every file is still tried.
    dm.DesconectaBd();
    ContaNoServidor(QStringLiteral("Trocada"));
    mensagens.clear();
    EXPECT_FALSE(dm.ConectaBd());
    ASSERT_EQ(mensagens.size(), 3);
    EXPECT_TRUE(mensagens[0].texto.startsWith(QStringLiteral("Falha na conexão do arquivo ")
                                              + dm.ibDbMain.databaseName() + QStringLiteral(" - ")));
    // No password ever reaches a message or the log.
    for (const Mensagem &m : std::as_const(mensagens))
        EXPECT_FALSE(m.texto.contains(QStringLiteral("OutraSenha")));
    EXPECT_FALSE(e.log().contains(QStringLiteral("OutraSenha")));
}

TEST_F(Conexao, AFailingFileIsNamedTheOthersAreStillTriedAndTheStartEnds)
{
    Estacao e;
    e.ativa();
    e.copiaBases();
    // The database folder lacks the history database.
    testsupport::TempDir bases;
    e.copiaBases(bases.path());
    QFile::remove(bases.filePath(QStringLiteral("VOLKH.GDB")));
    e.escreveIni("[Servidor]\r\nMaquina=localhost\r\n[PastaBD]\r\nPasta=" + bases.path().toLocal8Bit() + "/\r\n");

    TdmMain dm;
    EXPECT_FALSE(dm.DataModuleCreate());
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens[0].tipo, 2);
    EXPECT_TRUE(mensagens[0].texto.startsWith(QStringLiteral("Falha na conexão do arquivo ") + bases.path()
                                              + QStringLiteral("/VOLKH.GDB - ")))
        << str(mensagens[0].texto);
    EXPECT_TRUE(dm.ibDbMain.connected());
    EXPECT_TRUE(dm.ibDbCep.connected());
    EXPECT_FALSE(dm.ibDbHistorico.connected());

    // With the history database not connected the history mode stays off:
    // the write goes to the registry database.
    dm.DefineUsuario(QStringLiteral("TESTE"));
    dm.DefineModoHistorico(true);
    QString usuario;
    ASSERT_TRUE(dm.IniciaTransacao(usuario));
    EXPECT_EQ(usuario, "TESTE");
    dm.qryUpdates.setSql(QStringLiteral("insert into PRAXGEST (cod_mun) values ('530010')"));
    dm.qryUpdates.exec();
    dm.FinalizaTransacao(true);
    EXPECT_EQ(conta(bases.filePath(QStringLiteral("VOLK.GDB")), QStringLiteral("PRAXGEST where cod_mun = '530010'")), 1);
}

TEST_F(Conexao, AReconnectionDuringTheRunKeepsTheLockOfTheRunningFunction)
{
    Estacao e;
    e.defineChave(QStringLiteral("0000DDDD"));
    std::unique_ptr<TdmMain> dm = conectaServidor(e);
    const QString volk = e.pasta() + QStringLiteral("VOLK.GDB");
    // A backup takes its lock, disconnects and connects again.
    ASSERT_TRUE(dm->BloqueiaFuncao(5001000, 1));
    executa(volk, QStringLiteral("insert into SemaforoFuncoes (CdFuncao, Usuario) values (3001000, '0000DDDD')"));
    executa(volk, QStringLiteral("insert into LogConsist (versao) values ('0000DDDD')"));
    dm->DesconectaBd();
    ASSERT_TRUE(dm->ConectaBd());
    // Its own lock stays; what no function of this run holds goes.
    EXPECT_EQ(valor(volk, QStringLiteral("select list(CdFuncao) from SemaforoFuncoes")), "5001000");
    EXPECT_EQ(conta(volk, QStringLiteral("LogConsist")), 0);
    ASSERT_TRUE(dm->BloqueiaFuncao(5001000, 3));
    EXPECT_TRUE(dm->SemaforoLivre());

    // Once released, a reconnection no longer keeps the code.
    executa(volk, QStringLiteral("insert into SemaforoFuncoes (CdFuncao, Usuario) values (5001000, '0000DDDD')"));
    dm->DesconectaBd();
    ASSERT_TRUE(dm->ConectaBd());
    EXPECT_TRUE(dm->SemaforoLivre());
}

TEST_F(Conexao, AReconnectionInHistoryModeClearsTheStationsRowsAndLeavesUsersLocksAndLoginWorking)
{
    Estacao e;
    e.defineChave(QStringLiteral("0000EEEE"));
    std::unique_ptr<TdmMain> dm = conectaServidor(e);
    const QString volk = e.pasta() + QStringLiteral("VOLK.GDB");
    const QString volkh = e.pasta() + QStringLiteral("VOLKH.GDB");
    dm->DefineUsuario(QStringLiteral("PRAX"));
    ASSERT_TRUE(dm->GravaUsuario(1, TUsuario{QStringLiteral("Maria"), QStringLiteral("segredo1"),
                                             QStringLiteral("N"), QString(), {QStringLiteral("7000100")}}));
    // The competence closing holds its lock, turns the history mode on and
    // makes its backup, which disconnects and connects again.
    ASSERT_TRUE(dm->BloqueiaFuncao(7000100, 1));
    executa(volk, QStringLiteral("insert into LogConsist (versao) values ('0000EEEE')"));
    dm->DefineModoHistorico(true);
    dm->DesconectaBd();
    ASSERT_TRUE(dm->ConectaBd()) << str(e.log());
    EXPECT_EQ(e.log(), "");
    EXPECT_EQ(conta(volk, QStringLiteral("LogConsist")), 0);
    EXPECT_EQ(valor(volk, QStringLiteral("select list(CdFuncao) from SemaforoFuncoes")), "7000100");
    EXPECT_FALSE(dm->ibtUpdates.active());
    EXPECT_FALSE(dm->ibtHistoricoUpd.active());

    // The closing goes on writing the history.
    QString usuario;
    ASSERT_TRUE(dm->IniciaTransacao(usuario));
    dm->qryUpdateH.setSql(QStringLiteral("insert into PRAXGEST (cod_mun) values ('530010')"));
    dm->qryUpdateH.exec();
    dm->FinalizaTransacao(true);
    EXPECT_EQ(conta(volkh, QStringLiteral("PRAXGEST where cod_mun = '530010'")), 1);
    EXPECT_EQ(conta(volk, QStringLiteral("PRAXGEST where cod_mun = '530010'")), 0);

    // Users, login and locks live in the registry whatever the mode.
    dm->CarregaListaUsuarios();
    QStringList lista;
    dm->ListaUsuarios(lista);
    EXPECT_EQ(lista, QStringList{"Maria"});
    EXPECT_TRUE(dm->ValidaUsuario(QStringLiteral("maria"), QStringLiteral("segredo1")));
    EXPECT_TRUE(dm->TemAcesso(7000100));
    TUsuario lido;
    lido.Nome = QStringLiteral("Maria");
    ASSERT_TRUE(dm->LeUsuario(lido));
    EXPECT_EQ(lido.Senha, "segredo1");
    ASSERT_TRUE(dm->GravaUsuario(1, TUsuario{QStringLiteral("Joao"), QStringLiteral("segredo2"),
                                             QStringLiteral("S"), QString(), {}}));
    EXPECT_EQ(conta(volk, QStringLiteral("usuarios")), 2);
    EXPECT_FALSE(dm->SemaforoLivre());
    ASSERT_TRUE(dm->BloqueiaFuncao(7000100, 3));
    EXPECT_TRUE(dm->SemaforoLivre());
    EXPECT_EQ(conta(volk, QStringLiteral("SemaforoFuncoes")), 0);
    EXPECT_EQ(e.log(), "");
    dm->DefineModoHistorico(false);
}

namespace {

// The security database of the configuration this test program runs on,
// moved aside for the life of the object: the security service cannot be
// reached, locally or through a server, while the files still open.
class SegurancaAusente {
public:
    SegurancaAusente()
        : m_arquivo(QFile::decodeName(qgetenv("FIREBIRD")) + QStringLiteral("/security3.fdb")),
          m_movido(QFile::rename(m_arquivo, m_arquivo + QStringLiteral(".aside")))
    {
    }
    ~SegurancaAusente()
    {
        if (m_movido)
            QFile::rename(m_arquivo + QStringLiteral(".aside"), m_arquivo);
    }
    bool movido() const { return m_movido; }
private:
    QString m_arquivo;
    bool m_movido;
};

} // namespace

TEST_F(Conexao, AnUnreachableSecurityServiceShowsAndLogsItsMessageAndTheStartGoesOn)
{
    Estacao e;
    e.defineChave(QStringLiteral("0000FFFF"));
    e.ativa();
    e.copiaBases();
    e.escreveIni("[Servidor]\r\nMaquina=localhost\r\n[PastaBD]\r\nPasta=" + e.pasta().toLocal8Bit() + "\r\n");
    const QString mensagem = QStringLiteral("Erro ao criar usuário para acesso aos bancos de dados");
    {
        SegurancaAusente ausente;
        ASSERT_TRUE(ausente.movido());
        TdmMain dm;
        // The server station opens its files by path: the start goes on.
        EXPECT_TRUE(dm.DataModuleCreate()) << str(e.log());
        ASSERT_EQ(mensagens.size(), 1);
        EXPECT_EQ(mensagens[0].tipo, 2);
        EXPECT_EQ(mensagens[0].texto, mensagem);
        EXPECT_TRUE(e.log().contains(QStringLiteral("uDmMain - CriaUsuarioBanco - 001 - ") + mensagem))
            << str(e.log());
        EXPECT_TRUE(dm.ibDbMain.connected());
        mensagens.clear();
        EXPECT_FALSE(dm.CriaUsuarioBanco());
        EXPECT_EQ(mensagens.size(), 1);
    }
    // Reached again, the account is found without a word.
    TdmMain dm;
    mensagens.clear();
    EXPECT_TRUE(dm.DataModuleCreate());
    EXPECT_TRUE(mensagens.isEmpty());
}

TEST_F(Conexao, TheStationsRowsThatCannotBeClearedAreLoggedAlsoWhenNoTransactionBegins)
{
    Estacao e;
    e.defineChave(QStringLiteral("0000ABCD"));
    std::unique_ptr<TdmMain> dm = conectaServidor(e);
    ASSERT_EQ(e.log(), "");
    dm->DesconectaBd();
    EXPECT_FALSE(dm->LimpaRegistrosEstacao());
    const QString log = e.log();
    const qsizetype i = log.indexOf(QStringLiteral("uDmMain 010 "));
    ASSERT_GE(i, 0) << str(log);
    // The entry carries why it could not begin.
    EXPECT_NE(log.mid(i + 12, 1).trimmed(), "") << str(log);
}
