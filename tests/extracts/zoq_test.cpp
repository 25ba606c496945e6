// The signed fixed-width extract in both layouts over the fixture registry:
// every file compared with the records written by hand from the layouts,
// every line's signature checked; the filters of the establishments; and
// the runs that fail, which leave no file of theirs under a final name.
#include "ExtratosFixture.h"

#include "uCriptografia.h"
#include "uDlgPadrao.h"
#include "uGeraTxtZoq.h"
#include "uLayoutTxtZoq.h"
#include "uRotinasProcesso.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <functional>

namespace {

constexpr int kAssinatura = 24;

struct Resultado {
    bool ok = false;
    int count = -1;
    QString msg;
};

Resultado Gera(TVersaoLayout versao, const QString &pasta, const QString &unidade = QString(),
               const QString &codmungest = QString(), const QString &convenio = QStringLiteral("0"))
{
    Resultado r;
    auto gera = versao == TVersaoLayout::Atual ? GeraTxtZoq : GeraTxtZoqAnterior;
    r.ok = gera(nullptr, nullptr, nullptr, unidade, codmungest, convenio, pasta, r.count, r.msg);
    return r;
}

// The lines of a signed file without their signatures.
QStringList Corpo(const QString &arquivo)
{
    QStringList linhas = LinhasArquivo(arquivo);
    for (QString &l : linhas)
        l.chop(kAssinatura);
    return linhas;
}

QStringList Ordenadas(QStringList linhas, bool cabecalho)
{
    std::sort(linhas.begin() + (cabecalho && !linhas.isEmpty() ? 1 : 0), linhas.end());
    return linhas;
}

// The files whose order the layout fixes; the others are written as read.
bool Ordenado(TVersaoLayout versao, const QString &tabela)
{
    if (tabela == QLatin1String("LPRAX002") || tabela == QLatin1String("LPRAX018"))
        return true;
    return versao == TVersaoLayout::Atual
           && (tabela == QLatin1String("LPRAX021") || tabela == QLatin1String("NPRAX071"));
}

QStringList ArquivosFinais(const QString &pasta)
{
    QStringList finais;
    for (const QString &nome : ArquivosDaPasta(pasta))
        if (QFileInfo(pasta + nome).isFile())
            finais << nome;
    return finais;
}

// Checks every file of a run against the fixtures of `versao` (files of the
// previous layout that do not differ are those of the current one).
void ComparaComGabaritos(TVersaoLayout versao, const QString &pasta)
{
    const QString cprax = Corpo(pasta + QStringLiteral("CPRAX000.txt")).value(0);
    ASSERT_EQ(cprax.size(), 25);
    // The run's date and time, the same in every header.
    const QString carimbo = cprax.mid(10, 14);
    EXPECT_TRUE(QDate::fromString(carimbo.left(8), QStringLiteral("yyyyMMdd")).isValid()) << carimbo.toStdString();
    QStringList esperados;
    for (const TArquivoTxt &a : LayoutTxtZoq(versao)) {
        const QString tabela = QLatin1String(a.tabela);
        const QString nome = tabela + QStringLiteral(".txt");
        esperados << nome;
        SCOPED_TRACE(nome.toStdString());
        const QString arquivo = pasta + nome;
        EXPECT_TRUE(VerificaAssinaturaArquivo(arquivo));
        QString gabarito = QStringLiteral(ZARVO_FIXTURES_DIR "/extracts/anterior/") + nome;
        if (versao == TVersaoLayout::Atual || !QFileInfo::exists(gabarito))
            gabarito = QStringLiteral(ZARVO_FIXTURES_DIR "/extracts/atual/") + nome;
        QStringList esperado = LinhasArquivo(gabarito);
        for (QString &l : esperado)
            l.replace(QStringLiteral("AAAAMMDDHHMMSS"), carimbo);
        const QStringList gerado = Corpo(arquivo);
        const bool cabecalho = a.cabecalho > 0;
        if (Ordenado(versao, tabela)) {
            EXPECT_EQ(gerado, esperado);
        } else {
            EXPECT_EQ(Ordenadas(gerado, cabecalho), Ordenadas(esperado, cabecalho));
        }
        for (qsizetype i = cabecalho ? 1 : 0; i < gerado.size(); ++i)
            EXPECT_EQ(gerado[i].size(), TamanhoRegistro(a)) << "line " << i;
        if (cabecalho && !gerado.isEmpty()) {
            EXPECT_EQ(gerado[0].size(), std::max(a.cabecalho, 25));
        }
    }
    esperados.sort();
    // Nothing else is left in the folder: no work file, no unsigned copy.
    EXPECT_EQ(ArquivosFinais(pasta), esperados);
}

} // namespace

