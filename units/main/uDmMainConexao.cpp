// TdmMain: creation and destruction, the station settings of ZARVO.INI, the
// connection of the three databases with the database account, and this
// station's leftover rows.
#include "uDmMain.h"

#include "Files.h"

#include "uCriptografia.h"
#include "uDlgPadrao.h"
#include "uDmConsultas.h"
#include "uDmVeskaro.h"
#include "uFuncoes.h"
#include "uLogErro.h"
#include "uSchema.h"
#include "uZarvoIni.h"

#include "FbEngine.h"
#include "Folders.h"
#include "InstallSettings.h"
#include "MachineInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <utility>

namespace {

// Defaults of the installation settings of the database account.
const char kSecaoBanco[] = "BancoDados";
const char kSenhaContaPadrao[] = "tuvo";
const char kSenhaAdministradorPadrao[] = "quilbrand";

QString ValorInstalacao(const char *chave, const char *padrao)
{
    const QString v = platform::installSettings().file.value(QLatin1String(kSecaoBanco), QLatin1String(chave));
    return v.isEmpty() ? QString::fromLatin1(padrao) : v;
}

// The system names its program files with the Windows extension; a program
// file of this platform, which has none, is named as Windows would name it.
bool ProgramaChamado(const QString &nomeArquivo, const char *nomeWindows)
{
    const QString w = QLatin1String(nomeWindows);
    return nomeArquivo == w || nomeArquivo + QLatin1String(".EXE") == w;
}

// The database folder as the server's path in a connection name: forward
// slashes, and the drive letter with its colon left out where one leads.
QString PastaNoServidor(const QString &pastaBarras)
{
    static const QRegularExpression unidade(QStringLiteral("^[A-Za-z]:"));
    return unidade.match(pastaBarras).hasMatch() ? pastaBarras.mid(2) : pastaBarras;
}

// The engine refused the attachment because the database is shut down.
bool BaseDesligada(const db::Error &e)
{
    constexpr long kShutdown = 335544528; // isc_shutdown
    return e.gdsCodes().contains(kShutdown);
}

} // namespace

QString SenhaContaBanco()
{
    return ValorInstalacao("SenhaConta", kSenhaContaPadrao);
}

QString SenhaAdministradorBanco()
{
    return ValorInstalacao("SenhaAdministrador", kSenhaAdministradorPadrao);
}

// ---- creation and destruction ---------------------------------------------

bool TdmMain::DataModuleCreate()
{
    m_competenciaHistorico.clear();
    m_competenciaFechada.clear();
    m_modoHistorico = false;
    // The cipher takes its pass phrase from the installation settings itself.
    m_pastaTemporaria = PastaTemporaria();
    m_usuariosPlanos.clear();
    m_usuariosGravados.clear();
    m_acessos.clear();

    // The cipher's settings are checked before anything is enciphered or
    // deciphered with them.
    const QString instalacao = ProblemaInstalacao();
    if (!instalacao.isEmpty()) {
        TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgAviso, instalacao);
        return false;
    }

    // A restore or an empty base cut short may have left the databases set
    // aside: they are put back before the start looks for them, in the
    // program folder and in the database folder of the settings.
    {
        QStringList pastas{platform::programDir()};
        TZarvoIni ini;
        if (ini.Carrega(ArquivoZarvoIni())) {
            const QString valor = ini.Valor(QLatin1String(zarvoini::PastaBD), QLatin1String(zarvoini::Pasta));
            const QString pasta = valor.isEmpty() ? QString() : PastaComSeparador(valor);
            const bool servidor = ini.Valor(QLatin1String(zarvoini::Servidor), QLatin1String(zarvoini::Maquina))
                                  == QLatin1String("localhost");
            if (servidor && !pasta.isEmpty() && !pastas.contains(pasta))
                pastas << pasta;
        }
        // A live run (an import or its put-back by another program of this
        // station) is setting the base aside and back itself: nothing of
        // this start touches it.
        for (const QString &pasta : std::as_const(pastas)) {
            if (ExecucaoVivaEm(pasta)) {
                TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgAviso, MensagemImportacaoEmAndamento());
                return false;
            }
        }
        for (const QString &pasta : std::as_const(pastas))
            PutBackSetAsidePair(pasta);
    }

    bool conectado = false;
    try {
        conectado = ConectaBd();
    } catch (...) {
        conectado = false;
    }
    // An import that never finished left the base with part of an archive:
    // the backup taken before it is put back before anyone works on it.
    // When it cannot be undone, the program does not go on on a base that
    // the next start restores over: the user was told what to do.
    if (conectado && !DesfazImportacaoInterrompida()) {
        DesconectaBd();
        conectado = false;
    }
    if (conectado)
        CarregaListaUsuarios();
    return conectado;
}

