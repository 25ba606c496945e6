// The item lists of the establishment editor, driven on the beds list as a
// user drives it: the entry, Incluir, the boxes, Alterar and its second
// click, Esc, the blink of the Alterar captions, the locking of the other
// lists, Excluir seleção and the journal of removed rows; then the lookup
// dispatcher behind the "Pesquisar" buttons.
#include "GravacaoFixture.h"
#include "uArvoreItens.h"
#include "uDlgSelVar.h"
#include "uModBasicoListas.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Messages are compared whole in these tests, so the prefix has to match down to its trailing
// carriage return. The confirmation questions, such as "Confirma alteração ?", are expected
// without it.
const QString kAtencao = QStringLiteral("ATENÇÃO : \r");

// The beds list as its own code instantiates the shared flows: the key is
// the bed code, the entry a bed chosen through its lookup and the count.
struct ListaLeitos {
    // Borrowed, not owned: SetUp points it at the fixture's form before the buttons are connected,
    // and the lambdas below use it without a null check.
    TfrmModBasico *f;

    // Hands the shared flow three callables: a check that returns a message, or an empty string
    // when the entry is acceptable; a builder that turns the entry into a record; and the key by
    // which duplicates are found. The Incluir button passes false for `altera`; on the alter path
    // the value comes from the flow started in Altera.
    bool Inclui(bool altera)
    {
        return IncluiItemLista<TLeito>(
            *f, f->vstLeitos, altera,
            [this] {
                // The bed code is tested before the count, so an entry missing both reports the
                // bed only.
                if (f->FCodLeito.isEmpty())
                    return QStringLiteral("Informe o leito.");
                // A count made only of blanks is treated as missing. The builder below trims in
                // the same way, so what passes here is never stored as an empty count.
                if (f->edtQtLeitosExist->text().trimmed().isEmpty())
                    return QStringLiteral("Informe a quantidade de leitos existentes.");
                return QString();
            },
            [this] {
                // The builder sets neither `usuario` nor `Inalterado`. The tests still expect an
                // included item to carry the current user and to read as not Inalterado, so do not
                // look for either here.
                TLeito l;
                l.cod_leito = f->FCodLeito;
                l.codtpleito = QStringLiteral("1");
                l.DescricaoLeito = f->edtDsLeito->text();
                l.qtde_exist = f->edtQtLeitosExist->text().trimmed();
                return l;
            },
            [](const TLeito &l) { return QStringList{l.cod_leito}; });
    }
    // The same call serves both clicks on Alterar. The first takes the checked item into the entry
    // and puts 1001230 in FCodigoAlteracao; a click while that code is set asks for confirmation
    // and goes on through the last lambda to Inclui, so an altered entry passes the same check,
    // builder and key as a new one.
    void Altera()
    {
        AlteraItemLista<TLeito>(
            *f, f->vstLeitos, 1001230,
            [this](const TLeito &l) {
                // These are the fields Inclui reads back. One left out here would make the
                // confirming click fail the check or write a blank value over the item. The bed
                // type is not restored because the builder sets it to a constant.
                f->FCodLeito = l.cod_leito;
                f->edtDsLeito->setText(l.DescricaoLeito);
                f->edtQtLeitosExist->setText(l.qtde_exist);
            },
            [this](bool altera) { Inclui(altera); });
    }
};

// Builds a bed as if it had come from the database: code "01" gives the name "LEITO 01".
TLeito LeitoCarregado(const QString &codigo, const QString &qtde)
{
    TLeito l;
    l.cod_leito = codigo;
    l.codtpleito = QStringLiteral("1");
    l.DescricaoLeito = QStringLiteral("LEITO ") + codigo;
    l.qtde_exist = qtde;
    // This flag is what separates a loaded bed from one typed by the user. Altering the item drops
    // it, and the deletion test relies on it to tell which removed rows go to FListaExclusao.
    l.Inalterado = true;
    return l;
}

class ListasTest : public GravacaoTest {
protected:
    // The base SetUp runs first because it provides the form. A failed ASSERT here ends the set-up
    // and keeps the test body from running, so no test works on a missing form.
    void SetUp() override
    {
        GravacaoTest::SetUp();
        ASSERT_TRUE(f);
        lista.f = f.get();
        // The mechanism is driven through this test's own instance of the
        // beds list, in place of the editor's handlers of these buttons.
        for (QPushButton *b : {f->btnIncluiLeito, f->btnAlteraLeitos, f->btnExcluiLeito})
            QObject::disconnect(b, nullptr, f.get(), nullptr);
        // Incluir leaves any alteration in progress before adding, so the entry is taken as a new
        // item. Passing the form as context object drops the connection when the form is
        // destroyed; the lambda itself captures the test object.
        QObject::connect(f->btnIncluiLeito, &QPushButton::clicked, f.get(), [this] {
            f->InterrompeAlteracao();
            lista.Inclui(false);
        });
        QObject::connect(f->btnAlteraLeitos, &QPushButton::clicked, f.get(), [this] { lista.Altera(); });
        QObject::connect(f->btnExcluiLeito, &QPushButton::clicked, f.get(),
                         [this] { f->ExcluiItensMarcados(f->vstLeitos); });
        // The editor is opened for a new establishment and the beds page is brought to the front
        // before anything is clicked or typed. The messages are cleared last, so each test starts
        // counting from its own first action.
        abre(f->suiBtnInc, QString());
        f->pageCtrlModulos->setCurrentWidget(f->tbsModLeitos);
        mensagens.clear();
    }

    // A bed as the user enters it: the lookup's pending code, its name and
    // the count typed.
    void Entra(const QString &codigo, const QString &qtde)
    {
        // The code goes straight into the pending field because that field, not the visible name,
        // is what the check in Inclui tests and the key is built from.
        f->FCodLeito = codigo;
        f->edtDsLeito->setText(QStringLiteral("LEITO ") + codigo);
        Digita(f->edtQtLeitosExist, qtde);
    }
    // A real mouse click rather than a direct call: Qt ignores it on a disabled button, so each
    // use also depends on the button being enabled at that moment.
    void Clica(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton); }
    // Returns a list by value, in tree order, so index 1 here and node 1 in Arvore() are the same
    // bed. Call it again after every action; an earlier result does not follow the tree.
    QList<TLeito> Leitos() const { return RegistrosArvore<TLeito>(f->vstLeitos); }
    TArvoreItens *Arvore() const { return ArvoreItens(f->vstLeitos); }

    ListaLeitos lista;
};

