// Report cursors of establishments by management level, of maintaining
// entities with their establishments, of the records ready for export or
// exported (establishments, maintainers, professionals), of establishments
// with specialised services, rejected and approved per municipality, of the
// two analyses of consistency criticisms, of establishments and maintainers
// that share a CNPJ, and of the journal of excluded establishments.
//
// Every filter reaches its statement as a parameter. An opener logs a
// database failure and says so through UltimaAberturaRlFalhou.
#include "uDmConsultas.h"

#include "uDmConsultasRl.h"
#include "uDmMain.h"

using consultas::LeLinhaRl;
using consultas::Rl;

namespace {

// The movement status filter of the export lists: "X" everything already
// consistent or exported (all but '1'), another status that one.
QString FiltroStatus(const QString &coluna, const QString &status)
{
    // This branch writes '1' into the text and has no :status placeholder. Openers still hand the
    // status over, since AbreCursorRl binds just the names it finds in the statement. With
    // "p.statusmov" and "X" the result is " and p.statusmov <> '1'".
    if (status == QLatin1String("X"))
        return QStringLiteral(" and %1 <> '1'").arg(coluna);
    if (!status.isEmpty())
        return QStringLiteral(" and %1 = :status").arg(coluna);
    // An empty status adds nothing, so records of any status are listed, those with '1' included.
    return QString();
}

// The management level filter: '1' state only, '2' municipal only, '3'
// both; another level none.
QString FiltroNivelGestao(const QString &nivel)
{
    // The subquery is tied to the outer statement by e.unidade_id, and the branches below also
    // test g. A statement that takes this filter must therefore name lprax004 "e" and lprax007
    // "g".
    const QString outro = QStringLiteral(" (select 1 from lprax007 x where x.unidade_id = e.unidade_id and "
                                         "x.ind_estmun = '%1')");
    // A row of the wanted level is not enough, as an establishment may have both. One with rows
    // '1' and '2' passes the test on g but fails the "not exists" on '2', so it appears under
    // level "3" and not here.
    if (nivel == QLatin1String("1"))
        return QStringLiteral(" and g.ind_estmun = '1' and not exists") + outro.arg(QStringLiteral("2"));
    if (nivel == QLatin1String("2"))
        return QStringLiteral(" and g.ind_estmun = '2' and not exists") + outro.arg(QStringLiteral("1"));
    // The test on g picks the '2' row and the subquery asks for a '1' row beside it. An
    // establishment with '2' alone is left to level "2".
    if (nivel == QLatin1String("3"))
        return QStringLiteral(" and g.ind_estmun = '2' and exists") + outro.arg(QStringLiteral("1"));
    return QString();
}

} // namespace

// The join brings one row per matching row of lprax007. With a level that adds no filter, an
// establishment under both '1' and '2' comes twice. No column of g is selected, so "distinct"
// folds the two into one; adding such a column would bring the repetition back.
bool TdmConsultas::AbreRlEstabPorGestao(const QString &nivel, const QString &codMunGest)
{
    QString sql = QStringLiteral("select distinct e.codmungest, e.volk, e.nome_fanta, e.unidade_id from lprax004 e "
                                 "join lprax007 g on g.unidade_id = e.unidade_id where e.cd_motivo_desab = ''")
                  + FiltroNivelGestao(nivel);
    if (!codMunGest.isEmpty())
        sql += QStringLiteral(" and e.codmungest = :pcodmungest");
    sql += QStringLiteral(" order by e.codmungest, e.volk");
    // With DoChamadorFecha the opening neither starts nor ends a read in m_main, and a cursor
    // without rows is closed before false is returned.
    return AbreCursorRl("AbreRlEstabPorGestao", qryConsultaRel1, LeituraRl::DoChamadorFecha, sql,
                        {{"pcodmungest", codMunGest}});
}

