#include "uRegistroJanelas.h"

#include "UDistDllCons.h"
#include "uFabricaJanelas.h"
#include "uEmiteRelatorio.h"
#include "uModBasico.h"

void RegistraJanelasPrograma()
{
    // The establishment editor is created by the start and lives for the
    // whole run: the main window shows it and never frees it. The import
    // dialog the start creates has no form yet: until it has, Importação
    // shows the not-available notice instead of an empty window.
    RegistraJanela(
        1001000, QStringLiteral("TfrmModBasico"), [](QWidget *) -> QWidget * { return frmModBasico; },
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
    // Every report code goes to the dispatcher; "Visualizar Relatórios"
    // shows a saved page file.
    RegistraRelatorios();
}
