// The professional editor: its creation, the base editor's steps, the
// toolbar, the CPF exit, the searches and the small field handlers.
#include "uFrmCadProf.h"

#include "cns.h"

#include "uArvoreItens.h"
#include "uComponentes.h"
#include "uDlgPadrao.h"
#include "uDlgSelVar.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uFabricaJanelas.h"
#include "uFormularios.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <exception>

namespace {

constexpr int kTagCadProf = 1002000;
const QString kAtencao = QStringLiteral("ATENÇÃO : \r");
const QString kSemTraco = QStringLiteral("---");

// The lookup codes of the five search buttons.
constexpr int kConsultaEstab = 1001000;
constexpr int kConsultaCbo = 1001150;
// Shared by the searches for municipality of birth and of residence, which is why five buttons
// need only four codes.
constexpr int kConsultaMunicipio = 1001110;
constexpr int kConsultaAgencia = 1001390;

} // namespace

TfrmCadProf::TfrmCadProf(QWidget *parent) : TfrmPadrao(parent)
{
    setObjectName(QStringLiteral("frmCadProf"));
    // A failure while the window is made (a code list that cannot be read)
    // is not swallowed: a window that looks ready and saves nothing would
    // follow. It leaves the constructor, and whoever makes the window
    // reports it and shows none.
    FormCreate();
}

TfrmCadProf::~TfrmCadProf()
{
    FListaExclusao.clear();
    FGestoresVincPubl.clear();
}

// The order matters: the pages must exist before their buttons and combos are used, and the combos
// are filled before LigaEventos so that filling them runs none of this editor's handlers. The
// starting values come last.
void TfrmCadProf::FormCreate()
{
    setWindowTitle(QStringLiteral("ZARVO - Cadastro de Profissionais - versão 3.1.70"));
    DefineTag(kTagCadProf);

    auto *layout = new QVBoxLayout(paCliente);
    layout->setContentsMargins(4, 4, 4, 4);
    lblInfo = new QLabel(paCliente);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    layout->addWidget(lblInfo);
    pgCtrlProf = new QTabWidget(paCliente);
    pgCtrlProf->setObjectName(QStringLiteral("pgCtrlProf"));
    tsIdentificacao = new QWidget(pgCtrlProf);
    tsIdentificacao->setObjectName(QStringLiteral("tsIdentificacao"));
    tsComplementar = new QWidget(pgCtrlProf);
    tsComplementar->setObjectName(QStringLiteral("tsComplementar"));
    pgCtrlProf->addTab(tsIdentificacao, QStringLiteral("Identificação do Profissional"));
    pgCtrlProf->addTab(tsComplementar, QStringLiteral("Identificação Complementar"));
    layout->addWidget(pgCtrlProf, 1);
    MontaPaginaIdentificacao();
    MontaPaginaComplementar();

    toolBtnAux1->setText(QStringLiteral("Consistência"));
    toolBtnAux4->setText(QStringLiteral("Advertência"));

    // btnPesqVolkClick serves all five buttons and reads the lookup code from this property.
    btnPesqVolk->setProperty("Tag", kConsultaEstab);
    btnPesqCbo->setProperty("Tag", kConsultaCbo);
    btnPesqMunNasc->setProperty("Tag", kConsultaMunicipio);
    btnPesqMunRes->setProperty("Tag", kConsultaMunicipio);
    btnPesqAgencia->setProperty("Tag", kConsultaAgencia);

    tmrAlteraVinculo = new QTimer(this);
    tmrAlteraVinculo->setObjectName(QStringLiteral("tmrAlteraVinculo"));
    // Only prepared here, not started; its handler in LigaEventos blinks the text of the
    // alteration button.
    tmrAlteraVinculo->setInterval(500);

    CarregaCombos();
    LigaEventos();
    paInfoConsist->setVisible(true);
    FListaExclusao.clear();
    FGestoresVincPubl.clear();
    // A successful save of an alteration keeps the record on screen.
    DefineFinalizaAposGravar(false);
    lblEsferaAdm->clear();
    FChaveCpf.clear();
    for (QLabel *l : {lblPrograma, lblDtAdesao, lblMunAtuacao, lblPerfil})
        l->setText(kSemTraco);
    rdgVinculoWux->DefineItemIndex(0);
    pgCtrlVinculos->setCurrentIndex(0);
    DefineFoco(edtCpf);
}

