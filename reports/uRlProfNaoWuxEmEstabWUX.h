// Non-WUX professionals at establishments whose only covenant is WUX: one
// line per link, a new page for each managing municipality, and the total.
#pragma once

#include "uRlPadrao.h"
#include "uTipos.h"

class TfrmRlProfNaoWuxEmEstabWUX : public TfrmRlPadrao {
public:
    explicit TfrmRlProfNaoWuxEmEstabWUX(QWidget *parent = nullptr);

    void DefineOpcoesRl(const QString &Unidade, const QString &Municipio, const QString &Info);

protected:
    void QuickRep1BeforePrint(bool &PrintReport) override;

private:
    QString m_unidade, m_municipio;
    TInfoRl m_registro;
    int m_contador = 0;
    QString m_ultimoMunicipio;
    rl::TFonteFuncaoRl m_fonte;
};
