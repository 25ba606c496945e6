// The contracts of outside administrators: for one company of the national
// base of contract administrators (nprax101) the list of its contracts and
// addenda, each with an establishment and a validity period. The list is
// edited in memory and replaces the company's stored rows (lprax092) as a
// whole on "Gravar". The main window creates the editor for function code
// 1001116; it frees itself when closed.
#pragma once

#include "uMainPadrao.h"
#include "uTipos.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QTreeView;

class TfrmCadContratos : public TfrmPadrao {
    Q_OBJECT
public:
    explicit TfrmCadContratos(QWidget *parent = nullptr);
    ~TfrmCadContratos() override;

    bool ValidaRegistro() override;
    void FormShow() override;
    void FormActivate() override;

    void btn_PesquisarcnpjClick();
    void btnPesqVolkClick();
    void btnIncluiContratoClick();
    void btn_AlteraContratoClick();
    void btnExcluiContratoClick();
    void suiBtnGravarContratosClick();
    void suiBtnCancelarContratosClick();
    void suiBtnVisRlClick();
    void LimparCamposCancelar();
    void InicializaInfoAlteracao();
    void HabilitaBtnGravar(bool Valor);

    bool InsereContrato(THistoricoContratos Registro, bool Alterando);
    // The message stays empty when the period is valid.
    void ValidaPeriodoContrato(const QString &Inicio, const QString &Fim, QString &Mensagem) const;
    bool ContratoNovo(const THistoricoContratos &Registro, bool Alterando) const;

    QList<THistoricoContratos> Contratos() const;
    bool Alterando() const { return FAlterando; }

    QLineEdit *edtNU_CNPJ_ADM = nullptr, *edtNomeEmpresarial = nullptr, *edtLogradouro = nullptr;
    QLineEdit *edtNuLogradouro = nullptr, *edtBairro = nullptr, *edtCodMunicipio = nullptr, *edtUf = nullptr;
    QLineEdit *edtDDD = nullptr, *edtTelefone = nullptr, *edt_dddfax = nullptr, *edt_TelefoneFax = nullptr;
    QLabel *pnlNatureza_Juridica = nullptr;
    QPushButton *btn_Pesquisarcnpj = nullptr;
    QGroupBox *grpInstrumentoVigente = nullptr;
    QRadioButton *suiRb_Contrato = nullptr, *suiRB_Aditivo = nullptr;
    QLineEdit *Dt_VigInicial = nullptr, *Dt_VigenciaFinal = nullptr;
    QLineEdit *edtVolk = nullptr, *edtNmFantasia = nullptr;
    QPushButton *btnPesqVolk = nullptr, *btnIncluiContrato = nullptr, *btn_AlteraContrato = nullptr;
    QPushButton *btnExcluiContrato = nullptr;
    QTreeView *vstHistoricoContratos = nullptr;
    QPushButton *suiBtnGravarContratos = nullptr, *suiBtnCancelarContratos = nullptr;

private:
    THistoricoContratos RegistroDosCampos(const QString &unidadeId) const;
    bool VigenteEmOutraEmpresa(const THistoricoContratos &registro);
    void LimpaInstrumento();
    QString FUsuario, FTipoContrato, FUnidadeId, FNaturezaJuridica;
    bool FAlterando = false;
    QTimer *FPisca = nullptr;
};
