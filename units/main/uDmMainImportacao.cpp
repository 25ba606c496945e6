// TdmMain: the movement import's exclusive hold on the base. While a run
// (an import, or the put-back of one) is live, it holds a lock the kernel
// releases with it and keeps both databases shut down to its own
// attachments; a mark beside its backup says a run changed the base and
// names the backup that undoes it. A start that finds the mark of a run no
// longer alive undoes it before anyone works on the base.
#include "uDmMain.h"

#include "uDlgPadrao.h"
#include "uDmMainBase.h"
#include "uFuncoes.h"
#include "uLogErro.h"
#include "uZarvoIni.h"

#include "Files.h"
#include "Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString kVolk = QStringLiteral("VOLK.GDB");
const QString kVolkH = QStringLiteral("VOLKH.GDB");
const QString kImportacaoEmCurso = QStringLiteral("ImportacaoEmCurso.txt");
// Held by the program that runs an import or its put-back, in the database
// folder, for the run's length: a start on this station tells a run still
// going (the lock is held by a live program) from one killed (nobody holds
// it, whatever the file holds).
const QString kTravaImportacao = QStringLiteral("ImportacaoEmCurso.lock");
// The mark's last line once the backup of the run is whole.
const QString kCopiaFeita = QStringLiteral("copia feita");

// How the database of an open connection is shut down: 0 when online.
int ModoDesligamento(db::Database &bd)
{
    db::Transaction tr(&bd);
    tr.start();
    db::Query q(&bd, &tr);
    q.setSql(QStringLiteral("select mon$shutdown_mode from mon$database"));
    q.open();
    const int modo = q.asInt(0);
    q.close();
    tr.commit();
    return modo;
}

db::Services ServicosLocais()
{
    db::Services s;
    s.setServer(QString());
    s.setUser(QString::fromLatin1(kContaBanco));
    s.setPassword(SenhaContaBanco());
    return s;
}
} // namespace

QString TdmMain::MensagemImportacaoEmAndamento()
{
    return QStringLiteral("Uma importação de arquivos de movimento está em andamento na estação servidora ou não "
                          "terminou. A base de dados não pode ser usada até o fim da importação.\rAguarde o seu "
                          "término e abra o ZARVO novamente; se ela foi interrompida, abra primeiro o ZARVO na "
                          "estação servidora.");
}

QString TdmMain::MensagemRestauracaoPendente(const QString &erro, const QString &backup) const
{
    return QStringLiteral("A última importação de arquivos de movimento não terminou e a base de dados não pôde ser "
                          "restaurada: ")
           + erro + QStringLiteral("\rCópia de segurança: ") + backup
           + QStringLiteral("\rO ZARVO não pode ser usado até que ela seja restaurada. Feche o ZARVO em todas as "
                            "estações, verifique o espaço livre na pasta ")
           + m_pastaBD
           + QStringLiteral(" e abra o ZARVO novamente nesta estação servidora: a restauração é refeita. Se ela "
                            "falhar de novo, restaure essa cópia de segurança pelo menu de cópias de segurança.");
}

bool TdmMain::OutrasEstacoesConectadas(bool &ha)
{
    ha = true;
    try {
        for (const db::Database *bd : {&ibDbMain, &ibDbHistorico}) {
            if (bd->connected() && ConexoesDeOutrosProcessos(bd->databaseName()) > 0)
                return true;
        }
    } catch (const db::Error &e) {
        GravaLogErro(QStringLiteral("udmMain - OutrasEstacoesConectadas - 001 - ") + e.message());
        return false;
    }
    ha = false;
    return true;
}

bool TdmMain::ExecucaoVivaEm(const QString &pasta)
{
    return !pasta.isEmpty() && platform::RunLock::heldElsewhere(PastaComSeparador(pasta) + kTravaImportacao);
}

bool TdmMain::ImportacaoEmAndamento()
{
    if (m_basesFechadas)
        return true;
    return ExecucaoAlheia();
}

bool TdmMain::ExecucaoAlheia()
{
    // This program's own hold is not another run.
    if (m_travaImportacao && m_travaImportacao->locked())
        return false;
    return ExecucaoVivaEm(m_pastaBD);
}

