/*
 * Builds the care team editor in code, without a designer form, and moves it between inclusion,
 * alteration, consultation and deletion. The constructor creates the pages first, then connects
 * their signals, then fills the combos and closes the panels; the connections need every widget to
 * exist by then. An operation button enters through suiBtnIncClick, which checks access, clears
 * what the last operation left and hands over to the base form. What may be edited is decided by
 * enabling panels and groups: LiberaEquipe opens them according to the deactivation type and
 * BloqueiaEquipe shuts them. The team's key and type sit in member strings beside the controls, so
 * fields, grids, row lists and these strings have to be cleared together.
 */
#include "uFrmCadEquipes.h"

#include "uComponentes.h"
#include "uDlgPadrao.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uFabricaJanelas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Handed to DefineTag in the constructor and used again as the function code of the print routine.
// The access check adds the operation number to the tag, so with this base operation 2 asks for
// 1001102.
constexpr int kFuncaoEquipes = 1001100;
const QString kAtencao = QStringLiteral("ATENÇÃO : \r");

// A tamanho of 0 leaves Qt's own length limit in place. Read-only stops typing, not setText, so a
// search can still fill a field that the user cannot edit by hand.
QLineEdit *Edit(QWidget *dono, const char *nome, int tamanho = 0, bool somenteLeitura = false)
{
    auto *e = new QLineEdit(dono);
    e->setObjectName(QLatin1String(nome));
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    e->setReadOnly(somenteLeitura);
    return e;
}

// The button does nothing yet. Its click is connected in LigaEventos, so a new button needs an
// entry there as well.
QPushButton *Botao(QWidget *dono, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, dono);
    b->setObjectName(QLatin1String(nome));
    return b;
}

// The group comes without a layout. The caller installs one, mostly by passing a new QVBoxLayout
// built on the group to Linha.
QGroupBox *Grupo(QWidget *dono, const char *nome, const QString &titulo)
{
    auto *g = new QGroupBox(titulo, dono);
    g->setObjectName(QLatin1String(nome));
    return g;
}

QCheckBox *Caixa(QWidget *dono, const char *nome, const QString &texto)
{
    auto *c = new QCheckBox(texto, dono);
    c->setObjectName(QLatin1String(nome));
    return c;
}

// The combo starts empty. PreparaTela fills the team type and deactivation type combos and keeps
// their codes in separate lists.
QComboBox *Combo(QWidget *dono, const char *nome)
{
    auto *c = new QComboBox(dono);
    c->setObjectName(QLatin1String(nome));
    return c;
}

// The number of columns follows from the titles. The rows are flat, so the space for expand arrows
// is turned off, and the last column keeps its own width instead of filling the rest of the grid.
QTreeWidget *Grade(QWidget *dono, const char *nome, const QStringList &titulos)
{
    auto *g = new QTreeWidget(dono);
    g->setObjectName(QLatin1String(nome));
    g->setRootIsDecorated(false);
    g->setHeaderLabels(titulos);
    g->header()->setStretchLastSection(false);
    return g;
}

// A row of labelled controls.
QHBoxLayout *Linha(QLayout *pai, std::initializer_list<QWidget *> controles)
{
    // The row has no parent at this point; addLayout below gives it to pai, which then owns it.
    // The trailing stretch keeps the controls at the left at their natural width.
    auto *l = new QHBoxLayout;
    for (QWidget *w : controles)
        l->addWidget(w);
    l->addStretch();
    // Only a box layout takes the row by itself. With any other layout the caller would have to
    // place the returned row, or it would have no owner.
    if (auto *v = qobject_cast<QBoxLayout *>(pai))
        v->addLayout(l);
    return l;
}

// Labels made here get no object name, so they cannot be found by name later. A label that other
// code has to reach is built by hand, as lblInfoEquipe is.
QLabel *Rotulo(QWidget *dono, const QString &texto)
{
    return new QLabel(texto, dono);
}

} // namespace

// The order of the steps matters: pages, timer, connections, lists, and last the closing of the
// panels. The form opens with nothing editable until an operation is chosen.
TfrmCadEquipes::TfrmCadEquipes(QWidget *parent) : TfrmPadrao(parent)
{
    setObjectName(QStringLiteral("frmCadEquipes"));
    setWindowTitle(QStringLiteral("ZARVO - Cadastro de Equipes - versão 3.1.70"));
    DefineTag(kFuncaoEquipes);
    DefineLiberaAoFechar(true);

    auto *raiz = new QVBoxLayout(paCliente);
    lblInfoEquipe = new QLabel(paCliente);
    lblInfoEquipe->setObjectName(QStringLiteral("lblInfoEquipe"));
    lblEquipeValida = new QLabel(paCliente);
    lblEquipeValida->setObjectName(QStringLiteral("lblEquipeValida"));
    lblEstabDesativado = new QLabel(paCliente);
    lblEstabDesativado->setObjectName(QStringLiteral("lblEstabDesativado"));
    Linha(raiz, {lblInfoEquipe, lblEquipeValida, lblEstabDesativado});
    pgCtrlEquipe = new QTabWidget(paCliente);
    pgCtrlEquipe->setObjectName(QStringLiteral("pgCtrlEquipe"));
    raiz->addWidget(pgCtrlEquipe);

    // The order of these three calls fixes the tab indexes. Identification becomes 0 and
    // characterization 1, and MontaPaginasVinculos relies on that when it hides the tabs from
    // index 2 on.
    MontaIdentificacao();
    MontaCaracterizacao();
    MontaPaginasVinculos();

    // The timer has to exist before LigaEventos connects its timeout. It is only configured here,
    // not started; at 500 ms it ticks twice a second while it runs.
    timerAlteraInfo = new QTimer(this);
    timerAlteraInfo->setObjectName(QStringLiteral("timerAlteraInfo"));
    timerAlteraInfo->setInterval(500);

    // The team editor has no warnings command; its consistency is the
    // second auxiliary button.
    toolBtnAux1->setVisible(false);
    toolBtnAux3->setVisible(false);
    toolBtnAux2->setText(QStringLiteral("Consistência"));
    toolBtnAux2->setVisible(true);

    // Needs every page and the timer in place, because it connects to the member pointers that the
    // steps above have set.
    LigaEventos();
    PreparaTela();
    // A successful write keeps the operation: Consultar after an inclusion,
    // Alterar after an alteration.
    DefineFinalizaAposGravar(false);
    // The first three panels are reopened by HabilitaEdicao. The last two groups lie inside
    // pnlProfissionais but are disabled on their own, so opening that panel does not open them;
    // they need their own setEnabled(true).
    for (QWidget *w : std::initializer_list<QWidget *>{pnlIdentificacao, pnlProfissionais, pnlVincESF_NASF, static_cast<QWidget *>(gpbCHOutraEquipe),
                       static_cast<QWidget *>(gpbProfCHCompl)})
        w->setEnabled(false);
    LimpaProfissional();
}

// Nothing is deleted by hand: the widgets and the timer have a parent, and Qt deletes children
// together with it.
TfrmCadEquipes::~TfrmCadEquipes() = default;