// Fills a combo and keeps its codes in FCodigos under the combo's pointer, in item order, for
// CodigoCombo and DefineComboCodigo. The codes in pais are those of the choices above this list;
// they go in through codigos, which comes back holding the codes of the list itself.
void TfrmCadProf::CarregaListaCombo(QComboBox *combo, int lista, const QStringList &pais)
{
    QStringList codigos = pais, nomes;
    combo->clear();
    // Emptied before the read, so a read that throws or cannot run leaves no codes from the
    // previous list behind an empty box.
    FCodigos[combo].clear();
    if (!dmConsultas)
        return;
    {
        // The inner block ends the life of leitura as soon as the list has been read, before the
        // combo is touched.
        const TConsultaRetida leitura(dmMain);
        dmConsultas->CarregaCombo(lista, codigos, nomes);
    }
    FCodigos[combo] = codigos;
    combo->addItems(nomes);
    // Qt selects the first item when items are added to an empty combo; -1 undoes that, so an
    // untouched field is not saved as a choice.
    combo->setCurrentIndex(-1);
    combo->clearEditText();
    // A national list this installation does not hold says so in its box
    // rather than opening empty (a list under a choice is empty until the
    // choice is made).
    combo->setPlaceholderText(nomes.isEmpty() && pais.isEmpty() ? QStringLiteral("Lista não instalada") : QString());
}

// Loads the lists that depend on no other choice. cmbTipoVinculacao and cmbSubTipoVinculacao are
// left out because their content depends on the level above them.
void TfrmCadProf::CarregaCombos()
{
    CarregaListaCombo(cmbTpCertidao, 1002020);
    CarregaListaCombo(cmbEmissorIdentidade, 1002030);
    CarregaListaCombo(cmbRacaCor, 1002050);
    CarregaListaCombo(cmbEtnia, 1003019);
    CarregaListaCombo(cmbPaisOrigem, 1002060);
    CarregaListaCombo(cmbCO_PAIS_RESID, 1002060);
    CarregaListaCombo(cmbEscolaridade, 1002070);
    CarregaListaCombo(cmbTpLogradouro, 1002090);
    CarregaListaCombo(cmbOrgaoEmissReg, 1002040);
    CarregaListaCombo(cmbBancos, 1001380);
    CarregaListaCombo(cmbVinculacao, 1001103);
    CarregaListaCombo(cmbMotivoDeslig, 1001490);
    // The four UF combos show the abbreviations themselves.
    for (QComboBox *c : {cmbUfIdentidade, cmbUfCtps, cmbUF_CARTEIRA_HAB, cmbUFCRM}) {
        // The names are loaded and then replaced by the codes. Text and code become the same at
        // each position, so CodigoCombo returns the very abbreviation on screen.
        CarregaListaCombo(c, 1001113);
        c->clear();
        c->addItems(FCodigos.value(c));
        c->setCurrentIndex(-1);
        c->clearEditText();
    }
}