bool TdmMain::FechaBasesImportacao()
{
    m_causaFechamento = TCausaFechamento::Nenhuma;
    if (m_basesFechadas)
        return true;
    auto trava = std::make_unique<platform::RunLock>(m_pastaBD + kTravaImportacao);
    if (!trava->tryLock()) {
        GravaLogErro(QStringLiteral("udmMain - FechaBasesImportacao - 001 - outra importação em andamento: ")
                     + trava->fileName());
        m_causaFechamento = TCausaFechamento::OutraExecucao;
        return false;
    }
    // The shutdown takes only a base nobody is attached to, this program
    // included: it fails at once, changing nothing, while another station
    // is there, so that no station is cut off in the middle of its work.
    // This program's own connection makes it, and so stays the one
    // attachment the shut base allows: nobody gets in from the shutdown on.
    DesconectaBd();
    const QString arquivos[] = {m_pastaBD + kVolk, m_pastaBD + kVolkH};
    db::Database *const bases[] = {&ibDbMain, &ibDbHistorico};
    QStringList fechadas;
    try {
        for (int i = 0; i < 2; ++i) {
            bases[i]->setShutdownSingle(true);
            bases[i]->open();
            fechadas << arquivos[i];
        }
    } catch (const db::Error &e) {
        GravaLogErro(QStringLiteral("udmMain - FechaBasesImportacao - 002 - ") + e.message());
        for (db::Database *bd : bases)
            bd->setShutdownSingle(false);
        // A database can be brought online only with nobody attached.
        DesconectaBd();
        db::Services servicos = ServicosLocais();
        for (const QString &b : std::as_const(fechadas)) {
            try {
                servicos.bringOnline(b);
            } catch (const db::Error &f) {
                GravaLogErro(QStringLiteral("udmMain - FechaBasesImportacao - 003 - ") + f.message());
            }
        }
        // Given up before this program reconnects: its own start check
        // would take the lock for someone else's run.
        trava.reset();
        ConectaBd();
        m_causaFechamento = TCausaFechamento::Desligamento;
        return false;
    }
    m_basesFechadas = true;
    m_travaImportacao = std::move(trava);
    NotificaEtapa("import-shut");
    // The rest of the program's connections; the two held ones stay as
    // they are.
    if (!ConectaBd()) {
        AbreBasesImportacao();
        m_causaFechamento = TCausaFechamento::Desligamento;
        return false;
    }
    return true;
}

bool TdmMain::AbreBasesImportacao()
{
    // A database can be brought online only with nobody attached.
    DesconectaBd();
    db::Services servicos = ServicosLocais();
    bool ok = true;
    for (const QString &b : {m_pastaBD + kVolk, m_pastaBD + kVolkH}) {
        if (!QFileInfo::exists(b))
            continue;
        try {
            // A file a restore put in its place may be online already.
            db::Database bd;
            AbreBase(bd, b);
            const int modo = ModoDesligamento(bd);
            bd.close();
            if (modo != 0)
                servicos.bringOnline(b);
        } catch (const db::Error &e) {
            GravaLogErro(QStringLiteral("udmMain - AbreBasesImportacao - 001 - ") + b + QStringLiteral(" - ")
                         + e.message());
            ok = false;
        }
    }
    m_basesFechadas = false;
    m_fechadasNoInicio = false;
    m_travaImportacao.reset();
    return ConectaBd() && ok;
}

bool TdmMain::DesligaRestauradas(const QStringList &arquivos)
{
    // Only while this program holds the base: the restored files take the
    // place of shut ones and stay shut until the run lets the base go.
    if (!m_basesFechadas)
        return true;
    db::Services servicos = ServicosLocais();
    try {
        for (const QString &b : arquivos)
            servicos.shutdownSingle(b);
    } catch (const db::Error &e) {
        GravaLogErro(QStringLiteral("udmMain - DesligaRestauradas - 001 - ") + e.message());
        return false;
    }
    return true;
}

bool TdmMain::VerificaBasesFechadas()
{
    if (m_basesFechadas)
        return true;
    int modo = 0;
    try {
        modo = ModoDesligamento(ibDbMain) | ModoDesligamento(ibDbHistorico);
    } catch (const db::Error &e) {
        GravaLogErro(QStringLiteral("udmMain - VerificaBasesFechadas - 001 - ") + e.message());
        return false;
    }
    if (modo == 0)
        return true;
    // Only the server station's own program undoes a run nobody is running
    // any more; everyone else keeps off the base until it is given back.
    if (m_ehServidor && m_criacao == TCriacao::Programa && !ImportacaoEmAndamento()) {
        m_fechadasNoInicio = true;
        return true;
    }
    return false;
}

QString TdmMain::ArquivoImportacaoEmCurso()
{
    // Beside the run's backup (RetornaPastaBackup), without making the
    // folder: the start only looks.
    return (QDir(m_pastaBackup).exists() ? m_pastaBackup : m_pastaBD) + kImportacaoEmCurso;
}

bool TdmMain::MarcaImportacaoEmCurso(const QString &backup, const QString &pastaTrabalho, bool copiaFeita)
{
    QSaveFile f(ArquivoImportacaoEmCurso());
    QByteArray texto = backup.toUtf8() + '\n' + pastaTrabalho.toUtf8() + '\n';
    if (copiaFeita)
        texto += kCopiaFeita.toUtf8() + '\n';
    const bool ok = f.open(QIODevice::WriteOnly) && f.setPermissions(QFile::ReadOwner | QFile::WriteOwner)
                    && f.write(texto) == texto.size() && f.commit();
    if (!ok)
        GravaLogErro(QStringLiteral("udmMain - MarcaImportacaoEmCurso - 001 - ") + f.errorString());
    return ok;
}

