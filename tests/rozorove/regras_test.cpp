// The establishment rules over the fixture establishment.
#include "RegrasFixture.h"

TEST_F(RegrasTest, TheFixtureEstablishmentRaisesNothing)
{
    const TEstabelecimento e = fixture();
    // Stops the test when the wrong record was read, because an empty list of codes would then
    // prove nothing.
    ASSERT_EQ(e.unidade_id, QString::fromLatin1(kUnidade));
    const TArraytrprax02 r = regras(e);
    EXPECT_FALSE(r.Falhou) << r.Falha.toStdString();
    EXPECT_FALSE(r.TemCritica);
    EXPECT_EQ(codigos(r), QStringList());
}
