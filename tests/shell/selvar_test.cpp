// The lookup dialog as a user meets it: the lists shown only, the search
// that keeps the caller's filters, the width, the title click, the result
// record by lookup code, and a long list read in chunks from the cursor.
#include "PadraoFixture.h"

#include "uDlgSelVar.h"
#include "uQueryModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QTest>

namespace {

// The literals hold accented text such as "Código"; decoding them as UTF-8 makes them compare
// equal to the titles the dialog shows.
QString ql(const char *s) { return QString::fromUtf8(s); }

// A test prepares a lookup on the one global dialog, shows it through mostra and reads the outcome
// after it has closed. The same dialog object serves several lookups within a test, so what an
// earlier lookup leaves behind can show in a later one.
class SelVarTest : public PadraoTest {
protected:
    TfrmDlgSelVar *dlg() const { return frmDlgSelVar; }

    // Shows the dialog modally and runs `acao` on it while it is shown;
    // the dialog's modal result.
    int mostra(std::function<void(TfrmDlgSelVar *)> acao)
    {
        // The action is registered before exec(), which blocks until the dialog finishes. An acao
        // therefore has to end with something that closes the dialog, such as Esc or a choice, or
        // the test hangs in exec().
        aoAbrirModal([acao](QWidget *w) {
            // A failed ASSERT in here leaves just this lambda, not the test; the caller still gets
            // exec()'s result and checks it.
            auto *d = dynamic_cast<TfrmDlgSelVar *>(w);
            ASSERT_TRUE(d);
            // The dialog is the active window, as the user sees it.
            d->activateWindow();
            // Focus checks such as edtPesquisa->hasFocus() hold only in the active window, so the
            // action waits for the activation instead of racing it.
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            acao(d);
        });
        return dlg()->exec();
    }

    // Inserts professionals 1 to quantos with zero-padded values of fixed width, so that text
    // order equals number order. For i = 1 the row is P000000000000001, CPF 00000000001, PROF
    // 000001 and CNS 700000000000001.
    void profissionais(int quantos)
    {
        // One transaction holds the whole batch: the statement is set once, the loop rebinds its
        // four parameters, and the rows become visible to other transactions at the commit after
        // the loop.
        db::Transaction tr(&dm->ibDbMain);
        tr.start();
        db::Query q(&dm->ibDbMain, &tr);
        q.setSql(ql("insert into lprax018 (prof_id, cpf_prof, nome_prof, cod_cns) values (:id, :cpf, :nome, :cns)"));
        for (int i = 1; i <= quantos; ++i) {
            q.setText(ql("id"), QStringLiteral("P%1").arg(i, 15, 10, QLatin1Char('0')));
            q.setText(ql("cpf"), QStringLiteral("%1").arg(i, 11, 10, QLatin1Char('0')));
            q.setText(ql("nome"), QStringLiteral("PROF %1").arg(i, 6, 10, QLatin1Char('0')));
            q.setText(ql("cns"), QStringLiteral("7%1").arg(i, 14, 10, QLatin1Char('0')));
            q.exec();
        }
        tr.commit();
    }

