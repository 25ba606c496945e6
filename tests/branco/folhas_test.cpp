// The blank sheets as drawn: each sheet's drawing calls against its golden
// file (so a moved box or a changed text fails), the counts and limits the
// paper forms are known by, the run of all sheets, and the PDF and HTML
// files the pages become.
#include "BrancoFixture.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Choices count from 0 and the golden files from 1, padded to two digits: choice 0 reads
// folha_01.txt and choice 14 reads folha_15.txt.
QString Golden(int opcao)
{
    return QStringLiteral(ZARVO_FIXTURES_DIR "/branco/folha_%1.txt").arg(opcao + 1, 2, 10, QLatin1Char('0'));
}

// One drawing call per line, with a newline after the last one too. Golden files are written in
// this same form, so splitting either side at newlines gives an empty last element on both.
QString Texto(const rb::TPaginaBranco &p) { return rb::ChamadasTexto(p).join(QLatin1Char('\n')) + QLatin1Char('\n'); }

class FolhaGolden : public ::testing::TestWithParam<int> {};

TEST_P(FolhaGolden, DrawsTheCallsOfItsGoldenFile)
{
    const int opcao = GetParam();
    const rb::TDocumentoBranco doc = branco::Gera(opcao);
    // One choice must give exactly one page. It is an ASSERT because paginas[0] is read right
    // after it.
    ASSERT_EQ(doc.paginas.size(), 1);
    const QString atual = Texto(doc.paginas[0]);
    QFile f(Golden(opcao));
    // With this variable set, even to an empty value, the test writes the golden file from the
    // current drawing and returns without comparing. The folder must already exist, since opening
    // a QFile does not create it.
    if (qEnvironmentVariableIsSet("ZARVO_GRAVA_GOLDEN")) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(atual.toUtf8());
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << Golden(opcao).toStdString();
    const QStringList esperado = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    const QStringList linhas = atual.split(QLatin1Char('\n'));
    // The first difference, to say what moved.
    for (int k = 0; k < std::min(esperado.size(), linhas.size()); ++k)
        ASSERT_EQ(linhas[k].toStdString(), esperado[k].toStdString()) << "call " << k + 1;
    // The loop stops at the end of the shorter list, so a difference in length is only seen here.
    // A golden file saved with one extra blank line at its end passes every comparison above and
    // fails on this count.
    EXPECT_EQ(linhas.size(), esperado.size());
}

// Range leaves out its upper end, so this runs choices 0 to 14. Choice 15 is the run of all
// sheets, which has tests of its own below.
INSTANTIATE_TEST_SUITE_P(Folhas, FolhaGolden, ::testing::Range(0, 15));

// ---- every text fits where it stands --------------------------------------------------

class FolhaCabe : public ::testing::TestWithParam<int> {};

