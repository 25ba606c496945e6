// The export protocol: the lines of TRPRAX09 (what the archive carries and
// what it leaves out), the report over them and its page file.
#include "uDmMov.h"

#include "uDmMain.h"
#include "uLogErro.h"
#include "uRlProtocoloExportacao.h"
#include "uRlPaginas.h"

#include <QDate>

namespace {

// DETALHE1 holds 80 characters: a longer line (a long key and name) is cut
// rather than failing the whole export.
QString Detalhe(const QString &texto, int largura)
{
    return texto.left(largura);
}

} // namespace

// Fills trprax09 with the lines, prepares the report, saves its pages and empties the table again.
// On success arquivo holds the path of the page file; on any failure that is logged here it stays
// empty and the result is false.
bool TdmMov::GeraProtocolo(const TInfoExport &info, const QString &pastaExportacao, QString &arquivo)
{
    arquivo.clear();
    const QString competencia = m_competencia;
    const bool telmaro = info.CodDestino == u"6";
    // Dates print dd/MM/yyyy whatever the station's locale.
    const auto data = [](const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };
    const QString hoje = data(QDate::currentDate());

    // Two queries on the same transaction: lines are inserted through one while the other is still
    // being read.
    db::Query leitura(&dmMain->ibDbMain, &dmMain->ibtUpdates);
    db::Query grava(&dmMain->ibDbMain, &dmMain->ibtUpdates);
    grava.setSql(QStringLiteral("insert into trprax09 (tipodetalhe, detalhe1, detalhe2) values (:tipo, :d1, :d2)"));
    // The insert is set once and bound again for each line. Both texts are cut to their column's
    // width, so a first text of 95 characters is stored as its first 80.
    auto linha = [&grava](const QString &tipo, const QString &d1, const QString &d2) {
        grava.setText(QStringLiteral("tipo"), tipo);
        grava.setText(QStringLiteral("d1"), Detalhe(d1, 80));
        grava.setText(QStringLiteral("d2"), Detalhe(d2, 255));
        grava.exec();
    };
    // Runs at both ends: first so that leftover lines do not enter this report, and last so that
    // none stay behind.
    auto limpa = [] {
        db::Query q(&dmMain->ibDbMain, &dmMain->ibtUpdates);
        q.setSql(QStringLiteral("delete from trprax09"));
        q.exec();
    };

    try {
        limpa();

        // 1: establishments deleted in the competence.
        leitura.setSql(QStringLiteral("select comp_chv1, no_estab, max(dt_export) as dt_export from lprax035 where "
                                      "competencia = :competencia and upper(no_tabela) = 'LPRAX004' group by "
                                      "comp_chv1, no_estab order by no_estab"));
        leitura.setText(QStringLiteral("competencia"), competencia);
        leitura.open();
        while (!leitura.eof()) {
            // The query groups by key and name, so an establishment with several records gives one
            // line with its latest dt_export. Without a valid date the line shows today's.
            const QDate exportada = leitura.asDate(QStringLiteral("dt_export"));
            linha(QStringLiteral("1"),
                  leitura.asString(QStringLiteral("comp_chv1")).trimmed() + QStringLiteral(" - ")
                      + leitura.asString(QStringLiteral("no_estab")).trimmed(),
                  exportada.isValid() ? data(exportada) : hoje);
            leitura.next();
        }
        leitura.close();

        // 3: the teams the archive carries, as its packets select them.
        QString equipe;
        // Follows the status test of ExportaTabelas for types 0, 1 and 2. If one changes, the
        // other must too, or the protocol would list teams that the packets do not carry.
        if (!m_paraBaixo)
            equipe = info.TipoExportacao == u"0" ? QStringLiteral(" and t.statusmov = '2'")
                                                 : QStringLiteral(" and t.statusmov <> '1'");
        // The left join keeps a team whose tp_equipe is not in nprax046; its line then has an
        // empty second column. The lprax004 tests repeat those of the team condition in
        // ExportaTabelas.
        leitura.setSql(QStringLiteral("select a.volk, t.cod_area, t.nm_referencia, n.ds_equipe from lprax037 t "
                                      "join lprax004 a on a.unidade_id = t.unidade_id left join nprax046 n on "
                                      "n.tp_equipe = t.tp_equipe where a.status = '1' and "
                                      "coalesce(a.cd_motivo_desab, '') = ''")
                       + equipe + QStringLiteral(" order by t.nm_referencia"));
        leitura.open();
        while (!leitura.eof()) {
            linha(QStringLiteral("3"),
                  leitura.asString(QStringLiteral("volk")).trimmed() + QStringLiteral(" - ")
                      + leitura.asString(QStringLiteral("cod_area")).trimmed() + QStringLiteral(" - ")
                      + leitura.asString(QStringLiteral("nm_referencia")).trimmed(),
                  leitura.asString(QStringLiteral("ds_equipe")).trimmed());
            leitura.next();
        }
        leitura.close();

        // Writes one section from any statement that returns volk and nome_fanta. With comArquivo
        // set the statement must also return nm_arquivo_exp, which becomes the second column.
        auto estabelecimentos = [&](const QString &tipo, const QString &sql, bool comArquivo,
                                    const QString &status = QString()) {
            leitura.setSql(sql);
            // The one parameter name stands for all four: a statement that contains :competencia
            // must have the other three as well. The manager comes from CodMunGestorControle, the
            // same source that keys the rows in AtualizaControleExportacao.
            if (sql.contains(u":competencia")) {
                leitura.setText(QStringLiteral("competencia"), competencia);
                leitura.setText(QStringLiteral("gestor"), CodMunGestorControle());
                leitura.setText(QStringLiteral("destino"), info.CodDestino);
                leitura.setText(QStringLiteral("status"), status);
            }
            leitura.open();
            while (!leitura.eof()) {
                linha(tipo,
                      leitura.asString(QStringLiteral("volk")).trimmed() + QStringLiteral(" - ")
                          + leitura.asString(QStringLiteral("nome_fanta")).trimmed(),
                      comArquivo ? leitura.asString(QStringLiteral("nm_arquivo_exp")).trimmed() : QString());
                leitura.next();
            }
            leitura.close();
        };

        // 2: to the federal level, the establishments left to another
        // manager.
        if (telmaro) {
            const QString situacao = info.TipoExportacao == u"0" ? QStringLiteral("a.statusmov = '2'")
                                                                 : QStringLiteral("a.statusmov <> '1'");
            // With indgestor other than 1, the section lists establishments that have an lprax007
            // row with ind_estmun 1. With indgestor 1 it lists those that have neither a 1 nor a 2
            // there and whose municipality has tp_envia_volk N.
            const QString outraGestao =
                m_gestor.indgestor != u"1"
                    ? QStringLiteral(" and exists (select 1 from lprax007 e where e.unidade_id = a.unidade_id and "
                                     "e.ind_estmun = '1')")
                    : QStringLiteral(" and not exists (select 1 from lprax007 e where e.unidade_id = a.unidade_id "
                                     "and e.ind_estmun = '1') and not exists (select 1 from lprax007 e where "
                                     "e.unidade_id = a.unidade_id and e.ind_estmun = '2') and m.tp_envia_volk = 'N'");
            estabelecimentos(QStringLiteral("2"),
                             QStringLiteral("select a.volk, a.nome_fanta from lprax004 a join nprax005 m on "
                                            "m.cod_mun = a.codmungest where ")
                                 + situacao + outraGestao + QStringLiteral(" order by a.nome_fanta"),
                             false);
        }

        // 4, 5 and 6: what this archive carries, what went in an earlier one
        // of the competence and what stays behind.
        const QString controle = QStringLiteral("select volk, nome_fanta, nm_arquivo_exp from lprax055 where "
                                                "competencia = :competencia and cod_mun_gestor = :gestor and "
                                                "destino = :destino and status = :status order by nome_fanta");
        // Downward, the section is read straight from the marked establishments and not from the
        // control table. Otherwise sections 4, 5 and 6 take the control statuses 1, 2 and 3, so
        // they are right only once AtualizaControleExportacao has run for this export.
        if (m_paraBaixo)
            estabelecimentos(QStringLiteral("4"),
                             QStringLiteral("select volk, nome_fanta from lprax004 where status = '1' order by "
                                            "nome_fanta"),
                             false);
        else
            estabelecimentos(QStringLiteral("4"), controle, false, QStringLiteral("1"));
        if (!m_paraBaixo) {
            // The one section with a file name: a row turned to 2 keeps the name of the archive
            // that last carried it.
            estabelecimentos(QStringLiteral("5"), controle, true, QStringLiteral("2"));
            estabelecimentos(QStringLiteral("6"), controle, false, QStringLiteral("3"));
        }
    } catch (const db::Error &e) {
        // Lines already inserted are left in the transaction at this point; the first step of the
        // next run clears them if they were committed.
        GravaLogErro(QStringLiteral("uDmMov - GeraProtocolo - 001 - ") + e.message());
        return false;
    }

    // With NomeArquivo "abc" and the folder "/saida" this gives "/saida/exp_abc.qrp", with or
    // without a slash at the end of the folder.
    const QString destino = (pastaExportacao.endsWith(u'/') ? pastaExportacao : pastaExportacao + u'/')
                            + QStringLiteral("exp_") + info.NomeArquivo + QStringLiteral(".qrp");
    bool ok = false;
    {
        // The block ends the form's life before the lines are deleted below, so the report is gone
        // by the time its source rows are.
        TfrmRlProtocoloExportacao form;
        form.PreparaProtocolo(info, m_dataExportacao);
        QString erro;
        if (!form.Prepara()) {
            GravaLogErro(QStringLiteral("uDmMov - GeraProtocolo - 002 - ") + form.ErroPreparo());
        } else if (!rl::GravaArquivoPaginas(form.Paginas, destino, erro)) {
            GravaLogErro(QStringLiteral("uDmMov - GeraProtocolo - 003 - ") + erro);
        } else {
            ok = true;
        }
    }

    // Done even when the report failed. If the deletion itself fails the whole call counts as
    // failed, although the page file may already have been written.
    try {
        limpa();
    } catch (const db::Error &e) {
        GravaLogErro(QStringLiteral("uDmMov - GeraProtocolo - 004 - ") + e.message());
        ok = false;
    }
    if (ok)
        arquivo = destino;
    return ok;
}

