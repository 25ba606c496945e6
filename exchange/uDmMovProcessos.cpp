#include "uDmMovProcessos.h"

#include "uDmMov.h"
#include "uRotinasProcesso.h"

void RegistraProcessosMovimento()
{
    // Parameter 1: the managing municipality whose establishments go.
    RegistraRotinaProcesso(5000200, [](TExecucaoProcesso &execucao) {
        return dmMov && dmMov->ExcluiEstabelecimentosMunicipio(execucao.Parametros.value(0));
    });
    RegistraRotinaProcesso(5000300, [](TExecucaoProcesso &) {
        return dmMov && dmMov->ExcluiProfissionaisSemVinculo();
    });
}
