// The two justification dialogs of the professional editor: the manager's
// reasons per establishment for a professional over the private-link and
// family-health limits (articles 3 and 5), which may change at any time and
// are logged at each change, and the manager's reason, written once and for
// good, for not ending a link that the professional asked to end.
#pragma once

#include "uDlgPadrao.h"
#include "uTipos.h"

#include <QString>

class QLabel;
class QPlainTextEdit;

// A justification as stored: trimmed, without accents, in upper case.
QString TextoJustificativa(const QString &texto);
// The repetition refused in a justification, or an empty text.
QString RepeticaoJustificativa(const QString &texto);

class TfrmCadJustificativaVincProf_Portaria134 : public TfrmDlgPadrao {
public:
    explicit TfrmCadJustificativaVincProf_Portaria134(QWidget *parent = nullptr);

    void DefineDados(const QString &UnidadeId, const QString &ProfId, const QString &Cpf,
                     const QString &Estabelecimento);
    void FormShow();
    void suiBtnGravarClick();
    void suiBtnCancelarClick();

    QLabel *lblEstabelecimento = nullptr;
    QLabel *lblArt3 = nullptr, *lblArt5 = nullptr;
    QPlainTextEdit *edtJustificativaArt3 = nullptr, *edtJustificativaArt5 = nullptr;

protected:
    void showEvent(QShowEvent *e) override;

private:
    QString FUnidadeId, FProfId, FCpf, FEstabelecimento;
    QString FTextoArt3, FTextoArt5;
    bool FMostrado = false;
};

class TfrmCadJustificativa_NaoDesligVincProf : public TfrmDlgPadrao {
public:
    explicit TfrmCadJustificativa_NaoDesligVincProf(QWidget *parent = nullptr);

    void DefineDados(const TJustificativa_NaoDesligVincProf &Vinculo, const QString &Estabelecimento,
                     const QString &Cbo, const QString &DtSolicitacao, const QString &JustificativaProf);
    void FormShow();
    void suiBtnGravarClick();
    void suiBtnCancelarClick();

    QLabel *lblEstabelecimento = nullptr, *lblCbo = nullptr;
    QLabel *lblTituloDtSolicitacao = nullptr, *lblDtSolicitacao = nullptr;
    QLabel *lblTituloJustProf = nullptr, *lblJustProf = nullptr;
    QPlainTextEdit *edtJustificativa = nullptr;

protected:
    void showEvent(QShowEvent *e) override;

private:
    TJustificativa_NaoDesligVincProf FVinculo;
    QString FDtSolicitacao, FJustificativaProf;
    // Set at creation: the first "Gravar" asks whether to review the text.
    bool FPerguntaAntes = true;
    bool FMostrado = false;
};
