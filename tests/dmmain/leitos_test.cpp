// The bed corrections tied to habilitations, on databases without keys as
// the upgrade and the habilitation import run them: WUX beds written from
// the valid habilitations, set back to none without them, and bed code 65
// from its fix table.
#include "CorrecoesFixture.h"

#include <QDate>
#include <QDateTime>

namespace {

const QString kU1 = QStringLiteral("3550300000001");
const QString kU2 = QStringLiteral("3550300000002");

} // namespace

// Each test fills the habilitation table, calls one routine through dm and compares the whole bed
// table, so a row the routine should not have touched also fails the test.
class Leitos : public CorrecoesTest {
protected:
    void SetUp() override
    {
        // googletest calls only the most derived SetUp, so the base class's preparation runs only
        // because of this call.
        CorrecoesTest::SetUp();
        // The open competence, after a closed one.
        insere("volkhist", {{"competencia", QStringLiteral("201508")}, {"dt_geracao", QDateTime(QDate(2015, 9, 1), QTime(0, 0))}});
        // The null dt_geracao marks 201509 as the open competence. A habilitation ending in 201509
        // still counts and one ending in 201508 has expired.
        insere("volkhist", {{"competencia", QStringLiteral("201509")}, {"dt_geracao", QVariant()}});
    }
    // The first competence is fixed at 201401, so in these tests validity depends on the final one
    // alone.
    void habilitacao(const QString &unidade, const char *codigo, const char *final, int leitos)
    {
        insere("lprax045", {{"unidade_id", unidade}, {"co_habilitacao", QString::fromLatin1(codigo)},
                            {"cmpt_inicial", QStringLiteral("201401")}, {"cmpt_final", QString::fromLatin1(final)},
                            {"qt_leitos", leitos}});
    }
    // The user ANA marks a row that was there before the routine. Rows the habilitation routines
    // create carry PRAX, and updated rows keep ANA.
    void leito(const QString &unidade, const char *codigo, const char *tipo, int exist, int contr, int wux)
    {
        insere("lprax002", {{"unidade_id", unidade}, {"cod_leito", QString::fromLatin1(codigo)},
                            {"codtpleito", QString::fromLatin1(tipo)}, {"qtde_exist", exist}, {"qtde_contr", contr},
                            {"qtde_wux", wux}, {"usuario", QStringLiteral("ANA")}});
    }
    // Every bed row: establishment, code, type, existing, contracted, WUX,
    // user.
    QStringList leitos()
    {
        // The comparison of lists depends on position, so the order by is part of every
        // expectation.
        return linhas(QStringLiteral("select unidade_id, cod_leito, codtpleito, qtde_exist, qtde_contr, qtde_wux, "
                                     "usuario from lprax002 order by unidade_id, cod_leito, codtpleito"));
    }
    // Puts the establishment before the six other columns of leitos(): "75|3|0|0|5|PRAX" is code
    // 75, type 3, none existing or contracted, 5 WUX, written by PRAX.
    static QString l(const QString &u, const char *resto) { return u + u'|' + QLatin1String(resto); }
};

