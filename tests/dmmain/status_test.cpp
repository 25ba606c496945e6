// The movement status marks and the version stamps of the main data module,
// on a connected server station and on a client station through the server.
#include "BaseMovimento.h"

#include "uCriptografia.h"

#include <QDateTime>

#include <functional>

using movimento::Contagem;
using movimento::Equipe;
using movimento::Estabelecimento;
using movimento::Executa;
using movimento::Valor;

namespace {

// The thirteen digits of each key differ only in the last one, which is what Marcados cuts out.
// The tests can therefore name establishments by a single digit: "1456" means this one and those
// ending in 4, 5 and 6.
const QString kAtivo = QStringLiteral("3550308000001");       // two teams
const QString kDesativado = QStringLiteral("3550308000002");  // one team
const QString kSemMotivo = QStringLiteral("3550308000003");   // null reason
const QString kVolkVazio = QStringLiteral("3550308000004");   // empty volk, one team
const QString kVolkVazio2 = QStringLiteral("3550308000005");  // empty volk, no team
const QString kVolkNulo = QStringLiteral("3550308000006");    // null volk, one team

// Every establishment and team starts exported ('3').
void Povoa(const QString &volk)
{
    // The last argument is the reason. An empty text counts as active, '01' as deactivated, and
    // null as neither, so the setters that pick by situation pass over kSemMotivo. Four of the six
    // rows are active: 1, 4, 5 and 6.
    Estabelecimento(volk, kAtivo, QStringLiteral("0000001"), QStringLiteral("3"), QStringLiteral(""));
    Estabelecimento(volk, kDesativado, QStringLiteral("0000002"), QStringLiteral("3"), QStringLiteral("01"));
    Estabelecimento(volk, kSemMotivo, QStringLiteral("0000003"), QStringLiteral("3"), QVariant());
    Estabelecimento(volk, kVolkVazio, QStringLiteral(""), QStringLiteral("3"), QStringLiteral(""));
    Estabelecimento(volk, kVolkVazio2, QStringLiteral(""), QStringLiteral("3"), QStringLiteral(""));
    Estabelecimento(volk, kVolkNulo, QVariant(), QStringLiteral("3"), QStringLiteral(""));
    Equipe(volk, QStringLiteral("1"), kAtivo, QStringLiteral("3"));
    Equipe(volk, QStringLiteral("2"), kAtivo, QStringLiteral("3"));
    Equipe(volk, QStringLiteral("3"), kDesativado, QStringLiteral("3"));
    Equipe(volk, QStringLiteral("4"), kVolkVazio, QStringLiteral("3"));
    Equipe(volk, QStringLiteral("5"), kVolkNulo, QStringLiteral("3"));
}

// The keys (last digit) of the establishments whose status is now '1'/'2'.
QString Marcados(const QString &volk, const char *status)
{
    // The inner query sorts before list joins the digits with no separator, so the result reads in
    // key order and can be compared as one text. With no row in that status the tests expect an
    // empty text.
    return Valor(volk, QStringLiteral("select list(x, '') from (select substring(unidade_id from 13 for 1) as x "
                                      "from lprax004 where statusmov = '%1' order by unidade_id)")
                           .arg(QLatin1String(status)));
}

// Everything the setters may touch, to compare before and after.
const char *const kRetrato[] = {
    "select list(x, ';') from (select unidade_id || ':' || coalesce(statusmov, '-') || ':' || "
    "coalesce(dt_validacao, '-') || ':' || coalesce(cast(data_atu as varchar(30)), '-') as x "
    "from lprax004 order by unidade_id)",
    "select list(x, ';') from (select seq_equipe || ':' || statusmov as x from lprax037 order by seq_equipe)",
    "select dt_versao || dt_ultima_atu_sist || coalesce(fl_exigir_consistencia, '-') from cprax000",
    "select list(dt_ultima_atualizacao || cmpt_ultima_atualizacao) from cprax001",
};

// As another connection sees it (committed rows).
QString Retrato(const QString &volk)
{
    QStringList partes;
    // In the lprax004 text the nullable columns are replaced by '-'. A null inside a concatenation
    // would make the whole row null, list would skip it, and a change to that row would go
    // unnoticed.
    for (const char *sql : kRetrato)
        partes << Valor(volk, QLatin1String(sql));
    return partes.join(u'|');
}

// As a query of the given transaction sees it.
QString Retrato(db::Query &q)
{
    // Runs in the transaction the query belongs to, so it also sees rows not yet committed. It
    // replaces the SQL of the query it is given; a caller must set its own statement again before
    // using that query further.
    QStringList partes;
    for (const char *sql : kRetrato) {
        q.setSql(QLatin1String(sql));
        q.open();
        partes << q.asString(0);
        q.close();
    }
    return partes.join(u'|');
}

} // namespace

