// The establishment editor: the multi-page window in which one establishment
// of the registry is created, looked up, shown, changed, saved and deleted
// with all its satellite lists. The program creates one instance at start
// and keeps it for the whole run: closing it only hides it.
//
// One class, its methods spread over source files by area:
//   uModBasico.cpp                    the frame: creation, showing, operations,
//                                     the page rules, the keyboard, the blink
//   uModBasicoPaginasBasico.cpp       the controls of the page Básico
//   uModBasicoPaginasConjunto.cpp     the controls of Conjunto to Leitos
//   uModBasicoPaginasResidencia.cpp   the controls of Res.Terapêutica to Regime
//                                     Residencial
//   other files add their areas in their own blocks below.
//
// Controls keep their component names as member names and object names.
// Edits with a mask that stores no literals (CPF, CNPJ) are read with
// TextoEdit; date edits keep their literals ("dd/mm/yyyy", an empty one
// reads as "  /  /    ", which DataVazia counts as empty).
#pragma once

#include "uComponentes.h"
#include "uMainPadrao.h"
#include "uTipos.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QCheckBox;
class QEvent;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class QTreeView;
class QWidget;
class TMontadorPagina;

class TfrmModBasico : public TfrmPadrao {
    Q_OBJECT
public:
    explicit TfrmModBasico(QWidget *parent = nullptr);
    ~TfrmModBasico() override;

    // ==== Frame: steps of the base editor and operations ====
    // (The load, the pre-save values and the save declare their steps,
    // CarregaRegistro, ValidaRegistro and GravaRegistro, in their blocks.)
    void AlteraRegistro() override;
    void ConsultaRegistro() override;
    void ExcluiRegistro() override;
    void IncluiRegistro() override;
    void CancelaEdicao() override;
    void LimpaCampos() override;

    void FormShow() override;
    void FormActivate() override;
    void suiBtnIncClick(QToolButton *Sender) override;
    void suiBtnCancelarClick() override;
    void suiBtnSairClick() override;
    // False for this editor: closing it only hides it.
    bool LiberaAoFechar() const { return FLiberaAoFechar; }

    // Sets the lookup codes of the buttons and fills the code combos (once,
    // at creation).
    void PreparaFormulario();
    // Empties every item list, the queue of removed entries and the
    // per-list changed marks.
    void LimpaListas();
    // Fills cmbInstFisica for the installation kind chosen in rdgTpInst.
    void CarregaInstFisicas();
    // Alteration code 0 and the blink timer off; nothing else.
    void InterrompeAlteracao();

    // Page rules and handlers.
    void pageCtrlModulosChange();
    void pgCtrlModBasChange();
    void pgCtrlModConjChange() {}
    void rdgTpInstClick();
    void edtVolkPrestExit();
    void cmbRetTributosExit();
    // Profissionais, Equipes and every Pesquisar button.
    void btnPesqMantClick(QWidget *Sender);
    // The provider kind of the sphere and tax-retention codes in pnlTipoPrestador.
    void MostraTipoPrestador();
    void timerAlteraInfoTimer();

    // ==== Leaving the editor, the in-use mark, the module panels ====
    // Releases the in-use mark of the establishment shown.
    void LiberaEstabelecimentoEmUso();
    // The warning that the establishment is held in use by `usuario` (on
    // the station `estacao`, when known) followed by `consequencia`; it
    // tells the logged-in user apart, who then holds it on another station.
    void AvisaEstabelecimentoEmUso(const QString &usuario, const QString &estacao, const QString &consequencia);
    // An establishment read for Excluir that someone else holds is not deleted.
    bool PodeExcluirRegistro() override;
    // Enables or disables the 27 editing panels of the module pages.
    void HabilitaPaineisModulos(bool Valor);

    // ==== Code combos ====
    // The code list kept beside a combo's items (same order).
    QStringList CodigosCombo(const QComboBox *combo) const { return FCodigosCombo.value(combo); }
    void DefineCodigosCombo(const QComboBox *combo, const QStringList &codigos) { FCodigosCombo.insert(combo, codigos); }
    // Fills a combo and its code list through TdmConsultas::CarregaCombo.
    void CarregaComboCodigos(QComboBox *combo, int Funcao, const QString &Filtro1 = QString(),
                             const QString &Filtro2 = QString());
    // The code of the combo's choice: its text looked up among its items
    // (exact), the code at the same position; empty when not an item.
    QString CodigoCombo(const QComboBox *combo) const;
    // Chooses the item at the position of the code; a code that is not in
    // the list leaves the combo as it is. False then.
    bool PosicionaCombo(QComboBox *combo, const QString &codigo);

    // ==== Masked edits ====
    // Gives an edit a mask written as "mask;literals;blank" ("999.999.999-99;0;_":
    // digits only are read back; ";1;" keeps the literals). Empty: no mask.
    static void DefineMascara(QLineEdit *edit, const QString &mascara);
    // The text of an edit as its mask stores it (see DefineMascara).
    static QString TextoEdit(const QLineEdit *edit);
    // The Tag of a button of the editor (lookup code or operation).
    static int TagControle(const QObject *controle);
    static void DefineTagControle(QObject *controle, int tag);

    // The sub-page shown when an Enter moves past edtEmail.
    QWidget *PaginaIdentComplementar() const { return tbsIdentComplementar; }

    // ==== Pages and page controls ====
    QWidget *paInfoEstabelecimentoArea = nullptr;
    QLabel *paInfoEstabelecimento = nullptr;
    QTabWidget *pageCtrlModulos = nullptr;
    QWidget *tbsModBasico, *tbsModConjunto, *tbsModEquip, *tbsModCoop, *tbsModDialise, *tbsModQuimio, *tbsModHemo;
    QWidget *tbsModLeitos, *tbsResTerapeutica, *tbsCentralSamu, *tbsSamu192, *tbsUnidadeAcolhimento;
    QWidget *tbsAtencaoPsicossocial, *tbsRegimeResidencial;
    QTabWidget *pgCtrlModBas, *pgCtrlModConj, *pgCtrlModEquip, *pgCtrlModDialise, *pgCtrlModRadio, *pgCtrlModHemo;
    QTabWidget *suiPageControl1, *suiPageControl2, *suiPageControl3, *suiPageControl4;
    // Sub-pages of Básico, in page order.
    QWidget *tbsIdentPrincipal, *tbsIdentComplementar, *tbsEnderecoComplementar, *tbsCaracterizacao;
    QWidget *tbsConvenioContrato, *tbsPontosTelessaude, *tbsOrganizacoesParceiras, *tbsInfraEstrutura;
    QWidget *tbsComissoesAvaliacoes, *tbsGestaoMetas, *tbsRegrasContratuais, *tbsHabilitacoes, *tbsIncentivos;
    QWidget *tbsAdesao;
    // Sub-pages of Conjunto, Equipamentos, Diálise, Químio e Radio, Hemoterapia.
    QWidget *tbsInstFisicas, *tbsSrvApoio, *tbsSrvEsp, *tbsEquipamentos, *tbsRejeitos;
    QWidget *tbsDialiseCaract, *tbsDialiseFormal, *tbsQuimioCaract, *tbsQuimioSrvRef, *tbsQuimioFormal;
    QWidget *tbsHemoCaract, *tbsHemoSrvRef, *tbsHemoFormal;
    // Sub-pages of Res.Terapêutica, Unidade de Acolhimento, Atenção
    // Psicossocial and Regime Residencial.
    QWidget *tbsResTerIdent, *tbsResTerProf, *tbsUnidAcolIdent, *tbsUnidAcolRegionais;
    QWidget *tbsAtenPsicoCaract, *tbsAtenPsicoRegionais, *tbsRegimeCaract, *tbsRegimeRegionais;
    // The blink of the Alterar buttons while an item is altered (500 ms);
    // its Tag is timerAlteraInfoTag.
    QTimer *timerAlteraInfo = nullptr;
    int timerAlteraInfoTag = 0;

