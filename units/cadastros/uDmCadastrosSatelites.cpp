// The writers of the establishment's satellite tables: one row from one
// element of a list of TEstabelecimento (or from one of its three service
// modules), each a table of columns with their marks and one tag, run by the
// shared body of the module. They run inside the save's transaction.
#include "uDmCadastros.h"

#include "uDmCadastrosEscrita.h"

namespace {

using M = Marca;

// Two writers share "uDmCadastros 0027 " and two "uDmCadastros 0034 ";
// "uDmCadastros 6290", "uDmCadastros 58420" and "uDmCadastros 58430" have no
// trailing blank, so the message follows the number directly.

#define C(T, col, marca, campo) CampoEscrita<T>{col, marca, &T::campo}
// Declares a column with no member behind it, so the mark alone has to supply the value: Um, Zero
// or Hoje in the tables below. The pointer stays null, so code that walks a table must test it
// before applying it to an object.
#define K(T, col, marca) CampoEscrita<T>{col, marca, nullptr}

using AP = TAtendimentoPrestado;
// Each entry pairs a column name in quotes with a member of the struct. The compiler checks the
// member but not the quoted name, so a misspelt column still builds. The two spellings may differ
// in case, as codAtPrest and codatprest do.
const TabelaEscrita<AP> kLprax006{"lprax006", "uDmCadastros 0013 ", {
    C(AP, "unidade_id", M::Texto, unidade_id), C(AP, "codAtPrest", M::Texto, codatprest),
    C(AP, "cod_conven", M::Texto, cod_conven), K(AP, "status", M::Um), K(AP, "statusMov", M::Um),
    C(AP, "usuario", M::Texto, usuario), K(AP, "data_atu", M::Hoje)}};

using GE = TGestao;
// The unit key and the user are read from the element itself, here and in the other tables, so
// whoever fills the list must set unidade_id and usuario on each element before it is written.
const TabelaEscrita<GE> kLprax007{"lprax007", "uDmCadastros 0014 ", {
    C(GE, "unidade_id", M::Texto, unidade_id), C(GE, "cod_Prog", M::Texto, cod_prog),
    C(GE, "ind_EstMun", M::Texto, ind_EstMun), K(GE, "status", M::Um), K(GE, "statusMov", M::Um),
    C(GE, "usuario", M::Texto, usuario), K(GE, "data_atu", M::Hoje)}};

using CC = TContaCorrente;
// This table has no status or statusMov column, so the row carries only the date and the user
// beside its data. Check the column list before copying the K entries from a neighbouring table.
const TabelaEscrita<CC> kLprax058{"lprax058", "uDmCadastros 2216 ", {
    C(CC, "unidade_id", M::Texto, unidade_id), C(CC, "cod_banco", M::Texto, cod_banco),
    C(CC, "num_agenc", M::Texto, num_agenc), C(CC, "conta_cc", M::Texto, conta_cc),
    K(CC, "data_atu", M::Hoje), C(CC, "usuario", M::Texto, usuario)}};

using IE = TInfraEstrutura;
// Member names are case-sensitive, so fl_telefoniaFixa must keep its capital in the last argument
// although the column beside it is all lower case.
const TabelaEscrita<IE> kLprax069{"lprax069", "uDmCadastros - GravaInfoInfraEstrutura - 001 - ", {
    C(IE, "unidade_id", M::Texto, unidade_id), C(IE, "fl_conexaointernet", M::Texto, fl_conexaointernet),
    C(IE, "tp_conexaointernet", M::Texto, tp_conexaointernet),
    C(IE, "fl_telefoniafixa", M::Texto, fl_telefoniaFixa), C(IE, "fl_telefoniamovel", M::Texto, fl_telefoniamovel),
    K(IE, "data_atu", M::Hoje), C(IE, "usuario", M::Texto, usuario)}};

using RL = TRepresentanteLegal;
const TabelaEscrita<RL> kLprax073{"lprax073", "uDmCadastros 2585 ", {
    C(RL, "unidade_id", M::Texto, unidade_id), C(RL, "co_cpf", M::Texto, co_cpf),
    C(RL, "no_representante", M::Texto, no_representante), C(RL, "ds_cargo", M::Texto, ds_cargo),
    C(RL, "ds_e_mail", M::Texto, ds_e_mail), K(RL, "data_atu", M::Hoje), C(RL, "usuario", M::Texto, usuario)}};

using IF = TInstFisAssist;
// The two quantities are marked Inteiro, but their members have the same type as the text ones,
// because an entry holds a single kind of member pointer. The mark is therefore the only thing
// that tells a number from a text.
const TabelaEscrita<IF> kLprax015{"lprax015", "uDmCadastros 0021 ", {
    C(IF, "unidade_id", M::Texto, unidade_id), C(IF, "cod_instal", M::Texto, cod_Instal),
    C(IF, "qtde_inst", M::Inteiro, qtde_inst), C(IF, "num_leitos", M::Inteiro, num_leitos),
    K(IF, "status", M::Um), K(IF, "statusmov", M::Um), K(IF, "data_atu", M::Hoje),
    C(IF, "usuario", M::Texto, usuario)}};

using SA = TSrvApoio;
const TabelaEscrita<SA> kLprax009{"lprax009", "uDmCadastros 0018 ", {
    C(SA, "unidade_id", M::Texto, unidade_id), C(SA, "codservico", M::Texto, codservico),
    C(SA, "cod_caract", M::Texto, cod_caract), K(SA, "status", M::Um), K(SA, "statusmov", M::Um),
    K(SA, "data_atu", M::Hoje), C(SA, "usuario", M::Texto, usuario)}};

using SE = TSrvEspecializado;
// The only table here whose data_atu comes from the element, through DataLida, instead of from
// Hoje. The caller must therefore fill data_atu as well as the data, and replacing the entry with
// a K one would drop the date that was read. The EndCompl mark is also used only here, for the
// complementary address code.
const TabelaEscrita<SE> kLprax032{"lprax032", "uDmCadastros - 001 - GravaInfoSrvEsp - ", {
    C(SE, "unidade_id", M::Texto, unidade_id), C(SE, "codservico", M::Texto, codservico),
    C(SE, "cod_class", M::Texto, cod_class), C(SE, "cnpjcpf", M::Texto, cnpjcpf),
    C(SE, "cod_caract", M::Texto, cod_caract), C(SE, "d_amb", M::Texto, d_amb),
    C(SE, "d_ambwux", M::Texto, d_ambwux), C(SE, "d_hosp", M::Texto, d_hosp),
    C(SE, "d_hospwux", M::Texto, d_hospwux), K(SE, "status", M::Um), K(SE, "statusmov", M::Um),
    C(SE, "cod_endcompl", M::EndCompl, Cod_EndCompl), C(SE, "data_atu", M::DataLida, data_atu),
    C(SE, "usuario", M::Texto, usuario)}};

using CO = TComissao;
const TabelaEscrita<CO> kLprax014{"lprax014", "uDmCadastros 0020 ", {
    C(CO, "unidade_id", M::Texto, unidade_id), C(CO, "cod_comis", M::Texto, cod_comis),
    K(CO, "status", M::Um), K(CO, "statusmov", M::Um), K(CO, "data_atu", M::Hoje),
    C(CO, "usuario", M::Texto, usuario)}};

using EQ = TEquipamento;
// The existing and in-use quantities are two separate Inteiro columns, and nothing in this table
// compares them. A rule such as use not exceeding existence would have to be enforced before the
// writer is called.
const TabelaEscrita<EQ> kLprax020{"lprax020", "uDmCadastros 0023 ", {
    C(EQ, "unidade_id", M::Texto, unidade_id), C(EQ, "cod_equip", M::Texto, cod_equip),
    C(EQ, "qtde_exist", M::Inteiro, qtde_exist), C(EQ, "qtde_uso", M::Inteiro, qtde_uso),
    C(EQ, "ind_wux", M::Texto, ind_wux), C(EQ, "codtpequip", M::Texto, codTpEquip),
    K(EQ, "status", M::Um), K(EQ, "statusmov", M::Um), K(EQ, "data_atu", M::Hoje),
    C(EQ, "usuario", M::Texto, usuario)}};

using RE = TRejeito;
const TabelaEscrita<RE> kLprax008{"lprax008", "uDmCadastros 0017 ", {
    C(RE, "unidade_id", M::Texto, unidade_id), C(RE, "codrejeito", M::Texto, codrejeito),
    K(RE, "status", M::Um), K(RE, "statusmov", M::Um), K(RE, "data_atu", M::Hoje),
    C(RE, "usuario", M::Texto, usuario)}};

using LE = TLeito;
// qtde_contr has no member in the struct and is written through the Zero mark, the one use of that
// mark here. A value for it cannot come from the element unless a member is added and the entry
// becomes a C one.
const TabelaEscrita<LE> kLprax002{"lprax002", "uDmCadastros 0015 ", {
    C(LE, "unidade_id", M::Texto, unidade_id), C(LE, "cod_leito", M::Texto, cod_leito),
    C(LE, "codtpleito", M::Texto, codtpleito), C(LE, "d_altacomp", M::Texto, d_altacomp),
    C(LE, "qtde_exist", M::Inteiro, qtde_exist), C(LE, "qtde_wux", M::Inteiro, qtde_wux),
    K(LE, "status", M::Um), K(LE, "statusmov", M::Um), K(LE, "data_atu", M::Hoje),
    C(LE, "usuario", M::Texto, usuario), K(LE, "qtde_contr", M::Zero)}};

using CP = TCooperativa;
// Not every element reaches this table: GravaInfoCooperativa first tests the length of coop_id and
// skips the row when it does not fit.
const TabelaEscrita<CP> kLprax034{"lprax034", "uDmCadastros 0025 ", {
    C(CP, "unidade_id", M::Texto, unidade_id), C(CP, "coop_id", M::Texto, coop_id), C(CP, "cbo", M::Texto, cbo),
    K(CP, "status", M::Um), K(CP, "statusmov", M::Um), C(CP, "usuario", M::Texto, usuario),
    K(CP, "data_atu", M::Hoje)}};

using DI = TDialise;
// Several members differ only by a trailing underscore, such as nsalahbag and nsalahbag_, or
// nsalareag and nsalareag_, and swapping them would still compile. TemDadosDialise keeps its own
// hand-written list of members, so a column added here does not count as dialysis data until it is
// added there too.
const TabelaEscrita<DI> kLprax012{"lprax012", "uDmCadastros 0012 ", {
    C(DI, "unidade_id", M::Texto, unidade_id), C(DI, "nsalahbag", M::Inteiro, nsalahbag),
    C(DI, "nsalahbag_", M::Inteiro, nsalahbag_), C(DI, "nsala_dpi", M::Inteiro, nsala_dpi),
    C(DI, "nsala_dpac", M::Inteiro, nsala_dpac), C(DI, "nsalareag", M::Inteiro, nsalareag),
    C(DI, "nsalareag_", M::Inteiro, nsalareag_), C(DI, "nsalarehcv", M::Inteiro, nsalarehcv),
    C(DI, "nmaqh_prop", M::Inteiro, nmaqh_prop), C(DI, "nmaqh_outr", M::Inteiro, nmaqh_outr),
    C(DI, "neuro_resp", M::Texto, neuro_resp), C(DI, "cpf_neuro", M::Texto, cpf_neuro),
    C(DI, "diret_resp", M::Texto, diret_resp), C(DI, "cpf_direto", M::Texto, cpf_direto),
    K(DI, "status", M::Um), K(DI, "statusmov", M::Um), C(DI, "filtareia", M::Texto, filtareia),
    C(DI, "filtcarv", M::Texto, filtcarv), C(DI, "abrand", M::Texto, abrand), C(DI, "deioniz", M::Texto, deioniz),
    C(DI, "mosmorev", M::Texto, mosmorev), C(DI, "outros", M::Texto, outros), C(DI, "usuario", M::Texto, usuario),
    K(DI, "data_atu", M::Hoje)}};

using SR = TSrvReferenciado;
// r_social uses the NomeServico mark, which no other column here has, so a change to how that mark
// is handled touches only this column among these tables.
const TabelaEscrita<SR> kLprax019{"lprax019", "uDmCadastros - GravaInfoSrvRef - 001 - ", {
    C(SR, "unidade_id", M::Texto, unidade_id), C(SR, "codservcom", M::Texto, codservcom),
    C(SR, "indservcom", M::Texto, indservcom), C(SR, "cnpj", M::Texto, cnpj),
    C(SR, "r_social", M::NomeServico, r_social), C(SR, "cod_mun", M::Texto, cod_mun),
    K(SR, "status", M::Um), K(SR, "statusmov", M::Um), C(SR, "usuario", M::Texto, usuario),
    K(SR, "data_atu", M::Hoje)}};

using QU = TQuimioterapia;
// This list does double duty: it writes the row and it tells TemDadosQuimioterapia which members
// count as data. A new C entry is therefore tested automatically. If it is a bookkeeping value
// filled for every unit, it must also be excluded in that test, or every module would look filled.
const TabelaEscrita<QU> kLprax013{"lprax013", "uDmCadastros 0016 ", {
    C(QU, "unidade_id", M::Texto, unidade_id),
    C(QU, "nsalarsimu", M::Inteiro, nsalarsimu), C(QU, "nsalarplan", M::Inteiro, nsalarplan),
    C(QU, "nslararmfo", M::Inteiro, nslararmfo), C(QU, "nslarconfm", M::Inteiro, nslarconfm),
    C(QU, "nslarmolde", M::Inteiro, nslarmolde), C(QU, "nslarbolcp", M::Inteiro, nslarbolcp),
    C(QU, "nslaqarmaz", M::Inteiro, nslaqarmaz), C(QU, "nslaqprepa", M::Inteiro, nslaqprepa),
    C(QU, "nslaqcdura", M::Inteiro, nslaqcdura), C(QU, "nslaqldura", M::Inteiro, nslaqldura),
    C(QU, "nslacpflul", M::Inteiro, nslacpflul), C(QU, "qeqrsimula", M::Inteiro, qeqrsimula),
    C(QU, "qeqracell6", M::Inteiro, qeqracell6), C(QU, "qeqr_6seme", M::Inteiro, qeqr_6seme),
    C(QU, "qeqr_6come", M::Inteiro, qeqr_6come), C(QU, "qrortv1050", M::Inteiro, qrortv1050),
    C(QU, "qrorv50150", M::Inteiro, qrorv50150), C(QU, "qrov150500", M::Inteiro, qrov150500),
    C(QU, "qrunidcoba", M::Inteiro, qrunidcoba), C(QU, "qeqrbrbaix", M::Inteiro, qeqrbrbaix),
    C(QU, "qeqrbrmedi", M::Inteiro, qeqrbrmedi), C(QU, "qeqrbralta", M::Inteiro, qeqrbralta),
    C(QU, "qeqrmonita", M::Inteiro, qeqrmonita), C(QU, "qeqrmoniti", M::Inteiro, qeqrmoniti),
    C(QU, "qeqrsispln", M::Inteiro, qeqrsispln), C(QU, "qeqrdoscli", M::Inteiro, qeqrdoscli),
    C(QU, "qeqrfonsel", M::Inteiro, qeqrfonsel),
    C(QU, "nm_medradm", M::Texto, nm_medradm), C(QU, "nm_mroncpd", M::Texto, nm_mroncpd),
    C(QU, "nm_mrciron", M::Texto, nm_mrciron), C(QU, "nm_mr_rad", M::Texto, nm_mr_rad),
    C(QU, "nm_mrfis", M::Texto, nm_mrfis), C(QU, "nm_mronc", M::Texto, nm_mronc),
    C(QU, "cpfmedradm", M::Texto, cpfmedradm), C(QU, "cpfmroncpd", M::Texto, cpfmroncpd),
    C(QU, "cpfmrciron", M::Texto, cpfmrciron), C(QU, "cpfmr_rad", M::Texto, cpfmr_rad),
    C(QU, "cpfmr_fis", M::Texto, cpfmr_fis), C(QU, "cpfmronc", M::Texto, cpfmronc),
    K(QU, "status", M::Um), K(QU, "statusmov", M::Um), C(QU, "usuario", M::Texto, usuario),
    K(QU, "data_atu", M::Hoje)}};

using HE = THemoterapia;
// TemDadosHemoterapia walks this list too, so each C entry other than unidade_id and usuario
// counts as a sign of the service. The room and equipment quantities are marked Texto here, while
// the dialysis and chemotherapy tables mark theirs Inteiro, so an entry copied across needs its
// mark looked at.
const TabelaEscrita<HE> kLprax027{"lprax027", "uDmCadastros 0024 ", {
    C(HE, "unidade_id", M::Texto, unidade_id),
    C(HE, "nsrecepcad", M::Texto, nsrecepcad), C(HE, "nstriaghmt", M::Texto, nstriaghmt),
    C(HE, "nstriagcln", M::Texto, nstriagcln), C(HE, "nscoleta", M::Texto, nscoleta),
    C(HE, "nsaferese", M::Texto, nsaferese), C(HE, "nsprestoq", M::Texto, nsprestoq),
    C(HE, "nsproces", M::Texto, nsproces), C(HE, "nsestoque", M::Texto, nsestoque),
    C(HE, "nsdistrib", M::Texto, nsdistrib), C(HE, "nsorologia", M::Texto, nsorologia),
    C(HE, "nsimunohem", M::Texto, nsimunohem), C(HE, "nspretranf", M::Texto, nspretranf),
    C(HE, "nshemosta", M::Texto, nshemosta), C(HE, "nscontrolq", M::Texto, nscontrolq),
    C(HE, "nsbiomolec", M::Texto, nsbiomolec), C(HE, "nsimunofen", M::Texto, nsimunofen),
    C(HE, "nstransfus", M::Texto, nstransfus), C(HE, "nssgdoador", M::Texto, nssgdoador),
    C(HE, "qecadrecli", M::Texto, qecadrecli), C(HE, "qecentrefr", M::Texto, qecentrefr),
    C(HE, "qerfguasng", M::Texto, qerfguasng), C(HE, "qecongrapd", M::Texto, qecongrapd),
    C(HE, "qeextaplsm", M::Texto, qeextaplsm), C(HE, "qefreeze18", M::Texto, qefreeze18),
    C(HE, "qefreeze30", M::Texto, qefreeze30), C(HE, "qeagitplqt", M::Texto, qeagitplqt),
    C(HE, "qeseladora", M::Texto, qeseladora), C(HE, "qeirradhem", M::Texto, qeirradhem),
    C(HE, "qeagltnosc", M::Texto, qeagltnosc), C(HE, "qemaqafres", M::Texto, qemaqafres),
    C(HE, "qerfgareag", M::Texto, qerfgareag), C(HE, "qerfgamsts", M::Texto, qerfgamsts),
    C(HE, "qecapfllam", M::Texto, qecapfllam),
    C(HE, "nomrhemot", M::Texto, nomrhemot), C(HE, "nomrhemat", M::Texto, nomrhemat),
    C(HE, "noretecso", M::Texto, noretecso), C(HE, "nomrcapac", M::Texto, nomrcapac),
    C(HE, "cpfmrhemot", M::Texto, cpfmrhemot), C(HE, "cpfmrhemat", M::Texto, cpfmrhemat),
    C(HE, "cpfmrtecso", M::Texto, cpfmrtecso), C(HE, "cpfmrcapac", M::Texto, cpfmrcapac),
    K(HE, "status", M::Um), K(HE, "statusmov", M::Um), C(HE, "usuario", M::Texto, usuario),
    K(HE, "data_atu", M::Hoje)}};

using RT = TResidenciaTerapeutica;
// Names, address parts and the telephone go through the Acentos mark, and the two activation dates
// through Data, while codes stay Texto. The row is identified by the unit together with
// sq_residencia, the same pair that lprax047 carries for the professionals of a residence.
const TabelaEscrita<RT> kLprax039{"lprax039", "uDmCadastros 0027 ", {
    C(RT, "unidade_id", M::Texto, unidade_id), C(RT, "sq_residencia", M::Inteiro, sq_residencia),
    C(RT, "nm_referencia", M::Acentos, nm_referencia), C(RT, "nu_residencia", M::Texto, nu_residencia),
    C(RT, "ds_logradouro", M::Acentos, ds_logradouro), C(RT, "ds_complemento", M::Acentos, ds_complemento),
    C(RT, "nu_logradouro", M::Acentos, nu_logradouro), C(RT, "ds_bairro", M::Acentos, ds_bairro),
    C(RT, "cod_mun", M::Texto, cod_mun), C(RT, "co_cep", M::Texto, co_cep), C(RT, "co_ddd", M::Texto, co_ddd),
    C(RT, "nu_telefone", M::Acentos, nu_telefone), C(RT, "tp_srt", M::Texto, tp_srt),
    C(RT, "nu_cuidadores", M::Inteiro, nu_cuidadores), C(RT, "nu_capacidade_masc", M::Inteiro, nu_capacidade_masc),
    C(RT, "nu_capacidade_fem", M::Inteiro, nu_capacidade_fem), C(RT, "prof_id", M::Texto, prof_id),
    C(RT, "cod_cbo", M::Texto, cod_cbo), C(RT, "ind_vinc", M::Texto, ind_vinc),
    C(RT, "tp_wux_nao_wux", M::Texto, tp_wux_nao_wux), C(RT, "dt_ativacao", M::Data, dt_ativacao),
    C(RT, "dt_desativacao", M::Data, dt_desativacao), C(RT, "St_Parceria_Ong", M::Texto, St_Parceria_Ong),
    C(RT, "nu_cnpj_ong", M::Texto, nu_cnpj_ong), K(RT, "data_atu", M::Hoje), C(RT, "usuario", M::Texto, usuario)}};

using PR = TProfResTerap;
// unidade_id and sq_residencia repeat the pair found in lprax039, and they are read from this
// element, not from the residence. The caller must give both structs the same values or the
// professional will not line up with its residence.
const TabelaEscrita<PR> kLprax047{"lprax047", "uDmCadastros 0055 ", {
    C(PR, "unidade_id", M::Texto, unidade_id), C(PR, "sq_residencia", M::Inteiro, sq_residencia),
    C(PR, "prof_id", M::Texto, prof_id), C(PR, "cod_cbo", M::Texto, cod_cbo), C(PR, "ind_vinc", M::Texto, ind_vinc),
    C(PR, "tp_wux_nao_wux", M::Texto, tp_wux_nao_wux), K(PR, "data_atu", M::Hoje),
    C(PR, "usuario", M::Texto, usuario)}};

using UA = TUnidadeAcolhimento;
// Follows the pattern of the therapeutic residence table, with sq_acolhimento as the number within
// the unit. The municipalities it serves are not in this row; they go to lprax083, one row for
// each.
const TabelaEscrita<UA> kLprax082{"lprax082", "uDmCadastros 6745 ", {
    C(UA, "unidade_id", M::Texto, unidade_id), C(UA, "sq_Acolhimento", M::Inteiro, sq_acolhimento),
    C(UA, "no_acolhimento", M::Acentos, no_acolhimento), C(UA, "nu_acolhimento", M::Texto, nu_acolhimento),
    C(UA, "tp_acolhimento", M::Texto, tp_acolhimento), C(UA, "no_logradouro", M::Acentos, no_logradouro),
    C(UA, "ds_complemento", M::Acentos, ds_complemento), C(UA, "nu_logradouro", M::Acentos, nu_logradouro),
    C(UA, "no_bairro", M::Acentos, no_bairro), C(UA, "co_municipio", M::Texto, co_municipio),
    C(UA, "co_cep", M::Texto, co_cep), C(UA, "co_ddd", M::Texto, co_ddd),
    C(UA, "nu_telefone", M::Acentos, nu_telefone), C(UA, "tp_estrutura", M::Texto, tp_estrutura),
    C(UA, "St_Parceria_Ong", M::Texto, st_parceria_ong), C(UA, "nu_cnpj_Ong", M::Texto, nu_cnpj_ong),
    C(UA, "nu_vagas", M::Inteiro, nu_vagas), C(UA, "co_profissional_wux", M::Texto, co_profissional_wux),
    C(UA, "co_cbo", M::Texto, co_cbo), C(UA, "ind_vinculacao", M::Texto, ind_vinculacao),
    C(UA, "tp_wux_nao_wux", M::Texto, tp_wux_nao_wux), C(UA, "co_volk_referencia", M::Texto, co_volk_referencia),
    C(UA, "st_unidade_regional", M::Texto, st_unidade_regional), C(UA, "dt_ativacao", M::Data, dt_ativacao),
    C(UA, "dt_desativacao", M::Data, dt_desativacao), K(UA, "data_atu", M::Hoje),
    C(UA, "usuario", M::Texto, usuario)}};

using UR = TUnidRegional_Unid_Acol;
// A unit can have several shelters, told apart by sq_acolhimento, so this child table carries that
// number as well as unidade_id. The child tables lprax085 and lprax087 do without such a number.
const TabelaEscrita<UR> kLprax083{"lprax083", "uDmCadastros 6791 ", {
    C(UR, "unidade_id", M::Texto, unidade_id), C(UR, "sq_acolhimento", M::Inteiro, sq_acolhimento),
    C(UR, "co_municipio", M::Texto, co_municipio), K(UR, "data_atu", M::Hoje), C(UR, "usuario", M::Texto, usuario)}};

using PS = TAtencaoPsicossocial;
// Parent row of a service that has no sequence number, so its children in lprax085 are tied to it
// by unidade_id alone. Both tables use the same tag, so a message starting with 6949 points to
// this service but does not say whether the parent or a child row failed.
const TabelaEscrita<PS> kLprax084{"lprax084", "uDmCadastros 6949 ", {
    C(PS, "unidade_id", M::Texto, unidade_id), C(PS, "tp_estrutura", M::Texto, tp_estrutura),
    C(PS, "st_parceria_ong", M::Texto, st_parceria_ong), C(PS, "nu_cnpj_ong", M::Texto, nu_cnpj_ong),
    C(PS, "nu_vagas_acol_notur", M::Texto, nu_vagas_acol_notur),
    C(PS, "co_profissional_wux", M::Texto, co_profissional_wux), C(PS, "co_cbo", M::Texto, co_cbo),
    C(PS, "tp_wux_nao_wux", M::Texto, tp_wux_nao_wux), C(PS, "ind_vinculacao", M::Texto, ind_vinculacao),
    C(PS, "co_volk_referencia", M::Texto, co_volk_referencia),
    C(PS, "st_unidade_regional", M::Texto, st_unidade_regional), K(PS, "data_atu", M::Hoje),
    C(PS, "usuario", M::Texto, usuario)}};

using PU = TUnidRegional_Aten_Psico;
// One row for each municipality in UnidadesRegionais, written by GravaInfoAtencaoPsicossocial
// after the parent. unidade_id comes from the list element, so it must be filled there and not
// only on the parent.
const TabelaEscrita<PU> kLprax085{"lprax085", "uDmCadastros 6949 ", {
    C(PU, "unidade_id", M::Texto, unidade_id), C(PU, "co_municipio", M::Texto, co_municipio),
    K(PU, "data_atu", M::Hoje), C(PU, "usuario", M::Texto, usuario)}};

using RR = TRegimeResidencial;
// The mark belongs to the table and not to the column name: dt_ativacao and dt_desativacao are
// Texto here but Data in lprax039, lprax056 and lprax082. Copying an entry from one table to
// another can therefore change how the same kind of value is treated.
const TabelaEscrita<RR> kLprax086{"lprax086", "uDmCadastros 7079 ", {
    C(RR, "unidade_id", M::Texto, unidade_id), C(RR, "tp_modulo", M::Texto, tp_modulo),
    C(RR, "nu_vagas_existentes", M::Texto, nu_vagas_existentes), C(RR, "nu_vagas_wux", M::Texto, nu_vagas_wux),
    C(RR, "dt_ativacao", M::Texto, dt_ativacao), C(RR, "dt_desativacao", M::Texto, dt_desativacao),
    C(RR, "co_profissional_wux", M::Texto, co_profissional_wux), C(RR, "co_cbo", M::Texto, co_cbo),
    C(RR, "tp_wux_nao_wux", M::Texto, tp_wux_nao_wux), C(RR, "ind_vinculacao", M::Texto, ind_vinculacao),
    C(RR, "co_volk_caps_ref", M::Texto, co_volk_caps_ref), C(RR, "co_prof_wux_caps_ref", M::Texto, co_prof_wux_caps_ref),
    C(RR, "co_cbo_caps_ref", M::Texto, co_cbo_caps_ref),
    C(RR, "tp_wux_nao_wux_caps_ref", M::Texto, tp_wux_nao_wux_caps_ref),
    C(RR, "ind_vinculacao_caps_ref", M::Texto, ind_vinculacao_caps_ref),
    C(RR, "co_volk_unid_basica_ref", M::Texto, co_volk_unid_basica_ref),
    C(RR, "co_volk_hosp_geral_ref", M::Texto, co_volk_hosp_geral_ref),
    C(RR, "st_unidade_regional", M::Texto, st_unidade_regional), K(RR, "data_atu", M::Hoje),
    C(RR, "usuario", M::Texto, usuario)}};

using RU = TUnidRegional_RegimeResid;
// Child rows of lprax086, with the same shape as lprax085 and the parent's own tag, so the number
// 7079 in a message covers both tables.
const TabelaEscrita<RU> kLprax087{"lprax087", "uDmCadastros 7079 ", {
    C(RU, "unidade_id", M::Texto, unidade_id), C(RU, "co_municipio", M::Texto, co_municipio),
    K(RU, "data_atu", M::Hoje), C(RU, "usuario", M::Texto, usuario)}};

using CT = TContrato;
// Only nu_doc_portaria goes through Acentos, and the start and end of validity are handed over as
// plain text. seq_contrato is the number that separates the contracts of one unit.
const TabelaEscrita<CT> kLprax066{"lprax066", "uDmCadastros - GravaInfoContrato - 001 - ", {
    C(CT, "unidade_id", M::Texto, unidade_id), C(CT, "seq_Contrato", M::Inteiro, seq_contrato),
    C(CT, "nm_referencia", M::Texto, nm_referencia), C(CT, "tipo", M::Texto, tipo), C(CT, "gestao", M::Texto, gestao),
    C(CT, "nu_doc_portaria", M::Acentos, nu_doc_portaria), C(CT, "vigencia_inicial", M::Texto, vigencia_inicial),
    C(CT, "vigencia_final", M::Texto, vigencia_final), K(CT, "data_atu", M::Hoje), C(CT, "usuario", M::Texto, usuario)}};

using EC = TEnderecoComplementar;
// Cod_EndCompl identifies the address within the unit, and the specialised service struct has a
// member of the same name. The tag is the one lprax039 uses, so the message number alone does not
// tell an address from a therapeutic residence.
const TabelaEscrita<EC> kLprax056{"lprax056", "uDmCadastros 0027 ", {
    C(EC, "unidade_id", M::Texto, unidade_id), C(EC, "Cod_EndCompl", M::Texto, Cod_EndCompl),
    C(EC, "identificacao", M::Texto, identificacao), C(EC, "cd_tp_logr", M::Texto, cd_tp_logr),
    C(EC, "logradouro", M::Acentos, logradouro), C(EC, "numero", M::Acentos, numero),
    C(EC, "complemento", M::Acentos, complemento), C(EC, "bairro", M::Acentos, bairro),
    C(EC, "cod_cep", M::Texto, cod_cep), C(EC, "cod_mun", M::Texto, cod_mun), C(EC, "ddd_tel", M::Texto, ddd_tel),
    C(EC, "telefone", M::Acentos, telefone), C(EC, "ddd_fax", M::Texto, ddd_fax), C(EC, "fax", M::Acentos, fax),
    C(EC, "e_mail", M::Acentos, e_mail), C(EC, "dt_ativacao", M::Data, dt_ativacao),
    C(EC, "dt_desativacao", M::Data, dt_desativacao), K(EC, "data_atu", M::Hoje), C(EC, "usuario", M::Texto, usuario)}};

using OP = TOrganizacaoParceira;
// Nome is marked Texto while the address, the contacts and no_url are marked Acentos, so not all
// the free text in this row takes the same path.
const TabelaEscrita<OP> kLprax079{"lprax079", "uDmCadastros 6290", {
    C(OP, "unidade_id", M::Texto, unidade_id), C(OP, "Cod_OrgParceira", M::Texto, cod_OrgParceira),
    C(OP, "Nome", M::Texto, nome), C(OP, "cnpj", M::Texto, cnpj), C(OP, "volk", M::Texto, volk),
    C(OP, "cd_tp_logr", M::Texto, cd_tp_logr), C(OP, "logradouro", M::Acentos, logradouro),
    C(OP, "numero", M::Acentos, numero), C(OP, "complemento", M::Acentos, complemento),
    C(OP, "bairro", M::Acentos, bairro), C(OP, "cod_cep", M::Texto, cod_cep), C(OP, "cod_mun", M::Texto, cod_mun),
    C(OP, "ddd_tel", M::Texto, ddd_tel), C(OP, "telefone", M::Acentos, telefone), C(OP, "ddd_fax", M::Texto, ddd_fax),
    C(OP, "fax", M::Acentos, fax), C(OP, "e_mail", M::Acentos, e_mail), C(OP, "no_url", M::Acentos, no_url),
    K(OP, "data_atu", M::Hoje), C(OP, "usuario", M::Texto, usuario)}};

using PT = TPontoTelessaude;
const TabelaEscrita<PT> kLprax078{"lprax078", "uDmCadastros 6225 ", {
    C(PT, "unidade_id", M::Texto, unidade_id), C(PT, "volk", M::Texto, volk), C(PT, "nome_fanta", M::Texto, nome_fanta),
    C(PT, "cod_mun", M::Texto, cod_mun), K(PT, "data_atu", M::Hoje), C(PT, "usuario", M::Texto, usuario)}};

using AL = TAldeiaPoloBase;
const TabelaEscrita<AL> kLprax065{"lprax065", "uDmCadastros 3466 ", {
    C(AL, "unidade_id", M::Texto, unidade_id), C(AL, "cd_aldeia", M::Texto, cd_aldeia),
    C(AL, "cd_polobase", M::Texto, cd_polobase), K(AL, "data_atu", M::Hoje), C(AL, "usuario", M::Texto, usuario)}};

using RC = TRegraContratual;
// The five tables from this one to lprax072 share a shape: a code, a first and last period marked
// Competencia, an ordinance and a release date marked Texto. A change to the Competencia mark
// affects all five and no other table here.
const TabelaEscrita<RC> kLprax046{"lprax046", "uDmCadastros 0034 ", {
    C(RC, "unidade_id", M::Texto, unidade_id), C(RC, "co_regra", M::Texto, co_regra),
    C(RC, "cmpt_inicial", M::Competencia, cmpt_inicial), C(RC, "cmpt_final", M::Competencia, cmpt_final),
    C(RC, "nu_portaria", M::Texto, nu_portaria), C(RC, "dt_lancamento", M::Texto, dt_lancamento),
    K(RC, "data_atu", M::Hoje), C(RC, "usuario", M::Texto, usuario)}};

using IN = TIncentivos;
// The tag has one more digit than the 0034 of lprax046 and lprax051. A log search for 0034 finds
// all three tables; adding the trailing blank to the search leaves this one out.
const TabelaEscrita<IN> kLprax053{"lprax053", "uDmCadastros 00340 ", {
    C(IN, "unidade_id", M::Texto, unidade_id), C(IN, "co_integrawux", M::Texto, co_integrawux),
    C(IN, "cmpt_inicial", M::Competencia, cmpt_inicial), C(IN, "cmpt_final", M::Competencia, cmpt_final),
    C(IN, "nu_portaria", M::Texto, nu_portaria), C(IN, "dt_lancamento", M::Texto, dt_lancamento),
    C(IN, "nu_leitos", M::Texto, nu_leitos), K(IN, "data_atu", M::Hoje), C(IN, "usuario", M::Texto, usuario)}};

using GM = TGestaoMetas;
// Has the same layout and tag as lprax046, apart from co_gestao in place of co_regra, so a message
// numbered 0034 has to be told apart by the rest of its text.
const TabelaEscrita<GM> kLprax051{"lprax051", "uDmCadastros 0034 ", {
    C(GM, "unidade_id", M::Texto, unidade_id), C(GM, "co_gestao", M::Texto, co_gestao),
    C(GM, "cmpt_inicial", M::Competencia, cmpt_inicial), C(GM, "cmpt_final", M::Competencia, cmpt_final),
    C(GM, "nu_portaria", M::Texto, nu_portaria), C(GM, "dt_lancamento", M::Texto, dt_lancamento),
    K(GM, "data_atu", M::Hoje), C(GM, "usuario", M::Texto, usuario)}};

using HA = THabilitacao;
// qt_leitos is marked Texto, unlike the bed quantities of lprax015 and lprax002, which are
// Inteiro. Take the mark from this table and not from the sound of the column name.
const TabelaEscrita<HA> kLprax045{"lprax045", "uDmCadastros 4081 ", {
    C(HA, "unidade_id", M::Texto, unidade_id), C(HA, "co_habilitacao", M::Texto, co_habilitacao),
    C(HA, "cmpt_inicial", M::Competencia, cmpt_inicial), C(HA, "cmpt_final", M::Competencia, cmpt_final),
    C(HA, "qt_leitos", M::Texto, qt_leitos), C(HA, "nu_portaria", M::Texto, nu_portaria),
    C(HA, "dt_lancamento", M::Texto, dt_lancamento), K(HA, "data_atu", M::Hoje), C(HA, "usuario", M::Texto, usuario)}};

using AD = TAdesao;
const TabelaEscrita<AD> kLprax072{"lprax072", "uDmCadastros 4121 ", {
    C(AD, "unidade_id", M::Texto, unidade_id), C(AD, "co_adesao", M::Texto, co_adesao),
    C(AD, "cmpt_inicial", M::Competencia, cmpt_inicial), C(AD, "cmpt_final", M::Competencia, cmpt_final),
    C(AD, "nu_portaria", M::Texto, nu_portaria), C(AD, "dt_lancamento", M::Texto, dt_lancamento),
    K(AD, "data_atu", M::Hoje), C(AD, "usuario", M::Texto, usuario)}};

using ST = TSubTipoUnidade;
// The subtype code is stored together with the unit type in tp_unid_id, so both members have to be
// filled for the row to say which type the subtype belongs to.
const TabelaEscrita<ST> kLprax052{"lprax052", "uDmCadastros 0037 ", {
    C(ST, "unidade_id", M::Texto, unidade_id), C(ST, "tp_unid_id", M::Texto, tp_unid_id),
    C(ST, "cd_subtipo", M::Texto, cd_subtipo), K(ST, "data_atu", M::Hoje), C(ST, "usuario", M::Texto, usuario)}};

using CR = TCentralRegulacao;
// seq_base separates the bases of one unit and is marked Texto although it is a sequence. The
// dates data_ativ and data_desativ are Texto as well, so they do not get the Data treatment that
// lprax056 gives its dates.
const TabelaEscrita<CR> kLprax080{"lprax080", "uDmCadastros 58420", {
    C(CR, "unidade_id", M::Texto, unidade_id), C(CR, "seq_base", M::Texto, seq_base), C(CR, "ds_base", M::Texto, ds_base),
    C(CR, "cd_subtipo", M::Texto, cd_subtipo), C(CR, "cd_tp_logr", M::Texto, cd_tp_logr),
    C(CR, "logradouro", M::Acentos, logradouro), C(CR, "numero", M::Acentos, numero),
    C(CR, "complemento", M::Acentos, complemento), C(CR, "bairro", M::Acentos, bairro),
    C(CR, "cod_cep", M::Texto, cod_cep), C(CR, "cod_mun", M::Texto, cod_mun), C(CR, "ddd_tel", M::Texto, ddd_tel),
    C(CR, "telefone", M::Acentos, telefone), C(CR, "ddd_fax", M::Texto, ddd_fax), C(CR, "fax", M::Acentos, fax),
    C(CR, "e_mail", M::Acentos, e_mail), C(CR, "no_url", M::Acentos, no_url), C(CR, "data_ativ", M::Texto, data_ativ),
    C(CR, "data_desativ", M::Texto, data_desativ), K(CR, "data_atu", M::Hoje), C(CR, "usuario", M::Texto, usuario)}};

using SM = TSamu;
// The row holds two unit keys: unidade_id for the unit being saved, and unidade_id_central with
// seq_base_central for the centre it refers to. All are text members, so the compiler would not
// notice if they were swapped.
const TabelaEscrita<SM> kLprax081{"lprax081", "uDmCadastros 58430", {
    C(SM, "unidade_id", M::Texto, unidade_id), C(SM, "unidade_id_central", M::Texto, unidade_id_central),
    C(SM, "seq_base_central", M::Texto, seq_base_central), C(SM, "co_placa", M::Texto, co_placa),
    C(SM, "nu_chassi", M::Texto, nu_chassi), C(SM, "co_prefixo_aeronave", M::Texto, co_prefixo_aeronave),
    C(SM, "nu_embarca_marinha", M::Texto, nu_embarca_marinha), C(SM, "data_ativ", M::Texto, data_ativ),
    C(SM, "data_desativ", M::Texto, data_desativ), C(SM, "co_desativ", M::Texto, co_desativ),
    K(SM, "data_atu", M::Hoje), C(SM, "usuario", M::Texto, usuario)}};

using AV = TAvaliacao;
const TabelaEscrita<AV> kLprax091{"lprax091", "uDmCadastros 7476 ", {
    C(AV, "unidade_id", M::Texto, unidade_id), C(AV, "co_avaliacao", M::Texto, co_avaliacao),
    C(AV, "co_classificacao", M::Texto, co_classificacao), C(AV, "dt_avaliacao", M::Texto, dt_avaliacao),
    K(AV, "data_atu", M::Hoje), C(AV, "usuario", M::Texto, usuario)}};

using HF = THorarioFuncionamento;
// One row holds one day of the week with a single start and end time. A unit open from Monday to
// Friday therefore needs five elements and five calls of the writer.
const TabelaEscrita<HF> kLprax098{"lprax098", "uDmCadastros - GravaInfoHorarioFuncionamento - 001 - ", {
    C(HF, "unidade_id", M::Texto, unidade_id), C(HF, "co_dia_semana", M::Texto, co_dia_semana),
    C(HF, "hr_inicio_atendimento", M::Texto, hr_inicio_atendimento),
    C(HF, "hr_fim_atendimento", M::Texto, hr_fim_atendimento), K(HF, "data_atu", M::Hoje),
    C(HF, "usuario", M::Texto, usuario)}};

#undef C
#undef K

// Takes pointers so that the caller can list members without copying the strings; each pointer
// must be valid, since it is dereferenced without a test. An empty list gives false.
bool Preenchido(std::initializer_list<const QString *> campos)
{
    // Stops at the first string with something other than blanks. For the values "", "  " and "0"
    // the first two are passed over and the third returns true, so a typed zero counts as filled.
    for (const QString *c : campos)
        if (!c->trimmed().isEmpty())
            return true;
    return false;
}

} // namespace

