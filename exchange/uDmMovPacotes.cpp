// The data packets of an export and the control per destination (lprax055).
#include "uDmMov.h"

#include "uDmMovInterno.h"
#include "uPacoteXml.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <cmath>

namespace {

// The tables of which every row of a marked establishment travels.
const int kGrupo1[] = {2,  4,  6,  7,  8,  9,  12, 13, 14, 15, 19, 20, 27, 32, 34, 39, 45, 46, 47, 51, 52, 53, 56, 58,
                       59, 65, 66, 68, 69, 72, 73, 74, 75, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 91, 92, 97, 98};
constexpr int kPassosAlemGrupo1 = 18;

// Pads the number to three digits, so 4 becomes lprax004 and 55 becomes lprax055. The result
// serves as the table name in the SQL and as the name of the packet file.
QString Lprax(int numero)
{
    return QStringLiteral("lprax%1").arg(numero, 3, 10, QLatin1Char('0'));
}

} // namespace

// Builds the full list of steps first, then runs them in order, one query and one XML packet each.
// An empty erro on return means that all packets were written. The first step that fails puts its
// table name into erro and ends the run. Both label and gauge may be null.
void TdmMov::ExportaTabelas(const TInfoExport &info, QLabel *label, QString &erro, QProgressBar *gauge)
{
    erro.clear();
    // The packet name is appended directly to this path, so it has to end in exactly one slash.
    const QString trabalho = m_pastaTrabalho.endsWith(u'/') ? m_pastaTrabalho : m_pastaTrabalho + u'/';
    const int total = int(std::size(kGrupo1)) + kPassosAlemGrupo1;
    int feitos = 0;
    if (gauge)
        gauge->setValue(0);

    // A team of the export: its establishment marked and active, and, when
    // the export does not go downward, its own status as the type asks.
    QString equipe = QStringLiteral("exists (select 1 from lprax004 a where a.unidade_id = t.unidade_id and "
                                    "a.status = '1' and coalesce(a.cd_motivo_desab, '') = '')");
    // The condition refers to lprax037 by the alias t, so each statement that embeds it must use
    // that alias. Type 0 takes teams with statusmov 2, types 1 and 2 take those with anything but
    // 1, and another type adds no test. A null statusmov fails both comparisons, so such a team
    // stays out whenever a test applies.
    if (!m_paraBaixo) {
        if (info.TipoExportacao == u"0")
            equipe += QStringLiteral(" and t.statusmov = '2'");
        else if (info.TipoExportacao == u"1" || info.TipoExportacao == u"2")
            equipe += QStringLiteral(" and t.statusmov <> '1'");
    }
    // For tables that hang on a team rather than on an establishment. The row, under the alias x,
    // must match a selected team on all three key columns. The closing parenthesis ends the
    // exists, so a further condition can follow with "and".
    const QString daEquipe = QStringLiteral(" where exists (select 1 from lprax037 t where t.cod_mun = x.cod_mun and "
                                            "t.cod_area = x.cod_area and t.seq_equipe = x.seq_equipe and ")
                             + equipe + u')';
    // Brings its own "where" and expects the alias x. It tests the mark alone, not
    // cd_motivo_desab, which makes it wider than the team condition above.
    const QString marcado = QStringLiteral(" where x.unidade_id in (select a.unidade_id from lprax004 a where a.status = '1')");

    // A step's flags tell the loop which parameter its SQL contains. Steps that leave them out of
    // the braces get false and bind nothing, so a new statement with a parameter needs its flag
    // set as well.
    struct Passo {
        QString tabela, sql;
        bool porCompetencia = false, porArquivo = false;
    };
    QList<Passo> passos;
    // lprax004 is the establishment table itself and is filtered on its own status. The others go
    // through the subquery: 7 gives "select x.* from lprax007 x where x.unidade_id in (...)".
    for (int t : kGrupo1)
        passos.append({Lprax(t), t == 4 ? QStringLiteral("select * from lprax004 x where x.status = '1'")
                                        : QStringLiteral("select x.* from ") + Lprax(t) + QStringLiteral(" x") + marcado});
    passos.append({QStringLiteral("lprax035"), QStringLiteral("select * from lprax035 where competencia = :competencia"), true});
    passos.append({QStringLiteral("tprax002"), QStringLiteral("select * from tprax002")});
    passos.append({QStringLiteral("lprax000"), QStringLiteral("select * from lprax000")});
    passos.append({QStringLiteral("lprax023"), QStringLiteral("select * from lprax023")});
    passos.append({QStringLiteral("lprax024"), QStringLiteral("select * from lprax024")});
    // The same status test stands in the join of the lprax021 step, so a link does not travel
    // without its professional.
    passos.append({QStringLiteral("lprax018"), QStringLiteral("select * from lprax018 where status = '1'")});
    // Links: the federal level takes them as they are, every other
    // destination with the establishment's registry number in front.
    passos.append({QStringLiteral("lprax021"),
                   (info.CodDestino == u"6" ? QStringLiteral("select v.* ") : QStringLiteral("select a.volk, v.* "))
                       + QStringLiteral("from lprax021 v join lprax004 a on a.unidade_id = v.unidade_id join lprax018 p "
                                        "on p.prof_id = v.prof_id where p.status = '1' and a.status = '1' and "
                                        "coalesce(a.cd_motivo_desab, '') = ''")});
    // The link here is cnpj_mant, not unidade_id. A row goes once even when several marked
    // establishments share it, because "in" does not multiply rows as a join would.
    passos.append({QStringLiteral("lprax005"),
                   QStringLiteral("select * from lprax005 x where x.cnpj_mant in (select a.cnpj_mant from lprax004 a "
                                  "where a.status = '1')")});
    passos.append({QStringLiteral("lprax037"), QStringLiteral("select * from lprax037 t where ") + equipe});
    // 59 and 77 are also in kGrupo1. Their packets are first written by establishment and then
    // replaced by the selection by team, so these steps must stay after the first group.
    for (int t : {59, 76, 77, 95, 96})
        passos.append({Lprax(t), QStringLiteral("select x.* from ") + Lprax(t) + QStringLiteral(" x") + daEquipe});
    passos.append({QStringLiteral("lprax065"), QStringLiteral("select x.* from lprax065 x") + marcado});
    // A row is left out when both values match; one with 515105 and another fl_equipeminima still
    // goes. The coalesce matters for nulls: without it the negated test could become unknown and
    // the row would drop out silently.
    passos.append({QStringLiteral("lprax038"),
                   QStringLiteral("select x.* from lprax038 x") + daEquipe
                       + QStringLiteral(" and not (coalesce(x.cod_cbo, '') = '515105' and "
                                        "coalesce(x.fl_equipeminima, '') = '2')")});
    // A segment has no team key, so it is reached through lprax041, which ties segments to areas,
    // and from there to lprax037. With exists, a segment served by several teams still appears
    // once.
    passos.append({QStringLiteral("lprax040"),
                   QStringLiteral("select s.* from lprax040 s where exists (select 1 from lprax041 r join lprax037 t on "
                                  "t.cod_mun = r.cod_mun and t.cod_area = r.cod_area where r.cod_mun = s.cod_mun and "
                                  "r.cd_segmento = s.cd_segmento and ")
                       + equipe + u')'});
    // Same path as for lprax040, one table shorter: the area row goes when at least one selected
    // team works in that area.
    passos.append({QStringLiteral("lprax041"),
                   QStringLiteral("select r.* from lprax041 r where exists (select 1 from lprax037 t where "
                                  "t.cod_mun = r.cod_mun and t.cod_area = r.cod_area and ")
                       + equipe + u')'});
    // These rows belong to a person within a team. They need a matching lprax038 row for the same
    // prof_id, and that row's team must be one of the selected ones.
    for (int t : {44, 43})
        passos.append({Lprax(t), QStringLiteral("select x.* from ") + Lprax(t)
                                     + QStringLiteral(" x where exists (select 1 from lprax038 q join lprax037 t on "
                                                      "t.cod_mun = q.cod_mun and t.cod_area = q.cod_area and "
                                                      "t.seq_equipe = q.seq_equipe where q.cod_mun = x.cod_mun and "
                                                      "q.cod_area = x.cod_area and q.seq_equipe = x.seq_equipe and "
                                                      "q.prof_id = x.prof_id and ")
                                     + equipe + u')'});
    // Picks the control rows by archive name. AtualizaControleExportacao stores that name as
    // NomeArquivo plus Extensao, so both places must build it alike, and the rows it stamps for
    // this archive are found here only after it has run.
    passos.append({QStringLiteral("lprax055"), QStringLiteral("select * from lprax055 where nm_arquivo_exp = :arquivo"),
                   false, true});

    for (const Passo &p : std::as_const(passos)) {
        if (label)
            label->setText(QStringLiteral("Exportando ") + p.tabela);
        // Keeps the window painting during a long export. It comes before the step touches
        // qryConsulta2, so a handler that runs here does not fall between the query's preparation
        // and its close.
        QCoreApplication::processEvents();
        // Stays false when the query throws, so a database error and a false from ExportaXml take
        // the same way out below.
        bool ok = false;
        try {
            qryConsulta2.setSql(p.sql);
            if (p.porCompetencia)
                qryConsulta2.setText(QStringLiteral("competencia"), m_competencia);
            if (p.porArquivo)
                qryConsulta2.setText(QStringLiteral("arquivo"), info.NomeArquivo + info.Extensao);
            // Written under one name per table, whatever step writes it: a
            // later step's packet replaces an earlier one of the same table.
            ok = ExportaXml(qryConsulta2, trabalho + p.tabela + QStringLiteral(".xml"));
        } catch (const db::Error &e) {
            GravaLogErro(QStringLiteral("uDmMov - ExportaTabelas - 001 - ") + p.tabela + QStringLiteral(" - ") + e.message());
        }
        // Closed before the result is tested, so the shared query is not left open on the failure
        // path either.
        qryConsulta2.close();
        // The remaining steps are skipped. Packets already written stay in the work folder, as
        // nothing here removes them.
        if (!ok) {
            erro = QStringLiteral("Erro ao gerar conteúdo de exportação da tabela ") + p.tabela;
            return;
        }
        ++feitos;
        if (gauge)
            gauge->setValue(std::min(100, int(std::lround(feitos * 100.0 / total))));
    }
    if (gauge)
        gauge->setValue(100);
}

