// The main window's activation over a fresh station: the reachability probe
// and the version file and news against an FTP server (pyftpdlib) and a web
// server (python3's http.server) started on 127.0.0.1, the version gate of
// the server station, the notices of the release and the radio/
// chemotherapy warning.
#include "MainVolkFixture.h"

#include "uAtualizaBases.h"
#include "uBasesWeb.h"
#include "uCriticaCamposlprax013.h"
#include "uDlgExecProcessos.h"
#include "uDlgMensagensIniciais.h"
#include "uDlgPadrao.h"
#include "uFabricaJanelas.h"
#include "uMsnPopForm.h"
#include "uRotinasProcesso.h"
#include "uThrd.h"

#include "Folders.h"
#include "InstallSettings.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <QTimer>

namespace {

QString ql(const char *s) { return QString::fromUtf8(s); }

// Finds a port by letting the system choose one and closing the listener again on return. The
// number is then one nobody listens on, which serves two uses: a port for a server started later,
// and a port where a connection must be refused.
int PortaLivre()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

// A server of the test on 127.0.0.1, ended with it.
class Servidor {
public:
    // Starts python3 and polls the port until it accepts a connection, so a test does not talk to
    // a server that is still loading. When the process does not start, or the port stays closed,
    // m_pronto remains false and the caller must ask pronto(). The poll makes up to 100 tries of
    // at most 100 ms plus a 50 ms pause, about 15 s in all.
    Servidor(const QStringList &argumentos, int porta)
    {
        // Python writes its errors to stderr; merging the channels puts them in saida(), which the
        // failed assertions print.
        m_processo.setProcessChannelMode(QProcess::MergedChannels);
        m_processo.start(QStringLiteral("/usr/bin/python3"), argumentos);
        if (!m_processo.waitForStarted(5000))
            return;
        for (int i = 0; i < 100 && !m_pronto; ++i) {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, quint16(porta));
            m_pronto = s.waitForConnected(100);
            if (!m_pronto)
                QThread::msleep(50);
        }
    }
    ~Servidor()
    {
        // Neither server ends by itself, so it is killed; the wait then lets the process finish
        // before its QProcess is destroyed and before the served folder is removed.
        m_processo.kill();
        m_processo.waitForFinished(5000);
    }
    bool pronto() const { return m_pronto; }
    QString saida() { return QString::fromLocal8Bit(m_processo.readAll()); }

private:
    QProcess m_processo;
    bool m_pronto = false;
};

// Makes the missing folders of the path and replaces what the file held. When the file does not
// open, ASSERT_TRUE leaves this helper only: the calling test goes on with the failure recorded.
void Escreve(const QString &arquivo, const QByteArray &conteudo)
{
    QDir().mkpath(QFileInfo(arquivo).path());
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << arquivo.toStdString();
    f.write(conteudo);
}

// A file that cannot be opened gives the marker text instead of an empty array, so a comparison
// tells a missing file from an empty one and prints the difference.
QByteArray Le(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
}

// Waits until `condicao` holds (at most 20 s, for a probe that times out).
template <typename F>
bool Aguarda(F condicao)
{
    for (int i = 0; i < 2000; ++i) {
        if (condicao())
            return true;
        // qWait runs the event loop, which the awaited things need: a thread's queued answer or a
        // timer would not be delivered during a plain sleep.
        QTest::qWait(10);
    }
    return condicao();
}

