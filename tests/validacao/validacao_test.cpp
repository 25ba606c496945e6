// The establishment editor's checks before a save: one establishment that
// passes them, then one change at a time and what the user sees (the box,
// the page and sub-page in front, the focused control) with nothing written.
#include "CargaFixture.h"

#include "uArvoreItens.h"
#include "uDlgPadrao.h"
#include "uTipos.h"
#include "uValidacao.h"

#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

// The expected texts are compared whole with the recorded ones, so this prefix, with its closing
// "\r", has to match the one in the box character by character.
const QString kAtencao = QStringLiteral("ATENÇÃO : \r");

// The literals hold accented letters in UTF-8. Read as Latin-1, "inválido" would come out as other
// characters and the comparisons with the boxes would fail.
QString A(const char *texto) { return kAtencao + QString::fromUtf8(texto); }

// A combo's text set as the program sees it, without its change handlers.
void Texto(QComboBox *combo, const QString &texto)
{
    // While the blocker lives, the combo emits no signals, so choosing a value changes the combo
    // and nothing that listens to it. The signals come back at the end of the function.
    const QSignalBlocker b(combo);
    // An item with this exact wording wins. Without one, an editable combo takes the text as typed
    // and the others lose their choice (index -1). Called with an empty QString, as for a bank or
    // a type not given, this leaves the combo blank in whichever way its kind allows.
    const int i = combo->findText(texto);
    if (i >= 0)
        combo->setCurrentIndex(i);
    else if (combo->isEditable())
        combo->setEditText(texto);
    else
        combo->setCurrentIndex(-1);
}

// An item (with its code) added to a code combo and chosen.
void Item(TfrmModBasico *f, QComboBox *combo, const QString &codigo, const QString &texto)
{
    // An item already there by its text is only chosen: its code stays as it was and codigo is not
    // looked at.
    const QSignalBlocker b(combo);
    if (combo->findText(texto) < 0) {
        QStringList codigos = f->CodigosCombo(combo);
        // Codes are matched to items by position, so a list shorter than the combo is filled with
        // blanks first. With 3 items and 1 code it grows to 3, the new item takes index 3 and its
        // code lands at index 3 too. This has to come before addItem, which raises count() by one
        // and would shift the new code one place too far.
        while (codigos.size() < combo->count())
            codigos << QString();
        combo->addItem(texto);
        codigos << codigo;
        f->DefineCodigosCombo(combo, codigos);
    }
    combo->setCurrentIndex(combo->findText(texto));
}

// The ASSERT ends only this helper, not the test that called it: the failure is recorded with the
// tree's name and the test goes on without the record.
template <class T>
void Acrescenta(QTreeView *arvore, const T &registro)
{
    ASSERT_TRUE(AdicionaNo(arvore, registro, false)) << arvore->objectName().toStdString();
}

// T appears in no argument, so it can't be deduced and callers have to name the record type, as in
// Esvazia<TGestao>(...).
template <class T>
void Esvazia(QTreeView *arvore)
{
    ArvoreItens(arvore)->Clear();
}

} // namespace

// Puts one valid establishment in the database and opens it in the editor in operation 2, so that
// a test has only to make its own change and look at the result. A refused save is judged in two
// ways: by the boxes collected in mensagens, and by comparing a fresh dump of the establishment's
// rows with the one taken here. Tests either click Gravar, which goes through the whole save, or
// call ValidaRegistro to run the checks alone. Tests that look at pages or focus mostly call
// outraPagina after making their change and before the attempt.
class Validacao : public CargaTest {
protected:
    void SetUp() override
    {
        CargaTest::SetUp();
        // The fixture establishment without the pages of other types than
        // its own general hospital ("05"), its clinical director working
        // there as one.
        chave = gravaValido(ExemploValido());
        abre(2, chave);
        // The tests rely on an open form in operation 2, so a failed opening stops here instead of
        // showing up later as misleading failures.
        ASSERT_EQ(f->OperacaoAtual(), 2);
        // Taken once the form is open, so the comparison covers only what comes after. The table
        // test opens the form again for its cases and still compares with this dump, so opening
        // must not change the rows either.
        antes = despejo(chave);
        // Boxes shown while storing or opening would otherwise be counted as the test's own.
        mensagens.clear();
    }

    // Gravar as the user clicks it.
    void grava() { QTest::mouseClick(f->suiBtnGravar, Qt::LeftButton); }
    // Pages are compared as pointers, so this must return the page widget itself and not its index
    // or title.
    QWidget *modulo() const { return f->pageCtrlModulos->currentWidget(); }
    static QWidget *subPagina(const QTabWidget *paginas) { return paginas->currentWidget(); }
    // Another page in front before each attempt, so that the check's own
    // page is seen to come forward.
    void outraPagina()
    {
        // With the signals blocked, the page changes but nothing connected to the change runs.
        const QSignalBlocker b(f->pageCtrlModulos);
        // No test here expects this page after a refusal, so finding another module in front means
        // that the check brought it forward.
        f->pageCtrlModulos->setCurrentWidget(f->tbsModLeitos);
        for (QTabWidget *p : {f->pgCtrlModBas, f->pgCtrlModDialise, f->pgCtrlModRadio, f->pgCtrlModHemo,
                              f->suiPageControl2, f->suiPageControl3, f->suiPageControl4}) {
            const QSignalBlocker b2(p);
            // The last sub-page is put in front in these tab widgets too, so that an earlier
            // attempt's sub-page isn't taken for the result of this one.
            p->setCurrentIndex(p->count() - 1);
        }
        // Takes the focus off the field the test has just changed. Otherwise a check that sets no
        // focus could still seem to have chosen the right control.
        f->tbsModLeitos->setFocus();
    }

    // The key under which the valid example was stored; it opens the form and selects the rows of
    // the dump.
    QString chave;
    // The establishment's rows as they were before the test's change. An equal dump afterwards
    // means that nothing of it was written.
    QStringList antes;
};

