/*
 * Lets the user view and change this station's settings file: the server name, the six working
 * folders and the web access with its proxy. The constructor builds the widgets and then
 * FormCreate fills them from m_ini, completing blank folders with the ones dmMain uses. A failed
 * read sets m_erroLeitura, and exec then returns mrCancel without showing the dialog. Saving
 * creates the folders, puts the edits back into the same m_ini, writes it, hands the proxy to
 * dmMain and ends the program. Two replaceable functions, kept in function statics, can stand in
 * for the folder chooser and for the ending of the program.
 */
#include "uDlgCfgEstacao.h"

#include "uBasesWeb.h"
#include "uCriptografia.h"
#include "uDmMain.h"
#include "uMainVolk.h"

#include "Folders.h"
#include "FtpProbe.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

using namespace zarvoini;

// The folders in the order of the file: section, caption and the error text
// of a folder that cannot be created.
const struct {
    const char *secao;
    const char *rotulo;
    const char *erro;
    // Object name given to the edit. The row index ties everything together: it also picks the
    // edit, its button, the named edtDir pointers and the entry of emUso in FormCreate, so a row
    // can be moved only if those move with it.
    const char *nome;
} kPastasEstacao[TfrmDlgCfgEstacao::kPastas] = {
    {PastaBD, "Banco de dados", "Erro ao criar pasta para o banco de dados", "edtDirBd"},
    {PastaBackup, "Backup geral", "Erro ao criar pasta para o backup", "edtDirBackup"},
    {PastaBackupCompetencia, "Backup por competência", "Erro ao criar pasta para competências",
     "edtDirBackupCompetencia"},
    {PastaExportacao, "Arquivos de exportação", "Erro ao criar pasta para arquivos de exportação",
     "edtDirExportacao"},
    {PastaRelatorios, "Relatórios", "Erro ao criar pasta para relatórios", "edtDirRelatorios"},
    {PastaTransferencia, "Transferência de dados", "Erro ao criar pasta para transferência de dados",
     "edtDirTransferencia"},
};

// Holds the replacement for ending the program. The static is built on the first call and returned
// by reference, so the setter assigns through it; while it is empty, EncerraPrograma takes its
// normal route.
TfrmDlgCfgEstacao::TEncerraPrograma &EncerraTeste()
{
    static TfrmDlgCfgEstacao::TEncerraPrograma encerra;
    return encerra;
}

// Same arrangement for the folder chooser: while this is empty, spdBtnDirBdClick opens the Qt
// dialog.
TfrmDlgCfgEstacao::TEscolhePasta &EscolhePastaTeste()
{
    static TfrmDlgCfgEstacao::TEscolhePasta escolhe;
    return escolhe;
}

// The file's spelling of a yes or no, without the tilde. FormCreate compares with exactly "SIM",
// so any other text, or none, reads as off.
QString SimNao(bool sim)
{
    return sim ? QStringLiteral("SIM") : QStringLiteral("NAO");
}

// See the password edit of the login: the '*' of the edit's own sheet is
// read again once the edit is polished under the skin.
void MostraAsteriscos(QLineEdit *edit)
{
    // Polishing has to come first, since it is what applies the skin; the style change is then
    // delivered on top of it. sendEvent returns only after delivery, so the event can live on the
    // stack.
    edit->ensurePolished();
    QEvent mudanca(QEvent::StyleChange);
    QCoreApplication::sendEvent(edit, &mudanca);
}

} // namespace

// Stays in force for every later instance of the dialog; passing an empty function brings back the
// normal ending.
void TfrmDlgCfgEstacao::DefineEncerraPrograma(TEncerraPrograma encerra)
{
    EncerraTeste() = std::move(encerra);
}

void TfrmDlgCfgEstacao::DefineEscolhePasta(TEscolhePasta escolhe)
{
    EscolhePastaTeste() = std::move(escolhe);
}

