// The professionals: the readers of a professional, a link, an ended link and
// a justification (from the registry or from the packet rows of a movement
// file), the loader of one professional with his or her links and ended
// links, and the professionals report cursor with its two readers.
//
// The module's current professional is filled here and handed out as
// copies. Values reach the statements as parameters; database errors reach
// the caller as db::Error, but for an error while a link list is filled,
// which drops the professional instead (an empty nome_prof).
#include "uDmConsultas.h"

#include "uDmMain.h"

#include "uDmConsultasAbertura.h"
#include "uSeloRegistro.h"

namespace {

using consultas::EmConsultaHistorico;

using consultas::TextoRegistro;

// A column of the row as the records hold it, trimmed. The row must carry
// it: a reader given a row of another layout fails instead of filling the
// record with blanks.
QString Campo(const TCampos &dados, const char *coluna)
{
    if (!dados.Existe(coluna))
        throw TColunaAusente(QLatin1String(coluna));
    return TextoRegistro(dados, coluna).trimmed();
}

// The preceptor and resident marks: "2" (no) unless the row says otherwise.
QString Marca(const TCampos &dados, const char *coluna)
{
    const QString valor = Campo(dados, coluna);
    return valor.isEmpty() ? QStringLiteral("2") : valor;
}

QString TextoErro(const std::exception &e)
{
    if (const auto *erro = dynamic_cast<const db::Error *>(&e))
        return erro->message();
    return QString::fromLocal8Bit(e.what());
}

// The statements of the link lists: every column of the link (a) with its
// establishment (b) and CBO (c); the ended links also with their leaving
// reason (d). The history clause and the establishment filter follow.
constexpr char kSqlVinculos[] =
    "select a.*, b.volk, b.Nome_Fanta, b.codmungest, b.StatusMov as StatusMovEst, c.Descricao, c.tp_cbo_saude "
    "from lprax021 a, lprax004 b, nprax026 c "
    "where a.unidade_id = b.unidade_id and a.cod_cbo = c.cod_cbo and a.prof_id = :prof_id";
constexpr char kSqlVinculosDesligados[] =
    "select a.*, b.volk, b.Nome_Fanta, b.codmungest, c.Descricao, d.ds_motivo_deslig "
    "from lprax068 a, lprax004 b, nprax026 c, nprax061 d "
    "where a.unidade_id = b.unidade_id and a.cod_cbo = c.cod_cbo and a.cd_motivo_deslig = d.cd_motivo_deslig "
    "and a.prof_id = :prof_id and a.Dt_Desligamento is not null";
constexpr char kSqlConselho[] = "select descricao from nprax033 where codorgemis = :codorgemis";

} // namespace

// ---------------------------------------------------------------------------
// Row readers

void TdmConsultas::LeProfissional(const TCampos &dados, TProfissional &profissional)
{
    TProfissional p;
    auto c = [&](const char *coluna) { return Campo(dados, coluna); };
    p.prof_id = c("prof_id");
    p.prof_idNovo = p.prof_id;
    p.cpf_prof = c("cpf_prof");
    p.pispasep = c("pispasep");
    p.nome_prof = c("nome_prof");
    p.nome_mae = c("nome_mae");
    p.data_nasc = c("data_nasc");
    p.cod_mun = c("cod_mun");
    p.sexo = c("sexo");
    p.num_livro = c("num_livro");
    p.num_folha = c("num_folha");
    p.num_termo = c("num_termo");
    p.codorgemis = c("codorgemis");
    p.data_emiss = c("data_emiss");
    p.num_ident = c("num_ident");
    p.sigla_est = c("sigla_est");
    p.dtemiident = c("dtemiident");
    p.data_entra = c("data_entra");
    p.ctps_numer = c("ctps_numer");
    p.serie = c("serie");
    p.sigestctps = c("sigestctps");
    p.dtemisctps = c("dtemisctps");
    p.logradouro = c("logradouro");
    p.numero = c("numero");
    p.complement = c("complement");
    p.bairrodist = c("bairrodist");
    p.cod_cep = c("cod_cep");
    p.sigla_uf = c("sigla_uf");
    p.codescolar = c("codescolar");
    p.cod_certid = c("cod_certid");
    p.ind_nacio = c("ind_nacio");
    p.nome_carto = c("nome_carto");
    p.cod_banco = c("cod_banco");
    p.cd_pais = c("cd_pais");
    p.co_pais_resid = c("co_pais_resid");
    p.num_agenc = c("num_agenc");
    p.conta_cc = c("conta_cc");
    p.cod_cns = c("cod_cns");
    p.d_tercqaj = c("d_tercqaj");
    p.status = c("status");
    p.data_atu = c("data_atu");
    p.usuario = c("usuario");
    p.cd_raca = c("cd_raca");
    p.co_etnia = c("co_etnia");
    p.nome_pai = c("nome_pai");
    p.telefone = c("telefone");
    p.cd_tp_logr = c("cd_tp_logr");
    p.portaria = c("portaria");
    p.dt_natur = c("dt_natur");
    p.no_email = c("no_email");
    p.nu_carteira_hab = c("nu_carteira_hab");
    p.uf_carteira_hab = c("uf_carteira_hab");
    p.dt_emis_carteira_hab = c("dt_emis_carteira_hab");
    p.st_nmprof_cadwux = c("st_nmprof_cadwux");
    p.cod_mun_res = c("cod_mun_res");
    p.uf_res = c("uf_res");
    p.statusmov = c("statusmov");
    // The country names come from the country table, not from the row.
    BuscaDescricaoPais(p.cd_pais, p.nome_pais);
    BuscaDescricaoPais(p.co_pais_resid, p.NomePaisResid);
    // Files of older versions carry no health-card correction mark.
    if (dados.Existe("st_cns_corrigido"))
        p.st_cns_corrigido = c("st_cns_corrigido");
    if (EmConsultaHistorico(m_main)) {
        p.cmpt_ini = c("cmpt_ini");
        p.cmpt_fim = c("cmpt_fim");
        p.dt_hist = c("dt_hist");
    }
    profissional = p;
}

