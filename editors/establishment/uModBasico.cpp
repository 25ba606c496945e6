/*
 * Runs the establishment editor window: builds its tabbed pages, connects the controls, fills the
 * code combos and takes the form through insert, consult, alter, delete and cancel. The
 * constructor builds the pages first, then connects the handlers, then loads the combos; FormShow
 * resets the window at each opening and chooses the buttons for the current or a past period. Each
 * combo's codes are kept in FCodigosCombo by position, and each lookup button carries a numeric
 * tag that PesquisaPorTag receives. FEstabelecimento holds the establishment on screen, and its
 * volk is the key under which the in-use mark is released, so that release has to come before the
 * record is emptied.
 */
#include "uModBasico.h"

#include "uArvoreItens.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uDmMov.h"
#include "uFormularios.h"
#include "uLogErro.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

TfrmModBasico *frmModBasico = nullptr;

namespace {

// Base of this editor's access codes: suiBtnIncClick adds the operation number to the form's tag,
// so operation 2 is checked as right 1001002.
constexpr int kTagModBasico = 1001000;
const char kPropriedadeTag[] = "Tag";
// Dynamic property in which DefineMascara records whether TextoEdit must return the mask's fixed
// characters together with the typed ones.
const char kPropriedadeLiterais[] = "zarvoLiterais";
const char kVersao[] = "3.1.70";

QString TituloModulo(const char *modulo)
{
    return QStringLiteral("ZARVO - Cadastro de Estabelecimentos - Módulo %1 - versão %2")
        .arg(QString::fromUtf8(modulo), QString::fromLatin1(kVersao));
}

// The module pages in page order, as their captions name them in the title.
const char *const kTitulosModulos[] = {
    "Básico", "Conjunto", "Equipamentos", "Cooperativas", "Diálise", "Quimioterapia e Radioterapia",
    "Hemoterapia", "Leitos", "Residência Terapêutica", nullptr, nullptr, "Unidade de Acolhimento",
    "Atenção Psicossocial", "Regime Residencial"};

// The values are tab indexes of pageCtrlModulos, and they also index kTitulosModulos. Pages 9 and
// 10 have a null title there. A page inserted or moved has to change the enum, the title table and
// the building order in MontaPaginas together.
enum PaginaModulo {
    pgBasico = 0, pgConjunto, pgEquip, pgCoop, pgDialise, pgQuimio, pgHemo, pgLeitos, pgResTer,
    pgCentralSamu, pgSamu192, pgUnidAcol, pgAtenPsico, pgRegimeResid
};

// Tab indexes of pgCtrlModBas, in the order its pages are added. FormShow hides two of these tabs
// instead of removing them, because removal would shift the numbers after them.
enum PaginaBasico {
    sbIdentPrincipal = 0, sbIdentComplementar, sbEnderecoComplementar, sbCaracterizacao, sbConvenio,
    sbTelessaude, sbOrgParceiras
};

// The colour a panel shows: its own background or, where the skin leaves
// it transparent, the one of the window behind it.
QColor CorVisivel(QWidget *painel)
{
    // Walks from the panel up to the window and takes the first fully opaque background. Each
    // widget is polished first, since a style may set its palette only at that moment. If nothing
    // on the way is opaque, the application's window colour is the answer.
    for (QWidget *w = painel; w; w = w->parentWidget()) {
        w->ensurePolished();
        const QColor cor = w->palette().color(w->backgroundRole());
        if (cor.alpha() == 255)
            return cor;
    }
    return QApplication::palette().color(QPalette::Window);
}

bool FocoEm(const QWidget *controle)
{
    // A focused child counts as its control: in an editable combo the focus sits in the inner line
    // edit, and in a radio group on one of its buttons. A null control gives false, so the unused
    // second source of a key rule never matches.
    const QWidget *foco = QApplication::focusWidget();
    return controle && foco && (foco == controle || controle->isAncestorOf(foco));
}

// A focus move onto a radio group lands on its chosen item (or its first).
void Foca(QWidget *controle)
{
    if (auto *r = qobject_cast<TRadioGroup *>(controle)) {
        // ItemIndex is negative when nothing is chosen, and then the first button is taken. A
        // group that is disabled or hidden falls through to the plain focus call below.
        QRadioButton *b = r->Botao(r->ItemIndex() >= 0 ? r->ItemIndex() : 0);
        if (b && r->isEnabled() && r->isVisible()) {
            DefineFoco(b);
            return;
        }
    }
    DefineFoco(controle);
}

void EsvaziaArvore(QTreeView *arvore)
{
    if (TArvoreItens *a = ArvoreItens(arvore))
        a->Clear();
}

} // namespace

// ---- Creation and destruction -------------------------------------------------

TfrmModBasico::TfrmModBasico(QWidget *parent) : TfrmPadrao(parent)
{
    setObjectName(QStringLiteral("frmModBasico"));
    DefineTag(kTagModBasico);
    FVolkCarregado.clear();
    FMunicipioCarregado.clear();

    // The toolbar's own buttons of this editor.
    toolBtnAux1->setText(QStringLiteral("Profissionais"));
    DefineTagControle(toolBtnAux1, 1002011);
    toolBtnAux2->setText(QStringLiteral("Consistência"));
    toolBtnAux2->setToolTip(QStringLiteral("Consistência Individual"));
    DefineTagControle(toolBtnAux2, 3003000);
    toolBtnAux3->setText(QStringLiteral("Advertência"));
    toolBtnAux3->setToolTip(QStringLiteral("Advertência Individual"));
    DefineTagControle(toolBtnAux3, 3004000);
    toolBtnAux4->setText(QStringLiteral("Equipes"));
    DefineTagControle(toolBtnAux4, 1002012);
    toolBtnAux5->setText(QStringLiteral("Localização"));

    // Must stay ahead of the rest of the constructor: the masks, the lists, the connections and
    // the combo loads below work on widgets that these pages create.
    MontaPaginas();
    // Shown maximised; where no window manager maximises it, it still opens
    // over the screen's available area, not at the size its pages ask for.
    if (const QScreen *tela = QGuiApplication::primaryScreen())
        setGeometry(tela->availableGeometry());
    // Every list's tree takes the record type of its list.
    PreparaListas();
    // Date edits keep their literals: "dd/mm/yyyy", empty "  /  /    ".
    for (QLineEdit *e : {edtDtExpedicao, edtDtValidadeSanit, edtDtAtivResTerap, edtDtDesatResTerap,
                         edtDt_ativacao_RegimeResid, edtdt_desativacao_RegimeResid, edtDt_ativacao_Unid_Acol})
        DefineMascara(e, QStringLiteral("!99/99/9999;1;_"));

    // The timer is only prepared here, not started. It blinks the Alterar buttons twice a second
    // while an item is being altered, and InterrompeAlteracao and suiBtnSairClick stop it.
    timerAlteraInfo = new QTimer(this);
    timerAlteraInfo->setObjectName(QStringLiteral("timerAlteraInfo"));
    timerAlteraInfo->setInterval(500);

    // The trees that LimpaListas empties when the record changes; a new list has to be added here
    // or it would keep the previous establishment's rows. vstEnderecoCompXServico is not among
    // them, since the page handlers empty and rebuild it on their own.
    FArvores = {vstNivelAtencao, vstAtendPrest, vstInstFisicas, vstSrvApoio, vstSrvEsp, vstComissoes,
                vstEquipamentos, vstRejeitos, vstSrvRefQuimio, vstSrvRefHemo, vstSrvRefDialise, vstLeitos,
                vstCooperativas, vstResidenciaTerapeutica, vstProfResTerap, vstUnidadeAcolhimento,
                vstUnidRegional_Unid_Acol, vstUnidRegional_Aten_Psico, vstUnidRegional_RegimeResid,
                vstEnderecoComplementar, vstOrganizacaoParceira, vstPontoTelessaude, vstCentraisRegulacao,
                vstSamu, vstRegrasContratuais, vstGestaoMetas, vstHabilitacoes, vstIncentivos_NaoRedes,
                vstIncentivos_Redes, vstAdesao, vstSubTipoUnidade, vstContratos, vstAvaliacao,
                vstGerente_Adm_Contratos, vstHorarioFuncionamento};
    // These buttons blink whichever item is being altered. Five others are missing on purpose from
    // this list, because timerAlteraInfoTimer adds them only for their own item code.
    FBotoesAlterar = {btnAlteraInstFis, btnAlteraSrvApoio, btnAlteraSrvEsp, btnAlteraEquip, btnAlteraRej,
                      btnAlteraCoop, btnAlteraLeitos, btnAlteraSrvRefHemo, btnAlteraSrvRefQui,
                      btnAlteraSrvRefDialise, btnAlteraResTerap, btnAlteraUnidadeAcolhimento,
                      btnAlteraRegraContratual, btnAlteraEndComp, btnAlteraOrgParceira, btnAlteraCentralReg,
                      btnAlteraSamu, btnAlteraGestaoMetas, btnAlteraHabilitacao, btnAlteraIncentivos,
                      btnAlteraAdesao, btnAlteraProfResTerap, btnAlteraContrato};

    // The residence professionals are not altered: their Alterar stays hidden.
    btnAlteraProfResTerap->setVisible(false);

    LigaEventos();
    PreparaFormulario();

    paInfoConsist->setVisible(true);
    // After a save the record stays on screen in its operation.
    DefineFinalizaAposGravar(false);
    setWindowTitle(TituloModulo("Básico"));
    pnlSaudeIndigena->setEnabled(false);
}

