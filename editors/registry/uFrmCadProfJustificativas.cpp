/*
 * Two dialogs in which a justification is typed for a professional's links, and the text helpers
 * they share. The caller hands over the keys with DefineDados before showing the dialog, because
 * the first show event runs FormShow, which reads the stored text by those keys. Saving refuses
 * repetitive text, brings the rest to its stored form and writes it through dmCadastros; the
 * dialog closes with mrOk only after that. The first dialog handles two articles and lets a stored
 * text be changed, while the second locks its text once one is stored.
 */
#include "uFrmCadProfJustificativas.h"

#include "uDmCadastros.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uFormularios.h"
#include "uFuncoes.h"
#include "uValidacao.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <exception>

namespace {

const QString kAtencao = QStringLiteral("ATENÇÃO : \r");

// The parent passed in owns the memo, so it needs no delete. The object name is taken from a
// Latin-1 literal.
QPlainTextEdit *Memo(QWidget *pai, const char *nome)
{
    auto *m = new QPlainTextEdit(pai);
    m->setObjectName(QString::fromLatin1(nome));
    m->setMinimumHeight(90);
    return m;
}

// Wraps its text, because establishment names and justifications may be longer than the dialog is
// wide.
QLabel *Rotulo(QWidget *pai, const char *nome, const QString &texto = QString())
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setWordWrap(true);
    return l;
}

} // namespace

// Form in which a justification is stored: ends trimmed, accents removed, upper case. For example,
// " sem substituto " becomes "SEM SUBSTITUTO". What the user sees in the memo is not changed by
// it.
QString TextoJustificativa(const QString &texto)
{
    return RetiraAcentos(texto.trimmed(), 0).toUpper();
}

// Gives the message to show, or an empty string when the text is acceptable; the callers test for
// empty and do the showing.
QString RepeticaoJustificativa(const QString &texto)
{
    int tipo = 0;
    if (!TextoRepetitivo(texto, tipo))
        return QString();
    // Kind 1 is a run like AAA, kind 2 like ABABAB and kind 3 like ABCABCABC. Any other kind
    // reported falls under the last message.
    switch (tipo) {
    case 1:
        return kAtencao + QStringLiteral("Justificativa contém 3 caracteres iguais em sequência.");
    case 2:
        return kAtencao + QStringLiteral("Justificativa contém 3 conjuntos iguais (de 2 caracteres) em sequência.");
    default:
        return kAtencao + QStringLiteral("Justificativa contém 3 conjuntos iguais (de 3 caracteres) em sequência.");
    }
}

// ---- Articles 3 and 5 --------------------------------------------------------

TfrmCadJustificativaVincProf_Portaria134::TfrmCadJustificativaVincProf_Portaria134(QWidget *parent)
    : TfrmDlgPadrao(parent)
{
    setObjectName(QStringLiteral("frmCadJustificativaVincProf_Portaria134"));
    setWindowTitle(QStringLiteral("ZARVO - Justificativa de Vínculo de Profissional"));
    auto *v = new QVBoxLayout(paCliente);
    lblEstabelecimento = Rotulo(paCliente, "lblEstabelecimento");
    v->addWidget(lblEstabelecimento);
    lblArt3 = Rotulo(paCliente, "lblArt3",
                     QStringLiteral("Justificativa de profissional com mais de 5 vínculos privados (Portaria 134 "
                                    "Artigo 3)"));
    v->addWidget(lblArt3);
    edtJustificativaArt3 = Memo(paCliente, "edtJustificativaArt3");
    v->addWidget(edtJustificativaArt3);
    lblArt5 = Rotulo(paCliente, "lblArt5",
                     QStringLiteral("Justificativa de profissional ESF em mais de 3 estabelecimentos (Portaria 134 "
                                    "Artigo 5)"));
    v->addWidget(lblArt5);
    edtJustificativaArt5 = Memo(paCliente, "edtJustificativaArt5");
    v->addWidget(edtJustificativaArt5);
    paOkCancel->setVisible(true);
    connect(suiBtnGravar, &QPushButton::clicked, this, [this] { suiBtnGravarClick(); });
    connect(suiBtnCancelar, &QPushButton::clicked, this, [this] { suiBtnCancelarClick(); });
}

