// Helpers of the archive tests: archives built byte by byte (never by the
// writer under test), a strict reader of the layout to check what the writer
// wrote, and small file helpers.
#pragma once

#include "uBackupFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QtEndian>

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <vector>

namespace kit {

// The bytes come out lowest first on a host of either byte order, so 5 becomes 05 00 00 00 and -1
// becomes FF FF FF FF.
inline QByteArray le32(qint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// Does no bounds check of its own: at + 4 must not pass the end of b, which parse() makes sure of
// before it calls.
inline qint32 readLe32(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<qint32>(b.constData() + at);
}

inline QByteArray zlibStream(const QByteArray &data, int level = 6)
{
    // size goes in as the capacity of the buffer, large enough for data that does not compress,
    // and comes back from compress2 as the length really written. The resize below needs that
    // second value.
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), '\0');
    compress2(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(data.constData()),
              uLong(data.size()), level);
    out.resize(qsizetype(size));
    return out;
}

// Inflates one complete zlib stream; empty optional-like flag through ok.
inline QByteArray inflateAll(const QByteArray &z, bool &ok)
{
    // Zeroed, so that zlib finds null allocator pointers and uses its own allocator.
    z_stream s{};
    inflateInit(&s);
    // The output has a fixed room of 1 MiB. A stream that inflates to more does not reach its end
    // and comes back with ok false.
    QByteArray out(1 << 20, '\0');
    s.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(z.constData()));
    s.avail_in = uInt(z.size());
    s.next_out = reinterpret_cast<Bytef *>(out.data());
    s.avail_out = uInt(out.size());
    // Both halves matter: a stream cut short never gives Z_STREAM_END, and bytes after a complete
    // stream leave avail_in above 0.
    ok = inflate(&s, Z_FINISH) == Z_STREAM_END && s.avail_in == 0;
    out.resize(qsizetype(s.total_out));
    inflateEnd(&s);
    return out;
}

// Packs an MS-DOS stamp, date in the upper 16 bits and time in the lower. 2024-06-01 12:00:00
// gives 44 << 9 | 6 << 5 | 1 = 0x58C1 and 12 << 11 = 0x6000, so 0x58C16000. Seconds are halved, so
// an odd second is lost.
inline quint32 dos(int y, int mo, int d, int h, int mi, int s)
{
    return quint32((y - 1980) << 9 | mo << 5 | d) << 16 | quint32(h << 11 | mi << 5 | s / 2);
}

// An archive written field by field.
struct Bytes {
    QByteArray b;

    Bytes &i32(qint32 v) { b += le32(v); return *this; }
    Bytes &raw(const QByteArray &bytes) { b += bytes; return *this; }
    // total and count are written as given and not worked out from the entries, so a test can
    // state numbers that do not match the content.
    Bytes &header(const QByteArray &title = {}, qint32 total = 0, qint32 count = 0)
    {
        return i32(qint32(title.size())).raw(title).i32(total).i32(count);
    }
    Bytes &name(const QByteArray &n) { return i32(qint32(n.size())).raw(n); }
    Bytes &entry(const QByteArray &n, quint32 date) { return name(n).i32(qint32(date)); }
    // The explicit length keeps the zero byte, at which a plain C string would end.
    Bytes &mark() { return raw(QByteArray("EC2\0", 4)); }
    // A negative length marks bytes stored as they are: 3616 raw bytes are announced as -3616.
    Bytes &rawBlock(const QByteArray &data) { return i32(-qint32(data.size())).raw(data); }
    // A positive length is the compressed size, not the size of the data.
    Bytes &zBlock(const QByteArray &data) { const QByteArray z = zlibStream(data); return i32(qint32(z.size())).raw(z); }
    Bytes &endData() { return i32(0); }
    // The same four zero bytes as endData(). Only the position tells them apart: here a name
    // length is expected, there a block length.
    Bytes &end() { return i32(0); }
    // A whole entry whose content goes in zlib blocks of 16384 bytes.
    Bytes &file(const QByteArray &n, quint32 date, const QByteArray &content)
    {
        entry(n, date).mark();
        // Content of 20000 bytes gives blocks of 16384 and 3616. Empty content gives no block,
        // only the mark and the closing zero.
        for (qsizetype at = 0; at < content.size(); at += 16384)
            zBlock(content.mid(at, 16384));
        return endData();
    }
};

struct Block {
    // Kept with the sign it has in the archive, since the sign tells raw (negative) from zlib
    // (positive).
    qint32 length = 0;
    QByteArray payload;
};

struct Entry {
    QByteArray name;
    quint32 date = 0;
    qsizetype dataAt = 0; // offset of the data mark
    std::vector<Block> blocks;

    QByteArray content() const
    {
        QByteArray all;
        for (const Block &b : blocks) {
            bool ok = true;
            all += b.length < 0 ? b.payload : inflateAll(b.payload, ok);
            // A block that does not inflate fails the running test but does not stop the loop, so
            // the content returned may be incomplete.
            EXPECT_TRUE(ok);
        }
        return all;
    }
};