// Runs one entry through success, refusal as a duplicate, refusal by the check, and success again.
// The steps build on each other: the refused ones must leave both the list and the typed values as
// they were.
TEST_F(ListasTest, IncludeAddsNewItemsAtTheEndAndRefusesDuplicates)
{
    EXPECT_FALSE(f->ListaAlterada(f->vstLeitos));
    Entra(QStringLiteral("01"), QStringLiteral("3"));
    Clica(f->btnIncluiLeito);
    // Fatal on purpose: the checks that follow index element 0, which must exist.
    ASSERT_EQ(Leitos().size(), 1);
    EXPECT_TRUE(f->ListaAlterada(f->vstLeitos));
    // The entry is cleared for the next item.
    EXPECT_TRUE(f->edtQtLeitosExist->text().isEmpty());
    EXPECT_TRUE(f->FCodLeito.isEmpty());
    // The item is new, unchecked, and carries the user who entered it.
    EXPECT_FALSE(Arvore()->Inalterado(0));
    EXPECT_FALSE(Arvore()->Marcado(0));
    EXPECT_EQ(Leitos()[0].usuario, f->FUsuario);

    // The same bed with another count is the same item.
    Entra(QStringLiteral("01"), QStringLiteral("5"));
    Clica(f->btnIncluiLeito);
    ASSERT_EQ(textos(), QStringList{kAtencao + QStringLiteral("Dados já cadastrados.")});
    EXPECT_EQ(Leitos().size(), 1);
    // Still the count of the first entry: a refused duplicate must not overwrite the stored 3 with
    // the typed 5.
    EXPECT_EQ(Leitos()[0].qtde_exist, QStringLiteral("3"));
    // The entry stays for the user to correct.
    EXPECT_EQ(f->edtQtLeitosExist->text(), QStringLiteral("5"));
    EXPECT_EQ(f->FCodLeito, QStringLiteral("01"));

    // A failed check of the entry: its message, nothing else.
    mensagens.clear();
    // The empty count also replaces the "5" left by the refused duplicate. With that value still
    // in the field the check would pass and bed 02 would be added.
    Entra(QStringLiteral("02"), QString());
    Clica(f->btnIncluiLeito);
    EXPECT_EQ(textos(), QStringList{kAtencao + QStringLiteral("Informe a quantidade de leitos existentes.")});
    EXPECT_EQ(Leitos().size(), 1);

    mensagens.clear();
    Entra(QStringLiteral("02"), QStringLiteral("4"));
    Clica(f->btnIncluiLeito);
    EXPECT_TRUE(textos().isEmpty());
    ASSERT_EQ(Leitos().size(), 2);
    EXPECT_EQ(Leitos()[1].cod_leito, QStringLiteral("02"));
}

// Three loaded beds and three ways of checking them: zero or two checked items give a message and
// change nothing, one starts the mode and fills the entry.
TEST_F(ListasTest, AlterNeedsExactlyOneCheckedItem)
{
    for (const char *c : {"01", "02", "03"})
        AdicionaNo(f->vstLeitos, LeitoCarregado(QString::fromLatin1(c), QStringLiteral("1")), false);

    struct Caso {
        const char *nome;
        QList<int> marcados;
        QString mensagem; // empty: the alter mode starts
    };
    // The case that starts the mode has to stay last. It leaves FCodigoAlteracao at 1001230, while
    // the refusal cases expect 0 and an empty entry.
    const Caso casos[] = {
        {"none checked", {}, kAtencao + QStringLiteral("Selecione o registro que deseja alterar.")},
        {"two checked", {0, 2}, kAtencao + QStringLiteral("Selecione apenas o registro que deseja alterar.")},
        {"one checked", {1}, QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        mensagens.clear();
        // Every box is set in each round, not just the wanted ones, so checks do not carry over:
        // going from {0, 2} to {1} must clear nodes 0 and 2, or three items would be checked.
        for (int no = 0; no < 3; ++no)
            Arvore()->DefineMarcado(no, c.marcados.contains(no));
        Clica(f->btnAlteraLeitos);
        if (!c.mensagem.isEmpty()) {
            // A refusal has to leave no half-started state: no mode code, and nothing copied into
            // the entry.
            EXPECT_EQ(textos(), QStringList{c.mensagem});
            EXPECT_EQ(f->FCodigoAlteracao, 0);
            EXPECT_TRUE(f->edtQtLeitosExist->text().isEmpty());
            continue;
        }
        EXPECT_TRUE(textos().isEmpty());
        EXPECT_EQ(f->FCodigoAlteracao, 1001230);
        // The checked item is back in the entry.
        EXPECT_EQ(f->FCodLeito, QStringLiteral("02"));
        EXPECT_EQ(f->edtDsLeito->text(), QStringLiteral("LEITO 02"));
        EXPECT_EQ(f->edtQtLeitosExist->text(), QStringLiteral("1"));
    }
}

// Follows one alteration through all its outcomes: cancelled, refused as a duplicate, and
// confirmed. The mode and the typed count of 9 must survive the first two, since the last step
// confirms without typing the count again.
TEST_F(ListasTest, ConfirmedAlterReplacesTheItemAndEndsTheMode)
{
    for (const char *c : {"01", "02"})
        AdicionaNo(f->vstLeitos, LeitoCarregado(QString::fromLatin1(c), QStringLiteral("1")), false);
    // Node 1 is bed 02, so the later attempt to give it the key 01 collides with node 0.
    Arvore()->DefineMarcado(1, true);
    Clica(f->btnAlteraLeitos);
    ASSERT_EQ(f->FCodigoAlteracao, 1001230);
    EXPECT_TRUE(f->timerAlteraInfo->isActive());

    // The other lists are locked: their trees and their Incluir and Excluir
    // seleção buttons; the Alterar buttons of other pages stay usable, and
    // so do the trees and buttons the mode leaves alone.
    EXPECT_FALSE(f->vstLeitos->isEnabled());
    EXPECT_FALSE(f->vstSrvApoio->isEnabled());
    EXPECT_FALSE(f->btnIncluiSrvApoio->isEnabled());
    EXPECT_FALSE(f->btnExcluiLeito->isEnabled());
    EXPECT_FALSE(f->btnIncluiEndComp->isEnabled());
    EXPECT_TRUE(f->btnAlteraSrvApoio->isEnabled());
    EXPECT_TRUE(f->vstEnderecoCompXServico->isEnabled());
    EXPECT_TRUE(f->vstGerente_Adm_Contratos->isEnabled());
    EXPECT_TRUE(f->btnIncluiUnidRegional_Aten_Psico->isEnabled());
    EXPECT_TRUE(f->btnExcluiUnidRegional_RegimeResid->isEnabled());

    // The second click asks; "Cancelar" keeps the mode and the entry.
    Digita(f->edtQtLeitosExist, QStringLiteral("9"));
    // The answer 2 is used up by this one question. The later clicks queue no answer and go
    // through as confirmed.
    respostas = {2};
    Clica(f->btnAlteraLeitos);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Confirma alteração ?")});
    EXPECT_EQ(f->FCodigoAlteracao, 1001230);
    // The stored count is still the loaded one although the entry already shows 9: the tree is
    // written only after confirmation.
    EXPECT_EQ(Leitos()[1].qtde_exist, QStringLiteral("1"));

    // Changing the key to another item's: a duplicate, still in the mode.
    mensagens.clear();
    f->FCodLeito = QStringLiteral("01");
    Clica(f->btnAlteraLeitos);
    // The order of the two messages is part of the expectation: the question comes first, and the
    // duplicate is found only after the user has confirmed.
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("Confirma alteração ?"),
                                     kAtencao + QStringLiteral("Dados já cadastrados.")}));
    EXPECT_EQ(f->FCodigoAlteracao, 1001230);

    // Its own key with the new count: OK writes it back.
    mensagens.clear();
    // An item must not count as a duplicate of itself. Bed 02 is already in the list, as the item
    // being altered, so its unchanged key has to be accepted.
    f->FCodLeito = QStringLiteral("02");
    Clica(f->btnAlteraLeitos);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Confirma alteração ?")});
    ASSERT_EQ(Leitos().size(), 2);
    EXPECT_EQ(Leitos()[1].qtde_exist, QStringLiteral("9"));
    // The written item comes back unchecked and no longer counts as loaded, while its neighbour
    // keeps its loaded flag. A save or deletion that depends on the flag therefore sees exactly
    // one changed row.
    EXPECT_FALSE(Arvore()->Marcado(1));
    EXPECT_FALSE(Arvore()->Inalterado(1));
    EXPECT_TRUE(Arvore()->Inalterado(0));
    EXPECT_TRUE(f->ListaAlterada(f->vstLeitos));
    // The mode is over: lists usable, captions back, entry cleared.
    EXPECT_EQ(f->FCodigoAlteracao, 0);
    EXPECT_FALSE(f->timerAlteraInfo->isActive());
    EXPECT_TRUE(f->vstSrvApoio->isEnabled());
    EXPECT_TRUE(f->btnIncluiSrvApoio->isEnabled());
    EXPECT_EQ(f->btnAlteraLeitos->text(), QStringLiteral("Alterar"));
    EXPECT_EQ(f->btnAlteraInstFis->text(), QStringLiteral("Alterar"));
    EXPECT_TRUE(f->edtQtLeitosExist->text().isEmpty());
    // The sub-type list stays disabled either way.
    EXPECT_FALSE(f->vstSubTipoUnidade->isEnabled());
}

