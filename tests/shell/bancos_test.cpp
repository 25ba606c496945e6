// The bank and agency editors over the query and write modules: the checks
// and their texts, deletions refused while a bank or an agency is in use,
// the bank-code question of the agency lookup, texts that round-trip, and a
// bank written from a client station through the test server.
#include "PadraoFixture.h"

#include "uCadAgencias.h"
#include "uCadBanco.h"
#include "uDlgPadrao.h"
#include "uDlgSelVar.h"
#include "uFabricaJanelas.h"
#include "uCadUsuarios.h"
#include "uQueryModel.h"
#include "uValidacao.h"

#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// UTF-8 bytes: convert with `fromUtf8`, since `fromLatin1` would garble the accented letters and
// no comparison would match.
const char kGravado[] = "Gravação efetuada.";

// Builds the full text of a warning as the editors show it. The head ends in a carriage return,
// and `texto` is taken as UTF-8.
QString Atencao(const char *texto)
{
    return QStringLiteral("ATENÇÃO : \r") + QString::fromUtf8(texto);
}

// Types key by key instead of calling `setText`, so that length limits, validators and read-only
// state apply and the signals of a user's edit are sent. An empty `texto` just leaves the field
// cleared.
void Digita(QLineEdit *e, const QString &texto)
{
    e->clear();
    QTest::keyClicks(e, texto);
}

// Answers the bank-code question with `codigo`, or cancels it.
void RespondeBanco(QWidget *d, const QString &codigo, bool cancela = false)
{
    // Another kind of dialog gives a null cast and a named failure, which tells a lookup opened
    // without the question from a wrong answer. With `cancela` set, `codigo` is ignored.
    auto *pergunta = qobject_cast<QInputDialog *>(d);
    ASSERT_TRUE(pergunta) << "not the bank-code question";
    EXPECT_EQ(pergunta->windowTitle(), QStringLiteral("Banco"));
    EXPECT_EQ(pergunta->labelText(), QStringLiteral("Código"));
    if (cancela) {
        pergunta->reject();
        return;
    }
    pergunta->setTextValue(codigo);
    pergunta->accept();
}

// Holds what the plain and the per-engine fixtures share. It does not derive from a gtest class
// itself, so each fixture can add `Test` or `TestWithParam` without getting a second `Test` base.
class BancosBase : public PadraoBase {
public:
    void preparaReferencias()
    {
        // States have a code and an abbreviation: 35 is SP and 33 is RJ. The agency editor shows
        // the abbreviation and stores the code, so the agency tests need both rows.
        executa({QStringLiteral("insert into nprax013 (uf, sigla, descricao) values ('35', 'SP', 'SAO PAULO')"),
                 QStringLiteral("insert into nprax013 (uf, sigla, descricao) values ('33', 'RJ', 'RIO DE JANEIRO')"),
                 QStringLiteral("insert into nprax005 (cod_mun, nome_mun, uf) values ('355030', 'SAO PAULO', 'SP')")});
    }
    int bancos() { return conta(QStringLiteral("select count(*) from lprax023")); }
    int agencias() { return conta(QStringLiteral("select count(*) from lprax024")); }
    // Incluir of a bank, typed, and Gravar.
    void incluiBanco(TfrmCadBanco &f, const QString &codigo, const QString &descricao)
    {
        // Checks nothing itself, because callers also use it for saves that are refused. The
        // "Confirma ?" question is answered by the script, with yes when `respostas` is empty.
        QTest::mouseClick(f.suiBtnInc, Qt::LeftButton);
        Digita(f.edtCdBanco, codigo);
        Digita(f.edtDsBanco, descricao);
        QTest::mouseClick(f.suiBtnGravar, Qt::LeftButton);
    }
};

// Runs on the embedded engine only. `inicia` has to come before `preparaReferencias`, whose rows
// go into the database it sets up.
class Bancos : public ::testing::Test, public BancosBase {
protected:
    void SetUp() override
    {
        inicia(testsupport::Engine::Embedded);
        preparaReferencias();
    }
    void TearDown() override { encerra(); }
};

