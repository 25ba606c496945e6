/*
 * One TInfoExport record is carried through two modal dialogs in turn: the first fills it, the
 * second takes it and hands it back for the outcome message. The same number, 3001000, keys the
 * process, the request window and the routine.
 */
#include "uExportaBase.h"

#include "uDlgExecProcessos.h"
#include "uDlgInfoExport.h"
#include "uDlgInfoExportDeclNaoEnvioBase.h"
#include "uFabricaJanelas.h"
#include "uImprimeRl.h"
#include "uResultadoExportacao.h"

// True means the process dialog closed with mrOk, even if the export itself failed; that outcome
// is only in info.Resultado and erro.
bool ExportaBase(QWidget *dono)
{
    TInfoExport info;
    {
        // The inner scope destroys this dialog before the next one opens.
        TfrmDlgInfoExport pedido(dono);
        if (pedido.exec() != mrOk)
            return false;
        pedido.PegaInfoExport(info);
    }
    // An accepted request without a destination ends silently, like a cancel.
    if (info.CodDestino.isEmpty())
        return false;
    QString erro;
    {
        TfrmDlgExecProcessos processo(dono);
        processo.PreparaProcesso(3001000, QString(), QString(), QString(), QString());
        processo.DefineInfoExport(info);
        if (processo.exec() != mrOk)
            return false;
        processo.ObtemInfoExport(info);
        processo.ObtemErro(erro);
    }
    const exportacao::TMensagem m = exportacao::MensagemResultado(info, erro);
    TfrmDlgPadrao::MensagemPadrao(m.tipo, m.texto);
    if (info.Resultado == 1 && !info.ArquivoProtocolo.isEmpty())
        ImprimeRlArquivo(info.ArquivoProtocolo);
    return true;
}

void RegistraJanelasExportacao()
{
    RegistraJanela(3001000, QStringLiteral("TfrmDlgInfoExport"),
                   [](QWidget *dono) -> QWidget * { return new TfrmDlgInfoExport(dono); });
    RegistraJanela(3001010, QStringLiteral("TfrmDlgInfoExportDeclNaoEnvioBase"),
                   [](QWidget *dono) -> QWidget * { return new TfrmDlgInfoExportDeclNaoEnvioBase(dono); });
    // Run as a routine, the dialogs get no owner window, and both arguments are ignored.
    RegistraRotina(3001000, QStringLiteral("ExportaBase"), [](int, const QStringList &) { return ExportaBase(nullptr); });
}
