// The start sequence driven in this process: the date-format gate, the
// creation order, the version gate, the clock checks, the first
// configuration, the login and the clean-up of every exit.
#include "StartFixture.h"

#include "uCriptografia.h"
#include "uDlgImporta.h"
#include "uDlgPadrao.h"
#include "uDlgSenha.h"
#include "uDmCadastros.h"
#include "uDmConsultas.h"
#include "uDmHistorico.h"
#include "uDmMain.h"
#include "uDmMov.h"
#include "uDmVeskaro.h"
#include "uFabricaJanelas.h"
#include "uMainVolk.h"
#include "uModBasico.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <csignal>

namespace {

const QString kAvisoLogin = QStringLiteral("ATENÇÃO : \rUsuário/senha inválido(s).");
const QString kMsgFormato = QStringLiteral(
    "ATENÇÃO : Antes de acessar o sistema, clique em Iniciar -> Configurações -> Painel de Controle -> "
    "Opções regionais, e configure o formato de data para DD/MM/YYYY");
// Expected on a client station whose base is older than the program; on the server station the
// same base lets the start go on.
const QString kMsgSoServidor = QStringLiteral("ATENÇÃO : A atualização de versão só pode ser realizada no servidor");

// No module or window of the start is left behind.
void NadaRestou()
{
    // The start publishes its modules and windows in these globals, so each must be null again
    // once inicia returns, whichever way it ended. The checks are not fatal, so one run reports
    // every global that was left set.
    EXPECT_EQ(dmMain, nullptr);
    EXPECT_EQ(dmConsultas, nullptr);
    EXPECT_EQ(dmCadastros, nullptr);
    EXPECT_EQ(dmMov, nullptr);
    EXPECT_EQ(frmMainVolk, nullptr);
    EXPECT_EQ(dmHistorico, nullptr);
    EXPECT_EQ(frmModBasico, nullptr);
    EXPECT_EQ(DmVeskaro, nullptr);
    EXPECT_EQ(frmDlgImporta, nullptr);
}

QString Cifrada(const QDate &d)
{
    // The base keeps its dates as enciphered dd/MM/yyyy text. The clock checks can read a value
    // made here, while the same date written as plain text counts as unreadable.
    return CriptografaTexto(d.toString(QStringLiteral("dd/MM/yyyy")));
}

} // namespace

using Inicio = InicioTest;

TEST_F(Inicio, TheShortDateFormatGatesTheStartBeforeAnyDatabaseIsOpened)
{
    // Only the case of the letters is forgiven. A two-digit year, another order or a month name is
    // refused, even where the format would show the same day.
    const struct {
        const char *formato;
        bool passa;
    } casos[] = {
        {"dd/MM/yyyy", true},   // compared in upper case
        {"DD/MM/YYYY", true},
        {"MM/dd/yyyy", false},
        {"dd/MM/yy", false},
        {"M/d/yy", false},
        {"d MMM yyyy", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.formato);
        mensagens.clear();
        // Each case gets a station of its own, so a lock row cleared or left by one format cannot
        // decide the result of the next.
        Estacao e;
        e.servidor();
        // A complete manager record keeps the start out of the first configuration, so a format
        // that passes reaches the login.
        GravaGestor(e.volk());
        // A lock row of this station: any connection of the start clears it.
        Executa(e.volk(), {QStringLiteral("insert into SemaforoFuncoes (CdFuncao, Usuario) values (3001000, '%1')")
                               .arg(QLatin1String(kChaveEstacao))});
        Roteiro roteiro; // no login pairs: the login is cancelled
        const TResultadoInicio r = inicia(e, QLatin1String(c.formato));
        // A format that passes shows its effect in the base as well: the start connected, and so
        // the lock row is gone. The login is then cancelled because the script holds no user,
        // which ends the start as LoginNaoEfetuado.
        if (c.passa) {
            EXPECT_EQ(r.fim, TFimInicio::LoginNaoEfetuado);
            EXPECT_EQ(roteiro.loginsVistos, 1);
            EXPECT_FALSE(textos().contains(kMsgFormato));
            EXPECT_EQ(Conta(e.volk(), QStringLiteral("SemaforoFuncoes")), 0);
        } else {
            EXPECT_EQ(r.fim, TFimInicio::FormatoData);
            ASSERT_EQ(mensagens.size(), 1);
            EXPECT_EQ(mensagens[0].tipo, 0); // the plain box
            EXPECT_EQ(mensagens[0].texto, kMsgFormato);
            // The recorded user name confirms how early the gate stands: the message came while
            // there was no main data module to ask for a user.
            EXPECT_EQ(mensagens[0].usuario, "<sem módulo>");
            EXPECT_EQ(roteiro.loginsVistos, 0);
            // The row is still there: the database was never opened.
            EXPECT_EQ(Conta(e.volk(), QStringLiteral("SemaforoFuncoes")), 1);
        }
        NadaRestou();
    }
}