TfrmModBasico::~TfrmModBasico()
{
    // The in-use mark is released here too, so that destroying the window without passing through
    // suiBtnSairClick does not leave the establishment marked. The global pointer is cleared only
    // if it points to this very window, so another instance keeps its own.
    FListaExclusao.clear();
    LiberaEstabelecimentoEmUso();
    if (frmModBasico == this)
        frmModBasico = nullptr;
}

// The three calls at the end add the tabs, and the order in which they do so fixes the indexes
// that PaginaModulo names. Swapping them would send titles, type warnings and hidden tabs to the
// wrong pages.
void TfrmModBasico::MontaPaginas()
{
    auto *layout = new QVBoxLayout(paCliente);
    layout->setContentsMargins(0, 0, 0, 0);
    paInfoEstabelecimento = new QLabel(paCliente);
    paInfoEstabelecimento->setObjectName(QStringLiteral("paInfoEstabelecimento"));
    layout->addWidget(paInfoEstabelecimento);
    pageCtrlModulos = new QTabWidget(paCliente);
    pageCtrlModulos->setObjectName(QStringLiteral("pageCtrlModulos"));
    layout->addWidget(pageCtrlModulos, 1);
    // Page order: Básico; Conjunto to Leitos; Res.Terapêutica to Regime
    // Residencial.
    MontaPaginasBasico();
    MontaPaginasConjunto();
    MontaPaginasResidencia();
}

void TfrmModBasico::LigaEventos()
{
    connect(pageCtrlModulos, &QTabWidget::currentChanged, this, [this] { pageCtrlModulosChange(); });
    connect(pgCtrlModBas, &QTabWidget::currentChanged, this, [this] { pgCtrlModBasChange(); });
    // The inner page sets of these modules share one handler, which receives no argument and so is
    // not told which of them changed.
    for (QTabWidget *p : {pgCtrlModConj, pgCtrlModEquip, pgCtrlModRadio, pgCtrlModHemo})
        connect(p, &QTabWidget::currentChanged, this, [this] { pgCtrlModConjChange(); });
    connect(rdgTpInst, &TRadioGroup::Click, this, [this] { rdgTpInstClick(); });
    connect(timerAlteraInfo, &QTimer::timeout, this, [this] { timerAlteraInfoTimer(); });

    // The lookup buttons and the toolbar's Profissionais and Equipes share
    // one handler.
    const QList<QPushButton *> pesquisas = {
        btnPesqMun, btnPesqMun_EndComp, btnPesqMun_OrgParc, btnPesqMun_CentralReg, btnPesqMunUnid_Acol,
        btnPesqMunSrvRefHemo, btnPesqMunSrvRefQuimio, btnPesqMunSrvRefDialise, btnPesqMunResTer,
        btnPesqMun_UnidRegional_Unid_Acol, btnPesqMun_UnidRegional_Aten_Psico,
        btnPesqMun_UnidRegional_RegimeResid, btnPesqSrvRefDialise, btnPesqSrvRefHemo, btnPesqSrvRefQuimio,
        btnPesqLeito, btnPesqEquip, btnPesqSrvEsp, btnPesqPrestSrvEsp, btnPesqAgencia, btnPesqVolkCoop,
        btnPesqCboCoop, btnPesqCentralReg, btnPesqProfResTerap, btnPesqProfCboResTer,
        btnPesqProfCoordUnid_Acol, btnPesqProfCoordAten_Psico, btnPesqProfCoord_RegimeResid,
        btnDiretorClinico, btnPesqRegConselho, btnPesqMant, btnPesqHabilitacao, btnPesqHabilitacaoFederal,
        btnPesqRegraContratual, btnPesqRegraContratualFederal, btnPesqGestaoMetas, btnPesqGestaoMetasFederal,
        btnPesqIncentivos_NaoRedes, btnPesqIncentivos_NaoRedesFederal, btnPesqIncentivos_RedesFederal,
        btnPesqAldeia, btnPesqPoloBase, btnPesqAdesao, btnPesqAdesaoFederal, btnPesqOng_ResTer,
        btnPesqOng_UnidAcol, btnPesqOng_Aten_Psico, btnPesqEstabRef_Unid_Acol, btnPesqEstabRef_Aten_Psico,
        btnPesq_hosp_geral_ref_RegimeResid, btnPesq_unid_basica_ref_RegimeResid, btnPesq_caps_ref_RegimeResid,
        btnPesqClassSrvEsp};
    // The button is captured by value, so the shared handler knows which one was pressed and can
    // pass on its tag. The tag is read at the click, which is why PreparaFormulario may set it
    // after this connection is made.
    for (QPushButton *b : pesquisas)
        connect(b, &QPushButton::clicked, this, [this, b] { btnPesqMantClick(b); });
    for (QToolButton *b : {toolBtnAux1, toolBtnAux4})
        connect(b, &QToolButton::clicked, this, [this, b] { btnPesqMantClick(b); });

    // Leaving these controls refreshes the provider name of the
    // specialised-service entry.
    FControlesSaidaPrestador = {edtVolkPrest, edtNu_Embarca_Marinha, edtCmptIniAdesao, edtPortariaAdesao,
                                EdtCmptInicialHab, EdtPortariaHab, edtCmptIniIncentivos, edtPortariaIncentivos,
                                EdtCmptInicial, EdtPortaria, EdtCmptInicialGestaoMetas, edtPortariaGestaoMetas};

    // Each area of the editor connects the handlers of its own controls.
    LigaEventosCampos();
    LigaEventosComandos();
    LigaEventosAtendimento();
    LigaEventosInstalacoes();
    LigaEventosResidencias();
    LigaEventosAcolhimento();
    LigaEventosLocalizacao();
}