TfrmDlgCfgEstacao::TfrmDlgCfgEstacao(QWidget *parent) : TfrmDlgPadrao(parent)
{
    setObjectName(QStringLiteral("frmDlgCfgEstacao"));
    setWindowTitle(QStringLiteral("Configuração da Estação de Trabalho"));

    auto *layout = new QVBoxLayout(paCliente);
    layout->setContentsMargins(10, 10, 10, 6);

    paPerfil = new QGroupBox(QStringLiteral("Perfil da Estação"), paCliente);
    paPerfil->setObjectName(QStringLiteral("paPerfil"));
    {
        auto *grade = new QGridLayout(paPerfil);
        edtServidor = new QLineEdit(paPerfil);
        edtServidor->setObjectName(QStringLiteral("edtServidor"));
        rgAcessoDados = new QGroupBox(QStringLiteral("Acesso aos dados"), paPerfil);
        rgAcessoDados->setObjectName(QStringLiteral("rgAcessoDados"));
        rbLocal = new QRadioButton(QStringLiteral("Local"), rgAcessoDados);
        rbLocal->setObjectName(QStringLiteral("rbLocal"));
        rbRemoto = new QRadioButton(QStringLiteral("Remoto"), rgAcessoDados);
        rbRemoto->setObjectName(QStringLiteral("rbRemoto"));
        auto *h = new QHBoxLayout(rgAcessoDados);
        h->addWidget(rbLocal);
        h->addWidget(rbRemoto);
        // It only shows what the server name says.
        rgAcessoDados->setEnabled(false);
        grade->addWidget(new QLabel(QStringLiteral("Nome do Servidor na rede"), paPerfil), 0, 0);
        grade->addWidget(edtServidor, 1, 0);
        grade->addWidget(rgAcessoDados, 0, 1, 2, 1);
    }

    paPastas = new QGroupBox(QStringLiteral("Pastas utilizadas pelo sistema"), paCliente);
    paPastas->setObjectName(QStringLiteral("paPastas"));
    {
        auto *grade = new QGridLayout(paPastas);
        for (int i = 0; i < kPastas; ++i) {
            edtPastas[i] = new QLineEdit(paPastas);
            edtPastas[i]->setObjectName(QLatin1String(kPastasEstacao[i].nome));
            edtPastas[i]->setMinimumWidth(360);
            spdBtnPastas[i] = new QPushButton(QStringLiteral("..."), paPastas);
            // The first button is spdBtnDirBd and the others are numbered by row, from spdBtnDir1
            // to spdBtnDir5.
            spdBtnPastas[i]->setObjectName(i == 0 ? QStringLiteral("spdBtnDirBd")
                                                  : QStringLiteral("spdBtnDir%1").arg(i));
            // A small button beside its edit, narrower than the skin's buttons.
            spdBtnPastas[i]->setStyleSheet(QStringLiteral("min-width: 24px; padding: 2px 4px;"));
            spdBtnPastas[i]->setMaximumWidth(32);
            // The row is captured by value, so the one handler knows which edit to fill; a
            // reference to the loop variable would dangle by the time of the click.
            connect(spdBtnPastas[i], &QPushButton::clicked, this, [this, i] { spdBtnDirBdClick(i); });
            grade->addWidget(new QLabel(QString::fromUtf8(kPastasEstacao[i].rotulo), paPastas), i, 0);
            grade->addWidget(edtPastas[i], i, 1);
            grade->addWidget(spdBtnPastas[i], i, 2);
        }
        // Second names for the same six widgets, not new ones: a change through either name shows
        // in both.
        edtDirBd = edtPastas[0];
        edtDirBackup = edtPastas[1];
        edtDirBackupCompetencia = edtPastas[2];
        edtDirExportacao = edtPastas[3];
        edtDirRelatorios = edtPastas[4];
        edtDirTransferencia = edtPastas[5];
    }

    paWeb = new QGroupBox(QStringLiteral("Acesso à Web"), paCliente);
    paWeb->setObjectName(QStringLiteral("paWeb"));
    {
        auto *v = new QVBoxLayout(paWeb);
        chkbAcessaWeb = new QCheckBox(QStringLiteral("Habilitar o acesso ao Servidor VOLK no Telmaro"), paWeb);
        chkbAcessaWeb->setObjectName(QStringLiteral("chkbAcessaWeb"));
        chkbProxy = new QCheckBox(QStringLiteral("Proxy"), paWeb);
        chkbProxy->setObjectName(QStringLiteral("chkbProxy"));
        auto *grade = new QGridLayout();
        const auto edit = [&](const char *nome) {
            auto *e = new QLineEdit(paWeb);
            e->setObjectName(QLatin1String(nome));
            // The proxy edits start disabled; chkbProxyClick enables them according to the check
            // box.
            e->setEnabled(false);
            return e;
        };
        edtProxyEndereco = edit("edtProxyEndereco");
        edtProxyPorta = edit("edtProxyPorta");
        edtProxyUsuario = edit("edtProxyUsuario");
        edtProxySenha = edit("edtProxySenha");
        edtProxySenha->setEchoMode(QLineEdit::Password);
        // 42 is the character code of '*'. MostraAsteriscos makes the edit take it up again when
        // the dialog is shown.
        edtProxySenha->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
        grade->addWidget(new QLabel(QStringLiteral("Endereço: "), paWeb), 0, 0);
        grade->addWidget(edtProxyEndereco, 0, 1);
        grade->addWidget(new QLabel(QStringLiteral("Porta: "), paWeb), 0, 2);
        grade->addWidget(edtProxyPorta, 0, 3);
        grade->addWidget(new QLabel(QStringLiteral("Usuário: "), paWeb), 1, 0);
        grade->addWidget(edtProxyUsuario, 1, 1);
        grade->addWidget(new QLabel(QStringLiteral("Senha: "), paWeb), 1, 2);
        grade->addWidget(edtProxySenha, 1, 3);
        suiBtnTestaAcesso = new QPushButton(QStringLiteral("Testar acesso"), paWeb);
        suiBtnTestaAcesso->setObjectName(QStringLiteral("suiBtnTestaAcesso"));
        suiBtnTestaAcesso->setEnabled(false);
        auto *linha = new QHBoxLayout();
        linha->addWidget(chkbProxy);
        linha->addStretch(1);
        linha->addWidget(suiBtnTestaAcesso);
        v->addWidget(chkbAcessaWeb);
        v->addLayout(linha);
        v->addLayout(grade);
        // clicked comes from the user's action and not from setChecked, so filling the boxes in
        // FormCreate runs neither handler and FormCreate has to bring the dependent widgets into
        // line itself.
        connect(chkbProxy, &QCheckBox::clicked, this, &TfrmDlgCfgEstacao::chkbProxyClick);
        connect(chkbAcessaWeb, &QCheckBox::clicked, this, &TfrmDlgCfgEstacao::chkbAcessaWebClick);
        connect(suiBtnTestaAcesso, &QPushButton::clicked, this, &TfrmDlgCfgEstacao::suiBtnTestaAcessoClick);
    }

    layout->addWidget(paPerfil);
    layout->addWidget(paPastas);
    layout->addWidget(paWeb);

    paOkCancel->setVisible(true);
    connect(suiBtnGravar, &QPushButton::clicked, this, &TfrmDlgCfgEstacao::suiBtnGravarClick);
    connect(suiBtnCancelar, &QPushButton::clicked, this, [this] { done(mrCancel); });

    // Has to stay last, as it writes into widgets created above.
    FormCreate();
}

