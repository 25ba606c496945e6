// The record sheets over the establishment editor's fixture base: golden
// text and PDF of every sheet for a record that fills every section and for
// a nearly empty one, the editor's "Imprimir", the launchers' print right
// and the batch print of every module.
#include "FichasFixture.h"

#include "uDlgPadrao.h"
#include "uDlgPreviewRls.h"
#include "uImprimeFichas.h"
#include "uRlDialise.h"
#include "uRlHemo.h"
#include "uRlLeitos.h"
#include "uRlMantenedoras.h"
#include "uRlModBasico.h"
#include "uRlModConjunto.h"
#include "uRlModEquip.h"
#include "uRlQuimio.h"
#include "uRlResidenciaTerap.h"
#include "uRlSaida.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

// One sheet made for one record: its options given, its pages prepared.
struct Ficha {
    // The stem of the golden files: "basico" stands for basico_completo.txt and basico_vazio.txt,
    // so a new name here needs both files renamed.
    const char *nome;
    // Is given both keys and uses the one its sheet is filtered by; the caller owns the form it
    // returns.
    std::function<std::unique_ptr<TfrmRlPadrao>(const QString &unidade, const QString &cnpjMant)> cria;
};

// Serves the sheets that take the establishment first and the text "Informação" third. The unnamed
// second parameter keeps the signature of Ficha::cria, so that an instantiation can stand in the
// table as it is.
template <class T>
std::unique_ptr<TfrmRlPadrao> Modulo(const QString &unidade, const QString &)
{
    auto f = std::make_unique<T>();
    f->DefineOpcoesRl(unidade, QString(), QStringLiteral("Informação"));
    return f;
}

// Nine sheets. The basic and the maintainer's have lambdas of their own because they take four
// options, and the maintainer's is filtered by CNPJ. The failure test at the end expects one
// message for each entry, so a sheet added here is covered there too.
const Ficha kFichas[] = {
    {"basico",
     [](const QString &u, const QString &) -> std::unique_ptr<TfrmRlPadrao> {
         auto f = std::make_unique<TfrmRlModBasico>();
         f->DefineOpcoesRl(u, QString(), QString(), QStringLiteral("Informação"));
         return f;
     }},
    {"conjunto", Modulo<TfrmRlModConjunto>},
    {"equipamentos", Modulo<TfrmRlModEquip>},
    {"leitos", Modulo<TfrmRlLeitos>},
    {"dialise", Modulo<TfrmRlDialise>},
    {"quimio", Modulo<TfrmRlQuimio>},
    {"hemo", Modulo<TfrmRlHemo>},
    {"residencia", Modulo<TfrmRlResidenciaTerap>},
    {"mantenedora",
     [](const QString &, const QString &cnpj) -> std::unique_ptr<TfrmRlPadrao> {
         auto f = std::make_unique<TfrmRlMantenedoras>();
         f->DefineOpcoesRl(cnpj, QString(), QString(), cnpj);
         return f;
     }},
};

} // namespace

