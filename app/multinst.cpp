#include "multinst.h"

#include "uMainVolk.h"
#include "uSchema.h"

#include <QApplication>
#include <QWidget>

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

namespace {

void Frente(QWidget *janela)
{
    if (janela->isMinimized())
        janela->showNormal();
    janela->raise();
    janela->activateWindow();
}

} // namespace

void TrazParaFrente()
{
    if (frmMainVolk && frmMainVolk->isVisible())
        Frente(frmMainVolk);
    // During the start the dialog it shows is the window to see.
    if (QWidget *modal = QApplication::activeModalWidget())
        Frente(modal);
}
