// The example listing over a small base: golden text and PDF, the page file
// reopened, the empty and the failed report, and the preview window.
#include "DialogoArquivo.h"
#include "ConsultasFixture.h"
#include "RelatoriosTeste.h"
#include "uDlgPadrao.h"
#include "uDlgPreviewRls.h"
#include "uImprimeRl.h"
#include "uRlProfNaoWuxEmEstabWUX.h"
#include "uRlSaida.h"

#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QPushButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QXmlStreamReader>

namespace {

using testsupport::Le;
using testsupport::Libera;
using testsupport::Palavras;
using testsupport::Previews;
using testsupport::SemMomento;

// Returns the stored text as it is. The tests pass only fresh output through SemMomento, so a
// golden file has to be saved with that pass already applied.
QString Golden(const char *nome)
{
    return testsupport::Fixture(QStringLiteral("reports"), QLatin1String(nome));
}

// Gives each test its own database rows and collects the plain messages a report shows.
// PreviewTest builds on it, so a change to the rows of Base() moves the page counts and totals
// checked in both groups.
class ListagemTest : public ConsultasTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first because the lines after it use what it prepares, dm among
        // them.
        ConsultasTest::SetUp();
        conectaGlobal();
        // A fatal failure here ends SetUp before the message handler is installed and skips the
        // test body, but GoogleTest still runs TearDown, which therefore cannot count on a
        // complete setup.
        ASSERT_TRUE(dm->ExcluiFKs());
        DefineManipuladorMensagemSimples([this](const QString &texto) { simples << texto; });
    }
    void TearDown() override
    {
        // Windows a test left open are closed while the data module and the handler still exist.
        // Previews() hands over a list taken before the loop, so closing windows does not disturb
        // the iteration.
        for (TfrmDlgPreviewRls *p : Previews())
            p->close();
        Libera();
        // The handler's lambda holds this fixture's address. Left installed, it would write into a
        // destroyed object at the next message.
        DefineManipuladorMensagemSimples(nullptr);
        dmConsultas = nullptr;
        ConsultasTest::TearDown();
    }
    // Two managing municipalities: Campinas with 60 links (more than a
    // page holds), São Paulo with two; and rows the listing leaves out.
    void Base()
    {
        // U2 is the unit to be left out: it differs from U1 by a second lprax006 row, 02/05. ANA
        // is linked to both U1 and U2, so only her U1 link counts, and
        // EmptyReportShowsTheMessageOnceAndNoPreview relies on U2 alone giving no lines.
        QStringList sql{
            ql("insert into nprax005 (cod_mun, nome_mun, uf) values ('355030', 'SÃO PAULO', 'SP')"),
            ql("insert into nprax005 (cod_mun, nome_mun, uf) values ('350950', 'CAMPINAS', 'SP')"),
            ql("insert into lprax004 (unidade_id, volk, nome_fanta, codmungest, cd_motivo_desab) values ('U1', '1000001', 'POSTO UM', '355030', '')"),
            ql("insert into lprax004 (unidade_id, volk, nome_fanta, codmungest, cd_motivo_desab) values ('U2', '1000002', 'POSTO DOIS', '355030', '')"),
            ql("insert into lprax004 (unidade_id, volk, nome_fanta, codmungest, cd_motivo_desab) values ('U3', '2000003', 'CENTRO TRÊS', '350950', '')"),
            ql("insert into lprax006 (unidade_id, codatprest, cod_conven) values ('U1', '01', '01')"),
            ql("insert into lprax006 (unidade_id, codatprest, cod_conven) values ('U2', '01', '01')"),
            ql("insert into lprax006 (unidade_id, codatprest, cod_conven) values ('U2', '02', '05')"),
            ql("insert into lprax006 (unidade_id, codatprest, cod_conven) values ('U3', '01', '01')"),
            ql("insert into lprax018 (prof_id, cpf_prof, nome_prof, cod_cns) values ('P1', '11111111111', 'ANA', '7001')"),
            ql("insert into lprax018 (prof_id, cpf_prof, nome_prof, cod_cns) values ('P2', '22222222222', 'BRUNO', '7002')"),
            ql("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux) values ('U1', 'P1', '515105', '010101', 'N')"),
            ql("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux) values ('U1', 'P2', '225125', '010101', 'N')"),
            ql("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux) values ('U2', 'P1', '515105', '010101', 'N')"),
        };
        // Each number is padded with zeros to a fixed width to keep the keys distinct and in
        // order. For k = 7 the id is Q07, the CPF is 3 followed by 0000000007, and the name is
        // PROFISSIONAL 0000000007.
        for (int k = 1; k <= 60; ++k) {
            const QString id = QStringLiteral("Q%1").arg(k, 2, 10, QLatin1Char('0'));
            sql << QStringLiteral("insert into lprax018 (prof_id, cpf_prof, nome_prof, cod_cns) values ('%1', '3%2', "
                                  "'PROFISSIONAL %2', '80%2')")
                       .arg(id, QStringLiteral("%1").arg(k, 10, 10, QLatin1Char('0')));
            sql << QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux) "
                                  "values ('U3', '%1', '322205', '010101', 'N')")
                       .arg(id);
        }
        executa(sql);
    }
    // Texts in the order the handler received them. Tests compare the whole list, so a message
    // shown twice fails as surely as a missing one.
    QStringList simples;
};

} // namespace