// The three filters count only when ativas is true. Otherwise they are ignored and the values
// passed at the end find no placeholder to bind to.
bool TdmConsultas::AbreRlMantenedoras(const QString &cnpjMant, const QString &unidadeId, bool ativas,
                                      const QString &codMunGest)
{
    QString sql;
    if (ativas) {
        // The join repeats a maintainer for each of its active establishments, hence "distinct".
        // The filters test the establishment, so a maintainer stays in the list when at least one
        // of its active establishments meets all of them together.
        sql = QStringLiteral("select distinct m.* from lprax005 m join lprax004 e on e.cnpj_mant = m.cnpj_mant "
                             "where e.cd_motivo_desab = ''");
        if (!cnpjMant.isEmpty())
            sql += QStringLiteral(" and e.cnpj_mant = :cnpj_mant");
        if (!unidadeId.isEmpty())
            sql += QStringLiteral(" and e.unidade_id = :unidade_id");
        if (!codMunGest.isEmpty())
            sql += QStringLiteral(" and e.codmungest = :codmungest");
    } else {
        // Without the join, maintainers that have no establishment, or just deactivated ones, are
        // listed as well.
        sql = QStringLiteral("select m.* from lprax005 m");
    }
    sql += QStringLiteral(" order by m.r_social");
    return AbreCursorRl("AbreRlMantenedoras", qryConsultaRlMain, LeituraRl::Propria, sql,
                        {{"cnpj_mant", cnpjMant}, {"unidade_id", unidadeId}, {"codmungest", codMunGest}});
}

// Hands over the current row of the cursor opened by AbreRlMantenedoras and moves on to the next.
// The caller tells the end by an empty cnpj_mant; the other fields then still hold the previous
// maintainer.
void TdmConsultas::ProximaMantenedoraRl(TMantenedora &mantenedora)
{
    db::Query &q = qryConsultaRlMain;
    mantenedora.cnpj_mant.clear();
    if (!consultas::TemLinhaRl(q))
        return;
    // Pairs each field with the column of the same name. A field added to the report needs its
    // pair here, and the column must come with m.* in the opener.
    const std::pair<QString TMantenedora::*, const char *> campos[] = {
        {&TMantenedora::cnpj_mant, "cnpj_mant"}, {&TMantenedora::cod_banco, "cod_banco"},
        {&TMantenedora::num_agenc, "num_agenc"}, {&TMantenedora::r_social, "r_social"},
        {&TMantenedora::ir, "ir"},               {&TMantenedora::logradouro, "logradouro"},
        {&TMantenedora::numero, "numero"},       {&TMantenedora::complement, "complement"},
        {&TMantenedora::bairro, "bairro"},       {&TMantenedora::cod_cep, "cod_cep"},
        {&TMantenedora::reg, "reg"},             {&TMantenedora::telefone, "telefone"},
        {&TMantenedora::conta_cc, "conta_cc"},   {&TMantenedora::usuario, "usuario"},
        {&TMantenedora::data_atu, "data_atu"},   {&TMantenedora::cod_mun, "cod_mun"},
    };
    for (const auto &[campo, coluna] : campos)
        mantenedora.*campo = Rl(q, coluna);
    // The municipality of the postal code, not of cod_mun.
    mantenedora.NomeMunicipio.clear();
    // A blank postal code skips the search. The name was emptied just above, so the municipality
    // of the previous maintainer can't remain on this one.
    if (!mantenedora.cod_cep.trimmed().isEmpty())
        BuscaMunicipioPorCep(mantenedora.cod_cep, QString(), mantenedora.NomeMunicipio, true, QString());
    // The cursor moves last because Rl reads from the row it stands on.
    q.next();
}

// The CNPJ is not optional here: an empty one is still compared, it does not lift the filter.
// Deactivated establishments are included, as cd_motivo_desab is not tested.
bool TdmConsultas::AbreRlEstabelecimentosMantenedora(const QString &cnpjMant)
{
    return AbreCursorRl("AbreRlEstabelecimentosMantenedora", qryConsultaRl0, LeituraRl::DoChamadorFecha,
                        QStringLiteral("select * from lprax004 where cnpj_mant = :cnpj_mant order by r_social"),
                        {{"cnpj_mant", cnpjMant}});
}

