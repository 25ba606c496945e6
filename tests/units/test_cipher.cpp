// The string cipher and the signature of text files.
#include "uCriptografia.h"

#include "Cp1252.h"
#include "ProgramFolder.h"
#include "platform/QtPrint.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

QString u8(const char *s)
{
    return QString::fromUtf8(s);
}

QString decipher(const QString &value, bool *ok = nullptr)
{
    return DescriptografaTexto(value, ok);
}

// The value with the unused low bits of its last Base64 digit (the one
// before "==") set to `bits`: the same bytes, written in a form the cipher
// never writes.
QString withLast(const QString &value, int bits)
{
    static const QString alphabet =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
    QString out = value;
    const qsizetype at = value.size() - 3;
    out[at] = alphabet[alphabet.indexOf(value[at]) | bits];
    return out;
}

} // namespace

TEST(LineChecksum, Examples)
{
    const struct {
        const char *text;
        qint64 sum;
    } cases[] = {
        {"abc", 294},
        {"  a b  ", 196},  // outer blanks trimmed, the inner one counts 1
        {"a\tb\r\n", 196}, // control characters likewise
        {"a  b", 197},
        {"", 0},
        {" \t ", 0},
        {"Ç", 199},       // the Windows-1252 code
        {"€", 128},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SomaCaracteresLinha(u8(c.text)), c.sum) << c.text;
}

TEST(Cipher, LengthsOfEncipheredValues)
{
    const struct {
        int textLength, base64Length;
    } cases[] = {{0, 24}, {1, 24}, {7, 24}, {8, 32}, {15, 32}, {16, 44}, {100, 152}};
    for (const auto &c : cases) {
        const QString text(c.textLength, QLatin1Char('x'));
        const QString value = CriptografaTexto(text);
        EXPECT_EQ(value.size(), c.base64Length) << c.textLength;
        EXPECT_EQ(decipher(value), text) << c.textLength;
    }
    EXPECT_TRUE(CriptografaTexto(QString()).endsWith(QLatin1String("==")));
    EXPECT_EQ(AssinaturaLinha(QString(9999, QLatin1Char('z'))).size(), 24); // seven-digit sum
}

TEST(Cipher, SameTextTwiceGivesTwoValuesThatBothDecipher)
{
    const QString text = QStringLiteral("SENHA123");
    const QString a = CriptografaTexto(text);
    const QString b = CriptografaTexto(text);
    EXPECT_NE(a, b);
    bool okA = false, okB = false;
    EXPECT_EQ(decipher(a, &okA), text);
    EXPECT_EQ(decipher(b, &okB), text);
    EXPECT_TRUE(okA && okB);
}

TEST(Cipher, TextRoundTrips)
{
    const char *const texts[] = {
        "", "a", "Ação", "SÃO JOÃO D'ÁGUA – “aspas” 12,50 €", "VOLK:2345676;LAT:-15.7801;LNG:-47.9292;",
        "linha 1\r\nlinha 2", "01/01/2015",
    };
    for (const char *t : texts) {
        bool ok = false;
        EXPECT_EQ(decipher(CriptografaTexto(u8(t)), &ok), u8(t)) << t;
        EXPECT_TRUE(ok) << t;
    }
    EXPECT_EQ(decipher(QString::fromLatin1(CriptografaTextoPChar(u8("Ação")))), u8("Ação"));
}

TEST(Cipher, ReadsValuesOfAnotherBlowfishImplementation)
{
    // Made with OpenSSL's Blowfish under the MD5 of the default pass phrase,
    // with the framing of the system (enciphered initial block as chaining
    // value, final count block, little-endian halves).
    const struct {
        const char *value, *text;
    } cases[] = {
        {"u+o8xzEZxoPMg+/QeKl9UEKEUDK6HIEn", "Ação – 12,50 €"},
        {"gL9LxIOXC1nKkkcfVo+FwA==", ""},
        {"PeoeehAcZBZJwPf13rPctOtSMKaPF7d2", "12345678"},
    };
    for (const auto &c : cases) {
        bool ok = false;
        EXPECT_EQ(decipher(QString::fromLatin1(c.value), &ok), u8(c.text)) << c.value;
        EXPECT_TRUE(ok) << c.value;
    }
}

TEST(Cipher, AFinalBlockWithFillerLeftIsNoValue)
{
    // The final block is chained with the one before it: changing the
    // initial block changes the deciphered count byte. "ABCDEFG" told to hold
    // 0 or 3 bytes would read as "" or "ABC" with the rest left as filler,
    // which the cipher never writes (it fills with zeros).
    const QByteArray cifrado = QByteArray::fromBase64(CriptografaTexto(QStringLiteral("ABCDEFG")).toLatin1());
    for (int contagem : {0, 3}) {
        QByteArray b = cifrado;
        b[7] = char(b[7] ^ char(7 ^ contagem));
        bool ok = true;
        EXPECT_EQ(decipher(QString::fromLatin1(b.toBase64()), &ok), QString()) << contagem;
        EXPECT_FALSE(ok) << contagem;
    }
}