// Fixture for a server station with a freshly filled database. The tests act through dm and check
// through volk, the path of the same database, which shows only what was committed. The module is
// built in SetUp and released in TearDown, before the base class clears up.
class Status : public DmMainTest {
protected:
    void SetUp() override
    {
        DmMainTest::SetUp();
        dm = conectaServidor(estacao);
        // A fatal failure here keeps the test body from running, but TearDown still runs, so it
        // has to cope with an empty dm.
        ASSERT_TRUE(dm && dm->ibDbMain.connected());
        dm->DefineUsuario(QStringLiteral("TESTE"));
        volk = estacao.pasta() + QStringLiteral("VOLK.GDB");
        Povoa(volk);
    }
    void TearDown() override
    {
        // The module goes first, while the surroundings that the base class set up for it still
        // exist.
        dm.reset();
        DmMainTest::TearDown();
    }
    // Puts only the status marks back to '3'; dates and stamps stay as they are. Without it the
    // marks of one case would add up with those of the next, and the expected counts hold only
    // from a start of "3=6" and "3=5".
    void Reinicia()
    {
        Executa(volk, QStringLiteral("update lprax004 set statusmov = '3'"));
        Executa(volk, QStringLiteral("update lprax037 set statusmov = '3'"));
    }

    Estacao estacao;
    std::unique_ptr<TdmMain> dm;
    QString volk;
};

