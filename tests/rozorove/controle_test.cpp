// The individual run of one establishment when a look-up cannot be
// completed: a table under a cross-check, the criticism rows or a
// professional's lists gone from a fresh base. The establishment is then
// never left consistent ('2'): it ends changed ('1') and the run answers
// False, telling which look-up failed.
#include "RozoroveFixture.h"

#include "uControleRozorove.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// The establishment checked, and another one whose team member also works
// in a team of the first: the team cross-check then finds a row of the
// other establishment.
const QString kEstab = QStringLiteral("3550300000002");
const QString kOutro = QStringLiteral("3550300000001");
const QString kProf = QStringLiteral("P1");

} // namespace

class ControleTest : public RozoroveTest {
protected:
    void SetUp() override
    {
        RozoroveTest::SetUp();
        ocupacao(QStringLiteral("225125"));
        ocupacao(QStringLiteral("223293"));
        referenciasConsistentes();
        // Both establishments are such that the rules find nothing in them.
        estabelecimentoConsistente(kEstab, QStringLiteral("1"));
        estabelecimentoConsistente(kOutro, QStringLiteral("2"));
        // A professional of the establishment due for the check, with the
        // data that the professional rules find nothing in.
        profissionalConsistente(kProf, QStringLiteral("1"));
        vinculo(kEstab, kProf, QStringLiteral("225125"), QStringLiteral("1"));
    }

    // The other establishment's consistent team holds a minimum-team member
    // who names the checked establishment, which has no team with him.
    void membroDeOutraEquipe()
    {
        executa(QStringList{
            QStringLiteral("insert into lprax018 (prof_id, nome_prof, statusmov) values ('P2', 'AGENTE', '2')"),
            QStringLiteral("insert into lprax037 (cod_mun, cod_area, seq_equipe, unidade_id, nm_referencia, statusmov) "
                           "values ('3550308', '0001', '1', '%1', 'ESF CENTRO', '2')")
                .arg(kOutro),
            QStringLiteral("insert into lprax038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, "
                           "fl_equipeminima, volk_outraequipe) values ('3550308', '0001', '1', 'P2', '%1', "
                           "'223293', '1', '%2')")
                .arg(kOutro, kEstab.right(7))});
    }

    QString situacao(const QString &unidadeId)
    {
        return valor(QStringLiteral("select statusmov from lprax004 where unidade_id = '%1'").arg(unidadeId));
    }

    // The establishment as the callers load it before the run (the loader
    // reads the tables some cases take away, so it is read first).
    bool roda(const TEstabelecimento &e, const TEquipe &equipe = TEquipe())
    {
        return RozoroveEstabIndividual(e, nullptr, nullptr, equipe);
    }
};

// One way a look-up of the run can fail, or none.
struct Caso {
    const char *caso;
    QStringList quebra;     // run on the fresh base before connecting
    bool comMembro;         // the team cross-check finds a row elsewhere
    bool porEquipe;         // a team run
    bool resultado;
    const char *estab;      // the establishment's (and its links') status after the run
    const char *profissional;
    const char *mensagem;   // a pattern some message shown matches; none shown when null
};

void PrintTo(const Caso &c, std::ostream *os) { *os << c.caso; }

const Caso kCasos[] = {
    {"nothing broken", {}, false, false, true, "2", "2", nullptr},
    {"nothing broken, a finding elsewhere", {}, true, false, true, "2", "2", nullptr},
    {"the support teams' table of the team cross-check is gone", {QStringLiteral("drop table lprax059")}, false,
     false, false, "1", "2", "from lprax059"},
    // The rules read the services before the cross-check does. The check
    // ends failed before the professionals': his only link is then at an
    // establishment still to be checked, which makes him criticised.
    {"the services' table is gone", {QStringLiteral("drop table lprax032")}, false, false, false, "1", "1",
     "^NãoAbriuTabela      NPRAX041$"},
    {"a finding elsewhere, then the criticism rows cannot be read", {QStringLiteral("drop table trprax02")}, true,
     false, false, "1", "2", "^Select 1 from trprax02  where  unidade_id = :valor$"},
    {"a team run whose rows cannot be read", {QStringLiteral("drop table trprax02")}, false, true, false, "1", "2",
     "^Erro na consistência de equipe$"},
    {"a professional whose ended links cannot be read", {QStringLiteral("drop table lprax068")}, false, false, false,
     "1", "1", "^Problemas na Rozorovencia de Profissionais$"},
    {"a professional whose links break off halfway (his name comes back empty)",
     {QStringLiteral("drop table nprax033")}, false, false, false, "1", "1",
     "^Problemas na Rozorovencia de Profissionais$"},
    {"the professionals cannot be selected",
     {QStringLiteral("alter table lprax018 alter column statusmov to statusmov_fora")}, false, false, false, "1",
     nullptr, "^Não Abriu Tabela Principal de Profissionais$"},
};

class ControleFalhaTest : public ControleTest, public ::testing::WithParamInterface<Caso> {};

TEST_P(ControleFalhaTest, ALookUpThatFailsLeavesTheEstablishmentChangedAndTheRunFalse)
{
    const Caso &c = GetParam();
    if (c.comMembro)
        membroDeOutraEquipe();
    conecta();
    const TEstabelecimento e = cons->BuscaEstabelecimento(kEstab);
    ASSERT_EQ(e.unidade_id, kEstab);
    if (!c.quebra.isEmpty()) {
        desconecta();
        executa(c.quebra);
        conecta();
    }

    TEquipe equipe;
    if (c.porEquipe) {
        equipe.unidade_id = kEstab;
        equipe.cod_mun = QStringLiteral("3550308");
        equipe.cod_area = QStringLiteral("0001");
        equipe.seq_equipe = QStringLiteral("9");
    }
    EXPECT_EQ(roda(e, equipe), c.resultado);
    EXPECT_EQ(situacao(kEstab), QLatin1String(c.estab));
    EXPECT_EQ(valor(QStringLiteral("select list(distinct statusmov) from lprax021 where unidade_id = '%1'").arg(kEstab)),
              QLatin1String(c.estab))
        << "the links follow the establishment";
    if (c.profissional) {
        EXPECT_EQ(valor(QStringLiteral("select statusmov from lprax018 where prof_id = '%1'").arg(kProf)),
                  QLatin1String(c.profissional));
    }
    if (c.mensagem) {
        const QRegularExpression padrao(QString::fromUtf8(c.mensagem));
        EXPECT_TRUE(std::any_of(exibidas.cbegin(), exibidas.cend(),
                                [&](const Exibida &e) { return padrao.match(e.texto).hasMatch(); }))
            << textos().join(u'\n').toStdString();
    } else {
        EXPECT_TRUE(exibidas.isEmpty()) << textos().join(u'\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, ControleFalhaTest, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso> &info) { return std::to_string(info.index); });
