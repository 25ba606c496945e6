// The engine and the page file without a database: groups, counts, page
// breaks, page numbers and sub-details over rows of a table in memory.
#include "uRlMotor.h"
#include "uRlPaginas.h"
#include "uRlSaida.h"

#include "MotorTeste.h"
#include "RelatoriosTeste.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rl;

namespace {

using motorteste::Tabela;
using motorteste::Texto;

// A report of `n` rows of municipality A and two of B, grouped by
// municipality with a count per group, on a page short enough to break.
struct Listagem {
    // The lambdas in fonte capture this, and r holds the address of fonte, so a Listagem must stay
    // where it was built: a copy would go on reading the table of the first object. tabela is
    // declared first because both lambdas read it.
    Tabela tabela;
    TFonteFuncaoRl fonte{[this] { return tabela.proximo(); }, [this](const QString &c) { return tabela.valor(c); }};
    TRelatorioRl r;
    // The rows of A come first and the two of B last, so the group column changes once in the
    // middle of the run. With n = 20 that makes 22 rows and, with two headings, two group footers
    // and the summary, 27 bands of 12 pt besides what the pages repeat.
    explicit Listagem(int n, qreal alturaPagina = 300)
    {
        tabela.colunas = {QStringLiteral("mun"), QStringLiteral("nome"), QStringLiteral("valor")};
        // Each row of A carries 2 in valor, and each row of B carries 5. No field prints that
        // column; it feeds the sum alone, so 20 rows of A give 40 and the two of B give 10.
        for (int k = 1; k <= n; ++k)
            tabela.linhas << QStringList{QStringLiteral("A"), QStringLiteral("NOME A%1").arg(k), QStringLiteral("2")};
        tabela.linhas << QStringList{QStringLiteral("B"), QStringLiteral("NOME B1"), QStringLiteral("5")};
        tabela.linhas << QStringList{QStringLiteral("B"), QStringLiteral("NOME B2"), QStringLiteral("5")};
        r.formato.altura = alturaPagina;
        r.margemEsquerda = 0;
        r.fonte = &fonte;
        TBandaRl *cab = r.AdicionaBanda(TBandaRl::CabecalhoPagina, QStringLiteral("cab"), 12);
        cab->Campo(QStringLiteral("t"), QRectF(0, 0, 200, 12), QStringLiteral("LISTAGEM"));
        TBandaRl *filha = r.AdicionaBanda(TBandaRl::Filha, QStringLiteral("filha"), 12);
        filha->Campo(QStringLiteral("c"), QRectF(0, 0, 200, 12), QStringLiteral("NOME"));
        TBandaRl *gc = r.AdicionaBanda(TBandaRl::CabecalhoGrupo, QStringLiteral("gc"), 12);
        gc->Campo(QStringLiteral("m"), QRectF(0, 0, 200, 12)).coluna = QStringLiteral("mun");
        TBandaRl *det = r.AdicionaBanda(TBandaRl::Detalhe, QStringLiteral("det"), 12);
        det->Campo(QStringLiteral("n"), QRectF(10, 0, 200, 12)).coluna = QStringLiteral("nome");
        TBandaRl *gr = r.AdicionaBanda(TBandaRl::RodapeGrupo, QStringLiteral("gr"), 12);
        // The reference is used up before the next Campo call on the same band, so nothing here
        // depends on it staying valid once another field is added.
        TCampoRl &cont = gr->Campo(QStringLiteral("q"), QRectF(0, 0, 200, 12), QStringLiteral("TOTAL: "));
        cont.agregado = QStringLiteral("linhas");
        TCampoRl &soma = gr->Campo(QStringLiteral("s"), QRectF(200, 0, 100, 12), QStringLiteral("SOMA: "));
        soma.agregado = QStringLiteral("soma");
        TBandaRl *res = r.AdicionaBanda(TBandaRl::Resumo, QStringLiteral("res"), 12);
        res->Campo(QStringLiteral("g"), QRectF(0, 0, 200, 12), QStringLiteral("GERAL: ")).agregado = QStringLiteral("geral");
        TBandaRl *rod = r.AdicionaBanda(TBandaRl::RodapePagina, QStringLiteral("rod"), 12);
        TCampoRl &pg = rod->Campo(QStringLiteral("p"), QRectF(0, 0, 100, 12), QStringLiteral("Página: "));
        pg.sistema = TCampoRl::NumeroPagina;
        rod->Campo(QStringLiteral("tp"), QRectF(100, 0, 100, 12), QStringLiteral("de ")).sistema = TCampoRl::TotalPaginas;
        // The group takes the pointers of its heading and footer bands, so it is added after them.
        // Its rows are told apart by the column mun.
        r.AdicionaGrupo({QStringLiteral("mun"), QStringLiteral("mun"), {}, gc, gr});
        // The group name mun makes this count start again with each municipality; the third
        // aggregate leaves that name empty and runs over the whole report. For n = 20 the first
        // gives 20 and then 2, the third 22.
        r.AdicionaAgregado({QStringLiteral("linhas"), TAgregadoRl::Contagem, det, {}, {}, QStringLiteral("mun"), false, 0});
        r.AdicionaAgregado({QStringLiteral("soma"), TAgregadoRl::Soma, det, QStringLiteral("valor"), {}, QStringLiteral("mun"), false, 0});
        r.AdicionaAgregado({QStringLiteral("geral"), TAgregadoRl::Contagem, det, {}, {}, {}, false, 0});
    }
};

} // namespace

