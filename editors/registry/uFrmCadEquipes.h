// The care-team editor: one team (an lprax037 row of a municipality, an
// area and a sequence, tied to one establishment) with its members
// (lprax038 and their lprax043 and lprax044 rows). The main window creates
// it for function code 1001100; it frees itself when closed.
//
// One class, its methods spread over source files by area:
//   uFrmCadEquipes.cpp          the frame: the pages and their controls, the
//                               operations, locking and unlocking the team
//   uFrmCadEquipesRegistro.cpp  loading, writing, the searches and the
//                               consistency command
//   uFrmCadEquipesValida.cpp    the checks of the team and of one member
//   uFrmCadEquipesMembros.cpp   the members page "Caracterização"
//   uFrmCadEquipesTipos.cpp     what the team type enables and refuses
//   uFrmCadEquipesVinculos.cpp  the lists of the support-team links and the
//                               municipalities served
//   uFrmCadEquipesApoio.cpp     the riverside support units and boats
// The type rules themselves are tables (uRegrasTipoEquipe).
//
// Dates are plain edits holding "dd/mm/yyyy" as typed.
#pragma once

#include "uMainPadrao.h"
#include "uRegrasTipoEquipe.h"
#include "uTipos.h"

#include <QList>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class QTreeWidget;
class QWidget;

class TfrmCadEquipes : public TfrmPadrao {
    Q_OBJECT
public:
    explicit TfrmCadEquipes(QWidget *parent = nullptr);
    ~TfrmCadEquipes() override;

    // ==== Steps of the base editor ====
    void IncluiRegistro() override;
    void AlteraRegistro() override;
    void ConsultaRegistro() override;
    void ExcluiRegistro() override;
    void CarregaRegistro() override;
    bool ValidaRegistro() override;
    bool GravaRegistro(bool Valor) override;
    void CancelaEdicao() override;
    void LimpaCampos() override;
    void HabilitaEdicao(bool Valor) override;
    void suiBtnIncClick(QToolButton *Sender) override;
    void suiBtnGravarClick() override;
    void FormClose() override;

    void PreparaTela();
    void LiberaEquipe();
    void BloqueiaEquipe();
    void LimpaArea();
    void LimpaGrades();
    bool ValidaDataAtivacao();
    bool AreaJaOcupada();
    void btnReativarEquipeClick();
    void suiBtnVisRlClick();
    // The individual consistency command.
    void toolBtnAux2Click();

    // ==== Searches ====
    // The whole search of a button: preparation, lookup dialog, result.
    void Pesquisa(QPushButton *botao);
    // The preparation before the dialog; False: no dialog.
    bool PreparaPesquisa(QPushButton *botao);
    // What the chosen row gives, by button (the dialog's code, name and row).
    void ConcluiPesquisa(QPushButton *botao, const QString &codigo, const QString &nome, const TInfoRl &linha);
    // The establishment searches of the members page and the UOM.
    void PesquisaVolk(QPushButton *botao);

    // ==== Members page ====
    void btnIncluiProfEquipeClick();
    void btnAlteraProfEquipeClick();
    void btnExcluiProfEquipeClick();
    void ckbFl_EquipeMinimaClick();
    void edtMicroAreaExit();
    void ckbCHDiferClick(QCheckBox *caixa);
    void timerAlteraInfoTimer();
    void DefineModoAlteracao(int Modo);
    void DesligaAlteracao();
    void LimpaProfissional();
    void LimpaComplementos();
    void CarregaProfissionais(const TEquipe &Equipe);
    bool GravaProfissionalNaGrade(const TProfEquipe &Membro, bool Alterando);
    void ConfirmaProfissional(bool Alterando);
    bool ValidaProfissional();
    bool ValidaAtendComplementar();
    bool ProfissionalNaoRepetido(const TProfEquipe &Membro, bool Alterando);
    void AjustaProfissionalEscolhido();
    void AjustaCHDiferenciada();
    bool LimiteAcsAtingido();
    void ExcluiSelecao(QTreeWidget *grade);
    void AcrescentaCHDifEstab(const QString &Codigo, const QString &Volk);
    void AcrescentaCHDifHoras(const QString &Codigo, const QString &Horas);
    void AcrescentaCHDifEstabMembro(const QString &Codigo, const QString &Volk, int Indice);
    void AcrescentaCHDifHorasMembro(const QString &Codigo, const QString &Horas, int Indice);
    void MostraProgramaProfissional();
    // The members grid rows, in grid order, and the checked ones.
    const QList<TProfEquipe> &LinhasProfissionais() const { return FLinhasProf; }
    QList<int> LinhasMarcadas(QTreeWidget *grade) const;
    void MarcaLinha(QTreeWidget *grade, int linha, bool marcada);