// The station with the central servers of the test: the FTP root holds
// "volk/" and the web root "download/".
class InicioTest : public ::testing::Test, public MainVolkBase {
protected:
    // The ports are chosen and both settings texts filled before inicia(), which sets up the
    // station; the servers themselves start later, in the tests that call sobeServidores(). Until
    // then both ports refuse connections.
    void SetUp() override
    {
        QDir().mkpath(m_ftp.path() + QStringLiteral("/volk"));
        QDir().mkpath(m_web.path() + QStringLiteral("/download"));
        m_portaFtp = PortaLivre();
        m_portaWeb = PortaLivre();
        defineServidores(m_portaFtp, m_portaWeb);
        // webLigada() is virtual and SetUp() runs on the finished object, so the override of
        // InicioSemWebTest decides here; from a constructor of this class it would not be reached.
        iniExtra = webLigada() ? QByteArray("[Web]\r\nAcesso=SIM\r\n") : QByteArray();
        inicia(false);
        RegistraAtualizacao();
    }
    void TearDown() override
    {
        // A probe still running ends before the station goes.
        TThrd::AguardaTermino();
        // Objects given to deleteLater() wait for an event loop, and none runs here; sending their
        // events deletes them before encerra() takes the station down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        encerra();
    }
    virtual bool webLigada() const { return true; }
    void defineServidores(int ftp, int web)
    {
        instalacaoExtra = QStringLiteral("[Rede]\r\nServidorFtp=127.0.0.1:%1\r\nServidorWeb=127.0.0.1:%2\r\n")
                              .arg(ftp)
                              .arg(web)
                              .toLatin1();
    }
    void sobeServidores()
    {
        m_servFtp = std::make_unique<Servidor>(
            QStringList{QStringLiteral("-m"), QStringLiteral("pyftpdlib"), QStringLiteral("-i"),
                        QStringLiteral("127.0.0.1"), QStringLiteral("-p"), QString::number(m_portaFtp),
                        QStringLiteral("-d"), m_ftp.path()},
            m_portaFtp);
        ASSERT_TRUE(m_servFtp->pronto()) << m_servFtp->saida().toStdString();
        m_servWeb = std::make_unique<Servidor>(
            QStringList{QStringLiteral("-m"), QStringLiteral("http.server"), QString::number(m_portaWeb),
                        QStringLiteral("--bind"), QStringLiteral("127.0.0.1"), QStringLiteral("--directory"),
                        m_web.path()},
            m_portaWeb);
        ASSERT_TRUE(m_servWeb->pronto()) << m_servWeb->saida().toStdString();
    }
    // The version goes on the first line and a second line follows it, so the file is longer than
    // its version text: "3.1.80202604" has 12 characters, and the check of the downloaded copy
    // compares these with left(12).
    void versaoPublicada(const QByteArray &linha)
    {
        Escreve(m_ftp.path() + QStringLiteral("/volk/versao_atual.txt"), linha + "\r\noutra linha\r\n");
    }
    void informePublicado(const QByteArray &linha)
    {
        Escreve(m_web.path() + QStringLiteral("/download/informe_volk.txt"), linha + "\r\n");
    }
    // The window made but not shown: its creation starts the first probe.
    TfrmMainVolk *criaOculta()
    {
        janela = std::make_unique<TfrmMainVolk>();
        frmMainVolk = janela.get();
        return janela.get();
    }
    void aguardaSondagem()
    {
        // The timer starts again when the probe's answer has arrived, so its running state tells
        // that the answer is there. This comes before ConexaoInternet() is read.
        ASSERT_TRUE(Aguarda([this] { return janela->TmrNoticiasVOLK->isActive(); }));
    }
    // The notices of the release, read already: they close at once.
    void mensagensLidas(bool lidas = true)
    {
        executa(QStringLiteral("update cprax000 set fl_leu_msg_versao = '%1'").arg(lidas ? QStringLiteral("S") : QStringLiteral("N")));
    }
    static QString local(const QString &nome) { return platform::programDir() + nome; }

    // Members are destroyed in reverse order, so the servers declared below end before the folders
    // they serve are removed.
    testsupport::TempDir m_ftp, m_web;
    int m_portaFtp = 0, m_portaWeb = 0;
    std::unique_ptr<Servidor> m_servFtp, m_servWeb;
};

// The same station with no [Web] section in its settings, though ServidorFtp and ServidorWeb are
// still set.
class InicioSemWebTest : public InicioTest {
protected:
    bool webLigada() const override { return false; }
};

bool Visivel(const TMSNPopForm *aviso)
{
    return aviso && aviso->isVisible();
}

} // namespace