// Works out the horizontal extent of each text from its measured width, then holds its right end
// against the texts that follow on the same line and against the right edge of the box it starts
// in.
TEST_P(FolhaCabe, NoTextRunsIntoTheNextOnItsLineOrOutOfItsBox)
{
    // A hundredth of an inch: what a pen's width leaves between them.
    constexpr double folga = 0.01;
    const rb::TPaginaBranco p = branco::Gera(GetParam()).paginas.value(0);
    struct Extensao {
        // Points into the page's own list of calls, so the page must stay unchanged for as long as
        // the extents are used. Comparing these pointers also keeps a text from being checked
        // against itself.
        const rb::TChamada *c;
        double de, ate;
    };
    QList<Extensao> textos;
    for (const rb::TChamada &c : p.chamadas) {
        if (c.tipo != rb::TChamada::Texto && c.tipo != rb::TChamada::TextoCentro)
            continue;
        const double w = rb::LarguraChamada(c);
        // A centred text gives its middle in x1: at 4.0 with a width of 2 it reaches from 3.0 to
        // 5.0. Other texts start at x1.
        const double de = c.tipo == rb::TChamada::TextoCentro ? c.x1 - w / 2 : c.x1;
        textos.append({&c, de, de + w});
    }
    for (const Extensao &t : textos) {
        const rb::TChamada &c = *t.c;
        // The text after it on its base line.
        for (const Extensao &o : textos)
            if (o.c != t.c && std::fabs(o.c->y1 - c.y1) < 0.005 && o.de > t.de) {
                // Texts share a base line when their y values differ by less than 0.005, and only
                // those starting further right are compared. Before a text at 3.00, an end at
                // 3.005 passes and one at 3.02 fails.
                EXPECT_LE(t.ate, o.de + folga) << '"' << c.texto.toStdString() << "\" runs into \""
                                               << o.c->texto.toStdString() << '"';
            }
        // The smallest box its start stands in.
        const rb::TChamada *caixa = nullptr;
        for (const rb::TChamada &b : p.chamadas) {
            if (b.tipo != rb::TChamada::Retangulo)
                continue;
            // The corners of a box may be given in either order, so they are sorted before the
            // text's position is tested.
            const double x1 = std::min(b.x1, b.x2), x2 = std::max(b.x1, b.x2);
            const double y1 = std::min(b.y1, b.y2), y2 = std::max(b.y1, b.y2);
            // The left edge belongs to the box and the right edge does not, so a text starting at
            // 2 between boxes 1-2 and 2-3 is tested against the second. Of nested boxes the
            // smallest area wins. The kept box still has its corners unsorted, hence the fabs on
            // its area.
            if (t.de >= x1 && t.de < x2 && c.y1 > y1 && c.y1 <= y2
                && (!caixa || (x2 - x1) * (y2 - y1) < std::fabs((caixa->x2 - caixa->x1) * (caixa->y2 - caixa->y1))))
                caixa = &b;
        }
        // A text that starts in no box, such as one standing free on the page, is held only
        // against its neighbours.
        if (caixa) {
            EXPECT_LE(t.ate, std::max(caixa->x1, caixa->x2) + folga)
                << '"' << c.texto.toStdString() << "\" runs out of its box at " << std::max(caixa->x1, caixa->x2);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Folhas, FolhaCabe, ::testing::Range(0, 15));

// ---- what every sheet shares ---------------------------------------------------------

bool EhTexto(const rb::TChamada &c) { return c.tipo == rb::TChamada::Texto || c.tipo == rb::TChamada::TextoCentro; }

// Compares the whole text, so "Página: 1" is not found in "Página: 12".
bool TemTexto(const rb::TPaginaBranco &p, const QString &texto)
{
    return std::any_of(p.chamadas.begin(), p.chamadas.end(),
                       [&](const rb::TChamada &c) { return EhTexto(c) && c.texto == texto; });
}

class FolhaComum : public ::testing::TestWithParam<int> {};

TEST_P(FolhaComum, CarriesTheFrameItsTitleAndStaysInsideThePage)
{
    const int opcao = GetParam();
    const rb::TPaginaBranco p = branco::Gera(opcao).paginas.value(0);
    // The date and time below are those of MomentoTeste, 14 March 2026 at 9:26, and they change
    // together with it.
    EXPECT_TRUE(TemTexto(p, QStringLiteral("Página: 1")));
    EXPECT_TRUE(TemTexto(p, QStringLiteral("Data: 14/03/2026")));
    EXPECT_TRUE(TemTexto(p, QStringLiteral("Hora: 09:26")));
    EXPECT_TRUE(TemTexto(p, QStringLiteral("Assinatura e Carimbo do Gestor Estadual do WUX")));
    // The title stands centred on 4 inches, on the line of "TELMARO".
    const auto titulo = std::find_if(p.chamadas.begin(), p.chamadas.end(), [&](const rb::TChamada &c) {
        // Looks for the title in any kind of call, so that a title drawn the wrong way fails on
        // its kind or place below and not as a missing one.
        return c.texto == TfrmDlgFichaBranco::TitulosFolhas()[opcao];
    });
    ASSERT_NE(titulo, p.chamadas.end());
    EXPECT_EQ(titulo->tipo, rb::TChamada::TextoCentro);
    EXPECT_DOUBLE_EQ(titulo->x1, 4.0);
    EXPECT_DOUBLE_EQ(titulo->y1, 1.0);
    // Header and footer aside, the body keeps between them and inside the
    // width of the bands.
    for (const rb::TChamada &c : p.chamadas) {
        // A text counts by its starting point here, since its width is the business of FolhaCabe.
        // The ends of lines and boxes may come in either order, hence min and max. The 1e-9 takes
        // up floating-point rounding.
        EXPECT_GE(std::min(c.x1, EhTexto(c) ? c.x1 : c.x2), 0.25 - 1e-9) << c.texto.toStdString();
        EXPECT_LE(std::max(c.x1, c.x2), 8.1 + 1e-9) << c.texto.toStdString();
        const double topo = EhTexto(c) ? c.y1 : std::min(c.y1, c.y2);
        const double fundo = EhTexto(c) ? c.y1 : std::max(c.y1, c.y2);
        // A call is footer if its top is at 10.05 or lower, header if its bottom is at 1.2 or
        // higher, and body otherwise. A box from 9.8 to 10.04 is therefore body and fails the
        // limit of 10.0, while one from 10.05 to 10.9 is footer and passes.
        const bool rodape = topo >= 10.05 - 1e-9;
        const bool cabecalho = fundo <= 1.2 + 1e-9;
        if (!rodape && !cabecalho) {
            EXPECT_LE(fundo, 10.0 + 1e-9) << c.texto.toStdString() << " at " << c.x1 << "," << c.y1;
        }
        EXPECT_LE(fundo, 10.95 + 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Folhas, FolhaComum, ::testing::Range(0, 15));

// ---- counts the paper forms are known by --------------------------------------------

int Conta(const rb::TPaginaBranco &p, const std::function<bool(const rb::TChamada &)> &filtro)
{
    return static_cast<int>(std::count_if(p.chamadas.begin(), p.chamadas.end(), filtro));
}

// Sizes come from subtracting coordinates, and 2.5 - 2.35 is not exactly 0.15 in floating point,
// so they are compared with a tolerance.
bool Medida(double v, double esperado) { return std::abs(v - esperado) < 1e-6; }

// Makes a filter for boxes of one size lying wholly inside a window of the page. The default
// window is wider than the area FolhaComum allows, so leaving it out counts the whole sheet. A box
// drawn from right to left or from bottom to top has a negative size and is not counted.
std::function<bool(const rb::TChamada &)> CaixaDe(double largura, double altura, double xMin = 0, double xMax = 9,
                                                  double yMin = 0, double yMax = 11)
{
    return [=](const rb::TChamada &c) {
        return c.tipo == rb::TChamada::Retangulo && Medida(c.x2 - c.x1, largura) && Medida(c.y2 - c.y1, altura)
               && c.x1 >= xMin - 1e-9 && c.x2 <= xMax + 1e-9 && c.y1 >= yMin - 1e-9 && c.y2 <= yMax + 1e-9;
    };
}

std::function<bool(const rb::TChamada &)> TextoIgual(const QString &t)
{
    // The text is captured by copy, because the filter is stored in a TContagem and outlives the
    // argument it was made from.
    return [t](const rb::TChamada &c) { return EhTexto(c) && c.texto == t; };
}

// The texts that start at `x` between two lines.
std::function<bool(const rb::TChamada &)> TextosEm(double x, double yMin, double yMax)
{
    // Both limits are included. A centred text is matched by its middle, as that is what its x1
    // holds.
    return [=](const rb::TChamada &c) { return EhTexto(c) && Medida(c.x1, x) && c.y1 >= yMin && c.y1 <= yMax; };
}

// One count to check. The name becomes part of the test's name, so it keeps to letters, digits and
// underscores. The choice counts from 0 while the names count sheets from 1: the sheet4 rows use
// choice 3.
struct TContagem {
    const char *nome;
    int opcao;
    std::function<bool(const rb::TChamada &)> filtro;
    int esperado;
};

class FolhaContagem : public ::testing::TestWithParam<TContagem> {};

TEST_P(FolhaContagem, HoldsTheNumberItsPaperFormHas)
{
    const rb::TPaginaBranco p = branco::Gera(GetParam().opcao).paginas.value(0);
    EXPECT_EQ(Conta(p, GetParam().filtro), GetParam().esperado);
}

// The rules on the sheets are texts made of underscores. TextoIgual compares the whole text, so
// the length matters: a rule of 36 or 38 would not be counted as k37.
const QString k37(37, QLatin1Char('_'));
const QString k83(83, QLatin1Char('_'));

// Some counts depend on each other and change together. On sheet 4 the 78 and 58 rows make 136;
// the 408 marks are three times that, and the 68 rules are half. On sheet 6 the 72 answer boxes
// are three for each of the 24 rows.
INSTANTIATE_TEST_SUITE_P(
    Folhas, FolhaContagem,
    ::testing::Values(
        TContagem{"sheet1_exclusion_mark", 0, TextoIgual(QStringLiteral("EXCLUSÃO")), 1},
        TContagem{"sheet2_no_exclusion", 1, TextoIgual(QStringLiteral("EXCLUSÃO")), 0},
        TContagem{"sheet1_nature_marks", 0, CaixaDe(0.15, 0.08, 2.35, 2.5), 13},
        TContagem{"sheet1_care_marks", 0, CaixaDe(0.2, 0.1, 1.8, 4.4, 6.6, 7.7), 28},
        TContagem{"sheet1_private_keeps_blank", 0, TextoIgual(QStringLiteral("4 - Privada ")), 1},
        TContagem{"sheet2_type_marks", 1, CaixaDe(0.2, 0.15, 0, 9, 2.8, 4.8), 20},
        TContagem{"sheet3_support_services", 2, CaixaDe(0.3, 0.2, 5.0, 7.5, 6.4, 9.8), 22},
        TContagem{"sheet4_service_rows_left", 3, TextosEm(0.36, 2.9, 9.9), 78},
        TContagem{"sheet4_service_rows_right", 3, TextosEm(4.2, 2.9, 8.1), 58},
        TContagem{"sheet4_service_marks", 3, CaixaDe(0.15, 0.1), 408},
        TContagem{"sheet4_rules", 3, TextoIgual(k37), 68},
        TContagem{"sheet4_service_53_and_55", 3, [](const rb::TChamada &c) {
                      // Matches the ending only, so that entries with the same description under
                      // different numbers are both counted.
                      return EhTexto(c) && c.texto.endsWith(QStringLiteral(" - Regulação de Serviços de Saúde"));
                  }, 2},
        TContagem{"sheet4_cooperative_boxes", 3, [](const rb::TChamada &c) {
                      // Only the height is fixed, so boxes of different widths are counted
                      // together, which CaixaDe cannot do.
                      return c.tipo == rb::TChamada::Retangulo && Medida(c.y2 - c.y1, 0.2) && c.x1 >= 4.2 - 1e-9
                             && c.y1 >= 8.3 - 1e-9;
                  }, 24},
        TContagem{"sheet5_answer_boxes", 4, [](const rb::TChamada &c) {
                      return c.tipo == rb::TChamada::Retangulo && Medida(c.y2 - c.y1, 0.2) && c.y1 >= 3.15 - 1e-9
                             && c.y2 <= 5.6 + 1e-9;
                  }, 60},
        TContagem{"sheet5_heading_boxes", 4, [](const rb::TChamada &c) {
                      // Found by their top and bottom edges alone, whatever their width.
                      return c.tipo == rb::TChamada::Retangulo && Medida(c.y1, 2.8) && Medida(c.y2, 3.1);
                  }, 6},
        TContagem{"sheet6_rows", 5, TextoIgual(k83), 24},
        TContagem{"sheet6_answer_boxes", 5, CaixaDe(0.5, 0.15), 72},
        TContagem{"sheet7_rows", 6, TextoIgual(k83), 24},
        TContagem{"sheet8_link_rows", 7, TextoIgual(QStringLiteral("Autônomo")), 3},
        TContagem{"sheet8_uf", 7, [](const rb::TChamada &c) {
                      // Only the texts above 6.6 count, so a "UF" lower on the sheet does not
                      // change the number.
                      return EhTexto(c) && c.texto == QStringLiteral("UF") && c.y1 < 6.6;
                  }, 3},
        TContagem{"sheet8_issue_dates", 7, TextoIgual(QStringLiteral("Data de Emissão")), 3},
        TContagem{"sheet9_referenced_rows", 8, TextoIgual(QStringLiteral("Nome / Nome Empresarial")), 9},
        TContagem{"sheet10_referenced_rows", 9, TextoIgual(QStringLiteral("Nome / Nome Empresarial")), 7},
        TContagem{"sheet11_referenced_rows", 10, TextoIgual(QStringLiteral("Nome / Nome Empresarial")), 6},
        TContagem{"sheet11_responsible", 10, TextoIgual(QStringLiteral("CPF")), 6},
        TContagem{"sheet12_equipment", 11, CaixaDe(0.73, 0.4), 15},
        TContagem{"sheet13_left_rows", 12, CaixaDe(2.5, 0.18, 0.35, 2.85), 32},
        TContagem{"sheet13_right_rows", 12, CaixaDe(2.5, 0.18, 4.35, 6.85), 29},
        TContagem{"sheet13_totals", 12, TextoIgual(QStringLiteral("Total")), 7},
        TContagem{"sheet14_no_cnpj", 13, TextoIgual(QStringLiteral("CNPJ")), 0},
        TContagem{"outside_wux_rows", 14, TextoIgual(QStringLiteral("Nome")), 21},
        TContagem{"outside_wux_last_row_ends_at_9_9", 14, [](const rb::TChamada &c) {
                      // Pins the bottom edge itself, which stays within the 10.0 limit that
                      // FolhaComum sets for the body.
                      return c.tipo == rb::TChamada::Retangulo && Medida(c.x1, 7.0) && Medida(c.y2, 9.9);
                  }, 1}),
    [](const ::testing::TestParamInfo<TContagem> &i) { return std::string(i.param.nome); });

// ---- the run of all sheets ---------------------------------------------------------------

TEST(TodasFolhas, FifteenPagesInTheOrderOfThePaperFormsEachWithItsFrame)
{
    const rb::TDocumentoBranco doc = branco::Gera(15);
    ASSERT_EQ(doc.paginas.size(), 15);
    // Maps each place in the run to the choice printed there. Choices 0 to 6 keep their places,
    // then page 8 is choice 8, page 9 is choice 11 and page 14 is choice 7. Every choice from 0 to
    // 14 appears once.
    const int ordem[] = {0, 1, 2, 3, 4, 5, 6, 8, 11, 9, 10, 12, 13, 7, 14};
    for (int k = 0; k < 15; ++k) {
        SCOPED_TRACE(k + 1);
        const rb::TPaginaBranco &p = doc.paginas[k];
        EXPECT_TRUE(TemTexto(p, TfrmDlgFichaBranco::TitulosFolhas()[ordem[k]]));
        EXPECT_TRUE(TemTexto(p, QStringLiteral("Página: %1").arg(k + 1)));
        EXPECT_EQ(Conta(p, TextoIgual(QStringLiteral("Assinatura e Carimbo do(a) Cadastrador(a)"))), 1);
        // Each page is the sheet alone, as when it is printed by itself.
        QStringList sozinha = rb::ChamadasTexto(branco::Gera(ordem[k]).paginas[0]);
        // A sheet printed alone says page 1, so that text is renumbered before the comparison. The
        // quotes are part of the search, which leaves alone any longer text that merely contains
        // it.
        sozinha.replaceInStrings(QStringLiteral("\"Página: 1\""), QStringLiteral("\"Página: %1\"").arg(k + 1));
        EXPECT_EQ(rb::ChamadasTexto(p), sozinha);
    }
}

TEST(TodasFolhas, TwoRunsOfOneDialogDrawTheSamePages)
{
    TfrmDlgFichaBranco dialogo;
    dialogo.MomentoFixo = branco::MomentoTeste();
    dialogo.DefineItemIndex(15);
    ASSERT_TRUE(dialogo.RvSystem1.GeraPaginas());
    // A copy, because the second run writes its pages to the same document. Anything carried over
    // from the first run, such as a page count that goes on from 15, would make the two differ.
    const rb::TDocumentoBranco primeira = dialogo.RvSystem1.BaseReport.documento;
    ASSERT_TRUE(dialogo.RvSystem1.GeraPaginas());
    EXPECT_EQ(dialogo.RvSystem1.BaseReport.documento, primeira);
}

// ---- the files -------------------------------------------------------------------------------

TEST(ArquivosFolhas, PdfHoldsEveryPageWithItsTexts)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // A missing pdftotext fails the test and does not skip it, so the PDF cannot go unchecked
    // unnoticed.
    ASSERT_FALSE(pdftotext.isEmpty()) << "poppler-utils is part of the setup";
    const rb::TDocumentoBranco doc = branco::Gera(15);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("fichas.pdf"));
    QString erro;
    ASSERT_TRUE(rb::GravaPdfBranco(doc, arquivo, erro)) << erro.toStdString();
    // After a successful save no temporary file may be left beside the PDF.
    EXPECT_FALSE(QFile::exists(arquivo + QStringLiteral(".tmp")));
    QProcess p;
    // The "-" sends the text to standard output, where pdftotext ends each page with a form feed.
    // Fifteen pages thus split into sixteen parts with the last one empty, which is why the size
    // below is a minimum.
    p.start(pdftotext, {arquivo, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QStringList paginas = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    ASSERT_GE(paginas.size(), 15);
    // The same order as in the run of all sheets above; both tables must change together.
    const int ordem[] = {0, 1, 2, 3, 4, 5, 6, 8, 11, 9, 10, 12, 13, 7, 14};
    for (int k = 0; k < 15; ++k) {
        SCOPED_TRACE(k + 1);
        // Extraction may break a text over lines or pad it with spaces, so runs of white space are
        // reduced to one space before searching.
        const QString texto = paginas[k].simplified();
        EXPECT_TRUE(texto.contains(TfrmDlgFichaBranco::TitulosFolhas()[ordem[k]])) << texto.left(300).toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Página: %1").arg(k + 1)));
        EXPECT_TRUE(texto.contains(QStringLiteral("QZ / VUJ - GOLVEN")));
        EXPECT_TRUE(texto.contains(QStringLiteral("Assinatura e Carimbo do Diretor do Estabelecimento")));
    }
    // These indexes are places in the run: index 3 is choice 3, but index 11 is choice 12.
    EXPECT_TRUE(paginas[3].contains(QStringLiteral("68 - Vigilância Sanitária")));
    EXPECT_TRUE(paginas[11].contains(QStringLiteral("Intercorrência pós-transplante")));
}

TEST(ArquivosFolhas, HtmlHoldsTheTextsOfEachPage)
{
    const rb::TDocumentoBranco doc = branco::Gera(0);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("ficha.html"));
    QString erro;
    ASSERT_TRUE(rb::GravaHtmlBranco(doc, arquivo, erro)) << erro.toStdString();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    EXPECT_EQ(html.count(QStringLiteral("class=\"pagina\"")), 1);
    // The angle brackets tie the match to the whole content of an element, so extra words before
    // or after the text would fail.
    EXPECT_TRUE(html.contains(QStringLiteral(">Ficha 1/14 - Módulo Básico<")));
    EXPECT_TRUE(html.contains(QStringLiteral(">11 - Entidade Beneficiente Sem Fins Lucrativos<")));
    // In CSS this radius rounds a box into a circle or an ellipse, so the sheet must have kept at
    // least one round shape.
    EXPECT_TRUE(html.contains(QStringLiteral("border-radius:50%")));
}

} // namespace