TEST(Cipher, MalformedValuesAreRefused)
{
    const QString good = CriptografaTexto(QStringLiteral("abc"));
    const QString cases[] = {
        QString(),                                    // no initial block
        QStringLiteral("AAAAAAAAAAA="),               // 8 bytes: initial block only
        QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAAA="), // 20 bytes: not whole blocks
        good.left(23),                                // cut
        good + QLatin1Char('!'),                      // below "+"
        good.left(22) + QStringLiteral("{="),         // above "z"
        good.left(10) + QLatin1Char(':') + good.mid(11), // inside the range, not Base64
        good + QLatin1Char('\n'),
        QStringLiteral("aGVsbG8gd29ybGQhIQ== "),
        // Not as the cipher writes it: the padding left out, stray bits in
        // the last character, a character of the URL alphabet.
        good.left(22),
        withLast(good, 1),
        good.left(10) + QLatin1Char('-') + good.mid(11),
        good.left(10) + QLatin1Char('_') + good.mid(11),
        QStringLiteral("gL9LxIOXC1nKkkcfVo+FwA"),
        QStringLiteral("gL9LxIOXC1nKkkcfVo+FwB=="),
        QStringLiteral("gL9LxIOXC1nKkkcfVo+FwA==AAAA"),
    };
    for (const QString &value : cases) {
        bool ok = true;
        EXPECT_EQ(decipher(value, &ok), QString()) << value.toStdString();
        EXPECT_FALSE(ok) << value.toStdString();
    }
    bool ok = true;
    EXPECT_EQ(DescriptografaAssinatura(QStringLiteral("curta"), &ok), QString());
    EXPECT_FALSE(ok);
}

TEST_F(ProgramFolder, KeyFollowsTheInstallationSettings)
{
    const QString text = QStringLiteral("usuario");
    const QString underDefault = CriptografaTexto(text);

    writeSettings("[Cifra]\r\nFraseSenha=OutraFrase!!\r\n");
    const QString underOther = CriptografaTexto(text);
    EXPECT_EQ(decipher(underOther), text);
    EXPECT_NE(decipher(underDefault), text);

    writeSettings("[Cifra]\r\nResumo=SHA256\r\n");
    const QString underSha = CriptografaTexto(text);
    EXPECT_EQ(decipher(underSha), text);
    EXPECT_NE(decipher(underDefault), text);

    writeSettings("");
    EXPECT_EQ(decipher(underDefault), text);
}

// ---------------------------------------------------------------------------
// Signed files

namespace {

class SignedFile : public ProgramFolder {
protected:
    QString file() const { return path(QStringLiteral("EXTRATO.TXT")); }

    void writeLines(const QStringList &lines, const char *end = "\r\n")
    {
        QByteArray bytes;
        for (const QString &l : lines)
            bytes += platform::toCp1252(l) + end;
        write(file(), bytes);
    }
    QStringList lines() const
    {
        QString text = platform::fromCp1252(read(file()));
        QStringList out = text.split(QStringLiteral("\r\n"));
        if (!out.isEmpty() && out.last().isEmpty())
            out.removeLast();
        return out;
    }
    void setLines(const QStringList &l) { writeLines(l); }
    QStringList signedSample()
    {
        writeLines({u8("0001 JOSÉ DA SILVA   "), QStringLiteral("0002 MARIA SOUZA"), QStringLiteral("0003 FIM")});
        EXPECT_TRUE(AssinaArquivo(file()));
        return lines();
    }
};

} // namespace

TEST_F(SignedFile, SignedLinesCarryTheirChainedSignatures)
{
    const QStringList original = {u8("0001 JOSÉ DA SILVA   "), QStringLiteral("0002 MARIA SOUZA"),
                                  QStringLiteral("0003 FIM")};
    const QStringList signedLines = signedSample();
    ASSERT_EQ(signedLines.size(), 3);

    // Each line is the line as it was followed by 24 characters; the first
    // is chained to the tag and the number of lines, each further one to the
    // signature before it.
    QString chain = QString::fromLatin1(platform::kDefaultSignatureTag) + QStringLiteral("3");
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(signedLines[i].size(), original[i].size() + 24);
        EXPECT_TRUE(signedLines[i].startsWith(original[i]));
        const QString signature = signedLines[i].right(24);
        EXPECT_EQ(DescriptografaAssinatura(signature), QString::number(SomaCaracteresLinha(original[i] + chain)));
        chain = signature;
    }
    EXPECT_TRUE(read(file()).contains("JOS\xC9 DA SILVA"));
    EXPECT_TRUE(VerificaAssinaturaArquivo(file()));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("EXTRATO.111"))));
}

