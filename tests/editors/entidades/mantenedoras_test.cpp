// The maintaining-entity editor: include, a changed CNPJ carried to the
// establishments, the deletion refused while establishments remain, the
// checks as one table, the fund proposed from the establishments' sphere,
// a bank no longer listed, the access rights, a failed write and the print
// button's call point.
#include "EntidadesFixture.h"

#include "uDlgPreviewRls.h"
#include "uEmiteRelatorio.h"
#include "uFabricaJanelas.h"
#include "uFrmCadMant.h"
#include "uRlMantenedoras.h"

#include <QApplication>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Messages are compared as whole strings, so the final period counts: the area editor's own
// success text lacks it.
const QString kGravado = QStringLiteral("Gravação efetuada.");
// The entity the test base already holds, with two establishments. The row counts below start from
// it.
const char kCnpjBase[] = "46395000000139";

// Keeps one editor window per test. It opens after the base fixture is ready and is destroyed
// before that fixture is torn down, so the window does not outlive what it was opened on.
class Mantenedoras : public EntidadesTest {
protected:
    void SetUp() override
    {
        EntidadesTest::SetUp();
        abreEditor();
    }
    void TearDown() override
    {
        f.reset();
        EntidadesTest::TearDown();
    }
    void abreEditor()
    {
        // The new window is built before the assignment destroys the previous one, so for a moment
        // both exist when a test reopens the editor.
        f = std::make_unique<TfrmCadMant>();
        // The unique_ptr owns the window. If closing also freed it, f would dangle and the next
        // reset or reopening would delete it twice.
        f->DefineLiberaAoFechar(false);
        f->show();
    }
    // Incluir with every field right for São Paulo, no bank and no fund.
    void novo(const QString &cnpj)
    {
        // Nothing is saved here: the form is left in Incluir so that a caller can spoil or
        // complete one field before calling grava().
        QTest::mouseClick(f->suiBtnInc, Qt::LeftButton);
        Digita(f->edtRazaoSocial, QStringLiteral("FUNDACAO SAUDE"));
        Digita(f->edtCnpj, cnpj);
        Digita(f->edtLogradouro, QStringLiteral("RUA DAS FLORES"));
        Digita(f->edtNoLogradouro, QStringLiteral("100"));
        Digita(f->edtBairro, QStringLiteral("CENTRO"));
        Digita(f->edtCdMun, QStringLiteral("355030"));
        Digita(f->edtCep, QStringLiteral("01301000"));
        // Index 0 is "NAO RETEM", which is stored as ir 2, because the combo is sorted by text and
        // not by code.
        f->cmbRetTributos->setCurrentIndex(0);
    }
    void abre(QToolButton *botao, const QString &cnpj)
    {
        // The choice is queued before the click, because a modal lookup holds the click until it
        // closes and a later call would come too late.
        aoAbrirModal([cnpj](QWidget *d) { EscolheLinha(d, cnpj); });
        QTest::mouseClick(botao, Qt::LeftButton);
    }
    void grava() { QTest::mouseClick(f->suiBtnGravar, Qt::LeftButton); }
    // Counts the whole table, so the base's own entity is included: a fresh test starts at 1.
    int mantenedoras() { return conta(QStringLiteral("select count(*) from lprax005")); }
    std::unique_ptr<TfrmCadMant> f;
};

} // namespace