    // ==== Type rules ====
    bool TipoEquipeComArea() const;
    bool TipoEquipePermitidoGestor() const;
    bool VerificaServicoTipoEquipe();
    bool TipoEquipeComAtendComplementar() const;
    bool TipoEquipeSaudeBucal() const;
    bool CboCompoeEquipeMinima() const;
    bool EquipeMinimaCompleta(const QString &Cpf, const QString &Cbo) const;
    int LimiteEquipeMinimaCbo(const QString &Cbo) const;
    bool MembrosCompoemEquipeMinima();
    bool MembrosComDataEntrada();
    bool ExisteCHOutraEquipe() const;
    void HabilitaCHOutraEquipe();
    void AplicaTipoEquipe();
    void RestauraTipoEquipe();
    void LimpaDatasEquipe();
    void CarregaSubtiposEquipe();
    void CarregaMotivosDesativacao();
    void MostraInfoEquipe();
    void cmbTpEquipeExit();
    void ckbPopAssistClick(int Caixa);
    void dtAtivacaoEquipeEnter();

    // ==== Links of the team (support teams, municipalities served) ====
    void btnIncluiVincESF_NASFClick();
    void btnAlteraVincESF_NASFClick();
    void btnExcluiVincESF_NASFClick();
    bool ValidaVincESF_NASF();
    void GravaVincESF_NASF(bool Alterando);
    bool VincESF_NASFNovo(const TVincESF_NASF &Registro, bool Alterando);
    bool InsereVincESF_NASF(const TVincESF_NASF &Registro, bool Alterando);
    void LimpaVincESF_NASF();
    void CarregaVinculosESF_NASF(const TEquipe &Equipe);
    void btnIncluiMunAtendidoClick();
    void btnAlteraMunAtendidoClick();
    void btnExcluiMunAtendidoClick();
    bool ValidaMunAtendido();
    void GravaMunAtendido(bool Alterando);
    bool MunAtendidoNovo(const TMunAtendido &Registro, bool Alterando);
    bool InsereMunAtendido(const TMunAtendido &Registro, bool Alterando);
    void LimpaMunAtendido();
    void CarregaMunAtendidos(const TEquipe &Equipe);
    void btnIncluiNASF_Acad_SaudeClick();
    void btnAlteraNASF_Acad_SaudeClick();
    void btnExcluiNASF_Acad_SaudeClick();
    void GravaVincNASF_Acad_Saude(bool Alterando);
    bool VincNASF_Acad_SaudeNovo(const TVincNASF_Acad_Saude &Registro, bool Alterando);
    bool InsereVincNASF_Acad_Saude(const TVincNASF_Acad_Saude &Registro, bool Alterando);
    void LimpaVincNASF_Acad_Saude();
    void CarregaVinculosNASF_Acad_Saude(const TEquipe &Equipe);
    // What the team and establishment searches of the links give.
    void ConcluiPesquisaVinculo(QPushButton *botao, const QString &codigo, const QString &nome, const TInfoRl &linha);
    void edtCod_Area_OutraEquipeExit();
    void edtCo_Mun_AtuacaoExit();
    // ==== Riverside support ====
    void btnIncluiUnidadeApoioClick();
    void btnExcluiUnidadeApoioClick();
    void GravaUnidadeApoio(bool Alterando);
    bool UnidadeApoioNova(const TUnidadeApoio &Registro, bool Alterando);
    bool InsereUnidadeApoio(const TUnidadeApoio &Registro, bool Alterando);
    void LimpaUnidadeApoio();
    void CarregaUnidadesApoio(const TEquipe &Equipe);
    void btnIncluiEmbarcacaoApoioClick();
    void btnAlteraEmbarcacaoApoioClick();
    void btnExcluiEmbarcacaoApoioClick();
    void GravaEmbarcacaoApoio(bool Alterando);
    bool EmbarcacaoApoioNova(const TEmbarcacaoApoio &Registro, bool Alterando);
    bool InsereEmbarcacaoApoio(const TEmbarcacaoApoio &Registro, bool Alterando);
    void FinalizaEdicaoEmbarcacaoApoio();
    void CarregaEmbarcacoesApoio(const TEquipe &Equipe);
    const QList<TUnidadeApoio> &LinhasUnidadeApoio() const { return FLinhasUnidadeApoio; }
    const QList<TEmbarcacaoApoio> &LinhasEmbarcacaoApoio() const { return FLinhasEmbarcacao; }
    const QList<TVincESF_NASF> &LinhasVincESF_NASF() const { return FLinhasVincESF; }
    const QList<TMunAtendido> &LinhasMunAtendido() const { return FLinhasMunAtendido; }
    const QList<TVincNASF_Acad_Saude> &LinhasNASF_Acad_Saude() const { return FLinhasAcadSaude; }

