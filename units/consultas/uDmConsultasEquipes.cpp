// The care teams and the therapeutic-residence professionals of the
// establishment being loaded, and the description look-ups of teams and
// territory that they use.
//
// The statements are constant texts with the keys as parameters, kept
// prepared by Comando: the whole-establishment loader runs them for every
// team and member of establishment after establishment. They run inside the
// caller's read transaction; a look-up called with none active starts the
// transaction of its component for that one read. The look-ups compare
// their values as long texts: a code typed longer than its column finds
// nothing, as it does when compared as a quoted literal, instead of being
// refused by the server.
#include "uDmConsultas.h"

#include "uDmConsultasAbertura.h"

#include "uCampos.h"
#include "uDmMain.h"

#include <QDateTime>
#include <QTime>

namespace {

using consultas::Aparado;

using consultas::EmConsultaHistorico;

// A column as the shared records hold it, as stored: dates "dd/mm/yyyy",
// date and time "dd/mm/yyyy hh:mm:ss" (the date alone at midnight),
// whatever the station's date format; null the empty text.
QString Valor(const TCampos &dados, const char *coluna) { return consultas::TextoRegistro(dados, coluna); }


// The team row (lprax037 with the ds_equipe of its type), trimmed, with the
// descriptions of its area, segment, sub-type and deactivation. statusmov is
// left as it is: the establishment's team list never carries it.
void LeEquipeEstabelecimento(TdmConsultas &c, const TCampos &d, bool historico, TEquipe &e)
{
    e.cod_mun = Aparado(d, "cod_mun");
    e.cod_area = Aparado(d, "cod_area");
    e.seq_equipe = Aparado(d, "seq_equipe");
    e.co_equipe = Aparado(d, "co_equipe");
    QString cdSegmento;
    c.BuscaDescricaoArea(e.cod_mun, e.cod_area, cdSegmento, e.ds_area);
    e.unidade_id = Aparado(d, "unidade_id");
    e.tp_equipe = Aparado(d, "tp_equipe");
    e.ds_equipe = Aparado(d, "ds_equipe");
    e.co_sub_tipo_equipe = Aparado(d, "co_sub_tipo_equipe");
    c.BuscaDescricaoSubTipoEquipe(e.co_sub_tipo_equipe, e.ds_sub_tipo_equipe);
    e.nm_referencia = Aparado(d, "nm_referencia");
    e.cd_segmento = cdSegmento;
    c.BuscaDescricaoSegmento(e.cod_mun, e.cd_segmento, e.ds_segmento);
    c.BuscaTipoSegmento(e.cod_mun, e.cd_segmento, e.tp_segmento);
    e.tp_pop_assist_quilomb = Aparado(d, "tp_pop_assist_quilomb");
    e.tp_pop_assist_assent = Aparado(d, "tp_pop_assist_assent");
    e.tp_pop_assist_geral = Aparado(d, "tp_pop_assist_geral");
    e.tp_pop_assist_escola = Aparado(d, "tp_pop_assist_escola");
    e.tp_pop_assist_Pronasci = Aparado(d, "tp_pop_assist_Pronasci");
    e.tp_pop_assist_Indigena = Aparado(d, "tp_pop_assist_Indigena");
    e.tp_pop_assist_ribeirinha = Aparado(d, "tp_pop_assist_ribeirinha");
    e.tp_pop_assist_situacao_rua = Aparado(d, "tp_pop_assist_situacao_rua");
    e.tp_pop_assist_priv_liberdade = Aparado(d, "tp_pop_assist_priv_liberdade");
    e.tp_pop_assist_conflito_lei = Aparado(d, "tp_pop_assist_conflito_lei");
    e.tp_pop_assist_adol_conf_lei = Aparado(d, "tp_pop_assist_adol_conf_lei");
    e.dt_ativacao = Aparado(d, "dt_ativacao");
    e.dt_desativacao = Aparado(d, "dt_desativacao");
    e.cd_motivo_desativ = Aparado(d, "cd_motivo_desativ");
    c.BuscaDescricaoMotivoDesativEquipe(e.cd_motivo_desativ, e.ds_motivo_desativ);
    e.cd_tp_desativ = Aparado(d, "cd_tp_desativ");
    c.BuscaDescricaoTipoDesativEquipe(e.cd_tp_desativ, e.ds_tp_desativ);
    e.co_volk_uom = Aparado(d, "co_volk_uom");
    e.nu_ch_amb_uom = Aparado(d, "nu_ch_amb_uom");
    e.co_prof_wux_preceptor = Aparado(d, "co_prof_wux_preceptor");
    e.co_volk_preceptor = Aparado(d, "co_volk_preceptor");
    e.data_atu = Aparado(d, "data_atu");
    e.usuario = Aparado(d, "usuario");
    if (historico) {
        e.cmpt_ini = Aparado(d, "cmpt_ini");
        e.cmpt_fim = Aparado(d, "cmpt_fim");
        e.dt_hist = Aparado(d, "dt_hist");
    }
}

// Opens one of the team's lists: the team key as p1, p2, p3, the
// competence bound when the text carries its clause.
db::Query &AbreListaEquipe(TdmConsultas &c, db::Query &componente, const QString &sql, const TEquipe &e)
{
    db::Query &q = c.Comando(componente, sql);
    q.setText(QStringLiteral("p1"), e.cod_mun);
    q.setText(QStringLiteral("p2"), e.cod_area);
    q.setText(QStringLiteral("p3"), e.seq_equipe);
    c.AtribuiCompetenciaHistorico(q);
    q.open();
    return q;
}

// The team's family-health links, health-gym links, served municipalities,
// support units and support boats: every row grows its list, values as
// stored, no mark (the establishment's team list is not the team editor's).
void CarregaListasEquipe(TdmConsultas &c, TEquipe &e)
{
    const QString filtro = c.FiltroCompetenciaHistorico(1);
    const QString chave = QStringLiteral(" where a.cod_mun = :p1 and a.cod_area = :p2 and a.seq_equipe = :p3");
    const QString ordem = QStringLiteral(" order by a.cod_mun, a.cod_area, a.seq_equipe");

    // The linked team's type is described from the team types; a link whose
    // type is missing there is still listed, with an empty description.
    db::Query &esf = AbreListaEquipe(
        c, c.qryConsulta3,
        QStringLiteral("select a.*, b.ds_equipe from lprax059 a left join nprax046 b on b.tp_equipe = a.tp_equipe_esf")
            + chave + filtro + ordem,
        e);
    for (; !esf.eof(); esf.next()) {
        const TCampos d(esf);
        TVincESF_NASF v;
        v.cod_mun = Valor(d, "cod_mun");
        v.cod_area = Valor(d, "cod_area");
        v.seq_equipe = Valor(d, "seq_equipe");
        v.cod_mun_esf = Valor(d, "cod_mun_esf");
        v.cod_area_esf = Valor(d, "cod_area_esf");
        v.seq_equipe_esf = Valor(d, "seq_equipe_esf");
        v.sequencial = Valor(d, "sequencial");
        v.unidade_id = Valor(d, "unidade_id");
        v.tp_equipe_esf = Valor(d, "tp_equipe_esf");
        v.ds_equipe = Valor(d, "ds_equipe");
        v.volk_esf = Valor(d, "volk_esf");
        v.nome_fanta_esf = Valor(d, "nome_fanta_esf");
        v.ds_area_esf = Valor(d, "ds_area_esf");
        v.cd_segmento_esf = Valor(d, "cd_segmento_esf");
        v.ds_segmento_esf = Valor(d, "ds_segmento_esf");
        v.data_atu = Valor(d, "data_atu");
        v.usuario = Valor(d, "usuario");
        e.VinculosESF_NASF.append(v);
    }
    esf.close();

    db::Query &academia =
        AbreListaEquipe(c, c.qryConsulta3, QStringLiteral("select a.* from lprax077 a") + chave + filtro + ordem, e);
    for (; !academia.eof(); academia.next()) {
        const TCampos d(academia);
        TVincNASF_Acad_Saude v;
        v.cod_mun = Valor(d, "cod_mun");
        v.cod_area = Valor(d, "cod_area");
        v.seq_equipe = Valor(d, "seq_equipe");
        v.unidade_id = Valor(d, "unidade_id");
        v.volk = Valor(d, "volk");
        c.BuscaNomeEstabelecimento(v.volk, v.unidade_id, v.nome_fanta);
        v.data_atu = Valor(d, "data_atu");
        v.usuario = Valor(d, "usuario");
        e.VinculosNASF_Acad_Saude.append(v);
    }
    academia.close();

    db::Query &municipios =
        AbreListaEquipe(c, c.qryConsulta3, QStringLiteral("select a.* from lprax076 a") + chave + filtro + ordem, e);
    for (; !municipios.eof(); municipios.next()) {
        const TCampos d(municipios);
        TMunAtendido m;
        m.cod_mun = Valor(d, "cod_mun");
        m.cod_area = Valor(d, "cod_area");
        m.seq_equipe = Valor(d, "seq_equipe");
        m.cod_mun_atendido = Valor(d, "cod_mun_atendido");
        m.data_atu = Valor(d, "data_atu");
        m.usuario = Valor(d, "usuario");
        e.MunicipiosAtendidos.append(m);
    }
    municipios.close();

    db::Query &apoio =
        AbreListaEquipe(c, c.qryConsulta3, QStringLiteral("select a.* from lprax095 a") + chave + filtro + ordem, e);
    for (; !apoio.eof(); apoio.next()) {
        const TCampos d(apoio);
        TUnidadeApoio u;
        u.cod_mun = Valor(d, "cod_mun");
        u.cod_area = Valor(d, "cod_area");
        u.seq_equipe = Valor(d, "seq_equipe");
        u.unidade_id = Valor(d, "unidade_id");
        u.cod_endcompl = Valor(d, "cod_endcompl");
        u.data_atu = Valor(d, "data_atu");
        u.usuario = Valor(d, "usuario");
        e.UnidadesApoio.append(u);
    }
    apoio.close();

    db::Query &barcos = AbreListaEquipe(
        c, c.qryConsulta3,
        QStringLiteral("select a.* from lprax096 a") + chave + filtro + ordem + QStringLiteral(", a.nu_embarcacao"), e);
    for (; !barcos.eof(); barcos.next()) {
        const TCampos d(barcos);
        TEmbarcacaoApoio b;
        b.cod_mun = Valor(d, "cod_mun");
        b.cod_area = Valor(d, "cod_area");
        b.seq_equipe = Valor(d, "seq_equipe");
        b.nu_embarcacao = Valor(d, "nu_embarcacao");
        b.no_embarcacao = Valor(d, "no_embarcacao");
        b.ds_comun_atendida = Valor(d, "ds_comun_atendida");
        b.data_atu = Valor(d, "data_atu");
        b.usuario = Valor(d, "usuario");
        e.EmbarcacoesApoio.append(b);
    }
    barcos.close();
}

// The member's differentiated workloads and complementary attendance, with
// the summary fields: workload types '01' and '02' give the establishment
// concerned, '03' to '09' the hours (a later row of a type overwrites the
// earlier one); the first, second and fourth attendance rows give
// VolkAtendComp1 to VolkAtendComp3. Within the member the rows come in key
// order, so the summary is the same at every load.
void CarregaListasMembro(TdmConsultas &c, TProfEquipe &m)
{
    const QString filtro = c.FiltroCompetenciaHistorico(1);
    const QString chave = QStringLiteral(
        " where a.cod_mun = :p1 and a.cod_area = :p2 and a.seq_equipe = :p3 and a.prof_id = :p4");
    auto abre = [&](const QString &sql) -> db::Query & {
        db::Query &q = c.Comando(c.qryConsulta4, sql);
        q.setText(QStringLiteral("p1"), m.cod_mun);
        q.setText(QStringLiteral("p2"), m.cod_area);
        q.setText(QStringLiteral("p3"), m.seq_equipe);
        q.setText(QStringLiteral("p4"), m.prof_id);
        c.AtribuiCompetenciaHistorico(q);
        q.open();
        return q;
    };

    db::Query &cargas = abre(QStringLiteral("select a.* from lprax043 a") + chave + filtro
                             + QStringLiteral(" order by a.cod_mun, a.cod_area, a.seq_equipe, a.tp_chdifer, "
                                              "a.seq_chdifer"));
    for (; !cargas.eof(); cargas.next()) {
        const TCampos d(cargas);
        TVolkCHDiferenciada ch;
        ch.cod_mun = Valor(d, "cod_mun");
        ch.cod_area = Valor(d, "cod_area");
        ch.seq_equipe = Valor(d, "seq_equipe");
        ch.prof_id = Valor(d, "prof_id");
        ch.tp_chdifer = Valor(d, "tp_chdifer");
        ch.seq_chdifer = Valor(d, "seq_chdifer");
        ch.volk_chdifer = Valor(d, "volk_chdifer");
        ch.cghoraoutr = Valor(d, "cghoraoutr");
        ch.data_atu = Valor(d, "data_atu");
        ch.usuario = Valor(d, "usuario");
        QString *const resumo[] = {&m.VolkCHDifer01, &m.VolkCHDifer02, &m.CHDifer03, &m.CHDifer04, &m.CHDifer05,
                                   &m.CHDifer06,     &m.CHDifer07,     &m.CHDifer08, &m.CHDifer09};
        const QString tipo = ch.tp_chdifer.trimmed();
        for (int t = 1; t <= 9; ++t) {
            if (tipo == QStringLiteral("0%1").arg(t)) {
                *resumo[t - 1] = t <= 2 ? ch.volk_chdifer : ch.cghoraoutr;
                break;
            }
        }
        m.CHDiferenciadas.append(ch);
    }
    cargas.close();

    db::Query &atendimentos = abre(QStringLiteral("select a.* from lprax044 a") + chave + filtro
                                   + QStringLiteral(" order by a.cod_mun, a.cod_area, a.seq_equipe, "
                                                    "a.volk_atendcomp"));
    for (int linha = 1; !atendimentos.eof(); atendimentos.next(), ++linha) {
        const TCampos d(atendimentos);
        TVolkAtendCompProf at;
        at.cod_mun = Valor(d, "cod_mun");
        at.cod_area = Valor(d, "cod_area");
        at.seq_equipe = Valor(d, "seq_equipe");
        at.prof_id = Valor(d, "prof_id");
        at.volk_atendcomp = Valor(d, "volk_atendcomp");
        at.data_atu = Valor(d, "data_atu");
        at.usuario = Valor(d, "usuario");
        if (linha == 1)
            m.VolkAtendComp1 = at.volk_atendcomp;
        else if (linha == 2)
            m.VolkAtendComp2 = at.volk_atendcomp;
        else if (linha == 4)
            m.VolkAtendComp3 = at.volk_atendcomp;
        m.AtendimentosComplementares.append(at);
    }
    atendimentos.close();
}

// The team's members (lprax038 with the professional's name and CPF), values
// as stored, each with the hours of its link, the resident and programme
// flags, the complementary workload's professional and CBO, and its two
// lists. Within the team the members come in key order.
void CarregaMembrosEquipe(TdmConsultas &c, TEquipe &e)
{
    db::Query &membros = AbreListaEquipe(
        c, c.qryConsulta3,
        QStringLiteral("select a.*, b.nome_prof, b.cpf_prof from lprax038 a join lprax018 b on b.prof_id = a.prof_id "
                       "where a.cod_mun = :p1 and a.cod_area = :p2 and a.seq_equipe = :p3")
            + c.FiltroCompetenciaHistorico(2)
            + QStringLiteral(" order by a.cod_mun, a.cod_area, a.seq_equipe, a.prof_id"),
        e);
    for (; !membros.eof(); membros.next()) {
        const TCampos d(membros);
        TProfEquipe m;
        m.cod_mun = Valor(d, "cod_mun");
        m.cod_area = Valor(d, "cod_area");
        m.seq_equipe = Valor(d, "seq_equipe");
        m.unidade_id = Valor(d, "unidade_id");
        m.prof_id = Valor(d, "prof_id");
        m.nome_prof = Valor(d, "nome_prof");
        m.cpf_prof = Valor(d, "cpf_prof");
        m.cod_cbo = Valor(d, "cod_cbo");
        c.BuscaDescricaoCbo(m.cod_cbo, m.ds_cbo);
        m.ind_vinc = Valor(d, "ind_vinc");
        m.tp_wux_nao_wux = Valor(d, "tp_wux_nao_wux");
        c.BuscaCargaHorariaVinculo(m.unidade_id, m.prof_id, m.cod_cbo, m.ind_vinc, m.tp_wux_nao_wux, m.cg_horaamb,
                                   m.cghorahosp, m.cghoraoutr);
        m.fl_equipeminima = Valor(d, "fl_equipeminima");
        m.microarea = Valor(d, "microarea");
        m.co_mun_atuacao = Valor(d, "co_mun_atuacao");
        m.volk_outraequipe = Valor(d, "volk_outraequipe");
        m.cod_mun_outraequipe = Valor(d, "cod_mun_outraequipe");
        m.cod_area_outraequipe = Valor(d, "cod_area_outraequipe");
        m.FlResidente = c.ProfResidente(m.unidade_id, m.prof_id, m.cod_cbo, m.ind_vinc, m.tp_wux_nao_wux)
                            ? QStringLiteral("1")
                            : QStringLiteral("2");
        QString dtAdesao, perfil;
        m.FlProvab = c.BuscaProfProvab(m.cpf_prof, m.CoMunicipioProvab, dtAdesao, perfil) ? QStringLiteral("1")
                                                                                          : QStringLiteral("2");
        m.FlMaisMedicos = c.BuscaProfMaisMedicos(m.cpf_prof, m.CoMunicipioMaisMedicos, dtAdesao, perfil)
                              ? QStringLiteral("1")
                              : QStringLiteral("2");
        m.prof_id_ch_compl = Valor(d, "prof_id_ch_compl");
        m.cod_cbo_ch_compl = Valor(d, "cod_cbo_ch_compl");
        c.BuscaCpfProfissional(m.prof_id_ch_compl, m.CpfProfChCompl);
        c.BuscaNomeProfissional(QString(), m.prof_id_ch_compl, m.NomeProfChCompl);
        c.BuscaDescricaoCbo(m.cod_cbo_ch_compl, m.DsCboChCompl);
        m.dt_entrada = Valor(d, "dt_entrada");
        m.dt_desligamento = Valor(d, "dt_desligamento");
        m.data_atu = Valor(d, "data_atu");
        m.usuario = Valor(d, "usuario");
        CarregaListasMembro(c, m);
        e.Profissionais.append(m);
    }
    membros.close();
}

} // namespace