TEST_F(SignedFile, TamperedFilesFailVerification)
{
    const QStringList good = signedSample();
    ASSERT_TRUE(VerificaAssinaturaArquivo(file()));

    QStringList bodyChanged = good;
    bodyChanged[1].replace(QStringLiteral("MARIA"), QStringLiteral("MARIO"));
    QStringList sameSumChanged = good; // a different line with the same checksum
    sameSumChanged[2].replace(QStringLiteral("FIM"), QStringLiteral("FMI"));
    QStringList blankAdded = good;
    blankAdded[0].insert(4, QLatin1Char(' '));
    QStringList swapped = good;
    swapped.swapItemsAt(0, 1);
    QStringList lastSwapped = good;
    lastSwapped.swapItemsAt(1, 2);
    QStringList removedFirst = good.mid(1);
    QStringList removedLast = good.mid(0, 2);
    QStringList added = good;
    added << good.last();
    QStringList short1 = good;
    short1[1] = QStringLiteral("0002");
    QStringList signatureChanged = good;
    signatureChanged[2][signatureChanged[2].size() - 5] = QLatin1Char('!');

    const struct {
        const char *what;
        QStringList lines;
        bool verifies;
    } cases[] = {
        {"untouched", good, true},
        {"body changed", bodyChanged, false},
        {"blank added in a body", blankAdded, false},
        {"two lines swapped", swapped, false},
        {"last two swapped", lastSwapped, false},
        {"first line removed", removedFirst, false},
        {"last line removed", removedLast, false},
        {"line added", added, false},
        {"line shorter than a signature", short1, false},
        {"signature character outside Base64", signatureChanged, false},
    };
    for (const auto &c : cases) {
        setLines(c.lines);
        EXPECT_EQ(VerificaAssinaturaArquivo(file()), c.verifies) << c.what;
    }
    // Same checksum: the signature cannot tell (the line sum is all it holds).
    setLines(sameSumChanged);
    EXPECT_TRUE(VerificaAssinaturaArquivo(file()));
}

TEST_F(SignedFile, BlankLinesAreDroppedAndTheFileStillVerifies)
{
    writeLines({QStringLiteral("LINHA 1"), QString(), QStringLiteral("   "), QStringLiteral("LINHA 2"),
                QStringLiteral("\t"), QStringLiteral("LINHA 3")});
    ASSERT_TRUE(AssinaArquivo(file()));
    const QStringList signedLines = lines();
    ASSERT_EQ(signedLines.size(), 3);
    EXPECT_TRUE(signedLines[0].startsWith(QStringLiteral("LINHA 1")));
    EXPECT_TRUE(signedLines[2].startsWith(QStringLiteral("LINHA 3")));
    EXPECT_TRUE(VerificaAssinaturaArquivo(file()));
}

TEST_F(SignedFile, LineEndsAndLastLineWithoutEnd)
{
    // Lines ended by a lone line feed, the last one by nothing.
    write(file(), "A\nB\nC");
    ASSERT_TRUE(AssinaArquivo(file()));
    EXPECT_EQ(lines().size(), 3);
    EXPECT_TRUE(read(file()).endsWith("\r\n"));
    EXPECT_TRUE(VerificaAssinaturaArquivo(file()));
}

TEST_F(SignedFile, AllBlankFileBecomesEmpty)
{
    writeLines({QString(), QStringLiteral("  "), QString()});
    ASSERT_TRUE(AssinaArquivo(file()));
    EXPECT_TRUE(QFile::exists(file()));
    EXPECT_EQ(read(file()), QByteArray());
}

TEST_F(SignedFile, MissingFilesAndOtherTags)
{
    EXPECT_FALSE(AssinaArquivo(path(QStringLiteral("NADA.TXT"))));
    EXPECT_FALSE(VerificaAssinaturaArquivo(path(QStringLiteral("NADA.TXT"))));
    EXPECT_FALSE(AssinaArquivo(dir.path()));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("NADA.111"))));

    signedSample();
    writeSettings("[Cifra]\r\nEtiquetaAssinatura=OUTRAETIQ1\r\n");
    EXPECT_FALSE(VerificaAssinaturaArquivo(file()));
    writeSettings("");
    EXPECT_TRUE(VerificaAssinaturaArquivo(file()));
}

TEST_F(SignedFile, WorkFileNames)
{
    // The work file is the name up to its first dot and "111"; a name that
    // already is the work file's is signed all the same.
    const char *const names[] = {"SEM_PONTO", "A.B.TXT", "ARQUIVO.111"};
    for (const char *name : names) {
        const QString f = path(QString::fromLatin1(name));
        write(f, "X1\r\nX2\r\n");
        ASSERT_TRUE(AssinaArquivo(f)) << name;
        EXPECT_TRUE(VerificaAssinaturaArquivo(f)) << name;
        const QStringList left = QDir(dir.path()).entryList(QDir::Files);
        EXPECT_EQ(left, QStringList({QString::fromLatin1(name)})) << name;
        QFile::remove(f);
    }
}