// The controls lie in pnlIdentificacao and not directly on the tab page. Disabling that panel
// locks the whole content while the tab itself can still be selected and read.
void TfrmCadEquipes::MontaIdentificacao()
{
    // Created without a parent on purpose of addTab, which makes the tab widget the owner of the
    // page.
    tbsIdentificacao = new QWidget;
    tbsIdentificacao->setObjectName(QStringLiteral("tbsIdentificacao"));
    pgCtrlEquipe->addTab(tbsIdentificacao, QStringLiteral("Identificação"));
    auto *lp = new QVBoxLayout(tbsIdentificacao);
    pnlIdentificacao = new QWidget(tbsIdentificacao);
    pnlIdentificacao->setObjectName(QStringLiteral("pnlIdentificacao"));
    lp->addWidget(pnlIdentificacao);
    auto *l = new QVBoxLayout(pnlIdentificacao);
    QWidget *p = pnlIdentificacao;

    gpbEstabelecimento = Grupo(p, "gpbEstabelecimento", QStringLiteral("Estabelecimento de Saúde"));
    // Code and name of the establishment are read-only, so they change through the search button
    // or from code and not by typing.
    edtVolk = Edit(gpbEstabelecimento, "edtVolk", 7, true);
    edtNmFantasia = Edit(gpbEstabelecimento, "edtNmFantasia", 60, true);
    btnPesqVolk = Botao(gpbEstabelecimento, "btnPesqVolk", QStringLiteral("..."));
    // Building the QVBoxLayout on the group installs it as the group's layout, so the group owns
    // it and no pointer has to be kept. The same form is used for the other groups.
    Linha(new QVBoxLayout(gpbEstabelecimento), {edtVolk, btnPesqVolk, edtNmFantasia});
    l->addWidget(gpbEstabelecimento);

    gpbTipoEquipe = Grupo(p, "gpbTipoEquipe", QStringLiteral("Tipo de Equipe"));
    cmbTpEquipe = Combo(gpbTipoEquipe, "cmbTpEquipe");
    cbmSub_tipo_equipe = Combo(gpbTipoEquipe, "cbmSub_tipo_equipe");
    edtco_equipe = Edit(gpbTipoEquipe, "edtco_equipe", 10);
    Linha(new QVBoxLayout(gpbTipoEquipe), {cmbTpEquipe, Rotulo(gpbTipoEquipe, QStringLiteral("Subtipo")),
                                           cbmSub_tipo_equipe, Rotulo(gpbTipoEquipe, QStringLiteral("INE")),
                                           edtco_equipe});
    l->addWidget(gpbTipoEquipe);

    gpbNomeEquipe = Grupo(p, "gpbNomeEquipe", QStringLiteral("Nome da Equipe"));
    edtNmRefEquipe = Edit(gpbNomeEquipe, "edtNmRefEquipe", 60);
    Linha(new QVBoxLayout(gpbNomeEquipe), {edtNmRefEquipe});
    l->addWidget(gpbNomeEquipe);

    gpbArea = Grupo(p, "gpbArea", QStringLiteral("Área"));
    // The whole area block is read-only, from municipality to area description. The user gets to a
    // different area through btnPesqArea, which IncluiRegistro makes visible.
    edtCodMun = Edit(gpbArea, "edtCodMun", 6, true);
    edtNmMunicipio = Edit(gpbArea, "edtNmMunicipio", 0, true);
    edtCdSegmento = Edit(gpbArea, "edtCdSegmento", 2, true);
    edtDsSegmento = Edit(gpbArea, "edtDsSegmento", 0, true);
    edtCodArea = Edit(gpbArea, "edtCodArea", 4, true);
    edtDsArea = Edit(gpbArea, "edtDsArea", 0, true);
    btnPesqArea = Botao(gpbArea, "btnPesqArea", QStringLiteral("..."));
    Linha(new QVBoxLayout(gpbArea), {edtCodMun, edtNmMunicipio, edtCdSegmento, edtDsSegmento, edtCodArea,
                                     btnPesqArea, edtDsArea});
    l->addWidget(gpbArea);

    gpbPopAssist = Grupo(p, "gpbPopAssist", QStringLiteral("População Assistida"));
    auto *gp = new QGridLayout(gpbPopAssist);
    ckbPopAssist_Quilombolas = Caixa(gpbPopAssist, "ckbPopAssist_Quilombolas", QStringLiteral("01 - Quilombolas"));
    ckbPopAssist_Assentados = Caixa(gpbPopAssist, "ckbPopAssist_Assentados", QStringLiteral("02 - Assentados"));
    ckbPopAssist_Geral = Caixa(gpbPopAssist, "ckbPopAssist_Geral", QStringLiteral("03 - Geral"));
    ckbPopAssist_Escola = Caixa(gpbPopAssist, "ckbPopAssist_Escola", QStringLiteral("04 - PSE"));
    ckbPopAssist_Pronasci = Caixa(gpbPopAssist, "ckbPopAssist_Pronasci", QStringLiteral("05 - PRONASCI"));
    ckbPopAssist_Indigena = Caixa(gpbPopAssist, "ckbPopAssist_Indigena", QStringLiteral("06 - Indígena"));
    ckbPopAssist_Ribeirinha = Caixa(gpbPopAssist, "ckbPopAssist_Ribeirinha", QStringLiteral("07 - Ribeirinha"));
    ckbPopAssist_Situacao_Rua =
        Caixa(gpbPopAssist, "ckbPopAssist_Situacao_Rua", QStringLiteral("08 - Em situação de Rua"));
    ckbPopAssist_Priv_Liberdade =
        Caixa(gpbPopAssist, "ckbPopAssist_Priv_Liberdade", QStringLiteral("09 - Pessoa Privada de Liberdade"));
    ckbPopAssist_Conflito_Lei = Caixa(gpbPopAssist, "ckbPopAssist_Conflito_Lei",
                                      QStringLiteral("10 - Pessoa c Transtorno Mental em Conflito com a Lei"));
    ckbPopAssist_Adol_Conf_Lei =
        Caixa(gpbPopAssist, "ckbPopAssist_Adol_Conf_Lei", QStringLiteral("11 - Adolescente em Conflito com a Lei"));
    // The list is read from the member pointers, so all eleven boxes must have been created before
    // this call.
    const QList<QCheckBox *> caixas = CaixasPopulacao();
    // Four boxes go in a row. The sixth, i = 5, lands in row 1, column 1, and the eleventh, i =
    // 10, in row 2, column 2.
    for (int i = 0; i < caixas.size(); ++i)
        gp->addWidget(caixas[i], i / 4, i % 4);
    l->addWidget(gpbPopAssist);

    gpbAtivacao = Grupo(p, "gpbAtivacao", QStringLiteral("Ativação"));
    dtAtivacaoEquipe = Edit(gpbAtivacao, "dtAtivacaoEquipe", 10);
    DefineMascaraData(dtAtivacaoEquipe);
    Linha(new QVBoxLayout(gpbAtivacao), {Rotulo(gpbAtivacao, QStringLiteral("Data de Ativação")), dtAtivacaoEquipe});
    l->addWidget(gpbAtivacao);

    // This group is hidden for an inclusion and shown again by LiberaEquipe and ExcluiRegistro.
    // Its reactivation button has a visibility of its own and appears for deactivation type "01".
    gpbDesativacao = Grupo(p, "gpbDesativacao", QStringLiteral("Desativação"));
    dtDesativacaoEquipe = Edit(gpbDesativacao, "dtDesativacaoEquipe", 10);
    DefineMascaraData(dtDesativacaoEquipe);
    cmbTipoDesativ = Combo(gpbDesativacao, "cmbTipoDesativ");
    cmbMotivoDesativ = Combo(gpbDesativacao, "cmbMotivoDesativ");
    btnReativarEquipe = Botao(gpbDesativacao, "btnReativarEquipe", QStringLiteral("Reativar Equipe"));
    Linha(new QVBoxLayout(gpbDesativacao), {dtDesativacaoEquipe, cmbTipoDesativ, cmbMotivoDesativ,
                                            btnReativarEquipe});
    l->addWidget(gpbDesativacao);

    gpbUOM = Grupo(p, "gpbUOM", QStringLiteral("UOM"));
    edtco_volk_uom = Edit(gpbUOM, "edtco_volk_uom", 7);
    btnPesqVOLK_UOM = Botao(gpbUOM, "btnPesqVOLK_UOM", QStringLiteral("..."));
    edtnu_ch_amb_uom = Edit(gpbUOM, "edtnu_ch_amb_uom", 2);
    Linha(new QVBoxLayout(gpbUOM), {edtco_volk_uom, btnPesqVOLK_UOM, Rotulo(gpbUOM, QStringLiteral("CH Amb")),
                                    edtnu_ch_amb_uom});
    l->addWidget(gpbUOM);

    gpbPreceptor = Grupo(p, "gpbPreceptor", QStringLiteral("Preceptor"));
    edtCpfProf_Preceptor = Edit(gpbPreceptor, "edtCpfProf_Preceptor", 11, true);
    edtNomeProf_Preceptor = Edit(gpbPreceptor, "edtNomeProf_Preceptor", 0, true);
    edtVOLKProf_Preceptor = Edit(gpbPreceptor, "edtVOLKProf_Preceptor", 0, true);
    btnPesqProfPreceptor = Botao(gpbPreceptor, "btnPesqProfPreceptor", QStringLiteral("..."));
    Linha(new QVBoxLayout(gpbPreceptor), {edtCpfProf_Preceptor, btnPesqProfPreceptor, edtNomeProf_Preceptor,
                                          edtVOLKProf_Preceptor});
    l->addWidget(gpbPreceptor);
    l->addStretch();
}

