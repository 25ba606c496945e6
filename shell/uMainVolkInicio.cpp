// The main window's activation: the version gate of the server station,
// the web check of the first activation (competence and reference bases
// against the central servers), the Java and radio/chemotherapy warnings,
// the notices of the release and the news, and the reachability probe that
// keeps the connection flag of the main data module.
#include "uMainVolk.h"
#include "uMainVolkPedidos.h"

#include "uBasesWeb.h"
#include "uCriticaCamposlprax013.h"
#include "uDlgExecProcessos.h"
#include "uDlgMensagensIniciais.h"
#include "uDlgPadrao.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uFabricaJanelas.h"
#include "uFuncoes.h"
#include "uMsnPopForm.h"
#include "uSchema.h"
#include "uThrd.h"

#include "Folders.h"
#include "FtpProbe.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextStream>
#include <QTime>
#include <QTimer>
#include <QVariant>

#include <memory>

namespace {

const QString kVersaoPrograma = QString::fromLatin1(schema::VersaoPrograma);
const QString kArquivoVersao = QStringLiteral("versao_atual.txt");
const QString kCaminhoInforme = QStringLiteral("/download/informe_volk.txt");

// The local name of a downloaded file: what follows the last "/" of its
// address, in the program folder.
QString ArquivoLocal(const QString &endereco)
{
    return platform::programDir() + endereco.mid(endereco.lastIndexOf(QLatin1Char('/')) + 1);
}

// The station's proxy, as the station settings keep it.
bool ProxyEstacao(platform::HttpProxy &proxy)
{
    if (!dmMain || !dmMain->UsaProxy(QString()))
        return false;
    proxy.host = dmMain->RetornaProxyEndereco().trimmed();
    proxy.port = dmMain->RetornaProxyPorta().trimmed().toInt();
    proxy.user = dmMain->RetornaProxyUsuario();
    proxy.password = dmMain->RetornaProxySenha();
    return true;
}

// The anonymous session on the folder "volk" of the central FTP server;
// false when the setting names no usable server.
bool SessaoFtpCentral(platform::FtpProbe &sessao)
{
    sessao.user = QStringLiteral("anonymous");
    sessao.password.clear();
    sessao.directory = QStringLiteral("volk");
    sessao.connectTimeoutMs = 5000;
    sessao.totalTimeoutMs = 15000;
    if (!platform::parseHostPort(centralFtpServer(), 21, &sessao.host, &sessao.port))
        return false;
    sessao.useProxy = ProxyEstacao(sessao.proxy);
    return true;
}

// The central web server's name as the messages show it: without a port.
QString HostWeb()
{
    QString host;
    if (!platform::parseHostPort(centralWebServer(), 80, &host, nullptr))
        return centralWebServer().trimmed();
    return host;
}

QString PrimeiraLinha(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromLatin1(f.readLine()).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
}

// The news moment: the station's short date, a blank and the time; a line
// that is not a date and time gives an invalid moment.
QDateTime MomentoInforme(const QString &linha)
{
    const QString t = linha.trimmed();
    const qsizetype espaco = t.indexOf(QLatin1Char(' '));
    const QDate data = parseDate(espaco < 0 ? t : t.left(espaco));
    if (!data.isValid())
        return {};
    if (espaco < 0)
        return QDateTime(data, QTime(0, 0));
    const QString hora = t.mid(espaco + 1).trimmed();
    for (const char *formato : {"H:mm:ss", "H:mm"}) {
        const QTime h = QTime::fromString(hora, QLatin1String(formato));
        if (h.isValid())
            return QDateTime(data, h);
    }
    return {};
}

} // namespace

// --- Activation ---

