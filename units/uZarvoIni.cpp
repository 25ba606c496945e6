#include "uZarvoIni.h"

#include "Cp1252.h"
#include "Files.h"
#include "Folders.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// The section named on a "[...]" line; empty for any other line.
QString SecaoDaLinha(const QString &linha)
{
    const QString t = linha.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return {};
    const qsizetype fim = t.indexOf(QLatin1Char(']'));
    return t.mid(1, fim < 0 ? -1 : fim - 1).trimmed();
}

bool EhLinhaDeSecao(const QString &linha)
{
    return linha.trimmed().startsWith(QLatin1Char('['));
}

// The key of a "Chave=Valor" line; empty for any other line.
QString ChaveDaLinha(const QString &linha)
{
    const QString t = linha.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('[')))
        return {};
    const qsizetype igual = t.indexOf(QLatin1Char('='));
    return igual <= 0 ? QString() : t.left(igual).trimmed();
}

bool MesmoNome(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

QString ArquivoZarvoIni()
{
    return platform::programDir() + QLatin1String(zarvoini::Arquivo);
}

bool TZarvoIni::Carrega(const QString &arquivo)
{
    m_linhas.clear();
    m_leitor = platform::IniFile();
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray texto = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return false;
    Interpreta(texto);
    return true;
}

void TZarvoIni::Interpreta(const QByteArray &texto)
{
    QString t = platform::fromCp1252(texto);
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_linhas = t.split(QLatin1Char('\n'));
    if (!m_linhas.isEmpty() && m_linhas.last().isEmpty())
        m_linhas.removeLast();
    m_leitor.parse(texto);
}

bool TZarvoIni::TemValores(const QString &secao) const
{
    return !m_leitor.keys(secao).isEmpty();
}

QString TZarvoIni::Valor(const QString &secao, const QString &chave) const
{
    return m_leitor.value(secao, chave);
}

void TZarvoIni::DefineValor(const QString &secao, const QString &chave, const QString &valor)
{
    static const QRegularExpression quebras(QStringLiteral("[\r\n]"));
    QString v = valor;
    v.replace(quebras, QStringLiteral(" "));
    const QString nova = chave + QLatin1Char('=') + v;

    // The first section of that name, as the reader takes it.
    qsizetype inicio = -1;
    for (qsizetype i = 0; i < m_linhas.size(); ++i) {
        if (EhLinhaDeSecao(m_linhas[i]) && MesmoNome(SecaoDaLinha(m_linhas[i]), secao)) {
            inicio = i;
            break;
        }
    }
    if (inicio < 0) {
        if (!m_linhas.isEmpty() && !m_linhas.last().trimmed().isEmpty())
            m_linhas << QString();
        m_linhas << QLatin1Char('[') + secao + QLatin1Char(']') << nova;
        Releitura();
        return;
    }
    qsizetype ultimaChave = inicio;
    for (qsizetype i = inicio + 1; i < m_linhas.size() && !EhLinhaDeSecao(m_linhas[i]); ++i) {
        const QString k = ChaveDaLinha(m_linhas[i]);
        if (k.isEmpty())
            continue;
        if (MesmoNome(k, chave)) {
            m_linhas[i] = nova;
            Releitura();
            return;
        }
        ultimaChave = i;
    }
    m_linhas.insert(ultimaChave + 1, nova);
    Releitura();
}

bool TZarvoIni::Grava(const QString &arquivo) const
{
    QString texto;
    for (const QString &l : m_linhas)
        texto += l + QLatin1String("\r\n");
    const QString aparte = arquivo + QStringLiteral(".tmp");
    QFile f(aparte);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes = platform::toCp1252(texto);
    const bool escrito = f.write(bytes) == bytes.size() && f.flush();
    f.close();
    if (!escrito || !platform::replaceFile(aparte, arquivo)) {
        QFile::remove(aparte);
        return false;
    }
    return true;
}

void TZarvoIni::Releitura()
{
    QString texto;
    for (const QString &l : m_linhas)
        texto += l + QLatin1Char('\n');
    m_leitor.parse(platform::toCp1252(texto));
}
