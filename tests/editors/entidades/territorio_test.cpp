// The segment and area editors: codes completed and refused, the
// municipality fixed for municipal managers, deletions refused while in
// use, an area's new name carried to its teams, commas in descriptions,
// failed writes; and the two lists as golden text.
#include "EntidadesFixture.h"
#include "RelatoriosTeste.h"

#include "uDlgPreviewRls.h"
#include "uFrmCadSegmentos.h"
#include "uRlSaida.h"
#include "uRlTerritorio.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// Used by the segment tests. The area editor's message has no final period, so those tests spell
// it out.
const QString kGravado = QStringLiteral("Gravação efetuada.");

// Opens the segment editor for each test on a base that starts with three segments.
class Segmentos : public EntidadesTest {
protected:
    void SetUp() override
    {
        EntidadesTest::SetUp();
        f = std::make_unique<TfrmCadSegmentos>();
        // The unique_ptr deletes the window, so closing it must not do so as well.
        f->DefineLiberaAoFechar(false);
        f->show();
    }
    void TearDown() override
    {
        // The window goes before the base fixture it was opened on.
        f.reset();
        EntidadesTest::TearDown();
    }
    // Fills an inclusion without saving it. The segment's type is left at its default, which is
    // urban.
    void novo(const QString &codMun, const QString &codigo, const QString &descricao)
    {
        QTest::mouseClick(f->suiBtnInc, Qt::LeftButton);
        // Municipal managers get their own municipality in a locked field, and codMun is then
        // ignored.
        if (f->edtCodMun->isEnabled())
            Digita(f->edtCodMun, codMun);
        Digita(f->edtCdSegmento, codigo);
        // Return makes the field complete its code, so "5" is already "05" when the description is
        // typed.
        QTest::keyClick(f->edtCdSegmento, Qt::Key_Return);
        Digita(f->edtDsSegmento, descricao);
    }
    int segmentos() { return conta(QStringLiteral("select count(*) from lprax040")); }
    std::unique_ptr<TfrmCadSegmentos> f;
};

// Opens the area editor for each test. Areas are reached through their lookup, and the stored
// values are read back from lprax041.
class Areas : public EntidadesTest {
protected:
    void SetUp() override
    {
        EntidadesTest::SetUp();
        f = std::make_unique<TfrmCadAreas>();
        f->DefineLiberaAoFechar(false);
        f->show();
    }
    void TearDown() override
    {
        f.reset();
        EntidadesTest::TearDown();
    }
    void abre(QToolButton *botao, const QString &area)
    {
        // The municipality is given along with the area, because a code by itself is not unique
        // across municipalities.
        aoAbrirModal([area](QWidget *d) { EscolheLinha(d, area, QStringLiteral("355030")); });
        QTest::mouseClick(botao, Qt::LeftButton);
    }
    // The first argument goes into the select as it stands, so callers may pass an expression such
    // as count(*) or several columns joined. Giving arg() both values at once keeps a percent sign
    // in the first from being taken as a place marker.
    QString area(const char *coluna, const char *codArea)
    {
        return valor(QStringLiteral("select %1 from lprax041 where cod_mun = '355030' and cod_area = '%2'")
                         .arg(QLatin1String(coluna), QLatin1String(codArea)))
            .trimmed();
    }
    std::unique_ptr<TfrmCadAreas> f;
};

} // namespace

// Needs neither window nor database, hence a plain TEST.
TEST(Codigos, NumbersGetTheirZerosAndOtherEntriesStayAsTyped)
{
    struct Caso {
        const char *digitado;
        int largura;
        const char *esperado;
    };
    // Zeros are added to entries made of digits alone: "5" at width 2 gives "05" and "7" at width
    // 4 gives "0007". A letter or a sign leaves the entry alone, and an empty one stays empty
    // instead of turning into "00".
    for (const Caso c : {Caso{"5", 2, "05"}, Caso{"7", 4, "0007"}, Caso{"12", 2, "12"}, Caso{"A1", 2, "A1"},
                         Caso{"1A", 4, "1A"}, Caso{"", 2, ""}, Caso{"-1", 2, "-1"}})
        EXPECT_EQ(CompletaCodigo(QLatin1String(c.digitado), c.largura), QLatin1String(c.esperado)) << c.digitado;
    // One blank per comma, so two commas in a row leave two blanks and the length stays the same.
    EXPECT_EQ(TrocaVirgulas(QStringLiteral("A,B,,C")), QStringLiteral("A B  C"));
}

