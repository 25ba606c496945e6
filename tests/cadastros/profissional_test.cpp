// The professional save: a new professional with his links and their open
// history rows, a rewrite, a key change with the link history and the team
// members, a deletion whose journal fails, the workloads, the ended periods
// marked for writing and a failure in the middle of a save.
#include "CadastrosFixture.h"

#include <QDate>

using testsupport::Engine;

namespace {

// The last seven digits of an establishment key also serve as its volk, so the two keys must
// differ there.
const QString kU1 = QStringLiteral("3550302077345");
const QString kU2 = QStringLiteral("3550302077346");
// kA is the key a professional is first saved under in most tests, kB the one a key change moves
// him to.
const QString kA = QStringLiteral("0000000000000007");
const QString kB = QStringLiteral("0000000000000008");
// The professional of the reference rows.
const QString kOutro = QStringLiteral("0000000000000001");

// Builds a link that can be saved as it is; tests vary the establishment, the entry date and the
// workload. prof_id stays empty because the save of the professional supplies it, so a test that
// calls the link writer directly must set it.
TVinculoProf Vinculo(const QString &unidade, const QString &dtEntrada, const QString &carga = QStringLiteral("20"))
{
    TVinculoProf v;
    v.unidade_id = unidade;
    v.cod_cbo = QStringLiteral("225125");
    v.ind_vinc = QStringLiteral("010101");
    v.tp_wux_nao_wux = QStringLiteral("S");
    v.nu_cnpj_det_vinc = QStringLiteral("12345678000190");
    v.cghoraoutr = QStringLiteral("0");
    // The workload under test goes into cg_horaamb here, whereas Desligado puts it into
    // cghoraoutr; a test can thus follow the conversion in two different columns.
    v.cg_horaamb = carga;
    v.cghorahosp = QStringLiteral("10");
    // The trailing blank is part of the value, which is three characters long.
    v.conselhoid = QStringLiteral("71 ");
    v.n_registro = QStringLiteral("123456");
    v.sg_uf_crm = QStringLiteral("SP");
    v.dt_entrada = dtEntrada;
    v.tp_preceptor = QStringLiteral("N");
    v.tp_residente = QStringLiteral("N");
    v.data_atu = QStringLiteral("10/09/2015");
    v.usuario = QStringLiteral("JOSE");
    return v;
}

// Builds an ended period with its exit date and reason 11. The flag decides whether the save
// writes it at all: only "S" does.
TVinculoDesligProf Desligado(const QString &unidade, const QString &flag, const QString &carga = QStringLiteral("20"))
{
    TVinculoDesligProf d;
    d.unidade_id = unidade;
    d.cod_cbo = QStringLiteral("225125");
    d.ind_vinc = QStringLiteral("010101");
    // Differs from the "S" of Vinculo, as does the entry date below. An ended period built here
    // therefore does not match an open link until a test sets both alike.
    d.tp_wux_nao_wux = QStringLiteral("N");
    d.cghoraoutr = carga;
    d.cg_horaamb = QStringLiteral("0");
    d.cghorahosp = QStringLiteral("0");
    d.competencia = QStringLiteral("201508");
    d.dt_entrada = QStringLiteral("01/02/2010");
    d.dt_desligamento = QStringLiteral("31/07/2015");
    d.cd_motivo_deslig = QStringLiteral("11");
    d.PendenteGravacao = flag;
    d.data_atu = QStringLiteral("10/09/2015");
    d.usuario = QStringLiteral("JOSE");
    return d;
}

// Old and new key are the same, which means no key change. Links and ended periods start empty and
// are added by each test.
TProfissional Profissional(const QString &chave)
{
    TProfissional p;
    p.prof_id = chave;
    p.prof_idNovo = chave;
    p.cpf_prof = QStringLiteral("52998224725");
    p.nome_prof = QStringLiteral("JOÃO DOS SANTOS");
    // There is no 31 February, on purpose: the save accepts such a birth date and stores null. An
    // impossible data_atu, by contrast, makes the save fail.
    p.data_nasc = QStringLiteral("31/02/1970");
    p.cod_mun = QStringLiteral("355030");
    p.data_atu = QStringLiteral("10/09/2015");
    p.usuario = QStringLiteral("JOSE");
    return p;
}

// Holds the helpers apart from any GoogleTest class, so that the plain and the parameterised
// fixture can both inherit them.
class Profissionais : public CadastrosBase {
public:
    // Two active establishments (no deactivation reason), not yet changed.
    void prepara()
    {
        // Mark 3 lets a later 1 prove that a save reached the establishment. The volk is cut from
        // the key: 3550302077345 gives 2077345.
        for (const QString &u : {kU1, kU2})
            executa(QStringLiteral("insert into lprax004 (unidade_id, volk, codmungest, nome_fanta, statusmov, "
                                   "cd_motivo_desab) values ('%1', '%2', '355030', 'UBS', '3', '')")
                        .arg(u, u.right(7)));
    }
    // modo is 1 for a new professional, 2 for a rewrite and 3 for a deletion. lista holds the
    // removed links to be journalled and may be left out.
    bool salva(int modo, const TProfissional &p, const QList<TInfoExclusao> *lista = nullptr)
    {
        return cad->GravaDadosProfissional(modo, p, false, false, false, lista);
    }
    // The link as stored, read back field by field.
    TVinculoProf lido(const QString &unidade, const QString &prof)
    {
        TVinculoProf v;
        // Runs one query per column, with establishment and professional together as the key.
        const auto campo = [&](const char *c) {
            return valor(QStringLiteral("select %1 from lprax021 where unidade_id = '%2' and prof_id = '%3'")
                             .arg(QLatin1String(c), unidade, prof));
        };
        v.unidade_id = campo("unidade_id");
        v.prof_id = campo("prof_id");
        v.cod_cbo = campo("cod_cbo");
        v.tp_wux_nao_wux = campo("tp_wux_nao_wux");
        v.ind_vinc = campo("ind_vinc");
        v.cghoraoutr = campo("cghoraoutr");
        v.cg_horaamb = campo("cg_horaamb");
        v.cghorahosp = campo("cghorahosp");
        v.conselhoid = campo("conselhoid");
        v.n_registro = campo("n_registro");
        v.sg_uf_crm = campo("sg_uf_crm");
        v.tp_preceptor = campo("tp_preceptor");
        v.tp_residente = campo("tp_residente");
        return v;
    }
};

// For the tests that run on the embedded engine only.
class ProfissionalTest : public ::testing::Test, public Profissionais {
protected:
    void SetUp() override
    {
        // The database has to be up before prepara can insert the establishments.
        inicia(Engine::Embedded);
        prepara();
    }
    void TearDown() override { encerra(); }
};

// Runs each of its tests once per engine; the engine comes from the parameter, the rest of the
// setup is the same as above.
class ProfissionalMotorTest : public ::testing::TestWithParam<Engine>, public Profissionais {
protected:
    void SetUp() override
    {
        inicia(GetParam());
        prepara();
    }
    void TearDown() override { encerra(); }
};

} // namespace

