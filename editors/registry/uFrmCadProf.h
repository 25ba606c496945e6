// The record editor of professionals: one person identified by CPF, with
// the health-card number, personal data, address, documents, bank data and
// the employment links (vínculos) to establishments. It derives from the
// base record editor and overrides ten of its twelve steps.
//
// Its source is spread by area: uFrmCadProf.cpp (creation, steps, toolbar,
// CPF exit, searches), uFrmCadProfMontagem.cpp (the pages), uFrmCadProfCarga
// .cpp (load, save, the library commands), uFrmCadProfValidacao.cpp (the
// field rules before a save), uFrmCadProfVinculos.cpp (the links panel and
// its rules) and uFrmCadProfAvisos.cpp (the link-limit warnings and the two
// justification buttons).
#pragma once

#include "uDmCadastros.h"
#include "uMainPadrao.h"
#include "uTipos.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class QTreeView;
class TRadioGroup;
template <class T> class TModeloItens;

class TfrmCadProf : public TfrmPadrao {
    Q_OBJECT
public:
    explicit TfrmCadProf(QWidget *parent = nullptr);
    ~TfrmCadProf() override;

    // --- The base editor's steps ---
    bool GravaRegistro(bool Valor) override;
    bool ValidaRegistro() override;
    bool PodeExcluirRegistro() override;
    void AlteraRegistro() override;
    void ConsultaRegistro() override;
    void ExcluiRegistro() override;
    void IncluiRegistro() override;
    void CancelaEdicao() override;
    void LimpaCampos() override;
    void CarregaRegistro() override;

    void FormShow() override;
    void FormActivate() override;
    void suiBtnIncClick(QToolButton *Sender) override;

    // --- Handlers ---
    void suiBtnVisRlClick();
    void toolBtnAux1Click();
    void toolBtnAux4Click();
    void pgCtrlProfChange(int pagina);
    void edtCpfExit();
    void edtCdMunNascExit(QLineEdit *codigo);
    void edtAgenciaExit();
    void cmbRacaCorChange();
    void btnPesqVolkClick(QPushButton *botao);
    void btnObterCNSClick();
    void btnCorrigirCNSClick();
    // The answer of a health-card service on screen and, during Alterar,
    // stored at once.
    void AplicaCns(const QString &cns, const QString &nome, const QString &stCadwux, const QString &stCorrigido,
                   QPushButton *botao);

    // --- Links (the "Vínculos" panel) ---
    void btnIncVinculoClick();
    void btnAltVinculoClick();
    void btnExcVinculoClick();
    bool IncluiAlteraVinculo(bool Alteracao);
    bool RetiraVinculosMarcados(bool Desligamento);
    bool VinculoSemDuplicidade(const TVinculoProf &Vinculo, bool Alteracao);
    void DefineAlteracaoVinculo(int Estado);
    void LimpaVinculo();
    void cmbVinculacaoChange();
    void cmbTipoVinculacaoChange();
    void cmbSubTipoVinculacaoChange();
    void rdgVinculoWuxClick();
    void edt_solicita_cnpjEnter();
    void edt_solicita_cnpjExit();
    bool TemVinculoWux() const;

    // --- Warnings and justifications ---
    void AvisosLimiteVinculos();
    void btnJustificativa_Portaria134Click();
    void btnJustificativa_NaoDesligVincProfClick();
    void AtualizaBotaoNaoDesligamento();

    void HabilitaPaineis(bool Valor);
    void ExecutaRozorovencia(bool Consistencia);

    // The code of a code combo: the entry of its code list at the index of
    // the combo's text among its items (empty when the text is not one).
    QString CodigoCombo(const QComboBox *combo) const;
    bool ItemCombo(const QComboBox *combo) const;
    // Shows the item of a stored code (left empty when it is not listed).
    void DefineComboCodigo(QComboBox *combo, const QString &codigo);
    void CarregaListaCombo(QComboBox *combo, int lista, const QStringList &pais = {});

