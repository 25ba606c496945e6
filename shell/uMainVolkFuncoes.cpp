// The dispatcher of the main window: from the function code of the clicked
// item alone it decides which checks apply (minimum competence, access
// right, exclusive lock, server station, administrator) and what runs.
#include "uMainVolk.h"
#include "uMainVolkPedidos.h"
#include "uMainVolkRelatorios.h"

#include "FbDatabase.h"
#include "uDlgPadrao.h"
#include "uDmCadastros.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uFabricaJanelas.h"
#include "uFormularios.h"
#include "uFuncoes.h"

#include <QAbstractButton>
#include <QAction>
#include <QDate>
#include <QDialog>
#include <QVariant>

#include <algorithm>
#include <exception>

namespace {

// Name of the dynamic property that carries the function code. A menu item or button without it
// gives an invalid QVariant, whose toInt() is 0, so its code becomes 0 rather than the initial -1.
const char kTag[] = "Tag";
const QString kAtencao = QStringLiteral("ATENÇÃO : \r");
// The first competence in which the registry may be changed, exported and
// imported.
const char kCompetenciaMinima[] = "200801";

// The reference-file codes: no right of their own is tested for them.
const int kReferencias[] = {5001300, 5002000, 5002100, 5002200, 5002300, 5002400, 5002500, 5002600,
                            5002700, 5002800, 5002900, 5003000, 5003100, 5003200, 5003300};

// The codes whose command holds the exclusive lock while it runs.
const int kBloqueios[] = {3004000, 3003000, 6000200, 6000300, 3001000, 3001010, 3002000,
                          5001400, 5000300, 7000100, 4003000, 7000200, 5001000, 5001100};

// The codes that only the server station runs.
const int kServidor[] = {3002000, 5002400, 5002600, 5001000, 5001100, 6000200, 6000300};

// The array comes in by reference so that N is deduced from it. A code can be added to
// kReferencias, kBloqueios or kServidor without a count to keep in step.
template <size_t N> bool Contem(const int (&lista)[N], int codigo)
{
    return std::find(std::begin(lista), std::end(lista), codigo) != std::end(lista);
}

// The reference files: title, file offered, the file mask of the dialog
// (%1 the state code, %2 the competence YYYYMM) and the text file inside.
struct TArquivoReferencia {
    // Compared with the clicked code in ExecutaAcao. A code listed here must also stand in
    // kReferencias, otherwise ExecutaFuncao would test a right of its own for it instead of the
    // one DireitoDoItem returns.
    int codigo;
    const char *titulo;
    const char *arquivo;
    const char *mascara;
    // Empty in the first four rows; ExecutaAcao passes it on as it stands.
    const char *texto;
};

// Read twice: ExecutaAcao runs a row from it and PedidosMainVolk asks for a registered routine for
// each row, so a new row reaches both. Code 5001300 is in kReferencias but has no row here,
// because the switch of ExecutaAcao handles it. The accented titles are why the fields are decoded
// with fromUtf8.
const TArquivoReferencia kArquivosReferencia[] = {
    {5002000, "Profissionais Brasil", "Profissionais_Brasil.zip", "Profissionais_Brasil_%1_%2.zip", ""},
    {5002100, "Equipes Brasil", "EquipesBrasil.zip", "EquipesBrasil_%2.zip", ""},
    {5002200, "Gestor Federal", "GestorFederal.zip", "GestorFederal_%2.zip", ""},
    {5002300, "SAMU Brasil", "SamuBrasil.zip", "SamuBrasil_%2.zip", ""},
    {5002400, "CEP Brasil", "CEP_Brasil.zip", "CEP_Brasil.zip", "CEP.TXT"},
    {5002500, "VOLK Válidos/Expirados", "S_UPSVAL.zip", "S_UPSVAL_*_%2.zip", "VOLKVAL.TXT"},
    {5002600, "Municípios Brasil / Incentivo e Adesão Municipal", "Municipio_Brasil.zip", "Municipio_Brasil.zip",
     "MUNICIPIO.TXT"},
    {5002700, "Terceiros Brasil", "TerceirosBrasil.zip", "TerceirosBrasil_%2.zip", "LPRAXTER.TXT"},
    {5002800, "Natureza Jurídica  /  ONG/OS/OSCIP", "EstNatJurBrasil.zip", "EstNatJurBrasil%2.zip",
     "ESTNATJURBRASIL.TXT"},
    {5002900, "Estab. Certificados Hospital de Ensino", "CertHospitalEnsinoBrasil.zip", "CertHospitalEnsinoBrasil*.zip",
     "ENSVOLK.TXT"},
    {5003000, "Adesão ao Programa de Restrut. Hosp. Filantrópicos", "HospFilantropicosBrasil.zip",
     "HospFilantropicosBrasil*.zip", "FILVOLK.TXT"},
    {5003100, "Cooperativas Brasil", "COOPERCBO.zip", "COOPERCBO*.zip", "COOPERCBO.TXT"},
    {5003200, "Estabelecimentos Notificantes", "Volk_Notif.zip", "Volk_Notif*.zip", "VOLK_NOTIF.TXT"},
    {5003300, "Gerência/Administração(Terceiro)", "GerenteAdminContratos.zip", "GerenteAdminContratos*.zip",
     "GERENTEADMINCONTRATOS.TXT"},
};

// The texts of a reference base that was never loaded.
QString MensagemBaseNaoCarregada(const QString &base)
{
    // The name of the base goes in twice, once as the file that is lacking and once as the last
    // step of the menu path, so it has to be spelled as the menu shows it.
    return kAtencao + QStringLiteral("Você ainda não atualizou sua base com o arquivo \"") + base
           + QStringLiteral("\". \rPrimeiro você deve atualizar sua base em : menu Utilitários / Atualizar Bases / ")
           + base + QLatin1Char('.');
}

QString CompetenciaMinimaTexto()
{
    // Turns YYYYMM into MM/YYYY with the full stop of the sentence: "200801" gives mid(4, 2) =
    // "01" and left(4) = "2008", hence "01/2008.".
    const QString minima = QString::fromLatin1(kCompetenciaMinima);
    return minima.mid(4, 2) + QLatin1Char('/') + minima.left(4) + QLatin1Char('.');
}

} // namespace

