// The web update the user asks for from the menu: every base of the
// catalogue offered, none ticked. The first base that fails ends the run;
// the cancel button stops the walk before its next base; the dialog stays
// open.
#pragma once

#include "uAtualizaWeb.h"

class TfrmDlgSelBasesAtuWeb : public TfrmDlgAtualizaWeb {
public:
    explicit TfrmDlgSelBasesAtuWeb(QWidget *parent = nullptr);

    void FormCreate();
    // "Baixar": the run.
    void suiBtnGravarClick();
    // Closes outside a run; during one asks, and "Sim" stops the walk
    // before its next base.
    void suiBtnCancelarClick() override;

private:
    bool m_cancelado = false;
};
