// The movement export: from a request to a checked archive in the export
// folder, and the stamps of what it carries.
#include "uDmMov.h"

#include "uBackupFile.h"
#include "uDmCadastros.h"
#include "uDmMovInterno.h"
#include "uPacoteXml.h"
#include "uSchema.h"

#include "platform/Cp1252.h"
#include "platform/Files.h"
#include "platform/StationKey.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QSet>

#include <zlib.h>

namespace {

// Pending events are run even without a label, so that the window keeps drawing during a long
// export. Code that follows a call must accept that other event handlers have run in between.
void Rotulo(QLabel *label, const QString &texto)
{
    if (label)
        label->setText(texto);
    QCoreApplication::processEvents();
}

// For these three destinations ExportaMovimento skips the stamps: the rows sent keep their status
// and still count as not exported.
bool DestinoGEM(const QString &codDestino)
{
    return codDestino == u"G" || codDestino == u"E" || codDestino == u"M";
}

const QString kArquivoDanificado = QStringLiteral(
    "O arquivo de exportação gerado está danificado, favor realizar nova exportação.\rSe o erro persistir, tente "
    "gerar em outra máquina. \r\rObs : Não realize transmissão desse arquivo para o Telmaro, pois não será "
    "possível o procesamento do mesmo.");

// The tables whose packets the archive carries after the four control
// packets, in the order they are stored.
const int kTabelasArquivo[] = {2,  4,  5,  6,  7,  8,  9,  12, 13, 14, 15, 18, 19, 20, 21, 23, 24, 27, 32, 34, 35, 37,
                               38, 39, 40, 41, 43, 44, 45, 46, 47, 51, 52, 53, 55, 56, 58, 59, 65, 66, 68, 69, 72, 73,
                               74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 91, 92, 95, 96, 97, 98};

// The levels matter only in comparison with one another, in ExportaParaBaixo. An unknown code
// gives 0, below every known manager.
int NivelGestor(const QString &codigo)
{
    if (codigo == u"1")
        return 35;
    if (codigo == u"2")
        return 30;
    if (codigo == u"4")
        return 25;
    if (codigo == u"9")
        return 20;
    if (codigo == u"3" || codigo == u"7" || codigo == u"8" || codigo == u"0")
        return 15;
    if (codigo == u"5")
        return 10;
    return 0;
}

// As a destination, "6" stands above every manager and "5" stands at the bottom, although a
// manager "5" has level 10. The letters G, E and M fall through to NivelGestor and give 0, so an
// export to them counts as downward from any known manager.
int NivelDestino(const QString &codigo)
{
    if (codigo == u"6")
        return 40;
    if (codigo == u"5")
        return 0;
    return NivelGestor(codigo);
}

// An empty path would become "/", the root folder. ExportaMovimento therefore tests its folders
// for emptiness before it uses a path built here.
QString Pasta(const QString &pasta)
{
    return pasta.endsWith(u'/') ? pasta : pasta + u'/';
}

// The files an export writes in its work folder, in the order the archive
// stores them: the four control packets, the tables' packets and the text
// named after the archive.
QStringList ArquivosTrabalhoExportacao(const QString &nomeArquivo)
{
    // Packing and cleaning both work from this list. A packet whose name is missing here would be
    // neither stored in the archive nor removed from the work folder.
    QStringList nomes;
    for (const char *n : {"cprax000", "tprax002", "trprax02", "lprax000"})
        nomes << QLatin1String(n) + QStringLiteral(".xml");
    // The number is padded to three digits: table 4 gives lprax004.xml and table 12 gives
    // lprax012.xml.
    for (int t : kTabelasArquivo)
        nomes << QStringLiteral("lprax%1.xml").arg(t, 3, 10, QLatin1Char('0'));
    nomes << nomeArquivo + QStringLiteral(".txt");
    return nomes;
}

// Removes from the work folder every file named as one the export writes,
// whatever its case: the archive writer takes names in any case, and the
// work folder may be the system's temporary folder, shared with others.
void LimpaArquivosExportacao(const QString &trabalho, const QString &nomeArquivo)
{
    // Both sides are compared in upper case. `trabalho` must already end in a slash, since file
    // names are appended to it directly.
    QSet<QString> nomes;
    for (const QString &n : ArquivosTrabalhoExportacao(nomeArquivo))
        nomes.insert(n.toUpper());
    for (const QString &n : QDir(trabalho).entryList(QDir::Files | QDir::Hidden))
        if (nomes.contains(n.toUpper()))
            QFile::remove(trabalho + n);
}

// The size and CRC-32 of a file's bytes.
bool SomaArquivo(const QString &caminho, qint64 &tamanho, quint32 &crc)
{
    // The file is read in blocks of 1 MiB, so its size does not weigh on memory, and each block
    // continues the sum of the one before. An empty file gives size 0 and CRC 0. After a false
    // result the two outputs must not be used.
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    QByteArray bloco(1 << 20, Qt::Uninitialized);
    uLong soma = crc32(0L, Z_NULL, 0);
    tamanho = 0;
    for (;;) {
        const qint64 n = f.read(bloco.data(), bloco.size());
        if (n < 0)
            return false;
        if (n == 0)
            break;
        soma = crc32(soma, reinterpret_cast<const Bytef *>(bloco.constData()), uInt(n));
        tamanho += n;
    }
    crc = quint32(soma);
    return true;
}

} // namespace

