// The territory of the teams: segments and areas (their row readers and
// loaders by key), the territorial views of the map window, and the next
// area code the team editor proposes for a new team.
#include "uDmConsultas.h"

#include "uCampos.h"
#include "uDmConsultasAbertura.h"
#include "uDmMain.h"

namespace {

using consultas::Aparado;
using consultas::EmConsultaHistorico;
using consultas::LeHistorico;
using consultas::TextoRegistro;

} // namespace

// ---------------------------------------------------------------------------
// Segments and areas

void TdmConsultas::LeSegmento(const TCampos &dados, TSegmento &segmento)
{
    TSegmento &s = segmento;
    s.cod_mun = Aparado(dados, "cod_mun");
    s.cd_segmento = Aparado(dados, "cd_segmento");
    s.ds_segmento = Aparado(dados, "ds_segmento");
    s.tp_segmento = Aparado(dados, "tp_segmento");
    s.usuario = Aparado(dados, "usuario");
    s.data_atu = Aparado(dados, "data_atu");
    LeHistorico(m_main, dados, s);
}

void TdmConsultas::LeArea(const TCampos &dados, TArea &area)
{
    TArea &a = area;
    a.cod_mun = Aparado(dados, "cod_mun");
    a.cod_area = Aparado(dados, "cod_area");
    a.cd_segmento = Aparado(dados, "cd_segmento");
    a.ds_area = Aparado(dados, "ds_area");
    a.usuario = Aparado(dados, "usuario");
    a.data_atu = Aparado(dados, "data_atu");
    LeHistorico(m_main, dados, a);
}

// The loaders by key restart the read before and after (the result of the
// first restart is not tested: a failing one shows as the statement's
// error); the found marker is emptied first and the values come as stored.

void TdmConsultas::CarregaSegmento(const QString &codMun, const QString &cdSegmento, TSegmento &segmento)
{
    segmento.cd_segmento.clear();
    m_main.ReiniciaConsulta(true);
    db::Query &q = qryConsulta1;
    consultas::Abre(q,
                    QStringLiteral("select * from lprax040 where cod_mun = :cod_mun and cd_segmento = :cd_segmento"),
                    {{"cod_mun", codMun}, {"cd_segmento", cdSegmento}});
    if (!q.eof()) {
        const TCampos d(q);
        segmento.cod_mun = codMun;
        segmento.cd_segmento = cdSegmento;
        segmento.ds_segmento = TextoRegistro(d, "ds_segmento");
        segmento.tp_segmento = TextoRegistro(d, "tp_segmento");
        segmento.data_atu = TextoRegistro(d, "data_atu");
        segmento.usuario = TextoRegistro(d, "usuario");
    }
    q.close();
    m_main.ReiniciaConsulta(false);
}

void TdmConsultas::CarregaArea(const QString &codMun, const QString &codArea, TArea &area)
{
    area.cod_area.clear();
    m_main.ReiniciaConsulta(true);
    db::Query &q = qryConsulta1;
    consultas::Abre(q, QStringLiteral("select * from lprax041 where cod_mun = :cod_mun and cod_area = :cod_area"),
                    {{"cod_mun", codMun}, {"cod_area", codArea}});
    if (!q.eof()) {
        const TCampos d(q);
        area.cod_mun = codMun;
        area.cod_area = codArea;
        area.cd_segmento = TextoRegistro(d, "cd_segmento");
        area.ds_area = TextoRegistro(d, "ds_area");
        area.data_atu = TextoRegistro(d, "data_atu");
        area.usuario = TextoRegistro(d, "usuario");
    }
    q.close();
    m_main.ReiniciaConsulta(false);
}

// ---------------------------------------------------------------------------
// Territorial views

TMapTerritorial TdmConsultas::CarregaMapTerritorial(const QString &codVisao)
{
    TMapTerritorial mapa;
    if (!m_main.ReiniciaConsulta(true))
        return mapa;
    // The view code is a whole number and goes to the server as one: a text
    // that is none names no view.
    bool numero = false;
    const int codigo = codVisao.trimmed().toInt(&numero);
    db::Query &q = qryConsulta1;
    if (numero) {
        q.close();
        q.setSql(QStringLiteral("select a.cod_visao, a.descricao, a.tp_visao, b.descricao as ds_pesq, b.tp_pesq "
                                "from gprax001 a join nprax035 b on b.tp_visao = a.tp_visao "
                                "where a.cod_visao = :cod_visao"));
        q.setInt(QStringLiteral("cod_visao"), codigo);
        q.open();
        if (!q.eof()) {
            mapa.cod_visao = q.asInt(QStringLiteral("cod_visao"));
            mapa.tp_visao = q.asInt(QStringLiteral("tp_visao"));
            mapa.descricao = q.asString(QStringLiteral("descricao"));
            mapa.tp_pesq = q.asString(QStringLiteral("tp_pesq"));
            mapa.ds_pesq = q.asString(QStringLiteral("ds_pesq"));
        }
        q.close();
    }
    if (mapa.cod_visao > 0) {
        const QString sql =
            mapa.tp_pesq == QStringLiteral("M")
                ? QStringLiteral("select a.cod_mun as codigo, a.nome_mun as descricao from nprax005 a "
                                 "join gprax002 b on a.cod_mun = b.cod_compos where b.cod_visao = :cod_visao")
                : QStringLiteral("select a.unidade_id as codigo, a.nome_fanta as descricao from lprax004 a "
                                 "join gprax002 b on a.unidade_id = b.cod_compos where b.cod_visao = :cod_visao");
        try {
            // Counted first, then read into the sized list (the cursor only
            // goes forward).
            const auto abre = [&] {
                q.close();
                q.setSql(sql);
                q.setInt(QStringLiteral("cod_visao"), codigo);
                q.open();
            };
            abre();
            qsizetype total = 0;
            for (; !q.eof(); q.next())
                ++total;
            mapa.Membros.resize(total);
            abre();
            for (qsizetype i = 0; i < total && !q.eof(); ++i, q.next()) {
                mapa.Membros[i].codigo = q.asString(QStringLiteral("codigo"));
                mapa.Membros[i].descricao = q.asString(QStringLiteral("descricao"));
            }
        } catch (const db::Error &) {
            // The view is marked as not loaded; the members read so far stay.
            mapa.cod_visao = 0;
        }
        q.close();
    }
    m_main.ReiniciaConsulta(false);
    return mapa;
}

// ---------------------------------------------------------------------------
// Area codes

void TdmConsultas::ProximoCodigoArea(const QString &unidadeId, const QString &tpEquipe, QString &codArea)
{
    codArea = QStringLiteral("0001");
    db::Query &q = Comando(m_main.qryConsulta1,
                           consultas::ComoTexto(QStringLiteral("select max(cod_area) as max_codigo from lprax037 "
                                                               "where unidade_id = :unidade_id and tp_equipe = "
                                                               ":tp_equipe"),
                                                {"unidade_id", "tp_equipe"}));
    LeituraDoChamador leitura(q);
    q.setText(QStringLiteral("unidade_id"), unidadeId);
    q.setText(QStringLiteral("tp_equipe"), tpEquipe);
    q.open();
    bool numero = false;
    const int maior = q.eof() ? 0 : q.asString(0).trimmed().toInt(&numero);
    q.close();
    // The areas of each team type of an establishment are numbered on
    // their own.
    codArea = QStringLiteral("%1").arg(numero ? maior + 1 : 1, 4, 10, QLatin1Char('0'));
}