// Runs one table of calls twice, with and without prepared writers, and compares the committed
// rows after each call. Each call passes false as its last argument, so it opens and ends its own
// transaction.
TEST_F(Status, EachSetterMovesTheCountsOfItsRowsAsTheStatusRulesSay)
{
    struct Caso {
        const char *nome;
        std::function<bool(TdmMain &)> chama;
        // Finding no row is still a success: an unknown key expects true with unchanged counts. In
        // this table false goes only with the refused status '7'.
        bool resultado;
        const char *estabelecimentos; // counts per statusmov of lprax004 after
        const char *marcados;         // establishments (last digit) now '1'
        const char *equipes;          // counts per statusmov of lprax037 after
    };
    // Counts read as status=rows. Marking every active establishment leaves out 2 (reason '01')
    // and 3 (null reason), hence "1=4 3=2" and "1456". The team setters ignore the reason: all
    // five teams change, including the one of the deactivated establishment. Marking by teams
    // ignores it too, so 2 is in "1246", while 3 and 5 have no team and stay at '3'.
    const Caso casos[] = {
        {"every active establishment", [](TdmMain &d) { return d.AtualizaStMovUnidades("", "1", false); }, true,
         "1=4 3=2", "1456", "3=5"},
        {"one active establishment", [](TdmMain &d) { return d.AtualizaStMovUnidades(kAtivo, "1", false); }, true,
         "1=1 3=5", "1", "3=5"},
        {"a deactivated establishment is left", [](TdmMain &d) { return d.AtualizaStMovUnidades(kDesativado, "1", false); },
         true, "3=6", "", "3=5"},
        {"a null reason is left", [](TdmMain &d) { return d.AtualizaStMovUnidades(kSemMotivo, "1", false); }, true,
         "3=6", "", "3=5"},
        {"the key is not trimmed", [](TdmMain &d) { return d.AtualizaStMovUnidades(QStringLiteral("  ") + kAtivo, "1", false); },
         true, "3=6", "", "3=5"},
        {"a key longer than the column finds nothing",
         [](TdmMain &d) { return d.AtualizaStMovUnidades(kAtivo + QString(40, u'9'), "1", false); }, true, "3=6", "",
         "3=5"},
        {"an unknown key", [](TdmMain &d) { return d.AtualizaStMovUnidades("3550308999999", "1", false); }, true,
         "3=6", "", "3=5"},
        {"deactivated to consistent", [](TdmMain &d) { return d.AtualizaStMovPorSituacao("2", true, false); }, true,
         "2=1 3=5", "", "3=5"},
        {"active to changed", [](TdmMain &d) { return d.AtualizaStMovPorSituacao("1", false, false); }, true,
         "1=4 3=2", "1456", "3=5"},
        {"the teams of every establishment", [](TdmMain &d) { return d.AtualizaStMovEquipes("", "1", false); }, true,
         "3=6", "", "1=5"},
        {"the teams of one establishment", [](TdmMain &d) { return d.AtualizaStMovEquipes(kAtivo, "1", false); },
         true, "3=6", "", "1=2 3=3"},
        {"the teams of an unknown key", [](TdmMain &d) { return d.AtualizaStMovEquipes(QStringLiteral(" ") + kAtivo, "1", false); },
         true, "3=6", "", "3=5"},
        {"every team", [](TdmMain &d) { return d.GravaStatusMov_LPRAX037(false); }, true, "3=6", "", "1=5"},
        // By the establishment's key: the one with an empty volk but no team
        // stays, the one with a null volk is marked.
        {"establishments with teams", [](TdmMain &d) { return d.GravaStatusMov_LPRAX004_ComEquipes(false); }, true,
         "1=4 3=2", "1246", "3=5"},
        {"'7' is never written", [](TdmMain &d) { return d.AtualizaStMovUnidades("", "7", false); }, false, "3=6",
         "", "3=5"},
        {"'7' is never written by situation", [](TdmMain &d) { return d.AtualizaStMovPorSituacao("7", false, false); },
         false, "3=6", "", "3=5"},
        {"'7' is never written on teams", [](TdmMain &d) { return d.AtualizaStMovEquipes("", "7", false); }, false,
         "3=6", "", "3=5"},
    };
    // The same again with the writers kept prepared from one call to the
    // next, as in an import: the texts each query alternates between (a
    // key or all, establishments or teams) must not mix.
    for (const bool lote : {false, true}) {
        SCOPED_TRACE(lote ? "kept prepared" : "prepared on each call");
        // Set once for the whole pass, not for each case, so that a statement prepared by one case
        // is still there when a later case needs another text from the same query.
        dm->MantemComandosUnidadesLote(lote);
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.nome);
            Reinicia();
            // The counts are checked before the call as well. A reset that failed would otherwise
            // show up as a wrong result of the setter.
            ASSERT_EQ(Contagem(volk, "lprax004"), "3=6");
            ASSERT_EQ(Contagem(volk, "lprax037"), "3=5");
            EXPECT_EQ(c.chama(*dm), c.resultado);
            // Holds for the refused '7' too: a call that returns false must not leave a
            // transaction open behind it.
            EXPECT_FALSE(dm->ibtUpdates.active());
            EXPECT_EQ(Contagem(volk, "lprax004"), c.estabelecimentos);
            EXPECT_EQ(Marcados(volk, "1"), c.marcados);
            EXPECT_EQ(Contagem(volk, "lprax037"), c.equipes);
        }
    }
    dm->MantemComandosUnidadesLote(false);
    // Three cases try '7' and the table runs twice, so the refusal is logged six times. The text
    // names the refused value.
    EXPECT_EQ(estacao.log().count(QStringLiteral("Situação de movimento que não se grava: \"7\"")), 6);
    // 606 is the number under which AtualizaStMovPorSituacao logs, so this shows that the refusal
    // carries the tag of the method that was called.
    EXPECT_TRUE(estacao.log().contains(QStringLiteral("uDmMain 606 Situação de movimento")));
}

