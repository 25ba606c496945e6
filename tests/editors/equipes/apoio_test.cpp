// The riverside support of a team (support units and boats), and the one
// transaction in which a team is written with all its lists.
#include "EquipesFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

// Lookup rows are built with designated initialisers: the fields left out are empty on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

const QString kAtencao = QStringLiteral("ATENÇÃO : \r");
const QString kDuplicado = kAtencao + QStringLiteral("Dados já cadastrados");
const QString kGravado = QStringLiteral("Gravação efetuada");

class Apoio : public EquipesTest {
protected:
    void SetUp() override
    {
        // The code fills both cod_endcompl and the name, so "001" becomes POSTO 001, the same name
        // that unidade passes to the editor.
        EquipesTest::SetUp();
        // Two complementary addresses of the establishment.
        for (const char *codigo : {"001", "002"})
            executa(QStringLiteral("insert into lprax056 (unidade_id, cod_endcompl, identificacao, logradouro, numero, "
                                   "bairro, cod_mun, usuario) values ('%1', '%2', 'POSTO %2', 'RUA DO RIO', '10', "
                                   "'CENTRO', '355030', 'TESTE')")
                        .arg(QLatin1String(kUnidade), QLatin1String(codigo)));
        // Each test starts inside an inclusion that has not been saved yet. The messages are
        // cleared next, so that the tests count only their own.
        novaEquipe(QStringLiteral("12"), QStringLiteral("0003"));
        mensagens.clear();
    }
    // A complementary address of the establishment as the search gives it.
    void unidade(const QString &codigo)
    {
        // The chosen row is handed over directly, with no dialog, and the click then tries to add
        // it to the list. Calling this twice with one code is how the tests provoke the duplicate
        // refusal.
        f->ConcluiPesquisa(f->btnPesqUnidadeApoio, codigo, QStringLiteral("POSTO ") + codigo,
                           TInfoRl{.codigo = codigo, .info2 = "RUA DO RIO", .info3 = "10", .info4 = "CENTRO",
                                   .info5 = "33334444", .info6 = "01/02/2019"});
        QTest::mouseClick(f->btnIncluiUnidadeApoio, Qt::LeftButton);
    }
    void barco(const QString &numero, const QString &nome, const QString &comunidade, QPushButton *botao = nullptr)
    {
        f->edtnu_embarcacao->setText(numero);
        f->edtno_embarcacao->setText(nome);
        f->edtds_comun_atendida->setText(comunidade);
        QTest::mouseClick(botao ? botao : f->btnIncluiEmbarcacaoApoio, Qt::LeftButton);
    }
    QString barcosGravados(const QString &area)
    {
        // The inner select is ordered by boat name, and that is the order in which the rows reach
        // list(): "12/BARCO NOVO" comes before "7/BARCO SETE" because NOVO sorts before SETE.
        return valor(QStringLiteral("select list(nu_embarcacao || '/' || trim(no_embarcacao), ',') from (select * "
                                    "from lprax096 where cod_area = '%1' order by no_embarcacao)").arg(area));
    }
};

} // namespace