bool TdmMov::ExportaParaBaixo(const QString &codDestino) const
{
    // Levels that are equal do not count as downward. Manager "1" (35) exporting to "2" (30) goes
    // down, to "6" (40) it does not. A downward export leaves the control rows alone, see
    // ExportaMovimento.
    return NivelDestino(codDestino) < NivelGestor(m_gestor.indgestor);
}

QString TdmMov::CodMunGestorControle() const
{
    // A manager of type "1" is recorded under its state: 123456 becomes 120000. The others keep
    // their full municipality code.
    return m_gestor.indgestor == u"1" ? m_gestor.cod_mun.left(2) + QStringLiteral("0000") : m_gestor.cod_mun;
}

// The name is built from m_gestor, m_dataExportacao and the competence, so these must be set
// first. With municipality 123456 and state XX, manager "1" gives VOLK120000 towards "6" and
// VOLK2XX towards "2"; another manager gives VOLK123456 and VOLK2XX123456.
QString TdmMov::MontaNomeArquivo(const TInfoExport &info, const QString &competencia) const
{
    QString nome = QStringLiteral("VOLK");
    const bool telmaro = info.CodDestino == u"6";
    if (m_gestor.indgestor == u"1")
        nome += telmaro ? m_gestor.cod_mun.left(2) + QStringLiteral("0000") : info.CodDestino + m_gestor.sigla_est;
    else
        nome += telmaro ? m_gestor.cod_mun : info.CodDestino + m_gestor.sigla_est + m_gestor.cod_mun;
    nome += m_dataExportacao.toString(QStringLiteral("ddMMyyyyhhmm"));
    // The competence comes as year then month and is turned around here, month first. The version
    // follows without its dots, so that the name has no dot before the extension.
    nome += competencia.mid(4, 2) + competencia.left(4);
    nome += QString::fromLatin1(schema::VersaoPrograma).remove(u'.');
    return nome;
}

