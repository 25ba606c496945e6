// How pages break under headings: a page that goes on under a group or a
// master band repeats it, a heading never ends a page alone, the page
// checks that every report passes find both faults and texts without room,
// a heading whose first line wraps goes over with it, and a long report
// shows its progress, takes no click before its window and can be stopped.
#include "MotorTeste.h"
#include "RelatoriosTeste.h"
#include "uProgressoRl.h"
#include "uRlMotor.h"
#include "uRlPadrao.h"
#include "uRlSaida.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace rl;

namespace {

using motorteste::Texto;
using Linhas = motorteste::Tabela;

// Teams (the master band, with its captions) and their members (the
// lines under them), on a short page; `membros` gives each team's count.
struct Equipes {
    // The two sources capture this and the report keeps their addresses, so an Equipes must not be
    // copied or moved once built.
    Linhas equipes, membros;
    TFonteFuncaoRl fonteEquipes{[this] { return equipes.proximo(); },
                                [this](const QString &c) { return equipes.valor(c); }};
    TFonteFuncaoRl fonteMembros{[this] { return membros.proximo(); },
                                [this](const QString &c) { return membros.valor(c); }};
    TRelatorioRl r;
    // The members of team `longa` (1 = first) have names of 60
    // characters, which go on in a second line of their column.
    explicit Equipes(const QList<int> &contagens, const QString &grupo = QString(), int longa = 0)
    {
        // The column n holds the number of members and has no field of its own. The provider of
        // the lines under a team reads it to know how many names to make.
        equipes.colunas = {QStringLiteral("mun"), QStringLiteral("equipe"), QStringLiteral("n")};
        for (int k = 0; k < contagens.size(); ++k)
            equipes.linhas << QStringList{grupo, QStringLiteral("%1 - EQUIPE %2").arg(k + 1, 4, 10, QLatin1Char('0')).arg(k + 1),
                                          QString::number(contagens[k])};
        membros.colunas = {QStringLiteral("nome")};
        r.formato.altura = 300;
        r.margemEsquerda = 0;
        r.fonte = &fonteEquipes;
        r.AdicionaBanda(TBandaRl::CabecalhoPagina, QStringLiteral("cab"), 12)
            ->Campo(QStringLiteral("t"), QRectF(0, 0, 200, 12), QStringLiteral("PROFISSIONAIS POR EQUIPE"));
        // Without a group name there is neither group nor group heading, and the master band is
        // then the outermost heading, the one that takes the continuation mark.
        if (!grupo.isEmpty()) {
            TBandaRl *gc = r.AdicionaBanda(TBandaRl::CabecalhoGrupo, QStringLiteral("gc"), 12);
            gc->Campo(QStringLiteral("m"), QRectF(0, 0, 300, 12)).coluna = QStringLiteral("mun");
            r.AdicionaGrupo({QStringLiteral("mun"), QStringLiteral("mun"), {}, gc, nullptr});
        }
        // The team's name and the caption of its lines share one band of 24 pt, so they go over
        // and are repeated together. A separate caption band would take the fourth place given to
        // AdicionaSubDetalhe, which is the place left null here.
        TBandaRl *mestre = r.AdicionaBanda(TBandaRl::Detalhe, QStringLiteral("mestre"), 24);
        mestre->Campo(QStringLiteral("e"), QRectF(0, 0, 300, 12)).coluna = QStringLiteral("equipe");
        mestre->Campo(QStringLiteral("c"), QRectF(20, 12, 200, 12), QStringLiteral("NOME DO PROFISSIONAL"));
        TBandaRl *linha = r.AdicionaBanda(TBandaRl::SubDetalhe, QStringLiteral("linha"), 12);
        linha->Campo(QStringLiteral("n"), QRectF(20, 0, 200, 12)).coluna = QStringLiteral("nome");
        r.AdicionaSubDetalhe({mestre, linha, nullptr, nullptr,
                              [this, longa] {
                                  // This runs with the team's row current in equipes. Going back
                                  // to -1 and clearing the names makes the lines of each team
                                  // start afresh.
                                  membros.atual = -1;
                                  membros.linhas.clear();
                                  const int n = equipes.valor(QStringLiteral("n")).toInt();
                                  for (int k = 1; k <= n; ++k) {
                                      QString nome = QStringLiteral("MEMBRO %1.%2").arg(equipes.atual + 1).arg(k);
                                      // atual counts from 0 and longa from 1, hence the + 1. The
                                      // default of 0 matches no team, so all the names stay short.
                                      // "MEMBRO 2.1" has 10 characters and the addition 51; the 61
                                      // are cut to 60, too wide for the 200 pt column.
                                      if (equipes.atual + 1 == longa)
                                          nome = (nome + QStringLiteral(" MARIA DA CONCEIÇÃO APARECIDA GONÇALVES DE ASSUNÇÃO"))
                                                     .left(60);
                                      membros.linhas << QStringList{nome};
                                  }
                              },
                              &fonteMembros});
        r.AdicionaBanda(TBandaRl::RodapePagina, QStringLiteral("rod"), 12)
            ->Campo(QStringLiteral("p"), QRectF(0, 0, 100, 12), QStringLiteral("Página: "))
            .sistema = TCampoRl::NumeroPagina;
    }
};

// The bands of the pages that run into the page footer, which starts
// `rodape` points above the foot of the page.
QStringList BandasAlemDoRodape(const TPaginasRl &paginas, qreal limite)
{
    // limite is a position measured from the top of the page, where the footer starts. For a page
    // of 300 pt with a margin of 28 and a footer of 12 it is 260. The 0.01 pt absorbs rounding in
    // the added heights, and an empty list means that no band goes past the limit.
    QStringList r;
    for (int k = 0; k < paginas.Quantidade(); ++k)
        for (const TMarcaBanda &m : paginas.Marcas(k))
            if (m.base > limite + 0.01)
                r << QStringLiteral("page %1: a band ends at %2 pt, the footer starts at %3 pt").arg(k + 1).arg(m.base).arg(limite);
    return r;
}

// The test's wait before the progress window shows, put back however the
// test ends.
struct EsperaProgresso {
    // The initializer runs before the constructor's body, so it holds the wait that was set before
    // this object changed it.
    int antes = TProgressoRl::Espera;
    explicit EsperaProgresso(int ms) { TProgressoRl::Espera = ms; }
    ~EsperaProgresso() { TProgressoRl::Espera = antes; }
    // A copy would put the old wait back when it is destroyed, while the first object is still
    // meant to hold the test's value.
    EsperaProgresso(const EsperaProgresso &) = delete;
    EsperaProgresso &operator=(const EsperaProgresso &) = delete;
};

// It gives the page, counted from 1, on which the line first stands, or 0 when it stands nowhere.
// The whole trimmed line is compared, so a heading repeated with "(continuação)" does not match
// its plain text.
int Pagina(const QStringList &t, const QString &linha)
{
    int pagina = 0;
    for (const QString &l : t) {
        if (l.startsWith(QLatin1String("--- page ")))
            ++pagina;
        if (l.trimmed() == linha)
            return pagina;
    }
    return 0;
}

} // namespace

