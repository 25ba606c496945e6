// The contracts of outside administrators: the company chosen with its
// stored contracts, the period rules as one table, the contract in force
// at another company, duplicates and addenda, the two-click alteration,
// "Excluir seleção" and Gravar replacing the company's rows, and a failed
// write.
#include "EntidadesFixture.h"

#include "uArvoreItens.h"
#include "uDlgPreviewRls.h"
#include "uEmiteRelatorio.h"
#include "uFrmCadContratos.h"
#include "uRlAdmContrato.h"

#include <QApplication>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace {

// Writes a date the way the window's fields expect it, for cases that are relative to today.
QString Data(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Holds an open contracts window over the shared base, with two companies to work with: `empresa`,
// which the tests choose in the window, and `outra`, whose rows serve as the other
// administrator's.
class Contratos : public EntidadesTest {
protected:
    void SetUp() override
    {
        EntidadesTest::SetUp();
        // Seeds 1 and 2 are the ones iniciaBase used for its two companies, so both numbers are
        // found in the lookup.
        empresa = CnpjValido(1);
        outra = CnpjValido(2);
        f = std::make_unique<TfrmCadContratos>();
        // The unique_ptr owns the window, so closing it must not delete it as well.
        f->DefineLiberaAoFechar(false);
        f->show();
    }
    void TearDown() override
    {
        // The window goes first, while the modules and the database it works on still exist.
        f.reset();
        EntidadesTest::TearDown();
    }
    // Stores a contract directly in the table, past the window's rules. Dates come in as
    // 01/01/2010 and are stored as 2010-01-01. The window reads a company's rows when the company
    // is chosen, so call this before escolheEmpresa if the row should be listed.
    void guarda(const QString &cnpj, const QString &unidade, const QString &inicio, const QString &fim)
    {
        executa(QStringLiteral("insert into lprax092 (nu_cnpj_adm, unidade_id, dt_vigencia_inicial, "
                               "dt_vigencia_final, fl_tipo_contrato, usuario) values ('%1', '%2', '%3', '%4', 'C', "
                               "'TESTE')")
                    .arg(cnpj, unidade, QDate::fromString(inicio, QStringLiteral("dd/MM/yyyy")).toString(Qt::ISODate),
                         QDate::fromString(fim, QStringLiteral("dd/MM/yyyy")).toString(Qt::ISODate)));
    }
    void escolheEmpresa()
    {
        // The handler is registered before the click because the modal dialog runs inside it, and
        // the click returns only once the dialog is closed.
        aoAbrirModal([this](QWidget *d) { EscolheLinha(d, empresa); });
        QTest::mouseClick(f->btn_Pesquisarcnpj, Qt::LeftButton);
    }
    // Fills in one contract as a user would and presses the include button. It checks nothing
    // itself: a refusal shows up in textos(), an acceptance as one more entry in f->Contratos().
    void contrato(bool aditivo, const QString &inicio, const QString &fim, const QString &unidade)
    {
        QTest::mouseClick(aditivo ? f->suiRB_Aditivo : f->suiRb_Contrato, Qt::LeftButton);
        Digita(f->Dt_VigInicial, inicio);
        Digita(f->Dt_VigenciaFinal, fim);
        aoAbrirModal([unidade](QWidget *d) { EscolheLinha(d, unidade); });
        QTest::mouseClick(f->btnPesqVolk, Qt::LeftButton);
        QTest::mouseClick(f->btnIncluiContrato, Qt::LeftButton);
    }
    // Counts rows in the database, whereas f->Contratos() is the window's list, which may hold
    // changes not yet written.
    int guardados(const QString &cnpj)
    {
        return conta(QStringLiteral("select count(*) from lprax092 where nu_cnpj_adm = '%1'").arg(cnpj));
    }
    QString empresa, outra;
    std::unique_ptr<TfrmCadContratos> f;
};

} // namespace

