// The query data module as a container: the required files, the version and
// control values of cprax000, the manager record and the competences, each
// on fresh copies of the template databases.
#include "ConsultasFixture.h"

#include "uBasesWeb.h"
#include "uComputador.h"
#include "uCriptografia.h"
#include "uDlgPadrao.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

// ---------------------------------------------------------------------------
// Required files

TEST_F(ConsultasTest, RequiredFilesStopAtTheFirstMissingOneWithItsMessage)
{
    // The rows stand in the order in which VerificaArquivosNecessarios must report the files, and
    // the loop below depends on that. Keep a new required file at its place in the check order,
    // not at the end by habit.
    const struct {
        const char *falta;
        const char *mensagem;
    } casos[] = {
        {"ZARVO.INI", "ATENÇÃO : Arquivo de configuração \"ZARVO.INI\" não encontrado no diretório VOLK. "
                      "Reinstale a versão."},
        {"VOLK.GDB", "ATENÇÃO : Arquivo \"VOLK.GDB\" não encontrado no diretório VOLK. Reinstale a versão."},
        {"VOLKH.GDB", "ATENÇÃO : Arquivo \"VOLKH.GDB\" não encontrado no diretório VOLK. Reinstale a versão."},
        {"CEP.GDB", "ATENÇÃO : Arquivo \"CEP.GDB\" não encontrado no diretório VOLK. Reinstale a versão."},
    };
    EXPECT_TRUE(TdmConsultas::VerificaArquivosNecessarios());
    // A successful check has to be silent as well as true. This also shows that the set of files
    // is complete before the first one is taken away.
    EXPECT_TRUE(mensagens.isEmpty());
    // Removed one after another: each time only the first missing one speaks.
    for (auto it = std::rbegin(casos); it != std::rend(casos); ++it) {
        SCOPED_TRACE(it->falta);
        // Nothing is renamed back, so the missing set grows from the last row upwards. On the
        // third pass CEP.GDB, VOLKH.GDB and VOLK.GDB are all gone and the message must name
        // VOLK.GDB. Going forwards, ZARVO.INI would be missing from the first pass on and would
        // hide the later rows.
        ASSERT_TRUE(QFile::rename(pasta() + ql(it->falta), pasta() + ql(it->falta) + ".fora"));
        mensagens.clear();
        EXPECT_FALSE(TdmConsultas::VerificaArquivosNecessarios());
        // Has to be an ASSERT, since the next two lines index the first message. Exactly one also
        // means the check stops there instead of reporting the other missing files.
        ASSERT_EQ(mensagens.size(), 1);
        EXPECT_EQ(mensagens[0].tipo, TfrmDlgPadrao::MsgAviso);
        EXPECT_EQ(mensagens[0].texto, ql(it->mensagem));
    }
}

// ---------------------------------------------------------------------------
// cprax000

TEST_F(ConsultasTest, VersionIsReadAndEmptyWithoutARowAndTheReadIsEnded)
{
    conecta();
    // The output starts as junk, so a call that returns true without writing to it is noticed.
    QString versao = QStringLiteral("lixo");
    EXPECT_TRUE(cons->BuscaVersaoBase(versao));
    EXPECT_EQ(versao, QStringLiteral("3.1.70"));
    EXPECT_FALSE(dm->ibtConsultas.active());

    // versao is deliberately not reset here: it still holds 3.1.70, so reading 3.1.60 proves a
    // fresh read.
    executa(QStringLiteral("update cprax000 set versao = '3.1.60'"));
    EXPECT_TRUE(cons->BuscaVersaoBase(versao));
    EXPECT_EQ(versao, QStringLiteral("3.1.60"));

    // A missing row is not a failure: the call still returns true and clears the output. Callers
    // therefore have to look at the text, not the result, to learn that there is no version.
    executa(QStringLiteral("delete from cprax000"));
    versao = QStringLiteral("lixo");
    EXPECT_TRUE(cons->BuscaVersaoBase(versao));
    EXPECT_EQ(versao, QString());
}

// In contrast to the empty table, a table that does not exist raises db::Error through
// BuscaVersaoBase instead of becoming false or an empty version.
TEST_F(ConsultasTest, VersionQueryErrorsReachTheCaller)
{
    conecta();
    executa(QStringLiteral("drop table cprax000"));
    QString versao;
    EXPECT_THROW(cons->BuscaVersaoBase(versao), db::Error);
    EXPECT_EQ(versao, QString());
}

