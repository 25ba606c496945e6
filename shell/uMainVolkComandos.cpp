// The main window's own commands: activation, the utility commands, the
// documents and outside programs, the about box. Those whose work comes with
// a later version open the stand-in of the window they would show first, or
// run their process in the process dialog.
#include "uMainVolk.h"

#include "uDlgExecProcessos.h"
#include "uDlgPadrao.h"
#include "uDlgSelVar.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uFabricaJanelas.h"

#include <QAction>
#include <QDialog>
#include <QVariant>

void TfrmMainVolk::ComandoPendente(const QString &nome)
{
    QWidget *janela = CriaJanelaFuncao(0, nome, this);
    if (auto *dialogo = qobject_cast<QDialog *>(janela))
        dialogo->exec();
    delete janela;
}

bool TfrmMainVolk::ExecutaProcesso(int codigo, const QStringList &parametros)
{
    // A run succeeds when the dialog closes with OK and reports no error.
    TfrmDlgExecProcessos processo(this);
    processo.PreparaProcesso(codigo, parametros.value(0), parametros.value(1), parametros.value(2),
                             parametros.value(3));
    if (processo.exec() != mrOk)
        return false;
    QString erro;
    return processo.ObtemErro(erro);
}

void TfrmMainVolk::AbreConsulta(int codigo)
{
    if (!m_selVar)
        return;
    m_selVar->PreparaConsulta(codigo);
    m_selVar->exec();
}

// --- Activation ---

void TfrmMainVolk::FormActivate()
{
    AtualizaBarraStatus();
    if (m_primeiraAtivacao) {
        m_primeiraAtivacao = false;
        setProperty("Tag", 1);
        HabilitaMenus(true);
        m_verificacaoWeb = true;
    }
}

void TfrmMainVolk::VerificaVersaoBase() {}

void TfrmMainVolk::MostraMensagensIniciais()
{
    ComandoPendente(QStringLiteral("TfrmDlgMensagensIniciais"));
}

void TfrmMainVolk::TmrNoticiasVOLKTimer() {}

void TfrmMainVolk::PnlNoticiasClick() {}

// --- Utility commands ---

bool TfrmMainVolk::GeraCopiaSeguranca(bool Confirmar, bool EscolherArquivo)
{
    Q_UNUSED(Confirmar);
    Q_UNUSED(EscolherArquivo);
    if (!dmMain || !dmMain->EhServidor())
        return false;
    return ExecutaProcesso(6000200);
}

bool TfrmMainVolk::RestauraCopiaSeguranca(const QString &Arquivo)
{
    return ExecutaProcesso(6000300, {Arquivo});
}

void TfrmMainVolk::ExcluiMunicipio()
{
    ExecutaProcesso(5000200);
}

void TfrmMainVolk::ExcluiProfissionaisSemVinculo()
{
    ExecutaProcesso(5000300);
}

void TfrmMainVolk::ExportaBase()
{
    ComandoPendente(QStringLiteral("TfrmDlgInfoExport"));
}

void TfrmMainVolk::ExportaDeclaracaoNaoEnvio()
{
    ComandoPendente(QStringLiteral("TfrmDlgInfoExportDeclNaoEnvioBase"));
}

void TfrmMainVolk::FechamentoCompetencia()
{
    ExecutaProcesso(7000100);
}

void TfrmMainVolk::ConsultaHistorico()
{
    ComandoPendente(QStringLiteral("TfrmDlgSelVarH"));
}

void TfrmMainVolk::CarregaBaseArquivo(int Codigo)
{
    ExecutaProcesso(Codigo);
}

bool TfrmMainVolk::ConfirmaArquivoCarga(int Codigo)
{
    Q_UNUSED(Codigo);
    return false;
}

void TfrmMainVolk::AtualizaArquivoUnico()
{
    ComandoPendente(QStringLiteral("TfrmDlgAtuArquivoUnico"));
}

void TfrmMainVolk::GeraArquivoTxtZoq(int Codigo)
{
    ExecutaProcesso(Codigo);
}

void TfrmMainVolk::GeraArquivoTxtDurn()
{
    ExecutaProcesso(6000500);
}

void TfrmMainVolk::VisualizaRelatorioArquivo()
{
    ExecutaRotinaFuncao(5000100, QStringLiteral("ImprimeRlArquivo"));
}

void TfrmMainVolk::EmiteRlEquipesServicoClass()
{
    ComandoPendente(QStringLiteral("TfrmDlgRlEquipesSrvClas"));
}

void TfrmMainVolk::MostraMensagensRozorovencia()
{
    AbreConsulta(3005000);
}

void TfrmMainVolk::daWEB1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (dmMain && dmMain->EhServidor())
        ComandoPendente(QStringLiteral("TfrmDlgSelBasesAtuWeb"));
}

// The loader of the reference bases comes with them: it is reached through
// its routine, with the title, the file offered, the mask and the text file.
void TfrmMainVolk::AtualizaArquivoReferencia(int Codigo, const QString &Titulo, const QString &Arquivo,
                                             const QString &Mascara, const QString &ArquivoTexto)
{
    ExecutaRotinaFuncao(Codigo, QStringLiteral("AtualizaArquivoReferencia"), {Titulo, Arquivo, Mascara, ArquivoTexto});
}

// --- The radio/chemotherapy warning ---

bool TfrmMainVolk::VerificaCamposQuimio()
{
    if (!dmConsultas)
        return false;
    QStringList lista;
    try {
        lista = dmConsultas->ListaEstabCamposQuimioInvalidos();
    } catch (...) {
        return false;
    }
    if (lista.isEmpty())
        return false;
    ComandoPendente(QStringLiteral("TfrmCriticaCamposlprax013"));
    return true;
}

// --- Documents and outside programs ---

bool TfrmMainVolk::DescompactaDocumento(const QString &Zip, const QString &Mascara)
{
    Q_UNUSED(Zip);
    Q_UNUSED(Mascara);
    return false;
}

void TfrmMainVolk::AbreDocumento(const QString &Titulo, const QString &Mascara)
{
    Q_UNUSED(Titulo);
    Q_UNUSED(Mascara);
    ComandoPendente(QStringLiteral("AbreDocumento"));
}

void TfrmMainVolk::AbrePlanilha(const QString &Titulo, const QString &Filtro)
{
    Q_UNUSED(Titulo);
    Q_UNUSED(Filtro);
    ComandoPendente(QStringLiteral("AbrePlanilha"));
}

void TfrmMainVolk::AbrePdf(const QString &Titulo, const QString &Mascara)
{
    Q_UNUSED(Titulo);
    Q_UNUSED(Mascara);
    ComandoPendente(QStringLiteral("AbrePdf"));
}

void TfrmMainVolk::mnuDocumentosClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    ComandoPendente(QStringLiteral("AbreDocumento"));
}

void TfrmMainVolk::LeituraArquivosExportacao()
{
    ComandoPendente(QStringLiteral("LeituraArquivosExportacao"));
}

void TfrmMainVolk::ComparadorArquivoBck()
{
    ComandoPendente(QStringLiteral("ComparadorArquivoBck"));
}

// --- About box ---

void TfrmMainVolk::mnuSobreClick()
{
    ComandoPendente(QStringLiteral("TfrmDlgSobre"));
}
