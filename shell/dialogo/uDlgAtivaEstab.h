// The activation and deactivation of establishments: an establishment is
// deactivated with a reason, or a deactivated one is activated again. The
// work is the movement module's; afterwards the two cross-checks of the main
// data module may leave criticisms on other establishments. The dialog stays
// open for the next establishment until it is cancelled.
#pragma once

#include "uDlgPadrao.h"

#include <QString>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TfrmDlgAtivaEstab : public TfrmDlgPadrao {
public:
    explicit TfrmDlgAtivaEstab(QWidget *parent = nullptr);
    ~TfrmDlgAtivaEstab() override;

    // The lookup of the button pressed (its "Tag" is the lookup code).
    void Pesquisa(QPushButton *botao);
    // The checks before the question; each failure shows its warning.
    bool ValidaDados();

    // What a lookup gives: the establishment (key, VOLK code and trade name)
    // with the action its stored reason suggests, and the reason (code and
    // description). An empty key or code empties the choice.
    void SelecionaEstabelecimento(const QString &unidadeId, const QString &volk, const QString &nome);
    void SelecionaMotivo(const QString &codigo, const QString &descricao);

    QString UnidadeId() const { return m_unidadeId; }
    QString Motivo() const { return m_motivo; }

    // Components.
    QGroupBox *grpEstabelecimento = nullptr; // "Estabelecimento"
    QPushButton *btnPesqVolk = nullptr;      // "Pesquisar", Tag 1001000
    QLineEdit *edtNmFantasia = nullptr;
    QGroupBox *grpMotivo = nullptr;          // "Motivo"
    QPushButton *btnPesqMotivo = nullptr;    // "Pesquisar", Tag 1001400
    QLineEdit *edtMotivo = nullptr;
    QGroupBox *rgAcao = nullptr;             // "Ação"
    QRadioButton *rbAtivar = nullptr;        // "Ativar"
    QRadioButton *rbDesativar = nullptr;     // "Desativar"

    void btnPesqVolkClick(QPushButton *botao);
    void edtMotivoExit();
    void suiBtnGravarClick();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    void FormCreate();
    void LimpaAcao();

    QString m_unidadeId;
    QString m_motivo;
};
