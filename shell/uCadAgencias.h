// The agency editor: the reference table of bank agencies (lprax024). An
// agency is looked up within one bank, whose code the user is asked for
// first; the bank list and the states come from the query module's combo
// lists, the writes go through the write module in a transaction of their
// own.
#pragma once

#include "uMainPadrao.h"
#include "uTipos.h"

#include <QStringList>

class QComboBox;
class QLineEdit;

class TfrmCadAgencias : public TfrmPadrao {
    Q_OBJECT
public:
    explicit TfrmCadAgencias(QWidget *parent = nullptr);
    ~TfrmCadAgencias() override;

    void ConsultaRegistro() override;
    void CarregaRegistro() override;
    void AlteraRegistro() override;
    void IncluiRegistro() override;
    bool ValidaRegistro() override;
    bool GravaRegistro(bool Valor) override;
    void FormActivate() override;
    void cmbBancoClick() {}

    // The agency the editor holds.
    const TAgencia &Agencia() const { return m_agencia; }

    QComboBox *cmbBanco = nullptr;     // "Banco": code, "-", description
    QLineEdit *edtCdAgencia = nullptr; // "Código", upper case, 5
    QLineEdit *edtDsAgencia = nullptr; // "Descrição", upper case
    QComboBox *cmbUfRes = nullptr;     // "UF", upper case, the states' letters

private:
    // The code of the bank chosen in cmbBanco; empty when none.
    QString BancoEscolhido() const;
    void LimpaAgencia();
    TAgencia m_agencia;
    // The codes behind cmbBanco's entries, same order.
    QStringList m_codigosBanco;
    // The bank code asked for the last lookup.
    QString m_bancoConsulta;
};