// ---------------------------------------------------------------------------
// Teams and residence professionals of the current establishment

void TdmConsultas::CarregaEquipesEstabelecimento()
{
    TEstabelecimento &estab = Estabelecimento;
    if (estab.unidade_id.isEmpty() || estab.Equipes.isEmpty())
        return;
    const bool historico = EmConsultaHistorico(m_main);
    // A team whose type is missing from the team types is still read, with
    // an empty description: its place in the counted list stays filled.
    db::Query &equipes = Comando(
        qryConsultaRl1,
        QStringLiteral("select a.*, b.ds_equipe from lprax037 a left join nprax046 b on b.tp_equipe = a.tp_equipe "
                       "where a.unidade_id = :p1")
            + FiltroCompetenciaHistorico(1) + QStringLiteral(" order by a.cod_mun, a.cod_area, a.seq_equipe"));
    equipes.setText(QStringLiteral("p1"), estab.unidade_id);
    AtribuiCompetenciaHistorico(equipes);
    equipes.open();
    // Teams beyond the counted length are not read; places beyond the rows
    // keep their (empty) contents.
    for (qsizetype i = 0; i < estab.Equipes.size() && !equipes.eof(); ++i, equipes.next()) {
        TEquipe &equipe = estab.Equipes[i];
        LeEquipeEstabelecimento(*this, TCampos(equipes), historico, equipe);
        CarregaListasEquipe(*this, equipe);
        CarregaMembrosEquipe(*this, equipe);
    }
    equipes.close();
}

