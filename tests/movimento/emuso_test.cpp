// The in-use mark of an establishment, driven through the routine the query
// module is handed, as its loader reaches it.
#include "MovimentoFixture.h"

class EmUsoTest : public MovimentoTest {
protected:
    void SetUp() override
    {
        MovimentoTest::SetUp();
        // One establishment under two managing municipalities, one of
        // another number, and one without a number.
        estabelecimento(QStringLiteral("3550302077485"), QStringLiteral("2077485"), QStringLiteral("355030"));
        estabelecimento(QStringLiteral("3304552077485"), QStringLiteral("2077485"), QStringLiteral("330455"));
        estabelecimento(QStringLiteral("3550301234567"), QStringLiteral("1234567"), QStringLiteral("355030"));
        estabelecimento(QStringLiteral("SP1A2B3C4D000000000000000000001"), QStringLiteral(""),
                        QStringLiteral("355030"));
    }
    // The marks as another station sees them, in key order.
    QStringList Marcas()
    {
        return linhas(QStringLiteral("select coalesce(NmUsuarioEmUso, '<livre>') from lprax004 order by unidade_id"));
    }
    bool Marca(const QString &volk, QString &usuarioEmUso, bool libera = false)
    {
        return cons->MarcaUsuarioEmUso(volk, libera, usuarioEmUso);
    }
    const QString livre = QStringLiteral("<livre>");
};

TEST_F(EmUsoTest, AFreeEstablishmentIsMarkedUnderEveryRowOfItsNumberAndReleased)
{
    conecta();
    QString dono = QStringLiteral("?");
    ASSERT_TRUE(Marca(QStringLiteral("2077485"), dono));
    EXPECT_TRUE(dono.isEmpty());
    EXPECT_EQ(Marcas(), QStringList({QStringLiteral("ANA"), livre, QStringLiteral("ANA"), livre}));
    // Marking again what this user holds succeeds.
    ASSERT_TRUE(Marca(QStringLiteral("2077485"), dono));
    ASSERT_TRUE(Marca(QStringLiteral("2077485"), dono, true));
    EXPECT_EQ(Marcas(), QStringList({livre, livre, livre, livre}));
    EXPECT_FALSE(dm->ibtUpdates.active());
}

TEST_F(EmUsoTest, AHeldEstablishmentGivesTheHoldersNameAndNothingIsWritten)
{
    // Held under one of its two rows: the other is not marked either.
    executa(QStringLiteral("update lprax004 set NmUsuarioEmUso = 'BETO' where unidade_id = '3304552077485'"));
    conecta();
    QString dono;
    EXPECT_FALSE(Marca(QStringLiteral("2077485"), dono));
    EXPECT_EQ(dono, QStringLiteral("BETO"));
    EXPECT_EQ(Marcas(), QStringList({QStringLiteral("BETO"), livre, livre, livre}));
    EXPECT_FALSE(dm->ibtUpdates.active());
}

TEST_F(EmUsoTest, ReleasingLeavesAMarkAnotherUserHolds)
{
    // Another user holds the establishment for change; this one only looked
    // at it, and its editor releases the mark on the next operation.
    executa(QStringLiteral("update lprax004 set NmUsuarioEmUso = 'BETO' where volk = '2077485'"));
    conecta();
    QString dono;
    ASSERT_TRUE(Marca(QStringLiteral("2077485"), dono, true));
    EXPECT_EQ(Marcas(), QStringList({QStringLiteral("BETO"), livre, QStringLiteral("BETO"), livre}));
    EXPECT_FALSE(dm->ibtUpdates.active());
}

TEST_F(EmUsoTest, AnotherStationMarkingBetweenTheReadAndTheMarkKeepsItsMark)
{
    conecta();
    // This station reads the mark as the loader does: free.
    dm->ReiniciaConsulta(true);
    dm->qryConsulta.setSql(QStringLiteral("select NmUsuarioEmUso from lprax004 where unidade_id = '3550301234567'"));
    dm->qryConsulta.open();
    ASSERT_TRUE(dm->qryConsulta.isNull(0));
    dm->qryConsulta.close();
    dm->ReiniciaConsulta(false);
    // Meanwhile another station takes it.
    executa(QStringLiteral("update lprax004 set NmUsuarioEmUso = 'BETO' where volk = '1234567'"));

    QString dono;
    EXPECT_FALSE(Marca(QStringLiteral("1234567"), dono));
    EXPECT_EQ(dono, QStringLiteral("BETO"));
    EXPECT_EQ(valor(QStringLiteral("select NmUsuarioEmUso from lprax004 where volk = '1234567'")),
              QStringLiteral("BETO"));
}

