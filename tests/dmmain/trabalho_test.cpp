// The work tables of the outpatient and hospital extract, built from one base
// that holds the cases each table must take or leave; and a pass that fails
// leaves the passes committed before it.
#include "BaseMovimento.h"

#include "uDmConsultas.h"

#include <QStringList>

using movimento::Executa;
using movimento::Valor;
using movimento::Valores;

namespace {

// Establishments: 1 consistent and active, 2 changed ('1'), 3 exported but
// deactivated, 4 exported with a null reason of deactivation.
const QString kE1 = QStringLiteral("3550300000001");
// Characters 7 to 13 of an establishment id become its volk number in Povoa, and the 13th alone
// names it in the expected texts. Another establishment therefore needs a last digit of its own.
const QString kE2 = QStringLiteral("3550300000002");
const QString kE3 = QStringLiteral("3550300000003");
const QString kE4 = QStringLiteral("3550300000004");
// Professionals: 1 with a master health-card number, 2 without, 3 without
// a row of its own (only in ended links).
const QString kP1 = QStringLiteral("P1");
const QString kP2 = QStringLiteral("P2");
const QString kP3 = QStringLiteral("P3");

// Inserts one row from column and value pairs. Table and column names go into the statement text
// while the values are bound by name, so the names must be literals of the test. An empty list
// would give "() values ()", which is not valid SQL.
void Insere(const QString &base, const char *tabela, Valores valores)
{
    QStringList colunas, nomes;
    for (const auto &v : valores) {
        // Both lists grow in step, so a column and its parameter share name and position:
        // unidade_id gives "unidade_id" in one and ":unidade_id" in the other.
        colunas << QLatin1String(v.first);
        nomes << u':' + QLatin1String(v.first);
    }
    Executa(base,
            QStringLiteral("insert into %1 (%2) values (%3)")
                .arg(QLatin1String(tabela), colunas.join(u','), nomes.join(u',')),
            valores);
}

// Adds a current link. Its hours are 1, 2 and 3 and its user is ANA, so its rows read "1/2/3 ...
// ANA" in the expected texts and can't be taken for ended links, which carry BIA. Only the
// establishment, professional, link type, preceptor and resident marks vary.
void Vinculo(const QString &base, const QString &unidade, const QString &prof, const char *indVinc,
             const char *preceptor, const QVariant &residente)
{
    Insere(base, "lprax021",
           {{"unidade_id", unidade}, {"prof_id", prof}, {"cod_cbo", QStringLiteral("225125")},
            {"ind_vinc", QLatin1String(indVinc)}, {"tp_wux_nao_wux", QStringLiteral("S")}, {"cghoraoutr", 1},
            {"cg_horaamb", 2}, {"cghorahosp", 3}, {"conselhoid", QStringLiteral("71")},
            {"n_registro", QStringLiteral("123")}, {"tp_preceptor", QLatin1String(preceptor)},
            {"tp_residente", residente}, {"status", QStringLiteral("A")}, {"statusmov", QStringLiteral("2")},
            {"usuario", QStringLiteral("ANA")}});
}

// Adds a row of the ended links. With desligado false the end date stays null. The outpatient
// hours are fixed at 20, while the other two vary so that the expected text shows which row was
// taken: 6 and 6 come out as "6/20/6".
void Desligado(const QString &base, const QString &unidade, const QString &prof, const char *indVinc, int seq,
               const char *competencia, bool desligado, const char *dataAtu, const QVariant &horaOutr,
               const QVariant &horaHosp)
{
    Insere(base, "lprax068",
           {{"unidade_id", unidade}, {"prof_id", prof}, {"seq_profdesvinc", seq},
            {"cod_cbo", QStringLiteral("225125")}, {"ind_vinc", QLatin1String(indVinc)},
            {"tp_wux_nao_wux", QStringLiteral("S")},
            {"dt_desligamento", desligado ? QVariant(QDate(2015, 9, 10)) : QVariant()},
            {"cghoraoutr", horaOutr}, {"cg_horaamb", 20}, {"cghorahosp", horaHosp},
            {"conselhoid", QStringLiteral("71")}, {"n_registro", QStringLiteral("9")},
            {"tp_preceptor", QStringLiteral("X")}, {"tp_residente", QVariant()},
            {"competencia", QLatin1String(competencia)},
            {"data_atu", QDateTime::fromString(QLatin1String(dataAtu), Qt::ISODate)},
            {"usuario", QStringLiteral("BIA")}});
}

// Fills the base with the cases the builds must tell apart. The expected texts in the tests follow
// from these rows as a whole, so a row added or changed here can alter more than one table, since
// links, habilitations, workload lists and notifying establishments share the same four ids.
void Povoa(const QString &b)
{
    Executa(b, QStringLiteral("insert into volkhist (competencia, dt_geracao) values ('201508', current_timestamp)"));
    // No generation date, unlike 201508, which makes 201509 the open competence. The builds
    // measure by it: a habilitation ending in 201508 has expired, and a new 2699 row runs from
    // 201509 to 201509.
    Executa(b, QStringLiteral("insert into volkhist (competencia) values ('201509')"));
    Insere(b, "nprax026", {{"cod_cbo", QStringLiteral("225125")}});
    for (const char *v : {"010101", "010102"})
        Insere(b, "nprax058", {{"ind_vinc", QLatin1String(v)}});
    const struct {
        QString unidade;
        const char *status;
        QVariant motivo;
    } estabelecimentos[] = {{kE1, "2", QStringLiteral("")},
                            {kE2, "1", QStringLiteral("")},
                            {kE3, "3", QStringLiteral("01")},
                            {kE4, "3", QVariant()}};
    // The volk number is the id without its first six characters, so 3550300000001 is stored as
    // 0000001, the form the national lists below use.
    for (const auto &e : estabelecimentos)
        Insere(b, "lprax004",
               {{"unidade_id", e.unidade}, {"volk", e.unidade.mid(6)}, {"statusmov", QLatin1String(e.status)},
                {"cd_motivo_desab", e.motivo}});
    Insere(b, "lprax018",
           {{"prof_id", kP1}, {"cpf_prof", QStringLiteral("11111111111")}, {"cod_cns", QStringLiteral("C1")},
            {"nome_prof", QStringLiteral("ANA")}});
    // P2 gets no row in tprax004, so its links and its professional row are expected once, with C2
    // only. P1 is expected with C1 and again with M1.
    Insere(b, "lprax018",
           {{"prof_id", kP2}, {"cpf_prof", QStringLiteral("22222222222")}, {"cod_cns", QStringLiteral("C2")},
            {"nome_prof", QStringLiteral("BIA")}});
    Insere(b, "tprax004", {{"prof_id", kP1}, {"co_cns_master", QStringLiteral("M1")}});

    // Current links.
    Vinculo(b, kE1, kP1, "010101", "1", QVariant()); // twice: both numbers
    // The marks come out as "21": an X for preceptor is written as 2 and resident 1 stays 1. The
    // row above gives "12", its null resident becoming 2.
    Vinculo(b, kE1, kP2, "010101", "X", QStringLiteral("1"));
    Vinculo(b, kE2, kP2, "010101", "1", QStringLiteral("1")); // changed establishment
    Vinculo(b, kE3, kP2, "010101", "1", QStringLiteral("1")); // deactivated
    // Comes out as "4 P2 010101 1/2/3 22". Status 3 alone does not shut an establishment out; the
    // link at establishment 3 is dropped for its reason '01'.
    Vinculo(b, kE4, kP2, "010101", "2", QStringLiteral("2")); // null reason: active

    // Links ended: in the open competence, newest row first; created again;
    // of a professional with a master number; of a professional without a
    // row; in another competence; not ended; at a changed establishment.
    Desligado(b, kE1, kP2, "010102", 1, "201509", true, "2015-09-01T10:00:00", 10, QVariant());
    // Same link as the row before but updated four days later, so its 30 hours win over 10. The
    // null hospital hours are written as 0, which gives "30/20/0".
    Desligado(b, kE1, kP2, "010102", 2, "201509", true, "2015-09-05T10:00:00", 30, QVariant());
    // P1 still has a current 010101 link at this establishment, so this ended one is left out and
    // no "5/20/5" appears.
    Desligado(b, kE1, kP1, "010101", 3, "201509", true, "2015-09-05T10:00:00", 5, 5);
    // No current link of this type exists, so the row is taken, once with C1 and once with M1. The
    // previous layout has it once, without a number.
    Desligado(b, kE1, kP1, "010102", 4, "201509", true, "2015-09-05T10:00:00", 6, 6);
    // P3 has no row in lprax018. The current layout drops the link, the previous one keeps it as
    // "1 P3 010101 7/20/7".
    Desligado(b, kE1, kP3, "010101", 5, "201509", true, "2015-09-05T10:00:00", 7, 7);
    Desligado(b, kE4, kP2, "010102", 6, "201508", true, "2015-08-05T10:00:00", 8, 8);
    Desligado(b, kE4, kP2, "010103", 7, "201509", false, "2015-09-05T10:00:00", 9, 9);
    Desligado(b, kE2, kP2, "010102", 8, "201509", true, "2015-09-05T10:00:00", 9, 9);

    // Habilitations: establishment 1 with valid 2696 (5) and 2697 (3) and a
    // third party's 2697 (2), an expired 2698 (7), no 2699; establishment 4
    // with a valid 2696 (4) and a 2699 row of 99; establishment 3 with only
    // a 2699 row of 50.
    for (const char *h : {"2696", "2697", "2698", "2699"})
        Insere(b, "nprax051", {{"cd_habilitacao", QLatin1String(h)}});
    // The 2699 total counts beds whose period includes 201509. For establishment 1 that is 5 + 3 +
    // 2 = 10: the 2697 ending in 201509 still counts, the 2698 ending in 201508 does not.
    // Establishment 4 has its 99 replaced by 4 and keeps its period. Establishment 3 has no valid
    // bed habilitation, so its 50 stays.
    const struct {
        const char *tabela;
        QString unidade;
        const char *hab, *inicial, *final;
        int leitos;
    } habilitacoes[] = {
        {"lprax045", kE1, "2696", "201501", "201512", 5}, {"lprax045", kE1, "2697", "201501", "201509", 3},
        {"lprax045", kE1, "2698", "201501", "201508", 7}, {"lprax070", kE1, "2697", "201502", "999912", 2},
        {"lprax045", kE4, "2696", "201501", "201601", 4}, {"lprax045", kE4, "2699", "201401", "201412", 99},
        {"lprax045", kE3, "2699", "201401", "201412", 50},
    };
    for (const auto &h : habilitacoes)
        Insere(b, h.tabela,
               {{"unidade_id", h.unidade}, {"co_habilitacao", QLatin1String(h.hab)},
                {"cmpt_inicial", QLatin1String(h.inicial)}, {"cmpt_final", QLatin1String(h.final)},
                {"qt_leitos", h.leitos}});

    // National workload lists.
    Insere(b, "nprax068", {{"cpf_prof", QStringLiteral("11111111111")}});
    // Listed at establishment 4, which is taken, so it comes out under mark 2. The next row names
    // the changed establishment 2 and must not appear.
    Insere(b, "nprax071", {{"cpf_prof", QStringLiteral("22222222222")}, {"co_volk", QStringLiteral("0000004")}});
    Insere(b, "nprax071", {{"cpf_prof", QStringLiteral("22222222222")}, {"co_volk", QStringLiteral("0000002")}});
    // Both professionals are listed for family health at establishment 1, and only the
    // justifications below separate them: P1 has a text and is left out, P2 has blanks and stays
    // under mark 5.
    Insere(b, "nprax077", {{"cpf_prof", QStringLiteral("11111111111")}, {"co_volk", QStringLiteral("0000001")}});
    Insere(b, "nprax077", {{"cpf_prof", QStringLiteral("22222222222")}, {"co_volk", QStringLiteral("0000001")}});
    Insere(b, "lprax074",
           {{"prof_id", kP1}, {"unidade_id", kE1}, {"fl_artigo_port", QStringLiteral("5")},
            {"ds_justificativa", QStringLiteral("ATENDE EM TRES ESF")}});
    Insere(b, "lprax074",
           {{"prof_id", kP2}, {"unidade_id", kE1}, {"fl_artigo_port", QStringLiteral("5")},
            {"ds_justificativa", QStringLiteral("   ")}});

    // Notifying establishments: 1 inpatient only under agreement '02'; 4
    // outpatient under WUX and another; 2 changed.
    for (const char *a : {"01", "02"})
        Insere(b, "nprax004", {{"codatprest", QLatin1String(a)}});
    for (const char *c : {"01", "02", "03"})
        Insere(b, "nprax003", {{"cod_conven", QLatin1String(c)}});
    // Establishment 2 is listed too, so only its changed status can keep it out of the result.
    for (const char *v : {"0000001", "0000004", "0000002"})
        Insere(b, "nprax073", {{"volk", QLatin1String(v)}});
    // Establishment 1 becomes "20": inpatient under 02 only, no outpatient. Establishment 4
    // becomes "01": its outpatient care has 03 and 01, and 01 prevails although it is inserted
    // after the other.
    const struct {
        QString unidade;
        const char *atendimento, *convenio;
    } atendimentos[] = {{kE1, "01", "02"}, {kE4, "02", "03"}, {kE4, "02", "01"}, {kE2, "01", "01"}};
    for (const auto &a : atendimentos)
        Insere(b, "lprax006",
               {{"unidade_id", a.unidade}, {"codatprest", QLatin1String(a.atendimento)},
                {"cod_conven", QLatin1String(a.convenio)}});
}

// Rows of a work table as sorted text.
QString Linhas(const QString &base, const QString &expressao, const char *tabela)
{
    // Sorting by the text itself makes the result independent of the order in which the build
    // inserted the rows. In Firebird a null operand makes the whole concatenation null and LIST
    // skips nulls, so a column that may be null needs a coalesce in the expression.
    return Valor(base, QStringLiteral("select list(x, '; ') from (select %1 as x from %2 order by 1)")
                           .arg(expressao, QLatin1String(tabela)));
}

// One link as text: "1 P1 010101 1/2/3 12 (A2-) ANA C1" is establishment, professional, link type,
// three hours, preceptor and resident, three status columns, user and card number. A dash stands
// for null, which is how the previous layout shows its missing card number.
const QString kLinhaVinculo = QStringLiteral(
    "substring(unidade_id from 13 for 1) || ' ' || prof_id || ' ' || ind_vinc || ' ' || cghoraoutr || '/' || "
    "cg_horaamb || '/' || cghorahosp || ' ' || tp_preceptor || coalesce(tp_residente, '-') || ' (' || "
    "coalesce(status, '-') || coalesce(statusmov, '-') || coalesce(d_tercqaj, '-') || ') ' || "
    "coalesce(usuario, '-') || ' ' || coalesce(cod_cns, '-')");

} // namespace

