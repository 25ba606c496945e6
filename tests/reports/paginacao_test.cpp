// How pages break under headings: a page that goes on under a group or a
// master band repeats it, a heading never ends a page alone, the page
// checks that every report passes find both faults and texts without room,
// and a long report shows its progress and can be stopped.
#include "MotorTeste.h"
#include "RelatoriosTeste.h"
#include "uProgressoRl.h"
#include "uRlMotor.h"
#include "uRlPadrao.h"
#include "uRlSaida.h"

#include <QApplication>
#include <QCursor>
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
    Linhas equipes, membros;
    TFonteFuncaoRl fonteEquipes{[this] { return equipes.proximo(); },
                                [this](const QString &c) { return equipes.valor(c); }};
    TFonteFuncaoRl fonteMembros{[this] { return membros.proximo(); },
                                [this](const QString &c) { return membros.valor(c); }};
    TRelatorioRl r;
    explicit Equipes(const QList<int> &contagens, const QString &grupo = QString())
    {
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
        if (!grupo.isEmpty()) {
            TBandaRl *gc = r.AdicionaBanda(TBandaRl::CabecalhoGrupo, QStringLiteral("gc"), 12);
            gc->Campo(QStringLiteral("m"), QRectF(0, 0, 300, 12)).coluna = QStringLiteral("mun");
            r.AdicionaGrupo({QStringLiteral("mun"), QStringLiteral("mun"), {}, gc, nullptr});
        }
        TBandaRl *mestre = r.AdicionaBanda(TBandaRl::Detalhe, QStringLiteral("mestre"), 24);
        mestre->Campo(QStringLiteral("e"), QRectF(0, 0, 300, 12)).coluna = QStringLiteral("equipe");
        mestre->Campo(QStringLiteral("c"), QRectF(20, 12, 200, 12), QStringLiteral("NOME DO PROFISSIONAL"));
        TBandaRl *linha = r.AdicionaBanda(TBandaRl::SubDetalhe, QStringLiteral("linha"), 12);
        linha->Campo(QStringLiteral("n"), QRectF(20, 0, 200, 12)).coluna = QStringLiteral("nome");
        r.AdicionaSubDetalhe({mestre, linha, nullptr, nullptr,
                              [this] {
                                  membros.atual = -1;
                                  membros.linhas.clear();
                                  const int n = equipes.valor(QStringLiteral("n")).toInt();
                                  for (int k = 1; k <= n; ++k)
                                      membros.linhas << QStringList{QStringLiteral("MEMBRO %1.%2").arg(equipes.atual + 1).arg(k)};
                              },
                              &fonteMembros});
        r.AdicionaBanda(TBandaRl::RodapePagina, QStringLiteral("rod"), 12)
            ->Campo(QStringLiteral("p"), QRectF(0, 0, 100, 12), QStringLiteral("Página: "))
            .sistema = TCampoRl::NumeroPagina;
    }
};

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
    TPaginasRl paginas;
    ASSERT_TRUE(e.r.Prepara(paginas));
    const QStringList t = Texto(paginas);
    testsupport::ConfereTextosCabem(paginas);
    const int p2 = t.indexOf(QStringLiteral("--- page 2"));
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
    Equipes e({25}, QStringLiteral("MUNICÍPIO : 355030 - SAO PAULO"));
    TPaginasRl paginas;
    ASSERT_TRUE(e.r.Prepara(paginas));
    const QStringList t = Texto(paginas);
    testsupport::ConfereTextosCabem(paginas);
    const int p2 = t.indexOf(QStringLiteral("--- page 2"));
    ASSERT_GT(p2, 0);
    EXPECT_EQ(t[p2 + 2].trimmed(), QStringLiteral("MUNICÍPIO : 355030 - SAO PAULO (continuação)")) << t.join('\n').toStdString();
    EXPECT_EQ(t[p2 + 3].trimmed(), QStringLiteral("0001 - EQUIPE 1"));
    EXPECT_EQ(t[p2 + 4].trimmed(), QStringLiteral("NOME DO PROFISSIONAL"));
}

TEST(PaginacaoRl, AMasterBandGoesToTheNextPageWithItsFirstLine)
{
    // Team 1's heading and fourteen members fill 16 of the 18 lines:
    // team 2's heading (two lines) would stand alone at the foot.
    Equipes e({14, 3});
    TPaginasRl paginas;
    ASSERT_TRUE(e.r.Prepara(paginas));
    const QStringList t = Texto(paginas);
    testsupport::ConfereTextosCabem(paginas);
    EXPECT_EQ(Pagina(t, QStringLiteral("0002 - EQUIPE 2")), 2) << t.join('\n').toStdString();
    EXPECT_EQ(Pagina(t, QStringLiteral("MEMBRO 2.1")), 2);
}

