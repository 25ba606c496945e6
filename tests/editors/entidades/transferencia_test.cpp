// The area transfer window: a checked team moves its whole area, the
// refusals in their order, the pending move that blocks searching and
// closing, Cancelar reading the database again, and a write that fails on
// one area moving none.
#include "EntidadesFixture.h"

#include "uArvoreItens.h"
#include "uTransfSegmentoEquipe.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class Transferencia : public EntidadesTest {
protected:
    // The base fixture comes up before the window is built, and TearDown goes the other way round,
    // so the window is destroyed while what the base prepared still stands.
    void SetUp() override
    {
        EntidadesTest::SetUp();
        f = std::make_unique<TfrmTransfSegmentoEquipe>();
        f->show();
    }
    void TearDown() override
    {
        f.reset();
        EntidadesTest::TearDown();
    }
    void escolhe(QPushButton *botao, const QString &segmento, const QString &codMun = QStringLiteral("355030"))
    {
        // The handler is registered before the click because the lookup is modal: mouseClick does
        // not return until the dialog is closed, so a later line could not choose the row. The
        // captures are by value, as the lambda runs after this statement has ended.
        aoAbrirModal([segmento, codMun](QWidget *d) { EscolheLinha(d, segmento, codMun); });
        QTest::mouseClick(botao, Qt::LeftButton);
    }
    // "cod_area/seq_equipe" of a list, sorted (the teams of one area come
    // in no fixed order).
    static QStringList Linhas(const QList<TEquipesSegmento> &l)
    {
        QStringList r;
        for (const TEquipesSegmento &e : l)
            r << e.cod_area + u'/' + e.seq_equipe;
        r.sort();
        return r;
    }
    // Reads the segment from the database and not from the window, which is how the tests tell a
    // move on screen from a written one. The blanks are trimmed so that the result compares equal
    // to a bare code such as "01".
    QString segmentoDa(const char *area)
    {
        return valor(QStringLiteral("select cd_segmento from lprax041 where cod_mun = '355030' and cod_area = '%1'")
                         .arg(QLatin1String(area)))
            .trimmed();
    }
    // The number is a position in the origin tree as it stands at the moment of the call. After a
    // move the rows close up, so a second marca(0) checks a different team.
    void marca(int no) { ArvoreItens(f->vstOrigem)->DefineMarcado(no, true); }
    std::unique_ptr<TfrmTransfSegmentoEquipe> f;
};

} // namespace