// The same setup with the engine taken from the test parameter, for what must also work through
// the server.
class BancosMotor : public ::testing::TestWithParam<testsupport::Engine>, public BancosBase {
protected:
    void SetUp() override
    {
        inicia(GetParam());
        preparaReferencias();
    }
    void TearDown() override { encerra(); }
};

} // namespace

TEST_F(Bancos, TheCommandsOpenTheseEditors)
{
    // The windows are registered first, since the factory below is asked for them by class name.
    RegistraJanelasShell();
    struct Caso {
        int codigo;
        const char *classe;
    };
    for (const Caso c : {Caso{6000100, "TfrmCadUsuarios"}, Caso{1001380, "TfrmCadBanco"}, Caso{1001390, "TfrmCadAgencias"}}) {
        QWidget *janela = CriaJanelaFuncao(c.codigo, QString::fromLatin1(c.classe), nullptr);
        ASSERT_TRUE(janela) << c.classe;
        auto *editor = dynamic_cast<TfrmPadrao *>(janela);
        ASSERT_TRUE(editor) << c.classe;
        EXPECT_EQ(editor->Tag(), c.codigo);
        // `className()` gives the most derived class that declares its own meta-object, so an
        // editor without one would answer with its base's name and fail here.
        EXPECT_EQ(editor->metaObject()->className(), QByteArray(c.classe));
        // Made without a parent, the window belongs to the test.
        delete janela;
    }
}

TEST_F(Bancos, BankIncludedTwiceAndItsChecks)
{
    // A local editor is destroyed at the end of the test body, before `TearDown` closes the
    // modules it works over. The other bank tests do the same.
    TfrmCadBanco f;
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("ZARVO - Cadastro de Bancos"));
    EXPECT_EQ(f.Tag(), 1001380);
    EXPECT_FALSE(f.paInfoConsist->isVisible());

    // Typed in lower case on purpose: the stored description, checked below, is in upper case.
    incluiBanco(f, QStringLiteral("001"), QStringLiteral("banco do brasil"));
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("Confirma ?"), QString::fromUtf8(kGravado)}));
    // `OperacaoAtual()` is 0 when no operation is open, 1 during Incluir and 2 during Alterar. A
    // completed save brings it back to 0.
    EXPECT_EQ(f.OperacaoAtual(), 0);
    EXPECT_EQ(valor(QStringLiteral("select descricao from lprax023 where cod_banco = '001'")).trimmed(),
              QStringLiteral("BANCO DO BRASIL"));

    mensagens.clear();
    incluiBanco(f, QStringLiteral("001"), QStringLiteral("OUTRO BANCO"));
    // The warning shows the bank already stored under 001, not the description just typed, and the
    // operation stays open so that the user can correct the entry.
    EXPECT_EQ(textos(), QStringList{Atencao("Banco já cadastrado!\r001-BANCO DO BRASIL")});
    EXPECT_EQ(f.OperacaoAtual(), 1);
    EXPECT_EQ(bancos(), 1);

    mensagens.clear();
    // The refused include is still open with code 001 in its field. The answer is now about
    // missing data and not about the duplicate, so the check for blanks comes first, and a
    // description of spaces counts as empty.
    Digita(f.edtDsBanco, QStringLiteral("   "));
    QTest::mouseClick(f.suiBtnGravar, Qt::LeftButton);
    EXPECT_EQ(textos(), QStringList{Atencao("Código e Descrição devem ser informados.")});
}