// Gives each test a connected main module, a query module built on it and a freshly filled
// registry base. The builds run through dm, while the rows are written and read back by the path
// in volk.
class Trabalho : public DmMainTest {
protected:
    void SetUp() override
    {
        DmMainTest::SetUp();
        dm = conectaServidor(estacao);
        // A failed assertion ends SetUp here, and GoogleTest then skips the test body but still
        // runs TearDown, where resetting an empty pointer does nothing.
        ASSERT_TRUE(dm && dm->ibDbMain.connected());
        consultas = std::make_unique<TdmConsultas>(*dm);
        // The global pointer does not own the module; consultas does, so TearDown must clear it.
        dmConsultas = consultas.get();
        volk = estacao.pasta() + QStringLiteral("VOLK.GDB");
        Povoa(volk);
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the global pointer first, then the query module,
        // which was built on *dm, and dm last.
        dmConsultas = nullptr;
        consultas.reset();
        dm.reset();
        DmMainTest::TearDown();
    }

    Estacao estacao;
    // Declared after estacao and before consultas, so that even without the resets in TearDown the
    // query module would be destroyed before the main module, and that before the station.
    std::unique_ptr<TdmMain> dm;
    std::unique_ptr<TdmConsultas> consultas;
    QString volk;
};

// Runs the builds one after another on the same base. The two layouts of the links fill the same
// table, as do those of the workload lists, so the second of each pair also shows that the rows of
// the first were emptied: no M1 row may remain.
TEST_F(Trabalho, EachTableHoldsTheRowsTheExtractCarries)
{
    // Rows a previous build left are emptied first.
    Executa(volk, QStringLiteral("insert into lprax021_tmp (unidade_id, prof_id) values ('velho', 'velho')"));
    Executa(volk, QStringLiteral("insert into nprax073_temp (unidade_id) values ('velho')"));

    const struct {
        const char *nome;
        // A pointer to the build method, so each build listed here must take no argument and
        // return bool.
        bool (TdmMain::*monta)();
        const char *tabela;
        // An SQL expression that turns one row into text. The expected text must list the rows in
        // the order of that text, not of insertion.
        QString linha;
        const char *esperado;
    } casos[] = {
        {"links: current ones of taken, active establishments, those of a professional with a master number "
         "twice; ended ones of the open competence from their newest row, hours '0' when empty, without a "
         "link created again or one whose professional has no row",
         &TdmMain::MontaTabela_LPRAX021_TMP, "lprax021_tmp", kLinhaVinculo,
         "1 P1 010101 1/2/3 12 (A2-) ANA C1; 1 P1 010101 1/2/3 12 (A2-) ANA M1; "
         "1 P1 010102 6/20/6 X- () BIA C1; 1 P1 010102 6/20/6 X- () BIA M1; "
         "1 P2 010101 1/2/3 21 (A2-) ANA C2; 1 P2 010102 30/20/0 X- () BIA C2; "
         "4 P2 010101 1/2/3 22 (A2-) ANA C2"},
        {"links in the previous layout: no health-card number, no master rows, ended links of any "
         "professional",
         &TdmMain::MontaTabela_LPRAX021_TMP_Anterior, "lprax021_tmp", kLinhaVinculo,
         "1 P1 010101 1/2/3 12 (A2-) ANA -; 1 P1 010102 6/20/6 X- () BIA -; 1 P2 010101 1/2/3 21 (A2-) ANA -; "
         "1 P2 010102 30/20/0 X- () BIA -; 1 P3 010101 7/20/7 X- () BIA -; 4 P2 010101 1/2/3 22 (A2-) ANA -"},
        {"professionals: every row, and again with the master number",
         &TdmMain::MontaTabela_LPRAX018_TMP, "lprax018_tmp",
         QStringLiteral("prof_id || ' ' || cpf_prof || ' ' || nome_prof || ' ' || cod_cns"),
         "P1 11111111111 ANA C1; P1 11111111111 ANA M1; P2 22222222222 BIA C2"},
        {"habilitations: both tables copied; 2699 made or set from the valid bed habilitations only",
         &TdmMain::MontaTabela_LPRAX045_TMP, "lprax045_tmp",
         QStringLiteral("substring(unidade_id from 13 for 1) || ' ' || co_habilitacao || ' ' || cmpt_inicial || "
                        "'-' || cmpt_final || ' ' || qt_leitos"),
         "1 2696 201501-201512 5; 1 2697 201501-201509 3; 1 2697 201502-999912 2; 1 2698 201501-201508 7; "
         "1 2699 201509-201509 10; 3 2699 201401-201412 50; 4 2696 201501-201601 4; 4 2699 201401-201412 4"},
        {"workload lists: over 168 hours with both numbers, more than two public links at a taken "
         "establishment, family health without a justification that is not blank",
         &TdmMain::MontaTabela_NPRAX071_TEMP, "nprax071_temp",
         QStringLiteral("fl_art_portaria || ' ' || volk || ' ' || cpf_prof || ' ' || cod_cns"),
         "1 0000001 11111111111 C1; 1 0000001 11111111111 M1; 2 0000004 22222222222 C2; "
         "5 0000001 22222222222 C2"},
        {"workload lists in the previous layout: own numbers only",
         &TdmMain::MontaTabela_NPRAX071_TEMP_Anterior, "nprax071_temp",
         QStringLiteral("fl_art_portaria || ' ' || volk || ' ' || cpf_prof || ' ' || cod_cns"),
         "1 0000001 11111111111 C1; 2 0000004 22222222222 C2; 5 0000001 22222222222 C2"},
        {"notifying establishments: '1' under WUX, '2' under others only, '0' none",
         &TdmMain::MontaTabela_NPRAX073_TEMP, "nprax073_temp",
         QStringLiteral("substring(unidade_id from 13 for 1) || ' ' || internacao || ambulatorial"),
         "1 20; 4 01"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // The inner parentheses are needed because a call binds tighter than ->*.
        EXPECT_TRUE((dm.get()->*c.monta)());
        EXPECT_EQ(Linhas(volk, c.linha, c.tabela), QLatin1String(c.esperado));
        // A build has to end its own update transaction; one left open here would carry over into
        // the next case.
        EXPECT_FALSE(dm->ibtUpdates.active());
        EXPECT_FALSE(dm->ibtConsultas.active()) << "the read is ended";
    }
    // Looked at once after the loop, so an entry logged by any of the builds fails the test,
    // without naming the case.
    EXPECT_EQ(estacao.log(), "");
    EXPECT_TRUE(mensagens.isEmpty());
}

TEST_F(Trabalho, AFailingPassKeepsThePassesCommittedBeforeIt)
{
    // The ended links cannot be read: passes 1 and 2 stand.
    Executa(volk, QStringLiteral("drop table lprax068"));
    EXPECT_FALSE(dm->MontaTabela_LPRAX021_TMP());
    // The four rows are the current links: P1 at establishment 1 with C1 and with M1, P2 there,
    // and P2 at establishment 4. The full build has seven, the other three coming from the ended
    // links.
    EXPECT_EQ(Valor(volk, QStringLiteral("select count(*) from lprax021_tmp")), "4");
    EXPECT_FALSE(dm->ibtUpdates.active());
    // Only the fixed head of the entry is compared, as the error's own text follows it.
    EXPECT_TRUE(estacao.log().contains(QStringLiteral("uDmMain - MontaTabela_LPRAX021_TMP - 001 - ")))
        << str(estacao.log());

    // The emptying is committed on its own: a first pass that fails leaves
    // the table empty.
    Executa(volk, QStringLiteral("insert into nprax073_temp (unidade_id) values ('velho')"));
    // Dropped after the old row is in place, so the build can still empty its work table and fails
    // only when it reads the list.
    Executa(volk, QStringLiteral("drop table nprax073"));
    EXPECT_FALSE(dm->MontaTabela_NPRAX073_TEMP());
    // Zero shows that the deletion of the old row outlived the failure; had it shared a
    // transaction with the failed pass, the rollback would have brought the row back.
    EXPECT_EQ(Valor(volk, QStringLiteral("select count(*) from nprax073_temp")), "0");
    EXPECT_TRUE(estacao.log().contains(QStringLiteral("uDmMain 8260 ")));
}