// Runs the report once and checks the same pages by two routes: the text export character by
// character against the golden file, and the PDF, read back by pdftotext, word by word against
// that same file.
TEST_F(ListagemTest, ListingRendersToTextAndPdfAsTheGoldenFiles)
{
    Base();
    TfrmRlProfNaoWuxEmEstabWUX form;
    form.DefineOpcoesRl(QString(), QString(), ql("Informação"));
    form.ImprimeRelatorio(true, true);
    ASSERT_TRUE(form.TemDados);
    EXPECT_TRUE(simples.isEmpty());
    // Campinas breaks onto a second page; São Paulo starts its own.
    ASSERT_EQ(form.Paginas.Quantidade(), 3);
    // The directory and what was written in it are deleted when the test function is left, also
    // when a failed ASSERT returns early.
    QTemporaryDir dir;
    QString erro;
    const QString txt = dir.filePath(QStringLiteral("l.txt"));
    testsupport::ConfereTextosCabem(form.Paginas);
    ASSERT_TRUE(rl::GravaTexto(form.Paginas, txt, erro));
    const QString texto = SemMomento(Le(txt));
    const QString golden = Golden("prof_nao_wux.txt");
    // With the variable set, the golden file is rewritten from this run's text. The golden string
    // was read before that, so the comparison below is still with the old content: a run that
    // changes the file fails, and the next one passes.
    if (qEnvironmentVariableIsSet("ZARVO_GRAVA_GOLDEN")) {
        QFile g(QStringLiteral(ZARVO_FIXTURES_DIR "/reports/prof_nao_wux.txt"));
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(texto.toUtf8());
    }
    EXPECT_EQ(texto.toStdString(), golden.toStdString());

    const QString pdf = dir.filePath(QStringLiteral("l.pdf"));
    testsupport::ConfereTextosCabem(form.Paginas);
    ASSERT_TRUE(rl::GravaPdf(form.Paginas, pdf, erro));
    QProcess p;
    // Needs pdftotext on the PATH; if it cannot start, waitForFinished returns false and the test
    // stops there. The final "-" sends the text to standard output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString lido = SemMomento(QString::fromUtf8(p.readAllStandardOutput()));
    EXPECT_FALSE(lido.contains(QChar(0xFB01))) << "ligatures break the search for words in the PDF";
    EXPECT_EQ(Palavras(lido), Palavras(golden));
    // pdftotext ends each page with a form feed, the last one included, so three pages give three.
    EXPECT_EQ(lido.count(QLatin1Char('\f')), 3);
}

