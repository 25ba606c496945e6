// The care-team save: the numbering of new teams and of the support-team
// links, the move to another key with every sub-row, the delete of all nine
// tables with the establishment's stamp, the support unit's establishment,
// a failure rolling everything back, and the import's one-row writers.
#include "CadastrosFixture.h"

// Records are built with designated initialisers: the fields left out are empty on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using testsupport::Engine;

namespace {

const QString kChave = QString::fromLatin1(kUnidade);
const QString kOutra = QStringLiteral("3550302999999");
// The tables a team is stored in, lprax037 holding the team's own row. Each has the columns
// cod_mun, cod_area and seq_equipe, which linhasDaChave relies on.
const char *const kNoveTabelas[] = {"lprax037", "lprax038", "lprax043", "lprax044", "lprax059",
                                    "lprax076", "lprax077", "lprax095", "lprax096"};

// A team with one element in every list (two support-team links), under
// municipality 355030, area 0001.
TEquipe EquipeExemplo()
{
    // seq_equipe stays empty here and in the sub-rows, so a save in mode 1 has to number the team
    // and put its key on the rows of the lists. Tests find those rows again by that key.
    TEquipe e;
    e.cod_mun = QStringLiteral("355030");
    e.cod_area = QStringLiteral("0001");
    e.unidade_id = kChave;
    e.tp_equipe = QStringLiteral("01");
    e.nm_referencia = QStringLiteral("Equipe São João");
    e.dt_ativacao = QStringLiteral("01/02/2020");
    e.dt_desativacao = QStringLiteral("31/02/2020"); // no such day: stored null
    // Not a number: the save stores 0 for it, as the expected row in the save test shows.
    e.nu_ch_amb_uom = QStringLiteral("x");
    e.data_atu = QStringLiteral("10/03/2024");
    e.usuario = QStringLiteral("JOSE");
    TProfEquipe p{.unidade_id = kChave, .prof_id = "0000000000000001", .cod_cbo = "225125", .ind_vinc = "010101",
                  .tp_wux_nao_wux = "S", .dt_entrada = "05/01/2021", .data_atu = "10/03/2024", .usuario = "JOSE"};
    // Hours and complementary care hang on the member, not on the team. They must be filled before
    // p goes into e.Profissionais, which takes a copy.
    p.CHDiferenciadas = {{.prof_id = "0000000000000001", .tp_chdifer = "01", .seq_chdifer = "1",
                          .volk_chdifer = "2077345", .cghoraoutr = "10", .data_atu = "10/03/2024", .usuario = "JOSE"}};
    p.AtendimentosComplementares = {
        {.prof_id = "0000000000000001", .volk_atendcomp = "2077345", .data_atu = "10/03/2024", .usuario = "JOSE"}};
    e.Profissionais = {p};
    // The two links differ in seq_equipe_esf alone and have no sequencial, so a test can tell
    // which one got which number.
    e.VinculosESF_NASF = {
        {.cod_mun_esf = "355030", .cod_area_esf = "0009", .seq_equipe_esf = "7", .unidade_id = kChave,
         .usuario = "JOSE"},
        {.cod_mun_esf = "355030", .cod_area_esf = "0009", .seq_equipe_esf = "8", .unidade_id = kChave,
         .usuario = "JOSE"}};
    e.MunicipiosAtendidos = {{.cod_mun_atendido = "350950", .usuario = "JOSE"}};
    e.VinculosNASF_Acad_Saude = {{.volk = "2077345", .unidade_id = kChave, .usuario = "JOSE"}};
    // The element names another establishment; the save stores the team's.
    e.UnidadesApoio = {{.unidade_id = kOutra, .cod_endcompl = "001", .usuario = "JOSE"}};
    e.EmbarcacoesApoio = {{.nu_embarcacao = "1", .no_embarcacao = "Barco Ação", .ds_comun_atendida = "Ilha",
                           .usuario = "JOSE"}};
    return e;
}

// Helpers shared by the single-engine and the two-engine fixtures. The GoogleTest base is left to
// them, so one can add Test and the other TestWithParam. Both call inicia, then prepara, and
// finish with encerra.
class EquipeBase : public CadastrosBase {
protected:
    // Puts the database in the state the tests start from: the sample establishment, two team
    // types and a cleared stamp. The establishment comes first because the stamp is kept in its
    // lprax004 row.
    void prepara()
    {
        ASSERT_TRUE(cad->GravaDadosEstabelecimento(1, EstabelecimentoExemplo(), false, nullptr, false, QString(),
                                                   false))
            << log().toStdString();
        for (const char *tp : {"01", "05"})
            executa(QStringLiteral("update or insert into nprax046 (tp_equipe, ds_equipe) values ('%1', 'TIPO %1') "
                                   "matching (tp_equipe)")
                        .arg(QLatin1String(tp)));
        // After this marca() gives "3-", so a later "1" with a date comes from the save being
        // tested and not from the insert of the establishment.
        executa(QStringLiteral("update lprax004 set statusmov = '3', dt_validacao = null"));
    }
    // Saves through GravaDadosEquipe. mun, area and seq are the key the team was loaded with,
    // empty for a new one; the key to store is in e. The number comes back through n, a copy, so
    // e.seq_equipe is unchanged and a caller must set it from nova before a rewrite or delete.
    bool grava(int modo, const TEquipe &e, const QString &mun, const QString &area, const QString &seq,
               QString *nova = nullptr)
    {
        QString n = e.seq_equipe;
        const bool ok = cad->GravaDadosEquipe(modo, mun, area, seq, n, e);
        if (nova)
            *nova = n;
        return ok;
    }
    int linhasDaChave(const char *tabela, const QString &area, const QString &seq)
    {
        return conta(QStringLiteral("select count(*) from %1 where cod_mun = '355030' and cod_area = '%2' "
                                    "and seq_equipe = '%3'")
                         .arg(QLatin1String(tabela), area, seq));
    }
    // Status and validation date as one text: "3-" as prepara leaves it, "1" followed by a date
    // once stamped. "1-" would be a status changed without its date, which is why tests check for
    // that value apart from the leading 1.
    QString marca() { return valor(QStringLiteral("select statusmov || coalesce(cast(dt_validacao as varchar(30)), "
                                                  "'-') from lprax004 where unidade_id = '%1'").arg(kChave)); }
};

class EquipeTest : public ::testing::Test, public EquipeBase {
protected:
    void SetUp() override
    {
        inicia(Engine::Embedded);
        prepara();
    }
    void TearDown() override { encerra(); }
};

class EquipeMotorTest : public ::testing::TestWithParam<Engine>, public EquipeBase {
protected:
    void SetUp() override
    {
        inicia(GetParam());
        prepara();
    }
    void TearDown() override { encerra(); }
};

} // namespace