void TdmMain::DataModuleDestroy()
{
    m_usuariosPlanos.clear();
    m_usuariosGravados.clear();
    m_acessos.clear();
    DesconectaBd();
}

// ---- the connection -------------------------------------------------------

void TdmMain::ibDbMainLogin(db::Database &bd)
{
    bd.setUser(QString::fromLatin1(kContaBanco).toLower());
    bd.setPassword(SenhaContaBanco());
}

bool TdmMain::ConectaBd()
{
    const QString pastaPrograma = platform::programDir();
    m_servidor.clear();
    m_ehServidor = false;
    m_pastaBD = pastaPrograma;
    m_pastaDocumentos = pastaPrograma + QStringLiteral("Documentos/");
    m_nomePrograma = QCoreApplication::instance()
                         ? QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUpper()
                         : QString();

    if (ProgramaChamado(m_nomePrograma, "ZARVOVESKARO.EXE")) {
        m_pastaBackup = pastaPrograma + QStringLiteral("Backup");
        m_pastaExportacao = pastaPrograma + QStringLiteral("Arquivos de Exportacao");
    } else {
        m_pastaBackup = pastaPrograma;
        m_pastaBackupCompetencia = pastaPrograma;
        m_pastaExportacao = pastaPrograma;
    }
    m_pastaRelatorios = pastaPrograma;
    m_pastaTransferencia = pastaPrograma;

    m_acessoWeb = false;
    m_conexaoInternet = false;
    m_proxy = false;
    m_proxyEndereco.clear();
    m_proxyPorta.clear();
    m_proxyUsuario.clear();
    m_proxySenha.clear();

    try {
        if (!TdmConsultas::VerificaArquivosNecessarios())
            return false;
    } catch (...) {
        GravaLogErro(QStringLiteral("uDmMain - ConectaBd - 001 - Erro na verificação de arquivos necessários "
                                    "para utilização do ZARVO"));
    }

    // The engine that serves the databases: the embedded engine of this
    // process, or a server's process or port standing for the server's
    // window. Only when neither is there is it noted; the connection is
    // still tried.
    if (ProgramaChamado(m_nomePrograma, "ZARVO.EXE") && !db::embeddedEngineAvailable()
        && !platform::databaseServerRunning())
        GravaLogErro(QStringLiteral("uDmMain - ConectaBd - 002 - Firebird não está ativo"));

    using namespace zarvoini;
    TZarvoIni ini;
    const bool aberto = ini.Carrega(ArquivoZarvoIni());
    if (aberto) {
        auto secao = [&](const char *s) { return ini.TemValores(QLatin1String(s)); };
        auto valor = [&](const char *s, const char *k) { return ini.Valor(QLatin1String(s), QLatin1String(k)); };
        if (secao(Servidor)) {
            m_servidor = valor(Servidor, Maquina);
            m_ehServidor = m_servidor == QLatin1String("localhost");
        }
        // An empty folder means the default, as a missing key does: taken
        // as written it would end as the root of the file system.
        auto pasta = [&](const char *s, QString &destino) {
            const QString v = valor(s, Pasta);
            if (!v.isEmpty())
                destino = v;
        };
        pasta(PastaBD, m_pastaBD);
        pasta(PastaBackup, m_pastaBackup);
        pasta(PastaBackupCompetencia, m_pastaBackupCompetencia);
        pasta(PastaExportacao, m_pastaExportacao);
        pasta(PastaRelatorios, m_pastaRelatorios);
        pasta(PastaTransferencia, m_pastaTransferencia);
        if (secao(Web)) {
            m_acessoWeb = valor(Web, Acesso) == QLatin1String("SIM");
            m_proxy = valor(Web, Proxy) == QLatin1String("SIM");
            if (m_proxy) {
                m_proxyEndereco = valor(Web, ProxyEndereco);
                m_proxyPorta = valor(Web, ProxyPorta);
                m_proxyUsuario = valor(Web, ProxyUsuario);
                const QString senha = valor(Web, ProxySenha);
                if (!senha.isEmpty())
                    m_proxySenha = DescriptografaTexto(senha);
            }
        }
    }
    // Without its settings the start cannot go on: the user is told which
    // file and what is wanting.
    if (!aberto || m_servidor.isEmpty()) {
        TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgAviso, aberto ? ini.MensagemSemServidor(ArquivoZarvoIni())
                                                                      : ini.MensagemIlegivel(ArquivoZarvoIni()));
        return false;
    }
    // The reduced edition gives the competence backups no default of their
    // own: they go to the program folder rather than to the root.
    if (m_pastaBackupCompetencia.isEmpty())
        m_pastaBackupCompetencia = pastaPrograma;

    m_pastaBD = PastaComSeparador(m_pastaBD);
    m_pastaBackup = PastaComSeparador(m_pastaBackup);
    m_pastaBackupCompetencia = PastaComSeparador(m_pastaBackupCompetencia);
    m_pastaExportacao = PastaComSeparador(m_pastaExportacao);
    m_pastaRelatorios = PastaComSeparador(m_pastaRelatorios);
    m_pastaBDBarras = m_pastaBD;
    m_pastaBDBarras.replace(QLatin1Char('\\'), QLatin1Char('/'));

    // While a run of another program holds the base (an import, or the
    // put-back of one), no start of this station attaches, whatever state
    // the files are in at that moment: the run may be exchanging them.
    if (m_ehServidor && !m_basesFechadas && ExecucaoAlheia()) {
        DesconectaBd();
        TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgAviso, MensagemImportacaoEmAndamento());
        return false;
    }

    const char *const arquivos[] = {"VOLK.GDB", "VOLKH.GDB", "CEP.GDB"};
    db::Database *const bases[] = {&ibDbMain, &ibDbHistorico, &ibDbCep};
    for (int i = 0; i < 3; ++i) {
        const QString arquivo = QLatin1String(arquivos[i]);
        bases[i]->setDatabaseName(m_ehServidor ? m_pastaBD + arquivo
                                               : m_servidor + QLatin1Char(':') + PastaNoServidor(m_pastaBDBarras)
                                                     + arquivo);
    }
    for (db::Database *bd : {&ibDbMain, &ibDbHistorico, &ibDbCep, &ibDbTmp})
        ibDbMainLogin(*bd);

    // Its result does not stop the connection: a missing account shows in
    // the connections' own messages.
    if (m_ehServidor)
        CriaUsuarioBanco();

    m_padraoMain = &ibtConsultas;
    m_padraoHistorico = &ibtHistoricoCons;
    bool falhou = false, desligada = false;
    for (db::Database *bd : {&ibDbMain, &ibDbHistorico, &ibDbCep}) {
        try {
            for (int tentativa = 0;; ++tentativa) {
                try {
                    bd->open();
                    break;
                } catch (const db::Error &e) {
                    // While this program holds the base for its import, a
                    // station that slipped into the one attachment the
                    // shutdown leaves sees it and goes at once.
                    if (!m_basesFechadas || !BaseDesligada(e) || tentativa >= 40)
                        throw;
                    QThread::msleep(125);
                }
            }
        } catch (const db::Error &e) {
            if (BaseDesligada(e)) {
                desligada = true;
            } else {
                TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgErro,
                                              QStringLiteral("Falha na conexão do arquivo ") + bd->databaseName()
                                                  + QStringLiteral(" - ") + e.message());
            }
            falhou = true;
        }
    }
    if (!falhou && !VerificaBasesFechadas())
        desligada = falhou = true;
    if (desligada) {
        // Held by an import: nothing of this program touches the base.
        DesconectaBd();
        if (!m_basesFechadas)
            TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgAviso, MensagemImportacaoEmAndamento());
    }
    if (falhou)
        return false;
    // The library's rows and the program's locks belong to the program's
    // own start: a library call leaves them as it found them.
    if (m_criacao == TCriacao::Biblioteca)
        return true;
    return LimpaRegistrosEstacao();
}