TEST_F(Apoio, UnitsAndBoatsAreWrittenWithTheTeamAndReadBack)
{
    unidade(QStringLiteral("001"));
    unidade(QStringLiteral("002"));
    // An accepted unit empties the edits and a refused one stays in them. Boats behave
    // differently: their edits keep the values after a successful addition, as checked further
    // down.
    EXPECT_TRUE(f->edtIdentificacao_EndComp->text().isEmpty()) << "the unit edits are emptied";
    unidade(QStringLiteral("001"));
    EXPECT_EQ(textos(), QStringList{kDuplicado});
    EXPECT_EQ(f->edtIdentificacao_EndComp->text(), QStringLiteral("POSTO 001")) << "a refused unit stays";
    ASSERT_EQ(f->LinhasUnidadeApoio().size(), 2);
    EXPECT_EQ(f->vstUnidadeApoio->topLevelItem(1)->text(0), QStringLiteral("POSTO 002"));

    mensagens.clear();
    barco(QStringLiteral("A1"), QStringLiteral("BARCO A"), QStringLiteral("VILA A"));
    EXPECT_EQ(textos(), QStringList{kAtencao + QStringLiteral("Número da Embarcação de Apoio inválido.")});
    // The number has a leading blank. It is accepted, unlike "A1", and the list in the window
    // keeps it as typed.
    barco(QStringLiteral(" 7"), QStringLiteral("BARCO SETE"), QStringLiteral("VILA SETE"));
    barco(QStringLiteral("12"), QStringLiteral("BARCO DOZE"), QStringLiteral("VILA DOZE"));
    ASSERT_EQ(f->LinhasEmbarcacaoApoio().size(), 2) << textos().join(u'|').toStdString();
    EXPECT_EQ(f->LinhasEmbarcacaoApoio().first().nu_embarcacao, QStringLiteral(" 7"));
    // The edits keep the boat just added: Incluir again is a duplicate.
    EXPECT_EQ(f->edtnu_embarcacao->text(), QStringLiteral("12"));
    mensagens.clear();
    QTest::mouseClick(f->btnIncluiEmbarcacaoApoio, Qt::LeftButton);
    EXPECT_EQ(textos(), QStringList{kDuplicado});

    // Altering a boat to the other's number is refused; keeping its own is not.
    f->MarcaLinha(f->vstEmbarcacaoApoio, 1, true);
    // The first click on this button loads the checked row and enters alteration mode; the next
    // click confirms it. ModoAlteracao is 0 when no alteration is under way.
    QTest::mouseClick(f->btnAlteraEmbarcacaoApoio, Qt::LeftButton);
    ASSERT_EQ(f->ModoAlteracao(), 1001118);
    EXPECT_FALSE(f->btnIncluiUnidadeApoio->isEnabled());
    f->edtnu_embarcacao->setText(QStringLiteral(" 7"));
    mensagens.clear();
    // The confirmation is asked before the duplicate check, hence two texts in this order. Row 1
    // is number 12 and " 7" belongs to row 0. The refusal keeps the mode on, so the number can be
    // corrected without checking the row again.
    QTest::mouseClick(f->btnAlteraEmbarcacaoApoio, Qt::LeftButton);
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("Confirma alteração"), kDuplicado}));
    EXPECT_EQ(f->ModoAlteracao(), 1001118);
    f->edtnu_embarcacao->setText(QStringLiteral("12"));
    f->edtno_embarcacao->setText(QStringLiteral("BARCO NOVO"));
    // The number is back to 12, the row's own, so the duplicate check must leave the altered row
    // out of its comparison. Only the name changes.
    QTest::mouseClick(f->btnAlteraEmbarcacaoApoio, Qt::LeftButton);
    EXPECT_EQ(f->ModoAlteracao(), 0);
    EXPECT_EQ(f->LinhasEmbarcacaoApoio().at(1).no_embarcacao, QStringLiteral("BARCO NOVO"));
    EXPECT_EQ(f->vstEmbarcacaoApoio->topLevelItem(1)->text(1), QStringLiteral("BARCO NOVO"));

    mensagens.clear();
    grava();
    ASSERT_TRUE(textos().contains(kGravado)) << textos().join(u'|').toStdString() << log().toStdString();
    // The area is taken from the team as it stands after saving, and the queries below and the
    // later Consultar look for the rows under that code.
    const QString area = f->Equipe().cod_area;
    EXPECT_EQ(valor(QStringLiteral("select list(trim(cod_endcompl), ',') from (select * from lprax095 where "
                                   "cod_area = '%1' order by cod_endcompl)").arg(area)),
              QStringLiteral("001,002"));
    // The write layer stores the number without its blank.
    EXPECT_EQ(barcosGravados(area), QStringLiteral("12/BARCO NOVO,7/BARCO SETE"));

    // Consultar loads the team again, so the lists compared below come from the base and not from
    // what was typed.
    abre(f->suiBtnCon, area);
    QStringList unidades, barcos;
    for (const TUnidadeApoio &u : f->LinhasUnidadeApoio())
        unidades << u.cod_endcompl.trimmed();
    for (const TEmbarcacaoApoio &b : f->LinhasEmbarcacaoApoio())
        barcos << b.nu_embarcacao + u'/' + b.no_embarcacao.trimmed() + u'/' + b.ds_comun_atendida.trimmed();
    // Sorted because the order in which the lists are read back is not what is being tested. The
    // comparison is by character, so "12/..." comes before "7/...".
    unidades.sort();
    barcos.sort();
    EXPECT_EQ(unidades, (QStringList{QStringLiteral("001"), QStringLiteral("002")}));
    EXPECT_EQ(barcos, (QStringList{QStringLiteral("12/BARCO NOVO/VILA DOZE"), QStringLiteral("7/BARCO SETE/VILA SETE")}));
}