// Each file's record length and header as the receivers read them.
TEST(LayoutTxtZoq, RecordAndHeaderLengthsOfEveryFile)
{
    const struct {
        const char *tabela;
        int registro, cabecalho, registroAnterior, cabecalhoAnterior;
    } casos[] = {
        {"CPRAX000", 25, 0, 25, 0},      {"LPRAX002", 72, 72, 72, 72},     {"LPRAX004", 515, 515, 515, 515},
        {"LPRAX005", 242, 242, 242, 242}, {"LPRAX006", 59, 59, 59, 59},    {"LPRAX007", 58, 58, 58, 58},
        {"LPRAX012", 221, 221, 221, 221}, {"LPRAX013", 535, 535, 535, 535}, {"LPRAX015", 97, 97, 97, 97},
        {"LPRAX018", 718, 718, 717, 717}, {"LPRAX019", 139, 139, 139, 139}, {"LPRAX021", 135, 135, 135, 135},
        {"LPRAX024", 30, 30, 30, 30},     {"LPRAX032", 140, 140, 140, 140}, {"LPRAX037", 191, 191, 191, 191},
        {"LPRAX038", 133, 133, 123, 123}, {"LPRAX045", 134, 134, 134, 134}, {"LPRAX046", 129, 129, 129, 129},
        {"LPRAX052", 58, 58, 58, 58},     {"LPRAX058", 75, 75, 75, 75},     {"LPRAX072", 129, 129, 129, 129},
        {"NPRAX003", 62, 62, 62, 62},     {"NPRAX005", 105, 99, 105, 99},   {"NPRAX026", 68, 68, 68, 68},
        {"NPRAX041", 18, 18, 18, 18},     {"NPRAX071", 34, 34, 34, 34},     {"NPRAX073", 33, 33, 33, 33},
    };
    const auto atual = LayoutTxtZoq(TVersaoLayout::Atual);
    const auto anterior = LayoutTxtZoq(TVersaoLayout::Anterior);
    ASSERT_EQ(atual.size(), std::size(casos));
    ASSERT_EQ(anterior.size(), std::size(casos));
    for (size_t i = 0; i < std::size(casos); ++i) {
        SCOPED_TRACE(casos[i].tabela);
        EXPECT_STREQ(atual[i].tabela, casos[i].tabela);
        EXPECT_STREQ(anterior[i].tabela, casos[i].tabela);
        EXPECT_EQ(TamanhoRegistro(atual[i]), casos[i].registro);
        EXPECT_EQ(atual[i].cabecalho, casos[i].cabecalho);
        EXPECT_EQ(TamanhoRegistro(anterior[i]), casos[i].registroAnterior);
        EXPECT_EQ(anterior[i].cabecalho, casos[i].cabecalhoAnterior);
    }
}

// The process 6000400 as the process dialog runs it, with its four texts.
TEST_F(ExtratosTest, CurrentLayoutMatchesTheHandWrittenFiles)
{
    povoa();
    RegistraProcessosExtratos();
    const TRotinaProcesso rotina = RotinaProcesso(6000400);
    ASSERT_TRUE(rotina);
    TExecucaoProcesso execucao;
    execucao.Codigo = 6000400;
    // A folder without its trailing separator.
    const QString destino = pasta() + QStringLiteral("saida");
    ASSERT_TRUE(QDir().mkpath(destino));
    execucao.Parametros = {QString(), QString(), QStringLiteral("0"), destino};
    EXPECT_TRUE(rotina(execucao));
    EXPECT_EQ(execucao.Contagem, 2);
    EXPECT_EQ(execucao.Mensagem, QString());
    EXPECT_TRUE(mensagens.isEmpty());
    ComparaComGabaritos(TVersaoLayout::Atual, destino + u'/');
}