TEST_F(Bancos, ConsultarIsReadOnlyAndAlterarKeepsTheCode)
{
    executa(QStringLiteral("insert into lprax023 (cod_banco, descricao) values ('341', 'ITAU')"));
    TfrmCadBanco f;
    f.show();
    // The choice is queued before the click, because the click returns only after the modal lookup
    // has closed. Each queued action serves one dialog, so every lookup needs its own.
    aoAbrirModal([](QWidget *d) { EscolheNaConsulta(d, QStringLiteral("341")); });
    QTest::mouseClick(f.suiBtnCon, Qt::LeftButton);
    EXPECT_EQ(f.edtCdBanco->text(), QStringLiteral("341"));
    EXPECT_EQ(f.edtDsBanco->text(), QStringLiteral("ITAU"));
    EXPECT_TRUE(f.edtCdBanco->isReadOnly());
    EXPECT_TRUE(f.edtDsBanco->isReadOnly());
    EXPECT_FALSE(f.paBtns->isVisible());

    aoAbrirModal([](QWidget *d) { EscolheNaConsulta(d, QStringLiteral("341")); });
    QTest::mouseClick(f.suiBtnAlt, Qt::LeftButton);
    // The code is the bank's key and stays locked in Alterar. The description must also lose the
    // read-only state that Consultar gave it just before.
    EXPECT_FALSE(f.edtCdBanco->isEnabled());
    EXPECT_TRUE(f.edtDsBanco->isEnabled());
    EXPECT_FALSE(f.edtDsBanco->isReadOnly());
    Digita(f.edtDsBanco, QStringLiteral("ITAU UNIBANCO"));
    QTest::mouseClick(f.suiBtnGravar, Qt::LeftButton);
    EXPECT_EQ(textos().last(), QString::fromUtf8(kGravado));
    EXPECT_EQ(valor(QStringLiteral("select descricao from lprax023 where cod_banco = '341'")).trimmed(),
              QStringLiteral("ITAU UNIBANCO"));

    // Alterar with the lookup left: the operation ends.
    aoAbrirModal(CancelaConsulta);
    QTest::mouseClick(f.suiBtnAlt, Qt::LeftButton);
    EXPECT_EQ(f.OperacaoAtual(), 0);
}

TEST_F(Bancos, ABankWithAgenciesIsNotDeleted)
{
    // Bank 001 has an agency and 237 has none, so the same steps give one refusal and one
    // deletion.
    executa({QStringLiteral("insert into lprax023 (cod_banco, descricao) values ('001', 'BANCO DO BRASIL')"),
             QStringLiteral("insert into lprax023 (cod_banco, descricao) values ('237', 'BRADESCO')"),
             QStringLiteral("insert into lprax024 (cod_banco, num_agen, nome_agenc, uf_agenc) "
                            "values ('001', '12343', 'CENTRO', '35')")});
    TfrmCadBanco f;
    f.show();
    aoAbrirModal([](QWidget *d) { EscolheNaConsulta(d, QStringLiteral("001")); });
    QTest::mouseClick(f.suiBtnExc, Qt::LeftButton);
    // The question comes first and the check for agencies only after it is answered yes, hence two
    // messages in this order.
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("Excluir BANCO DO BRASIL ?"),
                                     Atencao("Esse banco não pode ser excluído pois existe(m) agência(s) "
                                             "associada(s) a ele.")}));
    EXPECT_EQ(bancos(), 2);

    mensagens.clear();
    aoAbrirModal([](QWidget *d) { EscolheNaConsulta(d, QStringLiteral("237")); });
    QTest::mouseClick(f.suiBtnExc, Qt::LeftButton);
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("Excluir BRADESCO ?"), QString::fromUtf8(kGravado)}));
    EXPECT_EQ(bancos(), 1);
}