// Each case first stores the opposite answer, so the expected one has to come from the probe that
// the case starts. The third case uses the port of the first and differs just in the missing volk
// folder: a server that answers is not enough for T.
TEST_F(InicioTest, TheProbeAnswersTWithTheServerAndFOnARefusedPortOrWithoutVolk)
{
    sobeServidores();
    const int recusada = PortaLivre();
    struct Caso {
        const char *nome;
        int porta;
        bool comVolk;
        bool esperado;
    };
    const Caso casos[] = {
        {"the server with volk", m_portaFtp, true, true},
        {"a refused port", recusada, true, false},
        {"the server without volk", m_portaFtp, false, false},
    };
    TfrmMainVolk *j = criaOculta();
    aguardaSondagem();
    // An empty text reads the stored answer; T or F, as below, stores one.
    EXPECT_TRUE(dm->ConexaoInternet(QString()));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        if (!c.comVolk) {
            ASSERT_TRUE(QDir(m_ftp.path()).rename(QStringLiteral("volk"), QStringLiteral("outra")));
        }
        // The station has read its settings already; the new port takes effect by writing the file
        // and reloading it. The key line is written too, since Escreve() replaces the whole file.
        defineServidores(c.porta, m_portaWeb);
        Escreve(local(QStringLiteral("INSTALACAO.INI")),
                QByteArray("[Estacao]\r\nChave=") + kChave + "\r\n" + instalacaoExtra);
        platform::reloadInstallSettings();
        dm->ConexaoInternet(c.esperado ? QStringLiteral("F") : QStringLiteral("T"));
        // A tick stops the timer and starts one probe; the timer runs again
        // only when its answer has arrived.
        j->TmrNoticiasVOLKTimer();
        EXPECT_FALSE(j->TmrNoticiasVOLK->isActive());
        // A second tick meanwhile starts no other probe.
        j->TmrNoticiasVOLKTimer();
        EXPECT_TRUE(TThrd::EmExecucao() || j->TmrNoticiasVOLK->isActive());
        aguardaSondagem();
        EXPECT_EQ(dm->ConexaoInternet(QString()), c.esperado);
        EXPECT_EQ(j->TmrNoticiasVOLK->interval(), 300000);
        if (!c.comVolk) {
            ASSERT_TRUE(QDir(m_ftp.path()).rename(QStringLiteral("outra"), QStringLiteral("volk")));
        }
    }
}