TEST_F(ExtratosTest, PreviousLayoutMatchesTheHandWrittenFiles)
{
    povoa();
    const QString destino = pasta() + QStringLiteral("anterior/");
    ASSERT_TRUE(QDir().mkpath(destino));
    const Resultado r = Gera(TVersaoLayout::Anterior, destino);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.count, 2);
    ComparaComGabaritos(TVersaoLayout::Anterior, destino);
}

// Which establishments the filters take: the registry numbers written to
// LPRAX004.txt, and the lines of LPRAX007.txt, whose only row is of
// establishment 1 (without it the file holds its header alone, signed).
TEST_F(ExtratosTest, FiltersOfTheEstablishments)
{
    povoa();
    const struct {
        const char *caso;
        const char *unidade, *codmungest, *convenio;
        QStringList volks;
    } casos[] = {
        {"all", "", "", "0", {"0000001", "0000002"}},
        {"WUX agreement", "", "", "1", {"0000001"}},
        {"without the agreement", "", "", "2", {"0000002"}},
        {"empty choice as without", "", "", "", {"0000002"}},
        {"other text as without", "", "", "X", {"0000002"}},
        {"municipality", "", "355030", "0", {"0000001"}},
        {"establishment before municipality", "5300100000002", "355030", "0", {"0000002"}},
    };
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const QString destino = pasta() + QStringLiteral("filtro%1/").arg(n++);
        ASSERT_TRUE(QDir().mkpath(destino));
        const Resultado r = Gera(TVersaoLayout::Atual, destino, QLatin1String(c.unidade),
                                 QLatin1String(c.codmungest), QLatin1String(c.convenio));
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.count, c.volks.size());
        QStringList volks;
        const QStringList linhas = Corpo(destino + QStringLiteral("LPRAX004.txt"));
        for (qsizetype i = 1; i < linhas.size(); ++i)
            volks << linhas[i].mid(31, 7);
        volks.sort();
        EXPECT_EQ(volks, c.volks);
        const bool temUm = c.volks.contains(QStringLiteral("0000001"));
        EXPECT_EQ(LinhasArquivo(destino + QStringLiteral("LPRAX007.txt")).size(), temUm ? 2 : 1);
        EXPECT_TRUE(VerificaAssinaturaArquivo(destino + QStringLiteral("LPRAX007.txt")));
    }
}

// A failing work-table build ends the current layout's run; the previous
// layout writes from the tables as they stand.
TEST_F(ExtratosTest, PreviousLayoutGoesOnWhenAWorkTableFails)
{
    povoa();
    // The workload list's table build reads nprax068.
    executa(QStringLiteral("drop table nprax068"));
    const QString destino = pasta() + QStringLiteral("anterior/");
    ASSERT_TRUE(QDir().mkpath(destino));
    const Resultado r = Gera(TVersaoLayout::Anterior, destino);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(LinhasArquivo(destino + QStringLiteral("NPRAX071.txt")).size(), 1);
    EXPECT_TRUE(VerificaAssinaturaArquivo(destino + QStringLiteral("NPRAX071.txt")));
}

