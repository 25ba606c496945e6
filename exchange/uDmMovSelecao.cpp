// The export selection: the establishments of a request, and what belongs
// to them, marked with status '1' for the later steps of the export.
#include "uDmMov.h"

#include "uDmMovInterno.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>

namespace {

// Shows a stage text and lets Qt handle pending events, so the window repaints while the selection
// works on the same thread. The label may be null: the events are handled all the same.
void Rotulo(QLabel *label, const QString &texto)
{
    if (label)
        label->setText(texto);
    QCoreApplication::processEvents();
}

// For these three destinations SelecionaEstabelecimentos marks professionals whatever their
// statusmov; for the others it leaves out those with statusmov '1'.
bool DestinoGEM(const QString &codDestino)
{
    return codDestino == u"G" || codDestino == u"E" || codDestino == u"M";
}

} // namespace

// Empties the status column of the four tables that SelecionaEstabelecimentos marks. A caller that
// already has a transaction open passes true, and Gravacao gets the opposite. The result is that
// of Encerra, so a failed update and a failed end both come back as false.
bool TdmMov::LimpaStatus(bool emTransacao)
{
    movimento::Gravacao gravacao(!emTransacao);
    if (!gravacao.Pronta())
        return false;
    try {
        // A table name cannot be a bound parameter, so it is put into the text; the names come
        // from this fixed list alone. The where clause spares the rows that carry no mark from a
        // needless write.
        for (const char *tabela : {"lprax004", "lprax018", "lprax021", "lprax005"}) {
            qryUpdate1.setSql(QStringLiteral("update %1 set status = null where status is not null")
                                  .arg(QLatin1String(tabela)));
            qryUpdate1.exec();
        }
    } catch (const db::Error &e) {
        GravaLogErro(QStringLiteral("uDmMov - LimpaStatus - 001 - ") + e.message());
        return gravacao.Encerra(false, QStringLiteral("uDmMov - LimpaStatus - 002 - "));
    }
    return gravacao.Encerra(true, QStringLiteral("uDmMov - LimpaStatus - 002 - "));
}

// Gives the tp_pesq of a view, trimmed. The text is empty when the view has no row and also when
// the query fails, which is only logged. Callers compare it with 'M' and 'E', so an empty text
// adds no view condition.
QString TdmMov::BuscaTpPesqVisao(const QString &codVisao)
{
    QString tipo;
    dmMain->ReiniciaConsulta(true);
    try {
        qryConsulta1.setSql(QStringLiteral("select n.tp_pesq from nprax035 n join gprax001 g on g.tp_visao = n.tp_visao "
                                           "where g.cod_visao = :cod_visao"));
        qryConsulta1.setText(QStringLiteral("cod_visao"), codVisao);
        qryConsulta1.open();
        if (!qryConsulta1.eof())
            tipo = qryConsulta1.asString(QStringLiteral("tp_pesq")).trimmed();
        qryConsulta1.close();
    } catch (const db::Error &e) {
        GravaLogErro(QStringLiteral("uDmMov - BuscaTpPesqVisao - 001 - ") + e.message());
        tipo.clear();
    }
    return tipo;
}

// Builds a condition that starts with "and" and leans on the aliases a (lprax004) and m (nprax005)
// of the select it is added to. An establishment with both '1' and '2' in lprax007 is taken for
// indgestor '1' and left out for the others. With neither, the others take it, and '1' takes it
// only if tp_envia_volk is 'S'. With '2' alone, only the others take it.
QString TdmMov::CondicaoTelmaro() const
{
    if (m_gestor.indgestor != u"1")
        return QStringLiteral(" and not exists (select 1 from lprax007 e where e.unidade_id = a.unidade_id "
                              "and e.ind_estmun = '1')");
    return QStringLiteral(" and (exists (select 1 from lprax007 e where e.unidade_id = a.unidade_id "
                          "and e.ind_estmun = '1') or (not exists (select 1 from lprax007 e "
                          "where e.unidade_id = a.unidade_id and e.ind_estmun = '2') and m.tp_envia_volk = 'S'))");
}

