// The consistency and warnings windows over a fixture base, as real
// widgets with the skin users see (applied by main): which objects each scope runs, the
// first-run gates, the counts memo, "Cancelar" during a run, the report
// filter and the station's lock row around the windows.
#include "RozoroveFixture.h"

#include "uControleAdvert.h"
#include "uControleConsist.h"
#include "uControleRozorove.h"
#include "uDlgPreviewRls.h"
#include "uDlgSelVar.h"
#include "uJanelasRozorove.h"
#include "uMensagens.h"
#include "uRelRozorovencia.h"
#include "uRozoroveExecuta.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include <functional>

namespace {

// The municipality the fixture establishments are selected under when a test picks kMun; SetUp
// moves the third one to kOutroMun, so each code selects a different subset.
const QString kMun = QStringLiteral("355030");
const QString kOutroMun = QStringLiteral("350950");
// The window stayed open after the action: the test closed it.
constexpr int kFicouAberta = 99;

// Pads n to eight digits after 35503, so id(1) is 3550300000001 and id(3) is 3550300000003. For
// these small numbers the key begins with the digits of kMun, including the establishment that
// SetUp hands to kOutroMun.
QString id(int n)
{
    return QStringLiteral("35503%1").arg(n, 8, 10, QLatin1Char('0'));
}

// Shows `janela` modally, runs `acao` once its loop runs, and answers its
// modal result (kFicouAberta when the action left it open).
int Executa(QDialog &janela, const std::function<void()> &acao)
{
    // Queued before exec() because exec() blocks until the window closes; the zero timer then
    // fires inside that modal loop. Using the window as context drops the call if the window is
    // destroyed first.
    QTimer::singleShot(0, &janela, [&janela, acao] {
        acao();
        // An action that closed the window has already set its result, and calling done() again
        // would overwrite it. A window still visible has to be closed here, or exec() would not
        // return.
        if (janela.isVisible())
            janela.done(kFicouAberta);
    });
    return janela.exec();
}

// Presses "Cancelar" as soon as the run lets the message loop run.
void CancelaNoPrimeiroObjeto(TfrmJanelaLoteRozorove &janela)
{
    // Must be called before BtnIniciar is clicked, since that click returns after the run has
    // ended. The queued click is delivered when the run processes events, and click() has an
    // effect only while BtnCancelar is enabled.
    QTimer::singleShot(0, janela.BtnCancelar, [&janela] { janela.BtnCancelar->click(); });
}

// Runs `acao` on the library's window once it is shown.
template <class Janela>
void QuandoMostrada(Janela *&janela, std::function<void(Janela &)> acao)
{
    // Takes the pointer by reference because the window does not exist yet when the test arms
    // this; a copy would stay null. The check repeats every 10 ms until the window is visible, so
    // the referenced pointer must outlive the polling, as the library's global window pointers do.
    QTimer::singleShot(10, [&janela, acao] {
        if (janela && janela->isVisible())
            acao(*janela);
        else
            QuandoMostrada(janela, acao);
    });
}

// The previews open now, closed and freed once looked at.
QList<TfrmDlgPreviewRls *> Previews()
{
    // The list is a snapshot of visible previews. One that is closed but not yet deleted is left
    // out by the visibility test, so the tests count what the user would still see.
    QList<TfrmDlgPreviewRls *> r;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = dynamic_cast<TfrmDlgPreviewRls *>(w); p && p->isVisible())
            r << p;
    return r;
}

void FechaPreviews()
{
    // Closing while looping is sound because Previews() returned its own list, which does not
    // change as windows disappear.
    for (TfrmDlgPreviewRls *p : Previews())
        p->close();
    // processEvents() alone does not reliably carry out deleteLater() requests, so deferred
    // deletions are sent explicitly. Further rounds pick up deletions and events posted while the
    // earlier ones were handled.
    for (int k = 0; k < 3; ++k) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

} // namespace