// The window moves teams, but the base keeps the segment on the area's row in lprax041. Moving one
// team therefore changes that single row, and the area's other team goes along once it is written.
TEST_F(Transferencia, OneCheckedTeamMovesItsWholeAreaWithBothTeams)
{
    EXPECT_EQ(f->windowTitle(), QStringLiteral("ZARVO - Transferência de Equipes"));
    escolhe(f->btnPesqSegmento_Origem, QStringLiteral("01"));
    escolhe(f->btnPesqSegmento_Destino, QStringLiteral("02"));
    EXPECT_EQ(f->edtNmMunicipio_Origem->text(), QStringLiteral("SAO PAULO"));
    EXPECT_EQ(f->edtDsSegmento_Destino->text(), QStringLiteral("SEGMENTO SUL"));
    EXPECT_EQ(Linhas(f->LinhasOrigem()), (QStringList{"0001/1", "0001/2", "0002/1", "0003/1"}));
    // The team of a type outside the list does not show.
    EXPECT_EQ(Linhas(f->LinhasDestino()), QStringList{"0004/1"});
    for (const TEquipesSegmento &e : f->LinhasOrigem()) {
        if (e.cod_area == QLatin1String("0001") && e.seq_equipe == QLatin1String("1")) {
            EXPECT_EQ(e.VolkNomeFanta, QStringLiteral("2077345 - UBS JARDIM"));
        }
    }
    EXPECT_TRUE(f->btnSair->isVisible());

    // One of the two teams of area 0001 (the lists come ordered by area).
    const TEquipesSegmento movida = f->LinhasOrigem().first();
    ASSERT_EQ(movida.cod_area, QStringLiteral("0001"));
    // If the first row is 0001/1, fica is "0001/2": the origin must then keep 0001/2, 0002/1 and
    // 0003/1, and the destination must show 0001/1 and 0004/1. With 0001/2 first, the two swap
    // places.
    const QString fica = movida.seq_equipe == QLatin1String("1") ? QStringLiteral("0001/2") : QStringLiteral("0001/1");
    marca(0);
    QTest::mouseClick(f->btnTransferir, Qt::LeftButton);
    EXPECT_TRUE(textos().isEmpty()) << textos().join(u'|').toStdString();
    EXPECT_TRUE(f->Pendente());
    EXPECT_TRUE(f->suiBtnGravar->isVisible());
    EXPECT_FALSE(f->btnSair->isVisible());
    EXPECT_EQ(Linhas(f->LinhasOrigem()), (QStringList{fica, "0002/1", "0003/1"}));
    EXPECT_EQ(Linhas(f->LinhasDestino()), (QStringList{"0001/" + movida.seq_equipe, "0004/1"}));
    EXPECT_EQ(segmentoDa("0001"), QStringLiteral("01")) << "nothing is written before Gravar";

    // The other team of the same area cannot follow: its code is listed.
    marca(0);
    // Row 0 is now the team named in fica, since its area still sorts first. The refusal looks at
    // the area code already listed in the destination, not at the team number.
    QTest::mouseClick(f->btnTransferir, Qt::LeftButton);
    EXPECT_EQ(textos(), QStringList{Atencao("Já existe(m) Equipe(s) com esse código no Segmento Territorial de "
                                            "Destino. Favor Verificar !")});

    // Emptied so that the comparison below sees only what Gravar says, without the refusal just
    // checked.
    mensagens.clear();
    QTest::mouseClick(f->suiBtnGravar, Qt::LeftButton);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Transferência realizada com sucesso !")});
    EXPECT_FALSE(f->Pendente());
    EXPECT_TRUE(f->btnSair->isVisible());
    EXPECT_EQ(segmentoDa("0001"), QStringLiteral("02"));
    // Area 0004 was in segment 02 from the start and the other two must still be in 01, so a write
    // that touched more than the moved area would show here.
    for (const char *outra : {"0002", "0003", "0004"})
        EXPECT_EQ(segmentoDa(outra), QLatin1String(outra) == QLatin1String("0004") ? "02" : "01") << outra;
    // Both teams of the area are now in the destination segment.
    QTest::mouseClick(f->suiBtnCancelar, Qt::LeftButton);
    // With nothing pending, Cancelar serves here as a plain reread. Before it the move had put
    // only one team of area 0001 on the destination side; the second appears because the lists now
    // come from the base.
    EXPECT_EQ(Linhas(f->LinhasDestino()), (QStringList{"0001/1", "0001/2", "0004/1"}));
}

TEST_F(Transferencia, EachRefusalInItsOrder)
{
    // The messages are never cleared in this test. Each step removes just the cause of the
    // previous refusal, so the five clicks must leave five texts, and their order shows which
    // check comes first.
    const QString origem = Atencao("Segmento Territorial de Origem não informado !");
    const QString destino = Atencao("Segmento Territorial de Destino não informado !");
    QTest::mouseClick(f->btnTransferir, Qt::LeftButton);
    escolhe(f->btnPesqSegmento_Origem, QStringLiteral("01"));
    QTest::mouseClick(f->btnTransferir, Qt::LeftButton);
    // Same code and same municipality as the origin, which is the case the equality check refuses.
    escolhe(f->btnPesqSegmento_Destino, QStringLiteral("01"));
    QTest::mouseClick(f->btnTransferir, Qt::LeftButton);
    // The same code in another municipality is refused by the municipality check.
    escolhe(f->btnPesqSegmento_Destino, QStringLiteral("01"), QStringLiteral("350950"));
    QTest::mouseClick(f->btnTransferir, Qt::LeftButton);
    // The pair of segments is valid at last, so only the lack of a checked team is left to refuse.
    escolhe(f->btnPesqSegmento_Destino, QStringLiteral("02"));
    QTest::mouseClick(f->btnTransferir, Qt::LeftButton);
    EXPECT_EQ(textos(), (QStringList{origem, destino, Atencao("Segmento Territorial de Origem igual de Destino !"),
                                     Atencao("Segmento Territorial de Destino de Município diferente do Segmento "
                                             "Territorial de Origem !"),
                                     Atencao("Selecione as Equipes que deseja Transferir !")}));
    EXPECT_FALSE(f->Pendente());
    // The count goes by segment code alone, in whatever municipality and for whatever team type.
    // It is therefore 2 although the window lists a single team for the destination.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax041 where cd_segmento = '02'")), 2);
}