TEST(PaginacaoRl, AMasterBandWhoseLinesGoOnRepeatsWithItsCaptionsMarkedAsContinued)
{
    // 300 pt less margins and footer hold 18 lines of 12 pt: team 1's
    // twenty-five members run onto page 2.
    Equipes e({25, 1});
    // The master band takes two of the 18 lines and leaves 16 for members, so nine of the
    // twenty-five go on to page 2, where team 2 follows them.
    TPaginasRl paginas;
    ASSERT_TRUE(e.r.Prepara(paginas));
    const QStringList t = Texto(paginas);
    testsupport::ConfereTextosCabem(paginas);
    const int p2 = t.indexOf(QStringLiteral("--- page 2"));
    // indexOf gives -1 when there is no second page. Stopping here keeps the lines below from
    // indexing at wrong places.
    ASSERT_GT(p2, 0) << t.join('\n').toStdString();
    EXPECT_EQ(t[p2 + 1].trimmed(), QStringLiteral("PROFISSIONAIS POR EQUIPE"));
    EXPECT_EQ(t[p2 + 2].trimmed(), QStringLiteral("0001 - EQUIPE 1 (continuação)")) << t.join('\n').toStdString();
    EXPECT_EQ(t[p2 + 3].trimmed(), QStringLiteral("NOME DO PROFISSIONAL"));
    EXPECT_TRUE(t[p2 + 4].trimmed().startsWith(QLatin1String("MEMBRO 1."))) << t.join('\n').toStdString();
    // The second team prints once, not marked.
    EXPECT_EQ(t.count(QStringLiteral("0002 - EQUIPE 2")), 1);
}

