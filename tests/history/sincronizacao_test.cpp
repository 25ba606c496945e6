// The synchronisation of an empty history over the fixture base: every
// registry row as an open version, the reference tables as they are, the
// transfer files gone afterwards, and a copy that failed half way taken up
// again by the next run.
#include "HistoricoFixture.h"

#include "uDmMain.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QSet>

#include <algorithm>

class SincronizacaoTest : public HistoricoTest {
protected:
    QStringList transferencias() const
    {
        return QDir(dm->RetornaPastaTemporaria()).entryList({QStringLiteral("*.DEL"), QStringLiteral("*.DEL.tmp")},
                                                            QDir::Files);
    }
    QString aberta() { return valor(QStringLiteral("select competencia from volkhist where dt_geracao is null")).trimmed(); }
};

TEST_F(SincronizacaoTest, EveryRegistryRowBecomesAnOpenVersionWithItsValuesIntact)
{
    // Texts that hold the file's own separators, a null workload and a
    // date-time to the millisecond.
    const QString nome = QStringLiteral("CLÍNICA\tD'OESTE\\NORTE\r\nANEXO");
    executa({QStringLiteral("update lprax004 set nome_fanta = '%1', data_atu = timestamp '2026-11-03 14:15:16.789' "
                            "where unidade_id = '%2'")
                 .arg(QString(nome).replace(u'\'', QStringLiteral("''")), QLatin1String(kUnidade)),
             QStringLiteral("update lprax004 set nome_fanta = '' where unidade_id = '%1'").arg(QLatin1String(kDesativada)),
             QStringLiteral("update lprax043 set cghoraoutr = null")});
    ASSERT_TRUE(hist->HistoricoNecessario());
    ASSERT_TRUE(hist->SincronizaHistorico(nullptr, nullptr)) << log().toStdString();
    EXPECT_FALSE(hist->HistoricoNecessario());
    EXPECT_EQ(transferencias(), QStringList());

    const QString competencia = TdmHistorico::CompetenciaSincronizacao(aberta(), QDate::currentDate());
    for (const TTabelaHistorico &t : TabelasHistorico()) {
        SCOPED_TRACE(t.nome);
        const QString tabela = QString::fromLatin1(t.nome);
        EXPECT_EQ(conta(QStringLiteral("select count(*) from ") + tabela, true),
                  conta(QStringLiteral("select count(*) from ") + tabela));
        EXPECT_EQ(conta(QStringLiteral("select count(*) from %1 where cmpt_ini <> '%2' or cmpt_fim <> '999912' "
                                       "or dt_hist <> current_date")
                            .arg(tabela, competencia),
                        true),
                  0);
    }
    EXPECT_EQ(valor(QStringLiteral("select nome_fanta from lprax004 where unidade_id = '%1'").arg(QLatin1String(kUnidade)),
                    true),
              nome);
    // An empty text stays empty, not null.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax004 where nome_fanta = '' and unidade_id = '%1'")
                        .arg(QLatin1String(kDesativada)),
                    true),
              1);
    EXPECT_EQ(valor(QStringLiteral("select data_atu from lprax004 where unidade_id = '%1'").arg(QLatin1String(kUnidade)), true),
              valor(QStringLiteral("select data_atu from lprax004 where unidade_id = '%1'").arg(QLatin1String(kUnidade))));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax004 where data_atu = timestamp '2026-11-03 14:15:16.789'"), true), 1);
    EXPECT_EQ(valor(QStringLiteral("select cghoraoutr from lprax043"), true).trimmed(), QStringLiteral("0"));
    // The reference tables column for column.
    EXPECT_EQ(linhas(QStringLiteral("nprax005"), true), linhas(QStringLiteral("nprax005")));
    EXPECT_EQ(linhas(QStringLiteral("nprax017"), true), linhas(QStringLiteral("nprax017")));
}

