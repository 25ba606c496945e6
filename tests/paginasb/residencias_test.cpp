// The therapeutic residences and their professionals in the establishment
// editor: the checks of a residence entry in their order (the telephone
// check that runs after any other failure included), the numbering of new
// residences, a new reference name carried into the professionals list,
// the professionals list's own uniqueness and counters, and the round trip
// of both lists through a save and a reload.
#include "ResidenciasFixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <functional>

namespace {

// Every test works on the same loaded establishment held by the base class. It fills the entry
// fields, sets `respostas` before a click that asks for confirmation, then compares the collected
// messages and the rows of the two trees.
class ResidenciasTest : public ResidenciasBase {
protected:
    void SetUp() override
    {
        // Runs first because the lines below already use the form and the message list that the
        // base prepares.
        ResidenciasBase::SetUp();
        // The residence page has to be in front: a widget on a page that is not current reports
        // isVisible() as false, and the rename test relies on that call.
        f->pageCtrlModulos->setCurrentWidget(f->tbsResTerapeutica);
        // Messages raised while the establishment was opened are dropped, so that a test sees only
        // those of its own clicks.
        mensagens.clear();
    }

    // A residence entry that passes every check.
    void EntraResidencia(const QString &nome)
    {
        // Only the name varies between callers. The other values are fixed and must agree with
        // each other and with the fixture's establishment, because the cases in the first test
        // spoil one of them at a time.
        Digita(f->edtNmRefResTer, nome);
        f->edtLogradouroResTer->setText(QStringLiteral("Rua Boa Vista"));
        f->edtNoLogradouroResTer->setText(QStringLiteral("12"));
        f->edtBairroResTer->setText(QStringLiteral("Centro"));
        // Must be the establishment's own municipality; the case with 350950 shows that a
        // different one is refused.
        f->edtCdMunResTer->setText(QStringLiteral("355030"));
        // Has to belong to the municipality above: 13010000 is turned down for the same 355030.
        f->edtCepResTer->setText(QStringLiteral("01010000"));
        f->edtDDDTel->setText(QStringLiteral("11"));
        f->edtTelefoneResTer->setText(QStringLiteral("33334444"));
        f->edtCapResMasc->setText(QStringLiteral("4"));
        f->edtCapResFem->setText(QStringLiteral("2"));
        // Runs after both capacities are filled in, since the total is worked out from them and
        // has a check of its own.
        f->CalculaTotalCapacidade();
        // Day, month, year: 1 February 2015. It lies after 22/08/2012, so the type and the
        // partnership answer below are both compulsory, and 01/01/2015 serves as a deactivation
        // that comes too early.
        f->edtDtAtivResTerap->setText(QStringLiteral("01/02/2015"));
        // Index 0 is a real choice and is saved as tp_srt=0; no choice at all is -1.
        f->rdgTp_Srt->DefineItemIndex(0);
        // Index 1 is the answer no, saved as st_parceria_ong=N. Index 0 is yes and would demand a
        // partner, which this entry does not fill in.
        f->rdgSt_Parceria_Ong->DefineItemIndex(1);
        // The responsible professional as the lookup leaves it.
        f->edtCpfProfResTer->setText(QStringLiteral("39053344705"));
        f->edtNmProfResTer->setText(QStringLiteral("CAIO MEDICO"));
        f->edtCboProfResTer->setText(QStringLiteral("225125 - MEDICO CLINICO"));
        // This id is what counts as having a responsible professional. The case that clears it
        // leaves the CPF and name texts in place and is still refused.
        f->FProfIdResid = QStringLiteral("0000000000000013");
        f->FCboResid = QStringLiteral("225125");
        f->FIndVincResid = QStringLiteral("010101");
        f->FTpWuxResid = QStringLiteral("S");
    }

    // A residence professional as the lookup leaves it.
    void EntraProfissional(const QString &residencia, const char *profId, const char *cbo)
    {
        // An editable combo box takes any text here, while a non-editable one keeps its selection
        // when the text is not in its list. This matters for the case with a residence that is not
        // listed.
        f->cmbResTerap->setCurrentText(residencia);
        f->FProfIdProfResTerap = QString::fromLatin1(profId);
        f->FCboProfResTerap = QString::fromLatin1(cbo);
        f->FIndVincProfResTerap = QStringLiteral("010101");
        f->FTpWuxProfResTerap = QStringLiteral("S");
        // The last two digits tell the professionals apart: id 0000000000000011 becomes
        // "PROFISSIONAL 11".
        f->edtNmProfResTerap->setText(QStringLiteral("PROFISSIONAL ") + QString::fromLatin1(profId).right(2));
        f->edtCboProfResTerap->setText(QString::fromLatin1(cbo) + QStringLiteral(" - CBO"));
    }