// ---- Tags, code combos, masks ------------------------------------------------

int TfrmModBasico::TagControle(const QObject *controle)
{
    // An object without the property gives 0, the same as a null pointer, so 0 cannot serve as a
    // real tag.
    return controle ? controle->property(kPropriedadeTag).toInt() : 0;
}

void TfrmModBasico::DefineTagControle(QObject *controle, int tag)
{
    if (controle)
        controle->setProperty(kPropriedadeTag, tag);
}

void TfrmModBasico::CarregaComboCodigos(QComboBox *combo, int Funcao, const QString &Filtro1,
                                        const QString &Filtro2)
{
    // The old items and their codes go away together before anything can fail. When there is no
    // data module, or the query raises db::Error, the combo is left empty with no codes, not with
    // the codes of an earlier list.
    combo->clear();
    FCodigosCombo.remove(combo);
    if (!dmConsultas)
        return;
    // A dependent list takes its parent values in the code list.
    QStringList codigos, nomes;
    // Filtro1 is added even when only Filtro2 is given, so that the second value always stands in
    // the second place of the list.
    if (!Filtro1.isEmpty() || !Filtro2.isEmpty()) {
        codigos << Filtro1;
        if (!Filtro2.isEmpty())
            codigos << Filtro2;
    }
    try {
        dmConsultas->CarregaCombo(Funcao, codigos, nomes);
    } catch (const db::Error &e) {
        GravaLogErro(QStringLiteral("uModBasico - CarregaComboCodigos - 001 - ") + e.message());
        return;
    }
    // Filling an empty combo makes Qt select its first item, so the selection is taken back to
    // none. The codes are stored only afterwards: a handler that runs on these index changes gets
    // an empty code from CodigoCombo.
    combo->addItems(nomes);
    combo->setCurrentIndex(-1);
    FCodigosCombo.insert(combo, codigos);
}

// Looks the code up by the shown text and not by the current index, because text typed into an
// editable combo need not move the index. Text that equals no item gives an empty code; if two
// items have the same text, the first one's code is returned.
QString TfrmModBasico::CodigoCombo(const QComboBox *combo) const
{
    if (!combo)
        return QString();
    const QString texto = combo->currentText();
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i) == texto)
            return FCodigosCombo.value(combo).value(i);
    return QString();
}

// The reverse of CodigoCombo: finds the position of the code and selects the item there. With an
// unknown code, or a position beyond the items, it returns false and leaves the selection as it
// was, so a caller that wants the combo blank has to clear it first.
bool TfrmModBasico::PosicionaCombo(QComboBox *combo, const QString &codigo)
{
    const int i = FCodigosCombo.value(combo).indexOf(codigo);
    if (i < 0 || i >= combo->count())
        return false;
    combo->setCurrentIndex(i);
    return true;
}

// Turns a "mask;literals;blank" text into a Qt input mask. For "!99/99/9999;1;_" the leading ! is
// dropped, each 9 becomes 0 and the slashes pass unchanged, which gives "00/00/0000;_" with the
// literals kept. An empty text takes the mask off.
void TfrmModBasico::DefineMascara(QLineEdit *edit, const QString &mascara)
{
    if (!edit)
        return;
    if (mascara.isEmpty()) {
        edit->setInputMask(QString());
        // An invalid QVariant removes the dynamic property, so no literals setting of the old mask
        // survives.
        edit->setProperty(kPropriedadeLiterais, QVariant());
        return;
    }
    // "mask;literals;blank": a 9 is an optional digit, a 0 a required one,
    // a leading ! only aligns; other characters are literals.
    const QStringList partes = mascara.split(QLatin1Char(';'));
    QString mod = partes.value(0);
    if (mod.startsWith(QLatin1Char('!')))
        mod.remove(0, 1);
    QString qt;
    // The meaning of 9 and 0 is swapped between the two notations: in Qt, 9 is a required digit
    // and 0 an optional one. Letters and signs that Qt would read as mask commands are escaped
    // with a backslash, so they remain plain literals.
    for (QChar c : mod) {
        if (c == QLatin1Char('9'))
            qt += QLatin1Char('0');
        else if (c == QLatin1Char('0'))
            qt += QLatin1Char('9');
        else if (QStringLiteral("AaNnXxDdHhBb#><!{}[]\\").contains(c))
            qt += QLatin1Char('\\') + c;
        else
            qt += c;
    }
    // A missing third part gives "_" as the blank, while one that is present but empty gives a
    // space. Only its first character counts.
    const QString branco = partes.value(2, QStringLiteral("_"));
    edit->setInputMask(qt + QLatin1Char(';') + (branco.isEmpty() ? QStringLiteral(" ") : branco.left(1)));
    DigitaDoInicio(edit);
    // Only an explicit "0" turns the literals off; a mask without a second part keeps them.
    edit->setProperty(kPropriedadeLiterais, partes.value(1) != QLatin1String("0"));
}

// Returns the content of an edit in the form its mask asks for. Without a mask, or with literals
// kept, that is the edit's own text. Otherwise the mask and the shown text are walked side by
// side: with mask "00.000.000;_" and "12.345.___" on screen the result is "12345".
QString TfrmModBasico::TextoEdit(const QLineEdit *edit)
{
    if (!edit)
        return QString();
    const QString mascara = edit->inputMask();
    if (mascara.isEmpty() || edit->property(kPropriedadeLiterais).toBool())
        return edit->text();
    // Without literals: only what was typed into the mask's places (the
    // shown text holds the blank character where nothing was typed).
    const QString forma = mascara.section(QLatin1Char(';'), 0, 0);
    const QString branco = mascara.section(QLatin1Char(';'), 1, 1);
    const QChar vazio = branco.isEmpty() ? QLatin1Char(' ') : branco.at(0);
    // displayText is used because it keeps a character for every place of the mask, blanks
    // included; the walk depends on that to stay aligned.
    const QString mostrado = edit->displayText();
    QString texto;
    int pos = 0;
    for (int i = 0; i < forma.size() && pos < mostrado.size(); ++i) {
        const QChar c = forma.at(i);
        // An escaped literal takes two characters in the mask but one on the screen, so both
        // counters move and nothing is copied.
        if (c == QLatin1Char('\\')) {
            ++i;
            ++pos; // an escaped literal
            continue;
        }
        // These mask characters only control letter case or escaping and take no place on the
        // screen, so pos must stand still.
        if (c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('!'))
            continue;
        // Only input places are copied, and only where something other than the blank is shown. A
        // separator such as "." fails the first test and is passed over.
        if (QStringLiteral("AaNnXx90DdHhBb#").contains(c) && mostrado.at(pos) != vazio)
            texto += mostrado.at(pos);
        ++pos;
    }
    return texto.trimmed();
}