// --- Numbering ---------------------------------------------------------------------------

TEST_F(EquipeTest, ANewTeamTakesTheLargestSequenceByNumberOverAllTeamsPlusOne)
{
    struct Caso {
        QStringList existentes; // seq_equipe of teams of another municipality
        QString esperado;
    };
    // The last case tells numeric from text order: as text the largest of 10, 9 and 2 is 9, which
    // would give 10, while by number it is 10 and the new team gets 11. With no team the numbering
    // starts at 1.
    const Caso casos[] = {{{}, "1"}, {{"9"}, "10"}, {{"9", "10"}, "11"}, {{"10", "9", "2"}, "11"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.existentes.join(u',').toStdString());
        executa(QStringList{QStringLiteral("delete from lprax037")});
        for (const QString &s : c.existentes) {
            // The import's writer keeps the sequence it is given, so the test can choose the
            // existing numbers. The other municipality shows that numbering does not restart for
            // each one.
            TEquipe outra{.cod_mun = "350950", .cod_area = "0002", .seq_equipe = s, .unidade_id = kChave,
                          .tp_equipe = "01", .data_atu = "10/03/2024", .usuario = "JOSE"};
            ASSERT_TRUE(cad->GravaDadosEquipeImp(outra)) << log().toStdString();
        }
        TEquipe e = EquipeExemplo();
        e.Profissionais.clear();
        QString nova;
        ASSERT_TRUE(grava(1, e, QString(), QString(), QString(), &nova)) << log().toStdString();
        EXPECT_EQ(nova, c.esperado);
        EXPECT_EQ(linhasDaChave("lprax037", QStringLiteral("0001"), c.esperado), 1);
    }
}

