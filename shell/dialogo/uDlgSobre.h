// The about box: the program's version and the manager of this
// installation in a small frameless box whose text scrolls. A click on the
// box or Esc closes it.
#pragma once

#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class TTextoRolante;

class TfrmDlgSobre : public QDialog {
public:
    explicit TfrmDlgSobre(QWidget *parent = nullptr);
    ~TfrmDlgSobre() override;

    // The name of a manager type (indgestor); empty for any other code.
    static QString NomeTipoGestor(const QString &indgestor);

    // Components.
    QFrame *Panel1 = nullptr;
    QLabel *Image1 = nullptr;
    TTextoRolante *SecretPanel1 = nullptr;

    void SecretPanel1Click();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void FormCreate();
};
