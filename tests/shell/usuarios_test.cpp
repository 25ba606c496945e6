// The users editor over the main data module: the rights trees, the checks
// of a user in their order, what a save stores (through a fresh read and a
// login), deletion and renaming, and that only enciphered values reach the
// two tables.
#include "PadraoFixture.h"

#include "uCadUsuarios.h"
#include "uComponentes.h"
#include "uDlgPadrao.h"
#include "uDlgSelInfoLista.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

namespace {

// A click on a choice of a radio group, on its indicator (a radio button
// takes clicks on its indicator and text only).
void ClicaOpcao(QRadioButton *b)
{
    // A fatal assertion leaves only this helper. With a null button the test is marked failed and
    // the click is skipped, but the caller goes on.
    ASSERT_TRUE(b);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

// A new form is built for each test and driven through clicks and typing. Results are then read
// back through `dm`, by a fresh read, a login or a count of rows, so a test sees what was stored
// and not what the form still holds in memory.
class Usuarios : public PadraoTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the form is built and torn down after the form is
        // deleted, so the form lives wholly inside what the base prepares.
        PadraoTest::SetUp();
        form = new TfrmCadUsuarios();
        form->show();
        // Delivers the events queued by the show, so the widgets are laid out before a test clicks
        // on them by position.
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        delete form;
        PadraoTest::TearDown();
    }
    // The node of a page whose text is `texto` (a group, or an operation
    // of the group `grupo`).
    QModelIndex no(int pagina, const QString &texto, const QString &grupo = QString())
    {
        // `pagina` counts from 0 in the order of the tabs: 0 is "Cadastros", 4 "Utilitários", 6
        // "Outros".
        TModeloAcessos *m = form->Arvores().at(pagina);
        for (const QModelIndex &i : m->Nos()) {
            if (m->data(i).toString() != texto)
                continue;
            // Without a group only a top node matches. An operation needs its group because texts
            // repeat: "Incluir" stands under both "Estabelecimentos" and "Equipes". The text is
            // compared whole, blanks included.
            if (grupo.isEmpty() ? !i.parent().isValid() : m->data(i.parent()).toString() == grupo)
                return i;
        }
        // ADD_FAILURE is used because ASSERT_ macros cannot stand in a function that returns a
        // value. The test goes on with an invalid index.
        ADD_FAILURE() << "no node " << texto.toStdString();
        return {};
    }
    // Checks a node as the user does: a click on its check box.
    void marca(int pagina, const QString &texto, const QString &grupo = QString())
    {
        TModeloAcessos *m = form->Arvores().at(pagina);
        const QModelIndex i = no(pagina, texto, grupo);
        const Qt::CheckState antes = m->Estado(i);
        // The toggle goes through the model, with no mouse event. Only a checked node is cleared,
        // an unchecked or partly checked one becomes checked, so marking the same node twice
        // undoes the first mark.
        m->setData(i, antes == Qt::Checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }
    void digita(QLineEdit *e, const QString &texto)
    {
        // The old text is cleared first because the keys are added to what is there. An empty
        // `texto` therefore leaves the box empty, which the cases of missing values rely on.
        e->clear();
        QTest::keyClicks(e, texto);
    }
    // Incluir with name, password and confirmation typed, and Gravar.
    void inclui(const QString &nome, const QString &senha, const QString &conf, bool administrador,
                const std::function<void()> &acessos = {})
    {
        QTest::mouseClick(form->suiBtnInc, Qt::LeftButton);
        digita(form->edtNmUsuario, nome);
        digita(form->edtSenha, senha);
        digita(form->edtConfSenha, conf);
        // Button 0 is "Sim". With false nothing is clicked, and the choice stays as the form has
        // it.
        if (administrador)
            ClicaOpcao(form->rdgAdmUser->Botao(0));
        // Runs while the operation is open, after the typing and the choice and before Gravar.
        // Rights must be marked here, since choosing "Sim" clears the boxes.
        if (acessos)
            acessos();
        QTest::mouseClick(form->suiBtnGravar, Qt::LeftButton);
    }
    // What a fresh read of the user gives.
    TUsuario le(const QString &nome)
    {
        // The name is the key and must be set before the read. A failed read is recorded, but the
        // caller still gets `u`.
        TUsuario u;
        u.Nome = nome;
        EXPECT_TRUE(dm->LeUsuario(u));
        return u;
    }
    // Picks `nome` in the users' list dialog and "Selecionar".
    void escolhe(const QString &nome)
    {
        // Must be called before the click that opens the dialog: the dialog is modal, so that
        // click does not return until it is closed. `nome` is captured by value because the
        // callback runs after this method has returned.
        aoAbrirModal([nome](QWidget *d) {
            auto *dlg = dynamic_cast<TfrmDlgSelInfoLista *>(d);
            ASSERT_TRUE(dlg);
            EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Usuários"));
            EXPECT_EQ(dlg->ItemSelecionado(), -1);
            // The position in the list is also the number of the button to click. A name not in
            // the list gives -1, which the next check stops before it reaches `Botao`.
            const int i = dlg->rdgLista->Itens().indexOf(nome);
            ASSERT_GE(i, 0) << nome.toStdString();
            ClicaOpcao(dlg->rdgLista->Botao(i));
            QTest::mouseClick(dlg->suiBtnGravar, Qt::LeftButton);
        });
    }
    // Warnings are compared whole, with their heading. The heading ends in a carriage return
    // alone, so an expected text built with a line feed would not match.
    static QString atencao(const char *texto) { return QStringLiteral("ATENÇÃO : \r") + QString::fromUtf8(texto); }

    // Made in SetUp and deleted in TearDown, so a test must not delete it.
    TfrmCadUsuarios *form = nullptr;
};

const char kGravado[] = "Gravação efetuada.";

} // namespace

