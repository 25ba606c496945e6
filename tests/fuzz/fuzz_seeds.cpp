// Writes the fuzz target's seed corpus into the folder named on the command
// line: valid archives with raw and zlib blocks, empty files, every
// compression level, the identity list and the first volume of a split one.
#include "uBackupFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstdio>
#include <random>

namespace {

QByteArray text(int n)
{
    QByteArray b;
    for (int i = 0; b.size() < n; ++i)
        b += "<ROW UNIDADE_ID=\"" + QByteArray::number(2000000 + i * 7) + "\" STATUSMOV=\"2\"/>\r\n";
    b.truncate(n);
    return b;
}

QByteArray noise(int n)
{
    std::mt19937 gen(11);
    QByteArray b(n, '\0');
    for (char &c : b)
        c = char(gen() & 0xFF);
    return b;
}

bool put(const QString &path, const QByteArray &content)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <corpus folder>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir src;
    QDir().mkpath(out);
    const QString a = src.filePath("lprax004.xml"), b = src.filePath("vazio.txt"), c = src.filePath("ruido.bin"),
                  d = src.filePath(QString::fromUtf8("informação.txt")), e = src.filePath("ruido2.bin");
    if (!put(a, text(40000)) || !put(b, {}) || !put(c, noise(20000)) || !put(d, "VOLK\r\n3.1.70\r\n")
        || !put(e, noise(33000)))
        return 1;

    struct Seed {
        const char *name;
        QStringList files;
        TCompressionLevel level;
        bool ids;
        qint64 maxSize;
    };
    const Seed seeds[] = {
        {"empty", {}, clFastest, false, 0},
        {"zero-byte", {b}, clFastest, false, 0},
        {"short-text", {d}, clFastest, false, 0},
        {"text-blocks", {a}, clFastest, false, 0},
        {"raw-and-zlib", {c}, clFastest, false, 0},
        {"two-raw-blocks", {e}, clFastest, false, 0},
        {"stored-level", {d, b}, clNone, false, 0},
        {"best-level", {d}, clMax, false, 0},
        {"identity-list", {d, b}, clDefault, true, 0},
        {"volume", {c, d}, clFastest, false, 16489 + 8000},
    };
    for (const Seed &s : seeds) {
        TBackupFile bf;
        bf.SetBackupTitle(QString::fromUtf8("Exportação de Municipal para Estadual*MN"));
        bf.SetCompressionLevel(s.level);
        bf.SetSaveFileID(s.ids);
        bf.SetMaxSize(s.maxSize);
        bf.OnError = [](TBackupFile &, int code, const QString &text) {
            std::fprintf(stderr, "fuzz_seeds: %d %s\n", code, qPrintable(text));
        };
        bf.OnNeedDisk = [](TBackupFile &, quint16, bool &go) { go = true; };
        if (!bf.Backup(s.files, out + '/' + s.name + ".bck"))
            return 1;
    }
    // By hand: a file over the user's keep.txt, then, with the stored paths
    // kept, a file where the restore has just made a folder, so that the last
    // rename fails and the user's file must come back.
    QByteArray clash;
    auto i32 = [&](qint32 v) {
        const qint32 le = qToLittleEndian(v);
        clash.append(reinterpret_cast<const char *>(&le), 4);
    };
    auto entry = [&](const QByteArray &name, const QByteArray &content) {
        i32(qint32(name.size()));
        clash += name;
        i32(0x58C16000); // 2024-06-01 12:00:00
        clash += QByteArray("EC2\0", 4);
        i32(-qint32(content.size()));
        clash += content;
        i32(0);
    };
    i32(0);
    i32(9);
    i32(3);
    entry("keep.txt", "new");
    entry("d\\f.txt", "f");
    entry("d", "d");
    i32(0);
    if (!put(out + "/folder-in-the-way.bck", clash))
        return 1;

    // Later volumes of the split seed are no archives of their own.
    for (const QString &name : QDir(out).entryList({"volume.0*"}, QDir::Files))
        QFile::remove(out + '/' + name);
    return 0;
}
