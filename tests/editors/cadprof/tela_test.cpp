// The professional editor as a new user meets it on a laptop with no window
// manager: its pages fit a 1366x768 screen without a horizontal scroll, its
// date fields take the digits the user types as a date, and a Configurações
// window opened while it waited gives it the front back when it closes.
#include "CadProfFixture.h"
#include "Notebook.h"

#include "uCadAgencias.h"
#include "uFormularios.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

TEST_F(CadProfTest, BothPagesFitALaptopScreenWithoutAHorizontalScroll)
{
    // The lists as long as the national tables make them: a combo's longest
    // item must not widen its page.
    executa(QStringList{
        QStringLiteral("update nprax033 set descricao = 'CONSELHO REGIONAL DE MEDICINA' where codorgemis = '71'"),
        QStringLiteral("insert into lprax023 (cod_banco, descricao) values ('007', 'BANCO NACIONAL DE "
                       "DESENVOLVIMENTO ECONOMICO E SOCIAL')")});
    criaEditor();
    opera(1);
    // What the editor shows of a link and a programme, at its longest.
    f->lblNaturezaJuridica->setText(
        QStringLiteral("2305 - EMPRESA INDIVIDUAL DE RESPONSABILIDADE LIMITADA (DE NATUREZA EMPRESÁRIA)"));
    f->lblEsferaAdm->setText(QStringLiteral("Esfera Administrativa : MUNICIPAL"));
    f->lblMunAtuacao->setText(QStringLiteral("355030 - SAO PAULO"));
    f->lblPrograma->setText(QStringLiteral("MAIS MÉDICOS"));
    const QStringList largas = testsupport::PaginasLargas(f);
    EXPECT_TRUE(largas.isEmpty()) << largas.join(u'\n').toStdString();
}

TEST_F(CadProfTest, ADateTypedAsItsDigitsIsReadAsThatDate)
{
    opera(1);
    preencheValido();
    const struct {
        const char *nome;
        QLineEdit *edit;
        const char *digitado, *lido;
    } casos[] = {
        {"birth", f->edtDtNasc, "01111980", "01/11/1980"},
        {"identity", f->edtDtEmissIdentidade, "15032001", "15/03/2001"},
        {"link entry", f->dtEntradaProf, "01112026", "01/11/2026"},
        {"link end", f->dtDesligamentoProf, "3", "3 /  /    "},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        testsupport::MostraPagina(c.edit);
        c.edit->clear();
        c.edit->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(c.edit, QString::fromLatin1(c.digitado));
        EXPECT_EQ(c.edit->displayText().replace(u'_', u' '), QString::fromLatin1(c.lido));
    }
    // The typed birth date reaches the professional's record.
    f->dtDesligamentoProf->clear();
    f->edtDtEmissIdentidade->clear();
    LinkTeste l;
    l.entrada.clear();
    digitaVinculo(l);
    f->dtEntradaProf->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(f->dtEntradaProf, QStringLiteral("01022010"));
    QTest::mouseClick(f->btnIncVinculo, Qt::LeftButton);
    ASSERT_TRUE(grava()) << textos().join(u'|').toStdString();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax018 where prof_id = '%1' and data_nasc = '1980-11-01'")
                        .arg(QLatin1String(kChave))),
              1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax068 where prof_id = '%1' and dt_entrada = '2010-02-01'")
                        .arg(QLatin1String(kChave))),
              1);
}

TEST_F(CadProfTest, AConfiguracoesWindowClosedGivesTheEditorTheFrontBack)
{
    // The main window, from whose menu the user opens Configurações while
    // the editor waits for its agency.
    QWidget principal;
    principal.setObjectName(QStringLiteral("frmMainVolk"));
    principal.show();
    f->raise();
    f->activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), f);
    principal.raise();
    principal.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &principal);

    QPointer<TfrmCadAgencias> agencias = CriaFormulario<TfrmCadAgencias>();
    ASSERT_TRUE(agencias);
    agencias->activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), agencias.data());
    QTest::mouseClick(agencias->suiBtnSair, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(agencias.isNull() || !agencias->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), f);
}

// The birth municipality's code is read whole from its start, as is an
// issuer chosen in the link's editable combo.
TEST_F(CadProfTest, ACodeBoxShowsItsWholeValueFromItsStart)
{
    executa(QStringLiteral("update nprax033 set descricao = 'CONSELHO REGIONAL DE MEDICINA' where codorgemis = '71'"));
    criaEditor();
    opera(1);
    f->edtCdMunNasc->setText(QStringLiteral("355030"));
    f->DefineComboCodigo(f->cmbOrgaoEmissReg, QStringLiteral("71"));
    QCoreApplication::processEvents();
    const QFontMetrics fm(f->edtCdMunNasc->font());
    EXPECT_GT(f->edtCdMunNasc->width(), fm.horizontalAdvance(QStringLiteral("355030")) + 8);
    const QLineEdit *orgao = f->cmbOrgaoEmissReg->lineEdit();
    ASSERT_TRUE(orgao);
    EXPECT_EQ(orgao->text(), QStringLiteral("71-CONSELHO REGIONAL DE MEDICINA"));
    // Longer than its box: shown from its start.
    ASSERT_GT(orgao->fontMetrics().horizontalAdvance(orgao->text()), orgao->width());
    EXPECT_EQ(orgao->cursorPosition(), 0);
}