TfrmDlgCfgEstacao::~TfrmDlgCfgEstacao() = default;

// Refreshes the password character at every show and then passes the event on, so the base class
// still does its own handling.
bool TfrmDlgCfgEstacao::event(QEvent *e)
{
    if (e->type() == QEvent::Show)
        MostraAsteriscos(edtProxySenha);
    return TfrmDlgPadrao::event(e);
}

void TfrmDlgCfgEstacao::FormCreate()
{
    // A file that is not there reads as an empty one (saving makes it); one
    // that is there but cannot be read closes the dialog.
    const QString arquivo = ArquivoZarvoIni();
    // The existence test comes first and short-circuits: for a missing file Carrega is not called
    // and the flag stays false.
    m_erroLeitura = QFile::exists(arquivo) && !m_ini.Carrega(arquivo);
    if (m_erroLeitura)
        return;
    const auto valor = [&](const char *secao, const char *chave) {
        return m_ini.Valor(QLatin1String(secao), QLatin1String(chave));
    };
    // Without this section the server edit stays empty and neither radio button is chosen.
    if (m_ini.TemValores(QLatin1String(Servidor))) {
        edtServidor->setText(valor(Servidor, Maquina));
        (edtServidor->text() == QLatin1String("localhost") ? rbLocal : rbRemoto)->setChecked(true);
    }
    for (int i = 0; i < kPastas; ++i) {
        if (m_ini.TemValores(QLatin1String(kPastasEstacao[i].secao)))
            edtPastas[i]->setText(valor(kPastasEstacao[i].secao, Pasta));
    }
    // A folder the file does not name (a new installation names none) is
    // shown as the one the program uses, so that the user sees where the
    // files go and saving keeps them there.
    if (dmMain) {
        // Listed in the order of kPastasEstacao: entry 2, for example, is the backup by competence
        // and goes to edtPastas[2]. Only blank edits are filled, so a folder named in the file
        // wins.
        const QString emUso[kPastas] = {dmMain->RetornaPastaBD(),          dmMain->RetornaPastaBackup(),
                                        dmMain->RetornaPastaBackupCompetencia(), dmMain->RetornaPastaExportacao(),
                                        dmMain->RetornaPastaRelatorios(),  dmMain->RetornaPastaTransferencia()};
        for (int i = 0; i < kPastas; ++i)
            if (edtPastas[i]->text().trimmed().isEmpty() && !emUso[i].isEmpty())
                edtPastas[i]->setText(QDir::toNativeSeparators(emUso[i]));
    }
    if (m_ini.TemValores(QLatin1String(Web))) {
        edtProxyEndereco->setText(valor(Web, ProxyEndereco));
        edtProxyPorta->setText(valor(Web, ProxyPorta));
        edtProxyUsuario->setText(valor(Web, ProxyUsuario));
        const QString senha = valor(Web, ProxySenha);
        // Saving stores an empty password as empty text, so there is nothing to decrypt in that
        // case.
        if (!senha.isEmpty()) {
            bool ok = false;
            const QString clara = DescriptografaTexto(senha, &ok);
            // A stored password that cannot be decrypted counts as a failed read. The early return
            // leaves the check boxes unset, which does no harm because exec then refuses to open
            // the dialog.
            if (!ok) {
                m_erroLeitura = true;
                return;
            }
            edtProxySenha->setText(clara);
        }
        chkbProxy->setChecked(valor(Web, Proxy) == QLatin1String("SIM"));
        chkbAcessaWeb->setChecked(valor(Web, Acesso) == QLatin1String("SIM"));
    }
    // Called directly because setChecked above did not trigger it.
    chkbProxyClick();
    // Sets just the button; calling chkbAcessaWebClick here would also fill a blank proxy address
    // from the environment.
    suiBtnTestaAcesso->setEnabled(chkbAcessaWeb->isChecked());
}

