// The base record editor: the window every record editor derives from (the
// establishment editor, the registry editors, users, banks, agencies). It
// holds the editing cycle they share: the toolbar with the four operations
// Incluir, Alterar, Excluir and Consultar, one pair of Gravar and Cancelar
// buttons, the lookup of the record through the shared lookup dialog, the
// confirmation questions, the refusal of changes while an exclusive
// function holds the database, and the panel with the movement status of
// the loaded record.
//
// A descendant sets its function code as the form's Tag when it is created
// and overrides the twelve virtual steps it needs; the rest keep the
// defaults below. Its own controls go into paCliente.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>

class QCloseEvent;
class QEvent;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QScrollArea;
class QShowEvent;
class QToolButton;

class TfrmPadrao : public QWidget {
    Q_OBJECT
public:
    explicit TfrmPadrao(QWidget *parent = nullptr);
    ~TfrmPadrao() override;

    // The form's Tag: the function code of the editor (the lookup code, the
    // wording of the deletion question, the gender of the status texts).
    int Tag() const { return m_tag; }
    void DefineTag(int tag);

    // --- Operations the windows call ---
    // Tipo 4: question, "OK" (1) and "Cancelar" (2); 3: warning; 2: stop;
    // any other: information; the last three with "OK" (1). Caption "ZARVO".
    int MensagemPadrao(int Tipo, const QString &Texto);
    // Question with "Sim" (6) and "Não" (7); Tipo has no effect.
    int PerguntaSimNao(int Tipo, const QString &Texto);
    // 0 none, 1 Incluir, 2 Alterar, 3 Excluir, 4 Consultar.
    int OperacaoAtual() const { return FOperacao; }
    void DefineOperacao(int Operacao) { FOperacao = Operacao; }
    // Back to no operation: cleared, Gravar and Cancelar hidden, read-only.
    void FinalizaOperacao();
    void DefineFinalizaAposGravar(bool Valor) { FFinalizaAposGravar = Valor; }
    // True: closing frees the editor; False: closing only hides it.
    void DefineLiberaAoFechar(bool Valor);
    // Hands out the chosen key and forgets it (with its name).
    void RetiraChave(QString &Chave);
    // Filters for the next lookup only.
    void DefineFiltroConsulta(const QString &Filtro1, const QString &Filtro2, const QString &Filtro3);
    // Shows the movement status of the loaded record (Status "1", "2", "3",
    // "7", "C", "G" or "O"; any Desativacao marks it deactivated), or
    // "HISTÓRICO" during a history consultation.
    void MostraStatusMov(const QString &Status, const QString &Desativacao);
    // The colour MostraStatusMov gave the panel.
    QColor CorStatusMov() const { return m_corStatus; }

    // --- The twelve steps a descendant may override ---
    // Closes the window.
    virtual void FechaCadastro();
    // Writes the record in the current operation (1 insert, 2 update,
    // 3 delete); the default writes nothing and gives True. The argument has
    // no meaning (every caller passes False).
    virtual bool GravaRegistro(bool Valor);
    virtual bool ValidaRegistro();
    virtual bool PodeExcluirRegistro();
    // Default: ConsultaRegistro (choose the record, then edit it).
    virtual void AlteraRegistro();
    // Default: the lookup of the form's Tag, then CarregaRegistro.
    virtual void ConsultaRegistro();
    // Default: asks for the record when none is chosen, then the deletion
    // question and GravaRegistro; the operation ends either way.
    virtual void ExcluiRegistro();
    // Enables or disables the editing controls by their class.
    virtual void HabilitaEdicao(bool Valor);
    // Default: LimpaCampos.
    virtual void IncluiRegistro();
    // Forgets the chosen key, empties the working lists, FinalizaOperacao.
    virtual void CancelaEdicao();
    // Clears the editing controls by their class.
    virtual void LimpaCampos();
    // Default: LimpaCampos. A descendant takes the key with RetiraChave.
    virtual void CarregaRegistro();

    // --- Event handlers ---
    virtual void FormShow();
    virtual void FormActivate();
    virtual void FormClose();
    // The click of Incluir, Alterar, Excluir and Consultar (the operation is
    // the button's Tag).
    virtual void suiBtnIncClick(QToolButton *Sender);
    virtual void suiBtnGravarClick();
    virtual void suiBtnCancelarClick();
    virtual void suiBtnSairClick();

    // --- Components ---
    QWidget *paToolbar = nullptr;
    QToolButton *suiBtnInc = nullptr;   // Tag 1, "&Incluir"
    QToolButton *suiBtnAlt = nullptr;   // Tag 2, "&Alterar"
    QToolButton *suiBtnExc = nullptr;   // Tag 3, "Excluir"
    QToolButton *suiBtnVisRl = nullptr; // Tag 6, "Imprimir"
    QToolButton *suiBtnCon = nullptr;   // Tag 4, "Consultar"
    QToolButton *toolBtnAux1 = nullptr, *toolBtnAux2 = nullptr, *toolBtnAux3 = nullptr;
    QToolButton *toolBtnAux4 = nullptr, *toolBtnAux5 = nullptr; // hidden
    QToolButton *suiBtnSair = nullptr;  // "Sair"
    QWidget *paInfoConsist = nullptr;   // hidden until a descendant shows it
    QGroupBox *grbInfoStatus = nullptr; // "Status"
    QLabel *paStatusMov = nullptr;
    // The descendant's own controls; a form taller or wider than the
    // window scrolls.
    QWidget *paCliente = nullptr;
    QWidget *paBtns = nullptr;          // hidden; Gravar and Cancelar
    QPushButton *suiBtnGravar = nullptr;   // "&Gravar"
    QPushButton *suiBtnCancelar = nullptr; // "&Cancelar"

    // The Tag of a tool button (1 to 4 operations, 6 print; 0 for others).
    static int TagBotao(const QToolButton *botao);

protected:
    // Sees every key of the editor's controls before they do (key
    // preview); true when handled. The base handles none.
    virtual bool FormKeyDown(QKeyEvent *tecla);

    // The first show places the editor over its owner window (the window
    // from which it was opened) and maximises it there.
    void setVisible(bool visible) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void changeEvent(QEvent *e) override;
    bool event(QEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *e) override;

    // Editing state, shared with the descendants.
    bool FLiberaAoFechar = true;
    bool FFinalizaAposGravar = true;
    QString FChave;
    QString FDescricao;
    QString FChaveExclusao;
    QString FDescricaoExclusao;
    QString FFiltro1, FFiltro2, FFiltro3;
    // Working lists: as a rule the codes and texts of a combo box loaded
    // through TdmConsultas::CarregaCombo; emptied by CancelaEdicao.
    QStringList FListaCodigos;
    QStringList FListaNomes;

private:
    void FormCreate();
    void MontaTela();
    // Closing: the editor used before this window comes back in front.
    void DevolveFrente();
    void Posiciona();
    QScrollArea *m_rolagem = nullptr;
    int FOperacao = 0;
    int m_tag = 0;
    QColor m_corStatus;
    bool m_filtroInstalado = false;
    bool m_posicionado = false;
    bool m_inicioMostrado = false;
    // Depth of the events the window is handling, and a freeing asked for
    // meanwhile: the window is freed once they have all returned.
    int m_emEvento = 0;
    bool m_liberaDepois = false;
};