    // ---- Controls of the pages Básico (uModBasicoPaginasBasico.cpp) ----
    // tbsIdentPrincipal
    QWidget *paModBasico1, *pnlSaudeIndigena;
    QComboBox *cmbTpUnidade, *cmbSubTipoUnidade;
    QTreeView *vstSubTipoUnidade;
    QLineEdit *edtNoVolk, *edtCnpjMant, *EdtNmMantenedora, *edtCpfCnpj, *edtRazaoSocial, *edtNomeFantasia;
    QLineEdit *edtLogradouro, *edtNoLogradouro, *edtComplemento, *edtBairro, *edtCdMun, *edtNomeMun, *edtUf;
    QLineEdit *edtCep, *edtRSaude, *edtMicrorreg, *edtDSanit, *edtModAssist, *edtTelefone, *edtFax, *edtEmail;
    QLineEdit *edtNo_URL, *edtAldeia, *edtPoloBase, *edtDsei, *edtNmDiretorClinico, *edtRegConselhoDirClinico;
    QPushButton *btnPesqMant, *btnPesqMun, *btnPesqAldeia, *btnPesqPoloBase, *btnDiretorClinico;
    QPushButton *btnPesqRegConselho;
    QGroupBox *suiGpbDiretorClinico;
    // tbsIdentComplementar
    QWidget *paModBasico2;
    TRadioGroup *rdgTPLicencaSani, *rdgEsferaAdm;
    QLineEdit *edtDtExpedicao, *edtDtValidadeSanit, *edtAlvara, *edtAgencia, *edtNmAgencia, *edtContaCorrente;
    QLineEdit *edtCpfRepresentanteLegal, *edtNmRepresentanteLegal, *edtCargoRepresentanteLegal;
    QLineEdit *edtemailRepresentanteLegal;
    QComboBox *cmbBancos;
    QPushButton *btnPesqAgencia;
    QGroupBox *suiPnlRepresentanteLegal;
    QPushButton *btnLimpar_rdgTPLicencaSani, *btnLimpar_rdgEsferaAdm;
    // tbsEnderecoComplementar
    QLineEdit *edtIdentificacao_EndComp, *edtCodMun_EndComp, *edtNm_mun_EndComp, *edtUF_EndComp;
    QLineEdit *edtCep_EndComp;
    QComboBox *cmbTpLogradouro;
    QPushButton *btnPesqMun_EndComp, *btnIncluiEndComp, *btnAlteraEndComp;
    QTreeView *vstEnderecoComplementar, *vstEnderecoCompXServico;
    // tbsCaracterizacao
    QWidget *paModBasico5;
    QComboBox *cmbEsferaAdm, *cmbRetTributos, *cmbNatOrg, *cmbAtivEnsino, *cmbFluxoCli, *cmbNivelHierarquia;
    QComboBox *cmbTurnoAtendimento, *cmbAtendPrest, *cmbConvenios;
    QLabel *pnlTipoPrestador, *pnlNatureza_Juridica;
    TRadioGroup *rdgFl_Adesao_Filantrop;
    QTreeView *vstNivelAtencao, *vstAtendPrest, *vstHorarioFuncionamento;
    QPushButton *btnIncluiNivAt, *btnAlteraNivAt, *btnExcluiNivAt, *btnIncluiAtPrest, *btnAlteraAtPrest;
    QPushButton *btnExcluiAtPrest, *btnIncluiHorarioFuncionamento, *btnAlteraHorarioFuncionamento;
    QPushButton *btnExcluiHorarioFuncionamento;
    QCheckBox *ckbTP_Estab_Sempre_Aberto;
    QGroupBox *gpbHorarioFuncionamento;
    QComboBox *cmbDia_Semana;
    QLineEdit *edtHr_Inicio_Atendimento, *edtHr_Fim_Atendimento;
    // tbsConvenioContrato
    QLineEdit *edtNu_Doc_Portaria;
    QTreeView *vstContratos, *vstGerente_Adm_Contratos;
    QPushButton *btnIncluiContrato, *btnAlteraContrato, *btnExcluiContrato;
    // tbsPontosTelessaude
    QTreeView *vstPontoTelessaude;
    QPushButton *btnIncluiPontoTelessaude, *btnExcluiPontoTelessaude;
    // tbsOrganizacoesParceiras
    QLineEdit *edtCNPJ_OrgParc, *edtCod_Mun_OrgParc, *edtNome_Mun_OrgParc, *edtUF_OrgParc, *edtCep_OrgParc;
    QComboBox *cmbCd_Tp_Logr_OrgParc;
    QPushButton *btnPesqMun_OrgParc, *btnIncluiOrgParceira, *btnAlteraOrgParceira, *btnExcluiOrgParceira;
    QTreeView *vstOrganizacaoParceira;
    // tbsInfraEstrutura
    QWidget *paModBasico6;
    TRadioGroup *rdgFL_ConexaoInternet, *rdgTP_ConexaoInternet, *rdgFL_TelefoniaFixa, *rdgFL_TelefoniaMovel;
    // tbsComissoesAvaliacoes
    QWidget *paModBasico7;
    QComboBox *cmbComissoesOutros, *cmbCo_Avaliacao;
    QTreeView *vstComissoes, *vstAvaliacao;
    QPushButton *btnIncluiComissao, *btnAlteraComissao, *btnExcluiComissao, *btnIncluiAvaliacao;
    QPushButton *btnAlteraAvaliacao, *btnExcluiAvaliacao;
    // The classification and date of an evaluation (uModBasicoAvaliacoes.cpp).
    QComboBox *cmbCo_Classificacao = nullptr;
    QLineEdit *edtDt_Avaliacao = nullptr;
    // tbsGestaoMetas
    QPushButton *btnPesqGestaoMetas, *btnPesqGestaoMetasFederal, *btnIncluiGestaoMetas, *btnAlteraGestaoMetas;
    QPushButton *btnExcluiGestaoMetas;
    QLineEdit *edtGestaoMetas, *EdtCmptInicialGestaoMetas, *edtPortariaGestaoMetas;
    QTreeView *vstGestaoMetas;
    // tbsRegrasContratuais
    QPushButton *btnPesqRegraContratual, *btnPesqRegraContratualFederal, *btnIncluiRegraContratual;
    QPushButton *btnAlteraRegraContratual, *btnExcluiRegraContratual;
    QLineEdit *EdtRegraContratual, *EdtCmptInicial, *EdtPortaria, *EdtCmptFinal;
    QTreeView *vstRegrasContratuais;
    // tbsHabilitacoes
    QPushButton *btnPesqHabilitacao, *btnPesqHabilitacaoFederal, *btnIncluiHabilitacao, *btnAlteraHabilitacao;
    QPushButton *btnExcluiHabilitacao;
    QLineEdit *EdtHabilitacao, *EdtCmptInicialHab, *EdtPortariaHab, *edtQtLeitosHab, *EdtCmptFinalHab;
    QTreeView *vstHabilitacoes;
    // tbsIncentivos
    QPushButton *btnPesqIncentivos_NaoRedes, *btnPesqIncentivos_NaoRedesFederal, *btnIncluiIncentivos;
    QPushButton *btnAlteraIncentivos, *btnExcluiIncentivos, *btnPesqIncentivos_RedesFederal;
    QLineEdit *edtIncentivos, *edtCmptIniIncentivos, *edtPortariaIncentivos;
    QTreeView *vstIncentivos_NaoRedes, *vstIncentivos_Redes;
    // tbsAdesao
    QPushButton *btnPesqAdesao, *btnPesqAdesaoFederal, *btnIncluiAdesao, *btnAlteraAdesao, *btnExcluiAdesao;
    QLineEdit *edtAdesao, *edtCmptIniAdesao, *edtPortariaAdesao;
    QTreeView *vstAdesao;

