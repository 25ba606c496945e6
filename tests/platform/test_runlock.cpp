// The lock of a run that must be alone: held while its holder keeps it,
// free when the holder is gone whatever the file holds, and readable by the
// station's other users even when made under the private guard.
#include "Files.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(RunLock, HeldWhileItsHolderLivesAndFreeWhateverTheFileHoldsAfterwards)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("ImportacaoEmCurso.lock"));
    EXPECT_FALSE(platform::RunLock::heldElsewhere(path));
    {
        const mode_t antes = ::umask(022);
        platform::RunLock run(path);
        {
            const platform::PrivateFiles guarda;
            ASSERT_TRUE(run.tryLock());
        }
        ::umask(antes);
        EXPECT_TRUE(run.locked());
        EXPECT_TRUE(platform::RunLock::heldElsewhere(path));
        platform::RunLock other(path);
        EXPECT_FALSE(other.tryLock());
        EXPECT_TRUE(QFileInfo(path).permissions().testFlags(QFileDevice::ReadGroup | QFileDevice::ReadOther));
    }
    EXPECT_FALSE(platform::RunLock::heldElsewhere(path));
    // What a power loss or another machine leaves in the file means nothing.
    for (const QByteArray &content : {QByteArray(), QByteArray("\x01\xff lixo"), QByteArray("4242\nzarvo\noutra\n")}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        f.close();
        EXPECT_FALSE(platform::RunLock::heldElsewhere(path));
        platform::RunLock run(path);
        EXPECT_TRUE(run.tryLock());
    }
}
