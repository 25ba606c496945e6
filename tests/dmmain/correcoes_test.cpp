// The registry data corrections, on databases without keys as the upgrade
// runs them: the renumbering of establishments whose key drifted from their
// registry number (in both databases, with the link checksums), the
// corrections of links, equipment, teams and legal natures, the removal of
// rows left without their link, and the closing of duplicated history
// links.
#include "CorrecoesFixture.h"

#include "uTipos.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTime>

namespace {

// The same professional key appears in the links, teams and history versions below, so rows differ
// only in the columns a test varies; the orphan-row tests add a second professional as a control.
const QString kProf = QStringLiteral("1234567890100000");

// A link as the fixture writes it, under a key.
TVinculoProf Vinculo(const QString &unidadeId)
{
    // SetUp stores these same values in lprax021, and the tests pass this struct to
    // ChecksumVinculo for the checksum they expect. SetUp writes the hours again as the numbers
    // 10, 20 and 0, so a change to the hours here must be made there too, or the expected
    // checksums stop matching the rows.
    TVinculoProf v;
    v.unidade_id = unidadeId;
    v.prof_id = kProf;
    v.cod_cbo = QStringLiteral("225125");
    v.tp_wux_nao_wux = QStringLiteral("P");
    v.ind_vinc = QStringLiteral("010101");
    v.cghoraoutr = QStringLiteral("10");
    v.cg_horaamb = QStringLiteral("20");
    v.cghorahosp = QStringLiteral("0");
    v.conselhoid = QStringLiteral("71");
    v.n_registro = QStringLiteral("123456");
    v.sg_uf_crm = QStringLiteral("SP");
    v.tp_preceptor = QStringLiteral("0");
    v.tp_residente = QStringLiteral("0");
    return v;
}

} // namespace

// ---------------------------------------------------------------------------
// Key renumbering

class ChaveUnidades : public CorrecoesTest {
protected:
    // Two establishments out of line, one without registry number (null),
    // one with an empty one and one in line.
    const QString kA = QStringLiteral("3550300000001"), kNovaA = QStringLiteral("3550302077485");
    // A key in line is the municipality code followed by the registry number: "355031" and
    // "1234567" give 3550311234567, which is kNovaB. In the same way "355030" and "2077485" give
    // kNovaA.
    const QString kB = QStringLiteral("3550319999999"), kNovaB = QStringLiteral("3550311234567");
    // Without a registry number no new key can be built, so both rows must come through the
    // renumbering under their old keys, the null one as well as the empty one.
    const QString kSemVolk = QStringLiteral("3550300000003"), kVolkVazio = QStringLiteral("3550300000004");
    const QString kEmLinha = QStringLiteral("3550307654321");

    // Fills both databases with matching rows. The last argument of insere selects the history
    // when true; left out, the row goes to the registry.
    void SetUp() override
    {
        CorrecoesTest::SetUp();
        // The registry number is a QVariant so that one column can carry a value, a null and an
        // empty text.
        const struct {
            QString unidade;
            QVariant volk;
            const char *mun;
        } estabelecimentos[] = {{kA, QStringLiteral("2077485"), "355030"}, {kB, QStringLiteral("1234567"), "355031"},
                                {kSemVolk, QVariant(), "355030"},           {kVolkVazio, QString(), "355030"},
                                {kEmLinha, QStringLiteral("7654321"), "355030"}};
        // Each establishment gets one registry row and two history rows, which is where the counts
        // in the tests come from: 5 rows in the registry, 10 in the history, 2 history rows per
        // key.
        for (const auto &e : estabelecimentos) {
            insere("lprax004", {{"unidade_id", e.unidade}, {"volk", e.volk}, {"codmungest", QString::fromLatin1(e.mun)}});
            // Two versions of the same key show that a renumbering moves a key's whole history and
            // not just one competence.
            for (const char *competencia : {"201507", "201508"})
                insere("lprax004", {{"unidade_id", e.unidade}, {"volk", e.volk}, {"cmpt_ini", QString::fromLatin1(competencia)},
                                    {"cmpt_fim", QStringLiteral("999912")}},
                       true);
        }
        // Only the two establishments out of line have links, so the keys found in lprax021 are
        // exactly the old pair or the new pair, depending on whether the renumbering took effect.
        // The checksum "x" is a value no real calculation is expected to give: while it is still
        // there, the link was not recalculated.
        for (const QString &u : {kA, kB}) {
            const TVinculoProf v = Vinculo(u);
            insere("lprax021", {{"unidade_id", u}, {"prof_id", v.prof_id}, {"cod_cbo", v.cod_cbo},
                                {"ind_vinc", v.ind_vinc}, {"tp_wux_nao_wux", v.tp_wux_nao_wux},
                                {"cghoraoutr", 10}, {"cg_horaamb", 20}, {"cghorahosp", 0},
                                {"conselhoid", v.conselhoid}, {"n_registro", v.n_registro},
                                {"sg_uf_crm", v.sg_uf_crm}, {"tp_preceptor", v.tp_preceptor},
                                {"tp_residente", v.tp_residente}, {"checksum", QStringLiteral("x")}});
            // The history copy of the link is written without a checksum; the tests look at
            // checksums in the registry alone.
            insere("lprax021", {{"unidade_id", u}, {"prof_id", v.prof_id}, {"cod_cbo", v.cod_cbo},
                                {"ind_vinc", v.ind_vinc}, {"tp_wux_nao_wux", v.tp_wux_nao_wux},
                                {"cmpt_ini", QStringLiteral("201508")}, {"cmpt_fim", QStringLiteral("999912")}},
                   true);
            // The bed row stands for the tables that merely carry the establishment's key. It
            // exists in the registry only, and the rollback test uses it to see whether a change
            // made before the failing statement is undone.
            insere("lprax002", {{"unidade_id", u}, {"cod_leito", QStringLiteral("75")}, {"codtpleito", QStringLiteral("3")},
                                {"qtde_wux", 2}});
        }
        // A mobile unit of the establishment in line whose regulation centre
        // is A, in both databases.
        for (const bool h : {false, true})
            insere("lprax081", {{"unidade_id", kEmLinha}, {"unidade_id_central", kA},
                                {"seq_base_central", QStringLiteral("1")}, {"data_ativ", QDate(2015, 1, 1)}},
                   h);
    }