// Makes each of the nine sheets twice, for the filled establishment with its own maintainer and
// for kVazio with the maintainer that has a name alone, which gives 18 golden files. Form and
// preview are new in each round.
TEST_F(FichasTest, EverySheetRendersAsItsGoldenFilesFullAndNearlyEmpty)
{
    Base();
    const QString cnpjCompleto = valor(QStringLiteral("select cnpj_mant from lprax004 where unidade_id = '") + chave
                                       + QStringLiteral("'"))
                                     .trimmed();
    // The maintainer's sheet takes this CNPJ as its key, so the test stops if the base left the
    // filled establishment without one.
    ASSERT_FALSE(cnpjCompleto.isEmpty());
    for (const Ficha &ficha : kFichas) {
        for (const bool completo : {true, false}) {
            SCOPED_TRACE(std::string(ficha.nome) + (completo ? " completo" : " vazio"));
            std::unique_ptr<TfrmRlPadrao> form = ficha.cria(completo ? chave : kVazio,
                                                            completo ? cnpjCompleto : QStringLiteral("11222333000181"));
            form->ImprimeRelatorio(true, true);
            // Has to come before ComparaGolden. With ZARVO_GRAVA_GOLDEN set, that method writes
            // whatever it is given, and the stop here keeps a sheet without data from replacing a
            // golden file.
            ASSERT_TRUE(form->TemDados);
            EXPECT_FALSE(form->FalhaDados);
            EXPECT_EQ(form->Paginas.Quantidade(), 1);
            ComparaGolden(*form, QString::fromLatin1(ficha.nome) + (completo ? QStringLiteral("_completo")
                                                                             : QStringLiteral("_vazio")));
            // The preview goes while its form still lives, since the form is destroyed at the end
            // of the round. Libera then runs the deletions left pending, so the next round starts
            // without old windows.
            for (TfrmDlgPreviewRls *p : Previews())
                p->close();
            Libera();
        }
    }
    EXPECT_TRUE(simples.isEmpty()) << simples.join(QLatin1Char('|')).toStdString();
}

namespace {

// The value boxes of a band as the last establishment left them.
QString Caixa(TfrmRlPadrao &form, const char *banda, const QString &nome)
{
    // A band or box that does not exist gives "<sem caixa>" and not an empty text. A check for an
    // empty box therefore also proves that the box is there, and a misspelt name cannot pass as a
    // blank.
    rl::TBandaRl *b = form.QuickRep1.Banda(QString::fromLatin1(banda));
    rl::TCampoRl *c = b ? b->AchaCampo(nome) : nullptr;
    return c ? c->texto : QStringLiteral("<sem caixa>");
}

} // namespace