TEST_P(BancosMotor, BankWrittenFromThisStationReadsBack)
{
    TfrmCadBanco f;
    f.show();
    incluiBanco(f, QStringLiteral("104"), QStringLiteral("CAIXA ECONOMICA FEDERAL"));
    EXPECT_EQ(textos().last(), QString::fromUtf8(kGravado));

    // Read back through a connection of its own to the same engine.
    db::Database bd;
    // Both branches open the same file. The server has its own name for the database and needs a
    // user and password, while the embedded engine takes the path and only a user name. The file
    // name is appended directly, so `pasta()` has to end in a separator.
    if (motor == testsupport::Engine::Server) {
        testsupport::FbServer &servidor = testsupport::FbServer::instance();
        bd.setDatabaseName(servidor.databaseName(pasta() + QStringLiteral("VOLK.GDB")));
        bd.setUser(servidor.user());
        bd.setPassword(servidor.password());
    } else {
        bd.setDatabaseName(pasta() + QStringLiteral("VOLK.GDB"));
        bd.setUser(QString::fromLatin1(kContaBanco));
    }
    bd.open();
    // A transaction begun after the save on a separate connection sees the bank only if the
    // editor's write was committed.
    db::Transaction tr(&bd);
    tr.start();
    db::Query q(&bd, &tr);
    q.setSql(QStringLiteral("select descricao, data_atu from lprax023 where cod_banco = :c"));
    q.setText(QStringLiteral("c"), QStringLiteral("104"));
    q.open();
    // Fatal on purpose: without a row there are no fields to read below.
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.asString(0).trimmed(), QStringLiteral("CAIXA ECONOMICA FEDERAL"));
    EXPECT_EQ(q.value(1).toDate(), QDate::currentDate());
    q.close();
    // Nothing was written here, so the transaction is simply rolled back, after the query that
    // used it is closed.
    tr.rollback();
}

INSTANTIATE_TEST_SUITE_P(Motores, BancosMotor,
                         ::testing::Values(testsupport::Engine::Embedded, testsupport::Engine::Server),
                         [](const ::testing::TestParamInfo<testsupport::Engine> &i) {
                             // The engine's name becomes part of the test's name. gtest accepts
                             // only letters, digits and underscores there, and the names must
                             // differ from one another.
                             return std::string(testsupport::engineName(i.param));
                         });

// ---- Agencies --------------------------------------------------------------------

namespace {

// The three banks are inserted before the editor is made, so that its bank list can hold them. The
// code/description pairs are chosen so that ordering by code and ordering by description differ.
class Agencias : public Bancos {
protected:
    void SetUp() override
    {
        Bancos::SetUp();
        executa({QStringLiteral("insert into lprax023 (cod_banco, descricao) values ('001', 'BANCO DO BRASIL')"),
                 QStringLiteral("insert into lprax023 (cod_banco, descricao) values ('104', 'CAIXA')"),
                 QStringLiteral("insert into lprax023 (cod_banco, descricao) values ('237', 'BRADESCO')")});
        form = new TfrmCadAgencias();
        form->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        // The editor goes before the base closes the modules it works over. If the set-up stopped
        // before making it, `form` is still null and the delete does nothing.
        delete form;
        Bancos::TearDown();
    }
    void incluiAgencia(const QString &banco, const QString &codigo, const QString &nome, const QString &uf)
    {
        QTest::mouseClick(form->suiBtnInc, Qt::LeftButton);
        // `findText` gives -1 for a text not in the list, and index -1 means no selection. An
        // empty `banco` therefore leaves the bank unchosen, which the first case of the
        // check-digit test needs.
        form->cmbBanco->setCurrentIndex(form->cmbBanco->findText(banco));
        Digita(form->edtCdAgencia, codigo);
        Digita(form->edtDsAgencia, nome);
        // The state is typed into the combo's edit rather than picked, so a test can also enter
        // one that is not in the list, such as "XX".
        Digita(form->cmbUfRes->lineEdit(), uf);
        QTest::mouseClick(form->suiBtnGravar, Qt::LeftButton);
    }
    TfrmCadAgencias *form = nullptr;
};

} // namespace