    // ---- Controls of the pages Conjunto to Leitos (uModBasicoPaginasConjunto.cpp) ----
    // tbsInstFisicas
    QWidget *paModConj1;
    TRadioGroup *rdgTpInst;
    QComboBox *cmbSubTpInstFis, *cmbInstFisica;
    QLineEdit *edtQtdInstFis, *edtLeitosInstFis;
    QTreeView *vstInstFisicas;
    QPushButton *btnIncluiInstFis, *btnAlteraInstFis, *btnExcluiInstFis;
    // tbsSrvApoio
    QWidget *paModConj3;
    QComboBox *cmbSrvApoio;
    TCheckGroup *chkbCaractSrvApoio;
    QTreeView *vstSrvApoio;
    QPushButton *btnIncluiSrvApoio, *btnAlteraSrvApoio, *btnExcluiSrvApoio;
    // tbsSrvEsp
    QWidget *paModConj5, *paModConj7;
    QPushButton *btnPesqSrvEsp, *btnPesqClassSrvEsp, *btnPesqPrestSrvEsp, *btnIncluiSrvEsp, *btnAlteraSrvEsp;
    QPushButton *btnExcluiSrvEsp;
    QLineEdit *edtDsSrvEsp, *edtClassSrvEsp, *edtVolkPrest, *edtDsPrestSrvEsp;
    TCheckGroup *chkGrpTpProprioTerc, *chkGrpAmbulatorial, *chkGrpHospitalar;
    QComboBox *cmbEnderecoComp;
    QTreeView *vstSrvEsp;
    // tbsEquipamentos
    QWidget *paModEqpt1;
    QComboBox *cmbTpEquip;
    QPushButton *btnPesqEquip, *btnIncluiEquip, *btnAlteraEquip, *btnExcluiEquip;
    QLineEdit *edtDsEquipamento, *edtQtEquipExist, *edtQtEquipUso;
    TRadioGroup *rdgEquipWux;
    QTreeView *vstEquipamentos;
    // tbsRejeitos
    QWidget *paModEqpt3;
    QComboBox *cmbRejeitos;
    QTreeView *vstRejeitos;
    QPushButton *btnIncluiRejeito, *btnAlteraRej, *btnExcluiRejeito;
    // tbsModCoop
    QWidget *paModCoop1;
    QPushButton *btnPesqVolkCoop, *btnPesqCboCoop, *btnIncluiCoop, *btnAlteraCoop, *btnExcluiCoop;
    QLineEdit *edtDsCooperativa, *edtCboCoop;
    QTreeView *vstCooperativas;
    // tbsDialiseCaract
    QWidget *paModDialise1, *paModDialise2;
    QLineEdit *edtSalasHBsAg, *edtSalasHBsAg_, *edtSlReusoHBsAg, *edtSlReusoHBsAg_, *edtSlReusoHCV;
    QLineEdit *edtSalasDPI, *edtSalasDPAC, *edtMaquinasProp, *edtMaquinasOutr, *edtDsSrvRefDialise;
    QLineEdit *edtCnpjSrvRefDialise, *edtCdMunSrvRefDialise, *edtNmMunSrvRefDialise, *edtUfSrvRefDialise;
    QLineEdit *edtNmRazaoSrvRefDialise;
    QCheckBox *chkbFiltroAreia, *chkbFiltroCarvao, *chkbAbrand, *chkbDeioniz, *chkbOsmose, *chkbOutros;
    QPushButton *btnPesqSrvRefDialise, *btnPesqMunSrvRefDialise, *btnIncluiSrvRefDialise;
    QPushButton *btnAlteraSrvRefDialise, *btnExcluiSrvRefDialise;
    QTreeView *vstSrvRefDialise;
    // tbsDialiseFormal
    QWidget *paModDialise4;
    QLineEdit *edtNmNefroResp, *edtCpfNefroResp, *edtNmDirResp, *edtCpfDirResp;
    // tbsQuimioCaract
    QWidget *paModQuimio1;
    QLineEdit *edtSalasSimu, *edtSalasPlan, *edtSalasArmaz, *edtSalasConfec, *edtSalasMolde, *edtSalasBloco;
    QLineEdit *edtSalasRArmaz, *edtSalasRPrep, *edtSalasRLDurac, *edtSalasRCDurac, *edtSalasRCapela;
    QLineEdit *edtQtEqSimu, *edtQtEqAcLin6, *edtQtEqAcLin6sem, *edtQtEqAcLin6com, *edtQtEqOrto10_50;
    QLineEdit *edtQtEqOrto50_150, *edtQtEqOrto150_500, *edtQtEqCobalto, *edtQtEqBraqBaixa, *edtQtEqBraqMedia;
    QLineEdit *edtQtEqBraqAlta, *edtQtEqMonArea, *edtQtEqMonInd, *edtQtEqSistPlan, *edtQtEqDosimetro;
    QLineEdit *edtQtEqFontesSel;
    // tbsQuimioSrvRef
    QWidget *paModQuimio2;
    QPushButton *btnPesqSrvRefQuimio, *btnPesqMunSrvRefQuimio, *btnIncluiSrvRefQui, *btnAlteraSrvRefQui;
    QPushButton *btnExcluiSrvRefQui;
    QLineEdit *edtDsSrvRefQuimio, *edtCnpjSrvRefQuimio, *edtCdMunSrvRefQuimio, *edtNmMunSrvRefQuimio;
    QLineEdit *edtUfSrvRefQuimio, *edtNmRazaoSrvRefQuimio;
    QTreeView *vstSrvRefQuimio;
    // tbsQuimioFormal
    QWidget *paModQuimio4;
    QLineEdit *edtNmMedicoRespAdm, *edtCpfRespAdm, *edtNmMedicoRespOncoPed, *edtCpfRespOncoPed;
    QLineEdit *edtNmMedicoRespCirOnco, *edtCpfRespCirOnco, *edtNmMedicoRespOncoCli, *edtCpfRespOncoCli;
    QLineEdit *edtNmMedicoRadio, *edtCpfRadio, *edtNmFisico, *edtCpfFisico;
    // tbsHemoCaract
    QWidget *paModHemo1, *paModHemo2;
    QLineEdit *edtSalasRecCad, *edtSalasTriagHemo, *edtSalasTriagCli, *edtSalasColeta, *edtSalasAfe;
    QLineEdit *edtSalasProc, *edtSalasPreEst, *edtSalasEst, *edtSalasDist, *edtSalasSorol, *edtSalasImunoHemato;
    QLineEdit *edtSalasPreTransf, *edtSalasHemost, *edtSalasContrQ, *edtSalasBioMol, *edtSalasImunofenot;
    QLineEdit *edtSalasTransf, *edtSalasSegDoador, *edtCadRecl, *edtCadRefr, *edtRefrGuardaSangue;
    QLineEdit *edtCongRapido, *edtExtrAutoPlasma, *edtFreezer18, *edtFreezer30, *edtAgitPlaq, *edtSeladoras;
    QLineEdit *edtIrradHemo, *edtAglutinosc, *edtMaqAfer, *edtRefrGuardaReag, *edtRefrGuardaAmostrSangue;
    QLineEdit *edtCapelaFluxo;
    // tbsHemoSrvRef
    QWidget *paModHemo3;
    QPushButton *btnPesqSrvRefHemo, *btnPesqMunSrvRefHemo, *btnIncluiSrvRefHemo, *btnAlteraSrvRefHemo;
    QPushButton *btnExcluiSrvRefHemo;
    QLineEdit *edtDsSrvRefHemo, *edtCnpjSrvRefHemo, *edtCdMunSrvRefHemo, *edtNmMunSrvRefHemo, *edtUfSrvRefHemo;
    QLineEdit *edtNmRazaoSrvRefHemo;
    QTreeView *vstSrvRefHemo;
    // tbsHemoFormal
    QWidget *paModHemo5;
    QLineEdit *edtNmHemoterapResp, *edtCpfHemoterapResp, *edtNmHematoResp, *edtCpfHematoResp;
    QLineEdit *edtNmRespTecSorol, *edtCpfRespTecSorol, *edtNmMedCapResp, *edtCpfMedCapResp;
    // tbsModLeitos
    QWidget *paModLeitos1;
    QComboBox *cmbTpLeitos;
    QPushButton *btnPesqLeito, *btnIncluiLeito, *btnAlteraLeitos, *btnExcluiLeito;
    QLineEdit *edtDsLeito, *edtQtLeitosExist, *edtQtLeitosWux;
    QTreeView *vstLeitos;

