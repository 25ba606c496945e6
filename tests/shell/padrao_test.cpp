// The base record editor on a small editor of banks that has one control of
// every class the editor's clear and enable walks know: the walks by class,
// the operation buttons under the exclusive-use lock, Gravar without an
// operation, the deletion flow through the shared lookup dialog and the
// movement-status panel; and the routines that create and tidy windows.
#include "PadraoFixture.h"

#include "uComponentes.h"
#include "uDlgPadrao.h"
#include "uDlgSelVar.h"
#include "uFormularios.h"
#include "uMainPadrao.h"
#include "uQueryModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>
#include <stdexcept>

namespace {

// A record editor of banks (lprax023) with one control of every class.
class TfrmTeste : public TfrmPadrao {
public:
    // The tag decides which editor the form stands for: the default 1001380 is the bank editor,
    // whose writes GravaRegistro carries out, while tests pass 1001000, 1001100 or 1001390 to get
    // another lookup, question or wording from the base class.
    explicit TfrmTeste(int tag = 1001380) : TfrmPadrao(nullptr)
    {
        DefineTag(tag);
        auto *l = new QVBoxLayout(paCliente);
        // Returns the widget with its own type, so one line can create a control, name it, lay it
        // out and keep it in a typed member.
        auto add = [l](auto *w, const char *nome) {
            w->setObjectName(QString::fromLatin1(nome));
            l->addWidget(w);
            return w;
        };
        edtCodigo = add(new QLineEdit(paCliente), "edtCodigo");
        edtMascara = add(new QLineEdit(paCliente), "edtMascara");
        // Once cleared, this edit does not read as empty: QLineEdit drops the blanks of a mask but
        // keeps its separators, so the text is "/", which the clear test expects.
        edtMascara->setInputMask(QStringLiteral("99/9999"));
        // A masked edit of its own class, unlike the QLineEdit with a mask above. The clear and
        // enable walks must both pass over it, so it stays filled and enabled.
        mskPlano = add(new TMaskEdit(QStringLiteral("99999-999"), paCliente), "mskPlano");
        dtData = add(new QDateEdit(paCliente), "dtData");
        memo = add(new QPlainTextEdit(paCliente), "memo");
        cmbLista = add(new QComboBox(paCliente), "cmbLista");
        cmbLista->addItems({QStringLiteral("UM"), QStringLiteral("DOIS")});
        cmbEditavel = add(new QComboBox(paCliente), "cmbEditavel");
        cmbEditavel->setEditable(true);
        cmbEditavel->addItems({QStringLiteral("UM"), QStringLiteral("DOIS")});
        rdg = add(new TRadioGroup(QStringLiteral("Tipo"), {QStringLiteral("Sim"), QStringLiteral("Não")}, paCliente),
                  "rdg");
        grade = add(new TStringGrid(2, 4, paCliente), "grade");
        // Cells are addressed by column, then row. This heading in row 0 has to survive a clear,
        // which empties the rows below it.
        grade->DefineCells(0, 0, QStringLiteral("Código"));
        chk = add(new QCheckBox(QStringLiteral("Ativo"), paCliente), "chk");
        cgp = add(new TCheckGroup(QStringLiteral("Dias"), {QStringLiteral("Seg"), QStringLiteral("Ter")}, paCliente),
                  "cgp");
        rdb = add(new QRadioButton(QStringLiteral("Opção"), paCliente), "rdb");
        btn = add(new QPushButton(QStringLiteral("Pesquisar"), paCliente), "btn");
        lst = add(new QListWidget(paCliente), "lst");
        lst->addItem(QStringLiteral("item"));
        arv = add(new QTreeWidget(paCliente), "arv");
        arv->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("nó")}));
        // A group box holds controls of its own, which the walks reach.
        auto *grupo = add(new QGroupBox(QStringLiteral("Grupo"), paCliente), "grupo");
        auto *lg = new QVBoxLayout(grupo);
        // The parent is the group box and not paCliente, so a walk that looked at direct children
        // alone would miss this edit.
        edtNoGrupo = new QLineEdit(grupo);
        edtNoGrupo->setObjectName(QStringLiteral("edtNoGrupo"));
        lg->addWidget(edtNoGrupo);
    }

    // Gives the controls a state that a clear would visibly change. Without it, the controls that
    // must be kept could not be told from those that were emptied.
    void enche()
    {
        edtCodigo->setText(QStringLiteral("001"));
        // The digits are given without the separator; the mask 99/9999 places them, so the edit
        // shows "12/2015".
        edtMascara->setText(QStringLiteral("122015"));
        mskPlano->setText(QStringLiteral("01310100"));
        dtData->setDate(QDate(2015, 12, 1));
        // Taken from the control after the date is set, because the shown text depends on its
        // display format. The clear test compares against it to notice a date blanked on screen
        // while its value stays the same.
        dataMostrada = dtData->text();
        memo->setPlainText(QStringLiteral("linha"));
        cmbLista->setCurrentIndex(1);
        cmbEditavel->setCurrentIndex(1);
        rdg->DefineItemIndex(0);
        // Four rows, so that the shrink to two after a clear can be seen. Row 2 is left blank
        // between two filled ones.
        grade->DefineRowCount(4);
        grade->DefineCells(0, 1, QStringLiteral("A"));
        grade->DefineCells(0, 3, QStringLiteral("C"));
        chk->setChecked(true);
        cgp->DefineChecked(1, true);
        rdb->setChecked(true);
        lst->setCurrentRow(0);
        edtNoGrupo->setText(QStringLiteral("X"));
    }

    // Stands in for a descendant's checks: it counts its calls and answers what the test put in
    // `valida`, so a test can tell a save that was never validated from one that was refused.
    bool ValidaRegistro() override
    {
        ++validacoes;
        return valida;
    }
    bool PodeExcluirRegistro() override { return podeExcluir; }
    // The key taken by RetiraChave is kept in `carregada`, which lets a test check which record
    // the lookup handed over as well as what the edit shows.
    void CarregaRegistro() override
    {
        TfrmPadrao::CarregaRegistro();
        RetiraChave(carregada);
        edtCodigo->setText(carregada);
    }
    // Writes the bank of the code edit (delete: the chosen bank) as the
    // bank editor would, in the current operation.
    bool GravaRegistro(bool) override
    {
        // Counted before the tag is looked at, so the counters also hold for editors that write
        // nothing to the database.
        ++gravacoes;
        operacoes << OperacaoAtual();
        // Other tags report success without touching the tables, since the code below can only
        // write a bank.
        if (Tag() != 1001380)
            return true;
        TBanco banco;
        // A deletion takes its code from the key the base class holds for it; the other operations
        // take it from the edit, where the user typed it.
        banco.cod_banco = OperacaoAtual() == 3 ? FChaveExclusao : edtCodigo->text();
        banco.descricao = QStringLiteral("BANCO TESTE");
        banco.data_atu = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        return dmCadastros->GravaDadosBanco(OperacaoAtual(), banco, false);
    }
    // Opens the base class's key to the tests, which plant a leftover key and then check that the
    // delete button dropped it.
    void defineChave(const QString &c) { FChave = c; }
    QString chave() const { return FChave; }

    // None of these pointers is owned here: the controls are children of paCliente or of the group
    // box, so Qt deletes them with the form.
    QLineEdit *edtCodigo, *edtMascara, *edtNoGrupo;
    TMaskEdit *mskPlano;
    QDateEdit *dtData;
    QPlainTextEdit *memo;
    QComboBox *cmbLista, *cmbEditavel;
    TRadioGroup *rdg;
    TStringGrid *grade;
    QCheckBox *chk;
    TCheckGroup *cgp;
    QRadioButton *rdb;
    QPushButton *btn;
    QListWidget *lst;
    QTreeWidget *arv;

    // With both flags true, validation and deletion go through. A test turns one off to see the
    // flow stop at that point.
    bool valida = true;
    bool podeExcluir = true;
    int validacoes = 0;
    int gravacoes = 0;
    // The operation current at each write, in order. It shows that a deletion arrived as operation
    // 3, which the count alone would not.
    QList<int> operacoes;
    QString carregada;
    QString dataMostrada;
};