TEST_F(Agencias, ListsAndCheckDigitByBank)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("ZARVO - Cadastro de Agências Bancárias"));
    // Banks ordered by description, states by their names.
    QStringList bancosLista, ufs;
    for (int i = 0; i < form->cmbBanco->count(); ++i)
        bancosLista << form->cmbBanco->itemText(i);
    for (int i = 0; i < form->cmbUfRes->count(); ++i)
        ufs << form->cmbUfRes->itemText(i);
    EXPECT_EQ(bancosLista, (QStringList{QStringLiteral("001-BANCO DO BRASIL"), QStringLiteral("237-BRADESCO"),
                                        QStringLiteral("104-CAIXA")}));
    EXPECT_EQ(ufs, (QStringList{QStringLiteral("RJ"), QStringLiteral("SP")}));

    // Confirms what the cases take for granted: 12343 has a right check digit and 12345 a wrong
    // one.
    ASSERT_TRUE(ValidaDVAgencia(QStringLiteral("12343")));
    ASSERT_FALSE(ValidaDVAgencia(QStringLiteral("12345")));
    struct Caso {
        const char *banco, *codigo, *nome, *uf;
        const char *aviso; // nullptr: saved
    };
    // The order matters: the duplicate is refused only because the case before it saved 12343 for
    // bank 001. Code 12345 is refused for 001 but saved for 104 and 237, which shows that the
    // check digit is not demanded of those two and that the same code may exist in several banks.
    // A state missing from the list gets a different text from an empty one.
    const QList<Caso> casos = {
        {"", "12343", "CENTRO", "SP", "Banco não informado."},
        {"001-BANCO DO BRASIL", "", "CENTRO", "SP", "Código, Descrição e Uf devem ser informados."},
        {"001-BANCO DO BRASIL", "12343", "CENTRO", "", "Código, Descrição e Uf devem ser informados."},
        {"001-BANCO DO BRASIL", "12345", "CENTRO", "SP", "Código de agência inválido."},
        {"001-BANCO DO BRASIL", "12343", "CENTRO", "XX", "UF da agência não informada."},
        {"001-BANCO DO BRASIL", "12343", "CENTRO", "SP", nullptr},
        {"001-BANCO DO BRASIL", "12343", "OUTRA", "SP", "Agência já cadastrada.\r001-BANCO DO BRASIL\r12343-CENTRO"},
        {"104-CAIXA", "12345", "SE", "RJ", nullptr},
        {"237-BRADESCO", "12345", "PAULISTA", "SP", nullptr},
    };
    for (const Caso &c : casos) {
        mensagens.clear();
        // After a refusal the include is still open. The next round clicks Incluir again and sets
        // all four fields, so nothing from the failed case carries over.
        incluiAgencia(QString::fromUtf8(c.banco), QString::fromUtf8(c.codigo), QString::fromUtf8(c.nome),
                      QString::fromUtf8(c.uf));
        const std::string caso = std::string(c.banco) + "/" + c.codigo + "/" + c.uf;
        if (c.aviso) {
            EXPECT_EQ(textos(), QStringList{Atencao(c.aviso)}) << caso;
            EXPECT_EQ(form->OperacaoAtual(), 1) << caso;
        } else {
            EXPECT_EQ(textos(), (QStringList{QStringLiteral("Confirma ?"), QString::fromUtf8(kGravado)})) << caso;
            EXPECT_EQ(form->OperacaoAtual(), 0) << caso;
        }
    }
    // Three of the nine cases have no warning, and only those may have left a row.
    EXPECT_EQ(agencias(), 3);
    // The state is stored as its code.
    EXPECT_EQ(valor(QStringLiteral("select uf_agenc from lprax024 where cod_banco = '104'")).trimmed(),
              QStringLiteral("33"));
}

TEST_F(Agencias, CancellingTheBankCodeQuestionLeavesTheEditorAlone)
{
    for (QToolButton *b : {form->suiBtnCon, form->suiBtnExc}) {
        aoAbrirModal([](QWidget *d) { RespondeBanco(d, QString(), true); });
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(vistos, b == form->suiBtnCon ? 1 : 2); // no lookup after it
        EXPECT_TRUE(mensagens.isEmpty());
        EXPECT_EQ(form->cmbBanco->currentIndex(), -1);
        EXPECT_TRUE(form->edtCdAgencia->text().isEmpty());
        // Only the selection is cleared; the list itself must keep its three banks for the next
        // operation.
        EXPECT_EQ(form->cmbBanco->count(), 3);
    }
    EXPECT_EQ(form->OperacaoAtual(), 0);
}