    // The editor's state, open to the tests that drive it.
    const TProfissional &Profissional() const { return FProfissional; }
    const QList<TInfoExclusao> &ListaExclusao() const { return FListaExclusao; }
    TModeloItens<TVinculoProf> *ModeloAtivos() const;
    TModeloItens<TVinculoDesligProf> *ModeloDesligados() const;
    int EstadoAlteracaoVinculo() const { return FAlteracaoVinculo; }
    // Takes an establishment and a CBO for the link section as the two
    // searches would (the lookup rows they give).
    void EscolheEstabelecimento(const QString &UnidadeId, const QString &Volk, const QString &Nome,
                                const QString &MotivoDesativacao);
    void EscolheCbo(const QString &Codigo, const QString &Descricao);

    // --- Components ---
    QTabWidget *pgCtrlProf = nullptr;
    QWidget *tsIdentificacao = nullptr, *tsComplementar = nullptr;
    QLabel *lblInfo = nullptr;
    QWidget *pnlIdentificacao = nullptr, *pnlProgramas = nullptr, *pnlVinculos = nullptr, *pnlGrades = nullptr;
    QWidget *pnlDadosPessoais = nullptr, *pnlEndereco = nullptr, *pnlDocumentacao = nullptr,
            *pnlDadosBancarios = nullptr;
    QLineEdit *edtCpf = nullptr, *edtNmProf = nullptr, *edtCodigoCns = nullptr;
    QPushButton *btnObterCNS = nullptr, *btnCorrigirCNS = nullptr;
    QLabel *lblPrograma = nullptr, *lblDtAdesao = nullptr, *lblMunAtuacao = nullptr, *lblPerfil = nullptr;
    TRadioGroup *rdgSexo = nullptr, *rdgNacionalidade = nullptr;
    QLineEdit *edtNmMae = nullptr, *edtNmPai = nullptr, *edtDtNasc = nullptr;
    QLineEdit *edtCdMunNasc = nullptr, *edtNmMunNasc = nullptr, *edtUfMunNasc = nullptr;
    QPushButton *btnPesqMunNasc = nullptr;
    QComboBox *cmbRacaCor = nullptr, *cmbEtnia = nullptr;
    QLineEdit *edtDtEntrada = nullptr, *edtDtNaturalizacao = nullptr, *edtNoPortaria = nullptr;
    QComboBox *cmbPaisOrigem = nullptr, *cmbEscolaridade = nullptr;
    QComboBox *cmbTpLogradouro = nullptr;
    QLineEdit *edtLogradouroRes = nullptr, *edtNoRes = nullptr, *edtComplRes = nullptr, *edtBairroRes = nullptr;
    QLineEdit *edtCepRes = nullptr, *edtTelefoneRes = nullptr;
    QLineEdit *edtCdMunRes = nullptr, *edtNmMunRes = nullptr, *edtUfMunRes = nullptr;
    QPushButton *btnPesqMunRes = nullptr;
    QComboBox *cmbCO_PAIS_RESID = nullptr;
    QLineEdit *edtno_email = nullptr;
    QComboBox *cmbTpCertidao = nullptr;
    QLineEdit *edtNmCartorio = nullptr, *edtLivro = nullptr, *edtFolhas = nullptr, *edtTermo = nullptr,
              *edtDtEmissCertidaoNasc = nullptr;
    QLineEdit *edtPis = nullptr;
    QLineEdit *edtNoIdentidade = nullptr, *edtDtEmissIdentidade = nullptr;
    QComboBox *cmbEmissorIdentidade = nullptr, *cmbUfIdentidade = nullptr;
    QLineEdit *edtNoCtps = nullptr, *edtSerieCtps = nullptr, *edtDtEmissaoCtps = nullptr;
    QComboBox *cmbUfCtps = nullptr;
    QLineEdit *edtNU_CARTEIRA_HAB = nullptr, *edtDT_EMIS_CARTEIRA_HAB = nullptr;
    QComboBox *cmbUF_CARTEIRA_HAB = nullptr;
    QComboBox *cmbBancos = nullptr;
    QLineEdit *edtAgencia = nullptr, *edtNmAgencia = nullptr, *edtContaCorrente = nullptr;
    QPushButton *btnPesqAgencia = nullptr;

