// The maintaining-entity editor: one lprax005 row per CNPJ (the entities
// that keep establishments), with address, bank account, tax retention,
// legal nature and the health fund it belongs to. The main window creates
// it for function code 1003000; it frees itself when closed.
#pragma once

#include "uMainPadrao.h"
#include "uTipos.h"

#include <QStringList>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class TfrmCadMant : public TfrmPadrao {
    Q_OBJECT
public:
    explicit TfrmCadMant(QWidget *parent = nullptr);
    ~TfrmCadMant() override;

    bool GravaRegistro(bool Valor) override;
    bool ValidaRegistro() override;
    bool PodeExcluirRegistro() override;
    void AlteraRegistro() override;
    void ConsultaRegistro() override;
    void ExcluiRegistro() override;
    void IncluiRegistro() override;
    void CarregaRegistro() override;
    void FormShow() override;
    void suiBtnIncClick(QToolButton *Sender) override;
    void suiBtnCancelarClick() override;

    void suiBtnVisRlClick();
    // Shared by the municipality and agency searches and "Mantidos".
    void btnPesqMunClick(QAbstractButton *Sender);
    void edtCdMunExit();
    void edtAgenciaExit();
    void edtCnpjExit();
    void cmbRetTributosClick();
    void pgCtrlMantenedoraChange();

    const TMantenedora &Mantenedora() const { return FMantenedora; }

    QTabWidget *pgCtrlMantenedora = nullptr;
    QWidget *tbsIdentificacao = nullptr, *tbsFundo = nullptr;
    QWidget *pnlIdentificacao = nullptr;
    QLineEdit *edtRazaoSocial = nullptr, *edtCnpj = nullptr, *edtLogradouro = nullptr;
    QLineEdit *edtNoLogradouro = nullptr, *edtComplLogradouro = nullptr, *edtBairro = nullptr;
    QLineEdit *edtCdMun = nullptr, *edtNmMunicipio = nullptr, *edtUf = nullptr, *edtCep = nullptr;
    QLineEdit *edtRegiao = nullptr, *edtAgencia = nullptr, *edtNmAgencia = nullptr;
    QLineEdit *edtContaCorrente = nullptr, *edtTelefone = nullptr, *edtCNPJFundo = nullptr;
    QPushButton *btnPesqMun = nullptr, *btnPesqAgencia = nullptr;
    QComboBox *cmbRetTributos = nullptr, *cmbBancos = nullptr, *cbFundo = nullptr;
    QLabel *pnlNatureza_Juridica = nullptr;

protected:
    bool FormKeyDown(QKeyEvent *tecla) override;

private:
    void MostraNatureza(const QString &codigo);
    QString CodigoDoItem(const QComboBox *combo, const QStringList &codigos) const;
    TMantenedora FMantenedora;
    QStringList FCodigosRetencao, FCodigosBancos;
    QString FCodMun, FNaturezaJuridica, FUsuario;
};
