// The fixture establishment: a general hospital of São Paulo with every
// list and service module of the registry filled.
#include "CadastrosFixture.h"

// Records are built with designated initialisers: the fields left out are empty on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

TEstabelecimento EstabelecimentoExemplo()
{
    // The key is the municipality code followed by the establishment's own number: 355030 and
    // 2077345 give 3550302077345. The same parts appear below in codmungest and volk, so a change
    // to one of them has to be made in all three places. Every row of every list carries this key,
    // nested rows included.
    const QString k = QString::fromLatin1(kUnidade);
    // This differs from kUsuario, the user the fixture logs in, so a stored row shows whether its
    // user came from the record or from the session.
    const QString u = QStringLiteral("JOSE");
    // One professional serves all the rows that need one: the residence and its staff row, the
    // shelter, the psychosocial care and both references of the residential regime.
    const QString prof = QStringLiteral("0000000000000001");
    TEstabelecimento e;
    e.unidade_id = k;
    e.volk = QStringLiteral("2077345");
    // The same number is repeated in cnpj below. Its check digits hold: the first weighted sum is
    // 118, which leaves 8 modulo 11 and gives 3; the second is 112, which leaves 2 and gives 9,
    // hence the ending 39.
    e.cnpj_mant = QStringLiteral("46395000000139");
    e.pfpj_ind = QStringLiteral("3");
    e.cod_zoqwux = QStringLiteral("1234567");
    e.nivel_dep = QStringLiteral("3");
    e.r_social = QStringLiteral("Prefeitura de São Paulo");
    // The value has two spaces after the first word and one at the end, besides its accents and
    // mixed case. Tidying it would change the input of every test that uses this record.
    e.nome_fanta = QStringLiteral("Hospital  São José ");
    e.logradouro = QStringLiteral("Rua da Consolação");
    e.numero = QStringLiteral("100");
    e.complement = QStringLiteral("Bloco Á");
    e.bairro = QStringLiteral("Cerqueira César");
    e.cod_cep = QStringLiteral("01301000");
    e.reg_saude = QStringLiteral("0001");
    e.micro_reg = QStringLiteral("000001");
    e.dist_sanit = QStringLiteral("0002");
    e.dist_admin = QStringLiteral("0003");
    // The area code is part of the number here, ten digits in all, while the complementary
    // addresses below keep it apart in ddd_tel and ddd_fax.
    e.telefone = QStringLiteral("1133334444");
    e.fax = QStringLiteral("1133335555");
    e.e_mail = QStringLiteral("hospital@saude.sp.gov.br");
    e.no_url = QStringLiteral("www.saude.sp.gov.br");
    // The person's number stays empty because the establishment is identified by the company
    // number on the next line.
    e.cpf = QString();
    e.cnpj = QStringLiteral("46395000000139");
    e.cod_esfadm = QStringLiteral("03");
    e.cod_ativ = QStringLiteral("04");
    e.reten_trib = QStringLiteral("10");
    e.cod_natorg = QStringLiteral("01");
    e.cod_client = QStringLiteral("03");
    e.num_alvara = QStringLiteral("Alvará 123");
    // Dates are text with the day first, as 15/01/2015 shows, since there is no month 15. A date
    // left out is an empty string.
    e.data_exped = QStringLiteral("15/01/2015");
    e.dt_val_lic_sani = QStringLiteral("31/12/2016");
    e.tp_lic_sani = QStringLiteral("1");
    e.ind_orgexp = QStringLiteral("1");
    e.tp_unid_id = QStringLiteral("05");
    e.cod_turnat = QStringLiteral("06");
    e.codnivhier = QStringLiteral("07");
    e.ind_avalia = QStringLiteral("S");
    e.ind_clasav = QStringLiteral("1");
    e.ind_uniesp = QStringLiteral("N");
    e.indvincwux = QStringLiteral("S");
    e.d_tercqaj = QStringLiteral("N");
    e.sigestgest = QStringLiteral("SP");
    e.codmungest = QStringLiteral("355030");
    e.statusmov = QStringLiteral("2");
    e.data_atu = QStringLiteral("10/09/2015");
    e.usuario = u;
    // This number passes the modulo 11 check: the first sum is 162, which leaves 8 and gives 3;
    // the second is 204, which leaves 6 and gives 5, hence the ending 35. It is reused below for
    // the legal representative and for the people named in the dialysis, chemotherapy and
    // hemotherapy modules, so it can't tell those fields apart.
    e.CpfDiretorClinico = QStringLiteral("11144477735");
    e.RegDiretorClinico = QStringLiteral("CRM 1234");
    e.Fl_Adesao_Filantrop = QStringLiteral("N");
    // Coordinates are text with a decimal point and a sign, not with the decimal comma of
    // Brazilian notation.
    e.nu_latitude = QStringLiteral("-23.5505");
    e.nu_longitude = QStringLiteral("-46.6333");
    // Unlike the other dates of the record, this one carries a time after the day.
    e.dt_atu_geo = QStringLiteral("01/09/2015 10:00:00");
    e.no_usuario_geo = u;
    e.co_natureza_jur = QStringLiteral("1244");
    e.NmUsuarioEmUso = u;
    // The month is written year first, without a separator: 201001 is January 2010. The lists
    // below write months the other way, as in 01/2015, so the two forms can't be swapped.
    e.cd_comp_inicial = QStringLiteral("201001");
    // The period has no end, and the reason on the next line is empty to match.
    e.cd_comp_final = QString();
    e.cd_motivo_desab = QString();
    e.st_volkgerado_transmissor = QStringLiteral("N");
    e.tp_estab_sempre_aberto = QStringLiteral("S");
    e.StAvaliacaoPNass = QStringLiteral("1");
    e.DtAvaliacaoPNass = QStringLiteral("20/05/2014");
    e.DtAcreditacao = QString();

    // Designated initialisers must follow the order in which the struct declares its fields, so a
    // field added to a row has to go in its declared place or the code won't compile. The outer
    // braces are the list and the inner ones a row.
    e.AtendimentosPrestados = {{.unidade_id = k, .codatprest = "01", .cod_conven = "01", .usuario = u}};
    e.Gestoes = {{.unidade_id = k, .cod_prog = "01", .ind_EstMun = "M", .usuario = u}};
    e.ContasCorrentes = {{.unidade_id = k, .cod_banco = "001", .num_agenc = "1234", .conta_cc = "12345", .usuario = u}};
    e.InfraEstrutura = {{.unidade_id = k, .fl_conexaointernet = "S", .tp_conexaointernet = "01",
                         .fl_telefoniaFixa = "S", .fl_telefoniamovel = "N", .usuario = u}};
    e.RepresentantesLegais = {{.unidade_id = k, .co_cpf = "11144477735", .no_representante = "MARIA DA SILVA",
                               .ds_cargo = "DIRETORA", .ds_e_mail = "maria@saude.sp.gov.br", .usuario = u}};
    e.InstalacoesFisicas = {{.unidade_id = k, .cod_Instal = "01", .qtde_inst = "3", .num_leitos = "12", .usuario = u}};
    e.ServicosApoio = {{.unidade_id = k, .codservico = "001", .cod_caract = "1", .usuario = u}};
    // The company number is the establishment's own. Cod_EndCompl is empty, so the service isn't
    // tied to the complementary address 001 that the record also holds.
    e.ServicosEspecializados = {{.unidade_id = k, .codservico = "100", .cod_caract = "1", .d_amb = "S",
                                 .d_ambwux = "S", .d_hosp = "N", .d_hospwux = "N", .cod_class = "001",
                                 .cnpjcpf = "46395000000139", .Cod_EndCompl = "", .usuario = u}};
    e.Comissoes = {{.unidade_id = k, .cod_comis = "01", .usuario = u}};
    // The quantity in use, 1, stays below the 2 that exist; the beds below keep the same relation,
    // with 8 out of 10.
    e.Equipamentos = {{.unidade_id = k, .cod_equip = "01", .qtde_exist = "2", .qtde_uso = "1", .ind_wux = "S",
                       .codTpEquip = "1", .usuario = u}};
    e.Rejeitos = {{.unidade_id = k, .codrejeito = "01", .usuario = u}};
    e.Leitos = {{.unidade_id = k, .cod_leito = "01", .codtpleito = "03", .d_altacomp = "N", .qtde_exist = "10",
                 .qtde_wux = "8", .usuario = u}};
    e.Cooperativas = {{.unidade_id = k, .coop_id = "1234567", .cbo = "225125", .usuario = u}};
    // The three referenced services share one company number, so codservcom and indservcom (01 and
    // 1 here, then 02 and 2, 03 and 3) are what tells them apart, along with the name. This name
    // is all in lower case with accents, unlike the other two.
    e.SrvReferenciadosDialise = {{.unidade_id = k, .codservcom = "01", .indservcom = "1", .cnpj = "11222333000181",
                                  .r_social = "clínica são josé", .cod_mun = "355030", .usuario = u}};
    e.SrvReferenciadosQuimio = {{.unidade_id = k, .codservcom = "02", .indservcom = "2", .cnpj = "11222333000181",
                                 .r_social = "Instituto do Câncer", .cod_mun = "350950", .usuario = u}};
    e.SrvReferenciadosHemo = {{.unidade_id = k, .codservcom = "03", .indservcom = "3", .cnpj = "11222333000181",
                               .r_social = "Hemocentro", .cod_mun = "355030", .usuario = u}};
    // sq_residencia ties this row to the staff row that follows. Both repeat the same
    // professional, occupation and link, so a change to one of these values belongs in both.
    e.ResidenciasTerapeuticas = {{.unidade_id = k, .sq_residencia = "1", .nm_referencia = "Residência Ipê",
                                  .nu_residencia = "10", .ds_logradouro = "Rua São Bento", .ds_complemento = "Casa",
                                  .nu_logradouro = "20", .ds_bairro = "Sé", .cod_mun = "355030",
                                  .co_cep = "01010000", .co_ddd = "11", .nu_telefone = "33330000", .tp_srt = "1",
                                  .nu_cuidadores = "4", .nu_capacidade_masc = "5", .nu_capacidade_fem = "3",
                                  .prof_id = prof, .cod_cbo = "225125", .ind_vinc = "010101",
                                  .tp_wux_nao_wux = "S", .St_Parceria_Ong = "N", .nu_cnpj_ong = "",
                                  .dt_ativacao = "01/02/2014", .dt_desativacao = "", .usuario = u}};
    e.ProfResTerap = {{.unidade_id = k, .sq_residencia = "1", .prof_id = prof, .cod_cbo = "225125",
                       .ind_vinc = "010101", .tp_wux_nao_wux = "S", .usuario = u}};
    // The term covers the whole of 2015, from its first day to its last.
    e.Contratos = {{.unidade_id = k, .seq_contrato = "1", .nm_referencia = "CONTRATO 1", .tipo = "1", .gestao = "M",
                    .nu_doc_portaria = "PT nº 1", .vigencia_inicial = "01/01/2015",
                    .vigencia_final = "31/12/2015", .usuario = u}};
    e.HorariosFuncionamento = {{.unidade_id = k, .co_dia_semana = "2", .hr_inicio_atendimento = "07:00",
                                .hr_fim_atendimento = "19:00", .usuario = u}};
    // From here to GestoesMetas, six lists have nearly the same shape. Their rows start in
    // successive months, 01/2015 to 06/2015, and their ordinances run from PT 10 to PT 15, so a
    // row that ends up in the wrong list can be recognised. An empty cmpt_final leaves the period
    // open.
    e.Habilitacoes = {{.unidade_id = k, .co_habilitacao = "0101", .cmpt_inicial = "01/2015", .cmpt_final = "",
                       .qt_leitos = "5", .nu_portaria = "PT 10", .dt_lancamento = "20/01/2015", .usuario = u}};
    // Of the six lists, this is the one whose period is closed: it runs from 02/2015 to 12/2015.
    e.RegrasContratuais = {{.unidade_id = k, .co_regra = "0201", .cmpt_inicial = "02/2015", .cmpt_final = "12/2015",
                            .nu_portaria = "PT 11", .dt_lancamento = "21/02/2015", .usuario = u}};
    // The code begins with the number in the list's name, 8101 here and 8201 in the next list. The
    // launch date is empty in this row, while the other five have one.
    e.Incentivos81 = {{.unidade_id = k, .co_integrawux = "8101", .cmpt_inicial = "03/2015", .cmpt_final = "",
                       .nu_portaria = "PT 12", .dt_lancamento = "", .nu_leitos = "2", .usuario = u}};
    // The beds are an explicit "0", which as text isn't the same as an empty field.
    e.Incentivos82 = {{.unidade_id = k, .co_integrawux = "8201", .cmpt_inicial = "04/2015", .cmpt_final = "",
                       .nu_portaria = "PT 13", .dt_lancamento = "22/04/2015", .nu_leitos = "0", .usuario = u}};
    e.Adesoes = {{.unidade_id = k, .co_adesao = "0401", .cmpt_inicial = "05/2015", .cmpt_final = "",
                  .nu_portaria = "PT 14", .dt_lancamento = "23/05/2015", .usuario = u}};
    e.GestoesMetas = {{.unidade_id = k, .co_gestao = "0301", .cmpt_inicial = "06/2015", .cmpt_final = "",
                       .nu_portaria = "PT 15", .dt_lancamento = "24/06/2015", .usuario = u}};
    // Two rows with the same unit type, which is also the establishment's tp_unid_id, so only
    // cd_subtipo tells them apart.
    e.SubTiposUnidade = {{.unidade_id = k, .tp_unid_id = "05", .cd_subtipo = "001", .usuario = u},
                         {.unidade_id = k, .tp_unid_id = "05", .cd_subtipo = "002", .usuario = u}};
    e.EnderecosComplementares = {{.unidade_id = k, .Cod_EndCompl = "001", .identificacao = "ANEXO",
                                  .cd_tp_logr = "081", .logradouro = "Rua Augusta", .complemento = "Térreo",
                                  .numero = "200", .bairro = "Consolação", .cod_mun = "355030", .cod_cep = "01305000",
                                  .ddd_tel = "11", .telefone = "32220000", .ddd_fax = "11", .fax = "32221111",
                                  .e_mail = "anexo@saude.sp.gov.br", .dt_ativacao = "01/03/2015",
                                  .dt_desativacao = "", .usuario = u}};
    // This number is one above the establishment's own, 2077346 against 2077345, so a mix-up
    // between the two shows. The shelter, the psychosocial care and the residential regime refer
    // to it again.
    e.PontosTelessaude = {{.unidade_id = k, .volk = "2077346", .nome_fanta = "UBS CENTRO", .cod_mun = "355030",
                           .usuario = u}};
    // The partner is identified by its company number, with volk empty. The fax and its area code
    // are left out together.
    e.OrganizacoesParceiras = {{.unidade_id = k, .cod_OrgParceira = "001", .nome = "ONG VIDA", .cnpj = "11222333000181",
                                .volk = "", .cd_tp_logr = "081", .logradouro = "Rua Direita", .numero = "5",
                                .complemento = "", .bairro = "Sé", .cod_mun = "355030", .cod_cep = "01002000",
                                .ddd_tel = "11", .telefone = "31110000", .ddd_fax = "", .fax = "",
                                .e_mail = "ong@vida.org", .no_url = "www.vida.org", .usuario = u}};
    // seq_base numbers the base within the establishment; the ambulance below points back to it.
    e.CentraisRegulacao = {{.unidade_id = k, .seq_base = "1", .ds_base = "BASE CENTRO", .cd_subtipo = "999",
                            .cd_tp_logr = "081", .logradouro = "Rua Líbero Badaró", .numero = "300",
                            .complemento = "", .bairro = "Centro", .cod_cep = "01009000", .cod_mun = "355030",
                            .ddd_tel = "11", .telefone = "192", .ddd_fax = "", .fax = "", .no_url = "",
                            .e_mail = "", .data_ativ = "01/01/2014", .data_desativ = "", .usuario = u}};
    // unidade_id_central and seq_base_central name the regulation base above, so changing the key
    // or the "1" there would leave this row pointing at nothing. The plate and chassis are filled,
    // while the aircraft and vessel marks are empty.
    e.Samu = {{.Sequencia = "1", .unidade_id = k, .unidade_id_central = k, .seq_base_central = "1",
               .co_placa = "ABC1234", .nu_chassi = "9BWZZZ377VT004251", .co_prefixo_aeronave = "",
               .nu_embarca_marinha = "", .data_ativ = "02/01/2014", .data_desativ = "", .co_desativ = "",
               .usuario = u}};
    // Both codes have ten digits with leading zeros, which survive only because the fields are
    // text.
    e.AldeiasPoloBase = {{.unidade_id = k, .cd_aldeia = "0000000001", .cd_polobase = "0000000002", .usuario = u}};
    // sq_acolhimento is the number by which the regional row that follows finds its shelter.
    e.UnidadesAcolhimento = {{.unidade_id = k, .sq_acolhimento = "1", .no_acolhimento = "Acolhimento Ipiranga",
                              .nu_acolhimento = "7", .tp_acolhimento = "1", .no_logradouro = "Avenida Nazaré",
                              .ds_complemento = "", .nu_logradouro = "50", .no_bairro = "Ipiranga",
                              .co_municipio = "355030", .co_cep = "04262000", .co_ddd = "11",
                              .nu_telefone = "29990000", .tp_estrutura = "1", .st_parceria_ong = "N",
                              .nu_cnpj_ong = "", .nu_vagas = "15", .dt_ativacao = "01/06/2014",
                              .dt_desativacao = "", .co_profissional_wux = prof, .co_cbo = "225125",
                              .tp_wux_nao_wux = "S", .ind_vinculacao = "010101", .co_volk_referencia = "2077346",
                              .st_unidade_regional = "N", .usuario = u}};
    e.UnidRegionaisAcolhimento = {{.unidade_id = k, .sq_acolhimento = "1", .co_municipio = "350950", .usuario = u}};
    // Built as a named variable because it holds a list of its own, filled in a separate step.
    TAtencaoPsicossocial psico{.unidade_id = k, .tp_estrutura = "1", .st_parceria_ong = "N", .nu_cnpj_ong = "",
                               .nu_vagas_acol_notur = "6", .co_profissional_wux = prof, .co_cbo = "225125",
                               .tp_wux_nao_wux = "S", .ind_vinculacao = "010101", .co_volk_referencia = "2077346",
                               .st_unidade_regional = "S", .usuario = u};
    // This must come before psico is put in the list: the braces copy it, so a row added later
    // would be missing from e.
    psico.UnidadesRegionais = {{.unidade_id = k, .co_municipio = "354980", .usuario = u}};
    e.AtencaoPsicossocial = {psico};
    // Three outside units are referenced here: two by the neighbouring number 2077346 and the
    // general hospital by the establishment's own, 2077345. The places differ as well, 12 existing
    // against 10, so swapping the two quantities would show.
    TRegimeResidencial regime{.unidade_id = k, .tp_modulo = "1", .nu_vagas_existentes = "12", .nu_vagas_wux = "10",
                              .dt_ativacao = "01/07/2014", .dt_desativacao = "", .co_profissional_wux = prof,
                              .co_cbo = "225125", .tp_wux_nao_wux = "S", .ind_vinculacao = "010101",
                              .co_volk_caps_ref = "2077346", .co_prof_wux_caps_ref = prof,
                              .co_cbo_caps_ref = "225125", .tp_wux_nao_wux_caps_ref = "S",
                              .ind_vinculacao_caps_ref = "010101", .co_volk_unid_basica_ref = "2077346",
                              .co_volk_hosp_geral_ref = "2077345", .st_unidade_regional = "S", .usuario = u};
    // As with psico, the nested list is filled before regime is copied into e.
    regime.UnidadesRegionais = {{.unidade_id = k, .co_municipio = "350950", .usuario = u}};
    e.RegimeResidencial = {regime};
    e.Avaliacoes = {{.unidade_id = k, .co_avaliacao = "01", .co_classificacao = "01", .dt_avaliacao = "10/08/2015",
                     .usuario = u}};

    // This module and the next two are single structs, not lists, so the establishment has at most
    // one of each. Counts are text, and nmaqh_outr holds "0" rather than nothing.
    e.Dialise = {.unidade_id = k, .nsalahbag = "1", .nsalahbag_ = "2", .nsala_dpi = "1", .nsala_dpac = "1",
                 .nsalareag = "1", .nsalareag_ = "1", .nsalarehcv = "1", .nmaqh_prop = "4", .nmaqh_outr = "0",
                 .neuro_resp = "DR NEFRO", .cpf_neuro = "11144477735", .diret_resp = "DR DIRETOR",
                 .cpf_direto = "11144477735", .filtareia = "S", .filtcarv = "S", .abrand = "N", .deioniz = "N",
                 .mosmorev = "S", .outros = "N", .usuario = u};
    // The two doctors share a number but not a name, so only the names show whether their fields
    // were exchanged.
    e.Quimioterapia = {.unidade_id = k, .nsalarsimu = "1", .nsalarplan = "2", .cpfmedradm = "11144477735",
                       .nslararmfo = "1", .qeqrsimula = "1", .nm_medradm = "DR RADIO", .cpfmronc = "11144477735",
                       .nm_mronc = "DR ONCO", .usuario = u};
    // The three counts are 1, 2 and 3, so each can be recognised wherever it is stored.
    e.Hemoterapia = {.unidade_id = k, .nsrecepcad = "1", .nscoleta = "2", .qecadrecli = "3",
                     .nomrhemot = "DR HEMO", .cpfmrhemot = "11144477735", .usuario = u};
    // Returned by value: each call builds a new record, and a test may change its own without
    // touching another's.
    return e;
}
