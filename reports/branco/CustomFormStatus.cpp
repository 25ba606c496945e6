/*
 * Shows a run's status text above one button whose effect depends on ResultadoBotao. While that is
 * mrCancel a click stops the report; otherwise it sets FormDone, the flag CustomOverrideStatus
 * waits for.
 */
#include "CustomFormStatus.h"

#include "uDlgPadrao.h"
#include "uSistemaBranco.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TCustomStatusForm::TCustomStatusForm(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("CustomStatusForm"));
    setWindowTitle(QStringLiteral("Status da Impressão"));
    // A dialog border without border icons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *layout = new QVBoxLayout(this);
    StatusLabel = new QLabel(this);
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    StatusLabel->setAlignment(Qt::AlignCenter);
    StatusLabel->setFixedSize(345, 49);
    layout->addWidget(StatusLabel);
    CancelButton = new QPushButton(QStringLiteral("Cancelar"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setDefault(true);
    layout->addWidget(CancelButton, 0, Qt::AlignHCenter);
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButtonClick(); });
}

void TCustomStatusForm::CancelButtonClick()
{
    // The click doesn't close the window; freeing it is left to its creator. Without a
    // ReportSystem a cancel click does nothing.
    if (ResultadoBotao == mrCancel) {
        if (ReportSystem)
            ReportSystem->BaseReport.Aborta();
    } else {
        FormDone = true;
    }
}