TEST_F(Usuarios, SevenTreesWithTriStateGroups)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("ZARVO - Cadastro de Usuários"));
    EXPECT_EQ(form->Tag(), 6000100);
    QStringList paginas;
    for (int i = 0; i < form->pgctrlAcessos->count(); ++i)
        paginas << form->pgctrlAcessos->tabText(i);
    EXPECT_EQ(paginas, (QStringList{QStringLiteral("Cadastros"), QStringLiteral("Relatórios"),
                                    QStringLiteral("Movimento"), QStringLiteral("Configurações"),
                                    QStringLiteral("Utilitários"), QStringLiteral("Segurança"),
                                    QStringLiteral("Outros")}));
    // Fatal, because the trees are reached by index below, up to number 5.
    ASSERT_EQ(form->Arvores().size(), 7);

    // On "Cadastros" only the operations have boxes.
    TModeloAcessos *cad = form->Arvores().at(0);
    const QModelIndex estab = no(0, QStringLiteral("Estabelecimentos"));
    // Both are checked because they do different things: the flag lets the user change a box,
    // while a view draws one only when the role gives a valid value.
    EXPECT_FALSE(cad->flags(estab) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(cad->data(estab, Qt::CheckStateRole).isValid());
    EXPECT_TRUE(cad->flags(no(0, QStringLiteral("Incluir"), QStringLiteral("Estabelecimentos"))) & Qt::ItemIsUserCheckable);
    EXPECT_EQ(cad->rowCount(estab), 5);
    // The same code is expected among the stored rights in RightsStoredInTreeOrder, where this
    // node is marked and saved.
    EXPECT_EQ(cad->CodigoNo(no(0, QStringLiteral("Consistência"), QStringLiteral("Equipes")), true), 1001107);

    // The security texts keep their blanks.
    TModeloAcessos *seg = form->Arvores().at(5);
    // The blanks at the end belong to the node's text, so looking one of these nodes up with `no`
    // takes the text with its blanks.
    const QList<QModelIndex> nos = seg->Nos();
    ASSERT_EQ(nos.size(), 3);
    EXPECT_EQ(seg->data(nos[0]).toString(), QStringLiteral("Cadastrar Usuários                   "));
    EXPECT_EQ(seg->data(nos[1]).toString(), QStringLiteral("Gerar Cópia de Segurança             "));
    EXPECT_EQ(seg->data(nos[2]).toString(), QStringLiteral("Restaurar Cópia de Segurança         "));

    // A group shows partly checked with some children, checked with all;
    // its own box checks or clears them all.
    TModeloAcessos *util = form->Arvores().at(4);
    const QModelIndex carregar = no(4, QStringLiteral("Carregar Bases"));
    EXPECT_EQ(util->data(carregar, Qt::CheckStateRole).toInt(), Qt::Unchecked);
    // The group's state follows its two children: none checked gives Unchecked, "Estadual" alone
    // gives PartiallyChecked, and "Municipal" as well gives Checked.
    marca(4, QStringLiteral("Estadual"), QStringLiteral("Carregar Bases"));
    EXPECT_EQ(util->data(carregar, Qt::CheckStateRole).toInt(), Qt::PartiallyChecked);
    marca(4, QStringLiteral("Municipal"), QStringLiteral("Carregar Bases"));
    EXPECT_EQ(util->data(carregar, Qt::CheckStateRole).toInt(), Qt::Checked);
    util->setData(carregar, Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(util->Estado(no(4, QStringLiteral("Estadual"), QStringLiteral("Carregar Bases"))), Qt::Unchecked);
    util->setData(carregar, Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(util->Estado(no(4, QStringLiteral("Municipal"), QStringLiteral("Carregar Bases"))), Qt::Checked);
    // The group was checked just above, so there is something for this call to clear.
    form->MarcaTodos(false);
    EXPECT_EQ(util->Estado(carregar), Qt::Unchecked);
}

TEST_F(Usuarios, ChecksInTheirOrder)
{
    // The stored user that the "maria" case runs into. The case is typed in lower case, so the
    // search for a duplicate must not depend on case.
    gravaUsuario(QStringLiteral("MARIA"), QStringLiteral("segredo"), true);
    struct Caso {
        const char *nome, *senha, *conf;
        bool administrador;
        const char *aviso; // nullptr: saved
    };
    // Each row passes the checks that stopped the rows above it. Rows with more than one fault fix
    // the order: an empty password is also shorter than five characters and differs from the
    // confirmation, yet "Senha não informada." must come first. Likewise an empty confirmation
    // also fails to match the password, but is reported as missing.
    const QList<Caso> casos = {
        {"", "12345", "12345", true, "Nome do usuário não informado."},
        {"maria", "12345", "12345", true, "Usuário já cadastrado."},
        {"JOSE", "12345", "12345", true, "Nome do usuário deve possuir no mínimo 5 caracteres."},
        {"JOSEF", "", "12345", true, "Senha não informada."},
        {"JOSEF", "1234", "1234", true, "A Senha deve possuir no mínimo 5 caracteres."},
        {"JOSEF", "12345", "", true, "Confirmação da senha não informada."},
        {"JOSEF", "12345", "12346", true, "Senha e Confirmação não conferem."},
        {"JOSEF", "12345", "12345", false, "Acessos do usuário não informados."},
        {"JOSEF", "12345", "12345", true, nullptr},
    };
    for (const Caso &c : casos) {
        // Messages pile up across the rows, so without this the count of one would fail from the
        // second row on.
        mensagens.clear();
        inclui(QString::fromUtf8(c.nome), QString::fromUtf8(c.senha), QString::fromUtf8(c.conf), c.administrador);
        const std::string caso = std::string(c.nome) + "/" + c.senha + "/" + c.conf;
        if (c.aviso) {
            // Fatal, because the first message is read right after.
            ASSERT_EQ(mensagens.size(), 1) << caso;
            EXPECT_EQ(mensagens[0].first, TfrmDlgPadrao::MsgAviso) << caso;
            EXPECT_EQ(mensagens[0].second, atencao(c.aviso)) << caso;
            EXPECT_EQ(form->OperacaoAtual(), 1) << caso; // kept open
        } else {
            // A save gives two messages in this order, the question and then the result. A refused
            // one gives its warning alone, with no question before it.
            EXPECT_EQ(textos(), (QStringList{QStringLiteral("Confirma ?"), QString::fromUtf8(kGravado)})) << caso;
            EXPECT_EQ(form->OperacaoAtual(), 0);
        }
    }
    // Five characters are enough for both; the name is stored upper case.
    EXPECT_TRUE(entra(QStringLiteral("JOSEF"), QStringLiteral("12345")));
    QStringList nomes;
    dm->ListaUsuarios(nomes);
    EXPECT_TRUE(nomes.contains(QStringLiteral("JOSEF")));
}

TEST_F(Usuarios, AdministratorSavedWithoutCodes)
{
    // False is passed so that `inclui` leaves the choice alone and the callback can mark a box
    // first and choose "Sim" after it. With true, the choice would come before the mark and there
    // would be nothing to clear.
    inclui(QStringLiteral("GERENTE"), QStringLiteral("abcde"), QStringLiteral("abcde"), false, [this] {
        marca(1, QStringLiteral("Gerenciais"));
        // Choosing "Sim" clears the boxes; no code is asked for.
        ClicaOpcao(form->rdgAdmUser->Botao(0));
        EXPECT_EQ(form->Arvores().at(1)->Estado(no(1, QStringLiteral("Gerenciais"))), Qt::Unchecked);
    });
    EXPECT_EQ(textos().last(), QString::fromUtf8(kGravado));
    const TUsuario u = le(QStringLiteral("GERENTE"));
    EXPECT_EQ(u.Administrador, QStringLiteral("S"));
    EXPECT_TRUE(u.Acessos.isEmpty());
    // Counts the whole table and not just the rows of GERENTE, so it also needs the fixture's own
    // user to have no rights stored.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from AcessosUsuario")), 0);
}

TEST_F(Usuarios, RightsStoredInTreeOrder)
{
    // "Incluir" of "Estabelecimentos" alone: the group's code and its right.
    inclui(QStringLiteral("OPERADOR"), QStringLiteral("12345"), QStringLiteral("12345"), false,
           [this] { marca(0, QStringLiteral("Incluir"), QStringLiteral("Estabelecimentos")); });
    // One marked operation gives two codes, the group's 1001000 ahead of its own 1001001, although
    // groups on this page have no box to check.
    EXPECT_EQ(le(QStringLiteral("OPERADOR")).Acessos, (QStringList{QStringLiteral("1001000"), QStringLiteral("1001001")}));

    // Both children of "Carregar Bases" check the group, which is stored
    // too; the pages in their order, each in its tree order.
    inclui(QStringLiteral("CARREGADOR"), QStringLiteral("12345"), QStringLiteral("12345"), false, [this] {
        // The marks run from page 6 back to page 0, and "Consistência" is marked before
        // "Consultar". The expected list can match only if the codes are gathered by their place
        // in the trees and not in the order of the clicks.
        marca(6, QStringLiteral("DURN"), QStringLiteral("Gerar Arquivo TXT"));
        marca(4, QStringLiteral("Municipal"), QStringLiteral("Carregar Bases"));
        marca(4, QStringLiteral("Estadual"), QStringLiteral("Carregar Bases"));
        marca(0, QStringLiteral("Consistência"), QStringLiteral("Equipes"));
        marca(0, QStringLiteral("Consultar"), QStringLiteral("Equipes"));
        marca(0, QStringLiteral("Alterar"), QStringLiteral("Mantenedoras"));
        EXPECT_EQ(form->Arvores().at(4)->Estado(no(4, QStringLiteral("Carregar Bases"))), Qt::Checked);
        EXPECT_EQ(form->Arvores().at(6)->Estado(no(6, QStringLiteral("Gerar Arquivo TXT"))), Qt::PartiallyChecked);
    });
    // Page 0 gives five codes, page 4 three and page 6 one. Tree order is not numeric order:
    // 1003000 comes before 1001100. On page 4 the fully checked group adds a code to those of its
    // two children, while on page 6 the partly checked group leaves a single code.
    const QStringList esperado = {QStringLiteral("1003000"), QStringLiteral("1003002"), QStringLiteral("1001100"),
                                  QStringLiteral("1001104"), QStringLiteral("1001107"), QStringLiteral("111"),
                                  QStringLiteral("5001000"), QStringLiteral("5001100"), QStringLiteral("6000500")};
    EXPECT_EQ(le(QStringLiteral("CARREGADOR")).Acessos, esperado);
    EXPECT_TRUE(entra(QStringLiteral("CARREGADOR"), QStringLiteral("12345")));
    // Rights are asked of the user who logged in last, here CARREGADOR: 5001100 is in the list
    // above and 5000200 is not.
    EXPECT_TRUE(dm->TemAcesso(5001100));
    EXPECT_FALSE(dm->TemAcesso(5000200));

    // Loading the user checks its nodes again; the passwords stay empty.
    ASSERT_TRUE(entra(QString::fromLatin1(kUsuarioTeste), QString::fromLatin1(kSenhaTeste)));
    escolhe(QStringLiteral("CARREGADOR"));
    QTest::mouseClick(form->suiBtnCon, Qt::LeftButton);
    EXPECT_EQ(form->edtNmUsuario->text(), QStringLiteral("CARREGADOR"));
    EXPECT_TRUE(form->edtSenha->text().isEmpty());
    EXPECT_TRUE(form->edtConfSenha->text().isEmpty());
    // Button 0 is "Sim", so 1 is the choice of a user who is not an administrator.
    EXPECT_EQ(form->rdgAdmUser->ItemIndex(), 1);
    EXPECT_EQ(form->Arvores().at(4)->Estado(no(4, QStringLiteral("Carregar Bases"))), Qt::Checked);
    EXPECT_EQ(form->Arvores().at(0)->Estado(no(0, QStringLiteral("Consultar"), QStringLiteral("Equipes"))), Qt::Checked);
    EXPECT_EQ(form->Arvores().at(0)->Estado(no(0, QStringLiteral("Incluir"), QStringLiteral("Equipes"))), Qt::Unchecked);
    // Gathers the codes again from the trees just loaded. An equal list shows that loading and
    // collecting are inverse steps, so saving an unchanged user would keep the same rights in the
    // same order.
    form->ColetaAcessos();
    EXPECT_EQ(form->Usuario().Acessos, esperado);
}

TEST_F(Usuarios, TheLoggedInUserCannotBeDeleted)
{
    gravaUsuario(QStringLiteral("VISITA"), QStringLiteral("12345"), true);
    escolhe(QString::fromLatin1(kUsuarioTeste));
    QTest::mouseClick(form->suiBtnExc, Qt::LeftButton);
    // The warning is the only message, so the refusal comes before any question about deleting.
    EXPECT_EQ(textos(), QStringList{atencao("Esse usuário não pode ser excluído, pois está logado ao sistema.")});
    EXPECT_FALSE(le(QString::fromLatin1(kUsuarioTeste)).Nome.isEmpty());
    EXPECT_EQ(form->OperacaoAtual(), 0);

    // Another user: asked, Cancelar keeps it, OK deletes it.
    for (int resposta : {mrCancel, mrOk}) {
        // Cancelar has to be tried first: VISITA must outlive the first pass for the second to
        // find it in the list. The clearing keeps the question at index 0 in both passes.
        mensagens.clear();
        respostas = {resposta};
        escolhe(QStringLiteral("VISITA"));
        QTest::mouseClick(form->suiBtnExc, Qt::LeftButton);
        // Fatal, because the first message is read next.
        ASSERT_FALSE(mensagens.isEmpty());
        EXPECT_EQ(mensagens[0].second, QStringLiteral("Excluir VISITA ?"));
    }
    EXPECT_EQ(textos().last(), QString::fromUtf8(kGravado));
    QStringList nomes;
    dm->ListaUsuarios(nomes);
    // The comparison is with the whole list, so it shows both that VISITA is gone and that the
    // logged-in user was left alone.
    EXPECT_EQ(nomes, QStringList{QString::fromLatin1(kUsuarioTeste)});
    EXPECT_FALSE(entra(QStringLiteral("VISITA"), QStringLiteral("12345")));
}

TEST_F(Usuarios, RenameInAlterarReplacesTheOldRows)
{
    // Stored with a single right, so the counts below can tell rows that were replaced from rows
    // that were left behind.
    gravaUsuario(QStringLiteral("ANTIGO"), QStringLiteral("12345"), false, {QStringLiteral("2010000")});
    escolhe(QStringLiteral("ANTIGO"));
    QTest::mouseClick(form->suiBtnAlt, Qt::LeftButton);
    // The operation is 2 in Alterar, 1 in Incluir and 0 when none is open. The test stops here if
    // the user was not loaded.
    ASSERT_EQ(form->OperacaoAtual(), 2);
    EXPECT_EQ(form->edtNmUsuario->text(), QStringLiteral("ANTIGO"));
    EXPECT_TRUE(form->edtSenha->text().isEmpty()); // typed again
    EXPECT_EQ(form->Arvores().at(1)->Estado(no(1, QStringLiteral("Operacionais"))), Qt::Checked);
    // Typed in lower case and expected back as NOVO1. The name and the password both have exactly
    // the five characters required.
    digita(form->edtNmUsuario, QStringLiteral("novo1"));
    digita(form->edtSenha, QStringLiteral("99999"));
    digita(form->edtConfSenha, QStringLiteral("99999"));
    QTest::mouseClick(form->suiBtnGravar, Qt::LeftButton);
    EXPECT_EQ(textos().last(), QString::fromUtf8(kGravado));

    QStringList nomes;
    dm->ListaUsuarios(nomes);
    // Compared as sets, so the order in which the names are listed does not matter.
    EXPECT_EQ(QSet<QString>(nomes.begin(), nomes.end()),
              (QSet<QString>{QString::fromLatin1(kUsuarioTeste), QStringLiteral("NOVO1")}));
    // The fixture's user and NOVO1. If the rename added a row and kept the old one, there would be
    // 3 users here, and 2 rights in the next count.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from usuarios")), 2);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from AcessosUsuario")), 1);
    EXPECT_FALSE(entra(QStringLiteral("ANTIGO"), QStringLiteral("12345")));
    EXPECT_TRUE(entra(QStringLiteral("NOVO1"), QStringLiteral("99999")));
    // Asked after the login as NOVO1, so the right has moved to the new name and was not lost with
    // the old rows.
    EXPECT_TRUE(dm->TemAcesso(2010000));
}

TEST_F(Usuarios, RenameOntoAnotherUsersNameIsRefused)
{
    // A rename onto a stored name would replace that other user's rows.
    gravaUsuario(QStringLiteral("PRIMEIRO"), QStringLiteral("12345"), true);
    // The two passwords differ, so the logins below can tell whose row is stored under each name.
    gravaUsuario(QStringLiteral("SEGUNDO"), QStringLiteral("54321"), true);
    escolhe(QStringLiteral("PRIMEIRO"));
    QTest::mouseClick(form->suiBtnAlt, Qt::LeftButton);
    digita(form->edtNmUsuario, QStringLiteral("SEGUNDO"));
    digita(form->edtSenha, QStringLiteral("12345"));
    digita(form->edtConfSenha, QStringLiteral("12345"));
    QTest::mouseClick(form->suiBtnGravar, Qt::LeftButton);
    EXPECT_EQ(textos(), QStringList{atencao("Usuário já cadastrado.")});
    // The operation stays open with PRIMEIRO loaded. The second half of the test types into this
    // same form without choosing the user again.
    EXPECT_EQ(form->OperacaoAtual(), 2);
    EXPECT_TRUE(entra(QStringLiteral("SEGUNDO"), QStringLiteral("54321")));
    EXPECT_TRUE(entra(QStringLiteral("PRIMEIRO"), QStringLiteral("12345")));

    // Keeping one's own name (in any case) is no rename.
    ASSERT_TRUE(entra(QString::fromLatin1(kUsuarioTeste), QString::fromLatin1(kSenhaTeste)));
    mensagens.clear();
    // This name is stored too, but it belongs to the user being altered. The check for duplicates
    // must therefore compare with the name that was loaded and not with SEGUNDO, the text last
    // typed.
    digita(form->edtNmUsuario, QStringLiteral("PRIMEIRO"));
    digita(form->edtSenha, QStringLiteral("77777"));
    digita(form->edtConfSenha, QStringLiteral("77777"));
    QTest::mouseClick(form->suiBtnGravar, Qt::LeftButton);
    EXPECT_EQ(textos().last(), QString::fromUtf8(kGravado));
    // The new password shows that the save went through and did not merely pass the check.
    EXPECT_TRUE(entra(QStringLiteral("PRIMEIRO"), QStringLiteral("77777")));
}

TEST_F(Usuarios, OnlyEncipheredValuesAreStored)
{
    // A user who is not an administrator, with one right marked, so that both tables get a row. An
    // administrator would leave AcessosUsuario without any.
    inclui(QStringLiteral("CIFRADO"), QStringLiteral("SENHA9"), QStringLiteral("SENHA9"), false,
           [this] { marca(2, QStringLiteral("Exportação")); });
    ASSERT_EQ(textos().last(), QString::fromUtf8(kGravado));
    // What was typed or marked, the flag of a user who is not an administrator, and the fixture's
    // own user, whose row is read as well.
    const QStringList planos = {QStringLiteral("CIFRADO"), QStringLiteral("SENHA9"), QStringLiteral("3001000"),
                                QStringLiteral("N"), QString::fromLatin1(kUsuarioTeste)};
    for (const char *tabela : {"usuarios", "AcessosUsuario"}) {
        // The rows are read directly in a transaction of their own, past the data module's user
        // methods, which would give the values already deciphered. It only reads, so it ends in a
        // rollback.
        db::Transaction tr(&dm->ibDbMain);
        tr.start();
        db::Query q(&dm->ibDbMain, &tr);
        // Every column is taken, so one added to either table later is checked too.
        q.setSql(QStringLiteral("select * from ") + QLatin1String(tabela));
        q.open();
        int linhas = 0;
        for (; !q.eof(); q.next(), ++linhas)
            for (int c = 0; c < q.fieldCount(); ++c) {
                const QString v = q.asString(c).trimmed();
                // Texts longer than one character must not appear even as part of a value, in any
                // case. "N" is left out here because a single letter can turn up in an enciphered
                // value by chance. It is compared with the whole value below instead.
                for (const QString &p : planos)
                    EXPECT_FALSE(v.contains(p, Qt::CaseInsensitive) && !v.isEmpty() && p.size() > 1)
                        << tabela << ": " << v.toStdString();
                EXPECT_NE(v, QStringLiteral("N")) << tabela;
            }
        q.close();
        tr.rollback();
        // With no rows the loops above would check nothing and the test would pass for no reason.
        EXPECT_GT(linhas, 0) << tabela;
    }
}

TEST_F(Usuarios, SelectionDialog)
{
    // Runs the dialog by itself, without the form, and opens the same object twice to see both
    // ways of closing it.
    TfrmDlgSelInfoLista dlg;
    dlg.DefineLista(QStringLiteral("Usuários"), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Usuários"));
    EXPECT_EQ(dlg.suiBtnGravar->text(), QStringLiteral("Selecionar"));
    EXPECT_EQ(dlg.rdgLista->Colunas(), 2);
    EXPECT_EQ(dlg.ItemSelecionado(), -1);
    EXPECT_TRUE(dlg.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(dlg.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(dlg.windowFlags() & Qt::WindowMinimizeButtonHint);
    // Set before `exec`, which does not return until the dialog is closed.
    aoAbrirModal([](QWidget *d) {
        auto *s = dynamic_cast<TfrmDlgSelInfoLista *>(d);
        // A choice is made before cancelling, so the result must come from the button pressed and
        // not from whether something is chosen.
        ClicaOpcao(s->rdgLista->Botao(2));
        QTest::mouseClick(s->suiBtnCancelar, Qt::LeftButton);
    });
    EXPECT_EQ(dlg.exec(), mrCancel);
    aoAbrirModal([](QWidget *d) {
        auto *s = dynamic_cast<TfrmDlgSelInfoLista *>(d);
        ClicaOpcao(s->rdgLista->Botao(1));
        QTest::mouseClick(s->suiBtnGravar, Qt::LeftButton);
    });
    EXPECT_EQ(dlg.exec(), mrOk);
    // The index counts from 0, so 1 is "B". It replaces the 2 clicked in the cancelled run.
    EXPECT_EQ(dlg.ItemSelecionado(), 1);
}

// Cancelling the choice must leave the form as if Alterar had not been clicked: the operation is 0
// and not 2, and no name is loaded.
TEST_F(Usuarios, AlterarWithoutAChosenUserEnds)
{
    aoAbrirModal([](QWidget *d) { QTest::mouseClick(dynamic_cast<TfrmDlgSelInfoLista *>(d)->suiBtnCancelar, Qt::LeftButton); });
    QTest::mouseClick(form->suiBtnAlt, Qt::LeftButton);
    EXPECT_EQ(vistos, 1);
    EXPECT_EQ(form->OperacaoAtual(), 0);
    EXPECT_FALSE(form->paBtns->isVisible());
    EXPECT_TRUE(form->edtNmUsuario->text().isEmpty());
}
