// The users editor: the program's own users (name, password, administrator
// or not) and, for those who are not administrators, the functions each may
// run, checked in seven rights trees. Users are read and written through
// the main data module only, which keeps every stored value enciphered; the
// password edits are never filled from the database, so altering a user
// means typing the password again.
#pragma once

#include "uCadUsuariosArvore.h"
#include "uDmMain.h"
#include "uMainPadrao.h"

#include <QList>

class QLineEdit;
class QTabWidget;
class QTreeView;
class TRadioGroup;

class TfrmCadUsuarios : public TfrmPadrao {
    Q_OBJECT
public:
    explicit TfrmCadUsuarios(QWidget *parent = nullptr);
    ~TfrmCadUsuarios() override;

    // Steps of the base editor.
    void CarregaRegistro() override;
    void ConsultaRegistro() override;
    bool ValidaRegistro() override;
    bool GravaRegistro(bool Valor) override;
    void ExcluiRegistro() override;
    void IncluiRegistro() override;
    void AlteraRegistro() override;

    // Builds the seven trees (at creation); false when it fails.
    bool MontaArvores();
    // Every node of the seven trees checked or unchecked.
    void MarcaTodos(bool Marcado);
    // The record's access codes from the trees, in tree order.
    void ColetaAcessos();
    // Checks the nodes whose codes are among the record's access codes.
    void MarcaAcessos();

    // Events.
    void FormActivate() override;
    void suiBtnIncClick(QToolButton *Sender) override;
    void suiBtnGravarClick() override;
    void rdgAdmUserClick();

    // The record being edited.
    TUsuario &Usuario() { return m_usuario; }

    // Components.
    QLineEdit *edtNmUsuario = nullptr;  // upper case, 12
    TRadioGroup *rdgAdmUser = nullptr;  // "Usuário é Administrador": "Sim", "Não"
    QLineEdit *edtSenha = nullptr;      // 12, shown as '*'
    QLineEdit *edtConfSenha = nullptr;  // 12, shown as '*'
    QTabWidget *pgctrlAcessos = nullptr;
    QTreeView *vstCadastros = nullptr, *vstRelatorios = nullptr, *vstMovimento = nullptr, *vstCfg = nullptr;
    QTreeView *vstUtil = nullptr, *vstSeguranca = nullptr, *vstOutros = nullptr;
    // The model of each tree, in page order.
    QList<TModeloAcessos *> Arvores() const { return m_arvores; }

private:
    void MostraPrimeiraPagina();
    // "ATENÇÃO : ", a line break and the text, as a warning.
    void Aviso(const QString &texto);
    TUsuario m_usuario;
    QList<TModeloAcessos *> m_arvores;
};
