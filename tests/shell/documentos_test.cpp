// The Documentos menu and the outside programs: what is unpacked into the
// documents folder before the dialog opens, the message of a missing zip,
// the file handed whole to the desktop's program, and the arguments and
// folder the Java tools start with (a stand-in `java` first on the PATH
// records them).
#include "DialogoArquivo.h"
#include "MainVolkFixture.h"

#include "Folders.h"
#include "uDlgPadrao.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTest>
#include <QUrl>

namespace {

// The main window as the commands need it: made and given its rights but
// not shown, so that its first activation (the start-up checks) stays out
// of these tests.
inline TfrmMainVolk *CriaJanela(MainVolkBase &base)
{
    // The base fixture owns the window through janela; frmMainVolk and the returned pointer only
    // borrow it, so neither may be deleted. The global is set before AplicaPermissoes() runs, so
    // code reached from there already finds the window.
    base.janela = std::make_unique<TfrmMainVolk>();
    frmMainVolk = base.janela.get();
    base.janela->AplicaPermissoes();
    return base.janela.get();
}

// Decodes the accented literals as UTF-8. Read as Latin-1, the "á" of "Dicionário" would become
// two characters and the comparisons would fail.
QString ql(const char *s) { return QString::fromUtf8(s); }

} // namespace

// What the desktop is asked to open.
class Abertos : public QObject {
    Q_OBJECT
public:
    // Kept in the order of the requests; the tests check the size as well, so a document opened
    // twice is noticed.
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls this by name through the meta-object, so it has to stay a slot taking
    // a QUrl, and a new name must also go into the setUrlHandler() call in SetUp().
    void abre(const QUrl &url) { urls << url; }
};

namespace {

// Gives a test the main window and a documents folder, and diverts file addresses into abertos, so
// choosing a document is recorded and no outside program starts.
class DocumentosTest : public MainVolkTest {
protected:
    void SetUp() override
    {
        MainVolkTest::SetUp();
        // Read before any dialog runs, since opening a document leaves the process in the
        // documents folder.
        m_atual = QDir::currentPath();
        // The handler serves the whole process: from here on a file address passed to openUrl()
        // ends in abertos.abre(). TearDown() has to take it back, or later tests would inherit it.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &abertos, "abre");
        pasta = dm->RetornaPastaDocumentos();
        // A fatal failure here leaves SetUp() at once; GoogleTest then skips the test body, so j
        // is not used while null, and still runs TearDown().
        ASSERT_TRUE(QDir().mkpath(pasta));
        j = CriaJanela(*this);
    }
    void TearDown() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        // The documents dialog changed the current folder to one that goes.
        QDir::setCurrent(m_atual);
        MainVolkTest::TearDown();
    }

    // A zip in the documents folder with the named files.
    void zip(const QString &nome, const QStringList &arquivos)
    {
        // The sources go to a folder of their own, "leia_me.zip" giving "leia_me.zip.d" under
        // m_origem. Written straight into pasta they could not be told from files the program
        // unpacked there.
        const QString origem = m_origem.filePath(nome + QStringLiteral(".d"));
        QDir().mkpath(origem);
        QStringList caminhos;
        for (const QString &a : arquivos) {
            // f ends with each pass of the loop, which closes and flushes the file before
            // ProcessaZip() reads it.
            QFile f(QDir(origem).filePath(a));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(a.toUtf8());
            caminhos << f.fileName();
        }
        // An ASSERT in a helper returns from the helper only: the calling test is marked as failed
        // but goes on.
        ASSERT_TRUE(dm->ProcessaZip(-1, QDir(pasta).filePath(nome), origem, QString(), caminhos));
    }

    Abertos abertos;
    QString pasta;
    // Borrowed from the base fixture, which owns the window.
    TfrmMainVolk *j = nullptr;

private:
    testsupport::TempDir m_origem;
    QString m_atual;
};