// For each case the two files are published, MostraMensagensIniciais() is called directly and the
// notices, the panel and the local copies are compared. One window serves the whole table, so a
// case must first undo what the case before it left on screen.
TEST_F(InicioTest, TheVersionFileGivesTheMandatoryNoticeAndTheNewsItsNoticeAndPanel)
{
    RegistraJanelaDeOutraPasta(0, QStringLiteral("TfrmDlgInformeVolk"));
    sobeServidores();
    mensagensLidas();
    TfrmMainVolk *j = criaOculta();
    aguardaSondagem();
    ASSERT_TRUE(dm->ConexaoInternet(QString()));
    // Dates 30 days either side of today stay newer and older than the last reading whatever day
    // the test runs.
    const QString tarde = QDate::currentDate().addDays(30).toString(QStringLiteral("dd/MM/yyyy"));
    const QString cedo = QDate::currentDate().addDays(-30).toString(QStringLiteral("dd/MM/yyyy"));
    // The news was last read now (as the station's DD/MM/YYYY date keeps it).
    executa(QStringLiteral("update cprax000 set dt_ultimo_informe = '%1'")
                .arg(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))));
    struct Caso {
        const char *nome;
        QByteArray versao;
        QByteArray informe;
        const char *aviso1; // empty: no version notice
        bool aviso2;
    };
    // In "3.1.80202604" the first six characters are the version, 3.1.80, and the rest the
    // competence, 202604. 3.1.80 and 3.1.90 give the mandatory notice and 3.1.78 does not; 3.1.70
    // ends in 0 as well but is the program's own version. The last case has a news time without
    // seconds, 08:30, which must be understood too.
    const Caso casos[] = {
        {"a release ending in 8", "3.1.78202604", cedo.toLatin1() + " 10:00:00", "", false},
        {"a mandatory release", "3.1.80202604", cedo.toLatin1() + " 10:00:00",
         "UMA NOVA VERSÃO OBRIGATÓRIA DO ZARVO (3.1.80) ESTÁ DISPONÍVEL PARA DOWNLOAD NO SITE 127.0.0.1", false},
        {"a news line that is no date", "3.1.78202604", "sem data", "", false},
        // From here on the panel is yellow until it is clicked.
        {"the program's own version", "3.1.70202604", tarde.toLatin1() + " 10:00:00", "", true},
        {"both notices", "3.1.90202604", tarde.toLatin1() + " 08:30", "UMA NOVA VERSÃO OBRIGATÓRIA DO ZARVO (3.1.90) "
                                                                      "ESTÁ DISPONÍVEL PARA DOWNLOAD NO SITE 127.0.0.1",
         true},
    };
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        for (TMSNPopForm *aviso : {j->suiMSNPopForm1, j->suiMSNPopForm2})
            if (aviso)
                aviso->close();
        j->PnlNoticias->hide();
        versaoPublicada(c.versao);
        informePublicado(c.informe);
        modais.clear();
        aoAbrirModal([](QWidget *w) { FechaDialogo(w); });
        j->MostraMensagensIniciais();
        // The notices dialog first, closed at once.
        EXPECT_EQ(modais, QStringList{QStringLiteral("frmDlgMensagensIniciais")});
        EXPECT_FALSE(j->PnlNoticias->isHidden());
        // Both files arrived whole, under their own names.
        EXPECT_EQ(Le(local(QStringLiteral("versao_atual.txt"))).left(12), c.versao);
        EXPECT_FALSE(QFile::exists(local(QStringLiteral("versao_atual.txt.part"))));
        EXPECT_TRUE(QFile::exists(local(QStringLiteral("informe_volk.txt"))));
        const bool com1 = qstrlen(c.aviso1) > 0;
        EXPECT_EQ(Visivel(j->suiMSNPopForm1), com1);
        if (com1) {
            EXPECT_EQ(j->suiMSNPopForm1->Texto(), ql(c.aviso1));
            EXPECT_EQ(j->suiMSNPopForm1->lblTitulo->text(), ql("ZARVO - Atenção!"));
            EXPECT_EQ(j->suiMSNPopForm1->property("Tag").toInt(), 1);
        }
        EXPECT_EQ(Visivel(j->suiMSNPopForm2), c.aviso2);
        EXPECT_EQ(j->PnlNoticias->property("Color").value<QColor>(),
                  c.aviso2 ? QColor(Qt::yellow) : QColor(218, 228, 246));
        if (c.aviso2) {
            EXPECT_EQ(j->suiMSNPopForm2->Texto(), ql("UM NOVO INFORME ESTÁ DISPONÍVEL NO SITE 127.0.0.1"));
            // Beside the version notice, the news one has its fixed place.
            const QPoint fixo(area.right() + 1 - 199, area.bottom() + 1 - 262);
            // QRect::right() and bottom() name the last pixel, hence the + 1 in fixo. On a
            // 1024x768 area at the origin it is (1024 - 199, 768 - 262) = (825, 506). A news
            // notice shown alone must stand elsewhere.
            if (com1) {
                EXPECT_EQ(j->suiMSNPopForm2->pos(), fixo);
            } else {
                EXPECT_NE(j->suiMSNPopForm2->pos(), fixo);
            }
            EXPECT_EQ(j->suiMSNPopForm2->TempoExibicao, 5000);
            EXPECT_EQ(j->suiMSNPopForm2->TempoAnimacao, 400);
        }
        EXPECT_TRUE(mensagens.isEmpty()) << textos().join(u'|').toStdString();
    }

    // A click on the panel shows the news page, counts the news as read and
    // gives the panel its colour back.
    executa(QStringLiteral("update cprax000 set dt_ultimo_informe = null"));
    aoAbrirModal([](QWidget *w) { FechaDialogo(w); });
    modais.clear();
    j->PnlNoticias->click();
    EXPECT_EQ(modais.size(), 1);
    // The reading date was set to null before the click, so a value found now was written by it.
    EXPECT_FALSE(valor(QStringLiteral("select dt_ultimo_informe from cprax000")).trimmed().isEmpty());
    EXPECT_EQ(j->PnlNoticias->property("Color").value<QColor>(), QColor(218, 228, 246));
    EXPECT_EQ(modais.value(0), QStringLiteral("frmDlgInformeVolk"));
    RemoveRegistro(0, QStringLiteral("TfrmDlgInformeVolk"));
}

