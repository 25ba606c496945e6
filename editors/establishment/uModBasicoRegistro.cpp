// Gathering the establishment editor into its record before a save: every
// column of the establishment row from its control, the single-row sections,
// the service modules and every item list copied node by node.
#include "uModBasico.h"

#include "uArvoreItens.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uFuncoes.h"
#include "uLogErro.h"
#include "uModBasicoCampos.h"
#include "uValidacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>

#include <exception>

namespace {

// A Sim/Não group: "1", "2", or empty without a choice.
QString SimNao(const TRadioGroup *grupo)
{
    // The order of the buttons on the form is part of this mapping: the first has to be Sim and
    // the second Não. With nothing selected the index is -1 and the default branch answers.
    switch (grupo->ItemIndex()) {
    case 0:
        return QStringLiteral("1");
    case 1:
        return QStringLiteral("2");
    default:
        return QString();
    }
}

// A Sim/Não group stored as "S" and "N".
QString SN(const TRadioGroup *grupo)
{
    // The button order is the same as in SimNao but the codes differ, and the two are not
    // interchangeable. SimNao serves the establishment row and the infrastructure section, this
    // one the psychosocial and residential blocks.
    switch (grupo->ItemIndex()) {
    case 0:
        return QStringLiteral("S");
    case 1:
        return QStringLiteral("N");
    default:
        return QString();
    }
}

// A date edit's text, empty when the edit is empty.
QString Data(const QLineEdit *edit)
{
    // The test is DataVazia and not a plain comparison with an empty string, so whatever text it
    // takes for no date is stored as empty.
    const QString texto = TfrmModBasico::TextoEdit(edit);
    return DataVazia(texto) ? QString() : texto;
}

// Text made of spaces alone counts as not filled. This test decides whether the optional
// single-row sections and blocks are gathered at all.
bool Preenchido(const QLineEdit *edit) { return !TfrmModBasico::TextoEdit(edit).trimmed().isEmpty(); }

// The nodes of a tree, in tree order, into a list of the record: each
// element built from its node by `copia`.
template <class T, class F>
QList<T> CopiaLista(const QTreeView *arvore, F copia)
{
    // The records are read from the tree once, before the first copy. The callback receives the
    // node and its position counted from zero; most callers ignore the position, and the vehicle
    // list uses it for numbering.
    QList<T> lista;
    const QList<T> nos = RegistrosArvore<T>(arvore);
    lista.reserve(nos.size());
    for (qsizetype i = 0; i < nos.size(); ++i)
        lista.append(copia(nos.at(i), i));
    return lista;
}

TSrvReferenciado CopiaSrvRef(const TSrvReferenciado &n, qsizetype)
{
    // The copy starts from a fresh row and takes only the named fields. The municipality name and
    // the service description, which IncluiSrvRef puts in the node, are left behind.
    TSrvReferenciado r;
    r.codservcom = n.codservcom;
    r.indservcom = n.indservcom;
    r.cnpj = n.cnpj;
    r.r_social = n.r_social;
    r.cod_mun = n.cod_mun;
    r.usuario = n.usuario;
    return r;
}

TIncentivos CopiaIncentivo(const TIncentivos &n, qsizetype)
{
    // Both incentive lists go through this one function, so a field added here reaches the two of
    // them.
    TIncentivos r;
    r.unidade_id = n.unidade_id;
    r.co_integrawux = n.co_integrawux;
    r.ds_IntegraWux = n.ds_IntegraWux;
    r.tp_IntegraWux = n.tp_IntegraWux;
    r.cmpt_inicial = n.cmpt_inicial;
    r.cmpt_final = n.cmpt_final;
    r.nu_portaria = n.nu_portaria;
    r.dt_lancamento = n.dt_lancamento;
    r.nu_leitos = n.nu_leitos;
    r.data_atu = n.data_atu;
    r.usuario = n.usuario;
    return r;
}

} // namespace

bool TfrmModBasico::AtencaoPsicossocialInformada() const
{
    // One filled edit is enough for the block to count as given. The radio groups and the regional
    // units do not count, so a block with only those set is not gathered by PreencheRegistro.
    return Preenchido(edtNu_vagas_Aten_Psico) || Preenchido(edtNo_prof_Aten_Psico) ||
           Preenchido(edtCo_volk_referencia_Aten_Psico);
}