TEST_F(Segmentos, ASegmentIsIncludedAlteredAndDeleted)
{
    EXPECT_EQ(f->windowTitle(), QStringLiteral("ZARVO - Cadastro de Segmentos Territoriais"));
    EXPECT_EQ(f->Tag(), 1001370);
    novo(QStringLiteral("355030"), QStringLiteral("5"), QStringLiteral("leste,zona"));
    EXPECT_EQ(f->edtCdSegmento->text(), QStringLiteral("05"));
    // Rural is stored as type 2 and urban as type 1.
    f->rdbRural->setChecked(true);
    // The comma becomes a blank before the question, and the field shows it.
    respostas = {2};
    // This first question gets the queued answer 2, which declines it: the count stays at three,
    // but the field already shows the text in capitals and without its comma.
    QTest::mouseClick(f->suiBtnGravar, Qt::LeftButton);
    EXPECT_EQ(f->edtDsSegmento->text(), QStringLiteral("LESTE ZONA"));
    EXPECT_EQ(segmentos(), 3);
    mensagens.clear();
    // No answer is queued now, and the write goes ahead.
    QTest::mouseClick(f->suiBtnGravar, Qt::LeftButton);
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("Confirma ?"), kGravado}));
    EXPECT_EQ(valor(QStringLiteral("select ds_segmento || '|' || tp_segmento || '|' || usuario from lprax040 "
                                   "where cod_mun = '355030' and cd_segmento = '05'"))
                  .trimmed(),
              QStringLiteral("LESTE ZONA|2|ADMIN"));

    mensagens.clear();
    aoAbrirModal([](QWidget *d) { EscolheLinha(d, QStringLiteral("05"), QStringLiteral("355030")); });
    QTest::mouseClick(f->suiBtnAlt, Qt::LeftButton);
    EXPECT_EQ(f->OperacaoAtual(), 2);
    EXPECT_TRUE(f->rdbRural->isChecked());
    // Code and municipality identify the segment, so both are locked while it is altered.
    EXPECT_FALSE(f->edtCdSegmento->isEnabled());
    EXPECT_FALSE(f->edtCodMun->isEnabled());
    Digita(f->edtDsSegmento, QStringLiteral("LESTE"));
    f->rdbUrbano->setChecked(true);
    QTest::mouseClick(f->suiBtnGravar, Qt::LeftButton);
    EXPECT_EQ(textos().last(), kGravado);
    EXPECT_EQ(valor(QStringLiteral("select ds_segmento || '|' || tp_segmento from lprax040 where cod_mun = '355030' "
                                   "and cd_segmento = '05'"))
                  .trimmed(),
              QStringLiteral("LESTE|1"));

    mensagens.clear();
    aoAbrirModal([](QWidget *d) { EscolheLinha(d, QStringLiteral("05"), QStringLiteral("355030")); });
    QTest::mouseClick(f->suiBtnExc, Qt::LeftButton);
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("Excluir LESTE ?"), kGravado}));
    EXPECT_EQ(segmentos(), 3);
    // A deletion also clears the form, so the removed segment cannot be saved again from the
    // screen.
    EXPECT_TRUE(f->edtCdSegmento->text().isEmpty());
}

