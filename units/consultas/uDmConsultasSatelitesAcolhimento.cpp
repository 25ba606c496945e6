// The later satellite lists of the establishment being loaded: reception
// units and their regional units, psychosocial care and residential regime
// (each with the establishment's regional units), evaluations,
// administration contracts and opening hours; their row readers and the
// look-ups of national tables that the readers use.
//
// As in the other list loaders, the reference tables (nprax026 of the
// occupations, nprax099 and nprax100 of the evaluations) are joined outer, so
// that a row whose code is missing there is still read and survives the
// save, which rewrites every satellite table from the record. The
// responsible professional (lprax018) is a registry row with versions of its
// own: it stays an inner join, and in the history consultation the clause
// covers the unit and its professional.
//
// The statements are constant texts with their keys as parameters, kept
// prepared by Comando. The loaders run inside the caller's read
// transaction; a look-up on the main data module's qryConsulta1 (the
// national tables nprax082, nprax087 and nprax088, which only the registry
// holds) starts that component's transaction for its read when none is
// active, as in the history consultation.
#include "uDmConsultas.h"

#include "uDmConsultasAbertura.h"

#include "uCampos.h"
#include "uDmMain.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace {

using consultas::Aparado;

using consultas::Fecha;
using consultas::EmConsultaHistorico;

// The first column of the first row of a look-up, trimmed; empty when there
// is no row.
QString PrimeiroValor(db::Query &q)
{
    q.open();
    Fecha fecha(q);
    return q.eof() ? QString() : q.asString(0).trimmed();
}

// The statement of a list: the selection on the establishment key, the
// competence clause of the mode, the order.
QString Texto(const TdmConsultas &c, const char *selecao, int modo, const char *ordem)
{
    QString sql = QLatin1String(selecao) + c.FiltroCompetenciaHistorico(modo);
    if (ordem && *ordem)
        sql += QLatin1String(" order by ") + QLatin1String(ordem);
    return sql;
}

db::Query &Abre(TdmConsultas &c, db::Query &componente, const QString &sql)
{
    db::Query &q = c.Comando(componente, sql);
    q.setText(QStringLiteral("unidade_id"), c.Estabelecimento.unidade_id);
    c.AtribuiCompetenciaHistorico(q);
    q.open();
    return q;
}

// The common loader: nothing without a key or a preset length; each row is
// read into a cleared record and copied into the next element. Rows beyond
// the list are not read; elements beyond the rows keep what they held.
// `depois` runs on each element right after it is filled.
template <class T, class Le, class Depois>
void CarregaLista(TdmConsultas &c, QList<T> &lista, const char *selecao, int modo, const char *ordem, Le le,
                  Depois depois)
{
    if (c.Estabelecimento.unidade_id.isEmpty() || lista.isEmpty())
        return;
    db::Query &q = Abre(c, c.qryConsultaRl1, Texto(c, selecao, modo, ordem));
    Fecha fecha(q);
    const TCampos dados(q);
    for (qsizetype i = 0; i < lista.size() && !q.eof(); ++i) {
        T trabalho;
        le(dados, trabalho);
        lista[i] = trabalho;
        depois(lista[i]);
        q.next();
    }
}

// The regional units of the establishment (lprax085 or lprax087), every one
// of them, for an element of psychosocial care or residential regime.
template <class R>
QList<R> UnidadesRegionais(TdmConsultas &c, const char *selecao, void (TdmConsultas::*le)(const TCampos &, R &))
{
    QList<R> unidades;
    db::Query &q = Abre(c, c.qryConsultaRl2, Texto(c, selecao, 1, nullptr));
    Fecha fecha(q);
    const TCampos dados(q);
    for (; !q.eof(); q.next()) {
        R regional;
        (c.*le)(dados, regional);
        unidades.append(regional);
    }
    return unidades;
}

constexpr char kUnidadesAcolhimento[] =
    "select a.*, b.descricao, c.nome_prof, c.cpf_prof, c.cod_cns, c.no_email, c.telefone from lprax082 a "
    "left join nprax026 b on b.cod_cbo = a.co_cbo "
    "join lprax018 c on c.prof_id = a.co_profissional_wux "
    "where a.unidade_id = :unidade_id";