void TfrmMainVolk::FormActivate()
{
    // A message box or dialog of the activation gives the activation back
    // when it closes: that one does not start the steps again.
    // Nor does one that comes while the program is ending.
    if (m_ativando || m_encerrado)
        return;
    m_ativando = true;
    const std::shared_ptr<void> fim(nullptr, [this](void *) { m_ativando = false; });

    if (dmMain) {
        dmMain->DefineEdicao(QStringLiteral("ZARVO COMPLETO"));
        dmMain->DefineEdicaoVeskaro(false);
    }
    AtualizaBarraStatus();
    setWindowTitle(QStringLiteral("ZARVO - Sistema de TESSARIN - versão ") + kVersaoPrograma
                   + QStringLiteral("  -  Em ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));

    if (dmMain && dmMain->EhServidor()) {
        m_reinicio = false;
        VerificaVersaoBase();
        if (m_reinicio || m_encerrado)
            return;
    }

    // The competence and the manager's state as they are now: on the first
    // start of an installation the manager set-up ran after this window was
    // made.
    AtualizaCompetencia();
    if (m_primeiraAtivacao) {
        QString uf;
        if (dmConsultas)
            dmConsultas->RetornaUfGestor(uf);
        MontaBasesWeb(uf);
    }
    if (property("Tag").toInt() == 0) {
        setProperty("Tag", 1);
        HabilitaMenus(true);
    }

    if (!m_verificacaoWeb) {
        try {
            VerificacaoWeb();
        } catch (...) {
        }
    }

    if (m_primeiraAtivacao) {
        if (!JavaInstalado())
            MensagemPadrao(TfrmDlgPadrao::MsgErro,
                           QStringLiteral("Seu computador não possui JAVA(JRE) instalado. O leitor de arquivos de "
                                          "exportação(.BCK) não poderá funcionar. Instale o JAVA se deseja utilizar "
                                          "esta ferramenta."));
        VerificaCamposQuimio();
        MostraMensagensIniciais();
    }
    m_primeiraAtivacao = false;
    m_verificacaoWeb = true;
}

// --- Version gate of the server station ---

void TfrmMainVolk::VerificaVersaoBase()
{
    const auto encerra = [this] {
        m_encerrado = true;
        EncerraPrograma();
    };
    QString versao;
    try {
        if (dmConsultas)
            dmConsultas->BuscaVersaoBase(versao);
    } catch (const std::exception &) {
        // An unreadable version is no version the upgrade knows.
        versao.clear();
    }
    if (versao != kVersaoPrograma) {
        bool conhecida = false;
        try {
            conhecida = dmMain && dmMain->VersaoBaseConhecida();
        } catch (const std::exception &) {
            conhecida = false;
        }
        if (!conhecida) {
            MensagemPadrao(TfrmDlgPadrao::MsgAviso,
                           QStringLiteral("ATENÇÃO : \rSua base de dados ainda está na versão ") + versao
                               + QStringLiteral(".\r\rPara atualizar para a versão ") + kVersaoPrograma
                               + QStringLiteral(", a base deve estar na versão 2.1.11 ou superior.\r\r"
                                                "Favor instalar novamente a atualização da versão ")
                               + versao
                               + QStringLiteral(" e ir atualizando versão a versão obrigatória até chegar na "
                                                "versão 2.1.11."));
            encerra();
            return;
        }
        bool sucesso = false;
        QString erro;
        try {
            TfrmDlgExecProcessos processo(this);
            processo.PreparaProcesso(5000800, QString(), QString(), QString(), QString());
            sucesso = processo.exec() == mrOk && processo.ObtemErro(erro);
        } catch (...) {
            sucesso = false;
            erro = QStringLiteral("Erro ao atualizar versão do sistema.");
        }
        if (sucesso) {
            MensagemPadrao(TfrmDlgPadrao::MsgInformacao,
                           QStringLiteral("Atualização de versão processada com sucesso.\r"
                                          "Reinicie o sistema para que as alterações tenham efeito."));
            m_reinicio = true;
            encerra();
            return;
        }
        // A dialog closed before the run leaves no text of its own.
        if (erro.isEmpty())
            erro = QStringLiteral("Erro ao atualizar versão do sistema.");
        MensagemPadrao(TfrmDlgPadrao::MsgAviso, QStringLiteral("ATENÇÃO : \r") + erro);
        encerra();
        return;
    }

    // The history base, once per run, when the competence history says it
    // lags behind the registry (its module registers the question).
    if (m_historicoSincronizado)
        return;
    // Without the history's module (the shell alone) there is nothing to
    // synchronise.
    if (!RotinaRegistrada(pedido::HistoricoNecessario.codigo, pedido::HistoricoNecessario.Nome())
        || !ExecutaPedido(pedido::HistoricoNecessario))
        return;
    m_historicoSincronizado = true;
    bool sucesso = false;
    QString erro;
    try {
        TfrmDlgExecProcessos processo(this);
        processo.PreparaProcesso(5000900, QStringLiteral("Sincronizando histórico"), QString(), QString(), QString());
        processo.setWindowTitle(QStringLiteral("Sincronizando histórico"));
        const bool ok = processo.exec() == mrOk;
        sucesso = ok && processo.ObtemErro(erro);
        if (!ok)
            erro.clear();
    } catch (...) {
        sucesso = false;
        erro = QStringLiteral("Erro ao sincronizar histórico.");
    }
    if (sucesso) {
        MensagemPadrao(TfrmDlgPadrao::MsgInformacao, QStringLiteral("Sincronização do histórico processada com sucesso."));
        return;
    }
    if (!erro.isEmpty())
        MensagemPadrao(TfrmDlgPadrao::MsgAviso, QStringLiteral("ATENÇÃO : \r") + erro);
    encerra();
}

// --- The central servers ---

bool TfrmMainVolk::BaixaVersaoAtual()
{
    platform::FtpProbe sessao;
    if (!SessaoFtpCentral(sessao))
        return false;
    return platform::downloadFtp(sessao, kArquivoVersao, ArquivoLocal(kArquivoVersao)).isEmpty();
}

void TfrmMainVolk::VerificacaoWeb()
{
    if (!dmMain || !dmConsultas || !dmMain->EhServidor() || !dmMain->AcessoWebHabilitado()
        || !dmMain->ConexaoInternet(QString()))
        return;
    const QString local = ArquivoLocal(kArquivoVersao);
    QFile::remove(local);
    dmMain->ConexaoInternet(BaixaVersaoAtual() ? QStringLiteral("T") : QStringLiteral("F"));
    if (!dmMain->ConexaoInternet(QString()) || !QFile::exists(local))
        return;
    const QString linha = PrimeiraLinha(local);
    if (linha.isEmpty())
        return;
    QString competencia;
    dmConsultas->BuscaCompetenciaAtual(false, competencia);
    competencia.remove(QLatin1Char('/'));
    if (linha.mid(6, 6) != competencia.trimmed()) {
        MensagemSimples(QStringLiteral("A competência da base corrente é diferente da competência atual.\r"
                                       "A atualização via Internet será desabilitada."));
        return;
    }
    for (const TBaseWeb &base : std::as_const(BasesWeb)) {
        if (base.Atualizar != QLatin1String("S"))
            continue;
        QString mensagem;
        if (!dmConsultas->VerificaAtualizacaoBaseWeb(base.CodigoBase.trimmed(), mensagem)) {
            AbreDialogo(pedido::AtuBasesWeb);
            break;
        }
    }
}

// --- Notices and news ---

void TfrmMainVolk::MostraMensagensIniciais()
{
    {
        TfrmDlgMensagensIniciais mensagens(this);
        mensagens.exec();
    }
    if (!dmMain || !dmMain->AcessoWebHabilitado() || !dmMain->ConexaoInternet(QString()))
        return;

    const QString localVersao = ArquivoLocal(kArquivoVersao);
    QFile::remove(localVersao);
    if (!BaixaVersaoAtual())
        dmMain->ConexaoInternet(QStringLiteral("F"));
    if (dmMain->ConexaoInternet(QString()) && QFile::exists(localVersao)) {
        const QString versao = PrimeiraLinha(localVersao).left(6);
        // A sixth character "0" marks a release every station must take.
        if (versao.size() == 6 && versao != kVersaoPrograma && versao.at(5) == QLatin1Char('0')) {
            if (!suiMSNPopForm1) {
                suiMSNPopForm1 = new TMSNPopForm(this);
                suiMSNPopForm1->setObjectName(QStringLiteral("suiMSNPopForm1"));
            }
            suiMSNPopForm1->ShowPop(QStringLiteral("UMA NOVA VERSÃO OBRIGATÓRIA DO ZARVO (") + versao
                                    + QStringLiteral(") ESTÁ DISPONÍVEL PARA DOWNLOAD NO SITE ") + HostWeb());
        }
    }
    if (!dmMain->ConexaoInternet(QString()))
        return;

    PnlNoticias->show();
    const QString localInforme = ArquivoLocal(kCaminhoInforme);
    QFile::remove(localInforme);
    platform::HttpDownload informe;
    if (platform::parseHostPort(centralWebServer(), 80, &informe.host, &informe.port)) {
        informe.path = kCaminhoInforme;
        informe.connectTimeoutMs = 5000;
        informe.totalTimeoutMs = 15000;
        informe.useProxy = ProxyEstacao(informe.proxy);
        // A news file that does not arrive is only no news.
        platform::downloadHttp(informe, localInforme);
    }
    if (!dmMain->ConexaoInternet(QString()) || !QFile::exists(localInforme) || !dmConsultas)
        return;
    const QDateTime momento = MomentoInforme(PrimeiraLinha(localInforme));
    if (!momento.isValid() || !dmConsultas->ExisteNovoInforme(momento))
        return;
    if (!suiMSNPopForm2) {
        suiMSNPopForm2 = new TMSNPopForm(this);
        suiMSNPopForm2->setObjectName(QStringLiteral("suiMSNPopForm2"));
    }
    QPoint posicao(-1, -1);
    if (suiMSNPopForm1 && suiMSNPopForm1->property("Tag").toInt() == 1) {
        // Above and left of the version notice.
        const QScreen *tela = QGuiApplication::primaryScreen();
        const QRect area = tela ? tela->availableGeometry() : QRect(0, 0, 1024, 768);
        posicao = QPoint(area.right() + 1 - 199, area.bottom() + 1 - 262);
    }
    suiMSNPopForm2->ShowPop(QStringLiteral("UM NOVO INFORME ESTÁ DISPONÍVEL NO SITE ") + HostWeb(), posicao);
    DefineCorNoticias(QColor(Qt::yellow));
}

void TfrmMainVolk::DefineCorNoticias(const QColor &cor)
{
    PnlNoticias->setProperty("Color", cor);
    PnlNoticias->setStyleSheet(QStringLiteral("QPushButton#PnlNoticias { background-color: rgb(%1, %2, %3); }")
                                   .arg(cor.red())
                                   .arg(cor.green())
                                   .arg(cor.blue()));
}

void TfrmMainVolk::PnlNoticiasClick()
{
    if (!dmMain || !dmMain->AcessoWebHabilitado() || !dmMain->ConexaoInternet(QString()))
        return;
    AbreDialogo(pedido::InformeVolk);
    dmMain->GravaDtUltimoInforme();
    DefineCorNoticias(QColor(218, 228, 246));
}

// --- The reachability probe ---

void TfrmMainVolk::TmrNoticiasVOLKTimer()
{
    // With web access off the timer keeps running, so that switching it on
    // takes effect at the next tick.
    if (!dmMain || !dmMain->AcessoWebHabilitado())
        return;
    TmrNoticiasVOLK->stop();
    IniciaSondagem();
}

void TfrmMainVolk::IniciaSondagem()
{
    // Probes never overlap: the running one enables the timer when it ends.
    if (TThrd::EmExecucao())
        return;
    platform::FtpProbe sessao;
    if (!SessaoFtpCentral(sessao)) {
        SondagemConcluida(QStringLiteral("F"));
        return;
    }
    auto *sonda = new TThrd(sessao);
    connect(sonda, &TThrd::Resultado, this, [this](const QString &conexao) { SondagemConcluida(conexao); },
            Qt::QueuedConnection);
    sonda->start();
}

void TfrmMainVolk::SondagemConcluida(const QString &conexao)
{
    if (dmMain)
        dmMain->ConexaoInternet(conexao);
    TmrNoticiasVOLK->start();
}

// --- The radio/chemotherapy warning ---

bool TfrmMainVolk::VerificaCamposQuimio()
{
    if (!dmConsultas)
        return false;
    QStringList lista;
    try {
        lista = dmConsultas->ListaEstabCamposQuimioInvalidos();
    } catch (...) {
        return false;
    }
    if (lista.isEmpty())
        return false;
    TfrmCriticaCamposlprax013 aviso(this);
    for (const QString &unidade : std::as_const(lista)) {
        QString volk;
        dmConsultas->BuscaVolk(unidade, volk);
        aviso.Memo1->appendPlainText(QStringLiteral("VOLK: ") + volk);
        aviso.Memo1->appendPlainText(QString());
    }
    aviso.exec();
    return true;
}
