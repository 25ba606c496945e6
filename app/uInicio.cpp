#include "uInicio.h"

#include "uAtualizaBases.h"
#include "uDlgCadGestor.h"
#include "uDlgImporta.h"
#include "uDlgPadrao.h"
#include "uDlgSenha.h"
#include "uDmCadastros.h"
#include "uDmConsultas.h"
#include "uDmHistorico.h"
#include "uDmMain.h"
#include "uDmMov.h"
#include "uDmMovProcessos.h"
#include "uDmVeskaro.h"
#include "uFuncoes.h"
#include "uGeraTxtZoq.h"
#include "uMainVolk.h"
#include "uRegistroJanelas.h"
#include "uModBasico.h"
#include "uSchema.h"
#include "uSkin.h"

#include "EndSignals.h"
#include "FbSignals.h"

#include <QApplication>
#include <QDialog>
#include <QDate>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

#include <exception>
#include <memory>

namespace {

const char kFormatoExigido[] = "DD/MM/YYYY";

// The modules and windows of the start, owned as the application owns them
// and each kept in its global reference while it lives.
class TModulos {
public:
    ~TModulos() { LiberaTudo(); }

    // Step 10's clean-up: the windows closed, then the history, query,
    // write and main data modules freed in this order.
    void LiberaFalha()
    {
        if (frmModBasico)
            frmModBasico->close();
        if (frmMainVolk)
            frmMainVolk->close();
        m_historico.reset();
        LiberaConsultas();
        m_cadastros.reset();
        LiberaMain();
    }

    // What the application frees at the end of the process: the rest, the
    // last created first.
    void LiberaTudo()
    {
        m_importa.reset();
        m_veskaro.reset();
        m_modBasico.reset();
        m_historico.reset();
        m_mainVolk.reset();
        m_mov.reset();
        m_cadastros.reset();
        LiberaConsultas();
        LiberaMain();
    }

    bool CriaMain()
    {
        // The restore asks the upgrade's version index and runs the upgrade.
        RegistraAtualizacao();
        m_main = std::make_unique<TdmMain>();
        dmMain = m_main.get();
        return m_main->DataModuleCreate();
    }
    bool CriaConsultas()
    {
        m_consultas = std::make_unique<TdmConsultas>(*m_main);
        dmConsultas = m_consultas.get();
        return m_consultas->DataModuleCreate();
    }
    void CriaCadastros()
    {
        m_cadastros = std::make_unique<TDmCadastros>();
        dmCadastros = m_cadastros.get();
    }
    void CriaMov()
    {
        m_mov = std::make_unique<TdmMov>();
        dmMov = m_mov.get();
        // The upgrade corrects the link fields of team and residence
        // members through the movement module, which it cannot link.
        DefineCorrecaoVinculos([] {
            if (dmMov)
                dmMov->CorrigeVinculosEquipesResidencias(false);
        });
        // The query module is built without the movement module: it reaches
        // the in-use mark through the routine handed to it here.
        m_consultas->MarcaUsuarioEmUso = [](const QString &volk, bool libera, QString &usuarioEmUso) {
            return dmMov && dmMov->MarcaUsuarioEmUso(volk, libera, usuarioEmUso);
        };
        // The movement module's long processes, run by the process dialog.
        RegistraProcessosMovimento();
        // The extracts for the sibling systems.
        RegistraProcessosExtratos();
    }
    void CriaMainVolk()
    {
        RegistraJanelasPrograma();
        m_mainVolk = std::make_unique<TfrmMainVolk>();
        frmMainVolk = m_mainVolk.get();
    }
    void CriaHistorico()
    {
        m_historico = std::make_unique<TdmHistorico>(*m_main);
        dmHistorico = m_historico.get();
        // The competence closing, run by the process dialog.
        RegistraProcessosHistorico();
    }
    void CriaModBasico()
    {
        m_modBasico = std::make_unique<TfrmModBasico>();
        frmModBasico = m_modBasico.get();
    }
    bool CriaVeskaro(const QString &arquivoPrograma)
    {
        m_veskaro = std::make_unique<TDmVeskaro>(arquivoPrograma);
        DmVeskaro = m_veskaro.get();
        return m_veskaro->DataModuleCreate();
    }
    void CriaImporta()
    {
        m_importa = std::make_unique<TfrmDlgImporta>();
        frmDlgImporta = m_importa.get();
    }

private:
    void LiberaConsultas()
    {
        if (m_consultas)
            m_consultas->DataModuleDestroy();
        m_consultas.reset();
    }
    void LiberaMain()
    {
        if (m_main)
            m_main->DataModuleDestroy();
        m_main.reset();
    }