// Calls the check directly, without Gravar, so that the form stays open and the values the check
// leaves in it can be read.
TEST_F(Validacao, TheFixtureFormPassesAndWorksOutWhatTheSaveReads)
{
    // The hyphen is put in on purpose: the check takes it out of the field itself, so "01301-000"
    // becomes "01301000".
    f->edtCep->setText(QStringLiteral("01301-000"));
    // Emptied first, so that the municipality and the legal nature found below can only have been
    // worked out by the check and not left over from opening the form.
    f->FMunicipioCep.clear();
    f->FNaturezaJuridica.clear();
    EXPECT_TRUE(f->ValidaRegistro()) << textos().join(u'|').toStdString();
    EXPECT_TRUE(mensagens.isEmpty()) << textos().join(u'|').toStdString();
    EXPECT_EQ(f->edtCep->text(), QStringLiteral("01301000"));
    EXPECT_EQ(f->FMunicipioCep, QStringLiteral("355030"));
    EXPECT_EQ(f->FNaturezaJuridica, QStringLiteral("1244"));
    EXPECT_EQ(f->edtNmAgencia->text(), QStringLiteral("AGENCIA CENTRO"));
}

TEST_F(Validacao, TheWholeCheckRunsInOneRead)
{
    // Transaction numbers are given out in order to every attachment: the
    // numbers between a read just before and one just after are the
    // transactions the check began.
    const auto numero = [&] { return valor(QStringLiteral("select current_transaction from rdb$database")).toLongLong(); };
    // Here antes is a transaction number and hides the fixture's dump of the same name.
    const qint64 antes = numero();
    EXPECT_TRUE(f->ValidaRegistro()) << textos().join(u'|').toStdString();
    const qint64 depois = numero();
    // The second read takes a number of its own, hence the 1 taken off. If the first read gets
    // 100, the check 101 and the second read 102, then 102 - 100 - 1 = 1. A check that began three
    // transactions would give 3. The count holds only while nothing else begins transactions on
    // this database in between.
    EXPECT_EQ(depois - antes - 1, 1) << "transactions begun by the check";
    // The read ends with the check.
    EXPECT_FALSE(dmMain->ConsultaAtiva());
}

