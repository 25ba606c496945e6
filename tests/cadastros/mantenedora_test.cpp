// The maintainer, territorial view, segment, area and exclusion-journal
// writers: a maintainer key change with deactivated and with active users,
// its deletion through the journal, the numbering and replacement of a
// view, the area rename reaching only the area team types, and the upsert
// of journal rows.
#include "CadastrosFixture.h"

// Records are built with designated initialisers: the fields left out are empty on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include "uSchema.h"

namespace {

// SetUp saves the example record first and then reads it back under kChave, so this constant has
// to match the key that EstabelecimentoExemplo carries. kSegunda is the key given to the copied
// establishment.
const QString kChave = QString::fromLatin1(kUnidade);
const QString kSegunda = QStringLiteral("3550302000002");
// kAntiga is the maintainer key both establishments start with, kNova the one the update moves to.
const QString kAntiga = QStringLiteral("46395000000139");
const QString kNova = QStringLiteral("11222333000181");

// Gives each test two establishments under one maintainer key. With a single row, a test could not
// tell a writer that marks only the active establishment from one that marks them all.
class MantenedoraTest : public CadastrosTest {
protected:
    void SetUp() override
    {
        // The base class sets up cad first, since everything below goes through it. An ASSERT that
        // fails here ends SetUp, and GoogleTest then skips the test body.
        CadastrosTest::SetUp();
        ASSERT_TRUE(cad->GravaDadosEstabelecimento(1, EstabelecimentoExemplo(), false, nullptr, false, QString(),
                                                   false))
            << log().toStdString();
        // A second establishment: a copy of the first under another key and number.
        QStringList colunas, valores;
        // The column list and the select list grow in step, one entry per schema column, so a
        // column added to the schema is copied without a change here. Only the key and volk become
        // quoted literals; every other column selects itself from the first row.
        for (const schema::Coluna &c : schema::BuscaTabela(QStringLiteral("lprax004"))->colunas) {
            const QString nome = QString::fromLatin1(c.nome);
            colunas << nome;
            // The comparison ignores case, so the way the schema spells its column names does not
            // matter.
            if (nome.compare(QLatin1String("unidade_id"), Qt::CaseInsensitive) == 0)
                valores << QStringLiteral("'%1'").arg(kSegunda);
            else if (nome.compare(QLatin1String("volk"), Qt::CaseInsensitive) == 0)
                valores << QStringLiteral("'2000002'");
            else
                valores << nome;
        }
        executa(QStringLiteral("insert into lprax004 (%1) select %2 from lprax004 where unidade_id = '%3'")
                    .arg(colunas.join(u','), valores.join(u','), kChave));
        // There is no where clause, so both rows are changed. With mark 3 and an empty
        // dt_validacao, a later 1 or a date can only come from the writer under test.
        executa(QStringLiteral("update lprax004 set cnpj_mant = '%1', statusmov = '3', dt_validacao = null")
                    .arg(kAntiga));
    }

    // Both key fields hold the old key, which means no key change; a test that wants one sets
    // cnpj_mantnovo afterwards. The accented texts are needed to tell the insert, which strips
    // accents, from the update, which keeps them.
    TMantenedora Mantenedora() const
    {
        TMantenedora m;
        m.cnpj_mant = kAntiga;
        m.cnpj_mantnovo = kAntiga;
        m.r_social = QStringLiteral("Fundação São Paulo");
        m.logradouro = QStringLiteral("Praça da Sé");
        m.cod_mun = QStringLiteral("355030");
        m.data_atu = QStringLiteral("10/03/2024");
        m.usuario = QStringLiteral("JOSE");
        return m;
    }
    // Returns key and mark of both establishments as one text, such as
    // "463950000001393,463950000001391". The inner select sorts by unidade_id because list() has
    // no order of its own.
    QString chaves() { return valor(QStringLiteral("select list(cnpj_mant || statusmov, ',') from (select cnpj_mant, "
                                                   "statusmov from lprax004 order by unidade_id)")); }
};

} // namespace

