/*
 * Downloads reference archives by FTP and loads them one after another, reporting in a dialog's
 * memo and two gauges. TfrmDlgAtualizaWeb holds the shared walk: Executa takes the ticked bases
 * and calls BaixaBase for each, which downloads the archive and passes it to a TCargaReferencia.
 * That object must be used in order, Descompacta, Valida, Importa, as the later steps read the
 * folder the first one creates. The work runs on the interface thread, so the memo is refreshed by
 * processing events between steps.
 */
#include "uAtualizaWeb.h"

#include "uAtualizaArquivoReferencia.h"
#include "uBasesWeb.h"
#include "uDlgAtuArquivoUnico.h"
#include "uDlgAtuBasesWeb.h"
#include "uDlgSelBasesAtuWeb.h"
#include "uDmCadastros.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uDmMov.h"
#include "uFabricaJanelas.h"
#include "uFuncoes.h"
#include "uMainVolk.h"
#include "uRotinasProcesso.h"

#include "platform/Folders.h"
#include "platform/FtpProbe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The file each single-file base is checked and dated by.
struct TArquivoVerificacao {
    int codigo;
    const char *arquivo;
};

// Codes 5002000 to 5002300 are not listed, since Valida checks those as sets of files. A
// single-file base added to the catalogue needs an entry here, or its file name comes out empty.
constexpr TArquivoVerificacao kArquivosVerificacao[] = {
    {5002400, "CEP.TXT"},         {5002500, "VOLKVAL.TXT"},     {5002600, "MUNICIPIO.TXT"},
    {5002700, "LPRAXTER.TXT"},    {5002800, "ESTNATJURBRASIL.TXT"}, {5002900, "ENSVOLK.TXT"},
    {5003000, "FILVOLK.TXT"},     {5003100, "COOPERCBO.TXT"},   {5003200, "VOLK_NOTIF.TXT"},
    {5003300, "GERENTEADMINCONTRATOS.TXT"},
};

QString ArquivoVerificacao(int codigo)
{
    for (const TArquivoVerificacao &a : kArquivosVerificacao) {
        if (a.codigo == codigo)
            return QString::fromLatin1(a.arquivo);
    }
    return {};
}

// A large archive over a slow line takes long; a transfer that stops
// altogether still ends, and the run with it.
constexpr int kTempoTransferenciaMs = 60 * 60 * 1000;

// The anonymous session on the central FTP server of the settings, through
// the station's proxy when it uses one; the folder is the one the address
// names ("volk").
bool SessaoBaseWeb(const QString &caminho, platform::FtpProbe &sessao, QString &erro)
{
    sessao.user = QStringLiteral("anonymous");
    sessao.password.clear();
    // The folder is what stands before the last slash: "volk/ABC.ZIP" gives "volk". An address
    // with no slash, or with its only slash at the start, falls back to the same folder.
    const qsizetype barra = caminho.lastIndexOf(QLatin1Char('/'));
    sessao.directory = barra > 0 ? caminho.left(barra).trimmed() : QStringLiteral("volk");
    sessao.connectTimeoutMs = 15000;
    sessao.totalTimeoutMs = kTempoTransferenciaMs;
    // Port 21, the usual FTP port, serves when the setting names none. On failure erro already
    // holds the reason, and BaixaBase shows it.
    if (!platform::parseHostPort(centralFtpServer(), 21, &sessao.host, &sessao.port, &erro))
        return false;
    // UsaProxy is asked only if dmMain exists, so the block below can use dmMain without testing
    // it again.
    sessao.useProxy = dmMain && dmMain->UsaProxy(QString());
    if (sessao.useProxy) {
        sessao.proxy.host = dmMain->RetornaProxyEndereco().trimmed();
        sessao.proxy.port = dmMain->RetornaProxyPorta().trimmed().toInt();
        sessao.proxy.user = dmMain->RetornaProxyUsuario();
        sessao.proxy.password = dmMain->RetornaProxySenha();
    }
    return true;
}

int Percentual(int feitos, int total)
{
    // A total of 0 gives 0 instead of a division by zero. In the default rounding mode halves go
    // to the even number: 1 of 8 is 12.5 and gives 12, 2 of 3 gives 67.
    return total > 0 ? int(std::nearbyint(double(feitos) * 100.0 / double(total))) : 0;
}

} // namespace

