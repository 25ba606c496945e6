// The main window's utility commands: backup and restore, the deletions,
// the closing of the competence, the base loads, the single file of
// reference bases, the extract files and the saved reports. Each asks what
// it needs, runs its work in the process dialog and turns the outcome into
// a message.
#include "uMainVolk.h"
#include "uMainVolkPedidos.h"

#include "uBasesWeb.h"
#include "uDialogosArquivo.h"
#include "uDlgExecProcessos.h"
#include "uDlgPadrao.h"
#include "uDlgSelVar.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uFabricaJanelas.h"
#include "uFuncoes.h"
#include "uRotinasProcesso.h"
#include "uSchema.h"

#include "Cp1252.h"
#include "FtpProbe.h"
#include "Folders.h"
#include "TextViewer.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

namespace {

const QString kAtencao = QStringLiteral("ATENÇÃO : \r");

// What a run in the process dialog gave back.
struct TResultadoProcesso {
    bool sucesso = false; // closed with OK and without an error
    // Filled whether or not the dialog closed with OK, so a text may stand here after a cancelled
    // run as well.
    QString erro;
    QString parametros;
};

// Takes up to four parameters by position. QStringList::value gives an empty text for a position
// that is not there, so {} runs with four empty ones and a fifth entry would be ignored.
TResultadoProcesso RodaProcesso(QWidget *dono, int codigo, const QStringList &parametros,
                                const QString &legenda = QString())
{
    TResultadoProcesso r;
    TfrmDlgExecProcessos processo(dono);
    processo.PreparaProcesso(codigo, parametros.value(0), parametros.value(1), parametros.value(2),
                             parametros.value(3));
    if (!legenda.isEmpty())
        processo.setWindowTitle(legenda);
    // ObtemErro returns true when there was no error, and that answer counts only after OK. On any
    // other closing its text is still fetched, but the answer is dropped and sucesso stays false.
    if (processo.exec() == mrOk)
        r.sucesso = processo.ObtemErro(r.erro);
    else
        processo.ObtemErro(r.erro);
    processo.ObtemParametros(r.parametros);
    return r;
}

// "YYYYMM" as "MM/YYYY".
QString MesAno(const QString &competencia)
{
    // "202403" gives mid(4, 2) = "03" and left(4) = "2024", hence "03/2024". The text is not
    // checked, so an empty one comes out as a lone "/".
    return competencia.mid(4, 2) + QLatin1Char('/') + competencia.left(4);
}

// Empty when the query module does not exist; the result of the search itself is not looked at
// here.
QString CompetenciaAtual()
{
    QString competencia;
    if (dmConsultas)
        dmConsultas->BuscaCompetenciaAtual(false, competencia);
    return competencia;
}

// Without the query module the caller gets a default-constructed TGestor, so its fields can be
// read without a test for null.
TGestor Gestor()
{
    TGestor gestor;
    if (dmConsultas)
        dmConsultas->RetornaGestor(gestor);
    return gestor;
}

} // namespace

// The routines of the backup and the restore belong to the main data
// module; a routine registered before (by the program start) is kept.
void RegistraProcessosCopiaSeguranca()
{
    if (!RotinaProcesso(6000200))
        RegistraRotinaProcesso(6000200, [](TExecucaoProcesso &execucao) {
            // dmMain is tested when the routine runs, not when it is registered, so registration
            // may come before the module exists. The first parameter is the path that
            // GeraCopiaSeguranca chose.
            return dmMain && dmMain->Backup(execucao.Parametros.value(0));
        });
    if (!RotinaProcesso(6000300))
        RegistraRotinaProcesso(6000300, [](TExecucaoProcesso &execucao) {
            // The first parameter is the archive picked or received by RestauraCopiaSeguranca.
            // Without dmMain the routine answers false and leaves execucao.Erro untouched.
            return dmMain
                   && dmMain->RestauraBackup(execucao.Parametros.value(0), execucao.Erro, execucao.Gauge1,
                                             execucao.lblInfo2, true);
        });
}