TEST_F(MantenedoraTest, AKeyChangeMovesTheEstablishmentsOnlyWhileOneIsActive)
{
    struct Caso {
        const char *nome;
        // An empty reason means the establishment is active. motivoPrimeira belongs to kChave and
        // motivoSegunda to kSegunda.
        const char *motivoPrimeira, *motivoSegunda;
        // The order here is that of chaves(), by unidade_id, which puts kSegunda before kChave.
        // The reasons above stand the other way round.
        QString esperadoInclusao, esperado; // cnpj_mant and statusmov of both establishments
    };
    // In the second case only kChave is active, so the insert turns just the second entry from 3
    // to 1. The update then moves both establishments to kNova, the deactivated one too, and again
    // marks only the active one. In the first case neither key nor mark changes.
    const Caso casos[] = {
        {"only deactivated users", "01", "02", kAntiga + "3," + kAntiga + "3", kAntiga + "3," + kAntiga + "3"},
        {"one active user", "", "02", kAntiga + "3," + kAntiga + "1", kNova + "3," + kNova + "1"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Both passes must start alike, so the maintainer row of the previous pass goes and key,
        // mark and reasons are set again. dt_validacao needs no reset: the first pass ends with
        // both establishments on the old key and unstamped.
        executa(QStringList{QStringLiteral("delete from lprax005"),
                            QStringLiteral("update lprax004 set cnpj_mant = '%1', statusmov = '3'").arg(kAntiga),
                            QStringLiteral("update lprax004 set cd_motivo_desab = '%1' where unidade_id = '%2'")
                                .arg(QLatin1String(c.motivoPrimeira), kChave),
                            QStringLiteral("update lprax004 set cd_motivo_desab = '%1' where unidade_id = '%2'")
                                .arg(QLatin1String(c.motivoSegunda), kSegunda)});
        TMantenedora m = Mantenedora();
        ASSERT_TRUE(cad->GravaDadosMantenedora(1, m, false)) << log().toStdString();
        // The insert stores the names without accents; the establishments
        // are stamped (the movement mark reaches only an active one).
        EXPECT_EQ(valor(QStringLiteral("select r_social || '|' || logradouro || '|' || status_mov from lprax005")),
                  QStringLiteral("Fundacao Sao Paulo|Praca da Se|1"));
        EXPECT_EQ(chaves(), c.esperadoInclusao);
        // The stamp goes further than the mark: after the insert even the deactivated
        // establishments carry a date.
        EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax004 where dt_validacao is null")), 0);
        // Stamps and marks of the insert are cleared, otherwise the checks after the update would
        // pass on what the insert left behind.
        executa(QStringLiteral("update lprax004 set dt_validacao = null"));
        executa(QStringLiteral("update lprax004 set statusmov = '3'"));

        // cnpj_mant still holds the old key, by which the row is found; cnpj_mantnovo is the key
        // to be stored.
        m.cnpj_mantnovo = kNova;
        ASSERT_TRUE(cad->GravaDadosMantenedora(2, m, false)) << log().toStdString();
        EXPECT_EQ(chaves(), c.esperado);
        // Every establishment now under the maintainer's key is stamped, the
        // ones left on the old key are not.
        EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax004 where dt_validacao is null and cnpj_mant = '%1'")
                            .arg(kNova)),
                  0);
        // Compares two counts so that one check serves both cases: 2 unstamped and 2 on the old
        // key in the first, 0 and 0 in the second.
        EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax004 where dt_validacao is null")),
                  conta(QStringLiteral("select count(*) from lprax004 where cnpj_mant = '%1'").arg(kAntiga)));
        // The update stores the texts as received.
        EXPECT_EQ(valor(QStringLiteral("select cnpj_mant || '|' || r_social from lprax005")),
                  kNova + QStringLiteral("|Fundação São Paulo"));
    }
    // Checked once after the loop, so it covers the saves of both cases.
    EXPECT_TRUE(log().isEmpty()) << log().toStdString();
}