QString NomeArquivoBaseWeb(const QString &caminho)
{
    // With no slash lastIndexOf returns -1, so the cut starts at 0 and the whole text is the name.
    return caminho.mid(caminho.lastIndexOf(QLatin1Char('/')) + 1).trimmed();
}

// --- One base's archive ---

TCargaReferencia::TCargaReferencia() = default;
// Defined here, where QTemporaryDir is a complete type, because destroying m_pasta deletes one.
TCargaReferencia::~TCargaReferencia() = default;

bool TCargaReferencia::Descompacta(const QString &arquivo)
{
    // A folder of its own: no file of an earlier archive is ever read in
    // place of one this archive lacks.
    const QString base = dmMain ? dmMain->RetornaPastaTemporaria() : PastaTemporaria();
    QDir().mkpath(base);
    // Assigning a new folder deletes the one of an earlier call with its files, so a load object
    // holds one archive at a time.
    m_pasta = std::make_unique<QTemporaryDir>(QDir(base).filePath(QStringLiteral("referencia-XXXXXX")));
    if (!m_pasta->isValid() || arquivo.isEmpty() || !QFile::exists(arquivo) || !dmMain)
        return false;
    return dmMain->ProcessaZip(0, arquivo, m_pasta->path(), QString(), {});
}

// Returns false with an empty aviso when Descompacta has not made a folder. The date the checks
// produce is dropped, as this path asks for no confirmation.
bool TCargaReferencia::Valida(int codigo, QString &aviso) const
{
    aviso.clear();
    if (!m_pasta || !m_pasta->isValid())
        return false;
    QString dataHora;
    if (codigo >= 5002000 && codigo <= 5002300)
        return ValidaArquivosLista(codigo, m_pasta->path(), dataHora, aviso);
    return ValidaArquivoUnico(codigo, m_pasta->path(), ArquivoVerificacao(codigo), dataHora, aviso);
}

bool TCargaReferencia::Importa(int codigo, QLabel *label, QProgressBar *gauge, QProgressBar *gaugeGeral,
                               QString &erro) const
{
    erro.clear();
    // Finds the import that RegistraRotinasReferencia stored under this code; a code with no
    // routine fails here, before the working folder is touched.
    const TRotinaProcesso rotina = RotinaProcesso(codigo);
    if (!rotina || !dmMov || !m_pasta || !m_pasta->isValid())
        return false;
    TExecucaoProcesso execucao;
    execucao.Codigo = codigo;
    execucao.lblInfo1 = label;
    execucao.Gauge1 = gauge;
    execucao.Gauge2 = gaugeGeral;
    execucao.Parametros = QStringList{QString(), QString(), QString(), QString()};
    // The routine reads this archive's folder and nothing else.
    const QString anterior = dmMov->PastaTrabalho();
    dmMov->DefinePastaTrabalho(m_pasta->path() + QLatin1Char('/'));
    bool ok = false;
    // No exception may leave this block: the working folder is restored after it, and the caller
    // expects false so that it can go on to the next base.
    try {
        ok = rotina(execucao);
    } catch (...) {
        ok = false;
    }
    dmMov->DefinePastaTrabalho(anterior);
    return ok;
}

// --- The dialogs' walk ---

TfrmDlgAtualizaWeb::TfrmDlgAtualizaWeb(QWidget *parent) : TfrmDlgPadrao(parent)
{
    auto *layout = new QVBoxLayout(paCliente);
    layout->setContentsMargins(8, 8, 8, 4);
    layout->setSpacing(6);
    suiMemo1 = new QPlainTextEdit(paCliente);
    suiMemo1->setObjectName(QStringLiteral("suiMemo1"));
    suiMemo1->setReadOnly(true);
    suiMemo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The notice is laid out in columns of blanks.
    suiMemo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    suiMemo1->setMinimumSize(720, 220);
    layout->addWidget(suiMemo1, 1);
    suiCheckListBox1 = new QListWidget(paCliente);
    suiCheckListBox1->setObjectName(QStringLiteral("suiCheckListBox1"));
    suiCheckListBox1->setMinimumHeight(150);
    layout->addWidget(suiCheckListBox1);
    Label1 = new QLabel(paCliente);
    Label1->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(Label1);
    Gauge1 = new QProgressBar(paCliente);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setValue(0);
    layout->addWidget(Gauge1);
    Gauge2 = new QProgressBar(paCliente);
    Gauge2->setObjectName(QStringLiteral("Gauge2"));
    Gauge2->setValue(0);
    layout->addWidget(Gauge2);
    paOkCancel->setVisible(true);
    suiBtnGravar->setText(QStringLiteral("Baixar"));
    // The button and the Escape key both end in suiBtnCancelarClick, so one method decides what
    // cancelling means.
    connect(suiBtnCancelar, &QPushButton::clicked, this, [this] { suiBtnCancelarClick(); });
}