TEST_F(Segmentos, BadInputIsRefusedWithItsMessageAndNothingWritten)
{
    struct Caso {
        const char *codMun, *codigo, *descricao, *mensagem;
    };
    // "A1" and "1A" are not numbers, so they reach the check uncompleted. "01" already exists in
    // 355030, and ",," turns into blanks and so counts as no description.
    const Caso casos[] = {
        {"", "03", "NOVO", "Código IBGE do município é inválido."},
        {"999999", "03", "NOVO", "Código IBGE do município é inválido."},
        {"355030", "", "NOVO", "Código do segmento não informado."},
        {"355030", "A1", "NOVO", "Código do segmento inválido."},
        {"355030", "1A", "NOVO", "Código do segmento inválido."},
        {"355030", "01", "NOVO", "Código do segmento já cadastrado para esse município."},
        {"355030", "03", ",,", "Descrição do segmento não informada."},
    };
    for (const Caso &c : casos) {
        mensagens.clear();
        // The same window serves all cases. After a refusal the inclusion is still open, and
        // novo() starts it again over the old values.
        novo(QLatin1String(c.codMun), QLatin1String(c.codigo), QLatin1String(c.descricao));
        QTest::mouseClick(f->suiBtnGravar, Qt::LeftButton);
        EXPECT_EQ(textos(), QStringList{Atencao(c.mensagem)}) << c.codigo << " " << c.codMun;
        EXPECT_EQ(f->OperacaoAtual(), 1);
        // The numeric codes in the table already have two digits, so completion changes none of
        // them and the field must still show what was typed.
        EXPECT_EQ(f->edtCdSegmento->text(), QLatin1String(c.codigo));
        EXPECT_EQ(segmentos(), 3);
    }
    // The same code in another municipality is a new segment.
    mensagens.clear();
    // "2" becomes "02", a code that 355030 already uses: uniqueness holds within a municipality
    // and not across the table.
    novo(QStringLiteral("350950"), QStringLiteral("2"), QStringLiteral("CAMPINAS SUL"));
    QTest::mouseClick(f->suiBtnGravar, Qt::LeftButton);
    EXPECT_EQ(textos().last(), kGravado);
    EXPECT_EQ(segmentos(), 4);
}

TEST_F(Segmentos, MunicipalManagersKeepTheirOwnMunicipality)
{
    struct Caso {
        const char *tipo;
        bool fixo;
    };
    // Manager types 3, 7 and 0 are tied to one municipality, 1 and 2 choose freely.
    for (const Caso c : {Caso{"3", true}, Caso{"7", true}, Caso{"0", true}, Caso{"1", false}, Caso{"2", false}}) {
        defineGestor(QLatin1String(c.tipo));
        // The window from SetUp was built under the earlier manager, so it is replaced after the
        // change.
        f = std::make_unique<TfrmCadSegmentos>();
        f->DefineLiberaAoFechar(false);
        f->show();
        QTest::mouseClick(f->suiBtnInc, Qt::LeftButton);
        EXPECT_EQ(f->MunicipioFixo(), c.fixo) << c.tipo;
        EXPECT_EQ(f->edtCodMun->isEnabled(), !c.fixo) << c.tipo;
        EXPECT_EQ(f->btnPesqMun->isEnabled(), !c.fixo) << c.tipo;
        // For a tied manager Incluir itself fills in code and name. For the others both must start
        // empty, not with a value left from an earlier case.
        EXPECT_EQ(f->edtCodMun->text(), c.fixo ? QStringLiteral("355030") : QString()) << c.tipo;
        EXPECT_EQ(f->edtNmMunicipio->text(), c.fixo ? QStringLiteral("SAO PAULO") : QString()) << c.tipo;
        EXPECT_TRUE(f->rdbUrbano->isChecked());
    }
}

TEST_F(Segmentos, ASegmentWithAreasIsNotDeleted)
{
    // Segment 02 of 355030 has areas in the test base.
    aoAbrirModal([](QWidget *d) { EscolheLinha(d, QStringLiteral("02"), QStringLiteral("355030")); });
    QTest::mouseClick(f->suiBtnExc, Qt::LeftButton);
    // Here the question comes first and the refusal after it, the reverse of the
    // maintaining-entity editor, which refuses without asking.
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("Excluir SEGMENTO SUL ?"),
                                     Atencao("Esse segmento não pode ser excluído pois já foi associado a uma Área.")}));
    EXPECT_EQ(segmentos(), 3);
}