// Checks the joined mode, in which the caller owns the transaction. A method must write in it but
// neither commit nor roll back, so that one rollback by the caller undoes its own row and the
// method's rows together.
TEST_F(Status, AJoinedCallLeavesItsRowsToTheCallersRollback)
{
    // Here the last argument is true in each call. Each one must also change something that the
    // snapshot covers, or the comparison with the caller's state below would fail.
    const struct {
        const char *nome;
        std::function<bool(TdmMain &)> chama;
    } casos[] = {
        {"AtualizaStMovUnidades", [](TdmMain &d) { return d.AtualizaStMovUnidades("", "1", true); }},
        {"AtualizaStMovPorSituacao", [](TdmMain &d) { return d.AtualizaStMovPorSituacao("2", true, true); }},
        {"AtualizaStMovEquipes", [](TdmMain &d) { return d.AtualizaStMovEquipes("", "1", true); }},
        {"GravaStatusMov_LPRAX037", [](TdmMain &d) { return d.GravaStatusMov_LPRAX037(true); }},
        {"GravaStatusMov_LPRAX004_ComEquipes", [](TdmMain &d) { return d.GravaStatusMov_LPRAX004_ComEquipes(true); }},
        {"AtualizaDatas_CPRAX000_CPRAX001", [](TdmMain &d) { return d.AtualizaDatas_CPRAX000_CPRAX001(true); }},
        {"GravaDtValidacao", [](TdmMain &d) { return d.GravaDtValidacao(kAtivo, true); }},
        {"GravaDtValidacaoDataAtu", [](TdmMain &d) { return d.GravaDtValidacaoDataAtu(kAtivo, true); }},
    };
    // Taken once for the whole table: each case ends in a rollback, so the committed state must be
    // this same one after every case.
    const QString antes = Retrato(volk);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        QString usuario;
        ASSERT_TRUE(dm->IniciaTransacao(usuario));
        // The caller's own row, in the same transaction.
        dm->qryUpdates3.setSql(QStringLiteral("update lprax004 set statusmov = :s where unidade_id = :u"));
        dm->qryUpdates3.setText(QStringLiteral("s"), QStringLiteral("2"));
        dm->qryUpdates3.setText(QStringLiteral("u"), kSemMotivo);
        dm->qryUpdates3.exec();
        // Taken after the caller's own update and before the call, so a later difference can come
        // only from the method.
        const QString doChamador = Retrato(dm->qryUpdates3);
        EXPECT_TRUE(c.chama(*dm));
        // Written in the caller's transaction, neither committed nor ended.
        EXPECT_TRUE(dm->ibtUpdates.active());
        EXPECT_NE(Retrato(dm->qryUpdates3), doChamador);
        // Another connection still sees the old rows, which proves that the method did not commit.
        // Looking only at the active transaction would miss a commit followed by a new start.
        EXPECT_EQ(Retrato(volk), antes);
        // False rolls back. The committed state must then still equal the first snapshot, without
        // the caller's '2' on kSemMotivo.
        dm->FinalizaTransacao(false);
        EXPECT_EQ(Retrato(volk), antes);
    }
    EXPECT_EQ(estacao.log(), "");
}

