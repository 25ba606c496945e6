// The entries of the windows that shell/ itself builds. Each window adds
// its line here, with its function code and class:
//     RegistraJanela(1001380, QStringLiteral("TfrmCadBanco"),
//                    [](QWidget *dono) { return new TfrmCadBanco(dono); });
#include "uFabricaJanelas.h"

// The manager set-up wizard and the station settings.
#include "uDlgCadGestor.h"
#include "uDlgCfgEstacao.h"

// Users, banks and agencies.
#include "uCadAgencias.h"
#include "uCadBanco.h"
#include "uCadUsuarios.h"

// Establishment activation, the about box and the backup processes.
#include "uDlgAtivaEstab.h"
#include "uDlgSobre.h"
#include "uMainVolk.h"

void RegistraJanelasShell()
{
    static bool registradas = false;
    if (registradas)
        return;
    registradas = true;
    // The manager set-up wizard and the station settings: dialogs shown
    // modally and freed after.
    RegistraJanela(4001000, QStringLiteral("TfrmDlgCadGestor"), [](QWidget *dono) { return new TfrmDlgCadGestor(dono); });
    RegistraJanela(4003000, QStringLiteral("TfrmDlgCfgEstacao"),
                   [](QWidget *dono) { return new TfrmDlgCfgEstacao(dono); });
    // Users, banks and agencies: record editors made for their command.
    RegistraJanela(6000100, QStringLiteral("TfrmCadUsuarios"), [](QWidget *dono) { return new TfrmCadUsuarios(dono); });
    RegistraJanela(1001380, QStringLiteral("TfrmCadBanco"), [](QWidget *dono) { return new TfrmCadBanco(dono); });
    RegistraJanela(1001390, QStringLiteral("TfrmCadAgencias"), [](QWidget *dono) { return new TfrmCadAgencias(dono); });
    // Establishment activation (its command's code) and the about box (no
    // code of its own): dialogs shown modally and freed after.
    RegistraJanela(7000200, QStringLiteral("TfrmDlgAtivaEstab"),
                   [](QWidget *dono) { return new TfrmDlgAtivaEstab(dono); });
    RegistraJanela(0, QStringLiteral("TfrmDlgSobre"), [](QWidget *dono) { return new TfrmDlgSobre(dono); });
    RegistraProcessosCopiaSeguranca();
}