// Fills InfoGestao with the establishments whose lprax007 rows fit the digits of filtroPedido, in
// up to three passes. For "13" the first pass takes those with '1' and no '2', and the second adds
// those with both. SelecionaEstabelecimentos empties the table once before its keys, so the rows
// of several keys add up. The first failing pass ends the work with false.
bool TdmMov::CarregaInfoGestao(const QString &codDestino, const QString &filtroPedido, const QString &tpPesqVisao,
                               const QString &chave)
{
    // Runs inside the selection's update transaction, so that each pass sees
    // the rows the earlier ones inserted.
    const bool porVisao = codDestino == u"G" && !chave.isEmpty() && (tpPesqVisao == u"M" || tpPesqVisao == u"E");
    // A view of type 'M' lists municipalities and one of type 'E' lists establishments, so
    // cod_compos is compared with a different column in each case. Without a usable view the
    // fragment stays empty and narrows nothing.
    const QString visao = !porVisao ? QString()
                          : tpPesqVisao == u"M"
                              ? QStringLiteral(" and a.codmungest in (select g2.cod_compos from gprax002 g2 "
                                               "where g2.cod_visao = :chave)")
                              : QStringLiteral(" and a.unidade_id in (select g2.cod_compos from gprax002 g2 "
                                               "where g2.cod_visao = :chave)");
    const QString municipio = codDestino == u"M" ? QStringLiteral(" and a.codmungest = :chave") : QString();
    // The %1 becomes the name of a parameter, est or mun, and not a value; passo later binds est
    // to '1' and mun to '2'.
    const QString tem = QStringLiteral(" and exists (select 1 from lprax007 e where e.unidade_id = a.unidade_id "
                                       "and e.ind_estmun = :%1)");
    const QString semTem = QStringLiteral(" and not exists (select 1 from lprax007 e where e.unidade_id = "
                                          "a.unidade_id and e.ind_estmun = :%1)");
    // Turns one filter digit into a condition: '1' asks for an est row and no mun row, '2' for the
    // reverse, '3' for both. The three exclude each other, so an establishment fits one digit at
    // most. Another text gives no condition.
    auto condicao = [&](const QString &digito) {
        if (digito == u"1")
            return tem.arg(QStringLiteral("est")) + semTem.arg(QStringLiteral("mun"));
        if (digito == u"2")
            return tem.arg(QStringLiteral("mun")) + semTem.arg(QStringLiteral("est"));
        if (digito == u"3")
            return tem.arg(QStringLiteral("est")) + tem.arg(QStringLiteral("mun"));
        return QString();
    };
    // Runs one select and copies its establishments into InfoGestao. soNovos leaves out those
    // already there, comMunicipio decides whether the municipality condition applies, and tag
    // opens the log line so that the failing pass can be told.
    auto passo = [&](const QString &cond, bool soNovos, bool comMunicipio, const char *tag) {
        // The join with lprax007 requires at least one row with ind_estmun filled, so an
        // establishment without one never enters, even when cond is empty. Distinct folds the
        // several rows of one establishment into one. "where 1 = 1" lets each fragment begin with
        // "and".
        QString sql = QStringLiteral("select distinct a.unidade_id from lprax004 a join lprax007 b on "
                                     "b.unidade_id = a.unidade_id and b.ind_estmun is not null "
                                     "join nprax005 m on m.cod_mun = a.codmungest where 1 = 1")
                      + visao + (comMunicipio ? municipio : QString()) + cond;
        if (soNovos)
            sql += QStringLiteral(" and not exists (select 1 from InfoGestao i where i.unidade_id = a.unidade_id)");
        try {
            qryConsulta2.setSql(sql);
            // Which parameters exist depends on the fragments joined above, so each is bound only
            // if the text names it.
            if (sql.contains(u":chave"))
                qryConsulta2.setText(QStringLiteral("chave"), chave);
            if (sql.contains(u":est"))
                qryConsulta2.setText(QStringLiteral("est"), QStringLiteral("1"));
            if (sql.contains(u":mun"))
                qryConsulta2.setText(QStringLiteral("mun"), QStringLiteral("2"));
            qryConsulta2.open();
            qryUpdate2.setSql(QStringLiteral("insert into InfoGestao (unidade_id) values (:unidade_id)"));
            // The select stays open while the inserts run, which is why reading and writing use
            // two separate query objects.
            while (!qryConsulta2.eof()) {
                qryUpdate2.setText(QStringLiteral("unidade_id"), qryConsulta2.asString(QStringLiteral("unidade_id")));
                qryUpdate2.exec();
                qryConsulta2.next();
            }
            qryConsulta2.close();
        } catch (const db::Error &e) {
            GravaLogErro(QLatin1String(tag) + e.message());
            qryConsulta2.close();
            return false;
        }
        return true;
    };

    QString filtro = filtroPedido;
    QString cond;
    // The digit handled by the first pass is taken out of filtro, and what is left drives the
    // second: "12" leaves "2", "23" leaves "3", and "1" leaves nothing. A filter outside these
    // cases, such as "123", keeps all its digits and runs the first pass with no digit condition.
    if (filtro == u"1" || filtro == u"12" || filtro == u"13") {
        cond = condicao(QStringLiteral("1"));
        filtro.remove(u'1');
    } else if (filtro == u"2" || filtro == u"23") {
        cond = condicao(QStringLiteral("2"));
        filtro.remove(u'2');
    } else if (filtro == u"3") {
        // The digit stays in filtro here, so the second pass repeats the condition; soNovos then
        // finds nothing left to add.
        cond = condicao(QStringLiteral("3"));
    }
    if (!passo(cond, false, true, "uDmMov 001 "))
        return false;
    if (filtro.size() == 1 && (filtro == u"2" || filtro == u"3")) {
        if (!passo(condicao(filtro), true, true, "uDmMov 002 "))
            return false;
    }
    // The branches above remove '1' from the filters they know, so only one like "123" gets here.
    // The pass adds establishments with a '2' row whose municipality has tp_envia_volk 'N', and
    // does not apply the municipality condition.
    if (filtro.contains(u'1')) {
        const QString cond3 = tem.arg(QStringLiteral("mun")) + QStringLiteral(" and m.tp_envia_volk = 'N'");
        if (!passo(cond3, true, false, "uDmMov 003 "))
            return false;
    }
    return true;
}