    // Gives the distinct keys of a table in ascending order, joined by blanks, so a whole table is
    // compared with one string. The distinct folds the two history versions of an establishment
    // into one entry.
    QString chaves(const char *tabela, bool historico)
    {
        // The table name is put into the text because a bound parameter can stand for a value but
        // not for a table.
        return linhas(QStringLiteral("select distinct unidade_id from %1 order by 1").arg(QLatin1String(tabela)), {},
                      historico)
            .join(u' ');
    }
};

// The full run: both keys out of line change in both databases, the three other establishments
// keep theirs, and all three transactions are closed at the end.
TEST_F(ChaveUnidades, RenumbersEveryEstablishmentOutOfLineInBothDatabasesWithItsChecksums)
{
    ASSERT_TRUE(dm->AcertaChaveUnidades_LPRAX004()) << log().toStdString();
    EXPECT_FALSE(dm->ibtUpdates.active());
    EXPECT_FALSE(dm->ibtHistoricoUpd.active());
    EXPECT_FALSE(dm->ibtConsultas.active()) << "the read transaction is ended";
    // The expected keys are sorted before the comparison because chaves returns them in the order
    // of the database; listed by hand they would have to follow the renumbered values, where A's
    // new key falls between kVolkVazio and kEmLinha.
    const QStringList todas = {kSemVolk, kVolkVazio, kEmLinha, kNovaB, kNovaA};
    QStringList ordenadas = todas;
    ordenadas.sort();
    for (const bool h : {false, true}) {
        SCOPED_TRACE(h ? "history" : "registry");
        EXPECT_EQ(chaves("lprax004", h), ordenadas.join(u' '));
        EXPECT_EQ(chaves("lprax021", h), kNovaA + u' ' + kNovaB);
        // The row's own key belongs to the establishment in line and must stay, while the
        // reference to its regulation centre follows A. A renumbering limited to the column
        // unidade_id would leave this reference pointing at a key that no longer exists.
        EXPECT_EQ(valor(QStringLiteral("select unidade_id || '|' || unidade_id_central from lprax081"), {}, h),
                  kEmLinha + u'|' + kNovaA);
    }
    EXPECT_EQ(conta("lprax004", true), 10) << "every competence follows";
    EXPECT_EQ(chaves("lprax002", false), kNovaA + u' ' + kNovaB);
    // The expected checksum is calculated over the link with its new key, so this proves that the
    // "x" was replaced and that the calculation came after the key change, not before it.
    EXPECT_EQ(linhas(QStringLiteral("select unidade_id, checksum from lprax021 order by unidade_id")),
              QStringList({kNovaA + u'|' + ChecksumVinculo(Vinculo(kNovaA)),
                           kNovaB + u'|' + ChecksumVinculo(Vinculo(kNovaB))}));
    EXPECT_TRUE(log().isEmpty()) << log().toStdString();
}

// The first call does the real work; the second meets keys that already equal municipality plus
// registry number. The correction can therefore be repeated without harm, and an empty list of
// pairs counts as success.
TEST_F(ChaveUnidades, NothingOutOfLineIsTrueAndTouchesNothing)
{
    ASSERT_TRUE(dm->AcertaChaveUnidades_LPRAX004());
    ASSERT_TRUE(dm->AcertaChaveUnidades_LPRAX004()) << "a second run finds nothing";
    EXPECT_EQ(conta("lprax004", false), 5);
}

TEST_F(ChaveUnidades, APairWhoseNewKeyIsTakenLeavesTheOthersRenumberedAndGivesFalse)
{
    // The primary keys are there (the registry refuses a second row under
    // A's new key), the foreign keys are not, as in the upgrade's base.
    ASSERT_TRUE(dm->CriaPKs()) << log().toStdString();
    // This row occupies the key A should move to. It is itself in line, since "355030" and
    // "2077485" give exactly its key, so it does not become a pair of its own.
    insere("lprax004", {{"unidade_id", kNovaA}, {"volk", QStringLiteral("2077485")}, {"codmungest", QStringLiteral("355030")}});
    // The select has no order, so the test checks first that A is what the database returns first.
    // Were B first, its success would say nothing about whether the run goes on after a failure.
    ASSERT_EQ(linhas(QStringLiteral("select unidade_id from lprax004 where volk is not null and volk <> '' "
                                    "and codmungest || volk <> unidade_id")).first(),
              kA)
        << "the failing pair comes first";

    // One failed pair is enough for False, even though B is renumbered completely.
    EXPECT_FALSE(dm->AcertaChaveUnidades_LPRAX004());
    EXPECT_FALSE(dm->ibtUpdates.active()) << "the failed renumbering was rolled back";
    EXPECT_TRUE(log().contains(QStringLiteral("udmMain 123 update lprax004 set unidade_id = :nova where "
                                              "unidade_id = :anterior\r\n")))
        << log().toStdString();
    // A is as it was in both databases, its bed row (renamed before the
    // failing statement) too; B was renumbered in both.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from lprax004 where unidade_id = :u"), {{"u", kA}}), "1");
    // The count of 1 under the old key shows that A's registry changes form one unit: the bed row
    // had already moved when the update of lprax004 was refused, and the rollback moved it back.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from lprax002 where unidade_id = :u"), {{"u", kA}}), "1");
    // A's two history versions keep the old key as well, so a registry renumbering that fails does
    // not leave the history ahead of it.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from lprax004 where unidade_id = :u"), {{"u", kA}}, true), "2");
    // The "x" is still in place for A, whereas B below has a calculated checksum: the
    // recalculation belongs to the pair and shares its fate.
    EXPECT_EQ(valor(QStringLiteral("select checksum from lprax021 where unidade_id = :u"), {{"u", kA}}), "x");
    EXPECT_EQ(valor(QStringLiteral("select checksum from lprax021 where unidade_id = :u"), {{"u", kNovaB}}),
              ChecksumVinculo(Vinculo(kNovaB)));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from lprax004 where unidade_id = :u"), {{"u", kNovaB}}, true), "2");
}