// --- A new professional with two links ------------------------------------------------

TEST_P(ProfissionalMotorTest, ANewProfessionalWithTwoLinksGetsRowsOpenHistoryAndMarkedEstablishments)
{
    // An ended period already numbered 4: the open rows continue after it.
    executa(QStringLiteral("insert into lprax068 (unidade_id, prof_id, seq_profdesvinc, cod_cbo, ind_vinc, "
                           "tp_wux_nao_wux, dt_entrada, dt_desligamento) values ('%1', '%2', 4, '225125', '010101', "
                           "'N', '2001-01-01', '2002-01-01')")
                .arg(kU1, kB));
    // The two links have different entry dates, so each open history row can be traced back to its
    // link.
    TProfissional p = Profissional(kB);
    p.Vinculos << Vinculo(kU1, QStringLiteral("01/03/2014")) << Vinculo(kU2, QStringLiteral("15/06/2015"));
    ASSERT_TRUE(salva(1, p)) << log().toStdString();
    // A save started without a transaction must also end without one left open.
    EXPECT_FALSE(dm->ibtUpdates.active());

    // The text is built from name, mark, status and birth date: "JOAO DOS SANTOS", then 1, then
    // "-" for a null status, then "null" for the impossible date. Without the coalesce calls a
    // single null would make the whole text null.
    EXPECT_EQ(valor(QStringLiteral("select nome_prof || statusmov || coalesce(status, '-') || "
                                   "coalesce(cast(data_nasc as varchar(10)), 'null') from lprax018 where prof_id = '%1'")
                        .arg(kB)),
              QStringLiteral("JOAO DOS SANTOS1-null"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax021 where prof_id = '%1' and statusmov = '1'").arg(kB)), 2);
    for (const QString &u : {kU1, kU2}) {
        SCOPED_TRACE(u.toStdString());
        // The checksum must fit the row as stored, which is why it is recalculated from lido().
        EXPECT_EQ(valor(QStringLiteral("select checksum from lprax021 where unidade_id = '%1'").arg(u)),
                  ChecksumVinculo(lido(u, kB)));
        // prepara stored 3, so the 1 comes from this save.
        EXPECT_EQ(valor(QStringLiteral("select statusmov from lprax004 where unidade_id = '%1'").arg(u)),
                  QStringLiteral("1"));
        EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax004 where unidade_id = '%1' "
                                       "and dt_validacao is not null").arg(u)),
                  1);
    }
    // The numbers run on per professional, across establishments. The ended period with number 4
    // belongs to kU1, yet the row of kU2 gets 6; counted per establishment it would have got 1.
    EXPECT_EQ(valor(QStringLiteral("select list(unidade_id || ':' || seq_profdesvinc || ':' || dt_entrada, ' ') from "
                                   "(select * from lprax068 where prof_id = '%1' and dt_desligamento is null "
                                   "order by seq_profdesvinc)")
                        .arg(kB)),
              kU1 + QStringLiteral(":5:2014-03-01 ") + kU2 + QStringLiteral(":6:2015-06-15"));
    // After the save the list names the establishments it touched, in the order of the links.
    EXPECT_EQ(*cad->ListaUnidadeId, (QStringList{kU1, kU2}));
    EXPECT_TRUE(log().isEmpty()) << log().toStdString();
}