void TfrmCadProf::LigaEventos()
{
    connect(suiBtnVisRl, &QToolButton::clicked, this, [this] { suiBtnVisRlClick(); });
    connect(toolBtnAux1, &QToolButton::clicked, this, [this] { toolBtnAux1Click(); });
    connect(toolBtnAux4, &QToolButton::clicked, this, [this] { toolBtnAux4Click(); });
    connect(pgCtrlProf, &QTabWidget::currentChanged, this, [this](int p) { pgCtrlProfChange(p); });
    connect(edtCpf, &QLineEdit::editingFinished, this, [this] { edtCpfExit(); });
    // The two municipality codes share one handler; the field passed in tells it which name and UF
    // to fill.
    connect(edtCdMunNasc, &QLineEdit::editingFinished, this, [this] { edtCdMunNascExit(edtCdMunNasc); });
    connect(edtCdMunRes, &QLineEdit::editingFinished, this, [this] { edtCdMunNascExit(edtCdMunRes); });
    connect(edtAgencia, &QLineEdit::editingFinished, this, [this] { edtAgenciaExit(); });
    // currentTextChanged also fires when code changes the combo, so the ethnicity field follows a
    // record being loaded or cleared and not just the user's choice.
    connect(cmbRacaCor, &QComboBox::currentTextChanged, this, [this] { cmbRacaCorChange(); });
    for (QPushButton *b : {btnPesqVolk, btnPesqCbo, btnPesqMunNasc, btnPesqMunRes, btnPesqAgencia})
        connect(b, &QPushButton::clicked, this, [this, b] { btnPesqVolkClick(b); });
    connect(btnObterCNS, &QPushButton::clicked, this, [this] { btnObterCNSClick(); });
    connect(btnCorrigirCNS, &QPushButton::clicked, this, [this] { btnCorrigirCNSClick(); });
    connect(btnIncVinculo, &QPushButton::clicked, this, [this] { btnIncVinculoClick(); });
    connect(btnAltVinculo, &QPushButton::clicked, this, [this] { btnAltVinculoClick(); });
    connect(btnExcVinculo, &QPushButton::clicked, this, [this] { btnExcVinculoClick(); });
    // textActivated fires only on a choice by the user. Code can therefore fill these three levels
    // without setting off the handlers that react to a choice.
    connect(cmbVinculacao, &QComboBox::textActivated, this, [this] { cmbVinculacaoChange(); });
    connect(cmbTipoVinculacao, &QComboBox::textActivated, this, [this] { cmbTipoVinculacaoChange(); });
    connect(cmbSubTipoVinculacao, &QComboBox::textActivated, this, [this] { cmbSubTipoVinculacaoChange(); });
    connect(rdgVinculoWux, &TRadioGroup::Click, this, [this](int) { rdgVinculoWuxClick(); });
    connect(edt_solicita_cnpj, &QLineEdit::editingFinished, this, [this] { edt_solicita_cnpjExit(); });
    connect(btnJustificativa_Portaria134, &QPushButton::clicked, this,
            [this] { btnJustificativa_Portaria134Click(); });
    connect(btnJustificativa_NaoDesligVincProf, &QPushButton::clicked, this,
            [this] { btnJustificativa_NaoDesligVincProfClick(); });
    // Each tick swaps the caption between empty and "Confirmar Alteração", so at 500 ms a full
    // blink takes one second.
    connect(tmrAlteraVinculo, &QTimer::timeout, this, [this] {
        btnAltVinculo->setText(btnAltVinculo->text().isEmpty() ? QStringLiteral("Confirmar Alteração") : QString());
    });
}

// ---- Code combos -------------------------------------------------------------

QString TfrmCadProf::CodigoCombo(const QComboBox *combo) const
{
    // Searches by the text on screen rather than the current index, because text typed into an
    // editable combo need not move the index. With items A and B and codes 1 and 2, the text "B"
    // gives "2", while "b" or a blank gives an empty code. Of two items with equal text, the first
    // wins.
    const int i = combo->findText(combo->currentText(), Qt::MatchExactly);
    const QStringList codigos = FCodigos.value(combo);
    return (i >= 0 && i < codigos.size() && !combo->currentText().isEmpty()) ? codigos.at(i) : QString();
}

bool TfrmCadProf::ItemCombo(const QComboBox *combo) const
{
    // Tells whether the text is one of the items, without looking at the codes, so a half-typed
    // entry does not count as a choice.
    return !combo->currentText().isEmpty() && combo->findText(combo->currentText(), Qt::MatchExactly) >= 0;
}

void TfrmCadProf::DefineComboCodigo(QComboBox *combo, const QString &codigo)
{
    // The reverse of CodigoCombo: a blank code or one not in the list ends as -1, and the box is
    // shown empty instead of keeping the previous choice.
    const int i = codigo.trimmed().isEmpty() ? -1 : FCodigos.value(combo).indexOf(codigo.trimmed());
    combo->setCurrentIndex(i);
    if (i < 0)
        combo->clearEditText();
}

// ---- Panels, show and activation ------------------------------------------

void TfrmCadProf::HabilitaPaineis(bool Valor)
{
    // Qt keeps a field that was disabled on its own disabled when its panel is enabled again, so
    // the fields locked one by one in IncluiRegistro and AlteraRegistro are not freed by this
    // call.
    for (QWidget *p : {pnlIdentificacao, pnlProgramas, pnlVinculos, pnlGrades, pnlDadosPessoais, pnlEndereco,
                       pnlDocumentacao, pnlDadosBancarios})
        p->setEnabled(Valor);
}

void TfrmCadProf::FormShow()
{
    TfrmPadrao::FormShow();
    // Both consistency buttons hang on this one right and stay hidden when dmMain is absent. The
    // panels start locked until an inclusion or alteration unlocks them.
    const bool consistencia = dmMain && dmMain->TemAcesso(1002007);
    toolBtnAux1->setVisible(consistencia);
    toolBtnAux4->setVisible(consistencia);
    pgCtrlProf->setCurrentIndex(0);
    HabilitaPaineis(false);
}