// One change each: the first box, the page and sub-page brought forward,
// the control focused, and no row written.
TEST_F(Validacao, EachFailingCheckShowsItsBoxPageAndFocusAndWritesNothing)
{
    // The table below keeps raw pointers to the form and its controls, taken before the loop opens
    // it again. They stay good only as long as abre reuses the same form object.
    TfrmModBasico *m = f.get();
    // The fixture hospital has no legal representative of its own (its
    // sphere gives it none): the cases of one fill him in.
    const auto representante = [m](const char *cpf, const char *cargo) {
        // Two cases use this. One gives a CPF ending in 36, where the check digits of 111444777
        // work out to 35, with the post filled in. The other gives the right CPF with a blank
        // post, so that only the missing field can be refused.
        m->edtCpfRepresentanteLegal->setText(QString::fromLatin1(cpf));
        m->edtNmRepresentanteLegal->setText(QStringLiteral("MARIA DA SILVA"));
        m->edtCargoRepresentanteLegal->setText(QString::fromLatin1(cargo));
        m->edtemailRepresentanteLegal->setText(QStringLiteral("maria@saude.sp.gov.br"));
    };
    const struct {
        const char *caso;
        // Makes the case's one change on the open form. It runs inside the loop, not when the
        // table is built.
        std::function<void()> muda;
        // Compared with the first box only; boxes of later checks that also fail are not looked at
        // here.
        QString texto;
        // Null means that the check brings no page forward: the module in front before the attempt
        // must still be there after it.
        QWidget *modulo;
        // Null leaves the sub-page unchecked, and sub is then not read.
        QTabWidget *paginas;
        QWidget *sub;
        // Null leaves the focus unchecked, as for the infrastructure answers.
        QWidget *foco;
    } casos[] = {
        {"I1 CNPJ of 12 digits", [m] { m->edtCpfCnpj->setText(QStringLiteral("123456789012")); },
         A("CNPJ/CPF do Estabelecimento inválido."), m->tbsModBasico, m->pgCtrlModBas, m->tbsIdentPrincipal,
         m->edtCpfCnpj},
        {"I2 CPF wrong", [m] { m->edtCpfCnpj->setText(QStringLiteral("11144477736")); },
         A("CPF do Estabelecimento inválido."), m->tbsModBasico, m->pgCtrlModBas, m->tbsIdentPrincipal, m->edtCpfCnpj},
        {"I3 CNPJ wrong", [m] { m->edtCpfCnpj->setText(QStringLiteral("46395000000138")); },
         A("CNPJ do Estabelecimento inválido."), m->tbsModBasico, m->pgCtrlModBas, m->tbsIdentPrincipal,
         m->edtCpfCnpj},
        {"I4 maintainer CNPJ wrong", [m] { m->edtCnpjMant->setText(QStringLiteral("33444555000180")); },
         A("CNPJ da Mantenedora inválido."), m->tbsModBasico, m->pgCtrlModBas, m->tbsIdentPrincipal,
         m->edtCnpjMant},
        {"I5 no such maintainer", [m] { m->edtCnpjMant->setText(QStringLiteral("11444777000161")); },
         A("Não existe Mantenedora cadastrada com o CNPJ informado."), m->tbsModBasico, m->pgCtrlModBas,
         m->tbsIdentPrincipal, m->edtCnpjMant},
        {"I6 the same CNPJ twice", [m] { m->edtCpfCnpj->setText(QStringLiteral("33444555000181")); },
         A("CNPJ da Mantenedora e do Estabelecimento devem ser diferentes."), m->tbsModBasico, m->pgCtrlModBas,
         m->tbsIdentPrincipal, m->edtCnpjMant},
        {"1 company name", [m] { m->edtRazaoSocial->clear(); }, A("Nome Empresarial deve ser informado."),
         m->tbsModBasico, m->pgCtrlModBas, m->tbsIdentPrincipal, m->edtRazaoSocial},
        {"3 registry number digit", [m] { m->edtNoVolk->setText(QStringLiteral("2077346")); },
         A("VOLK informado é inválido."), m->tbsModBasico, m->pgCtrlModBas, m->tbsIdentPrincipal, m->edtNoVolk},
        {"6 trade name", [m] { m->edtNomeFantasia->setText(QStringLiteral("  ")); },
         A("Nome fantasia deve ser informado."), m->tbsModBasico, m->pgCtrlModBas, m->tbsIdentPrincipal,
         m->edtNomeFantasia},
        {"8 unknown agency", [m] { m->edtAgencia->setText(QStringLiteral("9999")); },
         A("Código de agência é inválido. Cadastre a mesma no menu Configurações."), m->tbsModBasico,
         m->pgCtrlModBas, m->tbsIdentComplementar, m->cmbBancos},
        {"12 bank 001 with a wrong account digit", [m] { m->edtContaCorrente->setText(QStringLiteral("12345")); },
         A("Dados de Agência ou conta-corrente não preenchidos corretamente."), m->tbsModBasico, m->pgCtrlModBas,
         m->tbsIdentComplementar, m->edtContaCorrente},
        {"15 no postal code", [m] { m->edtCep->clear(); }, A("CEP não informado."), m->tbsModBasico,
         m->pgCtrlModBas, m->tbsIdentPrincipal, m->edtCep},
        {"16 unknown postal code", [m] { m->edtCep->setText(QStringLiteral("99999999")); }, A("CEP inválido."),
         m->tbsModBasico, m->pgCtrlModBas, m->tbsIdentPrincipal, m->edtCep},
        {"39 representative's CPF",
         [representante] { representante("11144477736", "DIRETORA"); },
         A("CPF do Representante Legal inválido."), m->tbsModBasico, m->pgCtrlModBas, m->tbsIdentComplementar,
         m->edtCpfRepresentanteLegal},
        {"38 representative incomplete", [representante] { representante("11144477735", ""); },
         A("Todas as informações referentes ao Representante Legal devem ser preenchidas."), m->tbsModBasico,
         m->pgCtrlModBas, m->tbsIdentComplementar, m->edtCpfRepresentanteLegal},
        {"41 street number", [m] { m->edtNoLogradouro->clear(); }, A("Número do logradouro não informado."),
         m->tbsModBasico, m->pgCtrlModBas, m->tbsIdentPrincipal, m->edtNoLogradouro},
        {"43 sphere not an item", [m] { Texto(m->cmbEsferaAdm, QString()); },
         A("Esfera administrativa inválida ou não informada."), m->tbsModBasico, m->pgCtrlModBas,
         m->tbsCaracterizacao, m->cmbEsferaAdm},
        {"47 no type", [m] { Texto(m->cmbTpUnidade, QString()); }, A("Tipo de estabelecimento não informado."),
         m->tbsModBasico, m->pgCtrlModBas, m->tbsIdentPrincipal, m->cmbTpUnidade},
        {"59 infrastructure unanswered", [m] { m->rdgFL_TelefoniaMovel->DefineItemIndex(-1); },
         A("O preenchimento da aba de \"InfraEstrutura de Comunicação e Informática\" é obrigatório."),
         m->tbsModBasico, m->pgCtrlModBas, m->tbsInfraEstrutura, nullptr},
        {"53 type 81 with a sub-type",
         [m] {
             // Item adds the entry when the combo lacks it, so the case doesn't depend on what the
             // lists were loaded with. Its blocked signals also keep the change of type from
             // touching the sub-type chosen on the next line.
             Item(m, m->cmbTpUnidade, QStringLiteral("81"), QStringLiteral("81-CENTRAL DE REGULACAO DO ACESSO"));
             Item(m, m->cmbSubTipoUnidade, QStringLiteral("001"), QStringLiteral("001-CENTRAL ESTADUAL"));
         },
         A("Para o tipo de Estabelecimento \"81-CENTRAL DE REGULACAO DO ACESSO\", não deve ser mais informado "
           "subtipo."),
         m->tbsModBasico, m->pgCtrlModBas, m->tbsIdentPrincipal, m->cmbSubTipoUnidade},
        {"55 type 68, sub-type 003, state sphere",
         [m] {
             // The three values are needed together: the refusal is for this type with this
             // sub-type when the sphere is not the municipal one, and "02" is the state's.
             Item(m, m->cmbTpUnidade, QStringLiteral("68"), QStringLiteral("68-SECRETARIA DE SAUDE"));
             Item(m, m->cmbSubTipoUnidade, QStringLiteral("003"), QStringLiteral("003-SECRETARIA MUNICIPAL"));
             Item(m, m->cmbEsferaAdm, QStringLiteral("02"), QStringLiteral("02-ESTADUAL"));
         },
         A("Para esse Subtipo de Estabelecimento deve ser informado Esfera Administrativa Municipal."),
         m->tbsModBasico, m->pgCtrlModBas, m->tbsCaracterizacao, m->cmbEsferaAdm},
        {"62 dialysis reference document", [m] { m->edtCnpjSrvRefDialise->setText(QStringLiteral("123")); },
         A("CNPJ/CPF Serviço Referência/Manutenção inválido."), m->tbsModDialise, m->pgCtrlModDialise,
         m->tbsDialiseCaract, m->edtCnpjSrvRefDialise},
        {"66 chemotherapy administrator's CPF",
         [m] {
             m->edtNmMedicoRespAdm->setText(QStringLiteral("DR RADIO"));
             m->edtCpfRespAdm->setText(QStringLiteral("11144477736"));
         },
         A("Cpf do médico responsável administrador inválido."), m->tbsModQuimio, m->pgCtrlModRadio,
         m->tbsQuimioFormal, m->edtCpfRespAdm},
        {"69 haemotherapist without a name", [m] { m->edtNmHemoterapResp->clear(); },
         A("Nome do Médico Hemoterapêuta Responsável inválido."), m->tbsModHemo, m->pgCtrlModHemo,
         m->tbsHemoFormal, m->edtNmHemoterapResp},
        {"81 telehealth point on a type 05 without service 160",
         [m] {
             TPontoTelessaude p;
             // The point alone is what gets refused: the fixture is a type 05 and the service that
             // would allow it is not added.
             p.volk = QStringLiteral("2077353");
             Acrescenta(m->vstPontoTelessaude, p);
         },
         A("Informações na aba de \"Vinc. Pontos Telessaúde\" e \"Organizações Parceiras\" só podem ser "
           "cadastradas para Estab do tipo 75, \r ou Estab do tipo 05 com Serviço 160 - TELECONSULTORIA."),
         nullptr, nullptr, nullptr, nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Opening the stored establishment again puts back what the previous case changed, so the
        // changes don't add up and the first box belongs to this case.
        abre(2, chave);
        ASSERT_EQ(f->OperacaoAtual(), 2);
        c.muda();
        // After the change, because changing a field may itself move the focus or the page.
        outraPagina();
        // Read after outraPagina, so for a case without a module this is the beds page, which must
        // still be in front.
        QWidget *moduloAntes = modulo();
        mensagens.clear();
        grava();
        // first() may not be called on an empty list. This ASSERT ends the whole test, so the
        // cases after it don't run.
        ASSERT_FALSE(mensagens.isEmpty());
        // The first part of a message is the kind of box: refusals come as 3 here, while the
        // psychosocial question further down comes as 4.
        EXPECT_EQ(mensagens.first().first, 3);
        EXPECT_EQ(mensagens.first().second, c.texto);
        EXPECT_EQ(modulo(), c.modulo ? c.modulo : moduloAntes);
        if (c.paginas) {
            EXPECT_EQ(subPagina(c.paginas), c.sub);
        }
        if (c.foco) {
            // QWidget::focusWidget gives the child that last asked for the focus, even when the
            // window isn't the active one, so this doesn't depend on the desktop. It may be null,
            // hence the test before its name is read.
            EXPECT_EQ(f->focusWidget(), c.foco) << (f->focusWidget() ? f->focusWidget()->objectName().toStdString() : "");
        }
        EXPECT_EQ(f->OperacaoAtual(), 2) << "the form stays in its operation";
        EXPECT_EQ(despejo(chave), antes) << "nothing is written";
        // Leaves the refused edit, so that the next case opens the form afresh.
        QTest::mouseClick(f->suiBtnCancelar, Qt::LeftButton);
    }
}

// Without any CNPJ/CPF the identity check fails first; of the later checks
// only those that run whatever failed before still show their boxes.
TEST_F(Validacao, AfterTheIdentityChecksOnlyTheAlwaysChecksRun)
{
    // Both documents have to go for this box: with the maintainer's CNPJ kept, as in the next
    // test, the identity check passes.
    f->edtCpfCnpj->clear();
    f->edtCnpjMant->clear();
    f->edtRazaoSocial->clear();                   // 1, runs only while all passed
    Texto(f->cmbBancos, QString());               // 7, always
    f->edtDtExpedicao->setText(QStringLiteral("10/05/2016"));
    f->edtDtValidadeSanit->setText(QStringLiteral("01/05/2016")); // 32, always
    grava();
    // The list is compared whole and in order. The company name is blank too, but its box is
    // missing, which shows that its check was skipped after the identity failure while the bank
    // and date checks still ran.
    EXPECT_EQ(textos(), (QStringList{A("Informe o CNPJ/CPF do Estabelecimento e/ou CNPJ da Mantenedora."),
                                     A("Código do banco é inválido."),
                                     A("A Data de Expedição não pode ser maior que a Data de Validade")}));
    // The last failure decides what is in front.
    EXPECT_EQ(modulo(), f->tbsModBasico);
    EXPECT_EQ(subPagina(f->pgCtrlModBas), f->tbsIdentComplementar);
    // The validity date belongs to the third and last box, so it has the focus and not the bank or
    // the document.
    EXPECT_EQ(f->focusWidget(), f->edtDtValidadeSanit);
    EXPECT_EQ(despejo(chave), antes);
}

// A unit kept by its maintainer without a CNPJ of its own, with a bank that
// is not in the list and an agency: both bank boxes.
TEST_F(Validacao, BankNotInTheListOfAMaintainedUnitShowsBothBankBoxes)
{
    // The maintainer's CNPJ stays in place, so the identity check passes and the bank boxes are
    // the only ones.
    f->edtCpfCnpj->clear();
    Texto(f->cmbBancos, QString());
    outraPagina();
    grava();
    // One control gives two boxes: the bank isn't found in the list, and bank data was given for a
    // unit without a CNPJ of its own. The agency loaded with the fixture is left filled, and it
    // counts as bank data although the bank is blank.
    EXPECT_EQ(textos(), (QStringList{A("Código do banco é inválido."),
                                     A("Sr(a). Gestor/Usuário, unidades mantidas sem CNPJ próprio não devem "
                                       "informar dados bancários.")}));
    EXPECT_EQ(modulo(), f->tbsModBasico);
    EXPECT_EQ(subPagina(f->pgCtrlModBas), f->tbsIdentComplementar);
    EXPECT_EQ(f->focusWidget(), f->cmbBancos);
    EXPECT_EQ(despejo(chave), antes);
}

// A blank registry number: refused when the manager sends its base itself,
// unless a municipal, state or "7" manager holds an establishment of dual or
// state management.
TEST_F(Validacao, BlankRegistryNumberFollowsTheManagerAndTheManagementKind)
{
    // The rows differ by one thing at a time where it matters. With the single code "1", manager
    // "3" passes and manager "1" is refused, so the manager's type counts. Manager "2" is refused
    // even with both codes. Manager "7" is refused with only "2", and manager "0" with no level at
    // all, so being the right type isn't enough without the right management.
    const struct {
        const char *envia, *indgestor;
        QStringList gestoes; // the Gestão codes of the levels of care
        bool recusa;
    } casos[] = {
        {"N", "1", {"2"}, false},
        {"S", "1", {"1"}, true},
        {"s", "0", {"1", "2"}, false},
        {"S", "3", {"1"}, false},
        {"S", "7", {"2"}, true},
        {"S", "0", {}, true},
        {"S", "2", {"1", "2"}, true},
    };
    // The manager belongs to cons and not to the form, so opening the form again wouldn't bring it
    // back. This copy does, after the loop.
    TGestor original;
    cons->RetornaGestor(original);
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.envia) + "/" + c.indgestor + "/" + c.gestoes.join(u',').toStdString());
        // Starting from the original leaves only the two fields below different, so a refusal
        // can't come from another part of the manager's record.
        TGestor g = original;
        g.EnviaBaseNacional = QString::fromLatin1(c.envia);
        g.indgestor = QString::fromLatin1(c.indgestor);
        cons->AtribuiGestor(g);
        f->edtNoVolk->clear();
        // Clears the levels of the fixture and of the previous row. For the row without codes the
        // list stays empty, which is a case of its own.
        Esvazia<TGestao>(f->vstNivelAtencao);
        for (const QString &codigo : c.gestoes) {
            TGestao nivel;
            nivel.cod_prog = QStringLiteral("01");
            nivel.ind_EstMun = codigo;
            Acrescenta(f->vstNivelAtencao, nivel);
        }
        outraPagina();
        mensagens.clear();
        // Manager types "1" and "2" take any postal code of their state.
        const bool valido = f->ValidaRegistro();
        EXPECT_EQ(valido, !c.recusa) << textos().join(u'|').toStdString();
        if (c.recusa) {
            // Compared as a whole list: the blank number must be the only complaint.
            EXPECT_EQ(textos(), QStringList{A("VOLK não informado.")});
            EXPECT_EQ(modulo(), f->tbsModBasico);
            EXPECT_EQ(subPagina(f->pgCtrlModBas), f->tbsIdentPrincipal);
            EXPECT_EQ(f->focusWidget(), f->edtNoVolk);
        } else {
            EXPECT_TRUE(mensagens.isEmpty()) << textos().join(u'|').toStdString();
        }
    }
    // The loop uses only EXPECT, which doesn't leave the test, so this line is reached even after
    // a failure. An ASSERT added in the loop would skip it and leave the changed manager in cons.
    cons->AtribuiGestor(original);
}

