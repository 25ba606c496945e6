// The criticism and warnings reports over a small fixture base, as golden
// text files (and one as PDF text): one establishment, one professional,
// the whole base with its status summary, the filtered report, one team
// and the warnings; a statement that cannot be opened shows no report; the
// library's build of the preview.
#include "RozoroveFixture.h"
#include "RelatoriosTeste.h"

#include "uDlgPreviewRls.h"
#include "uMensagens.h"
#include "uRelRozorovencia.h"
#include "uRelatoriosConsist.h"
#include "uRlSaida.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTemporaryDir>

namespace {

using testsupport::FechaPreviews;
using testsupport::Palavras;
using testsupport::Previews;
using testsupport::SemMomento;

const QString kMun = QStringLiteral("355030");
// The municipality named CAMPINAS in SetUp, given to establishment 3 so that the filtered report
// has something to tell apart from the rest.
const QString kOutroMun = QStringLiteral("350950");

// Pads the number to eight digits after the prefix, which makes thirteen in all: id(1) is
// "3550300000001".
QString id(int n)
{
    return QStringLiteral("35503%1").arg(n, 8, 10, QLatin1Char('0'));
}

QString Golden(const QString &nome)
{
    return testsupport::Fixture(QStringLiteral("consistencia"), nome);
}

} // namespace