void TdmConsultas::CarregaProfResTerapEstabelecimento()
{
    TEstabelecimento &estab = Estabelecimento;
    if (estab.unidade_id.isEmpty() || estab.ProfResTerap.isEmpty())
        return;
    // The CBO table is joined outer: a professional whose occupation is
    // missing from it is still read, since a save of the establishment
    // rewrites lprax047 from this list. In the history consultation the
    // residence and the professional are taken in their versions of the
    // chosen competence too, so that each professional comes once.
    db::Query &q = Comando(
        qryConsultaRl1,
        QStringLiteral("select a.*, b.nm_referencia, c.cpf_prof, c.nome_prof, c.cod_cns, d.descricao as ds_cbo "
                       "from lprax047 a "
                       "join lprax039 b on b.unidade_id = a.unidade_id and b.sq_residencia = a.sq_residencia "
                       "join lprax018 c on c.prof_id = a.prof_id "
                       "left join nprax026 d on d.cod_cbo = a.cod_cbo "
                       "where a.unidade_id = :unidade_id")
            + FiltroCompetenciaHistorico(6) + QStringLiteral(" order by b.nm_referencia, c.nome_prof"));
    q.setText(QStringLiteral("unidade_id"), estab.unidade_id);
    AtribuiCompetenciaHistorico(q);
    q.open();
    for (qsizetype i = 0; i < estab.ProfResTerap.size() && !q.eof(); ++i, q.next())
        LeProfResTerap(TCampos(q), estab.ProfResTerap[i]);
    q.close();
}