// Held as UTF-8 and compared through QString::fromUtf8. The \r is the line break the messages use
// and belongs to the expected text.
const char kExclusivo[] = "ATENÇÃO : \rBanco de dados em uso exclusivo por outro usuário, tente mais tarde.";

// Gives each test two banks, 001 and 104, and an open bank editor. Counts in the tests start from
// these two rows.
class Padrao : public PadraoTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, as the inserts and the form depend on what it prepares.
        PadraoTest::SetUp();
        executa({QStringLiteral("insert into lprax023 (cod_banco, descricao) values ('001', 'BANCO DO BRASIL')"),
                 QStringLiteral("insert into lprax023 (cod_banco, descricao) values ('104', 'CAIXA ECONOMICA')")});
        form = new TfrmTeste();
        form->show();
        // Lets the pending show and layout events run, so that the controls have their final
        // places before a test clicks on them.
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        // The form goes before the base tear-down, so it is never left alive after the
        // surroundings it was created in.
        delete form;
        PadraoTest::TearDown();
    }
    int bancos() { return conta(QStringLiteral("select count(*) from lprax023")); }
    TfrmTeste *form = nullptr;
};

} // namespace

// Fills the form, clears it once and then asks every control whether it was emptied, the kept
// classes included.
TEST_F(Padrao, ClearActsByClassAndKeepsDateAndPlainMaskedEdits)
{
    form->enche();
    form->LimpaCampos();
    struct Caso {
        const char *controle;
        bool limpo;
        // Must return true when the control counts as cleared. For a kept control it returns true
        // as soon as its value has changed, so the expected answer there is false.
        std::function<bool()> estaLimpo;
    };
    // A lambda cannot capture the fixture's member by name; the local copy of the pointer keeps
    // the captures short and explicit.
    TfrmTeste *f = form;
    const QList<Caso> casos = {
        {"edit", true, [f] { return f->edtCodigo->text().isEmpty(); }},
        {"masked edit of the skin", true, [f] { return f->edtMascara->text() == QLatin1String("/"); }},
        {"edit inside a group box", true, [f] { return f->edtNoGrupo->text().isEmpty(); }},
        {"memo", true, [f] { return f->memo->toPlainText().isEmpty(); }},
        {"combo box", true, [f] { return f->cmbLista->currentIndex() == -1 && f->cmbLista->currentText().isEmpty(); }},
        {"editable combo box", true, [f] { return f->cmbEditavel->currentText().isEmpty(); }},
        {"radio group", true, [f] { return f->rdg->ItemIndex() == -1; }},
        {"string grid", true,
         [f] {
             // Filled with four rows, the grid must come back with two: the heading, still reading
             // "Código", and one empty row.
             return f->grade->RowCount() == 2 && f->grade->Cells(0, 1).isEmpty()
                 && f->grade->Cells(0, 0) == QStringLiteral("Código");
         }},
        {"check box", true, [f] { return !f->chk->isChecked(); }},
        {"check group", true, [f] { return !f->cgp->Checked(0) && !f->cgp->Checked(1); }},
        {"date edit", false,
         [f] { return f->dtData->date() != QDate(2015, 12, 1) || f->dtData->text() != f->dataMostrada; }},
        {"plain masked edit", false, [f] { return f->mskPlano->text() != QLatin1String("01310-100"); }},
        {"radio button", false, [f] { return !f->rdb->isChecked(); }},
        {"list", false, [f] { return f->lst->currentRow() != 0; }},
        {"tree", false, [f] { return f->arv->topLevelItemCount() == 0; }},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(c.estaLimpo(), c.limpo) << c.controle;
}

// Controls marked as following must match the state passed to HabilitaEdicao; the others have to
// stay enabled whatever is passed.
TEST_F(Padrao, EnableActsByClassIncludingDateEditsAndTheEditorsButtons)
{
    struct Caso {
        const char *controle;
        QWidget *w;
        bool segue; // follows the editing state
    };
    TfrmTeste *f = form;
    const QList<Caso> casos = {
        {"edit", f->edtCodigo, true},
        {"masked edit of the skin", f->edtMascara, true},
        {"edit inside a group box", f->edtNoGrupo, true},
        {"date edit", f->dtData, true},
        {"memo", f->memo, true},
        {"combo box", f->cmbLista, true},
        {"editable combo box", f->cmbEditavel, true},
        {"radio group", f->rdg, true},
        {"string grid", f->grade, true},
        {"check box", f->chk, true},
        {"check group", f->cgp, true},
        {"radio button", f->rdb, true},
        {"button", f->btn, true},
        {"Gravar", f->suiBtnGravar, true},
        {"Cancelar", f->suiBtnCancelar, true},
        {"plain masked edit", f->mskPlano, false},
        {"list", f->lst, false},
        {"tree", f->arv, false},
        {"tool button Incluir", f->suiBtnInc, false},
        {"tool button Sair", f->suiBtnSair, false},
    };
    // The form opens with editing off, so the first false repeats the state it opened in. The
    // second one, after true, proves that the walk also disables what it enabled.
    for (bool estado : {false, true, false}) {
        form->HabilitaEdicao(estado);
        // For a control that does not follow, the expected value is true in all three rounds, so a
        // walk that wrongly disabled the list or the Sair button would show here.
        for (const Caso &c : casos)
            EXPECT_EQ(c.w->isEnabled(), c.segue ? estado : true) << c.controle << " after " << estado;
    }
}

// The state other tests start from: no operation, the save panel hidden, the edits disabled and
// the operation buttons ready.
TEST_F(Padrao, OpensEmptyAndReadOnly)
{
    EXPECT_EQ(form->OperacaoAtual(), 0);
    EXPECT_FALSE(form->paBtns->isVisible());
    EXPECT_FALSE(form->edtCodigo->isEnabled());
    EXPECT_TRUE(form->suiBtnInc->isEnabled());
    EXPECT_FALSE(form->paInfoConsist->isVisible());
    EXPECT_FALSE(form->toolBtnAux1->isVisible());
    // The number on a button is also the operation it starts, the one OperacaoAtual then returns:
    // 1 includes, 3 deletes, 4 consults. GravaRegistro relies on the same numbers.
    EXPECT_EQ(TfrmPadrao::TagBotao(form->suiBtnInc), 1);
    EXPECT_EQ(TfrmPadrao::TagBotao(form->suiBtnAlt), 2);
    EXPECT_EQ(TfrmPadrao::TagBotao(form->suiBtnExc), 3);
    EXPECT_EQ(TfrmPadrao::TagBotao(form->suiBtnCon), 4);
    EXPECT_EQ(TfrmPadrao::TagBotao(form->suiBtnVisRl), 6);
    // The tag can also be read as a Qt property, which works through a plain QObject pointer
    // without knowing the form's class.
    EXPECT_EQ(form->property("Tag").toInt(), 1001380);
}

// Walks one form through four saves in turn: with no operation, with the question cancelled, with
// it accepted and with the validation refused.
TEST_F(Padrao, GravarWithoutAnOperationWritesNothing)
{
    // Called directly because the save panel is hidden while no operation runs, so a click could
    // not reach the button.
    form->suiBtnGravarClick();
    // Validation runs before the operation is looked at, so it counts one call even though nothing
    // is written or asked.
    EXPECT_EQ(form->validacoes, 1);
    EXPECT_EQ(form->gravacoes, 0);
    EXPECT_TRUE(mensagens.isEmpty());
    EXPECT_EQ(bancos(), 2);

    // Including: "Confirma ?" answered Cancelar writes nothing either, and
    // keeps the operation; OK writes and ends it.
    QTest::mouseClick(form->suiBtnInc, Qt::LeftButton);
    ASSERT_EQ(form->OperacaoAtual(), 1);
    EXPECT_TRUE(form->paBtns->isVisible());
    EXPECT_TRUE(form->edtCodigo->isEnabled());
    // Bank 237 is not among the two inserted by the set-up, so accepting the save must raise the
    // count from 2 to 3.
    form->edtCodigo->setText(QStringLiteral("237"));
    // Answers are used up in order. Only the first click below gets this cancel; the second finds
    // the list empty and has its question accepted.
    respostas = {mrCancel};
    QTest::mouseClick(form->suiBtnGravar, Qt::LeftButton);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Confirma ?")});
    EXPECT_EQ(form->gravacoes, 0);
    EXPECT_EQ(form->OperacaoAtual(), 1);
    QTest::mouseClick(form->suiBtnGravar, Qt::LeftButton);
    EXPECT_EQ(form->gravacoes, 1);
    EXPECT_EQ(bancos(), 3);
    // A finished save returns the form to its opening state: operation 0, panel hidden and edits
    // disabled.
    EXPECT_EQ(form->OperacaoAtual(), 0);
    EXPECT_FALSE(form->paBtns->isVisible());
    EXPECT_FALSE(form->edtCodigo->isEnabled());

    // A refused validation stops before the question.
    mensagens.clear();
    QTest::mouseClick(form->suiBtnInc, Qt::LeftButton);
    // Set after Incluir, so the refusal meets a form that is truly in an operation. The operation
    // has to stay at 1, leaving the user's typing open to correction.
    form->valida = false;
    QTest::mouseClick(form->suiBtnGravar, Qt::LeftButton);
    EXPECT_TRUE(mensagens.isEmpty());
    EXPECT_EQ(form->OperacaoAtual(), 1);
}

// A row in SemaforoFuncoes is the lock. It must stop the three operations that change data, yet
// let a record be looked up.
TEST_F(Padrao, ExclusiveLockRefusesChangesButNotConsultar)
{
    // The lock is planted under function 6000200, the code the process dialog uses for making a
    // backup.
    executa(QStringLiteral("insert into SemaforoFuncoes (CdFuncao, Usuario) values (6000200, '0000AAAA')"));
    for (QToolButton *b : {form->suiBtnInc, form->suiBtnAlt, form->suiBtnExc}) {
        mensagens.clear();
        QTest::mouseClick(b, Qt::LeftButton);
        // Fatal on purpose: the next lines read mensagens[0], which would not exist if the message
        // had not come.
        ASSERT_EQ(mensagens.size(), 1) << b->objectName().toStdString();
        EXPECT_EQ(mensagens[0].first, TfrmDlgPadrao::MsgAviso);
        EXPECT_EQ(mensagens[0].second, QString::fromUtf8(kExclusivo));
        EXPECT_FALSE(form->paBtns->isVisible());
        EXPECT_FALSE(form->edtCodigo->isEnabled());
        // The refused button still leaves its own number as the current operation. What shows the
        // refusal is the hidden panel and the disabled edits, not a return to 0.
        EXPECT_EQ(form->OperacaoAtual(), TfrmPadrao::TagBotao(b));
    }
    EXPECT_EQ(vistos, 0); // no lookup was offered
    EXPECT_EQ(form->gravacoes, 0);

    mensagens.clear();
    // Must be set before the click. The click opens the lookup modally and does not return until
    // this handler has chosen bank 104 and the dialog has closed.
    aoAbrirModal([](QWidget *d) { EscolheNaConsulta(d, QStringLiteral("104")); });
    QTest::mouseClick(form->suiBtnCon, Qt::LeftButton);
    EXPECT_EQ(vistos, 1);
    EXPECT_TRUE(mensagens.isEmpty());
    EXPECT_EQ(form->carregada, QStringLiteral("104"));
    // Filled by CarregaRegistro, so the key went from the lookup through the base class to the
    // form.
    EXPECT_EQ(form->edtCodigo->text(), QStringLiteral("104"));
    EXPECT_EQ(form->OperacaoAtual(), 4);
    // Shown without Gravar: nothing can be saved.
    EXPECT_FALSE(form->paBtns->isVisible());
    EXPECT_EQ(form->gravacoes, 0);

    // The lock gone, Incluir runs.
    executa(QStringLiteral("delete from SemaforoFuncoes"));
    mensagens.clear();
    QTest::mouseClick(form->suiBtnInc, Qt::LeftButton);
    EXPECT_TRUE(mensagens.isEmpty());
    EXPECT_TRUE(form->paBtns->isVisible());
}

TEST_F(Padrao, ExcluirAsksForTheRecordFirstAndACancelledLookupDeletesNothing)
{
    // A key left from before does not count: the button clears it.
    form->defineChave(QStringLiteral("001"));
    aoAbrirModal(CancelaConsulta);
    QTest::mouseClick(form->suiBtnExc, Qt::LeftButton);
    EXPECT_EQ(vistos, 1);
    EXPECT_TRUE(mensagens.isEmpty());
    EXPECT_EQ(form->gravacoes, 0);
    EXPECT_EQ(bancos(), 2);
    EXPECT_EQ(form->OperacaoAtual(), 0);
    // An empty key proves both that the old one was dropped and that the cancelled lookup put
    // nothing in its place.
    EXPECT_TRUE(form->chave().isEmpty());
    EXPECT_FALSE(form->edtCodigo->isEnabled());
}

TEST_F(Padrao, DeletionQuestionOfARecord)
{
    // Answered Cancelar: nothing deleted; OK: the chosen bank goes.
    for (int resposta : {mrCancel, mrOk}) {
        mensagens.clear();
        respostas = {resposta};
        aoAbrirModal([](QWidget *d) { EscolheNaConsulta(d, QStringLiteral("001")); });
        QTest::mouseClick(form->suiBtnExc, Qt::LeftButton);
        ASSERT_EQ(mensagens.size(), 1);
        EXPECT_EQ(mensagens[0].first, TfrmDlgPadrao::MsgPergunta);
        // The name in the question comes from the chosen record, so bank 001 is asked about by its
        // description and not by its code.
        EXPECT_EQ(mensagens[0].second, QStringLiteral("Excluir BANCO DO BRASIL ?"));
        EXPECT_EQ(form->OperacaoAtual(), 0);
    }
    // One write for two rounds: the cancelled question never reached GravaRegistro, and the
    // accepted one arrived as operation 3.
    EXPECT_EQ(form->operacoes, QList<int>{3});
    EXPECT_EQ(bancos(), 1);
    EXPECT_EQ(valor(QStringLiteral("select cod_banco from lprax023")), QStringLiteral("104"));

    // A record the descendant refuses to delete is not offered.
    form->podeExcluir = false;
    mensagens.clear();
    aoAbrirModal([](QWidget *d) { EscolheNaConsulta(d, QStringLiteral("104")); });
    QTest::mouseClick(form->suiBtnExc, Qt::LeftButton);
    EXPECT_TRUE(mensagens.isEmpty());
    EXPECT_EQ(bancos(), 1);
}

TEST_F(Padrao, DeletionQuestionOfTheEstablishmentEditor)
{
    // The establishment refers to its municipality through code 355030, so both rows are inserted
    // for the lookup to offer it.
    executa({QStringLiteral("insert into nprax005 (cod_mun, nome_mun, uf) values ('355030', 'SAO PAULO', 'SP')"),
             QStringLiteral("insert into lprax004 (unidade_id, volk, codmungest, nome_fanta) "
                            "values ('3550302077345', '2077345', '355030', 'UBS CENTRO')")});
    // It lives on the stack, so it must not be closed through the form's own closing, which by
    // default frees the form.
    TfrmTeste estab(1001000);
    estab.show();
    respostas = {mrCancel};
    aoAbrirModal([](QWidget *d) { EscolheNaConsulta(d, QStringLiteral("3550302077345")); });
    QTest::mouseClick(estab.suiBtnExc, Qt::LeftButton);
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens[0].first, TfrmDlgPadrao::MsgPergunta);
    // This editor has a fixed warning that does not name the record, unlike the question built for
    // a bank.
    EXPECT_EQ(mensagens[0].second, QStringLiteral("ATENÇÃO : \rEste Estabelecimento será EXCLUÍDO da sua base LOCAL. "
                                                  "\r\rConfirma a exclusão ? "));
    EXPECT_EQ(estab.gravacoes, 0);
}