void TdmMain::DesconectaBd()
{
    // Closing rolls back whatever is still active on the connection.
    for (db::Database *bd : {&ibDbMain, &ibDbCep, &ibDbHistorico, &ibDbTmp})
        bd->close();
    // A new connection starts on its read transaction.
    m_padraoMain = &ibtConsultas;
    m_padraoHistorico = &ibtHistoricoCons;
}

bool TdmMain::CriaUsuarioBanco()
{
    // First through the local services; when they cannot be reached, through
    // the server by its name.
    ibssSenhas.setServer(QString());
    ibssSenhas.setUser(QString::fromLatin1(kAdministradorBanco));
    ibssSenhas.setPassword(SenhaAdministradorBanco());
    QStringList usuarios;
    try {
        try {
            usuarios = ibssSenhas.listUsers();
        } catch (const db::Error &) {
            ibssSenhas.setServer(m_servidor);
            usuarios = ibssSenhas.listUsers();
        }
    } catch (const db::Error &e) {
        // The security service is reached neither way: nothing can be asked
        // of it, and the start goes on to the connections.
        const QString mensagem = QStringLiteral("Erro ao criar usuário para acesso aos bancos de dados");
        GravaLogErro(QStringLiteral("uDmMain - CriaUsuarioBanco - 001 - ") + mensagem + QStringLiteral(" - ")
                     + e.message());
        TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgErro, mensagem);
        return false;
    }
    if (usuarios.contains(QString::fromLatin1(kContaBanco)))
        return true;
    try {
        ibssSenhas.addUser(QString::fromLatin1(kContaBanco), SenhaContaBanco());
    } catch (const db::Error &e) {
        TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgErro, e.message());
        return false;
    }
    return true;
}