TEST_F(EquipeTest, SupportTeamLinksTakeConsecutiveNumbersOfTheWholeTable)
{
    // A link of another team already holds 5.
    TVincESF_NASF v{.cod_mun = "350950", .cod_area = "0002", .seq_equipe = "3", .sequencial = "5",
                    .unidade_id = kChave, .data_atu = "01/01/2024", .usuario = "JOSE"};
    ASSERT_TRUE(cad->GravaDadosEquipeImp({.cod_mun = "350950", .cod_area = "0002", .seq_equipe = "3",
                                          .unidade_id = kChave, .tp_equipe = "01", .data_atu = "10/03/2024"}));
    ASSERT_TRUE(cad->GravaDadosVincESF_NASFImp(v)) << log().toStdString();
    QString nova;
    ASSERT_TRUE(grava(1, EquipeExemplo(), QString(), QString(), QString(), &nova)) << log().toStdString();
    // The inner query orders the rows before list() joins them. With 5 taken, the links to teams 7
    // and 8 get 6 and 7, giving 6:7,7:8.
    EXPECT_EQ(valor(QStringLiteral("select list(sequencial || ':' || seq_equipe_esf, ',') from "
                                   "(select sequencial, seq_equipe_esf from lprax059 where seq_equipe = '%1' "
                                   "order by sequencial)").arg(nova)),
              QStringLiteral("6:7,7:8"));
}

// --- Save, move and delete ----------------------------------------------------------------

TEST_P(EquipeMotorTest, ASaveWritesEveryTableAndAnAreaChangeMovesEveryRow)
{
    TEquipe e = EquipeExemplo();
    QString nova;
    ASSERT_TRUE(grava(1, e, QString(), QString(), QString(), &nova)) << log().toStdString();
    ASSERT_EQ(nova, QStringLiteral("1"));
    EXPECT_FALSE(dm->ibtUpdates.active());
    EXPECT_TRUE(marca().startsWith(u'1')) << marca().toStdString();
    EXPECT_NE(marca(), QStringLiteral("1-"));
    for (const char *t : kNoveTabelas)
        EXPECT_EQ(linhasDaChave(t, QStringLiteral("0001"), nova), t == QLatin1String("lprax059") ? 2 : 1) << t;
    // One row read as text, with coalesce on the columns expected to be null, since a null would
    // blank the whole concatenation. The accents are dropped, 31/02/2020 becomes null, 01/02/2020
    // is read day first as 2020-02-01, x becomes 0, and the empty cd_tp_desativ is stored as null.
    EXPECT_EQ(valor(QStringLiteral("select nm_referencia || '|' || coalesce(cast(dt_desativacao as varchar(20)), "
                                   "'null') || '|' || dt_ativacao || '|' || nu_ch_amb_uom || '|' || statusmov || '|' "
                                   "|| coalesce(cd_tp_desativ, 'null') from lprax037")),
              QStringLiteral("Equipe Sao Joao|null|2020-02-01|0|1|null"));
    // The support unit belongs to the team's establishment.
    EXPECT_EQ(valor(QStringLiteral("select unidade_id from lprax095")), kChave);
    EXPECT_EQ(valor(QStringLiteral("select no_embarcacao from lprax096")), QStringLiteral("Barco Acao"));

    // The area changes: every row of the old key goes, all are under the new one.
    executa(QStringLiteral("update lprax004 set statusmov = '3', dt_validacao = null"));
    // Mode 2 gets two keys: the record holds the new one, area 0002, and the arguments the loaded
    // one, area 0001. The sequence is kept at 1, so a move does not number the team again.
    e.seq_equipe = nova;
    e.cod_area = QStringLiteral("0002");
    ASSERT_TRUE(grava(2, e, QStringLiteral("355030"), QStringLiteral("0001"), nova)) << log().toStdString();
    for (const char *t : kNoveTabelas) {
        EXPECT_EQ(linhasDaChave(t, QStringLiteral("0001"), nova), 0) << t;
        EXPECT_EQ(linhasDaChave(t, QStringLiteral("0002"), nova), t == QLatin1String("lprax059") ? 2 : 1) << t;
    }
    EXPECT_TRUE(marca().startsWith(u'1'));
    EXPECT_TRUE(log().isEmpty()) << log().toStdString();
}

