#include "uRegistroJanelas.h"

#include "UDistDllCons.h"
#include "uFabricaJanelas.h"
#include "uEmiteRelatorio.h"
#include "uFrmCadProf.h"
#include "uFrmCadEquipes.h"
#include "uModBasico.h"
#include "uConsultaHistorico.h"

void RegistraJanelasPrograma()
{
    // The establishment editor is created by the start and lives for the
    // whole run: the main window shows it and never frees it. The import
    // dialog the start creates has no form yet: until it has, Importação
    // shows the not-available notice instead of an empty window.
    RegistraJanela(
        1001000, QStringLiteral("TfrmModBasico"), [](QWidget *) -> QWidget * { return frmModBasico; },
        TPosseJanela::Global);
    // The professional editor is made for its command and frees itself on
    // close.
    RegistraJanela(1002000, QStringLiteral("TfrmCadProf"),
                   [](QWidget *dono) -> QWidget * { return new TfrmCadProf(dono); });
    // The team editor is made for its command and frees itself on close.
    RegistraJanela(1001100, QStringLiteral("TfrmCadEquipes"),
                   [](QWidget *) -> QWidget * { return new TfrmCadEquipes(nullptr); });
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
    // Consultar Histórico: the history look-up dialog, then the editor's
    // display of the chosen establishment as it was.
    RegistraRotina(5000600, QStringLiteral("TfrmDlgSelVarH"), [](int, const QStringList &) {
        ConsultaHistorico(frmModBasico ? frmModBasico->parentWidget() : nullptr);
        return true;
    });
    // Every report code goes to the dispatcher; "Visualizar Relatórios"
    // shows a saved page file.
    RegistraRelatorios();
}