// --- Backup and restore ---

bool TfrmMainVolk::GeraCopiaSeguranca(bool Confirmar, bool EscolherArquivo)
{
    // Only the server station makes backups; elsewhere the method returns false without a message,
    // even when Confirmar is set.
    if (!dmMain || !dmMain->EhServidor())
        return false;
    // The default target, used as it stands unless EscolherArquivo replaces it with the user's
    // choice below.
    QString alvo = QDir(dmMain->RetornaPastaBackup()).filePath(NomeArquivoBackup());
    // Confirmar governs both this question and the closing messages. With it false the question is
    // skipped by the short circuit, and the caller learns the outcome from the return value alone.
    if (Confirmar
        && MensagemPadrao(TfrmDlgPadrao::MsgPergunta,
                          kAtencao + QStringLiteral("Geração de cópia de segurança.\rProsseguir ?"))
               != mrOk)
        return false;
    if (EscolherArquivo) {
        // The proposed name joins the manager's sigla_est, the station key, the moment and the
        // program version without separators. For 5 March 2024 at 14:07 the moment part is
        // "050320241407".
        const QString proposto = Gestor().sigla_est + ChaveEstacao(QStringLiteral("C"))
                                 + QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyyhhmm"))
                                 + RetiraSeparadores(QString::fromLatin1(schema::VersaoPrograma))
                                 + QStringLiteral(".zip");
        alvo = SalvaArquivoDialogo(this, QStringLiteral("Geração de cópia de segurança"),
                                   QStringLiteral("Arquivo Backup ( zip )|*.zip"), dmMain->RetornaPastaBackup(),
                                   proposto);
        // An empty path means no file was chosen; it ends the command before the process dialog
        // opens.
        if (alvo.isEmpty())
            return false;
    }
    const TResultadoProcesso r = RodaProcesso(this, 6000200, {alvo});
    if (Confirmar) {
        if (r.sucesso)
            TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgInformacao,
                                          QStringLiteral("Cópia de segurança gerada com sucesso."));
        else
            TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgErro, QStringLiteral("Erro ao gerar cópia de segurança."));
    }
    // Only a backup that was written counts: the callers that back up
    // before changing the base go on only then.
    return r.sucesso;
}

// An empty Arquivo makes the call interactive: it asks, lets the user pick the archive, reports,
// and ends the program after a success. With a path given it does none of this and only returns
// the outcome, so the caller must deal with the program still running on the restored base.
bool TfrmMainVolk::RestauraCopiaSeguranca(const QString &Arquivo)
{
    if (!dmMain)
        return false;
    const bool interativo = Arquivo.isEmpty();
    QString arquivo = Arquivo;
    if (interativo) {
        if (MensagemPadrao(TfrmDlgPadrao::MsgPergunta,
                           kAtencao + QStringLiteral("A restauração de cópia de segurança exclui a base atual.\r"
                                                     "Prosseguir ?"))
            != mrOk)
            return false;
        arquivo = AbreArquivoDialogo(this, QStringLiteral("Restauração de cópia de segurança"),
                                     QStringLiteral("Arquivo Backup ( zip )|*.zip"), dmMain->RetornaPastaBackup());
    }
    // Applies to both ways of calling: a cancelled dialog, a path that does not exist and a folder
    // all stop here, before the process that replaces the base can start.
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile())
        return false;
    const TResultadoProcesso r = RodaProcesso(this, 6000300, {arquivo});
    if (interativo) {
        if (r.sucesso) {
            MensagemPadrao(TfrmDlgPadrao::MsgInformacao,
                           QStringLiteral("Cópia de segurança restaurada com sucesso.\r"
                                          "Reinicie o sistema para que as alterações tenham efeito."));
            // The user has just been told to restart, so the program is ended here and does not go
            // on with what it held from the base before the restore.
            EncerraPrograma();
        } else if (!r.erro.isEmpty()) {
            // Shown only when the process left a text; an interactive run that ends without one,
            // as a cancelled one may, closes silently.
            MensagemPadrao(TfrmDlgPadrao::MsgAviso, kAtencao + r.erro);
        }
    }
    return r.sucesso;
}

