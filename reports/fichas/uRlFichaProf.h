// The professional sheet: one sheet per professional with the personal
// data and one block per employment link.
#pragma once

#include "uRlFicha.h"

class TfrmRlFichaProf : public TfrmRlFicha {
public:
    explicit TfrmRlFichaProf(QWidget *parent = nullptr);

    // Tipo: "0" or empty every professional, "1" those with a WUX link,
    // "2" those with a non-WUX link.
    void DefineOpcoesRl(const QString &Unidade, const QString &Municipio, const QString &Cpf, const QString &ProfId,
                        const QString &Tipo, const QString &Info);

    TProfissional Profissional;

protected:
    void QuickRep1BeforePrint(bool &PrintReport) override;

private:
    void FormCreate();
    QString m_unidade, m_municipio, m_cpf, m_profId, m_tipo;
    rl::TBandaRl *QRBand1 = nullptr;
    rl::TFonteFuncaoRl m_fonte;
};