    // ---- Controls of the pages Res.Terapêutica to Regime Residencial (uModBasicoPaginasResidencia.cpp) ----
    // tbsResTerIdent
    QWidget *paModResTer1, *paModResTer2;
    QLineEdit *edtNu_Residencia, *edtNmRefResTer, *edtLogradouroResTer, *edtNoLogradouroResTer;
    QLineEdit *edtComplementoResTer, *edtBairroResTer, *edtCdMunResTer, *edtNomeMunResTer, *edtUfResTerap;
    QLineEdit *edtCepResTer, *edtDDDTel, *edtTelefoneResTer, *edtCapResMasc, *edtCapResFem, *edtDtAtivResTerap;
    QLineEdit *edtDtDesatResTerap, *edtCpfProfResTer, *edtNmProfResTer, *edtCnsProfResTer, *edtemailProfResTer;
    QLineEdit *edtTelefoneProfResTer, *edtCboProfResTer, *edtCHSProfResTer, *edtNu_CNPJ_Ong_ResTer;
    QLineEdit *edtNome_Ong_ResTer;
    QPushButton *btnPesqMunResTer, *btnPesqProfCboResTer, *btnPesqOng_ResTer, *btnIncluiResTerap;
    QPushButton *btnAlteraResTerap, *btnExcluiResTerap;
    TRadioGroup *rdgSt_Parceria_Ong;
    QLabel *lblNumCuidRes;
    QTreeView *vstResidenciaTerapeutica;
    // tbsResTerProf
    QWidget *paModResTer3, *paModResTer5;
    QComboBox *cmbResTerap;
    QPushButton *btnPesqProfResTerap, *btnIncluiProfResTerap, *btnAlteraProfResTerap, *btnExcluiProfResTerap;
    QLineEdit *edtCpfProfResTerap, *edtNmProfResTerap, *edtCnsProfResTerap, *edtCboProfResTerap;
    QLabel *lblTotProfRes;
    QTreeView *vstProfResTerap;
    // tbsCentralSamu
    QPushButton *btnPesqMun_CentralReg, *btnIncluiCentralReg, *btnAlteraCentralReg, *btnExcluiCentralReg;
    QLineEdit *EdtCod_Mun_CentralReg, *edtNome_Mun_CentralReg, *edtUf_CentralReg, *edtCep_CentralReg;
    QComboBox *cmbCd_Tp_Logr_CentralReg;
    QTreeView *vstCentraisRegulacao;
    // tbsSamu192
    QPushButton *btnPesqCentralReg, *btnIncluiSamu, *btnAlteraSamu, *btnExcluiSamu;
    QLineEdit *edtBaseSamu, *edtNoMunBaseSamu, *edtNu_Embarca_Marinha;
    QTreeView *vstSamu;
    // tbsUnidAcolIdent
    QLineEdit *edtNo_acolhimento_Unid_Acol, *edtCo_municipio_Unid_Acol, *edtNo_municipio_Unid_Acol;
    QLineEdit *edtUF_municipio_Unid_Acol, *edtCo_cep_Unid_Acol, *edtNu_CNPJ_Ong_Unid_Acol;
    QLineEdit *edtNome_Ong_Unid_Acol, *edtNu_vagas_Unid_Acol, *edtDt_ativacao_Unid_Acol, *edtCPF_prof_Unid_Acol;
    QLineEdit *edtNo_prof_Unid_Acol, *edtCNS_prof_Unid_Acol, *edtNo_email_prof_Unid_Acol;
    QLineEdit *edtTelefone_prof_Unid_Acol, *edtCBO_prof_Unid_Acol, *edtCHS_prof_Unid_Acol;
    QLineEdit *edtCo_volk_referencia_Unid_Acol, *edtNo_fanta_referencia_Unid_Acol;
    TRadioGroup *rdgTp_acolhimento_Unid_Acol;
    QPushButton *btnPesqMunUnid_Acol, *btnPesqOng_UnidAcol, *btnPesqProfCoordUnid_Acol;
    QPushButton *btnPesqEstabRef_Unid_Acol, *btnIncluiUnidadeAcolhimento, *btnAlteraUnidadeAcolhimento;
    QPushButton *btnExcluiUnidadeAcolhimento;
    QTreeView *vstUnidadeAcolhimento;
    // The rest of the shelter unit's entry (uModBasicoAcolhimento.cpp); the
    // deactivation date in a group shown only while an item is altered.
    QLineEdit *edtNu_acolhimento_Unid_Acol = nullptr, *edtNo_logradouro_Unid_Acol = nullptr;
    QLineEdit *edtNu_logradouro_Unid_Acol = nullptr, *edtDs_complemento_Unid_Acol = nullptr;
    QLineEdit *edtNo_bairro_Unid_Acol = nullptr, *edtCo_ddd_Unid_Acol = nullptr;
    QLineEdit *edtNu_telefone_Unid_Acol = nullptr, *edtDt_desativacao_Unid_Acol = nullptr;
    TRadioGroup *rdgTp_estrutura_Unid_Acol = nullptr, *rdgSt_parceria_ong_Unid_Acol = nullptr;
    TRadioGroup *rdgSt_Unidade_Regional_Unid_Acol = nullptr;
    QGroupBox *gpbDt_desativacao_Unid_Acol = nullptr;
    // tbsUnidAcolRegionais
    QComboBox *cmbUnidadeAcolhimento;
    QLineEdit *edtCodMun_UnidRegional_Unid_Acol, *edtNmMun_UnidRegional_Unid_Acol;
    QLineEdit *edtUF_UnidRegional_Unid_Acol;
    QPushButton *btnPesqMun_UnidRegional_Unid_Acol, *btnIncluiUnidRegional_Unid_Acol;
    QPushButton *btnExcluiUnidRegional_Unid_Acol;
    QTreeView *vstUnidRegional_Unid_Acol;
    // tbsAtenPsicoCaract
    TRadioGroup *rdgTp_estrutura_Aten_Psico, *rdgSt_parceria_ong_Aten_Psico, *rdgSt_Unidade_Regional_Aten_Psico;
    QPushButton *btnPesqOng_Aten_Psico, *btnPesqProfCoordAten_Psico, *btnPesqEstabRef_Aten_Psico;
    QLineEdit *edtNu_CNPJ_Ong_Aten_Psico, *edtNome_Ong_Aten_Psico, *edtNu_vagas_Aten_Psico;
    QLineEdit *edtCPF_prof_Aten_Psico, *edtNo_prof_Aten_Psico, *edtCNS_prof_Aten_Psico;
    QLineEdit *edtNo_email_prof_Aten_Psico, *edtTelefone_prof_Aten_Psico, *edtCBO_prof_Aten_Psico;
    QLineEdit *edtCHS_prof_Aten_Psico, *edtCo_volk_referencia_Aten_Psico, *edtNo_fanta_referencia_Aten_Psico;
    // tbsAtenPsicoRegionais
    QLineEdit *edtCodMun_UnidRegional_Aten_Psico, *edtNmMun_UnidRegional_Aten_Psico;
    QLineEdit *edtUF_UnidRegional_Aten_Psico;
    QPushButton *btnPesqMun_UnidRegional_Aten_Psico, *btnIncluiUnidRegional_Aten_Psico;
    QPushButton *btnExcluiUnidRegional_Aten_Psico;
    QTreeView *vstUnidRegional_Aten_Psico;
    // tbsRegimeCaract
    TRadioGroup *rdgtp_modulo_RegimeResid, *rdgSt_Unidade_Regional_RegimeResid;
    QLineEdit *edtnu_vagas_existentes_RegimeResid, *edtnu_vagas_wux_RegimeResid, *edtDt_ativacao_RegimeResid;
    QLineEdit *edtdt_desativacao_RegimeResid, *edtCPF_prof_RegimeResid, *edtNo_prof_RegimeResid;
    QLineEdit *edtCNS_prof_RegimeResid, *edtNo_email_prof_RegimeResid, *edtTelefone_prof_RegimeResid;
    QLineEdit *edtCBO_prof_RegimeResid, *edtCHS_prof_RegimeResid, *edtco_volk_Caps_ref_RegimeResid;
    QLineEdit *edtNo_fanta_caps_ref_RegimeResid, *edtCPF_prof_caps_ref_RegimeResid;
    QLineEdit *edtNo_prof_caps_ref_RegimeResid, *edtCNS_prof_caps_ref_RegimeResid;
    QLineEdit *edtNo_email_prof_caps_ref_RegimeResid, *edtTelefone_prof_caps_ref_RegimeResid;
    QLineEdit *edtCBO_prof_caps_ref_RegimeResid, *edtCHS_prof_caps_ref_RegimeResid;
    QLineEdit *edtco_volk_unid_basica_ref_RegimeResid, *edtNo_fanta_unid_basica_ref_RegimeResid;
    QLineEdit *edtco_volk_hosp_geral_ref_RegimeResid, *edtno_fanta_hosp_geral_ref_RegimeResid;
    QPushButton *btnPesqProfCoord_RegimeResid, *btnPesq_caps_ref_RegimeResid;
    QPushButton *btnPesq_unid_basica_ref_RegimeResid, *btnPesq_hosp_geral_ref_RegimeResid;
    // tbsRegimeRegionais
    QLineEdit *edtCodMun_UnidRegional_RegimeResid, *edtNmMun_UnidRegional_RegimeResid;
    QLineEdit *edtUF_UnidRegional_RegimeResid;
    QPushButton *btnPesqMun_UnidRegional_RegimeResid, *btnIncluiUnidRegional_RegimeResid;
    QPushButton *btnExcluiUnidRegional_RegimeResid;
    QTreeView *vstUnidRegional_RegimeResid;

    // ==== Loading an establishment (uModBasicoCarga.cpp) ====
    // Reads the chosen establishment (or shows the history version already
    // in the form) into the record, the controls and every item list.
    void CarregaRegistro() override;
    // Type rules of the identification page: the sub-type combo of the type,
    // the indigenous-health mapping, the responsible person's title.
    void CarregaSubTipos();
    void MostraMapeamentoIndigena();
    void MostraTituloResponsavel();
    // Pages shown by the establishment type.
    void AtualizaPaginasTelessaude();
    void AtualizaPaginaCentralRegulacao();
    void AtualizaPaginaSamu();
    // A node of vstSrvEsp has that service code.
    bool ExisteServicoEspecializado(const QString &codservico) const;
    // The philanthropy question only for philanthropic hospitals and
    // emergency units.
    void HabilitaAdesaoFilantropico();
    // The bed totals below vstLeitos.
    void TotalizaLeitos();
    // The counts below the residence professionals.
    void ContaProfissionaisResidencia();
    // cmbResTerap and cmbUnidadeAcolhimento rebuilt from their lists.
    void CarregaComboResidencias();
    void CarregaComboUnidadesAcolhimento();
    // cmbEnderecoComp: the active complementary addresses and "0-PROPRIO".
    void CarregaComboEnderecoComp();
    // Controls of those rules that the pages do not lay out themselves
    // (made on first use, beside the list they belong to).
    QLabel *lblTotLeitosExist = nullptr, *lblTotLeitosWux = nullptr;
    // The council-registration box of the responsible person (the group of
    // edtRegConselhoDirClinico when the page has none of its own).
    QWidget *gpbRegConselhoDirClinico = nullptr;
    // Columns the editor shows nowhere, kept from the load so that a save
    // writes them back unchanged (empty for a new establishment).
    QString FDTercqajCarregado, FCodZoqwuxCarregado, FIndUniespCarregado, FIndVincWuxCarregado;
    QString FStVolkGeradoCarregado;
    // The editor's current key: the loaded unidade_id (empty for a new
    // establishment) until the save decides another; the gathering makes it
    // the record's unidade_id.
    QString FChaveAtual;
    // The record shown in every control and list (the load's steps after
    // the read); a type whose page still holds items put back.
    void MostraEstabelecimento();
    void RestauraTipoUnidade(const QString &tipo);