void TfrmCadProf::FormActivate()
{
    TfrmPadrao::FormActivate();
    // The reset happens only with no operation under way, so coming back to the window in the
    // middle of an edit keeps the page and the record information.
    if (OperacaoAtual() == 0) {
        pgCtrlProf->setCurrentIndex(0);
        MostraStatusMov(QStringLiteral("O"), QString());
        lblInfo->clear();
    }
}

void TfrmCadProf::pgCtrlProfChange(int pagina)
{
    DefineFoco(pagina == 1 ? static_cast<QWidget *>(edtNmMae) : edtCpf);
}

// ---- Toolbar -----------------------------------------------------------------

void TfrmCadProf::suiBtnIncClick(QToolButton *Sender)
{
    // 1.
    dtEntradaProf->clear();
    dtDesligamentoProf->clear();
    ckbPreceptor->setChecked(false);
    ckbResidente->setChecked(false);
    // The establishment ids go together with the dates and marks cleared above, so the next
    // operation does not start with the establishment of the last link.
    FUnidadeId.clear();
    FUnidadeIdAnterior.clear();
    // 2.
    const int operacao = TagBotao(Sender);
    // Inclusion, alteration and exclusion each need their own right: operation 2, for example,
    // asks for 1002002. Any other button gives 0 and skips the check. Without dmMain the three are
    // refused.
    const int direito = operacao == 1 ? 1002001 : operacao == 2 ? 1002002 : operacao == 3 ? 1002003 : 0;
    if (direito && !(dmMain && dmMain->TemAcesso(direito))) {
        MensagemPadrao(3, kAtencao + QStringLiteral("Acesso não autorizado."));
        return;
    }
    // 3.
    pgCtrlProf->setCurrentIndex(0);
    // Called only after the right is confirmed, since this is where the base editor starts the
    // operation.
    TfrmPadrao::suiBtnIncClick(Sender);
    // 4.
    if (operacao == 1 && OperacaoAtual() == 1) {
        // OperacaoAtual is asked again because the base step may not have entered the inclusion. A
        // new professional has no CNS to correct yet, so only the button that obtains one is
        // offered.
        btnObterCNS->setVisible(true);
        btnCorrigirCNS->setVisible(false);
        btnJustificativa_Portaria134->setEnabled(false);
        btnJustificativa_NaoDesligVincProf->setEnabled(false);
    }
}

void TfrmCadProf::suiBtnVisRlClick()
{
    // The CPF on screen only decides whether there is something to print; the CPF and name handed
    // over come from the record in FProfissional.
    if (edtCpf->text().trimmed().isEmpty())
        return;
    // The professional's sheet, found by the CPF and headed by the name; the
    // launcher decides the print right.
    ExecutaRotinaFuncao(kTagCadProf, QStringLiteral("ImprimeRlFichaProf"),
                        {QString(), QString(), FProfissional.cpf_prof, QString(), QString(), FProfissional.nome_prof,
                         QStringLiteral("True")});
}

// Looks the CNS up by the typed CPF and leaves the storing to AplicaCns. The flags "S" and "N" go
// into Fst_nmprof_cadwux and Fst_cns_corrigido. If the lookup fails, the screen is left as it was.
void TfrmCadProf::btnObterCNSClick()
{
    if (edtCpf->text().trimmed().isEmpty()) {
        MensagemPadrao(3, QStringLiteral("Primeiro você deve informar o CPF do profissional."));
        DefineFoco(edtCpf);
        return;
    }
    QString cns, nome, erro;
    if (!ObterCnsPorCpf(edtCpf->text().trimmed(), cns, nome, erro)) {
        MensagemPadrao(3, erro);
        return;
    }
    AplicaCns(cns, nome, QStringLiteral("S"), QStringLiteral("N"), btnObterCNS);
}

void TfrmCadProf::btnCorrigirCNSClick()
{
    QString cns, nome, erro;
    // Asks with the padded 16-character key, unlike btnObterCNSClick, which sends the CPF as
    // typed.
    if (!AtualizaCnsWeb(ChaveDoCpf(), cns, nome, erro)) {
        MensagemPadrao(3, erro);
        return;
    }
    // A correction keeps the flag the record already had; only a blank one becomes "N".
    const QString cadwux = Fst_nmprof_cadwux.trimmed().isEmpty() ? QStringLiteral("N") : Fst_nmprof_cadwux;
    AplicaCns(cns, nome, cadwux, QStringLiteral("S"), btnCorrigirCNS);
}

