// The federal manager lists merged into the satellite tables of the local
// establishments: one table of cases, each the rows before, the list file,
// and the rows, establishment marks and exclusion journal after; then the
// failures, which leave every table of the base and the journal as they were.
#include "ReferenciaFixture.h"

#include <QDate>

#include <functional>

namespace {

// Two local establishments and an item code of each kind in the domain
// tables of the adhesions and the habilitations.
class MesclaBase : public ReferenciaTest {
public:
    using ReferenciaTest::Arquivo;
    using ReferenciaTest::Cabecalho;
    using ReferenciaTest::Existe;
    using ReferenciaTest::Linha;
    QLabel *l() { return &label; }
    QProgressBar *g() { return &gauge; }
    QProgressBar *gg() { return &gaugeGeral; }

protected:
    void SetUp() override
    {
        ReferenciaTest::SetUp();
        estabelecimento(QStringLiteral("UNID1"), QStringLiteral("1234567"), QStringLiteral("355030"));
        estabelecimento(QStringLiteral("UNID2"), QStringLiteral("7654321"), QStringLiteral("355030"));
        // Item '9901' is the lists' (type '1'); '9902' is the station's own.
        for (const char *t : {"nprax069 (co_adesao, ds_adesao, tp_adesao) values ('%1', 'ADESAO', '%2') matching (co_adesao)",
                              "nprax051 (cd_habilitacao, ds_habilitacao, tp_habilitacao) values ('%1', 'HAB', '%2') "
                              "matching (cd_habilitacao)"}) {
            executa(QStringLiteral("update or insert into ") + QString::fromLatin1(t).arg(QStringLiteral("9901"), QStringLiteral("1")));
            executa(QStringLiteral("update or insert into ") + QString::fromLatin1(t).arg(QStringLiteral("9902"), QStringLiteral("2")));
        }
    }
};

using Mescla = MesclaBase;

struct CasoMescla {
    const char *nome;
    QStringList antes;         // registry rows before the load
    QStringList diarioAntes;   // journal rows before the load
    const char *arquivo;       // the list file
    QStringList linhas;        // its data lines, after the header
    std::function<bool(Mescla &)> carga;
    const char *consulta;      // the rows compared after the load
    QStringList esperado;
    QStringList marcas;        // unidade_id|statusmov|dt_validacao ("HOJE": today)
    QStringList diario;        // the journal after the load
    bool duasVezes = false;    // loaded twice: the second load changes nothing
};

class Mesclas : public MesclaBase, public ::testing::WithParamInterface<CasoMescla> {};

// An item line: volk, code, competences and ordinance (and for the
// habilitations the bed count at column 24).
QString Item(const char *volk, const char *codigo, const char *inicial, const char *final, const char *portaria,
             const char *leitos = nullptr)
{
    auto t = [](const char *s) { return QString::fromLatin1(s); };
    QString linha = MesclaBase::Linha(
        {{1, t(volk)}, {8, t(codigo)}, {12, t(inicial)}, {18, t(final)}, {46, t(portaria)}});
    if (leitos)
        linha = linha.left(23) + t(leitos) + linha.mid(29);
    return linha;
}

QString Adesao(const char *unidade, const char *codigo, const char *inicial, const char *final,
               const char *portaria)
{
    const auto texto = [](const char *s) { return s ? u'\'' + QString::fromLatin1(s) + u'\'' : QStringLiteral("null"); };
    return QStringLiteral("insert into lprax072 (unidade_id, co_adesao, cmpt_inicial, cmpt_final, nu_portaria, "
                          "usuario) values (%1, %2, %3, %4, %5, 'JOAO')")
        .arg(texto(unidade), texto(codigo), texto(inicial), texto(final), texto(portaria));
}

QString Diario(const char *tabela, const char *unidade, const char *codigo, const char *inicial, const char *final)
{
    return QStringLiteral("insert into lprax042 (no_tabela, comp_chv1, comp_chv2, comp_chv3, comp_chv4, comp_chv5, "
                          "comp_chv6, comp_chv7) values ('%1', '%2', '%3', '%4', '%5', '', '', '')")
        .arg(QLatin1String(tabela), QLatin1String(unidade), QLatin1String(codigo), QLatin1String(inicial),
             QLatin1String(final));
}

bool Adesoes(Mescla &m)
{
    return dmMov->ImportaAdesao(m.l(), m.g());
}
bool Habilitacoes(Mescla &m)
{
    return dmMov->ImportaHabilitacoes(m.l(), m.g());
}
// The whole base through its driver, the other four files holding only
// their header unless the case wrote them.
bool Base(Mescla &m)
{
    for (const char *nome : {"GestaoMetasVolk.txt", "IncVolk.txt", "Habvolk.txt", "Regvolk.txt"}) {
        if (!m.Existe(QString::fromLatin1(nome)))
            m.Arquivo(QString::fromLatin1(nome), {m.Cabecalho()});
    }
    return dmMov->ImportaListasAdesao(m.l(), m.g(), m.gg(), true);
}

const char kAdesoes[] = "select unidade_id, co_adesao, cmpt_inicial, coalesce(cmpt_final, '<nulo>'), "
                        "trim(nu_portaria), usuario from lprax072 order by 1, 2, 3";
const QStringList kSemMarcas = {QStringLiteral("UNID1|2|"), QStringLiteral("UNID2|2|")};

const CasoMescla kCasos[] = {
    {"AnItemOfAnotherTypeIsNeverTouched",
     {Adesao("UNID1", "9902", "201501", "201512", "P1"), Adesao("UNID1", "9902", "201401", "201412", "P0")},
     {},
     "TermosAdesaoVolk.txt",
     {Item("1234567", "9902", "201501", "201512", "P2"), Item("1234567", "9902", "201601", "201612", "P3")},
     Adesoes,
     kAdesoes,
     {QStringLiteral("UNID1|9902|201401|201412|P0|JOAO"), QStringLiteral("UNID1|9902|201501|201512|P1|JOAO")},
     kSemMarcas,
     {}},
    {"AnItemGoneFromTheListIsWithdrawnAndJournalledWithoutAMark",
     {Adesao("UNID1", "9901", "201501", "201512", "P1")},
     {},
     "TermosAdesaoVolk.txt",
     {},
     Adesoes,
     kAdesoes,
     {},
     kSemMarcas,
     {QStringLiteral("LPRAX072|UNID1|9901|201501|201512")}},
    {"AChangedOrdinanceMarksItsEstablishment",
     {Adesao("UNID1", "9901", "201501", "201512", "P1")},
     {},
     "TermosAdesaoVolk.txt",
     {Item("1234567", "9901", "201501", "201512", "P2")},
     Adesoes,
     kAdesoes,
     {QStringLiteral("UNID1|9901|201501|201512|P2|JOAO")},
     {QStringLiteral("UNID1|1|HOJE"), QStringLiteral("UNID2|2|")},
     {}},
    {"AnAdditionMarksItsEstablishmentAndRemovesItsJournalEntry",
     {},
     {Diario("LPRAX072", "UNID2", "9901", "201601", "201612")},
     "TermosAdesaoVolk.txt",
     // A registry number that is no local establishment adds nothing.
     {Item("7654321", "9901", "201601", "201612", "P9"), Item("9999999", "9901", "201601", "201612", "P9")},
     Adesoes,
     kAdesoes,
     {QStringLiteral("UNID2|9901|201601|201612|P9|ZARVO")},
     {QStringLiteral("UNID1|2|"), QStringLiteral("UNID2|1|HOJE")},
     {}},
    {"ARowWithANullKeyPartIsNeverWithdrawn",
     {Adesao("UNID1", "9901", "201501", nullptr, "P1")},
     {},
     "TermosAdesaoVolk.txt",
     {},
     Adesoes,
     kAdesoes,
     {QStringLiteral("UNID1|9901|201501|<nulo>|P1|JOAO")},
     kSemMarcas,
     {}},
    {"AnAdditionHittingAnExistingKeyIsIgnoredAndItsJournalEntryStillRemoved",
     // The station's key holds one row per establishment and item: the
     // addition meets the row kept for its null part.
     {QStringLiteral("alter table lprax045 add constraint uq_lprax045_item unique (unidade_id, co_habilitacao)"),
      QStringLiteral("insert into lprax045 (unidade_id, co_habilitacao, cmpt_inicial, nu_portaria, usuario) "
                     "values ('UNID1', '9901', '201401', 'P0', 'JOAO')")},
     {Diario("LPRAX045", "UNID1", "9901", "201501", "201512")},
     "Habvolk.txt",
     {Item("1234567", "9901", "201501", "201512", "P1", "000005")},
     Habilitacoes,
     "select unidade_id, co_habilitacao, cmpt_inicial, coalesce(cmpt_final, '<nulo>'), trim(nu_portaria), usuario "
     "from lprax045",
     {QStringLiteral("UNID1|9901|201401|<nulo>|P0|JOAO")},
     {QStringLiteral("UNID1|1|HOJE"), QStringLiteral("UNID2|2|")},
     {}},
    {"TheSameFileTwiceLeavesTheTableAsAfterTheFirstLoad",
     {Adesao("UNID1", "9901", "201401", "201412", "P0"), Adesao("UNID1", "9901", "201501", "201512", "P1")},
     {},
     "TermosAdesaoVolk.txt",
     {Item("1234567", "9901", "201501", "201512", "P2"), Item("7654321", "9901", "201601", "201612", "P9")},
     Base,
     kAdesoes,
     {QStringLiteral("UNID1|9901|201501|201512|P2|JOAO"), QStringLiteral("UNID2|9901|201601|201612|P9|ZARVO")},
     kSemMarcas,
     {QStringLiteral("LPRAX072|UNID1|9901|201401|201412")},
     true},
    {"AnOutsourcedProvidersRowIsKeyedByItsMunicipalityAndVolk",
     {QStringLiteral("update or insert into nprax018 (codservico, codclaserv, descricao) values ('100', '001', 'S') "
                     "matching (codservico, codclaserv)"),
      QStringLiteral("insert into lprax061 (cod_mun, volk, codservico, cod_class) values ('355030', '1111111', '100', '001')"),
      QStringLiteral("insert into lprax061 (cod_mun, volk, codservico, cod_class) values ('355030', '2222222', '100', '001')"),
      QStringLiteral("insert into lprax032 (unidade_id, codservico, cod_caract, cod_class, cnpjcpf, cod_endcompl) "
                     "values ('UNID1', '100', '2', '001', '1111111', '999')")},
     {},
     "Habvolk.txt",
     // 2222222 provides no service to a local establishment.
     {Item("1111111", "9902", "201501", "201512", "P7", "000010"),
      Item("2222222", "9902", "201501", "201512", "P8", "000003")},
     Habilitacoes,
     "select unidade_id, co_habilitacao, cmpt_inicial, cmpt_final, qt_leitos, trim(nu_portaria), usuario "
     "from lprax070",
     {QStringLiteral("3550301111111|9902|201501|201512|10|P7|ZARVO")},
     kSemMarcas,
     {}},
};

TEST_P(Mesclas, MergesTheList)
{
    const CasoMescla &c = GetParam();
    executa(c.antes);
    if (!c.diarioAntes.isEmpty())
        executa(c.diarioAntes, true);
    QStringList arquivo{Cabecalho()};
    arquivo << c.linhas;
    Arquivo(QString::fromLatin1(c.arquivo), arquivo);

    ASSERT_TRUE(c.carga(*this)) << log().toStdString();
    if (c.duasVezes) {
        const QStringList primeira = linhas(QString::fromLatin1(c.consulta));
        const QStringList diario = linhas(QStringLiteral("select * from lprax042"), true);
        executa(QStringLiteral("update lprax004 set statusmov = '2', dt_validacao = null"));
        ASSERT_TRUE(c.carga(*this)) << log().toStdString();
        EXPECT_EQ(linhas(QString::fromLatin1(c.consulta)), primeira);
        EXPECT_EQ(linhas(QStringLiteral("select * from lprax042"), true), diario);
    }

    EXPECT_EQ(linhas(QString::fromLatin1(c.consulta)), c.esperado);
    QStringList marcas = c.marcas;
    marcas.replaceInStrings(QStringLiteral("HOJE"), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(linhas(QStringLiteral("select unidade_id, statusmov, coalesce(dt_validacao, '') from lprax004 "
                                    "order by unidade_id")),
              marcas);
    EXPECT_EQ(linhas(QStringLiteral("select no_tabela, comp_chv1, comp_chv2, comp_chv3, comp_chv4 from lprax042 "
                                    "order by 1, 2, 3, 4"),
                     true),
              c.diario);
    EXPECT_FALSE(dm->ibtUpdates.active());
    EXPECT_EQ(gauge.value(), 100);
}

INSTANTIATE_TEST_SUITE_P(Listas, Mesclas, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<CasoMescla> &i) { return std::string(i.param.nome); });

// Loads of the base that fail: the driver's result is false, every list
// merged before the failure is rolled back with it, and no journal entry is
// written for a withdrawal that did not stay.
struct CasoFalhaMescla {
    const char *nome;
    QStringList antes;         // registry statements before the load
    QStringList antesHistorico;
    QStringList habilitacoes;  // the data lines of Habvolk.txt
    std::function<bool(Mescla &)> carga;
    const char *registro;      // what the error log names
    bool desfaz;               // the registry's tables are as before
};

class FalhasMescla : public MesclaBase, public ::testing::WithParamInterface<CasoFalhaMescla> {};

const CasoFalhaMescla kFalhas[] = {
    {"ABedCountThatIsNoWholeNumber", {}, {}, {Item("1234567", "9901", "201501", "201512", "P1", "00001X")}, Base,
     "uDmMov - ImportaHabilitacoes - 001 Quantidade de leitos inválida na linha 2", true},
    {"TheProvidersHabilitationsCannotBeDeleted",
     {QStringLiteral("create exception e_falha_070 'lprax070 recusa'"),
      QStringLiteral("create trigger t_falha_070 for lprax070 before delete as begin exception e_falha_070; end"),
      QStringLiteral("insert into lprax070 (unidade_id, co_habilitacao) values ('3550301111111', '9902')")},
     {},
     {Item("1234567", "9901", "201501", "201512", "P1", "000001")},
     Base,
     "uDmMov - InsereHabilitacoesdeTerceiros - 001 - ",
     true},
    // A journal that refuses its entry: the merge stays committed (the
    // registry's rows are right), but the run says it failed, even though
    // the bed corrections after it succeed.
    {"AJournalEntryRefused",
     {},
     {QStringLiteral("create exception e_falha_042 'lprax042 recusa'"),
      QStringLiteral("create trigger t_falha_042 for lprax042 before insert as begin exception e_falha_042; end")},
     {},
     [](Mescla &m) { return dmMov->ImportaHabilitacoes(m.l(), m.g()); },
     "uDmHistorico 673 ",
     false},
};

TEST_P(FalhasMescla, FailsAndSaysSo)
{
    const CasoFalhaMescla &c = GetParam();
    executa({Adesao("UNID1", "9901", "201401", "201412", "P0"),
             QStringLiteral("insert into lprax045 (unidade_id, co_habilitacao, cmpt_inicial, cmpt_final, "
                            "nu_portaria) values ('UNID2', '9901', '201401', '201412', 'H0')")});
    executa(c.antes);
    if (!c.antesHistorico.isEmpty())
        executa(c.antesHistorico, true);
    Arquivo(QStringLiteral("TermosAdesaoVolk.txt"), {Cabecalho(), Item("7654321", "9901", "201601", "201612", "P9")});
    QStringList habilitacoes{Cabecalho()};
    habilitacoes << c.habilitacoes;
    Arquivo(QStringLiteral("Habvolk.txt"), habilitacoes);
    const QStringList tabelas = {QStringLiteral("lprax072"), QStringLiteral("lprax045"), QStringLiteral("lprax070"),
                                 QStringLiteral("lprax004")};
    QList<QStringList> antes;
    for (const QString &t : tabelas)
        antes << linhas(QStringLiteral("select * from ") + t + QStringLiteral(" order by 1, 2"));

    EXPECT_FALSE(c.carga(*this));

    if (c.desfaz) {
        for (qsizetype i = 0; i < tabelas.size(); ++i)
            EXPECT_EQ(linhas(QStringLiteral("select * from ") + tabelas[i] + QStringLiteral(" order by 1, 2")),
                      antes[i])
                << tabelas[i].toStdString();
        EXPECT_EQ(conta(QStringLiteral("lprax042"), true), 0);
    } else {
        EXPECT_EQ(conta(QStringLiteral("lprax045")), 0);
    }
    EXPECT_FALSE(dm->ibtUpdates.active());
    EXPECT_TRUE(log().contains(QString::fromUtf8(c.registro))) << log().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Listas, FalhasMescla, ::testing::ValuesIn(kFalhas),
                         [](const ::testing::TestParamInfo<CasoFalhaMescla> &i) { return std::string(i.param.nome); });

} // namespace
