/*
 * Launches reports by creating a form, giving it its options or saved file, running it and ending
 * with Fecha, or writes a prepared report to a page file.
 */
#include "uImprimeRl.h"

#include "uRlPadrao.h"
#include "uRlProfNaoWuxEmEstabWUX.h"

bool GravaRlArquivo(TfrmRlPadrao &rl, const QString &arquivo)
{
    rl.TemDados = false;
    const bool preparado = rl.QuickRep1.Prepara(rl.Paginas);
    QString erro;
    // The checks run left to right, so a failed or empty preparation never reaches the writing.
    return preparado && rl.Paginas.Quantidade() > 0 && rl::GravaArquivoPaginas(rl.Paginas, arquivo, erro);
}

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