void TdmConsultas::LeVinculoProf(const TCampos &dados, bool juncao, TVinculoProf &vinculo)
{
    TVinculoProf v;
    auto c = [&](const char *coluna) { return Campo(dados, coluna); };
    v.unidade_id = c("unidade_id");
    v.prof_id = c("prof_id");
    v.cod_cbo = c("cod_cbo");
    v.ind_vinc = c("ind_vinc");
    v.nu_cnpj_det_vinc = c("nu_cnpj_det_vinc");
    v.cghoraoutr = c("cghoraoutr");
    v.cg_horaamb = c("cg_horaamb");
    v.conselhoid = c("conselhoid");
    v.n_registro = c("n_registro");
    v.sg_uf_crm = c("sg_uf_crm");
    v.tp_preceptor = Marca(dados, "tp_preceptor");
    v.tp_residente = Marca(dados, "tp_residente");
    BuscaStHabilitadoVinculo(v.ind_vinc, v.st_habilitado);
    v.usuario = c("usuario");
    v.statusmov = c("statusmov");
    v.data_atu = c("data_atu");
    v.cghorahosp = c("cghorahosp");
    v.tp_wux_nao_wux = c("tp_wux_nao_wux");
    if (EmConsultaHistorico(m_main)) {
        v.cmpt_ini = c("cmpt_ini");
        v.cmpt_fim = c("cmpt_fim");
        v.dt_hist = c("dt_hist");
    }
    if (juncao) {
        v.VolkNomeFanta = c("volk") + u'-' + c("Nome_fanta");
        v.DescricaoCbo = v.cod_cbo + u'-' + c("Descricao");
        v.StatusMovEst = c("StatusMovEst");
        v.tp_cbo_saude = c("tp_cbo_saude");
        // The entry date kept for the link, read from the registry also in
        // the history consultation.
        BuscaDtEntradaVinculo(v.unidade_id, v.prof_id, v.cod_cbo, v.ind_vinc, v.tp_wux_nao_wux, QString(),
                              v.dt_entrada);
    }
    v.Inalterado = true;
    vinculo = v;
}

void TdmConsultas::LeVinculoDesligProf(const TCampos &dados, bool juncao, TVinculoDesligProf &vinculo)
{
    TVinculoDesligProf v;
    auto c = [&](const char *coluna) { return Campo(dados, coluna); };
    v.unidade_id = c("unidade_id");
    v.prof_id = c("prof_id");
    v.seq_profdesvinc = c("seq_profdesvinc");
    v.cod_cbo = c("cod_cbo");
    v.ind_vinc = c("ind_vinc");
    v.nu_cnpj_det_vinc = c("nu_cnpj_det_vinc");
    v.cghoraoutr = c("cghoraoutr");
    v.cg_horaamb = c("cg_horaamb");
    v.cghorahosp = c("cghorahosp");
    v.conselhoid = c("conselhoid");
    v.n_registro = c("n_registro");
    v.sg_uf_crm = c("sg_uf_crm");
    v.competencia = c("competencia");
    v.dt_entrada = c("dt_entrada");
    v.dt_desligamento = c("dt_desligamento");
    v.cd_motivo_deslig = c("cd_motivo_deslig");
    v.tp_preceptor = Marca(dados, "tp_preceptor");
    v.tp_residente = Marca(dados, "tp_residente");
    v.usuario = c("usuario");
    v.data_atu = c("data_atu");
    v.tp_wux_nao_wux = c("tp_wux_nao_wux");
    if (EmConsultaHistorico(m_main)) {
        v.cmpt_ini = c("cmpt_ini");
        v.cmpt_fim = c("cmpt_fim");
        v.dt_hist = c("dt_hist");
    }
    if (juncao) {
        v.VolkNomeFanta = c("volk") + u'-' + c("Nome_fanta");
        v.DescricaoCbo = v.cod_cbo + u'-' + c("Descricao");
        v.ds_motivo_deslig = c("ds_motivo_deslig");
    }
    v.Inalterado = true;
    vinculo = v;
}