class RelatoriosTest : public RozoroveTest {
protected:
    void SetUp() override
    {
        RozoroveTest::SetUp();
        executa(QStringList{
            QStringLiteral("update or insert into nprax005 (cod_mun, nome_mun, uf) values ('350950', 'CAMPINAS', "
                           "'SP') matching (cod_mun)")});
        referenciasConsistentes();
        // Establishments 1 to 3 and professionals P1 to P3 are created alike; the statements below
        // then set apart what the reports must distinguish. Afterwards establishment 3 has
        // statusmov 1 and establishment 2 has statusmov 3.
        for (int n = 1; n <= 3; ++n) {
            estabelecimentoConsistente(id(n), QStringLiteral("2"));
            profissional(QStringLiteral("P%1").arg(n), QStringLiteral("2"));
        }
        executa(QStringList{
            QStringLiteral("update lprax004 set codmungest = '%1', statusmov = '1' where unidade_id = '%2'")
                .arg(kOutroMun, id(3)),
            QStringLiteral("update lprax004 set nome_fanta = 'UBS CENTRO', volk = '1000001' where unidade_id = '%1'")
                .arg(id(1)),
            QStringLiteral("update lprax004 set nome_fanta = 'UBS NORTE', volk = '1000002' where unidade_id = '%1'")
                .arg(id(2)),
            QStringLiteral("update lprax004 set nome_fanta = 'HOSPITAL SUL', volk = '1000003', statusmov = '3' "
                           "where unidade_id = '%1'")
                .arg(id(2))});
        // P1 is linked to establishments 1 and 3 but not to 2, the links by which his report finds
        // his rows.
        vinculo(id(1), QStringLiteral("P1"), QStringLiteral("225125"), QStringLiteral("1"));
        vinculo(id(3), QStringLiteral("P1"), QStringLiteral("225125"), QStringLiteral("1"));
        executa(QStringLiteral("update lprax004 set nome_fanta = 'POLICLINICA', volk = '1000004' where unidade_id = '%1'")
                    .arg(id(3)));
        // The rows: establishment rows, a team's rows (its key in status),
        // a professional's rows at two establishments and without a link,
        // a row twice, and a row of an establishment that is gone.
        linha("trprax02", id(1), "MOD_BAS", "Telefone", "1", "0001", "UBS CENTRO", "");
        linha("trprax02", id(1), "MOD_BAS", "Telefone", "1", "0001", "UBS CENTRO", "");
        linha("trprax02", id(1), "MOD_BAS", "CNPJ", "1", "0002", "UBS CENTRO", "");
        linha("trprax02", id(1), "MOD_EQUIP", "Equipe", "3550300001001", "0003", "EQUIPE 001", "");
        linha("trprax02", id(1), "MOD_PROF", "CPF", "1", "0004", "JOSE DA SILVA", "P1");
        linha("trprax02", id(3), "MOD_PROF", "CPF", "1", "0004", "JOSE DA SILVA", "P1");
        linha("trprax02", QStringLiteral("Sem Vínculo"), "MOD_PROF", "CPF", "1", "0005", "JOSE DA SILVA", "P1");
        linha("trprax02", id(3), "MOD_BAS", "Endereço", "1", "0006", "POLICLINICA", "");
        linha("trprax02", QStringLiteral("3550309999999"), "MOD_BAS", "Nome", "1", "0007", "EXCLUIDO", "");
        // The warnings are kept in trprax05, apart from the criticisms in trprax02, with the same
        // columns; that is why linha takes the table as a parameter.
        linha("trprax05", id(2), "MOD_BAS", "Leitos", "1", "0008", "UBS NORTE", "");
        linha("trprax05", id(3), "MOD_PROF", "Carga", "1", "0009", "JOSE DA SILVA", "P1");
        conecta();
        // Has to hold before the loop, which picks its codes from the message table. A fatal
        // failure in SetUp makes GoogleTest skip the test body.
        ASSERT_TRUE(VerificaTabelaMensagens());
        // The longest messages of the message table, under a field and an
        // identification as long as their columns hold, accented.
        for (int k = 0; k < 5; ++k) {
            // Takes one message per turn, from the longest down. cod_mens settles equal lengths,
            // so that the same five are chosen in each run and the golden files stay stable.
            const QString codigo = valor(QStringLiteral("select first 1 skip %1 cod_mens from mensagem "
                                                        "order by char_length(mensagem) desc, cod_mens")
                                             .arg(k));
            ASSERT_FALSE(codigo.isEmpty());
            // The temporary byte array behind constData() lives until the end of this statement,
            // long enough for linha to use it; the pointer must not be stored for later.
            linha("trprax02", id(2), "MOD_BAS", "Endereço Eletrônico do Responsável Técnico da Unidade Básica", "1",
                  codigo.toLatin1().constData(), "JOSÉ MARIA DA CONCEIÇÃO APARECIDA GONÇALVES DE ASSUNÇÃO LEÃO", "");
        }
    }
    void TearDown() override
    {
        // The previews are closed first, so that no window is left for the next test, which would
        // find it in Previews().
        FechaPreviews();
        RozoroveTest::TearDown();
    }
    void linha(const char *tabela, const QString &unidade, const char *modulo, const char *campo, const char *status,
               const char *codigo, const char *identifica, const char *unidadeNo)
    {
        // A single arg call replaces the eight markers at once, so a % inside a value is not taken
        // for another marker. The values stand between quotes in the statement and must not
        // contain an apostrophe. Field and identification are read as UTF-8 because they carry
        // accents.
        executa(QStringLiteral("insert into %1 (unidade_id, nome_mod, campo, status, ocorrencia, identifica, "
                               "unidade_no) values ('%2', '%3', '%4', '%5', '%6', '%7', '%8')")
                    .arg(QLatin1String(tabela), unidade, QLatin1String(modulo), QString::fromUtf8(campo),
                         QLatin1String(status), QLatin1String(codigo), QString::fromUtf8(identifica),
                         QLatin1String(unidadeNo)));
    }
    // The text of the report that the last launcher previewed; empty when
    // it previewed none.
    QString texto()
    {
        if (Previews().isEmpty() || !FrmRelRozorovencia)
            return QString();
        QTemporaryDir dir;
        QString erro;
        const QString arquivo = dir.filePath(QStringLiteral("r.txt"));
        // Done on the pages themselves, before they become plain text, where a text too large for
        // its place would no longer show.
        testsupport::ConfereTextosCabem(FrmRelRozorovencia->Paginas);
        // A failed export gives an empty string just as a missing preview does, and confere stops
        // on either.
        if (!rl::GravaTexto(FrmRelRozorovencia->Paginas, arquivo, erro))
            return QString();
        QFile f(arquivo);
        f.open(QIODevice::ReadOnly);
        // The text passes through SemMomento before it is compared or recorded, so a golden file
        // has to be kept in that same form.
        return SemMomento(QString::fromUtf8(f.readAll()));
    }
    void confere(const QString &nome)
    {
        const QString t = texto();
        // A fatal assertion leaves only this helper: the test that called it goes on to its next
        // report.
        ASSERT_FALSE(t.isEmpty()) << nome.toStdString();
        // With the variable set, the golden file is replaced by the text just produced before the
        // comparison below. Such a run records the output instead of judging it.
        if (qEnvironmentVariableIsSet("ZARVO_GRAVA_GOLDEN")) {
            QFile g(QStringLiteral(ZARVO_FIXTURES_DIR "/consistencia/") + nome);
            ASSERT_TRUE(g.open(QIODevice::WriteOnly));
            g.write(t.toUtf8());
        }
        EXPECT_EQ(t.toStdString(), Golden(nome).toStdString()) << nome.toStdString();
        // first() is evaluated only when the expectation fails, so it is never called on the empty
        // list.
        EXPECT_TRUE(exibidas.isEmpty()) << exibidas.first().texto.toStdString();
        // The next launcher must start without previews, or texto could take this report for one
        // that the launcher did not show.
        FechaPreviews();
    }
};