// Esc abandons the mode but not the work: the lists are released, while the entry text and the
// checked box remain. That is why the last step can click Alterar again without checking the item
// a second time.
TEST_F(ListasTest, EscEndsTheAlterKeepingEntryAndBox)
{
    AdicionaNo(f->vstLeitos, LeitoCarregado(QStringLiteral("01"), QStringLiteral("4")), false);
    Arvore()->DefineMarcado(0, true);
    Clica(f->btnAlteraLeitos);
    ASSERT_EQ(f->FCodigoAlteracao, 1001230);
    // The key is sent to the entry field with the focus in it, as when the user gives up while
    // typing.
    f->edtQtLeitosExist->setFocus();
    QTest::keyClick(f->edtQtLeitosExist, Qt::Key_Escape);
    EXPECT_EQ(f->FCodigoAlteracao, 0);
    EXPECT_FALSE(f->timerAlteraInfo->isActive());
    EXPECT_TRUE(f->vstLeitos->isEnabled());
    EXPECT_TRUE(f->btnIncluiLeito->isEnabled());
    EXPECT_EQ(f->edtQtLeitosExist->text(), QStringLiteral("4"));
    EXPECT_TRUE(Arvore()->Marcado(0));
    EXPECT_EQ(f->btnAlteraLeitos->text(), QStringLiteral("Alterar"));
    // The next Alterar starts again instead of asking.
    mensagens.clear();
    // No question may appear here. One would mean the click was still taken as the confirming
    // second click of the abandoned alteration.
    Clica(f->btnAlteraLeitos);
    EXPECT_TRUE(textos().isEmpty());
    EXPECT_EQ(f->FCodigoAlteracao, 1001230);
}

// Cancelling the whole edit goes further than Esc: besides ending the mode and restoring the
// captions, it empties the pending bed code and disables the list buttons.
TEST_F(ListasTest, CancellingTheEditEndsTheAlter)
{
    AdicionaNo(f->vstLeitos, LeitoCarregado(QStringLiteral("01"), QStringLiteral("4")), false);
    Arvore()->DefineMarcado(0, true);
    Clica(f->btnAlteraLeitos);
    ASSERT_EQ(f->FCodigoAlteracao, 1001230);
    ASSERT_EQ(f->FCodLeito, QStringLiteral("01"));
    Clica(f->suiBtnCancelar);
    EXPECT_EQ(f->FCodigoAlteracao, 0);
    EXPECT_FALSE(f->timerAlteraInfo->isActive());
    EXPECT_TRUE(f->vstSrvApoio->isEnabled());
    EXPECT_EQ(f->btnAlteraLeitos->text(), QStringLiteral("Alterar"));
    EXPECT_TRUE(f->FCodLeito.isEmpty());
    // The form is read-only again: the lists' buttons too.
    EXPECT_FALSE(f->btnIncluiLeito->isEnabled());
}