// The two databases have separate transactions, and the registry's is not undone when the history
// fails. The result is then a registry with new keys beside a history with old ones, reported by
// False and by the log.
TEST_F(ChaveUnidades, AHistoryThatCannotFollowFailsTheCorrectionButKeepsTheRegistrysRenumbering)
{
    // Removing one history table makes a single statement of the history renumbering fail for any
    // pair, while the registry still has all its tables.
    executa(QStringLiteral("drop table lprax082"), {}, true);
    EXPECT_FALSE(dm->AcertaChaveUnidades_LPRAX004());
    EXPECT_EQ(chaves("lprax021", false), kNovaA + u' ' + kNovaB);
    EXPECT_EQ(chaves("lprax021", true), kA + u' ' + kB) << "each pair's history rolled back whole";
    // The statement is logged twice, once for A and once for B: the failure of the first pair's
    // history does not stop the second pair.
    EXPECT_EQ(log().count(QStringLiteral("udmHistorico 2796 update LPRAX082")), 2) << log().toStdString();
    EXPECT_FALSE(dm->ibtHistoricoUpd.active());
}

// Here the failure lies in the query that lists the pairs, before any key is changed. It is logged
// under the routine's own tag, and the read transaction must be closed on this path too.
TEST_F(ChaveUnidades, AListThatCannotBeReadIsLoggedAndGivesFalse)
{
    // The query needs volk to build the new keys, so without the column it cannot run at all.
    executa(QStringLiteral("alter table lprax004 drop volk"));
    EXPECT_FALSE(dm->AcertaChaveUnidades_LPRAX004());
    EXPECT_TRUE(log().contains(QStringLiteral("uDmMain - AcertaChaveUnidades_LPRAX004 - 001 - "))) << log().toStdString();
    EXPECT_FALSE(dm->ibtConsultas.active());
}

TEST_F(ChaveUnidades, TheHistoryFollowsAKeyOrChangesNothing)
{
    // A key without history rows, and equal keys: every statement runs,
    // nothing changes, True.
    const QString semHistoria = QStringLiteral("3550300000099");
    // The first pair has no rows under its old key, the second has the same key on both sides.
    // Both must succeed and leave the 10 history rows, B's two among them, as they were.
    for (const auto &par : {std::pair{semHistoria, QStringLiteral("3550300000098")}, std::pair{kB, kB}}) {
        EXPECT_TRUE(hist->TrocaUnidadeHistorico(par.first, par.second));
        EXPECT_EQ(conta("lprax004", true), 10);
        EXPECT_EQ(valor(QStringLiteral("select count(*) from lprax004 where unidade_id = :u"), {{"u", kB}}, true), "2");
    }
    EXPECT_FALSE(dm->ibtHistoricoUpd.active());
    // Called directly, without the registry's renumbering before it, to separate what the history
    // routine changes from what the rest of the correction does.
    EXPECT_TRUE(hist->TrocaUnidadeHistorico(kA, kNovaA));
    // The lone lprax081 row is owned by the establishment in line, so no filter is needed, and its
    // reference to the centre shows that the history also follows columns other than the key
    // itself.
    EXPECT_EQ(valor(QStringLiteral("select unidade_id_central from lprax081"), {}, true), kNovaA);
    // In the registry only the checksums of the new key: A is still there
    // under its old key and has no links under the new one.
    EXPECT_EQ(chaves("lprax021", false), kA + u' ' + kB);
}

// The history renumbering is all or nothing: after one failed statement the changes of the others
// are rolled back, whatever their place in the sequence.
TEST_F(ChaveUnidades, AFailingHistoryStatementRollsBackTheWholeHistoryAndTheOthersStillRun)
{
    executa(QStringLiteral("drop table lprax082"), {}, true);
    EXPECT_FALSE(hist->TrocaUnidadeHistorico(kA, kNovaA));
    EXPECT_FALSE(dm->ibtHistoricoUpd.active());
    EXPECT_TRUE(log().contains(QStringLiteral("udmHistorico 2796 update LPRAX082 set unidade_id = :nova where "
                                              "unidade_id = :anterior\r\n")))
        << log().toStdString();
    // A table other than the missing one must not turn up in the log, so one error does not make
    // the remaining statements fail and be logged in its wake.
    EXPECT_FALSE(log().contains(QStringLiteral("LPRAX083"))) << "only the failing statement is logged";
    // Both versions of A and the regulation centre's reference are read back under the old key,
    // which covers two tables changed by different statements.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from lprax004 where unidade_id = :u"), {{"u", kA}}, true), "2");
    EXPECT_EQ(valor(QStringLiteral("select unidade_id_central from lprax081"), {}, true), kA);
}

// A save of an establishment whose key changed: the renumbering joins the
// save's transaction and commits nothing itself.
TEST_F(ChaveUnidades, JoinedToASaveTheRenumberingWaitsForTheSavesCommit)
{
    // The save opens the transaction and stays its owner. IniciaTransacao must come before
    // TrocaUnidade with true, because the renumbering then works inside a transaction it expects
    // to be open.
    QString usuario;
    ASSERT_TRUE(dm->IniciaTransacao(usuario));
    ASSERT_TRUE(dm->TrocaUnidade(kA, kNovaA, true));
    // Still active after the call: had the renumbering committed, a save that failed later could
    // no longer take the new key back.
    EXPECT_TRUE(dm->ibtUpdates.active());
    // This read does not see uncommitted changes, so it still finds the old keys although the
    // renumbering has already run.
    EXPECT_EQ(chaves("lprax021", false), kA + u' ' + kB);
    // True commits. Only now does the new key become visible, together with the checksum
    // calculated for it.
    dm->FinalizaTransacao(true);
    EXPECT_EQ(valor(QStringLiteral("select checksum from lprax021 where unidade_id = :u"), {{"u", kNovaA}}),
              ChecksumVinculo(Vinculo(kNovaA)));
}

// ---------------------------------------------------------------------------
// Corrections of links, equipment, teams and legal natures

namespace {

// The same key is written out as text in the equipment cases and as the default of versao, so a
// change here has to be made there as well.
const QString kU1 = QStringLiteral("3550300000001");
const QString kU2 = QStringLiteral("3550300000002");

} // namespace

using CorrecoesRegistro = CorrecoesTest;