// The one-line writers differ only in the table they pass. The result of GravaTabela goes back
// unchanged, and nothing here commits, rolls back or retries, so the caller must check each result
// and decide the fate of the transaction.
bool TDmCadastros::GravaInfoAtendPrestado(TAtendimentoPrestado Info) { return GravaTabela(kLprax006, Info); }
bool TDmCadastros::GravaInfoGestao(TGestao Info) { return GravaTabela(kLprax007, Info); }
bool TDmCadastros::GravaInfoContaCorrente(TContaCorrente Info) { return GravaTabela(kLprax058, Info); }
bool TDmCadastros::GravaInfoInfraEstrutura(TInfraEstrutura Info) { return GravaTabela(kLprax069, Info); }
bool TDmCadastros::GravaInfoRepresentanteLegal(TRepresentanteLegal Info) { return GravaTabela(kLprax073, Info); }
bool TDmCadastros::GravaInfoInstFisAssist(TInstFisAssist Info) { return GravaTabela(kLprax015, Info); }
bool TDmCadastros::GravaInfoSrvApoio(TSrvApoio Info) { return GravaTabela(kLprax009, Info); }
// Unlike the other writers, this one needs Info.data_atu filled beforehand, because its table
// reads the date from the element.
bool TDmCadastros::GravaInfoSrvEsp(TSrvEspecializado Info) { return GravaTabela(kLprax032, Info); }
bool TDmCadastros::GravaInfoComissao(TComissao Info) { return GravaTabela(kLprax014, Info); }
bool TDmCadastros::GravaInfoEquipamento(TEquipamento Info) { return GravaTabela(kLprax020, Info); }
bool TDmCadastros::GravaInfoRejeito(TRejeito Info) { return GravaTabela(kLprax008, Info); }
bool TDmCadastros::GravaInfoLeito(TLeito Info) { return GravaTabela(kLprax002, Info); }

