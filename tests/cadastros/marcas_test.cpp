// The value marks of the writers and their tags, as one table of cases: each
// changes the fixture establishment, saves it and reads what was stored (or
// checks that the save failed under the writer's tag).
#include "CadastrosFixture.h"

// Records are built with designated initialisers: the fields left out are empty on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include <functional>

namespace {

// One case: a change to the example record and either the value expected in the database or the
// tag expected in the log. A case fills consulta and esperado, or tag, and leaves the rest
// nullptr.
struct Caso {
    const char *nome;
    // Receives a fresh copy of the example record and changes it in place; an empty body tests the
    // example as it stands.
    std::function<void(TEstabelecimento &)> altera;
    // The query carries no key and must return a single text. Where null and empty must be told
    // apart, it makes them visible: an empty cmpt_final gives ".", a null would give "null.".
    const char *consulta;  // one value of the saved rows
    const char *esperado;  // that value; nullptr: the save fails
    // Searched for as part of the log, so the blank between tag and error text counts: "0013
    // violation" has one, "6290violation" has none. Each writer is expected to keep its own form.
    const char *tag;       // logged by a failing save, followed by the error text
};

// Conversions come first, then the rows that are skipped or completed, then the failures. Cases
// that need several counts join them into one text and select from rdb$database, Firebird's table
// with exactly one row: "0/0/2" means no dialysis row, no service of kind 1, and the 2 services of
// the other kinds untouched.
const Caso kCasos[] = {
    {"count empty is 0", [](auto &e) { e.InstalacoesFisicas[0].qtde_inst = ""; },
     "select qtde_inst from lprax015", "0", nullptr},
    {"count with letters is 0", [](auto &e) { e.InstalacoesFisicas[0].qtde_inst = "12a"; },
     "select qtde_inst from lprax015", "0", nullptr},
    {"count 7", [](auto &e) { e.InstalacoesFisicas[0].qtde_inst = " 7"; },
     "select qtde_inst from lprax015", "7", nullptr},
    {"competence MM/YYYY stored as YYYYMM", [](auto &e) { e.Habilitacoes[0].cmpt_inicial = "07/2015"; },
     "select cmpt_inicial from lprax045", "201507", nullptr},
    {"empty competence stays empty", [](auto &e) { e.Habilitacoes[0].cmpt_final = ""; },
     "select coalesce(cmpt_final, 'null') || '.' from lprax045", ".", nullptr},
    {"empty date is null", [](auto &e) { e.ResidenciasTerapeuticas[0].dt_desativacao = ""; },
     "select coalesce(cast(dt_desativacao as varchar(12)), 'null') from lprax039", "null", nullptr},
    {"date read dd/mm/yyyy", [](auto &e) { e.ResidenciasTerapeuticas[0].dt_ativacao = "05/02/2014"; },
     "select extract(month from dt_ativacao) from lprax039", "2", nullptr},
    {"date that is no date fails the writer", [](auto &e) { e.ResidenciasTerapeuticas[0].dt_ativacao = "31/02/2015"; },
     nullptr, nullptr, "uDmCadastros 0027 '31/02/2015'"},
    {"establishment date that is no date is null", [](auto &e) { e.data_exped = "31/02/2015"; },
     "select coalesce(cast(data_exped as varchar(12)), 'null') from lprax004", "null", nullptr},
    {"establishment date of letters is null", [](auto &e) { e.DtAvaliacaoPNass = "abc"; },
     "select coalesce(cast(DtAvaliacaoPNass as varchar(12)), 'null') from lprax004", "null", nullptr},
    {"establishment data_atu that is no date fails the save", [](auto &e) { e.data_atu = "32/01/2015"; },
     nullptr, nullptr, "uDmCadastros 001 '32/01/2015'"},
    {"blank complementary address of a service is 999", [](auto &e) { e.ServicosEspecializados[0].Cod_EndCompl = "  "; },
     "select cod_endcompl from lprax032", "999", nullptr},
    {"bed contracted count is always 0", [](auto &) {}, "select qtde_contr from lprax002", "0", nullptr},
    {"cooperative of 6 characters is not written", [](auto &e) { e.Cooperativas[0].coop_id = "123456"; },
     "select count(*) from lprax034", "0", nullptr},
    {"cooperative of 7 characters is written", [](auto &e) { e.Cooperativas[0].coop_id = "7654321"; },
     "select count(*) from lprax034", "1", nullptr},
    {"cooperative of 8 characters is not written", [](auto &e) { e.Cooperativas[0].coop_id = "12345678"; },
     "select count(*) from lprax034", "0", nullptr},
    {"blank dialysis writes neither its row nor its services",
     [](auto &e) {
         // filtareia, filtcarv and the user are still filled, yet the record counts as blank. None
         // of these three is enough to have the row written.
         const TDialise agua{.filtareia = "S", .filtcarv = "S", .usuario = "JOSE"};
         e.Dialise = agua;
     },
     "select (select count(*) from lprax012) || '/' || (select count(*) from lprax019 where indservcom = '1') "
     "|| '/' || (select count(*) from lprax019) from rdb$database", "0/0/2", nullptr},
    {"blank chemotherapy writes neither its row nor its services", [](auto &e) { e.Quimioterapia = {.usuario = "JOSE"}; },
     "select (select count(*) from lprax013) || '/' || (select count(*) from lprax019 where indservcom = '2') "
     "from rdb$database", "0/0", nullptr},
    {"blank haemotherapy writes neither its row nor its services", [](auto &e) { e.Hemoterapia = {.usuario = "JOSE"}; },
     "select (select count(*) from lprax027) || '/' || (select count(*) from lprax019 where indservcom = '3') "
     "from rdb$database", "0/0", nullptr},
    {"regulation base takes the last sub-type", [](auto &) {}, "select cd_subtipo from lprax080", "002", nullptr},
    {"regulation base without sub-types gets an empty one", [](auto &e) { e.SubTiposUnidade.clear(); },
     "select '.' || cd_subtipo from lprax080", ".", nullptr},
    {"referenced service name loses its accents, then is upper-cased", [](auto &) {},
     "select r_social from lprax019 where indservcom = '1'", "CLINICA SAO JOSE", nullptr},
    {"names and addresses lose their accents", [](auto &) {},
     "select nome_fanta || '|' || bairro from lprax004", "Hospital Sao Jose|Cerqueira Cesar", nullptr},
    {"haemotherapy counts are stored as their texts", [](auto &e) { e.Hemoterapia.nscoleta = "2a"; },
     "select nscoleta from lprax027", "2a", nullptr},
    {"a service with an unknown class fails under its tag", [](auto &e) { e.ServicosEspecializados[0].cod_class = "999"; },
     nullptr, nullptr, "uDmCadastros - 001 - GravaInfoSrvEsp - "},
    {"a partner organisation fails under its tag without blank",
     [](auto &e) { e.OrganizacoesParceiras[0].cod_mun = "999999"; }, nullptr, nullptr, "uDmCadastros 6290violation"},
    {"a regulation base fails under its tag without blank",
     [](auto &e) { e.CentraisRegulacao[0].ds_base = QString(61, u'X'); }, nullptr, nullptr,
     "uDmCadastros 58420Dynamic SQL Error"},
    {"a mobile unit fails under its tag without blank", [](auto &e) { e.Samu[0].data_ativ = "40/01/2014"; },
     nullptr, nullptr, "uDmCadastros 58430'40/01/2014'"},
    {"an attendance type fails under its tag", [](auto &e) { e.AtendimentosPrestados[0].codatprest = "99"; },
     nullptr, nullptr, "uDmCadastros 0013 violation"},
    {"a regional unit of psychosocial care fails under the module's tag",
     [](auto &e) { e.AtencaoPsicossocial[0].UnidadesRegionais[0].co_municipio = "999999"; }, nullptr, nullptr,
     "uDmCadastros 6949 violation"},
};

} // namespace

