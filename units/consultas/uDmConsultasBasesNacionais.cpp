// Look-ups of establishments, teams, places and the national bases loaded
// by the base import: establishment types and titles, deactivation,
// notifying establishments, establishments by CPF or CNPJ, outsourced
// providers, indigenous villages and base poles, the municipality lists
// (consortia, PRONASCI, school health, Legal Amazon, type-48 teams, bases
// sent), the valid teams, criticism 0500, the team-deactivation reasons and
// the teams of a segment.
//
// Every value reaches its statement as a parameter. Nothing is caught:
// database errors reach the caller.
#include "uDmConsultas.h"

#include "uDmConsultasAbertura.h"
#include "uDmMain.h"

namespace {

using consultas::LeituraPropria;
using consultas::ExisteLinha;

// One column of the first row, trimmed; closed after.
QString Primeiro(db::Query &q, const QString &sql, consultas::Parametros parametros, const char *coluna)
{
    // Abre closes the query before setting the new text, so it may arrive open from an earlier
    // look-up. With no row, Coluna gives an empty text, so callers of Primeiro cannot tell a
    // missing row from an empty column.
    consultas::Abre(q, sql, parametros);
    const QString valor = consultas::Coluna(q, coluna).trimmed();
    q.close();
    return valor;
}

// "UF - code - name - codigo - nome" of a pole or DSEI, from the columns of
// the joined municipality and the village base.
QString Texto5(const db::Query &q, const char *uf, const char *codMun, const char *nomeMun, const char *codigo,
               const char *nome)
{
    // Reads the current row without testing for the end, so the caller must have checked eof()
    // first. The join keeps its separators around empty pieces: with no municipality texts, code
    // "12" and name "Norte" the result is " -  -  - 12 - Norte".
    return QStringList{q.asString(QLatin1String(uf)), q.asString(QLatin1String(codMun)),
                       q.asString(QLatin1String(nomeMun)), q.asString(QLatin1String(codigo)),
                       q.asString(QLatin1String(nome))}
        .join(QStringLiteral(" - "));
}

} // namespace

// The result is cleared before the query is opened, so an unknown type, or an error on the way,
// leaves it empty and never holding the caller's previous description.
void TdmConsultas::BuscaDescricaoTipoUnidade(const QString &tpUnidId, QString &descricao)
{
    descricao.clear();
    db::Query &q = m_main.qryConsulta1;
    LeituraDoChamador leitura(q);
    descricao = Primeiro(q, QStringLiteral("select descricao from nprax010 where tp_unid_id = :tp_unid_id"),
                         {{"tp_unid_id", tpUnidId}}, "descricao");
}

// The establishment is searched by its unidade_id, not by volk. The code found is the key that
// BuscaDescricaoTipoUnidade takes; empty when the establishment does not exist.
void TdmConsultas::BuscaTipoUnidade(const QString &unidadeId, QString &tpUnidId)
{
    tpUnidId.clear();
    db::Query &q = m_main.qryConsulta1;
    LeituraDoChamador leitura(q);
    tpUnidId = Primeiro(q, QStringLiteral("select tp_unid_id from lprax004 where unidade_id = :unidade_id"),
                        {{"unidade_id", unidadeId}}, "tp_unid_id");
}

// Describes the code that an establishment row holds in cd_motivo_desab, the column
// EstabelecimentoDesativado tests. The reasons for teams are in another table, read by
// CarregaMotivosDesativacaoEquipe.
void TdmConsultas::BuscaDescricaoMotivoDesativacao(const QString &cdMotivoDesab, QString &dsMotivoDesab)
{
    dsMotivoDesab.clear();
    db::Query &q = m_main.qryConsulta1;
    LeituraDoChamador leitura(q);
    dsMotivoDesab = Primeiro(q,
                             QStringLiteral("select ds_motivo_desab from nprax049 where cd_motivo_desab = :cd_motivo_desab"),
                             {{"cd_motivo_desab", cdMotivoDesab}}, "ds_motivo_desab");
}

// An establishment counts as deactivated when its row carries a reason code. A null reason fails
// the "<>" comparison just as an empty one does, so both mean active; an establishment that is not
// found also gives false.
bool TdmConsultas::EstabelecimentoDesativado(const QString &volk)
{
    db::Query &q = qryConsulta4;
    LeituraDoChamador leitura(q);
    return ExisteLinha(q, QStringLiteral("select volk from lprax004 where volk = :volk and cd_motivo_desab <> ''"),
                       {{"volk", volk.trimmed()}});
}