// With the connection closed no transaction can begin. Each method must then return false and stop
// there, since running its statements would add further entries to the log.
TEST_F(Status, AnOwnTransactionThatCannotBeginRunsNothing)
{
    // The last argument is false where it chooses between joining and an own transaction, because
    // only an own transaction has to begin. The true given to
    // GravaCPRAX000_DtUltAtuSistema_FlExigirRozorovencia is something else: the value of the
    // consistency flag.
    const struct {
        const char *nome;
        std::function<bool(TdmMain &)> chama;
        // Text that marks the method's entries in the log, searched for exactly as written. The
        // space after a number keeps it from matching the start of a longer one.
        const char *tag;
    } casos[] = {
        {"AtualizaStMovUnidades", [](TdmMain &d) { return d.AtualizaStMovUnidades("", "1", false); },
         "uDmMain - AtualizaStMovUnidades - 001 - "},
        {"AtualizaStMovPorSituacao", [](TdmMain &d) { return d.AtualizaStMovPorSituacao("2", true, false); },
         "uDmMain 606 "},
        {"AtualizaStMovEquipes", [](TdmMain &d) { return d.AtualizaStMovEquipes("", "1", false); }, "uDmMain 9328 "},
        {"GravaStatusMov_LPRAX037", [](TdmMain &d) { return d.GravaStatusMov_LPRAX037(false); },
         "uDmMain - GravaStatusMov_LPRAX037 - 001 "},
        {"GravaStatusMov_LPRAX004_ComEquipes", [](TdmMain &d) { return d.GravaStatusMov_LPRAX004_ComEquipes(false); },
         "uDmMov - GravaStatusMov_LPRAX004_ComEquipes - 001 "},
        {"AtualizaDatas_CPRAX000_CPRAX001", [](TdmMain &d) { return d.AtualizaDatas_CPRAX000_CPRAX001(false); },
         "uDmMain - AtualizaDatas_CPRAX000_CPRAX001 - 001 "},
        {"GravaCPRAX000_DtUltAtuSistema_FlExigirRozorovencia",
         [](TdmMain &d) { return d.GravaCPRAX000_DtUltAtuSistema_FlExigirRozorovencia(true); },
         "uDmMain - GravaCPRAX000_DtUltAtuSistema_FlExigirRozorovencia - 001 - "},
        {"GravaDtValidacao", [](TdmMain &d) { return d.GravaDtValidacao(kAtivo, false); }, "uDmMain 12258 "},
        {"GravaDtValidacaoDataAtu", [](TdmMain &d) { return d.GravaDtValidacaoDataAtu(kAtivo, false); },
         "uDmMain 9925 "},
        {"GravaDtUltimoInforme", [](TdmMain &d) { return d.GravaDtUltimoInforme(); }, "uDmMain 43500 "},
    };
    dm->DesconectaBd();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // The log grows from case to case, so the check is on the increase and not on the total.
        const qsizetype antes = estacao.log().count(QLatin1String(c.tag));
        EXPECT_FALSE(c.chama(*dm));
        // One entry: the begin's failure, no statement's after it.
        EXPECT_EQ(estacao.log().count(QLatin1String(c.tag)), antes + 1);
    }
}