bool TdmMov::GravaArquivoInfo(const TInfoExport &info, const QString &arquivo)
{
    // The lines carry no labels, so their order is the format: a value that is empty still takes
    // its line, and a new one may not be put between the others without changing the place of
    // those after it.
    const QStringList linhas = {m_gestor.indgestor,
                                info.CodDestino,
                                info.TipoExportacao,
                                m_gestor.sigla_est,
                                m_gestor.cod_mun,
                                dmMain->RetornaUsuario(),
                                QString::fromLatin1(schema::VersaoPrograma),
                                platform::stationKey(),
                                dmMain->RetornaEdicao()};
    // The text is written aside and then moved onto its name, so a failed write leaves no partial
    // file under the name that gets packed.
    QFile f(arquivo + QStringLiteral(".tmp"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const bool escrito = f.write(platform::toCp1252(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))) >= 0;
    f.close();
    if (!escrito || !platform::replaceFile(f.fileName(), arquivo)) {
        QFile::remove(f.fileName());
        return false;
    }
    return true;
}

// Collects the work files that exist, records their size and sum, packs them and deletes them. A
// packet that was not written is simply left out of the archive. The records stay in m_empacotados
// for VerificaArquivoBck, and are dropped when packing fails.
bool TdmMov::EmpacotaExportacao(const TInfoExport &info, const QString &arquivo)
{
    const QString trabalho = Pasta(m_pastaTrabalho);
    QStringList presentes;
    for (const QString &n : ArquivosTrabalhoExportacao(info.NomeArquivo))
        if (QFileInfo::exists(trabalho + n))
            presentes << trabalho + n;
    // The protocol lies in the export folder and is stored last. It is spared by the removal
    // below, because it stays there beside the archive.
    if (!info.ArquivoProtocolo.isEmpty() && QFileInfo::exists(info.ArquivoProtocolo))
        presentes << info.ArquivoProtocolo;

    const QString tipo = info.TipoExportacao == u"1" ? QStringLiteral("S")
                         : info.TipoExportacao == u"2" ? QStringLiteral("C")
                                                        : QStringLiteral("M");
    // What is stored, for the check that unpacks the archive again.
    m_arquivoEmpacotado.clear();
    m_empacotados.clear();
    bool somados = true;
    for (const QString &a : std::as_const(presentes)) {
        TArquivoEmpacotado e;
        // The sums must be taken now: the sources are deleted once packing ends, and the check has
        // nothing else to compare with. One unreadable file is enough to give up the archive.
        if (!SomaArquivo(a, e.tamanho, e.crc)) {
            GravaLogErro(QStringLiteral("uDmMov - EmpacotaExportacao - 003 - ") + a);
            somados = false;
            break;
        }
        // The key is the bare file name in lower case, so the comparison does not depend on the
        // folder or on the case the archive gives back.
        m_empacotados.insert(QFileInfo(a).fileName().toLower(), e);
    }

    TBackupFile arquivoBck;
    // The handler ignores each error; the outcome is taken from the result of Backup and from
    // ErrorString.
    arquivoBck.OnError = [](TBackupFile &, int, const QString &) {};
    // The title also carries data after the asterisk: the type letter, an N and the management
    // filter. Type "1" with filter X ends in "*SNX".
    arquivoBck.SetBackupTitle(QStringLiteral("Exportação de ") + m_gestor.DescricaoTipoGestor + QStringLiteral(" para ")
                              + info.NomeDestino + QStringLiteral(" em ")
                              + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) + u'*' + tipo + u'N'
                              + info.FiltroGestao);
    bool ok = false;
    try {
        // The writer's own result counts: an archive it did not finish is no
        // export.
        ok = somados && arquivoBck.Backup(presentes, arquivo);
        if (somados && !ok)
            GravaLogErro(QStringLiteral("uDmMov - EmpacotaExportacao - 001 - ") + arquivoBck.ErrorString());
    } catch (const std::exception &e) {
        GravaLogErro(QStringLiteral("uDmMov - EmpacotaExportacao - 002 - ") + QString::fromLocal8Bit(e.what()));
        ok = false;
    }
    // The work files go whether or not the archive was made, as they hold the same data.
    for (const QString &a : std::as_const(presentes))
        if (a != info.ArquivoProtocolo)
            QFile::remove(a);
    // This path tells VerificaArquivoBck that the recorded sums belong to the archive. The check
    // must therefore run under the same name, before the archive is renamed.
    if (ok)
        m_arquivoEmpacotado = QFileInfo(arquivo).absoluteFilePath();
    else
        m_empacotados.clear();
    return ok;
}

