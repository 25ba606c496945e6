#include "StartFixture.h"

#include "FbDatabase.h"
#include "uDlgCadGestor.h"
#include "uDlgExecProcessos.h"
#include "uDlgMensagensIniciais.h"
#include "uDmCadastros.h"
#include "uDlgPadrao.h"
#include "uDlgSenha.h"
#include "uDmMain.h"
#include "uMainVolk.h"

#include "Folders.h"
#include "InstallSettings.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QLineEdit>
#include <QPushButton>

QString PastaModelos()
{
    return QStringLiteral(ZARVO_BINARY_DIR "/templates/");
}

// ---- the station ----------------------------------------------------------

Estacao::Estacao()
{
    escreve(QStringLiteral("INSTALACAO.INI"),
            QByteArray("[Estacao]\r\nChave=") + kChaveEstacao + "\r\n");
}

void Estacao::servidor() const
{
    escreve(QStringLiteral("ZARVO.INI"),
            "[Servidor]\r\nMaquina=localhost\r\n[PastaBD]\r\nPasta=" + pasta().toLocal8Bit() + "\r\n");
    copiaBases();
    historicoSincronizado();
}

void Estacao::historicoSincronizado() const
{
    // A history that holds a municipality has been synchronised: the first
    // activation has no catch-up to offer (its own test takes the row out).
    ExecutaCom(pasta() + QStringLiteral("VOLKH.GDB"),
               QStringLiteral("insert into nprax005 (cod_mun, nome_mun) values (:v, 'SAO PAULO')"),
               QStringLiteral("355030"));
}

void Estacao::cliente(const QString &pastaBD) const
{
    const QString servidor = testsupport::FbServer::instance().host();
    escreve(QStringLiteral("ZARVO.INI"), "[Servidor]\r\nMaquina=" + servidor.toLatin1()
                                             + "\r\n[PastaBD]\r\nPasta=" + pastaBD.toLocal8Bit() + "\r\n");
    // Every station needs the files in its own folder, even those it never
    // opens.
    copiaBases();
}

// ---- statements ---------------------------------------------------------

namespace {

void abre(db::Database &bd, const QString &arquivo, testsupport::Engine motor)
{
    const testsupport::TestDatabase t = testsupport::databaseAt(arquivo, motor);
    t.configure(bd);
    if (motor == testsupport::Engine::Embedded) {
        bd.setUser(QStringLiteral("PRAX"));
        bd.setPassword(SenhaContaBanco());
    }
    bd.open();
}

} // namespace

void Executa(const QString &arquivo, const QStringList &sqls, testsupport::Engine motor)
{
    db::Database bd;
    abre(bd, arquivo, motor);
    db::Transaction tr(&bd);
    tr.start();
    db::Query q(&bd, &tr);
    for (const QString &sql : sqls) {
        q.setSql(sql);
        q.exec();
        q.close();
    }
    tr.commit();
    bd.close();
}

void ExecutaCom(const QString &arquivo, const QString &sql, const QString &v)
{
    db::Database bd;
    abre(bd, arquivo, testsupport::Engine::Embedded);
    db::Transaction tr(&bd);
    tr.start();
    db::Query q(&bd, &tr);
    q.setSql(sql);
    q.setText(QStringLiteral("v"), v);
    q.exec();
    q.close();
    tr.commit();
    bd.close();
}

QString Valor(const QString &arquivo, const QString &sql, testsupport::Engine motor)
{
    db::Database bd;
    abre(bd, arquivo, motor);
    db::Transaction tr(&bd);
    tr.start();
    db::Query q(&bd, &tr);
    q.setSql(sql);
    q.open();
    const QString v = q.eof() ? QStringLiteral("<nenhuma>") : q.asString(0);
    q.close();
    tr.rollback();
    bd.close();
    return v;
}

int Conta(const QString &arquivo, const QString &tabelaFiltro, testsupport::Engine motor)
{
    return Valor(arquivo, QStringLiteral("select count(*) from ") + tabelaFiltro, motor).toInt();
}