// The three stages build on each other: the entity included first is the one deleted last, and the
// base's entity, renamed in between, is the one whose deletion is refused.
TEST_F(Mantenedoras, AnEntityIsIncludedAndDeletedAndAChangedCnpjCarriesItsEstablishments)
{
    EXPECT_EQ(f->windowTitle(), QStringLiteral("ZARVO - Cadastro de Mantenedoras - versão 3.1.70"));
    EXPECT_EQ(f->Tag(), 1003000);
    EXPECT_FALSE(f->pnlIdentificacao->isEnabled());
    const QString nova = CnpjValido(3);
    novo(nova);
    // The fund needs both its type and its CNPJ, since either one alone is refused. FMS is stored
    // as "M" in st_fms_fes.
    f->cbFundo->setCurrentText(QStringLiteral("FMS"));
    Digita(f->edtCNPJFundo, CnpjValido(6));
    grava();
    // The lists are compared whole and in order, so an extra warning between the question and the
    // success text would fail too.
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("Confirma ?"), kGravado}));
    // 0 means no operation is open, 1 is Incluir and 2 is Alterar. An inclusion returns to 0,
    // while an alteration stays at 2.
    EXPECT_EQ(f->OperacaoAtual(), 0);
    // In SQL a null operand makes the whole concatenation null, so this one value also shows that
    // none of the five columns was left null.
    EXPECT_EQ(valor(QStringLiteral("select r_social || '|' || ir || '|' || cod_mun || '|' || st_fms_fes || '|' || "
                                   "usuario from lprax005 where cnpj_mant = '%1'")
                        .arg(nova))
                  .trimmed(),
              QStringLiteral("FUNDACAO SAUDE|2|355030|M|ADMIN"));

    // The base's entity under a new CNPJ: its two establishments follow.
    mensagens.clear();
    abre(f->suiBtnAlt, QLatin1String(kCnpjBase));
    EXPECT_TRUE(f->pnlIdentificacao->isEnabled());
    EXPECT_EQ(f->edtRazaoSocial->text(), QStringLiteral("PREFEITURA DO MUNICIPIO DE SAO PAULO"));
    EXPECT_EQ(f->edtUf->text(), QStringLiteral("SP"));
    const QString trocado = CnpjValido(4);
    Digita(f->edtCnpj, trocado);
    grava();
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("Confirma ?"), kGravado}));
    // The old key is gone and the new one occurs once, so the row was moved to the new CNPJ and
    // not copied. The two establishments must then carry the new key as well.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax005 where cnpj_mant = '%1'").arg(QLatin1String(kCnpjBase))), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax005 where cnpj_mant = '%1'").arg(trocado)), 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax004 where cnpj_mant = '%1'").arg(trocado)), 2);
    // The entity stays on screen in Alterar, now under its new CNPJ: a
    // second Gravar writes it again in place.
    EXPECT_EQ(f->OperacaoAtual(), 2);
    // The loaded record has to take the new CNPJ too. If it kept the old one, the second Gravar
    // would look for a row that no longer exists.
    EXPECT_EQ(f->Mantenedora().cnpj_mant, trocado);
    mensagens.clear();
    Digita(f->edtTelefone, QStringLiteral("1133334444"));
    grava();
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("Confirma ?"), kGravado}));
    EXPECT_EQ(valor(QStringLiteral("select telefone from lprax005 where cnpj_mant = '%1'").arg(trocado)).trimmed(),
              QStringLiteral("1133334444"));

    // An entity that still keeps establishments is not deleted.
    mensagens.clear();
    abre(f->suiBtnExc, trocado);
    // The refusal is the sole message: the establishments are counted before the user is asked to
    // confirm.
    EXPECT_EQ(textos(), QStringList{Atencao("Existe(m) 2 estabelecimento(s) mantido(s) por esta mantenedora.")});
    // Two rows remain: the renamed base entity and the one included at the start.
    EXPECT_EQ(mantenedoras(), 2);
    mensagens.clear();
    abre(f->suiBtnExc, nova);
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("Excluir FUNDACAO SAUDE ?"), kGravado}));
    EXPECT_EQ(mantenedoras(), 1);
}