TEST_F(Leitos, ValidHabilitationsWriteTheirBedCodesCreatingMissingRows)
{
    habilitacao(kU1, "2601", "201512", 5);   // new row 75, type 3
    habilitacao(kU1, "0636", "201509", 2);   // new row 87, type 2 (valid in the open competence itself)
    habilitacao(kU1, "2603", "201508", 9);   // expired: nothing
    habilitacao(kU1, "2604", "201512", 4);   // an existing row of another type is updated
    leito(kU1, "76", "1", 6, 6, 0);
    habilitacao(kU2, "2606", "201512", 3);   // two rows: the one read last decides
    habilitacao(kU2, "2606", "201601", 8);
    habilitacao(kU2, "2802", "201512", 1);
    habilitacao(kU2, "2803", "201512", 2);
    // The type-3 routine is the one that writes 2696, to bed code 74, so no row 74 may appear
    // below.
    habilitacao(kU2, "2696", "201512", 7);   // not this routine's
    ASSERT_TRUE(dm->AtualizaLeitosWuxHabilitacao()) << log().toStdString();
    // Created rows have zero existing and contracted beds. The update of 76 changes only the WUX
    // count, from 0 to 4, and keeps type 1 and the 6 beds. Code 79 gets 8, not 3 + 8 = 11, because
    // this routine does not add rows up.
    EXPECT_EQ(leitos(), QStringList({l(kU1, "75|3|0|0|5|PRAX"), l(kU1, "76|1|6|6|4|ANA"), l(kU1, "87|2|0|0|2|PRAX"),
                                     l(kU2, "79|3|0|0|8|PRAX"), l(kU2, "92|3|0|0|1|PRAX"), l(kU2, "93|3|0|0|2|PRAX")}));
    EXPECT_EQ(valor(QStringLiteral("select cast(data_atu as date) from lprax002 where cod_leito = '75'")),
              QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    // The routine must end its own transaction before it returns.
    EXPECT_FALSE(dm->ibtUpdates.active());
}

TEST_F(Leitos, WithoutAnOpenCompetenceEveryHabilitationIsValid)
{
    // Only the closed 201508 remains. The habilitation below ends in 201401, before even that one,
    // so it is written only if no competence is compared at all.
    executa(QStringLiteral("delete from volkhist where dt_geracao is null"));
    habilitacao(kU1, "2603", "201401", 9);
    ASSERT_TRUE(dm->AtualizaLeitosWuxHabilitacao()) << log().toStdString();
    EXPECT_EQ(leitos(), QStringList({l(kU1, "78|3|0|0|9|PRAX")}));
}

TEST_F(Leitos, SummedHabilitationsWriteOneBedCode)
{
    habilitacao(kU1, "2602", "201512", 3);
    habilitacao(kU1, "2610", "201512", 4);
    habilitacao(kU1, "2605", "201512", 2);
    habilitacao(kU1, "2611", "201508", 9);   // expired
    habilitacao(kU2, "2611", "201512", 6);
    leito(kU2, "82", "1", 1, 1, 1);
    ASSERT_TRUE(dm->AtualizaLeitosWuxSomaHabilitacao()) << log().toStdString();
    // 2602 and 2610 add up to 3 + 4 = 7 on code 81. Code 82 takes 2605 and 2611: the first
    // establishment gets 2 because its 2611 has expired, the second gets 6 from 2611 alone, on its
    // existing type-1 row.
    EXPECT_EQ(leitos(), QStringList({l(kU1, "81|3|0|0|7|PRAX"), l(kU1, "82|3|0|0|2|PRAX"), l(kU2, "82|1|1|1|6|ANA")}));
}

// Unlike in the two routines above, a row of another type does not count as the existing row here.
TEST_F(Leitos, TypeThreeHabilitationsTouchOnlyTypeThreeRows)
{
    habilitacao(kU1, "2696", "201512", 5);   // a type-1 row of 74 stays; a type-3 row is created beside it
    leito(kU1, "74", "1", 2, 2, 2);
    habilitacao(kU1, "2697", "201512", 6);   // an existing type-3 row of 80 is updated
    leito(kU1, "80", "3", 1, 1, 1);
    habilitacao(kU1, "2698", "201508", 9);   // expired
    ASSERT_TRUE(dm->AtualizaLeitosWuxHabilitacaoTipo3()) << log().toStdString();
    EXPECT_EQ(leitos(), QStringList({l(kU1, "74|1|2|2|2|ANA"), l(kU1, "74|3|0|0|5|PRAX"), l(kU1, "80|3|1|1|6|ANA")}));
}

TEST_F(Leitos, BedCodesWithoutAValidHabilitationGoBackToNoWuxBeds)
{
    // A null habilitacao means that none is inserted for the bed. Every bed starts with 5 WUX
    // beds, so wuxDepois is 5 when the row is kept and 0 when it is reset.
    const struct {
        const char *leito, *tipo, *habilitacao, *final;
        int wuxDepois;
    } casos[] = {
        {"75", "3", "2601", "201512", 5}, // valid: kept
        {"78", "3", "2603", "201508", 0}, // expired
        {"87", "2", nullptr, nullptr, 0}, // no habilitation
        {"74", "1", "2698", "201512", 0}, // another habilitation's bed code
        {"74", "3", "2698", "201512", 0}, // every type of the code
        {"93", "3", "2803", "201509", 5}, // valid in the open competence
        {"81", "3", "2602", "201508", 0}, // summed: expired
        {"82", "3", "2611", "201512", 5}, // summed: one of the two is valid
        {"90", "3", nullptr, nullptr, 5}, // no code of these routines
    };
    for (const auto &c : casos) {
        leito(kU1, c.leito, c.tipo, 8, 7, 5);
        if (c.habilitacao)
            habilitacao(kU1, c.habilitacao, c.final, 5);
    }
    // Both routines run over the same rows because each has its own bed codes: the second handles
    // 81 and 82, which are fed by sums. Code 90 belongs to neither and must survive both.
    ASSERT_TRUE(dm->ZeraLeitosWuxSemHabilitacao()) << log().toStdString();
    ASSERT_TRUE(dm->ZeraLeitosWuxSomaSemHabilitacao()) << log().toStdString();
    // The lookup needs code and type together, since code 74 is there with types 1 and 3.
    for (const auto &c : casos)
        EXPECT_EQ(valor(QStringLiteral("select qtde_exist || '|' || qtde_contr || '|' || qtde_wux from lprax002 "
                                       "where cod_leito = :c and codtpleito = :t"),
                        {{"c", QString::fromLatin1(c.leito)}, {"t", QString::fromLatin1(c.tipo)}}),
                  QStringLiteral("8|7|%1").arg(c.wuxDepois))
            << c.leito << " type " << c.tipo;
    EXPECT_EQ(conta("lprax002"), int(std::size(casos))) << "no row is deleted";
}

TEST_F(Leitos, BedCode65IsRewrittenFromTheFixTable)
{
    // Only the first establishment is registered, so the fix row of the second one must create no
    // bed.
    insere("lprax004", {{"unidade_id", kU1}});
    leito(kU1, "65", "1", 1, 1, 1);
    leito(kU1, "65", "3", 2, 2, 2);
    leito(kU1, "75", "3", 2, 2, 2);
    insere("acerto_leito65", {{"unidade_id", kU1}, {"qtde_wux", 10}});
    insere("acerto_leito65", {{"unidade_id", kU2}, {"qtde_wux", 4}});   // no such establishment
    ASSERT_TRUE(dm->AcertaLeito65_LPRAX002()) << log().toStdString();
    // The type-1 and type-3 rows of code 65 give way to a single type-3 row with the fix count as
    // existing and WUX beds. Code 75 keeps its values.
    EXPECT_EQ(leitos(), QStringList({l(kU1, "65|3|10|0|10|VERSAO_2840"), l(kU1, "75|3|2|2|2|ANA")}));
}

TEST_F(Leitos, BedCode65LosesTheBedsOfItsHabilitations)
{
    // fixos is the count in the fix table, h2802 and h2803 are the beds of the two habilitations,
    // and depois is "existing|WUX", or empty when no bed row remains. A zero inserts no row.
    const struct {
        const char *unidade;
        int fixos, h2802, h2803;
        bool leito65;
        const char *depois;
    } casos[] = {
        {"3550300000001", 10, 3, 1, true, "6|6"},    // 10 - 4
        {"3550300000002", 10, 6, 4, true, ""},       // 10 - 10: deleted
        {"3550300000003", 10, 12, 0, true, ""},      // below 1: deleted
        {"3550300000004", 10, 3, 0, false, ""},      // no bed-65 row: nothing
        {"3550300000005", 0, 0, 0, true, "3|3"},     // no valid habilitation: untouched
    };
    for (const auto &c : casos) {
        const QString u = QString::fromLatin1(c.unidade);
        if (c.leito65)
            leito(u, "65", "3", 3, 3, 3);
        if (c.fixos)
            insere("acerto_leito65", {{"unidade_id", u}, {"qtde_wux", c.fixos}});
        if (c.h2802)
            habilitacao(u, "2802", "201512", c.h2802);
        if (c.h2803)
            habilitacao(u, "2803", "201512", c.h2803);
    }
    // Were it counted, the first case would end at 10 - 9 = 1 instead of 6.
    habilitacao(QStringLiteral("3550300000001"), "2803", "201508", 5);   // expired: not counted
    ASSERT_TRUE(dm->AcertaLeito65()) << log().toStdString();
    // An establishment without bed rows gives an empty list, which joins to "" and so matches both
    // the deleted rows and the one that never existed.
    for (const auto &c : casos)
        EXPECT_EQ(linhas(QStringLiteral("select qtde_exist || '|' || qtde_wux from lprax002 where unidade_id = :u"),
                         {{"u", QString::fromLatin1(c.unidade)}})
                      .join(u' '),
                  QString::fromLatin1(c.depois))
            << c.unidade;
}

TEST_F(Leitos, ADatabaseErrorIsLoggedUnderTheRoutinesTagAndRolledBack)
{
    insere("lprax004", {{"unidade_id", kU1}});
    insere("acerto_leito65", {{"unidade_id", kU1}, {"qtde_wux", 10}});
    // One habilitation for each group of routines, so that each has something to write; with
    // nothing to do, a routine could succeed without reaching the missing table.
    for (const char *h : {"2601", "2602", "2696", "2802"})
        habilitacao(kU1, h, "201512", 1);
    // Every routine reaches the bed table, which is gone.
    executa(QStringLiteral("drop table lprax002"));
    const struct {
        bool (TdmMain::*rotina)();
        const char *tag;
    } casos[] = {
        {&TdmMain::AtualizaLeitosWuxHabilitacao, "uDmMain 12061 "},
        {&TdmMain::AtualizaLeitosWuxSomaHabilitacao, "uDmMain 12061 "},
        {&TdmMain::AtualizaLeitosWuxHabilitacaoTipo3, "uDmMain 12145 "},
        {&TdmMain::ZeraLeitosWuxSemHabilitacao, "uDmMain 12237 "},
        {&TdmMain::ZeraLeitosWuxSomaSemHabilitacao, "uDmMain 12237 "},
        {&TdmMain::AcertaLeito65_LPRAX002, "uDmMain 9896 "},
        {&TdmMain::AcertaLeito65, "uDmMain 9981 "},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tag);
        // Some routines share a tag, such as 12061, so a line left by the one before would satisfy
        // the check below.
        QFile::remove(m_pasta.path() + QStringLiteral("zarvo_erro.log"));
        // unique_ptr has no ->* operator, hence get(). The outer parentheses are needed because a
        // call binds tighter than ->*.
        EXPECT_FALSE((dm.get()->*c.rotina)());
        EXPECT_TRUE(log().contains(QLatin1String(c.tag))) << log().toStdString();
        EXPECT_FALSE(dm->ibtUpdates.active());
        EXPECT_FALSE(dm->ibtConsultas.active());
    }
}