void GravaGestor(const QString &volk, const QString &codMun, const QString &nome, const QString &tipo)
{
    // Test values are plain words: nothing to quote.
    Executa(volk, {QStringLiteral("delete from PRAXGEST"),
                   QStringLiteral("insert into PRAXGEST (sigla_est, cod_mun, nomegestor, indgestor, indcadastr) "
                                  "values ('SP', '%1', '%2', '%3', '1')")
                       .arg(codMun, nome, tipo)});
}

void GravaUsuarios(const Estacao &e, const QList<UsuarioSemente> &usuarios)
{
    e.ativa();
    TdmMain dm;
    ASSERT_TRUE(dm.DataModuleCreate());
    dm.DefineUsuario(QStringLiteral("PRAX"));
    for (const UsuarioSemente &s : usuarios) {
        TUsuario u;
        u.Nome = s.nome;
        u.Senha = s.senha;
        u.Administrador = s.administrador ? QStringLiteral("S") : QStringLiteral("N");
        u.Acessos = s.acessos;
        ASSERT_TRUE(dm.GravaUsuario(1, u)) << str(s.nome);
    }
    dm.DataModuleDestroy();
}

void ContaNoServidor()
{
    testsupport::TempDir dir;
    const testsupport::TestDatabase t = testsupport::createDatabase(dir, testsupport::Engine::Server);
    db::Database bd;
    t.configure(bd);
    bd.open();
    db::Transaction tr(&bd);
    tr.start();
    db::Query q(&bd, &tr);
    // The installation's default password is plain letters: nothing to quote.
    q.setSql(QStringLiteral("create or alter user PRAX password '%1'").arg(SenhaContaBanco()));
    q.exec();
    tr.commit();
    bd.close();
}

// ---- the user in front of the start ---------------------------------------

Roteiro::Roteiro()
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &Roteiro::passo);
    m_timer.start();
}

Roteiro::~Roteiro() = default;

void Roteiro::passo()
{
    // About 20 seconds of any one window left open.
    if (++m_ciclos > 2000) {
        m_ciclos = 0;
        ADD_FAILURE() << "a window of the start stayed open";
        if (QWidget *m = QApplication::activeModalWidget())
            m->close();
        if (frmMainVolk)
            frmMainVolk->close();
        return;
    }
    QWidget *modal = QApplication::activeModalWidget();
    if (auto *assistente = dynamic_cast<TfrmDlgCadGestor *>(modal)) {
        // Each wizard is played once (a later one may reuse the address).
        if (!assistente->isActiveWindow() || assistente->property("roteiro").toBool())
            return;
        assistente->setProperty("roteiro", true);
        ++assistentesVistos;
        usuarioAssistente = dmMain ? dmMain->RetornaUsuario() : QString();
        m_ciclos = 0;
        if (noAssistente)
            noAssistente(*assistente);
        else
            assistente->reject();
        return;
    }
    if (auto *senha = dynamic_cast<TfrmDlgSenha *>(modal)) {
        // Typed only once the dialog is active, after its showing emptied
        // the edits.
        if (!senha->isActiveWindow())
            return;
        if (senha != m_ultimoLogin) {
            m_ultimoLogin = senha;
            ++loginsVistos;
        }
        m_ciclos = 0;
        if (m_logins.empty()) {
            // Three failed checks: the next OK ends the dialog. Otherwise Esc.
            if (senha->Tentativas() >= 3) {
                ++tentativas;
                senha->suiBtnGravar->click();
            } else {
                senha->reject();
            }
            return;
        }
        const Par p = m_logins.front();
        m_logins.pop_front();
        senha->edtNmUsuario->setText(p.usuario);
        senha->edtSenha->setText(p.senha);
        ++tentativas;
        senha->suiBtnGravar->click();
        return;
    }
    if (auto *processo = dynamic_cast<TfrmDlgExecProcessos *>(modal)) {
        // A process the start offers (the history's catch-up on a new
        // installation): the user starts it with "Ok" once, and waits for
        // the run, which closes the window.
        if (processo->EmExecucao()) {
            m_ciclos = 0;   // a long run is no window left open
            return;
        }
        if (!processo->isActiveWindow() || processo->property("roteiro").toBool())
            return;
        processo->setProperty("roteiro", true);
        m_ciclos = 0;
        processosVistos << processo->windowTitle();
        processo->suiBtnGravar->click();
        return;
    }
    if (auto *avisos = dynamic_cast<TfrmDlgMensagensIniciais *>(modal)) {
        // The notices of the release on the first activation: the user has
        // read them (their own question is the shell's to test).
        if (!avisos->isActiveWindow())
            return;
        m_ciclos = 0;
        ++mensagensIniciaisVistas;
        if (fechaMensagensIniciais) {
            avisos->suiBtnFechar->click();
            return;
        }
        if (dmCadastros)
            dmCadastros->GravaCprax000_FL_LEU_MSG_VERSAO();
        avisos->close();
        return;
    }
    // The main window is played once its first activation has enabled the
    // menus (caption and notices come with it): a busy machine can show it
    // a while before the window system activates it.
    if (!modal && frmMainVolk && frmMainVolk->isVisible() && frmMainVolk->property("Tag").toInt() == 1) {
        m_ciclos = 0;
        janelaPrincipal = true;
        if (naJanelaPrincipal)
            naJanelaPrincipal(*frmMainVolk);
        // The program ends without the exit question, which the main
        // window's own tests answer.
        if (frmMainVolk)
            frmMainVolk->EncerraPrograma();
    }
}