// Puts the CNS and name on screen, locks CPF and name, hides the button used, then stores by one
// of three ways. Outside an alteration the values wait for the normal save. In an alteration with
// a changed CPF the whole record is saved. With the CPF unchanged only the CNS, the name and the
// two flags are written, and if that fails the earlier screen is put back.
void TfrmCadProf::AplicaCns(const QString &cns, const QString &nome, const QString &stCadwux,
                            const QString &stCorrigido, QPushButton *botao)
{
    // What the screen held, for a write that fails.
    const QString cnsAntes = edtCodigoCns->text(), nomeAntes = edtNmProf->text();
    const QString cadwuxAntes = Fst_nmprof_cadwux, corrigidoAntes = Fst_cns_corrigido;
    const bool cpfHabilitado = edtCpf->isEnabled(), nomeHabilitado = edtNmProf->isEnabled();
    const bool botaoVisivel = botao->isVisible();

    edtCodigoCns->setText(cns);
    edtNmProf->setText(nome);
    Fst_nmprof_cadwux = stCadwux;
    Fst_cns_corrigido = stCorrigido;
    edtCpf->setEnabled(false);
    edtNmProf->setEnabled(false);
    botao->setVisible(false);
    if (OperacaoAtual() != 2)
        return; // Incluir: the values wait for the normal save.
    // ChaveDoCpf is built from the screen, so after a CPF change it no longer names the loaded
    // record and cannot serve as the key of the small update below.
    if (edtCpf->text().trimmed() != FCpfCarregado.trimmed()) {
        GravaRegistro(false);
        return;
    }
    if (dmCadastros && dmCadastros->Atualiza_CNS_NomeProf(ChaveDoCpf(), cns, nome, Fst_nmprof_cadwux, Fst_cns_corrigido)) {
        MensagemPadrao(3, QStringLiteral("Dados Atualizados."));
        return;
    }
    // Nothing was stored: the screen goes back to what is stored.
    edtCodigoCns->setText(cnsAntes);
    edtNmProf->setText(nomeAntes);
    Fst_nmprof_cadwux = cadwuxAntes;
    Fst_cns_corrigido = corrigidoAntes;
    // The enabled states are restored as they were found, not simply switched on, because the CPF
    // or the name may already have been locked before the call.
    edtCpf->setEnabled(cpfHabilitado);
    edtNmProf->setEnabled(nomeHabilitado);
    botao->setVisible(botaoVisivel);
    MensagemPadrao(3, QStringLiteral("Erro ao gravar dados."));
}

// ---- The base editor's steps ------------------------------------------------

bool TfrmCadProf::PodeExcluirRegistro()
{
    // Only the links in vstVinculosProf block the exclusion; those listed in vstVinculosDesligProf
    // are not counted.
    if (vstVinculosProf && ArvoreItens(vstVinculosProf)->RootNodeCount() > 0) {
        MensagemPadrao(3, kAtencao + QStringLiteral("Antes de excluir o profissional exclua os vínculos do mesmo."));
        return false;
    }
    return true;
}

void TfrmCadProf::AlteraRegistro()
{
    TfrmPadrao::AlteraRegistro();
    // A filled name is the sign that a record was loaded. Without it the panels stay as they were
    // and nothing can be typed into an empty alteration.
    if (!edtNmProf->text().isEmpty()) {
        HabilitaPaineis(true);
        pgCtrlProf->setCurrentIndex(0);
        pgCtrlVinculos->setCurrentIndex(0);
        edtCodigoCns->setEnabled(false);
        cmbTipoVinculacao->setEnabled(false);
        cmbSubTipoVinculacao->setEnabled(false);
        edt_solicita_cnpj->clear();
        edt_solicita_cnpj->setEnabled(false);
        lblNaturezaJuridica->clear();
        DefineFoco(edtCpf);
    }
}

void TfrmCadProf::ConsultaRegistro()
{
    TfrmPadrao::ConsultaRegistro();
    // Comes after the base step, so the record found is shown but cannot be edited.
    HabilitaPaineis(false);
}

void TfrmCadProf::ExcluiRegistro()
{
    // The base step runs first, while the record and its keys are still held. After it the screen
    // is emptied, and CancelaEdicao drops the loaded keys and the pending exclusions.
    TfrmPadrao::ExcluiRegistro();
    lblInfo->clear();
    LimpaCampos();
    CancelaEdicao();
    HabilitaPaineis(false);
}