    // A double-click as the window system delivers it: press, release,
    // double-click, release.
    static void duploClique(QWidget *w, const QPoint &ponto)
    {
        const QPointF local(ponto), global(w->mapToGlobal(ponto));
        const QEvent::Type tipos[] = {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                      QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease};
        for (QEvent::Type tipo : tipos) {
            // On a release the left button is still the one that caused the event, but it no
            // longer counts among the buttons held down, hence the two different button arguments.
            const bool solto = tipo == QEvent::MouseButtonRelease;
            QMouseEvent e(tipo, local, global, Qt::LeftButton, solto ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(w, &e);
        }
    }
    // Chooses the grid's row `linha` by a double-click on it.
    static void escolhe(TfrmDlgSelVar *d, int linha)
    {
        // The row is scrolled into sight before visualRect is asked, because that rectangle is in
        // viewport coordinates and a row far down would give a point outside it. The events go to
        // the viewport, which is where an item view receives its mouse input.
        const QModelIndex i = d->Lista()->index(linha, 0);
        d->DBGrid1->setCurrentIndex(i);
        d->DBGrid1->scrollTo(i);
        duploClique(d->DBGrid1->viewport(), d->DBGrid1->visualRect(i).center());
    }
};

// Three lookups that merely show their rows: neither a double-click, nor Return, nor a direct call
// of the grid's handler may close them or leave a chosen code.
TEST_F(SelVarTest, ShowOnlyListsIgnoreTheChoiceAndEscCancels)
{
    executa(QStringList{
        ql("insert into mensagem (cod_mens, mensagem) values ('0500', 'PROFISSIONAL EM OUTRA EQUIPE')"),
        ql("insert into nprax005 (cod_mun, nome_mun, uf) values ('130260', 'MANAUS', 'AM')"),
        ql("insert into nprax005 (cod_mun, nome_mun, uf) values ('130120', 'BORBA', 'AM')"),
        ql("insert into lprax064 (ibge_municipio_aldeia, cd_aldeia, aldeia, ibge_municipio_dsei, codigo_dsei, dsei, "
           "ibge_municipio_polo, codigo_polo, polo_base) values ('130120', '0001', 'ALDEIA UM', '130260', '11', "
           "'DSEI MANAUS', '130120', '22', 'POLO BORBA')"),
    });
    for (int codigo : {1002012, 1003016, 3005000}) {
        SCOPED_TRACE(codigo);
        dlg()->PreparaConsulta(codigo);
        // Of the three codes this one is given a filter, the unit; it is set after
        // PreparaConsulta, the order used throughout these tests.
        if (codigo == 1002012)
            dlg()->DefineFiltros(ql("3550301234567"), QString(), QString());
        bool aberto = false;
        const int r = mostra([&](TfrmDlgSelVar *d) {
            // With no row there is no index to double-click; Return and the direct call below are
            // still tried on the empty grid.
            if (d->Lista()->rowCount() > 0)
                escolhe(d, 0);
            d->DBGrid1->setFocus();
            QTest::keyClick(d->DBGrid1, Qt::Key_Return);
            d->DBGrid1DblClick();
            // Read after the three attempts to choose and before Esc, so true means that none of
            // them closed the dialog.
            aberto = d->isVisible();
            QTest::keyClick(d->DBGrid1, Qt::Key_Escape);
        });
        EXPECT_TRUE(aberto);
        EXPECT_EQ(r, mrCancel);
        // Starts as "x" so that a call which leaves its argument untouched fails; the cancelled
        // dialog has to write an empty code over it.
        QString codigoEscolhido = ql("x");
        dlg()->CodigoSelecionado(codigoEscolhido);
        EXPECT_EQ(codigoEscolhido, QString());
    }
    // The loop opens the dialog once for each of its three codes.
    EXPECT_EQ(vistos, 3);
}

// Two agencies have CENTRO in their name, but 0003 belongs to bank 002. A search that dropped the
// bank filter would list both, one that keeps it lists 0001 alone.
TEST_F(SelVarTest, AgencySearchKeepsTheBankAndSearchesByName)
{
    executa(QStringList{
        ql("insert into lprax023 (cod_banco, descricao, data_atu) values ('001', 'BANCO UM', current_timestamp)"),
        ql("insert into lprax023 (cod_banco, descricao, data_atu) values ('002', 'BANCO DOIS', current_timestamp)"),
        ql("insert into lprax024 (cod_banco, num_agen, nome_agenc, uf_agenc, data_atu) values "
           "('001', '0001', 'CENTRO SUL', 'SP', current_timestamp)"),
        ql("insert into lprax024 (cod_banco, num_agen, nome_agenc, uf_agenc, data_atu) values "
           "('001', '0002', 'NORTE', 'SP', current_timestamp)"),
        ql("insert into lprax024 (cod_banco, num_agen, nome_agenc, uf_agenc, data_atu) values "
           "('002', '0003', 'CENTRO OESTE', 'SP', current_timestamp)"),
    });
    dlg()->PreparaConsulta(1001390);
    dlg()->DefineFiltros(ql("001"), QString(), QString());
    QStringList achados;
    const int r = mostra([&](TfrmDlgSelVar *d) {
        EXPECT_TRUE(d->paPesquisa->isVisible());
        ASSERT_EQ(d->tbCtrlPesquisa->count(), 2);
        EXPECT_EQ(d->tbCtrlPesquisa->tabText(0), ql("Código"));
        // Changing the tab has to move the focus to the search field, so the user can type at
        // once; the next line checks that before any key is sent.
        d->tbCtrlPesquisa->setCurrentIndex(1); // "Nome"
        EXPECT_TRUE(d->edtPesquisa->hasFocus());
        // Typed in lower case on purpose: the field turns it into CENTRO, which is how the names
        // are stored.
        QTest::keyClicks(d->edtPesquisa, ql("centro"));
        EXPECT_EQ(d->edtPesquisa->text(), ql("CENTRO"));
        QTest::keyClick(d->edtPesquisa, Qt::Key_Return);
        // The bank stays in the first filter and the typed text goes to the second; with the
        // second tab chosen the query kind is 1.
        EXPECT_EQ(d->Filtro1(), ql("001"));
        EXPECT_EQ(d->Filtro2(), ql("CENTRO"));
        EXPECT_EQ(d->TipoConsulta(), 1);
        // rowCount() counts the rows read so far, so the rest is fetched before the rows are
        // collected; otherwise a surplus row could go unnoticed.
        d->Lista()->fetchAll();
        for (int l = 0; l < d->Lista()->rowCount(); ++l)
            achados << d->Lista()->value(l, ql("codigo")).toString().trimmed();
        // Pressing Return to search must leave the focus in the field, ready for another search.
        EXPECT_TRUE(d->edtPesquisa->hasFocus());
        escolhe(d, 0);
    });
    EXPECT_EQ(r, mrOk);
    EXPECT_EQ(achados, QStringList{ql("0001")});
    QString codigo, nome;
    // The dialog has closed by now, yet the chosen row's code and name must still be readable from
    // it.
    dlg()->CodigoSelecionado(codigo);
    dlg()->NomeSelecionado(nome);
    EXPECT_EQ(codigo.trimmed(), ql("0001"));
    EXPECT_EQ(nome.trimmed(), ql("CENTRO SUL"));

    // An empty search lists what the kept bank allows, with kind -1.
    dlg()->PreparaConsulta(1001390);
    dlg()->DefineFiltros(ql("001"), QString(), QString());
    mostra([&](TfrmDlgSelVar *d) {
        d->btnPesquisar->click();
        EXPECT_EQ(d->TipoConsulta(), -1);
        EXPECT_EQ(d->Filtro1(), ql("001"));
        // Bank 001 has agencies 0001 and 0002; agency 0003 of bank 002 stays out even though no
        // text was searched.
        EXPECT_EQ(d->Lista()->rowCount(), 2);
        QTest::keyClick(d, Qt::Key_Escape);
    });
}

TEST_F(SelVarTest, WidthFollowsTheColumnsWithinTheScreen)
{
    executa(QStringList{
        ql("insert into nprax005 (cod_mun, nome_mun, uf) values ('355030', 'SAO PAULO', 'SP')"),
        ql("insert into lprax004 (unidade_id, volk, nome_fanta, statusmov) values "
           "('3550301234567', '1234567', 'HOSPITAL CENTRAL', '1')"),
        ql("insert into nprax004 (codatprest, descricao) values ('01', 'INTERNACAO')"),
        ql("insert into lprax040 (cod_mun, cd_segmento, ds_segmento) values ('355030', '01', "
           "'DEMONSTRACAO SEGMENTO TERRITORIAL DA ZONA NORTE')"),
    });
    // The width limit and the centring below are both reckoned from the primary screen's full
    // geometry.
    const int telaLargura = QGuiApplication::primaryScreen()->geometry().width();
    // 0: as wide as its columns ask; -1: the screen bounds it.
    const struct {
        int codigo;
        // A positive value is the exact width expected, in pixels.
        int largura;
    } casos[] = {
        {1001000, 0},
        {1001110, -1}, // its columns ask for more than the screen
        {1001370, 0},  // a segment's name read whole
        {1001040, 464}, // the list's own two columns: never narrower
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        dlg()->PreparaConsulta(c.codigo);
        int largura = 0, esquerda = 0;
        mostra([&](TfrmDlgSelVar *d) {
            // Size and position are read while the dialog is shown, and compared after it has
            // closed.
            largura = d->width();
            esquerda = d->x();
            QTableView *grade = d->DBGrid1;
            QHeaderView *titulos = grade->horizontalHeader();
            // Every column in sight, without the horizontal scroll bar.
            EXPECT_EQ(grade->horizontalScrollBar()->maximum(), 0);
            // The right edge of the last column is its position in the viewport plus its size; it
            // may touch the viewport's edge but not pass it.
            const int ultima = titulos->count() - 1;
            EXPECT_LE(titulos->sectionViewportPosition(ultima) + titulos->sectionSize(ultima),
                      grade->viewport()->width());
            int soma = 0;
            for (int i = 0; i <= ultima; ++i)
                soma += titulos->sectionSize(i);
            if (c.largura == 0) {
                // What the dialog adds around its columns, such as frame and margins, must stay
                // under 80 pixels; columns adding up to 400 allow a width of at most 479.
                EXPECT_LT(largura, soma + 80);
            }
            // The texts of its rows are whole.
            const QFontMetrics fm = grade->fontMetrics();
            for (int l = 0; l < grade->model()->rowCount(); ++l)
                for (int i = 0; i <= ultima; ++i) {
                    const QString t = grade->model()->index(l, i).data().toString();
                    // Strictly greater, because a column exactly as wide as its text would leave
                    // no room for the cell's own margins and the text would be cut short.
                    EXPECT_GT(titulos->sectionSize(i), fm.horizontalAdvance(t)) << t.toStdString();
                }
            QTest::keyClick(d, Qt::Key_Escape);
        });
        if (c.largura > 0) {
            EXPECT_EQ(largura, c.largura);
        } else if (c.largura < 0) {
            // The bound is the screen less 40 pixels: on a screen 1920 wide the dialog is 1880.
            // Line by line the other cases may be narrower, but the check after this one holds
            // them to the same bound.
            EXPECT_EQ(largura, telaLargura - 40);
        }
        EXPECT_LE(largura, telaLargura - 40);
        // Both halves are rounded on their own before subtracting, which can differ by one pixel
        // from halving the difference. With a screen of 1367 and a width of 464 this gives 684 -
        // 232 = 452, while (1367 - 464) / 2 is 451.
        EXPECT_EQ(esquerda, int(std::lround(telaLargura / 2.0)) - int(std::lround(largura / 2.0)));
    }
}

// Clicks the nine titles from left to right and collects the order clause after each click; column
// n must order by position n.
TEST_F(SelVarTest, TitleClickOnTeamMembersOrdersByPosition)
{
    dlg()->PreparaConsulta(1002012);
    dlg()->DefineFiltros(ql("3550301234567"), QString(), QString());
    QStringList ordens;
    mostra([&](TfrmDlgSelVar *d) {
        QHeaderView *titulos = d->DBGrid1->horizontalHeader();
        EXPECT_EQ(titulos->count(), 9);
        EXPECT_EQ(d->Lista()->headerData(0, Qt::Horizontal).toString(), ql("TIPO EQUIPE"));
        QScrollBar *barra = d->DBGrid1->horizontalScrollBar();
        for (int i = 0; i < titulos->count(); ++i) {
            // The user scrolls until the title is in sight.
            auto meio = [&] { return titulos->sectionViewportPosition(i) + titulos->sectionSize(i) / 2; };
            // The cap of 100 steps ends the loop even if the bar is already at its maximum and no
            // longer moves; the two assertions that follow then report a title still out of sight.
            for (int passo = 0; passo < 100 && meio() >= titulos->viewport()->width(); ++passo) {
                barra->setValue(barra->value() + 1);
                QApplication::processEvents();
            }
            ASSERT_GE(meio(), 0);
            ASSERT_LT(meio(), titulos->viewport()->width());
            const QPoint ponto(meio(), titulos->height() / 2);
            QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {}, ponto);
            // section() with -1 takes the text after the last " order by ", so an order clause
            // inside a subquery would not be mistaken for the one the click sets.
            ordens << dmConsultas->qryConsulta1.sql().section(ql(" order by "), -1);
            // The columns stay as they were.
            EXPECT_EQ(titulos->count(), 9);
        }
        QTest::keyClick(d, Qt::Key_Escape);
    });
    EXPECT_EQ(ordens, (QStringList{ql("1"), ql("2"), ql("3"), ql("4"), ql("5"), ql("6"), ql("7"), ql("8"), ql("9")}));
}

// Follows one chosen row through PegaSelecao with different codes. The code passed in, not the
// code the list was prepared with, decides which value of the row lands in which field of the
// record.
TEST_F(SelVarTest, ResultRecordPlacesTheFurtherValuesByCode)
{
    TGestor gestor;
    gestor.sigla_est = ql("SP");
    cons->AtribuiGestor(gestor);
    executa(QStringList{
        ql("insert into nprax005 (cod_mun, nome_mun, uf) values ('355030', 'SAO PAULO', 'SP')"),
        ql("insert into nprax026 (cod_cbo, descricao) values ('225142', 'MEDICO DE FAMILIA')"),
        ql("insert into nprax088 (volk, nome_fanta, cod_mun, co_cpf, no_profissional, co_cbo, ch_total, "
           "tp_wux_nao_wux, ind_vinculacao, co_profissional_wux, co_cns, no_email, nu_telefone, tp_unidade) values "
           "('7000001', 'CAPS CENTRO', '355030', '99988877766', 'BEATRIZ', '225142', ' ', 'S', '010101', "
           "'P000000000000001', '700000000000009', 'bia@x', '1144445555', '70')"),
        ql("insert into lprax004 (unidade_id, volk, nome_fanta, statusmov, cd_motivo_desab) values "
           "('3550301234567', '1234567', 'HOSPITAL CENTRAL', '1', '05')"),
    });

    // 1003023: every value of the psychosocial centre, Valor10 from INFO12.
    dlg()->PreparaConsulta(1003023);
    // The rest of the test reads the chosen row, so it stops here if the double-click did not
    // choose one.
    ASSERT_EQ(mostra([&](TfrmDlgSelVar *d) { escolhe(d, 0); }), mrOk);
    TInfoRl r;
    dlg()->PegaSelecao(1003023, r);
    EXPECT_EQ(r.codigo, ql("355030"));
    EXPECT_EQ(r.nome, ql("99988877766"));
    EXPECT_EQ(r.info1, ql("BEATRIZ"));
    EXPECT_EQ(r.info4, ql("0")); // blank weekly hours
    EXPECT_EQ(r.info9, ql("bia@x"));
    EXPECT_EQ(r.info10, ql("1144445555"));
    EXPECT_EQ(r.info11, QString());
    QString codigo;
    dlg()->CodigoSelecionado(codigo);
    // The list's own code is the volk value, while the record filled above carries the
    // municipality 355030 as its codigo.
    EXPECT_EQ(codigo, ql("7000001"));

    // The same row read by another code's table: Valor10 stays empty.
    dlg()->PegaSelecao(1002011, r);
    EXPECT_EQ(r.info10, QString());
    EXPECT_EQ(r.info9, ql("bia@x")); // INFO11
    // For this code the municipality and the CPF move to info1 and info3; with 1003023 the same
    // two values were codigo and nome.
    dlg()->PegaSelecao(1001560, r);
    EXPECT_EQ(r.info1, ql("355030"));
    EXPECT_EQ(r.info3, ql("99988877766"));

    // 1001000: two further values, volk and the deactivation reason.
    dlg()->PreparaConsulta(1001000);
    // A new row is chosen in the reused dialog, and the record must now come from it and not from
    // the centre chosen before.
    ASSERT_EQ(mostra([&](TfrmDlgSelVar *d) { escolhe(d, 0); }), mrOk);
    dlg()->PegaSelecao(1001000, r);
    EXPECT_EQ(r.codigo, ql("3550301234567"));
    EXPECT_EQ(r.nome, ql("HOSPITAL CENTRAL"));
    EXPECT_EQ(r.info1, ql("1234567"));
    EXPECT_EQ(r.info2, ql("05"));
    EXPECT_EQ(r.info10, QString());
    // Fewer than three further values: 1002100 leaves code, name and values
    // as the chosen row gives them.
    dlg()->PegaSelecao(1002100, r);
    EXPECT_EQ(r.codigo, ql("3550301234567"));
    EXPECT_EQ(r.nome, ql("HOSPITAL CENTRAL"));
    // It held 1234567 after the previous call, so it too has been cleared.
    EXPECT_EQ(r.info1, QString());
}

// The counterpart of the 1002100 check in the test before: on a row from its own list the code
// replaces codigo and nome by the row's further values, here the S flag and the register, and
// info1 takes the third.
TEST_F(SelVarTest, CouncilRegisterTakesItsThreeValues)
{
    executa(QStringList{
        ql("insert into nprax026 (cod_cbo, descricao) values ('225142', 'MEDICO DE FAMILIA')"),
        ql("insert into lprax004 (unidade_id, volk, nome_fanta, statusmov) values "
           "('3550301234567', '1234567', 'HOSPITAL CENTRAL', '1')"),
        ql("insert into nprax058 (cd_vinculacao, tp_vinculo, tp_subvinculo, ds_subvinculo, ind_vinc) "
           "values ('01', '01', '01', 'ESTATUTARIO', '010101')"),
        ql("insert into lprax018 (prof_id, cpf_prof, nome_prof) values ('P1', '11122233344', 'ANA')"),
        ql("insert into lprax021 (prof_id, unidade_id, cod_cbo, tp_wux_nao_wux, n_registro, ind_vinc) values "
           "('P1', '3550301234567', '225142', 'S', 'CRM 123', '010101')"),
    });
    dlg()->PreparaConsulta(1002100);
    // The first filter is the unit and the second the professional; they pick the one lprax021 row
    // inserted above.
    dlg()->DefineFiltros(ql("3550301234567"), ql("P1"), QString());
    ASSERT_EQ(mostra([&](TfrmDlgSelVar *d) { escolhe(d, 0); }), mrOk);
    TInfoRl r;
    dlg()->PegaSelecao(1002100, r);
    EXPECT_EQ(r.codigo, ql("S"));
    EXPECT_EQ(r.nome, ql("CRM 123"));
    EXPECT_EQ(r.info1, ql("010101"));
}

TEST_F(SelVarTest, LongListIsReadInChunksAndTheLastRowIsItsOwn)
{
    // The bound on the rows read at opening says something only while this count is well above
    // twice kChunk.
    constexpr int kLinhas = 10000;
    profissionais(kLinhas);
    ASSERT_TRUE(dlg()->PreparaConsulta(1002000));
    int lidasAoAbrir = 0, lidasNoFim = 0;
    bool aindaLia = true;
    QString ultimoCpf;
    const int r = mostra([&](TfrmDlgSelVar *d) {
        QueryModel *m = d->Lista();
        // Taken before any scrolling, so it shows how much was read just to open the dialog.
        lidasAoAbrir = m->rowCount();
        // The user drags the scroll bar to the bottom until the list ends.
        QScrollBar *barra = d->DBGrid1->verticalScrollBar();
        // The maximum grows as rows arrive, so it is read again in each pass, and processEvents()
        // lets the view react to the scroll. If each pass brings at least one row, kLinhas passes
        // are enough; the cap ends the loop when nothing arrives.
        for (int i = 0; i < kLinhas && m->canFetchMore(); ++i) {
            barra->setValue(barra->maximum());
            QApplication::processEvents();
        }
        aindaLia = m->canFetchMore();
        lidasNoFim = m->rowCount();
        const int ultima = m->rowCount() - 1;
        // The code is read from the model before the choice, to be compared with what the dialog
        // reports afterwards; a choice that landed on another row would differ.
        ultimoCpf = m->value(ultima, ql("codigo")).toString();
        escolhe(d, ultima);
    });
    EXPECT_EQ(r, mrOk);
    EXPECT_LE(lidasAoAbrir, 2 * QueryModel::kChunk);
    EXPECT_FALSE(aindaLia);
    EXPECT_EQ(lidasNoFim, kLinhas);
    // Ordered by name, the last row is professional 10000.
    EXPECT_EQ(ultimoCpf, QStringLiteral("%1").arg(kLinhas, 11, 10, QLatin1Char('0')));
    QString codigo, nome;
    dlg()->CodigoSelecionado(codigo);
    dlg()->NomeSelecionado(nome);
    EXPECT_EQ(codigo, ultimoCpf);
    EXPECT_EQ(nome, QStringLiteral("PROF %1").arg(kLinhas, 6, 10, QLatin1Char('0')));
    TInfoRl info;
    dlg()->PegaSelecao(1002000, info);
    // The record carries the professional's id, P000000000010000, where CodigoSelecionado gave the
    // CPF 00000010000.
    EXPECT_EQ(info.codigo, QStringLiteral("P%1").arg(kLinhas, 15, 10, QLatin1Char('0')));
}

TEST_F(SelVarTest, ClosingEndsTheCursorAndItsRead)
{
    // Three chunks leave rows unread when the dialog closes, which is what gives the cursor
    // something to end; the canFetchMore() assertion below confirms it.
    profissionais(3 * QueryModel::kChunk);
    // However the dialog closes: Esc, the close button, a choice.
    const std::function<void(TfrmDlgSelVar *)> fechos[] = {
        [](TfrmDlgSelVar *d) { QTest::keyClick(d, Qt::Key_Escape); },
        [](TfrmDlgSelVar *d) { d->close(); },
        [](TfrmDlgSelVar *d) {
            // Return acts on the grid, so it gets the focus before the key is sent.
            d->DBGrid1->setFocus();
            QTest::keyClick(d->DBGrid1, Qt::Key_Return);
        },
    };
    for (size_t i = 0; i < std::size(fechos); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(dlg()->PreparaConsulta(1002000));
        QueryModel *m = dlg()->Lista();
        ASSERT_TRUE(m->canFetchMore());
        mostra(fechos[i]);
        // After closing, neither the query nor the data module may report a running read,
        // whichever way the dialog was closed.
        EXPECT_FALSE(dmConsultas->qryConsulta1.isOpen());
        EXPECT_FALSE(dm->ConsultaAtiva());
        // The rows already read stay in the model. A further fetchMore() must add none to them,
        // and the count must stay below the total, as closing may not read the rest either.
        const int linhas = m->rowCount();
        EXPECT_FALSE(m->canFetchMore());
        m->fetchMore();
        EXPECT_EQ(m->rowCount(), linhas);
        EXPECT_LT(linhas, 3 * QueryModel::kChunk);
    }
}

} // namespace

