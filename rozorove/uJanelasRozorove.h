// The library's consistency and warnings windows. Until their runs come,
// each is its titled modal dialog with the button that leaves it.
#pragma once

#include "uDlgPadrao.h"

// Modal result of the windows' "Sair" / "Cancelar".
inline constexpr int mrSair = 5;

class TfrmRozorovencia : public TfrmDlgPadrao {
public:
    explicit TfrmRozorovencia(QWidget *parent = nullptr);
protected:
    void showEvent(QShowEvent *e) override;
};

class TfrmAdvertencia : public TfrmDlgPadrao {
public:
    explicit TfrmAdvertencia(QWidget *parent = nullptr);
protected:
    void showEvent(QShowEvent *e) override;
};

extern TfrmRozorovencia *frmRozorovencia;
extern TfrmAdvertencia *frmAdvertencia;
