#include "uRegistroJanelas.h"

#include "UDistDllCons.h"
#include "uFabricaJanelas.h"
#include "uEmiteRelatorio.h"
#include "uExportaBase.h"
#include "uFrmCadProf.h"
#include "uFrmCadEquipes.h"
#include "uDlgImporta.h"
#include "uDmHistorico.h"
#include "uFrmCadContratos.h"
#include "uFrmCadMant.h"
#include "uFrmCadMapTerritorial.h"
#include "uFrmCadSegmentos.h"
#include "uTransfSegmentoEquipe.h"
#include "uModBasico.h"
#include "uConsultaHistorico.h"
#include "uDlgFichaBranco.h"
#include "uSistemaVyp.h"
#include "uAtualizaArquivoReferencia.h"
#include "uDlgImporta_Prof_OutrosSistemas.h"
#include "uDlgInformeVolk.h"
#include "uDlgLeituraTXT.h"
#include "uAtualizaWeb.h"

void RegistraJanelasPrograma()
{
    // The local-management XML file's window.
    RegistraJanelasExtratos();
    // The establishment editor is created by the start and lives for the
    // whole run: the main window shows it and never frees it.
    RegistraJanela(
        1001000, QStringLiteral("TfrmModBasico"), [](QWidget *) -> QWidget * { return frmModBasico; },
        TPosseJanela::Global);
    // The import dialog is made for its command, shown modally and freed
    // after it.
    RegistraJanela(3002000, QStringLiteral("TfrmDlgImporta"),
                   [](QWidget *dono) -> QWidget * { return new TfrmDlgImporta(dono); });
    // The professional editor is made for its command and frees itself on
    // close.
    RegistraJanela(1002000, QStringLiteral("TfrmCadProf"),
                   [](QWidget *dono) -> QWidget * { return new TfrmCadProf(dono); });
    // The team editor is made for its command and frees itself on close.
    RegistraJanela(1001100, QStringLiteral("TfrmCadEquipes"),
                   [](QWidget *) -> QWidget * { return new TfrmCadEquipes(nullptr); });
    // The maintainer, contract, territory and view editors are made for
    // their commands and free themselves on close; the area transfer is a
    // dialog the main window shows modally and frees.
    RegistraJanela(1003000, QStringLiteral("TfrmCadMant"),
                   [](QWidget *) -> QWidget * { return new TfrmCadMant(nullptr); });
    RegistraJanela(1001116, QStringLiteral("TfrmCadContratos"),
                   [](QWidget *) -> QWidget * { return new TfrmCadContratos(nullptr); });
    RegistraJanela(1001370, QStringLiteral("TfrmCadSegmentos"),
                   [](QWidget *) -> QWidget * { return new TfrmCadSegmentos(nullptr); });
    RegistraJanela(1001410, QStringLiteral("TfrmCadAreas"),
                   [](QWidget *) -> QWidget * { return new TfrmCadAreas(nullptr); });
    RegistraJanela(4002000, QStringLiteral("TfrmCadMapTerritorial"),
                   [](QWidget *) -> QWidget * { return new TfrmCadMapTerritorial(nullptr); });
    // Imprimir Fichas em Branco: the blank-sheet dialog, shown modally and
    // freed after it.
    RegistraJanela(0, QStringLiteral("TfrmDlgFichaBranco"),
                   [](QWidget *dono) -> QWidget * { return new TfrmDlgFichaBranco(dono); });
    RegistraJanela(1001450, QStringLiteral("TfrmTransfSegmentoEquipe"),
                   [](QWidget *dono) -> QWidget * { return new TfrmTransfSegmentoEquipe(dono); });
    // The reader of the processing files, shown modally and freed after it.
    RegistraJanela(5001600, QStringLiteral("TfrmDlgLeituraTXT"),
                   [](QWidget *dono) -> QWidget * { return new TfrmDlgLeituraTXT(dono); });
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
    // Whether the history must be synchronised at the main window's first
    // activation: a history that holds no municipality, or no establishment
    // while the registry has some.
    RegistraRotina(5000900, QStringLiteral("HistoricoNecessario"), [](int, const QStringList &) {
        return dmHistorico && dmHistorico->HistoricoNecessario();
    });
    // Every report code goes to the dispatcher; "Visualizar Relatórios"
    // shows a saved page file.
    RegistraRelatorios();
    // The export wizard and the declaration of base not sent.
    RegistraJanelasExportacao();
    // The reference bases' imports and their update from a chosen archive.
    RegistraRotinasReferencia();
    // The import of professionals from other systems, shown modally and
    // freed after it.
    RegistraJanela(5001400, QStringLiteral("TfrmDlgImporta_Prof_OutrosSistemas"),
                   [](QWidget *dono) -> QWidget * { return new TfrmDlgImporta_Prof_OutrosSistemas(dono); });
    // The news window, opened by the news panel and freed after it closes.
    RegistraJanela(0, QStringLiteral("TfrmDlgInformeVolk"),
                   [](QWidget *dono) -> QWidget * { return new TfrmDlgInformeVolk(dono); });
    // The web update of the reference bases and the single all-bases archive.
    RegistraAtualizacaoWeb();
}