bool TdmConsultas::AbreRlInfoExportEstab(const QString &status, const QString &unidadeId, int ordem,
                                         const QString &codMunGest)
{
    // The test on nome_fanta opens the "where", so the filters that follow can all start with "
    // and ". It also drops establishments whose name is null.
    QString sql = QStringLiteral("select * from lprax004 where nome_fanta is not null")
                  + FiltroStatus(QStringLiteral("statusmov"), status);
    if (!unidadeId.isEmpty())
        sql += QStringLiteral(" and unidade_id = :unidade_id");
    if (!codMunGest.isEmpty())
        sql += QStringLiteral(" and codmungest = :codmungest");
    // The name is the last key in these orders and settles ties in the first one. Any other number
    // adds no "order by", and the rows come as the database gives them.
    switch (ordem) {
    case 5: sql += QStringLiteral(" order by nome_fanta"); break;
    case 10: sql += QStringLiteral(" order by codmungest, nome_fanta"); break;
    case 2: sql += QStringLiteral(" order by volk, nome_fanta"); break;
    case 6: sql += QStringLiteral(" order by r_social, nome_fanta"); break;
    case 7: sql += QStringLiteral(" order by cnpj_mant, nome_fanta"); break;
    default: break;
    }
    return AbreCursorRl("AbreRlInfoExportEstab", qryConsultaRl0, LeituraRl::Propria, sql,
                        {{"status", status}, {"unidade_id", unidadeId}, {"codmungest", codMunGest}});
}

// The "exists" asks for at least one establishment without multiplying the maintainer: one with
// three establishments comes once, and one with none is left out.
bool TdmConsultas::AbreRlInfoExportMant(const QString &status, const QString &cnpjMant, const QString &codMunGest)
{
    // The status is compared as given: this list has no "X" rule.
    QString sql = QStringLiteral("select m.* from lprax005 m where m.status_mov = :status and exists "
                                 "(select 1 from lprax004 e where e.cnpj_mant = m.cnpj_mant");
    // This condition must go in before the parenthesis is closed, since e exists just inside the
    // subquery. The CNPJ filter tests m and goes in after it.
    if (!codMunGest.isEmpty())
        sql += QStringLiteral(" and e.codmungest = :codmungest");
    sql += u')';
    if (!cnpjMant.isEmpty())
        sql += QStringLiteral(" and m.cnpj_mant = :cnpj_mant");
    sql += QStringLiteral(" order by m.r_social");
    return AbreCursorRl("AbreRlInfoExportMant", qryConsultaRlMain, LeituraRl::Propria, sql,
                        {{"status", status}, {"cnpj_mant", cnpjMant}, {"codmungest", codMunGest}});
}

// A professional with links at three active establishments gives three joined rows, which
// "distinct" reduces to one. It compares name, CPF and data_atu, so prof_id can filter the list
// but is not there to be read.
bool TdmConsultas::AbreRlInfoExportProf(const QString &status, const QString &unidadeId, const QString &profId,
                                        const QString &codMunGest)
{
    QString sql = QStringLiteral("select distinct p.nome_prof, p.cpf_prof, p.data_atu from lprax018 p "
                                 "join lprax021 v on v.prof_id = p.prof_id "
                                 "join lprax004 e on e.unidade_id = v.unidade_id where e.cd_motivo_desab = ''")
                  + FiltroStatus(QStringLiteral("p.statusmov"), status);
    if (!unidadeId.isEmpty())
        sql += QStringLiteral(" and e.unidade_id = :unidade_id");
    if (!profId.isEmpty())
        sql += QStringLiteral(" and p.prof_id = :prof_id");
    if (!codMunGest.isEmpty())
        sql += QStringLiteral(" and e.codmungest = :codmungest");
    sql += QStringLiteral(" order by p.nome_prof");
    return AbreCursorRl(
        "AbreRlInfoExportProf", qryConsultaRl1, LeituraRl::Propria, sql,
        {{"status", status}, {"unidade_id", unidadeId}, {"prof_id", profId}, {"codmungest", codMunGest}});
}

