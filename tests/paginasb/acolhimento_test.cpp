// The shelter units and their regional units, the regional units of the
// psychosocial and residential modules and the evaluations of the
// establishment editor, driven on the fixture establishment opened for
// Alterar: every check of an entry as a table of cases, the numbering of
// new units, the renaming carried into the regional units, and the round
// trip of these lists through a save and a reload.
#include "CargaFixture.h"
#include "GravacaoFixture.h"

#include "uArvoreItens.h"
#include "uComponentes.h"

#include <QApplication>
#include <QComboBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QDate>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

namespace {

// Drives the shelter units, regional units and evaluations of the editor on an establishment that
// SetUp writes and opens again. A typical test fills an entry, clicks include, alter or delete,
// and then reads the boxes through Avisos, the items in the tree, and the form's change marks and
// exclusion queue. The lists depend on each other: a regional unit needs its shelter unit in both
// the combo and the list, and a shelter unit can go only after its regional units. The last tests
// save the form and compare the database, and one also compares the reopened lists.
const QString kAtencao = QStringLiteral("ATENÇÃO : \r");

// The offset is in days, so Hoje(1) is tomorrow, the first date the checks refuse as later than
// today, and Hoje(-3) is three days ago.
QString Hoje(int dias = 0) { return QDate::currentDate().addDays(dias).toString(QStringLiteral("dd/MM/yyyy")); }

class AcolhimentoTest : public CargaTest {
protected:
    void SetUp() override
    {
        CargaTest::SetUp();
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body, which uses the
        // form without testing it again.
        ASSERT_TRUE(f);
        // Two more evaluation types with their classifications.
        insere("nprax099", {{"co_avaliacao", "02"}, {"ds_avaliacao", "ACREDITACAO"}});
        insere("nprax099", {{"co_avaliacao", "03"}, {"ds_avaliacao", "PNASS"}});
        insere("nprax100", {{"co_avaliacao", "02"}, {"co_classificacao", "01"}, {"ds_classificacao", "NIVEL 1"}});
        insere("nprax100", {{"co_avaliacao", "02"}, {"co_classificacao", "02"}, {"ds_classificacao", "NIVEL 2"}});
        insere("nprax100", {{"co_avaliacao", "03"}, {"co_classificacao", "05"}, {"ds_classificacao", "BOM"}});
        // Filled after the inserts, so that the combo offers the two types just added.
        f->CarregaComboCodigos(f->cmbCo_Avaliacao, 1001700);
        // The establishment has to be written before it can be opened by its key; the check after
        // the opening makes sure that the form really holds it.
        chave = gravaExemplo(Exemplo());
        abre(2, chave);
        ASSERT_EQ(f->FEstabelecimento.unidade_id, chave);
        // Drops what the opening itself showed, so each test starts with an empty log.
        mensagens.clear();
    }