namespace {

// A click handler must not let an error escape into the message loop: a
// database that stopped answering is shown, and the window stays.
void Despacha(TfrmMainVolk &janela, QObject *Sender)
{
    // The text of a db::Error is shown as it comes, while what() of a standard exception holds
    // bytes that must first be decoded from the local 8-bit encoding.
    try {
        janela.ExecutaFuncao(Sender);
    } catch (const db::Error &e) {
        janela.MensagemPadrao(TfrmDlgPadrao::MsgErro, e.message());
    } catch (const std::exception &e) {
        janela.MensagemPadrao(TfrmDlgPadrao::MsgErro, QString::fromLocal8Bit(e.what()));
    }
}

} // namespace

// The handler adds nothing of its own: what runs depends on the Tag of Sender, not on which
// handler the item is connected to.
void TfrmMainVolk::mnuitemCadEstabClick(QObject *Sender)
{
    Despacha(*this, Sender);
}

void TfrmMainVolk::mnuRlEstabDesativadosClick(QObject *Sender)
{
    Despacha(*this, Sender);
}

// Runs one click from start to end. The order of the checks decides which message the user sees:
// minimum competence first, then the national bases, the access right and last the lock. The lock
// is therefore requested only for a command that has passed all the earlier checks, and those
// early returns have nothing to release.
void TfrmMainVolk::ExecutaFuncao(QObject *Sender)
{
    // 1. The competence and the manager's state name the reference files.
    QString competencia, uf;
    // Without the query module both strings stay empty, and the file masks built from them later
    // get empty text in place of the markers.
    if (dmConsultas) {
        dmConsultas->BuscaCompetenciaAtual(false, competencia);
        dmConsultas->RetornaUfGestor(uf);
    }
    // 2. The code of a menu item or tool button.
    int codigo = -1;
    // Any other kind of sender, or none, leaves -1, which is in none of the three code tables and
    // has no case in ExecutaAcao.
    if (qobject_cast<QAction *>(Sender) || qobject_cast<QAbstractButton *>(Sender))
        codigo = Sender->property(kTag).toInt();
    // 3.
    // Reports are handed to EmiteRelatorio.
    const bool relatorio = GrupoDoRelatorio(codigo) != nullptr;
    const bool referencia = Contem(kReferencias, codigo);
    // 4.
    const QString painel = PainelStatus(2);
    // 5. Reports and reference files are open to whoever may reach their
    // item: the right of the submenu that holds the report, 5001200 for the
    // twelve national reference files; the items left open to every user
    // stay open.
    bool permitido = false;
    if (relatorio || referencia) {
        const int direito = DireitoDoItem(codigo);
        // A right of 0 marks an item open to every user. It is tested first, so such an item is
        // allowed without asking dmMain at all.
        permitido = direito == 0 || (dmMain && dmMain->TemAcesso(direito));
    } else {
        // Every other code is itself the right that is tested. Without dmMain nothing is allowed,
        // so past the permission check dmMain is known to exist for these codes.
        permitido = dmMain && dmMain->TemAcesso(codigo);
    }
    // 6. and 7. The minimum competence.
    if ((codigo == 1001000 || codigo == 1002000 || codigo == 1003000 || codigo == 1001100)
        && !CompetenciaMinimaAtingida()) {
        MensagemPadrao(TfrmDlgPadrao::MsgAviso,
                       kAtencao + QStringLiteral("Para que você possa alterar os dados, você deve estar com a "
                                                 "competência mínima de ")
                           + CompetenciaMinimaTexto());
        return;
    }
    // Same limit as above, but with a text about export and import. These two codes also take the
    // lock further down, so the refusal has to come before it.
    if ((codigo == 3001000 || codigo == 3002000) && !CompetenciaMinimaAtingida()) {
        MensagemPadrao(TfrmDlgPadrao::MsgAviso,
                       kAtencao + QStringLiteral("Para que você possa exportar ou importar dados, você deve estar "
                                                 "com a competência mínima de ")
                           + CompetenciaMinimaTexto());
        return;
    }
    // 8. The warnings need both national bases of professionals.
    if (codigo == 3004000) {
        // Asked before the access right is looked at, so a user without that right is still told
        // about a missing base first. Only the first missing base is reported; the second shows up
        // on the next attempt.
        if (!dmConsultas->BaseCrmCarregada()) {
            MensagemPadrao(TfrmDlgPadrao::MsgAviso, MensagemBaseNaoCarregada(QStringLiteral("Profissionais Brasil")));
            return;
        }
        if (!dmConsultas->BaseProfEquipesCarregada()) {
            MensagemPadrao(TfrmDlgPadrao::MsgAviso, MensagemBaseNaoCarregada(QStringLiteral("Equipes Brasil")));
            return;
        }
    }
    if (!permitido) {
        // 9.
        MensagemPadrao(TfrmDlgPadrao::MsgAviso, kAtencao + QStringLiteral("Acesso não autorizado."));
        // Puts back the text that panel 2 had when the click came in. The exits from here on that
        // refuse the command do the same.
        DefinePainelStatus(2, painel);
        return;
    }
    // 10.
    if (Contem(kBloqueios, codigo)) {
        // A free semaphore is only a first answer. The lock is held once BloqueiaFuncao with 1
        // succeeds, and that call can still fail, which is why it has its own check and message.
        if (!dmMain->SemaforoLivre()) {
            MensagemPadrao(TfrmDlgPadrao::MsgAviso,
                           kAtencao + QStringLiteral("Banco de dados bloqueado por outro usuário no momento."));
            DefinePainelStatus(2, painel);
            return;
        }
        if (!dmMain->BloqueiaFuncao(codigo, 1)) {
            MensagemPadrao(TfrmDlgPadrao::MsgErro, QStringLiteral("Falha ao obter acesso exclusivo ao banco de dados."));
            DefinePainelStatus(2, painel);
            return;
        }
    }
    // 11. and 12.
    bool segue = true;
    // The result of a report routine is not used: segue stays true, so the lock rows and the panel
    // are dealt with after a report whatever it returned.
    if (relatorio)
        ExecutaPedido({codigo, pedido::kEmiteRelatorio, true});
    else
        segue = ExecutaAcao(codigo, competencia, uf);
    // False from ExecutaAcao means that the command has ended its own business: neither the
    // release of the lock nor the panel text follows. A command listed in kBloqueios that returns
    // false must therefore release its lock itself, as 3001000 does.
    if (!segue)
        return;
    // 13. The lock rows of the code go, locked or not.
    if (dmMain)
        dmMain->BloqueiaFuncao(codigo, 3);
    // 14.
    DefinePainelStatus(2, painel);
}