// Follows one contract from the empty window through the list to the table, checking at each stage
// which controls are offered.
TEST_F(Contratos, TheCompanyIsChosenAndItsNewContractWritten)
{
    EXPECT_FALSE(f->grpInstrumentoVigente->isEnabled());
    EXPECT_FALSE(f->suiBtnGravarContratos->isVisible());
    EXPECT_FALSE(f->suiBtnInc->isVisible());
    escolheEmpresa();
    EXPECT_EQ(f->edtNU_CNPJ_ADM->text(), empresa);
    EXPECT_EQ(f->edtNomeEmpresarial->text(), QStringLiteral("GESTORA SAUDE LTDA"));
    EXPECT_EQ(f->edtCodMunicipio->text(), QStringLiteral("355030"));
    EXPECT_EQ(f->edtUf->text(), QStringLiteral("SP"));
    EXPECT_EQ(f->edtTelefone->text(), QStringLiteral("33334444"));
    EXPECT_TRUE(f->grpInstrumentoVigente->isEnabled());
    EXPECT_TRUE(f->Contratos().isEmpty());

    contrato(false, QStringLiteral("01/01/2010"), QStringLiteral("31/12/2015"), QStringLiteral("3550302077345"));
    EXPECT_TRUE(textos().isEmpty()) << textos().join(u'|').toStdString();
    ASSERT_EQ(f->Contratos().size(), 1);
    EXPECT_EQ(f->edtVolk->text(), QString()) << "the fields are emptied for the next one";
    EXPECT_TRUE(f->suiBtnGravarContratos->isVisible());
    QTest::mouseClick(f->suiBtnGravarContratos, Qt::LeftButton);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Contratos atualizados com sucesso.")});
    EXPECT_FALSE(f->suiBtnGravarContratos->isVisible());
    // Joining the columns with || gives null if one of them is null, so this also proves that all
    // five were filled. The user is ADMIN, the one logged in, not the TESTE that guarda writes.
    EXPECT_EQ(valor(QStringLiteral("select unidade_id || '|' || dt_vigencia_inicial || '|' || dt_vigencia_final || '|' "
                                   "|| fl_tipo_contrato || '|' || usuario from lprax092"))
                  .trimmed(),
              QStringLiteral("3550302077345|2010-01-01|2015-12-31|C|ADMIN"));
}

// The cases run in order on one window and build on each other: an accepted contract stays in the
// list, and later cases are compared with it. The duplicate case is refused only because the
// second case put the same establishment and start, 01/01/2010, there before. Adding or moving a
// case can therefore change the outcome of those after it.
TEST_F(Contratos, ThePeriodAndDuplicateRulesInOneTable)
{
    // The other company's contract runs until a year from today, so it is in force whenever the
    // test runs. The last two cases use the same establishment: the one that ended yesterday
    // passes, the one running until next month is refused.
    guarda(outra, QStringLiteral("3550302077361"), QStringLiteral("01/01/2020"), Data(QDate::currentDate().addYears(1)));
    escolheEmpresa();
    const int ano = QDate::currentDate().year();
    struct Caso {
        bool aditivo;
        QString inicio, fim, unidade, mensagem; // empty: accepted
    };
    const QString jardim = QStringLiteral("3550302077345"), vila = QStringLiteral("3550302077361");
    // The first two cases mark the length limit as the window applies it: from 01/01/2010, an end
    // on 31/12/2015 is accepted and one on 02/01/2016 is refused. The year cases use 1979 and two
    // years after the current one, computed so that the case does not age. A date such as 1/5/2012
    // is refused for its missing zeros.
    const QList<Caso> casos = {
        {false, "01/01/2010", "02/01/2016", jardim, Atencao("Período admitido máximo de 5 anos.")},
        {false, "01/01/2010", "31/12/2015", jardim, {}},
        {false, "01/06/1979", "01/01/1980", jardim, Atencao("Ano da Competência Inicial inválido.")},
        {false, QStringLiteral("01/01/%1").arg(ano + 2), QStringLiteral("01/02/%1").arg(ano + 2), jardim,
         Atencao("Ano da Competência Inicial inválido.")},
        {false, "10/05/2012", "01/05/2012", jardim, Atencao("Competência final menor do que a inicial.")},
        {false, "1/5/2012", "01/05/2013", jardim, Atencao("Competência inicial inválida. Formato: DD/MM/AAAA.")},
        {false, "ab/cd/2012", "01/05/2013", jardim, Atencao("Competência inicial inválida. Formato: DD/MM/AAAA.")},
        {false, "01/05/2012", "xx/05/2013", jardim, Atencao("Competência final inválida. Formato: DD/MM/AAAA.")},
        // The same establishment and start again; an addendum with another start.
        {true, "01/01/2010", "31/12/2012", jardim, Atencao("Dados já cadastrados.")},
        {true, "01/01/2013", "31/12/2015", jardim, {}},
        // Ended yesterday: not compared with other companies' contracts.
        {false, Data(QDate::currentDate().addYears(-1)), Data(QDate::currentDate().addDays(-1)), vila, {}},
        // Still in force next month while another company holds one.
        {false, Data(QDate::currentDate().addDays(-2)), Data(QDate::currentDate().addMonths(1)), vila,
         Atencao("Já existe um contrato vigente para este estabelecimento em outra "
                 "Gerencia/Administração(Terceiro): \rCNPJ ")
             + outra},
    };
    // Expected length of the list, raised only by accepted cases. It is 1 after the second case,
    // stays there through the refusals, and ends at 3.
    int linhas = 0;
    for (const Caso &c : casos) {
        // Messages accumulate, so each case must start from none for the exact comparison below to
        // hold.
        mensagens.clear();
        contrato(c.aditivo, c.inicio, c.fim, c.unidade);
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(textos().isEmpty()) << c.inicio.toStdString() << " " << textos().join(u'|').toStdString();
            ++linhas;
        } else {
            EXPECT_EQ(textos(), QStringList{c.mensagem}) << c.inicio.toStdString();
        }
        EXPECT_EQ(f->Contratos().size(), linhas) << c.inicio.toStdString();
    }
    // Nothing is written before Gravar.
    EXPECT_EQ(guardados(empresa), 0);
}