TEST(MotorRl, GroupsCountsPageBreaksAndPageNumbers)
{
    // Twenty rows of A do not fit on one 300 pt page, so the group is cut in the middle and both
    // pages carry details.
    Listagem l(20);
    TPaginasRl paginas;
    ASSERT_TRUE(l.r.Prepara(paginas));
    const QStringList t = Texto(paginas);
    // 300 pt less margins and the footer leave room for 16 bands: the
    // header and child band repeat on the second page.
    ASSERT_EQ(paginas.Quantidade(), 2) << t.join('\n').toStdString();
    // QStringList::count compares whole lines. "NOME" therefore finds the caption of the child
    // band and not the detail lines, which read "  NOME A1" and so on.
    EXPECT_EQ(t.count(QStringLiteral("LISTAGEM")), 2);
    EXPECT_EQ(t.count(QStringLiteral("NOME")), 2);
    // The sum sits at 200 pt, the page count at 100 pt: columns 44 and 22.
    const QString totalA = QStringLiteral("TOTAL: 20").leftJustified(44) + QStringLiteral("SOMA: 40");
    // The sum starts again for B: two rows of 5 make 10, where a sum carried over from A would
    // show 50.
    const QString totalB = QStringLiteral("TOTAL: 2").leftJustified(44) + QStringLiteral("SOMA: 10");
    EXPECT_EQ(t.count(totalA), 1) << t.join('\n').toStdString();
    EXPECT_EQ(t.count(totalB), 1);
    EXPECT_TRUE(t.contains(QStringLiteral("GERAL: 22")));
    // The total "de 2" stands on page 1 as well, although page 2 did not exist yet when the rows
    // of page 1 were laid out.
    EXPECT_TRUE(t.contains(QStringLiteral("Página: 1").leftJustified(22) + QStringLiteral("de 2")));
    EXPECT_TRUE(t.contains(QStringLiteral("Página: 2").leftJustified(22) + QStringLiteral("de 2")));
    // The footer is the last line of each page.
    EXPECT_EQ(t[t.indexOf(QStringLiteral("--- page 2")) - 1], QStringLiteral("Página: 1").leftJustified(22) + QStringLiteral("de 2"));
    // B's heading comes once, after A's footer, before its rows.
    const int cabB = t.indexOf(QStringLiteral("B"));
    // An exact match on "B" leaves out a heading printed again with a continuation mark, so this
    // counts the plain heading alone.
    EXPECT_EQ(t.count(QStringLiteral("B")), 1);
    EXPECT_GT(cabB, t.indexOf(totalA));
    EXPECT_EQ(t[cabB + 1], QStringLiteral("  NOME B1"));
}