void TdmConsultas::LeProfResTerap(const TCampos &dados, TProfResTerap &ProfResTerap)
{
    TProfResTerap &p = ProfResTerap;
    p.unidade_id = Aparado(dados, "unidade_id");
    p.sq_residencia = Aparado(dados, "sq_residencia");
    p.nm_referencia = Aparado(dados, "nm_referencia");
    p.prof_id = Aparado(dados, "prof_id");
    p.cod_cbo = Aparado(dados, "cod_cbo");
    p.ind_vinc = Aparado(dados, "ind_vinc");
    p.tp_wux_nao_wux = Aparado(dados, "tp_wux_nao_wux");
    p.DescricaoCbo = p.cod_cbo + QStringLiteral(" - ") + Aparado(dados, "ds_cbo");
    p.cpf_prof = Aparado(dados, "cpf_prof");
    p.cod_cns = Aparado(dados, "cod_cns");
    p.nome_prof = Aparado(dados, "nome_prof");
    p.usuario = Aparado(dados, "usuario");
    p.data_atu = Aparado(dados, "data_atu");
    p.Inalterado = true;
    p.cmpt_ini.clear();
    p.cmpt_fim.clear();
    p.dt_hist.clear();
    if (EmConsultaHistorico(m_main)) {
        p.cmpt_ini = Aparado(dados, "cmpt_ini");
        p.cmpt_fim = Aparado(dados, "cmpt_fim");
        p.dt_hist = Aparado(dados, "dt_hist");
    }
}