    // Reads the tree anew at each call, in row order with the newest row last, so a result taken
    // before a click does not show what the click changed.
    QList<TResidenciaTerapeutica> Residencias() const
    {
        return RegistrosArvore<TResidenciaTerapeutica>(f->vstResidenciaTerapeutica);
    }
    QList<TProfResTerap> Profissionais() const { return RegistrosArvore<TProfResTerap>(f->vstProfResTerap); }
    // Keeps the order of the combo box, which lets a test look for a newly added residence name at
    // the end.
    QStringList ItensCombo() const
    {
        QStringList l;
        for (int i = 0; i < f->cmbResTerap->count(); ++i)
            l << f->cmbResTerap->itemText(i);
        return l;
    }
};

TEST_F(ResidenciasTest, EntryChecksRunInOrderAndTheTelephoneCheckAlways)
{
    // One way to spoil an entry that would otherwise pass, with the complete list of messages the
    // include button must then give.
    struct Caso {
        const char *nome;
        // Receives the form as an argument, so the functions in the table capture nothing from the
        // test.
        std::function<void(TfrmModBasico *)> muda;
        QStringList avisos; // empty: the residence goes in
    };
    // Puts the common heading in front and decodes the accented text from UTF-8. The comparison is
    // exact, down to the final full stop: the message for a capacity that is not a number has
    // none, while the one for a capacity below 0 ends with one.
    const auto aviso = [](const char *t) { return kAtencao + QString::fromUtf8(t); };
    // Each case breaks as little as possible, so the message identifies the check that stopped the
    // entry. A case that needs two faults at once says so in its name.
    const QList<Caso> casos = {
        {"no registry number", [](TfrmModBasico *f) { f->edtNoVolk->clear(); },
         {aviso("Primeiro você deve informar o Número do VOLK do Estabelecimento de Saúde.")}},
        {"no reference name", [](TfrmModBasico *f) { f->edtNmRefResTer->setText(QStringLiteral("  ")); },
         {aviso("Nome de Referência não informado.")}},
        {"no street, DDD without telephone: both boxes",
         [](TfrmModBasico *f) {
             // The missing street ends the ordinary checks, yet the telephone message still
             // follows it. The order of the two expected messages is part of the test.
             f->edtLogradouroResTer->clear();
             f->edtTelefoneResTer->clear();
         },
         {aviso("Logradouro não informado."), aviso("Você deve informar também o telefone de residência.")}},
        {"DDD without telephone alone", [](TfrmModBasico *f) { f->edtTelefoneResTer->clear(); },
         {aviso("Você deve informar também o telefone de residência.")}},
        {"no street number", [](TfrmModBasico *f) { f->edtNoLogradouroResTer->clear(); },
         {aviso("Número do Logradouro não informado.")}},
        {"no district", [](TfrmModBasico *f) { f->edtBairroResTer->clear(); }, {aviso("Bairro não informado.")}},
        {"no municipality", [](TfrmModBasico *f) { f->edtCdMunResTer->clear(); },
         {aviso("Município não informado.")}},
        {"another municipality than the establishment's",
         [](TfrmModBasico *f) { f->edtCdMunResTer->setText(QStringLiteral("350950")); },
         {aviso("O Município da Residência Terapêutica não pode ser diferente do Município do Estabelecimento.")}},
        {"no CEP", [](TfrmModBasico *f) { f->edtCepResTer->clear(); }, {aviso("CEP não informado.")}},
        {"CEP of another municipality", [](TfrmModBasico *f) { f->edtCepResTer->setText(QStringLiteral("13010000")); },
         {aviso("CEP inválido ou incompatível com o município informado.")}},
        {"DDD not a number", [](TfrmModBasico *f) { f->edtDDDTel->setText(QStringLiteral("1a")); },
         {aviso("DDD do telefone de residência inválido.")}},
        {"telephone not a number", [](TfrmModBasico *f) { f->edtTelefoneResTer->setText(QStringLiteral("3333-4444")); },
         {aviso("Telefone de residência inválido.")}},
        {"male capacity not a number", [](TfrmModBasico *f) { f->edtCapResMasc->setText(QStringLiteral("x")); },
         {aviso("Capacidade de residentes masculinos inválido")}},
        {"male capacity below 0", [](TfrmModBasico *f) { f->edtCapResMasc->setText(QStringLiteral("-1")); },
         {aviso("Capacidade de residentes masculinos inválido.")}},
        {"female capacity not a number", [](TfrmModBasico *f) { f->edtCapResFem->setText(QStringLiteral("")); },
         {aviso("Capacidade de residentes femininos inválido")}},
        {"no residents in all",
         [](TfrmModBasico *f) {
             // Zero is accepted for each capacity alone, so the entry gets as far as the check of
             // the total.
             f->edtCapResMasc->setText(QStringLiteral("0"));
             f->edtCapResFem->setText(QStringLiteral("0"));
             // Without this call the total would still be the one computed from 4 and 2, and the
             // case would not reach its message.
             f->CalculaTotalCapacidade();
         },
         {aviso("Total de Capacidade de residentes inválido.")}},
        {"no activation", [](TfrmModBasico *f) { f->edtDtAtivResTerap->clear(); },
         {aviso("Data de Ativação da Residência não informada.")}},
        {"activation not a date", [](TfrmModBasico *f) { f->edtDtAtivResTerap->setText(QStringLiteral("31/02/2015")); },
         {aviso("Data de Ativação da Residência inválida.")}},
        {"activation tomorrow", [](TfrmModBasico *f) { f->edtDtAtivResTerap->setText(Dia(1)); },
         {aviso("Data de ativação da Residência não pode ser maior que a Data Atual.")}},
        {"deactivation tomorrow", [](TfrmModBasico *f) { f->edtDtDesatResTerap->setText(Dia(1)); },
         {aviso("Data de Desativação da Residência não pode ser maior que a Data Atual.")}},
        {"no responsible professional", [](TfrmModBasico *f) { f->FProfIdResid.clear(); },
         {aviso("Profissional ou Responsável técnico não informado.")}},
        {"deactivation before activation", [](TfrmModBasico *f) { f->edtDtDesatResTerap->setText(QStringLiteral("01/01/2015")); },
         {aviso("Data de desativação inválida.")}},
        {"activated 21/08/2012 without type nor partnership answer",
         [](TfrmModBasico *f) {
             // The last day on which both answers may be left out; the next two cases move one day
             // on and get a message. The empty message list means this residence is really added.
             f->edtDtAtivResTerap->setText(QStringLiteral("21/08/2012"));
             f->rdgTp_Srt->DefineItemIndex(-1);
             f->rdgSt_Parceria_Ong->DefineItemIndex(-1);
         },
         {}},
        {"activated 22/08/2012 without type",
         [](TfrmModBasico *f) {
             // The partnership answer keeps the value set by EntraResidencia, so only the type is
             // missing.
             f->edtDtAtivResTerap->setText(QStringLiteral("22/08/2012"));
             f->rdgTp_Srt->DefineItemIndex(-1);
         },
         {aviso("Informe o Tipo de Residência Terapêutica.")}},
        {"activated 22/08/2012 without partnership answer",
         [](TfrmModBasico *f) {
             // The reverse of the case before: the type stays chosen and only the partnership
             // answer is taken away.
             f->edtDtAtivResTerap->setText(QStringLiteral("22/08/2012"));
             f->rdgSt_Parceria_Ong->DefineItemIndex(-1);
         },
         {aviso("Informe se a Residência Terapêutica possui Parceria com ONG/OS/OSCIP.")}},
        {"partnership without partner", [](TfrmModBasico *f) { f->rdgSt_Parceria_Ong->DefineItemIndex(0); },
         {aviso("Informe a ONG/OS/OSCIP.")}},
        {"partner without partnership",
         [](TfrmModBasico *f) { f->edtNu_CNPJ_Ong_ResTer->setText(QStringLiteral("11222333000181")); },
         {aviso("Dados da ONG/OS/OSCIP informados sem informação de Parceria com ONG/OS/OSCIP.")}},
        {"the name of a residence already listed",
         [](TfrmModBasico *f) { f->edtNmRefResTer->setText(QStringLiteral("Residencia Ipe")); },
         {aviso("Dados já cadastrados.")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Serves twice: as the count to compare with after the click, and as the row index of the
        // added residence, since a list of one row gets its new row at index 1.
        const qsizetype antes = Residencias().size();
        // Filled in again for every case, so a field spoiled by the previous one returns to a
        // passing value before the next change.
        EntraResidencia(QStringLiteral("Residência Nova"));
        c.muda(f.get());
        Clica(f->btnIncluiResTerap);
        EXPECT_EQ(Avisos(), c.avisos);
        // A refused entry must leave the list as it was; an accepted one adds exactly one row.
        EXPECT_EQ(Residencias().size(), antes + (c.avisos.isEmpty() ? 1 : 0));
        if (c.avisos.isEmpty()) {
            // The entry is cleared; the residence leaves again for the next case.
            EXPECT_TRUE(f->edtNmRefResTer->text().isEmpty());
            // Deletion works on the marked row. The new residence has no professionals yet, so
            // nothing stands in the way of removing it.
            ArvoreItens(f->vstResidenciaTerapeutica)->DefineMarcado(static_cast<int>(antes), true);
            // The answer to the confirmation question has to be ready before the click that asks
            // it.
            respostas = {1};
            Clica(f->btnExcluiResTerap);
            mensagens.clear();
        } else {
            EXPECT_FALSE(f->edtNmRefResTer->text().isEmpty()) << "the entry stays for the user";
            // EntraResidencia sets neither the deactivation date nor the partner's CNPJ. Without
            // this clearing, a value from one case would stay and change the messages of the next.
            f->LimpaCamposResidencia();
            // Puts back the registry number that the first case empties; EntraResidencia does not
            // fill it, and every later case would fail on it.
            f->edtNoVolk->setText(QStringLiteral("2077345"));
        }
    }
}

TEST_F(ResidenciasTest, NewResidencesAreNumberedAfterTheListedOnes)
{
    // The fixture establishment holds residence 1.
    struct Caso {
        const char *nome;
        // These stand for residences that are already listed when the new one is entered.
        QStringList sequenciasExtras; // residences added beside number 1
        QString sequencia, numero;
    };
    // The residence number is the sequence padded to three digits followed by the registry number:
    // sequence 2 and 2077345 give 0022077345. In the last case 1 and 3 are listed, and the new one
    // gets 4; the gap at 2 is not filled.
    const Caso casos[] = {
        {"the second", {}, QStringLiteral("2"), QStringLiteral("0022077345")},
        {"the third", {QStringLiteral("2")}, QStringLiteral("3"), QStringLiteral("0032077345")},
        {"the third when number 3 is taken", {QStringLiteral("3")}, QStringLiteral("4"), QStringLiteral("0042077345")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Opens the establishment again, so each case starts from residence 1 alone, without the
        // rows added by the case before.
        abre(2, chave);
        mensagens.clear();
        for (const QString &sq : c.sequenciasExtras) {
            TResidenciaTerapeutica r;
            r.sq_residencia = sq;
            r.nm_referencia = QStringLiteral("Residência ") + sq;
            // Goes straight to the list and past the entry checks, so a sequence and a name are
            // enough for these rows.
            f->AdicionaNoResTerap(r, false);
        }
        EntraResidencia(QStringLiteral("Residência Nova"));
        Clica(f->btnIncluiResTerap);
        ASSERT_TRUE(Avisos().isEmpty());
        // Kept as a copy because the list returned by Residencias() lasts only until the end of
        // this statement.
        const TResidenciaTerapeutica r = Residencias().constLast();
        EXPECT_EQ(r.sq_residencia, c.sequencia);
        EXPECT_EQ(r.nu_residencia, c.numero);
        EXPECT_EQ(r.usuario, f->FUsuario);
        // The new row must count as changed, and so must the list as a whole, checked below.
        EXPECT_FALSE(ArvoreItens(f->vstResidenciaTerapeutica)->Inalterado(static_cast<int>(Residencias().size() - 1)));
        // The new name is offered to the professionals list.
        EXPECT_EQ(ItensCombo().constLast(), QStringLiteral("Residência Nova"));
        EXPECT_TRUE(f->ListaAlterada(f->vstResidenciaTerapeutica));
    }
}

TEST_F(ResidenciasTest, ARenameReachesTheResidenceProfessionals)
{
    // The rest of the test needs exactly this start: one professional, tied to the residence that
    // is about to be renamed.
    ASSERT_EQ(Profissionais().size(), 1);
    ASSERT_EQ(Profissionais()[0].nm_referencia, QStringLiteral("Residencia Ipe"));
    EXPECT_FALSE(f->suigbDtDesat->isVisible());
    ArvoreItens(f->vstResidenciaTerapeutica)->DefineMarcado(0, true);
    // The same button has two roles. This first click loads the marked residence into the entry;
    // the second one, after the edit, asks for confirmation and stores it.
    Clica(f->btnAlteraResTerap);
    // A value other than 0 means an alteration is in progress. If the first click did not start
    // one, the checks that follow would mean nothing.
    ASSERT_EQ(f->FCodigoAlteracao, 1001350);
    // The deactivation date is entered while altering only.
    EXPECT_TRUE(f->suigbDtDesat->isVisible());
    EXPECT_EQ(f->edtNmRefResTer->text(), QStringLiteral("Residencia Ipe"));
    EXPECT_EQ(f->edtNu_Residencia->text(), QStringLiteral("10"));
    EXPECT_EQ(f->rdgTp_Srt->ItemIndex(), 1);
    // The sum of the loaded capacities, 5 male and 3 female.
    EXPECT_EQ(f->edtTotalCapac->text(), QStringLiteral("8"));
    EXPECT_EQ(f->edtUfResTerap->text(), QStringLiteral("SP"));
    EXPECT_EQ(f->rdgSt_Parceria_Ong->ItemIndex(), 1);

    Digita(f->edtNmRefResTer, QStringLiteral("Residência Jatobá"));
    respostas = {1};
    Clica(f->btnAlteraResTerap);
    // The question is the only message, so the altered entry passed all its checks, including the
    // one against names already listed.
    ASSERT_EQ(Avisos(), QStringList{QStringLiteral("Confirma alteração ?")});
    EXPECT_EQ(f->FCodigoAlteracao, 0);
    EXPECT_FALSE(f->suigbDtDesat->isVisible());
    ASSERT_EQ(Residencias().size(), 1);
    EXPECT_EQ(Residencias()[0].nm_referencia, QStringLiteral("Residência Jatobá"));
    // An altered residence keeps its number.
    EXPECT_EQ(Residencias()[0].sq_residencia, QStringLiteral("1"));
    // The stored 10 does not follow the pattern given to new residences, which would be
    // 0012077345, so this also shows that the number is not worked out again.
    EXPECT_EQ(Residencias()[0].nu_residencia, QStringLiteral("10"));
    // The new name replaces the old one in the combo box instead of being added beside it.
    EXPECT_EQ(ItensCombo(), QStringList{QStringLiteral("Residência Jatobá")});
    ASSERT_EQ(Profissionais().size(), 1);
    // A professional's row carries the residence name as well as its sequence, so a rename has to
    // be copied into it; the sequence stays 1.
    EXPECT_EQ(Profissionais()[0].nm_referencia, QStringLiteral("Residência Jatobá"));
    EXPECT_EQ(Profissionais()[0].sq_residencia, QStringLiteral("1"));

    // A residence with professionals is not deleted.
    ArvoreItens(f->vstResidenciaTerapeutica)->DefineMarcado(0, true);
    respostas = {1};
    Clica(f->btnExcluiResTerap);
    // The confirmation comes first and the refusal only after the user has agreed, so both
    // messages are expected in this order.
    EXPECT_EQ(Avisos(), (QStringList{QStringLiteral("Confirma exclusão ?"),
                                     kAtencao + QStringLiteral("Primeiro você deve excluir os profissionais "
                                                               "cadastrados para essa Residência Terapêutica.")}));
    EXPECT_EQ(Residencias().size(), 1);
}

TEST_F(ResidenciasTest, ProfessionalsAreUniquePerResidenceAndCounted)
{
    // A second residence is needed for the cases that place a professional somewhere other than in
    // the first one; it receives sequence 2.
    EntraResidencia(QStringLiteral("Residência Nova"));
    Clica(f->btnIncluiResTerap);
    ASSERT_TRUE(Avisos().isEmpty());
    // The fixture's professional goes out first: the counters start empty.
    ArvoreItens(f->vstProfResTerap)->DefineMarcado(0, true);
    respostas = {1};
    Clica(f->btnExcluiProfResTerap);
    mensagens.clear();
    EXPECT_TRUE(Profissionais().isEmpty());
    // With no professionals left the labels are blank; they do not show 0.
    EXPECT_TRUE(f->lblTotProfRes->text().isEmpty());
    EXPECT_TRUE(f->lblNumCuidRes->text().isEmpty());

    struct Caso {
        const char *nome;
        QString residencia;
        const char *profId, *cbo;
        QStringList avisos;
        // Stored apart from the messages because an entry can be refused without any: the
        // residence that is not listed gives no message and no row.
        bool entra;
    };
    const QString ipe = QStringLiteral("Residencia Ipe"), nova = QStringLiteral("Residência Nova");
    const QString repetido = kAtencao + QStringLiteral("Profissional já cadastrado nessa residência terapêutica.");
    // The order matters, since the cases build on each other: the doctor must be in the first
    // residence before the repeated entry is refused there and the same person is accepted in the
    // other one.
    const Caso casos[] = {
        {"a carer", ipe, "0000000000000011", "516220", {}, true},
        {"a second carer", ipe, "0000000000000012", "516220", {}, true},
        {"a doctor", ipe, "0000000000000013", "225125", {}, true},
        {"the same doctor again", ipe, "0000000000000013", "225125", {repetido}, false},
        {"the same doctor in another residence", nova, "0000000000000013", "225125", {}, true},
        {"a professional the registry does not hold", ipe, "0000000000000099", "225125", {repetido}, false},
        {"a residence that is not listed: nothing at all", QStringLiteral("Residência X"), "0000000000000014",
         "225125", {}, false},
        {"a director", nova, "0000000000000015", "131205", {}, true},
    };
    // The number of rows expected so far; it grows only with the cases that go in.
    qsizetype n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EntraProfissional(c.residencia, c.profId, c.cbo);
        Clica(f->btnIncluiProfResTerap);
        EXPECT_EQ(Avisos(), c.avisos);
        n += c.entra ? 1 : 0;
        // Stops the test on a wrong count, because the checks below take the last row to be the
        // one just added.
        ASSERT_EQ(Profissionais().size(), n);
        if (!c.entra)
            continue;
        const TProfResTerap p = Profissionais().constLast();
        EXPECT_EQ(p.nm_referencia, c.residencia);
        EXPECT_EQ(p.unidade_id, chave);
        EXPECT_EQ(p.sq_residencia, c.residencia == ipe ? QStringLiteral("1") : QStringLiteral("2"));
        // CPF and CNS come from the registry's professional.
        EXPECT_EQ(p.cod_cns, QStringLiteral("7000000000000") + QString::fromLatin1(c.profId).right(2));
        EXPECT_FALSE(p.cpf_prof.isEmpty());
        // An accepted entry is emptied, ready for the next professional.
        EXPECT_TRUE(f->FProfIdProfResTerap.isEmpty());
        EXPECT_TRUE(f->edtNmProfResTerap->text().isEmpty());
    }
    // Two carers of five professionals.
    EXPECT_EQ(f->lblTotProfRes->text(), QStringLiteral("5"));
    EXPECT_EQ(f->lblNumCuidRes->text(), QStringLiteral("2"));
    EXPECT_TRUE(f->ListaAlterada(f->vstProfResTerap));

    // The list has no alteration: its button is hidden and does nothing.
    EXPECT_FALSE(f->btnAlteraProfResTerap->isVisibleTo(f.get()));
    // A row is marked so that the missing effect cannot be put down to an empty selection.
    ArvoreItens(f->vstProfResTerap)->DefineMarcado(0, true);
    // Called directly on the button, because click() also works on a hidden one and so reaches
    // whatever is connected to it.
    f->btnAlteraProfResTerap->click();
    EXPECT_TRUE(Avisos().isEmpty());
    EXPECT_EQ(f->FCodigoAlteracao, 0);

    // Deleting recounts.
    respostas = {1};
    // The row marked above is still the first one, the carer 11, so the total and the number of
    // carers both go down by one.
    Clica(f->btnExcluiProfResTerap);
    EXPECT_EQ(f->lblTotProfRes->text(), QStringLiteral("4"));
    EXPECT_EQ(f->lblNumCuidRes->text(), QStringLiteral("1"));
}

TEST_F(ResidenciasTest, PartnershipAnswerNoEmptiesThePartner)
{
    f->rdgSt_Parceria_Ong->DefineItemIndex(1);
    f->edtNu_CNPJ_Ong_ResTer->setText(QStringLiteral("11222333000181"));
    f->edtNome_Ong_ResTer->setText(QStringLiteral("ONG VIDA"));
    // The exit handler is called directly, so the test does not depend on moving the keyboard
    // focus.
    f->rdgSt_Parceria_OngExit();
    EXPECT_TRUE(f->edtNu_CNPJ_Ong_ResTer->text().isEmpty());
    EXPECT_TRUE(f->edtNome_Ong_ResTer->text().isEmpty());
    // The same steps with the answer yes: leaving the group must then keep the partner.
    f->rdgSt_Parceria_Ong->DefineItemIndex(0);
    f->edtNu_CNPJ_Ong_ResTer->setText(QStringLiteral("11222333000181"));
    f->rdgSt_Parceria_OngExit();
    EXPECT_EQ(f->edtNu_CNPJ_Ong_ResTer->text(), QStringLiteral("11222333000181"));
}

TEST_F(ResidenciasTest, RoundTripOfResidencesAndProfessionals)
{
    EntraResidencia(QStringLiteral("Residência Nova"));
    // Filled in only here, so that the optional complement is also followed into the saved row.
    f->edtComplementoResTer->setText(QStringLiteral("Fundos"));
    Clica(f->btnIncluiResTerap);
    ASSERT_TRUE(Avisos().isEmpty());
    EntraProfissional(QStringLiteral("Residência Nova"), "0000000000000011", "516220");
    Clica(f->btnIncluiProfResTerap);
    ASSERT_TRUE(Avisos().isEmpty());
    // Everything up to the next deletion is checked against what was stored and loaded again, no
    // longer against the rows as they were entered.
    GravaERecarrega();

    const QString k = chave;
    // The write layer stores the registry's texts without accents.
    EXPECT_EQ(Linhas("lprax039"),
              (QStringList{
                  QStringLiteral("lprax039: unidade_id=") + k +
                      QStringLiteral("|sq_residencia=1|nu_residencia=10|nm_referencia=Residencia Ipe|"
                                     "ds_logradouro=Rua Sao Bento|ds_complemento=Casa|nu_logradouro=20|ds_bairro=Se|"
                                     "cod_mun=355030|co_cep=01010000|co_ddd=11|nu_telefone=33330000|tp_srt=1|"
                                     "nu_cuidadores=2|nu_capacidade_masc=5|nu_capacidade_fem=3|"
                                     "prof_id=0000000000000001|cod_cbo=225125|tp_wux_nao_wux=S|ind_vinc=010101|"
                                     "dt_ativacao=") +
                      DataDespejo(2014, 2, 1) + QStringLiteral("|dt_desativacao=<null>|st_parceria_ong=N|nu_cnpj_ong="),
                  QStringLiteral("lprax039: unidade_id=") + k +
                      QStringLiteral("|sq_residencia=2|nu_residencia=0022077345|nm_referencia=Residencia Nova|"
                                     "ds_logradouro=Rua Boa Vista|ds_complemento=Fundos|nu_logradouro=12|"
                                     "ds_bairro=Centro|cod_mun=355030|co_cep=01010000|co_ddd=11|nu_telefone=33334444|"
                                     "tp_srt=0|nu_cuidadores=2|nu_capacidade_masc=4|nu_capacidade_fem=2|"
                                     "prof_id=0000000000000013|cod_cbo=225125|tp_wux_nao_wux=S|ind_vinc=010101|"
                                     "dt_ativacao=") +
                      DataDespejo(2015, 2, 1) + QStringLiteral("|dt_desativacao=<null>|st_parceria_ong=N|nu_cnpj_ong=")}))
        << Linhas("lprax039").join(u'\n').toStdString();
    // These rows name no residence, only its sequence; that is the link between a professional and
    // a residence in the saved data.
    EXPECT_EQ(Linhas("lprax047"),
              (QStringList{QStringLiteral("lprax047: unidade_id=") + k +
                               QStringLiteral("|sq_residencia=1|prof_id=0000000000000001|cod_cbo=225125|"
                                              "ind_vinc=010101|tp_wux_nao_wux=S"),
                           QStringLiteral("lprax047: unidade_id=") + k +
                               QStringLiteral("|sq_residencia=2|prof_id=0000000000000011|cod_cbo=516220|"
                                              "ind_vinc=010101|tp_wux_nao_wux=S")}))
        << Linhas("lprax047").join(u'\n').toStdString();

    // The reload shows both; deleting the loaded residence (after its
    // professional) queues its journal entry.
    ASSERT_EQ(Residencias().size(), 2);
    ASSERT_EQ(Profissionais().size(), 2);
    // The second name now reads without its accent, as it was stored, so a search for "Residência
    // Nova" would no longer match.
    EXPECT_EQ(ItensCombo(), (QStringList{QStringLiteral("Residencia Ipe"), QStringLiteral("Residencia Nova")}));
    // The professional has to go first, since a residence that still has one is not deleted.
    ArvoreItens(f->vstProfResTerap)->DefineMarcado(1, true);
    respostas = {1};
    Clica(f->btnExcluiProfResTerap);
    ArvoreItens(f->vstResidenciaTerapeutica)->DefineMarcado(1, true);
    respostas = {1};
    Clica(f->btnExcluiResTerap);
    EXPECT_EQ(Residencias().size(), 1);
    // The 2 is the sequence of the deleted residence. The list is compared whole, so the
    // professional's deletion just before must not appear in it.
    EXPECT_EQ(Exclusoes(), QStringList{QStringLiteral("LPRAX039:2|")});
    // The establishment's key goes with the entry, because the sequence 2 is unique only within
    // one establishment.
    EXPECT_EQ(f->FListaExclusao.constLast().comp_chv1, chave);
}

} // namespace

namespace {

// Not a check: the pages of the residence, contract, partner, telehealth
// and mobile-emergency lists with the fixture's items loaded, grabbed to
// PNG files in the folder ZARVO_TELAS names (run with
// --gtest_also_run_disabled_tests under a display).
TEST_F(ResidenciasTest, DISABLED_Telas)
{
    const QString pasta = qEnvironmentVariable("ZARVO_TELAS");
    // Without a folder there is nowhere to write, so the run ends here before anything is entered.
    ASSERT_FALSE(pasta.isEmpty());
    EntraResidencia(QStringLiteral("Residência Nova"));
    Clica(f->btnIncluiResTerap);
    EntraProfissional(QStringLiteral("Residência Nova"), "0000000000000011", "516220");
    Clica(f->btnIncluiProfResTerap);
    // The pictures show the lists as they come back from storage, with both residences and both
    // professionals.
    GravaERecarrega();
    f->resize(1200, 860);
    // These tabs, and the two in the next loop, are made visible first so that their pages can be
    // brought to the front for the picture.
    for (QWidget *aba : {f->tbsPontosTelessaude, f->tbsOrganizacoesParceiras})
        f->pgCtrlModBas->setTabVisible(f->pgCtrlModBas->indexOf(aba), true);
    for (QWidget *aba : {f->tbsCentralSamu, f->tbsSamu192})
        f->pageCtrlModulos->setTabVisible(f->pageCtrlModulos->indexOf(aba), true);
    // Each entry names an outer page, then the inner tab control and its page, and last the name
    // for the picture. The two pages without an inner control pass nullptr for both.
    GravaTelas(f.get(), pasta, "residencias", {
        {f->tbsResTerapeutica, f->suiPageControl1, f->tbsResTerIdent, "residencias"},
        {f->tbsResTerapeutica, f->suiPageControl1, f->tbsResTerProf, "profissionais-residencia"},
        {f->tbsModBasico, f->pgCtrlModBas, f->tbsConvenioContrato, "contratos"},
        {f->tbsModBasico, f->pgCtrlModBas, f->tbsAdesao, "adesoes"},
        {f->tbsModBasico, f->pgCtrlModBas, f->tbsPontosTelessaude, "pontos-telessaude"},
        {f->tbsModBasico, f->pgCtrlModBas, f->tbsOrganizacoesParceiras, "organizacoes-parceiras"},
        {f->tbsCentralSamu, nullptr, nullptr, "bases-descentralizadas"},
        {f->tbsSamu192, nullptr, nullptr, "samu"},
    }, [this] { mensagens.clear(); });
}

} // namespace
