// The federal manager base: programme adhesions, management goals,
// incentives, habilitations and contractual rules. The lists are not kept as
// national tables: each is loaded into its work table and merged into the
// satellite table of the local establishments, where only items whose code
// has type '1' in its domain table are the list's to withdraw, change or add.
#include "uLeituraReferencia.h"

#include "Cp1252.h"
#include "uDmHistorico.h"
#include "uDmMain.h"
#include "uLogErro.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QSet>

#include <cmath>

// One list: its file, work table, target table, domain table and texts.
struct TdmMov::TMesclaLista {
    const char *rotina;       // the reader's name in the log
    const char *titulo;       // after "Carregando arquivo : "
    const char *arquivo;
    const char *trabalho;     // trprax07 or trprax08
    // The work tables are shared between lists, so this name need not match codAlvo: co_regra
    // holds the adhesion code while kAdesao is being merged.
    const char *codTrabalho;  // the item's code in the work table
    // Its upper-case form is also the table name written in the journal entries.
    const char *alvo;         // the satellite table
    const char *codAlvo;      // the item's code there
    const char *dominio;
    const char *codDominio;
    // The column compared with '1' in the three merge queries; an item whose code is missing from
    // the domain table fails the join and is left alone too.
    const char *tipoDominio;
    // A null here switches off everything about beds in MesclaLista: the slice of the line, the
    // extra columns in the statements and their parameters.
    const char *leitosAlvo;   // the target's bed column, or none
    // Read only when leitosAlvo is set, so the two must be filled in together. The count is 6
    // columns wide from here.
    int colunaLeitos;         // first column of the bed count in the file (0: none)
    // The log's places 001 to 006 end with " - " or with a blank only.
    bool tracoFinal[6];
};

