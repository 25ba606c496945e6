#include "uRegrasEstab.h"

// Sections before the specialised services.

void SecaoPresencaRejeitosCooperativas(TContextoEstab &)
{
}

void SecaoHabilitacoesVigentes(TContextoEstab &)
{
}

void SecaoRegrasContratuaisVigentes(TContextoEstab &)
{
}

void SecaoParesRegrasContratuais(TContextoEstab &)
{
}

void SecaoEnderecosComplementares(TContextoEstab &)
{
}

void SecaoGestaoMetas(TContextoEstab &)
{
}

void SecaoComissoesTelessaudeSubtipos(TContextoEstab &)
{
}

void SecaoServicosApoioContratos(TContextoEstab &)
{
}

void SecaoRepresentantesCentrais(TContextoEstab &)
{
}

void SecaoEquipamentos(TContextoEstab &)
{
}

void SecaoNiveisGestao(TContextoEstab &)
{
}

void SecaoInstalacoesFisicas(TContextoEstab &)
{
}

void SecaoLeitos(TContextoEstab &)
{
}

void SecaoAtendimentosConvenios(TContextoEstab &)
{
}
