// The reduced edition's update of the manager row: the municipality and
// state of its start module into PRAXGEST with indgestor 'E', only under the
// reduced-edition flag, committed whether the update took or not.
#include "DmMainFixture.h"

#include "uDlgPadrao.h"
#include "uDmVeskaro.h"

#include <QStringList>

namespace {

class Veskaro : public DmMainTest {
protected:
    void SetUp() override
    {
        DmMainTest::SetUp();
        DefineManipuladorMensagemSimples([this](const QString &texto) { simples << texto; });
        dm = conectaServidor(e);
        executa(volk(), QStringLiteral("delete from PRAXGEST"));
        executa(volk(), QStringLiteral("insert into PRAXGEST (cod_mun, sigla_est, nomegestor, indgestor) "
                                       "values ('999999', 'DF', 'VESKARO', '2')"));
        DmVeskaro = &inicio;
    }
    void TearDown() override
    {
        DmVeskaro = nullptr;
        dm.reset();
        DefineManipuladorMensagemSimples({});
        DmMainTest::TearDown();
    }
    QString volk() const { return e.pasta() + QStringLiteral("VOLK.GDB"); }
    QString gestor() const
    {
        return valor(volk(), QStringLiteral("select cod_mun || '|' || sigla_est || '|' || indgestor || '|' || "
                                            "nomegestor from PRAXGEST"));
    }

    Estacao e;
    std::unique_ptr<TdmMain> dm;
    TDmVeskaro inicio{QStringLiteral("zarvoveskaro")};
    QStringList simples;
};

} // namespace

TEST_F(Veskaro, WithoutTheFlagTheManagerRowStaysAsItIs)
{
    inicio.FCodMun = QStringLiteral("355030");
    inicio.FSiglaEst = QStringLiteral("SP");
    dm->AtualizaGestorVeskaro();
    EXPECT_EQ(gestor(), QStringLiteral("999999|DF|2|VESKARO"));
    EXPECT_TRUE(simples.isEmpty());
}

TEST_F(Veskaro, TheManagerRowTakesTheMunicipalityAndStateAndIsCommitted)
{
    dm->DefineEdicaoVeskaro(true);
    inicio.FCodMun = QStringLiteral("355030");
    inicio.FSiglaEst = QStringLiteral("SP");
    dm->AtualizaGestorVeskaro();
    // Read through a connection of its own: the update is committed.
    EXPECT_EQ(gestor(), QStringLiteral("355030|SP|E|VESKARO"));
    EXPECT_FALSE(dm->ibtUpdates.active());
    EXPECT_TRUE(simples.isEmpty());
    EXPECT_TRUE(e.log().isEmpty()) << str(e.log());
}

TEST_F(Veskaro, AFailedUpdateIsToldLoggedAndItsTransactionStillEnds)
{
    dm->DefineEdicaoVeskaro(true);
    inicio.FCodMun = QStringLiteral("355030");
    // No state has three letters: the column refuses it.
    inicio.FSiglaEst = QStringLiteral("SPX");
    dm->AtualizaGestorVeskaro();
    EXPECT_EQ(simples, QStringList{QStringLiteral("erro ao atualizar PRAXGEST")});
    EXPECT_EQ(gestor(), QStringLiteral("999999|DF|2|VESKARO"));
    EXPECT_FALSE(dm->ibtUpdates.active());
    EXPECT_TRUE(e.log().contains(QLatin1String("uDmMain - AtualizaGestorVeskaro - 002 - "))) << str(e.log());
    // The module writes on afterwards: nothing was left open.
    simples.clear();
    inicio.FSiglaEst = QStringLiteral("SP");
    dm->AtualizaGestorVeskaro();
    EXPECT_TRUE(simples.isEmpty());
    EXPECT_EQ(gestor(), QStringLiteral("355030|SP|E|VESKARO"));
}