TEST(PaginacaoRl, AGroupHeadingAndAMasterBandRepeatTogetherOnAContinuedPage)
{
    // The group heading takes one more line, so page 1 holds fifteen members and ten go on. Both
    // headings are then open when the page breaks.
    Equipes e({25}, QStringLiteral("MUNICÍPIO : 355030 - SAO PAULO"));
    TPaginasRl paginas;
    ASSERT_TRUE(e.r.Prepara(paginas));
    const QStringList t = Texto(paginas);
    testsupport::ConfereTextosCabem(paginas);
    const int p2 = t.indexOf(QStringLiteral("--- page 2"));
    ASSERT_GT(p2, 0);
    EXPECT_EQ(t[p2 + 2].trimmed(), QStringLiteral("MUNICÍPIO : 355030 - SAO PAULO (continuação)")) << t.join('\n').toStdString();
    // With two headings repeated, the mark goes on the outer one alone, and the team's name under
    // it stays as it was.
    EXPECT_EQ(t[p2 + 3].trimmed(), QStringLiteral("0001 - EQUIPE 1"));
    EXPECT_EQ(t[p2 + 4].trimmed(), QStringLiteral("NOME DO PROFISSIONAL"));
}

TEST(PaginacaoRl, AMasterBandGoesToTheNextPageWithItsFirstLine)
{
    // Team 1's heading and fourteen members fill 16 of the 18 lines:
    // team 2's heading (two lines) would stand alone at the foot.
    Equipes e({14, 3});
    // Two lines are left, just enough for the heading of team 2. Its size alone would not move it,
    // so the test shows that the room for its first member is counted too.
    TPaginasRl paginas;
    ASSERT_TRUE(e.r.Prepara(paginas));
    const QStringList t = Texto(paginas);
    testsupport::ConfereTextosCabem(paginas);
    EXPECT_EQ(Pagina(t, QStringLiteral("0002 - EQUIPE 2")), 2) << t.join('\n').toStdString();
    // The heading on page 2 would prove little if its first member were elsewhere, so both are
    // looked for.
    EXPECT_EQ(Pagina(t, QStringLiteral("MEMBRO 2.1")), 2);
}

TEST(PaginacaoRl, AHeadingWhoseFirstLineWrapsGoesToTheNextPageWithIt)
{
    // Team 1's heading and thirteen members leave 40 pt: room for team 2's
    // heading (24 pt) and a line of 12 pt, not for its first member, whose
    // name takes two lines.
    Equipes e({13, 3}, QString(), 2);
    // The page has 220 pt for lines, and team 1 uses 15 × 12 = 180. The 40 left cover 24 + 12 = 36
    // but not 24 + 24 = 48, so the break comes out right only if the height of the wrapped name is
    // used, not the band's nominal 12 pt.
    TPaginasRl paginas;
    ASSERT_TRUE(e.r.Prepara(paginas));
    const QStringList t = Texto(paginas);
    testsupport::ConfereTextosCabem(paginas);
    EXPECT_EQ(Pagina(t, QStringLiteral("0002 - EQUIPE 2")), 2) << t.join('\n').toStdString();
    // The heading must stand once in its plain form: one left at the foot of page 1 and printed
    // again above the member would count as two.
    EXPECT_EQ(t.count(QStringLiteral("0002 - EQUIPE 2")), 1) << t.join('\n').toStdString();
    // Under the group of a municipality too: the master band and its
    // captions go over, the group is repeated above them, marked.
    Equipes g({13, 3}, QStringLiteral("MUNICÍPIO : 355030 - SAO PAULO"), 2);
    // The same page list is used again, and the lines below rely on Prepara replacing its pages.
    // If the new ones came after the old, the first "--- page 2" would still be the one of the
    // report without a group.
    ASSERT_TRUE(g.r.Prepara(paginas));
    const QStringList u = Texto(paginas);
    testsupport::ConfereTextosCabem(paginas);
    const int p2 = u.indexOf(QStringLiteral("--- page 2"));
    ASSERT_GT(p2, 0) << u.join('\n').toStdString();
    EXPECT_EQ(u[p2 + 2].trimmed(), QStringLiteral("MUNICÍPIO : 355030 - SAO PAULO (continuação)")) << u.join('\n').toStdString();
    // Team 2 begins on this page, so its name carries no mark, while the group above it began on
    // page 1 and does.
    EXPECT_EQ(u[p2 + 3].trimmed(), QStringLiteral("0002 - EQUIPE 2"));
    EXPECT_EQ(u[p2 + 4].trimmed(), QStringLiteral("NOME DO PROFISSIONAL"));
    // 260 pt is where the footer starts. A wrapped line placed by its nominal height would end
    // below it.
    EXPECT_TRUE(BandasAlemDoRodape(paginas, 300 - 28 - 12).isEmpty()) << BandasAlemDoRodape(paginas, 260).join('\n').toStdString();
}