TEST_P(EquipeMotorTest, ADeleteEmptiesTheNineTablesAndStampsTheEstablishment)
{
    TEquipe e = EquipeExemplo();
    QString nova;
    ASSERT_TRUE(grava(1, e, QString(), QString(), QString(), &nova));
    // A second team stays.
    TEquipe outra = EquipeExemplo();
    // Same municipality and area as the first team, so its key differs by the sequence alone: 1 is
    // taken and it gets 2. A delete that ignored seq_equipe would remove its rows too.
    ASSERT_TRUE(grava(1, outra, QString(), QString(), QString()));
    // The two saves stamped the establishment, so the stamp is cleared again; otherwise the check
    // after the delete would pass without it.
    executa(QStringLiteral("update lprax004 set statusmov = '3', dt_validacao = null"));
    e.seq_equipe = nova;
    ASSERT_TRUE(grava(3, e, e.cod_mun, e.cod_area, nova)) << log().toStdString();
    for (const char *t : kNoveTabelas) {
        EXPECT_EQ(linhasDaChave(t, QStringLiteral("0001"), nova), 0) << t;
        EXPECT_GT(linhasDaChave(t, QStringLiteral("0001"), QStringLiteral("2")), 0) << t;
    }
    EXPECT_TRUE(marca().startsWith(u'1'));
    EXPECT_NE(marca(), QStringLiteral("1-"));
}

INSTANTIATE_TEST_SUITE_P(Motores, EquipeMotorTest, ::testing::Values(Engine::Embedded, Engine::Server),
                         [](const auto &info) { return std::string(testsupport::engineName(info.param)); });

TEST_F(EquipeTest, AFailingMemberRollsTheWholeSaveBackAndStampsNothing)
{
    QString nova;
    ASSERT_TRUE(grava(1, EquipeExemplo(), QString(), QString(), QString(), &nova));
    // Taken after the first save, so the comparison covers the team, its sub-rows and the
    // establishment's stamp.
    const QString antes = despejoCompleto(false);
    TEquipe e = EquipeExemplo();
    e.seq_equipe = nova;
    e.cod_area = QStringLiteral("0003");
    // A date that cannot be read, in a member. The new area makes this save a move, so the old
    // rows under 0001 must still be there after the failure.
    e.Profissionais[0].data_atu = QStringLiteral("ontem");
    EXPECT_FALSE(grava(2, e, e.cod_mun, QStringLiteral("0001"), nova));
    EXPECT_FALSE(dm->ibtUpdates.active());
    EXPECT_EQ(despejoCompleto(false), antes);
    EXPECT_TRUE(log().contains(QLatin1String("uDmCadastros - GravaDadosEquipe - 014 - "))) << log().toStdString();
}

// --- The import's writers ---------------------------------------------------------------------