// Returns true when the row is skipped, so an element without a cooperative does not make the save
// fail; true therefore does not prove that a row was written. Only the length is tested: "123456"
// is skipped, while " 1234567 " passes, because the blanks are trimmed before counting.
bool TDmCadastros::GravaInfoCooperativa(TCooperativa Info)
{
    // Only a complete cooperative code is a cooperative.
    if (Info.coop_id.trimmed().size() != 7)
        return true;
    // The trim above served only the test, so Info goes on with coop_id exactly as it was
    // received, outer blanks included.
    return GravaTabela(kLprax034, Info);
}

// Writes the row without asking whether the module holds anything. A caller that wants no row for
// an empty module must call TemDadosDialise first.
bool TDmCadastros::GravaInfoDialise(TDialise Info) { return GravaTabela(kLprax012, Info); }
bool TDmCadastros::GravaInfoSrvRef(TSrvReferenciado Info) { return GravaTabela(kLprax019, Info); }
// Has no test of its own either; TemDadosQuimioterapia is the matching question to ask beforehand,
// and it reads the same table that this call writes.
bool TDmCadastros::GravaInfoQuimioRadio(TQuimioterapia Info) { return GravaTabela(kLprax013, Info); }
// As with the other two service modules, an element with nothing but its key and user would still
// be sent to the table, so TemDadosHemoterapia has to be consulted by the caller.
bool TDmCadastros::GravaInfoHemoterapia(THemoterapia Info) { return GravaTabela(kLprax027, Info); }
// Writes the residence row only. Its professionals go through GravaInfoProfResTerap, one call for
// each, unlike the two writers below that loop over their own child lists.
bool TDmCadastros::GravaInfoResidenciaTerapeutica(TResidenciaTerapeutica Info) { return GravaTabela(kLprax039, Info); }
bool TDmCadastros::GravaInfoProfResTerap(TProfResTerap Info) { return GravaTabela(kLprax047, Info); }
bool TDmCadastros::GravaInfoUnidadeAcolhimento(TUnidadeAcolhimento Info) { return GravaTabela(kLprax082, Info); }