TEST(PaginacaoRl, ContinuedPagesAreMarkedBesideANarrowCaptionAndNeverRunIntoTheFooter)
{
    // A caption with no room for the mark and a wide value beside it, as
    // the occupation headings print; every line's name takes two lines.
    Linhas linhas;
    linhas.colunas = {QStringLiteral("cbo"), QStringLiteral("nome")};
    // Thirty rows of the first occupation and ten of the second make one group that goes on over
    // several pages and a change of group later on.
    for (int k = 1; k <= 40; ++k)
        linhas.linhas << QStringList{k <= 30 ? QStringLiteral("225125 - MEDICO CLINICO") : QStringLiteral("515105 - AGENTE COMUNITARIO DE SAUDE"),
                                     QStringLiteral("PROFISSIONAL %1 MARIA DA CONCEIÇÃO APARECIDA GONÇALVES DE ASSUNÇÃO").arg(k).left(60)};
    TFonteFuncaoRl fonte([&] { return linhas.proximo(); }, [&](const QString &c) { return linhas.valor(c); });
    TRelatorioRl r;
    r.formato.altura = 300;
    r.margemEsquerda = 0;
    r.fonte = &fonte;
    r.AdicionaBanda(TBandaRl::CabecalhoPagina, QStringLiteral("cab"), 12)
        ->Campo(QStringLiteral("t"), QRectF(0, 0, 200, 12), QStringLiteral("PROFISSIONAIS POR CBO"));
    TBandaRl *gc = r.AdicionaBanda(TBandaRl::CabecalhoGrupo, QStringLiteral("gc"), 18);
    // The caption's box is 40 pt wide and already holds "CBO :" in bold. The mark has to go to the
    // field beside it, which runs from 42 to 541 pt.
    TCampoRl &rotulo = gc->Campo(QStringLiteral("r"), QRectF(0, 4, 40, 11), QStringLiteral("CBO :"));
    rotulo.negrito = true;
    gc->Campo(QStringLiteral("v"), QRectF(42, 4, 499, 11)).coluna = QStringLiteral("cbo");
    r.AdicionaGrupo({QStringLiteral("cbo"), QStringLiteral("cbo"), {}, gc, nullptr});
    TBandaRl *det = r.AdicionaBanda(TBandaRl::Detalhe, QStringLiteral("det"), 12);
    det->Campo(QStringLiteral("n"), QRectF(20, 0, 200, 11)).coluna = QStringLiteral("nome");
    r.AdicionaBanda(TBandaRl::RodapePagina, QStringLiteral("rod"), 12)
        ->Campo(QStringLiteral("p"), QRectF(0, 0, 100, 12), QStringLiteral("Página: "))
        .sistema = TCampoRl::NumeroPagina;
    TPaginasRl paginas;
    ASSERT_TRUE(r.Prepara(paginas));
    const QStringList t = Texto(paginas);
    testsupport::ConfereTextosCabem(paginas);
    ASSERT_GE(paginas.Quantidade(), 4);
    int continuadas = 0;
    // The loop starts at the second page, because the first one continues nothing.
    for (int k = 1; k < paginas.Quantidade(); ++k) {
        const QList<TMarcaBanda> marcas = paginas.Marcas(k);
        ASSERT_FALSE(marcas.isEmpty());
        // The first band mark of a page tells whether it opens with a repeated heading. A page
        // that starts with a new group has nothing continued, so it is left out of the check.
        if (marcas.front().papel != TMarcaBanda::Repetido)
            continue;
        ++continuadas;
        // The marker of the page is followed by the title and then by the heading, hence + 2.
        // value gives an empty string past the end, which fails the check without a bad index.
        const QString linha = t.value(t.indexOf(QStringLiteral("--- page %1").arg(k + 1)) + 2).trimmed();
        EXPECT_TRUE(linha.startsWith(QLatin1String("CBO : ")) && linha.endsWith(QStringLiteral(" (continuação)")))
            << "page " << k + 1 << "\n" << t.join('\n').toStdString();
    }
    // Without this the loop could pass by finding no continued page at all.
    EXPECT_GE(continuadas, 3) << t.join('\n').toStdString();
    EXPECT_TRUE(BandasAlemDoRodape(paginas, 300 - 28 - 12).isEmpty()) << BandasAlemDoRodape(paginas, 260).join('\n').toStdString();
}