TEST_F(Agencias, AnApostropheIsBoundAndTheLookupIsOfTheAskedBank)
{
    // Both banks get the same agency code, so a lookup that ignored the bank would show two rows
    // instead of one.
    incluiAgencia(QStringLiteral("104-CAIXA"), QStringLiteral("00010"), QStringLiteral("D'OESTE"), QStringLiteral("SP"));
    incluiAgencia(QStringLiteral("237-BRADESCO"), QStringLiteral("00010"), QStringLiteral("OUTRO"), QStringLiteral("RJ"));
    ASSERT_EQ(agencias(), 2);
    // Bound as a parameter, the apostrophe breaks nothing; the name is
    // stored without accents, the apostrophe being one of the signs that
    // rule drops.
    EXPECT_EQ(valor(QStringLiteral("select nome_agenc from lprax024 where cod_banco = '104'")).trimmed(),
              QStringLiteral("DOESTE"));

    // Starts at -1, so a lookup that never opened is told apart from one that came up empty.
    int linhas = -1;
    // Two dialogs follow one another, the bank question and then the lookup, and the queued
    // actions are used up in that order.
    aoAbrirModal([](QWidget *d) { RespondeBanco(d, QStringLiteral("104")); });
    aoAbrirModal([&linhas](QWidget *d) {
        auto *dlg = dynamic_cast<TfrmDlgSelVar *>(d);
        ASSERT_TRUE(dlg);
        // Loads the remaining rows before counting; otherwise the count would cover only the
        // portion fetched so far.
        dlg->Lista()->fetchAll();
        linhas = dlg->Lista()->rowCount();
        EscolheNaConsulta(d, QStringLiteral("00010"));
    });
    QTest::mouseClick(form->suiBtnCon, Qt::LeftButton);
    EXPECT_EQ(linhas, 1);
    EXPECT_EQ(form->edtDsAgencia->text(), QStringLiteral("DOESTE"));
    EXPECT_EQ(form->cmbBanco->currentText(), QStringLiteral("104-CAIXA"));
    // The stored code 35 is turned back into its abbreviation for display.
    EXPECT_EQ(form->cmbUfRes->currentText(), QStringLiteral("SP"));
    EXPECT_FALSE(form->cmbBanco->isEnabled());
    EXPECT_TRUE(form->edtDsAgencia->isReadOnly());
}

TEST_F(Agencias, AnAgencyInUseIsNotDeleted)
{
    // Each of the first three agencies is used in a different table: 00001 in lprax005, 00002 in
    // lprax058 and 00003 in lprax018. Nothing refers to 00004.
    executa({QStringLiteral("insert into lprax024 (cod_banco, num_agen, nome_agenc, uf_agenc) values ('237', '00001', 'A', '35')"),
             QStringLiteral("insert into lprax024 (cod_banco, num_agen, nome_agenc, uf_agenc) values ('237', '00002', 'B', '35')"),
             QStringLiteral("insert into lprax024 (cod_banco, num_agen, nome_agenc, uf_agenc) values ('237', '00003', 'C', '35')"),
             QStringLiteral("insert into lprax024 (cod_banco, num_agen, nome_agenc, uf_agenc) values ('237', '00004', 'D', '35')"),
             QStringLiteral("insert into lprax005 (cnpj_mant, cod_banco, num_agenc) values ('46395000000139', '237', '00001')"),
             QStringLiteral("insert into lprax004 (unidade_id, volk, codmungest, nome_fanta) "
                            "values ('3550302077345', '2077345', '355030', 'UBS CENTRO')"),
             QStringLiteral("insert into lprax058 (unidade_id, cod_banco, num_agenc) values ('3550302077345', '237', '00002')"),
             QStringLiteral("insert into lprax018 (prof_id, cod_banco, num_agenc) values ('0000000001', '237', '00003')")});
    struct Caso {
        const char *agencia, *nome;
        const char *uso; // nullptr: deleted
    };
    // Texts are compared to the letter, and the blank that opens two of the `uso` values is part
    // of the message: after the fixed text it gives two blanks in a row. Trimming these values
    // would break the match.
    const QList<Caso> casos = {
        {"00001", "A", "mantenedora(s)"},
        {"00002", "B", " estabelecimento(s)"},
        {"00003", "C", " profissional(is)"},
        {"00004", "D", nullptr},
    };
    for (const Caso &c : casos) {
        mensagens.clear();
        aoAbrirModal([](QWidget *d) { RespondeBanco(d, QStringLiteral("237")); });
        const QString agencia = QString::fromLatin1(c.agencia);
        // The code is captured by value, since the action is stored and runs later, when the
        // lookup appears.
        aoAbrirModal([agencia](QWidget *d) { EscolheNaConsulta(d, agencia); });
        QTest::mouseClick(form->suiBtnExc, Qt::LeftButton);
        QStringList esperado{QStringLiteral("Excluir ") + QLatin1String(c.nome) + QStringLiteral(" ?")};
        if (c.uso)
            esperado << QStringLiteral("ATENÇÃO : \rEssa agência não pode ser excluída pois existe(m) ")
                            + QLatin1String(c.uso) + QStringLiteral(" associado(s) a ela.");
        else
            esperado << QString::fromUtf8(kGravado);
        EXPECT_EQ(textos(), esperado) << c.agencia;
        // The deletable agency is the last case, so the count stays at 4 through the three
        // refusals and falls to 3 only at the end. A new case after it would need other numbers.
        EXPECT_EQ(agencias(), c.uso ? 4 : 3) << c.agencia;
        EXPECT_EQ(form->OperacaoAtual(), 0);
    }
}