// Starts the outer loop over the protocol: one row for each section that has lines, so empty
// sections do not appear. It reads through ibtUpdates, the transaction GeraProtocolo writes in,
// and so sees lines that are not yet committed.
void TdmMov::AbreTiposProtocolo()
{
    qryProtocoloTipos.close();
    qryProtocoloTipos.setDatabase(&dmMain->ibDbMain);
    qryProtocoloTipos.setTransaction(&dmMain->ibtUpdates);
    qryProtocoloTipos.setSql(QStringLiteral("select distinct tipodetalhe from trprax09 order by tipodetalhe"));
    qryProtocoloTipos.open();
}

// Hands out the current section and moves on. It returns false at the end or when
// AbreTiposProtocolo has not been called, and then leaves tipo unchanged.
bool TdmMov::ProximoTipoProtocolo(QString &tipo)
{
    if (!qryProtocoloTipos.isOpen() || qryProtocoloTipos.eof())
        return false;
    tipo = qryProtocoloTipos.asString(0).trimmed();
    qryProtocoloTipos.next();
    return true;
}

// Called once for each section. It has its own query, so the loop over the sections keeps its
// place while the lines are read. Lines come out ordered by detalhe1, not in the order they were
// inserted.
void TdmMov::AbreLinhasProtocolo(const QString &tipo)
{
    qryProtocoloLinhas.close();
    qryProtocoloLinhas.setDatabase(&dmMain->ibDbMain);
    qryProtocoloLinhas.setTransaction(&dmMain->ibtUpdates);
    qryProtocoloLinhas.setSql(QStringLiteral("select detalhe1, detalhe2 from trprax09 where tipodetalhe = "
                                             ":pTIPODETALHE order by detalhe1"));
    qryProtocoloLinhas.setText(QStringLiteral("pTIPODETALHE"), tipo);
    qryProtocoloLinhas.open();
}

// Same pattern as ProximoTipoProtocolo, with both texts trimmed; false means the section is
// finished and the two outputs keep their old values.
bool TdmMov::ProximaLinhaProtocolo(QString &detalhe1, QString &detalhe2)
{
    if (!qryProtocoloLinhas.isOpen() || qryProtocoloLinhas.eof())
        return false;
    detalhe1 = qryProtocoloLinhas.asString(0).trimmed();
    detalhe2 = qryProtocoloLinhas.asString(1).trimmed();
    qryProtocoloLinhas.next();
    return true;
}
