#include "uDmMovProcessos.h"

#include "uDmMain.h"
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
    // The base loads read the files the main window unpacked into the
    // temporary folder.
    for (int codigo : {5001000, 5001100}) {
        RegistraRotinaProcesso(codigo, [](TExecucaoProcesso &execucao) {
            if (!dmMov || !dmMain)
                return false;
            const QString antes = dmMov->PastaTrabalho();
            dmMov->DefinePastaTrabalho(dmMain->RetornaPastaTemporaria());
            const bool ok = dmMov->CarregaBase(execucao.lblInfo1, execucao.Gauge1, &execucao.Erro);
            dmMov->DefinePastaTrabalho(antes);
            return ok;
        });
    }
}