// Each test starts from three establishments, each linked to one professional, with status 1, so
// the statuses afterwards show which objects a run visited. The helpers turn table contents and
// shown messages into single strings that can be compared whole.
class JanelasLoteTest : public RozoroveTest {
protected:
    void SetUp() override
    {
        RozoroveTest::SetUp();
        ocupacao(QStringLiteral("225125"));
        // The matching clause updates a row that is already there instead of inserting a second
        // one, so these reference rows can be set whatever the base fixture loaded.
        executa(QStringList{
            QStringLiteral("update or insert into nprax005 (cod_mun, nome_mun, uf) values ('350950', 'CAMPINAS', "
                           "'SP') matching (cod_mun)"),
            QStringLiteral("update or insert into nprax003 (cod_conven, descricao) values ('01', 'WUX') matching "
                           "(cod_conven)"),
            QStringLiteral("update or insert into nprax004 (codatprest, descricao) values ('01', 'INTERNACAO') "
                           "matching (codatprest)")});
        referenciasConsistentes();
        // Three consistent establishments, the third of another managing
        // municipality, each with a consistent professional; all changed.
        for (int n = 1; n <= 3; ++n) {
            // The number n ties the rows together: establishment id(n) is linked to professional
            // Pn. A scope that picks establishments 1 and 2 is therefore expected to reach P1 and
            // P2 and leave P3 alone.
            estabelecimentoConsistente(id(n), QStringLiteral("1"));
            profissionalConsistente(QStringLiteral("P%1").arg(n), QStringLiteral("1"));
            vinculo(id(n), QStringLiteral("P%1").arg(n), QStringLiteral("225125"), QStringLiteral("1"));
        }
        // Only the managing municipality changes; the key keeps its 355030 digits. A scope that
        // selected by key prefix instead of codmungest would wrongly include this establishment
        // and fail the scope test.
        executa(QStringLiteral("update lprax004 set codmungest = '%1' where unidade_id = '%2'").arg(kOutroMun, id(3)));
        // Connecting comes last, after the fixture rows are written. The executa calls above do
        // not depend on it, and later tests also query the base after desconecta().
        conecta();
    }
    void TearDown() override
    {
        DefineJanelaRozorovencia(nullptr);
        DefineJanelaAdvertencia(nullptr, nullptr);
        RozoroveTest::TearDown();
    }
    QString estados(const char *tabela, const char *chave)
    {
        // Yields key=status pairs sorted by key and joined by spaces, for example "P1=2 P2=2
        // P3=1". One comparison thus covers the objects that should change and those that should
        // not.
        return coluna(QStringLiteral("select %2 || '=' || statusmov from %1 order by 1")
                          .arg(QLatin1String(tabela), QLatin1String(chave)))
            .join(u' ');
    }
    QString estabelecimentos() { return estados("lprax004", "unidade_id"); }
    QString profissionais() { return estados("lprax018", "prof_id"); }
    QString todos(const char *st) const
    {
        QStringList l;
        for (int n = 1; n <= 3; ++n)
            l << id(n) + u'=' + QLatin1String(st);
        return l.join(u' ');
    }
    QStringList titulos() const
    {
        QStringList t;
        // Title and text are joined by a bar, so a message without a title starts with the bar, as
        // in "|Passagem de Dados Incompleta".
        for (const Exibida &e : exibidas)
            t << e.titulo + u'|' + e.texto;
        return t;
    }
    // The markers of a complete run before.
    void marcadores(bool consistencia, bool advertencia)
    {
        // A failed ASSERT in a helper returns from the helper only. The test is marked as failed
        // but its body goes on, without the consistency marker if this first write is the one that
        // failed.
        if (advertencia) {
            ASSERT_TRUE(GravaVersaoAdvertencia());
        }
        if (consistencia) {
            ASSERT_TRUE(GravaVersaoLogConsist());
        }
    }
    // Uses click() rather than setChecked() so the handlers connected to a user's click run too.
    // The item is the button's id in the group, where 0 is the default choice.
    void escolhe(QButtonGroup *grupo, int item) { grupo->button(item)->click(); }
};