// Telehealth points on a general hospital: only with the teleconsulting
// service "160".
TEST_F(Validacao, TelehealthPointsOfAGeneralHospitalNeedService160)
{
    TPontoTelessaude ponto;
    ponto.volk = QStringLiteral("2077353");
    Acrescenta(f->vstPontoTelessaude, ponto);
    EXPECT_FALSE(f->ValidaRegistro());
    // Only the start is compared; the full text is in the table of failing checks. value(0) gives
    // an empty string when there is no box, so a missing one fails here without reading past the
    // end.
    EXPECT_TRUE(textos().value(0).startsWith(A("Informações na aba de \"Vinc. Pontos Telessaúde\"")))
        << textos().join(u'|').toStdString();

    // The point stays in its list and only this service is added, so the service is what turns the
    // refusal into a pass. Its address "001" is the one the fixture already has.
    TSrvEspecializado servico;
    servico.codservico = QStringLiteral("160");
    servico.cod_class = QStringLiteral("001");
    servico.Cod_EndCompl = QStringLiteral("001");
    Acrescenta(f->vstSrvEsp, servico);
    mensagens.clear();
    EXPECT_TRUE(f->ValidaRegistro()) << textos().join(u'|').toStdString();
    EXPECT_TRUE(mensagens.isEmpty());
}