// Writes one municipality of a shelter. GravaInfoUnidadeAcolhimento does not call it, so the
// caller must go through the municipalities itself and give each the sq_acolhimento of its
// shelter.
bool TDmCadastros::GravaInfoUnidRegionalAcolhimento(TUnidRegional_Unid_Acol Info)
{
    return GravaTabela(kLprax083, Info);
}

// Writes one parent row and then one row for each regional unit, and gives up at the first
// failure. With three municipalities and an error on the second, the parent and the first child
// have already been sent and the third is never tried, so on false the caller must undo the whole
// transaction.
bool TDmCadastros::GravaInfoAtencaoPsicossocial(TAtencaoPsicossocial Info)
{
    // The parent goes first, so that no child row is sent when the parent has failed, nor before
    // the row it belongs to.
    if (!GravaTabela(kLprax084, Info))
        return false;
    // Info is a by-value copy and not const, so as_const makes the loop use const iterators; a Qt
    // container could otherwise detach and copy its elements just to be read.
    for (const TUnidRegional_Aten_Psico &u : std::as_const(Info.UnidadesRegionais))
        if (!GravaTabela(kLprax085, u))
            return false;
    // Also reached when the list is empty, so a service without regional units is saved as its
    // parent row alone and counts as a success.
    return true;
}

