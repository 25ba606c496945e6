#include "uGeraTxtDurn.h"
#include "uGeraTxtZoq.h"
#include "uRotinasProcesso.h"

void RegistraProcessosExtratos()
{
    // The runner's four texts: the establishment key, the managing
    // municipality, the agreement choice and the folder.
    for (int codigo : {6000400, 6000410}) {
        RegistraRotinaProcesso(codigo, [codigo](TExecucaoProcesso &e) {
            const QStringList &p = e.Parametros;
            auto gera = codigo == 6000400 ? GeraTxtZoq : GeraTxtZoqAnterior;
            return gera(e.lblInfo1, e.Gauge1, e.Gauge2, p.value(0), p.value(1), p.value(2), p.value(3), e.Contagem,
                        e.Mensagem);
        });
    }
    RegistraRotinaProcesso(6000500, [](TExecucaoProcesso &e) {
        const QStringList &p = e.Parametros;
        return GeraTxtDurn(e.Gauge1, p.value(0), p.value(1), p.value(2), p.value(3), e.Contagem, e.Mensagem);
    });
}