TEST(PaginacaoRl, TheGrandTotalTakesTheLastLineAlongToItsPage)
{
    // The heading and seventeen lines fill 216 of the page's 220 pt: the
    // grand total (16 pt) goes to a new page, with the last line under its
    // heading repeated, not alone.
    Linhas linhas;
    linhas.colunas = {QStringLiteral("g"), QStringLiteral("n")};
    // All seventeen rows have the same group, so the heading is still open when the total is due,
    // and it has to be repeated with the line that goes over.
    for (int k = 1; k <= 17; ++k)
        linhas.linhas << QStringList{QStringLiteral("Vinculação : 01-VINCULO EMPREGATICIO"), QStringLiteral("LINHA %1").arg(k)};
    TFonteFuncaoRl fonte([&] { return linhas.proximo(); }, [&](const QString &c) { return linhas.valor(c); });
    TRelatorioRl r;
    r.formato.altura = 300;
    r.margemEsquerda = 0;
    r.fonte = &fonte;
    r.AdicionaBanda(TBandaRl::CabecalhoPagina, QStringLiteral("cab"), 12)
        ->Campo(QStringLiteral("t"), QRectF(0, 0, 200, 12), QStringLiteral("PROFISSIONAIS POR VINCULAÇÃO"));
    TBandaRl *gc = r.AdicionaBanda(TBandaRl::CabecalhoGrupo, QStringLiteral("gc"), 12);
    gc->Campo(QStringLiteral("g"), QRectF(0, 0, 400, 12)).coluna = QStringLiteral("g");
    r.AdicionaGrupo({QStringLiteral("g"), QStringLiteral("g"), {}, gc, nullptr});
    TBandaRl *det = r.AdicionaBanda(TBandaRl::Detalhe, QStringLiteral("det"), 12);
    det->Campo(QStringLiteral("n"), QRectF(20, 0, 200, 12)).coluna = QStringLiteral("n");
    // The empty group name lets the count run over the whole report.
    r.AdicionaAgregado({QStringLiteral("total"), TAgregadoRl::Contagem, det, {}, {}, {}, false, 0});
    // The band is 16 pt high and 4 pt are left on the page, so the total cannot stay on page 1.
    TBandaRl *resumo = r.AdicionaBanda(TBandaRl::Resumo, QStringLiteral("resumo"), 16);
    resumo->Campo(QStringLiteral("t"), QRectF(0, 2, 200, 12), QStringLiteral("TOTAL GERAL: ")).agregado = QStringLiteral("total");
    r.AdicionaBanda(TBandaRl::RodapePagina, QStringLiteral("rod"), 12)
        ->Campo(QStringLiteral("p"), QRectF(0, 0, 100, 12), QStringLiteral("Página: "))
        .sistema = TCampoRl::NumeroPagina;
    TPaginasRl paginas;
    ASSERT_TRUE(r.Prepara(paginas));
    const QStringList t = Texto(paginas);
    testsupport::ConfereTextosCabem(paginas);
    ASSERT_EQ(paginas.Quantidade(), 2) << t.join('\n').toStdString();
    const int p2 = t.indexOf(QStringLiteral("--- page 2"));
    EXPECT_EQ(t[p2 + 2].trimmed(), QStringLiteral("Vinculação : 01-VINCULO EMPREGATICIO (continuação)")) << t.join('\n').toStdString();
    EXPECT_EQ(t[p2 + 3].trimmed(), QStringLiteral("LINHA 17"));
    // The count is still 17: the line taken along to page 2 is not counted a second time.
    EXPECT_EQ(t[p2 + 4].trimmed(), QStringLiteral("TOTAL GERAL: 17"));
    // The line before it stays on page 1, so a single line went over with the total.
    EXPECT_EQ(Pagina(t, QStringLiteral("LINHA 16")), 1);
}

