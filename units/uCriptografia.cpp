#include "uCriptografia.h"

#include "uFuncoes.h"

#include "Cp1252.h"
#include "Files.h"
#include "InstallSettings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>

#include <nettle/blowfish.h>

#include <cstring>
#include <utility>

namespace {

constexpr qsizetype kBloco = BLOWFISH_BLOCK_SIZE;
constexpr qsizetype kTamanhoAssinatura = 24;

// The 16-byte key: the digest of the pass phrase named by the installation
// settings. A name this build does not know falls back to MD5.
QByteArray chaveCifra()
{
    const platform::InstallSettings cfg = platform::installSettings();
    const QString nome = cfg.keyDigest.trimmed().toUpper().remove(QLatin1Char('-'));
    QCryptographicHash::Algorithm algoritmo = QCryptographicHash::Md5;
    if (nome == QLatin1String("SHA1"))
        algoritmo = QCryptographicHash::Sha1;
    else if (nome == QLatin1String("SHA256"))
        algoritmo = QCryptographicHash::Sha256;
    else if (nome == QLatin1String("SHA512"))
        algoritmo = QCryptographicHash::Sha512;
    return QCryptographicHash::hash(platform::toCp1252(cfg.passPhrase), algoritmo).left(16);
}

class Cifra {
public:
    // The key schedule of the current key. The key is derived again on every
    // call (the settings may change); the schedule, which costs hundreds of
    // block encryptions, is redone only when the key changed, so that signing
    // a file does not set the key up again for every line.
    static const Cifra &atual()
    {
        thread_local Cifra cache;
        const QByteArray chave = chaveCifra();
        if (chave != cache.m_chave) {
            // A weak key is still a working key schedule; the result only tells.
            blowfish_set_key(&cache.m_ctx, size_t(chave.size()),
                             reinterpret_cast<const uint8_t *>(chave.constData()));
            cache.m_chave = chave;
        }
        return cache;
    }

    // Each half of the block is a little-endian word, while nettle reads
    // big-endian words: the bytes of each word are turned around it.
    void cifra(uint8_t *bloco) const
    {
        inverte(bloco);
        blowfish_encrypt(&m_ctx, kBloco, bloco, bloco);
        inverte(bloco);
    }
    void decifra(uint8_t *bloco) const
    {
        inverte(bloco);
        blowfish_decrypt(&m_ctx, kBloco, bloco, bloco);
        inverte(bloco);
    }

private:
    static void inverte(uint8_t *b)
    {
        std::swap(b[0], b[3]);
        std::swap(b[1], b[2]);
        std::swap(b[4], b[7]);
        std::swap(b[5], b[6]);
    }

    Cifra() = default;

    QByteArray m_chave;
    blowfish_ctx m_ctx{};
};

void xorBloco(uint8_t *bloco, const uint8_t *anterior)
{
    for (qsizetype i = 0; i < kBloco; ++i)
        bloco[i] ^= anterior[i];
}

QByteArray cifraBytes(const QByteArray &texto)
{
    const Cifra &cifra = Cifra::atual();
    const qsizetype inteiros = texto.size() / kBloco;
    QByteArray saida((inteiros + 2) * kBloco, '\0');
    auto *out = reinterpret_cast<uint8_t *>(saida.data());

    // C0 = E(R), the chaining value of the first block.
    const quint64 inicial = QRandomGenerator::system()->generate64();
    std::memcpy(out, &inicial, kBloco);
    cifra.cifra(out);

    for (qsizetype i = 0; i < inteiros; ++i) {
        uint8_t *bloco = out + (i + 1) * kBloco;
        std::memcpy(bloco, texto.constData() + i * kBloco, kBloco);
        xorBloco(bloco, bloco - kBloco);
        cifra.cifra(bloco);
    }

    // The final block: the bytes left, zeros, and their count last.
    uint8_t *final = out + (inteiros + 1) * kBloco;
    const qsizetype resto = texto.size() - inteiros * kBloco;
    std::memcpy(final, texto.constData() + inteiros * kBloco, size_t(resto));
    final[kBloco - 1] = uint8_t(resto);
    xorBloco(final, final - kBloco);
    cifra.cifra(final);
    return saida;
}

bool decifraBytes(const QByteArray &cifrado, QByteArray &texto)
{
    if (cifrado.size() < 2 * kBloco || cifrado.size() % kBloco != 0)
        return false;
    const Cifra &cifra = Cifra::atual();
    const auto *in = reinterpret_cast<const uint8_t *>(cifrado.constData());
    const qsizetype blocos = cifrado.size() / kBloco;
    QByteArray saida(cifrado.size() - kBloco, '\0');
    auto *out = reinterpret_cast<uint8_t *>(saida.data());
    for (qsizetype i = 1; i < blocos; ++i) {
        uint8_t *bloco = out + (i - 1) * kBloco;
        std::memcpy(bloco, in + i * kBloco, kBloco);
        cifra.decifra(bloco);
        xorBloco(bloco, in + (i - 1) * kBloco);
    }
    // The final block holds the count of text bytes last and zeros after
    // the text: any other final block is no value of this key (a value
    // enciphered under another key, or altered), not a short text.
    const int contagem = out[(blocos - 1) * kBloco - 1];
    if (contagem >= kBloco)
        return false;
    for (qsizetype i = (blocos - 2) * kBloco + contagem; i < (blocos - 1) * kBloco - 1; ++i)
        if (out[i] != 0)
            return false;
    saida.truncate((blocos - 2) * kBloco + contagem);
    texto = saida;
    return true;
}

// ---------------------------------------------------------------------------
// Text files of signed lines: Windows-1252, lines ended by CR LF (a lone LF
// is read as a line end too).

bool leLinhas(const QString &arquivo, QStringList &linhas)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return false;
    linhas.clear();
    if (bytes.isEmpty())
        return true;
    const QString texto = platform::fromCp1252(bytes);
    linhas = texto.split(QLatin1Char('\n'));
    if (texto.endsWith(QLatin1Char('\n')))
        linhas.removeLast();
    for (QString &l : linhas) {
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    }
    return true;
}