// --- A failure in the middle of a save --------------------------------------------------

TEST_P(ProfissionalMotorTest, AFailureInTheMiddleOfASaveLeavesTheDatabaseAsItWas)
{
    // A first save that succeeds gives the failing rewrites a stored state that they could damage.
    TProfissional p = Profissional(kA);
    p.Vinculos << Vinculo(kU1, QStringLiteral("01/03/2014"));
    ASSERT_TRUE(salva(1, p)) << log().toStdString();
    // The key change is tried as well because it also moves history and team members, which gives
    // a rollback more to undo.
    for (const bool trocaChave : {false, true}) {
        SCOPED_TRACE(trocaChave ? "key change" : "same key");
        // Taken after the good save and before the failing one, so the comparison below covers
        // whatever the dump covers and not only the tables a test would think of.
        const QString antes = despejoCompleto(false);
        // Works on a copy: p stays as stored and serves the second pass unchanged.
        TProfissional q = p;
        if (trocaChave)
            q.prof_idNovo = kB;
        q.nome_prof = QStringLiteral("OUTRO NOME");
        // The second link's occupation is unknown: its insert fails after
        // the professional row and the first link were written.
        TVinculoProf ruim = Vinculo(kU2, QStringLiteral("15/06/2015"));
        // The first link is still valid, so the error comes late, with earlier statements of the
        // same save already executed.
        ruim.cod_cbo = QStringLiteral("999999");
        q.Vinculos << ruim;
        EXPECT_FALSE(salva(2, q));
        EXPECT_FALSE(dm->ibtUpdates.active());
        // Compared as std::string so that a failing test prints readable text.
        EXPECT_EQ(despejoCompleto(false).toStdString(), antes.toStdString());
        EXPECT_TRUE(log().contains(QStringLiteral("uDmCadastros 1420 "))) << log().toStdString();
    }
}