TEST(PaginacaoRl, ThePageChecksFindBadBreaksAndTextsWithoutRoom)
{
    // The pages here are made by hand, without the engine. A heading or its repetition carries its
    // number, and a line lists the numbers of the headings it stands under, so {1} means a line
    // below heading 1.
    auto marca = [](TMarcaBanda::Papel papel, int numero, QList<int> cabecalhos = {}) {
        TMarcaBanda m;
        m.papel = papel;
        m.numero = numero;
        m.cabecalhos = cabecalhos;
        return m;
    };
    // Texts are left-aligned by default. The right-aligned case passes 0x0002 in place of 0x0001,
    // since the alignment decides at which edge of its box the text ends.
    auto texto = [](const QString &t, QRectF area, quint16 alinha = 0x0001 | 0x0080) {
        TItemPagina i;
        i.texto = t;
        i.area = area;
        i.alinhamento = alinha;
        return i;
    };
    const TItemPagina continuado = texto(QStringLiteral("CBO : 225125 - MEDICO CLINICO (continuação)"), QRectF(0, 0, 300, 12));
    const QString nome = QStringLiteral("1000001 - HOSPITAL REGIONAL DE REFERÊNCIA EM ATENÇÃO");
    // The width is measured, not written as a number, so that the box fits the name exactly and
    // the gaps in the cases hold whatever widths the font gives.
    const qreal largura = LarguraTexto(QStringLiteral("Liberation Sans"), 8, false, nome);
    // A vertical rule at x = 100, from 0 to 40 pt. The texts set against it lie between 10 and 22
    // pt, so they stand beside the rule and not above or below it.
    TItemPagina regua;
    regua.tipo = TItemPagina::Linha;
    regua.area = QRectF(100, 0, 0, 40);
    const struct {
        const char *caso;
        QList<TPagina> paginas;
        // The numbers of faults expected from the two checks: bad breaks, then texts without room.
        // Between two texts 2.5 pt is too little and 4 pt is enough; beside a rule 0.5 pt is too
        // little and 2 pt is enough. It is the text that counts, not its box: ARAÚJO in a box 2 pt
        // from the next column passes because the word ends well before the box does.
        int quebras, juntos;
    } casos[] = {
        {"a heading and its lines on one page", {TPagina{{}, {marca(TMarcaBanda::Cabecalho, 1), marca(TMarcaBanda::Linha, 0, {1})}}}, 0, 0},
        {"a continued page without its heading",
         {TPagina{{}, {marca(TMarcaBanda::Cabecalho, 1), marca(TMarcaBanda::Linha, 0, {1})}},
          TPagina{{}, {marca(TMarcaBanda::Linha, 0, {1})}}},
         1, 0},
        {"a continued page with its heading repeated",
         {TPagina{{}, {marca(TMarcaBanda::Cabecalho, 1), marca(TMarcaBanda::Linha, 0, {1})}},
          TPagina{{continuado}, {marca(TMarcaBanda::Repetido, 1), marca(TMarcaBanda::Linha, 0, {1})}}},
         0, 0},
        {"a continued page not marked as such",
         {TPagina{{}, {marca(TMarcaBanda::Cabecalho, 1), marca(TMarcaBanda::Linha, 0, {1})}},
          TPagina{{texto(QStringLiteral("CBO :"), QRectF(0, 0, 40, 12))}, {marca(TMarcaBanda::Repetido, 1), marca(TMarcaBanda::Linha, 0, {1})}}},
         1, 0},
        {"a heading alone at the foot",
         {TPagina{{}, {marca(TMarcaBanda::Linha, 0), marca(TMarcaBanda::Cabecalho, 1)}},
          TPagina{{continuado}, {marca(TMarcaBanda::Repetido, 1), marca(TMarcaBanda::Linha, 0, {1})}}},
         1, 0},
        {"a name that fills its column 2.5 pt from the next",
         {TPagina{{texto(nome, QRectF(0, 0, largura + 0.5, 12)), texto(QStringLiteral("355030"), QRectF(largura + 2.5, 0, 50, 12))}, {}}},
         0, 1},
        {"a name that fills its column 4 pt from the next",
         {TPagina{{texto(nome, QRectF(0, 0, largura, 12)), texto(QStringLiteral("355030"), QRectF(largura + 4, 0, 50, 12))}, {}}},
         0, 0},
        {"a 2 pt gap between columns", {TPagina{{texto(QStringLiteral("ARAÚJO"), QRectF(0, 0, 70, 12)), texto(QStringLiteral("1000001"), QRectF(72, 0, 50, 12))}, {}}}, 0, 0},
        {"a right-aligned text 1 pt from the next column",
         {TPagina{{texto(QStringLiteral("ARAÚJO"), QRectF(0, 0, 71, 12), 0x0002 | 0x0080), texto(QStringLiteral("1000001"), QRectF(72, 0, 50, 12))}, {}}},
         0, 1},
        {"a text against a rule", {TPagina{{texto(QStringLiteral("Indiferenciado"), QRectF(100.5, 10, 80, 12)), regua}, {}}}, 0, 1},
        {"a text clear of a rule", {TPagina{{texto(QStringLiteral("Indiferenciado"), QRectF(102, 10, 80, 12)), regua}, {}}}, 0, 0},
    };
    for (const auto &c : casos) {
        // Each case gets a list of its own, so the marks of one case cannot count as the pages
        // before the next.
        TPaginasRl paginas;
        for (const TPagina &p : c.paginas)
            ASSERT_TRUE(paginas.Adiciona(p));
        EXPECT_EQ(testsupport::QuebrasErradas(paginas).size(), c.quebras) << c.caso;
        // Both checks run on each case, so the pages with a bad break must also be free of texts
        // without room, and the other way round.
        EXPECT_EQ(testsupport::TextosSemFolga(paginas).size(), c.juntos) << c.caso;
    }
}

