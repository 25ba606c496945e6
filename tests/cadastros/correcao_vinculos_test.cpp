// The repair of the link keys copied by team members and therapeutic-
// residence professionals, and the report of those that cannot be repaired.
#include "CadastrosFixture.h"

#include "TextViewer.h"
#include "uDlgPadrao.h"

#include <QFile>

namespace {

constexpr char kOutraUnidade[] = "3550302099999";

// One copy of a link and the professional's links in its establishment,
// with the copy as it must be after the repair.
struct Caso {
    const char *nome;
    const char *prof;
    // Links written to lprax021 under kUnidade. The list may be empty, but each text needs three
    // parts, because SetUp splits it at the slashes and indexes the parts without checking.
    std::vector<const char *> vinculos; // "cbo/ind_vinc/tp"
    const char *copia;                  // "cbo/ind_vinc/tp"
    const char *esperado;
};

// Positions and keys are used elsewhere: SetUp treats the sixth case specially, and tests name the
// keys ending in 0005 and 0006. In the second case the copy shares 225125 and flag 1 with the
// first link, so ind_vinc alone goes from 010101 to 020202. In the third the flags differ too, so
// 030303 and 2 are both taken.
const Caso kCasos[] = {
    {"all five match: nothing to do", "1000000000000001", {"225125/010101/1"}, "225125/010101/1", "225125/010101/1"},
    {"same cbo and flag: the link's ind_vinc", "1000000000000002", {"225125/020202/1", "131205/010101/2"},
     "225125/010101/1", "225125/020202/1"},
    {"same cbo: ind_vinc and flag", "1000000000000003", {"225125/030303/2", "131205/010101/1"},
     "225125/010101/1", "225125/030303/2"},
    {"one link in the establishment: all three", "1000000000000004", {"131205/040404/2"}, "225125/010101/1",
     "131205/040404/2"},
    {"two links, neither cbo: listed", "1000000000000005", {"131205/010101/1", "223505/010101/1"},
     "225125/010101/1", "225125/010101/1"},
    {"no link here: listed", "1000000000000006", {}, "225125/010101/1", "225125/010101/1"},
};

class CorrecaoVinculosTest : public CadastrosTest {
protected:
    void SetUp() override
    {
        CadastrosTest::SetUp();
        // Has to succeed before the inserts below, which add links, team members and a residence
        // worker without adding the establishment, team or residence rows they refer to.
        ASSERT_TRUE(dm->ExcluiFKs());
        QStringList sqls;
        int n = 0;
        for (const Caso &c : kCasos) {
            ++n;
            const QString nome = n == 6 ? QStringLiteral("JOÃO DA SILVA PEREIRA DOS SANTOS OLIVEIRA E ALBUQUERQUE")
                                        : QStringLiteral("PROFISSIONAL %1").arg(n);
            sqls << QStringLiteral("insert into lprax018 (prof_id, cpf_prof, nome_prof) values ('%1', '%2', '%3')")
                        .arg(QLatin1String(c.prof), QStringLiteral("1111111110%1").arg(n), nome);
            for (const char *v : c.vinculos) {
                const QStringList p = QString::fromLatin1(v).split(u'/');
                sqls << QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux) "
                                       "values ('%1', '%2', '%3', '%4', '%5')")
                            .arg(QLatin1String(kUnidade), QLatin1String(c.prof), p[0], p[1], p[2]);
            }
            // A link in another establishment never counts.
            sqls << QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux) "
                                   "values ('%1', '%2', '225125', '090909', '1')")
                        .arg(QLatin1String(kOutraUnidade), QLatin1String(c.prof));
            const QStringList k = QString::fromLatin1(c.copia).split(u'/');
            // The six copies share one team, 355030/0001/1, and differ by professional, which is
            // why copia() can find a row by prof_id alone.
            sqls << QStringLiteral("insert into lprax038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, "
                                   "ind_vinc, tp_wux_nao_wux) values ('355030', '0001', '1', '%1', '%2', '%3', '%4', '%5')")
                        .arg(QLatin1String(c.prof), QLatin1String(kUnidade), k[0], k[1], k[2]);
        }
        // The professional without a link here also works in a residence.
        sqls << QStringLiteral("insert into lprax047 (unidade_id, sq_residencia, prof_id, cod_cbo, ind_vinc, "
                               "tp_wux_nao_wux) values ('%1', '1', '1000000000000006', '225125', '010101', '1')")
                    .arg(QLatin1String(kUnidade));
        executa(sqls);
        // Stands in for the real viewer: it records the path and answers with abre. The lambda
        // captures this, so abre is read when the report is opened and a test can still change it
        // after SetUp.
        platform::setTextFileOpener([this](const QString &arquivo) {
            aberto << arquivo;
            return abre;
        });
        DefineManipuladorMensagemSimples([this](const QString &texto) { mensagens << texto; });
        QFile::remove(relatorio());
    }
    void TearDown() override
    {
        // Both handlers hold a pointer to this fixture but are installed outside it, so they are
        // cleared before it goes away.
        platform::setTextFileOpener({});
        DefineManipuladorMensagemSimples({});
        CadastrosTest::TearDown();
    }
    QString relatorio() const { return pasta() + QStringLiteral("ProfNaoCorrigidos.txt"); }
    // Reads a copy back in the cbo/ind_vinc/tp form of the cases. In SQL a null part makes the
    // whole concatenation null, so a copy with an emptied column cannot equal the expected text.
    QString copia(const char *prof, const char *tabela = "lprax038")
    {
        return valor(QStringLiteral("select cod_cbo || '/' || ind_vinc || '/' || tp_wux_nao_wux from %1 "
                                    "where prof_id = '%2'")
                         .arg(QLatin1String(tabela), QLatin1String(prof)));
    }
    // As the callers run it: inside an update transaction they commit.
    void corrige(bool mostra)
    {
        QString usuario;
        ASSERT_TRUE(dm->IniciaTransacao(usuario));
        mov->CorrigeVinculosEquipesResidencias(mostra);
        dm->FinalizaTransacao(true);
    }

    QStringList aberto, mensagens;
    bool abre = true;
};

