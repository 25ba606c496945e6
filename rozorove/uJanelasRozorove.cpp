#include "uJanelasRozorove.h"

#include "uRozoroveBase.h"

#include <QFrame>
#include <QPushButton>

TfrmRozorovencia *frmRozorovencia = nullptr;
TfrmAdvertencia *frmAdvertencia = nullptr;

namespace {

void PreparaSaida(TfrmDlgPadrao &janela)
{
    janela.setMinimumSize(520, 360);
    janela.paOkCancel->show();
    janela.suiBtnGravar->hide();
    janela.suiBtnCancelar->setText(QStringLiteral("Sair"));
    QObject::connect(janela.suiBtnCancelar, &QPushButton::clicked, &janela, [&janela] { janela.done(mrSair); });
}

} // namespace

TfrmRozorovencia::TfrmRozorovencia(QWidget *parent) : TfrmDlgPadrao(parent)
{
    setObjectName(QStringLiteral("frmRozorovencia"));
    setWindowTitle(QStringLiteral("Consistência"));
    PreparaSaida(*this);
}

void TfrmRozorovencia::showEvent(QShowEvent *e)
{
    setWindowTitle(QStringLiteral("Consistência Versão ") + QLatin1String(kVersaoRozorove));
    TfrmDlgPadrao::showEvent(e);
}

TfrmAdvertencia::TfrmAdvertencia(QWidget *parent) : TfrmDlgPadrao(parent)
{
    setObjectName(QStringLiteral("frmAdvertencia"));
    setWindowTitle(QStringLiteral("Advertência"));
    PreparaSaida(*this);
}

void TfrmAdvertencia::showEvent(QShowEvent *e)
{
    setWindowTitle(QStringLiteral("Advertência Versão ") + QLatin1String(kVersaoRozorove));
    TfrmDlgPadrao::showEvent(e);
}