// A link code is kept only if the reference has exactly that code. "0101" is the beginning of the
// valid "010101" and still becomes "000000", so a partial match is not enough.
TEST_F(CorrecoesRegistro, LinkCodesOutsideTheReferenceBecomeZeroes)
{
    insere("nprax058", {{"ind_vinc", QStringLiteral("010101")}});
    // With no links in the table the correction has no row to change, and that counts as success.
    ASSERT_TRUE(dm->AcertaIndVinc_LPRAX021()) << "nothing to correct";
    const struct {
        const char *cbo;
        QString ind_vinc;
        const char *depois;
    } casos[] = {{"225125", QStringLiteral("010101"), "010101"}, {"225130", QStringLiteral("999999"), "000000"},
                 {"225135", QStringLiteral("0101"), "000000"}};
    // The occupation code differs from case to case only to label the row, so that the check below
    // can find it again.
    for (const auto &c : casos)
        insere("lprax021", {{"unidade_id", kU1}, {"prof_id", kProf}, {"cod_cbo", QString::fromLatin1(c.cbo)},
                            {"tp_wux_nao_wux", QStringLiteral("P")}, {"ind_vinc", c.ind_vinc}});
    ASSERT_TRUE(dm->AcertaIndVinc_LPRAX021()) << log().toStdString();
    for (const auto &c : casos)
        EXPECT_EQ(valor(QStringLiteral("select ind_vinc from lprax021 where cod_cbo = :c"),
                        {{"c", QString::fromLatin1(c.cbo)}}),
                  QString::fromLatin1(c.depois))
            << c.cbo;
}

// The pair of equipment code and type is compared with the reference, not the type alone: code 01
// with type 9 is replaced, code 02 with type 4 is left.
TEST_F(CorrecoesRegistro, EquipmentTypesComeFromTheFirstReferenceRowOrBecomeEmpty)
{
    // Type 2 is inserted before type 1 and the expected result is 1, so the first row means the
    // lowest type and not the one stored first.
    for (const char *tipo : {"2", "1"})
        insere("nprax023", {{"cod_equip", QStringLiteral("01")}, {"codtpequip", QString::fromLatin1(tipo)}});
    insere("nprax023", {{"cod_equip", QStringLiteral("02")}, {"codtpequip", QStringLiteral("4")}});
    const struct {
        const char *unidade, *equip, *tipo, *depois;
    } casos[] = {
        {"3550300000001", "01", "9", "1"}, // a pair absent: the code's first type
        {"3550300000001", "02", "4", "4"}, // in the reference: untouched
        {"3550300000002", "99", "1", ""},  // a code absent from the reference
    };
    for (const auto &c : casos)
        insere("lprax020", {{"unidade_id", QString::fromLatin1(c.unidade)}, {"cod_equip", QString::fromLatin1(c.equip)},
                            {"codtpequip", QString::fromLatin1(c.tipo)}});
    ASSERT_TRUE(dm->AcertaTpEquipamento_LPRAX020()) << log().toStdString();
    for (const auto &c : casos)
        EXPECT_EQ(valor(QStringLiteral("select codtpequip from lprax020 where unidade_id = :u and cod_equip = :e"),
                        {{"u", QString::fromLatin1(c.unidade)}, {"e", QString::fromLatin1(c.equip)}}),
                  QString::fromLatin1(c.depois))
            << c.equip;
}

// A null, an empty and a blank name all count as missing. Such a team takes the description of its
// area; where the area has none, or there is no area, it becomes "Equipe". A name already given is
// kept.
TEST_F(CorrecoesRegistro, TeamsWithoutReferenceNameTakeTheirAreasOrEquipe)
{
    insere("lprax041", {{"cod_mun", QStringLiteral("3550308")}, {"cod_area", QStringLiteral("0001")},
                        {"ds_area", QStringLiteral("AREA NORTE")}});
    // A description made only of blanks must be treated as none, or team 3 would get a name that
    // looks empty.
    insere("lprax041", {{"cod_mun", QStringLiteral("3550308")}, {"cod_area", QStringLiteral("0002")},
                        {"ds_area", QStringLiteral("   ")}});
    // Team 5 belongs to the area with a description and still ends as "Equipe": its type 99 is
    // passed over by the step that copies descriptions, and the final statement fills whatever is
    // still without a name.
    const struct {
        const char *area, *seq, *tipo;
        QVariant nome;
        const char *depois;
    } casos[] = {
        {"0001", "1", "01", QVariant(), "AREA NORTE"},     // the area's description
        {"0001", "2", "02", QStringLiteral("  "), "AREA NORTE"},
        {"0002", "3", "01", QVariant(), "Equipe"},         // a blank description
        {"0003", "4", "01", QString(), "Equipe"},          // no area
        {"0001", "5", "99", QVariant(), "Equipe"},         // outside the registry's types: the final statement
        {"0001", "6", "01", QStringLiteral("ESF VILA"), "ESF VILA"},
    };
    for (const auto &c : casos)
        insere("lprax037", {{"cod_mun", QStringLiteral("3550308")}, {"cod_area", QString::fromLatin1(c.area)},
                            {"seq_equipe", QString::fromLatin1(c.seq)}, {"tp_equipe", QString::fromLatin1(c.tipo)},
                            {"nm_referencia", c.nome}});
    // The routine returns no result, so success can be seen only in the rows and in the closed
    // transaction.
    dm->AcertaNmReferencia_LPRAX037();
    for (const auto &c : casos)
        EXPECT_EQ(valor(QStringLiteral("select nm_referencia from lprax037 where seq_equipe = :s"),
                        {{"s", QString::fromLatin1(c.seq)}}),
                  QString::fromLatin1(c.depois))
            << c.seq;
    EXPECT_FALSE(dm->ibtUpdates.active());
}

// Codes are matched by municipality, area and sequence together. Team 1 gets 1234 from the table,
// team 2 has no entry and keeps "0", and the entry for sequence 7 has no team and must do no harm.
TEST_F(CorrecoesRegistro, TeamCodesFromTheFixTable)
{
    for (const char *seq : {"1", "2"})
        insere("lprax037", {{"cod_mun", QStringLiteral("3550308")}, {"cod_area", QStringLiteral("0001")},
                            {"seq_equipe", QString::fromLatin1(seq)}, {"co_equipe", QStringLiteral("0")}});
    for (const auto &[seq, codigo] : {std::pair{"1", "1234"}, std::pair{"7", "9999"}})
        insere("co_equipe_2870", {{"cod_mun", QStringLiteral("3550308")}, {"cod_area", QStringLiteral("0001")},
                                  {"seq_equipe", QString::fromLatin1(seq)}, {"co_equipe", QString::fromLatin1(codigo)}});
    ASSERT_TRUE(dm->AcertaCodigoEquipe_LPRAX037()) << log().toStdString();
    EXPECT_EQ(linhas(QStringLiteral("select seq_equipe, co_equipe from lprax037 order by seq_equipe")),
              QStringList({"1|1234", "2|0"}));
}

