// The territorial views: the types each manager may use, the members kept
// once, a type change emptying them, the codes a new, an altered and a
// deleted view get, and a failed write.
#include "EntidadesFixture.h"

#include "uArvoreItens.h"
#include "uComponentes.h"
#include "uFrmCadMapTerritorial.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace {

// Holds one territorial view editor per test. Tests that change the manager or the list of types
// open a second one, because the window made in SetUp predates the change.
class Mapeamento : public EntidadesTest {
protected:
    void SetUp() override
    {
        EntidadesTest::SetUp();
        abreEditor();
    }
    void TearDown() override
    {
        // Destroyed first, while the base fixture is still in place.
        f.reset();
        EntidadesTest::TearDown();
    }
    void abreEditor()
    {
        f = std::make_unique<TfrmCadMapTerritorial>();
        // f is the owner, so the window must not free itself when closed.
        f->DefineLiberaAoFechar(false);
        f->show();
    }
    void escolheTipo(int indice)
    {
        // The index is the button's position, not the type's code: 0 is type 6 and 3 is type 1.
        // The assertion guards the next line from a null button, but it ends this helper and not
        // the calling test.
        ASSERT_TRUE(f->rdgTpMap->Botao(indice));
        f->rdgTpMap->Botao(indice)->click();
    }
    void acrescenta(const QString &codigo)
    {
        // Adding takes two steps: the lookup brings the chosen code into the form, and the second
        // button puts it among the members. The choice is queued first because the lookup is
        // modal.
        aoAbrirModal([codigo](QWidget *d) { EscolheLinha(d, codigo); });
        QTest::mouseClick(f->btnPesqDados, Qt::LeftButton);
        QTest::mouseClick(f->btnIncluiInfoMap, Qt::LeftButton);
    }
    QStringList membros()
    {
        // Collects the codes in the order the editor keeps them, so comparisons check order and
        // duplicates as well as content.
        QStringList r;
        for (const TInfoMap &m : f->Membros())
            r << m.codigo;
        return r;
    }
    std::unique_ptr<TfrmCadMapTerritorial> f;
};

} // namespace

TEST_F(Mapeamento, EachManagerSeesTheViewTypesItMayUse)
{
    struct Caso {
        const char *tipo;
        QStringList codigos;
    };
    // In the order of their descriptions.
    const Caso casos[] = {{"1", {"6", "2", "3", "1"}}, {"3", {"6"}}, {"7", {"6"}}, {"8", {"6"}}, {"0", {"6"}}, {"2", {}}};
    for (const Caso &c : casos) {
        // The manager is set before the window is opened, so that the new window offers that
        // manager's types.
        defineGestor(QLatin1String(c.tipo));
        abreEditor();
        EXPECT_EQ(f->TiposOferecidos(), c.codigos) << c.tipo;
        // The codes offered and the buttons drawn must agree, as the selected button's index is
        // what leads to a code.
        EXPECT_EQ(f->rdgTpMap->Itens().size(), c.codigos.size()) << c.tipo;
    }
    // A manager of type "2" cannot validate a view.
    QTest::mouseClick(f->suiBtnInc, Qt::LeftButton);
    // The table's last case left the window of manager "2" open, and this part relies on it: keep
    // that case last. With the description filled in, the missing type is what remains to be
    // refused.
    Digita(f->edtDsMap, QStringLiteral("VISAO"));
    QTest::mouseClick(f->suiBtnGravar, Qt::LeftButton);
    EXPECT_EQ(textos(), QStringList{Atencao("Tipo do mapeamento não informado.")});
    EXPECT_EQ(conta(QStringLiteral("select count(*) from gprax001")), 0);
}

