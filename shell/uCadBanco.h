// The bank editor: the reference table of banks (lprax023) that the
// maintaining entities, establishments and professionals point to. Read
// through the query module, written through the write module in a
// transaction of its own.
#pragma once

#include "uMainPadrao.h"
#include "uTipos.h"

class QLineEdit;

class TfrmCadBanco : public TfrmPadrao {
    Q_OBJECT
public:
    explicit TfrmCadBanco(QWidget *parent = nullptr);
    ~TfrmCadBanco() override;

    void ConsultaRegistro() override;
    void CarregaRegistro() override;
    void AlteraRegistro() override;
    void IncluiRegistro() override;
    bool ValidaRegistro() override;
    bool GravaRegistro(bool Valor) override;
    void FormActivate() override;

    // The bank the editor holds.
    const TBanco &Banco() const { return m_banco; }

    QLineEdit *edtCdBanco = nullptr; // "Código", upper case, 3
    QLineEdit *edtDsBanco = nullptr; // "Descrição", upper case, 60

private:
    TBanco m_banco;
};