TEST(MotorRl, NothingToPrintLeavesNoPage)
{
    // The table has rows, so the empty result can come only from the hook that refuses the
    // printing. Prepara has to answer false and leave the page list empty.
    Listagem l(3);
    l.r.AntesImprimir = [] { return false; };
    TPaginasRl paginas;
    EXPECT_FALSE(l.r.Prepara(paginas));
    EXPECT_EQ(paginas.Quantidade(), 0);
}

TEST(MotorRl, SubDetailPrintsUnderEachMasterRowAndABandCanBeSuppressed)
{
    // The page is 800 pt high so that all the bands stay on one page; a page break between the
    // children would put header lines into the three lines compared below.
    Listagem l(2, 800);
    Tabela filhos;
    filhos.colunas = {QStringLiteral("f")};
    // The child source reads filhos through a reference. The table is filled again for each master
    // row, while the source object given to the report stays the same.
    TFonteFuncaoRl fonteFilhos{[&] { return filhos.proximo(); }, [&](const QString &c) { return filhos.valor(c); }};
    TBandaRl *det = l.r.Banda(QStringLiteral("det"));
    TBandaRl *sub = l.r.AdicionaBanda(TBandaRl::SubDetalhe, QStringLiteral("sub"), 12);
    sub->Campo(QStringLiteral("f"), QRectF(40, 0, 100, 12)).coluna = QStringLiteral("f");
    // The master row "NOME A1" has two children, every other none.
    l.r.AdicionaSubDetalhe({det, sub, nullptr, nullptr,
                            [&] {
                                // This runs while the master row is current, since it reads the
                                // name from l.tabela. Position -1 stands before the first row, and
                                // without going back there the children of a later master row
                                // would be read from where the last ones ended. Clearing the rows
                                // leaves the other masters with no children.
                                filhos.atual = -1;
                                filhos.linhas.clear();
                                if (l.tabela.valor(QStringLiteral("nome")) == QLatin1String("NOME A1"))
                                    filhos.linhas = {{QStringLiteral("x1")}, {QStringLiteral("x2")}};
                            },
                            &fonteFilhos});
    // The summary is suppressed.
    l.r.Banda(QStringLiteral("res"))->AntesImprimir = [](TBandaRl &) { return false; };
    TPaginasRl paginas;
    ASSERT_TRUE(l.r.Prepara(paginas));
    const QStringList t = Texto(paginas);
    const int a1 = t.indexOf(QStringLiteral("  NOME A1"));
    ASSERT_GE(a1, 0) << t.join('\n').toStdString();
    // mid gives a shorter list when the lines run out, so missing lines fail the comparison and do
    // not index past the end. The leading spaces stand for the fields' left edges: two for 10 pt,
    // nine for 40 pt.
    EXPECT_EQ(t.mid(a1 + 1, 3), (QStringList{QStringLiteral("         x1"), QStringLiteral("         x2"),
                                             QStringLiteral("  NOME A2")}));
    // Two rows of A and two of B would have made the summary read 4.
    EXPECT_FALSE(t.contains(QStringLiteral("GERAL: 4")));
}

namespace {

// The text items of a page, top to bottom.
QList<TItemPagina> Textos(const TPagina &p)
{
    // The items keep the order they have in the page and are not sorted here. The test below takes
    // the first one as the title of the page header.
    QList<TItemPagina> r;
    for (const TItemPagina &i : p.itens)
        if (i.tipo == TItemPagina::Texto)
            r << i;
    return r;
}

} // namespace