TEST(PaginacaoRl, NoSecondReportStartsWhileOnePrepares)
{
    // Before its window shows, the progress lets no click through; and a
    // report asked for while another prepares (from a click that reached
    // the menu all the same) does not start over the same cursors.
    const EsperaProgresso espera(60 * 60 * 1000);
    TfrmRlPadrao primeiro, segundo;
    // linhas is the source's position as well as the number printed in the line; aberturas counts
    // how often the second report really starts.
    int linhas = 0, aberturas = 0;
    // The call that raises linhas to 101 answers false, which ends the report after 100 rows.
    TFonteFuncaoRl fonte([&] { return ++linhas <= 100; }, [&](const QString &) { return QStringLiteral("LINHA %1").arg(linhas); });
    primeiro.QuickRep1.fonte = &fonte;
    TBandaRl *det = primeiro.QuickRep1.AdicionaBanda(TBandaRl::Detalhe, QStringLiteral("det"), 12);
    det->Campo(QStringLiteral("n"), QRectF(0, 0, 200, 12)).coluna = QStringLiteral("n");
    // The second report is asked for from inside the first one's preparation, after its row 50, as
    // a click handled in the middle of it would do.
    det->AposImprimir = [&](TBandaRl &) {
        if (linhas == 50)
            segundo.ImprimeRelatorio(true, true);
    };
    // The hook runs when a preparation begins, so a request turned away leaves the counter alone.
    segundo.QuickRep1.AntesImprimir = [&] {
        ++aberturas;
        return true;
    };
    primeiro.ImprimeRelatorio(true, true);
    EXPECT_EQ(aberturas, 0);
    EXPECT_EQ(segundo.Paginas.Quantidade(), 0);
    // The first report still comes out with more than one page: the request in the middle did not
    // stop it.
    EXPECT_GT(primeiro.Paginas.Quantidade(), 1);
    testsupport::FechaPreviews();
    // Once the first is done, the second starts as asked.
    segundo.ImprimeRelatorio(true, true);
    // The same form that was turned away now starts, so the refusal lasts no longer than the first
    // preparation.
    EXPECT_EQ(aberturas, 1);
    testsupport::FechaPreviews();
}

TEST(PaginacaoRl, SavingThePageFileCanBeStoppedAndLeavesNoFile)
{
    // Sixty members at sixteen to a page, under a heading repeated each time, make four pages. The
    // stop after the second therefore comes with pages still to write.
    Equipes e({60});
    TPaginasRl paginas;
    ASSERT_TRUE(e.r.Prepara(paginas));
    ASSERT_GT(paginas.Quantidade(), 3);
    QTemporaryDir dir;
    const QString qrp = dir.filePath(QStringLiteral("equipes.qrp"));
    QString erro;
    QList<int> vistos;
    // The callback gets the number of pages done, counted from 1, and the total. Answering false
    // at 2 stops the saving, so it is called with 1 and 2 and not again.
    EXPECT_FALSE(GravaArquivoPaginas(paginas, qrp, erro, [&](int feitas, int total) {
        EXPECT_EQ(total, paginas.Quantidade());
        vistos << feitas;
        return feitas < 2;
    }));
    EXPECT_EQ(vistos, (QList<int>{1, 2}));
    EXPECT_FALSE(QFile::exists(qrp));
    // The folder must hold no file at all, which also catches a partial file left under another
    // name.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
    vistos.clear();
    ASSERT_TRUE(GravaArquivoPaginas(paginas, qrp, erro, [&](int feitas, int) {
        vistos << feitas;
        return true;
    })) << erro.toStdString();
    // A save that is not stopped reports once for each page.
    EXPECT_EQ(vistos.size(), paginas.Quantidade());
    TPaginasRl lidas;
    ASSERT_TRUE(LeArquivoPaginas(qrp, lidas, erro));
    EXPECT_EQ(lidas.Quantidade(), paginas.Quantidade());
}