    std::unique_ptr<TdmMain> m_main;
    std::unique_ptr<TdmConsultas> m_consultas;
    std::unique_ptr<TDmCadastros> m_cadastros;
    std::unique_ptr<TdmMov> m_mov;
    std::unique_ptr<TfrmMainVolk> m_mainVolk;
    std::unique_ptr<TdmHistorico> m_historico;
    std::unique_ptr<TfrmModBasico> m_modBasico;
    std::unique_ptr<TDmVeskaro> m_veskaro;
    std::unique_ptr<TfrmDlgImporta> m_importa;
};

// An end of the start decided inside the sequence.
struct TFim {
    TFimInicio fim;
};

QString FormatoDataCurta(const TOpcoesInicio &opcoes)
{
    if (!opcoes.formatoDataCurta.isEmpty())
        return opcoes.formatoDataCurta;
    return QLocale::system().dateFormat(QLocale::ShortFormat);
}

// The version gate: the stored version against the program's, both without
// separators, compared as texts.
void PortaoVersao(bool &verificaRelogio)
{
    QString versaoBase;
    dmConsultas->BuscaVersaoBase(versaoBase);
    const QString base = RetiraSeparadores(versaoBase);
    const QString programa = RetiraSeparadores(QString::fromLatin1(schema::VersaoPrograma));
    const int comparacao = QString::compare(base, programa, Qt::CaseSensitive);
    verificaRelogio = comparacao == 0;
    if (comparacao > 0) {
        MensagemSimples(QStringLiteral("ATENÇÃO : O programa zarvo.exe está desatualizado. Base na versão ")
                        + versaoBase + QStringLiteral(" e programa zarvo.exe na versão ")
                        + QLatin1String(schema::VersaoPrograma));
        throw TFim{TFimInicio::ProgramaDesatualizado};
    }
    // An older base is brought up to date by the server station only; the
    // main window starts that when it opens.
    if (comparacao < 0 && !dmMain->EhServidor()) {
        MensagemSimples(QStringLiteral("ATENÇÃO : A atualização de versão só pode ser realizada no servidor"));
        throw TFim{TFimInicio::AtualizacaoSoNoServidor};
    }
}

// The clock checks: today may not come before the version date nor before
// the last update of the system. A date that cannot be read stops the
// checks silently; any other error is ignored.
void VerificaRelogio()
{
    TFimInicio fim = TFimInicio::Encerrado;
    try {
        QString dataVersao, dataUltimaAtualizacao;
        dmConsultas->BuscaDataVersao(dataVersao);
        dmConsultas->BuscaDataUltimaAtualizacao(dataUltimaAtualizacao);
        const QDate hoje = QDate::currentDate();
        const QDate versao = parseDate(dataVersao);
        if (versao.isValid()) {
            if (hoje < versao) {
                MensagemSimples(QStringLiteral("ATENÇÃO : A Data do seu computador está inferior a data "
                                               "corrente, por favor atualize com a data corrente ! "));
                fim = TFimInicio::DataAnteriorVersao;
            } else {
                const QDate ultima = parseDate(dataUltimaAtualizacao);
                if (ultima.isValid() && hoje < ultima) {
                    MensagemSimples(QStringLiteral("ATENÇÃO : A Data do seu computador está inferior a data "
                                                   "da última utilização do sistema, por favor atualize com "
                                                   "a data corrente ! "));
                    fim = TFimInicio::DataAnteriorUltimoUso;
                }
            }
        }
    } catch (...) {
        // The checks never stop the start by an error of their own.
    }
    if (fim != TFimInicio::Encerrado)
        throw TFim{fim};
}

bool GestorIncompleto()
{
    TGestor gestor;
    dmConsultas->RetornaGestor(gestor);
    return gestor.cod_mun.isEmpty() || gestor.nomegestor.isEmpty() || gestor.indgestor.isEmpty();
}

// Some stored user is an administrator.
bool ExisteAdministrador()
{
    QStringList nomes;
    dmMain->ListaUsuarios(nomes);
    for (const QString &nome : std::as_const(nomes)) {
        TUsuario usuario;
        usuario.Nome = nome;
        if (dmMain->LeUsuario(usuario) && usuario.Administrador == QLatin1String("S"))
            return true;
    }
    return false;
}

// The login dialog, shown modally; true when it closed with OK after an
// accepted user name and password.
bool Login()
{
    TfrmDlgSenha senha;
    senha.DefineModo(TfrmDlgSenha::ModoLogin);
    const int resultado = senha.exec();
    return resultado == mrOk && senha.LoginEfetuado();
}

// The manager set-up wizard in first-configuration mode; true when it
// closed with OK.
bool Configura()
{
    TfrmDlgCadGestor gestor;
    gestor.IniciaConfiguracao();
    return gestor.exec() == mrOk;
}

// Ends the message loop once the main window has closed. The close asks
// "Confirma saída ?" in a loop of its own, so the window is looked at when
// it is hidden, not when its close begins. The run ends with the main window
// whatever other window is open: exit, not quit, which would ask them.
class TFimDoLaco : public QObject {
protected:
    bool eventFilter(QObject *obj, QEvent *e) override
    {
        if (e->type() == QEvent::Hide && !e->spontaneous() && obj == frmMainVolk && !frmMainVolk->isVisible())
            QTimer::singleShot(0, this, [] { QCoreApplication::exit(0); });
        return QObject::eventFilter(obj, e);
    }
};

// SIGTERM and SIGINT end the program as "Confirma saída ?" answered yes
// does: the open dialogs close as cancelled, the windows go, the message
// loop ends, and the start frees the modules, which disconnects the
// databases. Installed before the first database is attached.
class TEncerramento : public QObject {
public:
    TEncerramento() : m_sinais([this](int sinal) { Recebe(sinal); })
    {
        // The database client would shut the connections down itself, under
        // the feet of this orderly end.
        db::keepConnectionsOnSignal();
        // A dialog opened on the way out closes too.
        m_fecha.setInterval(20);
        QObject::connect(&m_fecha, &QTimer::timeout, this, &TEncerramento::FechaJanelas);
    }

