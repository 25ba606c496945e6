/*
 * Claims a per-version name when the program starts and turns away a start that finds it taken.
 * The winner keeps the claim object and answers later starts through TrazParaFrente; the loser
 * gets null, and main then shows the notice. Claim and notice must use the same name and `pasta`,
 * or the notice would watch another claim.
 */
#include "multinst.h"

#include "uMainVolk.h"
#include "uSchema.h"

#include "EndSignals.h"
#include "uDlgPadrao.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <cstdio>

QString NomeInstanciaUnica()
{
    return QStringLiteral("PRAX") + QLatin1String(schema::VersaoPrograma);
}

std::unique_ptr<platform::SingleInstance> IniciaInstanciaUnica(const QString &pasta)
{
    auto instancia = std::make_unique<platform::SingleInstance>(NomeInstanciaUnica(), pasta);
    if (!instancia->claim())
        return nullptr;
    instancia->onActivation(TrazParaFrente);
    return instancia;
}

QString TextoOutraInstancia()
{
    return QStringLiteral("O ZARVO já está em execução para este usuário nesta estação: só uma cópia do programa "
                          "roda de cada vez.\rUse a janela do programa em execução, ou feche-o antes de iniciá-lo "
                          "de novo.");
}

namespace {

// Closes the box the second start shows.
void FechaAviso()
{
    // Hidden dialogs are skipped, so a repeated call from the timer or a signal does nothing.
    for (QWidget *janela : QApplication::topLevelWidgets())
        if (auto *caixa = qobject_cast<QDialog *>(janela); caixa && caixa->isVisible())
            caixa->reject();
}

} // namespace

void AvisaOutraInstancia(const QString &pasta)
{
    const QString texto = TextoOutraInstancia();
    // A carriage return would make a terminal overwrite the line; the copy leaves `texto` intact
    // for the window.
    std::fprintf(stderr, "ZARVO: %s\n", QString(texto).replace(u'\r', u' ').toLocal8Bit().constData());
    std::fflush(stderr);
    platform::EndSignals sinais([](int) { FechaAviso(); });
    QTimer vigia;
    vigia.setInterval(500);
    QObject::connect(&vigia, &QTimer::timeout, [pasta] {
        if (!platform::SingleInstance::taken(NomeInstanciaUnica(), pasta))
            FechaAviso();
    });
    // Started before the box, whose modal loop delivers the ticks.
    vigia.start();
    TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgInformacao, texto);
}

namespace {

void Frente(QWidget *janela)
{
    // Raising alone would not restore a minimised window.
    if (janela->isMinimized())
        janela->showNormal();
    janela->raise();
    janela->activateWindow();
}

} // namespace

void TrazParaFrente()
{
    // Qt counts a minimised window as visible, so only a main window not yet created or shown is
    // passed over.
    if (frmMainVolk && frmMainVolk->isVisible())
        Frente(frmMainVolk);
    // During the start the dialog it shows is the window to see.
    if (QWidget *modal = QApplication::activeModalWidget())
        Frente(modal);
}