// Two clearing methods share one form, and each must keep to its own fields. Both groups are
// filled, LimpaCamposItens is called and the residence group checked for survival, then
// LimpaCamposResidencia has to empty that group.
TEST_F(ListasTest, ClearingTheEntriesLeavesTheOtherModuleAlone)
{
    const QList<QLineEdit *> edits = {f->edtDsLeito, f->edtDsEquipamento, f->EdtRegraContratual, f->edtCodMun_EndComp};
    const QList<QLineEdit *> residencia = {f->edtNmRefResTer, f->edtCpfProfResTerap, f->edtNome_Ong_ResTer};
    for (QLineEdit *e : edits)
        e->setText(QStringLiteral("X"));
    for (QLineEdit *e : residencia)
        e->setText(QStringLiteral("Y"));
    // A choice is made first so that the later -1 shows it was really reset, not that it had never
    // been set.
    f->rdgSt_Parceria_Ong->DefineItemIndex(0);
    f->FCodLeito = QStringLiteral("01");
    f->FCodRegra = QStringLiteral("0301");
    f->FVolkPrestador = QStringLiteral("2000002");
    f->FProfIdResid = QStringLiteral("P1");
    f->FProfIdProfResTerap = QStringLiteral("P2");
    // The mode is switched on directly, without a click, to show that clearing the item entries
    // also ends an alteration in progress.
    f->DefineModoAlteracao(1001230);

    f->LimpaCamposItens();
    EXPECT_EQ(f->FCodigoAlteracao, 0);
    for (QLineEdit *e : edits)
        EXPECT_TRUE(e->text().isEmpty()) << qPrintable(e->objectName());
    EXPECT_TRUE(f->FCodLeito.isEmpty());
    EXPECT_TRUE(f->FCodRegra.isEmpty());
    EXPECT_TRUE(f->FVolkPrestador.isEmpty());
    for (QLineEdit *e : residencia)
        EXPECT_EQ(e->text(), QStringLiteral("Y")) << qPrintable(e->objectName());
    EXPECT_EQ(f->FProfIdResid, QStringLiteral("P1"));

    f->LimpaCamposResidencia();
    for (QLineEdit *e : residencia)
        EXPECT_TRUE(e->text().isEmpty()) << qPrintable(e->objectName());
    EXPECT_EQ(f->rdgSt_Parceria_Ong->ItemIndex(), -1);
    EXPECT_TRUE(f->FProfIdResid.isEmpty());
    EXPECT_TRUE(f->FProfIdProfResTerap.isEmpty());
}

// The blink is driven by a real timer, so the captions are awaited instead of read at once. The
// 2000 ms limit leaves room for four ticks of 500 ms.
TEST_F(ListasTest, AlterButtonsBlinkWhileAnItemIsAltered)
{
    AdicionaNo(f->vstLeitos, LeitoCarregado(QStringLiteral("01"), QStringLiteral("4")), false);
    Arvore()->DefineMarcado(0, true);
    Clica(f->btnAlteraLeitos);
    ASSERT_TRUE(f->timerAlteraInfo->isActive());
    EXPECT_EQ(f->timerAlteraInfo->interval(), 500);
    const QString confirma = QStringLiteral("Confirmar Alteração");
    // Empty first, then the confirmation, and so on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->btnAlteraLeitos->text().isEmpty(); }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->btnAlteraLeitos->text() == confirma; }, 2000));
    // All the lists' Alterar buttons blink together; the code-dependent
    // ones only for their own list.
    EXPECT_EQ(f->btnAlteraInstFis->text(), confirma);
    // Read right after the wait, without returning to the event loop, so these buttons must have
    // changed on the same tick as btnAlteraLeitos.
    EXPECT_EQ(f->btnAlteraContrato->text(), confirma);
    // Its caption stays fixed because the mode code in force is the beds' 1001230, not that of its
    // own list.
    EXPECT_EQ(f->btnAlteraNivAt->text(), QStringLiteral("Alterar"));
    // Waits for the blank phase on purpose. Ending the mode at that moment shows that
    // DefineModoAlteracao(0) restores the caption itself; a timer that was merely stopped would
    // leave the buttons without text.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->btnAlteraLeitos->text().isEmpty(); }, 2000));
    f->DefineModoAlteracao(0);
    EXPECT_EQ(f->btnAlteraLeitos->text(), QStringLiteral("Alterar"));
    EXPECT_EQ(f->btnAlteraInstFis->text(), QStringLiteral("Alterar"));
}

