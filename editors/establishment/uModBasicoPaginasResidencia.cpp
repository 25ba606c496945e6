// The module pages Res.Terapêutica, Bases descentralizadas, SAMU 192, Unidade
// de Acolhimento, Atenção Psicossocial and Regime Residencial of the
// establishment editor.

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

// Builds the residence and emergency-service pages of the establishment editor's module tabs and
// stores each widget in a form field for the rest of the class. It works in two passes: first the
// whole skeleton of outer tabs and nested tab widgets is created, then one block per leaf page
// fills it through its own TMontadorPagina. The second pass relies on the page pointers set by the
// first, and pageCtrlModulos must already exist on entry. A second call would append the same tabs
// again and overwrite the fields with the new widgets. Filling a page follows a fixed order:
// inputs, then the list if it has one, then its buttons, then Fim.
void TfrmModBasico::MontaPaginasResidencia()
{
    // Passing pageCtrlModulos as parent puts the page under Qt's ownership, so it is destroyed
    // together with the tab widget and the field is only a borrowed pointer that must not be
    // deleted separately.
    tbsResTerapeutica = new QWidget(pageCtrlModulos);
    // The object name repeats the field name so the widget can be found by name, for example with
    // findChild. Tab titles cannot serve for that, because "Unidades Regionais" titles three
    // different inner pages and "Identificação" and "Caracterização" two each.
    tbsResTerapeutica->setObjectName(QStringLiteral("tbsResTerapeutica"));
    // Tabs appear in the order of the addTab calls, so the sequence of these blocks fixes the
    // sequence on screen. Among the six outer pages added here this one comes first and "Regime
    // Residencial" last; moving a block moves its tab and changes its index.
    pageCtrlModulos->addTab(tbsResTerapeutica, QStringLiteral("Res.Terapêutica"));
    // This page holds a second level of tabs. The nested QTabWidget is a child of the outer page,
    // so it goes away with that page, and the leaf pages below are parented to the nested widget
    // rather than to pageCtrlModulos.
    suiPageControl1 = new QTabWidget(tbsResTerapeutica);
    suiPageControl1->setObjectName(QStringLiteral("suiPageControl1"));
    // Receives both the host page and the nested tab widget, so both have to be constructed before
    // this call. The same step is repeated for the other three nested tab widgets.
    ColocaPaginas(tbsResTerapeutica, suiPageControl1);
    tbsResTerIdent = new QWidget(suiPageControl1);
    tbsResTerIdent->setObjectName(QStringLiteral("tbsResTerIdent"));
    suiPageControl1->addTab(tbsResTerIdent, QStringLiteral("Identificação"));
    tbsResTerProf = new QWidget(suiPageControl1);
    tbsResTerProf->setObjectName(QStringLiteral("tbsResTerProf"));
    suiPageControl1->addTab(tbsResTerProf, QStringLiteral("Profissionais"));
    // There is no nested tab widget here: the page is itself a leaf, and its builder further down
    // works directly on tbsCentralSamu. The SAMU 192 page is set up the same way.
    tbsCentralSamu = new QWidget(pageCtrlModulos);
    tbsCentralSamu->setObjectName(QStringLiteral("tbsCentralSamu"));
    pageCtrlModulos->addTab(tbsCentralSamu, QStringLiteral("Bases descentralizadas"));
    tbsSamu192 = new QWidget(pageCtrlModulos);
    tbsSamu192->setObjectName(QStringLiteral("tbsSamu192"));
    pageCtrlModulos->addTab(tbsSamu192, QStringLiteral("SAMU 192"));
    tbsUnidadeAcolhimento = new QWidget(pageCtrlModulos);
    tbsUnidadeAcolhimento->setObjectName(QStringLiteral("tbsUnidadeAcolhimento"));
    pageCtrlModulos->addTab(tbsUnidadeAcolhimento, QStringLiteral("Unidade de Acolhimento"));
    // Same two-level layout as the therapeutic residence page. Together the four nested tab
    // widgets give eight inner pages, and with the two flat pages that makes ten leaves, matching
    // the ten builder blocks below. A new leaf page needs a block of its own, or it stays empty.
    suiPageControl2 = new QTabWidget(tbsUnidadeAcolhimento);
    suiPageControl2->setObjectName(QStringLiteral("suiPageControl2"));
    ColocaPaginas(tbsUnidadeAcolhimento, suiPageControl2);
    tbsUnidAcolIdent = new QWidget(suiPageControl2);
    tbsUnidAcolIdent->setObjectName(QStringLiteral("tbsUnidAcolIdent"));
    suiPageControl2->addTab(tbsUnidAcolIdent, QStringLiteral("Identificação"));
    tbsUnidAcolRegionais = new QWidget(suiPageControl2);
    tbsUnidAcolRegionais->setObjectName(QStringLiteral("tbsUnidAcolRegionais"));
    suiPageControl2->addTab(tbsUnidAcolRegionais, QStringLiteral("Unidades Regionais"));
    tbsAtencaoPsicossocial = new QWidget(pageCtrlModulos);
    tbsAtencaoPsicossocial->setObjectName(QStringLiteral("tbsAtencaoPsicossocial"));
    pageCtrlModulos->addTab(tbsAtencaoPsicossocial, QStringLiteral("Atenção Psicossocial"));
    // The inner tabs of this page and of Regime Residencial pair a characteristics form with a
    // list of regional units. Only the second of the two gets a list, so the first is built
    // without list buttons.
    suiPageControl3 = new QTabWidget(tbsAtencaoPsicossocial);
    suiPageControl3->setObjectName(QStringLiteral("suiPageControl3"));
    ColocaPaginas(tbsAtencaoPsicossocial, suiPageControl3);
    tbsAtenPsicoCaract = new QWidget(suiPageControl3);
    tbsAtenPsicoCaract->setObjectName(QStringLiteral("tbsAtenPsicoCaract"));
    suiPageControl3->addTab(tbsAtenPsicoCaract, QStringLiteral("Caracterização"));
    tbsAtenPsicoRegionais = new QWidget(suiPageControl3);
    tbsAtenPsicoRegionais->setObjectName(QStringLiteral("tbsAtenPsicoRegionais"));
    suiPageControl3->addTab(tbsAtenPsicoRegionais, QStringLiteral("Unidades Regionais"));
    tbsRegimeResidencial = new QWidget(pageCtrlModulos);
    tbsRegimeResidencial->setObjectName(QStringLiteral("tbsRegimeResidencial"));
    pageCtrlModulos->addTab(tbsRegimeResidencial, QStringLiteral("Regime Residencial"));
    // Last of the nested tab widgets. Once its two pages are added the skeleton is complete, and
    // every page pointer used by the builders below has been assigned.
    suiPageControl4 = new QTabWidget(tbsRegimeResidencial);
    suiPageControl4->setObjectName(QStringLiteral("suiPageControl4"));
    ColocaPaginas(tbsRegimeResidencial, suiPageControl4);
    tbsRegimeCaract = new QWidget(suiPageControl4);
    tbsRegimeCaract->setObjectName(QStringLiteral("tbsRegimeCaract"));
    suiPageControl4->addTab(tbsRegimeCaract, QStringLiteral("Caracterização"));
    tbsRegimeRegionais = new QWidget(suiPageControl4);
    tbsRegimeRegionais->setObjectName(QStringLiteral("tbsRegimeRegionais"));
    suiPageControl4->addTab(tbsRegimeRegionais, QStringLiteral("Unidades Regionais"));

    {
        // Identificação
        TMontadorPagina m(tbsResTerIdent);
        // The builder is a local of this block and is bound to one page, which is why each block
        // can reuse the name m without mixing pages. The calls on it are made in the order in
        // which the fields are meant to follow one another, so keep new fields next to the ones
        // they belong with.
        paModResTer1 = m.Painel("paModResTer1");
        // The first argument is a plain literal equal to the field name, while the second is the
        // visible caption. Captions go through QStringLiteral, which builds the UTF-16 string at
        // compile time, so the accents survive only if the compiler reads this source in its real
        // encoding.
        edtNu_Residencia = m.Edit("edtNu_Residencia", QStringLiteral("Número"));
        edtNmRefResTer = m.Edit("edtNmRefResTer", QStringLiteral("Nome de Referência"));
        edtLogradouroResTer = m.Edit("edtLogradouroResTer", QStringLiteral("Logradouro"));
        // Shares the caption "Número" with edtNu_Residencia above: that one is the number of the
        // residence, this one belongs to the street address. Tell them apart by field name, never
        // by caption.
        edtNoLogradouroResTer = m.Edit("edtNoLogradouroResTer", QStringLiteral("Número"));
        edtComplementoResTer = m.Edit("edtComplementoResTer", QStringLiteral("Complemento"));
        edtBairroResTer = m.Edit("edtBairroResTer", QStringLiteral("Bairro"));
        edtCdMunResTer = m.Edit("edtCdMunResTer", QStringLiteral("Município"));
        edtNomeMunResTer = m.Edit("edtNomeMunResTer", QStringLiteral("Nome do Município"));
        btnPesqMunResTer = m.Botao("btnPesqMunResTer", QStringLiteral("Pesquisar"));
        edtUfResTerap = m.Edit("edtUfResTerap", QStringLiteral("UF"));
        edtCepResTer = m.Edit("edtCepResTer", QStringLiteral("CEP"));
        edtDDDTel = m.Edit("edtDDDTel", QStringLiteral("DDD"));
        edtTelefoneResTer = m.Edit("edtTelefoneResTer", QStringLiteral("Telefone"));
        edtCapResMasc = m.Edit("edtCapResMasc", QStringLiteral("Capacidade masculina"));
        edtCapResFem = m.Edit("edtCapResFem", QStringLiteral("Capacidade feminina"));
        edtDtAtivResTerap = m.Edit("edtDtAtivResTerap", QStringLiteral("Data de Ativação"));
        // The same builder is handed to a helper in the middle of the page, after the activation
        // date and before the second panel. The position of the call is part of the page sequence,
        // and it has to come before Fim.
        MontaEntradaResidencia(m);
        // Starts the second panel: the calls from here on deal with the responsible professional,
        // the NGO partnership and the list of residences, whereas the first panel holds the
        // residence's own data.
        paModResTer2 = m.Painel("paModResTer2");
        edtCpfProfResTer = m.Edit("edtCpfProfResTer", QStringLiteral("CPF do Responsável"));
        btnPesqProfCboResTer = m.Botao("btnPesqProfCboResTer", QStringLiteral("Pesquisar"));
        edtNmProfResTer = m.Edit("edtNmProfResTer", QStringLiteral("Nome"));
        edtCnsProfResTer = m.Edit("edtCnsProfResTer", QStringLiteral("CNS"));
        edtemailProfResTer = m.Edit("edtemailProfResTer", QStringLiteral("E-mail"));
        edtTelefoneProfResTer = m.Edit("edtTelefoneProfResTer", QStringLiteral("Telefone"));
        edtCboProfResTer = m.Edit("edtCboProfResTer", QStringLiteral("CBO"));
        edtCHSProfResTer = m.Edit("edtCHSProfResTer", QStringLiteral("CH Semanal"));
        // The options are given in display order, "Sim" first and "Não" second. Code that reads or
        // sets the answer by position depends on that order, so swapping them would invert the
        // meaning of the answer without any compile error.
        rdgSt_Parceria_Ong = m.Radio("rdgSt_Parceria_Ong", QStringLiteral("Essa Residência Terapêutica possui Parceria com ONG/OS/OSCIP ?"), {QStringLiteral("Sim"), QStringLiteral("Não")}, 2);
        edtNu_CNPJ_Ong_ResTer = m.Edit("edtNu_CNPJ_Ong_ResTer", QStringLiteral("CNPJ da ONG"));
        btnPesqOng_ResTer = m.Botao("btnPesqOng_ResTer", QStringLiteral("Pesquisar"));
        edtNome_Ong_ResTer = m.Edit("edtNome_Ong_ResTer", QStringLiteral("ONG"));
        lblNumCuidRes = m.Rotulo("lblNumCuidRes");
        // The headings fix the column positions, counted from zero: "Nome de Referência" is 0,
        // "TOTAL" is 4 and "CBO" is 8. Code that fills or reads rows by column number has to
        // follow this order, so inserting a heading in the middle shifts all later ones. The three
        // names that follow are those of the include, alter and exclude buttons.
        vstResidenciaTerapeutica = m.Arvore("vstResidenciaTerapeutica", {QStringLiteral("Nome de Referência"), QStringLiteral("Número"), QStringLiteral("Masculinos"), QStringLiteral("Femininos"), QStringLiteral("TOTAL"), QStringLiteral("Responsável Técnico"), QStringLiteral("CPF"), QStringLiteral("CNS"), QStringLiteral("CBO")}, "btnIncluiResTerap", "btnAlteraResTerap", "btnExcluiResTerap");
        // The buttons are named in the Arvore call and collected here, so these getters come after
        // the list they refer to. Each takes no argument, which means it can only refer to what
        // the builder already holds.
        btnIncluiResTerap = m.BotaoIncluir();
        btnAlteraResTerap = m.BotaoAlterar();
        btnExcluiResTerap = m.BotaoExcluir();
        // Closes the page and is the last call on the builder in each block. Fields added to the
        // page later belong above this line.
        m.Fim();
    }
    {
        // Profissionais
        TMontadorPagina m(tbsResTerProf);
        paModResTer3 = m.Painel("paModResTer3");
        // The professional is entered against a residence picked here, and the list below shows
        // the residence's reference name in its first column, ahead of the professional's data.
        cmbResTerap = m.Combo("cmbResTerap", QStringLiteral("Residência Terapêutica"));
        edtCpfProfResTerap = m.Edit("edtCpfProfResTerap", QStringLiteral("CPF"));
        btnPesqProfResTerap = m.Botao("btnPesqProfResTerap", QStringLiteral("Pesquisar"));
        edtNmProfResTerap = m.Edit("edtNmProfResTerap", QStringLiteral("Nome"));
        edtCnsProfResTerap = m.Edit("edtCnsProfResTerap", QStringLiteral("CNS"));
        edtCboProfResTerap = m.Edit("edtCboProfResTerap", QStringLiteral("CBO"));
        paModResTer5 = m.Painel("paModResTer5");
        lblTotProfRes = m.Rotulo("lblTotProfRes");
        // Five columns here, with "CPF" at position 2, whereas the residence list on the sibling
        // page has it at 6. Column numbers therefore cannot be shared between the two lists.
        vstProfResTerap = m.Arvore("vstProfResTerap", {QStringLiteral("Nome de Referência"), QStringLiteral("Profissional"), QStringLiteral("CPF"), QStringLiteral("CNS"), QStringLiteral("CBO")}, "btnIncluiProfResTerap", "btnAlteraProfResTerap", "btnExcluiProfResTerap");
        btnIncluiProfResTerap = m.BotaoIncluir();
        btnAlteraProfResTerap = m.BotaoAlterar();
        btnExcluiProfResTerap = m.BotaoExcluir();
        m.Fim();
    }
    {
        // Bases descentralizadas
        TMontadorPagina m(tbsCentralSamu);
        EdtCod_Mun_CentralReg = m.Edit("EdtCod_Mun_CentralReg", QStringLiteral("Município"));
        btnPesqMun_CentralReg = m.Botao("btnPesqMun_CentralReg", QStringLiteral("Pesquisar"));
        edtNome_Mun_CentralReg = m.Edit("edtNome_Mun_CentralReg", QStringLiteral("Nome do Município"));
        edtUf_CentralReg = m.Edit("edtUf_CentralReg", QStringLiteral("UF"));
        edtCep_CentralReg = m.Edit("edtCep_CentralReg", QStringLiteral("CEP"));
        cmbCd_Tp_Logr_CentralReg = m.Combo("cmbCd_Tp_Logr_CentralReg", QStringLiteral("Tipo de Logradouro"));
        // Another helper called with the page's builder, this time between the street type combo
        // and the list, so that input fields stay ahead of the list.
        MontaEntradaBaseDescentralizada(m);
        vstCentraisRegulacao = m.Arvore("vstCentraisRegulacao", {QStringLiteral("Nome"), QStringLiteral("Cod. Mun."), QStringLiteral("Município"), QStringLiteral("UF")}, "btnIncluiCentralReg", "btnAlteraCentralReg", "btnExcluiCentralReg");
        btnIncluiCentralReg = m.BotaoIncluir();
        btnAlteraCentralReg = m.BotaoAlterar();
        btnExcluiCentralReg = m.BotaoExcluir();
        m.Fim();
    }
    {
        // SAMU 192
        TMontadorPagina m(tbsSamu192);
        edtBaseSamu = m.Edit("edtBaseSamu", QStringLiteral("Base"));
        btnPesqCentralReg = m.Botao("btnPesqCentralReg", QStringLiteral("Pesquisar"));
        edtNoMunBaseSamu = m.Edit("edtNoMunBaseSamu", QStringLiteral("Município da Base"));
        edtNu_Embarca_Marinha = m.Edit("edtNu_Embarca_Marinha", QStringLiteral("Número da Embarcação (Marinha)"));
        // Follows the pattern of the two earlier helper calls: it runs after the inputs built here
        // and before the list.
        MontaEntradaSamu(m);
        // The widest list of this group, with twelve columns. Position 0 identifies the central, 5
        // to 8 cover plate, chassis, aircraft prefix and vessel identifier, and 9 to 11 hold
        // activation, deactivation and its reason.
        vstSamu = m.Arvore("vstSamu", {QStringLiteral("VOLK Central"), QStringLiteral("Central de Regulação"), QStringLiteral("Cod. Mun."), QStringLiteral("Município"), QStringLiteral("UF"), QStringLiteral("Placa"), QStringLiteral("Chassi"), QStringLiteral("Prefixo da Aeronave"), QStringLiteral("N° Identificador da Embarcação"), QStringLiteral("Dt Ativação"), QStringLiteral("Dt Desativação"), QStringLiteral("Motivo Desativação")}, "btnIncluiSamu", "btnAlteraSamu", "btnExcluiSamu");
        btnIncluiSamu = m.BotaoIncluir();
        btnAlteraSamu = m.BotaoAlterar();
        btnExcluiSamu = m.BotaoExcluir();
        m.Fim();
    }
    {
        // Identificação
        TMontadorPagina m(tbsUnidAcolIdent);
        edtNo_acolhimento_Unid_Acol = m.Edit("edtNo_acolhimento_Unid_Acol", QStringLiteral("Nome Fantasia da Unidade de Acolhimento"));
        edtNu_acolhimento_Unid_Acol = m.Edit("edtNu_acolhimento_Unid_Acol", QStringLiteral("Número da Unidade"));
        rdgTp_acolhimento_Unid_Acol = m.Radio("rdgTp_acolhimento_Unid_Acol", QStringLiteral("Tipo de Acolhimento"), {QStringLiteral("UA Adulto"), QStringLiteral("UA InfantoJuvenil")}, 2);
        edtNo_logradouro_Unid_Acol = m.Edit("edtNo_logradouro_Unid_Acol", QStringLiteral("Logradouro"));
        edtNu_logradouro_Unid_Acol = m.Edit("edtNu_logradouro_Unid_Acol", QStringLiteral("Número"));
        edtDs_complemento_Unid_Acol = m.Edit("edtDs_complemento_Unid_Acol", QStringLiteral("Complemento"));
        edtNo_bairro_Unid_Acol = m.Edit("edtNo_bairro_Unid_Acol", QStringLiteral("Bairro"));
        edtCo_municipio_Unid_Acol = m.Edit("edtCo_municipio_Unid_Acol", QStringLiteral("Município"));
        edtNo_municipio_Unid_Acol = m.Edit("edtNo_municipio_Unid_Acol", QStringLiteral("Nome do Município"));
        btnPesqMunUnid_Acol = m.Botao("btnPesqMunUnid_Acol", QStringLiteral("Pesquisar"));
        edtUF_municipio_Unid_Acol = m.Edit("edtUF_municipio_Unid_Acol", QStringLiteral("UF"));
        edtCo_cep_Unid_Acol = m.Edit("edtCo_cep_Unid_Acol", QStringLiteral("CEP"));
        edtCo_ddd_Unid_Acol = m.Edit("edtCo_ddd_Unid_Acol", QStringLiteral("DDD"));
        edtNu_telefone_Unid_Acol = m.Edit("edtNu_telefone_Unid_Acol", QStringLiteral("Telefone"));
        rdgTp_estrutura_Unid_Acol = m.Radio("rdgTp_estrutura_Unid_Acol", QStringLiteral("A Estrutura deste Estabelecimento é ?"), {QStringLiteral("Alugada"), QStringLiteral("Própria")}, 2);
        rdgSt_parceria_ong_Unid_Acol = m.Radio("rdgSt_parceria_ong_Unid_Acol", QStringLiteral("Possui Parceria com ONG/OS/OSCIP ?"), {QStringLiteral("Sim"), QStringLiteral("Não")}, 2);
        edtNu_CNPJ_Ong_Unid_Acol = m.Edit("edtNu_CNPJ_Ong_Unid_Acol", QStringLiteral("CNPJ da ONG"));
        btnPesqOng_UnidAcol = m.Botao("btnPesqOng_UnidAcol", QStringLiteral("Pesquisar"));
        edtNome_Ong_Unid_Acol = m.Edit("edtNome_Ong_Unid_Acol", QStringLiteral("ONG"));
        edtNu_vagas_Unid_Acol = m.Edit("edtNu_vagas_Unid_Acol", QStringLiteral("Total de Vagas da UA"));
        edtDt_ativacao_Unid_Acol = m.Edit("edtDt_ativacao_Unid_Acol", QStringLiteral("Data de Ativação"));
        // Opens a group box that receives only the deactivation date. The matching FimGrupo must
        // come before the coordinator's CPF, otherwise the fields that follow would be added while
        // the group is still open.
        gpbDt_desativacao_Unid_Acol = m.Grupo("gpbDt_desativacao_Unid_Acol", QString());
        edtDt_desativacao_Unid_Acol = m.Edit("edtDt_desativacao_Unid_Acol", QStringLiteral("Data de Desativação"));
        m.FimGrupo();
        edtCPF_prof_Unid_Acol = m.Edit("edtCPF_prof_Unid_Acol", QStringLiteral("CPF do Coordenador"));
        btnPesqProfCoordUnid_Acol = m.Botao("btnPesqProfCoordUnid_Acol", QStringLiteral("Pesquisar"));
        edtNo_prof_Unid_Acol = m.Edit("edtNo_prof_Unid_Acol", QStringLiteral("Nome"));
        edtCNS_prof_Unid_Acol = m.Edit("edtCNS_prof_Unid_Acol", QStringLiteral("CNS"));
        edtNo_email_prof_Unid_Acol = m.Edit("edtNo_email_prof_Unid_Acol", QStringLiteral("E-mail"));
        edtTelefone_prof_Unid_Acol = m.Edit("edtTelefone_prof_Unid_Acol", QStringLiteral("Telefone"));
        edtCBO_prof_Unid_Acol = m.Edit("edtCBO_prof_Unid_Acol", QStringLiteral("CBO"));
        edtCHS_prof_Unid_Acol = m.Edit("edtCHS_prof_Unid_Acol", QStringLiteral("CH Semanal"));
        edtCo_volk_referencia_Unid_Acol = m.Edit("edtCo_volk_referencia_Unid_Acol", QStringLiteral("VOLK de Referência"));
        btnPesqEstabRef_Unid_Acol = m.Botao("btnPesqEstabRef_Unid_Acol", QStringLiteral("Pesquisar"));
        edtNo_fanta_referencia_Unid_Acol = m.Edit("edtNo_fanta_referencia_Unid_Acol", QStringLiteral("Estabelecimento de Referência"));
        rdgSt_Unidade_Regional_Unid_Acol = m.Radio("rdgSt_Unidade_Regional_Unid_Acol", QStringLiteral("Unidade Regional"), {QStringLiteral("Sim"), QStringLiteral("Não")}, 2);
        // Nine columns, ending with "Unidade Regional" at position 8, which corresponds to the
        // yes/no question just above.
        vstUnidadeAcolhimento = m.Arvore("vstUnidadeAcolhimento", {QStringLiteral("Nome Unidade Acolhimento"), QStringLiteral("Número"), QStringLiteral("Tipo"), QStringLiteral("Vagas"), QStringLiteral("Responsável Técnico"), QStringLiteral("CPF"), QStringLiteral("CNS"), QStringLiteral("CBO"), QStringLiteral("Unidade Regional")}, "btnIncluiUnidadeAcolhimento", "btnAlteraUnidadeAcolhimento", "btnExcluiUnidadeAcolhimento");
        btnIncluiUnidadeAcolhimento = m.BotaoIncluir();
        btnAlteraUnidadeAcolhimento = m.BotaoAlterar();
        btnExcluiUnidadeAcolhimento = m.BotaoExcluir();
        m.Fim();
    }
    {
        // Unidades Regionais
        TMontadorPagina m(tbsUnidAcolRegionais);
        cmbUnidadeAcolhimento = m.Combo("cmbUnidadeAcolhimento", QStringLiteral("Unidade de Acolhimento"));
        edtCodMun_UnidRegional_Unid_Acol = m.Edit("edtCodMun_UnidRegional_Unid_Acol", QStringLiteral("Município"));
        edtNmMun_UnidRegional_Unid_Acol = m.Edit("edtNmMun_UnidRegional_Unid_Acol", QStringLiteral("Nome do Município"));
        btnPesqMun_UnidRegional_Unid_Acol = m.Botao("btnPesqMun_UnidRegional_Unid_Acol", QStringLiteral("Pesquisar"));
        edtUF_UnidRegional_Unid_Acol = m.Edit("edtUF_UnidRegional_Unid_Acol", QStringLiteral("UF"));
        // The alter name is nullptr because this list offers only include and exclude. That is
        // also why BotaoAlterar is not called afterwards and no field exists for it here. A
        // regional unit is thus replaced by excluding it and including another.
        vstUnidRegional_Unid_Acol = m.Arvore("vstUnidRegional_Unid_Acol", {QStringLiteral("Nome Unidade Acolhimento"), QStringLiteral("Cód IBGE"), QStringLiteral("Município"), QStringLiteral("UF")}, "btnIncluiUnidRegional_Unid_Acol", nullptr, "btnExcluiUnidRegional_Unid_Acol");
        btnIncluiUnidRegional_Unid_Acol = m.BotaoIncluir();
        btnExcluiUnidRegional_Unid_Acol = m.BotaoExcluir();
        m.Fim();
    }
    {
        // Caracterização
        TMontadorPagina m(tbsAtenPsicoCaract);
        // This page edits a single set of values: it has no list and no include, alter or exclude
        // buttons, so the block goes from the last question straight to Fim.
        rdgTp_estrutura_Aten_Psico = m.Radio("rdgTp_estrutura_Aten_Psico", QStringLiteral("A Estrutura deste Estabelecimento é ?"), {QStringLiteral("Alugada"), QStringLiteral("Própria")}, 2);
        rdgSt_parceria_ong_Aten_Psico = m.Radio("rdgSt_parceria_ong_Aten_Psico", QStringLiteral("Possui Parceria com ONG/OS/OSCIP ?"), {QStringLiteral("Sim"), QStringLiteral("Não")}, 2);
        edtNu_CNPJ_Ong_Aten_Psico = m.Edit("edtNu_CNPJ_Ong_Aten_Psico", QStringLiteral("CNPJ da ONG"));
        btnPesqOng_Aten_Psico = m.Botao("btnPesqOng_Aten_Psico", QStringLiteral("Pesquisar"));
        edtNome_Ong_Aten_Psico = m.Edit("edtNome_Ong_Aten_Psico", QStringLiteral("ONG"));
        edtNu_vagas_Aten_Psico = m.Edit("edtNu_vagas_Aten_Psico", QStringLiteral("Vagas para Acolhimento Noturno"));
        edtCPF_prof_Aten_Psico = m.Edit("edtCPF_prof_Aten_Psico", QStringLiteral("CPF do Coordenador"));
        btnPesqProfCoordAten_Psico = m.Botao("btnPesqProfCoordAten_Psico", QStringLiteral("Pesquisar"));
        edtNo_prof_Aten_Psico = m.Edit("edtNo_prof_Aten_Psico", QStringLiteral("Nome"));
        edtCNS_prof_Aten_Psico = m.Edit("edtCNS_prof_Aten_Psico", QStringLiteral("CNS"));
        edtNo_email_prof_Aten_Psico = m.Edit("edtNo_email_prof_Aten_Psico", QStringLiteral("E-mail"));
        edtTelefone_prof_Aten_Psico = m.Edit("edtTelefone_prof_Aten_Psico", QStringLiteral("Telefone"));
        edtCBO_prof_Aten_Psico = m.Edit("edtCBO_prof_Aten_Psico", QStringLiteral("CBO"));
        edtCHS_prof_Aten_Psico = m.Edit("edtCHS_prof_Aten_Psico", QStringLiteral("CH Semanal"));
        edtCo_volk_referencia_Aten_Psico = m.Edit("edtCo_volk_referencia_Aten_Psico", QStringLiteral("VOLK de Referência"));
        btnPesqEstabRef_Aten_Psico = m.Botao("btnPesqEstabRef_Aten_Psico", QStringLiteral("Pesquisar"));
        edtNo_fanta_referencia_Aten_Psico = m.Edit("edtNo_fanta_referencia_Aten_Psico", QStringLiteral("Estabelecimento de Referência"));
        rdgSt_Unidade_Regional_Aten_Psico = m.Radio("rdgSt_Unidade_Regional_Aten_Psico", QStringLiteral("Unidade Regional"), {QStringLiteral("Sim"), QStringLiteral("Não")}, 2);
        m.Fim();
    }
    {
        // Unidades Regionais
        TMontadorPagina m(tbsAtenPsicoRegionais);
        edtCodMun_UnidRegional_Aten_Psico = m.Edit("edtCodMun_UnidRegional_Aten_Psico", QStringLiteral("Município"));
        edtNmMun_UnidRegional_Aten_Psico = m.Edit("edtNmMun_UnidRegional_Aten_Psico", QStringLiteral("Nome do Município"));
        btnPesqMun_UnidRegional_Aten_Psico = m.Botao("btnPesqMun_UnidRegional_Aten_Psico", QStringLiteral("Pesquisar"));
        edtUF_UnidRegional_Aten_Psico = m.Edit("edtUF_UnidRegional_Aten_Psico", QStringLiteral("UF"));
        // Three columns, without the unit name that leads the equivalent Unidade de Acolhimento
        // list. "Município" is therefore at position 1 here and at 2 there. The alter button is
        // again left out through nullptr.
        vstUnidRegional_Aten_Psico = m.Arvore("vstUnidRegional_Aten_Psico", {QStringLiteral("Cód IBGE"), QStringLiteral("Município"), QStringLiteral("UF")}, "btnIncluiUnidRegional_Aten_Psico", nullptr, "btnExcluiUnidRegional_Aten_Psico");
        btnIncluiUnidRegional_Aten_Psico = m.BotaoIncluir();
        btnExcluiUnidRegional_Aten_Psico = m.BotaoExcluir();
        m.Fim();
    }
    {
        // Caracterização
        TMontadorPagina m(tbsRegimeCaract);
        // The captions carry the capacity at 15 places per module, so 1 module gives 15 and 2
        // modules give 30. The figures are only text here; a change of that rule means editing
        // both captions.
        rdgtp_modulo_RegimeResid = m.Radio("rdgtp_modulo_RegimeResid", QStringLiteral("Quantidade de Módulos"), {QStringLiteral("1 módulo (15 vagas)"), QStringLiteral("2 módulos (30 vagas)")}, 2);
        edtnu_vagas_existentes_RegimeResid = m.Edit("edtnu_vagas_existentes_RegimeResid", QStringLiteral("Existente"));
        edtnu_vagas_wux_RegimeResid = m.Edit("edtnu_vagas_wux_RegimeResid", QStringLiteral("WUX"));
        edtDt_ativacao_RegimeResid = m.Edit("edtDt_ativacao_RegimeResid", QStringLiteral("Data de Ativação"));
        edtdt_desativacao_RegimeResid = m.Edit("edtdt_desativacao_RegimeResid", QStringLiteral("Data de Desativação"));
        edtCPF_prof_RegimeResid = m.Edit("edtCPF_prof_RegimeResid", QStringLiteral("CPF do Coordenador"));
        btnPesqProfCoord_RegimeResid = m.Botao("btnPesqProfCoord_RegimeResid", QStringLiteral("Pesquisar"));
        edtNo_prof_RegimeResid = m.Edit("edtNo_prof_RegimeResid", QStringLiteral("Nome"));
        edtCNS_prof_RegimeResid = m.Edit("edtCNS_prof_RegimeResid", QStringLiteral("CNS"));
        edtNo_email_prof_RegimeResid = m.Edit("edtNo_email_prof_RegimeResid", QStringLiteral("E-mail"));
        edtTelefone_prof_RegimeResid = m.Edit("edtTelefone_prof_RegimeResid", QStringLiteral("Telefone"));
        edtCBO_prof_RegimeResid = m.Edit("edtCBO_prof_RegimeResid", QStringLiteral("CBO"));
        edtCHS_prof_RegimeResid = m.Edit("edtCHS_prof_RegimeResid", QStringLiteral("CH Semanal"));
        edtco_volk_Caps_ref_RegimeResid = m.Edit("edtco_volk_Caps_ref_RegimeResid", QStringLiteral("VOLK do CAPS de Referência"));
        btnPesq_caps_ref_RegimeResid = m.Botao("btnPesq_caps_ref_RegimeResid", QStringLiteral("Pesquisar"));
        edtNo_fanta_caps_ref_RegimeResid = m.Edit("edtNo_fanta_caps_ref_RegimeResid", QStringLiteral("CAPS de Referência"));
        // Starts a second set of personal data with the same captions as the coordinator's, from
        // "Nome" to "CH Semanal". Only the caps_ref part of the field names separates the two
        // sets, so check it when binding data.
        edtCPF_prof_caps_ref_RegimeResid = m.Edit("edtCPF_prof_caps_ref_RegimeResid", QStringLiteral("CPF do Profissional do CAPS"));
        edtNo_prof_caps_ref_RegimeResid = m.Edit("edtNo_prof_caps_ref_RegimeResid", QStringLiteral("Nome"));
        edtCNS_prof_caps_ref_RegimeResid = m.Edit("edtCNS_prof_caps_ref_RegimeResid", QStringLiteral("CNS"));
        edtNo_email_prof_caps_ref_RegimeResid = m.Edit("edtNo_email_prof_caps_ref_RegimeResid", QStringLiteral("E-mail"));
        edtTelefone_prof_caps_ref_RegimeResid = m.Edit("edtTelefone_prof_caps_ref_RegimeResid", QStringLiteral("Telefone"));
        edtCBO_prof_caps_ref_RegimeResid = m.Edit("edtCBO_prof_caps_ref_RegimeResid", QStringLiteral("CBO"));
        edtCHS_prof_caps_ref_RegimeResid = m.Edit("edtCHS_prof_caps_ref_RegimeResid", QStringLiteral("CH Semanal"));
        edtco_volk_unid_basica_ref_RegimeResid = m.Edit("edtco_volk_unid_basica_ref_RegimeResid", QStringLiteral("VOLK da UBS de Referência"));
        btnPesq_unid_basica_ref_RegimeResid = m.Botao("btnPesq_unid_basica_ref_RegimeResid", QStringLiteral("Pesquisar"));
        edtNo_fanta_unid_basica_ref_RegimeResid = m.Edit("edtNo_fanta_unid_basica_ref_RegimeResid", QStringLiteral("UBS de Referência"));
        edtco_volk_hosp_geral_ref_RegimeResid = m.Edit("edtco_volk_hosp_geral_ref_RegimeResid", QStringLiteral("VOLK do Hospital Geral de Referência"));
        btnPesq_hosp_geral_ref_RegimeResid = m.Botao("btnPesq_hosp_geral_ref_RegimeResid", QStringLiteral("Pesquisar"));
        edtno_fanta_hosp_geral_ref_RegimeResid = m.Edit("edtno_fanta_hosp_geral_ref_RegimeResid", QStringLiteral("Hospital Geral de Referência"));
        rdgSt_Unidade_Regional_RegimeResid = m.Radio("rdgSt_Unidade_Regional_RegimeResid", QStringLiteral("Unidade Regional"), {QStringLiteral("Sim"), QStringLiteral("Não")}, 2);
        m.Fim();
    }
    {
        // Unidades Regionais
        TMontadorPagina m(tbsRegimeRegionais);
        edtCodMun_UnidRegional_RegimeResid = m.Edit("edtCodMun_UnidRegional_RegimeResid", QStringLiteral("Município"));
        edtNmMun_UnidRegional_RegimeResid = m.Edit("edtNmMun_UnidRegional_RegimeResid", QStringLiteral("Nome do Município"));
        btnPesqMun_UnidRegional_RegimeResid = m.Botao("btnPesqMun_UnidRegional_RegimeResid", QStringLiteral("Pesquisar"));
        edtUF_UnidRegional_RegimeResid = m.Edit("edtUF_UnidRegional_RegimeResid", QStringLiteral("UF"));
        // Same three columns and the same missing alter button as the Atenção Psicossocial list,
        // so the column positions agree between these two pages.
        vstUnidRegional_RegimeResid = m.Arvore("vstUnidRegional_RegimeResid", {QStringLiteral("Cód IBGE"), QStringLiteral("Município"), QStringLiteral("UF")}, "btnIncluiUnidRegional_RegimeResid", nullptr, "btnExcluiUnidRegional_RegimeResid");
        btnIncluiUnidRegional_RegimeResid = m.BotaoIncluir();
        btnExcluiUnidRegional_RegimeResid = m.BotaoExcluir();
        m.Fim();
    }
}