TEST_F(ConsultasTest, ControlDatesAreDecipheredAndEmptyWhenUnreadable)
{
    conecta();
    // Only text that deciphers to a date comes through. A date stored in the clear is not passed
    // on as it stands but gives an empty result, just like damaged cipher text, an empty string or
    // NULL, and none of these may throw.
    const struct {
        const char *nome;
        QString armazenado;   // null QString: NULL
        const char *esperado;
    } casos[] = {
        {"enciphered date", CriptografaTexto(QStringLiteral("11/09/2015")), "11/09/2015"},
        {"plain date", QStringLiteral("11/09/2015"), ""},
        {"bad cipher text", QStringLiteral("QUJDREVGR0g="), ""},
        {"empty", QStringLiteral(""), ""},
        {"null", QString(), ""},
    };
    // Commits in a transaction of its own before the reads. The test is isNull and not isEmpty
    // because the "empty" and "null" rows must reach the table as two different values, '' and
    // NULL.
    auto grava = [&](const QString &versao, const QString &ultima) {
        db::Transaction tr(&dm->ibDbMain);
        tr.start();
        db::Query q(&dm->ibDbMain, &tr);
        q.setSql(QStringLiteral("update cprax000 set dt_versao = :v, dt_ultima_atu_sist = :u"));
        q.setValue(QStringLiteral("v"), versao.isNull() ? QVariant() : QVariant(versao));
        q.setValue(QStringLiteral("u"), ultima.isNull() ? QVariant() : QVariant(ultima));
        q.exec();
        tr.commit();
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        grava(c.armazenado, c.armazenado);
        QString versao = QStringLiteral("lixo"), ultima = QStringLiteral("lixo");
        cons->BuscaDataVersao(versao);
        cons->BuscaDataUltimaAtualizacao(ultima);
        EXPECT_EQ(versao, ql(c.esperado));
        EXPECT_EQ(ultima, ql(c.esperado));
        EXPECT_FALSE(dm->ibtConsultas.active());
    }
    // Each reads its own column.
    grava(CriptografaTexto(QStringLiteral("11/09/2015")), CriptografaTexto(QStringLiteral("20/10/2015")));
    QString versao, ultima;
    cons->BuscaDataVersao(versao);
    cons->BuscaDataUltimaAtualizacao(ultima);
    EXPECT_EQ(versao, QStringLiteral("11/09/2015"));
    EXPECT_EQ(ultima, QStringLiteral("20/10/2015"));
}

TEST_F(ConsultasTest, FlagsOfTheVersionMessageAndOfRequiredConsistency)
{
    conecta();
    // Only a capital S counts as read; a small s, N and NULL all count as unread. The consistency
    // flag gets the same value but is handed back as text, so there the small s must survive
    // unchanged.
    const struct {
        QString valor;   // null: NULL
        bool lida;
    } casos[] = {{QStringLiteral("S"), true}, {QStringLiteral("s"), false},
                 {QStringLiteral("N"), false}, {QString(), false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor.toStdString());
        db::Transaction tr(&dm->ibDbMain);
        tr.start();
        db::Query q(&dm->ibDbMain, &tr);
        q.setSql(QStringLiteral("update cprax000 set fl_leu_msg_versao = :f, fl_exigir_consistencia = :f"));
        q.setValue(QStringLiteral("f"), c.valor.isNull() ? QVariant() : QVariant(c.valor));
        q.exec();
        tr.commit();
        EXPECT_EQ(cons->MensagemVersaoLida(), c.lida);
        // As stored, read inside the caller's read (or alone when none).
        QString fl = QStringLiteral("lixo");
        cons->BuscaFlExigirRozorovencia(fl);
        EXPECT_EQ(fl, c.valor.isNull() ? QString() : c.valor);
        EXPECT_FALSE(dm->ibtConsultas.active());
    }
}

