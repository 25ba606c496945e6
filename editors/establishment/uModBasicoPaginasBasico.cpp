// The page Básico of the establishment editor: identification, complementary
// data and addresses, characterisation, contracts, partners, communication
// infrastructure, committees, goals, contractual rules, accreditations,
// incentives and programme adhesions.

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

// Builds the Básico module of the editor in two passes. The first creates the module tab, a nested
// tab control and its fourteen empty pages; the second opens one scoped TMontadorPagina per page,
// which creates the labelled controls, lists and buttons, and stores the pointers it returns in
// members of the form. Four of the pages leave part of their entry controls to MontaEntrada
// helpers that are given the same builder. pageCtrlModulos must exist before the call, and a
// second call would add a duplicate module and overwrite the members. The method itself loads no
// data and connects no signals.
void TfrmModBasico::MontaPaginasBasico()
{
    // The parent passed here puts the page in Qt's ownership tree, and addTab then moves it into
    // the page stack of pageCtrlModulos. The page is therefore deleted along with the tab control;
    // the member is there for access and must not be used to delete it a second time.
    tbsModBasico = new QWidget(pageCtrlModulos);
    // The object name repeats the member name, here and for the pages below. The compiler does not
    // compare the string with the variable, so a rename has to be made in both places; otherwise a
    // findChild lookup by name still compiles but no longer finds the widget.
    tbsModBasico->setObjectName(QStringLiteral("tbsModBasico"));
    pageCtrlModulos->addTab(tbsModBasico, QStringLiteral("Básico"));
    // This second tab control sits inside the module page, which gives the editor two levels of
    // tabs: modules outside, sections of Básico inside. The section pages must be added to
    // pgCtrlModBas; adding one to pageCtrlModulos would turn it into a module of its own.
    pgCtrlModBas = new QTabWidget(tbsModBasico);
    pgCtrlModBas->setObjectName(QStringLiteral("pgCtrlModBas"));
    // Without this call the nested tab control would be a bare child widget with no layout to size
    // it, because setting a parent alone does not make a widget follow its parent's size.
    ColocaPaginas(tbsModBasico, pgCtrlModBas);
    // The pages are created in the order in which their tabs appear. QTabWidget numbers them from
    // 0, so Identificação Principal is 0, Caracterização is 3 and Adesão is 13. Inserting a page
    // in the middle shifts the later indexes, so compare page pointers rather than numbers when
    // testing which page is current.
    tbsIdentPrincipal = new QWidget(pgCtrlModBas);
    tbsIdentPrincipal->setObjectName(QStringLiteral("tbsIdentPrincipal"));
    // Adding the first page to an empty QTabWidget also makes it the current one, so this section
    // is showing when the module is first opened unless other code selects another. It is still
    // empty at this point, as its controls are created further down.
    pgCtrlModBas->addTab(tbsIdentPrincipal, QStringLiteral("Identificação Principal"));
    tbsIdentComplementar = new QWidget(pgCtrlModBas);
    tbsIdentComplementar->setObjectName(QStringLiteral("tbsIdentComplementar"));
    pgCtrlModBas->addTab(tbsIdentComplementar, QStringLiteral("Identificação Complementar"));
    tbsEnderecoComplementar = new QWidget(pgCtrlModBas);
    tbsEnderecoComplementar->setObjectName(QStringLiteral("tbsEnderecoComplementar"));
    pgCtrlModBas->addTab(tbsEnderecoComplementar, QStringLiteral("Endereço Complementar"));
    tbsCaracterizacao = new QWidget(pgCtrlModBas);
    tbsCaracterizacao->setObjectName(QStringLiteral("tbsCaracterizacao"));
    pgCtrlModBas->addTab(tbsCaracterizacao, QStringLiteral("Caracterização"));
    tbsConvenioContrato = new QWidget(pgCtrlModBas);
    tbsConvenioContrato->setObjectName(QStringLiteral("tbsConvenioContrato"));
    pgCtrlModBas->addTab(tbsConvenioContrato, QStringLiteral("Convênio/Contrato/TCEP"));
    tbsPontosTelessaude = new QWidget(pgCtrlModBas);
    tbsPontosTelessaude->setObjectName(QStringLiteral("tbsPontosTelessaude"));
    pgCtrlModBas->addTab(tbsPontosTelessaude, QStringLiteral("Vinc. Pontos Telessaúde"));
    tbsOrganizacoesParceiras = new QWidget(pgCtrlModBas);
    tbsOrganizacoesParceiras->setObjectName(QStringLiteral("tbsOrganizacoesParceiras"));
    pgCtrlModBas->addTab(tbsOrganizacoesParceiras, QStringLiteral("Organizações Parceiras"));
    tbsInfraEstrutura = new QWidget(pgCtrlModBas);
    tbsInfraEstrutura->setObjectName(QStringLiteral("tbsInfraEstrutura"));
    pgCtrlModBas->addTab(tbsInfraEstrutura, QStringLiteral("InfraEstrutura de Comunicação e Informática"));
    tbsComissoesAvaliacoes = new QWidget(pgCtrlModBas);
    tbsComissoesAvaliacoes->setObjectName(QStringLiteral("tbsComissoesAvaliacoes"));
    pgCtrlModBas->addTab(tbsComissoesAvaliacoes, QStringLiteral("Comissões / Avaliações"));
    tbsGestaoMetas = new QWidget(pgCtrlModBas);
    tbsGestaoMetas->setObjectName(QStringLiteral("tbsGestaoMetas"));
    pgCtrlModBas->addTab(tbsGestaoMetas, QStringLiteral("Gestão/Metas"));
    tbsRegrasContratuais = new QWidget(pgCtrlModBas);
    tbsRegrasContratuais->setObjectName(QStringLiteral("tbsRegrasContratuais"));
    pgCtrlModBas->addTab(tbsRegrasContratuais, QStringLiteral("Regras Contratuais"));
    tbsHabilitacoes = new QWidget(pgCtrlModBas);
    tbsHabilitacoes->setObjectName(QStringLiteral("tbsHabilitacoes"));
    pgCtrlModBas->addTab(tbsHabilitacoes, QStringLiteral("Habilitações"));
    tbsIncentivos = new QWidget(pgCtrlModBas);
    tbsIncentivos->setObjectName(QStringLiteral("tbsIncentivos"));
    pgCtrlModBas->addTab(tbsIncentivos, QStringLiteral("Incentivos"));
    // This is the last page of the first pass. All the page members are now set, which the second
    // pass relies on: each block below passes one of them to the builder's constructor, and a page
    // used before its assignment would hand over a pointer that is not valid yet.
    tbsAdesao = new QWidget(pgCtrlModBas);
    tbsAdesao->setObjectName(QStringLiteral("tbsAdesao"));
    pgCtrlModBas->addTab(tbsAdesao, QStringLiteral("Adesão a Prog/Proj Saúde"));

    {
        // Identificação Principal
        TMontadorPagina m(tbsIdentPrincipal);
        // Each page has its own block and its own builder, so the open panel, the grid position
        // and the last list's buttons cannot carry over from one page to the next. Painel comes
        // first because the controls created after it go into the panel it opens.
        paModBasico1 = m.Painel("paModBasico1");
        // The order of the calls is the order of the form. The builder counts a position forward
        // in the grid, and Qt's default keyboard tab order follows the order in which widgets are
        // created, so moving one of these lines changes both where the field appears and when Tab
        // reaches it.
        cmbTpUnidade = m.Combo("cmbTpUnidade", QStringLiteral("Tipo de Estabelecimento"));
        cmbSubTipoUnidade = m.Combo("cmbSubTipoUnidade", QStringLiteral("Subtipo"));
        edtNoVolk = m.Edit("edtNoVolk", QStringLiteral("VOLK"));
        edtCnpjMant = m.Edit("edtCnpjMant", QStringLiteral("CNPJ da Mantenedora"));
        EdtNmMantenedora = m.Edit("EdtNmMantenedora", QStringLiteral("Mantenedora"));
        // A Pesquisar button joins the cell of the last control created, so its place in the
        // sequence decides which field it sits beside. Here that is the name of the maintaining
        // entity, not its CNPJ. A new field inserted between the two lines would take the button
        // over.
        btnPesqMant = m.Botao("btnPesqMant", QStringLiteral("Pesquisar"));
        edtCpfCnpj = m.Edit("edtCpfCnpj", QStringLiteral("CPF/CNPJ"));
        edtRazaoSocial = m.Edit("edtRazaoSocial", QStringLiteral("Razão Social"));
        edtNomeFantasia = m.Edit("edtNomeFantasia", QStringLiteral("Nome Fantasia"));
        edtLogradouro = m.Edit("edtLogradouro", QStringLiteral("Logradouro"));
        edtNoLogradouro = m.Edit("edtNoLogradouro", QStringLiteral("Número"));
        edtComplemento = m.Edit("edtComplemento", QStringLiteral("Complemento"));
        edtBairro = m.Edit("edtBairro", QStringLiteral("Bairro"));
        edtCdMun = m.Edit("edtCdMun", QStringLiteral("Município"));
        edtNomeMun = m.Edit("edtNomeMun", QStringLiteral("Nome do Município"));
        // The municipality takes two fields, code and then name, and the search button comes after
        // the name, so it shares the name's cell. UF follows as a separate field and gets no
        // button.
        btnPesqMun = m.Botao("btnPesqMun", QStringLiteral("Pesquisar"));
        edtUf = m.Edit("edtUf", QStringLiteral("UF"));
        edtCep = m.Edit("edtCep", QStringLiteral("CEP"));
        edtRSaude = m.Edit("edtRSaude", QStringLiteral("Região de Saúde"));
        edtMicrorreg = m.Edit("edtMicrorreg", QStringLiteral("Microrregião"));
        edtDSanit = m.Edit("edtDSanit", QStringLiteral("Distrito Sanitário"));
        edtModAssist = m.Edit("edtModAssist", QStringLiteral("Módulo Assistencial"));
        edtTelefone = m.Edit("edtTelefone", QStringLiteral("Telefone"));
        edtFax = m.Edit("edtFax", QStringLiteral("Fax"));
        edtEmail = m.Edit("edtEmail", QStringLiteral("E-mail"));
        edtNo_URL = m.Edit("edtNo_URL", QStringLiteral("Site (URL)"));
        // From here to FimGrupo the controls go into the group's own grid, which has a position
        // counter separate from the panel's. The panel's count is kept meanwhile, so the fields
        // after the group continue from where the panel stopped.
        pnlSaudeIndigena = m.Grupo("pnlSaudeIndigena", QStringLiteral("Saúde Indígena"));
        edtAldeia = m.Edit("edtAldeia", QStringLiteral("Aldeia"));
        btnPesqAldeia = m.Botao("btnPesqAldeia", QStringLiteral("Pesquisar"));
        edtPoloBase = m.Edit("edtPoloBase", QStringLiteral("Pólo-Base"));
        btnPesqPoloBase = m.Botao("btnPesqPoloBase", QStringLiteral("Pesquisar"));
        edtDsei = m.Edit("edtDsei", QStringLiteral("DSEI"));
        // The group has to be closed before the next one is opened, since the builder keeps a
        // single current group and not a stack of them. Closing it also returns the flow to the
        // panel for whatever comes between groups.
        m.FimGrupo();
        suiGpbDiretorClinico = m.Grupo("suiGpbDiretorClinico", QStringLiteral("Diretor Clínico"));
        edtNmDiretorClinico = m.Edit("edtNmDiretorClinico", QStringLiteral("Nome"));
        btnDiretorClinico = m.Botao("btnDiretorClinico", QStringLiteral("Pesquisar"));
        edtRegConselhoDirClinico = m.Edit("edtRegConselhoDirClinico", QStringLiteral("Registro no Conselho"));
        m.FimGrupo();
        btnPesqRegConselho = m.Botao("btnPesqRegConselho", QStringLiteral("Pesquisar"));
        // The three null names mean that this list gets no buttons, so none of the BotaoIncluir,
        // BotaoAlterar and BotaoExcluir accessors is read after it. They would return null here.
        vstSubTipoUnidade = m.Arvore("vstSubTipoUnidade", {QStringLiteral("SubTipo")}, nullptr, nullptr, nullptr);
        // Fim is the last call on the builder in every block, so a new control belongs above it.
        // The builder then goes out of scope, but its class holds raw pointers and declares no
        // destructor, so the widgets stay alive under their Qt parents.
        m.Fim();
    }
    {
        // Identificação Complementar
        TMontadorPagina m(tbsIdentComplementar);
        paModBasico2 = m.Painel("paModBasico2");
        // The captions are given in a fixed order, with Total at position 0 and Parcial/Restrições
        // at position 1. Code that reads or stores the choice by position depends on it, so a new
        // caption should go at the end. Two captions over two columns fit in one row.
        rdgTPLicencaSani = m.Radio("rdgTPLicencaSani", QStringLiteral("Licenciamento"), {QStringLiteral("Total"), QStringLiteral("Parcial/Restrições")}, 2);
        // A radio choice cannot normally be cleared by clicking it again, so going back to no
        // answer needs a control of its own. Only the button is created here; the clearing has to
        // be done by whatever handles its click. The same pair is repeated for rdgEsferaAdm below.
        btnLimpar_rdgTPLicencaSani = m.Botao("btnLimpar_rdgTPLicencaSani", QStringLiteral("Limpar Licenciamento"));
        edtDtExpedicao = m.Edit("edtDtExpedicao", QStringLiteral("Data de Expedição"));
        edtDtValidadeSanit = m.Edit("edtDtValidadeSanit", QStringLiteral("Data de Validade"));
        edtAlvara = m.Edit("edtAlvara", QStringLiteral("Alvará"));
        rdgEsferaAdm = m.Radio("rdgEsferaAdm", QStringLiteral("Vigilância Sanitária"), {QStringLiteral("Estadual"), QStringLiteral("Municipal")}, 2);
        btnLimpar_rdgEsferaAdm = m.Botao("btnLimpar_rdgEsferaAdm", QStringLiteral("Limpar Vigilância Sanitária"));
        cmbBancos = m.Combo("cmbBancos", QStringLiteral("Banco"));
        edtAgencia = m.Edit("edtAgencia", QStringLiteral("Agência"));
        edtNmAgencia = m.Edit("edtNmAgencia", QStringLiteral("Nome da Agência"));
        // The button follows the branch name and not its number, so it joins the cell of
        // edtNmAgencia. Conta Corrente is created afterwards and starts a new cell.
        btnPesqAgencia = m.Botao("btnPesqAgencia", QStringLiteral("Pesquisar"));
        edtContaCorrente = m.Edit("edtContaCorrente", QStringLiteral("Conta Corrente"));
        suiPnlRepresentanteLegal = m.Grupo("suiPnlRepresentanteLegal", QStringLiteral("Representante Legal"));
        edtCpfRepresentanteLegal = m.Edit("edtCpfRepresentanteLegal", QStringLiteral("CPF"));
        edtNmRepresentanteLegal = m.Edit("edtNmRepresentanteLegal", QStringLiteral("Nome"));
        edtCargoRepresentanteLegal = m.Edit("edtCargoRepresentanteLegal", QStringLiteral("Cargo"));
        edtemailRepresentanteLegal = m.Edit("edtemailRepresentanteLegal", QStringLiteral("E-mail"));
        m.FimGrupo();
        m.Fim();
    }
    {
        // Endereço Complementar
        TMontadorPagina m(tbsEnderecoComplementar);
        pnlEndCompl_Dados = m.Painel("pnlEndCompl_Dados");
        edtIdentificacao_EndComp = m.Edit("edtIdentificacao_EndComp", QStringLiteral("Identificação"));
        cmbTpLogradouro = m.Combo("cmbTpLogradouro", QStringLiteral("Tipo de Logradouro"));
        edtLogradouro_EndComp = m.Edit("edtLogradouro_EndComp", QStringLiteral("Logradouro"));
        edtNumero_EndComp = m.Edit("edtNumero_EndComp", QStringLiteral("Número"));
        edtComplemento_EndComp = m.Edit("edtComplemento_EndComp", QStringLiteral("Complemento"));
        edtBairro_EndComp = m.Edit("edtBairro_EndComp", QStringLiteral("Bairro"));
        edtCodMun_EndComp = m.Edit("edtCodMun_EndComp", QStringLiteral("Município"));
        edtNm_mun_EndComp = m.Edit("edtNm_mun_EndComp", QStringLiteral("Nome do Município"));
        btnPesqMun_EndComp = m.Botao("btnPesqMun_EndComp", QStringLiteral("Pesquisar"));
        edtUF_EndComp = m.Edit("edtUF_EndComp", QStringLiteral("UF"));
        edtCep_EndComp = m.Edit("edtCep_EndComp", QStringLiteral("CEP"));
        // Two fields on this page carry the caption DDD, one for the telephone and one for the
        // fax. On screen only their position just before the number they belong to tells them
        // apart, so each pair has to be moved as a whole.
        edtDDDTel_EndComp = m.Edit("edtDDDTel_EndComp", QStringLiteral("DDD"));
        edtNu_Telefone_EndComp = m.Edit("edtNu_Telefone_EndComp", QStringLiteral("Telefone"));
        edtDDDFax_EndComp = m.Edit("edtDDDFax_EndComp", QStringLiteral("DDD"));
        edtNu_Fax_EndComp = m.Edit("edtNu_Fax_EndComp", QStringLiteral("Fax"));
        edtemail_EndComp = m.Edit("edtemail_EndComp", QStringLiteral("E-mail"));
        // Opening a second panel needs no FimPainel first, as Painel itself redirects the controls
        // that follow. The dates thus sit in a panel apart from the address data, and either panel
        // can be shown, hidden or disabled without the other.
        pnlEndCompl_Datas = m.Painel("pnlEndCompl_Datas");
        edtDtAtivacao_EndComp = m.Edit("edtDtAtivacao_EndComp", QStringLiteral("Data de Ativação"));
        gpbDtDesat_EndComp = m.Grupo("gpbDtDesat_EndComp", QStringLiteral("Data de Desativação"));
        edtDtDesativacao_EndComp = m.Edit("edtDtDesativacao_EndComp", QStringLiteral("Data"));
        m.FimGrupo();
        // This closes the dates panel, so the Reativar Endereço button goes straight onto the
        // page. Left out, the button would be created in pnlEndCompl_Datas and would be disabled
        // or hidden together with the dates.
        m.FimPainel();
        btnReativarEndereco = m.Botao("btnReativarEndereco", QStringLiteral("Reativar Endereço"));
        // The list is built with an include and an alter button but no exclude button, since the
        // third name is null. Removal is not offered on this page; it has a deactivation date and
        // a button to reactivate the address instead.
        vstEnderecoComplementar = m.Arvore("vstEnderecoComplementar", {QStringLiteral("Identificação / Endereço Complementar"), QStringLiteral("Logradouro"), QStringLiteral("Bairro"), QStringLiteral("Telefone"), QStringLiteral("Dt Ativação"), QStringLiteral("Dt Desativação")}, "btnIncluiEndComp", "btnAlteraEndComp", nullptr);
        // These pointers must be fetched before the next Arvore call. The builder remembers only
        // the buttons of its latest list, and the service list created below has none, so reading
        // them two lines later would store null in both members.
        btnIncluiEndComp = m.BotaoIncluir();
        btnAlteraEndComp = m.BotaoAlterar();
        vstEnderecoCompXServico = m.Arvore("vstEnderecoCompXServico", {QStringLiteral("Serviço"), QStringLiteral("Classificação"), QStringLiteral("Tipo"), QStringLiteral("Endereço")}, nullptr, nullptr, nullptr);
        m.Fim();
    }
    {
        // Caracterização
        TMontadorPagina m(tbsCaracterizacao);
        paModBasico5 = m.Painel("paModBasico5");
        cmbEsferaAdm = m.Combo("cmbEsferaAdm", QStringLiteral("Esfera Administrativa"));
        cmbRetTributos = m.Combo("cmbRetTributos", QStringLiteral("Retenção de Tributos"));
        // The caption and the value are two separate labels. The pointer to the caption is dropped
        // because its text is fixed, while the label after it is created with no text argument and
        // kept in a member, so that the value can be set later. Natureza Jurídica below is built
        // the same way.
        m.Rotulo("", QStringLiteral("Tipo de Prestador"));
        pnlTipoPrestador = m.Rotulo("pnlTipoPrestador");
        cmbNatOrg = m.Combo("cmbNatOrg", QStringLiteral("Natureza da Organização"));
        m.Rotulo("", QStringLiteral("Natureza Jurídica"));
        pnlNatureza_Juridica = m.Rotulo("pnlNatureza_Juridica");
        cmbAtivEnsino = m.Combo("cmbAtivEnsino", QStringLiteral("Atividade de Ensino/Pesquisa"));
        cmbFluxoCli = m.Combo("cmbFluxoCli", QStringLiteral("Fluxo de Clientela"));
        cmbNivelHierarquia = m.Combo("cmbNivelHierarquia", QStringLiteral("Nível de Hierarquia"));
        cmbTurnoAtendimento = m.Combo("cmbTurnoAtendimento", QStringLiteral("Turno de Atendimento"));
        rdgFl_Adesao_Filantrop = m.Radio("rdgFl_Adesao_Filantrop", QStringLiteral("Este hospital fez adesão ao programa ?"), {QStringLiteral("Sim"), QStringLiteral("Não")}, 2);
        // Unlike the other groups built here, this one is not kept in a member. Code that needs
        // the frame has to find it by its object name, or through the parent of a control inside
        // it.
        m.Grupo("gpbNivelAtencao", QStringLiteral("Nível de Atenção"));
        rdgTpNivelAtencao = m.Radio("rdgTpNivelAtencao", QStringLiteral("Tipo"), {QStringLiteral("Ambulatorial"), QStringLiteral("Hospitalar")}, 2);
        cmbAtividadeNivelAtencao = m.Combo("cmbAtividadeNivelAtencao", QStringLiteral("Atividade"));
        rdgGestaoNivelAtencao = m.Radio("rdgGestaoNivelAtencao", QStringLiteral("Gestão"), {QStringLiteral("Estadual"), QStringLiteral("Municipal")}, 2);
        // The group ends before its list is created, so vstNivelAtencao stands outside the frame
        // that holds its entry controls. Disabling or hiding the group therefore does not reach
        // the list or its buttons.
        m.FimGrupo();
        vstNivelAtencao = m.Arvore("vstNivelAtencao", {QStringLiteral("Tipo"), QStringLiteral("Nível de Atenção"), QStringLiteral("Gestão")}, "btnIncluiNivAt", "btnAlteraNivAt", "btnExcluiNivAt");
        btnIncluiNivAt = m.BotaoIncluir();
        btnAlteraNivAt = m.BotaoAlterar();
        btnExcluiNivAt = m.BotaoExcluir();
        // The page carries on with a second set of entry controls and then their list. Each set
        // comes directly before the list it feeds, and its buttons are stored before the following
        // Arvore call replaces them in the builder.
        cmbAtendPrest = m.Combo("cmbAtendPrest", QStringLiteral("Atendimento Prestado"));
        cmbConvenios = m.Combo("cmbConvenios", QStringLiteral("Convênio"));
        vstAtendPrest = m.Arvore("vstAtendPrest", {QStringLiteral("Atendimento"), QStringLiteral("Convênio")}, "btnIncluiAtPrest", "btnAlteraAtPrest", "btnExcluiAtPrest");
        btnIncluiAtPrest = m.BotaoIncluir();
        btnAlteraAtPrest = m.BotaoAlterar();
        btnExcluiAtPrest = m.BotaoExcluir();
        ckbTP_Estab_Sempre_Aberto = m.Caixa("ckbTP_Estab_Sempre_Aberto", QStringLiteral("Sempre Aberto/Ininterrupto"));
        gpbHorarioFuncionamento = m.Grupo("gpbHorarioFuncionamento", QStringLiteral("Horário de Funcionamento"));
        cmbDia_Semana = m.Combo("cmbDia_Semana", QStringLiteral("Dia da Semana"));
        edtHr_Inicio_Atendimento = m.Edit("edtHr_Inicio_Atendimento", QStringLiteral("Das"));
        edtHr_Fim_Atendimento = m.Edit("edtHr_Fim_Atendimento", QStringLiteral("Às"));
        // This list is created while the opening hours group is still open, the reverse of the
        // order used for the level of care. Moving the FimGrupo call above it would take the list
        // and its buttons out of the frame.
        vstHorarioFuncionamento = m.Arvore("vstHorarioFuncionamento", {QStringLiteral("Dia da Semana"), QStringLiteral("Horário")}, "btnIncluiHorarioFuncionamento", "btnAlteraHorarioFuncionamento", "btnExcluiHorarioFuncionamento");
        btnIncluiHorarioFuncionamento = m.BotaoIncluir();
        btnAlteraHorarioFuncionamento = m.BotaoAlterar();
        btnExcluiHorarioFuncionamento = m.BotaoExcluir();
        m.FimGrupo();
        m.Fim();
    }
    {
        // Convênio/Contrato/TCEP
        TMontadorPagina m(tbsConvenioContrato);
        edtNu_Doc_Portaria = m.Edit("edtNu_Doc_Portaria", QStringLiteral("Número do Documento/Portaria"));
        // The helper gets the builder between the document number and the list, so what it adds
        // through it is placed between the two. The buttons are read only after the later Arvore
        // call, so a list built inside the helper could not be confused with vstContratos.
        MontaEntradaContrato(m);
        vstContratos = m.Arvore("vstContratos", {QStringLiteral("Identificação do Contrato"), QStringLiteral("Tipo"), QStringLiteral("Gestão"), QStringLiteral("Documento"), QStringLiteral("Vigência Inicial"), QStringLiteral("Vigência Final")}, "btnIncluiContrato", "btnAlteraContrato", "btnExcluiContrato");
        btnIncluiContrato = m.BotaoIncluir();
        btnAlteraContrato = m.BotaoAlterar();
        btnExcluiContrato = m.BotaoExcluir();
        vstGerente_Adm_Contratos = m.Arvore("vstGerente_Adm_Contratos", {QStringLiteral("CNPJ"), QStringLiteral("Nome Empresarial"), QStringLiteral("Natureza Jurídica"), QStringLiteral("Tipo"), QStringLiteral("Vigência Inicial"), QStringLiteral("Vigência Final")}, nullptr, nullptr, nullptr);
        m.Fim();
    }
    {
        // Vinc. Pontos Telessaúde
        TMontadorPagina m(tbsPontosTelessaude);
        MontaEntradaPontoTelessaude(m);
        // The middle name is null, so telehealth points can be included and excluded but not
        // altered. BotaoAlterar would return null for this list and is not read.
        vstPontoTelessaude = m.Arvore("vstPontoTelessaude", {QStringLiteral("VOLK"), QStringLiteral("Nome Fantasia"), QStringLiteral("Cod. Mun.")}, "btnIncluiPontoTelessaude", nullptr, "btnExcluiPontoTelessaude");
        btnIncluiPontoTelessaude = m.BotaoIncluir();
        btnExcluiPontoTelessaude = m.BotaoExcluir();
        m.Fim();
    }
    {
        // Organizações Parceiras
        TMontadorPagina m(tbsOrganizacoesParceiras);
        edtCNPJ_OrgParc = m.Edit("edtCNPJ_OrgParc", QStringLiteral("CNPJ"));
        cmbCd_Tp_Logr_OrgParc = m.Combo("cmbCd_Tp_Logr_OrgParc", QStringLiteral("Tipo de Logradouro"));
        edtCod_Mun_OrgParc = m.Edit("edtCod_Mun_OrgParc", QStringLiteral("Município"));
        edtNome_Mun_OrgParc = m.Edit("edtNome_Mun_OrgParc", QStringLiteral("Nome do Município"));
        btnPesqMun_OrgParc = m.Botao("btnPesqMun_OrgParc", QStringLiteral("Pesquisar"));
        edtUF_OrgParc = m.Edit("edtUF_OrgParc", QStringLiteral("UF"));
        edtCep_OrgParc = m.Edit("edtCep_OrgParc", QStringLiteral("CEP"));
        // The fields above are created here and the rest of the partner's entry by the helper, so
        // the form is put together in two places. Check both before adding a field, as two
        // controls with the same object name would make a lookup by name ambiguous.
        MontaEntradaOrgParceira(m);
        vstOrganizacaoParceira = m.Arvore("vstOrganizacaoParceira", {QStringLiteral("Nome"), QStringLiteral("CNPJ"), QStringLiteral("VOLK"), QStringLiteral("Cod. Mun."), QStringLiteral("Município"), QStringLiteral("UF")}, "btnIncluiOrgParceira", "btnAlteraOrgParceira", "btnExcluiOrgParceira");
        btnIncluiOrgParceira = m.BotaoIncluir();
        btnAlteraOrgParceira = m.BotaoAlterar();
        btnExcluiOrgParceira = m.BotaoExcluir();
        m.Fim();
    }
    {
        // InfraEstrutura de Comunicação e Informática
        TMontadorPagina m(tbsInfraEstrutura);
        paModBasico6 = m.Painel("paModBasico6");
        rdgFL_ConexaoInternet = m.Radio("rdgFL_ConexaoInternet", QStringLiteral("Possui conexão com a Internet ?"), {QStringLiteral("Sim"), QStringLiteral("Não")}, 2);
        // The eight captions, over four columns, make two rows of four. Each caption starts with
        // its own number, one more than its zero-based position: "3 - Rádio" is at position 2 and
        // "8 - Fibra ótica" at position 7. Keep the numbers and the order in step when editing the
        // list.
        rdgTP_ConexaoInternet = m.Radio("rdgTP_ConexaoInternet", QStringLiteral("Tipo de conexão"), {QStringLiteral("1 - Discado"), QStringLiteral("2 - Banda larga (ADSL)"), QStringLiteral("3 - Rádio"), QStringLiteral("4 - Satélite"), QStringLiteral("5 - Cabo"), QStringLiteral("6 - Telefonia móvel"), QStringLiteral("7 - Outros"), QStringLiteral("8 - Fibra ótica")}, 4);
        rdgFL_TelefoniaFixa = m.Radio("rdgFL_TelefoniaFixa", QStringLiteral("Possui telefonia fixa ?"), {QStringLiteral("Sim"), QStringLiteral("Não")}, 2);
        rdgFL_TelefoniaMovel = m.Radio("rdgFL_TelefoniaMovel", QStringLiteral("Possui telefonia móvel ?"), {QStringLiteral("Sim"), QStringLiteral("Não")}, 2);
        m.Fim();
    }
    {
        // Comissões / Avaliações
        TMontadorPagina m(tbsComissoesAvaliacoes);
        paModBasico7 = m.Painel("paModBasico7");
        cmbComissoesOutros = m.Combo("cmbComissoesOutros", QStringLiteral("Comissão"));
        // The number of titles sets the number of columns, and this list is given a single title,
        // so code that fills or reads it has column 0 alone to work with.
        vstComissoes = m.Arvore("vstComissoes", {QStringLiteral("")}, "btnIncluiComissao", "btnAlteraComissao", "btnExcluiComissao");
        btnIncluiComissao = m.BotaoIncluir();
        btnAlteraComissao = m.BotaoAlterar();
        btnExcluiComissao = m.BotaoExcluir();
        // Entry controls for the evaluations start here. The committee buttons have already been
        // copied to their members above, which matters because the next list gives the builder a
        // new set.
        cmbCo_Avaliacao = m.Combo("cmbCo_Avaliacao", QStringLiteral("Tipo de Avaliação"));
        cmbCo_Classificacao = m.Combo("cmbCo_Classificacao", QStringLiteral("Classificação/Nota"));
        edtDt_Avaliacao = m.Edit("edtDt_Avaliacao", QStringLiteral("Data da Avaliação"));
        vstAvaliacao = m.Arvore("vstAvaliacao", {QStringLiteral("Tipo de Avaliação"), QStringLiteral("Classificação/Nota"), QStringLiteral("Data de Avaliação")}, "btnIncluiAvaliacao", "btnAlteraAvaliacao", "btnExcluiAvaliacao");
        btnIncluiAvaliacao = m.BotaoIncluir();
        btnAlteraAvaliacao = m.BotaoAlterar();
        btnExcluiAvaliacao = m.BotaoExcluir();
        m.Fim();
    }
    {
        // Gestão/Metas
        TMontadorPagina m(tbsGestaoMetas);
        edtGestaoMetas = m.Edit("edtGestaoMetas", QStringLiteral("Gestão/Metas"));
        btnPesqGestaoMetas = m.Botao("btnPesqGestaoMetas", QStringLiteral("Pesquisar"));
        EdtCmptInicialGestaoMetas = m.Edit("EdtCmptInicialGestaoMetas", QStringLiteral("Competência Inicial"));
        EdtCmptFinalGestaoMetas = m.Edit("EdtCmptFinalGestaoMetas", QStringLiteral("Competência Final"));
        edtPortariaGestaoMetas = m.Edit("edtPortariaGestaoMetas", QStringLiteral("Portaria"));
        btnPesqGestaoMetasFederal = m.Botao("btnPesqGestaoMetasFederal", QStringLiteral("Federais"));
        // Column numbers follow the titles from 0: Código is 0, Portaria 4, Data lançamento 5 and
        // Tipo 6. Regras Contratuais and the first incentives list use the same seven titles in
        // the same order, so a change made here alone would break code that treats the three
        // alike.
        vstGestaoMetas = m.Arvore("vstGestaoMetas", {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Comp. inicial"), QStringLiteral("Comp. final"), QStringLiteral("Portaria"), QStringLiteral("Data lançamento"), QStringLiteral("Tipo")}, "btnIncluiGestaoMetas", "btnAlteraGestaoMetas", "btnExcluiGestaoMetas");
        btnIncluiGestaoMetas = m.BotaoIncluir();
        btnAlteraGestaoMetas = m.BotaoAlterar();
        btnExcluiGestaoMetas = m.BotaoExcluir();
        m.Fim();
    }
    {
        // Regras Contratuais
        TMontadorPagina m(tbsRegrasContratuais);
        EdtRegraContratual = m.Edit("EdtRegraContratual", QStringLiteral("Regra Contratual"));
        btnPesqRegraContratual = m.Botao("btnPesqRegraContratual", QStringLiteral("Pesquisar"));
        EdtCmptInicial = m.Edit("EdtCmptInicial", QStringLiteral("Competência Inicial"));
        EdtCmptFinal = m.Edit("EdtCmptFinal", QStringLiteral("Competência Final"));
        EdtPortaria = m.Edit("EdtPortaria", QStringLiteral("Portaria"));
        btnPesqRegraContratualFederal = m.Botao("btnPesqRegraContratualFederal", QStringLiteral("Federais"));
        vstRegrasContratuais = m.Arvore("vstRegrasContratuais", {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Comp. inicial"), QStringLiteral("Comp. final"), QStringLiteral("Portaria"), QStringLiteral("Data lançamento"), QStringLiteral("Tipo")}, "btnIncluiRegraContratual", "btnAlteraRegraContratual", "btnExcluiRegraContratual");
        btnIncluiRegraContratual = m.BotaoIncluir();
        btnAlteraRegraContratual = m.BotaoAlterar();
        btnExcluiRegraContratual = m.BotaoExcluir();
        m.Fim();
    }
    {
        // Habilitações
        TMontadorPagina m(tbsHabilitacoes);
        EdtHabilitacao = m.Edit("EdtHabilitacao", QStringLiteral("Habilitação"));
        btnPesqHabilitacao = m.Botao("btnPesqHabilitacao", QStringLiteral("Pesquisar"));
        EdtCmptInicialHab = m.Edit("EdtCmptInicialHab", QStringLiteral("Competência Inicial"));
        EdtCmptFinalHab = m.Edit("EdtCmptFinalHab", QStringLiteral("Competência Final"));
        EdtPortariaHab = m.Edit("EdtPortariaHab", QStringLiteral("Portaria"));
        edtQtLeitosHab = m.Edit("edtQtLeitosHab", QStringLiteral("Leitos"));
        btnPesqHabilitacaoFederal = m.Botao("btnPesqHabilitacaoFederal", QStringLiteral("Federais"));
        // Leitos is inserted at column 4, so Portaria moves to 5, Data lançamento to 6 and Tipo to
        // 7. Column numbers taken from the goals or contractual rules lists are wrong here from
        // the fifth column on.
        vstHabilitacoes = m.Arvore("vstHabilitacoes", {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Comp. inicial"), QStringLiteral("Comp. final"), QStringLiteral("Leitos"), QStringLiteral("Portaria"), QStringLiteral("Data lançamento"), QStringLiteral("Tipo")}, "btnIncluiHabilitacao", "btnAlteraHabilitacao", "btnExcluiHabilitacao");
        btnIncluiHabilitacao = m.BotaoIncluir();
        btnAlteraHabilitacao = m.BotaoAlterar();
        btnExcluiHabilitacao = m.BotaoExcluir();
        m.Fim();
    }
    {
        // Incentivos
        TMontadorPagina m(tbsIncentivos);
        edtIncentivos = m.Edit("edtIncentivos", QStringLiteral("Incentivo"));
        btnPesqIncentivos_NaoRedes = m.Botao("btnPesqIncentivos_NaoRedes", QStringLiteral("Pesquisar"));
        edtCmptIniIncentivos = m.Edit("edtCmptIniIncentivos", QStringLiteral("Competência Inicial"));
        edtCmptFinIncentivos = m.Edit("edtCmptFinIncentivos", QStringLiteral("Competência Final"));
        edtPortariaIncentivos = m.Edit("edtPortariaIncentivos", QStringLiteral("Portaria"));
        btnPesqIncentivos_NaoRedesFederal = m.Botao("btnPesqIncentivos_NaoRedesFederal", QStringLiteral("Federais"));
        vstIncentivos_NaoRedes = m.Arvore("vstIncentivos_NaoRedes", {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Comp. inicial"), QStringLiteral("Comp. final"), QStringLiteral("Portaria"), QStringLiteral("Data lançamento"), QStringLiteral("Tipo")}, "btnIncluiIncentivos", "btnAlteraIncentivos", "btnExcluiIncentivos");
        btnIncluiIncentivos = m.BotaoIncluir();
        btnAlteraIncentivos = m.BotaoAlterar();
        btnExcluiIncentivos = m.BotaoExcluir();
        btnPesqIncentivos_RedesFederal = m.Botao("btnPesqIncentivos_RedesFederal", QStringLiteral("Federais (Redes)"));
        // Here Leitos comes last, at column 7, so the first seven columns match those of the list
        // above it, unlike in Habilitações. The list has no buttons of its own, and the members
        // set for vstIncentivos_NaoRedes keep pointing to that list's buttons.
        vstIncentivos_Redes = m.Arvore("vstIncentivos_Redes", {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Comp. inicial"), QStringLiteral("Comp. final"), QStringLiteral("Portaria"), QStringLiteral("Data lançamento"), QStringLiteral("Tipo"), QStringLiteral("Leitos")}, nullptr, nullptr, nullptr);
        m.Fim();
    }
    {
        // Adesão a Prog/Proj Saúde
        TMontadorPagina m(tbsAdesao);
        edtAdesao = m.Edit("edtAdesao", QStringLiteral("Adesão"));
        btnPesqAdesao = m.Botao("btnPesqAdesao", QStringLiteral("Pesquisar"));
        edtCmptIniAdesao = m.Edit("edtCmptIniAdesao", QStringLiteral("Competência Inicial"));
        edtPortariaAdesao = m.Edit("edtPortariaAdesao", QStringLiteral("Portaria"));
        btnPesqAdesaoFederal = m.Botao("btnPesqAdesaoFederal", QStringLiteral("Federais"));
        MontaEntradaAdesao(m);
        // Tipo stands at column 2 in this list, ahead of the periods. Comp. inicial is therefore 3
        // and Portaria 5, against 2 and 4 in the goals list, although the two share the same seven
        // titles.
        vstAdesao = m.Arvore("vstAdesao", {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Tipo"), QStringLiteral("Comp. inicial"), QStringLiteral("Comp. final"), QStringLiteral("Portaria"), QStringLiteral("Data lançamento")}, "btnIncluiAdesao", "btnAlteraAdesao", "btnExcluiAdesao");
        btnIncluiAdesao = m.BotaoIncluir();
        btnAlteraAdesao = m.BotaoAlterar();
        btnExcluiAdesao = m.BotaoExcluir();
        m.Fim();
    }
}
