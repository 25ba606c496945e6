// The automatic web update: offered at the main window's first activation
// when bases tested at start are out of date, those bases ticked. The first
// base that fails ends the run; a run that loaded everything closes the
// dialog a little after its last line.
#pragma once

#include "uAtualizaWeb.h"

class TfrmDlgAtuBasesWeb : public TfrmDlgAtualizaWeb {
public:
    explicit TfrmDlgAtuBasesWeb(QWidget *parent = nullptr);

    void FormCreate();
    // "Baixar": the run.
    void suiBtnGravarClick();
    // Asks before closing; a run under way ends first.
    void suiBtnCancelarClick() override;

private:
    bool m_fechar = false;
};
