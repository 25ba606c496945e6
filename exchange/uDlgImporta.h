// The movement-file import dialog, created ninth (last) by the program
// start. Its pages come with the movement import; the start needs only its
// creation.
#pragma once

#include "uDlgPadrao.h"

class TfrmDlgImporta : public TfrmDlgPadrao {
public:
    explicit TfrmDlgImporta(QWidget *parent = nullptr);
    ~TfrmDlgImporta() override;
};

extern TfrmDlgImporta *frmDlgImporta;