    // ==== State the tests read ====
    const TEquipe &Equipe() const { return FEquipe; }
    QString TipoEquipe() const { return FTpEquipe; }
    QString ClassificacaoPenit() const { return FClassificacaoPenit; }
    bool IgnoraGravar() const { return FIgnoraGravar; }
    int ModoAlteracao() const { return FModoAlteracao; }
    QString UnidadeId() const { return FUnidadeId; }
    QString UnidadeIdAnterior() const { return FUnidadeIdAnterior; }
    QString ChaveArmazenada() const { return FMunArmazenado + u'/' + FAreaArmazenada + u'/' + FSeqArmazenada; }
    bool ExecutandoConsistencia() const { return FConsistindo; }

    // ==== Pages ====
    QTabWidget *pgCtrlEquipe = nullptr;
    QWidget *tbsIdentificacao, *tbsCaracterizacao, *tbsInfoVincESF_NASF, *tbsInfoMunicipiosAtendido;
    QWidget *tbsInfoApoioPopRibeirinha;
    QWidget *pnlIdentificacao, *pnlProfissionais, *pnlVincESF_NASF, *pnlGradeProf;
    QLabel *lblInfoEquipe, *lblEquipeValida, *lblEstabDesativado;

    // ---- Identificação ----
    QGroupBox *gpbEstabelecimento, *gpbTipoEquipe, *gpbNomeEquipe, *gpbArea, *gpbPopAssist, *gpbAtivacao;
    QGroupBox *gpbDesativacao, *gpbUOM, *gpbPreceptor;
    QLineEdit *edtVolk, *edtNmFantasia, *edtco_equipe, *edtNmRefEquipe;
    QPushButton *btnPesqVolk, *btnPesqArea, *btnReativarEquipe, *btnPesqVOLK_UOM, *btnPesqProfPreceptor;
    QComboBox *cmbTpEquipe, *cbmSub_tipo_equipe, *cmbTipoDesativ, *cmbMotivoDesativ;
    QLineEdit *edtCodMun, *edtNmMunicipio, *edtCdSegmento, *edtDsSegmento, *edtCodArea, *edtDsArea;
    // Boxes 01 to 11, in box order.
    QCheckBox *ckbPopAssist_Quilombolas, *ckbPopAssist_Assentados, *ckbPopAssist_Geral, *ckbPopAssist_Escola;
    QCheckBox *ckbPopAssist_Pronasci, *ckbPopAssist_Indigena, *ckbPopAssist_Ribeirinha;
    QCheckBox *ckbPopAssist_Situacao_Rua, *ckbPopAssist_Priv_Liberdade, *ckbPopAssist_Conflito_Lei;
    QCheckBox *ckbPopAssist_Adol_Conf_Lei;
    QList<QCheckBox *> CaixasPopulacao() const;
    QLineEdit *dtAtivacaoEquipe, *dtDesativacaoEquipe;
    QLineEdit *edtco_volk_uom, *edtnu_ch_amb_uom;
    QLineEdit *edtCpfProf_Preceptor, *edtNomeProf_Preceptor, *edtVOLKProf_Preceptor;