    // ==== Gathering the form into the record (uModBasicoRegistro.cpp) ====
    // Rebuilds the record from every control and item list; False when a
    // list could not be copied.
    bool PreencheRegistro();
    // The psychosocial and residential pages hold data to be saved.
    bool AtencaoPsicossocialInformada() const;
    bool RegimeResidencialInformado() const;

    // ==== Saving, deleting list items, the history view (uModBasicoGravacao.cpp) ====
    // Decides the key, gathers the form and writes the establishment with
    // the queue of removed entries in one update transaction; after a key
    // change the history base follows. The argument is not used.
    bool GravaRegistro(bool Valor) override;
    // The delete flow of one item list ("Excluir seleção"): the checked
    // items are removed and, where the row came from the database, queued
    // for the exclusion journal of the next save.
    void ExcluiItensMarcados(QTreeView *arvore);
    // Shows a version read from the history base (history consultation).
    void MostraEstabelecimentoHistorico(TEstabelecimento Estabelecimento);
    // A node of vstProfResTerap belongs to the residence of that reference
    // name; a regional unit of the shelter units to the unit of that name.
    bool ResidenciaTemProfissionais(const QString &nm_referencia) const;
    bool UnidadeAcolhimentoTemRegionais(const QString &no_acolhimento) const;
    // The key under which the establishment was loaded, while a save moves
    // it to a new one (empty otherwise).
    QString FUnidadeIdAnterior;

    // ==== Item lists and the lookup dispatcher (uModBasicoListas.cpp) ====
    // The trees of the lists are item trees of the shell (TArvoreItens,
    // uArvoreItens.h); PreparaListas gives each its record type. The
    // include and alter flows every list shares are in uModBasicoListas.h.
    void PreparaListas();
    // Alter code := Funcao (0 leaves the alter mode): blink timer, the five
    // code-dependent Alterar buttons, the trees and the lists' Incluir and
    // Excluir seleção buttons.
    void DefineModoAlteracao(int Funcao);
    // Ends the alter mode, empties the pending codes and clears the entry
    // controls of every list but the residence module's.
    void LimpaCamposItens();
    // The referenced services' municipality entries back on their default
    // code "999999".
    void IniciaMunicipiosSrvRef();
    // The same for the therapeutic-residence and residence-professional
    // entries.
    void LimpaCamposResidencia();
    // Runs the lookup dialog with the button's Tag and fills the entry
    // controls from the chosen row.
    void PesquisaPorTag(QAbstractButton *Sender);
    // The changed mark of a list: set by include, alter and delete.
    void MarcaListaAlterada(const QTreeView *arvore) { FListaAlterada.insert(arvore, true); }
    bool ListaAlterada(const QTreeView *arvore) const { return FListaAlterada.value(arvore, false); }
    // "ATENÇÃO : " + line break + texto, as a warning box.
    void Atencao(const QString &texto);
    // The caption of the responsible person's box ("Gerente / Administrador"
    // or "Diretor Clínico").
    QString TituloResponsavel() const;
    // Codes chosen through a lookup and not shown as such, held until the
    // item is included (LimpaCamposItens and LimpaCamposResidencia empty
    // them). The provider (FVolkPrestador), the clinical director
    // (FCpfDiretorClinico, FRegDiretorClinico), village and polo
    // (FCodAldeia, FCodPoloBase) are held in the form-state block.
    QString FCodServico, FCodClassificacao, FCodLeito, FCodEquip, FVolkCoop, FCboCoop;
    QString FCodRegra, FCodGestaoMetas, FCodHabilitacao, FCodIncentivo, FCodAdesao;
    // The professional of the residence entry (therapeutic residence and
    // shelter-unit coordinator), of the residence-professional entry, of
    // the psychosocial and residential coordinators and of the CAPS
    // reference: prof_id, CBO, tp_wux_nao_wux, ind_vinc.
    QString FProfIdResid, FCboResid, FTpWuxResid, FIndVincResid;
    QString FProfIdProfResTerap, FCboProfResTerap, FTpWuxProfResTerap, FIndVincProfResTerap;
    QString FProfIdAtenPsico, FCboAtenPsico, FTpWuxAtenPsico, FIndVincAtenPsico;
    QString FProfIdRegimeResid, FCboRegimeResid, FTpWuxRegimeResid, FIndVincRegimeResid;
    QString FProfIdCapsRef, FCboCapsRef, FTpWuxCapsRef, FIndVincCapsRef;
    // The base of the regulation centre chosen for a mobile unit.
    QString FUnidadeIdCentral, FVolkCentral, FSeqBaseCentral, FMunBaseCentral;

    // ==== Pre-save validation (uModBasicoValidacao.cpp) ====
    // Checks every page before a save: shows the first failure of each
    // check group, brings its page forward and focuses its control; False
    // when nothing may be saved. Leaves behind the postal code as digits,
    // the CEP's municipality and the legal nature the save reads.
    bool ValidaRegistro() override;
    // The identity checks of the establishment's CPF/CNPJ and the
    // maintainer's CNPJ: False at the first failure, after its box.
    bool ValidaCpfCnpj();
    // Queries over the item lists that the checks use (uModBasicoVerificacoes.cpp).
    // A shelter unit marked regional ("S") without a regional unit of its
    // name; one marked "N" with one. Both false on an empty shelter list.
    bool UnidAcolRegionalSemUnidade() const;
    bool UnidAcolNaoRegionalComUnidade() const;
    // A node of vstSrvEsp with both the service and the classification.
    bool ExisteServicoClassificacao(const QString &codservico, const QString &cod_class) const;
    // A node of vstHabilitacoes with that accreditation code.
    bool ExisteHabilitacao(const QString &codigo) const;
    // A mobile unit of vstSamu without deactivation date holding a vessel
    // identifier, or an aircraft prefix.
    bool ExisteEmbarcacaoAtiva() const;
    bool ExisteAeronaveAtiva() const;
    // Complementary addresses: a service of vstSrvEsp refers to the address
    // of that code; the address of that code is deactivated; an active
    // address without any service.
    bool EnderecoCompTemServicos(const QString &codigo) const;
    bool EnderecoCompDesativado(const QString &codigo) const;
    bool ExisteEnderecoAtivoSemServico() const;
    // No current "7001" goal, or the teaching activity is "05".
    bool MetaEnsinoCompativel() const;
    // The psychosocial and residential blocks: their own checks (a box and
    // False at the first failure) and their emptying (regional list too).
    bool ValidaAtencaoPsicossocial();
    bool ValidaRegimeResidencial();
    void LimpaAtencaoPsicossocial();
    void LimpaRegimeResidencial();

    // ==== Consistency, warning and print commands (uModBasicoComandos.cpp) ====
    void LigaEventosComandos();
    // Consistência and Advertência: save the establishment when it is being
    // edited and run the library's individual consistency (with the status
    // it comes back with) or warnings run on it, under the lock of 3003000.
    void toolBtnAux2Click();
    void toolBtnAux3Click();
    // The frame both commands share: the gates, the lock, the save, the
    // run and the end step.
    void ExecutaComandoBiblioteca(bool Consistencia);
    // Imprimir: previews the sheet of the module page in front.
    void suiBtnVisRlClick();
    void ImprimeModuloAtivo();
    // The commands that work on the establishment shown (Imprimir,
    // Profissionais, Consistência, Advertência, Equipes, Localização) are
    // enabled only while the form holds one.
    void AtualizaBotoesEstabelecimento();

