// The exclusion journal and the deletions of the movement data module: the
// history journal of removed items, the registry journal of a deleted
// establishment, the deletion by registry number, the emptying of a
// satellite table, the municipality deletion and the professionals left
// without any link.
#include "MovimentoFixture.h"

#include <QDate>

namespace {

// Fills the key parts in order from partes: a key and "05" set comp_chv1 and comp_chv2 and leave
// the other five empty. partes may hold at most seven entries, because the loop indexes a
// seven-slot array.
TInfoExclusao Item(const QString &tabela, const QStringList &partes)
{
    TInfoExclusao i;
    i.no_tabela = tabela;
    QString *campos[] = {&i.comp_chv1, &i.comp_chv2, &i.comp_chv3, &i.comp_chv4,
                         &i.comp_chv5, &i.comp_chv6, &i.comp_chv7};
    for (int n = 0; n < partes.size(); ++n)
        *campos[n] = partes[n];
    return i;
}

// The header of an establishment's deletion. The registry number goes in twice, as the first key
// part and as volk. Tests that are about the item list alone pass two null strings.
TInfoExclusao Estabelecimento(const QString &unidadeId, const QString &volk)
{
    TInfoExclusao i;
    i.no_tabela = QStringLiteral("LPRAX004");
    i.comp_chv1 = volk;
    i.volk = volk;
    i.unidade_id = unidadeId;
    i.no_estab = QStringLiteral("POSTO CENTRAL");
    i.cod_mun = QStringLiteral("355030");
    i.competencia = QStringLiteral("201509");
    return i;
}

} // namespace

class ExclusaoTest : public MovimentoTest {
protected:
    void SetUp() override
    {
        MovimentoTest::SetUp();
        competencia(QStringLiteral("201509"));
        conecta();
    }
    // Each row comes back as its eight columns joined by bars, the table first and then the seven
    // key parts, so an unused part shows as nothing between two bars.
    QStringList Diario() { return linhas(QStringLiteral("select * from lprax042 order by no_tabela, comp_chv2"), true); }
};

// Three items with two different keys are saved twice, six requests in all, and two rows remain:
// repeats are caught within one list as well as against rows of an earlier save.
TEST_F(ExclusaoTest, TheSameRemovedItemTwiceIsJournalledOnce)
{
    const QList<TInfoExclusao> itens{
        Item(QStringLiteral("LPRAX006"), {QStringLiteral("3550302077485"), QStringLiteral("01"), QStringLiteral("02")}),
        Item(QStringLiteral("LPRAX006"), {QStringLiteral("3550302077485"), QStringLiteral("01"), QStringLiteral("02")}),
        Item(QStringLiteral("LPRAX014"), {QStringLiteral("3550302077485"), QStringLiteral("05")}),
    };
    ASSERT_TRUE(mov->GravaInfoExclusao(Estabelecimento(QString(), QString()), &itens, false, false));
    // Again, in a later save: still one row per item, the unused parts empty.
    ASSERT_TRUE(mov->GravaInfoExclusao(Estabelecimento(QString(), QString()), &itens, false, false));
    EXPECT_EQ(Diario(), QStringList({QStringLiteral("LPRAX006|3550302077485|01|02||||"),
                                     QStringLiteral("LPRAX014|3550302077485|05|||||")}));
    EXPECT_EQ(conta(QStringLiteral("lprax035")), 0) << "removed items never reach the registry's journal";
    EXPECT_FALSE(dm->ibtUpdates.active());
}