    // ---- Caracterização ----
    QTreeWidget *vstProfEquipes;
    QPushButton *btnPesqProfEquipe, *btnIncluiProfEquipe, *btnAlteraProfEquipe, *btnExcluiProfEquipe;
    QLineEdit *edtCpfProf, *edtNmProfEquipe, *edtCboProfEquipe, *edtCargaHorAmb, *edtCargaHorHosp, *edtCargaHorOutros;
    QGroupBox *gpbMicroArea, *gpbMunAtuacao, *gpbDtDesligamento, *gpbPertence, *gpbCHOutraEquipe;
    QGroupBox *gpbProfCHCompl, *gpbVolkAtendComp, *gpbCHDiferenciada, *gpbCHDiferOpcoes, *grbProvab_Resid_Preceptor;
    QLineEdit *edtMicroArea, *edtCo_Mun_Atuacao, *dtEntradaProf, *dtDesligamentoProf;
    QPushButton *btnPesqMun_Atuacao;
    QCheckBox *ckbFl_EquipeMinima;
    QLineEdit *edtVolk_OutraEquipe, *edtCod_Area_OutraEquipe, *edtCod_Mun_OutraEquipe;
    QPushButton *btnPesqVolkOutraEquipe;
    QLineEdit *edtCPFProfCHCompl, *edtCBOProfCHCompl;
    QPushButton *btnPesqProfCHCompl;
    QLineEdit *edtVolkAtendComp1, *edtVolkAtendComp2, *edtVolkAtendComp3;
    QPushButton *btnPesqVolkAtendComp1, *btnPesqVolkAtendComp2, *btnPesqVolkAtendComp3;
    QLabel *lblProvab_Resid_Preceptor;
    // Differentiated workloads by stored code "01" to "09".
    QWidget *pnlCHDifer_SistPenit, *pnlCHDifer_HPP, *pnlCHDifer_ResMed;
    QCheckBox *ckbCHDifer_SistPenit, *ckbCHDifer_HPP, *ckbCHDifer_ResMed, *ckbCHDifer_ResMedFam;
    QCheckBox *ckbCHDifer_ResMult, *ckbCHDifer_RedeUrgencia, *ckbCHDifer_EspecSaudeFam;
    QCheckBox *ckbCHDifer_EducPermanente, *ckbCHDifer_ApoioMatricial;
    QLineEdit *edtVolk1CHDifer_SistPenit, *edtVolk1CHDifer_HPP, *edtCHDifer_ResMed, *edtCHDifer_ResMedFam;
    QLineEdit *edtCHDifer_ResMult, *edtCHDifer_RedeUrgencia, *edtCHDifer_EspecSaudeFam;
    QLineEdit *edtCHDifer_EducPermanente, *edtCHDifer_ApoioMatricial;
    QPushButton *btnPesqVolk1CHDifer_SistPenit, *btnPesqVolk1CHDifer_HPP;
    QLabel *lblVolkSistPenit, *lblVolkHPP, *lblHorasResMed;
    QList<QCheckBox *> CaixasCHDifer() const;
    QList<QLineEdit *> ValoresCHDifer() const;
    QTimer *timerAlteraInfo = nullptr;