TEST_F(DocumentosTest, DicionarioDeDadosUnpacksDocAndDocxBeforeTheDialogOpens)
{
    // leia.txt is the counter-example: it is in the zip but must be missing from the folder list
    // expected below.
    zip(QStringLiteral("DICIONARIO_DE_DADOS.zip"),
        {QStringLiteral("DICIONARIO_DE_DADOS.doc"), QStringLiteral("DICIONARIO_DE_DADOS_V2.docx"),
         QStringLiteral("leia.txt")});
    QStringList presentes;
    QString titulo, filtro;
    // Registered before trigger(), which returns only after the modal dialog has closed. The
    // ASSERT inside leaves just the lambda; if the lambda did not run, presentes would stay empty
    // and the first comparison would fail.
    aoAbrirModal([&](QWidget *w) {
        auto *fd = qobject_cast<QFileDialog *>(w);
        ASSERT_TRUE(fd);
        // Listed while the dialog is still open, which is what shows that unpacking came first.
        presentes = QDir(pasta).entryList(QDir::Files, QDir::Name);
        titulo = fd->windowTitle();
        filtro = fd->nameFilters().join(u';');
        testsupport::EscolheArquivo(fd, QDir(pasta).filePath(QStringLiteral("DICIONARIO_DE_DADOS_V2.docx")));
    });
    j->ItemMenu(QStringLiteral("mnuDocDicionario"))->trigger();
    // Sorted by name: "." comes before "_", so the .doc and the .zip stand ahead of the _V2 file.
    EXPECT_EQ(presentes, (QStringList{QStringLiteral("DICIONARIO_DE_DADOS.doc"), QStringLiteral("DICIONARIO_DE_DADOS.zip"),
                                      QStringLiteral("DICIONARIO_DE_DADOS_V2.docx")}));
    EXPECT_EQ(titulo, ql("Dicionário de Dados"));
    // The pattern in the last parentheses takes both DICIONARIO_DE_DADOS.doc and
    // DICIONARIO_DE_DADOS_V2.docx, but not the zip lying beside them.
    EXPECT_EQ(filtro, ql("Arquivos de Mensagens ( doc ) (DICIONARIO_DE_DADOS*.doc*)"));
    // ASSERT and not EXPECT, because the next line reads urls[0].
    ASSERT_EQ(abertos.urls.size(), 1);
    EXPECT_EQ(abertos.urls[0].toLocalFile(), QDir(pasta).filePath(QStringLiteral("DICIONARIO_DE_DADOS_V2.docx")));
    EXPECT_TRUE(mensagens.isEmpty());
}

// A document this installation does not hold: the message names the
// document, where its zip was looked for and what the user can do.
TEST_F(DocumentosTest, AMissingZipNamesTheDocumentItsPathAndWhatToDoAndNoDialogOpens)
{
    const struct {
        const char *item, *zip, *titulo;
    } casos[] = {
        {"mnuDocLeiaMe", "leia_me.zip", "Leia_me"},
        {"mnuDocDicionario", "DICIONARIO_DE_DADOS.zip", "Dicionário de Dados"},
        {"mnuDocManualInstalacao", "Manual_Instalação_ZARVO.zip", "Manual de Instalação do ZARVO e ZARVO em Rede"},
        // A spreadsheet shipped without a zip.
        {"mnuDocGlossarioCriticas", "GLOSSARIO_ZARVO_Geral.xls", "Glossário de Críticas"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.item);
        // One window serves all the rows, so the messages of the row before have to go. abertos
        // needs no clearing, as it must stay empty throughout.
        mensagens.clear();
        j->ItemMenu(QString::fromLatin1(c.item))->trigger();
        const QString zip = ql(c.zip);
        // The whole list is compared, so a second message would fail as well. The paths are
        // expected with the platform's separators and the lines parted by a lone \r.
        EXPECT_EQ(mensagens,
                  (QList<QPair<int, QString>>{
                      {0, ql("O arquivo : ") + QDir::toNativeSeparators(QDir(pasta).filePath(zip))
                              + ql(" não foi encontrado.\r\rO documento \"") + ql(c.titulo)
                              + ql("\" não está instalado nesta estação.\rPara consultá-lo, copie o arquivo \"") + zip
                              + ql("\" para a pasta ") + QDir::toNativeSeparators(pasta)
                              + ql(" e escolha o item de novo.")}}));
        EXPECT_TRUE(modais.isEmpty());
        EXPECT_TRUE(abertos.urls.isEmpty());
    }
}