// The last argument names the runs "Embutido" and "Servidor" in place of the bare index GoogleTest
// would use.
INSTANTIATE_TEST_SUITE_P(Motores, ProfissionalMotorTest, ::testing::Values(Engine::Embedded, Engine::Server),
                         [](const auto &info) { return info.param == Engine::Server ? "Servidor" : "Embutido"; });

// --- A rewrite -------------------------------------------------------------------------------

TEST_F(ProfissionalTest, ARewriteDropsTheLinkTheRecordLacksAndStampsTheOthers)
{
    // The second link has no entry date; it is the one the rewrite will drop.
    TProfissional p = Profissional(kA);
    p.Vinculos << Vinculo(kU1, QStringLiteral("01/03/2014")) << Vinculo(kU2, QString());
    ASSERT_TRUE(salva(1, p)) << log().toStdString();
    // Mark and checksum are spoiled on purpose. A rewrite that left the kept link alone would now
    // show 3 and X.
    executa(QStringLiteral("update lprax021 set statusmov = '3', checksum = 'X'"));

    // The record is the full list of links: one that is missing from it is deleted by the rewrite,
    // without any further instruction.
    p.Vinculos.removeLast();
    p.Vinculos[0].cg_horaamb = QStringLiteral("30");
    ASSERT_TRUE(salva(2, p)) << log().toStdString();
    // A single entry shows that the link to kU2 is gone, and its ending 1 that the link to kU1 was
    // marked again.
    EXPECT_EQ(valor(QStringLiteral("select list(unidade_id || statusmov) from lprax021")), kU1 + QStringLiteral("1"));
    EXPECT_EQ(valor(QStringLiteral("select checksum from lprax021")), ChecksumVinculo(lido(kU1, kA)));
    // The open row of the kept link is updated, not doubled.
    EXPECT_EQ(valor(QStringLiteral("select list(seq_profdesvinc || ':' || cg_horaamb) from lprax068")),
              QStringLiteral("1:30"));
}

// --- A key change ------------------------------------------------------------------------------

TEST_F(ProfissionalTest, AKeyChangeMovesEndedPeriodsTeamMembersAndLinksToTheNewKey)
{
    // Builds one of each kind of row that hangs on the professional's key: an open link, an ended
    // period and, further down, two team rows.
    TProfissional p = Profissional(kA);
    p.Vinculos << Vinculo(kU1, QStringLiteral("01/03/2014"));
    p.VinculosDesligados << Desligado(kU2, QStringLiteral("S"));
    ASSERT_TRUE(salva(1, p)) << log().toStdString();
    // Number and reason are joined, with "-" for an open row: "1-" is the open row with number 1,
    // "211" is number 2 with reason 11.
    ASSERT_EQ(valor(QStringLiteral("select list(seq_profdesvinc || coalesce(cd_motivo_deslig, '-')) from "
                                   "(select * from lprax068 order by 1)")),
              QStringLiteral("1-,211"));
    // A team member and a member whose complementary workload is A's.
    executa({QStringLiteral("insert into nprax046 (tp_equipe, ds_equipe) values ('01', 'ESF')"),
             QStringLiteral("insert into lprax037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe) "
                            "values ('355030', '0001', '1', '%1', '01')").arg(kU1),
             QStringLiteral("insert into lprax038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, "
                            "ind_vinc, tp_wux_nao_wux) values ('355030', '0001', '1', '%1', '%2', '225125', "
                            "'010101', 'S')").arg(kA, kU1),
             QStringLiteral("insert into lprax038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, "
                            "ind_vinc, tp_wux_nao_wux, prof_id_ch_compl) values ('355030', '0001', '1', '%1', '%2', "
                            "'225125', '010101', 'S', '%3')").arg(kOutro, kU1, kA)});

    // prof_id still holds kA, by which the stored rows are found; prof_idNovo holds the key they
    // are to have afterwards.
    TProfissional novo = p;
    novo.prof_idNovo = kB;
    // With this list empty, an ended period found under B can only have been moved there. Left
    // filled, it could have been written anew.
    novo.VinculosDesligados.clear();
    ASSERT_TRUE(salva(2, novo)) << log().toStdString();

    // Only one of the two keys may remain, so the professional was moved and not copied.
    EXPECT_EQ(valor(QStringLiteral("select list(prof_id) from lprax018 where prof_id in ('%1', '%2')").arg(kA, kB)), kB);
    EXPECT_EQ(valor(QStringLiteral("select list(prof_id) from lprax021")), kB);
    // History must not stay behind under a key that no longer has a professional.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax068 where prof_id = '%1'").arg(kA)), 0);
    // The ended period keeps its number under B; the link's open row is
    // written again after it.
    EXPECT_EQ(valor(QStringLiteral("select list(seq_profdesvinc || ':' || coalesce(cd_motivo_deslig, 'open')) from "
                                   "(select * from lprax068 where prof_id = '%1' order by seq_profdesvinc)")
                        .arg(kB)),
              QStringLiteral("2:11,3:open"));
    // Both columns that can hold the key follow it: the other professional's row now names B for
    // the complementary workload, and A's own membership has become B's. B's row comes second
    // because the inner select sorts by prof_id.
    EXPECT_EQ(valor(QStringLiteral("select list(prof_id || '/' || coalesce(prof_id_ch_compl, '-'), ' ') from "
                                   "(select * from lprax038 order by prof_id)")),
              kOutro + QStringLiteral("/") + kB + QStringLiteral(" ") + kB + QStringLiteral("/-"));
}