TEST_F(JanelasLoteTest, ConsistencyWindowControlsAndTexts)
{
    TfrmRozorovencia janela;
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Consistência"));
    EXPECT_EQ(janela.suiPageControl1->tabText(0), QStringLiteral("Executar Consistência"));
    EXPECT_EQ(janela.suiPageControl1->tabText(1), QStringLiteral("Relatório da Última Consistência Realizada "));
    EXPECT_FALSE(janela.suiPageControl1->isTabEnabled(1));
    EXPECT_EQ(janela.PageControlRelatorio->tabText(0), QStringLiteral("Por Ocorrências"));
    EXPECT_EQ(janela.CkGrMensagens->objectName(), QStringLiteral("CkGrOcorrencia"));
    EXPECT_FALSE(janela.CkGrMunicipio->isEnabled());
    EXPECT_EQ(janela.suiRadioGroup2->button(2)->text(), QStringLiteral("Não Wux"));
    EXPECT_EQ(janela.suiRadioGroup1->button(1)->text(), QStringLiteral("Só Estabelecimentos"));
    EXPECT_EQ(janela.suiRadioGroup2->checkedId(), 0);
    EXPECT_EQ(janela.suiRadioGroup1->checkedId(), 0);
    EXPECT_TRUE(janela.CKTodos->isChecked());
    EXPECT_FALSE(janela.suiButton1->isEnabled());
    EXPECT_FALSE(janela.edtInfoAdicional->isEnabled());

    // The where-choice: label, tag and button.
    janela.CkEstabelecimento->click();
    EXPECT_TRUE(janela.suiButton1->isEnabled());
    EXPECT_EQ(janela.Label1->text(), QStringLiteral("Estabelecimento"));
    // The tag goes with the kind of key being looked up: 2 for an establishment here, 1 for a
    // municipality below.
    EXPECT_EQ(janela.Label1->property("Tag").toInt(), 2);
    // Setting the text from code is enough to turn the button into "Limpar"; the caption follows
    // the field's content, not the keyboard.
    janela.edtInfoAdicional->setText(QStringLiteral("UNIDADE"));
    EXPECT_EQ(janela.suiButton1->text(), QStringLiteral("Limpar"));
    // The same button has two roles. With text in the field this click clears it and restores
    // "Pesquisar"; the later click, with the field empty, is the one that asks for the lookup.
    janela.suiButton1->click();
    EXPECT_TRUE(janela.edtInfoAdicional->text().isEmpty());
    EXPECT_EQ(janela.suiButton1->text(), QStringLiteral("Pesquisar"));
    janela.CkMunicipio->click();
    EXPECT_EQ(janela.Label1->text(), QStringLiteral("Município"));
    EXPECT_EQ(janela.Label1->property("Tag").toInt(), 1);

    // Before the first complete run the lookup stays closed.
    janela.suiButton1->click();
    // No markers were written in this test, so the click ends in one message and no dialog. The
    // ASSERT protects the indexed reads that follow from an empty list.
    ASSERT_EQ(exibidas.size(), 1);
    EXPECT_EQ(exibidas[0].titulo, QStringLiteral("SELECIONE OPÇÃO TODOS E COMPLETA"));
    EXPECT_EQ(exibidas[0].texto, QStringLiteral("Na Primeira Consistência Não é permitido selecionar  município "));

    QString titulo;
    // Starts as true so that the expectation of false fails if the action never gets to read the
    // button.
    bool okVisivel = true;
    EXPECT_EQ(Executa(janela, [&] {
                  // The title is read while the window is shown, because the version is added on
                  // showing: the same title was plain "Consistência" right after construction.
                  titulo = janela.windowTitle();
                  okVisivel = janela.suiBtnGravar->isVisible();
                  janela.suiBtnCancelar->click();
              }),
              mrSair);
    EXPECT_EQ(titulo, QStringLiteral("Consistência Versão 3.1.70"));
    EXPECT_FALSE(okVisivel);
    EXPECT_FALSE(janela.Impressao.Imprime);
}

TEST_F(JanelasLoteTest, FirstRunGates)
{
    // Before the first complete run only "Todos" with "Completa" starts.
    marcadores(false, true);
    // Each pair holds the button ids for suiRadioGroup2 and suiRadioGroup1. Every case departs
    // from the permitted 0, 0 in exactly one of them, so each restriction is shown to be refused
    // by itself.
    struct Caso {
        int registros, oQue;
    } casos[] = {{1, 0}, {2, 0}, {0, 1}, {0, 2}};
    for (const Caso &c : casos) {
        // The list of shown messages builds up across windows; without clearing it, the size check
        // would hold for the first case only.
        exibidas.clear();
        TfrmRozorovencia janela;
        escolhe(janela.suiRadioGroup2, c.registros);
        escolhe(janela.suiRadioGroup1, c.oQue);
        EXPECT_EQ(Executa(janela, [&] { janela.BtnIniciar->click(); }), kFicouAberta);
        ASSERT_EQ(exibidas.size(), 1) << c.registros << c.oQue;
        EXPECT_EQ(exibidas[0].titulo, QStringLiteral("SELECIONE OPÇÃO TODOS E COMPLETA"));
        EXPECT_TRUE(exibidas[0].texto.startsWith(QStringLiteral("Na Primeira consistência realizada")));
        // The refused start leaves the button disabled, unlike an individual or a cancelled run,
        // after which other tests find it enabled again.
        EXPECT_FALSE(janela.BtnIniciar->isEnabled());
        EXPECT_FALSE(janela.Impressao.Imprime);
    }
    // Checked once after the four cases: a single establishment processed in any of them would
    // show here as a status other than 1.
    EXPECT_EQ(estabelecimentos(), todos("1"));

    // Without the warnings marker nothing runs either.
    executa(QStringLiteral("delete from logconsist"));
    exibidas.clear();
    TfrmRozorovencia janela;
    EXPECT_EQ(Executa(janela, [&] { janela.BtnIniciar->click(); }), kFicouAberta);
    ASSERT_EQ(exibidas.size(), 1);
    EXPECT_EQ(exibidas[0].titulo, QStringLiteral("RODE A ADVERTÊNCIA"));
    EXPECT_EQ(estabelecimentos(), todos("1"));
    EXPECT_FALSE(ExisteVersaoLogConsist());
}

