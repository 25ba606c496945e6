// The team sheet: the care team's identification, one block per member and
// the signature boxes at the foot of every page.
#pragma once

#include "uRlFicha.h"

class TfrmRlEquipes : public TfrmRlFicha {
public:
    explicit TfrmRlEquipes(QWidget *parent = nullptr);

    // The team of the municipality, area and sequence; with an
    // establishment, every team of that establishment.
    void DefineOpcoesRl(const QString &CodMun, const QString &CodArea, const QString &SeqEquipe,
                        const QString &Unidade);

    // The types whose teams are tied to an area: their sheet shows the
    // area, segment and municipality in place of a name.
    static bool TipoDeArea(const QString &tpEquipe);

    TEquipe Equipe;

protected:
    void QuickRep1BeforePrint(bool &PrintReport) override;

private:
    QString m_codMun, m_codArea, m_seqEquipe, m_unidade;
    // Every selected team, read whole before the first prints: the
    // look-ups of the bands restart the read that the team cursor is on.
    QList<TEquipe> m_equipes;
    int m_indice = -1;
    rl::TFonteFuncaoRl m_fonte;
};