int TfrmDlgCfgEstacao::exec()
{
    if (m_erroLeitura) {
        // Sets the stored result too, so that result() agrees with the value returned.
        setResult(mrCancel);
        return mrCancel;
    }
    return TfrmDlgPadrao::exec();
}

bool TfrmDlgCfgEstacao::ValidaDados()
{
    return true;
}

void TfrmDlgCfgEstacao::spdBtnDirBdClick(int pasta)
{
    // The index selects an element of edtPastas, so anything outside 0 to kPastas - 1 is ignored.
    if (pasta < 0 || pasta >= kPastas)
        return;
    // The choice opens at the program folder, where the installation keeps
    // its folders.
    const QString inicio = platform::programDir();
    QString escolhida;
    if (EscolhePastaTeste())
        escolhida = EscolhePastaTeste()(inicio);
    else
        escolhida = QFileDialog::getExistingDirectory(this, QStringLiteral("Selecione a pasta"), inicio,
                                                      QFileDialog::ShowDirsOnly);
    // A cancelled choice comes back empty and leaves the edit as it was.
    if (!escolhida.isEmpty())
        edtPastas[pasta]->setText(QDir::toNativeSeparators(escolhida));
}

// Switches only whether the edits can be used. Their texts stay when the proxy is turned off, and
// saving still writes them.
void TfrmDlgCfgEstacao::chkbProxyClick()
{
    const bool usa = chkbProxy->isChecked();
    for (QLineEdit *e : {edtProxyEndereco, edtProxyPorta, edtProxyUsuario, edtProxySenha})
        e->setEnabled(usa);
}

