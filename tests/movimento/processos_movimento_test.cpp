// The movement module's long processes as the process dialog finds them:
// by their process code, run with the dialog's texts.
#include "MovimentoFixture.h"

#include "uDmMovProcessos.h"
#include "uRotinasProcesso.h"

// Runs the deletion processes 5000200 and 5000300 against the fixture's database, looking each up
// by its code in the routine registry. SetUp connects and registers them, roda builds the
// execution record and returns the routine's own answer, and the tests then read the tables to see
// which rows survived. TearDown takes both codes out of the registry again.
class ProcessosMovimentoTest : public MovimentoTest {
protected:
    void SetUp() override
    {
        MovimentoTest::SetUp();
        competencia(QStringLiteral("201509"));
        conecta();
        RegistraProcessosMovimento();
    }
    void TearDown() override
    {
        RemoveRotinaProcesso(5000200);
        RemoveRotinaProcesso(5000300);
        MovimentoTest::TearDown();
    }
    static bool roda(int codigo, const QString &parametro1 = QString())
    {
        const TRotinaProcesso rotina = RotinaProcesso(codigo);
        // An absent routine also marks the test failed; the plain false would otherwise satisfy
        // the EXPECT_FALSE checks of WithoutTheModuleTheProcessesFail.
        if (!rotina) {
            ADD_FAILURE() << "no routine for " << codigo;
            return false;
        }
        TExecucaoProcesso execucao;
        execucao.Codigo = codigo;
        execucao.Parametros = {parametro1, QString(), QString(), QString()};
        return rotina(execucao);
    }
};

TEST_F(ProcessosMovimentoTest, MunicipalityDeletionTakesTheMunicipalityOfTheFirstText)
{
    estabelecimento(QStringLiteral("3550302077485"), QStringLiteral("2077485"), QStringLiteral("355030"));
    estabelecimento(QStringLiteral("3304551234567"), QStringLiteral("1234567"), QStringLiteral("330455"));
    ASSERT_TRUE(roda(5000200, QStringLiteral("355030")));
    // Both establishments existed, so the one of 330455 surviving shows that the text 355030
    // limited the deletion.
    EXPECT_EQ(linhas(QStringLiteral("select unidade_id from lprax004")), QStringList{QStringLiteral("3304551234567")});
}

TEST_F(ProcessosMovimentoTest, ProfessionalsWithoutLinkProcessDeletesThem)
{
    estabelecimento(QStringLiteral("3550302077485"), QStringLiteral("2077485"), QStringLiteral("355030"));
    profissional(QStringLiteral("P1"), QStringLiteral("ANA"));
    profissional(QStringLiteral("P2"), QStringLiteral("BIA"));
    vinculo(QStringLiteral("3550302077485"), QStringLiteral("P1"));
    ASSERT_TRUE(roda(5000300));
    EXPECT_EQ(linhas(QStringLiteral("select prof_id from lprax018")), QStringList{QStringLiteral("P1")});
}

TEST_F(ProcessosMovimentoTest, WithoutTheModuleTheProcessesFail)
{
    dmMov = nullptr;
    EXPECT_FALSE(roda(5000200, QStringLiteral("355030")));
    EXPECT_FALSE(roda(5000300));
    // The global pointer goes back to the fixture's module before TearDown runs.
    dmMov = mov.get();
}