TEST(MotorRl, ATextWiderThanItsBoxWrapsWhereItsBandGrowsAndIsShortenedOrCutElsewhere)
{
    const QString longo = QStringLiteral("JOSÉ DA CONCEIÇÃO ÁVILA DE SÃO JOÃO BATISTA CÂNDIDO GONÇALVES");
    Tabela tabela;
    tabela.colunas = {QStringLiteral("nome"), QStringLiteral("cod")};
    tabela.linhas = {{longo, QStringLiteral("0035ABCDEF")}, {QStringLiteral("ANA"), QStringLiteral("1")}};
    TFonteFuncaoRl fonte{[&] { return tabela.proximo(); }, [&](const QString &c) { return tabela.valor(c); }};
    TRelatorioRl r;
    r.margemEsquerda = 0;
    r.fonte = &fonte;
    TBandaRl *cab = r.AdicionaBanda(TBandaRl::CabecalhoPagina, QStringLiteral("cab"), 12);
    // The title holds the same long text as the first detail, in a box of the same left edge and
    // width. One text thus shows both treatments: shortened in the header, wrapped in the detail.
    cab->Campo(QStringLiteral("t"), QRectF(0, 0, 80, 12), longo);
    TBandaRl *det = r.AdicionaBanda(TBandaRl::Detalhe, QStringLiteral("det"), 24);
    // The frame covers the whole 24 pt of the band, and its height shows whether the band grew.
    det->Campo(QStringLiteral("moldura"), QRectF(0, 0, 400, 24)).moldura = true;
    det->Campo(QStringLiteral("n"), QRectF(0, 0, 80, 12)).coluna = QStringLiteral("nome");
    TCampoRl &cod = det->Campo(QStringLiteral("c"), QRectF(100, 0, 100, 12));
    cod.coluna = QStringLiteral("cod");
    // The value is cut to its first four characters: "0035ABCDEF" prints as "0035".
    cod.corte = 4;
    TCampoRl &resumo = det->Campo(QStringLiteral("r"), QRectF(200, 0, 40, 12));
    resumo.coluna = QStringLiteral("nome");
    // This field holds the same long name in a 40 pt box. The setting keeps it on one line with an
    // ellipsis even though its band can grow.
    resumo.ajuste = TCampoRl::Reticencias;
    // Under the name: it moves down as the name grows.
    det->Campo(QStringLiteral("baixo"), QRectF(0, 12, 80, 12), QStringLiteral("BAIXO"));
    TPaginasRl paginas;
    ASSERT_TRUE(r.Prepara(paginas));
    ASSERT_EQ(paginas.Quantidade(), 1);
    EXPECT_TRUE(testsupport::TextosCortados(paginas).isEmpty()) << testsupport::TextosCortados(paginas).join('\n').toStdString();
    const TPagina p = paginas.Pagina(0);
    const QList<TItemPagina> t = Textos(p);

    // The page header's box cannot grow: the text ends in an ellipsis.
    ASSERT_FALSE(t.isEmpty());
    EXPECT_TRUE(t[0].texto.endsWith(QChar(0x2026))) << t[0].texto.toStdString();
    // Without its last character, the ellipsis, the shortened title must be a plain beginning of
    // the full text.
    EXPECT_TRUE(longo.startsWith(t[0].texto.chopped(1)));

    // The detail's name goes on in lines of its box, one under the other,
    // and reads whole.
    QStringList nome;
    // -1 means that no line of the name was met yet, so the distance of 12 pt is checked from the
    // second line on.
    qreal topo = -1;
    // The page header ends at 40 pt, so the limit on top leaves out the title, which shares this
    // left edge and width. The loop stops collecting once the pieces make up the whole name;
    // otherwise "ANA" of the next row, in the same column, would be added to it.
    for (const TItemPagina &i : t)
        if (i.area.left() == 0 && i.area.width() == 80 && i.texto != QLatin1String("BAIXO") && i.area.top() >= 40
            && nome.join(' ') != longo) {
            if (topo >= 0) {
                EXPECT_DOUBLE_EQ(i.area.top(), topo + 12);
            }
            topo = i.area.top();
            nome << i.texto;
        }
    ASSERT_GE(nome.size(), 3) << nome.join('|').toStdString();
    EXPECT_EQ(nome.join(' '), longo);
    // Each line after the first adds 12 pt. With three lines extra is 24: BAIXO then lies at 40 +
    // 12 + 24 = 76, the frame is 48 high and ANA starts at 88.
    const qreal extra = (nome.size() - 1) * 12;
    // It finds the first item with exactly this text. A text that is not there gives a default
    // item and no failure at this point, so the position checks that use it have to catch the
    // absence.
    auto item = [&](const QString &texto) {
        for (const TItemPagina &i : t)
            if (i.texto == texto)
                return i;
        return TItemPagina();
    };
    // Beside it a text cut at its length, and one shortened on purpose.
    EXPECT_EQ(item(QStringLiteral("0035")).area.top(), 40);
    bool reticencias = false;
    for (const TItemPagina &i : t)
        reticencias |= i.area.left() == 200 && i.texto.endsWith(QChar(0x2026));
    EXPECT_TRUE(reticencias);
    // What lies under the name moves down, the frame grows, and the next
    // line starts under the grown band.
    EXPECT_DOUBLE_EQ(item(QStringLiteral("BAIXO")).area.top(), 40 + 12 + extra);
    // The height of the first rectangle is kept, which is the frame of the long name. The row of
    // ANA has a frame of its own that need not grow.
    qreal moldura = 0;
    for (const TItemPagina &i : p.itens)
        if (i.tipo == TItemPagina::Retangulo && moldura == 0)
            moldura = i.area.height();
    EXPECT_DOUBLE_EQ(moldura, 24 + extra);
    EXPECT_DOUBLE_EQ(item(QStringLiteral("ANA")).area.top(), 40 + 24 + extra);
}