// Takes the first of the four environment variables that is not blank, the FTP ones before the
// general ones. The result is "host:port", a bare host, or the variable's own text when it has no
// "://"; it is empty when nothing usable is set.
QString TfrmDlgCfgEstacao::ProxyDoSistema()
{
    QString texto;
    for (const char *nome : {"ftp_proxy", "FTP_PROXY", "all_proxy", "ALL_PROXY"}) {
        texto = qEnvironmentVariable(nome).trimmed();
        if (!texto.isEmpty())
            break;
    }
    // Also the way out when no variable was set, returning the empty text.
    if (!texto.contains(QLatin1String("://")))
        return texto;
    // An address: its host and port only (never its user and password).
    const QUrl url(texto);
    if (!url.isValid() || url.host().isEmpty())
        return {};
    return url.port() < 0 ? url.host() : url.host() + QLatin1Char(':') + QString::number(url.port());
}

// Splits a proxy text into address and port, preferring the "ftp=" entry of a list by protocol.
// "http=a:80;ftp=b:2121;https=c:443" is cut to "b:2121;https=c:443", then to "b:2121", giving "b"
// and "2121". Without "ftp=" the whole text is split.
void TfrmDlgCfgEstacao::InterpretaProxy(const QString &texto, QString &endereco, QString &porta)
{
    QString t = texto;
    const qsizetype ftp = t.indexOf(QLatin1String("ftp="));
    if (ftp >= 0) {
        t = t.mid(ftp + 4);
        const qsizetype fim = t.indexOf(QLatin1Char(';'));
        if (fim >= 0)
            t = t.left(fim);
    }
    const qsizetype doisPontos = t.indexOf(QLatin1Char(':'));
    // With no colon both outputs keep what the caller put in them.
    if (doisPontos < 0)
        return;
    endereco = t.left(doisPontos);
    porta = t.mid(doisPontos + 1);
}

void TfrmDlgCfgEstacao::chkbAcessaWebClick()
{
    // Runs on ticking and on unticking alike. The system proxy is looked up only while the address
    // is blank, so an address already typed or loaded is not overwritten.
    if (edtProxyEndereco->text().trimmed().isEmpty()) {
        const QString texto = ProxyDoSistema();
        if (!texto.isEmpty()) {
            // Start from the current texts, because InterpretaProxy may leave both untouched and
            // they are written back below.
            QString endereco = edtProxyEndereco->text(), porta = edtProxyPorta->text();
            InterpretaProxy(texto, endereco, porta);
            edtProxyEndereco->setText(endereco);
            edtProxyPorta->setText(porta);
        }
    }
    suiBtnTestaAcesso->setEnabled(chkbAcessaWeb->isChecked());
}

