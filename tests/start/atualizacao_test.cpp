// The start hands the upgrade's version index to the main data module, which
// is built without the upgrade: the restore asks it which stored versions
// are known.
#include "StartFixture.h"

#include "uDmMain.h"

using InicioAtualizacao = InicioTest;

TEST_F(InicioAtualizacao, TheStartHandsTheVersionIndexToTheMainDataModule)
{
    TdmMain::DefineAtualizacao({}, {});
    Estacao e;
    e.copiaBases(); // without ZARVO.INI the start ends at the main data module
    inicia(e);

    TdmMain dm;
    dm.ibDbMain.setDatabaseName(e.volk());
    dm.ibDbMain.setUser(QStringLiteral("PRAX"));
    dm.ibDbMain.open();
    EXPECT_TRUE(dm.VersaoBaseConhecida());
    dm.ibDbMain.close();
}
