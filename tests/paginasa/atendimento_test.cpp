// The levels of care and the services provided of the establishment editor,
// driven through their entries as a user drives them.
#include "AtendimentoFixture.h"

#include "uModBasico.h"

namespace {

// One row of the level-of-care table: what is put into the entry and what must come of it. A row
// with a text in caixa expects that single box, an empty list and no change mark; a row with
// nullptr expects one new item and no box.
struct CasoNivel {
    const char *nome;
    int tipo;             // radio item, -1 none
    const char *atividade; // combo text typed
    int gestao;           // radio item, -1 none
    // The value for "kept" is -2 because -1 is already a real choice: escolhe turns it into
    // DefineItemIndex(-1), which clears the group.
    int tipoDepois;       // the type choice taken back after the activity (-2: kept)
    const char *caixa;    // expected box, nullptr when accepted
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// CasoNivel. Failures then show the case name instead of the bytes of the struct.
void PrintTo(const CasoNivel &c, std::ostream *os) { *os << c.nome; }

// AtendimentoTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class NivelAtencaoTest : public AtendimentoTest, public ::testing::WithParamInterface<CasoNivel> {};

TEST_P(NivelAtencaoTest, EntradaDaCaixaOuDoItem)
{
    abreAlterar();
    const CasoNivel c = GetParam();
    // The type is chosen before the activity because the activity combo is filled from the
    // programmes of the chosen type. Typed first, "05-MEDIA COMPLEXIDADE" would have no list to be
    // found in.
    escolhe(f->rdgTpNivelAtencao, c.tipo);
    digitaCombo(f->cmbAtividadeNivelAtencao, QString::fromUtf8(c.atividade));
    escolhe(f->rdgGestaoNivelAtencao, c.gestao);
    if (c.tipoDepois != -2)
        escolhe(f->rdgTpNivelAtencao, c.tipoDepois);
    clica(f->btnIncluiNivAt);
    if (c.caixa) {
        // caixas() also empties the message list, so this compares the complete set of boxes since
        // abreAlterar: exactly one, with the ATENÇÃO prefix.
        EXPECT_EQ(caixas(), QStringList{atencao(QString::fromUtf8(c.caixa))});
        EXPECT_EQ(nos(f->vstNivelAtencao), 0);
        // A refused entry must leave the list unmarked as well as empty.
        EXPECT_FALSE(f->ListaAlterada(f->vstNivelAtencao));
    } else {
        EXPECT_TRUE(caixas().isEmpty());
        ASSERT_EQ(nos(f->vstNivelAtencao), 1);
        EXPECT_TRUE(f->ListaAlterada(f->vstNivelAtencao));
    }
}

// The last argument names the instances after the rows, so a nome must be unique in the table and
// made of characters GoogleTest accepts in a test name. To add a check, add a row; the test body
// needs no change.
INSTANTIATE_TEST_SUITE_P(
    Verificacoes, NivelAtencaoTest,
    ::testing::Values(
        CasoNivel{"SemAtividade", -1, "", -1, -2, "Atividade não informada."},
        CasoNivel{"AtividadeDigitadaForaDaLista", 0, "01-ATENCAO", 0, -2, "Atividade não informada."},
        // The activity was listed, the type taken back: the list is read
        // again without a type.
        CasoNivel{"SemTipo", 1, "05-MEDIA COMPLEXIDADE", 0, -1, "Tipo Ambulatorial / Hospitalar não informado."},
        CasoNivel{"SemGestao", 0, "01-ATENCAO BASICA", -1, -2, "Tipo de Gestão não informado."},
        CasoNivel{"InternacaoHospitalar", 1, "03-INTERNACAO", 1, -2,
                  "Inclusão da informação \"03-INTERNAÇÃO\" não é mais permitida, favor informar \"05-MEDIA "
                  "COMPLEXIDADE\" ou \"06-ALTA COMPLEXIDADE\"."},
        CasoNivel{"AtividadeDeOutroTipo", 0, "05-MEDIA COMPLEXIDADE", 0, -2, "Atividade não informada."},
        CasoNivel{"Ambulatorial", 0, "01-ATENCAO BASICA", 1, -2, nullptr},
        CasoNivel{"Hospitalar", 1, "06-ALTA COMPLEXIDADE", 0, -2, nullptr}),
    [](const ::testing::TestParamInfo<CasoNivel> &i) { return std::string(i.param.nome); });

TEST_F(AtendimentoTest, NivelAtencaoCampos)
{
    abreAlterar();
    escolhe(f->rdgTpNivelAtencao, 1);
    // The combo is built from the programmes of the type: code, "-", text.
    QStringList itens;
    for (int i = 0; i < f->cmbAtividadeNivelAtencao->count(); ++i)
        itens << f->cmbAtividadeNivelAtencao->itemText(i);
    // The order follows the descriptions, not the codes: ALTA, INTERNACAO, MEDIA gives 06, 03, 05.
    EXPECT_EQ(itens, (QStringList{"06-ALTA COMPLEXIDADE", "03-INTERNACAO", "05-MEDIA COMPLEXIDADE"}));
    // Typed in lower case, the activity is shown in upper case.
    f->cmbAtividadeNivelAtencao->setEditText(QString());
    // Real key events go to the line edit here, since digitaCombo sets the text in one call and
    // would not exercise typing letter by letter.
    QTest::keyClicks(f->cmbAtividadeNivelAtencao->lineEdit(), QStringLiteral("05-media complexidade"));
    EXPECT_EQ(f->cmbAtividadeNivelAtencao->currentText(), QStringLiteral("05-MEDIA COMPLEXIDADE"));
    escolhe(f->rdgGestaoNivelAtencao, 1);
    clica(f->btnIncluiNivAt);
    ASSERT_EQ(nos(f->vstNivelAtencao), 1);
    // The record behind the node is checked apart from the cells: it holds codes, while the cells
    // show words for them. Radio item 1 of both groups becomes "2" in the record, shown as
    // Hospitalar and Municipal.
    const TGestao g = RegistroNo<TGestao>(f->vstNivelAtencao, 0);
    EXPECT_EQ(g.cod_prog, QStringLiteral("05"));
    EXPECT_EQ(g.descricao, QStringLiteral("MEDIA COMPLEXIDADE"));
    EXPECT_EQ(g.tp_prog, QStringLiteral("2"));
    EXPECT_EQ(g.ind_EstMun, QStringLiteral("2"));
    EXPECT_EQ(g.usuario, QString::fromLatin1(kUsuarioTeste));
    // A node added through the entry is not marked as loaded.
    EXPECT_FALSE(g.Inalterado);
    EXPECT_EQ(celula(f->vstNivelAtencao, 0, 0), QStringLiteral("Hospitalar"));
    EXPECT_EQ(celula(f->vstNivelAtencao, 0, 1), QStringLiteral("MEDIA COMPLEXIDADE"));
    EXPECT_EQ(celula(f->vstNivelAtencao, 0, 2), QStringLiteral("Municipal"));
    // The entry is cleared.
    EXPECT_EQ(f->rdgTpNivelAtencao->ItemIndex(), -1);
    EXPECT_TRUE(f->cmbAtividadeNivelAtencao->currentText().isEmpty());

    // The same activity under the other management is another item; the
    // same management again is a duplicate.
    for (int gestao : {0, 1}) {
        // An accepted item empties the entry, so all three fields are filled again on each pass.
        // Pass 0 adds the state item beside the municipal one from above, and pass 1 repeats that
        // municipal one and is refused: two nodes and one box.
        escolhe(f->rdgTpNivelAtencao, 1);
        digitaCombo(f->cmbAtividadeNivelAtencao, QStringLiteral("05-MEDIA COMPLEXIDADE"));
        escolhe(f->rdgGestaoNivelAtencao, gestao);
        clica(f->btnIncluiNivAt);
    }
    EXPECT_EQ(nos(f->vstNivelAtencao), 2);
    EXPECT_EQ(caixas(), QStringList{atencao(QStringLiteral("Dados já cadastrados."))});
}

TEST_F(AtendimentoTest, NivelAtencaoAlteracao)
{
    TEstabelecimento e = Base();
    // The two items differ in ind_EstMun alone, so changing the management of one gives it the key
    // of the other. The refusal further down depends on this.
    for (const char *gestao : {"1", "2"}) {
        TGestao g;
        g.unidade_id = e.unidade_id;
        g.cod_prog = QStringLiteral("05");
        g.descricao = QStringLiteral("MEDIA COMPLEXIDADE");
        g.tp_prog = QStringLiteral("2");
        g.ind_EstMun = QString::fromLatin1(gestao);
        g.usuario = QStringLiteral("TESTE");
        e.Gestoes << g;
    }
    abreAlterar(e);
    ASSERT_EQ(nos(f->vstNivelAtencao), 2);

    // With no node checked there is nothing to alter; the click must end in the box and open no
    // alteration.
    clica(f->btnAlteraNivAt);
    EXPECT_EQ(caixas(), QStringList{atencao(QStringLiteral("Selecione o registro que deseja alterar."))});
    marca(f->vstNivelAtencao, 0);
    marca(f->vstNivelAtencao, 1);
    clica(f->btnAlteraNivAt);
    EXPECT_EQ(caixas(), QStringList{atencao(QStringLiteral("Selecione apenas o registro que deseja alterar."))});
    // Zero means that no alteration is open; neither refused click may change it.
    EXPECT_EQ(f->FCodigoAlteracao, 0);

    // The state item back in the entry; its type from the programme table.
    marca(f->vstNivelAtencao, 1, false);
    // With one node checked, this first click only brings the item back into the entry. The same
    // button pressed again, with the alteration open, asks for confirmation and writes it.
    clica(f->btnAlteraNivAt);
    EXPECT_EQ(f->FCodigoAlteracao, 1001030);
    EXPECT_EQ(f->rdgTpNivelAtencao->ItemIndex(), 1);
    EXPECT_EQ(f->rdgGestaoNivelAtencao->ItemIndex(), 0);
    EXPECT_EQ(f->cmbAtividadeNivelAtencao->currentText(), QStringLiteral("05-MEDIA COMPLEXIDADE"));
    // While one list is being altered the alter button of another is disabled; it comes back at
    // the end of this test, when the alteration is closed.
    EXPECT_FALSE(f->btnAlteraAtPrest->isEnabled());

    // Its key made the other item's: refused, still altering.
    escolhe(f->rdgGestaoNivelAtencao, 1);
    clica(f->btnAlteraNivAt);
    // The question comes first and the duplicate check after it, so a refused alteration shows two
    // boxes in this order.
    EXPECT_EQ(caixas(), (QStringList{QStringLiteral("Confirma alteração ?"), atencao(QStringLiteral("Dados já cadastrados."))}));
    EXPECT_EQ(f->FCodigoAlteracao, 1001030);

    // Another activity: the checked node takes it, unchecked and new.
    digitaCombo(f->cmbAtividadeNivelAtencao, QStringLiteral("06-ALTA COMPLEXIDADE"));
    escolhe(f->rdgGestaoNivelAtencao, 0);
    // One answer is queued, for the first of the two clicks below. The second finds the queue
    // empty and its question is accepted.
    respostas = {2};
    clica(f->btnAlteraNivAt);
    EXPECT_EQ(f->FCodigoAlteracao, 1001030) << "Cancelar keeps the alteration";
    clica(f->btnAlteraNivAt);
    // Both questions appear together because caixas() was not called between the two clicks.
    EXPECT_EQ(caixas(), (QStringList{QStringLiteral("Confirma alteração ?"), QStringLiteral("Confirma alteração ?")}));
    EXPECT_EQ(f->FCodigoAlteracao, 0);
    // The altered item stays at node 0; no new node is made for it.
    const TGestao g = RegistroNo<TGestao>(f->vstNivelAtencao, 0);
    EXPECT_EQ(g.cod_prog, QStringLiteral("06"));
    EXPECT_EQ(g.ind_EstMun, QStringLiteral("1"));
    EXPECT_FALSE(g.Inalterado);
    EXPECT_FALSE(marcado(f->vstNivelAtencao, 0));
    EXPECT_TRUE(f->btnAlteraAtPrest->isEnabled());
}

// One row for the services provided: the texts typed into the two combos and the box expected,
// nullptr when the pair is accepted.
struct CasoAtend {
    const char *nome;
    const char *atendimento;
    const char *convenio;
    const char *caixa;
};

void PrintTo(const CasoAtend &c, std::ostream *os) { *os << c.nome; }

class AtendPrestTest : public AtendimentoTest, public ::testing::WithParamInterface<CasoAtend> {};

TEST_P(AtendPrestTest, EntradaDaCaixaOuDoItem)
{
    abreAlterar();
    const CasoAtend c = GetParam();
    // The text is typed with no item selected, so the editor has to find the item from the text
    // alone.
    digitaCombo(f->cmbAtendPrest, QString::fromUtf8(c.atendimento));
    digitaCombo(f->cmbConvenios, QString::fromUtf8(c.convenio));
    clica(f->btnIncluiAtPrest);
    if (c.caixa) {
        EXPECT_EQ(caixas(), QStringList{atencao(QString::fromUtf8(c.caixa))});
        EXPECT_EQ(nos(f->vstAtendPrest), 0);
    } else {
        EXPECT_TRUE(caixas().isEmpty());
        ASSERT_EQ(nos(f->vstAtendPrest), 1);
        // These literals fit the single accepted row of the table. Another accepted row with
        // different texts would need the expected values taken from the parameter.
        const TAtendimentoPrestado a = RegistroNo<TAtendimentoPrestado>(f->vstAtendPrest, 0);
        // The texts lose the code and separator the combos show.
        EXPECT_EQ(a.codatprest, QStringLiteral("02"));
        EXPECT_EQ(a.dsAtPrest, QStringLiteral("AMBULATORIAL"));
        EXPECT_EQ(a.cod_conven, QStringLiteral("02"));
        EXPECT_EQ(a.dsConvenio, QStringLiteral("PARTICULAR"));
        EXPECT_EQ(celula(f->vstAtendPrest, 0, 0), QStringLiteral("AMBULATORIAL"));
        EXPECT_EQ(celula(f->vstAtendPrest, 0, 1), QStringLiteral("PARTICULAR"));
        EXPECT_TRUE(f->cmbAtendPrest->currentText().isEmpty());
    }
}

// A refused row spoils one of the two fields and leaves the other valid, so its box can be traced
// to that field. Blank and unlisted texts share a message, and "02-PARTICULA", one letter short of
// an item, is refused too: a partial match does not count.
INSTANTIATE_TEST_SUITE_P(
    Verificacoes, AtendPrestTest,
    ::testing::Values(CasoAtend{"SemAtendimento", "", "01-WUX", "Atendimento prestado não informado ou inválido."},
                      CasoAtend{"AtendimentoDigitado", "99-HOME CARE", "01-WUX",
                                "Atendimento prestado não informado ou inválido."},
                      CasoAtend{"SemConvenio", "02-AMBULATORIAL", "", "Convênio não informado ou inválido."},
                      CasoAtend{"ConvenioDigitado", "02-AMBULATORIAL", "02-PARTICULA",
                                "Convênio não informado ou inválido."},
                      CasoAtend{"Aceito", "02-AMBULATORIAL", "02-PARTICULAR", nullptr}),
    [](const ::testing::TestParamInfo<CasoAtend> &i) { return std::string(i.param.nome); });

TEST_F(AtendimentoTest, AtendPrestAlteracaoEDuplicado)
{
    abreAlterar();
    // The third pair repeats the first, so three clicks leave two nodes and one box. The second
    // pair shares the service and differs in agreement, which is enough to make it another item.
    for (const char *convenio : {"01-WUX", "02-PARTICULAR", "01-WUX"}) {
        digitaCombo(f->cmbAtendPrest, QStringLiteral("01-INTERNACAO"));
        digitaCombo(f->cmbConvenios, QString::fromLatin1(convenio));
        clica(f->btnIncluiAtPrest);
    }
    EXPECT_EQ(caixas(), QStringList{atencao(QStringLiteral("Dados já cadastrados."))});
    ASSERT_EQ(nos(f->vstAtendPrest), 2);

    marca(f->vstAtendPrest, 1);
    clica(f->btnAlteraAtPrest);
    EXPECT_EQ(f->FCodigoAlteracao, 1001040);
    EXPECT_EQ(f->cmbAtendPrest->currentText(), QStringLiteral("01-INTERNACAO"));
    EXPECT_EQ(f->cmbConvenios->currentText(), QStringLiteral("02-PARTICULAR"));
    EXPECT_FALSE(f->btnAlteraNivAt->isEnabled());
    // The service alone changes, from 01/02 to 02/02. The agreement must survive the round trip
    // through the entry, and the new pair does not meet the 01/01 of node 0, so no duplicate box
    // follows the question.
    Escolhe(f->cmbAtendPrest, QStringLiteral("02"));
    clica(f->btnAlteraAtPrest);
    EXPECT_EQ(caixas(), QStringList{QStringLiteral("Confirma alteração ?")});
    EXPECT_EQ(f->FCodigoAlteracao, 0);
    EXPECT_EQ(RegistroNo<TAtendimentoPrestado>(f->vstAtendPrest, 1).codatprest, QStringLiteral("02"));
    EXPECT_EQ(RegistroNo<TAtendimentoPrestado>(f->vstAtendPrest, 1).cod_conven, QStringLiteral("02"));
}

} // namespace
