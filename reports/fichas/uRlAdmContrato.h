// The sheet of one contracted administration company.
#pragma once

#include "uRlFicha.h"

class TfrmRlAdmContratos : public TfrmRlFicha {
public:
    explicit TfrmRlAdmContratos(QWidget *parent = nullptr);

    // The company's CNPJ and municipality; the second key is not read.
    void DefineOpcoesRl(const QString &CnpjAdm, const QString &Chave, const QString &Municipio, const QString &Info);
    void LimpaCampos();

    TContratosAdm Contrato;

protected:
    void QuickRep1BeforePrint(bool &PrintReport) override;

private:
    QString m_cnpj, m_municipio;
    bool m_lido = false;
    rl::TBandaRl *QRBand1 = nullptr;
    rl::TFonteFuncaoRl m_fonte;
};