// Operation 1 inserts, 2 updates and 3 deletes. The last argument tells the writer that the caller
// already holds a transaction, which it must then neither commit nor end.
TEST_F(MantenedoraTest, ADeleteIsJournalledFirstAndInsideTheCallersTransactionNothingCommits)
{
    ASSERT_TRUE(cad->GravaDadosMantenedora(1, Mantenedora(), false));
    ASSERT_TRUE(cad->GravaDadosMantenedora(3, Mantenedora(), false)) << log().toStdString();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax005")), 0);
    // The journal lprax042 is reached with the extra argument true, as in the other tests that
    // touch it; comp_chv1 holds the key of the deleted row.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax042 where no_tabela = 'LPRAX005' and comp_chv1 = '%1'")
                        .arg(kAntiga),
                    true),
              1);

    // The import's insert joins its transaction, which the caller ends.
    QString usuario;
    ASSERT_TRUE(dm->IniciaTransacao(usuario));
    EXPECT_TRUE(cad->GravaDadosMantenedora(1, Mantenedora(), true));
    // The transaction is still open after the writer has returned, so the writer has not ended it.
    EXPECT_TRUE(dm->ibtUpdates.active());
    // false rolls back. The count of 0 that follows shows that the inserted row existed only
    // inside the caller's transaction.
    dm->FinalizaTransacao(false);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax005")), 0);
}

TEST_F(MantenedoraTest, ANewViewGetsCodeOneAndASaveAgainReplacesItsMembers)
{
    // The view is numbered from what the table holds, so both tables are emptied to make code 1
    // predictable. The view type is upserted because it may or may not be there already.
    executa(QStringList{QStringLiteral("delete from gprax002"), QStringLiteral("delete from gprax001"),
                        QStringLiteral("update or insert into nprax035 (tp_visao) values (1) matching (tp_visao)")});
    // Code 0 leaves the numbering to the writer. Two members are given so that the later save with
    // one has something to replace.
    TMapTerritorial v{.cod_visao = 0, .descricao = "Região Norte", .tp_visao = 1,
                      .Membros = {{"355030", ""}, {"350950", ""}}};
    ASSERT_TRUE(cad->GravaDadosMapTerritorial(1, v)) << log().toStdString();
    EXPECT_EQ(valor(QStringLiteral("select cod_visao || '|' || descricao from gprax001")),
              QStringLiteral("1|Regiao Norte"));
    // The second save names the view by the code the first one stored.
    v.cod_visao = 1;
    v.Membros = {{"354980", ""}};
    ASSERT_TRUE(cad->GravaDadosMapTerritorial(2, v)) << log().toStdString();
    // Had the new member been added to the old ones, the list would have three entries; the single
    // "1:354980" shows that both earlier members are gone.
    EXPECT_EQ(valor(QStringLiteral("select list(cod_visao || ':' || cod_compos) from gprax002")),
              QStringLiteral("1:354980"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from gprax001")), 1);
    ASSERT_TRUE(cad->GravaDadosMapTerritorial(3, v));
    // Neither count can be negative, so a sum of 0 means that view and members are both gone.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from gprax001")) + conta(QStringLiteral("select count(*) from "
                                                                                            "gprax002")),
              0);
}

