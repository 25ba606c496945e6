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
    // The export: the request travels in and out with the run.
    RegistraRotinaProcesso(3001000, [](TExecucaoProcesso &execucao) {
        if (!dmMov || !execucao.InfoExport)
            return false;
        dmMov->ExportaMovimento(*execucao.InfoExport, execucao.Gauge1, execucao.Erro, execucao.lblInfo2);
        return execucao.Erro.isEmpty() && execucao.InfoExport->Resultado == 1;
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