// A psychosocial block on a type other than 70: confirming the question
// empties it (its regional units too) and the same attempt goes on and
// passes; "Cancelar" keeps it and refuses.
TEST_F(Validacao, PsychosocialBlockOnAnotherTypeIsEmptiedOnConfirmation)
{
    // The closing space is part of the text and the comparison is exact.
    const QString pergunta =
        A("Preenchimento do Módulo \"Atenção Psicossocial\" somente para Estabelecimento do tipo \"70-CENTRO DE "
          "ATENCAO PSICOSSOCIAL\". Confirma a exclusão das informações da Aba Psicossocial ? ");
    const auto preenche = [this] {
        // Incomplete: its own check would refuse it.
        f->edtNu_vagas_Aten_Psico->setText(QStringLiteral("10"));
        TUnidRegional_Aten_Psico regional;
        regional.co_municipio = QStringLiteral("350950");
        Acrescenta(f->vstUnidRegional_Aten_Psico, regional);
    };

    // Called once for both halves: the second attempt works on the block that "Cancelar" left in
    // place.
    preenche();
    // The answer has to be waiting before the check runs, because the question is asked in the
    // middle of it.
    respostas = {mrCancel};
    outraPagina();
    EXPECT_FALSE(f->ValidaRegistro());
    ASSERT_EQ(mensagens.size(), 1);
    // Kind 4 is the box that asks, unlike the 3 of a plain refusal.
    EXPECT_EQ(mensagens.first(), qMakePair(4, pergunta));
    EXPECT_EQ(f->edtNu_vagas_Aten_Psico->text(), QStringLiteral("10"));
    EXPECT_EQ(modulo(), f->tbsAtencaoPsicossocial);
    EXPECT_EQ(subPagina(f->suiPageControl3), f->tbsAtenPsicoCaract);

    mensagens.clear();
    respostas = {mrOk};
    // The block is incomplete, so this passes only if it is emptied before its own check would
    // run. Nothing is called a second time: the attempt that asked the question is the one that
    // returns true.
    EXPECT_TRUE(f->ValidaRegistro()) << textos().join(u'|').toStdString();
    EXPECT_EQ(textos(), QStringList{pergunta});
    EXPECT_TRUE(f->edtNu_vagas_Aten_Psico->text().isEmpty());
    // The regional units are records in a tree of their own, so clearing the edits wouldn't remove
    // them.
    EXPECT_EQ(ArvoreItens(f->vstUnidRegional_Aten_Psico)->RootNodeCount(), 0);
    EXPECT_FALSE(f->AtencaoPsicossocialInformada());
}

// The expedition-date check runs even after an earlier failure.
TEST_F(Validacao, ExpeditionAfterValidityIsShownAfterAnEarlierFailure)
{
    f->edtRazaoSocial->clear();
    f->edtDtExpedicao->setText(QStringLiteral("02/03/2016"));
    f->edtDtValidadeSanit->setText(QStringLiteral("01/03/2016"));
    grava();
    // Two boxes from one attempt: the dates are compared although the company name had already
    // failed. In the identity test above, the company name was the one skipped.
    EXPECT_EQ(textos(), (QStringList{A("Nome Empresarial deve ser informado."),
                                     A("A Data de Expedição não pode ser maior que a Data de Validade")}));
    EXPECT_EQ(subPagina(f->pgCtrlModBas), f->tbsIdentComplementar);
    // The date failed last, so its field has the focus and not the company name.
    EXPECT_EQ(f->focusWidget(), f->edtDtValidadeSanit);
    EXPECT_EQ(despejo(chave), antes);

    // Equal dates pass.
    f->edtRazaoSocial->setText(QStringLiteral("PREFEITURA"));
    // Now the same day as the validity: the expedition is refused only when it is later, so 02/03
    // against 01/03 fails and 01/03 against 01/03 passes.
    f->edtDtExpedicao->setText(QStringLiteral("01/03/2016"));
    mensagens.clear();
    EXPECT_TRUE(f->ValidaRegistro()) << textos().join(u'|').toStdString();
}