// There are two depths of check. The archive just packed is compared byte for byte through its
// sums; for another archive no sums exist, and its packets are opened instead. In both cases an
// archive that gives back no file is refused.
bool TdmMov::VerificaArquivoBck(const QString &arquivo)
{
    // Unpacked into a folder of its own inside the work folder, so that
    // what the check reads is only what the archive holds.
    const QString destino = Pasta(m_pastaTrabalho) + QStringLiteral("verificacao");
    // What a check that was cut short left here must go first, or it would be counted among the
    // restored files.
    QDir(destino).removeRecursively();
    bool ok = QDir().mkpath(destino) && QFileInfo(destino).isDir();
    if (ok) {
        TBackupFile arquivoBck;
        arquivoBck.OnError = [](TBackupFile &, int, const QString &) {};
        // The lists below look only at the top level of `destino`, so the files may not be
        // restored under the folders they were stored from.
        arquivoBck.SetRestoreFullPath(false);
        try {
            ok = arquivoBck.Restore(arquivo, destino) && arquivoBck.FilesProcessed() > 0;
        } catch (const std::exception &) {
            ok = false;
        }
    }
    if (ok && !m_arquivoEmpacotado.isEmpty() && QFileInfo(arquivo).absoluteFilePath() == m_arquivoEmpacotado) {
        // The archive packed here: what it gives back must be, file for
        // file, what was stored, which the packet writer had written whole.
        // Equal bytes open as the packets that were written.
        const QStringList restaurados = QDir(destino).entryList(QDir::Files);
        // The loop below walks only the files that came back. A stored file that is missing would
        // pass it unnoticed, and shows in this count alone.
        if (restaurados.size() != m_empacotados.size()) {
            GravaLogErro(QStringLiteral("uDmMov - VerificaArquivoBck - 002 - %1 arquivos, esperados %2")
                             .arg(restaurados.size())
                             .arg(m_empacotados.size()));
            ok = false;
        }
        for (const QString &x : restaurados) {
            if (!ok)
                break;
            const auto esperado = m_empacotados.constFind(x.toLower());
            TArquivoEmpacotado lido;
            // The order of the tests matters: the entry must be known to exist before its size and
            // sum are read, and the file must have been summed before `lido` means anything.
            if (esperado == m_empacotados.constEnd() || !SomaArquivo(destino + u'/' + x, lido.tamanho, lido.crc)
                || lido.tamanho != esperado->tamanho || lido.crc != esperado->crc) {
                GravaLogErro(QStringLiteral("uDmMov - VerificaArquivoBck - 002 - ") + x);
                ok = false;
            }
        }
    } else if (ok) {
        const QStringList xmls = QDir(destino).entryList({QStringLiteral("*.xml"), QStringLiteral("*.XML")}, QDir::Files);
        for (const QString &x : xmls) {
            const QString caminho = destino + u'/' + x;
            if (ok && (x.startsWith(u"lprax", Qt::CaseInsensitive) || x.startsWith(u"cprax", Qt::CaseInsensitive))) {
                packet::Packet p;
                QString erro;
                if (!packet::readFile(caminho, p, &erro)) {
                    GravaLogErro(QStringLiteral("uDmMov - VerificaArquivoBck - 001 - ") + x + QStringLiteral(" - ") + erro);
                    ok = false;
                }
            }
        }
    }
    // The unpacked copies are removed on success and on failure alike, since they hold the data of
    // the base in the clear.
    QDir(destino).removeRecursively();
    return ok;
}