TEST_F(RelatoriosTest, ReportsAsTheGoldenFiles)
{
    // One establishment: its own rows, its team's and its professionals'
    // rows there, a doubled row once; no summary.
    ImprimeRelatorioRozorovenciaModulo(QStringLiteral("MOD_BAS"), id(1), QString(), QString(), QString());
    confere(QStringLiteral("relatorio_estabelecimento.txt"));
    // One professional: his rows at every establishment of his links, not
    // those without a link.
    ImprimeRelatorioRozorovenciaModulo(QStringLiteral("MOD_PROF"), QString(), QStringLiteral("P1"), QString(),
                                       QStringLiteral("Profissional:JOSE DA SILVA"));
    confere(QStringLiteral("relatorio_profissional.txt"));
    // The whole base through the print choice, with the status summary.
    ImprimeRelatorioRozorovencia(4, true, QStringLiteral("TODOS"), QString(), QString(),
                                 QStringLiteral("TODOS ESTABELECIMENTOS"), QStringLiteral("Início: 01/02/2026"));
    confere(QStringLiteral("relatorio_base.txt"));
    // The filter of the window's report page: its values as parameters.
    const QString m6 = valor(QStringLiteral("select mensagem from mensagem where cod_mens = '0006'"));
    // The condition holds the marker :mun0 and the list at the end supplies its value under the
    // name without the colon. The two names must match for the statement to open.
    ImprimeRelatorioRozorovencia(2, true, QStringLiteral(" and   ((a.nome_mun=:mun0)  )"),
                                 QStringLiteral("FILTRO ESPECÍFICO"), QString(), QString(), QString(),
                                 {{QStringLiteral("mun0"), QStringLiteral("CAMPINAS")}});
    confere(QStringLiteral("relatorio_filtro.txt"));
    // 0006 is the code of the establishment row that SetUp gives to POLICLINICA; its message has
    // to exist in the base for that row to have a text.
    ASSERT_FALSE(m6.isEmpty());
    // One team of the establishment.
    ImprimeRelatorioRozorovenciaStatus(QStringLiteral("MOD_BAS"), id(1), QString(),
                                       QStringLiteral("CONSISTÊNCIA EQUIPES"), QString(), QStringLiteral("3550300001001"));
    confere(QStringLiteral("relatorio_equipe.txt"));
    // The warnings of the whole base.
    ImprimeRelatorioAdvertencia(QStringLiteral("TODOS"), QString(), QString(), QStringLiteral("TODOS ESTABELECIMENTOS"));
    confere(QStringLiteral("relatorio_advertencia.txt"));
}

TEST_F(RelatoriosTest, WholeBaseAsPdfText)
{
    // The same choice and the same headings as the whole-base report of the golden test, reached
    // through the other launcher, so one golden file serves both.
    ImprimeRelatorioRozorovenciaModulo(QStringLiteral("TODOS"), QString(), QString(),
                                       QStringLiteral("TODOS ESTABELECIMENTOS"), QStringLiteral("Início: 01/02/2026"));
    ASSERT_TRUE(FrmRelRozorovencia);
    QTemporaryDir dir;
    QString erro;
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    testsupport::ConfereTextosCabem(FrmRelRozorovencia->Paginas);
    ASSERT_TRUE(rl::GravaPdf(FrmRelRozorovencia->Paginas, pdf, erro));
    QProcess p;
    // The final "-" sends the text to standard output, where it is read below. The tool must be
    // installed: if it cannot start, waitForFinished returns false and the test ends there.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString lido = SemMomento(QString::fromUtf8(p.readAllStandardOutput()));
    // Compared word by word, because pdftotext places spaces and lines in its own way and only the
    // words and their order can agree with the text file.
    EXPECT_EQ(Palavras(lido), Palavras(Golden(QStringLiteral("relatorio_base.txt"))));
}