// Builds the fields for one member of the team, the buttons that act on the list and the grid of
// members. The fields are an entry area: they hold the member being worked on, while FLinhasProf
// is cleared along with the grid as its list of rows.
void TfrmCadEquipes::MontaCaracterizacao()
{
    tbsCaracterizacao = new QWidget;
    tbsCaracterizacao->setObjectName(QStringLiteral("tbsCaracterizacao"));
    pgCtrlEquipe->addTab(tbsCaracterizacao, QStringLiteral("Caracterização"));
    auto *lp = new QVBoxLayout(tbsCaracterizacao);
    pnlProfissionais = new QWidget(tbsCaracterizacao);
    pnlProfissionais->setObjectName(QStringLiteral("pnlProfissionais"));
    lp->addWidget(pnlProfissionais);
    auto *l = new QVBoxLayout(pnlProfissionais);
    QWidget *p = pnlProfissionais;

    // The member's CPF, name and CBO cannot be typed. They are meant to be filled together through
    // btnPesqProfEquipe, which keeps the three consistent with each other.
    edtCpfProf = Edit(p, "edtCpfProf", 11, true);
    edtNmProfEquipe = Edit(p, "edtNmProfEquipe", 0, true);
    edtCboProfEquipe = Edit(p, "edtCboProfEquipe", 0, true);
    btnPesqProfEquipe = Botao(p, "btnPesqProfEquipe", QStringLiteral("..."));
    Linha(l, {Rotulo(p, QStringLiteral("CPF")), edtCpfProf, btnPesqProfEquipe, edtNmProfEquipe, edtCboProfEquipe});
    // The three weekly hour fields start read-only with up to three characters. Code can still
    // fill them with setText.
    edtCargaHorAmb = Edit(p, "edtCargaHorAmb", 3, true);
    edtCargaHorHosp = Edit(p, "edtCargaHorHosp", 3, true);
    edtCargaHorOutros = Edit(p, "edtCargaHorOutros", 3, true);
    gpbMicroArea = Grupo(p, "gpbMicroArea", QStringLiteral("Microárea"));
    edtMicroArea = Edit(gpbMicroArea, "edtMicroArea", 2);
    Linha(new QVBoxLayout(gpbMicroArea), {edtMicroArea});
    gpbMunAtuacao = Grupo(p, "gpbMunAtuacao", QStringLiteral("Mun.de Atuação"));
    edtCo_Mun_Atuacao = Edit(gpbMunAtuacao, "edtCo_Mun_Atuacao", 6);
    btnPesqMun_Atuacao = Botao(gpbMunAtuacao, "btnPesqMun_Atuacao", QStringLiteral("..."));
    Linha(new QVBoxLayout(gpbMunAtuacao), {edtCo_Mun_Atuacao, btnPesqMun_Atuacao});
    Linha(l, {Rotulo(p, QStringLiteral("CHS Amb")), edtCargaHorAmb, Rotulo(p, QStringLiteral("CHS Hosp")),
              edtCargaHorHosp, Rotulo(p, QStringLiteral("CHS Outros")), edtCargaHorOutros, gpbMicroArea,
              gpbMunAtuacao});

    dtEntradaProf = Edit(p, "dtEntradaProf", 10);

    DefineMascaraData(dtEntradaProf);
    gpbDtDesligamento = Grupo(p, "gpbDtDesligamento", QStringLiteral("Dt Desligamento"));
    dtDesligamentoProf = Edit(gpbDtDesligamento, "dtDesligamentoProf", 10);
    DefineMascaraData(dtDesligamentoProf);
    Linha(new QVBoxLayout(gpbDtDesligamento), {dtDesligamentoProf});
    gpbPertence = Grupo(p, "gpbPertence", QStringLiteral("Pertence"));
    ckbFl_EquipeMinima = Caixa(gpbPertence, "ckbFl_EquipeMinima", QStringLiteral("Equipe Mín."));
    Linha(new QVBoxLayout(gpbPertence), {ckbFl_EquipeMinima});
    Linha(l, {Rotulo(p, QStringLiteral("Data de Entrada")), dtEntradaProf, gpbDtDesligamento, gpbPertence});

    gpbCHOutraEquipe = Grupo(p, "gpbCHOutraEquipe", QStringLiteral("CH Outra Equipe (Somente para Saúde Bucal)"));
    edtVolk_OutraEquipe = Edit(gpbCHOutraEquipe, "edtVolk_OutraEquipe", 7);
    edtCod_Area_OutraEquipe = Edit(gpbCHOutraEquipe, "edtCod_Area_OutraEquipe", 4);
    edtCod_Mun_OutraEquipe = Edit(gpbCHOutraEquipe, "edtCod_Mun_OutraEquipe", 6);
    // Hidden from the user but still a working field: code can store and read a municipality code
    // in it, and the row closes over the gap.
    edtCod_Mun_OutraEquipe->setVisible(false);
    btnPesqVolkOutraEquipe = Botao(gpbCHOutraEquipe, "btnPesqVolkOutraEquipe", QStringLiteral("..."));
    Linha(new QVBoxLayout(gpbCHOutraEquipe), {edtVolk_OutraEquipe, btnPesqVolkOutraEquipe, edtCod_Area_OutraEquipe,
                                              edtCod_Mun_OutraEquipe});
    gpbProfCHCompl = Grupo(p, "gpbProfCHCompl", QStringLiteral("Profissional CH Complementar"));
    edtCPFProfCHCompl = Edit(gpbProfCHCompl, "edtCPFProfCHCompl", 11);
    edtCBOProfCHCompl = Edit(gpbProfCHCompl, "edtCBOProfCHCompl", 6);
    btnPesqProfCHCompl = Botao(gpbProfCHCompl, "btnPesqProfCHCompl", QStringLiteral("..."));
    Linha(new QVBoxLayout(gpbProfCHCompl), {edtCPFProfCHCompl, btnPesqProfCHCompl, edtCBOProfCHCompl});
    Linha(l, {gpbCHOutraEquipe, gpbProfCHCompl});

    gpbVolkAtendComp = Grupo(p, "gpbVolkAtendComp", QStringLiteral("VOLK de Atend. Complementar"));
    edtVolkAtendComp1 = Edit(gpbVolkAtendComp, "edtVolkAtendComp1", 7);
    edtVolkAtendComp2 = Edit(gpbVolkAtendComp, "edtVolkAtendComp2", 7);
    edtVolkAtendComp3 = Edit(gpbVolkAtendComp, "edtVolkAtendComp3", 7);
    btnPesqVolkAtendComp1 = Botao(gpbVolkAtendComp, "btnPesqVolkAtendComp1", QStringLiteral("..."));
    btnPesqVolkAtendComp2 = Botao(gpbVolkAtendComp, "btnPesqVolkAtendComp2", QStringLiteral("..."));
    btnPesqVolkAtendComp3 = Botao(gpbVolkAtendComp, "btnPesqVolkAtendComp3", QStringLiteral("..."));
    Linha(new QVBoxLayout(gpbVolkAtendComp), {edtVolkAtendComp1, btnPesqVolkAtendComp1, edtVolkAtendComp2,
                                              btnPesqVolkAtendComp2, edtVolkAtendComp3, btnPesqVolkAtendComp3});
    grbProvab_Resid_Preceptor = Grupo(p, "grbProvab_Resid_Preceptor", QString());
    lblProvab_Resid_Preceptor = new QLabel(QStringLiteral("Profissional PROVAB / Residente / Preceptor"),
                                           grbProvab_Resid_Preceptor);
    lblProvab_Resid_Preceptor->setObjectName(QStringLiteral("lblProvab_Resid_Preceptor"));
    Linha(new QVBoxLayout(grbProvab_Resid_Preceptor), {lblProvab_Resid_Preceptor});
    Linha(l, {gpbVolkAtendComp, grbProvab_Resid_Preceptor});

    gpbCHDiferenciada = Grupo(p, "gpbCHDiferenciada", QStringLiteral("Carga Horária Diferenciada"));
    auto *gd = new QGridLayout(gpbCHDiferenciada);
    // Makes an empty named panel inside gpbCHDiferenciada, which must exist already because it
    // becomes the parent. One panel per option lets label, field and button be enabled or disabled
    // in one call, as LiberaEquipe does.
    auto painel = [this](const char *nome) {
        auto *w = new QWidget(gpbCHDiferenciada);
        w->setObjectName(QLatin1String(nome));
        // The pointer is not kept because the constructor installs the layout on the widget. The
        // code below gets it back through layout().
        new QHBoxLayout(w);
        return w;
    };
    pnlCHDifer_HPP = painel("pnlCHDifer_HPP");
    pnlCHDifer_SistPenit = painel("pnlCHDifer_SistPenit");
    pnlCHDifer_ResMed = painel("pnlCHDifer_ResMed");
    ckbCHDifer_HPP = Caixa(gpbCHDiferenciada, "ckbCHDifer_HPP", QStringLiteral("01 - Hospital de Pequeno Porte"));
    ckbCHDifer_SistPenit =
        Caixa(gpbCHDiferenciada, "ckbCHDifer_SistPenit", QStringLiteral("02 - Sistema Penitenciário"));
    ckbCHDifer_ResMed =
        Caixa(gpbCHDiferenciada, "ckbCHDifer_ResMed", QStringLiteral("03 - Resid. MultiProfissional/Médica"));
    lblVolkHPP = Rotulo(pnlCHDifer_HPP, QStringLiteral("VOLK"));
    edtVolk1CHDifer_HPP = Edit(pnlCHDifer_HPP, "edtVolk1CHDifer_HPP", 7);
    btnPesqVolk1CHDifer_HPP = Botao(pnlCHDifer_HPP, "btnPesqVolk1CHDifer_HPP", QStringLiteral("..."));
    for (QWidget *w : std::initializer_list<QWidget *>{static_cast<QWidget *>(lblVolkHPP), static_cast<QWidget *>(edtVolk1CHDifer_HPP),
                       static_cast<QWidget *>(btnPesqVolk1CHDifer_HPP)})
        pnlCHDifer_HPP->layout()->addWidget(w);
    lblVolkSistPenit = Rotulo(pnlCHDifer_SistPenit, QStringLiteral("VOLK"));
    edtVolk1CHDifer_SistPenit = Edit(pnlCHDifer_SistPenit, "edtVolk1CHDifer_SistPenit", 7);
    btnPesqVolk1CHDifer_SistPenit = Botao(pnlCHDifer_SistPenit, "btnPesqVolk1CHDifer_SistPenit", QStringLiteral("..."));
    for (QWidget *w : std::initializer_list<QWidget *>{static_cast<QWidget *>(lblVolkSistPenit), static_cast<QWidget *>(edtVolk1CHDifer_SistPenit),
                       static_cast<QWidget *>(btnPesqVolk1CHDifer_SistPenit)})
        pnlCHDifer_SistPenit->layout()->addWidget(w);
    // Unlike the two panels above, this one takes a number of hours and not an establishment code,
    // so it has two characters and no search button.
    lblHorasResMed = Rotulo(pnlCHDifer_ResMed, QStringLiteral("Horas"));
    edtCHDifer_ResMed = Edit(pnlCHDifer_ResMed, "edtCHDifer_ResMed", 2);
    pnlCHDifer_ResMed->layout()->addWidget(lblHorasResMed);
    pnlCHDifer_ResMed->layout()->addWidget(edtCHDifer_ResMed);
    gd->addWidget(ckbCHDifer_HPP, 0, 0);
    gd->addWidget(pnlCHDifer_HPP, 0, 1);
    gd->addWidget(ckbCHDifer_SistPenit, 1, 0);
    gd->addWidget(pnlCHDifer_SistPenit, 1, 1);
    gd->addWidget(ckbCHDifer_ResMed, 2, 0);
    gd->addWidget(pnlCHDifer_ResMed, 2, 1);
    gpbCHDiferOpcoes = Grupo(gpbCHDiferenciada, "gpbCHDiferOpcoes", QString());
    auto *go = new QGridLayout(gpbCHDiferOpcoes);
    // Takes references to the member pointers, so one call creates the box and its hours field and
    // stores both in the form. The lambda writes to go and gpbCHDiferOpcoes, which must exist
    // before the first call.
    auto opcao = [&](QCheckBox *&caixa, QLineEdit *&edit, const char *nc, const char *ne, const QString &texto,
                     int linha) {
        caixa = Caixa(gpbCHDiferOpcoes, nc, texto);
        edit = Edit(gpbCHDiferOpcoes, ne, 2);
        go->addWidget(caixa, linha, 0);
        go->addWidget(edit, linha, 1);
    };
    // The last argument is the grid row and starts at 0, while the label numbers continue at 04.
    // Option 09 therefore stands in row 5.
    opcao(ckbCHDifer_ResMedFam, edtCHDifer_ResMedFam, "ckbCHDifer_ResMedFam", "edtCHDifer_ResMedFam",
          QStringLiteral("04 - Resid. em Medicina de Família e Comunidade"), 0);
    opcao(ckbCHDifer_ResMult, edtCHDifer_ResMult, "ckbCHDifer_ResMult", "edtCHDifer_ResMult",
          QStringLiteral("05 - Residência Multiprofissional"), 1);
    opcao(ckbCHDifer_RedeUrgencia, edtCHDifer_RedeUrgencia, "ckbCHDifer_RedeUrgencia", "edtCHDifer_RedeUrgencia",
          QStringLiteral("06 - Rede de Urgência"), 2);
    opcao(ckbCHDifer_EspecSaudeFam, edtCHDifer_EspecSaudeFam, "ckbCHDifer_EspecSaudeFam", "edtCHDifer_EspecSaudeFam",
          QStringLiteral("07 - Especialização em Saúde da Família"), 3);
    opcao(ckbCHDifer_EducPermanente, edtCHDifer_EducPermanente, "ckbCHDifer_EducPermanente",
          "edtCHDifer_EducPermanente", QStringLiteral("08 - Educação Permanente"), 4);
    opcao(ckbCHDifer_ApoioMatricial, edtCHDifer_ApoioMatricial, "ckbCHDifer_ApoioMatricial",
          "edtCHDifer_ApoioMatricial", QStringLiteral("09 - Apoio Matricial"), 5);
    // Starts at row 0, column 2 and spans three rows and one column, so the six options stand
    // beside the three options on the left.
    gd->addWidget(gpbCHDiferOpcoes, 0, 2, 3, 1);
    l->addWidget(gpbCHDiferenciada);

    btnIncluiProfEquipe = Botao(p, "btnIncluiProfEquipe", QStringLiteral("Incluir"));
    btnAlteraProfEquipe = Botao(p, "btnAlteraProfEquipe", QStringLiteral("Alterar"));
    btnExcluiProfEquipe = Botao(p, "btnExcluiProfEquipe", QStringLiteral("Excluir seleção"));
    Linha(l, {btnIncluiProfEquipe, btnAlteraProfEquipe, btnExcluiProfEquipe});

    pnlGradeProf = Grupo(p, "pnlGradeProf", QStringLiteral("Composição da equipe"));
    // A column's index follows from its place in this list: CPF is 0, Entrada is 11 and CBO CH
    // Compl is 21. Code that addresses cells by index depends on the order, so inserting a title
    // in the middle shifts the ones after it.
    vstProfEquipes = Grade(pnlGradeProf, "vstProfEquipes",
                           {QStringLiteral("CPF"), QStringLiteral("CNS"), QStringLiteral("Profissional"),
                            QStringLiteral("CBO"), QStringLiteral("Equipe Mín."), QStringLiteral("Microárea"),
                            QStringLiteral("CHS Ambulatorial"), QStringLiteral("CHS Hospitalar"),
                            QStringLiteral("CHS Outros"), QStringLiteral("VOLK Outra Equipe"),
                            QStringLiteral("Cód Outra Equipe"), QStringLiteral("Entrada"),
                            QStringLiteral("Desligamento"), QStringLiteral("VOLK CH Dif Sist Penit."),
                            QStringLiteral("VOLK CH Dif HPP"), QStringLiteral("Carga Hor CH Dif Resid. Méd."),
                            QStringLiteral("VOLK Atend Comp 1"), QStringLiteral("VOLK Atend Comp 2"),
                            QStringLiteral("VOLK Atend Comp 3"), QStringLiteral("CPF Prof CH Compl"),
                            QStringLiteral("Profissional CH Compl"), QStringLiteral("CBO CH Compl")});
    // The page scrolls when taller than the window: the grid keeps room
    // for its title and several members instead of shrinking to two rows.
    vstProfEquipes->setMinimumHeight((vstProfEquipes->fontMetrics().height() + 8) * 9);
    (new QVBoxLayout(pnlGradeProf))->addWidget(vstProfEquipes);
    // The stretch of 1 gives this group the spare height of the panel; the rows above were added
    // without one and keep their natural height.
    l->addWidget(pnlGradeProf, 1);
}