// The updates run in the transaction that ExportaMovimento opened and are not committed here. On
// false `erro` holds the message, and the caller ends the transaction so that the stamps already
// made are undone.
bool TdmMov::AtualizaStatusExportados(const TInfoExport &info, QLabel *label, QString &erro)
{
    const bool telmaro = info.CodDestino == u"6";
    // The first step changes statusmov and the competence but not `status`. The two steps after it
    // can therefore still find the same establishments by status '1'.
    const struct {
        const char *rotulo;
        QString sql;
    } passos[] = {
        {"Atualizando status de exportação - lprax004.",
         telmaro ? QStringLiteral("update lprax004 set statusmov = '3', cmpt_vigente = :competencia where status = '1'")
                 : QStringLiteral("update lprax004 set statusmov = '3' where status = '1'")},
        {"Atualizando status de exportação - lprax005.",
         QStringLiteral("update lprax005 t set t.status_mov = '3' where t.status = '1' and exists (select 1 from "
                        "lprax004 a where a.cnpj_mant = t.cnpj_mant)")},
        {"Atualizando status de exportação - lprax037.",
         QStringLiteral("update lprax037 t set t.statusmov = '3' where t.statusmov = '2' and exists (select 1 from "
                        "lprax004 a where a.unidade_id = t.unidade_id and a.status = '1')")},
    };
    try {
        for (const auto &p : passos) {
            Rotulo(label, QString::fromUtf8(p.rotulo));
            qryUpdate1.setSql(p.sql);
            // Only the variant for destination "6" has this parameter, so it is bound only where
            // the text names it.
            if (p.sql.contains(u":competencia"))
                qryUpdate1.setText(QStringLiteral("competencia"), m_competencia);
            qryUpdate1.exec();
        }
    } catch (const db::Error &e) {
        GravaLogErro(QStringLiteral("uDmMov 00361 ") + e.message());
        erro = QStringLiteral("Erro ao atualizar status das informações exportadas");
        return false;
    }
    // The journal of deletions: only the rows of the competence, which are
    // the ones the archive carries.
    try {
        qryUpdate1.setSql(QStringLiteral("update lprax035 set status = '3', dt_export = :hoje where status = '2' "
                                         "and competencia = :competencia"));
        qryUpdate1.setDate(QStringLiteral("hoje"), QDate::currentDate());
        qryUpdate1.setText(QStringLiteral("competencia"), m_competencia);
        qryUpdate1.exec();
    } catch (const db::Error &e) {
        GravaLogErro(QStringLiteral("uDmMov 00362 ") + e.message());
        erro = QStringLiteral("erro ao atualizar lprax035");
        return false;
    }
    return true;
}