// Each mode code is checked against all five buttons, both those it disables and those it must
// leave enabled.
TEST_F(ListasTest, ListsSharingAPageLockEachOthersAlterButton)
{
    struct Caso {
        int codigo;
        QStringList desabilitados;
    };
    const QStringList cinco{QStringLiteral("btnAlteraNivAt"), QStringLiteral("btnAlteraAtPrest"),
                            QStringLiteral("btnAlteraHorarioFuncionamento"), QStringLiteral("btnAlteraComissao"),
                            QStringLiteral("btnAlteraAvaliacao")};
    // The first three codes form one group in which each disables the Alterar buttons of the other
    // two. The next two, 1001160 and 1001800, disable each other's. The beds' code 1001230
    // disables none of the five.
    const Caso casos[] = {
        {1001030, {QStringLiteral("btnAlteraAtPrest"), QStringLiteral("btnAlteraHorarioFuncionamento")}},
        {1001040, {QStringLiteral("btnAlteraNivAt"), QStringLiteral("btnAlteraHorarioFuncionamento")}},
        {1001950, {QStringLiteral("btnAlteraAtPrest"), QStringLiteral("btnAlteraNivAt")}},
        {1001160, {QStringLiteral("btnAlteraAvaliacao")}},
        {1001800, {QStringLiteral("btnAlteraComissao")}},
        {1001230, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        f->DefineModoAlteracao(c.codigo);
        for (const QString &nome : cinco)
            EXPECT_EQ(f->findChild<QPushButton *>(nome)->isEnabled(), !c.desabilitados.contains(nome)) << qPrintable(nome);
        // Returning to 0 must enable all five again, which also gives the next case a clean start.
        f->DefineModoAlteracao(0);
        for (const QString &nome : cinco)
            EXPECT_TRUE(f->findChild<QPushButton *>(nome)->isEnabled()) << qPrintable(nome);
    }
}

// Builds the three kinds of row a deletion can meet: bed 01 loaded and untouched, bed 02 loaded
// and then altered, bed 03 entered by the user. Only the first may end up in FListaExclusao.
TEST_F(ListasTest, DeletingQueuesOnlyLoadedItemsThatWereNotAltered)
{
    f->FEstabelecimento.unidade_id = QStringLiteral("3550302000001");
    AdicionaNo(f->vstLeitos, LeitoCarregado(QStringLiteral("01"), QStringLiteral("1")), false);
    AdicionaNo(f->vstLeitos, LeitoCarregado(QStringLiteral("02"), QStringLiteral("2")), false);
    Entra(QStringLiteral("03"), QStringLiteral("3"));
    Clica(f->btnIncluiLeito);
    ASSERT_EQ(Leitos().size(), 3);

    // The loaded bed 02 is altered: it becomes a new item.
    Arvore()->DefineMarcado(1, true);
    Clica(f->btnAlteraLeitos);
    Digita(f->edtQtLeitosExist, QStringLiteral("8"));
    Clica(f->btnAlteraLeitos);
    ASSERT_EQ(f->FCodigoAlteracao, 0);
    // Fatal because the rest of the test depends on it: were bed 02 still flagged as loaded, its
    // removal below would be a different case.
    ASSERT_FALSE(Arvore()->Inalterado(1));

    // Nothing checked: its warning.
    mensagens.clear();
    Clica(f->btnExcluiLeito);
    EXPECT_EQ(textos(), QStringList{kAtencao + QStringLiteral("Selecione o(s) registro(s) que deseja excluir.")});

    // The altered loaded bed and the new one go without a trace.
    mensagens.clear();
    // Nodes 1 and 2 are beds 02 and 03, deleted together after a single question. Node 0, the
    // untouched bed 01, is left for the last step.
    Arvore()->DefineMarcado(1, true);
    Arvore()->DefineMarcado(2, true);
    Clica(f->btnExcluiLeito);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Confirma exclusão ?")});
    ASSERT_EQ(Leitos().size(), 1);
    EXPECT_EQ(Leitos()[0].cod_leito, QStringLiteral("01"));
    EXPECT_TRUE(f->FListaExclusao.isEmpty());

    // A loaded bed left as loaded is journalled by the save.
    Arvore()->DefineMarcado(0, true);
    Clica(f->btnExcluiLeito);
    EXPECT_TRUE(Leitos().isEmpty());
    // The size is asserted before element 0 is read. One entry also proves that the earlier
    // deletion of two beds added nothing.
    ASSERT_EQ(f->FListaExclusao.size(), 1);
    EXPECT_EQ(f->FListaExclusao[0].no_tabela, QStringLiteral("LPRAX002"));
    EXPECT_EQ(f->FListaExclusao[0].comp_chv2, QStringLiteral("01"));
}

// --- The lookup dispatcher ----------------------------------------------------

class PesquisaTest : public GravacaoTest {
protected:
    // Unlike the list tests, this fixture leaves the editor's own button handlers connected, since
    // they are what is being tested.
    void SetUp() override
    {
        GravacaoTest::SetUp();
        ASSERT_TRUE(f);
        abre(f->suiBtnInc, QString());
        mensagens.clear();
    }
    // Clicks a "Pesquisar" button; the lookup dialog, when it opens, is
    // noted and closed by `acao` (Cancel when none).
    void Pesquisa(QAbstractButton *botao, std::function<void(QWidget *)> acao = {})
    {
        // Reset before each click: a value left true by the previous lookup would make the timer
        // handler return early, and nothing would close the new dialog.
        aberto = false;
        // The click does not return while the dialog is open, so the dialog has to be handled from
        // inside its event loop. This timer looks for it every 20 ms; if none opens, the click
        // simply returns and `aberto` stays false.
        QTimer vigia;
        vigia.setInterval(20);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            if (!frmDlgSelVar || !frmDlgSelVar->isVisible() || aberto)
                return;
            // Set before the dialog is acted on, so that a further tick during `acao` does not
            // handle the same dialog twice.
            aberto = true;
            // Code and filters are copied while the dialog is still open, because the action that
            // follows closes it.
            codigo = frmDlgSelVar->CodigoConsulta();
            filtros = {frmDlgSelVar->Filtro1(), frmDlgSelVar->Filtro2(), frmDlgSelVar->Filtro3()};
            if (acao)
                acao(frmDlgSelVar);
            else
                CancelaConsulta(frmDlgSelVar);
        });
        vigia.start();
        QTest::mouseClick(botao, Qt::LeftButton);
        vigia.stop();
    }
    bool aberto = false;
    int codigo = 0;
    // Together with `codigo`, this keeps the values of the last dialog seen; a click that opens
    // none leaves them unchanged.
    QStringList filtros;
};

// Each button must refuse to open its lookup while its prerequisite is missing. An empty message
// in the table means the click is ignored silently, and that silence is checked too. A dialog that
// opened by mistake would be cancelled by Pesquisa and fail the `aberto` check instead of blocking
// the run.
TEST_F(PesquisaTest, ButtonsThatWaitForWhatTheyNeed)
{
    // No establishment key yet (a new one): the lookups filtered by the
    // key do not open. The flags of the entry ask for their pending code
    // or combo choice first; some say why.
    struct Caso {
        const char *botao;
        QString mensagem;
    };
    // The responsible person is chosen among the establishment's own
    // professionals: without a key the button says so.
    const QString responsavel = f->suiGpbDiretorClinico->title().trimmed().isEmpty()
                                    ? QStringLiteral("Gerente / Administrador")
                                    : f->suiGpbDiretorClinico->title().trimmed();
    const Caso casos[] = {
        {"btnPesqRegraContratual", QString()},
        {"btnPesqGestaoMetasFederal", QString()},
        {"btnPesqVolkCoop", QString()},
        {"btnPesqCboCoop", QString()},
        {"btnPesqEquip", QStringLiteral("Tipo de equipamento não informado")},
        {"btnPesqLeito", QString()},
        {"btnPesqClassSrvEsp", QString()},
        {"btnPesqAgencia", QStringLiteral("Antes de pesquisar Agências, é necessário informar o Banco.")},
        {"btnPesqAldeia", QStringLiteral("Antes de pesquisar Aldeias, é necessário informar o código do município do "
                                         "Estabelecimento.")},
        {"btnPesqPoloBase", QStringLiteral("Antes de pesquisar Pólo-Base, é necessário informar o código do "
                                           "município do Estabelecimento.")},
        {"btnPesq_unid_basica_ref_RegimeResid",
         QStringLiteral("Antes de pesquisar Unidade Básica de Saúde de Referência, é necessário informar o código do "
                        "município do Estabelecimento.")},
        {"btnPesqProfResTerap", QString()},
        {"btnDiretorClinico",
         QStringLiteral("O %1 é escolhido entre os profissionais vinculados a este estabelecimento. Grave o "
                        "estabelecimento e vincule a ele o profissional (Cadastros - Profissionais) antes de "
                        "pesquisar.")
             .arg(responsavel)},
        {"btnPesqCentralReg", QString()},
        {"toolBtnAux1", QString()},
    };
    // The indigenous-health panel is open as for an indigenous unit; the
    // establishment's municipality is not given yet.
    f->pnlSaudeIndigena->setEnabled(true);
    // With the municipality empty, the Aldeia, Pólo-Base and Unidade Básica lookups each have to
    // give their own message.
    f->edtCdMun->clear();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.botao);
        mensagens.clear();
        auto *b = f->findChild<QAbstractButton *>(QLatin1String(c.botao));
        ASSERT_TRUE(b);
        Pesquisa(b);
        EXPECT_FALSE(aberto);
        if (c.mensagem.isEmpty())
            EXPECT_TRUE(textos().isEmpty());
        else
            EXPECT_EQ(textos(), QStringList{kAtencao + c.mensagem});
    }
}