// ---------------------------------------------------------------------------
// Description look-ups of teams and territory

QString TdmConsultas::PrimeiraColuna(db::Query &componente, const QString &sql,
                                     std::initializer_list<std::pair<const char *, QString>> parametros)
{
    db::Query &q = Comando(componente, sql);
    LeituraDoChamador leitura(q);
    for (const auto &p : parametros)
        q.setText(QLatin1String(p.first), p.second);
    q.open();
    const QString valor = q.eof() ? QString() : q.asString(0).trimmed();
    q.close();
    return valor;
}

void TdmConsultas::BuscaDescricaoSegmento(const QString &codMun, const QString &cdSegmento, QString &dsSegmento)
{
    dsSegmento.clear();
    dsSegmento = PrimeiraColuna(m_main.qryConsulta1,
                                QStringLiteral("select ds_segmento from lprax040 where cod_mun = cast(:cod_mun as "
                                               "varchar(4000)) and cd_segmento = cast(:cd_segmento as varchar(4000))"),
                                {{"cod_mun", codMun}, {"cd_segmento", cdSegmento}});
}

void TdmConsultas::BuscaTipoSegmento(const QString &codMun, const QString &cdSegmento, QString &tpSegmento)
{
    tpSegmento.clear();
    tpSegmento = PrimeiraColuna(m_main.qryConsulta1,
                                QStringLiteral("select tp_segmento from lprax040 where cod_mun = cast(:cod_mun as "
                                               "varchar(4000)) and cd_segmento = cast(:cd_segmento as varchar(4000))"),
                                {{"cod_mun", codMun}, {"cd_segmento", cdSegmento}});
}