// EXTRATO.TXT is signed through EXTRATO.111 in its folder.
QString arquivoTrabalho(const QString &arquivo)
{
    const QFileInfo info(arquivo);
    const QString nome = info.fileName();
    const qsizetype ponto = nome.indexOf(QLatin1Char('.'));
    const QString base = ponto < 0 ? nome : nome.left(ponto + 1);
    QString trabalho = info.dir().filePath(base + QLatin1String("111"));
    // A file already named so is not written over before it is whole.
    if (QFileInfo(trabalho).absoluteFilePath() == info.absoluteFilePath())
        trabalho += QLatin1String(".111");
    return trabalho;
}

QString valorInicialCadeia(qsizetype linhas)
{
    return platform::installSettings().signatureTag + QString::number(linhas);
}

} // namespace

QString CriptografaTexto(const QString &texto)
{
    return QString::fromLatin1(cifraBytes(platform::toCp1252(texto)).toBase64());
}

QString DescriptografaTexto(const QString &valor, bool *ok)
{
    if (ok)
        *ok = false;
    for (QChar c : valor) {
        if (c < QLatin1Char('+') || c > QLatin1Char('z'))
            return {};
    }
    const auto base64 = QByteArray::fromBase64Encoding(
        valor.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    // Only the value as the cipher writes it is read: the standard alphabet
    // with its "=" padding, nothing left out and no stray bits, so that a
    // value changed by hand is refused instead of read as some other text.
    QByteArray texto;
    if (!base64 || base64.decoded.toBase64() != valor.toLatin1() || !decifraBytes(*base64, texto))
        return {};
    if (ok)
        *ok = true;
    return platform::fromCp1252(texto);
}

const char *CriptografaTextoPChar(const QString &texto)
{
    thread_local QByteArray guardado;
    guardado = CriptografaTexto(texto).toLatin1();
    return guardado.constData();
}

QString DescriptografaAssinatura(const QString &assinatura, bool *ok)
{
    return DescriptografaTexto(assinatura, ok);
}

qint64 SomaCaracteresLinha(const QString &texto)
{
    qint64 soma = 0;
    for (char c : platform::toCp1252(platform::trimBlanks(texto))) {
        const auto codigo = static_cast<unsigned char>(c);
        soma += codigo <= 32 ? 1 : codigo;
    }
    return soma;
}

QString AssinaturaLinha(const QString &texto)
{
    return CriptografaTexto(QString::number(SomaCaracteresLinha(texto)));
}

bool AssinaArquivo(const QString &arquivo)
{
    if (!QFileInfo(arquivo).isFile())
        return false;
    QStringList linhas;
    if (!leLinhas(arquivo, linhas))
        return false;

    QStringList escritas;
    for (const QString &linha : std::as_const(linhas)) {
        if (!platform::trimBlanks(linha).isEmpty())
            escritas << linha;
    }

    // The chain starts from the number of lines that are written, which is
    // what the verifier counts in the signed file.
    QString cadeia = valorInicialCadeia(escritas.size());
    QByteArray saida;
    for (const QString &linha : std::as_const(escritas)) {
        const QString assinatura = AssinaturaLinha(linha + cadeia);
        saida += platform::toCp1252(linha + assinatura) + "\r\n";
        cadeia = assinatura;
    }

    const QString trabalho = arquivoTrabalho(arquivo);
    QFile f(trabalho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const bool gravou = f.write(saida) == saida.size() && f.flush();
    f.close();
    if (!gravou || f.error() != QFileDevice::NoError || !platform::replaceFile(trabalho, arquivo)) {
        QFile::remove(trabalho);
        return false;
    }
    return true;
}

bool VerificaAssinaturaArquivo(const QString &arquivo)
{
    if (!QFileInfo(arquivo).isFile())
        return false;
    QStringList linhas;
    if (!leLinhas(arquivo, linhas))
        return false;

    QString cadeia = valorInicialCadeia(linhas.size());
    for (const QString &linha : std::as_const(linhas)) {
        if (linha.size() < kTamanhoAssinatura)
            return false;
        const QString corpo = linha.left(linha.size() - kTamanhoAssinatura);
        const QString assinatura = linha.right(kTamanhoAssinatura);
        bool ok = false;
        const QString soma = DescriptografaAssinatura(assinatura, &ok);
        if (!ok || soma != QString::number(SomaCaracteresLinha(corpo + cadeia)))
            return false;
        cadeia = assinatura;
    }
    return true;
}