TEST_F(Inicio, TheVersionGateComparesTheStoredVersionAsTextOnTheServerStation)
{
    // The dots are dropped and the digits compared as text against 3170. 31100 is lower because
    // its third character, 1, comes before 7, although 100 is more than 70. 3180 is higher at the
    // third character, and 32 is higher already at the second, although as a number it would be
    // smaller.
    const struct {
        const char *versao; // nullptr: the version table has no row
        TFimInicio fim;
        const char *mensagem;
    } casos[] = {
        // An older base goes on to the login on the server, without the
        // clock checks (the version date below lies in the future).
        {"3.1.60", TFimInicio::LoginNaoEfetuado, nullptr},
        {"3.1.100", TFimInicio::LoginNaoEfetuado, nullptr}, // 31100 sorts before 3170
        {nullptr, TFimInicio::LoginNaoEfetuado, nullptr},
        {"3.1.80", TFimInicio::ProgramaDesatualizado,
         "ATENÇÃO : O programa zarvo.exe está desatualizado. Base na versão 3.1.80 e programa zarvo.exe na "
         "versão 3.1.70"},
        {"3.2", TFimInicio::ProgramaDesatualizado,
         "ATENÇÃO : O programa zarvo.exe está desatualizado. Base na versão 3.2 e programa zarvo.exe na "
         "versão 3.1.70"},
        // The same version runs the clock checks: the future version date
        // ends the start.
        {"3.1.70", TFimInicio::DataAnteriorVersao,
         "ATENÇÃO : A Data do seu computador está inferior a data corrente, por favor atualize com a data "
         "corrente ! "},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.versao ? c.versao : "(no row)");
        mensagens.clear();
        Estacao e;
        e.servidor();
        GravaGestor(e.volk());
        // The future date works as a tripwire: a start that runs the clock checks ends with
        // DataAnteriorVersao. A case that reaches the login has therefore skipped them.
        ExecutaCom(e.volk(), QStringLiteral("update cprax000 set dt_versao = :v"),
                   Cifrada(QDate::currentDate().addDays(30)));
        // Comes after the date is written, and the order matters little for the row that stays.
        // For the case without a version the whole row is deleted, and the date goes with it.
        if (c.versao)
            ExecutaCom(e.volk(), QStringLiteral("update cprax000 set versao = :v"), QLatin1String(c.versao));
        else
            Executa(e.volk(), {QStringLiteral("delete from cprax000")});
        Roteiro roteiro;
        const TResultadoInicio r = inicia(e);
        EXPECT_EQ(r.fim, c.fim);
        // A case without a message must be entirely silent and reach the login once; a case with
        // one must stop there, with that single plain box and no login.
        if (c.mensagem) {
            ASSERT_EQ(mensagens.size(), 1);
            EXPECT_EQ(mensagens[0].tipo, 0);
            EXPECT_EQ(mensagens[0].texto, QString::fromUtf8(c.mensagem));
            EXPECT_EQ(roteiro.loginsVistos, 0);
        } else {
            EXPECT_TRUE(mensagens.isEmpty()) << str(textos().join(u'|'));
            EXPECT_EQ(roteiro.loginsVistos, 1);
        }
        NadaRestou();
    }
}

TEST_F(Inicio, AClientStationWithAnOlderBaseEndsWithTheServerOnlyMessage)
{
    ContaNoServidor();
    // The older base is what separates the stations: here it ends the start, while the server goes
    // on to its login. A newer base is refused on both, and its message is not the one about the
    // server.
    const struct {
        const char *versao;
        TFimInicio fim;
        bool soServidor;
    } casos[] = {
        {"3.1.60", TFimInicio::AtualizacaoSoNoServidor, true},
        {"3.1.80", TFimInicio::ProgramaDesatualizado, false},
        {"3.1.70", TFimInicio::LoginNaoEfetuado, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.versao);
        mensagens.clear();
        Estacao e;
        // The bases lie in a folder apart from the station's own, and the client's settings point
        // there. The station folder then holds no base that could be opened by mistake.
        testsupport::TempDir bases;
        e.copiaBases(bases.path());
        const QString volk = bases.filePath(QStringLiteral("VOLK.GDB"));
        // Written before the server opens the file, by this process alone.
        GravaGestor(volk);
        ExecutaCom(volk, QStringLiteral("update cprax000 set versao = :v"), QLatin1String(c.versao));
        e.cliente(bases.path());
        Roteiro roteiro;
        const TResultadoInicio r = inicia(e);
        EXPECT_EQ(r.fim, c.fim);
        if (c.soServidor) {
            ASSERT_EQ(mensagens.size(), 1);
            EXPECT_EQ(mensagens[0].texto, kMsgSoServidor);
        } else {
            EXPECT_FALSE(textos().contains(kMsgSoServidor));
        }
        // Of the three cases only the equal version reaches the login, and there it is cancelled
        // for want of a scripted user.
        EXPECT_EQ(roteiro.loginsVistos, c.fim == TFimInicio::LoginNaoEfetuado ? 1 : 0);
        NadaRestou();
    }
}