// Every case starts from the same valid form and changes one thing, so the message can be traced
// to that change. A case with an empty message must be written, the others must leave the table as
// it was.
TEST_F(Mantenedoras, TheChecksInOneTable)
{
    // Inserted by SQL with just three columns. It serves as the duplicate in the first case, and
    // at the end as an existing entity whose missing fields have to be filled in.
    const QString outra = CnpjValido(5);
    executa(QStringLiteral("insert into lprax005 (cnpj_mant, r_social, cod_mun) values ('%1', 'OUTRA', '355030')")
                .arg(outra));
    // The same two agencies serve both banks below, so the cases differ by the bank's rule and not
    // by the data typed.
    const QString bbCerta = AgenciaBB(true), bbErrada = AgenciaBB(false), conta = ContaBB();
    struct Caso {
        const char *nome;
        // Runs after novo() has filled the form. The lambdas that capture by reference use locals
        // of this test, which outlive the table.
        std::function<void(TfrmCadMant &)> muda;
        QString mensagem; // empty: written
    };
    // Picks the bank by the code that begins its text. A prefix without a match gives -1, which
    // leaves no bank selected.
    const auto banco = [](TfrmCadMant &m, const char *prefixo) {
        m.cmbBancos->setCurrentIndex(m.cmbBancos->findText(QLatin1String(prefixo), Qt::MatchStartsWith));
    };
    const QList<Caso> casos = {
        {"another entity's CNPJ", [&](TfrmCadMant &m) { Digita(m.edtCnpj, outra); },
         Atencao("Já existe outra mantenedora cadastrada com o mesmo CNPJ.")},
        {"CNPJ with a wrong digit", [](TfrmCadMant &m) { Digita(m.edtCnpj, QStringLiteral("11222333000182")); },
         Atencao("CNPJ inválido.")},
        {"no company name", [](TfrmCadMant &m) { m.edtRazaoSocial->clear(); }, Atencao("Nome Empresarial não informado.")},
        {"no street number", [](TfrmCadMant &m) { m.edtNoLogradouro->clear(); },
         Atencao("Número do logradouro não informado.")},
        {"no bank data at all", [](TfrmCadMant &) {}, QString()},
        {"only the account", [&](TfrmCadMant &m) { Digita(m.edtContaCorrente, conta); },
         Atencao("Dados bancários preenchidos incorretamente.")},
        {"bank 001, agency with a wrong digit",
         [&](TfrmCadMant &m) {
             // Agency and account are both filled, so the message about incomplete bank data
             // cannot be the one that appears.
             banco(m, "001");
             Digita(m.edtAgencia, bbErrada);
             Digita(m.edtContaCorrente, conta);
         },
         Atencao("Dados de agência ou conta-corrente não preenchidos corretamente.")},
        {"bank 001, agency and account right",
         [&](TfrmCadMant &m) {
             banco(m, "001");
             Digita(m.edtAgencia, bbCerta);
             Digita(m.edtContaCorrente, conta);
         },
         QString()},
        {"another bank is not digit-checked",
         [&](TfrmCadMant &m) {
             // Bank 237 accepts the agency that bank 001 has just refused, and a two-digit
             // account: the check digits are tested for 001 and not here.
             banco(m, "237");
             Digita(m.edtAgencia, bbErrada);
             Digita(m.edtContaCorrente, QStringLiteral("99"));
         },
         QString()},
        {"an agency the bank lacks",
         [&](TfrmCadMant &m) {
             // The reverse of the previous case: an agency with right digits is still refused when
             // it is not registered under the chosen bank.
             banco(m, "237");
             Digita(m.edtAgencia, bbCerta);
             Digita(m.edtContaCorrente, conta);
         },
         Atencao("Agência inválida ou não cadastrada.")},
        {"letters in the municipality code", [](TfrmCadMant &m) { Digita(m.edtCdMun, QStringLiteral("35A030")); },
         Atencao("Código IBGE do município inválido.")},
        {"a CEP of another municipality", [](TfrmCadMant &m) { Digita(m.edtCep, QStringLiteral("13010000")); },
         Atencao("CEP inválido ou não pertence ao município informado.")},
        {"no retention", [](TfrmCadMant &m) { m.cmbRetTributos->setCurrentIndex(-1); },
         Atencao("Retenção de Tributos não informada.")},
        {"FMS without the fund's CNPJ", [](TfrmCadMant &m) { m.cbFundo->setCurrentText(QStringLiteral("FMS")); },
         Atencao("Tipo do Fundo informado e CNPJ do Fundo não informado.")},
        {"the fund's CNPJ without a type", [](TfrmCadMant &m) { Digita(m.edtCNPJFundo, CnpjValido(6)); },
         Atencao("CNPJ do Fundo informado e Tipo do Fundo não informado.")},
    };
    // Starts at 1 for the entity inserted by SQL. The base's own entity is the + 1 in the
    // comparison below, so the table holds 2 rows before the first case and 3 after the first one
    // written.
    int gravadas = 1;
    // The first case uses seed 11, clear of seeds 5 and 6 used above. A new CNPJ per case keeps an
    // entity written earlier from setting off the duplicate check.
    int semente = 10;
    for (const Caso &c : casos) {
        mensagens.clear();
        novo(CnpjValido(++semente));
        c.muda(*f);
        grava();
        if (c.mensagem.isEmpty()) {
            EXPECT_EQ(textos(), (QStringList{QStringLiteral("Confirma ?"), kGravado})) << c.nome;
            ++gravadas;
        } else {
            EXPECT_EQ(textos(), QStringList{c.mensagem}) << c.nome;
            // A refusal leaves Incluir open with the data still on screen.
            EXPECT_EQ(f->OperacaoAtual(), 1) << c.nome;
            // The refused form is abandoned and a new window opened, so the spoiled field and the
            // open operation do not reach the next case.
            QTest::mouseClick(f->suiBtnSair, Qt::LeftButton);
            abreEditor();
        }
        // Checked for both outcomes: a refused case that wrote a row would fail here even with the
        // right message.
        EXPECT_EQ(mantenedoras(), gravadas + 1) << c.nome;
    }
    // Its own CNPJ passes the check of another entity.
    mensagens.clear();
    // The duplicate check must leave out the record being altered, or no existing entity could be
    // saved again without a new CNPJ.
    abre(f->suiBtnAlt, outra);
    // These fields were left empty by the SQL insert, and the editor requires them before it
    // writes.
    Digita(f->edtLogradouro, QStringLiteral("RUA NOVA"));
    Digita(f->edtNoLogradouro, QStringLiteral("1"));
    Digita(f->edtBairro, QStringLiteral("SE"));
    Digita(f->edtCep, QStringLiteral("01301000"));
    f->cmbRetTributos->setCurrentIndex(1);
    grava();
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("Confirma ?"), kGravado}));
    // The combo lists the retention codes by their texts: "NAO RETEM" (2), "RETEM" (1).
    EXPECT_EQ(valor(QStringLiteral("select ir from lprax005 where cnpj_mant = '%1'").arg(outra)).trimmed(),
              QStringLiteral("1"));
}