// Sets a distinct value in each field the lookups filter by, so a filter taken from the wrong
// field shows up. The service 105 and classification 001, for instance, must arrive as first and
// second filter of btnPesqPrestSrvEsp, in that order.
TEST_F(PesquisaTest, FiltersByButton)
{
    f->FEstabelecimento.unidade_id = QStringLiteral("3550302000001");
    f->FEstabelecimento.codmungest = QStringLiteral("355030");
    f->FVolkCoop = QStringLiteral("2000002");
    f->FCodServico = QStringLiteral("105");
    f->FCodClassificacao = QStringLiteral("001");
    f->chkGrpTpProprioTerc->DefineChecked(1, true);
    const QString chave = f->FEstabelecimento.unidade_id;
    struct Caso {
        const char *botao;
        int codigo;
        QStringList filtros;
    };
    // Several buttons share a lookup and differ only in the filter: 1003005 opens with "2" from
    // btnPesqRegraContratual and with "1" from its Federal counterpart. The cooperative case comes
    // before btnPesqCboCoop, so its cancelled lookup must leave FVolkCoop in place for the next
    // filter.
    const Caso casos[] = {
        {"btnPesqRegraContratual", 1003005, {QStringLiteral("2"), QString(), QString()}},
        {"btnPesqRegraContratualFederal", 1003005, {QStringLiteral("1"), QString(), QString()}},
        {"btnPesqHabilitacaoFederal", 1003004, {QStringLiteral("1"), QString(), QString()}},
        {"btnPesqIncentivos_RedesFederal", 1003010, {QStringLiteral("1"), QString(), QString()}},
        {"btnPesqAdesao", 1003017, {QStringLiteral("2"), QString(), QString()}},
        {"btnPesqVolkCoop", 1001470, {chave, QString(), QString()}},
        {"btnPesqCboCoop", 1001480, {QStringLiteral("2000002"), QString(), QString()}},
        {"btnPesqPrestSrvEsp", 1001340, {QStringLiteral("105"), QStringLiteral("001"), QString()}},
        {"btnPesqCentralReg", 1001560, {QStringLiteral("355030"), QString(), QString()}},
        {"btnPesqMun_UnidRegional_Aten_Psico", 1001110, {chave, QString(), QString()}},
        {"btnPesqOng_ResTer", 1003020, {chave, QString(), QString()}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.botao);
        auto *b = f->findChild<QAbstractButton *>(QLatin1String(c.botao));
        ASSERT_TRUE(b);
        // Cleared so that a lookup that fails to open cannot pass on the values of the case before
        // it.
        codigo = 0;
        filtros.clear();
        Pesquisa(b);
        ASSERT_TRUE(aberto);
        EXPECT_EQ(codigo, c.codigo);
        EXPECT_EQ(filtros, c.filtros);
    }
    // Choosing a cooperative empties its CBO before the lookup, even when
    // the lookup is cancelled.
    f->edtCboCoop->setText(QStringLiteral("225125 - MEDICO CLINICO"));
    f->FCboCoop = QStringLiteral("225125");
    Pesquisa(f->btnPesqVolkCoop);
    EXPECT_TRUE(f->edtCboCoop->text().isEmpty());
    EXPECT_TRUE(f->FCboCoop.isEmpty());
    EXPECT_EQ(f->FVolkCoop, QStringLiteral("2000002"));
}