// ---- Preparing and showing ---------------------------------------------------

void TfrmModBasico::PreparaFormulario()
{
    // Maps each lookup code to the buttons that ask for it. Several buttons may share a code, as
    // the municipality buttons do with 1001110, so whatever answers the lookup needs more than the
    // tag to tell them apart. A few Inclui buttons carry the code of their lookup as well.
    const struct {
        int codigo;
        QList<QObject *> botoes;
    } pesquisas[] = {
        {1001110, {btnPesqMun, btnPesqMun_EndComp, btnPesqMun_OrgParc, btnPesqMun_CentralReg, btnPesqMunUnid_Acol,
                   btnPesqMunSrvRefHemo, btnPesqMunSrvRefQuimio, btnPesqMunSrvRefDialise, btnPesqMunResTer,
                   btnPesqMun_UnidRegional_Unid_Acol, btnPesqMun_UnidRegional_Aten_Psico,
                   btnPesqMun_UnidRegional_RegimeResid}},
        {1001180, {btnPesqSrvRefDialise, btnIncluiSrvRefDialise}},
        {1001200, {btnPesqSrvRefHemo, btnIncluiSrvRefHemo}},
        {1001220, {btnPesqSrvRefQuimio, btnIncluiSrvRefQui}},
        {1001230, {btnPesqLeito}},
        {1001250, {btnPesqEquip}},
        {1001270, {btnPesqSrvEsp}},
        {1001340, {btnPesqPrestSrvEsp}},
        {1001390, {btnPesqAgencia}},
        {1001470, {btnPesqVolkCoop}},
        {1001480, {btnPesqCboCoop}},
        {1001560, {btnPesqCentralReg}},
        {1002011, {toolBtnAux1, btnPesqProfResTerap, btnPesqProfCboResTer, btnPesqProfCoordUnid_Acol,
                   btnPesqProfCoordAten_Psico, btnPesqProfCoord_RegimeResid}},
        {1002012, {toolBtnAux4}},
        {1002014, {btnDiretorClinico}},
        {1002100, {btnPesqRegConselho}},
        {1003000, {btnPesqMant}},
        {1003004, {btnPesqHabilitacao, btnPesqHabilitacaoFederal}},
        {1003005, {btnPesqRegraContratual, btnPesqRegraContratualFederal}},
        {1003006, {btnPesqGestaoMetas, btnPesqGestaoMetasFederal}},
        {1003009, {btnPesqIncentivos_NaoRedes, btnPesqIncentivos_NaoRedesFederal}},
        {1003010, {btnPesqIncentivos_RedesFederal}},
        {1003014, {btnPesqAldeia}},
        {1003015, {btnPesqPoloBase}},
        {1003017, {btnPesqAdesao, btnPesqAdesaoFederal}},
        {1003020, {btnPesqOng_ResTer, btnPesqOng_UnidAcol, btnPesqOng_Aten_Psico}},
        {1003021, {btnPesqEstabRef_Unid_Acol, btnPesqEstabRef_Aten_Psico, btnPesq_hosp_geral_ref_RegimeResid}},
        {1003022, {btnPesq_unid_basica_ref_RegimeResid}},
        {1003023, {btnPesq_caps_ref_RegimeResid}},
        {10213155, {btnPesqClassSrvEsp}},
    };
    for (const auto &p : pesquisas)
        for (QObject *b : p.botoes)
            DefineTagControle(b, p.codigo);

    // Combos whose lists need no parent value are loaded here, once per window. cmbBancos is
    // loaded in FormShow at every opening, and cmbInstFisica whenever the installation type
    // changes, because its list depends on that choice.
    const struct {
        QComboBox *combo;
        int codigo;
    } combos[] = {
        {cmbEsferaAdm, 1001010}, {cmbAtivEnsino, 1001020}, {cmbTpUnidade, 1001070},
        {cmbFluxoCli, 1001060}, {cmbRetTributos, 1001080}, {cmbNatOrg, 1001090},
        {cmbAtendPrest, 1001040}, {cmbConvenios, 1001050}, {cmbNivelHierarquia, 1001120},
        {cmbTurnoAtendimento, 1001130}, {cmbRejeitos, 1001140}, {cmbSubTpInstFis, 1001300},
        {cmbComissoesOutros, 1001160}, {cmbTpEquip, 1001260}, {cmbTpLeitos, 1001240},
        {cmbSrvApoio, 1001310}, {cmbCo_Avaliacao, 1001700},
    };
    for (const auto &c : combos)
        CarregaComboCodigos(c.combo, c.codigo);
    // One street-type list serves the three address entries.
    CarregaComboCodigos(cmbTpLogradouro, 1002090);
    // The other two combos copy the items of the first one and save two queries. Their code lists
    // must be copied as well, since CodigoCombo and PosicionaCombo look codes up by the combo
    // itself.
    for (QComboBox *c : {cmbCd_Tp_Logr_OrgParc, cmbCd_Tp_Logr_CentralReg}) {
        c->clear();
        for (int i = 0; i < cmbTpLogradouro->count(); ++i)
            c->addItem(cmbTpLogradouro->itemText(i));
        c->setCurrentIndex(-1);
        FCodigosCombo.insert(c, FCodigosCombo.value(cmbTpLogradouro));
    }
    FListaCodigos.clear();
    FListaNomes.clear();
}

// Brings the window back to a neutral state at every opening: labels and lists empty, panels
// locked, first sub-page shown. The buttons then depend on whether a past period was chosen before
// the window was opened.
void TfrmModBasico::FormShow()
{
    TfrmPadrao::FormShow();
    FHistorico = false;
    FUsuario = dmMain ? dmMain->RetornaUsuario() : QString();

    paInfoEstabelecimento->clear();
    EdtNmMantenedora->clear();
    lblTotProfRes->clear();
    lblNumCuidRes->clear();
    pnlTipoPrestador->clear();
    pnlNatureza_Juridica->clear();
    LimpaListas();
    // Hidden tabs still count in the index, so the values of PaginaBasico and PaginaModulo stay
    // right.
    pgCtrlModBas->setTabVisible(sbOrgParceiras, false);
    pgCtrlModBas->setTabVisible(sbTelessaude, false);
    pageCtrlModulos->setTabVisible(pgCentralSamu, false);
    pageCtrlModulos->setTabVisible(pgSamu192, false);

    CarregaComboCodigos(cmbBancos, 1001380);

    QString competencia;
    if (dmMain)
        dmMain->RetornaCompetenciaHistorico(competencia);
    // A non-empty period means past data are being viewed. It is text with the year first, so
    // "202403" becomes "03/2024" in the title. The record buttons disappear in that case, and only
    // Profissionais and Equipes remain usable.
    if (!competencia.isEmpty()) {
        FSufixoCompetencia = QStringLiteral("  -  Competência: ") + competencia.mid(4, 2) + QLatin1Char('/')
                             + competencia.left(4);
        for (QToolButton *b : {suiBtnInc, suiBtnAlt, suiBtnExc, suiBtnCon, suiBtnVisRl, toolBtnAux2,
                               toolBtnAux3, toolBtnAux5})
            b->setVisible(false);
        toolBtnAux1->setVisible(true);
        toolBtnAux4->setVisible(true);
    } else {
        FSufixoCompetencia.clear();
        for (QToolButton *b : {suiBtnInc, suiBtnAlt, suiBtnExc, suiBtnCon, suiBtnVisRl, toolBtnAux1,
                               toolBtnAux4, toolBtnAux5})
            b->setVisible(true);
        // The two consistency buttons depend on access right 7, and stay hidden when there is no
        // main data module to ask.
        const bool consiste = dmMain && dmMain->TemAcesso(7);
        toolBtnAux2->setVisible(consiste);
        toolBtnAux3->setVisible(consiste);
    }

    HabilitaPaineisModulos(false);
    MostraStatusMov(QStringLiteral("O"), QString());
    AtualizaBotoesEstabelecimento();
    // Called directly because Qt sends no change signal when the tab is already the current one.
    // Without this call the title would miss the new period suffix.
    pageCtrlModulosChange();
    pgCtrlModBas->setCurrentIndex(sbIdentPrincipal);
}

