/*
 * Builds a dialog of labels and a grid and fills it from one answer of the status web service. The
 * first show event leads to FormShow, which hides the criticisms area and calls
 * carrega_informacoes; that tests the service, sends the question and cuts the answer with
 * SeparaCampos, first by ';' into fields and then by '_' into criticisms. The question's public
 * fields must be set before the dialog is shown. Whatever fails along the way ends in an error
 * text in the labels.
 */
#include "uDlgSituacaoImportaBCK.h"

#include "IConsVolk1.h"
#include "uDlgPadrao.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Shown through QLatin1String, so the text must stay plain ASCII.
const char kErroConsulta[] = "Erro ao consultar";

QLabel *Rotulo(const char *nome, QWidget *dono)
{
    auto *l = new QLabel(dono);
    l->setObjectName(QLatin1String(nome));
    return l;
}

// The label is created as a child of the dialog, but adding it to this layout makes the group its
// parent, which then deletes it.
QGroupBox *Grupo(const QString &titulo, QLabel *rotulo, QWidget *dono)
{
    auto *g = new QGroupBox(titulo, dono);
    auto *lay = new QVBoxLayout(g);
    lay->addWidget(rotulo);
    return g;
}

} // namespace

TfrmDlgSituacaoEstabBCK::TfrmDlgSituacaoEstabBCK(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDlgSituacaoEstabBCK"));
    setWindowTitle(QStringLiteral("Situação do estabelecimento na Base Federal"));
    auto *lay = new QVBoxLayout(this);

    auto *info = new QGroupBox(QStringLiteral("Informações do Estabelecimento"), this);
    auto *layInfo = new QVBoxLayout(info);
    lbl_volk = Rotulo("lbl_volk", info);
    lbl_nomefantasia = Rotulo("lbl_nomefantasia", info);
    layInfo->addWidget(lbl_volk);
    layInfo->addWidget(lbl_nomefantasia);
    lay->addWidget(info);

    lbl_status = Rotulo("lbl_status", this);
    lbl_dtatulocal_sistema = Rotulo("lbl_dtatulocal_sistema", this);
    lbl_dtatulocal_federal = Rotulo("lbl_dtatulocal_federal", this);
    lbl_dtenvio_federal = Rotulo("lbl_dtenvio_federal", this);
    lbl_dtcarga_federal = Rotulo("lbl_dtcarga_federal", this);
    lay->addWidget(Grupo(QStringLiteral("Situação"), lbl_status, this));
    lay->addWidget(Grupo(QStringLiteral("Data da atualização local (Sistema)"), lbl_dtatulocal_sistema, this));
    lay->addWidget(Grupo(QStringLiteral("Data da atualização local (Base Federal)"), lbl_dtatulocal_federal, this));
    lay->addWidget(
        Grupo(QStringLiteral("Data de envio do último arquivo para para Base Federal"), lbl_dtenvio_federal, this));
    lay->addWidget(
        Grupo(QStringLiteral("Data da última carga dp Estabelecimento na Base Federal"), lbl_dtcarga_federal, this));

    pnlCriticas = new QGroupBox(QStringLiteral("Críticas"), this);
    pnlCriticas->setObjectName(QStringLiteral("pnlCriticas"));
    auto *layCriticas = new QVBoxLayout(pnlCriticas);
    strgrid1 = new QTableWidget(pnlCriticas);
    strgrid1->setObjectName(QStringLiteral("strgrid1"));
    strgrid1->setColumnCount(2);
    strgrid1->verticalHeader()->hide();
    strgrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layCriticas->addWidget(strgrid1);
    lay->addWidget(pnlCriticas);

    // Placed beside the criticisms group and not inside it, so that it can be seen while the group
    // is hidden.
    lbl_sem_criticas = Rotulo("lbl_sem_criticas", this);
    lbl_sem_criticas->setAlignment(Qt::AlignCenter);
    lay->addWidget(lbl_sem_criticas);
    resize(560, 520);
}

QStringList TfrmDlgSituacaoEstabBCK::SeparaCampos(const QString &texto, QChar separador)
{
    QStringList pecas;
    QString atual;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        // The last character closes the piece without being tested, so a text with no final
        // separator still yields its last piece. Adjacent separators yield empty pieces: ";;x"
        // gives "", "" and "x".
        if (i == texto.size() - 1) {
            atual += c;
            pecas << atual.trimmed();
        } else if (c != separador) {
            atual += c;
        } else {
            pecas << atual.trimmed();
            atual.clear();
        }
    }
    return pecas;
}

