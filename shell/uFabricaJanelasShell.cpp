// The entries of the windows that shell/ itself builds. Each window adds
// its line here, with its function code and class:
//     RegistraJanela(1001380, QStringLiteral("TfrmCadBanco"),
//                    [](QWidget *dono) { return new TfrmCadBanco(dono); });
#include "uFabricaJanelas.h"

void RegistraJanelasShell()
{
    static bool registradas = false;
    if (registradas)
        return;
    registradas = true;
}
