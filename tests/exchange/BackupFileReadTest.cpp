// The archive reader on archives built by hand: what it restores, where, and
// what it refuses.
#include "ArchiveKit.h"

#include <QTemporaryDir>

#include <climits>
#include <map>

using namespace kit;

namespace {

// The same moment as kWhen in the archive's form. Its even second survives the two-second steps of
// the stamp, so file times can be compared exactly.
const quint32 kDate = dos(2024, 6, 1, 12, 0, 0);
const QDateTime kWhen(QDate(2024, 6, 1), QTime(12, 0, 0));

// The archive lies directly in dir. Tests restore into a subfolder or look only there, so that
// in.bck does not count as a restored file.
QString writeArchive(const QString &dir, const QByteArray &bytes)
{
    const QString path = dir + "/in.bck";
    writeFile(path, bytes);
    return path;
}

// Maps relative paths to bytes. Folders are left out, so an empty folder has to be looked for with
// tree(); a folder that does not exist gives an empty map.
std::map<QString, QByteArray> contents(const QString &folder)
{
    std::map<QString, QByteArray> out;
    for (const QString &name : tree(folder))
        if (QFileInfo(folder + "/" + name).isFile())
            out[name] = readAll(folder + "/" + name);
    return out;
}

} // namespace

TEST(ArchiveReader, RestoresHandBuiltArchives)
{
    // More than one block: the second case stores the first 16384 bytes as zlib and the other 3616
    // raw, and the file must come back joined.
    const QByteArray text = packetText(20000);
    struct Case {
        const char *what;
        QByteArray archive;
        std::map<QString, QByteArray> expected;
    };
    // Most cases leave total and count at 0 although entries follow, so the reader must go by the
    // entries and not by the header's numbers.
    const std::vector<Case> cases = {
        {"a name length of 0 right after the header", Bytes().header("t", 0, 0).end().b, {}},
        {"zlib and raw blocks",
         Bytes().header("", 20005, 2)
             .entry("c:\\temp\\lprax004.xml", kDate).mark().zBlock(text.left(16384)).rawBlock(text.mid(16384)).endData()
             .file("c:\\temp\\info.txt", kDate, "info")
             .end().b,
         {{"lprax004.xml", text}, {"info.txt", "info"}}},
        {"an empty data section gives an empty file",
         Bytes().header().entry("c:\\x\\vazio.txt", kDate).mark().endData().end().b, {{"vazio.txt", ""}}},
        {"the same file part twice: the later one stays",
         Bytes().header().file("c:\\a\\x.txt", kDate, "first").file("c:\\b\\x.txt", kDate, "second").end().b,
         {{"x.txt", "second"}}},
        {"FILE:LIST is never restored",
         Bytes().header().file("FILE:LIST", kDate, "c:\\a.txt\t1=1\r\n").file("c:\\a.txt", kDate, "a").end().b,
         {{"a.txt", "a"}}},
        {"Windows-1252 names", Bytes().header().file("c:\\tmp\\a\xe7\xfa" "car.txt", kDate, "x").end().b,
         {{QString::fromUtf8("açúcar.txt"), "x"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir tmp;
        // Not created here: the restore has to make its target folder itself.
        const QString out = tmp.path() + "/out";
        TBackupFile bf;
        Reported reported;
        reported.attach(bf);
        ASSERT_TRUE(bf.Restore(writeArchive(tmp.path(), c.archive), out));
        EXPECT_TRUE(reported.errors.empty());
        // Comparing the whole map also catches a file that should not have been written, such as
        // FILE:LIST.
        EXPECT_EQ(contents(out), c.expected);
        // The stored stamp must become the modification time, read as local time, which is what
        // kWhen holds.
        for (const auto &[name, bytes] : c.expected)
            EXPECT_EQ(QFileInfo(out + "/" + name).lastModified(), kWhen);
    }
}

TEST(ArchiveReader, RestoreModesDecideWhatIsWritten)
{
    // The state of t.txt in the target folder before the run, measured against the date stored in
    // the archive.
    enum Existing { none, older, newer };
    struct Case {
        TRestoreMode mode;
        Existing existing;
        bool restored;
    };
    // Every mode meets every state. The two modes with Existing in their name write nothing where
    // no file stands, and the two with Newer leave a local file that is newer than the stored one.
    const std::vector<Case> cases = {
        {rmAll, none, true},          {rmAll, older, true},          {rmAll, newer, true},
        {rmNoOverwrite, none, true},  {rmNoOverwrite, older, false}, {rmNoOverwrite, newer, false},
        {rmNewer, none, true},        {rmNewer, older, true},        {rmNewer, newer, false},
        {rmExisting, none, false},    {rmExisting, older, true},     {rmExisting, newer, true},
        {rmExistingNewer, none, false}, {rmExistingNewer, older, true}, {rmExistingNewer, newer, false},
    };
    // The file under test, then one more that no existing file stands in the way of.
    const QByteArray archive =
        Bytes().header().file("c:\\w\\t.txt", kDate, "stored").file("c:\\w\\next.txt", kDate, "next").end().b;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " existing " << c.existing);
        QTemporaryDir tmp;
        const QString out = tmp.path() + "/out";
        if (c.existing != none)
            writeFile(out + "/t.txt", "local", kWhen.addDays(c.existing == older ? -1 : 1));
        TBackupFile bf;
        bf.SetRestoreMode(c.mode);
        ASSERT_TRUE(bf.Restore(writeArchive(tmp.path(), archive), out));
        const QByteArray now = readAll(out + "/t.txt");
        // Three outcomes: the archive's bytes, nothing at all (readAll gives an empty array for a
        // missing file), or the local bytes untouched.
        EXPECT_EQ(now, c.restored ? QByteArray("stored") : c.existing == none ? QByteArray() : QByteArray("local"));
        // No next.txt exists beforehand, so only the modes that may create a file write it. It
        // also shows that an entry passed over does not end the run: with rmNoOverwrite and an
        // older t.txt, next.txt must still arrive.
        const bool nextRestored = c.mode == rmAll || c.mode == rmNoOverwrite || c.mode == rmNewer;
        EXPECT_EQ(QFile::exists(out + "/next.txt"), nextRestored);
    }
}

TEST(ArchiveReader, OnRestoreFileCanRenameOrSkip)
{
    QTemporaryDir tmp;
    const QByteArray archive =
        Bytes().header().file("c:\\w\\a.txt", kDate, "a").file("c:\\w\\b.txt", kDate, "b").end().b;
    TBackupFile bf;
    std::vector<quint32> dates;
    // name and doRestore are references: what the handler leaves in them decides where the entry
    // goes and whether it is written.
    bf.OnRestoreFile = [&](TBackupFile &, QString &name, quint32 fa, bool &doRestore) {
        dates.push_back(fa);
        // Only the file part changes; the path in front of it is kept as the reader handed it
        // over.
        if (name.endsWith("a.txt"))
            name = QFileInfo(name).path() + "/renamed.txt";
        else
            doRestore = false;
    };
    ASSERT_TRUE(bf.Restore(writeArchive(tmp.path(), archive), tmp.path() + "/out"));
    // Neither a.txt nor b.txt may be there: the new name replaces the old one instead of adding a
    // copy.
    EXPECT_EQ(contents(tmp.path() + "/out"), (std::map<QString, QByteArray>{{"renamed.txt", "a"}}));
    // The handler is asked once for each entry, the skipped one included, and gets the stamp as
    // stored.
    EXPECT_EQ(dates, (std::vector<quint32>{kDate, kDate}));
}

TEST(ArchiveReader, NamesNeverLeaveTheTargetFolder)
{
    struct Case {
        QByteArray stored;
        QString byFilePart;
        QString withFullPath;
    };
    // Stored name, then the result by file part alone and with the full path. Drive, leading
    // slashes and "." vanish, and ".." takes away the folder before it if there is one: in
    // c:\dados\..\..\evil.txt the first ".." removes dados, the second finds nothing to remove,
    // and evil.txt is left.
    const std::vector<Case> cases = {
        {"..\\..\\evil.txt", "evil.txt", "evil.txt"},
        {"../../evil.txt", "evil.txt", "evil.txt"},
        {"/etc/evil.txt", "evil.txt", "etc/evil.txt"},
        {"c:\\windows\\evil.txt", "evil.txt", "windows/evil.txt"},
        {"C:evil.txt", "evil.txt", "evil.txt"},
        {"\\\\server\\share\\evil.txt", "evil.txt", "server/share/evil.txt"},
        {"c:\\dados\\..\\..\\evil.txt", "evil.txt", "evil.txt"},
        {"c:\\dados/sub\\./evil.txt", "evil.txt", "dados/sub/evil.txt"},
        {"evil.txt", "evil.txt", "evil.txt"},
    };
    for (const Case &c : cases) {
        for (const bool fullPath : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.stored.constData() << (fullPath ? " full path" : " file part"));
            QTemporaryDir tmp;
            // The target lies one folder down, so that a file written beside it shows up in the
            // listing of deep below.
            const QString out = tmp.path() + "/deep/out";
            // The archive goes into a folder of its own, outside deep, or it would appear in that
            // listing.
            const QString archive = writeArchive(tmp.path() + "/arc", Bytes().header().file(c.stored, kDate, "x").end().b);
            TBackupFile bf;
            bf.SetRestoreFullPath(fullPath);
            ASSERT_TRUE(bf.Restore(archive, out));
            const QString expected = fullPath ? c.withFullPath : c.byFilePart;
            EXPECT_EQ(readAll(out + "/" + expected), "x");
            // Looks from the parent of the target: exactly one file may be there, and it must be
            // inside out.
            EXPECT_EQ(contents(tmp.path() + "/deep"), (std::map<QString, QByteArray>{{"out/" + expected, "x"}}));
        }
    }
}