void TfrmCadEquipes::MontaPaginasVinculos()
{
    // The pages of the support-team links, the municipalities served and the
    // riverside support: their lists, which the type shows or hides.
    auto pagina = [this](QWidget *&aba, const char *nome, const QString &titulo) {
        // aba is a reference to the member pointer, so the call both creates the page and stores
        // it. The returned layout is already installed on the page and receives the rows that
        // follow.
        aba = new QWidget;
        aba->setObjectName(QLatin1String(nome));
        pgCtrlEquipe->addTab(aba, titulo);
        return new QVBoxLayout(aba);
    };
    // Creates the three buttons of a list and stores them through the references. Their texts are
    // the same on all the lists, so the object names passed in are what tells them apart.
    auto botoes = [](QWidget *dono, QLayout *l, QPushButton *&inclui, const char *nInclui, QPushButton *&altera,
                     const char *nAltera, QPushButton *&exclui, const char *nExclui) {
        inclui = Botao(dono, nInclui, QStringLiteral("Incluir"));
        altera = Botao(dono, nAltera, QStringLiteral("Alterar"));
        exclui = Botao(dono, nExclui, QStringLiteral("Excluir seleção"));
        Linha(l, {inclui, altera, exclui});
    };
    QVBoxLayout *l = pagina(tbsInfoVincESF_NASF, "tbsInfoVincESF_NASF", QStringLiteral("Vinculação NASF"));
    pnlVincESF_NASF = new QWidget(tbsInfoVincESF_NASF);
    pnlVincESF_NASF->setObjectName(QStringLiteral("pnlVincESF_NASF"));
    l->addWidget(pnlVincESF_NASF);
    auto *lp = new QVBoxLayout(pnlVincESF_NASF);
    gpbVincESF_NASF = Grupo(pnlVincESF_NASF, "gpbVincESF_NASF", QStringLiteral("Vinculação NASF ao ESF"));
    lp->addWidget(gpbVincESF_NASF);
    auto *lv = new QVBoxLayout(gpbVincESF_NASF);
    // g is a shortcut for the group being filled and is pointed at the next one further down.
    // Controls created before it is moved would get the wrong parent.
    QWidget *g = gpbVincESF_NASF;
    // Municipality, establishment and team of the linked team are read-only. They are chosen in
    // turn with their own search buttons, and the segment and type below have no button because
    // they are not searched for separately.
    edtCod_Mun_ESF = Edit(g, "edtCod_Mun_ESF", 6, true);
    edtNomeMun_ESF = Edit(g, "edtNomeMun_ESF", 0, true);
    edtUf_ESF = Edit(g, "edtUf_ESF", 8, true);
    btnPesqMunNASF_InterMun = Botao(g, "btnPesqMunNASF_InterMun", QStringLiteral("Pesquisar"));
    Linha(lv, {Rotulo(g, QStringLiteral("Município")), edtCod_Mun_ESF, btnPesqMunNASF_InterMun, edtNomeMun_ESF,
               edtUf_ESF});
    edtVOLK_ESF = Edit(g, "edtVOLK_ESF", 7, true);
    edtNome_Fanta_ESF = Edit(g, "edtNome_Fanta_ESF", 60, true);
    btnPesqVolk_ESF = Botao(g, "btnPesqVolk_ESF", QStringLiteral("Pesq"));
    Linha(lv, {Rotulo(g, QStringLiteral("Estabelecimento")), edtVOLK_ESF, btnPesqVolk_ESF, edtNome_Fanta_ESF});
    edtCod_Area_ESF = Edit(g, "edtCod_Area_ESF", 4, true);
    edtDS_Area_ESF = Edit(g, "edtDS_Area_ESF", 60, true);
    btnPesqEquipe_ESF = Botao(g, "btnPesqEquipe_ESF", QStringLiteral("Pesq"));
    Linha(lv, {Rotulo(g, QStringLiteral("Equipe")), edtCod_Area_ESF, btnPesqEquipe_ESF, edtDS_Area_ESF});
    edtCd_Segmento_ESF = Edit(g, "edtCd_Segmento_ESF", 2, true);
    edtDS_Segmento_ESF = Edit(g, "edtDS_Segmento_ESF", 60, true);
    edtTp_Equipe_ESF = Edit(g, "edtTp_Equipe_ESF", 2, true);
    edtDS_Tp_Equipe_ESF = Edit(g, "edtDS_Tp_Equipe_ESF", 6, true);
    Linha(lv, {Rotulo(g, QStringLiteral("Segmento")), edtCd_Segmento_ESF, edtDS_Segmento_ESF,
               Rotulo(g, QStringLiteral("Tipo")), edtTp_Equipe_ESF, edtDS_Tp_Equipe_ESF});
    botoes(g, lv, btnIncluiVincESF_NASF, "btnIncluiVincESF_NASF", btnAlteraVincESF_NASF, "btnAlteraVincESF_NASF",
           btnExcluiVincESF_NASF, "btnExcluiVincESF_NASF");
    vstVincESF_NASF = Grade(g, "vstVincESF_NASF",
                            {QStringLiteral("Município"), QStringLiteral("Estabelecimento"), QStringLiteral("Equipe"),
                             QStringLiteral("Segmento"), QStringLiteral("Tipo")});
    lv->addWidget(vstVincESF_NASF);

    gpbVincNASF_Acad_Saude =
        Grupo(pnlVincESF_NASF, "gpbVincNASF_Acad_Saude", QStringLiteral("Vinculação NASF a Academia da Saúde"));
    lp->addWidget(gpbVincNASF_Acad_Saude);
    // From here lv and g stand for the second group of the same page. Both links lie in
    // pnlVincESF_NASF and are therefore locked and opened together.
    lv = new QVBoxLayout(gpbVincNASF_Acad_Saude);
    g = gpbVincNASF_Acad_Saude;
    edtVOLK_NASF_Acad_Saude = Edit(g, "edtVOLK_NASF_Acad_Saude", 7, true);
    edtNome_Fanta_NASF_Acad_Saude = Edit(g, "edtNome_Fanta_NASF_Acad_Saude", 60, true);
    btnPesqEstab_NASF_Acad_Saude = Botao(g, "btnPesqEstab_NASF_Acad_Saude", QStringLiteral("Pesquisar"));
    Linha(lv, {Rotulo(g, QStringLiteral("Estabelecimento")), edtVOLK_NASF_Acad_Saude, btnPesqEstab_NASF_Acad_Saude,
               edtNome_Fanta_NASF_Acad_Saude});
    botoes(g, lv, btnIncluiNASF_Acad_Saude, "btnIncluiNASF_Acad_Saude", btnAlteraNASF_Acad_Saude,
           "btnAlteraNASF_Acad_Saude", btnExcluiNASF_Acad_Saude, "btnExcluiNASF_Acad_Saude");
    vstVincNASF_Acad_Saude =
        Grade(g, "vstVincNASF_Acad_Saude", {QStringLiteral("VOLK"), QStringLiteral("Nome Fantasia")});
    lv->addWidget(vstVincNASF_Acad_Saude);

    l = pagina(tbsInfoMunicipiosAtendido, "tbsInfoMunicipiosAtendido", QStringLiteral("Municípios Atendidos"));
    g = tbsInfoMunicipiosAtendido;
    edtCodMunAtendido = Edit(g, "edtCodMunAtendido", 6, true);
    edtMunAtendido = Edit(g, "edtMunAtendido", 0, true);
    edtUFAtendido = Edit(g, "edtUFAtendido", 8, true);
    btnPesqMunAtendido = Botao(g, "btnPesqMunAtendido", QStringLiteral("Pesquisar"));
    Linha(l, {Rotulo(g, QStringLiteral("Município")), edtCodMunAtendido, btnPesqMunAtendido, edtMunAtendido,
              edtUFAtendido});
    botoes(g, l, btnIncluiMunAtendido, "btnIncluiMunAtendido", btnAlteraMunAtendido, "btnAlteraMunAtendido",
           btnExcluiMunAtendido, "btnExcluiMunAtendido");
    vstMunAtendido = Grade(g, "vstMunAtendido",
                           {QStringLiteral("Código"), QStringLiteral("Município"), QStringLiteral("UF")});
    l->addWidget(vstMunAtendido);

    l = pagina(tbsInfoApoioPopRibeirinha, "tbsInfoApoioPopRibeirinha", QStringLiteral("Apoio a População Ribeirinha"));
    // No member is assigned here, only the local g. Later code has to find this group by its
    // object name; the same holds for gpbEmbarcacaoApoio below.
    g = Grupo(tbsInfoApoioPopRibeirinha, "gpbUnidadeApoio", QStringLiteral("Unidades de Apoio"));
    l->addWidget(g);
    lv = new QVBoxLayout(g);
    // The address fields are read-only copies of a complementary address picked with
    // btnPesqUnidadeApoio; they are not edited here.
    edtcod_endcompl = Edit(g, "edtcod_endcompl", 10, true);
    edtIdentificacao_EndComp = Edit(g, "edtIdentificacao_EndComp", 60, true);
    btnPesqUnidadeApoio = Botao(g, "btnPesqUnidadeApoio", QStringLiteral("Pesquisar"));
    btnPesqUnidadeApoio->setToolTip(QStringLiteral("Pesquisar Endereço Complementar do Estabelecimento"));
    Linha(lv, {edtcod_endcompl, btnPesqUnidadeApoio, edtIdentificacao_EndComp});
    edtTpLogradouro = Edit(g, "edtTpLogradouro", 40, true);
    edtLogradouro_EndComp = Edit(g, "edtLogradouro_EndComp", 50, true);
    edtNumero_EndComp = Edit(g, "edtNumero_EndComp", 10, true);
    Linha(lv, {edtTpLogradouro, edtLogradouro_EndComp, edtNumero_EndComp});
    edtBairro_EndComp = Edit(g, "edtBairro_EndComp", 40, true);
    edtNu_Telefone_EndComp = Edit(g, "edtNu_Telefone_EndComp", 10, true);
    edtDtAtivacao_EndComp = Edit(g, "edtDtAtivacao_EndComp", 10, true);
    Linha(lv, {edtBairro_EndComp, edtNu_Telefone_EndComp, edtDtAtivacao_EndComp});
    // This list has no alteration button, so it does not use botoes, and BotaoAlteracao has no
    // mode for it. A wrong entry is deleted and included again.
    btnIncluiUnidadeApoio = Botao(g, "btnIncluiUnidadeApoio", QStringLiteral("Incluir"));
    btnExcluiUnidadeApoio = Botao(g, "btnExcluiUnidadeApoio", QStringLiteral("Excluir seleção"));
    Linha(lv, {btnIncluiUnidadeApoio, btnExcluiUnidadeApoio});
    vstUnidadeApoio = Grade(g, "vstUnidadeApoio",
                            {QStringLiteral("Identificação"), QStringLiteral("Tipo Logradouro"),
                             QStringLiteral("Logradouro"), QStringLiteral("Número"), QStringLiteral("Bairro"),
                             QStringLiteral("Telefone"), QStringLiteral("Dt Ativação")});
    lv->addWidget(vstUnidadeApoio);
    g = Grupo(tbsInfoApoioPopRibeirinha, "gpbEmbarcacaoApoio", QStringLiteral("Embarcações de Apoio"));
    l->addWidget(g);
    lv = new QVBoxLayout(g);
    // The vessel data is typed by hand: there is no search button, and unlike the support unit
    // fields above these three are editable.
    edtnu_embarcacao = Edit(g, "edtnu_embarcacao", 2);
    edtno_embarcacao = Edit(g, "edtno_embarcacao", 60);
    edtds_comun_atendida = Edit(g, "edtds_comun_atendida", 60);
    Linha(lv, {edtnu_embarcacao, edtno_embarcacao, edtds_comun_atendida});
    botoes(g, lv, btnIncluiEmbarcacaoApoio, "btnIncluiEmbarcacaoApoio", btnAlteraEmbarcacaoApoio,
           "btnAlteraEmbarcacaoApoio", btnExcluiEmbarcacaoApoio, "btnExcluiEmbarcacaoApoio");
    vstEmbarcacaoApoio = Grade(g, "vstEmbarcacaoApoio",
                               {QStringLiteral("Número"), QStringLiteral("Nome"), QStringLiteral("Comunidade")});
    lv->addWidget(vstEmbarcacaoApoio);
    // Five tabs exist at this point, so 2, 3 and 4 are hidden. Hiding does not remove a page, so
    // the indexes stay as they are and a page can be shown again with setTabVisible.
    for (int i = 2; i < pgCtrlEquipe->count(); ++i)
        pgCtrlEquipe->setTabVisible(i, false);
}

