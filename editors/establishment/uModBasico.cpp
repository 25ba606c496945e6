#include "uModBasico.h"

#include <QCloseEvent>

TfrmModBasico *frmModBasico = nullptr;

TfrmModBasico::TfrmModBasico(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmModBasico"));
    setWindowTitle(QStringLiteral("ZARVO - Estabelecimentos"));
}

TfrmModBasico::~TfrmModBasico()
{
    if (frmModBasico == this)
        frmModBasico = nullptr;
}

void TfrmModBasico::DefineLiberaAoFechar(bool libera)
{
    m_liberaAoFechar = libera;
}

void TfrmModBasico::closeEvent(QCloseEvent *e)
{
    QWidget::closeEvent(e);
    if (e->isAccepted() && m_liberaAoFechar)
        deleteLater();
}
