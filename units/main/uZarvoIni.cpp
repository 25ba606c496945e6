/*
 * Reads, changes and writes back a settings file, and checks the installation's cipher settings
 * before use. One text is held in two forms: the list of lines, which is what gets written, and
 * the parsed reader, which answers queries. Carrega fills both through Interpreta; DefineValor
 * edits the lines and calls Releitura, so the reader follows each change. Nothing reaches the disk
 * until Grava is called. Failures come back as false or as a message in Portuguese for the user.
 */
#include "uZarvoIni.h"

#include "Cp1252.h"
#include "Files.h"
#include "Folders.h"
#include "InstallSettings.h"
#include "SelfReplace.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>

namespace {

// The section named on a "[...]" line; empty for any other line.
QString SecaoDaLinha(const QString &linha)
{
    const QString t = linha.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return {};
    const qsizetype fim = t.indexOf(QLatin1Char(']'));
    // A missing "]" gives -1, and mid then takes the rest of the line. "[Servidor]" has its
    // bracket at 9, so 8 characters are taken; "[Servidor" gives the same name.
    return t.mid(1, fim < 0 ? -1 : fim - 1).trimmed();
}

// Looks at the bracket and not at the name: "[]" has an empty name but still ends the section
// before it.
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
    // Position 0 is refused along with -1: "=5" has no key, just as a line without "=" has none.
    return igual <= 0 ? QString() : t.left(igual).trimmed();
}

bool MesmoNome(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString MensagemLeitura(const QString &arquivo, const QString &motivo)
{
    return QStringLiteral("ATENÇÃO : Não foi possível ler o arquivo de configuração \"%1\" (%2).")
        .arg(arquivo, motivo);
}

// The first line the reader skipped, as the cause of a missing value.
QString LinhaIgnorada(const platform::IniFile &leitor)
{
    if (leitor.skipped().isEmpty())
        return {};
    const platform::IniFile::Skipped &l = leitor.skipped().constFirst();
    QString motivo;
    switch (l.reason) {
    case platform::IniFile::Skipped::OutsideSection:
        motivo = QStringLiteral("está antes de qualquer seção");
        break;
    case platform::IniFile::Skipped::NoEquals:
        motivo = QStringLiteral("não tem \"=\"");
        break;
    case platform::IniFile::Skipped::NoKey:
        motivo = QStringLiteral("não tem nome de chave antes do \"=\"");
        break;
    }
    // The three texts go into a single arg() call, so a "%2" or "%3" inside the quoted line is not
    // taken for a placeholder.
    return QStringLiteral(" A linha %1 (\"%2\") %3.").arg(QString::number(l.line), l.text, motivo);
}

} // namespace

QString ArquivoZarvoIni()
{
    return platform::programDir() + QLatin1String(zarvoini::Arquivo);
}

QString PastaComSeparador(const QString &pasta)
{
    if (pasta.trimmed().isEmpty())
        return {};
    // Either separator counts as present: "C:\dados\" comes back unchanged, while "/dados" becomes
    // "/dados/".
    if (pasta.endsWith(QLatin1Char('/')) || pasta.endsWith(QLatin1Char('\\')))
        return pasta;
    return pasta + QLatin1Char('/');
}

QString ProblemaInstalacao()
{
    const platform::InstallSettings cfg = platform::installSettings();
    const QString arquivo = platform::installSettingsPath();
    if (!cfg.readable)
        return MensagemLeitura(arquivo, cfg.readError);
    const struct {
        const char *chave;
        QString valor;
        int tamanho;
    } exigidos[] = {
        {"FraseSenha", cfg.passPhrase, kTamanhoFraseSenha},
        {"EtiquetaAssinatura", cfg.signatureTag, kTamanhoEtiquetaAssinatura},
    };
    // The first problem found is the one reported, with FraseSenha ahead of EtiquetaAssinatura.
    for (const auto &e : exigidos) {
        const QString onde = QStringLiteral("ATENÇÃO : No arquivo de configuração \"%1\", [Cifra] %2 ")
                                 .arg(arquivo, QLatin1String(e.chave));
        // The cipher works on the Windows-1252 bytes: a character without
        // one would turn into '?' and give another key than the other
        // parties' own.
        if (platform::fromCp1252(platform::toCp1252(e.valor)) != e.valor)
            return onde + QStringLiteral("tem caracteres que o Windows-1252 não representa.");
        // Windows-1252 uses one byte per character, so after the check above this count is also
        // the number of bytes the cipher gets.
        if (e.valor.size() != e.tamanho)
            return onde + QStringLiteral("deve ter %1 caracteres e tem %2.")
                              .arg(QString::number(e.tamanho), QString::number(e.valor.size()));
    }
    return {};
}