TEST_F(Transferencia, APendingMoveBlocksSearchesAndClosingAndCancelarReadsTheBaseAgain)
{
    escolhe(f->btnPesqSegmento_Origem, QStringLiteral("01"));
    escolhe(f->btnPesqSegmento_Destino, QStringLiteral("02"));
    QTest::mouseClick(f->btnMarcarTodas, Qt::LeftButton);
    QTest::mouseClick(f->btnTransferir, Qt::LeftButton);
    ASSERT_TRUE(f->Pendente());
    // Both teams of area 0001 pass when they are sent in one click. In the first test the second
    // was refused because the first already stood in the destination.
    EXPECT_TRUE(f->LinhasOrigem().isEmpty());
    const QString pendente = Atencao("Primeiro você deve Gravar ou Cancelar a transferência efetuada !");
    // The two choices above opened lookups of their own, so the count starts again from zero.
    vistos = 0;
    QTest::mouseClick(f->btnPesqSegmento_Origem, Qt::LeftButton);
    QTest::mouseClick(f->btnPesqSegmento_Destino, Qt::LeftButton);
    EXPECT_EQ(vistos, 0) << "no lookup opens";
    f->close();
    EXPECT_TRUE(f->isVisible());
    // One text for each blocked attempt: the two searches and the close.
    EXPECT_EQ(textos(), (QStringList{pendente, pendente, pendente}));

    mensagens.clear();
    QTest::mouseClick(f->suiBtnCancelar, Qt::LeftButton);
    EXPECT_FALSE(f->Pendente());
    EXPECT_EQ(Linhas(f->LinhasOrigem()), (QStringList{"0001/1", "0001/2", "0002/1", "0003/1"}));
    EXPECT_EQ(Linhas(f->LinhasDestino()), QStringList{"0004/1"});
    // Three areas for the four teams listed in the origin, since area 0001 has two of them.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax041 where cd_segmento = '01' and cod_mun = '355030'")), 3);
    QTest::mouseClick(f->btnSair, Qt::LeftButton);
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(textos().isEmpty());
}

// A statement that fails on one area: the failure is shown, no area moves,
// and the move stays on screen to be written again or cancelled.
TEST_F(Transferencia, AFailureOnTheSecondOfThreeAreasMovesNone)
{
    // The refused area is the middle one of the three. Taken in order, 0001 has already been
    // updated when the error comes, so finding it back in segment 01 shows that the whole write
    // was undone and not merely stopped.
    recusa(QStringLiteral("lprax041"), QStringLiteral("update"), QStringLiteral("old.cod_area = '0002'"));
    escolhe(f->btnPesqSegmento_Origem, QStringLiteral("01"));
    escolhe(f->btnPesqSegmento_Destino, QStringLiteral("02"));
    QTest::mouseClick(f->btnMarcarTodas, Qt::LeftButton);
    QTest::mouseClick(f->btnTransferir, Qt::LeftButton);
    QTest::mouseClick(f->suiBtnGravar, Qt::LeftButton);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Erro ao gravar dados.")});
    for (const char *area : {"0001", "0002", "0003"})
        EXPECT_EQ(segmentoDa(area), QStringLiteral("01")) << area;
    // The failed write must leave the pending state and the moved rows alone, or the user could
    // neither press Gravar again nor cancel.
    EXPECT_TRUE(f->Pendente());
    EXPECT_TRUE(f->suiBtnGravar->isVisible());
    EXPECT_EQ(Linhas(f->LinhasDestino()), (QStringList{"0001/1", "0001/2", "0002/1", "0003/1", "0004/1"}));
    EXPECT_TRUE(log().contains(QLatin1String("uTransfSegmentoEquipe 0001 "))) << log().toStdString();
}