void TdmConsultas::LeJustificativaProf(const TCampos &dados, bool comSequencia, TJustificativaProf &justificativa)
{
    TJustificativaProf j;
    auto c = [&](const char *coluna) { return Campo(dados, coluna); };
    j.unidade_id = c("unidade_id");
    j.prof_id = c("prof_id");
    j.fl_artigo_port = c("fl_artigo_port");
    j.ds_justificativa = c("ds_justificativa");
    j.co_mun_gestor = c("co_mun_gestor");
    j.ind_gestor = c("ind_gestor");
    j.usuario = c("usuario");
    j.data_atu = c("data_atu");
    if (comSequencia)
        j.sq_justificativa = c("sq_justificativa");
    if (EmConsultaHistorico(m_main)) {
        j.cmpt_ini = c("cmpt_ini");
        j.cmpt_fim = c("cmpt_fim");
        j.dt_hist = c("dt_hist");
    }
    j.Inalterado = true;
    justificativa = j;
}

// ---------------------------------------------------------------------------
// The loader of one professional

void TdmConsultas::LeProfissionalAtual(bool comListas, const QString &unidadeId)
{
    LeProfissional(TCampos(qryConsultaRl1), Profissional);
    Profissional.Vinculos.clear();
    Profissional.VinculosDesligados.clear();
    if (comListas)
        CarregaVinculosProfissional(unidadeId);
}

void TdmConsultas::CarregaVinculosProfissional(const QString &unidadeId)
{
    if (Profissional.nome_prof.isEmpty())
        return;
    const bool porEstabelecimento = !unidadeId.isEmpty();
    auto texto = [&](const char *selecao) {
        QString sql = QLatin1String(selecao) + FiltroCompetenciaHistorico(2);
        if (porEstabelecimento)
            sql += QStringLiteral(" and b.Unidade_id = :unidade_id");
        return consultas::ComoTexto(sql, {"prof_id", "unidade_id"});
    };
    auto abre = [&](db::Query &q) {
        q.setText(QStringLiteral("prof_id"), Profissional.prof_id);
        if (porEstabelecimento)
            q.setText(QStringLiteral("unidade_id"), unidadeId);
        AtribuiCompetenciaHistorico(q);
        q.open();
    };
    // A failure in the middle of a list leaves the professional unusable:
    // callers take the emptied name for a professional not found.
    auto falha = [&](int local, const std::exception &e) {
        Profissional.nome_prof.clear();
        RegistraErro("CarregaVinculosProfissional", local, TextoErro(e));
    };

    // The links, each with the description of its council. The cursor goes
    // forward only: the list grows as the rows come, in the database's order.
    db::Query &vinculos = Comando(qryConsultaRl2, texto(kSqlVinculos));
    abre(vinculos);
    try {
        db::Query &conselho = Comando(qryConsultaRl3, consultas::ComoTexto(QLatin1String(kSqlConselho),
                                                                           {"codorgemis"}));
        for (; !vinculos.eof(); vinculos.next()) {
            TVinculoProf v;
            LeVinculoProf(TCampos(vinculos), true, v);
            conselho.close();
            conselho.setText(QStringLiteral("codorgemis"), v.conselhoid);
            conselho.open();
            if (!conselho.eof())
                v.DescricaoConselho = conselho.asString(QStringLiteral("descricao")).trimmed();
            conselho.close();
            Profissional.Vinculos.append(v);
        }
    } catch (const std::exception &e) {
        falha(1, e);
    }
    vinculos.close();

    db::Query &desligados = Comando(qryConsultaRl2, texto(kSqlVinculosDesligados));
    abre(desligados);
    try {
        for (; !desligados.eof(); desligados.next()) {
            TVinculoDesligProf v;
            LeVinculoDesligProf(TCampos(desligados), true, v);
            Profissional.VinculosDesligados.append(v);
        }
    } catch (const std::exception &e) {
        falha(2, e);
    }
    desligados.close();
}