TEST(PaginacaoRl, ThePageChecksFindBadBreaksAndTextsWithoutRoom)
{
    auto marca = [](TMarcaBanda::Papel papel, int numero, QList<int> cabecalhos = {}) {
        TMarcaBanda m;
        m.papel = papel;
        m.numero = numero;
        m.cabecalhos = cabecalhos;
        return m;
    };
    auto texto = [](const QString &t, QRectF area, quint16 alinha = 0x0001 | 0x0080) {
        TItemPagina i;
        i.texto = t;
        i.area = area;
        i.alinhamento = alinha;
        return i;
    };
    TItemPagina regua;
    regua.tipo = TItemPagina::Linha;
    regua.area = QRectF(100, 0, 0, 40);
    const struct {
        const char *caso;
        QList<TPagina> paginas;
        int quebras, juntos;
    } casos[] = {
        {"a heading and its lines on one page", {TPagina{{}, {marca(TMarcaBanda::Cabecalho, 1), marca(TMarcaBanda::Linha, 0, {1})}}}, 0, 0},
        {"a continued page without its heading",
         {TPagina{{}, {marca(TMarcaBanda::Cabecalho, 1), marca(TMarcaBanda::Linha, 0, {1})}},
          TPagina{{}, {marca(TMarcaBanda::Linha, 0, {1})}}},
         1, 0},
        {"a continued page with its heading repeated",
         {TPagina{{}, {marca(TMarcaBanda::Cabecalho, 1), marca(TMarcaBanda::Linha, 0, {1})}},
          TPagina{{}, {marca(TMarcaBanda::Repetido, 1), marca(TMarcaBanda::Linha, 0, {1})}}},
         0, 0},
        {"a heading alone at the foot",
         {TPagina{{}, {marca(TMarcaBanda::Linha, 0), marca(TMarcaBanda::Cabecalho, 1)}},
          TPagina{{}, {marca(TMarcaBanda::Repetido, 1), marca(TMarcaBanda::Linha, 0, {1})}}},
         1, 0},
        {"a 2 pt gap between columns", {TPagina{{texto(QStringLiteral("ARAÚJO"), QRectF(0, 0, 70, 12)), texto(QStringLiteral("1000001"), QRectF(72, 0, 50, 12))}, {}}}, 0, 0},
        {"a right-aligned text 1 pt from the next column",
         {TPagina{{texto(QStringLiteral("ARAÚJO"), QRectF(0, 0, 71, 12), 0x0002 | 0x0080), texto(QStringLiteral("1000001"), QRectF(72, 0, 50, 12))}, {}}},
         0, 1},
        {"a text against a rule", {TPagina{{texto(QStringLiteral("Indiferenciado"), QRectF(100.5, 10, 80, 12)), regua}, {}}}, 0, 1},
        {"a text clear of a rule", {TPagina{{texto(QStringLiteral("Indiferenciado"), QRectF(102, 10, 80, 12)), regua}, {}}}, 0, 0},
    };
    for (const auto &c : casos) {
        TPaginasRl paginas;
        for (const TPagina &p : c.paginas)
            ASSERT_TRUE(paginas.Adiciona(p));
        EXPECT_EQ(testsupport::QuebrasErradas(paginas).size(), c.quebras) << c.caso;
        EXPECT_EQ(testsupport::TextosSemFolga(paginas).size(), c.juntos) << c.caso;
    }
}

TEST(PaginacaoRl, ALongReportShowsAndAdvancesItsProgressAndCanBeStopped)
{
    const int espera = TProgressoRl::Espera;
    TProgressoRl::Espera = 0;
    TfrmRlPadrao form;
    int linhas = 0;
    TFonteFuncaoRl fonte([&] { return ++linhas <= 2000; },
                         [&](const QString &) { return QStringLiteral("LINHA %1").arg(linhas); });
    form.QuickRep1.fonte = &fonte;
    TBandaRl *det = form.QuickRep1.AdicionaBanda(TBandaRl::Detalhe, QStringLiteral("det"), 12);
    det->Campo(QStringLiteral("n"), QRectF(0, 0, 200, 12)).coluna = QStringLiteral("n");
    // What the user sees while the report prepares: the window, its page
    // count going up, and the wait cursor.
    QList<int> vistos;
    bool cursorEspera = false;
    det->AposImprimir = [&](TBandaRl &) {
        if (linhas % 60 != 0)
            return;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QProgressDialog *>(w); d && d->objectName() == QLatin1String("dlgProgressoRl") && d->isVisible())
                vistos << d->labelText().section(QLatin1Char(' '), -1).toInt();
        cursorEspera = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    };
    form.ImprimeRelatorio(true, true);
    ASSERT_GT(form.Paginas.Quantidade(), 30);
    EXPECT_TRUE(cursorEspera);
    ASSERT_GE(vistos.size(), 10);
    EXPECT_TRUE(std::is_sorted(vistos.begin(), vistos.end()));
    EXPECT_GT(vistos.last(), vistos.first());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *d = qobject_cast<QProgressDialog *>(w)) {
            EXPECT_FALSE(d->isVisible());
        }
    }
    testsupport::FechaPreviews();

    // Cancelled at page 5: no preview opens, the preparation says so.
    linhas = 0;
    det->AposImprimir = [&](TBandaRl &) {
        if (form.QuickRep1.PaginaAtual() < 5)
            return;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QProgressDialog *>(w); d && d->isVisible())
                d->cancel();
    };
    form.ImprimeRelatorio(true, true);
    EXPECT_TRUE(form.QuickRep1.Cancelado());
    EXPECT_LE(form.Paginas.Quantidade(), 5);
    EXPECT_TRUE(testsupport::Previews().isEmpty());

    // Saving stopped part way leaves no file.
    det->AposImprimir = nullptr;
    linhas = 0;
    TPaginasRl paginas;
    ASSERT_TRUE(form.QuickRep1.Prepara(paginas));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("longo.pdf"));
    QString erro;
    int chamadas = 0;
    EXPECT_FALSE(GravaPdf(paginas, pdf, erro, [&](int feitas, int total) {
        ++chamadas;
        EXPECT_EQ(total, paginas.Quantidade());
        return feitas < 3;
    }));
    EXPECT_EQ(chamadas, 3);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_FALSE(QFile::exists(pdf + QStringLiteral(".tmp")));
    TProgressoRl::Espera = espera;
}
