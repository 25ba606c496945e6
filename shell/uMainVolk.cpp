#include "uMainVolk.h"

#include "uDmMain.h"

#include <QAction>
#include <QVariant>

TfrmMainVolk *frmMainVolk = nullptr;

TfrmMainVolk::TfrmMainVolk(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMainVolk"));
    setWindowTitle(QStringLiteral("ZARVO - Sistema de TESSARIN"));
    resize(1024, 700);
}

TfrmMainVolk::~TfrmMainVolk()
{
    if (frmMainVolk == this)
        frmMainVolk = nullptr;
}

void TfrmMainVolk::AplicaPermissoes()
{
    const bool administrador = dmMain && dmMain->EhAdministrador();
    for (QAction *item : findChildren<QAction *>()) {
        const int funcao = item->property("Tag").toInt();
        if (funcao <= 0)
            continue;
        item->setEnabled(administrador || (dmMain && dmMain->TemAcesso(funcao)));
    }
}