// The slots do not follow their names: codigo carries the professional's name and nome the CPF.
// The row goes through the shared InfoRl and is then copied to the caller.
void TdmConsultas::LeRlInfoExportProf(TInfoRl &info)
{
    LeLinhaRl(qryConsultaRl1, InfoRl, &TInfoRl::codigo,
              {{&TInfoRl::codigo, "nome_prof"}, {&TInfoRl::nome, "cpf_prof"}, {&TInfoRl::info1, "data_atu"}});
    info = InfoRl;
}

// A class is matched by service and class code together, because the same class code may occur
// under several services. The result has a row per service and class of an establishment, so one
// establishment can fill several lines.
bool TdmConsultas::AbreRlEstabServEspec(const QString &codServico, const QString &codClass)
{
    QString sql = QStringLiteral("select e.codmungest, e.unidade_id, e.volk, e.nome_fanta, sv.codservico, "
                                 "sv.descricao DescServico, cl.codclaserv, cl.descricao DescClassificacao "
                                 "from lprax004 e join lprax032 s on s.unidade_id = e.unidade_id "
                                 "join nprax019 sv on sv.codservico = s.codservico "
                                 "join nprax018 cl on cl.codservico = s.codservico and cl.codclaserv = s.cod_class "
                                 "where e.cd_motivo_desab = ''");
    // A code made only of blanks counts as not given. Its placeholder is then missing from the
    // statement and the value is not bound.
    if (!codServico.trimmed().isEmpty())
        sql += QStringLiteral(" and s.codservico = :codservico");
    if (!codClass.trimmed().isEmpty())
        sql += QStringLiteral(" and s.cod_class = :cod_class");
    sql += QStringLiteral(" order by e.codmungest, e.nome_fanta, e.volk, sv.codservico, cl.codclaserv");
    return AbreCursorRl("AbreRlEstabServEspec", qryConsulta1, LeituraRl::Propria, sql,
                        {{"codservico", codServico}, {"cod_class", codClass}});
}

// An empty codigo marks the end of the rows. The remaining fields keep the last line read, as
// InfoRl is shared and nothing else is cleared.
void TdmConsultas::LeRlEstabServEspec(TInfoRl &info)
{
    db::Query &q = qryConsulta1;
    InfoRl.codigo.clear();
    if (consultas::TemLinhaRl(q)) {
        InfoRl.codigo = Rl(q, "unidade_id");
        InfoRl.nome = Rl(q, "volk") + QStringLiteral(" - ") + Rl(q, "nome_fanta");
        InfoRl.info1 = Rl(q, "codservico") + QStringLiteral(" - ") + Rl(q, "DescServico");
        InfoRl.info2 = Rl(q, "codclaserv") + QStringLiteral(" - ") + Rl(q, "DescClassificacao");
        // The cursor brings just the code of the municipality, so its name is looked up for each
        // line. The code is kept in a local to serve both the search and the text.
        const QString codMunGest = Rl(q, "codmungest");
        QString nomeMun;
        BuscaNomeMunicipio(codMunGest, nomeMun);
        InfoRl.info3 = codMunGest + QStringLiteral(" - ") + nomeMun;
        q.next();
    }
    info = InfoRl;
}

// A municipality with 3 rejected and 5 others gives two rows, (3, 0) and (0, 5). LeRlEstabRejeit
// adds them up and depends on "order by 1" to find them side by side. The column names it reads
// come from the first select. A null statusmov meets neither condition and is not counted.
bool TdmConsultas::AbreRlEstabRejeit()
{
    // Deactivated establishments count too.
    return AbreCursorRl("AbreRlEstabRejeit", qryConsulta1, LeituraRl::Propria,
                        QStringLiteral("select mu.nome_mun, count(*) rejeitados, 0 aprovados from lprax004 e "
                                       "join nprax005 mu on mu.cod_mun = e.codmungest where e.statusmov = '1' "
                                       "group by mu.nome_mun union all "
                                       "select mu.nome_mun, 0, count(*) from lprax004 e "
                                       "join nprax005 mu on mu.cod_mun = e.codmungest where e.statusmov <> '1' "
                                       "group by mu.nome_mun order by 1"),
                        {});
}