// Presses the include button with one more field filled in each time, so each message shows which
// check comes next: the contract type, then the start date, then the establishment.
TEST_F(Contratos, TheFieldChecksComeBeforeThePeriod)
{
    escolheEmpresa();
    QTest::mouseClick(f->btnIncluiContrato, Qt::LeftButton);
    EXPECT_EQ(textos(), QStringList{Atencao("Tipo de contrato não informado.")});
    mensagens.clear();
    QTest::mouseClick(f->suiRb_Contrato, Qt::LeftButton);
    QTest::mouseClick(f->btnIncluiContrato, Qt::LeftButton);
    EXPECT_EQ(textos(), QStringList{Atencao("Data da Vigência inicial não informada.")});
    mensagens.clear();
    Digita(f->Dt_VigInicial, QStringLiteral("01/01/2012"));
    Digita(f->Dt_VigenciaFinal, QStringLiteral("01/01/2013"));
    QTest::mouseClick(f->btnIncluiContrato, Qt::LeftButton);
    EXPECT_EQ(textos(), QStringList{Atencao("VOLK não informado.")});
    EXPECT_TRUE(f->Contratos().isEmpty());
}

// Covers the whole life of stored rows: load, alter, remove, write back. The other company's row
// is there to show that the rewrite is limited to the chosen CNPJ.
TEST_F(Contratos, AlterationTakesTwoClicksAndGravarReplacesTheStoredRows)
{
    const QString jardim = QStringLiteral("3550302077345"), vila = QStringLiteral("3550302077361");
    guarda(empresa, jardim, QStringLiteral("01/01/2010"), QStringLiteral("31/12/2011"));
    guarda(empresa, jardim, QStringLiteral("01/01/2012"), QStringLiteral("31/12/2013"));
    guarda(empresa, vila, QStringLiteral("01/01/2014"), QStringLiteral("31/12/2015"));
    guarda(outra, vila, QStringLiteral("01/01/2010"), QStringLiteral("31/12/2011"));
    escolheEmpresa();
    ASSERT_EQ(f->Contratos().size(), 3);
    auto *arvore = ArvoreItens(f->vstHistoricoContratos);

    // Alterar: one row checked, loaded, and rewritten on the second click.
    QTest::mouseClick(f->btn_AlteraContrato, Qt::LeftButton);
    EXPECT_EQ(textos(), QStringList{Atencao("Selecione o registro que deseja alterar.")});
    mensagens.clear();
    // Which stored row comes first in the list is not assumed; expected values are read from the
    // list itself.
    const int alvo = 0;
    arvore->DefineMarcado(alvo, true);
    QTest::mouseClick(f->btn_AlteraContrato, Qt::LeftButton);
    // The first click only loads the checked row into the fields and locks the include button, so
    // a row being altered cannot also be added as new.
    EXPECT_TRUE(f->Alterando());
    EXPECT_EQ(f->Dt_VigInicial->text(), f->Contratos().at(alvo).dt_vigencia_inicial);
    EXPECT_FALSE(f->btnIncluiContrato->isEnabled());
    // Taken before the second click, so the later comparison does not depend on what the field
    // holds by then.
    const QString inicio = f->Dt_VigInicial->text();
    Digita(f->Dt_VigenciaFinal, QStringLiteral("30/06/2016"));
    QTest::mouseClick(f->btn_AlteraContrato, Qt::LeftButton);
    // The question gets its answer from the fixture's scripted replies, and the change then goes
    // through to the list, not yet to the table.
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Confirma alteração")});
    EXPECT_FALSE(f->Alterando());
    EXPECT_EQ(f->btn_AlteraContrato->text(), QStringLiteral("Alterar"));
    EXPECT_EQ(f->Contratos().at(alvo).dt_vigencia_final, QStringLiteral("30/06/2016"));
    EXPECT_EQ(f->Contratos().at(alvo).dt_vigencia_inicial, inicio);
    EXPECT_FALSE(arvore->Marcado(alvo));

    // Two rows checked and removed without a question.
    mensagens.clear();
    arvore->DefineMarcado(1, true);
    arvore->DefineMarcado(2, true);
    // A copy, because the list shrinks with the removal that follows.
    const THistoricoContratos fica = f->Contratos().at(0);
    QTest::mouseClick(f->btnExcluiContrato, Qt::LeftButton);
    EXPECT_TRUE(textos().isEmpty());
    ASSERT_EQ(f->Contratos().size(), 1);
    QTest::mouseClick(f->suiBtnGravarContratos, Qt::LeftButton);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Contratos atualizados com sucesso.")});
    // Three stored rows become one: the two removed from the list are gone from the table too, and
    // the one left carries the altered end date.
    EXPECT_EQ(guardados(empresa), 1);
    EXPECT_EQ(valor(QStringLiteral("select unidade_id || '|' || dt_vigencia_final from lprax092 where nu_cnpj_adm = '%1'")
                        .arg(empresa))
                  .trimmed(),
              fica.unidade_id + QStringLiteral("|2016-06-30"));
    EXPECT_EQ(guardados(outra), 1) << "another company's rows stay";
}

