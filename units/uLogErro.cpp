#include "uLogErro.h"

#include "uSchema.h"

#include "Cp1252.h"
#include "Folders.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

const char kArquivoLog[] = "zarvo_erro.log";
const char kArquivoScript[] = "zarvo.sh";

// Lines of the log end in carriage return and line feed, as on the stations
// that read it with their text editors.
QString linha(const QString &texto)
{
    return texto + QLatin1String("\r\n");
}

// A message may carry its own line breaks: the database server's texts end
// their lines with a bare line feed, others with a bare carriage return.
// Each becomes CR LF, so that the whole log keeps one line-end convention.
QString finaisDeLinha(const QString &texto)
{
    QString out;
    out.reserve(texto.size() + 16);
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c == QLatin1Char('\r')) {
            if (i + 1 < texto.size() && texto[i + 1] == QLatin1Char('\n'))
                ++i;
            out += QLatin1String("\r\n");
        } else if (c == QLatin1Char('\n')) {
            out += QLatin1String("\r\n");
        } else {
            out += c;
        }
    }
    return out;
}

// The lines common to both entries; `corpo` holds the entry's own lines.
void gravaEntrada(const QString &corpo)
{
    QString entrada;
    entrada += linha(QString());
    entrada += linha(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy - HH:mm:ss")));
    entrada += linha(QStringLiteral("Versão: ") + QLatin1String(schema::VersaoPrograma));
    entrada += finaisDeLinha(corpo);
    entrada += linha(QString());
    entrada += linha(QString(88, QLatin1Char('=')));

    // The log names registry rows and users: it is as private as the
    // databases beside it (only its owner's when there are none).
    const QFileInfo base(platform::programDir() + QStringLiteral("VOLK.GDB"));
    const QFileDevice::Permissions privado =
        base.exists() ? base.permissions() : (QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile f(platform::programDir() + QLatin1String(kArquivoLog));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append, privado))
        return;
    if (f.permissions() != privado)
        f.setPermissions(privado);
    f.write(platform::toCp1252(entrada));
    f.close();
}

} // namespace

void GravaLogErro(const QString &mensagem)
{
    gravaEntrada(linha(mensagem));
}

void GravaLogErroSql(const QString &local, const QString &arquivo, const QString &erro,
                     const QString &sql)
{
    gravaEntrada(linha(QStringLiteral("unit: ") + local)
                 + linha(QStringLiteral("Arquivo: ") + arquivo)
                 + linha(QStringLiteral("Mensagem: ") + erro)
                 + linha(QStringLiteral("SQL: ") + sql));
}

bool ExecutaBat(const QString &linha1, const QString &linha2)
{
    const QString pasta = platform::programDir();
    const QString script = pasta + QLatin1String(kArquivoScript);

    // The shell reads its script in the station's own encoding and needs
    // plain line feeds (a carriage return would end up in the arguments).
    QByteArray texto = linha1.toLocal8Bit() + '\n';
    if (!linha2.trimmed().isEmpty())
        texto += linha2.toLocal8Bit() + '\n';
    {
        QFile f(script);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        const bool gravou = f.write(texto) == texto.size();
        f.close();
        if (!gravou || f.error() != QFileDevice::NoError) {
            QFile::remove(script);
            return false;
        }
    }

    QString caminho = script;
    caminho.replace(QLatin1String("\""), QLatin1String("\"\"\""));
    ExecutaProcessoEspera(QStringLiteral("/bin/sh \"%1\"").arg(caminho), pasta, 0);
    QFile::remove(script);
    return true;
}

int ExecutaProcessoEspera(const QString &linhaComando, const QString &pasta, int modoJanela)
{
    Q_UNUSED(modoJanela);
    QStringList argumentos = QProcess::splitCommand(linhaComando);
    if (argumentos.isEmpty())
        return -1;
    const QString programa = argumentos.takeFirst();

    QProcess processo;
    processo.setProcessChannelMode(QProcess::ForwardedChannels);
    processo.setInputChannelMode(QProcess::ForwardedInputChannel);
    if (!pasta.isEmpty())
        processo.setWorkingDirectory(pasta);
    processo.start(programa, argumentos);
    if (!processo.waitForStarted(-1))
        return -1;
    processo.waitForFinished(-1);
    if (processo.exitStatus() != QProcess::NormalExit)
        return -1;
    return processo.exitCode();
}