bool TdmMain::LimpaRegistrosEstacao()
{
    // The reconnection of a backup made in history mode clears the
    // registry's rows too.
    const ModoCadastro cadastro(*this);
    QString usuario;
    // At the start nobody has logged in yet: only the transaction counts.
    if (!IniciaTransacao(usuario)) {
        GravaLogErro(QStringLiteral("uDmMain 010 ") + m_erroInicio);
        return false;
    }
    const QString estacao = ChaveEstacao(QStringLiteral("C"));
    try {
        qryUpdates.close();
        qryUpdates.setSql(QStringLiteral("delete from LogConsist where versao = :estacao"));
        qryUpdates.setText(QStringLiteral("estacao"), estacao);
        qryUpdates.exec();
        qryUpdates.close();

        // A reconnection during the run (backup, restore, upgrade) keeps the
        // lock of the exclusive function that is running on this station.
        QString sql = QStringLiteral("delete from SemaforoFuncoes where Usuario = :estacao");
        QStringList nomes;
        for (int i = 0; i < m_funcoesBloqueadas.size(); ++i)
            nomes << QStringLiteral(":f%1").arg(i);
        if (!nomes.isEmpty())
            sql += QStringLiteral(" and CdFuncao not in (") + nomes.join(QStringLiteral(", ")) + QLatin1Char(')');
        qryUpdates.setSql(sql);
        qryUpdates.setText(QStringLiteral("estacao"), estacao);
        int i = 0;
        for (int funcao : std::as_const(m_funcoesBloqueadas))
            qryUpdates.setInt(QStringLiteral("f%1").arg(i++), funcao);
        qryUpdates.exec();
        qryUpdates.close();
    } catch (const db::Error &e) {
        return DesfazGravacao(QStringLiteral("uDmMain 010 "), e);
    }
    return EncerraGravacao(true, QStringLiteral("uDmMain 010 "));
}

bool TdmMain::BaseVersaoAtual()
{
    ReiniciaConsulta(true);
    qryConsulta.close();
    qryConsulta.setSql(QStringLiteral("select versao from cprax000"));
    qryConsulta.open();
    const bool atual = !qryConsulta.eof()
                       && qryConsulta.asString(0) == QLatin1String(schema::VersaoPrograma);
    qryConsulta.close();
    ReiniciaConsulta(false);
    return atual;
}

// ---- station settings -----------------------------------------------------

bool TdmMain::EhServidor() const { return m_ehServidor; }
bool TdmMain::AcessoWebHabilitado() const { return m_acessoWeb; }

bool TdmMain::UsaProxy(const QString &define)
{
    if (define == QLatin1String("T"))
        m_proxy = true;
    else if (define == QLatin1String("F"))
        m_proxy = false;
    return m_proxy;
}

