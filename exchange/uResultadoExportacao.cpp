/*
 * Turns the result and status of a finished export into the kind and text of the message for the
 * user, without showing anything itself.
 */
#include "uResultadoExportacao.h"

#include "uDlgPadrao.h"

namespace exportacao {

// The result is looked at first and the status only when the result is 0, so a status left beside
// result 1 changes nothing. Resultado 0 with Status 3 gives a warning; Resultado 2 gives an error
// whatever the status.
TMensagem MensagemResultado(const TInfoExport &info, const QString &erro)
{
    // Opens the warnings and the error text; the success message goes without it.
    const QString atencao = QStringLiteral("ATENÇÃO : \r");
    if (info.Resultado == 1)
        return {TfrmDlgPadrao::MsgInformacao,
                QStringLiteral("Exportação concluída com sucesso.\rArquivo: ") + info.NomeArquivo + QStringLiteral("\r")
                    + QStringLiteral("Pasta: ") + info.PastaExportacao + QStringLiteral("\r")
                    + QStringLiteral("Estabelecimentos: ") + QString::number(info.QtdEstabelecimentos)};
    if (info.Resultado == 0) {
        switch (info.Status) {
        case 1:
            return {TfrmDlgPadrao::MsgAviso,
                    atencao + QStringLiteral("Não foi possível exportar os dados. Verifique a versão do Firebird e "
                                             "tente novamente.")};
        case 2:
            return {TfrmDlgPadrao::MsgAviso, atencao + QStringLiteral("Não existe estabelecimento cadastrado.")};
        case 3:
            return {TfrmDlgPadrao::MsgAviso,
                    atencao + QStringLiteral("Não existe estabelecimento consistido em sua base. Favor verificar.")};
        case 4:
            return {TfrmDlgPadrao::MsgAviso, atencao + QStringLiteral("Não existe estabelecimento consistido "
                                                                      "compatível com sua gestão. Favor verificar.")};
        case 5:
            return {TfrmDlgPadrao::MsgAviso,
                    atencao + QStringLiteral("Não será permitida a exportação pois existem Equipes cadastradas com "
                                             "profissionais lançados simultaneamente em outras Equipes, em "
                                             "estabelecimentos diferentes (critica 0500), \rsem que essas equipes "
                                             "estejam devidamente consistidas. Para sua visualização é necessário "
                                             "executar a Consistência Completa.")};
        // Status 0 and values above 5 land here too, so an outcome with no case of its own still
        // gets a warning with a text.
        default:
            return {TfrmDlgPadrao::MsgAviso, atencao + QStringLiteral("Não existe dados a exportar. Favor verificar.")};
        }
    }
    // Any other result is a failure: its own text, never the success.
    return {TfrmDlgPadrao::MsgErro, atencao + erro};
}

} // namespace exportacao