namespace {

// trprax08 also serves kGestaoMetas and kRegras. Each merge empties it before loading, so its rows
// are good only until the next of these lists starts.
const TdmMov::TMesclaLista kAdesao = {
    "ImportaAdesao", "Adesão a Prog/Proj Saúde Brasil", "TermosAdesaoVolk.txt", "trprax08", "co_regra",
    "lprax072", "co_adesao", "nprax069", "co_adesao", "tp_adesao", nullptr, 0,
    {true, true, true, true, true, true}};
const TdmMov::TMesclaLista kGestaoMetas = {
    "ImportaGestaoMetas", "Contrato de Gestão/Metas Brasil", "GestaoMetasVolk.txt", "trprax08", "co_regra",
    "lprax051", "co_gestao", "nprax054", "cd_gestao", "tp_gestao", nullptr, 0,
    {true, true, true, true, true, true}};
// The bed count follows the ordinance directly: nu_portaria takes columns 46 to 95 and the beds 96
// to 101.
const TdmMov::TMesclaLista kIncentivos = {
    "ImportaIncentivos", "Incentivos Brasil", "IncVolk.txt", "trprax07", "co_habilitacao",
    "lprax053", "co_integrawux", "nprax059", "cd_integrawux", "tp_integrawux", "nu_leitos", 96,
    {true, true, true, true, true, true}};
// Here the beds come right after cmpt_final, in columns 24 to 29. The rows this list leaves in
// trprax07 are read again by InsereHabilitacoesdeTerceiros, so nothing may empty that table
// between the two.
const TdmMov::TMesclaLista kHabilitacoes = {
    "ImportaHabilitacoes", "Habilitações Brasil", "Habvolk.txt", "trprax07", "co_habilitacao",
    "lprax045", "co_habilitacao", "nprax051", "cd_habilitacao", "tp_habilitacao", "qt_leitos", 24,
    {false, false, false, false, false, false}};
const TdmMov::TMesclaLista kRegras = {
    "ImportaRegrasContratuais", "Regras Contratuais Brasil", "Regvolk.txt", "trprax08", "co_regra",
    "lprax046", "co_regra", "nprax052", "cd_regra", "tp_regra", nullptr, 0,
    {true, false, false, false, false, false}};

// The place must be from 1 to 6, since it indexes tracoFinal after subtracting one. Place 2 gives
// "uDmMov - ImportaAdesao - 002 - " for kAdesao but "uDmMov - ImportaHabilitacoes - 002 " for
// kHabilitacoes.
QString Prefixo(const TdmMov::TMesclaLista &l, int local)
{
    return QStringLiteral("uDmMov - ") + QLatin1String(l.rotina) + QStringLiteral(" - ")
           + QStringLiteral("%1").arg(local, 3, 10, QLatin1Char('0'))
           + (l.tracoFinal[local - 1] ? QStringLiteral(" - ") : QStringLiteral(" "));
}

// Meant for the plain ASCII names of tables, columns and files. Titles have accents and go through
// fromUtf8 instead; here they would come out garbled.
QString L(const char *texto)
{
    return QLatin1String(texto);
}

// Midnight of the current day, so data_atu tells the day of a change but not its hour.
QDateTime Hoje()
{
    return QDateTime(QDate::currentDate(), QTime(0, 0));
}

// A statement on the load's update transaction, so that it sees the rows
// the load has written.
struct Comando : db::Query {
    Comando() : db::Query(&dmMain->ibDbMain, &dmMain->ibtUpdates) {}
};

// Tells a duplicate key by the words of the server's message, whatever their case. An error worded
// otherwise counts as a real failure and ends the load.
bool ViolacaoChave(const db::Error &e)
{
    return e.message().toUpper().contains(QStringLiteral("VIOLATION OF PRIMARY"));
}

// An item of a local establishment, as read from a work row or a target row.
struct TItem {
    // Items are built by position in braces, so a change in the order of these fields must be
    // carried to each append below. An invalid leitos stands for a null bed count.
    QString unidadeId, codigo, cmptInicial, cmptFinal, portaria;
    QVariant leitos;
};

// Binds the four parts that identify an item. Statements that use it must name the code parameter
// :codigo, whatever the column is called in their table.
void LigaChave(db::Query &q, const TItem &i)
{
    q.setText(QStringLiteral("unidade_id"), i.unidadeId);
    q.setText(QStringLiteral("codigo"), i.codigo);
    q.setText(QStringLiteral("cmpt_inicial"), i.cmptInicial);
    q.setText(QStringLiteral("cmpt_final"), i.cmptFinal);
}

// Flags the establishment for a new check and stamps the day as dd/MM/yyyy text. It does not catch
// database errors: the callers do, to log them under their own place.
void MarcaEstabelecimento(const QString &unidadeId)
{
    Comando q;
    q.setSql(QStringLiteral("update lprax004 set statusmov = '1', dt_validacao = :dt_validacao "
                            "where unidade_id = :unidade_id"));
    q.setText(QStringLiteral("dt_validacao"), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    q.setText(QStringLiteral("unidade_id"), unidadeId);
    q.exec();
}

// Handles pending events even without a gauge, so the window stays alive between steps; this also
// means that user events can run in the middle of a load.
void Passo(QProgressBar *gauge, int valor)
{
    if (gauge)
        gauge->setValue(valor);
    QCoreApplication::processEvents();
}

} // namespace

// Runs a merge in one of two ways. Within a wider load it only calls the work and leaves the
// journal entries gathered for the outer caller. On its own it opens the load, then writes the
// journal. A false result can therefore also come from the journal, with the merge already
// committed.
bool TdmMov::ExecutaMescla(const QString &rotina, const std::function<bool()> &carga)
{
    // Inside the base's load the base writes the journal after its commit.
    if (m_cargaReferencia)
        return carga();
    // Entries left by an earlier run would otherwise be written along with this one's.
    m_journalAposCarga.clear();
    if (!ExecutaCargaReferencia(rotina, carga)) {
        // The rows these entries speak of were not withdrawn or added after all.
        m_journalAposCarga.clear();
        return false;
    }
    return GravaJournalAposCarga();
}

bool TdmMov::GravaJournalAposCarga()
{
    // The journal lives in the history database: it is written only for
    // rows whose withdrawal or addition the registry has committed, so that
    // a load rolled back never leaves an entry for a row that is still
    // there. An entry that fails makes the result false; the others are
    // still written.
    bool ok = true;
    // The member is emptied before the first write, so no entry can be written twice, even when
    // one of them fails.
    const QList<TExclusaoJournal> entradas = std::exchange(m_journalAposCarga, {});
    for (const TExclusaoJournal &e : entradas) {
        // Without a history module each entry counts as failed, so the result is false unless
        // there was nothing to write.
        if (!dmHistorico
            || !dmHistorico->RegistraExclusao(e.modo, e.tabela, e.partes.value(0), e.partes.value(1),
                                              e.partes.value(2), e.partes.value(3), QString(), QString(), QString()))
            ok = false;
    }
    return ok;
}

// Brings one satellite table in line with its list in four steps: load the file into the work
// table, delete what the list dropped, update what changed, insert what is new. Each step reads
// what the earlier ones wrote in the same transaction. The first failure is logged and returns
// false; undoing the work is left to the load around it, and the journal is only gathered here.
bool TdmMov::MesclaLista(const TMesclaLista &l, QLabel *label, QProgressBar *gauge)
{
    const QString titulo = QStringLiteral("Carregando arquivo : ") + QString::fromUtf8(l.titulo);
    referencia::MostraTitulo(label, gauge, titulo);
    // Decides in one place whether the statements below have a bed column; the same flag must
    // guard each binding and each read of that column.
    const bool temLeitos = l.leitosAlvo != nullptr;
    const QString alvo = L(l.alvo);
    const QString tabelaJournal = alvo.toUpper();

    // 1. The list into its work table.
    if (!ExcluiTabela(L(l.trabalho).toUpper()))
        return false;
    QCoreApplication::processEvents();
    {
        referencia::TArquivoTexto arquivo;
        const QString caminho = ArquivoReferencia(L(l.arquivo));
        if (!arquivo.Abre(caminho)) {
            GravaLogErro(Prefixo(l, 1) + QStringLiteral("Arquivo não encontrado: ") + caminho);
            return false;
        }
        Comando q;
        // With beds, %3 and %4 add the column and its parameter; without, they are empty. For
        // kAdesao the text starts "insert into trprax08 (volk, co_regra, ...".
        q.setSql(QStringLiteral("insert into %1 (volk, %2, cmpt_inicial, cmpt_final, nu_portaria%3) "
                                "values (:volk, :codigo, :cmpt_inicial, :cmpt_final, :nu_portaria%4)")
                     .arg(L(l.trabalho), L(l.codTrabalho), temLeitos ? QStringLiteral(", qt_leitos") : QString(),
                          temLeitos ? QStringLiteral(", :qt_leitos") : QString()));
        QString linha;
        int numero = 0;
        bool cabecalho = true;
        while (arquivo.Proxima(linha)) {
            // Counted before the header is skipped, so the number in the log is the line's real
            // position in the file: the first data line is 2.
            ++numero;
            // True only for the first line, which is dropped without being looked at.
            if (std::exchange(cabecalho, false))
                continue;
            // The key fields touch: volk 1 to 7, code 8 to 11, cmpt_inicial 12 to 17, cmpt_final
            // 18 to 23. The ordinance starts at 46; of the columns between, only the beds of
            // kHabilitacoes are used.
            q.setText(QStringLiteral("volk"), referencia::Corta(linha, 1, 7));
            q.setText(QStringLiteral("codigo"), referencia::Corta(linha, 8, 4));
            q.setText(QStringLiteral("cmpt_inicial"), referencia::Corta(linha, 12, 6));
            q.setText(QStringLiteral("cmpt_final"), referencia::Corta(linha, 18, 6));
            q.setText(QStringLiteral("nu_portaria"), referencia::Corta(linha, 46, 50));
            if (temLeitos) {
                // A bed count that is no whole number fails the list, and
                // with it the base.
                const QString texto = referencia::Corta(linha, l.colunaLeitos, 6);
                bool inteiro = false;
                // "000012" or "    12" gives 12. Six blanks become an empty text, which is no
                // number either, so a missing count also ends the list.
                const int leitos = platform::trimBlanks(texto).toInt(&inteiro);
                if (!inteiro) {
                    GravaLogErro(Prefixo(l, 1) + QStringLiteral("Quantidade de leitos inválida na linha %1: \"%2\"")
                                                     .arg(numero)
                                                     .arg(texto));
                    return false;
                }
                q.setInt(QStringLiteral("qt_leitos"), leitos);
            }
            try {
                q.exec();
            } catch (const db::Error &e) {
                // No error is forgiven here, not even a repeated key, unlike the insertion into
                // the target in step 4.
                GravaLogErro(Prefixo(l, 1) + e.message());
                return false;
            }
            // Events are handled once every thousand lines, which keeps the window responsive
            // without slowing each insert.
            if (numero % 1000 == 0)
                QCoreApplication::processEvents();
        }
    }
    Passo(gauge, 25);

    // 2. Items the list no longer holds: the joined text of the
    // establishment's volk and the item's key matches no work row's. A row
    // with a null part has no joined text and is never withdrawn.
    try {
        // The list's keys are held in memory, so each target row costs one lookup instead of a
        // query. The text is joined as volk, code, cmpt_inicial, cmpt_final, and the lookup below
        // must join it in the same order.
        QSet<QString> lista;
        {
            Comando q;
            q.setSql(QStringLiteral("select volk, %1, cmpt_inicial, cmpt_final from %2")
                         .arg(L(l.codTrabalho), L(l.trabalho)));
            q.open();
            for (; !q.eof(); q.next()) {
                if (q.isNull(0) || q.isNull(1) || q.isNull(2) || q.isNull(3))
                    continue;
                lista.insert(q.asString(0) + q.asString(1) + q.asString(2) + q.asString(3));
            }
        }
        QList<TItem> retirados;
        {
            Comando q;
            // The target knows only unidade_id and the list only volk; lprax004 links the two. The
            // join with the domain table keeps items of another type out of the withdrawal.
            q.setSql(QStringLiteral("select e.volk, t.unidade_id, t.%1, t.cmpt_inicial, t.cmpt_final from %2 t "
                                    "join lprax004 e on e.unidade_id = t.unidade_id "
                                    "join %3 d on d.%4 = t.%1 where d.%5 = '1'")
                         .arg(L(l.codAlvo), alvo, L(l.dominio), L(l.codDominio), L(l.tipoDominio)));
            q.open();
            for (; !q.eof(); q.next()) {
                if (q.isNull(0) || q.isNull(1) || q.isNull(2) || q.isNull(3) || q.isNull(4))
                    continue;
                // Column 1 is left out because it is unidade_id, which the list's keys do not
                // have; it is kept for the delete.
                if (lista.contains(q.asString(0) + q.asString(2) + q.asString(3) + q.asString(4)))
                    continue;
                retirados.append({q.asString(1), q.asString(2), q.asString(3), q.asString(4), {}, {}});
            }
        }
        Comando exclui;
        exclui.setSql(QStringLiteral("delete from %1 where unidade_id = :unidade_id and %2 = :codigo "
                                     "and cmpt_inicial = :cmpt_inicial and cmpt_final = :cmpt_final")
                          .arg(alvo, L(l.codAlvo)));
        // The rows were gathered first, so nothing is deleted while the query that finds them is
        // still open.
        for (const TItem &i : std::as_const(retirados)) {
            // Mode 3 goes with withdrawals, mode 1 with the additions of step 4. Queued before the
            // delete runs; if that fails, the false result makes the caller drop the queue.
            m_journalAposCarga.append({3, tabelaJournal, {i.unidadeId, i.codigo, i.cmptInicial, i.cmptFinal}});
            LigaChave(exclui, i);
            exclui.exec();
        }
    } catch (const db::Error &e) {
        GravaLogErro(Prefixo(l, 2) + e.message());
        return false;
    }
    QCoreApplication::processEvents();
    Passo(gauge, 50);

    // 3. Items whose ordinance (or bed count) changed.
    QList<TItem> alterados;
    try {
        Comando q;
        // Compares rows with the same key in both tables. In SQL a null on either side makes <>
        // unknown, so such a difference does not select the item by itself. With beds, a different
        // count is enough even when the ordinance is the same.
        q.setSql(QStringLiteral("select e.unidade_id, w.%1, w.cmpt_inicial, w.cmpt_final, w.nu_portaria%2 from %3 w "
                                "join lprax004 e on e.volk = w.volk "
                                "join %4 t on t.unidade_id = e.unidade_id and t.%5 = w.%1 "
                                "and t.cmpt_inicial = w.cmpt_inicial and t.cmpt_final = w.cmpt_final "
                                "join %6 d on d.%7 = t.%5 where d.%8 = '1' and (t.nu_portaria <> w.nu_portaria%9)")
                     .arg(L(l.codTrabalho), temLeitos ? QStringLiteral(", w.qt_leitos") : QString(), L(l.trabalho),
                          alvo, L(l.codAlvo), L(l.dominio), L(l.codDominio), L(l.tipoDominio),
                          temLeitos ? QStringLiteral(" or t.") + L(l.leitosAlvo) + QStringLiteral(" <> w.qt_leitos")
                                    : QString()));
        q.open();
        // Column 5 exists in the result only for lists with beds, so temLeitos has to be tested
        // before isNull(5).
        for (; !q.eof(); q.next())
            alterados.append({q.asString(0), q.asString(1), q.asString(2), q.asString(3), q.asString(4),
                              temLeitos && !q.isNull(5) ? QVariant(q.asInt(5)) : QVariant()});
    } catch (const db::Error &e) {
        GravaLogErro(Prefixo(l, 4) + e.message());
        return false;
    }
    {
        Comando atualiza;
        // Leaves dt_lancamento as it was: only the ordinance, the beds and data_atu change, while
        // the four key fields select the row.
        atualiza.setSql(QStringLiteral("update %1 set nu_portaria = :nu_portaria%2, data_atu = :data_atu "
                                       "where unidade_id = :unidade_id and %3 = :codigo "
                                       "and cmpt_inicial = :cmpt_inicial and cmpt_final = :cmpt_final")
                            .arg(alvo,
                                 temLeitos ? QStringLiteral(", ") + L(l.leitosAlvo) + QStringLiteral(" = :leitos")
                                           : QString(),
                                 L(l.codAlvo)));
        // The marking and the update have a try each, because they are logged under different
        // places, 003 and 004. An establishment with several changed items is marked once for
        // each, with the same values.
        for (const TItem &i : std::as_const(alterados)) {
            try {
                MarcaEstabelecimento(i.unidadeId);
            } catch (const db::Error &e) {
                GravaLogErro(Prefixo(l, 3) + e.message());
                return false;
            }
            try {
                LigaChave(atualiza, i);
                atualiza.setText(QStringLiteral("nu_portaria"), i.portaria);
                if (temLeitos)
                    atualiza.setValue(QStringLiteral("leitos"), i.leitos);
                atualiza.setDateTime(QStringLiteral("data_atu"), Hoje());
                atualiza.exec();
            } catch (const db::Error &e) {
                GravaLogErro(Prefixo(l, 4) + e.message());
                return false;
            }
        }
    }
    QCoreApplication::processEvents();
    Passo(gauge, 75);

    // 4. New items of the local establishments.
    QList<TItem> novos;
    try {
        Comando q;
        // distinct drops lines repeated in full. Two lines with the same key but different
        // ordinances both come through, since not exists looks at the target before any of them is
        // inserted; the key violation below takes care of the second.
        q.setSql(QStringLiteral("select distinct e.unidade_id, w.%1, w.cmpt_inicial, w.cmpt_final, w.nu_portaria%2 "
                                "from %3 w join lprax004 e on e.volk = w.volk join %4 d on d.%5 = w.%1 "
                                "where d.%6 = '1' and not exists (select 1 from %7 t where t.unidade_id = e.unidade_id "
                                "and t.%8 = w.%1 and t.cmpt_inicial = w.cmpt_inicial and t.cmpt_final = w.cmpt_final)")
                     .arg(L(l.codTrabalho), temLeitos ? QStringLiteral(", w.qt_leitos") : QString(), L(l.trabalho),
                          L(l.dominio), L(l.codDominio), L(l.tipoDominio), alvo, L(l.codAlvo)));
        q.open();
        for (; !q.eof(); q.next())
            novos.append({q.asString(0), q.asString(1), q.asString(2), q.asString(3), q.asString(4),
                          temLeitos && !q.isNull(5) ? QVariant(q.asInt(5)) : QVariant()});
    } catch (const db::Error &e) {
        GravaLogErro(Prefixo(l, 6) + e.message());
        return false;
    }
    {
        Comando insere;
        // An added item gets both dates, dt_lancamento and data_atu, and the fixed user 'ZARVO'.
        insere.setSql(QStringLiteral("insert into %1 (unidade_id, %2, cmpt_inicial, cmpt_final%3, nu_portaria, "
                                     "dt_lancamento, data_atu, usuario) values (:unidade_id, :codigo, :cmpt_inicial, "
                                     ":cmpt_final%4, :nu_portaria, :dt_lancamento, :data_atu, 'ZARVO')")
                          .arg(alvo, L(l.codAlvo),
                               temLeitos ? QStringLiteral(", ") + L(l.leitosAlvo) : QString(),
                               temLeitos ? QStringLiteral(", :leitos") : QString()));
        for (const TItem &i : std::as_const(novos)) {
            try {
                MarcaEstabelecimento(i.unidadeId);
            } catch (const db::Error &e) {
                GravaLogErro(Prefixo(l, 5) + e.message());
                return false;
            }
            try {
                LigaChave(insere, i);
                insere.setText(QStringLiteral("nu_portaria"), i.portaria);
                if (temLeitos)
                    insere.setValue(QStringLiteral("leitos"), i.leitos);
                insere.setDate(QStringLiteral("dt_lancamento"), QDate::currentDate());
                insere.setDateTime(QStringLiteral("data_atu"), Hoje());
                insere.exec();
            } catch (const db::Error &e) {
                // The item is there already: it counts as added.
                if (!ViolacaoChave(e)) {
                    // The list is recognised by its address, so MesclaLista must be given the
                    // constant itself; a copy with the same contents would lose the
                    // establishment's id in the log.
                    const bool comChave = &l == &kHabilitacoes;
                    GravaLogErro(Prefixo(l, 6) + e.message() + (comChave ? QStringLiteral("\r") + i.unidadeId
                                                                         : QString()));
                    return false;
                }
            }
            m_journalAposCarga.append({1, tabelaJournal, {i.unidadeId, i.codigo, i.cmptInicial, i.cmptFinal}});
        }
    }
    Passo(gauge, 100);
    return true;
}

// Rebuilds lprax070 from the rows that the habilitations merge left in trprax07, so it has to run
// after that merge and before another list empties the table. ImportaHabilitacoes calls it from
// within its own load.
bool TdmMov::InsereHabilitacoesdeTerceiros()
{
    const QString tag = QStringLiteral("uDmMov - InsereHabilitacoesdeTerceiros - 001 - ");
    return ExecutaCargaReferencia(QStringLiteral("InsereHabilitacoesdeTerceiros"), [&] {
        QCoreApplication::processEvents();
        try {
            Comando exclui;
            // Without a condition: the table is rebuilt whole each time, so a provider that left
            // the list needs no withdrawal of its own.
            exclui.setSql(QStringLiteral("delete from lprax070"));
            exclui.exec();
        } catch (const db::Error &e) {
            GravaLogErro(tag + e.message());
            return false;
        }
        // The habilitations of registry numbers that are no local
        // establishment but provide a specialised service to one and are in
        // the outsourced-provider list, keyed by the provider's municipality.
        QList<TItem> linhas;
        try {
            Comando q;
            // The domain table takes no part here, so habilitations of each type are taken, unlike
            // in the merge. A provider listed for several services would give repeated rows;
            // distinct removes them.
            q.setSql(QStringLiteral("select distinct p.cod_mun, w.volk, w.co_habilitacao, w.cmpt_inicial, "
                                    "w.cmpt_final, w.nu_portaria, w.qt_leitos from trprax07 w "
                                    "join lprax061 p on p.volk = w.volk "
                                    "where not exists (select 1 from lprax004 e where e.volk = w.volk) "
                                    "and exists (select 1 from lprax032 s where s.cnpjcpf = w.volk)"));
            q.open();
            // The first field is the municipality joined with the volk: "123456" and "7654321"
            // give the key "1234567654321". The two columns before the code thus become one, and
            // the ordinance comes from column 5.
            for (; !q.eof(); q.next())
                linhas.append({q.asString(0) + q.asString(1), q.asString(2), q.asString(3), q.asString(4),
                               q.asString(5), q.isNull(6) ? QVariant() : QVariant(q.asInt(6))});
        } catch (const db::Error &e) {
            GravaLogErro(tag + e.message());
            return false;
        }
        Comando insere;
        insere.setSql(QStringLiteral("insert into lprax070 (unidade_id, co_habilitacao, cmpt_inicial, cmpt_final, "
                                     "qt_leitos, nu_portaria, dt_lancamento, data_atu, usuario) values (:unidade_id, "
                                     ":codigo, :cmpt_inicial, :cmpt_final, :leitos, :nu_portaria, :dt_lancamento, "
                                     ":data_atu, 'ZARVO')"));
        for (const TItem &i : std::as_const(linhas)) {
            try {
                LigaChave(insere, i);
                insere.setValue(QStringLiteral("leitos"), i.leitos);
                insere.setText(QStringLiteral("nu_portaria"), i.portaria);
                insere.setDate(QStringLiteral("dt_lancamento"), QDate::currentDate());
                insere.setDateTime(QStringLiteral("data_atu"), Hoje());
                insere.exec();
            } catch (const db::Error &e) {
                // A row with a key already inserted is passed over, so the first one read stays;
                // the query sets no order that would fix which one that is.
                if (!ViolacaoChave(e)) {
                    GravaLogErro(tag + e.message() + QStringLiteral("\r") + i.unidadeId);
                    return false;
                }
            }
        }
        return true;
    });
}

// Only AcertaLeito65 decides the result; the five calls before it report nothing here. Must be
// called once the habilitations are committed, never from inside the load.
bool TdmMov::CorrigeLeitosHabilitacoes()
{
    dmMain->AtualizaLeitosWuxHabilitacao();
    dmMain->AtualizaLeitosWuxSomaHabilitacao();
    dmMain->AtualizaLeitosWuxHabilitacaoTipo3();
    dmMain->ZeraLeitosWuxSemHabilitacao();
    dmMain->ZeraLeitosWuxSomaSemHabilitacao();
    return dmMain->AcertaLeito65();
}

// This reader and the four below share one signature, so that ImportaListasAdesao can call them
// through a list of member pointers. Each also works alone, with a load and a journal of its own.
bool TdmMov::ImportaAdesao(QLabel *label, QProgressBar *gauge)
{
    return ExecutaMescla(QStringLiteral("ImportaAdesao"), [&] { return MesclaLista(kAdesao, label, gauge); });
}

bool TdmMov::ImportaGestaoMetas(QLabel *label, QProgressBar *gauge)
{
    return ExecutaMescla(QStringLiteral("ImportaGestaoMetas"),
                         [&] { return MesclaLista(kGestaoMetas, label, gauge); });
}

bool TdmMov::ImportaIncentivos(QLabel *label, QProgressBar *gauge)
{
    return ExecutaMescla(QStringLiteral("ImportaIncentivos"), [&] { return MesclaLista(kIncentivos, label, gauge); });
}

bool TdmMov::ImportaHabilitacoes(QLabel *label, QProgressBar *gauge)
{
    // Inside the base's load the bed corrections wait for its commit: each
    // runs in a transaction of its own.
    const bool propria = !m_cargaReferencia;
    const bool ok = ExecutaMescla(QStringLiteral("ImportaHabilitacoes"), [&] {
        // The providers' table is built only after the merge succeeded, while trprax07 still holds
        // this list; both belong to the same load and fail together.
        return MesclaLista(kHabilitacoes, label, gauge) && InsereHabilitacoesdeTerceiros();
    });
    // The caller that opened the outer load corrects the beds itself after its commit.
    if (!propria)
        return ok;
    return ok && CorrigeLeitosHabilitacoes();
}

bool TdmMov::ImportaRegrasContratuais(QLabel *label, QProgressBar *gauge)
{
    return ExecutaMescla(QStringLiteral("ImportaRegrasContratuais"), [&] { return MesclaLista(kRegras, label, gauge); });
}

// Runs the five readers as a single load, so a failure in one of them undoes the lists merged
// before it. The journal and the bed corrections, which the readers leave aside in this case, are
// done here once the load has returned.
bool TdmMov::ImportaListasAdesao(QLabel *label, QProgressBar *gaugeArquivo, QProgressBar *gaugeGeral, bool usaGeral)
{
    if (usaGeral && gaugeGeral) {
        gaugeGeral->setValue(0);
        gaugeGeral->setVisible(true);
    }
    const QList<TLeitorReferencia> leitores = {&TdmMov::ImportaAdesao, &TdmMov::ImportaGestaoMetas,
                                               &TdmMov::ImportaIncentivos, &TdmMov::ImportaHabilitacoes,
                                               &TdmMov::ImportaRegrasContratuais};
    // The readers do not clear the queue when they run inside this load; they all add to it, so it
    // has to start empty here.
    m_journalAposCarga.clear();
    const bool carregou = ExecutaCargaReferencia(QStringLiteral("ImportaListasAdesao"), [&] {
        for (qsizetype i = 0; i < leitores.size(); ++i) {
            if (!(this->*leitores[i])(label, gaugeArquivo))
                return false;
            // With five readers the gauge goes 20, 40, 60, 80, 100, each step after its list was
            // merged.
            if (usaGeral && gaugeGeral)
                gaugeGeral->setValue(int(std::nearbyint(double(i + 1) * 100.0 / double(leitores.size()))));
        }
        return true;
    });
    if (!carregou) {
        // The lists merged before the failure have queued entries as well, and their rows were
        // rolled back with the rest.
        m_journalAposCarga.clear();
        return false;
    }
    // The merge is committed: its journal, then the beds that follow the
    // habilitations.
    const bool journal = GravaJournalAposCarga();
    // Kept apart from the journal's result, so the beds are corrected even when an entry could not
    // be written.
    const bool leitos = CorrigeLeitosHabilitacoes();
    QElapsedTimer espera;
    espera.start();
    // Waits half a second while events are still handled, in slices of at most 50 ms, so the
    // window is repainted in the meantime.
    while (espera.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // A false at this point does not undo the merge, which is already committed; it tells that the
    // journal or the beds were not completed.
    return journal && leitos;
}