// Works like GravaInfoAtencaoPsicossocial on the residential pair of tables. Rows already sent
// before a failure are left for the caller's transaction to undo.
bool TDmCadastros::GravaInfoRegimeResidencial(TRegimeResidencial Info)
{
    if (!GravaTabela(kLprax086, Info))
        return false;
    // Each child is written with its own unidade_id and usuario; nothing is copied down from Info,
    // so the list must arrive with both already set.
    for (const TUnidRegional_RegimeResid &u : std::as_const(Info.UnidadesRegionais))
        if (!GravaTabela(kLprax087, u))
            return false;
    return true;
}

bool TDmCadastros::GravaInfoContrato(TContrato Info) { return GravaTabela(kLprax066, Info); }
bool TDmCadastros::GravaInfoEnderecoComplementar(TEnderecoComplementar Info) { return GravaTabela(kLprax056, Info); }
bool TDmCadastros::GravaInfoOrganizacaoParceira(TOrganizacaoParceira Info) { return GravaTabela(kLprax079, Info); }
bool TDmCadastros::GravaInfoPontoTelessaude(TPontoTelessaude Info) { return GravaTabela(kLprax078, Info); }
bool TDmCadastros::GravaInfoAldeiaPoloBase(TAldeiaPoloBase Info) { return GravaTabela(kLprax065, Info); }
bool TDmCadastros::GravaInfoRegraContratual(TRegraContratual Info) { return GravaTabela(kLprax046, Info); }
bool TDmCadastros::GravaInfoIncentivo(TIncentivos Info) { return GravaTabela(kLprax053, Info); }
bool TDmCadastros::GravaInfoGestaoMetas(TGestaoMetas Info) { return GravaTabela(kLprax051, Info); }
bool TDmCadastros::GravaInfoHabilitacao(THabilitacao Info) { return GravaTabela(kLprax045, Info); }
bool TDmCadastros::GravaInfoAdesao(TAdesao Info) { return GravaTabela(kLprax072, Info); }
bool TDmCadastros::GravaInfoSubTipoUnidade(TSubTipoUnidade Info) { return GravaTabela(kLprax052, Info); }
bool TDmCadastros::GravaInfoCentralRegulacao(TCentralRegulacao Info) { return GravaTabela(kLprax080, Info); }
// The central base named in Info is passed on as it stands, with no check here that a matching row
// was written by GravaInfoCentralRegulacao.
bool TDmCadastros::GravaInfoSamu(TSamu Info) { return GravaTabela(kLprax081, Info); }
bool TDmCadastros::GravaInfoAvaliacao(TAvaliacao Info) { return GravaTabela(kLprax091, Info); }
// Writes one day only, so the caller loops over the days. Repeated days or an end before the start
// are not filtered at this level.
bool TDmCadastros::GravaInfoHorarioFuncionamento(THorarioFuncionamento Info) { return GravaTabela(kLprax098, Info); }