TEST_F(Inicio, TheClockChecksStopOnlyOnReadableDatesAfterToday)
{
    const QDate hoje = QDate::currentDate();
    const QString futura = Cifrada(hoje.addDays(1));
    const QString passada = Cifrada(hoje.addYears(-1));
    const QString ilegivel = QStringLiteral("11/09/2015"); // plain text: does not decipher
    const QString msgVersao = QStringLiteral(
        "ATENÇÃO : A Data do seu computador está inferior a data corrente, por favor atualize com a data "
        "corrente ! ");
    const QString msgUltimo = QStringLiteral(
        "ATENÇÃO : A Data do seu computador está inferior a data da última utilização do sistema, por favor "
        "atualize com a data corrente ! ");
    // The first two cases put tomorrow in one date and last year in the other, so each check is
    // seen to fire alone. Where the version date is unreadable or empty, the last use is still
    // tomorrow: had the second check run, the case would end as DataAnteriorUltimoUso instead of
    // reaching the login. Today's date in both fields passes, since a date must lie after today to
    // stop the start.
    const struct {
        const char *nome;
        QString versao, ultima;
        TFimInicio fim;
        QString mensagem;
    } casos[] = {
        {"version date tomorrow", futura, passada, TFimInicio::DataAnteriorVersao, msgVersao},
        {"last use tomorrow", passada, futura, TFimInicio::DataAnteriorUltimoUso, msgUltimo},
        {"today is fine", Cifrada(hoje), Cifrada(hoje), TFimInicio::LoginNaoEfetuado, QString()},
        // An unreadable version date skips both checks.
        {"unreadable version date", ilegivel, futura, TFimInicio::LoginNaoEfetuado, QString()},
        {"empty version date", QString(), futura, TFimInicio::LoginNaoEfetuado, QString()},
        // An unreadable last-use date skips the second.
        {"unreadable last use", passada, ilegivel, TFimInicio::LoginNaoEfetuado, QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        mensagens.clear();
        Estacao e;
        e.servidor();
        GravaGestor(e.volk());
        // Both dates are written after the station has its bases and before the start reads them.
        // The stored version is left as it came with the base, because the checks run only when it
        // equals the program's.
        ExecutaCom(e.volk(), QStringLiteral("update cprax000 set dt_versao = :v"), c.versao);
        ExecutaCom(e.volk(), QStringLiteral("update cprax000 set dt_ultima_atu_sist = :v"), c.ultima);
        Roteiro roteiro;
        const TResultadoInicio r = inicia(e);
        EXPECT_EQ(r.fim, c.fim);
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(mensagens.isEmpty()) << str(textos().join(u'|'));
        } else {
            ASSERT_EQ(mensagens.size(), 1);
            EXPECT_EQ(mensagens[0].tipo, 0);
            EXPECT_EQ(mensagens[0].texto, c.mensagem);
        }
        NadaRestou();
    }
}