void TfrmCadProf::IncluiRegistro()
{
    TfrmPadrao::IncluiRegistro();
    LimpaProfissional(FProfissional);
    // The loaded key, the loaded CPF and the exclusion list belong to the record shown before;
    // cleared here, nothing of it is carried into the new professional.
    FChaveCarregada.clear();
    FCpfCarregado.clear();
    FListaExclusao.clear();
    FTemCascata = false;
    ArvoreItens(vstVinculosProf)->Clear();
    ArvoreItens(vstVinculosDesligProf)->Clear();
    HabilitaPaineis(true);
    // Nationality starts with no choice, so the user has to pick one, while rdgVinculoWux starts
    // on its first option.
    rdgNacionalidade->DefineItemIndex(-1);
    rdgVinculoWux->DefineItemIndex(0);
    edtCodigoCns->setEnabled(false);
    cmbTipoVinculacao->setEnabled(false);
    cmbSubTipoVinculacao->setEnabled(false);
    edt_solicita_cnpj->clear();
    edt_solicita_cnpj->setEnabled(false);
    lblNaturezaJuridica->clear();
    Fst_nmprof_cadwux = QStringLiteral("N");
    Fst_cns_corrigido = QStringLiteral("N");
    DefineFoco(edtCpf);
}

void TfrmCadProf::CancelaEdicao()
{
    TfrmPadrao::CancelaEdicao();
    lblInfo->clear();
    MostraStatusMov(QStringLiteral("O"), QString());
    // A link alteration still open is closed through DefineAlteracaoVinculo while the
    // professional's data is still in place; the clearing below comes after it.
    if (FAlteracaoVinculo)
        DefineAlteracaoVinculo(0);
    FListaExclusao.clear();
    FTemCascata = false;
    LimpaProfissional(FProfissional);
    FChaveCarregada.clear();
    FCpfCarregado.clear();
}

void TfrmCadProf::LimpaCampos()
{
    TfrmPadrao::LimpaCampos();
    for (QLabel *l : {lblPrograma, lblDtAdesao, lblMunAtuacao, lblPerfil})
        l->setText(kSemTraco);
    rdgSexo->DefineItemIndex(-1);
    rdgNacionalidade->DefineItemIndex(-1);
    lblInfo->clear();
    for (QLineEdit *e : {edtDtNasc, edtDtEntrada, edtDtNaturalizacao, edtDtEmissCertidaoNasc, edtDtEmissIdentidade,
                         edtDtEmissaoCtps, edtDT_EMIS_CARTEIRA_HAB, dtEntradaProf, dtDesligamentoProf})
        e->clear();
    ArvoreItens(vstVinculosProf)->Clear();
    ArvoreItens(vstVinculosDesligProf)->Clear();
    // Takes in every combo of the window, so a new one needs no line here. The items stay and only
    // the choice goes. Emptying cmbRacaCor also runs cmbRacaCorChange, which locks the ethnicity.
    for (QComboBox *c : findChildren<QComboBox *>()) {
        c->setCurrentIndex(-1);
        c->clearEditText();
    }
    edt_solicita_cnpj->setInputMask(QString());
    lblNaturezaJuridica->clear();
    lblEsferaAdm->clear();
    rdgVinculoWux->DefineItemIndex(0);
    FUnidadeId.clear();
    FUnidadeIdAnterior.clear();
    FCodCbo.clear();
}

QString TfrmCadProf::ChaveDoCpf() const
{
    // Pads with zeros on the left to 16 characters: an 11-digit CPF gets five, so 12345678901
    // becomes 0000012345678901. An empty CPF gives sixteen zeros, so callers that need a real key
    // must check the field first.
    return edtCpf->text().trimmed().rightJustified(16, QLatin1Char('0'));
}

// ---- CPF exit ----------------------------------------------------------------

void TfrmCadProf::edtCpfExit()
{
    // Only an inclusion looks for a CPF already registered; an alteration may leave the field
    // without being asked anything.
    if (OperacaoAtual() != 1 || edtCpf->text().trimmed().isEmpty() || !dmConsultas)
        return;
    QString nome, chave;
    dmConsultas->BuscaProfissionalPorCpf(edtCpf->text().trimmed(), nome, chave);
    if (chave.trimmed().isEmpty())
        return;
    // FChaveCpf holds the key found only while the question and the load below run, and is emptied
    // at the end whichever way the user answers.
    FChaveCpf = chave;
    if (MensagemPadrao(4, kAtencao + QStringLiteral("CPF já informado a(o) profissional ") + nome + QStringLiteral(".")
                              + QStringLiteral("\r")
                              + QStringLiteral("Deseja carregar as informações referentes a esse profissional para "
                                               "alteração ? "))
        == 1) {
        // The operation becomes an alteration before the load, so a later save changes the
        // existing professional instead of adding a second one with the same CPF.
        DefineOperacao(2);
        CarregaRegistro();
    } else {
        // A refusal empties the CPF, so the inclusion cannot go on with one that is already taken.
        edtCpf->clear();
        DefineFoco(edtCpf);
    }
    FChaveCpf.clear();
}