// Only stores the values. It must come before the first show, since FormShow reads them once and
// later calls would not refresh the dialog.
void TfrmCadJustificativaVincProf_Portaria134::DefineDados(const QString &UnidadeId, const QString &ProfId,
                                                           const QString &Cpf, const QString &Estabelecimento)
{
    FUnidadeId = UnidadeId;
    FProfId = ProfId;
    FCpf = Cpf;
    FEstabelecimento = Estabelecimento;
}

// Qt sends a show event each time the dialog is shown. The flag lets FormShow run on the first
// alone; running again, it would load the stored text over what was typed.
void TfrmCadJustificativaVincProf_Portaria134::showEvent(QShowEvent *e)
{
    TfrmDlgPadrao::showEvent(e);
    if (!FMostrado) {
        FMostrado = true;
        FormShow();
    }
}

void TfrmCadJustificativaVincProf_Portaria134::FormShow()
{
    lblEstabelecimento->setText(FEstabelecimento);
    if (!dmConsultas)
        return;
    // Both start false, so when a read fails an article is open only if its text had already been
    // read.
    bool art3 = false, art5 = false;
    try {
        // Lives until the end of the try block and so spans the four reads below.
        const TConsultaRetida leitura(dmMain);
        dmConsultas->BuscaJustificativaPort134(FUnidadeId, FProfId, QStringLiteral("3"), FTextoArt3);
        dmConsultas->BuscaJustificativaPort134(FUnidadeId, FProfId, QStringLiteral("5"), FTextoArt5);
        art3 = dmConsultas->ProfMais5VincPriv(FCpf);
        art5 = dmConsultas->ProfEsfMais3Estab(FCpf);
    } catch (const std::exception &) {
    }
    // Trimmed here because the save compares the trimmed memo with these members to tell whether
    // the text changed.
    FTextoArt3 = FTextoArt3.trimmed();
    FTextoArt5 = FTextoArt5.trimmed();
    edtJustificativaArt3->setPlainText(FTextoArt3);
    edtJustificativaArt5->setPlainText(FTextoArt5);
    // An article is open when its rule applies now or when a text is already stored. A
    // professional who no longer exceeds the limit can thus still have an old justification
    // edited.
    const bool com3 = art3 || !FTextoArt3.isEmpty();
    const bool com5 = art5 || !FTextoArt5.isEmpty();
    if (!com3)
        edtJustificativaArt3->clear();
    if (!com5)
        edtJustificativaArt5->clear();
    // A closed memo is empty and has no stored text, so the save loop passes over it without
    // writing.
    edtJustificativaArt3->setEnabled(com3);
    lblArt3->setEnabled(com3);
    edtJustificativaArt5->setEnabled(com5);
    lblArt5->setEnabled(com5);
    if (com3)
        DefineFoco(edtJustificativaArt3);
}

// Both memos are checked before the first write, so a repetition in Article 5 stops the save
// before Article 3 is written.
void TfrmCadJustificativaVincProf_Portaria134::suiBtnGravarClick()
{
    // 1.
    for (QPlainTextEdit *m : {edtJustificativaArt3, edtJustificativaArt5}) {
        // The text is checked as typed, before TextoJustificativa changes case and accents.
        const QString repeticao = RepeticaoJustificativa(m->toPlainText());
        if (!repeticao.isEmpty()) {
            MensagemPadrao(MsgAviso, repeticao);
            DefineFoco(m);
            return;
        }
    }
    // 2. Each justification with its log row in one transaction; a failed
    // write is reported and the dialog stays open with the text typed.
    if (!dmCadastros)
        return;
    // One row for each article, so both go through the same steps. The pointer to the loaded text
    // lets the loop update the member itself after a write.
    const struct {
        const char *artigo;
        QPlainTextEdit *memo;
        QString *carregado;
    } artigos[] = {{"3", edtJustificativaArt3, &FTextoArt3}, {"5", edtJustificativaArt5, &FTextoArt5}};
    for (const auto &a : artigos) {
        TJustificativaProf j;
        j.unidade_id = FUnidadeId;
        j.prof_id = FProfId;
        j.fl_artigo_port = QString::fromLatin1(a.artigo);
        j.ds_justificativa = TextoJustificativa(a.memo->toPlainText());
        // Compares the text as typed, not its stored form: "falta" over a loaded "FALTA" counts as
        // changed. An unchanged text is still written; only this flag differs.
        const bool mudou = a.memo->toPlainText().trimmed() != *a.carregado;
        // Nothing typed where nothing was stored: nothing to write.
        if (j.ds_justificativa.isEmpty() && a.carregado->isEmpty())
            continue;
        // Each article is written on its own. If Article 5 fails, Article 3 is already stored and
        // its loaded text updated, so the next attempt sends it as unchanged.
        if (!dmCadastros->GravaJustificativaProfComLog(j, mudou)) {
            MensagemPadrao(MsgErro, kAtencao + QStringLiteral("Erro ao gravar Justificativa"));
            DefineFoco(a.memo);
            return;
        }
        *a.carregado = a.memo->toPlainText().trimmed();
    }
    // 3.
    MensagemPadrao(MsgAviso, kAtencao + QStringLiteral("Justificativa atualizada com sucesso."));
    // Also reached when both articles were empty and nothing had to be written.
    done(mrOk);
}