TEST_F(Mapeamento, AViewIsIncludedAlteredAndDeletedWithItsMembers)
{
    EXPECT_EQ(f->Tag(), 4002000);
    QTest::mouseClick(f->suiBtnInc, Qt::LeftButton);
    QTest::mouseClick(f->suiBtnGravar, Qt::LeftButton);
    // No type has been clicked either, yet just the description is named: it is checked first. The
    // inclusion stays open for the steps that follow.
    EXPECT_EQ(textos(), QStringList{Atencao("Descrição do mapeamento não informada.")});
    mensagens.clear();
    // The first button is type 6, whose members are establishments. The title of the members' box
    // follows the type.
    escolheTipo(0);
    EXPECT_EQ(f->paItensMapeamento->title(), QStringLiteral("Estabelecimentos"));
    Digita(f->edtDsMap, QStringLiteral("DISTRITO NORTE"));
    acrescenta(QStringLiteral("3550302077345"));
    acrescenta(QStringLiteral("3550302077361"));
    // The first establishment once more. It is dropped without a message, and the order of the
    // other two is unchanged.
    acrescenta(QStringLiteral("3550302077345"));
    EXPECT_EQ(membros(), (QStringList{"3550302077345", "3550302077361"}));
    EXPECT_EQ(f->Membros().first().descricao, QStringLiteral("UBS JARDIM"));
    QTest::mouseClick(f->suiBtnGravar, Qt::LeftButton);
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("Confirma ?"), QStringLiteral("Gravação efetuada.")}));
    // On an empty table the first code is 1. The type is stored as its code 6, not as button index
    // 0.
    EXPECT_EQ(valor(QStringLiteral("select cod_visao || '|' || descricao || '|' || tp_visao from gprax001")).trimmed(),
              QStringLiteral("1|DISTRITO NORTE|6"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from gprax002 where cod_visao = 1")), 2);

    // A second view gets the next code.
    mensagens.clear();
    QTest::mouseClick(f->suiBtnInc, Qt::LeftButton);
    // The second button is type 2, made of municipalities, so the lookup below is searched by an
    // IBGE code.
    escolheTipo(1);
    EXPECT_EQ(f->grpItensMapeamento->title(), QStringLiteral("Município"));
    Digita(f->edtDsMap, QStringLiteral("MICRO"));
    acrescenta(QStringLiteral("355030"));
    QTest::mouseClick(f->suiBtnGravar, Qt::LeftButton);
    // list() joins the codes of all matching rows, so a view written twice would show up as two
    // codes and not pass as one.
    EXPECT_EQ(valor(QStringLiteral("select list(cod_visao) from gprax001 where descricao = 'MICRO'")).trimmed(),
              QStringLiteral("2"));

    // Altering keeps the code; a type change empties the members.
    mensagens.clear();
    aoAbrirModal([](QWidget *d) { EscolheLinha(d, QStringLiteral("1")); });
    QTest::mouseClick(f->suiBtnAlt, Qt::LeftButton);
    EXPECT_EQ(f->edtDsMap->text(), QStringLiteral("DISTRITO NORTE"));
    // Loading has to turn the stored type 6 back into button 0, without emptying the two members
    // as a click on another type does.
    EXPECT_EQ(f->rdgTpMap->ItemIndex(), 0);
    EXPECT_EQ(membros().size(), 2);
    // The fourth button is type 1. Members of the old type have no meaning under the new one, so
    // they go at once, before saving.
    escolheTipo(3);
    EXPECT_TRUE(membros().isEmpty());
    Digita(f->edtDsMap, QStringLiteral("REGIAO NORTE"));
    QTest::mouseClick(f->suiBtnGravar, Qt::LeftButton);
    EXPECT_EQ(textos().last(), QStringLiteral("Gravação efetuada."));
    EXPECT_EQ(valor(QStringLiteral("select descricao || '|' || tp_visao from gprax001 where cod_visao = 1")).trimmed(),
              QStringLiteral("REGIAO NORTE|1"));
    // The emptied list reaches the base too: saving removes the member rows stored earlier.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from gprax002 where cod_visao = 1")), 0);

    // Deleting removes the view's composition too.
    mensagens.clear();
    aoAbrirModal([](QWidget *d) { EscolheLinha(d, QStringLiteral("2")); });
    QTest::mouseClick(f->suiBtnExc, Qt::LeftButton);
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("Excluir MICRO ?"), QStringLiteral("Gravação efetuada.")}));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from gprax001")), 1);
    // The whole table can be expected empty, since view 1 lost its members above and MICRO's
    // single member goes with it.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from gprax002")), 0);
}

TEST_F(Mapeamento, ExcluirSelecaoAndAFailedWrite)
{
    QTest::mouseClick(f->suiBtnInc, Qt::LeftButton);
    escolheTipo(0);
    Digita(f->edtDsMap, QStringLiteral("DISTRITO"));
    acrescenta(QStringLiteral("3550302077345"));
    acrescenta(QStringLiteral("3550302077361"));
    // Marks the first row, so the second establishment is the one that must remain.
    ArvoreItens(f->vstDadosMapeamento)->DefineMarcado(0, true);
    QTest::mouseClick(f->btnExcluiInfoMap, Qt::LeftButton);
    EXPECT_EQ(membros(), QStringList{"3550302077361"});

    // The member rows are refused, not the view's own. The view must still be missing afterwards,
    // which shows that both tables are written together or not at all.
    recusa(QStringLiteral("gprax002"), QStringLiteral("insert"));
    QTest::mouseClick(f->suiBtnGravar, Qt::LeftButton);
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("Confirma ?"), QStringLiteral("Erro ao gravar dados.")}));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from gprax001")), 0);
    EXPECT_EQ(f->OperacaoAtual(), 1);
}

// The description has its caption; an installation without any view type
// says so in "Tipo" and on Incluir, instead of letting a view be filled in
// that could never be saved.
TEST_F(Mapeamento, WithoutViewTypesTheWindowSaysTheListIsNotInstalled)
{
    // Found by object name, so renaming the label in the form breaks this test.
    auto *rotulo = f->findChild<QLabel *>(QStringLiteral("lblDsMap"));
    ASSERT_TRUE(rotulo);
    EXPECT_EQ(rotulo->text(), QStringLiteral("Descrição"));
    EXPECT_EQ(rotulo->buddy(), f->edtDsMap);
    // The counterpart of the check below: with the types in place the notice stays hidden.
    EXPECT_FALSE(f->lblTiposAusentes->isVisible());

    // The types are removed and the window reopened, because the editor already on screen was
    // built with the full list.
    executa(QStringList{QStringLiteral("delete from nprax035")});
    abreEditor();
    EXPECT_TRUE(f->TiposOferecidos().isEmpty());
    EXPECT_TRUE(f->lblTiposAusentes->isVisible());
    EXPECT_TRUE(f->lblTiposAusentes->text().contains(QStringLiteral("não está instalada")));
    QTest::mouseClick(f->suiBtnInc, Qt::LeftButton);
    EXPECT_EQ(textos(), QStringList{Atencao("A lista de tipos de mapeamento territorial não está instalada nesta "
                                            "base: nenhum mapeamento pode ser incluído.")});
    // Incluir must stop before it opens the operation, so the description stays locked as well.
    EXPECT_NE(f->OperacaoAtual(), 1);
    EXPECT_FALSE(f->edtDsMap->isEnabled());
}