// --- Deletions ---

void TfrmMainVolk::ExcluiMunicipio()
{
    if (!m_selVar || !dmConsultas)
        return;
    // The selection dialog is a shared member, so its query has to be set before each exec; code
    // and name are read from it only after OK.
    m_selVar->PreparaConsulta(1001110);
    if (m_selVar->exec() != mrOk)
        return;
    QString codigo, nome;
    m_selVar->CodigoSelecionado(codigo);
    m_selVar->NomeSelecionado(nome);
    // OK can be pressed with nothing selected; an empty code must not go further, because
    // ExtratoPermitido uses an empty code in the same count to mean the whole base.
    if (codigo.isEmpty())
        return;
    // Checked before the confirmation, so the user is not asked about a municipality with nothing
    // to delete. A negative count is handled like zero.
    if (dmConsultas->ContaEstabelecimentos(codigo) <= 0) {
        MensagemPadrao(TfrmDlgPadrao::MsgAviso,
                       kAtencao + QStringLiteral("Nenhum estabelecimento cadastrado no município informado."));
        return;
    }
    if (MensagemPadrao(TfrmDlgPadrao::MsgPergunta,
                       kAtencao + QStringLiteral("Exclusão das informações do município.\rProsseguir ?") + nome)
        != mrOk)
        return;
    // Only the success flag is used: the user sees a general error message, not the text the
    // process may have left.
    if (RodaProcesso(this, 5000200, {codigo}).sucesso)
        TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgInformacao, QStringLiteral("Exclusão processada com sucesso."));
    else
        TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgErro, QStringLiteral("Erro ao excluir município."));
}

void TfrmMainVolk::ExcluiProfissionaisSemVinculo()
{
    if (MensagemPadrao(TfrmDlgPadrao::MsgPergunta,
                       QStringLiteral("Atenção, este procedimento irá excluir os profissionais sem vínculos da sua "
                                      "base. Profissionais com vínculos desligados não serão excluídos. Deseja "
                                      "prosseguir ?"))
        != mrOk)
        return;
    // Runs without parameters, as the deletion covers the whole base. On failure, unlike in
    // ExcluiMunicipio, the text of the process itself is shown.
    const TResultadoProcesso r = RodaProcesso(this, 5000300, {});
    if (r.sucesso)
        TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgInformacao, QStringLiteral("Exclusão processada com sucesso"));
    else
        MensagemPadrao(TfrmDlgPadrao::MsgAviso, kAtencao + r.erro);
}

// --- Export and history consultation ---

void TfrmMainVolk::ExportaBase()
{
    // The wizard, the process and the outcome belong to the movement
    // folder, which fills the routine in.
    ExecutaPedido(pedido::ExportaBase);
}

void TfrmMainVolk::ConsultaHistorico()
{
    // The dialog and the establishment editor live in the editor's folder.
    ExecutaPedido(pedido::ConsultaHistorico);
}

// --- Closing of the competence ---

