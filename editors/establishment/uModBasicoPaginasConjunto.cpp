// The module pages Conjunto, Equipamentos, Cooperativas, Diálise, Químio e
// Radio, Hemoterapia and Leitos of the establishment editor.

#include "uModBasico.h"
#include "uModBasicoMontagem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>

// Adds seven module tabs to pageCtrlModulos, from Conjunto to Leitos, and fills them. All the
// pages are created first, five of the modules getting a nested tab control and the other two
// staying single pages; then one scoped TMontadorPagina per page lays out the controls and gives
// the form's members their pointers. Within a block the order matters: panel, entry controls,
// list, the list's buttons, Fim. pageCtrlModulos must already exist, and the method is meant to
// run once, since a repeat would add all seven tabs again and redirect the members to the new
// widgets.
void TfrmModBasico::MontaPaginasConjunto()
{
    // addTab appends, so the index of this module depends on how many tabs pageCtrlModulos already
    // has. Later code should identify a module by its page pointer and not by a fixed number. The
    // seven modules created here do keep their order relative to each other.
    tbsModConjunto = new QWidget(pageCtrlModulos);
    tbsModConjunto->setObjectName(QStringLiteral("tbsModConjunto"));
    pageCtrlModulos->addTab(tbsModConjunto, QStringLiteral("Conjunto"));
    // The tab control is created as a child of the module page and its own pages as children of
    // the tab control, so deleting the module removes the whole branch. The members then dangle,
    // so none of them may be used after that.
    pgCtrlModConj = new QTabWidget(tbsModConjunto);
    pgCtrlModConj->setObjectName(QStringLiteral("pgCtrlModConj"));
    // This makes the nested control fill the module page and is repeated for each module that has
    // one. The pages may be added after it, because the layout concerns the tab control and not
    // the pages inside.
    ColocaPaginas(tbsModConjunto, pgCtrlModConj);
    tbsInstFisicas = new QWidget(pgCtrlModConj);
    tbsInstFisicas->setObjectName(QStringLiteral("tbsInstFisicas"));
    pgCtrlModConj->addTab(tbsInstFisicas, QStringLiteral("Instalações Físicas para Assistência"));
    tbsSrvApoio = new QWidget(pgCtrlModConj);
    tbsSrvApoio->setObjectName(QStringLiteral("tbsSrvApoio"));
    pgCtrlModConj->addTab(tbsSrvApoio, QStringLiteral("Serviços de Apoio"));
    tbsSrvEsp = new QWidget(pgCtrlModConj);
    tbsSrvEsp->setObjectName(QStringLiteral("tbsSrvEsp"));
    pgCtrlModConj->addTab(tbsSrvEsp, QStringLiteral("Serviços Especializados"));
    // The parent changes back to pageCtrlModulos here, because Equipamentos is a module and not
    // another section of Conjunto. The parent and the control that receives addTab should agree,
    // as in each group of lines in this pass.
    tbsModEquip = new QWidget(pageCtrlModulos);
    tbsModEquip->setObjectName(QStringLiteral("tbsModEquip"));
    pageCtrlModulos->addTab(tbsModEquip, QStringLiteral("Equipamentos"));
    pgCtrlModEquip = new QTabWidget(tbsModEquip);
    pgCtrlModEquip->setObjectName(QStringLiteral("pgCtrlModEquip"));
    ColocaPaginas(tbsModEquip, pgCtrlModEquip);
    // The module and its first section carry the same caption, Equipamentos, so the tab text
    // cannot tell them apart. tbsModEquip is the outer page and tbsEquipamentos the inner one, and
    // the controls go into the inner one.
    tbsEquipamentos = new QWidget(pgCtrlModEquip);
    tbsEquipamentos->setObjectName(QStringLiteral("tbsEquipamentos"));
    pgCtrlModEquip->addTab(tbsEquipamentos, QStringLiteral("Equipamentos"));
    tbsRejeitos = new QWidget(pgCtrlModEquip);
    tbsRejeitos->setObjectName(QStringLiteral("tbsRejeitos"));
    pgCtrlModEquip->addTab(tbsRejeitos, QStringLiteral("Rejeitos"));
    // Cooperativas gets no nested tab control: the builder further down works directly on the
    // module page. Leitos is handled in the same way. Code that walks through the modules must not
    // expect each page to contain a QTabWidget.
    tbsModCoop = new QWidget(pageCtrlModulos);
    tbsModCoop->setObjectName(QStringLiteral("tbsModCoop"));
    pageCtrlModulos->addTab(tbsModCoop, QStringLiteral("Cooperativas"));
    tbsModDialise = new QWidget(pageCtrlModulos);
    tbsModDialise->setObjectName(QStringLiteral("tbsModDialise"));
    pageCtrlModulos->addTab(tbsModDialise, QStringLiteral("Diálise"));
    pgCtrlModDialise = new QTabWidget(tbsModDialise);
    pgCtrlModDialise->setObjectName(QStringLiteral("pgCtrlModDialise"));
    ColocaPaginas(tbsModDialise, pgCtrlModDialise);
    // Caracterização and Formalização are used as captions in more than one module of the editor,
    // so a search by tab text can end up on the wrong page. The object names are different, as in
    // tbsDialiseCaract and tbsHemoCaract.
    tbsDialiseCaract = new QWidget(pgCtrlModDialise);
    tbsDialiseCaract->setObjectName(QStringLiteral("tbsDialiseCaract"));
    pgCtrlModDialise->addTab(tbsDialiseCaract, QStringLiteral("Caracterização"));
    tbsDialiseFormal = new QWidget(pgCtrlModDialise);
    tbsDialiseFormal->setObjectName(QStringLiteral("tbsDialiseFormal"));
    pgCtrlModDialise->addTab(tbsDialiseFormal, QStringLiteral("Formalização"));
    tbsModQuimio = new QWidget(pageCtrlModulos);
    tbsModQuimio->setObjectName(QStringLiteral("tbsModQuimio"));
    pageCtrlModulos->addTab(tbsModQuimio, QStringLiteral("Químio e Radio"));
    // The names differ within this module: the page is tbsModQuimio and its inner tab control
    // pgCtrlModRadio, though both serve the joint chemotherapy and radiotherapy module. There is
    // no pgCtrlModQuimio to look for.
    pgCtrlModRadio = new QTabWidget(tbsModQuimio);
    pgCtrlModRadio->setObjectName(QStringLiteral("pgCtrlModRadio"));
    ColocaPaginas(tbsModQuimio, pgCtrlModRadio);
    tbsQuimioCaract = new QWidget(pgCtrlModRadio);
    tbsQuimioCaract->setObjectName(QStringLiteral("tbsQuimioCaract"));
    pgCtrlModRadio->addTab(tbsQuimioCaract, QStringLiteral("Caracterização dos Serviços de Radioterapia / Quimioterapia"));
    tbsQuimioSrvRef = new QWidget(pgCtrlModRadio);
    tbsQuimioSrvRef->setObjectName(QStringLiteral("tbsQuimioSrvRef"));
    pgCtrlModRadio->addTab(tbsQuimioSrvRef, QStringLiteral("Serviços / Modalidade de tratamento referenciado"));
    tbsQuimioFormal = new QWidget(pgCtrlModRadio);
    tbsQuimioFormal->setObjectName(QStringLiteral("tbsQuimioFormal"));
    pgCtrlModRadio->addTab(tbsQuimioFormal, QStringLiteral("Formalização"));
    tbsModHemo = new QWidget(pageCtrlModulos);
    tbsModHemo->setObjectName(QStringLiteral("tbsModHemo"));
    pageCtrlModulos->addTab(tbsModHemo, QStringLiteral("Hemoterapia"));
    pgCtrlModHemo = new QTabWidget(tbsModHemo);
    pgCtrlModHemo->setObjectName(QStringLiteral("pgCtrlModHemo"));
    ColocaPaginas(tbsModHemo, pgCtrlModHemo);
    tbsHemoCaract = new QWidget(pgCtrlModHemo);
    tbsHemoCaract->setObjectName(QStringLiteral("tbsHemoCaract"));
    pgCtrlModHemo->addTab(tbsHemoCaract, QStringLiteral("Caracterização"));
    tbsHemoSrvRef = new QWidget(pgCtrlModHemo);
    tbsHemoSrvRef->setObjectName(QStringLiteral("tbsHemoSrvRef"));
    pgCtrlModHemo->addTab(tbsHemoSrvRef, QStringLiteral("Serviços Referenciados"));
    tbsHemoFormal = new QWidget(pgCtrlModHemo);
    tbsHemoFormal->setObjectName(QStringLiteral("tbsHemoFormal"));
    pgCtrlModHemo->addTab(tbsHemoFormal, QStringLiteral("Formalização"));
    // The last module page ends the first pass. From here on every page member used by a builder
    // has been assigned, so the blocks below could be put in a different order without changing
    // the order of the tabs.
    tbsModLeitos = new QWidget(pageCtrlModulos);
    tbsModLeitos->setObjectName(QStringLiteral("tbsModLeitos"));
    pageCtrlModulos->addTab(tbsModLeitos, QStringLiteral("Leitos"));

    {
        // Instalações Físicas para Assistência
        TMontadorPagina m(tbsInstFisicas);
        // The block limits the builder to one page, so that its open panel and its record of the
        // last list end with it. The widgets do not end with it, because they belong to the page
        // through their Qt parents.
        paModConj1 = m.Painel("paModConj1");
        // Three captions over three columns give one row. Their zero-based positions are 0 for
        // Urgência e Emergência, 1 for Ambulatório and 2 for Hospitalar, and code that works with
        // the position depends on this order.
        rdgTpInst = m.Radio("rdgTpInst", QStringLiteral("Tipo de Instalação"), {QStringLiteral("Urgência e Emergência"), QStringLiteral("Ambulatório"), QStringLiteral("Hospitalar")}, 3);
        cmbSubTpInstFis = m.Combo("cmbSubTpInstFis", QStringLiteral("Subtipo"));
        cmbInstFisica = m.Combo("cmbInstFisica", QStringLiteral("Instalação"));
        edtQtdInstFis = m.Edit("edtQtdInstFis", QStringLiteral("Quantidade"));
        edtLeitosInstFis = m.Edit("edtLeitosInstFis", QStringLiteral("Leitos/Equipos"));
        // The columns do not follow the entry order. The form asks for type, subtype and then
        // installation, while the list shows the description at column 1 and the subtype at column
        // 2. Copying a row back to the fields by counting along both would swap the two.
        vstInstFisicas = m.Arvore("vstInstFisicas", {QStringLiteral("Tipo"), QStringLiteral("Descrição"), QStringLiteral("Subtipo"), QStringLiteral("Quantidade"), QStringLiteral("Leitos")}, "btnIncluiInstFis", "btnAlteraInstFis", "btnExcluiInstFis");
        // The accessors return the buttons of the latest Arvore call, so they are read directly
        // after it. The members then hold the pointers for as long as the page exists, whatever
        // the builder does next.
        btnIncluiInstFis = m.BotaoIncluir();
        btnAlteraInstFis = m.BotaoAlterar();
        btnExcluiInstFis = m.BotaoExcluir();
        m.Fim();
    }
    {
        // Serviços de Apoio
        TMontadorPagina m(tbsSrvApoio);
        paModConj3 = m.Painel("paModConj3");
        cmbSrvApoio = m.Combo("cmbSrvApoio", QStringLiteral("Serviço de Apoio"));
        // Checks lets the two options be ticked independently, where Radio would allow one at a
        // time. A support service can thus be marked as own, outsourced or both, and having
        // neither ticked is also a possible state that the code reading it must handle.
        chkbCaractSrvApoio = m.Checks("chkbCaractSrvApoio", QStringLiteral("Característica"), {QStringLiteral("Próprio"), QStringLiteral("Terceirizado")}, 2);
        vstSrvApoio = m.Arvore("vstSrvApoio", {QStringLiteral("Serviço"), QStringLiteral("Característica")}, "btnIncluiSrvApoio", "btnAlteraSrvApoio", "btnExcluiSrvApoio");
        btnIncluiSrvApoio = m.BotaoIncluir();
        btnAlteraSrvApoio = m.BotaoAlterar();
        btnExcluiSrvApoio = m.BotaoExcluir();
        m.Fim();
    }
    {
        // Serviços Especializados
        TMontadorPagina m(tbsSrvEsp);
        paModConj5 = m.Painel("paModConj5");
        edtDsSrvEsp = m.Edit("edtDsSrvEsp", QStringLiteral("Serviço"));
        btnPesqSrvEsp = m.Botao("btnPesqSrvEsp", QStringLiteral("Pesquisar"));
        edtClassSrvEsp = m.Edit("edtClassSrvEsp", QStringLiteral("Classificação"));
        // Service and classification each have a search button created right after their field,
        // which places each button in its own field's cell. Creating both fields first and then
        // both buttons would put the two buttons beside the classification.
        btnPesqClassSrvEsp = m.Botao("btnPesqClassSrvEsp", QStringLiteral("Pesquisar"));
        chkGrpTpProprioTerc = m.Checks("chkGrpTpProprioTerc", QStringLiteral("Característica"), {QStringLiteral("Próprio"), QStringLiteral("Terceirizado")}, 2);
        cmbEnderecoComp = m.Combo("cmbEnderecoComp", QStringLiteral("Endereço Complementar"));
        // The two groups hold two ticks each and match four columns of the list below: Amb.WUX is
        // column 4, Amb.Não WUX 5, Hosp.WUX 6 and Hosp.Não WUX 7. Reordering the captions here
        // without reordering the columns would break that match.
        chkGrpAmbulatorial = m.Checks("chkGrpAmbulatorial", QStringLiteral("Ambulatorial"), {QStringLiteral("WUX"), QStringLiteral("Não WUX")}, 2);
        chkGrpHospitalar = m.Checks("chkGrpHospitalar", QStringLiteral("Hospitalar"), {QStringLiteral("WUX"), QStringLiteral("Não WUX")}, 2);
        // The third party's fields get a panel of their own, so they can be enabled or hidden
        // apart from the service data. Painel switches the flow by itself, so the first panel
        // needs no explicit end.
        paModConj7 = m.Painel("paModConj7");
        edtVolkPrest = m.Edit("edtVolkPrest", QStringLiteral("VOLK do Terceiro"));
        edtDsPrestSrvEsp = m.Edit("edtDsPrestSrvEsp", QStringLiteral("Terceiro"));
        btnPesqPrestSrvEsp = m.Botao("btnPesqPrestSrvEsp", QStringLiteral("Pesquisar"));
        // The titles set nine columns, from Serviço at 0 to Endereço at 8. The complementary
        // address is chosen before the two groups of ticks in the form but shown after them in the
        // list, so positions in the form cannot be used as column numbers.
        vstSrvEsp = m.Arvore("vstSrvEsp", {QStringLiteral("Serviço"), QStringLiteral("Classificação"), QStringLiteral("Terceiro"), QStringLiteral("Tipo"), QStringLiteral("Amb.WUX"), QStringLiteral("Amb.Não WUX"), QStringLiteral("Hosp.WUX"), QStringLiteral("Hosp.Não WUX"), QStringLiteral("Endereço")}, "btnIncluiSrvEsp", "btnAlteraSrvEsp", "btnExcluiSrvEsp");
        btnIncluiSrvEsp = m.BotaoIncluir();
        btnAlteraSrvEsp = m.BotaoAlterar();
        btnExcluiSrvEsp = m.BotaoExcluir();
        m.Fim();
    }
    {
        // Equipamentos
        TMontadorPagina m(tbsEquipamentos);
        paModEqpt1 = m.Painel("paModEqpt1");
        cmbTpEquip = m.Combo("cmbTpEquip", QStringLiteral("Tipo de Equipamento"));
        edtDsEquipamento = m.Edit("edtDsEquipamento", QStringLiteral("Equipamento"));
        btnPesqEquip = m.Botao("btnPesqEquip", QStringLiteral("Pesquisar"));
        // The existing and in-use quantities are two independent text fields. This method ties
        // neither to the other and sets no numeric limit, so a check such as refusing 5 in use out
        // of 3 existing has to be made where the entry is accepted.
        edtQtEquipExist = m.Edit("edtQtEquipExist", QStringLiteral("Quantidade Existente"));
        edtQtEquipUso = m.Edit("edtQtEquipUso", QStringLiteral("Quantidade em Uso"));
        // Sim is at position 0 and Não at position 1. A position used directly as a truth value
        // would therefore read the wrong way round: yes gives 0, which C++ converts to false.
        rdgEquipWux = m.Radio("rdgEquipWux", QStringLiteral("Para o WUX"), {QStringLiteral("Sim"), QStringLiteral("Não")}, 2);
        vstEquipamentos = m.Arvore("vstEquipamentos", {QStringLiteral("Equipamento"), QStringLiteral("Tipo"), QStringLiteral("Existentes"), QStringLiteral("Em uso"), QStringLiteral("WUX")}, "btnIncluiEquip", "btnAlteraEquip", "btnExcluiEquip");
        btnIncluiEquip = m.BotaoIncluir();
        btnAlteraEquip = m.BotaoAlterar();
        btnExcluiEquip = m.BotaoExcluir();
        m.Fim();
    }
    {
        // Rejeitos
        TMontadorPagina m(tbsRejeitos);
        paModEqpt3 = m.Painel("paModEqpt3");
        cmbRejeitos = m.Combo("cmbRejeitos", QStringLiteral("Coleta de Rejeitos"));
        // One title is passed, so the list has one column. The alter button is named btnAlteraRej,
        // shorter than its two neighbours, and the string here has to keep that spelling to agree
        // with the member below.
        vstRejeitos = m.Arvore("vstRejeitos", {QStringLiteral("")}, "btnIncluiRejeito", "btnAlteraRej", "btnExcluiRejeito");
        btnIncluiRejeito = m.BotaoIncluir();
        btnAlteraRej = m.BotaoAlterar();
        btnExcluiRejeito = m.BotaoExcluir();
        m.Fim();
    }
    {
        // Cooperativas
        TMontadorPagina m(tbsModCoop);
        paModCoop1 = m.Painel("paModCoop1");
        edtDsCooperativa = m.Edit("edtDsCooperativa", QStringLiteral("Cooperativa"));
        // The search button joins the cooperative's cell because it comes right after that field,
        // and the CBO field then starts a cell of its own with its own button. Each field and
        // button should be moved together.
        btnPesqVolkCoop = m.Botao("btnPesqVolkCoop", QStringLiteral("Pesquisar"));
        edtCboCoop = m.Edit("edtCboCoop", QStringLiteral("CBO"));
        btnPesqCboCoop = m.Botao("btnPesqCboCoop", QStringLiteral("Pesquisar"));
        vstCooperativas = m.Arvore("vstCooperativas", {QStringLiteral("Cooperativa"), QStringLiteral("CBO")}, "btnIncluiCoop", "btnAlteraCoop", "btnExcluiCoop");
        btnIncluiCoop = m.BotaoIncluir();
        btnAlteraCoop = m.BotaoAlterar();
        btnExcluiCoop = m.BotaoExcluir();
        m.Fim();
    }
    {
        // Caracterização
        TMontadorPagina m(tbsDialiseCaract);
        paModDialise1 = m.Painel("paModDialise1");
        edtSalasHBsAg = m.Edit("edtSalasHBsAg", QStringLiteral("Salas HBsAg +"));
        // The trailing underscore in a member name marks the negative case: edtSalasHBsAg is
        // captioned HBsAg + and edtSalasHBsAg_ is captioned HBsAg -. The reuse rooms below follow
        // the same pattern. The names differ by one character, so a slip compiles and silently
        // exchanges the two counts.
        edtSalasHBsAg_ = m.Edit("edtSalasHBsAg_", QStringLiteral("Salas HBsAg -"));
        edtSlReusoHBsAg = m.Edit("edtSlReusoHBsAg", QStringLiteral("Salas de reuso HBsAg +"));
        edtSlReusoHBsAg_ = m.Edit("edtSlReusoHBsAg_", QStringLiteral("Salas de reuso HBsAg -"));
        // HCV has only the positive reuse field, so there is no counterpart with an underscore as
        // there is for HBsAg. Code that handles these fields in pairs must leave this one out.
        edtSlReusoHCV = m.Edit("edtSlReusoHCV", QStringLiteral("Salas de reuso HCV +"));
        edtSalasDPI = m.Edit("edtSalasDPI", QStringLiteral("Salas DPI"));
        edtSalasDPAC = m.Edit("edtSalasDPAC", QStringLiteral("Salas DPAC"));
        edtMaquinasProp = m.Edit("edtMaquinasProp", QStringLiteral("Máquinas próprias"));
        edtMaquinasOutr = m.Edit("edtMaquinasOutr", QStringLiteral("Máquinas de outros"));
        // These six boxes are created one by one with Caixa rather than as a Checks group, so each
        // has its own member and object name. There is no common position to read them by, and any
        // number of them may be ticked.
        chkbFiltroAreia = m.Caixa("chkbFiltroAreia", QStringLiteral("Filtro de areia"));
        chkbFiltroCarvao = m.Caixa("chkbFiltroCarvao", QStringLiteral("Filtro de carvão"));
        chkbAbrand = m.Caixa("chkbAbrand", QStringLiteral("Abrandador"));
        chkbDeioniz = m.Caixa("chkbDeioniz", QStringLiteral("Deionizador"));
        chkbOsmose = m.Caixa("chkbOsmose", QStringLiteral("Osmose reversa"));
        chkbOutros = m.Caixa("chkbOutros", QStringLiteral("Outros"));
        // The second panel separates the referenced service from the room and machine counts
        // above. From here on the fields describe one row of the list below, while the first
        // panel's fields appear in no column of it.
        paModDialise2 = m.Painel("paModDialise2");
        edtDsSrvRefDialise = m.Edit("edtDsSrvRefDialise", QStringLiteral("Serviço"));
        btnPesqSrvRefDialise = m.Botao("btnPesqSrvRefDialise", QStringLiteral("Pesquisar"));
        edtCnpjSrvRefDialise = m.Edit("edtCnpjSrvRefDialise", QStringLiteral("CNPJ"));
        edtNmRazaoSrvRefDialise = m.Edit("edtNmRazaoSrvRefDialise", QStringLiteral("Nome / Nome Empresarial"));
        edtCdMunSrvRefDialise = m.Edit("edtCdMunSrvRefDialise", QStringLiteral("Município"));
        // On this page the button follows the municipality code, so it joins the code's cell, and
        // the name comes after it. The address pages of Básico place the button after the name
        // instead, so the lines are not interchangeable between the two.
        btnPesqMunSrvRefDialise = m.Botao("btnPesqMunSrvRefDialise", QStringLiteral("Pesquisar"));
        edtNmMunSrvRefDialise = m.Edit("edtNmMunSrvRefDialise", QStringLiteral("Nome do Município"));
        edtUfSrvRefDialise = m.Edit("edtUfSrvRefDialise", QStringLiteral("UF"));
        // The list order is Serviço, Razão Social, Município and CNPJ / CPF, while the form asks
        // for the CNPJ before the name. The CNPJ is thus the second field with data but column 3
        // of the list. The referenced service lists of Químio and Hemoterapia have the same four
        // titles in the same order.
        vstSrvRefDialise = m.Arvore("vstSrvRefDialise", {QStringLiteral("Serviço"), QStringLiteral("Razão Social"), QStringLiteral("Município"), QStringLiteral("CNPJ / CPF")}, "btnIncluiSrvRefDialise", "btnAlteraSrvRefDialise", "btnExcluiSrvRefDialise");
        btnIncluiSrvRefDialise = m.BotaoIncluir();
        btnAlteraSrvRefDialise = m.BotaoAlterar();
        btnExcluiSrvRefDialise = m.BotaoExcluir();
        m.Fim();
    }
    {
        // Formalização
        TMontadorPagina m(tbsDialiseFormal);
        paModDialise4 = m.Painel("paModDialise4");
        // The page alternates a name and a CPF for each person responsible. Both document fields
        // have the same caption, so they are recognised by the name created just before them;
        // separating a pair would leave a CPF that nobody can attribute. This page has no list, as
        // it holds one value per field.
        edtNmNefroResp = m.Edit("edtNmNefroResp", QStringLiteral("Nefrologista responsável"));
        edtCpfNefroResp = m.Edit("edtCpfNefroResp", QStringLiteral("CPF"));
        edtNmDirResp = m.Edit("edtNmDirResp", QStringLiteral("Diretor responsável"));
        edtCpfDirResp = m.Edit("edtCpfDirResp", QStringLiteral("CPF"));
        m.Fim();
    }
    {
        // Caracterização dos Serviços de Radioterapia / Quimioterapia
        TMontadorPagina m(tbsQuimioCaract);
        paModQuimio1 = m.Painel("paModQuimio1");
        // The block creates 27 fields in one panel, 11 for rooms and 16 for equipment. The prefix
        // tells them apart, edtSalas for rooms and edtQtEq for equipment, since no group box or
        // second panel divides them on screen.
        edtSalasSimu = m.Edit("edtSalasSimu", QStringLiteral("Simulação"));
        edtSalasPlan = m.Edit("edtSalasPlan", QStringLiteral("Planejamento"));
        edtSalasArmaz = m.Edit("edtSalasArmaz", QStringLiteral("Armazenagem de fontes"));
        edtSalasConfec = m.Edit("edtSalasConfec", QStringLiteral("Confecção de máscaras"));
        edtSalasMolde = m.Edit("edtSalasMolde", QStringLiteral("Moldes"));
        edtSalasBloco = m.Edit("edtSalasBloco", QStringLiteral("Blocos"));
        // An R after edtSalas marks the chemotherapy rooms. edtSalasArmaz above is the storage of
        // radiation sources and edtSalasRArmaz the chemotherapy storage, so the single letter
        // decides which count is read or written.
        edtSalasRArmaz = m.Edit("edtSalasRArmaz", QStringLiteral("Armazenagem (quimio)"));
        edtSalasRPrep = m.Edit("edtSalasRPrep", QStringLiteral("Preparo (quimio)"));
        edtSalasRLDurac = m.Edit("edtSalasRLDurac", QStringLiteral("Aplicação longa duração"));
        edtSalasRCDurac = m.Edit("edtSalasRCDurac", QStringLiteral("Aplicação curta duração"));
        edtSalasRCapela = m.Edit("edtSalasRCapela", QStringLiteral("Capela de fluxo laminar"));
        edtQtEqSimu = m.Edit("edtQtEqSimu", QStringLiteral("Simulador"));
        // The accelerators are split first by energy and then by electrons. By the captions, a 6
        // MeV machine counts in edtQtEqAcLin6, while a 10 MeV one counts in edtQtEqAcLin6sem
        // without electrons or edtQtEqAcLin6com with them. The 6 in the last two names means above
        // 6, not up to 6.
        edtQtEqAcLin6 = m.Edit("edtQtEqAcLin6", QStringLiteral("Acelerador linear até 6 MeV"));
        edtQtEqAcLin6sem = m.Edit("edtQtEqAcLin6sem", QStringLiteral("Acelerador > 6 MeV sem elétrons"));
        edtQtEqAcLin6com = m.Edit("edtQtEqAcLin6com", QStringLiteral("Acelerador > 6 MeV com elétrons"));
        // The three orthovoltage fields cover adjoining ranges in kV, with the limits repeated in
        // the member names. A unit of 100 kV belongs in the second field, 50-150. The captions are
        // plain text, so nothing here checks a machine against its range.
        edtQtEqOrto10_50 = m.Edit("edtQtEqOrto10_50", QStringLiteral("Ortovoltagem 10-50 kV"));
        edtQtEqOrto50_150 = m.Edit("edtQtEqOrto50_150", QStringLiteral("Ortovoltagem 50-150 kV"));
        edtQtEqOrto150_500 = m.Edit("edtQtEqOrto150_500", QStringLiteral("Ortovoltagem 150-500 kV"));
        edtQtEqCobalto = m.Edit("edtQtEqCobalto", QStringLiteral("Unidade de cobalto"));
        edtQtEqBraqBaixa = m.Edit("edtQtEqBraqBaixa", QStringLiteral("Braquiterapia baixa taxa"));
        edtQtEqBraqMedia = m.Edit("edtQtEqBraqMedia", QStringLiteral("Braquiterapia média taxa"));
        edtQtEqBraqAlta = m.Edit("edtQtEqBraqAlta", QStringLiteral("Braquiterapia alta taxa"));
        edtQtEqMonArea = m.Edit("edtQtEqMonArea", QStringLiteral("Monitor de área"));
        edtQtEqMonInd = m.Edit("edtQtEqMonInd", QStringLiteral("Monitor individual"));
        edtQtEqSistPlan = m.Edit("edtQtEqSistPlan", QStringLiteral("Sistema de planejamento"));
        edtQtEqDosimetro = m.Edit("edtQtEqDosimetro", QStringLiteral("Dosímetro clínico"));
        edtQtEqFontesSel = m.Edit("edtQtEqFontesSel", QStringLiteral("Fontes seladas"));
        m.Fim();
    }
    {
        // Serviços / Modalidade de tratamento referenciado
        TMontadorPagina m(tbsQuimioSrvRef);
        paModQuimio2 = m.Painel("paModQuimio2");
        edtDsSrvRefQuimio = m.Edit("edtDsSrvRefQuimio", QStringLiteral("Serviço"));
        btnPesqSrvRefQuimio = m.Botao("btnPesqSrvRefQuimio", QStringLiteral("Pesquisar"));
        edtCnpjSrvRefQuimio = m.Edit("edtCnpjSrvRefQuimio", QStringLiteral("CNPJ"));
        edtNmRazaoSrvRefQuimio = m.Edit("edtNmRazaoSrvRefQuimio", QStringLiteral("Nome / Nome Empresarial"));
        edtCdMunSrvRefQuimio = m.Edit("edtCdMunSrvRefQuimio", QStringLiteral("Município"));
        // The button goes with the municipality code, as on the dialysis page, and the referenced
        // service fields appear here in the same order as there. Only the suffix of the names
        // changes, so a copied line that keeps the Dialise suffix would overwrite that page's
        // member without a compile error.
        btnPesqMunSrvRefQuimio = m.Botao("btnPesqMunSrvRefQuimio", QStringLiteral("Pesquisar"));
        edtNmMunSrvRefQuimio = m.Edit("edtNmMunSrvRefQuimio", QStringLiteral("Nome do Município"));
        edtUfSrvRefQuimio = m.Edit("edtUfSrvRefQuimio", QStringLiteral("UF"));
        vstSrvRefQuimio = m.Arvore("vstSrvRefQuimio", {QStringLiteral("Serviço"), QStringLiteral("Razão Social"), QStringLiteral("Município"), QStringLiteral("CNPJ / CPF")}, "btnIncluiSrvRefQui", "btnAlteraSrvRefQui", "btnExcluiSrvRefQui");
        // The button members end in Qui while the fields and the list end in Quimio. The names
        // passed to Arvore use the short form too, which keeps object name and member equal; a
        // name built from the list's own suffix would find no button.
        btnIncluiSrvRefQui = m.BotaoIncluir();
        btnAlteraSrvRefQui = m.BotaoAlterar();
        btnExcluiSrvRefQui = m.BotaoExcluir();
        m.Fim();
    }
    {
        // Formalização
        TMontadorPagina m(tbsQuimioFormal);
        paModQuimio4 = m.Painel("paModQuimio4");
        // Six people are entered here, each with a name and then a CPF. All six document captions
        // are identical, so the order of the calls is what links them on screen, and the shared
        // ending of the member names, such as RespOncoPed, links them in the code.
        edtNmMedicoRespAdm = m.Edit("edtNmMedicoRespAdm", QStringLiteral("Responsável administrativo"));
        edtCpfRespAdm = m.Edit("edtCpfRespAdm", QStringLiteral("CPF"));
        edtNmMedicoRespOncoPed = m.Edit("edtNmMedicoRespOncoPed", QStringLiteral("Oncologista pediátrico"));
        edtCpfRespOncoPed = m.Edit("edtCpfRespOncoPed", QStringLiteral("CPF"));
        edtNmMedicoRespCirOnco = m.Edit("edtNmMedicoRespCirOnco", QStringLiteral("Cirurgião oncológico"));
        edtCpfRespCirOnco = m.Edit("edtCpfRespCirOnco", QStringLiteral("CPF"));
        edtNmMedicoRespOncoCli = m.Edit("edtNmMedicoRespOncoCli", QStringLiteral("Oncologista clínico"));
        edtCpfRespOncoCli = m.Edit("edtCpfRespOncoCli", QStringLiteral("CPF"));
        edtNmMedicoRadio = m.Edit("edtNmMedicoRadio", QStringLiteral("Radioterapeuta"));
        edtCpfRadio = m.Edit("edtCpfRadio", QStringLiteral("CPF"));
        edtNmFisico = m.Edit("edtNmFisico", QStringLiteral("Físico"));
        edtCpfFisico = m.Edit("edtCpfFisico", QStringLiteral("CPF"));
        m.Fim();
    }
    {
        // Caracterização
        TMontadorPagina m(tbsHemoCaract);
        paModHemo1 = m.Painel("paModHemo1");
        // The first panel takes the 18 room counts and the second the 15 equipment counts, so here
        // the two kinds are divided on screen, unlike in the chemotherapy module, where they share
        // one panel.
        edtSalasRecCad = m.Edit("edtSalasRecCad", QStringLiteral("Recepção/cadastro"));
        edtSalasTriagHemo = m.Edit("edtSalasTriagHemo", QStringLiteral("Triagem hematológica"));
        edtSalasTriagCli = m.Edit("edtSalasTriagCli", QStringLiteral("Triagem clínica"));
        edtSalasColeta = m.Edit("edtSalasColeta", QStringLiteral("Coleta"));
        edtSalasAfe = m.Edit("edtSalasAfe", QStringLiteral("Aférese"));
        edtSalasProc = m.Edit("edtSalasProc", QStringLiteral("Processamento"));
        edtSalasPreEst = m.Edit("edtSalasPreEst", QStringLiteral("Pré-estoque"));
        edtSalasEst = m.Edit("edtSalasEst", QStringLiteral("Estoque"));
        edtSalasDist = m.Edit("edtSalasDist", QStringLiteral("Distribuição"));
        edtSalasSorol = m.Edit("edtSalasSorol", QStringLiteral("Sorologia"));
        edtSalasImunoHemato = m.Edit("edtSalasImunoHemato", QStringLiteral("Imuno-hematologia"));
        edtSalasPreTransf = m.Edit("edtSalasPreTransf", QStringLiteral("Pré-transfusional"));
        edtSalasHemost = m.Edit("edtSalasHemost", QStringLiteral("Hemostasia"));
        edtSalasContrQ = m.Edit("edtSalasContrQ", QStringLiteral("Controle de qualidade"));
        edtSalasBioMol = m.Edit("edtSalasBioMol", QStringLiteral("Biologia molecular"));
        edtSalasImunofenot = m.Edit("edtSalasImunofenot", QStringLiteral("Imunofenotipagem"));
        edtSalasTransf = m.Edit("edtSalasTransf", QStringLiteral("Transfusão"));
        edtSalasSegDoador = m.Edit("edtSalasSegDoador", QStringLiteral("Segundo doador"));
        paModHemo2 = m.Painel("paModHemo2");
        edtCadRecl = m.Edit("edtCadRecl", QStringLiteral("Cadeira reclinável"));
        // edtCadRefr is the refrigerated centrifuge, as its caption shows, although its name looks
        // like a variant of edtCadRecl, the reclining chair. The two names are two letters apart,
        // so go by the captions when mapping the fields to stored values.
        edtCadRefr = m.Edit("edtCadRefr", QStringLiteral("Centrífuga refrigerada"));
        edtRefrGuardaSangue = m.Edit("edtRefrGuardaSangue", QStringLiteral("Refrigerador de sangue"));
        edtCongRapido = m.Edit("edtCongRapido", QStringLiteral("Congelador rápido"));
        edtExtrAutoPlasma = m.Edit("edtExtrAutoPlasma", QStringLiteral("Extrator de plasma"));
        // The freezer names leave out the minus sign: edtFreezer18 is for -18 °C and edtFreezer30
        // for -30 °C. The number is part of the description, and the field itself takes the count
        // of units.
        edtFreezer18 = m.Edit("edtFreezer18", QStringLiteral("Freezer -18 °C"));
        edtFreezer30 = m.Edit("edtFreezer30", QStringLiteral("Freezer -30 °C"));
        edtAgitPlaq = m.Edit("edtAgitPlaq", QStringLiteral("Agitador de plaquetas"));
        edtSeladoras = m.Edit("edtSeladoras", QStringLiteral("Seladoras"));
        edtIrradHemo = m.Edit("edtIrradHemo", QStringLiteral("Irradiador"));
        edtAglutinosc = m.Edit("edtAglutinosc", QStringLiteral("Aglutinoscópio"));
        edtMaqAfer = m.Edit("edtMaqAfer", QStringLiteral("Máquina de aférese"));
        edtRefrGuardaReag = m.Edit("edtRefrGuardaReag", QStringLiteral("Refrigerador de reagentes"));
        edtRefrGuardaAmostrSangue = m.Edit("edtRefrGuardaAmostrSangue", QStringLiteral("Refrigerador de amostras"));
        // The caption Capela de fluxo laminar also appears in the chemotherapy module, on
        // edtSalasRCapela. There it stands among the rooms and here among the equipment, so the
        // two fields are separate counts and must not be filled from one another.
        edtCapelaFluxo = m.Edit("edtCapelaFluxo", QStringLiteral("Capela de fluxo laminar"));
        m.Fim();
    }
    {
        // Serviços Referenciados
        TMontadorPagina m(tbsHemoSrvRef);
        paModHemo3 = m.Painel("paModHemo3");
        edtDsSrvRefHemo = m.Edit("edtDsSrvRefHemo", QStringLiteral("Serviço"));
        btnPesqSrvRefHemo = m.Botao("btnPesqSrvRefHemo", QStringLiteral("Pesquisar"));
        edtCnpjSrvRefHemo = m.Edit("edtCnpjSrvRefHemo", QStringLiteral("CNPJ"));
        edtNmRazaoSrvRefHemo = m.Edit("edtNmRazaoSrvRefHemo", QStringLiteral("Nome / Nome Empresarial"));
        edtCdMunSrvRefHemo = m.Edit("edtCdMunSrvRefHemo", QStringLiteral("Município"));
        btnPesqMunSrvRefHemo = m.Botao("btnPesqMunSrvRefHemo", QStringLiteral("Pesquisar"));
        edtNmMunSrvRefHemo = m.Edit("edtNmMunSrvRefHemo", QStringLiteral("Nome do Município"));
        edtUfSrvRefHemo = m.Edit("edtUfSrvRefHemo", QStringLiteral("UF"));
        vstSrvRefHemo = m.Arvore("vstSrvRefHemo", {QStringLiteral("Serviço"), QStringLiteral("Razão Social"), QStringLiteral("Município"), QStringLiteral("CNPJ / CPF")}, "btnIncluiSrvRefHemo", "btnAlteraSrvRefHemo", "btnExcluiSrvRefHemo");
        // The buttons are copied into members of this module alone. The three referenced service
        // pages have similar lists but separate buttons, so a handler shared between them has to
        // find out which page it was called from.
        btnIncluiSrvRefHemo = m.BotaoIncluir();
        btnAlteraSrvRefHemo = m.BotaoAlterar();
        btnExcluiSrvRefHemo = m.BotaoExcluir();
        m.Fim();
    }
    {
        // Formalização
        TMontadorPagina m(tbsHemoFormal);
        paModHemo5 = m.Painel("paModHemo5");
        // Four pairs of name and CPF follow, one for each responsible role. As on the other
        // formalisation pages there are no buttons to include or alter anything, so the values
        // have to be saved from the fields themselves and not from list rows.
        edtNmHemoterapResp = m.Edit("edtNmHemoterapResp", QStringLiteral("Hemoterapeuta responsável"));
        edtCpfHemoterapResp = m.Edit("edtCpfHemoterapResp", QStringLiteral("CPF"));
        edtNmHematoResp = m.Edit("edtNmHematoResp", QStringLiteral("Hematologista responsável"));
        edtCpfHematoResp = m.Edit("edtCpfHematoResp", QStringLiteral("CPF"));
        edtNmRespTecSorol = m.Edit("edtNmRespTecSorol", QStringLiteral("Responsável técnico da sorologia"));
        edtCpfRespTecSorol = m.Edit("edtCpfRespTecSorol", QStringLiteral("CPF"));
        edtNmMedCapResp = m.Edit("edtNmMedCapResp", QStringLiteral("Médico capacitado responsável"));
        edtCpfMedCapResp = m.Edit("edtCpfMedCapResp", QStringLiteral("CPF"));
        m.Fim();
    }
    {
        // Leitos
        TMontadorPagina m(tbsModLeitos);
        // The builder is given the module page itself, because Leitos has no nested tab control.
        // Adding a second section later would mean creating a tab control first and moving this
        // block to a page inside it.
        paModLeitos1 = m.Painel("paModLeitos1");
        cmbTpLeitos = m.Combo("cmbTpLeitos", QStringLiteral("Tipo de Leito"));
        edtDsLeito = m.Edit("edtDsLeito", QStringLiteral("Leito"));
        btnPesqLeito = m.Botao("btnPesqLeito", QStringLiteral("Pesquisar"));
        edtQtLeitosExist = m.Edit("edtQtLeitosExist", QStringLiteral("Existentes"));
        edtQtLeitosWux = m.Edit("edtQtLeitosWux", QStringLiteral("WUX"));
        // The form asks for the type before the bed, but the list shows Leito at column 0 and Tipo
        // at column 1. The two quantities keep the same order in both, Existentes at 2 and WUX at
        // 3.
        vstLeitos = m.Arvore("vstLeitos", {QStringLiteral("Leito"), QStringLiteral("Tipo"), QStringLiteral("Existentes"), QStringLiteral("WUX")}, "btnIncluiLeito", "btnAlteraLeitos", "btnExcluiLeito");
        btnIncluiLeito = m.BotaoIncluir();
        // The alter button has a plural name, btnAlteraLeitos, next to btnIncluiLeito and
        // btnExcluiLeito. The string given to Arvore has the same plural, so a lookup by name must
        // use it as well.
        btnAlteraLeitos = m.BotaoAlterar();
        btnExcluiLeito = m.BotaoExcluir();
        m.Fim();
    }
}
