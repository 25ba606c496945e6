// Files that carry the base's data (names, CPFs) are as private as the
// databases: the exported archive and its protocol, the import's work
// packets and the error log; an export stopped before its rename leaves
// nothing behind after the next one.
#include "ImportacaoFixture.h"

#include "uLogErro.h"

namespace {

constexpr QFileDevice::Permissions kPrivado = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QStringList Abertos(const QString &pasta)
{
    QStringList abertos;
    for (const QFileInfo &f : QDir(pasta).entryInfoList(QDir::Files))
        if (f.permissions().testAnyFlags(QFileDevice::ReadGroup | QFileDevice::ReadOther))
            abertos << f.fileName();
    return abertos;
}

} // namespace

TEST_F(ImportacaoTest, ExportsWorkPacketsAndTheLogTakeTheDatabasesPermissions)
{
    ASSERT_TRUE(QFile::setPermissions(pasta() + QStringLiteral("VOLK.GDB"), kPrivado));
    // What an export killed before its rename left.
    QDir().mkpath(pasta() + QStringLiteral("exporta"));
    const QString resto = pasta() + QStringLiteral("exporta/M355030_202611_0101_1200_ESTADO.bck.tmp");
    {
        QFile f(resto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("meio arquivo");
    }
    const QString bck = exportaParaOEstado();
    EXPECT_FALSE(QFileInfo::exists(resto));
    const QStringList exportados = QDir(pasta() + QStringLiteral("exporta")).entryList(QDir::Files);
    EXPECT_TRUE(exportados.filter(QStringLiteral(".bck")).size() == 1) << exportados.join(u' ').toStdString();
    EXPECT_FALSE(exportados.filter(QStringLiteral(".qrp")).isEmpty()) << exportados.join(u' ').toStdString();
    EXPECT_EQ(Abertos(pasta() + QStringLiteral("exporta")), QStringList());

    estado();
    ASSERT_TRUE(QFile::setPermissions(pasta() + QStringLiteral("VOLK.GDB"), kPrivado));
    TArquivoImportacao a;
    a.Arquivo = bck;
    int codigo = -1;
    ASSERT_TRUE(mov->ValidaArquivoImportacao(a, codigo)) << codigo;
    EXPECT_FALSE(QDir(trabalho()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(Abertos(trabalho()), QStringList());

    // The log, new or left readable by an older version.
    const QString arquivoLog = pasta() + QStringLiteral("zarvo_erro.log");
    for (bool existente : {false, true}) {
        SCOPED_TRACE(existente ? "existing" : "new");
        QFile::remove(arquivoLog);
        if (existente) {
            QFile f(arquivoLog);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.close();
            QFile::setPermissions(arquivoLog, kPrivado | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        }
        GravaLogErro(QStringLiteral("teste"));
        ASSERT_TRUE(QFileInfo::exists(arquivoLog));
        EXPECT_FALSE(QFileInfo(arquivoLog).permissions().testAnyFlags(QFileDevice::ReadGroup | QFileDevice::ReadOther));
    }
}