// Looks up one control row by its four-part key. The return value tells whether the row exists,
// and status is empty when it does not, so a caller should test the result and not the text. It
// uses qryConsulta2, which must not be in use by the caller at that moment.
bool TdmMov::BuscaStatusControle(const QString &competencia, const QString &codMunGestor, const QString &unidadeId,
                                 const QString &destino, QString &status)
{
    qryConsulta2.setSql(QStringLiteral("select status from lprax055 where competencia = :competencia and "
                                       "cod_mun_gestor = :cod_mun_gestor and unidade_id = :unidade_id and "
                                       "destino = :destino"));
    qryConsulta2.setText(QStringLiteral("competencia"), competencia);
    qryConsulta2.setText(QStringLiteral("cod_mun_gestor"), codMunGestor);
    qryConsulta2.setText(QStringLiteral("unidade_id"), unidadeId);
    qryConsulta2.setText(QStringLiteral("destino"), destino);
    qryConsulta2.open();
    const bool achou = !qryConsulta2.eof();
    status = achou ? qryConsulta2.asString(0) : QString();
    qryConsulta2.close();
    return achou;
}

void TdmMov::AtualizaControleExportacao(const TInfoExport &info)
{
    // Runs inside the export's update transaction: its rows stand or fall
    // with the archive.
    const QString competencia = m_competencia;
    const QString gestor = CodMunGestorControle();
    const QString arquivo = info.NomeArquivo + info.Extensao;
    const QString &destino = info.CodDestino;
    const QString usuario = dmMain->RetornaUsuario();
    // Taken once before the loop, so all rows stamped by this run carry the same time.
    const QDateTime agora = QDateTime::currentDateTime();

    // A query of its own, because BuscaStatusControle reopens qryConsulta2 for each establishment
    // while this one is still being read.
    db::Query estab(&dmMain->ibDbMain, &dmMain->ibtUpdates);
    // The "where 1 = 1" gives the optional condition for destination 6 something to attach to. The
    // inner join leaves out establishments whose codmungest has no row in nprax005.
    estab.setSql(QStringLiteral("select a.unidade_id, a.volk, a.nome_fanta, a.status, a.cd_motivo_desab from lprax004 a "
                                "join nprax005 m on m.cod_mun = a.codmungest where 1 = 1")
                 + (destino == u"6" ? CondicaoTelmaro() : QString()));
    db::Query grava(&dmMain->ibDbMain, &dmMain->ibtUpdates);
    estab.open();
    while (!estab.eof()) {
        const QString unidade = estab.asString(QStringLiteral("unidade_id"));
        const bool marcado = estab.asString(QStringLiteral("status")) == u"1";
        QString status;
        const bool existe = BuscaStatusControle(competencia, gestor, unidade, destino, status);
        QString sql;
        // Say a first run has A marked and B not: A is inserted with 1, and B with 3 if its
        // cd_motivo_desab is blank. In a second run with B marked instead, A turns to 2 and keeps
        // the name of the first archive, while B turns to 1 with the new name. An unmarked row
        // already at 2 or 3 is left alone.
        if (existe && marcado)
            sql = QStringLiteral("update lprax055 set volk = :volk, nome_fanta = :nome_fanta, nm_arquivo_exp = :arquivo, "
                                 "status = '1', nu_mac = :nu_mac, usuario = :usuario, data_atu = :data_atu where "
                                 "competencia = :competencia and cod_mun_gestor = :gestor and unidade_id = :unidade_id "
                                 "and destino = :destino");
        else if (existe && status == u"1")
            sql = QStringLiteral("update lprax055 set status = '2' where competencia = :competencia and cod_mun_gestor = "
                                 ":gestor and unidade_id = :unidade_id and destino = :destino");
        else if (!existe && (marcado || estab.asString(QStringLiteral("cd_motivo_desab")).trimmed().isEmpty()))
            sql = QStringLiteral("insert into lprax055 (competencia, cod_mun_gestor, unidade_id, destino, volk, nome_fanta, "
                                 "nm_arquivo_exp, status, nu_mac, usuario, data_atu) values (:competencia, :gestor, "
                                 ":unidade_id, :destino, :volk, :nome_fanta, :arquivo, :status, :nu_mac, :usuario, "
                                 ":data_atu)");
        // Empty means nothing to do: the row is unmarked and not at 1, or there is no row and the
        // unmarked establishment has a cd_motivo_desab.
        if (!sql.isEmpty()) {
            grava.setSql(sql);
            grava.setText(QStringLiteral("competencia"), competencia);
            grava.setText(QStringLiteral("gestor"), gestor);
            grava.setText(QStringLiteral("unidade_id"), unidade);
            grava.setText(QStringLiteral("destino"), destino);
            // The presence of :volk tells the two wide statements from the short update to 2,
            // which has none of these parameters. A change to the SQL above must keep this in
            // step.
            if (sql.contains(u":volk")) {
                grava.setValue(QStringLiteral("volk"), estab.value(QStringLiteral("volk")));
                grava.setValue(QStringLiteral("nome_fanta"), estab.value(QStringLiteral("nome_fanta")));
                grava.setText(QStringLiteral("arquivo"), arquivo);
                grava.setText(QStringLiteral("nu_mac"), m_computador.nu_mac);
                grava.setText(QStringLiteral("usuario"), usuario);
                grava.setDateTime(QStringLiteral("data_atu"), agora);
            }
            // Only the insert has this parameter; both updates write their status as a literal.
            if (sql.contains(u":status"))
                grava.setText(QStringLiteral("status"), marcado ? QStringLiteral("1") : QStringLiteral("3"));
            grava.exec();
        }
        estab.next();
        QCoreApplication::processEvents();
    }
    estab.close();

    // Establishments deleted since: their row of this destination turns '2'
    // when it went in the latest archive; otherwise their control rows go.
    db::Query excluidos(&dmMain->ibDbMain, &dmMain->ibtUpdates);
    // Several lprax035 rows may name the same establishment, hence the distinct. Rows already at 2
    // are excluded, as they have reached their final state here.
    excluidos.setSql(QStringLiteral("select distinct c.unidade_id, c.status from lprax035 j join lprax055 c on "
                                    "c.competencia = j.competencia and c.unidade_id = j.unidade_id where "
                                    "c.competencia = :competencia and c.cod_mun_gestor = :gestor and c.destino = :destino "
                                    "and c.status <> '2' and not exists (select 1 from lprax004 a where "
                                    "a.unidade_id = c.unidade_id)"));
    excluidos.setText(QStringLiteral("competencia"), competencia);
    excluidos.setText(QStringLiteral("gestor"), gestor);
    excluidos.setText(QStringLiteral("destino"), destino);
    excluidos.open();
    // The list is read in full and the query closed before any change, because the statements
    // below alter the very rows it selects from.
    QList<std::pair<QString, QString>> lista;
    while (!excluidos.eof()) {
        lista.append({excluidos.asString(0), excluidos.asString(1)});
        excluidos.next();
    }
    excluidos.close();
    for (const auto &[unidade, status] : std::as_const(lista)) {
        // The update is bound to one destination and needs the extra parameter. The delete has
        // none and covers the establishment's rows under this competence and manager whatever
        // their destination.
        if (status == u"1") {
            grava.setSql(QStringLiteral("update lprax055 set status = '2' where competencia = :competencia and "
                                        "cod_mun_gestor = :gestor and unidade_id = :unidade_id and destino = :destino"));
            grava.setText(QStringLiteral("destino"), destino);
        } else {
            grava.setSql(QStringLiteral("delete from lprax055 where competencia = :competencia and cod_mun_gestor = "
                                        ":gestor and unidade_id = :unidade_id"));
        }
        grava.setText(QStringLiteral("competencia"), competencia);
        grava.setText(QStringLiteral("gestor"), gestor);
        grava.setText(QStringLiteral("unidade_id"), unidade);
        grava.exec();
    }
}