TEST_F(SincronizacaoTest, AProfessionalWithSeveralRowsIsCopiedOnce)
{
    // A base loaded without its keys may hold a professional twice.
    ASSERT_TRUE(dm->ExcluiFKs()) << log().toStdString();
    executa({QStringLiteral("alter table lprax018 drop constraint PKLPRAX018")});
    const QString prof = valor(QStringLiteral("select first 1 prof_id from lprax018")).trimmed();
    ASSERT_FALSE(prof.isEmpty());
    executa(QStringLiteral("insert into lprax018 (prof_id, nome_prof) values ('%1', 'SEGUNDA LINHA')").arg(prof));
    ASSERT_TRUE(hist->SincronizaHistorico(nullptr, nullptr)) << log().toStdString();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax018 where prof_id = '%1'").arg(prof), true), 1);
}

TEST_F(SincronizacaoTest, ACopyThatFailedHalfWayIsDueAgainAndItsRerunCopiesWhatIsMissing)
{
    // A team workload table the history cannot take for now.
    executa(QStringLiteral("alter table lprax043 add extra_obrigatoria integer not null"), true);
    EXPECT_FALSE(hist->SincronizaHistorico(nullptr, nullptr));
    EXPECT_TRUE(log().contains(QStringLiteral("uDmHistorico 2698 LPRAX043\r"))) << log().toStdString();
    EXPECT_EQ(transferencias(), QStringList());
    // The tables before it stay, the one that failed is not kept, and the
    // establishments are not in yet.
    EXPECT_GT(conta(QStringLiteral("select count(*) from lprax037"), true), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax043"), true), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax004"), true), 0);
    EXPECT_TRUE(hist->HistoricoNecessario());

    executa(QStringLiteral("alter table lprax043 drop extra_obrigatoria"), true);
    ASSERT_TRUE(hist->SincronizaHistorico(nullptr, nullptr)) << log().toStdString();
    EXPECT_FALSE(hist->HistoricoNecessario());
    for (const char *t : {"lprax004", "lprax037", "lprax043", "lprax020"}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(conta(QStringLiteral("select count(*) from ") + QLatin1String(t), true),
                  conta(QStringLiteral("select count(*) from ") + QLatin1String(t)));
    }
}

TEST(CompetenciaSincronizacao, TheOpenCompetenceOrTheMonthBeforeToday)
{
    const struct {
        const char *aberta;
        QDate hoje;
        const char *esperada;
    } casos[] = {
        {"202612", QDate(2027, 3, 1), "202612"},
        {"", QDate(2027, 1, 15), "202612"},
        {"  ", QDate(2026, 7, 31), "202606"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TdmHistorico::CompetenciaSincronizacao(QString::fromLatin1(c.aberta), c.hoje),
                  QString::fromLatin1(c.esperada))
            << c.aberta << ' ' << c.hoje.toString().toStdString();
}

// The window's gauge moves forward all along the synchronisation, from the
// first table to the last, and never back to the start between the
// reference tables and the registry's.
TEST_F(SincronizacaoTest, TheGaugeMovesForwardFromTheFirstTableToTheEnd)
{
    // The window's label and gauge need the application of the windows,
    // made here as the folder's dialog tests make it (and never destroyed).
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        static int argc = 1;
        static char nome[] = "history_tests";
        static char *argv[] = {nome, nullptr};
        static QApplication *app = new QApplication(argc, argv);
        (void)app;
    }
    QLabel rotulo;
    QProgressBar gauge;
    QList<int> valores;
    QStringList rotulos;
    QObject::connect(&gauge, &QProgressBar::valueChanged, [&](int v) {
        valores << v;
        rotulos << rotulo.text();
    });
    ASSERT_TRUE(hist->SincronizaHistorico(&rotulo, &gauge)) << log().toStdString();
    ASSERT_FALSE(valores.isEmpty());
    for (int i = 1; i < valores.size(); ++i)
        EXPECT_GE(valores[i], valores[i - 1]) << "at " << rotulos[i].toStdString();
    EXPECT_LE(valores.first(), 1);
    EXPECT_EQ(valores.last(), 100);
    // A step per table, not a jump at the end.
    EXPECT_GE(QSet<int>(valores.begin(), valores.end()).size(), 20);
    // The registry's copy moves it on past the reference tables' half.
    EXPECT_GE(std::count_if(valores.begin(), valores.end(), [](int v) { return v > 50 && v < 100; }), 5);
}