constexpr char kUnidRegionaisAcolhimento[] =
    "select a.*, b.no_acolhimento from lprax083 a "
    "join lprax082 b on b.unidade_id = a.unidade_id and b.sq_acolhimento = a.sq_acolhimento "
    "where a.unidade_id = :unidade_id";

constexpr char kAtencaoPsicossocial[] =
    "select a.*, b.descricao, c.nome_prof, c.cpf_prof, c.cod_cns, c.no_email, c.telefone from lprax084 a "
    "left join nprax026 b on b.cod_cbo = a.co_cbo "
    "join lprax018 c on c.prof_id = a.co_profissional_wux "
    "where a.unidade_id = :unidade_id";

constexpr char kRegionaisAtenPsico[] = "select distinct a.* from lprax085 a where a.unidade_id = :unidade_id";

constexpr char kRegimeResidencial[] =
    "select a.*, b.descricao as DescCBO, c.nome_prof, c.cpf_prof, c.cod_cns, c.no_email, c.telefone "
    "from lprax086 a "
    "left join nprax026 b on b.cod_cbo = a.co_cbo "
    "join lprax018 c on c.prof_id = a.co_profissional_wux "
    "where a.unidade_id = :unidade_id";

constexpr char kRegionaisRegimeResid[] = "select distinct a.* from lprax087 a where a.unidade_id = :unidade_id";

constexpr char kAvaliacoes[] =
    "select a.*, b.ds_avaliacao, c.ds_classificacao from lprax091 a "
    "left join nprax099 b on b.co_avaliacao = a.co_avaliacao "
    "left join nprax100 c on c.co_avaliacao = a.co_avaliacao and c.co_classificacao = a.co_classificacao "
    "where a.unidade_id = :unidade_id";

constexpr char kContratosAdm[] = "select a.* from lprax092 a where a.unidade_id = :unidade_id";

constexpr char kHorarios[] = "select a.* from lprax098 a where a.unidade_id = :unidade_id";

} // namespace

// ---------------------------------------------------------------------------
// Loaders

void TdmConsultas::CarregaUnidadesAcolhimento()
{
    CarregaLista(
        *this, Estabelecimento.UnidadesAcolhimento, kUnidadesAcolhimento, 3, "a.no_acolhimento",
        [this](const TCampos &d, TUnidadeAcolhimento &r) { LeUnidadeAcolhimento(d, r); },
        [](TUnidadeAcolhimento &) {});
}

void TdmConsultas::CarregaUnidRegionaisAcolhimento()
{
    CarregaLista(
        *this, Estabelecimento.UnidRegionaisAcolhimento, kUnidRegionaisAcolhimento, 2,
        "b.no_acolhimento, a.co_municipio",
        [this](const TCampos &d, TUnidRegional_Unid_Acol &r) { LeUnidRegionalAcolhimento(d, r); },
        [](TUnidRegional_Unid_Acol &) {});
}

void TdmConsultas::CarregaAtencaoPsicossocial()
{
    // The regional units are selected by establishment alone: every element
    // carries all of them.
    CarregaLista(
        *this, Estabelecimento.AtencaoPsicossocial, kAtencaoPsicossocial, 3, nullptr,
        [this](const TCampos &d, TAtencaoPsicossocial &r) { LeAtencaoPsicossocial(d, r); },
        [this](TAtencaoPsicossocial &r) {
            r.UnidadesRegionais = UnidadesRegionais(*this, kRegionaisAtenPsico, &TdmConsultas::LeUnidRegionalAtenPsico);
        });
}

void TdmConsultas::CarregaRegimeResidencial()
{
    CarregaLista(
        *this, Estabelecimento.RegimeResidencial, kRegimeResidencial, 3, nullptr,
        [this](const TCampos &d, TRegimeResidencial &r) { LeRegimeResidencial(d, r); },
        [this](TRegimeResidencial &r) {
            r.UnidadesRegionais =
                UnidadesRegionais(*this, kRegionaisRegimeResid, &TdmConsultas::LeUnidRegionalRegimeResid);
        });
}

