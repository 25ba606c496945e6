// The justifications of a professional's links: the current one and its
// numbered log, a blank one, the stamps of the manager row, a failing read
// of the log's numbers, the import variants and the kept-link justification.
#include "CadastrosFixture.h"

#include <QDate>

namespace {

const QString kU = QString::fromLatin1(kUnidade);
const QString kProf = QStringLiteral("0000000000000001");

// The four stamp fields differ from what the fixture's manager and user would give, so a test can
// see whether a writer replaced them or kept them. No sequence number is set, which leaves the
// numbering to the log writer.
TJustificativaProf Justificativa(const QString &texto)
{
    TJustificativaProf j;
    j.unidade_id = kU;
    j.prof_id = kProf;
    j.fl_artigo_port = QStringLiteral("3");
    j.ds_justificativa = texto;
    // The dialog's values: the writer stamps its own.
    j.co_mun_gestor = QStringLiteral("999999");
    j.ind_gestor = QStringLiteral("9");
    j.usuario = QStringLiteral("OUTRO");
    j.data_atu = QStringLiteral("01/01/2000");
    return j;
}

class JustificativaTest : public CadastrosTest {
protected:
    void SetUp() override
    {
        // The override replaces the base version, so the base must be called explicitly, and
        // before the insert that relies on its preparation.
        CadastrosTest::SetUp();
        executa(QStringLiteral("insert into lprax004 (unidade_id, volk, codmungest, nome_fanta) "
                               "values ('%1', '2077345', '355030', 'UBS')").arg(kU));
    }
    // Saves the current row first and writes the log only if that worked. Blank text returns true
    // without a log entry, so true doesn't prove that lprax075 gained a row.
    bool salva(const TJustificativaProf &j)
    {
        if (!cad->GravaDadosJustificativaProf(j))
            return false;
        return j.ds_justificativa.trimmed().isEmpty() || cad->GravaDadosLOGJustificativaProf(j);
    }
};

} // namespace

TEST_F(JustificativaTest, TwoSavesKeepOneCurrentRowAndNumberTheLog)
{
    ASSERT_TRUE(salva(Justificativa(QStringLiteral("PRIMEIRA")))) << log().toStdString();
    ASSERT_TRUE(salva(Justificativa(QStringLiteral("SEGUNDA")))) << log().toStdString();
    // list() joins values with commas, so a leftover first row would show up beside SEGUNDA
    // instead of passing unnoticed.
    EXPECT_EQ(valor(QStringLiteral("select list(ds_justificativa) from lprax074")), QStringLiteral("SEGUNDA"));
    // The inner query sorts by number so that the joined text has a fixed order. Neither record
    // carried a number, so 1 and 2 come from the writer.
    EXPECT_EQ(valor(QStringLiteral("select list(sq_justificativa || ':' || ds_justificativa) from "
                                   "(select * from lprax075 order by sq_justificativa)")),
              QStringLiteral("1:PRIMEIRA,2:SEGUNDA"));
    // Stamped from the manager row, today and the logged-in user.
    const QString hoje = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // distinct folds the two log rows into one value when their stamps agree; a differing stamp
    // would add a second value after a comma. The expected text is 355030, then 1, the user and
    // today, with nothing left of 999999, 9, OUTRO or the year 2000.
    for (const char *tabela : {"lprax074", "lprax075"})
        EXPECT_EQ(valor(QStringLiteral("select list(distinct co_mun_gestor || ind_gestor || usuario || "
                                       "cast(cast(data_atu as date) as varchar(10))) from %1")
                            .arg(QLatin1String(tabela))),
                  QStringLiteral("3550301") + QString::fromLatin1(kUsuario) + hoje)
            << tabela;
    // Each of these writers must close its transaction before it returns.
    EXPECT_FALSE(dm->ibtUpdates.active());
}

TEST_F(JustificativaTest, ABlankJustificationDeletesTheCurrentRowAndLogsNothing)
{
    ASSERT_TRUE(salva(Justificativa(QStringLiteral("PRIMEIRA")))) << log().toStdString();
    // Three spaces trim to nothing, so salva stops after the first writer. The current row goes,
    // while the earlier log entry stays as history.
    ASSERT_TRUE(salva(Justificativa(QStringLiteral("   ")))) << log().toStdString();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax074")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax075")), 1);
}