bool TdmConsultas::EstabelecimentoNotificante(const QString &volk)
{
    // Kept prepared: the establishment rules ask it of every establishment
    // a consistency batch checks.
    db::Query &q = Comando(
        qryConsulta1, consultas::ComoTexto(QStringLiteral("select volk from nprax073 where volk = :volk"), {"volk"}));
    // Abre is not used here, so its steps are spelled out: the text went to Comando already cast
    // by ComoTexto, and what is left is to bind the value, open, test for a row and close.
    LeituraDoChamador leitura(q);
    q.setText(QStringLiteral("volk"), volk);
    q.open();
    const bool existe = !q.eof();
    q.close();
    return existe;
}

// Returns how many establishments match, and fills volk and unidadeId when exactly one does. A CPF
// that is not blank takes precedence and is matched together with the street and number; otherwise
// the CNPJ alone decides and the address is ignored. Three matches return 3 with both identifiers
// empty, so callers should test for 1 and not merely for a positive result.
int TdmConsultas::BuscaEstabPorCpfCnpj(const QString &cpf, const QString &cnpj, const QString &logradouro,
                                       const QString &numero, QString &volk, QString &unidadeId)
{
    volk.clear();
    unidadeId.clear();
    // Declared ahead of the query work because its destructor ends the read transaction: that has
    // to come after the cursor is closed, and it also happens when an error leaves the method
    // early.
    LeituraPropria leitura(m_main);
    db::Query &q = qryConsulta1;
    if (!cpf.trimmed().isEmpty())
        consultas::Abre(q,
                        QStringLiteral("select unidade_id, volk from lprax004 where cpf = :cpf and "
                                       "logradouro = :logradouro and numero = :numero"),
                        {{"cpf", cpf}, {"logradouro", logradouro}, {"numero", numero}});
    else
        consultas::Abre(q, QStringLiteral("select unidade_id, volk from lprax004 where cnpj = :cnpj"),
                        {{"cnpj", cnpj}});
    int total = 0;
    // The identifiers are copied before counting, since the loop below moves the cursor past the
    // last row and they could no longer be read.
    if (!q.eof()) {
        volk = q.asString(QStringLiteral("volk"));
        unidadeId = q.asString(QStringLiteral("unidade_id"));
    }
    for (; !q.eof(); q.next())
        ++total;
    q.close();
    // More than one establishment: the match is ambiguous.
    if (total > 1) {
        volk.clear();
        unidadeId.clear();
    }
    return total;
}

// The table also has a service and a class column, as ExisteServicoTerceiro shows, so one volk may
// have several rows; the name comes from the first one returned.
void TdmConsultas::BuscaRazaoSocialTerceiro(const QString &volk, QString &razaoSocial)
{
    razaoSocial.clear();
    LeituraPropria leitura(m_main);
    razaoSocial = Primeiro(qryConsulta1, QStringLiteral("select razao_social from lprax061 where volk = :volk"),
                           {{"volk", volk}}, "razao_social");
}

// Volk, service and class must match on the same row: a provider that has the service under
// another class gives false.
bool TdmConsultas::ExisteServicoTerceiro(const QString &volk, const QString &codServico, const QString &codClass)
{
    LeituraPropria leitura(m_main);
    return ExisteLinha(qryConsulta2,
                       QStringLiteral("select volk from lprax061 where volk = :volk and codservico = :codservico "
                                      "and cod_class = :cod_class"),
                       {{"volk", volk}, {"codservico", codServico}, {"cod_class", codClass}});
}