// A lookup whose list is empty shows its own titles, never those of the
// lookup shown before it in the same dialog.
TEST_F(SelVarTest, AnEmptyListShowsTheTitlesOfItsOwnLookup)
{
    // "update or insert ... matching" also works when the municipality is already there. Emptying
    // nprax026 is what makes the second lookup come back without rows.
    executa(QStringList{ql("update or insert into nprax005 (cod_mun, nome_mun, uf) values ('355030', 'SAO PAULO', "
                           "'SP') matching (cod_mun)"),
                        ql("insert into lprax004 (unidade_id, volk, nome_fanta, codmungest) values "
                           "('3550302000001', '2000001', 'UBS PERDIZES', '355030')"),
                        ql("delete from nprax026")});
    // Reads the titles from the grid's model at the moment of the call; a grid without a model
    // gives an empty list, which fails the comparison instead of crashing.
    const auto titulos = [this] {
        QStringList t;
        QAbstractItemModel *m = dlg()->DBGrid1->model();
        for (int i = 0; m && i < m->columnCount(); ++i)
            t << m->headerData(i, Qt::Horizontal).toString();
        return t;
    };
    // A lookup with rows comes first so that there are foreign titles which could be left
    // standing.
    ASSERT_TRUE(dlg()->PreparaConsulta(1001000));
    EXPECT_EQ(titulos(), (QStringList{ql("VOLK"), ql("NOME")}));
    // PreparaConsulta returns false for the empty list, yet the window title and the columns must
    // already be those of the new lookup.
    EXPECT_FALSE(dlg()->PreparaConsulta(1001150));
    EXPECT_EQ(dlg()->windowTitle(), ql("Ocupações"));
    EXPECT_EQ(titulos(), (QStringList{ql("CÓDIGO"), ql("NOME")}));
}

