// The contracts and the programme adhesions of the establishment editor:
// the checks of both entries, the numbering of contracts, the competence
// checks every list with a validity period shares, the federal adhesions
// that cannot be touched, and the round trip through a save and a reload.
#include "ResidenciasFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include <functional>

namespace {

// Drives the contract and adhesion lists of the establishment form the way a user does. A test
// fills an entry with one of the helpers, clicks the button itself, and then reads the records
// back from the tree, so the helpers alone submit nothing. The form f comes from the base fixture.
class ContratosTest : public ResidenciasBase {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the next lines already use f. The messages are
        // emptied last, so that whatever opening the form brought up does not count in a test.
        ResidenciasBase::SetUp();
        f->pgCtrlModBas->setCurrentWidget(f->tbsConvenioContrato);
        mensagens.clear();
    }

    // Fills a contract that passes the entry checks, so that a test can spoil a single field and
    // know which check answers. The reference name is left alone, which is why a new contract gets
    // a generated one such as "Contrato 2".
    void EntraContrato(const QString &inicio = QStringLiteral("01/01/2016"),
                       const QString &fim = QStringLiteral("31/12/2016"))
    {
        f->rdgTipo_Contrato->DefineItemIndex(0);
        f->rdgGestao_Contrato->DefineItemIndex(1);
        Digita(f->edtNu_Doc_Portaria, QStringLiteral("DOC 7"));
        f->edtVigencia_Inicial->setText(inicio);
        f->edtVigencia_Final->setText(fim);
    }
    // A local adhesion as its lookup leaves it.
    void EntraAdesao(const char *codigo, const QString &inicio = QStringLiteral("03/2016"))
    {
        // The code is set apart from the edit, which holds just the name. The duplicate check goes
        // by this code: changing it to a listed one is enough to have the entry refused.
        f->FCodAdesao = QString::fromLatin1(codigo);
        f->edtAdesao->setText(QStringLiteral("PROGRAMA LOCAL"));
        // No final competence is given, so the adhesion is stored as open-ended, 99/9999.
        f->edtCmptIniAdesao->setText(inicio);
        Digita(f->edtPortariaAdesao, QStringLiteral("PT 99"));
    }
    // The records are taken from the tree, in row order. A contract just included is the last one,
    // which the tests rely on when they call constLast().
    QList<TContrato> Contratos() const { return RegistrosArvore<TContrato>(f->vstContratos); }
    QList<TAdesao> Adesoes() const { return RegistrosArvore<TAdesao>(f->vstAdesao); }
    // Gives the text the user sees, which is not the stored code: a contract of type "0" shows
    // "Convênio" in column 1.
    QString Celula(QTreeView *arvore, int linha, int coluna) const
    {
        return arvore->model()->index(linha, coluna).data().toString();
    }
};