// Counts of rooms and machines: empty or a whole number not below zero. A
// negative count, -1 or any other, is refused with the field's own text.
TEST_F(Validacao, CountFieldsRefuseLettersAndEveryNegativeNumber)
{
    const struct {
        // Pointers to members, not to controls: the table names the field, and the control is
        // looked up in the form when the row is used.
        QLineEdit *TfrmModBasico::*edit;
        const char *texto;
        QWidget *TfrmModBasico::*modulo;
        QTabWidget *TfrmModBasico::*paginas;
        QWidget *TfrmModBasico::*caracterizacao;
    } campos[] = {
        {&TfrmModBasico::edtSalasHBsAg, "Número de salas HBsAg+ inválido.", &TfrmModBasico::tbsModDialise,
         &TfrmModBasico::pgCtrlModDialise, &TfrmModBasico::tbsDialiseCaract},
        {&TfrmModBasico::edtSalasDPAC, "Número de salas DPI inválido.", &TfrmModBasico::tbsModDialise,
         &TfrmModBasico::pgCtrlModDialise, &TfrmModBasico::tbsDialiseCaract},
        {&TfrmModBasico::edtQtEqFontesSel, "Número de equipamentos radioterapia - Fontes Seladas inválido.",
         &TfrmModBasico::tbsModQuimio, &TfrmModBasico::pgCtrlModRadio, &TfrmModBasico::tbsQuimioCaract},
        {&TfrmModBasico::edtFreezer18, "Número de equipamentos - Freezers -18° inválido.",
         &TfrmModBasico::tbsModHemo, &TfrmModBasico::pgCtrlModHemo, &TfrmModBasico::tbsHemoCaract},
    };
    // The limits are in the neighbours: "-1" is refused and "0" passes, "12" passes and "1.5" is
    // refused. An empty field counts as not given and passes.
    const struct {
        const char *valor;
        bool recusa;
    } valores[] = {{"-1", true}, {"-2", true}, {"", false}, {"ab", true}, {"0", false}, {"12", false},
                   {"1.5", true}};
    for (const auto &c : campos) {
        QLineEdit *edit = f.get()->*c.edit;
        // Kept so that the field can be put back after its values.
        const QString anterior = edit->text();
        for (const auto &v : valores) {
            SCOPED_TRACE(edit->objectName().toStdString() + " = \"" + v.valor + "\"");
            edit->setText(QString::fromLatin1(v.valor));
            outraPagina();
            mensagens.clear();
            EXPECT_EQ(f->ValidaRegistro(), !v.recusa) << textos().join(u'|').toStdString();
            if (v.recusa) {
                // The list is compared whole, so a refused count must give its own text and no
                // second box.
                EXPECT_EQ(textos(), QStringList{A(c.texto)});
                EXPECT_EQ(modulo(), f.get()->*c.modulo);
                EXPECT_EQ(subPagina(f.get()->*c.paginas), f.get()->*c.caracterizacao);
                EXPECT_EQ(f->focusWidget(), edit);
            }
        }
        // The last value tried is "1.5", which is refused. Left in place, it would also fail the
        // check while the next field is tried, and that field's "0" or "12" could no longer pass.
        edit->setText(anterior);
    }
    // Gravar with "-2" writes nothing.
    f->edtSalasHBsAg->setText(QStringLiteral("-2"));
    mensagens.clear();
    // The loop called the check alone; this goes through the button, to see that a refused count
    // also stops the save.
    grava();
    EXPECT_EQ(textos(), QStringList{A("Número de salas HBsAg+ inválido.")});
    EXPECT_EQ(despejo(chave), antes);
}

// Not a check: with ZARVO_SHOTS naming a folder, the real box of a refused
// count is shown over the editor and both are saved there as pictures.
TEST_F(Validacao, ShotOfAValidationBox)
{
    const QString pasta = qEnvironmentVariable("ZARVO_SHOTS");
    // Without the folder the test is reported as skipped and returns here, before the message
    // handler is touched.
    if (pasta.isEmpty())
        GTEST_SKIP() << "ZARVO_SHOTS not set";
    f->resize(1100, 760);
    f->edtSalasHBsAg->setText(QStringLiteral("-2"));
    // The other tests read the boxes from a handler that records them. An empty one lets the real
    // window open, which is the thing to be pictured.
    TfrmDlgPadrao::DefineManipuladorMensagem({});
    bool visto = false;
    // Set up before the click, because the box is modal: grava() doesn't return until it is
    // closed, and this function is what closes it.
    aoAbrirModal([&](QWidget *caixa) {
        visto = true;
        // Lets the event loop run so that the box is painted before it is grabbed.
        QTest::qWait(300);
        caixa->grab().save(pasta + QStringLiteral("/validacao-caixa.png"));
        // primaryScreen() is null when there is no screen; that picture is then left out and the
        // others are still saved.
        if (QScreen *tela = QGuiApplication::primaryScreen())
            tela->grabWindow(0).save(pasta + QStringLiteral("/validacao-tela.png"));
        f->grab().save(pasta + QStringLiteral("/validacao-editor.png"));
        // Accepting ends the modal loop. Without it the click on Gravar would wait for a user.
        if (auto *d = qobject_cast<QDialog *>(caixa))
            d->accept();
    });
    grava();
    // Without this, a run in which no box opened would pass and merely leave pictures missing.
    EXPECT_TRUE(visto);
    // After the box: the page of the refused count in front.
    QTest::qWait(200);
    f->grab().save(pasta + QStringLiteral("/validacao-depois.png"));
}

// ---- The block checks and list questions the pre-save checks call ----