// Uses the São Paulo filter, which gives a single page, and compares the bytes of that page before
// saving and after reopening.
TEST_F(ListagemTest, SavedPageFileReopensWithTheSamePages)
{
    Base();
    TfrmRlProfNaoWuxEmEstabWUX form;
    form.DefineOpcoesRl(QString(), QStringLiteral("355030"), QString());
    form.ImprimeRelatorio(true, true);
    ASSERT_EQ(form.Paginas.Quantidade(), 1);
    QTemporaryDir dir;
    QString erro;
    const QString qrp = dir.filePath(QStringLiteral("l.qrp"));
    ASSERT_TRUE(rl::GravaArquivoPaginas(form.Paginas, qrp, erro));
    const int antes = Previews().size();
    ImprimeRlArquivo(qrp);
    const QList<TfrmDlgPreviewRls *> agora = Previews();
    ASSERT_EQ(agora.size(), antes + 1);
    // The reopened file gets a form of its own, so its preview is the one whose parent is not the
    // local form.
    TfrmDlgPreviewRls *novo = nullptr;
    for (TfrmDlgPreviewRls *p : agora)
        if (p->parent() != &form)
            novo = p;
    ASSERT_TRUE(novo);
    auto *reaberto = static_cast<TfrmRlPadrao *>(novo->parent());
    ASSERT_EQ(reaberto->Paginas.Quantidade(), 1);
    EXPECT_EQ(reaberto->Paginas.Bytes(0), form.Paginas.Bytes(0));
    // The form goes with its last preview.
    QPointer<TfrmRlPadrao> vigia(reaberto);
    // A QPointer turns null when its object is destroyed. The check waits for Libera because
    // closing the window need not delete the form at once.
    novo->close();
    Libera();
    EXPECT_TRUE(vigia.isNull());
}

// Asks for unit U2 alone, whose only link the listing leaves out, and expects one message and no
// additional window.
TEST_F(ListagemTest, EmptyReportShowsTheMessageOnceAndNoPreview)
{
    Base();
    const int antes = Previews().size();
    ImprimeRlProfNaoWuxEmEstabWUX(QStringLiteral("U2"), QString(), QString());
    EXPECT_EQ(simples, QStringList{ql("ATENÇÃO : \rNão existem informações para a geração deste relatório.")});
    EXPECT_EQ(Previews().size(), antes);
}

// Breaks the database in two ways, first a missing table and then a closed connection. Each must
// set FalhaDados and show the failure message once, without the text meant for an empty report.
TEST_F(ListagemTest, DatabaseFailureIsToldAsAFailureNotAsAnEmptyReport)
{
    Base();
    // The municipality table is gone: the opener's query cannot run.
    executa(QStringLiteral("drop table nprax005"));
    {
        // The inner scope destroys this form before the connection is closed for the second case.
        TfrmRlProfNaoWuxEmEstabWUX form;
        form.ImprimeRelatorio(true, true);
        EXPECT_FALSE(form.TemDados);
        EXPECT_TRUE(form.FalhaDados);
    }
    // The read cannot start: the connection is gone.
    dm->ibDbMain.close();
    {
        TfrmRlProfNaoWuxEmEstabWUX form;
        form.ImprimeRelatorio(true, true);
        EXPECT_TRUE(form.FalhaDados);
    }
    // One entry for each failed form. Comparing the full list also proves that the empty-report
    // message was not added.
    EXPECT_EQ(simples, (QStringList{TfrmRlPadrao::MensagemFalha(), TfrmRlPadrao::MensagemFalha()}));
    EXPECT_TRUE(Previews().isEmpty());
}

class PreviewTest : public ListagemTest {
protected:
    // Fills the tables and opens the listing through its launcher, returning the newest preview or
    // null if none opened, so callers assert the pointer first. Each call inserts the rows again;
    // a test that needs another preview uses the launcher or the form instead. The preview belongs
    // to its form, and the pointer must not be used once it has been closed and Libera has run.
    TfrmDlgPreviewRls *Abre(bool permite = true)
    {
        Base();
        ImprimeRlProfNaoWuxEmEstabWUX(QString(), QString(), QString(), true, permite);
        const auto p = Previews();
        return p.isEmpty() ? nullptr : p.back();
    }
};