void TfrmMainVolk::FechamentoCompetencia()
{
    if (!dmMain || !dmConsultas)
        return;
    // The answer is kept now because it decides, after the closing process has run, whether "T" is
    // passed to ConexaoInternet at the end.
    const bool conectado = dmMain->ConexaoInternet(QString());
    // Both values are emptied before the search, so if it fails dmMain does not keep the
    // competences of an earlier call.
    dmMain->DefineCompetenciaFechada(QString());
    dmMain->DefineCompetenciaAberta(QString());

    QString fechada, aberta;
    if (!dmConsultas->BuscaCompetenciasFechamento(fechada, aberta)) {
        MensagemPadrao(TfrmDlgPadrao::MsgErro, QStringLiteral("Erro ao processar fechamento de competência."));
        return;
    }
    dmMain->DefineCompetenciaFechada(fechada);
    dmMain->DefineCompetenciaAberta(aberta);

    // YYYYMM texts of the same width compare as the months they name.
    if (aberta > QDate::currentDate().toString(QStringLiteral("yyyyMM"))) {
        // Reached when the open competence lies after the current month. In March 2025 an open
        // "202504" is greater than "202503" and stops here, while "202503" itself goes on and may
        // be closed.
        MensagemPadrao(TfrmDlgPadrao::MsgAviso, kAtencao + QStringLiteral("A competência do mês já foi fechada."));
        return;
    }
    const QString cancelado = QStringLiteral("Fechamento de competência cancelado.");
    if (MensagemPadrao(TfrmDlgPadrao::MsgPergunta, QStringLiteral("Sr. Gestor, confirma fechamento da competência ")
                                                       + MesAno(aberta) + QStringLiteral(" ?"))
        != mrOk) {
        MensagemPadrao(TfrmDlgPadrao::MsgInformacao, cancelado);
        return;
    }
    // The second question appears only when some establishment is not consistent; otherwise the
    // short circuit goes straight to the closing. Refusing either question ends with the same
    // cancelled message and nothing run.
    if (dmConsultas->ExisteEstabNaoConsistido()
        && MensagemPadrao(TfrmDlgPadrao::MsgPergunta,
                          QStringLiteral("Existe(m) Estabelecimento(s) não consistido(s). Somente os "
                                         "estabelecimentos consistidos irão para o histórico. Confirma o "
                                         "fechamento da competência mesmo assim ? "))
               != mrOk) {
        MensagemPadrao(TfrmDlgPadrao::MsgInformacao, cancelado);
        return;
    }

    const TResultadoProcesso r = RodaProcesso(this, 7000100, {});
    if (r.sucesso) {
        // Read again from dmMain, since fechada still holds the competence that was closed before
        // this run, and the message must name the one just closed.
        dmMain->RetornaCompetenciaFechada(fechada);
        MensagemPadrao(TfrmDlgPadrao::MsgInformacao, QStringLiteral("Fechamento da competência ") + MesAno(fechada)
                                                         + QStringLiteral("\rconcluído com sucesso."));
        QString vigente;
        // The open competence is also searched anew; aberta still names the month that has just
        // been closed.
        dmConsultas->BuscaCompetenciaAberta(true, vigente);
        MensagemPadrao(TfrmDlgPadrao::MsgAviso, QStringLiteral("      ATENÇÃO!      \r\rCompetência vigente:\r\r")
                                                    + QString(7, QLatin1Char(' ')) + MesAno(vigente)
                                                    + QString(6, QLatin1Char(' ')));
        AtualizaCompetencia();
    } else {
        MensagemPadrao(TfrmDlgPadrao::MsgAviso, kAtencao + r.erro);
    }
    // Done after a failed closing too, but not after a refusal, which has already returned above.
    MontaBasesWeb(Gestor().sigla_est);
    if (conectado)
        dmMain->ConexaoInternet(QStringLiteral("T"));
}

// --- Base loads ---