// Five buttons open the same municipality lookup, and each must fill its own code, name and state
// fields and then move the focus on. The focus target is looked up as a plain QWidget because for
// btnPesqMunSrvRefHemo it is a button, not a text field.
TEST_F(PesquisaTest, ChosenMunicipalityFillsTheEntryOfItsButton)
{
    struct Caso {
        const char *botao, *codigo, *nome, *uf, *foco;
    };
    const Caso casos[] = {
        {"btnPesqMun", "edtCdMun", "edtNomeMun", "edtUf", "edtCep"},
        {"btnPesqMun_EndComp", "edtCodMun_EndComp", "edtNm_mun_EndComp", "edtUF_EndComp", "edtCep_EndComp"},
        {"btnPesqMun_OrgParc", "edtCod_Mun_OrgParc", "edtNome_Mun_OrgParc", "edtUF_OrgParc", "edtCep_OrgParc"},
        {"btnPesqMunSrvRefHemo", "edtCdMunSrvRefHemo", "edtNmMunSrvRefHemo", "edtUfSrvRefHemo",
         "btnPesqSrvRefHemo"},
        {"btnPesqMunResTer", "edtCdMunResTer", "edtNomeMunResTer", "edtUfResTerap", "edtCepResTer"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.botao);
        auto *b = f->findChild<QAbstractButton *>(QLatin1String(c.botao));
        ASSERT_TRUE(b);
        // The page of the button is shown, so the focus can move there.
        for (QWidget *w = b->parentWidget(); w; w = w->parentWidget())
            if (auto *paginas = qobject_cast<QTabWidget *>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
                if (paginas->indexOf(w) >= 0)
                    paginas->setCurrentWidget(w);
        // The loop above looks at the grandparent because a QTabWidget keeps its pages in an inner
        // stacked widget. It climbs to the top, so nested tabs are all switched; the pending
        // events are then processed so that the page change takes effect before the click.
        QCoreApplication::processEvents();
        Pesquisa(b, [](QWidget *d) { EscolheNaConsulta(d, QStringLiteral("350950")); });
        ASSERT_TRUE(aberto);
        EXPECT_EQ(codigo, 1001110);
        EXPECT_EQ(f->findChild<QLineEdit *>(QLatin1String(c.codigo))->text(), QStringLiteral("350950"));
        EXPECT_EQ(f->findChild<QLineEdit *>(QLatin1String(c.nome))->text(), QStringLiteral("CAMPINAS"));
        EXPECT_EQ(f->findChild<QLineEdit *>(QLatin1String(c.uf))->text(), QStringLiteral("SP"));
        QWidget *foco = f->findChild<QWidget *>(QLatin1String(c.foco));
        // A hidden widget cannot show where the focus went, so this check applies only when the
        // target is visible. The three filled fields are checked in any case.
        if (foco->isVisible()) {
            EXPECT_EQ(f->focusWidget(), foco);
        }
    }
    // Cancel leaves the entry as it was.
    Pesquisa(f->btnPesqMun);
    // The value is the one chosen in the first case of the loop, so an entry emptied or rewritten
    // by Cancel would be noticed.
    EXPECT_EQ(f->edtCdMun->text(), QStringLiteral("350950"));
}

// A combo with one item and its code, as the code combos are filled.
void UmItem(TfrmModBasico *f, QComboBox *combo, const QString &texto, const QString &codigo)
{
    combo->clear();
    combo->addItem(texto);
    // One code for the one item: codes are matched to items by position, so the two lists must
    // have the same length and order.
    f->DefineCodigosCombo(combo, {codigo});
    combo->setCurrentIndex(0);
}

// Adds the rows the lookups need, gives the combos the choice their buttons wait for, then picks
// one row per case and runs that case's own checks.
TEST_F(PesquisaTest, ChosenRowsFillTheirEntries)
{
    executa({QStringLiteral("insert into nprax001 (cod_leito, desc_leito, ind_leito) values ('61', 'UTI', '1')"),
             QStringLiteral("insert into nprax052 (cd_regra, ds_regra, tp_regra) values ('0301', 'REGRA LOCAL', '2')"),
             QStringLiteral("insert into lprax023 (cod_banco, descricao) values ('001', 'BANCO DO BRASIL')"),
             QStringLiteral("insert into lprax024 (cod_banco, num_agen, nome_agenc, uf_agenc) "
                            "values ('001', '12345', 'AGENCIA CENTRO', 'SP')"),
             QStringLiteral("insert into nprax087 (nu_cnpj_ong, no_fantasia_ong, no_razao_social_ong) "
                            "values ('11222333000181', 'VIVA', 'ASSOCIACAO VIVA')")});
    f->FEstabelecimento.unidade_id = QStringLiteral("3550302000001");
    UmItem(f.get(), f->cmbTpLeitos, QStringLiteral("CIRURGICO"), QStringLiteral("1"));
    UmItem(f.get(), f->cmbTpEquip, QStringLiteral("DIAGNOSTICO POR IMAGEM"), QStringLiteral("1"));
    UmItem(f.get(), f->cmbBancos, QStringLiteral("BANCO DO BRASIL"), QStringLiteral("001"));

    auto texto = [this](const char *nome) { return f->findChild<QLineEdit *>(QLatin1String(nome))->text(); };
    struct Caso {
        const char *botao;
        QString escolha;
        std::function<void()> confere;
    };
    const Caso casos[] = {
        {"btnPesqLeito", QStringLiteral("01"),
         [&] {
             EXPECT_EQ(f->FCodLeito, QStringLiteral("01"));
             EXPECT_EQ(texto("edtDsLeito"), QStringLiteral("01-CIRURGICO"));
             // The two bed cases form a pair: 01 must leave the WUX count enabled and 61, chosen
             // right after it, must disable it. Their order shows the field being switched off by
             // the choice.
             EXPECT_TRUE(f->edtQtLeitosWux->isEnabled());
         }},
        // A bed of a kind without WUX count.
        {"btnPesqLeito", QStringLiteral("61"),
         [&] {
             EXPECT_EQ(f->FCodLeito, QStringLiteral("61"));
             EXPECT_FALSE(f->edtQtLeitosWux->isEnabled());
         }},
        {"btnPesqEquip", QStringLiteral("01"),
         [&] {
             EXPECT_EQ(f->FCodEquip, QStringLiteral("01"));
             EXPECT_EQ(texto("edtDsEquipamento"), QStringLiteral("01-RAIO X"));
         }},
        {"btnPesqRegraContratual", QStringLiteral("0301"),
         [&] {
             EXPECT_EQ(f->FCodRegra, QStringLiteral("0301"));
             EXPECT_EQ(texto("EdtRegraContratual"), QStringLiteral("REGRA LOCAL"));
         }},
        {"btnPesqAgencia", QStringLiteral("12345"),
         [&] {
             EXPECT_EQ(texto("edtAgencia"), QStringLiteral("12345"));
             EXPECT_EQ(texto("edtNmAgencia"), QStringLiteral("AGENCIA CENTRO"));
         }},
        {"btnPesqOng_Aten_Psico", QStringLiteral("11222333000181"),
         [&] {
             EXPECT_EQ(texto("edtNu_CNPJ_Ong_Aten_Psico"), QStringLiteral("11222333000181"));
             // Both names of the inserted row are shown, the legal name first and the trade name
             // after the slash.
             EXPECT_EQ(texto("edtNome_Ong_Aten_Psico"), QStringLiteral("ASSOCIACAO VIVA / VIVA"));
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.botao) + " " + c.escolha.toStdString());
        auto *b = f->findChild<QAbstractButton *>(QLatin1String(c.botao));
        ASSERT_TRUE(b);
        // Enabled by force because a button may be disabled in the current state of the form, and
        // this test is about what the chosen row fills in.
        b->setEnabled(true);
        const QString escolha = c.escolha;
        Pesquisa(b, [escolha](QWidget *d) { EscolheNaConsulta(d, escolha); });
        ASSERT_TRUE(aberto);
        c.confere();
    }
    // A cancelled lookup leaves the pending code as it was.
    Pesquisa(f->btnPesqLeito);
    // 61 is the last bed chosen in the loop, two cases after 01 had set the same field.
    EXPECT_EQ(f->FCodLeito, QStringLiteral("61"));
}

// Looks at which database the shared lookup query is attached to at two moments: while the dialog
// is open, and after it has closed and the history period has been emptied.
TEST_F(PesquisaTest, HistoryLookupsReadTheHistoryBaseAndGiveTheMainOneBack)
{
    dm->DefineCompetenciaHistorico(QStringLiteral("202512"));
    db::Database *durante = nullptr;
    Pesquisa(f->btnPesqMun, [&](QWidget *d) {
        durante = dmConsultas->qryConsulta1.database();
        CancelaConsulta(d);
    });
    // Done before the first ASSERT, which would leave the test at once and could pass the history
    // setting on to later tests.
    dm->DefineCompetenciaHistorico(QString());
    ASSERT_TRUE(aberto);
    EXPECT_EQ(durante, &dm->ibDbHistorico);
    EXPECT_EQ(dmConsultas->qryConsulta1.database(), &dm->ibDbMain);
}

TEST_F(PesquisaTest, ProfessionalAndBaseLookupsPlaceTheirFurtherValues)
{
    // The returned key is used both in the inserted professional link and in the form, so the
    // lookup filtered by establishment can find the person.
    const QString chave = gravaEstabelecimento(QStringLiteral("2000001"), QStringLiteral("UBS CENTRO"));
    executa({QStringLiteral("insert into lprax018 (prof_id, cpf_prof, nome_prof, cod_cns, no_email, telefone) "
                            "values ('P0000000001', '12345678909', 'JOSE DA SILVA', '700000000000005', "
                            "'jose@exemplo.br', '1133334444')"),
             QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, "
                            "cg_horaamb, cghorahosp, cghoraoutr) values ('") +
                 chave + QStringLiteral("', 'P0000000001', '225125', '010101', 'S', ' 30', null, ' 10')"),
             QStringLiteral("insert into nprax083 (unidade_id, seq_base, ds_base, cd_subtipo, cod_mun) "
                            "values ('3550302000010', '1', 'BASE CENTRO', '001', '355030')")});
    f->FEstabelecimento.unidade_id = chave;
    f->FEstabelecimento.codmungest = QStringLiteral("355030");
    auto texto = [this](const char *nome) { return f->findChild<QLineEdit *>(QLatin1String(nome))->text(); };

    Pesquisa(f->btnPesqProfCboResTer, [](QWidget *d) { EscolheNaConsulta(d, QStringLiteral("12345678909")); });
    ASSERT_TRUE(aberto);
    EXPECT_EQ(codigo, 1002011);
    EXPECT_EQ(filtros.value(0), chave);
    EXPECT_EQ(texto("edtCpfProfResTer"), QStringLiteral("12345678909"));
    EXPECT_EQ(texto("edtNmProfResTer"), QStringLiteral("JOSE DA SILVA"));
    EXPECT_EQ(texto("edtCnsProfResTer"), QStringLiteral("700000000000005"));
    EXPECT_EQ(texto("edtemailProfResTer"), QStringLiteral("jose@exemplo.br"));
    EXPECT_EQ(texto("edtTelefoneProfResTer"), QStringLiteral("1133334444"));
    EXPECT_EQ(texto("edtCboProfResTer"), QStringLiteral("225125 - MEDICO CLINICO"));
    // The three weekly hours added up (an empty one counts 0).
    EXPECT_EQ(texto("edtCHSProfResTer"), QStringLiteral("40"));
    EXPECT_EQ(f->FProfIdResid, QStringLiteral("P0000000001"));
    EXPECT_EQ(f->FCboResid, QStringLiteral("225125"));
    EXPECT_EQ(f->FTpWuxResid, QStringLiteral("S"));
    EXPECT_EQ(f->FIndVincResid, QStringLiteral("010101"));

    // The same person is chosen through a second button, which has to fill its own set of fields
    // and pending codes, separate from those of the first.
    Pesquisa(f->btnPesqProfResTerap, [](QWidget *d) { EscolheNaConsulta(d, QStringLiteral("12345678909")); });
    ASSERT_TRUE(aberto);
    EXPECT_EQ(texto("edtCpfProfResTerap"), QStringLiteral("12345678909"));
    EXPECT_EQ(texto("edtNmProfResTerap"), QStringLiteral("JOSE DA SILVA"));
    EXPECT_EQ(texto("edtCnsProfResTerap"), QStringLiteral("700000000000005"));
    EXPECT_EQ(texto("edtCboProfResTerap"), QStringLiteral("225125 - MEDICO CLINICO"));
    EXPECT_EQ(f->FProfIdProfResTerap, QStringLiteral("P0000000001"));
    EXPECT_EQ(f->FIndVincProfResTerap, QStringLiteral("010101"));

    // The choice joins the two values checked below: 2000010 for FVolkCentral and 1 for
    // FSeqBaseCentral. The full key 3550302000010 is the municipality 355030 followed by that same
    // 2000010.
    Pesquisa(f->btnPesqCentralReg, [](QWidget *d) { EscolheNaConsulta(d, QStringLiteral("2000010-1")); });
    ASSERT_TRUE(aberto);
    EXPECT_EQ(filtros.value(0), QStringLiteral("355030"));
    EXPECT_EQ(f->FUnidadeIdCentral, QStringLiteral("3550302000010"));
    EXPECT_EQ(f->FVolkCentral, QStringLiteral("2000010"));
    EXPECT_EQ(f->FSeqBaseCentral, QStringLiteral("1"));
    EXPECT_EQ(f->FMunBaseCentral, QStringLiteral("355030"));
    EXPECT_EQ(texto("edtBaseSamu"), QStringLiteral("BASE CENTRO"));
    // The municipality code runs straight into the name, with no separator, and the state follows
    // the slash.
    EXPECT_EQ(texto("edtNoMunBaseSamu"), QStringLiteral("355030SAO PAULO/SP"));
}

} // namespace