TEST_F(RelatoriosTest, NothingPrintsWithoutTheFlagOrForAnotherType)
{
    // Each call breaks one condition: the first has a type that prints but the flag off, the
    // second has the flag on with type 3. Neither may show a message, since not printing is no
    // error here.
    ImprimeRelatorioRozorovencia(4, false, QStringLiteral("TODOS"), QString(), QString(), QString(), QString());
    ImprimeRelatorioRozorovencia(3, true, QStringLiteral("TODOS"), QString(), QString(), QString(), QString());
    EXPECT_TRUE(Previews().isEmpty());
    EXPECT_TRUE(exibidas.isEmpty());
}

TEST_F(RelatoriosTest, AStatementThatCannotBeOpenedShowsNoReport)
{
    // An empty preview would read as a base without criticisms.
    const std::function<void()> casos[] = {
        [] { ImprimeRelatorioRozorovenciaModulo(QStringLiteral("OUTRO"), QString(), QString(), QString(), QString()); },
        [] { ImprimeRelatorioRozorovenciaFiltro(QStringLiteral(" and (x.nada = 1)"), {}, QString(), QString()); },
        [] { ImprimeRelatorioRozorovenciaStatus(QStringLiteral("MOD_PROF"), id(1), QString(), QString(), QString(),
                                                QStringLiteral("1")); },
        [] { ImprimeRelatorioAdvertencia(QStringLiteral("OUTRO"), QString(), QString(), QString()); },
        [] { ImprimeRelatorioAdvertenciaFiltro(QStringLiteral(" and (x.nada = 1)"), {}, QString()); },
    };
    int n = 0;
    for (const auto &caso : casos) {
        exibidas.clear();
        caso();
        EXPECT_TRUE(Previews().isEmpty()) << n;
        // Fatal, because the next line reads the first message and there might be none. Exactly
        // one is expected, so that a failure is not announced twice.
        ASSERT_EQ(exibidas.size(), 1) << n;
        EXPECT_EQ(exibidas[0].texto, QStringLiteral("Não Abriu Consulta do Relatório"));
        ++n;
    }
}

TEST_F(RelatoriosTest, CalculatedFields)
{
    // The state comes from the first two digits: 35 gives SP and 99 belongs to none. The words
    // that stand in for a missing link and an empty key must also give an empty text, not an
    // error.
    struct {
        const char *unidade, *uf;
    } ufs[] = {{"3550300000001", "SP"}, {"9950300000001", ""}, {"Sem Vínculo", ""}, {"", ""}};
    for (const auto &c : ufs)
        EXPECT_EQ(TFrmRelRozorovencia::UF(QString::fromUtf8(c.unidade)), QLatin1String(c.uf)) << c.unidade;
    EXPECT_EQ(TFrmRelRozorovencia::DescModulo(QStringLiteral("MOD_BAS")), QStringLiteral("Módulo Básico"));
    EXPECT_EQ(TFrmRelRozorovencia::DescModulo(QStringLiteral("MOD_EQUIP")), QStringLiteral("Módulo Equipes"));
    EXPECT_EQ(TFrmRelRozorovencia::DescModulo(QStringLiteral("MOD_PROF")), QStringLiteral("Módulo Profissionais"));
    // A module outside the three names falls back to the text of the professionals.
    EXPECT_EQ(TFrmRelRozorovencia::DescModulo(QStringLiteral("OUTRO")), QStringLiteral("Módulo Profissionais"));

    // An empty result still prints one page with its header.
    executa(QStringLiteral("delete from trprax02"));
    conecta();
    ImprimeRelatorioRozorovenciaModulo(QStringLiteral("MOD_BAS"), id(2), QString(), QString(), QString());
    ASSERT_TRUE(FrmRelRozorovencia);
    // An empty result is a valid report, unlike a statement that cannot be opened, which shows a
    // message and no preview.
    EXPECT_EQ(FrmRelRozorovencia->Paginas.Quantidade(), 1);
    EXPECT_TRUE(texto().contains(QStringLiteral("RELATÓRIOS DE OCORRÊNCIAS")));
}