TEST_F(CorrecaoVinculosTest, TheFourRulesInOrder)
{
    corrige(true);
    for (const Caso &c : kCasos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(copia(c.prof), QString::fromLatin1(c.esperado));
    }
    // The residence copy is 225125/010101/1, and this professional's one link is 225125/090909/1
    // in the other establishment. Had that link counted, the rule for equal cbo and flag would
    // have changed ind_vinc to 090909.
    EXPECT_EQ(copia("1000000000000006", "lprax047"), QStringLiteral("225125/010101/1"));
}

TEST_F(CorrecaoVinculosTest, TheReportIsTheExpectedFileAndIsShown)
{
    corrige(true);
    QFile f(relatorio());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QFile esperado(QStringLiteral(ZARVO_FIXTURES_DIR "/cadastros/ProfNaoCorrigidos.txt"));
    ASSERT_TRUE(esperado.open(QIODevice::ReadOnly));
    // Compares the raw bytes, so encoding and line ends count as well as the text.
    EXPECT_EQ(f.readAll(), esperado.readAll());
    EXPECT_EQ(aberto, QStringList{relatorio()});
    EXPECT_TRUE(mensagens.isEmpty());
    EXPECT_FALSE(QFile::exists(relatorio() + QStringLiteral(".tmp")));
}

TEST_F(CorrecaoVinculosTest, AViewerThatCannotStartIsReported)
{
    abre = false;
    corrige(true);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Erro ao iniciar o Bloco de Notas.")});
}

TEST_F(CorrecaoVinculosTest, NoReportWithoutMostraRelatorioOrWhenNothingIsListed)
{
    corrige(false);
    EXPECT_FALSE(QFile::exists(relatorio()));
    EXPECT_TRUE(aberto.isEmpty());
    // The listed copies repaired by hand: the next run lists nothing.
    executa({QStringLiteral("delete from lprax038 where prof_id in ('1000000000000005', '1000000000000006')"),
             QStringLiteral("delete from lprax047")});
    // The first run already repaired what could be repaired, and the two copies it lists are gone.
    // The report is asked for here, so its absence comes from an empty list and not from the
    // argument.
    corrige(true);
    EXPECT_FALSE(QFile::exists(relatorio()));
    EXPECT_TRUE(aberto.isEmpty());
}

TEST_F(CorrecaoVinculosTest, AnyOtherTableIsRefused)
{
    // The argument carries a second statement after a table name. The call must return false, and
    // the six professionals counted next show that the delete did not run.
    EXPECT_FALSE(mov->CorrigeVinculosTabela(QStringLiteral("lprax021; delete from lprax018")));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax018 where prof_id starting with '1000'")), 6);
}

} // namespace
