// The declaration of base not sent: the competence checks as a table, the
// file name of a municipal and of a state manager, the eight lines of the
// one entry, and the dialog that keeps itself open on a warning.
#include "MovimentoFixture.h"

#include "uBackupFile.h"
#include "uDeclNaoEnvioBase.h"
#include "uDlgInfoExportDeclNaoEnvioBase.h"

#include "platform/Cp1252.h"
#include "platform/StationKey.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The current competence is given as year and month (202612), the entered one as month and year
// (062025). The limit is 18 months back: 12/2026 less 18 months is 06/2025, which passes, while
// 05/2025 is 19 back and is refused. An empty result means the competence is accepted.
TEST(DeclaracaoCompetencia, ChecksOfTheEnteredCompetenceAgainstTheCurrentOne)
{
    const QString atencao = QStringLiteral("ATENÇÃO : \r");
    const QString anterior =
        atencao + QStringLiteral("A competência informada deve ser anterior a competência atual (12/2026)");
    const QString invalida = atencao + QStringLiteral("Competência inválida. Formato: MM/AAAA.");
    const QString limite = atencao + QStringLiteral("Só é permitido exportar até 18 competências anteriores.");
    // The rows with bad text are of three kinds: a month outside 01 to 12, a digit missing or
    // replaced by a blank, and six blanks, which count as nothing entered and get a message of
    // their own.
    const struct {
        const char *competencia;
        QString aviso;
    } casos[] = {
        {"062025", QString()},  // 19 months counted: the earliest accepted
        {"112026", QString()},
        {"052025", limite},
        {"122026", anterior},
        {"012027", anterior},
        {"132026", invalida},
        {"002026", invalida},
        {"12202 ", invalida},   // half-typed
        {"1 2026", invalida},
        {"11202", invalida},
        {"      ", atencao + QStringLiteral("Informe a competência.")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.competencia);
        EXPECT_EQ(declaracao::VerificaCompetencia(QLatin1String(c.competencia), QStringLiteral("202612")).toStdString(),
                  c.aviso.toStdString());
    }
}

// The name is built from VOLK, the state, a six-digit code and the competence turned to year and
// month: 112026 becomes 202611. With indgestor 3 the code is the municipality's own, 355030; with
// 1 it keeps the leading 35 and the rest is zeros, 350000.
TEST(DeclaracaoCompetencia, FileNameOfAMunicipalAndOfAStateManager)
{
    TGestor gestor;
    gestor.sigla_est = QStringLiteral("SP");
    gestor.cod_mun = QStringLiteral("355030");
    gestor.indgestor = QStringLiteral("3");
    EXPECT_EQ(declaracao::NomeArquivo(gestor, QStringLiteral("112026")), QStringLiteral("VOLKSP355030202611"));
    gestor.indgestor = QStringLiteral("1");
    EXPECT_EQ(declaracao::NomeArquivo(gestor, QStringLiteral("112026")), QStringLiteral("VOLKSP350000202611"));
}

class DeclaracaoTest : public MovimentoTest {
protected:
    void SetUp() override
    {
        MovimentoTest::SetUp();
        // The manager is set up with indicator 1, so the file names expected below carry 350000
        // although the municipality is 355030.
        gravaGestor(QStringLiteral("1"), QStringLiteral("355030"));
        competencia(QStringLiteral("202612"));
        conecta();
        dm->DefineEdicao(QStringLiteral("ZARVO COMPLETO"));
        ASSERT_TRUE(QDir().mkpath(pasta() + QStringLiteral("dne")));
        // The handler answers each message with mrOk, so no message box waits for a person, and
        // keeps the text for the tests to compare.
        TfrmDlgPadrao::DefineManipuladorMensagem([this](int, const QString &texto) {
            avisos << texto;
            return mrOk;
        });
    }
    void TearDown() override
    {
        // The handler holds a pointer to this fixture, so it must be removed before the fixture is
        // destroyed; a later message would otherwise be written into a dead object.
        TfrmDlgPadrao::DefineManipuladorMensagem(nullptr);
        MovimentoTest::TearDown();
    }
    QStringList avisos;
};

