#include "uRegrasEstab.h"

// Mobile emergency units, incentives, contracts, therapeutic residences, reception units, psychosocial care, residential regime, and the preparation of the team loop.

void SecaoSamu(TContextoEstab &)
{
}

void SecaoIncentivos(TContextoEstab &)
{
}

void SecaoContratos(TContextoEstab &)
{
}

void SecaoResidenciasTerapeuticas(TContextoEstab &)
{
}

void SecaoAcolhimentoPsicossocial(TContextoEstab &)
{
}

void SecaoRegimeResidencial(TContextoEstab &)
{
}

void SecaoPreparacaoEquipes(TContextoEstab &)
{
}
