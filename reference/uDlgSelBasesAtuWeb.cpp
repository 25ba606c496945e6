/*
 * Fills the update dialog with the catalogue in BasesWeb and runs the download of the ticked
 * bases. The start handler gives Executa a callback that receives an outcome and answers whether
 * to go on; the cancel handler raises m_cancelado, which that callback reads. m_executando guards
 * the run and tells the cancel button whether to close the dialog or to ask first.
 */
#include "uDlgSelBasesAtuWeb.h"

#include "uBasesWeb.h"

#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

TfrmDlgSelBasesAtuWeb::TfrmDlgSelBasesAtuWeb(QWidget *parent) : TfrmDlgAtualizaWeb(parent)
{
    setObjectName(QStringLiteral("frmDlgSelBasesAtuWeb"));
    setWindowTitle(QStringLiteral("Atualização de bases via WEB"));
    connect(suiBtnGravar, &QPushButton::clicked, this, [this] { suiBtnGravarClick(); });
    FormCreate();
}

void TfrmDlgSelBasesAtuWeb::FormCreate()
{
    Label1->clear();
    const QString vazia;
    EscreveAviso(QStringList{vazia, QStringLiteral(" ATENÇÃO!"), vazia,
                             QStringLiteral("      Selecione abaixo os arquivos à serem atualizados."), vazia}
                 + AvisoDemora() + QStringList{vazia});
    suiCheckListBox1->clear();
    for (qsizetype i = 0; i < BasesWeb.size(); ++i)
        AdicionaBase(int(i), false);
    m_executando = false;
    m_cancelado = false;
}

void TfrmDlgSelBasesAtuWeb::suiBtnGravarClick()
{
    // The import routines let the message loop run and are not re-entrant:
    // one run at a time.
    if (m_executando)
        return;
    if (Marcadas() == 0) {
        MensagemPadrao(MsgErro, QStringLiteral("Selecione os arquivos que deseja baixar.."));
        return;
    }
    m_executando = true;
    m_cancelado = false;
    suiBtnGravar->setEnabled(false);
    bool interrompido = false;
    const bool resultado = Executa([this, &interrompido](bool ok) {
        if (m_cancelado) {
            MensagemPadrao(MsgInformacao, QStringLiteral("Processamento cancelado."));
            interrompido = true;
            return false;
        }
        return ok;
    });
    Label1->clear();
    m_cancelado = false;
    // The callback answers false both on a cancel and on a failure, so interrompido tells them
    // apart; without it a cancelled run would also be reported as an error.
    if (!interrompido) {
        if (resultado)
            MensagemPadrao(MsgInformacao, QStringLiteral("Arquivo(s) atualizado(s) com sucesso."));
        else
            MensagemPadrao(MsgErro, QStringLiteral("ERRO ao atualizar arquivo(s)."));
    } else {
        Gauge2->setValue(0);
    }
    m_executando = false;
    suiBtnGravar->setEnabled(true);
}

void TfrmDlgSelBasesAtuWeb::suiBtnCancelarClick()
{
    if (!m_executando) {
        done(mrCancel);
        return;
    }
    // The base in progress is not broken off: the flag takes effect when the callback is next
    // called.
    if (PerguntaSimNao(QStringLiteral("ATENÇÃO : \rCancelar atualização ?")) == mrYes)
        m_cancelado = true;
}