TEST_F(Mantenedoras, TheFundIsProposedFromTheSphereOfTheEstablishments)
{
    struct Caso {
        const char *cnpj, *proposto;
    };
    // The base's entity keeps municipal establishments only; 11222333000181
    // one state and one municipal.
    for (const Caso c : {Caso{kCnpjBase, "FMS"}, Caso{"11222333000181", ""}}) {
        // Nothing is saved in this test. The sphere is found from the establishments already
        // stored under the typed CNPJ.
        novo(QLatin1String(c.cnpj));
        // Resets the combo so that the "FMS" proposed in the first case cannot pass for a proposal
        // in the second, where mixed spheres must propose nothing.
        f->cbFundo->setCurrentIndex(0);
        // Showing the fund page is what triggers the proposal.
        f->pgCtrlMantenedora->setCurrentWidget(f->tbsFundo);
        EXPECT_EQ(f->cbFundo->currentText(), QLatin1String(c.proposto)) << c.cnpj;
        // Going back makes the next move to the fund page a real page change. A tab widget sends
        // no change signal for the page it already shows.
        f->pgCtrlMantenedora->setCurrentWidget(f->tbsIdentificacao);
    }
}

TEST_F(Mantenedoras, ABankNoLongerListedShowsBareAndIsRefused)
{
    // Written by SQL because the editor itself would refuse a bank missing from its list.
    executa(QStringLiteral("update lprax005 set cod_banco = '999', num_agenc = '1234', conta_cc = '5678' "
                           "where cnpj_mant = '%1'")
                .arg(QLatin1String(kCnpjBase)));
    abre(f->suiBtnAlt, QLatin1String(kCnpjBase));
    // The stored code is shown although no item matches it, so the text and the index disagree:
    // "999" with index -1. The user can see what the record holds.
    EXPECT_EQ(f->cmbBancos->currentText(), QStringLiteral("999"));
    EXPECT_EQ(f->cmbBancos->currentIndex(), -1);
    // Saved untouched, so the refusal concerns the stored bank. It comes before the question, and
    // the row keeps its 999.
    grava();
    EXPECT_EQ(textos(), QStringList{Atencao("Banco inválido ou não cadastrado.")});
    EXPECT_EQ(valor(QStringLiteral("select cod_banco from lprax005 where cnpj_mant = '%1'").arg(QLatin1String(kCnpjBase)))
                  .trimmed(),
              QStringLiteral("999"));
}