// Opens the window registered under the code and class name of the request. The registration
// decides who owns it: a Global window is shown here directly, any other goes to the form helpers.
// ignoraExcecao has an effect only in the Global branch.
void TfrmMainVolk::AbreJanela(const TPedidoRegistro &pedido, bool modal, bool ignoraExcecao)
{
    const int codigo = pedido.codigo;
    const QString classe = pedido.Nome();
    // A window nobody registered is said once, not also as a failed creation.
    if (!JanelaRegistrada(codigo, classe)) {
        AvisaSemRegistro(codigo, classe);
        return;
    }
    // The lambda holds classe by reference, so it may only be called before this method returns.
    // It must not be stored for later use.
    auto fabrica = [codigo, &classe]() -> QWidget * { return CriaJanelaFuncao(codigo, classe, nullptr); };
    if (PosseJanela(codigo, classe) == TPosseJanela::Global) {
        // A window of the whole run: shown, never freed here.
        try {
            QWidget *janela = fabrica();
            if (!janela)
                return;
            // Only a QDialog can be run modally. A Global window of another type is shown beside
            // the main window even when modal is true.
            auto *dialogo = qobject_cast<QDialog *>(janela);
            if (modal && dialogo) {
                dialogo->exec();
            } else {
                janela->show();
                janela->raise();
            }
        } catch (...) {
            // The exception stops here in both cases; ignoraExcecao only decides whether the user
            // gets the general error text.
            if (!ignoraExcecao)
                MensagemSimples(QStringLiteral("Erro ao executar operacao"));
        }
        return;
    }
    // Exceptions of a modal dialog end in MostraFormularioModal, whose
    // result the commands do not use.
    if (modal)
        MostraFormularioModal(fabrica);
    else
        CriaFormulario(fabrica);
}