void TfrmModBasico::FormActivate()
{
    TfrmPadrao::FormActivate();
}

// ---- Operations --------------------------------------------------------------

void TfrmModBasico::suiBtnIncClick(QToolButton *Sender)
{
    // The button's tag is the operation number. Only 1 to 3 need a right, asked as the form's tag
    // plus that number, and they are refused when there is no dmMain. Other operations pass
    // without a check here.
    const int operacao = TagBotao(Sender);
    if (operacao == 1)
        pnlSaudeIndigena->setEnabled(false);
    int acesso = 0;
    if (operacao >= 1 && operacao <= 3)
        acesso = Tag() + operacao;
    if (acesso && !(dmMain && dmMain->TemAcesso(acesso))) {
        MensagemPadrao(3, QStringLiteral("ATENÇÃO : \rAcesso não autorizado."));
        return;
    }
    // Releases the establishment on screen before the base class starts the new operation, while
    // FEstabelecimento still holds its volk.
    LiberaEstabelecimentoEmUso();
    TfrmPadrao::suiBtnIncClick(Sender);
}

void TfrmModBasico::IncluiRegistro()
{
    // The base step comes first, and the record, the lists and the labels are then emptied over
    // whatever it left. The panels are unlocked only after that, so typing starts on a blank form.
    TfrmPadrao::IncluiRegistro();
    LimpaEstabelecimento(FEstabelecimento, false);
    LimpaListas();
    HabilitaPaineisModulos(true);
    paInfoEstabelecimento->clear();
    lblTotProfRes->clear();
    lblNumCuidRes->clear();
    FCompetenciaInicial.clear();
    if (dmConsultas)
        dmConsultas->BuscaCompetenciaAtual(false, FCompetenciaInicial);
    CarregaComboEnderecoComp();
    DefineFoco(edtNoVolk);
}

void TfrmModBasico::ConsultaRegistro()
{
    // The lists are emptied before the base step, so anything that step loads into them stays. The
    // panels are locked at the end, because consulting must not allow edits.
    LimpaListas();
    TfrmPadrao::ConsultaRegistro();
    pgCtrlModBas->setCurrentIndex(sbIdentPrincipal);
    HabilitaPaineisModulos(false);
}

void TfrmModBasico::AlteraRegistro()
{
    // The base step may return with nothing loaded, and an empty edtRazaoSocial is taken as the
    // sign of it. The operation is then closed before any panel is unlocked.
    TfrmPadrao::AlteraRegistro();
    // Nothing loaded (lookup cancelled, establishment deactivated).
    if (edtRazaoSocial->text().trimmed().isEmpty()) {
        FinalizaOperacao();
        return;
    }
    HabilitaPaineisModulos(true);
    // Unlocking a panel in Qt does not lift a lock set directly on one of its children, so this
    // edit has to be enabled by itself.
    edtNoVolk->setEnabled(true);
    DefineFoco(edtNoVolk);
    DefineFoco(cmbTpUnidade);
}

void TfrmModBasico::ExcluiRegistro()
{
    TfrmPadrao::ExcluiRegistro();
    LimpaCampos();
    CancelaEdicao();
}

void TfrmModBasico::CancelaEdicao()
{
    // Has to come first: the release needs the volk of the establishment, and the steps below
    // empty the form.
    LiberaEstabelecimentoEmUso();
    // An item being altered is abandoned with the edit: the lists unlock
    // and the entries and their pending codes are emptied.
    LimpaCamposItens();
    LimpaCamposResidencia();
    // A deactivated address left its entry locked.
    LimpaCamposEndComp();
    TfrmPadrao::CancelaEdicao();
    // Deletions noted during the abandoned edit must not reach the next save.
    FListaExclusao.clear();
    paInfoEstabelecimento->clear();
    paStatusMov->clear();
    // The skin draws the Gravar/Cancelar panel transparent, over the form.
    paStatusMov->setStyleSheet(QStringLiteral("QLabel#paStatusMov { background-color: %1; color: white; }")
                                   .arg(CorVisivel(paBtns).name()));
    // Moving the tabs fires the page handlers, which change the focus and may run queries, so this
    // is done only while the window is showing. FormShow sets the first sub-page itself at the
    // next opening.
    if (isVisible()) {
        pageCtrlModulos->setCurrentIndex(pgBasico);
        for (QTabWidget *p : {pgCtrlModBas, pgCtrlModConj, pgCtrlModEquip, pgCtrlModDialise, pgCtrlModRadio,
                              pgCtrlModHemo})
            p->setCurrentIndex(0);
    }
    AtualizaBotoesEstabelecimento();
}

// Empties the fields together with the values kept beside them from the last load. A code held in
// a member and not in a control has to be cleared here by name, or it would pass to the next
// establishment.
void TfrmModBasico::LimpaCampos()
{
    TfrmPadrao::LimpaCampos();
    FVolkCarregado.clear();
    FMunicipioCarregado.clear();
    // No establishment: no current key, nothing kept from a load.
    FChaveAtual.clear();
    FDTercqajCarregado.clear();
    FCodZoqwuxCarregado.clear();
    FIndUniespCarregado.clear();
    FIndVincWuxCarregado.clear();
    FStVolkGeradoCarregado.clear();
    FCpfDiretorClinico.clear();
    FRegDiretorClinico.clear();
    FCodAldeia.clear();
    FCodPoloBase.clear();
    // The coordinators of the psychosocial and residential blocks.
    for (QString *codigo : {&FProfIdAtenPsico, &FCboAtenPsico, &FTpWuxAtenPsico, &FIndVincAtenPsico,
                            &FProfIdRegimeResid, &FCboRegimeResid, &FTpWuxRegimeResid, &FIndVincRegimeResid,
                            &FProfIdCapsRef, &FCboCapsRef, &FTpWuxCapsRef, &FIndVincCapsRef})
        codigo->clear();
    // The mask goes away with the text, so the next number typed is not forced into the format of
    // the previous one. The date edits below keep theirs.
    for (QLineEdit *e : {edtCpfCnpj, edtCnpjMant}) {
        e->clear();
        DefineMascara(e, QString());
    }
    for (QLineEdit *e : {edtDtExpedicao, edtDtAtivResTerap, edtDtDesatResTerap, edtDt_ativacao_RegimeResid,
                         edtdt_desativacao_RegimeResid})
        e->clear();
    pnlTipoPrestador->clear();
    // Without a provider type the philanthropy question is closed again.
    HabilitaAdesaoFilantropico();
    pnlNatureza_Juridica->clear();
    paInfoEstabelecimento->clear();
    IniciaMunicipiosSrvRef();
    AtualizaBotoesEstabelecimento();
}