TEST_F(JanelasLoteTest, FirstCompleteRunChecksEverythingWritesTheMarkerAndCloses)
{
    marcadores(false, true);
    // Exported records too are checked by the first run.
    executa(QStringLiteral("update lprax004 set statusmov = '3' where unidade_id = '%1'").arg(id(2)));
    TfrmRozorovencia janela;
    // The run takes place inside the click. When it completes, the window closes itself with
    // mrSair, so Executa finds it hidden and does not replace the result.
    EXPECT_EQ(Executa(janela, [&] { janela.BtnIniciar->click(); }), mrSair);
    EXPECT_TRUE(exibidas.isEmpty()) << titulos().join(u'\n').toStdString();
    // An exported establishment keeps its status; its link was checked.
    EXPECT_EQ(estabelecimentos(), id(1) + QStringLiteral("=2 ") + id(2) + QStringLiteral("=3 ") + id(3)
                                      + QStringLiteral("=2"));
    // P2 goes to 2 although its establishment stays at 3, which shows that the exported
    // establishment was visited and not skipped.
    EXPECT_EQ(profissionais(), QStringLiteral("P1=2 P2=2 P3=2"));
    EXPECT_TRUE(ExisteVersaoLogConsist());
    EXPECT_EQ(valor(QStringLiteral("select fl_exigir_consistencia from cprax000")), QStringLiteral("N"));
    // The counts of both batches and the duration.
    const QString memo = janela.Memo1->toPlainText();
    EXPECT_TRUE(memo.contains(QStringLiteral("Profissionais"))) << memo.toStdString();
    EXPECT_TRUE(memo.contains(QStringLiteral("Início:"))) << memo.toStdString();
    // The bar is back at zero after the run, not left at its maximum.
    EXPECT_EQ(janela.PrgRozorovencia->value(), 0);
    // The print choice: the report of all establishments.
    EXPECT_TRUE(janela.Impressao.Imprime);
    // A complete run asks for type 4, with fixed texts and no filter. The report tab's "OK" asks
    // for type 2 and puts SQL conditions in Campo2, so the meaning of Campo2 depends on the type.
    EXPECT_EQ(janela.Impressao.TipoImpressao, 4);
    EXPECT_EQ(janela.Impressao.Campo2, QStringLiteral("TODOS"));
    EXPECT_EQ(janela.Impressao.Campo5, QStringLiteral("TODOS ESTABELECIMENTOS"));
    EXPECT_TRUE(janela.Impressao.Campo3.isEmpty());
    EXPECT_TRUE(janela.Impressao.Campo1.startsWith(QStringLiteral("Início:")));
}

TEST_F(JanelasLoteTest, ScopesOfTheConsistencyWindow)
{
    // Both markers are needed: without them the first-run gates would refuse the restricted scopes
    // tested here.
    marcadores(true, true);
    {
        // One managing municipality: only its establishments and the
        // professionals linked to them.
        TfrmRozorovencia janela;
        janela.CkMunicipio->click();
        // Sets the key directly in place of the lookup dialog, which has its own test. The click
        // on CkMunicipio must come first, to choose what the key refers to.
        janela.ChaveSelecionada = kMun;
        EXPECT_EQ(Executa(janela, [&] { janela.BtnIniciar->click(); }), mrSair);
        EXPECT_EQ(estabelecimentos(), id(1) + QStringLiteral("=2 ") + id(2) + QStringLiteral("=2 ") + id(3)
                                          + QStringLiteral("=1"));
        EXPECT_EQ(profissionais(), QStringLiteral("P1=2 P2=2 P3=1"));
    }
    {
        // "Só Estabelecimentos" leaves the professionals as they are.
        TfrmRozorovencia janela;
        // This block builds on the statuses the first one left. Establishment 3 and P3 are still
        // at 1, so the establishment moving to 2 while P3 stays at 1 is what proves the narrower
        // choice.
        escolhe(janela.suiRadioGroup1, 1);
        EXPECT_EQ(Executa(janela, [&] { janela.BtnIniciar->click(); }), mrSair);
        EXPECT_EQ(estabelecimentos(), todos("2"));
        EXPECT_EQ(profissionais(), QStringLiteral("P1=2 P2=2 P3=1"));
    }
}