void TdmConsultas::CarregaAvaliacoes()
{
    CarregaLista(
        *this, Estabelecimento.Avaliacoes, kAvaliacoes, 1, nullptr,
        [this](const TCampos &d, TAvaliacao &r) { LeAvaliacao(d, r, true); },
        // Loaded: the editor journals its removal.
        [](TAvaliacao &r) { r.Inalterado = true; });
}

void TdmConsultas::CarregaContratosAdm()
{
    CarregaLista(
        *this, Estabelecimento.HistoricoContratos, kContratosAdm, 1, "a.dt_vigencia_inicial",
        [this](const TCampos &d, THistoricoContratos &r) { LeContratoAdm(d, r, true); },
        [](THistoricoContratos &) {});
}

void TdmConsultas::CarregaHorariosFuncionamento()
{
    CarregaLista(
        *this, Estabelecimento.HorariosFuncionamento, kHorarios, 1, "a.co_dia_semana, a.hr_inicio_atendimento",
        [this](const TCampos &d, THorarioFuncionamento &r) { LeHorarioFuncionamento(d, r); },
        [](THorarioFuncionamento &) {});
}

// ---------------------------------------------------------------------------
// Row readers

namespace {

// The structure, its partner and its professional in charge, which the
// shelter units and the psychosocial care rows carry alike, and the stamps.
template <class R>
void LeEstruturaAcolhimento(TdmConsultas &consultas, const TdmMain &main, const TCampos &d, R &r)
{
    r.tp_estrutura = Aparado(d, "tp_estrutura");
    r.st_parceria_ong = Aparado(d, "st_parceria_ong");
    r.nu_cnpj_ong = Aparado(d, "nu_cnpj_ong");
    consultas.BuscaNomeOng(r.nu_cnpj_ong, r.NomeOng);
    r.co_profissional_wux = Aparado(d, "co_profissional_wux");
    r.co_cbo = Aparado(d, "co_cbo");
    r.tp_wux_nao_wux = Aparado(d, "tp_wux_nao_wux");
    r.ind_vinculacao = Aparado(d, "ind_vinculacao");
    r.nome_prof = Aparado(d, "nome_prof");
    r.cpf_prof = Aparado(d, "cpf_prof");
    r.cod_cns = Aparado(d, "cod_cns");
    r.no_email = Aparado(d, "no_email");
    r.telefone = Aparado(d, "telefone");
    consultas.BuscaCargaHorariaTotalVinculo(r.unidade_id, r.co_profissional_wux, r.co_cbo, r.ind_vinculacao,
                                            r.tp_wux_nao_wux, r.CargaHorariaTotal);
    r.DescricaoCbo = r.co_cbo + QLatin1String(" - ") + Aparado(d, "descricao");
    r.co_volk_referencia = Aparado(d, "co_volk_referencia");
    consultas.BuscaNomeEstabNacional(r.co_volk_referencia, r.NomeVolkReferencia);
    r.st_unidade_regional = Aparado(d, "st_unidade_regional");
    r.data_atu = Aparado(d, "data_atu");
    r.usuario = Aparado(d, "usuario");
    consultas::LeHistorico(main, d, r);
    r.Inalterado = true;
}

} // namespace

void TdmConsultas::LeUnidadeAcolhimento(const TCampos &d, TUnidadeAcolhimento &r)
{
    r.unidade_id = Aparado(d, "unidade_id");
    r.sq_acolhimento = Aparado(d, "sq_acolhimento");
    r.no_acolhimento = Aparado(d, "no_acolhimento");
    r.nu_acolhimento = Aparado(d, "nu_acolhimento");
    r.tp_acolhimento = Aparado(d, "tp_acolhimento");
    r.no_logradouro = Aparado(d, "no_logradouro");
    r.ds_complemento = Aparado(d, "ds_complemento");
    r.nu_logradouro = Aparado(d, "nu_logradouro");
    r.no_bairro = Aparado(d, "no_bairro");
    r.co_municipio = Aparado(d, "co_municipio");
    r.co_cep = Aparado(d, "co_cep");
    r.co_ddd = Aparado(d, "co_ddd");
    r.nu_telefone = Aparado(d, "nu_telefone");
    r.nu_vagas = Aparado(d, "nu_vagas");
    r.dt_ativacao = Aparado(d, "dt_ativacao");
    r.dt_desativacao = Aparado(d, "dt_desativacao");
    LeEstruturaAcolhimento(*this, m_main, d, r);
}