TEST_F(Padrao, CancelarAsksFirst)
{
    QTest::mouseClick(form->suiBtnInc, Qt::LeftButton);
    form->edtCodigo->setText(QStringLiteral("237"));
    // Answered Não, the edit stays; Sim cancels it.
    respostas = {mrNo};
    QTest::mouseClick(form->suiBtnCancelar, Qt::LeftButton);
    // Both the kind of the message and its text are compared, since a yes/no question offers other
    // buttons than the OK/Cancel ones.
    EXPECT_EQ(mensagens, (QList<QPair<int, QString>>{
                             {TfrmDlgPadrao::MsgSimNao, QStringLiteral("Cancelar a edição de dados ?")}}));
    EXPECT_EQ(form->OperacaoAtual(), 1);
    EXPECT_EQ(form->edtCodigo->text(), QStringLiteral("237"));
    QTest::mouseClick(form->suiBtnCancelar, Qt::LeftButton);
    EXPECT_EQ(form->OperacaoAtual(), 0);
    EXPECT_TRUE(form->edtCodigo->text().isEmpty());
    EXPECT_FALSE(form->paBtns->isVisible());
}

// A filter set for a lookup must reach the next one opened and no later one, or an old filter
// would silently hide records.
TEST_F(Padrao, FiltersServeOneLookup)
{
    // Lookup 1001390 lists the agencies of the bank in filter 1.
    executa({QStringLiteral("insert into lprax024 (num_agen, cod_banco, nome_agenc, uf_agenc) "
                            "values ('12345', '001', 'CENTRO', '35')"),
             QStringLiteral("insert into lprax024 (num_agen, cod_banco, nome_agenc, uf_agenc) "
                            "values ('00010', '104', 'SE', '35')")});
    TfrmTeste agencias(1001390);
    agencias.show();
    agencias.DefineFiltroConsulta(QStringLiteral("104"), QString(), QString());
    // Starts at a value no row count can have, so a handler that never ran cannot be taken for an
    // empty list.
    int linhas = -1;
    aoAbrirModal([&linhas](QWidget *d) {
        auto *dlg = dynamic_cast<TfrmDlgSelVar *>(d);
        // Fetched to the end before counting, so the number does not depend on how much of the
        // list had been loaded.
        dlg->Lista()->fetchAll();
        linhas = dlg->Lista()->rowCount();
        EXPECT_EQ(dlg->Filtro1(), QStringLiteral("104"));
        CancelaConsulta(d);
    });
    QTest::mouseClick(agencias.suiBtnCon, Qt::LeftButton);
    // Two agencies were inserted and one belongs to bank 104, so the filter is seen to act on the
    // rows as well as being stored in the dialog.
    EXPECT_EQ(linhas, 1);
    // No filter is set before this second opening. It must come up empty even though the first
    // lookup was cancelled and not completed.
    aoAbrirModal([](QWidget *d) {
        auto *dlg = dynamic_cast<TfrmDlgSelVar *>(d);
        EXPECT_TRUE(dlg->Filtro1().isEmpty());
        CancelaConsulta(d);
    });
    QTest::mouseClick(agencias.suiBtnCon, Qt::LeftButton);
    EXPECT_EQ(vistos, 2);
}