// Unlike the status setters, for which a key with leading spaces finds nothing, the two date
// writers cut the spaces around the key before they search.
TEST_F(Status, ValidationDatesMatchTheTrimmedKey)
{
    // One second of margin on each side of the calls. The stamp is stored as text with whole
    // seconds, so it can read slightly earlier than the moment it was taken.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    EXPECT_TRUE(dm->GravaDtValidacao(QStringLiteral("  ") + kAtivo + QStringLiteral("  "), false));
    EXPECT_TRUE(dm->GravaDtValidacaoDataAtu(QStringLiteral(" ") + kVolkVazio, false));
    const QDateTime depois = QDateTime::currentDateTime().addSecs(1);
    for (const QString &chave : {kAtivo, kVolkVazio}) {
        SCOPED_TRACE(str(chave));
        // The column holds text, so it is parsed with the exact format. Any other layout gives an
        // invalid date and stops the test before the comparisons.
        const QDateTime lida = QDateTime::fromString(
            Valor(volk, QStringLiteral("select dt_validacao from lprax004 where unidade_id = '%1'").arg(chave)),
            QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        ASSERT_TRUE(lida.isValid());
        // The lower bound is also cut to a whole second. Started at 10:00:05.700, the margin gives
        // 10:00:04.700 and the cut 10:00:04.000, so a stamp of 10:00:05 passes.
        EXPECT_GE(lida, antes.addMSecs(-antes.time().msec()));
        EXPECT_LE(lida, depois);
    }
    // Only the second one changes data_atu, to today's date alone.
    EXPECT_EQ(Valor(volk, QStringLiteral("select count(*) from lprax004 where data_atu is not null")), "1");
    EXPECT_EQ(Valor(volk, QStringLiteral("select count(*) from lprax004 where unidade_id = '%1' and "
                                         "data_atu = current_date")
                              .arg(kVolkVazio)),
              "1");
    // Both writers fill dt_validacao, the first for kAtivo and the second for kVolkVazio, hence
    // two rows.
    EXPECT_EQ(Valor(volk, QStringLiteral("select count(*) from lprax004 where dt_validacao is not null")), "2");
    // The movement status is not touched.
    EXPECT_EQ(Contagem(volk, "lprax004"), "3=6");
    // A key longer than the column finds nothing.
    EXPECT_TRUE(dm->GravaDtValidacao(kSemMotivo + QString(40, u'0'), false));
    // Were the long key cut to its first thirteen characters, it would find kSemMotivo and this
    // count would be 3.
    EXPECT_EQ(Valor(volk, QStringLiteral("select count(*) from lprax004 where dt_validacao is not null")), "2");
}

// A batch prepares each writer once for all its calls, and its end gives
// the updates up, so that none is left to stand in the way of a change of
// the tables.
TEST_F(Status, ABatchKeepsTheEstablishmentWritersPreparedUntilItEnds)
{
    // The statements the module's own connection holds prepared.
    auto preparados = [&](const char *like) {
        // A transaction of its own for each count: Firebird fixes the picture of the monitoring
        // tables at the first read and keeps it until the transaction ends, so reusing one would
        // repeat old numbers.
        db::Transaction mon(&dm->ibDbMain);
        mon.start();
        db::Query q(&dm->ibDbMain, &mon);
        // Only statements of this same connection count. The last condition leaves out this query
        // itself, whose text contains the pattern searched for and would match the one that begins
        // with "select %".
        q.setSql(QStringLiteral("select count(*) from mon$statements where mon$attachment_id = current_connection "
                                "and mon$sql_text like '%1' and mon$sql_text not like '%%mon$%%'")
                     .arg(QLatin1String(like)));
        q.open();
        const int n = q.asInt(0);
        q.close();
        mon.commit();
        return n;
    };
    const char *const kUpdates = "update lprax0%";
    // The expected results are those of the setting being replaced: false here, as no batch was
    // running, and true when the batch is ended below.
    EXPECT_FALSE(dm->MantemComandosUnidadesLote(true));
    // Three rounds over three keys make nine calls of each writer. The number of prepared
    // statements must be the same after each round, which shows that they are reused and do not
    // pile up.
    for (int volta = 0; volta < 3; ++volta) {
        for (const QString &chave : {kAtivo, kVolkVazio, kVolkNulo}) {
            EXPECT_TRUE(dm->AtualizaStMovUnidades(chave, "1", false));
            EXPECT_TRUE(dm->AtualizaStMovEquipes(chave, "1", false));
            EXPECT_TRUE(dm->GravaDtValidacao(chave, false));
            EXPECT_TRUE(dm->GravaDtValidacaoDataAtu(chave, false));
        }
        // One update of lprax004 for the status and two for the stamps, one
        // of lprax037, and the selection of keys of each table.
        EXPECT_EQ(preparados(kUpdates), 4);
        EXPECT_EQ(preparados("select % from lprax0% where unidade_id = %"), 2);
    }
    // Keys 1, 4 and 6 were marked. Their teams number two, one and one, which gives "1=4"; the
    // team of the deactivated establishment stays at '3'.
    EXPECT_EQ(Marcados(volk, "1"), "146");
    EXPECT_EQ(Contagem(volk, "lprax037"), "1=4 3=1");
    EXPECT_EQ(Valor(volk, QStringLiteral("select count(*) from lprax004 where data_atu = current_date")), "3");
    EXPECT_TRUE(dm->MantemComandosUnidadesLote(false));
    // The end of the batch must release the statements itself, with no further call to the
    // writers.
    EXPECT_EQ(preparados(kUpdates), 0);
    // Outside a batch every call gives its update up at once.
    EXPECT_TRUE(dm->AtualizaStMovUnidades(kAtivo, "2", false));
    EXPECT_TRUE(dm->GravaDtValidacao(kAtivo, false));
    EXPECT_EQ(preparados(kUpdates), 0);
    // The batch had left '1' here, so '2' shows that the setter still works after its prepared
    // statement was given up.
    EXPECT_EQ(Valor(volk, QStringLiteral("select statusmov from lprax004 where unidade_id = '%1'").arg(kAtivo)), "2");
}

// Runs the stamping twice. The stored texts must differ between the runs although the plain text
// is the same, so stamps can be compared only after deciphering.
TEST_F(Status, TwoVersionStampsGiveDifferentTextsThatDecipherAlike)
{
    // The smallest and largest value of each cprax001 column stand for all its rows: where both
    // are equal, every row that is not null holds the same text.
    auto controle = [&] {
        return QStringList{Valor(volk, QStringLiteral("select dt_versao from cprax000")),
                           Valor(volk, QStringLiteral("select dt_ultima_atu_sist from cprax000")),
                           Valor(volk, QStringLiteral("select min(dt_ultima_atualizacao) from cprax001")),
                           Valor(volk, QStringLiteral("select max(dt_ultima_atualizacao) from cprax001")),
                           Valor(volk, QStringLiteral("select min(cmpt_ultima_atualizacao) from cprax001")),
                           Valor(volk, QStringLiteral("select max(cmpt_ultima_atualizacao) from cprax001"))};
    };
    // Cleared first, so that the two texts read afterwards can only come from the stamping.
    Executa(volk, QStringLiteral("update cprax000 set dt_versao = null, dt_ultima_atu_sist = null"));
    ASSERT_TRUE(dm->AtualizaDatas_CPRAX000_CPRAX001(false));
    const QStringList primeira = controle();
    ASSERT_TRUE(dm->AtualizaDatas_CPRAX000_CPRAX001(false));
    const QStringList segunda = controle();
    for (int i = 0; i < primeira.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(primeira[i], segunda[i]);
        // Positions 0 to 3 are full dates, 4 and 5 the year and month of the same date. The plain
        // text is this fixed date, not the day of the run.
        const char *plano = i < 4 ? "11/09/2015" : "201509";
        EXPECT_EQ(DescriptografaTexto(primeira[i]), plano);
        EXPECT_EQ(DescriptografaTexto(segunda[i]), plano);
    }
    // One cipher text per run for all the dates of the control rows.
    EXPECT_EQ(primeira[0], primeira[1]);
    EXPECT_EQ(primeira[0], primeira[2]);
    EXPECT_EQ(primeira[2], primeira[3]);

    // An empty catalogue is no error.
    Executa(volk, QStringLiteral("delete from cprax001"));
    // With no rows left in cprax001 its update changes nothing, and the call must still succeed
    // and log nothing.
    EXPECT_TRUE(dm->AtualizaDatas_CPRAX000_CPRAX001(false));
    EXPECT_EQ(estacao.log(), "");
}

TEST_F(Status, TheConsistencyFlagAndTheNewsStamp)
{
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // An old date is stored first, so that a date left alone can be told from one set to today.
    Executa(volk, QStringLiteral("update cprax000 set dt_ultima_atu_sist = :d"),
            {{"d", CriptografaTexto(QStringLiteral("01/01/2015"))}});
    // The enciphered text is kept as it is. Comparing it raw is stricter than comparing dates,
    // because enciphering the same date again can give another text and would show up.
    const QString guardada = Valor(volk, QStringLiteral("select dt_ultima_atu_sist from cprax000"));
    // Not required: the flag alone.
    ASSERT_TRUE(dm->GravaCPRAX000_DtUltAtuSistema_FlExigirRozorovencia(false));
    EXPECT_EQ(Valor(volk, QStringLiteral("select fl_exigir_consistencia from cprax000")), "N");
    EXPECT_EQ(Valor(volk, QStringLiteral("select dt_ultima_atu_sist from cprax000")), guardada);
    // Required: the flag and today's date, enciphered.
    ASSERT_TRUE(dm->GravaCPRAX000_DtUltAtuSistema_FlExigirRozorovencia(true));
    EXPECT_EQ(Valor(volk, QStringLiteral("select fl_exigir_consistencia from cprax000")), "S");
    // Compared after deciphering, since the stored text cannot be foreseen.
    EXPECT_EQ(DescriptografaTexto(Valor(volk, QStringLiteral("select dt_ultima_atu_sist from cprax000"))), hoje);

    // The news stamp: day, month, year and the 24-hour time, plain, in the
    // one form the news check reads whatever the station's formats.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_TRUE(dm->GravaDtUltimoInforme());
    const QDateTime depois = QDateTime::currentDateTime().addSecs(1);
    const QString texto = Valor(volk, QStringLiteral("select dt_ultimo_informe from cprax000"));
    const QDateTime hora = QDateTime::fromString(texto, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    ASSERT_TRUE(hora.isValid()) << str(texto);
    EXPECT_GE(hora, antes.addMSecs(-antes.time().msec()));
    EXPECT_LE(hora, depois);
    EXPECT_EQ(estacao.log(), "");
}

// Repeats a plain and a joined call from a second station whose settings point to a database on
// the server. The rows are checked in that remote database, so the expected counts show that the
// writes arrived there.
TEST_F(Status, AClientStationMarksThroughTheServer)
{
    ContaNoServidor(SenhaContaBanco());
    // Declared before the client station and its module, so it is destroyed after them and the
    // folder outlives the connection to the database in it.
    testsupport::TempDir bases;
    Estacao cliente;
    cliente.defineChave(QStringLiteral("0000CCCC"));
    cliente.ativa();
    cliente.copiaBases();
    // The client gets its own copy and the server folder gets another. Only the second is filled
    // below, so the two cannot be mistaken for each other in the checks.
    cliente.copiaBases(bases.path());
    const QString servidor = testsupport::FbServer::instance().host();
    cliente.escreveIni("[Servidor]\r\nMaquina=" + servidor.toLatin1() + "\r\n[PastaBD]\r\nPasta="
                       + bases.path().toLocal8Bit() + "\r\n");
    // Firebird's host:path form, with which the checks reach the same database that the client's
    // settings name.
    const QString remota = servidor + u':' + bases.path() + QStringLiteral("/VOLK.GDB");
    Povoa(remota);

    TdmMain cli;
    ASSERT_TRUE(cli.DataModuleCreate()) << str(mensagens.value(0).texto);
    // Without this the calls below could pass on a station acting as server, and nothing would
    // have been tested through a client.
    ASSERT_FALSE(cli.EhServidor());
    EXPECT_TRUE(cli.AtualizaStMovUnidades("", "1", false));
    EXPECT_EQ(Contagem(remota, "lprax004"), "1=4 3=2");
    EXPECT_EQ(Marcados(remota, "1"), "1456");
    // Joined and rolled back by the caller, through the server too.
    QString usuario;
    ASSERT_TRUE(cli.IniciaTransacao(usuario));
    EXPECT_TRUE(cli.AtualizaStMovPorSituacao("2", true, true));
    cli.FinalizaTransacao(false);
    // Had the joined call been committed, the deactivated establishment would hold '2' and the
    // counts would read "1=4 2=1 3=1".
    EXPECT_EQ(Contagem(remota, "lprax004"), "1=4 3=2");
    // This is the client's own log; the fixture's station keeps a separate one.
    EXPECT_EQ(cliente.log(), "");
}