void TfrmModBasico::suiBtnCancelarClick()
{
    TfrmPadrao::suiBtnCancelarClick();
    // Whatever the answer, the form holds no establishment afterwards.
    LimpaEstabelecimento(FEstabelecimento, false);
    AtualizaBotoesEstabelecimento();
}

// Empties the trees of FArvores and also forgets pending deletions and the marks of changed
// blocks, so the form counts as unchanged. Call it before loading a record, never after.
void TfrmModBasico::LimpaListas()
{
    FListaExclusao.clear();
    FListaAlterada.clear();
    FAtencaoPsicossocialAlterada = false;
    FRegimeResidencialAlterado = false;
    for (QTreeView *arvore : FArvores)
        EsvaziaArvore(arvore);
}

// Code 0 means that no item is being altered. FormKeyDown depends on it to decide whether Esc
// belongs to an item.
void TfrmModBasico::InterrompeAlteracao()
{
    FCodigoAlteracao = 0;
    timerAlteraInfo->stop();
}

// ---- Page rules --------------------------------------------------------------

void TfrmModBasico::pageCtrlModulosChange()
{
    // Sets the title, refreshes what the new page shows and warns when the page does not fit the
    // establishment's type. It runs on each tab change and once from FormShow.
    const QString tipo = CodigoCombo(cmbTpUnidade);
    setWindowTitle(TituloModulo("Básico"));
    // The index is -1 when no tab is current, so both ends of the table are checked. A page with a
    // null title keeps the "Básico" title set just above, without the period suffix.
    const int pagina = pageCtrlModulos->currentIndex();
    if (pagina >= 0 && pagina < int(std::size(kTitulosModulos)) && kTitulosModulos[pagina])
        setWindowTitle(TituloModulo(kTitulosModulos[pagina]) + FSufixoCompetencia);

    // The list of services per address is rebuilt on each return to this page, as on entering the
    // complementary address sub-page, so that it follows changes made elsewhere in the editor.
    if (pagina == pgBasico) {
        EsvaziaArvore(vstEnderecoCompXServico);
        MontaServicosEnderecoComp();
    }
    else if (pagina == pgResTer)
        suiPageControl1->setCurrentIndex(0);

    // Pages that belong to a single establishment type, each with the code it needs and its
    // warning. For example, page pgRegimeResid with type "70" shows the third text, while type
    // "78" shows nothing. During an insert with no type chosen yet the code is empty, so the
    // warning appears as well.
    const struct {
        int pagina;
        const char *tipo;
        QTabWidget *paginas;
        const char *texto;
    } exigidos[] = {
        {pgUnidAcol, "70", suiPageControl2,
         "Preenchimento do Módulo \"Unidade de Acolhimento\" somente para Estabelecimento do tipo \"70-CENTRO DE "
         "ATENCAO PSICOSSOCIAL\""},
        {pgAtenPsico, "70", suiPageControl3,
         "Preenchimento do Módulo \"Atenção Psicossocial\" somente para Estabelecimento do tipo \"70-CENTRO DE "
         "ATENCAO PSICOSSOCIAL\""},
        {pgRegimeResid, "78", suiPageControl4,
         "Preenchimento do Módulo \"Regime Residencial\" somente para Estabelecimento do tipo \"78-UNIDADE DE "
         "ATENÇÃO EM REGIME RESIDENCIAL\""},
    };
    // With no establishment shown and none being edited there is no type
    // to warn about.
    const bool estabelecimento = !FEstabelecimento.unidade_id.trimmed().isEmpty() || OperacaoAtual() == 1
                                 || OperacaoAtual() == 2;
    for (const auto &e : exigidos) {
        if (!estabelecimento || pagina != e.pagina || tipo == QLatin1String(e.tipo))
            continue;
        // The page opens all the same; the save refuses it.
        MensagemPadrao(3, QStringLiteral("ATENÇÃO : \r") + QString::fromUtf8(e.texto));
        e.paginas->setCurrentIndex(0);
    }
    // Pending events are handled inside this call, so other handlers of the form, this one
    // included, can run before it returns. Do not count on unchanged state after it.
    QCoreApplication::processEvents();
}

void TfrmModBasico::pgCtrlModBasChange()
{
    switch (pgCtrlModBas->currentIndex()) {
    case sbIdentPrincipal:
        // Consulting leaves the panel locked, and a locked combo cannot take the focus.
        if (paModBasico1->isEnabled() && cmbTpUnidade->isEnabled())
            DefineFoco(cmbTpUnidade);
        break;
    case sbIdentComplementar: {
        // These tests compare the shown descriptions and not the codes, so the texts in the code
        // tables must match to the letter, number and missing accents included.
        const QString esfera = cmbEsferaAdm->currentText().trimmed();
        const QString retencao = cmbRetTributos->currentText().trimmed();
        const bool habilita = esfera == QLatin1String("04-PRIVADA")
                              && (retencao == QLatin1String("11-UNIDADE FILANTROPICA")
                                  || retencao == QLatin1String("12-UNIDADE SEM FINS LUCRATIVOS")
                                  || retencao == QLatin1String("15-UNIDADE SINDICAL"));
        suiPnlRepresentanteLegal->setEnabled(habilita);
        // The legal representative applies only to the combinations above. Entering this sub-page
        // with another one erases the four fields, even if they were filled earlier.
        if (!habilita)
            for (QLineEdit *e : {edtCpfRepresentanteLegal, edtNmRepresentanteLegal, edtCargoRepresentanteLegal,
                                 edtemailRepresentanteLegal})
                e->clear();
        break;
    }
    case sbEnderecoComplementar:
        DefineFoco(edtIdentificacao_EndComp);
        EsvaziaArvore(vstEnderecoCompXServico);
        MontaServicosEnderecoComp();
        break;
    case sbCaracterizacao: {
        QString natureza;
        if (dmConsultas) {
            const QString cpfCnpj = TextoEdit(edtCpfCnpj);
            const QString mantenedora = TextoEdit(edtCnpjMant).trimmed();
            // Fourteen characters are taken for a CNPJ; any other length falls back to the number
            // of the maintaining entity. The test needs the mask to drop its literals, because a
            // CPF has 11 digits but also reaches 14 characters with its punctuation.
            if (cpfCnpj.size() == 14)
                dmConsultas->BuscaNaturezaJuridicaCnpj(cpfCnpj.trimmed(), natureza);
            else if (!mantenedora.isEmpty())
                dmConsultas->BuscaNaturezaJuridicaCnpj(mantenedora, natureza);
            // The label changes only when a legal nature was found. An empty answer keeps the text
            // already there, which LimpaCampos clears between establishments.
            if (!natureza.trimmed().isEmpty()) {
                QString texto;
                dmConsultas->FormataNaturezaJuridica(natureza, texto);
                pnlNatureza_Juridica->setText(texto);
            }
        }
        break;
    }
    case sbConvenio:
        DefineFoco(edtNu_Doc_Portaria);
        break;
    case sbOrgParceiras:
        DefineFoco(edtCNPJ_OrgParc);
        break;
    default:
        break;
    }
}

