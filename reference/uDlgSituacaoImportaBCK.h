// "Situação do estabelecimento na Base Federal": what the establishment-
// status service says of one establishment (status, criticisms, dates),
// asked once each time the dialog is shown. The opener sets the six values
// of the question and the captions of lbl_volk and lbl_nomefantasia, shows
// it modally and frees it.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QGroupBox;
class QLabel;
class QTableWidget;

class TfrmDlgSituacaoEstabBCK : public QDialog {
public:
    explicit TfrmDlgSituacaoEstabBCK(QWidget *parent = nullptr);

    // The question, as the opener sets it.
    QString Volk, Data_Atu, UF, Municipio, Nome_Fanta, Co_Unidade;

    QLabel *lbl_volk = nullptr;
    QLabel *lbl_nomefantasia = nullptr;
    QLabel *lbl_status = nullptr;
    QLabel *lbl_dtatulocal_sistema = nullptr;
    QLabel *lbl_dtatulocal_federal = nullptr;
    QLabel *lbl_dtenvio_federal = nullptr;
    QLabel *lbl_dtcarga_federal = nullptr;
    QLabel *lbl_sem_criticas = nullptr;
    QGroupBox *pnlCriticas = nullptr; // "Críticas"
    QTableWidget *strgrid1 = nullptr;

    // The pieces of `texto` between separators, each trimmed; at the last
    // character that character joins the last piece even when it is the
    // separator ("a;b;" gives "a" and "b;"); an empty text gives none.
    static QStringList SeparaCampos(const QString &texto, QChar separador);

    void FormShow();
    // The availability test, then the question; false (after its message)
    // when either fails or the answer lacks the five fields.
    bool carrega_informacoes();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_mostrado = false;
};