// Holds the include and delete buttons of the six lists. The alteration buttons are left out on
// purpose of the split: BotaoAlteracao gives the one that belongs to a mode.
QList<QPushButton *> TfrmCadEquipes::BotoesListas() const
{
    return {btnIncluiProfEquipe,      btnExcluiProfEquipe,  btnIncluiVincESF_NASF, btnExcluiVincESF_NASF,
            btnIncluiNASF_Acad_Saude, btnExcluiNASF_Acad_Saude, btnIncluiMunAtendido, btnExcluiMunAtendido,
            btnIncluiUnidadeApoio,    btnExcluiUnidadeApoio, btnIncluiEmbarcacaoApoio, btnExcluiEmbarcacaoApoio};
}

// Translates the alteration mode into the button that confirms it. Mode 0, which suiBtnIncClick
// and LimpaCampos set when no alteration is pending, falls to the default, so a caller must be
// ready for a null pointer.
QPushButton *TfrmCadEquipes::BotaoAlteracao(int Modo) const
{
    switch (Modo) {
    case 1001101:
        return btnAlteraProfEquipe;
    case 1001106:
        return btnAlteraVincESF_NASF;
    case 1001107:
        return btnAlteraMunAtendido;
    case 1001108:
        return btnAlteraNASF_Acad_Saude;
    case 1001118:
        return btnAlteraEmbarcacaoApoio;
    default:
        return nullptr;
    }
}

