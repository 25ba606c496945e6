/*
 * Offers the catalogue bases found out of date, already ticked, and loads the chosen ones through
 * the walk inherited from TfrmDlgAtualizaWeb. Two flags steer the dialog: m_executando blocks a
 * second run, and m_fechar records a cancel confirmed while a run is under way. The cancel is
 * acted on only after Executa has returned, so the walk is never abandoned in the middle of a
 * base.
 */
#include "uDlgAtuBasesWeb.h"

#include "uBasesWeb.h"
#include "uDmConsultas.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

TfrmDlgAtuBasesWeb::TfrmDlgAtuBasesWeb(QWidget *parent) : TfrmDlgAtualizaWeb(parent)
{
    setObjectName(QStringLiteral("frmDlgAtuBasesWeb"));
    setWindowTitle(QStringLiteral("Atualização automática de bases via WEB"));
    connect(suiBtnGravar, &QPushButton::clicked, this, [this] { suiBtnGravarClick(); });
    FormCreate();
}

void TfrmDlgAtuBasesWeb::FormCreate()
{
    const QString vazia;
    // The positions 4 and 5, counted from 1, are the two "Determinadas funções" lines, which stay
    // without padding. Inserting a line above them means changing these numbers.
    EscreveAviso(QStringList{vazia, QStringLiteral(" ATENÇÃO!"), vazia,
                  QStringLiteral("      Determinadas funções (advertência,crítica,exportação) do ZARVO"),
                  QStringLiteral("      exigem que alguns arquivos estejam atualizados."), vazia,
                  QStringLiteral("      Os arquivos listados abaixo encontram-se DESATUALIZADOS."),
                  QStringLiteral("      Você pode selecionar quais os arquivos à serem atualizados."), vazia}
                     + AvisoDemora()
                     + QStringList{vazia, vazia,
                                   QStringLiteral("      DESEJA BAIXAR E ATUALIZAR NA SUA BASE LOCAL ESSES ARQUIVOS AGORA?")},
                 {4, 5});
    suiCheckListBox1->clear();
    for (qsizetype i = 0; i < BasesWeb.size(); ++i) {
        if (BasesWeb[i].Atualizar != QLatin1String("S"))
            continue;
        QString mensagem;
        // A false answer means out of date. The message it fills is not shown, and without
        // dmConsultas the list stays empty. AdicionaBase takes the catalogue index, so i must not
        // be replaced by a count of listed rows.
        if (dmConsultas && !dmConsultas->VerificaAtualizacaoBaseWeb(BasesWeb[i].CodigoBase.trimmed(), mensagem))
            AdicionaBase(int(i), true);
    }
}

void TfrmDlgAtuBasesWeb::suiBtnGravarClick()
{
    // The import routines let the message loop run and are not re-entrant:
    // one run at a time.
    if (m_executando)
        return;
    m_executando = true;
    suiBtnGravar->setEnabled(false);
    // The walk goes on only while the result so far is good: if the second of three bases fails,
    // the third is not started.
    const bool resultado = Executa([](bool ok) { return ok; });
    suiBtnCancelar->setText(QStringLiteral("Fechar"));
    // A cancel confirmed during the run wins over its result: the dialog closes with mrCancel even
    // when the bases were loaded.
    if (m_fechar) {
        m_executando = false;
        done(mrCancel);
        return;
    }
    if (resultado) {
        Adiciona(QStringLiteral("Arquivo(s) atualizado(s) com sucesso."));
        QElapsedTimer espera;
        espera.start();
        // Keeps the success line readable for up to three seconds with the window still
        // responsive. m_executando is still set, so a confirmed cancel only raises m_fechar, which
        // ends the wait and turns the result into mrCancel.
        while (espera.elapsed() < 3000 && !m_fechar)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        m_executando = false;
        done(m_fechar ? mrCancel : mrOk);
        return;
    }
    MensagemPadrao(MsgErro, QStringLiteral("ERRO ao atualizar arquivo(s)."));
    Adiciona(QStringLiteral("ERRO ao atualizar arquivo(s)."));
    m_executando = false;
    // After a failure the dialog stays open and the run can be started again.
    suiBtnGravar->setEnabled(true);
}

void TfrmDlgAtuBasesWeb::suiBtnCancelarClick()
{
    if (PerguntaSimNao(QStringLiteral("ATENÇÃO : \rCancelar atualização ?")) != mrYes)
        return;
    if (m_executando)
        m_fechar = true;
    else
        done(mrCancel);
}