    // ==== Field exit and change handlers, opening hours and document fields
    // (uModBasicoCampos.cpp, uModBasicoHorario.cpp) ====
    void LigaEventosCampos();
    // Exit, change and click handlers of the fields (the edits that share
    // one handler are listed where it is connected).
    void edtCapResMascExit();
    void edtCapResFemExit();
    void edtNmRefResTerExit();
    void edtTelefoneResTerExit();
    // Fills the municipality's name and state beside the code edit left.
    void edtCdMunExit(QLineEdit *Sender);
    void edtAgenciaExit();
    void btnExcluiResTerapExit();
    void cmbInstFisicaExit();
    void cmbTpUnidadeExit();
    void cmbEsferaAdmExit();
    void edtCdMunChange();
    void edtVolkPrestChange();
    void rdgFL_ConexaoInternetClick();
    void chkGrpTpProprioTercClick();
    // Refuses while a residence has no carer; otherwise the base editor's
    // validation, question and save.
    void suiBtnGravarClick() override;
    // edtTotalCapac := male plus female capacity of the residence entry.
    void CalculaTotalCapacidade();
    // The reference name last left in edtNmRefResTer: the residence entry
    // renames the residence being altered with it.
    QString FNmReferenciaNova;
    // Opening hours (vstHorarioFuncionamento).
    void btnIncluiHorarioFuncionamentoClick();
    void btnAlteraHorarioFuncionamentoClick();
    void btnExcluiHorarioFuncionamentoClick();
    bool IncluiHorarioFuncionamento(bool Altera);
    bool ItemUnicoHorarioFuncionamento(const THorarioFuncionamento &Info, bool Altera) const;
    void AdicionaNoHorarioFuncionamento(const THorarioFuncionamento &Info, bool Altera);
    void ckbTP_Estab_Sempre_AbertoClick();
    // The CPF/CNPJ and the maintainer's CNPJ are typed as digits and shown
    // with their mask once left.
    void edtCpfCnpjEnter();
    void edtCnpjMantEnter();
    void edtCpfCnpjExit();
    void edtCnpjMantExit();
    void btnLimpar_rdgTPLicencaSaniClick();
    void btnLimpar_rdgEsferaAdmClick();
    // A node of vstEnderecoComplementar has that identificacao.
    bool ExisteIdentificacaoEndComp(const QString &identificacao) const;
    // The base close step, then back to the current data (a history
    // consultation ends).
    void FormClose() override;

    // ==== Levels of care, goals, sub-type, incentives, complementary
    // addresses (uModBasicoAtendimento.cpp, uModBasicoMetas.cpp,
    // uModBasicoEnderecos.cpp) ====
    void LigaEventosAtendimento();
    // Levels of care and the services provided.
    TRadioGroup *rdgTpNivelAtencao = nullptr, *rdgGestaoNivelAtencao = nullptr;
    QComboBox *cmbAtividadeNivelAtencao = nullptr;
    // The programmes of the chosen type: tp_prog (1 character), cod_prog (2)
    // and the description run together, in the combo's order.
    QStringList FListaProgramas;
    void CarregaAtividadesNivelAtencao(bool Recarrega);
    void IncluiNivelAtencao(bool Altera);
    bool ItemUnicoNivelAtencao(const TGestao &Registro, bool Altera);
    void AdicionaNoNivelAtencao(const TGestao &Registro, bool Altera);
    void IncluiAtendPrest(bool Altera);
    bool ItemUnicoAtendPrest(const TAtendimentoPrestado &Registro, bool Altera);
    void AdicionaNoAtendPrest(const TAtendimentoPrestado &Registro, bool Altera);
    void btnIncluiNivAtClick();
    void btnAlteraNivAtClick();
    void btnExcluiNivAtClick();
    void rdgTpNivelAtencaoClick();
    void btnIncluiAtPrestClick();
    void btnAlteraAtPrestClick();
    void btnExcluiAtPrestClick();
    // Management goals, non-network incentives, the unit sub-type.
    QLineEdit *EdtCmptFinalGestaoMetas = nullptr, *edtCmptFinIncentivos = nullptr;
    void IncluiGestaoMetas(bool Altera);
    bool ItemUnicoGestaoMetas(const TGestaoMetas &Registro, bool Altera);
    void AdicionaNoGestaoMetas(const TGestaoMetas &Registro, bool Altera);
    void IncluiIncentivo(bool Altera);
    bool ItemUnicoIncentivo(const TIncentivos &Registro, bool Altera);
    void AdicionaNoIncentivo(const TIncentivos &Registro, bool Altera);
    void IncluiSubTipo(bool Altera);
    bool ItemUnicoSubTipo(const TSubTipoUnidade &Registro, bool Altera);
    void AdicionaNoSubTipo(const TSubTipoUnidade &Registro, bool Altera);
    void btnIncluiGestaoMetasClick();
    void btnAlteraGestaoMetasClick();
    void btnExcluiGestaoMetasClick();
    void btnIncluiIncentivosClick();
    void btnAlteraIncentivosClick();
    void btnExcluiIncentivosClick();
    void cmbTpUnidadeChange();
    void cmbSubTipoUnidadeChange();
    // Complementary addresses and the services tied to them.
    QWidget *pnlEndCompl_Dados = nullptr, *pnlEndCompl_Datas = nullptr;
    QGroupBox *gpbDtDesat_EndComp = nullptr;
    QLineEdit *edtLogradouro_EndComp = nullptr, *edtNumero_EndComp = nullptr, *edtComplemento_EndComp = nullptr;
    QLineEdit *edtBairro_EndComp = nullptr, *edtDDDTel_EndComp = nullptr, *edtNu_Telefone_EndComp = nullptr;
    QLineEdit *edtDDDFax_EndComp = nullptr, *edtNu_Fax_EndComp = nullptr, *edtemail_EndComp = nullptr;
    QLineEdit *edtDtAtivacao_EndComp = nullptr, *edtDtDesativacao_EndComp = nullptr;
    QPushButton *btnReativarEndereco = nullptr;
    // The code of the address being altered; set while one is reactivated.
    QString FCodEndComp;
    bool FReativandoEndComp = false;
    bool IncluiEnderecoComp(bool Altera);
    bool ExisteCodEndComp(const QString &Codigo) const;
    bool ItemUnicoEndComp(const TEnderecoComplementar &Registro, bool Altera);
    void AdicionaNoEndComp(const TEnderecoComplementar &Registro, bool Altera);
    void LimpaCamposEndComp();
    void MontaServicosEnderecoComp();
    void AdicionaNoEndCompXServico(const TSrvEspecializado &Registro);
    void btnIncluiEndCompClick();
    void btnAlteraEndCompClick();
    void btnReativarEnderecoClick();

    // ==== Installations, services, committees, equipment, waste, beds,
    // cooperatives, referenced services, contractual rules, accreditations
    // (uModBasicoInstalacoes.cpp, uModBasicoEquipamentos.cpp,
    // uModBasicoReferenciados.cpp, uModBasicoRegras.cpp) ====
    void LigaEventosInstalacoes();
    // Physical installations, support and specialised services, committees.
    bool IncluiInstFis(bool Altera);
    bool ItemUnicoInstFis(const TInstFisAssist &Registro, bool Altera);
    bool AdicionaNoInstFis(const TInstFisAssist &Registro, bool Altera);
    bool IncluiSrvApoio(bool Altera);
    bool ItemUnicoSrvApoio(const TSrvApoio &Registro, bool Altera);
    bool AdicionaNoSrvApoio(const TSrvApoio &Registro, bool Altera);
    bool IncluiSrvEsp(bool Altera);
    bool ItemUnicoSrvEsp(const TSrvEspecializado &Registro, bool Altera);
    bool AdicionaNoSrvEsp(const TSrvEspecializado &Registro, bool Altera);
    bool IncluiComissao(bool Altera);
    bool ItemUnicoComissao(const TComissao &Registro, bool Altera);
    bool AdicionaNoComissao(const TComissao &Registro, bool Altera);
    void btnIncluiInstFisClick();
    void btnAlteraInstFisClick();
    void btnExcluiInstFisClick();
    void btnIncluiSrvApoioClick();
    void btnAlteraSrvApoioClick();
    void btnExcluiSrvApoioClick();
    void btnIncluiSrvEspClick();
    void btnAlteraSrvEspClick();
    void btnExcluiSrvEspClick();
    void btnIncluiComissaoClick();
    void btnAlteraComissaoClick();
    void btnExcluiComissaoClick();
    void cmbSubTpInstFisChange();
    void cmbSubTpInstFisClick();
    // Equipment, waste, beds, cooperatives.
    bool IncluiEquip(bool Altera);
    bool ItemUnicoEquip(const TEquipamento &Registro, bool Altera);
    bool AdicionaNoEquip(const TEquipamento &Registro, bool Altera);
    bool IncluiRejeito(bool Altera);
    bool ItemUnicoRejeito(const TRejeito &Registro, bool Altera);
    bool AdicionaNoRejeito(const TRejeito &Registro, bool Altera);
    bool IncluiLeito(bool Altera);
    bool ItemUnicoLeito(const TLeito &Registro, bool Altera);
    bool AdicionaNoLeito(const TLeito &Registro, bool Altera);
    bool IncluiCoop(bool Altera);
    bool ItemUnicoCoop(const TCooperativa &Registro, bool Altera);
    bool AdicionaNoCoop(const TCooperativa &Registro, bool Altera);
    void btnIncluiEquipClick();
    void btnAlteraEquipClick();
    void btnExcluiEquipClick();
    void btnIncluiRejeitoClick();
    void btnAlteraRejClick();
    void btnExcluiRejeitoClick();
    void btnIncluiLeitoClick();
    void btnAlteraLeitosClick();
    void btnExcluiLeitoClick();
    void btnIncluiCoopClick();
    void btnAlteraCoopClick();
    void btnExcluiCoopClick();
    void cmbTpEquipChange();
    void cmbTpLeitosChange();
    // Referenced services: one include for the three lists, chosen by the
    // lookup code (the Tag of the list's Incluir button).
    bool IncluiSrvRef(int Codigo, bool Altera);
    bool ItemUnicoSrvRef(QTreeView *Arvore, const TSrvReferenciado &Registro, bool Altera);
    bool AdicionaNoSrvRef(QTreeView *Arvore, const TSrvReferenciado &Registro, bool Altera);
    void btnIncluiSrvRefHemoClick(QAbstractButton *Sender);
    void btnAlteraSrvRefHemoClick();
    void btnAlteraSrvRefQuiClick();
    void btnAlteraSrvRefDialiseClick();
    void btnExcluiSrvRefHemoClick();
    void btnExcluiSrvRefQuiClick();
    void btnExcluiSrvRefDialiseClick();
    // Contractual rules and accreditations (federal items only shown).
    bool IncluiRegraContratual(bool Altera);
    bool ItemUnicoRegraContratual(const TRegraContratual &Registro, bool Altera);
    bool AdicionaNoRegraContratual(const TRegraContratual &Registro, bool Altera);
    bool IncluiHabilitacao(bool Altera);
    bool ItemUnicoHabilitacao(const THabilitacao &Registro, bool Altera);
    bool AdicionaNoHabilitacao(const THabilitacao &Registro, bool Altera);
    void btnIncluiRegraContratualClick();
    void btnAlteraRegraContratualClick();
    void btnExcluiRegraContratualClick();
    void btnIncluiHabilitacaoClick();
    void btnAlteraHabilitacaoClick();
    void btnExcluiHabilitacaoClick();
    // The checking rule of the two trees: False (the box keeps its state)
    // for a federal item.
    bool vstRegrasContratuaisChecking(const TRegraContratual &Registro) const;
    bool vstHabilitacoesChecking(const THabilitacao &Registro) const;

