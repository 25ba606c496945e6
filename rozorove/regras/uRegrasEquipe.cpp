#include "uRegrasEquipe.h"

void SecaoEquipes(TContextoEstab &c)
{
    for (TEquipe &equipe : c.est.Equipes) {
        TEstadoEquipe estado;
        RegrasEquipe(c, equipe, estado);
        for (TProfEquipe &membro : equipe.Profissionais) {
            RegrasMembroPrimeiraParte(c, equipe, membro, estado);
            RegrasMembroSegundaParte(c, equipe, membro, estado);
        }
        RegrasComposicaoEquipe(c, equipe, estado);
    }
}

// Entry of each team and the team-level rules.
void RegrasEquipe(TContextoEstab &, TEquipe &, TEstadoEquipe &)
{
}
