/*
 * Checks the month a declaration is for, derives its file name and writes it as a one-file .dne
 * archive. Months arrive as MMAAAA and are cut by position, so Grava and NomeArquivo need the six
 * digits already trimmed and checked; VerificaCompetencia trims only its own copy.
 */
#include "uDeclNaoEnvioBase.h"

#include "uBackupFile.h"
#include "uFuncoes.h"
#include "uLogErro.h"
#include "uSchema.h"
#include "uValidacao.h"

#include "platform/Cp1252.h"
#include "platform/Files.h"
#include "platform/StationKey.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace declaracao {

namespace {

const QString kAtencao = QStringLiteral("ATENÇÃO : \r");

bool SoDigitos(const QString &t)
{
    for (QChar c : t)
        if (!c.isDigit())
            return false;
    return !t.isEmpty();
}

} // namespace

// Returns an empty string when the month is accepted, otherwise the message to show. atual comes
// as AAAAMM.
QString VerificaCompetencia(const QString &entrada, const QString &atual)
{
    const QString competencia = entrada.trimmed();
    if (competencia.isEmpty())
        return kAtencao + QStringLiteral("Informe a competência.");
    // A half-typed field keeps its blanks: the year must be digits too.
    if (!ValidaCompetencia(competencia) || !SoDigitos(competencia))
        return kAtencao + QStringLiteral("Competência inválida. Formato: MM/AAAA.");
    // Year first makes text order the same as date order: 032024 becomes 202403, which sorts
    // before 202405. The current month itself is refused.
    const QString aaaamm = competencia.mid(2, 4) + competencia.left(2);
    if (!(aaaamm < atual))
        return kAtencao + QStringLiteral("A competência informada deve ser anterior a competência atual (")
               + atual.mid(4, 2) + u'/' + atual.left(4) + u')';
    if (ContaCompetencias(competencia, atual.mid(4, 2) + atual.left(4), true) > 19)
        return kAtencao + QStringLiteral("Só é permitido exportar até 18 competências anteriores.");
    return QString();
}

QString NomeArquivo(const TGestor &gestor, const QString &competencia)
{
    // For indgestor 1 only the first two digits of the code are kept, so 355030 gives 350000.
    const QString mun = gestor.indgestor == u"1" ? gestor.cod_mun.left(2) + QStringLiteral("0000") : gestor.cod_mun;
    return QStringLiteral("VOLK") + gestor.sigla_est + mun + competencia.mid(2, 4) + competencia.left(2);
}

// arquivo receives the name without folder even when the result is false.
bool Grava(const TGestor &gestor, const QString &competencia, const QString &pasta, const QString &usuario,
           const QString &edicao, QString &arquivo)
{
    const QString nome = NomeArquivo(gestor, competencia);
    arquivo = nome + QStringLiteral(".dne");
    const QString base = QDir(pasta).filePath(nome);
    const QString texto = base + QStringLiteral(".txt");
    const QString final = base + QStringLiteral(".dne");
    const QString aparte = final + QStringLiteral(".tmp");
    const QStringList linhas = {gestor.indgestor, gestor.sigla_est, gestor.cod_mun, usuario,
                                QString::fromLatin1(schema::VersaoPrograma), platform::stationKey(), edicao,
                                competencia};
    // Stays false if the text cannot be opened; the archive and the replacement are then skipped,
    // but both removals still run.
    bool ok = false;
    {
        QFile f(texto);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            ok = f.write(platform::toCp1252(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))) >= 0;
            // flush stands first so that it runs even after a failed write.
            ok = f.flush() && ok;
            f.close();
            ok = ok && f.error() == QFileDevice::NoError;
        }
    }
    if (ok) {
        TBackupFile arquivoBck;
        try {
            ok = arquivoBck.Backup({texto}, aparte);
            if (!ok)
                GravaLogErro(QStringLiteral("uDlgInfoExportDeclNaoEnvioBase - Grava - 001 - ") + arquivoBck.ErrorString());
        } catch (const std::exception &e) {
            GravaLogErro(QStringLiteral("uDlgInfoExportDeclNaoEnvioBase - Grava - 002 - ")
                         + QString::fromLocal8Bit(e.what()));
            ok = false;
        }
    }
    // The archive is built under the .tmp name, so a failed Backup leaves an earlier .dne
    // untouched. The text and any leftover .tmp go in either case.
    ok = ok && platform::replaceFile(aparte, final);
    QFile::remove(aparte);
    QFile::remove(texto);
    return ok;
}

} // namespace declaracao