    // ==== Therapeutic residences, contracts and adhesions, partners and
    // telehealth, decentralised bases and mobile units
    // (uModBasicoResidencias.cpp, uModBasicoContratos.cpp,
    // uModBasicoParceiros.cpp, uModBasicoSamu.cpp) ====
    void LigaEventosResidencias();
    // The text of the first failed check of a pair of competences
    // (MM/YYYY; "99/9999" is an open final competence), empty when both
    // are right.
    QString ValidaCompetencias(const QString &inicial, const QString &final_) const;

    // Entry controls of these lists that the page builders do not lay out
    // themselves: each builder calls its routine beside the list.
    void MontaEntradaResidencia(TMontadorPagina &m);
    void MontaEntradaContrato(TMontadorPagina &m);
    void MontaEntradaAdesao(TMontadorPagina &m);
    void MontaEntradaPontoTelessaude(TMontadorPagina &m);
    void MontaEntradaOrgParceira(TMontadorPagina &m);
    void MontaEntradaBaseDescentralizada(TMontadorPagina &m);
    void MontaEntradaSamu(TMontadorPagina &m);
    // The record types and column texts of these lists' trees.
    void PreparaListasResidencias();
    // Res.Terapêutica
    TRadioGroup *rdgTp_Srt = nullptr;
    QLineEdit *edtTotalCapac = nullptr;
    QGroupBox *suigbDtDesat = nullptr;
    // Convênio/Contrato/TCEP and Adesão a Prog/Proj Saúde
    TRadioGroup *rdgTipo_Contrato = nullptr, *rdgGestao_Contrato = nullptr;
    QLineEdit *edtNm_Referencia = nullptr, *edtVigencia_Inicial = nullptr, *edtVigencia_Final = nullptr;
    QLineEdit *edtCmptFinAdesao = nullptr;
    // Vinc. Pontos Telessaúde
    QLineEdit *edtVOLK_PontoTelessaude = nullptr, *edtNomeFanta_PontoTelessaude = nullptr;
    QLineEdit *edtCodMun_PontoTelessaude = nullptr, *edtNomeMun_PontoTelessaude = nullptr;
    QLineEdit *edtUF_PontoTelessaude = nullptr;
    QPushButton *btnPesqPontoTelessaude = nullptr;
    // Organizações Parceiras
    QLineEdit *edtNome_OrgParc = nullptr, *edtVOLK_OrgParc = nullptr, *edtLogradouro_OrgParc = nullptr;
    QLineEdit *edtNumero_OrgParc = nullptr, *edtComplemento_OrgParc = nullptr, *edtBairro_OrgParc = nullptr;
    QLineEdit *edtDDDTel_OrgParc = nullptr, *edtTelefone_OrgParc = nullptr, *edtDDDFax_OrgParc = nullptr;
    QLineEdit *edtFax_OrgParc = nullptr, *edtEmail_OrgParc = nullptr, *edtNo_URL_OrgParc = nullptr;
    // Bases descentralizadas
    QLineEdit *EdtNome_CentralReg = nullptr, *EdtLogradouro_CentralReg = nullptr, *EdtNumero_CentralReg = nullptr;
    QLineEdit *EdtComplemento_CentralReg = nullptr, *EdtBairro_CentralReg = nullptr;
    QLineEdit *edtDDDTel_CentralReg = nullptr, *edtTelefone_CentralReg = nullptr, *edtDDDFax_CentralReg = nullptr;
    QLineEdit *edtFax_CentralReg = nullptr, *edtEmail_CentralReg = nullptr, *edtNo_Url_CentralReg = nullptr;
    QLineEdit *EdtAtivacao_CentralReg = nullptr, *EdtDesativacao_CentralReg = nullptr;
    // SAMU 192
    QLineEdit *edtPlacaSamu = nullptr, *edtChassiSamu = nullptr, *edtCo_Prefixo_Aeronave = nullptr;
    QLineEdit *EdtAtivacao_Samu = nullptr, *EdtDesativacao_Samu = nullptr;
    QComboBox *cmbCd_Desativacao_Samu = nullptr;

    // Therapeutic residences (include routines give True when the item went in).
    bool IncluiResTerap(bool Altera);
    bool ItemUnicoResTerap(const TResidenciaTerapeutica &registro, bool Altera) const;
    bool AdicionaNoResTerap(const TResidenciaTerapeutica &registro, bool Altera);
    // A residence of vstResidenciaTerapeutica has that sq_residencia.
    bool ExisteSequenciaResidencia(int sequencia) const;
    // cmbResTerap rebuilt and the professionals of the old name moved to the new one.
    void RenomeiaResidencia(const QString &antigo, const QString &novo);
    void btnIncluiResTerapClick();
    void btnAlteraResTerapClick();
    void btnExcluiResTerapClick();
    void rdgSt_Parceria_OngExit();
    void btnPesqOng_ResTerExit();
    // Residence professionals.
    bool IncluiProfResTerap();
    bool ItemUnicoProfResTerap(const TProfResTerap &registro);
    bool AdicionaNoProfResTerap(const TProfResTerap &registro, bool Altera);
    void btnIncluiProfResTerapClick();
    void btnAlteraProfResTerapClick() {}
    void btnExcluiProfResTerapClick();
    // The sq_residencia of the residence being altered and its reference
    // name before the alteration; the professional the last residence
    // professional's uniqueness check read.
    QString FSqResidencia, FNomeResidenciaAntigo;
    TProfissional FProfissionalResTerap;

    // Contracts and adhesions.
    bool IncluiContrato(bool Altera);
    bool ItemUnicoContrato(const TContrato &registro, bool Altera) const;
    bool AdicionaNoContrato(const TContrato &registro, bool Altera);
    bool ExisteSeqContrato(int sequencia) const;
    void LimpaCamposContrato();
    void btnIncluiContratoClick();
    void btnAlteraContratoClick();
    void btnExcluiContratoClick();
    bool IncluiAdesao(bool Altera);
    bool ItemUnicoAdesao(const TAdesao &registro, bool Altera) const;
    bool AdicionaNoAdesao(const TAdesao &registro, bool Altera);
    void btnIncluiAdesaoClick();
    void btnAlteraAdesaoClick();
    void btnExcluiAdesaoClick();
    // The pending sequence of the contract being altered.
    QString FSeqContrato;

    // Partner organisations and telehealth points.
    bool IncluiOrgParceira(bool Altera);
    bool ItemUnicoOrgParceira(const TOrganizacaoParceira &registro, bool Altera) const;
    bool AdicionaNoOrgParceira(const TOrganizacaoParceira &registro, bool Altera);
    bool ExisteSeqOrgParceira(int sequencia) const;
    void LimpaCamposOrgParceira();
    void btnIncluiOrgParceiraClick();
    void btnAlteraOrgParceiraClick();
    void btnExcluiOrgParceiraClick();
    void edtVOLK_OrgParcExit();
    bool IncluiPontoTelessaude();
    bool ItemUnicoPontoTelessaude(const TPontoTelessaude &registro) const;
    bool AdicionaNoPontoTelessaude(const TPontoTelessaude &registro, bool Altera);
    void btnIncluiPontoTelessaudeClick();
    void btnExcluiPontoTelessaudeClick();
    void btnPesqPontoTelessaudeClick();
    // The pending sequence of the partner organisation being altered.
    QString FSeqOrgParceira;