void TdmConsultas::BuscaDescricaoArea(const QString &codMun, const QString &codArea, QString &cdSegmento,
                                      QString &dsArea)
{
    dsArea.clear();
    db::Query &q = Comando(qryConsultaAux,
                           QStringLiteral("select cd_segmento, ds_area from lprax041 where cod_mun = cast(:cod_mun as varchar(4000)) and "
                                          "cod_area = cast(:cod_area as varchar(4000))"));
    LeituraDoChamador leitura(q);
    q.setText(QStringLiteral("cod_mun"), codMun);
    q.setText(QStringLiteral("cod_area"), codArea);
    q.open();
    if (!q.eof()) {
        cdSegmento = q.asString(0).trimmed();
        dsArea = q.asString(1).trimmed();
    }
    q.close();
}

void TdmConsultas::BuscaDescricaoSubTipoEquipe(const QString &coSubTipoEquipe, QString &dsSubTipoEquipe)
{
    dsSubTipoEquipe.clear();
    dsSubTipoEquipe = PrimeiraColuna(m_main.qryConsulta1,
                                     QStringLiteral("select ds_sub_tipo_equipe from nprax095 where co_sub_tipo_equipe = "
                                                    "cast(:co_sub_tipo_equipe as varchar(4000))"),
                                     {{"co_sub_tipo_equipe", coSubTipoEquipe}});
}

