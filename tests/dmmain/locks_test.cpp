// Function locks between stations of one installation: client stations
// connected through the Firebird server to the same databases, each in this
// process or in a process of its own, and two attachments of the embedded
// engine on the server station.
#include "DmMainFixture.h"

#include "Folders.h"
#include "InstallSettings.h"

#include "uDlgPadrao.h"

#include <QCoreApplication>
#include <QDate>
#include <QProcess>

#include <chrono>
#include <iostream>
#include <latch>
#include <sstream>
#include <string>
#include <thread>

int EstacaoDeBloqueio(const QString &pasta)
{
    TfrmDlgPadrao::DefineManipuladorMensagem([](int, const QString &texto) {
        std::cerr << "estacao: " << texto.toStdString() << std::endl;
        return mrOk;
    });
    platform::setProgramDir(pasta);
    platform::reloadInstallSettings();
    TdmMain dm;
    if (!dm.DataModuleCreate()) {
        std::cout << "falhou" << std::endl;
        return 1;
    }
    std::cout << "pronta" << std::endl;
    std::string linha;
    while (std::getline(std::cin, linha)) {
        std::istringstream entrada(linha);
        std::string ordem;
        int funcao = 0;
        entrada >> ordem >> funcao;
        const bool ok = dm.BloqueiaFuncao(funcao, ordem == "toma" ? 1 : 3);
        std::cout << (ok ? "1" : "0") << std::endl;
    }
    dm.DataModuleDestroy();
    return 0;
}

// The lock tests' own tools.
class Semaforo : public DmMainTest {
protected:
    // Every row written to SemaforoFuncoes takes a quarter of a second more:
    // two takes started at the same moment are then surely running together.
    static void Retarda(const QString &nomeBase)
    {
        executa(nomeBase, QStringLiteral("create trigger SemaforoLento for SemaforoFuncoes "
                                         "after insert or update or delete as "
                                         "declare variable fim timestamp; "
                                         "begin "
                                         "  fim = dateadd(250 millisecond to cast('now' as timestamp)); "
                                         "  while (cast('now' as timestamp) < fim) do fim = fim; "
                                         "end"));
    }

    // The lock rows as "code:station", in code order.
    static QString Linhas(const QString &nomeBase)
    {
        return valor(nomeBase, QStringLiteral("select list(x) from (select CdFuncao || ':' || Usuario as x "
                                              "from SemaforoFuncoes order by CdFuncao)"));
    }
};

class Bloqueio : public Semaforo {
protected:
    void SetUp() override
    {
        Semaforo::SetUp();
        ContaNoServidor(SenhaContaBanco());
        servidor = testsupport::FbServer::instance().host();
        estacaoA.copiaBases(bases.path());
        for (auto [e, chave] : {std::pair{&estacaoA, "0000000A"}, std::pair{&estacaoB, "0000000B"}}) {
            e->defineChave(QString::fromLatin1(chave));
            e->copiaBases();
            e->escreveIni("[Servidor]\r\nMaquina=" + servidor.toLatin1() + "\r\n[PastaBD]\r\nPasta="
                          + bases.path().toLocal8Bit() + "\r\n");
        }
        volk = servidor + u':' + bases.path() + QStringLiteral("/VOLK.GDB");
    }
    // The module of a station started on it (its program folder active).
    std::unique_ptr<TdmMain> inicia(const Estacao &e)
    {
        e.ativa();
        auto dm = std::make_unique<TdmMain>();
        EXPECT_TRUE(dm->DataModuleCreate()) << str(mensagens.value(0).texto);
        return dm;
    }

    testsupport::TempDir bases;
    Estacao estacaoA, estacaoB;
    QString servidor, volk;
};

TEST_F(Bloqueio, ALockHeldAnywhereRefusesEveryTakeAndOnlyItsStationReleasesIt)
{
    std::unique_ptr<TdmMain> a = inicia(estacaoA);
    std::unique_ptr<TdmMain> b = inicia(estacaoB);
    EXPECT_TRUE(b->SemaforoLivre());

    estacaoA.ativa();
    ASSERT_TRUE(a->BloqueiaFuncao(3001000, 1));
    EXPECT_EQ(valor(volk, QStringLiteral("select Usuario from SemaforoFuncoes where CdFuncao = 3001000")), "0000000A");
    EXPECT_EQ(valor(volk, QStringLiteral("select DtBloqueio from SemaforoFuncoes")),
              valor(volk, QStringLiteral("select current_date from rdb$database")));
    // Any lock at all makes the base busy, for every function.
    estacaoB.ativa();
    EXPECT_FALSE(b->SemaforoLivre());
    EXPECT_FALSE(a->SemaforoLivre());

    // A take while a lock exists is refused, for the same code or another,
    // on the other station or on the holder's own; the lock stays as it was.
    EXPECT_FALSE(b->BloqueiaFuncao(3001000, 1));
    EXPECT_FALSE(b->BloqueiaFuncao(4001000, 1));
    estacaoA.ativa();
    EXPECT_FALSE(a->BloqueiaFuncao(4001000, 1));
    EXPECT_EQ(valor(volk, QStringLiteral("select list(CdFuncao || ':' || Usuario) from SemaforoFuncoes")),
              "3001000:0000000A");

    // A release removes this station's row of the code only.
    estacaoB.ativa();
    ASSERT_TRUE(b->BloqueiaFuncao(3001000, 3));
    EXPECT_EQ(valor(volk, QStringLiteral("select list(Usuario) from SemaforoFuncoes")), "0000000A");
    estacaoA.ativa();
    ASSERT_TRUE(a->BloqueiaFuncao(4001000, 3));
    EXPECT_FALSE(a->SemaforoLivre());
    ASSERT_TRUE(a->BloqueiaFuncao(3001000, 3));
    estacaoB.ativa();
    EXPECT_TRUE(b->SemaforoLivre());

    // Once free, the other station takes it.
    ASSERT_TRUE(b->BloqueiaFuncao(3001000, 1));
    EXPECT_EQ(valor(volk, QStringLiteral("select list(CdFuncao || ':' || Usuario) from SemaforoFuncoes")),
              "3001000:0000000B");
}