TEST_F(PreviewTest, PagesNavigationAndThePageField)
{
    TfrmDlgPreviewRls *p = Abre();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->windowTitle(), ql("Visualização de Relatórios"));
    EXPECT_EQ(p->lblTotPaginas->text(), QStringLiteral("de 3"));
    EXPECT_EQ(p->edtPagina->text(), QStringLiteral("1"));
    // Going back from page 1 stays on page 1, just as the third step forward below stays on page
    // 3.
    QTest::mouseClick(p->bbtnAnt, Qt::LeftButton);
    EXPECT_EQ(p->PaginaAtual(), 1);
    QTest::mouseClick(p->bbtnProx, Qt::LeftButton);
    QTest::mouseClick(p->bbtnProx, Qt::LeftButton);
    EXPECT_EQ(p->PaginaAtual(), 3);
    QTest::mouseClick(p->bbtnProx, Qt::LeftButton);
    EXPECT_EQ(p->PaginaAtual(), 3);
    EXPECT_EQ(p->edtPagina->text(), QStringLiteral("3"));
    QTest::mouseClick(p->bbtnAnt, Qt::LeftButton);
    EXPECT_EQ(p->PaginaAtual(), 2);
    EXPECT_EQ(p->edtPagina->text(), QStringLiteral("2"));
    // Input that is not a page from 1 to 3 leads to the last page, and the field is rewritten to
    // match: "abc", "0" and "99" all end as 3, while "1" and "2" stay as typed.
    const struct {
        const char *digitado;
        int pagina;
        const char *campo;
    } casos[] = {{"1", 1, "1"}, {"abc", 3, "3"}, {"0", 3, "3"}, {"2", 2, "2"}, {"99", 3, "3"}};
    for (const auto &c : casos) {
        // No Enter key or change of focus is simulated, so the change of text alone has to move
        // the page. Clearing first makes the field pass through empty before each entry.
        p->edtPagina->clear();
        p->edtPagina->setText(QString::fromLatin1(c.digitado));
        EXPECT_EQ(p->PaginaAtual(), c.pagina) << c.digitado;
        EXPECT_EQ(p->edtPagina->text(), QString::fromLatin1(c.campo)) << c.digitado;
    }
    EXPECT_FALSE(p->bbtnImprimir->isHidden());
}

TEST_F(PreviewTest, ThePageOpensAsWideAsTheWindowAndFollowsItsResizing)
{
    TfrmDlgPreviewRls *p = Abre();
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->Biblioteca);
    // QScrollArea places its widget inside a viewport, so the area is two parents up. The cast
    // gives null if the page is ever nested differently.
    auto *area = qobject_cast<QScrollArea *>(p->QRPreview1->parentWidget()->parentWidget());
    ASSERT_TRUE(area);
    // The widths go up and then down, 900 to 1200 to 700, so the page has to shrink as well as
    // grow.
    for (const QSize tamanho : {QSize(900, 700), QSize(1200, 740), QSize(700, 600)}) {
        p->resize(tamanho);
        // A resize can post further layout events, so several rounds let the sizes settle before
        // they are measured.
        for (int k = 0; k < 5; ++k)
            QCoreApplication::processEvents();
        // Measured against the viewport, not the window, since frames and a scroll bar take some
        // of the width.
        EXPECT_NEAR(p->QRPreview1->width(), area->viewport()->width(), 2) << tamanho.width();
    }
}

TEST_F(PreviewTest, WithoutPrintingTheThreeButtonsAreHidden)
{
    TfrmDlgPreviewRls *p = Abre(false);
    ASSERT_TRUE(p);
    // isHidden reports that a widget was itself hidden, whereas isVisible would also depend on the
    // windows around it.
    EXPECT_TRUE(p->bbtnImprimir->isHidden());
    EXPECT_TRUE(p->bbtnCfgImp->isHidden());
    EXPECT_TRUE(p->bbtnSalvaImp->isHidden());
    EXPECT_FALSE(p->ToolButton2->isHidden());
    EXPECT_FALSE(p->bbtnAnt->isHidden());
    EXPECT_FALSE(p->ToolButton4->isHidden());
}

TEST_F(PreviewTest, PrintWithoutAPrinterSaysSo)
{
    TfrmDlgPreviewRls *p = Abre();
    ASSERT_TRUE(p);
    QTest::mouseClick(p->bbtnImprimir, Qt::LeftButton);
    // This message arrives in mensagens, which records a type with the text, and not in simples.
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens[0].tipo, TfrmDlgPadrao::MsgErro);
    EXPECT_EQ(mensagens[0].texto, QStringLiteral("Verifique a impressora."));
}