// A fresh window is made for each case, because the comparison belongs to a window's first
// activation. The probe is awaited while the window is still hidden, so the activation finds its
// answer.
TEST_F(InicioTest, FirstActivationComparesTheCompetenceBeforeTheReferenceBases)
{
    RegistraJanelaDeOutraPasta(0, QStringLiteral("TfrmDlgAtuBasesWeb"));
    sobeServidores();
    mensagensLidas();
    // The base stands at 201511. The first case publishes 201512 in the last six digits, so the
    // message appears and the reference-base dialog does not; the second publishes 201511, and the
    // dialog opens with no message.
    defineCompetencia(QStringLiteral("201511"));
    struct Caso {
        const char *nome;
        QByteArray versao;
        bool mensagemCompetencia;
        bool dialogoBases;
    };
    const Caso casos[] = {
        {"another competence", "3.1.70201512", true, false},
        {"the same competence", "3.1.70201511", false, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        versaoPublicada(c.versao);
        mensagens.clear();
        modais.clear();
        TfrmMainVolk *j = criaOculta();
        aguardaSondagem();
        ASSERT_TRUE(dm->ConexaoInternet(QString()));
        // The reference-base dialog, then the notices.
        if (c.dialogoBases)
            aoAbrirModal([](QWidget *w) { FechaDialogo(w); });
        aoAbrirModal([](QWidget *w) { FechaDialogo(w); });
        j->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(j));
        // Called directly, so the activation has run even where the window system does not
        // activate the window; if show() did so already, the dialog count below must hold all the
        // same.
        j->FormActivate();
        const QString msg = ql("A competência da base corrente é diferente da competência atual.\r"
                               "A atualização via Internet será desabilitada.");
        EXPECT_EQ(textos().contains(msg), c.mensagemCompetencia) << textos().join(u'|').toStdString();
        EXPECT_EQ(modais.size(), c.dialogoBases ? 2 : 1) << modais.join(u',').toStdString();
        EXPECT_EQ(modais.last(), QStringLiteral("frmDlgMensagensIniciais"));
        EXPECT_TRUE(j->windowTitle().startsWith(ql("ZARVO - Sistema de TESSARIN - versão 3.1.70  -  Em ")));
        TThrd::AguardaTermino();
        fechaJanelas();
        janela.reset();
    }
    RemoveRegistro(0, QStringLiteral("TfrmDlgAtuBasesWeb"));
}

// With web access off the servers still run, both files are published and the stored answer is T,
// so the setting alone is left to hold back the probe, the downloads and the notices.
TEST_F(InicioSemWebTest, WithoutWebAccessNoProbeTimerPanelOrNoticeButTheNoticesDialog)
{
    sobeServidores();
    versaoPublicada("3.1.80202604");
    informePublicado("01/01/2099 10:00:00");
    mensagensLidas();
    dm->ConexaoInternet(QStringLiteral("T"));
    aoAbrirModal([](QWidget *w) { FechaDialogo(w); });
    TfrmMainVolk *j = criaJanela();
    j->FormActivate();
    QTest::qWait(300);
    EXPECT_FALSE(TThrd::EmExecucao());
    EXPECT_FALSE(j->TmrNoticiasVOLK->isActive());
    // A tick with web access off starts nothing.
    j->TmrNoticiasVOLKTimer();
    EXPECT_FALSE(TThrd::EmExecucao());
    EXPECT_EQ(modais, QStringList{QStringLiteral("frmDlgMensagensIniciais")});
    EXPECT_TRUE(j->PnlNoticias->isHidden());
    EXPECT_FALSE(Visivel(j->suiMSNPopForm1));
    EXPECT_FALSE(Visivel(j->suiMSNPopForm2));
    EXPECT_FALSE(QFile::exists(local(QStringLiteral("versao_atual.txt"))));
    EXPECT_FALSE(QFile::exists(local(QStringLiteral("informe_volk.txt"))));
}

