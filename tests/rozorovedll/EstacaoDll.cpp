/*
 * Sets up a program folder that a copy of the test executable can run in, and reads back what that
 * copy did. The constructor writes databases, settings and program before it runs the fixture SQL,
 * which needs all the files in place. The SQL helpers each use a temporary Banco on the name from
 * base(). chama runs the copy as a child process and sorts its tagged output lines into a Saida.
 * State passes from one chama to the next through the folder and its databases, not through this
 * object.
 */
#include "EstacaoDll.h"

#include "Banco.h"
#include "uCriptografia.h"
#include "uDmMain.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "Chamadas.h"

namespace {

// A Firebird account belongs to the server and not to one database, so a throwaway database is
// enough to create it from. "create or alter" lets every client station repeat this on the same
// server.
void CriaConta()
{
    // The database account on the private server, with this station's
    // password (the installation's default).
    testsupport::FbServer &servidor = testsupport::FbServer::instance();
    testsupport::TempDir dir;
    const testsupport::TestDatabase t = testsupport::createDatabase(dir, testsupport::Engine::Server);
    db::Database bd;
    t.configure(bd);
    bd.open();
    db::Transaction tr(&bd);
    tr.start();
    db::Query q(&bd, &tr);
    q.setSql(QStringLiteral("create or alter user PRAX password '%1'").arg(SenhaContaBanco()));
    q.exec();
    // Firebird carries out user statements at commit; without it the account would not exist.
    tr.commit();
    bd.close();
    Q_UNUSED(servidor);
}

} // namespace

Estacao::Estacao(bool cliente) : m_cliente(cliente)
{
    // EXPECT and not ASSERT, since ASSERT returns from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(m_pasta.isValid());
    m_pasta.copyDatabases(QStringLiteral(ZARVO_BINARY_DIR "/templates/"));
    m_pasta.write(QStringLiteral("INSTALACAO.INI"), QByteArray("[Estacao]\r\nChave=") + kChaveEstacao + "\r\n");
    QByteArray ini;
    if (cliente) {
        CriaConta();
        // A client station names the server's host and the folder of the databases there; a server
        // station gives only localhost.
        ini = "[Servidor]\r\nMaquina=" + testsupport::FbServer::instance().host().toLocal8Bit() + "\r\n[PastaBD]\r\nPasta="
              + pasta().toLocal8Bit() + "\r\n";
    } else {
        ini = "[Servidor]\r\nMaquina=localhost\r\n";
    }
    m_pasta.write(QStringLiteral("ZARVO.INI"), ini);
    // The calling program, as an installation holds the program.
    const QString programa = pasta() + QStringLiteral("zarvo_chamador");
    EXPECT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), programa));
    // chama can start the copy only if its owner may execute it; the other permission bits stay as
    // they were.
    QFile::setPermissions(programa, QFile::permissions(programa) | QFileDevice::ExeOwner);
    // The cipher of this process reads the station's settings too.
    m_pasta.activate();
    // The municipality and link type the fixtures name.
    executa(QStringList{
        QStringLiteral("update or insert into nprax005 (cod_mun, nome_mun, uf) values ('355030', 'SAO PAULO', 'SP') "
                       "matching (cod_mun)"),
        QStringLiteral("update or insert into nprax058 (ind_vinc, st_habilitado) values ('010101', 'S') "
                       "matching (ind_vinc)"),
        QStringLiteral("update or insert into nprax026 (cod_cbo, descricao) values ('225125', 'MEDICO') "
                       "matching (cod_cbo)")});
}

QString Estacao::base() const
{
    // The name is appended directly, so pasta() has to end with a separator.
    const QString arquivo = pasta() + QStringLiteral("VOLK.GDB");
    return m_cliente ? testsupport::FbServer::instance().databaseName(arquivo) : arquivo;
}

void Estacao::executa(const QStringList &sqls) const
{
    testsupport::Banco(base()).executa(sqls);
}

QStringList Estacao::coluna(const QString &sql) const
{
    return testsupport::Banco(base()).coluna(sql);
}

QString Estacao::valor(const QString &sql) const
{
    return testsupport::Banco(base()).valor(sql);
}

int Estacao::conta(const QString &tabelaCondicao) const
{
    return testsupport::Banco(base()).conta(tabelaCondicao);
}

// The delete spares this station's lock row, whose versao is the plain key, and clears the markers
// of an earlier call so that they don't add up. With (true, false) just the encrypted "A3.1.70" is
// inserted.
void Estacao::marcadores(bool advertencia, bool consistencia) const
{
    QStringList sqls{QStringLiteral("delete from logconsist where versao <> '%1'").arg(QLatin1String(kChaveEstacao))};
    if (advertencia)
        sqls << QStringLiteral("insert into logconsist (versao, data) values ('%1', current_date)")
                    .arg(CriptografaTexto(QStringLiteral("A3.1.70")));
    if (consistencia)
        sqls << QStringLiteral("insert into logconsist (versao, data) values ('%1', current_date)")
                    .arg(CriptografaTexto(QStringLiteral("3.1.70")));
    executa(sqls);
}

// A lock row that a run inserts and deletes again leaves nothing in logconsist, but its copy stays
// here. The table comes first because the trigger names it. Call this once per station: a second
// create table would fail.
void Estacao::registraInsercoesLogConsist() const
{
    executa(QStringLiteral("create table logconsist_teste (versao varchar(40))"));
    executa(QStringLiteral("create trigger t_logconsist_teste for logconsist after insert as begin "
                           "insert into logconsist_teste (versao) values (new.versao); end"));
}

// The result is ignored, so a name that isn't in the folder passes silently.
void Estacao::remove(const QString &arquivo) const
{
    QFile::remove(pasta() + arquivo);
}

Saida Estacao::chama(const QString &chamadas) const
{
    QProcess p;
    p.setWorkingDirectory(pasta());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kVariavelChamadas), chamadas);
    // Lets the child create its windows on a machine without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    // The child's error output goes to the test's own, which leaves only the tagged lines to
    // parse.
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(pasta() + QStringLiteral("zarvo_chamador"), {});
    Saida s;
    // Longer than the 120 seconds after which the child ends its own loop with status 3, so the
    // kill is left for a child that no longer gets back to its loop.
    if (!p.waitForFinished(180000)) {
        p.kill();
        p.waitForFinished();
    }
    // A child that crashed or was killed has no usable exit code and reports -1.
    s.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.tudo = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString &linha : s.tudo.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Drops the letter and the space: "R prof:P5,1 1 1" is kept as "prof:P5,1 1 1". Lines with
        // another start remain only in tudo, and of several V lines the last one counts.
        const QString resto = linha.mid(2);
        if (linha.startsWith(QLatin1String("R ")))
            s.resultados << resto;
        else if (linha.startsWith(QLatin1String("M ")))
            s.mensagens << resto;
        else if (linha.startsWith(QLatin1String("J ")))
            s.janelas << resto;
        else if (linha.startsWith(QLatin1String("V ")))
            s.versao = resto;
        else if (linha.startsWith(QLatin1String("F ")))
            s.fimPelaBiblioteca = resto == QLatin1String("1");
    }
    return s;
}