// Saving replaces a company's rows, so a failure midway could lose those already stored. This
// makes one insert fail and checks that the table, the list and the save button are all as before,
// so the user can try again.
TEST_F(Contratos, AFailedWriteKeepsTheStoredRowsTheListAndGravar)
{
    guarda(empresa, QStringLiteral("3550302077345"), QStringLiteral("01/01/2010"), QStringLiteral("31/12/2011"));
    guarda(empresa, QStringLiteral("3550302077361"), QStringLiteral("01/01/2012"), QStringLiteral("31/12/2013"));
    escolheEmpresa();
    // The trigger refuses only the new establishment. The two rows stored earlier do not match it,
    // so their own inserts are not what fails.
    recusa(QStringLiteral("lprax092"), QStringLiteral("insert"), QStringLiteral("new.unidade_id = '3550302077388'"));
    contrato(false, QStringLiteral("01/01/2014"), QStringLiteral("31/12/2015"), QStringLiteral("3550302077388"));
    ASSERT_EQ(f->Contratos().size(), 3);
    QTest::mouseClick(f->suiBtnGravarContratos, Qt::LeftButton);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Erro ao gravar dados.")});
    // Still two rows: the removal of the old ones was undone together with the failed insert.
    EXPECT_EQ(guardados(empresa), 2);
    EXPECT_EQ(f->Contratos().size(), 3);
    EXPECT_TRUE(f->suiBtnGravarContratos->isVisible());
    // The space after the number keeps a longer one that begins with the same digits from
    // matching.
    EXPECT_TRUE(log().contains(QLatin1String("uDmCadastros 6185 "))) << log().toStdString();

    // Cancelar empties everything and leaves only the company search.
    QTest::mouseClick(f->suiBtnCancelarContratos, Qt::LeftButton);
    EXPECT_TRUE(f->Contratos().isEmpty());
    EXPECT_TRUE(f->edtNU_CNPJ_ADM->text().isEmpty());
    EXPECT_FALSE(f->grpInstrumentoVigente->isEnabled());
    EXPECT_FALSE(f->suiBtnGravarContratos->isVisible());
}