TEST_F(CorrecoesRegistro, TeamSubtypesTwoForProgrammeMembersOneForTheRest)
{
    // A type counts as having sub-types when it appears in this reference. Type 70 does; type 01
    // of the last case does not and stays empty even with a programme member in the team.
    insere("nprax094", {{"tp_equipe", QStringLiteral("70")}, {"co_sub_tipo_equipe", QStringLiteral("01")}});
    // The path from team to programme has several steps: lprax038 gives the member's key, lprax018
    // the CPF for that key, and this table the CPF with its municipality. The municipality must
    // also be the team's, so the same person in a team of 355031 leads to "01" and not "02".
    insere("nprax089", {{"nu_cpf", QStringLiteral("11122233344")}, {"co_municipio", QStringLiteral("355030")}});
    insere("lprax018", {{"prof_id", kProf}, {"cpf_prof", QStringLiteral("11122233344")}});
    const struct {
        const char *mun, *seq, *tipo;
        QVariant subtipo;
        bool membro;
        const char *depois;
    } casos[] = {
        {"355030", "1", "70", QVariant(), true, "02"},           // a programme member of the municipality
        {"355031", "2", "70", QString(), true, "01"},            // member, another municipality
        {"355030", "3", "70", QVariant(), false, "01"},          // no member
        {"355030", "4", "70", QStringLiteral("03"), true, "03"}, // has a sub-type
        {"355030", "5", "01", QVariant(), true, ""},             // a type without sub-types
    };
    for (const auto &c : casos) {
        insere("lprax037", {{"cod_mun", QString::fromLatin1(c.mun)}, {"cod_area", QStringLiteral("0001")},
                            {"seq_equipe", QString::fromLatin1(c.seq)}, {"tp_equipe", QString::fromLatin1(c.tipo)},
                            {"co_sub_tipo_equipe", c.subtipo}});
        // Without this row the team has no member to look up, which is the case of team 3 and
        // gives "01".
        if (c.membro)
            insere("lprax038", {{"cod_mun", QString::fromLatin1(c.mun)}, {"cod_area", QStringLiteral("0001")},
                                {"seq_equipe", QString::fromLatin1(c.seq)}, {"prof_id", kProf}});
    }
    ASSERT_TRUE(dm->AcertaSubtipoEquipe_LPRAX037()) << log().toStdString();
    for (const auto &c : casos)
        EXPECT_EQ(valor(QStringLiteral("select co_sub_tipo_equipe from lprax037 where seq_equipe = :s"),
                        {{"s", QString::fromLatin1(c.seq)}}),
                  QString::fromLatin1(c.depois))
            << c.seq;
}

TEST_F(CorrecoesRegistro, RegulationCentresTakeTheEstablishmentsFirstSubtype)
{
    // An empty table is success, checked before the rows are inserted.
    ASSERT_TRUE(dm->AcertaSubtipo_LPRAX080()) << "no regulation centre";
    insere("lprax052", {{"unidade_id", kU1}, {"tp_unid_id", QStringLiteral("81")}, {"cd_subtipo", QStringLiteral("001")}});
    // Two centres of kU1 show that each centre of an establishment is filled. kU2 has no sub-type
    // in lprax052, so its old "9" is cleared and not kept.
    for (const auto &[u, seq] : {std::pair{kU1, "1"}, std::pair{kU1, "2"}, std::pair{kU2, "1"}})
        insere("lprax080", {{"unidade_id", u}, {"seq_base", QString::fromLatin1(seq)}, {"cd_subtipo", QStringLiteral("9")}});
    ASSERT_TRUE(dm->AcertaSubtipo_LPRAX080()) << log().toStdString();
    EXPECT_EQ(linhas(QStringLiteral("select unidade_id, seq_base, cd_subtipo from lprax080 order by 1, 2")),
              QStringList({kU1 + "|1|001", kU1 + "|2|001", kU2 + "|1|"}));
}

// Three routines share the reference by CNPJ: one for establishments of kind 3, one for natural
// persons of kind 1, and one for the maintainers. Kind 2 is touched by neither of the first two,
// which is why case 8 keeps "9" although its CNPJ is in the reference.
TEST_F(CorrecoesRegistro, LegalNaturesOfEstablishmentsAndMaintainers)
{
    insere("nprax086", {{"nu_cnpj", QStringLiteral("11111111000111")}, {"co_natureza_jur", QStringLiteral("1023")}});
    insere("nprax086", {{"nu_cnpj", QStringLiteral("22222222000122")}, {"co_natureza_jur", QStringLiteral("2062")}});
    // The last column is the state after both establishment routines. In case 1 the own CNPJ wins
    // over the maintainer's, giving 1023 and not 2062. The maintainer's nature is used only when
    // the own CNPJ is null or empty, as in cases 3 and 4.
    const struct {
        const char *unidade, *pfpj;
        QVariant cnpj, cnpj_mant, natureza;
        const char *depois;
    } casos[] = {
        {"1", "3", QStringLiteral("11111111000111"), QStringLiteral("22222222000122"), QStringLiteral("9"), "1023"},
        // an own CNPJ not in the reference: the maintainer's nature never reaches it
        {"2", "3", QStringLiteral("33333333000133"), QStringLiteral("22222222000122"), QStringLiteral("9"), ""},
        {"3", "3", QVariant(), QStringLiteral("22222222000122"), QVariant(), "2062"},
        {"4", "3", QString(), QStringLiteral("22222222000122"), QVariant(), "2062"},
        {"5", "3", QVariant(), QVariant(), QStringLiteral("9"), ""},
        // natural persons: '4000', a null left as it is
        {"6", "1", QVariant(), QVariant(), QStringLiteral("2062"), "4000"},
        {"7", "1", QVariant(), QVariant(), QVariant(), ""},
        {"8", "2", QStringLiteral("11111111000111"), QVariant(), QStringLiteral("9"), "9"},
    };
    for (const auto &c : casos)
        insere("lprax004", {{"unidade_id", QString::fromLatin1(c.unidade)}, {"pfpj_ind", QString::fromLatin1(c.pfpj)},
                            {"cnpj", c.cnpj}, {"cnpj_mant", c.cnpj_mant}, {"co_natureza_jur", c.natureza}});
    for (const char *cnpj : {"22222222000122", "44444444000144"})
        insere("lprax005", {{"cnpj_mant", QString::fromLatin1(cnpj)}, {"co_natureza_jur", QStringLiteral("9")}});
    // The first routine must leave natural persons alone. Had it cleared case 6, the second would
    // have met a null, which it does not fill, and "4000" would never be written.
    ASSERT_TRUE(dm->AtualizaNaturezaJuridica_LPRAX004()) << log().toStdString();
    ASSERT_TRUE(dm->AtualizaNaturezaJuridica_LPRAX004_EstabPessoaFisica()) << log().toStdString();
    ASSERT_TRUE(dm->AtualizaNaturezaJuridica_LPRAX005()) << log().toStdString();
    for (const auto &c : casos)
        EXPECT_EQ(valor(QStringLiteral("select co_natureza_jur from lprax004 where unidade_id = :u"),
                        {{"u", QString::fromLatin1(c.unidade)}}),
                  QString::fromLatin1(c.depois))
            << c.unidade;
    // The maintainer found in the reference gets 2062, the one absent from it loses its old "9".
    EXPECT_EQ(linhas(QStringLiteral("select cnpj_mant, co_natureza_jur from lprax005 order by 1")),
              QStringList({"22222222000122|2062", "44444444000144|"}));
}