// Must run once, after all pages are built. A second call would connect the lambdas again and run
// each handler twice per signal. Passing this as the context ends the connections when the form is
// destroyed.
void TfrmCadEquipes::LigaEventos()
{
    // These buttons share one handler, which gets the clicked button to tell the searches apart. b
    // is captured by value because the loop variable is gone by the time of the click.
    for (QPushButton *b : {btnPesqVolk, btnPesqArea, btnPesqProfPreceptor, btnPesqProfEquipe, btnPesqProfCHCompl,
                           btnPesqMun_Atuacao, btnPesqMunAtendido, btnPesqMunNASF_InterMun, btnPesqVolk_ESF,
                           btnPesqEquipe_ESF, btnPesqEstab_NASF_Acad_Saude, btnPesqUnidadeApoio})
        connect(b, &QPushButton::clicked, this, [this, b] { Pesquisa(b); });
    // The establishment searches go to a handler of their own. A button belongs in one of the two
    // lists; in both, one click would start two searches.
    for (QPushButton *b : {btnPesqVolkAtendComp1, btnPesqVolkAtendComp2, btnPesqVolkAtendComp3,
                           btnPesqVolk1CHDifer_HPP, btnPesqVolk1CHDifer_SistPenit, btnPesqVolkOutraEquipe,
                           btnPesqVOLK_UOM})
        connect(b, &QPushButton::clicked, this, [this, b] { PesquisaVolk(b); });
    connect(btnIncluiProfEquipe, &QPushButton::clicked, this, [this] { btnIncluiProfEquipeClick(); });
    connect(btnAlteraProfEquipe, &QPushButton::clicked, this, [this] { btnAlteraProfEquipeClick(); });
    connect(btnExcluiProfEquipe, &QPushButton::clicked, this, [this] { btnExcluiProfEquipeClick(); });
    connect(btnReativarEquipe, &QPushButton::clicked, this, [this] { btnReativarEquipeClick(); });
    // clicked comes from the user's action and not from setChecked, so filling the boxes from a
    // stored record does not set off the handler. The same goes for the other check boxes
    // connected below.
    connect(ckbFl_EquipeMinima, &QCheckBox::clicked, this, [this] { ckbFl_EquipeMinimaClick(); });
    // editingFinished comes when the field loses focus or Enter is pressed, so the handler sees
    // the finished text and not each keystroke.
    connect(edtMicroArea, &QLineEdit::editingFinished, this, [this] { edtMicroAreaExit(); });
    for (QCheckBox *c : CaixasCHDifer())
        connect(c, &QCheckBox::clicked, this, [this, c] { ckbCHDiferClick(c); });
    const QList<QCheckBox *> caixas = CaixasPopulacao();
    // The handler gets the number that the label shows, not the list index: Quilombolas is i = 0
    // and passes 1, and the last box is i = 10 and passes 11.
    for (int i = 0; i < caixas.size(); ++i)
        connect(caixas[i], &QCheckBox::clicked, this, [this, i] { ckbPopAssistClick(i + 1); });
    // activated is sent for a choice made by the user, even of the same entry again, but not for
    // setCurrentIndex. PosicionaLista and PreparaTela can thus move the combo without running the
    // type rules.
    connect(cmbTpEquipe, &QComboBox::activated, this, [this] { cmbTpEquipeExit(); });
    // textEdited follows typing and not setText or clear, so emptying the date in CancelaEdicao or
    // btnReativarEquipeClick does not call the handler.
    connect(dtAtivacaoEquipe, &QLineEdit::textEdited, this, [this] { dtAtivacaoEquipeEnter(); });
    connect(timerAlteraInfo, &QTimer::timeout, this, [this] { timerAlteraInfoTimer(); });
    connect(toolBtnAux2, &QToolButton::clicked, this, [this] { toolBtnAux2Click(); });
    connect(btnIncluiVincESF_NASF, &QPushButton::clicked, this, [this] { btnIncluiVincESF_NASFClick(); });
    connect(btnAlteraVincESF_NASF, &QPushButton::clicked, this, [this] { btnAlteraVincESF_NASFClick(); });
    connect(btnExcluiVincESF_NASF, &QPushButton::clicked, this, [this] { btnExcluiVincESF_NASFClick(); });
    connect(btnIncluiMunAtendido, &QPushButton::clicked, this, [this] { btnIncluiMunAtendidoClick(); });
    connect(btnAlteraMunAtendido, &QPushButton::clicked, this, [this] { btnAlteraMunAtendidoClick(); });
    connect(btnExcluiMunAtendido, &QPushButton::clicked, this, [this] { btnExcluiMunAtendidoClick(); });
    connect(btnIncluiNASF_Acad_Saude, &QPushButton::clicked, this, [this] { btnIncluiNASF_Acad_SaudeClick(); });
    connect(btnAlteraNASF_Acad_Saude, &QPushButton::clicked, this, [this] { btnAlteraNASF_Acad_SaudeClick(); });
    connect(btnExcluiNASF_Acad_Saude, &QPushButton::clicked, this, [this] { btnExcluiNASF_Acad_SaudeClick(); });
    connect(btnIncluiUnidadeApoio, &QPushButton::clicked, this, [this] { btnIncluiUnidadeApoioClick(); });
    connect(btnExcluiUnidadeApoio, &QPushButton::clicked, this, [this] { btnExcluiUnidadeApoioClick(); });
    connect(btnIncluiEmbarcacaoApoio, &QPushButton::clicked, this, [this] { btnIncluiEmbarcacaoApoioClick(); });
    connect(btnAlteraEmbarcacaoApoio, &QPushButton::clicked, this, [this] { btnAlteraEmbarcacaoApoioClick(); });
    connect(btnExcluiEmbarcacaoApoio, &QPushButton::clicked, this, [this] { btnExcluiEmbarcacaoApoioClick(); });
    // This field and edtCBOProfCHCompl in the next line share one handler, so a change to it
    // affects both ways of leaving the entry.
    connect(edtCod_Area_OutraEquipe, &QLineEdit::editingFinished, this, [this] { edtCod_Area_OutraEquipeExit(); });
    connect(edtCBOProfCHCompl, &QLineEdit::editingFinished, this, [this] { edtCod_Area_OutraEquipeExit(); });
    connect(edtCo_Mun_Atuacao, &QLineEdit::editingFinished, this, [this] { edtCo_Mun_AtuacaoExit(); });
    // The print of the team sheet comes with the record sheets.
    connect(suiBtnVisRl, &QToolButton::clicked, this, [this] { suiBtnVisRlClick(); });
}

// The position carries the number of the box: index plus 1 is the number in the label and the one
// that ckbPopAssistClick receives. The layout of the group uses the same order, so a new box goes
// at the end.
QList<QCheckBox *> TfrmCadEquipes::CaixasPopulacao() const
{
    return {ckbPopAssist_Quilombolas, ckbPopAssist_Assentados, ckbPopAssist_Geral,  ckbPopAssist_Escola,
            ckbPopAssist_Pronasci,    ckbPopAssist_Indigena,   ckbPopAssist_Ribeirinha, ckbPopAssist_Situacao_Rua,
            ckbPopAssist_Priv_Liberdade, ckbPopAssist_Conflito_Lei, ckbPopAssist_Adol_Conf_Lei};
}