TEST_F(JanelasLoteTest, OneEstablishmentRunsTheIndividualConsistencyAndTheWindowStaysOpen)
{
    marcadores(true, true);
    // The lock row is written by hand because the window is created directly here and not through
    // the library's exported call. Its absence after the run then shows that the run removed it.
    ASSERT_TRUE(GravaMaquinaLogConsist());
    TfrmRozorovencia janela;
    janela.CkEstabelecimento->click();
    janela.ChaveSelecionada = id(2);
    // Unlike the batch scopes, an individual run leaves the window open, so kFicouAberta is the
    // expected result and the test can reuse the same window below.
    EXPECT_EQ(Executa(janela, [&] { janela.BtnIniciar->click(); }), kFicouAberta);
    EXPECT_EQ(estabelecimentos(), id(1) + QStringLiteral("=1 ") + id(2) + QStringLiteral("=2 ") + id(3)
                                      + QStringLiteral("=1"));
    EXPECT_EQ(profissionais(), QStringLiteral("P1=1 P2=2 P3=1"));
    // The run ends by removing the station's lock row.
    EXPECT_FALSE(ExisteMaquinaLogConsist());
    EXPECT_TRUE(janela.BtnIniciar->isEnabled());
    EXPECT_FALSE(janela.Impressao.Imprime);

    // Without a key, and for a disabled establishment, nothing runs.
    exibidas.clear();
    // The establishment scope is still selected from the first run, so an empty key here means
    // that an establishment was asked for but not chosen.
    janela.ChaveSelecionada.clear();
    executa(QStringLiteral("update lprax004 set cd_motivo_desab = '01' where unidade_id = '%1'").arg(id(1)));
    // Both refusals are produced in one showing. The clicks return without closing the window, and
    // the order of the messages checked below is the order of these two clicks.
    EXPECT_EQ(Executa(janela, [&] {
                  janela.BtnIniciar->click();
                  janela.ChaveSelecionada = id(1);
                  janela.BtnIniciar->click();
              }),
              kFicouAberta);
    EXPECT_EQ(titulos(), (QStringList{QStringLiteral("|Passagem de Dados Incompleta"),
                                      QStringLiteral("CONSISTÊNCIA|Não é permitido executar consistência individual  "
                                                     "de estabelecimento desabilitado ")}));
    EXPECT_TRUE(estabelecimentos().startsWith(id(1) + QStringLiteral("=1")));
}

TEST_F(JanelasLoteTest, CancelStopsTheRunAfterTheCurrentObject)
{
    marcadores(false, true);
    TfrmRozorovencia janela;
    EXPECT_EQ(Executa(janela,
                      [&] {
                          // The cancel is queued first; after the click on BtnIniciar returns it
                          // would be too late, because the run would already be over.
                          CancelaNoPrimeiroObjeto(janela);
                          janela.BtnIniciar->click();
                      }),
              mrSair);
    // One object finished and two untouched: the run ends between objects, so the establishment
    // being checked when the cancel arrives still gets its new status.
    EXPECT_EQ(conta(QStringLiteral("lprax004 where statusmov = '2'")), 1);
    EXPECT_EQ(conta(QStringLiteral("lprax004 where statusmov = '1'")), 2);
    // The first run was not complete: no marker, no report, and the next
    // run is forced to everything again.
    EXPECT_FALSE(ExisteVersaoLogConsist());
    EXPECT_FALSE(janela.Impressao.Imprime);
    // The window closed with mrSair, as after a complete run, so the missing marker and the unset
    // print flag are what tell the two outcomes apart.
    EXPECT_TRUE(janela.BtnIniciar->isEnabled());
}

