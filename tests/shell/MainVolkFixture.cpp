#include "MainVolkFixture.h"

#include "uFabricaJanelas.h"

#include "uDlgPadrao.h"

#include "InstallSettings.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <memory>

// The watch over modal dialogs: one timer for the test program.
struct VigiaMainVolk {
    QTimer timer;
    QPointer<QWidget> atual;
    QElapsedTimer desde;
    MainVolkBase *dono = nullptr;

    static VigiaMainVolk &instancia()
    {
        static VigiaMainVolk v;
        return v;
    }

    void verifica()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) {
            atual = nullptr;
            return;
        }
        if (modal == atual) {
            // A dialog nobody answers would hold the test for ever.
            if (desde.elapsed() > 5000) {
                ADD_FAILURE() << "a modal dialog stayed open: " << modal->objectName().toStdString();
                FechaDialogo(modal);
            }
            return;
        }
        atual = modal;
        desde.start();
        if (!dono)
            return;
        dono->modais << modal->objectName();
        if (dono->m_acoes.empty())
            return;
        auto acao = std::move(dono->m_acoes.front());
        dono->m_acoes.pop_front();
        QPointer<QWidget> visto = modal;
        acao(modal);
        if (!visto || !visto->isVisible())
            atual = nullptr;
    }
};

namespace {

// The database account on the test server, with the installation's
// password.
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
    q.setSql(QStringLiteral("create or alter user PRAX password '%1'").arg(SenhaContaBanco()));
    q.exec();
    tr.commit();
    bd.close();
}

} // namespace

void MainVolkBase::inicia(bool cliente)
{
    ASSERT_TRUE(m_pasta.isValid());
    m_pasta.write(QStringLiteral("INSTALACAO.INI"), QByteArray("[Estacao]\r\nChave=") + kChave + "\r\n" + instalacaoExtra);
    m_pasta.activate();
    platform::reloadInstallSettings();
    const QString modelos = QStringLiteral(ZARVO_BINARY_DIR "/templates/");
    if (cliente) {
        testsupport::FbServer &servidor = testsupport::FbServer::instance();
        ContaNoServidor();
        // The server's folder holds the databases the station uses; the
        // station's own copies (which the start looks for) are never opened.
        m_bases = std::make_unique<testsupport::TempDir>();
        m_pasta.copyDatabases(modelos, m_bases->path() + u'/');
        m_pasta.copyDatabases(modelos);
        m_pasta.write(QStringLiteral("ZARVO.INI"), "[Servidor]\r\nMaquina=" + servidor.host().toLatin1()
                                                       + "\r\n[PastaBD]\r\nPasta=" + m_bases->path().toLocal8Bit()
                                                       + "\r\n");
    } else {
        m_pasta.copyDatabases(modelos);
        m_pasta.write(QStringLiteral("ZARVO.INI"), "[Servidor]\r\nMaquina=localhost\r\n[PastaBD]\r\nPasta="
                                                       + m_pasta.path().toLocal8Bit() + "\r\n" + iniExtra);
    }

    TfrmDlgPadrao::DefineManipuladorMensagem([this](int tipo, const QString &texto) {
        mensagens << qMakePair(tipo, texto);
        if (aoMostrar)
            aoMostrar(tipo, texto);
        if (!respostas.empty()) {
            const int r = respostas.front();
            respostas.pop_front();
            return r;
        }
        return tipo == TfrmDlgPadrao::MsgSimNao ? mrYes : mrOk;
    });
    DefineManipuladorMensagemSimples([this](const QString &texto) {
        mensagens << qMakePair(0, texto);
        if (aoMostrar)
            aoMostrar(0, texto);
    });
    TfrmMainVolk::DefineEncerraPrograma([this] { encerrou = true; });

    dm = std::make_unique<TdmMain>();
    dmMain = dm.get();
    ASSERT_TRUE(dm->DataModuleCreate()) << textos().join(u'\n').toStdString();
    m_volk = dm->ibDbMain.databaseName();
    cons = std::make_unique<TdmConsultas>(*dm);
    dmConsultas = cons.get();
    ASSERT_TRUE(cons->DataModuleCreate());
    cad = std::make_unique<TDmCadastros>(*dm);
    dmCadastros = cad.get();

    // The administrator first, written as the database account.
    dm->DefineUsuario(QString::fromLatin1(kContaBanco));
    gravaUsuario(QStringLiteral("ADMIN"), QStringLiteral("SENHA1"), true);
    entra(QStringLiteral("ADMIN"), QStringLiteral("SENHA1"));
    defineCompetencia(QStringLiteral("202604"));
    mensagens.clear();

    VigiaMainVolk &v = VigiaMainVolk::instancia();
    v.dono = this;
    v.timer.disconnect();
    v.timer.setInterval(10);
    QObject::connect(&v.timer, &QTimer::timeout, [] { VigiaMainVolk::instancia().verifica(); });
    v.timer.start();
}

