#include "uRegistroJanelas.h"

#include "UDistDllCons.h"
#include "uDlgImporta.h"
#include "uFabricaJanelas.h"
#include "uModBasico.h"

void RegistraJanelasPrograma()
{
    // The establishment editor and the import dialog are created by the
    // start and live for the whole run: the main window shows them and
    // never frees them.
    RegistraJanela(
        1001000, QStringLiteral("TfrmModBasico"), [](QWidget *) -> QWidget * { return frmModBasico; },
        TPosseJanela::Global);
    RegistraJanela(
        3002000, QStringLiteral("TfrmDlgImporta"), [](QWidget *) -> QWidget * { return frmDlgImporta; },
        TPosseJanela::Global);
    // Consistência Completa and Advertência Completa open the library's
    // windows through the bridge.
    RegistraRotina(3003000, QStringLiteral("ChamaAbreFormConsist"), [](int, const QStringList &) {
        ChamaAbreFormConsist();
        return true;
    });
    RegistraRotina(3004000, QStringLiteral("ChamaAbreFormadvert"), [](int, const QStringList &) {
        ChamaAbreFormadvert();
        return true;
    });
}