void TfrmDlgSituacaoEstabBCK::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // One question per opening, not one per repaint of a restored window.
    if (!m_mostrado) {
        // Set before the question because FormShow can open message boxes, whose event loop could
        // bring another show event here and ask again. Nothing in the class resets it, so one
        // object asks once through this path.
        m_mostrado = true;
        FormShow();
    }
}

void TfrmDlgSituacaoEstabBCK::FormShow()
{
    lbl_sem_criticas->hide();
    pnlCriticas->hide();
    if (!carrega_informacoes()) {
        // lbl_volk and lbl_nomefantasia are left out: their captions come from the opener and hold
        // without an answer.
        for (QLabel *l : {lbl_status, lbl_dtatulocal_federal, lbl_dtatulocal_sistema, lbl_dtenvio_federal,
                          lbl_dtcarga_federal, lbl_sem_criticas})
            l->setText(QLatin1String(kErroConsulta));
        pnlCriticas->hide();
    }
}

bool TfrmDlgSituacaoEstabBCK::carrega_informacoes()
{
    const IConsVolk servico;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool ok = false;
    QString erro;
    const QString geral = servico.VerificaGeral(&ok, &erro);
    // An empty answer counts as a failure too; beyond that the text of the availability test is
    // not used.
    if (!ok || geral.isEmpty()) {
        // Override cursors stack, so the one set above is taken back once on each path, and before
        // the message box so that it does not show the wait cursor.
        QApplication::restoreOverrideCursor();
        TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgErro,
                                      QStringLiteral("Não foi possível se conectar ao WebService do TELMARO, verifique "
                                                     "sua conexão com internet ou tente mais tarde."));
        return false;
    }
    // A failed question is this dialog's to report: the program goes on.
    const QString resposta = servico.VerificaVolk(Volk, Data_Atu, UF, Municipio, Nome_Fanta, Co_Unidade, &ok, &erro);
    QApplication::restoreOverrideCursor();
    if (!ok) {
        TfrmDlgPadrao::MensagemPadrao(
            TfrmDlgPadrao::MsgErro,
            QStringLiteral("Não foi possível consultar a situação do estabelecimento no WebService do TELMARO.\r")
                + erro);
        return false;
    }
    const QStringList campos = SeparaCampos(resposta, QLatin1Char(';'));
    // Fields 0 to 4 are read below without further tests; this check keeps those indexes in range.
    if (campos.size() < 5) {
        TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgErro,
                                      QStringLiteral("Resposta inválida do WebService do TELMARO: ") + resposta);
        return false;
    }
    // A leading ";;" means that status and criticisms are both empty. For ";;x;y;z" the status
    // reads "NÃO VALIDADO" and the dates are x, y and z.
    lbl_status->setText(resposta.startsWith(QLatin1String(";;")) ? QStringLiteral("NÃO VALIDADO") : campos[0]);
    lbl_dtatulocal_sistema->setText(Data_Atu);
    lbl_dtatulocal_federal->setText(campos[2]);
    lbl_dtenvio_federal->setText(campos[3]);
    lbl_dtcarga_federal->setText(campos[4]);

    const QStringList criticas = SeparaCampos(campos[1], QLatin1Char('_'));
    // clear() also removes the header texts, so they are set again after it.
    strgrid1->clear();
    strgrid1->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição")});
    strgrid1->setColumnWidth(0, 100);
    strgrid1->setColumnWidth(1, 420);
    strgrid1->setRowCount(int(criticas.size()));
    pnlCriticas->show();
    for (int i = 0; i < criticas.size(); ++i) {
        // The first four characters are the code, the fifth is a separator that is dropped and the
        // rest is the description: "0123-Texto" gives "0123" and "Texto".
        strgrid1->setItem(i, 0, new QTableWidgetItem(criticas[i].left(4)));
        strgrid1->setItem(i, 1, new QTableWidgetItem(criticas[i].mid(5)));
    }
    // SeparaCampos returns no piece just when the criticisms field is empty, so this is the case
    // of an establishment without any.
    if (criticas.isEmpty()) {
        pnlCriticas->hide();
        lbl_sem_criticas->setText(QStringLiteral("SEM CRÍTICAS"));
        lbl_sem_criticas->show();
    } else {
        lbl_sem_criticas->hide();
    }
    return true;
}