    // A click as the user gives it: the button's page brought forward
    // first (the page rules' own notices of that are not this test's).
    void Clica(QAbstractButton *b)
    {
        const auto antes = mensagens.size();
        QList<QPair<QTabWidget *, QWidget *>> caminho;
        // Climbs from the button to the form and notes each tab page on the way. QTabWidget keeps
        // its pages in an inner QStackedWidget, so a page's parent is that stack and the stack's
        // parent is the tab widget.
        for (QWidget *w = b; w && w != f.get(); w = w->parentWidget()) {
            QWidget *pilha = w->parentWidget();
            auto *abas = qobject_cast<QTabWidget *>(pilha ? pilha->parentWidget() : nullptr);
            // indexOf is not negative only when w is itself a page of these tabs. Prepending
            // leaves the outermost page first in the path.
            if (qobject_cast<QStackedWidget *>(pilha) && abas && abas->indexOf(w) >= 0)
                caminho.prepend({abas, w});
        }
        // Goes from the outer tabs to the inner ones, as a user would, and leaves a page already
        // in front alone.
        for (const auto &[abas, pagina] : caminho)
            if (abas->currentWidget() != pagina)
                abas->setCurrentWidget(pagina);
        // Takes off just the messages added since antes, from the end, so those that were waiting
        // before the call stay for Avisos.
        while (mensagens.size() > antes)
            mensagens.removeLast();
        // Lets the page change take effect before the visibility is tested and the click is sent.
        QApplication::processEvents();
        // In a helper a fatal assertion leaves only the helper: the click is not made and the
        // failure is recorded, but the calling test goes on with its next line.
        ASSERT_TRUE(b->isVisible()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Typing and choosing as the user does them, the control's page
    // brought forward first (its notices again not this test's).
    void Digita(QLineEdit *e, const QString &texto)
    {
        const auto antes = mensagens.size();
        // Only the notices of the page change are dropped; those caused by the typing stay in the
        // log. The call below needs its "::" to reach the fixture's function, as this member hides
        // that name and would otherwise call itself.
        Mostra(e);
        while (mensagens.size() > antes)
            mensagens.removeLast();
        ::Digita(e, texto);
    }
    void Escolhe(QComboBox *combo, const QString &codigo)
    {
        const auto antes = mensagens.size();
        // The same order as in Digita: show the page, drop its notices, then choose, so that a box
        // raised by the choice itself is kept.
        Mostra(combo);
        while (mensagens.size() > antes)
            mensagens.removeLast();
        ::Escolhe(combo, codigo);
    }
    // The warnings shown since the last call.
    QStringList Avisos()
    {
        // Reading empties the log, so a second call after the same click returns nothing. Take the
        // result once for each group of clicks to be checked.
        const QStringList t = textos();
        mensagens.clear();
        return t;
    }

    // A shelter unit entry that passes every check.
    void EntraUnidade(const QString &nome, int tipo = 0, const QString &vagas = QStringLiteral("15"))
    {
        // The name is typed, which turns it into capitals; the other texts are set directly and
        // stay as written.
        Digita(f->edtNo_acolhimento_Unid_Acol, nome);
        // Index 0 is "UA Adulto" with at most 15 places, index 1 "UA InfantoJuvenil" with at most
        // 10. The default of 15 places therefore passes for type 0 only, and a caller choosing
        // type 1 must also give a lower number.
        f->rdgTp_acolhimento_Unid_Acol->DefineItemIndex(tipo);
        f->edtNo_logradouro_Unid_Acol->setText(QStringLiteral("RUA DO ACOLHIMENTO"));
        f->edtNu_logradouro_Unid_Acol->setText(QStringLiteral("12"));
        f->edtNo_bairro_Unid_Acol->setText(QStringLiteral("SE"));
        f->edtCo_municipio_Unid_Acol->setText(QStringLiteral("355030"));
        f->edtCo_cep_Unid_Acol->setText(QStringLiteral("01301000"));
        f->edtCo_ddd_Unid_Acol->setText(QStringLiteral("11"));
        f->edtNu_telefone_Unid_Acol->setText(QStringLiteral("33334444"));
        f->rdgTp_estrutura_Unid_Acol->DefineItemIndex(1);
        // Index 1 is the answer "no", saved as N. It spares the entry a partner, and a partner's
        // CNPJ given with it is refused.
        f->rdgSt_parceria_ong_Unid_Acol->DefineItemIndex(1);
        f->edtNu_vagas_Unid_Acol->setText(vagas);
        f->edtDt_ativacao_Unid_Acol->setText(QStringLiteral("01/02/2020"));
        // The coordinator as the professionals' lookup leaves him.
        f->edtNo_prof_Unid_Acol->setText(QStringLiteral("MARIA DA SILVA"));
        f->edtCPF_prof_Unid_Acol->setText(QStringLiteral("11144477735"));
        f->edtCBO_prof_Unid_Acol->setText(QStringLiteral("225125 - MEDICO CLINICO"));
        // These four fields hold the coordinator's codes behind the shown texts. No lookup runs in
        // these tests, so they are set by hand.
        f->FProfIdResid = QStringLiteral("0000000000000001");
        f->FCboResid = QStringLiteral("225125");
        f->FTpWuxResid = QStringLiteral("S");
        f->FIndVincResid = QStringLiteral("010101");
        f->edtCo_volk_referencia_Unid_Acol->setText(QStringLiteral("2077346"));
        f->edtNo_fanta_referencia_Unid_Acol->setText(QStringLiteral("UBS CENTRO"));
        // Index 0 is "yes": it shows as "Sim" in the list and is saved as S.
        f->rdgSt_Unidade_Regional_Unid_Acol->DefineItemIndex(0);
    }
    QList<TUnidadeAcolhimento> Unidades() const
    {
        return RegistrosArvore<TUnidadeAcolhimento>(f->vstUnidadeAcolhimento);
    }
    QList<TUnidRegional_Unid_Acol> Regionais() const
    {
        return RegistrosArvore<TUnidRegional_Unid_Acol>(f->vstUnidRegional_Unid_Acol);
    }
    QStringList Combo(const QComboBox *c) const
    {
        QStringList itens;
        for (int i = 0; i < c->count(); ++i)
            itens << c->itemText(i);
        return itens;
    }
    QString Celula(QTreeView *arvore, int linha, int coluna) const
    {
        // Gives the text the tree displays and not the stored record, so a test using it also
        // covers how codes are turned into words.
        return arvore->model()->index(linha, coluna).data().toString();
    }
    // Sets the mark through the tree's items without a mouse click. The mark stays until something
    // removes it, which some tests use for a second click.
    void Marca(QTreeView *arvore, int no) { ArvoreItens(arvore)->DefineMarcado(no, true); }

    QString chave;
};

} // namespace

// ---- Shelter units ----------------------------------------------------------

TEST_F(AcolhimentoTest, EveryCheckOfAShelterUnitGivesItsTextAndLeavesTheListAlone)
{
    const struct {
        const char *caso;
        // Spoils one thing in an entry that would otherwise pass. It gets the whole form because
        // some rows have to change the establishment's own number or municipality, not just the
        // unit's fields.
        std::function<void(TfrmModBasico &)> muda;
        QString texto;
    } casos[] = {
        {"no registry number", [](TfrmModBasico &m) { m.edtNoVolk->clear(); },
         "Primeiro você deve informar o Número do VOLK do Estabelecimento de Saúde."},
        {"no name", [](TfrmModBasico &m) { m.edtNo_acolhimento_Unid_Acol->setText(QStringLiteral("  ")); },
         "Nome Fantasia da Unidade de Acolhimento não informado."},
        {"no type", [](TfrmModBasico &m) { m.rdgTp_acolhimento_Unid_Acol->DefineItemIndex(-1); },
         "Informe o Tipo de Unidade de Acolhimento."},
        {"no street", [](TfrmModBasico &m) { m.edtNo_logradouro_Unid_Acol->clear(); }, "Logradouro não informado."},
        {"no number", [](TfrmModBasico &m) { m.edtNu_logradouro_Unid_Acol->clear(); },
         "Número do Logradouro não informado."},
        {"no district", [](TfrmModBasico &m) { m.edtNo_bairro_Unid_Acol->clear(); }, "Bairro não informado."},
        {"no municipality", [](TfrmModBasico &m) { m.edtCo_municipio_Unid_Acol->clear(); },
         "Município não informado."},
        {"another municipality", [](TfrmModBasico &m) { m.edtCo_municipio_Unid_Acol->setText(QStringLiteral("350950")); },
         "O Município da Unidade de Acolhimento não pode ser diferente do Município do Estabelecimento."},
        {"unknown municipality",
         [](TfrmModBasico &m) {
             // Both municipalities become 359999. Changing the unit's alone would bring the text
             // about a municipality different from the establishment's instead of this one.
             m.edtCdMun->setText(QStringLiteral("359999"));
             m.edtCo_municipio_Unid_Acol->setText(QStringLiteral("359999"));
         },
         "Município inválido."},
        {"no CEP", [](TfrmModBasico &m) { m.edtCo_cep_Unid_Acol->clear(); }, "CEP não informado."},
        {"CEP of no municipality", [](TfrmModBasico &m) { m.edtCo_cep_Unid_Acol->setText(QStringLiteral("99999999")); },
         "CEP inválido ou incompatível com o município informado."},
        {"area code not a number", [](TfrmModBasico &m) { m.edtCo_ddd_Unid_Acol->setText(QStringLiteral("1A")); },
         "DDD do telefone inválido."},
        {"telephone not a number", [](TfrmModBasico &m) { m.edtNu_telefone_Unid_Acol->setText(QStringLiteral("3333-44")); },
         "Telefone inválido."},
        {"area code without telephone", [](TfrmModBasico &m) { m.edtNu_telefone_Unid_Acol->clear(); },
         "Você deve informar também o telefone."},
        {"no structure", [](TfrmModBasico &m) { m.rdgTp_estrutura_Unid_Acol->DefineItemIndex(-1); },
         "Informe a Estrutura do Estabelecimento."},
        {"no partnership answer", [](TfrmModBasico &m) { m.rdgSt_parceria_ong_Unid_Acol->DefineItemIndex(-1); },
         "Informe se a Unidade de Acolhimento possui Parceria com ONG/OS/OSCIP."},
        {"partnership without partner", [](TfrmModBasico &m) { m.rdgSt_parceria_ong_Unid_Acol->DefineItemIndex(0); },
         "Informe a ONG/OS/OSCIP."},
        {"partner without partnership",
         [](TfrmModBasico &m) { m.edtNu_CNPJ_Ong_Unid_Acol->setText(QStringLiteral("11222333000181")); },
         "Dados da ONG/OS/OSCIP informados sem informação de Parceria com ONG/OS/OSCIP."},
        {"no places", [](TfrmModBasico &m) { m.edtNu_vagas_Unid_Acol->clear(); }, "Total de Vagas da UA não informada."},
        {"places not a number", [](TfrmModBasico &m) { m.edtNu_vagas_Unid_Acol->setText(QStringLiteral("1,5")); },
         "Total de Vagas da UA inválido"},
        {"no activation", [](TfrmModBasico &m) { m.edtDt_ativacao_Unid_Acol->clear(); },
         "Data de Ativação não informada."},
        {"activation not a date", [](TfrmModBasico &m) { m.edtDt_ativacao_Unid_Acol->setText(QStringLiteral("31/02/2020")); },
         "Data de Ativação inválida."},
        {"activation tomorrow", [](TfrmModBasico &m) { m.edtDt_ativacao_Unid_Acol->setText(Hoje(1)); },
         "Data de ativação não pode ser maior que a Data Atual."},
        {"deactivation not a date",
         [](TfrmModBasico &m) { m.edtDt_desativacao_Unid_Acol->setText(QStringLiteral("32/01/2021")); },
         "Data de Desativação inválida."},
        {"deactivation tomorrow", [](TfrmModBasico &m) { m.edtDt_desativacao_Unid_Acol->setText(Hoje(1)); },
         "Data de Desativação não pode ser maior que a Data Atual."},
        {"no coordinator", [](TfrmModBasico &m) { m.edtNo_prof_Unid_Acol->clear(); },
         "Coordenador do CAPS de Referência não informado."},
        {"deactivation before activation",
         [](TfrmModBasico &m) { m.edtDt_desativacao_Unid_Acol->setText(QStringLiteral("31/01/2020")); },
         "Data de desativação inválida."},
        {"no reference hospital", [](TfrmModBasico &m) { m.edtCo_volk_referencia_Unid_Acol->clear(); },
         "Informe o Hospital Geral de Referência."},
        {"no regional answer", [](TfrmModBasico &m) { m.rdgSt_Unidade_Regional_Unid_Acol->DefineItemIndex(-1); },
         "Informe se é uma Unidade Regional."},
        {"second unit of the same name",
         [](TfrmModBasico &m) { m.edtNo_acolhimento_Unid_Acol->setText(QStringLiteral("Acolhimento Ipiranga")); },
         "Dados já cadastrados."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Some rows change these two fields of the establishment, so they are put back before each
        // case.
        f->edtNoVolk->setText(QStringLiteral("2077345"));
        f->edtCdMun->setText(QStringLiteral("355030"));
        EntraUnidade(QStringLiteral("UA CENTRO"));
        c.muda(*f);
        // Throws away anything shown while the entry was filled, leaving the log to the click.
        Avisos();
        Clica(f->btnIncluiUnidadeAcolhimento);
        // Exactly one box is expected: the include stops at the first check that fails.
        EXPECT_EQ(Avisos(), QStringList{kAtencao + c.texto});
        // The one unit is that loaded with the establishment.
        EXPECT_EQ(Unidades().size(), 1);
        EXPECT_FALSE(f->ListaAlterada(f->vstUnidadeAcolhimento));
        // A refused entry stays in its fields. EntraUnidade does not write the partner's CNPJ or
        // the deactivation date, so without this a value from one row would spoil the rows after
        // it.
        f->LimpaCamposUnidadeAcolhimento();
    }
}

TEST_F(AcolhimentoTest, PlacesAreBoundByTheUnitType)
{
    // The rows sit on both edges of each range: 0 and 16 fail and 15 passes for type 0, 0 and 11
    // fail and 10 passes for type 1.
    const struct {
        int tipo;
        const char *vagas;
        QString texto;
    } casos[] = {
        {0, "16", "Total de Vagas da UA deve ser no mínimo 1 e no máximo 15 para o tipo de Unidade de Acolhimento "
                  "\"UA Adulto\""},
        {0, "0", "Total de Vagas da UA deve ser no mínimo 1 e no máximo 15 para o tipo de Unidade de Acolhimento "
                 "\"UA Adulto\""},
        {0, "15", QString()},
        {1, "11", "Total de Vagas da UA deve ser no mínimo 1 e no máximo 10 para o tipo de Unidade de Acolhimento "
                  "\"UA InfantoJuvenil\""},
        {1, "0", "Total de Vagas da UA deve ser no mínimo 1 e no máximo 10 para o tipo de Unidade de Acolhimento "
                 "\"UA InfantoJuvenil\""},
        {1, "10", QString()},
    };
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.vagas) + (c.tipo ? " InfantoJuvenil" : " Adulto"));
        // A new name for each row, "UA 1", "UA 2" and so on, because accepted units stay in the
        // list and a repeated name would be refused as a duplicate.
        EntraUnidade(QStringLiteral("UA %1").arg(++n), c.tipo, QString::fromLatin1(c.vagas));
        const int antes = Unidades().size();
        Clica(f->btnIncluiUnidadeAcolhimento);
        if (c.texto.isEmpty()) {
            EXPECT_TRUE(Avisos().isEmpty());
            EXPECT_EQ(Unidades().size(), antes + 1);
        } else {
            EXPECT_EQ(Avisos(), QStringList{kAtencao + c.texto});
            EXPECT_EQ(Unidades().size(), antes);
            // Needed on this branch alone, as an accepted include clears the entry by itself.
            f->LimpaCamposUnidadeAcolhimento();
        }
    }
}