TEST_F(PreviewTest, SaveInEveryFormatThroughTheSaveDialog)
{
    TfrmDlgPreviewRls *p = Abre();
    ASSERT_TRUE(p);
    QTemporaryDir dir;
    const QStringList filtros = TfrmDlgPreviewRls::FiltroSalvar().split(QStringLiteral(";;"));
    // A name typed with ".pdf" under each filter: the filter alone decides.
    const char *const extensoes[] = {".qrp", ".htm", ".txt", ".xls", ".doc", ".rtf", ".pdf"};
    // k is both the position in the filter list and the index into extensoes, so the two must keep
    // the same order. The files are numbered from 1: rel1.qrp up to rel7.pdf.
    for (int k = 0; k < 7; ++k) {
        const QString base = dir.filePath(QStringLiteral("rel%1").arg(k + 1));
        // As the user does: the type chosen, the name typed, "Save".
        QTimer::singleShot(0, p, [&, k] {
            // These are the object names inside Qt's own file dialog. If one is not found,
            // rejecting the dialog lets the click return, and the test fails on the missing file
            // instead of hanging.
            auto *tipo = p->SaveDialog1->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            auto *nome = p->SaveDialog1->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            auto *botoes = p->SaveDialog1->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
            if (!tipo || !nome || !botoes) {
                p->SaveDialog1->reject();
                return;
            }
            tipo->setCurrentIndex(k);
            // Lets anything queued by the change of type run before the name is entered, so it
            // cannot alter the name afterwards.
            QCoreApplication::processEvents();
            nome->setText(base + QStringLiteral(".pdf"));
            QTest::mouseClick(botoes->button(QDialogButtonBox::Save), Qt::LeftButton);
        });
        // The click blocks while the dialog is open, and the timer set above fires in the dialog's
        // event loop. That is also why the lambda can hold base by reference.
        QTest::mouseClick(p->bbtnSalvaImp, Qt::LeftButton);
        // For k = 1 the name typed is rel2.pdf and the file expected is rel2.htm, with no rel2.pdf
        // beside it. Only the last filter may leave a .pdf, hence the exception for k = 6.
        const QString arquivo = base + QLatin1String(extensoes[k]);
        ASSERT_TRUE(QFile::exists(arquivo)) << arquivo.toStdString();
        if (k != 6) {
            EXPECT_FALSE(QFile::exists(base + QStringLiteral(".pdf"))) << k;
        }
    }
    QString erro;
    rl::TPaginasRl lidas;
    EXPECT_TRUE(rl::LeArquivoPaginas(dir.filePath(QStringLiteral("rel1.qrp")), lidas, erro));
    EXPECT_EQ(lidas.Quantidade(), 3);
    // HTML and the spreadsheet are well-formed XML holding the lines.
    for (const char *nome : {"rel2.htm", "rel4.xls"}) {
        QXmlStreamReader x(Le(dir.filePath(QString::fromLatin1(nome))));
        QString texto;
        // atEnd also becomes true on a parse error, so malformed output ends the loop and is then
        // reported by hasError. The text is gathered from all the elements before searching.
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::Characters)
                texto += x.text();
        EXPECT_FALSE(x.hasError()) << nome << x.errorString().toStdString();
        // 62 is the 60 Campinas links plus the two of U1; counting U2 as well would give 63.
        EXPECT_TRUE(texto.contains(QStringLiteral("Total de Profissionais : 62"))) << nome;
        EXPECT_TRUE(texto.contains(ql("CENTRO TRÊS"))) << nome;
    }
    // The .doc format is expected to be the same plain text as the .txt, under another extension.
    EXPECT_EQ(Le(dir.filePath(QStringLiteral("rel3.txt"))), Le(dir.filePath(QStringLiteral("rel5.doc"))));
    // RTF: balanced groups, the pages, the text readable once unescaped.
    const QString rtf = Le(dir.filePath(QStringLiteral("rel6.rtf")));
    EXPECT_TRUE(rtf.startsWith(QStringLiteral("{\\rtf1")));
    // nivel is the current brace depth and menor the lowest depth reached by a closing brace
    // before the last three characters, where the outer group may end. "{a{b}cde}" leaves menor at
    // 1 and passes; "{a}{bcde}" brings it to 0 and fails, because its first group closes too
    // early.
    int nivel = 0, menor = 1;
    for (int k = 0; k < rtf.size(); ++k) {
        // A backslash takes the next character with it, so escaped braces in the text do not count
        // as groups.
        if (rtf[k] == QLatin1Char('\\')) { ++k; continue; }
        if (rtf[k] == QLatin1Char('{')) ++nivel;
        if (rtf[k] == QLatin1Char('}')) { --nivel; if (k < rtf.size() - 3) menor = std::min(menor, nivel); }
    }
    EXPECT_EQ(nivel, 0);
    EXPECT_GE(menor, 1);
    // Breaks stand between pages, so three pages need two.
    EXPECT_EQ(rtf.count(QStringLiteral("\\page")), 2);
    // RTF writes a character outside ASCII as its decimal code followed by a substitute for old
    // readers: Ê is U+00CA, which is 202, then "?".
    EXPECT_TRUE(rtf.contains(QStringLiteral("CENTRO TR\\u202?S")));
    QProcess pdf;
    pdf.start(QStringLiteral("pdftotext"), {dir.filePath(QStringLiteral("rel7.pdf")), QStringLiteral("-")});
    ASSERT_TRUE(pdf.waitForFinished(60000));
    EXPECT_TRUE(QString::fromUtf8(pdf.readAllStandardOutput()).contains(QStringLiteral("Total de Profissionais : 62")));
}