TEST_F(Segmentos, AFailedWriteSaysSoAndChangesNothing)
{
    // Code 09 is free and the form is valid, so the refused insert is the one reason for the
    // failure.
    recusa(QStringLiteral("lprax040"), QStringLiteral("insert"));
    novo(QStringLiteral("355030"), QStringLiteral("9"), QStringLiteral("NOVO"));
    QTest::mouseClick(f->suiBtnGravar, Qt::LeftButton);
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("Confirma ?"), QStringLiteral("Erro ao gravar dados.")}));
    EXPECT_EQ(segmentos(), 3);
    // The inclusion stays open after the failure, so the typed data is not lost.
    EXPECT_EQ(f->OperacaoAtual(), 1);
}

TEST_F(Areas, AnAreaIsIncludedInTheChosenSegmentAndDeletedWhileNoTeamUsesIt)
{
    EXPECT_EQ(f->windowTitle(), QStringLiteral("ZARVO - Cadastro de Áreas"));
    QTest::mouseClick(f->suiBtnInc, Qt::LeftButton);
    // The segment is picked from a lookup and brings its municipality with it. That is why this
    // test types neither.
    aoAbrirModal([](QWidget *d) { EscolheLinha(d, QStringLiteral("02"), QStringLiteral("355030")); });
    QTest::mouseClick(f->btnPesqSegmento, Qt::LeftButton);
    EXPECT_EQ(f->edtCodMun->text(), QStringLiteral("355030"));
    EXPECT_EQ(f->edtNmMunicipio->text(), QStringLiteral("SAO PAULO"));
    EXPECT_EQ(f->edtDsSegmento->text(), QStringLiteral("SEGMENTO SUL"));
    Digita(f->edtCodArea, QStringLiteral("7"));
    // Area codes are completed to four digits, unlike the two of a segment.
    QTest::keyClick(f->edtCodArea, Qt::Key_Return);
    EXPECT_EQ(f->edtCodArea->text(), QStringLiteral("0007"));
    Digita(f->edtDsArea, QStringLiteral("vila,nova"));
    QTest::mouseClick(f->suiBtnGravar, Qt::LeftButton);
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("Confirma ?"), QStringLiteral("Gravação efetuada")}));
    EXPECT_EQ(f->edtDsArea->text().isEmpty(), true) << "the operation ends after an inclusion";
    EXPECT_EQ(f->OperacaoAtual(), 0);
    // The area keeps the code of its segment, and the description is stored in capitals with the
    // comma as a blank.
    EXPECT_EQ(area("cd_segmento || '|' || ds_area", "0007"), QStringLiteral("02|VILA NOVA"));

    // Area 0005 has only a team of a type outside the list: not in use.
    for (const char *codigo : {"0007", "0005"}) {
        mensagens.clear();
        abre(f->suiBtnExc, QLatin1String(codigo));
        // Just the last message is compared, as the question before it names a different area each
        // time.
        EXPECT_EQ(textos().last(), QStringLiteral("Gravação efetuada")) << codigo;
        EXPECT_EQ(area("count(*)", codigo), QStringLiteral("0")) << codigo;
    }
}

// A team's use of an area blocks two things: deleting it and moving it to another segment. Its
// description may still be changed.
TEST_F(Areas, AnAreaUsedByATeamKeepsItsSegmentAndIsNotDeleted)
{
    abre(f->suiBtnExc, QStringLiteral("0002"));
    // As with segments, the question is asked before the use by a team is checked.
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("Excluir AREA JARDIM DOIS ?"),
                                     Atencao("Essa Área não pode ser excluída pois já foi associada a uma Equipe.")}));
    EXPECT_EQ(area("count(*)", "0002"), QStringLiteral("1"));

    mensagens.clear();
    abre(f->suiBtnAlt, QStringLiteral("0002"));
    // The code is part of the area's key, so altering does not open it.
    EXPECT_FALSE(f->edtCodArea->isEnabled());
    EXPECT_EQ(f->edtDsSegmento->text(), QStringLiteral("SEGMENTO NORTE"));
    // Reset because the lookup opened by abre() was counted too. What follows must show that the
    // segment lookup stays shut.
    vistos = 0;
    QTest::mouseClick(f->btnPesqSegmento, Qt::LeftButton);
    EXPECT_EQ(textos(), QStringList{Atencao("O Município dessa Área não pode ser alterado pois essa área já foi "
                                            "associada a uma Equipe.")});
    EXPECT_EQ(vistos, 0) << "no lookup opens";
    // The area is still in its old segment after the refusal.
    EXPECT_EQ(f->edtCdSegmento->text(), QStringLiteral("01"));
}