// The gate compares the database's version with the program's 3.1.70: equal goes on; 2.0.99, below
// 2.1.11, ends with the message; 3.1.60 opens the process dialog, whose routine fails here, and
// ends too. After either refusal the rest of the activation must not run.
TEST_F(InicioSemWebTest, TheVersionGateOfTheServerStation)
{
    const QByteArray ini = Le(local(QStringLiteral("ZARVO.INI")));
    struct Caso {
        const char *nome;
        const char *versao;
        bool encerra;
        const char *mensagem; // how the message begins; empty: none
        bool processo;
    };
    const Caso casos[] = {
        {"the program's version", "3.1.70", false, "", false},
        {"older than 2.1.11", "2.0.99", true,
         "ATENÇÃO : \rSua base de dados ainda está na versão 2.0.99.\r\rPara atualizar para a versão 3.1.70, a base "
         "deve estar na versão 2.1.11 ou superior.\r\rFavor instalar novamente a atualização da versão 2.0.99 e ir "
         "atualizando versão a versão obrigatória até chegar na versão 2.1.11.",
         false},
        {"a version the upgrade knows", "3.1.60", true, "ATENÇÃO : \rErro ao alterar estrutura do banco de dados",
         true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(local(QStringLiteral("volk.ini")));
        executa(QStringLiteral("update cprax000 set versao = '%1', fl_leu_msg_versao = 'S'").arg(ql(c.versao)));
        mensagens.clear();
        modais.clear();
        encerrou = false;
        // The upgrade's process routine, one that fails.
        RegistraRotinaProcesso(5000800, [](TExecucaoProcesso &) { return false; });
        if (c.processo) {
            // The user starts the upgrade in the process dialog.
            aoAbrirModal([](QWidget *w) {
                auto *processo = dynamic_cast<TfrmDlgExecProcessos *>(w);
                ASSERT_NE(processo, nullptr);
                processo->suiBtnGravar->click();
            });
        } else if (!c.encerra) {
            aoAbrirModal([](QWidget *w) { FechaDialogo(w); });
        }
        TfrmMainVolk *j = criaJanela();
        j->FormActivate();
        semAvisoJava();
        EXPECT_EQ(encerrou, c.encerra);
        if (qstrlen(c.mensagem) == 0) {
            EXPECT_TRUE(mensagens.isEmpty()) << textos().join(u'|').toStdString();
            EXPECT_EQ(modais, QStringList{QStringLiteral("frmDlgMensagensIniciais")});
        } else {
            ASSERT_EQ(mensagens.size(), 1) << textos().join(u'|').toStdString();
            EXPECT_EQ(mensagens[0].first, TfrmDlgPadrao::MsgAviso);
            EXPECT_EQ(mensagens[0].second, ql(c.mensagem));
            // Nothing of the activation runs after it.
            EXPECT_FALSE(modais.contains(QStringLiteral("frmDlgMensagensIniciais")));
        }
        // A failed upgrade keeps the station's settings as volk.ini.
        EXPECT_EQ(QFile::exists(local(QStringLiteral("volk.ini"))), c.processo);
        if (c.processo) {
            EXPECT_EQ(Le(local(QStringLiteral("volk.ini"))), ini);
        }
        fechaJanelas();
        janela.reset();
    }
    RemoveRotinaProcesso(5000800);
}

TEST_F(InicioSemWebTest, TheFirstActivationReadsTheCompetenceAndStateTheSetUpWroteAfterTheWindowWasMade)
{
    // A new installation: no competence and no state yet when the window
    // is made; the manager set-up then writes them.
    executa(QStringLiteral("delete from volkhist"));
    TGestor gestor;
    cons->RetornaGestor(gestor);
    gestor.sigla_est.clear();
    cons->AtribuiGestor(gestor);
    mensagensLidas();
    TfrmMainVolk *j = criaOculta();
    EXPECT_TRUE(j->lblInfoCompetencia->text().trimmed().isEmpty());
    defineCompetencia(QStringLiteral("202604"));
    gestor.sigla_est = QStringLiteral("SP");
    cons->AtribuiGestor(gestor);
    aoAbrirModal([](QWidget *w) { FechaDialogo(w); });
    j->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(j));
    j->FormActivate();
    EXPECT_EQ(j->lblInfoCompetencia->text(), QStringLiteral("04/2026"));
    ASSERT_FALSE(BasesWeb.isEmpty());
    // SP and 202604, both written after the window was made, are parts of this file name; a list
    // built at creation would lack them.
    EXPECT_EQ(BasesWeb[0].Caminho, QStringLiteral("volk/Profissionais_Brasil_SP_202604.zip"));
}

