/*
 * Asks for a competence and a folder and has declaracao::Grava write the declaration there. The
 * folder is filled in from the configuration on each show event and can be changed with the browse
 * button. Exportar checks the competence first and the folder second; a warning from either keeps
 * the dialog open with the input intact. Once Grava has been called, its outcome is shown in a
 * message and the dialog closes.
 */
#include "uDlgInfoExportDeclNaoEnvioBase.h"

#include "uDeclNaoEnvioBase.h"
#include "uDialogosArquivo.h"
#include "uDmConsultas.h"
#include "uDmMain.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One hook shared by the dialogs of this class; while it is empty, btnDiretorioClick opens the
// real folder dialog.
TfrmDlgInfoExportDeclNaoEnvioBase::TEscolhePasta &EscolhePasta()
{
    static TfrmDlgInfoExportDeclNaoEnvioBase::TEscolhePasta escolhe;
    return escolhe;
}

} // namespace

void TfrmDlgInfoExportDeclNaoEnvioBase::DefineEscolhePasta(TEscolhePasta escolhe)
{
    EscolhePasta() = std::move(escolhe);
}

TfrmDlgInfoExportDeclNaoEnvioBase::TfrmDlgInfoExportDeclNaoEnvioBase(QWidget *parent) : TfrmDlgPadrao(parent)
{
    setObjectName(QStringLiteral("frmDlgInfoExportDeclNaoEnvioBase"));
    setWindowTitle(QStringLiteral("Exportação de Declaração de não envio de Base"));
    auto *l = new QVBoxLayout(paCliente);
    l->addWidget(new QLabel(QStringLiteral("Informe a Competência desejada :"), paCliente));
    l->addWidget(new QLabel(QStringLiteral("(Somente competências encerradas, até 18 meses anteriores)"), paCliente));
    edtCompetencia = new QLineEdit(paCliente);
    edtCompetencia->setObjectName(QStringLiteral("edtCompetencia"));
    edtCompetencia->setInputMask(QStringLiteral("99/9999"));
    edtCompetencia->setMaxLength(7);
    edtCompetencia->setMaximumWidth(90);
    l->addWidget(edtCompetencia);
    auto *pasta = new QHBoxLayout;
    edtPathArquivo = new QLineEdit(paCliente);
    edtPathArquivo->setObjectName(QStringLiteral("edtPathArquivo"));
    edtPathArquivo->setReadOnly(true);
    btnDiretorio = new QPushButton(QStringLiteral("Diretorio"), paCliente);
    btnDiretorio->setObjectName(QStringLiteral("btnDiretorio"));
    pasta->addWidget(edtPathArquivo, 1);
    pasta->addWidget(btnDiretorio);
    l->addLayout(pasta);
    l->addStretch();
    suiBtnGravar->setText(QStringLiteral("Exportar"));
    suiBtnCancelar->setText(QStringLiteral("Cancelar"));
    paOkCancel->show();
    connect(btnDiretorio, &QPushButton::clicked, this, [this] { btnDiretorioClick(); });
    connect(suiBtnGravar, &QPushButton::clicked, this, [this] { suiBtnGravarClick(); });
    connect(suiBtnCancelar, &QPushButton::clicked, this, [this] { suiBtnCancelarClick(); });
    resize(420, 200);
}

// The base handles the event first. As FormShow runs at each show, a folder browsed earlier gives
// way to the configured one.
void TfrmDlgInfoExportDeclNaoEnvioBase::showEvent(QShowEvent *e)
{
    TfrmDlgPadrao::showEvent(e);
    FormShow();
}

void TfrmDlgInfoExportDeclNaoEnvioBase::FormShow()
{
    if (dmMain)
        edtPathArquivo->setText(dmMain->RetornaPastaExportacao());
}

// Reads displayText because text() drops the mask's blanks: with the second digit missing, "1
// /2023" would come out as "1/2023", while here it gives "1 2023". A full "09/2023" gives
// "092023".
QString TfrmDlgInfoExportDeclNaoEnvioBase::Competencia() const
{
    // The mask's blanks stay as blanks, so that a half-typed field is seen
    // as such.
    QString t = edtCompetencia->displayText();
    t.remove(u'/');
    t.replace(u'_', u' ');
    return t;
}

void TfrmDlgInfoExportDeclNaoEnvioBase::btnDiretorioClick()
{
    // Cleared first, so an empty result leaves no folder and Exportar then asks for one.
    edtPathArquivo->clear();
    const QString inicio = dmMain ? dmMain->RetornaPastaExportacao() : QString();
    edtPathArquivo->setText(EscolhePasta() ? EscolhePasta()(inicio)
                                           : EscolhePastaDialogo(this, QStringLiteral("Diretorio"), inicio));
}

void TfrmDlgInfoExportDeclNaoEnvioBase::suiBtnGravarClick()
{
    // Trimming removes the blanks at both ends, so an untouched field gives an empty string; a
    // blank between digits stays for the check to see.
    const QString competencia = Competencia().trimmed();
    QString atual;
    if (dmConsultas)
        dmConsultas->BuscaCompetenciaAtual(false, atual);
    // An empty text means that the competence is accepted. With no data module atual is passed
    // empty.
    QString aviso = declaracao::VerificaCompetencia(competencia, atual);
    const QString pasta = edtPathArquivo->text().trimmed();
    // The folder warning is set only if the competence passed, so the user gets one message at a
    // time.
    if (aviso.isEmpty() && pasta.isEmpty())
        aviso = QStringLiteral("ATENÇÃO : \rInforme o diretório.");
    if (!aviso.isEmpty()) {
        MensagemPadrao(MsgAviso, aviso);
        return;
    }
    TGestor gestor;
    if (dmConsultas)
        dmConsultas->RetornaGestor(gestor);
    // Filled by Grava with the name shown in the success message.
    QString arquivo;
    if (declaracao::Grava(gestor, competencia, pasta, dmMain ? dmMain->RetornaUsuario() : QString(),
                          dmMain ? dmMain->RetornaEdicao() : QString(), arquivo))
        MensagemPadrao(MsgAviso, QStringLiteral("ATENÇÃO : \rExportação de Declaração de não envio de Base gerada "
                                                "com sucesso.\r\rArquivo : ")
                                     + arquivo + QStringLiteral("\r") + QStringLiteral("Pasta : ") + pasta);
    else
        MensagemPadrao(MsgAviso, QStringLiteral("ATENÇÃO : \rNão foi possível gerar o arquivo."));
    // Reached only after Grava was called; refused input has returned above.
    done(mrOk);
}

void TfrmDlgInfoExportDeclNaoEnvioBase::suiBtnCancelarClick()
{
    done(mrCancel);
}