// The third argument is true here, with the update transaction already opened by the test. The
// journal must then neither commit nor end it.
TEST_F(ExclusaoTest, HistoryJournalLeavesTheCallersUpdateTransactionOpen)
{
    estabelecimento(QStringLiteral("3550302077485"), QStringLiteral("2077485"), QStringLiteral("355030"));
    QString usuario;
    ASSERT_TRUE(dm->IniciaTransacao(usuario));
    dm->qryUpdates.setSql(QStringLiteral("update lprax004 set nome_fanta = 'NOVO NOME'"));
    dm->qryUpdates.exec();
    const QList<TInfoExclusao> itens{Item(QStringLiteral("LPRAX014"), {QStringLiteral("3550302077485"), QStringLiteral("05")})};
    ASSERT_TRUE(mov->GravaInfoExclusao(Estabelecimento(QString(), QString()), &itens, true, false));
    EXPECT_TRUE(dm->ibtUpdates.active());
    // The journal row is committed in the history database already; the
    // registry's change waits for the caller.
    EXPECT_EQ(Diario().size(), 1);
    // The query behind valor sees committed data, so it reads the old name until
    // FinalizaTransacao(true) commits the update.
    EXPECT_EQ(valor(QStringLiteral("select nome_fanta from lprax004")), QStringLiteral("POSTO CENTRAL"));
    dm->FinalizaTransacao(true);
    EXPECT_EQ(valor(QStringLiteral("select nome_fanta from lprax004")), QStringLiteral("NOVO NOME"));
}