TEST_F(JanelasLoteTest, LookupChoosesTheMunicipality)
{
    // With the consistency marker missing, the lookup button would show the first-run message
    // instead of opening the dialog.
    marcadores(true, true);
    TfrmRozorovencia janela;
    janela.CkMunicipio->click();
    bool aberta = false;
    // Armed before the click because the lookup is modal and blocks it. The timer runs in the
    // dialog's own loop, where activeModalWidget() is the dialog just opened.
    QTimer::singleShot(0, &janela, [&] {
        auto *dialogo = dynamic_cast<TfrmDlgSelVar *>(QApplication::activeModalWidget());
        aberta = dialogo != nullptr;
        if (!dialogo)
            return;
        // Searches every cell for the code instead of assuming a column or row order. The
        // double-click handler then accepts the row made current just before.
        QAbstractItemModel *m = dialogo->DBGrid1->model();
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c)
                if (m->index(r, c).data().toString() == kOutroMun) {
                    dialogo->DBGrid1->setCurrentIndex(m->index(r, c));
                    dialogo->DBGrid1DblClick();
                    return;
                }
        // Reached when no cell holds the code. Without it the modal dialog would stay open and the
        // test would hang instead of failing on the key.
        dialogo->done(mrCancel);
    });
    janela.suiButton1->click();
    ASSERT_TRUE(aberta);
    // The window keeps two values from the chosen row: the code as the key for the run, and the
    // name, inserted in SetUp, as the text shown.
    EXPECT_EQ(janela.ChaveSelecionada, kOutroMun);
    EXPECT_EQ(janela.edtInfoAdicional->text(), QStringLiteral("CAMPINAS"));
    EXPECT_EQ(janela.suiButton1->text(), QStringLiteral("Limpar"));
}

TEST_F(JanelasLoteTest, ReportListsAndFilter)
{
    const auto critica = [&](const QString &unidade, const char *codigo) {
        executa(QStringLiteral("insert into trprax02 (unidade_id, nome_mod, campo, status, ocorrencia, identifica, "
                               "unidade_no) values ('%1', 'MOD_BAS', 'X', '1', '%2', 'X', '')")
                    .arg(unidade, QLatin1String(codigo)));
    };
    ASSERT_TRUE(VerificaTabelaMensagens());
    // Code 0001 is recorded for two establishments and establishment 3 has two codes. The lists
    // must still show each message and each municipality once, which the exact comparisons below
    // check.
    critica(id(1), "0001");
    critica(id(3), "0002");
    critica(id(3), "0001");
    // A name with a quote travels as a value, never as statement text.
    executa(QStringLiteral("update nprax005 set nome_mun = 'SANTA BARBARA D''OESTE' where cod_mun = '%1'").arg(kOutroMun));
    const QString m1 = valor(QStringLiteral("select mensagem from mensagem where cod_mens = '0001'"));
    const QString m2 = valor(QStringLiteral("select mensagem from mensagem where cod_mens = '0002'"));

    TfrmRozorovencia janela;
    // Calls the page-change handler directly, since the window is not shown; this fills the two
    // filter lists from the stored occurrences.
    janela.suiPageControl1Change();
    const auto itens = [](QListWidget *l) {
        QStringList t;
        for (int i = 0; i < l->count(); ++i)
            t << l->item(i)->text() + (l->item(i)->checkState() == Qt::Checked ? QStringLiteral("+") : QString());
        return t;
    };
    QStringList esperadas{QStringLiteral("TODOS+"), m1, m2};
    // The lists are sorted by text, not by code. The message texts come from the table, so the
    // expected order is worked out here instead of being fixed.
    if (m2 < m1)
        esperadas = QStringList{QStringLiteral("TODOS+"), m2, m1};
    EXPECT_EQ(itens(janela.CkGrMensagens), esperadas);
    EXPECT_EQ(itens(janela.CkGrMunicipio),
              (QStringList{QStringLiteral("TODOS+"), QStringLiteral("SANTA BARBARA D'OESTE"), QStringLiteral("SAO PAULO")}));

    // "TODOS" checked adds no condition; an item checked unchecks "TODOS".
    TParametrosSql p;
    EXPECT_TRUE(janela.MontaFiltro(p).isEmpty());
    janela.CkGrMunicipio->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(janela.CkGrMunicipio->item(0)->checkState(), Qt::Unchecked);
    janela.CkGrMensagens->item(1)->setCheckState(Qt::Checked);
    janela.CkGrMensagens->item(2)->setCheckState(Qt::Checked);
    // Checking "TODOS" again clears the others.
    janela.CkGrMensagens->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(janela.CkGrMensagens->item(1)->checkState(), Qt::Unchecked);
    janela.CkGrMensagens->item(2)->setCheckState(Qt::Checked);

    janela.suiBtnGravarClick();
    // The parameter number runs on across both lists: the message is mens0 and the municipality
    // mun1. Values and names must stay in the same order, so Parametros[0] is the message and
    // Parametros[1] the municipality.
    EXPECT_EQ(janela.Impressao.Campo2,
              QStringLiteral(" and   ((d.mensagem=:mens0)  ) and   ((a.nome_mun=:mun1)  )"));
    ASSERT_EQ(janela.Impressao.Parametros.size(), 2);
    EXPECT_EQ(janela.Impressao.Parametros[0].second.toString(), esperadas[2]);
    EXPECT_EQ(janela.Impressao.Parametros[1].second.toString(), QStringLiteral("SANTA BARBARA D'OESTE"));
    EXPECT_EQ(janela.Impressao.Campo3, QStringLiteral("FILTRO ESPECÍFICO"));
    EXPECT_EQ(janela.Impressao.TipoImpressao, 2);
    EXPECT_TRUE(janela.Impressao.Imprime);
    // The window was never executed, so its result is read directly after the handler sets it.
    EXPECT_EQ(janela.result(), mrOk);
}