void TdmMain::DesmarcaImportacaoEmCurso() { QFile::remove(ArquivoImportacaoEmCurso()); }

bool TdmMain::DesfazImportacaoInterrompida()
{
    // A run still alive is no run to undo; ConectaBd has refused the start
    // already, this only makes sure.
    if (ExecucaoAlheia())
        return false;
    // What dead runs left in their own temporary folders and beside their
    // backups goes: only the mark, the backup and the set-aside pair are
    // what a recovery needs.
    platform::removeDeadTempDirs();
    RemoveCopiasParciais(m_pastaBackup);
    const QString marca = ArquivoImportacaoEmCurso();
    QFile f(marca);
    if (!f.exists()) {
        // Killed before its mark or after it went: the base holds nothing
        // of a run half done, only its shutdown.
        if (m_fechadasNoInicio) {
            GravaLogErro(QStringLiteral("udmMain - DesfazImportacaoInterrompida - 003 - base desligada por uma "
                                        "importação encerrada: religada"));
            if (!AbreBasesImportacao()) {
                TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgAviso, MensagemRestauracaoPendente(
                                                  QStringLiteral("a base não pôde ser religada"), QString()));
                return false;
            }
        }
        return true;
    }
    // The put-back is a run of its own: no other start on this station
    // restores or works beside it.
    auto trava = std::make_unique<platform::RunLock>(m_pastaBD + kTravaImportacao);
    if (!trava->tryLock()) {
        TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgAviso, MensagemImportacaoEmAndamento());
        return false;
    }
    m_travaImportacao = std::move(trava);
    QStringList linhas;
    if (f.open(QIODevice::ReadOnly))
        linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    f.close();
    const QString backup = linhas.value(0).trimmed();
    const QString pastaTrabalho = linhas.value(1).trimmed();
    // A mark of one line comes from a run that wrote it after its backup.
    const bool copiaFeita = linhas.size() <= 2 || linhas.contains(kCopiaFeita);
    // The run's unpacked packets hold names and CPFs of the archive.
    auto limpaTrabalho = [&] {
        if (!pastaTrabalho.isEmpty() && QDir(pastaTrabalho).exists())
            ExcluiArquivosTrabalho(pastaTrabalho);
    };
    GravaLogErro(QStringLiteral("udmMain - DesfazImportacaoInterrompida - 001 - importação interrompida, cópia: ")
                 + backup);
    if (!copiaFeita) {
        // Killed while it made its backup: nothing of the base was changed,
        // and the partial copy of it has no use.
        if (!backup.isEmpty())
            QFile::remove(backup);
        limpaTrabalho();
        QFile::remove(marca);
        if (!AbreBasesImportacao()) {
            TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgAviso,
                                          MensagemRestauracaoPendente(QStringLiteral("a base não pôde ser religada"),
                                                                      backup));
            return false;
        }
        return true;
    }
    const QString aviso = QStringLiteral("A última importação de arquivos de movimento não terminou.");
    if (backup.isEmpty() || !QFileInfo::exists(backup)) {
        // Nothing can put the base back: the user is told, and the base is
        // given back as it is.
        TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgAviso,
                                      aviso + QStringLiteral("\rA cópia de segurança feita antes dela não foi "
                                                             "encontrada: ")
                                          + backup + QStringLiteral("\rA base de dados pode estar incompleta."));
        limpaTrabalho();
        QFile::remove(marca);
        if (m_fechadasNoInicio || m_basesFechadas)
            AbreBasesImportacao();
        m_travaImportacao.reset();
        return true;
    }
    // The restored files stay shut, as the base they replace, until the
    // mark is gone.
    m_basesFechadas = true;
    QString erro;
    bool ok = false;
    try {
        ok = RestauraBackup(backup, erro, nullptr, nullptr, false);
    } catch (const std::exception &e) {
        erro = QString::fromLocal8Bit(e.what());
    }
    if (!ok) {
        GravaLogErro(QStringLiteral("udmMain - DesfazImportacaoInterrompida - 002 - ") + erro);
        // The mark stays, and the shutdown with it: the next start tries
        // again before anything else, and no station works meanwhile on a
        // base its restore would replace. Nor does this program.
        DesconectaBd();
        m_basesFechadas = false;
        m_fechadasNoInicio = false;
        m_travaImportacao.reset();
        TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgAviso, MensagemRestauracaoPendente(erro, backup));
        return false;
    }
    QFile::remove(marca);
    QFile::remove(backup);
    limpaTrabalho();
    // The others stations may come back.
    if (!AbreBasesImportacao()) {
        TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgAviso,
                                      MensagemRestauracaoPendente(QStringLiteral("a base não pôde ser religada"),
                                                                  backup));
        return false;
    }
    TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgAviso,
                                  aviso + QStringLiteral("\rA base de dados foi restaurada da cópia de segurança "
                                                         "feita antes dela."));
    return true;
}