TEST_F(ConsultasTest, NewsIsNewWhenLaterThanTheStoredDateTimeOrWhenThatIsUnreadable)
{
    conecta();
    const QDateTime informe(QDate(2015, 9, 10), QTime(14, 30, 0));
    // The comparison is strict: with 14:30:00 stored, 14:30:01 is new while 14:30:00 and 14:29:59
    // are not. With nothing usable stored, even a date in 1900 is new, so an unreadable stamp
    // shows the news rather than hiding it.
    const struct {
        const char *armazenado;   // nullptr: NULL
        QDateTime dada;
        bool novo;
    } casos[] = {
        {nullptr, QDateTime(QDate(1900, 1, 1), QTime(0, 0)), true},
        {"", QDateTime(QDate(2000, 1, 1), QTime(0, 0)), true},
        {"ontem", QDateTime(QDate(2000, 1, 1), QTime(0, 0)), true},
        {"10/09/2015 14:30:00", informe.addSecs(1), true},
        {"10/09/2015 14:30:00", informe, false},
        {"10/09/2015 14:30:00", informe.addSecs(-1), false},
        {"10/09/2015", QDateTime(QDate(2015, 9, 10), QTime(0, 0, 1)), true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.armazenado ? c.armazenado : "null");
        db::Transaction tr(&dm->ibDbMain);
        tr.start();
        db::Query q(&dm->ibDbMain, &tr);
        q.setSql(QStringLiteral("update cprax000 set dt_ultimo_informe = :d"));
        q.setValue(QStringLiteral("d"), c.armazenado ? QVariant(ql(c.armazenado)) : QVariant());
        q.exec();
        tr.commit();
        EXPECT_EQ(cons->ExisteNovoInforme(c.dada), c.novo);
    }
}

// The stamp the main window writes when the news panel opens is read back
// by the news check whatever date and time formats the station has. The
// station's formats are fixed when the program starts, so each one is tried
// in a run of this test program of its own.
TEST_F(ConsultasTest, TheNewsStampIsReadBackUnderEveryStationFormat)
{
    // The variable marks the child run. The child executes this same test, so without this branch
    // and its return each child would start children of its own.
    if (qEnvironmentVariableIsSet("ZARVO_TESTE_INFORME")) {
        conecta();
        dm->DefineUsuario(QStringLiteral("TESTE"));
        const QDateTime agora = QDateTime::currentDateTime();
        ASSERT_TRUE(dm->GravaDtUltimoInforme());
        db::Transaction tr(&dm->ibDbMain);
        tr.start();
        db::Query q(&dm->ibDbMain, &tr);
        q.setSql(QStringLiteral("select dt_ultimo_informe from cprax000"));
        q.open();
        const QString texto = q.asString(0);
        q.close();
        tr.rollback();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$"))
                        .match(texto)
                        .hasMatch())
            << texto.toStdString();
        // The stamp is kept to the second and written slightly after agora, so an hour on either
        // side keeps run time and lost fractions from deciding the outcome.
        EXPECT_FALSE(cons->ExisteNovoInforme(agora.addSecs(-3600))) << texto.toStdString();
        EXPECT_TRUE(cons->ExisteNovoInforme(agora.addSecs(3600))) << texto.toStdString();
        return;
    }
    for (const char *local : {"en_US.UTF-8", "de_DE.UTF-8", "ja_JP.UTF-8", "C", "pt_BR.UTF-8"}) {
        SCOPED_TRACE(local);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZARVO_TESTE_INFORME"), QStringLiteral("1"));
        // LC_ALL takes precedence over LANG and the other LC_ variables, so the formats inherited
        // from the calling environment do not matter.
        env.insert(QStringLiteral("LC_ALL"), QLatin1String(local));
        QProcess filho;
        filho.setProcessEnvironment(env);
        filho.setProcessChannelMode(QProcess::MergedChannels);
        filho.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=ConsultasTest.TheNewsStampIsReadBackUnderEveryStationFormat")});
        ASSERT_TRUE(filho.waitForFinished(60000));
        const QByteArray saida = filho.readAll();
        EXPECT_EQ(filho.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(filho.exitCode(), 0) << saida.toStdString();
        // The exit code alone is not enough: a filter that matches no test also ends with 0. If
        // this test is renamed, the filter text above must follow, and this line is what notices
        // when it does not.
        EXPECT_TRUE(saida.contains("[  PASSED  ] 1 test")) << saida.toStdString();
    }
}

TEST_F(ConsultasTest, StationMarkerOfTheConsistencyLibraryIsLookedUpByThisStationsKey)
{
    conecta();
    EXPECT_TRUE(cons->SemLogRozorovEstacao());
    // A row under another key must leave the answer true, which shows that the lookup goes by
    // versao and not by whether LogConsist has rows. Only the row with kChave turns it to false.
    executa(QStringLiteral("insert into LogConsist (versao, data) values ('FFFF0000', current_date)"));
    EXPECT_TRUE(cons->SemLogRozorovEstacao());
    executa(QStringLiteral("insert into LogConsist (versao, data) values ('%1', current_date)")
                .arg(QLatin1String(kChave)));
    EXPECT_FALSE(cons->SemLogRozorovEstacao());
    EXPECT_FALSE(dm->ibtConsultas.active());
}