// Runs every case through one full save of the establishment, so a mark is tested along the same
// path as in use and not by calling its writer alone.
TEST_F(CadastrosTest, TheWritersStoreEachMarkAndLogTheirOwnTag)
{
    for (const Caso &c : kCasos) {
        SCOPED_TRACE(c.nome);
        // The queries of the table name no establishment, so they rely on the rows of the previous
        // case being gone together with it.
        executa(QStringLiteral("delete from lprax004"));
        // A tag logged by an earlier case would otherwise satisfy the check of a later one.
        QFile::remove(pasta() + QStringLiteral("zarvo_erro.log"));
        // Built anew for each case, so that changes do not add up from one case to the next.
        TEstabelecimento e = EstabelecimentoExemplo();
        c.altera(e);
        const bool ok = cad->GravaDadosEstabelecimento(1, e, false, nullptr, false, QString(), false);
        // A null esperado marks a case that must fail. Such cases have no query either, so the
        // loop moves on before consulta is used.
        if (!c.esperado) {
            EXPECT_FALSE(ok);
            // The establishment itself must be missing too, even where the error comes from one of
            // its dependent rows: the save is all or nothing.
            EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax004")), 0);
            EXPECT_TRUE(log().contains(QString::fromUtf8(c.tag))) << log().toStdString();
            continue;
        }
        // ASSERT ends the whole test at a save that fails unexpectedly, since there would be
        // nothing to read. A wrong value is only reported, and the remaining cases still run.
        ASSERT_TRUE(ok) << log().toStdString();
        EXPECT_EQ(valor(QString::fromUtf8(c.consulta)), QString::fromUtf8(c.esperado));
    }
}