// Imprimir previews the company's sheet; whether it may go to the printer
// is the user's right 1003029.
TEST_F(Contratos, ImprimirPreviewsTheCompanySheetWithTheUsersPrintRight)
{
    // Must come before the first preview, since the reports have to be registered for one to open.
    RegistraRelatorios();
    // No company chosen: nothing opens.
    f->suiBtnVisRlClick();
    EXPECT_EQ(vistos, 0);
    escolheEmpresa();
    ASSERT_FALSE(f->edtNomeEmpresarial->text().isEmpty());
    // An empty access list makes gravaUsuario's third argument true, and that user may print
    // without holding the right. The other two share 1001116 and differ only in 1003029, so the
    // print button can depend on nothing else.
    const struct {
        const char *usuario;
        QStringList acessos;
        bool imprime;
    } casos[] = {{"ADMIN2", {}, true},
                 {"IMPRIME", {QStringLiteral("1001116"), QStringLiteral("1003029")}, true},
                 {"CONSULTA", {QStringLiteral("1001116")}, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.usuario);
        gravaUsuario(QString::fromLatin1(c.usuario), QStringLiteral("SENHA2"), c.acessos.isEmpty(), c.acessos);
        // The user changes while the same window stays open with its company, so the right has to
        // be looked up when the preview opens.
        ASSERT_TRUE(entra(QString::fromLatin1(c.usuario), QStringLiteral("SENHA2")));
        mensagens.clear();
        f->suiBtnVisRlClick();
        QList<TfrmDlgPreviewRls *> previas;
        // The preview is a window of its own, so it is searched among the top-level widgets.
        // Requiring exactly one visible also shows that the previous user's is closed.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = dynamic_cast<TfrmDlgPreviewRls *>(w); p && p->isVisible())
                previas << p;
        ASSERT_EQ(previas.size(), 1) << textos().join(u'|').toStdString();
        // The preview's parent is the report sheet, which gives access to the printed fields and
        // the page count.
        auto *ficha = dynamic_cast<TfrmRlAdmContratos *>(previas.first()->parent());
        ASSERT_TRUE(ficha);
        EXPECT_EQ(ficha->Paginas.Quantidade(), 1);
        rl::TBandaRl *b = ficha->QuickRep1.Banda(QStringLiteral("QRBand1"));
        EXPECT_EQ(b->AchaCampo(QStringLiteral("qrdCnpj"))->texto, empresa);
        EXPECT_EQ(b->AchaCampo(QStringLiteral("qrdNomeEmpresarial"))->texto, f->edtNomeEmpresarial->text());
        // isHidden tells whether the button itself was hidden, whatever the state of the windows
        // around it.
        EXPECT_EQ(previas.first()->bbtnImprimir->isHidden(), !c.imprime);
        EXPECT_TRUE(mensagens.isEmpty()) << textos().join(u'|').toStdString();
        previas.first()->close();
        // Deferred deletions normally wait for the event loop; delivering them here removes the
        // closed preview before the next user's turn.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

namespace {

// The window shows one Cancelar (its own, at the bottom), not also the
// base editor's pair.
TEST_F(Contratos, TheWindowShowsOneCancelar)
{
    QStringList cancelar;
    // The search covers nested children too. Visibility counts only because SetUp has shown the
    // window.
    for (QPushButton *b : f->findChildren<QPushButton *>())
        if (b->isVisible() && b->text().remove(u'&') == QStringLiteral("Cancelar"))
            cancelar << b->objectName();
    // Comparing names rather than a count also proves which button is left, and a failure lists
    // the extra ones.
    EXPECT_EQ(cancelar, QStringList{QStringLiteral("suiBtnCancelarContratos")});
}

} // namespace