TEST_F(SelVarTest, ANarrowColumnShowsItsTitleAndItsCodesWhole)
{
    // The old rows are deleted so that exactly three remain. Their long names compete for the
    // width, which is what could squeeze the code column.
    executa(QStringList{ql("delete from nprax026"),
                        ql("insert into nprax026 (cod_cbo, descricao) values ('515105', 'AGENTE COMUNITARIO DE SAUDE')"),
                        ql("insert into nprax026 (cod_cbo, descricao) values ('225142', 'MEDICO DA ESTRATEGIA DE "
                           "SAUDE DA FAMILIA')"),
                        ql("insert into nprax026 (cod_cbo, descricao) values ('322245', 'TECNICO DE ENFERMAGEM DA "
                           "ESTRATEGIA DE SAUDE DA FAMILIA')")});
    ASSERT_TRUE(dlg()->PreparaConsulta(1001150));
    mostra([](TfrmDlgSelVar *d) {
        QTableView *grade = d->DBGrid1;
        QHeaderView *titulos = grade->horizontalHeader();
        QAbstractItemModel *m = grade->model();
        ASSERT_TRUE(m);
        const QString titulo = m->headerData(0, Qt::Horizontal).toString();
        EXPECT_EQ(titulo, ql("CÓDIGO"));
        // The style's header margin applies on both sides of the title; a margin of 4 asks for 8
        // pixels beyond the text. The title is measured in the header's own font, which may differ
        // from the grid's.
        const int margemTitulo = 2 * grade->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, titulos);
        EXPECT_GE(titulos->sectionSize(0), QFontMetrics(titulos->font()).horizontalAdvance(titulo) + margemTitulo);
        // Qt's item delegates keep the focus frame margin plus one pixel free on either side of a
        // cell's text; with a margin of 2 that is 2 * (2 + 1) = 6 pixels.
        const int margem = 2 * (grade->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grade) + 1);
        ASSERT_EQ(m->rowCount(), 3);
        for (int l = 0; l < m->rowCount(); ++l) {
            const QString codigo = m->index(l, 0).data().toString();
            EXPECT_GE(grade->columnWidth(0), grade->fontMetrics().horizontalAdvance(codigo) + margem) << codigo.toStdString();
        }
        QTest::keyClick(d, Qt::Key_Escape);
    });
}