TEST_F(DeclaracaoTest, DialogWritesTheEightLinesAndKeepsItselfOpenOnAWarning)
{
    const QString destino = pasta() + QStringLiteral("dne");
    TfrmDlgInfoExportDeclNaoEnvioBase dlg;
    dlg.show();
    dlg.edtPathArquivo->setText(destino);
    // Too far back: the warning, and the dialog stays.
    dlg.edtCompetencia->setText(QStringLiteral("052025"));
    dlg.suiBtnGravar->click();
    // ASSERT stops the test here when no warning came, because at(0) is not valid on an empty
    // list.
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos.at(0), QStringLiteral("ATENÇÃO : \rSó é permitido exportar até 18 competências anteriores."));
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(QDir(destino).entryList(QDir::Files), QStringList{});
    // Half-typed: the mask's blanks make it invalid.
    dlg.edtCompetencia->clear();
    QTest::keyClicks(dlg.edtCompetencia, QStringLiteral("1120"));
    dlg.suiBtnGravar->click();
    ASSERT_EQ(avisos.size(), 2);
    EXPECT_EQ(avisos.at(1), QStringLiteral("ATENÇÃO : \rCompetência inválida. Formato: MM/AAAA."));

    dlg.edtCompetencia->setText(QStringLiteral("112026"));
    EXPECT_EQ(dlg.Competencia(), QStringLiteral("112026"));
    dlg.suiBtnGravar->click();
    ASSERT_EQ(avisos.size(), 3);
    EXPECT_EQ(avisos.at(2), QStringLiteral("ATENÇÃO : \rExportação de Declaração de não envio de Base gerada com "
                                           "sucesso.\r\rArquivo : VOLKSP350000202611.dne\rPasta : ")
                                + destino);
    EXPECT_EQ(dlg.result(), mrOk);
    // Only the archive: the text file and the copy aside are gone.
    EXPECT_EQ(QDir(destino).entryList(QDir::Files), QStringList{QStringLiteral("VOLKSP350000202611.dne")});

    const QString lido = pasta() + QStringLiteral("lido");
    QDir().mkpath(lido);
    TBackupFile b;
    b.OnError = [](TBackupFile &, int, const QString &) {};
    ASSERT_TRUE(b.Restore(destino + QStringLiteral("/VOLKSP350000202611.dne"), lido));
    // One entry, stored under its full path in lower case.
    EXPECT_EQ(b.FilesProcessed(), 1);
    EXPECT_EQ(QDir(lido).entryList(QDir::Files), QStringList{QStringLiteral("volksp350000202611.txt")});
    QFile f(lido + QStringLiteral("/volksp350000202611.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = platform::fromCp1252(f.readAll()).split(QStringLiteral("\r\n"));
    // Each of the eight lines ends in CR LF, so the split gives a ninth, empty piece. The third
    // line keeps the municipality 355030 even though the file name says 350000, and the competence
    // stays month first here, 112026.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("1"), QStringLiteral("SP"), QStringLiteral("355030"),
                                   QString::fromLatin1(kUsuario), QStringLiteral("3.1.70"), platform::stationKey(),
                                   QStringLiteral("ZARVO COMPLETO"), QStringLiteral("112026"), QString()}));
}

// A missing folder is not created on the way: the export fails with one general message.
TEST_F(DeclaracaoTest, FolderThatCannotBeWrittenLeavesNothingAndSaysSo)
{
    TfrmDlgInfoExportDeclNaoEnvioBase dlg;
    dlg.show();
    dlg.edtPathArquivo->setText(pasta() + QStringLiteral("naoexiste"));
    dlg.edtCompetencia->setText(QStringLiteral("112026"));
    dlg.suiBtnGravar->click();
    EXPECT_EQ(avisos, QStringList{QStringLiteral("ATENÇÃO : \rNão foi possível gerar o arquivo.")});
    EXPECT_FALSE(QDir(pasta() + QStringLiteral("naoexiste")).exists());
    // Empty folder: its own warning, before anything is written.
    TfrmDlgInfoExportDeclNaoEnvioBase outro;
    outro.show();
    outro.edtPathArquivo->clear();
    outro.edtCompetencia->setText(QStringLiteral("112026"));
    outro.suiBtnGravar->click();
    // The list goes on from the first dialog, so this warning is at index 1. value() gives an
    // empty string when it is missing, so the check fails instead of reading past the end.
    EXPECT_EQ(avisos.value(1), QStringLiteral("ATENÇÃO : \rInforme o diretório."));
    EXPECT_TRUE(outro.isVisible());
}
