// The station settings: this station's ZARVO.INI in the program folder (the
// database server machine, the six working folders, the web access and its
// proxy), and the test of whether the central FTP server can be reached.
// The main data module reads the file once at start, so saving ends the
// program and the settings take effect at the next start.
#pragma once

#include "uDlgPadrao.h"
#include "uZarvoIni.h"

#include <QString>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TfrmDlgCfgEstacao : public TfrmDlgPadrao {
public:
    explicit TfrmDlgCfgEstacao(QWidget *parent = nullptr);
    ~TfrmDlgCfgEstacao() override;

    // The dialog checks nothing before saving.
    bool ValidaDados();

    // A proxy text as the system settings give it: "ftp=" picks the FTP
    // entry of a list of "protocol=host:port" entries separated by ";", and
    // "host:port" gives the address and the port. Without ":" nothing is
    // given.
    static void InterpretaProxy(const QString &texto, QString &endereco, QString &porta);
    // The system's proxy setting: the ftp_proxy, else the all_proxy
    // environment value, an address "scheme://host:port/" reduced to
    // "host:port"; empty when neither names a proxy.
    static QString ProxyDoSistema();

    // Test hook: while set, ending the program after a save calls it
    // instead.
    using TEncerraPrograma = std::function<void()>;
    static void DefineEncerraPrograma(TEncerraPrograma encerra);

    // Any error while reading the settings file closes the dialog at once.
    int exec() override;

    // "Perfil da Estação".
    QGroupBox *paPerfil = nullptr;
    QLineEdit *edtServidor = nullptr;
    QGroupBox *rgAcessoDados = nullptr;
    QRadioButton *rbLocal = nullptr;
    QRadioButton *rbRemoto = nullptr;
    // "Pastas utilizadas pelo sistema", in the order of the file.
    static constexpr int kPastas = 6;
    QGroupBox *paPastas = nullptr;
    QLineEdit *edtPastas[kPastas] = {};
    QPushButton *spdBtnPastas[kPastas] = {};
    QLineEdit *edtDirBd = nullptr;
    QLineEdit *edtDirBackup = nullptr;
    QLineEdit *edtDirBackupCompetencia = nullptr;
    QLineEdit *edtDirExportacao = nullptr;
    QLineEdit *edtDirRelatorios = nullptr;
    QLineEdit *edtDirTransferencia = nullptr;
    // "Acesso à Web".
    QGroupBox *paWeb = nullptr;
    QCheckBox *chkbAcessaWeb = nullptr;
    QCheckBox *chkbProxy = nullptr;
    QLineEdit *edtProxyEndereco = nullptr;
    QLineEdit *edtProxyPorta = nullptr;
    QLineEdit *edtProxyUsuario = nullptr;
    QLineEdit *edtProxySenha = nullptr;
    QPushButton *suiBtnTestaAcesso = nullptr;

    // The events.
    void suiBtnGravarClick();
    void spdBtnDirBdClick(int pasta);
    void chkbProxyClick();
    void chkbAcessaWebClick();
    void suiBtnTestaAcessoClick();

    // Test hook: while set, the folder buttons take the folder it gives
    // (empty: cancelled) instead of asking the user; it gets the folder the
    // choice opens at.
    using TEscolhePasta = std::function<QString(const QString &inicio)>;
    static void DefineEscolhePasta(TEscolhePasta escolhe);

protected:
    bool event(QEvent *e) override;

private:
    void FormCreate();
    void EncerraPrograma();

    TZarvoIni m_ini;
    bool m_erroLeitura = false;
};