TEST_F(JanelasLoteTest, WarningsWindowScopesMarkerAndCancel)
{
    {
        TfrmAdvertencia janela;
        EXPECT_EQ(janela.suiPageControl1->tabText(1), QStringLiteral("Relatório da Última Advertência Realizada"));
        EXPECT_EQ(janela.CkGrMensagens->objectName(), QStringLiteral("CkGrAdvertencia"));
        EXPECT_FALSE(janela.CkGrMensagens->isEnabled());
        // A first run of one establishment that runs to its end writes the
        // marker; "Iniciar" closes the window with 6.
        janela.CkEstabelecimento->click();
        // No marker exists yet and the single establishment is still accepted. The warnings window
        // has no rule that the first run must cover everything, unlike the consistency window.
        janela.ChaveSelecionada = id(3);
        EXPECT_EQ(Executa(janela, [&] { janela.BtnIniciar->click(); }), mrIniciar);
        EXPECT_EQ(janela.ChaveEstabelecimento(), id(3));
        // One professional out of the three in the base, because establishment 3 is linked to P3
        // alone. The spacing is part of the compared text.
        EXPECT_TRUE(janela.Memo1->toPlainText().contains(QStringLiteral("Profissionais  Cadastrados              1")))
            << janela.Memo1->toPlainText().toStdString();
        EXPECT_TRUE(ExisteVersaoAdvertencia());
    }
    // Removes the marker written by the block above; otherwise the check after the cancelled run
    // would find that older one.
    executa(QStringLiteral("delete from logconsist"));
    {
        // "Cancelar" during the run: no marker, result 5.
        TfrmAdvertencia janela;
        EXPECT_EQ(Executa(janela,
                          [&] {
                              CancelaNoPrimeiroObjeto(janela);
                              janela.BtnIniciar->click();
                          }),
                  mrSair);
        EXPECT_FALSE(ExisteVersaoAdvertencia());
        EXPECT_TRUE(janela.ChaveEstabelecimento().isEmpty());
    }
    {
        // The municipality's establishments only.
        TfrmAdvertencia janela;
        janela.CkMunicipio->click();
        // Only establishment 3 is managed by this municipality, so the professional count is again
        // 1.
        janela.ChaveSelecionada = kOutroMun;
        EXPECT_EQ(Executa(janela, [&] { janela.BtnIniciar->click(); }), mrIniciar);
        EXPECT_TRUE(janela.Memo1->toPlainText().contains(QStringLiteral("Profissionais  Cadastrados              1")))
            << janela.Memo1->toPlainText().toStdString();
        // The key of a municipality is not given out as an establishment: ChaveEstabelecimento()
        // answers empty for this scope although ChaveSelecionada is set.
        EXPECT_TRUE(janela.ChaveEstabelecimento().isEmpty());
    }
    {
        // "OK" with "TODOS" checked: an empty filter.
        TfrmAdvertencia janela;
        janela.suiPageControl1Change();
        janela.suiBtnGravarClick();
        EXPECT_TRUE(janela.TextoFiltro.isEmpty());
        EXPECT_EQ(janela.result(), mrOk);
    }
}