void TfrmMainVolk::CarregaBaseArquivo(int Codigo)
{
    if (!dmMain || !dmConsultas)
        return;
    // Every code other than 5001000 is handled as the municipal load in this method, for the
    // dialog titles as well as the messages.
    const bool estadual = Codigo == 5001000;
    // The state load requires indgestor "1". The manager is read only for that load, so a
    // municipal one never depends on it.
    if (estadual && Gestor().indgestor != QLatin1String("1")) {
        MensagemPadrao(TfrmDlgPadrao::MsgAviso,
                       kAtencao + QStringLiteral("Essa rotina só pode ser utilizada para tipo de gestor Estadual !"));
        return;
    }
    const QString arquivo =
        estadual ? AbreArquivoDialogo(this, QStringLiteral("Carrega Base Estadual"),
                                      QStringLiteral("Backup Estadual ( VOLK_SiglaUf.zip )|*.zip"), QString())
                 : AbreArquivoDialogo(this, QStringLiteral("Carrega Base Municipal"),
                                      QStringLiteral("Backup Municipal ( VOLK_CodMun.zip )|*.zip"), QString());
    if (arquivo.isEmpty())
        return;

    const QString temporaria = dmMain->RetornaPastaTemporaria();
    // Must come before the extraction, which writes to the same folder: run afterwards it would
    // act on the files just unpacked, among them the INFO.TXT that ConfirmaArquivoCarga reads.
    dmMain->ExcluiArquivosTrabalho(temporaria);
    lblDescompactacao->setText(QStringLiteral("Aguarde, descompactando arquivo..."));
    lblDescompactacao->show();
    // Lets the label be painted before the extraction blocks this thread. User input is held back,
    // so a click cannot start another command in the middle of this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const bool descompactado = dmMain->ProcessaZip(0, arquivo, temporaria, QString(), {});
    // Hidden before the result is tested, so the notice disappears on both outcomes.
    lblDescompactacao->hide();
    if (!descompactado) {
        MensagemPadrao(TfrmDlgPadrao::MsgAviso, kAtencao + QStringLiteral("Arquivo de Carga de Base inválido!"));
        return;
    }
    // Needs the unpacked files, hence its place after the extraction. It shows its own messages,
    // so a false answer simply ends the load with the base unchanged.
    if (!ConfirmaArquivoCarga(Codigo))
        return;

    // The process receives the path of the archive the user chose, not the folder it was unpacked
    // into for the check.
    if (!RodaProcesso(this, Codigo, {arquivo}).sucesso) {
        MensagemPadrao(TfrmDlgPadrao::MsgAviso, kAtencao
                                                    + (estadual ? QStringLiteral("Erro ao carregar Base Estadual.")
                                                                : QStringLiteral("Erro ao carregar Base Municipal.")));
        return;
    }
    TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgInformacao,
                                  estadual ? QStringLiteral("Carga da Base Estadual bem sucedida.")
                                           : QStringLiteral("Carga da Base Municipal bem sucedida."));
    // The presence of this file is what tells that some records were left out; the load itself has
    // already counted as successful.
    const QString relatorio = QDir(dmMain->RetornaPastaRelatorios()).filePath(QStringLiteral("RelatorioDeCarga.txt"));
    if (QFileInfo(relatorio).isFile()) {
        const QString texto =
            QStringLiteral("Atenção !\r\rAlguns registros não puderam ser carregados\r"
                           "em função de problemas de falta de referencia,\rcomo por exemplo:\r"
                           "\"Código de serviço especializado inválido.\",\r"
                           "\"Código de tipo de estabelecimento inválido.\", etc...\r"
                           "Isto ocorre em estabelecimentos que estão\rna base do TELMARO sem serem atualizados\r"
                           "pelos gestores há muito tempo. Estes\restabelecimentos devem ser atualizados\r"
                           "com os códigos das tabelas da versão atual.\rEm caso de alguma dúvida entre em\r"
                           "contato com o TELMARO.\r\rEstá sendo gerado um arquivo denominado \r")
            + QDir::toNativeSeparators(relatorio) + QStringLiteral("\rDeseja visualizá-lo agora ?");
        // The viewer is started only after OK, so the error message cannot appear when the user
        // declined.
        if (MensagemPadrao(TfrmDlgPadrao::MsgPergunta, texto) == mrOk && !platform::openTextFile(relatorio))
            MensagemPadrao(TfrmDlgPadrao::MsgAviso, kAtencao + QStringLiteral("Erro ao iniciar Bloco de Notas."));
    }

    // The loaded base and the history must agree before the user goes on:
    // a base whose history could not follow is not worked on.
    const TResultadoProcesso sincronia =
        RodaProcesso(this, 5000900, {QStringLiteral("Sincronizando histórico")},
                     QStringLiteral("Sincronizando histórico"));
    // Set as soon as the run is over, whatever its outcome; the code below reads sincronia, not
    // this flag.
    m_historicoSincronizado = true;
    if (sincronia.sucesso) {
        MensagemPadrao(TfrmDlgPadrao::MsgInformacao,
                       QStringLiteral("Sincronização do histórico processada com sucesso."));
    } else {
        MensagemPadrao(TfrmDlgPadrao::MsgAviso,
                       kAtencao + (sincronia.erro.isEmpty() ? QStringLiteral("Erro ao sincronizar histórico")
                                                            : sincronia.erro));
    }
    // Three outcomes follow. Success refreshes the competence and goes on; a failure with a text
    // ends the program without the refresh; a failure without a text, such as a cancelled dialog,
    // refreshes and then ends it too.
    if (sincronia.erro.isEmpty())
        AtualizaCompetencia();
    if (!sincronia.sucesso)
        EncerraPrograma();
}

