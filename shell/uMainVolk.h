// The main window of ZARVO, created fifth by the program start and made the
// application's main window. Its menu of function codes and its commands
// come with the application shell; until then it is the plain window with
// the application's title.
#pragma once

#include <QMainWindow>

class TfrmMainVolk : public QMainWindow {
public:
    explicit TfrmMainVolk(QWidget *parent = nullptr);
    ~TfrmMainVolk() override;

    // Enables the guarded menu items by the logged-in user's access codes:
    // all of them for an administrator, else each whose function code
    // (its "Tag" property) the user may run.
    void AplicaPermissoes();
};

extern TfrmMainVolk *frmMainVolk;
