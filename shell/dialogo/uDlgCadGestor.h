// The manager set-up wizard. Its pages come with the application shell;
// until then, opened in first-configuration mode it tells the user that the
// set-up is not available and closes as cancelled, as a wizard the user
// cancelled would.
#pragma once

#include "uDlgPadrao.h"

class TfrmDlgCadGestor : public TfrmDlgPadrao {
public:
    explicit TfrmDlgCadGestor(QWidget *parent = nullptr);

    // Puts the dialog into first-configuration mode (saving would also
    // create the administrator user and the first competence).
    void IniciaConfiguracao();
    bool PrimeiraConfiguracao() const { return m_primeiraConfiguracao; }

    int exec() override;

private:
    bool m_primeiraConfiguracao = false;
};