// Calls the check directly, without the form. Most rows hold one fault, but "01/2015" with
// "12/1979" holds two: the final year is out of range and also earlier than the initial one. The
// year message is expected there, so the year check has to come before the comparison of the two
// competences.
TEST_F(ContratosTest, CompetenceChecksInTheirOrder)
{
    // The latest initial year accepted is next year, so the limits are worked out from today's
    // date. In 2024, for example, 01/2025 passes and 01/2026 is refused; fixed years would stop
    // being the limit as time goes on.
    const int proximo = QDate::currentDate().year() + 1;
    struct Caso {
        // texto is the message expected, and an empty one means the pair is accepted. Equal
        // competences pass, and so does the open end 99/9999.
        QString inicial, final_, texto;
    };
    const Caso casos[] = {
        {QString(), QStringLiteral("99/9999"), QStringLiteral("Competência inicial não informada.")},
        {QStringLiteral("/"), QStringLiteral("99/9999"), QStringLiteral("Competência inicial inválida. Formato: MM/AAAA.")},
        {QStringLiteral("13/2015"), QStringLiteral("99/9999"), QStringLiteral("Competência inicial inválida. Formato: MM/AAAA.")},
        {QStringLiteral("01/2015"), QString(), QStringLiteral("Competência final não informada.")},
        {QStringLiteral("01/2015"), QStringLiteral("1/2015"), QStringLiteral("Competência final inválida. Formato: MM/AAAA.")},
        {QStringLiteral("01/2015"), QStringLiteral("00/2016"), QStringLiteral("Competência final inválida. Formato: MM/AAAA.")},
        {QStringLiteral("01/1979"), QStringLiteral("99/9999"), QStringLiteral("Ano da Competência Inicial inválido.")},
        {QStringLiteral("01/%1").arg(proximo + 1), QStringLiteral("99/9999"), QStringLiteral("Ano da Competência Inicial inválido.")},
        {QStringLiteral("01/%1").arg(proximo), QStringLiteral("99/9999"), QString()},
        {QStringLiteral("01/2015"), QStringLiteral("12/1979"), QStringLiteral("Ano da Competência Final inválido.")},
        {QStringLiteral("01/2015"), QStringLiteral("12/3000"), QStringLiteral("Ano da Competência Final inválido.")},
        {QStringLiteral("05/2015"), QStringLiteral("04/2015"), QStringLiteral("Competência final menor do que a inicial.")},
        {QStringLiteral("05/2015"), QStringLiteral("05/2015"), QString()},
        {QStringLiteral("05/2015"), QStringLiteral("99/9999"), QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE((c.inicial + u' ' + c.final_).toStdString());
        EXPECT_EQ(f->ValidaCompetencias(c.inicial, c.final_), c.texto);
    }
}

// Starts each case from a valid entry, spoils one field and clicks the include button.
// EntraContrato sets again every field the cases touch, so a fault of one case does not carry over
// to the next.
TEST_F(ContratosTest, ContractEntryChecks)
{
    struct Caso {
        const char *nome;
        std::function<void(TfrmModBasico *)> muda;
        QString aviso; // empty: the contract goes in
    };
    // The date cases sit at the edges: February 2016 has 29 days, so 30/02/2016 is no date;
    // 31/12/2015 is one day before the initial date and is refused, while an end equal to the
    // start, 01/01/2016, is a valid period of one day.
    const QList<Caso> casos = {
        {"no type", [](TfrmModBasico *f) { f->rdgTipo_Contrato->DefineItemIndex(-1); },
         QStringLiteral("Tipo de Contrato não informado.")},
        {"no management", [](TfrmModBasico *f) { f->rdgGestao_Contrato->DefineItemIndex(-1); },
         QStringLiteral("Gestão do Contrato não informada.")},
        {"no document", [](TfrmModBasico *f) { f->edtNu_Doc_Portaria->setText(QStringLiteral("  ")); },
         QStringLiteral("Documento não informado.")},
        {"no initial date", [](TfrmModBasico *f) { f->edtVigencia_Inicial->clear(); },
         QStringLiteral("Data de Vigência inicial não informada.")},
        {"initial date not a date", [](TfrmModBasico *f) { f->edtVigencia_Inicial->setText(QStringLiteral("30/02/2016")); },
         QStringLiteral("Data de Vigência inicial inválida.")},
        {"no final date", [](TfrmModBasico *f) { f->edtVigencia_Final->clear(); },
         QStringLiteral("Data de Vigência final não informada.")},
        {"final date not a date", [](TfrmModBasico *f) { f->edtVigencia_Final->setText(QStringLiteral("32/12/2016")); },
         QStringLiteral("Data de Vigência final inválida.")},
        {"final before initial", [](TfrmModBasico *f) { f->edtVigencia_Final->setText(QStringLiteral("31/12/2015")); },
         QStringLiteral("Data de Vigência final não pode ser menor que a Data de Vigência inicial.")},
        {"one day", [](TfrmModBasico *f) { f->edtVigencia_Final->setText(QStringLiteral("01/01/2016")); }, QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Read anew for each case, because an accepted contract stays in the list and raises the
        // count for the cases after it.
        const qsizetype antes = Contratos().size();
        EntraContrato();
        c.muda(f.get());
        Clica(f->btnIncluiContrato);
        // An accepted contract must bring up no message at all, and a refused one exactly its own
        // warning with the common prefix in front.
        EXPECT_EQ(Avisos(), c.aviso.isEmpty() ? QStringList() : QStringList{kAtencao + c.aviso});
        EXPECT_EQ(Contratos().size(), antes + (c.aviso.isEmpty() ? 1 : 0));
    }
}

// The number starts from the count of listed contracts plus one and must not repeat one in use.
// With contract 1 listed it is 2. With 1 and 3 listed, two rows give 3, which is in use, so 4 is
// expected, and the gap at 2 is not filled.
TEST_F(ContratosTest, ContractsAreNumberedAfterTheListedOnes)
{
    // The fixture establishment holds contract 1.
    struct Caso {
        const char *nome;
        QStringList extras;
        QString sequencia;
    };
    const Caso casos[] = {
        {"after 1", {}, QStringLiteral("2")},
        {"after 1 and 3: the count plus one is taken", {QStringLiteral("3")}, QStringLiteral("4")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Opening the establishment again drops the unsaved contracts of the case before.
        // Otherwise the second case would start with 1 and 2 listed instead of 1 alone.
        abre(2, chave);
        for (const QString &sq : c.extras) {
            // The extra contract is put into the list directly, past the entry and its numbering,
            // since including it through the form would give it number 2 and leave no gap.
            TContrato x;
            x.seq_contrato = sq;
            x.nm_referencia = QStringLiteral("Contrato ") + sq;
            f->AdicionaNoContrato(x, false);
        }
        EntraContrato();
        Clica(f->btnIncluiContrato);
        ASSERT_TRUE(Avisos().isEmpty());
        const TContrato n = Contratos().constLast();
        EXPECT_EQ(n.seq_contrato, c.sequencia);
        EXPECT_EQ(n.nm_referencia, QStringLiteral("Contrato ") + c.sequencia);
        // The type and the management are stored as the position chosen in their radio groups,
        // written as text: positions 0 and 1 become "0" and "1", shown in the list as "Convênio"
        // and "Estado".
        EXPECT_EQ(n.tipo, QStringLiteral("0"));
        EXPECT_EQ(n.gestao, QStringLiteral("1"));
        EXPECT_EQ(n.usuario, f->FUsuario);
        const int linha = static_cast<int>(Contratos().size() - 1);
        EXPECT_EQ(Celula(f->vstContratos, linha, 1), QStringLiteral("Convênio"));
        EXPECT_EQ(Celula(f->vstContratos, linha, 2), QStringLiteral("Estado"));
        // The entry is cleared.
        EXPECT_EQ(f->rdgTipo_Contrato->ItemIndex(), -1);
        EXPECT_TRUE(f->edtNu_Doc_Portaria->text().isEmpty());
    }
}

// The same button serves twice. The first click loads the marked contract into the entry and sets
// FCodigoAlteracao; the second asks for confirmation, writes the entry back to its row and returns
// FCodigoAlteracao to 0.
TEST_F(ContratosTest, AlteringAContractKeepsItsNumber)
{
    ArvoreItens(f->vstContratos)->DefineMarcado(0, true);
    Clica(f->btnAlteraContrato);
    // The rest makes sense only with the contract loaded; without it the second click would not be
    // the one that writes.
    ASSERT_EQ(f->FCodigoAlteracao, 1001500);
    EXPECT_EQ(f->rdgTipo_Contrato->ItemIndex(), 1);
    EXPECT_EQ(f->edtNm_Referencia->text(), QStringLiteral("CONTRATO 1"));
    EXPECT_EQ(f->edtVigencia_Inicial->text(), QStringLiteral("01/01/2015"));
    // The fixture's management "M" is no position: the user chooses again.
    EXPECT_EQ(f->rdgGestao_Contrato->ItemIndex(), -1);
    f->rdgTipo_Contrato->DefineItemIndex(2);
    f->rdgGestao_Contrato->DefineItemIndex(0);
    // The answer has to be in place before the click, because the question comes up while the
    // click is being handled.
    respostas = {1};
    Clica(f->btnAlteraContrato);
    EXPECT_EQ(Avisos(), QStringList{QStringLiteral("Confirma alteração ?")});
    // Still one row: the alteration replaces the contract. Its number stays 1, although a newly
    // included contract would have become 2.
    ASSERT_EQ(Contratos().size(), 1);
    EXPECT_EQ(Contratos()[0].seq_contrato, QStringLiteral("1"));
    EXPECT_EQ(Contratos()[0].nm_referencia, QStringLiteral("CONTRATO 1"));
    EXPECT_EQ(Celula(f->vstContratos, 0, 1), QStringLiteral("TCEP"));
    EXPECT_EQ(f->FCodigoAlteracao, 0);
}

// The order of the cases matters. The valid entry adds 0402, and the case after it is refused just
// because that code is now listed; a different initial competence does not make it a new adhesion.
TEST_F(ContratosTest, AdhesionEntryChecks)
{
    struct Caso {
        const char *nome;
        std::function<void(TfrmModBasico *)> muda;
        QString aviso;
    };
    // Clearing the competence edit brings the format message, not "não informada", which
    // ValidaCompetencias keeps for a wholly empty text. A lone "/" gets the same format message
    // there.
    const QList<Caso> casos = {
        {"no adhesion", [](TfrmModBasico *f) { f->edtAdesao->clear(); }, QStringLiteral("Adesão não informada.")},
        {"no initial competence", [](TfrmModBasico *f) { f->edtCmptIniAdesao->clear(); },
         QStringLiteral("Competência inicial inválida. Formato: MM/AAAA.")},
        {"initial year before 1980", [](TfrmModBasico *f) { f->edtCmptIniAdesao->setText(QStringLiteral("01/1970")); },
         QStringLiteral("Ano da Competência Inicial inválido.")},
        {"no ordinance", [](TfrmModBasico *f) { f->edtPortariaAdesao->clear(); }, QStringLiteral("Portaria não informada.")},
        {"a code already listed", [](TfrmModBasico *f) { f->FCodAdesao = QStringLiteral("0401"); },
         QStringLiteral("Dados já cadastrados.")},
        {"a local adhesion", [](TfrmModBasico *) {}, QString()},
        {"the same code with other competences", [](TfrmModBasico *f) { f->edtCmptIniAdesao->setText(QStringLiteral("07/2017")); },
         QStringLiteral("Dados já cadastrados.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const qsizetype antes = Adesoes().size();
        EntraAdesao("0402");
        c.muda(f.get());
        Clica(f->btnIncluiAdesao);
        EXPECT_EQ(Avisos(), c.aviso.isEmpty() ? QStringList() : QStringList{kAtencao + c.aviso});
        EXPECT_EQ(Adesoes().size(), antes + (c.aviso.isEmpty() ? 1 : 0));
        // A refused entry stays in the fields, so they are cleared before the next case fills
        // them.
        f->LimpaCamposItens();
    }
    // The last case was refused, so the last row is still the 0402 accepted before it.
    const TAdesao a = Adesoes().constLast();
    EXPECT_EQ(a.co_adesao, QStringLiteral("0402"));
    EXPECT_EQ(a.tp_adesao, QStringLiteral("2"));
    EXPECT_EQ(a.cmpt_inicial, QStringLiteral("03/2016"));
    // Open-ended.
    EXPECT_EQ(a.cmpt_final, QStringLiteral("99/9999"));
    EXPECT_EQ(a.dt_lancamento, Dia());
    EXPECT_EQ(Celula(f->vstAdesao, static_cast<int>(Adesoes().size() - 1), 2), QStringLiteral("Local"));
}

// The protection lies in the check box: a federal row cannot be marked, so the alter and delete
// buttons find nothing selected and answer with their usual warnings.
TEST_F(ContratosTest, FederalAdhesionsCannotBeChecked)
{
    ASSERT_EQ(Adesoes().size(), 1);
    ASSERT_EQ(Adesoes()[0].tp_adesao, QStringLiteral("1"));
    EXPECT_EQ(Celula(f->vstAdesao, 0, 2), QStringLiteral("Federal"));
    // The user's click on the box leaves it clear.
    QAbstractItemModel *m = f->vstAdesao->model();
    // This is how a view hands a click on a check box to its model. What counts is the mark
    // afterwards, not the value setData() returns.
    m->setData(m->index(0, 0), Qt::Checked, Qt::CheckStateRole);
    EXPECT_FALSE(ArvoreItens(f->vstAdesao)->Marcado(0));
    Clica(f->btnAlteraAdesao);
    EXPECT_EQ(Avisos(), QStringList{kAtencao + QStringLiteral("Selecione o registro que deseja alterar.")});
    Clica(f->btnExcluiAdesao);
    EXPECT_EQ(Avisos(), QStringList{kAtencao + QStringLiteral("Selecione o(s) registro(s) que deseja excluir.")});
    EXPECT_EQ(Adesoes().size(), 1);
}

// Includes one record in each list, saves, reloads and compares the table rows, then deletes the
// new records and looks at the deletions waiting to be saved.
TEST_F(ContratosTest, RoundTripOfContractsAndAdhesions)
{
    EntraContrato(QStringLiteral("01/03/2016"), QStringLiteral("28/02/2017"));
    Clica(f->btnIncluiContrato);
    EntraAdesao("0402");
    Clica(f->btnIncluiAdesao);
    ASSERT_TRUE(Avisos().isEmpty());
    GravaERecarrega();

    const QString k = chave;
    // The contract that was already there must come through unchanged, including its management
    // "M", which matches no radio position and would be lost if the save took the value from the
    // radio group.
    EXPECT_EQ(Linhas("lprax066"),
              (QStringList{QStringLiteral("lprax066: unidade_id=") + k +
                               QStringLiteral("|seq_contrato=1|nm_referencia=CONTRATO 1|tipo=1|gestao=M|"
                                              "nu_doc_portaria=PT nº 1|vigencia_inicial=01/01/2015|"
                                              "vigencia_final=31/12/2015"),
                           QStringLiteral("lprax066: unidade_id=") + k +
                               QStringLiteral("|seq_contrato=2|nm_referencia=Contrato 2|tipo=0|gestao=1|"
                                              "nu_doc_portaria=DOC 7|vigencia_inicial=01/03/2016|"
                                              "vigencia_final=28/02/2017")}))
        << Linhas("lprax066").join(u'\n').toStdString();
    // Competences are stored as year and month: 03/2016 becomes 201603 and the open end 99/9999
    // becomes 999999. The empty final competence of 0401 stays empty and is not turned into an
    // open end.
    EXPECT_EQ(Linhas("lprax072"),
              (QStringList{QStringLiteral("lprax072: unidade_id=") + k +
                               QStringLiteral("|co_adesao=0401|cmpt_inicial=201505|cmpt_final=|"
                                              "nu_portaria=PT 14|dt_lancamento=") +
                               DataDespejo(2015, 5, 23),
                           QStringLiteral("lprax072: unidade_id=") + k +
                               QStringLiteral("|co_adesao=0402|cmpt_inicial=201603|cmpt_final=999999|"
                                              "nu_portaria=PT 99|dt_lancamento=") +
                               QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))}))
        << Linhas("lprax072").join(u'\n').toStdString();

    // Deleting the loaded contract and the local adhesion queues both.
    ASSERT_EQ(Contratos().size(), 2);
    ASSERT_EQ(Adesoes().size(), 2);
    ArvoreItens(f->vstContratos)->DefineMarcado(1, true);
    // Each deletion asks its own question, so the answer is supplied again before the second
    // click.
    respostas = {1};
    Clica(f->btnExcluiContrato);
    ArvoreItens(f->vstAdesao)->DefineMarcado(1, true);
    respostas = {1};
    Clica(f->btnExcluiAdesao);
    // A queued deletion names the table and the key of the record, in the order of the clicks.
    EXPECT_EQ(Exclusoes(), (QStringList{QStringLiteral("LPRAX066:2|"), QStringLiteral("LPRAX072:0402|")}));
    EXPECT_TRUE(f->ListaAlterada(f->vstContratos));
}

} // namespace