// --- A deletion whose journal fails -----------------------------------------------------------

TEST_F(ProfissionalTest, ADeletionWhoseJournalFailsChangesNothing)
{
    // Two links, so that the deletion has to write three journal entries: one for the professional
    // and one for each link.
    TProfissional p = Profissional(kA);
    p.Vinculos << Vinculo(kU1, QStringLiteral("01/03/2014")) << Vinculo(kU2, QString());
    ASSERT_TRUE(salva(1, p)) << log().toStdString();
    // The trigger below raises this exception. Like every statement on the journal it is created
    // with the argument true.
    executa(QStringLiteral("create exception e_recusa 'recusado'"), true);

    // Any journal entry refused stops the deletion, the professional's own
    // entry as well as the last link's.
    for (const char *tabela : {"LPRAX018", "LPRAX021"}) {
        SCOPED_TRACE(tabela);
        // "create or alter" lets the second pass replace the trigger of the first under the same
        // name. It refuses entries for one table only and lets the others through.
        executa(QStringLiteral("create or alter trigger t_recusa for lprax042 before insert as begin "
                               "if (new.no_tabela = '%1') then exception e_recusa; end")
                    .arg(QLatin1String(tabela)),
                true);
        // Taken anew in each pass, right before the deletion that is meant to fail.
        const QString antes = despejoCompleto(false);
        EXPECT_FALSE(salva(3, p));
        EXPECT_FALSE(dm->ibtUpdates.active());
        EXPECT_EQ(despejoCompleto(false).toStdString(), antes.toStdString());
        // Empties the journal so that the list at the end counts only the entries of the deletion
        // that succeeds.
        executa(QStringLiteral("delete from lprax042"), true);
    }

    // With the trigger gone the same call succeeds, which shows that the refused entry alone had
    // stopped it.
    executa(QStringLiteral("drop trigger t_recusa"), true);
    ASSERT_TRUE(salva(3, p)) << log().toStdString();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax018 where prof_id = '%1'").arg(kA)), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax021")), 0);
    // One entry for the professional and two for his links; sorting by table name makes the order
    // fixed.
    EXPECT_EQ(valor(QStringLiteral("select list(no_tabela) from (select no_tabela from lprax042 order by 1)"), true),
              QStringLiteral("LPRAX018,LPRAX021,LPRAX021"));
}

// --- The journal of removed links, committed on its own ------------------------------------