TProfissional TdmConsultas::CarregaProfissional(const QString &profId, const QString &cpf, bool comListas,
                                                bool transacaoAberta)
{
    LimpaProfissional(Profissional);
    if (!transacaoAberta)
        m_main.ReiniciaConsulta(true);
    db::Query &q = qryConsultaRl1;
    try {
        // The row by key alone, also in the history consultation: only the
        // lists are limited to the chosen competence.
        if (!profId.isEmpty())
            consultas::Abre(q, QStringLiteral("select * from lprax018 where prof_id = :prof_id"),
                            {{"prof_id", profId}});
        else
            consultas::Abre(q, QStringLiteral("select * from lprax018 where cpf_prof = :cpf_prof"),
                            {{"cpf_prof", cpf}});
        if (!q.eof()) {
            // The editor's load (with the lists, in a read of its own) may
            // be saved: its stamp covers the links the save rewrites.
            QString selo = SeloRegistro(q, "lprax018");
            if (comListas && !transacaoAberta)
                selo = SeloParaGravacao(selo, "lprax018", {{"prof_id", q.asString(QStringLiteral("prof_id"))}});
            LeProfissionalAtual(comListas, QString());
            Profissional.selo = selo;
        }
        q.close();
    } catch (...) {
        q.close();
        if (!transacaoAberta)
            m_main.ReiniciaConsulta(false);
        throw;
    }
    if (!transacaoAberta)
        m_main.ReiniciaConsulta(false);
    return Profissional;
}

// ---------------------------------------------------------------------------
// The professionals report cursor

bool TdmConsultas::AbreRlProfissionais(const QString &unidadeId, const QString &codMunGest, const QString &cpf,
                                       const QString &profId, const QString &tipo)
{
    if (!m_main.ReiniciaConsulta(true))
        return false;
    QString sql = QStringLiteral("select a.* from lprax018 a where ");
    if (!unidadeId.isEmpty())
        sql += QStringLiteral("exists (select 1 from lprax021 b where b.prof_id = a.prof_id "
                              "and b.unidade_id = :unidade_id)");
    else if (!codMunGest.isEmpty())
        sql += QStringLiteral("exists (select 1 from lprax021 b join lprax004 c on c.unidade_id = b.unidade_id "
                              "where b.prof_id = a.prof_id and c.CodMunGest = :codmungest)");
    else if (!cpf.isEmpty())
        sql += QStringLiteral("a.cpf_prof = :cpf_prof");
    else if (!profId.isEmpty())
        sql += QStringLiteral("a.prof_id = :prof_id");
    else
        sql += QStringLiteral("a.nome_prof is not null");
    if (tipo == QLatin1String("1"))
        sql += QStringLiteral(" and exists (select 1 from lprax021 v where v.prof_id = a.prof_id "
                              "and v.tp_wux_nao_wux = 'S')");
    else if (tipo == QLatin1String("2"))
        sql += QStringLiteral(" and exists (select 1 from lprax021 v where v.prof_id = a.prof_id "
                              "and v.tp_wux_nao_wux = 'N')");
    else if (tipo == QLatin1String("3"))
        sql += QStringLiteral(" and not exists (select 1 from lprax021 v where v.prof_id = a.prof_id)");
    else if (tipo == QLatin1String("4"))
        sql += QStringLiteral(" and exists (select 1 from lprax018 o where o.cpf_prof = a.cpf_prof "
                              "and o.prof_id <> a.prof_id)");
    sql += QStringLiteral(" order by a.nome_prof");
    db::Query &q = qryConsultaRl1;
    try {
        if (consultas::AbreRelatorio(q, sql,
                                     {{"unidade_id", unidadeId},
                                      {"codmungest", codMunGest},
                                      {"cpf_prof", cpf},
                                      {"prof_id", profId}}))
            return true;
    } catch (...) {
        q.close();
        throw;
    }
    q.close();
    m_main.ReiniciaConsulta(false);
    return false;
}

TProfissional TdmConsultas::ProximoProfissionalRl(const QString &unidadeId)
{
    Profissional.nome_prof.clear();
    db::Query &q = qryConsultaRl1;
    if (!q.isOpen() || q.eof()) {
        q.close();
        m_main.ReiniciaConsulta(false);
    } else {
        LeProfissionalAtual(true, unidadeId);
        q.next();
    }
    return Profissional;
}

TInfoRl TdmConsultas::LeRlProfSemVinc()
{
    InfoRl.codigo.clear();
    db::Query &q = qryConsultaRl1;
    if (!q.isOpen() || q.eof()) {
        q.close();
    } else {
        // As stored: the report prints the columns as they are.
        InfoRl.codigo = q.asString(QStringLiteral("cpf_prof"));
        InfoRl.nome = q.asString(QStringLiteral("cod_cns"));
        InfoRl.info1 = q.asString(QStringLiteral("nome_prof"));
        q.next();
    }
    return InfoRl;
}
