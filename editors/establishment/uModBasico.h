// The establishment editor, created seventh by the program start and kept
// for the whole run: closing it only hides it. Its pages come with the
// establishment editor; until then it is an empty window.
#pragma once

#include <QWidget>

class TfrmModBasico : public QWidget {
public:
    explicit TfrmModBasico(QWidget *parent = nullptr);
    ~TfrmModBasico() override;

    // False: closing the editor hides it instead of freeing it.
    void DefineLiberaAoFechar(bool libera);
    bool LiberaAoFechar() const { return m_liberaAoFechar; }

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    bool m_liberaAoFechar = true;
};

extern TfrmModBasico *frmModBasico;