TEST_F(DocumentosTest, ANameWithBlanksReachesTheProgramWhole)
{
    zip(QStringLiteral("Fichas Completas.zip"), {QStringLiteral("Ficha Estabelecimento Completa.pdf")});
    const QString ficha = QDir(pasta).filePath(QStringLiteral("Ficha Estabelecimento Completa.pdf"));
    aoAbrirModal([&](QWidget *w) {
        auto *fd = qobject_cast<QFileDialog *>(w);
        ASSERT_TRUE(fd);
        testsupport::EscolheArquivo(fd, ficha);
    });
    j->ItemMenu(QStringLiteral("mnuDocFichas"))->trigger();
    ASSERT_EQ(abertos.urls.size(), 1);
    // Cut at the blanks, the address would end at "Ficha" or arrive as several requests; one
    // address equal to the full path rules out both.
    EXPECT_EQ(abertos.urls[0].toLocalFile(), ficha);
    // Opening a document leaves the process in the documents folder, which is why TearDown() goes
    // back to m_atual.
    EXPECT_EQ(QDir::currentPath(), QDir(pasta).absolutePath());
}

// A spreadsheet item without a zip offers its filter as given.
TEST_F(DocumentosTest, ASpreadsheetItemOffersItsFilterWhole)
{
    QString filtro;
    aoAbrirModal([&](QWidget *w) {
        auto *fd = qobject_cast<QFileDialog *>(w);
        ASSERT_TRUE(fd);
        filtro = fd->nameFilters().join(u';');
        // Cancelling must open nothing, as the last check of this test confirms.
        fd->reject();
    });
    // An empty file is enough: it only has to exist, or the item would give the missing file
    // message and open no dialog. The temporary QFile closes at the end of the statement.
    QFile(QDir(pasta).filePath(QStringLiteral("GLOSSARIO_ZARVO_Geral.xls"))).open(QIODevice::WriteOnly);
    j->ItemMenu(QStringLiteral("mnuDocGlossarioCriticas"))->trigger();
    EXPECT_EQ(filtro, ql("Glossário Zarvo( xls ) (GLOSSARIO_ZARVO_Geral.xls)"));
    EXPECT_TRUE(abertos.urls.isEmpty());
}

// The tool runs as a separate process, so its folder and arguments come back through a file: the
// script writes registro and argumentos() waits for it.
class JavaTest : public DocumentosTest {
protected:
    void SetUp() override
    {
        DocumentosTest::SetUp();
        m_path = qgetenv("PATH");
        registro = m_bin.filePath(QStringLiteral("argumentos.txt"));
        QFile java(m_bin.filePath(QStringLiteral("java")));
        ASSERT_TRUE(java.open(QIODevice::WriteOnly));
        // The script writes its working folder on the first line and then one argument per line,
        // so an argument with blanks stays whole. It fills a .tmp file and renames it, because
        // argumentos() reads registro as soon as it exists and must not meet half a record.
        java.write("#!/bin/sh\n{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"" + registro.toLocal8Bit()
                   + ".tmp\"\nmv \"" + registro.toLocal8Bit() + ".tmp\" \"" + registro.toLocal8Bit() + "\"\n");
        // Closed before use: the text has to be flushed, and Linux refuses to execute a file still
        // open for writing.
        java.close();
        java.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The search takes the first match, so this folder goes ahead of the old PATH; the rest is
        // kept because the script itself needs mv.
        qputenv("PATH", m_bin.path().toLocal8Bit() + ':' + m_path);
    }
    void TearDown() override
    {
        qputenv("PATH", m_path);
        DocumentosTest::TearDown();
    }
    // Returns the start folder followed by the arguments, or an empty list when nothing was
    // recorded within five seconds.
    QStringList argumentos()
    {
        if (!QTest::qWaitFor([&] { return QFileInfo::exists(registro); }, 5000))
            return {};
        QFile f(registro);
        f.open(QIODevice::ReadOnly);
        // The text ends with a line end, so "a\nb\n" splits into "a", "b" and an empty piece,
        // which is dropped.
        QStringList linhas = QString::fromUtf8(f.readAll()).split(u'\n');
        if (!linhas.isEmpty() && linhas.last().isEmpty())
            linhas.removeLast();
        // Without this a second call would find the old record at once and report the tool started
        // before.
        QFile::remove(registro);
        return linhas;
    }

    QString registro;

private:
    testsupport::TempDir m_bin;
    QByteArray m_path;
};