void TdmConsultas::LeUnidRegionalAcolhimento(const TCampos &d, TUnidRegional_Unid_Acol &r)
{
    r.unidade_id = Aparado(d, "unidade_id");
    r.sq_acolhimento = Aparado(d, "sq_acolhimento");
    r.no_acolhimento = Aparado(d, "no_acolhimento");
    r.co_municipio = Aparado(d, "co_municipio");
    r.data_atu = Aparado(d, "data_atu");
    r.usuario = Aparado(d, "usuario");
    r.cmpt_ini.clear();
    r.cmpt_fim.clear();
    r.dt_hist.clear();
    if (EmConsultaHistorico(m_main)) {
        r.cmpt_ini = Aparado(d, "cmpt_ini");
        r.cmpt_fim = Aparado(d, "cmpt_fim");
        r.dt_hist = Aparado(d, "dt_hist");
    }
    r.Inalterado = true;
}

void TdmConsultas::LeAtencaoPsicossocial(const TCampos &d, TAtencaoPsicossocial &r)
{
    r.unidade_id = Aparado(d, "unidade_id");
    r.nu_vagas_acol_notur = Aparado(d, "nu_vagas_acol_notur");
    LeEstruturaAcolhimento(*this, m_main, d, r);
}

namespace {

// lprax085 and lprax087 share one layout.
template <class R>
void LeRegional(const TdmMain &main, const TCampos &d, R &r)
{
    r.unidade_id = Aparado(d, "unidade_id");
    r.co_municipio = Aparado(d, "co_municipio");
    r.data_atu = Aparado(d, "data_atu");
    r.usuario = Aparado(d, "usuario");
    consultas::LeHistorico(main, d, r);
    r.Inalterado = true;
}

} // namespace

void TdmConsultas::LeUnidRegionalAtenPsico(const TCampos &d, TUnidRegional_Aten_Psico &r)
{
    LeRegional(m_main, d, r);
}

void TdmConsultas::LeUnidRegionalRegimeResid(const TCampos &d, TUnidRegional_RegimeResid &r)
{
    LeRegional(m_main, d, r);
}

void TdmConsultas::LeRegimeResidencial(const TCampos &d, TRegimeResidencial &r)
{
    r.unidade_id = Aparado(d, "unidade_id");
    r.tp_modulo = Aparado(d, "tp_modulo");
    r.nu_vagas_existentes = Aparado(d, "nu_vagas_existentes");
    r.nu_vagas_wux = Aparado(d, "nu_vagas_wux");
    r.dt_ativacao = Aparado(d, "dt_ativacao");
    r.dt_desativacao = Aparado(d, "dt_desativacao");
    r.co_profissional_wux = Aparado(d, "co_profissional_wux");
    r.co_cbo = Aparado(d, "co_cbo");
    r.tp_wux_nao_wux = Aparado(d, "tp_wux_nao_wux");
    r.ind_vinculacao = Aparado(d, "ind_vinculacao");
    r.nome_prof = Aparado(d, "nome_prof");
    r.cpf_prof = Aparado(d, "cpf_prof");
    r.cod_cns = Aparado(d, "cod_cns");
    r.no_email = Aparado(d, "no_email");
    r.telefone = Aparado(d, "telefone");
    BuscaCargaHorariaTotalVinculo(r.unidade_id, r.co_profissional_wux, r.co_cbo, r.ind_vinculacao,
                                  r.tp_wux_nao_wux, r.CargaHorariaTotal);
    r.DescricaoCbo = r.co_cbo + QLatin1String(" - ") + Aparado(d, "DescCBO");
    // The reference psychosocial centre and its professional, from the
    // national list.
    r.co_volk_caps_ref = Aparado(d, "co_volk_caps_ref");
    BuscaCapsReferencia(r.co_volk_caps_ref, r);
    r.co_prof_wux_caps_ref = Aparado(d, "co_prof_wux_caps_ref");
    r.co_cbo_caps_ref = Aparado(d, "co_cbo_caps_ref");
    r.tp_wux_nao_wux_caps_ref = Aparado(d, "tp_wux_nao_wux_caps_ref");
    r.ind_vinculacao_caps_ref = Aparado(d, "ind_vinculacao_caps_ref");
    QString dsCboCaps;
    BuscaDescricaoCbo(r.co_cbo_caps_ref, dsCboCaps);
    r.DescricaoCboCapsReferencia = r.co_cbo_caps_ref + QLatin1String(" - ") + dsCboCaps;
    r.co_volk_unid_basica_ref = Aparado(d, "co_volk_unid_basica_ref");
    BuscaNomeEstabNacional(r.co_volk_unid_basica_ref, r.NomeUnidBasicaReferencia);
    r.co_volk_hosp_geral_ref = Aparado(d, "co_volk_hosp_geral_ref");
    BuscaNomeEstabNacional(r.co_volk_hosp_geral_ref, r.NomeHospGeralReferencia);
    r.st_unidade_regional = Aparado(d, "st_unidade_regional");
    r.data_atu = Aparado(d, "data_atu");
    r.usuario = Aparado(d, "usuario");
    if (EmConsultaHistorico(m_main)) {
        r.cmpt_ini = Aparado(d, "cmpt_ini");
        r.cmpt_fim = Aparado(d, "cmpt_fim");
        r.dt_hist = Aparado(d, "dt_hist");
    }
    r.Inalterado = true;
}