void TdmConsultas::LeRlEstabRejeit(TInfoRl &info)
{
    db::Query &q = qryConsulta1;
    InfoRl.codigo.clear();
    if (consultas::TemLinhaRl(q)) {
        // The name is kept before the loop because the cursor moves inside it and the comparison
        // needs the name the line began with.
        const QString nome = Rl(q, "nome_mun");
        qint64 rejeitados = 0, aprovados = 0;
        // Every row of the same name makes one line, also when two
        // municipalities share a name.
        while (!q.eof() && Rl(q, "nome_mun") == nome) {
            // For rows (3, 0) and (0, 5) the sums end at 3 rejected and 5 approved. A municipality
            // with one row leaves the other sum at 0.
            rejeitados += q.asInt64(QStringLiteral("rejeitados"));
            aprovados += q.asInt64(QStringLiteral("aprovados"));
            q.next();
        }
        // By now the cursor stands on the next name or at the end, so the line is filled from the
        // locals. For the same reason no further step follows. The approved go to nome and the
        // rejected to info1, the reverse of the column order.
        InfoRl.codigo = nome;
        InfoRl.nome = QString::number(aprovados);
        InfoRl.info1 = QString::number(rejeitados);
    }
    info = InfoRl;
}

bool TdmConsultas::AbreRlAnaliseCriticas(const QString &codMunGest)
{
    QString sql = QStringLiteral("select m.mensagem, t.campo, count(*) qtRegs from trprax02 t "
                                 "join mensagem m on m.cod_mens = t.ocorrencia");
    // The join exists for the filter alone. Without a municipality, criticisms with no matching
    // row in lprax004 are counted too; with one, they drop out.
    if (!codMunGest.isEmpty())
        sql += QStringLiteral(" join lprax004 e on e.unidade_id = t.unidade_id where e.codmungest = :codmungest");
    // Position 3 is the count, so the most frequent criticism comes first; message and field
    // settle ties.
    sql += QStringLiteral(" group by m.mensagem, t.campo order by 3 desc, 1, 2");
    return AbreCursorRl("AbreRlAnaliseCriticas", qryConsulta1, LeituraRl::Propria, sql,
                        {{"codmungest", codMunGest}});
}

void TdmConsultas::LeRlAnaliseCriticas(TInfoRl &info)
{
    LeLinhaRl(qryConsulta1, InfoRl, &TInfoRl::codigo,
              {{&TInfoRl::codigo, "mensagem"}, {&TInfoRl::nome, "campo"}, {&TInfoRl::info1, "qtregs"}});
    info = InfoRl;
}

// The order runs by municipality and then by falling count, so each municipality starts with its
// most frequent criticism. The inner joins leave out criticisms whose establishment or
// municipality is not found, and the total may be below that of AbreRlAnaliseCriticas.
bool TdmConsultas::AbreRlAnaliseCriticasMun()
{
    return AbreCursorRl("AbreRlAnaliseCriticasMun", qryConsulta1, LeituraRl::Propria,
                        QStringLiteral("select mu.nome_mun, m.mensagem, t.campo, count(*) qtRegs from trprax02 t "
                                       "join mensagem m on m.cod_mens = t.ocorrencia "
                                       "join lprax004 e on e.unidade_id = t.unidade_id "
                                       "join nprax005 mu on mu.cod_mun = e.codmungest "
                                       "group by mu.nome_mun, m.mensagem, t.campo order by 1, 4 desc, 2, 3"),
                        {});
}

// The municipality takes codigo, which moves the message, the field and the count one slot on from
// where LeRlAnaliseCriticas puts them.
void TdmConsultas::LeRlAnaliseCriticasMun(TInfoRl &info)
{
    LeLinhaRl(qryConsulta1, InfoRl, &TInfoRl::codigo,
              {{&TInfoRl::codigo, "nome_mun"},
               {&TInfoRl::nome, "mensagem"},
               {&TInfoRl::info1, "campo"},
               {&TInfoRl::info2, "qtregs"}});
    info = InfoRl;
}