// Gives "code - name" for the village and the five-part text of Texto5 for its base pole and DSEI.
// All three stay empty when the village is not found.
void TdmConsultas::BuscaAldeia(const QString &codMunAldeia, const QString &cdAldeia, QString &aldeia,
                               QString &poloBase, QString &dsei)
{
    aldeia.clear();
    poloBase.clear();
    dsei.clear();
    LeituraPropria leitura(m_main);
    db::Query &q = qryConsulta1;
    // The municipality table is joined twice, as d for the DSEI and p for the pole, so its columns
    // need the aliases that Texto5 reads below; rename them in both places. The left joins keep
    // the village even when one of the municipalities has no row.
    consultas::Abre(q,
                    QStringLiteral("select a.aldeia, a.codigo_polo, a.polo_base, a.codigo_dsei, a.dsei, "
                                   "d.cod_mun cod_mun_dsei, d.nome_mun nome_mun_dsei, d.uf uf_dsei, "
                                   "p.cod_mun cod_mun_polo, p.nome_mun nome_mun_polo, p.uf uf_polo "
                                   "from lprax064 a "
                                   "left join nprax005 d on d.cod_mun = a.ibge_municipio_dsei "
                                   "left join nprax005 p on p.cod_mun = a.ibge_municipio_polo "
                                   "where a.ibge_municipio_aldeia = :municipio and a.cd_aldeia = :cd_aldeia"),
                    {{"municipio", codMunAldeia}, {"cd_aldeia", cdAldeia}});
    if (!q.eof()) {
        aldeia = cdAldeia + QStringLiteral(" - ") + q.asString(QStringLiteral("aldeia"));
        poloBase = Texto5(q, "uf_polo", "cod_mun_polo", "nome_mun_polo", "codigo_polo", "polo_base");
        dsei = Texto5(q, "uf_dsei", "cod_mun_dsei", "nome_mun_dsei", "codigo_dsei", "dsei");
    }
    q.close();
}

// Unlike BuscaAldeia, the pole here is just "code - name", without its municipality; the DSEI
// keeps the five parts. The table is kept by village, so several rows may share a pole, and the
// first one answers.
void TdmConsultas::BuscaPoloBase(const QString &codMunPolo, const QString &codPolo, QString &poloBase,
                                 QString &dsei)
{
    poloBase.clear();
    dsei.clear();
    LeituraPropria leitura(m_main);
    db::Query &q = qryConsulta1;
    consultas::Abre(q,
                    QStringLiteral("select a.polo_base, a.codigo_dsei, a.dsei, d.cod_mun cod_mun_dsei, "
                                   "d.nome_mun nome_mun_dsei, d.uf uf_dsei "
                                   "from lprax064 a left join nprax005 d on d.cod_mun = a.ibge_municipio_dsei "
                                   "where a.ibge_municipio_polo = :municipio and a.codigo_polo = :codigo_polo"),
                    {{"municipio", codMunPolo}, {"codigo_polo", codPolo}});
    if (!q.eof()) {
        poloBase = codPolo + QStringLiteral(" - ") + q.asString(QStringLiteral("polo_base"));
        dsei = Texto5(q, "uf_dsei", "cod_mun_dsei", "nome_mun_dsei", "codigo_dsei", "dsei");
    }
    q.close();
}

// Compares the seat column alone, so a municipality that belongs to a consortium without being its
// seat gives false.
bool TdmConsultas::MunicipioSedeConsorcio(const QString &codMun)
{
    LeituraPropria leitura(m_main);
    return ExisteLinha(qryConsulta1, QStringLiteral("select cod_mun_sede from lprax063 where cod_mun_sede = :cod_mun"),
                       {{"cod_mun", codMun}});
}

// Reads nprax063; the consortium look-up above reads lprax063. The names differ by one letter but
// they are separate tables.
bool TdmConsultas::MunicipioPronasci(const QString &codMun)
{
    LeituraPropria leitura(m_main);
    return ExisteLinha(qryConsulta1, QStringLiteral("select cod_mun from nprax063 where cod_mun = :cod_mun"),
                       {{"cod_mun", codMun}});
}

// The incentive code is part of the test: a municipality present in the table under other
// incentives alone gives false.
bool TdmConsultas::MunicipioAdesaoPse(const QString &codMun)
{
    LeituraPropria leitura(m_main);
    return ExisteLinha(qryConsulta1,
                       QStringLiteral("select co_municipio from nprax081 where co_municipio = :co_municipio "
                                      "and co_incentivo = '0906'"),
                       {{"co_municipio", codMun}});
}

bool TdmConsultas::MunicipioAmazoniaLegal(const QString &codMun)
{
    db::Query &q = qryConsulta1;
    LeituraDoChamador leitura(q);
    return ExisteLinha(q, QStringLiteral("select cod_mun from nprax079 where cod_mun = :cod_mun"),
                       {{"cod_mun", codMun}});
}

// Being listed in the table is the whole test; no other column is looked at.
bool TdmConsultas::MunicipioPermiteEquipeEese(const QString &codMun)
{
    db::Query &q = qryConsulta1;
    LeituraDoChamador leitura(q);
    return ExisteLinha(q, QStringLiteral("select co_municipio from nprax102 where co_municipio = :co_municipio"),
                       {{"co_municipio", codMun}});
}