// Runs parallel to ValoresCHDifer: the box at an index belongs to the field at the same index
// there. The order is not that of the labels, since SistPenit, labelled 02, is index 0 and HPP,
// labelled 01, is index 1. A change has to be made in both lists.
QList<QCheckBox *> TfrmCadEquipes::CaixasCHDifer() const
{
    return {ckbCHDifer_SistPenit,    ckbCHDifer_HPP,           ckbCHDifer_ResMed,
            ckbCHDifer_ResMedFam,    ckbCHDifer_ResMult,       ckbCHDifer_RedeUrgencia,
            ckbCHDifer_EspecSaudeFam, ckbCHDifer_EducPermanente, ckbCHDifer_ApoioMatricial};
}

// The first two entries hold establishment codes of seven characters, the remaining seven hold
// hours of two. Code that walks the list has to tell them apart by index.
QList<QLineEdit *> TfrmCadEquipes::ValoresCHDifer() const
{
    return {edtVolk1CHDifer_SistPenit, edtVolk1CHDifer_HPP,       edtCHDifer_ResMed,
            edtCHDifer_ResMedFam,      edtCHDifer_ResMult,        edtCHDifer_RedeUrgencia,
            edtCHDifer_EspecSaudeFam,  edtCHDifer_EducPermanente, edtCHDifer_ApoioMatricial};
}

// Without the main data module the answer is an empty string, so callers have to cope with an
// unknown user.
QString TfrmCadEquipes::Usuario() const
{
    return dmMain ? dmMain->RetornaUsuario() : QString();
}

// Gives the code that stands in codigos at the position of the chosen text. With codes "01" and
// "02" and the second entry chosen, the answer is "02". No selection, a text that is not in the
// list, or a list of codes shorter than the combo gives an empty string.
QString TfrmCadEquipes::CodigoDaLista(const QComboBox *combo, const QStringList &codigos) const
{
    const QString texto = combo->currentText();
    if (texto.isEmpty())
        return QString();
    // The position is looked up by text, so the texts of a combo should differ: for equal ones
    // findText gives the first.
    const int i = combo->findText(texto, Qt::MatchExactly);
    return i >= 0 && i < codigos.size() ? codigos.at(i) : QString();
}

// The reverse of CodigoDaLista: selects the entry whose code is given. codigos must be the list
// loaded with this combo. The comparison is exact, so "1" does not find "01".
void TfrmCadEquipes::PosicionaLista(QComboBox *combo, const QStringList &codigos, const QString &codigo)
{
    const int i = codigos.indexOf(codigo);
    // An empty code that is not in the list removes the selection. An unknown code that is not
    // empty leaves the combo as it was, so a caller that needs a clean state has to clear it
    // first.
    if (i >= 0)
        combo->setCurrentIndex(i);
    else if (codigo.isEmpty())
        combo->setCurrentIndex(-1);
}

// ---- Preparation and the operations --------------------------------------------------

void TfrmCadEquipes::PreparaTela()
{
    // Brings the form to its empty state and loads the lists again. The combos must already exist,
    // which is why the constructor calls this after building the pages.
    lblInfoEquipe->clear();
    lblEquipeValida->clear();
    lblEstabDesativado->clear();
    LimpaGrades();
    QStringList nomes;
    cmbTpEquipe->clear();
    cmbTipoDesativ->clear();
    // The code lists are emptied along with their combos. CodigoDaLista pairs them by position, so
    // old codes left here would be read for new names.
    FCodigosTipo.clear();
    FCodigosTipoDesativ.clear();
    // Without the query module both combos stay empty, and the form still opens.
    if (dmConsultas) {
        try {
            dmConsultas->CarregaCombo(1001420, FCodigosTipo, nomes);
            cmbTpEquipe->addItems(nomes);
            // nomes serves both loads. Emptying it in between makes sure that no team type name
            // ends up in the deactivation combo. If the second load throws, the types already
            // added stay.
            nomes.clear();
            dmConsultas->CarregaCombo(1001440, FCodigosTipoDesativ, nomes);
            cmbTipoDesativ->addItems(nomes);
        } catch (...) {
            // An empty list leaves the type to be chosen as not informed.
        }
    }
    // Qt selects the first entry by itself when items are added to an empty combo. Without this
    // reset the first team type would look chosen although nobody chose it.
    cmbTpEquipe->setCurrentIndex(-1);
    cmbTipoDesativ->setCurrentIndex(-1);
    CarregaMotivosDesativacao();
}

// Every grid has a list of rows behind it, and the two are emptied together so that the screen and
// the data do not drift apart. clear() removes the rows and keeps the column titles.
void TfrmCadEquipes::LimpaGrades()
{
    FLinhasProf.clear();
    FLinhasVincESF.clear();
    FLinhasMunAtendido.clear();
    FLinhasAcadSaude.clear();
    FLinhasUnidadeApoio.clear();
    FLinhasEmbarcacao.clear();
    for (QTreeWidget *g : {vstProfEquipes, vstVincESF_NASF, vstMunAtendido, vstVincNASF_Acad_Saude, vstUnidadeApoio,
                           vstEmbarcacaoApoio})
        g->clear();
}

// Opening a panel does not open a group inside it that was disabled on its own. The groups that
// LiberaEquipe closes therefore stay closed until they are enabled directly.
void TfrmCadEquipes::HabilitaEdicao(bool Valor)
{
    // The pages' own rules decide the single controls; the operation only
    // opens or closes the three panels.
    for (QWidget *w : std::initializer_list<QWidget *>{pnlIdentificacao, pnlProfissionais, pnlVincESF_NASF})
        w->setEnabled(Valor);
}

// Empties the record on screen and what was kept about the member and the team. The key and type
// strings such as FUnidadeId, FCodArea and FTpEquipe are not touched here; CancelaEdicao and
// IncluiRegistro clear those.
void TfrmCadEquipes::LimpaCampos()
{
    TfrmPadrao::LimpaCampos();
    LimpaGrades();
    // AlteraRegistro and suiBtnVisRlClick take an empty key in FEquipe as a sign that no team is
    // loaded. An old record left here would let them act on the previous team.
    FEquipe = TEquipe();
    FProfEquipe = TProfEquipe();
    FProfId.clear();
    FCbo.clear();
    FIndVinc.clear();
    FTpWux.clear();
    FCodCns.clear();
    FProfIdCompl.clear();
    FNomeProfCompl.clear();
    FDsCboCompl.clear();
    FProfPreceptor.clear();
    FVolkPreceptor.clear();
    FClassificacaoPenit.clear();
    FNomeFantasia.clear();
    lblInfoEquipe->clear();
    lblEquipeValida->clear();
    lblEstabDesativado->clear();
    // Ends a member alteration that was still pending and returns the lists to mode 0, so that the
    // next record does not start in the middle of it.
    DesligaAlteracao();
    DefineModoAlteracao(0);
}

// Besides the screen this forgets which team was being worked on. The dates are cleared here as
// well, and the first tab is brought to the front, since the current page may be one that is
// hidden for the next team.
void TfrmCadEquipes::CancelaEdicao()
{
    TfrmPadrao::CancelaEdicao();
    lblInfoEquipe->clear();
    lblEquipeValida->clear();
    lblEstabDesativado->clear();
    dtAtivacaoEquipe->clear();
    dtDesativacaoEquipe->clear();
    pgCtrlEquipe->setCurrentWidget(tbsIdentificacao);
    // These strings identify the team, its type and the earlier values to compare with. They have
    // to go together: a leftover area beside an empty municipality would form a key that belongs
    // to no team.
    FUnidadeId.clear();
    FUnidadeIdAnterior.clear();
    FTpEquipe.clear();
    FTpEquipeAnterior.clear();
    FTpEquipeCarregado.clear();
    FCodMun.clear();
    FCodArea.clear();
    FSeqEquipe.clear();
    FSubTipo.clear();
    FIgnoraGravar = false;
}

void TfrmCadEquipes::suiBtnIncClick(QToolButton *Sender)
{
    // The tag of the button carries the operation number. One handler serves all the operation
    // buttons.
    const int operacao = TagBotao(Sender);
    // Operations 1 to 3 need the right with the code Tag() plus the operation, for example 1001100
    // + 3 = 1001103. Without the main data module access is denied. Other numbers, such as the 4
    // that ConsultaRegistro tests for, pass without a check here.
    if (operacao >= 1 && operacao <= 3 && !(dmMain && dmMain->TemAcesso(Tag() + operacao))) {
        MensagemPadrao(3, kAtencao + QStringLiteral("Acesso não autorizado."));
        // Leaves before anything is cleared, so a refused operation keeps the screen as it was.
        return;
    }
    // A pending member alteration ends with the operation.
    DesligaAlteracao();
    DefineModoAlteracao(0);
    cbmSub_tipo_equipe->clear();
    dtEntradaProf->clear();
    dtDesligamentoProf->clear();
    LimpaGrades();
    // BloqueiaEquipe hides these two buttons for a team that may not be altered. Without this they
    // would still be missing in the next operation.
    suiBtnGravar->setVisible(true);
    suiBtnCancelar->setVisible(true);
    // The base handler comes last, so that it starts the operation on lists and dates that are
    // already empty and does not lose anything it loads itself.
    TfrmPadrao::suiBtnIncClick(Sender);
}