void MainVolkBase::encerra()
{
    VigiaMainVolk &v = VigiaMainVolk::instancia();
    v.timer.stop();
    v.dono = nullptr;
    v.atual = nullptr;
    EXPECT_TRUE(m_acoes.empty()) << "a modal dialog that was expected never opened";
    fechaJanelas();
    janela.reset();
    TfrmDlgPadrao::DefineManipuladorMensagem(nullptr);
    DefineManipuladorMensagemSimples(nullptr);
    TfrmMainVolk::DefineEncerraPrograma(nullptr);
    cad.reset();
    dmCadastros = nullptr;
    if (cons)
        cons->DataModuleDestroy();
    cons.reset();
    dmConsultas = nullptr;
    if (dm)
        dm->DataModuleDestroy();
    dm.reset();
    dmMain = nullptr;
    testsupport::ProgramFolder::deactivate();
}

void MainVolkBase::executa(const QStringList &sqls)
{
    db::Transaction tr(&dm->ibDbMain);
    tr.start();
    db::Query q(&dm->ibDbMain, &tr);
    for (const QString &sql : sqls) {
        q.setSql(sql);
        q.exec();
    }
    tr.commit();
}

QString MainVolkBase::valor(const QString &sql)
{
    db::Transaction tr(&dm->ibDbMain);
    tr.start();
    db::Query q(&dm->ibDbMain, &tr);
    q.setSql(sql);
    q.open();
    const QString v = q.eof() ? QString() : q.asString(0);
    q.close();
    tr.rollback();
    return v;
}

void MainVolkBase::defineCompetencia(const QString &competencia)
{
    executa(QStringList{QStringLiteral("delete from volkhist"),
                        QStringLiteral("insert into volkhist (competencia) values ('%1')").arg(competencia)});
}

void MainVolkBase::gravaUsuario(const QString &nome, const QString &senha, bool administrador,
                                const QStringList &acessos)
{
    TUsuario u;
    u.Nome = nome;
    u.Senha = senha;
    u.Administrador = administrador ? QStringLiteral("S") : QStringLiteral("N");
    u.Acessos = acessos;
    ASSERT_TRUE(dm->GravaUsuario(1, u));
}

void MainVolkBase::entra(const QString &nome, const QString &senha)
{
    ASSERT_TRUE(dm->ValidaUsuario(nome, senha));
}

TfrmMainVolk *MainVolkBase::abreJanela()
{
    // The first activation shows the notices of the release: read already,
    // they close at once. Tests of the activation itself use criaJanela.
    executa(QStringLiteral("update cprax000 set fl_leu_msg_versao = 'S'"));
    aoAbrirModal([](QWidget *dialogo) { FechaDialogo(dialogo); });
    criaJanela();
    janela->FormActivate();
    modais.removeAll(QStringLiteral("frmDlgMensagensIniciais"));
    semAvisoJava();
    return janela.get();
}

void MainVolkBase::semAvisoJava()
{
    // A station without a Java runtime is warned on the first activation.
    const QString aviso = QString::fromUtf8("Seu computador não possui JAVA(JRE) instalado. O leitor de arquivos de "
                                            "exportação(.BCK) não poderá funcionar. Instale o JAVA se deseja "
                                            "utilizar esta ferramenta.");
    mensagens.removeIf([&](const QPair<int, QString> &m) { return m.second == aviso; });
}

TfrmMainVolk *MainVolkBase::criaJanela()
{
    janela = std::make_unique<TfrmMainVolk>();
    frmMainVolk = janela.get();
    janela->AplicaPermissoes();
    janela->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
    // The activation that showing brings.
    QCoreApplication::processEvents();
    return janela.get();
}

QStringList MainVolkBase::textos() const
{
    QStringList t;
    for (const auto &m : mensagens)
        t << m.second;
    return t;
}

void MainVolkBase::aoAbrirModal(std::function<void(QWidget *)> acao)
{
    m_acoes.push_back(std::move(acao));
}

QStringList MainVolkBase::janelasVisiveis() const
{
    QStringList nomes;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w != janela.get())
            nomes << w->objectName();
    }
    return nomes;
}

void MainVolkBase::fechaJanelas()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w != janela.get() && !w->inherits("QMenu"))
            w->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void FechaDialogo(QWidget *dialogo)
{
    if (auto *d = qobject_cast<QDialog *>(dialogo))
        d->reject();
    else
        dialogo->close();
}

namespace {

QDialog *JanelaDeOutraPasta(const QString &classe, QWidget *dono)
{
    auto *janela = new QDialog(dono);
    janela->setObjectName(classe.startsWith(u'T') ? classe.mid(1) : classe);
    return janela;
}

} // namespace

void RegistraJanelaDeOutraPasta(int codigo, const QString &classe)
{
    RegistraJanela(codigo, classe, [classe](QWidget *dono) -> QWidget * { return JanelaDeOutraPasta(classe, dono); });
}

void RegistraRotinaDeOutraPasta(int codigo, const QString &rotina, const QString &classe)
{
    RegistraRotina(codigo, rotina, [classe](int, const QStringList &) {
        std::unique_ptr<QDialog> janela(JanelaDeOutraPasta(classe, nullptr));
        return janela->exec() == QDialog::Accepted;
    });
}