TfrmDlgAtualizaWeb::~TfrmDlgAtualizaWeb() = default;

QStringList TfrmDlgAtualizaWeb::AvisoDemora()
{
    return {
        QStringLiteral("      Este procedimento poderá ser demorado, dependendo do perfil do computador."),
        QStringLiteral("      Mesmo que o visualizador de processos do sistema operacional esteja sinalizando"),
        QStringLiteral("      como \"NÃO RESPONDENDO\", pedimos que aguarde, pois o processo irá até o final."),
        QStringLiteral("      A INTERRUPÇÃO deste processo poderá levar à PERDA TOTAL do banco de dados."),
    };
}

bool TfrmDlgAtualizaWeb::FormKeyDown(QKeyEvent *tecla)
{
    if (tecla->key() == Qt::Key_Escape) {
        suiBtnCancelarClick();
        return true;
    }
    return TfrmDlgPadrao::FormKeyDown(tecla);
}

// semPreenchimento counts lines from 1, so a list holding 1 leaves linhas[0] unpadded. The others
// are filled with blanks up to 85 characters; a longer line is not cut.
void TfrmDlgAtualizaWeb::EscreveAviso(const QStringList &linhas, const QList<int> &semPreenchimento)
{
    QStringList texto;
    for (qsizetype i = 0; i < linhas.size(); ++i)
        texto << (semPreenchimento.contains(int(i + 1)) ? linhas[i] : linhas[i].leftJustified(85, QLatin1Char(' ')));
    suiMemo1->setPlainText(texto.join(QLatin1Char('\n')));
}

void TfrmDlgAtualizaWeb::AdicionaBase(int indice, bool marcada)
{
    auto *item = new QListWidgetItem(BasesWeb.value(indice).Nome, suiCheckListBox1);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
    // The row remembers its position in BasesWeb, so the list may show a part of the catalogue in
    // any order and Executa still finds the right base.
    item->setData(Qt::UserRole, indice);
}

int TfrmDlgAtualizaWeb::Marcadas() const
{
    int n = 0;
    for (int i = 0; i < suiCheckListBox1->count(); ++i)
        n += suiCheckListBox1->item(i)->checkState() == Qt::Checked ? 1 : 0;
    return n;
}

void TfrmDlgAtualizaWeb::Adiciona(const QString &linha)
{
    suiMemo1->appendPlainText(linha);
    // Without this the new line would not be painted until the whole run ends.
    QCoreApplication::processEvents();
}

void TfrmDlgAtualizaWeb::TrocaUltima(const QString &linha)
{
    // Selects the last line from its start to its end, and insertText replaces the selection. It
    // must follow the status line it updates, since any line added in between would be overwritten
    // instead.
    QTextCursor cursor(suiMemo1->document()->lastBlock());
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(linha);
    QCoreApplication::processEvents();
}

// Before each chosen base continua receives the result so far and may stop the walk by returning
// false. A base that fails does not stop it by itself; it just makes the final result false.
bool TfrmDlgAtualizaWeb::Executa(const std::function<bool(bool resultado)> &continua)
{
    Gauge1->setValue(0);
    Gauge2->setValue(0);
    bool resultado = true;
    int feitos = 0;
    // The ticks are read once, so changing them while events are processed during the run has no
    // effect on which bases are loaded.
    QList<bool> escolhidas(BasesWeb.size(), false);
    for (int i = 0; i < suiCheckListBox1->count(); ++i) {
        const QListWidgetItem *item = suiCheckListBox1->item(i);
        const int indice = item->data(Qt::UserRole).toInt();
        if (item->checkState() == Qt::Checked && indice >= 0 && indice < escolhidas.size())
            escolhidas[indice] = true;
    }
    const int total = Marcadas();
    // The catalogue's order, whatever the order of the list.
    const QList<TBaseWeb> bases = BasesWeb;
    // Walks a copy of the catalogue, whose positions cannot shift under the loop while events are
    // processed.
    for (qsizetype i = 0; i < bases.size(); ++i) {
        if (!escolhidas.value(i))
            continue;
        if (!continua(resultado))
            break;
        if (!BaixaBase(bases[i], total, feitos))
            resultado = false;
    }
    QCoreApplication::processEvents();
    // feitos counts the bases that reached their import. Of 3 chosen, one that fails to download
    // leaves the gauge at 67.
    if (total > 1)
        Gauge2->setValue(Percentual(feitos, total));
    return resultado;
}