// The subquery pairs establishments of equal CNPJ and different volk, and leaves out empty CNPJs,
// which would otherwise all match one another. Just the outer row must be active: an active
// establishment that shares its CNPJ with a deactivated one is listed.
bool TdmConsultas::AbreRlEstabCnpjDup()
{
    return AbreCursorRl("AbreRlEstabCnpjDup", qryConsultaRl1, LeituraRl::PropriaSemTeste,
                        QStringLiteral("select e.volk, e.cnpj, e.nome_fanta from lprax004 e "
                                       "where e.cd_motivo_desab = '' and e.cnpj in (select a.cnpj from lprax004 a "
                                       "join lprax004 b on b.cnpj = a.cnpj and b.volk <> a.volk where a.cnpj <> '')"),
                        {});
}

namespace {

// The three readers that fill the caller's record and end the read with
// their cursor.
void LeLinhaRlEncerra(TdmMain &main, db::Query &q, TInfoRl &info, std::initializer_list<consultas::CampoRl> campos)
{
    // Ends the read that AbreCursorRl started with ReiniciaConsulta(true) and left running because
    // there were rows. A caller that stops before the last row does not get here, and the read
    // goes on.
    if (!LeLinhaRl(q, info, &TInfoRl::codigo, campos))
        main.ReiniciaConsulta(false);
}

} // namespace

// Fills the caller's record directly and leaves the shared InfoRl untouched.
void TdmConsultas::LeRlEstabCnpjDup(TInfoRl &info)
{
    LeLinhaRlEncerra(m_main, qryConsultaRl1, info,
                     {{&TInfoRl::codigo, "volk"}, {&TInfoRl::nome, "cnpj"}, {&TInfoRl::info1, "nome_fanta"}});
}

// The rows come from lprax035 alone, so an excluded establishment needs no row in lprax004 to be
// listed. The latest dt_excl comes first.
bool TdmConsultas::AbreRlEstabExcluidos()
{
    return AbreCursorRl("AbreRlEstabExcluidos", qryConsultaRl1, LeituraRl::PropriaSemTeste,
                        QStringLiteral("select comp_chv1, comp_chv2, no_estab, dt_excl, usuario from lprax035 "
                                       "order by dt_excl desc"),
                        {});
}

void TdmConsultas::LeRlEstabExcluidos(TInfoRl &info)
{
    LeLinhaRlEncerra(m_main, qryConsultaRl1, info,
                     {{&TInfoRl::codigo, "comp_chv1"},
                      {&TInfoRl::nome, "comp_chv2"},
                      {&TInfoRl::info1, "no_estab"},
                      {&TInfoRl::info2, "dt_excl"},
                      {&TInfoRl::info3, "usuario"}});
}

// Two maintainers match when the CNPJ is equal and r_social differs. Rows ('11', 'A') and ('11',
// 'B') are both listed; two rows ('22', 'C') are not.
bool TdmConsultas::AbreRlMantCnpjDup()
{
    return AbreCursorRl("AbreRlMantCnpjDup", qryConsultaRl1, LeituraRl::PropriaSemTeste,
                        QStringLiteral("select m.r_social, m.cnpj_mant from lprax005 m where m.cnpj_mant in "
                                       "(select a.cnpj_mant from lprax005 a join lprax005 b on "
                                       "b.cnpj_mant = a.cnpj_mant and b.r_social <> a.r_social "
                                       "where a.cnpj_mant <> '')"),
                        {});
}

// Columns are read by name, so the CNPJ can go to codigo although the statement selects r_social
// first.
void TdmConsultas::LeRlMantCnpjDup(TInfoRl &info)
{
    LeLinhaRlEncerra(m_main, qryConsultaRl1, info, {{&TInfoRl::codigo, "cnpj_mant"}, {&TInfoRl::nome, "r_social"}});
}