void TfrmCadJustificativaVincProf_Portaria134::suiBtnCancelarClick()
{
    done(mrCancel);
}

// ---- Not ending a requested link ----------------------------------------------

TfrmCadJustificativa_NaoDesligVincProf::TfrmCadJustificativa_NaoDesligVincProf(QWidget *parent)
    : TfrmDlgPadrao(parent)
{
    setObjectName(QStringLiteral("frmCadJustificativa_NaoDesligVincProf"));
    setWindowTitle(QStringLiteral("ZARVO - Justificativa de Não Desligamento do Vínculo do Profissional"));
    auto *v = new QVBoxLayout(paCliente);
    auto *dados = new QGroupBox(QStringLiteral("Dados da Solicitação de desligamento"), paCliente);
    dados->setObjectName(QStringLiteral("pnlDadosSolicitacao"));
    auto *d = new QVBoxLayout(dados);
    d->addWidget(Rotulo(dados, "lblTituloEstab", QStringLiteral("Estabelecimento :")));
    lblEstabelecimento = Rotulo(dados, "lblEstabelecimento");
    d->addWidget(lblEstabelecimento);
    d->addWidget(Rotulo(dados, "lblTituloCbo", QStringLiteral("CBO :")));
    lblCbo = Rotulo(dados, "lblCbo");
    d->addWidget(lblCbo);
    // Kept in a member, unlike the two headings above, because FormShow hides it when there is no
    // request date.
    lblTituloDtSolicitacao = Rotulo(dados, "lblTituloDtSolicitacao", QStringLiteral("Data de Solitação :"));
    d->addWidget(lblTituloDtSolicitacao);
    lblDtSolicitacao = Rotulo(dados, "lblDtSolicitacao");
    d->addWidget(lblDtSolicitacao);
    lblTituloJustProf = Rotulo(dados, "lblTituloJustProf", QStringLiteral("Justificativa do Profissional :"));
    d->addWidget(lblTituloJustProf);
    lblJustProf = Rotulo(dados, "lblJustProf");
    d->addWidget(lblJustProf);
    v->addWidget(dados);
    v->addWidget(Rotulo(paCliente, "lblJustificativa",
                        QStringLiteral("Gestor, informe aqui a justificativa de não desligar esse vínculo solicitado "
                                       "pelo próprio profissional :")));
    edtJustificativa = Memo(paCliente, "edtJustificativa");
    v->addWidget(edtJustificativa);
    paOkCancel->setVisible(true);
    connect(suiBtnGravar, &QPushButton::clicked, this, [this] { suiBtnGravarClick(); });
    connect(suiBtnCancelar, &QPushButton::clicked, this, [this] { suiBtnCancelarClick(); });
    // FormCreate.
    FPerguntaAntes = true;
}

// The establishment and CBO go straight to their labels. The request date and the professional's
// text wait for FormShow, which decides whether they are shown. FVinculo supplies the keys for
// both the lookup and the save.
void TfrmCadJustificativa_NaoDesligVincProf::DefineDados(const TJustificativa_NaoDesligVincProf &Vinculo,
                                                         const QString &Estabelecimento, const QString &Cbo,
                                                         const QString &DtSolicitacao,
                                                         const QString &JustificativaProf)
{
    FVinculo = Vinculo;
    lblEstabelecimento->setText(Estabelecimento);
    lblCbo->setText(Cbo);
    FDtSolicitacao = DtSolicitacao;
    FJustificativaProf = JustificativaProf;
}