// The residential block's own check, one change at a time from a block
// that passes: the first failure's text.
TEST_F(Validacao, ResidentialBlockCheckGivesTheFirstFailure)
{
    // Worked out at run time, because the check compares with the current date: a fixed date would
    // stop being tomorrow. The format is the one the date fields hold.
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QString amanha = QDate::currentDate().addDays(1).toString(QStringLiteral("dd/MM/yyyy"));
    // Sets the whole block again before a case, so that a case undoes the one before and only its
    // own change can fail. The 15 places suit both module choices, being the most for one module
    // and the least for two.
    const auto valido = [this] {
        f->edtNoVolk->setText(QStringLiteral("2077345"));
        f->rdgtp_modulo_RegimeResid->DefineItemIndex(0);
        f->edtnu_vagas_existentes_RegimeResid->setText(QStringLiteral("15"));
        f->edtnu_vagas_wux_RegimeResid->setText(QStringLiteral("15"));
        f->edtDt_ativacao_RegimeResid->setText(QStringLiteral("01/02/2015"));
        f->edtdt_desativacao_RegimeResid->clear();
        // Any text will do: the unchanged block is expected to pass with "X" in these fields, so
        // this check asks only that they be filled.
        for (QLineEdit *e : {f->edtNo_prof_RegimeResid, f->edtco_volk_Caps_ref_RegimeResid,
                             f->edtNo_prof_caps_ref_RegimeResid, f->edtco_volk_unid_basica_ref_RegimeResid,
                             f->edtco_volk_hosp_geral_ref_RegimeResid})
            e->setText(QStringLiteral("X"));
        // Index 1 is "no" and 0 is "yes": the last case picks 0 and is told that the regional unit
        // is "Sim" without any unit. With "no", the emptied list below is right.
        f->rdgSt_Unidade_Regional_RegimeResid->DefineItemIndex(1);
        Esvazia<TUnidRegional_RegimeResid>(f->vstUnidRegional_RegimeResid);
    };
    TfrmModBasico *m = f.get();
    const struct {
        const char *caso;
        std::function<void()> muda;
        const char *texto; // empty: passes
    } casos[] = {
        {"valid", [] {}, ""},
        {"no registry number", [m] { m->edtNoVolk->clear(); },
         "Primeiro você deve informar o Número do VOLK do Estabelecimento de Saúde."},
        {"no module", [m] { m->rdgtp_modulo_RegimeResid->DefineItemIndex(-1); }, "Informe a Quantidade de Módulos."},
        {"existing places blank", [m] { m->edtnu_vagas_existentes_RegimeResid->clear(); },
         "Número de Vagas Existentes inválido"},
        {"16 places on one module", [m] {
             // Raised along with the other count. With the 15 of the valid block, 16 would also be
             // more than the existing places, and the case wouldn't single out the module's limit.
             m->edtnu_vagas_existentes_RegimeResid->setText(QStringLiteral("20"));
             m->edtnu_vagas_wux_RegimeResid->setText(QStringLiteral("16"));
         },
         "Para o módulo selecionado, só é permitido no mínimo 1 e no máximo 15 Vagas WUX"},
        {"14 places on two modules", [m] {
             m->rdgtp_modulo_RegimeResid->DefineItemIndex(1);
             // One below the 15 that two modules ask for, yet within the 15 existing places, so
             // only the module's range is broken.
             m->edtnu_vagas_wux_RegimeResid->setText(QStringLiteral("14"));
         },
         "Para o módulo selecionado, só é permitido no mínimo 15 e no máximo 30 Vagas WUX"},
        {"more WUX than existing", [m] { m->edtnu_vagas_existentes_RegimeResid->setText(QStringLiteral("10")); },
         "Número de Vagas WUX não pode ser maior que o Número de Vagas Existentes"},
        {"activation tomorrow", [m, amanha] { m->edtDt_ativacao_RegimeResid->setText(amanha); },
         "Data de ativação não pode ser maior que a Data Atual."},
        {"deactivation before activation", [m] {
             // One month before the activation of 01/02/2015, day first.
             m->edtdt_desativacao_RegimeResid->setText(QStringLiteral("01/01/2015"));
         },
         "Data de Desativação não pode ser menor que a Data de Ativação."},
        {"deactivated today", [m, hoje] { m->edtdt_desativacao_RegimeResid->setText(hoje); }, ""},
        {"no basic unit", [m] { m->edtco_volk_unid_basica_ref_RegimeResid->clear(); },
         "Informe a Unidade Básica de Saúde de Referência."},
        {"regional without units", [m] { m->rdgSt_Unidade_Regional_RegimeResid->DefineItemIndex(0); },
         "Existe Regime Residencial com informação no campo \"Unidade Regional = Sim\" e sem nenhuma Unidade "
         "Regional associada a ela."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        valido();
        c.muda();
        mensagens.clear();
        // An empty text marks the cases that pass, and then no box at all is expected.
        const bool passa = !*c.texto;
        EXPECT_EQ(f->ValidaRegimeResidencial(), passa) << textos().join(u'|').toStdString();
        // Exactly one text: the check stops at its first failure.
        EXPECT_EQ(textos(), passa ? QStringList() : QStringList{A(c.texto)});
    }
    // Emptying the block empties its regional list too.
    TUnidRegional_RegimeResid regional;
    regional.co_municipio = QStringLiteral("350950");
    Acrescenta(f->vstUnidRegional_RegimeResid, regional);
    // The professional's key is a field of the form and not something on the screen, so it is set
    // here to see that emptying the block clears it as well.
    f->FProfIdRegimeResid = QStringLiteral("0000000000000001");
    f->LimpaRegimeResidencial();
    EXPECT_FALSE(f->RegimeResidencialInformado());
    // -1 means that nothing is chosen.
    EXPECT_EQ(f->rdgtp_modulo_RegimeResid->ItemIndex(), -1);
    EXPECT_TRUE(f->FProfIdRegimeResid.isEmpty());
    EXPECT_EQ(ArvoreItens(f->vstUnidRegional_RegimeResid)->RootNodeCount(), 0);
}

// Starts from a block that passes with its places blank, then changes the places and the document.
// The refused cases reuse the rest of that block.
TEST_F(Validacao, PsychosocialBlockCheckSetsBlankPlacesToZero)
{
    f->rdgTp_estrutura_Aten_Psico->DefineItemIndex(0);
    // Index 1 is "no partnership", which is why the last case is refused for giving a partner's
    // document.
    f->rdgSt_parceria_ong_Aten_Psico->DefineItemIndex(1);
    f->edtNu_vagas_Aten_Psico->clear();
    f->edtNo_prof_Aten_Psico->setText(QStringLiteral("MARIA DA SILVA"));
    f->edtCo_volk_referencia_Aten_Psico->setText(QStringLiteral("2077353"));
    f->rdgSt_Unidade_Regional_Aten_Psico->DefineItemIndex(1);
    EXPECT_TRUE(f->ValidaAtencaoPsicossocial()) << textos().join(u'|').toStdString();
    // The check writes the zero into the field itself, so calling it changes the form.
    EXPECT_EQ(f->edtNu_vagas_Aten_Psico->text(), QStringLiteral("0"));
    // The first two rows fail on the places. The last has a good number, 3, so that the document
    // without a partnership is the only thing left to refuse.
    const struct {
        const char *vagas;
        const char *cnpj;
        const char *texto;
    } casos[] = {
        {"-1", "", "Total de Vagas inválido"},
        {"x", "", "Total de Vagas inválido"},
        {"3", "11222333000181",
         "Dados da ONG/OS/OSCIP informados sem informação de Parceria com ONG/OS/OSCIP."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.vagas);
        f->edtNu_vagas_Aten_Psico->setText(QString::fromLatin1(c.vagas));
        f->edtNu_CNPJ_Ong_Aten_Psico->setText(QString::fromLatin1(c.cnpj));
        mensagens.clear();
        EXPECT_FALSE(f->ValidaAtencaoPsicossocial());
        EXPECT_EQ(textos(), QStringList{A(c.texto)});
    }
}

// The shelter units and their regional units, the mobile units, the
// complementary addresses and the teaching goal, as the checks ask them.
TEST_F(Validacao, ListQuestionsReadTheRecordsOfTheLists)
{
    // Cleared so that the answers depend only on the two units added below. With an empty list
    // both questions answer no.
    Esvazia<TUnidadeAcolhimento>(f->vstUnidadeAcolhimento);
    EXPECT_FALSE(f->UnidAcolRegionalSemUnidade());
    EXPECT_FALSE(f->UnidAcolNaoRegionalComUnidade());
    TUnidadeAcolhimento sim, nao;
    sim.no_acolhimento = QStringLiteral("CASA SIM");
    sim.st_unidade_regional = QStringLiteral("S");
    nao.no_acolhimento = QStringLiteral("CASA NAO");
    nao.st_unidade_regional = QStringLiteral("N");
    Acrescenta(f->vstUnidadeAcolhimento, sim);
    Acrescenta(f->vstUnidadeAcolhimento, nao);
    // "CASA SIM" is regional and has no regional unit yet. "CASA NAO" has none either, which is
    // right for it, so the second question still answers no.
    EXPECT_TRUE(f->UnidAcolRegionalSemUnidade());
    EXPECT_FALSE(f->UnidAcolNaoRegionalComUnidade());
    TUnidRegional_Unid_Acol regional;
    // A regional unit is tied to its shelter by the shelter's name. This one satisfies "CASA SIM",
    // and the next, under "CASA NAO", goes to a shelter that says it is not regional.
    regional.no_acolhimento = QStringLiteral("CASA SIM");
    Acrescenta(f->vstUnidRegional_Unid_Acol, regional);
    EXPECT_FALSE(f->UnidAcolRegionalSemUnidade());
    regional.no_acolhimento = QStringLiteral("CASA NAO");
    Acrescenta(f->vstUnidRegional_Unid_Acol, regional);
    EXPECT_TRUE(f->UnidAcolNaoRegionalComUnidade());

    // Vessels and aircraft count while not deactivated.
    Esvazia<TSamu>(f->vstSamu);
    TSamu barco;
    // The navy registration is what makes the record count as a vessel; the aircraft question
    // below still answers no.
    barco.nu_embarca_marinha = QStringLiteral("123");
    barco.data_desativ = QStringLiteral("01/01/2015");
    Acrescenta(f->vstSamu, barco);
    EXPECT_FALSE(f->ExisteEmbarcacaoAtiva());
    // An empty date mask, with only its slashes, counts as no date, so this vessel is active. A
    // test for an empty string alone would take it for deactivated.
    barco.data_desativ = QStringLiteral("  /  /    ");
    Acrescenta(f->vstSamu, barco);
    EXPECT_TRUE(f->ExisteEmbarcacaoAtiva());
    EXPECT_FALSE(f->ExisteAeronaveAtiva());

    // The fixture's address serves its specialised service.
    EXPECT_TRUE(f->EnderecoCompTemServicos(QStringLiteral("001")));
    EXPECT_FALSE(f->ExisteEnderecoAtivoSemServico());
    EXPECT_FALSE(f->EnderecoCompDesativado(QStringLiteral("001")));
    TEnderecoComplementar endereco;
    // Its deactivation date is left empty and no service points to "002", so it counts as active
    // without a service.
    endereco.Cod_EndCompl = QStringLiteral("002");
    Acrescenta(f->vstEnderecoComplementar, endereco);
    EXPECT_TRUE(f->ExisteEnderecoAtivoSemServico());
    endereco.Cod_EndCompl = QStringLiteral("003");
    // With a date the address counts as deactivated. It is added only for the next question, as
    // "002" already makes the previous one answer yes.
    endereco.dt_desativacao = QStringLiteral("01/06/2015");
    Acrescenta(f->vstEnderecoComplementar, endereco);
    EXPECT_TRUE(f->EnderecoCompDesativado(QStringLiteral("003")));

    // Service and classification have to match together: "115" is in the list, but not with "002".
    EXPECT_TRUE(f->ExisteServicoClassificacao(QStringLiteral("115"), QStringLiteral("001")));
    EXPECT_FALSE(f->ExisteServicoClassificacao(QStringLiteral("115"), QStringLiteral("002")));
    EXPECT_TRUE(f->ExisteHabilitacao(QStringLiteral("0101")));
    EXPECT_FALSE(f->ExisteHabilitacao(QStringLiteral("2420")));

    // A teaching-hospital goal in force (the open competence is 09/2015)
    // asks for the teaching activity "05"; an ended one does not.
    EXPECT_TRUE(f->MetaEnsinoCompativel());
    TGestaoMetas meta;
    meta.co_gestao = QStringLiteral("7001");
    // One month before the open competence, so this goal has ended and asks for nothing.
    meta.cmpt_final = QStringLiteral("08/2015");
    Acrescenta(f->vstGestaoMetas, meta);
    EXPECT_TRUE(f->MetaEnsinoCompativel());
    // The final month still counts: a goal ending in 09/2015 is in force while 09/2015 is open.
    // The month and year are compared as a competence, and the earlier goal stays in the list
    // beside it.
    meta.cmpt_final = QStringLiteral("09/2015");
    Acrescenta(f->vstGestaoMetas, meta);
    EXPECT_FALSE(f->MetaEnsinoCompativel());
    mensagens.clear();
    EXPECT_FALSE(f->ValidaRegistro());
    // Address "002", added above, is still active without a service. The teaching goal doesn't fit
    // by now either, so only the first box is compared, and the address comes first.
    EXPECT_TRUE(textos().value(0).startsWith(A("Existe Endereço Complementar ativo sem nenhum Serviço")))
        << textos().join(u'|').toStdString();
}