TEST_F(JanelasLoteTest, LockRowWhileAWindowIsOpen)
{
    desconecta();
    bool presente = false;
    bool mostrada = false;
    // Runs inside the window's modal loop, while the exported call is still blocking. The results
    // go into locals of this test, and the window has to be closed here for the call to return.
    QTimer::singleShot(0, [&] {
        mostrada = frmAdvertencia && frmAdvertencia->isVisible();
        // The row is counted while the window is open, which is the one moment it should exist;
        // the count after the call must be zero.
        presente = conta(QStringLiteral("logconsist where versao = '%1'").arg(QLatin1String(kChave))) == 1;
        if (frmAdvertencia)
            frmAdvertencia->suiBtnCancelar->click();
    });
    ExecutaAbreFormadvert();
    EXPECT_TRUE(mostrada);
    EXPECT_TRUE(presente);
    EXPECT_EQ(conta(QStringLiteral("logconsist")), 0);

    // A message table that the library refuses: no window, no lock left.
    executa(QStringLiteral("insert into mensagem (cod_mens, mensagem) values ('9999', 'X')"));
    // Still true from the first half; without the reset, the check that no window appeared would
    // fail.
    mostrada = false;
    QTimer::singleShot(0, [&] {
        mostrada = frmRozorovencia && frmRozorovencia->isVisible();
        // Closes the window if it does appear, so a wrong outcome shows up as a failed expectation
        // and not as a test that hangs.
        if (frmRozorovencia && frmRozorovencia->isVisible())
            frmRozorovencia->suiBtnCancelar->click();
    });
    ExecutaAbreFormConsist();
    EXPECT_FALSE(mostrada);
    EXPECT_EQ(conta(QStringLiteral("logconsist")), 0);
    EXPECT_EQ(exibidas.last().texto, QStringLiteral("Dll de Versão Inferior "));
}

TEST_F(JanelasLoteTest, TheWindowsExportsPrintWhatTheUserChose)
{
    desconecta();
    // The warnings window left with "Sair": no report.
    QuandoMostrada<TfrmAdvertencia>(frmAdvertencia, [](TfrmAdvertencia &j) { j.suiBtnCancelar->click(); });
    ExecutaAbreFormadvert();
    EXPECT_TRUE(Previews().isEmpty());
    // A run of the whole base: the warnings report of all establishments.
    QuandoMostrada<TfrmAdvertencia>(frmAdvertencia, [](TfrmAdvertencia &j) { j.BtnIniciar->click(); });
    ExecutaAbreFormadvert();
    // The preview outlives the exported call, so it can be counted and its report's labels read
    // after the call has returned.
    ASSERT_EQ(Previews().size(), 1);
    ASSERT_TRUE(FrmRelRozorovencia);
    EXPECT_EQ(FrmRelRozorovencia->QRLabel13().texto, QStringLiteral("Relatório de Advertência"));
    EXPECT_EQ(FrmRelRozorovencia->QRLabel6().texto, QStringLiteral("TODOS ESTABELECIMENTOS"));
    // Must come before the consistency part, or this preview would be counted together with the
    // next one and the size would be 2.
    FechaPreviews();
    // Counts the lock row alone, because the completed run leaves its warnings marker in the same
    // table.
    EXPECT_EQ(conta(QStringLiteral("logconsist where versao = '%1'").arg(QLatin1String(kChave))), 0);

    // The first complete consistency run closes its window; the report of
    // all establishments follows, with the status summary.
    QuandoMostrada<TfrmRozorovencia>(frmRozorovencia, [](TfrmRozorovencia &j) { j.BtnIniciar->click(); });
    // Depends on the warnings run above: its marker is what lets the first consistency run start.
    // With the order reversed, the window would refuse and the polled click would leave it open.
    ExecutaAbreFormConsist();
    ASSERT_EQ(Previews().size(), 1);
    ASSERT_TRUE(FrmRelRozorovencia);
    EXPECT_EQ(FrmRelRozorovencia->QRLabel13().texto, QStringLiteral("RELATÓRIOS DE OCORRÊNCIAS"));
    EXPECT_EQ(FrmRelRozorovencia->QRLabel6().texto, QStringLiteral("TODOS ESTABELECIMENTOS"));
    // The start time and duration text that the run stored for printing reaches the report header
    // through this label.
    EXPECT_TRUE(FrmRelRozorovencia->QRLabel29().texto.startsWith(QStringLiteral("Início:")));
    EXPECT_EQ(FrmRelRozorovencia->SummaryBand1Tag, 1);
    FechaPreviews();
    EXPECT_EQ(conta(QStringLiteral("logconsist where versao = '%1'").arg(QLatin1String(kChave))), 0);
}