TEST_F(AcolhimentoTest, NewUnitsAreNumberedAfterTheListWithTheRegistryNumber)
{
    // Twelve more units after the loaded one: the next is the fourteenth.
    for (int i = 2; i <= 13; ++i) {
        // Added straight to the list, without the entry's checks, so the name and the sequence
        // number are enough.
        TUnidadeAcolhimento u;
        u.sq_acolhimento = QString::number(i);
        u.no_acolhimento = QStringLiteral("UA %1").arg(i);
        ASSERT_TRUE(f->AdicionaNoUnidadeAcolhimento(u, false));
    }
    EntraUnidade(QStringLiteral("UA NOVA"));
    Clica(f->btnIncluiUnidadeAcolhimento);
    ASSERT_TRUE(Avisos().isEmpty());
    ASSERT_EQ(Unidades().size(), 14);
    const TUnidadeAcolhimento nova = Unidades().last();
    EXPECT_EQ(nova.sq_acolhimento, QStringLiteral("14"));
    // The sequence number filled to three digits, then the establishment's registry number: 14
    // gives "014", and with 2077345 "0142077345".
    EXPECT_EQ(nova.nu_acolhimento, QStringLiteral("0142077345"));
    EXPECT_EQ(nova.usuario, f->FUsuario);
    // False for a unit entered here, and also for a loaded one after an alteration, as the next
    // test shows.
    EXPECT_FALSE(nova.Inalterado);
    EXPECT_EQ(Celula(f->vstUnidadeAcolhimento, 13, 1), QStringLiteral("0142077345"));
    EXPECT_EQ(Celula(f->vstUnidadeAcolhimento, 13, 2), QStringLiteral("UA Adulto"));
    EXPECT_EQ(Celula(f->vstUnidadeAcolhimento, 13, 8), QStringLiteral("Sim"));
    EXPECT_TRUE(f->ListaAlterada(f->vstUnidadeAcolhimento));
    // The name joins the regional units' combo; the entry is cleared.
    EXPECT_EQ(Combo(f->cmbUnidadeAcolhimento).last(), QStringLiteral("UA NOVA"));
    EXPECT_TRUE(f->edtNo_acolhimento_Unid_Acol->text().isEmpty());
    EXPECT_EQ(f->rdgTp_acolhimento_Unid_Acol->ItemIndex(), -1);
    // The coordinator's code must go along with the visible fields, or it could pass unseen into
    // the next unit.
    EXPECT_TRUE(f->FProfIdResid.isEmpty());

    // A taken number is skipped: with units 1 and 3 the next is 4.
    ArvoreItens(f->vstUnidadeAcolhimento)->Clear();
    // The list then holds two units, so its size plus one would be 3, which is taken. The new unit
    // gets 4 and the number "004" followed by 2077345.
    for (const char *sq : {"1", "3"}) {
        TUnidadeAcolhimento u;
        u.sq_acolhimento = QString::fromLatin1(sq);
        u.no_acolhimento = QStringLiteral("UA ") + u.sq_acolhimento;
        f->AdicionaNoUnidadeAcolhimento(u, false);
    }
    EntraUnidade(QStringLiteral("UA OUTRA"));
    Clica(f->btnIncluiUnidadeAcolhimento);
    EXPECT_EQ(Unidades().last().sq_acolhimento, QStringLiteral("4"));
    EXPECT_EQ(Unidades().last().nu_acolhimento, QStringLiteral("0042077345"));
}

TEST_F(AcolhimentoTest, AlteringAUnitShowsItsDeactivationAndCarriesANewNameIntoTheRegionalUnits)
{
    // isVisibleTo asks whether the box would show if the form did, so the answer does not depend
    // on whether the form itself is on the screen.
    EXPECT_FALSE(f->gpbDt_desativacao_Unid_Acol->isVisibleTo(f.get()));
    ASSERT_EQ(Regionais().size(), 1);
    // A regional unit keeps its own copy of the shelter unit's name, and this is why a renaming
    // has to be carried over.
    EXPECT_EQ(Regionais()[0].no_acolhimento, QStringLiteral("Acolhimento Ipiranga"));
    Marca(f->vstUnidadeAcolhimento, 0);
    // The first click loads the checked unit and starts the alteration, and FCodigoAlteracao stays
    // other than 0 until the second click has written it.
    Clica(f->btnAlteraUnidadeAcolhimento);
    EXPECT_EQ(f->FCodigoAlteracao, 1001580);
    EXPECT_TRUE(f->gpbDt_desativacao_Unid_Acol->isVisibleTo(f.get()));
    // The item back in the entry.
    EXPECT_EQ(f->edtNo_acolhimento_Unid_Acol->text(), QStringLiteral("Acolhimento Ipiranga"));
    // The loaded number is a plain 7, not the ten digits given to new units. The alteration must
    // leave it so, as is checked again after the second click.
    EXPECT_EQ(f->edtNu_acolhimento_Unid_Acol->text(), QStringLiteral("7"));
    EXPECT_EQ(f->rdgTp_acolhimento_Unid_Acol->ItemIndex(), 1);
    EXPECT_EQ(f->rdgTp_estrutura_Unid_Acol->ItemIndex(), 1);
    EXPECT_EQ(f->rdgSt_parceria_ong_Unid_Acol->ItemIndex(), 1);
    EXPECT_EQ(f->rdgSt_Unidade_Regional_Unid_Acol->ItemIndex(), 1);
    EXPECT_EQ(f->edtNo_municipio_Unid_Acol->text(), QStringLiteral("SAO PAULO"));
    // The sequence number of the unit under alteration is remembered here; the altered unit still
    // has 1 and is not numbered anew.
    EXPECT_EQ(f->FSeqUnidadeAcolhimento, QStringLiteral("1"));
    EXPECT_EQ(f->FProfIdResid, QStringLiteral("0000000000000001"));

    // The loaded unit's CEP has no municipality here and its places exceed
    // its type: a real CEP, ten places, a deactivation and a new name.
    f->edtCo_cep_Unid_Acol->setText(QStringLiteral("01301000"));
    f->edtNu_vagas_Unid_Acol->setText(QStringLiteral("10"));
    // Today is the latest date allowed for a deactivation, and it also lies after the unit's
    // activation.
    f->edtDt_desativacao_Unid_Acol->setText(Hoje());
    Digita(f->edtNo_acolhimento_Unid_Acol, QStringLiteral("ACOLHIMENTO SÃO JOÃO"));
    Avisos();
    Clica(f->btnAlteraUnidadeAcolhimento);
    // A question and not a warning, so it has no "ATENÇÃO" in front. The alteration goes through,
    // as the checks below show.
    EXPECT_EQ(Avisos(), QStringList{QStringLiteral("Confirma alteração ?")});
    EXPECT_EQ(f->FCodigoAlteracao, 0);
    ASSERT_EQ(Unidades().size(), 1);
    const TUnidadeAcolhimento u = Unidades()[0];
    EXPECT_EQ(u.no_acolhimento, QStringLiteral("ACOLHIMENTO SÃO JOÃO"));
    EXPECT_EQ(u.sq_acolhimento, QStringLiteral("1"));
    EXPECT_EQ(u.nu_acolhimento, QStringLiteral("7"));
    EXPECT_EQ(u.dt_desativacao, Hoje());
    EXPECT_FALSE(u.Inalterado);
    EXPECT_FALSE(ArvoreItens(f->vstUnidadeAcolhimento)->Marcado(0));
    EXPECT_FALSE(f->gpbDt_desativacao_Unid_Acol->isVisibleTo(f.get()));
    // The regional unit and the combo follow the new name.
    EXPECT_EQ(Regionais()[0].no_acolhimento, QStringLiteral("ACOLHIMENTO SÃO JOÃO"));
    // The displayed text is checked besides the record, since either could keep the old name
    // without the other.
    EXPECT_EQ(Celula(f->vstUnidRegional_Unid_Acol, 0, 0), QStringLiteral("ACOLHIMENTO SÃO JOÃO"));
    // The combo holds the new name alone: the old one was replaced, not left beside it.
    EXPECT_EQ(Combo(f->cmbUnidadeAcolhimento), QStringList{QStringLiteral("ACOLHIMENTO SÃO JOÃO")});
}