// Tries the connection with what the edits hold at this moment, so a proxy can be tested before it
// is saved. An empty erro from the probe means success.
void TfrmDlgCfgEstacao::suiBtnTestaAcessoClick()
{
    platform::FtpProbe teste;
    teste.user = QStringLiteral("anonymous");
    teste.password.clear();
    teste.directory = QStringLiteral("volk");
    teste.connectTimeoutMs = 5000;
    QString erro;
    // Fills the host and port of the probe; on failure the reason is shown and no connection is
    // tried. 21 is the standard FTP port.
    if (!platform::parseHostPort(centralFtpServer(), 21, &teste.host, &teste.port, &erro)) {
        MensagemPadrao(MsgErro, QStringLiteral("Erro ao acessar o Servidor FTP Telmaro: ") + erro);
        return;
    }
    const bool comProxy = chkbProxy->isChecked();
    if (comProxy) {
        // The port must be a whole number before anything connects.
        bool ok = false;
        const QString portaTexto = edtProxyPorta->text().trimmed();
        const int porta = portaTexto.toInt(&ok);
        // toInt refuses empty text and "80a"; the range then refuses numbers that convert but are
        // no port, such as 0 or 70000.
        if (!ok || porta < 1 || porta > 65535) {
            MensagemPadrao(MsgErro, QStringLiteral("'%1' não é um número de porta válido.").arg(edtProxyPorta->text()));
            return;
        }
        teste.useProxy = true;
        teste.proxy.host = edtProxyEndereco->text().trimmed();
        teste.proxy.port = porta;
        teste.proxy.user = edtProxyUsuario->text();
        teste.proxy.password = edtProxySenha->text();
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    erro = platform::probeFtp(teste);
    // Each override cursor needs its own restore. It is done before the messages so that they do
    // not appear under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (erro.isEmpty())
        MensagemPadrao(MsgInformacao, QStringLiteral("Servidor FTP Telmaro acessado."));
    else if (comProxy)
        MensagemPadrao(MsgErro, QStringLiteral("Erro ao acessar o Servidor FTP Telmaro via o Proxy ")
                                    + edtProxyEndereco->text() + QStringLiteral(".\rErro: ") + erro);
    else
        MensagemPadrao(MsgErro, QStringLiteral("Erro ao acessar o Servidor FTP Telmaro: ") + erro);
}

// Works in stages: all the folders first, then the file, then the running program's proxy. A
// failure leaves its text in erro and holds back the stages after it.
void TfrmDlgCfgEstacao::suiBtnGravarClick()
{
    ValidaDados();
    QString erro;
    // A folder left empty names none: it is not created and nothing is
    // written (taken as it is it would become the root of the file system).
    for (int i = 0; i < kPastas; ++i) {
        // The loop goes on after a failure, so the remaining folders are still created and the
        // last failure gives the message: if rows 1 and 4 fail, the text of row 4 is shown. mkpath
        // also creates missing parent folders.
        const QString pasta = edtPastas[i]->text();
        if (pasta.trimmed().isEmpty() || (!QDir(pasta).exists() && !QDir().mkpath(pasta)))
            erro = QString::fromUtf8(kPastasEstacao[i].erro);
    }
    // One failed folder is enough to keep every setting out of the file.
    if (erro.isEmpty()) {
        m_ini.DefineValor(QLatin1String(Servidor), QLatin1String(Maquina), edtServidor->text());
        for (int i = 0; i < kPastas; ++i)
            m_ini.DefineValor(QLatin1String(kPastasEstacao[i].secao), QLatin1String(Pasta), edtPastas[i]->text());
        const QString web = QLatin1String(Web);
        // Trimmed once and used twice: encrypted for the file and in clear for DefineProxy below.
        const QString senha = edtProxySenha->text().trimmed();
        m_ini.DefineValor(web, QLatin1String(Acesso), SimNao(chkbAcessaWeb->isChecked()));
        m_ini.DefineValor(web, QLatin1String(Proxy), SimNao(chkbProxy->isChecked()));
        m_ini.DefineValor(web, QLatin1String(ProxyEndereco), edtProxyEndereco->text());
        m_ini.DefineValor(web, QLatin1String(ProxyPorta), edtProxyPorta->text());
        m_ini.DefineValor(web, QLatin1String(ProxyUsuario), edtProxyUsuario->text());
        m_ini.DefineValor(web, QLatin1String(ProxySenha), senha.isEmpty() ? QString() : CriptografaTexto(senha));
        // dmMain receives the new proxy only once the file has been written, so the running
        // program does not use settings that failed to be stored.
        if (!m_ini.Grava(ArquivoZarvoIni()))
            erro = QStringLiteral("Erro ao atualizar arquivo de configurações");
        else if (dmMain)
            dmMain->DefineProxy(SimNao(chkbProxy->isChecked()), edtProxyEndereco->text(), edtProxyPorta->text(),
                                edtProxyUsuario->text(), senha);
    }
    if (!erro.isEmpty())
        MensagemPadrao(MsgErro, erro);
    else
        MensagemPadrao(MsgInformacao,
                       QStringLiteral("Operação bem sucedida. Reinicie o sistema para que as alterações tenham efeito."));
    // The settings are read only at the start.
    done(mrOk);
    // Comes after done, so the dialog is already closed with its result when the program starts to
    // end.
    EncerraPrograma();
}

// Tries three routes in order and takes just one: the replacement function if set, then the main
// window's own ending, and, when there is no main window, leaving the event loop with code 0.
void TfrmDlgCfgEstacao::EncerraPrograma()
{
    if (EncerraTeste()) {
        EncerraTeste()();
        return;
    }
    if (frmMainVolk) {
        frmMainVolk->EncerraPrograma();
        return;
    }
    QCoreApplication::exit(0);
}