void TdmConsultas::LeAvaliacao(const TCampos &d, TAvaliacao &r, bool comDataAtu)
{
    r.unidade_id = Aparado(d, "unidade_id");
    r.co_avaliacao = Aparado(d, "co_avaliacao");
    r.co_classificacao = Aparado(d, "co_classificacao");
    r.dt_avaliacao = Aparado(d, "dt_avaliacao");
    r.data_atu = comDataAtu ? Aparado(d, "data_atu") : QString();
    r.usuario = Aparado(d, "usuario");
    r.ds_avaliacao = Aparado(d, "ds_avaliacao");
    r.ds_classificacao = Aparado(d, "ds_classificacao");
    if (EmConsultaHistorico(m_main)) {
        r.cmpt_ini = Aparado(d, "cmpt_ini");
        r.cmpt_fim = Aparado(d, "cmpt_fim");
        r.dt_hist = Aparado(d, "dt_hist");
    }
}

void TdmConsultas::LeContratoAdm(const TCampos &d, THistoricoContratos &r, bool comDataAtu)
{
    r.nu_cnpj_adm = Aparado(d, "nu_cnpj_adm");
    r.unidade_id = Aparado(d, "unidade_id");
    r.dt_vigencia_inicial = Aparado(d, "dt_vigencia_inicial");
    r.dt_vigencia_final = Aparado(d, "dt_vigencia_final");
    r.fl_tipo_contrato = Aparado(d, "fl_tipo_contrato");
    r.data_atu = comDataAtu ? Aparado(d, "data_atu") : QString();
    r.usuario = Aparado(d, "usuario");
    BuscaNomeEmpresaAdm(r.nu_cnpj_adm, r.NomeEmpresaAdm);
    QString natureza;
    BuscaNaturezaJuridicaEmpresaAdm(r.nu_cnpj_adm, natureza);
    FormataNaturezaJuridica(natureza, r.NaturezaJuridicaEmpresaAdm);
    if (EmConsultaHistorico(m_main)) {
        r.cmpt_ini = Aparado(d, "cmpt_ini");
        r.cmpt_fim = Aparado(d, "cmpt_fim");
        r.dt_hist = Aparado(d, "dt_hist");
    }
}

void TdmConsultas::LeHorarioFuncionamento(const TCampos &d, THorarioFuncionamento &r)
{
    r.unidade_id = Aparado(d, "unidade_id");
    r.co_dia_semana = Aparado(d, "co_dia_semana");
    r.hr_inicio_atendimento = Aparado(d, "hr_inicio_atendimento");
    r.hr_fim_atendimento = Aparado(d, "hr_fim_atendimento");
    r.data_atu = Aparado(d, "data_atu");
    r.usuario = Aparado(d, "usuario");
    if (EmConsultaHistorico(m_main)) {
        r.cmpt_ini = Aparado(d, "cmpt_ini");
        r.cmpt_fim = Aparado(d, "cmpt_fim");
        r.dt_hist = Aparado(d, "dt_hist");
    }
}