TEST_F(MantenedoraTest, AnAreaRenameReachesOnlyTheAreaTeamTypes)
{
    for (const char *tp : {"01", "05", "47"})
        executa(QStringLiteral("update or insert into nprax046 (tp_equipe, ds_equipe) values ('%1', 'TIPO %1') "
                               "matching (tp_equipe)")
                    .arg(QLatin1String(tp)));
    // The segment is saved first because the area below names it by cd_segmento.
    ASSERT_TRUE(cad->GravaDadosSegmento(1, {.cod_mun = "355030", .cd_segmento = "01", .ds_segmento = "Sé",
                                            .tp_segmento = "1", .usuario = "JOSE"}))
        << log().toStdString();
    ASSERT_TRUE(cad->GravaDadosArea(1, QString(), QString(), false, {.cod_mun = "355030", .cod_area = "0001",
                                                                     .cd_segmento = "01", .ds_area = "Área 1",
                                                                     .usuario = "JOSE"}))
        << log().toStdString();
    int seq = 0;
    // Six teams, numbered 1 to 6: every type once in the renamed area 0001 and once in 0002. The
    // teams in 0002 show that the rename is bound to the area as well as to the type.
    for (const char *tp : {"01", "05", "47"})
        for (const char *area : {"0001", "0002"})
            ASSERT_TRUE(cad->GravaDadosEquipeImp({.cod_mun = "355030", .cod_area = area,
                                                  .seq_equipe = QString::number(++seq), .unidade_id = kChave,
                                                  .tp_equipe = tp, .nm_referencia = "ANTIGO",
                                                  .data_atu = "10/03/2024"}));
    // The two texts before the flag are the key the area has now, municipality and area code. The
    // record repeats that key, so only the name and the date change.
    ASSERT_TRUE(cad->GravaDadosArea(2, QStringLiteral("355030"), QStringLiteral("0001"), true,
                                    {.cod_mun = "355030", .cod_area = "0001", .cd_segmento = "01",
                                     .ds_area = "Área Nova", .usuario = "JOSE", .data_atu = "11/03/2024"}))
        << log().toStdString();
    // Of the six teams two take the new name, types 01 and 47 in area 0001. Type 05 in the same
    // area keeps ANTIGO, as do all three teams of 0002.
    EXPECT_EQ(valor(QStringLiteral("select list(tp_equipe || cod_area || ':' || nm_referencia, ',') from (select * "
                                   "from lprax037 order by tp_equipe, cod_area)")),
              QStringLiteral("010001:Área Nova,010002:ANTIGO,050001:ANTIGO,050002:ANTIGO,470001:Área Nova,"
                             "470002:ANTIGO"));
    // "11/03/2024" is read day first and gives 11 March, not 3 November. The accent in the name is
    // kept.
    EXPECT_EQ(valor(QStringLiteral("select ds_area || '|' || cast(data_atu as date) from lprax041")),
              QStringLiteral("Área Nova|2024-03-11"));
    // The segment update keeps its key; the delete removes it once its area is gone.
    ASSERT_TRUE(cad->GravaDadosArea(3, QString(), QString(), false, {.cod_mun = "355030", .cod_area = "0001"}));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax041")), 0);
    ASSERT_TRUE(cad->GravaDadosSegmento(2, {.cod_mun = "355030", .cd_segmento = "01", .ds_segmento = "Sé",
                                            .tp_segmento = "2", .usuario = "JOSE", .data_atu = "11/03/2024"}));
    EXPECT_EQ(valor(QStringLiteral("select ds_segmento || tp_segmento from lprax040")), QStringLiteral("Sé2"));
    // The key fields alone are enough for a delete; the other fields stay empty.
    ASSERT_TRUE(cad->GravaDadosSegmento(3, {.cod_mun = "355030", .cd_segmento = "01"}));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax040")), 0);
    EXPECT_TRUE(log().isEmpty()) << log().toStdString();
}

TEST_F(MantenedoraTest, AJournalRowOfTheImportIsUpdatedNotDuplicated)
{
    executa(QStringLiteral("delete from lprax035"));
    // The values are given by position, so they depend on the order in which TInfoLprax035
    // declares its fields. A field added in the middle would shift all those after it.
    TInfoLprax035 r{"LPRAX004", kChave, "", "", "01/03/2024", "", "02/03/2024", "1", "1", "JOSE", "", "",
                    "HOSPITAL", "355030", kChave, "202403"};
    ASSERT_TRUE(cad->GravaDadosLPRAX035(1, r, false)) << log().toStdString();
    r.no_estab = QStringLiteral("HOSPITAL NOVO");
    r.competencia = QStringLiteral("202404");
    ASSERT_TRUE(cad->GravaDadosLPRAX035(2, r, false)) << log().toStdString();
    // One text covers the row count and the stored values: with a single row each max() simply
    // returns that row's value. The exclusion date "02/03/2024" comes back as 2 March.
    EXPECT_EQ(valor(QStringLiteral("select count(*) || '|' || max(no_estab) || '|' || max(competencia) || '|' || "
                                   "max(dt_excl) from lprax035")),
              QStringLiteral("1|HOSPITAL NOVO|202404|2024-03-02"));
    // No other operation writes.
    EXPECT_FALSE(cad->GravaDadosLPRAX035(4, r, false));
    // An unknown operation returns false, leaves an entry under tag 0060 and keeps no transaction
    // open.
    EXPECT_TRUE(log().contains(QLatin1String("uDmCadastros 0060 ")));
    EXPECT_FALSE(dm->ibtUpdates.active());
}