// On return Resultado is 1 for a committed export, 3 for one that was refused or failed, with the
// text in `erro`, and 0 for one that stopped at the selection, with the reason in Status. The
// steps depend on their order: select, write the packets, protocol, pack, check, stamp, rename,
// commit.
void TdmMov::ExportaMovimento(TInfoExport &info, QProgressBar *gauge, QString &erro, QLabel *label)
{
    // Its packets, protocol and archive carry the base's data (names,
    // CPFs): each is its owner's alone from its creation.
    const platform::PrivateFiles privados;
    // The manager is read again for each export, because the file name, the direction of the
    // export and the information text all derive from m_gestor.
    if (dmConsultas)
        dmConsultas->RetornaGestor(m_gestor);
    dmMain->AcertaNmReferencia_LPRAX037();
    dmMain->Exclui_LPRAX074_LPRAX075_SemVinculo();

    erro.clear();
    info.Resultado = 0;
    info.Status = 0;
    info.QtdEstabelecimentos = 0;
    info.Extensao = QStringLiteral(".bck");
    info.ArquivoProtocolo.clear();
    // The time is taken once, so that text, protocol and archive share one name even if the minute
    // turns during the export.
    m_dataExportacao = QDateTime::currentDateTime();
    // Cleared first, so that a failed lookup does not leave the competence of an earlier export in
    // use.
    m_competencia.clear();
    if (dmMain->ReiniciaConsulta(true))
        dmConsultas->BuscaCompetenciaAtual(false, m_competencia);
    dmMain->ReiniciaConsulta(false);
    info.NomeArquivo = MontaNomeArquivo(info, m_competencia);

    // The folders are checked before anything is written.
    const QString trabalho = Pasta(m_pastaTrabalho);
    // Both folders must exist and be writable. This return comes before the cleanup object is
    // created, and nothing has been written yet.
    for (const QString &p : {info.PastaExportacao, m_pastaTrabalho}) {
        const QFileInfo fi(p);
        if (p.isEmpty() || !fi.isDir() || !fi.isWritable()) {
            erro = QStringLiteral("Não foi possível gravar na pasta ") + QDir::toNativeSeparators(p);
            info.Resultado = 3;
            return;
        }
    }
    const QString pastaExportacao = Pasta(info.PastaExportacao);
    const QString arquivoFinal = pastaExportacao + info.NomeArquivo + info.Extensao;
    // The archive is built in the export folder itself, under a name that does not end in the
    // final extension. The last step is then a rename within one folder, and no unfinished archive
    // shows under the real name.
    const QString arquivoAparte = arquivoFinal + QStringLiteral(".tmp");
    // The name goes to the minute: an archive (or protocol) of this name in
    // the folder is an earlier export of this same minute, whose
    // establishments stand stamped as exported. It is never written over.
    const QString jaExiste = QStringLiteral("Já existe na pasta de exportação o arquivo ") + info.NomeArquivo
                             + info.Extensao
                             + QStringLiteral(", de uma exportação feita neste mesmo minuto.\rAguarde o próximo minuto "
                                              "e exporte novamente.");
    // However the export ends, none of its work files stays behind.
    const struct Limpeza {
        QString trabalho, nome;
        ~Limpeza() { LimpaArquivosExportacao(trabalho, nome); }
    } limpeza{trabalho, info.NomeArquivo};

    Rotulo(label, QStringLiteral("Excluindo arquivos temporários"));
    // An export stopped before its rename left its archive aside: it never
    // became an export, and it holds the base's data.
    for (const QString &resto : QDir(pastaExportacao).entryList({QStringLiteral("*") + info.Extensao + QStringLiteral(".tmp")},
                                                                QDir::Files | QDir::Hidden))
        QFile::remove(pastaExportacao + resto);
    // From here on a failure sets `erro` and the method goes on; the later steps test it before
    // they do their work.
    if (!dmMain->ExcluiArquivosTrabalho(m_pastaTrabalho))
        erro = QStringLiteral("Erro ao excluir base anterior");
    LimpaArquivosExportacao(trabalho, info.NomeArquivo);
    if (erro.isEmpty() && !dmMain->LimpaTabela(QStringLiteral("InfoExport")))
        erro = QStringLiteral("Erro ao inicializar tabelas temporárias");
    // The text is written after the cleanup, which would remove a file of this name. It is
    // attempted even when `erro` is already set, but the earlier message is kept.
    if (!GravaArquivoInfo(info, trabalho + info.NomeArquivo + QStringLiteral(".txt")) && erro.isEmpty())
        erro = QStringLiteral("Erro ao criar o arquivo bck de exportação");

    dmMain->ReiniciaConsulta(true);
    // These two tables are exported whole, without regard to the establishments selected below.
    for (const char *tabela : {"cprax000", "trprax02"}) {
        const QString nome = QLatin1String(tabela);
        Rotulo(label, QStringLiteral("Exportando ") + nome);
        qryConsulta1.setSql(QStringLiteral("select * from ") + nome);
        if (!ExportaXml(qryConsulta1, trabalho + nome + QStringLiteral(".xml")))
            erro = QStringLiteral("Erro ao gerar conteúdo de exportação da tabela ") + nome;
        qryConsulta1.close();
    }

    m_paraBaixo = ExportaParaBaixo(info.CodDestino);
    // After an earlier error the selection is skipped and the count stays 0, so the export can go
    // on only if pending deletions exist, and `erro` then stops it further down.
    if (erro.isEmpty())
        info.QtdEstabelecimentos = SelecionaEstabelecimentos(info, gauge, label);

    bool pendentes = false, bloqueado = false;
    try {
        dmMain->ReiniciaConsulta(true);
        qryConsulta1.setSql(QStringLiteral("select count(*) from lprax035 where competencia = :competencia and status = '2'"));
        qryConsulta1.setText(QStringLiteral("competencia"), m_competencia);
        qryConsulta1.open();
        // Pending deletions are reason enough for an export, even when no establishment was
        // selected.
        pendentes = qryConsulta1.asInt(0) > 0;
        qryConsulta1.close();
        // A single '0500' occurrence of an establishment with status '1' blocks the whole export.
        // The group count decides: one such row lists the establishment, two rows do not.
        qryConsulta1.setSql(QStringLiteral("select t.unidade_id from trprax02 t join lprax004 b on b.unidade_id = t.unidade_id "
                                           "where b.status = '1' and t.ocorrencia = '0500' group by t.unidade_id "
                                           "having count(*) = 1"));
        qryConsulta1.open();
        bloqueado = !qryConsulta1.eof();
        qryConsulta1.close();
    } catch (const db::Error &e) {
        GravaLogErro(QStringLiteral("uDmMov - ExportaMovimento - 001 - ") + e.message());
        info.QtdEstabelecimentos = -1;
    }

    const int qtd = info.QtdEstabelecimentos;
    // A failed selection leaves the marks of an earlier request in place:
    // it never goes on, whatever the journal holds.
    if (qtd < 0 || !((qtd > 0 || pendentes) && !bloqueado)) {
        // Each reason has its own Status. A negative count means that the selection or the queries
        // failed; a positive one can get here only through `bloqueado`, hence 5.
        if (qtd < 0)
            info.Status = 1;
        else if (qtd > 0)
            info.Status = 5;
        else if (dmConsultas->BaseSemEstabelecimentos())
            info.Status = 2;
        else {
            dmMain->ReiniciaConsulta(true);
            try {
                // This tells "nothing to send" (3) from "something exists but was not selected"
                // (4). In a base where all rows stand at '3', type "0" finds none and gives 3,
                // while the other types count them and give 4.
                qryConsulta1.setSql(info.TipoExportacao == u"0"
                                        ? QStringLiteral("select count(*) from lprax004 where statusmov = '2'")
                                        : QStringLiteral("select count(*) from lprax004 where statusmov in ('2', '3')"));
                qryConsulta1.open();
                info.Status = qryConsulta1.asInt(0) == 0 ? 3 : 4;
                qryConsulta1.close();
            } catch (const db::Error &e) {
                GravaLogErro(QStringLiteral("uDmMov - ExportaMovimento - 002 - ") + e.message());
                info.Status = 1;
            }
        }
        dmMain->ReiniciaConsulta(false);
        QFile::remove(trabalho + info.NomeArquivo + QStringLiteral(".txt"));
        dmMain->LimpaTabela(QStringLiteral("InfoExport"));
        return;
    }
    dmMain->ReiniciaConsulta(false);

    // This is the early test, made before the packets are written; the rename at the end is the
    // one that decides. The protocol is looked for too, since it would be overwritten even if its
    // archive had been moved away.
    if (QFileInfo::exists(arquivoFinal)
        || QFileInfo::exists(pastaExportacao + QStringLiteral("exp_") + info.NomeArquivo + QStringLiteral(".qrp"))) {
        erro = jaExiste;
        info.Resultado = 3;
        Rotulo(label, QString());
        dmMain->LimpaTabela(QStringLiteral("InfoExport"));
        return;
    }

    ObtemDadosComputador(m_computador);
    // The manager-and-machine row is rewritten before the export's own
    // transaction begins: its writer runs a transaction of its own. A
    // failure here is not the export's.
    if (dmCadastros) {
        TGestor gestor;
        if (dmConsultas->CarregaGestor(gestor))
            dmCadastros->GravaDadosLPRAX000(m_computador, gestor, false);
    }

    // Control rows, packets, archive, check and stamps: one update
    // transaction, committed only once the archive stands checked under its
    // final name. Anything that fails before undoes the control rows and
    // the stamps together.
    {
        // The block limits the life of the transaction: each path through it ends in Encerra, with
        // true only after the rename has succeeded.
        movimento::Gravacao gravacao(true);
        if (!gravacao.Pronta())
            erro = QStringLiteral("Erro ao atualizar status das informações exportadas");
        if (erro.isEmpty() && !m_paraBaixo) {
            try {
                // This call reports a failure by throwing, unlike the later steps, which return
                // false or fill `erro`; hence the catch around it alone.
                AtualizaControleExportacao(info);
            } catch (const db::Error &e) {
                GravaLogErro(QStringLiteral("uDmMov - AtualizaControleExportacao - 001 - ") + e.message());
                erro = QStringLiteral("Erro ao atualizar o controle de exportação");
            }
        }
        if (erro.isEmpty()) {
            if (gauge)
                gauge->show();
            ExportaTabelas(info, label, erro, gauge);
            if (gauge)
                gauge->hide();
        }
        if (erro.isEmpty()) {
            Rotulo(label, QStringLiteral("Gerando Protocolo..."));
            // The protocol has to be on disk before packing, because EmpacotaExportacao stores it
            // only if it finds the file.
            if (!GeraProtocolo(info, info.PastaExportacao, info.ArquivoProtocolo))
                erro = QStringLiteral("Erro ao gerar o protocolo de exportação");
            else
                QFile::setPermissions(info.ArquivoProtocolo, dmMain->PermissoesBases());
        }
        if (erro.isEmpty() && !EmpacotaExportacao(info, arquivoAparte))
            erro = QStringLiteral("Erro ao criar o arquivo bck de exportação");
        // The archive carries the base's data: it is as private as the base.
        if (erro.isEmpty() && !QFile::setPermissions(arquivoAparte, dmMain->PermissoesBases()))
            erro = QStringLiteral("Erro ao criar o arquivo bck de exportação");
        // The archive is checked under its temporary name, which is the path EmpacotaExportacao
        // recorded, so the comparison by sums is the one that runs.
        if (erro.isEmpty() && !VerificaArquivoBck(arquivoAparte)) {
            erro = kArquivoDanificado;
            info.Status = 6;
        }
        QFile::remove(pastaExportacao + info.NomeArquivo + QStringLiteral(".txt"));
        // The stamps come after the check and before the rename. A damaged archive never stamps
        // anything, and stamps whose rename fails are undone with the transaction.
        if (erro.isEmpty() && !DestinoGEM(info.CodDestino))
            AtualizaStatusExportados(info, label, erro);
        // Renamed without replacing: another export of the same minute may
        // have reached the folder meanwhile.
        if (erro.isEmpty() && !QFile::rename(arquivoAparte, arquivoFinal))
            erro = QFileInfo::exists(arquivoFinal) ? jaExiste : QStringLiteral("Erro ao criar o arquivo bck de exportação");
        if (erro.isEmpty()) {
            if (gravacao.Encerra(true, QStringLiteral("uDmMov 00363 "))) {
                info.Resultado = 1;
            } else {
                erro = QStringLiteral("Erro ao atualizar status das informações exportadas");
                // The commit failed, so the establishments are not marked as sent. The archive is
                // taken back, or it would stand as an export the base knows nothing about.
                QFile::remove(arquivoFinal);
            }
        } else {
            gravacao.Encerra(false, QStringLiteral("uDmMov 00364 "));
        }
        // After a successful rename nothing of this name is left and the call has no effect; on
        // the other paths it clears the rejected archive.
        QFile::remove(arquivoAparte);
    }
    if (info.Resultado != 1) {
        // Every failure after the selection ends as 3, and the protocol goes with it, since it
        // would describe an export that did not take place.
        info.Resultado = 3;
        if (!info.ArquivoProtocolo.isEmpty())
            QFile::remove(info.ArquivoProtocolo);
    }
    Rotulo(label, QString());
    dmMain->LimpaTabela(QStringLiteral("InfoExport"));
}