// ---- Municipality, agency and race -----------------------------------------

void TfrmCadProf::edtCdMunNascExit(QLineEdit *codigo)
{
    QLineEdit *nome = codigo == edtCdMunRes ? edtNmMunRes : edtNmMunNasc;
    QLineEdit *uf = codigo == edtCdMunRes ? edtUfMunRes : edtUfMunNasc;
    TMunicipio m;
    // The lookup must succeed and also return a code. An unknown or blank code clears the name and
    // the UF but leaves what was typed in the code field.
    if (dmConsultas && !codigo->text().trimmed().isEmpty()
        && dmConsultas->CarregaMunicipio(codigo->text().trimmed(), false, m) && !m.cod_mun.isEmpty()) {
        nome->setText(m.nome_mun.trimmed());
        uf->setText(m.uf.trimmed());
    } else {
        nome->clear();
        uf->clear();
    }
}

void TfrmCadProf::edtAgenciaExit()
{
    QString nome;
    // The bank is the first three characters of the combo's text.
    if (dmConsultas && !edtAgencia->text().trimmed().isEmpty())
        dmConsultas->BuscaNomeAgencia(cmbBancos->currentText().left(3), edtAgencia->text().trimmed(), nome);
    edtNmAgencia->setText(nome.trimmed());
}

void TfrmCadProf::cmbRacaCorChange()
{
    // Decided by the first two characters of the item's text: one starting with "05" opens the
    // ethnicity, one starting with "01" locks and empties it, so no ethnicity stays beside another
    // race.
    const bool indigena = cmbRacaCor->currentText().left(2) == QLatin1String("05");
    cmbEtnia->setEnabled(indigena);
    if (!indigena) {
        cmbEtnia->setCurrentIndex(-1);
        cmbEtnia->clearEditText();
    }
}

// ---- Searches ----------------------------------------------------------------

void TfrmCadProf::btnPesqVolkClick(QPushButton *botao)
{
    // The code selects the lookup, but the steps below compare the button itself, since the two
    // municipality buttons carry the same code.
    const int codigo = botao->property("Tag").toInt();
    QString filtro;
    // 1.
    if (botao == btnPesqAgencia) {
        // Agencies are searched within one bank, so the text must match an item of the list; its
        // code then becomes the dialog's filter.
        if (!ItemCombo(cmbBancos)) {
            MensagemPadrao(3, kAtencao + QStringLiteral("Antes de pesquisar Agências, é necessário informar o Banco."));
            return;
        }
        filtro = CodigoCombo(cmbBancos);
    }
    // 2.
    if (botao == btnPesqVolk && FAlteracaoVinculo == 1002010 && dmConsultas) {
        // Asked only while an existing link is being altered: if another module uses the link, its
        // establishment must stay, and the message names that module.
        QString modulo, dt;
        bool usado = false;
        try {
            const TConsultaRetida leitura(dmMain);
            usado = dmConsultas->VinculoUsadoEmModulos(FUnidadeId, FChaveCarregada, FCodCbo, QString(), QString(),
                                                       modulo, dt);
        } catch (const std::exception &) {
        }
        if (usado) {
            MensagemPadrao(3, kAtencao
                                  + QStringLiteral("O Estabelecimento desse vínculo não pode ser alterado pois esse "
                                                   "profissional se encontra vinculado ao ")
                                  + modulo);
            return;
        }
    }
    // 3.
    if (!frmDlgSelVar)
        return;
    // The dialog is shared with other editors, so it is set up for this lookup before every use,
    // and the bank filter is added after that.
    frmDlgSelVar->PreparaConsulta(codigo);
    if (!filtro.isEmpty())
        frmDlgSelVar->DefineFiltros(filtro, QString(), QString());
    if (frmDlgSelVar->exec() != mrOk)
        return;
    QString cod, nome;
    TInfoRl linha;
    frmDlgSelVar->CodigoSelecionado(cod);
    frmDlgSelVar->NomeSelecionado(nome);
    // Brings the extra columns of the chosen row; for a municipality info1 is the UF.
    frmDlgSelVar->PegaSelecao(codigo, linha);
    // 4.
    if (botao == btnPesqVolk) {
        EscolheEstabelecimento(cod, linha.info1, nome, linha.info2);
    } else if (botao == btnPesqCbo) {
        EscolheCbo(cod, nome);
    } else if (botao == btnPesqMunNasc) {
        // Setting text from code does not fire editingFinished, so the name and UF are filled here
        // rather than by edtCdMunNascExit.
        edtCdMunNasc->setText(cod);
        edtNmMunNasc->setText(nome);
        edtUfMunNasc->setText(cod.isEmpty() ? QString() : linha.info1);
    } else if (botao == btnPesqMunRes) {
        edtCdMunRes->setText(cod);
        edtNmMunRes->setText(nome);
        edtUfMunRes->setText(linha.info1);
        if (!nome.isEmpty())
            DefineFoco(edtCepRes);
    } else if (botao == btnPesqAgencia) {
        edtAgencia->setText(cod);
        edtNmAgencia->setText(nome);
        DefineFoco(edtContaCorrente);
    }
}

