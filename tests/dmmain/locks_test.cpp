// Function locks between two client stations of one installation, both
// connected through the Firebird server to the same databases.
#include "DmMainFixture.h"

#include "Folders.h"

#include <QDate>

class Bloqueio : public DmMainTest {
protected:
    void SetUp() override
    {
        DmMainTest::SetUp();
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

TEST_F(Bloqueio, ALockTakenOnOneStationIsSeenOnAnotherUntilReleased)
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

    // Taking the same code replaces the row; releasing removes it whoever holds it.
    ASSERT_TRUE(b->BloqueiaFuncao(3001000, 1));
    EXPECT_EQ(valor(volk, QStringLiteral("select list(Usuario) from SemaforoFuncoes")), "0000000B");
    estacaoA.ativa();
    ASSERT_TRUE(a->BloqueiaFuncao(3001000, 3));
    estacaoB.ativa();
    EXPECT_TRUE(b->SemaforoLivre());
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
