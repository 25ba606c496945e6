// The maintaining-entity sheet: one page per maintainer with its
// identification and the establishments it maintains.
#pragma once

#include "uRlFicha.h"

class TfrmRlMantenedoras : public TfrmRlFicha {
public:
    explicit TfrmRlMantenedoras(QWidget *parent = nullptr);

    void DefineOpcoesRl(const QString &CnpjMant, const QString &Unidade, const QString &Municipio, const QString &Texto);

    TMantenedora Mantenedora;

protected:
    void QuickRep1BeforePrint(bool &PrintReport) override;

private:
    QString m_cnpjMant, m_unidade, m_municipio;
    int m_paginas = 0;
    QList<TEstabelecimento> m_mantidos;
    rl::TFonteFuncaoRl m_fonte;
};