TEST_F(PreviewTest, VisualizarRefusesAFileThatIsNotAPageFile)
{
    TfrmDlgPreviewRls *p = Abre();
    ASSERT_TRUE(p);
    QTemporaryDir dir;
    const QString outro = dir.filePath(QStringLiteral("outro.qrp"));
    QFile f(outro);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("ZARVOQRP\x01\x00\x00\x00\xff\xff\xff\xff garbage");
    // Closing flushes the bytes to disk before the dialog's choice makes the preview read them.
    f.close();
    const int antes = Previews().size();
    QTimer::singleShot(0, p, [&] {
        testsupport::EscolheArquivo(p->OpenDialog1, outro);
    });
    QTest::mouseClick(p->ToolButton2, Qt::LeftButton);
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens[0].tipo, TfrmDlgPadrao::MsgErro);
    // A refused file opens no window and leaves the current preview with its own three pages.
    EXPECT_EQ(Previews().size(), antes);
    EXPECT_EQ(p->TotalPaginas(), 3);
}

// The form lives as long as one of its previews is open: closing the first of two must leave it
// alive, and closing the second must destroy it.
TEST_F(PreviewTest, SeveralPreviewsAndTheFormGoesWithTheLast)
{
    TfrmDlgPreviewRls *p = Abre();
    ASSERT_TRUE(p);
    auto *form = static_cast<TfrmRlPadrao *>(p->parent());
    QPointer<TfrmRlPadrao> vigia(form);
    // A second preview of the same pages ("Visualizar" opens one more).
    TfrmDlgPreviewRls *segundo = form->QuickRep1Preview();
    EXPECT_EQ(form->PreviewsAbertas(), 2);
    p->close();
    Libera();
    EXPECT_FALSE(vigia.isNull());
    segundo->close();
    Libera();
    EXPECT_TRUE(vigia.isNull());
}

TEST_F(PreviewTest, SavesOnCloseOnlyWhenSetUpToDoSo)
{
    TfrmDlgPreviewRls *p = Abre();
    ASSERT_TRUE(p);
    auto *form = static_cast<TfrmRlPadrao *>(p->parent());
    QTemporaryDir dir;
    // The launchers' previews never save by themselves.
    p->close();
    Libera();
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    // Calls the launcher directly because Abre() has already filled the tables.
    ImprimeRlProfNaoWuxEmEstabWUX(QString(), QString(), QString());
    ASSERT_FALSE(Previews().isEmpty());
    TfrmDlgPreviewRls *q = Previews().back();
    // The earlier form was destroyed with its only preview, so the pointer has to be taken again
    // from the new one.
    form = static_cast<TfrmRlPadrao *>(q->parent());
    // The name is given without an extension, and the file is looked for below as auto.qrp. It has
    // to be configured before close(), which is what triggers the saving.
    q->ConfiguraVisualizacao(form, true, dir.filePath(QStringLiteral("auto")), true);
    q->close();
    Libera();
    rl::TPaginasRl lidas;
    QString erro;
    EXPECT_TRUE(rl::LeArquivoPaginas(dir.filePath(QStringLiteral("auto.qrp")), lidas, erro)) << erro.toStdString();
    EXPECT_EQ(lidas.Quantidade(), 3);
}