// ---------------------------------------------------------------------------
// Rows left without their link

class SemVinculo : public CorrecoesTest {
protected:
    // Rows of this professional have no link anywhere, so they would qualify for deletion; they
    // show whether a routine stays with the professional it was given.
    const QString kOutro = QStringLiteral("9876543210900000");

    // The occupation, link code and type written here are repeated in the rows of lprax068 and
    // lprax097 below. They have to stay equal, or a row meant to have its link would count as
    // orphaned.
    void vinculo(const QString &unidade, const QString &prof)
    {
        insere("lprax021", {{"unidade_id", unidade}, {"prof_id", prof}, {"cod_cbo", QStringLiteral("225125")},
                            {"ind_vinc", QStringLiteral("010101")}, {"tp_wux_nao_wux", QStringLiteral("P")}});
    }
    // An ended link (with its end date or open) of a link key.
    void desligamento(const QString &unidade, const QString &prof, int seq, const QVariant &data,
                      const char *motivo = "01", const char *competencia = "")
    {
        // A null date makes the ended link open. The sequence number identifies the row in the
        // checks, since the rest of the key may be the same for several rows.
        insere("lprax068", {{"unidade_id", unidade}, {"prof_id", prof}, {"seq_profdesvinc", seq},
                            {"cod_cbo", QStringLiteral("225125")}, {"ind_vinc", QStringLiteral("010101")},
                            {"tp_wux_nao_wux", QStringLiteral("P")}, {"dt_desligamento", data},
                            {"cd_motivo_deslig", QString::fromLatin1(motivo)},
                            {"competencia", QString::fromLatin1(competencia)}});
    }
    void justificativas(const QString &unidade, const QString &prof)
    {
        // One justification in each of three tables. Those of lprax074 and lprax075 carry only
        // establishment and professional from the link, while the row of lprax097 also names its
        // occupation, type and code.
        insere("lprax074", {{"unidade_id", unidade}, {"prof_id", prof}, {"fl_artigo_port", QStringLiteral("S")}});
        insere("lprax075", {{"unidade_id", unidade}, {"prof_id", prof}, {"fl_artigo_port", QStringLiteral("S")},
                            {"sq_justificativa", 1}});
        insere("lprax097", {{"unidade_id", unidade}, {"prof_id", prof}, {"cod_cbo", QStringLiteral("225125")},
                            {"tp_wux_nao_wux", QStringLiteral("P")}, {"ind_vinc", QStringLiteral("010101")},
                            {"nu_seq_solicita", QStringLiteral("1")}});
    }
    QString unidades(const char *tabela)
    {
        return linhas(QStringLiteral("select unidade_id || '/' || prof_id from %1 order by 1").arg(QLatin1String(tabela)))
            .join(u' ');
    }
};

// The same justifications are written for two establishments and only kU1 has the link, so the
// difference after the run comes from the missing link alone.
TEST_F(SemVinculo, JustificationsWithoutTheirLinkAreDeleted)
{
    vinculo(kU1, kProf);
    justificativas(kU1, kProf);
    justificativas(kU2, kProf);
    ASSERT_TRUE(dm->Exclui_LPRAX074_LPRAX075_SemVinculo()) << log().toStdString();
    EXPECT_EQ(unidades("lprax074"), kU1 + u'/' + kProf);
    EXPECT_EQ(unidades("lprax075"), kU1 + u'/' + kProf);
    EXPECT_EQ(unidades("lprax097"), kU1 + u'/' + kProf + u' ' + kU2 + u'/' + kProf) << "not this routine's table";
}

TEST_F(SemVinculo, EndedLinksGetTheCompetenceOfTheirEndDate)
{
    // The competence is year and month of the date: 15 March 2014 gives "201403".
    const QDate data(2014, 3, 15);
    desligamento(kU1, kProf, 1, data);                   // filled from the date
    desligamento(kU1, kProf, 2, data, "10");             // reason 10 keeps its empty competence
    desligamento(kU1, kProf, 3, data, "01", "201401");   // already filled
    desligamento(kU1, kProf, 4, QVariant());             // no end date
    ASSERT_TRUE(dm->PreencheCompetenciaDesligamento_LPRAX068()) << log().toStdString();
    // Row 3 has the same date as row 1 and keeps "201401", so a competence already filled is not
    // recalculated even when it differs from the date.
    EXPECT_EQ(linhas(QStringLiteral("select seq_profdesvinc, competencia from lprax068 order by 1")),
              QStringList({"1|201403", "2|", "3|201401", "4|"}));
}