TEST_F(Agencias, AlterarKeepsBankAndCode)
{
    executa(QStringLiteral("insert into lprax024 (cod_banco, num_agen, nome_agenc, uf_agenc) values ('237', '00001', 'A', '35')"));
    aoAbrirModal([](QWidget *d) { RespondeBanco(d, QStringLiteral("237")); });
    aoAbrirModal([](QWidget *d) { EscolheNaConsulta(d, QStringLiteral("00001")); });
    QTest::mouseClick(form->suiBtnAlt, Qt::LeftButton);
    // Fatal, because typing into an editor that never entered Alterar would only produce
    // misleading failures further down.
    ASSERT_EQ(form->OperacaoAtual(), 2);
    EXPECT_EQ(form->cmbBanco->currentText(), QStringLiteral("237-BRADESCO"));
    EXPECT_FALSE(form->cmbBanco->isEnabled());
    EXPECT_FALSE(form->edtCdAgencia->isEnabled());
    EXPECT_TRUE(form->cmbUfRes->isEnabled());
    EXPECT_FALSE(form->edtDsAgencia->isReadOnly());
    Digita(form->edtDsAgencia, QStringLiteral("AVENIDA"));
    Digita(form->cmbUfRes->lineEdit(), QStringLiteral("RJ"));
    QTest::mouseClick(form->suiBtnGravar, Qt::LeftButton);
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("Confirma ?"), QString::fromUtf8(kGravado)}));
    // Reads name and state in one value; without a where clause, it relies on the table holding a
    // single agency. The state typed as RJ must be stored as 33.
    EXPECT_EQ(valor(QStringLiteral("select nome_agenc || '|' || uf_agenc from lprax024")), QStringLiteral("AVENIDA|33"));
    EXPECT_EQ(form->OperacaoAtual(), 0);

    // The lookup left: both combo boxes and both edits cleared, the
    // operation ends.
    aoAbrirModal([](QWidget *d) { RespondeBanco(d, QStringLiteral("237")); });
    aoAbrirModal(CancelaConsulta);
    QTest::mouseClick(form->suiBtnAlt, Qt::LeftButton);
    EXPECT_EQ(form->OperacaoAtual(), 0);
    EXPECT_EQ(form->cmbBanco->currentIndex(), -1);
    EXPECT_TRUE(form->cmbUfRes->currentText().isEmpty());
    EXPECT_TRUE(form->edtDsAgencia->text().isEmpty());
}