// ---------------------------------------------------------------------------
// Look-ups of the readers. An empty key names nothing: no statement runs.
// The key is compared as a long text, so that a value longer than the
// column (a movement file's row may carry one) finds nothing, as a quoted
// literal would, instead of being refused by the server.

void TdmConsultas::BuscaNomeOng(const QString &cnpj, QString &nome)
{
    nome.clear();
    if (cnpj.isEmpty())
        return;
    db::Query &q = Comando(m_main.qryConsulta1,
                           QStringLiteral("select no_razao_social_ong || ' / ' || no_fantasia_ong as Nome "
                                          "from nprax087 where nu_cnpj_ong = cast(:nu_cnpj_ong as varchar(4000))"));
    LeituraDoChamador leitura(q);
    q.setText(QStringLiteral("nu_cnpj_ong"), cnpj);
    nome = PrimeiroValor(q);
}

void TdmConsultas::BuscaNomeEstabNacional(const QString &volk, QString &nome)
{
    nome.clear();
    if (volk.isEmpty())
        return;
    db::Query &q = Comando(m_main.qryConsulta1, QStringLiteral("select nome_fanta from nprax082 "
                                                              "where volk = cast(:volk as varchar(4000))"));
    LeituraDoChamador leitura(q);
    q.setText(QStringLiteral("volk"), volk);
    nome = PrimeiroValor(q);
}

void TdmConsultas::BuscaCapsReferencia(const QString &volk, TRegimeResidencial &regime)
{
    regime.NomeCapsReferencia.clear();
    regime.CpfProfCapsReferencia.clear();
    regime.NomeProfCapsReferencia.clear();
    regime.CargaHorariaCapsReferencia.clear();
    regime.CnsProfCapsReferencia.clear();
    regime.EmailCapsReferencia.clear();
    regime.TelefoneCapsReferencia.clear();
    if (volk.isEmpty())
        return;
    db::Query &q = Comando(m_main.qryConsulta1,
                           QStringLiteral("select nome_fanta, co_cpf, no_profissional, ch_total, co_cns, no_email, "
                                          "nu_telefone from nprax088 where volk = cast(:volk as varchar(4000))"));
    LeituraDoChamador leitura(q);
    q.setText(QStringLiteral("volk"), volk);
    q.open();
    Fecha fecha(q);
    if (q.eof())
        return;
    const TCampos d(q);
    regime.NomeCapsReferencia = Aparado(d, "nome_fanta");
    regime.CpfProfCapsReferencia = Aparado(d, "co_cpf");
    regime.NomeProfCapsReferencia = Aparado(d, "no_profissional");
    regime.CargaHorariaCapsReferencia = Aparado(d, "ch_total");
    regime.CnsProfCapsReferencia = Aparado(d, "co_cns");
    regime.EmailCapsReferencia = Aparado(d, "no_email");
    regime.TelefoneCapsReferencia = Aparado(d, "nu_telefone");
}

void TdmConsultas::BuscaNomeEmpresaAdm(const QString &cnpj, QString &nome)
{
    nome.clear();
    if (cnpj.isEmpty())
        return;
    db::Query &q = Comando(qryConsultaAux,
                           QStringLiteral("select no_empresarial from nprax101 "
                                          "where nu_cnpj_adm = cast(:nu_cnpj_adm as varchar(4000))"));
    LeituraDoChamador leitura(q);
    q.setText(QStringLiteral("nu_cnpj_adm"), cnpj);
    nome = PrimeiroValor(q);
}

void TdmConsultas::BuscaNaturezaJuridicaEmpresaAdm(const QString &cnpj, QString &codigo)
{
    codigo.clear();
    if (cnpj.isEmpty())
        return;
    db::Query &q = Comando(qryConsultaAux,
                           QStringLiteral("select co_natureza_jur from nprax101 "
                                          "where nu_cnpj_adm = cast(:nu_cnpj_adm as varchar(4000))"));
    LeituraDoChamador leitura(q);
    q.setText(QStringLiteral("nu_cnpj_adm"), cnpj);
    codigo = PrimeiroValor(q);
}