TEST_F(RelatoriosTest, TheEstablishmentHeadingStandsOnLightGrey)
{
    ImprimeRelatorioRozorovenciaModulo(QStringLiteral("MOD_BAS"), id(1), QString(), QString(), QString());
    ASSERT_TRUE(FrmRelRozorovencia);
    const rl::TPagina p = FrmRelRozorovencia->Paginas.Pagina(0);
    // Stays null while no background item is found, which the assertion after the loop turns into
    // a failure; without it the search for the name would run against an empty area.
    QRectF fundo;
    for (const rl::TItemPagina &i : p.itens)
        if (i.tipo == rl::TItemPagina::Fundo) {
            EXPECT_EQ(i.cor, 0xEFEFEFu);
            fundo = i.area;
        }
    ASSERT_FALSE(fundo.isNull());
    bool nome = false;
    // The row below the heading may carry the same name as its identification, so finding the text
    // is not enough: its whole area must lie within the grey one.
    for (const rl::TItemPagina &i : p.itens)
        nome |= i.texto == QLatin1String("UBS CENTRO") && fundo.contains(i.area);
    EXPECT_TRUE(nome);
}

// The inserted rows are numbered from LINHA 0 to LINHA 69 because equal rows are printed once;
// without the number they would shrink to a single line and there would be no second page.
TEST_F(RelatoriosTest, TheLibrarysPreview)
{
    // Enough rows for a second page.
    for (int i = 0; i < 70; ++i)
        linha("trprax02", id(2), "MOD_BAS", "Campo", "1", "0001", QByteArray("LINHA ").append(QByteArray::number(i)).constData(), "");
    ImprimeRelatorioRozorovenciaModulo(QStringLiteral("MOD_BAS"), id(2), QString(), QString(), QString());
    const QList<TfrmDlgPreviewRls *> previews = Previews();
    ASSERT_EQ(previews.size(), 1);
    TfrmDlgPreviewRls *p = previews.first();
    EXPECT_TRUE(p->Biblioteca);
    // Page 2 is the one the typed cases below stay on, so a shorter report must end the test here.
    ASSERT_GE(p->TotalPaginas(), 2);
    // Lets the window handle its pending events before its label and scale are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(p->lblTotPaginas->text(), QStringLiteral("de %1").arg(p->TotalPaginas()));
    // The page as wide as the window, also once the window has come up at
    // its final size.
    EXPECT_NE(p->QRPreview1->Escala, 1.3);
    p->resize(900, 700);
    // Resizing works through events, and handling one may post another, so several rounds are run
    // before the widths are compared.
    for (int k = 0; k < 5; ++k)
        QCoreApplication::processEvents();
    // A QScrollArea puts its widget inside a viewport, so the area is two parents up. The cast
    // gives null if the page is placed elsewhere, which the assertion catches.
    auto *area = qobject_cast<QScrollArea *>(p->QRPreview1->parentWidget()->parentWidget());
    ASSERT_TRUE(area);
    EXPECT_NEAR(p->QRPreview1->width(), area->viewport()->width(), 2)
        << p->QRPreview1->width() << " " << area->viewport()->width();

    // The order matters, as each case starts from the page the previous one left. After "2", the
    // inputs 99, 0 and x must leave page 2 where it is; starting on page 1, a wrong return to the
    // first page would go unnoticed. "1" comes last to show that the edit still works.
    struct {
        QString digitado;
        int pagina;
    } casos[] = {{QStringLiteral("2"), 2}, {QStringLiteral("99"), 2}, {QStringLiteral("0"), 2},
                 {QStringLiteral("x"), 2}, {QStringLiteral("1"), 1}};
    for (const auto &c : casos) {
        p->edtPagina->setText(c.digitado);
        EXPECT_EQ(p->PaginaAtual(), c.pagina) << c.digitado.toStdString();
        // The edit keeps what was typed.
        EXPECT_EQ(p->edtPagina->text(), c.digitado);
    }
}