// The answer decides both the closing and the stored flag: Não leaves the dialog open and the flag
// as it was, Sim stores S and closes. A second dialog then proves that the stored S is what
// counts, not the state of the first.
TEST_F(InicioSemWebTest, TheNoticesDialogAsksUntilTheUserConfirmsOnce)
{
    struct Caso {
        const char *nome;
        const char *flag;
        std::deque<int> respostas;
        bool pergunta;
        bool fecha;
        const char *depois;
    };
    const Caso casos[] = {
        {"already read", "S", {}, false, true, "S"},
        {"empty, answered Não", "", {mrNo}, true, false, ""},
        {"not read, answered Sim", "N", {mrYes}, true, true, "S"},
    };
    const QString pergunta = ql("ATENÇÂO : Sr. Gestor, \rÉ muito importante a leitura de todas as mensagens de acesso ao "
                                "sistema.\r\rTodas as mensagens da nova versão já foram lidas ?");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        executa(QStringLiteral("update cprax000 set fl_leu_msg_versao = '%1'").arg(ql(c.flag)));
        mensagens.clear();
        respostas = c.respostas;
        TfrmDlgMensagensIniciais dlg;
        EXPECT_EQ(dlg.windowTitle(), ql("ATENÇÃO Sr. Gestor / Usuário :"));
        // Its designed 922x772, kept to the screen (its body scrolls).
        const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
        // On a screen of 800x600, boundedTo takes the smaller of each side: 922 and 800 give 800,
        // 772 and 568 give 568.
        EXPECT_EQ(dlg.size(), QSize(922, 772).boundedTo(QSize(tela.width(), tela.height() - 32)));
        EXPECT_FALSE(dlg.Memo[0]->toPlainText().isEmpty());
        EXPECT_TRUE(dlg.Memo[6]->toPlainText().isEmpty());
        dlg.show();
        dlg.suiBtnFechar->click();
        EXPECT_EQ(!dlg.isVisible(), c.fecha);
        ASSERT_EQ(mensagens.size(), c.pergunta ? 1 : 0);
        if (c.pergunta) {
            EXPECT_EQ(mensagens[0].first, TfrmDlgPadrao::MsgSimNao);
            EXPECT_EQ(mensagens[0].second, pergunta);
        }
        EXPECT_EQ(valor(QStringLiteral("select fl_leu_msg_versao from cprax000")).trimmed(), ql(c.depois));
        if (c.fecha) {
            // The next opening closes without the question.
            mensagens.clear();
            TfrmDlgMensagensIniciais outra;
            outra.show();
            outra.close();
            EXPECT_FALSE(outra.isVisible());
            EXPECT_TRUE(mensagens.isEmpty());
        }
        // Hiding sends no close event, so the dialog that refused to close goes away without
        // asking again.
        dlg.hide();
    }
}

// The limit is met from both sides: 999 has three digits and is not listed, 1000 has four and is.
// The second establishment has its large value in another column, so more than one field must be
// examined, and has no volk number, which gives an empty "VOLK: " entry.
TEST_F(InicioSemWebTest, TheRadioChemotherapyWarningListsEachEstablishmentOverThreeDigits)
{
    TfrmMainVolk *j = criaOculta();
    // Nothing over three digits: nothing shown.
    executa(QStringList{QStringLiteral("insert into lprax004 (unidade_id, volk) values ('3550301234567', '1234567')"),
                        QStringLiteral("insert into lprax013 (unidade_id, nsalarsimu) values ('3550301234567', 999)")});
    modais.clear();
    EXPECT_FALSE(j->VerificaCamposQuimio());
    EXPECT_TRUE(modais.isEmpty());

    executa(QStringList{
        QStringLiteral("update lprax013 set nsalarsimu = 1000"),
        QStringLiteral("insert into lprax004 (unidade_id) values ('355030PROVISORIO')"),
        QStringLiteral("insert into lprax013 (unidade_id, qeqrfonsel) values ('355030PROVISORIO', 12345)")});
    QString memo, titulo;
    aoAbrirModal([&](QWidget *w) {
        auto *aviso = dynamic_cast<TfrmCriticaCamposlprax013 *>(w);
        ASSERT_NE(aviso, nullptr);
        memo = aviso->Memo1->toPlainText();
        titulo = aviso->windowTitle();
        EXPECT_TRUE(aviso->Memo1->isReadOnly());
        FechaDialogo(w);
    });
    EXPECT_TRUE(j->VerificaCamposQuimio());
    EXPECT_EQ(titulo, ql("Aviso - Crítica dos Campos Ficha Radio Químio."));
    EXPECT_EQ(memo, QStringLiteral("VOLK: 1234567\n\nVOLK: \n"));
}