    // The link section.
    QLineEdit *edtVolk = nullptr, *edtNmFantasia = nullptr, *edtCbo = nullptr;
    QPushButton *btnPesqVolk = nullptr, *btnPesqCbo = nullptr;
    QLineEdit *edtCargaHorAmb = nullptr, *edtCargaHorHosp = nullptr, *edtCargaHorOutros = nullptr;
    QLineEdit *edtRegistroConselho = nullptr;
    QComboBox *cmbOrgaoEmissReg = nullptr, *cmbUFCRM = nullptr;
    TRadioGroup *rdgVinculoWux = nullptr;
    QComboBox *cmbVinculacao = nullptr, *cmbTipoVinculacao = nullptr, *cmbSubTipoVinculacao = nullptr;
    QLineEdit *edt_solicita_cnpj = nullptr;
    QLabel *lblNaturezaJuridica = nullptr, *lblEsferaAdm = nullptr;
    QLineEdit *dtEntradaProf = nullptr, *dtDesligamentoProf = nullptr;
    QComboBox *cmbMotivoDeslig = nullptr;
    QCheckBox *ckbPreceptor = nullptr, *ckbResidente = nullptr;
    QPushButton *btnIncVinculo = nullptr, *btnAltVinculo = nullptr, *btnExcVinculo = nullptr;
    QPushButton *btnJustificativa_Portaria134 = nullptr, *btnJustificativa_NaoDesligVincProf = nullptr;
    QTabWidget *pgCtrlVinculos = nullptr;
    QTreeView *vstVinculosProf = nullptr, *vstVinculosDesligProf = nullptr;
    QTimer *tmrAlteraVinculo = nullptr;

protected:
    bool FormKeyDown(QKeyEvent *tecla) override;

private:
    void FormCreate();
    void MontaPaginaIdentificacao();
    void MontaPaginaComplementar();
    void MontaVinculos(QWidget *pai);
    void CarregaCombos();
    void LigaEventos();
    void MostraProfissional();
    void ColetaProfissional();
    void PreencheGrades();
    void CarregaVinculoParaAlteracao(int no);
    void MostraInfo();
    QString ChaveDoCpf() const;
    // A warning (kind 3) that shows `pagina` and focuses `foco`; False.
    bool Recusa(const QString &texto, int pagina, QWidget *foco);
    // The first checked row of the active grid and the number checked.
    int LinhaMarcada(int &quantidade) const;

    TProfissional FProfissional;
    QHash<const QComboBox *, QStringList> FCodigos;
    QString FChaveCarregada, FCpfCarregado;
    // The link being edited.
    QString FUnidadeId, FUnidadeIdAnterior, FCodCbo, FCodCboAnterior, FIndVincAnterior, FTpWuxAnterior;
    QString FCdMotivoDeslig, FNaturezaJuridica;
    int FAlteracaoVinculo = 0;
    int FLinhaAlteracao = -1;
    // The ending request of the link being edited.
    QString FSeqSolicitacao, FDtSolicitacao, FJustificativaSolicitacao;
    QList<TInfoExclusao> FListaExclusao;
    QStringList FGestoresVincPubl;
    QString Fst_nmprof_cadwux, Fst_cns_corrigido;
    QString FChaveCpf;
    bool FConsistindo = false;
    // The cascade of a changed link code that the next save writes with
    // the professional (one transaction).
    bool FTemCascata = false;
    TDmCadastros::TCascataVinculo FCascata;
};