bool TZarvoIni::Carrega(const QString &arquivo)
{
    // All state is dropped before the file is opened, so a failed load cannot leave values of an
    // earlier file behind.
    m_linhas.clear();
    m_leitor = platform::IniFile();
    m_erroLeitura.clear();
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        m_erroLeitura = f.errorString();
        return false;
    }
    const QByteArray texto = f.readAll();
    // readAll returns whatever it got before an error. Without this test a partly read file would
    // pass for a whole one, and a later Grava would write it back cut short.
    if (f.error() != QFileDevice::NoError) {
        m_erroLeitura = f.errorString();
        return false;
    }
    Interpreta(texto);
    return true;
}

void TZarvoIni::Interpreta(const QByteArray &texto)
{
    // The lines are kept as read, without a byte-order mark: the file is
    // written back in Windows-1252.
    m_linhas = platform::IniFile::splitLines(platform::IniFile::decode(texto));
    m_leitor.parse(texto);
}

QString TZarvoIni::MensagemIlegivel(const QString &arquivo) const
{
    return MensagemLeitura(arquivo, m_erroLeitura);
}

QString TZarvoIni::MensagemSemServidor(const QString &arquivo) const
{
    if (m_leitor.isBlank())
        return QStringLiteral("ATENÇÃO : O arquivo de configuração \"%1\" está vazio: falta o servidor dos "
                              "bancos de dados ([Servidor] Maquina).")
            .arg(arquivo);
    return QStringLiteral("ATENÇÃO : O arquivo de configuração \"%1\" não informa o servidor dos bancos de "
                          "dados ([Servidor] Maquina).")
               .arg(arquivo)
           + LinhaIgnorada(m_leitor);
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
    // Each character is replaced on its own, so a CR LF pair becomes two blanks.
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
        // A blank line sets the new section apart, unless the file is empty or already ends in
        // one.
        if (!m_linhas.isEmpty() && !m_linhas.last().trimmed().isEmpty())
            m_linhas << QString();
        m_linhas << QLatin1Char('[') + secao + QLatin1Char(']') << nova;
        Releitura();
        return;
    }
    // Starting at the header puts the first key of an empty section right below it. With the
    // header at 0, a key at 1, a blank at 2 and the next header at 3, the new key goes in at 2,
    // ahead of the blank.
    qsizetype ultimaChave = inicio;
    for (qsizetype i = inicio + 1; i < m_linhas.size() && !EhLinhaDeSecao(m_linhas[i]); ++i) {
        const QString k = ChaveDaLinha(m_linhas[i]);
        if (k.isEmpty())
            continue;
        if (MesmoNome(k, chave)) {
            // The whole line is replaced, so the key takes the caller's spelling. A later
            // duplicate of the key in the section stays untouched.
            m_linhas[i] = nova;
            Releitura();
            return;
        }
        ultimaChave = i;
    }
    m_linhas.insert(ultimaChave + 1, nova);
    Releitura();
}

bool TZarvoIni::Grava(const QString &arquivo, QString *erro) const
{
    const auto falha = [&](const QString &mensagem) {
        if (erro)
            *erro = mensagem;
        return false;
    };
    const auto naoGravou = [&](const QString &motivo) {
        return falha(QStringLiteral("ATENÇÃO : Não foi possível gravar o arquivo de configuração \"%1\" (%2).")
                         .arg(arquivo, motivo));
    };
    // Renaming onto the file would replace it whatever its permissions: a
    // file the user made read-only must stay as it is.
    const QFileInfo atual(arquivo);
    if (atual.isFile() && (platform::isReadOnly(arquivo) || !atual.isWritable()))
        return falha(QStringLiteral("ATENÇÃO : O arquivo de configuração \"%1\" é somente leitura e não foi "
                                    "alterado.")
                         .arg(arquivo));
    QString texto;
    for (const QString &l : m_linhas)
        texto += l + QLatin1String("\r\n");
    // The temporary file sits in the target's own folder, so the rename does not have to cross
    // file systems.
    const QString aparte = arquivo + QStringLiteral(".tmp");
    QFile f(aparte);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return naoGravou(f.errorString());
    const QByteArray bytes = platform::toCp1252(texto);
    // The flush brings out errors, such as a full disk, that buffered writing would otherwise show
    // only on closing.
    const bool escrito = f.write(bytes) == bytes.size() && f.flush();
    // Taken before close(), which resets the error text.
    const QString motivo = f.errorString();
    f.close();
    if (!escrito) {
        QFile::remove(aparte);
        return naoGravou(motivo);
    }
    // The new file keeps the permissions of the one it replaces.
    if (atual.isFile())
        QFile::setPermissions(aparte, QFile::permissions(arquivo));
    if (!platform::replaceFile(aparte, arquivo)) {
        // errno is read before the temporary file is removed, since that call may overwrite it.
        const QString causa = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(aparte);
        return naoGravou(causa);
    }
    if (erro)
        erro->clear();
    return true;
}

void TZarvoIni::Releitura()
{
    // The lines pass through the same encoding as in Grava, so Valor already shows what the
    // written file would hold, including any character lost to Windows-1252.
    QString texto;
    for (const QString &l : m_linhas)
        texto += l + QLatin1Char('\n');
    m_leitor.parse(platform::toCp1252(texto));
}
