#include "uDlgImporta.h"

TfrmDlgImporta *frmDlgImporta = nullptr;

TfrmDlgImporta::TfrmDlgImporta(QWidget *parent) : TfrmDlgPadrao(parent)
{
    setObjectName(QStringLiteral("frmDlgImporta"));
    setWindowTitle(QStringLiteral("ZARVO - Importação"));
}

TfrmDlgImporta::~TfrmDlgImporta()
{
    if (frmDlgImporta == this)
        frmDlgImporta = nullptr;
}