TEST_F(Bloqueio, TheLockOfAStationThatStoppedIsFreedAtItsNextStart)
{
    std::unique_ptr<TdmMain> a = inicia(estacaoA);
    std::unique_ptr<TdmMain> b = inicia(estacaoB);
    estacaoA.ativa();
    ASSERT_TRUE(a->BloqueiaFuncao(3001000, 1));
    executa(volk, QStringLiteral("insert into LogConsist (versao) values ('0000000A')"));
    executa(volk, QStringLiteral("insert into LogConsist (versao) values ('0000000B')"));
    // Station A stops without releasing.
    a->DataModuleDestroy();
    a.reset();

    estacaoB.ativa();
    EXPECT_FALSE(b->SemaforoLivre());
    // Its next start clears what it left, and only that.
    a = inicia(estacaoA);
    estacaoB.ativa();
    EXPECT_TRUE(b->SemaforoLivre());
    EXPECT_EQ(valor(volk, QStringLiteral("select list(versao) from LogConsist")), "0000000B");
}

TEST_F(Bloqueio, TwoStationsTakingAtTheSameMomentOnlyOneGetsTheLock)
{
    Retarda(volk);
    // Two stations, each a program of its own connected through the server.
    OutraEstacao a(estacaoA), b(estacaoB);
    ASSERT_EQ(a.resposta(), "pronta");
    ASSERT_EQ(b.resposta(), "pronta");
    // Two exclusive functions, the second one asked for at once or while
    // the first take is still running; then the same one on both.
    const struct {
        int fa, fb, atraso; // milliseconds between the two
    } casos[] = {{3001000, 4001000, 0}, {3001000, 4001000, 300}, {3001000, 4001000, 600}, {3001000, 3001000, 0}};
    for (const auto [fa, fb, atraso] : casos) {
        SCOPED_TRACE(std::to_string(fa) + " / " + std::to_string(fb) + " after " + std::to_string(atraso) + " ms");
        a.ordena("toma", fa);
        std::this_thread::sleep_for(std::chrono::milliseconds(atraso));
        b.ordena("toma", fb);
        const QString ra = a.resposta(), rb = b.resposta();
        ASSERT_TRUE((ra == "1" && rb == "0") || (ra == "0" && rb == "1")) << str(ra) << " " << str(rb);
        const bool ganhouA = ra == "1";
        EXPECT_EQ(Linhas(volk), ganhouA ? QStringLiteral("%1:0000000A").arg(fa) : QStringLiteral("%1:0000000B").arg(fb));
        // The refused station's release leaves the winner's lock.
        OutraEstacao &ganhou = ganhouA ? a : b, &perdeu = ganhouA ? b : a;
        const int funcao = ganhouA ? fa : fb;
        perdeu.ordena("solta", funcao);
        EXPECT_EQ(perdeu.resposta(), "1");
        EXPECT_NE(Linhas(volk), "");
        ganhou.ordena("solta", funcao);
        EXPECT_EQ(ganhou.resposta(), "1");
        EXPECT_EQ(Linhas(volk), "");
    }
}

// Two attachments of the embedded engine to one database: two modules of
// the server station, taking in two threads at the same moment.
TEST_F(Semaforo, TwoTakesAtTheSameMomentOnOneEmbeddedDatabaseGiveOneLock)
{
    Estacao e;
    e.defineChave(QStringLiteral("0000000E"));
    std::unique_ptr<TdmMain> um = conectaServidor(e);
    auto outro = std::make_unique<TdmMain>();
    ASSERT_TRUE(outro->DataModuleCreate());
    const QString volk = e.pasta() + QStringLiteral("VOLK.GDB");
    Retarda(volk);
    for (auto [f1, f2] : {std::pair{3001000, 4001000}, std::pair{5001000, 5001000}}) {
        SCOPED_TRACE(std::to_string(f1) + " / " + std::to_string(f2));
        bool r1 = false, r2 = false;
        std::latch largada(2);
        std::thread t1([&] {
            largada.arrive_and_wait();
            r1 = um->BloqueiaFuncao(f1, 1);
        });
        std::thread t2([&] {
            largada.arrive_and_wait();
            r2 = outro->BloqueiaFuncao(f2, 1);
        });
        t1.join();
        t2.join();
        ASSERT_NE(r1, r2);
        EXPECT_EQ(Linhas(volk), QStringLiteral("%1:0000000E").arg(r1 ? f1 : f2));
        ASSERT_TRUE((r1 ? um : outro)->BloqueiaFuncao(r1 ? f1 : f2, 3));
        EXPECT_TRUE(um->SemaforoLivre());
    }
}
