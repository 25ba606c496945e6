// The manager set-up wizard: who runs this installation (the manager of the
// registry data, its type, address and contacts, the kind of registration),
// the administrator user of the program and the first reference month. It
// writes the single manager row, the first competence and this station's
// manager-and-machine row. The start runs it in first-configuration mode on
// an installation whose manager record is incomplete; the main window runs
// it for an administrator to correct the record.
#pragma once

#include "uDlgPadrao.h"
#include "uDmConsultas.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class TfrmDlgCadGestor : public TfrmDlgPadrao {
public:
    // The pages, from the welcome to the summary.
    static constexpr int kPaginas = 7;

    explicit TfrmDlgCadGestor(QWidget *parent = nullptr);
    ~TfrmDlgCadGestor() override;

    // First-configuration mode: the welcome page shows its first-run text.
    void IniciaConfiguracao();
    bool PrimeiraConfiguracao() const { return m_primeiraConfiguracao; }

    // Shows the current page (and hides the others).
    void MostraPagina();
    // Checks the current page; on the last one it writes. A refused check
    // is shown as a warning and keeps the page.
    bool ValidaPagina();
    // Fills the choices and edits from the manager record.
    void PreencheCampos();

    int PaginaAtual() const { return m_pagina; }
    // The municipality the postal code of page 3 gave.
    QString MunicipioCep() const { return m_codMunCep; }

    // The date the wizard takes as today (the competence page's default):
    // the system clock unless a test set another one; an invalid date goes
    // back to the clock.
    static QDate Hoje();
    static void DefineHoje(const QDate &data);

    // Buttons: "Próximo"/"Finalizar" (suiBtnGravar), "Cancelar" and "Anterior".
    QPushButton *btnAnterior = nullptr;

    // Pages and their pictures.
    QWidget *paPaginas[kPaginas] = {};
    QLabel *imgPaginas[kPaginas] = {};

    // Page 0.
    QPlainTextEdit *mmBemVindo = nullptr;
    QPlainTextEdit *mmBemVindoConfiguracao = nullptr;
    // Page 1.
    QGroupBox *rgPerfil = nullptr;
    QRadioButton *rbPerfilGestor = nullptr;
    QRadioButton *rbPerfilEstabelecimento = nullptr;
    QGroupBox *rgCadastramento = nullptr;
    QRadioButton *rbCadastroCompleto = nullptr;
    QRadioButton *rbCadastroProfissionais = nullptr;
    // Page 2.
    QGroupBox *rgGestor = nullptr;
    QList<QRadioButton *> rbTiposGestor; // in the order of the choices
    QLabel *lblInfoGestor = nullptr;
    // Page 3.
    QLineEdit *edtIdentificador = nullptr;
    QLineEdit *edtLogradouro = nullptr;
    QLineEdit *edtNumero = nullptr;
    QLineEdit *edtComplemento = nullptr;
    QLineEdit *edtBairro = nullptr;
    QLineEdit *edtCep = nullptr;
    QLineEdit *edtTelefone = nullptr;
    QLineEdit *edtFax = nullptr;
    QLineEdit *edtEmail = nullptr;
    // Page 4.
    QLineEdit *edtUsuario = nullptr;
    QLineEdit *edtSenha = nullptr;
    QLineEdit *edtConfirmacao = nullptr;
    // Page 5.
    QLineEdit *edtMes = nullptr;
    QLineEdit *edtAno = nullptr;
    // Page 6.
    QPlainTextEdit *mmResumo = nullptr;

    // "Próximo"/"Finalizar" and "Anterior".
    void suiBtnGravarClick();
    void btnAnteriorClick();

protected:
    bool FormKeyDown(QKeyEvent *tecla) override;
    bool event(QEvent *e) override;

private:
    void CriaPaginas();
    bool Aviso(const QString &texto);
    bool ValidaPerfil();
    bool ValidaTipoGestor();
    bool ValidaEndereco();
    bool ValidaAdministrador();
    bool ValidaCompetencia();
    void Grava();
    void MostraCompetencia();
    void MostraResumo();
    QString TipoGestorEscolhido() const;
    int IndiceTipoGestor() const;
    QList<QWidget *> OrdemDoFoco() const;

    int m_pagina = 0;
    bool m_primeiraConfiguracao = false;
    TGestor m_gestor;           // the record as it stood at creation
    QString m_ufAnterior;       // its state, when it had an Identificador
    QString m_plenoAnterior;    // its full-management flag, likewise
    QString m_codMunCep;        // the municipality of the postal code
    QStringList m_codigosTipo;  // the manager-type code of each choice
    QButtonGroup *m_grupoPerfil = nullptr;
    QButtonGroup *m_grupoCadastro = nullptr;
    QButtonGroup *m_grupoTipo = nullptr;
    bool m_gravado = false;     // the manager write of the last page succeeded
};