    // The signal received, 0 while none.
    int Sinal() const { return m_sinais.active() ? platform::EndSignals::received() : 0; }
    void DefineLacoRodando(bool rodando) { m_laco = rodando; }

private:
    void Recebe(int)
    {
        FechaJanelas();
        // exit, not quit: quit would ask the windows, and so the user.
        if (m_laco)
            QCoreApplication::exit(0);
        m_fecha.start();
    }
    static void FechaJanelas()
    {
        const QWidgetList janelas = QApplication::topLevelWidgets();
        for (QWidget *janela : janelas) {
            if (!janela->isVisible())
                continue;
            if (auto *dialogo = qobject_cast<QDialog *>(janela))
                dialogo->done(mrCancel);
            else
                janela->hide();
        }
    }

    platform::EndSignals m_sinais;
    QTimer m_fecha;
    bool m_laco = false;
};

// The end of a start that a signal interrupted.
TResultadoInicio FimPorSinal(int sinal)
{
    return {TFimInicio::Interrompido, 128 + sinal};
}

TResultadoInicio Fim(TFimInicio fim)
{
    return {fim, CodigoSaida(fim)};
}

} // namespace

namespace {

// Qt 6 names the kinds of the file dialogs' Tipo column ("Folder", "Drive")
// under the file icon provider; the Brazilian catalogue that Debian ships
// still keeps those texts under the file dialog, where Qt 5 named them.
// Without the second look the column reads English.
class TTraducoesQt : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char *contexto, const char *texto, const char *desambiguacao, int n) const override
    {
        QString traduzido = QTranslator::translate(contexto, texto, desambiguacao, n);
        if (traduzido.isEmpty() && contexto && qstrcmp(contexto, "QAbstractFileIconProvider") == 0)
            traduzido = QTranslator::translate("QFileDialog", texto, desambiguacao, n);
        return traduzido;
    }
};

} // namespace

bool CarregaTraducoesQt(QApplication &aplicacao)
{
    const QString nome = QStringLiteral("traducoesQt");
    if (aplicacao.findChild<QTranslator *>(nome, Qt::FindDirectChildrenOnly))
        return true;
    auto *traducao = new TTraducoesQt(&aplicacao);
    traducao->setObjectName(nome);
    if (!traducao->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traducao;
        return false;
    }
    return QCoreApplication::installTranslator(traducao);
}

