// The main window's own commands: activation, the utility commands, the
// documents and outside programs, the about box.
#include "uMainVolk.h"
#include "uMainVolkPedidos.h"

#include "uDlgExecProcessos.h"
#include "uDlgPadrao.h"
#include "uDlgSelVar.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uFabricaJanelas.h"

#include <QAction>
#include <QDialog>
#include <QVariant>

void TfrmMainVolk::AbreDialogo(const TPedidoRegistro &pedido)
{
    QWidget *janela = CriaJanelaPedido(pedido, this);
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

// Activation, the start-up checks and the news are in uMainVolkInicio.cpp.

// The utility commands are in uMainVolkUtilitarios.cpp.

// The loader of the reference bases comes with them: it is reached through
// its routine, with the title, the file offered, the mask and the text file.
void TfrmMainVolk::AtualizaArquivoReferencia(int Codigo, const QString &Titulo, const QString &Arquivo,
                                             const QString &Mascara, const QString &ArquivoTexto)
{
    ExecutaPedido({Codigo, pedido::kAtualizaArquivoReferencia, true}, {Titulo, Arquivo, Mascara, ArquivoTexto});
}

// The documents and outside programs are in uMainVolkDocumentos.cpp.

// --- About box ---

void TfrmMainVolk::mnuSobreClick()
{
    // The test-version label is not shown over the box.
    AbreDialogo(pedido::Sobre);
}