TEST(ArchiveReader, MissingArchiveGivesFalseSilently)
{
    QTemporaryDir tmp;
    TBackupFile bf;
    Reported reported;
    reported.attach(bf);
    EXPECT_FALSE(bf.Restore(tmp.path() + "/nada.bck", tmp.path()));
    // A missing archive is told by the return value alone: no error code and no call of OnError.
    // An archive that exists but is empty is different and gives error 3, as the malformed cases
    // show.
    EXPECT_EQ(bf.ErrorCode(), 0);
    EXPECT_TRUE(reported.errors.empty());
}

// Every malformed archive is refused with its error, and the folder keeps no
// file of it: the good file in front of the fault is not left behind either.
TEST(ArchiveReader, RefusesMalformedArchivesAndLeavesNothing)
{
    // A valid start, header and one whole file, without an end mark. Faults appended to it are met
    // only after a good file has been read.
    const QByteArray head = Bytes().header("", 5, 3).file("c:\\w\\first.txt", kDate, "first").b;
    auto then = [&](const Bytes &rest) { return head + rest.b; };
    const QByteArray text = packetText(3000);
    const QByteArray z = zlibStream(text);
    // Thirty bytes from offset 10 are changed. XOR with a value other than 0 alters each of them,
    // and the two header bytes of the stream stay intact, so the fault lies in the compressed
    // data.
    QByteArray damaged = z;
    for (qsizetype i = 10; i < 40; ++i)
        damaged[i] = char(damaged[i] ^ 0x5A);
    // One byte over the limit once inflated, though the stream itself is tiny. The length check on
    // the stored block lets it pass, so the inflating step has to refuse it.
    const QByteArray tooBig = zlibStream(QByteArray(16385, 'a'));
    // The chained calls return a reference to the temporary, but the lambda returns by value, so
    // the caller gets a copy that outlives it.
    auto block = [](const QByteArray &payload) { return Bytes().entry("c:\\w\\b.txt", kDate).mark().i32(qint32(payload.size())).raw(payload); };

    struct Case {
        const char *what;
        QByteArray archive;
        int code;
    };
    // Code 3 covers lengths, truncation and volume names, 5 a wrong data mark, 6 a block that is
    // not exactly one zlib stream of at most 16384 bytes. The FILE:LIST cases show that an entry
    // which is not restored is checked just as strictly.
    const std::vector<Case> cases = {
        {"empty file", {}, 3},
        {"truncated header", Bytes().i32(0).i32(5).raw("\1\0").b, 3},
        {"negative title length", Bytes().i32(-1).b, 3},
        {"oversized title length", Bytes().i32(INT_MAX).b, 3},
        {"truncated name", then(Bytes().i32(20).raw("c:\\w")), 3},
        {"entry ends before its date", then(Bytes().name("c:\\w\\b.txt").raw("\1\2")), 3},
        {"entry ends before its data mark", then(Bytes().entry("c:\\w\\b.txt", kDate)), 3},
        {"negative name length", then(Bytes().i32(-4).raw("abcd")), 3},
        {"oversized name length", then(Bytes().i32(INT_MAX)), 3},
        {"name without a file part", then(Bytes().file("c:\\w\\", kDate, "x").end()), 3},
        {"block length above 16384", then(Bytes().entry("c:\\w\\b.txt", kDate).mark().i32(16385).raw(QByteArray(16385, 'a'))), 3},
        {"raw block length below -16384", then(Bytes().entry("c:\\w\\b.txt", kDate).mark().i32(-16385).raw(QByteArray(16385, 'a'))), 3},
        {"block length INT_MIN", then(Bytes().entry("c:\\w\\b.txt", kDate).mark().i32(INT_MIN)), 3},
        {"block shorter than its length", then(Bytes().entry("c:\\w\\b.txt", kDate).mark().i32(100).raw("short")), 3},
        {"corrupt zlib stream", then(block(damaged).endData().end()), 6},
        {"zlib stream that inflates beyond 16384 bytes", then(block(tooBig).endData().end()), 6},
        {"zlib stream cut short", then(block(z.left(z.size() - 6)).endData().end()), 6},
        {"bytes after the zlib stream", then(block(z + "xy").endData().end()), 6},
        {"not a zlib stream", then(block(text.left(100)).endData().end()), 6},
        {"corrupt zlib stream in a file not restored",
         then(Bytes().entry("FILE:LIST", kDate).mark().i32(qint32(damaged.size())).raw(damaged).endData().end()), 6},
        {"missing data mark", then(Bytes().entry("c:\\w\\b.txt", kDate).raw(QByteArray("EC3\0", 4)).endData().end()), 5},
        {"missing data mark in a file not restored",
         then(Bytes().entry("FILE:LIST", kDate).raw(QByteArray("XXXX", 4)).endData().end()), 5},
        {"no end mark", head, 3},
        {"trailing garbage after the end mark", then(Bytes().end().raw("garbage")), 3},
        {"NEXT:DISK before any file", Bytes().header().name("NEXT:DISK002").b, 3},
        {"NEXT:DISK with a bad number", then(Bytes().name("NEXT:DISKabc")), 3},
        {"NEXT:DISK skipping a volume", then(Bytes().name("NEXT:DISK003")), 3},
        {"NEXT:DISK to a volume that is not there", then(Bytes().name("NEXT:DISK002")), 3},
    };
    // The text expected with each code. A new case with another code needs an entry here, since
    // at() throws for a missing key.
    const std::map<int, QString> texts = {
        {3, "Cannot read archive"}, {5, "Invalid archive type"}, {6, "Compression error"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir tmp;
        const QString out = tmp.path() + "/out";
        // A file from before the run, to show that the clean-up removes what the run wrote and
        // nothing else.
        writeFile(out + "/kept.txt", "already there");
        TBackupFile bf;
        Reported reported;
        reported.attach(bf);
        EXPECT_FALSE(bf.Restore(writeArchive(tmp.path(), c.archive), out));
        EXPECT_EQ(bf.ErrorCode(), c.code);
        // One fault is reported once. This must be an ASSERT, because the next line reads the
        // first element.
        ASSERT_EQ(reported.errors.size(), 1u);
        EXPECT_EQ(reported.errors[0], std::make_pair(c.code, texts.at(c.code)));
        EXPECT_EQ(tree(out), QStringList{"kept.txt"});
        // first.txt was read without fault, but a refused run counts no file as processed.
        EXPECT_EQ(bf.FilesProcessed(), 0);
    }
}

TEST(ArchiveReader, FileThatCannotTakeItsNameUndoesTheRun)
{
    QTemporaryDir tmp;
    const QString out = tmp.path() + "/out";
    QDir().mkpath(out + "/b.txt"); // a folder where the second file should go
    const QByteArray archive =
        Bytes().header().file("c:\\w\\a.txt", kDate, "a").file("c:\\w\\b.txt", kDate, "b").end().b;
    TBackupFile bf;
    Reported reported;
    reported.attach(bf);
    EXPECT_FALSE(bf.Restore(writeArchive(tmp.path(), archive), out));
    ASSERT_EQ(reported.errors.size(), 1u);
    // A name that cannot be taken is reported with code 1, unlike the faults of the archive's own
    // layout.
    EXPECT_EQ(reported.errors[0], std::make_pair(1, QString("Cannot read file")));
    // Only the folder that stood in the way remains; a.txt, which had no obstacle, must be gone as
    // well.
    EXPECT_EQ(tree(out), QStringList{"b.txt"});
}

// The last renames fail on a folder that stands where a restored file should
// go: the files already renamed are taken back and the user's own copies,
// which they had replaced, are there again as they were.
TEST(ArchiveReader, FailedRenamesPutTheUsersFilesBack)
{
    // Well before the archive's date, so a user's file that came back with a new time would be
    // noticed.
    const QDateTime mine = kWhen.addDays(-30);
    struct Case {
        const char *what;
        QByteArray archive;
        std::map<QString, QByteArray> users; // the folder before the restore
        bool ok;
        std::map<QString, QByteArray> after; // when the restore succeeds
    };
    // In the failing cases docs is a folder of the user's and also the name of the last entry, so
    // the files before it have their turn first. With x.txt stored twice, the undo must bring back
    // the user's "mine" and not the archive's "first".
    const std::vector<Case> cases = {
        {"a replaced file, then a folder in the way",
         Bytes().header().file("c:\\w\\old.txt", kDate, "new").file("c:\\w\\docs", kDate, "d").end().b,
         {{"old.txt", "mine"}, {"docs/note.txt", "inside"}}, false, {}},
        {"a new file, two replaced ones, then a folder in the way",
         Bytes().header()
             .file("c:\\w\\novo.txt", kDate, "n").file("c:\\w\\a.txt", kDate, "a")
             .file("c:\\w\\b.txt", kDate, "b").file("c:\\w\\docs", kDate, "d").end().b,
         {{"a.txt", "mine a"}, {"b.txt", "mine b"}, {"docs/note.txt", "inside"}}, false, {}},
        {"the same file part twice over a file of the user's, then a folder in the way",
         Bytes().header()
             .file("c:\\a\\x.txt", kDate, "first").file("c:\\b\\x.txt", kDate, "second")
             .file("c:\\w\\docs", kDate, "d").end().b,
         {{"x.txt", "mine"}, {"docs/note.txt", "inside"}}, false, {}},
        {"replaced files keep nothing aside once every rename succeeded",
         Bytes().header().file("c:\\w\\a.txt", kDate, "new a").file("c:\\a\\x.txt", kDate, "first")
             .file("c:\\b\\x.txt", kDate, "second").end().b,
         {{"a.txt", "mine a"}, {"x.txt", "mine"}, {"z.txt", "untouched"}}, true,
         {{"a.txt", "new a"}, {"x.txt", "second"}, {"z.txt", "untouched"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir tmp;
        const QString out = tmp.path() + "/out";
        for (const auto &[name, bytes] : c.users)
            writeFile(out + "/" + name, bytes, mine);
        // The names are taken before the run, folders included, because contents() would not show
        // an empty folder left behind.
        const QStringList before = tree(out);
        TBackupFile bf;
        Reported reported;
        reported.attach(bf);
        EXPECT_EQ(bf.Restore(writeArchive(tmp.path(), c.archive), out), c.ok);
        if (c.ok) {
            EXPECT_TRUE(reported.errors.empty());
            // An exact match: a copy set aside during the run and not removed would appear as an
            // extra file.
            EXPECT_EQ(contents(out), c.after);
            continue;
        }
        ASSERT_EQ(reported.errors.size(), 1u);
        EXPECT_EQ(reported.errors[0], std::make_pair(1, QString("Cannot read file")));
        EXPECT_EQ(bf.FilesProcessed(), 0);
        // Names first, which catches leftover temporary files, then the bytes, then the times. A
        // file could have its old name and still hold the archive's content.
        EXPECT_EQ(tree(out), before);
        EXPECT_EQ(contents(out), c.users);
        for (const auto &[name, bytes] : c.users)
            EXPECT_EQ(QFileInfo(out + "/" + name).lastModified(), mine) << name.toStdString();
    }
}

// The restore modes of a later entry see the files of the earlier entries of
// the same archive as already there.
TEST(ArchiveReader, LaterEntriesSeeTheEarlierOnesOfTheArchive)
{
    struct Case {
        TRestoreMode mode;
        quint32 secondDate;
        QByteArray expected; // x.txt after the restore; empty: not there
    };
    // A day after and a month before kDate, the date of the first entry.
    const quint32 later = dos(2024, 6, 2, 12, 0, 0), earlier = dos(2024, 5, 1, 12, 0, 0);
    // With rmExisting and rmExistingNewer the first entry is not written, as no file is there, so
    // the second finds none either and the folder stays empty. With rmNewer the second entry is
    // compared with the date of the first: the later one replaces it, the earlier one does not.
    const std::vector<Case> cases = {
        {rmAll, earlier, "second"},
        {rmNoOverwrite, later, "first"},
        {rmNewer, later, "second"},
        {rmNewer, earlier, "first"},
        {rmExisting, later, ""},
        {rmExistingNewer, later, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " second date " << c.secondDate);
        QTemporaryDir tmp;
        const QString out = tmp.path() + "/out";
        const QByteArray archive = Bytes().header()
                                       .file("c:\\a\\x.txt", kDate, "first")
                                       .file("c:\\b\\x.txt", c.secondDate, "second")
                                       .end().b;
        TBackupFile bf;
        bf.SetRestoreMode(c.mode);
        ASSERT_TRUE(bf.Restore(writeArchive(tmp.path(), archive), out));
        // Stays empty when no file is expected, so the comparison then demands a folder without
        // files.
        std::map<QString, QByteArray> expected;
        if (!c.expected.isEmpty())
            expected["x.txt"] = c.expected;
        EXPECT_EQ(contents(out), expected);
    }
}

TEST(ArchiveReader, CancelledRestoreLeavesNothing)
{
    QTemporaryDir tmp;
    const QString out = tmp.path() + "/out";
    // The total is the true sum, two files of 20000 bytes. Each takes two blocks.
    const QByteArray archive = Bytes().header("", 40000, 2)
                                   .file("c:\\w\\a.txt", kDate, packetText(20000))
                                   .file("c:\\w\\b.txt", kDate, packetText(20000))
                                   .end().b;
    TBackupFile bf;
    // Lets a.txt pass and stops at the first report for b.txt, so the run is cancelled with one
    // file already read.
    bf.OnProgress = [](TBackupFile &, const QString &name, int, bool &go) { go = !name.endsWith("b.txt"); };
    EXPECT_FALSE(bf.Restore(writeArchive(tmp.path(), archive), out));
    // A cancelled run returns false like a failed one, but its error code stays 0. That is how a
    // caller tells the two apart.
    EXPECT_EQ(bf.ErrorCode(), 0);
    // The finished a.txt must be gone too: a restore leaves all of its files or none.
    EXPECT_TRUE(tree(out).isEmpty());
}