void TdmConsultas::BuscaDescricaoMotivoDesativEquipe(const QString &cdMotivoDesativ, QString &dsMotivoDesativ)
{
    dsMotivoDesativ.clear();
    dsMotivoDesativ = PrimeiraColuna(m_main.qryConsulta1,
                                     QStringLiteral("select ds_motivo_desativ from nprax053 where cd_motivo_desativ = "
                                                    "cast(:cd_motivo_desativ as varchar(4000))"),
                                     {{"cd_motivo_desativ", cdMotivoDesativ}});
}

void TdmConsultas::BuscaDescricaoTipoDesativEquipe(const QString &cdTpDesativ, QString &dsTpDesativ)
{
    dsTpDesativ.clear();
    dsTpDesativ = PrimeiraColuna(m_main.qryConsulta1,
                                 QStringLiteral("select ds_tp_desativ from nprax050 where cd_tp_desativ = "
                                                "cast(:cd_tp_desativ as varchar(4000))"),
                                 {{"cd_tp_desativ", cdTpDesativ}});
}

namespace {

// The hours of a link, joined to its professional; the first row counts.
const QString kSqlCargaHorariaVinculo = QStringLiteral(
    "select distinct a.cg_horaamb, a.cghorahosp, a.cghoraoutr from lprax021 a "
    "join lprax018 b on b.prof_id = a.prof_id "
    "where a.unidade_id = cast(:unidade_id as varchar(4000)) and a.prof_id = cast(:prof_id as varchar(4000)) and a.cod_cbo = cast(:cod_cbo as varchar(4000)) "
    "and a.ind_vinc = cast(:ind_vinc as varchar(4000)) and a.tp_wux_nao_wux = cast(:tp_wux_nao_wux as varchar(4000))");

void ChaveVinculo(db::Query &q, const QString &unidadeId, const QString &profId, const QString &codCbo,
                  const QString &indVinc, const QString &tpWuxNaoWux)
{
    q.setText(QStringLiteral("unidade_id"), unidadeId);
    q.setText(QStringLiteral("prof_id"), profId);
    q.setText(QStringLiteral("cod_cbo"), codCbo);
    q.setText(QStringLiteral("ind_vinc"), indVinc);
    q.setText(QStringLiteral("tp_wux_nao_wux"), tpWuxNaoWux);
}

} // namespace

void TdmConsultas::BuscaCargaHorariaVinculo(const QString &unidadeId, const QString &profId, const QString &codCbo,
                                            const QString &indVinc, const QString &tpWuxNaoWux, QString &cgHoraAmb,
                                            QString &cgHoraHosp, QString &cgHoraOutr)
{
    cgHoraAmb.clear();
    db::Query &q = Comando(qryConsultaAux, kSqlCargaHorariaVinculo);
    LeituraDoChamador leitura(q);
    ChaveVinculo(q, unidadeId, profId, codCbo, indVinc, tpWuxNaoWux);
    q.open();
    if (!q.eof()) {
        cgHoraAmb = q.asString(0).trimmed();
        cgHoraHosp = q.asString(1).trimmed();
        cgHoraOutr = q.asString(2).trimmed();
    }
    q.close();
}

void TdmConsultas::BuscaCargaHorariaTotalVinculo(const QString &unidadeId, const QString &profId,
                                                 const QString &codCbo, const QString &indVinc,
                                                 const QString &tpWuxNaoWux, QString &cargaHoraria)
{
    cargaHoraria.clear();
    db::Query &q = Comando(qryConsultaAux, kSqlCargaHorariaVinculo);
    LeituraDoChamador leitura(q);
    ChaveVinculo(q, unidadeId, profId, codCbo, indVinc, tpWuxNaoWux);
    q.open();
    if (!q.eof()) {
        int total = 0;
        bool inteiras = true;
        for (int i = 0; i < 3 && inteiras; ++i) {
            bool ok = false;
            total += q.asString(i).trimmed().toInt(&ok);
            inteiras = ok;
        }
        if (inteiras)
            cargaHoraria = QString::number(total);
    }
    q.close();
}