TEST_F(Mantenedoras, EachOperationNeedsItsRight)
{
    // This user holds the right to alter, 1003002, and neither of those for including and
    // deleting.
    gravaUsuario(QStringLiteral("OPERADOR"), QStringLiteral("SENHA2"), false, {QStringLiteral("1003002")});
    ASSERT_TRUE(entra(QStringLiteral("OPERADOR"), QStringLiteral("SENHA2")));
    for (QToolButton *b : {f->suiBtnInc, f->suiBtnExc}) {
        mensagens.clear();
        // No choice is queued for Excluir, because the refusal is expected before its lookup
        // opens.
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(textos(), QStringList{Atencao("Acesso não autorizado.")});
        EXPECT_EQ(f->OperacaoAtual(), 0);
    }
    mensagens.clear();
    abre(f->suiBtnAlt, QLatin1String(kCnpjBase));
    EXPECT_EQ(f->OperacaoAtual(), 2);
    EXPECT_TRUE(textos().isEmpty());
}

TEST_F(Mantenedoras, AFailedWriteSaysSoAndTheBaseStaysAsItWas)
{
    // Makes the database reject inserts into the table, so the form passes its checks and the
    // question, and the failure comes from the write itself.
    recusa(QStringLiteral("lprax005"), QStringLiteral("insert"));
    novo(CnpjValido(3));
    grava();
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("Confirma ?"), QStringLiteral("Erro ao gravar dados.")}));
    EXPECT_EQ(mantenedoras(), 1);
    // The form stays in Incluir with its data, so the user can try again without typing it anew.
    EXPECT_EQ(f->OperacaoAtual(), 1);
    EXPECT_EQ(f->edtRazaoSocial->text(), QStringLiteral("FUNDACAO SAUDE"));
}

// Imprimir previews the entity's record sheet; whether it may go to the
// printer is the user's right 1003005.
TEST_F(Mantenedoras, ImprimirOfALoadedEntityPreviewsTheRecordSheetWithTheUsersPrintRight)
{
    // Registered before the first click, so that the empty editor opening nothing is due to the
    // missing record and not to a missing report.
    RegistraRelatorios();
    // Nothing loaded: nothing opens.
    QTest::mouseClick(f->suiBtnVisRl, Qt::LeftButton);
    EXPECT_EQ(vistos, 0);
    abre(f->suiBtnCon, QLatin1String(kCnpjBase));
    // Consulting loads the record with its fields locked, and that is enough for printing.
    EXPECT_FALSE(f->pnlIdentificacao->isEnabled());
    // ADMIN2 lists no rights and may print all the same. CONSULTA may open the window, whose Tag
    // is 1003000, but lacks 1003005.
    const struct {
        const char *usuario;
        QStringList acessos;
        bool imprime;
    } casos[] = {{"ADMIN2", {}, true},
                 {"IMPRIME", {QStringLiteral("1003000"), QStringLiteral("1003005")}, true},
                 {"CONSULTA", {QStringLiteral("1003000")}, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.usuario);
        // The third argument is true just for the user without listed rights, which makes that
        // user an administrator.
        gravaUsuario(QString::fromLatin1(c.usuario), QStringLiteral("SENHA2"), c.acessos.isEmpty(), c.acessos);
        // The user changes while the same window and record stay open, so the print right has to
        // be read at the click and not when the editor was built.
        ASSERT_TRUE(entra(QString::fromLatin1(c.usuario), QStringLiteral("SENHA2")));
        QTest::mouseClick(f->suiBtnVisRl, Qt::LeftButton);
        QList<TfrmDlgPreviewRls *> previas;
        // The click returns no handle to the preview, so it is looked up among the visible
        // top-level windows. If none is found, the failure prints the messages shown instead.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = dynamic_cast<TfrmDlgPreviewRls *>(w); p && p->isVisible())
                previas << p;
        ASSERT_EQ(previas.size(), 1) << textos().join(u'|').toStdString();
        auto *ficha = dynamic_cast<TfrmRlMantenedoras *>(previas.first()->parent());
        ASSERT_TRUE(ficha);
        EXPECT_EQ(ficha->qrlInfoAdicional().texto, QStringLiteral("Mantenedora : ") + QLatin1String(kCnpjBase));
        // isHidden() tells whether the button itself was hidden. isVisible() would also depend on
        // its parent windows.
        EXPECT_EQ(previas.first()->bbtnImprimir->isHidden(), !c.imprime);
        previas.first()->close();
        // Carries out deletions that closing may have deferred, as no event loop runs here to do
        // it. A leftover preview would spoil the count for the next user.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