// A row needs both conditions: the table LPRAX004 and the flag, the fourth argument. The
// maintainer case shows that the flag alone is not enough.
TEST_F(ExclusaoTest, Lprax035RowOfADeletedEstablishmentOnlyWithTheFlag)
{
    struct Caso {
        const char *nome;
        QString tabela;
        bool flag;
        int linhas;
    } casos[] = {
        {"establishment, flag on", QStringLiteral("LPRAX004"), true, 1},
        {"establishment, flag off", QStringLiteral("LPRAX004"), false, 0},
        {"maintainer, flag on", QStringLiteral("LPRAX005"), true, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Emptied before each case, so the count belongs to this case alone.
        executa(QStringLiteral("delete from lprax035"));
        TInfoExclusao info = Estabelecimento(QStringLiteral("3550302077485"), QStringLiteral("2077485"));
        info.no_tabela = c.tabela;
        // No item list is handed over: a null pointer is accepted and the call still succeeds.
        ASSERT_TRUE(mov->GravaInfoExclusao(info, nullptr, false, c.flag));
        EXPECT_EQ(conta(QStringLiteral("lprax035")), c.linhas);
    }
    executa(QStringLiteral("delete from lprax035"));
    ASSERT_TRUE(mov->GravaInfoExclusao(Estabelecimento(QStringLiteral("3550302077485"), QStringLiteral("2077485")),
                                       nullptr, false, true));
    const QString hoje = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // A null would show as <null>, so the empty place after %1 proves that comp_chv3 is stored as
    // an empty string. The dates are cut to ten characters to match yyyy-MM-dd, and today's date
    // stands in both dt_process and dt_excl.
    EXPECT_EQ(valor(QStringLiteral("select no_tabela, comp_chv1, comp_chv2, coalesce(comp_chv3, '<null>'), "
                                   "unidade_id, no_estab, cod_mun, usuario, statusmov, status, competencia, "
                                   "cast(dt_process as varchar(10)), cast(dt_excl as varchar(10)) from lprax035")),
              QStringLiteral("LPRAX004|2077485|%1||3550302077485|POSTO CENTRAL|355030|ANA|1|2|201509|%2|%2")
                  .arg(QLatin1String(kChave), hoje));
}

// Both journals are requested, the items through the list and the registry's row through the flag,
// and both must stay empty: without a user the call returns false and leaves no transaction open.
TEST_F(ExclusaoTest, NoUserWritesNoJournal)
{
    dm->DefineUsuario(QString());
    const QList<TInfoExclusao> itens{Item(QStringLiteral("LPRAX014"), {QStringLiteral("3550302077485"), QStringLiteral("05")})};
    EXPECT_FALSE(mov->GravaInfoExclusao(Estabelecimento(QStringLiteral("3550302077485"), QStringLiteral("2077485")),
                                        &itens, false, true));
    EXPECT_TRUE(Diario().isEmpty());
    EXPECT_EQ(conta(QStringLiteral("lprax035")), 0);
    EXPECT_FALSE(dm->ibtUpdates.active());
}

// The call names one key, 3550302077485, yet the row 3304552077485 goes too because the number
// 2077485 is shared.
TEST_F(ExclusaoTest, DeletionByRegistryNumberTakesEveryRowOfTheNumber)
{
    // One establishment registered under two managing municipalities, its
    // links going with it, and an establishment of another number.
    estabelecimento(QStringLiteral("3550302077485"), QStringLiteral("2077485"), QStringLiteral("355030"));
    estabelecimento(QStringLiteral("3304552077485"), QStringLiteral("2077485"), QStringLiteral("330455"));
    estabelecimento(QStringLiteral("3550301234567"), QStringLiteral("1234567"), QStringLiteral("355030"));
    // One professional is linked under both keys, so an empty lprax021 shows that links went from
    // both rows and not just from the row named in the call.
    profissional(QStringLiteral("1234567890100000"));
    vinculo(QStringLiteral("3550302077485"), QStringLiteral("1234567890100000"));
    vinculo(QStringLiteral("3304552077485"), QStringLiteral("1234567890100000"));

    // The first pass lets the method run its own transaction; in the second the test opens it and
    // must commit it itself.
    for (const bool propria : {true, false}) {
        SCOPED_TRACE(propria ? "own transaction" : "caller's transaction");
        QString usuario;
        if (!propria) {
            ASSERT_TRUE(dm->IniciaTransacao(usuario));
        }
        ASSERT_TRUE(mov->ExcluiEstabelecimento(Estabelecimento(QStringLiteral("3550302077485"), QStringLiteral("2077485")),
                                               propria, false));
        if (!propria) {
            // Counted from outside the open transaction, the three rows are still there.
            EXPECT_EQ(conta(QStringLiteral("lprax004")), 3) << "the caller commits";
            dm->FinalizaTransacao(true);
        }
        EXPECT_EQ(linhas(QStringLiteral("select unidade_id from lprax004")), QStringList({QStringLiteral("3550301234567")}));
        EXPECT_EQ(conta(QStringLiteral("lprax021")), 0);
        // Put back for the next pass.
        if (propria) {
            // The two establishments return but the links do not, so it is the first pass that
            // shows the links being deleted.
            estabelecimento(QStringLiteral("3550302077485"), QStringLiteral("2077485"), QStringLiteral("355030"));
            estabelecimento(QStringLiteral("3304552077485"), QStringLiteral("2077485"), QStringLiteral("330455"));
        }
    }
}

// With no number to go by, the row is found by unidade_id. The establishment that has a number
// stays.
TEST_F(ExclusaoTest, DeletionWithoutRegistryNumberTakesTheRowOfItsKey)
{
    const QString provisoria = QStringLiteral("SP1A2B3C4D000000000000000000001");
    estabelecimento(provisoria, QString(), QStringLiteral("355030"));
    estabelecimento(QStringLiteral("3550301234567"), QStringLiteral("1234567"), QStringLiteral("355030"));
    ASSERT_TRUE(mov->ExcluiEstabelecimento(Estabelecimento(provisoria, QString()), true, false));
    EXPECT_EQ(linhas(QStringLiteral("select unidade_id from lprax004")), QStringList({QStringLiteral("3550301234567")}));
}

TEST_F(ExclusaoTest, EmptyingTakesOnlyTheSavesTablesAndOnlyTheRowsOfTheKey)
{
    estabelecimento(QStringLiteral("3550302077485"), QStringLiteral("2077485"), QStringLiteral("355030"));
    estabelecimento(QStringLiteral("3550301234567"), QStringLiteral("1234567"), QStringLiteral("355030"));
    // The two rows differ in unidade_id alone, so whichever survives tells which key the deletion
    // used.
    executa({QStringLiteral("insert into lprax098 (unidade_id, co_dia_semana, hr_inicio_atendimento) values "
                            "('3550302077485', '2', '08:00')"),
             QStringLiteral("insert into lprax098 (unidade_id, co_dia_semana, hr_inicio_atendimento) values "
                            "('3550301234567', '2', '08:00')")});
    ASSERT_TRUE(mov->ExcluiInfoTabela(QStringLiteral("LPRAX098"), QStringLiteral("3550302077485"), true));
    EXPECT_EQ(linhas(QStringLiteral("select unidade_id from lprax098")), QStringList({QStringLiteral("3550301234567")}));

    // Tables the save does not empty are refused, whatever the key.
    for (const char *tabela : {"lprax004", "lprax021", "lprax098 where 1 = 1 or unidade_id"}) {
        // The whole name must be a permitted one. The third starts with a permitted table,
        // lprax098, but carries a condition that would match every row if it reached the SQL text.
        SCOPED_TRACE(tabela);
        EXPECT_FALSE(mov->ExcluiInfoTabela(QLatin1String(tabela), QStringLiteral("3550301234567"), true));
        EXPECT_TRUE(log().contains(QStringLiteral("uDmMov - ExcluiInfoTabela - 005 - ")));
    }
    EXPECT_EQ(conta(QStringLiteral("lprax004")), 2);
    EXPECT_EQ(conta(QStringLiteral("lprax098")), 1);
}

// Deleting by number would not do here: 2077485 also belongs to a row of 330455, and two rows of
// 355030 have no number. Going row by row on unidade_id takes exactly the three rows of 355030.
TEST_F(ExclusaoTest, MunicipalityDeletionTakesEachRowOfTheMunicipalityByItsOwnKey)
{
    const QString provisoria = QStringLiteral("SP1A2B3C4D000000000000000000001");
    estabelecimento(QStringLiteral("3550302077485"), QStringLiteral("2077485"), QStringLiteral("355030"));
    estabelecimento(provisoria, QString(), QStringLiteral("355030"));
    estabelecimento(QStringLiteral("3550300000000"), QStringLiteral(""), QStringLiteral("355030"));
    // The same registry number under another municipality, and another
    // establishment there: both stay.
    estabelecimento(QStringLiteral("3304552077485"), QStringLiteral("2077485"), QStringLiteral("330455"));
    estabelecimento(QStringLiteral("3304551234567"), QStringLiteral("1234567"), QStringLiteral("330455"));

    ASSERT_TRUE(mov->ExcluiEstabelecimentosMunicipio(QStringLiteral("355030")));
    EXPECT_EQ(linhas(QStringLiteral("select unidade_id from lprax004 order by unidade_id")),
              QStringList({QStringLiteral("3304551234567"), QStringLiteral("3304552077485")}));
    EXPECT_FALSE(dm->ibtUpdates.active());
    EXPECT_TRUE(Diario().isEmpty()) << "bulk deletions journal nothing";
    EXPECT_EQ(conta(QStringLiteral("lprax035")), 0);

    // A municipality without establishments: nothing changes.
    ASSERT_TRUE(mov->ExcluiEstabelecimentosMunicipio(QStringLiteral("355030")));
    EXPECT_EQ(conta(QStringLiteral("lprax004")), 2);
    // Nobody logged in: nothing deleted.
    dm->DefineUsuario(QString());
    // Unlike the municipality without rows, which gives true, a missing user gives false; 330455
    // is used because it still has two rows to lose.
    EXPECT_FALSE(mov->ExcluiEstabelecimentosMunicipio(QStringLiteral("330455")));
    EXPECT_EQ(conta(QStringLiteral("lprax004")), 2);
}

// Each professional but the last is held by one place of its own: a current link in lprax021, an
// ended one in lprax068 or a team in lprax038. One is enough to keep the row in lprax018.
TEST_F(ExclusaoTest, ProfessionalsWithoutAnyLinkAreDeleted)
{
    estabelecimento(QStringLiteral("3550302077485"), QStringLiteral("2077485"), QStringLiteral("355030"));
    // The team refers to its type '01' and to its establishment, and the membership added further
    // down refers to the team, so the rows go in with the ones referred to first.
    executa({QStringLiteral("insert into nprax046 (tp_equipe) values ('01')"),
             QStringLiteral("insert into lprax037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe) values "
                            "('355030', '0001', '00000001', '3550302077485', '01')")});
    const struct {
        const char *prof_id;
        const char *onde;
        bool fica;
    } casos[] = {
        {"1000000000100000", "a link", true},
        {"2000000000200000", "an ended link only", true},
        {"3000000000300000", "a team membership only", true},
        {"4000000000400000", "nothing", false},
    };
    for (const auto &c : casos)
        profissional(QLatin1String(c.prof_id));
    vinculo(QStringLiteral("3550302077485"), QStringLiteral("1000000000100000"));
    // The ended link is a row of lprax068 with its leaving date, 2014-05-01; this professional
    // gets no row through vinculo.
    executa({QStringLiteral("insert into lprax068 (unidade_id, prof_id, seq_profdesvinc, cod_cbo, ind_vinc, "
                            "tp_wux_nao_wux, dt_entrada, dt_desligamento, cd_motivo_deslig) values ('3550302077485', "
                            "'2000000000200000', 1, '225125', '010101', 'P', date '2010-01-01', date '2014-05-01', '01')"),
             QStringLiteral("insert into lprax038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo) "
                            "values ('355030', '0001', '00000001', '3000000000300000', '3550302077485', '225125')")});

    ASSERT_TRUE(mov->ExcluiProfissionaisSemVinculo());
    for (const auto &c : casos)
        EXPECT_EQ(conta(QStringLiteral("lprax018 where prof_id = '%1'").arg(QLatin1String(c.prof_id))), c.fica ? 1 : 0)
            << "a professional with " << c.onde;
    EXPECT_FALSE(dm->ibtUpdates.active());
    EXPECT_TRUE(Diario().isEmpty());
}

// The record names 3550302077485 alone, but its number 2077485 also brings in the row of 330455.
// The journal gets one LPRAX004 row for each key, and one for the link.
TEST_F(ExclusaoTest, TheEditorsDeleteTakesBothRowsOfTheNumberAfterJournallingTheirLists)
{
    estabelecimento(QStringLiteral("3550302077485"), QStringLiteral("2077485"), QStringLiteral("355030"));
    estabelecimento(QStringLiteral("3304552077485"), QStringLiteral("2077485"), QStringLiteral("330455"));
    estabelecimento(QStringLiteral("3550301234567"), QStringLiteral("1234567"), QStringLiteral("355030"));
    profissional(QStringLiteral("1234567890100000"));
    vinculo(QStringLiteral("3550302077485"), QStringLiteral("1234567890100000"));

    // Both rows are marked in use while the establishment is open.
    QString dono;
    // The mark is held by the same user who deletes, and it does not stand in the way of the
    // deletion.
    ASSERT_TRUE(cons->MarcaUsuarioEmUso(QStringLiteral("2077485"), false, dono));
    EXPECT_EQ(conta(QStringLiteral("lprax004 where NmUsuarioEmUso = 'ANA'")), 2);

    TEstabelecimento e;
    e.unidade_id = QStringLiteral("3550302077485");
    e.volk = QStringLiteral("2077485");
    e.codmungest = QStringLiteral("355030");
    e.nome_fanta = QStringLiteral("POSTO CENTRAL");
    // Rows the record lists but the registry never held are not journalled:
    // the journal is what the deletion takes, under both keys.
    TComissao comissao;
    comissao.cod_comis = QStringLiteral("05");
    e.Comissoes << comissao;
    e.ContasCorrentes << TContaCorrente() << TContaCorrente();
    // The value 3 asks for the deletion, the same value with which RegistraExclusao adds a journal
    // row in the next test.
    ASSERT_TRUE(cad->GravaDadosEstabelecimento(3, e, false, nullptr, false, QString(), false));

    EXPECT_EQ(linhas(QStringLiteral("select unidade_id from lprax004")), QStringList({QStringLiteral("3550301234567")}));
    EXPECT_EQ(conta(QStringLiteral("lprax021")), 0);
    // The record lists no links: the professional, 225125, P and 010101 of the third row come from
    // the registry. Nothing appears for commission 05 or the two accounts, which exist in the
    // record alone.
    EXPECT_EQ(Diario(), QStringList({QStringLiteral("LPRAX004|3304552077485||||||"),
                                     QStringLiteral("LPRAX004|3550302077485||||||"),
                                     QStringLiteral("LPRAX021|3550302077485|1234567890100000|225125|P|010101||")}));
    EXPECT_EQ(conta(QStringLiteral("lprax035")), 0) << "a local deletion writes no registry journal row";
    EXPECT_FALSE(dm->ibtUpdates.active());
}

// The first argument selects the work: 3 adds the row, 1 withdraws the row whose key parts match,
// and 2 does nothing yet still succeeds.
TEST_F(ExclusaoTest, HistoryJournalWithdrawsARowAndLeavesTheModeOff)
{
    const QStringList partes{QStringLiteral("3550302077485"), QStringLiteral("0301")};
    // Switched on here and not switched off by the test, so the check at the end shows that
    // RegistraExclusao does it.
    dm->DefineModoHistorico(true);
    ASSERT_TRUE(hist->RegistraExclusao(3, QStringLiteral("LPRAX072"), partes[0], partes[1], {}, {}, {}, {}, {}));
    ASSERT_EQ(Diario().size(), 1);
    // A row that is not journalled: nothing to withdraw, and no error.
    ASSERT_TRUE(hist->RegistraExclusao(1, QStringLiteral("LPRAX072"), partes[0], QStringLiteral("0302"), {}, {}, {},
                                       {}, {}));
    ASSERT_EQ(Diario().size(), 1);
    ASSERT_TRUE(hist->RegistraExclusao(1, QStringLiteral("LPRAX072"), partes[0], partes[1], {}, {}, {}, {}, {}));
    EXPECT_TRUE(Diario().isEmpty());
    // Any other mode writes nothing.
    ASSERT_TRUE(hist->RegistraExclusao(2, QStringLiteral("LPRAX072"), partes[0], partes[1], {}, {}, {}, {}, {}));
    EXPECT_TRUE(Diario().isEmpty());
    // The history mode is off: a registry write begins on the registry.
    QString usuario;
    ASSERT_TRUE(dm->IniciaTransacao(usuario));
    EXPECT_TRUE(dm->ibtUpdates.active());
    dm->FinalizaTransacao(false);
}

// The apostrophe must survive twice: in the insert, and in the search for an existing row. If the
// search missed it, the second, equal item would not be recognised as a repeat.
TEST_F(ExclusaoTest, KeyPartsWithQuotesAreJournalledAndFoundAsTheyAre)
{
    const QList<TInfoExclusao> itens{
        Item(QStringLiteral("LPRAX079"), {QStringLiteral("3550302077485"), QStringLiteral("O'HARA")}),
        Item(QStringLiteral("LPRAX079"), {QStringLiteral("3550302077485"), QStringLiteral("O'HARA")}),
    };
    ASSERT_TRUE(mov->GravaInfoExclusao(Estabelecimento(QString(), QString()), &itens, false, false));
    EXPECT_EQ(Diario(), QStringList({QStringLiteral("LPRAX079|3550302077485|O'HARA|||||")}));
}
