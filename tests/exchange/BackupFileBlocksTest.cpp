// The blocks of a file are deflated and inflated side by side: the archive
// must hold exactly what one thread of zlib writes, block after block, and a
// damaged block far into a file must still refuse the archive.
#include "ArchiveKit.h"

#include <QTemporaryDir>

using namespace kit;

namespace {

// The block one thread of zlib writes for `data` (at most 16384 bytes) at
// the archive's level: one stream when it fits into one block, the bytes
// as they are otherwise.
Block referenceBlock(const QByteArray &data, int level)
{
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, level, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY), Z_OK);
    QByteArray out(16384, '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = 16384;
    const int rc = deflate(&z, Z_FINISH);
    deflateEnd(&z);
    if (rc != Z_STREAM_END)
        return Block{-qint32(data.size()), data};
    out.truncate(16384 - qsizetype(z.avail_out));
    return Block{qint32(out.size()), out};
}

// Text with stretches of noise, so that one file holds both kinds of block.
QByteArray mixed(qsizetype size)
{
    QByteArray b = packetText(size, 11);
    const QByteArray noise = randomBytes(3 * 16384 + 100, 5);
    for (qsizetype at = 20 * 16384; at + noise.size() < b.size(); at += 70 * 16384)
        b.replace(at, noise.size(), noise);
    return b;
}

} // namespace

TEST(ArchiveBlocks, SameBytesAsOneThreadOfZlibAtEveryLevel)
{
    QTemporaryDir dir;
    // Sizes around the batches the writer reads (64 blocks) and the chunks
    // it reads them in (16 blocks), and a file of many batches.
    const std::vector<std::pair<QString, QByteArray>> files = {
        {"a-empty.xml", {}},
        {"b-one.xml", "x"},
        {"c-batch.xml", packetText(64 * 16384, 2)},
        {"d-batch-plus.xml", packetText(64 * 16384 + 1, 3)},
        {"e-chunk-minus.xml", packetText(16 * 16384 - 1, 4)},
        {"f-many.xml", mixed(300 * 16384 + 777)},
        {"g-noise.xml", randomBytes(130 * 16384 + 5, 9)},
    };
    for (const auto &[name, content] : files)
        writeFile(dir.filePath(name), content);
    const struct {
        TCompressionLevel level;
        int zlibLevel;
    } levels[] = {{clFastest, 1}, {clNone, 0}, {clDefault, Z_DEFAULT_COMPRESSION}, {clMax, 9}};
    for (const auto &l : levels) {
        SCOPED_TRACE(l.zlibLevel);
        TBackupFile bf;
        bf.SetCompressionLevel(l.level);
        const QString archive = dir.filePath("out/a.bck");
        QDir().mkpath(dir.filePath("out"));
        ASSERT_TRUE(bf.Backup({dir.filePath("*.xml")}, archive));
        const Volume v = parse(readAll(archive));
        ASSERT_TRUE(v.ok);
        ASSERT_EQ(v.entries.size(), files.size());
        for (size_t f = 0; f < files.size(); ++f) {
            SCOPED_TRACE(files[f].first.toStdString());
            const QByteArray &content = files[f].second;
            const std::vector<Block> &blocks = v.entries[f].blocks;
            ASSERT_EQ(qsizetype(blocks.size()), (content.size() + 16383) / 16384);
            for (size_t i = 0; i < blocks.size(); ++i) {
                const Block want = referenceBlock(content.mid(qsizetype(i) * 16384, 16384), l.zlibLevel);
                ASSERT_EQ(blocks[i].length, want.length) << "block " << i;
                ASSERT_EQ(blocks[i].payload, want.payload) << "block " << i;
            }
        }
        // And every file comes back whole.
        const QString back = dir.filePath("back");
        QDir(back).removeRecursively();
        ASSERT_TRUE(bf.Restore(archive, back));
        for (const auto &[name, content] : files)
            EXPECT_EQ(readAll(back + '/' + name), content) << name.toStdString();
    }
}

TEST(ArchiveBlocks, DamagedOrMissingBlockFarIntoAFileRefusesTheArchive)
{
    const QByteArray content = packetText(200 * 16384 + 10, 6);
    auto build = [&](int damaged, bool cut) {
        Bytes a;
        a.header("", qint32(content.size()), 2).file("first.xml", dos(2024, 1, 2, 3, 4, 6), "first");
        a.entry("big.xml", dos(2024, 1, 2, 3, 4, 6)).mark();
        for (int i = 0; i * 16384 < content.size(); ++i) {
            if (cut && i == damaged)
                return a.b; // the archive ends inside the data section
            QByteArray z = zlibStream(content.mid(qsizetype(i) * 16384, 16384), 1);
            if (i == damaged)
                z[z.size() / 2] = char(z[z.size() / 2] ^ 0x55);
            a.i32(qint32(z.size())).raw(z);
        }
        return a.endData().end().b;
    };
    const struct {
        const char *what;
        int block;
        bool cut;
        int code;
    } cases[] = {
        {"no damage", -1, false, TBackupFile::errNone},
        {"damaged block in the third batch", 150, false, TBackupFile::errCompression},
        {"damaged last block", 200, false, TBackupFile::errCompression},
        {"archive cut in the second batch", 90, true, TBackupFile::errReadArchive},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString archive = dir.filePath("a.bck");
        writeFile(archive, build(c.block, c.cut));
        TBackupFile bf;
        Reported reported;
        reported.attach(bf);
        const QString out = dir.filePath("out");
        QDir().mkpath(out);
        const bool ok = bf.Restore(archive, out);
        EXPECT_EQ(bf.ErrorCode(), c.code);
        EXPECT_EQ(ok, c.code == TBackupFile::errNone);
        if (ok)
            EXPECT_EQ(readAll(out + "/big.xml"), content);
        else
            EXPECT_TRUE(tree(out).isEmpty()) << tree(out).join(',').toStdString();
    }
}