// --- Module tests ----------------------------------------------------------------

bool TDmCadastros::TemDadosDialise(const TDialise &d)
{
    // The water-treatment marks alone do not make a dialysis service.
    return Preenchido({&d.nsalahbag, &d.nsalahbag_, &d.nsala_dpi, &d.nsala_dpac, &d.nsalareag, &d.nsalareag_,
                       &d.nsalarehcv, &d.nmaqh_prop, &d.nmaqh_outr, &d.neuro_resp, &d.cpf_neuro, &d.diret_resp,
                       &d.cpf_direto});
}

// Decides whether the module has content by walking the table used to write it, so the test and
// the row cannot drift apart. Any data column that is not blank is enough, a quantity of "0"
// included.
bool TDmCadastros::TemDadosQuimioterapia(const TQuimioterapia &q)
{
    // The null test must come first, because applying the null pointer of a K entry such as status
    // is undefined behaviour. unidade_id and usuario are then left out, since they identify the
    // row and its author and would make an otherwise empty module look filled.
    for (const CampoEscrita<TQuimioterapia> &c : kLprax013.campos)
        if (c.campo && c.campo != &TQuimioterapia::unidade_id && c.campo != &TQuimioterapia::usuario
            && !(q.*(c.campo)).trimmed().isEmpty())
            return true;
    // Reached when at most the unit and the user are filled, for example a struct whose other
    // members are empty or hold only spaces.
    return false;
}

// Same method as TemDadosQuimioterapia, over the hemotherapy table. The names and CPFs of the
// people in charge count as well as the rooms and equipment, so one name alone makes this true.
bool TDmCadastros::TemDadosHemoterapia(const THemoterapia &h)
{
    // The exclusions compare member pointers and not column names, so renaming a column in the
    // table does not disturb them, but a second bookkeeping member would need its own comparison
    // here.
    for (const CampoEscrita<THemoterapia> &c : kLprax027.campos)
        if (c.campo && c.campo != &THemoterapia::unidade_id && c.campo != &THemoterapia::usuario
            && !(h.*(c.campo)).trimmed().isEmpty())
            return true;
    return false;
}
