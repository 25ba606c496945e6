// Which edit of the establishment editor shows which text field of the
// record: one table per section, read by the load (field into edit) and by
// the gathering before a save (edit into field), so that both go through
// the same pairs.
#pragma once

#include "uModBasico.h"

#include <QLineEdit>

#include <utility>
#include <vector>

// Builds, for each section of the record, a fixed list of pairs that join one edit of the form to
// one text field of a record type. Both halves are member pointers, so a pair names no object: the
// caller applies the first to the form and the second to a record, as in
// (this->*edit)->setText(e.*campo). Each function keeps its list in a local static, built on the
// first call and handed out by reference afterwards. Adding a pair is therefore enough for every
// loop over that list to pick it up, with no other line to change there.
template <class R>
using TCampoEdit = std::pair<QLineEdit *TfrmModBasico::*, QString R::*>;

// Needs a type alias R in the function that uses it, naming the record of that table. ME(edtFax,
// fax) becomes the pair of &TfrmModBasico::edtFax and &R::fax. An edit that is not a QLineEdit
// pointer, or a field that is not a QString, fails to compile; two fields swapped by mistake do
// not, since both have the same type.
#define ME(edit, campo) {&TfrmModBasico::edit, &R::campo}

// lprax004 columns shown in a plain edit (the registry number, the
// municipality, the CPF/CNPJ and the dates have rules of their own).
inline const std::vector<TCampoEdit<TEstabelecimento>> &CamposEstabelecimento()
{
    using R = TEstabelecimento;
    // The edit's name is no sure guide to its field: edtModAssist shows dist_admin and edtAlvara
    // shows num_alvara. The load gives edtCnpjMant its mask before it walks this table, so the
    // mask is already in place when the text arrives.
    static const std::vector<TCampoEdit<R>> campos = {
        ME(edtCnpjMant, cnpj_mant),     ME(edtRazaoSocial, r_social),   ME(edtNomeFantasia, nome_fanta),
        ME(edtLogradouro, logradouro),  ME(edtNoLogradouro, numero),    ME(edtComplemento, complement),
        ME(edtBairro, bairro),          ME(edtCep, cod_cep),            ME(edtRSaude, reg_saude),
        ME(edtMicrorreg, micro_reg),    ME(edtDSanit, dist_sanit),      ME(edtModAssist, dist_admin),
        ME(edtTelefone, telefone),      ME(edtFax, fax),                ME(edtEmail, e_mail),
        ME(edtNo_URL, no_url),          ME(edtAlvara, num_alvara)};
    return campos;
}

// The chemotherapy and radiotherapy service (lprax013).
inline const std::vector<TCampoEdit<TQuimioterapia>> &CamposQuimioterapia()
{
    using R = TQuimioterapia;
    // Counts travel as text exactly as stored, with no conversion or range check on the way. The
    // load walks this table on a single Quimioterapia record rather than a list, so it runs for
    // each establishment shown, and an empty field blanks its edit.
    static const std::vector<TCampoEdit<R>> campos = {
        ME(edtSalasSimu, nsalarsimu),           ME(edtSalasPlan, nsalarplan),
        ME(edtSalasArmaz, nslararmfo),          ME(edtSalasConfec, nslarconfm),
        ME(edtSalasMolde, nslarmolde),          ME(edtSalasBloco, nslarbolcp),
        ME(edtSalasRArmaz, nslaqarmaz),         ME(edtSalasRPrep, nslaqprepa),
        ME(edtSalasRLDurac, nslaqldura),        ME(edtSalasRCDurac, nslaqcdura),
        ME(edtSalasRCapela, nslacpflul),        ME(edtQtEqSimu, qeqrsimula),
        ME(edtQtEqAcLin6, qeqracell6),          ME(edtQtEqAcLin6sem, qeqr_6seme),
        ME(edtQtEqAcLin6com, qeqr_6come),       ME(edtQtEqOrto10_50, qrortv1050),
        ME(edtQtEqOrto50_150, qrorv50150),      ME(edtQtEqOrto150_500, qrov150500),
        ME(edtQtEqCobalto, qrunidcoba),         ME(edtQtEqBraqBaixa, qeqrbrbaix),
        ME(edtQtEqBraqMedia, qeqrbrmedi),       ME(edtQtEqBraqAlta, qeqrbralta),
        ME(edtQtEqMonArea, qeqrmonita),         ME(edtQtEqMonInd, qeqrmoniti),
        ME(edtQtEqSistPlan, qeqrsispln),        ME(edtQtEqDosimetro, qeqrdoscli),
        ME(edtQtEqFontesSel, qeqrfonsel),       ME(edtNmMedicoRespAdm, nm_medradm),
        ME(edtNmMedicoRespOncoPed, nm_mroncpd), ME(edtNmMedicoRespCirOnco, nm_mrciron),
        ME(edtNmMedicoRespOncoCli, nm_mronc),   ME(edtNmMedicoRadio, nm_mr_rad),
        ME(edtNmFisico, nm_mrfis),              ME(edtCpfRespAdm, cpfmedradm),
        ME(edtCpfRespOncoPed, cpfmroncpd),      ME(edtCpfRespCirOnco, cpfmrciron),
        ME(edtCpfRespOncoCli, cpfmronc),        ME(edtCpfRadio, cpfmr_rad),
        ME(edtCpfFisico, cpfmr_fis)};
    return campos;
}

