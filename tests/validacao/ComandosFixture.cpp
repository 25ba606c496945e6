/*
 * Runs one test at a time in a second process and prepares there what the consistency commands
 * look for. The parent copies its own executable to a temporary folder, sets an environment
 * variable and passes the current test's name as the filter; the child finds the variable set and
 * runs the test body itself. In the child iniciaComandos has to come first, because the row
 * helpers write and read the database it loads. The helpers that bind values open a short
 * transaction of their own on dm->ibDbMain, so their rows are committed before the editor is
 * driven.
 */
#include "ComandosFixture.h"

#include "Rozorove.h"
#include "uCriptografia.h"
#include "uFuncoes.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

constexpr char kVariavelCopia[] = "ZARVO_COMANDOS_COPIA";

void Escreve(const QString &arquivo, const QByteArray &conteudo)
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << arquivo.toStdString();
    f.write(conteudo);
}

} // namespace

// Without this check the child would copy and start itself in turn, since the macro starts a copy
// whenever the answer is false.
bool NaCopiaDoPrograma()
{
    return qEnvironmentVariableIsSet(kVariavelCopia);
}

void RodaNaCopiaDoPrograma()
{
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString teste = QString::fromLatin1(info->test_suite_name()) + u'.' + QString::fromLatin1(info->name());
    testsupport::TempDir pasta;
    const QString programa = pasta.filePath(QStringLiteral("zarvo_comandos"));
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), programa));
    QFile::setPermissions(programa, QFile::permissions(programa) | QFileDevice::ExeOwner);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kVariavelCopia), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(pasta.path());
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, {QStringLiteral("--gtest_filter=") + teste});
    ASSERT_TRUE(p.waitForStarted(30000));
    // Ten minutes at most. After kill the second wait lets the process end, so exitStatus reports
    // a crash and the check below fails with the output so far.
    if (!p.waitForFinished(600000)) {
        p.kill();
        p.waitForFinished();
    }
    const QString saida = QString::fromUtf8(p.readAll());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << saida.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << saida.toStdString();
    // Exit code 0 is not enough: a filter that matches no test also ends with 0, but reports 0
    // tests passed.
    EXPECT_TRUE(saida.contains(QStringLiteral("[  PASSED  ] 1 test"))) << saida.toStdString();
}

// Writes into the folder of the running program, so it belongs in the copy alone; SetUp guards the
// call with NaCopiaDoPrograma.
void ComandosBase::iniciaComandos()
{
    iniciaCarga(testsupport::Engine::Embedded);
    // The library's station: the folder of this program, with the station's
    // key and the databases of the test.
    const QString estacao = QCoreApplication::applicationDirPath() + u'/';
    Escreve(estacao + QStringLiteral("INSTALACAO.INI"), "[Estacao]\r\nChave=1A2B3C4D\r\n");
    Escreve(estacao + QStringLiteral("ZARVO.INI"),
            "[Servidor]\r\nMaquina=localhost\r\n[PastaBD]\r\nPasta=" + pasta().toLocal8Bit() + "\r\n");
    // The files the library looks for beside the program before it connects.
    for (const char *base : {"VOLK.GDB", "VOLKH.GDB", "CEP.GDB"}) {
        // link fails when the name already exists, so an old one goes first; a missing one is no
        // error here. Through the link the library and the test work on the same database file.
        QFile::remove(estacao + QLatin1String(base));
        ASSERT_TRUE(QFile::link(pasta() + QLatin1String(base), estacao + QLatin1String(base)));
    }
}

void ComandosBase::encerraComandos()
{
    encerraCarga();
}

QString ComandosBase::chaveLogConsist()
{
    return ChaveEstacao(QStringLiteral("C"));
}

void ComandosBase::marcadores()
{
    QString versao;
    VersaoDll(versao);
    ASSERT_FALSE(versao.isEmpty());
    db::Transaction tr(&dm->ibDbMain);
    tr.start();
    db::Query q(&dm->ibDbMain, &tr);
    for (const QString &marcador : {QStringLiteral("A") + versao, versao}) {
        q.setSql(QStringLiteral("insert into logconsist (versao, data) values (:versao, current_date)"));
        q.setText(QStringLiteral("versao"), CriptografaTexto(marcador));
        q.exec();
    }
    tr.commit();
}

void ComandosBase::baseSamuAtual()
{
    QString competencia;
    cons->BuscaCompetenciaAtual(false, competencia);
    // An update that matches no row succeeds silently, so the row is checked to exist before it is
    // stamped.
    ASSERT_EQ(conta(QStringLiteral("select count(*) from cprax001 where codigo_arquivo = '03'")), 1);
    db::Transaction tr(&dm->ibDbMain);
    tr.start();
    db::Query q(&dm->ibDbMain, &tr);
    q.setSql(QStringLiteral("update cprax001 set periodicidade = 30, dt_ultima_atualizacao = :data, "
                            "cmpt_ultima_atualizacao = :cmpt where codigo_arquivo = '03'"));
    q.setText(QStringLiteral("data"),
              CriptografaTexto(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))));
    q.setText(QStringLiteral("cmpt"), CriptografaTexto(competencia));
    q.exec();
    tr.commit();
}

void ComandosBase::registraBloqueios()
{
    // The trigger's note stays after the lock row is deleted, which is how a test can still see a
    // lock that was taken and removed.
    executa(QStringLiteral("create table semaforo_teste (cdfuncao integer, usuario varchar(40))"));
    executa(QStringLiteral("create trigger t_semaforo_teste for semaforofuncoes after insert as begin "
                           "insert into semaforo_teste (cdfuncao, usuario) values (new.cdfuncao, new.usuario); end"));
}

QStringList ComandosBase::bloqueiosTomados()
{
    const QString v = valor(
        QStringLiteral("select list(cdfuncao || ':' || trim(usuario), ' ') from semaforo_teste where cdfuncao <> 0"));
    // Splitting an empty text gives a list with one empty entry, which would count as one lock.
    return v.isEmpty() ? QStringList() : v.split(u' ');
}

QString ComandosBase::statusmov(const QString &chave)
{
    db::Transaction tr(&dm->ibDbMain);
    tr.start();
    db::Query q(&dm->ibDbMain, &tr);
    q.setSql(QStringLiteral("select statusmov from lprax004 where unidade_id = :u"));
    q.setText(QStringLiteral("u"), chave);
    q.open();
    // A missing row gives a text of its own, so it can't be confused with a row whose status is
    // empty.
    const QString v = q.eof() ? QStringLiteral("<nenhum>") : q.asString(0).trimmed();
    q.close();
    tr.rollback();
    return v;
}

QString ComandosBase::semaforos()
{
    return valor(QStringLiteral("select list(cdfuncao || ':' || trim(usuario), ' ') from semaforofuncoes"));
}

int ComandosBase::linhasLogConsist()
{
    db::Transaction tr(&dm->ibDbMain);
    tr.start();
    db::Query q(&dm->ibDbMain, &tr);
    q.setSql(QStringLiteral("select count(*) from logconsist where versao = :v"));
    q.setText(QStringLiteral("v"), chaveLogConsist());
    q.open();
    const int n = q.asInt(0);
    q.close();
    tr.rollback();
    return n;
}

QString ComandosBase::abreExemplo(int operacao)
{
    const QString chave = gravaValido(ExemploValido());
    abre(operacao, chave);
    return chave;
}
