// What the archive writer lays down, read back field by field.
#include "ArchiveKit.h"

#include <QBuffer>
#include <QTemporaryDir>

using namespace kit;

namespace {

// The name a file is stored under: its full path in lower case, with the
// backslashes that Windows readers split names on.
QByteArray storedName(const QString &path)
{
    // Lower-casing comes first, then the slashes, then one byte per character. toLatin1 agrees
    // with Windows-1252 except in the range 0x80 to 0x9F, so names holding characters such as the
    // euro sign need their expected bytes spelled out instead of this helper.
    return QString(path).toLower().replace('/', '\\').toLatin1();
}

// Runs one backup of a single file and returns the archive's raw bytes. The result is checked with
// EXPECT because ASSERT can only be used in functions returning void, so a failed backup still
// goes on to the read.
QByteArray backupOne(const QString &dir, const QByteArray &content, TCompressionLevel level)
{
    writeFile(dir + "/data.xml", content);
    TBackupFile bf;
    bf.SetCompressionLevel(level);
    EXPECT_TRUE(bf.Backup({dir + "/data.xml"}, dir + "/a.bck"));
    return readAll(dir + "/a.bck");
}

} // namespace

// One file of each kind: how its blocks are stored (sign of L per block).
TEST(ArchiveWriter, BlocksAreRawOrOneZlibStreamEach)
{
    struct Case {
        const char *what;
        QByteArray content;
        TCompressionLevel level;
        // One sign per block of at most 16384 content bytes: 40000 bytes make 16384 + 16384 +
        // 7232, hence three signs, and an empty file has none.
        std::vector<int> signs; // -1 raw, +1 zlib
    };
    // Full blocks go raw when the data is random or the level is clNone, while a block shorter
    // than 16384 is expected as zlib in each case that has one. That is why the last sign is 1
    // even where the ones before it are -1.
    const std::vector<Case> cases = {
        {"0-byte file", {}, clFastest, {}},
        {"16384 random bytes", randomBytes(16384), clFastest, {-1}},
        {"text of 40000 bytes", packetText(40000), clFastest, {1, 1, 1}},
        {"random 40000: a short last block is stored as zlib even when longer", randomBytes(40000), clFastest, {-1, -1, 1}},
        {"clNone: full blocks raw, short last block compressed", packetText(40000), clNone, {-1, -1, 1}},
        {"clMax text", packetText(20000), clMax, {1, 1}},
        {"clDefault text", packetText(20000), clDefault, {1, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QByteArray archive = backupOne(dir.path(), c.content, c.level);
        const Volume v = parse(archive);
        ASSERT_TRUE(v.ok);
        ASSERT_EQ(v.entries.size(), 1u);
        const Entry &e = v.entries[0];
        // Must stop the test on a mismatch, since the loop below indexes the signs by block
        // number.
        ASSERT_EQ(e.blocks.size(), c.signs.size());
        qsizetype at = 0;
        for (size_t i = 0; i < e.blocks.size(); ++i) {
            const Block &b = e.blocks[i];
            EXPECT_EQ(b.length < 0 ? -1 : 1, c.signs[i]) << "block " << i;
            bool ok = true;
            const QByteArray plain = b.length < 0 ? b.payload : inflateAll(b.payload, ok);
            EXPECT_TRUE(ok);
            // mid stops at the end of the content, so the last block is compared with what is
            // left: for 40000 bytes, 7232 bytes from offset 32768.
            EXPECT_EQ(plain, c.content.mid(at, 16384)) << "block " << i;
            at += plain.size();
        }
        // Catches an archive whose blocks all match but which ends before the content does.
        EXPECT_EQ(at, c.content.size());
        if (c.content.isEmpty()) { // data mark and end of data only: 8 bytes after the date
            // The length 12 is given because the expected bytes contain zeros, at which a plain C
            // string would end. mid without a length runs to the end of the archive, so a single
            // byte more would fail the comparison.
            EXPECT_EQ(archive.mid(e.dataAt), QByteArray("EC2\0\0\0\0\0" "\0\0\0\0", 12));
        }
        // Only the case of one full raw block gets here. Its length field is the byte count
        // negated, which is what the sign test above relies on.
        if (c.content.size() == 16384 && c.signs == std::vector<int>{-1}) {
            EXPECT_EQ(e.blocks[0].length, -16384);
        }
    }
}

TEST(ArchiveWriter, HeaderNamesAndDates)
{
    QTemporaryDir tmp;
    const QString dir = tmp.path() + "/Trabalho";
    // Both times have even seconds, because a DOS date counts seconds in steps of two and an odd
    // one could not be read back equal.
    const QDateTime d1(QDate(2024, 3, 15), QTime(10, 20, 30));
    const QDateTime d2(QDate(2026, 11, 2), QTime(23, 59, 58));
    writeFile(dir + "/CPRAX000.xml", packetText(1000), d1);
    writeFile(dir + "/info.txt", "linha\r\n", d2);

    TBackupFile bf;
    bf.SetBackupTitle(QString::fromUtf8("Exportação de Municipal para São Paulo*MN"));
    EXPECT_EQ(bf.Version(), "5.10");
    // The files are named in reverse alphabetical order, so the entry checks below also show that
    // the archive keeps the order of the masks.
    ASSERT_TRUE(bf.Backup({dir + "/info.txt", dir + "/CPRAX000.xml"}, dir + "/x.bck"));
    EXPECT_EQ(bf.FilesProcessed(), 2);

    const Volume v = parse(readAll(dir + "/x.bck"));
    ASSERT_TRUE(v.ok);
    // The title keeps its case, unlike file names, and takes one byte per accented letter: \xe7
    // and \xe3 where UTF-8 would need two bytes each.
    EXPECT_EQ(v.title, QByteArray("Exporta\xe7\xe3o de Municipal para S\xe3o Paulo*MN"));
    // The total counts content bytes before compression: 1000 for the XML file and 7 for "linha"
    // with its line end.
    EXPECT_EQ(v.total, 1000 + 7);
    EXPECT_EQ(v.count, 2);
    ASSERT_EQ(v.entries.size(), 2u);
    EXPECT_EQ(v.entries[0].name, storedName(dir + "/info.txt"));
    EXPECT_EQ(v.entries[1].name, storedName(dir + "/cprax000.xml"));
    // Checked against a literal so that the result does not rest on storedName alone: the folder
    // part is lower-cased too, not just the file name.
    EXPECT_TRUE(v.entries[1].name.endsWith("\\trabalho\\cprax000.xml"));
    EXPECT_EQ(v.entries[0].date, dos(2026, 11, 2, 23, 59, 58));
    EXPECT_EQ(v.entries[1].date, dos(2024, 3, 15, 10, 20, 30));
    EXPECT_EQ(v.entries[1].content(), packetText(1000));
}

TEST(ArchiveWriter, CollectsEachFileOnceAndNeverTheArchive)
{
    QTemporaryDir tmp;
    const QString dir = tmp.path();
    writeFile(dir + "/a.xml", "a");
    writeFile(dir + "/B.XML", "b");
    writeFile(dir + "/sub/c.xml", "c");
    writeFile(dir + "/sub/deep/d.xml", "d");
    writeFile(dir + "/sub/e.txt", "e");
    writeFile(dir + "/old.bck", "an earlier archive");

    struct Case {
        const char *what;
        QStringList masks;
        QStringList stored; // file parts, in order
    };
    const std::vector<Case> cases = {
        {"same file twice, in any case", {dir + "/a.xml", dir + "/A.XML"}, {"a.xml"}},
        {"wildcard matching the archive itself", {dir + "/*.bck"}, {"old.bck"}},
        {"pattern in any case", {dir + "/*.XML"}, {"a.xml", "b.xml"}},
        {"subfolders first, then the folder", {dir + "/*.xml /s"}, {"d.xml", "c.xml", "a.xml", "b.xml"}},
        {"*.* takes every file", {dir + "/sub/*.*"}, {"c.xml", "e.txt"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TBackupFile bf;
        ASSERT_TRUE(bf.Backup(c.masks, dir + "/new.bck"));
        const Volume v = parse(readAll(dir + "/new.bck"));
        ASSERT_TRUE(v.ok);
        QStringList parts;
        // The temporary folder differs from run to run, so only the part after the last backslash
        // is compared.
        for (const Entry &e : v.entries)
            parts << QString::fromLatin1(e.name.mid(e.name.lastIndexOf('\\') + 1));
        EXPECT_EQ(parts, c.stored);
        EXPECT_EQ(v.count, c.stored.size());
        // Each case must start without new.bck, or the *.bck case would find the archive of the
        // case before it.
        QFile::remove(dir + "/new.bck");
    }
    // The archive being written is not taken by its own wildcard.
    TBackupFile bf;
    // The file has to exist before the backup, so that the wildcard really matches it while files
    // are being collected. The single entry below then shows it was skipped.
    writeFile(dir + "/new.bck", "stale");
    ASSERT_TRUE(bf.Backup({dir + "/*.bck"}, dir + "/new.bck"));
    const Volume v = parse(readAll(dir + "/new.bck"));
    ASSERT_EQ(v.entries.size(), 1u);
    EXPECT_TRUE(v.entries[0].name.endsWith("\\old.bck"));
}

// Names are stored lower-cased in Windows-1252: a set that cannot be stored
// name for name is refused whole, with the files named in the error, and no
// archive is written (an earlier one of the name stays).
TEST(ArchiveWriter, RefusesNamesItCannotStore)
{
    struct Case {
        const char *what;
        QStringList files; // created under the folder
        QStringList masks; // relative to the folder
        // 8 when two different files would end up under one stored name, 9 when a name holds a
        // character that Windows-1252 lacks.
        int code;          // 0: stored
        QStringList named; // files the error text names
        QByteArray stored; // how the one stored name ends, when stored
    };
    const QString lodz = QString::fromUtf8("łódź.txt");
    // The cases with code 8 need a file system that tells upper from lower case; on another one
    // the second file would overwrite the first and no clash would be left. In the first case with
    // code 9, ok.txt could be stored by itself, yet the whole set is refused.
    const std::vector<Case> cases = {
        {"two names that differ only in case, by wildcard", {"A.txt", "a.txt"}, {"*.txt"}, 8, {"A.txt", "a.txt"}, {}},
        {"two names that differ only in case, named one by one", {"dados.XML", "Dados.xml"},
         {"dados.XML", "Dados.xml"}, 8, {"dados.XML", "Dados.xml"}, {}},
        {"two folders that differ only in case", {"Sub/x.txt", "sub/x.txt"}, {"Sub/x.txt", "sub/x.txt"}, 8,
         {"Sub/x.txt", "sub/x.txt"}, {}},
        {"a character outside Windows-1252", {"ok.txt", lodz}, {"*.txt"}, 9, {lodz}, {}},
        {"a character outside Windows-1252 in a folder", {QString::fromUtf8("Łódź/a.txt")}, {"*.txt /s"}, 9,
         {QString::fromUtf8("Łódź/a.txt")}, {}},
        {"the same file named in two cases is stored once", {"a.xml"}, {"a.xml", "A.XML"}, 0, {}, "\\src\\a.xml"},
        {"Windows-1252 characters beyond Latin-1", {QString::fromUtf8("€ŠŽœŸ.txt")}, {"*.txt"}, 0, {},
         "\\src\\\x80\x9a\x9e\x9c\xff.txt"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir tmp;
        const QString dir = tmp.path() + "/src";
        for (const QString &f : c.files)
            writeFile(dir + "/" + f, f.toUtf8());
        // Lies outside src, so no mask can pick it up, and its known content shows later whether a
        // refused backup touched it.
        writeFile(tmp.path() + "/mov.bck", "earlier");
        QStringList masks;
        for (const QString &m : c.masks)
            masks << dir + "/" + m;
        TBackupFile bf;
        Reported reported;
        reported.attach(bf);
        const bool ok = bf.Backup(masks, tmp.path() + "/mov.bck");
        EXPECT_EQ(ok, c.code == 0);
        EXPECT_EQ(bf.ErrorCode(), c.code);
        if (c.code == 0) {
            EXPECT_TRUE(reported.errors.empty());
            const Volume v = parse(readAll(tmp.path() + "/mov.bck"));
            ASSERT_TRUE(v.ok);
            ASSERT_EQ(v.entries.size(), 1u);
            // Lower-casing happens before encoding: Š, Ž and Ÿ become š, ž and ÿ, stored as 0x9a,
            // 0x9e and 0xff, while the euro sign and œ have no change to make and give 0x80 and
            // 0x9c.
            EXPECT_TRUE(v.entries[0].name.endsWith(c.stored));
            continue;
        }
        EXPECT_EQ(readAll(tmp.path() + "/mov.bck"), "earlier");
        EXPECT_EQ(bf.FilesProcessed(), 0);
        // One report covers the whole set, however many files are at fault; the names are gathered
        // in its text.
        ASSERT_EQ(reported.errors.size(), 1u);
        EXPECT_EQ(reported.errors[0].first, c.code);
        const QString text = reported.errors[0].second;
        EXPECT_EQ(text, bf.ErrorString());
        // The text is the fixed message for the code, a colon and a space, then the files with
        // their full paths in the platform's own separators.
        EXPECT_TRUE(text.startsWith(TBackupFile::ErrorText(c.code) + ": ")) << text.toStdString();
        for (const QString &f : c.named)
            EXPECT_TRUE(text.contains(QDir::toNativeSeparators(dir + "/" + f))) << text.toStdString();
    }
}

TEST(ArchiveWriter, FileIdentityListComesFirst)
{
    QTemporaryDir tmp;
    const QString dir = tmp.path();
    const QDateTime when(QDate(2025, 1, 31), QTime(8, 0, 0));
    writeFile(dir + "/one.txt", "1234", when);
    writeFile(dir + "/two.txt", packetText(30000), when);

    TBackupFile bf;
    // Adds an extra entry ahead of the files, listing what the archive holds.
    bf.SetSaveFileID(true);
    ASSERT_TRUE(bf.Backup({dir + "/*.txt"}, dir + "/ids.bck"));
    EXPECT_EQ(bf.FilesProcessed(), 2);
    const Volume v = parse(readAll(dir + "/ids.bck"));
    ASSERT_TRUE(v.ok);
    ASSERT_EQ(v.entries.size(), 3u);
    EXPECT_EQ(v.entries[0].name, "FILE:LIST");
    const QByteArray age = QByteArray::number(qint32(dos(2025, 1, 31, 8, 0, 0)));
    // One line per file: stored name, tab, date as a signed 32-bit decimal, equals sign, size,
    // line end. For one.txt the size part reads "=4".
    const QByteArray list = storedName(dir + "/one.txt") + "\t" + age + "=4\r\n"
        + storedName(dir + "/two.txt") + "\t" + age + "=30000\r\n";
    EXPECT_EQ(v.entries[0].content(), list);
    // The list is left out of the file count but its bytes are part of the total, so three entries
    // go with a count of 2.
    EXPECT_EQ(v.count, 2);
    EXPECT_EQ(v.total, 4 + 30000 + list.size());

    // The list is never restored.
    QTemporaryDir out;
    ASSERT_TRUE(bf.Restore(dir + "/ids.bck", out.path()));
    // Files land directly under the target folder by their file part, although the archive holds
    // their full paths.
    EXPECT_EQ(tree(out.path()), (QStringList{"one.txt", "two.txt"}));
}

TEST(ArchiveWriter, VolumesEndWithNextDiskAndCarryOnTheCutFile)
{
    QTemporaryDir tmp;
    const QString dir = tmp.path();
    // Six full blocks make 98304 bytes and the seventh holds the remaining 1696.
    const QByteArray big = randomBytes(100000); // 7 raw blocks
    writeFile(dir + "/src/big.bin", big);
    writeFile(dir + "/src/small.txt", "small");

    TBackupFile bf;
    // Two full blocks take 32776 bytes and a third would reach 49164, over the limit. The seven
    // blocks therefore spread as 2, 2, 2 and 1, which leaves room for small.txt in the fourth
    // volume.
    bf.SetMaxSize(40000); // two blocks of 16388 bytes a volume
    std::vector<int> asked;
    // Leaving the bool alone lets the work go on; the first volume is never asked for, so the
    // numbers start at 2.
    bf.OnNeedDisk = [&](TBackupFile &, quint16 disk, bool &) { asked.push_back(disk); };
    ASSERT_TRUE(bf.Backup({dir + "/src/big.bin", dir + "/src/small.txt"}, dir + "/mov.bck"));
    EXPECT_EQ(asked, (std::vector<int>{2, 3, 4}));

    // The first volume keeps the given name; later ones replace the extension with the disk number
    // in three digits.
    const QStringList names = {"mov.bck", "mov.002", "mov.003", "mov.004"};
    QByteArray joined;
    for (int i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].toStdString());
        const QByteArray bytes = readAll(dir + "/" + names[i]);
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_LE(bytes.size(), 40000);
        const Volume v = parse(bytes, i > 0);
        ASSERT_TRUE(v.ok);
        if (i + 1 < names.size()) {
            EXPECT_EQ(v.nextDisk, "NEXT:DISK00" + QByteArray::number(i + 2));
            // The record is preceded by its length, and "NEXT:DISK002" is 12 characters long.
            EXPECT_TRUE(bytes.endsWith(le32(0) + le32(12) + v.nextDisk)); // end of data, then the record
        } else {
            EXPECT_TRUE(v.endMark);
        }
        if (i > 0) {
            // A continuing volume opens straight with the data mark, without the header of the
            // first one, which is why parse is told which kind it gets.
            EXPECT_TRUE(bytes.startsWith(QByteArray("EC2\0", 4)));
        }
        // The cut file is the first entry in every volume, so joining these pieces in order must
        // give back big.bin.
        const Entry &cut = i == 0 ? v.entries.at(0) : v.entries.front();
        joined += cut.content();
        if (i + 1 == names.size()) {
            ASSERT_EQ(v.entries.size(), 2u);
            EXPECT_EQ(v.entries[1].content(), "small");
        }
    }
    EXPECT_EQ(joined, big);

    // Restore walks the volumes and asks for each.
    asked.clear();
    QTemporaryDir out;
    ASSERT_TRUE(bf.Restore(dir + "/mov.bck", out.path()));
    EXPECT_EQ(asked, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(readAll(out.path() + "/big.bin"), big);
    EXPECT_EQ(readAll(out.path() + "/small.txt"), "small");

    // A volume that cannot be found, and the user gives up: nothing restored.
    QFile::remove(dir + "/mov.003");
    QTemporaryDir out2;
    kit::Reported reported;
    reported.attach(bf);
    // Disk 2 is formatted as mov.002, which exists, so the restore goes on; disk 3 gives mov.003,
    // just removed, and go turns false.
    bf.OnNeedDisk = [&](TBackupFile &, quint16 disk, bool &go) {
        go = QFile::exists(dir + QStringLiteral("/mov.%1").arg(disk, 3, 10, QLatin1Char('0')));
    };
    EXPECT_FALSE(bf.Restore(dir + "/mov.bck", out2.path()));
    // Volumes 1 and 2 hold the start of big.bin, but no partial file may stay behind.
    EXPECT_TRUE(tree(out2.path()).isEmpty());
    EXPECT_TRUE(reported.errors.empty()); // a cancel, not an error
}

TEST(ArchiveWriter, FailedOrCancelledArchiveLeavesNoFile)
{
    QTemporaryDir tmp;
    const QString dir = tmp.path();
    writeFile(dir + "/data.xml", packetText(100000));

    {
        SCOPED_TRACE("cancelled at the first block");
        TBackupFile bf;
        // Reports about the whole job carry an empty name and pass; the first one naming a file
        // stops the backup.
        bf.OnProgress = [](TBackupFile &, const QString &name, int, bool &go) { go = name.isEmpty(); };
        kit::Reported reported;
        reported.attach(bf);
        EXPECT_FALSE(bf.Backup({dir + "/data.xml"}, dir + "/a.bck"));
        // A cancel returns false with code 0 and no report, which is how a caller tells it from a
        // failure.
        EXPECT_EQ(bf.ErrorCode(), 0);
        EXPECT_FALSE(QFile::exists(dir + "/a.bck"));
        EXPECT_TRUE(reported.errors.empty());
    }
    {
        SCOPED_TRACE("archive folder missing");
        TBackupFile bf;
        kit::Reported reported;
        reported.attach(bf);
        // The folder "none" does not exist and is not created for the archive.
        EXPECT_FALSE(bf.Backup({dir + "/data.xml"}, dir + "/none/a.bck"));
        ASSERT_EQ(reported.errors.size(), 1u);
        EXPECT_EQ(reported.errors[0], std::make_pair(4, QString("Cannot write to archive")));
    }
    {
        SCOPED_TRACE("an earlier archive of the name is kept when the new one fails");
        writeFile(dir + "/b.bck", "earlier");
        TBackupFile bf;
        bf.OnProgress = [](TBackupFile &, const QString &name, int, bool &go) { go = name.isEmpty(); };
        EXPECT_FALSE(bf.Backup({dir + "/data.xml"}, dir + "/b.bck"));
        EXPECT_EQ(readAll(dir + "/b.bck"), "earlier");
    }
    // Listing the whole folder also catches temporary files left under other names.
    EXPECT_EQ(tree(dir), (QStringList{"b.bck", "data.xml"}));
}

TEST(ArchiveRoundTrip, SeveralFilesComeBackByteForByteWithTheirDates)
{
    QTemporaryDir tmp;
    const QString src = tmp.path() + "/src", out = tmp.path() + "/out";
    struct File {
        QString name;
        QByteArray content;
        QDateTime when;
    };
    // The sizes cover many blocks, no block, a short last block (50001 is 3 x 16384 + 849) and
    // exactly one full block. Names are all lower case because that is how they are stored and
    // come back, and seconds are even so the dates survive.
    const std::vector<File> files = {
        {"lprax004.xml", packetText(200000, 1), QDateTime(QDate(2024, 2, 29), QTime(13, 14, 16))},
        {"vazio.txt", {}, QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58))},
        {"aleatorio.bin", randomBytes(50001), QDateTime(QDate(2020, 6, 1), QTime(0, 0, 0))},
        {QString::fromUtf8("açúcar.txt"), "acentos", QDateTime(QDate(2025, 7, 4), QTime(6, 30, 2))},
        {"bloco.xml", packetText(16384, 2), QDateTime(QDate(2022, 1, 1), QTime(12, 0, 0))},
    };
    QStringList masks;
    for (const File &f : files) {
        writeFile(src + "/" + f.name, f.content, f.when);
        masks << src + "/" + f.name;
    }

    TBackupFile bf;
    std::vector<std::pair<QString, int>> seen;
    bf.OnProgress = [&](TBackupFile &, const QString &name, int percent, bool &) { seen.emplace_back(name, percent); };
    ASSERT_TRUE(bf.Backup(masks, tmp.path() + "/mov.bck"));
    // The opening and closing reports alone would make two; a third shows progress in between.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front(), std::make_pair(QString(), 0));
    EXPECT_EQ(seen.back(), std::make_pair(QString(), 100));
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_LE(seen[i - 1].second, seen[i].second);

    QStringList restoredNames;
    bf.OnFileRestored = [&](TBackupFile &, QString &name, QIODevice &stream) {
        restoredNames << QFileInfo(name).fileName();
        EXPECT_TRUE(stream.isOpen());
    };
    ASSERT_TRUE(bf.Restore(tmp.path() + "/mov.bck", out));
    EXPECT_EQ(bf.FilesProcessed(), int(files.size()));
    QStringList expected;
    for (const File &f : files) {
        SCOPED_TRACE(f.name.toStdString());
        expected << f.name;
        EXPECT_EQ(readAll(out + "/" + f.name), f.content);
        EXPECT_EQ(QFileInfo(out + "/" + f.name).lastModified(), f.when);
    }
    // Compared before sorting, because files must be restored in archive order; the folder listing
    // below has no such order to keep and is sorted on both sides.
    EXPECT_EQ(restoredNames, expected);
    expected.sort();
    QStringList got = tree(out);
    got.sort();
    EXPECT_EQ(got, expected);
}

TEST(ArchiveRoundTrip, CallerStreams)
{
    QTemporaryDir tmp;
    writeFile(tmp.path() + "/a.txt", packetText(70000));
    QBuffer target;
    target.open(QIODevice::WriteOnly);
    TBackupFile bf;
    bf.SetBackupStream(&target);
    // The name ":STREAM" stands in for a path and selects the stream set beforehand, which the
    // caller has already opened.
    ASSERT_TRUE(bf.Backup({tmp.path() + "/a.txt"}, ":STREAM"));
    target.close();

    // Reads the very bytes held by target, without a copy, so target has to outlive source.
    QBuffer source(&target.buffer());
    source.open(QIODevice::ReadOnly);
    bf.SetRestoreStream(&source);
    ASSERT_TRUE(bf.Restore(":STREAM", tmp.path() + "/out"));
    EXPECT_EQ(readAll(tmp.path() + "/out/a.txt"), packetText(70000));
}