// Two conditions have to meet for a deletion: no end date and no link. Row 1 lacks the second and
// row 3 the first, so both remain and only row 2 goes.
TEST_F(SemVinculo, OpenEndedLinksWithoutTheirLinkAreDeleted)
{
    vinculo(kU1, kProf);
    desligamento(kU1, kProf, 1, QVariant());             // open, its link is there
    desligamento(kU2, kProf, 2, QVariant());             // open, no link: deleted
    desligamento(kU2, kProf, 3, QDate(2014, 3, 15));     // ended: kept
    ASSERT_TRUE(dm->ExcluiDesligamentosAbertosSemVinculo_LPRAX068()) << log().toStdString();
    EXPECT_EQ(linhas(QStringLiteral("select seq_profdesvinc from lprax068 order by 1")), QStringList({"1", "3"}));
}

TEST_F(SemVinculo, OneProfessionalsRowsWithoutTheirLinkAreDeleted)
{
    vinculo(kU1, kProf);
    // Both professionals get identical rows, but only kProf has a link, and only with kU1. For
    // kOutro every open row would be an orphan.
    for (const QString &p : {kProf, kOutro}) {
        justificativas(kU1, p);
        justificativas(kU2, p);
        desligamento(kU1, p, 1, QVariant());
        desligamento(kU2, p, 2, QVariant());
        desligamento(kU2, p, 3, QDate(2014, 3, 15));
    }
    // One call clears the four tables for a single professional. Unlike the routine for the
    // justifications alone, it includes lprax097.
    ASSERT_TRUE(dm->Verifica_Exclui_LPRAX068_LPRAX074_LPRAX075_LPRAX097_SemVinculo(kProf)) << log().toStdString();
    EXPECT_FALSE(dm->ibtUpdates.active());
    const QString meu = kU1 + u'/' + kProf;
    const QString outros = kU1 + u'/' + kOutro + u' ' + kU2 + u'/' + kOutro;
    for (const char *t : {"lprax074", "lprax075", "lprax097"})
        EXPECT_EQ(unidades(t), meu + u' ' + outros) << t;
    // Of the six rows only kProf's number 2 is gone, open and without a link. His number 3 has an
    // end date and stays, and kOutro keeps all three.
    EXPECT_EQ(linhas(QStringLiteral("select prof_id || '/' || seq_profdesvinc from lprax068 order by 1")),
              QStringList({kProf + "/1", kProf + "/3", kOutro + "/1", kOutro + "/2", kOutro + "/3"}));
}

// ---------------------------------------------------------------------------
// Failures: the tag and the exception's message in the log, False, nothing
// left open.

TEST_F(CorrecoesRegistro, ADatabaseErrorIsLoggedUnderTheRoutinesTagAndRolledBack)
{
    // Each routine meets a table that is gone.
    const struct {
        // The drops add up, since a table removed for one case stays missing for those after it. A
        // null name means that the table needed was dropped by an earlier case, here lprax004 by
        // the first entry. Moving entries can therefore change which error a routine meets.
        const char *tabela;
        bool (TdmMain::*rotina)();
        const char *tag;
    } casos[] = {
        // First, while no statement of the module holds the table.
        {"lprax004", &TdmMain::AtualizaNaturezaJuridica_LPRAX004_EstabPessoaFisica,
         "uDmMain - AtualizaNaturezaJuridica_LPRAX004_EstabPessoaFisica - 001 - "},
        {nullptr, &TdmMain::AtualizaNaturezaJuridica_LPRAX004, "uDmMain - AtualizaNaturezaJuridica_LPRAX004 - 001 - "},
        {"nprax023", &TdmMain::AcertaTpEquipamento_LPRAX020, "uDmMain 12532 "},
        {"co_equipe_2870", &TdmMain::AcertaCodigoEquipe_LPRAX037, "uDmMain 10050 "},
        {"nprax094", &TdmMain::AcertaSubtipoEquipe_LPRAX037, "uDmMain 10156 "},
        {"lprax080", &TdmMain::AcertaSubtipo_LPRAX080, "uDmMain 8997 "},
        {"nprax058", &TdmMain::AcertaIndVinc_LPRAX021, "uDmMain 10407 "},
        {"lprax075", &TdmMain::Exclui_LPRAX074_LPRAX075_SemVinculo, "uDmMain 9046 "},
        {"lprax005", &TdmMain::AtualizaNaturezaJuridica_LPRAX005,
         "uDmMain - AtualizaNaturezaJuridica_LPRAX005 - 001 - "},
    };
    // The justifications of lprax074 are deleted before lprax075 fails: the
    // rollback brings them back.
    insere("lprax074", {{"unidade_id", kU1}, {"prof_id", kProf}, {"fl_artigo_port", QStringLiteral("S")}});
    // The cases differ only in the missing table, the routine and the tag; the contract is the
    // same for all of them: False, a log entry, and neither transaction left open.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tag);
        if (c.tabela)
            executa(QStringLiteral("drop table %1").arg(QLatin1String(c.tabela)));
        // The routine is called through a pointer to member, which needs the plain pointer and the
        // extra brackets, because the call binds more tightly than the operator.
        EXPECT_FALSE((dm.get()->*c.rotina)());
        // The log grows from case to case, so the test looks for the tag of this routine and does
        // not compare the whole text.
        EXPECT_TRUE(log().contains(QLatin1String(c.tag))) << log().toStdString();
        EXPECT_FALSE(dm->ibtUpdates.active());
        EXPECT_FALSE(dm->ibtConsultas.active());
    }
    // This justification has no link and would be deleted by a successful run. That it is still
    // there shows that the deletion before the failing statement was undone.
    EXPECT_EQ(conta("lprax074"), 1);
    // The name correction only rolls back.
    QFile::remove(m_pasta.path() + QStringLiteral("zarvo_erro.log"));
    executa(QStringLiteral("drop table lprax037"));
    dm->AcertaNmReferencia_LPRAX037();
    EXPECT_TRUE(log().isEmpty()) << log().toStdString();
    EXPECT_FALSE(dm->ibtUpdates.active());
}

// One missing table is enough for all three routines, as each of them works on lprax068. The log
// is read once after the three calls, and each must have left its own tag.
TEST_F(SemVinculo, AFailingEndedLinkCorrectionIsLogged)
{
    executa(QStringLiteral("drop table lprax068"));
    EXPECT_FALSE(dm->PreencheCompetenciaDesligamento_LPRAX068());
    EXPECT_FALSE(dm->ExcluiDesligamentosAbertosSemVinculo_LPRAX068());
    EXPECT_FALSE(dm->Verifica_Exclui_LPRAX068_LPRAX074_LPRAX075_LPRAX097_SemVinculo(kProf));
    for (const char *tag : {"uDmMain 9157 ", "uDmMain 9109 ",
                            "uDmMain - Verifica_Exclui_LPRAX068_LPRAX074_LPRAX075_LPRAX097_SemVinculo - 001 - "})
        EXPECT_TRUE(log().contains(QLatin1String(tag))) << tag;
    EXPECT_FALSE(dm->ibtUpdates.active());
}