// A box name holds the quantity, the group and the code: qrdE0_03 is qtde_exist of code 03 in
// group 0, qrdW0_03 its qtde_wux, and qrdTotE0_ and qrdTotW0_ are the group's sums. The group is
// not codtpleito: type 1 lands in group 0, type 4 in 1 and type 6 in 4, while type 3 spreads over
// 6, 8 and 9 by bed code.
TEST_F(FichasTest, BedBoxesShowTheRowsAndTheSectionTotalsAddThem)
{
    Base();
    // Has to succeed before the inserts, which name bed codes such as 99 for which this test adds
    // no nprax001 row.
    ASSERT_TRUE(dm->ExcluiFKs());
    executa({
        // Two rows of one box: the box shows the later, the total both.
        QStringLiteral("insert into lprax002 (unidade_id, cod_leito, codtpleito, qtde_exist, qtde_wux) values ('3550300000019', '03', '1', '5', '2')"),
        QStringLiteral("insert into lprax002 (unidade_id, cod_leito, codtpleito, qtde_exist, qtde_wux) values ('3550300000019', '05', '1', '7', '1')"),
        // A code without a box of its type still counts in the total.
        QStringLiteral("insert into lprax002 (unidade_id, cod_leito, codtpleito, qtde_exist, qtde_wux) values ('3550300000019', '99', '1', '3', '0')"),
        // Rows of quantity 0 leave the total empty.
        QStringLiteral("insert into lprax002 (unidade_id, cod_leito, codtpleito, qtde_exist, qtde_wux) values ('3550300000019', '43', '4', '0', '0')"),
        // Intensive care: each UTI code in its own group; 64 has no total.
        QStringLiteral("insert into lprax002 (unidade_id, cod_leito, codtpleito, qtde_exist, qtde_wux) values ('3550300000019', '74', '3', '2', '1')"),
        QStringLiteral("insert into lprax002 (unidade_id, cod_leito, codtpleito, qtde_exist, qtde_wux) values ('3550300000019', '80', '3', '4', '4')"),
        QStringLiteral("insert into lprax002 (unidade_id, cod_leito, codtpleito, qtde_exist, qtde_wux) values ('3550300000019', '64', '3', '6', '6')"),
        // Psychiatry: a section without a total.
        QStringLiteral("insert into lprax002 (unidade_id, cod_leito, codtpleito, qtde_exist, qtde_wux) values ('3550300000019', '47', '6', '8', '8')"),
    });
    TfrmRlLeitos form;
    // The rows are at kVazio because Base() gives it no beds; at the filled establishment the
    // base's own beds would enter the sums.
    form.DefineOpcoesRl(kVazio, QString(), QString());
    form.ImprimeRelatorio(true, true);
    ASSERT_TRUE(form.TemDados);
    // Group 0 adds 5 + 7 + 3 = 15 and 2 + 1 + 0 = 3, the last terms from code 99. Box 43 prints
    // its 0 while the totals of group 1 stay blank. Group 7 got no row, so its total is blank too,
    // and box 01 is blank because Base() puts that bed at the filled establishment.
    const struct {
        const char *caixa, *valor;
    } casos[] = {
        {"qrdE0_03", "5"},  {"qrdW0_03", "2"},  {"qrdE0_05", "7"},  {"qrdTotE0_", "15"}, {"qrdTotW0_", "3"},
        {"qrdE1_43", "0"},  {"qrdTotE1_", ""},  {"qrdTotW1_", ""},  {"qrdE6_74", "2"},   {"qrdTotE6_", "2"},
        {"qrdTotW6_", "1"}, {"qrdE8_80", "4"},  {"qrdTotE8_", "4"}, {"qrdTotE7_", ""},   {"qrdE9_64", "6"},
        {"qrdE4_47", "8"},  {"qrdE0_01", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(Caixa(form, "QRBand1", QString::fromLatin1(c.caixa)), QString::fromLatin1(c.valor)) << c.caixa;
}

TEST_F(FichasTest, BasicSheetCrossesTheBoxesOfItsCodes)
{
    Base();
    ASSERT_TRUE(dm->ExcluiFKs());
    executa({
        QStringLiteral("insert into lprax007 (unidade_id, cod_prog, ind_estmun) values ('3550300000019', '01', '2')"),
        QStringLiteral("insert into lprax007 (unidade_id, cod_prog, ind_estmun) values ('3550300000019', '04', '1')"),
        // A programme outside 01 to 04 crosses nothing.
        QStringLiteral("insert into lprax007 (unidade_id, cod_prog, ind_estmun) values ('3550300000019', '05', '1')"),
        QStringLiteral("insert into lprax006 (unidade_id, codatprest, cod_conven) values ('3550300000019', '07', '06')"),
    });
    // Both numbers are stored in each case, and pfpj_ind alone chooses: 1 crosses PF and prints
    // the CPF, 3 crosses PJ and prints the CNPJ, 2 crosses neither and leaves the number blank.
    const struct {
        const char *pfpj, *cpf, *cnpj, *pf, *pj, *caixa;
    } casos[] = {{"1", "12345678909", "11222333000181", "X", "", "12345678909"},
                 {"3", "12345678909", "11222333000181", "", "X", "11222333000181"},
                 {"2", "12345678909", "11222333000181", "", "", ""}};
    for (const auto &c : casos) {
        executa(QStringLiteral("update lprax004 set pfpj_ind = '%1', cpf = '%2', cnpj = '%3' where unidade_id = '%4'")
                    .arg(QLatin1String(c.pfpj), QLatin1String(c.cpf), QLatin1String(c.cnpj), kVazio));
        // A new form for each case, so that no box can carry over the text of the case before.
        TfrmRlModBasico form;
        form.DefineOpcoesRl(kVazio, QString(), QString(), QString());
        form.ImprimeRelatorio(true, true);
        ASSERT_TRUE(form.TemDados) << c.pfpj;
        EXPECT_EQ(Caixa(form, "QRBand1", QStringLiteral("qrdPF")), QLatin1String(c.pf)) << c.pfpj;
        EXPECT_EQ(Caixa(form, "QRBand1", QStringLiteral("qrdPJ")), QLatin1String(c.pj)) << c.pfpj;
        EXPECT_EQ(Caixa(form, "QRBand1", QStringLiteral("qrdCnpjCpf")), QLatin1String(c.caixa)) << c.pfpj;
        // Collects the position of every box that is not empty, so the comparison finds a cross
        // too many as well as one missing. A box that did not exist would come back as "<sem
        // caixa>" and be listed too.
        QStringList cruzadas;
        for (int l = 0; l < 4; ++l)
            for (int k = 0; k < 2; ++k)
                if (!Caixa(form, "QRBand1", QStringLiteral("qrdGest%1%2").arg(l).arg(k)).isEmpty())
                    cruzadas << QStringLiteral("G%1%2").arg(l).arg(k);
        for (int l = 0; l < 7; ++l)
            for (int k = 0; k < 4; ++k)
                if (!Caixa(form, "QRBand1", QStringLiteral("qrdAtend%1%2").arg(l).arg(k)).isEmpty())
                    cruzadas << QStringLiteral("A%1%2").arg(l).arg(k);
        // Row and column are the codes less one: programme 01 with ind_estmun 2 is G01, programme
        // 04 with 1 is G30, and codatprest 07 with cod_conven 06 is A63, since the agreement codes
        // have columns of their own order.
        EXPECT_EQ(cruzadas, (QStringList{QStringLiteral("G01"), QStringLiteral("G30"), QStringLiteral("A63")}));
        for (TfrmDlgPreviewRls *p : Previews())
            p->close();
        Libera();
    }
}

TEST_F(FichasTest, ServiceSheetsKeepTheirBoxesToTheRowsTheyHave)
{
    Base();
    // Water treatment: only "1" crosses its box.
    executa(QStringLiteral("update lprax012 set filtareia = '1', abrand = 'S', filtcarv = '0' where unidade_id = '") + chave
            + QStringLiteral("'"));
    // Made for the filled establishment, whose lprax012 row was just changed; the update has to
    // come before ImprimeRelatorio, which reads the data.
    TfrmRlDialise form;
    form.DefineOpcoesRl(chave, QString(), QString());
    form.ImprimeRelatorio(true, true);
    ASSERT_TRUE(form.TemDados);
    // Filtro de Areia, Abrandador and Filtro de Carvão are boxes 9, 10, 12.
    EXPECT_EQ(Caixa(form, "QRStringsBand1", QStringLiteral("qrdCaixa9")), QStringLiteral("X"));
    // The box asks for the value "1" itself, so "S" leaves it as empty as "0" does.
    EXPECT_EQ(Caixa(form, "QRStringsBand1", QStringLiteral("qrdCaixa10")), QString());
    EXPECT_EQ(Caixa(form, "QRStringsBand1", QStringLiteral("qrdCaixa12")), QString());

    // A residence whose capacities are "3" and "" has no total.
    executa(QStringLiteral("update lprax039 set nu_capacidade_masc = 3, nu_capacidade_fem = null where unidade_id = '")
            + chave + QStringLiteral("'"));
    TfrmRlResidenciaTerap res;
    res.DefineOpcoesRl(chave, QString(), QString());
    res.ImprimeRelatorio(true, true);
    ASSERT_TRUE(res.TemDados);
    EXPECT_EQ(Caixa(res, "QRSubDetailResidencia", QStringLiteral("qrdMasc")), QStringLiteral("3"));
    // One capacity missing blanks the whole total; a 3 here would mean that the null was added as
    // 0.
    EXPECT_EQ(Caixa(res, "QRSubDetailResidencia", QStringLiteral("qrdTotal")), QString());
}

// Drives the editor as a user does: brings a module page to the front, clicks the button and looks
// at the preview that opens. The sheet is chosen by the current page alone, as nothing else
// changes between two clicks.
TEST_F(FichasTest, ImprimirPreviewsTheSheetOfTheModulePageInFront)
{
    Base();
    abre(4, chave);
    // Every sheet below is made from the record loaded in the editor, so a failed opening stops
    // the test here.
    ASSERT_EQ(f->FEstabelecimento.unidade_id, chave);
    // The right depends on the user the fixture logs in, so the button is compared with it instead
    // of with a fixed state.
    const bool direito = dm->TemAcesso(1001005);
    const struct {
        QWidget *pagina;
        const char *titulo;
    } casos[] = {
        {f->tbsModBasico, "Módulo Básico"},
        {f->tbsModConjunto, "Módulo Conjunto - Ambulatorial / Hospitalar"},
        {f->tbsModEquip, "Módulo Conjunto - Ambulatorial/Hospitalar - Equipamentos"},
        {f->tbsModLeitos, "Módulo Leitos"},
        {f->tbsModDialise, "Módulo Ambulatorial - Dados Complementares de Unidades de Diálise"},
        {f->tbsModQuimio, "Módulo Ambulatorial - Dados Complementares de Unidades de Quimioterapia e Radioterapia"},
        {f->tbsModHemo, "Módulo Ambulatorial - Dados Complementares de Unidade de Hemoterapia"},
        {f->tbsResTerapeutica, "Módulo Residência Terapêutica"},
    };
    for (const auto &c : casos) {
        f->pageCtrlModulos->setCurrentWidget(c.pagina);
        QTest::mouseClick(f->suiBtnVisRl, Qt::LeftButton);
        const QList<TfrmDlgPreviewRls *> abertas = Previews();
        // Stops before first() is taken from an empty list, and shows that the preview of the
        // round before is gone.
        ASSERT_EQ(abertas.size(), 1) << c.titulo;
        // The editor makes the form itself, so the test reaches it through the preview, whose
        // parent it is.
        auto *form = dynamic_cast<TfrmRlPadrao *>(abertas.first()->parent());
        ASSERT_TRUE(form) << c.titulo;
        EXPECT_EQ(form->qrlTituloRelat().texto, QString::fromUtf8(c.titulo));
        EXPECT_EQ(Texto(*form).count(QStringLiteral("2077345")), 1) << c.titulo;
        // isHidden reads the button's own flag, which does not depend on whether the windows
        // around it are on screen.
        EXPECT_EQ(abertas.first()->bbtnImprimir->isHidden(), !direito) << c.titulo;
        // The list holds plain pointers: after Libera the window may be deleted, so nothing in the
        // list is used past this point.
        abertas.first()->close();
        Libera();
    }
    // The basic sheet carries the establishment's name as its line.
    f->pageCtrlModulos->setCurrentWidget(f->tbsModBasico);
    QTest::mouseClick(f->suiBtnVisRl, Qt::LeftButton);
    ASSERT_EQ(Previews().size(), 1);
    EXPECT_EQ(static_cast<TfrmRlPadrao *>(Previews().first()->parent())->qrlInfoAdicional().texto,
              f->FEstabelecimento.nome_fanta);
    // Looked at as the user sees it: ZARVO_TELAS names the folder of the
    // picture.
    if (const QString pasta = qEnvironmentVariable("ZARVO_TELAS"); !pasta.isEmpty()) {
        TfrmDlgPreviewRls *p = Previews().first();
        p->resize(900, 1000);
        // Gives the resized window time to lay itself out and paint before it is grabbed.
        QTest::qWait(300);
        EXPECT_TRUE(p->grab().save(pasta + QStringLiteral("/ficha-modulo-basico.png")));
    }
    Previews().first()->close();
    Libera();
    // A page without a sheet prints nothing.
    f->pageCtrlModulos->setCurrentWidget(f->tbsSamu192);
    // Neither a preview nor a message is expected, so the click passes silently.
    QTest::mouseClick(f->suiBtnVisRl, Qt::LeftButton);
    EXPECT_TRUE(Previews().isEmpty());
    EXPECT_TRUE(simples.isEmpty());
}

TEST_F(FichasTest, WithoutThePrintRightTheLaunchersPreviewWithoutTheThreeButtons)
{
    Base();
    ImprimeRlModBasico(chave, QString(), QString(), QStringLiteral("x"), true, false);
    // Asks for the maintainer by the establishment's key in second place, with the first argument
    // empty, where the golden test gives the CNPJ itself.
    ImprimeRlMantenedoras(QString(), chave, QString(), QString(), true, false);
    ImprimeRlHemo(chave, QString(), QString(), true, false);
    const QList<TfrmDlgPreviewRls *> abertas = Previews();
    // The launchers return with their previews open, so the three are found together.
    ASSERT_EQ(abertas.size(), 3);
    for (TfrmDlgPreviewRls *p : abertas) {
        EXPECT_TRUE(p->bbtnImprimir->isHidden());
        EXPECT_TRUE(p->bbtnCfgImp->isHidden());
        EXPECT_TRUE(p->bbtnSalvaImp->isHidden());
    }
    // The last argument is the print right, given this time. The three earlier previews are still
    // open, so the loop below picks the new one by the type of its parent.
    ImprimeRlDialise(chave, QString(), QString(), true, true);
    int comDireito = 0;
    for (TfrmDlgPreviewRls *p : Previews())
        if (dynamic_cast<TfrmRlDialise *>(p->parent())) {
            ++comDireito;
            EXPECT_FALSE(p->bbtnImprimir->isHidden());
        }
    // Proves that the loop found its preview; without this count, a sheet that never opened would
    // pass.
    EXPECT_EQ(comDireito, 1);
}

TEST_F(FichasTest, BatchPrintSendsTheSheetsEachEstablishmentHasInOrder)
{
    Base();
    // A second establishment with every module, to show that the sheets'
    // own queries do not cut the batch short.
    executa(QStringLiteral("insert into lprax004 (unidade_id, volk, nome_fanta, codmungest, cd_motivo_desab) values "
                           "('3550300000027', '0000027', 'AAA PRIMEIRO', '355030', '')"));
    // What the callback saw of a sheet, copied out as values, so that the test keeps no reference
    // to a form the batch made.
    struct Enviada {
        QString titulo, info;
        int paginas;
        bool dados;
    };
    QList<Enviada> enviadas;
    // Takes the place of the printing: it prepares the pages and notes the result, without printer
    // or preview. dados is true only if the preparation succeeded and found data.
    auto grava = [&](TfrmRlPadrao &ficha) {
        ficha.FalhaDados = false;
        const bool ok = ficha.QuickRep1.Prepara(ficha.Paginas);
        enviadas << Enviada{ficha.qrlTituloRelat().texto, ficha.qrlInfoAdicional().texto, ficha.Paginas.Quantidade(),
                            ok && ficha.TemDados};
    };
    // Without a maintainer the nearly empty establishment has two sheets.
    executa(QStringLiteral("update lprax004 set cnpj_mant = null where unidade_id = '3550300000019'"));
    ImprimeTodosModulos(kVazio, QString(), QString(), grava, 0);
    // Modules without data are not handed to the callback at all, and the null cnpj_mant set above
    // removes the maintainer's sheet, which leaves two.
    ASSERT_EQ(enviadas.size(), 2);
    EXPECT_EQ(enviadas[0].titulo, QStringLiteral("Módulo Básico"));
    EXPECT_EQ(enviadas[1].titulo, QStringLiteral("Módulo Conjunto - Ambulatorial / Hospitalar"));
    EXPECT_EQ(enviadas[0].info, QStringLiteral("Estab : 0000019 - POSTO VAZIO"));
    for (const Enviada &e : enviadas)
        EXPECT_TRUE(e.dados && e.paginas == 1) << e.titulo.toStdString();

    // The whole municipality: the fixture establishment with all eight.
    enviadas.clear();
    // With no establishment and a municipality, the batch runs over all three. AAA PRIMEIRO
    // (0000027) comes before POSTO VAZIO (0000019), so the order is not that of the keys.
    ImprimeTodosModulos(QString(), QStringLiteral("355030"), QString(), grava, 0);
    QStringList titulos;
    for (const Enviada &e : enviadas) {
        // Keeps the text before the first " - ", so "Estab : 0000019 - POSTO VAZIO" becomes "Estab
        // : 0000019" and the list does not depend on names.
        titulos << e.info.section(QStringLiteral(" - "), 0, 0) + QStringLiteral(" | ") + e.titulo;
        EXPECT_TRUE(e.dados && e.paginas == 1) << e.titulo.toStdString();
    }
    // The key is six digits of municipality and seven of volk: in 3550300000019, mid(6, 7) is
    // 0000019.
    const QString volk = QStringLiteral("Estab : ") + chave.mid(6, 7) + QStringLiteral(" | ");
    // Two, eight and two sheets, twelve in all. The batch has an order of its own: the beds follow
    // the three ambulatory modules, and the maintainer's sheet closes its establishment.
    EXPECT_EQ(titulos, (QStringList{
                           QStringLiteral("Estab : 0000027 | Módulo Básico"),
                           QStringLiteral("Estab : 0000027 | Módulo Conjunto - Ambulatorial / Hospitalar"),
                           volk + QStringLiteral("Módulo Básico"),
                           volk + QStringLiteral("Módulo Conjunto - Ambulatorial / Hospitalar"),
                           volk + QStringLiteral("Módulo Conjunto - Ambulatorial/Hospitalar - Equipamentos"),
                           volk + QStringLiteral("Módulo Ambulatorial - Dados Complementares de Unidades de Diálise"),
                           volk + QStringLiteral("Módulo Ambulatorial - Dados Complementares de Unidades de Quimioterapia e Radioterapia"),
                           volk + QStringLiteral("Módulo Ambulatorial - Dados Complementares de Unidade de Hemoterapia"),
                           volk + QStringLiteral("Módulo Leitos"),
                           QStringLiteral("Mantenedora : 33444555000181 | Módulo Mantenedora"),
                           QStringLiteral("Estab : 0000019 | Módulo Básico"),
                           QStringLiteral("Estab : 0000019 | Módulo Conjunto - Ambulatorial / Hospitalar"),
                       }))
        << titulos.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(simples.isEmpty()) << simples.join(QLatin1Char('|')).toStdString();
}

TEST_F(FichasTest, ADatabaseFailureIsToldAsAFailureNotAsAnEmptySheet)
{
    Base();
    // The read cannot begin: the connection is gone.
    dm->ibDbMain.close();
    for (const Ficha &ficha : kFichas) {
        // The CNPJ is written out because it can no longer be read from the database; it is the
        // one the batch test expects for the filled establishment.
        std::unique_ptr<TfrmRlPadrao> form = ficha.cria(chave, QStringLiteral("33444555000181"));
        form->ImprimeRelatorio(true, true);
        EXPECT_FALSE(form->TemDados) << ficha.nome;
        // The two flags together tell the cases apart: a record not found leaves both false, a
        // failed read sets FalhaDados.
        EXPECT_TRUE(form->FalhaDados) << ficha.nome;
    }
    // One message from each of the nine sheets; a sheet that told its failure twice, or not at
    // all, would change the number.
    EXPECT_EQ(simples.size(), int(std::size(kFichas)));
    for (const QString &m : simples)
        EXPECT_EQ(m, TfrmRlPadrao::MensagemFalha());
    EXPECT_TRUE(Previews().isEmpty());
}