// One volume as the writer laid it out. A continuation volume (no header)
// starts with the data section of the cut file, kept as an entry without name.
struct Volume {
    QByteArray title;
    // As read from the header. Both stay 0 for a continuation volume.
    qint32 total = 0, count = 0;
    std::vector<Entry> entries;
    QByteArray nextDisk; // "NEXT:DISKnnn" when the volume is cut
    bool endMark = false;
    // Set only when the volume closes with an end mark or a NEXT:DISK name and not one byte
    // follows.
    bool ok = false;
};

// Any break of the layout returns at once with ok false, and the entries read until then stay in
// the result. Check ok before relying on them.
inline Volume parse(const QByteArray &a, bool continuation = false)
{
    Volume v;
    qsizetype at = 0;
    auto need = [&](qsizetype n) { return at + n <= a.size(); };
    // Moves on only after a successful read.
    auto int32 = [&](qint32 &out) {
        if (!need(4))
            return false;
        out = readLe32(a, at);
        at += 4;
        return true;
    };
    auto section = [&](Entry &e) {
        if (!need(4) || a.mid(at, 4) != QByteArray("EC2\0", 4))
            return false;
        e.dataAt = at;
        at += 4;
        for (;;) {
            qint32 l;
            if (!int32(l))
                return false;
            if (l == 0)
                return true;
            // Widened before the sign is turned, because the negation of the smallest qint32 does
            // not fit into 32 bits.
            const qsizetype n = l < 0 ? -qsizetype(l) : l;
            if (n > 16384 || !need(n))
                return false;
            e.blocks.push_back(Block{l, a.mid(at, n)});
            at += n;
        }
    };
    if (continuation) {
        Entry e;
        if (!section(e))
            return v;
        v.entries.push_back(e);
    } else {
        qint32 tl;
        if (!int32(tl) || tl < 0 || !need(tl))
            return v;
        v.title = a.mid(at, tl);
        at += tl;
        if (!int32(v.total) || !int32(v.count))
            return v;
    }
    for (;;) {
        qint32 nl;
        if (!int32(nl) || nl < 0 || !need(nl))
            return v;
        if (nl == 0) {
            v.endMark = true;
            v.ok = at == a.size();
            return v;
        }
        const QByteArray n = a.mid(at, nl);
        at += nl;
        // This name closes the volume and has no date or data section after it, so it must be
        // recognised before those are read.
        if (n.startsWith("NEXT:DISK")) {
            v.nextDisk = n;
            v.ok = at == a.size();
            return v;
        }
        Entry e;
        e.name = n;
        qint32 d;
        if (!int32(d) || !section(e))
            return v;
        e.date = quint32(d);
        v.entries.push_back(e);
    }
}

// A file that cannot be opened gives the same empty array as an empty file. Where the difference
// matters, check that the file exists too.
inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeFile(const QString &path, const QByteArray &content, const QDateTime &when = {})
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // The assertion returns from this helper only; the calling test records the failure and runs
    // on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(content);
    // The content must be on its way to the file before the time is set, or a later write of the
    // buffer would change the time again.
    f.flush();
    if (when.isValid())
        f.setFileTime(when, QFileDevice::FileModificationTime);
}

inline QByteArray randomBytes(qsizetype n, unsigned seed = 7)
{
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 gen(seed);
    QByteArray b(n, '\0');
    for (char &c : b)
        c = char(gen() & 0xFF);
    return b;
}

// Text that compresses like the data packets of a movement file.
inline QByteArray packetText(qsizetype n, unsigned seed = 3)
{
    std::mt19937 gen(seed);
    QByteArray b;
    while (b.size() < n) {
        b += "<ROW UNIDADE_ID=\"" + QByteArray::number(gen() % 9000000 + 1000000) + "\" VOLK=\""
            + QByteArray::number(gen() % 9999999) + "\" NOME_FANTA=\"UNIDADE BASICA "
            + QByteArray::number(gen() % 500) + "\" STATUSMOV=\"2\"/>\r\n";
    }
    // The text is cut at exactly n bytes, usually in the middle of a row.
    b.truncate(n);
    return b;
}

// Every entry of a folder, hidden ones and subfolders included, as relative paths.
inline QStringList tree(const QString &folder)
{
    QStringList out;
    const QDir dir(folder);
    for (const QFileInfo &fi : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                                 QDir::Name)) {
        out << fi.fileName();
        // A link to a folder is listed but not entered, so a link back to a parent cannot make the
        // recursion endless.
        if (fi.isDir() && !fi.isSymLink())
            for (const QString &sub : tree(fi.absoluteFilePath()))
                out << fi.fileName() + '/' + sub;
    }
    return out;
}

// What a run reported through OnError.
struct Reported {
    std::vector<std::pair<int, QString>> errors;
    // The handler keeps a pointer to this object, which must therefore stay alive and in place
    // during every run of bf.
    void attach(TBackupFile &bf)
    {
        bf.OnError = [this](TBackupFile &, int code, const QString &text) { errors.emplace_back(code, text); };
    }
};

} // namespace kit