// ---------------------------------------------------------------------------
// Duplicated open links of the history

class VinculosDuplicados : public CorrecoesTest {
protected:
    // An open history version of the link of kU1, kProf, CBO 225125, 'P'.
    void versao(const char *ini, const QDateTime &dtHist, const char *indVinc, int horas,
                const char *tercqaj = "N", const char *unidade = "3550300000001")
    {
        // The end competence 999912 marks a version as open. Versions of one establishment share
        // professional, occupation and type; the link code, the hours and d_tercqaj are what the
        // tests let differ, so a different link code does not make another link.
        insere("lprax021", {{"unidade_id", QString::fromLatin1(unidade)}, {"prof_id", kProf},
                            {"cod_cbo", QStringLiteral("225125")}, {"tp_wux_nao_wux", QStringLiteral("P")},
                            {"ind_vinc", QString::fromLatin1(indVinc)}, {"d_tercqaj", QString::fromLatin1(tercqaj)},
                            {"cg_horaamb", horas}, {"cmpt_ini", QString::fromLatin1(ini)},
                            {"cmpt_fim", QStringLiteral("999912")}, {"dt_hist", dtHist}},
               true);
    }
    // The history date rises with the month, in step with the start competences the tests use, so
    // both give the same order from newest to oldest.
    static QDateTime em(int mes) { return QDateTime(QDate(2015, mes, 10), QTime(8, 0)); }
    QStringList situacao()
    {
        // Each version is shown with its start and end, ordered by start, so one list tells which
        // versions were closed and where.
        return linhas(QStringLiteral("select unidade_id || ' ' || cmpt_ini || '-' || cmpt_fim from lprax021 "
                                     "order by unidade_id, cmpt_ini"),
                      {}, true);
    }
};

// Five open versions become a chain in which the end of each is the start of the next newer one,
// and the last keeps 999912.
TEST_F(VinculosDuplicados, EachOlderVersionClosesWhereTheNextNewerBeganAndTheNewestStaysOpen)
{
    versao("201505", em(5), "010101", 20);        // the newest
    versao("201504", em(4), "010102", 20);        // closes at 201505
    // Having the same values as the newest must not close the newest too. The neighbour 201504 has
    // another link code, so this version ends at 201504 like any other.
    versao("201503", em(3), "010101", 20);        // equal to the newest: closes at 201504, the newest stays
    versao("201502", em(2), "010101", 30);        // differs in the hours: closes at 201503
    versao("201501", em(1), "010101", 20, "S");   // differs in d_tercqaj: closes at 201502
    // A link without duplicates, of another establishment.
    versao("201503", em(3), "010101", 20, "N", "3550300000002");
    ASSERT_TRUE(dm->EncerraVinculosDuplicadosHistorico());
    EXPECT_EQ(situacao(), QStringList({"3550300000001 201501-201502", "3550300000001 201502-201503",
                                       "3550300000001 201503-201504", "3550300000001 201504-201505",
                                       "3550300000001 201505-999912", "3550300000002 201503-999912"}));
    EXPECT_FALSE(dm->ibtHistoricoUpd.active());
    // The history mode is off: a write goes to the registry.
    QString usuario;
    // Which database a transaction opens on depends on a mode that the correction switches to the
    // history. If it stayed on, this call would open the history's transaction and later saves
    // would go to the wrong database.
    ASSERT_TRUE(dm->IniciaTransacao(usuario));
    EXPECT_TRUE(dm->ibtUpdates.active());
    // False rolls back; the transaction was opened only to see where it goes.
    dm->FinalizaTransacao(false);
}

// The two older versions agree in the compared columns, so the closing reaches both at once:
// 201503 ends at 201505 and not at 201504, where its next newer version began. In the test before,
// neighbouring versions always differed and the chain had no such jump.
TEST_F(VinculosDuplicados, OlderVersionsEqualInTheComparedColumnsCloseTogether)
{
    versao("201505", em(5), "010102", 20);
    versao("201504", em(4), "010101", 20);
    versao("201503", em(3), "010101", 20);
    ASSERT_TRUE(dm->EncerraVinculosDuplicadosHistorico());
    EXPECT_EQ(situacao(), QStringList({"3550300000001 201503-201505", "3550300000001 201504-201505",
                                       "3550300000001 201505-999912"}));
}

// A single open version is not a duplicate: it stays open and the result is True. The mode must be
// off on this path as well, although there was nothing to write.
TEST_F(VinculosDuplicados, WithoutDuplicatesNothingIsWrittenAndTheModeIsOff)
{
    versao("201505", em(5), "010101", 20);
    ASSERT_TRUE(dm->EncerraVinculosDuplicadosHistorico());
    EXPECT_EQ(situacao(), QStringList({"3550300000001 201505-999912"}));
    EXPECT_FALSE(dm->ibtHistoricoUpd.active());
    QString usuario;
    ASSERT_TRUE(dm->IniciaTransacao(usuario));
    EXPECT_TRUE(dm->ibtUpdates.active()) << "the registry's, not the history's";
    dm->FinalizaTransacao(false);
}

// Unlike the registry corrections above, this one reports a failure only by its result. The mode
// has to be turned off on the error path too, or the next save would be sent to the history.
TEST_F(VinculosDuplicados, AnErrorGivesFalseLogsNothingAndTurnsTheModeOff)
{
    // The table is dropped in the history alone; the registry remains whole, so the transaction
    // opened below can start normally.
    executa(QStringLiteral("drop table lprax021"), {}, true);
    EXPECT_FALSE(dm->EncerraVinculosDuplicadosHistorico());
    EXPECT_TRUE(log().isEmpty());
    QString usuario;
    ASSERT_TRUE(dm->IniciaTransacao(usuario));
    EXPECT_TRUE(dm->ibtUpdates.active());
    EXPECT_FALSE(dm->ibtHistoricoUpd.active());
    dm->FinalizaTransacao(false);
}