// Takes one base through download, unpacking, checks and import, returning false at the first step
// that fails, with the reason in the memo when one is known.
bool TfrmDlgAtualizaWeb::BaixaBase(const TBaseWeb &base, int total, int &feitos)
{
    const QString nome = NomeArquivoBaseWeb(base.Caminho);
    const QString destino = platform::programDir() + nome;
    // An archive of an earlier run must go first, or the existence test after the download could
    // accept it as the new one.
    QFile::remove(destino);
    Adiciona(QStringLiteral(" "));
    Adiciona(QLatin1Char(' ') + base.Nome);
    Adiciona(QLatin1Char(' ') + base.Caminho);
    Adiciona(QStringLiteral("     Baixando..."));

    // Every failure of the connection, the login or the transfer ends here,
    // shown in the memo; the archive is written aside and takes its name
    // only when whole, so nothing of a broken transfer is ever unpacked.
    platform::FtpProbe sessao;
    QString erro;
    // erro carries the reason of either step: a session that could not be set up skips the
    // download and keeps its own text.
    if (SessaoBaseWeb(base.Caminho, sessao, erro))
        erro = platform::downloadFtp(sessao, nome, destino);
    if (!erro.isEmpty() || !QFile::exists(destino)) {
        Adiciona(QStringLiteral("     Erro ao baixar."));
        if (!erro.isEmpty())
            Adiciona(QStringLiteral("     ") + erro);
        return false;
    }
    TrocaUltima(QStringLiteral("     Baixado."));
    Adiciona(QStringLiteral("     Descompactando..."));
    // Local to this call, so the unpacked files are removed on each return below.
    TCargaReferencia carga;
    if (!carga.Descompacta(destino)) {
        Adiciona(QStringLiteral("     Erro ao descompactar. Arquivo ") + nome + QStringLiteral(" inválido."));
        return false;
    }
    TrocaUltima(QStringLiteral("     Descompactado."));
    // Text that is no number gives 0.
    const int codigo = base.CodigoFuncao.trimmed().toInt();
    QString aviso;
    if (!carga.Valida(codigo, aviso)) {
        // The warnings were written for a message box, with "\r" between lines; here each part
        // becomes an indented memo line of its own.
        for (const QString &linha : aviso.split(QLatin1Char('\r')))
            Adiciona(QStringLiteral("     ") + linha.trimmed());
        return false;
    }
    Adiciona(QStringLiteral("     Atualizando tabela.    AGUARDE!... "));
    if (total > 1) {
        // Shows the bases before this one, then counts it, even if its import fails. With 4 bases
        // that all get this far the gauge reads 0, 25, 50 and 75 during the imports, and Executa
        // sets 100 at the end.
        Gauge2->setValue(Percentual(feitos, total));
        ++feitos;
    }
    // A single base follows its own steps on the overall gauge; several
    // bases count on it one by one.
    const bool ok = carga.Importa(codigo, Label1, Gauge1, total == 1 ? Gauge2 : nullptr, erro);
    if (!ok) {
        TrocaUltima(QStringLiteral("     Erro ao atualizar tabela."));
        if (!erro.isEmpty())
            Adiciona(QStringLiteral("     ") + erro);
        return false;
    }
    TrocaUltima(QStringLiteral("     Tabela atualizada."));
    // Reached only after a successful import, so failed bases do not raise the count.
    if (dmCadastros)
        dmCadastros->IncrementaAtualizacoesWeb();
    return true;
}

// Makes the two dialogs available by class name and the single-file update by code. The windows
// are created later, when their factory is called with an owner.
void RegistraAtualizacaoWeb()
{
    RegistraJanela(0, QStringLiteral("TfrmDlgAtuBasesWeb"), [](QWidget *dono) { return new TfrmDlgAtuBasesWeb(dono); });
    RegistraJanela(0, QStringLiteral("TfrmDlgSelBasesAtuWeb"),
                   [](QWidget *dono) { return new TfrmDlgSelBasesAtuWeb(dono); });
    RegistraRotina(5001300, QStringLiteral("AtualizaArquivoUnico"), [](int, const QStringList &) {
        AtualizaArquivoUnico(frmMainVolk);
        return true;
    });
}