// Starts the entry again for the chosen installation type. Only the third item has subtypes, and
// since the subtype has just been emptied, its installation list stays blank until one is chosen
// and CarregaInstFisicas runs again.
void TfrmModBasico::rdgTpInstClick()
{
    cmbSubTpInstFis->setCurrentIndex(-1);
    cmbSubTpInstFis->setEditText(QString());
    edtQtdInstFis->clear();
    edtLeitosInstFis->clear();
    cmbSubTpInstFis->setEnabled(rdgTpInst->ItemIndex() == 2);
    CarregaInstFisicas();
}

// Reloads the installations allowed by the type and, for the third item, by the subtype. The old
// items and codes are dropped first, so a choice that gives no filter leaves an empty combo and
// not the list of the previous type.
void TfrmModBasico::CarregaInstFisicas()
{
    cmbInstFisica->clear();
    FCodigosCombo.remove(cmbInstFisica);
    QString filtro1, filtro2;
    switch (rdgTpInst->ItemIndex()) {
    case 0:
        filtro1 = QStringLiteral("99");
        filtro2 = QStringLiteral("0");
        break;
    case 1:
        filtro1 = QStringLiteral("99");
        filtro2 = QStringLiteral("1");
        break;
    case 2: {
        // The filter comes from the position of the subtype in its combo, counted from one: the
        // first gives "01" and the third "03", each with "2" as second filter. The order of that
        // list therefore matters. Typed text that matches no item loads nothing.
        const int subtipo = cmbSubTpInstFis->findText(cmbSubTpInstFis->currentText(), Qt::MatchExactly);
        if (!cmbSubTpInstFis->currentText().isEmpty() && subtipo >= 0) {
            filtro1 = QStringLiteral("0") + QString::number(subtipo + 1);
            filtro2 = QStringLiteral("2");
        }
        break;
    }
    default:
        break;
    }
    if (!filtro1.isEmpty())
        CarregaComboCodigos(cmbInstFisica, 1001290, filtro1, filtro2);
}

// Runs when any control of FControlesSaidaPrestador loses the focus, not only the provider's own
// edit, so it must remain harmless to repeat. The name is written even when empty, which removes
// the name of an earlier provider.
void TfrmModBasico::edtVolkPrestExit()
{
    FVolkPrestador = edtVolkPrest->text().trimmed();
    QString nome;
    if (dmConsultas)
        dmConsultas->BuscaNomeEstabTerceiro(FVolkPrestador, nome);
    edtDsPrestSrvEsp->setText(nome);
}

// The description needs both codes. The label is cleared before the test, so an incomplete pair
// shows nothing and not the previous provider type.
void TfrmModBasico::MostraTipoPrestador()
{
    pnlTipoPrestador->clear();
    const QString esfera = CodigoCombo(cmbEsferaAdm);
    const QString retencao = CodigoCombo(cmbRetTributos);
    if (esfera.isEmpty() || retencao.isEmpty() || !dmConsultas)
        return;
    QString descricao;
    dmConsultas->BuscaDescricaoPrestador(esfera, retencao, descricao);
    pnlTipoPrestador->setText(descricao);
}

void TfrmModBasico::cmbRetTributosExit()
{
    MostraTipoPrestador();
    HabilitaAdesaoFilantropico();
}

// Shared entry of the lookup buttons and of the toolbar's Profissionais and Equipes. It decides
// whether a lookup is allowed at this moment and leaves the search itself to PesquisaPorTag.
void TfrmModBasico::btnPesqMantClick(QWidget *Sender)
{
    QString competencia;
    if (dmMain)
        dmMain->RetornaCompetenciaHistorico(competencia);
    // For a past period the record buttons are hidden, so no operation could have been started.
    // Operation 4 is set here so that the check below lets the lookup through.
    if (!competencia.isEmpty())
        DefineOperacao(4);
    const int operacao = OperacaoAtual();
    if (operacao != 1 && operacao != 2 && operacao != 4)
        return;
    if (Sender == btnPesqPrestSrvEsp && !chkGrpTpProprioTerc->Checked(1)) {
        MensagemPadrao(3, QStringLiteral("ATENÇÃO : \rServiço deve ser caracterizado como Terceirizado."));
        return;
    }
    // Push buttons and tool buttons both arrive as QWidget, and QAbstractButton is the class they
    // share. Another kind of widget would become a null pointer here.
    PesquisaPorTag(qobject_cast<QAbstractButton *>(Sender));
}

// ---- Keyboard and blink ------------------------------------------------------

bool TfrmModBasico::FormKeyDown(QKeyEvent *tecla)
{
    // Returns true when the key has been used up. Esc counts only while an item is being altered;
    // otherwise false leaves it to the caller. Enter counts only when a rule below matches the
    // focus.
    if (tecla->key() == Qt::Key_Escape) {
        // Esc ends the alteration of an item; the entry keeps its values.
        if (FCodigoAlteracao > 0) {
            DefineModoAlteracao(0);
            return true;
        }
        return false;
    }
    if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter)
        return false;
    // Each rule looks at the focus as the rules before it left it.
    const struct {
        // A rule moves the focus from either source to its target, and a null target stands for
        // the next sub-page. Order matters because later rules see the new focus: the address
        // fields are listed from last to first, so Enter on edtLogradouro stops at
        // edtNoLogradouro. Listed forwards, the same key would run on through the fields after it.
        QWidget *de1, *de2, *para;
    } regras[] = {
        {rdgTPLicencaSani, nullptr, edtDtExpedicao},
        {edtDtExpedicao, nullptr, edtDtValidadeSanit},
        {edtDtValidadeSanit, nullptr, edtAlvara},
        {edtAlvara, nullptr, rdgEsferaAdm},
        {rdgEsferaAdm, nullptr, cmbBancos},
        {edtAgencia, nullptr, edtContaCorrente},
        {cmbBancos, nullptr, edtAgencia},
        {edtEmail, nullptr, nullptr}, // to the sub-page Identificação Complementar
        {edtFax, nullptr, edtEmail},
        {edtTelefone, nullptr, edtFax},
        {edtModAssist, nullptr, edtTelefone},
        {edtDSanit, nullptr, edtModAssist},
        {edtMicrorreg, nullptr, edtDSanit},
        {edtRSaude, nullptr, edtMicrorreg},
        {edtCep, nullptr, edtRSaude},
        {edtNomeMun, edtCdMun, edtCep},
        {edtBairro, nullptr, edtCdMun},
        {edtComplemento, nullptr, edtBairro},
        {edtNoLogradouro, nullptr, edtComplemento},
        {edtLogradouro, nullptr, edtNoLogradouro},
        {edtNomeFantasia, nullptr, edtLogradouro},
        {edtRazaoSocial, nullptr, edtNomeFantasia},
        {edtCpfCnpj, edtCnpjMant, edtRazaoSocial},
        {edtNoVolk, nullptr, edtCnpjMant},
        {cmbTpUnidade, nullptr, cmbSubTipoUnidade},
        {edtDtAtivResTerap, nullptr, edtDtDesatResTerap},
        {edtCapResFem, nullptr, edtDtAtivResTerap},
        {edtCapResMasc, nullptr, edtCapResFem},
        {edtTelefoneResTer, nullptr, edtCapResMasc},
        {edtDDDTel, nullptr, edtTelefoneResTer},
        {edtUfResTerap, nullptr, edtDDDTel},
        {edtCepResTer, nullptr, edtUfResTerap},
        {edtCdMunResTer, edtNomeMunResTer, edtCepResTer},
        {edtBairroResTer, nullptr, btnPesqMunResTer},
        {edtComplementoResTer, nullptr, edtBairroResTer},
        {edtNoLogradouroResTer, nullptr, edtComplementoResTer},
        {edtLogradouroResTer, nullptr, edtNoLogradouroResTer},
        {edtNu_Residencia, nullptr, edtLogradouroResTer},
        {edtNmRefResTer, nullptr, edtLogradouroResTer},
        {edtDtDesatResTerap, nullptr, btnPesqProfCboResTer},
        {rdgSt_Parceria_Ong, nullptr, btnPesqOng_ResTer},
        {edtNo_acolhimento_Unid_Acol, nullptr, rdgTp_acolhimento_Unid_Acol},
        {edtNu_CNPJ_Ong_Unid_Acol, nullptr, edtNu_vagas_Unid_Acol},
        {edtDt_ativacao_Unid_Acol, nullptr, btnPesqProfCoordUnid_Acol},
    };
    bool tratada = false;
    // The loop has no early exit: after a match the remaining rules are still tested against the
    // focus just set.
    for (const auto &r : regras) {
        if (!FocoEm(r.de1) && !FocoEm(r.de2))
            continue;
        tratada = true;
        if (r.para)
            Foca(r.para);
        else
            pgCtrlModBas->setCurrentWidget(tbsIdentComplementar);
    }
    return tratada;
}