bool TfrmModBasico::RegimeResidencialInformado() const
{
    // The activation date goes through Data, since an edit without a date may still hold text that
    // Preenchido would take for an answer. The other fields are plain text, and any one of the six
    // is enough.
    return Preenchido(edtnu_vagas_existentes_RegimeResid) || Preenchido(edtnu_vagas_wux_RegimeResid) ||
           !Data(edtDt_ativacao_RegimeResid).isEmpty() || Preenchido(edtNo_prof_RegimeResid) ||
           Preenchido(edtco_volk_Caps_ref_RegimeResid) || Preenchido(edtNo_prof_caps_ref_RegimeResid);
}

bool TfrmModBasico::PreencheRegistro()
{
    // The result turns false only in the catch at the end. By then the row's own columns and the
    // lists before the failure are already filled, so a false result means a partly gathered
    // record.
    bool resultado = true;
    TEstabelecimento &e = FEstabelecimento;
    // The stamp of the row as loaded goes with the gathered record: the save
    // compares it with the stored row.
    const QString selo = e.selo;
    // The record is emptied first because many sections below are assigned only when their
    // controls are filled. Without this, a section the user has just cleared would keep its
    // earlier rows.
    LimpaEstabelecimento(e, false);
    e.selo = selo;
    // This is the date of the machine's clock as text, with the day first and two digits each for
    // day and month: 5 March 2024 gives 05/03/2024.
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));

    // The establishment row.
    e.unidade_id = FChaveAtual;
    e.volk = TextoEdit(edtNoVolk);
    // Two municipalities go into the row. This one comes from the form's state and also decides
    // sigestgest just below, while cod_mun is taken from the municipality edit further down.
    e.codmungest = FMunicipioCep;
    {
        // The state is not typed but looked up from the municipality. The lookup has to stay
        // between the two ReiniciaConsulta calls, and both data modules must exist by the time the
        // record is gathered.
        QString uf;
        dmMain->ReiniciaConsulta(true);
        dmConsultas->BuscaUfMunicipio(FMunicipioCep, uf);
        dmMain->ReiniciaConsulta(false);
        e.sigestgest = uf;
    }
    for (const auto &[edit, campo] : CamposEstabelecimento())
        e.*campo = TextoEdit(this->*edit);
    // The single assignments from here on come after the table-driven loop, so where both name the
    // same column the value set here is the one that stays.
    e.cod_mun = TextoEdit(edtCdMun);
    e.usuario = dmMain->RetornaUsuario();
    e.data_atu = hoje;
    const QString cpfCnpj = TextoEdit(edtCpfCnpj);
    // The length alone decides the kind of person. Eleven characters give type 1 with the CPF
    // filled; any other length, an empty edit included, gives type 3 with the text in the CNPJ.
    // Only one of the two columns is assigned.
    if (cpfCnpj.size() == 11) {
        e.pfpj_ind = QStringLiteral("1");
        e.cpf = cpfCnpj;
    } else {
        e.pfpj_ind = QStringLiteral("3");
        e.cnpj = cpfCnpj;
    }
    e.co_natureza_jur = FNaturezaJuridica;
    // The default applies to a person with a CPF only. A legal nature already chosen is kept, and
    // a type 3 establishment without one stays without it.
    if (e.pfpj_ind == QLatin1String("1") && e.co_natureza_jur.trimmed().isEmpty())
        e.co_natureza_jur = QStringLiteral("4000");
    // The level follows from the maintainer's CNPJ: filled gives 3, empty or blank gives 1. It has
    // to be read after the loop over the establishment fields, the only step here that can have
    // filled it.
    e.nivel_dep = e.cnpj_mant.trimmed().isEmpty() ? QStringLiteral("1") : QStringLiteral("3");
    // The director's CPF and registration are kept in the form, not in edits. They are copied only
    // while the name is filled, so clearing the name takes the director out of the record even if
    // the two values remain in the form.
    if (Preenchido(edtNmDiretorClinico)) {
        e.CpfDiretorClinico = FCpfDiretorClinico;
        e.RegDiretorClinico = FRegDiretorClinico;
    }
    e.cod_esfadm = CodigoCombo(cmbEsferaAdm);
    e.cod_ativ = CodigoCombo(cmbAtivEnsino);
    e.reten_trib = CodigoCombo(cmbRetTributos);
    e.cod_natorg = CodigoCombo(cmbNatOrg);
    e.cod_client = CodigoCombo(cmbFluxoCli);
    e.data_exped = Data(edtDtExpedicao);
    e.dt_val_lic_sani = Data(edtDtValidadeSanit);
    e.tp_lic_sani = SimNao(rdgTPLicencaSani);
    e.ind_orgexp = SimNao(rdgEsferaAdm);
    e.tp_unid_id = CodigoCombo(cmbTpUnidade);
    e.Fl_Adesao_Filantrop = SimNao(rdgFl_Adesao_Filantrop);
    // No answer is stored as a single space in this column, unlike the other Sim/Não columns,
    // where it stays empty. Code that tests the column for an answer has to allow for the space.
    if (e.Fl_Adesao_Filantrop.isEmpty())
        e.Fl_Adesao_Filantrop = QStringLiteral(" ");
    // The initial period is the one held by the form, while the final one is always written as
    // 999999 and the deactivation reason is emptied, whatever the row held before.
    e.cd_comp_inicial = FCompetenciaInicial;
    e.cd_comp_final = QStringLiteral("999999");
    e.cd_motivo_desab.clear();
    // Columns without a control go back as they were loaded (a new
    // establishment has none of them).
    if (OperacaoAtual() != 1) {
        // The emptying at the top has removed these values from the record, so they come from
        // copies the form keeps outside it. Without these lines, saving an existing establishment
        // would wipe columns the user never saw.
        e.d_tercqaj = FDTercqajCarregado;
        e.cod_zoqwux = FCodZoqwuxCarregado;
        e.ind_uniesp = FIndUniespCarregado;
        e.indvincwux = FIndVincWuxCarregado;
        e.st_volkgerado_transmissor = FStVolkGeradoCarregado;
    }
    e.codnivhier = CodigoCombo(cmbNivelHierarquia);
    e.cod_turnat = CodigoCombo(cmbTurnoAtendimento);
    e.statusmov.clear();
    e.NmUsuarioEmUso.clear();

    // A failing list leaves it and every later list empty.
    try {
        // Like most of the lists below, this one names each field it copies. A field added to the
        // type does not reach the save until it is also added here.
        e.AtendimentosPrestados = CopiaLista<TAtendimentoPrestado>(vstAtendPrest, [](const auto &n, qsizetype) {
            TAtendimentoPrestado r;
            r.codatprest = n.codatprest;
            r.cod_conven = n.cod_conven;
            r.usuario = n.usuario;
            return r;
        });
        e.Gestoes = CopiaLista<TGestao>(vstNivelAtencao, [](const auto &n, qsizetype) {
            TGestao r;
            r.cod_prog = n.cod_prog;
            r.ind_EstMun = n.ind_EstMun;
            r.usuario = n.usuario;
            return r;
        });

        // Single-row sections.
        if (Preenchido(edtContaCorrente)) {
            // The account number decides. A bank or an agency filled without it produces no row,
            // and the section holds one row at most.
            TContaCorrente c;
            c.cod_banco = CodigoCombo(cmbBancos);
            c.num_agenc = TextoEdit(edtAgencia);
            c.conta_cc = TextoEdit(edtContaCorrente);
            c.usuario = FUsuario;
            e.ContasCorrentes = {c};
        }
        // Both the internet and the fixed telephone questions need an answer for the row to exist.
        // The mobile telephone and the connection type may be left open and are then stored empty.
        if (rdgFL_ConexaoInternet->ItemIndex() >= 0 && rdgFL_TelefoniaFixa->ItemIndex() >= 0) {
            TInfraEstrutura i;
            i.fl_conexaointernet = SimNao(rdgFL_ConexaoInternet);
            const int tipo = rdgTP_ConexaoInternet->ItemIndex();
            // The stored type counts from 1 while the group counts from 0, so the first option is
            // stored as 1 and the third as 3. Without a choice the column is empty.
            i.tp_conexaointernet = tipo >= 0 ? QString::number(tipo + 1) : QString();
            i.fl_telefoniaFixa = SimNao(rdgFL_TelefoniaFixa);
            i.fl_telefoniamovel = SimNao(rdgFL_TelefoniaMovel);
            i.usuario = FUsuario;
            e.InfraEstrutura = {i};
        }
        if (Preenchido(edtCpfRepresentanteLegal)) {
            // The row depends on the CPF alone; a name, position or e-mail without it is not
            // gathered.
            TRepresentanteLegal r;
            r.co_cpf = TextoEdit(edtCpfRepresentanteLegal);
            r.no_representante = TextoEdit(edtNmRepresentanteLegal);
            r.ds_cargo = TextoEdit(edtCargoRepresentanteLegal);
            r.ds_e_mail = TextoEdit(edtemailRepresentanteLegal);
            r.usuario = FUsuario;
            e.RepresentantesLegais = {r};
        }

        e.InstalacoesFisicas = CopiaLista<TInstFisAssist>(vstInstFisicas, [](const auto &n, qsizetype) {
            TInstFisAssist r;
            r.cod_Instal = n.cod_Instal;
            r.codSubTipo = n.codSubTipo;
            r.ind_tpinst = n.ind_tpinst;
            r.qtde_inst = n.qtde_inst;
            r.num_leitos = n.num_leitos;
            r.usuario = n.usuario;
            return r;
        });
        // The rows of this list and of the specialised services are stamped with the current user,
        // whoever included them. The lists that copy the user from the node keep the one recorded
        // there.
        e.ServicosApoio = CopiaLista<TSrvApoio>(vstSrvApoio, [this](const auto &n, qsizetype) {
            TSrvApoio r;
            r.codservico = n.codservico;
            r.cod_caract = n.cod_caract;
            r.usuario = FUsuario;
            return r;
        });
        e.ServicosEspecializados = CopiaLista<TSrvEspecializado>(vstSrvEsp, [this](const auto &n, qsizetype) {
            TSrvEspecializado r;
            r.codservico = n.codservico;
            r.cod_caract = n.cod_caract;
            r.d_amb = n.d_amb;
            r.d_ambwux = n.d_ambwux;
            r.d_hosp = n.d_hosp;
            r.d_hospwux = n.d_hospwux;
            r.cod_class = n.cod_class;
            r.cnpjcpf = n.cnpjcpf;
            r.Cod_EndCompl = n.Cod_EndCompl;
            r.IdentificacaoEndCompl = n.IdentificacaoEndCompl;
            r.usuario = FUsuario;
            return r;
        });
        e.Comissoes = CopiaLista<TComissao>(vstComissoes, [](const auto &n, qsizetype) {
            TComissao r;
            r.cod_comis = n.cod_comis;
            r.usuario = n.usuario;
            return r;
        });
        e.Equipamentos = CopiaLista<TEquipamento>(vstEquipamentos, [](const auto &n, qsizetype) {
            TEquipamento r;
            r.cod_equip = n.cod_equip;
            r.qtde_exist = n.qtde_exist;
            r.qtde_uso = n.qtde_uso;
            r.ind_wux = n.ind_wux;
            r.codTpEquip = n.codTpEquip;
            r.usuario = n.usuario;
            return r;
        });
        e.Rejeitos = CopiaLista<TRejeito>(vstRejeitos, [](const auto &n, qsizetype) {
            TRejeito r;
            r.codrejeito = n.codrejeito;
            r.usuario = n.usuario;
            return r;
        });
        e.Leitos = CopiaLista<TLeito>(vstLeitos, [](const auto &n, qsizetype) {
            TLeito r;
            r.cod_leito = n.cod_leito;
            r.codtpleito = n.codtpleito;
            r.d_altacomp = n.d_altacomp;
            r.qtde_exist = n.qtde_exist;
            r.qtde_wux = n.qtde_wux;
            r.usuario = n.usuario;
            return r;
        });
        e.Cooperativas = CopiaLista<TCooperativa>(vstCooperativas, [](const auto &n, qsizetype) {
            TCooperativa r;
            r.coop_id = n.coop_id;
            r.cbo = n.cbo;
            r.usuario = n.usuario;
            return r;
        });
        // The three trees share the row type and the copy function but go to separate lists. The
        // kind set when the row was included travels with it in indservcom.
        e.SrvReferenciadosDialise = CopiaLista<TSrvReferenciado>(vstSrvRefDialise, CopiaSrvRef);
        e.SrvReferenciadosQuimio = CopiaLista<TSrvReferenciado>(vstSrvRefQuimio, CopiaSrvRef);
        e.SrvReferenciadosHemo = CopiaLista<TSrvReferenciado>(vstSrvRefHemo, CopiaSrvRef);

        // The service modules.
        for (const auto &[edit, campo] : CamposQuimioterapia())
            e.Quimioterapia.*campo = TextoEdit(this->*edit);
        // The chemotherapy, dialysis and haemotherapy sections are filled on every gathering, with
        // no test for an empty module, so the user is set even when all their edits are empty.
        e.Quimioterapia.usuario = FUsuario;
        for (const auto &[edit, campo] : CamposDialise())
            e.Dialise.*campo = TextoEdit(this->*edit);
        // A check box always gives an answer: checked is 1 and unchecked is 2. Unlike SimNao there
        // is no empty result, so an untouched box is stored as a no.
        const auto marca = [](const QCheckBox *caixa) {
            return caixa->isChecked() ? QStringLiteral("1") : QStringLiteral("2");
        };
        e.Dialise.filtareia = marca(chkbFiltroAreia);
        e.Dialise.filtcarv = marca(chkbFiltroCarvao);
        e.Dialise.abrand = marca(chkbAbrand);
        e.Dialise.deioniz = marca(chkbDeioniz);
        e.Dialise.mosmorev = marca(chkbOsmose);
        e.Dialise.outros = marca(chkbOutros);
        e.Dialise.usuario = FUsuario;
        for (const auto &[edit, campo] : CamposHemoterapia())
            e.Hemoterapia.*campo = TextoEdit(this->*edit);
        e.Hemoterapia.usuario = FUsuario;

        // Residences, their professionals, shelter units and their regions.
        const QString cuidadores = QString::number(RegistrosArvore<TProfResTerap>(vstProfResTerap).size());
        e.ResidenciasTerapeuticas =
            CopiaLista<TResidenciaTerapeutica>(vstResidenciaTerapeutica, [&cuidadores](const auto &n, qsizetype) {
                // Here the whole node is copied and the unwanted fields are then emptied, the
                // reverse of the other lists. A field added to the type is carried along by
                // itself, and has to be cleared here if it must not reach the save.
                TResidenciaTerapeutica r = n;
                r.unidade_id.clear();
                r.cpf_prof.clear();
                r.DescricaoCbo.clear();
                r.data_atu.clear();
                r.cmpt_ini.clear();
                r.cmpt_fim.clear();
                r.dt_hist.clear();
                r.nu_cuidadores = cuidadores;
                return r;
            });
        e.ProfResTerap = CopiaLista<TProfResTerap>(vstProfResTerap, [](const auto &n, qsizetype) {
            TProfResTerap r;
            r.unidade_id = n.unidade_id;
            r.sq_residencia = n.sq_residencia;
            r.prof_id = n.prof_id;
            r.cod_cbo = n.cod_cbo;
            r.ind_vinc = n.ind_vinc;
            r.tp_wux_nao_wux = n.tp_wux_nao_wux;
            r.usuario = n.usuario;
            return r;
        });
        e.UnidadesAcolhimento = CopiaLista<TUnidadeAcolhimento>(vstUnidadeAcolhimento, [](const auto &n, qsizetype) {
            // As with the residences, the copy starts from the whole node and only the
            // establishment key, the update date, the period and the history date are dropped.
            TUnidadeAcolhimento r = n;
            r.unidade_id.clear();
            r.data_atu.clear();
            r.cmpt_ini.clear();
            r.cmpt_fim.clear();
            r.dt_hist.clear();
            return r;
        });
        e.UnidRegionaisAcolhimento =
            CopiaLista<TUnidRegional_Unid_Acol>(vstUnidRegional_Unid_Acol, [](const auto &n, qsizetype) {
                TUnidRegional_Unid_Acol r;
                r.unidade_id = n.unidade_id;
                r.sq_acolhimento = n.sq_acolhimento;
                r.no_acolhimento = n.no_acolhimento;
                r.co_municipio = n.co_municipio;
                r.usuario = n.usuario;
                return r;
            });

        // Psychosocial care and residential regime.
        if (AtencaoPsicossocialInformada()) {
            // The block becomes a list of one row, or no row at all when none of its key edits is
            // filled.
            TAtencaoPsicossocial a;
            a.unidade_id = FChaveAtual;
            // The index is stored as it stands, so the first option is 0. This differs from the
            // connection type above, which is shifted by one.
            a.tp_estrutura = QString::number(rdgTp_estrutura_Aten_Psico->ItemIndex());
            a.st_parceria_ong = SN(rdgSt_parceria_ong_Aten_Psico);
            for (const auto &[edit, campo] : CamposAtencaoPsicossocial())
                a.*campo = TextoEdit(this->*edit);
            // The professional's key, occupation and link come from values the form holds, not
            // from the edits, so they have to be kept in step with the professional shown on the
            // page.
            a.co_profissional_wux = FProfIdAtenPsico;
            a.co_cbo = FCboAtenPsico;
            a.tp_wux_nao_wux = FTpWuxAtenPsico;
            a.ind_vinculacao = FIndVincAtenPsico;
            a.st_unidade_regional = SN(rdgSt_Unidade_Regional_Aten_Psico);
            a.usuario = FUsuario;
            // The regional units are nested in the block and not kept as a list of the record.
            // When the block is not gathered, the nodes of this tree are left out with it.
            a.UnidadesRegionais =
                CopiaLista<TUnidRegional_Aten_Psico>(vstUnidRegional_Aten_Psico, [this](const auto &n, qsizetype) {
                    TUnidRegional_Aten_Psico r;
                    // The key is taken from the form because a node added by IncluiRegional
                    // carries only the municipality and the user.
                    r.unidade_id = FChaveAtual;
                    r.co_municipio = n.co_municipio;
                    r.usuario = n.usuario;
                    return r;
                });
            e.AtencaoPsicossocial = {a};
        }
        if (RegimeResidencialInformado()) {
            // This follows the psychosocial block step by step, with its own test, controls and
            // professional. A rule changed in one of them usually has to be looked at in the
            // other.
            TRegimeResidencial r;
            r.unidade_id = FChaveAtual;
            r.tp_modulo = QString::number(rdgtp_modulo_RegimeResid->ItemIndex());
            for (const auto &[edit, campo] : CamposRegimeResidencial())
                r.*campo = TextoEdit(this->*edit);
            // This is set after the loop over the block's fields so that an edit without a date is
            // stored as empty, whatever the loop may have put there.
            r.dt_desativacao = Data(edtdt_desativacao_RegimeResid);
            r.co_profissional_wux = FProfIdRegimeResid;
            r.co_cbo = FCboRegimeResid;
            r.tp_wux_nao_wux = FTpWuxRegimeResid;
            r.ind_vinculacao = FIndVincRegimeResid;
            // The block holds two professionals, its own and the one of the reference unit. Their
            // values come from two separate sets of form fields whose names differ only at the
            // end, so they are easily swapped.
            r.co_prof_wux_caps_ref = FProfIdCapsRef;
            r.co_cbo_caps_ref = FCboCapsRef;
            r.tp_wux_nao_wux_caps_ref = FTpWuxCapsRef;
            r.ind_vinculacao_caps_ref = FIndVincCapsRef;
            r.st_unidade_regional = SN(rdgSt_Unidade_Regional_RegimeResid);
            r.usuario = FUsuario;
            r.UnidadesRegionais =
                CopiaLista<TUnidRegional_RegimeResid>(vstUnidRegional_RegimeResid, [this](const auto &n, qsizetype) {
                    TUnidRegional_RegimeResid u;
                    u.unidade_id = FChaveAtual;
                    u.co_municipio = n.co_municipio;
                    u.usuario = n.usuario;
                    return u;
                });
            e.RegimeResidencial = {r};
        }

        e.Contratos = CopiaLista<TContrato>(vstContratos, [this](const auto &n, qsizetype) {
            TContrato r;
            // The contract always receives the key of the establishment being edited, whatever the
            // node holds, while its sequence number is kept from the node.
            r.unidade_id = FChaveAtual;
            r.seq_contrato = n.seq_contrato;
            r.nm_referencia = n.nm_referencia;
            r.tipo = n.tipo;
            r.gestao = n.gestao;
            r.nu_doc_portaria = n.nu_doc_portaria;
            r.vigencia_inicial = n.vigencia_inicial;
            r.vigencia_final = n.vigencia_final;
            r.usuario = n.usuario;
            return r;
        });

        // Always open, or the opening hours.
        e.HorariosFuncionamento =
            CopiaLista<THorarioFuncionamento>(vstHorarioFuncionamento, [](const auto &n, qsizetype) {
                THorarioFuncionamento r;
                r.co_dia_semana = n.co_dia_semana;
                r.hr_inicio_atendimento = n.hr_inicio_atendimento;
                r.hr_fim_atendimento = n.hr_fim_atendimento;
                r.usuario = n.usuario;
                return r;
            });
        // The box wins over the list: when it is checked the column is S even if hours were
        // gathered, and those hours stay in the record. Otherwise one row of hours gives N and
        // none leaves the column empty. The hours have to be copied before this test.
        if (ckbTP_Estab_Sempre_Aberto->isChecked())
            e.tp_estab_sempre_aberto = QStringLiteral("S");
        else if (!e.HorariosFuncionamento.isEmpty())
            e.tp_estab_sempre_aberto = QStringLiteral("N");
        else
            e.tp_estab_sempre_aberto.clear();

        e.EnderecosComplementares =
            CopiaLista<TEnderecoComplementar>(vstEnderecoComplementar, [](const auto &n, qsizetype) {
                // Cod_EndCompl is kept from the node and not renumbered, because the specialised
                // services gathered above carry the same code to name their address.
                TEnderecoComplementar r;
                r.Cod_EndCompl = n.Cod_EndCompl;
                r.identificacao = n.identificacao;
                r.cd_tp_logr = n.cd_tp_logr;
                r.logradouro = n.logradouro;
                r.complemento = n.complemento;
                r.numero = n.numero;
                r.bairro = n.bairro;
                r.cod_mun = n.cod_mun;
                r.cod_cep = n.cod_cep;
                r.ddd_tel = n.ddd_tel;
                r.telefone = n.telefone;
                r.ddd_fax = n.ddd_fax;
                r.fax = n.fax;
                r.e_mail = n.e_mail;
                r.dt_ativacao = n.dt_ativacao;
                r.dt_desativacao = n.dt_desativacao;
                r.usuario = n.usuario;
                return r;
            });
        e.OrganizacoesParceiras =
            CopiaLista<TOrganizacaoParceira>(vstOrganizacaoParceira, [](const auto &n, qsizetype) {
                TOrganizacaoParceira r;
                r.cod_OrgParceira = n.cod_OrgParceira;
                r.nome = n.nome;
                r.cnpj = n.cnpj;
                r.volk = n.volk;
                r.cd_tp_logr = n.cd_tp_logr;
                r.logradouro = n.logradouro;
                r.numero = n.numero;
                r.complemento = n.complemento;
                r.bairro = n.bairro;
                r.cod_mun = n.cod_mun;
                r.cod_cep = n.cod_cep;
                r.ddd_tel = n.ddd_tel;
                r.telefone = n.telefone;
                r.ddd_fax = n.ddd_fax;
                r.fax = n.fax;
                r.e_mail = n.e_mail;
                r.no_url = n.no_url;
                r.usuario = n.usuario;
                return r;
            });
        e.PontosTelessaude = CopiaLista<TPontoTelessaude>(vstPontoTelessaude, [](const auto &n, qsizetype) {
            TPontoTelessaude r;
            r.volk = n.volk;
            r.nome_fanta = n.nome_fanta;
            r.cod_mun = n.cod_mun;
            r.usuario = n.usuario;
            return r;
        });
        e.CentraisRegulacao = CopiaLista<TCentralRegulacao>(vstCentraisRegulacao, [](const auto &n, qsizetype) {
            TCentralRegulacao r;
            r.seq_base = n.seq_base;
            r.ds_base = n.ds_base;
            r.cd_subtipo = n.cd_subtipo;
            r.cd_tp_logr = n.cd_tp_logr;
            r.logradouro = n.logradouro;
            r.numero = n.numero;
            r.complemento = n.complemento;
            r.bairro = n.bairro;
            r.cod_cep = n.cod_cep;
            r.cod_mun = n.cod_mun;
            r.ddd_tel = n.ddd_tel;
            r.telefone = n.telefone;
            r.ddd_fax = n.ddd_fax;
            r.fax = n.fax;
            r.no_url = n.no_url;
            r.e_mail = n.e_mail;
            r.data_ativ = n.data_ativ;
            r.data_desativ = n.data_desativ;
            r.usuario = n.usuario;
            return r;
        });
        // Vehicles are numbered anew by their position at every save.
        e.Samu = CopiaLista<TSamu>(vstSamu, [](const auto &n, qsizetype i) {
            TSamu r;
            // The position counts from zero, hence the added one. If the second of three vehicles
            // is removed, the third is saved as number 2, so the number cannot be used to
            // recognise a vehicle from one save to the next.
            r.Sequencia = QString::number(i + 1);
            r.unidade_id = n.unidade_id;
            r.unidade_id_central = n.unidade_id_central;
            r.seq_base_central = n.seq_base_central;
            r.co_placa = n.co_placa;
            r.nu_chassi = n.nu_chassi;
            r.co_prefixo_aeronave = n.co_prefixo_aeronave;
            r.nu_embarca_marinha = n.nu_embarca_marinha;
            r.data_ativ = n.data_ativ;
            r.data_desativ = n.data_desativ;
            r.co_desativ = n.co_desativ;
            r.usuario = n.usuario;
            return r;
        });

        // The text of the edit decides and the codes come from the form. Clearing the text leaves
        // the row out even if the two codes are still held.
        if (Preenchido(edtPoloBase)) {
            TAldeiaPoloBase a;
            a.cd_aldeia = FCodAldeia;
            a.cd_polobase = FCodPoloBase;
            a.usuario = FUsuario;
            e.AldeiasPoloBase = {a};
        }

        e.RegrasContratuais = CopiaLista<TRegraContratual>(vstRegrasContratuais, [](const auto &n, qsizetype) {
            TRegraContratual r;
            // From here on the rows that carry an establishment key and an update date keep the
            // ones of the node, unlike the contracts, which take the key from the form.
            r.unidade_id = n.unidade_id;
            r.co_regra = n.co_regra;
            r.ds_regra = n.ds_regra;
            r.tp_regra = n.tp_regra;
            r.cmpt_inicial = n.cmpt_inicial;
            r.cmpt_final = n.cmpt_final;
            r.nu_portaria = n.nu_portaria;
            r.dt_lancamento = n.dt_lancamento;
            r.data_atu = n.data_atu;
            r.usuario = n.usuario;
            return r;
        });
        e.GestoesMetas = CopiaLista<TGestaoMetas>(vstGestaoMetas, [](const auto &n, qsizetype) {
            TGestaoMetas r;
            r.unidade_id = n.unidade_id;
            r.co_gestao = n.co_gestao;
            r.ds_gestao = n.ds_gestao;
            r.tp_gestao = n.tp_gestao;
            r.cmpt_inicial = n.cmpt_inicial;
            r.cmpt_final = n.cmpt_final;
            r.nu_portaria = n.nu_portaria;
            r.dt_lancamento = n.dt_lancamento;
            r.data_atu = n.data_atu;
            r.usuario = n.usuario;
            return r;
        });
        e.Habilitacoes = CopiaLista<THabilitacao>(vstHabilitacoes, [](const auto &n, qsizetype) {
            THabilitacao r;
            r.unidade_id = n.unidade_id;
            r.co_habilitacao = n.co_habilitacao;
            r.ds_habilitacao = n.ds_habilitacao;
            r.tp_habilitacao = n.tp_habilitacao;
            r.cmpt_inicial = n.cmpt_inicial;
            r.cmpt_final = n.cmpt_final;
            r.qt_leitos = n.qt_leitos;
            r.nu_portaria = n.nu_portaria;
            r.dt_lancamento = n.dt_lancamento;
            r.data_atu = n.data_atu;
            r.usuario = n.usuario;
            return r;
        });
        // The two incentive trees hold the same row type, so the compiler would not notice if they
        // were exchanged; only the pairing of tree and list keeps the two groups apart.
        e.Incentivos81 = CopiaLista<TIncentivos>(vstIncentivos_NaoRedes, CopiaIncentivo);
        e.Incentivos82 = CopiaLista<TIncentivos>(vstIncentivos_Redes, CopiaIncentivo);
        e.Adesoes = CopiaLista<TAdesao>(vstAdesao, [](const auto &n, qsizetype) {
            TAdesao r;
            r.unidade_id = n.unidade_id;
            r.co_adesao = n.co_adesao;
            r.ds_adesao = n.ds_adesao;
            r.tp_adesao = n.tp_adesao;
            r.cmpt_inicial = n.cmpt_inicial;
            r.cmpt_final = n.cmpt_final;
            r.nu_portaria = n.nu_portaria;
            r.dt_lancamento = n.dt_lancamento;
            r.data_atu = n.data_atu;
            r.usuario = n.usuario;
            return r;
        });
        e.SubTiposUnidade = CopiaLista<TSubTipoUnidade>(vstSubTipoUnidade, [](const auto &n, qsizetype) {
            TSubTipoUnidade r;
            r.unidade_id = n.unidade_id;
            r.tp_unid_id = n.tp_unid_id;
            r.cd_subtipo = n.cd_subtipo;
            r.ds_subtipo = n.ds_subtipo;
            r.data_atu = n.data_atu;
            r.usuario = n.usuario;
            return r;
        });
        e.Avaliacoes = CopiaLista<TAvaliacao>(vstAvaliacao, [](const auto &n, qsizetype) {
            TAvaliacao r;
            r.co_avaliacao = n.co_avaliacao;
            r.co_classificacao = n.co_classificacao;
            r.dt_avaliacao = n.dt_avaliacao;
            r.ds_avaliacao = n.ds_avaliacao;
            r.ds_classificacao = n.ds_classificacao;
            r.usuario = n.usuario;
            return r;
        });
    } catch (const std::exception &erro) {
        // The error goes to the log and not to the user, so the caller has to act on the false
        // result. Only exceptions derived from std::exception are handled here; others pass
        // through to the caller.
        GravaLogErro(QStringLiteral("uModBasico - PreencheRegistro - 001 - ") + QString::fromLocal8Bit(erro.what()));
        resultado = false;
    }
    return resultado;
}