TEST_F(Padrao, MovementStatusPanel)
{
    // Tag 1001100 takes the feminine wording. The rows also fix which input wins: a history month
    // beats everything, then states C, G and O ignore the deactivation, and with status 2 a
    // deactivation hides "Consistido".
    struct Caso {
        int tag;
        const char *status;
        const char *desativacao;
        const char *historico;
        const char *texto;
        QColor cor;
        const char *titulo;
    };
    // The colour expected with status O, where the panel carries no text.
    const QColor bege(239, 235, 222);
    const QList<Caso> casos = {
        {1001380, "1", "", "", "Não aprovado", QColor(255, 0, 0), "Status"},
        {1001100, "1", "", "", "Não aprovada", QColor(255, 0, 0), "Status"},
        {1001380, "2", "", "", "Consistido", QColor(0, 128, 0), "Status"},
        {1001100, "2", "", "", "Consistida", QColor(0, 128, 0), "Status"},
        {1001000, "3", "", "", "Exportado", QColor(0, 0, 255), "Status"},
        {1001100, "3", "", "", "Exportada", QColor(0, 0, 255), "Status"},
        {1001000, "7", "", "", "Consistindo...", QColor(128, 0, 0), "Status"},
        {1001000, "2", "05", "", "Desativado", QColor(128, 128, 128), "Status"},
        {1001100, "2", "05", "", "Desativada", QColor(128, 128, 128), "Status"},
        {1001000, "C", "05", "", "Carregando...", QColor(128, 128, 0), "Status"},
        {1001000, "G", "", "", "Gravando...", QColor(0, 128, 0), "Status"},
        {1001000, "O", "05", "", "", bege, "Status"},
        {1001000, "2", "", "201512", "HISTÓRICO", Qt::black, "Consultando"},
        {1001100, "O", "05", "201512", "HISTÓRICO", Qt::black, "Consultando"},
    };
    for (const Caso &c : casos) {
        // A new form for each row, so that no text or colour from the row before can make a check
        // pass.
        TfrmTeste f(c.tag);
        // The history month is held by the shared data module and not by the form, so it is set in
        // every round, the empty value included.
        dm->DefineCompetenciaHistorico(QString::fromUtf8(c.historico));
        f.MostraStatusMov(QString::fromUtf8(c.status), QString::fromUtf8(c.desativacao));
        // Joins the inputs into a label such as "1001100 O/05/201512", which tells which row
        // failed.
        const std::string nome = std::to_string(c.tag) + " " + c.status + "/" + c.desativacao + "/" + c.historico;
        EXPECT_EQ(f.paStatusMov->text(), QString::fromUtf8(c.texto)) << nome;
        EXPECT_EQ(f.CorStatusMov(), c.cor) << nome;
        EXPECT_EQ(f.grbInfoStatus->title(), QString::fromUtf8(c.titulo)) << nome;
    }
    // The last row leaves 201512 in the shared module; without this, later tests would run as if
    // consulting the history.
    dm->DefineCompetenciaHistorico(QString());
}