TResultadoInicio IniciaSistema(QApplication &aplicacao, const TOpcoesInicio &opcoes)
{
    const QString arquivoPrograma =
        opcoes.arquivoPrograma.isEmpty() ? QCoreApplication::applicationFilePath() : opcoes.arquivoPrograma;

    // 1. The date format, before anything is created.
    if (FormatoDataCurta(opcoes).toUpper() != QLatin1String(kFormatoExigido)) {
        MensagemSimples(QStringLiteral("ATENÇÃO : Antes de acessar o sistema, clique em Iniciar -> "
                                       "Configurações -> Painel de Controle -> Opções regionais, e configure "
                                       "o formato de data para DD/MM/YYYY"));
        return Fim(TFimInicio::FormatoData);
    }

    // 2. The application.
    DefineTituloAplicacao(QString::fromLatin1(kTituloAplicacao));
    AplicaSkin(aplicacao);
    CarregaTraducoesQt(aplicacao);
    const bool fechaComUltimaJanela = aplicacao.quitOnLastWindowClosed();
    // The start's dialogs come and go before the main window shows, and
    // the loop ends with the main window, whatever other window is open.
    aplicacao.setQuitOnLastWindowClosed(false);
    struct Restaura {
        QApplication &a;
        bool valor;
        ~Restaura() { a.setQuitOnLastWindowClosed(valor); }
    } restaura{aplicacao, fechaComUltimaJanela};

    TEncerramento encerramento;
    // A signal's end wins over the place where the start stopped.
    auto termina = [&encerramento](TFimInicio fim) {
        return encerramento.Sinal() ? FimPorSinal(encerramento.Sinal()) : Fim(fim);
    };
    TModulos modulos;
    bool criado = false;
    bool inicia = true;
    try {
        // 3. The modules and windows, in the order in which each uses the
        // ones before it.
        if (!modulos.CriaMain())
            throw TFim{TFimInicio::ModuloPrincipal};
        if (!modulos.CriaConsultas())
            throw TFim{TFimInicio::ModuloConsultas};
        modulos.CriaCadastros();
        modulos.CriaMov();
        modulos.CriaMainVolk();
        modulos.CriaHistorico();
        modulos.CriaModBasico();
        if (!modulos.CriaVeskaro(arquivoPrograma))
            throw TFim{TFimInicio::EdicaoReduzida};
        modulos.CriaImporta();

        // 4. The establishment editor lives for the whole run.
        frmModBasico->DefineLiberaAoFechar(false);
        criado = true;

        // 5. and 6. The version gate and the clock checks.
        bool verificaRelogio = false;
        PortaoVersao(verificaRelogio);
        if (verificaRelogio)
            VerificaRelogio();
    } catch (const TFim &f) {
        if (criado)
            modulos.LiberaFalha();
        return termina(f.fim);
    } catch (const db::Error &e) {
        // 7. An error of the creation or of the gate ends the program.
        MensagemSimples(e.message());
        if (criado)
            modulos.LiberaFalha();
        return termina(TFimInicio::Erro);
    } catch (const std::exception &e) {
        MensagemSimples(QString::fromLocal8Bit(e.what()));
        if (criado)
            modulos.LiberaFalha();
        return termina(TFimInicio::Erro);
    }
    if (encerramento.Sinal()) {
        modulos.LiberaFalha();
        return termina(TFimInicio::Interrompido);
    }

    // 8. The first configuration of an installation without its manager.
    // Only while no administrator exists does it run without a login; once
    // one exists, an administrator must log in first.
    bool logado = false;
    TFimInicio fim = TFimInicio::Encerrado;
    try {
        if (GestorIncompleto()) {
            if (!ExisteAdministrador()) {
                // The rows the wizard writes carry this name as their user.
                dmMain->DefineUsuario(QStringLiteral("PRAX"));
                inicia = Configura();
            } else {
                logado = Login();
                if (!logado) {
                    inicia = false;
                    fim = TFimInicio::LoginNaoEfetuado;
                } else if (!dmMain->EhAdministrador()) {
                    MensagemSimples(QStringLiteral("ATENÇÃO : O gestor de informações ainda não foi "
                                                   "configurado. A configuração inicial só pode ser feita por "
                                                   "um usuário administrador."));
                    inicia = false;
                } else {
                    inicia = Configura();
                }
            }
            if (!inicia && fim == TFimInicio::Encerrado)
                fim = TFimInicio::ConfiguracaoNaoConcluida;
        }
    } catch (...) {
        // The start flag keeps its value.
    }

    // 9. The login.
    if (encerramento.Sinal())
        inicia = false;
    if (inicia && !logado) {
        try {
            inicia = Login();
        } catch (...) {
            inicia = false;
        }
        if (!inicia)
            fim = TFimInicio::LoginNaoEfetuado;
    }

    // 10. The clean-up of a start that does not go on.
    if (!inicia || encerramento.Sinal()) {
        modulos.LiberaFalha();
        return termina(fim);
    }

    // 11. The menu rights and the message loop, until the main window closes.
    frmMainVolk->AplicaPermissoes();
    TFimDoLaco fimDoLaco;
    frmMainVolk->installEventFilter(&fimDoLaco);
    frmMainVolk->show();
    encerramento.DefineLacoRodando(true);
    const int codigo = aplicacao.exec();
    encerramento.DefineLacoRodando(false);
    if (frmMainVolk)
        frmMainVolk->removeEventFilter(&fimDoLaco);
    if (encerramento.Sinal())
        return termina(TFimInicio::Interrompido);
    return {TFimInicio::Encerrado, codigo};
}