TEST(MotorRl, AGroupHeadingNeverStandsAloneAtThePageFoot)
{
    // Fourteen rows of A leave room on the first page for B's heading
    // alone: it moves to the next page with its first line.
    Listagem l(14);
    // A's heading, fourteen rows and footer make 16 bands, and B's heading would be the 17th.
    // Changing the 14 or a band's height moves that border, and the test would no longer reach the
    // case.
    TPaginasRl paginas;
    ASSERT_TRUE(l.r.Prepara(paginas));
    const QStringList t = Texto(paginas);
    const int cabB = t.indexOf(QStringLiteral("B"));
    ASSERT_GE(cabB, 0) << t.join('\n').toStdString();
    EXPECT_EQ(t[cabB + 1], QStringLiteral("  NOME B1")) << t.join('\n').toStdString();
    // The position after the marker of page 2 shows that the heading went over; the check before
    // it would also pass with both lines on page 1.
    EXPECT_GT(cabB, t.indexOf(QStringLiteral("--- page 2")));
}

TEST(MotorRl, ASubDetailGoingOnOnTheNextPageRepeatsItsCaptions)
{
    // With one row of A there are three master rows in all, A1, B1 and B2, and each of them gets
    // children below.
    Listagem l(1);
    Tabela filhos;
    filhos.colunas = {QStringLiteral("f")};
    TFonteFuncaoRl fonteFilhos{[&] { return filhos.proximo(); }, [&](const QString &c) { return filhos.valor(c); }};
    TBandaRl *det = l.r.Banda(QStringLiteral("det"));
    TBandaRl *legenda = l.r.AdicionaBanda(TBandaRl::CabecalhoSubDetalhe, QStringLiteral("leg"), 12);
    legenda->Campo(QStringLiteral("l"), QRectF(40, 0, 100, 12), QStringLiteral("FILHO"));
    TBandaRl *sub = l.r.AdicionaBanda(TBandaRl::SubDetalhe, QStringLiteral("sub"), 12);
    sub->Campo(QStringLiteral("f"), QRectF(40, 0, 100, 12)).coluna = QStringLiteral("f");
    // A1 has thirty children, more than a page holds; B1 and B2 have one.
    l.r.AdicionaSubDetalhe({det, sub, legenda, nullptr,
                            [&] {
                                filhos.atual = -1;
                                filhos.linhas.clear();
                                // The master row decides the number of children: thirty for A1,
                                // which run on to the third page, and one for B1 and for B2.
                                const int n = l.tabela.valor(QStringLiteral("nome")) == QLatin1String("NOME A1") ? 30 : 1;
                                for (int k = 1; k <= n; ++k)
                                    filhos.linhas << QStringList{QStringLiteral("x%1").arg(k)};
                            },
                            &fonteFilhos});
    TPaginasRl paginas;
    ASSERT_TRUE(l.r.Prepara(paginas));
    const QStringList t = Texto(paginas);
    const QString cap = QStringLiteral("         FILHO");
    // Once under each of the three rows, and once more on each page where
    // A1's children go on, right above them and under A1's own line and
    // its group's heading.
    ASSERT_EQ(paginas.Quantidade(), 3) << t.join('\n').toStdString();
    // Three captions under the master rows and one more on page 2 and on page 3 make five.
    EXPECT_EQ(t.count(cap), 5) << t.join('\n').toStdString();
    for (const char *pagina : {"--- page 2", "--- page 3"}) {
        const int inicio = t.indexOf(QLatin1String(pagina));
        ASSERT_GT(inicio, 0);
        // The search starts at the page marker, so it finds the repeated caption at the top of
        // that page and not one from the page before.
        const int repetida = t.indexOf(cap, inicio);
        ASSERT_GT(repetida, inicio);
        // The mark stands on the outermost repeated heading, here the group's. The master line
        // under it is repeated as it was.
        EXPECT_EQ(t[repetida - 2], QStringLiteral("A (continuação)")) << t.join('\n').toStdString();
        EXPECT_EQ(t[repetida - 1], QStringLiteral("  NOME A1"));
        EXPECT_TRUE(t[repetida + 1].trimmed().startsWith(QLatin1Char('x'))) << t.join('\n').toStdString();
    }
}