// Expects the archive already unpacked in the temporary folder. It checks the first line of
// INFO.TXT against the kind of load, then shows that line's figures and returns the user's
// decision.
bool TfrmMainVolk::ConfirmaArquivoCarga(int Codigo)
{
    // Other codes have no INFO.TXT check and pass without a question.
    if (Codigo != 5001000 && Codigo != 5001100)
        return true;
    const bool estadual = Codigo == 5001000;
    const QString info = ArquivoSemCaixa(dmMain->RetornaPastaTemporaria(), QStringLiteral("INFO.TXT"));
    QFile arquivo(info);
    // An empty path means the file was not found; testing it first avoids opening a nameless
    // QFile.
    if (info.isEmpty() || !arquivo.open(QIODevice::ReadOnly)) {
        MensagemPadrao(TfrmDlgPadrao::MsgAviso, kAtencao + QStringLiteral("Este não é um arquivo de carga válido."));
        return false;
    }
    QByteArray bruta = arquivo.readLine();
    // Removes the line end whether it is LF or CR LF; an empty line simply stays empty and fails
    // the test of the prefix.
    while (bruta.endsWith('\n') || bruta.endsWith('\r'))
        bruta.chop(1);
    // Windows-1252 uses one byte per character, so the fixed columns cut below keep their
    // positions after the conversion, accented names included.
    const QString linha = platform::fromCp1252(bruta);
    // The first two characters tell the kind of archive, so a municipal file ("MU") offered to the
    // state load ("UF") is refused here, and the reverse.
    if (linha.left(2) != (estadual ? QLatin1String("UF") : QLatin1String("MU"))) {
        MensagemPadrao(TfrmDlgPadrao::MsgAviso,
                       kAtencao + QStringLiteral("Este não é um arquivo \"")
                           + (estadual ? QStringLiteral("Carga de Base Estadual")
                                       : QStringLiteral("Carga de Base Municipal"))
                           + QStringLiteral("\" válido."));
        return false;
    }
    // Fixed columns counted from 0: name at 2 to 61, establishments at 62 to 67, professionals at
    // 68 to 73, generation moment at 74 to 92. On a shorter line mid returns what is left or an
    // empty text, so the question appears with blanks.
    const QString texto = (estadual ? QStringLiteral("Você está prestes a carregar a base do Estado:")
                                    : QStringLiteral("Você está prestes a carregar a base do Município:"))
                          + QStringLiteral("\r\r") + linha.mid(2, 60).trimmed() + QStringLiteral("\rEstabelecimentos : ")
                          + linha.mid(62, 6).trimmed() + QStringLiteral("\rProfissionais : ")
                          + linha.mid(68, 6).trimmed() + QStringLiteral("\rGerada em ") + linha.mid(74, 19).trimmed()
                          + QStringLiteral("\r\rDeseja prosseguir ?");
    return MensagemPadrao(TfrmDlgPadrao::MsgPergunta, texto) == mrOk;
}

// --- The single file of reference bases ---

void TfrmMainVolk::AtualizaArquivoUnico()
{
    // The loader of the single archive lives with the reference bases.
    if (dmMain)
        ExecutaPedido(pedido::ArquivoUnico);
}

// --- Extract files ---