// Opens an empty form for a new team. Every trace of the last team has to go, including the
// enabled states that LiberaEquipe or BloqueiaEquipe left on panels and groups.
void TfrmCadEquipes::IncluiRegistro()
{
    TfrmPadrao::IncluiRegistro();
    lblInfoEquipe->clear();
    lblEquipeValida->clear();
    lblEstabDesativado->clear();
    LimpaGrades();
    for (QWidget *w : std::initializer_list<QWidget *>{pnlIdentificacao, pnlProfissionais, pnlVincESF_NASF, pnlGradeProf})
        w->setEnabled(true);
    // Opening pnlIdentificacao is not enough: these groups are disabled one by one when a
    // temporarily deactivated team is shown, and they would stay locked.
    for (QWidget *w : std::initializer_list<QWidget *>{gpbEstabelecimento, gpbTipoEquipe, gpbArea, gpbPopAssist, gpbAtivacao})
        w->setEnabled(true);
    btnReativarEquipe->setVisible(false);
    gpbNomeEquipe->setVisible(false);
    btnPesqArea->setVisible(true);
    // A team that is being created has no deactivation to enter or to undo, so the group and the
    // reactivation button are both hidden.
    gpbDesativacao->setVisible(false);
    // The former key and type are dropped, so that searches and rules that read them start from
    // nothing instead of from the team shown before.
    FUnidadeId.clear();
    FUnidadeIdAnterior.clear();
    FTpEquipe.clear();
    FCodMun.clear();
    FCodArea.clear();
    FSeqEquipe.clear();
    FTpEquipeAnterior.clear();
    FTpEquipeCarregado.clear();
    FSubTipo.clear();
    LimpaProfissional();
    pgCtrlEquipe->setCurrentWidget(tbsIdentificacao);
    btnPesqVolk->setFocus();
}

// Runs after the base step and decides whether the loaded team may be edited. There are three ways
// out: no team, a team this manager may not alter, and the normal opening through LiberaEquipe.
void TfrmCadEquipes::AlteraRegistro()
{
    TfrmPadrao::AlteraRegistro();
    // An empty area code means that no team was loaded, so there is nothing to open or to block.
    if (FEquipe.cod_area.isEmpty())
        return;
    // The refusal comes with BloqueiaEquipe, which also hides Gravar, so the team remains on
    // screen for reading and cannot be written.
    if (!TipoEquipePermitidoGestor()) {
        MensagemPadrao(3, kAtencao + QStringLiteral("Operação não permitida para esse tipo de equipe e tipo de gestor !"));
        BloqueiaEquipe();
        return;
    }
    LiberaEquipe();
}

void TfrmCadEquipes::ConsultaRegistro()
{
    TfrmPadrao::ConsultaRegistro();
    // The operation is asked for after the base call, so the test sees the state the base has
    // left. In consultation the loaded data stays visible while the panels are locked.
    if (OperacaoAtual() == 4)
        for (QWidget *w : std::initializer_list<QWidget *>{pnlIdentificacao, pnlProfissionais, pnlVincESF_NASF})
            w->setEnabled(false);
}

void TfrmCadEquipes::ExcluiRegistro()
{
    gpbDesativacao->setVisible(true);
    btnReativarEquipe->setVisible(false);
    TfrmPadrao::ExcluiRegistro();
    // The two clearing calls come after the base deletion, because they blank FEquipe and the key
    // strings that say which team is meant. Both are needed: one clears the record, the other the
    // key and type.
    LimpaCampos();
    CancelaEdicao();
}

// Opens everything first and then takes back what the deactivation type forbids. "01" leaves the
// deactivation group usable so that the team can be reactivated, "02" locks the form, and any
// other value leaves the team editable. FTpDesativ must be set for the loaded team before the
// call.
void TfrmCadEquipes::LiberaEquipe()
{
    for (QWidget *w : std::initializer_list<QWidget *>{pnlIdentificacao, pnlProfissionais, pnlVincESF_NASF})
        w->setEnabled(true);
    // gpbPopAssist is not in this list because its state depends on the team type;
    // btnReativarEquipeClick asks regrasequipe for it.
    for (QWidget *w : std::initializer_list<QWidget *>{gpbEstabelecimento, gpbTipoEquipe, gpbNomeEquipe, gpbArea, gpbAtivacao})
        w->setEnabled(true);
    gpbDesativacao->setVisible(true);
    pnlGradeProf->setEnabled(true);
    // Keeps the key as it stands when editing begins. FCodMun, FCodArea and FSeqEquipe may change
    // afterwards, while these copies still name the team as it was opened.
    FMunArmazenado = FCodMun;
    FAreaArmazenada = FCodArea;
    FSeqArmazenada = FSeqEquipe;
    // Differentiated hours start locked, both the group and the three panels in it. Opening the
    // group alone therefore does not open the establishment and hours fields.
    gpbCHDiferenciada->setEnabled(false);
    pnlCHDifer_HPP->setEnabled(false);
    pnlCHDifer_SistPenit->setEnabled(false);
    pnlCHDifer_ResMed->setEnabled(false);
    btnReativarEquipe->setVisible(FTpDesativ == QLatin1String("01"));
    if (FTpDesativ == QLatin1String("01")) {
        // The groups are closed one by one and not through pnlIdentificacao. That panel also holds
        // gpbDesativacao, and locking it would make the reactivation button and the combo focused
        // below unusable.
        for (QWidget *w : std::initializer_list<QWidget *>{gpbEstabelecimento, gpbTipoEquipe, gpbNomeEquipe, gpbArea, gpbPopAssist, gpbAtivacao,
                           pnlProfissionais, pnlGradeProf})
            w->setEnabled(false);
        MensagemPadrao(3, kAtencao + QStringLiteral("Essa Equipe está desativada temporariamente. Só poderá ser "
                                                    "alterada, depois que reativar a equipe."));
        cmbMotivoDesativ->setFocus();
    } else if (FTpDesativ == QLatin1String("02")) {
        // The form is locked before the message appears, so a definitively deactivated team is
        // already read-only while the user reads it.
        BloqueiaEquipe();
        MensagemPadrao(3, kAtencao + QStringLiteral("Essa Equipe está desativada definitivamente. Não poderá mais "
                                                    "ser alterada."));
    } else {
        ckbPopAssist_Quilombolas->setFocus();
    }
}

// Gravar and Cancelar are hidden here, not disabled, and HabilitaEdicao does not bring them back.
// suiBtnIncClick shows them again when the next operation starts.
void TfrmCadEquipes::BloqueiaEquipe()
{
    for (QWidget *w : std::initializer_list<QWidget *>{pnlIdentificacao, pnlProfissionais, pnlVincESF_NASF, pnlGradeProf})
        w->setEnabled(false);
    suiBtnGravar->setVisible(false);
    suiBtnCancelar->setVisible(false);
}

// Takes the deactivation off the form in memory; nothing is written here. The user still has to
// give a new activation date and save.
void TfrmCadEquipes::btnReativarEquipeClick()
{
    // 1 is the confirming answer. Any other leaves the team deactivated and the fields unchanged.
    if (MensagemPadrao(4, QStringLiteral("Confirma reativação da equipe ? ")) != 1)
        return;
    dtDesativacaoEquipe->clear();
    cmbTipoDesativ->setCurrentIndex(-1);
    cmbMotivoDesativ->setCurrentIndex(-1);
    // The kept codes are cleared along with the combos. LiberaEquipe decides by FTpDesativ, so a
    // remaining "01" would lock the team again.
    FTpDesativ.clear();
    FMotivoDesativ.clear();
    // The old activation date is removed so that it cannot be taken for the date of the
    // reactivation, which the message below asks for.
    dtAtivacaoEquipe->clear();
    // The team can be edited again; the next write stores it active.
    for (QWidget *w : std::initializer_list<QWidget *>{gpbEstabelecimento, gpbTipoEquipe, gpbNomeEquipe, gpbArea, gpbAtivacao, pnlProfissionais,
                       pnlGradeProf})
        w->setEnabled(true);
    // The population group does not simply open with the others: for team types that have no
    // population served it stays disabled.
    gpbPopAssist->setEnabled(!regrasequipe::PopulacaoDesabilitada(FTpEquipe));
    MensagemPadrao(3, kAtencao + QStringLiteral("Você deve informar a data de ativação para reativar a equipe."));
    btnReativarEquipe->setVisible(false);
    // The focus is set after the message, so that the cursor ends up in the date the user was just
    // asked for.
    dtAtivacaoEquipe->setFocus();
}

void TfrmCadEquipes::FormClose()
{
    TfrmPadrao::FormClose();
    // Leaving the editor ends any history consultation chosen for it.
    if (dmMain)
        dmMain->DefineCompetenciaHistorico(QString());
}

// Prints the team in FEquipe, the loaded record, and not the values being edited in the fields.
// Without a municipality or an area there is no key, and the click does nothing.
void TfrmCadEquipes::suiBtnVisRlClick()
{
    // The sheet of the care team loaded, by its key.
    if (FEquipe.cod_mun.isEmpty() || FEquipe.cod_area.isEmpty())
        return;
    // The routine is found by its name and takes its arguments as strings by position. The
    // compiler checks neither, so the name and the order must match what the routine expects,
    // including the empty fourth argument.
    ExecutaRotinaFuncao(kFuncaoEquipes, QStringLiteral("ImprimeRlEquipes"),
                        {FEquipe.cod_mun, FEquipe.cod_area, FEquipe.seq_equipe, QString(), QStringLiteral("True"),
                         QStringLiteral("True")});
}