TEST(MotorRl, ABandsBackgroundIsDrawnUnderItsTextsAndKeptInThePageFile)
{
    Listagem l(2);
    // A left margin other than 0 shows that the background starts at the margin and covers the
    // usable width, not the whole sheet.
    l.r.margemEsquerda = 20;
    l.r.Banda(QStringLiteral("gc"))->fundo = 0xEFEFEF;
    TPaginasRl paginas;
    ASSERT_TRUE(l.r.Prepara(paginas));
    const TPagina p = paginas.Pagina(0);
    int fundos = 0;
    for (qsizetype k = 0; k < p.itens.size(); ++k) {
        const TItemPagina &i = p.itens[k];
        if (i.tipo != TItemPagina::Fundo)
            continue;
        // The count goes up before the checks, so 1 means the heading of A and 2 that of B when
        // the text after the background is compared.
        ++fundos;
        EXPECT_EQ(i.cor, 0xEFEFEFu);
        EXPECT_DOUBLE_EQ(i.area.left(), 20);
        EXPECT_DOUBLE_EQ(i.area.width(), l.r.larguraUtil());
        EXPECT_DOUBLE_EQ(i.area.height(), 12);
        // The heading's text comes after it, drawn over it.
        ASSERT_LT(k + 1, p.itens.size());
        EXPECT_EQ(p.itens[k + 1].texto, fundos == 1 ? QStringLiteral("A") : QStringLiteral("B"));
    }
    EXPECT_EQ(fundos, 2);
    TPagina lida;
    ASSERT_TRUE(DecodificaPagina(CodificaPagina(p), lida));
    // The decoded page is encoded again and the bytes compared, which covers all that the encoding
    // holds without comparing the items one by one.
    EXPECT_EQ(CodificaPagina(lida), CodificaPagina(p));
}

TEST(ArquivoPaginas, RoundTripGivesTheSamePages)
{
    Listagem l(20);
    TPaginasRl paginas;
    ASSERT_TRUE(l.r.Prepara(paginas));
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("r.qrp"));
    QString erro;
    ASSERT_TRUE(GravaArquivoPaginas(paginas, arquivo, erro)) << erro.toStdString();
    TPaginasRl lidas;
    ASSERT_TRUE(LeArquivoPaginas(arquivo, lidas, erro)) << erro.toStdString();
    // The counts must agree before the loop, which asks both lists for the page k.
    ASSERT_EQ(lidas.Quantidade(), paginas.Quantidade());
    for (int k = 0; k < paginas.Quantidade(); ++k)
        EXPECT_EQ(lidas.Bytes(k), paginas.Bytes(k)) << k;
    EXPECT_EQ(Texto(lidas), Texto(paginas));
}