void TfrmModBasico::timerAlteraInfoTimer()
{
    // Runs at each tick of the timer. The five buttons named here are not in FBotoesAlterar, so
    // they blink only while the item of their own code is being altered; for any other code just
    // the shared buttons blink.
    QList<QPushButton *> botoes;
    switch (FCodigoAlteracao) {
    case 1001030:
        botoes << btnAlteraNivAt;
        break;
    case 1001040:
        botoes << btnAlteraAtPrest;
        break;
    case 1001160:
        botoes << btnAlteraComissao;
        break;
    case 1001800:
        botoes << btnAlteraAvaliacao;
        break;
    case 1001950:
        botoes << btnAlteraHorarioFuncionamento;
        break;
    default:
        break;
    }
    botoes << FBotoesAlterar;
    // Qt does not convert a list of QPushButton pointers into one of the base class, so the list
    // is built again from its range.
    PiscaBotoes(QList<QAbstractButton *>(botoes.begin(), botoes.end()), timerAlteraInfoTag);
}

bool TfrmModBasico::eventFilter(QObject *obj, QEvent *e)
{
    // Turns the loss of focus into the exit handlers of certain controls. The event is only
    // observed: it goes on to the base filter in every case, so the controls still receive it.
    if (e->type() == QEvent::FocusOut && obj->isWidgetType()) {
        auto *w = static_cast<QWidget *>(obj);
        // Controls of other windows may pass through the same filter, and leaving them must not
        // start the handlers of this form. For the combo, its inner line edit is compared as well,
        // because in an editable combo that is the widget that loses the focus.
        if (w->window() == this) {
            if (FControlesSaidaPrestador.contains(w))
                edtVolkPrestExit();
            else if (w == cmbRetTributos || (cmbRetTributos && w == cmbRetTributos->lineEdit()))
                cmbRetTributosExit();
        }
    }
    return TfrmPadrao::eventFilter(obj, e);
}

// ---- Leaving the editor, the in-use mark, the module panels -----------------

void TfrmModBasico::suiBtnSairClick()
{
    // Closing first ends any item alteration, so the timer does not go on blinking in a closed
    // window. The in-use mark is released next, while the record still holds its volk;
    // LimpaEstabelecimento comes only at the end.
    FCodigoAlteracao = 0;
    timerAlteraInfoTag = 0;
    timerAlteraInfo->stop();
    LiberaEstabelecimentoEmUso();
    TfrmPadrao::suiBtnSairClick();
    // The chosen past period ends with the window. If it remained set, the next FormShow would
    // again hide the record buttons.
    if (dmMain)
        dmMain->DefineCompetenciaHistorico(QString());
    LimpaEstabelecimento(FEstabelecimento, false);
    AtualizaBotoesEstabelecimento();
}

void TfrmModBasico::LiberaEstabelecimentoEmUso()
{
    // A deactivated establishment is released as well: the read for Alterar
    // marks it before the editor refuses to alter it, and nothing else would
    // ever clear that mark.
    if (FEstabelecimento.volk.isEmpty() || !dmMov)
        return;
    // Depends on FEstabelecimento still describing the marked establishment, so call this before
    // loading or emptying the record. The value true makes this call a release.
    dmMov->MarcaUsuarioEmUso(FEstabelecimento.volk, true);
}

void TfrmModBasico::AvisaEstabelecimentoEmUso(const QString &usuario, const QString &estacao,
                                              const QString &consequencia)
{
    const QString logado = dmMain ? dmMain->RetornaUsuario() : QString();
    QString texto;
    // User names are compared without regard to case, so "ANA" and "ana" are the same user and get
    // the text about another station. The station is added only when it is known, and the caller
    // supplies the closing sentence on what follows from the conflict.
    if (usuario.compare(logado, Qt::CaseInsensitive) == 0) {
        texto = QStringLiteral("ESTABELECIMENTO EM USO PELO MESMO USUÁRIO (") + usuario
                + QStringLiteral(") EM OUTRA ESTAÇÃO");
        if (!estacao.isEmpty())
            texto += QStringLiteral(" (") + estacao + QStringLiteral(")");
    } else {
        texto = QStringLiteral("ESTABELECIMENTO EM USO PELO USUÁRIO ") + usuario;
        if (!estacao.isEmpty())
            texto += QStringLiteral(" NA ESTAÇÃO ") + estacao;
    }
    MensagemPadrao(3, QStringLiteral("ATENÇÃO : \r\r") + texto + QStringLiteral(".\r\r") + consequencia);
}

bool TfrmModBasico::PodeExcluirRegistro()
{
    // A record that another user holds open must not be deleted under them.
    return !FEmUsoPorOutro;
}

// Locks or unlocks the entry panels in one step while the tabs stay usable, so a consulted record
// can be paged through but not edited. A control disabled on its own account, such as
// pnlSaudeIndigena, does not come back with its panel and has to be enabled separately.
void TfrmModBasico::HabilitaPaineisModulos(bool Valor)
{
    for (QWidget *p : {paModBasico1, paModBasico2, paModBasico5, paModBasico6, paModBasico7, paModConj1,
                       paModConj3, paModConj5, paModConj7, paModEqpt1, paModEqpt3, paModCoop1, paModDialise1,
                       paModDialise2, paModDialise4, paModQuimio1, paModQuimio2, paModQuimio4, paModHemo1,
                       paModHemo2, paModHemo3, paModHemo5, paModLeitos1, paModResTer1, paModResTer2,
                       paModResTer3, paModResTer5})
        p->setEnabled(Valor);
}