// True when the last competence sent by the municipality is the open one or a later one. ComoTexto
// casts the parameter to text, and the open competence is year first, so "202403" >= "202312"
// holds across the turn of the year.
bool TdmConsultas::MunicipioEnviouBaseCompetencia(const QString &codMun)
{
    QString aberta;
    BuscaCompetenciaAberta(false, aberta);
    db::Query &q = m_main.qryConsulta1;
    LeituraDoChamador leitura(q);
    return ExisteLinha(q,
                       QStringLiteral("select cod_mun from nprax005 where cod_mun = :cod_mun and "
                                      "cmpt_ult_base_env >= :competencia"),
                       {{"cod_mun", codMun}, {"competencia", aberta}});
}

bool TdmConsultas::CompetenciaVigente(const QString &competencia)
{
    QString aberta;
    BuscaCompetenciaAberta(false, aberta);
    // Turns "mm/yyyy" into "yyyymm", so that comparing texts follows the calendar: "03/2024"
    // becomes "202403" and passes against an open "202402", while "12/2023" becomes "202312" and
    // does not. In the original order "12/2023" would wrongly sort after "02/2024".
    const QString anoMes = competencia.mid(3, 4) + competencia.left(2);
    return anoMes >= aberta;
}

// The team's key and its establishment must match on one row, so a team listed under another volk
// gives false.
bool TdmConsultas::EquipeValidaBrasil(const QString &codMun, const QString &codArea, const QString &seqEquipe,
                                      const QString &volk)
{
    LeituraPropria leitura(m_main);
    return ExisteLinha(qryConsulta1,
                       QStringLiteral("select volk from lprax060 where cod_mun = :cod_mun and cod_area = :cod_area "
                                      "and seq_equipe = :seq_equipe and volk = :volk"),
                       {{"cod_mun", codMun}, {"cod_area", codArea}, {"seq_equipe", seqEquipe}, {"volk", volk}});
}

// False just when the team's row has statusmov "1"; other values, an empty one included, count as
// checked.
bool TdmConsultas::EquipeConsistida(const QString &codMun, const QString &codArea, const QString &seqEquipe)
{
    LeituraPropria leitura(m_main);
    db::Query &q = qryConsulta1;
    consultas::Abre(q,
                    QStringLiteral("select statusmov from lprax037 where cod_mun = :cod_mun and cod_area = :cod_area "
                                   "and seq_equipe = :seq_equipe"),
                    {{"cod_mun", codMun}, {"cod_area", codArea}, {"seq_equipe", seqEquipe}});
    // A team not yet saved has nothing waiting for consistency.
    const bool consistida = q.eof() || q.asString(QStringLiteral("statusmov")) != QLatin1String("1");
    q.close();
    return consistida;
}

// The return value tells whether a link exists; unidadeId is filled from the first row found and
// stays empty when the result is false.
bool TdmConsultas::EstabVinculadoEquipe(const QString &volk, QString &unidadeId)
{
    unidadeId.clear();
    db::Query &q = m_main.qryConsulta1;
    LeituraDoChamador leitura(q);
    consultas::Abre(q, QStringLiteral("select unidade_id from lprax077 where volk = :volk"), {{"volk", volk}});
    const bool vinculado = !q.eof();
    if (vinculado)
        unidadeId = q.asString(QStringLiteral("unidade_id"));
    q.close();
    return vinculado;
}

// True when some establishment has exactly one 0500 occurrence among the rows that pass the
// filters; one with two or more does not count. A blank argument drops its filter, and chave is
// compared with the status column.
bool TdmConsultas::ExisteCritica0500(const QString &unidadeId, const QString &chave)
{
    QString sql = QStringLiteral("select unidade_id, count(*) total from trprax02 where ocorrencia = '0500'");
    if (!unidadeId.trimmed().isEmpty())
        sql += QStringLiteral(" and unidade_id = :unidade_id");
    if (!chave.trimmed().isEmpty())
        sql += QStringLiteral(" and status = :status");
    // The grouping goes last because the optional conditions belong to the where clause before it.
    sql += QStringLiteral(" group by unidade_id");
    db::Query &q = m_main.qryConsulta1;
    LeituraDoChamador leitura(q);
    // AbreRelatorio binds the parameters that the text names, so a filter left out above is
    // skipped. Its result is not needed, as the loop tests for the end itself.
    consultas::AbreRelatorio(q, sql, {{"unidade_id", unidadeId}, {"status", chave}});
    // The step to the next row also runs after a match: with totals 3, 1 and 2 the loop stops with
    // the cursor on the third row, not on the one that matched.
    bool existe = false;
    for (; !q.eof() && !existe; q.next())
        existe = q.asString(QStringLiteral("total")).toInt() == 1;
    // The query is left open, as the editors that ask it expect.
    return existe;
}