TEST_F(ProfissionalTest, RemovedLinksAreJournalledAndMarkedInTheirOwnTransactions)
{
    TProfissional p = Profissional(kA);
    p.Vinculos << Vinculo(kU1, QStringLiteral("01/03/2014"));
    ASSERT_TRUE(salva(1, p)) << log().toStdString();
    // Back to 3 for both establishments, so that a 1 found later belongs to the failing save.
    executa(QStringLiteral("update lprax004 set statusmov = '3'"));

    // The professional's statements then fail (data_atu is no date): the
    // journal entry and the mark of the removed link's establishment stay.
    TInfoExclusao item;
    // An entry for a removed link carries the establishment as first key and the professional as
    // second. kU2 was never among the links saved above, so its entry can only come from this
    // list.
    item.no_tabela = QStringLiteral("LPRAX021");
    item.comp_chv1 = kU2;
    item.comp_chv2 = kA;
    item.unidade_id = kU2;
    const QList<TInfoExclusao> lista{item};
    // The list is dealt with before the professional's own statements. Only those use this date,
    // so the error comes when the journal part is already committed.
    p.data_atu = QStringLiteral("32/13/2015");
    EXPECT_FALSE(salva(2, p, &lista));
    EXPECT_FALSE(dm->ibtUpdates.active());
    // The entry has survived the failure, unlike the professional's changes, which are rolled
    // back.
    EXPECT_EQ(valor(QStringLiteral("select list(comp_chv1) from lprax042 where no_tabela = 'LPRAX021'"), true), kU2);
    // kU2 keeps the mark set with its journal entry. kU1 is still 3, because its mark belongs to
    // the part that failed.
    EXPECT_EQ(valor(QStringLiteral("select list(unidade_id || statusmov) from "
                                   "(select * from lprax004 order by unidade_id)")),
              kU1 + QStringLiteral("3,") + kU2 + QStringLiteral("1"));
    EXPECT_TRUE(log().contains(QStringLiteral("uDmCadastros 1302 '32/13/2015'"))) << log().toStdString();
}

// --- Workloads and ended periods ----------------------------------------------------------------

TEST_F(ProfissionalTest, WorkloadsThatAreNoWholeNumberAreStoredAsZero)
{
    // A text is taken whole or not at all: "8h" becomes 0 and not 8, "12.5" becomes 0 and not 12.
    const struct {
        const char *carga;
        const char *esperado;
    } casos[] = {{"8h", "0"}, {"", "0"}, {"40", "40"}, {"12.5", "0"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.carga);
        // The queries below name no professional, so rows left by the previous workload would mix
        // with the new ones. Links and history go before the professional they belong to.
        executa({QStringLiteral("delete from lprax021"), QStringLiteral("delete from lprax068"),
                 QStringLiteral("delete from lprax018 where prof_id = '%1'").arg(kA)});
        TProfissional p = Profissional(kA);
        // The same text goes into the link's cg_horaamb and, through the ended period, into
        // cghoraoutr of the history.
        p.Vinculos << Vinculo(kU1, QStringLiteral("01/03/2014"), QString::fromLatin1(c.carga));
        p.VinculosDesligados << Desligado(kU2, QStringLiteral("S"), QString::fromLatin1(c.carga));
        ASSERT_TRUE(salva(1, p)) << log().toStdString();
        const QString e = QString::fromLatin1(c.esperado);
        EXPECT_EQ(valor(QStringLiteral("select cg_horaamb from lprax021")), e);
        // The open history row takes over the converted value, so link and history agree.
        EXPECT_EQ(valor(QStringLiteral("select cg_horaamb from lprax068 where dt_desligamento is null")), e);
        EXPECT_EQ(valor(QStringLiteral("select cghoraoutr from lprax068 where dt_desligamento is not null")), e);
        // The checksum has to be formed after the conversion, from "0" and not from "8h";
        // otherwise it would not match the stored row.
        EXPECT_EQ(valor(QStringLiteral("select checksum from lprax021")), ChecksumVinculo(lido(kU1, kA)));
    }
}

TEST_F(ProfissionalTest, OnlyEndedPeriodsMarkedSAreWritten)
{
    TProfissional p = Profissional(kA);
    // Four periods that differ only in their flag. The lower-case "s" is there to show that the
    // comparison respects case.
    for (const char *flag : {"N", "", "S", "s"})
        p.VinculosDesligados << Desligado(kU2, QString::fromLatin1(flag));
    // Index 2 is the period flagged "S". It alone gets reason 21 while the others keep 11, so a
    // result of just "21" shows which one was written.
    p.VinculosDesligados[2].cd_motivo_deslig = QStringLiteral("21");
    ASSERT_TRUE(salva(1, p)) << log().toStdString();
    EXPECT_EQ(valor(QStringLiteral("select list(cd_motivo_deslig) from lprax068")), QStringLiteral("21"));
}