// The folders are found whatever their case: the installation's spelling
// is not the one the program names.
TEST_F(JavaTest, TheReaderAndTheComparatorStartWithTheirArgumentsAndFolder)
{
    // Names are appended with no separator, so this path has to end with one.
    const QString programa = platform::programDir();
    ASSERT_TRUE(QDir().mkpath(programa + QStringLiteral("JAVA")));
    ASSERT_TRUE(QDir().mkpath(programa + QStringLiteral("JAVA/comparador")));
    // Empty jars will do, as the script only records their names.
    QFile(programa + QStringLiteral("JAVA/feldorn.jar")).open(QIODevice::WriteOnly);
    QFile(programa + QStringLiteral("JAVA/comparador/comparador.jar")).open(QIODevice::WriteOnly);

    j->LeituraArquivosExportacao();
    // mid(1) drops the start folder, which is not checked for the reader; its jar is given by full
    // path.
    EXPECT_EQ(argumentos().mid(1), (QStringList{QStringLiteral("-Xms256m"), QStringLiteral("-Xmx1024m"),
                                                QStringLiteral("-jar"), programa + QStringLiteral("JAVA/feldorn.jar")}));

    j->ComparadorArquivoBck();
    const QStringList comparador = argumentos();
    ASSERT_FALSE(comparador.isEmpty());
    // Canonical paths on both sides, because pwd may spell the same folder differently when a link
    // is on the way.
    EXPECT_EQ(QFileInfo(comparador[0]).canonicalFilePath(),
              QFileInfo(programa + QStringLiteral("JAVA/comparador")).canonicalFilePath());
    // The bare jar name is enough only because the tool starts in the comparator's own folder,
    // checked just above.
    EXPECT_EQ(comparador.mid(1), (QStringList{QStringLiteral("-Xmx512M"), QStringLiteral("-jar"),
                                              QStringLiteral("comparador.jar")}));
}

// A tool the installation does not hold, or a station without Java: the
// user is told in a window what is missing, and nothing starts.
TEST_F(JavaTest, AMissingToolOrJavaIsSaidInAWindow)
{
    const QString programa = platform::programDir();
    // The message shows the path as the program spells it, java/FELDORN.jar, not as another test
    // writes it on disk.
    const QString leitura = ql("ATENÇÃO : \rA ferramenta \"Leitura de Arquivos de Exportação (.bck)\" não está "
                               "instalada nesta estação: o arquivo ")
                            + QDir::toNativeSeparators(programa + QStringLiteral("java/FELDORN.jar"))
                            + ql(" não foi encontrado.\rCopie a ferramenta para essa pasta e escolha o item de novo.");
    const QString comparador = ql("ATENÇÃO : \rA ferramenta \"Comparador de Arquivo bck X Base Local\" não está "
                                  "instalada nesta estação: o arquivo ")
                               + QDir::toNativeSeparators(programa + QStringLiteral("Java/Comparador/comparador.jar"))
                               + ql(" não foi encontrado.\rCopie a ferramenta para essa pasta e escolha o item de "
                                    "novo.");
    // Chosen in the menu, as the user does.
    j->ItemMenu(QStringLiteral("mnuLeituraBck"))->trigger();
    j->ItemMenu(QStringLiteral("mnuComparadorBck"))->trigger();
    semAvisoJava();
    EXPECT_EQ(mensagens, (QList<QPair<int, QString>>{{TfrmDlgPadrao::MsgAviso, leitura},
                                                     {TfrmDlgPadrao::MsgAviso, comparador}}));
    // A started process would write its record a little later, so an immediate check could pass
    // too soon. The script is still first on the PATH here and would have left a record.
    EXPECT_FALSE(QTest::qWaitFor([&] { return QFileInfo::exists(registro); }, 300));

    // Installed, on a station without Java.
    ASSERT_TRUE(QDir().mkpath(programa + QStringLiteral("java")));
    // With the jar in place the search for the tool succeeds, and the missing Java is the only
    // thing left to report.
    QFile(programa + QStringLiteral("java/FELDORN.jar")).open(QIODevice::WriteOnly);
    testsupport::TempDir vazia;
    const QByteArray path = qgetenv("PATH");
    // The PATH is now one empty folder, which hides both the script and any Java of the machine.
    qputenv("PATH", vazia.path().toLocal8Bit());
    mensagens.clear();
    j->LeituraArquivosExportacao();
    qputenv("PATH", path);
    EXPECT_EQ(mensagens, (QList<QPair<int, QString>>{
                             {TfrmDlgPadrao::MsgAviso,
                              ql("ATENÇÃO : \rO Java não foi encontrado nesta estação: a ferramenta \"Leitura de "
                                 "Arquivos de Exportação (.bck)\" precisa dele. Instale o Java e escolha o item de "
                                 "novo.")}}));
}

} // namespace

#include "documentos_test.moc"