// ---- the fixture ----------------------------------------------------------

void InicioTest::SetUp()
{
    // The first activation warns when no Java runtime is found; the start's
    // tests run on stations with one, a stand-in where none is installed.
    if (QStandardPaths::findExecutable(QStringLiteral("java")).isEmpty()) {
        static testsupport::TempDir pasta;
        QFile java(pasta.filePath(QStringLiteral("java")));
        if (java.open(QIODevice::WriteOnly)) {
            java.write("#!/bin/sh\nexit 0\n");
            java.close();
            java.setPermissions(java.permissions() | QFileDevice::ExeOwner);
        }
        qputenv("PATH", pasta.path().toLocal8Bit() + ':' + qgetenv("PATH"));
    }
    TfrmDlgPadrao::DefineManipuladorMensagem([this](int tipo, const QString &texto) {
        mensagens << Mensagem{tipo, texto, dmMain ? dmMain->RetornaUsuario() : QStringLiteral("<sem módulo>")};
        return mrOk;
    });
    DefineManipuladorMensagemSimples([this](const QString &texto) {
        mensagens << Mensagem{0, texto, dmMain ? dmMain->RetornaUsuario() : QStringLiteral("<sem módulo>")};
    });
}

void InicioTest::TearDown()
{
    TfrmDlgPadrao::DefineManipuladorMensagem({});
    DefineManipuladorMensagemSimples({});
    testsupport::ProgramFolder::deactivate();
}

TResultadoInicio InicioTest::inicia(const Estacao &e, const QString &formatoData, const QString &arquivoPrograma)
{
    e.ativa();
    TOpcoesInicio opcoes;
    opcoes.formatoDataCurta = formatoData;
    opcoes.arquivoPrograma = arquivoPrograma.isEmpty() ? e.pasta() + QStringLiteral("zarvo") : arquivoPrograma;
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    const TResultadoInicio r = IniciaSistema(*app, opcoes);
    // The status tells a script a normal end from a refused or failed one.
    if (r.fim == TFimInicio::Encerrado) {
        EXPECT_EQ(r.codigo, 0);
    } else if (r.fim != TFimInicio::Interrompido) {
        EXPECT_EQ(r.codigo, CodigoSaida(r.fim));
    }
    EXPECT_NE(r.fim != TFimInicio::Encerrado, r.codigo == 0) << "status " << r.codigo;
    return r;
}

QStringList InicioTest::textos() const
{
    QStringList t;
    for (const Mensagem &m : mensagens)
        t << m.texto;
    return t;
}