// A list row the base refuses fails the whole write: the team row written
// before it and every list are as they were.
TEST_F(Apoio, AFailedListRowLeavesTheTeamAndAllItsListsAsTheyWere)
{
    // The first save leaves one row in each of the three lists. Those single rows are what must
    // still be there after the failed write.
    unidade(QStringLiteral("001"));
    barco(QStringLiteral("1"), QStringLiteral("BARCO UM"), QStringLiteral("VILA UM"));
    f->ConcluiPesquisa(f->btnPesqMunAtendido, QStringLiteral("350950"), QStringLiteral("CAMPINAS"), TInfoRl{});
    QTest::mouseClick(f->btnIncluiMunAtendido, Qt::LeftButton);
    grava();
    ASSERT_TRUE(textos().contains(kGravado)) << textos().join(u'|').toStdString();
    const QString area = f->Equipe().cod_area;
    const QString antes = valor(QStringLiteral("select cast(dt_ativacao as varchar(10)) from lprax037"));

    executa(QStringList{QStringLiteral("create exception e_falha_teste 'gravacao recusada pelo teste'")});
    // The trigger names the exception, so the exception is created first. It fires only for boat
    // number 2: boat 1 can be inserted again without setting it off.
    executa(QStringLiteral("create trigger t_falha_teste for lprax096 before insert as begin if (new.nu_embarcacao "
                           "= '2') then exception e_falha_teste; end"));
    abre(f->suiBtnAlt, area);
    ASSERT_EQ(f->OperacaoAtual(), 2);
    // The date moves from 01/03/2020 to 02/03/2020, so that a team row kept from the failed write
    // would differ from antes.
    f->dtAtivacaoEquipe->setText(QStringLiteral("02/03/2020"));
    unidade(QStringLiteral("002"));
    f->ConcluiPesquisa(f->btnPesqMunAtendido, QStringLiteral("354980"), QStringLiteral("RIO PRETO"), TInfoRl{});
    QTest::mouseClick(f->btnIncluiMunAtendido, Qt::LeftButton);
    // The unit and the municipality added above are acceptable to the base; this boat is the only
    // row it refuses. All three lists have a new row, so a partial write would show in one of the
    // checks.
    barco(QStringLiteral("2"), QStringLiteral("BARCO DOIS"), QStringLiteral("VILA DOIS"));
    mensagens.clear();
    grava();
    EXPECT_TRUE(textos().contains(QStringLiteral("Erro ao gravar dados"))) << textos().join(u'|').toStdString();
    EXPECT_EQ(valor(QStringLiteral("select cast(dt_ativacao as varchar(10)) from lprax037")), antes);
    // Two units and two municipalities were on screen at the time of the save. A count of 1 in
    // each table means that the accepted additions were undone along with the refused boat.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax095 where cod_area = '%1'").arg(area)), 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax076 where cod_area = '%1'").arg(area)), 1);
    EXPECT_EQ(barcosGravados(area), QStringLiteral("1/BARCO UM"));
    executa(QStringLiteral("drop trigger t_falha_teste"));
}