// Returns true when the caller should go on to release the lock and restore the panel, not when
// the command succeeded: refusals and unknown codes return true as well. False is left for the
// cases where the caller must do nothing more.
bool TfrmMainVolk::ExecutaAcao(int codigo, const QString &competencia, const QString &uf)
{
    // Actions that only the server station runs.
    if (Contem(kServidor, codigo) && !(dmMain && dmMain->EhServidor())) {
        // True in spite of the refusal, because five of the seven server codes, such as 3002000
        // and 6000200, already hold the lock here and the caller has to release it.
        MensagemPadrao(TfrmDlgPadrao::MsgAviso,
                       kAtencao + QStringLiteral("Esta função deve ser executada apenas do servidor."));
        return true;
    }
    for (const TArquivoReferencia &arquivo : kArquivosReferencia) {
        if (arquivo.codigo == codigo) {
            // The markers are filled with replace and not with arg. arg fills the lowest marker
            // present, so in "EquipesBrasil_%2.zip" a first arg(uf) would put the state where the
            // competence belongs. With competence "200801" replace gives
            // "EquipesBrasil_200801.zip", and a mask without markers, such as "CEP_Brasil.zip",
            // stays as it is.
            AtualizaArquivoReferencia(codigo, QString::fromUtf8(arquivo.titulo), QString::fromUtf8(arquivo.arquivo),
                                      QString::fromUtf8(arquivo.mascara).replace(QStringLiteral("%1"), uf)
                                          .replace(QStringLiteral("%2"), competencia),
                                      QString::fromUtf8(arquivo.texto));
            return true;
        }
    }
    // Needed by 4001000 and 6000100 only. For a user who is not an administrator these two do
    // nothing and show no message.
    const bool administrador = dmMain && dmMain->EhAdministrador();
    switch (codigo) {
    case 1001000: {
        // The establishment editor lives for the whole run.
        QWidget *editor = CriaJanelaPedido(pedido::ModBasico, nullptr);
        // No window was made, so there is nothing to show; the click still ends through the normal
        // path.
        if (!editor)
            break;
        // The editor is created without an owner. If it is registered as Propria nothing else
        // would free it, so it deletes itself on closing; otherwise the attribute is left alone.
        if (PosseJanela(codigo, pedido::ModBasico.Nome()) == TPosseJanela::Propria)
            editor->setAttribute(Qt::WA_DeleteOnClose, true);
        editor->showMaximized();
        editor->raise();
        editor->activateWindow();
        break;
    }
    case 1003000:
        AbreJanela(pedido::CadMant, false);
        break;
    case 1002000:
        // Returning false is harmless to the lock, since 1002000 is not among the codes that take
        // it.
        if (!dmConsultas->BaseCrmCarregada()) {
            MensagemPadrao(TfrmDlgPadrao::MsgAviso, MensagemBaseNaoCarregada(QStringLiteral("Profissionais Brasil")));
            return false;
        }
        AbreJanela(pedido::CadProf, false);
        break;
    case 1001100:
        AbreJanela(pedido::CadEquipes, false);
        break;
    case 1001116:
        AbreJanela(pedido::CadContratos, false);
        break;
    case 2013000:
        EmiteRlEquipesServicoClass();
        break;
    case 3004000:
        // An error of the routine is dropped here so that control still comes back to
        // ExecutaFuncao, which releases the lock that 3004000 holds.
        try {
            ExecutaPedido(pedido::Advertencia);
        } catch (...) {
        }
        break;
    case 3003000: {
        // The clock may not have gone back behind the last use of the system.
        QString ultimoUso;
        dmConsultas->BuscaDataUltimaAtualizacao(ultimoUso);
        const QDate data = parseDate(ultimoUso);
        // Compares whole days: with a last use on the 10th, a clock on the 9th ends the program,
        // while the 10th itself passes. A stored text that gives no valid date skips the check.
        if (data.isValid() && QDate::currentDate() < data) {
            MensagemSimples(QStringLiteral("ATENÇÃO ! A Data do seu computador está inferior a data da última "
                                           "utilização do sistema, por favor atualize com a data corrente ! "));
            EncerraPrograma();
            // The program is ending, so the dispatcher is told to do nothing more.
            return false;
        }
        if (dmCadastros)
            dmCadastros->PreencheNomeProfVazio();
        // Deactivated establishments become due for export.
        dmMain->AtualizaStMovPorSituacao(QStringLiteral("2"), true, false);
        try {
            ExecutaPedido(pedido::Consistencia);
        } catch (...) {
        }
        break;
    }
    case 3001000: {
        QString mensagem;
        // The sense is inverted: VerificaCamposQuimio returns true when it found invalid records
        // and has already shown them, which stops the export. It returns false when the list is
        // empty or could not be read.
        bool passa = !VerificaCamposQuimio();
        if (passa && !dmConsultas->BaseProfEquipesCarregada()) {
            MensagemPadrao(TfrmDlgPadrao::MsgAviso, MensagemBaseNaoCarregada(QStringLiteral("Equipes Brasil")));
            passa = false;
        }
        // The bases are checked in turn and the first one that fails ends the loop, with the text
        // that the check put in mensagem. If an earlier test has already failed, the break comes
        // before any base is asked about.
        for (const char *base : {"01", "02", "04", "07"}) {
            if (!passa)
                break;
            if (!dmConsultas->VerificaAtualizacaoBaseWeb(QString::fromLatin1(base), mensagem)) {
                MensagemPadrao(TfrmDlgPadrao::MsgAviso, mensagem);
                passa = false;
            }
        }
        if (!passa) {
            // Released here because the false below makes ExecutaFuncao skip its own release;
            // without this line the lock rows of 3001000 would remain.
            dmMain->BloqueiaFuncao(codigo, 3);
            return false;
        }
        ExportaBase();
        break;
    }
    case 3001010:
        AbreJanela(pedido::DeclaracaoNaoEnvio, true);
        break;
    case 3002000:
        AbreJanela(pedido::Importa, true, true);
        break;
    case 1001380:
        AbreJanela(pedido::CadBanco, false);
        break;
    case 1001390:
        AbreJanela(pedido::CadAgencias, false);
        break;
    case 1001410:
        AbreJanela(pedido::CadAreas, false);
        break;
    case 1001370:
        AbreJanela(pedido::CadSegmentos, false);
        break;
    case 1001450:
        AbreJanela(pedido::TransfSegmentoEquipe, true, true);
        break;
    case 4003000:
        AbreJanela(pedido::CfgEstacao, true);
        break;
    case 4001000:
        if (administrador) {
            AbreJanela(pedido::CadGestor, true);
            // The dialog before it is opened as modal, so the competence is read again after it
            // closes and picks up what was changed there.
            AtualizaCompetencia();
        }
        break;
    case 4002000:
        AbreJanela(pedido::MapTerritorial, false);
        break;
    case 1003016:
        AbreConsulta(1003016);
        break;
    case 5001300:
        AtualizaArquivoUnico();
        break;
    // The server check at the top has already been passed, and the lock is held while the file is
    // loaded. The code tells the shared routine which of the two loads was asked for.
    case 5001000:
    case 5001100:
        CarregaBaseArquivo(codigo);
        break;
    case 5000200:
        ExcluiMunicipio();
        break;
    case 5000300:
        ExcluiProfissionaisSemVinculo();
        break;
    case 5001500:
        LeituraArquivosExportacao();
        break;
    case 5001600:
        AbreJanela(pedido::LeituraTxt, true);
        break;
    case 5001700:
        ComparadorArquivoBck();
        break;
    case 5001400:
        AbreJanela(pedido::ImportaProfOutrosSistemas, true, true);
        break;
    case 5000100:
        VisualizaRelatorioArquivo();
        break;
    case 6000100:
        if (administrador)
            AbreJanela(pedido::CadUsuarios, false);
        break;
    case 6000200:
        GeraCopiaSeguranca(true, true);
        break;
    case 6000300:
        RestauraCopiaSeguranca(QString());
        break;
    case 7000200:
        AbreJanela(pedido::AtivaEstab, true);
        break;
    case 5000600:
        ConsultaHistorico();
        break;
    case 7000100:
        FechamentoCompetencia();
        break;
    case 6000500:
        GeraArquivoTxtDurn();
        break;
    // One routine serves both extracts and tells them apart by the code. PedidosMainVolk lists the
    // same two codes with kOpcoesRl.
    case 6000400:
    case 6000410:
        GeraArquivoTxtZoq(codigo);
        break;
    case 5000500: {
        QString mensagem;
        // Only base "04" is checked here, against four bases for the export. 5000500 takes no
        // lock, so the false below leaves nothing to release.
        if (!dmConsultas->VerificaAtualizacaoBaseWeb(QStringLiteral("04"), mensagem)) {
            MensagemPadrao(TfrmDlgPadrao::MsgAviso, mensagem);
            return false;
        }
        AbreJanela(pedido::SistemaVyp, true, true);
        break;
    }
    // Codes without a case, including -1 and 0, do nothing and still return true.
    default:
        break;
    }
    return true;
}

