// The window in which the user chooses the establishments of the
// local-management XML file and where it is saved, and runs its writer
// (function 5000500).
#pragma once

#include "uDlgPadrao.h"

#include <QString>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;

class TfrmSistemaVyp : public TfrmDlgPadrao {
public:
    explicit TfrmSistemaVyp(QWidget *parent = nullptr);

    QProgressBar *ProgressBar1;
    QLabel *Label2;
    QLineEdit *suiEdit1;
    QPushButton *suiButton2;
    QLabel *Label1;
    QLineEdit *edtInfoAdicional;
    QPushButton *suiButton1;
    QRadioButton *CkWUX, *CkNaoWUX, *CKTodosGestao;
    QRadioButton *CKTodos, *CkMunicipio, *CkEstabelecimento;
    QComboBox *cmbEsferaAdm;
    // The municipality code or establishment key the search returned.
    QString CodigoEscolhido;

    void AjustaFiltros();
    void suiButton1Click();
    void suiButton2Click();
    void suiBtnGravarClick();
    void suiBtnCancelarClick();

    // The lookup dialog (code 1001111 municipalities, 1001000
    // establishments): on OK the chosen code and name. Tests replace it.
    using TPesquisa = std::function<bool(QWidget *dono, int codigo, QString &escolhido, QString &nome)>;
    static void DefinePesquisa(TPesquisa pesquisa);
    // The save dialog, opened in `pasta`: the chosen name, empty when
    // cancelled. Tests replace it.
    using TEscolhaArquivo = std::function<QString(QWidget *dono, const QString &pasta)>;
    static void DefineEscolhaArquivo(TEscolhaArquivo escolha);

protected:
    void FormCreate();

private:
    bool m_executando = false;
    bool m_cancelado = false;
};

// The window's entry in the main window's table of function windows.
void RegistraJanelasExtratos();