TEST_F(AcolhimentoTest, RegionalUnitsOfAShelterUnit)
{
    EntraUnidade(QStringLiteral("UA CENTRO"));
    Clica(f->btnIncluiUnidadeAcolhimento);
    // The second unit is needed for the rows below, which try one municipality under two different
    // units.
    ASSERT_EQ(Unidades().size(), 2);
    // Names are compared exactly, so "ua centro" does not find "UA CENTRO". A municipality is a
    // duplicate only within its own shelter unit: 350950 is refused for Acolhimento Ipiranga and
    // accepted for UA CENTRO.
    const struct {
        const char *caso;
        QString unidade, municipio, texto;
    } casos[] = {
        {"no unit", QString(), QStringLiteral("350950"), "Unidade de Acolhimento não informada."},
        {"a unit not listed", QStringLiteral("UA NENHUMA"), QStringLiteral("350950"), "Unidade de Acolhimento inválida."},
        {"a unit in other case", QStringLiteral("ua centro"), QStringLiteral("350950"), "Unidade de Acolhimento inválida."},
        {"no municipality", QStringLiteral("UA CENTRO"), QString(), "Município não informado."},
        {"the same municipality again", QStringLiteral("Acolhimento Ipiranga"), QStringLiteral("350950"),
         "Unidade Regional já cadastrada nessa Unidade de Acolhimento."},
        {"that municipality for another unit", QStringLiteral("UA CENTRO"), QStringLiteral("350950"), QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        f->MarcaListaAlterada(f->vstUnidadeAcolhimento);
        // Drops the marks set by the earlier includes; otherwise the checks below would find them
        // already there and prove nothing about this click.
        f->FListaAlterada.clear();
        // Writes into the combo's edit without choosing an item, which is the only way to try a
        // name that is not listed.
        f->cmbUnidadeAcolhimento->setEditText(c.unidade);
        f->edtCodMun_UnidRegional_Unid_Acol->setText(c.municipio);
        f->edtNmMun_UnidRegional_Unid_Acol->setText(QStringLiteral("CAMPINAS"));
        f->edtUF_UnidRegional_Unid_Acol->setText(QStringLiteral("SP"));
        const int antes = Regionais().size();
        Clica(f->btnIncluiUnidRegional_Unid_Acol);
        if (c.texto.isEmpty()) {
            EXPECT_TRUE(Avisos().isEmpty());
            ASSERT_EQ(Regionais().size(), antes + 1);
            const TUnidRegional_Unid_Acol r = Regionais().last();
            // The number was found through the name: UA CENTRO was included after the loaded unit
            // and so has 2.
            EXPECT_EQ(r.sq_acolhimento, QStringLiteral("2"));
            EXPECT_EQ(r.no_acolhimento, QStringLiteral("UA CENTRO"));
            EXPECT_EQ(r.co_municipio, QStringLiteral("350950"));
            EXPECT_EQ(r.usuario, f->FUsuario);
            EXPECT_EQ(Celula(f->vstUnidRegional_Unid_Acol, antes, 2), QStringLiteral("CAMPINAS"));
            EXPECT_EQ(Celula(f->vstUnidRegional_Unid_Acol, antes, 3), QStringLiteral("SP"));
            EXPECT_TRUE(f->ListaAlterada(f->vstUnidRegional_Unid_Acol));
            // Including a regional unit marks the shelter unit list as changed too, not just its
            // own.
            EXPECT_TRUE(f->ListaAlterada(f->vstUnidadeAcolhimento));
            EXPECT_TRUE(f->edtCodMun_UnidRegional_Unid_Acol->text().isEmpty());
            EXPECT_TRUE(f->edtNmMun_UnidRegional_Unid_Acol->text().isEmpty());
            EXPECT_TRUE(f->edtUF_UnidRegional_Unid_Acol->text().isEmpty());
        } else {
            EXPECT_EQ(Avisos(), QStringList{kAtencao + c.texto});
            EXPECT_EQ(Regionais().size(), antes);
            EXPECT_FALSE(f->ListaAlterada(f->vstUnidRegional_Unid_Acol));
        }
    }
    // A unit deleted since the combo was filled: nothing happens, silently.
    f->cmbUnidadeAcolhimento->addItem(QStringLiteral("UA REMOVIDA"));
    f->cmbUnidadeAcolhimento->setEditText(QStringLiteral("UA REMOVIDA"));
    f->edtCodMun_UnidRegional_Unid_Acol->setText(QStringLiteral("354980"));
    Clica(f->btnIncluiUnidRegional_Unid_Acol);
    EXPECT_TRUE(Avisos().isEmpty());
    // The loaded one and the one accepted in the table; the removed unit's name added none.
    EXPECT_EQ(Regionais().size(), 2);
}

TEST_F(AcolhimentoTest, AUnitWithRegionalUnitsIsNotDeletedAndTheLoadedOneIsJournalled)
{
    Marca(f->vstUnidadeAcolhimento, 0);
    // The question comes before the check for regional units, so a refused deletion shows two
    // boxes, in this order.
    Clica(f->btnExcluiUnidadeAcolhimento);
    EXPECT_EQ(Avisos(), (QStringList{QStringLiteral("Confirma exclusão ?"),
                                     kAtencao + QStringLiteral("Primeiro você deve excluir as Unidades Regionais "
                                                               "cadastrados para essa Unidade de Acolhimento.")}));
    EXPECT_EQ(Unidades().size(), 1);
    // The regional unit goes without a journal entry, then the unit with one.
    Marca(f->vstUnidRegional_Unid_Acol, 0);
    Clica(f->btnExcluiUnidRegional_Unid_Acol);
    EXPECT_EQ(Avisos(), QStringList{QStringLiteral("Confirma exclusão ?")});
    EXPECT_TRUE(Regionais().isEmpty());
    EXPECT_TRUE(f->FListaExclusao.isEmpty());
    EXPECT_TRUE(f->ListaAlterada(f->vstUnidRegional_Unid_Acol));
    // The unit is still checked from the start of the test, because the refused deletion left its
    // mark in place.
    Clica(f->btnExcluiUnidadeAcolhimento);
    EXPECT_TRUE(Unidades().isEmpty());
    ASSERT_EQ(f->FListaExclusao.size(), 1);
    const TInfoExclusao &x = f->FListaExclusao.first();
    // The key parts of the entry are the establishment, then the unit's sequence number; the third
    // stays empty.
    EXPECT_EQ(x.no_tabela, QStringLiteral("LPRAX082"));
    EXPECT_EQ(x.comp_chv1, chave);
    EXPECT_EQ(x.comp_chv2, QStringLiteral("1"));
    EXPECT_TRUE(x.comp_chv3.isEmpty());
    EXPECT_TRUE(f->ListaAlterada(f->vstUnidadeAcolhimento));
}

TEST_F(AcolhimentoTest, ExitHandlersOfTheShelterPage)
{
    f->edtNu_CNPJ_Ong_Unid_Acol->setText(QStringLiteral("11222333000181"));
    f->edtNome_Ong_Unid_Acol->setText(QStringLiteral("ONG VIDA / VIDA"));
    f->rdgSt_parceria_ong_Unid_Acol->DefineItemIndex(0);
    // The exit handler is called directly, without moving the focus. With "yes" chosen the partner
    // must stay, with "no" its number and name are emptied.
    f->rdgSt_parceria_ong_Unid_AcolExit();
    EXPECT_EQ(f->edtNu_CNPJ_Ong_Unid_Acol->text(), QStringLiteral("11222333000181"));
    f->rdgSt_parceria_ong_Unid_Acol->DefineItemIndex(1);
    f->rdgSt_parceria_ong_Unid_AcolExit();
    EXPECT_TRUE(f->edtNu_CNPJ_Ong_Unid_Acol->text().isEmpty());
    EXPECT_TRUE(f->edtNome_Ong_Unid_Acol->text().isEmpty());

    f->edtNo_acolhimento_Unid_Acol->setText(QStringLiteral("  UA NORTE "));
    // The handler keeps the name without its outer blanks: "  UA NORTE " is remembered as "UA
    // NORTE".
    f->edtNo_acolhimento_Unid_AcolExit();
    EXPECT_EQ(f->FNomeUnidadeAcolhimentoAtual, QStringLiteral("UA NORTE"));
    // Typed names are capitals.
    Digita(f->edtNo_acolhimento_Unid_Acol, QStringLiteral("ua sul"));
    EXPECT_EQ(f->edtNo_acolhimento_Unid_Acol->text(), QStringLiteral("UA SUL"));
}

// ---- Regional units of the psychosocial and residential modules -------------

TEST_F(AcolhimentoTest, RegionalUnitsOfThePsychosocialAndResidentialPages)
{
    // The controls of one page, so that both pages go through the same cases. They differ in their
    // fields, in their text for a duplicate and in the flag they set.
    struct Pagina {
        const char *nome;
        QLineEdit *codigo, *municipio, *uf;
        QPushButton *inclui;
        QTreeView *arvore;
        // A pointer to the form's own flag and not a copy, because its value has to be read again
        // after each click.
        const bool *bloco;
        QString duplicado;
    };
    const Pagina paginas[] = {
        {"psychosocial", f->edtCodMun_UnidRegional_Aten_Psico, f->edtNmMun_UnidRegional_Aten_Psico,
         f->edtUF_UnidRegional_Aten_Psico, f->btnIncluiUnidRegional_Aten_Psico, f->vstUnidRegional_Aten_Psico,
         &f->FAtencaoPsicossocialAlterada, "Unidade Regional já cadastrada nessa Atenção Psicossocial."},
        {"residential", f->edtCodMun_UnidRegional_RegimeResid, f->edtNmMun_UnidRegional_RegimeResid,
         f->edtUF_UnidRegional_RegimeResid, f->btnIncluiUnidRegional_RegimeResid, f->vstUnidRegional_RegimeResid,
         &f->FRegimeResidencialAlterado, "Unidade Regional já cadastrada nessa Unidade de Regime Residencial."},
    };
    // Loaded: psychosocial 354980, residential 350950.
    const struct {
        const char *caso;
        // One value for each page, in the order of paginas. The loaded lists differ, so 354980 is
        // a duplicate on the psychosocial page and new on the residential one, and 350950 the
        // other way round.
        const char *municipio[2];
        bool aceito[2];
    } casos[] = {
        {"no municipality", {"", ""}, {false, false}},
        {"already listed on the page", {"354980", "350950"}, {false, false}},
        {"listed on the other page or for a shelter unit", {"350950", "354980"}, {true, true}},
    };
    for (int p = 0; p < 2; ++p) {
        const Pagina &pg = paginas[p];
        for (const auto &c : casos) {
            SCOPED_TRACE(std::string(pg.nome) + ": " + c.caso);
            pg.codigo->setText(QString::fromLatin1(c.municipio[p]));
            pg.municipio->setText(QStringLiteral("NOME"));
            pg.uf->setText(QStringLiteral("SP"));
            const int antes = ArvoreItens(pg.arvore)->RootNodeCount();
            Clica(pg.inclui);
            if (c.aceito[p]) {
                EXPECT_TRUE(Avisos().isEmpty());
                EXPECT_EQ(ArvoreItens(pg.arvore)->RootNodeCount(), antes + 1);
                EXPECT_TRUE(f->ListaAlterada(pg.arvore));
                // An accepted item sets the page's flag as well as the mark of its list.
                EXPECT_TRUE(*pg.bloco);
                EXPECT_TRUE(pg.codigo->text().isEmpty() && pg.municipio->text().isEmpty() && pg.uf->text().isEmpty());
                EXPECT_EQ(Celula(pg.arvore, antes, 0), QString::fromLatin1(c.municipio[p]));
                EXPECT_EQ(Celula(pg.arvore, antes, 2), QStringLiteral("SP"));
            } else {
                // The empty municipality has a text common to both pages, while the text for a
                // duplicate belongs to the page.
                const QString texto = QString::fromLatin1(c.municipio[p]).isEmpty()
                                          ? QStringLiteral("Município não informado.")
                                          : pg.duplicado;
                EXPECT_EQ(Avisos(), QStringList{kAtencao + texto});
                EXPECT_EQ(ArvoreItens(pg.arvore)->RootNodeCount(), antes);
                // This holds because the accepted row stands last. Nothing in the loop resets the
                // flag, so a refused row placed after an accepted one would find it set already.
                EXPECT_FALSE(*pg.bloco);
            }
        }
    }
    // Deleting asks and journals nothing; the mark is set.
    f->FListaAlterada.clear();
    // Item 0 is the loaded one. Even so its deletion queues nothing, unlike that of a loaded
    // shelter unit or evaluation.
    Marca(f->vstUnidRegional_Aten_Psico, 0);
    Clica(f->btnExcluiUnidRegional_Aten_Psico);
    EXPECT_EQ(Avisos(), QStringList{QStringLiteral("Confirma exclusão ?")});
    // Two items, the loaded and the included one, less the one deleted.
    EXPECT_EQ(ArvoreItens(f->vstUnidRegional_Aten_Psico)->RootNodeCount(), 1);
    EXPECT_TRUE(f->FListaExclusao.isEmpty());
    EXPECT_TRUE(f->ListaAlterada(f->vstUnidRegional_Aten_Psico));

    // Leaving the psychosocial partnership with "Não" empties the partner.
    f->edtNu_CNPJ_Ong_Aten_Psico->setText(QStringLiteral("11222333000181"));
    f->edtNome_Ong_Aten_Psico->setText(QStringLiteral("ONG"));
    f->rdgSt_parceria_ong_Aten_Psico->DefineItemIndex(1);
    f->rdgSt_parceria_ong_Aten_PsicoExit();
    EXPECT_TRUE(f->edtNu_CNPJ_Ong_Aten_Psico->text().isEmpty());
    EXPECT_TRUE(f->edtNome_Ong_Aten_Psico->text().isEmpty());
}

TEST_F(AcolhimentoTest, TheResidenceTypeIsClearedByItsOwnButton)
{
    f->rdgTp_Srt->DefineItemIndex(1);
    // Clearing the residence entry leaves the type alone; its button clears it.
    f->LimpaCamposResidencia();
    EXPECT_EQ(f->rdgTp_Srt->ItemIndex(), 1);
    // Fatal, because the next lines use the button through this pointer.
    ASSERT_TRUE(f->btnLimpar_Tp_Srt);
    EXPECT_EQ(f->btnLimpar_Tp_Srt->text(), QStringLiteral("Limpar Tipo de Residência Terapêutica"));
    Clica(f->btnLimpar_Tp_Srt);
    EXPECT_EQ(f->rdgTp_Srt->ItemIndex(), -1);
}

// ---- Evaluations and contract managers --------------------------------------

TEST_F(AcolhimentoTest, OneEvaluationPerTypeDatedUpToToday)
{
    // The loaded evaluation of type 01 is a precondition of the table below, where a second one of
    // that type must be refused.
    ASSERT_EQ(ArvoreItens(f->vstAvaliacao)->RootNodeCount(), 1);
    EXPECT_EQ(Celula(f->vstAvaliacao, 0, 0), QStringLiteral("01-AVALIACAO"));
    EXPECT_EQ(Celula(f->vstAvaliacao, 0, 1), QStringLiteral("01-CLASSIFICACAO"));
    // Choosing a type offers its own classifications only.
    Escolhe(f->cmbCo_Avaliacao, QStringLiteral("02"));
    EXPECT_EQ(Combo(f->cmbCo_Classificacao), (QStringList{QStringLiteral("01-NIVEL 1"), QStringLiteral("02-NIVEL 2")}));
    Escolhe(f->cmbCo_Classificacao, QStringLiteral("02"));
    // The type changes while a classification of type 02 is chosen. The choice has to go with the
    // old list, so the index checked below is -1.
    Escolhe(f->cmbCo_Avaliacao, QStringLiteral("03"));
    EXPECT_EQ(Combo(f->cmbCo_Classificacao), QStringList{QStringLiteral("05-BOM")});
    EXPECT_EQ(f->cmbCo_Classificacao->currentIndex(), -1);
    EXPECT_EQ(f->FCodTipoAvaliacao, QStringLiteral("03"));

    const struct {
        // Three ways to fill a combo: nullptr leaves it alone, a bare code is chosen from the
        // list, and a text with a hyphen is typed into the edit, to try something that is no item.
        const char *caso, *tipo, *classe;
        QString data, texto;
    } casos[] = {
        {"no type", nullptr, nullptr, Hoje(), "Tipo de Avaliação não informado."},
        {"a typed type that is no item", "99-OUTRA", nullptr, Hoje(), "Tipo de Avaliação inválido."},
        {"no classification", "02", nullptr, Hoje(), "Classificação/Nota da Avaliação não informada."},
        {"a typed classification that is no item", "02", "09-NENHUMA", Hoje(),
         "Classificação/Nota da Avaliação inválida."},
        {"no date", "02", "01", QString(), "Data da Avaliação não informada."},
        {"not a date", "02", "01", QStringLiteral("30/02/2024"), "Data da Avaliação inválida."},
        {"tomorrow", "02", "01", Hoje(1), "Data da Avaliação não pode ser maior que a Data Atual."},
        {"a second of the loaded type", "01", "01", Hoje(), "Dados já cadastrados."},
        {"today", "02", "02", Hoje(), QString()},
        {"a second of that type, another classification", "02", "01", Hoje(-3), "Dados já cadastrados."},
        {"another type", "03", "05", Hoje(-1), QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // A refused row leaves its choices behind, so the type is unset before each row.
        f->cmbCo_Avaliacao->setCurrentIndex(-1);
        if (c.tipo && QString::fromLatin1(c.tipo).contains(u'-'))
            f->cmbCo_Avaliacao->setEditText(QString::fromLatin1(c.tipo));
        else if (c.tipo)
            Escolhe(f->cmbCo_Avaliacao, QString::fromLatin1(c.tipo));
        if (c.classe && QString::fromLatin1(c.classe).contains(u'-'))
            f->cmbCo_Classificacao->setEditText(QString::fromLatin1(c.classe));
        else if (c.classe)
            Escolhe(f->cmbCo_Classificacao, QString::fromLatin1(c.classe));
        f->edtDt_Avaliacao->setText(c.data);
        const int antes = ArvoreItens(f->vstAvaliacao)->RootNodeCount();
        Clica(f->btnIncluiAvaliacao);
        if (c.texto.isEmpty()) {
            EXPECT_TRUE(Avisos().isEmpty());
            ASSERT_EQ(ArvoreItens(f->vstAvaliacao)->RootNodeCount(), antes + 1);
            // New items go to the end, so the count from before the click is the index of the
            // added one.
            const TAvaliacao a = RegistroNo<TAvaliacao>(f->vstAvaliacao, antes);
            // The expected codes are the row's own. A type may occur once in the list whatever its
            // classification and date, which is why 02 with 01 is refused after 02 with 02.
            EXPECT_EQ(a.co_avaliacao, QString::fromLatin1(c.tipo));
            EXPECT_EQ(a.co_classificacao, QString::fromLatin1(c.classe));
            EXPECT_EQ(a.dt_avaliacao, c.data);
            EXPECT_EQ(a.usuario, f->FUsuario);
            EXPECT_TRUE(f->ListaAlterada(f->vstAvaliacao));
            // An emptied date edit can still show the slashes of its mask, so they are taken out
            // before the test for empty.
            EXPECT_TRUE(f->edtDt_Avaliacao->text().remove(u'/').trimmed().isEmpty());
        } else {
            EXPECT_EQ(Avisos(), QStringList{kAtencao + c.texto});
            EXPECT_EQ(ArvoreItens(f->vstAvaliacao)->RootNodeCount(), antes);
        }
    }
    // The list shows code and text as the load shows them.
    EXPECT_EQ(Celula(f->vstAvaliacao, 1, 0), QStringLiteral("02-ACREDITACAO"));
    // Row 0 is the loaded evaluation; rows 1 and 2 are the two accepted ones, in the order of the
    // table.
    EXPECT_EQ(Celula(f->vstAvaliacao, 1, 1), QStringLiteral("02-NIVEL 2"));
    EXPECT_EQ(Celula(f->vstAvaliacao, 2, 1), QStringLiteral("05-BOM"));
    EXPECT_EQ(Celula(f->vstAvaliacao, 2, 2), Hoje(-1));
}

TEST_F(AcolhimentoTest, AlteringAnEvaluationReloadsTheClassificationsOfItsType)
{
    Escolhe(f->cmbCo_Avaliacao, QStringLiteral("02"));
    Escolhe(f->cmbCo_Classificacao, QStringLiteral("02"));
    f->edtDt_Avaliacao->setText(Hoje(-10));
    Clica(f->btnIncluiAvaliacao);
    ASSERT_EQ(ArvoreItens(f->vstAvaliacao)->RootNodeCount(), 2);
    // Leaves the classifications of type 03 in the second combo. Altering an evaluation of type 02
    // must then load that type's own list first, or "02-NIVEL 2" could not be shown.
    Escolhe(f->cmbCo_Avaliacao, QStringLiteral("03"));
    Avisos();

    Marca(f->vstAvaliacao, 1);
    Clica(f->btnAlteraAvaliacao);
    EXPECT_EQ(f->FCodigoAlteracao, 1001800);
    // During one alteration another list's alter button is shut; it opens again once the
    // alteration has ended.
    EXPECT_FALSE(f->btnAlteraComissao->isEnabled());
    EXPECT_EQ(f->cmbCo_Avaliacao->currentText(), QStringLiteral("02-ACREDITACAO"));
    EXPECT_EQ(Combo(f->cmbCo_Classificacao), (QStringList{QStringLiteral("01-NIVEL 1"), QStringLiteral("02-NIVEL 2")}));
    EXPECT_EQ(f->cmbCo_Classificacao->currentText(), QStringLiteral("02-NIVEL 2"));
    EXPECT_EQ(f->edtDt_Avaliacao->text(), Hoje(-10));
    Escolhe(f->cmbCo_Classificacao, QStringLiteral("01"));
    Clica(f->btnAlteraAvaliacao);
    EXPECT_EQ(Avisos(), QStringList{QStringLiteral("Confirma alteração ?")});
    EXPECT_EQ(f->FCodigoAlteracao, 0);
    EXPECT_TRUE(f->btnAlteraComissao->isEnabled());
    EXPECT_EQ(RegistroNo<TAvaliacao>(f->vstAvaliacao, 1).co_classificacao, QStringLiteral("01"));
    // Still two: the item was written over, and it did not count as a duplicate of its own type.
    EXPECT_EQ(ArvoreItens(f->vstAvaliacao)->RootNodeCount(), 2);
}

TEST_F(AcolhimentoTest, ContractManagersAreShownReadOnly)
{
    const struct {
        // Only a capital "C" reads "Contrato"; an empty text and a small "c" fall to "Aditivo"
        // like "A".
        const char *tipo, *texto;
    } casos[] = {{"C", "Contrato"}, {"A", "Aditivo"}, {"", "Aditivo"}, {"c", "Aditivo"}};
    int linha = 0;
    for (const auto &c : casos) {
        THistoricoContratos h;
        h.nu_cnpj_adm = QStringLiteral("11222333000181");
        h.NomeEmpresaAdm = QStringLiteral("GESTORA SAUDE");
        h.NaturezaJuridicaEmpresaAdm = QStringLiteral("399-9 - ASSOCIACAO PRIVADA");
        h.fl_tipo_contrato = QString::fromLatin1(c.tipo);
        h.dt_vigencia_inicial = QStringLiteral("01/01/2020");
        h.dt_vigencia_final = QStringLiteral("31/12/2020");
        // Added through the form's method, because this list has no include button to click.
        ASSERT_TRUE(f->AdicionaNoGerenteAdmContrato(h));
        EXPECT_EQ(Celula(f->vstGerente_Adm_Contratos, linha, 3), QString::fromLatin1(c.texto)) << c.tipo;
        ++linha;
    }
    EXPECT_EQ(Celula(f->vstGerente_Adm_Contratos, 0, 0), QStringLiteral("11222333000181"));
    EXPECT_EQ(Celula(f->vstGerente_Adm_Contratos, 0, 1), QStringLiteral("GESTORA SAUDE"));
    EXPECT_EQ(Celula(f->vstGerente_Adm_Contratos, 0, 2), QStringLiteral("399-9 - ASSOCIACAO PRIVADA"));
    EXPECT_EQ(Celula(f->vstGerente_Adm_Contratos, 0, 4), QStringLiteral("01/01/2020"));
    EXPECT_EQ(Celula(f->vstGerente_Adm_Contratos, 0, 5), QStringLiteral("31/12/2020"));
    // No entry, no buttons; the alter mode leaves the list alone.
    for (const char *b : {"btnIncluiGerente_Adm_Contratos", "btnExcluiGerente_Adm_Contratos"})
        EXPECT_EQ(f->findChild<QPushButton *>(QLatin1String(b)), nullptr);
    // The code of an evaluation's alteration, used to show that the mode does not shut this list.
    // The mode goes back to 0 before the incentives are tried.
    f->DefineModoAlteracao(1001800);
    EXPECT_TRUE(f->vstGerente_Adm_Contratos->isEnabled());
    f->DefineModoAlteracao(0);

    // The network incentives: appended, or written over the checked node.
    TIncentivos i;
    i.co_integrawux = QStringLiteral("8202");
    // The second argument decides: false appends, which gives two with the loaded one, and true
    // writes over the checked node.
    ASSERT_TRUE(f->AdicionaNoIncentivoRede(i, false));
    ASSERT_EQ(ArvoreItens(f->vstIncentivos_Redes)->RootNodeCount(), 2);
    Marca(f->vstIncentivos_Redes, 0);
    i.co_integrawux = QStringLiteral("8203");
    ASSERT_TRUE(f->AdicionaNoIncentivoRede(i, true));
    EXPECT_EQ(RegistroNo<TIncentivos>(f->vstIncentivos_Redes, 0).co_integrawux, QStringLiteral("8203"));
    // The overwriting takes the mark off, so another one would need the node checked again.
    EXPECT_FALSE(ArvoreItens(f->vstIncentivos_Redes)->Marcado(0));
}

// ---- Round trip --------------------------------------------------------------

TEST_F(AcolhimentoTest, TheListsOfThisAreaSurviveASaveAndAReload)
{
    // A second shelter unit with a regional unit, one more regional unit on
    // each module page, an evaluation of a second type.
    EntraUnidade(QStringLiteral("UA CENTRO"), 1, QStringLiteral("10"));
    f->edtDs_complemento_Unid_Acol->setText(QStringLiteral("FUNDOS"));
    // The entry above uses type 1 with 10 places, as the default of 15 would be refused. The
    // include also puts the name in the combo, where the next lines need it.
    Clica(f->btnIncluiUnidadeAcolhimento);
    f->cmbUnidadeAcolhimento->setEditText(QStringLiteral("UA CENTRO"));
    f->edtCodMun_UnidRegional_Unid_Acol->setText(QStringLiteral("354980"));
    Clica(f->btnIncluiUnidRegional_Unid_Acol);
    f->edtCodMun_UnidRegional_Aten_Psico->setText(QStringLiteral("350950"));
    Clica(f->btnIncluiUnidRegional_Aten_Psico);
    f->edtCodMun_UnidRegional_RegimeResid->setText(QStringLiteral("354980"));
    Clica(f->btnIncluiUnidRegional_RegimeResid);
    Escolhe(f->cmbCo_Avaliacao, QStringLiteral("02"));
    Escolhe(f->cmbCo_Classificacao, QStringLiteral("02"));
    f->edtDt_Avaliacao->setText(QStringLiteral("05/05/2024"));
    Clica(f->btnIncluiAvaliacao);
    // One check for all five includes: their boxes gather in the log, since nothing between them
    // reads it.
    ASSERT_TRUE(Avisos().isEmpty());
    // The items included left the coordinators of the two blocks alone.
    EXPECT_EQ(f->FProfIdAtenPsico, QStringLiteral("0000000000000001"));
    EXPECT_EQ(f->FProfIdRegimeResid, QStringLiteral("0000000000000001"));
    EXPECT_EQ(f->FProfIdCapsRef, QStringLiteral("0000000000000001"));

    // The save's own path; the CEP's municipality as the checks leave it.
    f->FMunicipioCep = QStringLiteral("355030");
    ASSERT_TRUE(f->GravaRegistro(false)) << log().toStdString();
    QStringList obtido;
    // Keeps the lines of these five tables in the order of the dump, so the comparison below
    // depends on that order as well as on the values.
    for (const QString &l : despejo(chave))
        for (const char *t : {"lprax082", "lprax083", "lprax085", "lprax087", "lprax091"})
            if (l.startsWith(QLatin1String(t) + u':'))
                obtido << l;
    // The loaded rows as they were, the new ones as entered (the dump's
    // dates as the query layer gives them).
    const QStringList esperado = {
        "lprax082: unidade_id=3550302077345|sq_acolhimento=1|no_acolhimento=Acolhimento Ipiranga|nu_acolhimento=7|"
        "tp_acolhimento=1|no_logradouro=Avenida Nazare|ds_complemento=|nu_logradouro=50|no_bairro=Ipiranga|"
        "co_municipio=355030|co_cep=04262000|co_ddd=11|nu_telefone=29990000|tp_estrutura=1|st_parceria_ong=N|"
        "nu_cnpj_ong=|nu_vagas=15|dt_ativacao=01/06/2014|dt_desativacao=<null>|co_profissional_wux=0000000000000001|"
        "co_cbo=225125|tp_wux_nao_wux=S|ind_vinculacao=010101|co_volk_referencia=2077346|st_unidade_regional=N",
        "lprax082: unidade_id=3550302077345|sq_acolhimento=2|no_acolhimento=UA CENTRO|nu_acolhimento=0022077345|"
        "tp_acolhimento=1|no_logradouro=RUA DO ACOLHIMENTO|ds_complemento=FUNDOS|nu_logradouro=12|no_bairro=SE|"
        "co_municipio=355030|co_cep=01301000|co_ddd=11|nu_telefone=33334444|tp_estrutura=1|st_parceria_ong=N|"
        "nu_cnpj_ong=|nu_vagas=10|dt_ativacao=01/02/2020|dt_desativacao=<null>|co_profissional_wux=0000000000000001|"
        "co_cbo=225125|tp_wux_nao_wux=S|ind_vinculacao=010101|co_volk_referencia=2077346|st_unidade_regional=S",
        "lprax083: unidade_id=3550302077345|sq_acolhimento=1|co_municipio=350950",
        "lprax083: unidade_id=3550302077345|sq_acolhimento=2|co_municipio=354980",
        "lprax085: unidade_id=3550302077345|co_municipio=350950",
        "lprax085: unidade_id=3550302077345|co_municipio=354980",
        "lprax087: unidade_id=3550302077345|co_municipio=350950",
        "lprax087: unidade_id=3550302077345|co_municipio=354980",
        "lprax091: unidade_id=3550302077345|co_avaliacao=01|co_classificacao=01|dt_avaliacao=10/08/2015",
        "lprax091: unidade_id=3550302077345|co_avaliacao=02|co_classificacao=02|dt_avaliacao=05/05/2024",
    };
    // The new unit is number 2, hence "002" with 2077345. The loaded one keeps its 15 places
    // although its type allows 10 in the entry: saving writes an untouched item back as it was.
    EXPECT_EQ(obtido, esperado) << obtido.join(u'\n').toStdString();

    // Reloaded, the lists show the same.
    QTest::mouseClick(f->suiBtnCancelar, Qt::LeftButton);
    // Cancelled and opened again by its key, the form shows what the database holds and not what
    // was left in its lists.
    abre(2, chave);
    EXPECT_EQ(Unidades().size(), 2);
    EXPECT_EQ(Regionais().size(), 2);
    EXPECT_EQ(ArvoreItens(f->vstUnidRegional_Aten_Psico)->RootNodeCount(), 2);
    EXPECT_EQ(ArvoreItens(f->vstUnidRegional_RegimeResid)->RootNodeCount(), 2);
    EXPECT_EQ(ArvoreItens(f->vstAvaliacao)->RootNodeCount(), 2);
    EXPECT_EQ(Combo(f->cmbUnidadeAcolhimento),
              (QStringList{QStringLiteral("Acolhimento Ipiranga"), QStringLiteral("UA CENTRO")}));
    EXPECT_EQ(Celula(f->vstAvaliacao, 1, 0), QStringLiteral("02-ACREDITACAO"));
    EXPECT_EQ(Celula(f->vstUnidadeAcolhimento, 1, 2), QStringLiteral("UA InfantoJuvenil"));
}

TEST_F(AcolhimentoTest, ALoadedEvaluationRemovedAndSavedIsJournalledANewOneIsNot)
{
    // One more evaluation, included and removed before the save: no trace.
    Escolhe(f->cmbCo_Avaliacao, QStringLiteral("02"));
    Escolhe(f->cmbCo_Classificacao, QStringLiteral("02"));
    f->edtDt_Avaliacao->setText(Hoje(-1));
    Clica(f->btnIncluiAvaliacao);
    ASSERT_EQ(ArvoreItens(f->vstAvaliacao)->RootNodeCount(), 2);
    // Item 1 is the evaluation just included. It has not been written to the database, so its
    // removal queues nothing.
    Marca(f->vstAvaliacao, 1);
    Clica(f->btnExcluiAvaliacao);
    EXPECT_TRUE(f->FListaExclusao.isEmpty());
    // The loaded one queues its entry.
    Marca(f->vstAvaliacao, 0);
    Clica(f->btnExcluiAvaliacao);
    // With the new evaluation gone already, deleting the loaded one empties the list.
    EXPECT_EQ(ArvoreItens(f->vstAvaliacao)->RootNodeCount(), 0);
    ASSERT_EQ(f->FListaExclusao.size(), 1);
    const TInfoExclusao &x = f->FListaExclusao.first();
    // The key is the establishment and the type 01. The classification is not part of it, so the
    // text ends in an empty third part.
    EXPECT_EQ(x.no_tabela + u'|' + x.comp_chv1 + u'|' + x.comp_chv2 + u'|' + x.comp_chv3,
              QStringLiteral("LPRAX091|") + chave + QStringLiteral("|01|"));
    EXPECT_TRUE(f->ListaAlterada(f->vstAvaliacao));

    f->FMunicipioCep = QStringLiteral("355030");
    ASSERT_TRUE(f->GravaRegistro(false)) << log().toStdString();
    // Reads one value in a transaction of its own on the given database, with the establishment's
    // key as the parameter, and gives an empty text when there is no row. The database is an
    // argument because the evaluations and the journal are kept in different ones.
    auto le = [this](db::Database &bd, const QString &sql) {
        db::Transaction t(&bd);
        t.start();
        db::Query q(&bd, &t);
        q.setSql(sql);
        q.setText(QStringLiteral("p"), chave);
        q.open();
        return q.eof() ? QString() : q.asString(0);
    };
    // A count gives a row even for an empty table, so "0" here means that no evaluation is left
    // and not that the query found nothing. The journal query below joins its rows with ";", so a
    // second entry would change the text.
    EXPECT_EQ(le(dm->ibDbMain, QStringLiteral("select count(*) from lprax091 where unidade_id = :p")),
              QStringLiteral("0"));
    // The journal is kept in the history database.
    EXPECT_EQ(le(dm->ibDbHistorico, QStringLiteral("select list(no_tabela || '|' || comp_chv1 || '|' || comp_chv2, "
                                                   "';') from lprax042 where comp_chv1 = :p and no_tabela = 'LPRAX091'")),
              QStringLiteral("LPRAX091|") + chave + QStringLiteral("|01"));
}

// Not a check: the shelter, regional-unit, psychosocial, residential and
// evaluation pages with the fixture's items and one more of each, grabbed
// to PNG files in the folder ZARVO_TELAS names (run with
// --gtest_also_run_disabled_tests under a display).
TEST_F(AcolhimentoTest, DISABLED_Telas)
{
    const QString pasta = qEnvironmentVariable("ZARVO_TELAS");
    // An unset variable reads as an empty text, so the run stops here before any entry is made.
    ASSERT_FALSE(pasta.isEmpty());
    EntraUnidade(QStringLiteral("UA CENTRO"), 1, QStringLiteral("10"));
    Clica(f->btnIncluiUnidadeAcolhimento);
    f->cmbUnidadeAcolhimento->setEditText(QStringLiteral("UA CENTRO"));
    f->edtCodMun_UnidRegional_Unid_Acol->setText(QStringLiteral("354980"));
    Clica(f->btnIncluiUnidRegional_Unid_Acol);
    f->edtCodMun_UnidRegional_Aten_Psico->setText(QStringLiteral("350950"));
    Clica(f->btnIncluiUnidRegional_Aten_Psico);
    Escolhe(f->cmbCo_Avaliacao, QStringLiteral("02"));
    Escolhe(f->cmbCo_Classificacao, QStringLiteral("02"));
    f->edtDt_Avaliacao->setText(Hoje());
    Clica(f->btnIncluiAvaliacao);
    // The first unit back in the entry, its deactivation date offered.
    Marca(f->vstUnidadeAcolhimento, 0);
    // One click only, so the form stays in the alteration and the pictures show the unit's data in
    // the entry.
    Clica(f->btnAlteraUnidadeAcolhimento);
    f->resize(1200, 900);
    // Each row gives an outer page, the inner page control, the page to show in it and a name for
    // the picture. The function passed last empties the message log.
    GravaTelas(f.get(), pasta, "acolhimento", {
        {f->tbsUnidadeAcolhimento, f->suiPageControl2, f->tbsUnidAcolIdent, "unidades"},
        {f->tbsUnidadeAcolhimento, f->suiPageControl2, f->tbsUnidAcolRegionais, "regionais"},
        {f->tbsAtencaoPsicossocial, f->suiPageControl3, f->tbsAtenPsicoCaract, "psicossocial"},
        {f->tbsAtencaoPsicossocial, f->suiPageControl3, f->tbsAtenPsicoRegionais, "psicossocial-regionais"},
        {f->tbsRegimeResidencial, f->suiPageControl4, f->tbsRegimeRegionais, "regime-regionais"},
        {f->tbsModBasico, f->pgCtrlModBas, f->tbsComissoesAvaliacoes, "avaliacoes"},
        {f->tbsModBasico, f->pgCtrlModBas, f->tbsConvenioContrato, "gerentes"},
    }, [this] { mensagens.clear(); });
}