// --- What the main window asks of the table of windows and routines ---

QList<TPedidoRegistro> PedidosMainVolk()
{
    using namespace pedido;
    // Lists the code and name pairs that the main window looks up, so that they can be compared
    // with what is registered. A request used by a new command belongs here too.
    QList<TPedidoRegistro> pedidos = {
        ModBasico, CadMant, CadProf, CadEquipes, CadContratos, Advertencia, Consistencia, ExportaBase,
        DeclaracaoNaoEnvio, Importa, CadBanco, CadAgencias, CadAreas, CadSegmentos, TransfSegmentoEquipe,
        CfgEstacao, CadGestor, MapTerritorial, ArquivoUnico, ImportaProfOutrosSistemas, LeituraTxt,
        RelatorioArquivo, SelBasesAtuWeb, CadUsuarios, AtivaEstab, ConsultaHistorico, SistemaVyp, OpcoesDurn,
        FichaBranco, EquipesServicoClass, HistoricoNecessario, AtuBasesWeb, InformeVolk, Sobre,
    };
    // Builds the same triple that ExecutaFuncao passes to ExecutaPedido for a report, one for each
    // item of each group.
    for (const TGrupoRelatorios &grupo : GruposRelatorios()) {
        for (const TItemRelatorio &item : grupo.itens)
            pedidos.append({item.codigo, kEmiteRelatorio, true});
    }
    for (const TArquivoReferencia &arquivo : kArquivosReferencia)
        pedidos.append({arquivo.codigo, kAtualizaArquivoReferencia, true});
    for (int extrato : {6000400, 6000410})
        pedidos.append({extrato, kOpcoesRl, false});
    return pedidos;
}

// Looks the window up by code and name together. The caller must expect a null result, as the
// editor case does.
QWidget *CriaJanelaPedido(const TPedidoRegistro &pedido, QWidget *dono)
{
    return CriaJanelaFuncao(pedido.codigo, pedido.Nome(), dono);
}

// Hands back the routine's own result. The report and warning commands ignore it, whereas
// VerificaVersaoBase uses it as the answer to whether the history has to be synchronised.
bool ExecutaPedido(const TPedidoRegistro &pedido, const QStringList &argumentos)
{
    return ExecutaRotinaFuncao(pedido.codigo, pedido.Nome(), argumentos);
}