TEST_F(Areas, RenamingAnAreaRenamesItsTeamsOnlyWhenTeamsUseIt)
{
    // referencias holds the names expected on the area's teams after the renaming, joined in one
    // string.
    struct Caso {
        const char *area, *nome, *referencias;
    };
    // 0002: one team of a listed type; 0005: a team of another type only.
    for (const Caso c : {Caso{"0002", "JARDIM,DOIS NOVO", "JARDIM DOIS NOVO"}, Caso{"0005", "SEM EQUIPE NOVA", "EQUIPE OUTRA"}}) {
        mensagens.clear();
        abre(f->suiBtnAlt, QLatin1String(c.area));
        // The comma in the first name shows that the teams receive the cleaned text, "JARDIM DOIS
        // NOVO", and not what was typed.
        Digita(f->edtDsArea, QLatin1String(c.nome));
        QTest::mouseClick(f->suiBtnGravar, Qt::LeftButton);
        EXPECT_EQ(textos().last(), QStringLiteral("Gravação efetuada")) << c.area;
        // Both areas take their new name. The difference lies in the teams: area 0005's team is of
        // a type outside the list and keeps "EQUIPE OUTRA".
        EXPECT_EQ(area("ds_area", c.area), QString::fromLatin1(c.nome).replace(u',', u' ')) << c.area;
        EXPECT_EQ(valor(QStringLiteral("select list(nm_referencia) from lprax037 where cod_mun = '355030' and "
                                       "cod_area = '%1'")
                            .arg(QLatin1String(c.area)))
                      .trimmed(),
                  QLatin1String(c.referencias))
            << c.area;
    }
    // The other teams keep their names.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax037 where nm_referencia = 'AREA JARDIM UM'")), 2);
}

TEST_F(Areas, BadInputIsRefusedAndAFailedWriteChangesNothing)
{
    struct Caso {
        const char *codigo, *descricao, *mensagem;
    };
    // "001" is refused for its length because it is set without completion. "0001" exists already,
    // and " , " holds nothing but blanks once its comma is replaced.
    const Caso casos[] = {
        {"", "NOVA", "Código da Área não informado."},
        {"A001", "NOVA", "Código da Área inválido."},
        {"001", "NOVA", "Código da Área deve possuir 4 caracteres."},
        {"0001", "NOVA", "Código da Área já cadastrado para esse município."},
        {"0009", " , ", "Descrição da Área não informada."},
    };
    QTest::mouseClick(f->suiBtnInc, Qt::LeftButton);
    // With the whole form empty, the segment is the first thing asked for, before code and
    // description.
    QTest::mouseClick(f->suiBtnGravar, Qt::LeftButton);
    EXPECT_EQ(textos(), QStringList{Atencao("Segmento não informado.")});
    aoAbrirModal([](QWidget *d) { EscolheLinha(d, QStringLiteral("01"), QStringLiteral("355030")); });
    // The segment is chosen once for the whole table, since a refusal keeps the inclusion and its
    // segment in place.
    QTest::mouseClick(f->btnPesqSegmento, Qt::LeftButton);
    for (const Caso &c : casos) {
        mensagens.clear();
        // The code is set as it stands, not typed: leaving the field (which
        // has the keyboard once Incluir puts it there) would complete it to
        // four digits before the check under test.
        f->edtDsArea->setFocus();
        f->edtCodArea->setText(QLatin1String(c.codigo));
        Digita(f->edtDsArea, QLatin1String(c.descricao));
        QTest::mouseClick(f->suiBtnGravar, Qt::LeftButton);
        EXPECT_EQ(textos(), QStringList{Atencao(c.mensagem)}) << c.codigo;
    }
    // Six is the number of areas in the test base, so none of the refused cases wrote a row.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax041")), 6);

    // Set after the table, so the cases above meet the editor's checks and this last one meets the
    // database.
    recusa(QStringLiteral("lprax041"), QStringLiteral("insert"));
    mensagens.clear();
    // The focus is still in the description from the loop, so the code can again be set directly.
    // 0009 is free and has its four digits.
    f->edtCodArea->setText(QStringLiteral("0009"));
    Digita(f->edtDsArea, QStringLiteral("NOVA"));
    QTest::mouseClick(f->suiBtnGravar, Qt::LeftButton);
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("Confirma ?"), QStringLiteral("Erro ao gravar dados")}));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax041")), 6);
    EXPECT_EQ(f->OperacaoAtual(), 1);
}