namespace {

// Steps shared by the extracts: the reference bases current and some
// establishment in the base; false (after the message) otherwise.
bool ExtratoPermitido(TfrmMainVolk *janela, const QStringList &bases)
{
    // Uses dmConsultas without a test, so callers check it first. The loop stops at the first base
    // that fails and shows the message filled in by that check.
    for (const QString &base : bases) {
        QString mensagem;
        if (!dmConsultas->VerificaAtualizacaoBaseWeb(base, mensagem)) {
            janela->MensagemPadrao(TfrmDlgPadrao::MsgAviso, mensagem);
            return false;
        }
    }
    // The empty code stands for no particular municipality, so the count covers the whole base.
    if (dmConsultas->ContaEstabelecimentos(QString()) <= 0) {
        janela->MensagemPadrao(TfrmDlgPadrao::MsgAviso,
                               kAtencao + QStringLiteral("Base de dados não possui estabelecimentos cadastrados."));
        return false;
    }
    return true;
}

} // namespace

namespace {

// After the options dialog of a text extract was confirmed (it leaves the
// establishment key, the managing municipality and the agreement choice in
// its "OpcoesTxt"): the folder, the run and its outcome.
void ExecutaExtratoTxt(QWidget *dono, int Codigo, QWidget *opcoes)
{
    // The property, not the result of exec, tells whether the options were confirmed. A missing
    // window or an unset property gives an empty list, and the size test then ends the extract
    // silently and keeps the indexes 0 to 2 valid.
    const QStringList escolha = opcoes ? opcoes->property("OpcoesTxt").toStringList() : QStringList();
    if (escolha.size() != 3)
        return;
    const QString pasta = EscolhePastaDialogo(dono, QString(), dmMain ? dmMain->RetornaPastaTransferencia() : QString());
    if (pasta.isEmpty())
        return;
    // Uses the dialog directly instead of RodaProcesso, which reports a cancelled run and a failed
    // one alike: here a cancel returns without a message, while an error is shown.
    TfrmDlgExecProcessos processo(dono);
    processo.PreparaProcesso(Codigo, escolha[0], escolha[1], escolha[2], pasta);
    if (processo.exec() != mrOk)
        return;
    QString erro;
    if (!processo.ObtemErro(erro)) {
        if (!erro.isEmpty())
            TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgAviso, erro);
        return;
    }
    QString textos;
    processo.ObtemParametros(textos);
    // Only the first field of the "|" list is used: "12|3" gives "12". A text without the
    // separator is taken whole.
    const QString total = textos.section(QLatin1Char('|'), 0, 0);
    const QString sucesso = Codigo == 6000500   ? QStringLiteral("Arquivo texto gerado com sucesso.")
                            : Codigo == 6000410 ? QStringLiteral("Arquivos TXT MALORIN gerados com sucesso.")
                                                : QStringLiteral("Arquivos TXT ZOQ/QAJ/ZIFT/YEQ (PRÉVIA) gerados com sucesso.");
    // The total counts teams for 6000500 and establishments for the other extracts, so the label
    // has to follow the code just as the success text does.
    const QString contagem = Codigo == 6000500 ? QStringLiteral("Total de Equipes : ") : QStringLiteral("Estabelecimentos: ");
    TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgInformacao,
                                  sucesso + QStringLiteral("\r\r") + pasta + QStringLiteral("\r\r") + contagem + total);
}

} // namespace

void TfrmMainVolk::GeraArquivoTxtZoq(int Codigo)
{
    // The null test must stay first, because ExtratoPermitido uses dmConsultas at once. This
    // extract asks for four current bases, two more than GeraArquivoTxtDurn.
    if (!dmConsultas
        || !ExtratoPermitido(this, {QStringLiteral("02"), QStringLiteral("04"), QStringLiteral("01"),
                                    QStringLiteral("07")}))
        return;
    QWidget *opcoes = CriaJanelaPedido({Codigo, pedido::kOpcoesRl, false}, this);
    // The cast gives null for a missing window or one that is not a dialog; nothing is then shown,
    // and ExecutaExtratoTxt finds no choices and returns.
    if (auto *dialogo = qobject_cast<QDialog *>(opcoes))
        dialogo->exec();
    ExecutaExtratoTxt(this, Codigo, opcoes);
    // Deleted only now, since the choices are read from its property during the call above;
    // deleting a null pointer does nothing.
    delete opcoes;
}