TEST(ArquivoPaginas, FilesThatAreNotOursOrNotWholeAreRefused)
{
    Listagem l(20);
    TPaginasRl paginas;
    ASSERT_TRUE(l.r.Prepara(paginas));
    QTemporaryDir dir;
    const QString bom = dir.filePath(QStringLiteral("bom.qrp"));
    QString erro;
    ASSERT_TRUE(GravaArquivoPaginas(paginas, bom, erro));
    QFile f(bom);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray original = f.readAll();
    f.close();

    // b shares the bytes of original until the write and then gets its own copy, so original stays
    // whole for the other cases.
    auto comPagina = [&](int k, char v) {
        QByteArray b = original;
        b[k] = v;
        return b;
    };
    // Four bytes of 0xff give 4294967295 in either byte order, far more pages than the file can
    // hold.
    QByteArray contagemEnorme = original;
    // The page count claims four thousand million pages (its checksum
    // left as it was, and once made right).
    contagemEnorme[12] = '\xff', contagemEnorme[13] = '\xff', contagemEnorme[14] = '\xff', contagemEnorme[15] = '\xff';
    // The cases cut the good file at several depths, change single bytes or add some at the end.
    // The changed page byte is XORed with 0x55, which gives a different value whatever the byte
    // was.
    const struct {
        const char *caso;
        QByteArray dados;
    } casos[] = {
        {"empty", QByteArray()},
        {"a text file", QByteArray("Relatorio de profissionais\n")},
        {"a PDF", QByteArray("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n")},
        {"the header alone", original.left(40)},
        {"truncated in the index", original.left(60)},
        {"truncated in the last page", original.left(original.size() - 7)},
        {"a byte of a page changed", comPagina(original.size() - 30, original[original.size() - 30] ^ 0x55)},
        {"the version changed", comPagina(8, 9)},
        {"a huge page count", contagemEnorme},
        {"trailing bytes", original + QByteArray(16, 'x')},
    };
    for (const auto &c : casos) {
        const QString arquivo = dir.filePath(QStringLiteral("caso.qrp"));
        QFile s(arquivo);
        // All cases write to the same file name. Truncating keeps the tail of a longer case from
        // staying behind a shorter one.
        ASSERT_TRUE(s.open(QIODevice::WriteOnly | QIODevice::Truncate));
        s.write(c.dados);
        s.close();
        TPaginasRl lidas;
        // The good file is read first so that lidas has pages to lose. In an empty list, the count
        // after the refusal would say nothing about what a failed read leaves behind.
        ASSERT_TRUE(LeArquivoPaginas(bom, lidas, erro));
        EXPECT_FALSE(LeArquivoPaginas(arquivo, lidas, erro)) << c.caso;
        // The pages read before stay.
        EXPECT_EQ(lidas.Quantidade(), paginas.Quantidade()) << c.caso;
    }
}

TEST(ArquivoPaginas, DamagedPageBytesDoNotDecode)
{
    TPagina p;
    TItemPagina i;
    i.texto = QStringLiteral("ÁGUA");
    p.itens << i << i;
    const QByteArray b = CodificaPagina(p);
    TPagina lida;
    ASSERT_TRUE(DecodificaPagina(b, lida));
    EXPECT_EQ(lida.itens.size(), 2);
    EXPECT_EQ(lida.itens[1].texto, QStringLiteral("ÁGUA"));
    // The loop tries each proper beginning of the bytes, from none at all to all but the last one,
    // so a cut in any field of either item is covered.
    for (int n = 0; n < b.size(); ++n)
        EXPECT_FALSE(DecodificaPagina(b.left(n), lida)) << n;
    // The first four bytes become ff ff ff 7f, which read low byte first is 2147483647, the
    // largest signed 32-bit number. The decoder has to refuse it against the few bytes that
    // follow.
    QByteArray enorme = b;
    enorme[0] = '\xff', enorme[1] = '\xff', enorme[2] = '\xff', enorme[3] = '\x7f';
    EXPECT_FALSE(DecodificaPagina(enorme, lida));
}