TEST_F(Inicio, AnIncompleteManagerRecordStartsTheFirstConfigurationAsUserPrax)
{
    // The record needs a municipality, a name and a manager type. Each case with a row lacks just
    // one of them, so every field is shown to be required by itself; the first case has no row at
    // all.
    const struct {
        const char *nome;
        bool gestor;
        QString codMun, nomeGestor, tipo;
    } casos[] = {
        {"empty PRAXGEST", false, {}, {}, {}},
        {"no municipality", true, QString(), QStringLiteral("GESTOR"), QStringLiteral("1")},
        {"no name", true, QStringLiteral("355030"), QString(), QStringLiteral("1")},
        {"no manager type", true, QStringLiteral("355030"), QStringLiteral("GESTOR"), QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        mensagens.clear();
        Estacao e;
        e.servidor();
        // nullif turns the empty text into NULL, so a field is truly missing and not merely blank.
        // For "no name" the row holds 355030, NULL and 1.
        if (c.gestor)
            Executa(e.volk(), {QStringLiteral("insert into PRAXGEST (cod_mun, nomegestor, indgestor) values "
                                              "(nullif('%1', ''), nullif('%2', ''), nullif('%3', ''))")
                                   .arg(c.codMun, c.nomeGestor, c.tipo)});
        Roteiro roteiro;
        const TResultadoInicio r = inicia(e);
        // The wizard, cancelled, ends the start: no login.
        EXPECT_EQ(r.fim, TFimInicio::ConfiguracaoNaoConcluida);
        EXPECT_TRUE(mensagens.isEmpty()) << str(textos().join(u'|'));
        EXPECT_EQ(roteiro.assistentesVistos, 1);
        // With no administrator in the base there is nobody to log in, so the wizard runs under
        // the fixed user PRAX. The next test shows what changes once an administrator exists.
        EXPECT_EQ(roteiro.usuarioAssistente, "PRAX");
        EXPECT_EQ(roteiro.loginsVistos, 0);
        EXPECT_FALSE(roteiro.janelaPrincipal);
        NadaRestou();
    }
}

TEST_F(Inicio, OnceAnAdministratorExistsTheFirstConfigurationAsksForTheirLogin)
{
    // No manager record is written in this test, so all three cases enter the first configuration.
    // What varies is who answers the login that stands before the wizard.
    const struct {
        const char *nome;
        QString usuario, senha;
        int loginsVistos;
        TFimInicio fim;
        bool assistente;
    } casos[] = {
        // The administrator logs in; the wizard runs under their name.
        {"administrator", QStringLiteral("ADMIN"), QStringLiteral("segredo1"), 1,
         TFimInicio::ConfiguracaoNaoConcluida, true},
        // Another user may not configure the installation.
        {"plain user", QStringLiteral("OPERADOR"), QStringLiteral("senha22"), 1,
         TFimInicio::ConfiguracaoNaoConcluida, false},
        // The login cancelled: neither the wizard nor a second login.
        {"cancelled", QString(), QString(), 1, TFimInicio::LoginNaoEfetuado, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        mensagens.clear();
        Estacao e;
        e.servidor();
        GravaUsuarios(e, {{QStringLiteral("ADMIN"), QStringLiteral("segredo1"), true, {}},
                          {QStringLiteral("OPERADOR"), QStringLiteral("senha22"), false, {QStringLiteral("1001000")}}});
        Roteiro roteiro;
        // Without a scripted pair the login dialog is cancelled, which is the third case.
        if (!c.usuario.isEmpty())
            roteiro.login(c.usuario, c.senha);
        const TResultadoInicio r = inicia(e);
        EXPECT_EQ(r.fim, c.fim);
        EXPECT_EQ(roteiro.loginsVistos, c.loginsVistos);
        EXPECT_FALSE(roteiro.janelaPrincipal);
        EXPECT_EQ(roteiro.assistentesVistos, c.assistente ? 1 : 0) << str(textos().join(u'|'));
        if (c.assistente) {
            EXPECT_EQ(roteiro.usuarioAssistente, c.usuario);
        }
        // The plain user and the administrator who cancels the wizard both end as
        // ConfiguracaoNaoConcluida. The message, together with the count of wizards seen, tells
        // the two apart.
        if (c.usuario == QLatin1String("OPERADOR")) {
            ASSERT_EQ(mensagens.size(), 1);
            EXPECT_TRUE(mensagens[0].texto.contains(QStringLiteral("usuário administrador")));
        }
        NadaRestou();
    }
}

TEST_F(Inicio, ASeededAdministratorLogsInAndTheMessageLoopRunsUntilTheMainWindowCloses)
{
    Estacao e;
    e.servidor();
    // The name written here is looked for again in the movement module, which shows that the
    // module read this base's record.
    GravaGestor(e.volk(), QStringLiteral("355030"), QStringLiteral("SAO PAULO"));
    GravaUsuarios(e, {{QStringLiteral("ADMIN"), QStringLiteral("segredo1"), true, {}}});
    Roteiro roteiro;
    roteiro.login(QStringLiteral("admin"), QStringLiteral("segredo1")); // the edit makes it capitals
    // The checks in the callback count only if it ran. Were the main window not to appear, they
    // would be skipped without a failure, so the flag is tested after the start returns.
    bool visto = false;
    // Runs while inicia is still inside its message loop. This is the moment when the globals are
    // set; once inicia returns they are null again, as NadaRestou checks. An ASSERT in here leaves
    // just the callback, not the test.
    roteiro.naJanelaPrincipal = [&](TfrmMainVolk &janela) {
        visto = true;
        // The caption of the activation, with today's date.
        EXPECT_EQ(janela.windowTitle(), QStringLiteral("ZARVO - Sistema de TESSARIN - versão 3.1.70  -  Em ")
                                            + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        // The notices of the release came first.
        EXPECT_EQ(roteiro.mensagensIniciaisVistas, 1);
        // Every module and window of the start exists, in its global.
        ASSERT_NE(dmMain, nullptr);
        // Modules used further down are checked with ASSERT, since a null one would be
        // dereferenced; the others need no more than EXPECT.
        EXPECT_NE(dmConsultas, nullptr);
        EXPECT_NE(dmCadastros, nullptr);
        ASSERT_NE(dmMov, nullptr);
        EXPECT_EQ(frmMainVolk, &janela);
        EXPECT_NE(dmHistorico, nullptr);
        ASSERT_NE(frmModBasico, nullptr);
        EXPECT_NE(DmVeskaro, nullptr);
        EXPECT_NE(frmDlgImporta, nullptr);
        // The movement module copied the manager record at its creation.
        EXPECT_EQ(dmMov->Gestor().nomegestor, "SAO PAULO");
        // The query module reaches the movement module's in-use mark
        // through the routine the start handed it.
        ASSERT_TRUE(dmConsultas->MarcaUsuarioEmUso);
        // Calling the routine, and not just finding it set, shows that the link to the movement
        // module works. The last argument is filled by the call, so it needs a variable of its
        // own.
        QString emUso;
        EXPECT_TRUE(dmConsultas->MarcaUsuarioEmUso(QStringLiteral("1234567"), false, emUso));
        // The establishment editor lives for the whole run, hidden.
        EXPECT_FALSE(frmModBasico->LiberaAoFechar());
        // The start builds this window ahead of its use. It must not appear by itself, and closing
        // it must not free it while the global still points to it.
        EXPECT_FALSE(frmModBasico->isVisible());
        EXPECT_EQ(dmMain->RetornaUsuario(), "ADMIN");
        EXPECT_TRUE(dmMain->EhAdministrador());
        EXPECT_TRUE(dmMain->ibDbMain.connected());
    };
    const TResultadoInicio r = inicia(e);
    EXPECT_EQ(r.fim, TFimInicio::Encerrado);
    // A run that ends by closing the main window gives exit code 0; the signal test expects 128
    // plus the signal number.
    EXPECT_EQ(r.codigo, 0);
    EXPECT_TRUE(visto);
    EXPECT_EQ(roteiro.loginsVistos, 1);
    EXPECT_TRUE(mensagens.isEmpty()) << str(textos().join(u'|'));
    NadaRestou();
}

// The notices of the release come at every start; once the user answered
// "Sim" to whether they were all read, the next start's notices close with
// "&Fechar" at once, without the question.
TEST_F(Inicio, TheNoticesAnsweredSimCloseWithoutTheQuestionAtTheNextStart)
{
    // One station serves both starts, because the answer is remembered in the base: a new station
    // for each turn would ask again.
    Estacao e;
    e.servidor();
    GravaGestor(e.volk(), QStringLiteral("355030"), QStringLiteral("SAO PAULO"));
    GravaUsuarios(e, {{QStringLiteral("ADMIN"), QStringLiteral("segredo1"), true, {}}});
    // The starting point is part of the test. If the flag were already "S", the first start would
    // not ask and the count of 1 below would fail for another reason.
    ASSERT_EQ(Valor(e.volk(), QStringLiteral("select fl_leu_msg_versao from cprax000")).trimmed(), QStringLiteral("N"));
    int perguntas = 0;
    // Answers "Sim" to every yes/no question but counts just the one about the notices, known by
    // how its text ends. Other kinds of message get OK.
    TfrmDlgPadrao::DefineManipuladorMensagem([&](int tipo, const QString &texto) {
        if (tipo != TfrmDlgPadrao::MsgSimNao)
            return mrOk;
        if (texto.endsWith(QStringLiteral("Todas as mensagens da nova versão já foram lidas ?")))
            ++perguntas;
        return mrYes;
    });
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        // Reset at each turn, so the second start is judged by its own questions: one in the first
        // turn, none in the second.
        perguntas = 0;
        Roteiro roteiro;
        roteiro.fechaMensagensIniciais = true;
        roteiro.login(QStringLiteral("admin"), QStringLiteral("segredo1"));
        const TResultadoInicio r = inicia(e);
        EXPECT_EQ(r.fim, TFimInicio::Encerrado);
        EXPECT_TRUE(roteiro.janelaPrincipal);
        // The notices are seen in both turns. Reading them removes the question, not the notices
        // themselves.
        EXPECT_EQ(roteiro.mensagensIniciaisVistas, 1);
        EXPECT_EQ(perguntas, vez == 1 ? 1 : 0);
        EXPECT_EQ(Valor(e.volk(), QStringLiteral("select fl_leu_msg_versao from cprax000")).trimmed(),
                  QStringLiteral("S"));
    }
    NadaRestou();
}

// A history base that holds no municipality (a new installation's) is
// synchronised at the main window's first activation: the process window
// opens, the user starts it with "Ok", the reference tables reach the
// history and the main window follows; the next start has nothing to catch
// up.
TEST_F(Inicio, AHistoryWithoutMunicipalitiesIsSynchronisedAtTheFirstActivation)
{
    Estacao e;
    e.servidor();
    const QString historico = e.pasta() + QStringLiteral("VOLKH.GDB");
    // An empty municipality table in the history is the condition that calls for the
    // synchronisation. The main base is given a row below so that there is something to copy.
    Executa(historico, {QStringLiteral("delete from nprax005")});
    ExecutaCom(e.volk(), QStringLiteral("insert into nprax005 (cod_mun, nome_mun) values (:v, 'SAO PAULO')"),
               QStringLiteral("355030"));
    GravaGestor(e.volk(), QStringLiteral("355030"), QStringLiteral("SAO PAULO"));
    GravaUsuarios(e, {{QStringLiteral("ADMIN"), QStringLiteral("segredo1"), true, {}}});
    {
        Roteiro roteiro;
        roteiro.login(QStringLiteral("ADMIN"), QStringLiteral("segredo1"));
        const TResultadoInicio r = inicia(e);
        EXPECT_EQ(r.fim, TFimInicio::Encerrado);
        EXPECT_TRUE(roteiro.janelaPrincipal);
        EXPECT_EQ(roteiro.processosVistos, QStringList{QStringLiteral("Sincronizando histórico")});
        // The full list of messages is compared, so the success notice must be the only one: an
        // error beside it would fail the test too.
        EXPECT_EQ(textos(), QStringList{QStringLiteral("Sincronização do histórico processada com sucesso.")});
        NadaRestou();
    }
    // Equal counts could also mean two empty tables, 0 and 0. The second check rules that out.
    EXPECT_EQ(Conta(historico, QStringLiteral("nprax005")), Conta(e.volk(), QStringLiteral("nprax005")));
    EXPECT_GT(Conta(historico, QStringLiteral("nprax005")), 0);

    // The second start runs on the same station with a fresh script. Its messages must be counted
    // from zero, as it is expected to show neither the process window nor a notice.
    mensagens.clear();
    Roteiro roteiro;
    roteiro.login(QStringLiteral("ADMIN"), QStringLiteral("segredo1"));
    const TResultadoInicio r = inicia(e);
    EXPECT_EQ(r.fim, TFimInicio::Encerrado);
    EXPECT_TRUE(roteiro.janelaPrincipal);
    EXPECT_TRUE(roteiro.processosVistos.isEmpty());
    EXPECT_TRUE(mensagens.isEmpty()) << str(textos().join(u'|'));
    NadaRestou();
}

// Movimento -> Importação and Utilitários -> Leitura de Arquivos TXT open
// their own dialogs modally, made for the command.
TEST_F(Inicio, ImportacaoAndLeituraTxtOpenTheirDialogsModally)
{
    const struct {
        int funcao;
        const char *janela;
        bool competencia; // a competence from which the registry may be imported
    } casos[] = {
        {3002000, "frmDlgImporta", true},
        {5001600, "frmDlgLeituraTXT", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.janela);
        mensagens.clear();
        Estacao e;
        e.servidor();
        GravaGestor(e.volk(), QStringLiteral("355030"), QStringLiteral("SAO PAULO"));
        GravaUsuarios(e, {{QStringLiteral("ADMIN"), QStringLiteral("segredo1"), true, {}}});
        // The table is emptied first, so 202604 is the one competence the import dialog can find.
        // The text-file dialog is opened without this preparation.
        if (c.competencia)
            Executa(e.volk(), {QStringLiteral("delete from volkhist"),
                               QStringLiteral("insert into volkhist (competencia) values ('202604')")});
        Roteiro roteiro;
        roteiro.login(QStringLiteral("ADMIN"), QStringLiteral("segredo1"));
        QString visto;
        roteiro.naJanelaPrincipal = [&](TfrmMainVolk &janela) {
            // ExecutaFuncao does not return while the dialog it opens is modal, so the closing is
            // armed beforehand and fires inside the dialog's loop. If no dialog opens, nothing
            // records a name and the comparison with the expected one fails.
            QTimer fecha;
            fecha.setSingleShot(true);
            QObject::connect(&fecha, &QTimer::timeout, [&] {
                if (QWidget *modal = QApplication::activeModalWidget()) {
                    // The name is read before the dialog is closed, since closing may free it.
                    visto = modal->objectName();
                    modal->close();
                }
            });
            fecha.start(0);
            janela.ExecutaFuncao(janela.ItemFuncao(c.funcao));
        };
        const TResultadoInicio r = inicia(e);
        EXPECT_EQ(r.fim, TFimInicio::Encerrado);
        EXPECT_TRUE(roteiro.janelaPrincipal);
        EXPECT_EQ(visto, QString::fromLatin1(c.janela));
        EXPECT_TRUE(mensagens.isEmpty()) << str(textos().join(u'|'));
        NadaRestou();
    }
}

TEST_F(Inicio, ThreeWrongPasswordsEndTheProgramAndTheThirdTryMayStillSucceed)
{
    // Both blocks use this station and this user. That the second one logs in shows that three
    // refusals in the first leave no lasting block on the account.
    Estacao e;
    e.servidor();
    GravaGestor(e.volk());
    GravaUsuarios(e, {{QStringLiteral("ADMIN"), QStringLiteral("segredo1"), true, {}}});
    {
        SCOPED_TRACE("three wrong tries");
        mensagens.clear();
        Roteiro roteiro;
        roteiro.login(QStringLiteral("ADMIN"), QStringLiteral("errada"));
        roteiro.login(QStringLiteral("NINGUEM"), QStringLiteral("segredo1"));
        roteiro.login(QStringLiteral("ADMIN"), QStringLiteral("SEGREDO1")); // passwords keep their case
        const TResultadoInicio r = inicia(e);
        EXPECT_EQ(r.fim, TFimInicio::LoginNaoEfetuado);
        // Three scripted pairs give three warnings and leave the dialog open; the press that
        // closes it is counted but brings no fourth warning.
        EXPECT_EQ(roteiro.tentativas, 4); // the fourth press closes the dialog
        EXPECT_EQ(textos(), QStringList(3, kAvisoLogin));
        EXPECT_FALSE(roteiro.janelaPrincipal);
        NadaRestou();
    }
    {
        SCOPED_TRACE("right at the third try");
        mensagens.clear();
        Roteiro roteiro;
        roteiro.login(QStringLiteral("ADMIN"), QStringLiteral("errada"));
        roteiro.login(QStringLiteral("ADMIN"), QStringLiteral("errada2"));
        roteiro.login(QStringLiteral("ADMIN"), QStringLiteral("segredo1"));
        const TResultadoInicio r = inicia(e);
        EXPECT_EQ(r.fim, TFimInicio::Encerrado);
        // Two refusals, then a login: the warnings stop at two and the main window follows, so the
        // third try is still a full one.
        EXPECT_EQ(textos(), QStringList(2, kAvisoLogin));
        EXPECT_TRUE(roteiro.janelaPrincipal);
        NadaRestou();
    }
}

TEST_F(Inicio, SigtermOrSigintEndsTheStartOrTheRunAsAnAnsweredExitAndFreesEverything)
{
    Estacao e;
    e.servidor();
    GravaGestor(e.volk());
    GravaUsuarios(e, {{QStringLiteral("ADMIN"), QStringLiteral("segredo1"), true, {}}});
    {
        SCOPED_TRACE("SIGTERM at the login");
        mensagens.clear();
        // The user leaves the dialog open; the system asks the program to end.
        QTimer sinal;
        // This block has no Roteiro, which would answer or cancel the login. The timer takes its
        // place and watches for the dialog every 10 ms.
        sinal.setInterval(10);
        int ciclos = 0;
        bool enviado = false;
        QObject::connect(&sinal, &QTimer::timeout, [&] {
            // Null while no dialog is open or another one is in front, in which case the tick does
            // nothing.
            auto *senha = dynamic_cast<TfrmDlgSenha *>(QApplication::activeModalWidget());
            // A safety stop after about 20 seconds, 2000 ticks of 10 ms. If the signal did not
            // close the login, rejecting the dialog lets inicia return and the test fail instead
            // of hanging.
            if (++ciclos > 2000 && senha) {
                ADD_FAILURE() << "the login dialog stayed open";
                senha->reject();
            }
            if (!senha || !senha->isActiveWindow() || enviado)
                return;
            // Set before the signal is raised, so that ticks arriving while the dialog is closing
            // do not raise a second one.
            enviado = true;
            senha->edtNmUsuario->setText(QStringLiteral("ADMIN"));
            // The signal reaches this very process. Raising it is possible only because the start
            // has its handler in place by the time the login shows; the default action would end
            // the test program.
            std::raise(SIGTERM);
        });
        sinal.start();
        const TResultadoInicio r = inicia(e);
        EXPECT_TRUE(enviado);
        EXPECT_EQ(r.fim, TFimInicio::Interrompido);
        // The shell's convention for a program ended by a signal: SIGTERM is 15, so the code is
        // 143. SIGINT is 2 and gives 130 in the block below.
        EXPECT_EQ(r.codigo, 128 + SIGTERM);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(mensagens.isEmpty()) << str(textos().join(u'|'));
        NadaRestou();
    }
    {
        SCOPED_TRACE("SIGINT while the program runs");
        mensagens.clear();
        Roteiro roteiro;
        roteiro.login(QStringLiteral("ADMIN"), QStringLiteral("segredo1"));
        bool fechada = false;
        roteiro.naJanelaPrincipal = [&](TfrmMainVolk &janela) {
            std::raise(SIGINT);
            // The loop hands the signal over: the window goes at once.
            QTest::qWait(200);
            // Taken inside the callback, while the window still exists. After inicia returns it
            // has been freed and could not be asked.
            fechada = !janela.isVisible();
        };
        const TResultadoInicio r = inicia(e);
        EXPECT_TRUE(roteiro.janelaPrincipal);
        EXPECT_TRUE(fechada);
        EXPECT_EQ(r.fim, TFimInicio::Interrompido);
        EXPECT_EQ(r.codigo, 128 + SIGINT);
        EXPECT_TRUE(mensagens.isEmpty()) << str(textos().join(u'|'));
        NadaRestou();
    }
}

TEST_F(Inicio, AFailingMainDataModuleEndsTheStartWithItsOwnMessage)
{
    Estacao e;
    // The databases are in place, so the missing settings file is the one thing that can stop the
    // main data module.
    e.copiaBases(); // no ZARVO.INI
    Roteiro roteiro;
    const TResultadoInicio r = inicia(e);
    EXPECT_EQ(r.fim, TFimInicio::ModuloPrincipal);
    ASSERT_EQ(mensagens.size(), 1);
    // The text comes from the module itself. The start must add no second message, hence the exact
    // count of one above.
    EXPECT_TRUE(mensagens[0].texto.contains(QStringLiteral("ZARVO.INI")));
    EXPECT_EQ(roteiro.loginsVistos, 0);
    NadaRestou();
}

TEST_F(Inicio, TheReducedEditionRunsUnderAnyOtherProgramNameAndSeedsAnEmptyBase)
{
    {
        SCOPED_TRACE("without its Java folder");
        mensagens.clear();
        Estacao e;
        e.servidor();
        Roteiro roteiro;
        // The edition follows from the program's file name alone: "zarvoveskaro" here and "ZARVO2"
        // below both run the reduced one, while "zarvo" in the last block runs the full one.
        const TResultadoInicio r = inicia(e, QStringLiteral("dd/MM/yyyy"), e.pasta() + QStringLiteral("zarvoveskaro"));
        EXPECT_EQ(r.fim, TFimInicio::EdicaoReduzida);
        EXPECT_EQ(textos(), QStringList{QStringLiteral("ATENÇÃO : \r\rArquivos necessários para utilização do "
                                                       "ZARVO não localizados, favor reinstalar o ZARVO Veskaro.")});
        NadaRestou();
    }
    {
        SCOPED_TRACE("with it: the manager row and the version are seeded");
        mensagens.clear();
        Estacao e;
        e.servidor();
        ASSERT_TRUE(QDir().mkpath(e.pasta() + QStringLiteral("Java/Transmissor")));
        // Cleared so that the 3.1.20 read back further down can only have been written by the
        // seeding.
        Executa(e.volk(), {QStringLiteral("update cprax000 set versao_ant = null")});
        Roteiro roteiro;
        const TResultadoInicio r = inicia(e, QStringLiteral("dd/MM/yyyy"), e.pasta() + QStringLiteral("ZARVO2"));
        // The manager record was read before the seeding: this first start
        // still runs the first configuration.
        EXPECT_EQ(r.fim, TFimInicio::ConfiguracaoNaoConcluida);
        EXPECT_EQ(roteiro.loginsVistos, 0);
        // In SQL, joining with || gives NULL as soon as one part is NULL, so this single
        // comparison shows that all three fields were filled.
        EXPECT_EQ(Valor(e.volk(), QStringLiteral("select cod_mun || '|' || nomegestor || '|' || indgestor "
                                                 "from PRAXGEST")),
                  "999999|VESKARO|2");
        EXPECT_EQ(Valor(e.volk(), QStringLiteral("select versao || '|' || versao_ant || '|' || dt_versao "
                                                 "from cprax000")),
                  "3.1.70|3.1.20|11/09/2015");
        // The next start finds a complete manager and goes to the login.
        mensagens.clear();
        // Runs on the same base with the same script. The login count of 1 thus covers both
        // starts: none in the first, one in the second.
        const TResultadoInicio r2 = inicia(e, QStringLiteral("dd/MM/yyyy"), e.pasta() + QStringLiteral("ZARVO2"));
        EXPECT_EQ(r2.fim, TFimInicio::LoginNaoEfetuado);
        EXPECT_EQ(roteiro.loginsVistos, 1);
        // Still one row after two starts: a base that already has its manager is not seeded again.
        EXPECT_EQ(Conta(e.volk(), QStringLiteral("PRAXGEST")), 1);
    }
    {
        SCOPED_TRACE("the full edition leaves the base alone");
        mensagens.clear();
        Estacao e;
        e.servidor();
        // The Java folder exists here as well, so the program's name is the only difference from
        // the block above, and it alone must keep the base unseeded.
        ASSERT_TRUE(QDir().mkpath(e.pasta() + QStringLiteral("Java/Transmissor")));
        Roteiro roteiro;
        const TResultadoInicio r = inicia(e, QStringLiteral("dd/MM/yyyy"), e.pasta() + QStringLiteral("zarvo"));
        EXPECT_EQ(r.fim, TFimInicio::ConfiguracaoNaoConcluida);
        // Still without a manager record, the full edition goes to the first configuration and
        // leaves the table empty when that is cancelled.
        EXPECT_EQ(Conta(e.volk(), QStringLiteral("PRAXGEST")), 0);
    }
}