// Same guard as in the first dialog: the stored text is loaded on the first show only.
void TfrmCadJustificativa_NaoDesligVincProf::showEvent(QShowEvent *e)
{
    TfrmDlgPadrao::showEvent(e);
    if (!FMostrado) {
        FMostrado = true;
        FormShow();
    }
}

void TfrmCadJustificativa_NaoDesligVincProf::FormShow()
{
    // The date decides for all four labels: without it the professional's justification is hidden
    // too, even if one was given.
    const bool comData = !FDtSolicitacao.trimmed().isEmpty();
    for (QLabel *l : {lblTituloDtSolicitacao, lblDtSolicitacao, lblTituloJustProf, lblJustProf})
        l->setVisible(comData);
    lblDtSolicitacao->setText(FDtSolicitacao);
    lblJustProf->setText(FJustificativaProf);
    QString texto;
    if (dmConsultas) {
        try {
            const TConsultaRetida leitura(dmMain);
            // The six values together identify the link and the request, so another request on the
            // same link has its own justification.
            dmConsultas->BuscaJustificativaNaoDesligamento(FVinculo.unidade_id, FVinculo.prof_id, FVinculo.cod_cbo,
                                                           FVinculo.tp_wux_nao_wux, FVinculo.ind_vinc,
                                                           FVinculo.nu_seq_solicita, texto);
        } catch (const std::exception &) {
            texto.clear();
        }
    }
    edtJustificativa->setPlainText(texto.trimmed());
    DefineFoco(edtJustificativa);
    // A justification once written is final: shown, never changed.
    if (!texto.trimmed().isEmpty()) {
        // With the text locked there is nothing left to save or cancel, so the other button
        // becomes a plain exit.
        edtJustificativa->setEnabled(false);
        suiBtnGravar->setEnabled(false);
        suiBtnCancelar->setText(QStringLiteral("Sair"));
    }
}

// The checks run from cheapest to final: empty text, repetition, the question about reviewing, and
// then the write, which the user cannot take back from this dialog.
void TfrmCadJustificativa_NaoDesligVincProf::suiBtnGravarClick()
{
    // 1. and 2.
    if (edtJustificativa->toPlainText().trimmed().isEmpty()) {
        MensagemPadrao(MsgAviso, kAtencao + QStringLiteral("Informe a justificativa."));
        DefineFoco(edtJustificativa);
        return;
    }
    const QString repeticao = RepeticaoJustificativa(edtJustificativa->toPlainText());
    if (!repeticao.isEmpty()) {
        MensagemPadrao(MsgAviso, repeticao);
        DefineFoco(edtJustificativa);
        return;
    }
    // 3.
    if (FPerguntaAntes
        && PerguntaSimNao(QStringLiteral("ATENÇÃO Sr. Gestor : \r\rApós gravar a justificativa, a mesma NÃO poderá "
                                         "mais ser alterada. Deseja revisar a justificativa  ANTES de gravar ?"))
               == mrYes) {
        // Yes means the user wants to revise, so nothing is written and the question is not asked
        // again: the next save goes straight to the write. After a No the write follows at once.
        FPerguntaAntes = false;
        DefineFoco(edtJustificativa);
        return;
    }
    // 4.
    TJustificativa_NaoDesligVincProf j = FVinculo;
    // The text goes into a copy, so FVinculo keeps the values it was given if the write fails and
    // is tried again.
    j.ds_justificativa = TextoJustificativa(edtJustificativa->toPlainText());
    // A missing module takes the same branch as a failed write: the error is shown and the dialog
    // stays open with the text typed.
    if (dmCadastros && dmCadastros->GravaDadosJustificativa_NaoDesligVincProf(j, false)) {
        MensagemPadrao(MsgAviso, kAtencao + QStringLiteral("Justificativa cadastrada com sucesso."));
        done(mrOk);
    } else {
        MensagemPadrao(MsgAviso, kAtencao + QStringLiteral("Erro ao gravar Justificativa"));
    }
}

void TfrmCadJustificativa_NaoDesligVincProf::suiBtnCancelarClick()
{
    done(mrCancel);
}