// The dialysis service (lprax012); the water-treatment marks are boxes.
inline const std::vector<TCampoEdit<TDialise>> &CamposDialise()
{
    using R = TDialise;
    // Two pairs of names differ only by a trailing underscore: edtSalasHBsAg goes with nsalahbag
    // and edtSalasHBsAg_ with nsalahbag_, and the same holds for edtSlReusoHBsAg. Keep the
    // underscore on both sides or on neither, because a crossed pair still compiles. The
    // nephrologist's edits go with neuro_resp and cpf_neuro.
    static const std::vector<TCampoEdit<R>> campos = {
        ME(edtSalasHBsAg, nsalahbag),     ME(edtSalasHBsAg_, nsalahbag_),   ME(edtSalasDPI, nsala_dpi),
        ME(edtSalasDPAC, nsala_dpac),     ME(edtSlReusoHBsAg, nsalareag),   ME(edtSlReusoHBsAg_, nsalareag_),
        ME(edtSlReusoHCV, nsalarehcv),    ME(edtMaquinasProp, nmaqh_prop),  ME(edtMaquinasOutr, nmaqh_outr),
        ME(edtNmNefroResp, neuro_resp),   ME(edtCpfNefroResp, cpf_neuro),   ME(edtNmDirResp, diret_resp),
        ME(edtCpfDirResp, cpf_direto)};
    return campos;
}

// The haemotherapy service (lprax027).
inline const std::vector<TCampoEdit<THemoterapia>> &CamposHemoterapia()
{
    using R = THemoterapia;
    // Several fields are told apart by a few letters, such as qerfguasng (blood), qerfgareag
    // (reagents) and qerfgamsts (samples), so check both halves when a pair is moved. Each
    // responsible professional takes two pairs, a name and a CPF, which should stay together.
    static const std::vector<TCampoEdit<R>> campos = {
        ME(edtSalasRecCad, nsrecepcad),           ME(edtSalasTriagHemo, nstriaghmt),
        ME(edtSalasTriagCli, nstriagcln),         ME(edtSalasColeta, nscoleta),
        ME(edtSalasAfe, nsaferese),               ME(edtSalasProc, nsproces),
        ME(edtSalasPreEst, nsprestoq),            ME(edtSalasEst, nsestoque),
        ME(edtSalasDist, nsdistrib),              ME(edtSalasSorol, nsorologia),
        ME(edtSalasImunoHemato, nsimunohem),      ME(edtSalasPreTransf, nspretranf),
        ME(edtSalasHemost, nshemosta),            ME(edtSalasContrQ, nscontrolq),
        ME(edtSalasBioMol, nsbiomolec),           ME(edtSalasImunofenot, nsimunofen),
        ME(edtSalasTransf, nstransfus),           ME(edtSalasSegDoador, nssgdoador),
        ME(edtCadRecl, qecadrecli),               ME(edtCadRefr, qecentrefr),
        ME(edtRefrGuardaSangue, qerfguasng),      ME(edtCongRapido, qecongrapd),
        ME(edtExtrAutoPlasma, qeextaplsm),        ME(edtFreezer18, qefreeze18),
        ME(edtFreezer30, qefreeze30),             ME(edtAgitPlaq, qeagitplqt),
        ME(edtSeladoras, qeseladora),             ME(edtIrradHemo, qeirradhem),
        ME(edtAglutinosc, qeagltnosc),            ME(edtMaqAfer, qemaqafres),
        ME(edtRefrGuardaReag, qerfgareag),        ME(edtRefrGuardaAmostrSangue, qerfgamsts),
        ME(edtCapelaFluxo, qecapfllam),           ME(edtNmHemoterapResp, nomrhemot),
        ME(edtCpfHemoterapResp, cpfmrhemot),      ME(edtNmHematoResp, nomrhemat),
        ME(edtCpfHematoResp, cpfmrhemat),         ME(edtNmRespTecSorol, noretecso),
        ME(edtCpfRespTecSorol, cpfmrtecso),       ME(edtNmMedCapResp, nomrcapac),
        ME(edtCpfMedCapResp, cpfmrcapac)};
    return campos;
}

