// The consistency library is bound when the program loads: a needed
// library found beside the program, every symbol resolved before main().
// Without it, or with a library that lacks an export, the program does not
// start, and touches no database.
#include "StartFixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

QString Programa()
{
    return QStringLiteral(ZARVO_BINARY_DIR "/app/zarvo");
}

QByteArray Resumo(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(&f);
    return h.result().toHex();
}

} // namespace

TEST(BibliotecaConsistencia, TheProgramNeedsTheLibraryBesideItselfResolvedAtLoad)
{
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), Programa()});
    ASSERT_TRUE(readelf.waitForFinished(30000));
    const QString dinamica = QString::fromUtf8(readelf.readAllStandardOutput());
    EXPECT_TRUE(dinamica.contains(QStringLiteral("Shared library: [librozorove.so.3]"))) << dinamica.toStdString();
    // Found beside the program only, wherever the build was.
    EXPECT_TRUE(dinamica.contains(QStringLiteral("runpath: [$ORIGIN]"))) << dinamica.toStdString();
    EXPECT_TRUE(dinamica.contains(QStringLiteral("BIND_NOW")) || dinamica.contains(QStringLiteral("Flags: NOW")))
        << dinamica.toStdString();
}

TEST(BibliotecaConsistencia, WithoutTheLibraryOrAnExportTheStartEndsBeforeItsFirstStep)
{
    ASSERT_TRUE(QFileInfo::exists(Programa()));
    const struct {
        const char *caso;
        QString biblioteca; // the file laid beside the program as the library, or none
        const char *erro;   // what the loader says
    } casos[] = {
        {"no library", QString(), "librozorove.so.3"},
        // Another library under its name: none of the exports is in it.
        {"a library without the exports", QStringLiteral("/lib/x86_64-linux-gnu/libz.so.1"), "symbol"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Estacao e;
        e.servidor();
        const QString programa = e.pasta() + QStringLiteral("zarvo");
        ASSERT_TRUE(QFile::copy(Programa(), programa));
        QFile::setPermissions(programa, QFile::permissions(Programa()));
        if (!c.biblioteca.isEmpty()) {
            ASSERT_TRUE(QFile::copy(c.biblioteca, e.pasta() + QStringLiteral("librozorove.so.3")));
        }
        const QStringList bases{QStringLiteral("VOLK.GDB"), QStringLiteral("VOLKH.GDB"), QStringLiteral("CEP.GDB")};
        QList<QByteArray> antes;
        for (const QString &b : bases)
            antes << Resumo(e.pasta() + b);
        testsupport::TempDir runtime;
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(e.pasta());
        p.start(programa, {});
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_NE(p.exitCode(), 0);
        const QString erro = QString::fromLocal8Bit(p.readAllStandardError());
        EXPECT_TRUE(erro.contains(QLatin1String(c.erro))) << erro.toStdString();
        // No step ran: no database opened, no error log, no instance name.
        for (int i = 0; i < bases.size(); ++i)
            EXPECT_EQ(Resumo(e.pasta() + bases[i]), antes[i]) << bases[i].toStdString();
        EXPECT_FALSE(QFileInfo::exists(e.pasta() + QStringLiteral("zarvo_erro.log")));
        EXPECT_TRUE(QDir(runtime.path()).isEmpty());
    }
}