    // ---- The lists of the next pages (their controls come with those pages) ----
    QTreeWidget *vstVincESF_NASF, *vstMunAtendido, *vstVincNASF_Acad_Saude, *vstUnidadeApoio, *vstEmbarcacaoApoio;
    QLineEdit *edtCod_Mun_ESF, *edtNomeMun_ESF, *edtUf_ESF;
    QPushButton *btnPesqMunNASF_InterMun;
    QGroupBox *gpbVincESF_NASF, *gpbVincNASF_Acad_Saude;
    QLineEdit *edtVOLK_ESF, *edtNome_Fanta_ESF, *edtCod_Area_ESF, *edtDS_Area_ESF, *edtCd_Segmento_ESF;
    QLineEdit *edtDS_Segmento_ESF, *edtTp_Equipe_ESF, *edtDS_Tp_Equipe_ESF;
    QPushButton *btnPesqVolk_ESF, *btnPesqEquipe_ESF;
    QPushButton *btnIncluiVincESF_NASF, *btnAlteraVincESF_NASF, *btnExcluiVincESF_NASF;
    QLineEdit *edtVOLK_NASF_Acad_Saude, *edtNome_Fanta_NASF_Acad_Saude;
    QPushButton *btnPesqEstab_NASF_Acad_Saude;
    QPushButton *btnIncluiNASF_Acad_Saude, *btnAlteraNASF_Acad_Saude, *btnExcluiNASF_Acad_Saude;
    QLineEdit *edtCodMunAtendido, *edtMunAtendido, *edtUFAtendido;
    QPushButton *btnPesqMunAtendido, *btnIncluiMunAtendido, *btnAlteraMunAtendido, *btnExcluiMunAtendido;
    QLineEdit *edtcod_endcompl, *edtIdentificacao_EndComp, *edtTpLogradouro, *edtLogradouro_EndComp;
    QLineEdit *edtNumero_EndComp, *edtBairro_EndComp, *edtNu_Telefone_EndComp, *edtDtAtivacao_EndComp;
    QPushButton *btnPesqUnidadeApoio, *btnIncluiUnidadeApoio, *btnExcluiUnidadeApoio;
    QLineEdit *edtnu_embarcacao, *edtno_embarcacao, *edtds_comun_atendida;
    QPushButton *btnIncluiEmbarcacaoApoio, *btnAlteraEmbarcacaoApoio, *btnExcluiEmbarcacaoApoio;

private:
    void MontaIdentificacao();
    void MontaCaracterizacao();
    void MontaPaginasVinculos();
    void LigaEventos();
    void MostraGrade(int linha);
    void AtualizaLinhaGrade(int linha);
    QString CodigoDaLista(const QComboBox *combo, const QStringList &codigos) const;
    void PosicionaLista(QComboBox *combo, const QStringList &codigos, const QString &codigo);
    void MostraMunicipioESF();
    void CarregaLinhaParaAlteracao(const TProfEquipe &p);
    QString Usuario() const;
    // The Incluir and "Excluir seleção" buttons of every list, and the
    // Alterar button of a pending-alteration mode.
    QList<QPushButton *> BotoesListas() const;
    QPushButton *BotaoAlteracao(int Modo) const;

    TEquipe FEquipe;
    QList<TProfEquipe> FLinhasProf;
    QList<TVincESF_NASF> FLinhasVincESF;
    QList<TMunAtendido> FLinhasMunAtendido;
    QList<TVincNASF_Acad_Saude> FLinhasAcadSaude;
    QList<TUnidadeApoio> FLinhasUnidadeApoio;
    QList<TEmbarcacaoApoio> FLinhasEmbarcacao;
    // The family-health team chosen by the search and the link under alteration.
    QString FSeqEquipeESF, FSequencialESF;
    TProfEquipe FProfEquipe;
    QString FTpEquipe, FTpEquipeAnterior, FTpEquipeCarregado, FSubTipo, FTpDesativ, FMotivoDesativ;
    QString FUnidadeId, FUnidadeIdAnterior, FCodMun, FCodArea, FSeqEquipe, FNomeFantasia;
    QString FMunArmazenado, FAreaArmazenada, FSeqArmazenada;
    QString FProfPreceptor, FVolkPreceptor;
    QStringList FCodigosTipo, FCodigosSubTipo, FCodigosTipoDesativ, FCodigosMotivo;
    QString FClassificacaoPenit;
    // The chosen professional of the member being edited.
    QString FProfId, FCbo, FIndVinc, FTpWux, FCodCns;
    QString FProfIdCompl, FNomeProfCompl, FDsCboCompl;
    int FContaCHDifer = 0;
    int FModoAlteracao = 0;
    int FTicks = 0;
    bool FIgnoraGravar = false;
    bool FConsistindo = false;
};
