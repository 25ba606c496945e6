// The library's main data module connects without touching the station's
// rows that the program and the library's own run hold.
#include "RozoroveFixture.h"

TEST_F(RozoroveTest, LibrarysConnectionLeavesTheStationsRows)
{
    executa(QStringList{
        QStringLiteral("insert into logconsist (versao, data) values ('%1', current_date)").arg(QLatin1String(kChave)),
        QStringLiteral("insert into SemaforoFuncoes (CdFuncao, Usuario, DtBloqueio) values (3003000, '%1', current_date)")
            .arg(QLatin1String(kChave))});
    conecta();
    EXPECT_EQ(conta(QStringLiteral("logconsist")), 1);
    EXPECT_EQ(conta(QStringLiteral("SemaforoFuncoes")), 1);
    desconecta();

    // The program's start clears them.
    TdmMain programa;
    ASSERT_TRUE(programa.DataModuleCreate());
    EXPECT_EQ(conta(QStringLiteral("logconsist")), 0);
    EXPECT_EQ(conta(QStringLiteral("SemaforoFuncoes")), 0);
}