// Marks the establishments of the request key by key, then the professionals, hours and
// maintainers that depend on them, all in one transaction. Returns the rows marked, summed over
// the keys, or -1 if a step or the final commit failed. Zero is a success that found nothing.
int TdmMov::SelecionaEstabelecimentos(const TInfoExport &info, QProgressBar *gauge, QLabel *label)
{
    Q_UNUSED(gauge);
    movimento::Gravacao gravacao(true);
    bool ok = gravacao.Pronta();
    int quantidade = 0;
    // Selecionados holds one key per line. Runs of line ends count as one break, and lines of
    // blanks alone are dropped after trimming: "A\r\n B \r\n\r\n" gives "A" and "B".
    QStringList chaves = info.Selecionados.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
    for (QString &c : chaves)
        c = c.trimmed();
    chaves.removeAll(QString());
    // A request without keys still needs one turn of the loop, so it gets a single empty key.
    if (chaves.isEmpty())
        chaves << QString();
    Rotulo(label, QStringLiteral("Aguarde : Selecionando estabelecimentos..."));

    // The status marks and InfoGestao are cleared inside the selection's
    // transaction: an earlier request's establishments never reach this one.
    if (ok)
        ok = LimpaStatus(true);
    if (ok) {
        try {
            qryUpdate1.setSql(QStringLiteral("delete from InfoGestao"));
            qryUpdate1.exec();
        } catch (const db::Error &e) {
            GravaLogErro(QStringLiteral("uDmMov 004 ") + e.message());
            ok = false;
        }
    }

    const QString &destino = info.CodDestino;
    const QString &tipo = info.TipoExportacao;
    for (const QString &chave : std::as_const(chaves)) {
        if (!ok)
            break;
        QString tpPesq;
        if (destino == u"G" && !chave.isEmpty())
            tpPesq = BuscaTpPesqVisao(chave);
        if (!info.FiltroGestao.isEmpty())
            ok = CarregaInfoGestao(destino, info.FiltroGestao, tpPesq, chave);
        if (!ok)
            break;

        // The alias m is needed by CondicaoTelmaro even where no other condition uses it. Distinct
        // keeps the joins below from returning, and counting, an establishment more than once for
        // the same key.
        QString sql = QStringLiteral("select distinct a.unidade_id, a.cnpj_mant from lprax004 a "
                                     "join nprax005 m on a.codmungest = m.cod_mun");
        QString onde;
        if (!info.FiltroGestao.isEmpty())
            sql += QStringLiteral(" join InfoGestao c on a.unidade_id = c.unidade_id");
        else
            onde += QStringLiteral(" and a.statusmov is not null");
        // The view is joined again here although CarregaInfoGestao already applied it: InfoGestao
        // may hold rows of earlier keys, and without a filter it is not used at all.
        if (destino == u"G" && (tpPesq == u"E" || tpPesq == u"M")) {
            sql += QStringLiteral(" join gprax001 g1 on g1.cod_visao = :chave join gprax002 g2 on g2.cod_visao = g1.cod_visao");
            onde += tpPesq == u"M" ? QStringLiteral(" and a.codmungest = g2.cod_compos")
                                   : QStringLiteral(" and a.unidade_id = g2.cod_compos");
            if (!info.FiltroGestao.isEmpty())
                onde += QStringLiteral(" and a.statusmov is not null");
        }
        // With m_paraBaixo set, the type of export does not narrow by statusmov. Otherwise "<>
        // '1'" also drops rows whose statusmov is null, since SQL does not count a comparison with
        // null as true.
        if (!m_paraBaixo) {
            if (tipo == u"0")
                onde += QStringLiteral(" and a.statusmov = '2'");
            else if (tipo == u"1" || tipo == u"2")
                onde += QStringLiteral(" and a.statusmov <> '1'");
        }
        if (destino == u"E" || (tipo == u"1" && !chave.isEmpty()))
            onde += QStringLiteral(" and a.unidade_id = :chave");
        if (destino == u"M")
            onde += QStringLiteral(" and a.codmungest = :chave");
        const QString &ind = m_gestor.indgestor;
        // For these values of indgestor the selection stays within the manager's own municipality,
        // whatever the key says.
        if (ind == u"3" || ind == u"7" || ind == u"8" || ind == u"0")
            onde += QStringLiteral(" and a.codmungest = :codmun_gestor");
        // An establishment without cd_motivo_desab passes only if none of its lprax021 rows has
        // statusmov '1'; one with a reason passes regardless of those rows. Coalesce makes null
        // and the empty text count alike.
        if (!m_paraBaixo && (tipo == u"0" || tipo == u"1" || tipo == u"2"))
            onde += QStringLiteral(" and ((coalesce(a.cd_motivo_desab, '') = '' and not exists (select 1 from lprax021 v "
                                   "where v.unidade_id = a.unidade_id and v.statusmov = '1')) "
                                   "or coalesce(a.cd_motivo_desab, '') <> '')");
        if (destino == u"6")
            onde += CondicaoTelmaro();
        sql += QStringLiteral(" where 1 = 1") + onde;

        try {
            qryUpdate2.setSql(QStringLiteral("update lprax004 set status = '1' where unidade_id = :unidade_id"));
            qryConsulta2.setSql(sql);
            if (sql.contains(u":chave"))
                qryConsulta2.setText(QStringLiteral("chave"), chave);
            if (sql.contains(u":codmun_gestor"))
                qryConsulta2.setText(QStringLiteral("codmun_gestor"), m_gestor.cod_mun);
            qryConsulta2.open();
            while (!qryConsulta2.eof()) {
                qryUpdate2.setText(QStringLiteral("unidade_id"), qryConsulta2.asString(QStringLiteral("unidade_id")));
                qryUpdate2.exec();
                ++quantidade;
                qryConsulta2.next();
                // Keeps the window alive in a long selection. The select is still open at this
                // point, so code run by an event must not reuse qryConsulta2 or qryUpdate2.
                QCoreApplication::processEvents();
            }
            qryConsulta2.close();
        } catch (const db::Error &e) {
            GravaLogErro(QStringLiteral("uDmMov 004 ") + e.message());
            qryConsulta2.close();
            ok = false;
        }
    }

    if (ok) {
        // Coalesce keeps professionals with a null statusmov in the selection; a plain "<> '1'"
        // would lose them.
        const QString statusProf = DestinoGEM(destino) ? QString()
                                                       : QStringLiteral(" and coalesce(p.statusmov, '') <> '1'");
        // The order matters: the hours step reads the marks that the two professional steps set.
        // The second step takes professionals with no lprax021 row at all, through lprax038. The
        // hours step marks every row of a marked professional, including those in establishments
        // outside the selection. Professionals count only through establishments without
        // cd_motivo_desab, while maintainers follow any marked one.
        const struct {
            const char *rotulo;
            QString sql;
        } passos[] = {
            {"Aguarde : Selecionando profissionais...",
             QStringLiteral("update lprax018 p set p.status = '1' where exists (select 1 from lprax021 v join lprax004 a "
                            "on a.unidade_id = v.unidade_id where v.prof_id = p.prof_id and a.status = '1' and "
                            "coalesce(a.cd_motivo_desab, '') = '')")
                 + statusProf},
            {"Aguarde : Selecionando profissionais...",
             QStringLiteral("update lprax018 p set p.status = '1' where not exists (select 1 from lprax021 v where "
                            "v.prof_id = p.prof_id) and exists (select 1 from lprax038 q join lprax004 a on "
                            "a.unidade_id = q.unidade_id where q.prof_id = p.prof_id and a.status = '1' and "
                            "coalesce(a.cd_motivo_desab, '') = '')")
                 + statusProf},
            {"Aguarde : Selecionando carga horaria...",
             QStringLiteral("update lprax021 v set v.status = '1' where exists (select 1 from lprax018 p where "
                            "p.prof_id = v.prof_id and p.status = '1')")},
            {"Aguarde : Selecionando mantenedoras...",
             QStringLiteral("update lprax005 t set t.status = '1' where exists (select 1 from lprax004 a where "
                            "a.cnpj_mant = t.cnpj_mant and a.status = '1')")},
        };
        try {
            for (const auto &p : passos) {
                Rotulo(label, QString::fromUtf8(p.rotulo));
                qryUpdate1.setSql(p.sql);
                qryUpdate1.exec();
            }
        } catch (const db::Error &e) {
            GravaLogErro(QStringLiteral("uDmMov 005 ") + e.message());
            ok = false;
        }
    }
    // The marks of one request are committed together: a selection that
    // fails leaves the earlier marks as they were.
    ok = gravacao.Encerra(ok, QStringLiteral("uDmMov 006 "));
    Rotulo(label, QString());
    return ok ? quantidade : -1;
}