// ---- Enter key ---------------------------------------------------------------

bool TfrmCadProf::FormKeyDown(QKeyEvent *tecla)
{
    // Makes Enter walk through the fields in a fixed order. It returns true when it has moved the
    // focus and false to leave the key to its normal handling.
    if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter)
        return false;
    QWidget *foco = QApplication::focusWidget();
    if (!foco)
        return false;
    // A combo's inner edit stands for the combo.
    if (auto *c = qobject_cast<QComboBox *>(foco->parentWidget()))
        foco = c;
    // The order of these two lists is the order in which Enter visits the fields; a new field has
    // to be placed in one of them to be reached this way.
    const QList<QWidget *> pagina0 = {edtCpf, edtNmProf, btnObterCNS, edtVolk, dtEntradaProf, cmbUFCRM,
                                      edtRegistroConselho, cmbOrgaoEmissReg, rdgVinculoWux, cmbVinculacao,
                                      cmbTipoVinculacao, cmbSubTipoVinculacao, btnPesqCbo, ckbPreceptor,
                                      ckbResidente, edtCargaHorAmb, edtCargaHorHosp, edtCargaHorOutros, btnIncVinculo};
    // Ethnicity joins the chain only while it is open: from cmbRacaCor, Enter goes to cmbEtnia for
    // an item starting with "05" and straight to rdgNacionalidade otherwise.
    QList<QWidget *> pagina1 = {edtNmMae, edtNmPai, edtDtNasc, rdgSexo, cmbRacaCor};
    if (cmbEtnia->isEnabled())
        pagina1 << cmbEtnia;
    pagina1 << QList<QWidget *>{rdgNacionalidade, edtCdMunNasc, cmbPaisOrigem, edtDtNaturalizacao, edtNoPortaria,
                                 edtDtEntrada, cmbEscolaridade, cmbCO_PAIS_RESID, edtCepRes, edtCdMunRes,
                                 cmbTpLogradouro, edtLogradouroRes, edtNoRes, edtComplRes, edtBairroRes,
                                 edtTelefoneRes, edtno_email, edtNoIdentidade, cmbEmissorIdentidade,
                                 cmbUfIdentidade, edtDtEmissIdentidade, edtPis, edtNoCtps, edtSerieCtps, cmbUfCtps,
                                 edtDtEmissaoCtps, edtNU_CARTEIRA_HAB, cmbUF_CARTEIRA_HAB, edtDT_EMIS_CARTEIRA_HAB,
                                 cmbTpCertidao, edtNmCartorio, edtLivro, edtFolhas, edtTermo,
                                 edtDtEmissCertidaoNasc, cmbBancos, edtAgencia, edtContaCorrente, suiBtnGravar};
    for (const QList<QWidget *> &cadeia : {pagina0, pagina1}) {
        // Stops one short of the end, as the last entry has no successor: on btnIncVinculo or
        // suiBtnGravar Enter is not taken here.
        for (int i = 0; i + 1 < cadeia.size(); ++i) {
            // The ancestor test covers the radio groups, where the focus sits on a button inside
            // the group and not on the group itself.
            if (cadeia[i] == foco || cadeia[i]->isAncestorOf(foco)) {
                DefineFoco(cadeia[i + 1]);
                return true;
            }
        }
    }
    return false;
}