void TfrmMainVolk::GeraArquivoTxtDurn()
{
    if (!dmConsultas
        || !ExtratoPermitido(this, {QStringLiteral("02"), QStringLiteral("04")}))
        return;
    QWidget *opcoes = CriaJanelaPedido(pedido::OpcoesDurn, this);
    if (auto *dialogo = qobject_cast<QDialog *>(opcoes))
        dialogo->exec();
    // The code is fixed here, and it is the one that selects the single-file message and the count
    // of teams.
    ExecutaExtratoTxt(this, 6000500, opcoes);
    delete opcoes;
}

// --- Saved reports, teams by procedure, consistency messages ---

void TfrmMainVolk::VisualizaRelatorioArquivo()
{
    const QString arquivo =
        AbreArquivoDialogo(this, QStringLiteral("Visualização de relatórios"),
                           QStringLiteral("Arquivo relatórios ( qrp )|*.qrp"),
                           dmMain ? dmMain->RetornaPastaRelatorios() : QString());
    // A cancelled dialog gives an empty path, and no request is then made.
    if (!arquivo.isEmpty())
        ExecutaPedido(pedido::RelatorioArquivo, {arquivo});
}

void TfrmMainVolk::EmiteRlEquipesServicoClass()
{
    // The report folder builds the service dialog and its listing.
    ExecutaPedido(pedido::EquipesServicoClass);
}

void TfrmMainVolk::MostraMensagensRozorovencia()
{
    AbreConsulta(3005000);
}

// The reference bases from the Internet, on the server station only: the
// version file must come from the central FTP server and name the current
// competence.
void TfrmMainVolk::daWEB1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (!dmMain || !dmConsultas || !dmMain->EhServidor())
        return;
    try {
        if (!dmMain->AcessoWebHabilitado()) {
            MensagemSimples(QStringLiteral("Para poder atualizar as bases via Internet, você deve marcar\r"
                                           "a opção \"Habilitar o acesso ao Servidor VOLK no Telmaro\" \r"
                                           "em Configurações / Ambiente de Trabalho."));
            return;
        }
        QString host;
        // The port is not wanted, hence the null pointer. If the address cannot be split, its
        // whole trimmed text is used; host serves only the message below.
        if (!platform::parseHostPort(centralFtpServer(), 21, &host, nullptr))
            host = centralFtpServer().trimmed();
        const QString semAcesso =
            QStringLiteral("Não foi possível realizar o acesso ao Servidor VOLK no Telmaro.\r"
                           "Por favor, verifique se sua conexão com a Internet está funcionando.\r"
                           "Se estiver, consulte o seu Suporte de Rede, pois este acesso pode estar sendo "
                           "bloqueado. \rO endereço do servidor VOLK no telmaro é : \"")
            + host + QStringLiteral("\\volk\" ");
        const QString local = platform::programDir() + QStringLiteral("versao_atual.txt");
        // The download is tried only when the connection test succeeds, and either failure gives
        // the same message.
        if (!dmMain->ConexaoInternet(QString()) || !BaixaVersaoAtual()) {
            MensagemSimples(semAcesso);
            return;
        }
        QString linha;
        QFile arquivo(local);
        if (arquivo.open(QIODevice::ReadOnly))
            linha = QString::fromLatin1(arquivo.readLine()).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        // Six characters from position 6 are compared: "abcdef202403" yields "202403". If the file
        // could not be opened, linha is empty and cannot match a competence that was found.
        if (linha.mid(6, 6) != CompetenciaAtual()) {
            MensagemSimples(QStringLiteral("A competência da base corrente é diferente da competência atual.\r"
                                           "A atualização via Internet está desabilitada."));
            return;
        }
        AbreDialogo(pedido::SelBasesAtuWeb);
    } catch (...) {
        // The command ends quietly, as the station left it.
    }
}