TEST(PaginacaoRl, ALongReportShowsAndAdvancesItsProgressAndCanBeStopped)
{
    const EsperaProgresso espera(0);
    // The wait is 0 here, so the progress window may show from the start and the samples below do
    // not depend on how fast the machine is.
    TfrmRlPadrao form;
    int linhas = 0;
    // The 2000 rows give enough pages to watch the count go up. linhas stays past the end after a
    // full run, so it is set back to 0 before the next one.
    TFonteFuncaoRl fonte([&] { return ++linhas <= 2000; },
                         [&](const QString &) { return QStringLiteral("LINHA %1").arg(linhas); });
    form.QuickRep1.fonte = &fonte;
    TBandaRl *det = form.QuickRep1.AdicionaBanda(TBandaRl::Detalhe, QStringLiteral("det"), 12);
    det->Campo(QStringLiteral("n"), QRectF(0, 0, 200, 12)).coluna = QStringLiteral("n");
    // What the user sees while the report prepares: the window, its page
    // count going up, and the wait cursor.
    QList<int> vistos;
    bool cursorEspera = false;
    // The hook looks at the screen after each sixtieth row, 33 times in 2000 rows. It runs inside
    // the preparation, the one time at which the progress window is up.
    det->AposImprimir = [&](TBandaRl &) {
        if (linhas % 60 != 0)
            return;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QProgressDialog *>(w); d && d->objectName() == QLatin1String("dlgProgressoRl") && d->isVisible())
                vistos << d->labelText().section(QLatin1Char(' '), -1).toInt();
        // The value is written again at each sample, so the check after the report sees the cursor
        // as it was at row 1980, the last one sampled.
        cursorEspera = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    };
    form.ImprimeRelatorio(true, true);
    ASSERT_GT(form.Paginas.Quantidade(), 30);
    EXPECT_TRUE(cursorEspera);
    ASSERT_GE(vistos.size(), 10);
    // The order allows equal neighbours, since two samples can fall on the same page. The next
    // check is what refuses a count that never moves.
    EXPECT_TRUE(std::is_sorted(vistos.begin(), vistos.end()));
    EXPECT_GT(vistos.last(), vistos.first());
    // The wait cursor must be taken off again, or the whole application would keep it after the
    // report.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *d = qobject_cast<QProgressDialog *>(w)) {
            EXPECT_FALSE(d->isVisible());
        }
    }
    // The preview of this run is closed here because the cancelled run below checks that none is
    // open.
    testsupport::FechaPreviews();

    // Cancelled at page 5: no preview opens, the preparation says so.
    linhas = 0;
    // The new hook takes the place of the sampling one. It does nothing on the first four pages
    // and then presses cancel on whatever progress window is visible.
    det->AposImprimir = [&](TBandaRl &) {
        if (form.QuickRep1.PaginaAtual() < 5)
            return;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QProgressDialog *>(w); d && d->isVisible())
                d->cancel();
    };
    form.ImprimeRelatorio(true, true);
    EXPECT_TRUE(form.QuickRep1.Cancelado());
    // The pages stop at the one being filled when the cancel came; without the stop there would be
    // more than 30, as in the first run.
    EXPECT_LE(form.Paginas.Quantidade(), 5);
    EXPECT_TRUE(testsupport::Previews().isEmpty());

    // Saving stopped part way leaves no file.
    det->AposImprimir = nullptr;
    // The cancelled run left the source part way through its rows. Starting again from 0, with the
    // cancelling hook removed, gives the full report to save.
    linhas = 0;
    TPaginasRl paginas;
    // The report that was cancelled just before is prepared again, so the earlier stop must not
    // carry over into this run.
    ASSERT_TRUE(form.QuickRep1.Prepara(paginas));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("longo.pdf"));
    QString erro;
    int chamadas = 0;
    // Answering false at the third page ends the saving with exactly three calls, although the
    // report has many more pages.
    EXPECT_FALSE(GravaPdf(paginas, pdf, erro, [&](int feitas, int total) {
        ++chamadas;
        EXPECT_EQ(total, paginas.Quantidade());
        return feitas < 3;
    }));
    EXPECT_EQ(chamadas, 3);
    EXPECT_FALSE(QFile::exists(pdf));
    // Neither the PDF nor a file of the same name with .tmp added may stay behind after the stop.
    EXPECT_FALSE(QFile::exists(pdf + QStringLiteral(".tmp")));
}