// ---- The two lists -------------------------------------------------------------------

namespace {

// Replaces the printing date and time with fixed marks, so "Hora: 14:05:09" becomes "Hora:
// HH:MM:SS" and two runs give the same text. The label is part of the pattern, so dates elsewhere
// in the report are left alone.
QString SemMomento(QString t)
{
    t.replace(QRegularExpression(QStringLiteral("Data: \\d\\d/\\d\\d/\\d{4}")), QStringLiteral("Data: DD/MM/AAAA"));
    t.replace(QRegularExpression(QStringLiteral("Hora: \\d\\d:\\d\\d:\\d\\d")), QStringLiteral("Hora: HH:MM:SS"));
    return t;
}

// A file that cannot be opened reads as empty text, so a missing golden file shows up as a
// difference in the comparison.
QString Le(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Renders the report to text and compares it with its golden file.
void ComparaComGolden(TfrmRlPadrao &form, const char *golden)
{
    form.ImprimeRelatorio(true, true);
    // Without data there would be nothing worth comparing. A failed ASSERT leaves just this
    // function, which must return void for it, and skips the closing of previews below.
    ASSERT_TRUE(form.TemDados);
    // The directory and the rendered text are removed when this function ends.
    QTemporaryDir dir;
    QString erro;
    const QString txt = dir.filePath(QStringLiteral("l.txt"));
    testsupport::ConfereTextosCabem(form.Paginas);
    ASSERT_TRUE(rl::GravaTexto(form.Paginas, txt, erro)) << erro.toStdString();
    // The marks are put in before saving as well as before comparing, so the golden files hold no
    // real date or time.
    const QString texto = SemMomento(Le(txt));
    const QString arquivo = QStringLiteral(ZARVO_FIXTURES_DIR "/reports/") + QLatin1String(golden);
    // With this variable set, the golden file is rewritten from the present output and the
    // comparison below then agrees with itself. Read the changed file before keeping it. g is
    // closed at the end of the block, so the text is on disk when it is read back.
    if (qEnvironmentVariableIsSet("ZARVO_GRAVA_GOLDEN")) {
        QFile g(arquivo);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(texto.toUtf8());
    }
    EXPECT_EQ(texto.toStdString(), Le(arquivo).toStdString());
    // Previews left open by the rendering are closed here, while the caller's form still exists.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = dynamic_cast<TfrmDlgPreviewRls *>(w); p && p->isVisible())
            p->close();
    // processEvents() alone may leave deferred deletions waiting, so they are sent explicitly. The
    // rounds repeat because handling one batch can post further events.
    for (int k = 0; k < 3; ++k) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

} // namespace

// Uses the base fixture directly, as the lists need its data but no editor window.
TEST_F(EntidadesTest, TheSegmentAndAreaListsAsTheirGoldenFiles)
{
    {
        // The inner block destroys this form before the next report is created, so the two do not
        // overlap.
        TfrmRlSegmentos form;
        ComparaComGolden(form, "segmentos.txt");
    }
    {
        TfrmRlAreas form;
        ComparaComGolden(form, "areas.txt");
    }
}