TEST_F(EmUsoTest, AMarkAnotherStationHasNotCommittedYetFailsTheMark)
{
    conecta();
    db::Database outra;
    outra.setDatabaseName(pasta() + QStringLiteral("VOLK.GDB"));
    outra.setUser(QString::fromLatin1(kContaBanco));
    outra.setPassword(SenhaContaBanco());
    outra.open();
    db::Transaction tr(&outra);
    tr.start();
    db::Query q(&outra, &tr);
    q.setSql(QStringLiteral("update lprax004 set NmUsuarioEmUso = 'BETO' where volk = '1234567'"));
    q.exec();

    QString dono;
    EXPECT_FALSE(Marca(QStringLiteral("1234567"), dono));
    EXPECT_TRUE(dono.isEmpty());
    EXPECT_TRUE(log().contains(QStringLiteral("uDmMov 00313 ")));
    tr.commit();
    EXPECT_EQ(valor(QStringLiteral("select NmUsuarioEmUso from lprax004 where volk = '1234567'")),
              QStringLiteral("BETO"));
}

TEST_F(EmUsoTest, NobodyLoggedInMarksNothingAndTheFailureIsLogged)
{
    conecta(QString());
    QString dono;
    EXPECT_FALSE(Marca(QStringLiteral("2077485"), dono));
    EXPECT_TRUE(dono.isEmpty());
    EXPECT_TRUE(log().contains(QStringLiteral("uDmMov 00313 ")));
    EXPECT_EQ(Marcas(), QStringList({livre, livre, livre, livre}));
    EXPECT_FALSE(dm->ibtUpdates.active());
}

TEST_F(EmUsoTest, WithoutARegistryNumberNothingIsMarked)
{
    conecta();
    QString dono;
    for (const char *volk : {"", "   "}) {
        EXPECT_TRUE(Marca(QLatin1String(volk), dono)) << '"' << volk << '"';
        EXPECT_EQ(Marcas(), QStringList({livre, livre, livre, livre}));
    }
}

// Two stations through the server: the mark one of them holds is refused
// to the other, which is told who holds it.
class EmUsoServidorTest : public MovimentoTest {};

TEST_F(EmUsoServidorTest, TwoClientStationsCannotHoldTheSameMark)
{
    conecta(QString::fromLatin1(kUsuario), true);
    ASSERT_TRUE(dm->ibDbMain.databaseName().startsWith(QStringLiteral("127.0.0.1")));
    estabelecimento(QStringLiteral("3550301234567"), QStringLiteral("1234567"), QStringLiteral("355030"));
    // The other station takes the mark first, through the server too.
    executa(QStringLiteral("update lprax004 set NmUsuarioEmUso = 'BETO' where volk = '1234567'"));
    QString dono;
    EXPECT_FALSE(cons->MarcaUsuarioEmUso(QStringLiteral("1234567"), false, dono));
    EXPECT_EQ(dono, QStringLiteral("BETO"));
    executa(QStringLiteral("update lprax004 set NmUsuarioEmUso = null"));
    EXPECT_TRUE(cons->MarcaUsuarioEmUso(QStringLiteral("1234567"), false, dono));
    EXPECT_EQ(valor(QStringLiteral("select NmUsuarioEmUso from lprax004")), QStringLiteral("ANA"));
}

TEST_F(EmUsoTest, AUserNameWithAQuoteIsMarkedAsItIs)
{
    conecta(QStringLiteral("D'AVILA"));
    QString dono;
    ASSERT_TRUE(Marca(QStringLiteral("1234567"), dono));
    EXPECT_EQ(valor(QStringLiteral("select NmUsuarioEmUso from lprax004 where volk = '1234567'")),
              QStringLiteral("D'AVILA"));
    ASSERT_TRUE(Marca(QStringLiteral("1234567"), dono)) << "its own mark is recognised";
}