// Psychosocial care (lprax084): the texts of its page.
inline const std::vector<TCampoEdit<TAtencaoPsicossocial>> &CamposAtencaoPsicossocial()
{
    using R = TAtencaoPsicossocial;
    // The CBO edit shows DescricaoCbo, the description; the code itself, co_cbo, has no edit and
    // is kept by the load in FCboAtenPsico. The professional's identifier and the kind of link are
    // kept in the form in the same way, so this table alone does not carry the whole professional.
    static const std::vector<TCampoEdit<R>> campos = {
        ME(edtNu_CNPJ_Ong_Aten_Psico, nu_cnpj_ong),          ME(edtNome_Ong_Aten_Psico, NomeOng),
        ME(edtNu_vagas_Aten_Psico, nu_vagas_acol_notur),     ME(edtNo_prof_Aten_Psico, nome_prof),
        ME(edtCPF_prof_Aten_Psico, cpf_prof),                ME(edtCNS_prof_Aten_Psico, cod_cns),
        ME(edtNo_email_prof_Aten_Psico, no_email),           ME(edtTelefone_prof_Aten_Psico, telefone),
        ME(edtCHS_prof_Aten_Psico, CargaHorariaTotal),       ME(edtCBO_prof_Aten_Psico, DescricaoCbo),
        ME(edtCo_volk_referencia_Aten_Psico, co_volk_referencia),
        ME(edtNo_fanta_referencia_Aten_Psico, NomeVolkReferencia)};
    return campos;
}

// The residential regime (lprax086): the texts of its page but the
// deactivation date, which may be an empty date.
inline const std::vector<TCampoEdit<TRegimeResidencial>> &CamposRegimeResidencial()
{
    using R = TRegimeResidencial;
    // Two professionals share this page: the fields without a suffix belong to the regime's own,
    // those ending in CapsReferencia to the one of the reference CAPS. As in the psychosocial
    // table, the CBO edits show descriptions while the codes stay in form members. Each co_volk
    // field is followed by the name of the unit it points to.
    static const std::vector<TCampoEdit<R>> campos = {
        ME(edtnu_vagas_existentes_RegimeResid, nu_vagas_existentes),
        ME(edtnu_vagas_wux_RegimeResid, nu_vagas_wux),
        ME(edtDt_ativacao_RegimeResid, dt_ativacao),
        ME(edtNo_prof_RegimeResid, nome_prof),
        ME(edtCPF_prof_RegimeResid, cpf_prof),
        ME(edtCNS_prof_RegimeResid, cod_cns),
        ME(edtNo_email_prof_RegimeResid, no_email),
        ME(edtTelefone_prof_RegimeResid, telefone),
        ME(edtCHS_prof_RegimeResid, CargaHorariaTotal),
        ME(edtCBO_prof_RegimeResid, DescricaoCbo),
        ME(edtco_volk_Caps_ref_RegimeResid, co_volk_caps_ref),
        ME(edtNo_fanta_caps_ref_RegimeResid, NomeCapsReferencia),
        ME(edtNo_prof_caps_ref_RegimeResid, NomeProfCapsReferencia),
        ME(edtCPF_prof_caps_ref_RegimeResid, CpfProfCapsReferencia),
        ME(edtCNS_prof_caps_ref_RegimeResid, CnsProfCapsReferencia),
        ME(edtNo_email_prof_caps_ref_RegimeResid, EmailCapsReferencia),
        ME(edtTelefone_prof_caps_ref_RegimeResid, TelefoneCapsReferencia),
        ME(edtCHS_prof_caps_ref_RegimeResid, CargaHorariaCapsReferencia),
        ME(edtCBO_prof_caps_ref_RegimeResid, DescricaoCboCapsReferencia),
        ME(edtco_volk_unid_basica_ref_RegimeResid, co_volk_unid_basica_ref),
        ME(edtNo_fanta_unid_basica_ref_RegimeResid, NomeUnidBasicaReferencia),
        ME(edtco_volk_hosp_geral_ref_RegimeResid, co_volk_hosp_geral_ref),
        ME(edtno_fanta_hosp_geral_ref_RegimeResid, NomeHospGeralReferencia)};
    return campos;
}

#undef ME