// An ended period that matches an open row closes that row and does not add a second one.
TEST_F(ProfissionalTest, AnEndedPeriodEndsTheOpenRowOfItsEntryDate)
{
    TProfissional p = Profissional(kA);
    TVinculoProf v = Vinculo(kU1, QStringLiteral("01/03/2014"));
    p.Vinculos << v;
    ASSERT_TRUE(salva(1, p)) << log().toStdString();

    // Establishment, occupation and ind_vinc already agree with the link. The assignments that
    // follow align the rest, since Desligado would otherwise bring "N" and 01/02/2010.
    TVinculoDesligProf d = Desligado(kU1, QStringLiteral("S"));
    // This writer is called directly here, so nobody else fills in the professional's key.
    d.prof_id = kA;
    d.tp_wux_nao_wux = v.tp_wux_nao_wux;
    d.dt_entrada = v.dt_entrada;
    QString usuario;
    // The test opens the transaction itself and also has to end it; the writer works inside it.
    ASSERT_TRUE(dm->IniciaTransacao(usuario));
    ASSERT_TRUE(cad->GravaDadosVinculoDesligProf(false, d)) << log().toStdString();
    // true commits, where false would discard the change.
    dm->FinalizaTransacao(true);
    // The row keeps number 1 and has gained reason 11. A second row would show up as another entry
    // in the list.
    EXPECT_EQ(valor(QStringLiteral("select list(seq_profdesvinc || ':' || cd_motivo_deslig) from lprax068")),
              QStringLiteral("1:11"));
}

// --- The update of one link ----------------------------------------------------------------------

TEST_F(ProfissionalTest, ALinkUpdateBindsItsKeyAndStampsTheEstablishment)
{
    // A key value holding a quote reaches the statement as a parameter.
    executa(QStringLiteral("insert into nprax058 (cd_vinculacao, tp_vinculo, tp_subvinculo, ds_subvinculo, ind_vinc) "
                           "values ('09', '09', '09', 'OUTRO', '09''09')"));
    TProfissional p = Profissional(kA);
    // The value with the quote has to match the ind_vinc inserted above, where SQL writes the
    // quote doubled.
    TVinculoProf v = Vinculo(kU1, QStringLiteral("01/03/2014"));
    v.ind_vinc = QStringLiteral("09'09");
    p.Vinculos << v;
    ASSERT_TRUE(salva(1, p)) << log().toStdString();
    // The first save has already set the mark to 1, so it is put back for the update to prove
    // itself.
    executa(QStringLiteral("update lprax004 set statusmov = '3'"));

    // The update is called without the professional's record, so the link must carry his key
    // itself.
    v.prof_id = kA;
    v.cg_horaamb = QStringLiteral("8h");
    // The surrounding blanks must not reach the database; the check below expects the bare
    // fourteen digits.
    v.nu_cnpj_det_vinc = QStringLiteral(" 11222333000181 ");
    ASSERT_TRUE(cad->AlteraDadosVinculoProf(v, false, false, true)) << log().toStdString();
    // The three values are the workload "8h" turned into 0, the trimmed number and the status 1.
    EXPECT_EQ(valor(QStringLiteral("select cg_horaamb || '|' || nu_cnpj_det_vinc || '|' || status from lprax021")),
              QStringLiteral("0|11222333000181|1"));
    // Changing a link means renewing its checksum, again calculated from the stored values.
    EXPECT_EQ(valor(QStringLiteral("select checksum from lprax021")), ChecksumVinculo(lido(kU1, kA)));
    // The open history row follows the update of the link, just as it does in a full save.
    EXPECT_EQ(valor(QStringLiteral("select cg_horaamb from lprax068 where dt_desligamento is null")), QStringLiteral("0"));
    EXPECT_EQ(valor(QStringLiteral("select statusmov from lprax004 where unidade_id = '%1'").arg(kU1)),
              QStringLiteral("1"));
}