    // Decentralised bases and mobile units.
    bool IncluiBaseDescentralizada(bool Altera);
    bool ItemUnicoBaseDescentralizada(const TCentralRegulacao &registro, bool Altera) const;
    bool AdicionaNoBaseDescentralizada(const TCentralRegulacao &registro, bool Altera);
    bool ExisteSeqBaseDescentralizada(int sequencia) const;
    void LimpaCamposBaseDescentralizada();
    void btnIncluiCentralRegClick();
    void btnAlteraCentralRegClick();
    void btnExcluiCentralRegClick();
    bool IncluiSamu(bool Altera);
    // The item number is the vehicles' key (CheckNoSamu: True when free).
    bool CheckNoSamu(const TSamu &registro, bool Altera) const;
    bool AdicionaNoSamu(const TSamu &registro, bool Altera);
    void LimpaCamposSamu();
    void btnIncluiSamuClick();
    void btnAlteraSamuClick();
    void btnExcluiSamuClick();
    // Queries over vstSamu: an active vehicle; one activated on that date
    // (exactly the text), leaving out the vehicle of item number `exceto`.
    bool ExisteSamuAtivo() const;
    bool ExisteSamuNaData(const QString &data, const QString &exceto = QString()) const;
    // The pending sequence of the base and the item number of the vehicle
    // being altered.
    QString FSeqBase, FSequenciaSamu;
    // The motive of a vehicle's deactivation ("0" to "3") as the list shows it.
    static QString MotivoDesativacaoSamu(const QString &codigo);

    // ==== Shelter units, psychosocial care, evaluations, contract managers
    // (uModBasicoAcolhimento.cpp, uModBasicoPsicossocial.cpp,
    // uModBasicoAvaliacoes.cpp) ====
    void LigaEventosAcolhimento();
    // Shelter units (vstUnidadeAcolhimento) and their regional units
    // (vstUnidRegional_Unid_Acol); the include routines give their own
    // warnings and return True when the item went into the list.
    bool AdicionaNoUnidadeAcolhimento(const TUnidadeAcolhimento &registro, bool Altera);
    bool IncluiUnidadeAcolhimento(bool Altera);
    bool ItemUnicoUnidadeAcolhimento(const TUnidadeAcolhimento &registro, bool Altera) const;
    bool AdicionaNoUnidRegionalUnidAcol(const TUnidRegional_Unid_Acol &registro, bool Altera);
    bool IncluiUnidRegionalUnidAcol();
    bool ItemUnicoUnidRegionalUnidAcol(const TUnidRegional_Unid_Acol &registro) const;
    bool ExisteSeqUnidadeAcolhimento(const QString &sequencia) const;
    void LimpaCamposUnidadeAcolhimento();
    void RenomeiaUnidadeAcolhimento();
    void btnIncluiUnidadeAcolhimentoClick();
    void btnAlteraUnidadeAcolhimentoClick();
    void btnExcluiUnidadeAcolhimentoClick();
    void btnIncluiUnidRegional_Unid_AcolClick();
    void btnExcluiUnidRegional_Unid_AcolClick();
    void edtNo_acolhimento_Unid_AcolExit();
    void rdgSt_parceria_ong_Unid_AcolExit();
    void btnPesqProfCoordUnid_AcolExit();
    // The item being altered: its sequence, and its name as it was and as
    // the name edit now holds it.
    QString FSeqUnidadeAcolhimento, FNomeUnidadeAcolhimentoAnterior, FNomeUnidadeAcolhimentoAtual;
    // Regional units of the psychosocial and residential modules
    // (uModBasicoPsicossocial.cpp).
    bool AdicionaNoUnidRegionalAtenPsico(const TUnidRegional_Aten_Psico &registro, bool Altera);
    bool IncluiUnidRegionalAtenPsico();
    bool ItemUnicoUnidRegionalAtenPsico(const TUnidRegional_Aten_Psico &registro) const;
    bool AdicionaNoUnidRegionalRegimeResid(const TUnidRegional_RegimeResid &registro, bool Altera);
    bool IncluiUnidRegionalRegimeResid();
    bool ItemUnicoUnidRegionalRegimeResid(const TUnidRegional_RegimeResid &registro) const;
    void btnIncluiUnidRegional_Aten_PsicoClick();
    void btnExcluiUnidRegional_Aten_PsicoClick();
    void btnIncluiUnidRegional_RegimeResidClick();
    void btnExcluiUnidRegional_RegimeResidClick();
    void rdgSt_parceria_ong_Aten_PsicoExit();
    // "Limpar Tipo de Residência Terapêutica" beside rdgTp_Srt, which the
    // residence entry's clearing leaves as it is.
    QPushButton *btnLimpar_Tp_Srt = nullptr;
    void btnLimpar_Tp_SrtClick();
    // The changed marks of the two blocks (lprax084, lprax086).
    bool FAtencaoPsicossocialAlterada = false, FRegimeResidencialAlterado = false;
    // Evaluations, contract managers and network incentives
    // (uModBasicoAvaliacoes.cpp).
    bool AdicionaNoAvaliacao(const TAvaliacao &registro, bool Altera);
    bool IncluiAvaliacao(bool Altera);
    bool ItemUnicoAvaliacao(const TAvaliacao &registro, bool Altera) const;
    bool AdicionaNoGerenteAdmContrato(const THistoricoContratos &registro);
    bool AdicionaNoIncentivoRede(const TIncentivos &registro, bool Altera);
    void CarregaClassificacoesAvaliacao();
    void cmbCo_AvaliacaoChange();
    void btnIncluiAvaliacaoClick();
    void btnAlteraAvaliacaoClick();
    void btnExcluiAvaliacaoClick();
    // The type code of the evaluation whose classifications are offered.
    QString FCodTipoAvaliacao;

    // ==== Map and coordinates (uModBasicoLocalizacao.cpp) ====
    void LigaEventosLocalizacao();
    // "Localização": the location dialog of an establishment already saved.
    void toolBtnAux5Click();
    // The position the location dialog confirmed: the question, the write
    // of the four coordinate columns, the upload to the central service
    // when the establishment has a registry number, the box that tells
    // which bases took it, and the record.
    void GravaLocalizacao(const QString &latitude, const QString &longitude);

protected:
    bool FormKeyDown(QKeyEvent *tecla) override;
    bool eventFilter(QObject *obj, QEvent *e) override;

public:
    // ==== Form state ====
    // The establishment shown (the load fills it, the save writes it).
    TEstabelecimento FEstabelecimento;
    // True while a version of the history base is shown.
    bool FHistorico = false;
    // The last read for Alterar or Excluir found the establishment held in
    // use by another user or station.
    bool FEmUsoPorOutro = false;
    // "  -  Competência: MM/YYYY" during a history consultation, else empty.
    QString FSufixoCompetencia;
    // 0 when no list entry is being altered, else the list's function code.
    int FCodigoAlteracao = 0;
    // Set by the consistency and warning commands around their save.
    bool FExecutandoComando = false;
    // Current type and subtype codes of the establishment.
    QString FTipoUnidade, FSubTipoUnidade;
    // Key, registry number and municipality as loaded (a changed key is
    // detected against them).
    QString FUnidadeIdCarregada, FVolkCarregado, FMunicipioCarregado;
    // The clinical director's CPF and council registration.
    QString FCpfDiretorClinico, FRegDiretorClinico;
    // Indigenous village and polo base codes.
    QString FCodAldeia, FCodPoloBase;
    // Provider registry number of the specialised-service entry.
    QString FVolkPrestador;
    // The user who opened the editor (taken when it is shown).
    QString FUsuario;
    // cd_comp_inicial of the establishment (for a new one the current
    // competence).
    QString FCompetenciaInicial;
    // Legal-nature code and the CEP's municipality worked out before a save.
    QString FNaturezaJuridica, FMunicipioCep;
    // Removed list entries to be journalled by the next save.
    QList<TInfoExclusao> FListaExclusao;
    // One changed mark per item list, by the list's tree.
    QHash<const QTreeView *, bool> FListaAlterada;
    // Every tree of the item lists, in the order LimpaListas empties them.
    QList<QTreeView *> FArvores;
    // The Alterar buttons that blink during an alteration (the always-on 23).
    QList<QPushButton *> FBotoesAlterar;
    // The controls whose exit refreshes the provider name.
    QList<QWidget *> FControlesSaidaPrestador;

private:
    // Builders of the pages (one per page group file).
    void MontaPaginas();
    void MontaPaginasBasico();
    void MontaPaginasConjunto();
    void MontaPaginasResidencia();
    void LigaEventos();
    QHash<const QComboBox *, QStringList> FCodigosCombo;
};

extern TfrmModBasico *frmModBasico;
