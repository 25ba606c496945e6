// The declaration of base not sent: asks for a closed competence and a
// folder and writes the .dne there.
#pragma once

#include "uDlgPadrao.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

class TfrmDlgInfoExportDeclNaoEnvioBase : public TfrmDlgPadrao {
public:
    explicit TfrmDlgInfoExportDeclNaoEnvioBase(QWidget *parent = nullptr);

    void FormShow();
    void btnDiretorioClick();
    void suiBtnGravarClick();
    void suiBtnCancelarClick();

    // Test hook of the folder browser (empty result: cancelled).
    using TEscolhePasta = std::function<QString(const QString &inicio)>;
    static void DefineEscolhePasta(TEscolhePasta escolhe);

    QLineEdit *edtCompetencia = nullptr; // 99/9999, text MMYYYY
    QLineEdit *edtPathArquivo = nullptr; // read-only
    QPushButton *btnDiretorio = nullptr; // "Diretorio"

    // The competence as the field gives it: the digits, without the slash.
    QString Competencia() const;

protected:
    void showEvent(QShowEvent *e) override;
};