// The same two downloads are made once through a working proxy and once through a refused port.
// The log of the proxy shows at the end that the files really went through it, since a direct
// connection to the servers would bring them as well.
TEST_F(InicioTest, WithTheProxyOnBothFilesComeThroughItAndAProxyThatRefusesGivesNothing)
{
    sobeServidores();
    mensagensLidas();
    versaoPublicada("3.1.80202604");
    informePublicado("01/01/2099 10:00:00");
    const int portaProxy = PortaLivre();
    testsupport::TempDir dirProxy;
    // The user and password of BasicAuth must match those handed to DefineProxy() below, or the
    // proxy turns the requests down. LogLevel Info writes the requests to the log that the end of
    // the test reads.
    Escreve(dirProxy.filePath(QStringLiteral("tinyproxy.conf")),
            QStringLiteral("Port %1\nListen 127.0.0.1\nAllow 127.0.0.1\nBasicAuth zarvo segredo\nLogLevel Info\n"
                           "LogFile \"%2/tinyproxy.log\"\nPidFile \"%2/tinyproxy.pid\"\nMaxClients 10\nTimeout 30\n")
                .arg(portaProxy)
                .arg(dirProxy.path())
                .toLocal8Bit());
    QProcess proxy;
    // -d keeps tinyproxy in the foreground; as a daemon it would leave this QProcess and kill()
    // would not reach it.
    proxy.start(QStringLiteral("tinyproxy"), {QStringLiteral("-d"), QStringLiteral("-c"),
                                              dirProxy.filePath(QStringLiteral("tinyproxy.conf"))});
    ASSERT_TRUE(proxy.waitForStarted(5000));
    ASSERT_TRUE(Aguarda([&] {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, quint16(portaProxy));
        return s.waitForConnected(100);
    }));
    TfrmMainVolk *j = criaOculta();
    aguardaSondagem();
    const int recusada = PortaLivre();
    struct Caso {
        const char *nome;
        int porta;
        bool chega;
    };
    const Caso casos[] = {{"the proxy", portaProxy, true}, {"a proxy that refuses", recusada, false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(dm->DefineProxy(QStringLiteral("SIM"), QStringLiteral("127.0.0.1"), QString::number(c.porta),
                                    QStringLiteral("zarvo"), QStringLiteral("segredo")));
        dm->ConexaoInternet(QStringLiteral("T"));
        for (TMSNPopForm *aviso : {j->suiMSNPopForm1, j->suiMSNPopForm2})
            if (aviso)
                aviso->close();
        // Just the news file is removed here. The version file of the first case is still there
        // when the second begins, and must be gone after its call: an old copy may not pass for a
        // current one.
        QFile::remove(local(QStringLiteral("informe_volk.txt")));
        aoAbrirModal([](QWidget *w) { FechaDialogo(w); });
        j->MostraMensagensIniciais();
        EXPECT_EQ(QFile::exists(local(QStringLiteral("versao_atual.txt"))), c.chega);
        EXPECT_EQ(QFile::exists(local(QStringLiteral("informe_volk.txt"))), c.chega);
        EXPECT_EQ(dm->ConexaoInternet(QString()), c.chega);
        EXPECT_EQ(Visivel(j->suiMSNPopForm1), c.chega);
    }
    proxy.kill();
    proxy.waitForFinished(5000);
    const QByteArray log = Le(dirProxy.filePath(QStringLiteral("tinyproxy.log")));
    // The FTP session through the tunnel, the news file as a plain request.
    EXPECT_TRUE(log.contains(QStringLiteral("127.0.0.1:%1").arg(m_portaFtp).toLatin1())) << log.toStdString();
    EXPECT_TRUE(log.contains("/download/informe_volk.txt")) << log.toStdString();
}