TEST_F(JustificativaTest, AFailingReadOfTheLogNumbersIsLoggedAndRolledBack)
{
    // Without the table, the log writer can't read the numbers already used, so it fails before it
    // has one to store.
    executa(QStringLiteral("drop table lprax075"));
    // Starting from true makes the later check meaningful: if the call threw, ok would keep this
    // value and the test would fail there too.
    bool ok = true;
    EXPECT_NO_THROW(ok = cad->GravaDadosLOGJustificativaProf(Justificativa(QStringLiteral("TEXTO"))));
    EXPECT_FALSE(ok);
    // The error path must also end the transaction, or it would still be open for the next write.
    EXPECT_FALSE(dm->ibtUpdates.active());
    EXPECT_TRUE(log().contains(QStringLiteral("uDmCadastros - GravaDadosLOGJustificativaProf - 001 - unidade_id : ")
                               + kU + QStringLiteral(" - prof_id : ") + kProf + QStringLiteral(" - ")))
        << log().toStdString();
}

TEST_F(JustificativaTest, TheImportVariantsStoreTheRecordAsReceivedInTheCallersTransaction)
{
    TJustificativaProf j = Justificativa(QStringLiteral("DE OUTRO GESTOR"));
    // The log is empty, so a writer that numbered entries itself would store 1. Reading back 7
    // shows that the received number is kept.
    j.sq_justificativa = QStringLiteral("7");
    QString usuario;
    ASSERT_TRUE(dm->IniciaTransacao(usuario));
    EXPECT_TRUE(cad->GravaDadosJustificativaProfImp(j)) << log().toStdString();
    EXPECT_TRUE(cad->GravaDadosLOGJustificativaProfImp(j)) << log().toStdString();
    // Unlike the ordinary writers, these two must leave the transaction open, so that the caller
    // decides the fate of both rows together.
    EXPECT_TRUE(dm->ibtUpdates.active());
    dm->FinalizaTransacao(true);
    // The seven nines are the six of co_mun_gestor and the one of ind_gestor. User and date are
    // also the record's own, the reverse of what the ordinary save does.
    EXPECT_EQ(valor(QStringLiteral("select co_mun_gestor || ind_gestor || usuario || cast(cast(data_atu as date) as "
                                   "varchar(10)) from lprax074")),
              QStringLiteral("9999999OUTRO2000-01-01"));
    EXPECT_EQ(valor(QStringLiteral("select sq_justificativa from lprax075")), QStringLiteral("7"));

    // A second copy of the same key fails under the import's tag.
    ASSERT_TRUE(dm->IniciaTransacao(usuario));
    // The import only inserts, so a unit and professional already present make it fail, where the
    // ordinary save would replace the row. The caller still has to end the transaction afterwards.
    EXPECT_FALSE(cad->GravaDadosJustificativaProfImp(j));
    dm->FinalizaTransacao(false);
    EXPECT_TRUE(log().contains(QStringLiteral("uDmCadastros - GravaDadosJustificativaProfImp - 001 - unidade_id : ")
                               + kU))
        << log().toStdString();
}

TEST_F(JustificativaTest, AKeptLinkIsJustifiedTodayByTheCurrentUser)
{
    TJustificativa_NaoDesligVincProf j;
    j.unidade_id = kU;
    j.prof_id = kProf;
    j.cod_cbo = QStringLiteral("225125");
    j.tp_wux_nao_wux = QStringLiteral("S");
    j.ind_vinc = QStringLiteral("010101");
    j.nu_seq_solicita = QStringLiteral("123");
    j.ds_justificativa = QStringLiteral("ATENDE NA UNIDADE");
    j.usuario = QStringLiteral("OUTRO");
    ASSERT_TRUE(cad->GravaDadosJustificativa_NaoDesligVincProf(j, false)) << log().toStdString();
    EXPECT_FALSE(dm->ibtUpdates.active());
    const QString hoje = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // The record came with OUTRO and no date; the stored row has the logged-in user and today.
    // Text and request number are kept as given.
    EXPECT_EQ(valor(QStringLiteral("select nu_seq_solicita || ds_justificativa || usuario || dt_justificativa from "
                                   "lprax097")),
              QStringLiteral("123ATENDE NA UNIDADE") + QString::fromLatin1(kUsuario) + hoje);
    // The same key again fails, logged, and leaves one row.
    EXPECT_FALSE(cad->GravaDadosJustificativa_NaoDesligVincProf(j, false));
    // A repeated key is refused, not treated as an update, so the first justification remains the
    // only one.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax097")), 1);
    EXPECT_TRUE(log().contains(QStringLiteral("uDmCadastros - GravaDadosJustificativa_NaoDesligVincProf - 001 - "
                                              "unidade_id : ")))
        << log().toStdString();
}
