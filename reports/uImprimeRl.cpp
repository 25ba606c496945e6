#include "uImprimeRl.h"

#include "uRlPadrao.h"
#include "uRlProfNaoWuxEmEstabWUX.h"

void ImprimeRlArquivo(const QString &arquivo)
{
    auto *form = new TfrmRlPadrao;
    form->CarregaRelatorioSalvo(arquivo);
    form->Fecha();
}

void ImprimeRlProfNaoWuxEmEstabWUX(const QString &Unidade, const QString &Municipio, const QString &Info,
                                   bool Visualiza, bool PermiteImprimir)
{
    auto *form = new TfrmRlProfNaoWuxEmEstabWUX;
    form->DefineOpcoesRl(Unidade, Municipio, Info);
    form->ImprimeRelatorio(Visualiza, PermiteImprimir);
    form->Fecha();
}