bool TdmMain::ConexaoInternet(const QString &define)
{
    // Set by the reachability worker while the interface reads it.
    if (define == QLatin1String("T"))
        m_conexaoInternet = true;
    else if (define == QLatin1String("F"))
        m_conexaoInternet = false;
    return m_conexaoInternet;
}

bool TdmMain::DefineProxy(const QString &proxy, const QString &endereco, const QString &porta,
                          const QString &usuario, const QString &senha)
{
    m_proxy = proxy == QLatin1String("SIM");
    m_proxyEndereco = m_proxy ? endereco : QString();
    m_proxyPorta = m_proxy ? porta : QString();
    m_proxyUsuario = m_proxy ? usuario : QString();
    m_proxySenha = m_proxy ? senha : QString();
    return true;
}

QString TdmMain::RetornaProxyEndereco() const { return m_proxyEndereco; }
QString TdmMain::RetornaProxyPorta() const { return m_proxyPorta; }
QString TdmMain::RetornaProxyUsuario() const { return m_proxyUsuario; }
QString TdmMain::RetornaProxySenha() const { return m_proxySenha; }
QString TdmMain::RetornaPastaBD() const { return m_pastaBD; }
QString TdmMain::RetornaPastaBackupCompetencia() const { return m_pastaBackupCompetencia; }
QString TdmMain::RetornaPastaRelatorios() const { return m_pastaRelatorios; }
QString TdmMain::RetornaPastaTransferencia() const { return m_pastaTransferencia; }
QString TdmMain::RetornaPastaDocumentos() const { return m_pastaDocumentos; }
QString TdmMain::RetornaPastaTemporaria() const { return m_pastaTemporaria; }

namespace {
// A folder of the user's, made when first wanted: an ordinary folder, even
// when made while the base's data is written (what it holds is private).
bool CriaPastaUsuario(const QString &pasta)
{
    if (QDir(pasta).exists())
        return true;
    if (!QDir().mkpath(pasta))
        return false;
    QFile::setPermissions(pasta, platform::ordinaryFolderPermissions());
    return true;
}
} // namespace

QString TdmMain::RetornaPastaBackup()
{
    if (!CriaPastaUsuario(m_pastaBackup))
        return m_pastaBD;
    return m_pastaBackup;
}

QString TdmMain::RetornaPastaExportacao()
{
    if (!CriaPastaUsuario(m_pastaExportacao))
        return m_pastaBD;
    return m_pastaExportacao;
}

void TdmMain::DefineEdicao(const QString &edicao) { m_edicao = edicao; }
QString TdmMain::RetornaEdicao() const { return m_edicao; }
void TdmMain::DefineEdicaoVeskaro(bool veskaro) { m_edicaoVeskaro = veskaro; }
bool TdmMain::EdicaoVeskaro() const { return m_edicaoVeskaro; }

void TdmMain::AtualizaGestorVeskaro()
{
    if (!m_edicaoVeskaro)
        return;
    QString usuario;
    if (!IniciaTransacao(usuario)) {
        GravaLogErro(QStringLiteral("uDmMain - AtualizaGestorVeskaro - 001 - ") + m_erroInicio);
        MensagemSimples(QStringLiteral("erro ao atualizar PRAXGEST"));
        return;
    }
    try {
        qryUpdates.close();
        qryUpdates.setSql(QStringLiteral("update PRAXGEST set cod_mun = :cod_mun, sigla_est = :sigla_est, "
                                         "indgestor = 'E'"));
        qryUpdates.setText(QStringLiteral("cod_mun"), DmVeskaro ? DmVeskaro->FCodMun : QString());
        qryUpdates.setText(QStringLiteral("sigla_est"), DmVeskaro ? DmVeskaro->FSiglaEst : QString());
        qryUpdates.exec();
        qryUpdates.close();
    } catch (const db::Error &e) {
        qryUpdates.close();
        GravaLogErro(QStringLiteral("uDmMain - AtualizaGestorVeskaro - 002 - ") + e.message());
        MensagemSimples(QStringLiteral("erro ao atualizar PRAXGEST"));
    }
    // Committed whether the update took or not, as the reduced edition has
    // always done; a failing commit is logged.
    try {
        FinalizaTransacao(true);
    } catch (const db::Error &e) {
        GravaLogErro(QStringLiteral("uDmMain - AtualizaGestorVeskaro - 003 - ") + e.message());
    }
}