TEST_F(Padrao, ClosingFreesOrHides)
{
    // QPointer becomes null when its object is deleted, so the form's end can be checked without
    // touching freed memory.
    QPointer<TfrmTeste> livre = new TfrmTeste();
    livre->show();
    livre->suiBtnSairClick();
    // Closing only posts the deletion, and a plain round of events outside a loop may leave it
    // waiting. Sending the deferred deletions explicitly makes it happen before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(livre.isNull());

    QPointer<TfrmTeste> fica = new TfrmTeste();
    fica->DefineLiberaAoFechar(false);
    fica->show();
    fica->FechaCadastro();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Fatal, because the next line reaches through the pointer.
    ASSERT_FALSE(fica.isNull());
    EXPECT_FALSE(fica->isVisible());
    // With freeing turned off, the form stays with whoever created it, so the test has to delete
    // it.
    delete fica.data();
}

// ---- The routines that create and tidy windows -----------------------------------

TEST_F(PadraoTest, FormRoutines)
{
    // A form that cannot be made gives the plain message and no form.
    QWidget *nenhum = CriaFormulario([]() -> QWidget * { throw std::runtime_error("falha"); });
    EXPECT_EQ(nenhum, nullptr);
    // The user gets a fixed text; the exception's own "falha" must not appear in it.
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Erro ao executar operacao")});
    QWidget *criado = CriaFormulario([] { return new TfrmTeste(); });
    ASSERT_NE(criado, nullptr);
    // The routine also shows the form it made. The form then belongs to the caller, which deletes
    // it here.
    EXPECT_TRUE(criado->isVisible());
    delete criado;

    // Modal: True only for OK; a failure is False.
    for (int resultado : {mrOk, mrCancel}) {
        aoAbrirModal([resultado](QWidget *d) { static_cast<QDialog *>(d)->done(resultado); });
        // Filled inside the factory below, as the test has no other way to reach a dialog that is
        // created and destroyed within the call.
        QPointer<TfrmDlgPadrao> visto;
        const bool ok = MostraFormularioModal([&visto] {
            visto = new TfrmDlgPadrao();
            return visto.data();
        });
        EXPECT_EQ(ok, resultado == mrOk);
        // Null right after the call, with no deferred deletions sent, so the dialog is destroyed
        // before the routine returns.
        EXPECT_TRUE(visto.isNull()); // freed
    }
    EXPECT_FALSE(MostraFormularioModal([]() -> QWidget * { throw std::runtime_error("falha"); }));

    // The grid keeps its fixed rows and one empty row.
    TStringGrid grade(3, 6);
    // Makes row 0 the heading. Cleaning then goes from six rows to two: the one fixed row plus one
    // empty row.
    grade.DefineFixedRows(1);
    grade.DefineCells(1, 0, QStringLiteral("Nome"));
    for (int l = 1; l < 6; ++l)
        grade.DefineCells(1, l, QStringLiteral("x"));
    LimpaGrade(&grade);
    EXPECT_EQ(grade.RowCount(), 2);
    EXPECT_EQ(grade.Cells(1, 0), QStringLiteral("Nome"));
    EXPECT_TRUE(grade.Cells(1, 1).isEmpty());
    // A null grid is accepted and ignored; the check is simply that the call returns.
    LimpaGrade(nullptr);

    // The focus move leaves a control that cannot take it alone.
    TfrmTeste f;
    f.show();
    // A widget reports focus only while its window is the active one, so without this the checks
    // below could fail for reasons unrelated to DefineFoco.
    QApplication::setActiveWindow(&f);
    // The form opens with its edits disabled, and a disabled edit cannot take the focus.
    f.HabilitaEdicao(true);
    DefineFoco(f.edtCodigo);
    EXPECT_TRUE(f.edtCodigo->hasFocus());
    f.memo->setEnabled(false);
    DefineFoco(f.memo);
    EXPECT_TRUE(f.edtCodigo->hasFocus());
    // The list is enabled but hidden, the other reason a control cannot take the focus. After each
    // attempt the focus must still be on the code edit.
    f.lst->hide();
    DefineFoco(f.lst);
    EXPECT_TRUE(f.edtCodigo->hasFocus());
    DefineFoco(nullptr);
}