// The UF "DF" is enough whatever the manager type; elsewhere the type must be one of the four
// listed codes.
bool TdmConsultas::GestorMunicipalOuDF() const
{
    QString tipo, uf;
    RetornaTipoGestor(tipo);
    RetornaUfGestor(uf);
    return tipo == QLatin1String("8") || tipo == QLatin1String("7") || tipo == QLatin1String("3")
           || tipo == QLatin1String("0") || uf == QLatin1String("DF");
}

// The lists are ordered by description, not by code, so a position says nothing about the code;
// the caller finds it at the same index of codigos. A row "01", "Outros" gives "01" and
// "01-OUTROS".
void TdmConsultas::CarregaMotivosDesativacaoEquipe(bool comMotivo03, QStringList &codigos, QStringList &nomes)
{
    QString sql = QStringLiteral("select cd_motivo_desativ codigo, cd_motivo_desativ || '-' || ds_motivo_desativ nome "
                                 "from nprax053");
    if (!comMotivo03)
        sql += QStringLiteral(" where cd_motivo_desativ <> '03'");
    sql += QStringLiteral(" order by ds_motivo_desativ");
    db::Query &q = qryConsulta1;
    LeituraDoChamador leitura(q);
    consultas::Abre(q, sql, {});
    // Cleared after the query has opened, so a failure to open leaves the caller's lists as they
    // were.
    codigos.clear();
    nomes.clear();
    // One item in each list per row, so that the two stay parallel.
    for (; !q.eof(); q.next()) {
        codigos << q.asString(QStringLiteral("codigo"));
        nomes << q.asString(QStringLiteral("nome")).trimmed().toUpper();
    }
    q.close();
}

// Replaces the segment's team list with one item per team. The joins are inner: an area without
// teams, or a team whose establishment has no row, does not appear, and an area with two teams
// appears twice.
void TdmConsultas::CarregaEquipesSegmento(const QString &codMun, const QString &cdSegmento, TEquipe &equipe)
{
    QString tipos;
    RetornaFiltroTpEquipe(tipos);
    // The team-type line names tp_equipe bare: only the team table has it.
    LeituraPropria leitura(m_main);
    db::Query &q = qryConsultaRl1;
    // The team-type filter is SQL text added after the last condition, so it must be empty or
    // continue the where clause by itself, beginning with a space.
    consultas::Abre(q,
                    QStringLiteral("select a.cod_area, a.ds_area, seq_equipe, tp_equipe, e.volk, e.nome_fanta "
                                   "from lprax041 a "
                                   "join lprax037 b on b.cod_mun = a.cod_mun and b.cod_area = a.cod_area "
                                   "join lprax004 e on e.unidade_id = b.unidade_id "
                                   "where a.cod_mun = :cod_mun and a.cd_segmento = :cd_segmento")
                        + tipos + QStringLiteral(" order by a.cod_area"),
                    {{"cod_mun", codMun}, {"cd_segmento", cdSegmento}});
    // Filled aside and assigned after the last row, so an error while reading leaves the list in
    // equipe untouched.
    QList<TEquipesSegmento> lista;
    for (; !q.eof(); q.next()) {
        TEquipesSegmento item;
        LeEquipeSegmento(TCampos(q), item);
        lista << item;
    }
    q.close();
    equipe.EquipesSegmento = lista;
}

// Needs a row with the column names selected by CarregaEquipesSegmento. The values are trimmed so
// that padding does not reach the record, and the establishment becomes one text, such as "1234567
// - Posto Central".
void TdmConsultas::LeEquipeSegmento(const TCampos &dados, TEquipesSegmento &equipeSegmento)
{
    equipeSegmento.cod_area = dados.Texto("cod_area").trimmed();
    equipeSegmento.ds_area = dados.Texto("ds_area").trimmed();
    equipeSegmento.seq_equipe = dados.Texto("seq_equipe").trimmed();
    equipeSegmento.tp_equipe = dados.Texto("tp_equipe").trimmed();
    equipeSegmento.VolkNomeFanta =
        dados.Texto("volk").trimmed() + QStringLiteral(" - ") + dados.Texto("nome_fanta").trimmed();
}