TEST_F(EquipeTest, ImportWritersStoreOneRowEachAsReceived)
{
    // The team is stored first and the rows below repeat its key, because these writers take
    // sequence 4 as given and number nothing.
    ASSERT_TRUE(cad->GravaDadosEquipeImp({.cod_mun = "355030", .cod_area = "0001", .seq_equipe = "4",
                                          .unidade_id = kChave, .tp_equipe = "01", .data_atu = "10/03/2024"}));
    ASSERT_TRUE(cad->GravaDadosProfEquipeImp({.cod_mun = "355030", .cod_area = "0001", .seq_equipe = "4",
                                              .unidade_id = kChave, .prof_id = "0000000000000001",
                                              .cod_cbo = "225125", .data_atu = "10/03/2024"}));
    const TVolkCHDiferenciada ch{.cod_mun = "355030", .cod_area = "0001", .seq_equipe = "4",
                                 .prof_id = "0000000000000001", .tp_chdifer = "01", .seq_chdifer = "1",
                                 .data_atu = "02/03/2024"};
    // Only mode 1 writes.
    EXPECT_TRUE(cad->GravaDadosCHDiferenciadaImp(2, ch));
    // Mode 2 has just returned true although it writes nothing, so the result alone does not tell
    // that a row was stored.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax043")), 0);
    EXPECT_TRUE(cad->GravaDadosCHDiferenciadaImp(1, ch));
    // 02/03/2024 is the second of March; a month-first reading would give 2024-02-03.
    EXPECT_EQ(valor(QStringLiteral("select '' || cast(data_atu as date) from lprax043")), QStringLiteral("2024-03-02"));
    EXPECT_TRUE(cad->GravaDadosAtendCompProfImp(1, {.cod_mun = "355030", .cod_area = "0001", .seq_equipe = "4",
                                                    .prof_id = "0000000000000001", .volk_atendcomp = "2077345",
                                                    .data_atu = "02/03/2024"}));
    EXPECT_TRUE(cad->GravaDadosMunAtendidoImp({.cod_mun = "355030", .cod_area = "0001", .seq_equipe = "4",
                                               .cod_mun_atendido = "350950"}));
    EXPECT_TRUE(cad->GravaDadosVincNASF_Acad_SaudeImp({.cod_mun = "355030", .cod_area = "0001", .seq_equipe = "4",
                                                       .volk = "2077345", .unidade_id = kChave}));
    // The import keeps the support unit's own establishment.
    EXPECT_TRUE(cad->GravaDadosUnidadeApoioImp({.cod_mun = "355030", .cod_area = "0001", .seq_equipe = "4",
                                                .unidade_id = kChave, .cod_endcompl = "002"}));
    EXPECT_TRUE(cad->GravaDadosEmbarcacaoApoioImp({.cod_mun = "355030", .cod_area = "0001", .seq_equipe = "4",
                                                   .nu_embarcacao = "2", .no_embarcacao = "Canoé"}));
    EXPECT_EQ(valor(QStringLiteral("select no_embarcacao from lprax096")), QStringLiteral("Canoe"));
    EXPECT_TRUE(log().isEmpty()) << log().toStdString();

    // A failing row is logged under its tag and leaves nothing behind.
    EXPECT_FALSE(cad->GravaDadosProfEquipeImp({.cod_mun = "355030", .cod_area = "0001", .seq_equipe = "4",
                                               .unidade_id = kChave, .prof_id = "0000000000000001",
                                               .cod_cbo = "225125", .data_atu = "10/03/2024"}));
    EXPECT_TRUE(log().contains(QLatin1String("uDmCadastros 0047 "))) << log().toStdString();
    EXPECT_FALSE(dm->ibtUpdates.active());
    EXPECT_EQ(marca().left(1), QStringLiteral("3")); // the import's writers stamp nothing
}

// --- Stamps and keys ------------------------------------------------------------------------

TEST_F(EquipeTest, ASaveFailsWhenAnyStampFailsNotOnlyTheLast)
{
    // The team's own establishment refuses its validation date; the second
    // one (stamped last) takes it.
    executa(QStringList{
        QStringLiteral("create exception e_carimbo 'stamp refused'"),
        QStringLiteral("create trigger t_carimbo for lprax004 before update as begin "
                       "if (new.unidade_id = '%1' and new.dt_validacao is distinct from old.dt_validacao) then "
                       "exception e_carimbo; end").arg(kChave)});
    TEquipe e = EquipeExemplo();
    e.UnidadeIdAnterior = QStringLiteral("3550302000002");
    // The trigger refuses an update only for the team's own establishment and only when
    // dt_validacao changes, so the failure comes from the stamp and not from the team's rows. The
    // team's insert has to be undone with it.
    EXPECT_FALSE(grava(1, e, QString(), QString(), QString()));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax037")), 0);
    EXPECT_FALSE(dm->ibtUpdates.active());
}

TEST_F(EquipeTest, TheLoadedKeyReachesTheDeletesAsValues)
{
    // A key holding a quote deletes its own rows and nothing else.
    TEquipe e = EquipeExemplo();
    e.cod_area = QStringLiteral("0'1");
    QString nova;
    ASSERT_TRUE(grava(1, e, QString(), QString(), QString(), &nova)) << log().toStdString();
    ASSERT_TRUE(grava(1, EquipeExemplo(), QString(), QString(), QString()));
    e.seq_equipe = nova;
    ASSERT_TRUE(grava(3, e, e.cod_mun, e.cod_area, nova)) << log().toStdString();
    // Numbering runs over the whole table, so the team with the quoted area got 1 and the second
    // one 2. After the delete 0001/2 is what remains, with its one member counted next.
    EXPECT_EQ(valor(QStringLiteral("select list(cod_area || '/' || seq_equipe) from lprax037")),
              QStringLiteral("0001/2"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax038")), 1);
}