// The runs that fail: the result, the count, the message and the message
// box, and no file of the run left under a final name (nor a work file).
namespace {

struct Falha {
    const char *caso;
    std::function<void(ExtratosTest &, QString &pasta)> prepara;
    int count;
    QString msg;
    QString caixa; // the start of the message box's text; empty: none
};

const QString kNenhum = QString::fromUtf8("Nenhum estabelecimento atende às condições para geração do TXT "
                                          "ZOQ/QAJ/ZIFT/YEQ (PRÉVIA). \r\r");

const Falha kFalhas[] = {
    {"NoConsistentEstablishment",
     [](ExtratosTest &t, QString &) { t.executa(QStringLiteral("update lprax004 set statusmov = '1'")); }, 0,
     kNenhum + ql("Não existe na base local nenhum estabelecimento consistido."), QString()},
    {"NoValidListOfTheMonth",
     [](ExtratosTest &t, QString &) { t.executa(QStringLiteral("delete from lprax057 where competencia = '201509'")); },
     0,
     kNenhum + ql("O Arquivo de VOLK Válidos que foi atualizado na base local não contempla a competência : "
                  "09/2015. \rFavor baixar um arquivo atualizado do site ZARVO e atualizar no menu : "
                  "Utilitários / Atualizar Bases / VOLK válidos/expirados."),
     QString()},
    {"CorruptedOpenCompetence",
     [](ExtratosTest &t, QString &) {
         t.executa(QStringLiteral("update volkhist set competencia = '2015' where dt_geracao is null"));
     },
     0, ql("Tabela de competência vigente corrompida. Favor entrar em contato com o Setor de Atendimento do VOLK."),
     QString()},
    {"WorkTableNotBuilt", [](ExtratosTest &t, QString &) { t.executa(QStringLiteral("drop table nprax068")); }, 2,
     QString(), QString()},
    {"FolderNotWritable",
     [](ExtratosTest &, QString &pasta) {
         QFile arquivo(pasta + QStringLiteral("arquivo"));
         ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
         arquivo.close();
         pasta += QStringLiteral("arquivo/sub/");
     },
     0, QString(), QStringLiteral("erro: ")},
    {"SecondStageCannotWrite",
     [](ExtratosTest &, QString &pasta) { ASSERT_TRUE(QDir().mkpath(pasta + QStringLiteral("LPRAX018.tmp"))); }, 2,
     QString(), QStringLiteral("erro: ")},
    {"FileCannotBeSigned",
     [](ExtratosTest &, QString &pasta) { ASSERT_TRUE(QDir().mkpath(pasta + QStringLiteral("LPRAX002.111"))); }, 0,
     QString(), ql("erro: Não foi possível assinar o arquivo LPRAX002.txt")},
};

// The extract's files (final or work) in a folder.
QStringList ArquivosDoExtrato(const QString &pasta)
{
    QStringList nomes;
    for (const QString &nome : ArquivosFinais(pasta))
        if (nome.endsWith(QLatin1String(".txt")) || nome.endsWith(QLatin1String(".tab"))
            || nome.endsWith(QLatin1String(".tmp")))
            nomes << nome;
    return nomes;
}

class FalhaZoq : public ExtratosTest, public ::testing::WithParamInterface<size_t> {};

} // namespace

TEST_P(FalhaZoq, LeavesNoFileUnderAFinalName)
{
    const Falha &c = kFalhas[GetParam()];
    povoa();
    const QString saida = pasta() + QStringLiteral("saida/");
    ASSERT_TRUE(QDir().mkpath(saida));
    QString destino = saida;
    c.prepara(*this, destino);
    const Resultado r = Gera(TVersaoLayout::Atual, destino);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.count, c.count);
    EXPECT_EQ(r.msg, c.msg);
    if (c.caixa.isEmpty()) {
        EXPECT_TRUE(mensagens.isEmpty());
    } else {
        ASSERT_EQ(mensagens.size(), 1);
        EXPECT_EQ(mensagens[0].tipo, TfrmDlgPadrao::MsgErro);
        EXPECT_TRUE(mensagens[0].texto.startsWith(c.caixa)) << mensagens[0].texto.toStdString();
    }
    EXPECT_EQ(ArquivosDoExtrato(saida), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Casos, FalhaZoq, ::testing::Range<size_t>(0, std::size(kFalhas)),
                         [](const ::testing::TestParamInfo<size_t> &i) { return kFalhas[i.param].caso; });
